// The application's shell started to its first window: the translation engine started on a
// repository in another language than the design's, an empty main-sized form made on TfmBase (so it
// registers with its translator and is translated), shown and painted once; against a bare
// QMainWindow of the same size shown and painted in the same run. Each round closes what it made.
#include "BenchRuns.h"

#include "app/FBase.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QStyleFactory>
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
    TCDSTrxPropList list;
    list.SetFileName(repository + QStringLiteral("TrxDefine.xml"));
    list.OpenCDS();
    list.Append();
    list.FieldClassName()->SetAsString(QStringLiteral("TForm"));
    list.FieldPropName()->SetAsString(QStringLiteral("Caption"));
    list.FieldTrxKind()->SetAsInteger(0);
    list.Post();
    list.SaveReformatXMLUTF8(true);

    QDir().mkpath(repository + QStringLiteral("DEU/Forms"));
    std::unique_ptr<TCDSTranslator> level(TCDSTranslator::CreateCDSTranslator(
        nullptr, mlGerman, repository + QStringLiteral("DEU/Forms/fmMain.xml")));
    level->OpenCDS();
    level->Append();
    level->TypeField->SetAsString(QStringLiteral("F"));
    level->CompNameField->SetAsString(QStringLiteral("Self"));
    level->PropNameField->SetAsString(QStringLiteral("Caption"));
    level->OrigValueField->SetAsString(QStringLiteral("Courtlog"));
    level->TrxField->SetAsString(QStringLiteral("Courtlog (Deutsch)"));
    level->StatusField->SetAsString(QStringLiteral("*"));
    level->DeletedField->SetAsBoolean(false);
    level->Post();
    level->SaveReformatXMLUTF8(true);
}

void showAndPaint(QWidget& window) {
    window.show();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&image);
    QCoreApplication::processEvents();
    window.hide();
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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
            showAndPaint(form);
        }
        NVMultiLanguage::DoneMultiLanguage();
    };
    const auto plainRound = [] {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Courtlog"));
        window.resize(MainSize);
        showAndPaint(window);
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
