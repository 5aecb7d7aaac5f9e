/*
 * Runs an object stream, a text reader and a text writer over a QBuffer and checks who frees that
 * buffer afterwards. A data table crosses the three users with three ways of passing the device,
 * and userOf builds the matching user. A QPointer, which turns null when its QObject is destroyed,
 * tells whether the device is still alive once the user has gone out of scope. A second case
 * follows one stream through a replaced source and a source it gives up.
 */
#include "VaultTestModel.h"

#include "persistence/stream/VaultObjectStream.h"
#include "persistence/stream/VaultTextFiler.h"

#include <QBuffer>
#include <QPointer>
#include <QTest>

#include <memory>
#include <type_traits>

namespace {

// The values index the label arrays in ownedAndLentDevices_data, so the order here and there must
// match; the same goes for Hold.
enum User { ObjectStream, TextReader, TextWriter };
// How the device reaches its user: lent, given with the "free it" flag, or handed over as an owner.
enum Hold { Lent, FreeFlag, HandedOver };

// Two bytes per UTF-16 unit in the machine's byte order, with no byte order mark or terminator:
// "alpha" gives 10 bytes.
QByteArray utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The user over the device. Unless it is lent, buffer gives the device up.
template <class T> std::unique_ptr<T> userOf(Hold hold, QBuffer* device, std::unique_ptr<QBuffer>& buffer) {
    // The caller has already moved a lent device elsewhere, so buffer is empty here and must not
    // be used.
    if (hold == Lent) return std::make_unique<T>(device, false);
    if (hold == FreeFlag) return std::make_unique<T>(buffer.release(), true);
    // The stream takes an owning pointer through SetSource, the other two through their
    // constructor. With if constexpr only the branch that fits T is instantiated.
    if constexpr (std::is_same_v<T, TVaultStream>) {
        auto stream = std::make_unique<TVaultStream>();
        stream->SetSource(std::move(buffer));
        return stream;
    } else {
        return std::make_unique<T>(std::move(buffer));
    }
}

} // namespace

class TestVaultDeviceOwnership : public TstModelTest {
    Q_OBJECT

private slots:
    void ownedAndLentDevices_data() {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("hold");
        const char* users[] = {"object stream", "text reader", "text writer"};
        const char* holds[] = {"lent", "free flag", "handed over"};
        for (int user : {ObjectStream, TextReader, TextWriter})
            for (int hold : {Lent, FreeFlag, HandedOver})
                QTest::addRow("%s, %s", users[user], holds[hold]) << user << hold;
    }

    // Whatever the way it came, the device serves its user; an owned one goes with the user (a leak
    // would show under the address sanitizer as well), a lent one stays open and usable.
    void ownedAndLentDevices() {
        QFETCH(int, user);
        QFETCH(int, hold);
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        if (user == TextReader) {
            buffer->write(utf16(QStringLiteral("alpha beta")));
            // Writing left the position at the end, 20 bytes in; without going back the reader
            // would find nothing.
            buffer->seek(0);
        }
        // Taken before the buffer is moved anywhere, because afterwards the unique_ptr no longer
        // knows the address.
        const QPointer<QBuffer> device = buffer.get();
        // Declared outside the switch so that a lent device outlives its user and can be examined
        // below.
        std::unique_ptr<QBuffer> lent;
        if (hold == Lent) lent = std::move(buffer);

        // Each case has its own block, so the user is destroyed at the closing brace, before the
        // ownership checks that follow.
        switch (user) {
        case ObjectStream: {
            auto stream = userOf<TVaultStream>(Hold(hold), device, buffer);
            QCOMPARE(stream->Source(), device.data());
            QCOMPARE(stream->FreeSource(), hold != Lent);
            auto original = make<TTstItem>(&connector);
            original->SetId(QStringLiteral("R"));
            stream->WriteObject(original.get());
            // The write left the position behind the object, so the stream goes back to the start
            // before reading it.
            QVERIFY(stream->seek(0));
            TVaultPtr<TVaultObject> copy(
                dynamic_cast<TVaultObject*>(stream->ReadObject(nullptr, &connector)));
            QVERIFY(copy);
            QCOMPARE(copy->Id(), QStringLiteral("R"));
            break;
        }
        case TextReader: {
            auto reader = userOf<TVaultTextReader>(Hold(hold), device, buffer);
            QCOMPARE(reader->Stream(), device.data());
            QCOMPARE(reader->ReadToken(), QStringLiteral("alpha"));
            break;
        }
        case TextWriter: {
            auto writer = userOf<TVaultTextWriter>(Hold(hold), device, buffer);
            QCOMPARE(writer->Stream(), device.data());
            writer->WriteString(QStringLiteral("alpha"));
            // Compared while the writer still exists: the text must reach the device without
            // waiting for the writer's destructor.
            QCOMPARE(device->data(), utf16(QStringLiteral("alpha")));
            break;
        }
        }

        // An owned device is gone by now, and the return keeps the checks below from using a null
        // pointer.
        if (hold != Lent) {
            QVERIFY(device.isNull());
            return;
        }
        QVERIFY(!device.isNull());
        QVERIFY(device->isOpen());
        QVERIFY(device->seek(0));
        if (user == ObjectStream) {
            // Reads the same bytes once more without the first stream, which shows that its end
            // left the content intact.
            TVaultPtr<TVaultObject> again(dynamic_cast<TVaultObject*>(
                VaultObjectStream::ReadObjectFromStream(device, nullptr, &connector)));
            QVERIFY(again);
            QCOMPARE(again->Id(), QStringLiteral("R"));
        } else {
            // The reader took only the first token, yet the whole text is still in the device.
            // readAll also moves to the end, so the write below appends.
            QCOMPARE(device->readAll(),
                     utf16(user == TextReader ? QStringLiteral("alpha beta") : QStringLiteral("alpha")));
            QCOMPARE(device->write("!"), qint64(1));
        }
    }

    // A source the stream owns is freed when another replaces it; one it gives up is the caller's again.
    void replacedOrGivenUpSource() {
        auto first = std::make_unique<QBuffer>();
        const QPointer<QBuffer> firstSeen = first.get();
        auto second = std::make_unique<QBuffer>();
        second->open(QIODevice::ReadWrite);
        const QPointer<QBuffer> secondSeen = second.get();
        std::unique_ptr<QBuffer> takenBack;
        {
            TVaultStream stream;
            QVERIFY(stream.FreeSource()); // its own memory until it is given one
            stream.SetSource(std::move(first));
            // Replacing the source is what frees the first buffer, as the stream itself is still
            // alive when firstSeen is checked.
            stream.SetSource(std::move(second));
            QVERIFY(firstSeen.isNull());
            QCOMPARE(stream.Source(), secondSeen.data());

            // The stream must give up ownership before it ends; otherwise both it and takenBack
            // would delete the buffer.
            stream.SetFreeSource(false);
            takenBack.reset(secondSeen.data());
            QVERIFY(!stream.FreeSource());
            // Giving up ownership does not detach the source: the header still goes into the
            // second buffer.
            stream.WriteResourceFileHeader();
        }
        QVERIFY(!secondSeen.isNull());
        // The header is all that was written, and it takes 32 bytes.
        QCOMPARE(takenBack->size(), qint64(32));
    }
};

QTEST_GUILESS_MAIN(TestVaultDeviceOwnership)
#include "tst_VaultDeviceOwnership.moc"
