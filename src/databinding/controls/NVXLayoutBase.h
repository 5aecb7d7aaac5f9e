#pragma once

#include "controls/dialogs/NVXForms.h"
#include "platform/db/DataLink.h"

#include <QPointer>

#include <functional>

class TDataSet;
class TDataSource;
class TField;
class TNVXDBMultiControls;

// The link of a multi-field panel: every notification of the data source goes to the panel.
class TNVXMultiDataLink : public TDataLink {
public:
    explicit TNVXMultiDataLink(TNVXDBMultiControls* panel) : m_panel(panel) {}
    // Leaves the data source without telling the panel (which is being destroyed).
    void Detach();

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void EditingChanged() override;
    void FocusControl(TField* field) override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    TNVXDBMultiControls* m_panel;
};

// A scrolling panel that holds one bound control per field of a dataset: the data link and the
// operations a concrete panel fills in. The controls live on Canvas(), placed by absolute geometry. It
// has a lowered outer bevel and a single border (no bevel while the shell's flat bevels are on), may
// show a picture behind the controls (BackgroundBitmapfileName) and scrolls a line per wheel notch.
class TNVXDBMultiControls : public TNVXScrollBox {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TNVXDBMultiControls(QWidget* parent = nullptr);
    ~TNVXDBMultiControls() override;

    TDataSource* DataSource() const { return m_link.DataSource(); }
    virtual void SetDataSource(TDataSource* value);
    // The data source's dataset, or null.
    TDataSet* DataSet() const;
    TNVXMultiDataLink& DataLink() { return m_link; }

    TField* SelectedField() const { return m_selectedField; }
    // Focuses the field's control; the field is kept only when that succeeds.
    void SetSelectedField(TField* value);
    // While set, creating and arranging the controls do nothing.
    bool UpdatingControls() const { return m_updatingControls; }
    void SetUpdatingControls(bool value) { m_updatingControls = value; }
    int ClientBorderWidth() const { return m_clientBorderWidth; }
    void SetClientBorderWidth(int value) { m_clientBorderWidth = value; }
    // The widget the controls are placed on.
    QWidget* Canvas() const { return m_canvas; }

    TNotifyEvent AfterLayoutChanged;
    TNotifyEvent BeforeDestroy;
    TNotifyEvent OnFontChange;

    virtual void CreateEditControls() = 0;
    virtual void DestroyEditControls() = 0;
    virtual void ArrangeControls() = 0;
    virtual void LayoutChanged() = 0;
    virtual void RecordChanged() {}
    virtual void DataSetChanged() {}
    virtual void ActiveChanged(bool active) = 0;
    virtual void UpdateData() {}
    virtual void EditingChanged() {}
    virtual bool SetFocusByField(TField* field) = 0;
    virtual void ClearEditControls() = 0;

protected:
    // A panel's destructor calls it first: the link tells the panel nothing more.
    void DetachLink() { m_link.Detach(); }
    void changeEvent(QEvent* event) override;

private:
    TNVXMultiDataLink m_link;
    QWidget* m_canvas;
    QPointer<TField> m_selectedField;
    bool m_updatingControls = false;
    int m_clientBorderWidth = 8;
};
