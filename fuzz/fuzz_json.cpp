// JSON object texts: read into a new object of the class they name, then written back as JSON and
// read again.
#include "FuzzSupport.h"

#include "persistence/formats/VaultJSON.h"

#include <QBuffer>
#include <QScopeGuard>

using namespace FuzzSupport;

namespace {

TObject* Read(const QString& text) {
    TObject* object = nullptr;
    return VaultJSON::ReadObjectFromJSONText(text, object);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpModel();
    Refusing([&] {
        TObject* object = Read(Text(data, size));
        const auto release = qScopeGuard([object] { Dispose(object); });
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        VaultJSON::WriteObjectAsJSON(object, &out);
        Refusing([&] { Dispose(Read(QString::fromUtf8(out.data()))); });
    });
    return 0;
}
