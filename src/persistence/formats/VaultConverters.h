#pragma once

#include "persistence/stream/VaultObjectStream.h"
#include "persistence/stream/VaultXMLProcessor.h"
#include "persistence/stream/VaultXMLProducer.h"
#include "platform/Currency.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ClassInfo;
class QIODevice;
class TReader;
class TWriter;
class TVaultBinaryToTextConverter;
class TVaultTextToBinaryConverter;

// Turns object records into XML elements and back without making any object: a converter walks
// one form and writes the other, asking the class of each record or element how its content is
// laid out. Both keep a stack of the classes being converted, innermost on top.
class TVaultConverter {
public:
    virtual ~TVaultConverter();

    // The class of the innermost record or element being converted (null when none).
    const ClassInfo* ObjectClass() const;
    QString ObjectClassName() const;

    virtual QIODevice* InputStream() const = 0;
    virtual QIODevice* OutputStream() const = 0;
    // One record / one element, nested ones included.
    virtual void Convert() = 0;
    // The published properties of the collection item being converted.
    virtual void ConvertProperties() = 0;

protected:
    // Keeps a class on the stack for one conversion step, also when the step fails.
    class ClassScope {
    public:
        ClassScope(TVaultConverter& converter, const ClassInfo* cls);
        ~ClassScope();
        ClassScope(const ClassScope&) = delete;
        ClassScope& operator=(const ClassScope&) = delete;

    private:
        TVaultConverter& m_converter;
    };
    bool ClassStackEmpty() const { return m_objectClassList.empty(); }
    // The content of the innermost class, through its registered conversion.
    void ConvertContentToText(TVaultBinaryToTextConverter& converter);
    void ConvertContentToBinary(TVaultTextToBinaryConverter& converter);

private:
    std::vector<const ClassInfo*> m_objectClassList;
};

// Object records in, XML out.
class TVaultBinaryToTextConverter : public TVaultConverter {
public:
    TVaultBinaryToTextConverter(QIODevice* input, QIODevice* output);
    ~TVaultBinaryToTextConverter() override;

    // The records are read in place: the input stands where the reader does once asked for.
    QIODevice* InputStream() const override;
    QIODevice* OutputStream() const override { return m_output; }
    TVaultXMLProducer& Producer() { return *m_producer; }
    TReader& Reader() { return *m_reader; }

    void Convert() override;
    void ConvertProperties() override;

private:
    QIODevice* m_output;
    std::unique_ptr<TVaultXMLProducer> m_producer;
    std::unique_ptr<TReader> m_reader;
};

// XML (UTF-16LE) in, object records out.
class TVaultTextToBinaryConverter : public TVaultConverter {
public:
    TVaultTextToBinaryConverter(QIODevice* input, QIODevice* output);
    ~TVaultTextToBinaryConverter() override;

    QIODevice* InputStream() const override { return m_input; }
    // The records are written in place: the output stands where the writer does once asked for.
    QIODevice* OutputStream() const override;
    TVaultXMLProcessor& Processor() { return *m_processor; }
    TWriter& Writer() { return *m_writer; }

    void Convert() override;
    void ConvertProperties() override { ConvertProperties(QString()); }
    // Up to the tag stopTag ("Name" or "/Name"), by default the end tag of the current class, and
    // never beyond that end tag.
    void ConvertProperties(const QString& stopTag);

    // Whether the next thing is the end tag of name (compared without case); false before data.
    bool AtEndTag(const QString& name);

private:
    QIODevice* m_input;
    std::unique_ptr<TVaultXMLProcessor> m_processor;
    std::unique_ptr<TWriter> m_writer;
};

namespace VaultConverters {

// A document nests no deeper than the object stream's records.
using VaultObjectStream::MaxNestingDepth;

// How the content of a record of one class is converted each way. The converters look a class
// up along its parents; a class nothing is registered for falls back on the framework's three
// layouts by its ancestry: persistent objects ("TVaultObject"), collections ("TVaultCollection")
// and collection items ("TVaultCollectionItem").
using ConvertToTextFn = std::function<void(TVaultBinaryToTextConverter&)>;
using ConvertToBinaryFn = std::function<void(TVaultTextToBinaryConverter&)>;
void RegisterClassConversion(const ClassInfo& cls, ConvertToTextFn toText, ConvertToBinaryFn toBinary);
void UnregisterClassConversion(const ClassInfo& cls);

// The framework's layouts.
void ObjectToText(TVaultBinaryToTextConverter& converter);
void ObjectToBinary(TVaultTextToBinaryConverter& converter);
void CollectionToText(TVaultBinaryToTextConverter& converter);
void CollectionToBinary(TVaultTextToBinaryConverter& converter);
// A class metadata item: its properties, then the element "AttributeMetadatas" holding the
// record of its attribute metadata, empty when the class has none. An item without that element
// reads as a class without attribute metadata.
void ClassMetadataToText(TVaultBinaryToTextConverter& converter);
void ClassMetadataToBinary(TVaultTextToBinaryConverter& converter);

// Converts one object record from input (at its start) into an XML document on output.
void ConvertBinaryToXML(QIODevice* input, QIODevice* output);
// Converts the XML document in input (UTF-16LE, at its start; one leading declaration is
// skipped) into one object record on output. A rejection keeps its exception class and names
// the line and column of the tag or value it refused.
void ConvertXMLToBinary(QIODevice* input, QIODevice* output);

// Numbers in documents: written with '.' as decimal separator and no grouping whatever the
// user's settings, read with '.' or the user's decimal separator.
QString FloatToXML(double value);
QString CurrToXML(Currency value);
double XMLToFloat(const QString& text);
Currency XMLToCurr(const QString& text);

} // namespace VaultConverters
