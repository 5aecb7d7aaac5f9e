#pragma once

#include "reports/office/OfficeSuite.h"

#include <memory>

// The bridge to the installed office suite, through its C++ UNO binding. On first use it starts a
// headless suite of its own (a private profile, a pipe only this process knows) and connects to it;
// when that suite closes or dies, its objects answer IsAlive false and the next ServiceManager()
// starts and connects again. The suite it started is ended when the bridge is destroyed or the
// program exits, without a call to it (the bridge is let go of, then the suite's processes are
// signalled), and its profile removed; it is killed when the program is killed or crashes.
//
// COURTLOG_OFFICE_PROGRAM names another program to start instead of the installed "soffice".
class TOfficeUnoSuite : public IOfficeSuite {
public:
    TOfficeUnoSuite();
    ~TOfficeUnoSuite() override;
    TOfficeUnoSuite(const TOfficeUnoSuite&) = delete;
    TOfficeUnoSuite& operator=(const TOfficeUnoSuite&) = delete;

    // The process id of the suite this bridge started while it runs, 0 otherwise. The suite runs in a
    // process group of its own led by this process.
    qint64 ProcessId() const;
    // Ends the suite this bridge started (if any) as the program's exit does and forgets the
    // connection; it returns once none of the suite's processes runs. The next call starts it again.
    void Shutdown();

    TOfficeRef ServiceManager() override;
    bool Start(const std::function<bool()>& waiting) override;
    bool IsAlive(const TOfficeRef& object) override;
    TOfficeRef CreateInstance(const TOfficeRef& factory, const QString& serviceName) override;

    TOfficeRef LoadComponentFromURL(const TOfficeRef& desktop, const QString& url, const QString& targetFrame,
                                    int searchFlags, const TOfficeProperties& arguments) override;
    void Store(const TOfficeRef& document) override;
    void StoreAsURL(const TOfficeRef& document, const QString& url,
                    const TOfficeProperties& arguments) override;
    void StoreToURL(const TOfficeRef& document, const QString& url,
                    const TOfficeProperties& arguments) override;
    void Dispose(const TOfficeRef& object) override;
    void SetPrinter(const TOfficeRef& document, const TOfficeProperties& printer) override;
    void Print(const TOfficeRef& document, const TOfficeProperties& options) override;
    TOfficeRef GetDocumentProperties(const TOfficeRef& document) override;
    TOfficeRef GetStyleFamilies(const TOfficeRef& document) override;

    TOfficeRef GetText(const TOfficeRef& object) override;
    TOfficeRef CreateTextCursor(const TOfficeRef& text) override;
    void InsertString(const TOfficeRef& text, const TOfficeRef& cursor, const QString& string,
                      bool absorb) override;
    void InsertControlCharacter(const TOfficeRef& text, const TOfficeRef& cursor, int character,
                                bool absorb) override;
    void InsertTextContent(const TOfficeRef& text, const TOfficeRef& cursor, const TOfficeRef& content,
                           bool absorb) override;
    QString GetString(const TOfficeRef& text) override;
    void SetString(const TOfficeRef& text, const QString& string) override;

    TOfficeRef GetTextTables(const TOfficeRef& document) override;
    TOfficeRef GetTextFieldMasters(const TOfficeRef& document) override;
    TOfficeRef GetGraphicObjects(const TOfficeRef& document) override;
    TOfficeRef GetTextFields(const TOfficeRef& document) override;
    QStringList GetElementNames(const TOfficeRef& collection) override;
    TOfficeRef GetByName(const TOfficeRef& collection, const QString& name) override;
    TOfficeRef GetByIndex(const TOfficeRef& collection, int index) override;
    int GetCount(const TOfficeRef& collection) override;
    void Refresh(const TOfficeRef& object) override;

    void SetName(const TOfficeRef& object, const QString& name) override;
    void InitializeTable(const TOfficeRef& table, int rows, int columns) override;
    TOfficeRef GetCellByName(const TOfficeRef& table, const QString& cellName) override;
    TOfficeRef GetRows(const TOfficeRef& tableOrRange) override;
    TOfficeRef GetColumns(const TOfficeRef& range) override;
    void InsertByIndex(const TOfficeRef& rowsOrColumns, int index, int count) override;
    void RemoveByIndex(const TOfficeRef& rowsOrColumns, int index, int count) override;

    void AttachTextFieldMaster(const TOfficeRef& field, const TOfficeRef& master) override;

    QStringList GetPropertyNames(const TOfficeRef& object) override;
    QVariant GetPropertyValue(const TOfficeRef& object, const QString& name) override;
    void SetPropertyValue(const TOfficeRef& object, const QString& name, const QVariant& value) override;
    QList<TOfficeRef> GetByNames(const TOfficeRef& collection, const QStringList& names) override;
    QVariantList GetPropertyValues(const QList<TOfficeRef>& objects, const QString& name) override;
    void SetPropertyValues(const QList<TOfficeRef>& objects, const QString& name,
                           const QVariantList& values) override;

    TOfficeRef GetSheets(const TOfficeRef& document) override;
    TOfficeRef GetNamedRanges(const TOfficeRef& document) override;
    QString GetNamedRangeContent(const TOfficeRef& namedRange) override;
    TOfficeRef GetCellRangeByName(const TOfficeRef& sheetOrRange, const QString& name) override;
    TOfficeRef GetCellByPosition(const TOfficeRef& sheetOrRange, int column, int row) override;
    QString GetFormula(const TOfficeRef& cell) override;
    void SetFormula(const TOfficeRef& cell, const QString& formula) override;
    QString GetAnnotation(const TOfficeRef& cell) override;
    QList<QVariantList> GetDataArray(const TOfficeRef& tableOrRange) override;
    void SetDataArray(const TOfficeRef& tableOrRange, const QList<QVariantList>& rows) override;

    TOfficeRef GetCellRangeByPosition(const TOfficeRef& sheetOrRange, int left, int top, int right,
                                      int bottom) override;
    QList<QStringList> GetFormulaArray(const TOfficeRef& range) override;
    void SetFormulaArray(const TOfficeRef& range, const QList<QStringList>& formulas) override;
    QString GetSubstituteVariableValue(const TOfficeRef& pathSubstitution, const QString& variable) override;

    struct TConnection;

private:
    std::unique_ptr<TConnection> d;
};
