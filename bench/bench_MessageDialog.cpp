// A Yes/No question as the program asks it, through the whole message road into the styled task
// dialog form, against Qt's own QMessageBox with the same text and buttons: each round builds the
// window, lays it out, shows it offscreen, paints it once and closes it.
#include "WidgetBenchMain.h"
#include "WidgetPaint.h"

#include "ProgramSetup.h"
#include "controls/dialogs/StyledTaskDialogStd.h"

#include <QImage>
#include <QMessageBox>
#include <QTextStream>

#include <memory>

namespace {

constexpr int Rounds = 40;

const QString Question =
    QStringLiteral("The game has changes that were not saved.\nSave them before closing?");

// Shows the form the real launcher would, without waiting for an answer.
class TShowingLauncher : public ITaskDialogLauncher {
public:
    int Shown = 0;
    bool DoExecute(QWidget*, TMsgDlgType dialogType, TStyledTaskDialog& dialog,
                   const QString& family) override {
        TStyledTaskDialogStd form;
        form.SetTaskDialog(&dialog, dialogType, family);
        WidgetPaint::ShowAndPaint(form);
        dialog.ModalResult = mrYes;
        ++Shown;
        return true;
    }
};

int run() {
    QTextStream out(stdout);

    auto launcher = std::make_shared<TShowingLauncher>();
    RegisterTaskDialogLauncher(launcher);
    const auto styledRound = [] {
        StyledTaskMessageDlg(QString(), Question, mtConfirmation, {mbYes, mbNo}, 0, mbYes, -1, -1, -1, false,
                             QString());
    };
    const auto plainRound = [] {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), Question,
                        QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        WidgetPaint::ShowAndPaint(box);
    };
    // the first of each polishes styles and loads fonts and pictures; it is not measured
    styledRound();
    plainRound();
    const BenchRuns::Spread styled = BenchRuns::timeRounds(Rounds, styledRound);
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, plainRound);
    if (launcher->Shown != Rounds + 1) {
        out << "the message road did not reach the form\n";
        return 1;
    }
    out << "Yes/No message box, built, laid out, shown and painted offscreen, " << Rounds
        << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("styled task dialog", styled, "QMessageBox", plain);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // the program's own allocator settings, for the styled form and QMessageBox alike
    ProgramSetup::KeepFreedMemory();
    return WidgetBenchMain::exec(argc, argv, run);
}
