#pragma once

#include "core/NVMultiLanguage.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TField;
class TNVCustomDocProducer;
class TNVDocProducerDetailDataSets;

// A producer turns a master dataset and its detail datasets, each known under an alias, into a
// document made from a template; it can also write such a template from the datasets' structure.
// This unit fixes the order of the steps, the checks and the events; descendants do the document work.

enum TNVDocProducerMode { dpmPreview, dpmPrint, dpmGenerate };
enum TDocPaperOrientation { poDocPortrait, poDocLandscape };

using TNVDocProducerEvent = std::function<void(TNVCustomDocProducer* producer)>;
// Asked for every field a template could get; include is true on entry. masterField is the alias path
// of the dataset the field belongs to.
using TNVDbIncludeFieldEvent =
    std::function<void(TDataSet* sender, const QString& masterField, TField* field, bool& include)>;

// One detail dataset of a producer with its alias and the rows a layout reserves for it.
class TNVDocProducerDetailDataSet : public QObject {
    Q_OBJECT
public:
    explicit TNVDocProducerDetailDataSet(TNVDocProducerDetailDataSets* collection = nullptr);
    ~TNVDocProducerDetailDataSet() override;

    int Rows() const { return m_rows; }
    void SetRows(int value) { m_rows = value; }
    TDataSet* DetailDataSet() const;
    // Another dataset renames the alias after that dataset's entity name (null: the empty alias).
    void SetDetailDataSet(TDataSet* value);
    const QString& DetailAliasName() const { return m_aliasName; }
    // The empty text stands for the entity name of the current dataset.
    void SetDetailAliasName(const QString& value);

    // "<alias> = (<dataset name>) Rows: <rows>", the dataset part empty without a dataset.
    QString DisplayName() const;
    TNVDocProducerDetailDataSets* Collection() const { return m_collection; }
    // Position in its collection; -1 outside one.
    int Index() const;

    // From another detail item: its rows, its alias and its dataset (the alias kept even when the
    // dataset differs). Anything else raises EConvertError "Cannot assign a %s to a %s".
    void Assign(const QObject* source);

private:
    void Forget(QObject* dataSet);

    TNVDocProducerDetailDataSets* m_collection = nullptr;
    int m_rows = -1;
    QPointer<TDataSet> m_dataSet;
    QMetaObject::Connection m_destroyedConnection;
    QString m_aliasName;
};

// The detail datasets of a producer, in order; the collection owns its items.
class TNVDocProducerDetailDataSets {
public:
    explicit TNVDocProducerDetailDataSets(TNVCustomDocProducer* owner);
    ~TNVDocProducerDetailDataSets();
    TNVDocProducerDetailDataSets(const TNVDocProducerDetailDataSets&) = delete;
    TNVDocProducerDetailDataSets& operator=(const TNVDocProducerDetailDataSets&) = delete;

    TNVCustomDocProducer* Owner() const { return m_owner; }
    TNVDocProducerDetailDataSet* Add();
    int Count() const { return int(m_items.size()); }
    TNVDocProducerDetailDataSet* Items(int index) const;
    TNVDocProducerDetailDataSet* operator[](int index) const { return Items(index); }
    int IndexOf(const TNVDocProducerDetailDataSet* item) const;
    void Delete(int index);
    void Clear();
    // A dataset going away: every item referring to it forgets it (and its alias with it). Items watch
    // their datasets themselves; this is the entry for an owner that learns of a removal first.
    void OwnerNotification(QObject* component);

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    TNVCustomDocProducer* m_owner;
    std::vector<std::unique_ptr<TNVDocProducerDetailDataSet>> m_items;
};

// The base of every document producer. objectName is the component name its messages show.
class TNVCustomDocProducer : public QObject {
    Q_OBJECT
public:
    explicit TNVCustomDocProducer(QObject* owner = nullptr);
    ~TNVCustomDocProducer() override;

    // --- entry points
    // Writes OutputFileName as a template from the datasets' structure.
    void AutoCreateTemplate(bool overwrite);
    // Makes a document from TemplateFileName and the current data.
    void AutoCreateDocument(bool readOnly, TNVDocProducerMode mode, bool showCancelDialog = false);
    // The dataset an alias path names (the master's or a detail's alias, or one of them followed by a
    // point and the name of a nested-dataset field of it); null when none.
    virtual TDataSet* GetDataSetByAlias(const QString& alias);

    // --- data
    TDataSet* MasterDataSet() const;
    // A different dataset renames the master alias after it and clears the details; OnSetMasterDataSet
    // fires in every case.
    void SetMasterDataSet(TDataSet* value);
    const QString& MasterAliasName() const { return m_masterAliasName; }
    // The empty text stands for the entity name of the master.
    void SetMasterAliasName(const QString& value);
    TNVDocProducerDetailDataSets& DetailDataSets() { return m_detailDataSets; }
    const TNVDocProducerDetailDataSets& DetailDataSets() const { return m_detailDataSets; }
    bool SingleMasterRecord() const { return m_singleMasterRecord; }
    void SetSingleMasterRecord(bool value) { m_singleMasterRecord = value; }

    // --- files
    const QString& TemplateFileName() const { return m_templateFileName; }
    void SetTemplateFileName(const QString& value) { m_templateFileName = value; }
    const QString& OutputFileName() const { return m_outputFileName; }
    void SetOutputFileName(const QString& value) { m_outputFileName = value; }
    const QString& TemplateExtension() const { return m_templateExtension; }
    void SetTemplateExtension(const QString& value) { m_templateExtension = value; }
    const QString& DocExtension() const { return m_docExtension; }
    void SetDocExtension(const QString& value) { m_docExtension = value; }

    // --- the made document
    const QString& DocTitle() const { return m_docTitle; }
    void SetDocTitle(const QString& value) { m_docTitle = value; }
    const QString& DocSubTitle() const { return m_docSubTitle; }
    void SetDocSubTitle(const QString& value) { m_docSubTitle = value; }
    // Put before the image file names taken from the data, as it is (no separator is added).
    const QString& ExternalImageLinkPath() const { return m_externalImageLinkPath; }
    void SetExternalImageLinkPath(const QString& value) { m_externalImageLinkPath = value; }
    bool ReadOnlyDocument() const { return m_readOnlyDocument; }
    void SetReadOnlyDocument(bool value);
    // Accepted and ignored: no producer shows a cancel dialog.
    bool ShowCancelDialog() const { return GetShowCancelDialog(); }
    virtual void SetShowCancelDialog(bool value) { Q_UNUSED(value); }
    // Stored for the descendants; none of ours reads it.
    TAppLanguage DocLanguage() const { return GetDocLanguage(); }
    virtual void SetDocLanguage(TAppLanguage value) { m_docLanguage = value; }

    // --- printing
    const QString& PaperFormat() const { return m_paperFormat; }
    void SetPaperFormat(const QString& value) { m_paperFormat = value; }
    TDocPaperOrientation PaperOrientation() const { return m_paperOrientation; }
    void SetPaperOrientation(TDocPaperOrientation value) { m_paperOrientation = value; }
    const QString& PrinterName() const { return m_printerName; }
    void SetPrinterName(const QString& value) { m_printerName = value; }
    int Copies() const { return m_copies; }
    void SetCopies(int value) { m_copies = value; }
    bool Collate() const { return m_collate; }
    void SetCollate(bool value) { m_collate = value; }

    // --- events
    TNVDbIncludeFieldEvent OnIncludeField;
    TNVDocProducerEvent OnSetMasterDataSet;
    TNVDocProducerEvent BeforeCreateTemplate, AfterCreateTemplate;
    TNVDocProducerEvent BeforeCreateDocument, AfterCreateDocument;
    // Lets the caller adjust printing before the document is made; fires only when the producer
    // prepared printing.
    TNVDocProducerEvent OnPrinterSettings;

    // A BeforeCreateDocument handler sets it to skip the document.
    bool AbortProcess = false;
    // The mode of the running AutoCreateDocument.
    TNVDocProducerMode ActualMode = dpmPreview;

protected:
    virtual TAppLanguage GetDocLanguage() const { return m_docLanguage; }
    virtual void CreateEmptyDocument() = 0;
    virtual void InternalCreateTemplate(bool overwrite) = 0;
    virtual void InternalCreateDocument(bool readOnly, TNVDocProducerMode mode) = 0;
    virtual void UpdateDocumentOptions() {}
    virtual void CheckOutputFileName();
    virtual void CheckTemplateFileName();
    void CheckMasterDataSet();
    virtual void DoBeforeCreateTemplate();
    virtual void DoAfterCreateTemplate();
    virtual void DoBeforeCreateDocument();
    virtual void DoAfterCreateDocument();
    virtual void OpenMasterDataSet();
    virtual bool GetShowCancelDialog() const { return false; }
    // Prepares printing for the mode and answers whether it did; the base never prints.
    virtual bool PreparePrint(TNVDocProducerMode mode);

    // The dataset the name stands for when the alias names dataSet: dataSet itself for the alias, the
    // nested dataset of its field N for "alias.N"; null otherwise.
    static TDataSet* LookupAlias(TDataSet* dataSet, const QString& alias, const QString& name);

private:
    void Fire(const TNVDocProducerEvent& event);

    QPointer<TDataSet> m_masterDataSet;
    QString m_masterAliasName;
    TNVDocProducerDetailDataSets m_detailDataSets;
    bool m_singleMasterRecord = false;
    QString m_templateFileName, m_outputFileName, m_templateExtension, m_docExtension;
    QString m_docTitle, m_docSubTitle, m_externalImageLinkPath;
    QString m_paperFormat = QStringLiteral("A4");
    TDocPaperOrientation m_paperOrientation = poDocPortrait;
    QString m_printerName;
    int m_copies = 1;
    bool m_collate = true;
    bool m_readOnlyDocument = false;
    TAppLanguage m_docLanguage = mlItalian;
};

namespace NVDocProducer {

// The registry of producer classes: one list per kind, kinds 0 to DocProducerKindCount - 1.
constexpr int DocProducerKindCount = 6;
using TDocProducerFactory = std::function<TNVCustomDocProducer*(QObject* owner)>;

// Adds the class to the list of its kind unless a class of that name (compared without regard to
// case) is there already. A kind outside the lists raises EArgumentOutOfRangeException.
void RegisterDocProducerClass(int kind, const QString& className, TDocProducerFactory factory);
// The names of the classes of a kind, in registration order; empty for a kind outside the lists.
QStringList DocProducerClassNames(int kind);
// A new producer of a registered class (the first kind that has it); null for an unknown name.
TNVCustomDocProducer* CreateDocProducer(const QString& className, QObject* owner = nullptr);

} // namespace NVDocProducer
