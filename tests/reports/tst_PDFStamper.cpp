/*
 * Runs PDFStamper over small PDF files made on the spot and checks what it returns, the error code
 * it leaves and what the saved pages hold. One temporary folder is filled before the first test
 * and shared by all of them, so inputs written there serve several tests and outputs stay beside
 * them. Tests with a _data() table run once per row. A test that stamps creates its own
 * PDFStamper, connects it and loads a file before drawing and saving, then reads the result back
 * through the fixture's helpers.
 */
#include "reports/pdf/PDFStamper.h"

#include "PdfFixture.h"
#include "platform/DateTime.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace PdfFixture;

namespace {

// The page of BasePdf(), to be replaced by another in the same room so that the cross-reference holds.
const QByteArray BasePage =
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>";

} // namespace

class tst_PDFStamper : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // QtTest runs this once before the tests; when a check here fails, none of them runs.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        WriteFile(path(QStringLiteral("base.pdf")), BasePdf());
        // The text breaks off inside its first object, with no cross-reference table or trailer to
        // find the page by.
        WriteFile(path(QStringLiteral("damaged.pdf")), "%PDF-1.4\n1 0 obj << /Type /Catalog");
        WriteFile(path(QStringLiteral("empty.pdf")), "");
        // a page box of two numbers, written in the same room so that the cross-reference holds
        WriteFile(path(QStringLiteral("no-size.pdf")),
                  BasePdf().replace("/MediaBox [0 0 595 842]", "/MediaBox [0 0        ]"));
        // a page that is an array, in the same room
        WriteFile(path(QStringLiteral("array-page.pdf")),
                  BasePdf().replace(BasePage, '[' + QByteArray(BasePage.size() - 2, ' ') + ']'));
        // A folder named like a PDF exists but cannot be read as a file. It serves as the
        // unreadable input and, when saving, as an output that cannot be replaced.
        QDir(m_dir.path()).mkdir(QStringLiteral("folder.pdf"));
        // Starting at -1 makes the check below fail if the run never sets a code.
        int exitCode = -1;
        // qpdf takes the user password, the owner password and the key length, with "--" closing
        // the encryption options. As the user password is not empty, loading with an empty one
        // must give ecEncrypted. base.pdf has to be written before this.
        Run(QStringLiteral("qpdf"),
            {QStringLiteral("--encrypt"), QStringLiteral("user"), QStringLiteral("owner"),
             QStringLiteral("256"), QStringLiteral("--"), path(QStringLiteral("base.pdf")),
             path(QStringLiteral("encrypted.pdf"))},
            &exitCode);
        QCOMPARE(exitCode, 0);
    }

    void loadingFailsWithItsCode_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::newRow("loads") << "base.pdf"
                               << "" << int(PDFStamper::ecNone);
        QTest::newRow("missing") << "none.pdf"
                                 << "" << int(PDFStamper::ecFileNotFound);
        QTest::newRow("unreadable") << "folder.pdf"
                                    << "" << int(PDFStamper::ecCannotOpenInput);
        QTest::newRow("damaged") << "damaged.pdf"
                                 << "" << int(PDFStamper::ecDamaged);
        QTest::newRow("empty") << "empty.pdf"
                               << "" << int(PDFStamper::ecDamaged);
        // Faults of the page itself must already show at loading, not at the first drawing call.
        QTest::newRow("page without a size") << "no-size.pdf"
                                             << "" << int(PDFStamper::ecDamaged);
        QTest::newRow("page that is no dictionary") << "array-page.pdf"
                                                    << "" << int(PDFStamper::ecDamaged);
        QTest::newRow("encrypted") << "encrypted.pdf"
                                   << "" << int(PDFStamper::ecEncrypted);
    }
    void loadingFailsWithItsCode() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, code);
        auto pdf = PDFStamper::Create();
        pdf->Connect();
        QCOMPARE(pdf->LoadFromFile(path(name), password), code == PDFStamper::ecNone ? 1 : 0);
        QCOMPARE(pdf->LastErrorCode(), code);
        // A failed load must also leave no page height behind.
        QCOMPARE(pdf->PageHeight(), code == PDFStamper::ecNone ? PageHeight : 0.0);
    }

    void callsFailWithTheirCodes() {
        auto pdf = PDFStamper::Create();
        pdf->Connect();
        // nothing loaded yet
        QCOMPARE(pdf->DrawText(10, 10, QStringLiteral("x")), 0);
        // The code belongs to the latest call, so it is read before the next one is made.
        QCOMPARE(pdf->LastErrorCode(), int(PDFStamper::ecNoDocument));
        QCOMPARE(pdf->SaveToFile(path(QStringLiteral("never.pdf"))), 0);
        QVERIFY(!QFile::exists(path(QStringLiteral("never.pdf"))));

        QCOMPARE(pdf->LoadFromFile(path(QStringLiteral("base.pdf")), QString()), 1);
        QCOMPARE(pdf->SetInformation(6, QStringLiteral("x")), 0);
        QCOMPARE(pdf->LastErrorCode(), int(PDFStamper::ecInfoKeyOutOfRange));
        QCOMPARE(pdf->AddStandardFont(14), 0);
        // 0 is what AddStandardFont() returns on failure, so it must not pass for a font.
        QCOMPARE(pdf->SelectFont(0), 0);
        QCOMPARE(pdf->SetTextColor(256, 0, 0), 0);
        QCOMPARE(pdf->SetTextAlign(6), 0);
        QCOMPARE(pdf->DrawImage(0, 0, 10, 10), 0); // no image added
        QCOMPARE(pdf->DrawQRCode(0, 0, 10, QStringLiteral("x"), 0, 4), 0);
        QCOMPARE(pdf->LastErrorCode(), int(PDFStamper::ecDrawingFailed));
        // The file exists but holds no image, which gives another code than the missing file
        // below.
        QCOMPARE(pdf->AddImageFromFile(path(QStringLiteral("base.pdf")), 0), 0); // not a picture
        QCOMPARE(pdf->LastErrorCode(), int(PDFStamper::ecCannotOpenInput));
        QCOMPARE(pdf->AddImageFromFile(path(QStringLiteral("none.png")), 0), 0);
        QCOMPARE(pdf->LastErrorCode(), int(PDFStamper::ecFileNotFound));

        // a font is added once, whatever the number of calls
        const int helvetica = pdf->AddStandardFont(4);
        QVERIFY(helvetica > 0);
        QCOMPARE(pdf->AddStandardFont(4), helvetica);
        QCOMPARE(pdf->SelectFont(helvetica), 1);
        QCOMPARE(pdf->DrawText(10, 10, QStringLiteral("x")), 1);
        // The failures above left ecFileNotFound; successful calls must not go on reporting it.
        QCOMPARE(pdf->LastErrorCode(), int(PDFStamper::ecNone));
    }

    // The text state is the document's: one loaded after another starts with the library's own size and
    // alignment, not with those the other was left with. Asking the size a box fits its text at draws
    // nothing and leaves the font and size as they were.
    void keepsTheTextStateToItsDocument() {
        auto pdf = PDFStamper::Create();
        pdf->Connect();
        QCOMPARE(pdf->FittedTextSize(4, 12, 60, 14, QStringLiteral("x"), 0), 0.0); // no document
        QCOMPARE(pdf->LoadFromFile(path(QStringLiteral("base.pdf")), QString()), 1);
        const double size = pdf->TextSize();
        // Size 30 and alignment 2 are there to be noticed if they leak into the next document.
        QCOMPARE(pdf->SetTextSize(30), 1);
        QCOMPARE(pdf->SetTextAlign(2), 1);
        // The text is too wide for a box of 60 at size 12, so the answer must be smaller, though
        // not under 6.
        const double fitted = pdf->FittedTextSize(4, 12, 60, 14, QStringLiteral("Pallacanestro Sesto"), 3);
        QVERIFY2(fitted < 12 && fitted >= 6, qPrintable(QString::number(fitted)));
        QCOMPARE(pdf->TextSize(), 30.0);
        // A size of 0 stands for the current one: the box of 500 by 100 has room to spare, so the
        // 30 set above comes back unreduced.
        QCOMPARE(pdf->FittedTextSize(-1, 0, 500, 100, QStringLiteral("Lions"), 0), 30.0);
        QCOMPARE(pdf->SaveToFile(path(QStringLiteral("measured.pdf"))), 1);
        QCOMPARE(Text(path(QStringLiteral("measured.pdf"))), QString());

        QCOMPARE(pdf->LoadFromFile(path(QStringLiteral("base.pdf")), QString()), 1);
        QCOMPARE(pdf->TextSize(), size);
        QCOMPARE(pdf->DrawText(100, 700, QStringLiteral("Afresh")), 1);
        QCOMPARE(pdf->SaveToFile(path(QStringLiteral("afresh.pdf"))), 1);
        const QList<Word> words = Words(path(QStringLiteral("afresh.pdf")));
        QCOMPARE(words.size(), 1);
        // An alignment left over from the first document would move the word away from x = 100.
        QVERIFY2(qAbs(words.first().XMin - 100) < 0.5, qPrintable(QString::number(words.first().XMin)));
    }

    // A reference to no object stands for null: a page whose resources, or whose list of pictures, is
    // such a reference is stamped as a page without them.
    void stampsOverReferencesToNoObject_data() {
        QTest::addColumn<QByteArray>("resources");
        QTest::newRow("resources") << QByteArray("/Resources 99 0 R");
        QTest::newRow("pictures") << QByteArray("/Resources<</XObject 99 0 R>>");
        // Object 4 exists with generation 0, as the base page's contents, so "4 1 R" names
        // nothing.
        QTest::newRow("pictures of another generation") << QByteArray("/Resources<</XObject 4 1 R>>");
    }
    void stampsOverReferencesToNoObject() {
        QFETCH(QByteArray, resources);
        const QByteArray page = "<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]" + resources + ">>";
        // leftJustified() pads but does not cut. The longest page here has 78 characters and gets
        // 10 blanks to fill the 88 of BasePage; a longer one would shift the objects after it.
        QVERIFY(page.size() <= BasePage.size());
        const QString base = path(QStringLiteral("dangling.pdf"));
        const QString stamped = path(QStringLiteral("dangling-stamped.pdf"));
        WriteFile(base, BasePdf().replace(BasePage, page.leftJustified(BasePage.size(), ' ')));
        auto pdf = PDFStamper::Create();
        pdf->Connect();
        QCOMPARE(pdf->LoadFromFile(base, QString()), 1);
        QCOMPARE(pdf->DrawText(50, 50, QStringLiteral("Stamped")), 1);
        QCOMPARE(pdf->SaveToFile(stamped), 1);
        QCOMPARE(Text(stamped), QStringLiteral("Stamped"));
    }

    void savingReplacesOnlyACompleteFile_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code");
        QTest::newRow("new file") << "new.pdf" << 1 << int(PDFStamper::ecNone);
        QTest::newRow("existing file") << "old.pdf" << 1 << int(PDFStamper::ecNone);
        QTest::newRow("a folder in the way") << "folder.pdf" << 0 << int(PDFStamper::ecCannotDeleteOutput);
        QTest::newRow("no such folder") << "none/out.pdf" << 0 << int(PDFStamper::ecCannotOpenOutput);
    }
    void savingReplacesOnlyACompleteFile() {
        QFETCH(QString, output);
        QFETCH(int, result);
        QFETCH(int, code);
        // Written anew for each row. "old" is no PDF, so CheckClean() can pass on old.pdf only if
        // saving really replaced it.
        WriteFile(path(QStringLiteral("old.pdf")), "old");
        auto pdf = PDFStamper::Create();
        pdf->Connect();
        QCOMPARE(pdf->LoadFromFile(path(QStringLiteral("base.pdf")), QString()), 1);
        QCOMPARE(pdf->SaveToFile(path(output)), result);
        QCOMPARE(pdf->LastErrorCode(), code);
        if (result) QVERIFY(CheckClean(path(output)));
        // A temporary file left under another extension would show here, after failed saves too.
        // This relies on every test writing only .pdf names into the shared folder.
        const QStringList names = QDir(m_dir.path()).entryList(QDir::Files);
        for (const QString& name : names)
            QVERIFY2(name.endsWith(QLatin1String(".pdf")), qPrintable(name));
    }

    // Offsets are seconds east of UTC: 19800 is 5 * 3600 + 30 * 60, hence +05'30'. West of it the
    // sign is written once, before the hours: -12600 gives -03'30', with no minus on the minutes.
    void writesDatesWithTheirZone_data() {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("date");
        QTest::newRow("UTC") << 0 << "D:20240315102030Z";
        QTest::newRow("east, whole hours") << 3600 << "D:20240315102030+01'00'";
        QTest::newRow("east, half an hour") << 19800 << "D:20240315102030+05'30'";
        QTest::newRow("east, 45 minutes") << 20700 << "D:20240315102030+05'45'";
        QTest::newRow("west, half an hour") << -12600 << "D:20240315102030-03'30'";
        QTest::newRow("west, whole hours") << -36000 << "D:20240315102030-10'00'";
    }
    void writesDatesWithTheirZone() {
        QFETCH(int, offset);
        QFETCH(QString, date);
        // The clock time stays as given; the offset changes only the suffix.
        QCOMPARE(PDFStamper::PDFDateString(DateTime::EncodeDateTime(2024, 3, 15, 10, 20, 30, 0), offset),
                 date);
    }
};

QTEST_MAIN(tst_PDFStamper)
#include "tst_PDFStamper.moc"
