/*
 * Checks where an icon comes from when asked for by name: an installed provider is asked first,
 * and the vendored pictures fill in where it gives none. Solid colours stand for the provider's
 * icons, so one pixel from the middle tells the source. The provider is shared by the whole
 * program, so each test has to leave none installed for the next.
 */
#include "controls/icons/NVXLibraryIcons.h"

#include "DrawnCentre.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTest>

namespace {

// The pixmap has the very size centreOf asks for, so the colour comes back unscaled.
QIcon solidIcon(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QColor centreOf(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

// Installs a provider for one test and puts the previous one back.
class ProviderScope {
public:
    // SetProvider returns the provider it replaces, which is kept here for the destructor to
    // reinstall.
    explicit ProviderScope(NVXLibraryIcons::TIconProvider provider)
        : m_previous(NVXLibraryIcons::SetProvider(std::move(provider))) {}
    ~ProviderScope() { NVXLibraryIcons::SetProvider(std::move(m_previous)); }
    // A copy would reinstall the previous provider a second time, so copying is ruled out.
    ProviderScope(const ProviderScope&) = delete;
    ProviderScope& operator=(const ProviderScope&) = delete;

private:
    NVXLibraryIcons::TIconProvider m_previous;
};

} // namespace

class tst_NVXLibraryIcons : public QObject {
    Q_OBJECT
private slots:
    // Without a provider the vendored picture of the name; a name nobody knows has no picture.
    void vendoredIcons() {
        QVERIFY(!NVXLibraryIcons::Icon(QStringLiteral("printer")).isNull());
        QVERIFY(!NVXLibraryIcons::Icon(QStringLiteral("format-bold")).isNull());
        QVERIFY(NVXLibraryIcons::Icon(QStringLiteral("no-such-icon")).isNull());
        QVERIFY(NVXLibraryIcons::Icon(QString()).isNull());
    }

    // The provider's picture wins; where it answers nothing the vendored one shows.
    void providerFirst_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fromProvider");
        QTest::addColumn<bool>("null");
        QTest::newRow("provider knows it") << QStringLiteral("printer") << true << false;
        QTest::newRow("provider silent, vendored") << QStringLiteral("door") << false << false;
        QTest::newRow("only the provider knows it") << QStringLiteral("app-own") << true << false;
        QTest::newRow("nobody knows it") << QStringLiteral("no-such-icon") << false << true;
    }
    void providerFirst() {
        QFETCH(QString, name);
        QFETCH(bool, fromProvider);
        QFETCH(bool, null);
        // Declared before the scope because the provider writes to it by reference; it must
        // outlive the installed provider.
        QStringList asked;
        ProviderScope scope([&](const QString& wanted) {
            asked << wanted;
            return wanted == QLatin1String("printer") || wanted == QLatin1String("app-own")
                       ? solidIcon(Qt::red)
                       : QIcon();
        });
        const QIcon icon = NVXLibraryIcons::Icon(name);
        // The provider is asked exactly once and with the unchanged name, even where it has no
        // answer.
        QCOMPARE(asked, QStringList{name});
        QCOMPARE(icon.isNull(), null);
        // A null icon has no pixel to read. For the others, red must appear exactly when the
        // provider supplied the picture.
        if (!null) QCOMPARE(centreOf(icon) == QColor(Qt::red), fromProvider);
    }

    // Installing answers the provider replaced; an empty one goes back to the vendored pictures.
    void replacingTheProvider() {
        // Relies on no provider being installed at the start, and ends with an empty one so that
        // this holds again.
        const NVXLibraryIcons::TIconProvider none =
            NVXLibraryIcons::SetProvider([](const QString&) { return solidIcon(Qt::blue); });
        QVERIFY(!none);
        QCOMPARE(centreOf(NVXLibraryIcons::Icon(QStringLiteral("undo"))), QColor(Qt::blue));
        const NVXLibraryIcons::TIconProvider blue = NVXLibraryIcons::SetProvider({});
        QVERIFY(bool(blue));
        QVERIFY(centreOf(NVXLibraryIcons::Icon(QStringLiteral("undo"))) != QColor(Qt::blue));
    }

    // The list paints by name at paint time, so a provider installed after the list was made shows.
    void imageListFollowsTheProvider() {
        const TNVXLibraryImageList list({QStringLiteral("printer"), QStringLiteral("door")}, QSize(16, 16));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.ImageName(1), QStringLiteral("door"));
        // Index 2 is just past the end and gives an empty name instead of failing; the lookup by
        // name below ignores case.
        QCOMPARE(list.ImageName(2), QString());
        QCOMPARE(list.IndexOfName(QStringLiteral("DOOR")), 1);
        const auto paint = [&](int index, bool enabled) { return DrawnCentre(list, index, enabled); };
        QVERIFY(paint(0, true) != QColor(Qt::green));
        // Installed after the list was made and painted once, so green at index 0 shows that the
        // list kept no earlier picture.
        ProviderScope scope([](const QString&) { return solidIcon(Qt::green); });
        QCOMPARE(paint(0, true), QColor(Qt::green));
        // A disabled icon must look different from the plain one, and an index past the end paints
        // nothing, leaving the ground transparent.
        QVERIFY(paint(0, false) != QColor(Qt::green));
        QCOMPARE(paint(5, true), QColor(Qt::transparent));
    }
};

QTEST_MAIN(tst_NVXLibraryIcons)
#include "tst_NVXLibraryIcons.moc"
