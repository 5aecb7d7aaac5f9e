/*
 * Checks how a picture control follows its field, draws, and passes keyboard changes back. PNG
 * bytes made by png() go into the Photo field, and the outcome is read from Picture(), from
 * grabbed pixels and from the field itself. The red picture is 4 by 2 and the blue one 3 by 3, so
 * the size tells which is loaded.
 */
#include "databinding/controls/NVXDBCtrlsImage.h"

#include "DBCtrlsForm.h"

#include <QBuffer>
#include <QClipboard>
#include <QTest>

namespace {

QByteArray png(QColor color, QSize size = QSize(4, 2)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestNVXDBImage : public QObject {
    Q_OBJECT
private slots:
    void loadsAndStretches() {
        TDBCtrlsForm f;
        auto* image = new TNVXDBImage(&f.form);
        image->setGeometry(8, 8, 80, 60);
        image->SetDataSource(&f.source);
        QVERIFY(image->Stretch());
        // The Name field holds text, not a picture: nothing is shown.
        image->SetDataField(QStringLiteral("Name"));
        QVERIFY(image->Picture().isNull());

        image->SetDataField(QStringLiteral("Photo"));
        f.ds.Edit();
        f.Field("Photo")->SetAsBytes(png(Qt::red));
        // Nothing has been posted yet: the control has to follow the field while the record is
        // still being edited.
        QCOMPARE(image->Picture().size(), QSize(4, 2));
        // Stretched, the picture covers the whole content area.
        const QImage shown = image->grab().toImage();
        // The content area leaves out the frame, and probing two pixels inside its corners keeps
        // clear of the edges.
        const QRect area = image->contentsRect();
        QCOMPARE(shown.pixelColor(area.topLeft() + QPoint(2, 2)), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(area.bottomRight() - QPoint(2, 2)), QColor(Qt::red));
        image->SetStretch(false);
        const QImage centred = image->grab().toImage();
        // Unstretched, 4 by 2 pixels in the middle of a control of 80 by 60 cover the centre and
        // leave the corner free.
        QCOMPARE(centred.pixelColor(area.center()), QColor(Qt::red));
        QVERIFY(centred.pixelColor(area.topLeft() + QPoint(2, 2)) != QColor(Qt::red));
        f.Field("Photo")->Clear();
        QVERIFY(image->Picture().isNull());
    }

    // Delete clears the picture once the record can be edited; Esc takes it back; leaving stores it.
    void deleteAndPaste() {
        TDBCtrlsForm f;
        auto* image = new TNVXDBImage(&f.form);
        image->setGeometry(8, 8, 80, 60);
        image->SetDataSource(&f.source);
        image->SetDataField(QStringLiteral("Photo"));
        f.ds.Edit();
        f.Field("Photo")->SetAsBytes(png(Qt::red));
        // Back to browse state, otherwise the first Delete would find the record already in edit
        // state.
        f.ds.Post();
        f.source.SetAutoEdit(false);
        f.Show(image);
        QTest::keyClick(image, Qt::Key_Delete);
        QVERIFY(!image->Picture().isNull());
        QCOMPARE(f.ds.State(), dsBrowse);

        f.source.SetAutoEdit(true);
        QTest::keyClick(image, Qt::Key_Delete);
        QVERIFY(image->Picture().isNull());
        QTest::keyClick(image, Qt::Key_Escape);
        QVERIFY(!image->Picture().isNull());

        QImage blue(3, 3, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QApplication::clipboard()->setImage(blue);
        QTest::keyClick(image, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(image->Picture().size(), QSize(3, 3));
        f.Leave();
        // Decoded from the field's bytes, not taken from the control, so this shows that leaving
        // stored the pasted picture.
        QCOMPARE(QImage::fromData(f.Field("Photo")->AsBytes()).pixelColor(1, 1), QColor(Qt::blue));
    }
};

QTEST_MAIN(TestNVXDBImage)
#include "tst_NVXDBCtrlsImage.moc"
