#pragma once

#include "persistence/stream/VaultClasses.h"
#include "platform/ValueStream.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// The object stream: one streamable object with everything it embeds, as one record of the value
// encoding. A record is the class name (short text), the content the class writes, and vaNull.
// Persistent objects, collections and collection items each lay out their own content; a record
// of an unregistered class or of a class that is none of the three is refused.

// Reads object records. Nested records (parts, collection items) go through the same reader, so a
// wrapper stream hears of each of them.
class TVaultReader : public TReader {
public:
    explicit TVaultReader(QIODevice* stream,
                          ValueStream::DeviceAccess access = ValueStream::DeviceAccess::Shared)
        : TReader(stream, access) {}

    // One record: into object when given (its class must be the recorded one or an ancestor of it),
    // else into a new object of the recorded class made with arg (a persistent object's connector,
    // an item's collection). A new object is given back to the caller, who then owns it; when its
    // content cannot be read it is freed before the error passes on.
    virtual TObject* ReadObject(TObject* object, TObject* arg);
    // Published properties by name up to vaNull, which is consumed.
    void ReadProperties(TObject* object);
    // A vaBinary value's bytes; any other value is skipped and refused ("Invalid property value").
    QByteArray ReadBinaryData();

    // The same operations on any reader of the value encoding (the classes' content hooks get the
    // plain reader they were called with).
    static TObject* ReadObject(TReader& reader, TObject* object, TObject* arg);
    static void ReadProperties(TReader& reader, TObject* object);
    // Skips one attribute entry's value, records of parts, references and containers included, so an
    // attribute a class no longer has does not stop the rest of the object from being read.
    static void SkipAttributeValue(TReader& reader);
    // A record that must hold an object of the required class or a descendant (a persistent object
    // for a part, whose own class the caller checks): anything else is given back and refused with
    // "Unexpected class %s. Expected class %s", naming expectedClassName.
    static TObject* ReadObjectOfClass(TReader& reader, TObject* arg, const ClassInfo& required,
                                      const QString& expectedClassName);
};

// Writes object records.
class TVaultWriter : public TWriter {
public:
    explicit TVaultWriter(QIODevice* stream,
                          ValueStream::DeviceAccess access = ValueStream::DeviceAccess::Shared)
        : TWriter(stream, access) {}

    // The object's record; a class that is no persistent object, collection or collection item
    // raises EVaultStreamError "Class %s not streamable: ".
    virtual void WriteObject(TObject* object);
    // The published properties that do not hold their default, then vaNull.
    void WriteProperties(const TObject* object);

    static void WriteObject(TWriter& writer, TObject* object);
    static void WriteProperties(TWriter& writer, const TObject* object);
};

// A stream around another one: everything read or written goes to the source at the same position,
// and the object records that pass through it are reported to OnProcessObject. It also writes and
// reads object records framed as entries of a resource file.
class TVaultStream : public QIODevice {
public:
    // Without a source, it works over one in memory that it owns. With FreeSource the stream
    // takes the source over at once, so it is freed even when construction fails later.
    explicit TVaultStream(QIODevice* source = nullptr, bool freeSource = false);
    ~TVaultStream() override;

    QIODevice* Source();
    // Replaces the source; an owned one is freed. The same source given again only changes
    // whether the stream owns it.
    void SetSource(QIODevice* source, bool freeSource);
    void SetSource(std::unique_ptr<QIODevice> source);
    bool FreeSource() const { return m_ownedSource != nullptr; }
    // Takes the current source over, or hands it back to the caller.
    void SetFreeSource(bool value);

    TVaultProcessObjectEvent OnProcessObject;

    TObject* ReadObject(TObject* object, TObject* arg);
    void WriteObject(TObject* object);
    virtual void DoProcessObject(TObject* object);

    // Moves on to the next multiple of 4: by writing zero bytes at the end, by skipping inside.
    void AlignStream();
    void WriteResourceFileHeader();
    void ReadResourceFileHeader();
    void WriteResourceHeader(const QString& resName, qint32 dataSize);
    // The object's record as one resource named after resName in upper case, then aligned.
    void WriteObjectRes(const QString& resName, TObject* object);
    void ReadResHeader();
    TObject* ReadObjectRes(TObject* object, TObject* arg);

    bool isSequential() const override;
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void attach();
    void detach();

    // m_ownedSource holds the source when the stream owns it; m_source is the one in use either way.
    std::unique_ptr<QIODevice> m_ownedSource;
    QIODevice* m_source = nullptr;
};

// A wrapper that owns a file opened with the mode; EFOpenError "Cannot open file "%s". %s" when
// it cannot be opened.
class TVaultFileStream : public TVaultStream {
public:
    TVaultFileStream(const QString& fileName, QIODevice::OpenMode mode);
};

// A wrapper that owns the program resource of that name (":/name"); EResNotFound-like EReadError
// "Resource %s not found" when there is none.
class TVaultResourceStream : public TVaultStream {
public:
    explicit TVaultResourceStream(const QString& resName);
};

// A stream over text: its bytes are the text in UTF-16LE (used to hold XML and query texts).
class TVaultStringStream : public QIODevice {
public:
    explicit TVaultStringStream(const QString& text = QString());
    ~TVaultStringStream() override;
    // The bytes held, read as UTF-16LE text.
    QString DataString() const;
    bool isSequential() const override { return false; }
    bool seek(qint64 pos) override;
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
};

namespace VaultObjectStream {

// Records nested deeper than this (a part of a part of ...) are refused, in every form a document
// takes, instead of running out of stack.
constexpr size_t MaxNestingDepth = 256;

// One record of the object into the stream; a TVaultStream reports it to the handler (which
// becomes its OnProcessObject), any other stream is wrapped for the call. A null stream writes
// nothing.
void WriteObjectToStream(QIODevice* stream, TObject* object, const TVaultProcessObjectEvent& handler = {});
// One record from the stream into the object, or into a new object made with arg when object is
// null (the caller owns it). A null stream reads nothing and answers null.
TObject* ReadObjectFromStream(QIODevice* stream, TObject* object, TObject* arg = nullptr,
                              const TVaultProcessObjectEvent& handler = {});

} // namespace VaultObjectStream
