#include "reports/office/DOfficeReport.h"

#include "app/shell/FProgress.h"
#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "core/NVStrUtils.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "databinding/forms/QXFormDataSets.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "persistence/object/VaultAttributes.h"
#include "platform/ClassRegistry.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"
#include "reports/office/FStructureEditor.h"
#include "reports/common/ReportPeriods.h"
#include "reports/common/ReportTexts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <optional>

namespace {

const QString kTeamRows = QStringLiteral("TeamDetailRows");
const QString kOpponentsRows = QStringLiteral("OpponentsDetailRows");
// A sheet's box score as a whole (its heading, its rows, its totals and its team rebounds under them):
// what a printed page keeps together.
const QString kTeamBoxScore = QStringLiteral("TeamBoxScore");
const QString kOpponentsBoxScore = QStringLiteral("OpponentsBoxScore");
// The rows of a box score under its players' (its totals, its team rebounds), which never begin a page
// alone.
constexpr int kRowsUnderPlayers = 2;
const QString kUserFieldMasters = QStringLiteral("com.sun.star.text.FieldMaster.User");
const QString kPlayedTime = QStringLiteral("Played_Time");

// What an attribute holds, as the office layer writes it: numbers as numbers, dates and times as
// TOfficeDateTime (a bare TDateTime would read as a number), texts as texts. Parts, references and
// blobs have no value a document can show.
QVariant officeValue(const TVaultAttribute& attribute) {
    switch (attribute.AttributeType()) {
    case atInteger:
    case atEnum:
        return attribute.AsInteger();
    case atFloat:
        return attribute.AsFloat();
    case atBoolean:
        return attribute.AsBoolean();
    case atDateTime:
    case atDate:
    case atTime:
        return QVariant::fromValue(TOfficeDateTime{attribute.AsDateTime()});
    case atString:
    case atMemo:
    case atCurrency:
        return attribute.AsString();
    default:
        return {};
    }
}

// The formula of that time: the cell's own format ([MM]:SS) shows it, and it stays a time the sheet
// can add up.
QString playedTimeFormula(TDateTime value) {
    const int seconds = MScoring::TimeToSeconds(value);
    return QStringLiteral("=TIME(0;%1;%2)").arg(seconds / 60).arg(seconds % 60);
}

// The side a name such as "Team.Total_Rebounds" or "Opponents.CAvg_T1" stands for, and the attribute
// it names; null when the name starts with neither side or names no attribute of the team.
const TQXTeam* sideOf(const TQXGame& game, const QString& name, QString& attributeName) {
    const struct {
        QString Prefix;
        const TQXTeam* Team;
    } sides[] = {{QStringLiteral("Team."), game.Team()}, {QStringLiteral("Opponents."), game.Opponents()}};
    for (const auto& side : sides)
        if (side.Team && name.startsWith(side.Prefix, Qt::CaseInsensitive)) {
            attributeName = name.mid(side.Prefix.size());
            return side.Team->FindAttribute(attributeName) ? side.Team : nullptr;
        }
    return nullptr;
}

// A spreadsheet template by its extension; any other template makes a text document.
bool isSpreadsheetTemplate(const QString& templateFileName) {
    return QFileInfo(templateFileName).suffix().compare(QStringLiteral("ots"), Qt::CaseInsensitive) == 0;
}

// The attributes holding a shooting percentage as text ("66.7"), written with the computer's decimal
// separator: a player's, and a side's over its players.
bool isPercentage(const QString& attributeName) {
    static const QStringList names = {QStringLiteral("PER_T1"),  QStringLiteral("PER_T2"),
                                      QStringLiteral("PER_T3"),  QStringLiteral("CAvg_T1"),
                                      QStringLiteral("CAvg_T2"), QStringLiteral("CAvg_T3")};
    return names.contains(attributeName, Qt::CaseInsensitive);
}

// The decimal separator of a language tag ("it-IT" gives the comma); none for no tag.
QChar decimalPointOf(const QString& languageTag) {
    if (languageTag.isEmpty()) return {};
    const QString point = QLocale(languageTag).decimalPoint();
    return point.isEmpty() ? QChar() : point.front();
}

bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

// Runs the work on the document and closes it: the suite runs hidden, so the stored file is what the
// scout opens. A failed work closes it too; a close failing then gives way to the work's own error.
template <class F> void closingAfter(TOfficeDocument& document, F&& work) {
    try {
        work();
    } catch (...) {
        try {
            document.CloseDocument();
        } catch (...) {
        }
        throw;
    }
    document.CloseDocument();
}

// The suite's first start takes seconds: the scout sees what the report waits for, the program's
// windows keep painting and their timers running (the auto-save among them), and Esc gives the
// report up. The form shows only when the suite is not running yet. A suite that never answers ends
// the wait with the bridge's own error.
bool waitForSuite() {
    std::optional<FProgress::TProgressScope> progress;
    return OfficeSuite::Current().Start([&progress] {
        if (!progress) progress.emplace(QXConsts::MsgAvvioSuiteOffice(), -1, true);
        return FProgress::StepProgress(0);
    });
}

} // namespace

TdmOfficeReport::TdmOfficeReport(QObject* parent)
    : QObject(parent), exPartita(QXFormDataSets::CreateOfficeReportDataSets(this).exPartita) {
    setObjectName(QStringLiteral("dmOfficeReport"));
    Calc.setObjectName(QStringLiteral("Calc"));
    Writer.setObjectName(QStringLiteral("Writer"));
    OfficeWDocProd.setObjectName(QStringLiteral("OfficeWDocProd"));
    OfficeWDocProd.SetTemplateExtension(QStringLiteral(".ott"));
    OfficeWDocProd.SetDocExtension(QStringLiteral(".odt"));
    OfficeWDocProd.SetPaperFormat(QStringLiteral("A4"));
    OfficeWDocProd.SetMasterDataSet(exPartita);
    OfficeWDocProd.SetMasterAliasName(QStringLiteral("TQXGame"));
    OfficeWDocProd.SetSingleMasterRecord(true);
    OfficeWDocProd.SetReadOnlyDocument(false);
    OfficeWDocProd.SetDocLanguage(mlItalian);

    Writer.OnSetUserFields = [this](const TOfficeRef&, const QString& name, QVariant& value) {
        SetTextUserField(name, value);
    };
}

TdmOfficeReport::~TdmOfficeReport() = default;

QList<TdmOfficeReport::TNamedValue> TdmOfficeReport::NamedValues(const TQXGame& game, bool forSheet) {
    QList<TNamedValue> values;
    const auto add = [&values](const QString& name, const QVariant& value) { values.append({name, value}); };
    add(QStringLiteral("Partita.Season"), game.Season());
    add(QStringLiteral("Partita.Competition"), game.Competition());
    add(QStringLiteral("Partita.Turn"), game.Turn());
    add(QStringLiteral("Partita.Place"), game.Place());
    // A sheet reads a text in its own notation, month first: the text of 5 March would become 3 May.
    // It takes the date itself, which the cell's format shows in the template's language.
    if (forSheet)
        add(QStringLiteral("Partita.Date_Time"),
            game.Date_Time() == 0 ? QVariant() : QVariant::fromValue(TOfficeDateTime{game.Date_Time()}));
    else
        add(QStringLiteral("Partita.Date_Time"), NVStrUtils::ShortDateTimeToText(game.Date_Time()));
    add(QStringLiteral("Partita.Regular_quarter_count"), game.Regular_quarter_count());
    add(QStringLiteral("Partita.Regular_Quarter_Duration"), game.Regular_Quarter_Duration());
    add(QStringLiteral("Partita.Durata_tempo_supplementare"), game.Extratime_Duration());
    add(QStringLiteral("Partita.Bonus_fouls"), game.Bonus_Fouls());
    add(QStringLiteral("Partita.Num_Players_Available"), game.Num_Players_Available());
    add(QStringLiteral("Partita.Num_Players"), game.Num_Players());
    add(QStringLiteral("Partita.Fouls_for_expulsion"), game.Fouls_for_expulsion());
    add(QStringLiteral("Partita.Status"), MScoring::StatusPartitaToStr(game.StatusEnum()));
    const TQXQuarter* quarter = game.GetCurrentQuarter();
    add(QStringLiteral("Partita.Tempo"), quarter ? quarter->Description() : QString());
    add(QStringLiteral("Partita.Timer"),
        quarter ? NVStrUtils::FormatHourMinSec(QVariant(quarter->Timer()), u':') : QString());

    const struct {
        QString Prefix;
        const TQXTeam* Team;
        bool Own;
    } sides[] = {{QStringLiteral("Team."), game.Team(), true},
                 {QStringLiteral("Opponents."), game.Opponents(), false}};
    for (const auto& side : sides) {
        const QString description = side.Team ? side.Team->Description() : QString();
        add(side.Prefix + QStringLiteral("Description"), description);
        add(side.Prefix + QStringLiteral("Description_Top"), description);
        add(side.Prefix + QStringLiteral("Points"), side.Team ? QVariant(side.Team->Points()) : QVariant());
        add(side.Prefix + QStringLiteral("Coach"), side.Team ? side.Team->Coach() : QString());
        if (side.Own)
            add(side.Prefix + QStringLiteral("Team_manager"),
                side.Team ? side.Team->Team_manager() : QString());
        // Each regular quarter and each extra time by its number within its kind, so that a game of two
        // quarters leaves the third quarter's cell empty and puts its extra time under the first extra
        // time's; a period beyond a template's cells has a name the template lacks, and shows nowhere.
        // With the running score, the period's own points: a sheet cannot work them out from the cell
        // beside when the period before has no cell of its own.
        for (const bool extratime : {false, true}) {
            const QString kind = extratime ? QStringLiteral("ts") : QStringLiteral("Q");
            const int count = qMax(4, ReportPeriods::Count(game, extratime));
            for (int number = 1; number <= count; ++number) {
                const TQXQuarter* period = ReportPeriods::Period(game, extratime, number);
                const QString name = side.Prefix + QString::number(number) + kind;
                QVariant points;
                QVariant partial;
                if (period) {
                    points = side.Own ? period->TeamPoints() : period->Opponents_Points();
                    partial = side.Own ? period->Team_Partial_Points() : period->Opponents_Partial_Points();
                }
                add(name, points);
                add(name + QStringLiteral("_Partial"), partial);
            }
        }
    }

    const TQXScoring* rules = game.Scoring_Rules();
    // Every statistic the valuation weighs has its weight, so that a report can show how a player's
    // valuation is made: the blocks, the shots blocked and the fouls received under their own codes.
    const struct {
        const char* Cell;
        const char* Code;
    } weights[] = {{"OK_T1", "OK_T1"}, {"OK_T2", "OK_T2"}, {"OK_T3", "OK_T3"}, {"KO_T1", "KO_T1"},
                   {"KO_T2", "KO_T2"}, {"KO_T3", "KO_T3"}, {"RO", "OK_OFF"},   {"RD", "OK_DEF"},
                   {"PR", "OK_ST"},    {"A", "OK_AST"},    {"F", "KO_PF"},     {"FT", "KO_TF"},
                   {"PP", "KO_TO"},    {"OK_BS", "OK_BS"}, {"KO_BA", "KO_BA"}, {"OK_FA", "OK_FA"}};
    for (const auto& weight : weights)
        add(QStringLiteral("Scoring.") + QLatin1String(weight.Cell),
            rules ? QVariant(rules->Weight(QLatin1String(weight.Code))) : QVariant());
    return values;
}

QVariant TdmOfficeReport::PlayerValue(const TQXPlayer& player, const QString& attributeName, bool forSheet,
                                      QChar decimalPoint) {
    return AttributeValue(player, attributeName, forSheet, decimalPoint);
}

QVariant TdmOfficeReport::AttributeValue(const TVaultObject& object, const QString& attributeName,
                                         bool forSheet, QChar decimalPoint) {
    const QString name = attributeName.trimmed();
    if (name.isEmpty()) return {};
    const TVaultAttribute* attribute = object.AttributeByName(name);
    // Derived values (points, percentages, the played-time text) are brought up to date by reading
    // them through their property.
    if (const PropertyInfo* property = FindPropInfo(&object, name); property && property->get)
        property->get(&object);
    if (name.compare(kPlayedTime, Qt::CaseInsensitive) == 0) {
        // A player who did not play shows the dash in a sheet too: a text the column's sums pass over.
        const TDateTime played = attribute->AsDateTime();
        return forSheet && MScoring::TimeToSeconds(played) > 0 ? QVariant(playedTimeFormula(played))
                                                               : QVariant(ReportTexts::PlayedTime(played));
    }
    QVariant value = officeValue(*attribute);
    if (forSheet && isNumber(value)) return value;
    FormatSettings written = FormatSettings::Current();
    if (forSheet)
        written.DecimalSeparator = u'.';
    else if (!decimalPoint.isNull())
        written.DecimalSeparator = decimalPoint;
    if (isPercentage(name))
        return value.toString().replace(FormatSettings::Current().DecimalSeparator, written.DecimalSeparator);
    if (value.typeId() == QMetaType::Double) return FloatToStr(value.toDouble(), written);
    return OfficeComponents::VariantToText(value);
}

void TdmOfficeReport::IncludeField(TDataSet*, const QString& masterField, TField* field,
                                   bool& include) const {
    const QString name =
        masterField.isEmpty() ? field->FieldName() : masterField + QLatin1Char('.') + field->FieldName();
    include = UserFieldList.contains(name, Qt::CaseInsensitive);
}

QString TdmOfficeReport::Stampa(TQXGame& game, const QString& templateFileName, const QString& outputFileName,
                                bool customProducer) {
    const auto reset = qScopeGuard([this] {
        exPartita->SetSubject(nullptr);
        Partita = nullptr;
        m_rangeTeam = nullptr;
        m_columnTitles.clear();
        m_namedValues.clear();
        m_decimalPoint = QChar();
    });
    game.ComputeScoresAndTotals();
    if (!customProducer) {
        if (!GenericFill(game, templateFileName, outputFileName)) return {};
    } else {
        Partita = &game;
        if (isSpreadsheetTemplate(templateFileName))
            FillSpreadsheet(templateFileName, outputFileName);
        else
            FillText(templateFileName, outputFileName);
    }
    return outputFileName;
}

bool TdmOfficeReport::GenericFill(TQXGame& game, const QString& templateFileName,
                                  const QString& outputFileName) {
    exPartita->SetSubject(&game);
    if (!QFileInfo::exists(templateFileName)) {
        // Without its template the report cannot be made: the scout chooses its fields first, and a
        // cancelled choice ends the report here.
        if (!FStructureEditor::ShowStructEditor(exPartita, true, templateFileName, nullptr, UserFieldList))
            return false;
        OfficeWDocProd.SetTemplateFileName(QFileInfo(templateFileName).absolutePath() +
                                           QStringLiteral("/DefaultTemplate.ott"));
        OfficeWDocProd.SetOutputFileName(templateFileName);
        OfficeWDocProd.OnIncludeField = [this](TDataSet* sender, const QString& masterField, TField* field,
                                               bool& include) {
            IncludeField(sender, masterField, field, include);
        };
        const auto forget = qScopeGuard([this] { OfficeWDocProd.OnIncludeField = nullptr; });
        OfficeWDocProd.AutoCreateTemplate(false);
    }
    OfficeWDocProd.SetTemplateFileName(templateFileName);
    OfficeWDocProd.SetOutputFileName(QString());
    closingAfter(*OfficeWDocProd.OfficeDocument(), [&] {
        OfficeWDocProd.AutoCreateDocument(false, dpmPreview, false);
        OfficeWDocProd.SaveDocument(outputFileName, false);
    });
    return true;
}

void TdmOfficeReport::FillSpreadsheet(const QString& templateFileName, const QString& outputFileName) {
    closingAfter(Calc, [&] {
        Calc.SetFileName(templateFileName);
        Calc.MediaDescriptor().Hidden = true;
        Calc.LoadDocument();
        QSet<QString> named;
        for (const TNamedValue& value : NamedValues(*Partita, true)) {
            Calc.GetSetCellContent(value.Name, value.Value);
            named.insert(value.Name.toLower());
        }

        // Only the ranges the template has are filled.
        IOfficeSuite& suite = OfficeSuite::Current();
        const QStringList ranges = suite.GetElementNames(suite.GetNamedRanges(Calc.Document()));
        // Any other cell named after a side's attribute shows that side's figure ("Team.Tot_TeamRebs").
        for (const QString& name : ranges) {
            QString attributeName;
            if (named.contains(name.toLower())) continue;
            if (const TQXTeam* team = sideOf(*Partita, name, attributeName))
                Calc.GetSetCellContent(name, AttributeValue(*team, attributeName, true));
        }
        const auto fillRange = [this, &ranges](const QString& rangeName, const TQXTeam* team) {
            if (!ranges.contains(rangeName)) return;
            m_rangeTeam = team;
            Calc.PerformTableValueAction(
                [this](const QString& columnTitle, int rowIndex, int, QVariant& value) {
                    SetSheetCell(columnTitle, rowIndex, value);
                },
                rangeName, 2, team->PlayersCount(), {}, true);
        };
        fillRange(kTeamRows, Partita->Team());
        if (Partita->Opponents()->PlayersCount() > 0) fillRange(kOpponentsRows, Partita->Opponents());
        // Its rows at their heights now, each box score goes whole onto a page where it fits on one, and
        // its totals never start a page without the rows they add up.
        for (const QString& boxScore : {kTeamBoxScore, kOpponentsBoxScore})
            if (ranges.contains(boxScore)) Calc.KeepRangeOnPage(boxScore, kRowsUnderPlayers);
        Calc.SaveAsDocument(outputFileName, true, false);
    });
}

void TdmOfficeReport::SetSheetCell(const QString& columnTitle, int rowIndex, QVariant& value) const {
    if (!m_rangeTeam || rowIndex < 1 || rowIndex > m_rangeTeam->PlayersCount()) return;
    const QVariant cellValue = PlayerValue(*m_rangeTeam->Players(rowIndex - 1), columnTitle, true);
    if (cellValue.isValid()) value = cellValue;
}

void TdmOfficeReport::FillText(const QString& templateFileName, const QString& outputFileName) {
    closingAfter(Writer, [&] {
        Writer.SetFileName(templateFileName);
        Writer.MediaDescriptor().Hidden = true;
        Writer.LoadDocument();
        m_namedValues = NamedValues(*Partita, false);
        m_decimalPoint = decimalPointOf(Writer.Language());
        Writer.SetUserFieldsValues();
        // Only the tables the template has are filled: the pass passes over a table it does not find.
        FillTextTable(kTeamRows, *Partita->Team());
        if (Partita->Opponents()->PlayersCount() > 0) FillTextTable(kOpponentsRows, *Partita->Opponents());
        Writer.SaveAsDocument(outputFileName, true, false);
    });
}

void TdmOfficeReport::FillTextTable(const QString& tableName, const TQXTeam& team) {
    // The pass starts at the titles, so that the table is read once: row 1 names the player attribute of
    // each column and is left as it is, a row per player follows, its names set smaller where a word is
    // wider than its cell.
    m_columnTitles.clear();
    Writer.PerformTableTextAction([this](const QString& name, int rowIndex, int colIndex,
                                         QString& text) { SetTextTableCell(name, rowIndex, colIndex, text); },
                                  tableName, 1, team.PlayersCount() + 1, 2);
    m_columnTitles.clear();
}

void TdmOfficeReport::SetTextTableCell(const QString& tableName, int rowIndex, int colIndex, QString& text) {
    const TQXTeam* team = TeamOfTable(tableName);
    if (!team || colIndex < 1) return;
    if (rowIndex == 1) {
        if (colIndex > m_columnTitles.size()) m_columnTitles.resize(colIndex);
        m_columnTitles[colIndex - 1] = text.trimmed();
        return;
    }
    if (colIndex > m_columnTitles.size()) return;
    // Rows the template has beyond the roster are emptied.
    const int player = rowIndex - 2;
    if (player < 0 || player >= team->PlayersCount()) {
        text.clear();
        return;
    }
    const QVariant value =
        PlayerValue(*team->Players(player), m_columnTitles.at(colIndex - 1), false, m_decimalPoint);
    if (value.isValid()) text = value.toString();
}

const TQXTeam* TdmOfficeReport::TeamOfTable(const QString& tableName) const {
    if (!Partita) return nullptr;
    if (tableName == kTeamRows) return Partita->Team();
    if (tableName == kOpponentsRows) return Partita->Opponents();
    return nullptr;
}

void TdmOfficeReport::SetTextUserField(const QString& name, QVariant& value) const {
    if (!Partita) return;
    for (const TNamedValue& named : m_namedValues)
        if (named.Name.compare(name, Qt::CaseInsensitive) == 0) {
            value = named.Value;
            return;
        }
    // A user field named after an attribute of a side shows that side's figure ("Team.Total_Rebounds":
    // the side's totals under its box score).
    QString attributeName;
    if (const TQXTeam* team = sideOf(*Partita, name, attributeName)) {
        const QVariant teamValue = AttributeValue(*team, attributeName, false, m_decimalPoint);
        if (teamValue.isValid()) value = teamValue;
        return;
    }
    // Any other user field named after an attribute of the game shows it, as text, or, for a date the
    // template shows through the field's own format ("Date_Time"), as the date; the rest keep their
    // content.
    const TVaultAttribute* attribute = Partita->FindAttribute(name);
    if (!attribute) return;
    const QVariant attributeValue = officeValue(*attribute);
    if (attributeValue.isValid()) value = attributeValue;
}

namespace DOfficeReport {

namespace {

QPointer<TdmOfficeReport>& module() {
    static QPointer<TdmOfficeReport> instance;
    return instance;
}

} // namespace

TdmOfficeReport& Module() {
    if (!module()) CreateModule();
    return *module();
}

void CreateModule() {
    // The application owns the module, so it goes with the application, before the program's statics.
    if (!module()) module() = new TdmOfficeReport(QCoreApplication::instance());
}

void DestroyModule() {
    delete module().data();
}

QString StampaPartitaOffice(TQXGame& game, const QString& gameFileName, int templateIndex,
                            const TQXTemplateList& templates) {
    TTemplateOptions options;
    QString styleFileName;
    QString templateFileName;
    templates.GetTemplateFileOptions(ttOffice, templateIndex + 1, options, styleFileName, templateFileName,
                                     game.DoubleTeam());
    const bool spreadsheet = isSpreadsheetTemplate(templateFileName);
    const QString outputFileName = QXUtils::GetOutputFileName(
        gameFileName, templateFileName, spreadsheet ? QStringLiteral("ods") : QStringLiteral("odt"));
    if (!waitForSuite()) return {};
    QString written =
        Module().Stampa(game, templateFileName, outputFileName, options.Contains(tsCustomProducer));
    if (!written.isEmpty()) QXUtils::ShowWrittenFile(written);
    return written;
}

QString StampaPartitaOffice(TQXGame& game, const QString& gameFileName, int templateIndex) {
    return StampaPartitaOffice(game, gameFileName, templateIndex, QXConfig::GetTemplateList());
}

} // namespace DOfficeReport
