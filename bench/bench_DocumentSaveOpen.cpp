// Saving and opening a document of 5,000 small objects (ten attributes each) through the object
// stream and its XML rendering, each against a plain QXmlStreamWriter (indenting as the document does)
// / QXmlStreamReader pass over the same elements and characters, measured in the same run. Prints the
// least, median and greatest time of the rounds and the ratios of the least and of the medians.

#include "model/QXFakeConnector.h"
#include "BenchRuns.h"
#include "PlainXml.h"

#include "ProgramSetup.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/library/VaultStartup.h"
#include "persistence/formats/VaultStreamFormats.h"
#include "platform/Currency.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

// Builds one document in memory, then times writing and reading it as XML and as an object stream.
// The XML of the last save feeds three later steps: the tokens for the plain writer, the timed
// open and the plain reader, so that save has to come first. The two bench classes carry no
// members of their own; their attributes come from the model entries made by setupModel, which
// must therefore run before makeDocument looks them up by name.
constexpr int ObjectCount = 5000;
constexpr int Rounds = 7;

// The constructor is protected, so outside code goes through TVaultObject::Create, and the factory
// lambda given to the class info macro below makes the instance.
class TBenchItem : public TVaultObject {
    COURTLOG_CLASSINFO(TBenchItem)
protected:
    TBenchItem() = default;
};

class TBenchDocument : public TVaultObject {
    COURTLOG_CLASSINFO(TBenchDocument)
protected:
    TBenchDocument() = default;
};

COURTLOG_DEFINE_CLASSINFO(TBenchItem, TVaultObject, ([] { return new TBenchItem; }))
COURTLOG_DEFINE_CLASSINFO(TBenchDocument, TVaultObject, ([] { return new TBenchDocument; }))

void setupModel() {
    // Startup comes first, then the C++ classes are registered, and then their attributes are
    // described in the global model. The class names in the model entries are plain strings and
    // must match the registered classes.
    VaultStartup::VaultStartup();
    VaultMetadata::VaultRegisterClasses({&TBenchItem::StaticClassInfo(), &TBenchDocument::StaticClassInfo()});
    TVaultClassMetadatas* model = VaultMetadata::GlobalModel()->ClassMetadatas();
    // The attribute names here are the ones makeDocument asks for, so a change must be made in
    // both places. The report prints the figure 10 as fixed text, which holds only while this list
    // has ten entries.
    VaultModelTable::AddClass(model, {"TBenchItem",
                                      "",
                                      {{.name = "Name", .type = atString},
                                       {.name = "Surname", .type = atString},
                                       {.name = "Number", .type = atInteger},
                                       {.name = "Points", .type = atInteger},
                                       {.name = "Weight", .type = atFloat},
                                       {.name = "Salary", .type = atCurrency},
                                       {.name = "Active", .type = atBoolean},
                                       {.name = "Born", .type = atDate},
                                       {.name = "Played", .type = atTime},
                                       {.name = "Stamp", .type = atDateTime}}});
    VaultModelTable::AddClass(
        model, {"TBenchDocument", "", {{.name = "Items", .type = atParts, .objectClassName = "TBenchItem"}}});
}

// Returns a bare pointer that the caller has to take charge of; main puts it into a TVaultPtr at
// once.
TVaultObject* makeDocument(TVaultConnector* connector) {
    TVaultObject* document = TVaultObject::Create<TBenchDocument>(connector);
    document->SetId(QStringLiteral("DOC"));
    // The cast relies on Items being declared as atParts in the model. With another type it would
    // yield null, and the Add call in the loop would fail.
    auto* items = dynamic_cast<TVaultParts*>(document->AttributeByName(QStringLiteral("Items")));
    for (int i = 0; i < ObjectCount; ++i) {
        TVaultObject* o = TVaultObject::Create<TBenchItem>(connector);
        // The ids run from ITEM0 to ITEM4999, so no two objects of the document share one.
        o->SetId(QStringLiteral("ITEM%1").arg(i));
        o->AttributeByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Player %1").arg(i));
        o->AttributeByName(QStringLiteral("Surname"))->SetAsString(QStringLiteral("Rossi-Bianchi"));
        // Values vary with i so that the objects differ. For i = 4999: Number 99, Points 5999,
        // Weight 70.5 + 19 = 89.5, and Active false because i is odd.
        o->AttributeByName(QStringLiteral("Number"))->SetAsInteger(i % 100);
        o->AttributeByName(QStringLiteral("Points"))->SetAsInteger(1000 + i);
        o->AttributeByName(QStringLiteral("Weight"))->SetAsFloat(70.5 + i % 30);
        // Built from the raw integer, so no floating-point rounding enters the amount, and
        // neighbouring objects differ by one raw unit.
        o->AttributeByName(QStringLiteral("Salary"))->SetAsCurrency(Currency::FromRaw(12345678 + i));
        o->AttributeByName(QStringLiteral("Active"))->SetAsBoolean(i % 2 == 0);
        // The three values suit their attribute types: 30000 + i is whole for the date, 0.25 is a
        // bare fraction for the time, and 45000.5 + i has both parts for the date with time.
        o->AttributeByName(QStringLiteral("Born"))->SetAsDateTime(30000 + i);
        o->AttributeByName(QStringLiteral("Played"))->SetAsDateTime(0.25);
        o->AttributeByName(QStringLiteral("Stamp"))->SetAsDateTime(45000.5 + i);
        items->Add(o);
    }
    return document;
}

} // namespace

int main(int argc, char* argv[]) {
    // the program's own allocator settings, for the document and the plain pass alike
    ProgramSetup::KeepFreedMemory();
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    setupModel();
    // The one connector serves the original document and the documents created anew in the reading
    // rounds.
    TVaultConnector* connector = QXFakeConnector::FakeConnector();
    TVaultPtr<TVaultObject> document(makeDocument(connector));

    QByteArray xml;
    // Each round writes to a new buffer, so no round finds text or capacity left by the one
    // before.
    const BenchRuns::Spread save = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VaultStreamFormats::WriteObjectInFormat(&buffer, TVaultStreamFormat::sfXML, document.get());
        xml = buffer.data();
    });

    QBuffer source(&xml);
    source.open(QIODevice::ReadOnly);
    // Parsed once, outside the timing, so the plain save below is charged for writing only and
    // repeats the same sequence of elements and characters.
    const std::vector<PlainXml::Token> tokens = PlainXml::tokensOf(&source);
    qint64 elements = 0;
    // The comparison counts as 0 or 1, so this adds up the start tokens, one for each element.
    for (const PlainXml::Token& t : tokens)
        elements += t.kind == PlainXml::Token::Start;
    QByteArray plain;
    const BenchRuns::Spread plainSave = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        PlainXml::write(tokens, &buffer);
        plain = buffer.data();
    });

    const BenchRuns::Spread open = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        // Reading needs an empty document to fill. Creating it and releasing it at the end of the
        // round are part of the measured time, as they are in the binary reading below.
        TVaultPtr<TVaultObject> read(TVaultObject::Create<TBenchDocument>(connector));
        VaultStreamFormats::ReadObjectInFormat(&buffer, TVaultStreamFormat::sfXML, read.get());
    });

    qint64 characters = 0;
    const BenchRuns::Spread plainOpen = BenchRuns::timeRounds(Rounds, [&] {
        // Reads the document's own XML, not the plain writer's output, so both opens work on
        // identical bytes.
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        characters = PlainXml::read(&buffer);
    });

    QByteArray binary;
    const BenchRuns::Spread binarySave = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VaultObjectStream::WriteObjectToStream(&buffer, document.get());
        binary = buffer.data();
    });
    // Takes the bytes left by the last binary save, so it must stay after it.
    const BenchRuns::Spread binaryOpen = BenchRuns::timeRounds(Rounds, [&] {
        QBuffer buffer(&binary);
        buffer.open(QIODevice::ReadOnly);
        TVaultPtr<TVaultObject> read(TVaultObject::Create<TBenchDocument>(connector));
        VaultObjectStream::ReadObjectFromStream(&buffer, read.get());
    });

    out << "document: " << ObjectCount << " objects x 10 attributes, " << elements << " elements, "
        << characters << " characters of text, " << xml.size()
        << " bytes of XML (plain writer: " << plain.size() << "), " << binary.size()
        << " bytes of object stream\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("save  XML document", save, "plain QXmlStreamWriter", plainSave);
    out << BenchRuns::ratioLine("open  XML document", open, "plain QXmlStreamReader", plainOpen);
    // No plain pass stands against the object stream, so its least and median times are shown
    // without a ratio.
    out << QStringLiteral("object stream alone    save min %1 median %2   open min %3 median %4\n")
               .arg(binarySave.min, 7, 'f', 2)
               .arg(binarySave.median, 7, 'f', 2)
               .arg(binaryOpen.min, 7, 'f', 2)
               .arg(binaryOpen.median, 7, 'f', 2);
    return 0;
}
