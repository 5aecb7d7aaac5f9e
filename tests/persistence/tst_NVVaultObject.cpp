/*
 * Exercises a vault object as a whole: Ids and descriptions, validation, texts and URLs, query
 * parameters, removal, storing, assignment, macros, translations and class lookup. Where a method
 * has a twin ending in _data, the twin fills a table and the method runs once per row on new
 * objects. Objects come from make, which holds a reference for the test, or from Create, whose
 * bare pointer is usually handed to a part or container. The language settings and the translation
 * hook are global, so tests that change them set them back at the end.
 */
#include "NVVaultTestModel.h"

#include "core/NVMultiLanguage.h"
#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultPersistence.h"
#include "platform/FormatSettings.h"
#include "platform/StringList.h"
#include "platform/db/Params.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Builds a person with the two attributes the macro and translation tests read. The caller gets a
// bare pointer and must hand it on; the callers here give it to a part attribute or a container at
// once.
TNVTstPerson* newPerson(TVaultConnector* connector, const QString& name, int number) {
    TNVTstPerson* person = TVaultObject::Create<TNVTstPerson>(connector);
    person->AttributeByName(QStringLiteral("Name"))->SetAsString(name);
    person->AttributeByName(QStringLiteral("Number"))->SetAsInteger(number);
    return person;
}

} // namespace

class TestNVVaultObject : public NVTstModelTest {
    Q_OBJECT

private slots:
    void everyObjectCarriesTheLibraryAttributes() {
        auto team = make<TNVTstTeam>(&m_connector);
        // The name is written in lower case on purpose, since attributes are found whatever the
        // case. A wrong attribute type would turn the cast into null, which the check below
        // catches.
        auto description =
            dynamic_cast<TNVVaultString*>(team->AttributeByName(QStringLiteral("description")));
        auto stamp =
            dynamic_cast<TNVVaultDateTime*>(team->AttributeByName(QStringLiteral("UpdateTimeStamp")));
        QVERIFY(description && stamp);
        QCOMPARE(team->DescriptionAttribute(), description);
        QCOMPARE(team->FindOwnAttribute(QStringLiteral("UPDATETIMESTAMP")), stamp);
        // City is an attribute of the test model, so the search among the library's own attributes
        // must not return it, although AttributeByName does.
        QVERIFY(team->FindOwnAttribute(QStringLiteral("City")) == nullptr);
        QVERIFY(description->Required());
        QVERIFY(!stamp->Visible());
        QCOMPARE(description->Owner(), team.get());
        QVERIFY(team->updates >= 2); // after the attributes are made and when the object is complete
        QVERIFY(team->Id().isEmpty());
        // Making and setting up the attributes must not count as a change, or a new object would
        // look edited before anybody touched it.
        QVERIFY(!team->IsChanged());
    }

    void aClassWithoutIdLengthTakesAGuidKey() {
        auto keyed = make<TNVTstKeyed>(&m_connector);
        // A GUID has 16 bytes, and two hex digits for each give 32 characters, here in upper case
        // without braces or dashes.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(keyed->Id()).hasMatch());
        auto other = make<TNVTstKeyed>(&m_connector);
        QVERIFY(other->Id() != keyed->Id());
    }

    void idsAreUpperCase_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("stored");
        QTest::newRow("lower") << "abc"
                               << "ABC";
        QTest::newRow("mixed with digits") << "Team-01b"
                                           << "TEAM-01B";
        // The conversion has to cover accented letters too; one limited to ASCII would leave the à
        // as it is.
        QTest::newRow("accented") << "città"
                                  << "CITTÀ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void idsAreUpperCase() {
        QFETCH(QString, id);
        QFETCH(QString, stored);
        auto team = make<TNVTstTeam>(&m_connector);
        // SetId does the conversion itself, which is why other tests here set "t1" and then expect
        // "T1".
        team->SetId(id);
        QCOMPARE(team->Id(), stored);
    }

    void descriptionIsTrimmedAndCut_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks") << "  Lakers  "
                                << "Lakers";
        // Tabs and line breaks are trimmed at both ends just like blanks, while the blank between
        // the words stays.
        QTest::newRow("control characters") << "\t\r\nBig Team\n"
                                            << "Big Team";
        QTest::newRow("inner blanks stay") << "a  b"
                                           << "a  b";
        // Of 250 characters the first 200 are kept; the excess is cut without an error.
        QTest::newRow("longer than 200") << QString(250, u'd') << QString(200, u'd');
    }
    void descriptionIsTrimmedAndCut() {
        QFETCH(QString, input);
        QFETCH(QString, stored);
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetDescription(input);
        QCOMPARE(team->Description(), stored);
        // Storing a description marks the object as changed, and that mark later decides whether
        // it gets a new time stamp.
        QVERIFY(team->IsChanged());
    }

    void captionIsTheDescriptionOrTheId() {
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetId(QStringLiteral("t1"));
        // With no description yet, both captions fall back on the Id in its stored, upper case
        // form.
        QCOMPARE(team->Caption(), QStringLiteral("T1"));
        QCOMPARE(team->GetDetailCaption(), QStringLiteral("T1"));
        team->SetDescription(QStringLiteral("Lakers"));
        QCOMPARE(team->Caption(), QStringLiteral("Lakers"));
        QCOMPARE(team->GetDisplayDescription(), QStringLiteral("Lakers"));
        QCOMPARE(team->GetShortDescription(), QStringLiteral("Lakers"));
    }

    void checkValuesOfRootAndPart() {
        auto team = make<TNVTstTeam>(&m_connector);
        TStringList errors;
        team->CheckValues(&errors);
        // The order is part of the expectation: the missing Id is reported before the missing
        // description.
        QCOMPARE(errors.ToStringList(),
                 QStringList({"Field \"Id\" is required!", "Field \"Description\" is required!"}));
        QCOMPARE(errors.Objects(0), team.get());
        QCOMPARE(errors.Objects(1), team.get());

        // An owned part needs no Id of its own.
        TNVTstPerson* coach = TVaultObject::Create<TNVTstPerson>(&m_connector);
        // From here on the person is a part owned by the team, and its empty Id is no longer
        // reported. The part attribute also takes over the bare pointer.
        attr<TVaultPart>(team.get(), "Coach")->SetValue(coach);
        errors.Clear();
        coach->CheckValues(&errors);
        QCOMPARE(errors.ToStringList(), QStringList({"Field \"Description\" is required!"}));

        // A description that is not required is not asked for.
        coach->DescriptionAttribute()->SetRequired(false);
        errors.Clear();
        coach->CheckValues(&errors);
        QCOMPARE(errors.Count(), 0);
    }

    void validateValuesRaisesOneErrorWithEveryMessage() {
        auto team = make<TNVTstTeam>(&m_connector);
        try {
            team->ValidateValues();
            QFAIL("no error");
        } catch (const EVaultError& e) {
            // The messages are joined in the order they were found, and each ends with a line
            // break, the last one included.
            QCOMPARE(e.Message(),
                     QStringLiteral("Field \"Id\" is required!\r\nField \"Description\" is required!\r\n"));
        }
        team->SetId(QStringLiteral("x"));
        team->SetDescription(QStringLiteral("X team"));
        team->ValidateValues(); // the list of the failed run is emptied first
        QCOMPARE(team->ErrorList()->Count(), 0);
    }

    void captionsAndTexts() {
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetId(QStringLiteral("lak"));
        team->SetDescription(QStringLiteral("Lakers"));
        QString html;
        team->GetHTMLDescription(html);
        QCOMPARE(html,
                 QStringLiteral("<html>\r\n<body>\r\n  <h1>Id: LAK</h1>\r\n  <p>Description: Lakers</p>\r\n"
                                "</body>\r\n</html>\r\n"));

        QString caption = QStringLiteral("unchanged");
        // The caption is an in and out argument: a name that does not match leaves the caller's
        // text as it was.
        team->GetAttributeCaption(QStringLiteral("id"), caption); // names are compared with case
        QCOMPARE(caption, QStringLiteral("unchanged"));
        // Attribute captions follow the current language, so the Id is called Codice while Italian
        // is set.
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        team->GetAttributeCaption(QStringLiteral("Id"), caption);
        QCOMPARE(caption, QStringLiteral("Codice"));
        // The texts compared from here on, and in the tests that follow, are expected in English.
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);

        QString importTitle, importFilter, exportTitle, exportFilter, mask;
        team->GetXMLExchangeTexts(importTitle, importFilter, exportTitle, exportFilter, mask);
        QCOMPARE(QStringList({importTitle, importFilter, exportTitle, exportFilter, mask}),
                 QStringList({"Import data in XML format", "Objects or data in XML format (*.xml)|*.xml",
                              "Export data in XML format", "Objects or data in XML format (*.xml)|*.xml",
                              "*.xml"}));

        // The class tag is the class name without its leading TNV.
        QCOMPARE(team->GetClassTag(), QStringLiteral("TstTeam"));
        QVERIFY(team->MatchesClassName(QStringLiteral("tnvtstteam")));
        // MatchesClassName ignores case and also accepts the name of an ancestor, while
        // IsClassName below refuses that same ancestor.
        QVERIFY(team->MatchesClassName(QStringLiteral("TNVVAULTOBJECT")));
        QVERIFY(!team->IsClassName(QStringLiteral("TNVVaultObject")));
        // The suffix is an underscore and the Id of the object passed in; a null object gives an
        // empty text.
        QCOMPARE(team->GetIdSuffix(team.get()), QStringLiteral("_LAK"));
        QCOMPARE(team->GetIdSuffix(nullptr), QString());
    }

    void urls_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("url");
        QTest::newRow("id only") << "g1" << QStringList() << QStringList() << "model://TNVTstTeam/?Id=G1";
        // The Id comes first, in its stored upper case, and the pairs follow in list order, joined
        // with ampersands.
        QTest::newRow("id and pairs") << "g1" << QStringList({"view", "q"}) << QStringList({"box", "2"})
                                      << "model://TNVTstTeam/?Id=G1&view=box&q=2";
        // An empty Id is left out altogether, so the first pair follows the question mark
        // directly.
        QTest::newRow("no id") << "" << QStringList({"view"}) << QStringList({"box"})
                               << "model://TNVTstTeam/?view=box";
    }
    void urls() {
        QFETCH(QString, id);
        QFETCH(QStringList, names);
        QFETCH(QStringList, values);
        QFETCH(QString, url);
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetId(id);
        QCOMPARE(team->GetObjectURL(names, values), url);
        // The class URL leaves out the Id even in the rows where the team has one.
        QCOMPARE(team->GetClassURL({"a"}, {"1"}), QStringLiteral("model://TNVTstTeam/?a=1"));
    }

    void queryParameters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withCaptain");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QVariant>("value");
        // Each parameter is loaded with this marker beforehand, so a parameter that was left alone
        // can be told from one that was set to Null.
        const QVariant untouched(QStringLiteral("untouched"));
        QTest::newRow("Id") << "ID" << true << int(ftString) << QVariant("T1");
        QTest::newRow("ClassName") << "ClassName" << true << int(ftString) << QVariant("TNVTstTeam");
        QTest::newRow("text") << "Nickname" << true << int(ftString) << QVariant("Showtime");
        // The team's City is empty and optional. It becomes Null so that a query sees no value,
        // but the parameter still gets its type.
        QTest::newRow("empty optional text is Null") << "City" << true << int(ftString) << QVariant();
        // Founded is not set in this test and reads as 0, which is passed on as a number and not
        // turned into Null.
        QTest::newRow("integer 0 is a value") << "Founded" << true << int(ftInteger) << QVariant(0);
        // Description is required, so its empty text is passed as an empty text, unlike the
        // optional City.
        QTest::newRow("required text stays a value")
            << "Description" << true << int(ftString) << QVariant("");
        QTest::newRow("reference by name") << "Captain" << true << int(ftString) << QVariant("P1");
        // The plain name and the name with Id appended both yield the Id of the referenced person,
        // p1 stored as P1.
        QTest::newRow("reference by Id suffix") << "CaptainId" << true << int(ftString) << QVariant("P1");
        // The name with class appended yields the class name of the referenced object, and the
        // case of the parameter name does not matter.
        QTest::newRow("class of a reference")
            << "captainclass" << true << int(ftString) << QVariant("TNVTstPerson");
        // Without an object the value is Null, and the type differs from the one a set reference
        // gives.
        QTest::newRow("unset reference") << "CaptainId" << false << int(ftWideString) << QVariant();
        // No attribute, Id or class name fits this name, so the parameter keeps its marker.
        QTest::newRow("unknown name") << "Coachless" << true << int(ftUnknown) << untouched;
        QTest::newRow("empty optional memo is Null") << "Notes" << true << int(ftMemo) << QVariant();
    }
    void queryParameters() {
        QFETCH(QString, name);
        QFETCH(bool, withCaptain);
        QFETCH(int, dataType);
        QFETCH(QVariant, value);
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetId(QStringLiteral("t1"));
        team->AttributeByName(QStringLiteral("Nickname"))->SetAsString(QStringLiteral("Showtime"));
        auto captain = make<TNVTstPerson>(&m_connector);
        captain->SetId(QStringLiteral("p1"));
        if (withCaptain)
            dynamic_cast<TVaultReference*>(team->AttributeByName("Captain"))->SetValue(captain.get());
        TParams params;
        TParam* param = params.Add(name);
        // The marker has to be in place before the call, or the row with the unknown name would
        // prove nothing.
        param->SetValue(QStringLiteral("untouched"));
        team->AssignParamValue(param);
        QCOMPARE(int(param->DataType()), dataType);
        QCOMPARE(param->Value(), value);
    }

    void keywordParameters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<QVariant>("value");
        const QDate today = QDate::currentDate();
        const QDate first(today.year(), today.month(), 1);
        // Turns a calendar date into the date-time number a parameter holds, so both sides are
        // compared in the same form.
        const auto day = [](const QDate& d) { return QVariant(DateTime::FromQDate(d)); };
        const QVariant untouched(QStringLiteral("untouched"));
        // The keywords are accepted in Italian and in English, and without regard to case, as the
        // next rows show.
        QTest::newRow("No") << "No" << int(ftBoolean) << QVariant(false);
        QTest::newRow("false, any case") << "fALSE" << int(ftBoolean) << QVariant(false);
        QTest::newRow("Si") << "Si" << int(ftBoolean) << QVariant(true);
        QTest::newRow("Yes") << "YES" << int(ftBoolean) << QVariant(true);
        QTest::newRow("Oggi") << "Oggi" << int(ftDate) << day(today);
        // An empty date is the value 0.0, whereas DataNulla is a real Null; both are typed as
        // date-time.
        QTest::newRow("EmptyDate") << "EmptyDate" << int(ftDateTime) << QVariant(0.0);
        QTest::newRow("DataNulla") << "DataNulla" << int(ftDateTime) << QVariant();
        QTest::newRow("StartOfMonth") << "StartOfMonth" << int(ftDate) << day(first);
        // The last day is found by going to the first of the next month and back one day: from 1
        // February 2024 to 1 March, then to 29 February. That needs no table of month lengths.
        QTest::newRow("FineMese") << "FineMese" << int(ftDate) << day(first.addMonths(1).addDays(-1));
        QTest::newRow("InizioMesePrec") << "InizioMesePrec" << int(ftDate) << day(first.addMonths(-1));
        // One day before the first of this month is the last day of the month before, also across
        // a year's end.
        QTest::newRow("EndOfPrecMonth") << "EndOfPrecMonth" << int(ftDate) << day(first.addDays(-1));
        // This keyword sets the type and leaves the value, so the date is expected to come from
        // elsewhere.
        QTest::newRow("Dal keeps its value") << "Dal" << int(ftDate) << untouched;
        // City is an attribute of the team, but this method knows keywords alone: neither the type
        // nor the value changes.
        QTest::newRow("other name") << "City" << int(ftString) << untouched;
    }
    void keywordParameters() {
        QFETCH(QString, name);
        QFETCH(int, dataType);
        QFETCH(QVariant, value);
        auto team = make<TNVTstTeam>(&m_connector);
        TParams params;
        TParam* param = params.Add(name);
        // The type is set first so that a row can show whether the keyword changed it.
        param->SetDataType(ftString);
        param->SetValue(QStringLiteral("untouched"));
        team->AssignKeywordParamValue(param);
        QCOMPARE(int(param->DataType()), dataType);
        QCOMPARE(param->Value(), value);
    }

    void filterParametersGetKeywordsAndHiddenNames() {
        auto team = make<TNVTstTeam>(&m_connector);
        TParams params;
        params.Add(QStringLiteral("Adesso"));
        params.Add(QStringLiteral("City"));
        // The old content must be replaced, not extended, so the variable starts with a text that
        // may not appear in the result.
        QString hidden = QStringLiteral("stale");
        // The exact time cannot be predicted, so the value is checked to lie between a reading
        // before the call and one after it.
        const TDateTime before = DateTime::Now();
        team->AssignFilterParams(&params, hidden);
        // Each name is preceded by a semicolon, the first one too, and the names keep the order of
        // the parameters.
        QCOMPARE(hidden, QStringLiteral(";Adesso;City"));
        QCOMPARE(params.Items(0)->DataType(), ftDateTime);
        QVERIFY(params.Items(0)->AsDateTime() >= before && params.Items(0)->AsDateTime() <= DateTime::Now());
        // City is no keyword and the team's own City is empty, so the parameter ends up Null.
        QVERIFY(params.Items(1)->IsNull());
    }

    // A listener may drop the last reference to the object while one of its items is being removed: the
    // object lives until the removal is over, then goes (the sanitizer checks both halves).
    void aRemovalKeepsItsContainerOwnerAlive() {
        // The team is held by a bare pointer because the listener gives up its reference; with
        // make the reference would be released a second time at the end of the test.
        TNVTstTeam* team = TVaultObject::Create<TNVTstTeam>(&m_connector);
        TNVTstPerson* player = TVaultObject::Create<TNVTstPerson>(&m_connector);
        team->AddObject(player);
        bool dropped = false;
        // Set after AddObject, so the listener is first called by the removal.
        team->OnBeforeContentChange = [&dropped](TVaultObject* sender, TVaultContainer*,
                                                 TVaultContentChangeType type, int, TVaultObject*) {
            // The flag makes sure that Free is called once, even if the listener were told of a
            // removal again.
            if (type != TVaultContentChangeType::ctRemove || dropped) return;
            dropped = true;
            // One reference dates from creation and the other is held by the running removal.
            // Without the second, Free would destroy the team in the middle of its own method.
            QCOMPARE(sender->RefCount(), 2);
            sender->Free();
        };
        // The result is the index the player had. The team may be gone when the call returns, so
        // nothing after this line touches it.
        QCOMPARE(team->RemoveObject(player), 0);
        QVERIFY(dropped);
    }

    // Only a changed object gets a new time stamp when it is stored.
    void beforeStoreStampsChangedObjects() {
        auto team = make<TNVTstTeam>(&m_connector);
        // A new object is unchanged, so its stamp stays at 0.0 and it does not count as
        // persistent.
        team->RunBeforeStore();
        QCOMPARE(team->UpdateTimeStamp(), 0.0);
        QVERIFY(!team->WasPersistent());
        team->SetDescription(QStringLiteral("Lakers"));
        const TDateTime before = DateTime::Now();
        // The new description has marked the team as changed, so this run writes the current time.
        team->RunBeforeStore();
        QVERIFY(team->UpdateTimeStamp() >= before && team->UpdateTimeStamp() <= DateTime::Now());
    }

    void assignCopiesTheIdOfTopLevelObjects() {
        auto source = make<TNVTstTeam>(&m_connector);
        source->SetId(QStringLiteral("src"));
        source->SetDescription(QStringLiteral("Source"));
        auto target = make<TNVTstTeam>(&m_connector);
        // Creation has already raised the counter, so the test compares with this reading instead
        // of a fixed number.
        const int updatesBefore = target->updates;
        target->Assign(source.get());
        // The source is a top-level object, and so is the target, so the Id is copied along with
        // the description.
        QCOMPARE(target->Id(), QStringLiteral("SRC"));
        QCOMPARE(target->Description(), QStringLiteral("Source"));
        QVERIFY(target->updates > updatesBefore);

        TNVTstPerson* coach = TVaultObject::Create<TNVTstPerson>(&m_connector);
        attr<TVaultPart>(target.get(), "Coach")->SetValue(coach);
        // The source is a team and the target a person, yet the assignment is accepted. The source
        // has the Id SRC, which would show up here if it were copied.
        coach->Assign(source.get());
        QVERIFY(coach->Id().isEmpty()); // a part never takes an Id by assignment
    }

    void expandAttributeMacros_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("no placeholder") << "plain text"
                                        << "plain text";
        QTest::newRow("description and own attributes, every occurrence")
            << "{Description} of {City} ({City}), {Founded}"
            << "Lakers of Los Angeles (Los Angeles), 1947";
        QTest::newRow("part") << "Coach: {Coach.Name}"
                              << "Coach: Riley";
        // Items of a container are counted from 1: Players[1] is Magic, the first one added, and
        // Players[2] is Kareem.
        QTest::newRow("container items") << "{Players[1].Name} #{Players[1].Number}, {Players[2].Name}"
                                         << "Magic #32, Kareem";
        // A part takes the index 0, unlike container items, or none at all as in the Coach row.
        // Paths can be nested to reach the mentor of the second player.
        QTest::newRow("part inside an item") << "{Players[2].Mentor[0].Name}"
                                             << "Wooden";
        // One unknown name empties the entire text, including the City placeholder that could have
        // been filled.
        QTest::newRow("a name the object lacks empties the text") << "{City} {Mascot}"
                                                                  << "";
        // Macro names are compared with case, although AttributeByName is not strict about it, so
        // this counts as an unknown name.
        QTest::newRow("case matters") << "{city}"
                                      << "";
        // An opening brace without its end is ordinary text, and placeholders before it are still
        // replaced.
        QTest::newRow("a lone brace stays") << "{City} {"
                                            << "Los Angeles {";
        QTest::newRow("a brace without its end stays") << "set {City"
                                                       << "set {City";
    }
    // The text is expanded in place, so the fetched input is also the result. The team is filled
    // with a part, a container and a part inside an item so that the rows can reach each kind of
    // path.
    void expandAttributeMacros() {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetDescription(QStringLiteral("Lakers"));
        team->AttributeByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Los Angeles"));
        team->AttributeByName(QStringLiteral("Founded"))->SetAsInteger(1947);
        attr<TVaultPart>(team.get(), "Coach")->SetValue(newPerson(&m_connector, QStringLiteral("Riley"), 0));
        team->AddObject(newPerson(&m_connector, QStringLiteral("Magic"), 32));
        TNVTstPerson* kareem = newPerson(&m_connector, QStringLiteral("Kareem"), 33);
        team->AddObject(kareem);
        // The mentor is set after Kareem was added; the expansion reads the objects as they are
        // when it runs.
        attr<TVaultPart>(kareem, "Mentor")->SetValue(newPerson(&m_connector, QStringLiteral("Wooden"), 0));
        team->ExpandAttributeMacros(text);
        QCOMPARE(text, expanded);
    }

    void translationsNeedALibraryParent() {
        auto team = make<TNVTstTeam>(&m_connector);
        // For the team, the answer is a plain false from all three calls. A bare TNVVaultObject,
        // below, raises an error instead because its parent metadata cannot be loaded.
        QVERIFY(!team->CanShowTranslations());
        QVERIFY(!team->ShowTranslations(true));
        QVERIFY(!team->AutoTranslate());
        auto base = make<TNVVaultObject>(&m_connector);
        // The second call fails the same way: the recursion guard was cleared after the first failure.
        for (int i = 0; i < 3; ++i) {
            try {
                // The first two rounds repeat the same call and the third takes the other walk,
                // which must fail with the same message.
                if (i < 2)
                    base->ShowTranslations(true);
                else
                    base->AutoTranslate();
                QFAIL("no error");
            } catch (const EVaultError& e) {
                QCOMPARE(e.Message(), QStringLiteral("[LoadParentMetadata]: Failed to load MetaData"));
            }
        }
    }

    // The walk passes on to the library object behind a reference, showing its translations only while the
    // reference itself is visible.
    void translationsBehindAReference() {
        // Italian has to be among the data languages for this test; the list is emptied again at
        // the end.
        NVMultiLanguage::SetDataLanguages(QStringLiteral("ITA"));
        auto club = make<TNVTstClub>(&m_connector);
        TNVTstPerson* captain = newPerson(&m_connector, QStringLiteral("Magic"), 32);
        // The club holds the captain as an item, and the reference set below points to the same
        // object.
        club->AddObject(captain);
        auto* reference = dynamic_cast<TNVVaultReference*>(club->AttributeByName(QStringLiteral("Captain")));
        QVERIFY(reference);
        reference->SetValue(captain);
        TNVVaultString* description = captain->DescriptionAttribute();
        TVaultAttributeMetadata trxMetadata;
        trxMetadata.SetName(QStringLiteral("ITA_Description"));
        trxMetadata.SetAttributeType(atString);
        // The translation is built by hand as a local attribute owned by the captain, so its flags
        // can be read directly after each walk.
        TNVVaultString italian;
        italian.Create(captain, &trxMetadata);
        italian.SetIsTranslation(true);
        // The link is made both ways: the translation knows its main attribute, and the
        // description finds its translation by language.
        italian.SetOwnerMultiLangAttr(description);
        description->SetIsMultiLanguage(true);
        description->SetMultiLangTrxAttributes(mlItalian, &italian);

        QVERIFY(club->ShowTranslations(true));
        // The club and its captain are different objects, so these flags prove that the walk went
        // through the reference.
        QVERIFY(italian.ShowTrx() && italian.Visible());
        reference->SetVisible(false);
        // The same call with a hidden reference still reaches the captain and returns true, but
        // now turns the translation off. Both flags must fall from true to false.
        QVERIFY(club->ShowTranslations(true));
        QVERIFY(!italian.ShowTrx() && !italian.Visible());
        // The translation is a local declared after the club and is destroyed before it, so the
        // description is detached from it first.
        description->SetMultiLangTrxAttributes(mlItalian, nullptr);
        NVMultiLanguage::SetDataLanguages(QString());
    }

    // The walks over the attributes the parent class declares reach multi-language memos as well as texts.
    void translationsOfMemos() {
        NVMultiLanguage::SetDataLanguages(QStringLiteral("ITA"));
        auto club = make<TNVTstClub>(&m_connector);
        auto notes = dynamic_cast<TNVVaultMemo*>(club->AttributeByName(QStringLiteral("Notes")));
        QVERIFY(notes);
        TVaultAttributeMetadata trxMetadata;
        trxMetadata.SetName(QStringLiteral("ITA_Notes"));
        trxMetadata.SetAttributeType(atMemo);
        // Built like the Italian description in the test above, but as a memo and on the club
        // itself, so no reference is involved.
        TNVVaultMemo italian;
        italian.Create(club.get(), &trxMetadata);
        italian.SetIsTranslation(true);
        italian.SetOwnerMultiLangAttr(notes);
        notes->SetIsMultiLanguage(true);
        notes->SetMultiLangTrxAttributes(mlItalian, &italian);
        // This is the source text that the automatic translation takes.
        notes->SetValue(QStringLiteral("Fast break"));

        QVERIFY(club->ShowTranslations(true));
        QVERIFY(italian.ShowTrx() && italian.Visible());
        NVVaultAttributes::SetAutoTranslateProc([](const QString& text, TAppLanguage, TAppLanguage,
                                                   QString& translation) { translation = "~" + text; });
        QVERIFY(club->AutoTranslate());
        // "Fast break" went in from the notes and came back with its tilde in the Italian memo,
        // not in the notes themselves.
        QCOMPARE(italian.Value(), QStringLiteral("~Fast break"));
        // The hook is global and would otherwise stay in place for the tests that follow.
        NVVaultAttributes::SetAutoTranslateProc({});
        NVMultiLanguage::SetDataLanguages(QString());
    }

    // Each row gives a name, its mapped form, the class name it resolves to and the error expected
    // when it is looked up as it stands. An empty error means that the lookup must succeed.
    void lookups_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mapped");
        QTest::addColumn<QString>("resolved");
        QTest::addColumn<QString>("error");
        // Only resolving maps the name; finding takes it as it is.
        QTest::newRow("without T") << "NVTstTeam"
                                   << "TNVTstTeam"
                                   << "TNVTstTeam"
                                   << "la classe NVTstTeam non è registrata";
        // A leading t in lower case already counts as the prefix, so nothing is added. The class
        // is then found in spite of the case.
        QTest::newRow("with t") << "tNVTstTeam"
                                << "tNVTstTeam"
                                << "tNVTstTeam"
                                << "";
        // Mapping works on the text alone and adds the T even to a name that no class has;
        // resolving then gives an empty result, not an error.
        QTest::newRow("unknown") << "Nothing"
                                 << "TNothing"
                                 << ""
                                 << "la classe Nothing non è registrata";
        // The class is found but does not descend from TVaultObject, so resolving gives an empty
        // name and the lookup has an error text of its own.
        QTest::newRow("not persistent") << "TVaultString"
                                        << "TVaultString"
                                        << ""
                                        << "la classe TTVaultString non deriva da TVaultObject";
    }
    void lookups() {
        QFETCH(QString, name);
        QFETCH(QString, mapped);
        QFETCH(QString, resolved);
        QFETCH(QString, error);
        QCOMPARE(NVVaultPersistence::MapClassName(name), mapped);
        QCOMPARE(NVVaultPersistence::ResolveObjectClassName(name), resolved);
        // Both outcomes are checked: a lookup that succeeds must belong to a row with an empty
        // error, and one that raises must match the row's text. A row with an empty error that
        // raises fails in the handler.
        try {
            const ClassInfo& cls = NVVaultPersistence::FindVaultClass(name);
            QVERIFY(error.isEmpty());
            // The class reports its registered name, not the spelling used to ask for it, so
            // tNVTstTeam comes back as TNVTstTeam.
            QCOMPARE(cls.Name(), QStringLiteral("TNVTstTeam"));
            // For this class the Id comes back as given, in lower case; the change to upper case
            // belongs to SetId.
            QCOMPARE(NVVaultPersistence::ReformatIdOfClass(name, QStringLiteral("ab")), QStringLiteral("ab"));
        } catch (const ENVLookupException& e) {
            QCOMPARE(e.Message(), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestNVVaultObject)
#include "tst_NVVaultObject.moc"
