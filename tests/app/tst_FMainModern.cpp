#include "app/FMainModern.h"

#include "PanelFixture.h"

#include <QLabel>
#include <QTest>

class TestFMainModern : public PanelFixture::PanelTest {
    Q_OBJECT

private slots:
    void escNeverClosesTheWindow() {
        TfmMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(&form, Qt::Key_Escape);
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(TestFMainModern)
#include "tst_FMainModern.moc"
