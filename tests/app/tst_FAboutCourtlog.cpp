/*
 * Checks the about box the program registers with its library: the invitation to the web site, the
 * clicks that open it, its texts in five languages and the address made from a configured site. A
 * test registers the form class, has the library's factory build the form and then reads its
 * widgets. The registered class and the current language are shared by the whole process, so each
 * test registers again and the clean-up puts both back.
 */
#include "app/shell/FAboutCourtlog.h"
#include "app/config/QXConfig.h"

#include "SameWords.h"
#include "common/ShippedUnits.h"
#include "../common/ScriptedDialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class tst_FAboutCourtlog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and each data row, failed ones too, so the next row
    // starts in English again.
    void cleanup() {
        FNVXAbout::RegisterAboutFormClass(nullptr);
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
    }

    // What the box shows, by place: its title, the version line, the invitation and the buttons shown.
    static QMap<QString, QString> shownTexts() {
        // Qt Test runs private slots that return void, so this helper with a result is not taken
        // for a test.
        FAboutCourtlog::RegisterAboutForm();
        const std::unique_ptr<TfmNVAbout> form = FNVXAbout::CreateAboutForm(2, 5, 1, 7, 0, QString());
        QMap<QString, QString> texts{{QStringLiteral("title"), form->windowTitle()}};
        // the program's own name is the same in every language
        for (const QLabel* label : form->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->text() != QGuiApplication::applicationDisplayName())
                texts.insert(label->objectName(), label->text());
        // The form is never shown here, so isVisible() would be false for its buttons;
        // isVisibleTo() tells whether they would appear with it.
        for (const QPushButton* button : form->findChildren<QPushButton*>())
            if (button->isVisibleTo(form.get())) texts.insert(button->objectName(), button->text());
        return texts;
    }

    void theRegisteredFormInvitesToTheWebSite() {
        FAboutCourtlog::RegisterAboutForm();
        const std::unique_ptr<TfmNVAbout> created = FNVXAbout::CreateAboutForm(2, 5, 1, 7, 0, QString());
        // The cast gives null if the factory built another class; the unique_ptr above keeps the
        // ownership.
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
        // Two openings are expected for three clicks: the left clicks on the text and the picture
        // use them up, and the right click must add none to the log.
        dialogs.ExpectOpenUrl(FAboutCourtlog::WebSiteAddress(site));
        dialogs.ExpectOpenUrl(FAboutCourtlog::WebSiteAddress(site));
        QTest::mouseClick(form->lbSCM(), Qt::LeftButton);
        QTest::mouseClick(form->Image(), Qt::LeftButton);
        QTest::mouseClick(form->lbSCM(), Qt::RightButton);
        QCOMPARE(dialogs.Log().size(), 2);
    }

    // The box speaks the scout's language: a text it shows as English shows it is one the language
    // writes alike.
    void theBoxInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ITA", "DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void theBoxInTheLanguage() {
        QFETCH(QString, code);
        // Must be read before the language changes, as the yardstick for the translated box.
        const QMap<QString, QString> english = shownTexts();
        QVERIFY(english.value(QStringLiteral("lbVersion")).contains(QStringLiteral("2.5")));
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        const QMap<QString, QString> shown = shownTexts();
        // QMap gives its keys sorted, so this compares the places shown in both languages,
        // whatever the order in which the widgets were found.
        QCOMPARE(shown.keys(), english.keys());
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            if (it.value() == english.value(it.key()))
                QVERIFY2(!SameWords::IsLeftEnglish(it.value(), code),
                         qPrintable(it.key() + u' ' + it.value()));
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
