#include "controls/edits/NVXColorBox.h"
#include "controls/style/StyleServices.h"

#include <QIcon>
#include <QPixmap>

#include <QTest>

class TestNVXColorBox : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    void theNamedColoursAreListed_data() {
        QTest::addColumn<TColor>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("basic") << clRed << "Red";
        QTest::newRow("extra") << clMoneyGreen << "MoneyGreen";
        QTest::newRow("system") << clInfoBk << "InfoBk";
        QTest::newRow("first name of an alias") << clSilver << "Silver";
    }
    void theNamedColoursAreListed() {
        QFETCH(TColor, color);
        QFETCH(QString, text);
        TNVXColorBox box;
        box.SetSelected(color);
        QCOMPARE(box.currentText(), text);
        QCOMPARE(box.Selected(), color);
    }

    // The markers that are no colour, the keyword colours and aliases are not offered.
    void onlyTheFixedTableWithoutMarkersOrAliases() {
        TNVXColorBox box;
        QCOMPARE(box.itemText(0), QStringLiteral("Black"));
        QCOMPARE(box.findText(QStringLiteral("None")), -1);
        QCOMPARE(box.findText(QStringLiteral("Default")), -1);
        QCOMPARE(box.findText(QStringLiteral("Aliceblue")), -1);
        QCOMPARE(box.findText(QStringLiteral("LtGray")), -1);
        QCOMPARE(box.Selected(), clBlack);
    }

    // A colour the list lacks is chosen as an entry of its own at the list's end, its swatch beside its
    // figures; another such colour takes that entry, and a listed colour chosen removes it.
    void aColourTheListLacksHasAnEntryOfItsOwn() {
        TNVXColorBox box;
        const int listed = box.count();
        const auto swatchCentre = [&box](int index) {
            const QSize size = box.iconSize();
            return box.itemIcon(index).pixmap(size).toImage().pixelColor(size.width() / 2, size.height() / 2);
        };
        const TColor shade = RGB(0x1E, 0x26, 0xB3);
        box.SetSelected(shade);
        QCOMPARE(box.count(), listed + 1);
        QCOMPARE(box.currentIndex(), listed);
        QCOMPARE(box.currentText(), QStringLiteral("#1E26B3"));
        QCOMPARE(box.Selected(), shade);
        QCOMPARE(swatchCentre(listed), QColor(0x1E, 0x26, 0xB3));

        const TColor other = RGB(0x9C, 0x4E, 0x1F);
        box.SetSelected(other);
        QCOMPARE(box.count(), listed + 1);
        QCOMPARE(box.currentText(), QStringLiteral("#9C4E1F"));
        QCOMPARE(box.Selected(), other);
        QCOMPARE(swatchCentre(listed), QColor(0x9C, 0x4E, 0x1F));

        box.SetSelected(clRed);
        QCOMPARE(box.count(), listed);
        QCOMPARE(box.currentText(), QStringLiteral("Red"));
        QCOMPARE(box.findText(QStringLiteral("#9C4E1F")), -1);
    }

    // A system colour's swatch shows it as the active style does, also after a switch.
    void swatchesFollowTheStyle() {
        TStyleServices& services = TStyleServices::Instance();
        TNVXColorBox box;
        const int index = box.findData(clWindow);
        const QSize size = box.iconSize();
        const auto centre = [&] {
            return box.itemIcon(index).pixmap(size).toImage().pixelColor(size.width() / 2, size.height() / 2);
        };
        QCOMPARE(centre(), services.StylePalette(QStringLiteral("System")).color(QPalette::Base));
        services.SetActiveStyle(QStringLiteral("Slate Dark"));
        QCOMPARE(centre(), services.StylePalette(QStringLiteral("Slate Dark")).color(QPalette::Base));
    }
};

QTEST_MAIN(TestNVXColorBox)
#include "tst_NVXColorBox.moc"
