// A container's external storage in the connector's blob stream format.
#include "persistence/object/VaultContainer.h"

#include "persistence/formats/VaultConverters.h"
#include "persistence/object/VaultObjectReference.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/formats/VaultStreamFormats.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/stream/VaultXMLProcessor.h"
#include "platform/SysUtils.h"

#include <QBuffer>

// Reads and validates every object before touching the container, so an exception on the way
// leaves the old contents in place. A null stream or the JSON format changes nothing, while an
// empty stream empties the container.
void TVaultContainer::LoadObjectsFromStream(QIODevice* stream) {
    if (!stream) return;
    const TVaultStreamFormat format = Connector()->BlobStreamFormat();
    if (format == TVaultStreamFormat::sfJSON) return;
    std::vector<TVaultPtr<TVaultObject>> objects;
    if (format == TVaultStreamFormat::sfBinary) {
        // The stream holds no count; objects simply follow each other up to its end.
        while (stream->pos() < stream->size())
            objects.push_back(ReadStreamObject(stream));
    } else {
        VaultStreamFormats::XMLTextInput input(stream);
        while (input.More()) {
            // The converter leaves the input just after the document it converted.
            QBuffer record;
            record.open(QIODevice::ReadWrite);
            // Each XML document is turned into a binary record first, so both formats build their
            // objects through ReadStreamObject.
            VaultConverters::ConvertXMLToBinary(input.Device(), &record);
            record.seek(0);
            objects.push_back(ReadStreamObject(&record));
        }
    }
    // A loop of its own, since one invalid object must stop the load before Clear.
    for (const auto& object : objects)
        ValidateObject(object.get());
    Clear();
    for (auto& object : objects) {
        Add(object.get());
        // When the container adopts the count, the pointer has to give it up, or both would drop
        // the same one.
        if (AdoptsCount()) object.release();
    }
    Changed();
}

void TVaultContainer::SaveObjectsToStream(QIODevice* stream) {
    if (!stream) return;
    const TVaultStreamFormat format = StreamWriteFormat();
    // Null items are skipped, so they do not come back on loading.
    for (int i = 0; i < Count(); ++i)
        if (TVaultObject* object = Items(i)) VaultStreamFormats::WriteObjectInFormat(stream, format, object);
}

void TVaultReferences::LoadReferencesFromStream(QIODevice* stream) {
    if (!stream) return;
    const TVaultStreamFormat format = Connector()->BlobStreamFormat();
    if (format == TVaultStreamFormat::sfJSON) return;
    // Pairs of class name and object id are collected first, so an error in the middle leaves the
    // present references as they were.
    QList<std::pair<QString, QString>> names;
    if (format == TVaultStreamFormat::sfBinary) {
        while (stream->pos() < stream->size()) {
            TVaultObjectReference record;
            VaultObjectStream::ReadObjectFromStream(stream, &record);
            names.append({record.ObjectClassName(), record.ObjectId()});
        }
    } else {
        VaultStreamFormats::XMLTextInput input(stream);
        // An empty list writes nothing at all.
        if (input.More()) {
            TVaultXMLProcessor processor(input.Device());
            // A different root tag ends the load with the references unchanged, whereas empty
            // input goes on to replace them with an empty list.
            if (processor.PeekTagName() != ClassName()) return;
            processor.ReadTagName();
            const QString endTag = QStringLiteral("/") + ClassName();
            while (processor.PeekTagName() != endTag) {
                const QString objectClassName = processor.ReadTagName();
                QString objectId;
                // <TQXTeam>12</TQXTeam> gives the pair "TQXTeam", "12".
                processor.ReadData(objectId);
                if (processor.ReadTagName() != u'/' + objectClassName)
                    throw EVaultError(
                        Format(VaultMessages::MsgSInvalidToken(), {VaultXMLProducer::TokenName(xtEndTag)}));
                names.append({objectClassName, objectId});
            }
            processor.ReadTagName();
        }
    }
    ReplaceReferences(names);
}
