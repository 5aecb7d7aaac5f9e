/*
 * Stands in for an office suite in tests: documents, texts, tables and sheets are kept in memory,
 * and a call log can be read back and compared. A call here typically runs Record, which logs it
 * and may raise a planned failure, then Check, which refuses references that are no longer valid,
 * then K::Expect, which narrows the object's kind. New references come from K::Make and share the
 * document's data, so a change made through one shows through the others. Die ends the suite and
 * ServiceManager starts it again under a new generation, which leaves older references dead.
 */
#include "OfficeFakeSuite.h"
#include "OfficeFakeSuiteImpl.h"

#include "reports/office/OfficeComponents.h"

namespace OfficeFake {

// Connect runs between the two installs, so it meets a fresh fake and not whatever was installed
// before. The null install has to come last, or the fake would stay in place after the test.
void ReleaseInstalledSuite() {
    OfficeSuite::Install(std::make_shared<TOfficeFakeSuite>());
    TOfficeDocument::Connect();
    OfficeSuite::Install(nullptr);
}

// Turns a property value into the text that the log and the expected strings of tests share. The
// type is tested, not whether a conversion is possible, because a bool or a double would also
// convert to a string and lose its fixed form here. An invalid value gives an empty text, which
// keeps it apart from an explicit null, written "Null". Doubles are written with up to 15
// significant digits, so 12.0 reads "12" and 0.1 reads "0.1".
QString ValueText(const QVariant& value) {
    if (!value.isValid()) return {};
    if (value.isNull() && value.metaType().id() == QMetaType::Nullptr) return QStringLiteral("Null");
    if (value.metaType() == QMetaType::fromType<TOfficeRef>()) return K::Describe(value.value<TOfficeRef>());
    if (value.metaType() == QMetaType::fromType<TOfficeDateTime>())
        return QStringLiteral("DateTime(%1)").arg(value.value<TOfficeDateTime>().Value);
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.metaType().id() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QStringList PropertyTexts(const TOfficeProperties& properties) {
    QStringList texts;
    for (const auto& property : properties)
        texts << property.Name + u'=' + ValueText(property.Value);
    return texts;
}

// Writes a call as operation(arguments, [Name=Value, ...]). For the operations named here the
// brackets appear even when the list is empty, so storeToURL without properties ends in "[])" and
// a test can see that none were passed. Any other operation shows brackets only when it has
// properties.
QString Call::Text() const {
    QStringList parts = Arguments;
    if (!Properties.isEmpty() || Operation == QLatin1String("storeAsURL") ||
        Operation == QLatin1String("storeToURL") || Operation == QLatin1String("loadComponentFromURL") ||
        Operation == QLatin1String("setPrinter") || Operation == QLatin1String("print"))
        parts << u'[' + PropertyTexts(Properties).join(QStringLiteral(", ")) + u']';
    return Operation + u'(' + parts.join(QStringLiteral(", ")) + u')';
}

} // namespace OfficeFake

using namespace OfficeFake;

// ---------------------------------------------------------------------------------------------------
// The log and the hooks

TOfficeFakeSuite::TOfficeFakeSuite() {
    // Each suite gets its own number, starting at 1. Check and IsAlive compare it with the
    // object's Owner, so a reference made by one fake is refused by the next one.
    static quint64 suites = 0;
    m_serial = ++suites;
}
TOfficeFakeSuite::~TOfficeFakeSuite() = default;

QStringList TOfficeFakeSuite::Calls() const {
    QStringList names;
    for (const auto& call : m_log)
        names << call.Operation;
    return names;
}

QStringList TOfficeFakeSuite::CallTexts() const {
    QStringList texts;
    for (const auto& call : m_log)
        texts << call.Text();
    return texts;
}

// Keeps the order of the log, not the order of the names asked for, so a test can check how calls
// of several operations follow one another.
QStringList TOfficeFakeSuite::CallTexts(const QStringList& operations) const {
    QStringList texts;
    for (const auto& call : m_log)
        if (operations.contains(call.Operation)) texts << call.Text();
    return texts;
}

int TOfficeFakeSuite::CountOf(const QString& operation) const {
    return static_cast<int>(std::count_if(m_log.begin(), m_log.end(),
                                          [&](const Call& call) { return call.Operation == operation; }));
}

// Searches from the newest entry back. If the operation was never logged, the result is a default
// Call, whose empty Operation tells it from a found one.
Call TOfficeFakeSuite::LastCall(const QString& operation) const {
    for (auto it = m_log.rbegin(); it != m_log.rend(); ++it)
        if (it->Operation == operation) return *it;
    return {};
}

// An empty result has two possible causes: the operation was not called, or its last call had no
// properties. CountOf tells them apart.
TOfficeProperties TOfficeFakeSuite::LastArguments(const QString& operation) const {
    return LastCall(operation).Properties;
}

// Plans failures that Record raises. With times = 2 the next two calls of the operation fail and
// the third goes through. A second plan for the same operation replaces the first, and a count of
// zero or less makes nothing fail.
void TOfficeFakeSuite::FailNext(const QString& operation, const QString& errorType, int times,
                                const QString& explanation) {
    m_failures[operation] = Failure{errorType, explanation, times};
}

// Acts out a crash of the suite. The documents are marked as well as the suite, because
// ServiceManager later clears m_dead and the documents must stay lost after that restart.
void TOfficeFakeSuite::Die() {
    m_dead = true;
    for (const auto& document : m_documents)
        document->Disposed = true;
}

// Operations call this before they check or change anything. A call that is then refused is
// therefore still in the log, and a planned failure leaves the documents as they were.
void TOfficeFakeSuite::Record(const QString& operation, const QStringList& arguments,
                              const TOfficeProperties& properties) {
    // While this flag is set, calls are neither logged nor counted against a planned failure.
    if (m_inOneCall) return;
    m_log.append(Call{operation, arguments, properties});
    auto it = m_failures.find(operation);
    if (it != m_failures.end() && it->Times > 0) {
        // The failure is copied first, since erasing the entry would leave the iterator pointing
        // at nothing. The count also has to go down before Raise, which does not return.
        const Failure failure = *it;
        if (--it->Times == 0) m_failures.erase(it);
        Raise(failure.ErrorType, failure.Explanation);
    }
}

QString TOfficeFakeSuite::Describe(const TOfficeRef& object) {
    return K::Describe(object);
}

// Raises the disposed error for a reference that can no longer be used. A dead suite, another
// suite's object and an object from before a restart give the same explanation; a closed document
// gives its own. Operations with several references pass them together, and the first bad one
// decides the error.
void TOfficeFakeSuite::Check(const QList<const TOfficeRef*>& objects) {
    for (const TOfficeRef* ref : objects) {
        Obj* object = K::Of(*ref);
        if (m_dead || object->Owner != m_serial || object->Generation != m_generation)
            Raise(kDisposedException, QStringLiteral("the suite went away"));
        // Objects without a document, such as the desktop, skip this test.
        if (object->Doc && object->Doc->Disposed)
            Raise(kDisposedException, QStringLiteral("the document was closed"));
    }
}

// Gives null for an empty reference or for an object that is not of this fake, where Check would
// need a real one.
std::shared_ptr<Document> TOfficeFakeSuite::DocumentOf(const TOfficeRef& object) const {
    const auto* o = dynamic_cast<Obj*>(object.get());
    return o ? o->Doc : nullptr;
}

// A new spreadsheet starts with one sheet, "Sheet1"; the other kinds start without one. The
// document is also put into m_documents, which is how Die finds it.
std::shared_ptr<Document> TOfficeFakeSuite::NewDocument(const QString& factory) {
    auto document = std::make_shared<Document>();
    document->Factory = factory;
    if (factory == QLatin1String("scalc")) document->AddSheet(QStringLiteral("Sheet1"));
    m_documents << document;
    return document;
}

// Puts a document on disk for a test to load. The filter goes into a copy, so the caller's
// document is unchanged. A failed write ends the program through qFatal, because it is a fault of
// the test's surroundings and not a suite error to be caught.
void TOfficeFakeSuite::WriteDocument(const Document& document, const QString& path, const QString& filter) {
    Document copy = document;
    copy.Filter = filter;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(copy.ToJson()) < 0)
        qFatal("cannot write %s", qPrintable(path));
}

// Gives null when the file cannot be opened. Load and FilterOf also take a null from FromJson as a
// file that is no document.
std::shared_ptr<Document> TOfficeFakeSuite::ReadDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Document::FromJson(file.readAll());
}

// The marker text keeps an unreadable file apart from a document with an empty filter, which is
// what WriteTo leaves for the native format.
QString TOfficeFakeSuite::FilterOf(const QString& path) {
    const auto document = ReadDocument(path);
    return document ? document->Filter : QStringLiteral("<not a document>");
}

// ---------------------------------------------------------------------------------------------------
// Connection, desktop and documents

TOfficeRef TOfficeFakeSuite::ServiceManager() {
    Record(QStringLiteral("getServiceManager"), {});
    // Raising the generation is what keeps references from before the crash dead once m_dead is
    // cleared: their Generation no longer matches in Check. As Record ran first, a planned failure
    // of getServiceManager leaves the suite dead and the start uncounted.
    if (m_dead) {
        m_dead = false;
        ++m_generation;
    }
    ++m_starts;
    return K::Make(this, K::ServiceManagerObject);
}

// Waits out the planned start and then connects through ServiceManager, so a full start logs
// "start" and then "getServiceManager". A suite already running logs nothing. The result is false
// only when the waiting callback asks to stop, and then no connection was made.
bool TOfficeFakeSuite::Start(const std::function<bool()>& waiting) {
    if (Running()) return true;
    Record(QStringLiteral("start"), {});
    QElapsedTimer started;
    started.start();
    // The limit, in milliseconds, applies to the m_startWhen condition. If it never comes true,
    // the start goes on after a minute instead of hanging the test. The plain delay is not cut
    // short by it.
    constexpr qint64 kLongestWhen = 60000;
    while (started.elapsed() < m_startDelayMs ||
           (m_startWhen && !m_startWhen() && started.elapsed() < kLongestWhen)) {
        // The callback is asked about once every 10 ms, and not at all when there is nothing to
        // wait for.
        if (waiting && !waiting()) return false;
        QThread::msleep(10);
    }
    ServiceManager();
    return true;
}

// Makes the same tests as Check, but answers instead of raising and leaves no trace in the log. An
// empty or foreign reference counts as not alive.
bool TOfficeFakeSuite::IsAlive(const TOfficeRef& object) {
    const auto* o = dynamic_cast<Obj*>(object.get());
    return o && !m_dead && o->Owner == m_serial && o->Generation == m_generation &&
           !(o->Doc && o->Doc->Disposed);
}

// Makes services of the suite or, given a document, parts for that document. The parts start
// detached: a table joins the document in InsertTextContent, a field master when SetPropertyValue
// gives it a name. A user field needs its master attached before it is inserted.
TOfficeRef TOfficeFakeSuite::CreateInstance(const TOfficeRef& factory, const QString& serviceName) {
    Record(QStringLiteral("createInstance"), {K::Describe(factory), serviceName});
    Check({&factory});
    Obj* f = K::Expect(factory, {K::ServiceManagerObject, K::DocumentObject});
    if (f->ObjectKind == K::ServiceManagerObject) {
        if (serviceName == QLatin1String("com.sun.star.frame.Desktop")) return K::Make(this, K::Desktop);
        if (serviceName == QLatin1String("com.sun.star.reflection.CoreReflection"))
            return K::Make(this, K::Reflection);
        if (serviceName == QLatin1String("com.sun.star.util.PathSubstitution"))
            return K::Make(this, K::PathSubstitution);
        // The service manager answers an unknown name with an empty reference, while a document
        // raises an error for one. Callers have to handle both.
        return {};
    }
    if (f->Doc->Factory != QLatin1String("swriter")) Raise(kRuntimeException, serviceName);
    if (serviceName == QLatin1String("com.sun.star.text.TextTable")) {
        auto object = K::Make(this, K::Table, f->Doc);
        // The table has no rows and no name yet. InitializeTable and SetName can set them before
        // it is inserted; otherwise InsertTextContent fills in defaults.
        object->TablePtr = std::make_shared<TextTable>();
        return object;
    }
    if (serviceName == QLatin1String("com.sun.star.text.TextField.User"))
        return K::Make(this, K::TextField, f->Doc);
    if (serviceName == QLatin1String("com.sun.star.text.FieldMaster.User")) {
        auto object = K::Make(this, K::Master, f->Doc);
        object->MasterPtr = std::make_shared<FieldMaster>();
        return object;
    }
    Raise(kRuntimeException, QStringLiteral("unknown service %1").arg(serviceName));
}

// Opens a new or stored document. The ways it can fail differ on purpose for callers: a URL that
// is not a local file raises an illegal argument, a missing file gives null without an error, and
// a file that exists but cannot be read raises an I/O error.
std::shared_ptr<Document> TOfficeFakeSuite::Load(const QString& url, const TOfficeProperties& arguments) {
    static const QHash<QString, QString> factories = {
        {QStringLiteral("private:factory/swriter"), QStringLiteral("swriter")},
        {QStringLiteral("private:factory/scalc"), QStringLiteral("scalc")},
        {QStringLiteral("private:factory/sdraw"), QStringLiteral("sdraw")},
        {QStringLiteral("private:factory/simpress"), QStringLiteral("simpress")},
    };
    if (factories.contains(url)) return NewDocument(factories.value(url));
    const QUrl parsed(url);
    if (!parsed.isLocalFile()) Raise(kIllegalArgument, QStringLiteral("unsupported URL %1").arg(url));
    const QString path = parsed.toLocalFile();
    if (!QFileInfo::exists(path)) return {};
    auto document = ReadDocument(path);
    if (!document) Raise(kIOException, QStringLiteral("cannot read %1").arg(path));
    // A document opened as a template is not tied to the file it came from, so saving it does not
    // write over the template.
    if (!BoolPropertyOf(arguments, QStringLiteral("AsTemplate"))) document->URL = url;
    document->ReadOnly = BoolPropertyOf(arguments, QStringLiteral("ReadOnly"));
    m_documents << document;
    return document;
}

TOfficeRef TOfficeFakeSuite::LoadComponentFromURL(const TOfficeRef& desktop, const QString& url,
                                                  const QString& targetFrame, int searchFlags,
                                                  const TOfficeProperties& arguments) {
    Record(QStringLiteral("loadComponentFromURL"),
           {K::Describe(desktop), url, targetFrame, QString::number(searchFlags)}, arguments);
    Check({&desktop});
    K::Expect(desktop, {K::Desktop});
    // Makes a single load come back empty without an error. The exchange clears the flag at once,
    // so the next load works again. It stands after the checks, so a refused call does not use it
    // up.
    if (std::exchange(m_noDocumentNext, false)) return {};
    auto document = Load(url, arguments);
    if (!document) return {};
    return K::Make(this, K::DocumentObject, document);
}

// Does the writing for Store, StoreAsURL and StoreToURL. It logs nothing itself, as each of them
// has recorded its own operation, and one save must stay one log entry. With adopt the document
// moves to the new location; without it the file is just a copy.
void TOfficeFakeSuite::WriteTo(const TOfficeRef& document, const QString& url,
                               const TOfficeProperties& arguments, bool adopt) {
    Check({&document});
    Obj* d = K::Expect(document, {K::DocumentObject});
    const QUrl parsed(url);
    if (!parsed.isLocalFile()) Raise(kIOException, QStringLiteral("cannot write to %1").arg(url));
    const QString path = parsed.toLocalFile();
    // Only an explicit Overwrite of false protects an existing file. When the property is missing
    // the file is replaced, which Store relies on to save over its own file.
    bool overwriteGiven = false;
    const QString overwrite = PropertyOf(arguments, QStringLiteral("Overwrite"), &overwriteGiven);
    if (overwriteGiven && overwrite == QLatin1String("false") && QFileInfo::exists(path))
        Raise(kIOException, QStringLiteral("%1 exists").arg(path));
    QString filter = PropertyOf(arguments, QStringLiteral("FilterName"));
    // Naming the native filter and naming none are stored alike, so FilterOf gives an empty text
    // for both.
    if (filter == NativeFilter(d->Doc->Factory)) filter.clear();
    Document copy = *d->Doc;
    copy.Filter = filter;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(copy.ToJson()) < 0)
        Raise(kIOException, QStringLiteral("cannot write %1").arg(path));
    // This comes after the write, so a failed save leaves the document with its old location and
    // its read-only state.
    if (adopt) {
        d->Doc->URL = url;
        d->Doc->ReadOnly = false;
    }
}

void TOfficeFakeSuite::Store(const TOfficeRef& document) {
    Record(QStringLiteral("store"), {K::Describe(document)});
    Check({&document});
    Obj* d = K::Expect(document, {K::DocumentObject});
    // A document that has never been saved has no URL, and a read-only one may not be written in
    // place. Both need StoreAsURL, which gives a location and clears ReadOnly.
    if (d->Doc->URL.isEmpty() || d->Doc->ReadOnly)
        Raise(kIOException, QStringLiteral("the document has no location to store into"));
    WriteTo(document, d->Doc->URL, {{QStringLiteral("FilterName"), d->Doc->Filter}}, false);
}

void TOfficeFakeSuite::StoreAsURL(const TOfficeRef& document, const QString& url,
                                  const TOfficeProperties& arguments) {
    Record(QStringLiteral("storeAsURL"), {K::Describe(document), url}, arguments);
    WriteTo(document, url, arguments, true);
}

void TOfficeFakeSuite::StoreToURL(const TOfficeRef& document, const QString& url,
                                  const TOfficeProperties& arguments) {
    Record(QStringLiteral("storeToURL"), {K::Describe(document), url}, arguments);
    WriteTo(document, url, arguments, false);
}

// Closes a document or takes a table or field master out of it. Shared data is marked Disposed
// instead of being deleted, since other references may still hold it; the lists of names then
// leave it out. Disposing of a field or a built-in master is accepted and changes nothing.
void TOfficeFakeSuite::Dispose(const TOfficeRef& object) {
    Record(QStringLiteral("dispose"), {K::Describe(object)});
    Check({&object});
    Obj* o = K::Expect(object, {K::DocumentObject, K::Table, K::Master, K::BuiltInMaster, K::TextField});
    switch (o->ObjectKind) {
    case K::DocumentObject:
        // From here on Check refuses each object that belongs to this document, not just this
        // reference.
        o->Doc->Disposed = true;
        break;
    case K::Table:
        o->TablePtr->Disposed = true;
        // The run that stands for the table is taken out of the text, found by the shared table
        // and not by its name. The paragraph that held it stays, even when it is left empty.
        for (auto& paragraph : o->Doc->Text.Paragraphs)
            paragraph.removeIf(
                [&](const Run& run) { return run.RunKind == Run::TableRun && run.Table == o->TablePtr; });
        break;
    case K::Master:
        o->MasterPtr->Disposed = true;
        // Fields of a removed master go with it.
        for (auto& paragraph : o->Doc->Text.Paragraphs)
            paragraph.removeIf(
                [&](const Run& run) { return run.RunKind == Run::FieldRun && run.Master == o->MasterPtr; });
        break;
    default:
        break;
    }
}

// The settings are logged and not kept. A test reads them back with LastArguments("setPrinter").
void TOfficeFakeSuite::SetPrinter(const TOfficeRef& document, const TOfficeProperties& printer) {
    Record(QStringLiteral("setPrinter"), {K::Describe(document)}, printer);
    Check({&document});
    K::Expect(document, {K::DocumentObject});
}

// Nothing is printed: the call counts as done once it is logged, and its options can be read from
// the log.
void TOfficeFakeSuite::Print(const TOfficeRef& document, const TOfficeProperties& options) {
    Record(QStringLiteral("print"), {K::Describe(document)}, options);
    Check({&document});
    K::Expect(document, {K::DocumentObject});
}

TOfficeRef TOfficeFakeSuite::GetDocumentProperties(const TOfficeRef& document) {
    Record(QStringLiteral("getDocumentProperties"), {K::Describe(document)});
    Check({&document});
    Obj* d = K::Expect(document, {K::DocumentObject});
    return K::Make(this, K::DocumentProperties, d->Doc);
}

// ---------------------------------------------------------------------------------------------------
// Texts

TOfficeRef TOfficeFakeSuite::GetText(const TOfficeRef& object) {
    Record(QStringLiteral("getText"), {K::Describe(object)});
    Check({&object});
    Obj* o = K::Expect(object, {K::DocumentObject, K::TableCellObject, K::Text});
    if (o->ObjectKind == K::Text) return object;
    if (o->ObjectKind == K::DocumentObject && o->Doc->Factory != QLatin1String("swriter"))
        Raise(kRuntimeException, QStringLiteral("no text"));
    auto text = K::Make(this, K::Text, o->Doc);
    if (o->ObjectKind == K::DocumentObject) {
        // The document's text is the document's own: share it without owning the document twice.
        text->Body = std::shared_ptr<TextBody>(o->Doc, &o->Doc->Text);
    } else {
        text->Body = o->Cell->Body;
        // The cell and its table go along with the text, so that a cursor made from it still knows
        // which cell it stands in.
        text->Cell = o->Cell;
        text->TablePtr = o->TablePtr;
    }
    return text;
}

TOfficeRef TOfficeFakeSuite::CreateTextCursor(const TOfficeRef& text) {
    Record(QStringLiteral("createTextCursor"), {K::Describe(text)});
    Check({&text});
    Obj* t = K::Expect(text, {K::Text, K::TableCellObject});
    auto cursor = K::Make(this, K::Cursor, t->Doc);
    // The cursor points at the same body object as the text. TargetOf compares these pointers to
    // decide whether a cursor belongs to a text.
    cursor->Body = t->ObjectKind == K::Text ? t->Body : t->Cell->Body;
    cursor->Cell = t->Cell;
    cursor->TablePtr = t->TablePtr;
    return cursor;
}

namespace {

// Where an insertion goes: a paragraph and a count of units into it (a character of text, or one
// line break, field or table).
struct Position {
    int Paragraph = 0, Offset = 0;
};

// Counts in QString's UTF-16 units. A paragraph of "ab", a line break and "c" has 4 units, and
// offset 3 lies just after the break.
int Units(const Run& run) {
    return run.RunKind == Run::TextRun ? static_cast<int>(run.String.size()) : 1;
}

// Needs a body with at least one paragraph, as last() may not be called on an empty list. A single
// empty paragraph gives {0, 0}.
Position EndOf(const TextBody& body) {
    Position end{static_cast<int>(body.Paragraphs.size()) - 1, 0};
    for (const auto& run : body.Paragraphs.last())
        end.Offset += Units(run);
    return end;
}

// A position still inside the text (the text may have been replaced since the cursor was made).
Position Clamped(const TextBody& body, Position position) {
    if (position.Paragraph >= body.Paragraphs.size()) return EndOf(body);
    int units = 0;
    for (const auto& run : body.Paragraphs[position.Paragraph])
        units += Units(run);
    position.Offset = std::min(position.Offset, units);
    return position;
}

// The index of the run an insertion at `offset` goes before, splitting a text run when needed.
qsizetype RunIndexAt(QList<Run>& paragraph, int offset) {
    int units = 0;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        if (units == offset) return i;
        const int n = Units(paragraph[i]);
        if (offset < units + n) {
            // The tail starts as a copy of the whole run, so it keeps the kind and the other
            // members, and then the text is shared out between the two.
            Run tail = paragraph[i];
            tail.String = paragraph[i].String.mid(offset - units);
            paragraph[i].String.truncate(offset - units);
            paragraph.insert(i + 1, tail);
            return i + 1;
        }
        units += n;
    }
    return paragraph.size();
}

void InsertRun(TextBody& body, Position& position, const Run& run) {
    auto& paragraph = body.Paragraphs[position.Paragraph];
    const qsizetype i = RunIndexAt(paragraph, position.Offset);
    // New text joins the text run before it, so typing in pieces does not leave a row of small
    // runs. Inserting "X" into "Hello" at 2 gives "HeX" and "llo". At the start of a paragraph
    // there is no run before, and the text gets a run of its own.
    if (run.RunKind == Run::TextRun && i > 0 && paragraph[i - 1].RunKind == Run::TextRun)
        paragraph[i - 1].String += run.String;
    else
        paragraph.insert(i, run);
    // The position moves past the new content, so the next insertion follows it instead of landing
    // in front of it.
    position.Offset += Units(run);
}

// Cuts the paragraph at the position and moves the rest into a new one below. "Hello" split at 2
// becomes "He" and "llo", with the position at the start of "llo". At the end of a paragraph the
// new one is empty.
void SplitParagraph(TextBody& body, Position& position) {
    auto& paragraph = body.Paragraphs[position.Paragraph];
    const qsizetype i = RunIndexAt(paragraph, position.Offset);
    // The tail is copied before it is removed. The reference to the paragraph must not be used
    // after the insert below, which can move the list's elements.
    const QList<Run> tail = paragraph.mid(i);
    paragraph.remove(i, paragraph.size() - i);
    body.Paragraphs.insert(position.Paragraph + 1, tail);
    position = {position.Paragraph + 1, 0};
}

// The text a call writes into and where: the cursor must lie in that text (a cursor may be the text
// itself, standing at its end), as the suite refuses a cursor of another text. A new cursor stands at
// the start of its text and moves past what it inserts.
struct Target {
    std::shared_ptr<TextBody> Body;
    Position At;
    Obj* Cursor = nullptr; // null when the text itself is the cursor
    // Gives the moved position back to the cursor, so callers run it as their last step. If they
    // raise an error before that, the cursor stays where it was. A text used as the cursor has
    // nothing to store, as its end is worked out anew for each call.
    void Done() {
        if (Cursor) {
            Cursor->Paragraph = At.Paragraph;
            Cursor->Offset = At.Offset;
        }
    }
};

// Finds the body and the position for an insertion. Bodies are compared by address, so a cell and
// the text taken from it count as one text, and so do two texts taken from the same document. Two
// texts with equal content do not.
Target TargetOf(const TOfficeRef& text, const TOfficeRef& cursor) {
    Obj* t = K::Expect(text, {K::Text, K::TableCellObject});
    Obj* c = K::Expect(cursor, {K::Text, K::Cursor, K::TableCellObject});
    const auto bodyOf = [](Obj* o) { return o->ObjectKind == K::TableCellObject ? o->Cell->Body : o->Body; };
    if (bodyOf(t) != bodyOf(c)) Raise(kIllegalArgument, QStringLiteral("the cursor is not in this text"));
    Target target{bodyOf(t), {}, c->ObjectKind == K::Cursor ? c : nullptr};
    // A cursor's stored position is clamped because SetString or another cursor may have changed
    // the text since it was last used.
    target.At = target.Cursor ? Clamped(*target.Body, {c->Paragraph, c->Offset}) : EndOf(*target.Body);
    return target;
}

} // namespace

// Inserts at the cursor, or at the end when the text is its own cursor. The absorb argument is
// logged but has no effect on the text.
void TOfficeFakeSuite::InsertString(const TOfficeRef& text, const TOfficeRef& cursor, const QString& string,
                                    bool absorb) {
    Record(QStringLiteral("insertString"), {K::Describe(text), K::Describe(cursor), string,
                                            absorb ? QStringLiteral("true") : QStringLiteral("false")});
    Check({&text, &cursor});
    Target target = TargetOf(text, cursor);
    // A "\n" in an inserted string starts a new paragraph, as in the suite.
    const QStringList pieces = string.split(u'\n');
    // Inserting "a\nb" into "xy" at 1 gives two paragraphs, "xa" and "by", with the cursor between
    // "b" and "y". Empty pieces add no run but still split, so a lone "\n" gives one new paragraph
    // and "a\n" ends in an empty one.
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) SplitParagraph(*target.Body, target.At);
        if (!pieces[i].isEmpty()) InsertRun(*target.Body, target.At, Run{Run::TextRun, pieces[i], {}, {}});
    }
    target.Done();
}

void TOfficeFakeSuite::InsertControlCharacter(const TOfficeRef& text, const TOfficeRef& cursor, int character,
                                              bool absorb) {
    Record(QStringLiteral("insertControlCharacter"),
           {K::Describe(text), K::Describe(cursor), QString::number(character),
            absorb ? QStringLiteral("true") : QStringLiteral("false")});
    Check({&text, &cursor});
    Target target = TargetOf(text, cursor);
    // Character 0 starts a new paragraph and 1 puts a line break into the current one. Any other
    // number is refused before the text or the cursor changes.
    if (character == 0)
        SplitParagraph(*target.Body, target.At);
    else if (character == 1)
        InsertRun(*target.Body, target.At, Run{Run::BreakRun, {}, {}, {}});
    else
        Raise(kIllegalArgument, QStringLiteral("control character %1").arg(character));
    target.Done();
}

// Puts a user field or a table into the text. A field becomes one run that shares its master. A
// table can be inserted once; that is when it gets its final name and joins the document's tables.
void TOfficeFakeSuite::InsertTextContent(const TOfficeRef& text, const TOfficeRef& cursor,
                                         const TOfficeRef& content, bool absorb) {
    Record(QStringLiteral("insertTextContent"), {K::Describe(text), K::Describe(cursor), K::Describe(content),
                                                 absorb ? QStringLiteral("true") : QStringLiteral("false")});
    Check({&text, &cursor, &content});
    Target target = TargetOf(text, cursor);
    Obj* c = K::Expect(content, {K::Table, K::TextField});
    if (c->ObjectKind == K::TextField) {
        // The master comes from AttachTextFieldMaster, which has to be called first.
        if (!c->MasterPtr) Raise(kIllegalArgument, QStringLiteral("a user field needs its master"));
        InsertRun(*target.Body, target.At, Run{Run::FieldRun, {}, c->MasterPtr, {}});
        c->Placed = true;
        target.Done();
        return;
    }
    auto& table = c->TablePtr;
    if (table->Placed) Raise(kRuntimeException, QStringLiteral("the table is in the text already"));
    if (table->Rows.isEmpty()) { // not initialized: the suite's default table
        for (int r = 0; r < 2; ++r)
            table->Rows.append({std::make_shared<TableCell>(), std::make_shared<TableCell>()});
    }
    // An unnamed table, or one whose name is taken, gets the first free name: with Table1 and
    // Table3 in the document it becomes Table2. This has to happen before the table joins the
    // list, or it would find its own name there and count it as taken.
    if (table->Name.isEmpty() || c->Doc->Table(table->Name)) {
        int n = 1;
        while (c->Doc->Table(QStringLiteral("Table%1").arg(n)))
            ++n;
        table->Name = QStringLiteral("Table%1").arg(n);
    }
    table->Placed = true;
    c->Doc->Tables << table;
    // A table stands between paragraphs: the text goes on in a paragraph after it.
    InsertRun(*target.Body, target.At, Run{Run::TableRun, {}, {}, table});
    // A table inserted in the middle of "abcd" leaves "ab" and the table in one paragraph and "cd"
    // in the next. The cursor then stands before "cd", so text inserted next comes after the
    // table.
    SplitParagraph(*target.Body, target.At);
    target.Done();
}

// Reads a whole text; a cursor gives the text it stands in, not a part of it. A sheet range has to
// be a single cell and gives that cell's formula.
QString TOfficeFakeSuite::GetString(const TOfficeRef& text) {
    Record(QStringLiteral("getString"), {K::Describe(text)});
    Check({&text});
    Obj* t = K::Expect(text, {K::Text, K::Cursor, K::TableCellObject, K::Range});
    if (t->ObjectKind == K::Range) {
        if (t->Box.Left != t->Box.Right || t->Box.Top != t->Box.Bottom)
            Raise(kRuntimeException, QStringLiteral("a range"));
        // Reading with value() does not create the cell, so a cell that was never set gives an
        // empty text and the sheet stays as it was.
        return t->SheetPtr->Cells.value({t->Box.Top, t->Box.Left}).Formula;
    }
    return (t->ObjectKind == K::TableCellObject ? t->Cell->Body : t->Body)->String();
}

// Replaces the whole text, also when called on a cursor. Cursors made earlier keep their
// positions, which TargetOf clamps when they are next used.
void TOfficeFakeSuite::SetString(const TOfficeRef& text, const QString& string) {
    Record(QStringLiteral("setString"), {K::Describe(text), string});
    Check({&text});
    Obj* t = K::Expect(text, {K::Text, K::Cursor, K::TableCellObject});
    ReplaceText(*(t->ObjectKind == K::TableCellObject ? t->Cell->Body : t->Body), string);
}

// ---------------------------------------------------------------------------------------------------
// Collections

namespace {

// These names tell the kinds of collection apart. They are kept in the collection object's Name,
// and NamesOf and Element branch on them, so a new kind has to be added in both.
const QString kTables = QStringLiteral("textTables");
const QString kMasters = QStringLiteral("textFieldMasters");
const QString kGraphics = QStringLiteral("graphicObjects");
const QString kFields = QStringLiteral("textFields");
const QString kSheets = QStringLiteral("sheets");
const QString kNamedRanges = QStringLiteral("namedRanges");
const QString kStyleFamilies = QStringLiteral("styleFamilies");
const QString kPageStyles = QStringLiteral("pageStyles");
// The one page style of every document of this suite.
const QString kDefaultPageStyle = QStringLiteral("Default");

// Lists what a collection holds at the moment of the call. GetByIndex and GetCount work from this
// list, so its order is the order of the indexes and its length is the count. Disposed tables and
// masters are left out, which moves the later ones up.
QStringList NamesOf(const Obj& collection) {
    QStringList names;
    const auto& doc = *collection.Doc;
    if (collection.Name == kTables) {
        for (const auto& table : doc.Tables)
            if (!table->Disposed) names << table->Name;
    } else if (collection.Name == kMasters) {
        // The built-in masters always come first, and the document's own follow. A master without
        // a name is not yet in the document and is not listed.
        names = kBuiltInMasters;
        for (const auto& master : doc.Masters)
            if (!master->Disposed && master->InDocument) names << master->ElementName();
    } else if (collection.Name == kGraphics) {
        for (const auto& graphic : doc.Graphics)
            names << graphic->Name;
    } else if (collection.Name == kSheets) {
        for (const auto& sheet : doc.Sheets)
            names << sheet->Name;
    } else if (collection.Name == kNamedRanges) {
        for (const auto& range : doc.NamedRanges)
            names << range.Name;
    } else if (collection.Name == kStyleFamilies) {
        names << QStringLiteral("PageStyles");
    } else if (collection.Name == kPageStyles) {
        names << kDefaultPageStyle;
    } else {
        // The text fields end up here: they can be refreshed, but not listed, counted or looked
        // up.
        Raise(kRuntimeException, QStringLiteral("%1 has no names").arg(collection.Name));
    }
    return names;
}

} // namespace

// Defines a getter for a collection that one kind of document has. On a document of another kind
// it raises an error with the operation as its text, so asking a Writer document for its sheets
// gives "getSheets". The object it returns holds just the kind of collection and looks its content
// up at each call.
#define COURTLOG_FAKE_COLLECTION(Method, Operation, CollectionName, FactoryName)                             \
    TOfficeRef TOfficeFakeSuite::Method(const TOfficeRef& document) {                                        \
        Record(QStringLiteral(Operation), {K::Describe(document)});                                          \
        Check({&document});                                                                                  \
        Obj* d = K::Expect(document, {K::DocumentObject});                                                   \
        if (d->Doc->Factory != QLatin1String(FactoryName))                                                   \
            Raise(kRuntimeException, QStringLiteral(Operation));                                             \
        auto collection = K::Make(this, K::Collection, d->Doc);                                              \
        collection->Name = CollectionName;                                                                   \
        return collection;                                                                                   \
    }

COURTLOG_FAKE_COLLECTION(GetTextTables, "getTextTables", kTables, "swriter")
COURTLOG_FAKE_COLLECTION(GetTextFieldMasters, "getTextFieldMasters", kMasters, "swriter")
COURTLOG_FAKE_COLLECTION(GetGraphicObjects, "getGraphicObjects", kGraphics, "swriter")
COURTLOG_FAKE_COLLECTION(GetTextFields, "getTextFields", kFields, "swriter")
COURTLOG_FAKE_COLLECTION(GetSheets, "getSheets", kSheets, "scalc")
COURTLOG_FAKE_COLLECTION(GetNamedRanges, "getNamedRanges", kNamedRanges, "scalc")

#undef COURTLOG_FAKE_COLLECTION

TOfficeRef TOfficeFakeSuite::GetStyleFamilies(const TOfficeRef& document) {
    Record(QStringLiteral("getStyleFamilies"), {K::Describe(document)});
    Check({&document});
    Obj* d = K::Expect(document, {K::DocumentObject});
    auto collection = K::Make(this, K::Collection, d->Doc);
    collection->Name = kStyleFamilies;
    return collection;
}

QStringList TOfficeFakeSuite::GetElementNames(const TOfficeRef& collection) {
    Record(QStringLiteral("getElementNames"), {K::Describe(collection)});
    Check({&collection});
    return NamesOf(*K::Expect(collection, {K::Collection}));
}

// The lookup behind GetByName and GetByIndex. It does not record, so each of those leaves one log
// entry and uses up at most one planned failure.
TOfficeRef TOfficeFakeSuite::Element(const TOfficeRef& collection, const QString& name) {
    Obj* c = K::Expect(collection, {K::Collection});
    auto& doc = c->Doc;
    // Names are looked up exactly, as the suite does.
    if (!NamesOf(*c).contains(name)) Raise(kNoSuchElement, name);
    if (c->Name == kTables) {
        auto object = K::Make(this, K::Table, doc);
        for (const auto& table : doc->Tables)
            if (!table->Disposed && table->Name == name) object->TablePtr = table;
        return object;
    }
    if (c->Name == kMasters) {
        for (const auto& master : doc->Masters) {
            if (!master->Disposed && master->InDocument && master->ElementName() == name) {
                auto object = K::Make(this, K::Master, doc);
                object->MasterPtr = master;
                return object;
            }
        }
        // The name is listed but is no master of the document, so it must be a built-in one. That
        // object has no FieldMaster behind it, just its name.
        auto object = K::Make(this, K::BuiltInMaster, doc);
        object->Name = name;
        return object;
    }
    if (c->Name == kGraphics) {
        auto object = K::Make(this, K::Graphic, doc);
        object->GraphicPtr = doc->Graphic(name);
        return object;
    }
    if (c->Name == kSheets) {
        auto object = K::Make(this, K::SheetObject, doc);
        object->SheetPtr = doc->SheetNamed(name);
        return object;
    }
    if (c->Name == kStyleFamilies) {
        auto object = K::Make(this, K::Collection, doc);
        object->Name = kPageStyles;
        return object;
    }
    if (c->Name == kPageStyles) {
        auto object = K::Make(this, K::PageStyleObject, doc);
        object->Name = name;
        return object;
    }
    // The other kinds have returned above, and the text fields were stopped in NamesOf, so this is
    // a named range.
    auto object = K::Make(this, K::NamedRangeObject, doc);
    object->Name = name;
    return object;
}

TOfficeRef TOfficeFakeSuite::GetByName(const TOfficeRef& collection, const QString& name) {
    Record(QStringLiteral("getByName"), {K::Describe(collection), name});
    Check({&collection});
    return Element(collection, name);
}

TOfficeRef TOfficeFakeSuite::GetByIndex(const TOfficeRef& collection, int index) {
    Record(QStringLiteral("getByIndex"), {K::Describe(collection), QString::number(index)});
    Check({&collection});
    // a sheet's or a range's row or column: the range of its cells
    if (Obj* o = K::Of(collection); o->ObjectKind == K::RangeRows || o->ObjectKind == K::RangeColumns) {
        // The index counts from the top or left of the range, not of the sheet. In a range over
        // sheet rows 4 to 9, index 2 is sheet row 6, and 0 to 5 are allowed.
        const bool rows = o->ObjectKind == K::RangeRows;
        Rect line = o->Box;
        if (index < 0 || index > (rows ? line.Bottom - line.Top : line.Right - line.Left))
            Raise(kIndexOutOfBounds, QString::number(index));
        if (rows)
            line.Top = line.Bottom = o->Box.Top + index;
        else
            line.Left = line.Right = o->Box.Left + index;
        auto range = K::Make(this, K::Range, o->Doc);
        range->SheetPtr = o->SheetPtr;
        range->Box = line;
        // Registered so that ShiftSheetRows can move the range when rows are inserted or removed
        // above it.
        m_ranges << range;
        return range;
    }
    const QStringList names = NamesOf(*K::Expect(collection, {K::Collection}));
    if (index < 0 || index >= names.size()) Raise(kIndexOutOfBounds, QString::number(index));
    return Element(collection, names[index]);
}

int TOfficeFakeSuite::GetCount(const TOfficeRef& collection) {
    Record(QStringLiteral("getCount"), {K::Describe(collection)});
    Check({&collection});
    Obj* c = K::Expect(collection, {K::Collection, K::TableRows, K::RangeRows, K::RangeColumns});
    switch (c->ObjectKind) {
    case K::TableRows:
        return static_cast<int>(c->TablePtr->Rows.size());
    // The borders of a box belong to it, hence the 1: rows 4 to 9 are 6 rows.
    case K::RangeRows:
        return c->Box.Bottom - c->Box.Top + 1;
    case K::RangeColumns:
        return c->Box.Right - c->Box.Left + 1;
    default:
        return static_cast<int>(NamesOf(*c).size());
    }
}

// There is nothing to bring up to date here. The call is logged and checked, so a test can see
// that it was made.
void TOfficeFakeSuite::Refresh(const TOfficeRef& object) {
    Record(QStringLiteral("refresh"), {K::Describe(object)});
    Check({&object});
    K::Expect(object, {K::Collection});
}

// ---------------------------------------------------------------------------------------------------
// Text tables

void TOfficeFakeSuite::SetName(const TOfficeRef& object, const QString& name) {
    Record(QStringLiteral("setName"), {K::Describe(object), name});
    Check({&object});
    Obj* o = K::Expect(object, {K::Table});
    // Names have to be unique among the tables in the document. A table that is not inserted yet
    // may take a used name, and InsertTextContent then renames it. Setting a placed table's own
    // name again is allowed.
    if (o->TablePtr->Placed && o->Doc->Table(name) && o->Doc->Table(name) != o->TablePtr)
        Raise(kRuntimeException, QStringLiteral("a table named %1 exists").arg(name));
    o->TablePtr->Name = name;
}

void TOfficeFakeSuite::InitializeTable(const TOfficeRef& table, int rows, int columns) {
    Record(QStringLiteral("initialize"),
           {K::Describe(table), QString::number(rows), QString::number(columns)});
    Check({&table});
    Obj* t = K::Expect(table, {K::Table});
    // The size can be set only before the table is inserted, and has to be at least one by one.
    // Calling this again before that starts over with empty cells.
    if (t->TablePtr->Placed || rows < 1 || columns < 1)
        Raise(kRuntimeException, QStringLiteral("initialize(%1, %2)").arg(rows).arg(columns));
    t->TablePtr->Rows.clear();
    for (int r = 0; r < rows; ++r) {
        QList<std::shared_ptr<TableCell>> row;
        for (int c = 0; c < columns; ++c)
            row << std::make_shared<TableCell>();
        t->TablePtr->Rows << row;
    }
}

TOfficeRef TOfficeFakeSuite::GetCellByName(const TOfficeRef& table, const QString& cellName) {
    Record(QStringLiteral("getCellByName"), {K::Describe(table), cellName});
    Check({&table});
    Obj* t = K::Expect(table, {K::Table});
    auto cell = t->TablePtr->Cell(cellName);
    // An unknown cell name gives an empty reference and no error, so callers have to test the
    // result.
    if (!cell) return {};
    auto object = K::Make(this, K::TableCellObject, t->Doc);
    object->TablePtr = t->TablePtr;
    object->Cell = cell;
    return object;
}

// Gives the rows of a text table or of a sheet range. For a whole sheet the box covers the full
// sheet, so an index into its rows is the sheet's own row number.
TOfficeRef TOfficeFakeSuite::GetRows(const TOfficeRef& tableOrRange) {
    Record(QStringLiteral("getRows"), {K::Describe(tableOrRange)});
    Check({&tableOrRange});
    Obj* o = K::Expect(tableOrRange, {K::Table, K::SheetObject, K::Range});
    if (o->ObjectKind == K::Table) {
        auto rows = K::Make(this, K::TableRows, o->Doc);
        rows->TablePtr = o->TablePtr;
        return rows;
    }
    auto rows = K::Make(this, K::RangeRows, o->Doc);
    rows->SheetPtr = o->SheetPtr;
    rows->Box = o->ObjectKind == K::Range ? o->Box : Rect{0, 0, kSheetColumns - 1, kSheetRows - 1};
    // The rows are registered as ranges are, so they follow when the sheet's rows shift. Boxes
    // that reach the sheet's last row are left as they are there.
    m_ranges << rows;
    return rows;
}

TOfficeRef TOfficeFakeSuite::GetColumns(const TOfficeRef& range) {
    Record(QStringLiteral("getColumns"), {K::Describe(range)});
    Check({&range});
    Obj* o = K::Expect(range, {K::SheetObject, K::Range});
    auto columns = K::Make(this, K::RangeColumns, o->Doc);
    columns->SheetPtr = o->SheetPtr;
    columns->Box = o->ObjectKind == K::Range ? o->Box : Rect{0, 0, kSheetColumns - 1, kSheetRows - 1};
    m_ranges << columns;
    return columns;
}

namespace {

// Rows inserted into or removed from a sheet: the cells below move, the named ranges and the range
// objects on that sheet follow, and so do the rows that start a page. Inserted rows take the
// background and the type of the row above them.
void ShiftSheetRows(Document& doc, Sheet& sheet, QList<std::weak_ptr<TOfficeObject>>& ranges, int row,
                    int count) {
    // The cells are gathered in a new map because their keys change; moving them in place could
    // overwrite cells that have not been moved yet.
    QMap<std::pair<int, int>, SheetCell> cells;
    for (auto it = sheet.Cells.cbegin(); it != sheet.Cells.cend(); ++it) {
        const int r = it.key().first;
        // With a negative count, row - count is the first row after the removed ones: 5 - (-2) =
        // 7.
        if (count < 0 && r >= row && r < row - count) continue;
        cells[{r >= row ? r + count : r, it.key().second}] = *it;
    }
    // The first row has none above it to copy from. The row above lies before the insertion and
    // keeps its number, so it can be read from the old cells.
    if (count > 0 && row > 0) {
        for (auto it = sheet.Cells.cbegin(); it != sheet.Cells.cend(); ++it) {
            // Cells with neither a background nor a look of their own have nothing to pass on, and
            // skipping them avoids creating empty cells in the new rows. The formula is never
            // copied.
            if (it.key().first != row - 1 || (it->BackColor == -1 && it->Look.Names().isEmpty())) continue;
            for (int r = row; r < row + count; ++r) {
                cells[{r, it.key().second}].BackColor = it->BackColor;
                cells[{r, it.key().second}].Look = it->Look;
            }
        }
    }
    sheet.Cells = cells;
    // Shifting keeps the breaks in ascending order, which SetPropertyValue needs when it searches
    // for the place of a new one. A break on a removed row goes with the row.
    QList<int> breaks;
    for (const int r : std::as_const(sheet.PageBreaks)) {
        if (count < 0 && r >= row && r < row - count) continue;
        breaks << (r >= row ? r + count : r);
    }
    sheet.PageBreaks = breaks;
    for (auto& range : doc.NamedRanges) {
        QString sheetName;
        Rect rect;
        // A named range whose content cannot be read as a range, or that lies on another sheet,
        // keeps its content.
        if (!ParseRangeContent(range.Content, sheetName, rect) || sheetName != sheet.Name) continue;
        ShiftRows(rect, row, count);
        range.Content = RangeContent(sheetName, rect);
    }
    for (const auto& weak : ranges) {
        auto object = std::dynamic_pointer_cast<Obj>(weak.lock());
        // A box that ends at the sheet's last row stands for the sheet's full height, such as the
        // rows of a whole sheet, and must not move or grow.
        if (!object || object->SheetPtr.get() != &sheet || object->Box.Bottom == kSheetRows - 1) continue;
        ShiftRows(object->Box, row, count);
    }
    // The list holds weak references, so it keeps no range alive. Entries of ranges that are gone
    // are cleared out here.
    ranges.removeIf([](const std::weak_ptr<TOfficeObject>& weak) { return weak.expired(); });
}

} // namespace

// Adds rows before the given index; an index equal to the number of rows adds them at the end.
// Columns are not accepted. A count of 0 does nothing for a text table but is an error for a
// sheet.
void TOfficeFakeSuite::InsertByIndex(const TOfficeRef& rowsOrColumns, int index, int count) {
    Record(QStringLiteral("insertByIndex"),
           {K::Describe(rowsOrColumns), QString::number(index), QString::number(count)});
    Check({&rowsOrColumns});
    Obj* o = K::Expect(rowsOrColumns, {K::TableRows, K::RangeRows});
    if (o->ObjectKind == K::TableRows) {
        auto& rows = o->TablePtr->Rows;
        if (index < 0 || index > rows.size() || count < 0) Raise(kRuntimeException, QString::number(index));
        if (count == 0) return;
        // The new rows are modelled on the row at the index, or on the last row when adding at the
        // end: with 3 rows and index 3 that is row 2.
        const auto model =
            rows[std::min<qsizetype>(index, rows.size() - 1)]; // a copy: inserting moves the rows
        for (int i = 0; i < count; ++i) {
            QList<std::shared_ptr<TableCell>> row;
            for (const auto& cell : model) {
                // Each new cell is an object of its own. Putting the model's pointers into the row
                // would make both rows show and change the same cells. The properties are copied,
                // the text is not.
                auto copy = std::make_shared<TableCell>();
                copy->Properties = cell->Properties;
                row << copy;
            }
            rows.insert(index, row);
        }
        return;
    }
    const int rowCount = o->Box.Bottom - o->Box.Top + 1;
    if (index < 0 || index > rowCount || count <= 0) Raise(kRuntimeException, QString::number(index));
    // The index is turned into a sheet row here. If the rows start at sheet row 4, index 1 inserts
    // before row 5.
    ShiftSheetRows(*o->Doc, *o->SheetPtr, m_ranges, o->Box.Top + index, count);
}

void TOfficeFakeSuite::RemoveByIndex(const TOfficeRef& rowsOrColumns, int index, int count) {
    Record(QStringLiteral("removeByIndex"),
           {K::Describe(rowsOrColumns), QString::number(index), QString::number(count)});
    Check({&rowsOrColumns});
    Obj* o = K::Expect(rowsOrColumns, {K::TableRows, K::RangeRows});
    // Removing nothing is accepted before the index is looked at, so even an index outside the
    // rows raises no error then.
    if (count == 0) return;
    if (o->ObjectKind == K::TableRows) {
        auto& rows = o->TablePtr->Rows;
        if (index < 0 || count < 0 || index + count > rows.size())
            Raise(kRuntimeException, QString::number(index));
        rows.remove(index, count);
        return;
    }
    const int rowCount = o->Box.Bottom - o->Box.Top + 1;
    if (index < 0 || count < 0 || index + count > rowCount) Raise(kRuntimeException, QString::number(index));
    // A negative count means removal. With rows that start at sheet row 4, index 1 and count 2
    // remove sheet rows 5 and 6.
    ShiftSheetRows(*o->Doc, *o->SheetPtr, m_ranges, o->Box.Top + index, -count);
}

// ---------------------------------------------------------------------------------------------------
// Fields and properties

void TOfficeFakeSuite::AttachTextFieldMaster(const TOfficeRef& field, const TOfficeRef& master) {
    Record(QStringLiteral("attachTextFieldMaster"), {K::Describe(field), K::Describe(master)});
    Check({&field, &master});
    Obj* f = K::Expect(field, {K::TextField});
    Obj* m = K::Expect(master, {K::Master});
    // The master has to be in the document, and giving it a name is what puts it there. So the
    // order is: create the master, set its Name, attach it, insert the field.
    if (!m->MasterPtr->InDocument) Raise(kIllegalArgument, QStringLiteral("the master has no name"));
    // The field shares the master and does not copy it, which is how Dispose can find the fields
    // of a master by comparing pointers.
    f->MasterPtr = m->MasterPtr;
}

namespace {

const QString kCellName = QStringLiteral("CellName");

// The fixed properties a cursor shows. They are built anew for each call, and what
// SetPropertyValue is given for a cursor is not kept, so CharHeight reads 12 even after it was
// set.
PropertyBag CursorProperties() {
    PropertyBag bag;
    bag.Set(QStringLiteral("CharHeight"), 12.0);
    bag.Set(QStringLiteral("CharWeight"), 100.0);
    bag.Set(QStringLiteral("CharFontName"), QStringLiteral("Liberation Serif"));
    bag.Set(QStringLiteral("ParaAdjust"), 0);
    return bag;
}

} // namespace

// Logged as getPropertySetInfo, not under its own name. The lists can be shorter than what
// GetPropertyValue answers: a range also gives its Width and Height there.
QStringList TOfficeFakeSuite::GetPropertyNames(const TOfficeRef& object) {
    Record(QStringLiteral("getPropertySetInfo"), {K::Describe(object)});
    Check({&object});
    Obj* o = K::Of(object);
    switch (o->ObjectKind) {
    case K::TableCellObject:
        return QStringList{kCellName} + o->Cell->Properties.Names();
    case K::Cursor:
        return CursorProperties().Names();
    case K::Master:
        return {QStringLiteral("Name"), QStringLiteral("Content"), QStringLiteral("IsExpression"),
                QStringLiteral("Value")};
    case K::BuiltInMaster:
        return {QStringLiteral("Name")};
    case K::Graphic:
        return {QStringLiteral("Name"), QStringLiteral("GraphicURL"), QStringLiteral("HyperLinkName")};
    case K::DocumentProperties:
        return {QStringLiteral("Title"), QStringLiteral("Description"), QStringLiteral("Language")};
    case K::Range:
        return {QStringLiteral("CellBackColor"), QStringLiteral("IsCellBackgroundTransparent")};
    case K::Table:
        return {QStringLiteral("Name")};
    case K::PageStyleObject:
        return {QStringLiteral("Width"),       QStringLiteral("Height"),        QStringLiteral("LeftMargin"),
                QStringLiteral("RightMargin"), QStringLiteral("ScaleToPagesX"), QStringLiteral("PageScale")};
    default:
        Raise(kRuntimeException, QStringLiteral("%1 has no properties").arg(K::Describe(object)));
    }
}

// Finds the property by the kind of object. A name the kind does not know leaves the switch and
// raises the unknown property error, while a kind without properties raises a runtime error. The
// names written out here are compared without regard to case.
QVariant TOfficeFakeSuite::GetPropertyValue(const TOfficeRef& object, const QString& name) {
    Record(QStringLiteral("getPropertyValue"), {K::Describe(object), name});
    Check({&object});
    Obj* o = K::Of(object);
    const auto is = [&](const char* property) {
        return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0;
    };
    switch (o->ObjectKind) {
    case K::TableCellObject:
        // Worked out from the table when asked for, not stored among the cell's properties.
        if (is("CellName")) return K::CellNameOf(*o);
        // This comes before the fixed distances below, so a value stored with the cell wins over
        // the default of 100.
        if (o->Cell->Properties.Has(name)) return o->Cell->Properties.Value(name);
        // the suite's room between a cell's borders and its text
        if (is("LeftBorderDistance") || is("RightBorderDistance")) return 100;
        break;
    case K::Cursor: {
        const auto bag = CursorProperties();
        if (bag.Has(name)) return bag.Value(name);
        break;
    }
    case K::Master:
        if (is("Name")) return o->MasterPtr->Name;
        if (is("Content")) return o->MasterPtr->Content;
        if (is("IsExpression")) return o->MasterPtr->IsExpression;
        if (is("Value")) return o->MasterPtr->Value;
        break;
    case K::BuiltInMaster:
        // Gives the part after the last dot, as the object's name is the full one from the list of
        // masters.
        if (is("Name")) return o->Name.section(u'.', -1);
        break;
    case K::Graphic:
        if (is("Name")) return o->GraphicPtr->Name;
        if (is("GraphicURL")) return o->GraphicPtr->GraphicURL;
        if (is("HyperLinkName")) return o->GraphicPtr->HyperLinkName;
        break;
    case K::DocumentProperties:
        if (is("Title")) return o->Doc->Title;
        if (is("Description")) return o->Doc->Description;
        if (is("Language")) return o->Doc->Language;
        break;
    case K::Range:
        // A range answers with its top left cell, even if the others differ. A color of -1 means
        // that the cell has no background, which the transparency property below reports as true.
        if (is("CellBackColor")) return o->SheetPtr->Cells.value({o->Box.Top, o->Box.Left}).BackColor;
        if (is("IsCellBackgroundTransparent"))
            return o->SheetPtr->Cells.value({o->Box.Top, o->Box.Left}).BackColor == -1;
        if (IsLookProperty(name)) return LookValue(o->SheetPtr->Cells.value({o->Box.Top, o->Box.Left}), name);
        if (is("Width")) {
            // The width is the sum of the range's columns, so a wider range gives a larger number,
            // unlike the properties read from one cell.
            int width = 0;
            for (int c = o->Box.Left; c <= o->Box.Right; ++c)
                width += o->SheetPtr->ColumnWidth(c);
            return width;
        }
        // A page break belongs to a row, so the range's first row decides and its columns do not
        // matter.
        if (is("IsStartOfNewPage") || is("IsManualPageBreak"))
            return o->SheetPtr->PageBreaks.contains(o->Box.Top);
        if (is("Height")) {
            int height = 0;
            for (int r = o->Box.Top; r <= o->Box.Bottom; ++r)
                height += o->SheetPtr->RowHeight(r);
            return height;
        }
        break;
    case K::SheetObject:
        if (is("PageStyle")) return kDefaultPageStyle;
        break;
    case K::PageStyleObject:
        if (const QVariant value = o->Doc->PageStyleValue(name); value.isValid()) return value;
        break;
    case K::Table: {
        const auto& table = *o->TablePtr;
        if (is("Name")) return table.Name;
        if (is("Width")) return table.Width;
        // The separators below are given on this scale, so the two have to change together.
        if (is("TableColumnRelativeSum")) return 10000;
        // placed at its width, not spanning its page
        if (is("HoriOrient")) return 0;
        if (is("IsWidthRelative")) return false;
        if (is("TableColumnSeparators")) {
            QVariantList positions;
            if (!table.Separators.isEmpty()) {
                for (const int position : table.Separators)
                    positions << position;
                return positions;
            }
            // Without stored separators the columns are taken as equally wide, counted in the
            // first row. Three columns give 3333 and 6666, and a single column or a table without
            // rows gives an empty list. The division is in whole numbers and rounds down.
            const qsizetype columns = table.Rows.isEmpty() ? 1 : table.Rows.first().size();
            for (qsizetype c = 1; c < columns; ++c)
                positions << int(10000 * c / columns);
            return positions;
        }
        break;
    }
    default:
        Raise(kRuntimeException, QStringLiteral("%1 has no properties").arg(K::Describe(object)));
    }
    Raise(kUnknownProperty, name);
}

// The value is logged as text before it is tested, so a refused value can be found in the log as
// well. Wrong types raise an illegal argument for masters, graphics and document properties. A
// name the kind cannot set raises the unknown property error.
void TOfficeFakeSuite::SetPropertyValue(const TOfficeRef& object, const QString& name,
                                        const QVariant& value) {
    Record(QStringLiteral("setPropertyValue"), {K::Describe(object), name, ValueText(value)});
    Check({&object});
    Obj* o = K::Of(object);
    const auto is = [&](const char* property) {
        return name.compare(QLatin1String(property), Qt::CaseInsensitive) == 0;
    };
    const bool isText = value.metaType().id() == QMetaType::QString;
    switch (o->ObjectKind) {
    case K::TableCellObject:
        if (is("CellName")) Raise(kPropertyVeto, QStringLiteral("CellName is read-only"));
        // A cell takes only properties it already has; a new name is refused and not added.
        if (!o->Cell->Properties.Has(name)) break;
        o->Cell->Properties.Set(name, value);
        return;
    case K::Master: {
        auto& master = *o->MasterPtr;
        if (is("Name")) {
            // Naming a new master puts it into the document; a master keeps its name.
            if (master.InDocument || !isText || value.toString().isEmpty() ||
                o->Doc->Master(value.toString()))
                Raise(kIllegalArgument, QStringLiteral("Name"));
            // The name must be a text that is not empty and not used by another master of the
            // document, and it can be given once. From here on the master is listed, and
            // AttachTextFieldMaster accepts it.
            master.Name = value.toString();
            master.InDocument = true;
            o->Doc->Masters << o->MasterPtr;
            return;
        }
        if (is("Content")) {
            if (!isText) Raise(kIllegalArgument, QStringLiteral("Content takes a string"));
            master.Content = value.toString();
            return;
        }
        if (is("IsExpression")) {
            if (value.metaType().id() != QMetaType::Bool) Raise(kIllegalArgument, name);
            master.IsExpression = value.toBool();
            return;
        }
        if (is("Value")) {
            // as the suite does: the content becomes the number's text
            if (value.metaType().id() != QMetaType::Double && value.metaType().id() != QMetaType::Int)
                Raise(kIllegalArgument, name);
            // The integer 3 is stored as 3.0 with the content "3", and 2.50 gets the content
            // "2.5". Setting Content, on the other hand, leaves Value as it was.
            master.Value = value.toDouble();
            master.Content = QString::number(master.Value, 'g', 15);
            return;
        }
        break;
    }
    case K::Graphic:
        if (is("GraphicURL") || is("HyperLinkName") || is("Name")) {
            if (!isText) Raise(kIllegalArgument, name);
            (is("GraphicURL") ? o->GraphicPtr->GraphicURL
                              : (is("Name") ? o->GraphicPtr->Name : o->GraphicPtr->HyperLinkName)) =
                value.toString();
            return;
        }
        break;
    case K::DocumentProperties:
        if (is("Title") || is("Description") || is("Language")) {
            if (!isText) Raise(kIllegalArgument, name);
            (is("Title")      ? o->Doc->Title
             : is("Language") ? o->Doc->Language
                              : o->Doc->Description) = value.toString();
            return;
        }
        break;
    case K::Range:
        if (is("CellBackColor") || IsLookProperty(name)) {
            for (int r = o->Box.Top; r <= o->Box.Bottom; ++r)
                for (int c = o->Box.Left; c <= o->Box.Right; ++c) {
                    // The index operator creates cells that do not exist yet. Setting a property
                    // on a whole row of the sheet therefore adds an entry for each of its columns.
                    SheetCell& cell = o->SheetPtr->Cells[{r, c}];
                    if (is("CellBackColor"))
                        cell.BackColor = value.toInt();
                    else
                        cell.Look.Set(name, value);
                }
            return;
        }
        if (is("IsStartOfNewPage")) {
            QList<int>& breaks = o->SheetPtr->PageBreaks;
            // Taking the row out first keeps it in the list at most once, however often the break
            // is set, and is all that is needed to clear it. The new entry goes in at its sorted
            // place: 20 added to 10 and 30 gives 10, 20, 30.
            breaks.removeAll(o->Box.Top);
            if (value.toBool())
                breaks.insert(std::upper_bound(breaks.begin(), breaks.end(), o->Box.Top) - breaks.begin(),
                              o->Box.Top);
            return;
        }
        break;
    case K::Cursor:
        // what the cursor inserts next takes the type; the texts here keep none
        if (CursorProperties().Has(name)) return;
        break;
    default:
        Raise(kRuntimeException, QStringLiteral("%1 has no properties").arg(K::Describe(object)));
    }
    Raise(kUnknownProperty, name);
}
