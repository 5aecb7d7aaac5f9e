#pragma once

#include "persistence/object/VaultObject.h"
#include "platform/DateTime.h"
#include "platform/StringList.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

class TNVObjectStringList;
class TParam;
class TParams;
class TNVVaultString;
class TNVVaultDateTime;
class TNVVaultReference;
class TVaultReference;

// The library's persistent base: every class of the game model derives from it. It gives every object
// a description and the time stamp of its last store, validation into an error list, the captions and
// texts the user interface and the reports show, the expansion of attribute placeholders in texts, and
// the document files.
class TNVVaultObject : public TVaultObject {
    COURTLOG_CLASSINFO(TNVVaultObject)
public:
    QString Description() const { return GetDescription(); }
    void SetDescription(const QString& value) { SetDescriptionValue(value); }
    TDateTime UpdateTimeStamp() const;
    void SetUpdateTimeStamp(TDateTime value);
    TNVVaultString* DescriptionAttribute() const { return m_description; }
    TNVVaultDateTime* UpdateTimeStampAttribute() const { return m_updateTimeStamp; }
    // The messages of the last validation, each with the object it concerns; made on first use.
    TStringList* ErrorList();
    // Whether the object was persistent when its last store began.
    bool WasPersistent() const { return m_wasPersistent; }

    // Upper-cases the Id and brings it to the class's format before storing it.
    void SetId(const QString& value) override;
    void Assign(const TObject* source) override;
    void GetDetailsStatementValues(QString& fromClause, QString& sequenceNoFieldName,
                                   QString& orderByClause) override;

    // Descendants set the display properties of their attributes here.
    virtual void UpdateAttributes() {}
    // Adds a message for every missing or wrong value; descendants add their own checks.
    virtual void CheckValues(TStringList* errorList);
    // Runs CheckValues into ErrorList and raises one EVaultError holding every message, one per line.
    virtual void ValidateValues();

    // The length of the class's Ids; 0 makes every new object take a new GUID key as its Id.
    virtual int IdLength() const { return 32; }
    virtual int DescriptionLength() const { return 200; }
    // The caption of the Id and of the description; other names leave caption as it is.
    virtual void GetAttributeCaption(const QString& name, QString& caption) const;
    virtual void GetXMLExchangeTexts(QString& importTitle, QString& importFilter, QString& exportTitle,
                                     QString& exportFilter, QString& defaultMask) const;
    virtual void GetAttributeValues(const QString& name, QStringList& values) const;
    virtual void GetAttributeValueCaptions(const QString& name, QStringList& captions) const;
    virtual bool MatchesClassName(const QString& name) const;
    virtual bool IsClassName(const QString& name) const;
    virtual QString GetIdSuffix(const TVaultObject* object) const;
    virtual QString GetSelectDataKey() const { return QStringLiteral("SELECTDATASTDEX"); }
    // The description of the object of that class with that Id on the connector; empty when there is none.
    virtual QString GetDescriptionOfId(const ClassInfo& cls, const QString& id,
                                       TVaultConnector* connector) const;
    virtual bool CanShowTranslations() const;
    virtual bool ShowTranslations(bool show);
    virtual bool AutoTranslate();
    virtual QString GetShortDescription() const;
    // The class name without its type letter and two-letter prefix.
    virtual QString GetClassTag() const;
    virtual bool IsIdEditable() const { return !IsPersistent(); }
    // The Description and UpdateTimeStamp attributes by name (ignoring case); null for any other name.
    virtual TVaultAttribute* FindOwnAttribute(const QString& name) const;
    virtual bool IsContainerStored(const TVaultContainer* container) const;
    virtual QString GetDetailDescription() const { return Caption(); }
    virtual QString GetDetailCaption() const { return GetDetailDescription(); }
    virtual QString GetDisplayDescription() const { return Description(); }
    virtual void GetHTMLDescription(QString& text) const;
    // "model://" + class name + "/" + the query of the pairs.
    virtual QString GetClassURL(const QStringList& names, const QStringList& values) const;
    // The class URL with the object's Id as the first pair, then the given pairs.
    virtual QString GetObjectURL(const QStringList& names, const QStringList& values) const;
    // Replaces every "{path}" of an attribute of this object (and of the objects it holds) by its value.
    // A placeholder that names nothing empties the text; a "{" that opens no placeholder stays as it is.
    virtual void ExpandAttributeMacros(QString& text) const;

    // Gives a query parameter its value from this object: "Id" and "ClassName" by name; any other name from
    // the attribute of that name, or, for a name ending in "Id" or "Class", from the Id or the class of the
    // reference named by the rest. An attribute without a value gives Null with its data type. A parameter
    // whose name matches nothing is left as it is.
    virtual void AssignParamValue(TParam* param);
    // Whether a filter parameter of that name stays hidden from the user.
    virtual bool GetHiddenFilterParam(const QString&) const { return true; }
    // Gives every parameter its keyword value (below); hiddenNames collects ";" + name of each hidden one.
    virtual void AssignFilterParams(TParams* params, QString& hiddenNames);
    // Keywords in Italian or English give fixed values: "Yes"/"True", "No"/"False", "Today", "Now",
    // "EmptyDate", "NullDate", the first and last day of this month and of the previous one; "Ab", "Dal",
    // "Bis", "Al" only make the parameter a date. Any other name leaves the parameter as it is.
    virtual void AssignKeywordParamValue(TParam* param);

    // Document files: the object and everything it owns, as the UTF-8 XML rendering of its object stream
    // (with utf8 false every character beyond 7 bits is stored as "?") or as the object stream itself.
    // Loading resets every attribute first, so an attribute the document does not carry is at its default
    // afterwards even when the object held data before.
    virtual void SaveToXMLFile(const QString& fileName, bool utf8);
    virtual void LoadFromXMLFile(const QString& fileName);
    virtual void SaveToFile(const QString& fileName) { SaveToXMLFile(fileName, true); }
    virtual void LoadFromFile(const QString& fileName) { LoadFromXMLFile(fileName); }
    virtual void SaveToBinaryFile(const QString& fileName);
    virtual void LoadFromBinaryFile(const QString& fileName);
    // The UTF-8 XML document SaveToFile writes, in memory.
    virtual QByteArray SaveToXMLData();
    // Loads a document of either form, told apart by its first bytes: LoadFromFile for the XML
    // rendering, LoadFromBinaryFile for the object stream. A damaged XML document raises the XML
    // reader's error, with its place, rather than a binary reader's complaint about a text file.
    void LoadFromDocumentFile(const QString& fileName);

    // Details and master references: none are declared here.
    virtual int GetDetailContainerCount() const { return 0; }
    // The references list that holds details, and the reference through which a detail points back here.
    virtual void GetDetailContainer(int index, TVaultContainer*& container, QString& masterAttribName) const;
    virtual int GetMasterReferenceCount() const { return 0; }
    // The reference of a detail that points to a master, and the master's list that holds the detail.
    virtual void GetReferenceToMaster(int index, TNVVaultReference*& reference,
                                      QString& masterContainerName) const;
    bool HasMasterReferences() const { return GetMasterReferenceCount() > 0; }
    virtual void AfterMoveDetail(TVaultContainer*, int, int) {}

    // Details waiting for this object's next store: each queued object is held by one reference of the
    // queue. The lists are made on first use.
    QList<TNVVaultObject*>* DetailsToDispose();
    QList<TNVVaultObject*>* DetailsToStore();
    bool ReleasingDetails() const { return m_releasingDetails; }
    virtual void AddDetailToDispose(TNVVaultObject* item);
    virtual void AddDetailToStore(TNVVaultObject* item);
    // Queues for disposal every library object of the list.
    virtual void RememberDetailsToDispose(TVaultContainer* container);
    // Dispose or store the queued objects in queue order, then empty the queue.
    virtual void DisposeRememberedDetails();
    virtual void StoreRememberedDetails();
    // How many loaded items of the list point back to this object through their reference masterAttribName.
    virtual int GetCountDetails(TVaultContainer* references, const QString& masterAttribName) const;

    // A detail remembers the masters it points to, so that UpdateMasterReferences can move it from the lists
    // of its former masters to those of its current ones; disposing, it leaves the lists of its masters.
    virtual void RememberMasterReferences();
    virtual void ForgetMasterReferences();
    virtual void UpdateMasterReferences(bool disposing);

    // Cloning: simple values and references are copied; a descendant may allow its detail lists, whose
    // details are then cloned with their own details. The clones answer null on failure.
    virtual void CanCloneAttribute(TVaultAttribute* attribute, bool& canClone) const;
    virtual TNVVaultObject* CloneAttributes(TNVVaultObject* masterObject, const QString& masterAttribName);
    // Takes over the caller's reference to copy: answers it back, or null once it was released on failure.
    virtual TNVVaultObject* CloneReferences(TNVVaultObject* copy);
    virtual void CloneDetails(TVaultContainer* container, TVaultContainer* targetContainer,
                              TNVVaultObject* copy);
    virtual TNVVaultObject* CloneWithDetails(TNVVaultObject* masterObject, const QString& masterAttribName);

protected:
    TNVVaultObject();
    ~TNVVaultObject() override;

    virtual QString GetDescription() const;
    // Blanks and control characters at both ends go.
    virtual void SetDescriptionValue(const QString& value);

    QString GetCaption() const override;
    std::unique_ptr<TVaultAttribute> NewAttribute(TVaultAttributeMetadata* item) override;
    void AfterCreateAttributes() override;
    void AfterCreate() override;
    void AfterRetrieve() override;
    void BeforeStore() override;
    void BeforeDispose() override;
    void AfterStore() override;
    void AfterRefresh() override;
    // Details that only point back to this object do not keep it alive: when they hold every reference
    // but the one being given back, their references let go of it first.
    void BeforeRelease() override;
    void BeforeContentChange(TVaultContainer* container, TVaultContentChangeType changeType, int index,
                             TVaultObject* object) override;
    void AfterContentChange(TVaultContainer* container, TVaultContentChangeType changeType, int index,
                            TVaultObject* object) override;
    void Finalize() override;

    // The caption GetAttributeCaption gives a name, starting from the name itself.
    QString AttributeCaption(const QString& name) const;
    // The attributes declared by the parent class of this object's class in the model; the parent must
    // itself be a library class with metadata.
    QList<TVaultAttributeMetadata*> ParentDeclaredAttributes() const;

private:
    TNVVaultString* m_description = nullptr;
    TNVVaultDateTime* m_updateTimeStamp = nullptr;
    std::unique_ptr<TStringList> m_errorList;
    std::unique_ptr<QList<TNVVaultObject*>> m_detailsToDispose;
    std::unique_ptr<QList<TNVVaultObject*>> m_detailsToStore;
    // References this object holds on itself while removals from its containers run.
    int m_removalHolds = 0;
    // The flags together, after the counter: no padding between them in any of a game's objects.
    bool m_wasPersistent = false;
    bool m_showInProgress = false;
    bool m_releasingDetails = false;

    // Gives back the queue's reference to every queued object, the last one first.
    // Either one failing still gives every object its reference back; the first failure is passed on.
    static void EmptyQueue(QList<TNVVaultObject*>* queue);
    // Both queues.
    void EmptyQueues();
    // Runs the step on every queued object in order, then empties the queue; on failure the objects stay
    // queued for a later store.
    static void RunQueue(QList<TNVVaultObject*>* queue, void (*step)(TNVVaultObject*));
    // Every reference that holds this object from a loaded detail, in a detail list or a queue; each once.
    QList<TVaultReference*> DetailReferencesInMemory();
};

// Persistent classes under group names. The entries are the groups, in the order of their first class, each
// carrying the classes it was given in that order; group and class names are matched ignoring case. The list
// owns the groups: clearing or destroying it frees them. Entries come and go only through its own
// operations, so every entry carries a group.
class TNVGroupedClassList : protected TStringList {
public:
    TNVGroupedClassList() = default;
    ~TNVGroupedClassList() override;
    void Clear() override;
    using TStringList::Count;
    using TStringList::ToStringList;
    // Puts the persistent class of that name (NVVaultPersistence::FindVaultClass, which raises for a name
    // that is not one) at the end of the group, made when new. A class the group holds already stays where
    // it is: false.
    bool AddClass(const QString& group, const QString& className);
    // The classes of the group in the order they came; none for a group that is not there.
    std::vector<const ClassInfo*> ClassesOf(const QString& group) const;
    // The first group that holds the class of that name; empty when none does.
    QString GroupOf(const QString& className) const;
};

namespace NVVaultObject {

// The library's registries, made on first use and freed when the program ends; nothing in this program
// fills them. The objects are registered by class name, the list kept sorted by name.
TNVObjectStringList& ClassNameObjects();
TNVGroupedClassList& GroupedClasses();
// Registers the object under the class name, the list taking it over. A name registered already (ignoring
// case) raises EListError and the object goes.
void RegisterClassNameObject(const QString& className, std::unique_ptr<TObject> object);

} // namespace NVVaultObject
