/*
 * Edits a field whose text is a list of values joined by semicolons. LoadValues splits the text
 * into entries that pair the stored part with the form shown, and FillListBox puts them in the
 * list in the same order. Add, Remove and ClearAll change the entries first, then refill the list,
 * and WriteToField joins the stored parts back into the field. m_oldValue remembers the text last
 * loaded or written, which avoids needless reloads, and m_updatingField keeps the control from
 * reacting to its own write. For references the lookup button takes the place of the add button.
 */
#include "databinding/controls/NVXDBMultiValue.h"

#include "controls/edits/NVXCtrls.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "core/NVCommonMessages.h"
#include "core/NVStrUtils.h"
#include "databinding/controls/NVXDBGlyphs.h"
#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

constexpr int ButtonSize = 22;

// The stored part as its typed value; nothing when it does not convert.
std::optional<QDate> storedDate(const QString& stored) {
    try {
        const QVariant date = NVStrUtils::YYYYMMDDToDate(stored);
        // The parser can fail by throwing or by answering something other than a valid date; both
        // end as no value.
        if (date.typeId() == QMetaType::QDate && date.toDate().isValid()) return date.toDate();
    } catch (const Exception&) {
    }
    return std::nullopt;
}

// A number part through its parser; nothing for a blank part or one the parser refuses.
template <class F>
auto storedNumber(const QString& stored, F parse) -> std::optional<decltype(parse(stored))> {
    // Blank parts are sorted out before parsing, so they count as not converted, whatever the
    // parser would make of them.
    if (stored.trimmed().isEmpty()) return std::nullopt;
    try {
        return parse(stored);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<Currency> storedAmount(const QString& stored) {
    return storedNumber(stored, NVStrUtils::DotTextToCurrency);
}

std::optional<double> storedFloat(const QString& stored) {
    return storedNumber(stored, NVStrUtils::DotTextToFloat);
}

QString referenceId(const QString& text) {
    // Splits at the first ": ", so a description may contain another one: "ab12: Smith: Son" gives
    // "AB12". Text without the separator is taken whole.
    const qsizetype separator = text.indexOf(QStringLiteral(": "));
    return (separator < 0 ? text : text.left(separator)).toUpper();
}

QString shownAmount(Currency amount) {
    const FormatSettings& fs = FormatSettings::Current();
    return NVStrUtils::FormatAmount(fs.DecimalSeparator, fs.ThousandSeparator, amount);
}

} // namespace

namespace NVXDBMultiValue {

// Turns a stored part into what the list shows. An empty result tells LoadValues that the part
// does not convert, which is different from an empty string that is shown as such. References and
// strings convert in every case.
std::optional<QString> ShownForm(TMultiValueContentType type, const QString& stored) {
    switch (type) {
    case mcReference:
        return referenceId(stored);
    case mcDate:
        if (const auto date = storedDate(stored)) return DateToStr(DateTime::FromQDate(*date));
        return std::nullopt;
    case mcInteger: {
        qint64 value = 0;
        if (TryStrToInt64(stored, value)) return QString::number(value);
        return std::nullopt;
    }
    case mcCurrency:
        if (const auto amount = storedAmount(stored)) return shownAmount(*amount);
        return std::nullopt;
    case mcFloat:
        if (const auto number = storedFloat(stored)) return FloatToStr(*number);
        return std::nullopt;
    case mcString:
        return stored;
    }
    return std::nullopt;
}

// Gives the value used for ordering, so numbers and dates compare by size instead of by their
// text. An invalid variant stands for a part that does not convert.
QVariant TypedValue(TMultiValueContentType type, const QString& stored) {
    switch (type) {
    case mcDate:
        if (const auto date = storedDate(stored)) return *date;
        return {};
    case mcInteger: {
        qint64 value = 0;
        return TryStrToInt64(stored, value) ? QVariant(value) : QVariant();
    }
    case mcCurrency:
        if (const auto amount = storedAmount(stored)) return amount->Raw();
        return {};
    case mcFloat:
        if (const auto number = storedFloat(stored)) return *number;
        return {};
    case mcReference:
        return referenceId(stored);
    case mcString:
        return stored;
    }
    return {};
}

bool Less(TMultiValueContentType type, const QString& stored1, const QString& stored2) {
    const QVariant value1 = TypedValue(type, stored1);
    const QVariant value2 = TypedValue(type, stored2);
    // Parts that convert come before those that do not, and the latter are ordered by their text.
    // As integers, "9" comes before "10" and both before "abc"; plain text order would put "10"
    // first.
    if (value1.isValid() != value2.isValid()) return value1.isValid();
    if (!value1.isValid()) return stored1 < stored2;
    return QVariant::compare(value1, value2) == QPartialOrdering::Less;
}

QString ReferenceDisplayText(const QString& entry) {
    const qsizetype separator = entry.indexOf(QStringLiteral(": "));
    if (separator < 0) return entry;
    const QString id = entry.left(separator);
    // The id is hidden when it is a key, either 32 characters that form a GUID or a GUID written
    // out. A readable code is kept: "CUST1: Smith" is shown whole, while a GUID before ": Smith"
    // leaves "Smith".
    const bool key = id.size() == 32 && !QUuid::fromString(NVStrUtils::KeyToGuidString(id)).isNull();
    if (!key && QUuid::fromString(id).isNull()) return entry;
    return entry.mid(separator + 2);
}

} // namespace NVXDBMultiValue

// ---------------------------------------------------------------------------------------------

TNVDbMultiValue::TNVDbMultiValue(QWidget* parent)
    : TNVXPanel(parent), TNVXBoundLabelOwner(this), m_binding(this), m_buttonsPanel(new TNVXPanel(this)),
      m_listBox(new TNVXListBox(this)), m_popupMenu(new QMenu(this)) {
    SetBevelOuter(bvNone);
    m_buttonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    m_buttonsPanel->SetBevelOuter(bvNone);
    m_buttonsPanel->setFixedHeight(ButtonSize);
    m_buttonsPanel->installEventFilter(this);
    m_listBox->setObjectName(QStringLiteral("ListBox"));
    m_listBox->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_buttonsPanel);
    layout->addWidget(m_listBox);
    setFocusPolicy(Qt::StrongFocus);
    // The list holds the keyboard focus on the panel's behalf, which is why eventFilter has to
    // catch the command keys there.
    setFocusProxy(m_listBox);
    m_popupMenu->setObjectName(QStringLiteral("MultiValuePopUpMenu"));
    // The order of these four calls matters: each adds a menu action, and UpdateButtons pairs
    // actions with buttons by position.
    m_addButton =
        CreateButton(NVCommonMessages::MsgAddElement(), QStringLiteral("BTN_PLUS"), &TNVDbMultiValue::Add);
    m_deleteButton = CreateButton(NVCommonMessages::MsgRemoveElement(), QStringLiteral("BTN_MINUS"),
                                  &TNVDbMultiValue::Remove);
    m_lookupButton = CreateButton(NVCommonMessages::MsgOpenSelection(), QStringLiteral("BTN_ELLIPSIS"),
                                  &TNVDbMultiValue::Lookup);
    m_deleteAllButton = CreateButton(NVCommonMessages::MsgDeleteAll(), QStringLiteral("BTN_CLEAN"),
                                     &TNVDbMultiValue::ClearAll);
    m_addButton->setObjectName(QStringLiteral("AddButton"));
    m_deleteButton->setObjectName(QStringLiteral("DeleteButton"));
    m_lookupButton->setObjectName(QStringLiteral("LookupButton"));
    m_deleteAllButton->setObjectName(QStringLiteral("DeleteAllButton"));
    // The caption shares the buttons' row, left of them.
    if (BoundLabel()) BoundLabel()->SetTopOffSet(ButtonSize);
    connect(m_listBox, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadValues(); };
    link.OnActiveChange = [this] { UpdateButtons(); };
    link.OnEditingChange = [this] { UpdateButtons(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    LayoutButtons();
    UpdateButtons();
}

TNVDbMultiValue::~TNVDbMultiValue() {
    // The callbacks capture this. They are cleared before the members are destroyed, so that a
    // late notification cannot reach the entries or the list.
    m_binding.DataLink().OnDataChange = nullptr;
    m_binding.DataLink().OnActiveChange = nullptr;
    m_binding.DataLink().OnEditingChange = nullptr;
}

QPushButton* TNVDbMultiValue::CreateButton(const QString& hint, const QString& glyphName,
                                           void (TNVDbMultiValue::*command)()) {
    auto* button = new QPushButton(m_buttonsPanel);
    button->setToolTip(hint);
    button->setIcon(NVXDBGlyphs::Glyph(glyphName));
    // A click on a button leaves the focus where it is, so using the mouse does not count as
    // leaving the list.
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    QAction* action = m_popupMenu->addAction(hint);
    // The button and its menu action share this one call, so both run the same command under the
    // same guard for the exceptions it may throw.
    const auto run = [this, command] { NVXGuard::Run([this, command] { (this->*command)(); }); };
    connect(button, &QPushButton::clicked, this, run);
    connect(action, &QAction::triggered, this, run);
    return button;
}

void TNVDbMultiValue::SetDataField(const QString& value) {
    m_binding.SetDataField(value);
    // Another field may hold the same text. Without forgetting the old one, LoadValues would take
    // it as already loaded and return.
    m_oldValue.clear();
    LoadValues();
}

void TNVDbMultiValue::SetReadOnly(bool value) {
    m_binding.SetReadOnly(value);
    UpdateButtons();
}

void TNVDbMultiValue::SetContentType(TMultiValueContentType value) {
    m_contentType = value;
    // The text is unchanged but its meaning is not: the parts have to be converted again under the
    // new type, so the early return in LoadValues must not apply.
    m_oldValue.clear();
    m_values.clear();
    LoadValues();
    // The new type may swap the add and lookup buttons.
    LayoutButtons();
}

void TNVDbMultiValue::SetSorted(bool value) {
    m_sorted = value;
    // Turning sorting off keeps the present order; the order in the field is not restored.
    if (!value) return;
    // Entries that compare equal keep their relative order. The field is not written here; the
    // sorted order reaches it with the next change to the list.
    std::stable_sort(m_values.begin(), m_values.end(), [this](const TEntry& a, const TEntry& b) {
        return NVXDBMultiValue::Less(m_contentType, a.Stored, b.Stored);
    });
    FillListBox();
}

void TNVDbMultiValue::SetOnGetReferenceValue(TGetReferenceValue handler) {
    m_onGetReferenceValue = std::move(handler);
    // Forces a reload, because the descriptions in the entries come from the handler and would
    // otherwise stay those of the previous one.
    m_oldValue.clear();
    m_values.clear();
    LoadValues();
}

bool TNVDbMultiValue::IsEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->IsNull();
}

QStringList TNVDbMultiValue::Values() const {
    QStringList values;
    for (const TEntry& entry : m_values)
        values << entry.Shown;
    return values;
}

QStringList TNVDbMultiValue::StoredValues() const {
    QStringList values;
    for (const TEntry& entry : m_values)
        values << entry.Stored;
    return values;
}

TNVDbMultiValue::TEntry TNVDbMultiValue::MakeEntry(const QString& stored, const QString& shown) const {
    TEntry entry{stored, shown};
    if (m_contentType == mcReference && m_onGetReferenceValue) {
        QString description;
        m_onGetReferenceValue(const_cast<TNVDbMultiValue*>(this), stored, description);
        // The description goes into the shown form alone, as "AB12: Smith"; the stored part stays
        // "AB12", so descriptions do not get into the field. An empty description leaves the entry
        // as it was.
        if (!description.isEmpty()) entry.Shown = stored + QStringLiteral(": ") + description;
    }
    return entry;
}

int TNVDbMultiValue::InsertEntry(const TEntry& entry) {
    qsizetype at = m_values.size();
    if (m_sorted)
        for (qsizetype i = 0; i < m_values.size(); ++i)
            if (NVXDBMultiValue::Less(m_contentType, entry.Stored, m_values.at(i).Stored)) {
                at = i;
                break;
            }
    m_values.insert(at, entry);
    return int(at);
}

void TNVDbMultiValue::LoadValues() {
    // The write in WriteToField can come back as a data change while the entries are already
    // right.
    if (m_updatingField) return;
    const TField* field = m_binding.Field();
    // An inactive link counts as an empty field, so the list does not keep showing values of a
    // closed data set.
    const QString text = field && m_binding.DataLink().Active() ? field->AsString() : QString();
    // Unchanged text needs no rebuild and no new calls to the reference handler. Empty text goes
    // on, so that the list and the buttons are refreshed.
    if (text == m_oldValue && !text.isEmpty()) return;
    if (text.isEmpty() && m_values.isEmpty()) {
        m_oldValue.clear();
        FillListBox();
        return;
    }
    m_values.clear();
    if (!text.isEmpty()) {
        // Empty parts are kept: "a;;b" gives three entries, and joining them again gives the same
        // text when the list is not sorted.
        for (const QString& part : text.split(u';')) {
            // What does not convert is kept as it was stored: loading never loses or refuses a value.
            const std::optional<QString> shown = NVXDBMultiValue::ShownForm(m_contentType, part);
            if (!shown) {
                InsertEntry({part, part});
                continue;
            }
            // References are reduced to their upper-case id, so "ab12: Smith" becomes "AB12" in
            // the entry. Other types keep the original text, so an integer shown in another form
            // is still written back as it was stored.
            const QString stored = m_contentType == mcReference ? *shown : part;
            InsertEntry(MakeEntry(stored, *shown));
        }
    }
    m_oldValue = text;
    FillListBox();
}

void TNVDbMultiValue::FillListBox() {
    // Rows of the list and indexes of m_values must match, because Remove uses the row as an
    // index. Clearing loses the current row, so its number is restored when it still exists; after
    // an insertion or removal that row may hold another value, and the caller sets it afterwards.
    const int row = m_listBox->currentRow();
    m_listBox->clear();
    for (const TEntry& entry : std::as_const(m_values))
        m_listBox->addItem(m_contentType == mcReference ? NVXDBMultiValue::ReferenceDisplayText(entry.Shown)
                                                        : entry.Shown);
    if (row >= 0 && row < m_listBox->count()) m_listBox->setCurrentRow(row);
    UpdateButtons();
}

void TNVDbMultiValue::WriteToField() {
    TField* field = m_binding.Field();
    if (m_updatingField || !field || !m_binding.DataLink().Active()) return;
    const QString text = StoredValues().join(u';');
    // SetAsString can notify this control, and LoadValues would then compare against the outdated
    // m_oldValue and rebuild the list. The flag is taken back on failure too, or later data
    // changes would be ignored for good.
    m_updatingField = true;
    try {
        field->SetAsString(text);
    } catch (...) {
        m_updatingField = false;
        throw;
    }
    m_updatingField = false;
    // Set after the write succeeded, so a later notification with the same text leaves the list
    // alone.
    m_oldValue = text;
}

void TNVDbMultiValue::UpdateButtons() {
    const bool canModify = m_binding.DataLink().CanModify();
    const bool reference = m_contentType == mcReference;
    const struct {
        QPushButton* button;
        bool enabled;
        bool visible;
    } states[] = {
        {m_addButton, canModify && !reference, !reference},
        {m_deleteButton, canModify && m_listBox->currentRow() >= 0, true},
        {m_lookupButton, canModify && reference, reference},
        {m_deleteAllButton, canModify && !m_values.isEmpty(), true},
    };
    // The first four actions belong to states in the same order. A new command needs its place in
    // both the constructor and this table, and further actions must come after them.
    const QList<QAction*> actions = m_popupMenu->actions();
    for (qsizetype i = 0; i < std::ssize(states); ++i) {
        states[i].button->setEnabled(states[i].enabled);
        states[i].button->setVisible(states[i].visible);
        actions.at(i)->setEnabled(states[i].enabled);
        actions.at(i)->setVisible(states[i].visible);
    }
}

void TNVDbMultiValue::LayoutButtons() {
    // Flush with the right edge: the last button ends where the panel does, none of it clipped.
    const int width = m_buttonsPanel->width();
    const QSize size(ButtonSize, ButtonSize);
    QPushButton* first = m_contentType == mcReference ? m_lookupButton : m_addButton;
    QPushButton* other = m_contentType == mcReference ? m_addButton : m_lookupButton;
    // The three buttons in use take fixed places from the right. In a panel 100 wide they start at
    // 34, 56 and 78, and the last ends at 100.
    first->setGeometry(QRect(QPoint(width - 3 * ButtonSize, 0), size));
    m_deleteButton->setGeometry(QRect(QPoint(width - 2 * ButtonSize, 0), size));
    m_deleteAllButton->setGeometry(QRect(QPoint(width - ButtonSize, 0), size));
    // The button the type does not use gets an empty rectangle and is hidden by UpdateButtons.
    other->setGeometry(QRect());
    UpdateButtons();
}

std::optional<TNVDbMultiValue::TEntry> TNVDbMultiValue::AskValue() {
    TNVXDialogService& dialogs = TNVXDialogService::Current();
    const QString caption = NVCommonMessages::MsgInputValueCaption();
    const TField* field = m_binding.Field();
    // Also guards the next statement: without a field both casts give null, the prompt stays empty
    // and the field is not touched.
    const bool libraryString =
        qobject_cast<const TNVStringField*>(field) || qobject_cast<const TNVWideStringField*>(field);
    const QString prompt = libraryString ? field->property("EditCaption").toString() : QString();
    switch (m_contentType) {
    case mcReference:
    case mcString: {
        const bool reference = m_contentType == mcReference;
        const auto text =
            dialogs.InputStringValue({.Caption = caption, .Prompt = prompt, .UpperCase = reference});
        if (!text) return std::nullopt;
        // A description typed along with the id is dropped here; Add passes the entry to
        // MakeEntry, which asks the handler for the current one.
        const QString stored = reference ? referenceId(*text) : *text;
        return TEntry{stored, stored};
    }
    case mcDate: {
        const auto date =
            dialogs.InputDateValue({.Caption = caption, .Prompt = prompt, .Value = DateTime::Date()});
        if (!date) return std::nullopt;
        // The stored form is fixed, the shown one follows the current date format. Keeping them
        // apart lets the field be read under other regional settings.
        return TEntry{NVStrUtils::DateToYYYYMMDD(DateTime::ToQDate(*date)),
                      DateToStr(DateTime::DateOf(*date))};
    }
    case mcInteger: {
        const auto value = dialogs.InputIntegerValue({.Caption = caption, .Prompt = prompt});
        if (!value) return std::nullopt;
        return TEntry{QString::number(*value), QString::number(*value)};
    }
    case mcCurrency: {
        const auto value = dialogs.InputFloatValue({.Caption = caption, .Prompt = prompt, .Decimals = 2});
        if (!value) return std::nullopt;
        const Currency amount = Currency::FromDouble(*value);
        // The field gets a point and spaces whatever the user's separators are; the list gets the
        // amount with those of the current settings.
        return TEntry{NVStrUtils::FormatAmount(u'.', u' ', amount), shownAmount(amount)};
    }
    case mcFloat: {
        const auto value = dialogs.InputFloatValue({.Caption = caption, .Prompt = prompt, .Decimals = 4});
        if (!value) return std::nullopt;
        const QString stored = NVStrUtils::FloatToDotText(*value);
        // The shown number is read back from the stored text, so the list displays what a later
        // load will display, even if the conversion rounded the input.
        return TEntry{stored, FloatToStr(NVStrUtils::DotTextToFloat(stored))};
    }
    }
    return std::nullopt;
}

void TNVDbMultiValue::Add() {
    // Raises before the dialog opens when the record cannot be edited, so no input is asked for in
    // vain.
    m_binding.CheckEdit(false);
    const std::optional<TEntry> value = AskValue();
    if (!value) {
        UpdateButtons();
        return;
    }
    // Duplicates are judged by the stored form, before anything is changed: a refused value leaves
    // both the list and the field as they were.
    const bool listed = std::any_of(m_values.cbegin(), m_values.cend(),
                                    [&value](const TEntry& entry) { return entry.Stored == value->Stored; });
    if (listed) throw EComponentError(Format(NVCommonMessages::MsgErrValueAlreadyExists(), {value->Shown}));
    const int row = InsertEntry(MakeEntry(value->Stored, value->Shown));
    FillListBox();
    WriteToField();
    // Selected last, since FillListBox restores the old row number and an insertion may have moved
    // the entries below it.
    m_listBox->setCurrentRow(row);
    m_listBox->setFocus();
    UpdateButtons();
}

void TNVDbMultiValue::Remove() {
    m_binding.CheckEdit(false);
    const int row = m_listBox->currentRow();
    // Without a selection there is nothing to remove, though the record may already be in edit
    // state.
    if (row < 0 || row >= m_values.size()) return;
    m_values.removeAt(row);
    FillListBox();
    WriteToField();
    // The entry that moved up is selected, or the new last one: removing row 2 of three selects
    // row 1. An emptied list gives -1, which selects nothing.
    m_listBox->setCurrentRow(std::min(row, int(m_values.size()) - 1));
    m_listBox->setFocus();
    UpdateButtons();
}

void TNVDbMultiValue::Lookup() {
    // Changes nothing itself: OnButtonClick has to do the choosing. A click does not ask for edit
    // state first, while the shortcut does so in keyPressEvent.
    if (isEnabled() && !ReadOnly() && OnButtonClick) OnButtonClick(this);
}

void TNVDbMultiValue::ClearAll() {
    m_binding.CheckEdit(false);
    m_values.clear();
    FillListBox();
    WriteToField();
    UpdateButtons();
}

void TNVDbMultiValue::keyPressEvent(QKeyEvent* event) {
    const QKeySequence pressed(event->keyCombination());
    void (TNVDbMultiValue::*command)() = nullptr;
    // Plus and minus are matched by key alone, with any modifiers and on the keypad too. The
    // shortcut is tried after them and must match with its modifiers.
    if (event->key() == Qt::Key_Plus)
        command = &TNVDbMultiValue::Add;
    else if (event->key() == Qt::Key_Minus)
        command = &TNVDbMultiValue::Remove;
    else if (!m_shortCut.isEmpty() && pressed == m_shortCut)
        command = &TNVDbMultiValue::Lookup;
    if (!command) {
        TNVXPanel::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key asks for edit state first, whichever command it runs.
    NVXGuard::Run([this, command] {
        m_binding.CheckEdit(false);
        (this->*command)();
    });
}

bool TNVDbMultiValue::eventFilter(QObject* watched, QEvent* event) {
    // The buttons are placed by hand, not by a layout, so a new panel width has to move them.
    if (watched == m_buttonsPanel && event->type() == QEvent::Resize) LayoutButtons();
    if (watched == m_listBox && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        // The focus is in the list, so these keys arrive there first. They are handed to the panel
        // and not passed on, which keeps the list from also acting on them, for example in its
        // search by typed characters.
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Minus || pressed == m_shortCut) {
            keyPressEvent(key);
            return true;
        }
    }
    if (watched == m_listBox && event->type() == QEvent::MouseButtonRelease) UpdateButtons();
    return TNVXPanel::eventFilter(watched, event);
}

void TNVDbMultiValue::contextMenuEvent(QContextMenuEvent* event) {
    // The actions need no preparation here because UpdateButtons keeps their state in step with
    // the buttons. popup returns at once, and the chosen action runs through its own signal.
    m_popupMenu->popup(event->globalPos());
}
