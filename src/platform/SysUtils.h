#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

// The platform's text conversions, one implementation for the whole program. Every function
// keeps the rules our documents and settings were written with (format letters, rounding of
// halves to even, the exact error texts); the settings default to FormatSettings::Current().

// One argument of Format: integers, floats, texts, characters, amounts and pointers.
class FormatArg {
public:
    enum class Kind { Int, UInt, Float, Currency, String, Pointer };
    FormatArg(int v) : m_kind(Kind::Int), m_int(v) {}
    FormatArg(long v) : m_kind(Kind::Int), m_int(v) {}
    FormatArg(long long v) : m_kind(Kind::Int), m_int(v) {}
    FormatArg(unsigned v) : m_kind(Kind::UInt), m_int(qint64(v)) {}
    FormatArg(unsigned long v) : m_kind(Kind::UInt), m_int(qint64(v)) {}
    FormatArg(unsigned long long v) : m_kind(Kind::UInt), m_int(qint64(v)) {}
    FormatArg(double v) : m_kind(Kind::Float), m_float(v) {}
    FormatArg(Currency v) : m_kind(Kind::Currency), m_int(v.Raw()) {}
    FormatArg(const QString& v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const char* v) : m_kind(Kind::String), m_string(QString::fromUtf8(v)) {}
    FormatArg(QChar v) : m_kind(Kind::String), m_string(v) {}
    FormatArg(const void* v) : m_kind(Kind::Pointer), m_int(qint64(quintptr(v))) {}

    Kind kind() const { return m_kind; }
    qint64 intValue() const { return m_int; }
    double floatValue() const { return m_float; }
    const QString& stringValue() const { return m_string; }

private:
    Kind m_kind;
    qint64 m_int = 0;
    double m_float = 0;
    QString m_string;
};

// Format: %[index:][-][width][.precision]type with d u e f g n m p s x and "%%".
// A bad format or an argument of the wrong kind raises EConvertError
// "Format '%s' invalid or incompatible with argument".
QString Format(const QString& format, std::initializer_list<FormatArg> args);
QString Format(const QString& format, std::initializer_list<FormatArg> args, const FormatSettings& fs);

enum class FloatFormat { General, Exponent, Fixed, Number, Currency };

// FormatFloat/FormatCurr: the "0", "#", ".", ",", "E+", quoted text and ";" sections rules.
QString FormatFloat(const QString& format, double value);
QString FormatFloat(const QString& format, double value, const FormatSettings& fs);
QString FormatCurr(const QString& format, Currency value);
QString FormatCurr(const QString& format, Currency value, const FormatSettings& fs);
QString FloatToStrF(double value, FloatFormat format, int precision, int digits);
QString FloatToStrF(double value, FloatFormat format, int precision, int digits, const FormatSettings& fs);
// General format with 15 significant digits.
QString FloatToStr(double value);
QString FloatToStr(double value, const FormatSettings& fs);
QString CurrToStr(Currency value);
QString CurrToStr(Currency value, const FormatSettings& fs);
QString CurrToStrF(Currency value, FloatFormat format, int digits);
QString CurrToStrF(Currency value, FloatFormat format, int digits, const FormatSettings& fs);

QString IntToStr(qint64 value);
QString IntToHex(qint64 value, int digits);
// The value of one hexadecimal digit, either case; -1 for any other character.
int HexDigitValue(QChar c);

// Integers: decimal, or hexadecimal with "$", "0x" or "x"; blanks around are not accepted.
// Errors: "'%s' is not a valid integer value".
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
bool TryStrToInt(const QString& text, int& value);
qint64 StrToInt64(const QString& text);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);
bool TryStrToInt64(const QString& text, qint64& value);

// Floats: the settings' decimal separator, no thousand separators, leading/trailing blanks
// allowed, exponent allowed. Errors: "'%s' is not a valid floating point value".
double StrToFloat(const QString& text);
double StrToFloat(const QString& text, const FormatSettings& fs);
double StrToFloatDef(const QString& text, double defaultValue);
double StrToFloatDef(const QString& text, double defaultValue, const FormatSettings& fs);
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToFloat(const QString& text, double& value, const FormatSettings& fs);
Currency StrToCurr(const QString& text);
Currency StrToCurr(const QString& text, const FormatSettings& fs);
Currency StrToCurrDef(const QString& text, Currency defaultValue);
Currency StrToCurrDef(const QString& text, Currency defaultValue, const FormatSettings& fs);
bool TryStrToCurr(const QString& text, Currency& value);
bool TryStrToCurr(const QString& text, Currency& value, const FormatSettings& fs);

// Booleans: "True"/"False" (any case) and numbers (non-zero is true).
// Errors: "'%s' is not a valid boolean value".
bool StrToBool(const QString& text);
bool StrToBoolDef(const QString& text, bool defaultValue);
bool TryStrToBool(const QString& text, bool& value);
// UseBoolStrs true: "True"/"False"; false: "-1"/"0".
QString BoolToStr(bool value, bool useBoolStrs = false);

// Dates and times in the settings' short formats.
// Errors: "'%s' is not a valid date", "'%s' is not a valid time", "'%s' is not a valid date and time".
QString FormatDateTime(const QString& format, TDateTime value);
QString FormatDateTime(const QString& format, TDateTime value, const FormatSettings& fs);
QString DateToStr(TDateTime value);
QString DateToStr(TDateTime value, const FormatSettings& fs);
QString TimeToStr(TDateTime value);
QString TimeToStr(TDateTime value, const FormatSettings& fs);
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value, const FormatSettings& fs);
TDateTime StrToDate(const QString& text);
TDateTime StrToDate(const QString& text, const FormatSettings& fs);
TDateTime StrToDateDef(const QString& text, TDateTime defaultValue);
bool TryStrToDate(const QString& text, TDateTime& value);
bool TryStrToDate(const QString& text, TDateTime& value, const FormatSettings& fs);
TDateTime StrToTime(const QString& text);
TDateTime StrToTime(const QString& text, const FormatSettings& fs);
TDateTime StrToTimeDef(const QString& text, TDateTime defaultValue);
bool TryStrToTime(const QString& text, TDateTime& value);
bool TryStrToTime(const QString& text, TDateTime& value, const FormatSettings& fs);
TDateTime StrToDateTime(const QString& text);
TDateTime StrToDateTime(const QString& text, const FormatSettings& fs);
TDateTime StrToDateTimeDef(const QString& text, TDateTime defaultValue);
bool TryStrToDateTime(const QString& text, TDateTime& value);
bool TryStrToDateTime(const QString& text, TDateTime& value, const FormatSettings& fs);

// Text helpers: blanks are the characters up to ' '; case is changed and ignored for ASCII letters only.
QString Trim(const QString& text); // removes characters <= ' ' at both ends
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
QString UpperCase(const QString& text);            // ASCII letters only
QString LowerCase(const QString& text);            // ASCII letters only
bool SameText(const QString& a, const QString& b); // ASCII case-insensitive
int CompareText(const QString& a, const QString& b);
QString QuotedStr(const QString& text, QChar quote = u'\'');
QString DequotedStr(const QString& text, QChar quote = u'\'');

// Variants: Null and unassigned give "", numbers and dates use the settings.
// True for a variant holding any integer type (a plain char is a character, not a number).
bool VarIsInteger(const QVariant& value);
QString VarToStr(const QVariant& value);
QString VarToStr(const QVariant& value, const FormatSettings& fs);
