#include "app/shell/QXZipArchive.h"

namespace QXZipArchive {

QString ErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

QString ErrorText(int errorCode) {
    zip_error_t error;
    zip_error_init_with_code(&error, errorCode);
    QString text = ErrorText(&error);
    zip_error_fini(&error);
    return text;
}

QString ErrorText(zip_t* archive) {
    return QString::fromUtf8(zip_strerror(archive));
}

QString ErrorText(zip_file_t* file) {
    return QString::fromUtf8(zip_file_strerror(file));
}

} // namespace QXZipArchive
