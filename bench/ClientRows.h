#pragma once

// The rows the client-dataset benchmarks measure: 5,000 chronology-like rows of ten fields, held as a
// client dataset holds them (a QVariant per field), with a Null now and then.

#include "platform/db/DataPacket.h"

namespace ClientRows {

constexpr int RowCount = 5000;

inline TDataPacket packet() {
    TDataPacket p;
    p.FieldDefs.Add(QStringLiteral("Id"), ftInteger, 0, true);
    p.FieldDefs.Add(QStringLiteral("IdGameTime"), ftString, 32);
    p.FieldDefs.Add(QStringLiteral("Category"), ftInteger);
    p.FieldDefs.Add(QStringLiteral("Player"), ftWideString, 40);
    p.FieldDefs.Add(QStringLiteral("Points"), ftInteger);
    p.FieldDefs.Add(QStringLiteral("Weight"), ftFloat);
    p.FieldDefs.Add(QStringLiteral("Salary"), ftCurrency);
    p.FieldDefs.Add(QStringLiteral("Active"), ftBoolean);
    p.FieldDefs.Add(QStringLiteral("Born"), ftDate);
    p.FieldDefs.Add(QStringLiteral("Stamp"), ftDateTime);
    static const char* const quarters[] = {"1T", "2T", "3T", "4T", "1S"};
    p.Rows.reserve(RowCount);
    for (int i = 0; i < RowCount; ++i) {
        TPacketRow r;
        r.Values = {i,
                    QString::fromLatin1(quarters[i % 5]),
                    i % 7 == 0 ? DB::NullValue() : QVariant(i % 3),
                    QStringLiteral("Player %1 Rossi-Bianchi").arg(i),
                    1000 + i,
                    70.5 + i % 30,
                    QVariant::fromValue(Currency::FromRaw(12345678 + i)),
                    i % 2 == 0,
                    30000.0 + i,
                    45000.5 + i + (i % 1000) / 1000.0};
        p.Rows.push_back(std::move(r));
    }
    return p;
}

} // namespace ClientRows
