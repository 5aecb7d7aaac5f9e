#include "persistence/formats/VaultJSON.h"

#include "persistence/object/VaultBlobs.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "persistence/object/VaultObjectReference.h"
#include "persistence/stream/VaultXMLConsts.h"

#include <QJsonArray>

#include <functional>

// The JSON form of the framework's references, lists and metadata collections.

using VaultJSON::ClassNameMember;
using VaultJSON::IdMember;
using VaultJSON::IsAbsent;

namespace {

QJsonValue arrayOrNothing(const QJsonArray& array) {
    return array.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(array);
}

// Empties a list, then hands it each element of the array; a missing member leaves it empty.
void readList(const QJsonValue& json, TVaultJSONReader& reader, const std::function<void()>& clear,
              const std::function<void(const QJsonValue&)>& readElement) {
    reader.Apply(clear);
    QJsonArray array;
    if (IsAbsent(json) || !reader.AsArray(json, array)) return;
    for (qsizetype i = 0; i < array.size(); ++i) {
        TVaultJSONReader::Step step(reader, i);
        readElement(array.at(i));
    }
}

// A referenced object in full when it is loaded, else by its class and Id; an object already being
// written further out (a cycle of references) also only by its class and Id.
QJsonValue referenceToJSON(TVaultObject* instance, const QString& className, const QString& id,
                           TVaultJSONWriter& writer) {
    if (instance && !writer.IsWriting(instance)) return writer.WriteObject(instance);
    return TVaultJSONWriter::Signature(className, id);
}

// The object one element of a reference or a references list names: retrieved, or made, on the
// attribute's connector, and filled from the element when it holds more than its class and Id. The
// caller owns it; null on a dry run and after an error.
TVaultObject* readReferenced(const QJsonValue& json, const TVaultJSONSlot& slot, TVaultComplex* attribute,
                             TVaultJSONReader& reader) {
    QJsonObject element;
    if (!reader.AsObject(json, element)) return nullptr;
    QString idName;
    QString altIdName;
    const ClassInfo* cls = reader.ObjectClass(element, *slot.metadata->ObjectClass(), &idName, &altIdName);
    if (!cls) return nullptr;
    QString idMember = IdMember();
    if (!element.contains(idMember)) idMember = element.contains(idName) ? idName : altIdName;
    const QJsonValue idValue = element.value(idMember);
    if (!IsAbsent(idValue) && !idValue.isString()) {
        TVaultJSONReader::Step step(reader, idMember);
        reader.Error(VaultXMLConsts::SJSONExpected().arg(QStringLiteral("a text")));
        return nullptr;
    }
    const bool fill =
        element.size() > 2 || !element.contains(ClassNameMember()) || !element.contains(IdMember());
    if (reader.DryRun()) {
        if (fill) reader.ReadObject(element, *cls, nullptr);
        return nullptr;
    }
    TVaultObject* object = nullptr;
    reader.Apply([&] {
        object = TVaultCustomSerializer::RetrieveOrCreateVaultObject(cls->Name(), idValue.toString(),
                                                                     attribute->Connector());
    });
    TVaultPtr<TVaultObject> held(object);
    if (fill) reader.ReadObject(element, object->ClassType(), object);
    return held.release();
}

class TVaultReferenceSerializer : public TVaultCustomSerializer {
public:
    const ClassInfo& ValueClass() const override { return TVaultReference::StaticClassInfo(); }

    QJsonValue Serialize(TObject* value, TVaultJSONWriter& writer) const override {
        auto* reference = static_cast<TVaultReference*>(value);
        if (reference->ObjectId().isEmpty()) return QJsonValue(QJsonValue::Undefined);
        return referenceToJSON(reference->ObjectReference()->Instance(), reference->ObjectClassName(),
                               reference->ObjectId(), writer);
    }

    void Deserialize(const QJsonValue& json, const TVaultJSONSlot& slot,
                     TVaultJSONReader& reader) const override {
        if (IsAbsent(json)) return;
        auto* reference = static_cast<TVaultReference*>(slot.value);
        TVaultPtr<TVaultObject> object(readReferenced(json, slot, reference, reader));
        if (!object) return;
        // The owner may publish the reference as a property whose setter does more than store it.
        // The reference takes a count of its own; this one is given back.
        reader.Apply([&] {
            TVaultObject* owner = reference->Owner();
            const PropertyInfo* property = FindPropInfo(owner, reference->Name());
            if (property && !property->IsReadOnly() && property->kind == PropertyKind::Object)
                property->set(owner, QVariant::fromValue(static_cast<TObject*>(object.get())));
            else
                reference->SetValue(object.get());
        });
    }
};

class TVaultReferencesSerializer : public TVaultCustomSerializer {
public:
    const ClassInfo& ValueClass() const override { return TVaultReferences::StaticClassInfo(); }

    QJsonValue Serialize(TObject* value, TVaultJSONWriter& writer) const override {
        auto* references = static_cast<TVaultReferences*>(value);
        QJsonArray array;
        for (int i = 0; i < references->Count(); ++i) {
            const TVaultObjectReference* reference = references->RefItems(i);
            if (!reference->HasReference()) continue;
            array.append(referenceToJSON(reference->Instance(), reference->ObjectClassName(),
                                         reference->ObjectId(), writer));
        }
        return arrayOrNothing(array);
    }

    void Deserialize(const QJsonValue& json, const TVaultJSONSlot& slot,
                     TVaultJSONReader& reader) const override {
        auto* references = static_cast<TVaultReferences*>(slot.value);
        readList(
            json, reader, [&] { references->Clear(); },
            [&](const QJsonValue& element) {
                // The list takes a count of its own; this one is given back.
                TVaultPtr<TVaultObject> object(readReferenced(element, slot, references, reader));
                if (!object) return;
                reader.Apply([&] {
                    if (references->IndexOf(object.get()) < 0) references->Add(object.get());
                });
            });
    }
};

class TVaultPartsSerializer : public TVaultCustomSerializer {
public:
    const ClassInfo& ValueClass() const override { return TVaultParts::StaticClassInfo(); }

    QJsonValue Serialize(TObject* value, TVaultJSONWriter& writer) const override {
        auto* parts = static_cast<TVaultParts*>(value);
        QJsonArray array;
        for (int i = 0; i < parts->Count(); ++i)
            if (TVaultObject* object = parts->Items(i)) array.append(writer.WriteObject(object));
        return arrayOrNothing(array);
    }

    void Deserialize(const QJsonValue& json, const TVaultJSONSlot& slot,
                     TVaultJSONReader& reader) const override {
        auto* parts = static_cast<TVaultParts*>(slot.value);
        const ClassInfo& required = *slot.metadata->ObjectClass();
        readList(
            json, reader, [&] { parts->Clear(); },
            [&](const QJsonValue& element) {
                TVaultPtr<TVaultObject> object(reader.ReadNewObject(element, required, parts));
                if (!object) return;
                reader.Apply([&] { parts->Add(object.get()); });
                object.release(); // the list holds it now
            });
    }
};

// The attribute metadata of a class and the class metadata of the model: arrays of their items.
class TVaultMetadatasSerializer : public TVaultCustomSerializer {
public:
    TVaultMetadatasSerializer(const ClassInfo& collectionClass, const ClassInfo& itemClass)
        : m_collectionClass(collectionClass), m_itemClass(itemClass) {}

    const ClassInfo& ValueClass() const override { return m_collectionClass; }

    QJsonValue Serialize(TObject* value, TVaultJSONWriter& writer) const override {
        QJsonArray array;
        for (const auto& item : *static_cast<TVaultCollection*>(value))
            array.append(writer.Write(item.get()));
        return arrayOrNothing(array);
    }

    void Deserialize(const QJsonValue& json, const TVaultJSONSlot& slot,
                     TVaultJSONReader& reader) const override {
        auto* collection = static_cast<TVaultCollection*>(slot.value);
        readList(
            json, reader, [&] { collection->Clear(); },
            [&](const QJsonValue& value) {
                QJsonObject element;
                if (!reader.AsObject(value, element)) return;
                TVaultCollectionItem* item = nullptr;
                reader.Apply([&] { item = collection->Add(); });
                reader.Read(element, m_itemClass, item);
            });
    }

private:
    const ClassInfo& m_collectionClass;
    const ClassInfo& m_itemClass;
};

} // namespace

namespace VaultJSON {

std::vector<std::unique_ptr<TVaultCustomSerializer>> FrameworkSerializers() {
    std::vector<std::unique_ptr<TVaultCustomSerializer>> serializers;
    serializers.push_back(std::make_unique<TVaultReferenceSerializer>());
    serializers.push_back(std::make_unique<TVaultReferencesSerializer>());
    serializers.push_back(std::make_unique<TVaultPartsSerializer>());
    serializers.push_back(std::make_unique<TVaultMetadatasSerializer>(
        TVaultAttributeMetadatas::StaticClassInfo(), TVaultAttributeMetadata::StaticClassInfo()));
    serializers.push_back(std::make_unique<TVaultMetadatasSerializer>(
        TVaultClassMetadatas::StaticClassInfo(), TVaultClassMetadata::StaticClassInfo()));
    return serializers;
}

// ---- blob and graphic attributes: their bytes as Base64 text

QJsonValue BlobToJSON(TVaultAttribute* attribute) {
    const QByteArray bytes = static_cast<TVaultBlob*>(attribute)->Bytes();
    // An empty blob is left out, as an empty list is.
    if (bytes.isEmpty()) return QJsonValue(QJsonValue::Undefined);
    return QString::fromLatin1(bytes.toBase64());
}

void ReadBlobFromJSON(const QJsonValue& json, TVaultAttribute* attribute, TVaultJSONReader& reader) {
    const QByteArray::FromBase64Result bytes =
        QByteArray::fromBase64Encoding(json.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!json.isString() || !bytes) {
        reader.Error(VaultXMLConsts::SJSONExpected().arg(QStringLiteral("a Base64 text")));
        return;
    }
    reader.Apply([&] { static_cast<TVaultBlob*>(attribute)->SetBytes(*bytes); });
}

} // namespace VaultJSON
