// The application's shell started to its first window: the translation engine started on a
// repository in another language than the design's, an empty main-sized form made on TfmBase (so it
// registers with its translator and is translated), shown and painted once; against a bare
// QMainWindow of the same size shown and painted in the same run. Each round closes what it made.
#include "../tests/common/TrxFiles.h"
#include "WidgetBenchMain.h"
#include "WidgetPaint.h"

#include "app/shell/FBase.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

namespace {

constexpr int Rounds = 40;
// the main form's size on the smallest screen the program accepts
const QSize MainSize(1024, 768);

// The form the main window stands on, with nothing in it yet.
class TfmEmptyMain : public TfmBase {
public:
    TfmEmptyMain() {
        setObjectName(QStringLiteral("fmMain"));
        setWindowTitle(QStringLiteral("Courtlog"));
        resize(MainSize);
        FinishCreate();
    }
};

// A repository whose German files translate the main form's caption.
void writeRepository(const QString& repository) {
    TrxFiles::WritePropertyList(repository, {{"TForm", "Caption", 0}});
    TrxFiles::WriteLevel(repository + QStringLiteral("DEU/Forms/fmMain.xml"), mlGerman,
                         {{"Self", "Caption", "Courtlog", "Courtlog (Deutsch)"}});
}

int run() {
    QTextStream out(stdout);

    QTemporaryDir dir;
    const QString repository = dir.path() + u'/';
    writeRepository(repository);
    bool translated = true;
    const auto shellRound = [&] {
        NVMultiLanguage::InitMultiLanguage(repository, mlGerman, false, mlEnglish);
        {
            TfmEmptyMain form;
            translated = translated && form.windowTitle() == QStringLiteral("Courtlog (Deutsch)");
            WidgetPaint::ShowAndPaint(form);
        }
        NVMultiLanguage::DoneMultiLanguage();
    };
    const auto plainRound = [] {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Courtlog"));
        window.resize(MainSize);
        WidgetPaint::ShowAndPaint(window);
    };
    // the first of each polishes the style and loads the fonts; it is not measured
    shellRound();
    plainRound();
    const BenchRuns::Spread shell = BenchRuns::timeRounds(Rounds, shellRound);
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, plainRound);
    if (!translated) {
        out << "the form was not translated\n";
        return 1;
    }
    out << "Shell started to an empty 1024 x 768 form, translated, shown and painted offscreen, " << Rounds
        << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("TfmBase form", shell, "QMainWindow", plain);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
