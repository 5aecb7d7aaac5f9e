/*
 * Covers a line edit with two push buttons and ties both to one database field through m_binding.
 * Notifications of the data link load the field's text and switch the buttons; clicks, menu
 * entries and shortcut keys end in Lookup or Clear, which ask the binding to begin a change before
 * they act. The edit keeps the keyboard focus, so shortcuts and leaving the control are handled
 * here and not in the buttons. The m_loading flag separates text that comes from the field from
 * text that changes it.
 */
#include "databinding/controls/NVXDBReferenceButtons.h"

#include "controls/base/NVXGuard.h"
#include "core/NVCommonMessages.h"
#include "core/NVLibMessages.h"
#include "databinding/controls/NVXDBGlyphs.h"
#include "platform/Exceptions.h"
#include "platform/db/Field.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>

TNVDbReferenceButtons::TNVDbReferenceButtons(QWidget* parent)
    : QLineEdit(parent), TNVXBoundLabelOwner(this), m_binding(this), m_popupMenu(new QMenu(this)) {
    m_popupMenu->setObjectName(QStringLiteral("ReferenceButtonsPopUpMenu"));
    // CreateButton adds to m_popupMenu and reads m_imageName, so both must have their values
    // before this call; the initialisers provide them.
    m_lookupButton =
        CreateButton(NVCommonMessages::MsgLookupCaption(), m_imageName, &TNVDbReferenceButtons::Lookup);
    m_lookupButton->setObjectName(QStringLiteral("LookupButton"));
    m_clearButton = CreateButton(NVCommonMessages::MsgClearCaption(), QStringLiteral("NV_RBCLEAR"),
                                 &TNVDbReferenceButtons::Clear);
    m_clearButton->setObjectName(QStringLiteral("ClearButton"));
    setCursor(Qt::PointingHandCursor);
    TFieldDataLink& link = m_binding.DataLink();
    // The text is loaded before the buttons are switched, and both read the field afresh, so a
    // change of record needs no state of its own here.
    link.OnDataChange = [this] {
        LoadFromField();
        UpdateButtons();
    };
    link.OnUpdateData = [this] {
        if (TField* field = m_binding.Field()) field->SetText(text());
    };
    link.OnEditingChange = [this] { setReadOnly(!m_binding.DataLink().Editing()); };
    link.OnActiveChange = [this] { UpdateButtons(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    // Text set by LoadFromField also raises textChanged; without the m_loading test, showing a
    // record would mark it as changed.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
    setReadOnly(true);
    resize(42, 21);
    LayoutButtons();
    UpdateButtons();
}

// The handlers use the buttons and the text, so they are dropped before the members and child
// widgets go.
TNVDbReferenceButtons::~TNVDbReferenceButtons() {
    m_binding.DataLink().OnDataChange = nullptr;
    m_binding.DataLink().OnActiveChange = nullptr;
    m_binding.DataLink().OnEditingChange = nullptr;
}

QPushButton* TNVDbReferenceButtons::CreateButton(const QString& hint, const QString& glyphName,
                                                 void (TNVDbReferenceButtons::*command)()) {
    auto* button = new QPushButton(this);
    button->setToolTip(hint);
    button->setIcon(NVXDBGlyphs::Glyph(glyphName));
    // A click must not take the focus from the edit, or keyPressEvent would stop receiving the
    // shortcuts.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    // The button and its menu entry share one runner. UpdateButtons switches the buttons and not
    // the menu entries, so for the menu it is BeginChange in the command that decides.
    const auto run = [this, command] { NVXGuard::Run([this, command] { (this->*command)(); }); };
    connect(button, &QPushButton::clicked, this, run);
    connect(m_popupMenu->addAction(hint), &QAction::triggered, this, run);
    return button;
}

void TNVDbReferenceButtons::SetDataField(const QString& value) {
    m_binding.SetDataField(value);
    UpdateButtons();
}

void TNVDbReferenceButtons::SetReadOnly(bool value) {
    m_binding.SetReadOnly(value);
    UpdateButtons();
}

bool TNVDbReferenceButtons::IsEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->IsNull();
}

void TNVDbReferenceButtons::LoadFromField() {
    const TField* field = m_binding.Field();
    m_loading = true;
    setText(field ? field->Text() : QString());
    m_loading = false;
}

// Look-up needs a field, an active link and a writable binding; clear also needs a value to
// remove. With a null field in an editable dataset, look-up is enabled and clear is not.
void TNVDbReferenceButtons::UpdateButtons() {
    const TField* field = m_binding.Field();
    if (!field || !m_binding.DataLink().Active() || ReadOnly()) {
        m_lookupButton->setEnabled(false);
        m_clearButton->setEnabled(false);
        return;
    }
    const QString imageName =
        field->Required() ? QStringLiteral("NV_RBFIND") : QStringLiteral("NV_RBELLIPSIS");
    // m_imageName remembers the glyph on show, so the icon is fetched again just when the field
    // turns from optional to required or back.
    if (imageName != m_imageName) {
        m_imageName = imageName;
        m_lookupButton->setIcon(NVXDBGlyphs::Glyph(imageName));
    }
    m_lookupButton->setEnabled(true);
    m_clearButton->setEnabled(!field->IsNull());
}

void TNVDbReferenceButtons::Lookup() {
    if (m_binding.BeginChange() && OnLookupButtonClick) OnLookupButtonClick(this);
}

// An assigned OnClearButtonClick replaces the clearing altogether: the field then keeps its value
// unless the handler clears it.
void TNVDbReferenceButtons::Clear() {
    if (!m_binding.BeginChange()) return;
    if (OnClearButtonClick)
        OnClearButtonClick(this);
    else if (TField* field = m_binding.Field())
        field->Clear();
    else
        QLineEdit::clear();
}

// Differs from Clear in two ways: a refused change is an exception, and OnClearButtonClick is not
// asked.
void TNVDbReferenceButtons::ClearFieldContent() {
    if (!m_binding.BeginChange()) throw EDatabaseError(NVLibMessages::MsgErrNoEditingDataset());
    if (TField* field = m_binding.Field()) field->Clear();
}

void TNVDbReferenceButtons::keyPressEvent(QKeyEvent* event) {
    // The shortcuts match whatever the shift state.
    const QKeySequence pressed(event->key());
    if (event->key() == Qt::Key_Escape) {
        m_binding.Reset();
    } else if (!m_clearShortCut.isEmpty() && pressed[0].key() == m_clearShortCut[0].key()) {
        NVXGuard::Run([this] { Clear(); });
    } else if (!m_lookupShortCut.isEmpty() && pressed[0].key() == m_lookupShortCut[0].key()) {
        NVXGuard::Run([this] { Lookup(); });
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        // The text lies under the buttons: typing into it blind would change the reference unseen.
    } else {
        // Navigation keys such as Tab or the arrows have no printable text and keep the line
        // edit's behaviour; the branches above swallow their key.
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TNVDbReferenceButtons::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a popup is not leaving the field, so the binding's Exit is held
    // back until the focus really moves on.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field()) m_binding.Exit();
}

void TNVDbReferenceButtons::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    LayoutButtons();
}

// The two buttons share the whole control: look-up on the left half, clear on the right.
void TNVDbReferenceButtons::LayoutButtons() {
    const QRect client = rect();
    // An odd width gives its spare pixel to the clear button: 43 pixels become 21 and 22.
    const int half = client.width() / 2;
    m_lookupButton->setGeometry(0, 0, half, client.height());
    m_clearButton->setGeometry(half, 0, client.width() - half, client.height());
}

void TNVDbReferenceButtons::contextMenuEvent(QContextMenuEvent* event) {
    m_popupMenu->popup(event->globalPos());
}
