/*
 * Checks the field lists of the forms by turning live fields back into text. A list is made into
 * fields on an empty client data set, the settings of each field are written as one line, and the
 * lines are compared in order with a table of expected ones. A setting shows in its line only when
 * it departs from a default, so a default that changes by accident is caught as well as a changed
 * declaration. A second test puts values through the played time's text handlers in the three
 * player lists. Rows build their own data set, so they depend neither on one another nor on a
 * game.
 */
#include "databinding/forms/QXFormFields.h"

#include "common/PinnedSettings.h"
#include "model/MScoringRules.h"
#include "platform/Exceptions.h"
#include "platform/db/ClientDataSet.h"

#include <QTest>

#include <memory>

using namespace QXFormFields;

// Lets a list id be stored in a QVariant, which is how a test data column holds it until QFETCH
// reads it back. The macro specialises a Qt template, so it stays outside any namespace and ahead
// of the first addColumn.
Q_DECLARE_METATYPE(QXFormFields::TList)

namespace {

// A field of the same class as it is made, for telling stated settings from the class's own.
std::unique_ptr<TField> freshLike(const TField* field) {
    // The match is on the exact class name, not on a cast, so a field of a base or derived class
    // gets null here and its line then reads "unexpected class".
    const QByteArray name = field->metaObject()->className();
    std::unique_ptr<TField> fresh;
    if (name == "TNVStringField") fresh = std::make_unique<TNVStringField>();
    if (name == "TNVIntegerField") fresh = std::make_unique<TNVIntegerField>();
    if (name == "TNVFloatField") fresh = std::make_unique<TNVFloatField>();
    if (name == "TNVDateTimeField") fresh = std::make_unique<TNVDateTimeField>();
    if (name == "TNVBooleanField") fresh = std::make_unique<TNVBooleanField>();
    // The size is copied before any comparison because a string field's own width follows its
    // size. Without it, a plain S100 field would be measured against the width of a default-sized
    // one and show a width nobody stated.
    if (fresh) fresh->SetSize(field->Size());
    return fresh;
}

// Quotes keep a value with blanks in one piece, since the settings are joined by blanks: the mask
// of the played time ends in one. Both texts go into a single arg call, so a percent sign in the
// value is not taken for a placeholder.
QString quoted(const char* key, const QString& value) {
    return QStringLiteral("%1=\"%2\"").arg(QLatin1String(key), value);
}

// One line per field: name|label|class and size|the settings stated, in a fixed order. "-" is no label;
// a width equal to the class's own for the field's size (a string's size) does not show.
QString describe(const TField* field) {
    // The reference field is made anew for the field at hand, because its size is part of what the
    // defaults depend on. Null ends the description early, before the comparisons further down
    // would read through it.
    const std::unique_ptr<TField> fresh = freshLike(field);
    if (!fresh) return QStringLiteral("unexpected class %1").arg(field->metaObject()->className());
    // The letter after the "TNV" prefix tells the class: TNVStringField gives S, TNVIntegerField
    // I, TNVFloatField F, TNVDateTimeField D and TNVBooleanField B. A new class whose name starts
    // with one of these letters after the prefix would need a longer code.
    QString kind = QString::fromLatin1(field->metaObject()->className()).mid(3, 1);
    // Size is written for strings alone, so S32 is a string of 32 while an integer is a bare I.
    if (qobject_cast<const TStringField*>(field)) kind += QString::number(field->Size());
    // The order of the checks below is part of the format. The expected lines are compared as
    // whole texts, so moving a check means rewriting the rows that carry both settings.
    QStringList settings;
    if (field->Required()) settings << QStringLiteral("required");
    if (!field->Visible()) settings << QStringLiteral("hidden");
    // Read through the property system by name. A property that does not exist reads as an invalid
    // QVariant, which turns to false, so such a field would be reported as noedit.
    if (!field->property("Editable").toBool()) settings << QStringLiteral("noedit");
    if (field->ReadOnly()) settings << QStringLiteral("readonly");
    if (field->FieldKind() == fkCalculated) settings << QStringLiteral("calc");
    // Alignment is measured against the class's own, so a field aligned the way its class does it
    // shows nothing. In the tables it is the check boxes of the set-up and export games that carry
    // this word.
    if (field->Alignment() != fresh->Alignment()) settings << QStringLiteral("right");
    // An exact comparison: the flag has to stand alone. A field that has it together with other
    // provider flags shows nothing.
    if (field->ProviderFlags() == TProviderFlags(pfInWhere)) settings << QStringLiteral("inwhere");
    // Both handlers must be set. A field that could show minutes and seconds but not take them
    // back, or the reverse, would lose the word and fail its row.
    if (field->OnGetText && field->OnSetText) settings << QStringLiteral("duration");
    if (!field->DisplayFormat().isEmpty()) settings << quoted("fmt", field->DisplayFormat());
    if (!field->EditMask().isEmpty()) settings << quoted("mask", field->EditMask());
    // For example, StatusStr has size 255 but a stated width of 20, so its line ends in w20. The
    // analysis game's Id, of size 32, has no width in its line because it keeps the one its class
    // gives that size.
    if (field->DisplayWidth() != fresh->DisplayWidth())
        settings << QStringLiteral("w%1").arg(field->DisplayWidth());
    // Both limits at zero count as no range. One limit other than zero is enough to show the pair,
    // as in range=-99..99 for the scoring weights.
    if (const auto* integer = qobject_cast<const TIntegerField*>(field);
        integer && (integer->MinValue() != 0 || integer->MaxValue() != 0))
        settings << QStringLiteral("range=%1..%2").arg(integer->MinValue()).arg(integer->MaxValue());
    const TExtFieldType ext = NVFields::GetExtFieldType(field);
    if (ext == xftComboBox) settings << QStringLiteral("combo");
    if (ext == xftMultiValue) settings << QStringLiteral("multivalue");
    // The caption in an edit panel and the title in a grid are compared with the label, so they
    // appear only where they differ from it. The quarters' Number has the label "Quarter N°" and
    // the title "N.", and its line ends in title="N.".
    const QString editCaption = field->property("EditCaption").toString();
    if (editCaption != field->DisplayLabel()) settings << quoted("edit", editCaption);
    const QString columnTitle = field->property("ColumnTitle").toString();
    if (columnTitle != field->DisplayLabel()) settings << quoted("title", columnTitle);
    // A label equal to the field's name is written as a dash, which also covers a field that was
    // never given a label of its own if the class falls back on the name.
    const QString label =
        field->DisplayLabel() == field->FieldName() ? QStringLiteral("-") : field->DisplayLabel();
    // The last bar is written even when there are no settings, so a plain field's expected line
    // must end in one, as in "Position|-|S20|".
    return QStringList{field->FieldName(), label, kind, settings.join(u' ')}.join(u'|');
}

// The player's counters as the set-up dialog hides them in its grid of details.
QStringList counters(const QStringList& labels) {
    // Names and labels are paired by position and the loop runs over the names, so a caller must
    // pass thirteen labels in this same order. A shorter list would be read past its end.
    const QStringList names{"OK_T2",  "OK_T3",  "OK_T1", "KO_T2", "KO_T3", "KO_T1", "OK_OFF",
                            "OK_DEF", "OK_AST", "OK_ST", "KO_TO", "KO_PF", "KO_TF"};
    QStringList lines;
    // With the set-up labels the first line comes out as OK_T2|FGM|I|hidden inwhere fmt="#,##0"
    // w3.
    for (int i = 0; i < names.size(); ++i)
        lines << names[i] + u'|' + labels[i] + QStringLiteral("|I|hidden inwhere fmt=\"#,##0\" w3");
    return lines;
}

// Shared by the set-up and export rows; the analysis row passes labels of its own. The order is
// that of the names in counters, not alphabetical or by kind.
const QStringList kCounterLabels{"FGM", "3PM", "FTM", "E2", "E3", "E1", "OFF",
                                 "DEF", "AST", "ST",  "TO", "PF", "TF"};

} // namespace

// Holds no members and has no init or cleanup: the data functions supply the rows, and whatever a
// row creates goes away when its test function returns.
class TestQXFormFields : public QObject {
    Q_OBJECT

private slots:
    // Every declared list, made into fields, against the lists as the forms declare them.
    void declaredLists_data() {
        // The expected lines are in the format that describe writes, in the order in which the
        // fields are created. The shared pieces below are cut where the forms' lists start to
        // differ, so changing one piece alters the expectation of every row that includes it.
        QTest::addColumn<TList>("list");
        QTest::addColumn<QStringList>("expected");

        // what the set-up dialog and the export declare alike
        const QStringList playerHead{
            "Id|Id player|S32|required",
            "Description|-|S100|required hidden",
            "Number|N°|I|required fmt=\"#,##0\" w3",
            "PlayerSurname|Surname|S30|required",
            "PlayerName|Name|S30|required",
            "PlayerNickname|Nickname|S20|",
            "Height|-|I|fmt=\"#,##0\" w5",
            "Position|-|S20|",
        };
        // Kept apart from the tail because Played_Time_str comes between them, and its settings
        // differ between the set-up and the export.
        const QStringList statusAndAverages{
            "Status|-|I|hidden fmt=\"#,##0\"",
            "PER_T1|Free throws average|S20|",
            "PER_T2|Field goal average|S20|",
            "PER_T3|Three points average|S20|",
        };
        const QStringList playerTail{
            "KO_BA|BA|I|fmt=\"#,##0\"",
            "OK_FA|FA|I|fmt=\"#,##0\"",
            "OK_BS|BS|I|fmt=\"#,##0\"",
            "Total_Rebounds|Tot.Reb.|I|fmt=\"#,##0\"",
            "PERC_T1|FT%|F|fmt=\"#,##0.00\"",
            "PERC_T2|FG%|F|fmt=\"#,##0.00\"",
            "PERC_T3|3P%|F|fmt=\"#,##0.00\"",
            "BirthDate|Birth Date|D|fmt=\"dd/mm/yyyy\" mask=\"!99/99/9999;1; \" w10",
            "Weight|-|F|fmt=\"##0.00\" w6",
        };
        // The head is copied first because << appends to its left operand and the shared piece is
        // const. The outer parentheses matter too: without them the later pieces would be streamed
        // into the row as further columns instead of growing one list.
        QTest::newRow("set-up players")
            << TList::InputPlayers
            << (QStringList(playerHead)
                << counters(kCounterLabels) << "Total_Points|Points|I|noedit readonly inwhere fmt=\"#,##0\""
                << "Score|-|I|noedit readonly inwhere fmt=\"#,##0\""
                << "Played_Time|Minutes|D|inwhere duration mask=\"!99:99;1; \""
                << "StatusStr|Status|S255|noedit readonly inwhere w20"
                << "Picture|Picture filename|S50|noedit readonly inwhere" << statusAndAverages
                << "Played_Time_str|Minutes|S10|noedit readonly calc" << playerTail << "Sex|-|S1|combo");
        // Follows the set-up list field by field, with these differences: the derived fields are
        // read-only without being noedit, Sex is a multivalue instead of a combo, and three totals
        // are added at the end.
        QTest::newRow("export players")
            << TList::ExportPlayers
            << (QStringList(playerHead)
                << counters(kCounterLabels) << "Total_Points|Points|I|readonly inwhere fmt=\"#,##0\""
                << "Score|-|I|readonly inwhere fmt=\"#,##0\""
                << "Played_Time|Minutes|D|inwhere duration mask=\"!99:99;1; \""
                << "StatusStr|Status|S255|readonly inwhere w20"
                << "Picture|Picture filename|S50|readonly inwhere" << statusAndAverages
                << "Played_Time_str|Minutes|S10|readonly calc" << playerTail << "Sex|-|S1|multivalue"
                << "TOT_T1|-|I|fmt=\"###0\""
                << "TOT_T2|-|I|fmt=\"###0\""
                << "TOT_T3|-|I|fmt=\"###0\"");

        // Written out in full because labels and sizes differ throughout: the averages are S5
        // instead of S20, and StatusStr, BirthDate, Weight and Sex are absent. Number keeps its
        // own name as label, hence the dash, while its edit caption is "N° jersey".
        QTest::newRow("analysis players")
            << TList::AnalysisPlayers
            << (QStringList{
                    "Id|Player Id|S32|required",
                    "Description|-|S100|required hidden",
                    "Number|-|I|required fmt=\"#,##0\" w3 edit=\"N° jersey\"",
                    "PlayerSurname|Surname|S30|required",
                    "PlayerName|Name|S30|required",
                    "PlayerNickname|Nickname|S20|",
                    "Height|Hight|I|fmt=\"#,##0\" w5",
                    "Position|-|S20|",
                }
                << counters({"T2", "T3", "T1", "E2", "E3", "E1", "RO", "RD", "A", "PR", "PP", "FC", "FT"})
                << QStringList{
                       "Total_Points|Points|I|inwhere fmt=\"#,##0\"",
                       "Score|-|I|inwhere fmt=\"#,##0\"",
                       "Played_Time|Played Time|D|inwhere duration mask=\"!99:99;1; \"",
                       "Picture|Picture file name|S50|inwhere",
                       "Status|-|I|hidden fmt=\"#,##0\"",
                       "PER_T1|Free throws average|S5|",
                       "PER_T2|Field goal average|S5|",
                       "PER_T3|Three points average|S5|",
                       "Played_Time_str|Minutes|S10|calc",
                       "KO_BA|SS|I|fmt=\"#,##0\"",
                       "OK_FA|FS|I|fmt=\"#,##0\"",
                       "OK_BS|SD|I|fmt=\"#,##0\"",
                       "Total_Rebounds|RT|I|fmt=\"#,##0\"",
                       "PERC_T1|-|F|fmt=\"#,##0.00\"",
                       "PERC_T2|-|F|fmt=\"#,##0.00\"",
                       "PERC_T3|-|F|fmt=\"#,##0.00\"",
                   });

        // Common to the three game rows, which place it right after Id.
        const QStringList gameRules{
            "Regular_quarter_count|N° of regular quarters|I|required fmt=\"#0\" w2",
            "Regular_Quarter_Duration|Duration of regular quarter|I|required fmt=\"#0\" w2",
            "Extratime_Duration|Extra time duration|I|required fmt=\"#0\" w2",
            "Num_Players_Available|N° of substitutes|I|required fmt=\"#0\" w2",
            "Num_Players|N° of players on court|I|required fmt=\"#0\" w2",
            "Bonus_Fouls|Fouls bonus|I|required fmt=\"#0\" w2",
            "Fouls_for_expulsion|Fouls for auto sent-off|I|required fmt=\"#0\" w2",
        };
        const QStringList gameHead{
            "Season|-|S30|required",
            "Competition|-|S40|required",
            "Turn|Turn/Day|S40|required",
            "Place|Location|S50|required",
            "Date_Time|Date-Time|D|required fmt=\"dd/mm/yyyy hh:nn\" mask=\"!99/99/0000 00:00;1; \" w18",
            "Description|-|S100|",
        };
        // Adjacent string literals are joined by the compiler, so "Manage opponent " and "shooting
        // map|B|right" make one line, not two. Adding << between them would give an extra expected
        // field. Id has size 255 but is shown 32 wide.
        QTest::newRow("set-up game") << TList::InputGame
                                     << (QStringList(gameHead)
                                         << "Id|-|S255|inwhere w32" << gameRules
                                         << "UseShootingMap|Manage own shooting map|B|right"
                                         << "UseShootingMap_Opponents|Manage opponent "
                                            "shooting map|B|right"
                                         << "AutoStopTimeOnFouls|Auto stop timer on "
                                            "fouls|B|right");
        // Differs from the set-up in that Id has size 32 with no stated width, the check boxes
        // keep their class's alignment, and AutoStopTimeOnFouls is not declared.
        QTest::newRow("analysis game")
            << TList::AnalysisGame
            << (QStringList(gameHead)
                << "Id|-|S32|inwhere" << gameRules << "UseShootingMap|Manage own shooting map|B|"
                << "UseShootingMap_Opponents|Manage opponent "
                   "shooting map|B|");
        // The set-up list plus two fields with dotted names, which reach the descriptions of the
        // game's two sides through the game itself.
        QTest::newRow("export game") << TList::ExportGame
                                     << (QStringList(gameHead)
                                         << "Id|-|S255|inwhere w32" << gameRules
                                         << "UseShootingMap|Manage own shooting map|B|right"
                                         << "UseShootingMap_Opponents|Manage opponent "
                                            "shooting map|B|right"
                                         << "AutoStopTimeOnFouls|Auto stop timer on "
                                            "fouls|B|right"
                                         << "Opponents.Description|-|S200|"
                                         << "Team.Description|-|S200|");

        // Used by the set-up and export rows of both sides. The analysis team does not use it, as
        // its second field is labelled "Label" and not "Team Label".
        const QStringList teamHead{
            "Description|Team Name|S100|required",
            "Lable|Team Label|S3|required",
            "Team_manager|Team manager|S50|",
            "Coach|-|S50|",
        };
        const QStringList colors{
            "Jersey_Color|Jersey Color|I|fmt=\"#,##0\"",
            "Number_Color|Number color|I|fmt=\"#,##0\"",
        };
        // Identical to the export's totals below except for noedit; the two are kept apart for
        // that one word.
        const QStringList derivedTotals{
            "Points|Pts|I|noedit readonly inwhere fmt=\"#,##0\"",
            "Tot_Fouls|Team fouls|I|noedit readonly inwhere fmt=\"#,##0\"",
        };
        const QStringList exportTotals{
            "Points|Pts|I|readonly inwhere fmt=\"#,##0\"",
            "Tot_Fouls|Team fouls|I|readonly inwhere fmt=\"#,##0\"",
        };
        QTest::newRow("set-up team") << TList::InputTeam
                                     << (QStringList(teamHead)
                                         << derivedTotals << colors
                                         << "Logo|Team logo|S50|noedit readonly inwhere"
                                         << "Background|Wallpaper|S50|noedit readonly inwhere"
                                         << "Sex|-|S1|combo");
        // The same fields as the own side's row, but Logo and Background lack inwhere here. The
        // export rows for the two sides differ in the same way, so these pairs cannot be folded
        // into one piece.
        QTest::newRow("set-up opponents")
            << TList::InputOpponents
            << (QStringList(teamHead) << derivedTotals << colors << "Logo|Team logo|S50|noedit readonly"
                                      << "Background|Wallpaper|S50|noedit readonly"
                                      << "Sex|-|S1|combo");
        // No field here is read-only or noedit, Sex is absent, and Background is labelled
        // "Background image" where the other team rows say "Wallpaper".
        QTest::newRow("analysis team") << TList::AnalysisTeam
                                       << QStringList{
                                              "Description|Team Name|S100|required",
                                              "Lable|Label|S3|required",
                                              "Team_manager|Team manager|S50|",
                                              "Coach|-|S50|",
                                              "Points|Pts|I|inwhere fmt=\"#,##0\"",
                                              "Tot_Fouls|Team fouls|I|inwhere fmt=\"#,##0\"",
                                              "Jersey_Color|Jersey Color|I|fmt=\"#,##0\"",
                                              "Number_Color|Number color|I|fmt=\"#,##0\"",
                                              "Logo|Team logo|S50|inwhere",
                                              "Background|Background image|S50|inwhere",
                                          };
        QTest::newRow("export team") << TList::ExportTeam
                                     << (QStringList(teamHead)
                                         << exportTotals << colors << "Logo|Team logo|S50|readonly inwhere"
                                         << "Background|Wallpaper|S50|readonly inwhere"
                                         << "Sex|-|S1|multivalue");
        QTest::newRow("export opponents")
            << TList::ExportOpponents
            << (QStringList(teamHead) << exportTotals << colors << "Logo|Team logo|S50|readonly"
                                      << "Background|Wallpaper|S50|readonly"
                                      << "Sex|-|S1|multivalue");

        // A grid of narrow columns: the widths are stated and the short titles differ from the
        // labels, so both show. Extratime, for one, is a single character wide under the title
        // "S".
        QTest::newRow("set-up quarters") << TList::InputQuarters
                                         << QStringList{
                                                "Description|-|S100|w15",
                                                "Number|Quarter N°|I|fmt=\"#,##0\" w2 title=\"N.\"",
                                                "Durata_minuti|Duration|I|fmt=\"#0\" w2 title=\"Dur.\"",
                                                "Timer|-|D|fmt=\"nn:ss\" mask=\"!MM:SS;1; \" w5",
                                                "Extratime|-|B|w1 title=\"S\"",
                                                "TeamPoints|Own pts.|I|fmt=\"#,##0\"",
                                                "Opponents_Points|Opp.pts.|I|fmt=\"#,##0\"",
                                                "Opponents_Fouls|Opp.fouls|I|fmt=\"#,##0\"",
                                                "Team_Fouls|Own Fouls|I|fmt=\"#,##0\"",
                                                "TextOpponents_Points|Opp.pts.|S255|",
                                                "TextTeamPoints|Own pts.|S255|",
                                            };
        // Not a variant of the set-up list: the order is different, no field has a label of its
        // own, and Timer states neither format nor mask. Description is S200 here and S100 in the
        // set-up.
        QTest::newRow("export quarters") << TList::ExportQuarters
                                         << QStringList{
                                                "Durata_minuti|-|I|fmt=\"###0\"",
                                                "Opponents_Fouls|-|I|fmt=\"###0\"",
                                                "Team_Fouls|-|I|fmt=\"###0\"",
                                                "Opponents_TeamRebs|-|I|fmt=\"###0\"",
                                                "Team_TeamRebs|-|I|fmt=\"###0\"",
                                                "Number|-|I|fmt=\"###0\"",
                                                "Opponents_Points|-|I|fmt=\"###0\"",
                                                "TeamPoints|-|I|fmt=\"###0\"",
                                                "Team_Partial_Points|-|I|fmt=\"###0\"",
                                                "TextOpponents_Points|-|S255|",
                                                "TextTeamPoints|-|S255|",
                                                "Extratime|-|B|",
                                                "Timer|-|D|",
                                                "Opponents_Partial_Points|-|I|fmt=\"###0\"",
                                                "Id|-|S32|",
                                                "UpdateTimeStamp|-|D|",
                                                "Description|-|S200|",
                                            };

        // Negative weights are allowed, so that a miss or a foul can lower a score; the limits run
        // from -99 to 99 for all of them.
        const QStringList weights{
            "OK_T2|2 pts field goal made|I|fmt=\"#,##0\" range=-99..99",
            "OK_T3|3 pts field goal made|I|fmt=\"#,##0\" range=-99..99",
            "OK_T1|Free throw made|I|fmt=\"#,##0\" range=-99..99",
            "KO_T2|Missed 2 pts throw|I|fmt=\"#,##0\" range=-99..99",
            "KO_T3|Missed 3 pts throw|I|fmt=\"#,##0\" range=-99..99",
            "KO_T1|Missed free throw|I|fmt=\"#,##0\" range=-99..99",
            "OK_OFF|Offensive Rebound|I|fmt=\"#,##0\" range=-99..99",
            "OK_DEF|Defensive Rebound|I|fmt=\"#,##0\" range=-99..99",
            "OK_ST|Steal|I|fmt=\"#,##0\" range=-99..99",
            "OK_BS|Block|I|fmt=\"#,##0\" range=-99..99",
            "OK_AST|Assist|I|fmt=\"#,##0\" range=-99..99",
            "KO_PF|Foul|I|fmt=\"#,##0\" range=-99..99",
            "KO_TF|Technical faul|I|fmt=\"#,##0\" range=-99..99",
            "KO_TO|Turnover|I|fmt=\"#,##0\" range=-99..99",
            "KO_BA|Block against|I|fmt=\"#,##0\" range=-99..99",
            "OK_FA|Foul against|I|fmt=\"#,##0\" range=-99..99",
        };
        QTest::newRow("set-up scoring") << TList::InputScoring
                                        << (QStringList{"Id|Rules types|S255|", "Description|-|S100|inwhere"}
                                            << weights << "NomeFile|File name|S255|");
        // "File name" is the label of Description here, whereas the set-up gives it to the
        // separate field NomeFile and leaves Description with its own name.
        QTest::newRow("export scoring")
            << TList::ExportScoring
            << (QStringList{"Id|Rules types|S255|", "Description|File name|S100|inwhere"} << weights);
    }
    // The data set is never opened, since the settings can be read from the fields as soon as
    // CreateFields has made them.
    void declaredLists() {
        QFETCH(TList, list);
        QFETCH(QStringList, expected);
        TClientDataSet ds;
        CreateFields(ds, list);
        QStringList made;
        for (const auto& field : ds.Fields())
            made << describe(field.get());
        // The common part is compared first, so a failure shows the first line that differs
        // instead of two bare counts. A field inserted in the middle fails at its own position;
        // one missing or added at the end passes the loop and is caught by the count below.
        for (int i = 0; i < qMin(made.size(), expected.size()); ++i)
            QCOMPARE(made[i], expected[i]);
        QCOMPARE(made.size(), expected.size());
    }

    // A played time shows and takes whole minutes and seconds: past an hour the minutes count on; an
    // emptied mask clears it; a text that is no time is refused and the value stays.
    void playedTimeAsMinutesAndSeconds_data() {
        // All three player lists are run because each declares its own Played_Time, and the
        // handlers could be left off any one of them.
        QTest::addColumn<TList>("list");
        QTest::newRow("set-up") << TList::InputPlayers;
        QTest::newRow("analysis") << TList::AnalysisPlayers;
        QTest::newRow("export") << TList::ExportPlayers;
    }
    void playedTimeAsMinutesAndSeconds() {
        QFETCH(TList, list);
        // Set before the fields are made or any text is read, so that the formatted texts compared
        // below do not depend on the settings of the machine.
        ScopedFormatSettings pin(PinnedSettings(u',', QStringLiteral("dd/mm/yyyy")));
        TClientDataSet ds;
        CreateFields(ds, list);
        // Unlike the test of the declarations, this one needs a record to write to: the data set
        // is opened and a row appended, so the field can take values.
        ds.CreateDataSet();
        ds.Append();
        TField* played = ds.FieldByName(QStringLiteral("Played_Time"));
        QCOMPARE(played->DisplayText(), QStringLiteral("00:00"));
        played->SetText(QStringLiteral("63:05"));
        // 63 minutes and 5 seconds are 3785 seconds, which a clock would show as 1:03:05. The
        // checks that follow make sure the hour is not dropped, which would leave 03:05, both in
        // the shown text and in the text for editing.
        QCOMPARE(played->AsDateTime(), MScoring::SecondsToTime(63 * 60 + 5));
        QCOMPARE(played->DisplayText(), QStringLiteral("63:05"));
        QCOMPARE(played->Text(), QStringLiteral("63:05"));
        // QFAIL returns from the test when the text is accepted. An exception of another type is
        // not caught here and fails the row as well.
        try {
            played->SetText(QStringLiteral("12:3x"));
            QFAIL("a text that is no time was taken");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(), QStringLiteral("'12:3x' is not a valid time"));
        }
        // Checked after the exception, because a handler that cleared or partly stored the value
        // before refusing the text would pass the message check alone.
        QCOMPARE(played->DisplayText(), QStringLiteral("63:05"));
        // This is what the mask leaves when its digits are blanked: the colon stays, with two
        // blanks on either side. It has to become null, not a time of zero, and the two look the
        // same on screen, so IsNull is checked before the shown text.
        played->SetText(QStringLiteral("  :  "));
        QVERIFY(played->IsNull());
        QCOMPARE(played->DisplayText(), QStringLiteral("00:00"));
    }
};

// No widget is created, so an application object without a GUI is enough and the test runs without
// a display. The moc include has to follow, because a Q_OBJECT class declared in a source file
// gets its meta-object code from there.
QTEST_GUILESS_MAIN(TestQXFormFields)
#include "tst_QXFormFields.moc"
