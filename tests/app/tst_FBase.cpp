/*
 * Checks the base classes of forms and frames: how they translate themselves when created, when
 * their create and show hooks run, and which help page F1 opens. A small form with a frame inside
 * stands for the program's own; both finish their creation in their constructors, so a test must
 * set up language and translation files before it builds one. Help requests go through the
 * process-wide Helplens settings to a fake viewer. Language and help settings are shared state,
 * which the clean-up resets after each test.
 */
#include "app/shell/FBase.h"
#include "app/shell/FFrameBase.h"
#include "app/help/Helplens.h"
#include "core/NVFormTranslator.h"
#include "core/NVMultiLanguage.h"

#include "../common/ErrorRecorder.h"
#include "../common/TrxFiles.h"
#include "FakeHelpViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A frame as the live-game frames are: a named label and an edit, translated from its own files.
class TestFrame : public TfrBase {
    Q_OBJECT
public:
    // The object name and the children come before FinishCreate(), since translation picks the
    // file by the frame's name and finds the label as "lbTitle". The no-translate flag must be set
    // by then too.
    explicit TestFrame(QWidget* parent, const QString& name, bool noTranslate = false) : TfrBase(parent) {
        setObjectName(name);
        title = new QLabel(QStringLiteral("Points"), this);
        title->setObjectName(QStringLiteral("lbTitle"));
        edit = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(title);
        // The layout made on the line before was given this widget as parent, so layout() already
        // returns it.
        layout()->addWidget(edit);
        SetNoTranslateForm(noTranslate);
        FinishCreate();
    }
    QLabel* title;
    QLineEdit* edit;
};

// A form with a label of the same name as the frame's, and the frame inside.
class TestForm : public TfmBase {
    Q_OBJECT
public:
    explicit TestForm(const QString& name, bool noTranslate = false) {
        setObjectName(name);
        setWindowTitle(QStringLiteral("Statistics"));
        title = new QLabel(QStringLiteral("Game"), this);
        title->setObjectName(QStringLiteral("lbTitle"));
        edit = new QLineEdit(this);
        // The frame finishes its own creation inside this call, before the form does, and so takes
        // its texts without the form's help.
        frame = new TestFrame(this, QStringLiteral("frPlayer"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(title);
        layout->addWidget(edit);
        layout->addWidget(frame);
        SetNoTranslateForm(noTranslate);
        // Called from this constructor and not from a base one, so the virtual FormCreate()
        // reaches the override below and the members it writes to are already built.
        FinishCreate();
        FinishCreate(); // a second call changes nothing
    }
    QLabel* title;
    QLineEdit* edit;
    TestFrame* frame;
    // The hooks in the order they ran, one entry a call, so a repeated call shows as a repeated
    // entry.
    QStringList hooks;
    // The label's text as the create hook saw it: still "Game" if the hook runs before the
    // translation, "Spiel" if after.
    QString titleWhenCreated;

protected:
    void FormCreate() override {
        hooks << QStringLiteral("create");
        titleWhenCreated = title->text();
    }
    void FormShow() override { hooks << QStringLiteral("show"); }
};

} // namespace

class tst_FBase : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends with a slash, as the language folders are appended to it directly.
    QString m_repository;

    // The captions of forms and labels are translated.
    void writePropertyList() {
        TrxFiles::WritePropertyList(m_repository, {{"TForm", "Caption", 0}, {"TLabel", "Caption", 0}});
    }
    // German translations of the form "fmStats" and of the frame "frPlayer".
    void translateToGerman() {
        writePropertyList();
        const QString forms = m_repository + QStringLiteral("DEU/Forms/");
        // Each entry holds the component, the property, the English text and the German one;
        // "Self" is the form, so its title "Statistics" becomes "Statistik".
        TrxFiles::WriteLevel(
            forms + QStringLiteral("fmStats.xml"), mlGerman,
            {{"Self", "Caption", "Statistics", "Statistik"}, {"lbTitle", "Caption", "Game", "Spiel"}});
        // "lbTitle" again, with another text: if the two files were mixed up, the frame would read
        // "Spiel" instead of "Punkte".
        TrxFiles::WriteLevel(forms + QStringLiteral("frPlayer.xml"), mlGerman,
                             {{"lbTitle", "Caption", "Points", "Punkte"}});
        NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    }

    // Help pages of a temporary help folder, shown by a fake viewer that records the request.
    QString helpFolder() const { return m_dir->path() + QStringLiteral("/help"); }
    void writeHelpPages(const QStringList& names) {
        QDir().mkpath(helpFolder());
        for (const QString& name : names) {
            QFile page(helpFolder() + u'/' + name + QStringLiteral(".md"));
            QVERIFY(page.open(QIODevice::WriteOnly));
            page.write("# page\n");
        }
        Helplens::SetHelpFile(helpFolder() + QStringLiteral("/Help.md"));
        // Context 77 leads to the topic "statistics"; for another number the topic stays as it was
        // handed in.
        Helplens::SetContextHook([](int context, QString& topic) {
            if (context == 77) topic = QStringLiteral("statistics");
        });
        // The process number keeps test programs running at the same time from answering each
        // other's requests.
        Helplens::SetServerName(
            QStringLiteral("courtlog-fbase-test-%1").arg(QCoreApplication::applicationPid()));
    }

private slots:
    // A fresh folder for each test and data row; assigning the new one deletes the previous one
    // with its files.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_repository = m_dir->path() + QStringLiteral("/trx/");
        QDir().mkpath(m_repository);
    }
    void cleanup() {
        NVMultiLanguage::DoneMultiLanguage();
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        Helplens::SetHelpFile(QString());
        Helplens::SetContextHook(nullptr);
        Helplens::SetServerName(QString());
        Helplens::SetViewerPath(QString());
    }

    // --- translation at creation ---------------------------------------------------------------

    void formAndFrameTranslateThemselvesWhenCreated_data() {
        QTest::addColumn<QString>("formName");
        QTest::newRow("first instance") << QStringLiteral("fmStats");
        // A form named "fmStats_2" must still find "fmStats.xml", and is listed under the name
        // without the suffix.
        QTest::newRow("further instance shares the files") << QStringLiteral("fmStats_2");
    }
    void formAndFrameTranslateThemselvesWhenCreated() {
        QFETCH(QString, formName);
        translateToGerman();
        // Made before the form, so that an error reported during creation is caught as well.
        TErrorRecorder errors;
        TestForm form(formName);
        QCOMPARE(form.windowTitle(), QStringLiteral("Statistik"));
        QCOMPARE(form.title->text(), QStringLiteral("Spiel"));
        // the frame's label of the same name comes from the frame's own file, not from the form's
        QCOMPARE(form.frame->title->text(), QStringLiteral("Punkte"));
        // One entry: neither the frame nor the second FinishCreate() adds another to the form's
        // own list.
        QCOMPARE(form.FormTranslator()->GetFormList().size(), std::size_t(1));
        QCOMPARE(form.FormTranslator()->GetFormList().front().name, QStringLiteral("fmStats"));
        // the hook runs once, before the translation
        QCOMPARE(form.hooks, QStringList{QStringLiteral("create")});
        QCOMPARE(form.titleWhenCreated, QStringLiteral("Game"));
        QVERIFY(errors.Messages().isEmpty());
    }

    void noTranslateFormKeepsTheDesign() {
        translateToGerman();
        TestForm form(QStringLiteral("fmStats"), true);
        QCOMPARE(form.windowTitle(), QStringLiteral("Statistics"));
        QCOMPARE(form.title->text(), QStringLiteral("Game"));
        // still registered, so collect mode would record it; its frame decides for itself
        QCOMPARE(form.FormTranslator()->GetFormList().size(), std::size_t(1));
        QCOMPARE(form.frame->title->text(), QStringLiteral("Punkte"));

        // Declared before the frame, so it is destroyed after it. The other way round the holder
        // would delete a child that lives on the stack.
        QWidget holder;
        TestFrame frame(&holder, QStringLiteral("frPlayer"), true);
        QCOMPARE(frame.title->text(), QStringLiteral("Points"));
    }

    void theOriginalLanguageTouchesNothing() {
        writePropertyList();
        NVMultiLanguage::InitMultiLanguage(m_repository, mlEnglish, false, mlEnglish);
        TestForm form(QStringLiteral("fmStats"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Statistics"));
        // With the current language the same as the original one the form is not even registered,
        // unlike a form that opts out of translation.
        QVERIFY(form.FormTranslator()->GetFormList().empty());
        QVERIFY(!QDir(m_repository + QStringLiteral("DEU")).exists());
    }

    void formShowRunsOnEveryShow() {
        TestForm form(QStringLiteral("fmStats"));
        form.show();
        // Without hiding it first, the second show() would find the form visible and send no show
        // event.
        form.hide();
        form.show();
        QCOMPARE(form.hooks, QStringList({"create", "show", "show"}));
    }

    // --- F1 ------------------------------------------------------------------------------------

    void f1OpensTheNearestHelpPage_data() {
        QTest::addColumn<QString>("formKeyword");
        QTest::addColumn<int>("formContext");
        QTest::addColumn<QString>("frameKeyword");
        QTest::addColumn<bool>("inFrame");
        QTest::addColumn<QString>("page");
        QTest::newRow("form keyword") << "statistics" << 0 << "" << false << "statistics.md";
        QTest::newRow("form context") << "" << 77 << "" << false << "statistics.md";
        // Both are set and lead to different pages: 77 alone would give "statistics.md", so
        // "player.md" proves that the keyword wins.
        QTest::newRow("keyword before context") << "player" << 77 << "" << false << "player.md";
        QTest::newRow("frame keyword inside the frame")
            << "statistics" << 0 << "player" << true << "player.md";
        QTest::newRow("frame without help: the form's") << "statistics" << 0 << "" << true << "statistics.md";
    }
    void f1OpensTheNearestHelpPage() {
        QFETCH(QString, formKeyword);
        QFETCH(int, formContext);
        QFETCH(QString, frameKeyword);
        QFETCH(bool, inFrame);
        QFETCH(QString, page);
        writeHelpPages({QStringLiteral("statistics"), QStringLiteral("player")});
        TErrorRecorder errors;
        TestForm form(QStringLiteral("fmStats"));
        form.SetHelpKeyword(formKeyword);
        form.SetHelpContext(formContext);
        form.frame->SetHelpKeyword(frameKeyword);
        // Listens under the name Helplens was given, and must be there before F1 is pressed to
        // receive the request.
        FakeViewer viewer(Helplens::ServerName(), true);
        QVERIFY(viewer.listening());
        // The edit that gets the key decides where the search for help starts: inside the frame,
        // or directly on the form.
        QTest::keyClick(inFrame ? form.frame->edit : form.edit, Qt::Key_F1);
        QCOMPARE(viewer.received().FileName, page);
        QVERIFY(errors.Messages().isEmpty());
    }

    void f1WithoutAPageIsReported() {
        // Makes the folder and the help settings but no page, so the keyword leads nowhere.
        writeHelpPages({});
        TErrorRecorder errors;
        TestForm form(QStringLiteral("fmStats"));
        form.SetHelpKeyword(QStringLiteral("missing"));
        QTest::keyClick(form.edit, Qt::Key_F1);
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(errors.Messages().constFirst().contains(QStringLiteral("missing")));
    }

    void otherKeysAndAFormWithoutHelpOpenNothing() {
        writeHelpPages({QStringLiteral("statistics")});
        // No program is at this path and no fake viewer listens, so a request could not pass
        // unnoticed.
        Helplens::SetViewerPath(m_dir->path() + QStringLiteral("/no-viewer"));
        TErrorRecorder errors;
        TestForm form(QStringLiteral("fmStats"));
        QTest::keyClick(form.edit, Qt::Key_F1);
        // From here on plain F1 would ask for a page, so the silence below is due to the Shift key
        // and to F2, not to a lack of help.
        form.SetHelpKeyword(QStringLiteral("statistics"));
        QTest::keyClick(form.edit, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(form.edit, Qt::Key_F2);
        // any request would have failed to reach a viewer and been reported
        QVERIFY(errors.Messages().isEmpty());
    }
};

QTEST_MAIN(tst_FBase)
#include "tst_FBase.moc"
