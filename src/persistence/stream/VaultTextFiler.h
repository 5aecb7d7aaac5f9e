#pragma once

#include <QChar>
#include <QIODevice>
#include <QString>

#include <memory>

// A place in a text: the column and line of the next character (both from 1 after Reset) and
// the number of characters before it.
struct TVaultTextPos {
    qint32 Column = 0;
    qint32 Line = 0;
    qint64 Offset = 0;

    bool operator==(const TVaultTextPos&) const = default;
};

namespace VaultTextFiler {
// Moves Pos over Ch. Previous is the character before Ch: a line feed right after a carriage
// return belongs to the same line end, so LF-only, CR LF and CR texts all count lines right.
void AdvanceTextPos(TVaultTextPos& pos, QChar ch, QChar previous);
// Undoes AdvanceTextPos over Ch. A line end needs the column at which that line end stood
// (PreviousLineColumn), which only the text itself can tell.
void RetreatTextPos(TVaultTextPos& pos, QChar ch, QChar previous, qint32 previousLineColumn);
} // namespace VaultTextFiler

// Reads or writes 16-bit characters (host byte order) held in a device, tracking line and
// column. The device's byte position is always twice the character offset.
class TVaultTextFiler {
public:
    // A null stream raises EVaultError "Unassigned stream". With FreeStream the filer takes the
    // stream over at once (so it is freed even when construction fails); without, it borrows it.
    TVaultTextFiler(QIODevice* stream, bool freeStream);
    explicit TVaultTextFiler(std::unique_ptr<QIODevice> stream);
    // A filer over a private copy of Text, which it owns.
    explicit TVaultTextFiler(const QString& text);
    virtual ~TVaultTextFiler();
    TVaultTextFiler(const TVaultTextFiler&) = delete;
    TVaultTextFiler& operator=(const TVaultTextFiler&) = delete;

    virtual bool Bof() const;
    virtual bool Eof() const;
    virtual qint64 GetStreamPos() const;
    virtual void Initialize();
    virtual bool IsSpace(QChar ch) const;
    virtual bool IsIdentChar(QChar ch) const;
    virtual void SetStreamPos(qint64 bytePosition);
    virtual void Reset();

    // Reading brings Offset up to date with the stream; writing moves the stream as well.
    TVaultTextPos Position();
    void SetPosition(const TVaultTextPos& position);

    QIODevice* Stream() const { return m_stream; }

protected:
    // The character just before the current position (null at the start of the text).
    QChar PreviousChar() const;
    // The character at a character offset, read without moving the stream.
    QChar CharAt(qint64 offset) const;

    QIODevice* m_stream = nullptr;
    std::unique_ptr<QIODevice> m_ownedStream; // m_stream when the filer owns it
    TVaultTextPos m_position;
    QChar m_lastWritten; // for devices that cannot be read back
};

class TVaultTextReader : public TVaultTextFiler {
public:
    TVaultTextReader(QIODevice* stream, bool freeStream);
    explicit TVaultTextReader(std::unique_ptr<QIODevice> stream);
    explicit TVaultTextReader(const QString& text);

    bool Bof() const override;
    bool Eof() const override;
    void Initialize() override;

    // Reads the next character; the caller tests Eof first.
    virtual QChar ReadChar();
    virtual QString ReadNumeric();
    virtual QString ReadString();

    QChar NextChar();
    // Steps back over the previous character and answers it (null at the start). Virtual so that
    // a reader whose ReadChar answers more than one stored character can step back consistently.
    virtual QChar BackChar();
    bool AtSpace();
    bool SkipSpace();

    QString ReadToken();
    QString NextToken();
    void UnreadToken();
    QString ReadIdent(bool allowDots);
    QString ReadNext(const QString& str, bool stopBefore);
    bool ReadMatching(const QString& str);
    bool GotoToken(const QString& token, bool skip, bool ignoreCase);

    bool ConstAware() const { return m_constAware; }
    void SetConstAware(bool value) { m_constAware = value; }
    const TVaultTextPos& TokenPos() const { return m_tokenPos; }

    static bool IsQuote(QChar ch) { return ch == u'"' || ch == u'\''; }
    // Whether the whole text is a number: digits with at most one '.', then an optional
    // exponent. The decimal point is '.' whatever the user's locale, so that a text means
    // the same everywhere; blanks are no part of a number.
    static bool IsNumber(const QString& text);

protected:
    bool m_constAware = false;
    TVaultTextPos m_tokenPos;
};

class TVaultTextWriter : public TVaultTextFiler {
public:
    using TVaultTextFiler::TVaultTextFiler;

    virtual void WriteChar(QChar ch);
    void WriteString(const QString& str);
};
