// The model's files: the class metadata stored and loaded in every stream format, the model resource
// file the program embeds, merging, and what a file that cannot be read or written does to the model.
#include "XMLConversionFixture.h"

#include "common/Failure.h"
#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "persistence/stream/VaultClasses.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/library/VaultStartup.h"
#include "platform/ClassRegistry.h"
#include "platform/Exceptions.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

Q_DECLARE_METATYPE(TVaultStreamFormat)

namespace {

const QString ModelResource = QStringLiteral(":/VaultObjects.Model");

// Every published property of an item, one line each, named after the item.
QStringList propertiesOf(const TObject* item, const QString& label) {
    QStringList lines;
    for (const PropertyInfo* p : item->ClassType().AllProperties())
        lines.append(label + u'.' + p->name + u'=' + p->get(item).toString());
    return lines;
}

// Every published property of every class and of every attribute, in model order: a property added
// to the metadata later is compared too.
QStringList describe(const TVaultModel& model) {
    QStringList lines;
    for (const auto& item : *model.ClassMetadatas()) {
        const auto* cls = static_cast<const TVaultClassMetadata*>(item.get());
        lines += propertiesOf(cls, cls->Name());
        if (!cls->HasAttributeMetadatas()) continue;
        for (const auto& attribute : *cls->AttributeMetadatas())
            lines += propertiesOf(attribute.get(), cls->Name() + u'/' + attribute->Name());
    }
    return lines;
}

int attributeCount(const TVaultModel& model) {
    int count = 0;
    for (const auto& item : *model.ClassMetadatas()) {
        const auto* cls = static_cast<const TVaultClassMetadata*>(item.get());
        if (cls->HasAttributeMetadatas()) count += cls->AttributeMetadatas()->Count();
    }
    return count;
}

// A value other than the default in every writable published property, texts that the XML must
// escape and that are not plain ASCII included, so that each property has to make the trip.
void setEveryProperty(TObject* item, const QString& text) {
    for (const PropertyInfo* p : item->ClassType().AllProperties()) {
        if (p->IsReadOnly()) continue;
        switch (p->kind) {
        case PropertyKind::String:
            p->set(item, text + u' ' + p->name);
            break;
        case PropertyKind::Integer:
            p->set(item, 300);
            break;
        case PropertyKind::Boolean:
            p->set(item, true);
            break;
        case PropertyKind::Enumeration:
            p->set(item, int(p->enumNames.size()) - 1);
            break;
        default:
            QFAIL(qPrintable(QStringLiteral("no test value for %1").arg(p->name)));
        }
    }
}

// Two classes with every property set, the second with an attribute that may be null (which the
// required primary key of the first cannot be), and a third class with nothing but its name.
void fillEveryProperty(TVaultModel& model) {
    TVaultClassMetadatas* classes = model.ClassMetadatas();
    for (const QString& name : {QStringLiteral("<A & 'B'> é"), QStringLiteral("\"C\"")}) {
        TVaultClassMetadata* cls = classes->Add();
        setEveryProperty(cls, name);
        setEveryProperty(cls->AttributeMetadatas()->Add(), name + QStringLiteral(" attribute"));
    }
    TVaultAttributeMetadata* nullable = classes->Items(1)->AttributeMetadatas()->Items(0);
    nullable->SetUseNull(true);
    QVERIFY(!nullable->IsRequired());
    classes->Add()->SetName(QStringLiteral("TBare"));
}

// Two classes, the second a child of the first without attributes of its own.
void fillSmallModel(TVaultModel& model) {
    TVaultClassMetadatas* classes = model.ClassMetadatas();
    VaultModelTable::AddClass(classes,
                              {"TA", "", {{.name = "X", .type = atString, .size = 10, .isRequired = true}}});
    VaultModelTable::AddClass(classes, {"TB", "TA", {}});
}

const char SmallModelXML[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<TVaultClassMetadatas>\r\n"
                             "  <TVaultClassMetadata>\r\n"
                             "    <Name>TA</Name>\r\n"
                             "    <Persistence>peEmbedded</Persistence>\r\n"
                             "    <AttributeMetadatas>\r\n"
                             "      <TVaultAttributeMetadatas>\r\n"
                             "        <TVaultAttributeMetadata>\r\n"
                             "          <Name>X</Name>\r\n"
                             "          <AttributeType>atString</AttributeType>\r\n"
                             "          <IsIndexed>FALSE</IsIndexed>\r\n"
                             "          <IsRequired>TRUE</IsRequired>\r\n"
                             "          <IsUnique>FALSE</IsUnique>\r\n"
                             "          <Size>10</Size>\r\n"
                             "        </TVaultAttributeMetadata>\r\n"
                             "      </TVaultAttributeMetadatas>\r\n"
                             "    </AttributeMetadatas>\r\n"
                             "  </TVaultClassMetadata>\r\n"
                             "  <TVaultClassMetadata>\r\n"
                             "    <Name>TB</Name>\r\n"
                             "    <ParentName>TA</ParentName>\r\n"
                             "    <Persistence>peEmbedded</Persistence>\r\n"
                             "    <AttributeMetadatas>\r\n"
                             "    </AttributeMetadatas>\r\n"
                             "  </TVaultClassMetadata>\r\n"
                             "</TVaultClassMetadatas>\r\n";

QByteArray resourceBytes() {
    return ReadFile(ModelResource);
}

} // namespace

class TestVaultModelFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTripsEveryProperty_data();
    void roundTripsEveryProperty();
    void rendersClassMetadataAsXML();
    void resourceFileIsWhatTheProgramEmbeds();
    void resourceFileReadsBackAsTheModel();
    void unreadableFileLeavesTheModel_data();
    void unreadableFileLeavesTheModel();
    void failedSaveKeepsTheOldFile();
    void mergeReplacesAndAddsClassesByName();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestVaultModelFiles::initTestCase() {
    VaultStartup::VaultStartup();
    QVERIFY(m_dir.isValid());
}

void TestVaultModelFiles::roundTripsEveryProperty_data() {
    QTest::addColumn<TVaultStreamFormat>("format");
    QTest::addColumn<bool>("gameModel");
    const QList<QPair<const char*, TVaultStreamFormat>> formats = {{"binary", TVaultStreamFormat::sfBinary},
                                                                   {"XML", TVaultStreamFormat::sfXML},
                                                                   {"JSON", TVaultStreamFormat::sfJSON}};
    for (const auto& [name, format] : formats) {
        QTest::addRow("game model, %s", name) << format << true;
        QTest::addRow("every property, %s", name) << format << false;
    }
}

void TestVaultModelFiles::roundTripsEveryProperty() {
    QFETCH(TVaultStreamFormat, format);
    QFETCH(bool, gameModel);
    TVaultModel own;
    fillEveryProperty(own);
    TVaultModel& source = gameModel ? *VaultMetadata::GlobalModel() : own;
    if (gameModel) QCOMPARE(source.ClassMetadatas()->Count(), 17);
    const QString file = path(QStringLiteral("model.%1").arg(int(format)));
    source.SaveToFile(file, format);

    TVaultModel loaded;
    loaded.ClassMetadatas()->Add()->SetName(QStringLiteral("TStale"));
    loaded.LoadFromFile(file, format);
    QCOMPARE(describe(loaded), describe(source));
    // Read back, a class's attributes belong to it and its parent is found by name.
    TVaultClassMetadata* last = loaded.ClassMetadatas()->Items(loaded.ClassMetadatas()->Count() - 1);
    if (gameModel) {
        QCOMPARE(last->Parent(), loaded.ClassMetadatas()->Find(QStringLiteral("TNVVaultObject")));
        QCOMPARE(last->MemberMap()->Items(last->MemberMap()->Count() - 1)->ClassMetadata()->Name(),
                 QStringLiteral("TNVVaultObject"));
    }
}

void TestVaultModelFiles::rendersClassMetadataAsXML() {
    TVaultModel model;
    fillSmallModel(model);
    const QString file = path(QStringLiteral("small.xml"));
    model.SaveToFile(file, TVaultStreamFormat::sfXML);
    QCOMPARE(ReadFile(file), QByteArray(SmallModelXML));

    // Back to the very record the object stream writes for the model.
    TVaultModel loaded;
    loaded.LoadFromFile(file, TVaultStreamFormat::sfXML);
    QCOMPARE(describe(loaded), describe(model));
    QBuffer expected, actual;
    expected.open(QIODevice::WriteOnly);
    actual.open(QIODevice::WriteOnly);
    VaultObjectStream::WriteObjectToStream(&expected, model.ClassMetadatas());
    VaultObjectStream::WriteObjectToStream(&actual, loaded.ClassMetadatas());
    QCOMPARE(actual.data(), expected.data());

    // A class written without the element holds no attribute metadata.
    QByteArray withoutElement(SmallModelXML);
    withoutElement.replace("    <AttributeMetadatas>\r\n    </AttributeMetadatas>\r\n", "");
    QVERIFY(withoutElement.size() < QByteArray(SmallModelXML).size());
    WriteFile(file, withoutElement);
    TVaultModel lenient;
    lenient.LoadFromFile(file, TVaultStreamFormat::sfXML);
    QCOMPARE(describe(lenient), describe(model));
}

void TestVaultModelFiles::resourceFileIsWhatTheProgramEmbeds() {
    TVaultModel* global = VaultMetadata::GlobalModel();
    QCOMPARE(global->ClassMetadatas()->Count(), 17);
    QCOMPARE(attributeCount(*global), 173);
    const QString file = path(QStringLiteral("VaultObjects.Model"));
    global->SaveToResFile(file);
    QCOMPARE(ReadFile(file), resourceBytes());

    // Start-up reads the resource as a resource file, replacing what the model held.
    const QStringList before = describe(*global);
    global->ClassMetadatas()->Add()->SetName(QStringLiteral("TStale"));
    QVERIFY(VaultMetadata::LoadModelFromResource());
    QCOMPARE(describe(*global), before);
}

void TestVaultModelFiles::resourceFileReadsBackAsTheModel() {
    TVaultModel model;
    model.LoadFromResFile(ModelResource);
    QCOMPARE(describe(model), describe(*VaultMetadata::GlobalModel()));
    TVaultAttributeMetadata* description = model.ClassMetadatas()
                                               ->Find(QStringLiteral("TNVVaultObject"))
                                               ->AttributeMetadatas()
                                               ->Find(QStringLiteral("Description"));
    QCOMPARE(description->Size(), 200);
    QCOMPARE(description->StorageName(), QStringLiteral("DX"));

    // A model the tools changed is read back as they wrote it.
    fillSmallModel(model);
    model.ClassMetadatas()->Find(QStringLiteral("TQXGame"))->SetStorageName(QStringLiteral("GAMES"));
    const QString file = path(QStringLiteral("changed.Model"));
    model.SaveToResFile(file);
    TVaultModel loaded;
    loaded.LoadFromResFile(file);
    QCOMPARE(loaded.ClassMetadatas()->Count(), 19);
    QCOMPARE(describe(loaded), describe(model));
}

void TestVaultModelFiles::unreadableFileLeavesTheModel_data() {
    QTest::addColumn<TVaultStreamFormat>("format");
    QTest::addColumn<QByteArray>("bytes"); // the file's content; "<missing>" for no file at all
    QTest::addColumn<QString>("exceptionClass");
    QTest::addColumn<QString>("message"); // how the message begins

    const auto binary = TVaultStreamFormat::sfBinary;
    const auto xml = TVaultStreamFormat::sfXML;
    const QByteArray resource = resourceBytes();
    const QByteArray unknownClass = XMLFixture::Binary([](TWriter& w) {
        w.WriteStr(QStringLiteral("TNoSuchClass"));
        w.WriteListEnd();
    });
    const QByteArray otherClass = XMLFixture::Binary([](TWriter& w) {
        w.WriteStr(QStringLiteral("TVaultAttributeMetadatas"));
        w.WriteListEnd();
        w.WriteListEnd();
    });
    QByteArray unknownType(SmallModelXML);
    unknownType.replace("atString", "atBogus");

    QTest::newRow("missing file") << binary << QByteArray("<missing>") << "EFOpenError"
                                  << "Cannot open file \"";
    QTest::newRow("empty file") << binary << QByteArray() << "EReadError"
                                << "Stream read error";
    QTest::newRow("cut short") << binary << resource.left(resource.size() - 10) << "EReadError"
                               << "Stream read error";
    QTest::newRow("unknown class") << binary << unknownClass << "EClassNotFound"
                                   << "Class TNoSuchClass not found";
    QTest::newRow("another class") << binary << otherClass << "EVaultStreamError"
                                   << "Unexpected class TVaultAttributeMetadatas. Expected class "
                                      "TVaultClassMetadatas";
    QTest::newRow("XML cut short") << xml << QByteArray(SmallModelXML).left(400) << "EReadError"
                                   << "Stream read error";
    QTest::newRow("XML unknown class")
        << xml
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TNoSuchClass>\r\n</TNoSuchClass>\r\n")
        << "EClassNotFound"
        << "Class TNoSuchClass not found (line 2, column 1)";
    QTest::newRow("XML unknown type") << xml << unknownType << "EReadError"
                                      << "Invalid property value";
}

void TestVaultModelFiles::unreadableFileLeavesTheModel() {
    QFETCH(TVaultStreamFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, exceptionClass);
    QFETCH(QString, message);
    const QString file = path(QStringLiteral("unreadable-%1").arg(QTest::currentDataTag()));
    if (bytes != "<missing>") WriteFile(file, bytes);
    TVaultModel model;
    fillSmallModel(model);
    const QStringList before = describe(model);

    std::vector<std::function<void()>> loads = {[&] { model.LoadFromFile(file, format); }};
    if (format == TVaultStreamFormat::sfBinary) {
        loads.push_back([&] { model.LoadFromResFile(file); });
        loads.push_back([&] { model.MergeFromResFile(file); });
    }
    for (const auto& load : loads) {
        const auto [cls, text] = FailureOf(load);
        QCOMPARE(cls, exceptionClass);
        QVERIFY2(text.startsWith(message), qPrintable(text));
        QCOMPARE(describe(model), before);
    }
}

void TestVaultModelFiles::failedSaveKeepsTheOldFile() {
    QDir dir(path(QStringLiteral("full")));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString binPath = dir.filePath(QStringLiteral("model.bin"));
    const QString xmlPath = dir.filePath(QStringLiteral("model.xml"));
    WriteFile(binPath, "old binary");
    WriteFile(xmlPath, "old XML");

    // A disk that takes no more than 4 KiB: the model's 20 KiB cannot be stored.
    QVERIFY(RunWithFileSizeLimit(4096, [&] {
        int failures = 0;
        for (const auto& [file, format] : {std::pair{binPath, TVaultStreamFormat::sfBinary},
                                           std::pair{xmlPath, TVaultStreamFormat::sfXML}}) {
            const QString expected = QStringLiteral("Error storing object TVaultModel(''): \"%1\"").arg(file);
            try {
                VaultMetadata::GlobalModel()->SaveToFile(file, format);
            } catch (const EWriteError& e) {
                if (e.Message() == expected && e.InnerException()) ++failures;
            } catch (...) {
            }
        }
        return failures == 2;
    }));
    QCOMPARE(ReadFile(binPath), QByteArray("old binary"));
    QCOMPARE(ReadFile(xmlPath), QByteArray("old XML"));
    QCOMPARE(dir.entryList(QDir::Files).size(), 2);

    const QString nowhere = path(QStringLiteral("nowhere/model.bin"));
    const auto [cls, text] = FailureOf([&] { VaultMetadata::GlobalModel()->SaveToResFile(nowhere); });
    QCOMPARE(cls, QStringLiteral("EFCreateError"));
    QVERIFY2(text.startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(nowhere)), qPrintable(text));
}

void TestVaultModelFiles::mergeReplacesAndAddsClassesByName() {
    TVaultModel model;
    VaultModelTable::AddClass(model.ClassMetadatas(), {"TBase", "", {{.name = "Old", .type = atInteger}}});
    VaultModelTable::AddClass(model.ClassMetadatas(),
                              {"TChild", "TBase", {{.name = "Own", .type = atInteger}}});
    TVaultClassMetadata* child = model.ClassMetadatas()->Find(QStringLiteral("TChild"));
    QCOMPARE(child->MemberMap()->Count(), 2); // Own, Old: the map now lists the parent's item

    TVaultModel changes;
    VaultModelTable::AddClass(
        changes.ClassMetadatas(),
        {"tbase", "", {{.name = "New1", .type = atString}, {.name = "New2", .type = atFloat}}});
    VaultModelTable::AddClass(changes.ClassMetadatas(),
                              {"TExtra", "TChild", {{.name = "Extra", .type = atBoolean}}});
    const QString file = path(QStringLiteral("merge.Model"));
    changes.SaveToResFile(file);
    model.MergeFromResFile(file);

    QStringList names;
    for (const auto& item : *model.ClassMetadatas())
        names.append(item->Name());
    QCOMPARE(names, QStringList({"tbase", "TChild", "TExtra"}));
    QCOMPARE(propertiesOf(model.ClassMetadatas()->Items(0)->AttributeMetadatas()->Items(1), "New2"),
             propertiesOf(changes.ClassMetadatas()->Items(0)->AttributeMetadatas()->Items(1), "New2"));
    // The child's map follows its parent's new attributes instead of keeping the replaced ones.
    QStringList members;
    for (const TVaultAttributeMetadata* item : *child->MemberMap())
        members.append(item->Name());
    QCOMPARE(members, QStringList({"Own", "New1", "New2"}));
    TVaultClassMetadata* extra = model.ClassMetadatas()->Find(QStringLiteral("TExtra"));
    QCOMPARE(extra->Parent(), child);
    QCOMPARE(extra->MemberMap()->Count(), 4);
}

QTEST_GUILESS_MAIN(TestVaultModelFiles)
#include "tst_VaultModelFiles.moc"
