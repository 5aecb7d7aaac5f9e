// The datasets of the forms over a real game: each set opens with its declared fields once the masters
// have their subjects, the details follow their masters, the set-up dialog's six datasets browse, edit,
// cancel, insert and post, and the office report's fields follow the model.

#include "databinding/forms/QXFormDataSets.h"

#include "ExposerFixture.h"
#include "core/NVDB.h"
#include "databinding/forms/QXFormFields.h"
#include "model/EngineFixture.h"

using namespace ModelFixture;
using namespace QXFormDataSets;
using QXFormFields::TList;

namespace {

// The values of a field from the first record to the last.
QString walk(TDataSet& ds, const char* field) {
    QStringList values;
    if (!ds.Active()) return QStringLiteral("(closed)");
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(QString::fromLatin1(field))->DisplayText();
    return values.join(u' ');
}

// A published property of the dataset's current object, as text.
QString propertyOf(TVaultCustomExposer& ex, const QString& name) {
    TObject* object = ex.CurrentObject();
    return object->ClassType().FindProperty(name)->get(object).toString();
}

QStringList fieldNames(const TDataSet& ds) {
    QStringList names;
    for (const auto& field : ds.Fields())
        names << field->FieldName();
    return names;
}

QStringList declaredNames(TList list) {
    QStringList names;
    for (const QXFormFields::TFormField& field : QXFormFields::Fields(list))
        names << QString::fromUtf8(field.name);
    return names;
}

TDataSet* dataSetOf(QObject* owner, const QString& name) {
    return owner->findChild<TDataSet*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

class TestQXFormDataSets : public ModelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> game;
    std::unique_ptr<QObject> form;

    // What the set-up dialog does when it is given the game.
    TInputDataSets openInput() {
        TInputDataSets s = CreateInputDataSets(form.get());
        s.exPartita->SetSubject(game.get());
        s.exSquadra->SetSubject(game->Team());
        s.exOpponents->SetSubject(game->Opponents());
        s.exScoring->SetSubject(game->Scoring_Rules());
        return s;
    }

private slots:
    void init() {
        game = EngineFixture::MakeGame(3, 2);
        // a game the library exposer finds valid at post
        game->SetSeason(QStringLiteral("2026"));
        game->SetCompetition(QStringLiteral("League"));
        game->SetTurn(QStringLiteral("1"));
        game->Scoring_Rules()->SetDescription(QStringLiteral("Standard"));
        game->SetPlace(QStringLiteral("Arena"));
        game->Team()->SetCoach(QStringLiteral("Rossi"));
        EngineFixture::Record(game->Team()->Players(1), QStringLiteral("OK_T2"));
        form = std::make_unique<QObject>();
    }
    void cleanup() {
        form.reset();
        game.reset();
    }

    // Each dataset of every set is the form's child by its name, of its class, with its options, its
    // container and master and its declared fields, consulting no data dictionary; each data source
    // pairs with its dataset, with auto-edit on except for the quarters of the set-up.
    void setsAreDeclaredAsTheFormsNameThem_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("exposer");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("container");
        QTest::addColumn<QString>("master");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("autoEdit");
        const int none = 0, sync = eoSyncEdit, library = eoAutoApply | eoSyncEdit;
        const auto row = [](const char* form, const char* exposer, const char* className, int options,
                            const char* container, const char* master, TList fields, const char* source,
                            bool autoEdit) {
            QTest::addRow("%s.%s", form, exposer) << form << exposer << className << options << container
                                                  << master << int(fields) << source << autoEdit;
        };
        row("input", "exPartita", "TQXGame", none, "", "", TList::InputGame, "dsPartita", true);
        row("input", "exSquadra", "TQXTeam", sync, "", "", TList::InputTeam, "dsSquadra", true);
        row("input", "exPlayers", "TQXPlayer", sync, "Players", "dsSquadra", TList::InputPlayers, "dsPlayers",
            true);
        row("input", "exOpponents", "TQXTeam", sync, "", "", TList::InputOpponents, "dsOpponents", true);
        row("input", "exQuarters", "TQXQuarter", sync, "Quarters", "dsPartita", TList::InputQuarters,
            "dsQuarters", false);
        row("input", "exScoring", "TQXScoring", library, "Scoring_Rules", "", TList::InputScoring,
            "dsScoring", true);
        row("analysis", "exPartita", "TQXGame", none, "", "", TList::AnalysisGame, "dsPartita", true);
        row("analysis", "exSquadra", "TQXTeam", sync, "", "", TList::AnalysisTeam, "dsSquadra", true);
        row("analysis", "exPlayers", "TQXPlayer", sync, "Players", "dsSquadra", TList::AnalysisPlayers,
            "dsPlayers", true);
        row("export", "exPartita", "TQXGame", none, "", "", TList::ExportGame, "dsPartita", true);
        row("export", "exSquadra", "TQXTeam", sync, "", "", TList::ExportTeam, "dsSquadra", true);
        row("export", "exOpponents", "TQXTeam", sync, "", "", TList::ExportOpponents, "dsOpponents", true);
        row("export", "exPlayers", "TQXPlayer", sync, "Players", "dsSquadra", TList::ExportPlayers,
            "dsPlayers", true);
        row("export", "exOpponentsPlayers", "TQXPlayer", sync, "Players", "dsOpponents", TList::ExportPlayers,
            "", true);
        row("export", "exScoring", "TQXScoring", library, "", "", TList::ExportScoring, "dsScoring", true);
        row("export", "exQuarters", "TQXQuarter", library, "Quarters", "dsPartita", TList::ExportQuarters,
            "dsQuarters", true);
    }
    void setsAreDeclaredAsTheFormsNameThem() {
        QFETCH(QString, form);
        QFETCH(QString, exposer);
        QFETCH(QString, className);
        QFETCH(int, options);
        QFETCH(QString, container);
        QFETCH(QString, master);
        QFETCH(int, fields);
        QFETCH(QString, source);
        QFETCH(bool, autoEdit);
        QObject owner;
        if (form == u"input") CreateInputDataSets(&owner);
        if (form == u"analysis") CreateAnalysisDataSets(&owner);
        if (form == u"export") CreateExportSpreadsheetDataSets(&owner);
        auto* ex = qobject_cast<TNVVaultExposer*>(dataSetOf(&owner, exposer));
        QVERIFY(ex);
        QCOMPARE(ex->ObjectClassName(), className);
        QCOMPARE(int(ex->Options()), options);
        QCOMPARE(ex->ContainerName(), container);
        QCOMPARE(ex->MasterSource() ? ex->MasterSource()->objectName() : QString(), master);
        // a roster's records are player objects, whose Id posted refreshes the fields' states
        const bool roster = className == u"TQXPlayer";
        QCOMPARE(ex->FieldOptions().testFlag(foObjects), roster);
        QCOMPARE(ex->RefreshLayoutFields(), roster ? QStringLiteral("Id") : QString());
        QVERIFY(!ex->GetDictionaryAttributes());
        QCOMPARE(fieldNames(*ex), declaredNames(TList(fields)));
        if (source.isEmpty()) return;
        auto* ds = owner.findChild<TNVDataSource*>(source, Qt::FindDirectChildrenOnly);
        QVERIFY(ds);
        QCOMPARE(ds->DataSet(), ex);
        QCOMPARE(ds->AutoEdit(), autoEdit);
    }

    // The set-up dialog's datasets over a game: the masters show the objects handed over, the players
    // follow the side of the master source, the quarters the game; the rules are one record.
    void inputSetFollowsItsMasters() {
        TInputDataSets s = openInput();
        QCOMPARE(walk(*s.exPartita, "Place"), QStringLiteral("Arena"));
        QCOMPARE(walk(*s.exSquadra, "Coach"), QStringLiteral("Rossi"));
        QCOMPARE(walk(*s.exOpponents, "Description"), QStringLiteral("Tigers"));
        QCOMPARE(walk(*s.exPlayers, "Id"), QStringLiteral("1 2 3"));
        QCOMPARE(walk(*s.exPlayers, "Total_Points"), QStringLiteral("0 2 0"));
        QCOMPARE(walk(*s.exQuarters, "Description"), game->Quarters(0)->Description());
        QCOMPARE(s.exScoring->RecordCount(), 1);
        QCOMPARE(walk(*s.exScoring, "OK_T3"), QStringLiteral("3"));

        // the page of the opponents' roster
        s.exPlayers->SetMasterSource(s.dsOpponents);
        QCOMPARE(walk(*s.exPlayers, "Description"), QStringLiteral("Opp Player 1 Opp Player 2"));
        // another game: the quarters follow it
        TVaultPtr<TQXGame> other = EngineFixture::MakeGame(1, 1);
        other->SetRegular_quarter_count(2);
        other->RebuildQuarters();
        s.exPartita->SetSubject(other.get());
        QCOMPARE(s.exQuarters->RecordCount(), other->QuartersCount());
        s.exPartita->SetSubject(nullptr);
        QCOMPARE(s.exQuarters->Active() ? s.exQuarters->RecordCount() : 0, 0);
    }

    // Each of the six datasets edits its object at once; cancel puts the old value back, post keeps the
    // new one.
    void inputDataSetsEditCancelAndPost_data() {
        QTest::addColumn<QString>("exposer");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("game") << "exPartita"
                              << "Place"
                              << "Palazzetto";
        QTest::newRow("own side") << "exSquadra"
                                  << "Coach"
                                  << "Bianchi";
        QTest::newRow("players") << "exPlayers"
                                 << "PlayerNickname"
                                 << "Ace";
        QTest::newRow("opponents") << "exOpponents"
                                   << "Team_manager"
                                   << "Verdi";
        QTest::newRow("quarters") << "exQuarters"
                                  << "Opponents_Fouls"
                                  << "4";
        QTest::newRow("scoring rules") << "exScoring"
                                       << "OK_T2"
                                       << "5";
    }
    void inputDataSetsEditCancelAndPost() {
        QFETCH(QString, exposer);
        QFETCH(QString, field);
        QFETCH(QString, text);
        openInput();
        auto* ex = qobject_cast<TNVVaultExposer*>(dataSetOf(form.get(), exposer));
        ex->Last();
        const QString old = propertyOf(*ex, field);
        QVERIFY(old != text);
        ex->Edit();
        ex->FieldByName(field)->SetText(text);
        QCOMPARE(propertyOf(*ex, field), text);
        ex->Cancel();
        QCOMPARE(propertyOf(*ex, field), old);
        QCOMPARE(ex->FieldByName(field)->AsString(), old);
        ex->Edit();
        ex->FieldByName(field)->SetText(text);
        ex->Post();
        QCOMPARE(ex->State(), dsBrowse);
        QCOMPARE(propertyOf(*ex, field), text);
        QCOMPARE(ex->FieldByName(field)->AsString(), text);
    }

    // A player inserted into the roster joins the side when posted; a cancelled insert leaves nothing.
    void inputPlayersInsert() {
        TInputDataSets s = openInput();
        TQXTeam* team = game->Team();
        const auto fill = [&s](const char* id) {
            s.exPlayers->FieldByName(QStringLiteral("Id"))->SetText(QString::fromLatin1(id));
            s.exPlayers->FieldByName(QStringLiteral("Description"))->SetText(QStringLiteral("Nora Neri"));
            s.exPlayers->FieldByName(QStringLiteral("Number"))->SetText(QStringLiteral("23"));
            s.exPlayers->FieldByName(QStringLiteral("PlayerSurname"))->SetText(QStringLiteral("Neri"));
            s.exPlayers->FieldByName(QStringLiteral("PlayerName"))->SetText(QStringLiteral("Nora"));
        };
        s.exPlayers->Append();
        fill("77");
        s.exPlayers->Cancel();
        QCOMPARE(team->PlayersCount(), 3);
        QVERIFY(!team->FindPlayer(QStringLiteral("77")));
        QCOMPARE(walk(*s.exPlayers, "Id"), QStringLiteral("1 2 3"));

        s.exPlayers->Append();
        fill("9");
        s.exPlayers->Post();
        QCOMPARE(team->PlayersCount(), 4);
        TQXPlayer* added = team->FindPlayer(QStringLiteral("9"));
        QVERIFY(added);
        QCOMPARE(added->Number(), 23);
        QCOMPARE(added->PlayerSurname(), QStringLiteral("Neri"));
        QCOMPARE(walk(*s.exPlayers, "Id"), QStringLiteral("1 2 3 9"));
    }

    // The played time shows and takes whole minutes and seconds in the roster.
    void inputPlayedTimeInMinutesAndSeconds() {
        TQXPlayer* player = game->Team()->Players(0);
        player->SetPlayed_Time(MScoring::SecondsToTime(63 * 60 + 5));
        TInputDataSets s = openInput();
        s.exPlayers->First();
        TField* played = s.exPlayers->FieldByName(QStringLiteral("Played_Time"));
        QCOMPARE(played->DisplayText(), QStringLiteral("63:05"));
        s.exPlayers->Edit();
        played->SetText(QStringLiteral("12:34"));
        s.exPlayers->Post();
        QCOMPARE(player->TimeStr(), QStringLiteral("12:34"));
    }

    // The analysis shows the players of whichever side its master shows.
    void analysisPlayersFollowTheSide() {
        TAnalysisDataSets s = CreateAnalysisDataSets(form.get());
        s.exPartita->SetSubject(game.get());
        s.exSquadra->SetSubject(game->Opponents());
        QCOMPARE(walk(*s.exPlayers, "Description"), QStringLiteral("Opp Player 1 Opp Player 2"));
        s.exSquadra->SetSubject(game->Team());
        QCOMPARE(walk(*s.exPlayers, "Id"), QStringLiteral("1 2 3"));
        QCOMPARE(walk(*s.exPlayers, "OK_T2"), QStringLiteral("0 1 0"));
    }

    // The export's two rosters follow their own sides; the game names both sides; the quarters follow
    // the game.
    void exportSetFollowsItsMasters() {
        TExportSpreadsheetDataSets s = CreateExportSpreadsheetDataSets(form.get());
        s.exPartita->SetSubject(game.get());
        s.exSquadra->SetSubject(game->Team());
        s.exOpponents->SetSubject(game->Opponents());
        s.exScoring->SetSubject(game->Scoring_Rules());
        QCOMPARE(walk(*s.exPartita, "Team.Description"), QStringLiteral("Lions"));
        QCOMPARE(walk(*s.exPartita, "Opponents.Description"), QStringLiteral("Tigers"));
        QCOMPARE(walk(*s.exPlayers, "Description"), QStringLiteral("Own Player 1 Own Player 2 Own Player 3"));
        QCOMPARE(walk(*s.exOpponentsPlayers, "Description"), QStringLiteral("Opp Player 1 Opp Player 2"));
        QCOMPARE(walk(*s.exPlayers, "TOT_T2"), QStringLiteral("0 1 0"));
        QCOMPARE(walk(*s.exQuarters, "Id"), game->Quarters(0)->Id());
        QCOMPARE(walk(*s.exScoring, "Description"), game->Scoring_Rules()->Description());
    }

    // The office report declares no field: the game's published properties and its sides' become
    // fields when it opens, a property the model gains among them, and the containers nested datasets.
    void officeFieldsFollowTheModel() {
        TOfficeReportDataSets s = CreateOfficeReportDataSets(form.get());
        s.exPartita->SetSubject(game.get());
        QVERIFY(s.exPartita->IsDefaultFields());
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Season"))->AsString(), QStringLiteral("2026"));
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Team.Coach"))->AsString(), QStringLiteral("Rossi"));
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Quarters"))->DataType(), ftDataSet);
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Scoring_Rules.OK_T2"))->AsInteger(),
                 game->Scoring_Rules()->Weight(QStringLiteral("OK_T2")));
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("IdSequence.NextId"))->AsInteger(),
                 game->IdSequence()->NextId());
        QVERIFY(!s.exPartita->FindField(QStringLiteral("Referee")));
        QVERIFY(!s.exPartita->FindField(QStringLiteral("Team.Sponsor")));
        s.exPartita->Close();

        const auto text = [](const char* name, const char* value) {
            PropertyInfo p;
            p.name = QString::fromLatin1(name);
            p.kind = PropertyKind::String;
            p.get = [value](const TObject*) { return QVariant(QString::fromLatin1(value)); };
            return p;
        };
        ClassRegistry::Editable(TQXGame::StaticClassInfo()).AddProperty(text("Referee", "Bianchi"));
        ClassRegistry::Editable(TQXTeam::StaticClassInfo()).AddProperty(text("Sponsor", "Acme"));
        s.exPartita->Open();
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Referee"))->AsString(), QStringLiteral("Bianchi"));
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Team.Sponsor"))->AsString(),
                 QStringLiteral("Acme"));
        QCOMPARE(s.exPartita->FieldByName(QStringLiteral("Opponents.Sponsor"))->AsString(),
                 QStringLiteral("Acme"));
    }
};

QTEST_GUILESS_MAIN(TestQXFormDataSets)
#include "tst_QXFormDataSets.moc"
