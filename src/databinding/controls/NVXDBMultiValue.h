#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXExtCtrls.h"
#include "databinding/fields/NVFields.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QKeySequence>
#include <QMenu>

#include <functional>
#include <optional>

class QPushButton;
class TNVXListBox;

namespace NVXDBMultiValue {

// How one stored part (the field holds the parts joined by ";") is shown: a reference in upper case
// (anything from ": " on dropped), a "YYYYMMDD" date in the short date format, an integer, an amount
// with the current separators and two decimals, a number in the current format, a text as it is.
// Nothing for a part that does not convert.
std::optional<QString> ShownForm(TMultiValueContentType type, const QString& stored);
// The typed value a part sorts by (a date, a number, a text); invalid for a part that does not convert.
QVariant TypedValue(TMultiValueContentType type, const QString& stored);
// The order of two parts: by typed value, parts that do not convert after the others and among
// themselves as texts.
bool Less(TMultiValueContentType type, const QString& stored1, const QString& stored2);
// What the list shows of a reference entry: the description alone when the entry is an identifier (a
// 32-digit key or a GUID), ": " and a description; else the entry.
QString ReferenceDisplayText(const QString& entry);

} // namespace NVXDBMultiValue

// The values of a string field that holds a list separated by ";" (references, dates, integers,
// amounts, numbers or texts), in a list under a row of buttons: Add ("+"), Remove ("-"), Look up
// (ShortCut, F3: references only, handled by OnButtonClick), Clear all. Every change is written back
// to the field at once. Loading never raises: a part that repeats or does not convert is shown and
// written back as it was stored.
class TNVDbMultiValue : public TNVXPanel, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)
public:
    using TGetReferenceValue = std::function<void(QObject* sender, const QString& id, QString& description)>;

    explicit TNVDbMultiValue(QWidget* parent = nullptr);
    ~TNVDbMultiValue() override;

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value);
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value);
    TMultiValueContentType ContentType() const { return m_contentType; }
    void SetContentType(TMultiValueContentType value);
    // On: entries are kept in the order of their typed values.
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);
    QKeySequence ShortCut() const { return m_shortCut; }
    void SetShortCut(const QKeySequence& value) { m_shortCut = value; }
    // True without a field, else when the field is null.
    bool IsEmpty() const;

    std::function<void(QObject* sender)> OnButtonClick;
    const TGetReferenceValue& OnGetReferenceValue() const { return m_onGetReferenceValue; }
    // Descriptions are asked for again.
    void SetOnGetReferenceValue(TGetReferenceValue handler);

    // The entries as shown (a reference with its description: identifier, ": ", description) and as
    // stored.
    QStringList Values() const;
    QStringList StoredValues() const;
    TNVXListBox* ListBox() const { return m_listBox; }
    QPushButton* AddButton() const { return m_addButton; }
    QPushButton* DeleteButton() const { return m_deleteButton; }
    QPushButton* LookupButton() const { return m_lookupButton; }
    QPushButton* DeleteAllButton() const { return m_deleteAllButton; }
    QMenu* PopupMenu() const { return m_popupMenu; }

    // The commands; each raises EDatabaseError when the record cannot be edited, Add EComponentError
    // for a value already listed.
    void Add();
    void Remove();
    void Lookup();
    void ClearAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct TEntry {
        QString Stored;
        QString Shown;
    };

    QPushButton* CreateButton(const QString& hint, const QString& glyphName,
                              void (TNVDbMultiValue::*command)());
    void LoadValues();
    TEntry MakeEntry(const QString& stored, const QString& shown) const;
    int InsertEntry(const TEntry& entry);
    void FillListBox();
    void WriteToField();
    void UpdateButtons();
    void LayoutButtons();
    std::optional<TEntry> AskValue();

    TNVXDBFieldBinding m_binding;
    TNVXPanel* m_buttonsPanel;
    TNVXListBox* m_listBox;
    QPushButton* m_addButton;
    QPushButton* m_deleteButton;
    QPushButton* m_lookupButton;
    QPushButton* m_deleteAllButton;
    QMenu* m_popupMenu;
    QList<TEntry> m_values;
    TMultiValueContentType m_contentType = mcReference;
    QKeySequence m_shortCut{Qt::Key_F3};
    TGetReferenceValue m_onGetReferenceValue;
    QString m_oldValue;
    bool m_sorted = true;
    bool m_updatingField = false;
};
