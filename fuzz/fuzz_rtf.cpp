// RTF texts: read into a document, written back, and the written text read and written again. Reading
// may refuse (only with our own error); what was read must write, and its writing must be stable:
// reading it again gives a document that writes to the same bytes.
#include "core/RichTextCodec.h"
#include "platform/Exceptions.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Text documents lay themselves out with fonts, which need the application object.
void SetUpApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application =
        QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)application;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SetUpApplication();
    QTextDocument document;
    try {
        RichTextCodec::ReadRtf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), document);
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray written = RichTextCodec::WriteRtf(document);
    QTextDocument again;
    RichTextCodec::ReadRtf(written, again);
    if (RichTextCodec::WriteRtf(again) != written) std::abort();
    return 0;
}
