#pragma once

#include "databinding/actions/DBActns.h"
#include "platform/db/DB.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class TClientDataSet;

// Who may see and use an action: stored with the action for the forms that manage access; the action
// itself does nothing with them.
struct TNVActionAccessControlOptions {
    bool ManageVisible = false;
    bool ManageEnabled = false;
};

// The library's general action: a command with a function name, parameters and a description. Its
// hint, when none is set, is its caption followed by the description. Executing it runs OnExecute
// between the two trace points of the dataset library, the end marked also when OnExecute fails.
class TNVAction : public TAction {
    Q_OBJECT
    Q_PROPERTY(QString FunctionName READ FunctionName WRITE SetFunctionName)
    Q_PROPERTY(QString Parameters READ Parameters WRITE SetParameters)
    Q_PROPERTY(QString Description READ Description WRITE SetDescription)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
public:
    using TNotifyEvent = std::function<void(TNVAction* sender)>;

    explicit TNVAction(QObject* parent = nullptr);

    const QString& FunctionName() const { return m_functionName; }
    void SetFunctionName(const QString& value) { m_functionName = value; }
    const QString& Parameters() const { return m_parameters; }
    void SetParameters(const QString& value) { m_parameters = value; }
    const QString& Description() const { return m_description; }
    void SetDescription(const QString& value);
    // The hint set, else the caption and, when there is one, a blank and the description.
    QString Hint() const;
    void SetHint(const QString& value);
    const TNVActionAccessControlOptions& AccessControlOptions() const { return m_access; }
    void SetAccessControlOptions(const TNVActionAccessControlOptions& value) { m_access = value; }
    // The menu entry a form built for the action; held for it only.
    QObject* MenuLink() const { return m_menuLink; }
    void SetMenuLink(QObject* value) { m_menuLink = value; }

    // Triggers the action when it is enabled; answers whether it had something to run. An error of
    // OnExecute is reported, as a click's would be.
    bool Execute();

    TNotifyEvent OnExecute;

private:
    void run();
    void updateTips();

    QString m_functionName;
    QString m_parameters;
    QString m_description;
    TNVActionAccessControlOptions m_access;
    QPointer<QObject> m_menuLink;
};

// The general actions a form tells apart by their class.
class TNVCreate : public TNVAction {
    Q_OBJECT
public:
    using TNVAction::TNVAction;
};

class TNVDelete : public TNVAction {
    Q_OBJECT
public:
    using TNVAction::TNVAction;
};

class TNVSearch : public TNVAction {
    Q_OBJECT
public:
    using TNVAction::TNVAction;
};

class TNVStore : public TNVAction {
    Q_OBJECT
public:
    using TNVAction::TNVAction;
};

class TNVModalResultOK : public TNVAction {
    Q_OBJECT
public:
    using TNVAction::TNVAction;
};

class TNVModalResultCancel : public TNVAction {
    Q_OBJECT
public:
    using TNVAction::TNVAction;
};

// Moves to the first record; enabled on an open dataset that is not at its beginning.
class TNVDataSetFirst : public TDataSetAction {
    Q_OBJECT
public:
    using TDataSetAction::TDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

class TNVDataSetPrior : public TDataSetAction {
    Q_OBJECT
public:
    using TDataSetAction::TDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

// Moves to the next record; enabled on an open dataset that is not at its end.
class TNVDataSetNext : public TDataSetAction {
    Q_OBJECT
public:
    using TDataSetAction::TDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

class TNVDataSetLast : public TDataSetAction {
    Q_OBJECT
public:
    using TDataSetAction::TDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

// Reads the records again; enabled on an open dataset.
class TNVDataSetRefresh : public TDataSetAction {
    Q_OBJECT
public:
    using TDataSetAction::TDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

// The editing actions: BeforeExecute runs first (an EAbort from it ends the execution quietly), then the
// dataset's own operation.
class TNVDataSetEditingAction : public TDataSetAction {
    Q_OBJECT
public:
    using TDataSetAction::TDataSetAction;
    void ExecuteTarget(TDataSource* target) override;

    TTargetNotifyEvent BeforeExecute;

protected:
    virtual void Operate(TDataSet& dataSet) = 0;
};

// A new record, inserted before the current one, or appended at the end with AppendRecord. Enabled on an
// open dataset that can be modified and is not editing.
class TNVDataSetInsert : public TNVDataSetEditingAction {
    Q_OBJECT
    Q_PROPERTY(bool AppendRecord READ AppendRecord WRITE SetAppendRecord)
public:
    using TNVDataSetEditingAction::TNVDataSetEditingAction;
    bool AppendRecord() const { return m_appendRecord; }
    void SetAppendRecord(bool value) { m_appendRecord = value; }
    void UpdateTarget(TDataSource* target) override;

protected:
    void Operate(TDataSet& dataSet) override;

private:
    bool m_appendRecord = false;
};

// Deletes the current record; enabled on an open dataset that holds records and can be modified.
class TNVDataSetDelete : public TNVDataSetEditingAction {
    Q_OBJECT
public:
    using TNVDataSetEditingAction::TNVDataSetEditingAction;
    void UpdateTarget(TDataSource* target) override;

protected:
    void Operate(TDataSet& dataSet) override;
};

// Puts the current record into edit mode; enabled as the insert action is.
class TNVDataSetEdit : public TNVDataSetEditingAction {
    Q_OBJECT
public:
    using TNVDataSetEditingAction::TNVDataSetEditingAction;
    void UpdateTarget(TDataSource* target) override;

protected:
    void Operate(TDataSet& dataSet) override;
};

// Stores the record being edited or inserted; enabled while one is.
class TNVDataSetPost : public TNVDataSetEditingAction {
    Q_OBJECT
public:
    using TNVDataSetEditingAction::TNVDataSetEditingAction;
    void UpdateTarget(TDataSource* target) override;

protected:
    void Operate(TDataSet& dataSet) override;
};

// Drops the edits of the record being edited or inserted; enabled while one is.
class TNVDataSetCancel : public TNVDataSetEditingAction {
    Q_OBJECT
public:
    using TNVDataSetEditingAction::TNVDataSetEditingAction;
    void UpdateTarget(TDataSource* target) override;

protected:
    void Operate(TDataSet& dataSet) override;
};

// Finds a record by the value of one of its fields. With ShowParamDialog the search dialog asks for the
// field, the value and the options, starting from the last ones, and a value not found raises "Pattern
// not found!"; without it the action locates KeyValues in KeyFields with Options and only sets Found.
// Enabled on an open dataset in browse state.
class TNVDataSetSearch : public TDataSetAction {
    Q_OBJECT
    Q_PROPERTY(bool ShowParamDialog READ ShowParamDialog WRITE SetShowParamDialog)
public:
    explicit TNVDataSetSearch(QObject* parent = nullptr);

    bool ShowParamDialog() const { return m_showParamDialog; }
    void SetShowParamDialog(bool value) { m_showParamDialog = value; }
    const QString& KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString& value) { m_keyFields = value; }
    const QVariant& KeyValues() const { return m_keyValues; }
    void SetKeyValues(const QVariant& value) { m_keyValues = value; }
    TLocateOptions Options() const { return m_options; }
    void SetOptions(TLocateOptions value) { m_options = value; }
    bool Found() const { return m_found; }

    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;

private:
    bool m_showParamDialog = true;
    QString m_keyFields;
    QVariant m_keyValues;
    TLocateOptions m_options = loCaseInsensitive | loPartialKey;
    bool m_found = false;
};

// The actions on the pending changes of a client dataset: the target's, or with AllDataSets those of
// every client dataset that shares its owner. A client dataset has pending changes when it is browsing,
// its change log holds entries and it has somewhere to store them (a provider or a file name).
class TNVClientDataSetAction : public TDataSetAction {
    Q_OBJECT
    Q_PROPERTY(bool AllDataSets READ AllDataSets WRITE SetAllDataSets)
public:
    using TDataSetAction::TDataSetAction;

    bool AllDataSets() const { return m_allDataSets; }
    void SetAllDataSets(bool value);

    // A data source whose dataset is a client dataset.
    bool HandlesTarget(const TDataSource* target) const override;
    void ExecuteTarget(TDataSource* target) override;

    static bool HasPendingChanges(const TClientDataSet& dataSet);

    TTargetNotifyEvent BeforeExecute;

protected:
    static TClientDataSet* ClientDataSet(const TDataSource* target);
    // The client datasets the action concerns: the target's, or all of its owner's.
    QList<TClientDataSet*> Concerned(const TDataSource* target) const;
    // The concerned ones with pending changes.
    QList<TClientDataSet*> Pending(const TDataSource* target) const;
    QList<TDataSet*> WatchedDataSets(const TDataSource* target) const override;

private:
    bool m_allDataSets = false;
};

// Stores the pending changes; enabled when a concerned client dataset has some.
class TNVClientDataSetApplyUpdates : public TNVClientDataSetAction {
    Q_OBJECT
public:
    using TNVClientDataSetAction::TNVClientDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

// Takes the pending changes back once the user confirms; enabled as applying is.
class TNVClientDataSetCancelUpdates : public TNVClientDataSetAction {
    Q_OBJECT
public:
    using TNVClientDataSetAction::TNVClientDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};

// Writes the client dataset to its own file: XML when its full name holds "xml" anywhere (in any case:
// the extension, the name or a folder), else the binary form. Enabled on a browsing client dataset
// with changes and a file name.
class TNVClientDataSetSaveToFile : public TNVClientDataSetAction {
    Q_OBJECT
public:
    using TNVClientDataSetAction::TNVClientDataSetAction;
    void UpdateTarget(TDataSource* target) override;
    void ExecuteTarget(TDataSource* target) override;
};
