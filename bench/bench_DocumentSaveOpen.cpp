// Saving and opening a document of 5,000 small objects (ten attributes each) through the object
// stream and its XML rendering, each against a plain QXmlStreamWriter / QXmlStreamReader pass over
// the same elements and characters, measured in the same run. Prints the figures and the ratios.

#include "model/QXFakeConnector.h"
#include "persistence/VaultAttributes.h"
#include "persistence/VaultContainer.h"
#include "persistence/VaultMetadata.h"
#include "persistence/VaultModelTable.h"
#include "persistence/VaultObject.h"
#include "persistence/VaultObjectStream.h"
#include "persistence/VaultStartup.h"
#include "persistence/VaultStreamFormats.h"
#include "platform/Currency.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace {

constexpr int ObjectCount = 5000;
constexpr int Rounds = 5;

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
    VaultStartup::VaultStartup();
    VaultMetadata::VaultRegisterClasses({&TBenchItem::StaticClassInfo(), &TBenchDocument::StaticClassInfo()});
    TVaultClassMetadatas* model = VaultMetadata::GlobalModel()->ClassMetadatas();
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

TVaultObject* makeDocument(TVaultConnector* connector) {
    TVaultObject* document = TVaultObject::Create<TBenchDocument>(connector);
    document->SetId(QStringLiteral("DOC"));
    auto* items = dynamic_cast<TVaultParts*>(document->AttributeByName(QStringLiteral("Items")));
    for (int i = 0; i < ObjectCount; ++i) {
        TVaultObject* o = TVaultObject::Create<TBenchItem>(connector);
        o->SetId(QStringLiteral("ITEM%1").arg(i));
        o->AttributeByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Player %1").arg(i));
        o->AttributeByName(QStringLiteral("Surname"))->SetAsString(QStringLiteral("Rossi-Bianchi"));
        o->AttributeByName(QStringLiteral("Number"))->SetAsInteger(i % 100);
        o->AttributeByName(QStringLiteral("Points"))->SetAsInteger(1000 + i);
        o->AttributeByName(QStringLiteral("Weight"))->SetAsFloat(70.5 + i % 30);
        o->AttributeByName(QStringLiteral("Salary"))->SetAsCurrency(Currency::FromRaw(12345678 + i));
        o->AttributeByName(QStringLiteral("Active"))->SetAsBoolean(i % 2 == 0);
        o->AttributeByName(QStringLiteral("Born"))->SetAsDateTime(30000 + i);
        o->AttributeByName(QStringLiteral("Played"))->SetAsDateTime(0.25);
        o->AttributeByName(QStringLiteral("Stamp"))->SetAsDateTime(45000.5 + i);
        items->Add(o);
    }
    return document;
}

// The document's XML as a list of tokens, for the plain writer to reproduce.
struct Token {
    enum Kind { Start, End, Text } kind;
    QString text;
};

std::vector<Token> tokensOf(const QByteArray& xml) {
    std::vector<Token> tokens;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            tokens.push_back({Token::Start, reader.name().toString()});
            break;
        case QXmlStreamReader::EndElement:
            tokens.push_back({Token::End, QString()});
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace()) tokens.push_back({Token::Text, reader.text().toString()});
            break;
        default:
            break;
        }
    }
    return tokens;
}

template <class F> double bestOf(F&& run) {
    double best = 1e300;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    setupModel();
    TVaultConnector* connector = QXFakeConnector::FakeConnector();
    TVaultPtr<TVaultObject> document(makeDocument(connector));

    QByteArray xml;
    const double save = bestOf([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VaultStreamFormats::WriteObjectInFormat(&buffer, TVaultStreamFormat::sfXML, document.get());
        xml = buffer.data();
    });

    const std::vector<Token> tokens = tokensOf(xml);
    qint64 elements = 0;
    for (const Token& t : tokens)
        elements += t.kind == Token::Start;
    QByteArray plain;
    const double plainSave = bestOf([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writer.writeStartDocument();
        for (const Token& t : tokens) {
            if (t.kind == Token::Start)
                writer.writeStartElement(t.text);
            else if (t.kind == Token::End)
                writer.writeEndElement();
            else
                writer.writeCharacters(t.text);
        }
        writer.writeEndDocument();
        plain = buffer.data();
    });

    const double open = bestOf([&] {
        QBuffer buffer(&xml);
        buffer.open(QIODevice::ReadOnly);
        TVaultPtr<TVaultObject> read(TVaultObject::Create<TBenchDocument>(connector));
        VaultStreamFormats::ReadObjectInFormat(&buffer, TVaultStreamFormat::sfXML, read.get());
    });

    qint64 characters = 0;
    const double plainOpen = bestOf([&] {
        QXmlStreamReader reader(xml);
        characters = 0;
        QString text;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isCharacters()) {
                text = reader.text().toString();
                characters += text.size();
            } else if (reader.isStartElement()) {
                text = reader.name().toString();
            }
        }
    });

    QByteArray binary;
    const double binarySave = bestOf([&] {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VaultObjectStream::WriteObjectToStream(&buffer, document.get());
        binary = buffer.data();
    });
    const double binaryOpen = bestOf([&] {
        QBuffer buffer(&binary);
        buffer.open(QIODevice::ReadOnly);
        TVaultPtr<TVaultObject> read(TVaultObject::Create<TBenchDocument>(connector));
        VaultObjectStream::ReadObjectFromStream(&buffer, read.get());
    });

    out << "document: " << ObjectCount << " objects x 10 attributes, " << elements << " elements, "
        << characters << " characters of text, " << xml.size()
        << " bytes of XML (plain writer: " << plain.size() << "), " << binary.size()
        << " bytes of object stream\n";
    out << "best of " << Rounds << " rounds, milliseconds\n";
    out << QStringLiteral("save  XML document     %1   plain QXmlStreamWriter %2   ratio %3\n")
               .arg(save, 8, 'f', 2)
               .arg(plainSave, 8, 'f', 2)
               .arg(save / plainSave, 5, 'f', 2);
    out << QStringLiteral("open  XML document     %1   plain QXmlStreamReader %2   ratio %3\n")
               .arg(open, 8, 'f', 2)
               .arg(plainOpen, 8, 'f', 2)
               .arg(open / plainOpen, 5, 'f', 2);
    out << QStringLiteral("object stream alone    save %1   open %2\n")
               .arg(binarySave, 8, 'f', 2)
               .arg(binaryOpen, 8, 'f', 2);
    return 0;
}
