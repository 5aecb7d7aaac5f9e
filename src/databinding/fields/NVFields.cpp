/*
 * Backs the field templates and classes with the work that needs no template parameter: checking
 * typed text, choosing default formats and turning values into text. Typed strings pass through
 * CheckedStringInput and colours through ColorFromText before they are stored, and both refuse bad
 * input by raising a database error. For date-times, ParseText and GetText are two directions of
 * one conversion: both ask EditFormat for the layout, so a text offered for editing can be read
 * back. When EditFormat returns an empty string, both fall back to the platform's own handling.
 */
#include "databinding/fields/NVFields.h"

#include "core/NVCommonMessages.h"
#include "core/NVStrUtils.h"
#include "platform/Exceptions.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/MaskText.h"
#include "platform/SysUtils.h"

namespace {

// GetText compares a field's edit mask with these by exact equality, so a mask spelled differently
// gets none of the zero-time or length handling.
const QString shortTimeMask = QStringLiteral("!99:99;1; ");
const QString longTimeMask = QStringLiteral("!99:99:99;1; ");
const QString dateTimeMask = QStringLiteral("!99/99/9999 99:99;1; ");

bool isHexDigits(const QString& text) {
    // An empty text passes, so the caller has to check the length itself.
    for (const QChar c : text)
        if (HexDigitValue(c) < 0) return false;
    return true;
}

} // namespace

namespace NVFields::Detail {

void CalcFieldsAfterChange(TField* field) {
    TDataSet* dataSet = field->DataSet();
    if (field->FieldKind() != fkData || !dataSet || dataSet->AutoCalcFields() || !dataSet->OnCalcFields)
        return;
    dataSet->OnCalcFields(dataSet);
}

void RaiseWrongValue(const TField& field, const QString& text) {
    DB::DatabaseError(Format(NVCommonMessages::MsgValoreCampoErrato(), {text, field.DisplayName()}));
}

QString CheckedStringInput(const TField& field, TExtFieldType type, const TStringList* allowed,
                           bool onlyAllowed, TNVCharCase charCase, const QString& text) {
    QString result = text;
    // an empty text is never checked: it always clears the field
    if (!text.isEmpty()) {
        if (type == xftComboBox && onlyAllowed) {
            // Without a list the index stays -1, so any non-empty text is refused.
            const int index = allowed ? allowed->IndexOf(text) : -1;
            if (index < 0) RaiseWrongValue(field, text);
            result = allowed->Strings(index);
        } else if (type == xftRadioGroup) {
            // the position of the chosen value, from 0 to the last allowed value
            bool ok = false;
            const int position = text.toInt(&ok, 10);
            // With three allowed values last is 2, so "0" to "2" pass; a missing or empty list
            // gives -1 and refuses every position. Storing the parsed number normalises the text:
            // "02" becomes "2".
            const int last = allowed ? allowed->Count() - 1 : -1;
            if (!ok || position < 0 || position > last) RaiseWrongValue(field, text);
            result = QString::number(position);
        }
    }
    // Upper-casing follows the lookup, so it also changes the list's spelling: an entry "Left" is
    // stored as "LEFT".
    return charCase == ccUpperCase ? result.toUpper() : result;
}

QVariant ColorFromText(const TField& field, const QString& text) {
    const QString hex = text.trimmed();
    if (hex.isEmpty()) return DB::NullValue();
    // anything but six hexadecimal digits is refused rather than stored as black
    if (hex.size() != 6 || !isHexDigits(hex)) RaiseWrongValue(field, text);
    return QVariant(qint64(NVGraphicUtils::HexToColor(hex)));
}

QString MemoDisplayText(const TField& field) {
    return GetMemoPreviewText(&field, 100, QStringLiteral("  "));
}

QString DefaultNumberFormat(TFieldType type) {
    switch (type) {
    // A fractional type must be listed here, or it gets the whole-number format.
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
        return QStringLiteral("#,##0.00");
    default:
        return QStringLiteral("###0");
    }
}

bool IsBlankMaskText(const QString& text) {
    // The whole text must match; one typed digit makes it a value to be parsed.
    return text == NVStrUtils::BlankDateMaskText() || text == NVStrUtils::BlankShortDateTimeText() ||
           text == NVStrUtils::BlankLongDateTimeText() || text == NVStrUtils::BlankTimeMsText() ||
           text == NVStrUtils::BlankShortTimeText() || text == NVStrUtils::BlankLongTimeText();
}

} // namespace NVFields::Detail

QString TNVBooleanField::GetText(bool displayText) const {
    if (!displayText) return TBooleanField::GetText(false);
    return AsBoolean() ? QStringLiteral("1") : QStringLiteral("0");
}

QString TNVBlobField::GetText(bool displayText) const {
    if (displayText && (DataType() == ftMemo || DataType() == ftFmtMemo))
        return NVFields::Detail::MemoDisplayText(*this);
    return TBlobField::GetText(displayText);
}

QVariant TNVBlobField::GetAsVariant() const {
    return NVFields::Detail::NullAsNullVariant(TBlobField::GetAsVariant());
}

// ---------------------------------------------------------------------------------------------
// Date-times

QString TNVDateTimeField::EditFormat() const {
    // The locale's own layout may put the month first, name it, or leave the year short, where the
    // field shows "dd/mm/yyyy": what the scout sees is what he types over.
    QString format = DisplayFormat();
    if (!NVStrUtils::IsFigureDateFormat(format)) return {};
    if (EditMask().isEmpty()) return format;
    // one- and two-figure days, months and hours: the mask must take the format's text on any date
    const MaskText::EditMask mask(EditMask());
    // The second sample exposes unpadded formats: "d/m/yyyy" gives "31/12/2026" but then
    // "2/1/2001", whose eight characters cannot fill the ten places of "99/99/9999".
    for (const TDateTime sample : {DateTime::EncodeDateTime(2026, 12, 31, 23, 59, 58, 0),
                                   DateTime::EncodeDateTime(2001, 1, 2, 3, 4, 5, 0)}) {
        const QString text = FormatDateTime(format, sample);
        if (mask.FormatText(text) != text || !mask.IsTextComplete(text)) return {};
    }
    return format;
}

QVariant TNVDateTimeField::ParseText(const QString& text) const {
    // Tested before the blank texts, so a typed midnight is stored as the value 0 that GetText
    // looks for, not as null.
    if (text == NVStrUtils::ZeroShortTimeText() || text == NVStrUtils::ZeroLongTimeText())
        return Coerce(QVariant(TDateTime(0)));
    if (Trim(text).isEmpty() || NVFields::Detail::IsBlankMaskText(text))
        return TNVDateMaskKind::ParseText(text);
    const QString format = EditFormat();
    if (format.isEmpty()) return TNVDateMaskKind::ParseText(text);
    // Under "dd/mm/yyyy hh:nn", "05/03/2024 14:30" is read as 5 March whatever the locale's order.
    return Coerce(QVariant(NVStrUtils::FormattedTextToDateTime(text, format)));
}

QString TNVDateTimeField::GetText(bool displayText) const {
    const QVariant value = RawValue();
    // a required time of midnight shows as zero hours, not as an empty time
    const bool requiredZero = Required() && !DB::IsNullValue(value) && value.toDouble() == 0;
    QString text;
    if (!displayText && requiredZero) {
        if (EditMask() == shortTimeMask)
            text = NVStrUtils::ZeroShortTimeText();
        else if (EditMask() == longTimeMask)
            text = NVStrUtils::ZeroLongTimeText();
        else
            return TDateTimeField::GetText(true);
    } else if (requiredZero && DisplayFormat() == NVStrUtils::ShortTimeFormat()) {
        text = NVStrUtils::ZeroShortTimeText();
    } else if (requiredZero && DisplayFormat() == NVStrUtils::LongTimeFormat()) {
        text = NVStrUtils::ZeroLongTimeText();
    } else if (const QString format = displayText || DB::IsNullValue(value) ? QString() : EditFormat();
               !format.isEmpty()) {
        // Returns before the length adjustments below, since EditFormat has already checked that
        // the text fills the mask.
        return FormatDateTime(format, value.toDouble());
    } else {
        text = TDateTimeField::GetText(displayText);
    }
    // the edit text fills the hour-and-minute masks exactly: a bare date gets midnight, seconds go
    if (!displayText && (EditMask() == dateTimeMask || EditMask() == shortTimeMask)) {
        // Length tells the layouts apart: "05/03/2024" has 10 characters and gains " 00:00", while
        // "05/03/2024 14:30:15" has 19 and loses ":15".
        if (text.size() == 10)
            text += QStringLiteral(" 00") + FormatSettings::Current().TimeSeparator + QStringLiteral("00");
        else if (text.size() == 19)
            text.chop(3);
    }
    return text;
}

QString TNVSQLTimeStampField::GetText(bool displayText) const {
    // Asking for the display text even while editing keeps both texts the same; without a display
    // format the request passes through unchanged.
    return TSQLTimeStampField::GetText(displayText || !DisplayFormat().isEmpty());
}
