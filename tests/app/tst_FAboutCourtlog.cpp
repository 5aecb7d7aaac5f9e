#include "app/shell/FAboutCourtlog.h"
#include "app/config/QXConfig.h"

#include "../common/ScriptedDialogs.h"

#include <QLabel>
#include <QTest>

class tst_FAboutCourtlog : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { FNVXAbout::RegisterAboutFormClass(nullptr); }

    void theRegisteredFormInvitesToTheWebSite() {
        FAboutCourtlog::RegisterAboutForm();
        const std::unique_ptr<TfmNVAbout> created = FNVXAbout::CreateAboutForm(2, 5, 1, 7, 0, QString());
        auto* form = qobject_cast<TfmAboutCourtlog*>(created.get());
        QVERIFY(form != nullptr);
        const QString site = QXConfig::GetConfig().ProductWebSite();
        QVERIFY(!site.isEmpty());
        QCOMPARE(form->lbSCM()->text(), QStringLiteral("Click here to visit ") + site);
        QVERIFY(form->lbSCM()->font().bold());
        QCOMPARE(form->lbSCM()->toolTip(), FAboutCourtlog::WebSiteAddress(site));
        QCOMPARE(form->Image()->toolTip(), FAboutCourtlog::WebSiteAddress(site));
        QVERIFY(!form->Image()->pixmap().isNull());
        // what the library fills in stays
        QVERIFY(form->lbVersion()->text().contains(QStringLiteral("2.5")));

        form->show();
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(FAboutCourtlog::WebSiteAddress(site));
        dialogs.ExpectOpenUrl(FAboutCourtlog::WebSiteAddress(site));
        QTest::mouseClick(form->lbSCM(), Qt::LeftButton);
        QTest::mouseClick(form->Image(), Qt::LeftButton);
        QTest::mouseClick(form->lbSCM(), Qt::RightButton);
        QCOMPARE(dialogs.Log().size(), 2);
    }

    void theAddressHasAScheme_data() {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("address");
        QTest::newRow("bare host") << "www.orvane.com"
                                   << "http://www.orvane.com";
        QTest::newRow("host and path") << "www.orvane.com/courtlog"
                                       << "http://www.orvane.com/courtlog";
        QTest::newRow("https kept") << "https://www.orvane.com/courtlog"
                                    << "https://www.orvane.com/courtlog";
        QTest::newRow("http kept") << "http://orvane.com"
                                   << "http://orvane.com";
    }
    void theAddressHasAScheme() {
        QFETCH(QString, site);
        QFETCH(QString, address);
        QCOMPARE(FAboutCourtlog::WebSiteAddress(site), address);
    }
};

QTEST_MAIN(tst_FAboutCourtlog)
#include "tst_FAboutCourtlog.moc"
