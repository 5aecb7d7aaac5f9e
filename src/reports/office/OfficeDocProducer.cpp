/*
 * Produces office documents from templates through one lazily created document component per
 * producer. The base class loads a template, lets a virtual fill step change it, then saves,
 * exports, previews or prints the result; template creation runs the same way, with a
 * field-writing step instead of the fill. The text producer implements both steps and ties them by
 * naming: the table and user-field names written into a template are the alias paths that filling
 * later resolves back to datasets. The spreadsheet, drawing and presentation producers supply just
 * their component and file extensions. Static initialization registers the producer classes.
 */
#include "reports/office/OfficeDocProducer.h"

#include "core/NVStrUtils.h"
#include "core/NVWin32.h"
#include "databinding/controls/NVXDBDocumentHooks.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/db/DataSet.h"
#include "platform/db/FieldClasses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

namespace {

bool EndsWithNoCase(const QString& name, const char* extension) {
    return name.endsWith(QLatin1String(extension), Qt::CaseInsensitive);
}

// A name that goes through an export filter (and is disposed after it) rather than being stored.
bool IsExportName(const QString& name) {
    // These extensions must match the export branches of SaveDocument. A format added there but
    // not here would be treated as a stored document, so InternalCreateDocument would go on to
    // print or preview a component that the export has already disposed.
    return EndsWithNoCase(name, ".pdf") || EndsWithNoCase(name, ".docx");
}

// Passed to PerformTextFieldsAction in FillDocument, to restrict that pass to user fields.
const QString UserFieldMasterFilter = QStringLiteral("com.sun.star.text.FieldMaster.User");

} // namespace

// ---------------------------------------------------------------------------------------------------
// TOfficeCustomDocProducer

TOfficeCustomDocProducer::TOfficeCustomDocProducer(QObject* owner) : TNVCustomDocProducer(owner) {}

TOfficeCustomDocProducer::~TOfficeCustomDocProducer() {
    // The component is owned by the producer and is still alive in this destructor body. An
    // exception must not leave a destructor, hence the catch-all around the close.
    if (!m_document || !m_document->Active()) return;
    try {
        m_document->CloseDocument();
    } catch (...) {
        // The suite may be gone already; the producer goes all the same.
    }
}

TOfficeDocument* TOfficeCustomDocProducer::OfficeDocument() {
    if (!m_document) {
        m_document = CreateOfficeDocument();
        // Has to follow the assignment, because UpdateDocumentOptions does nothing while
        // m_document is null.
        UpdateDocumentOptions();
    }
    return m_document;
}

void TOfficeCustomDocProducer::CreateEmptyDocument() {
    OfficeDocument()->CreateNewDocument();
}

void TOfficeCustomDocProducer::UpdateDocumentOptions() {
    // Does nothing before the component exists; OfficeDocument() repeats the call once it has made
    // one, so a read-only setting made earlier still arrives. InternalCreateDocument later
    // replaces the flag with its own argument.
    if (m_document) m_document->MediaDescriptor().ReadOnly = ReadOnlyDocument();
}

void TOfficeCustomDocProducer::SaveDocument(const QString& fileName, bool asTemplate) {
    TOfficeDocument* document = OfficeDocument();
    if (EndsWithNoCase(fileName, ".pdf")) {
        document->ExportToPDF(fileName, pqPrintQuality);
        // After an export the component no longer holds a document, so callers must not print or
        // edit it afterwards. The last branch leaves the document open.
        document->DisposeDocument();
    } else if (EndsWithNoCase(fileName, ".docx")) {
        document->ExportToOfficeFormat(fileName);
        document->DisposeDocument();
    } else {
        document->SaveAsDocument(fileName, true, asTemplate);
    }
}

void TOfficeCustomDocProducer::InternalCreateTemplate(bool overwrite) {
    TOfficeDocument* document = OfficeDocument();
    const QString output = OutputFileName();
    QString base;
    // Only the base template's name has its path macros expanded; the output name is used as it
    // stands.
    NVWin32::ExpandPathMacros(0, TemplateFileName(), base);
    // An existing template is updated in place unless it is to be made afresh; made afresh, it is
    // still kept until the new one is stored.
    if (!overwrite && !output.isEmpty() && QFileInfo::exists(output)) {
        document->SetFileName(output);
        document->MediaDescriptor().AsTemplate = true;
        document->LoadDocument();
        // The layout already in the file is kept: this pass only registers the datasets' user
        // fields and adds no labels or tables. The two other branches start from something without
        // that layout and so pass true.
        WriteTemplateFields(false);
    } else if (!base.isEmpty() && QFileInfo::exists(base)) {
        document->SetFileName(base);
        document->MediaDescriptor().AsTemplate = true;
        document->LoadDocument();
        WriteTemplateFields(true);
    } else {
        CreateEmptyDocument();
        WriteTemplateFields(true);
    }
    // With no output name nothing is stored, and the template exists only as the open document.
    if (!output.isEmpty()) SaveTemplate(output);
}

void TOfficeCustomDocProducer::SaveTemplate(const QString& fileName) {
    const QFileInfo target(fileName);
    if (!target.exists()) {
        SaveDocument(fileName, true);
        return;
    }
    // Same folder (so the rename cannot cross devices) and same extension (which chooses the format).
    const QString suffix = target.suffix().isEmpty() ? QString() : QLatin1Char('.') + target.suffix();
    // For "letter.ott" the pattern is "letter.XXXXXX.ott" in the same folder, with the X's
    // replaced by a unique part. Until automatic removal is switched off below, every early exit,
    // including an exception from SaveDocument, deletes this file.
    QTemporaryFile replacement(
        target.dir().filePath(target.completeBaseName() + QStringLiteral(".XXXXXX") + suffix));
    if (!replacement.open())
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile,
                                                 QDir::toNativeSeparators(replacement.fileTemplate()),
                                                 replacement.errorString()));
    const QString temporaryName = replacement.fileName();
    // The object only reserves a unique name. Its own handle is closed before the suite writes to
    // that path.
    replacement.close();
    SaveDocument(temporaryName, true);
    if (std::rename(QFile::encodeName(temporaryName).constData(), QFile::encodeName(fileName).constData()) !=
        0)
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile,
                                                 QDir::toNativeSeparators(fileName), qt_error_string(errno)));
    // After the rename the temporary name no longer belongs to this object, so its destructor must
    // not try to delete it.
    replacement.setAutoRemove(false);
}

void TOfficeCustomDocProducer::InternalCreateDocument(bool readOnly, TNVDocProducerMode mode) {
    QString templateName;
    NVWin32::ExpandPathMacros(0, TemplateFileName(), templateName);
    // Only generating needs a file in any case, so only that mode derives a missing name:
    // "invoice.ott" with the extension ".odt" gives "invoice.odt" beside the template. Preview and
    // print with an empty name store nothing.
    QString output = OutputFileName();
    if (output.isEmpty() && mode == dpmGenerate)
        output = NVStrUtils::ChangeFileExt(templateName, DocExtension());
    // Taken from the final name, after the default above has been applied.
    const bool exported = IsExportName(output);

    TOfficeDocument* document = OfficeDocument();
    // The descriptor and the file name are read by the load, so they are all set before
    // LoadDocument; title, description and contents need a loaded document and come after it.
    document->MediaDescriptor().ReadOnly = readOnly;
    document->SetFileName(templateName);
    // A new untitled document made from the template, never the template itself.
    document->MediaDescriptor().AsTemplate = false;
    // A window is shown only for a preview of the office document itself. An exported preview
    // opens the written file instead, so its source document stays hidden.
    document->MediaDescriptor().Hidden = exported || mode != dpmPreview;
    document->LoadDocument();
    document->SetTitle(DocTitle());
    document->SetDescription(DocSubTitle());
    FillDocument();

    // Saving comes after filling and before printing, so the stored file and the printout have the
    // same contents.
    if (!output.isEmpty()) SaveDocument(output, false);
    // An export has disposed the document, so this branch excludes the printing one: with a ".pdf"
    // or ".docx" output name, dpmPrint writes the file and sends nothing to the printer.
    if (exported) {
        // The export writes its format's extension in lower case; the file shown is the one written.
        if (mode == dpmPreview)
            NVXDBDocumentHooks::OpenDocumentFile(NVStrUtils::ChangeFileExt(
                output, EndsWithNoCase(output, ".pdf") ? QStringLiteral(".pdf") : QStringLiteral(".docx")));
    } else if (mode == dpmPrint) {
        // Without a platform printer the suite prints on its own, still with the caller's copies.
        if (!PreparePrint(mode)) ApplyPrinterSettings();
        document->PrintDocument();
        document->CloseDocument();
    }
}

bool TOfficeCustomDocProducer::PlatformPrinter(QString& printerName) const {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull()) return false;
    printerName = printer.printerName();
    return true;
}

bool TOfficeCustomDocProducer::PreparePrint(TNVDocProducerMode mode) {
    // Generating counts as printing unless the configured output name is an export. An empty
    // output name is no export name, so it counts as printing too.
    const bool printing = mode == dpmPrint || (mode == dpmGenerate && !IsExportName(OutputFileName()));
    QString platformPrinter;
    if (!printing || !PlatformPrinter(platformPrinter)) return false;
    // A printer chosen by the caller wins over the default one. The name must be set before
    // ApplyPrinterSettings, which copies PrinterName into the document's descriptor; it also stays
    // in the property for later jobs.
    if (PrinterName().isEmpty()) SetPrinterName(platformPrinter);
    ApplyPrinterSettings();
    return true;
}

void TOfficeCustomDocProducer::ApplyPrinterSettings() {
    if (!m_document) return;
    TOfficePrinterDescriptor& printer = m_document->PrinterDescriptor();
    printer.PrinterName = PrinterName();
    printer.DocumentTitle = DocTitle();
    // Any orientation other than landscape is passed on as portrait.
    printer.PaperOrientation = PaperOrientation() == poDocLandscape ? poLandscape : poPortrait;
    printer.SetPaperFormat(PaperFormat());
    TOfficePrintOptions& options = m_document->PrintOptions();
    options.Copycount = Copies();
    options.Collate = Collate();
}

QVariant TOfficeCustomDocProducer::FieldOfficeValue(const TField* field) {
    // A null pointer gives an invalid QVariant, which the office layer takes as empty. A date
    // field that is null skips the conversion, so it is not turned into a real date.
    if (!field) return {};
    if (qobject_cast<const TDateTimeField*>(field) && !field->IsNull())
        return QVariant::fromValue(TOfficeDateTime{field->AsDateTime()});
    return field->Value();
}

QVariant TOfficeCustomDocProducer::SampleFieldValue(const TField* field) {
    // The field must not be null here, unlike in FieldOfficeValue.
    const QString hundred = NVStrUtils::StringOfChar(QLatin1Char('x'), 100) + QLatin1Char('.');
    switch (field->DataType()) {
    case ftString:
    case ftFixedChar:
        // A display width of 10 gives "a", eight "x" and "z", exactly 10 characters, so the sample
        // takes up the field's whole width and both its ends can be seen.
        return QStringLiteral("a") + NVStrUtils::StringOfChar(QLatin1Char('x'), field->DisplayWidth() - 2) +
               QStringLiteral("z");
    case ftSmallint:
    case ftWord:
    case ftBytes:
    case ftVarBytes:
        return 999;
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
        return 999999999;
    case ftBoolean:
        return NVStrUtils::BoolToYesNo(true);
    case ftFloat:
        return 99999999.0;
    case ftCurrency:
    case ftFMTBcd:
        return 99999999900.0;
    case ftDate:
        return QVariant::fromValue(TOfficeDateTime{DateTime::Date()});
    case ftTime:
        return QVariant::fromValue(TOfficeDateTime{DateTime::Time()});
    case ftDateTime:
        return QVariant::fromValue(TOfficeDateTime{DateTime::Now()});
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        // Two lines of 101 characters each, so that the sample shows both wrapping and a line
        // break.
        return hundred + QStringLiteral("\r\n") + hundred;
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------------------------------
// TOfficeWriterDocProducer

TOfficeWriterDocProducer::TOfficeWriterDocProducer(QObject* owner) : TOfficeCustomDocProducer(owner) {
    // Each producer's constructor sets its own pair of extensions. InternalCreateDocument uses the
    // document extension when it has to derive an output name.
    SetTemplateExtension(QStringLiteral(".ott"));
    SetDocExtension(QStringLiteral(".odt"));
}

TOfficeDocument* TOfficeWriterDocProducer::CreateOfficeDocument() {
    return new TOfficeWriter(this);
}

TOfficeWriter* TOfficeWriterDocProducer::OfficeWriter() {
    // The cast is unchecked: a subclass that overrides CreateOfficeDocument must still return a
    // TOfficeWriter.
    return static_cast<TOfficeWriter*>(OfficeDocument());
}

TDataSet* TOfficeWriterDocProducer::GetDataSetByAlias(const QString& alias) {
    // Each pass replaces one kind of separator in the original alias, and the first match wins.
    // "orders#lines" is looked up as "orders.lines" at once; "order_items" is first tried
    // unchanged, so an alias that really contains an underscore is found before it is read as a
    // path. Separators are not combined: "a#b_c" never becomes "a.b.c".
    for (QChar point : {QLatin1Char('#'), QLatin1Char('_'), QLatin1Char('|')})
        if (TDataSet* found = TOfficeCustomDocProducer::GetDataSetByAlias(
                NVStrUtils::ReplaceChar(point, QLatin1Char('.'), alias)))
            return found;
    return nullptr;
}

void TOfficeWriterDocProducer::WriteTemplateFields(bool insertLayout) {
    // The master is written as labelled text lines when it stands for a single record, otherwise
    // as a table. Details are always tables.
    WriteDataSetFields(MasterDataSet(), MasterAliasName(), SingleMasterRecord(), insertLayout);
    for (const auto& detail : DetailDataSets()) {
        TDataSet* dataSet = detail->DetailDataSet();
        // A closed dataset has no fields to write.
        if (dataSet && !dataSet->Active()) dataSet->Open();
        WriteDataSetFields(dataSet, detail->DetailAliasName(), false, insertLayout);
    }
}

bool TOfficeWriterDocProducer::IncludeField(TDataSet* dataSet, const QString& prefix, TField* field) {
    // Fields are included unless the handler says otherwise. The handler is asked again for the
    // same field when columns are counted and when they are written, so it must give the same
    // answer each time, or the table's width will not fit its fields.
    bool include = true;
    if (OnIncludeField) OnIncludeField(dataSet, prefix, field, include);
    return include;
}

int TOfficeWriterDocProducer::CountIncludedFields(TDataSet* dataSet, const QString& prefix) {
    int count = 0;
    // Nested dataset fields take no column, since WriteDataSetFields gives each a table of its
    // own.
    for (const auto& field : dataSet->Fields())
        if (!qobject_cast<TDataSetField*>(field.get()) && IncludeField(dataSet, prefix, field.get())) ++count;
    return count;
}

TOfficeRef TOfficeWriterDocProducer::InsertDataSetUserField(const QString& prefix, const TField* field,
                                                            const QVariant& content) {
    const QString name =
        prefix.isEmpty() ? field->FieldName() : prefix + QLatin1Char('.') + field->FieldName();
    return OfficeWriter()->InsertUserField(name, content);
}

void TOfficeWriterDocProducer::WriteDataSetFields(TDataSet* dataSet, const QString& prefix, bool asText,
                                                  bool insertLayout) {
    if (!dataSet) return;
    TOfficeWriter* writer = OfficeWriter();
    // Counted in advance because the table is created with its full width when the first ordinary
    // field is met.
    const int columns = CountIncludedFields(dataSet, prefix);
    TOfficeRef table;
    int column = 0;
    for (const auto& owned : dataSet->Fields()) {
        TField* field = owned.get();
        if (!IncludeField(dataSet, prefix, field)) continue;
        if (auto* nestedField = qobject_cast<TDataSetField*>(field)) {
            TDataSet* nested = nestedField->NestedDataSet();
            if (nested && !nested->Active()) nested->Open();
            // The nested dataset extends the path, so field "lines" under "orders" is written with
            // the prefix "orders.lines" and its table is named "orders#lines". It is always a
            // table, even below a master written as text.
            WriteDataSetFields(nested, prefix + QLatin1Char('.') + field->FieldName(), false, insertLayout);
            continue;
        }
        if (asText) {
            if (insertLayout) writer->InsertText(field->DisplayLabel() + QStringLiteral(": "));
            const TOfficeRef userField = InsertDataSetUserField(prefix, field, SampleFieldValue(field));
            if (insertLayout) {
                if (userField) writer->InsertField(userField);
                writer->InsertLineBreak();
            }
            continue;
        }
        // Columns count from 1 and advance only for ordinary fields, in step with
        // CountIncludedFields.
        ++column;
        TOfficeRef cell;
        if (insertLayout) {
            if (!table)
                table = writer->InsertTextTable(
                    NVStrUtils::ReplaceChar(QLatin1Char('.'), QLatin1Char('#'), prefix), 2, columns);
            if (TOfficeRef header = writer->GetCellByRowCol(table, 1, column))
                writer->SetCellText(header, field->DisplayLabel());
            cell = writer->GetCellByRowCol(table, 2, column);
        }
        // The content is the field's own name, not a sample. The data cell therefore displays that
        // name, and FillTableCell finds the field by reading the cell's text.
        const TOfficeRef userField = InsertDataSetUserField(prefix, field, field->FieldName());
        if (insertLayout && userField && cell) writer->WriteFieldToCell(cell, userField);
    }
}

void TOfficeWriterDocProducer::FillDocument() {
    TDataSet* master = MasterDataSet();
    if (master && !master->Active()) master->Open();
    TOfficeWriter* writer = OfficeWriter();

    // The names are read first: filling removes the tables of datasets without records.
    QStringList tables;
    writer->GetTextTables(tables);
    for (const QString& table : tables) {
        TDataSet* dataSet = GetDataSetByAlias(table);
        // A table whose name matches no dataset is the template's own and stays as it is.
        if (!dataSet) continue;
        if (!dataSet->Active()) dataSet->Open();
        // Goes to the end before RecordCount is read below, then back to the first record, where
        // filling starts.
        dataSet->Last();
        dataSet->First();
        // Column definitions belong to one table only. They are dropped on success and on an
        // exception alike, so that the next table never inherits them.
        FieldColumns.emplace();
        try {
            writer->PerformTableCellAction(
                [this](const TOfficeRef& cell, const QString& tableName, int rowIndex, int colIndex,
                       QString& text) { FillTableCell(cell, tableName, rowIndex, colIndex, text); },
                table, 2, dataSet->RecordCount());
        } catch (...) {
            FieldColumns.reset();
            throw;
        }
        FieldColumns.reset();
    }

    writer->PerformTextFieldsAction([this](const TOfficeRef& textField, const QString& name,
                                           QVariant& value) { ResolveUserField(textField, name, value); },
                                    UserFieldMasterFilter);
    // Runs after the user fields, because ResolveGraphicObject reads the picture's file name from
    // a user field's content, which the previous pass has just set.
    writer->PerformGraphicObjectsAction(
        [this](const TOfficeRef& graphicObject, const QString& hyperLinkName, QString& fileName) {
            ResolveGraphicObject(graphicObject, hyperLinkName, fileName);
        });
}

void TOfficeWriterDocProducer::FillTableCell(const TOfficeRef& cell, const QString& tableName, int rowIndex,
                                             int colIndex, QString& text) {
    Q_UNUSED(cell);
    TDataSet* dataSet = GetDataSetByAlias(tableName);
    if (!dataSet || dataSet->IsEmpty()) return;
    // rowIndex is used as a record number, not as the row in the table. The position is changed
    // only when it differs, so the cells of one row share a single move.
    if (dataSet->RecNo() != rowIndex) dataSet->SetRecNo(rowIndex);
    // The dataset could not reach that record, so the cell is emptied rather than filled with
    // another record's data.
    if (dataSet->RecNo() != rowIndex) {
        text.clear();
        return;
    }
    // Cells must arrive left to right, beginning with the first data row, and colIndex counts from
    // 1. With three columns the first row appends three texts; in the next row the size 3 is not
    // below colIndex 1, so an empty cell takes definition 0, while a cell with text of its own
    // keeps it.
    if (!FieldColumns) FieldColumns.emplace();
    // The first data row defines the columns; a row added for a further record repeats them.
    if (FieldColumns->size() < colIndex)
        FieldColumns->append(text);
    else if (text.isEmpty())
        text = FieldColumns->at(colIndex - 1);
    // The whole text is tried as a field name first; only when that fails is it searched for
    // placeholders. Text with neither comes back unchanged.
    if (const TField* field = dataSet->FindField(text.trimmed()))
        text = OfficeComponents::VariantToText(FieldOfficeValue(field));
    else
        text = ExpandPlaceholders(text, dataSet);
}

QString TOfficeWriterDocProducer::ExpandPlaceholders(const QString& text, TDataSet* dataSet) {
    QString result;
    qsizetype from = 0;
    for (;;) {
        // Marks are paired strictly from left to right. With B holding 5, "A#B#C" yields "A", then
        // "5", then the tail "C". A single "#" earlier in the text pairs with the next one, so it
        // shifts every placeholder after it.
        const qsizetype open = text.indexOf(QLatin1Char('#'), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('#'), open + 1);
        if (close < 0) break;
        result += text.mid(from, open - from);
        const QString name = text.mid(open + 1, close - open - 1);
        // Compared with exact case and before the field lookup, so a field named CRLF cannot be
        // reached through a placeholder.
        if (name == QLatin1String("CRLF"))
            result += QStringLiteral("\r\n");
        else if (const TField* field = name.isEmpty() ? nullptr : dataSet->FindField(name))
            result += OfficeComponents::VariantToText(FieldOfficeValue(field));
        from = close + 1;
    }
    return result + text.mid(from);
}

namespace {

// The value of the field a point-separated path names in the dataset, through nested datasets; false
// (value untouched) when the path names no ordinary field.
bool ResolveFieldPath(TDataSet* dataSet, const QString& path, QVariant& value,
                      QVariant (*officeValue)(const TField*)) {
    // The conversion arrives as a function pointer because FieldOfficeValue is a protected member
    // that this free function cannot name.
    if (!dataSet || path.isEmpty()) return false;
    TField* field = dataSet->FindField(path.trimmed());
    QString rest;
    // The whole path is tried as one name first, so a field whose name contains a point is found.
    // Otherwise "lines.price" splits at its first point into the field "lines" and the rest
    // "price".
    if (!field) {
        const qsizetype point = path.indexOf(QLatin1Char('.'));
        if (point < 0) return false;
        field = dataSet->FindField(path.left(point).trimmed());
        rest = path.mid(point + 1);
    }
    if (!field) return false;
    if (auto* nestedField = qobject_cast<TDataSetField*>(field)) {
        TDataSet* nested = nestedField->NestedDataSet();
        // A path that ends at a nested dataset names no value, just as one that continues beyond
        // an ordinary field does not.
        if (!nested || rest.isEmpty()) return false;
        if (!nested->Active()) nested->Open();
        // Reads the nested dataset's current record; nothing here moves to another one.
        return ResolveFieldPath(nested, rest, value, officeValue);
    }
    if (!rest.isEmpty()) return false;
    value = officeValue(field);
    return true;
}

} // namespace

void TOfficeWriterDocProducer::ResolveUserField(const TOfficeRef& textField, const QString& name,
                                                QVariant& value) {
    // Only the part before the first point selects the dataset: "orders.lines.price" gives the
    // alias "orders" and the path "lines.price". A name without a point has an empty path, so its
    // value is left to the handler below.
    const qsizetype point = name.indexOf(QLatin1Char('.'));
    const QString alias = point < 0 ? name : name.left(point);
    const QString rest = point < 0 ? QString() : name.mid(point + 1);
    if (TDataSet* dataSet = GetDataSetByAlias(alias))
        ResolveFieldPath(dataSet, rest, value, &TOfficeCustomDocProducer::FieldOfficeValue);
    TOfficeWriter* writer = OfficeWriter();
    // Called last and for unresolved names too, so the handler sees the value found and can
    // replace it.
    if (writer->OnSetUserFields) writer->OnSetUserFields(textField, name, value);
}

void TOfficeWriterDocProducer::ResolveGraphicObject(const TOfficeRef& graphicObject,
                                                    const QString& hyperLinkName, QString& fileName) {
    TOfficeWriter* writer = OfficeWriter();
    QVariant content;
    // The picture's hyperlink name serves as the name of a user field. Without such a field, or
    // when its content is empty, the file name stays unchanged.
    if (!hyperLinkName.isEmpty() && writer->GetUserFieldValue(hyperLinkName, content)) {
        const QString image = OfficeComponents::VariantToText(content);
        // Joined without a separator, so ExternalImageLinkPath must end with one when it names a
        // folder.
        if (!image.isEmpty()) fileName = ExternalImageLinkPath() + image;
    }
    if (writer->OnSetGraphicObjects) writer->OnSetGraphicObjects(graphicObject, hyperLinkName, fileName);
}

// ---------------------------------------------------------------------------------------------------
// the other producers

TOfficeCalcDocProducer::TOfficeCalcDocProducer(QObject* owner) : TOfficeCustomDocProducer(owner) {
    SetTemplateExtension(QStringLiteral(".ots"));
    SetDocExtension(QStringLiteral(".ods"));
}

TOfficeDocument* TOfficeCalcDocProducer::CreateOfficeDocument() {
    // The producer is passed as owner, as in the other producers; the base class keeps only a
    // plain pointer and never deletes it itself.
    return new TOfficeCalc(this);
}

TOfficeDrawDocProducer::TOfficeDrawDocProducer(QObject* owner) : TOfficeCustomDocProducer(owner) {
    SetTemplateExtension(QStringLiteral(".otg"));
    SetDocExtension(QStringLiteral(".odg"));
}

TOfficeDocument* TOfficeDrawDocProducer::CreateOfficeDocument() {
    return new TOfficeDraw(this);
}

TOfficeImpressDocProducer::TOfficeImpressDocProducer(QObject* owner) : TOfficeCustomDocProducer(owner) {
    SetTemplateExtension(QStringLiteral(".otp"));
    SetDocExtension(QStringLiteral(".odp"));
}

TOfficeDocument* TOfficeImpressDocProducer::CreateOfficeDocument() {
    return new TOfficeImpress(this);
}

// ---------------------------------------------------------------------------------------------------
// registration

namespace OfficeDocProducer {

void RegisterDocProducers() {
    // The class names are registered as plain strings, so renaming a class in the code does not
    // rename its registration.
    const int kind = 1;
    NVDocProducer::RegisterDocProducerClass(
        kind, QStringLiteral("TOfficeWriterDocProducer"),
        [](QObject* owner) { return new TOfficeWriterDocProducer(owner); });
    NVDocProducer::RegisterDocProducerClass(kind, QStringLiteral("TOfficeCalcDocProducer"),
                                            [](QObject* owner) { return new TOfficeCalcDocProducer(owner); });
    NVDocProducer::RegisterDocProducerClass(
        kind, QStringLiteral("TOfficeImpressDocProducer"),
        [](QObject* owner) { return new TOfficeImpressDocProducer(owner); });
    NVDocProducer::RegisterDocProducerClass(kind, QStringLiteral("TOfficeDrawDocProducer"),
                                            [](QObject* owner) { return new TOfficeDrawDocProducer(owner); });
}

namespace {
// Loading the unit registers its producers, as every other unit's start-up does.
const struct Registration {
    // Runs during static initialization, before main, so the registry must already be usable then.
    // The object is never read; its constructor is its whole purpose.
    Registration() { RegisterDocProducers(); }
} registration;
} // namespace

} // namespace OfficeDocProducer
