#pragma once

#include <QString>

#include <zip.h>

#include <memory>

// What every reader and writer of zip archives (libzip) needs: owners that free an archive, an entry
// being read and a data source however a function leaves, and libzip's error texts as strings.
namespace QXZipArchive {

struct TArchiveDiscard {
    // Discarded, not closed: an archive is written only where a caller closes it on purpose.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct TFileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct TSourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using TArchive = std::unique_ptr<zip_t, TArchiveDiscard>;
using TFile = std::unique_ptr<zip_file_t, TFileClose>;
using TSource = std::unique_ptr<zip_source_t, TSourceFree>;

QString ErrorText(zip_error_t* error);
// The text of an error code, as zip_open gives it.
QString ErrorText(int errorCode);
// The last error of the archive or of the entry being read.
QString ErrorText(zip_t* archive);
QString ErrorText(zip_file_t* file);

} // namespace QXZipArchive
