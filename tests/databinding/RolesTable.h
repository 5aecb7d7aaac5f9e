#pragma once

// The roles a player's code is looked up in: Code (string 5) and Title (string 20), rows G Guard,
// F Forward, C Center.

#include "databinding/fields/NVFields.h"
#include "platform/db/ClientDataSet.h"

#include <utility>

inline void CreateRolesTable(TClientDataSet& roles) {
    roles.AddField<TNVStringField>(QStringLiteral("Code"))->SetSize(5);
    roles.AddField<TNVStringField>(QStringLiteral("Title"))->SetSize(20);
    roles.CreateDataSet();
    for (const auto& [code, title] : {std::pair{"G", "Guard"}, {"F", "Forward"}, {"C", "Center"}}) {
        roles.Append();
        roles.FieldByName(QStringLiteral("Code"))->SetAsString(QString::fromLatin1(code));
        roles.FieldByName(QStringLiteral("Title"))->SetAsString(QString::fromLatin1(title));
        roles.Post();
    }
}
