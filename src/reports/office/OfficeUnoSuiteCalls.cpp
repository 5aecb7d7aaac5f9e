// The operations of the bridge: each asks the suite's object for the interface the call needs and
// makes the one call.

#include "reports/office/OfficeUnoSuite.h"

#include "reports/office/OfficeUnoSuitePrivate.h"

#include <com/sun/star/beans/Property.hpp>
#include <com/sun/star/beans/UnknownPropertyException.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertySetInfo.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/graphic/XGraphic.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/IndexOutOfBoundsException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XNamedRange.hpp>
#include <com/sun/star/sheet/XSheetAnnotation.hpp>
#include <com/sun/star/sheet/XSheetAnnotationAnchor.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XDependentTextField.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextFieldsSupplier.hpp>
#include <com/sun/star/text/XTextGraphicObjectsSupplier.hpp>
#include <com/sun/star/text/XTextTable.hpp>
#include <com/sun/star/text/XTextTablesSupplier.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <com/sun/star/util/XStringSubstitution.hpp>
#include <com/sun/star/view/PaperFormat.hpp>
#include <com/sun/star/view/PaperOrientation.hpp>
#include <com/sun/star/view/XPrintable.hpp>

#include <optional>

using namespace OfficeUno;
namespace beans = css::beans;
namespace container = css::container;
namespace text = css::text;
namespace sheet = css::sheet;
namespace table = css::table;

namespace {

// Wraps an interface the suite returned, together with the Bridge of the object it was asked of,
// so the result stays tied to the same connection state as its origin. A null interface becomes a
// null ref rather than a wrapper around nothing, so callers only have to test the ref.
TOfficeRef WrapLike(const TOfficeRef& origin, const uno::Reference<uno::XInterface>& object) {
    if (!object.is()) return nullptr;
    return std::make_shared<TUnoObject>(object, Unwrap(origin).Bridge);
}

// For results that arrive as an Any, such as collection elements. The extraction leaves the
// reference empty when the value holds no interface, so a void value or a plain string ends as a
// null ref, with no exception.
TOfficeRef WrapAny(const TOfficeRef& origin, const uno::Any& value) {
    uno::Reference<uno::XInterface> object;
    value >>= object;
    return WrapLike(origin, object);
}

// Only builds the exception: the caller writes the throw itself, which shows the compiler that the
// branch ends there. The text must be plain ASCII, as createFromAscii takes nothing else.
uno::RuntimeException Unsupported(const char* what) {
    return uno::RuntimeException(OUString::createFromAscii(what));
}

// The range a text call works at: a cursor, or the text itself meaning its end.
uno::Reference<text::XTextRange> Position(const TOfficeRef& text, const TOfficeRef& cursor) {
    // A text is itself a range that spans its whole content, so passing it on as the position
    // would make an absorbing insert replace everything. Its end is taken instead, an empty range
    // where the insert appends. The null test comes first, so Unwrap is not called on a null
    // cursor.
    if (!cursor || Unwrap(cursor).Object == Unwrap(text).Object) return As<text::XText>(text)->getEnd();
    return As<text::XTextRange>(cursor);
}

// The property the object declares under that name, its case aside.
std::optional<beans::Property> FindProperty(const uno::Reference<beans::XPropertySet>& object,
                                            const QString& name) {
    // The result carries the declared spelling and type, and callers need both: the suite matches
    // names by exact case, and values are converted to the declared type. "charheight" is thus
    // found as "CharHeight".
    const uno::Reference<beans::XPropertySetInfo> info = object->getPropertySetInfo();
    if (!info.is()) return std::nullopt;
    const OUString exact = ToOUString(name);
    // The exact spelling is tried first: it spares fetching the whole property list, and it wins
    // should two names differ only in case.
    if (info->hasPropertyByName(exact)) return info->getPropertyByName(exact);
    // The list is fetched once and searched locally, with no further call for each name. Only the
    // letters A to Z are folded, and the first match wins.
    const uno::Sequence<beans::Property> properties = info->getProperties();
    for (const beans::Property& property : properties)
        if (property.Name.equalsIgnoreAsciiCase(exact)) return property;
    return std::nullopt;
}

// The document properties object is no property set: its fields are read and written by method.
enum class TDocField { Title, Description, Subject, Author, Keywords, Generator, ModifiedBy, Language };
// Ties a field's public name to its enum value. The names are read as Latin-1, so they have to
// stay plain ASCII.
struct TDocFieldName {
    const char* Name;
    TDocField Field;
};
// DocField looks names up here, and GetPropertyNames lists them in this order. A new field needs
// an enum value, a row here and a case in both GetDocField and SetDocField: without the case a
// read gives an invalid QVariant and a write does nothing.
constexpr TDocFieldName DocFields[] = {
    {"Title", TDocField::Title},           {"Description", TDocField::Description},
    {"Subject", TDocField::Subject},       {"Author", TDocField::Author},
    {"Keywords", TDocField::Keywords},     {"Generator", TDocField::Generator},
    {"ModifiedBy", TDocField::ModifiedBy}, {"Language", TDocField::Language}};

// Matches without regard to case, so "keywords" finds Keywords. Callers turn the empty result into
// an UnknownPropertyException, as a property set would raise for a name it lacks.
std::optional<TDocField> DocField(const QString& name) {
    for (const TDocFieldName& field : DocFields)
        if (name.compare(QLatin1String(field.Name), Qt::CaseInsensitive) == 0) return field.Field;
    return std::nullopt;
}

// Text fields come back as a QString and Keywords as a QStringList, the same shapes SetDocField
// accepts, so a value read here can be written back.
QVariant GetDocField(const uno::Reference<css::document::XDocumentProperties>& properties, TDocField field) {
    switch (field) {
    case TDocField::Title:
        return ToQString(properties->getTitle());
    case TDocField::Description:
        return ToQString(properties->getDescription());
    case TDocField::Subject:
        return ToQString(properties->getSubject());
    case TDocField::Author:
        return ToQString(properties->getAuthor());
    case TDocField::Generator:
        return ToQString(properties->getGenerator());
    case TDocField::ModifiedBy:
        return ToQString(properties->getModifiedBy());
    case TDocField::Language: {
        // as a language tag: "it-IT", or the language alone when the document names no region
        const css::lang::Locale locale = properties->getLanguage();
        QString tag = ToQString(locale.Language);
        // The hyphen is added only with a country: "it" and "IT" give "it-IT", while "it" and an
        // empty country give "it" without a trailing hyphen.
        if (!locale.Country.isEmpty()) tag += u'-' + ToQString(locale.Country);
        return tag;
    }
    case TDocField::Keywords: {
        QStringList keywords;
        const uno::Sequence<OUString> words = properties->getKeywords();
        for (const OUString& word : words)
            keywords.append(ToQString(word));
        return keywords;
    }
    }
    return {};
}

void SetDocField(const uno::Reference<css::document::XDocumentProperties>& properties, TDocField field,
                 const QVariant& value) {
    // Serves the plain text fields; Language and Keywords read the value again in their own way.
    // An invalid value converts to an empty string, so writing one clears the field.
    const OUString text = ToOUString(value.toString());
    switch (field) {
    case TDocField::Title:
        properties->setTitle(text);
        break;
    case TDocField::Description:
        properties->setDescription(text);
        break;
    case TDocField::Subject:
        properties->setSubject(text);
        break;
    case TDocField::Author:
        properties->setAuthor(text);
        break;
    case TDocField::Generator:
        properties->setGenerator(text);
        break;
    case TDocField::ModifiedBy:
        properties->setModifiedBy(text);
        break;
    case TDocField::Language: {
        const QString tag = value.toString();
        // The reverse of the tag built in GetDocField: "it-IT" is split into "it" and "IT". For
        // "it" the second section does not exist and comes back empty, which leaves the country
        // unset.
        properties->setLanguage(css::lang::Locale(ToOUString(tag.section(u'-', 0, 0)),
                                                  ToOUString(tag.section(u'-', 1, 1)), OUString()));
        break;
    }
    case TDocField::Keywords: {
        uno::Sequence<OUString> words;
        // The list goes through ToAny and is extracted again as the sequence of strings that
        // setKeywords takes. A value that is a single string counts as a list of one, so "a, b"
        // stays one keyword and is not split at the comma.
        ToAny(value.toStringList()) >>= words;
        properties->setKeywords(words);
        break;
    }
    }
}

// A graphic's location: the suite no longer reads back "GraphicURL" of a graphic object; the graphic
// it shows remembers where it was loaded from.
std::optional<QVariant> GraphicLocation(const uno::Reference<beans::XPropertySet>& object,
                                        const std::shared_ptr<TBridgeState>& bridge) {
    // The result has two kinds of "nothing". No value means that the object declares no Graphic,
    // and GetPropertyValue then goes on to read the property the ordinary way. An empty string
    // means that there is a Graphic but no location is known, and that is the final answer.
    const auto graphicProperty = FindProperty(object, QStringLiteral("Graphic"));
    if (!graphicProperty) return std::nullopt;
    uno::Reference<beans::XPropertySet> graphic(object->getPropertyValue(graphicProperty->Name),
                                                uno::UNO_QUERY);
    if (!graphic.is()) return QVariant(QString());
    // The names are tried in this order and the first non-empty value wins. A property that is
    // declared but empty does not end the search.
    for (const char* name : {"OriginURL", "GraphicURL", "GraphicUrl"}) {
        const auto property = FindProperty(graphic, QString::fromLatin1(name));
        if (!property) continue;
        const QVariant location = FromAny(graphic->getPropertyValue(property->Name), bridge);
        if (!location.toString().isEmpty()) return location;
    }
    return QVariant(QString());
}

// Links the graphic object to the picture at that location: the suite's object model takes a
// linked picture as a graphic loaded as a link, no longer as a URL of its own.
bool LinkGraphic(const uno::Reference<beans::XPropertySet>& object, const QVariant& location,
                 const std::shared_ptr<TBridgeState>& bridge) {
    // Returns false before anything is written when the object declares no Graphic or there is no
    // remote context to create the provider in; SetPropertyValue then writes the property the
    // ordinary way. True means that the Graphic has been set and the caller must not write again.
    const auto graphicProperty = FindProperty(object, QStringLiteral("Graphic"));
    if (!graphicProperty || !bridge || !bridge->RemoteContext.is()) return false;
    const auto provider = css::graphic::GraphicProvider::create(bridge->RemoteContext);
    uno::Sequence<beans::PropertyValue> arguments(2);
    arguments.getArray()[0].Name = "URL";
    arguments.getArray()[0].Value <<= ToOUString(location.toString());
    arguments.getArray()[1].Name = "LoadAsLink";
    arguments.getArray()[1].Value <<= true;
    const uno::Reference<css::graphic::XGraphic> graphic = provider->queryGraphic(arguments);
    object->setPropertyValue(graphicProperty->Name, uno::Any(graphic));
    return true;
}

// Printer settings the suite takes only in their own types.
uno::Sequence<beans::PropertyValue> TypedPrintProperties(const TOfficeProperties& properties) {
    // The general conversion runs first, then the settings with a type of their own are
    // overwritten in place. This counts on ToPropertyValues giving one entry for each property in
    // the same order, because out[i] is refilled from properties[i]. A CopyCount of 2, for
    // instance, is sent as a 16-bit integer.
    uno::Sequence<beans::PropertyValue> values = ToPropertyValues(properties);
    auto* out = values.getArray();
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const QString& name = properties[i].Name;
        const QVariant& value = properties[i].Value;
        if (name.compare(QLatin1String("PaperFormat"), Qt::CaseInsensitive) == 0)
            out[i].Value = ToAny(value, cppu::UnoType<css::view::PaperFormat>::get());
        else if (name.compare(QLatin1String("PaperOrientation"), Qt::CaseInsensitive) == 0)
            out[i].Value = ToAny(value, cppu::UnoType<css::view::PaperOrientation>::get());
        else if (name.compare(QLatin1String("CopyCount"), Qt::CaseInsensitive) == 0)
            out[i].Value = ToAny(value, cppu::UnoType<sal_Int16>::get());
    }
    return values;
}

} // namespace

// --- connection

TOfficeRef TOfficeUnoSuite::CreateInstance(const TOfficeRef& factory, const QString& serviceName) {
    // The factory may be the service manager or a document, as both can offer
    // XMultiServiceFactory; contents meant for a document have to come from that document. A
    // factory that returns nothing yields a null ref, while an object that is no factory raises an
    // error.
    return Call([&] {
        const OUString name = ToOUString(serviceName);
        if (const auto services = Query<css::lang::XMultiServiceFactory>(factory); services.is())
            return WrapLike(factory, services->createInstance(name));
        throw Unsupported("the object creates no instances");
    });
}

// --- desktop and documents

TOfficeRef TOfficeUnoSuite::LoadComponentFromURL(const TOfficeRef& desktop, const QString& url,
                                                 const QString& targetFrame, int searchFlags,
                                                 const TOfficeProperties& arguments) {
    // A load can fail in two ways: by an exception inside Call, or by the suite returning no
    // component, which comes back as a null ref. Callers have to test the result.
    return Call([&] {
        return WrapLike(
            desktop, As<css::frame::XComponentLoader>(desktop)->loadComponentFromURL(
                         ToOUString(url), ToOUString(targetFrame), searchFlags, ToPropertyValues(arguments)));
    });
}

// Writes to the location the document already has, so one that was never loaded from or stored to
// a URL has to go through StoreAsURL first.
void TOfficeUnoSuite::Store(const TOfficeRef& document) {
    Call([&] { As<css::frame::XStorable>(document)->store(); });
}

// The document takes the new URL as its own location, so a later Store writes there.
void TOfficeUnoSuite::StoreAsURL(const TOfficeRef& document, const QString& url,
                                 const TOfficeProperties& arguments) {
    Call([&] {
        As<css::frame::XStorable>(document)->storeAsURL(ToOUString(url), ToPropertyValues(arguments));
    });
}

// Writes a copy and leaves the document's own location as it was, so a later Store still goes to
// the earlier place. This is the call for exporting to another format.
void TOfficeUnoSuite::StoreToURL(const TOfficeRef& document, const QString& url,
                                 const TOfficeProperties& arguments) {
    Call([&] {
        As<css::frame::XStorable>(document)->storeToURL(ToOUString(url), ToPropertyValues(arguments));
    });
}

// Ends the object in the suite, not just this reference to it. Other refs to the same object stay
// non-null but can no longer be used for calls.
void TOfficeUnoSuite::Dispose(const TOfficeRef& object) {
    Call([&] { As<css::lang::XComponent>(object)->dispose(); });
}

void TOfficeUnoSuite::SetPrinter(const TOfficeRef& document, const TOfficeProperties& printer) {
    Call([&] { As<css::view::XPrintable>(document)->setPrinter(TypedPrintProperties(printer)); });
}

// The suite prints asynchronously unless the options carry a true "Wait", so without it the
// document must not be disposed of right after this call returns.
void TOfficeUnoSuite::Print(const TOfficeRef& document, const TOfficeProperties& options) {
    Call([&] { As<css::view::XPrintable>(document)->print(TypedPrintProperties(options)); });
}

TOfficeRef TOfficeUnoSuite::GetDocumentProperties(const TOfficeRef& document) {
    return Call([&] {
        return WrapLike(document,
                        As<css::document::XDocumentPropertiesSupplier>(document)->getDocumentProperties());
    });
}

TOfficeRef TOfficeUnoSuite::GetStyleFamilies(const TOfficeRef& document) {
    return Call([&] {
        return WrapLike(document, As<css::style::XStyleFamiliesSupplier>(document)->getStyleFamilies());
    });
}

// --- texts

TOfficeRef TOfficeUnoSuite::GetText(const TOfficeRef& object) {
    // The order of the tests matters. A document gives its body text. An XText, such as a cell or
    // a frame, gives itself; it is also an XTextRange, so it has to be caught before the last
    // step, which leads from a mere range or cursor to the text that contains it.
    return Call([&] {
        if (const auto document = Query<text::XTextDocument>(object); document.is())
            return WrapLike(object, document->getText());
        if (const auto text = Query<text::XText>(object); text.is()) return WrapLike(object, text);
        return WrapLike(object, As<text::XTextRange>(object)->getText());
    });
}

// The cursor belongs to this text and has to be passed to the insert calls along with the same
// text.
TOfficeRef TOfficeUnoSuite::CreateTextCursor(const TOfficeRef& text) {
    return Call([&] { return WrapLike(text, As<text::XText>(text)->createTextCursor()); });
}

// With absorb set, the string replaces what the cursor spans; otherwise it is added there. A null
// cursor stands for the empty range at the end, so "c" inserted into "ab" gives "abc" either way.
void TOfficeUnoSuite::InsertString(const TOfficeRef& text, const TOfficeRef& cursor, const QString& string,
                                   bool absorb) {
    Call([&] { As<text::XText>(text)->insertString(Position(text, cursor), ToOUString(string), absorb); });
}

void TOfficeUnoSuite::InsertControlCharacter(const TOfficeRef& text, const TOfficeRef& cursor, int character,
                                             bool absorb) {
    Call([&] {
        // Narrowed because the suite's ControlCharacter constants are 16-bit; PARAGRAPH_BREAK, for
        // one, is 0.
        As<text::XText>(text)->insertControlCharacter(Position(text, cursor),
                                                      static_cast<sal_Int16>(character), absorb);
    });
}

// The content has to exist already, normally made by CreateInstance on the same document, and a
// new text table must have been through InitializeTable before it gets here.
void TOfficeUnoSuite::InsertTextContent(const TOfficeRef& text, const TOfficeRef& cursor,
                                        const TOfficeRef& content, bool absorb) {
    Call([&] {
        As<text::XText>(text)->insertTextContent(Position(text, cursor), As<text::XTextContent>(content),
                                                 absorb);
    });
}

// What is read depends on the ref: a text or cell gives its whole content, a cursor only the part
// it spans. SetString replaces that same extent.
QString TOfficeUnoSuite::GetString(const TOfficeRef& text) {
    return Call([&] { return ToQString(As<text::XTextRange>(text)->getString()); });
}

void TOfficeUnoSuite::SetString(const TOfficeRef& text, const QString& string) {
    Call([&] { As<text::XTextRange>(text)->setString(ToOUString(string)); });
}

// --- named collections

TOfficeRef TOfficeUnoSuite::GetTextTables(const TOfficeRef& document) {
    return Call([&] { return WrapLike(document, As<text::XTextTablesSupplier>(document)->getTextTables()); });
}

TOfficeRef TOfficeUnoSuite::GetTextFieldMasters(const TOfficeRef& document) {
    return Call(
        [&] { return WrapLike(document, As<text::XTextFieldsSupplier>(document)->getTextFieldMasters()); });
}

TOfficeRef TOfficeUnoSuite::GetGraphicObjects(const TOfficeRef& document) {
    return Call([&] {
        return WrapLike(document, As<text::XTextGraphicObjectsSupplier>(document)->getGraphicObjects());
    });
}

TOfficeRef TOfficeUnoSuite::GetTextFields(const TOfficeRef& document) {
    return Call([&] { return WrapLike(document, As<text::XTextFieldsSupplier>(document)->getTextFields()); });
}

QStringList TOfficeUnoSuite::GetElementNames(const TOfficeRef& collection) {
    return Call([&] {
        QStringList names;
        // Names are the preferred way, since one call brings the whole list; walking an indexed
        // collection costs calls for each element.
        if (const auto named = Query<container::XNameAccess>(collection); named.is()) {
            const uno::Sequence<OUString> elementNames = named->getElementNames();
            for (const OUString& name : elementNames)
                names.append(ToQString(name));
            return names;
        }
        // an indexed collection: its elements' own names
        const auto indexed = As<container::XIndexAccess>(collection);
        for (sal_Int32 i = 0, count = indexed->getCount(); i < count; ++i) {
            uno::Reference<container::XNamed> element(indexed->getByIndex(i), uno::UNO_QUERY);
            // An element without a name adds an empty string instead of being skipped, so that
            // position i in the list stays index i for GetByIndex. Three elements with an unnamed
            // one in the middle give "A", "", "C".
            names.append(element.is() ? ToQString(element->getName()) : QString());
        }
        return names;
    });
}

// The name is passed on as it is, with no folding of case as for properties. A missing name is an
// exception inside Call; a null ref means that the element exists but is no object.
TOfficeRef TOfficeUnoSuite::GetByName(const TOfficeRef& collection, const QString& name) {
    return Call([&] {
        return WrapAny(collection, As<container::XNameAccess>(collection)->getByName(ToOUString(name)));
    });
}

// The index counts from 0. One out of range raises an exception inside Call, unlike in
// GetCellByPosition, which answers null.
TOfficeRef TOfficeUnoSuite::GetByIndex(const TOfficeRef& collection, int index) {
    return Call(
        [&] { return WrapAny(collection, As<container::XIndexAccess>(collection)->getByIndex(index)); });
}

int TOfficeUnoSuite::GetCount(const TOfficeRef& collection) {
    return Call([&] {
        // An indexed collection gives its count as one number. One with names only has to send its
        // whole name list just to be counted.
        if (const auto indexed = Query<container::XIndexAccess>(collection); indexed.is())
            return static_cast<int>(indexed->getCount());
        return static_cast<int>(As<container::XNameAccess>(collection)->getElementNames().getLength());
    });
}

// Called on the collection from GetTextFields, this brings the text the fields show up to date
// after their masters or values have changed.
void TOfficeUnoSuite::Refresh(const TOfficeRef& object) {
    Call([&] { As<css::util::XRefreshable>(object)->refresh(); });
}

// --- text tables

void TOfficeUnoSuite::SetName(const TOfficeRef& object, const QString& name) {
    Call([&] { As<container::XNamed>(object)->setName(ToOUString(name)); });
}

// Sets the size of a table that has been created but not yet inserted; the suite takes it only
// before InsertTextContent puts the table into the document.
void TOfficeUnoSuite::InitializeTable(const TOfficeRef& table, int rows, int columns) {
    Call([&] { As<text::XTextTable>(table)->initialize(rows, columns); });
}

TOfficeRef TOfficeUnoSuite::GetCellByName(const TOfficeRef& table, const QString& cellName) {
    return Call(
        [&] { return WrapLike(table, As<text::XTextTable>(table)->getCellByName(ToOUString(cellName))); });
}

TOfficeRef TOfficeUnoSuite::GetRows(const TOfficeRef& tableOrRange) {
    return Call([&] {
        // A text table hands out its rows through its own interface, a spreadsheet range through
        // XColumnRowRange, so the table is tried first and the range is the fallback. GetColumns
        // does the same.
        if (const auto table = Query<text::XTextTable>(tableOrRange); table.is())
            return WrapLike(tableOrRange, table->getRows());
        return WrapLike(tableOrRange, As<table::XColumnRowRange>(tableOrRange)->getRows());
    });
}

TOfficeRef TOfficeUnoSuite::GetColumns(const TOfficeRef& range) {
    return Call([&] {
        if (const auto table = Query<text::XTextTable>(range); table.is())
            return WrapLike(range, table->getColumns());
        return WrapLike(range, As<table::XColumnRowRange>(range)->getColumns());
    });
}

void TOfficeUnoSuite::InsertByIndex(const TOfficeRef& rowsOrColumns, int index, int count) {
    Call([&] {
        if (const auto rows = Query<table::XTableRows>(rowsOrColumns); rows.is())
            rows->insertByIndex(index, count);
        else
            As<table::XTableColumns>(rowsOrColumns)->insertByIndex(index, count);
    });
}

void TOfficeUnoSuite::RemoveByIndex(const TOfficeRef& rowsOrColumns, int index, int count) {
    Call([&] {
        if (const auto rows = Query<table::XTableRows>(rowsOrColumns); rows.is())
            rows->removeByIndex(index, count);
        else
            As<table::XTableColumns>(rowsOrColumns)->removeByIndex(index, count);
    });
}

// --- fields

void TOfficeUnoSuite::AttachTextFieldMaster(const TOfficeRef& field, const TOfficeRef& master) {
    // The field takes its name and content from the master, so the two have to be joined before
    // the field is inserted into the text. The master is passed as a property set because that is
    // the type the call takes.
    Call([&] {
        As<text::XDependentTextField>(field)->attachTextFieldMaster(As<beans::XPropertySet>(master));
    });
}

// --- properties

QStringList TOfficeUnoSuite::GetPropertyNames(const TOfficeRef& object) {
    return Call([&] {
        QStringList names;
        if (const auto set = Query<beans::XPropertySet>(object); set.is()) {
            const uno::Reference<beans::XPropertySetInfo> info = set->getPropertySetInfo();
            // A property set may give no description of itself; the list is then empty, which is
            // not an error.
            if (info.is()) {
                const uno::Sequence<beans::Property> properties = info->getProperties();
                for (const beans::Property& property : properties)
                    names.append(ToQString(property.Name));
            }
            return names;
        }
        // The result is dropped on purpose: the request is made only for its check, so that an
        // object that is neither a property set nor document properties does not get the fixed
        // list below.
        As<css::document::XDocumentProperties>(object);
        for (const TDocFieldName& field : DocFields)
            names.append(QString::fromLatin1(field.Name));
        return names;
    });
}

QVariant TOfficeUnoSuite::GetPropertyValue(const TOfficeRef& object, const QString& name) {
    return Call([&] {
        const std::shared_ptr<TBridgeState>& bridge = Unwrap(object).Bridge;
        if (const auto set = Query<beans::XPropertySet>(object); set.is()) {
            // GraphicURL is diverted before the ordinary lookup. Only when GraphicLocation gives
            // no value at all does the read go on below; an empty location is returned as it is.
            if (name.compare(QLatin1String("GraphicURL"), Qt::CaseInsensitive) == 0)
                if (auto location = GraphicLocation(set, bridge)) return *location;
            const auto property = FindProperty(set, name);
            // A name that is not declared is still sent as given, so the suite itself decides and
            // raises its own error. The bridge goes along to FromAny for the conversion of the
            // result.
            return FromAny(set->getPropertyValue(property ? property->Name : ToOUString(name)), bridge);
        }
        if (const auto properties = Query<css::document::XDocumentProperties>(object); properties.is()) {
            if (const auto field = DocField(name)) return GetDocField(properties, *field);
            throw css::beans::UnknownPropertyException(ToOUString(name));
        }
        throw Unsupported("the object has no properties");
    });
}

void TOfficeUnoSuite::SetPropertyValue(const TOfficeRef& object, const QString& name, const QVariant& value) {
    Call([&] {
        if (const auto set = Query<beans::XPropertySet>(object); set.is()) {
            // The link is tried first and ends the call when it was made. When LinkGraphic answers
            // false nothing has been written yet, and the value goes on as an ordinary property.
            if (name.compare(QLatin1String("GraphicURL"), Qt::CaseInsensitive) == 0 &&
                LinkGraphic(set, value, Unwrap(object).Bridge))
                return;
            const auto property = FindProperty(set, name);
            // The declared type steers the conversion, so an int can reach a property declared as
            // a 16-bit number. Without a declaration there is no target type, and ToAny has only
            // the value to go by.
            if (property)
                set->setPropertyValue(property->Name, ToAny(value, property->Type));
            else
                set->setPropertyValue(ToOUString(name), ToAny(value));
            return;
        }
        if (const auto properties = Query<css::document::XDocumentProperties>(object); properties.is()) {
            const auto field = DocField(name);
            if (!field) throw css::beans::UnknownPropertyException(ToOUString(name));
            SetDocField(properties, *field, value);
            return;
        }
        throw Unsupported("the object has no properties");
    });
}

// --- many objects of a collection

namespace {

// One property over objects that declare it alike (the elements of one collection): its declaration is
// looked up once, on the first object, rather than three calls into the suite for every object. An
// object it does not serve (no property set of its own, a graphic's location, a declaration of its own)
// goes the one-by-one way.
class TSharedProperty {
public:
    // GraphicURL is marked from the start, because reading and writing it takes the detour through
    // the Graphic property that only the one-by-one methods make.
    explicit TSharedProperty(const QString& name)
        : m_name(name), m_byItself(name.compare(QLatin1String("GraphicURL"), Qt::CaseInsensitive) == 0) {}
    // The declaration for that object; null when the object goes by itself.
    const beans::Property* For(const uno::Reference<beans::XPropertySet>& object) {
        // This test comes before the lookup, so an object without a property set does not use up
        // the single lookup; the first object that has one supplies the declaration.
        if (m_byItself || !object.is()) return nullptr;
        // The flag is kept apart from the result so that a failed lookup is remembered too and not
        // repeated for each object. For 200 objects, interface queries aside, that is 3 lookup
        // calls and 200 reads, 203 in place of 800.
        if (!m_lookedUp) {
            m_declared = FindProperty(object, m_name);
            m_lookedUp = true;
        }
        // Points into this object's own member, so it is valid only while the TSharedProperty
        // lives. The member is not assigned again after the lookup.
        return m_declared ? &*m_declared : nullptr;
    }

private:
    QString m_name;
    bool m_byItself;
    bool m_lookedUp = false;
    std::optional<beans::Property> m_declared;
};

} // namespace

// Asks for the name interface once and reuses it. Result i belongs to names[i], with a null ref
// where an element is no object; a single missing name raises an exception and the whole list is
// lost.
QList<TOfficeRef> TOfficeUnoSuite::GetByNames(const TOfficeRef& collection, const QStringList& names) {
    return Call([&] {
        const auto named = As<container::XNameAccess>(collection);
        QList<TOfficeRef> objects;
        objects.reserve(names.size());
        for (const QString& name : names)
            objects.append(WrapAny(collection, named->getByName(ToOUString(name))));
        return objects;
    });
}

QVariantList TOfficeUnoSuite::GetPropertyValues(const QList<TOfficeRef>& objects, const QString& name) {
    TSharedProperty property(name);
    QVariantList values;
    values.reserve(objects.size());
    for (const TOfficeRef& object : objects) {
        // The optional separates "not served here" from a value that happens to be an invalid
        // QVariant, which is a proper answer and must not cause a second read.
        std::optional<QVariant> value = Call([&]() -> std::optional<QVariant> {
            const auto set = Query<beans::XPropertySet>(object);
            const beans::Property* declared = property.For(set);
            if (!declared) return std::nullopt;
            try {
                return FromAny(set->getPropertyValue(declared->Name), Unwrap(object).Bridge);
            } catch (const beans::UnknownPropertyException&) {
                return std::nullopt;
            }
        });
        // The fallback runs outside the lambda, since GetPropertyValue makes a Call of its own.
        // One value is appended for each object, so result i belongs to objects[i].
        values.append(value ? std::move(*value) : GetPropertyValue(object, name));
    }
    return values;
}

void TOfficeUnoSuite::SetPropertyValues(const QList<TOfficeRef>& objects, const QString& name,
                                        const QVariantList& values) {
    // Checked before the first write, so a wrong count changes no object. The exception is thrown
    // inside Call to take the same way as errors from the suite; the 2 is the position of the
    // values argument, counted from 0.
    if (values.size() != objects.size())
        Call([] { throw css::lang::IllegalArgumentException("one value for every object", {}, 2); });
    TSharedProperty property(name);
    for (qsizetype i = 0; i < objects.size(); ++i) {
        // Objects are written one after another, each in its own Call. An error that is not caught
        // here stops the loop and leaves the earlier objects changed.
        const bool written = Call([&] {
            const auto set = Query<beans::XPropertySet>(objects[i]);
            const beans::Property* declared = property.For(set);
            if (!declared) return false;
            try {
                set->setPropertyValue(declared->Name, ToAny(values[i], declared->Type));
                return true;
            } catch (const beans::UnknownPropertyException&) {
                return false;
            } catch (const css::lang::IllegalArgumentException&) {
                // declared with another type here: the object's own declaration decides
                return false;
            }
        });
        // Takes the object's own declaration instead of the shared one. If the value does not fit
        // that either, the error comes from this call, so catching it above hides nothing.
        if (!written) SetPropertyValue(objects[i], name, values[i]);
    }
}

// --- spreadsheets

TOfficeRef TOfficeUnoSuite::GetSheets(const TOfficeRef& document) {
    return Call([&] { return WrapLike(document, As<sheet::XSpreadsheetDocument>(document)->getSheets()); });
}

TOfficeRef TOfficeUnoSuite::GetNamedRanges(const TOfficeRef& document) {
    return Call([&] {
        // Named ranges are reached through a property of the spreadsheet document, which holds the
        // collection as an Any; hence WrapAny.
        const auto properties = As<beans::XPropertySet>(document);
        return WrapAny(document, properties->getPropertyValue(OUString("NamedRanges")));
    });
}

QString TOfficeUnoSuite::GetNamedRangeContent(const TOfficeRef& namedRange) {
    return Call([&] { return ToQString(As<sheet::XNamedRange>(namedRange)->getContent()); });
}

TOfficeRef TOfficeUnoSuite::GetCellRangeByName(const TOfficeRef& sheetOrRange, const QString& name) {
    return Call([&] {
        return WrapLike(sheetOrRange,
                        As<table::XCellRange>(sheetOrRange)->getCellRangeByName(ToOUString(name)));
    });
}

TOfficeRef TOfficeUnoSuite::GetCellByPosition(const TOfficeRef& sheetOrRange, int column, int row) {
    // The return type is spelled out because one path returns a ref and the other nullptr.
    // Positions count from 0, column first, relative to the range: (1, 2) is B3 on a sheet and D7
    // within C5:E9. A position outside gives null, so callers can probe without handling an error.
    return Call([&]() -> TOfficeRef {
        const auto range = As<table::XCellRange>(sheetOrRange);
        try {
            return WrapLike(sheetOrRange, range->getCellByPosition(column, row));
        } catch (const css::lang::IndexOutOfBoundsException&) {
            return nullptr;
        }
    });
}

QString TOfficeUnoSuite::GetFormula(const TOfficeRef& cell) {
    return Call([&] { return ToQString(As<table::XCell>(cell)->getFormula()); });
}

// The string is parsed as input: "=A1+1" becomes a formula and "12" a number.
void TOfficeUnoSuite::SetFormula(const TOfficeRef& cell, const QString& formula) {
    Call([&] { As<table::XCell>(cell)->setFormula(ToOUString(formula)); });
}

QString TOfficeUnoSuite::GetAnnotation(const TOfficeRef& cell) {
    return Call([&] {
        const uno::Reference<sheet::XSheetAnnotation> annotation =
            As<sheet::XSheetAnnotationAnchor>(cell)->getAnnotation();
        const uno::Reference<text::XTextRange> text(annotation, uno::UNO_QUERY);
        // The note's text is read through XTextRange. When there is no such range the answer is an
        // empty string, so a missing note and an empty one look the same to the caller.
        return text.is() ? ToQString(text->getString()) : QString();
    });
}

// --- blocks of cells

QList<QVariantList> TOfficeUnoSuite::GetDataArray(const TOfficeRef& tableOrRange) {
    // Fetches the block in one call, rows outside and cells inside: 100 rows of 10 cells cost one
    // trip to the suite instead of 1000.
    return Call([&] {
        const uno::Sequence<uno::Sequence<uno::Any>> data =
            As<sheet::XCellRangeData>(tableOrRange)->getDataArray();
        const std::shared_ptr<TBridgeState>& bridge = Unwrap(tableOrRange).Bridge;
        QList<QVariantList> rows;
        rows.reserve(data.getLength());
        for (const uno::Sequence<uno::Any>& row : data) {
            QVariantList values;
            values.reserve(row.getLength());
            for (const uno::Any& value : row)
                values.append(FromAny(value, bridge));
            rows.append(std::move(values));
        }
        return rows;
    });
}

// The rows must match the range exactly, in number and in length, or the suite refuses the block.
// The whole block is built first and sent in one call.
void TOfficeUnoSuite::SetDataArray(const TOfficeRef& tableOrRange, const QList<QVariantList>& rows) {
    Call([&] {
        uno::Sequence<uno::Sequence<uno::Any>> data(static_cast<sal_Int32>(rows.size()));
        uno::Sequence<uno::Any>* out = data.getArray();
        for (qsizetype r = 0; r < rows.size(); ++r) {
            uno::Sequence<uno::Any> row(static_cast<sal_Int32>(rows[r].size()));
            uno::Any* cells = row.getArray();
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                const QVariant& value = rows[r][c];
                // The suite takes a text or a double for each cell and nothing else: an empty value
                // empties the cell, a number goes as a double, the rest as text.
                if (!value.isValid() || value.isNull())
                    cells[c] <<= OUString();
                else if (IsNumber(value))
                    cells[c] <<= NumberOf(value);
                else
                    cells[c] <<= ToOUString(value.toString());
            }
            // The row is stored only once it is filled. Sequences share their buffer by reference
            // count, so this copies no cells.
            out[r] = row;
        }
        As<sheet::XCellRangeData>(tableOrRange)->setDataArray(data);
    });
}

TOfficeRef TOfficeUnoSuite::GetCellRangeByPosition(const TOfficeRef& sheetOrRange, int left, int top,
                                                   int right, int bottom) {
    // Bounds count from 0 and include both corners: left 0, top 0, right 2, bottom 4 is A1:C5, for
    // which the array calls use 5 rows of 3 entries.
    return Call([&] {
        return WrapLike(
            sheetOrRange,
            As<table::XCellRange>(sheetOrRange)->getCellRangeByPosition(left, top, right, bottom));
    });
}

// Plain values come back as text beside the formulas, so the result has the form that
// SetFormulaArray takes for a range of the same size.
QList<QStringList> TOfficeUnoSuite::GetFormulaArray(const TOfficeRef& range) {
    return Call([&] {
        const uno::Sequence<uno::Sequence<OUString>> data =
            As<sheet::XCellRangeFormula>(range)->getFormulaArray();
        QList<QStringList> rows;
        rows.reserve(data.getLength());
        for (const uno::Sequence<OUString>& row : data) {
            QStringList formulas;
            formulas.reserve(row.getLength());
            for (const OUString& formula : row)
                formulas.append(ToQString(formula));
            rows.append(std::move(formulas));
        }
        return rows;
    });
}

// As in SetDataArray, the block has to match the size of the range. The strings are parsed as in
// SetFormula, so "12" arrives as a number here.
void TOfficeUnoSuite::SetFormulaArray(const TOfficeRef& range, const QList<QStringList>& formulas) {
    Call([&] {
        uno::Sequence<uno::Sequence<OUString>> data(static_cast<sal_Int32>(formulas.size()));
        uno::Sequence<OUString>* out = data.getArray();
        for (qsizetype r = 0; r < formulas.size(); ++r) {
            uno::Sequence<OUString> row(static_cast<sal_Int32>(formulas[r].size()));
            OUString* cells = row.getArray();
            for (qsizetype c = 0; c < formulas[r].size(); ++c)
                cells[c] = ToOUString(formulas[r][c]);
            out[r] = row;
        }
        As<sheet::XCellRangeFormula>(range)->setFormulaArray(data);
    });
}

// --- paths

QString TOfficeUnoSuite::GetSubstituteVariableValue(const TOfficeRef& pathSubstitution,
                                                    const QString& variable) {
    // A variable the suite does not know raises an exception inside Call rather than giving an
    // empty string.
    return Call([&] {
        return ToQString(As<css::util::XStringSubstitution>(pathSubstitution)
                             ->getSubstituteVariableValue(ToOUString(variable)));
    });
}
