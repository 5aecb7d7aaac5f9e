#pragma once

// The plain passes the document code is measured against: Qt's own XML writer writing the same elements
// and texts with the same indentation, and Qt's own XML reader taking every name and text as a string.

#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <vector>

namespace PlainXml {

// A document's elements and texts in document order (blank texts between elements left out).
struct Token {
    enum Kind { Start, End, Text } kind;
    QString text;
};

inline std::vector<Token> tokensOf(QIODevice* device) {
    std::vector<Token> tokens;
    QXmlStreamReader reader(device);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            tokens.push_back({Token::Start, reader.name().toString()});
            break;
        case QXmlStreamReader::EndElement:
            tokens.push_back({Token::End, QString()});
            break;
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace()) tokens.push_back({Token::Text, reader.text().toString()});
            break;
        default:
            break;
        }
    }
    return tokens;
}

// The tokens written again, indented by two spaces a level as the documents are (with LF line ends
// where the documents have CR LF).
inline void write(const std::vector<Token>& tokens, QIODevice* device) {
    QXmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(2);
    writer.writeStartDocument();
    for (const Token& t : tokens) {
        if (t.kind == Token::Start)
            writer.writeStartElement(t.text);
        else if (t.kind == Token::End)
            writer.writeEndElement();
        else
            writer.writeCharacters(t.text);
    }
    writer.writeEndDocument();
}

// A reading pass over the document; answers the characters of text it took.
inline qint64 read(QIODevice* device) {
    QXmlStreamReader reader(device);
    qint64 characters = 0;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            text = reader.text().toString();
            characters += text.size();
        } else if (reader.isStartElement()) {
            text = reader.name().toString();
        }
    }
    return characters;
}

} // namespace PlainXml
