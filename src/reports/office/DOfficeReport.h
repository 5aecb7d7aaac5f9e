#pragma once

#include "reports/office/OfficeComponents.h"
#include "reports/office/OfficeDocProducer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;
class TField;
class TNVVaultExposer;
class TQXGame;
class TQXPlayer;
class TQXTeam;
class TQXTemplateList;
class TVaultObject;

// The office report of the open game: a document of the office suite made from a template of the
// template list's "Office" section. A template is filled by the text producer over an exposer of the
// whole game, or, when the list marks it CustomProducer, by this module itself:
// - a spreadsheet template (".ots") through its named cells ("Partita.Season", "Team.1Q",
//   "Scoring.OK_T1"..., or a side followed by one of its team's attributes: "Team.Tot_TeamRebs") and
//   the ranges "TeamDetailRows" and "OpponentsDetailRows", whose title cells carry comments naming a
//   player attribute, whose second row is the model of a data row and whose last row is left alone;
// - a text template through its user fields (named after an attribute of the game, or like the
//   spreadsheet's named cells: the sides' totals under the box scores are "Team.Total_Rebounds"...)
//   and the tables "TeamDetailRows" and "OpponentsDetailRows", whose first row's texts name player
//   attributes.
class TdmOfficeReport : public QObject {
    Q_OBJECT
public:
    // A named value of the report: the name of a spreadsheet cell or of a text template's user field.
    struct TNamedValue {
        QString Name;
        QVariant Value;
    };

    explicit TdmOfficeReport(QObject* parent = nullptr);
    ~TdmOfficeReport() override;

    TOfficeCalc Calc;
    TOfficeWriter Writer;
    TNVVaultExposer* exPartita = nullptr;
    TOfficeWriterDocProducer OfficeWDocProd;
    // The game being filled, only while a custom fill runs.
    TQXGame* Partita = nullptr;
    // The fields the structure editor chose for a new template.
    QStringList UserFieldList;

    // Fills the template into the output file and answers the file written; empty when the user
    // cancelled the structure editor of a missing template (nothing is written then).
    QString Stampa(TQXGame& game, const QString& templateFileName, const QString& outputFileName,
                   bool customProducer);

    // The values of the named cells over the game (its totals as they stand): one table for both kinds
    // of template. Numbers stay numbers, quarters not played are Null; the game's date is the date itself
    // in a sheet, whose cell's format shows it, and its short text otherwise.
    static QList<TNamedValue> NamedValues(const TQXGame& game, bool forSheet);
    // A player's value for a column titled with an attribute name: played time as minutes and seconds
    // ("9:05" as text; in a sheet the formula of that time, which the cell's format shows; "–" for a
    // player who did not play, in both), numbers as numbers in a sheet and as text otherwise, with
    // decimalPoint as their separator (the computer's when none is given). A shooting percentage is
    // text in both: with decimalPoint in a text, with a point, as a formula writes a number, in a sheet,
    // whose cell's format shows it in the sheet's language. An empty title gives an invalid value (the
    // cell is left as it is); a title naming no attribute raises the persistence framework's
    // "Attribute '%s' not found for class %s ".
    static QVariant PlayerValue(const TQXPlayer& player, const QString& attributeName, bool forSheet,
                                QChar decimalPoint = {});
    // The same for any object of the game: a side's totals are its team's attributes.
    static QVariant AttributeValue(const TVaultObject& object, const QString& attributeName, bool forSheet,
                                   QChar decimalPoint = {});

    // Whether a dataset field goes into a new template: its name, after the alias path of its dataset
    // and a point, is one of UserFieldList.
    void IncludeField(TDataSet* sender, const QString& masterField, TField* field, bool& include) const;

private:
    // False when the user cancelled the structure editor.
    bool GenericFill(TQXGame& game, const QString& templateFileName, const QString& outputFileName);
    void FillSpreadsheet(const QString& templateFileName, const QString& outputFileName);
    void FillText(const QString& templateFileName, const QString& outputFileName);
    void FillTextTable(const QString& tableName, const TQXTeam& team);
    void SetTextUserField(const QString& name, QVariant& value) const;
    void SetSheetCell(const QString& columnTitle, int rowIndex, QVariant& value) const;
    void SetTextTableCell(const QString& tableName, int rowIndex, int colIndex, QString& text);
    const TQXTeam* TeamOfTable(const QString& tableName) const;

    // The named values of the game a text template's user fields take.
    QList<TNamedValue> m_namedValues;
    // The titles of the text table being filled, by column from 0, as its first row gives them.
    QStringList m_columnTitles;
    // The decimal separator of the language of the text document being filled: its numbers read as the
    // report's country writes them, whatever the computer's regional settings.
    QChar m_decimalPoint;
    // The team whose rows the spreadsheet range being filled receives.
    const TQXTeam* m_rangeTeam = nullptr;
};

namespace DOfficeReport {

// The module the program made at start-up (made on first use when none was).
TdmOfficeReport& Module();
void CreateModule();
void DestroyModule();

// The report of template index (from 0) of the list's "Office" section: the document beside the game
// document, named after the template and the game ("Game.ots" and "Final.qxgame" give
// "Game_Final.ods"; a text template gives ".odt"), opened with the desktop's program for it once
// stored. A suite not running yet is started first, with the progress form up and the windows
// painting while it starts. Answers the file written; empty when the user cancelled the structure
// editor or gave up waiting for the suite (Esc on the progress form).
QString StampaPartitaOffice(TQXGame& game, const QString& gameFileName, int templateIndex,
                            const TQXTemplateList& templates);
// The main window's command, with the application's template list.
QString StampaPartitaOffice(TQXGame& game, const QString& gameFileName, int templateIndex);

} // namespace DOfficeReport
