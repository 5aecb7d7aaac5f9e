/*
 * Checks three sides of the bitmap button: the picture it takes from its action, the match between
 * image alignment and glyph layout, and the appearance that new buttons start with. That default
 * is static and shared by all buttons, so the test that sets it also clears it.
 */
#include "FakeImageProvider.h"

#include "controls/buttons/NVXButtons.h"

#include <QtTest>

class tst_NVXButtons : public QObject {
    Q_OBJECT
private slots:
    // Bound to an action with a list and an index but no name, the button shows that picture and
    // the action learns its name.
    void takesThePictureOfItsAction() {
        // Indexes count from zero, so index 5 is "print", the name the action must find by itself.
        TFakeImageProvider images({"a", "b", "c", "d", "e", "print", "g"});
        TAction action(QStringLiteral("Print"));
        action.SetImages(&images);
        action.SetImageIndex(5);
        TNVXBitBtn button;
        button.SetAction(&action);
        QCOMPARE(button.Images(), &images);
        QCOMPARE(button.ImageIndex(), 5);
        QCOMPARE(action.ImageName(), QStringLiteral("print"));
        INVXImageProvider* list = nullptr;
        int index = -1;
        QVERIFY(button.Render().GetImage(list, index));
        QCOMPARE(index, 5);
        // The button stays linked to its action, so a later change of index reaches it without
        // another SetAction.
        action.SetImageIndex(2);
        QCOMPARE(button.ImageIndex(), 2);
    }

    void layout_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("layout");
        QTest::newRow("left") << int(iaLeft) << int(blGlyphLeft);
        QTest::newRow("right") << int(iaRight) << int(blGlyphRight);
        QTest::newRow("top") << int(iaTop) << int(blGlyphTop);
        QTest::newRow("bottom") << int(iaBottom) << int(blGlyphBottom);
        QTest::newRow("centre reads left") << int(iaCenter) << int(blGlyphLeft);
    }
    void layout() {
        QFETCH(int, alignment);
        QFETCH(int, layout);
        TNVXBitBtn button;
        button.SetImageAlignment(TImageAlignment(alignment));
        QCOMPARE(int(button.Layout()), layout);
        // The centre has no layout of its own and reads as glyph left. Setting that layout gives
        // left alignment, so the way back cannot be checked for it.
        if (alignment == iaCenter) return;
        TNVXBitBtn other;
        other.SetLayout(TButtonLayout(layout));
        QCOMPARE(int(other.ImageAlignment()), alignment);
    }

    void registeredAppearance() {
        TNVXBitBtn plain;
        QVERIFY(!plain.UsingDefaultAppearance());
        TNVXBitBtn::RegisterDefaultAppearance(QStringLiteral("Semantic"), QStringLiteral("Info"),
                                              QStringLiteral("Outline"));
        TNVXBitBtn registered;
        TNVXBitBtn chosen(nullptr, QStringLiteral("Semantic"), QStringLiteral("Danger"),
                          QStringLiteral("Normal"));
        // Cleared before the checks, so a failing one cannot leave the default to later tests. It
        // also shows that a button keeps the appearance it was built with.
        TNVXBitBtn::RegisterDefaultAppearance(QString(), QString(), QString());
        QVERIFY(registered.UsingDefaultAppearance());
        QCOMPARE(registered.StyleClass(), QStringLiteral("Info"));
        QCOMPARE(registered.StyleAppearance(), QStringLiteral("Outline"));
        // An appearance passed to the constructor wins over the registered one.
        QVERIFY(!chosen.UsingDefaultAppearance());
        QCOMPARE(chosen.StyleClass(), QStringLiteral("Danger"));
    }
};

QTEST_MAIN(tst_NVXButtons)
#include "tst_NVXButtons.moc"
