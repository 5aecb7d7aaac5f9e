// The XML form: the platform client dataset's data packet vocabulary, in UTF-8.
//
//   <DATAPACKET Version="2.0"><METADATA><FIELDS>
//     <FIELD attrname="Name" fieldtype="string" WIDTH="20" required="true"/> ...
//   </FIELDS><PARAMS name="text" .../><INDEX FieldNames="A;B"/></METADATA>
//   <ROWDATA><ROW Name="..." RowState="4"><Nested><ROWNested .../></Nested></ROW></ROWDATA></DATAPACKET>
//
// A Null value is an absent attribute. Memos and blobs are base64 (memos of their UTF-16LE text). A text
// holding a character XML cannot carry (most control characters, an unpaired surrogate) is written as
// base64 of its UTF-16LE under the field's name followed by ".b64". WIDTH holds the size (twice the size
// of a "string.uni"), DECIMALS the precision. RowState: 4 inserted, 2 deleted, 8 modified, preceded by the
// row's original values as RowState 1.
#include "platform/Exceptions.h"
#include "platform/ValueStream.h"
#include "platform/db/DataPacketForms.h"

#include <QHash>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Turns a data packet into an XML document held in memory, and parses such a document back into a
// packet. Both directions look field types up in one table, and values pass through paired text
// conversions that must stay each other's inverse. The writer appends to a single string and
// converts it to UTF-8 at the end. The reader pulls elements one after another and fails at the
// first one it does not expect. The definitions must come before the rows, since they decide which
// attributes a row may have and how their texts are parsed.
struct TypeName {
    TFieldType type;
    const char16_t* fieldType;
    const char16_t* subType;
};

// The vocabulary of field types, each type once; reading looks a pair up in the same table.
constexpr TypeName TypeNames[] = {
    {ftString, u"string", u""},
    {ftWideString, u"string.uni", u""},
    {ftFixedChar, u"string", u"FixedChar"},
    {ftFixedWideChar, u"string.uni", u"FixedChar"},
    {ftGuid, u"string", u"Guid"},
    {ftSmallint, u"i2", u""},
    {ftInteger, u"i4", u""},
    {ftAutoInc, u"i4", u"Autoinc"},
    {ftWord, u"ui2", u""},
    {ftShortint, u"i1", u""},
    {ftByte, u"ui1", u""},
    {ftLongWord, u"ui4", u""},
    {ftLargeint, u"i8", u""},
    {ftBoolean, u"boolean", u""},
    {ftFloat, u"r8", u""},
    {ftSingle, u"r4", u""},
    {ftExtended, u"r8", u"Extended"},
    {ftCurrency, u"r8", u"Money"},
    {ftBCD, u"fixed", u""},
    {ftFMTBcd, u"fixedFMT", u""},
    {ftDate, u"date", u""},
    {ftTime, u"time", u""},
    {ftDateTime, u"dateTime", u""},
    {ftTimeStamp, u"SQLdateTime", u""},
    {ftBytes, u"bin.hex", u"Bytes"},
    {ftVarBytes, u"bin.hex", u"VarBytes"},
    {ftBlob, u"bin.hex", u"Binary"},
    {ftMemo, u"bin.hex", u"Text"},
    {ftWideMemo, u"bin.hex", u"WideText"},
    {ftFmtMemo, u"bin.hex", u"Formatted"},
    {ftGraphic, u"bin.hex", u"Graphics"},
    {ftTypedBinary, u"bin.hex", u"TypedBinary"},
    {ftDataSet, u"nested", u""},
};

// Returns null for a type missing from the table, which the writer turns into an error naming the
// field.
const TypeName* NameOfType(TFieldType type) {
    for (const TypeName& t : TypeNames)
        if (t.type == type) return &t;
    return nullptr;
}

// Shares the attributes of a row element with the field names, so no field may bear this name; the
// writer refuses one that does.
const QString RowStateName = QStringLiteral("RowState");
const QString EncodedSuffix = QStringLiteral(".b64");

// These numbers are part of the file form and independent of TUpdateStatus. An unmodified row has
// no RowState attribute, which the reader sees as 0.
enum RowState { RowOriginal = 1, RowDeleted = 2, RowInserted = 4, RowModified = 8 };

// Ends the writing by exception, so the text built so far is dropped and no partial document
// reaches the caller.
[[noreturn]] void Unwritable(const QString& fault) {
    throw EDatabaseError(QStringLiteral("Cannot write the data packet: %1").arg(fault));
}

// A name usable as an element or attribute name of the packet. Beyond ASCII the reader that reads the
// packet back decides: its tables of name characters are the ones that count.
bool IsXmlName(const QString& name) {
    // A colon would split the name into a namespace prefix and a local part, and the reader
    // compares only the local part.
    if (name.isEmpty() || name.contains(u':')) return false;
    bool ascii = true;
    for (const QChar c : name)
        ascii = ascii && c.unicode() < 0x80;
    if (!ascii) {
        // Parses the name as an empty element: the first readNext gives the start of the document,
        // the second the element. The comparison with the whole name matters, because text with a
        // blank and an attribute after the name would parse as well, but with a shorter element
        // name.
        QXmlStreamReader probe(QStringLiteral("<") + name + QStringLiteral("/>"));
        probe.readNext();
        probe.readNext();
        return !probe.hasError() && probe.isStartElement() && probe.name() == name;
    }
    const auto start = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    };
    // Digits, hyphens and dots may follow but not lead: Field_1 passes, 1Field does not.
    if (!start(name[0])) return false;
    for (const QChar c : name)
        if (!(start(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.')) return false;
    return true;
}

// Characters an XML 1.0 document can hold (as themselves or as references).
bool IsXmlText(const QString& text) {
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800) continue;
        if (c == 0x9 || c == 0xA || c == 0xD) continue;
        // Stops before 0xFFFE, because XML excludes 0xFFFE and 0xFFFF.
        if (c >= 0xE000 && c < 0xFFFE) continue;
        // A surrogate counts only as a high and low pair. D83D followed by DE00 passes, while
        // either one alone falls through to the refusal.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            // Steps over the low half, which would be refused if the loop met it on its own.
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

void AppendEscaped(QString& out, QStringView text) {
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        // Tabs and line breaks are written as references because an XML parser turns the plain
        // characters into blanks inside an attribute value.
        case u'\t':
            out += u"&#9;";
            break;
        case u'\n':
            out += u"&#10;";
            break;
        case u'\r':
            out += u"&#13;";
            break;
        default:
            out += ch;
        }
    }
}

// The raw amount counts ten-thousandths. Raw -12500 has magnitude 12500, thus whole part 1 and
// fraction 2500, and becomes "-1.25".
QString CurrencyText(Currency value) {
    const qint64 raw = value.Raw();
    // The magnitude as unsigned, so the most negative amount has one too.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    QString text = (raw < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 10000);
    const quint64 fraction = magnitude % 10000;
    if (fraction) {
        // Padding to four digits keeps leading zeros: raw 10050 leaves fraction 50, which becomes
        // "0050" and then "005", giving "1.005". The loop below ends because a fraction of zero
        // does not get here.
        QString digits = QString::number(fraction).rightJustified(4, u'0');
        while (digits.endsWith(u'0'))
            digits.chop(1);
        text += u'.' + digits;
    }
    return text;
}

// Reads what CurrencyText writes, without going through a double. The result is set only on
// success; on failure the caller's value stays untouched.
bool ParseCurrency(QStringView text, Currency& value) {
    bool negative = false;
    if (text.startsWith(u'-')) negative = true, text = text.sliced(1);
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    // Refuses an empty text, ".5", "1." and more than four decimals, so no digit is silently
    // rounded away.
    if (whole.isEmpty() || fraction.size() > 4 || (point >= 0 && fraction.isEmpty())) return false;
    quint64 magnitude = 0;
    // Adds digits to the one magnitude both calls share, so the whole part and the fraction run
    // together: "1.25" gives 125.
    auto digitsOf = [&magnitude](QStringView digits) {
        for (const QChar c : digits) {
            if (c < u'0' || c > u'9') return false;
            // Leaves room for a further digit up to 9, so the multiplication and addition below
            // cannot wrap round.
            if (magnitude > (std::numeric_limits<quint64>::max() - 9) / 10) return false;
            magnitude = magnitude * 10 + quint64(c.unicode() - u'0');
        }
        return true;
    };
    if (!digitsOf(whole) || !digitsOf(fraction)) return false;
    // Scales for the decimals not given. With two decimals the loop runs twice, and 125 becomes
    // 12500.
    for (qsizetype i = fraction.size(); i < 4; ++i) {
        if (magnitude > std::numeric_limits<quint64>::max() / 10) return false;
        magnitude *= 10;
    }
    // The negative range of a signed 64-bit number reaches one further than the positive one, so
    // the lowest amount is accepted with its sign only.
    const quint64 limit = quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Negating while still unsigned avoids the signed overflow that the lowest amount would cause.
    value = Currency::FromRaw(negative ? qint64(quint64(0) - magnitude) : qint64(magnitude));
    return true;
}

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

// "yyyymmdd", "hh:nn:sszzz" or "yyyymmddThh:nn:sszzz".
QString DateTimeText(TDataKind kind, TDateTime value) {
    int y, mo, d, h, mi, s, ms;
    DateTime::DecodeDateTime(value, y, mo, d, h, mi, s, ms);
    QString date = QString::number(y).rightJustified(4, u'0') + TwoDigits(mo) + TwoDigits(d);
    // The milliseconds follow the seconds without a separator, which makes the time exactly 11
    // characters. 3 January 2024, 09:05:07 and 8 ms gives "20240103T09:05:07008".
    QString time = TwoDigits(h) + u':' + TwoDigits(mi) + u':' + TwoDigits(s) +
                   QString::number(ms).rightJustified(3, u'0');
    if (kind == TDataKind::Date) return date;
    if (kind == TDataKind::Time) return time;
    return date + u'T' + time;
}

// Has no overflow check, so it suits short pieces only; the callers pass at most four characters.
// An empty text is refused, and value may have changed even when the result is false.
bool Digits(QStringView text, int& value) {
    value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return !text.isEmpty();
}

// Accepts exactly the forms DateTimeText writes, judged by fixed positions and lengths. The value
// is set only on success.
bool ParseDateTime(TDataKind kind, QStringView text, TDateTime& value) {
    TDateTime date = 0, time = 0;
    QStringView timeText = text;
    if (kind != TDataKind::Time) {
        int y, m, d;
        if (text.size() < 8 || !Digits(text.first(4), y) || !Digits(text.sliced(4, 2), m) ||
            !Digits(text.sliced(6, 2), d) || !DateTime::TryEncodeDate(y, m, d, date))
            return false;
        // A date field must end after the eight digits, so a text with a time part is refused and
        // the time is not dropped unnoticed.
        if (kind == TDataKind::Date) return text.size() == 8 ? (value = date, true) : false;
        if (text.size() < 9 || text[8] != u'T') return false;
        timeText = text.sliced(9);
    }
    int h, mi, s, ms;
    // The length test comes first, because the fixed positions read after it would otherwise lie
    // outside the text.
    if (timeText.size() != 11 || timeText[2] != u':' || timeText[5] != u':' ||
        !Digits(timeText.first(2), h) || !Digits(timeText.sliced(3, 2), mi) ||
        !Digits(timeText.sliced(6, 2), s) || !Digits(timeText.sliced(8, 3), ms) ||
        !DateTime::TryEncodeTime(h, mi, s, ms, time))
        return false;
    // For a negative day number the time counts away from zero: day -2 at 06:00 is -2.25, where a
    // plain sum would give -1.75.
    value = date >= 0 ? date + time : date - time;
    return true;
}

// The range an integer field's values keep to.
void IntegerRange(TFieldType type, qint64& low, qint64& high) {
    switch (type) {
    case ftSmallint:
        low = -32768, high = 32767;
        break;
    case ftWord:
        low = 0, high = 65535;
        break;
    case ftShortint:
        low = -128, high = 127;
        break;
    case ftByte:
        low = 0, high = 255;
        break;
    case ftLongWord:
        low = 0, high = 4294967295LL;
        break;
    case ftLargeint:
        low = std::numeric_limits<qint64>::min(), high = std::numeric_limits<qint64>::max();
        break;
    // Covers ftInteger and ftAutoInc, the integer types of the table that have no case of their
    // own.
    default:
        low = std::numeric_limits<qint32>::min(), high = std::numeric_limits<qint32>::max();
        break;
    }
}

// Builds one document by appending to m_out. The text is not cleared between calls, so an instance
// serves for one Write.
class XmlWriter {
public:
    XmlWriter(const DataPacket::TXmlLayout& layout) : m_lines(layout.OneTagPerLine) {}

    QByteArray Write(const TDataPacket& packet, const QString& comment) {
        // A size estimate of 16 characters per field and row, to save reallocations: 100 rows of 5
        // fields reserve 4096 + 8000. A wrong guess costs time or memory, not correctness.
        m_out.reserve(4096 + qsizetype(packet.Rows.size()) * 64 * qMax(1, packet.FieldDefs.Count()) / 4);
        m_out += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
        endTag();
        if (!comment.isEmpty()) {
            // XML allows neither "--" inside a comment nor a hyphen right before its end, and
            // references have no meaning there, so such a text cannot be escaped and is refused.
            if (comment.contains(u"--") || comment.endsWith(u'-') || !IsXmlText(comment))
                Unwritable(QStringLiteral("the comment cannot be held by an XML comment"));
            m_out += u"<!--";
            m_out += comment;
            m_out += u"-->";
            endTag();
        }
        m_out += u"<DATAPACKET Version=\"2.0\">";
        endTag();
        m_out += u"<METADATA>";
        endTag();
        fields(packet.FieldDefs, 0);
        m_out += u"<PARAMS";
        for (qsizetype i = 0; i < packet.Params.size(); ++i) {
            const auto& [name, value] = packet.Params[i];
            // The parameters become attributes of a single element, so their names must be XML
            // names, and a repeated one would make the document malformed.
            if (!IsXmlName(name)) Unwritable(QStringLiteral("'%1' is no parameter name").arg(name));
            for (qsizetype j = 0; j < i; ++j)
                if (packet.Params[j].first == name)
                    Unwritable(QStringLiteral("parameter '%1' is named twice").arg(name));
            attribute(name, checkedText(value));
        }
        m_out += u"/>";
        endTag();
        // The element is left out when there are no index fields, and the reader then leaves the
        // names empty.
        if (!packet.IndexFieldNames.isEmpty()) {
            m_out += u"<INDEX";
            attribute(QStringLiteral("FieldNames"), checkedText(packet.IndexFieldNames));
            m_out += u"/>";
            endTag();
        }
        m_out += u"</METADATA>";
        endTag();
        m_out += u"<ROWDATA>";
        endTag();
        writeRows(packet.FieldDefs, packet.Rows, QStringLiteral("ROW"));
        m_out += u"</ROWDATA>";
        endTag();
        m_out += u"</DATAPACKET>";
        endTag();
        return m_out.toUtf8();
    }

private:
    void endTag() {
        // The line breaks stand only between tags, where the reader skips text, so both layouts
        // read back to the same packet.
        if (m_lines) m_out += u"\r\n";
    }

    // Escapes the value but not the name; callers must pass a name already checked or a fixed one.
    void attribute(const QString& name, QStringView value) {
        m_out += u' ';
        m_out += name;
        m_out += u"=\"";
        AppendEscaped(m_out, value);
        m_out += u'"';
    }

    // Names and parameters have no base64 form as field values do, so an unsuitable character ends
    // the writing here.
    static const QString& checkedText(const QString& text) {
        if (!IsXmlText(text))
            Unwritable(QStringLiteral("a name or parameter holds a character XML cannot hold"));
        return text;
    }

    void fields(const TFieldDefs& defs, int depth) {
        m_out += u"<FIELDS>";
        endTag();
        for (int i = 0; i < defs.Count(); ++i) {
            const TFieldDef& def = defs.Items(i);
            const TypeName* type = NameOfType(def.DataType);
            if (!type) Unwritable(QStringLiteral("field '%1' has a type no packet holds").arg(def.Name));
            // Besides being an XML name, a field name must not clash with the other attributes of
            // a row. A field "Note.b64" could not be told from the encoded text of a field "Note".
            if (!IsXmlName(def.Name) || def.Name == RowStateName || def.Name.endsWith(EncodedSuffix))
                Unwritable(QStringLiteral("'%1' cannot name a field of an XML data packet").arg(def.Name));
            m_out += u"<FIELD";
            attribute(QStringLiteral("attrname"), def.Name);
            attribute(QStringLiteral("fieldtype"), type->fieldType);
            // An absent SUBTYPE reads back as an empty text, which matches the table entries with
            // an empty subtype.
            if (*type->subType) attribute(QStringLiteral("SUBTYPE"), type->subType);
            // A size of 0 is left out and reads back as 0. The product is formed in 64 bits, so
            // doubling a large size cannot overflow.
            if (def.Size)
                attribute(QStringLiteral("WIDTH"), QString::number(qint64(def.Size) * widthFactor(*type)));
            if (def.Precision) attribute(QStringLiteral("DECIMALS"), QString::number(def.Precision));
            if (def.Required) attribute(QStringLiteral("required"), u"true");
            if (def.DataType == ftDataSet) {
                m_out += u'>';
                endTag();
                fields(def.ChildDefsIfAny() ? *def.ChildDefsIfAny() : TFieldDefs(), depth + 1);
                m_out += u"</FIELD>";
            } else {
                m_out += u"/>";
            }
            endTag();
        }
        m_out += u"</FIELDS>";
        endTag();
    }

    // Compares the text through a view; comparing the bare pointers would test addresses. A
    // "string.uni" of size 20 gets WIDTH 40, which the reader halves again.
    static int widthFactor(const TypeName& type) {
        return QStringView(type.fieldType) == u"string.uni" ? 2 : 1;
    }

    // Appends the attributes of one row to a tag the caller has opened and will close. Nulls are
    // skipped, and so are fields beyond the end of a short value list.
    void values(const TFieldDefs& defs, const std::vector<QVariant>& values) {
        const size_t n = qMin(values.size(), size_t(defs.Count()));
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = values[i];
            if (v.isNull()) continue;
            const TFieldDef& def = defs.Items(int(i));
            const TDataKind kind = DataValue::KindOf(def.DataType);
            switch (kind) {
            case TDataKind::String: {
                const QString text = v.toString();
                // The attribute's name tells the reader which form was used. A text of the single
                // character U+0001 in field Note becomes Note.b64="AQA=".
                if (IsXmlText(text))
                    attribute(def.Name, text);
                else
                    attribute(def.Name + EncodedSuffix,
                              QString::fromLatin1(ValueStream::EncodeUtf16LE(text).toBase64()));
                break;
            }
            case TDataKind::Memo:
                attribute(def.Name, QString::fromLatin1(ValueStream::EncodeUtf16LE(v.toString()).toBase64()));
                break;
            case TDataKind::Integer:
                attribute(def.Name, QString::number(v.toLongLong()));
                break;
            case TDataKind::Boolean:
                attribute(def.Name, v.toBool() ? u"TRUE" : u"FALSE");
                break;
            case TDataKind::Float: {
                // The shortest text that reads back as the same double; Qt writes a negative zero as "0".
                const double d = v.toDouble();
                attribute(def.Name, d == 0 && std::signbit(d)
                                        ? QStringLiteral("-0")
                                        : QString::number(d, 'g', QLocale::FloatingPointShortest));
                break;
            }
            case TDataKind::Currency:
                attribute(def.Name, CurrencyText(DataValue::AsCurrency(v)));
                break;
            case TDataKind::Date:
            case TDataKind::Time:
            case TDataKind::DateTime: {
                const double d = v.toDouble();
                // The range is checked before the value is split into its parts, so DateTimeText
                // gets dates it can show.
                if (!DateTime::IsInDateRange(d))
                    Unwritable(QStringLiteral("field '%1' holds no valid date and time").arg(def.Name));
                attribute(def.Name, DateTimeText(kind, d));
                break;
            }
            case TDataKind::Bytes:
                attribute(def.Name, QString::fromLatin1(v.toByteArray().toBase64()));
                break;
            // Dataset fields end up here and write no attribute; writeRows puts their rows into
            // child elements.
            default:
                break;
            }
        }
    }

    // Writes the rows of one level under the given tag and calls itself for nested ones. For a
    // dataset field Items the tag is ROWItems, inside an element Items.
    void writeRows(const TFieldDefs& defs, const std::vector<TPacketRow>& rows, const QString& tag) {
        for (const TPacketRow& row : rows) {
            // The original values go directly before their modified row, because the reader pairs
            // the two by order alone. This element carries no nested rows.
            if (row.Status == usModified && !row.Original.empty()) {
                m_out += u'<';
                m_out += tag;
                values(defs, row.Original);
                attribute(RowStateName, QString::number(RowOriginal));
                m_out += u"/>";
                endTag();
            }
            m_out += u'<';
            m_out += tag;
            values(defs, row.Values);
            if (row.Status != usUnmodified) {
                const int state = row.Status == usModified   ? RowModified
                                  : row.Status == usInserted ? RowInserted
                                                             : RowDeleted;
                attribute(RowStateName, QString::number(state));
            }
            // The start tag stays open until the first nested dataset with rows turns up. If there
            // is none, the element closes itself with "/>".
            bool open = false;
            for (size_t f = 0; f < row.Nested.size() && f < size_t(defs.Count()); ++f) {
                const TFieldDef& def = defs.Items(int(f));
                // A nested dataset without rows leaves no element; on reading, its slot from
                // NullRow simply stays empty.
                if (def.DataType != ftDataSet || row.Nested[f].empty()) continue;
                if (!open) {
                    m_out += u'>';
                    endTag();
                    open = true;
                }
                m_out += u'<';
                m_out += def.Name;
                m_out += u'>';
                endTag();
                writeRows(def.ChildDefsIfAny() ? *def.ChildDefsIfAny() : TFieldDefs(), row.Nested[f],
                          QStringLiteral("ROW") + def.Name);
                m_out += u"</";
                m_out += def.Name;
                m_out += u'>';
                endTag();
            }
            if (open) {
                m_out += u"</";
                m_out += tag;
                m_out += u'>';
            } else {
                m_out += u"/>";
            }
            endTag();
        }
    }

    bool m_lines;
    QString m_out;
};

// Walks the document forward with one shared parser. A read method is entered while its element is
// the current one and returns once that element's end tag is consumed, so the caller's next()
// finds the following sibling. The source name is held by reference and must outlive the reader.
class XmlReader {
public:
    XmlReader(const QByteArray& bytes, const QString& source) : m_reader(bytes), m_source(source) {}

    TDataPacket Read() {
        TDataPacket packet;
        if (!m_reader.readNextStartElement()) fail(QStringLiteral("No DATAPACKET element"));
        if (m_reader.name() != u"DATAPACKET")
            fail(QStringLiteral("DATAPACKET expected instead of '%1'").arg(m_reader.name()));
        bool metadata = false;
        while (next()) {
            // METADATA is accepted once, and ROWDATA only after it: without the definitions no
            // attribute of a row could be matched to a field.
            if (m_reader.name() == u"METADATA" && !metadata) {
                readMetadata(packet);
                metadata = true;
            } else if (m_reader.name() == u"ROWDATA" && metadata) {
                readRows(packet.FieldDefs, packet.Rows, QStringLiteral("ROW"), 0);
            } else {
                unexpected();
            }
        }
        if (!metadata) fail(QStringLiteral("No METADATA element"));
        // Nothing but comments and blanks may follow the packet.
        while (!m_reader.atEnd()) {
            m_reader.readNext();
            if (m_reader.isStartElement()) unexpected();
        }
        // A syntax error also ends the loop above, so it has to be told apart from the regular end
        // of the document.
        if (m_reader.hasError()) fail(m_reader.errorString());
        return packet;
    }

private:
    // Names the parser's current position, which may lie a little after the faulty text, since an
    // element's start tag is read as a whole before its attributes are examined.
    [[noreturn]] void fail(const QString& fault) {
        DataPacketForms::RaiseInvalid(
            m_source,
            QStringLiteral("line %1, column %2").arg(m_reader.lineNumber()).arg(m_reader.columnNumber()),
            fault);
    }

    [[noreturn]] void unexpected() { fail(QStringLiteral("Unexpected element '%1'").arg(m_reader.name())); }

    // The next child element of the current one; false at its end. A syntax error fails here.
    bool next() {
        // False means either the end of the parent element or a syntax error, hence the check
        // before the result is trusted by the loops.
        const bool found = m_reader.readNextStartElement();
        if (m_reader.hasError()) fail(m_reader.errorString());
        return found;
    }

    // Passes over the rest of the current element with its children. Attributes must be fetched
    // before, because the parser moves on.
    void skip() {
        m_reader.skipCurrentElement();
        if (m_reader.hasError()) fail(m_reader.errorString());
    }

    void readMetadata(TDataPacket& packet) {
        bool fields = false;
        while (next()) {
            if (m_reader.name() == u"FIELDS" && !fields) {
                readFields(packet.FieldDefs, 0);
                fields = true;
            } else if (m_reader.name() == u"PARAMS") {
                // Parameters keep the order the attributes have in the document. Their names are
                // not checked again, since the parser accepts only well-formed, distinct ones.
                for (const QXmlStreamAttribute& a : m_reader.attributes())
                    packet.Params.append({a.qualifiedName().toString(), a.value().toString()});
                skip();
            } else if (m_reader.name() == u"INDEX") {
                packet.IndexFieldNames = m_reader.attributes().value(QLatin1String("FieldNames")).toString();
                skip();
            } else {
                unexpected();
            }
        }
        if (!fields) fail(QStringLiteral("No FIELDS element"));
    }

    // A missing or empty attribute counts as 0, matching the writer, which leaves zeros out.
    // Negative numbers and other text are refused.
    int number(QStringView text, const char* what) {
        bool ok = false;
        const int value = text.isEmpty() ? 0 : text.toInt(&ok);
        if (!text.isEmpty() && (!ok || value < 0)) fail(QStringLiteral("Invalid %1 '%2'").arg(what, text));
        return value;
    }

    // Fills the definitions of one level and calls itself for the FIELDS of a dataset field. The
    // depth test limits the recursion before a further element is read.
    void readFields(TFieldDefs& defs, int depth) {
        if (depth > DataPacketForms::MaxNesting) fail(QStringLiteral("Nested datasets too deep"));
        while (next()) {
            if (m_reader.name() != u"FIELD") unexpected();
            // A local copy, so that the views taken from it below have something lasting to point
            // into.
            const QXmlStreamAttributes attributes = m_reader.attributes();
            const QString name = attributes.value(QLatin1String("attrname")).toString();
            if (name.isEmpty()) fail(QStringLiteral("FIELD without attrname"));
            const QStringView fieldType = attributes.value(QLatin1String("fieldtype"));
            const QStringView subType = attributes.value(QLatin1String("SUBTYPE"));
            const TypeName* type = nullptr;
            // Name and subtype must both match: "r8" alone is ftFloat, while "r8" with "Money" is
            // ftCurrency.
            for (const TypeName& t : TypeNames)
                if (fieldType == t.fieldType && subType == t.subType) type = &t;
            if (!type)
                fail(QStringLiteral("Unknown field type '%1'%2")
                         .arg(fieldType, subType.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" of subtype '%1'").arg(subType)));
            const int width = number(attributes.value(QLatin1String("WIDTH")), "WIDTH");
            const int factor = QStringView(type->fieldType) == u"string.uni" ? 2 : 1;
            const QStringView required = attributes.value(QLatin1String("required"));
            if (!required.isEmpty() && required != u"true" && required != u"false")
                fail(QStringLiteral("Invalid required '%1'").arg(required));
            TFieldDef* def = nullptr;
            try {
                // The width is divided back to a size in characters. Add may refuse the
                // definition, and its message is then raised again with the place in the document.
                def = &defs.Add(name, type->type, width / factor, required == u"true");
            } catch (const EDatabaseError& e) {
                fail(e.Message());
            }
            def->Precision = number(attributes.value(QLatin1String("DECIMALS")), "DECIMALS");
            bool children = false;
            while (next()) {
                // Child definitions are accepted once, and only below a dataset field. PARAMS
                // inside a field is tolerated but its content is not kept.
                if (type->type == ftDataSet && m_reader.name() == u"FIELDS" && !children) {
                    readFields(def->ChildDefs(), depth + 1);
                    children = true;
                } else if (m_reader.name() == u"PARAMS") {
                    skip();
                } else {
                    unexpected();
                }
            }
        }
    }

    // Converts one attribute text to the variant its field type calls for, or fails naming the
    // field. An absent attribute does not get here, so an empty text is parsed as a value and not
    // taken for Null.
    QVariant value(const TFieldDef& def, QStringView text, bool encoded) {
        const TDataKind kind = DataValue::KindOf(def.DataType);
        auto invalid = [&]() { invalidValue(def, text); };
        auto base64 = [&]() {
            const auto decoded =
                QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            // The failure must come before the dereference, as a failed decoding holds no bytes.
            if (!decoded) invalid();
            return *decoded;
        };
        auto utf16 = [&]() {
            const QByteArray bytes = base64();
            // UTF-16 needs two bytes for each code unit, so an odd count means a damaged text.
            if (bytes.size() % 2) invalid();
            return QVariant(ValueStream::DecodeUtf16LE(bytes));
        };
        if (encoded) {
            if (kind != TDataKind::String) invalid();
            return utf16();
        }
        bool ok = true;
        switch (kind) {
        case TDataKind::String:
            return text.toString();
        case TDataKind::Memo:
            return utf16();
        case TDataKind::Integer: {
            const qint64 n = text.toLongLong(&ok);
            qint64 low, high;
            IntegerRange(def.DataType, low, high);
            // Tests against the field's own range, not just 64 bits: 70000 in an ftWord field is
            // refused, since its limit is 65535.
            if (!ok || n < low || n > high) invalid();
            return DataValue::FromInteger(def.DataType, n);
        }
        case TDataKind::Boolean:
            if (text.compare(u"true", Qt::CaseInsensitive) == 0) return true;
            if (text.compare(u"false", Qt::CaseInsensitive) == 0) return false;
            // Called directly and not through the lambda, because invalidValue is marked as not
            // returning; the case therefore cannot run on into the next one.
            invalidValue(def, text);
        case TDataKind::Float: {
            const double d = text.toDouble(&ok);
            if (!ok) invalid();
            return d;
        }
        case TDataKind::Currency: {
            Currency amount;
            if (!ParseCurrency(text, amount)) invalid();
            return QVariant::fromValue(amount);
        }
        case TDataKind::Date:
        case TDataKind::Time:
        case TDataKind::DateTime: {
            TDateTime d;
            if (!ParseDateTime(kind, text, d)) invalid();
            return d;
        }
        case TDataKind::Bytes:
            return base64();
        default:
            invalidValue(def, text);
        }
    }

    [[noreturn]] void invalidValue(const TFieldDef& def, QStringView text) {
        // Only the first 40 characters are quoted, so a long memo or blob does not fill the
        // message.
        fail(QStringLiteral("Invalid value '%1' of field '%2'").arg(text.left(40), def.Name));
    }

    // The field each attribute name of a row stands for; an encoded text is marked by a negative number.
    static QHash<QString, int> attributeFields(const TFieldDefs& defs) {
        // The encoded form is stored as -1 - i, so that field 0 has a negative number too: field 0
        // gives -1 and field 3 gives -4. The same formula turns it back, as -1 - (-4) is 3.
        QHash<QString, int> names;
        for (int i = 0; i < defs.Count(); ++i) {
            // Dataset fields are left out, so an attribute bearing the name of one is reported as
            // an unknown field.
            if (defs.Items(i).DataType == ftDataSet) continue;
            names.insert(defs.Items(i).Name, i);
            if (DataValue::KindOf(defs.Items(i).DataType) == TDataKind::String)
                names.insert(defs.Items(i).Name + EncodedSuffix, -1 - i);
        }
        return names;
    }

    void readRows(const TFieldDefs& defs, std::vector<TPacketRow>& rows, const QString& tag, int depth) {
        if (depth > DataPacketForms::MaxNesting) fail(QStringLiteral("Nested datasets too deep"));
        // Built once for this list of rows and reused for each of them, which spares a search
        // through the definitions per attribute.
        const QHash<QString, int> names = attributeFields(defs);
        // Original values wait here until their modified row follows. Being local, they belong to
        // one level, so nested rows cannot disturb a pair of the outer one.
        std::vector<QVariant> original;
        bool pendingOriginal = false;
        while (next()) {
            if (m_reader.name() != tag) unexpected();
            // Starts with nulls in all slots, so a field without an attribute remains Null and the
            // indexed assignments below have a target.
            TPacketRow row = DataPacketForms::NullRow(defs);
            int state = 0;
            for (const QXmlStreamAttribute& a : m_reader.attributes()) {
                const QStringView name = a.qualifiedName();
                if (name == RowStateName) {
                    // Only noted here and evaluated after the loop, so the attribute may stand
                    // anywhere among the field values.
                    state = number(a.value(), "RowState");
                    continue;
                }
                const auto found = names.constFind(name.toString());
                if (found == names.constEnd()) fail(QStringLiteral("Unknown field '%1'").arg(name));
                const int field = *found < 0 ? -1 - *found : *found;
                row.Values[size_t(field)] = value(defs.Items(field), a.value(), *found < 0);
            }
            switch (state) {
            case 0:
                break;
            case RowOriginal:
                if (pendingOriginal) fail(QStringLiteral("Original row without its modified row"));
                break;
            case RowDeleted:
                row.Status = usDeleted;
                break;
            case RowInserted:
                row.Status = usInserted;
                break;
            case RowModified:
                row.Status = usModified;
                // A modified row without a preceding original is accepted and keeps Original
                // empty. The exchange leaves an empty vector behind for the next pair.
                if (pendingOriginal) row.Original = std::exchange(original, {});
                pendingOriginal = false;
                break;
            default:
                fail(QStringLiteral("Invalid RowState %1").arg(state));
            }
            // Catches an original followed by a row that is not modified. An original row itself
            // passes, since its flag is set only after its children have been read.
            if (pendingOriginal) fail(QStringLiteral("Original row without its modified row"));
            while (next()) {
                // The name is compared once more below, so just the exact spelling is accepted,
                // however IndexOf compares names.
                const int field = defs.IndexOf(m_reader.name().toString());
                if (field < 0 || defs.Items(field).DataType != ftDataSet ||
                    defs.Items(field).Name != m_reader.name())
                    unexpected();
                const TFieldDef& def = defs.Items(field);
                readRows(def.ChildDefsIfAny() ? *def.ChildDefsIfAny() : TFieldDefs(),
                         row.Nested[size_t(field)], QStringLiteral("ROW") + def.Name, depth + 1);
            }
            if (state == RowOriginal) {
                // An original row is not added to the result; its values alone are kept for the
                // row after it, and nested rows found in it are dropped.
                original = std::move(row.Values);
                pendingOriginal = true;
            } else {
                rows.push_back(std::move(row));
            }
        }
        // An original at the very end has no row to belong to, which the check inside the loop
        // cannot notice.
        if (pendingOriginal) fail(QStringLiteral("Original row without its modified row"));
    }

    QXmlStreamReader m_reader;
    const QString& m_source;
};

} // namespace

namespace DataPacketForms {

QByteArray WriteXml(const TDataPacket& packet, const DataPacket::TXmlLayout& layout) {
    return XmlWriter(layout).Write(packet, layout.Comment);
}

TDataPacket ReadXml(const QByteArray& bytes, const QString& source) {
    return XmlReader(bytes, source).Read();
}

} // namespace DataPacketForms
