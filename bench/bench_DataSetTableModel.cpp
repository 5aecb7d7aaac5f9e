// Every cell of 5,000 rows of ten fields read through the grid bridge (DisplayRole, texts made by the
// fields) against a plain table model over the same QVariants that formats each value by its data type
// with the same conversions. Prints the least, median and greatest time of the rounds and the ratios.
#include "../tests/platform/RowsDataSet.h"
#include "BenchRuns.h"
#include "ClientRows.h"

#include "platform/SysUtils.h"
#include "platform/db/DataSetTableModel.h"
#include "platform/db/DataSource.h"
#include "platform/db/DataValue.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int Rounds = 15;

// What a grid would get from a model written for these rows alone.
class PlainModel : public QAbstractTableModel {
public:
    explicit PlainModel(const TDataPacket& packet) : m_packet(packet) {
        for (int i = 0; i < packet.FieldDefs.Count(); ++i)
            m_kinds.push_back(DataValue::KindOf(packet.FieldDefs.Items(i).DataType));
    }
    int rowCount(const QModelIndex& = QModelIndex()) const override { return int(m_packet.Rows.size()); }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return int(m_kinds.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return {};
        const QVariant& v = m_packet.Rows[size_t(index.row())].Values[size_t(index.column())];
        if (DB::IsNullValue(v)) return QString();
        switch (m_kinds[size_t(index.column())]) {
        case TDataKind::Integer:
            return IntToStr(v.toLongLong());
        case TDataKind::Boolean: // a check box, no text
            return QString();
        case TDataKind::Float:
            return FloatToStrF(v.toDouble(), FloatFormat::General, 15, 0);
        case TDataKind::Currency:
            return FloatToStrF(DataValue::AsCurrency(v).ToDouble(), FloatFormat::Currency, 15,
                               FormatSettings::Current().CurrencyDecimals);
        case TDataKind::Date:
            return DateToStr(v.toDouble());
        case TDataKind::DateTime:
            return DateTimeToStr(v.toDouble());
        default:
            return v.toString();
        }
    }

private:
    const TDataPacket& m_packet;
    std::vector<TDataKind> m_kinds;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const TDataPacket packet = ClientRows::packet();

    TRowsDataSet dataSet;
    QList<TDataSetTableModel::TColumn> columns;
    for (int i = 0; i < packet.FieldDefs.Count(); ++i) {
        const TFieldDef& def = packet.FieldDefs.Items(i);
        dataSet.FieldDefs().Add(def.Name, def.DataType, def.Size, def.Required);
        columns.append(TDataSetTableModel::TColumn(def.Name));
    }
    for (const TPacketRow& row : packet.Rows)
        dataSet.Rows.push_back(row.Values);
    TDataSource source;
    source.SetDataSet(&dataSet);
    dataSet.Open();
    TDataSetTableModel model;
    model.SetDataSource(&source);
    model.SetColumns(columns);
    PlainModel plain(packet);

    // both must show the same texts, or the comparison says nothing
    for (int row = 0; row < plain.rowCount(); ++row)
        for (int column = 0; column < plain.columnCount(); ++column) {
            const QString own = model.data(model.index(row, column)).toString();
            const QString expected = plain.data(plain.index(row, column), Qt::DisplayRole).toString();
            if (own != expected) {
                out << "row " << row << " column " << column << ": the bridge shows '" << own
                    << "', the plain model '" << expected << "'\n";
                return 1;
            }
        }

    qint64 ownCharacters = 0, plainCharacters = 0;
    const BenchRuns::Spread own =
        BenchRuns::timeRounds(Rounds, [&] { ownCharacters = BenchRuns::readAllCells(model); });
    const BenchRuns::Spread hand =
        BenchRuns::timeRounds(Rounds, [&] { plainCharacters = BenchRuns::readAllCells(plain); });
    if (ownCharacters != plainCharacters) {
        out << "the bridge read " << ownCharacters << " characters, the plain model " << plainCharacters
            << "\n";
        return 1;
    }
    out << "grid bridge: " << ClientRows::RowCount << " rows x " << columns.size() << " fields, every cell "
        << "(DisplayRole), " << TDataSetTableModel::CacheCapacity << " rows cached\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("TDataSetTableModel", own, "plain table model", hand);
    return 0;
}
