// The number box's expressions: the input as a typed or pasted text, evaluated with either decimal
// separator, then taken by a box (whole numbers, decimals, amounts) on Enter as a user would. An
// expression may be refused, a too deep one only with our error, and then the box shows one message
// and keeps the text as bad; a value it takes is a number.
#include "FuzzSupport.h"
#include "FuzzWidgets.h"

#include "controls/edits/NumberBox.h"

#include <QKeyEvent>

#include <cmath>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWidgets::TSilentDialogs& dialogs = FuzzWidgets::SetUpWidgets();
    const QString text = Text(data, size);
    bool tooDeep = false;
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        try {
            const std::optional<double> value = NumberBox::EvaluateExpression(text, separator);
            if (value && !std::isfinite(*value)) Fault("an expression gave no number");
        } catch (const EConvertError&) {
            tooDeep = true;
        }
    }
    for (const TNumberBoxMode mode : {nbmInteger, nbmFloat, nbmCurrency}) {
        TNumberBox box;
        box.SetMode(mode);
        box.SetAcceptExpressions(true);
        box.SetText(text);
        const int before = dialogs.Messages;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        if (dialogs.Messages > before + 1) Fault("more than one message for one text");
        if (dialogs.Messages > before && (!tooDeep || !box.HasBadText()))
            Fault("a message without a too deep expression kept");
        if (!box.HasBadText() && !box.IsEmpty() && std::isnan(box.Value()))
            Fault("a value that is no number");
    }
    return 0;
}
