/*
 * Tests the parts that button families share: the registry and its lookups, the range check, the
 * notification badge, and the attributes of one button state, where a family's base value can be
 * covered by an override. A fake family with predictable colours takes the place of a real one, so
 * a colour read back tells which family and which state wrote it. initTestCase registers three
 * such families before any other slot runs, and the registry keeps them for the whole run. The
 * slots on lookup, checking and recomputation depend on those names and on their order.
 */
#include "controls/style/ButtonStylesAttributes.h"

#include "../common/Failure.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace ButtonStylesAttributes;

namespace {

// A family that writes one recognisable colour per state and records what it was asked.
class FakeFamily : public IStyledButtonAttributes {
public:
    // With raise set, the family throws from UpdateAttributes, which is how the failure path is
    // reached.
    explicit FakeFamily(QString name, TColor face = 0x102030, bool raise = false)
        : m_name(std::move(name)), m_face(face), m_raise(raise) {}
    void UpdateAttributes(const QString&, const QString& buttonClass, const QString&,
                          TStyledButtonAttributes& normal, TStyledButtonAttributes& pressed,
                          TStyledButtonAttributes& selected, TStyledButtonAttributes& hot,
                          TStyledButtonAttributes& disabled) override {
        // Thrown before anything is written, so a failing call leaves no half-filled state behind.
        if (m_raise) throw EConvertError(QStringLiteral("family failed"));
        lastClass = buttonClass;
        normal.SetButtonColor(m_face);
        normal.SetBorderWidth(2);
        // The copy must come before the pressed colour is set, or it would overwrite that colour.
        // It also carries the border width of 2 over; selected, hot and disabled are not given a
        // width.
        pressed.Assign(normal);
        pressed.SetButtonColor(m_face + 1);
        selected.SetButtonColor(m_face + 2);
        hot.SetButtonColor(m_face + 3);
        disabled.SetButtonColor(m_face + 4);
    }
    QString GetStyleFamilyName() const override { return m_name; }
    // Primary and Normal come first in their lists and are also the style for modal result 0, so
    // the fallbacks expected in checkAttributes are the same by either route.
    TButtonClasses GetButtonClasses() const override {
        return {QStringLiteral("Primary"), QStringLiteral("Dark")};
    }
    TButtonAppearances GetButtonAppearances() const override {
        return {QStringLiteral("Normal"), QStringLiteral("Outline")};
    }
    void GetStyleByModalResult(int modalResult, QString& buttonClass, QString& appearance) const override {
        // Only 2 gives Dark, which lets duplicateNames tell an answer from this family apart from
        // a fallback to Primary.
        buttonClass = modalResult == 2 ? QStringLiteral("Dark") : QStringLiteral("Primary");
        appearance = QStringLiteral("Normal");
    }
    QString lastClass;

private:
    QString m_name;
    TColor m_face;
    bool m_raise;
};

} // namespace

class TestButtonStylesAttributes : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots. "Fake" has to be registered before "FAKE":
    // lookups ignore case and take the first match, and the colours expected later start from
    // 0x102030, not 0x405060.
    void initTestCase() {
        RegisterButtonFamily(std::make_shared<FakeFamily>(QStringLiteral("Fake")));
        RegisterButtonFamily(std::make_shared<FakeFamily>(QStringLiteral("FAKE"), 0x405060));
        RegisterButtonFamily(std::make_shared<FakeFamily>(QStringLiteral("Failing"), 0, true));
    }

    // Both bounds belong to the range: 10 and 300 pass, while 5 and 301 give the full message. An
    // empty error column means that no exception is expected.
    void checkValue_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        const QString name = QStringLiteral("TStyledTaskDialog.ButtonsHeight");
        QTest::newRow("below")
            << 5 << "Error: Value \"5\" for \"TStyledTaskDialog.ButtonsHeight\" is out of Range (10-300)";
        QTest::newRow("lowest") << 10 << QString();
        QTest::newRow("highest") << 300 << QString();
        QTest::newRow("above")
            << 301 << "Error: Value \"301\" for \"TStyledTaskDialog.ButtonsHeight\" is out of Range (10-300)";
    }
    void checkValue() {
        QFETCH(int, value);
        QFETCH(QString, error);
        // FailureOf gives the exception's class name and its message, and both are empty when
        // nothing was thrown, so the same comparison serves the good and the bad rows.
        const auto failure =
            FailureOf([&] { CheckValue(QStringLiteral("TStyledTaskDialog.ButtonsHeight"), value, 10, 300); });
        QCOMPARE(failure.second, error);
        // The class name is compared only where a failure is expected, since there is none
        // otherwise.
        if (!error.isEmpty()) QCOMPARE(failure.first, QStringLiteral("EStyledAttributesException"));
    }

    // Custom text wins over the number, and the badge shows when it has either a count above zero
    // or a text.
    void badgeContent_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QString>("customText");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("visible");
        QTest::newRow("nothing") << 0 << 99 << QString() << QString() << false;
        QTest::newRow("five") << 5 << 99 << QString() << "5" << true;
        // The maximum itself is still written as a number; the plus sign starts one above it, at
        // 100.
        QTest::newRow("at the maximum") << 99 << 99 << QString() << "99" << true;
        QTest::newRow("above the maximum") << 100 << 99 << QString() << "99+" << true;
        QTest::newRow("120") << 120 << 99 << QString() << "99+" << true;
        // The text is built from the maximum, not from the count: 10 with a maximum of 9 reads
        // "9+".
        QTest::newRow("small maximum") << 10 << 9 << QString() << "9+" << true;
        QTest::newRow("custom text") << 3 << 99 << "New"
                                     << "New" << true;
        // A count of zero hides the badge only as long as there is no custom text.
        QTest::newRow("custom text alone") << 0 << 99 << "!"
                                           << "!" << true;
    }
    void badgeContent() {
        QFETCH(int, count);
        QFETCH(int, maximum);
        QFETCH(QString, customText);
        TNotificationBadgeAttributes badge;
        badge.SetNotificationCount(count);
        badge.SetMaxNotifications(maximum);
        badge.SetCustomText(customText);
        QTEST(badge.BadgeContent(), "content");
        QTEST(badge.IsVisible(), "visible");
    }

    void badgeCount() {
        QWidget owner;
        auto* badge = new TNotificationBadgeAttributes(&owner);
        QCOMPARE(badge->OwnerControl(), &owner);
        // The spy has to be connected before the first change, as it records only signals sent
        // after that.
        QSignalSpy changes(badge, &TNotificationBadgeAttributes::ContentChanged);
        badge->SetNotificationCount(4);
        // Setting the count it already has must not send the signal again, so the total stays at
        // 1.
        badge->SetNotificationCount(4);
        QCOMPARE(changes.count(), 1);
        const auto failure = FailureOf([&] { badge->SetNotificationCount(-1); });
        QCOMPARE(failure.first, QStringLiteral("EStyledAttributesException"));
        QCOMPARE(failure.second, QStringLiteral("Error: Notification Count cannot be negative!"));
        // A refused value leaves the old count in place. It sends no signal either, as the total
        // of 2 after the next setter shows.
        QCOMPARE(badge->NotificationCount(), 4);
        badge->SetCustomText(QStringLiteral("x"));
        QCOMPARE(changes.count(), 2);
        badge->SetColor(clBlue); // not content
        QCOMPARE(changes.count(), 2);
        QVERIFY(badge->HasCustomAttributes());
        // The default font style is not reported as stored; an empty style differs from that
        // default and is.
        QVERIFY(!badge->IsStoredFontStyle());
        badge->SetFontStyle({});
        QVERIFY(badge->IsStoredFontStyle());

        TNotificationBadgeAttributes copy;
        copy.Assign(*badge);
        QCOMPARE(copy.NotificationCount(), 4);
        QCOMPARE(copy.Color(), clBlue);
        QCOMPARE(copy.CustomText(), QString()); // neither text nor font style is copied
        // Bold is the default of a new badge, still there because Assign left the font style
        // alone.
        QCOMPARE(copy.FontStyle(), TFontStyles{fsBold});
        // The comparison holds although text and font style differ, so it must not be used to
        // detect changes in those two.
        QVERIFY(SameBadgeAttributes(copy, *badge));
        QVERIFY(!TNotificationBadgeAttributes().HasCustomAttributes());
    }

    // A button's own state: a setting becomes an override unless it equals the family's value; the
    // zero value of the type and the same value set after a reset take effect as any other.
    void overrides_data() {
        // The settings are applied in turn, and a negative number stands for a reset instead of a
        // width. For {5, 2} over a base of 2, the 5 becomes an override and the 2 removes it
        // again.
        QTest::addColumn<int>("base");
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<bool>("reset");
        QTest::addColumn<int>("effective");
        QTest::addColumn<bool>("hasCustom");
        QTest::newRow("a different value") << 2 << QList<int>{5} << false << 5 << true;
        QTest::newRow("the family's value") << 2 << QList<int>{2} << false << 2 << false;
        QTest::newRow("back to the family's value") << 2 << QList<int>{5, 2} << false << 2 << false;
        QTest::newRow("zero over a non-zero base") << 2 << QList<int>{0} << false << 0 << true;
        QTest::newRow("reset") << 2 << QList<int>{5} << true << 2 << false;
        // The second 5 must count as a new override; a setter that compared it with a remembered
        // earlier value would wrongly skip it.
        QTest::newRow("same value after a reset") << 2 << QList<int>{5, -1, 5} << false << 5 << true;
    }
    void overrides() {
        QFETCH(int, base);
        QFETCH(QList<int>, settings);
        QFETCH(bool, reset);
        QWidget owner;
        TStyledButtonAttributes family;
        family.SetBorderWidth(base);
        auto* state = new TStyledButtonAttributes(&owner);
        // Loads the base value first, because whether a setting becomes an override is decided
        // against it.
        state->AssignStyledAttributes(family);
        for (int value : settings) {
            if (value < 0)
                state->ResetCustomAttributes();
            else
                state->SetBorderWidth(value);
        }
        // Switching custom attributes off drops the override, so in the "reset" row the width goes
        // from 5 back to 2.
        if (reset) state->SetUseCustomAttributes(false);
        QTEST(state->BorderWidth(), "effective");
        QTEST(state->HasCustomBorderWidth(), "hasCustom");
        // Uses the same column as the line above, as the border width is the only attribute this
        // test touches.
        QTEST(state->HasCustomAttributes(), "hasCustom");
    }

    // The family writes base values only: an override in force wins over a recomputation.
    void recomputationKeepsOverrides() {
        // The owner is declared before the states that are given its address, so it is destroyed
        // after them.
        QWidget owner;
        TStyledButtonAttributes normal(&owner), pressed(&owner), selected(&owner), hot(&owner),
            disabled(&owner);
        StyleFamilyUpdateAttributes(QStringLiteral("fake"), QStringLiteral("Primary"),
                                    QStringLiteral("Normal"), normal, pressed, selected, hot, disabled);
        QCOMPARE(normal.ButtonColor(), 0x102030);
        QCOMPARE(pressed.ButtonColor(), 0x102031);
        QCOMPARE(pressed.BorderWidth(), 2); // copied from normal inside the family
        QCOMPARE(selected.BorderWidth(), 0);
        QCOMPARE(disabled.ButtonColor(), 0x102034);
        normal.SetButtonColor(clRed);
        QVERIFY(normal.HasCustomButtonColor());
        // The fake family's colours do not depend on the class, so the base value written here is
        // 0x102030 again, underneath the red override.
        StyleFamilyUpdateAttributes(QStringLiteral("Fake"), QStringLiteral("Dark"), QStringLiteral("Normal"),
                                    normal, pressed, selected, hot, disabled);
        QCOMPARE(normal.ButtonColor(), clRed);
        // Setting the base value removes the override, which also proves that the recomputation
        // kept the base at 0x102030 while red was showing.
        normal.SetButtonColor(0x102030);
        QVERIFY(!normal.HasCustomButtonColor());
        // scratch objects are freed also when the family raises; the states keep their values
        QVERIFY(!FailureOf([&] {
                     StyleFamilyUpdateAttributes(QStringLiteral("Failing"), {}, {}, normal, pressed, selected,
                                                 hot, disabled);
                 }).first.isEmpty());
        // The exception reached the caller, and the value is still the one from the last call that
        // succeeded.
        QCOMPARE(normal.ButtonColor(), 0x102030);
        // an unknown family changes nothing
        StyleFamilyUpdateAttributes(QStringLiteral("Nobody"), {}, {}, normal, pressed, selected, hot,
                                    disabled);
        QCOMPARE(hot.ButtonColor(), 0x102033);
    }

    void assign() {
        QWidget owner;
        TStyledButtonAttributes source(&owner);
        source.SetRadius(9);
        source.SetFontStyle({fsBold, fsItalic});
        TStyledButtonAttributes family;
        family.SetButtonColor(clGreen);
        // Loading the base values after the overrides were set must not disturb radius and font
        // style.
        source.AssignStyledAttributes(family);

        TStyledButtonAttributes copy(&owner);
        // Assign takes over both layers, base values and overrides, unlike AssignStyledAttributes
        // below.
        copy.Assign(source);
        QCOMPARE(copy.Radius(), 9);
        QVERIFY(copy.HasCustomRadius());
        QCOMPARE(copy.ButtonColor(), clGreen);
        QCOMPARE(copy.FontStyle(), (TFontStyles{fsBold, fsItalic}));

        TStyledButtonAttributes bases(&owner);
        bases.SetBorderColor(clBlue);
        // Only the base values arrive: green comes across, the source's radius override of 9 does
        // not, and the target keeps its own blue border override.
        bases.AssignStyledAttributes(source);
        QVERIFY(bases.HasCustomBorderColor());
        QVERIFY(!bases.HasCustomRadius());
        QCOMPARE(bases.Radius(), 6);
        QCOMPARE(bases.ButtonColor(), clGreen);
        QVERIFY(SameStyledButtonAttributes(bases, source)); // overrides are not compared
        QCOMPARE(bases.PenStyle(), psSolid);
        QCOMPARE(bases.BrushStyle(), bsSolid);
        // Pen and brush styles follow the draw styles: both were solid above, and clearing border
        // and fill turns them clear.
        bases.SetBorderDrawStyle(brdClear);
        bases.SetButtonDrawStyle(btnClear);
        QCOMPARE(bases.PenStyle(), psClear);
        QCOMPARE(bases.BrushStyle(), bsClear);
    }

    // Properties are the published surface: written by name they are overrides like any other.
    void properties() {
        QWidget owner;
        TStyledButtonAttributes state(&owner);
        // setProperty returns true only for a declared property; a misspelt name would create a
        // dynamic property and return false.
        QVERIFY(state.setProperty("Radius", 12));
        QVERIFY(state.HasCustomRadius());
        QCOMPARE(state.property("Radius").toInt(), 12);
        // Nothing has set this flag directly: the radius override alone makes it read true.
        QVERIFY(state.property("UseCustomAttributes").toBool());
        QVERIFY(state.setProperty("UseCustomAttributes", false));
        QCOMPARE(state.Radius(), 6);
    }

    // The first three columns go in; the others are the result, the names as rewritten, and the
    // family found.
    void checkAttributes_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("buttonClass");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("checkedClass");
        QTest::addColumn<QString>("checkedAppearance");
        QTest::addColumn<QString>("foundFamily");
        QTest::newRow("own letters") << "fake"
                                     << "primary"
                                     << "outline" << true << "Primary"
                                     << "Outline"
                                     << "Fake";
        QTest::newRow("unknown class") << "Fake"
                                       << "Mauve"
                                       << "Outline" << false << "Primary"
                                       << "Outline"
                                       << "Fake";
        // Class and appearance are repaired separately: DARK only gets its letters corrected,
        // while Glossy falls back to Normal. One unknown name is enough for a false result.
        QTest::newRow("unknown appearance") << "Fake"
                                            << "DARK"
                                            << "Glossy" << false << "Dark"
                                            << "Normal"
                                            << "Fake";
        // With no family to check against, the result is true and both names stay as given, so
        // true alone does not prove that the style exists.
        QTest::newRow("unknown family") << "Nobody"
                                        << "mauve"
                                        << "x" << true << "mauve"
                                        << "x" << QString();
    }
    void checkAttributes() {
        QFETCH(QString, family);
        QFETCH(QString, buttonClass);
        QFETCH(QString, appearance);
        const TButtonFamily* found = nullptr;
        // The check writes into the fetched variables. They are local copies, so the test table
        // keeps its values.
        QTEST(StyleFamilyCheckAttributes(family, buttonClass, appearance, &found), "result");
        QTEST(buttonClass, "checkedClass");
        QTEST(appearance, "checkedAppearance");
        // A null pointer is turned into an empty name, which is what the row with the unknown
        // family expects.
        QTEST(found ? found->StyleFamily : QString(), "foundFamily");
    }

    // Two families of one name are both kept; a lookup finds the one registered first.
    void duplicateNames() {
        // Counted by name and not by the size of the registry, so other registered families do not
        // matter.
        int fakes = 0;
        for (const TButtonFamily& family : RegisteredButtonFamilies())
            if (family.StyleFamily.compare(QStringLiteral("fake"), Qt::CaseInsensitive) == 0) ++fakes;
        QCOMPARE(fakes, 2);
        const TButtonFamily* found = GetButtonFamily(QStringLiteral("FAKE"));
        QVERIFY(found);
        QCOMPARE(found->StyleFamily, QStringLiteral("Fake"));
        // The whole name must match; the beginning of one is not enough.
        QVERIFY(!GetButtonFamily(QStringLiteral("Fak")));
        QString buttonClass = QStringLiteral("x"), appearance = QStringLiteral("y");
        StyleFamilyGetStyleByModalResult(2, QStringLiteral("fake"), buttonClass, appearance);
        QCOMPARE(buttonClass, QStringLiteral("Dark"));
        // An unknown family leaves both arguments untouched, so Dark from the call before is still
        // there.
        StyleFamilyGetStyleByModalResult(2, QStringLiteral("Nobody"), buttonClass, appearance);
        QCOMPARE(buttonClass, QStringLiteral("Dark"));
    }
};

// The macro creates the application object, without which the QWidget owners in the slots could
// not be constructed.
QTEST_MAIN(TestButtonStylesAttributes)
#include "tst_ButtonStylesAttributes.moc"
