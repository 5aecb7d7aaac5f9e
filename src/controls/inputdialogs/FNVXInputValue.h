#pragma once

#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXModalResult.h"

#include <optional>

class TNVXButton;
class TNVXButtonEdit;
class TNVXCurrencyEdit;
class TNVXMaskEdit;
class TNVXPanel;

// The value input dialog: a caption, and one editor with the prompt as its caption (a text, an amount
// or a date), OK and Cancel. The editors not asked for stay hidden.
class TfmInputValue : public TNVXDialog {
    Q_OBJECT
public:
    TfmInputValue();

    TNVXPanel* paBottom() const { return m_bottom; }
    TNVXPanel* paButtons() const { return m_buttons; }
    TNVXPanel* paClient() const { return m_client; }
    TNVXButton* bbOK() const { return m_ok; }
    TNVXButton* bbCancel() const { return m_cancel; }
    TNVXMaskEdit* MaskEdit() const { return m_maskEdit; }
    TNVXCurrencyEdit* MoneyEdit() const { return m_moneyEdit; }
    TNVXButtonEdit* EditSearch() const { return m_editSearch; }

    // Each shows its editor with the request's caption, prompt and value.
    void PrepareString(const TInputStringRequest& request);
    void PrepareInteger(const TInputIntegerRequest& request);
    void PrepareFloat(const TInputFloatRequest& request);
    void PrepareDate(const TInputDateRequest& request);

    // The values of the editors: the text; the amount; the amount truncated to a whole number; the
    // date, nothing when the date editor is blank (a text that is no date raises EConvertError).
    QString StringValue() const;
    double FloatValue() const;
    int IntegerValue() const;
    std::optional<TDateTime> DateValue() const;

    // OK on a date that does not convert reports the error and leaves the dialog open on the editor.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepare(const QString& caption, const QString& prompt, QWidget* editor);

    TNVXPanel* m_bottom;
    TNVXPanel* m_buttons;
    TNVXPanel* m_client;
    TNVXButton* m_ok;
    TNVXButton* m_cancel;
    TNVXMaskEdit* m_maskEdit;
    TNVXCurrencyEdit* m_moneyEdit;
    TNVXButtonEdit* m_editSearch;
};

// The real dialogs, as the standard dialog service shows them; the program asks the dialog service
// (TNVXDialogService::Current()), which tests script.
namespace FNVXInputValue {

std::optional<QString> InputStringValue(const TInputStringRequest& request);
std::optional<int> InputIntegerValue(const TInputIntegerRequest& request);
std::optional<double> InputFloatValue(const TInputFloatRequest& request);
std::optional<TDateTime> InputDateValue(const TInputDateRequest& request);

} // namespace FNVXInputValue
