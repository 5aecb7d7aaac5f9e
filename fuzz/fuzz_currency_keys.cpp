// The amount edit's key engine: the input's first bytes choose the field format, the separators, the
// signs allowed and the maximum length; every further byte is a key, or moves the caret and the
// selection as a mouse would. The engine may ignore a key, but after each one the caret and the
// selection lie within the text, and the text stays an amount the edit may hold.
#include "FuzzSupport.h"

#include "controls/edits/NVXCurrencyEngine.h"

#include <array>

using namespace FuzzSupport;

namespace {

// Formats as fields give them: fixed decimals, none, optional ones (zero shows as "0"), a currency
// sign and a literal text that go.
const std::array<QString, 6> FieldFormats = {QStringLiteral("#,##0.00"), QStringLiteral("###0"),
                                             QStringLiteral("#,##0.##"), QStringLiteral("€ #,##0.000"),
                                             QStringLiteral("0.0"),      QStringLiteral("#,##0.00 'EUR'")};

// The keys the edit passes on: digits, Backspace, Escape, the separators and signs, a letter, and
// the Delete key, which goes through KeyDown alone.
const std::array<char16_t, 18> Keys = {u'0', u'1', u'5', u'9', u'\b', u'\b', u'\b', u'\x1b', u'.',
                                       u',', u'-', u'+', u'a', u' ',  0x7f,  0x7f,  u'7',    u'0'};

struct TCursor {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Done() const { return at >= size; }
    uint8_t Next() { return at < size ? data[at++] : 0; }
};

void CheckState(const TNVXCurrencyEngine& engine, const TNVXCurrencyState& state) {
    const int length = int(state.Text.size());
    if (state.SelStart < 0 || state.SelStart > length) Fault("caret outside the text");
    if (state.SelLength < 0 || state.SelStart + state.SelLength > length) Fault("selection outside the text");
    QString again;
    if (!engine.TryReformat(state.Text, again)) Fault("the text is no amount");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TCursor input{data, size};
    TNVXCurrencyEngine engine;
    const uint8_t setup = input.Next();
    engine.Layout = TNVXCurrencyLayout::FromFieldFormat(FieldFormats[setup % FieldFormats.size()]);
    FormatSettings settings = FormatSettings::Invariant();
    if (setup & 0x08) {
        settings.DecimalSeparator = u',';
        settings.ThousandSeparator = u'.';
    }
    engine.Settings = settings;
    const TNumberValues signs[] = {nvPositive, nvNegative, nvPositive | nvNegative};
    engine.SetNumberValues(signs[(setup >> 4) % 3]);
    engine.SetMaxLength(1 + input.Next() % 24);
    if (setup & 0x80) engine.Sigla = QStringLiteral("€");

    TNVXCurrencyState state;
    state.Text = engine.AddSymbol(engine.Reformat(QString()));
    engine.Enter(state);
    CheckState(engine, state);
    while (!input.Done()) {
        const uint8_t byte = input.Next();
        if (byte >= 0xE0) {
            // a click or a drag of the mouse: a caret and a selection anywhere in the text
            const int length = int(state.Text.size());
            state.SelStart = input.Next() % (length + 1);
            state.SelLength = (byte & 0x10) ? input.Next() % (length - state.SelStart + 1) : 0;
            continue;
        }
        const char16_t key = Keys[byte % Keys.size()];
        if (key == 0x7f) {
            engine.KeyDown(state, Qt::Key_Delete, Qt::NoModifier);
        } else {
            const int code = key >= u'0' && key <= u'9' ? Qt::Key_0 + (key - u'0')
                             : key == u'\b'             ? Qt::Key_Backspace
                             : key == u'\x1b'           ? Qt::Key_Escape
                                                        : Qt::Key_unknown;
            if (!engine.KeyDown(state, code, Qt::NoModifier)) engine.KeyPress(state, QChar(key));
        }
        CheckState(engine, state);
    }
    return 0;
}
