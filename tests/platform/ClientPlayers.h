#pragma once

// A small client dataset for the tests: Id (integer, required), Name (string 20), Points (integer),
// rows appended in the order Cid 30, Ann 10, Bob (no points), dan 20, change log merged.

#include "platform/db/ClientDataSet.h"

#include <QStringList>

inline void FillPlayers(TClientDataSet& cds) {
    cds.setObjectName(QStringLiteral("cds"));
    cds.FieldDefs().Add(QStringLiteral("Id"), ftInteger, 0, true);
    cds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
    cds.FieldDefs().Add(QStringLiteral("Points"), ftInteger);
    cds.CreateDataSet();
    const QVariantList rows[] = {{3, "Cid", 30}, {1, "Ann", 10}, {2, "Bob", QVariant()}, {4, "dan", 20}};
    for (const QVariantList& row : rows) {
        cds.Append();
        cds.FieldByName(QStringLiteral("Id"))->SetValue(row[0]);
        cds.FieldByName(QStringLiteral("Name"))->SetValue(row[1]);
        if (row[2].isValid()) cds.FieldByName(QStringLiteral("Points"))->SetValue(row[2]);
        cds.Post();
    }
    cds.MergeChangeLog();
    cds.First();
}

// The names of the shown rows in their order; the cursor comes back to where it was.
inline QStringList Names(TClientDataSet& cds) {
    QStringList names;
    TRecordBuffer buffer;
    TField* name = cds.FieldByName(QStringLiteral("Name"));
    for (int recNo = 1; cds.FetchRecord(recNo, buffer); ++recNo)
        names << TDataSet::BufferValue(buffer, name).toString();
    return names;
}
