/*
 * Loads small Pascal units into a TVaultCodeProject and checks what the project knows afterwards:
 * its modules, its classes with their base links, and the class metadata in its model. Two units
 * that depend on each other are loaded in both orders and must give the same result, and a unit
 * that fails halfway must leave no trace. The model is also written to a resource file and read
 * back by a separate TVaultModel. The last test covers the list of exposers.
 */
#include "modeltools/VaultCodeProject.h"
#include "databinding/exposers/VaultSubjectExposer.h"
#include "modeltools/VaultCodeReader.h"
#include "persistence/metadata/VaultMetadata.h"

#include "modeltools/CodeUnits.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
QString BaseUnit() {
    return QStringLiteral("unit Base;\n"
                          "interface\n"
                          "type\n"
                          "  TBase = class(TVaultObject)\n"
                          "  {VOMETADATA stored 'Bases';\n"
                          "    Code: String(10); }\n"
                          "  end;\n"
                          "implementation\n"
                          "end.\n");
}

// Depends on BaseUnit through TBase and adds one attribute of its own, so inherited and own
// attributes can be told apart by counting.
QString DerivedUnit() {
    return QStringLiteral("unit Derived;\n"
                          "interface\n"
                          "uses\n"
                          "  Base;\n"
                          "type\n"
                          "  TDerived = class(TBase)\n"
                          "  {VOMETADATA stored 'Derived';\n"
                          "    Size: Integer; }\n"
                          "  end;\n"
                          "implementation\n"
                          "end.\n");
}

// A unit whose class and its metadata comment read, and whose next declaration does not.
QString BrokenUnit() {
    // The comment of TWorse lacks the semicolon after embedded. TBroken comes first so that a
    // class, its metadata and its link to TBase may already exist when the reading fails and have
    // to be taken back.
    return QStringLiteral("unit Broken;\n"
                          "interface\n"
                          "type\n"
                          "  TBroken = class(TBase)\n"
                          "  {VOMETADATA stored 'Broken';\n"
                          "    Size: Integer; }\n"
                          "  end;\n"
                          "  TWorse = class(TBase)\n"
                          "  {VOMETADATA embedded }\n"
                          "  end;\n"
                          "implementation\n"
                          "end.\n");
}

int MetadataCount(const TVaultCodeProject& project) {
    return project.Model()->ClassMetadatas()->Count();
}
} // namespace

class tst_VaultCodeProject : public QObject {
    Q_OBJECT

private slots:
    void fixupAcrossUnits_data();
    void fixupAcrossUnits();
    void failedLoadLeavesProjectUnchanged_data();
    void failedLoadLeavesProjectUnchanged();
    void savesTheModelResource();
    void keepsTheExposersRegistered();
};

void tst_VaultCodeProject::fixupAcrossUnits_data() {
    QTest::addColumn<bool>("baseFirst");
    QTest::addColumn<bool>("crLf");
    QTest::newRow("base unit first") << true << false;
    QTest::newRow("derived unit first") << false << false;
    QTest::newRow("derived unit first, CR LF") << false << true;
}

void tst_VaultCodeProject::fixupAcrossUnits() {
    QFETCH(bool, baseFirst);
    QFETCH(bool, crLf);
    const auto text = [crLf](const QString& unit) { return crLf ? CodeUnits::WithCrLf(unit) : unit; };
    TVaultCodeProject project;
    const QList<QPair<QString, QString>> units{{QStringLiteral("src/Base.pas"), text(BaseUnit())},
                                               {QStringLiteral("src/Derived.pas"), text(DerivedUnit())}};
    // The pairs hold the file name first, whereas LoadModule wants the source first.
    const auto load = [&project](const QPair<QString, QString>& unit) {
        return project.LoadModule(unit.second, unit.first, scImplementation);
    };
    if (baseFirst) {
        load(units.at(0));
        load(units.at(1));
    } else {
        load(units.at(1));
        // The base is not known yet: the class metadata has no parent, only its name.
        TVaultClassMetadata* alone = project.Model()->ClassMetadatas()->Find(QStringLiteral("TDerived"));
        QVERIFY(alone);
        QVERIFY(!alone->Parent());
        QCOMPARE(alone->ParentName(), QStringLiteral("TBase"));
        load(units.at(0));
    }
    QCOMPARE(project.ModuleCount(), 2);
    // The module is found by its unit name in any case, not by its path; the file name is kept as
    // it was passed in.
    QCOMPARE(project.FindModule(QStringLiteral("derived"))->FileName(), QStringLiteral("src/Derived.pas"));
    TVaultCodeClass* base = project.FindClass(QStringLiteral("tbase"));
    TVaultCodeClass* derived = project.FindClass(QStringLiteral("TDERIVED"));
    QVERIFY(base && derived);
    QCOMPARE(derived->BaseClass(), base);
    // The list must hold the derived class exactly once, in whichever order the two units came.
    QCOMPARE(base->SubClasses(), QList<TVaultCodeClass*>{derived});
    // No loaded unit declares TVaultObject, so the search goes from TDerived to TBase and there
    // ends at a mere base name.
    QVERIFY(derived->DerivesFrom(QStringLiteral("TVaultObject")));
    // Every parsed class has its metadata in the project's model, the parent following the base.
    QCOMPARE(MetadataCount(project), 2);
    TVaultClassMetadatas* metadata = project.Model()->ClassMetadatas();
    QCOMPARE(derived->Metadata(), metadata->Find(QStringLiteral("TDerived")));
    QCOMPARE(metadata->Find(QStringLiteral("TDerived"))->Parent(), metadata->Find(QStringLiteral("TBase")));
    // The member map counts inherited attributes too: Code from TBase and Size from TDerived make
    // 2.
    QCOMPARE(derived->Metadata()->MemberMap()->Count(), 2);
}

void tst_VaultCodeProject::failedLoadLeavesProjectUnchanged_data() {
    QTest::addColumn<bool>("fromStream");
    QTest::newRow("source text") << false;
    QTest::newRow("stream") << true;
}

void tst_VaultCodeProject::failedLoadLeavesProjectUnchanged() {
    QFETCH(bool, fromStream);
    TVaultCodeProject project;
    TVaultCodeModule* base = project.LoadModule(BaseUnit(), QStringLiteral("Base.pas"), scImplementation);
    // The lists are copied before the failing load, so the comparison below covers the same class
    // objects in the same order and not just their number.
    const QList<TVaultCodeClass*> classes = project.Classes();
    const QList<TVaultCodeType*> types = project.Types();
    QString fileName;
    try {
        const QString source = BrokenUnit();
        if (fromStream) {
            // The stream gets the raw QChar data, two bytes per character, hence the size
            // multiplied by sizeof(QChar). The buffer reads from bytes without copying, so bytes
            // has to outlive it.
            QByteArray bytes(reinterpret_cast<const char*>(source.constData()),
                             source.size() * qsizetype(sizeof(QChar)));
            QBuffer stream(&bytes);
            stream.open(QIODevice::ReadOnly);
            project.LoadModule(&stream, QStringLiteral("units/Broken.pas"), scImplementation);
        } else {
            project.LoadModule(source, QStringLiteral("units/Broken.pas"), scImplementation);
        }
        QFAIL("the broken unit was read");
    } catch (const EVaultCodeError& error) {
        // The name is carried out of the handler and compared below; the error must report the
        // file name passed to LoadModule, folder included.
        fileName = error.FileName();
        QCOMPARE(error.Message(), QStringLiteral("Expected ';'"));
    }
    QCOMPARE(fileName, QStringLiteral("units/Broken.pas"));
    QCOMPARE(project.ModuleCount(), 1);
    QCOMPARE(project.Modules(0), base);
    QCOMPARE(project.Classes(), classes);
    QCOMPARE(project.Types(), types);
    QVERIFY(!project.FindClass(QStringLiteral("TBroken")));
    // The class metadata the broken unit's classes had made are gone with them.
    QCOMPARE(MetadataCount(project), 1);
    QVERIFY(!project.Model()->ClassMetadatas()->Find(QStringLiteral("TBroken")));
    // TBroken derives from TBase, so a link made during the failed load would still show here.
    QVERIFY(project.FindClass(QStringLiteral("TBase"))->SubClasses().isEmpty());
}

void tst_VaultCodeProject::savesTheModelResource() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("Model.res"));
    {
        // The project ends with this block, before the file is read, so what the second model
        // contains can only come from the file.
        TVaultCodeProject project;
        project.LoadModule(DerivedUnit(), QStringLiteral("Derived.pas"), scImplementation);
        project.LoadModule(BaseUnit(), QStringLiteral("Base.pas"), scImplementation);
        project.SaveToResFile(fileName);
    }
    TVaultModel model;
    model.LoadFromResFile(fileName);
    QCOMPARE(model.ClassMetadatas()->Count(), 2);
    TVaultClassMetadata* derived = model.ClassMetadatas()->Find(QStringLiteral("TDerived"));
    QVERIFY(derived);
    QCOMPARE(derived->ParentName(), QStringLiteral("TBase"));
    QCOMPARE(derived->TableName(), QStringLiteral("Derived"));
    // Only the class's own attribute, Size, is listed here; the inherited Code belongs to TBase,
    // which is checked below.
    QCOMPARE(derived->AttributeMetadatas()->Count(), 1);
    QCOMPARE(derived->AttributeMetadatas()->Items(0)->AttributeType(), atInteger);
    QCOMPARE(model.ClassMetadatas()->Find(QStringLiteral("TBase"))->AttributeMetadatas()->Items(0)->Name(),
             QStringLiteral("Code"));
}

// Exposers designed against the project register with it; the list holds them without owning them.
void tst_VaultCodeProject::keepsTheExposersRegistered() {
    // Declared ahead of the project, so they are destroyed after it and the pointers in its list
    // stay valid for its whole life.
    TVaultExposer first;
    TVaultExposer second;
    TVaultCodeProject project;
    QCOMPARE(project.ExposerCount(), 0);
    // Removing an exposer that is not in the list does nothing, whether the list is empty, as
    // here, or holds another one, as at the end.
    project.RemoveExposer(&first);
    project.AddExposer(&first);
    project.AddExposer(&second);
    QCOMPARE(project.ExposerCount(), 2);
    QCOMPARE(project.Exposers(1), &second);
    project.RemoveExposer(&first);
    QCOMPARE(project.ExposerCount(), 1);
    // The list closes up after a removal: the second exposer moves from index 1 to index 0.
    QCOMPARE(project.Exposers(0), &second);
    project.RemoveExposer(&first);
    QCOMPARE(project.ExposerCount(), 1);
}

QTEST_GUILESS_MAIN(tst_VaultCodeProject)
#include "tst_VaultCodeProject.moc"
