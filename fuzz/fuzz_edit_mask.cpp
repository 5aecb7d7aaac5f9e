// Edit masks: the input's first line as a mask, the rest as a value. The mask is parsed with two sets
// of regional settings and translated into Qt's input mask; the value is laid out through it, and
// what was laid out is read back (complete, empty, the value with and without its literals), as a
// masked edit does. A laid-out text has one character per place of the mask.
#include "FuzzSupport.h"
#include "FuzzWidgets.h"

#include "controls/edits/NVXMask.h"
#include "controls/base/NVXTranslators.h"
#include "platform/MaskText.h"

using namespace FuzzSupport;

namespace {

FormatSettings DayFirst() {
    FormatSettings fs = FormatSettings::Invariant();
    fs.DateSeparator = u'.';
    fs.TimeSeparator = u'.';
    return fs;
}

void LayOut(const QString& maskText, const QString& value, const FormatSettings& fs) {
    Refusing([&] {
        const MaskText::EditMask mask(maskText, fs);
        const QString laidOut = mask.FormatText(value);
        const auto places = qsizetype(mask.Positions().size());
        if (places > 0 && laidOut.size() != places) Fault("a laid-out text is not one character a place");
        if (places == 0 && laidOut != value) Fault("a mask without places changed the value");
        (void)mask.IsTextComplete(laidOut);
        (void)mask.IsTextEmpty(laidOut);
        NVXTranslators::EditMaskToInputMask(maskText, fs);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWidgets::SetUpWidgets();
    const QString text = Text(data, size);
    const qsizetype end = text.indexOf(u'\n');
    const QString mask = end < 0 ? text : text.left(end);
    const QString value = end < 0 ? QString() : text.mid(end + 1);
    LayOut(mask, value, FormatSettings::Invariant());
    LayOut(mask, value, DayFirst());
    Refusing([&] {
        const QString laidOut = MaskText::FormatMaskText(mask, value);
        NVXMask::MaskedValue(mask, laidOut, true);
        NVXMask::MaskedValue(mask, laidOut, false);
        NVXMask::MaskedValue(mask, value, true);
    });
    // the edit as a form holds it: Qt's input mask over the typed value
    Refusing([&] {
        TNVXMaskEdit edit;
        edit.SetEditMask(mask);
        edit.setText(value);
        (void)edit.Text();
        (void)edit.IsEmpty();
    });
    return 0;
}
