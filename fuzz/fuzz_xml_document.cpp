// XML documents: the text turned into a record and read into the objects it names (as a document
// is opened), then the objects written back as a document and read again.
#include "FuzzSupport.h"

#include "persistence/formats/VaultStreamFormats.h"

#include <QBuffer>
#include <QScopeGuard>

using namespace FuzzSupport;

namespace {

TObject* Read(const QByteArray& bytes) {
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return VaultStreamFormats::ReadObjectInFormat(&in, TVaultStreamFormat::sfXML, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModel();
    Refusing([&] {
        TObject* object = Read(Bytes(data, size));
        const auto release = qScopeGuard([object] { Dispose(object); });
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        VaultStreamFormats::WriteObjectInFormat(&out, TVaultStreamFormat::sfXML, object);
        Refusing([&] { Dispose(Read(out.data())); });
    });
    return 0;
}
