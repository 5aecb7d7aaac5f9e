// The model's files: its class metadata stored in and loaded from a file in a stream format, and
// the model resource file, which is the class metadata's object record as the program embeds it.
#include "persistence/metadata/VaultMetadata.h"

#include "persistence/formats/NVVaultObjectFiles.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/formats/VaultStreamFormats.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QFile>

namespace {

// What a format holds: JSON the model itself, the other formats the record of its class metadata.
TObject* streamedObject(TVaultModel& model, TVaultStreamFormat format) {
    if (format == TVaultStreamFormat::sfJSON) return &model;
    return model.ClassMetadatas();
}

} // namespace

void TVaultModel::LoadFromFile(const QString& fileName, TVaultStreamFormat format) {
    TVaultFileStream file(fileName, QIODevice::ReadOnly);
    // Read aside first: a file that fails half way must not leave the model half replaced.
    TVaultModel loaded;
    if (!VaultStreamFormats::ReadObjectInFormat(&file, format, streamedObject(loaded, format))) return;
    ClassMetadatas()->Assign(loaded.ClassMetadatas());
}

void TVaultModel::SaveToFile(const QString& fileName, TVaultStreamFormat format) {
    // Rendered whole before the file is touched, so a model that cannot be written says why and
    // leaves the file alone.
    QBuffer rendering;
    rendering.open(QIODevice::WriteOnly);
    VaultStreamFormats::WriteObjectInFormat(&rendering, format, streamedObject(*this, format));
    const QByteArray& bytes = rendering.data();
    NVVaultObject::SaveToBinaryFile(fileName,
                                    [&bytes](QIODevice* device) {
                                        if (device->write(bytes) != bytes.size())
                                            throw EWriteError(device->errorString());
                                    },
                                    // The model has no Id; the failure names the file it was storing.
                                    {ClassName(), QString(), fileName});
}

void TVaultModel::LoadFromResFile(const QString& fileName) {
    LoadFromFile(fileName, TVaultStreamFormat::sfBinary);
}

void TVaultModel::SaveToResFile(const QString& fileName) {
    SaveToFile(fileName, TVaultStreamFormat::sfBinary);
}

void TVaultModel::MergeFromResFile(const QString& fileName) {
    TVaultModel merged;
    merged.LoadFromResFile(fileName);
    TVaultClassMetadatas* classes = ClassMetadatas();
    for (const auto& item : *merged.ClassMetadatas()) {
        if (TVaultClassMetadata* existing = classes->Find(item->Name())) {
            existing->Assign(item.get());
            continue;
        }
        TVaultClassMetadata* added = classes->Add();
        try {
            added->Assign(item.get());
        } catch (...) {
            classes->Remove(added);
            throw;
        }
    }
}

namespace VaultMetadata {

bool LoadModelFromResource() {
    // The resource that describes every persistent class of the program.
    const QString resourceName = QStringLiteral(":/VaultObjects.Model");
    if (!QFile::exists(resourceName)) return false;
    // The resource is a model resource file like any other the model writes.
    GlobalModel()->LoadFromResFile(resourceName);
    return true;
}

} // namespace VaultMetadata
