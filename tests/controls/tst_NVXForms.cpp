/*
 * Checks the scale a form is resized by, the background picture, wheel and bevels of a scroll box,
 * and the open-file and colour dialogs. The scale and the background rectangles come from plain
 * functions, so tables of sizes test them without a window. The picture tests write small files to
 * a temporary directory and read their colour back from the loaded bitmap. The dialog tests first
 * queue the answers in a TScriptedDialogs, then call the dialog function, and last read from the
 * log what was asked for.
 */
#include "controls/dialogs/NVXForms.h"
#include "controls/base/NVXTranslators.h"
#include "controls/style/NVXTypes.h"

#include "core/NVCommonMessages.h"

#include "platform/Exceptions.h"

#include "common/ScriptedDialogs.h"

#include <QDir>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

// Test tables store their cells by meta type, so dsMode must be known to Qt's type system to be a
// column.
Q_DECLARE_METATYPE(dsMode)

namespace {

// The suffix of the name picks the file format, as save is given none. Writing a name again
// replaces the picture, which the reload test relies on.
QString writePicture(const QTemporaryDir& dir, const QString& name, const QColor& color) {
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(color);
    QString path = dir.filePath(name);
    picture.save(path);
    return path;
}

// Turns the wheel once over the box's viewport; answers whether the turn was taken.
bool turnWheel(TNVXScrollBox& box, int delta) {
    const QPointF at(10, 10);
    // A delta of 120 is one notch of a usual wheel; a negative one scrolls down, a positive one
    // up.
    QWheelEvent event(at, box.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // Events start out accepted, so the mark is cleared first and is true afterwards only if a
    // handler set it. sendEvent returns after delivery, so callers can read the scroll bar at
    // once.
    event.setAccepted(false);
    QCoreApplication::sendEvent(box.viewport(), &event);
    return event.isAccepted();
}

} // namespace

class tst_NVXForms : public QObject {
    Q_OBJECT
private slots:
    // --- form resizer ---

    void resizeScale_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("ppi");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::newRow("design screen") << QSize(1024, 768) << 96 << 1 << 1;
        // the width ratio 1.875 beats the height ratio 1.40625
        QTest::newRow("full HD") << QSize(1920, 1080) << 96 << 1920 << 1024;
        // The height ratio 1366 / 768 = 1.78 beats the width ratio 768 / 1024 = 0.75.
        QTest::newRow("portrait") << QSize(768, 1366) << 96 << 1366 << 768;
        QTest::newRow("same ratio, width wins") << QSize(2048, 1536) << 96 << 2048 << 1024;
        // The pixels match the design, but 192 dots per inch against 96 double the scale: 1024
        // over 1024 * 96 / 192 = 512.
        QTest::newRow("double density") << QSize(1024, 768) << 192 << 1024 << 512;
        // The scale may fall below one: 800 / 1024 and 600 / 768 are both 0.78125, and the width's
        // pair is the one given.
        QTest::newRow("smaller screen") << QSize(800, 600) << 96 << 800 << 1024;
    }
    void resizeScale() {
        QFETCH(QSize, screen);
        QFETCH(int, ppi);
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QCOMPARE(NVXForms::ResizeScale(screen, ppi, QSize(1024, 768), 96),
                 (NVXForms::TScale{numerator, denominator}));
    }

    void autoResizeRestores() {
        QWidget form;
        TNVXFormResize resize(&form);
        // The resizer starts from the design values; the last checks expect the real screen's size
        // once AutoResize has run.
        QCOMPARE(resize.ScreenWidth(), 1024);
        QCOMPARE(resize.PixelsPerInch(), 96);
        form.resize(100, 80);
        resize.AutoResize(false); // nothing remembered yet
        QCOMPARE(form.size(), QSize(100, 80));
        // The setters act on the form at once as well as being remembered: the new size holds
        // before AutoResize is called again.
        resize.SetFormLeft(30);
        resize.SetFormTop(40);
        resize.SetFormWidth(320);
        resize.SetFormHeight(200);
        QCOMPARE(form.size(), QSize(320, 200));
        // Disturbs the form behind the resizer's back, so that the next AutoResize has something
        // to put right from the remembered 30, 40, 320 and 200.
        form.resize(50, 50);
        form.move(0, 0);
        resize.AutoResize(false);
        QCOMPARE(form.pos(), QPoint(30, 40));
        QCOMPARE(form.size(), QSize(320, 200));
        const QSize screen = form.screen()->size();
        QCOMPARE(resize.ScreenWidth(), screen.width());
        QCOMPARE(resize.ScreenHeight(), screen.height());
    }

    // --- background scroll box ---

    void backgroundRects_data() {
        QTest::addColumn<dsMode>("mode");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("count");
        QTest::addColumn<QRect>("first");
        QTest::addColumn<QRect>("last");
        QTest::newRow("stretched") << dsAllargato << QSize(250, 120) << QSize(100, 50) << 1
                                   << QRect(0, 0, 250, 120) << QRect(0, 0, 250, 120);
        // The margins are (250 - 100) / 2 = 75 and (120 - 50) / 2 = 35.
        QTest::newRow("centred") << dsCentrato << QSize(250, 120) << QSize(100, 50) << 1
                                 << QRect(75, 35, 100, 50) << QRect(75, 35, 100, 50);
        // only the middle of a picture larger than the box shows; halves truncate toward zero
        QTest::newRow("centred, larger") << dsCentrato << QSize(100, 50) << QSize(251, 121) << 1
                                         << QRect(-75, -35, 251, 121) << QRect(-75, -35, 251, 121);
        // Three columns and three rows already cover 250 by 120; the expected grid has one more
        // each way, so the last tile starts at 3 * 100, 3 * 50, outside the box.
        QTest::newRow("tiled, 4 by 4") << dsAffiancato << QSize(250, 120) << QSize(100, 50) << 16
                                       << QRect(0, 0, 100, 50) << QRect(300, 150, 100, 50);
        // Tiles without a size could never fill the box, so no rectangles are expected.
        QTest::newRow("empty picture")
            << dsAffiancato << QSize(250, 120) << QSize(0, 0) << 0 << QRect() << QRect();
    }
    void backgroundRects() {
        QFETCH(dsMode, mode);
        QFETCH(QSize, client);
        QFETCH(QSize, picture);
        QFETCH(int, count);
        const QList<QRect> rects = NVXForms::BackgroundRects(mode, client, picture);
        QCOMPARE(rects.size(), count);
        // An empty list has no first or last element to read.
        if (count == 0) return;
        QTEST(rects.first(), "first");
        QTEST(rects.last(), "last");
    }

    // Setting the file again loads it again, so a picture changed on disk shows.
    void newBackgroundAlwaysReloads() {
        QTemporaryDir dir;
        TNVXScrollBox box;
        QCOMPARE(box.BackgroundBitmap(), nullptr);
        const QString path = writePicture(dir, QStringLiteral("back.png"), Qt::red);
        box.SetBackgroundBitmapfileName(path);
        QVERIFY(box.BackgroundBitmap() != nullptr);
        QCOMPARE(box.BackgroundBitmap()->pixelColor(0, 0), QColor(Qt::red));
        // Same path, new content: blue shows only if the file is read again instead of the path
        // being compared with the one already set.
        writePicture(dir, QStringLiteral("back.png"), Qt::blue);
        box.SetBackgroundBitmapfileName(path);
        QCOMPARE(box.BackgroundBitmap()->pixelColor(0, 0), QColor(Qt::blue));
        box.SetBackgroundBitmapfileName(writePicture(dir, QStringLiteral("other.png"), Qt::green));
        QCOMPARE(box.BackgroundBitmap()->pixelColor(0, 0), QColor(Qt::green));
        // An empty name drops the picture, and the getter answers null again.
        box.SetBackgroundBitmapfileName({});
        QCOMPARE(box.BackgroundBitmap(), nullptr);
    }

    // The scroll area makes its content fill its background, which would cover the picture.
    void contentLetsTheBackgroundThrough() {
        QTemporaryDir dir;
        TNVXScrollBox box;
        box.SetBackgroundBitmapfileName(writePicture(dir, QStringLiteral("back.png"), Qt::red));
        // The box owns the content once setWidget has it, so nothing here deletes it.
        auto* content = new QWidget;
        box.setWidget(content);
        box.show();
        QVERIFY(!content->autoFillBackground());
        // setWidget is not called again, so the box itself must turn the filling back on when the
        // picture goes.
        box.SetBackgroundBitmapfileName({});
        QVERIFY(content->autoFillBackground());
    }

    // No file of that name was written, so setting it must throw, and the box is left without a
    // bitmap.
    void unreadableBackgroundRaises() {
        QTemporaryDir dir;
        TNVXScrollBox box;
        QVERIFY_THROWS_EXCEPTION(EInvalidGraphic,
                                 box.SetBackgroundBitmapfileName(dir.filePath(QStringLiteral("none.png"))));
        QCOMPARE(box.BackgroundBitmap(), nullptr);
    }

    // One wheel turn scrolls one line, whichever way, and is taken.
    void wheelScrollsOnce() {
        TNVXScrollBox box;
        box.resize(200, 100);
        auto* content = new QWidget;
        content->resize(180, 1000);
        box.setWidget(content);
        box.show();
        QScrollBar* bar = box.verticalScrollBar();
        // A step of 7 shows how many lines each turn moved: 50 + 7 = 57, then two turns back give
        // 57 - 14 = 43. The start value of 50 is well within the range, as 1000 pixels of content
        // stand in a box 100 high, so no turn is cut short at an end.
        bar->setSingleStep(7);
        bar->setValue(50);
        QVERIFY(turnWheel(box, -120));
        QCOMPARE(bar->value(), 57);
        QVERIFY(turnWheel(box, 120));
        QVERIFY(turnWheel(box, 120));
        QCOMPARE(bar->value(), 43);
    }

    // The flag is global, so it is switched off before the first check, which could leave the test
    // early. As the getters are read after that, the first box must have become flat while the
    // flag was on, and even the lowered inner bevel set on it ends as bvNone. The box made
    // afterwards has the raised default.
    void flatBevels() {
        NVXTypes::SetFlatBevels(true);
        TNVXScrollBox box;
        box.SetBevelInner(bvLowered);
        NVXTypes::SetFlatBevels(false);
        QCOMPARE(box.BevelOuter(), bvNone);
        QCOMPARE(box.BevelInner(), bvNone);
        QCOMPARE(box.frameShape(), QFrame::NoFrame);
        TNVXScrollBox raised;
        QCOMPARE(raised.BevelOuter(), bvRaised);
        QCOMPARE(raised.BorderStyle(), bsNone);
    }

    // --- dialogs ---

    void openFileDefaults() {
        TScriptedDialogs dialogs;
        // An empty answer stands for a cancelled dialog: the call returns false and the file name
        // stays empty.
        dialogs.ExpectOpenFile({});
        QString fileName;
        QVERIFY(!NVXForms::OpenFileDialog(fileName, {}, {}));
        QVERIFY(dialogs.VerifyDone());
        // Nothing was passed in, so the request must carry the fallbacks: current directory,
        // common title and the all-files filter.
        const TFileDialogRequest& request = dialogs.Log().first().File;
        QCOMPARE(request.InitialDir, QDir::currentPath());
        QCOMPARE(request.Title, NVCommonMessages::MsgDefaultDialogTitle());
        QCOMPARE(request.NameFilters.join(QStringLiteral(";;")),
                 NVXTranslators::FileFilterToNameFilters(NVCommonMessages::MsgAllFilesFilter()));
        QCOMPARE(fileName, QString());
    }

    void openFileGiven() {
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({QStringLiteral("/games/b.xml")}),
                               QStringLiteral("Pick"));
        // The detour through ".." must be resolved: the request gets the directory as /games and
        // the name apart from it as a.xml.
        QString fileName = QStringLiteral("/games/../games/a.xml");
        const QString filter = QStringLiteral("Games|*.xml|Texts|*.txt");
        // The callback edits the request before the dialog is asked, which the logged filter index
        // of 1 proves.
        QVERIFY(NVXForms::OpenFileDialog(fileName, QStringLiteral("Pick"), filter,
                                         [](TFileDialogRequest& request) { request.FilterIndex = 1; }));
        const TFileDialogRequest& request = dialogs.Log().first().File;
        QCOMPARE(request.InitialDir, QStringLiteral("/games"));
        QCOMPARE(request.FileName, QStringLiteral("a.xml"));
        QCOMPARE(request.DefaultExt, QStringLiteral("xml"));
        QCOMPARE(request.NameFilters.join(QStringLiteral(";;")),
                 NVXTranslators::FileFilterToNameFilters(filter));
        QCOMPARE(request.FilterIndex, 1);
        QCOMPARE(fileName, QStringLiteral("/games/b.xml"));
    }

    void colorDialog() {
        TScriptedDialogs dialogs;
        TColorDialogResult chosen;
        chosen.Accepted = true;
        chosen.Color = QColor(0x10, 0x20, 0x30);
        // Answers are used up in order: the first call gets the accepted colour, the second an
        // empty result, meaning cancelled.
        dialogs.ExpectColor(chosen).ExpectColor({});
        // The three channels differ in both colours, so red and blue swapped on the way in or out
        // would fail the comparison.
        TColor color = RGB(0xFF, 0x80, 0x00);
        const QList<QColor> custom{Qt::yellow};
        QVERIFY(NVXForms::ColorDialog(color, custom));
        QCOMPARE(dialogs.Log().first().Color.Initial, QColor(0xFF, 0x80, 0x00));
        QCOMPARE(dialogs.Log().first().Color.CustomColors, custom);
        QCOMPARE(color, RGB(0x10, 0x20, 0x30));
        // Cancelling must leave the colour chosen by the first call.
        QVERIFY(!NVXForms::ColorDialog(color, {}));
        QCOMPARE(color, RGB(0x10, 0x20, 0x30));
    }
};

// Widgets need an application object, which the generated main creates. The .moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_NVXForms)
#include "tst_NVXForms.moc"
