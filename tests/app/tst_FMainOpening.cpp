// Opening a game document as the scout does (Open, the recent list, the command line): the recovery
// copy offered, a damaged or foreign document named in the scout's language with the open game left
// alone, a game that is not ready for play taken to the set-up and one that is to the court, what the
// opened game's events say of its roster or of sides that cannot be told apart, and the games opened
// remembered.

#include "MainDocumentsFixture.h"
#include "app/config/QXConfig.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "app/main/QXAutoSave.h"
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"
#include "common/ShippedUnits.h"
#include "common/TestFiles.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVMultiLanguage.h"
#include "databinding/actions/NVXMenus.h"
#include "model/QXConsts.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/stream/VaultObjectStream.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace MainDocumentsFixture;

namespace {

// How a refused document differs from a small game's own: an element put before its first player's
// surname, a value of its object stream of another kind than its attribute's, or a team's document
// where a game's belongs.
enum class TDamage { Inserted, Nested, ObjectStream, TeamDocument };

// A reason the document reader gives, as the scout reads it in the current language.
struct TRefusal {
    const char* Name;
    TDamage Damage;
    const char* Written;
    // words of the reason as English says them
    const char* English;
    // told with the line and column of the XML text where the document broke
    bool Placed;
    QString (*Reason)();
};

const TRefusal kRefusals[] = {
    {"date and time", TDamage::Inserted, "<Played_Time>99999999999999999999</Played_Time>",
     "Invalid date/time", true,
     [] { return Format(VaultMessages::MsgSInvalidDateTime(), {QStringLiteral("99999999999999999999")}); }},
    {"date", TDamage::Inserted, "<BirthDate>19971306000000000</BirthDate>", "Invalid argument to date encode",
     true, [] { return SysConsts::SDateEncodeError(); }},
    {"time", TDamage::Inserted, "<Played_Time>18991230250000000</Played_Time>",
     "Invalid argument to time encode", true, [] { return SysConsts::STimeEncodeError(); }},
    {"number", TDamage::Inserted, "<Height>18x7</Height>", "is not a valid integer", true,
     [] { return Format(SysConsts::SInvalidInteger(), {QStringLiteral("18x7")}); }},
    {"decimal number", TDamage::Inserted, "<Weight>9o</Weight>", "is not a valid floating point", true,
     [] { return Format(SysConsts::SInvalidFloat(), {QStringLiteral("9o")}); }},
    {"character", TDamage::Inserted, "<PlayerName>&#1114112;</PlayerName>", "Invalid character reference",
     true, [] { return Format(VaultMessages::MsgSInvalidCharRef(), {QStringLiteral("1114112")}); }},
    {"entity", TDamage::Inserted, "<PlayerName>Carter &amp</PlayerName>", "Unterminated entity reference",
     true, [] { return Format(VaultMessages::MsgSUnterminatedEntity(), {QStringLiteral("amp")}); }},
    {"text for an element", TDamage::Inserted, "Carter", "Invalid token", true,
     [] { return Format(VaultMessages::MsgSInvalidToken(), {QStringLiteral("xtData")}); }},
    {"class", TDamage::Inserted, "<ShootingMap><TQXShot></TQXShot></ShootingMap>", "not found", true,
     [] { return Format(SysConsts::SClassNotFound(), {QStringLiteral("TQXShot")}); }},
    {"class of no document", TDamage::Inserted, "<ShootingMap><TObject></TObject></ShootingMap>",
     "not streamable", true,
     [] { return Format(VaultMessages::MsgSClassNotStreamable(), {QStringLiteral("TObject")}); }},
    {"nesting", TDamage::Nested, "<ShootingMap><TQXPlayer>", "nested deeper", true,
     [] {
         return Format(VaultMessages::MsgSNestedTooDeep(),
                       {int(VaultObjectStream::MaxNestingDepth), QStringLiteral("TQXPlayer")});
     }},
    {"attribute", TDamage::Inserted, "<ShootingMap><TQXPlayer><Id>9</Id></TQXPlayer></ShootingMap>",
     "Invalid object class", false,
     [] {
         return Format(VaultMessages::MsgSInvalidObjectClass(),
                       {QStringLiteral("TQXPlayer"), QStringLiteral("TVaultPart"),
                        QStringLiteral("ShootingMap"), QStringLiteral("TQXShootingMap")});
     }},
    {"team document", TDamage::TeamDocument, "", "Unexpected class", false,
     [] {
         return Format(VaultMessages::MsgSUnexpectedClass(),
                       {QStringLiteral("TQXTeam"), QStringLiteral("TQXGame")});
     }},
    {"object stream", TDamage::ObjectStream, "", "Invalid property value", false,
     [] { return SysConsts::SInvalidPropertyValue(); }},
};

// Each event of the game as the chronology reads it from the document: kind, side, player and time.
QStringList eventsOf(const TQXGame* game) {
    QStringList events;
    for (int i = 0; i < game->EventsCount(); ++i) {
        const TQXEvent* event = game->Events(i);
        events << QStringLiteral("%1 %2 %3 %4")
                      .arg(event->IdTipo(), event->IdTeamPlayer(), event->IdPlayer())
                      .arg(event->EventTime());
    }
    return events;
}

} // namespace

class TestFMainOpening : public TDocumentsTest {
    Q_OBJECT

private slots:
    void init() { NewFolder(); }

    // Yes loads the copy, which stays on disk until the recovered game is saved; No loads the document
    // and leaves the copy for another time.
    void openingOffersTheRecoveryCopy_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(mrYes);
        QTest::newRow("no") << int(mrNo);
    }
    void openingOffersTheRecoveryCopy() {
        QFETCH(int, answer);
        const bool accepted = answer == mrYes;
        const QString fileName = CopyOfSample();
        const QString recovery = RecoveryCopyOf(fileName);
        // The scout is asked about this document's copy, and told how recent it is.
        const QDateTime copied(QDate(2026, 3, 9), QTime(18, 30, 5));
        {
            QFile copy(recovery);
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(copied, QFileDevice::FileModificationTime));
        }
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, QXConsts::MsgRecuperoPartitaSalvataAuto());
        form.ApriPartita(fileName);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Messages().first().HelpCtx, 2010);
        const QString question = dialogs.Messages().first().Msg;
        QVERIFY2(question.startsWith(Format(QXConsts::MsgCopiaRecupero(),
                                            {fileName, DateTimeToStr(DateTime::FromQDateTime(copied))})),
                 qPrintable(question));
        QCOMPARE(form.NomeFile(), fileName);
        TQXGame* game = form.PartitaCorrente();
        QCOMPARE(game->Description(), accepted ? QStringLiteral("Recovered") : SampleDescription());
        QCOMPARE(game->IsChanged(), accepted);
        QVERIFY(!game->Timer_active());
        QVERIFY(QFile::exists(recovery));
        if (accepted) {
            form.SavePartita(game, form.NomeFile());
            QVERIFY(!QFile::exists(recovery));
            QCOMPARE(DescriptionIn(fileName), QStringLiteral("Recovered"));
            QVERIFY(!game->IsChanged());
        }
    }

    // The question tells the copy's date with the month in the scout's language, whatever language the
    // system's regional settings write it in (here those of no country, which name the month).
    void theRecoveryQuestionNamesTheMonthInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("month");
        QTest::newRow("ENG") << "ENG"
                             << "Mar";
        QTest::newRow("ITA") << "ITA"
                             << "mar";
        QTest::newRow("DEU") << "DEU" << QString::fromUtf8("März");
        QTest::newRow("FRA") << "FRA"
                             << "mars";
    }
    void theRecoveryQuestionNamesTheMonthInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, month);
        const ScopedFormatSettings noCountry(FormatSettings::FromLocale(QLocale::c()));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString fileName = CopyOfSample();
        const QString recovery = RecoveryCopyOf(fileName);
        {
            QFile copy(recovery);
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(QDateTime(QDate(2026, 3, 9), QTime(18, 30, 5)),
                                     QFileDevice::FileModificationTime));
        }
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrNo, QXConsts::MsgRecuperoPartitaSalvataAuto());
        form.ApriPartita(fileName);
        QVERIFY(dialogs.VerifyDone());
        const QString question = dialogs.Messages().first().Msg;
        QVERIFY2(question.contains(QStringLiteral("9 %1 2026").arg(month)), qPrintable(question));
    }

    // A damaged document is told in the scout's language down to where it broke.
    void aDamagedDocumentIsToldInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("detail");
        QTest::newRow("ENG") << "ENG"
                             << "^Stream read error \\(line \\d+, column \\d+\\)$";
        QTest::newRow("ITA") << "ITA"
                             << "^Errore nella lettura dei dati \\(riga \\d+, colonna \\d+\\)$";
        QTest::newRow("DEU") << "DEU"
                             << "^Fehler beim Lesen der Daten \\(Zeile \\d+, Spalte \\d+\\)$";
    }
    void aDamagedDocumentIsToldInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, detail);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        const auto english =
            qScopeGuard([] { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); });
        const QByteArray sample = ReadFile(SampleGame());
        const QString damaged = m_dir->filePath(QStringLiteral("Cut.qxgame"));
        WriteFile(damaged, sample.left(sample.size() / 2));
        TWindow form;
        try {
            form.ApriPartita(damaged);
            QFAIL("a damaged document opened");
        } catch (const Exception& e) {
            const QStringList lines = e.Message().split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 2);
            QVERIFY2(lines.last().contains(QRegularExpression(detail)), qPrintable(lines.last()));
        }
    }

    // The system's common reasons for a file it refuses are told in the scout's language: when the game
    // is saved, and in the notice of a recovery copy that cannot be written.
    void theSystemsReasonIsToldInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ENG") << "ENG"
                             << "No such file or directory";
        QTest::newRow("ITA") << "ITA"
                             << "File o cartella inesistente";
        QTest::newRow("DEU") << "DEU"
                             << "Datei oder Ordner nicht gefunden";
    }
    void theSystemsReasonIsToldInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, reason);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        const auto english =
            qScopeGuard([] { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); });
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("gone")));
        const QString fileName = m_dir->filePath(QStringLiteral("gone/Final.qxgame"));
        QVERIFY(QFile::copy(SampleGame(), fileName));
        TWindow form;
        form.ApriPartita(fileName);
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("gone"))).removeRecursively());

        const QString nowhere = m_dir->filePath(QStringLiteral("gone/Copy.qxgame"));
        try {
            form.SavePartita(form.PartitaCorrente(), nowhere);
            QFAIL("a game was saved into a folder that is gone");
        } catch (const EFCreateError& e) {
            QCOMPARE(e.Message(), Format(SysConsts::SCannotCreateFile(), {nowhere, reason}));
        }

        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        QVERIFY(form.AutoSave()->Tick());
        form.AutoSave()->WaitForWrite();
        QVERIFY(form.lblAutoSave->text().endsWith(u'(' + reason + u')'));
        QVERIFY(form.lblAutoSave->toolTip().contains(u'(' + reason + u')'));
    }

    // A file that is not a game (or team) of this program, or a damaged one, is named to the scout
    // with what is wrong; an XML one says where. The open game stays as it was.
    void aDamagedOrForeignDocumentIsNamedAndLeavesTheOpenGameAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("placed");
        QByteArray sample = ReadFile(SampleGame());
        QByteArray entity = sample;
        entity.insert(entity.indexOf("<Quarters>"), "<Quarters>&bogus;");
        const QByteArray team = ReadFile(QFileInfo(SampleGame()).dir().filePath("Riverside Herons.qxteam"));
        QTest::newRow("empty") << "Empty.qxgame" << QByteArray() << false;
        QTest::newRow("blank lines") << "Blank.qxgame" << QByteArray("\r\n\r\n") << false;
        QTest::newRow("notes") << "Notes.qxgame" << QByteArray("Herons against Foxes, Sunday 18:30\n")
                               << false;
        QTest::newRow("picture") << "Picture.qxgame" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << false;
        QTest::newRow("web page") << "Page.qxgame"
                                  << QByteArray(
                                         "<?xml version=\"1.0\"?>\n<html>\n  <body>Herons</body>\n</html>\n")
                                  << true;
        QTest::newRow("cut short") << "Cut.qxgame" << sample.left(sample.size() / 2) << true;
        QTest::newRow("bad entity") << "Damaged.qxgame" << entity << true;
        QTest::newRow("team cut short") << "Cut.qxteam" << team.left(team.size() / 2) << true;
    }
    void aDamagedOrForeignDocumentIsNamedAndLeavesTheOpenGameAlone() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, placed);
        const QString good = CopyOfSample();
        const QString damaged = m_dir->filePath(name);
        WriteFile(damaged, bytes);
        TWindow form;
        form.ApriPartita(good);
        TQXGame* open = form.PartitaCorrente();
        const bool team = name.endsWith(QStringLiteral(".qxteam"));
        try {
            if (team)
                form.EditTeamFile(damaged);
            else
                form.ApriPartita(damaged);
            QFAIL("a damaged document opened");
        } catch (const Exception& e) {
            const QString said = Format(QXConsts::MsgDocumentoNonValido(), {damaged, QString()});
            QVERIFY2(e.Message().startsWith(said), qPrintable(e.Message()));
            // the reader's own reason follows
            QVERIFY2(e.Message().size() > said.size(), qPrintable(e.Message()));
            QCOMPARE(e.Message().contains(QRegularExpression(QStringLiteral("\\(line \\d+, column \\d+\\)"))),
                     placed);
        }
        QVERIFY(!form.fmInput);
        QCOMPARE(form.PartitaCorrente(), open);
        QCOMPARE(form.NomeFile(), good);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().first(), good);
    }

    // Whatever the reader refuses a document for, the scout reads it in the language, every word of it:
    // the reason as the reader and the conversions under it word it, where the document broke, and
    // which document it is. English words only in English.
    void aRefusedDocumentsReasonIsToldInTheLanguage_data() {
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QString>("code");
        for (int i = 0; i < int(std::size(kRefusals)); ++i)
            for (const char* code : {"ITA", "ENG", "DEU", "ESP", "FRA", "PTG"})
                QTest::addRow("%s, %s", kRefusals[i].Name, code) << i << QString::fromLatin1(code);
    }
    void aRefusedDocumentsReasonIsToldInTheLanguage() {
        QFETCH(int, refusal);
        QFETCH(QString, code);
        const TRefusal& row = kRefusals[refusal];
        const QString fileName = m_dir->filePath(QStringLiteral("Refused.qxgame"));
        {
            const TVaultPtr<TQXGame> game = SmallGame(1, 1, true);
            if (row.Damage == TDamage::TeamDocument) {
                game->Team()->SaveToFile(fileName);
            } else if (row.Damage == TDamage::ObjectStream) {
                game->SaveToBinaryFile(fileName);
                // the tag of the surname's value: a text's no more
                QByteArray bytes = ReadFile(fileName);
                const qsizetype at = bytes.indexOf("PlayerSurname");
                QVERIFY(at > 0);
                bytes[at + qsizetype(qstrlen("PlayerSurname"))] = char(vaNull);
                WriteFile(fileName, bytes);
            } else {
                game->SaveToFile(fileName);
                QByteArray document = ReadFile(fileName);
                const qsizetype at = document.indexOf("<PlayerSurname>");
                QVERIFY(at > 0);
                const QByteArray written =
                    row.Damage == TDamage::Nested
                        ? QByteArray(row.Written).repeated(int(VaultObjectStream::MaxNestingDepth) + 1)
                        : QByteArray(row.Written);
                WriteFile(fileName, document.insert(at, written));
            }
        }
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        TWindow form;
        try {
            form.ApriPartita(fileName);
            QFAIL("a refused document opened");
        } catch (const Exception& e) {
            const QString said = e.Message();
            QVERIFY2(said.contains(QLatin1String(row.English)) == (code == QStringLiteral("ENG")),
                     qPrintable(said));
            QString reason = row.Reason();
            if (row.Placed) {
                // the place as the reader counted it: the last two numbers told
                static const QRegularExpression place(QStringLiteral("(\\d+)\\D+(\\d+)\\D*$"));
                const QRegularExpressionMatch at = place.match(said);
                QVERIFY2(at.hasMatch(), qPrintable(said));
                reason = Format(SysConsts::SAtLocation(),
                                {reason, at.captured(1).toInt(), at.captured(2).toInt()});
            }
            QCOMPARE(said,
                     Format(QXConsts::MsgDocumentoNonValido(), {QDir::toNativeSeparators(fileName), reason}));
        }
        QVERIFY(!form.PartitaCorrente());
    }

    // A game or team document holding a figure no game can (a counter, a weight of its rules) is refused
    // in either form, naming the file and the field, its owner, value and range; the game open stays as
    // it was, down to its figures.
    void aDocumentHoldingWhatNoGameCountsIsNamedAndLeavesTheOpenGameAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<bool>("weight");
        QTest::newRow("game") << "Beyond.qxgame" << false << false;
        QTest::newRow("game, object stream") << "Beyond.qxgame" << true << false;
        QTest::newRow("team") << "Beyond.qxteam" << false << false;
        QTest::newRow("team, object stream") << "Beyond.qxteam" << true << false;
        QTest::newRow("game, a weight") << "Beyond.qxgame" << false << true;
        QTest::newRow("game, a weight, object stream") << "Beyond.qxgame" << true << true;
    }
    void aDocumentHoldingWhatNoGameCountsIsNamedAndLeavesTheOpenGameAlone() {
        QFETCH(QString, name);
        QFETCH(bool, binary);
        QFETCH(bool, weight);
        const bool team = name.endsWith(QStringLiteral(".qxteam"));
        const QString beyond = m_dir->filePath(name);
        QString field;
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(SampleGame());
            if (weight) {
                TQXScoring* rules = game->Scoring_Rules();
                rules->AttributeByName(QStringLiteral("OK_T2"))
                    ->SetAsInteger(std::numeric_limits<int>::max());
                field = Format(QXConsts::MsgValoreFuoriLimiti(),
                               {"OK_T2", rules->Description(), std::numeric_limits<int>::max(),
                                -MScoring::MaxWeight, MScoring::MaxWeight});
            } else {
                TQXPlayer* scorer = game->Team()->Players(0);
                scorer->AttributeByName(QStringLiteral("OK_T3"))->SetAsInteger(1 << 30);
                field = Format(QXConsts::MsgValoreFuoriLimiti(),
                               {"OK_T3", scorer->Description(), 1 << 30, 0, MScoring::MaxCount});
            }
            TNVVaultObject* document = team ? static_cast<TNVVaultObject*>(game->Team()) : game.get();
            if (binary)
                document->SaveToBinaryFile(beyond);
            else
                document->SaveToFile(beyond);
        }
        const QString good = CopyOfSample();
        TWindow form;
        form.ApriPartita(good);
        TQXGame* open = form.PartitaCorrente();
        const QByteArray before = open->SaveToXMLData();
        try {
            if (team)
                form.EditTeamFile(beyond);
            else
                form.ApriPartita(beyond);
            QFAIL("a document holding what no game counts opened");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), Format(QXConsts::MsgDocumentoNonValido(), {beyond, field}));
        }
        QVERIFY(!form.fmInput);
        QCOMPARE(form.PartitaCorrente(), open);
        QCOMPARE(form.NomeFile(), good);
        QCOMPARE(open->SaveToXMLData(), before);
    }

    // An opened game whose check finds only warnings (a roster of another size than the game's, two
    // players sharing a number) goes to the court as it was saved; one with an error goes to the set-up
    // dialog at once, on the page the check names, after the scout was told why in the check's own
    // words. However it was opened: also when the edit command is still disabled, as in a window
    // without a game, and from its recovery copy.
    void anOpenedGameGoesToTheSetupOnlyForAnError_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("error");
        const struct {
            const char* Fault;
            bool Error;
        } faults[] = {{"fewer players", false},
                      {"more players", false},
                      {"shared number", false},
                      {"empty season", true},
                      {"sides alike", true}};
        for (const auto& fault : faults)
            for (const char* way : {"first open", "command line", "after close", "recovered"})
                QTest::addRow("%s, %s", fault.Fault, way) << fault.Fault << way << fault.Error;
    }
    void anOpenedGameGoesToTheSetupOnlyForAnError() {
        QFETCH(QString, fault);
        QFETCH(QString, way);
        QFETCH(bool, error);
        const bool recovered = way == QStringLiteral("recovered");
        const QString fileName = CopyOfSample(QStringLiteral("Faulty.qxgame"));
        // the fault is in the document, or only in its recovery copy
        const QString faulty = recovered ? fileName + QStringLiteral(".autosave") : fileName;
        QString mended;
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
            TQXTeam* team = game->Team();
            QVERIFY(team->PlayersCount() > 2);
            if (fault == QStringLiteral("fewer players")) {
                game->SetNum_Players_Available(team->PlayersCount() + 1);
            } else if (fault == QStringLiteral("more players")) {
                game->SetNum_Players(qMin(game->Num_Players(), team->PlayersCount() - 1));
                game->SetNum_Players_Available(team->PlayersCount() - 1);
            } else if (fault == QStringLiteral("shared number")) {
                team->Players(1)->SetNumber(team->Players(0)->Number());
            } else if (fault == QStringLiteral("empty season")) {
                game->SetSeason(QString());
            } else {
                game->Opponents()->SetDescription(team->Description());
            }
            // a warning alone is what the check finds when it is asked about warnings too
            QString asked;
            TContext page = cxGame;
            game->CheckBeforePlay(asked, page, false);
            QVERIFY2(!asked.isEmpty(), qPrintable(fault));
            game->SaveToFile(faulty);
            mended = game->Opponents()->Description();
        }
        QString reason;
        TContext expectedPage = cxGame;
        TQXGame::OpenDocument(faulty)->CheckBeforePlay(reason, expectedPage, true);
        QCOMPARE(reason.isEmpty(), !error);

        TWindow form;
        TScriptedDialogs dialogs;
        if (recovered) dialogs.ExpectMessage(mrYes, QXConsts::MsgRecuperoPartitaSalvataAuto());
        if (error) dialogs.ExpectMessage(mrOk, reason);
        if (way == QStringLiteral("command line")) form.CommandLine = QStringList{fileName};
        TContext shownPage = cxScoring;
        const TModalCloser closer([&form, &shownPage](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QCOMPARE(form.fmInput, dialog);
            shownPage = dialog->CurrentContext();
            QVERIFY(dialog->pcPages->currentWidget()->isVisible());
            LeaveSetupDialog(shown);
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // the first idle pass: the commands of a window without a game, the command line's document
        QTRY_VERIFY(!form.FFirstTime);
        if (way == QStringLiteral("after close")) {
            form.ApriPartita(CopyOfSample());
            form.UpdateActions();
            form.acChiudi->trigger();
            QVERIFY(!form.PartitaCorrente());
        }
        if (way != QStringLiteral("command line")) {
            QVERIFY(!form.acEditPartita->isEnabled());
            form.ApriPartita(fileName);
        }
        QVERIFY(dialogs.VerifyDone());
        if (error) QCOMPARE(dialogs.Messages().last().Msg, reason);
        QCOMPARE(closer.Acted(), error);
        if (error) QCOMPARE(shownPage, expectedPage);
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(form.NomeFile(), fileName);
        // a game opened from its document is as it was saved; a recovered one still unsaved
        QCOMPARE(game->IsChanged(), recovered);
        QCOMPARE(game->Opponents()->Description(), mended);
        // the court: the workspace was built over the game
        QCOMPARE(form.SquadraLeft(), game->Team());
        QCOMPARE(form.SquadraRight(), game->Opponents());
        QVERIFY(form.SquadraLeft()->PlayersCount() > 0);
    }

    // Saving the set-up dialog opened for an error takes the mended game to the court.
    void aGameMendedInTheSetupGoesToTheCourt() {
        const QString incomplete = m_dir->filePath("Incomplete.qxgame");
        QString team;
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(SampleGame());
            team = game->Team()->Description();
            // two sides of one name cannot be told apart
            game->Opponents()->SetDescription(team);
            game->SaveToFile(incomplete);
        }
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QXConsts::MsgNomiIncompatibili());
        const TModalCloser closer([&team](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QCOMPARE(dialog->CurrentContext(), cxOpponent);
            QCOMPARE(dialog->Partita()->Opponents()->Description(), team);
            dialog->CancelPage();
            dialog->Partita()->Opponents()->SetDescription(QStringLiteral("Visitors"));
            dialog->acConferma->trigger();
        });
        form.ApriPartita(incomplete);
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(closer.Acted());
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(game->Opponents()->Description(), QStringLiteral("Visitors"));
        QVERIFY(game->IsChanged());
        QCOMPARE(form.SquadraLeft(), game->Team());
        QCOMPARE(form.SquadraRight(), game->Opponents());
    }

    // A document whose events name a player its roster does not hold opens with every event kept, and
    // the scout reads which events they are, in the language: the side, the time as the chronology shows
    // it and the kind. Every way a scout opens a game tells it; beside an error of the game one message
    // tells both, and the set-up dialog opens after it.
    void eventsOfAPlayerMissingFromTheRosterAreTold_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QStringList>("told");
        const QStringList english{
            "These events are of players who are not on their team's roster: they stay in the game, "
            "without a player.",
            QString::fromUtf8("Riverside Herons, 2° Quarter 03:07: 3 points throw"),
            QString::fromUtf8("Riverside Herons, 2° Quarter 03:07: 3 points throw (corr. -1)"),
            QString::fromUtf8("Riverside Herons, 2° Quarter 03:40: Substitutes")};
        const QStringList italian{
            "Questi eventi sono di giocatori che non sono nella rosa della loro squadra: restano nella "
            "partita, senza giocatore.",
            QString::fromUtf8("Riverside Herons, 2° Tempo 03:07: Canestro da 3"),
            QString::fromUtf8("Riverside Herons, 2° Tempo 03:07: Canestro da 3 (corr. -1)"),
            QString::fromUtf8("Riverside Herons, 2° Tempo 03:40: In panchina")};
        const QStringList german{
            QString::fromUtf8("Diese Ereignisse gehören zu Spielern, die nicht im Kader ihrer Mannschaft "
                              "stehen: Sie bleiben im Spiel, ohne Spieler."),
            QString::fromUtf8("Riverside Herons, 2. Viertel 03:07: 3-Punkte-Wurf getroffen"),
            QString::fromUtf8("Riverside Herons, 2. Viertel 03:07: 3-Punkte-Wurf getroffen (Korr. -1)"),
            QString::fromUtf8("Riverside Herons, 2. Viertel 03:40: Auf der Bank")};
        for (const char* way : {"open command", "recent list", "command line"})
            QTest::addRow("ENG, %s", way) << "ENG" << way << false << english;
        QTest::newRow("ENG, open command, sides alike") << "ENG"
                                                        << "open command" << true << english;
        QTest::newRow("ITA, recent list") << "ITA"
                                          << "recent list" << false << italian;
        QTest::newRow("ITA, command line, sides alike") << "ITA"
                                                        << "command line" << true << italian;
        QTest::newRow("DEU, open command") << "DEU"
                                           << "open command" << false << german;
    }
    void eventsOfAPlayerMissingFromTheRosterAreTold() {
        QFETCH(QString, code);
        QFETCH(QString, way);
        QFETCH(bool, error);
        QFETCH(QStringList, told);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString fileName = CopyOfSample(QStringLiteral("Missing player.qxgame"));
        int events = 0;
        {
            // a three made by a player the own roster does not hold, the same taken back, and his
            // substitution, in the second quarter
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
            const struct {
                const char* Type;
                int Time;
                const char* Property;
                const char* Value;
            } recorded[] = {{"OK_T3", 187, "Incremento", "1"},
                            {"OK_T3", 187, "Incremento", "-1"},
                            {"STATUS_GIOCATORE", 220, "NuovoStatus", "sgInBench"}};
            for (const auto& record : recorded) {
                TVaultPtr<TQXEvent> event(TVaultObject::Create<TQXEvent>(QXFakeConnector::FakeConnector()));
                event->SetIdTipo(QLatin1String(record.Type));
                event->SetEventTime(record.Time);
                event->SetIdPlayer(QStringLiteral("X99"));
                event->SetIdTeamPlayer(game->Team()->Id());
                event->AddStrProperty(QLatin1String(record.Property), QLatin1String(record.Value));
                game->Quarters(1)->AddEvent(event.get());
                event.release();
            }
            if (error) game->Opponents()->SetDescription(game->Team()->Description());
            game->SaveToFile(fileName);
            events = game->EventsCount();
        }
        TWindow form;
        TScriptedDialogs dialogs;
        if (way == QStringLiteral("open command"))
            dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({fileName}));
        dialogs.ExpectMessage(mrOk, told.join(QStringLiteral("\r\n")));
        const TModalCloser closer(LeaveSetupDialog);
        if (way == QStringLiteral("command line")) form.CommandLine = QStringList{fileName};
        if (way == QStringLiteral("recent list")) {
            QXConfig::GetRegistry().AddHistoryFile(fileName, 10);
            form.RefreshRecentGames();
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // the first idle pass: the commands of a window without a game, the command line's document
        QTRY_VERIFY(!form.FFirstTime);
        if (way == QStringLiteral("open command")) form.acApriPartita->trigger();
        if (way == QStringLiteral("recent list")) form.pmRecent->actions().first()->trigger();
        QVERIFY(dialogs.VerifyDone());
        const QString message = dialogs.Messages().last().Msg;
        QCOMPARE(message.contains(QXConsts::MsgNomiIncompatibili()), error);
        QCOMPARE(closer.Acted(), error);
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(form.NomeFile(), fileName);
        QCOMPARE(game->EventsCount(), events);
        QCOMPARE(game->Events(events - 1)->IdPlayer(), QStringLiteral("X99"));
        QVERIFY(!game->IsChanged());
        QCOMPARE(form.SquadraLeft(), game->Team());
    }

    // A document whose two sides carry one Id (made by hand: the set-up refuses it) cannot say whose its
    // events are. It opens as it was saved, every event kept, and the scout is told so in the language,
    // naming the document; not that events of the other side are of players the roster lacks, which is
    // what the events would otherwise seem to say.
    void sidesOfOneIdAreTold_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("ENG, single team") << "ENG" << false;
        QTest::newRow("ENG, double team") << "ENG" << true;
        QTest::newRow("ITA, double team") << "ITA" << true;
        QTest::newRow("DEU, single team") << "DEU" << false;
        QTest::newRow("ESP, double team") << "ESP" << true;
        QTest::newRow("FRA, single team") << "FRA" << false;
        QTest::newRow("PTG, double team") << "PTG" << true;
    }
    void sidesOfOneIdAreTold() {
        QFETCH(QString, code);
        QFETCH(bool, doubleTeam);
        const QString fileName = m_dir->filePath(QStringLiteral("One Id.qxgame"));
        QStringList recorded;
        QString id;
        {
            // the opponents' third player is one the own roster lacks
            const TVaultPtr<TQXGame> game = SmallGame(2, doubleTeam ? 3 : 0, doubleTeam);
            EngineFixture::Record(game->Team()->Players(0), QStringLiteral("OK_T2"));
            EngineFixture::Record(game->Team()->Players(1), QStringLiteral("KO_PF"));
            if (doubleTeam) EngineFixture::Record(game->Opponents()->Players(2), QStringLiteral("OK_T3"));
            game->SaveToFile(fileName);
            recorded = eventsOf(game.get());
            id = game->Team()->Id();
            // by hand: the opponents' Id made the own side's
            QByteArray document = ReadFile(fileName);
            const QByteArray opponents = "<Id>" + game->Opponents()->Id().toUtf8() + "</Id>";
            QCOMPARE(document.count(opponents), 1);
            WriteFile(fileName, document.replace(opponents, "<Id>" + id.toUtf8() + "</Id>"));
        }
        QCOMPARE(recorded.size(), doubleTeam ? 3 : 2);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({fileName}));
        dialogs.ExpectMessage(mrOk);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!form.FFirstTime);
        form.acApriPartita->trigger();
        QVERIFY(dialogs.VerifyDone());
        const QString told = dialogs.Messages().last().Msg;
        QCOMPARE(told, Format(QXConsts::MsgSquadreStessoCodice(), {QDir::toNativeSeparators(fileName), id}));
        QCOMPARE(told.contains(QStringLiteral("the same code")), code == QStringLiteral("ENG"));
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(form.NomeFile(), fileName);
        QCOMPARE(eventsOf(game), recorded);
        QCOMPARE(game->Opponents()->Id(), id);
        QVERIFY(!game->IsChanged());
        QCOMPARE(form.SquadraLeft(), game->Team());
    }

    // The command line's way of naming documents: the extension in any case.
    void theOpenDialogTakesTheExtensionInAnyCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("team");
        QTest::newRow("game") << "FINAL.QXGAME" << false;
        QTest::newRow("mixed") << "Final.QxGame" << false;
        QTest::newRow("team") << "HERONS.QXTEAM" << true;
    }
    void theOpenDialogTakesTheExtensionInAnyCase() {
        QFETCH(QString, name);
        QFETCH(bool, team);
        const QString fileName = m_dir->filePath(name);
        if (team)
            QVERIFY(QFile::copy(QFileInfo(SampleGame()).dir().filePath("Riverside Herons.qxteam"), fileName));
        else
            CopyOfSample(name);
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({fileName}));
        const TModalCloser closer(LeaveSetupDialog);
        form.AskOpenDocument();
        QCOMPARE(closer.Acted(), team);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.NomeFile(), team ? QString() : fileName);
        bool offered = false;
        for (const QString& filter : dialogs.Log().first().File.NameFilters) {
            const QString patterns = filter.section(u'(', -1).chopped(1);
            for (const QString& pattern : patterns.split(u' '))
                offered =
                    offered || QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                                   .match(name)
                                   .hasMatch();
        }
        QVERIFY2(offered, qPrintable(dialogs.Log().first().File.NameFilters.join(" ;; ")));
    }

    void openingRecordsTheRecentGamesButTheCommandLineDoesNot() {
        TWindow form;
        QStringList names;
        for (int i = 0; i < 11; ++i)
            names.prepend(CopyOfSample(QStringLiteral("Game %1.qxgame").arg(i)));
        for (int i = 10; i >= 0; --i)
            form.ApriPartita(names[i]);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles(), names.mid(0, 10));
        QCOMPARE(form.pmRecent->actions().size(), 10);
        QCOMPARE(form.pmRecent->actions().first()->toolTip(), names.first());

        form.ApriPartita(names[5]);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().first(), names[5]);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().count(names[5]), 1);

        const QString commandLine = CopyOfSample(QStringLiteral("Command line.qxgame"));
        form.OpenGameFile(commandLine);
        QCOMPARE(form.NomeFile(), commandLine);
        QVERIFY(!QXConfig::GetRegistry().HistoryFiles().contains(commandLine));
    }
};

QTEST_MAIN(TestFMainOpening)
#include "tst_FMainOpening.moc"
