#pragma once

#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QString>

#include <memory>
#include <tuple>

// The translation files a test (or a benchmark) writes: the list of translated properties of a
// repository and the level files of its forms.
namespace TrxFiles {

// One row of a level file, translated ("*").
struct TRow {
    QString Component, Property, Original, Translation;
};

// "TrxDefine.xml" of the repository: class name, property name and kind a row.
inline void WritePropertyList(const QString& repository,
                              const QList<std::tuple<QString, QString, int>>& rows) {
    TCDSTrxPropList list;
    list.SetFileName(repository + QStringLiteral("TrxDefine.xml"));
    list.OpenCDS();
    for (const auto& [className, propName, kind] : rows) {
        list.Append();
        list.FieldClassName()->SetAsString(className);
        list.FieldPropName()->SetAsString(propName);
        list.FieldTrxKind()->SetAsInteger(kind);
        list.Post();
    }
    list.SaveReformatXMLUTF8(true);
}

// A level file, its folder made when missing.
inline void WriteLevel(const QString& fileName, TAppLanguage language, const QList<TRow>& rows) {
    QDir().mkpath(QFileInfo(fileName).path());
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(nullptr, language, fileName));
    file->OpenCDS();
    for (const TRow& row : rows) {
        file->Append();
        file->TypeField->SetAsString(QStringLiteral("F"));
        file->CompNameField->SetAsString(row.Component);
        file->PropNameField->SetAsString(row.Property);
        file->OrigValueField->SetAsString(row.Original);
        file->TrxField->SetAsString(row.Translation);
        file->StatusField->SetAsString(QStringLiteral("*"));
        file->DeletedField->SetAsBoolean(false);
        file->Post();
    }
    file->SaveReformatXMLUTF8(true);
}

} // namespace TrxFiles
