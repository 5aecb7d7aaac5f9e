#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>

#include <functional>

class QPushButton;

// A compact control for a reference field: a look-up button (the owner's selection, through
// OnLookupButtonClick) and a clear button side by side, covering the edit that carries the field's
// text. The look-up glyph tells a required reference ("NV_RBFIND") from an optional one
// ("NV_RBELLIPSIS"); F3 looks up, Delete clears, Esc takes a change back.
class TNVDbReferenceButtons : public QLineEdit, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TNVDbReferenceButtons(QWidget* parent = nullptr);
    ~TNVDbReferenceButtons() override;

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value);
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value);
    QKeySequence LookupShortCut() const { return m_lookupShortCut; }
    void SetLookupShortCut(const QKeySequence& value) { m_lookupShortCut = value; }
    QKeySequence ClearShortCut() const { return m_clearShortCut; }
    void SetClearShortCut(const QKeySequence& value) { m_clearShortCut = value; }
    // True when the field is null (or there is none).
    bool IsEmpty() const;

    TNotifyEvent OnLookupButtonClick;
    TNotifyEvent OnClearButtonClick;

    // Look up: fires OnLookupButtonClick when the record can be edited. Clear: fires OnClearButtonClick
    // when assigned, else clears the field; nothing when the record cannot be edited.
    void Lookup();
    void Clear();
    // Clears the field; EDatabaseError when the record cannot be edited.
    void ClearFieldContent();

    QPushButton* LookupButton() const { return m_lookupButton; }
    QPushButton* ClearButton() const { return m_clearButton; }
    // The glyph name the look-up button shows.
    QString ImageName() const { return m_imageName; }
    QMenu* PopupMenu() const { return m_popupMenu; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPushButton* CreateButton(const QString& hint, const QString& glyphName,
                              void (TNVDbReferenceButtons::*command)());
    void LoadFromField();
    void UpdateButtons();
    void LayoutButtons();

    TNVXDBFieldBinding m_binding;
    QPushButton* m_lookupButton;
    QPushButton* m_clearButton;
    QMenu* m_popupMenu;
    QKeySequence m_lookupShortCut{Qt::Key_F3};
    QKeySequence m_clearShortCut{Qt::Key_Delete};
    QString m_imageName = QStringLiteral("NV_RBELLIPSIS");
    bool m_loading = false;
};
