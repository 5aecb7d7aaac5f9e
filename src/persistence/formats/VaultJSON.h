#pragma once

#include "platform/ClassRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TVaultAttribute;
class TVaultAttributeMetadata;
class TVaultComplex;
class TVaultConnector;
class TVaultObject;
class TVaultJSONReader;
class TVaultJSONWriter;

// The JSON form of an object graph. A persistent object is a JSON object with its "ClassName", its
// "Id" and one member per attribute, named after the attribute; a metadata item or the model is a
// JSON object of its published properties and its metadata collections. Parts are nested objects;
// a reference is the object it names, or only its "ClassName" and "Id" when that object is not
// loaded or is being written already (a cycle); lists are arrays. A reference that names nothing
// and an empty list leave their member out. Numbers do not depend on the user's settings: floats
// are JSON numbers ("NAN", "INF", "-INF" for values without digits), amounts are texts with four
// decimals at most, dates are "yyyy-MM-ddTHH:mm:ss.zzz" when that holds the value exactly and the
// number of days otherwise. On reading, a member that is null counts as absent and members that
// name nothing are ignored. Blob and graphic attributes hold their bytes as Base64 text.

// Where a serializer reads into: an attribute with its metadata, or a collection. On a dry run,
// which only checks a text, there is nothing to read into and value is null.
struct TVaultJSONSlot {
    TObject* value = nullptr;
    const TVaultAttributeMetadata* metadata = nullptr;
};

// Writes and reads the values of one class (and its descendants) in the JSON form.
class TVaultCustomSerializer {
public:
    virtual ~TVaultCustomSerializer();
    virtual const ClassInfo& ValueClass() const = 0;
    // The JSON form of the value; an undefined value leaves its member out.
    virtual QJsonValue Serialize(TObject* value, TVaultJSONWriter& writer) const = 0;
    virtual void Deserialize(const QJsonValue& json, const TVaultJSONSlot& slot,
                             TVaultJSONReader& reader) const = 0;

    // The object of that class with that Id on the connector, with one reference for the caller.
    // EVaultError "Class not found. (ClassName=%s ) " for a name that is no registered persistent
    // class, "Object not found. (ClassName=%s - Id=%s) " when there is no such object.
    static TVaultObject* RetrieveVaultObject(const QString& className, const QString& id,
                                             TVaultConnector* connector);
    // The same, but an empty Id or an object not found gives a new object (with that Id when one is
    // given).
    static TVaultObject* RetrieveOrCreateVaultObject(const QString& className, const QString& id,
                                                     TVaultConnector* connector);
    // Whether the name is a registered persistent class that can be made; its class and the names
    // of the members that may hold an Id.
    static bool RetrieveVaultObjectClass(const QString& className, QString& idPropertyName,
                                         const ClassInfo*& objectClass, QString& altIdPropertyName);
};

// The JSON configuration: the layout of the text and the serializers of the framework's classes.
class TVaultJSONConfiguration {
public:
    TVaultJSONConfiguration();
    ~TVaultJSONConfiguration();
    QJsonDocument::JsonFormat Format() const { return QJsonDocument::Indented; }
    // The first serializer whose class cls is or derives from; null when none takes it.
    const TVaultCustomSerializer* Find(const ClassInfo& cls) const;

private:
    std::vector<std::unique_ptr<TVaultCustomSerializer>> m_serializers;
};

// Builds the JSON form of one object and what it holds.
class TVaultJSONWriter {
public:
    explicit TVaultJSONWriter(const TVaultJSONConfiguration& configuration)
        : m_configuration(configuration) {}
    // A persistent object, a metadata item or the model; EVaultStreamError "Class %s not streamable: "
    // for anything else.
    QJsonObject Write(TObject* object);
    QJsonObject WriteObject(TVaultObject* object);
    // Whether the object is being written further out (a reference to it closes a cycle).
    bool IsWriting(const TVaultObject* object) const { return m_writing.contains(object); }
    // An object named only by its class and Id.
    static QJsonObject Signature(const QString& className, const QString& id);

private:
    QJsonObject writePlain(TObject* object);
    QJsonValue writeAttribute(TVaultAttribute* attribute);

    const TVaultJSONConfiguration& m_configuration;
    QList<const TVaultObject*> m_writing;
};

// Reads a JSON text into objects. A dry run walks the text against the classes, makes and changes
// nothing and collects every problem as a line; a filling run reads into the objects and stops at
// the first problem.
class TVaultJSONReader {
public:
    TVaultJSONReader(const TVaultJSONConfiguration& configuration, bool dryRun)
        : m_configuration(configuration), m_dryRun(dryRun) {}
    bool DryRun() const { return m_dryRun; }
    const QStringList& Errors() const { return m_errors; }
    // Records the problem at the current place; a filling run raises EVaultError "Error converting
    // JSON to Object: "%s"" with it at once.
    void Error(const QString& problem);
    // Runs a change of the objects (filling run only). Its failure becomes EVaultError "Error
    // converting JSON to Object: "%s"" naming the place, with the failure as inner exception.
    void Apply(const std::function<void()>& change);

    // A persistent object of class cls (object is null on a dry run), or a metadata item or the
    // model (anything else is not streamable).
    void Read(const QJsonObject& json, const ClassInfo& cls, TObject* object);
    // Reads into a persistent object: attributes reset, "Id" when given, then the attributes the
    // text holds. Members that name no attribute are ignored.
    void ReadObject(const QJsonObject& json, const ClassInfo& cls, TVaultObject* object);
    // The class of a nested object: "ClassName" when given, which must name a persistent class
    // that is or derives from required, else required itself; it must be a class that can be made.
    // Null, after an error, when there is none. The names of the members that may hold its Id go
    // to the two names when given.
    const ClassInfo* ObjectClass(const QJsonObject& json, const ClassInfo& required,
                                 QString* idPropertyName = nullptr, QString* altIdPropertyName = nullptr);
    // A new object of the class the JSON object names (see ObjectClass) on the attribute's connector,
    // filled from it; the caller owns it. Null on a dry run and after an error.
    TVaultObject* ReadNewObject(const QJsonValue& json, const ClassInfo& required, TVaultComplex* attribute);
    // The value as an object or an array; false, after an error, when it is something else.
    bool AsObject(const QJsonValue& value, QJsonObject& object);
    bool AsArray(const QJsonValue& value, QJsonArray& array);

    // One step into the text while it lives: a member name or an array index.
    class Step {
    public:
        Step(TVaultJSONReader& reader, const QString& name);
        Step(TVaultJSONReader& reader, qsizetype index);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        TVaultJSONReader& m_reader;
    };

private:
    void readPlain(const QJsonObject& json, const ClassInfo& cls, TObject* object);
    void readAttribute(const QJsonValue& json, const TVaultAttributeMetadata* metadata,
                       TVaultAttribute* attribute);
    void readPart(const QJsonValue& json, const TVaultAttributeMetadata* metadata,
                  TVaultAttribute* attribute);
    QString line(const QString& problem) const;

    const TVaultJSONConfiguration& m_configuration;
    bool m_dryRun;
    QStringList m_errors;
    QStringList m_path;
    size_t m_depth = 0;
};

namespace VaultJSON {

inline QString ClassNameMember() {
    return QStringLiteral("ClassName");
}
inline QString IdMember() {
    return QStringLiteral("Id");
}
// A member that is missing or null: on reading, both mean the member is not given.
inline bool IsAbsent(const QJsonValue& json) {
    return json.isUndefined() || json.isNull();
}

// Makes the JSON configuration; later calls do nothing. It lives until the program ends.
void SetupJSONConfiguration();
const TVaultJSONConfiguration& JSONConfiguration();

// The object as pretty-printed JSON text (UTF-8) into the stream; nothing for a null stream. A
// stream that takes fewer bytes raises EWriteError "Stream write error".
void WriteObjectAsJSON(TObject* object, QIODevice* stream);
// Reads the text into object, or, when object is null, into a new object of the persistent class
// its "ClassName" names (made on the default connector; object then holds it and the caller owns
// it). The whole text is checked against the classes before anything is made or changed, so a
// text refused by the check leaves the object as it was. A text that is no JSON object or does not fit the
// classes raises EVaultError "Error converting JSON to Object: "%s"" with one line per problem; no class to
// make raises EVaultError "Cannot read object from JSON string "%s",". Answers the object read.
TObject* ReadObjectFromJSONText(const QString& text, TObject*& object);

// The serializers of the framework's classes, in the order the configuration asks them.
std::vector<std::unique_ptr<TVaultCustomSerializer>> FrameworkSerializers();
// A blob or graphic attribute: its bytes as Base64 text (undefined when it holds none), and back.
QJsonValue BlobToJSON(TVaultAttribute* attribute);
void ReadBlobFromJSON(const QJsonValue& json, TVaultAttribute* attribute, TVaultJSONReader& reader);

} // namespace VaultJSON
