#include "app/config/QXKeyMap.h"

#include <QKeyEvent>
#include <QTest>

// X11 key codes of the physical keys used below (evdev code + 8), the same on every layout.
namespace XKey {
constexpr quint32 Digit1 = 10, Digit2 = 11, Q = 24, W = 25, Y = 29, O = 32, A = 38, D = 40, Keypad2 = 88;
constexpr quint32 ShiftMask = 1, ControlMask = 4;
} // namespace XKey

class tst_QXKeyMap : public QObject {
    Q_OBJECT

private slots:
    void statKey_data();
    void statKey();
    void unknownLayoutFallsBackToQtKey();
};

// What a press records, as Qt delivers it: the layout the X server has, Qt's key (the shifted
// symbol when Shift is held), the modifiers, and the native key code and state.
void tst_QXKeyMap::statKey_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<quint32>("nativeState");
    QTest::addColumn<QString>("expectedType");
    QTest::addColumn<int>("expectedIncrement");

    using M = Qt::KeyboardModifiers;
    const M none;
    const M shift(Qt::ShiftModifier);
    QTest::newRow("us 2") << "us" << int(Qt::Key_2) << none << XKey::Digit2 << 0u << "OK_T2" << 1;
    QTest::newRow("us Shift+2 reported as @")
        << "us" << int(Qt::Key_At) << shift << XKey::Digit2 << XKey::ShiftMask << "OK_T2" << -1;
    QTest::newRow("de Shift+2 reported as \"")
        << "de" << int(Qt::Key_QuoteDbl) << shift << XKey::Digit2 << XKey::ShiftMask << "OK_T2" << -1;
    QTest::newRow("us Shift+1 reported as !")
        << "us" << int(Qt::Key_Exclam) << shift << XKey::Digit1 << XKey::ShiftMask << "OK_T1" << -1;
    // AZERTY types a letter on the digit row unshifted and the digit shifted: still the digit key
    QTest::newRow("fr digit-row 2 types é")
        << "fr" << int(Qt::Key_Eacute) << none << XKey::Digit2 << 0u << "OK_T2" << 1;
    QTest::newRow("fr Shift+digit-row 2 types 2")
        << "fr" << int(Qt::Key_2) << shift << XKey::Digit2 << XKey::ShiftMask << "OK_T2" << -1;
    // letters follow the layout: AZERTY's A sits where QWERTY has Q
    QTest::newRow("fr A key") << "fr" << int(Qt::Key_A) << none << XKey::Q << 0u << "OK_AST" << 1;
    QTest::newRow("us Q key") << "us" << int(Qt::Key_Q) << none << XKey::Q << 0u << "KO_T1" << 1;
    QTest::newRow("us Shift+W") << "us" << int(Qt::Key_W) << shift << XKey::W << XKey::ShiftMask << "KO_T2"
                                << -1;
    QTest::newRow("us A") << "us" << int(Qt::Key_A) << none << XKey::A << 0u << "OK_AST" << 1;
    QTest::newRow("us D") << "us" << int(Qt::Key_D) << none << XKey::D << 0u << "OK_DEF" << 1;
    // a chord with Ctrl or Alt is a command: Ctrl+O opens, it records no rebound
    QTest::newRow("Ctrl+O") << "us" << int(Qt::Key_O) << M(Qt::ControlModifier) << XKey::O
                            << XKey::ControlMask << "" << 0;
    QTest::newRow("Alt+2") << "us" << int(Qt::Key_2) << M(Qt::AltModifier) << XKey::Digit2 << 0u << "" << 0;
    QTest::newRow("Ctrl+Shift+2") << "us" << int(Qt::Key_At) << M(Qt::ControlModifier | Qt::ShiftModifier)
                                  << XKey::Digit2 << (XKey::ShiftMask | XKey::ControlMask) << "" << 0;
    QTest::newRow("keypad 2, num lock on")
        << "us" << int(Qt::Key_2) << M(Qt::KeypadModifier) << XKey::Keypad2 << 0u << "" << 0;
    // without num lock the keypad key types an arrow; its digit level must not count either
    QTest::newRow("keypad 2, num lock off")
        << "us" << int(Qt::Key_Down) << none << XKey::Keypad2 << 0u << "" << 0;
    QTest::newRow("us Y, no statistic") << "us" << int(Qt::Key_Y) << none << XKey::Y << 0u << "" << 0;
    // with no native key code (another platform) Qt's key decides
    QTest::newRow("no native code, 3") << "us" << int(Qt::Key_3) << none << 0u << 0u << "OK_T3" << 1;
    QTest::newRow("no native code, Shift+P") << "us" << int(Qt::Key_P) << shift << 0u << 0u << "KO_TO" << -1;
    QTest::newRow("no native code, keypad 1")
        << "us" << int(Qt::Key_1) << M(Qt::KeypadModifier) << 0u << 0u << "" << 0;
}

void tst_QXKeyMap::statKey() {
    QFETCH(QString, layout);
    QFETCH(int, qtKey);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(quint32, scanCode);
    QFETCH(quint32, nativeState);
    QFETCH(QString, expectedType);
    QFETCH(int, expectedIncrement);

    const TQXKeyMap map = TQXKeyMap::FromLayout(layout);
    QVERIFY2(map.HasLayout(), "the keyboard layouts (xkb-data) are not installed");
    const QKeyEvent event(QEvent::KeyPress, qtKey, modifiers, scanCode, 0, nativeState);
    const std::optional<QXKeyMap::TStatKey> recorded = map.StatKey(event);
    if (expectedType.isEmpty()) {
        QVERIFY2(!recorded, qPrintable(recorded ? recorded->IdTipoEvento : QString()));
        return;
    }
    QVERIFY(recorded);
    QCOMPARE(recorded->IdTipoEvento, expectedType);
    QCOMPARE(recorded->Incremento, expectedIncrement);
}

// A layout that cannot be compiled leaves the map without one; keys then go by Qt's key code.
void tst_QXKeyMap::unknownLayoutFallsBackToQtKey() {
    const TQXKeyMap map = TQXKeyMap::FromLayout(QStringLiteral("no-such-layout"));
    QVERIFY(!map.HasLayout());
    const QKeyEvent two(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, XKey::Digit2, 0, 0);
    QCOMPARE(map.StatKey(two), (QXKeyMap::TStatKey{QStringLiteral("OK_T2"), 1}));
    const QKeyEvent at(QEvent::KeyPress, Qt::Key_At, Qt::ShiftModifier, XKey::Digit2, 0, XKey::ShiftMask);
    QVERIFY(!map.StatKey(at));
}

QTEST_MAIN(tst_QXKeyMap)
#include "tst_QXKeyMap.moc"
