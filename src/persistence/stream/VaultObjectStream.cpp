/*
 * Turns an object, with everything nested in it, into a record of the value encoding and back,
 * over a QIODevice. Reading takes the class name, checks or makes the object, lets the object's
 * own content hook read the middle and consumes the closing vaNull; writing keeps the same order.
 * The hooks get the same reader or writer, so nested records can come back through here, and a
 * count per thread limits their depth when reading. The wrapper stream keeps its position in step
 * with its source and passes finished records to a handler. The entry points at the end decide
 * whether a device needs that wrapper.
 */
#include "persistence/stream/VaultObjectStream.h"

#include "persistence/stream/VaultMessages.h"
#include "platform/ClassRegistry.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/Exceptions.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QFile>

namespace {

[[noreturn]] void notStreamable(const QString& className) {
    throw EVaultStreamError(Format(VaultMessages::MsgSClassNotStreamable(), {className}));
}

// Each nested record is a step deeper into the call stack: a document nested beyond any real object
// graph is refused as its XML form is, instead of running out of stack.
thread_local size_t nestingDepth = 0;

// Holds one level for as long as it lives, so the count drops again on a return and on an
// exception alike. With the limit at 256, the 256th level finds 255 and passes, while the 257th
// finds 256 and is refused. The test has to come before the increment: a constructor that throws
// gets no destructor call, so a level counted first would stay counted on this thread.
class NestingStep {
public:
    explicit NestingStep(const QString& className) {
        if (nestingDepth >= VaultObjectStream::MaxNestingDepth)
            throw EVaultStreamError(Format(VaultMessages::MsgSNestedTooDeep(),
                                           {int(VaultObjectStream::MaxNestingDepth), className}));
        ++nestingDepth;
    }
    ~NestingStep() { --nestingDepth; }
    // A copy would lower the count twice for one increment.
    NestingStep(const NestingStep&) = delete;
    NestingStep& operator=(const NestingStep&) = delete;
};

// Tests the same three bases that createObject, readContent and writeContent choose by; another
// kind of streamable base has to be added in all four.
bool isStreamableClass(const ClassInfo& cls) {
    return cls.InheritsFrom(&TVaultStreamable::StaticClassInfo()) ||
           cls.InheritsFrom(&TVaultCollection::StaticClassInfo()) ||
           cls.InheritsFrom(&TVaultCollectionItem::StaticClassInfo());
}

// A class that makes its objects its own way (the persistent object, counted by reference and
// built from the model) says so through its class functions.
TObject* createObject(const ClassInfo& cls, TObject* arg) {
    // The class's own factory goes before the tests on the bases and gets arg as it came.
    if (const auto createWith = cls.CreateWith()) return createWith(cls, arg);
    if (cls.InheritsFrom(&TVaultStreamable::StaticClassInfo()) ||
        cls.InheritsFrom(&TVaultCollection::StaticClassInfo()))
        return cls.Create();
    if (cls.InheritsFrom(&TVaultCollectionItem::StaticClassInfo())) {
        // An item of another class would be taken for one of the collection's own kind.
        auto* collection = dynamic_cast<TVaultCollection*>(arg);
        // Checked before the item is made, so an error raised here has no object to free.
        if (collection) VaultCheckClass(&cls, &collection->ItemClass());
        // Kept in the unique_ptr until the cast has shown it is an item, because notStreamable
        // throws.
        std::unique_ptr<TObject> object(cls.Create());
        auto* item = dynamic_cast<TVaultCollectionItem*>(object.get());
        if (!item) notStreamable(cls.Name());
        static_cast<void>(object.release()); // the reader owns it now
        // Without a collection in arg the item stays on its own, and disposeCreated then deletes
        // it if its content fails.
        if (collection) item->SetCollection(collection);
        return item;
    }
    notStreamable(cls.Name());
}

// Gives up an object the reader made for a record it could not finish. An item that already went
// into its collection stays there; the collection owns it.
void disposeCreated(TObject* object) {
    // A class with a release function must give its objects up through it; a plain delete would
    // bypass its counting.
    if (const auto release = object->ClassType().Release()) {
        release(object);
        return;
    }
    if (auto* item = dynamic_cast<TVaultCollectionItem*>(object); item && item->Collection()) return;
    delete object;
}

// Passes the reader to the content hook of whichever base the object has. The hook must leave the
// reader on the record's closing vaNull, which ReadObject consumes next.
void readContent(TReader& reader, TObject* object) {
    if (auto* streamable = dynamic_cast<TVaultStreamable*>(object))
        streamable->ReadObject(reader);
    else if (auto* collection = dynamic_cast<TVaultCollection*>(object))
        collection->ReadObject(reader);
    else if (auto* item = dynamic_cast<TVaultCollectionItem*>(object))
        item->ReadObject(reader);
    else
        notStreamable(object->ClassName());
}

// Keeps the order of tests of readContent, so that an object is read back through the counterpart
// of the hook that wrote it.
void writeContent(TWriter& writer, TObject* object) {
    if (auto* streamable = dynamic_cast<TVaultStreamable*>(object))
        streamable->WriteObject(writer);
    else if (auto* collection = dynamic_cast<TVaultCollection*>(object))
        collection->WriteObject(writer);
    else if (auto* item = dynamic_cast<TVaultCollectionItem*>(object))
        item->WriteObject(writer);
    else
        notStreamable(object->ClassName());
}

// Over a device that is not a TVaultStream there is nobody to tell, and the call does nothing.
void processObject(QIODevice* stream, TObject* object) {
    if (auto* wrapper = dynamic_cast<TVaultStream*>(stream)) wrapper->DoProcessObject(object);
}

void skipRecord(TReader& reader);

// Case is ignored and the first match wins; -1 means the name is not in the list.
int enumIndex(const PropertyInfo& property, const QString& name) {
    for (qsizetype i = 0; i < property.enumNames.size(); ++i)
        if (property.enumNames.at(i).compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// Chooses the read call by the declared kind of the property, not by the tag in the stream, so a
// mismatch is left for that call to deal with.
QVariant readPropertyValue(TReader& reader, const PropertyInfo& property) {
    switch (property.kind) {
    case PropertyKind::Integer:
        return reader.ReadInteger();
    case PropertyKind::Int64:
        return reader.ReadInt64();
    case PropertyKind::Float:
        return reader.ReadFloat();
    case PropertyKind::Currency:
        // The property takes the amount as its raw integer; writePropertyValue makes it a Currency
        // again with FromRaw.
        return QVariant::fromValue(reader.ReadCurrency().Raw());
    case PropertyKind::DateTime:
        return reader.ReadDate();
    case PropertyKind::String:
        return reader.ReadString();
    case PropertyKind::Boolean:
        return reader.ReadBoolean();
    case PropertyKind::Enumeration: {
        const int index = enumIndex(property, reader.ReadIdent());
        if (index < 0) ValueStream::RaisePropertyValueError();
        return index;
    }
    case PropertyKind::Object:
        break;
    }
    // An object has no value form here. The value is skipped before the error is raised, so the
    // reader does not stay in front of it.
    reader.SkipValue();
    ValueStream::RaisePropertyValueError();
}

// Whether a property's value is left out: texts when empty, numbers with no declared default when
// zero, ordinals when they hold their declared default. Ordinals without one are always written.
bool holdsDefault(const PropertyInfo& property, const QVariant& value) {
    switch (property.kind) {
    case PropertyKind::String:
        return value.toString().isEmpty();
    case PropertyKind::Float:
    case PropertyKind::DateTime:
        // The comparison is exact: 0.0001 against a default of 0 counts as a value and is written.
        return value.toDouble() == (property.defaultValue.isValid() ? property.defaultValue.toDouble() : 0.0);
    case PropertyKind::Currency:
        // Compares raw integers. An invalid default converts to 0, so an amount of 0 is left out
        // when none is declared.
        return value.toLongLong() == property.defaultValue.toLongLong();
    case PropertyKind::Integer:
    case PropertyKind::Int64:
    case PropertyKind::Boolean:
    case PropertyKind::Enumeration:
        // A Boolean compares as 0 or 1: false with a declared default of false is left out, false
        // with no default is written.
        return property.defaultValue.isValid() && value.toLongLong() == property.defaultValue.toLongLong();
    case PropertyKind::Object:
        // Counting objects as default keeps them out of the property list, so WriteProperties does
        // not pass one to writePropertyValue.
        return true;
    }
    return true;
}

void writePropertyValue(TWriter& writer, const PropertyInfo& property, const QVariant& value) {
    switch (property.kind) {
    case PropertyKind::Integer:
    case PropertyKind::Int64:
        writer.WriteInteger(value.toLongLong());
        return;
    case PropertyKind::Float:
        writer.WriteFloat(value.toDouble());
        return;
    case PropertyKind::Currency:
        writer.WriteCurrency(Currency::FromRaw(value.toLongLong()));
        return;
    case PropertyKind::DateTime:
        writer.WriteDate(value.toDouble());
        return;
    case PropertyKind::String:
        writer.WriteString(value.toString());
        return;
    case PropertyKind::Boolean:
        writer.WriteBoolean(value.toBool());
        return;
    case PropertyKind::Enumeration:
        writer.WriteIdent(property.enumNames.value(value.toInt(), QString::number(value.toInt())));
        return;
    case PropertyKind::Object:
        return;
    }
}

// A record of a persistent object or a reference, without making anything: class name, Id, the
// attribute entries up to vaNull, vaNull.
void skipRecord(TReader& reader) {
    // The name is read straight into the step, which lives until the record ends. Skipped records
    // thus count towards the same limit as records being read.
    NestingStep step(reader.ReadStr());
    reader.ReadStr();
    // An entry is a name and a value; a record inside the value comes back here through
    // SkipAttributeValue.
    while (!reader.EndOfList()) {
        reader.ReadStr();
        TVaultReader::SkipAttributeValue(reader);
    }
    // Two ends follow each other: the first closes the attribute entries, the second the record
    // itself.
    reader.ReadListEnd();
    reader.ReadListEnd();
}

// Shifts the bytes out lowest first, so the result does not depend on the machine's byte order:
// 0x000AFFFF goes out as FF FF 0A 00.
void writeLittleEndian32(QIODevice* stream, quint32 value) {
    const char bytes[4] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff),
                           char((value >> 24) & 0xff)};
    if (stream->write(bytes, 4) != 4) ValueStream::RaiseWriteError();
}

// A short write counts as a failure too, since whatever follows would land at the wrong offset.
void writeBytes(QIODevice* stream, const QByteArray& bytes) {
    if (stream->write(bytes) != bytes.size()) ValueStream::RaiseWriteError();
}

// The callers go on from the new position, so a refused seek must stop them with an exception.
void skipTo(QIODevice* stream, qint64 position) {
    if (!stream->seek(position)) ValueStream::RaiseReadError();
}

} // namespace

// ---- reader

TObject* TVaultReader::ReadObject(TObject* object, TObject* arg) {
    return ReadObject(*this, object, arg);
}

void TVaultReader::ReadProperties(TObject* object) {
    ReadProperties(*this, object);
}

QByteArray TVaultReader::ReadBinaryData() {
    return ReadBinary();
}

TObject* TVaultReader::ReadObject(TReader& reader, TObject* object, TObject* arg) {
    const QString className = reader.ReadStr();
    // Taken before the lookup and the creation, so a record nested too deep is refused before an
    // object is made for it. It stays in force while the content is read.
    NestingStep step(className);
    const ClassInfo& cls = ClassRegistry::Get(className);
    // Stays null when the caller passed the object in, which is how the handler below knows what
    // it may free.
    TObject* created = nullptr;
    if (object) {
        if (!cls.InheritsFrom(&object->ClassType()))
            throw EVaultStreamError(
                Format(VaultMessages::MsgSUnexpectedClass(), {className, object->ClassName()}));
    } else {
        created = createObject(cls, arg);
        object = created;
    }
    try {
        readContent(reader, object);
        reader.ReadListEnd();
        // Comes after the closing vaNull, so the handler gets an object whose record is complete,
        // and hears of nested records before the one holding them. It stands inside the try: a
        // handler that throws also gives up an object made here.
        processObject(reader.Stream(), object);
    } catch (...) {
        // An object passed in remains the caller's, filled as far as the reading got.
        if (created) disposeCreated(created);
        throw;
    }
    return object;
}

// Sets each property as soon as its value is read, in stream order. An error part way leaves the
// earlier ones already set.
void TVaultReader::ReadProperties(TReader& reader, TObject* object) {
    while (!reader.EndOfList()) {
        const QString name = reader.ReadStr();
        const PropertyInfo* property = FindPropInfo(object, name);
        // A read-only property gets the same error as an unknown one. Its value is skipped first,
        // so a caller that catches the error finds the reader at the next entry.
        if (!property || property->IsReadOnly()) {
            reader.SkipValue();
            throw EPropertyError(Format(SysConsts::SUnknownProperty(), {name}));
        }
        property->set(object, readPropertyValue(reader, *property));
    }
    reader.ReadListEnd();
}

// The class is compared only after ReadObject has returned, so an object of the wrong class has
// had its content loaded, and has been reported to a listening wrapper, before it is refused.
TObject* TVaultReader::ReadObjectOfClass(TReader& reader, TObject* arg, const ClassInfo& required,
                                         const QString& expectedClassName) {
    TObject* read = ReadObject(reader, nullptr, arg);
    if (read->InheritsFrom(required)) return read;
    // Taken now because the object may be gone after disposeCreated, and the message still needs
    // the name.
    const QString className = read->ClassName();
    disposeCreated(read);
    throw EVaultStreamError(Format(VaultMessages::MsgSUnexpectedClass(), {className, expectedClassName}));
}

// The next tag decides how to skip: SkipValue is enough for plain values, but a part, a reference
// or a container brings whole records that have to be walked.
void TVaultReader::SkipAttributeValue(TReader& reader) {
    switch (reader.NextValue()) {
    case vaIdent:
        // A part or a reference: the empty identifier, then a record.
        reader.ReadIdent();
        // Whatever its text, an identifier here is taken to announce a record. A plain identifier
        // written as an attribute value would make the following entry be read as one.
        skipRecord(reader);
        return;
    case vaCollection:
        reader.ReadCollectionBegin();
        while (!reader.EndOfList())
            skipRecord(reader);
        // The loop stops in front of the end mark, which still has to be consumed before the next
        // entry.
        reader.ReadCollectionEnd();
        return;
    default:
        reader.SkipValue();
    }
}

// ---- writer

void TVaultWriter::WriteObject(TObject* object) {
    WriteObject(*this, object);
}

void TVaultWriter::WriteProperties(const TObject* object) {
    WriteProperties(*this, object);
}

void TVaultWriter::WriteObject(TWriter& writer, TObject* object) {
    // Refused before anything is written, so a failed record leaves no class name behind.
    if (!isStreamableClass(object->ClassType())) notStreamable(object->ClassName());
    writer.WriteStr(object->ClassName());
    writeContent(writer, object);
    writer.WriteListEnd();
    // Told after the closing vaNull, as in ReadObject, so the handler hears of objects in the same
    // order in both directions.
    processObject(writer.Stream(), object);
}

void TVaultWriter::WriteProperties(TWriter& writer, const TObject* object) {
    for (const PropertyInfo* property : object->ClassType().AllProperties()) {
        // ReadProperties refuses read-only names, so writing one would make the record unreadable.
        if (property->IsReadOnly()) continue;
        const QVariant value = property->get(object);
        // A property left out does not appear in the record at all. Reading into an existing
        // object therefore leaves what it already holds there, and does not reset it to the
        // default.
        if (holdsDefault(*property, value)) continue;
        writer.WriteStr(property->name);
        writePropertyValue(writer, *property, value);
    }
    writer.WriteListEnd();
}

// ---- wrapper stream

TVaultStream::TVaultStream(QIODevice* source, bool freeSource) {
    if (source)
        SetSource(source, freeSource);
    else
        Source(); // the wrapper is usable at once, over memory
}

TVaultStream::~TVaultStream() {
    detach();
}

// Does not answer null: with no source set, also after SetSource was given null, it makes an open
// memory buffer that the wrapper owns.
QIODevice* TVaultStream::Source() {
    if (!m_source) {
        auto buffer = std::make_unique<QBuffer>();
        // Opened before it is handed over, because attach copies the open mode of the source.
        buffer->open(QIODevice::ReadWrite);
        SetSource(std::move(buffer));
    }
    return m_source;
}

// Settles ownership before opening the wrapper. For the source already in use, detach must not
// run, as it would free an owned device that is still wanted; attach runs even so and takes up the
// source's current position.
void TVaultStream::SetSource(QIODevice* source, bool freeSource) {
    if (source != m_source) {
        detach();
        m_source = source;
    }
    SetFreeSource(freeSource);
    if (m_source) attach();
}

void TVaultStream::SetSource(std::unique_ptr<QIODevice> source) {
    SetSource(source.release(), true);
}

// Asking for ownership twice changes nothing. Without the test, reset would be given the pointer
// it already holds, which deletes the source and keeps its dangling address.
void TVaultStream::SetFreeSource(bool value) {
    if (!value)
        static_cast<void>(m_ownedSource.release()); // whoever gave the source keeps it from now on
    else if (!m_ownedSource)
        m_ownedSource.reset(m_source);
}

// Opens the wrapper with just the read and write bits of the source's mode. A flag such as Text
// would otherwise act twice, in the wrapper and again in the source.
void TVaultStream::attach() {
    if (isOpen()) QIODevice::close();
    // Unbuffered: the wrapper never reads ahead, so the source always stands where the wrapper does.
    QIODevice::open((m_source->openMode() & QIODevice::ReadWrite) | QIODevice::Unbuffered);
    // Opening puts the wrapper at 0, so it is moved to where the source stands: a source at 120
    // gives a wrapper at 120. The base class's seek is called because the source must not move. A
    // sequential device has no position to take over.
    if (!m_source->isSequential()) QIODevice::seek(m_source->pos());
}

// Closes the wrapper while the source still exists and clears m_source before an owned source is
// freed, so no freed device is left behind the pointer. A source that is not owned stays open and
// alive.
void TVaultStream::detach() {
    if (isOpen()) QIODevice::close();
    m_source = nullptr;
    m_ownedSource.reset();
}

// Being const, this cannot call Source(), so with no source it answers as the memory buffer would;
// size() does the same with 0.
bool TVaultStream::isSequential() const {
    return m_source ? m_source->isSequential() : false;
}

// The source moves first. If it refuses, the wrapper keeps its old position and the two remain in
// step.
bool TVaultStream::seek(qint64 pos) {
    QIODevice* source = Source();
    if (!source->seek(pos)) return false;
    return QIODevice::seek(pos);
}

qint64 TVaultStream::size() const {
    return m_source ? m_source->size() : 0;
}

// No position is passed on: the source is expected to stand where the wrapper does. Code that
// moves the source directly between two calls breaks this.
qint64 TVaultStream::readData(char* data, qint64 maxSize) {
    return Source()->read(data, maxSize);
}

qint64 TVaultStream::writeData(const char* data, qint64 maxSize) {
    return Source()->write(data, maxSize);
}

TObject* TVaultStream::ReadObject(TObject* object, TObject* arg) {
    // Makes sure the wrapper is open, over memory if need be, before a reader is built on it.
    Source();
    TVaultReader reader(this);
    return reader.ReadObject(object, arg);
}

void TVaultStream::WriteObject(TObject* object) {
    Source();
    TVaultWriter writer(this);
    writer.WriteObject(object);
}

void TVaultStream::DoProcessObject(TObject* object) {
    if (OnProcessObject) OnProcessObject(this, object);
}

void TVaultStream::AlignStream() {
    const qint64 position = pos();
    // Rounds up by whole division: 13 gives 16 / 4 * 4 = 16, and 16 gives 19 / 4 * 4 = 16 as well,
    // so an aligned position stays put.
    const qint64 aligned = (position + 3) / 4 * 4;
    if (aligned == position) return;
    // From 13 at the end of the stream, three zero bytes are written; inside it the bytes already
    // there are passed over unchanged.
    if (position >= size())
        writeBytes(this, QByteArray(int(aligned - position), '\0'));
    else
        skipTo(this, aligned);
}

// Fourteen of the 32 bytes are spelled out and the language fills the others with zeros.
// ReadResourceFileHeader relies on the length of 32.
void TVaultStream::WriteResourceFileHeader() {
    static const char header[32] = {0, 0,          0,          0, 0x20, 0,          0,
                                    0, char(0xff), char(0xff), 0, 0,    char(0xff), char(0xff)};
    writeBytes(this, QByteArray(header, sizeof header));
}

void TVaultStream::ReadResourceFileHeader() {
    skipTo(this, pos() + 32);
}

void TVaultStream::WriteResourceHeader(const QString& resName, qint32 dataSize) {
    // Two bytes for each UTF-16 unit and two for the closing zero: 3 units give 8 bytes, 4 units
    // give 10.
    const qint32 nameBytes = qint32(resName.size() + 1) * 2;
    // The 28 are the three 32-bit words before the name and the four after it. A name of 4 units
    // gives 10 + 28 + 2 = 40, one of 3 units 8 + 28 = 36. The padding agrees with what AlignStream
    // writes only if the header starts at a multiple of 4.
    const qint32 headerSize = nameBytes + 28 + (nameBytes % 4 ? 2 : 0);
    writeLittleEndian32(this, quint32(dataSize));
    writeLittleEndian32(this, quint32(headerSize));
    writeLittleEndian32(this, 0x000AFFFFu); // ordinal type 10: raw data
    QByteArray name;
    name.reserve(nameBytes);
    for (QChar c : resName) {
        // Low byte first on any machine: the letter A becomes 41 00.
        name.append(char(c.unicode() & 0xff));
        name.append(char(c.unicode() >> 8));
    }
    name.append(2, '\0');
    writeBytes(this, name);
    // Twelve bytes and a name of 10 end at 22, so two zero bytes bring the next word to 24.
    AlignStream();
    writeLittleEndian32(this, 0);          // data version
    writeLittleEndian32(this, 0x04060030); // memory flags 0x0030, language 0x0406
    writeLittleEndian32(this, 0);          // version
    writeLittleEndian32(this, 0);          // characteristics
    AlignStream();
}

// Writes the record to memory first, because the header in front of it has to state its size. An
// object that cannot be written thus leaves nothing in this stream.
void TVaultStream::WriteObjectRes(const QString& resName, TObject* object) {
    TVaultStream data;
    data.WriteObject(object);
    // The cast holds because data was built without a source, so its source is the QBuffer that
    // Source() makes.
    const QByteArray bytes = static_cast<QBuffer*>(data.Source())->data();
    WriteResourceHeader(resName.toUpper(), qint32(bytes.size()));
    writeBytes(this, bytes);
    // This padding comes after the data and is not part of the size in the header.
    AlignStream();
}

void TVaultStream::ReadResHeader() {
    TReader reader(this);
    skipTo(this, pos() + 4);
    quint8 bytes[4];
    reader.Read(bytes, 4);
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not make the size
    // negative.
    const qint64 headerSize =
        qint64(bytes[0]) | qint64(bytes[1]) << 8 | qint64(bytes[2]) << 16 | qint64(bytes[3]) << 24;
    // The size counts from the start of the header, of which 8 bytes are already behind. A header
    // at 32 with size 36 leaves the stream at 40, and 40 + 36 - 8 = 68 is where the data starts.
    skipTo(this, pos() + headerSize - 8);
}

// The record ends at its own vaNull, so the size stated in the header is not needed. The alignment
// afterwards steps over the padding that WriteObjectRes added.
TObject* TVaultStream::ReadObjectRes(TObject* object, TObject* arg) {
    ReadResHeader();
    TObject* result = ReadObject(object, arg);
    AlignStream();
    return result;
}

// The base starts over a memory buffer of its own; SetSource at the end frees that buffer and puts
// the file in its place.
TVaultFileStream::TVaultFileStream(const QString& fileName, QIODevice::OpenMode mode) {
    auto file = std::make_unique<QFile>(fileName);
    if (!file->open(mode)) {
        // ReadWrite contains the WriteOnly bit, so a file opened for both also fails with
        // EFCreateError.
        const bool creating = mode & QIODevice::WriteOnly;
        const QString message =
            SysConsts::FileError(creating ? SysConsts::SCannotCreateFile : SysConsts::SCannotOpenFile,
                                 fileName, file->errorString());
        if (creating) throw EFCreateError(message);
        throw EFOpenError(message);
    }
    SetSource(std::move(file));
}

TVaultResourceStream::TVaultResourceStream(const QString& resName) {
    auto file = std::make_unique<QFile>(QStringLiteral(":/") + resName);
    // The wrapper takes its mode from the source, so it is read-only too.
    if (!file->open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Resource %1 not found").arg(resName));
    SetSource(std::move(file));
}

TVaultStringStream::TVaultStringStream(const QString& text) {
    // Copies the units as they lie in memory, without a closing zero: 3 units give 6 bytes. The
    // stream keeps no link to text.
    m_bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // Opening leaves the position at 0, so a first write goes over the text from its start and
    // does not append.
    open(QIODevice::ReadWrite);
}

TVaultStringStream::~TVaultStringStream() = default;

// Takes the whole content, wherever the position is. An odd last byte is dropped: 5 bytes give 2
// units.
QString TVaultStringStream::DataString() const {
    return QString(reinterpret_cast<const QChar*>(m_bytes.constData()), m_bytes.size() / 2);
}

// A position past the end is accepted; reading there gives nothing, and writing there fills the
// gap with zeros.
bool TVaultStringStream::seek(qint64 pos) {
    if (pos < 0) return false;
    return QIODevice::seek(pos);
}

qint64 TVaultStringStream::size() const {
    return m_bytes.size();
}

qint64 TVaultStringStream::readData(char* data, qint64 maxSize) {
    const qint64 position = pos();
    // Past the end this is negative: 10 bytes at position 12 give -2, answered as 0 bytes read.
    const qint64 count = qMin(maxSize, qint64(m_bytes.size()) - position);
    if (count <= 0) return 0;
    memcpy(data, m_bytes.constData() + position, size_t(count));
    return count;
}

qint64 TVaultStringStream::writeData(const char* data, qint64 maxSize) {
    const qint64 position = pos();
    // Grows the bytes but does not shrink them. With 4 bytes held, writing 2 at position 10 makes
    // 12, and bytes 4 to 9 become zero.
    if (position + maxSize > m_bytes.size()) m_bytes.resize(position + maxSize, '\0');
    memcpy(m_bytes.data() + position, data, size_t(maxSize));
    return maxSize;
}

// ---- entry points

namespace VaultObjectStream {

void WriteObjectToStream(QIODevice* stream, TObject* object, const TVaultProcessObjectEvent& handler) {
    if (!stream) return;
    if (auto* wrapper = dynamic_cast<TVaultStream*>(stream)) {
        // Assigned even when empty, so a call without a handler removes the one the wrapper had.
        // The new one stays after the call.
        wrapper->OnProcessObject = handler;
        wrapper->WriteObject(object);
        return;
    }
    if (!handler) {
        // Nobody listens for the records: the wrapper would only forward every byte. Nothing else
        // moves the device before the record is written.
        TVaultWriter writer(stream, ValueStream::DeviceAccess::Exclusive);
        writer.WriteObject(object);
        return;
    }
    // Does not own the device, which stays open when the wrapper goes out of scope.
    TVaultStream wrapper(stream, false);
    wrapper.OnProcessObject = handler;
    wrapper.WriteObject(object);
}

TObject* ReadObjectFromStream(QIODevice* stream, TObject* object, TObject* arg,
                              const TVaultProcessObjectEvent& handler) {
    if (!stream) return nullptr;
    if (auto* wrapper = dynamic_cast<TVaultStream*>(stream)) {
        wrapper->OnProcessObject = handler;
        return wrapper->ReadObject(object, arg);
    }
    if (!handler) {
        TVaultReader reader(stream, ValueStream::DeviceAccess::Exclusive);
        return reader.ReadObject(object, arg);
    }
    // As in writing, the wrapper exists just so that the handler can be told.
    TVaultStream wrapper(stream, false);
    wrapper.OnProcessObject = handler;
    return wrapper.ReadObject(object, arg);
}

} // namespace VaultObjectStream

// ---- the streamable base's own entry points

void TVaultStreamable::SaveToStream(QIODevice* stream, const TVaultProcessObjectEvent& handler) {
    if (stream) VaultObjectStream::WriteObjectToStream(stream, this, handler);
}

// The returned pointer can be dropped: with an object given, ReadObjectFromStream answers that
// same object and makes no new one.
void TVaultStreamable::LoadFromStream(QIODevice* stream, const TVaultProcessObjectEvent& handler) {
    if (stream) VaultObjectStream::ReadObjectFromStream(stream, this, nullptr, handler);
}
