#pragma once

#include "databinding/fields/NVFields.h"
#include "databinding/exposers/VaultExposerBuffers.h"
#include "databinding/exposers/VaultSelector.h"
#include "databinding/exposers/VaultSubjectExposer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class TNVVaultMemo;
class TVaultAttribute;

// Which dotted sub-fields a library exposer's default field list holds when no OnIncludeField handler
// decides: at most ReferenceStopLevel points deep, and beyond the first point only "Id" and
// "Description" unless AllDetailFields.
class TNVIncludeFieldOptions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AllDetailFields READ AllDetailFields WRITE SetAllDetailFields)
    Q_PROPERTY(int ReferenceStopLevel READ ReferenceStopLevel WRITE SetReferenceStopLevel)
public:
    // Owned by the exposer, named "IncludeFieldOptions".
    explicit TNVIncludeFieldOptions(TVaultCustomExposer* owner);
    TVaultCustomExposer* OwnerExposer() const { return m_owner; }
    bool AllDetailFields() const { return m_allDetailFields; }
    // A change makes the owner define its fields again.
    void SetAllDetailFields(bool value);
    int ReferenceStopLevel() const { return m_referenceStopLevel; }
    void SetReferenceStopLevel(int value);
    void Assign(const TNVIncludeFieldOptions& source);

private:
    friend class TNVExposerSupport;
    void Changed();

    QPointer<TVaultCustomExposer> m_owner;
    bool m_allDetailFields = false;
    int m_referenceStopLevel = 1;
};

// The blob stream of the library exposers. A multi-language memo would be read through its translation
// for the current data language; the program always works in its default data language, so the stream
// reads and writes the memo itself and TranslationAttr stays null.
class TNVVaultBlobStream : public TVaultBlobStream {
    Q_OBJECT
public:
    using TVaultBlobStream::TVaultBlobStream;
    TVaultAttribute* TranslationAttr() const { return nullptr; }
};

using TSubjectChangeEvent = std::function<void(QObject* sender, TObject* subject)>;
using TNVDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;

// What the library exposer and selector add to their base classes, shared by both: the library's field
// classes, the include rule, captions and allowed values from the classes and the data dictionary, field
// states following the object's attributes, validation before post and the pending-change count.
class TNVExposerSupport {
public:
    explicit TNVExposerSupport(TVaultCustomExposer* exposer);
    virtual ~TNVExposerSupport();
    TNVExposerSupport(const TNVExposerSupport&) = delete;
    TNVExposerSupport& operator=(const TNVExposerSupport&) = delete;

    // Captions, allowed values and dialog filters from the default data dictionary and the classes, at
    // every field creation; without a default dictionary opening raises.
    bool GetDictionaryAttributes() const { return m_getDictionaryAttributes; }
    void SetGetDictionaryAttributes(bool value);
    bool DictionaryAttrUpdated() const { return m_dictionaryAttrUpdated; }
    bool ApplyFieldSecurityAttributes() const { return m_applyFieldSecurityAttributes; }
    void SetApplyFieldSecurityAttributes(bool value) { m_applyFieldSecurityAttributes = value; }
    // Names of fields (";"-separated) whose post refreshes every field's state from the object.
    const QString& RefreshLayoutFields() const { return m_refreshLayoutFields; }
    void SetRefreshLayoutFields(const QString& value) { m_refreshLayoutFields = value; }
    TNVIncludeFieldOptions* IncludeFieldOptions() const { return m_includeFieldOptions; }
    int ThoroughLevels() const { return m_includeFieldOptions->ReferenceStopLevel(); }
    bool UndoInProgress() const { return m_undoInProgress; }
    bool UpdatingFieldsAttributes() const { return m_updatingFieldsAttributes; }
    // Reads with every line break as " - ".
    QString ContentDescription() const;
    void SetContentDescription(const QString& value) { m_contentDescription = value; }
    // ObjectClassName when set, else the class's name, else the subject's (the selector: the current
    // object's) class name.
    QString NVClassName();

    // 0 with eoAutoApply; else the changed objects (each must be a library object).
    int ChangeCount();
    bool UpdatesPending();
    // Applies the changes of every record, coming back to the current one.
    void ApplyAllChanges();
    void LoadDictionaryAttributes();
    void UpdateFieldsDescriptions();
    void SetFieldSecurityAttributes() {}
    // Every field's required flag, width, format, visibility and editability from the current object's
    // attributes; one layout event when any changed.
    void ExposerFieldsUpdate();

    TNVDataSetNotifyEvent OnCreateNestedDataSet;
    TNVDataSetNotifyEvent AfterCreateFields;

protected:
    // The class name the dictionary is asked about; empty when no class is known.
    virtual QString DictionaryClassName() = 0;
    virtual QString SubjectClassName() = 0;
    // The connector a referenced object is looked up on.
    virtual TVaultConnector* LookupConnector() = 0;

    // Shared steps of the exposers' overrides.
    bool IncludeRule(const QString& fieldName, bool include) const;
    bool StopsExpansion(const QString& fieldName);
    void InitLibraryField(TField* field);
    void AfterFieldsCreated(bool hadFields);
    void PassIncludeSettingsDown();
    void TakeParentIncludeSettings();
    void BeforeOpenFields();
    void ValidateCurrentObject();
    // Made as the nested dataset of a field: no dotted fields, and the parent's include handler or its
    // field options without recursion (a selector always the field options).
    void StartNested(TDataSetField* field, bool selector);
    // A library exposer for a dataset field of this one.
    TDataSet* CreateNestedLibraryExposer(TDataSetField* field);
    void RefreshAfterCancel();
    void RefreshAfterScroll();
    void RefreshAfterPostField(TField* field);
    // A field holding the Id of a referenced object (a ReferenceClassName given once, or key fields
    // naming the class) points the object's property (the field name without ".Id") at that object.
    void LookupReference(TField* field);
    // Before an undo: each reference field the buffer remembers that now holds another Id points the
    // object's property back at the object of the Id it held, looked up on the object's own connector.
    // The undo itself cannot do it, since a reference field is never written into the object.
    void LookupReferencesForUndo(TVaultRecordBuffer* recordBuffer);
    // The refresh-layout list: RefreshLayoutFields and the names the current object adds (none here).
    QString RefreshLayoutList() const { return m_refreshLayoutFields; }
    void SetUndoInProgress(bool value) { m_undoInProgress = value; }
    void ClearDictionaryAttrUpdated() { m_dictionaryAttrUpdated = false; }
    // The include settings of a nested library exposer's parent, or null.
    TNVExposerSupport* ParentSupport() const;

private:
    TVaultCustomExposer* m_exposer;
    TNVIncludeFieldOptions* m_includeFieldOptions; // owned by the exposer
    QString m_refreshLayoutFields;
    QString m_contentDescription;
    bool m_getDictionaryAttributes = true;
    bool m_dictionaryAttrUpdated = false;
    bool m_applyFieldSecurityAttributes = true;
    bool m_undoInProgress = false;
    bool m_updatingFieldsAttributes = false;
};

namespace NVVaultPresentation {

// The library field class for a data type; the platform's dataset field for nested datasets, which the
// library has no class of its own for.
std::unique_ptr<TField> CreateLibraryField(TFieldType type);
// A text definition named "Id" (any case) is 32 long: a whole Id.
void SizeIdDef(TFieldDef& fieldDef);

} // namespace NVVaultPresentation

// The overrides the library exposer and selector share over their base classes: each runs the base step
// with the library's own around it.
template <class Base> class TNVExposerOverrides : public Base, public TNVExposerSupport {
public:
    explicit TNVExposerOverrides(QObject* parent) : Base(parent), TNVExposerSupport(this) {}

    // Ignored while the field states are brought from the object; the calculated fields follow every
    // move and every change of the whole record.
    void DataEvent(TDataEvent event, TField* field = nullptr, int distance = 0) override {
        if (UpdatingFieldsAttributes()) return;
        Base::DataEvent(event, field, distance);
        if ((event == deDataSetChange || event == deDataSetScroll) && this->Active() && !this->IsEmpty())
            this->GetCalcFields(this->MutableActiveBuffer());
    }

protected:
    bool SortsFieldDefs() const override { return false; }
    std::unique_ptr<TField> CreateFieldOfType(TFieldType type) override {
        return NVVaultPresentation::CreateLibraryField(type);
    }
    void CreateFields() override {
        TakeParentIncludeSettings();
        const bool hadFields = this->FieldCount() > 0;
        Base::CreateFields();
        AfterFieldsCreated(hadFields);
    }
    TDataSet* CreateNestedDataSet(TDataSetField* field) override { return CreateNestedLibraryExposer(field); }
    void InitField(TField* field) override {
        Base::InitField(field);
        InitLibraryField(field);
    }
    void InitFieldDef(TFieldDef& fieldDef) override {
        Base::InitFieldDef(fieldDef);
        NVVaultPresentation::SizeIdDef(fieldDef);
    }
    void DoIncludeField(const QString& fieldName, bool& include) override {
        if (this->OnIncludeField)
            Base::DoIncludeField(fieldName, include);
        else
            include = IncludeRule(fieldName, include);
    }
    bool DoAddClassFieldDef(const QString& fieldName) override {
        return Base::DoAddClassFieldDef(fieldName) || StopsExpansion(fieldName);
    }
    void UndoBufferChanges(TVaultRecordBuffer* recordBuffer) override {
        SetUndoInProgress(true);
        try {
            LookupReferencesForUndo(recordBuffer);
            Base::UndoBufferChanges(recordBuffer);
        } catch (...) {
            SetUndoInProgress(false);
            throw;
        }
        SetUndoInProgress(false);
    }
    void DoBeforeOpen() override {
        BeforeOpenFields();
        Base::DoBeforeOpen();
    }
    void DoBeforePost() override {
        Base::DoBeforePost();
        ValidateCurrentObject();
    }
    void DoAfterCancel() override {
        Base::DoAfterCancel();
        RefreshAfterCancel();
    }
    void DoAfterScroll() override {
        Base::DoAfterScroll();
        RefreshAfterScroll();
    }
    void DoAfterPostField(TField* field) override {
        RefreshAfterPostField(field);
        Base::DoAfterPostField(field);
    }
    void PostFieldValue(TField* field) override {
        Base::PostFieldValue(field);
        LookupReference(field);
    }
    // A reference field is set through its lookup, and an undo puts back values by itself.
    void WriteObjectFieldValue(TField* field, TObject* object, const QVariant& value) override {
        if (UndoInProgress() || NVFields::IsReferenceField(field)) return;
        Base::WriteObjectFieldValue(field, object, value);
    }
    std::unique_ptr<TVaultBlobStream> NewBlobStream(TField* field) override {
        return std::make_unique<TNVVaultBlobStream>(this, field);
    }
};

// The library's exposer: what forms and reports place.
class TNVVaultExposer : public TNVExposerOverrides<TVaultExposer> {
    Q_OBJECT
public:
    explicit TNVVaultExposer(QObject* parent = nullptr);
    ~TNVVaultExposer() override;

    // OnChangingSubject hears of the new subject first.
    void SetSubject(TObject* value) override;
    void SetDataSetField(TDataSetField* field) override;

    TSubjectChangeEvent OnChangingSubject;

protected:
    QString DictionaryClassName() override;
    QString SubjectClassName() override;
    TVaultConnector* LookupConnector() override;
};

// The library's selector: a command made from a class name, a where condition and an order clause,
// parameter values from a master dataset, and a forward-only mode.
class TNVVaultSelector : public TNVExposerOverrides<TVaultSelector> {
    Q_OBJECT
public:
    explicit TNVVaultSelector(QObject* parent = nullptr);
    ~TNVVaultSelector() override;

    TVaultExposerLink* MasterLink();
    TDataSource* DataSource() const;
    // Another master data source rebinds the link and resets the selector.
    void SetDataSource(TDataSource* value);
    bool UniDirectional() const { return m_uniDirectional; }
    // Closes an open selector first.
    void SetUniDirectional(bool value);
    const QString& WhereCondition() const { return m_whereCondition; }
    void SetWhereCondition(const QString& value);
    const QString& OrderByClause() const { return m_orderByClause; }
    void SetOrderByClause(const QString& value);
    const QString& HiddenParams() const { return m_hiddenParams; }
    // Sets the where condition and order clause (and the content description when given) and builds
    // the command from them.
    void SetAutoCommand(const QString& whereCondition, const QString& orderBy,
                        const QString& contentDescription = QString());
    // The ordering property when the class publishes it; empty otherwise.
    QString OrderPropName();
    bool IsOrderDescending() const;
    void UpdateParamsFromClass();
    // Stores every persistent object of the result in one transaction of the connector.
    void StoreAllObjects();

    // Opening with parameters asks OnGetParamValues for their values first.
    void SetActive(bool value) override;

    TNVDataSetNotifyEvent OnGetParamValues;

protected:
    QString DictionaryClassName() override;
    QString SubjectClassName() override;
    TVaultConnector* LookupConnector() override { return Connector(); }
    void InternalOpen() override;
    TGetResult InternalGetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;

private:
    void BuildAutoCommand();
    void MasterRecordChanged();

    std::unique_ptr<TVaultExposerLink> m_masterLink;
    QString m_whereCondition;
    QString m_orderByClause;
    QString m_hiddenParams;
    bool m_uniDirectional = false;
};
