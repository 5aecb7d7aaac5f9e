// The edit panel of a 41-field player record, shown offscreen: moving the dataset one record (every
// control reads its field again) against the same move followed by setting 41 plain edits' texts to
// the fields' display texts by hand. Both under Fusion, with the same font; rounds alternate between
// the two so that neither runs on a warmer heap. Prints the least, median and greatest time and the
// ratios.
#include "BenchRuns.h"
#include "WidgetBenchMain.h"

#include "databinding/fields/NVFields.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "platform/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTextStream>

#include <vector>

namespace {

constexpr int Records = 50;
constexpr int Rounds = 400;
constexpr int FieldCount = 41;

// 41 fields as a player's record has them: texts, numbers, amounts, dates, flags and two memos.
void definePlayer(TClientDataSet& ds) {
    for (int i = 0; i < FieldCount; ++i) {
        const QString name = QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0'));
        switch (i % 8) {
        case 0:
        case 1:
        case 2:
            ds.AddField<TNVStringField>(name)->SetSize(20);
            break;
        case 3:
            ds.AddField<TNVIntegerField>(name);
            break;
        case 4:
            ds.AddField<TNVFloatField>(name);
            break;
        case 5:
            ds.AddField<TNVDateField>(name);
            break;
        case 6:
            ds.AddField<TNVBooleanField>(name);
            break;
        default:
            if (i < 16)
                ds.AddField<TNVMemoField>(name)->SetDisplayWidth(40);
            else
                ds.AddField<TNVCurrencyField>(name);
            break;
        }
    }
    ds.CreateDataSet();
    for (int r = 0; r < Records; ++r) {
        ds.Append();
        for (const auto& field : ds.Fields()) {
            switch (field->Index() % 8) {
            case 3:
                field->SetAsInteger(r * 3 + field->Index());
                break;
            case 4:
            case 7:
                field->SetAsFloat(r * 1.25 + field->Index());
                break;
            case 5:
                field->SetAsDateTime(DateTime::EncodeDate(1990 + r % 20, 1 + r % 12, 1 + r % 28));
                break;
            case 6:
                field->SetAsBoolean(r % 2 == 0);
                break;
            default:
                field->SetAsString(QStringLiteral("Text %1 of %2").arg(field->Index()).arg(r));
                break;
            }
        }
        ds.Post();
    }
    ds.First();
}

// One move: forward, and back to the first record at the end.
void move(TClientDataSet& ds) {
    ds.Next();
    if (ds.Eof()) ds.First();
}

int run() {
    const QFont font(QStringLiteral("DejaVu Sans"), 9);

    TClientDataSet panelData;
    definePlayer(panelData);
    TDataSource source;
    source.SetDataSet(&panelData);
    TNVXDBMultiEdit panel;
    panel.setFont(font);
    panel.resize(900, 700);
    panel.SetLayout(meHorizontal);
    panel.SetDataSource(&source);
    panel.show();

    TClientDataSet plainData;
    definePlayer(plainData);
    QWidget plain;
    plain.setFont(font);
    plain.resize(900, 700);
    std::vector<QLineEdit*> edits;
    for (int i = 0; i < FieldCount; ++i) {
        auto* edit = new QLineEdit(&plain);
        edit->setGeometry(10 + (i % 5) * 170, 10 + (i / 5) * 40, 160, 24);
        edits.push_back(edit);
    }
    plain.show();
    QCoreApplication::processEvents();

    std::vector<double> bound;
    std::vector<double> byHand;
    for (int round = 0; round < Rounds; ++round) {
        bound.push_back(BenchRuns::timeRounds(1, [&] { move(panelData); }).median);
        byHand.push_back(BenchRuns::timeRounds(1, [&] {
                             move(plainData);
                             for (int i = 0; i < FieldCount; ++i)
                                 edits[size_t(i)]->setText(plainData.Fields()[i]->DisplayText());
                         }).median);
    }
    QTextStream out(stdout);
    out << "moving one record of " << FieldCount << " fields, " << Rounds << " rounds, milliseconds ("
        << panel.EditControlCount() << " controls in the panel)\n";
    out << BenchRuns::ratioLine("edit panel", BenchRuns::spreadOf(bound), "41 QLineEdit::setText",
                                BenchRuns::spreadOf(byHand));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
