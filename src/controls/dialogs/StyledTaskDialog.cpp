/*
 * Holds the content and outcome of a task dialog and the routes by which one is asked for. A
 * message box call goes through the dialog service or straight to DoStyledTaskMessageDlg, which
 * turns a set of message buttons into a filled dialog and executes it. Execute hands the dialog to
 * the registered launcher, or to a plain QMessageBox when there is none, and the answer comes back
 * in ModalResult. The button look, the launcher and the help hook are shared by the whole program
 * and kept in function-local statics, so they must be registered before the dialogs that are to
 * use them.
 */
#include "controls/dialogs/StyledTaskDialog.h"

#include "controls/base/NVXButtonMessages.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/dialogs/StyledTaskDialogStd.h"
#include "platform/SysUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace {

// The look of the dialog buttons that new dialogs take, until RegisterDefaultRenderingStyle.
struct TButtonsDefaults {
    TStyledButtonDrawType DrawType = btRoundRect;
    QString Family = QStringLiteral("Classic");
    int Radius = 6;
    TRoundedCorners Corners = AllRoundedCorners;
};

// A function-local static is built on its first use, so a dialog constructed during static
// initialisation of another unit still finds finished defaults.
TButtonsDefaults& buttonsDefaults() {
    static TButtonsDefaults defaults;
    return defaults;
}

struct TLauncherSlot {
    std::shared_ptr<ITaskDialogLauncher> launcher;
    // Set once a launcher was registered or cleared; until then the first dialog registers the
    // standard form.
    bool decided = false;
};

TLauncherSlot& launcherSlot() {
    static TLauncherSlot slot;
    return slot;
}

TTaskDialogHelpHook& helpHook() {
    static TTaskDialogHelpHook hook;
    return hook;
}

// A message box's buttons in the order they are added: result, caption and the verb of the
// command-link hint (none for All, Help and Close).
struct TMessageButton {
    TMsgDlgBtn Button;
    TModalResult Result;
    // A function pointer, not a string: the caption is fetched at each call instead of being
    // frozen when the static table is built.
    QString (*Caption)();
    QString (*HintVerb)();
};

// The button's enum value is used directly as the row index, so the rows must stand in the order
// of TMsgDlgBtn. The first column is not searched or compared: a row out of place gives a button
// another one's result and caption.
const TMessageButton& messageButton(TMsgDlgBtn button) {
    using namespace NVXButtonMessages;
    static const TMessageButton table[MsgDlgBtnCount] = {
        {mbYes, mrYes, MsgKindYes, MsgDlgConfirm},
        {mbNo, mrNo, MsgKindNo, MsgKindCancel},
        {mbOK, mrOk, MsgKindOk, MsgDlgConfirm},
        {mbCancel, mrCancel, MsgKindCancel, MsgKindCancel},
        {mbAbort, mrAbort, MsgKindAbort, MsgKindAbort},
        {mbRetry, mrRetry, MsgKindRetry, MsgKindRetry},
        {mbIgnore, mrIgnore, MsgKindIgnore, MsgKindIgnore},
        {mbAll, mrAll, MsgKindAll, nullptr},
        {mbNoToAll, mrNoToAll, MsgKindNoToAll, MsgKindCancel},
        {mbYesToAll, mrYesToAll, MsgKindYesToAll, MsgDlgConfirm},
        {mbHelp, mrHelp, MsgKindHelp, nullptr},
        {mbClose, mrClose, MsgKindClose, nullptr},
    };
    return table[button];
}

QString animatedFormMissing() {
    return Format(QStringLiteral("Error: Animated TaskDialog Form not registered!\nPlease add \"%s\" Unit to "
                                 "the project"),
                  {QStringLiteral("StyledTaskDialogAnimated")});
}

} // namespace

// Stores the limits without a signal and without touching the position. The form reads the range
// once, while it loads the dialog, so set it before Execute.
void TTaskDialogProgressBar::SetRange(int min, int max) {
    m_min = min;
    m_max = max;
}

// Signals real changes only, so repeating the same value costs the shown form nothing. The value
// is not clamped to Min and Max.
void TTaskDialogProgressBar::SetPosition(int value) {
    if (value == m_position) return;
    m_position = value;
    emit PositionChanged(value);
}

// The look is copied from the defaults here, so a later RegisterDefaultRenderingStyle leaves
// existing dialogs as they are.
TStyledTaskDialog::TStyledTaskDialog(QObject* owner)
    : QObject(owner), m_buttonsFamily(buttonsDefaults().Family),
      m_buttonsDrawType(buttonsDefaults().DrawType), m_buttonsRadius(buttonsDefaults().Radius),
      m_buttonsCorners(buttonsDefaults().Corners) {}

TStyledTaskDialog::~TStyledTaskDialog() = default;

// Compares with the defaults of this moment, not with those at construction. A dialog built with
// radius 6 starts to report its radius as stored once the default radius becomes 10, though nobody
// set it; the three methods below work alike.
bool TStyledTaskDialog::IsStoredDialogButtonsFamily() const {
    return m_buttonsFamily != buttonsDefaults().Family;
}

bool TStyledTaskDialog::IsStoredDialogButtonsDrawType() const {
    return m_buttonsDrawType != buttonsDefaults().DrawType;
}

bool TStyledTaskDialog::IsStoredDialogButtonsRadius() const {
    return m_buttonsRadius != buttonsDefaults().Radius;
}

bool TStyledTaskDialog::IsStoredDialogButtonsRoundedCorners() const {
    return !(m_buttonsCorners == buttonsDefaults().Corners);
}

// The check has to stand before the assignment: its exception is what keeps the old width.
void TStyledTaskDialog::SetButtonsWidth(int value) {
    ButtonStylesAttributes::CheckValue(QStringLiteral("TStyledTaskDialog.SetButtonsWidth"), value, 10, 800);
    m_buttonsWidth = value;
}

void TStyledTaskDialog::SetButtonsHeight(int value) {
    ButtonStylesAttributes::CheckValue(QStringLiteral("TStyledTaskDialog.ButtonsHeight"), value, 10, 300);
    m_buttonsHeight = value;
}

// Zero is accepted; only negative sizes are refused, before the old size is overwritten.
void TStyledTaskDialog::SetMainIconSize(int value) {
    if (value < 0) throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    m_mainIconSize = value;
}

// The setting lives in Flags and has no field of its own, so assigning Flags as a whole afterwards
// discards it.
void TStyledTaskDialog::SetUseCommandLinks(bool value) {
    if (value)
        Flags.Include(tfUseCommandLinks);
    else
        Flags.Exclude(tfUseCommandLinks);
}

// Switching on throws before the field changes, because IsAnimatedFormRegistered answers false.
// Setting the current value again returns early, so passing false on a fresh dialog does nothing.
void TStyledTaskDialog::SetUseAnimations(bool value) {
    if (value == m_useAnimations) return;
    if (value && !IsAnimatedFormRegistered()) throw EStyledTaskDialogException(animatedFormMissing());
    m_useAnimations = value;
}

// Switching the loop on first demands animations, so an exception from there leaves this field
// unchanged. Switching it off does not switch animations off.
void TStyledTaskDialog::SetUseAnimationLoop(bool value) {
    if (value == m_useAnimationLoop) return;
    if (value) SetUseAnimations(true);
    m_useAnimationLoop = value;
}

void TStyledTaskDialog::SetUseAnimationInverse(bool value) {
    if (value == m_useAnimationInverse) return;
    if (value) SetUseAnimations(true);
    m_useAnimationInverse = value;
}

// Besides storing the button this raises the flag that makes the form's GetDefaultButton ignore
// DefaultButton. No setter lowers that flag again.
void TStyledTaskDialog::SetMessageDefaultButton(TMsgDlgBtn value) {
    m_useMessageDefaultButton = true;
    m_messageDefaultButton = value;
}

// The dialog type is not stored but derived from MainIcon, so tdiWarning runs as mtWarning. The
// launcher reports through the dialog's own fields; the return value only says whether it was
// shown.
bool TStyledTaskDialog::Execute(QWidget* parent) {
    m_parentWnd = parent;
    const TMsgDlgType dialogType = IconDialogType(MainIcon);
    if (ITaskDialogLauncher* launcher = TaskDialogLauncher())
        return launcher->DoExecute(parent, dialogType, *this, m_buttonsFamily);
    return executeNative(parent, dialogType);
}

// Takes the state before the click and stores its opposite. Expanded changes before the event, so
// a handler already reads the new state.
void TStyledTaskDialog::DoOnExpandButtonClicked(bool expanded) {
    Expanded = !expanded;
    if (OnExpanded) OnExpanded();
}

void TStyledTaskDialog::DoOnHyperlinkClicked(const QString& url) {
    if (OnHyperlinkClicked) OnHyperlinkClicked(url);
}

// Identifiers start at 100: id 102 stores index 2 in RadioButton, while the event still receives
// 102.
void TStyledTaskDialog::DoOnRadioButtonClicked(int id) {
    RadioButton = id - 100;
    if (OnRadioButtonClicked) OnRadioButtonClicked(id);
}

void TStyledTaskDialog::DoOnHelp() {
    if (HelpContext == 0 || !helpHook()) return;
    helpHook()(HelpFile, HelpContext);
}

// The lookup is installed by the form when it loads the dialog and removed when the form ends, so
// outside an execution the answer is null.
TStyledButton* TStyledTaskDialog::FindDialogButton(TModalResult result) const {
    return OnFindDialogButton ? OnFindDialogButton(result) : nullptr;
}

void TStyledTaskDialog::RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                                      int radius, TRoundedCorners corners) {
    buttonsDefaults() = {drawType, family, radius, corners};
}

// Without a launcher the platform's message box shows the same buttons and answers the same
// results; Esc and the close box answer mrCancel.
bool TStyledTaskDialog::executeNative(QWidget* parent, TMsgDlgType dialogType) {
    // Sets both the order in which common buttons join the box, after the custom ones, and the
    // message button that supplies caption and result.
    static const std::pair<TTaskDialogCommonButton, TMsgDlgBtn> common[] = {
        {tcbOk, mbOK},         {tcbYes, mbYes},     {tcbNo, mbNo},
        {tcbCancel, mbCancel}, {tcbRetry, mbRetry}, {tcbClose, mbClose}};
    QMessageBox box(parent);
    box.setWindowTitle(Caption);
    // Without a title the text moves up into the main line, so the box never opens with an empty
    // heading above its message.
    box.setText(Title.isEmpty() ? Text : Title);
    if (!Title.isEmpty()) box.setInformativeText(Text);
    if (!ExpandedText.isEmpty()) box.setDetailedText(ExpandedText);
    switch (dialogType) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::Information);
    }
    // Maps each added button to its modal result, because the box reports custom buttons by
    // pointer and not by our result codes.
    std::map<QAbstractButton*, TModalResult> results;
    QAbstractButton* escape = nullptr;
    // Adds one button and records its result. A button of mrCancel also becomes the escape button;
    // if several have that result, the last one added is taken.
    auto add = [&](const QString& caption, TModalResult result, bool isDefault) {
        QPushButton* button = box.addButton(caption, result == mrCancel ? QMessageBox::RejectRole
                                                     : result == mrNo   ? QMessageBox::NoRole
                                                                        : QMessageBox::AcceptRole);
        results[button] = result;
        if (result == mrCancel) escape = button;
        if (isDefault) box.setDefaultButton(button);
    };
    for (const TTaskDialogButtonItem& item : Buttons)
        add(item.Caption, item.ModalResult, item.Default);
    for (const auto& [kind, button] : common) {
        // A common button can be the default only when there are no custom buttons, which carry
        // their own Default mark.
        if (CommonButtons.Contains(kind))
            add(MessageButtonCaption(button), MessageButtonResult(button),
                Buttons.empty() && kind == DefaultButton);
    }
    // A dialog without any button gets OK, since the Cancel button added below is hidden and would
    // leave nothing to click.
    if (results.empty()) add(MessageButtonCaption(mbOK), mrOk, true);
    // Esc and the close box answer mrCancel in every box, also one without a Cancel button.
    if (!escape) {
        // QMessageBox needs an escape button for Esc and the close box to work, so a hidden Cancel
        // serves when none is shown.
        escape = box.addButton(QMessageBox::Cancel);
        escape->hide();
        results[escape] = mrCancel;
    }
    box.setEscapeButton(escape);
    box.exec();
    // When the box ends without a clicked button the pointer is not in the map, and the answer
    // falls back to mrCancel.
    const auto found = results.find(box.clickedButton());
    ModalResult = found != results.end() ? found->second : mrCancel;
    return true;
}

// Replaces the previous launcher and marks the slot as decided, so the standard form will not be
// registered over this choice later.
void RegisterTaskDialogLauncher(std::shared_ptr<ITaskDialogLauncher> launcher) {
    launcherSlot() = {std::move(launcher), true};
}

// The slot stays decided with a null launcher. From then on Execute uses the platform's message
// box rather than bringing back the standard form.
void UnregisterTaskDialogLauncher() {
    launcherSlot() = {nullptr, true};
}

// The pointer is borrowed from the slot. Registering another launcher or unregistering this one
// may destroy it, so ask again for each dialog instead of keeping it.
ITaskDialogLauncher* TaskDialogLauncher() {
    if (!launcherSlot().decided) RegisterStandardTaskDialogForm();
    return launcherSlot().launcher.get();
}

void RegisterTaskDialogHelpHook(TTaskDialogHelpHook hook) {
    helpHook() = std::move(hook);
}

TModalResult MessageButtonResult(TMsgDlgBtn button) {
    return messageButton(button).Result;
}

QString MessageButtonCaption(TMsgDlgBtn button) {
    return messageButton(button).Caption();
}

bool IsAnimatedFormRegistered() {
    return false;
}

// Information and custom types leave the switch and share the last return, which also catches a
// value outside the enum.
QString GetDialogTypeCaption(TMsgDlgType dlgType) {
    using namespace NVXButtonMessages;
    switch (dlgType) {
    case mtWarning:
        return MsgDlgWarning();
    case mtError:
        return MsgDlgError();
    case mtConfirmation:
        return MsgDlgConfirm();
    case mtInformation:
    case mtCustom:
        break;
    }
    return MsgDlgInformation();
}

// mtCustom becomes the shield and IconDialogType turns the shield back into mtCustom, so a message
// box keeps its type on the way through MainIcon.
TTaskDialogIcon DialogTypeIcon(TMsgDlgType dlgType) {
    switch (dlgType) {
    case mtWarning:
        return tdiWarning;
    case mtError:
        return tdiError;
    case mtConfirmation:
        return tdiQuestion;
    case mtCustom:
        return tdiShield;
    case mtInformation:
        break;
    }
    return tdiInformation;
}

// Both no icon and the shield give mtCustom, so tdiNone does not survive a round trip. The icon is
// a plain int, and the default branch takes unknown values as information.
TMsgDlgType IconDialogType(TTaskDialogIcon icon) {
    switch (icon) {
    case tdiNone:
    case tdiShield:
        return mtCustom;
    case tdiWarning:
        return mtWarning;
    case tdiError:
        return mtError;
    case tdiQuestion:
        return mtConfirmation;
    default:
        return mtInformation;
    }
}

// Only packs its arguments into a request; how the question is shown is up to the service that is
// current at the time of the call.
int StyledMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                     TMsgDlgBtn DefaultButton, int X, int Y) {
    TMessageRequest request;
    request.Msg = Msg;
    request.DlgType = DlgType;
    request.Buttons = Buttons;
    request.HelpCtx = HelpCtx;
    request.DefaultButton = DefaultButton;
    request.X = X;
    request.Y = Y;
    return TNVXDialogService::Current().MessageDlg(request);
}

int StyledTaskMessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                         TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton, int X, int Y,
                         int AutoClickDelay, bool UseCommandLinks, const QString& HelpFileName) {
    // The argument order differs here: position and help file come before the default button. No
    // custom flags are passed, so the dialog keeps its own.
    return DoStyledTaskMessageDlg(Title, Msg, DlgType, Buttons, HelpCtx, X, Y, HelpFileName, DefaultButton,
                                  AutoClickDelay, UseCommandLinks, false, {});
}

int DoStyledTaskMessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                           TMsgDlgButtons Buttons, int HelpCtx, int X, int Y, const QString& HelpFileName,
                           TMsgDlgBtn DefaultButton, int AutoClickDelay, bool UseCommandLinks,
                           bool UseCustomFlags, TTaskDialogFlags CustomFlags,
                           const QStringList& ButtonCaptions) {
    // An empty set becomes a single OK, so there is always a button to answer with.
    if (Buttons.IsEmpty()) Buttons = {mbOK};
    TStyledTaskDialog dialog;
    dialog.Position = {X, Y};
    // A new dialog starts with OK and Cancel as common buttons; without this they would appear
    // beside the requested ones.
    dialog.CommonButtons = {};
    dialog.SetMessageDefaultButton(DefaultButton);
    if (AutoClickDelay > 0) {
        dialog.AutoClick = true;
        dialog.AutoClickDelay = AutoClickDelay;
    }
    dialog.SetUseCommandLinks(UseCommandLinks);
    // Replaces the whole set, including the command-link flag set just above, so a caller wanting
    // links with custom flags must include tfUseCommandLinks in them.
    if (UseCustomFlags) dialog.Flags = CustomFlags;

    // In command-link mode OK and Cancel beside Yes and No stay plain buttons under the links.
    int added = 0;
    // Buttons are added in enum order, whatever order the caller named them in. The counter moves
    // only for custom buttons: with Yes, No and Cancel outside link mode and the captions "Save"
    // and "Discard", Yes shows "Save", No shows "Discard" and Cancel keeps its standard caption.
    for (int b = 0; b < MsgDlgBtnCount; ++b) {
        const TMessageButton& entry = messageButton(TMsgDlgBtn(b));
        if (!Buttons.Contains(entry.Button)) continue;
        // Leaving the loop step here, before the counter moves, means that this OK uses up none of
        // the caller's captions; the same holds for Cancel below.
        if (UseCommandLinks && entry.Button == mbOK && Buttons.Contains(mbYes)) {
            dialog.CommonButtons.Include(tcbOk);
            continue;
        }
        if (UseCommandLinks && entry.Button == mbCancel && Buttons.Contains(mbNo)) {
            dialog.CommonButtons.Include(tcbCancel);
            continue;
        }
        TTaskDialogButtonItem item;
        item.Caption = added < ButtonCaptions.size() ? ButtonCaptions.at(added) : entry.Caption();
        ++added;
        // Only warnings and confirmations get a hint, built as a verb, a space and the words for
        // the operation. The null test is needed for the buttons that have no verb.
        if ((DlgType == mtWarning || DlgType == mtConfirmation) && entry.HintVerb)
            item.CommandLinkHint = entry.HintVerb() + u' ' + NVXButtonMessages::MsgDlgTheOperation();
        item.Default = entry.Button == DefaultButton;
        item.ModalResult = entry.Result;
        dialog.Buttons.push_back(item);
    }
    dialog.Caption = GetDialogTypeCaption(DlgType);
    // Right-to-left layout is added only to the dialog's own flags; custom flags decide that for
    // themselves, while the link flag below is added to either.
    if (!UseCustomFlags && QGuiApplication::isRightToLeft()) dialog.Flags.Include(tfRtlLayout);
    if (Msg.contains(QLatin1String("<A HREF="))) dialog.Flags.Include(tfEnableHyperlinks);
    dialog.HelpContext = HelpCtx;
    dialog.HelpFile = HelpFileName;
    dialog.MainIcon = DialogTypeIcon(DlgType);
    dialog.Text = Msg;
    // An empty title is filled with the type's caption, such as the one for a warning, because
    // UseTitleInMessageDlg is true on a new dialog.
    dialog.Title = !Title.isEmpty() || !dialog.UseTitleInMessageDlg ? Title : dialog.Caption;
    return dialog.Execute() ? dialog.ModalResult : 0;
}
