/*
 * Puts a button into a line edit that opens a picker, dialog or file according to the edit's
 * style, and keeps the text in that style's format. TNVXEditButton does the work for a host behind
 * INVXButtonEditHost; TNVXButtonEdit is edit and host in one. A click or a shortcut goes to the
 * host's ButtonClick, which calls Perform, and a chosen file, folder or colour comes back through
 * WriteValue. For dates and times the edit sets the mask on entering and parses and reformats the
 * text on leaving.
 */
#include "controls/edits/NVXButtonEdit.h"

#include "controls/edits/FNVCalendarView.h"
#include "controls/edits/FNVClock.h"
#include "controls/dialogs/NVXForms.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXIconResources.h"

#include "core/NVCommonMessages.h"
#include "core/NVGraphicUtils.h"
#include "core/NVStrUtils.h"
#include "core/NVWin32.h"

#include "platform/SysUtils.h"

#include <QAction>
#include <QFileInfo>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>

namespace {

// Qt's input mask for the colour: six optional hexadecimal digits in upper case. The library's mask
// language has no hexadecimal place, so the translated mask would also take other letters.
const QString colorInputMask = QStringLiteral(">hhhhhh; ");

QString iconName(TButtonEditStyle style) {
    return TNVXButtonEdit::IsDateTimeStyle(style) ? QStringLiteral("calendar") : QStringLiteral("magnify");
}

} // namespace

TNVXEditButton::TNVXEditButton(QLineEdit* edit, INVXButtonEditHost* host)
    : m_edit(edit), m_host(host), m_action(new QAction(edit)), m_shortCut(Qt::Key_F3) {
    NVXIconResources::EnsureLoaded();
    m_action->setObjectName(QStringLiteral("ButtonEditButton"));
    m_action->setIcon(QIcon(NVXIconResources::SvgResource(iconName(m_style))));
    edit->addAction(m_action, QLineEdit::TrailingPosition);
    // The click goes to the host rather than straight to Perform, so the host decides what it
    // does. With the edit as context, the connection ends when the edit is destroyed.
    QObject::connect(m_action, &QAction::triggered, edit, NVXGuard::Slot([host] { host->ButtonClick(); }));
}

// Returns false for the style already set, so that the caller leaves the mask alone.
bool TNVXEditButton::SetStyle(TButtonEditStyle value) {
    if (value == m_style) return false;
    m_style = value;
    m_action->setIcon(QIcon(NVXIconResources::SvgResource(iconName(m_style))));
    return true;
}

void TNVXEditButton::SetWidth(int value) {
    m_width = value;
    applyCollapsed();
}

void TNVXEditButton::SetCollapsed(bool value) {
    m_collapsed = value;
    applyCollapsed();
}

void TNVXEditButton::applyCollapsed() {
    if (m_collapsed) {
        m_edit->setFixedWidth(TNVXButtonEdit::CollapsedWidth(m_width));
    } else {
        // setFixedWidth sets both limits, so both have to be lifted. SetWidth also comes through
        // here on an edit that is not collapsed, and limits set elsewhere are then overwritten.
        m_edit->setMinimumWidth(0);
        m_edit->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

bool TNVXEditButton::KeyDown(QKeyEvent* event) {
    const int key = event->key();
    // Without the keypad flag, Alt+Down on the numeric keypad counts too. The shortcut key is
    // matched whatever the modifiers.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Down && modifiers == Qt::AltModifier) || key == m_shortCut ||
        (m_collapsed && key == Qt::Key_Space)) {
        event->accept();
        NVXGuard::Run([this] { m_host->ButtonClick(); });
        return true;
    }
    // In a collapsed edit these keys clear the whole value through the host instead of deleting
    // one character.
    if (m_collapsed && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        event->accept();
        NVXGuard::Run([this] { m_host->ClearValue(); });
        return true;
    }
    return false;
}

// Called after the edit has handled the key, so whatever the edit does on Enter is done before the
// button acts.
void TNVXEditButton::KeyHandled(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_style == besEllipsis) {
        event->accept();
        NVXGuard::Run([this] { m_host->ButtonClick(); });
    }
}

// Returns the pop-up for the date and time styles when one opened, otherwise null: the dialogs run
// to their end in here and write their result themselves.
TfmCalPopBase* TNVXEditButton::Perform() {
    // A locked host may still have its file opened, as that writes nothing back to the edit.
    if (m_host->Locked()) {
        if (m_style == besFile) openFile();
        return nullptr;
    }
    // A handler set from outside replaces the built-in picker altogether, but is not reached while
    // the host is locked.
    if (OnButtonEditClick) {
        OnButtonEditClick();
        return nullptr;
    }
    TfmCalPopBase* popup = nullptr;
    switch (m_style) {
    case besDate:
    case besDateHHMM:
    case besDateHHMMSS:
        popup = FNVCalendarView::ShowCalendarPopup(m_edit, m_style, {}, m_host->DateTimeFormat());
        break;
    case besTime:
    case besTimeHHMMSS:
        popup = FNVClock::ShowClockPopup(m_edit, m_style);
        break;
    case besFile:
        chooseFile();
        break;
    case besFolder:
        chooseFolder();
        break;
    case besColor:
        chooseColor();
        break;
    default:
        break;
    }
    // The pop-up gets a test instead of a result, so it can ask about the host's state while it is
    // open. The host is held as a plain pointer and has to outlive that use.
    if (popup != nullptr) popup->SetCanChange([host = m_host] { return host->CanChange(); });
    return popup;
}

void TNVXEditButton::openFile() {
    QString fileName;
    NVWin32::ExpandPathMacros(0, m_host->FileNameToOpen().trimmed(), fileName);
    // An empty name, a folder or a missing file opens nothing.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile())
        NVWin32::OpenFileWithOpeners(m_edit, 0, fileName, m_host->FileComponent());
}

void TNVXEditButton::chooseFile() {
    // Splits the text into folder and name: D:\docs\a.txt becomes the folder D:/docs/, whose path
    // macros are expanded, and the name a.txt. Without a slash lastIndexOf gives -1, so mid(0)
    // takes the whole text as the name and the folder stays empty.
    const QString current = QString(m_edit->text().trimmed()).replace(u'\\', u'/');
    const qsizetype slash = current.lastIndexOf(u'/');
    QString folder;
    if (slash >= 0) NVWin32::ExpandPathMacros(0, current.left(slash + 1), folder);
    const QString name = current.mid(slash + 1);
    QString fileName = folder.isEmpty() ? name : (folder.endsWith(u'/') ? folder : folder + u'/') + name;
    if (!NVXForms::OpenFileDialog(fileName, m_host->DialogTitle(), m_host->DialogFilter(), BeforeFileDialog,
                                  m_edit))
        return;
    const QFileInfo chosen(fileName);
    // The reverse of the expansion above: the folder goes back to path macros before the name is
    // added. A root folder already ends with a slash, hence the test.
    QString chosenFolder = chosen.absolutePath();
    NVWin32::CollapsePathMacros(0, chosenFolder);
    if (!chosenFolder.endsWith(u'/')) chosenFolder += u'/';
    const QString result = chosenFolder + chosen.fileName();
    m_host->WriteValue(result, result);
}

void TNVXEditButton::chooseFolder() {
    QString initial;
    NVWin32::ExpandPathMacros(0, m_edit->text().trimmed(), initial);
    const std::optional<QString> chosen = TNVXDialogService::Current().SelectFolder(m_edit, {}, initial);
    // A cancelled dialog and an empty answer both leave the edit as it is.
    if (!chosen || chosen->isEmpty()) return;
    QString folder = *chosen;
    NVWin32::CollapsePathMacros(0, folder);
    m_host->WriteValue(folder, folder);
}

void TNVXEditButton::chooseColor() {
    TColor color = NVGraphicUtils::HexToColor(m_edit->text().trimmed());
    if (!NVXForms::ColorDialog(color, {}, BeforeColorDialog, m_edit)) return;
    // Text and value differ here, unlike for files and folders: hexadecimal digits for display and
    // the TColor itself. This edit's own WriteValue uses the text alone.
    m_host->WriteValue(NVGraphicUtils::ColorToHex(color), color);
}

TNVXButtonEdit::TNVXButtonEdit(QWidget* parent) : TNVXMaskEdit(parent), m_button(this, this) {}

void TNVXButtonEdit::SetButtonEditStyle(TButtonEditStyle value) {
    if (m_button.SetStyle(value)) applyStyleMask();
}

void TNVXButtonEdit::applyStyleMask() {
    const QString mask = NVXButtonEdit::StyleEditMask(ButtonEditStyle());
    // A style without a mask leaves any earlier one in place. A mask already in force is not set
    // again; one that leaveDateTime took off an empty edit is put back when the focus returns.
    if (mask.isEmpty() || (mask == EditMask() && !inputMask().isEmpty())) return;
    SetEditMask(mask);
    // Has to follow SetEditMask, so that the hexadecimal mask is the one that stays.
    if (ButtonEditStyle() == besColor) setInputMask(colorInputMask);
}

// Gives 0 for other styles and for text that does not parse. Midnight in a time style is 0 as
// well, so the result alone does not tell the two apart.
TDateTime TNVXButtonEdit::DateTimeValue() const {
    TDateTime value = 0;
    if (!isDateTimeInput() || !TryStrToDateTime(text().trimmed(), value)) return 0;
    return value;
}

void TNVXButtonEdit::SetDateTimeValue(TDateTime value) {
    setText(isDateTimeInput() ? FormatDateTime(NVXButtonEdit::StyleDateTimeFormat(ButtonEditStyle()), value)
                              : DateTimeToStr(value));
}

bool TNVXButtonEdit::CanChange() const {
    return isEnabled() && !isReadOnly();
}

void TNVXButtonEdit::WriteValue(const QString& text, const QVariant& /*value*/) {
    setText(text);
}

void TNVXButtonEdit::ClearValue() {
    clear();
}

QString TNVXButtonEdit::DialogTitle() const {
    return NVCommonMessages::MsgDefaultDialogTitle();
}

QString TNVXButtonEdit::DialogFilter() const {
    return NVCommonMessages::MsgAllFilesFilter();
}

void TNVXButtonEdit::keyPressEvent(QKeyEvent* event) {
    // A key the button takes must not reach the edit, where Space or Delete would change the text.
    if (m_button.KeyDown(event)) return;
    TNVXMaskEdit::keyPressEvent(event);
    m_button.KeyHandled(event);
}

void TNVXButtonEdit::focusInEvent(QFocusEvent* event) {
    applyStyleMask();
    TNVXMaskEdit::focusInEvent(event);
}

void TNVXButtonEdit::focusOutEvent(QFocusEvent* event) {
    TNVXMaskEdit::focusOutEvent(event);
    // a picker opening at the edit takes the focus only for a while: the text is not left yet
    if (event->reason() != Qt::PopupFocusReason && isDateTimeInput()) leaveDateTime();
}

void TNVXButtonEdit::leaveDateTime() {
    if (IsEmpty()) {
        // The mask goes first: under a mask, clear() would leave the separators standing in the
        // edit.
        SetEditMask({});
        clear();
        return;
    }
    TDateTime value = 0;
    // a text that is no date or time is reported, and the user gets the edit back to mend it
    if (!NVXGuard::Run([&] { value = StrToDateTime(text().trimmed()); })) {
        setFocus(Qt::OtherFocusReason);
        return;
    }
    // Going through the value brings every spelling StrToDateTime accepts to the one format of the
    // style.
    setText(FormatDateTime(NVXButtonEdit::StyleDateTimeFormat(ButtonEditStyle()), value));
}

void TNVXButtonEdit::ButtonClick() {
    m_button.Perform();
}

namespace NVXButtonEdit {

namespace {

// The date part of a mask: a place for every letter of the fixed date format, in its order.
QString dateMask() {
    // A format such as dd.mm.yyyy gives 99/99/9999: each letter becomes a digit place and whatever
    // stands between them a slash.
    QString mask;
    for (const QChar c : NVStrUtils::DateFormat4())
        mask += c.isLetter() ? u'9' : u'/';
    return mask;
}

} // namespace

QString StyleEditMask(TButtonEditStyle style) {
    switch (style) {
    case besDate:
        return u'!' + dateMask() + QStringLiteral(";1; ");
    case besDateHHMM:
        return u'!' + dateMask() + QStringLiteral(" 99:99;1; ");
    case besDateHHMMSS:
        return u'!' + dateMask() + QStringLiteral(" 99:99:99;1; ");
    case besTime:
        return QStringLiteral("!99:99;1; ");
    case besTimeHHMMSS:
        return QStringLiteral("!99:99:99;1; ");
    case besColor:
        return QStringLiteral(">aaaaaa;1; ");
    default:
        return {};
    }
}

// These formats and the masks of StyleEditMask belong together: the formatted text is set into an
// edit that may carry the mask, so a change to one needs a look at the other.
QString StyleDateTimeFormat(TButtonEditStyle style) {
    switch (style) {
    case besDate:
        return NVStrUtils::DateFormat4();
    case besDateHHMM:
        return NVStrUtils::ShortDateTimeFormat();
    case besDateHHMMSS:
        return NVStrUtils::LongDateTimeFormat();
    case besTime:
        return NVStrUtils::ShortTimeFormat();
    case besTimeHHMMSS:
        return NVStrUtils::LongTimeFormat();
    default:
        return {};
    }
}

} // namespace NVXButtonEdit
