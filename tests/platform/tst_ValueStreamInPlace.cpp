/*
 * Checks that a reader or writer working directly in a QBuffer's memory gives the same results as
 * one going through a device's own calls. The same helper runs each script row twice, first over a
 * MemoryDevice for the reference log, then over a QBuffer, and the two logs are compared, for
 * writing the bytes too. The helpers let their reader or writer go before noting the device's last
 * position, so whatever it settles on release is compared as well. Two further tests use no script
 * and state the expected positions and bytes outright.
 */
#include "platform/ValueStream.h"

#include "platform/Exceptions.h"

#include <QBuffer>
#include <QTest>

// A buffer is read and written in place; any other device goes through its read and write.
// Every script runs over both and must give the same values, errors, positions and bytes.

using ValueStream::DeviceAccess;
// Lets QTest carry the access mode as a column: addColumn and QFETCH pass values through Qt's meta
// types.
Q_DECLARE_METATYPE(DeviceAccess)

namespace {

// A random-access device over memory that is no QBuffer.
class MemoryDevice : public QIODevice {
public:
    explicit MemoryDevice(const QByteArray& data) : m_data(data) { open(QIODevice::ReadWrite); }
    const QByteArray& Data() const { return m_data; }
    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // The lower bound covers a position past the end: with 10 bytes held and the position at
        // 30, the difference of -20 becomes a read of 0 bytes.
        const qint64 count = std::clamp<qint64>(m_data.size() - pos(), 0, maxSize);
        std::copy_n(m_data.constData() + pos(), count, data);
        return count;
    }
    qint64 writeData(const char* data, qint64 count) override {
        // The gap is filled explicitly because resize leaves new bytes uninitialized. Writing 4
        // bytes at 30 into 10 held bytes first appends 20 zeros, then grows the array to 34.
        // QBuffer pads with zeros too, but already at the seek, so a script that seeks past the
        // end needs a write after it for both sizes to agree.
        if (pos() > m_data.size()) m_data.append(QByteArray(pos() - m_data.size(), '\0'));
        if (pos() + count > m_data.size()) m_data.resize(pos() + count);
        std::copy_n(data, count, m_data.data() + pos());
        return count;
    }

private:
    QByteArray m_data;
};

// The mask keeps every byte within 0 to 127, so as Latin-1 text each letter is one ASCII character
// and the byte counts in the scripts hold for texts too.
QByteArray Pattern(int count, int seed) {
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = char((i * 7 + seed) & 0x7f);
    return bytes;
}

// Steps separated by blanks, a letter and a number:
//   b<n> raw bytes   t<n> a short text of n letters   i<n> an integer   p<n> SetPosition(n)
//   d<n> the device moved to n through Stream()   e<n> the device moved to n behind the writer's back
QString RunWrites(QIODevice* device, DeviceAccess access, const QString& script) {
    QString log;
    {
        TWriter writer(device, access);
        // Raised for each b and t step, so that two blocks of one script differ and a block
        // written to the wrong place shows in the bytes.
        int seed = 0;
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            const int n = step.mid(1).toInt();
            switch (step.at(0).unicode()) {
            case 'b':
                writer.Write(Pattern(n, ++seed));
                break;
            case 't':
                writer.WriteStr(QString::fromLatin1(Pattern(n, ++seed)));
                break;
            case 'i':
                writer.WriteInteger(n);
                break;
            case 'p':
                writer.SetPosition(n);
                break;
            case 'd':
                writer.Stream()->seek(n);
                break;
            case 'e':
                device->seek(n);
                break;
            }
            // Noted after every step, so a mismatch in the log points to the step where the two
            // runs parted.
            log += QString::number(writer.Position()) + u' ';
        }
    }
    // Read after the writer's scope has closed, so this is where the writer leaves the device, not
    // where it stood while at work.
    return log + QString::number(device->pos());
}

// Steps: r<n> raw bytes   s a short text   v a string value   i an integer   k a skipped value
//   n the next tag   p<n> SetPosition(n)   d<n> / e<n> as for writing   x<n> n bytes read from
//   the device behind the reader's back
QString RunReads(QIODevice* device, DeviceAccess access, const QString& script) {
    QString log;
    {
        TReader reader(device, access);
        for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
            const int n = step.mid(1).toInt();
            // The try stands inside the loop: a failed step logs its message in place of a value
            // and the script goes on, so the position after an error and the reads that follow it
            // are compared too.
            try {
                switch (step.at(0).unicode()) {
                case 'r': {
                    QByteArray bytes(n, '\0');
                    reader.Read(bytes.data(), n);
                    log += QString::fromLatin1(bytes.toHex());
                    break;
                }
                case 's':
                    log += reader.ReadStr();
                    break;
                case 'v':
                    log += reader.ReadString();
                    break;
                case 'i':
                    log += QString::number(reader.ReadInteger());
                    break;
                case 'k':
                    reader.SkipValue();
                    break;
                case 'n':
                    log += ValueStream::ValueTypeName(reader.NextValue());
                    break;
                case 'p':
                    reader.SetPosition(n);
                    break;
                case 'd':
                    reader.Stream()->seek(n);
                    break;
                case 'e':
                    device->seek(n);
                    break;
                case 'x':
                    log += QString::fromLatin1(device->read(n).toHex());
                    break;
                }
            } catch (const EReadError& e) {
                log += u'!' + e.Message();
            }
            // Also reached after a caught error, which makes the position a failed read leaves
            // behind part of the result.
            log += u'@' + QString::number(reader.Position()) + u' ';
        }
    }
    return log + QString::number(device->pos());
}

// Texts of 200 letters around an integer, a list and a long string: values that cross the
// buffer's edges wherever a read begins.
QByteArray Values() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(&buffer);
    for (int i = 0; i < 30; ++i) {
        writer.WriteStr(QString::fromLatin1(Pattern(200, i)));
        // The first integer, 0, fits in one byte, while the others, 1000 to 29000, need two, so
        // the records differ in length.
        writer.WriteInteger(i * 1000);
        writer.WriteListBegin();
        writer.WriteString(QStringLiteral("\u00e9t\u00e9"));
        writer.WriteListEnd();
    }
    writer.WriteString(QString::fromLatin1(Pattern(5000, 1)));
    // The writer is still alive here. That works because its access is the default shared one,
    // which keeps the buffer exact after each call; an exclusive writer's reserved room is trimmed
    // only on release.
    return buffer.data();
}

} // namespace

// QTest pairs each test slot with the slot of the same name ending in _data and runs it once for
// every row added there.
class TestValueStreamInPlace : public QObject {
    Q_OBJECT

private slots:
    void writesAsThroughTheDevice_data() {
        QTest::addColumn<DeviceAccess>("access");
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<QString>("script");
        // In the third row i0 takes 2 bytes and b5000 brings the size to 5002. Going back to 0,
        // i127 is the largest integer that still fits one signed byte, so it replaces exactly
        // those 2 bytes and leaves the block behind it intact. Then d5001 b3 overwrites the last
        // byte and extends the data to 5004.
        const struct {
            const char* name;
            QByteArray initial;
            const char* script;
        } rows[] = {
            {"appends past the reserved room", {}, "t10 b4090 i300 b9000 t255 i-70000"},
            {"overwrites inside, then extends", Pattern(100, 9), "p90 b5 p95 b20 i1 p0 t3"},
            {"rewrites a count left open", {}, "i0 b5000 p0 i127 d5001 b3"},
            {"device moved through the writer", Pattern(50, 3), "d10 b4 d60 t2"},
            {"writes beyond a seek past the end", Pattern(10, 3), "p30 b4100 p5 i7"},
        };
        for (const DeviceAccess access : {DeviceAccess::Shared, DeviceAccess::Exclusive})
            for (const auto& row : rows)
                QTest::addRow("%s, %s", access == DeviceAccess::Shared ? "shared" : "exclusive", row.name)
                    << access << row.initial << QString::fromLatin1(row.script);
        // Kept out of the loop because only a shared writer is expected to follow a device moved
        // by others. On 50 bytes, e40 t3 overwrites 40 to 43, and e50 b1 appends at the very end.
        QTest::addRow("shared, device moved behind the writer's back")
            << DeviceAccess::Shared << Pattern(50, 3) << QStringLiteral("b4 e40 t3 e2 i9000 e50 b1");
    }
    void writesAsThroughTheDevice() {
        QFETCH(DeviceAccess, access);
        QFETCH(QByteArray, initial);
        QFETCH(QString, script);

        MemoryDevice plain(initial);
        // The reference is the same for both access modes: always a shared writer over the plain
        // device.
        const QString plainLog = RunWrites(&plain, DeviceAccess::Shared, script);
        // The buffer works on this array itself, while the plain device holds its own copy, so
        // neither run sees the other's writes.
        QByteArray bytes = initial;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadWrite);
        QCOMPARE(RunWrites(&buffer, access, script), plainLog);
        QCOMPARE(bytes, plain.Data());
        QCOMPARE(buffer.size(), plain.size());
    }

    void readsAsThroughTheDevice_data() {
        QTest::addColumn<DeviceAccess>("access");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("script");
        const QByteArray values = Values();
        // The string's 5000 one-byte letters follow a one-byte tag and a four-byte length, 5005
        // bytes in all. Dropping the last 5002 therefore leaves the tag and two bytes of the
        // length, and dropping 10 leaves 4990 letters where 5000 are announced.
        const qint64 last = values.size() - 5005; // the long string's tag
        // The first text fills bytes 0 to 200, a count and 200 letters, so the first integer's tag
        // is at 201. Scripts that go to 202 begin on the integer's value instead of its tag, and
        // p1 begins inside the text: both runs must misread in the same way.
        const struct {
            const char* name;
            QByteArray data;
            QString script;
        } rows[] = {
            {"values in order", values, QStringLiteral("s i k s n i k s i v")},
            {"raw reads across values", values, QStringLiteral("r150 r300 s k r9")},
            {"seeks back and forth", values, QStringLiteral("s p0 s p202 i p1 s k n")},
            {"device moved through the reader", values, QStringLiteral("s d0 s i d202 i")},
            {"long string at the end", values, QStringLiteral("p%1 v n").arg(last)},
            {"string cut short", values.left(values.size() - 10), QStringLiteral("p%1 v n").arg(last)},
            {"raw read cut short", values.left(20), QStringLiteral("r10 r30 r1 n")},
            {"short text cut short", values.left(100), QStringLiteral("s n r1")},
            {"length cut short", values.left(values.size() - 5002), QStringLiteral("p%1 v").arg(last)},
            {"skip cut short", values.left(230), QStringLiteral("s i k n")},
            {"refused tag is skipped", values, QStringLiteral("s s i v v")},
            {"nothing at all", QByteArray(), QStringLiteral("n s i r1")},
        };
        for (const DeviceAccess access : {DeviceAccess::Shared, DeviceAccess::Exclusive})
            for (const auto& row : rows)
                QTest::addRow("%s, %s", access == DeviceAccess::Shared ? "shared" : "exclusive", row.name)
                    << access << row.data << row.script;
        // Here x1 at 201 takes the integer's tag from the device, so the reader's next step has to
        // start at 202.
        QTest::addRow("shared, device read and moved behind the reader's back")
            << DeviceAccess::Shared << values << QStringLiteral("s x3 e0 s e201 x1 i k e0 x2 s");
    }
    void readsAsThroughTheDevice() {
        QFETCH(DeviceAccess, access);
        QFETCH(QByteArray, data);
        QFETCH(QString, script);

        MemoryDevice plain(data);
        const QString plainLog = RunReads(&plain, DeviceAccess::Shared, script);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QCOMPARE(RunReads(&buffer, access, script), plainLog);
    }

    // A shared reader or writer leaves the buffer where it stands after every call, so the
    // buffer's own position and size can be asked without going through it.
    void sharedLeavesTheBufferInStepAfterEachCall() {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            TWriter writer(&buffer);
            writer.WriteStr(QStringLiteral("abc"));
            // One count byte and three letters; the raw block below adds its 5000 bytes with
            // nothing before them, hence 5004.
            QCOMPARE(buffer.pos(), qint64(4));
            QCOMPARE(buffer.size(), qint64(4));
            writer.Write(Pattern(5000, 1));
            QCOMPARE(buffer.size(), qint64(5004));
        }
        buffer.seek(0);
        TReader reader(&buffer);
        QCOMPARE(reader.ReadStr(), QStringLiteral("abc"));
        QCOMPARE(buffer.pos(), qint64(4));
        reader.SetPosition(5004);
        // At the end of the data the read must fail without moving the buffer, which the position
        // checked next confirms.
        QVERIFY_THROWS_EXCEPTION(EReadError, reader.ReadValue());
        QCOMPARE(buffer.pos(), qint64(5004));
    }

    // An exclusive writer trims the room it reserved ahead once it lets the buffer go.
    void exclusiveWriterHandsBackExactBytes() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            TWriter writer(&buffer, DeviceAccess::Exclusive);
            writer.WriteStr(QStringLiteral("abc"));
            // Asked through Stream(), the size is exact even while the writer holds the buffer,
            // and writing must go on correctly afterwards.
            QCOMPARE(writer.Stream()->size(), qint64(4));
            writer.WriteInteger(1);
        }
        // The literal is split because a hex escape takes every hex digit that follows: a, b and c
        // would be read as part of \x03. The 6 bytes are the text's 4 and the integer's tag and
        // value.
        QCOMPARE(buffer.data(), QByteArray("\x03"
                                           "abc\x02\x01"));
        QCOMPARE(buffer.pos(), qint64(6));
    }
};

// Runs without a GUI application, as nothing here needs a screen. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not a header.
QTEST_GUILESS_MAIN(TestValueStreamInPlace)
#include "tst_ValueStreamInPlace.moc"
