// A part's external storage in the connector's blob stream format.
#include "persistence/object/VaultComplex.h"

#include "persistence/object/VaultConnector.h"
#include "persistence/formats/VaultStreamFormats.h"

void TVaultElement::LoadObjectFromStream(QIODevice* stream) {
    if (!stream) return;
    const TVaultStreamFormat format = Connector()->BlobStreamFormat();
    if (format == TVaultStreamFormat::sfJSON) return;
    // The object is read whole before the value changes.
    TVaultPtr<TVaultObject> object;
    if (stream->pos() < stream->size())
        VaultStreamFormats::ReadObjectInFormat(stream, format,
                                               [&](QIODevice* record) { object = ReadStreamObject(record); });
    SetValue(object.get());
    if (AdoptsCount()) object.release();
}

void TVaultElement::SaveObjectToStream(QIODevice* stream) {
    if (!stream) return;
    TVaultObject* object = Value();
    if (!object) return;
    VaultStreamFormats::WriteObjectInFormat(stream, StreamWriteFormat(), object);
}
