#pragma once

#include "databinding/exposers/VaultExposer.h"
#include "platform/db/DataLink.h"
#include "platform/db/FieldClasses.h"

#include <QPointer>
#include <QString>

#include <memory>

class TDataSource;
class TVaultExposer;

// The link of a detail exposer to its master's data source: its subject is the master exposer's current
// object, or the object a property path of that object holds.
class TVaultExposerLink : public TDetailDataLink {
public:
    explicit TVaultExposerLink(TVaultCustomExposer* detailExposer);

    TVaultCustomExposer* DetailExposer() const { return m_detailExposer; }
    const QString& MasterProperty() const { return m_masterProperty; }
    void SetMasterProperty(const QString& value) { m_masterProperty = value; }
    // The linked dataset; null without one. "Invalid master dataset class %s. Class %s required." when
    // it is not an exposer.
    TVaultCustomExposer* MasterExposer() const;
    // Null without a master exposer; else its current object, or with MasterProperty the object that
    // path of it holds ("%s is not a published object property" when the path holds no object).
    TObject* Subject() const;

    void DataEvent(TDataEvent event, TField* field, int distance) override;

protected:
    // Opening and closing the master are both changes the detail follows.
    void ActiveChanged() override;

private:
    QPointer<TVaultCustomExposer> m_detailExposer;
    QString m_masterProperty;
};

// An exposer whose subject is handed over (Subject), is the current object of a master exposer
// (MasterSource, optionally a property of it: MasterProperty), or, as the nested dataset of a parent
// exposer's dataset field, is the object whose container that field names.
class TVaultExposer : public TVaultCustomExposer {
    Q_OBJECT

public:
    explicit TVaultExposer(QObject* parent = nullptr);
    ~TVaultExposer() override;

    TObject* Subject() const { return m_subject.get(); }
    // Another subject cancels the pending changes of the record, forgets the accessor and reopens
    // (an open exposer resets in place, a closed one opens).
    virtual void SetSubject(TObject* value);

    TVaultExposerLink* MasterLink();
    TDataSource* MasterSource() const;
    // Another data source rebinds the link and resets the exposer.
    void SetMasterSource(TDataSource* value);
    QString MasterProperty() const;
    void SetMasterProperty(const QString& value);

    // Binds the exposer to the field's container at once (the field's dataset must be an exposer).
    void SetDataSetField(TDataSetField* field) override;

protected:
    TObject* GetSubject() override { return m_subject.get(); }
    virtual void SubjectChanged();
    void ParentScrolled() override;
    void DoParentScroll() override;
    TDataSet* CreateNestedDataSet(TDataSetField* field) override;
    // Takes the subject and the settings of the dataset field's container from the parent exposer.
    void BindToDataSetField();

private:
    void MasterChanged();

    TVaultObjectHandle m_subject;
    std::unique_ptr<TVaultExposerLink> m_masterLink;
    QPointer<TVaultCustomExposer> m_registeredMaster;
    bool m_destroying = false;
};

namespace VaultSubjectExposer {

// A nested exposer of class E for the field of the parent: owned by the parent, named after both
// (the field's name without points), bound to the field.
template <class E> E* CreateNested(TDataSet* parent, TDataSetField* field) {
    auto* nested = new E(parent);
    nested->setObjectName(parent->objectName() + QString(field->FieldName()).remove(u'.'));
    nested->SetDataSetField(field);
    return nested;
}

} // namespace VaultSubjectExposer
