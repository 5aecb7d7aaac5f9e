// Saving and reopening a client dataset's 5,000 rows of ten fields as an XML data packet, against a
// plain QXmlStreamWriter / QXmlStreamReader pass writing and reading the same elements and attributes
// (each value as its QVariant text, each attribute read back as a string): the bare packet, and the
// client dataset saving itself to a stream and loading itself again. Prints the least, median and
// greatest time of the rounds and the ratios.
#include "BenchRuns.h"
#include "ClientRows.h"

#include "ProgramSetup.h"
#include "platform/db/ClientDataSet.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Times four ways of storing the same packet: the XML functions alone, a client dataset with its
// streams, the binary form, and a bare Qt writer and reader as the yardstick. Each save leaves its
// bytes in a variable of main, and the matching open reads the bytes of the last round, so the
// saves must run first. The XML packet and the reopened dataset are compared with the original
// before any figure is printed, and a difference ends the program with 1.
constexpr int Rounds = 9;

QByteArray plainWrite(const TDataPacket& p) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (int f = 0; f < p.FieldDefs.Count(); ++f) {
        // The attributes written next still belong to this element: the writer closes an empty
        // element only when something other than an attribute follows.
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), p.FieldDefs.Items(f).Name);
        w.writeAttribute(QStringLiteral("fieldtype"), QString::number(p.FieldDefs.Items(f).DataType));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (const TPacketRow& row : p.Rows) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (int f = 0; f < p.FieldDefs.Count(); ++f) {
            // Values are matched to field definitions by position, so a row must hold at least as
            // many values as there are definitions.
            const QVariant& v = row.Values[size_t(f)];
            // A null value gets no attribute at all, so rows with nulls are shorter and add less
            // to the count made by plainRead.
            if (!v.isNull())
                w.writeAttribute(p.FieldDefs.Items(f).Name,
                                 v.metaType() == QMetaType::fromType<Currency>()
                                     ? QString::number(DataValue::AsCurrency(v).Raw())
                                     : v.toString());
        }
    }
    // Also closes ROWDATA and DATAPACKET, which are still open here. The two explicit end calls
    // above closed only FIELDS and METADATA.
    w.writeEndDocument();
    return bytes;
}

// Counts the attributes of all elements, not just the rows: with ten fields, the version and the
// field list add 1 + 2 * 10 = 21 to the number of non-null values.
qint64 plainRead(const QByteArray& bytes) {
    QXmlStreamReader r(bytes);
    qint64 values = 0;
    std::vector<QString> row;
    // atEnd is also true after a parse error, so malformed input ends the loop with a smaller
    // count instead of hanging it.
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement) {
            // Clearing keeps the vector's capacity, so after the widest element the row itself
            // needs no further allocation, only its strings do.
            row.clear();
            for (const QXmlStreamAttribute& a : r.attributes())
                row.push_back(a.value().toString());
            values += qint64(row.size());
        }
    }
    return values;
}

} // namespace

int main(int argc, char* argv[]) {
    // the program's own allocator settings, for the packet and the plain pass alike
    ProgramSetup::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const TDataPacket packet = ClientRows::packet();

    QByteArray xml;
    const BenchRuns::Spread save = BenchRuns::timeRounds(Rounds, [&] { xml = DataPacket::ToXml(packet); });
    QByteArray plain;
    const BenchRuns::Spread plainSave = BenchRuns::timeRounds(Rounds, [&] { plain = plainWrite(packet); });

    // The same packet object is filled again in each round, so the comparison below holds only if
    // Load replaces the earlier content rather than adding to it.
    TDataPacket back;
    const BenchRuns::Spread open = BenchRuns::timeRounds(Rounds, [&] { DataPacket::Load(back, xml); });
    qint64 values = 0;
    const BenchRuns::Spread plainOpen = BenchRuns::timeRounds(Rounds, [&] { values = plainRead(plain); });

    if (back != packet) {
        out << "the packet read back differs from the one saved\n";
        return 1;
    }
    TClientDataSet cds;
    // Filled outside the timing, so the save measures only the way from the dataset to the stream.
    cds.SetData(packet);
    QByteArray cdsXml;
    const BenchRuns::Spread cdsSave = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer stream(&cdsXml);
        // Truncate matters because cdsXml outlives the round: without it, a shorter result would
        // leave the tail of the previous one behind.
        stream.open(QIODevice::WriteOnly | QIODevice::Truncate);
        cds.SaveToStream(&stream, dfXMLUTF8);
    });
    TClientDataSet reopened;
    const BenchRuns::Spread cdsOpen = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer stream(&cdsXml);
        stream.open(QIODevice::ReadOnly);
        reopened.LoadFromStream(&stream);
    });
    // Compares complete packets, so field definitions and rows must both survive the trip through
    // the stream.
    if (reopened.Data() != packet) {
        out << "the client dataset read back differs from the one saved\n";
        return 1;
    }

    QByteArray binary;
    const BenchRuns::Spread binarySave =
        BenchRuns::timeRounds(Rounds, [&] { binary = DataPacket::ToBinary(packet); });
    // The same Load call takes XML and binary bytes alike, so it has to tell the two forms apart
    // by their content.
    const BenchRuns::Spread binaryOpen =
        BenchRuns::timeRounds(Rounds, [&] { DataPacket::Load(back, binary); });

    out << "packet: " << ClientRows::RowCount << " rows x 10 fields, " << xml.size()
        << " bytes of XML (plain writer: " << plain.size() << ", " << values << " attributes read), "
        << binary.size() << " bytes of binary form\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("save  XML packet", save, "plain QXmlStreamWriter", plainSave);
    out << BenchRuns::ratioLine("open  XML packet", open, "plain QXmlStreamReader", plainOpen);
    out << BenchRuns::ratioLine("save  client dataset", cdsSave, "plain QXmlStreamWriter", plainSave);
    out << BenchRuns::ratioLine("open  client dataset", cdsOpen, "plain QXmlStreamReader", plainOpen);
    // Measured as one operation, since the medians of separate saves and opens need not add up to
    // the median of the pair.
    const BenchRuns::Spread both = BenchRuns::timeRounds(Rounds, [&] {
        QByteArray bytes;
        // Inside this lambda the name out means the buffer and hides the text stream used for the
        // report. The byte array is new in each round, so there is nothing to truncate.
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        cds.SaveToStream(&out, dfXMLUTF8);
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        reopened.LoadFromStream(&in);
    });
    const BenchRuns::Spread plainBoth =
        BenchRuns::timeRounds(Rounds, [&] { values = plainRead(plainWrite(packet)); });
    out << BenchRuns::ratioLine("save+open  client ds", both, "plain write+read", plainBoth);
    // The binary form has no plain counterpart here, so its times are printed as they are, without
    // a ratio.
    out << QStringLiteral("binary form alone      save min %1 median %2   open min %3 median %4\n")
               .arg(binarySave.min, 7, 'f', 2)
               .arg(binarySave.median, 7, 'f', 2)
               .arg(binaryOpen.min, 7, 'f', 2)
               .arg(binaryOpen.median, 7, 'f', 2);
    return 0;
}
