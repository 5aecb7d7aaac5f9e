#pragma once

#include "controls/edits/NVXButtonEdit.h"
#include "databinding/controls/NVXDBCtrls.h"

// The bound edit with a button at its trailing end (TNVXEditButton): what the button picks (a date from
// the picker, a file, a folder, a colour) goes to the field, once the record can be edited. A date or
// date-time field makes it a date edit, and a date-time field whose mask asks for minutes or seconds
// turns it into that date-time style when the button is first pressed. A disabled or read-only edit over
// a file-name field opens the file with the file openers.
class TNVXDBButtonEdit : public TNVXDBEdit, protected INVXButtonEditHost {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool Collapsed READ Collapsed WRITE SetCollapsed)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
public:
    explicit TNVXDBButtonEdit(QWidget* parent = nullptr);

    // A date or date-time field sets besDate.
    void SetDataField(const QString& value);

    TButtonEditStyle ButtonEditStyle() const { return m_button.Style(); }
    void SetButtonEditStyle(TButtonEditStyle value) { m_button.SetStyle(value); }
    int ButtonWidth() const { return m_button.Width(); }
    void SetButtonWidth(int value) { m_button.SetWidth(value); }
    int ShortCut() const { return m_button.ShortCut(); }
    void SetShortCut(int key) { m_button.SetShortCut(key); }
    bool Collapsed() const { return m_button.Collapsed(); }
    void SetCollapsed(bool value) { m_button.SetCollapsed(value); }
    void SetOnButtonEditClick(std::function<void()> handler) {
        m_button.OnButtonEditClick = std::move(handler);
    }
    void SetBeforeFileDialog(std::function<void(TFileDialogRequest&)> hook) {
        m_button.BeforeFileDialog = std::move(hook);
    }
    void SetBeforeColorDialog(std::function<void(QColorDialog&)> hook) {
        m_button.BeforeColorDialog = std::move(hook);
    }
    QAction* ButtonAction() const { return m_button.Action(); }

    void ButtonClick() override;
    // Whether the field may take a value now: the record is edited, or its data source edits by itself.
    bool CanChangeData() const;
    // Puts the record in edit state and gives the field the value; nothing when the data cannot change.
    void SetFieldValue(const QVariant& value);

protected:
    bool Locked() const override { return !isEnabled() || ReadOnly(); }
    bool CanChange() const override { return !Locked() && CanChangeData(); }
    void WriteValue(const QString& text, const QVariant& value) override;
    void ClearValue() override;
    // The field's display label.
    QString DialogTitle() const override;
    // The library string field's own filter, else all files.
    QString DialogFilter() const override;
    // The value of a file-name field; nothing for other fields.
    QString FileNameToOpen() const override;
    QObject* FileComponent() const override;
    // A date field's edit format: the picker speaks the layout the edit shows.
    QString DateTimeFormat() const override;

    void keyPressEvent(QKeyEvent* event) override;

private:
    TNVXEditButton m_button;
};
