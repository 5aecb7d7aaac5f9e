/*
 * Connects a scrolling multi-field panel to its data source. The link forwards notifications to
 * the panel's virtual methods, running nearly all of them under NVXGuard, and falls silent once it
 * is detached. The panel base owns the canvas that carries the controls and leaves creating,
 * arranging and focusing them to the derived class.
 */
#include "databinding/controls/NVXLayoutBase.h"

#include "controls/base/NVXGuard.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QEvent>

// The data source's notifications come from whoever changed the dataset: a failure of the panel
// (a control that cannot be made) is reported, not thrown back at them.
void TNVXMultiDataLink::Detach() {
    // The pointer goes first, so whatever notification leaving the data source raises finds no
    // panel.
    m_panel = nullptr;
    SetDataSource(nullptr);
}

void TNVXMultiDataLink::ActiveChanged() {
    if (!m_panel) return;
    NVXGuard::Run([this] { m_panel->ActiveChanged(Active()); });
}

void TNVXMultiDataLink::DataSetChanged() {
    if (!m_panel) return;
    NVXGuard::Run([this] { m_panel->DataSetChanged(); });
}

void TNVXMultiDataLink::EditingChanged() {
    if (!m_panel) return;
    NVXGuard::Run([this] { m_panel->EditingChanged(); });
}

void TNVXMultiDataLink::FocusControl(TField* field) {
    if (!m_panel) return;
    NVXGuard::Run([this, field] { m_panel->SetSelectedField(field); });
}

void TNVXMultiDataLink::LayoutChanged() {
    if (!m_panel) return;
    NVXGuard::Run([this] { m_panel->LayoutChanged(); });
}

void TNVXMultiDataLink::RecordChanged(TField* field) {
    // A change of a single field is left alone; the panel hears of changes to the record as a
    // whole.
    if (field || !m_panel) return;
    NVXGuard::Run([this] { m_panel->RecordChanged(); });
}

void TNVXMultiDataLink::UpdateData() {
    // Runs without the guard, so an exception from the panel reaches whoever asked for the data.
    if (m_panel) m_panel->UpdateData();
}

TNVXDBMultiControls::TNVXDBMultiControls(QWidget* parent)
    : TNVXScrollBox(parent), m_link(this), m_canvas(new QWidget) {
    resize(200, 200);
    SetBevelOuter(bvLowered);
    SetBorderStyle(bsSingle);
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_canvas->setAutoFillBackground(false);
    setWidget(m_canvas);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(true);
}

TNVXDBMultiControls::~TNVXDBMultiControls() {
    // By now the derived part is gone and a notification would reach pure virtual methods; a
    // derived destructor has to detach earlier for the same reason.
    m_link.Detach();
}

void TNVXDBMultiControls::SetDataSource(TDataSource* value) {
    m_link.SetDataSource(value);
}

TDataSet* TNVXDBMultiControls::DataSet() const {
    return m_link.DataSet();
}

void TNVXDBMultiControls::SetSelectedField(TField* value) {
    if (SetFocusByField(value)) m_selectedField = value;
}

void TNVXDBMultiControls::changeEvent(QEvent* event) {
    TNVXScrollBox::changeEvent(event);
    if (event->type() != QEvent::FontChange) return;
    NVXGuard::Run([this] {
        if (OnFontChange) OnFontChange(this);
        // Column and row sizes depend on the font, so the controls are placed again after the
        // handler has run.
        ArrangeControls();
    });
}
