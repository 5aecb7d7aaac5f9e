// The set-up dialog's date fields as a scout types into them, with the regional settings the program
// takes from the system it runs on: for each system locale of the table and each language of the program,
// every date field the dialog shows is reached by a click (at the start of its text, in its middle, at
// its end) and by Tab, a date is typed over what it shows, and Tab hands it to the game.
#include "app/setup/FInput.h"
#include "app/setup/FInputPages.h"
#include "app/main/CourtlogStartup.h"

#include "PanelFixture.h"
#include "common/ErrorRecorder.h"
#include "common/OffscreenScreen.h"
#include "common/ShippedUnits.h"
#include "controls/base/NVXActions.h"
#include "core/NVMultiLanguage.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace {

QString sampleGame() {
    return QDir::cleanPath(
        QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame"));
}

// A date field of the dialog: where it is, and the field the Tab key comes from.
struct TDatePlace {
    const char* Name;
    TContext Page;
    const char* Panel;
    const char* Field;
    const char* Before;
    // a game made in the dialog ("New game") rather than the sample
    bool NewGame;
};

const TDatePlace kFields[] = {
    {"game date", cxGame, "meGame", "Date_Time", "Place", false},
    {"new game's date", cxGame, "meGame", "Date_Time", "Place", true},
    {"player's birth date", cxOwnPlayers, "mePlayers", "BirthDate", "Weight", false},
    {"opponent's birth date", cxOppPlayers, "meOppPlayers", "BirthDate", "Weight", false},
};

// The systems' locales as Linux names them in LC_ALL, LC_TIME or LANG: Qt's system locale is the
// locale of that name.
const char* const kLocales[] = {"C.UTF-8",     "en_US.UTF-8", "en_GB.UTF-8", "it_IT.UTF-8",
                                "de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8"};

const char* const kLanguages[] = {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"};

enum TReach { ClickStart, ClickMiddle, ClickEnd, TabKey };

} // namespace

Q_DECLARE_METATYPE(TDatePlace)

using namespace ModelFixture;

class TestFInputDates : public PanelFixture::PanelTest {
    Q_OBJECT
    TVaultPtr<TQXGame> game;
    std::unique_ptr<TfmInput> dialog;

    QLineEdit* control(const char* panel, const char* field) const {
        auto* edit = dialog->findChild<TNVXDBMultiEdit*>(QString::fromLatin1(panel));
        return edit ? qobject_cast<QLineEdit*>(edit->GetEditControlByFieldName(QString::fromLatin1(field)))
                    : nullptr;
    }
    // Where the edit's text ends, from its left edge.
    static int textEnd(const QLineEdit* edit) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        return contents.left() + 2 + edit->fontMetrics().horizontalAdvance(edit->displayText());
    }
    // The scout puts the keyboard in the field: a click at a place of its text, or Tab from the field
    // before it.
    static void reach(QLineEdit* date, QLineEdit* before, TReach how) {
        before->setFocus(Qt::MouseFocusReason);
        QVERIFY(before->hasFocus());
        const int end = textEnd(date);
        const int y = date->height() / 2;
        switch (how) {
        case ClickStart:
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(3, y));
            break;
        case ClickMiddle:
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(end / 2, y));
            break;
        case ClickEnd:
            QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(end - 1, y));
            break;
        case TabKey:
            QTest::keyClick(before, Qt::Key_Tab);
            break;
        }
        QVERIFY(date->hasFocus());
    }

private slots:
    void cleanup() {
        dialog.reset();
        game.reset();
    }

    void aDateTypedIsTheDateStored_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::addColumn<TDatePlace>("where");
        for (const char* locale : kLocales)
            for (const char* language : kLanguages)
                for (const TDatePlace& field : kFields)
                    QTest::addRow("%s %s %s", locale, language, field.Name)
                        << QString::fromLatin1(locale) << QString::fromLatin1(language) << field;
    }
    void aDateTypedIsTheDateStored() {
        QFETCH(QString, locale);
        QFETCH(QString, language);
        QFETCH(TDatePlace, where);
        // the program's own settings on such a system, in such a language
        const ScopedFormatSettings restore(FormatSettings::Current());
        CourtlogStartup::InitFormats(QLocale(locale));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(language), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });

        game = where.NewGame ? Make<TQXGame>() : TQXGame::OpenDocument(sampleGame());
        dialog = std::make_unique<TfmInput>(
            TfmInput::TActiveContext{cxGame, cxOwnTeam, cxOwnPlayers, cxOpponent, cxOppPlayers, cxScoring});
        dialog->SetPartita(game.get());
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QVERIFY(dialog->SelectContext(where.Page));
        QLineEdit* date = control(where.Panel, where.Field);
        QLineEdit* before = control(where.Panel, where.Before);
        QVERIFY(date && before);
        const QXFormDataSets::TInputDataSets& data = dialog->Data();
        TDataSet* record = where.Page == cxGame ? static_cast<TDataSet*>(data.exPartita) : data.exPlayers;
        TField* field = record->FieldByName(QString::fromLatin1(where.Field));
        const QString format = field->DisplayFormat();
        auto* player =
            where.Page == cxGame ? nullptr : static_cast<TQXPlayer*>(data.exPlayers->CurrentObject());
        const bool withTime = QString::fromLatin1(where.Field) == u"Date_Time";

        const struct {
            TReach how;
            TDateTime typed;
        } ways[] = {
            {ClickStart, DateTime::EncodeDateTime(2026, 3, 15, withTime ? 20 : 0, withTime ? 45 : 0, 0, 0)},
            {ClickMiddle, DateTime::EncodeDateTime(2025, 11, 28, withTime ? 9 : 0, withTime ? 5 : 0, 0, 0)},
            {ClickEnd, DateTime::EncodeDateTime(1999, 1, 31, withTime ? 18 : 0, withTime ? 30 : 0, 0, 0)},
            {TabKey, DateTime::EncodeDateTime(2027, 12, 13, withTime ? 21 : 0, withTime ? 10 : 0, 0, 0)},
        };
        for (const auto& way : ways) {
            const QString context = QStringLiteral("reached by %1").arg(int(way.how));
            // the focused field reads as it did before: the date it holds, nothing lost or moved
            const QString shown = date->displayText();
            reach(date, before, way.how);
            QCOMPARE(date->displayText(), shown);
            const QString typed = FormatDateTime(format, way.typed);
            TErrorRecorder errors;
            QTest::keyClicks(date, typed);
            QCOMPARE(date->displayText(), typed);
            QTest::keyClick(date, Qt::Key_Tab);
            QVERIFY2(errors.Messages().isEmpty(), qPrintable(context + u' ' + errors.Messages().join(u'\n')));
            QVERIFY2(!date->hasFocus(), qPrintable(context));
            QVERIFY2(field->AsDateTime() == way.typed,
                     qPrintable(context + QStringLiteral(": typed %1, stored %2")
                                              .arg(typed, FormatDateTime(format, field->AsDateTime()))));
            QCOMPARE(date->displayText(), typed);
        }
        // confirmed, the date is the game's (a new game waits for the rest of its data)
        if (where.NewGame) return;
        dialog->acDataSetPost->trigger();
        const TDateTime last = ways[std::size(ways) - 1].typed;
        QCOMPARE(player ? player->BirthDate() : game->Date_Time(), last);
    }
};

int main(int argc, char* argv[]) {
    // the smallest screen the program runs on
    const TOffscreenScreen screen(1024, 768);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestFInputDates test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FInputDates.moc"
