#pragma once

#include <QObject>
#include <QStringList>

class TNVClientDataSetApplyUpdates;
class TNVClientDataSetCancelUpdates;
class TNVClientDataSetSaveToFile;
class TNVCreate;
class TNVDataSetCancel;
class TNVDataSetDelete;
class TNVDataSetEdit;
class TNVDataSetFirst;
class TNVDataSetInsert;
class TNVDataSetLast;
class TNVDataSetNext;
class TNVDataSetPost;
class TNVDataSetPrior;
class TNVDataSetRefresh;
class TNVDataSetSearch;
class TNVDelete;
class TNVModalResultCancel;
class TNVModalResultOK;
class TNVSearch;
class TNVStore;
class TSVGPictoCollection;
class TSVGPictoList;

// The library's shared actions and icons, one per process, made on first demand and gone when the
// application ends. It holds the standard record actions (navigation, editing, searching, the client
// dataset's updates and six general ones) under ActionList, each named as its accessor, with captions
// and hints in the current language; the icon collection forms draw their pictures from by name; and
// an icon list of 24 pixels. Forms reach it through the two class functions; whoever keeps a pointer it
// handed out may use it until the application ends.
class TDmActionResources : public QObject {
    Q_OBJECT
public:
    ~TDmActionResources() override;

    // The module, made the first time either is asked for; then its collection or its list.
    static TSVGPictoCollection* GetSingletonActionImageCollection();
    static TSVGPictoList* GetSingletonActionImageList();
    static TDmActionResources& Instance();

    QObject* ActionList() const { return m_actionList; }
    TSVGPictoCollection* SVGImageCollection() const { return m_collection; }
    TSVGPictoList* ImagesSVG() const { return m_imagesSVG; }
    TSVGPictoList* ImageList() const { return m_imagesSVG; }

    // The names of the icons of the collection and of the list, in the order of their indexes.
    static const QStringList& CollectionIconNames();
    static const QStringList& ListIconNames();

    // The forms' screen changed density: the icon list is resized by newDpi / oldDpi, rounded. Nothing
    // for a density that is not positive.
    void DpiChanged(int oldDpi, int newDpi);

    TNVDataSetSearch* NVDataSetSearch() const { return m_dataSetSearch; }
    TNVDataSetFirst* NVDataSetFirst() const { return m_dataSetFirst; }
    TNVDataSetPrior* NVDataSetPrior() const { return m_dataSetPrior; }
    TNVDataSetNext* NVDataSetNext() const { return m_dataSetNext; }
    TNVDataSetLast* NVDataSetLast() const { return m_dataSetLast; }
    TNVDataSetInsert* NVDataSetInsert() const { return m_dataSetInsert; }
    TNVDataSetDelete* NVDataSetDelete() const { return m_dataSetDelete; }
    TNVDataSetEdit* NVDataSetEdit() const { return m_dataSetEdit; }
    TNVDataSetPost* NVDataSetPost() const { return m_dataSetPost; }
    TNVDataSetCancel* NVDataSetCancel() const { return m_dataSetCancel; }
    TNVDataSetRefresh* NVDataSetRefresh() const { return m_dataSetRefresh; }
    TNVClientDataSetApplyUpdates* NVClientDataSetApplyUpdates() const { return m_applyUpdates; }
    TNVClientDataSetCancelUpdates* NVClientDataSetCancelUpdates() const { return m_cancelUpdates; }
    TNVClientDataSetSaveToFile* NVClientDataSetSaveToFile() const { return m_saveToFile; }
    TNVCreate* NVCreate() const { return m_create; }
    TNVDelete* NVDelete() const { return m_delete; }
    TNVSearch* NVSearch() const { return m_search; }
    TNVStore* NVStore() const { return m_store; }
    TNVModalResultOK* NVModalResultOK() const { return m_modalResultOK; }
    TNVModalResultCancel* NVModalResultCancel() const { return m_modalResultCancel; }

private:
    TDmActionResources();
    void loadIcons();
    void DataModuleCreate();

    QObject* m_actionList;
    TSVGPictoCollection* m_collection;
    TSVGPictoList* m_imagesSVG;
    TNVDataSetSearch* m_dataSetSearch;
    TNVDataSetFirst* m_dataSetFirst;
    TNVDataSetPrior* m_dataSetPrior;
    TNVDataSetNext* m_dataSetNext;
    TNVDataSetLast* m_dataSetLast;
    TNVDataSetInsert* m_dataSetInsert;
    TNVDataSetDelete* m_dataSetDelete;
    TNVDataSetEdit* m_dataSetEdit;
    TNVDataSetPost* m_dataSetPost;
    TNVDataSetCancel* m_dataSetCancel;
    TNVDataSetRefresh* m_dataSetRefresh;
    TNVClientDataSetApplyUpdates* m_applyUpdates;
    TNVClientDataSetCancelUpdates* m_cancelUpdates;
    TNVClientDataSetSaveToFile* m_saveToFile;
    TNVCreate* m_create;
    TNVDelete* m_delete;
    TNVSearch* m_search;
    TNVStore* m_store;
    TNVModalResultOK* m_modalResultOK;
    TNVModalResultCancel* m_modalResultCancel;
};
