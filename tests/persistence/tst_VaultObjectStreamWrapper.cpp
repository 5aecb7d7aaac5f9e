/*
 * Checks streaming of vault objects through a wrapped device: records that follow one another, the
 * callback for each finished object, resource headers with their padding, and text held as UTF-16
 * bytes. The object cases write the small tree from nestedItem and read it back in the order of
 * writing, because each read starts at the position the previous one left.
 */
#include "VaultTestModel.h"

#include "persistence/stream/VaultObjectStream.h"

#include <QBuffer>
#include <QTest>

namespace {

// Puts leaf L in the Sub collection of item R, so that one record is nested in another. The result
// is a bare pointer, which both callers wrap in a TVaultPtr at once.
TVaultObject* nestedItem(TVaultConnector* connector) {
    TVaultObject* root = TVaultObject::Create<TTstItem>(connector);
    root->SetId(QStringLiteral("R"));
    TVaultObject* leaf = TVaultObject::Create<TTstLeaf>(connector);
    leaf->SetId(QStringLiteral("L"));
    attr<TVaultParts>(root, "Sub")->Add(leaf);
    return root;
}

} // namespace

class TestVaultObjectStreamWrapper : public TstModelTest {
    Q_OBJECT

private slots:
    // Nested records are reported as they are finished, the innermost first; the wrapped stream
    // stands just after the record, so records can follow one another.
    void everyRecordIsReported() {
        TVaultPtr<TVaultObject> root(nestedItem(&connector));
        QStringList seen;
        // A failing QVERIFY leaves only this lambda, but the test still counts as failed.
        const TVaultProcessObjectEvent handler = [&seen](TVaultStream* sender, TObject* object) {
            QVERIFY(sender);
            seen << object->ClassName() + u':' + static_cast<TVaultObject*>(object)->Id();
        };
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        buffer.write("head");
        VaultObjectStream::WriteObjectToStream(&buffer, root.get(), handler);
        QCOMPARE(seen, QStringList({"TTstLeaf:L", "TTstItem:R"}));
        const qint64 end = buffer.pos();
        QCOMPARE(end, buffer.size());
        root->SaveToStream(&buffer);
        // Both records have the length end - 4. If a record took 100 bytes, end would be 104 and
        // the total 204, which is 2 * 104 - 4.
        QCOMPARE(buffer.size(), 2 * end - 4);

        seen.clear();
        buffer.seek(4);
        TVaultStream wrapper(&buffer);
        // No instance is passed, so the reader creates the object itself.
        TVaultPtr<TVaultObject> first(dynamic_cast<TVaultObject*>(
            VaultObjectStream::ReadObjectFromStream(&wrapper, nullptr, &connector, handler)));
        QCOMPARE(seen, QStringList({"TTstLeaf:L", "TTstItem:R"}));
        QCOMPARE(buffer.pos(), end);
        auto second = make<TTstItem>(&connector);
        // Goes on from where the first read stopped, which works only if the wrapper took no bytes
        // beyond the first record.
        second->LoadFromStream(&wrapper);
        QCOMPARE(attr<TVaultParts>(second.get(), "Sub")->Count(), 1);
        QVERIFY(buffer.atEnd());
        QCOMPARE(VaultObjectStream::ReadObjectFromStream(nullptr, second.get()), nullptr);
    }

    void resourceHeaders_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("header");
        const QByteArray tail = QByteArray(4, '\0') + QByteArray("\x30\x00\x06\x04", 4) + QByteArray(8, '\0');
        // The header size counts 12 leading bytes, the name and the 16-byte tail. Five letters and
        // a terminator take 12 bytes, giving 40, hex 28. Six take 14, padded to 16, giving 44, hex
        // 2c.
        QTest::newRow("name of 5") << "ABCDE"
                                   << QByteArray("\x07\x00\x00\x00\x28\x00\x00\x00\xff\xff\x0a\x00", 12) +
                                          QByteArray("A\0B\0C\0D\0E\0\0\0", 12) + tail;
        QTest::newRow("name of 6") << "ABCDEF"
                                   << QByteArray("\x07\x00\x00\x00\x2c\x00\x00\x00\xff\xff\x0a\x00", 12) +
                                          QByteArray("A\0B\0C\0D\0E\0F\0\0\0\0\0", 16) + tail;
    }

    void resourceHeaders() {
        QFETCH(QString, name);
        QFETCH(QByteArray, header);
        TVaultStream stream;
        stream.WriteResourceHeader(name, 7);
        QCOMPARE(static_cast<QBuffer*>(stream.Source())->data().toHex(' '), header.toHex(' '));
    }

    void objectsAsResources() {
        TVaultPtr<TVaultObject> root(nestedItem(&connector));
        TVaultStream stream;
        stream.WriteResourceFileHeader();
        stream.WriteObjectRes(QStringLiteral("Model"), root.get());
        stream.WriteObjectRes(QStringLiteral("Second"), root.get());
        const QByteArray bytes = static_cast<QBuffer*>(stream.Source())->data();
        QCOMPARE(bytes.left(16), QByteArray("\0\0\0\0\x20\0\0\0\xff\xff\0\0\xff\xff\0\0", 16));
        // The name given as Model is stored in capitals.
        QVERIFY(bytes.contains(QByteArray("M\0O\0D\0E\0L\0", 10)));
        QCOMPARE(bytes.size() % 4, 0);

        stream.seek(0);
        stream.ReadResourceFileHeader();
        for (int i = 0; i < 2; ++i) {
            auto read = make<TTstItem>(&connector);
            stream.ReadObjectRes(read.get(), nullptr);
            QCOMPARE(read->Id(), QStringLiteral("R"));
            QCOMPARE(attr<TVaultParts>(read.get(), "Sub")->Items(0)->Id(), QStringLiteral("L"));
            // Catches padding left unread after a record, which would put the next header at the
            // wrong offset.
            QCOMPARE(stream.pos() % 4, 0);
        }
        QVERIFY(stream.atEnd());
    }

    void stringStreamsHoldUtf16() {
        TVaultStringStream stream(QStringLiteral("a\u00e8"));
        QCOMPARE(stream.size(), 4);
        QCOMPARE(stream.readAll(), QByteArray("a\0\xe8\0", 4));
        // readAll left the position at the end, so this appends; at the start it would overwrite
        // the first character.
        stream.write(QByteArray("!\0", 2));
        QCOMPARE(stream.DataString(), QStringLiteral("a\u00e8!"));
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectStreamWrapper)
#include "tst_VaultObjectStreamWrapper.moc"
