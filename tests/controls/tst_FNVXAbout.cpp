/*
 * Checks the about form: its version line, which form class gets created, the splash picture, the
 * document button, the logo link and the modal call. Most tests build a form through
 * CreateAboutForm and read its widgets. The factory set by RegisterAboutFormClass is shared by the
 * whole process, so cleanup resets it between tests. Link and document openings go to a
 * TScriptedDialogs object, which must be told what to expect before the click.
 */
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "controls/inputdialogs/FNVXAbout.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// The application's about form: its own notice, logo address and help context.
class AppAbout : public TfmNVAbout {
    Q_OBJECT
public:
    // The address and the help context are the values the logo and help context tests look for, so
    // change them together.
    AppAbout() {
        lbCopyright()->setText(QStringLiteral("Copyright 2026 Orvane"));
        SetLogoAddress(QStringLiteral("https://orvane.example/"));
        SetHelpContext(5);
    }
};

namespace {

// A picture of one size, saved in the format its name ends with.
void SavePicture(const QString& path, QSize size) {
    // QVERIFY returns from this function alone, so after a failed save the calling test is marked
    // failed but still runs on.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QVERIFY(image.save(path));
}

} // namespace

class tst_FNVXAbout : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. The empty factory brings the
    // library form back, so a test that registers AppAbout can't affect the next one.
    void cleanup() { FNVXAbout::RegisterAboutFormClass({}); }

    void showsTheVersion_data();
    void showsTheVersion();
    void theLibraryFormServesUntilOneIsRegistered();
    void aZeroHelpContextKeepsTheForms();
    void theJpegSplashWinsOverThePng_data();
    void theJpegSplashWinsOverThePng();
    void theDocumentButtonOpensAnExistingFile_data();
    void theDocumentButtonOpensAnExistingFile();
    void theLogoOpensTheApplicationsAddress();
    void showAboutFormShowsTheRegisteredFormModally();
};

void tst_FNVXAbout::showsTheVersion_data() {
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("shown");
    QTest::newRow("each in its place") << QList<int>{1, 2, 3, 4} << "Version 1.2 (Build 3.4)";
    // Zeros are printed and nothing is padded: 10, 0, 0, 1205 gives 10.0 and 0.1205.
    QTest::newRow("zeros and large numbers") << QList<int>{10, 0, 0, 1205} << "Version 10.0 (Build 0.1205)";
}

void tst_FNVXAbout::showsTheVersion() {
    QFETCH(QList<int>, numbers);
    QFETCH(QString, shown);
    const auto form = FNVXAbout::CreateAboutForm(numbers[0], numbers[1], numbers[2], numbers[3], 0, {});
    QCOMPARE(form->lbVersion()->text(), shown);
    QCOMPARE(form->windowTitle(), QStringLiteral("About"));
    QCOMPARE(form->lbAppName()->text(), QGuiApplication::applicationDisplayName());
    QVERIFY(form->lbVersion()->font().bold());
}

void tst_FNVXAbout::theLibraryFormServesUntilOneIsRegistered() {
    auto form = FNVXAbout::CreateAboutForm(1, 0, 0, 1, 0, {});
    QVERIFY(form);
    // Comparing meta-objects demands exactly TfmNVAbout; a qobject_cast would also accept the
    // derived AppAbout.
    QCOMPARE(form->metaObject(), &TfmNVAbout::staticMetaObject);
    FNVXAbout::RegisterAboutFormClass([] { return std::make_unique<AppAbout>(); });
    form = FNVXAbout::CreateAboutForm(1, 0, 0, 1, 0, {});
    QVERIFY(qobject_cast<AppAbout*>(form.get()));
    // The registered form gets its version text from CreateAboutForm too, as AppAbout sets none
    // itself.
    QCOMPARE(form->lbVersion()->text(), QStringLiteral("Version 1.0 (Build 0.1)"));
}

void tst_FNVXAbout::aZeroHelpContextKeepsTheForms() {
    FNVXAbout::RegisterAboutFormClass([] { return std::make_unique<AppAbout>(); });
    // Zero leaves the 5 set by the AppAbout constructor in place, while 120 replaces it.
    QCOMPARE(FNVXAbout::CreateAboutForm(1, 0, 0, 1, 0, {})->HelpContext(), 5);
    QCOMPARE(FNVXAbout::CreateAboutForm(1, 0, 0, 1, 120, {})->HelpContext(), 120);
}

void tst_FNVXAbout::theJpegSplashWinsOverThePng_data() {
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QSize>("shown");
    const QSize png(40, 20), jpg(60, 30);
    QTest::newRow("none") << QStringList{} << QSize();
    QTest::newRow("png only") << QStringList{"Splash.png"} << png;
    QTest::newRow("jpg only") << QStringList{"Splash.jpg"} << jpg;
    QTest::newRow("both: the jpeg") << QStringList{"Splash.png", "Splash.jpg"} << jpg;
    QTest::newRow("an unreadable jpeg leaves the png")
        << QStringList{"Splash.png", "broken:Splash.jpg"} << png;
    // 800 by 400 comes out as 320 by 160, a factor of 0.4 on both sides, so the proportions are
    // kept.
    QTest::newRow("a large picture is scaled down") << QStringList{"large:Splash.png"} << QSize(320, 160);
}

void tst_FNVXAbout::theJpegSplashWinsOverThePng() {
    QFETCH(QStringList, files);
    QFETCH(QSize, shown);
    QTemporaryDir folder;
    for (const QString& file : files) {
        // The last section is the bare file name: "broken:Splash.jpg" gives "Splash.jpg", and a
        // name without a prefix stays whole.
        const QString name = file.section(u':', -1);
        const QString path = folder.filePath(name);
        if (file.startsWith(QLatin1String("broken:")))
            WriteFile(path, "not a picture");
        else
            SavePicture(path, file.startsWith(QLatin1String("large:")) ? QSize(800, 400)
                              : name.endsWith(QLatin1String(".png"))   ? QSize(40, 20)
                                                                       : QSize(60, 30));
    }
    TfmNVAbout form;
    form.LoadSplash(folder.path());
    // Each kind of picture has its own size, so the size tells which file was loaded. An invalid
    // QSize() is (-1, -1), whereas an empty pixmap measures (0, 0), hence the conversion.
    QCOMPARE(form.Image()->pixmap().size(), shown.isValid() ? shown : QSize(0, 0));
}

void tst_FNVXAbout::theDocumentButtonOpensAnExistingFile_data() {
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("offered");
    QTest::newRow("an existing file") << "Licence.txt" << true;
    QTest::newRow("a missing file") << "Missing.txt" << false;
    QTest::newRow("a folder") << "." << false;
    QTest::newRow("none") << "" << false;
}

void tst_FNVXAbout::theDocumentButtonOpensAnExistingFile() {
    QFETCH(QString, document);
    QFETCH(bool, offered);
    QTemporaryDir folder;
    WriteFile(folder.filePath(QStringLiteral("Licence.txt")), "terms");
    // Joining an empty name to the folder would yield the folder's own path, so the "none" row
    // passes an empty string instead.
    const QString path = document.isEmpty() ? QString() : folder.filePath(document);
    TScriptedDialogs dialogs;
    const auto form = FNVXAbout::CreateAboutForm(1, 0, 0, 1, 0, path);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // isVisible() is true only once the window itself is shown, so the form has to be shown before
    // this check.
    QCOMPARE(form->btLicense()->isVisible(), offered);
    QCOMPARE(form->LicenseFile(), offered ? path : QString());
    if (!offered) return;
    dialogs.ExpectOpenUrl(path);
    QTest::mouseClick(form->btLicense(), Qt::LeftButton);
    QVERIFY(dialogs.VerifyDone());
    QVERIFY(form->isVisible());
}

void tst_FNVXAbout::theLogoOpensTheApplicationsAddress() {
    TScriptedDialogs dialogs;
    TfmNVAbout plain;
    plain.show();
    QTest::mouseClick(plain.ImageLogo(), Qt::LeftButton); // no address: nothing opens
    AppAbout form;
    form.show();
    dialogs.ExpectOpenUrl(QStringLiteral("https://orvane.example/"));
    QTest::mouseClick(form.ImageLogo(), Qt::LeftButton);
    QVERIFY(dialogs.VerifyDone());
    // Two logos were clicked, so a single log entry shows that the plain form opened nothing.
    QCOMPARE(dialogs.Log().size(), 1);
}

void tst_FNVXAbout::showAboutFormShowsTheRegisteredFormModally() {
    FNVXAbout::RegisterAboutFormClass([] { return std::make_unique<AppAbout>(); });
    QString version;
    bool registered = false;
    // The closer must exist before ShowAboutForm, which holds this function until the dialog
    // closes. Findings are stored in locals and checked after it returns.
    TModalCloser closer([&](QDialog& dialog) {
        auto* form = qobject_cast<AppAbout*>(&dialog);
        registered = form != nullptr;
        // Rejecting an unexpected dialog lets the modal call return, so the test fails on the
        // registered flag instead of hanging.
        if (!form) return dialog.reject();
        version = form->lbVersion()->text();
        QTest::mouseClick(form->OKButton(), Qt::LeftButton);
    });
    FNVXAbout::ShowAboutForm(2, 1, 7, 42, 0, QStringLiteral("unused"), QString());
    QVERIFY(closer.Acted());
    QVERIFY(registered);
    QCOMPARE(version, QStringLiteral("Version 2.1 (Build 7.42)"));
}

// The moc output is included below because the Q_OBJECT classes are declared in this source file
// and not in a header.
QTEST_MAIN(tst_FNVXAbout)
#include "tst_FNVXAbout.moc"
