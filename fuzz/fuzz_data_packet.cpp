// Data packets in either form: whatever is read must write back in the binary form and read again
// unchanged, and an XML packet we write from it must read again. An input refused with our error is
// fine; a crash, a sanitizer report or a packet that does not survive its own round trip is a fault.
#include "FuzzSupport.h"

#include "platform/db/DataPacket.h"

#include <cstdio>
#include <cstdlib>

using namespace FuzzSupport;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDataPacket packet;
    if (!Refusing([&] { DataPacket::Load(packet, Bytes(data, size)); })) return 0;

    const QByteArray binary = DataPacket::ToBinary(packet);
    TDataPacket again;
    if (!Refusing([&] { DataPacket::Load(again, binary); })) Fault("binary form of a read packet refused");
    if (again != packet) Fault("binary round trip changed the packet");

    QByteArray xml;
    // Writing XML may refuse names or values XML cannot hold; what it writes must read back.
    if (Refusing([&] {
            xml = DataPacket::ToXml(packet, {.OneTagPerLine = true, .Comment = QStringLiteral("x")});
        }) &&
        !Refusing([&] { DataPacket::Load(again, xml); }))
        Fault("XML form of a read packet refused");
    return 0;
}
