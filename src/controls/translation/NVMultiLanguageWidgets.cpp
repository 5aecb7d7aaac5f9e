/*
 * Carries captions between widgets and the strings of a translation list. A registry holds, for
 * each kind of property, a table from Qt class names to adapters, which are pairs of a read and a
 * write function. TCDSTranslatorWidgets takes the kind from the row on which the translation list
 * currently stands, looks up the adapter for the object's class or its nearest base, and calls it.
 * Properties with several captions travel as one string with a line per caption, joined by
 * JoinCaptions and taken apart by TranslationLines. The registry is filled on first use, and the
 * translators' constructors trigger that so the class names are registered early.
 */
#include "controls/translation/NVMultiLanguageWidgets.h"

#include "controls/bars/CategoryButtons.h"
#include "controls/base/NVXActions.h"
#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/edits/NVXToggleSwitch.h"
#include "platform/db/Field.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QMenuBar>
#include <QMetaProperty>
#include <QPlainTextEdit>

#include <array>

namespace {

// Joins the captions on reading. TranslationLines turns it into a plain "\n" before splitting, so
// values with either line end are understood.
const QString LineBreak = QStringLiteral("\r\n");

// The last caption gets a line break too: "Yes" and "No" become "Yes\r\nNo\r\n". That lets an
// empty last caption survive the way back, because TranslationLines drops just the one empty piece
// after the final break.
QString JoinCaptions(const QStringList& captions) {
    QString text;
    for (const QString& caption : captions)
        text += caption + LineBreak;
    return text;
}

// ---- kind 0: text properties ------------------------------------------------------------------

// A string property the object publishes under exactly this name; invalid when it has none.
QMetaProperty StringProperty(const QObject* object, const char* name) {
    const QMetaObject* meta = object->metaObject();
    // Finds declared properties by exact, case-sensitive name; dynamic properties set at run time
    // are not seen here.
    const int index = meta->indexOfProperty(name);
    if (index < 0) return {};
    const QMetaProperty property = meta->property(index);
    // A property of another type counts as missing, so a translation cannot be written into a
    // number or a flag that happens to have the name.
    return property.metaType().id() == QMetaType::QString ? property : QMetaProperty();
}

// The Qt property that holds what the form files call a caption or a text: the first the object has.
QMetaProperty FirstStringProperty(const QObject* object, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (QMetaProperty property = StringProperty(object, name); property.isValid()) return property;
    return {};
}

// The object's own property of that name goes first. After that "Caption" and "Text", in whatever
// case, are mapped to the Qt names; other names stay unresolved.
QMetaProperty NamedTextProperty(const QObject* object, const QString& propName) {
    if (QMetaProperty property = StringProperty(object, propName.toLatin1().constData()); property.isValid())
        return property;
    // "windowTitle" has to come last because every QWidget has it: a QGroupBox would otherwise get
    // a window title instead of its visible title.
    if (propName.compare(QLatin1String("Caption"), Qt::CaseInsensitive) == 0)
        return FirstStringProperty(object, {"text", "title", "windowTitle"});
    if (propName.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0)
        return FirstStringProperty(object, {"text", "plainText"});
    return {};
}

// An object with a string property of exactly the requested name is not treated as having a hint,
// so that property is read and written directly. Otherwise both tip properties must exist, as they
// do on QWidget and QAction.
bool IsHint(const QObject* object, const QString& propName) {
    return propName.compare(QLatin1String("Hint"), Qt::CaseInsensitive) == 0 &&
           !StringProperty(object, propName.toLatin1().constData()).isValid() &&
           StringProperty(object, "toolTip").isValid() && StringProperty(object, "statusTip").isValid();
}

// A hint is "short|long": the short part is the tool tip, the long one the status tip; a hint
// without "|" is both.
bool ReadText(QObject* object, const QString& propName, QString& value) {
    // The result tells whether the property exists; an existing but empty text gives true with an
    // empty value.
    value.clear();
    if (IsHint(object, propName)) {
        value = NVXActions::JoinHint(object->property("toolTip").toString(),
                                     object->property("statusTip").toString());
        return true;
    }
    const QMetaProperty property = NamedTextProperty(object, propName);
    if (!property.isValid()) return false;
    value = property.read(object).toString();
    return true;
}

void WriteText(QObject* object, const QString& propName, const QString& value) {
    if (IsHint(object, propName)) {
        const qsizetype bar = value.indexOf(u'|');
        // "Open|Opens a file" sets the tool tip "Open" and the status tip "Opens a file". Without
        // a bar the status tip is replaced only where there was one, so an object that showed
        // nothing in the status bar does not start to.
        const bool hadStatus = !object->property("statusTip").toString().isEmpty();
        object->setProperty("toolTip", bar < 0 ? value : value.left(bar));
        if (bar >= 0)
            object->setProperty("statusTip", value.mid(bar + 1));
        else if (hadStatus)
            object->setProperty("statusTip", value);
        return;
    }
    const QMetaProperty property = NamedTextProperty(object, propName);
    // Missing and read-only properties are passed over silently.
    if (property.isValid() && property.isWritable()) property.write(object, value);
}

// ---- kind 1: string lists ---------------------------------------------------------------------

bool ReadPlainLines(QObject* object, const QString&, QString& value) {
    auto* editor = qobject_cast<QPlainTextEdit*>(object);
    const QString text = editor ? editor->toPlainText() : QString();
    // An empty editor must give an empty value; splitting an empty text yields one empty line,
    // which would be joined into a lone line break.
    value = text.isEmpty() ? QString() : JoinCaptions(text.split(u'\n'));
    return editor != nullptr;
}

void WritePlainLines(QObject* object, const QString&, const QString& value) {
    // The value's final line break is dropped by TranslationLines, so reading and writing back
    // adds no blank line. setPlainText replaces the whole document and with it the undo history.
    if (auto* editor = qobject_cast<QPlainTextEdit*>(object))
        editor->setPlainText(NVTrxWidgets::TranslationLines(value).join(u'\n'));
}

// ---- the adapters of this library ---------------------------------------------------------------

template <class T>
NVTrxWidgets::TPropAdapter Captions(std::function<QStringList(T&)> read,
                                    std::function<void(T&, int, const QString&)> write) {
    // Wraps functions written for one widget class into the untyped adapter form. The cast is
    // repeated on reading and writing, and an object of another class reads as not found, which
    // also stops the writer of CaptionListAdapter.
    return NVTrxWidgets::CaptionListAdapter(
        [read](QObject* object, QStringList& captions) {
            T* widget = qobject_cast<T*>(object);
            if (widget) captions = read(*widget);
            return widget != nullptr;
        },
        [write](QObject* object, int index, const QString& caption) {
            if (T* widget = qobject_cast<T*>(object)) write(*widget, index, caption);
        });
}

// An action of a menu bar that shows a caption (separators have none).
QList<QAction*> MenuBarItems(const QMenuBar& bar) {
    // Reader and writer both count through this list, so their indexes agree: with File, a
    // separator and Help, the caption of Help has index 1.
    QList<QAction*> items;
    for (QAction* action : bar.actions())
        if (!action->isSeparator()) items << action;
    return items;
}

using TKindTable = QHash<QByteArray, NVTrxWidgets::TPropAdapter>;
using TRegistry = std::array<TKindTable, NVTrxWidgets::tkToggleSwitch + 1>;

// Builds the table of built-in adapters. A class name used as key also covers derived classes, as
// FindAdapter climbs from the object's class to its bases; kinds without an entry here keep an
// empty table.
TRegistry DefaultAdapters() {
    using namespace NVTrxWidgets;
    TRegistry registry;
    // QObject is the root of the climb, so a text property can be looked for on whatever object is
    // given; ReadText then decides whether it has one.
    registry[tkText].insert("QObject", {ReadText, WriteText});

    registry[tkStrings].insert("QPlainTextEdit", {ReadPlainLines, WritePlainLines});
    registry[tkStrings].insert("QComboBox", Captions<QComboBox>(
                                                [](QComboBox& box) {
                                                    QStringList items;
                                                    for (int i = 0; i < box.count(); ++i)
                                                        items << box.itemText(i);
                                                    return items;
                                                },
                                                [](QComboBox& box, int index, const QString& text) {
                                                    // Renames the item in place, so its data and the
                                                    // current choice stay.
                                                    box.setItemText(index, text);
                                                }));
    registry[tkStrings].insert("QListWidget", Captions<QListWidget>(
                                                  [](QListWidget& list) {
                                                      QStringList items;
                                                      for (int i = 0; i < list.count(); ++i)
                                                          items << list.item(i)->text();
                                                      return items;
                                                  },
                                                  [](QListWidget& list, int index, const QString& text) {
                                                      list.item(index)->setText(text);
                                                  }));

    // the label is the control's own: any widget that holds one
    registry[tkBoundLabel].insert("QWidget",
                                  {[](QObject* object, const QString&, QString& value) {
                                       // The cast decides, not the table key: a widget without
                                       // this base reads as not found and is left alone on
                                       // writing.
                                       auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(object);
                                       value = owner ? owner->BoundCaption() : QString();
                                       return owner != nullptr;
                                   },
                                   [](QObject* object, const QString&, const QString& value) {
                                       if (auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(object))
                                           owner->SetBoundCaption(value);
                                   }});

    registry[tkColumns].insert(
        "QAbstractItemView", CaptionListAdapter(
                                 [](QObject* object, QStringList& captions) {
                                     auto* view = qobject_cast<QAbstractItemView*>(object);
                                     // A view without a model has no columns to name. Answering
                                     // false here also keeps the writer below from running, and it
                                     // relies on that model.
                                     if (!view || !view->model()) return false;
                                     for (int column = 0; column < view->model()->columnCount(); ++column)
                                         captions
                                             << view->model()->headerData(column, Qt::Horizontal).toString();
                                     return true;
                                 },
                                 [](QObject* object, int index, const QString& caption) {
                                     // No test is needed, because CaptionListAdapter calls the
                                     // reader on the same object first and stops when it fails.
                                     // The header text lives in the model, so other views of that
                                     // model are offered the new caption too.
                                     static_cast<QAbstractItemView*>(object)->model()->setHeaderData(
                                         index, Qt::Horizontal, caption);
                                 }));

    registry[tkStatusPanels].insert(
        "QObject", CaptionListAdapter(
                       [](QObject* object, QStringList& captions) {
                           // Status panels are an interface that can sit on different classes,
                           // hence the QObject key and the dynamic cast.
                           auto* panels = dynamic_cast<TNVStatusPanels*>(object);
                           if (!panels) return false;
                           for (int i = 0; i < panels->StatusPanelCount(); ++i)
                               captions << panels->StatusPanelText(i);
                           return true;
                       },
                       [](QObject* object, int index, const QString& caption) {
                           // The reader has just made the same cast successfully, so the pointer
                           // is not null here.
                           dynamic_cast<TNVStatusPanels*>(object)->SetStatusPanelText(index, caption);
                       }));

    registry[tkMenuBar].insert("QMenuBar", Captions<QMenuBar>(
                                               [](QMenuBar& bar) {
                                                   QStringList captions;
                                                   for (const QAction* action : MenuBarItems(bar))
                                                       captions << action->text();
                                                   return captions;
                                               },
                                               [](QMenuBar& bar, int index, const QString& text) {
                                                   // The list is built anew for each caption; changing
                                                   // a text does not move the actions, so the index
                                                   // stays right.
                                                   MenuBarItems(bar).at(index)->setText(text);
                                               }));

    registry[tkButtonGroup].insert("QButtonGroup",
                                   Captions<QButtonGroup>(
                                       [](QButtonGroup& group) {
                                           QStringList captions;
                                           for (const QAbstractButton* button : group.buttons())
                                               captions << button->text();
                                           return captions;
                                       },
                                       [](QButtonGroup& group, int index, const QString& text) {
                                           // The index is the button's place in buttons(), not the
                                           // id it has in the group.
                                           group.buttons().at(index)->setText(text);
                                       }));
    // the radio group makes its buttons from its items: the items are renamed, the choice stays
    registry[tkButtonGroup].insert(
        "TNVXRadioGroup", Captions<TNVXRadioGroup>([](TNVXRadioGroup& group) { return group.Items(); },
                                                   [](TNVXRadioGroup& group, int index, const QString& text) {
                                                       QStringList items = group.Items();
                                                       items[index] = text;
                                                       // The choice must be read before SetItems remakes
                                                       // the buttons and put back afterwards. This runs
                                                       // once per caption, so translating three items
                                                       // rebuilds the group three times.
                                                       const int chosen = group.ItemIndex();
                                                       group.SetItems(items);
                                                       group.SetItemIndex(chosen);
                                                   }));

    registry[tkCategories].insert("TCategoryButtons",
                                  Captions<TCategoryButtons>(
                                      [](TCategoryButtons& bar) {
                                          QStringList captions;
                                          // Covers the captions of the categories themselves, not
                                          // those of the items inside them.
                                          for (int i = 0; i < bar.Categories().Count(); ++i)
                                              captions << bar.Categories().Items(i)->Caption();
                                          return captions;
                                      },
                                      [](TCategoryButtons& bar, int index, const QString& text) {
                                          bar.Categories().Items(index)->SetCaption(text);
                                      }));

    // the captions of the two states: "on", then "off"
    registry[tkToggleSwitch].insert(
        "TNVXToggleSwitch",
        {[](QObject* object, const QString&, QString& value) {
             auto* toggle = qobject_cast<TNVXToggleSwitch*>(object);
             // Unlike the joined lists, this value has no line break after the second caption:
             // "On\r\nOff".
             value = toggle ? toggle->StateCaptionOn() + LineBreak + toggle->StateCaptionOff() : QString();
             return toggle != nullptr;
         },
         [](QObject* object, const QString&, const QString& value) {
             auto* toggle = qobject_cast<TNVXToggleSwitch*>(object);
             if (!toggle) return;
             const QStringList lines = TranslationLines(value);
             // A value with a single line renames the "on" state and leaves "off" as it is.
             if (!lines.isEmpty()) toggle->SetStateCaptionOn(lines.at(0));
             if (lines.size() > 1) toggle->SetStateCaptionOff(lines.at(1));
         }});
    return registry;
}

// The class names of the translation lists for the widgets of this library.
void RegisterClassNames() {
    NVTrxClasses::Register(QStringLiteral("TRadioGroup"), "TNVXRadioGroup");
    NVTrxClasses::Register(QStringLiteral("TButtonGroup"), "QButtonGroup");
    NVTrxClasses::Register(QStringLiteral("TCategoryButtons"), "TCategoryButtons");
    // Two names of the translation lists lead to the same Qt class, so rows written for either one
    // address a QMenuBar.
    NVTrxClasses::Register(QStringLiteral("TActionMainMenuBar"), "QMenuBar");
    NVTrxClasses::Register(QStringLiteral("TMainMenu"), "QMenuBar");
    NVTrxClasses::Register(QStringLiteral("TCustomListView"), "QAbstractItemView");
    NVTrxClasses::Register(QStringLiteral("TToggleSwitch"), "TNVXToggleSwitch");
}

// The first call, whoever makes it, registers the class names and fills in the default adapters;
// later calls just return the table. An adapter added through RegisterAdapter therefore comes
// after the defaults and is not overwritten by them.
TRegistry& Registry() {
    static TRegistry registry = [] {
        RegisterClassNames();
        return DefaultAdapters();
    }();
    return registry;
}

} // namespace

namespace NVTrxWidgets {

// An adapter already registered for the same kind and class is replaced. The kind must lie within
// the table: at() throws std::out_of_range otherwise, also for a negative kind, which becomes a
// huge index.
void RegisterAdapter(int kind, const QByteArray& qtClassName, const TPropAdapter& adapter) {
    Registry().at(std::size_t(kind)).insert(qtClassName, adapter);
}

// Starts at the object's own class and climbs to its bases, so the most derived registration wins:
// a QFontComboBox finds the adapter of QComboBox. A null object or a kind outside the table gives
// null. The pointer leads into the registry, where a later RegisterAdapter can move or replace the
// entry, so use it at once and do not keep it.
const TPropAdapter* FindAdapter(int kind, const QObject* object) {
    if (!object || kind < 0 || kind >= int(Registry().size())) return nullptr;
    const TKindTable& table = Registry().at(std::size_t(kind));
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass())
        if (auto found = table.constFind(QByteArray(meta->className())); found != table.cend())
            return &*found;
    return nullptr;
}

TPropAdapter CaptionListAdapter(const TCaptionsReader& captions, const TCaptionWriter& setCaption) {
    // The functions are captured by value because the adapter outlives this call.
    return {[captions](QObject* object, const QString&, QString& value) {
                QStringList list;
                const bool found = captions(object, list);
                value = found ? JoinCaptions(list) : QString();
                return found;
            },
            [captions, setCaption](QObject* object, const QString&, const QString& value) {
                QStringList list;
                // Reading first checks that the object fits and yields the number of captions,
                // which bounds the indexes given to setCaption.
                if (!captions(object, list)) return;
                const QStringList lines = TranslationLines(value);
                // Surplus lines are ignored and captions without a line keep their text: two lines
                // for three captions leave the third unchanged.
                for (int index = 0; index < std::min(list.size(), lines.size()); ++index)
                    setCaption(object, index, lines.at(index));
            }};
}

// "A\r\nB\r\n" splits into "A", "B" and an empty piece after the last break, which is removed. An
// empty value gives one empty line, not an empty list.
QStringList TranslationLines(const QString& value) {
    QStringList lines = QString(value).replace(LineBreak, QStringLiteral("\n")).split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace NVTrxWidgets

TCDSTranslatorWidgets::TCDSTranslatorWidgets(QObject* parent) : TCDSTranslator(parent) {
    // Called for its effect alone: the class names are registered before this translator is put to
    // work.
    Registry();
}

// The answer depends on where the shared translation list stands at the moment of the call, so
// GetPropValue and SetPropValue must run while the list is on the row of the property in question.
int TCDSTranslatorWidgets::currentKind() {
    // the walk stands on the row of the translation list that named the property
    const TCDSTrxPropList* list = NVMultiLanguage::GetTrxPropList();
    // With no list, a closed one or one past its last row the kind is tkNothing, for which no
    // default adapter is registered.
    return list && list->Active() && !list->Eof() ? list->FieldTrxKind()->AsInteger()
                                                  : NVTrxWidgets::tkNothing;
}

// The value is emptied before the lookup, so a caller does not keep an old text when no adapter is
// found and the answer is false.
bool TCDSTranslatorWidgets::GetPropValue(QObject* component, const QString& propName, QString& value) {
    value.clear();
    const NVTrxWidgets::TPropAdapter* adapter = NVTrxWidgets::FindAdapter(currentKind(), component);
    return adapter && adapter->Read(component, propName, value);
}

// Without a matching adapter nothing is written and the caller is not told.
void TCDSTranslatorWidgets::SetPropValue(QObject* component, const QString& propName, const QString& value) {
    if (const NVTrxWidgets::TPropAdapter* adapter = NVTrxWidgets::FindAdapter(currentKind(), component))
        adapter->Write(component, propName, value);
}

TFormTranslatorWidgets::TFormTranslatorWidgets(QObject* owner) : TFormTranslator(owner) {
    Registry();
}

// Makes the level translator one that knows the widget adapters, so its properties go through the
// registry as well. It is created with this object as its parent, and its language and file name
// are set before it is handed out.
TCDSTranslator* TFormTranslatorWidgets::CreateLevelTranslator(const QString& fileName,
                                                              TAppLanguage language) {
    auto* level = new TCDSTranslatorWidgets(this);
    level->SetTranslateLang(language);
    level->SetFileName(fileName);
    return level;
}
