/*
 * Tests a dictionary component that hands its work to a replaceable resolver and copies attribute
 * records to and from dataset fields. A fake resolver logs each forwarded call and answers from
 * maps in memory, so a test can check both what the dictionary passed on and what it made of the
 * answer. One table of operations serves two tests: with a resolver, each operation must cause
 * exactly one call; without one, each must raise the same error. The remaining tests follow the
 * connection state, the lifetime of resolver and dictionary, the shared default dictionary, the
 * field records and the stored layouts.
 */
#include "databinding/fields/NVDictionary.h"

#include "common/Failure.h"
#include "core/NVMultiLanguage.h"
#include "databinding/fields/NVLayout.h"
#include "platform/StringList.h"
#include "platform/db/ClientDataSet.h"

#include <QMap>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// A resolver of a few classes kept in memory; it logs every call with its arguments.
class FakeResolver : public TNVDictionaryResolver {
    Q_OBJECT
public:
    // InitResolver is virtual, but during construction the call stays in this class. The maps are
    // already built by then, because member initialisation precedes the constructor body.
    explicit FakeResolver(QObject* parent = nullptr) : TNVDictionaryResolver(parent) { InitResolver(); }
    ~FakeResolver() override { DoneResolver(); }
    FakeResolver(const FakeResolver&) = delete;
    FakeResolver& operator=(const FakeResolver&) = delete;

    bool Connect(const QString& pathName, bool cacheDictionaryClasses) override {
        // The flag is logged as a number, so caching on reads "1" and off reads "0".
        log << QStringLiteral("Connect %1 %2").arg(pathName).arg(cacheDictionaryClasses);
        return connectAnswer;
    }
    bool Disconnect() override {
        log << QStringLiteral("Disconnect");
        return disconnectAnswer;
    }
    // Gives every fake one known attribute, "TQXPlayer.Nome" with the caption "Name"; tests that
    // need others add them to the map.
    void InitResolver() override { attributes[QStringLiteral("TQXPlayer.Nome")].EditCaption = "Name"; }
    void DoneResolver() override {}
    bool GetAttributeProperties(TAttributeAndFieldProperties& properties, const QString& className,
                                const QString& attributeName, TNameType nameType, bool fieldNameType,
                                int extra1, int extra2) override {
        // The name type and the flag appear as numbers in the log: "1 1 0 0" stands for
        // ntPhisicalName, true and both extras at 0.
        log << QStringLiteral("GetAttributeProperties %1 %2 %3 %4 %5 %6")
                   .arg(className, attributeName)
                   .arg(nameType)
                   .arg(fieldNameType)
                   .arg(extra1)
                   .arg(extra2);
        const auto known = attributes.constFind(className + u'.' + attributeName);
        // An unknown attribute leaves the caller's record untouched; just the result tells that
        // nothing was found.
        if (known == attributes.constEnd()) return false;
        properties = *known;
        return true;
    }
    bool GetStandardLayout(const QString& className, const QString& codiceLayout,
                           TNVCustomLayout& dictLayout) override {
        // The item count is logged before anything is filled in, which shows whether the caller
        // handed over an emptied layout.
        log << QStringLiteral("GetStandardLayout %1 %2 %3")
                   .arg(className, codiceLayout)
                   .arg(dictLayout.Count());
        const auto stored = layouts.constFind(codiceLayout);
        // The layout is left alone when the code is unknown, so any clearing seen by a test was
        // done by the dictionary.
        if (stored == layouts.constEnd()) return false;
        dictLayout.SetText(*stored);
        return true;
    }
    void SaveStandardLayout(const QString& className, const QString& codiceLayout,
                            const TNVCustomLayout& dictLayout, const QString& layoutObj) override {
        log << QStringLiteral("SaveStandardLayout %1 %2 %3").arg(className, codiceLayout, layoutObj);
        // Stored by the code alone. The class name still takes part in practice, because the
        // standard codes begin with it, as in "TQXPlayer_M".
        layouts[codiceLayout] = dictLayout.Text();
    }
    int GetHelpContext(const QString& className, const QString& propertyName) override {
        log << QStringLiteral("GetHelpContext %1 %2").arg(className, propertyName);
        return 4711;
    }
    bool AdjustClassName(QString& className) override {
        log << QStringLiteral("AdjustClassName %1").arg(className);
        // Changes the caller's string in place, so a test can see that the dictionary passes the
        // reference through and not a copy.
        className = className.toUpper();
        return true;
    }
    void CheckPath() override { log << QStringLiteral("CheckPath"); }
    QObject* GetConnectionObject() override {
        log << QStringLiteral("GetConnectionObject");
        return this;
    }
    void ComputeDictClasses(const TDictionaryClassEvent& handler) override {
        log << QStringLiteral("ComputeDictClasses");
        // Calls the handler once for each class, table name first and class name second; the last
        // two members stay empty.
        handler({QStringLiteral("GIOCATORI"), QStringLiteral("TQXPlayer"), QString(), QString()});
        handler({QStringLiteral("SQUADRE"), QStringLiteral("TQXTeam"), QString(), QString()});
    }
    void GetDictClasses(TStringList& classList) override {
        log << QStringLiteral("GetDictClasses");
        classList.Add(QStringLiteral("TQXPlayer"));
    }

    // Public, so that tests can read it, or clear it to look at the calls of a single step.
    QStringList log;
    // Tests switch these to false to play a resolver that refuses to connect or to disconnect.
    bool connectAnswer = true;
    bool disconnectAnswer = true;
    // by "Class.Attribute"
    QMap<QString, TAttributeAndFieldProperties> attributes;
    // by layout code
    QMap<QString, QString> layouts;
};

using Operation = std::function<QString(TNVDictionary&)>;

// Every operation that needs the resolver, with what it answers as text.
const std::map<QString, Operation>& resolverOperations() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each entry turns its result into text, which lets operations with different result
    // types share one data column. A new operation added here gets a row in missingResolverRaises
    // by itself but needs its own row in forwardsToTheResolver_data.
    static const std::map<QString, Operation> operations = {
        {QStringLiteral("Connect"), [](TNVDictionary& d) { return QString::number(d.Connect(false)); }},
        {QStringLiteral("Active"),
         [](TNVDictionary& d) {
             // Setting the property is another way to connect; unlike the entry above, it leaves
             // the choice of caching to the dictionary.
             d.SetActive(true);
             return QString::number(d.Active());
         }},
        {QStringLiteral("GetFieldsProperties"),
         [](TNVDictionary& d) {
             // A single field named "Nome", which the fake knows, so one call is logged and the
             // count is 1.
             TClientDataSet ds;
             ds.AddField<TNVStringField>(QStringLiteral("Nome"));
             return QString::number(
                 d.GetFieldsProperties(&ds, QStringLiteral("TQXPlayer"), ntPhisicalName, true));
         }},
        {QStringLiteral("GetAttributeProperties"),
         [](TNVDictionary& d) { return d.GetAttributeProperties("TQXPlayer", "Nome").EditCaption; }},
        {QStringLiteral("GetStandardLayout"),
         [](TNVDictionary& d) {
             TNVCustomLayout layout;
             return QString::number(d.GetStandardLayout("TQXPlayer", "TQXPlayer_M", layout));
         }},
        {QStringLiteral("SaveStandardLayout"),
         [](TNVDictionary& d) {
             TNVCustomLayout layout;
             d.SaveStandardLayout("TQXPlayer", "TQXPlayer_M", layout, "M");
             return QString();
         }},
        {QStringLiteral("GetHelpContext"),
         [](TNVDictionary& d) { return QString::number(d.GetHelpContext("TQXPlayer", "Nome")); }},
        {QStringLiteral("AdjustClassName"),
         [](TNVDictionary& d) {
             QString name = QStringLiteral("tqxplayer");
             // Returns the flag and the changed name together, for example "1 TQXPLAYER".
             return QString::number(d.AdjustClassName(name)) + u' ' + name;
         }},
        {QStringLiteral("CheckPath"),
         [](TNVDictionary& d) {
             d.CheckPath();
             return QString();
         }},
        {QStringLiteral("GetConnectionObject"),
         [](TNVDictionary& d) {
             const QObject* connection = d.GetConnectionObject();
             // A null connection becomes text as well, so a wrong answer shows up as a failed
             // comparison and not as a crash.
             return connection ? connection->objectName() : QStringLiteral("null");
         }},
        {QStringLiteral("ComputeDictClasses"),
         [](TNVDictionary& d) {
             QStringList seen;
             d.ComputeDictClasses(
                 [&](const TDictClassInfo& info) { seen << info.TableName + u'=' + info.ClassName; });
             return seen.join(u',');
         }},
        {QStringLiteral("GetDictClasses"),
         [](TNVDictionary& d) {
             TStringList list;
             d.GetDictClasses(list);
             return list.Strings(0);
         }},
    };
    return operations;
}

// The text contains the component's object name, so a test that expects it must first name its
// dictionary "Dizionario".
const QString missingResolver =
    QStringLiteral("La proprietà \"DictionaryResolver\" del componente \"Dizionario\" non è stata assegnata");

} // namespace

class tst_NVDictionary : public QObject {
    Q_OBJECT
private slots:
    // Restores the global language after each test and each data row, since some rows switch to
    // Italian.
    void cleanup() { NVMultiLanguage::SetCurrentLanguage(mlEnglish); }

    // Each operation reaches the resolver once, with the arguments the dictionary adds.
    void forwardsToTheResolver_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("answer");
        // The path given is "C:\dict\Dizionario.mdb"; the dictionary passes on just the folder,
        // with forward slashes and a closing one.
        QTest::newRow("connect") << "Connect"
                                 << "Connect C:/dict/ 0"
                                 << "1";
        QTest::newRow("active caches classes") << "Active"
                                               << "Connect C:/dict/ 1"
                                               << "1";
        QTest::newRow("fields") << "GetFieldsProperties"
                                << "GetAttributeProperties TQXPlayer Nome 1 1 0 0"
                                << "1";
        // The caller gives two arguments; the four zeros are the defaults that the dictionary
        // fills in for the name type, the flag and the extras.
        QTest::newRow("attribute") << "GetAttributeProperties"
                                   << "GetAttributeProperties TQXPlayer Nome 0 0 0 0"
                                   << "Name";
        // The fake has no layouts yet, so the answer is 0, while the call is still forwarded.
        QTest::newRow("get layout") << "GetStandardLayout"
                                    << "GetStandardLayout TQXPlayer TQXPlayer_M 0"
                                    << "0";
        QTest::newRow("save layout") << "SaveStandardLayout"
                                     << "SaveStandardLayout TQXPlayer TQXPlayer_M M"
                                     << "";
        QTest::newRow("help context") << "GetHelpContext"
                                      << "GetHelpContext TQXPlayer Nome"
                                      << "4711";
        QTest::newRow("adjust class") << "AdjustClassName"
                                      << "AdjustClassName tqxplayer"
                                      << "1 TQXPLAYER";
        QTest::newRow("check path") << "CheckPath"
                                    << "CheckPath"
                                    << "";
        QTest::newRow("connection") << "GetConnectionObject"
                                    << "GetConnectionObject"
                                    << "Resolver";
        QTest::newRow("compute classes") << "ComputeDictClasses"
                                         << "ComputeDictClasses"
                                         << "GIOCATORI=TQXPlayer,SQUADRE=TQXTeam";
        QTest::newRow("class list") << "GetDictClasses"
                                    << "GetDictClasses"
                                    << "TQXPlayer";
    }

    void forwardsToTheResolver() {
        QFETCH(QString, operation);
        // Declared before the dictionary and therefore destroyed after it.
        FakeResolver resolver;
        resolver.setObjectName(QStringLiteral("Resolver"));
        TNVDictionary dictionary;
        dictionary.SetPathName(QStringLiteral("C:\\dict\\Dizionario.mdb"));
        dictionary.SetDictionaryResolver(&resolver);
        QTEST(resolverOperations().at(operation)(dictionary), "answer");
        QFETCH(QString, call);
        // Comparing the whole log also proves that setting the path and the resolver made no call
        // of their own.
        QCOMPARE(resolver.log, QStringList{call});
    }

    // Without a resolver every operation that needs one raises the fixed Italian component error,
    // whatever the language, and the dictionary stays as it was.
    void missingResolverRaises_data() {
        QTest::addColumn<QString>("operation");
        // The rows come from the table itself, in the alphabetical order of the map.
        for (const auto& [name, op] : resolverOperations())
            QTest::newRow(qPrintable(name)) << name;
    }

    void missingResolverRaises() {
        QFETCH(QString, operation);
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        TNVDictionary dictionary;
        dictionary.setObjectName(QStringLiteral("Dizionario"));
        // FailureOf yields the class name of the exception and its message, so both can be
        // compared as text.
        const auto failure = FailureOf([&] { resolverOperations().at(operation)(dictionary); });
        QCOMPARE(failure.first, QStringLiteral("EComponentError"));
        QCOMPARE(failure.second, missingResolver);
        // Matters above all for Connect and Active: a failed attempt must not leave the dictionary
        // marked as connected.
        QVERIFY(!dictionary.Active());
    }

    // The layout codes, the field records and a disconnection of an inactive dictionary need none.
    void operationsWithoutResolver() {
        TNVDictionary dictionary;
        // The code is the class name with a suffix: "_M" here and "_E" for the one below.
        QCOMPARE(TNVDictionary::GetCodiceLayoutMappaStd(QStringLiteral("TQXPlayer")),
                 QStringLiteral("TQXPlayer_M"));
        QCOMPARE(TNVDictionary::GetCodiceLayoutElencoStd(QStringLiteral("TQXPlayer")),
                 QStringLiteral("TQXPlayer_E"));
        // With nothing connected, a disconnection succeeds without asking anyone, so no missing
        // resolver is reported.
        QVERIFY(dictionary.Disconnect());
        dictionary.SetActive(false);
        dictionary.SetPathName(QStringLiteral("/data/other/file.db"));
        QCOMPARE(dictionary.PathName(), QStringLiteral("/data/other/"));
    }

    void attributeNotFound_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("english") << int(mlEnglish) << "Attribute \"Cognome\" of \"TQXPlayer\" not found!";
        QTest::newRow("italian") << int(mlItalian) << "Attributo \"Cognome\" di \"TQXPlayer\" non trovato!";
    }

    void attributeNotFound() {
        QFETCH(int, language);
        NVMultiLanguage::SetCurrentLanguage(TAppLanguage(language));
        FakeResolver resolver;
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&resolver);
        // A single attribute that is unknown raises an error, whereas GetFieldsProperties passes
        // over unknown fields and leaves them out of its count. "Cognome" is not in the fake's
        // map.
        const auto failure = FailureOf([&] { dictionary.GetAttributeProperties("TQXPlayer", "Cognome"); });
        QCOMPARE(failure.first, QStringLiteral("EComponentError"));
        // Unlike the error for a missing resolver, this message follows the current language.
        QTEST(failure.second, "message");
    }

    // Active is the answer of the last connection; a refused disconnection keeps the dictionary
    // connected; another folder or resolver disconnects first, the same folder does not.
    void connectionState() {
        FakeResolver first;
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&first);
        dictionary.SetPathName(QStringLiteral("/games/dict/data.db"));
        QCOMPARE(dictionary.PathName(), QStringLiteral("/games/dict/"));
        first.connectAnswer = false;
        // The resolver's refusal is returned to the caller and leaves the dictionary inactive; no
        // exception is involved.
        QVERIFY(!dictionary.Connect(true));
        QVERIFY(!dictionary.Active());
        first.connectAnswer = true;
        dictionary.SetActive(true);
        QVERIFY(dictionary.Active());

        first.disconnectAnswer = false;
        // Active must stay true here, because the resolver still holds the connection.
        QVERIFY(!dictionary.Disconnect());
        QVERIFY(dictionary.Active());
        first.disconnectAnswer = true;

        first.log.clear();
        // Just the file name differs and the folder is what counts, so the connection stays and
        // nothing is logged.
        dictionary.SetPathName(QStringLiteral("/games/dict/other.db"));
        QCOMPARE(first.log, QStringList());
        dictionary.SetPathName(QStringLiteral("/games/other/data.db"));
        QCOMPARE(first.log, QStringList{QStringLiteral("Disconnect")});
        QVERIFY(!dictionary.Active());
        QCOMPARE(dictionary.PathName(), QStringLiteral("/games/other/"));

        // Connects again, since the change of folder has ended the first connection and does not
        // reopen it by itself.
        dictionary.SetActive(true);
        first.log.clear();
        FakeResolver second;
        // The old resolver is told to disconnect, and the new one is not connected until someone
        // asks for it.
        dictionary.SetDictionaryResolver(&second);
        QCOMPARE(first.log, QStringList{QStringLiteral("Disconnect")});
        QCOMPARE(dictionary.DictionaryResolver(), &second);
        QVERIFY(!dictionary.Active());
    }

    // A destroyed resolver is forgotten with the connection it held: no dangling call reaches it.
    void destroyedResolverIsForgotten() {
        // Here the dictionary is declared first and outlives its resolver, the reverse of the
        // order in forwardsToTheResolver.
        TNVDictionary dictionary;
        dictionary.setObjectName(QStringLiteral("Dizionario"));
        auto resolver = std::make_unique<FakeResolver>();
        dictionary.SetDictionaryResolver(resolver.get());
        dictionary.SetActive(true);
        resolver.reset();
        QCOMPARE(dictionary.DictionaryResolver(), nullptr);
        QVERIFY(!dictionary.Active());
        // True because no connection is left to close; the destroyed resolver must not be asked.
        QVERIFY(dictionary.Disconnect());
        QCOMPARE(FailureOf([&] { dictionary.CheckPath(); }).second, missingResolver);

        // a resolver let go of before its end is no longer watched
        FakeResolver kept;
        auto other = std::make_unique<FakeResolver>();
        dictionary.SetDictionaryResolver(other.get());
        dictionary.SetDictionaryResolver(&kept);
        dictionary.SetActive(true);
        // If the dictionary still reacted to the end of this resolver, it would drop the one now
        // in use along with its connection.
        other.reset();
        QCOMPARE(dictionary.DictionaryResolver(), &kept);
        QVERIFY(dictionary.Active());
    }

    void defaultDictionary() {
        // The default is shared by all dictionaries, so this holds only if no earlier test leaves
        // one behind. The test itself ends with none.
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), nullptr);
        auto first = std::make_unique<TNVDictionary>();
        auto second = std::make_unique<TNVDictionary>();
        QVERIFY(!first->isDefault());
        first->SetIsDefault(true);
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), first.get());

        // There is one default at a time: naming the second takes the role away from the first
        // without a call on it.
        second->SetIsDefault(true);
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), second.get());
        QVERIFY(!first->isDefault());
        QVERIFY(second->isDefault());

        // Giving up a role that the dictionary does not hold must not clear the default that
        // another one holds.
        first->SetIsDefault(false);
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), second.get());
        // The same rule applies to destruction: the end of a dictionary that is not the default
        // changes nothing.
        first.reset();
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), second.get());

        second->SetIsDefault(false);
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), nullptr);
        second->SetIsDefault(true);
        // The default dictionary withdraws itself when destroyed, so the shared pointer does not
        // dangle.
        second.reset();
        QCOMPARE(TNVDictionary::GetDefaultDictionary(), nullptr);
    }

    // The record read from a field describes it as it is; applied again it changes nothing.
    void recordOfAField() {
        TClientDataSet ds;
        auto* name = ds.AddField<TNVStringField>(QStringLiteral("Ruolo"));
        name->SetDisplayLabel(QStringLiteral("Role"));
        name->SetColumnTitle(QStringLiteral("R"));
        name->SetExtFieldType(xftComboBox);
        name->SetMultiValueContentType(mcString);
        name->SetOnlyAllowed(false);
        // Read-only and Editable are separate flags on the field. The record folds them together,
        // so this line alone makes its Editable false.
        name->SetReadOnly(true);
        name->SetKeyFields(QStringLiteral("IdRuolo"));
        name->SetEditMask(QStringLiteral(">aaa;1; "));
        // The origin has no setter on the field; it travels as a dynamic property of the object.
        name->setProperty("Origin", QStringLiteral("GIOCATORI.RUOLO"));
        auto* memo = ds.AddField<TNVMemoField>(QStringLiteral("Note"));
        memo->SetExtMemoFieldType(mftHTML);
        auto* amount = ds.AddField<TNVFloatField>(QStringLiteral("Media"));
        amount->SetEditFormat(QStringLiteral("0.0"));
        auto* color = ds.AddField<TNVIntegerField>(QStringLiteral("Colore"));
        color->SetForColor(true);
        auto* when = ds.AddField<TNVDateField>(QStringLiteral("Nascita"));
        when->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        // A date field's record leaves the edit format out, which is checked further down; the
        // number field above does carry one.
        when->SetEditFormat(QStringLiteral("ignored"));
        when->SetVisible(false);
        when->SetRequired(true);

        const auto n = TNVDictionary::InitAttributeAndFieldProperties(name);
        QCOMPARE(n.ExtFieldType, xftComboBox);
        QCOMPARE(n.MultiValueContentType, mcString);
        QVERIFY(!n.OnlyAllowed);
        QCOMPARE(n.FieldName, QStringLiteral("Ruolo"));
        QCOMPARE(n.Origin, QStringLiteral("GIOCATORI.RUOLO"));
        // No edit caption was set, so the record reports the display label "Role" in its place.
        QCOMPARE(n.EditCaption, QStringLiteral("Role"));
        QCOMPARE(n.ColumnTitle, QStringLiteral("R"));
        QCOMPARE(n.DisplayLabel, QStringLiteral("Role"));
        QCOMPARE(n.DisplayWidth, name->DisplayWidth());
        QVERIFY(!n.Editable);
        QCOMPARE(n.EditMask, QStringLiteral(">aaa;1; "));
        QCOMPARE(n.KeyFields, QStringLiteral("IdRuolo"));
        QVERIFY(n.Visible);
        QVERIFY(n.DisplayFormat.isEmpty());
        // These describe the place in the dictionary, which a field cannot know, so they stay
        // empty.
        QVERIFY(n.ClassName.isEmpty() && n.AttributeName.isEmpty() && n.TableName.isEmpty());

        QCOMPARE(TNVDictionary::InitAttributeAndFieldProperties(memo).ExtMemoFieldType, mftHTML);
        const auto a = TNVDictionary::InitAttributeAndFieldProperties(amount);
        // No display format was set on this field; the record shows the one its class starts with.
        QCOMPARE(a.DisplayFormat, QStringLiteral("#,##0.00"));
        QCOMPARE(a.EditFormat, QStringLiteral("0.0"));
        QVERIFY(TNVDictionary::InitAttributeAndFieldProperties(color).ForColor);
        const auto w = TNVDictionary::InitAttributeAndFieldProperties(when);
        QCOMPARE(w.DisplayFormat, QStringLiteral("dd/mm/yyyy"));
        QVERIFY(w.EditFormat.isEmpty());
        QVERIFY(!w.Visible);
        QVERIFY(w.Required);

        // The list type is spelled out because the pointers are of different classes, from which
        // the compiler could not deduce a common one.
        for (TField* field : std::initializer_list<TField*>{name, memo, amount, color, when}) {
            const auto before = TNVDictionary::InitAttributeAndFieldProperties(field);
            // The dataset has not been opened, so every part of the record, the key fields
            // included, may be written back.
            TNVDictionary::UpdateFieldProperties(field, before);
            const auto after = TNVDictionary::InitAttributeAndFieldProperties(field);
            QCOMPARE(after.DisplayFormat, before.DisplayFormat);
            QCOMPARE(after.EditMask, before.EditMask);
            QCOMPARE(after.ForColor, before.ForColor);
            QCOMPARE(after.ExtFieldType, before.ExtFieldType);
            QCOMPARE(after.Editable, before.Editable);
        }
        // the read-only field keeps its own flag and its caption still follows the label
        QVERIFY(name->Editable());
        // Applying the caption "Role", which equals the label, must not store it as a caption of
        // its own; otherwise a later change of label would no longer reach the caption.
        QVERIFY(!name->IsEditCaptionStored());
        QVERIFY(color->ForColor());
    }

    // A record from the dictionary reaches every member the field's class has.
    void recordAppliedToFields() {
        // One record is applied to fields of different classes, the last of them a plain
        // TStringField, to show which members each class takes and which it passes over.
        TClientDataSet ds;
        auto* role = ds.AddField<TNVWideStringField>(QStringLiteral("Ruolo"));
        auto* memo = ds.AddField<TNVWideMemoField>(QStringLiteral("Note"));
        auto* number = ds.AddField<TNVIntegerField>(QStringLiteral("Colore"));
        auto* when = ds.AddField<TNVDateTimeField>(QStringLiteral("Inizio"));
        auto* plain = ds.AddField<TStringField>(QStringLiteral("Codice"));

        // The values are chosen to differ from those of a new field, so a member that was not
        // copied would be noticed.
        TAttributeAndFieldProperties p;
        p.DisplayLabel = QStringLiteral("Label");
        p.EditCaption = QStringLiteral("Edit caption");
        p.ColumnTitle = QStringLiteral("Column");
        p.Visible = false;
        p.Required = true;
        p.KeyFields = QStringLiteral("IdRuolo");
        p.Editable = false;
        p.DisplayWidth = 7;
        p.EditMask = QStringLiteral(">aaa;1; ");
        p.ExtFieldType = xftRadioGroup;
        p.MultiValueContentType = mcDate;
        p.OnlyAllowed = false;
        p.ExtMemoFieldType = mftRichText;
        p.DisplayFormat = QStringLiteral("dd/mm/yy");
        p.ForColor = true;
        p.Origin = QStringLiteral("T.C");

        // Checks what these field classes have in common; the members special to some of them
        // follow after the loop.
        for (TField* field : std::initializer_list<TField*>{role, memo, number, when, plain}) {
            TNVDictionary::UpdateFieldProperties(field, p);
            QCOMPARE(field->DisplayLabel(), QStringLiteral("Label"));
            QVERIFY(!field->Visible());
            QVERIFY(field->Required());
            QCOMPARE(field->KeyFields(), QStringLiteral("IdRuolo"));
            QCOMPARE(field->DisplayWidth(), 7);
            QCOMPARE(field->property("Origin").toString(), QStringLiteral("T.C"));
        }
        QCOMPARE(role->EditCaption(), QStringLiteral("Edit caption"));
        QCOMPARE(role->ColumnTitle(), QStringLiteral("Column"));
        QVERIFY(!role->Editable());
        QCOMPARE(role->ExtFieldType(), xftRadioGroup);
        QCOMPARE(role->MultiValueContentType(), mcDate);
        QVERIFY(!role->OnlyAllowed());
        // Text and memo fields ignore the display format in the record, while the date field below
        // takes it.
        QVERIFY(role->DisplayFormat().isEmpty());
        QCOMPARE(memo->ExtMemoFieldType(), mftRichText);
        QVERIFY(memo->DisplayFormat().isEmpty());
        QCOMPARE(when->DisplayFormat(), QStringLiteral("dd/mm/yy"));
        // the colour flag re-applies the colour format, which the display format from the record precedes
        QVERIFY(number->ForColor());
        // The record asked for "dd/mm/yy" and ">aaa;1; ", but with ForColor set the field ends up
        // with the formats for colours. Applying the flag before the formats would lose them.
        QCOMPARE(number->DisplayFormat(), QStringLiteral("$#######0"));
        QCOMPARE(number->EditMask(), QStringLiteral(">aaaaaa;1; "));
        // a field without the library's captions gets none, not even as a dynamic property
        QVERIFY(plain->dynamicPropertyNames().contains("Origin"));
        QVERIFY(!plain->dynamicPropertyNames().contains("EditCaption"));
        QVERIFY(!plain->dynamicPropertyNames().contains("ColumnTitle"));
        QCOMPARE(plain->EditMask(), QStringLiteral(">aaa;1; "));
    }

    // Key fields belong to the dataset's structure: an open dataset keeps them; an empty record's
    // key fields never clear them.
    void keyFieldsOnlyWhileClosed() {
        TClientDataSet ds;
        auto* field = ds.AddField<TNVStringField>(QStringLiteral("Squadra"));
        field->SetKeyFields(QStringLiteral("IdSquadra"));
        // Starting from the field's own record means that the key fields are the sole difference
        // in what is applied.
        TAttributeAndFieldProperties p = TNVDictionary::InitAttributeAndFieldProperties(field);
        p.KeyFields.clear();
        TNVDictionary::UpdateFieldProperties(field, p);
        QCOMPARE(field->KeyFields(), QStringLiteral("IdSquadra"));

        ds.CreateDataSet();
        QVERIFY(ds.Active());
        p.KeyFields = QStringLiteral("IdTeam");
        // The change from "IdSquadra" to "IdTeam" is skipped without an error while the dataset is
        // open; the same record takes effect once it is closed.
        TNVDictionary::UpdateFieldProperties(field, p);
        QCOMPARE(field->KeyFields(), QStringLiteral("IdSquadra"));
        ds.Close();
        TNVDictionary::UpdateFieldProperties(field, p);
        QCOMPARE(field->KeyFields(), QStringLiteral("IdTeam"));
    }

    // Only the fields the dictionary knows change and are counted; each is asked by its name with the
    // record of its present state.
    void fieldsPropertiesFromTheDictionary() {
        FakeResolver resolver;
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&resolver);
        TClientDataSet ds;
        auto* name = ds.AddField<TNVStringField>(QStringLiteral("Nome"));
        auto* points = ds.AddField<TNVIntegerField>(QStringLiteral("Punti"));
        auto* unknown = ds.AddField<TNVStringField>(QStringLiteral("Soprannome"));
        unknown->SetDisplayLabel(QStringLiteral("Nickname"));

        // Each record starts from the field's present state, so the changed members are the ones
        // that should differ afterwards.
        TAttributeAndFieldProperties known = TNVDictionary::InitAttributeAndFieldProperties(points);
        known.DisplayLabel = QStringLiteral("Points");
        known.DisplayFormat = QStringLiteral("0 pts");
        resolver.attributes[QStringLiteral("TQXPlayer.Punti")] = known;
        TAttributeAndFieldProperties byName = TNVDictionary::InitAttributeAndFieldProperties(name);
        byName.EditCaption = QStringLiteral("First name");
        // Replaces the record that the fake put in its map when it was built.
        resolver.attributes[QStringLiteral("TQXPlayer.Nome")] = byName;

        // All three fields are asked for, but "Soprannome" is not known, so the count is 2 while
        // the log holds 3 calls.
        QCOMPARE(dictionary.GetFieldsProperties(&ds, QStringLiteral("TQXPlayer"), ntClassName, false), 2);
        QCOMPARE(resolver.log.size(), 3);
        // The fields are asked in the order of the dataset. The zeros after the name are
        // ntClassName, false and the two extras.
        QCOMPARE(resolver.log.at(2), QStringLiteral("GetAttributeProperties TQXPlayer Soprannome 0 0 0 0"));
        QCOMPARE(name->EditCaption(), QStringLiteral("First name"));
        QCOMPARE(points->DisplayLabel(), QStringLiteral("Points"));
        QCOMPARE(points->DisplayFormat(), QStringLiteral("0 pts"));
        // The field that was not found keeps the label it had before the call.
        QCOMPARE(unknown->DisplayLabel(), QStringLiteral("Nickname"));
        QCOMPARE(dictionary.GetAttributeProperties("TQXPlayer", "Punti").DisplayLabel,
                 QStringLiteral("Points"));
    }

    // Layouts are stored per class and code; reading one replaces what the layout held, and a code
    // the dictionary lacks leaves it empty.
    void standardLayouts() {
        FakeResolver resolver;
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&resolver);
        const QString editCode = TNVDictionary::GetCodiceLayoutMappaStd(QStringLiteral("TQXPlayer"));
        const QString listCode = TNVDictionary::GetCodiceLayoutElencoStd(QStringLiteral("TQXPlayer"));

        TNVCustomLayout saved;
        // One item per line with its parts separated by bars; the quotes around the caption of the
        // first item are not part of the caption.
        saved.SetText(QStringLiteral("Nome|20|0|0|1|\"EditCaption\"\nPunti|5"));
        dictionary.SaveStandardLayout(QStringLiteral("TQXPlayer"), editCode, saved, QStringLiteral("M"));

        TNVCustomLayout layout;
        // The old content makes sure that a layout that is merely added to would be noticed.
        layout.SetText(QStringLiteral("Old|10"));
        QVERIFY(dictionary.GetStandardLayout(QStringLiteral("TQXPlayer"), editCode, layout));
        QCOMPARE(layout.Lines(), saved.Lines());
        QCOMPARE(layout.ItemCount(), 2);
        QCOMPARE(layout.GetLayoutItem(0)->Caption, QStringLiteral("EditCaption"));
        // The count at the end is 0 although the layout held "Old|10": the dictionary empties it
        // before asking the resolver.
        QCOMPARE(resolver.log.last(), QStringLiteral("GetStandardLayout TQXPlayer TQXPlayer_M 0"));

        // Nothing was saved under the list code. The fake does not touch the layout in that case,
        // so the two items read before are removed by the dictionary.
        QVERIFY(!dictionary.GetStandardLayout(QStringLiteral("TQXPlayer"), listCode, layout));
        QVERIFY(layout.isEmpty());
        QCOMPARE(layout.Count(), 0);
    }
};

QTEST_MAIN(tst_NVDictionary)
#include "tst_NVDictionary.moc"
