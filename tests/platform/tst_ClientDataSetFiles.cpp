// The client dataset's files: both forms round trip with their change log, a damaged file changes
// nothing, nested datasets travel inside their parent's rows.
#include "ClientPlayers.h"

#include "platform/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldClasses.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Players with one row of each change-log state.
void ChangedPlayers(TClientDataSet& cds) {
    // The steps below rely on FillPlayers leaving the cursor on the first row, Cid, and an empty
    // change log. The edit turns Cid's 30 points into 31, so cancelling later has an old value to
    // bring back.
    FillPlayers(cds);
    cds.Edit();
    cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(31);
    cds.Post();
    // No index is set yet, so the last row is dan. The deleted row has to stay in the change log,
    // because CancelUpdates is expected to restore it.
    cds.Last();
    cds.Delete();
    cds.Append();
    cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(5);
    cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Eve"));
    cds.Post();
}

// QVERIFY leaves only this helper when the open fails: the failure is recorded, but the calling
// test runs on. Truncate matters because the new bytes may be fewer than the old ones, whose tail
// would otherwise remain.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that can't be opened reads as an empty array, so a check for expected bytes fails instead
// of the helper reporting the error itself.
QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test makes its own datasets and temporary directory, so no test depends on what another one
// left behind.
class tst_ClientDataSetFiles : public QObject {
    Q_OBJECT

private slots:
    // The neutral name p.dat leaves the choice to the requested format. In the last row the .XML
    // extension wins over dfBinary, and its capitals show that the extension is matched without
    // regard to case.
    void roundTrip_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("firstBytes");
        QTest::newRow("xml") << int(dfXMLUTF8) << "p.dat" << QByteArray("<?xml");
        QTest::newRow("binary") << int(dfBinary) << "p.dat" << DataPacket::BinaryMagic;
        QTest::newRow("binary asked, .xml name") << int(dfBinary) << "p.XML" << QByteArray("<?xml");
    }
    void roundTrip() {
        QFETCH(int, format);
        QFETCH(QString, fileName);
        QFETCH(QByteArray, firstBytes);
        QTemporaryDir dir;
        const QString file = dir.filePath(fileName);
        TClientDataSet cds;
        ChangedPlayers(cds);
        // Set before saving so that the index travels in the packet; the loaded dataset gets its
        // order from the file alone.
        cds.SetIndexFieldNames(QStringLiteral("Name"));
        cds.SaveToFile(file, TDataPacketFormat(format));
        QVERIFY(readFile(file).startsWith(firstBytes));

        TClientDataSet back;
        back.LoadFromFile(file);
        QVERIFY(back.Active());
        // The packets have to be compared before CancelUpdates below, which changes the loaded
        // dataset.
        QVERIFY(back.Data() == cds.Data());
        QCOMPARE(back.IndexFieldNames(), QStringLiteral("Name"));
        QCOMPARE(Names(back), (QStringList{"Ann", "Bob", "Cid", "Eve"}));
        QCOMPARE(back.ChangeCount(), 3);
        // Undoing works only if the file carried the log with its old values: Eve goes, dan
        // returns, and Cid's points fall from 31 to 30.
        back.CancelUpdates();
        QCOMPARE(Names(back), (QStringList{"Ann", "Bob", "Cid", "dan"}));
        // Locate puts the cursor on Cid, so the check doesn't depend on where cancelling left it.
        QVERIFY(back.Locate(QStringLiteral("Name"), QStringLiteral("Cid")));
        QCOMPARE(back.FieldByName(QStringLiteral("Points"))->AsInteger(), 30);

        // streams carry the same packet
        QBuffer stream;
        QVERIFY(stream.open(QIODevice::ReadWrite));
        cds.SaveToStream(&stream, TDataPacketFormat(format));
        // Writing leaves the buffer's position at its end, so without the rewind the load would
        // find nothing to read.
        stream.seek(0);
        TClientDataSet fromStream;
        fromStream.LoadFromStream(&stream);
        QVERIFY(fromStream.Data() == cds.Data());
    }

    // The XML layout reaches the file: a tag a line and a comment after the declaration, read back alike.
    void xmlLayout() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Unit.xml"));
        TClientDataSet cds;
        ChangedPlayers(cds);
        // Merging makes the three changes part of the base rows, so this file holds the result
        // without a log to undo.
        cds.MergeChangeLog();
        cds.SaveToFile(file, dfXMLUTF8,
                       DataPacket::TXmlLayout{true, QStringLiteral("stat:\r\n#=4\r\n:stat")});
        // Splitting at the line feed alone keeps the carriage return. Entry 0 is the XML
        // declaration and entry 1 is "<!--stat:\r", which shows that the comment's own line ends
        // are written unchanged.
        const QList<QByteArray> lines = readFile(file).split('\n');
        QCOMPARE(lines.value(1), QByteArray("<!--stat:\r"));
        QVERIFY(!readFile(file).contains("><"));
        TClientDataSet back;
        back.LoadFromFile(file);
        QVERIFY(back.Data() == cds.Data());
    }

    // A damaged file raises an error naming the file and the place, and the open dataset keeps its rows.
    void damagedFile_data() {
        QTest::addColumn<bool>("xml");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("place");
        QTest::newRow("xml cut short") << true << 200 << "at line 1, column 200: Premature end of document.";
        QTest::newRow("binary cut short") << false << 40 << "at byte 39: Stream read error";
    }
    void damagedFile() {
        QFETCH(bool, xml);
        QFETCH(int, cut);
        QFETCH(QString, place);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bad"));
        {
            TClientDataSet other;
            ChangedPlayers(other);
            other.SaveToFile(file, xml ? dfXMLUTF8 : dfBinary);
        }
        // The argument is evaluated first, so the whole file is in memory before writeFile
        // truncates it.
        writeFile(file, readFile(file).left(cut));
        TClientDataSet cds;
        FillPlayers(cds);
        // Moves from Cid to Ann. Were the cursor left on the first row, the last check couldn't
        // tell a kept position from one that was reset.
        cds.Next();
        const TDataPacket before = cds.Data();
        try {
            cds.LoadFromFile(file);
            // Reached only when the load raises nothing.
            QFAIL("a damaged file loaded");
        } catch (const EDatabaseError& e) {
            // The two-argument arg fills both places in one pass, so a percent sign in the path
            // can't be taken for a placeholder.
            QCOMPARE(e.Message(), QStringLiteral("cds: Invalid data packet \"%1\" %2").arg(file, place));
        }
        QVERIFY(cds.Active());
        QVERIFY(cds.Data() == before);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ann"));
    }

    // Nested rows belong to their parent row: each parent row shows its own, and a file keeps them.
    void nestedDataSets() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("games.cds"));
        {
            TClientDataSet games;
            games.FieldDefs().Add(QStringLiteral("Game"), ftString, 10);
            // The nested columns are declared as child definitions and must be complete before
            // CreateDataSet builds the structure.
            TFieldDef& events = games.FieldDefs().Add(QStringLiteral("Events"), ftDataSet);
            events.ChildDefs().Add(QStringLiteral("Kind"), ftString, 10);
            events.ChildDefs().Add(QStringLiteral("Points"), ftInteger);
            games.CreateDataSet();
            // The cast gives null for any other field class, hence the check before the pointer is
            // used.
            auto* field = qobject_cast<TDataSetField*>(games.FieldByName(QStringLiteral("Events")));
            QVERIFY(field);
            TDataSet* nested = field->NestedDataSet();
            QVERIFY(nested);
            for (const char* game : {"G1", "G2"}) {
                games.Append();
                games.FieldByName(QStringLiteral("Game"))->SetAsString(QLatin1String(game));
                games.Post();
            }
            // Appending left the parent on G2, which has no nested rows. First then moves it to
            // G1, so the two appended events belong to G1.
            nested->Open();
            QVERIFY(nested->IsEmpty());
            games.First();
            for (int points : {2, 3}) {
                nested->Append();
                nested->FieldByName(QStringLiteral("Kind"))->SetAsString(QStringLiteral("shot"));
                nested->FieldByName(QStringLiteral("Points"))->SetAsInteger(points);
                nested->Post();
            }
            QCOMPARE(nested->RecordCount(), 2);
            games.Next();
            QCOMPARE(nested->RecordCount(), 0);
            // Returning to G1 also puts the nested cursor back on its first row: the points read
            // 2, although the last append had left it on 3.
            games.First();
            QCOMPARE(nested->RecordCount(), 2);
            QCOMPARE(nested->FieldByName(QStringLiteral("Points"))->AsInteger(), 2);
            // Empties the log before saving, so that the single delete after reloading gives a
            // change count of exactly 1.
            games.MergeChangeLog();
            games.SaveToFile(file);
        }
        TClientDataSet games;
        games.LoadFromFile(file);
        TDataSet* nested =
            qobject_cast<TDataSetField*>(games.FieldByName(QStringLiteral("Events")))->NestedDataSet();
        nested->Open();
        QCOMPARE(nested->RecordCount(), 2);
        nested->Last();
        QCOMPARE(nested->FieldByName(QStringLiteral("Points"))->AsInteger(), 3);
        // a change of the nested rows is a change of the parent row
        nested->Delete();
        QCOMPARE(games.ChangeCount(), 1);
        QCOMPARE(games.UpdateStatus(), usModified);
        // Only the parent is told to cancel, yet the nested row deleted above comes back and the
        // count goes from 1 to 2.
        games.CancelUpdates();
        QCOMPARE(nested->RecordCount(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_ClientDataSetFiles)
#include "tst_ClientDataSetFiles.moc"
