/*
 * Checks a tagged binary value format byte by byte: TWriter must produce exact bytes, TReader must
 * give the values back, and damaged input must end in one of two known EReadError messages. One
 * table of finished values drives two tests, which compare the written bytes with it and cut those
 * same bytes short at each possible length. Tables hold the code to run as std::function steps, so
 * one test body can call a different read or write for each row. Where the exact end of a read
 * matters, an extra one-byte value is put behind the data and must be the next thing the reader
 * sees. Most tests work on an in-memory QBuffer, and one uses a device that cannot seek.
 */
#include "platform/ValueStream.h"

#include "platform/Exceptions.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

using WriteStep = std::function<void(TWriter&)>;
using ReadStep = std::function<QVariant(TReader&)>;
// QtTest stores table cells by meta type, so both function types must be declared before addColumn
// and QFETCH can use them. The macro specializes a Qt template and therefore has to stand outside
// the anonymous namespace.
Q_DECLARE_METATYPE(WriteStep)
Q_DECLARE_METATYPE(ReadStep)

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the literals only set off
// tag, length and payload: "03 8000" gives the three bytes 03 80 00.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The bytes are taken while the writer still exists, so a step's output must have reached the
// device by the time the step returns, not only when the writer is destroyed.
QByteArray Written(const WriteStep& step) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(&buffer);
    step(writer);
    return buffer.data();
}

QByteArray Ascii(int count) {
    return QByteArray(count, 'a');
}

// The copy has no bound of its own: the input must not be longer than Extended. The rows pass ten
// bytes, an 8-byte mantissa and a 2-byte sign and exponent. A shorter input would leave zeros at
// the end.
ValueStream::Extended ExtendedOf(const QByteArray& bytes) {
    ValueStream::Extended result{};
    std::copy(bytes.begin(), bytes.end(), result.begin());
    return result;
}

// Comparing bit patterns tells -0.0 from 0.0 and lets a NaN equal itself, neither of which == on
// doubles does.
quint64 Bits(double value) {
    return std::bit_cast<quint64>(value);
}

// A device that can only be read forward, as a pipe or a socket is.
class SequentialDevice : public QIODevice {
public:
    explicit SequentialDevice(const QByteArray& data) : m_data(data) { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    // The base class may already have pulled bytes into its own buffer. Those are past m_offset
    // but not yet read by the caller, so they have to be added to the rest of m_data.
    qint64 bytesAvailable() const override { return m_data.size() - m_offset + QIODevice::bytesAvailable(); }

protected:
    // Copies at most what is left and moves the offset, which never goes back. Once the data is
    // used up, count is 0 and the call returns 0, not an error.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_offset);
        std::copy_n(m_data.constData() + m_offset, count, data);
        m_offset += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_offset = 0;
};

// Every written value, each row exactly one complete value.
void AddValueRows() {
    // The column names and types must match the QFETCH lines of the tests that use this table. The
    // truncation test fetches only the bytes, so a row must hold one whole value and nothing
    // behind it, or its prefixes would not all be incomplete.
    QTest::addColumn<WriteStep>("write");
    QTest::addColumn<QByteArray>("bytes");

    // The value is captured by copy because the step runs long after the row was built. The
    // narrowest signed form that holds the number is expected: tag 02 for 8 bits, 03 for 16, 04
    // for 32 and 13 for 64, each little-endian. 40000 is 0x9c40 and too large for a signed 16-bit
    // number, so it becomes 04 40 9c 00 00.
    const auto integer = [](qint64 v) { return WriteStep([v](TWriter& w) { w.WriteInteger(v); }); };
    QTest::newRow("int 0") << integer(0) << Hex("02 00");
    QTest::newRow("int -128") << integer(-128) << Hex("02 80");
    QTest::newRow("int 127") << integer(127) << Hex("02 7f");
    // First value past the signed 8-bit range. In one byte, 0x80 would read back as -128, so 16
    // bits are needed.
    QTest::newRow("int 128") << integer(128) << Hex("03 8000");
    QTest::newRow("int -129") << integer(-129) << Hex("03 7fff");
    QTest::newRow("int -32768") << integer(-32768) << Hex("03 0080");
    QTest::newRow("int 32767") << integer(32767) << Hex("03 ff7f");
    QTest::newRow("int 32768") << integer(32768) << Hex("04 00800000");
    QTest::newRow("int 40000") << integer(40000) << Hex("04 409c0000");
    QTest::newRow("int 2^31-1") << integer(2147483647) << Hex("04 ffffff7f");
    QTest::newRow("int -2^31") << integer(-2147483648LL) << Hex("04 00000080");
    // One past the 32-bit maximum, so the form jumps to eight bytes with tag 13.
    QTest::newRow("int 2^31") << integer(2147483648LL) << Hex("13 0000008000000000");
    QTest::newRow("int -2^31-1") << integer(-2147483649LL) << Hex("13 ffffff7fffffffff");
    QTest::newRow("int64 max") << integer(std::numeric_limits<qint64>::max()) << Hex("13 ffffffffffffff7f");
    QTest::newRow("int64 min") << integer(std::numeric_limits<qint64>::min()) << Hex("13 0000000000000080");

    // Floats use the 80-bit extended form: a 64-bit mantissa with an explicit leading 1, then sign
    // and a 15-bit exponent biased by 16383. For -2.5 the mantissa a000000000000000 means 1.25 and
    // the exponent word c000 is the sign plus 0x4000, which is 2^1, so -1.25 * 2.
    const auto real = [](double v) { return WriteStep([v](TWriter& w) { w.WriteFloat(v); }); };
    QTest::newRow("float 0") << real(0.0) << Hex("05 0000000000000000 0000");
    QTest::newRow("float -0") << real(-0.0) << Hex("05 0000000000000000 0080");
    QTest::newRow("float 1") << real(1.0) << Hex("05 0000000000000080 ff3f");
    QTest::newRow("float 0.1") << real(0.1) << Hex("05 00d0cccccccccccc fb3f");
    QTest::newRow("float -2.5") << real(-2.5) << Hex("05 00000000000000a0 00c0");
    QTest::newRow("float 1e300") << real(1e300) << Hex("05 00e0ac0340e421bf e343");
    QTest::newRow("float max") << real(std::numeric_limits<double>::max()) << Hex("05 00f8ffffffffffff fe43");
    QTest::newRow("float min normal")
        << real(std::numeric_limits<double>::min()) << Hex("05 0000000000000080 013c");
    // A double denormal is an ordinary number in the wider exponent range and must be normalized.
    // 2^-1074 gets the exponent 16383 - 1074 = 15309 = 0x3bcd and a mantissa with just the leading
    // 1.
    QTest::newRow("float smallest denormal") << real(5e-324) << Hex("05 0000000000000080 cd3b");
    QTest::newRow("float -1e-310 denormal") << real(-1e-310) << Hex("05 00005831875b4493 f9bb");
    QTest::newRow("float inf") << real(std::numeric_limits<double>::infinity())
                               << Hex("05 0000000000000080 ff7f");
    QTest::newRow("float -inf") << real(-std::numeric_limits<double>::infinity())
                                << Hex("05 0000000000000080 ffff");
    QTest::newRow("float quiet NaN") << real(std::bit_cast<double>(quint64(0x7ff8000000000000)))
                                     << Hex("05 00000000000000c0 ff7f");
    // The 52 fraction bits move up by 11 places below the explicit leading 1, so payload 1 becomes
    // 0x800. The quiet bit is clear here and must stay clear.
    QTest::newRow("float NaN payload")
        << real(std::bit_cast<double>(quint64(0xfff0000000000001))) << Hex("05 0008000000000080 ffff");

    QTest::newRow("single 1.5") << WriteStep([](TWriter& w) { w.WriteSingle(1.5f); }) << Hex("0f 0000c03f");
    QTest::newRow("double 1.5") << WriteStep([](TWriter& w) { w.WriteDouble(1.5); })
                                << Hex("15 000000000000f83f");
    // A currency is stored as a 64-bit count of ten-thousandths: 1.2345 is 12345 = 0x3039, and -1
    // in the next row is -10000.
    QTest::newRow("currency 1.2345") << WriteStep([](TWriter& w) {
        w.WriteCurrency(Currency::FromRaw(12345));
    }) << Hex("10 3930000000000000");
    QTest::newRow("currency -1") << WriteStep([](TWriter& w) { w.WriteCurrency(Currency::FromInt(-1)); })
                                 << Hex("10 f0d8ffffffffffff");
    // Dates are a double counting days, with the time of day as the fraction. The expected bytes
    // are 45322.5: day 45322 at noon.
    QTest::newRow("date 2024-01-31 12:00")
        << WriteStep([](TWriter& w) { w.WriteDate(DateTime::EncodeDateTime(2024, 1, 31, 12, 0, 0, 0)); })
        << Hex("11 000000005021e640");
    QTest::newRow("date zero") << WriteStep([](TWriter& w) { w.WriteDate(0); }) << Hex("11 0000000000000000");
    QTest::newRow("true") << WriteStep([](TWriter& w) { w.WriteBoolean(true); }) << Hex("09");
    QTest::newRow("false") << WriteStep([](TWriter& w) { w.WriteBoolean(false); }) << Hex("08");

    // Pure ASCII takes one byte per character. Other text takes UTF-8 (tag 14) only if that is
    // shorter than UTF-16 (tag 12). The length counts bytes in the UTF-8 form but 16-bit units in
    // the UTF-16 form.
    const auto text = [](const QString& v) { return WriteStep([v](TWriter& w) { w.WriteString(v); }); };
    // Empty text does not use the short ASCII form 06 00. It is written as UTF-16 with a length of
    // zero.
    QTest::newRow("text empty") << text(QString()) << Hex("12 00000000");
    QTest::newRow("text ascii") << text(QStringLiteral("abc")) << Hex("06 03 616263");
    QTest::newRow("text 255 ascii") << text(QString(Ascii(255))) << Hex("06 ff") + Ascii(255);
    // A length of 256 no longer fits the single length byte of tag 06, so tag 0c with a four-byte
    // length takes over.
    QTest::newRow("text 256 ascii") << text(QString(Ascii(256))) << Hex("0c 00010000") + Ascii(256);
    QTest::newRow("text 300 ascii") << text(QString(Ascii(300))) << Hex("0c 2c010000") + Ascii(300);
    // UTF-8 needs 5 bytes and UTF-16 needs 8, so the UTF-8 form wins.
    QTest::newRow("text accented") << text(QStringLiteral("café")) << Hex("14 05000000 636166c3a9");
    QTest::newRow("text mixed cjk") << text(QStringLiteral("ab中")) << Hex("14 05000000 6162e4b8ad");
    // Both encodings need 2 bytes, and a tie goes to UTF-16. The surrogate pair below is a tie as
    // well, 4 bytes against 4.
    QTest::newRow("text one accent only") << text(QStringLiteral("é")) << Hex("12 01000000 e900");
    QTest::newRow("text cjk") << text(QStringLiteral("中文")) << Hex("12 02000000 2d4e8765");
    QTest::newRow("text surrogate pair") << text(QStringLiteral("😀")) << Hex("12 02000000 3dd800de");
    // Seven units make 14 bytes in UTF-16, and UTF-8 would look shorter. It cannot represent a
    // lone surrogate, though, so the text would not come back unchanged and UTF-16 must be chosen
    // despite its size.
    QTest::newRow("text lone surrogate")
        << text(QStringLiteral("abcdef") + QChar(0xd800)) << Hex("12 07000000 610062006300640065006600 00d8");

    // Four names, compared without regard to case, shrink to a bare tag: true, false, null and
    // nil. The spelling is lost by that. Only the whole name counts, as "nilly" shows by staying
    // an ordinary identifier.
    const auto ident = [](const QString& v) { return WriteStep([v](TWriter& w) { w.WriteIdent(v); }); };
    QTest::newRow("ident empty") << ident(QString()) << Hex("07 00");
    QTest::newRow("ident name") << ident(QStringLiteral("peEmbedded")) << Hex("07 0a") + "peEmbedded";
    QTest::newRow("ident TRUE") << ident(QStringLiteral("TRUE")) << Hex("09");
    QTest::newRow("ident false") << ident(QStringLiteral("false")) << Hex("08");
    QTest::newRow("ident NULL") << ident(QStringLiteral("NULL")) << Hex("00");
    QTest::newRow("ident Nil") << ident(QStringLiteral("Nil")) << Hex("0d");
    QTest::newRow("ident nilly") << ident(QStringLiteral("nilly")) << Hex("07 05") + "nilly";

    QTest::newRow("binary") << WriteStep([](TWriter& w) { w.WriteBinary(Hex("00ff")); })
                            << Hex("0a 02000000 00ff");
    QTest::newRow("binary empty") << WriteStep([](TWriter& w) { w.WriteBinary({}); }) << Hex("0a 00000000");
    // A set is its tag followed by names that each carry a length byte but no tag. An empty name,
    // the single byte 00, ends it, so a set cannot hold an empty name.
    QTest::newRow("set") << WriteStep([](TWriter& w) {
        w.WriteSet({"fsBold", "fsItalic"});
    }) << Hex("0b 06") + "fsBold" + Hex("08") + "fsItalic" + Hex("00");
    QTest::newRow("set empty") << WriteStep([](TWriter& w) { w.WriteSet({}); }) << Hex("0b 00");
    // The inner list is closed by its own 00 before the outer one, giving 01 00 and then the final
    // 00.
    QTest::newRow("list") << WriteStep([](TWriter& w) {
        w.WriteListBegin();
        w.WriteInteger(5);
        w.WriteString(QStringLiteral("a"));
        w.WriteListBegin();
        w.WriteListEnd();
        w.WriteListEnd();
    }) << Hex("01 0205 060161 0100 00");
    // Traced: 0e opens the collection, 01 opens an item, 03 "Tag" is an untagged property name, 02
    // 07 its value and 00 ends the item. Then 02 01 is the index of the next item, 01 00 that
    // empty item, and the last 00 closes the collection.
    QTest::newRow("collection") << WriteStep([](TWriter& w) {
        w.WriteCollectionBegin();
        w.WriteListBegin(); // an item without index, one property
        w.WriteStr(QStringLiteral("Tag"));
        w.WriteInteger(7);
        w.WriteListEnd();
        w.WriteInteger(1); // an item with its index, no property
        w.WriteListBegin();
        w.WriteListEnd();
        w.WriteCollectionEnd();
    }) << Hex("0e 01 03") + "Tag" + Hex("0207 00 0201 01 00 00");
}

} // namespace

// QtTest runs the private slots as tests. A slot whose name ends in _data fills the table for the
// slot of the same name, which then runs once per row, so the two names must be kept in step.
class TestValueStream : public QObject {
    Q_OBJECT
private slots:
    // U+FEFF is a character of the text, not a mark to drop, in both UTF-8 forms.
    void textsKeepALeadingByteOrderMark() {
        const QString text = QChar(0xFEFF) + QStringLiteral("abc");
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            TWriter w(&buffer);
            w.WriteString(text);
            w.WriteStr(text);
        }
        // The mark takes 3 bytes in UTF-8 and "abc" another 3, hence the length 6. UTF-16 would
        // need 8 bytes, so this text really goes through the UTF-8 path that the test is about.
        QVERIFY(buffer.data().startsWith(Hex("14 06000000 efbbbf")));
        // Writer and reader share the position of the one buffer, so it must go back to the start
        // before reading. WriteStr put down no tag, so only ReadStr, called in the same order, can
        // read the second text.
        buffer.seek(0);
        TReader r(&buffer);
        QCOMPARE(r.ReadString(), text);
        QCOMPARE(r.ReadStr(), text);
    }

    void writesExactBytes_data() { AddValueRows(); }
    void writesExactBytes() {
        QFETCH(WriteStep, write);
        QFETCH(QByteArray, bytes);
        // Hex text is compared so that a failure prints readable bytes.
        QCOMPARE(Written(write).toHex(' '), bytes.toHex(' '));
    }

    // Every prefix of a value ends inside it: the read fails cleanly, never past the end;
    // the whole value skips exactly to its end.
    void truncatedValuesRaiseReadError_data() { AddValueRows(); }
    void truncatedValuesRaiseReadError() {
        QFETCH(QByteArray, bytes);
        // Starts at length 0, where even the tag is missing, and stops one byte short of the whole
        // value.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            QBuffer buffer;
            buffer.setData(bytes.left(length));
            buffer.open(QIODevice::ReadOnly);
            TReader reader(&buffer);
            try {
                reader.SkipValue();
                QFAIL(qPrintable(QStringLiteral("prefix of %1 bytes was skipped").arg(length)));
            } catch (const EReadError& e) {
                // The message matters as well as the type: missing data must be reported
                // differently from a value of the wrong kind, which raises the same exception
                // class with "Invalid property value".
                QCOMPARE(e.Message(), QStringLiteral("Stream read error"));
            }
            QVERIFY(buffer.pos() <= length);
        }
        QBuffer buffer;
        // The extra 09 is a complete value of its own. Finding vaTrue next shows that the skip
        // took neither a byte too few nor one too many.
        buffer.setData(bytes + Hex("09"));
        buffer.open(QIODevice::ReadOnly);
        TReader reader(&buffer);
        reader.SkipValue();
        QCOMPARE(reader.Position(), qint64(bytes.size()));
        QCOMPARE(reader.NextValue(), vaTrue);
    }

    // A double keeps 53 of the 64 mantissa bits, so for normal results the low 11 bits are
    // dropped. Exactly half is 0x400 in those bits, and such a tie goes to the neighbour whose
    // last bit is 0.
    void extendedReadRoundsAndClamps_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<quint64>("expected");
        QTest::newRow("tie rounds down to even")
            << Hex("0004000000000080 ff3f") << quint64(0x3ff0000000000000);
        // The mantissa ends in 0xc00: the last kept bit (0x800) is 1 and the dropped part is
        // exactly half. Rounding up makes the kept part even, 2 instead of 1.
        QTest::newRow("tie rounds up to even") << Hex("000c000000000080 ff3f") << quint64(0x3ff0000000000002);
        QTest::newRow("above half rounds up") << Hex("0104000000000080 ff3f") << quint64(0x3ff0000000000001);
        QTest::newRow("below half rounds down")
            << Hex("ff03000000000080 ff3f") << quint64(0x3ff0000000000000);
        // All 53 kept bits are 1 and the tie rounds up, so the carry runs through the whole
        // mantissa and the result is 2.0 with a larger exponent.
        QTest::newRow("carry into the exponent")
            << Hex("00fcffffffffffff ff3f") << quint64(0x4000000000000000);
        QTest::newRow("negative keeps its sign")
            << Hex("0104000000000080 ffbf") << quint64(0xbff0000000000001);
        QTest::newRow("largest double") << Hex("00f8ffffffffffff fe43") << quint64(0x7fefffffffffffff);
        // The largest double plus half a step: its last bit is odd, so the tie rounds up, and the
        // carry leaves the exponent range.
        QTest::newRow("rounding overflows to inf")
            << Hex("00fcffffffffffff fe43") << quint64(0x7ff0000000000000);
        QTest::newRow("beyond double range") << Hex("0000000000000080 fe7f") << quint64(0x7ff0000000000000);
        QTest::newRow("just past the largest exponent")
            << Hex("0000000000000080 0044") << quint64(0x7ff0000000000000);
        QTest::newRow("-huge is -inf") << Hex("0000000000000080 00c4") << quint64(0xfff0000000000000);
        QTest::newRow("tiny underflows to zero") << Hex("0000000000000080 0100") << quint64(0);
        QTest::newRow("tiny negative is -0") << Hex("0000000000000080 0180") << quint64(0x8000000000000000);
        QTest::newRow("extended denormal") << Hex("0100000000000000 0000") << quint64(0);
        QTest::newRow("negative extended denormal")
            << Hex("0000000000000080 0080") << quint64(0x8000000000000000);
        // The exponent 0x3bcc means 2^-1075, halfway between 0 and the smallest denormal 2^-1074.
        // The tie goes to the even 0. A single mantissa bit more, as in the next row, gives 1.
        QTest::newRow("half the smallest denormal ties to 0") << Hex("0000000000000080 cc3b") << quint64(0);
        QTest::newRow("just above that half") << Hex("0100000000000080 cc3b") << quint64(1);
        // 1.5 steps of the smallest denormal lie between 1 and 2, and 2 is even.
        QTest::newRow("denormal tie to even") << Hex("00000000000000c0 cd3b") << quint64(2);
        // Denormal results lose more than 11 bits. At 2^-1023 one bit more is dropped, so 0x800 is
        // now the half and not the last kept bit.
        QTest::newRow("denormal tie keeps even")
            << Hex("0008000000000080 003c") << quint64(0x0008000000000000);
        // Rounding a value just below 2^-1022 carries out of the denormal range, and the bit
        // pattern must turn into that of the smallest normal number.
        QTest::newRow("rounds up to smallest normal")
            << Hex("ffffffffffffffff 003c") << quint64(0x0010000000000000);
        QTest::newRow("pseudo infinity") << Hex("0000000000000000 ff7f") << quint64(0x7ff0000000000000);
        // The only payload bit lies in the dropped 11 bits. Plain truncation would leave a zero
        // fraction, which means infinity, so the quiet bit is set to keep it a NaN.
        QTest::newRow("NaN payload below double bits")
            << Hex("0100000000000080 ff7f") << quint64(0x7ff8000000000000);
        QTest::newRow("NaN payload kept") << Hex("0008000000000080 ffff") << quint64(0xfff0000000000001);
        // The explicit leading bit is 0 although the exponent is not, so the mantissa counts as
        // 0.5 and the result is 0.5, not 1.
        QTest::newRow("unnormal by its value") << Hex("0000000000000040 ff3f") << quint64(0x3fe0000000000000);
        QTest::newRow("pseudo zero") << Hex("0000000000000000 ffbf") << quint64(0x8000000000000000);
    }
    void extendedReadRoundsAndClamps() {
        QFETCH(QByteArray, bytes);
        QFETCH(quint64, expected);
        QCOMPARE(QByteArray::number(Bits(ValueStream::ExtendedToDouble(ExtendedOf(bytes))), 16),
                 QByteArray::number(expected, 16));
    }

    void extendedRoundTripsEveryDouble() {
        // The fixed seed gives the same patterns on each run, so a failure can be repeated.
        QRandomGenerator random(20261212);
        for (int i = 0; i < 200000; ++i) {
            // Mix full random patterns with patterns near the subnormal and overflow edges.
            quint64 bits = random.generate64();
            // Clears the 11 exponent bits and keeps sign and fraction, which leaves a denormal or
            // a zero.
            if (i % 4 == 1) bits &= 0x800fffffffffffff;
            // Sets the upper ten exponent bits and leaves the lowest random. The exponent is then
            // 0x7fe, the largest finite one, or 0x7ff, mostly NaNs whose payloads must survive
            // too.
            if (i % 4 == 2) bits |= 0x7fe0000000000000;
            const ValueStream::Extended ext = ValueStream::DoubleToExtended(std::bit_cast<double>(bits));
            const quint64 back = Bits(ValueStream::ExtendedToDouble(ext));
            if (back != bits)
                QFAIL(qPrintable(QStringLiteral("%1 came back as %2").arg(bits, 16, 16).arg(back, 16, 16)));
        }
    }

    // Writes values of many kinds into one buffer and reads them back in the same order. A read
    // that took a wrong number of bytes would upset those after it, so the order of the two blocks
    // must stay equal.
    void valuesRoundTrip() {
        const QString long8Bit = QString(Ascii(300));
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            TWriter w(&buffer);
            w.WriteInteger(-129);
            w.WriteInteger(std::numeric_limits<qint64>::min());
            w.WriteFloat(0.1);
            w.WriteFloat(-0.0);
            w.WriteSingle(0.1f);
            w.WriteDouble(1e-310);
            w.WriteCurrency(Currency::FromRaw(-922337203685477580));
            w.WriteDate(DateTime::EncodeDateTime(1999, 12, 31, 23, 59, 59, 999));
            w.WriteString(long8Bit);
            w.WriteString(QStringLiteral("Città – 中文 😀"));
            w.WriteString(QString());
            w.WriteIdent(QStringLiteral("atString"));
            w.WriteIdent(QStringLiteral("nil"));
            w.WriteBoolean(true);
            w.WriteBinary(Hex("000102ff"));
            w.WriteSet({"a", "bb"});
            w.WriteListBegin();
            w.WriteStr(QStringLiteral("Nome è"));
            w.WriteListEnd();
            w.WriteCollectionBegin();
            w.WriteCollectionEnd();
        }
        buffer.seek(0);
        TReader r(&buffer);
        QCOMPARE(r.ReadInteger(), -129);
        // This number is stored in the 64-bit form, which ReadInteger refuses, so it has to be
        // read with ReadInt64.
        QCOMPARE(r.ReadInt64(), std::numeric_limits<qint64>::min());
        // QCOMPARE on doubles allows a small difference. Comparing the bits demands the exact
        // value and, in the next line, the sign of zero.
        QCOMPARE(Bits(r.ReadFloat()), Bits(0.1));
        QCOMPARE(Bits(r.ReadFloat()), Bits(-0.0));
        QCOMPARE(r.ReadSingle(), 0.1f);
        QCOMPARE(Bits(r.ReadDouble()), Bits(1e-310));
        QCOMPARE(r.ReadCurrency().Raw(), Q_INT64_C(-922337203685477580));
        QCOMPARE(Bits(r.ReadDate()), Bits(DateTime::EncodeDateTime(1999, 12, 31, 23, 59, 59, 999)));
        QCOMPARE(r.ReadString(), long8Bit);
        QCOMPARE(r.ReadString(), QStringLiteral("Città – 中文 😀"));
        QCOMPARE(r.ReadString(), QString());
        QCOMPARE(r.ReadIdent(), QStringLiteral("atString"));
        // Stored as a bare tag and not as text, the name comes back in one fixed spelling. It
        // matches here because it was written in that spelling.
        QCOMPARE(r.ReadIdent(), QStringLiteral("nil"));
        QCOMPARE(r.ReadBoolean(), true);
        QCOMPARE(r.ReadBinary(), Hex("000102ff"));
        QCOMPARE(r.ReadSet(), QStringList({"a", "bb"}));
        r.ReadListBegin();
        QVERIFY(!r.EndOfList());
        QCOMPARE(r.ReadStr(), QStringLiteral("Nome è"));
        // EndOfList only looks at the next byte: ReadListEnd still finds the end mark after it.
        QVERIFY(r.EndOfList());
        r.ReadListEnd();
        r.ReadCollectionBegin();
        r.ReadCollectionEnd();
        QVERIFY(buffer.atEnd());
        QVERIFY_THROWS_EXCEPTION(EReadError, r.NextValue());
    }

    // Reads may accept a stored form other than the one their own write method makes. These rows
    // list such conversions with the bytes given by hand, as the writer would not choose some of
    // them.
    void readsAcceptOtherForms_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReadStep>("read");
        QTest::addColumn<QVariant>("expected");
        const ReadStep readFloat = [](TReader& r) { return QVariant(r.ReadFloat()); };
        const ReadStep readCurrency = [](TReader& r) { return QVariant(r.ReadCurrency().Raw()); };
        const ReadStep readDate = [](TReader& r) { return QVariant(r.ReadDate()); };
        const ReadStep readString = [](TReader& r) { return QVariant(r.ReadString()); };
        const ReadStep readIdent = [](TReader& r) { return QVariant(r.ReadIdent()); };
        QTest::newRow("float from int8") << Hex("02 fe") << readFloat << QVariant(-2.0);
        QTest::newRow("float from int32") << Hex("04 409c0000") << readFloat << QVariant(40000.0);
        QTest::newRow("float from int64")
            << Hex("13 0000000001000000") << readFloat << QVariant(4294967296.0);
        QTest::newRow("float from double") << Hex("15 000000000000f83f") << readFloat << QVariant(1.5);
        // An integer counts whole units, while Raw counts ten-thousandths, so 5 becomes 50000.
        QTest::newRow("currency from int in units")
            << Hex("02 05") << readCurrency << QVariant(qint64(50000));
        QTest::newRow("currency from int64")
            << Hex("13 0010a5d4e8000000") << readCurrency << QVariant(qint64(10000000000000000));
        // The bytes 00 01 are 0x0100, so 256 whole days.
        QTest::newRow("date from int in days") << Hex("03 0001") << readDate << QVariant(256.0);
        QTest::newRow("int64 from int16")
            << Hex("03 00ff") << ReadStep([](TReader& r) { return QVariant(r.ReadInt64()); })
            << QVariant(qint64(-256));
        // Byte 80 is the euro sign and 93 a quotation mark in this code page, unlike in Latin-1.
        // 9d has no character there and is kept as U+009D.
        QTest::newRow("8-bit text in code page 1252")
            << Hex("06 05 e980e0939d") << readString << QVariant(QStringLiteral("é€à“") + QChar(0x9d));
        QTest::newRow("long 8-bit text")
            << Hex("0c 03000000 416263") << readString << QVariant(QStringLiteral("Abc"));
        QTest::newRow("utf-8 text") << Hex("14 05000000 636166c3a9") << readString
                                    << QVariant(QStringLiteral("café"));
        QTest::newRow("utf-16 text") << Hex("12 02000000 2d4e8765") << readString
                                     << QVariant(QStringLiteral("中文"));
        QTest::newRow("ident from vaNull") << Hex("00") << readIdent << QVariant(QStringLiteral("Null"));
        QTest::newRow("ident from vaFalse") << Hex("08") << readIdent << QVariant(QStringLiteral("False"));
        QTest::newRow("ident from vaTrue") << Hex("09") << readIdent << QVariant(QStringLiteral("True"));
        QTest::newRow("ident from vaNil") << Hex("0d") << readIdent << QVariant(QStringLiteral("nil"));
        // The length byte counts UTF-8 bytes, not characters: 2 for this one letter.
        QTest::newRow("ident in utf-8") << Hex("07 02 c3a8") << readIdent << QVariant(QStringLiteral("è"));
    }
    void readsAcceptOtherForms() {
        QFETCH(QByteArray, bytes);
        QFETCH(ReadStep, read);
        QFETCH(QVariant, expected);
        // The buffer works directly on the fetched array, which must outlive it and the reader.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(&buffer);
        QCOMPARE(read(reader), expected);
        // The conversion must also use up the value's whole stored form.
        QVERIFY(buffer.atEnd());
    }

    // A refused value is skipped whole, so the reader stands on what follows it.
    void readsRefuseOtherTags_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReadStep>("read");
        const ReadStep readInteger = [](TReader& r) { return QVariant(r.ReadInteger()); };
        const ReadStep readFloat = [](TReader& r) { return QVariant(r.ReadFloat()); };
        const ReadStep readString = [](TReader& r) { return QVariant(r.ReadString()); };
        // The tag decides, not the number: 0 would fit, but the 64-bit form is refused.
        QTest::newRow("integer from int64") << Hex("13 0000000000000000") << readInteger;
        QTest::newRow("integer from extended") << Hex("05 0000000000000080 ff3f") << readInteger;
        // 0x16 and ff are no known tags. Their payload length is unknown, so there is nothing to
        // skip to, and the test checks only the error for them.
        QTest::newRow("integer from no tag") << Hex("16") << readInteger;
        QTest::newRow("integer from 0xff") << Hex("ff") << readInteger;
        // Float reads take the double form but not the single form.
        QTest::newRow("float from single") << Hex("0f 0000c03f") << readFloat;
        QTest::newRow("float from text") << Hex("06 01 31") << readFloat;
        QTest::newRow("float from currency") << Hex("10 1027000000000000") << readFloat;
        QTest::newRow("boolean from int")
            << Hex("02 01") << ReadStep([](TReader& r) { return QVariant(r.ReadBoolean()); });
        QTest::newRow("boolean from ident")
            << Hex("07 04") + "True" << ReadStep([](TReader& r) { return QVariant(r.ReadBoolean()); });
        QTest::newRow("string from ident") << Hex("07 01 61") << readString;
        QTest::newRow("string from binary") << Hex("0a 01000000 61") << readString;
        QTest::newRow("ident from string")
            << Hex("06 01 61") << ReadStep([](TReader& r) { return QVariant(r.ReadIdent()); });
        QTest::newRow("binary from string")
            << Hex("06 01 61") << ReadStep([](TReader& r) { return QVariant(r.ReadBinary()); });
        QTest::newRow("currency from double")
            << Hex("15 000000000000f83f")
            << ReadStep([](TReader& r) { return QVariant(r.ReadCurrency().Raw()); });
        // The bytes are 2^56 units. Times 10000 that is about 7.2 * 10^20, beyond the 64-bit limit
        // of about 9.2 * 10^18, so the read must refuse it before the product overflows.
        QTest::newRow("currency too many units")
            << Hex("13 0000000000000001")
            << ReadStep([](TReader& r) { return QVariant(r.ReadCurrency().Raw()); });
        const ReadStep readDate = [](TReader& r) { return QVariant(r.ReadDate()); };
        QTest::newRow("date from text") << Hex("12 00000000") << readDate;
        // Takes the bytes from the writer, which stores a day count without checking its range.
        // The limits are enforced on reading.
        const auto date = [](double days) { return Written([days](TWriter& w) { w.WriteDate(days); }); };
        QTest::newRow("date huge") << date(1e300) << readDate;
        // Day 2958465 is 9999-12-31, so this is the first day past the range. In the next row,
        // -693594 is the last day before 0001-01-01.
        QTest::newRow("date after 9999") << date(2958466.0) << readDate;
        QTest::newRow("date before year 1") << date(-693594.0) << readDate;
        // A NaN compares false with both limits, so a test for "too small or too large" alone
        // would let it through.
        QTest::newRow("date not a number") << date(std::nan("")) << readDate;
        QTest::newRow("date infinite") << date(-std::numeric_limits<double>::infinity()) << readDate;
        // The range also holds for dates stored as integers, which take another path than the
        // double form.
        QTest::newRow("date from too many days")
            << Written([](TWriter& w) { w.WriteInteger(3000000); }) << readDate;
        QTest::newRow("list end from int") << Hex("02 00") << ReadStep([](TReader& r) {
            r.ReadListEnd();
            return QVariant();
        });
        // The refused value is a list with content. Skipping it whole means passing its integer
        // and its end mark too, not just the tag.
        QTest::newRow("collection from list") << Hex("01 0201 00") << ReadStep([](TReader& r) {
            r.ReadCollectionBegin();
            return QVariant();
        });
    }
    void readsRefuseOtherTags() {
        QFETCH(QByteArray, bytes);
        QFETCH(ReadStep, read);
        QBuffer buffer;
        // This 09 stands for what follows the refused value and must be the next one seen.
        buffer.setData(bytes + Hex("09"));
        buffer.open(QIODevice::ReadOnly);
        TReader reader(&buffer);
        try {
            read(reader);
            QFAIL("read accepted the value");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Invalid property value"));
        }
        const bool knownTag = quint8(bytes.at(0)) <= ValueStream::LastValueType;
        if (knownTag) QCOMPARE(reader.NextValue(), vaTrue);
    }

    // A damaged length must neither allocate what the data does not hold nor read on.
    void damagedLengthsRaiseReadError_data() {
        // Lengths are signed 32-bit numbers. ffffff7f claims 2^31-1 units where only a byte or two
        // follow, ffffffff is -1 and 00000080 is -2^31. These count as missing data, so the
        // message is the one for truncated values.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ReadStep>("read");
        const ReadStep readString = [](TReader& r) { return QVariant(r.ReadString()); };
        const ReadStep readBinary = [](TReader& r) { return QVariant(r.ReadBinary()); };
        const ReadStep skip = [](TReader& r) {
            r.SkipValue();
            return QVariant();
        };
        QTest::newRow("huge long string") << Hex("0c ffffff7f 61") << readString;
        QTest::newRow("huge utf-8 string") << Hex("14 ffffff7f 61") << readString;
        // The length counts 16-bit units, so the size in bytes is twice 2^31-1 and would overflow
        // 32-bit arithmetic.
        QTest::newRow("huge wide string") << Hex("12 ffffff7f 6100") << readString;
        QTest::newRow("negative wide string") << Hex("12 ffffffff 6100") << readString;
        QTest::newRow("huge binary") << Hex("0a ffffff7f 61") << readBinary;
        QTest::newRow("negative binary") << Hex("0a 00000080 61") << readBinary;
        QTest::newRow("skip huge binary") << Hex("0a ffffff7f 61") << skip;
        QTest::newRow("skip negative string") << Hex("14 feffffff") << skip;
        QTest::newRow("short string past end") << Hex("06 05 6162") << readString;
        // The name "a" is complete, but the empty name that ends a set never comes.
        QTest::newRow("set without end")
            << Hex("0b 01 61") << ReadStep([](TReader& r) { return QVariant(r.ReadSet()); });
    }
    void damagedLengthsRaiseReadError() {
        QFETCH(QByteArray, bytes);
        QFETCH(ReadStep, read);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(&buffer);
        try {
            read(reader);
            QFAIL("damaged value was read");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Stream read error"));
        }
    }

    // Here enough bytes are present but the structure is wrong, so the other message is expected.
    // In the second case 02 01 is a valid index, and the 02 after it stands where the item's list
    // must begin. In the last, 01 61 is the property name "a" and 17 is no tag.
    void skipRefusesWhatIsNoValue() {
        const QByteArray cases[] = {
            Hex("0e 0601610000"),        // a collection item must be a list
            Hex("0e 0201 0201 00 00"),   // ... also after its index
            Hex("01 02 00 16 00"),       // no tag inside a list
            Hex("0e 01 01 61 17 00 00"), // no tag as a property value
        };
        // Loops over copies because QBuffer needs a pointer to an array that is not const.
        for (QByteArray bytes : cases) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            TReader reader(&buffer);
            try {
                reader.SkipValue();
                QFAIL(qPrintable(QStringLiteral("skipped %1").arg(QString::fromLatin1(bytes.toHex(' ')))));
            } catch (const EReadError& e) {
                QCOMPARE(e.Message(), QStringLiteral("Invalid property value"));
            }
        }
    }

    // Damaged data may nest lists without end; skipping must not exhaust the call stack.
    void skipsDeepNesting() {
        const int depth = 200000;
        // The byte of vaNull is also the end mark of a list, so the second half closes the 200000
        // lists opened by the first. One call must take the whole array.
        QByteArray bytes = QByteArray(depth, char(vaList)) + QByteArray(depth, char(vaNull));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TReader reader(&buffer);
        reader.SkipValue();
        QVERIFY(buffer.atEnd());

        // The same depth with no end marks must fail as a read error at the end of the data.
        QByteArray open(depth, char(vaList));
        QBuffer openBuffer(&open);
        openBuffer.open(QIODevice::ReadOnly);
        TReader openReader(&openBuffer);
        QVERIFY_THROWS_EXCEPTION(EReadError, openReader.SkipValue());
    }

    // Such a device cannot seek and does not know its full size, so peeking at a tag, skipping and
    // checking a length must work by reading forward alone.
    void readsFromSequentialDevice() {
        const QByteArray bytes = Written([](TWriter& w) {
            w.WriteString(QString(Ascii(70000)));
            w.WriteBinary(Hex("0102"));
            w.WriteInteger(300);
            w.WriteString(QStringLiteral("tail"));
        });
        SequentialDevice device(bytes);
        TReader reader(&device);
        // Looking at the tag must not use it up, since ReadString needs it in the next line.
        QCOMPARE(reader.NextValue(), vaLString);
        QCOMPARE(reader.ReadString(), QString(Ascii(70000)));
        reader.SkipValue();
        QCOMPARE(reader.ReadInteger(), 300);
        QVERIFY_THROWS_EXCEPTION(EReadError, reader.ReadInteger()); // refused, skipped
        QVERIFY_THROWS_EXCEPTION(EReadError, reader.NextValue());

        // The five bytes of tag and length promise 70000 characters, but only 995 bytes follow.
        SequentialDevice cut(bytes.left(1000));
        TReader cutReader(&cut);
        QVERIFY_THROWS_EXCEPTION(EReadError, cutReader.ReadString());
    }

    void writeErrors() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        TWriter writer(&buffer);
        QVERIFY_THROWS_EXCEPTION(EWriteError, writer.WriteStr(QString(Ascii(256))));
        // 128 letters, but each takes 2 bytes in UTF-8. That makes 256, one more than the length
        // byte can hold, so the limit applies to the encoded bytes.
        QVERIFY_THROWS_EXCEPTION(EWriteError, writer.WriteIdent(QString(128, QChar(0xe9))));
        QCOMPARE(buffer.size(), qint64(0)); // refused before any byte is written
        // The first name is valid. The buffer stays empty only if the names are checked before the
        // tag is written, and that keeps a half-written set out of the stream.
        QVERIFY_THROWS_EXCEPTION(EWriteError, writer.WriteSet({"a", QString(Ascii(256))}));
        QCOMPARE(buffer.size(), qint64(0));
        // 255 is the longest length allowed, so this call must not throw.
        writer.WriteStr(QString(Ascii(255)));

        QByteArray fixed = Hex("00");
        QBuffer readOnly(&fixed);
        readOnly.open(QIODevice::ReadOnly);
        TWriter refused(&readOnly);
        // Qt prints this warning when the write is refused. Announcing it keeps it out of the log
        // and makes the test fail if it does not come, so it must stand before the write.
        QTest::ignoreMessage(QtWarningMsg, "QIODevice::write (QBuffer): ReadOnly device");
        try {
            refused.WriteInteger(1);
            QFAIL("write to a read-only device succeeded");
        } catch (const EWriteError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Stream write error"));
        }
    }

    void namesValueTypes() {
        QCOMPARE(ValueStream::ValueTypeName(vaNull), QStringLiteral("vaNull"));
        QCOMPARE(ValueStream::ValueTypeName(vaList), QStringLiteral("vaList"));
        QCOMPARE(ValueStream::ValueTypeName(vaUTF8String), QStringLiteral("vaUTF8String"));
        QCOMPARE(ValueStream::ValueTypeName(vaDouble), QStringLiteral("vaDouble"));
        // A value without a name is given as its decimal number.
        QCOMPARE(ValueStream::ValueTypeName(TValueType(22)), QStringLiteral("22"));
    }

    // Every byte is one character of code page 1252 and comes back as the same byte.
    void codePage1252RoundTripsEveryByte() {
        QByteArray all(256, Qt::Uninitialized);
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString text = ValueStream::DecodeCp1252(all);
        // One character per byte, so bytes the code page leaves unassigned must not be dropped or
        // merged. Otherwise the way back could not restore them.
        QCOMPARE(text.size(), 256);
        QCOMPARE(ValueStream::EncodeCp1252(text), all);
    }

    void codePage1252Encoding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII and Latin-1") << QStringLiteral("Aé\u00FF") << Hex("41e9ff");
        QTest::newRow("typographic characters") << QStringLiteral("€“”") << Hex("809394");
        // In this code page byte 80 means the euro sign, so U+0080 has no byte of its own.
        // Encoding does not fail on such a character but writes a question mark, 3f.
        QTest::newRow("control character the code page replaced") << QString(QChar(0x80)) << Hex("3f");
        QTest::newRow("outside the code page") << QStringLiteral("中x") << Hex("3f78");
        // The pair is two 16-bit units in the QString but must give one question mark, not two.
        QTest::newRow("a surrogate pair is one character") << QStringLiteral("\U0001F600") << Hex("3f");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void codePage1252Encoding() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ValueStream::EncodeCp1252(text), bytes);
    }

    // Random bytes give a value or a clean read error, never a crash, a hang or another error.
    void randomBytesReadOrRaise() {
        const std::function<void(TReader&)> reads[] = {
            [](TReader& r) {
                // The loop ends because a successful skip uses up at least the tag byte, and a
                // failed one leaves by an exception.
                while (!r.Stream()->atEnd())
                    r.SkipValue();
            },
            [](TReader& r) { r.ReadString(); },
            [](TReader& r) { r.ReadFloat(); },
            [](TReader& r) { r.ReadIdent(); },
            [](TReader& r) { r.ReadSet(); },
            [](TReader& r) { r.ReadBinary(); },
            [](TReader& r) { r.ReadCurrency(); },
            [](TReader& r) { r.ReadDate(); },
            [](TReader& r) { r.ReadInt64(); },
            [](TReader& r) { r.ReadBoolean(); },
        };
        QRandomGenerator random(4242);
        for (int i = 0; i < 30000; ++i) {
            // The upper bound is exclusive, so lengths run from 0 to 47 and empty input is
            // covered.
            QByteArray bytes(random.bounded(0, 48), Qt::Uninitialized);
            for (char& c : bytes)
                c = char(random.bounded(256));
            // Mostly small tags and lengths, so the payloads are reached.
            for (char& c : bytes)
                if (random.bounded(3) == 0) c = char(random.bounded(ValueStream::LastValueType + 1));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            TReader reader(&buffer);
            try {
                // Takes the ten reads in turn, so each sees 3000 of the inputs. Only EReadError is
                // caught below, and another exception would escape and fail the test.
                reads[i % std::size(reads)](reader);
            } catch (const EReadError&) {
            }
            QVERIFY(buffer.pos() <= bytes.size());
        }
    }
};

// The tests need no window system, so a main function without a GUI application is enough. The moc
// file is included below because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestValueStream)
#include "tst_ValueStream.moc"
