// The help viewer's record as the viewer reads it from its socket: any bytes are either the beginning
// of a record, a record, or refused. A record read must encode back to exactly the bytes it was read
// from, and every shorter beginning of those bytes must ask for more; anything else (a crash, a
// sanitizer report, a record that changes on the way) is a fault.
#include "FuzzSupport.h"

#include "app/help/HelplensRecord.h"

#include <cstdio>
#include <cstdlib>

using namespace FuzzSupport;
using HelplensRecord::TDecodeStatus;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Bytes(data, size);
    HelplensRecord::THelplensRecord record;
    qsizetype used = 0;
    if (HelplensRecord::DecodeRecord(bytes, record, used) != TDecodeStatus::Complete) return 0;
    if (used <= 0 || used > bytes.size()) Fault("used length outside the input");
    const QByteArray read = bytes.left(used);
    if (HelplensRecord::EncodeRecord(record) != read) Fault("record does not encode back to its bytes");
    HelplensRecord::THelplensRecord shorter;
    qsizetype shorterUsed = 0;
    for (qsizetype length : {qsizetype(0), used / 2, used - 1})
        if (HelplensRecord::DecodeRecord(QByteArrayView(read).first(length), shorter, shorterUsed) !=
            TDecodeStatus::Incomplete)
            Fault("a beginning of a record is not incomplete");
    return 0;
}
