// The binary object stream: a record rendered as XML, and read into the objects it names, which are
// then written back in both forms and read again.
#include "FuzzSupport.h"

#include "persistence/formats/VaultStreamFormats.h"

#include <QBuffer>
#include <QScopeGuard>

using namespace FuzzSupport;

namespace {

QByteArray Written(TObject* object, TVaultStreamFormat format) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    VaultStreamFormats::WriteObjectInFormat(&out, format, object);
    return out.data();
}

void ReadBack(const QByteArray& bytes, TVaultStreamFormat format) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    Dispose(VaultStreamFormats::ReadObjectInFormat(&in, format, nullptr));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModel();
    const QByteArray bytes = Bytes(data, size);
    // the record rendered as an XML document, whatever it holds
    Refusing([&] {
        QBuffer xml;
        xml.open(QIODevice::WriteOnly);
        VaultStreamFormats::WriteObjectInFormat(&xml, TVaultStreamFormat::sfXML,
                                                [&](QIODevice* record) { record->write(bytes); });
    });
    Refusing([&] {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        TObject* object = VaultStreamFormats::ReadObjectInFormat(&in, TVaultStreamFormat::sfBinary, nullptr);
        const auto release = qScopeGuard([object] { Dispose(object); });
        for (const TVaultStreamFormat format : {TVaultStreamFormat::sfBinary, TVaultStreamFormat::sfXML}) {
            const QByteArray written = Written(object, format);
            Refusing([&] { ReadBack(written, format); });
        }
    });
    return 0;
}
