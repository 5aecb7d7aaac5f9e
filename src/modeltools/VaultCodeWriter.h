#pragma once

#include "persistence/stream/VaultTextFiler.h"

#include <QString>
#include <QStringList>

// Writes declarations as source text. Every line starts after the margin's blanks, and the
// writer may pretend to start at any place of an existing text (its origin), so that the
// positions recorded on written nodes are those of the text the result is inserted into.
class TVaultCodeWriter : public TVaultTextWriter {
public:
    using TVaultTextWriter::TVaultTextWriter;

    const TVaultTextPos& Origin() const { return m_origin; }
    // Continues the column and line from Origin; every offset counts from Origin's.
    void SetOrigin(const TVaultTextPos& origin);
    int Margin() const { return m_margin; }

    qint64 GetStreamPos() const override;
    void SetStreamPos(qint64 bytePosition) override;
    // The margin first, for every character but the line feed.
    void WriteChar(QChar ch) override;

    void Write(const QString& text);
    // Text, then a carriage return and a line feed.
    void WriteLn(const QString& text = {});
    // Blanks up to the margin when the column has not passed it.
    void WriteMargin();
    // For each name of Names whose bit is set in Flags: a blank, the name without Prefix, ";".
    void WriteFlags(quint32 flags, const QStringList& names, const QString& prefix);
    void Indent() { m_margin += 2; }
    void Unindent() { m_margin -= 2; }

private:
    int m_margin = 0;
    TVaultTextPos m_origin;
};

namespace VaultCodeWriter {
// Text between apostrophes, an apostrophe inside standing doubled, as the reader expects it.
QString QuotedValue(const QString& value);
// The characters a writer wrote into a text buffer.
QString BufferText(const QIODevice& buffer);
} // namespace VaultCodeWriter
