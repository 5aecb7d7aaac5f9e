/*
 * Asks the user for one text, whole number, amount or date in a modal dialog that holds three
 * editors and reveals the one needed. Each Input function makes a fresh form, calls the matching
 * Prepare method, runs the form and reads the value back after OK; otherwise the answer is empty.
 * Whole numbers and amounts share the money editor. The form keeps no field for the kind of
 * request: done and showEvent tell it from which editor's box is visible. One Prepare call
 * therefore belongs before exec, and a second for another editor would leave two showing.
 */
#include "controls/inputdialogs/FNVXInputValue.h"

#include "controls/edits/NVXButtonEdit.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXCurrencyEdit.h"
#include "controls/inputdialogs/NVXDialogParts.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXMask.h"
#include "core/NVCommonMessages.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>

namespace {

// The integer dialog's edit: room for a sign and nine digits with their grouping.
constexpr int IntegerMaxLength = 11;
// The narrowest the editor is shown, so a short value still leaves room to type.
constexpr int MinimumEditorWidth = 260;

// Runs the form modally and answers the value the editor holds when the user confirmed.
template <class T, class Read> std::optional<T> Run(TfmInputValue& form, Read read) {
    // The closed form still exists here, so the reader can query its editors.
    if (form.exec() != mrOk) return std::nullopt;
    return read();
}

} // namespace

// Members are initialised in the order the header declares them. Keep m_bottom ahead of m_buttons,
// and m_buttons ahead of the two buttons, because each serves as parent to the next.
TfmInputValue::TfmInputValue()
    : m_bottom(NVXDialogParts::Panel(QStringLiteral("paBottom"), this)),
      m_buttons(NVXDialogParts::Panel(QStringLiteral("paButtons"), m_bottom)),
      m_client(NVXDialogParts::Panel(QStringLiteral("paClient"), this)),
      m_ok(NVXDialogParts::Button(QStringLiteral("bbOK"), NVCommonMessages::MsgStrOk(), mrOk, m_buttons)),
      m_cancel(NVXDialogParts::Button(QStringLiteral("bbCancel"), NVCommonMessages::MsgStrCancel(), mrCancel,
                                      m_buttons)),
      m_maskEdit(new TNVXMaskEdit), m_moneyEdit(new TNVXCurrencyEdit), m_editSearch(new TNVXButtonEdit) {
    setObjectName(QStringLiteral("fmInputValue"));
    setWindowTitle(QStringLiteral("Input"));
    // The form's own face, whatever the parent's.
    setFont(QFont(QStringLiteral("DejaVu Sans"), QApplication::font().pointSize()));
    m_ok->SetDefault(true);
    m_cancel->SetCancel(true);
    // The buttons never take the focus from the editor (Enter and Esc press them): leaving the date
    // editor checks its text, and an error shown as Cancel is pressed would keep the dialog open.
    m_ok->setFocusPolicy(Qt::NoFocus);
    m_cancel->setFocusPolicy(Qt::NoFocus);

    m_maskEdit->setObjectName(QStringLiteral("MaskEdit"));
    m_moneyEdit->setObjectName(QStringLiteral("MoneyEdit"));
    m_moneyEdit->SetNumberValues(nvNegative | nvPositive);
    m_moneyEdit->SetSigla(QString());
    m_editSearch->setObjectName(QStringLiteral("EditSearch"));
    m_editSearch->SetButtonEditStyle(besDate);

    auto* editors = new QVBoxLayout(m_client);
    editors->setContentsMargins(12, 12, 12, 4);
    // Each editor gets a box that becomes its parent widget; prepare, done and showEvent reach the
    // box through parentWidget(). Hiding the box rather than the editor removes the caption along
    // with it, and a hidden box takes no room in the layout.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_maskEdit, m_moneyEdit, m_editSearch}) {
        auto* box = new TNVXBoundBox(editor, m_client);
        box->setMinimumWidth(MinimumEditorWidth);
        box->hide();
        editors->addWidget(box);
    }
    editors->addStretch();

    NVXDialogParts::Row(m_buttons, {m_ok, m_cancel});
    QHBoxLayout* bottom = NVXDialogParts::Row(m_bottom, {m_buttons});
    bottom->setContentsMargins(12, 4, 12, 12);
    // The stretch in front pushes the buttons to the right edge.
    bottom->insertStretch(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_client, 1);
    layout->addWidget(m_bottom);
    // The dialog keeps to its size hint, so it adapts when prepare reveals a box, and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmInputValue::prepare(const QString& caption, const QString& prompt, QWidget* editor) {
    setWindowTitle(caption);
    // The cast is to a reference, so an editor that is no TNVXBoundLabelOwner raises std::bad_cast
    // instead of yielding a null pointer.
    dynamic_cast<TNVXBoundLabelOwner&>(*editor).SetBoundCaption(prompt);
    editor->parentWidget()->show();
}

void TfmInputValue::PrepareString(const TInputStringRequest& request) {
    // Mask and validator are in place before the start value goes in. The validator has the edit
    // as its parent and is deleted with it.
    if (!request.EditMask.isEmpty()) m_maskEdit->SetEditMask(request.EditMask);
    if (request.UpperCase) m_maskEdit->setValidator(new TCharCaseValidator(ecUpperCase, m_maskEdit));
    m_maskEdit->setText(request.Value);
    prepare(request.Caption, request.Prompt, m_maskEdit);
}

void TfmInputValue::PrepareInteger(const TInputIntegerRequest& request) {
    m_moneyEdit->SetMaxLength(IntegerMaxLength);
    m_moneyEdit->SetDecimals(0);
    // A double holds every int exactly, so the start value loses nothing on the way through the
    // amount editor.
    m_moneyEdit->SetTextAsFloat(request.Value);
    prepare(request.Caption, request.Prompt, m_moneyEdit);
}

void TfmInputValue::PrepareFloat(const TInputFloatRequest& request) {
    m_moneyEdit->SetDecimals(request.Decimals);
    m_moneyEdit->SetTextAsFloat(request.Value);
    prepare(request.Caption, request.Prompt, m_moneyEdit);
}

void TfmInputValue::PrepareDate(const TInputDateRequest& request) {
    m_editSearch->SetDateTimeValue(request.Value);
    prepare(request.Caption, request.Prompt, m_editSearch);
}

QString TfmInputValue::StringValue() const {
    return m_maskEdit->Text();
}

double TfmInputValue::FloatValue() const {
    return m_moneyEdit->TextAsFloat();
}

int TfmInputValue::IntegerValue() const {
    // The edit's length keeps typed values in range; a caller's larger start value is held, not wrapped.
    return static_cast<int>(std::clamp(std::trunc(FloatValue()), double(INT_MIN), double(INT_MAX)));
}

std::optional<TDateTime> TfmInputValue::DateValue() const {
    // Blank is a valid answer and is sorted out before the conversion, which raises an error for
    // text that is no date.
    if (m_editSearch->IsEmpty()) return std::nullopt;
    return StrToDateTime(m_editSearch->text().trimmed());
}

void TfmInputValue::done(int result) {
    // isVisibleTo asks whether the box was revealed within the dialog, whether or not the dialog
    // itself is on screen. Text and number requests skip the date handling this way.
    if (m_editSearch->parentWidget()->isVisibleTo(this)) {
        // DateValue is called just for the error it may raise; its result is dropped. When the
        // guard reports failure, the return skips the base class's done, so exec goes on running.
        // A blank date passes.
        if (result == mrOk && !NVXGuard::Run([this] { (void)DateValue(); })) {
            m_editSearch->setFocus(Qt::OtherFocusReason);
            return;
        }
        // Leaving the edit checks its text: a text given up with the dialog is no error.
        if (result != mrOk) m_editSearch->clear();
    }
    TNVXDialog::done(result);
}

void TfmInputValue::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    // The first revealed editor takes the focus, so the user can type at once; the buttons never
    // take it.
    for (QWidget* editor : std::initializer_list<QWidget*>{m_moneyEdit, m_maskEdit, m_editSearch}) {
        if (editor->parentWidget()->isVisibleTo(this)) {
            editor->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

namespace FNVXInputValue {

std::optional<QString> InputStringValue(const TInputStringRequest& request) {
    TfmInputValue form;
    form.PrepareString(request);
    // The type is spelled out because T appears only in Run's return type and cannot be deduced.
    return Run<QString>(form, [&] { return form.StringValue(); });
}

std::optional<int> InputIntegerValue(const TInputIntegerRequest& request) {
    TfmInputValue form;
    form.PrepareInteger(request);
    return Run<int>(form, [&] { return form.IntegerValue(); });
}

std::optional<double> InputFloatValue(const TInputFloatRequest& request) {
    TfmInputValue form;
    form.PrepareFloat(request);
    return Run<double>(form, [&] { return form.FloatValue(); });
}

std::optional<TDateTime> InputDateValue(const TInputDateRequest& request) {
    TfmInputValue form;
    form.PrepareDate(request);
    if (form.exec() != mrOk) return std::nullopt;
    // An empty answer means either that the user did not confirm or that OK was pressed on a blank
    // editor; the caller cannot tell which. done has already tried this conversion before letting
    // OK through.
    return form.DateValue();
}

} // namespace FNVXInputValue
