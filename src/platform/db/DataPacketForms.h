#pragma once

// The two file forms behind DataPacket: each writes a packet to bytes and reads bytes into a new
// packet, raising EDatabaseError "Invalid data packet[ "source"] at <place>: <fault>".

#include "platform/db/DataPacket.h"

namespace DataPacketForms {

// The error of a damaged packet; source (a file name) may be empty.
[[noreturn]] void RaiseInvalid(const QString& source, const QString& place, const QString& fault);

// Whether the packet's definitions hold a nested dataset field at the top level.
bool HasNested(const TFieldDefs& defs);
// A row of nulls for the definitions, with room for nested rows when there are nested fields.
TPacketRow NullRow(const TFieldDefs& defs);

// Nested datasets deeper than this are refused when read, so a hostile file cannot exhaust the stack.
constexpr int MaxNesting = 32;

QByteArray WriteXml(const TDataPacket& packet, const DataPacket::TXmlLayout& layout);
TDataPacket ReadXml(const QByteArray& bytes, const QString& source);

QByteArray WriteBinary(const TDataPacket& packet);
TDataPacket ReadBinary(const QByteArray& bytes, const QString& source);

} // namespace DataPacketForms
