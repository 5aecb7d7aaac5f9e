#pragma once

// The recorded events as the exposer benchmarks show them: the library exposer over a game's Events, the
// fields a reader takes from it, and a plain table model over the same objects that reads the same
// published properties through the class registry (each property looked up once per column) and turns
// each value into the text the field shows.

#include "databinding/exposers/NVVaultPresentation.h"
#include "model/MScoring.h"
#include "platform/SysUtils.h"

#include <QAbstractTableModel>

#include <vector>

namespace EventRows {

// The library exposer the forms use, over the game's events, consulting no data dictionary.
inline void showEvents(TNVVaultExposer& exposer, TQXGame* game) {
    exposer.SetGetDictionaryAttributes(false);
    exposer.SetContainerName(QStringLiteral("Events"));
    exposer.SetMode(TVaultAccessMode::amContent);
    exposer.SetSubject(game);
}

// The fields a walk reads: those holding a value of a property (not nested datasets or blobs).
inline std::vector<TField*> valueFields(const TDataSet& dataSet) {
    std::vector<TField*> fields;
    for (const auto& field : dataSet.Fields())
        if (field->FieldKind() == fkData && field->DataType() != ftDataSet && !field->IsBlob())
            fields.push_back(field.get());
    return fields;
}

// What a grid would get from a model written for these objects alone.
class PlainModel : public QAbstractTableModel {
public:
    PlainModel(std::vector<TObject*> objects, const std::vector<TField*>& fields)
        : m_objects(std::move(objects)) {
        const ClassInfo& cls = m_objects.front()->ClassType();
        for (const TField* field : fields)
            m_properties.push_back(cls.FindProperty(field->FieldName()));
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(m_objects.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return int(m_properties.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const PropertyInfo* property = m_properties[size_t(index.column())];
        const QVariant value = property->get(m_objects[size_t(index.row())]);
        switch (property->kind) {
        case PropertyKind::Integer:
            return IntToStr(value.toLongLong());
        case PropertyKind::Float:
            return FloatToStrF(value.toDouble(), FloatFormat::General, 15, 0);
        case PropertyKind::DateTime:
            // no date is an empty cell
            return value.toDouble() == 0 ? QString() : DateTimeToStr(value.toDouble());
        case PropertyKind::Boolean:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        default:
            return value.toString();
        }
    }

private:
    std::vector<TObject*> m_objects;
    std::vector<const PropertyInfo*> m_properties;
};

} // namespace EventRows
