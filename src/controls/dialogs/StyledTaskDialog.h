#pragma once

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/base/MessageDialogTypes.h"
#include "controls/base/NVXModalResult.h"
#include "platform/EnumSet.h"
#include "platform/Exceptions.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TStyledButton;

enum TTaskDialogCommonButton { tcbOk, tcbYes, tcbNo, tcbCancel, tcbRetry, tcbClose };
using TTaskDialogCommonButtons = EnumSet<TTaskDialogCommonButton>;

enum TTaskDialogFlag {
    tfEnableHyperlinks,
    tfUseHiconMain,
    tfUseHiconFooter,
    tfAllowDialogCancellation,
    tfUseCommandLinks,
    tfUseCommandLinksNoIcon,
    tfExpandFooterArea,
    tfExpandedByDefault,
    tfVerificationFlagChecked,
    tfShowProgressBar,
    tfShowMarqueeProgressBar,
    tfCallbackTimer,
    tfPositionRelativeToWindow,
    tfRtlLayout,
    tfNoDefaultRadioButton,
    tfCanBeMinimized,
    tfSizeToContent,
};
using TTaskDialogFlags = EnumSet<TTaskDialogFlag>;

// The picture of a dialog: the question is this dialog's own addition to the platform's four.
using TTaskDialogIcon = int;
enum : TTaskDialogIcon {
    tdiNone = 0,
    tdiWarning = 1,
    tdiError = 2,
    tdiInformation = 3,
    tdiShield = 4,
    tdiQuestion = 5,
};

// A button the dialog offers besides its common ones; in command-link mode it is a command link
// with the hint under its caption.
struct TTaskDialogButtonItem {
    QString Caption;
    TModalResult ModalResult = mrNone;
    bool Default = false;
    QString CommandLinkHint;
    bool ElevationRequired = false;
    bool Enabled = true;
};

struct TTaskDialogRadioButtonItem {
    QString Caption;
    bool Default = false;
};

enum TProgressBarState { pbsNormal, pbsError, pbsPaused };

// The dialog's progress bar: code holding the dialog moves it while the dialog is shown, and the
// shown form follows through the signal.
class TTaskDialogProgressBar : public QObject {
    Q_OBJECT
public:
    int Min() const { return m_min; }
    int Max() const { return m_max; }
    void SetRange(int min, int max);
    int Position() const { return m_position; }
    void SetPosition(int value);
    // Interval of the marquee animation in milliseconds.
    int MarqueeSpeed = 0;
    TProgressBarState State = pbsNormal;

signals:
    void PositionChanged(int position);

private:
    int m_min = 0;
    int m_max = 100;
    int m_position = 0;
};

COURTLOG_DECLARE_EXCEPTION(EStyledTaskDialogException, Exception)

// A task dialog: caption, bold title, text with links, icon, common and custom buttons, radio
// buttons, a verification check box, text shown on demand, a progress bar and a footer. It never
// shows itself: a registered launcher shows it as a form of styled buttons, and without one a
// plain platform message box stands in. One object serves one execution.
class TStyledTaskDialog : public QObject {
    Q_OBJECT
public:
    explicit TStyledTaskDialog(QObject* owner = nullptr);
    ~TStyledTaskDialog() override;

    // The content, set before Execute.
    QString Caption;
    QString Title;
    QString Text;
    QString ExpandedText;
    QString ExpandButtonCaption;
    QString FooterText;
    QString VerificationText;
    TTaskDialogCommonButtons CommonButtons{tcbOk, tcbCancel};
    TTaskDialogCommonButton DefaultButton = tcbOk;
    std::vector<TTaskDialogButtonItem> Buttons;
    std::vector<TTaskDialogRadioButtonItem> RadioButtons;
    TTaskDialogFlags Flags{tfAllowDialogCancellation};
    TTaskDialogIcon MainIcon = tdiInformation;
    TTaskDialogIcon FooterIcon = tdiNone;
    int HelpContext = 0;
    // Help file of the dialog's help request; empty: the program's.
    QString HelpFile;
    TTaskDialogProgressBar& ProgressBar() { return m_progressBar; }

    // The outcome of the last execution: the modal result, the index of the custom button of that
    // result (-1 when none), the radio button ticked (-1 when none) and the expanded state.
    TModalResult ModalResult = mrNone;
    int Button = -1;
    int RadioButton = -1;
    bool Expanded = false;

    // Events raised by the form while it shows the dialog.
    // A button asks to close the dialog; clearing canClose keeps it open.
    std::function<void(TModalResult result, bool& canClose)> OnButtonClicked;
    std::function<void()> OnExpanded;
    std::function<void(const QString& url)> OnHyperlinkClicked;
    // The radio button's identifier: 100 + its index.
    std::function<void(int id)> OnRadioButtonClicked;
    std::function<void()> OnVerificationClicked;
    // Every 200 ms with tfCallbackTimer and a progress bar; setting reset starts the count again.
    std::function<void(unsigned tickCount, bool& reset)> OnTimer;
    std::function<void()> OnDialogConstructed;
    std::function<void()> OnDialogCreated;
    std::function<void()> OnDialogDestroyed;
    std::function<void(QWidget* form)> OnDialogShow;
    // Set by the form while it shows the dialog: its styled button of a modal result.
    std::function<TStyledButton*(TModalResult result)> OnFindDialogButton;

    // The look of the dialog's buttons.
    const QString& DialogButtonsFamily() const { return m_buttonsFamily; }
    void SetDialogButtonsFamily(const QString& value) { m_buttonsFamily = value; }
    TStyledButtonDrawType DialogButtonsDrawType() const { return m_buttonsDrawType; }
    void SetDialogButtonsDrawType(TStyledButtonDrawType value) { m_buttonsDrawType = value; }
    int DialogButtonsRadius() const { return m_buttonsRadius; }
    void SetDialogButtonsRadius(int value) { m_buttonsRadius = value; }
    TRoundedCorners DialogButtonsRoundedCorners() const { return m_buttonsCorners; }
    void SetDialogButtonsRoundedCorners(TRoundedCorners value) { m_buttonsCorners = value; }
    // Whether a stored form would keep them: they differ from the defaults in force.
    bool IsStoredDialogButtonsFamily() const;
    bool IsStoredDialogButtonsDrawType() const;
    bool IsStoredDialogButtonsRadius() const;
    bool IsStoredDialogButtonsRoundedCorners() const;

    // Size of the buttons at 96 dpi; out of range (10-800 wide, 10-300 high) raises
    // EStyledAttributesException and keeps the old size.
    int ButtonsWidth() const { return m_buttonsWidth; }
    void SetButtonsWidth(int value);
    int ButtonsHeight() const { return m_buttonsHeight; }
    void SetButtonsHeight(int value);
    // Size of the main icon at 96 dpi; a negative size raises EArgumentOutOfRangeException.
    int MainIconSize() const { return m_mainIconSize; }
    void SetMainIconSize(int value);

    bool UseCommandLinks() const { return Flags.Contains(tfUseCommandLinks); }
    void SetUseCommandLinks(bool value);
    bool UseTitleInMessageDlg = true;
    int AlphaBlendValue = 255;
    bool HideSystemCloseButton = false;
    // The default button clicks itself after AutoClickDelay milliseconds.
    bool AutoClick = false;
    int AutoClickDelay = 5000;

    // An animated form is not part of this program: asking for one raises
    // EStyledTaskDialogException and leaves the flags as they were.
    bool UseAnimations() const { return m_useAnimations; }
    void SetUseAnimations(bool value);
    bool UseAnimationLoop() const { return m_useAnimationLoop; }
    void SetUseAnimationLoop(bool value);
    bool UseAnimationInverse() const { return m_useAnimationInverse; }
    void SetUseAnimationInverse(bool value);

    // Screen position of the dialog; (-1, -1): centred.
    QPoint Position{-1, -1};
    bool IsCustomPosition() const { return Position.x() != -1 && Position.y() != -1; }

    // A message box names its default button in message terms.
    bool UseMessageDefaultButton() const { return m_useMessageDefaultButton; }
    TMsgDlgBtn MessageDefaultButton() const { return m_messageDefaultButton; }
    void SetMessageDefaultButton(TMsgDlgBtn value);

    // The window given to the last Execute.
    QWidget* ParentWnd() const { return m_parentWnd; }

    // Shows the dialog modally; false when it could not be shown.
    bool Execute(QWidget* parent = nullptr);
    // The form's notifications: the expand button was clicked in the given (former) state, a link or a
    // radio button was clicked.
    void DoOnExpandButtonClicked(bool expanded);
    void DoOnHyperlinkClicked(const QString& url);
    void DoOnRadioButtonClicked(int id);
    // The Help button: asks the help hook for the dialog's context; nothing when it is 0.
    void DoOnHelp();
    TStyledButton* FindDialogButton(TModalResult result) const;

    // The look later dialogs' buttons take.
    static void RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                              int radius, TRoundedCorners corners);

private:
    bool executeNative(QWidget* parent, TMsgDlgType dialogType);

    TTaskDialogProgressBar m_progressBar;
    QWidget* m_parentWnd = nullptr;
    QString m_buttonsFamily;
    TStyledButtonDrawType m_buttonsDrawType;
    int m_buttonsRadius;
    TRoundedCorners m_buttonsCorners;
    int m_buttonsWidth = 74;
    int m_buttonsHeight = 30;
    int m_mainIconSize = 64;
    bool m_useAnimations = false;
    bool m_useAnimationLoop = false;
    bool m_useAnimationInverse = false;
    bool m_useMessageDefaultButton = false;
    TMsgDlgBtn m_messageDefaultButton = mbOK;
};

// Shows a dialog in a form of its own; answers true once the dialog holds its modal result.
class ITaskDialogLauncher {
public:
    virtual ~ITaskDialogLauncher() = default;
    virtual bool DoExecute(QWidget* parentWnd, TMsgDlgType dialogType, TStyledTaskDialog& dialog,
                           const QString& buttonsFamily) = 0;
};

void RegisterTaskDialogLauncher(std::shared_ptr<ITaskDialogLauncher> launcher);
void UnregisterTaskDialogLauncher();
ITaskDialogLauncher* TaskDialogLauncher();

// What the Help button of every dialog asks for: the program's help for a file (empty: the
// program's own) and a context. Nothing is registered by default.
using TTaskDialogHelpHook = std::function<void(const QString& helpFile, int helpContext)>;
void RegisterTaskDialogHelpHook(TTaskDialogHelpHook hook);

// Whether an animated form stands ready; none does in this program.
bool IsAnimatedFormRegistered();

// The modal result and the standard caption (with its accelerator) of a message box's button.
TModalResult MessageButtonResult(TMsgDlgBtn button);
QString MessageButtonCaption(TMsgDlgBtn button);

// "Warning", "Error", "Information" (also for mtCustom) or "Confirm".
QString GetDialogTypeCaption(TMsgDlgType dlgType);
// The main icon a message box of that type shows, and back the type a main icon stands for.
TTaskDialogIcon DialogTypeIcon(TMsgDlgType dlgType);
TMsgDlgType IconDialogType(TTaskDialogIcon icon);

// The styled message box every question and error of the program goes through: it hands the
// request to the current dialog service and answers the modal result of the button pressed.
int StyledMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                     TMsgDlgBtn DefaultButton, int X = -1, int Y = -1);

// The road of a message box as a styled task dialog (what the standard dialog service shows).
// AutoClickDelay <= 0: no auto-click.
int StyledTaskMessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                         TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton, int X, int Y,
                         int AutoClickDelay, bool UseCommandLinks, const QString& HelpFileName);

// The whole road: ButtonCaptions replaces the standard captions of the buttons in the order they are
// added; customFlags, when given, replaces the dialog's flags. Answers the modal result, 0 when the
// dialog could not be shown.
int DoStyledTaskMessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                           TMsgDlgButtons Buttons, int HelpCtx, int X, int Y, const QString& HelpFileName,
                           TMsgDlgBtn DefaultButton, int AutoClickDelay, bool UseCommandLinks,
                           bool UseCustomFlags, TTaskDialogFlags CustomFlags,
                           const QStringList& ButtonCaptions = {});
