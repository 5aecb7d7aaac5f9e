#pragma once

#include "reports/office/NVDocProducer.h"
#include "reports/office/OfficeComponents.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class TDataSet;
class TField;

// Document producers on the office suite: each makes its document from a template through one
// document component (text, spreadsheet, drawing, presentation) and previews, prints or saves it, as an
// office document, as PDF or through the office-format filter. The text producer also writes
// templates and fills them:
// - the alias path of a dataset is the master's or a detail's alias followed, for every nested dataset,
//   by a point and the nested dataset field's name;
// - a dataset field's user field is named by the alias path, a point and the field name (the field
//   name alone with an empty path);
// - a dataset's text table is named by its alias path with '#' for every point ('_' and '|' are read as
//   a point too); row 1 is the header, row 2 the first data row, whose cells hold a field name, a user
//   field showing one, or text with placeholders: a field name between two '#', "#CRLF#" for a line
//   break.
class TOfficeCustomDocProducer : public TNVCustomDocProducer {
    Q_OBJECT
public:
    explicit TOfficeCustomDocProducer(QObject* owner = nullptr);
    // Closes a document still open.
    ~TOfficeCustomDocProducer() override;

    // The producer's document component, made on first use (owned by the producer).
    TOfficeDocument* OfficeDocument();
    // Saves the document by the name's extension: ".pdf" exports a PDF and ".docx" an office-format
    // copy (the document is disposed after either); any other name is stored as an office document
    // (a template with asTemplate), overwriting the file.
    void SaveDocument(const QString& fileName, bool asTemplate);

protected:
    virtual TOfficeDocument* CreateOfficeDocument() = 0;
    // Puts the datasets' fields into the document; insertLayout also writes their labels and tables.
    virtual void WriteTemplateFields(bool insertLayout) { Q_UNUSED(insertLayout); }
    virtual void FillDocument() {}
    // Hands the producer's printing properties to the document component (nothing before it exists).
    virtual void ApplyPrinterSettings();
    // The platform's default printer: false when there is none. Its name goes into an empty
    // PrinterName.
    virtual bool PlatformPrinter(QString& printerName) const;

    void CreateEmptyDocument() override;
    void InternalCreateTemplate(bool overwrite) override;
    void InternalCreateDocument(bool readOnly, TNVDocProducerMode mode) override;
    void UpdateDocumentOptions() override;
    bool PreparePrint(TNVDocProducerMode mode) override;

    // The value a field gives an office document: a date or time as TOfficeDateTime (a bare TDateTime
    // would be written as a number), anything else as the field holds it.
    static QVariant FieldOfficeValue(const TField* field);
    // The content a new template gives a field's user field, by the field's type.
    static QVariant SampleFieldValue(const TField* field);

    // The column definitions of the table being filled (its first data row's texts); only while a
    // table is filled.
    std::optional<QStringList> FieldColumns;

private:
    // Stores the new template beside the old one and puts it in its place once stored, so that a
    // failing store leaves the old template as it was.
    void SaveTemplate(const QString& fileName);

    TOfficeDocument* m_document = nullptr;
};

// Text documents: writes templates from the datasets and fills them.
class TOfficeWriterDocProducer : public TOfficeCustomDocProducer {
    Q_OBJECT
public:
    explicit TOfficeWriterDocProducer(QObject* owner = nullptr);

    TOfficeWriter* OfficeWriter();
    // Also reads '#', then '_', then '|' as the point of an alias path (text table names).
    TDataSet* GetDataSetByAlias(const QString& alias) override;

protected:
    TOfficeDocument* CreateOfficeDocument() override;
    void WriteTemplateFields(bool insertLayout) override;
    void FillDocument() override;

    void WriteDataSetFields(TDataSet* dataSet, const QString& prefix, bool asText, bool insertLayout);
    int CountIncludedFields(TDataSet* dataSet, const QString& prefix);
    bool IncludeField(TDataSet* dataSet, const QString& prefix, TField* field);
    // The user field of a dataset field; null when its master existed (only its content was set).
    TOfficeRef InsertDataSetUserField(const QString& prefix, const TField* field, const QVariant& content);

    void FillTableCell(const TOfficeRef& cell, const QString& tableName, int rowIndex, int colIndex,
                       QString& text);
    // Every "#name#" of the text replaced by the value of the dataset's field of that name, "#CRLF#" by a
    // line break, any other name by nothing; a lone '#' stays.
    static QString ExpandPlaceholders(const QString& text, TDataSet* dataSet);
    void ResolveUserField(const TOfficeRef& textField, const QString& name, QVariant& value);
    void ResolveGraphicObject(const TOfficeRef& graphicObject, const QString& hyperLinkName,
                              QString& fileName);
};

// Spreadsheets, drawings and presentations: loaded, saved, exported and printed; nothing is written
// into their templates or filled.
class TOfficeCalcDocProducer : public TOfficeCustomDocProducer {
    Q_OBJECT
public:
    explicit TOfficeCalcDocProducer(QObject* owner = nullptr);

protected:
    TOfficeDocument* CreateOfficeDocument() override;
};

class TOfficeDrawDocProducer : public TOfficeCustomDocProducer {
    Q_OBJECT
public:
    explicit TOfficeDrawDocProducer(QObject* owner = nullptr);

protected:
    TOfficeDocument* CreateOfficeDocument() override;
};

class TOfficeImpressDocProducer : public TOfficeCustomDocProducer {
    Q_OBJECT
public:
    explicit TOfficeImpressDocProducer(QObject* owner = nullptr);

protected:
    TOfficeDocument* CreateOfficeDocument() override;
};

namespace OfficeDocProducer {

// Registers the four producers under kind 1 (text, spreadsheet, presentation, drawing); repeated calls
// change nothing. The unit also does it when it is loaded.
void RegisterDocProducers();

} // namespace OfficeDocProducer
