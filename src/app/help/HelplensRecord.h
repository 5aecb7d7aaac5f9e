#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// What the application hands a running help viewer: the folder and the name of the page to show and
// the help context that asked for it (0 for help by keyword or topic). The record travels over a
// local socket as length-prefixed UTF-8, so a long path or any character arrives whole:
//
//   offset  size  field (integers little-endian)
//   0       4     tag 3232, unsigned
//   4       4     N, the folder's length in bytes, unsigned
//   8       N     the folder, UTF-8
//   8+N     4     M, the file name's length in bytes, unsigned
//   12+N    M     the file name (with extension, without folder), UTF-8
//   12+N+M  4     the help context, signed
//
// The viewer answers a record it accepted with the one byte RecordAccepted.
//
// This unit uses Qt Core only: the viewer program (tools/helpviewer) is built from it too.
namespace HelplensRecord {

constexpr quint32 RecordTag = 3232;
// A field longer than this is refused: a path is far shorter, and a hostile length never makes the
// reader wait for (or allocate) gigabytes.
constexpr quint32 MaxFieldBytes = 1 << 20;
constexpr char RecordAccepted = 'K';

struct THelplensRecord {
    QString Folder;
    QString FileName;
    qint32 Context = 0;

    friend bool operator==(const THelplensRecord&, const THelplensRecord&) = default;
};

enum class TDecodeStatus {
    Incomplete, // the bytes so far are the beginning of a record: wait for more
    Complete,   // a whole record was read
    Malformed,  // the bytes are no record: drop the connection
};

QByteArray EncodeRecord(const THelplensRecord& record);

// Reads one record from the start of data. Complete fills record and sets used to the record's length
// in bytes (data may hold more after it); otherwise record and used are left unchanged. Malformed: a
// wrong tag, a field longer than MaxFieldBytes, a field that is not valid UTF-8 or holds a NUL, or a
// file name that is empty or holds a "/".
TDecodeStatus DecodeRecord(QByteArrayView data, THelplensRecord& record, qsizetype& used);

// The local server a viewer listens on: one per user and desktop, so that scouts sharing a machine each
// get their own, and a user with two desktops (two displays, or two sessions) sees a page on the
// desktop that asked for it. The application and the viewer it starts share their environment, and so
// the name. The desktop is the Wayland display, else the X display, else the login session; a process
// that has none of them (no screen at all) has the user's one name.
QString ServerName();

} // namespace HelplensRecord
