#pragma once

#include "persistence/stream/VaultTextFiler.h"
#include "platform/Exceptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

enum TVaultCodeErrorSeverity { esWarning, esFatal };

class TVaultCodeReader;

// An error in a source text: where it was found, how grave it is, and (once a project sets it)
// the file it was found in.
class EVaultCodeError : public Exception {
public:
    EVaultCodeError(const QString& message, TVaultCodeReader* reader);
    EVaultCodeError(const QString& message, const TVaultTextPos& position, TVaultCodeErrorSeverity severity,
                    TVaultCodeReader* reader);

    const char* ClassName() const override { return "EVaultCodeError"; }
    [[noreturn]] void Raise() const override { throw *this; }

    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const TVaultTextPos& Position() const { return m_position; }
    TVaultCodeErrorSeverity Severity() const { return m_severity; }
    TVaultCodeReader* Reader() const { return m_reader; }

private:
    QString m_fileName;
    TVaultTextPos m_position;
    TVaultCodeErrorSeverity m_severity = esWarning;
    TVaultCodeReader* m_reader = nullptr;
};

namespace VaultCodeReader {
// Called by every Finished test with Continue set; clearing it makes the reader report itself
// finished (a design-time host can stop a long read this way). Empty unless someone sets it.
using TIdleProc = std::function<void(bool& continueReading)>;
TIdleProc& VaultCodeReaderIdle();
} // namespace VaultCodeReader

// Reads Object Pascal source text. With IgnoreComments on, ReadChar steps over "{...}", "(*...*)"
// and "//..." comments, so every token, blank and statement read through it never sees them.
class TVaultCodeReader : public TVaultTextReader {
public:
    TVaultCodeReader(QIODevice* stream, bool freeStream);
    explicit TVaultCodeReader(const QString& text);

    void Initialize() override;
    QChar ReadChar() override;
    QChar BackChar() override;
    QString ReadString() override;

    TVaultCodeErrorSeverity ErrorSeverity() const { return m_errorSeverity; }
    void SetErrorSeverity(TVaultCodeErrorSeverity severity) { m_errorSeverity = severity; }
    bool IgnoreComments() const { return m_ignoreComments; }
    void SetIgnoreComments(bool value) { m_ignoreComments = value; }

    bool Finished();
    // The next string literal without its quotes (doubled quotes stay doubled); empty, without
    // moving, when no literal is next.
    QString ReadStringValue();
    QChar ReadTextChar();
    void SkipBlanks();
    bool EnterComment();
    QString ReadStatement();
    QString ReadRestOfStatement();
    // The source text from Start up to the current position as it stands, comments included.
    QString TextSince(const TVaultTextPos& start);
    bool ReadEndOfStatement(bool required);
    void ReadTokenMatching(const QString& word);
    QString ReadTokenIgnoring(const QString& word);
    int ReadInteger();
    QString ReadMacro(const QList<QPair<QString, QString>>& macros);
    // Reads directives named Prefix + one of Names (each followed by its statement) and sets
    // their bits (the bit number is the name's index) in Flags.
    bool ReadFlags(quint32& flags, const QStringList& names, const QString& prefix);
    bool Find(const QString& text);

    // Whether the next character (read without comment skipping) is Ch; consumes nothing.
    bool NextCharIs(QChar ch);

    [[noreturn]] void ErrorExpected(const QString& expected, bool quote);
    [[noreturn]] void ErrorMessage(const QString& message);

    // Switches comment skipping for the life of the guard and restores it in every case.
    class CommentSwitch {
    public:
        CommentSwitch(TVaultCodeReader& reader, bool ignoreComments)
            : m_reader(reader), m_saved(reader.m_ignoreComments) {
            reader.m_ignoreComments = ignoreComments;
        }
        ~CommentSwitch() { m_reader.m_ignoreComments = m_saved; }
        CommentSwitch(const CommentSwitch&) = delete;
        CommentSwitch& operator=(const CommentSwitch&) = delete;

    private:
        TVaultCodeReader& m_reader;
        bool m_saved;
    };

private:
    // Skips the comment that Ch (just read) opens; false when Ch opens none.
    bool SkipComment(QChar ch);

    TVaultCodeErrorSeverity m_errorSeverity = esWarning;
    bool m_ignoreComments = false;
    // The last ReadChar stood for a comment that ran to the end of the text: it answered a blank
    // that has no character of its own, so stepping back over it leaves the position alone.
    bool m_endBlank = false;
};
