#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// An ini file: "[Section]" headers followed by "Key=Value" lines, read whole into memory.
//
// Sections and keys are matched ignoring (ASCII) case and listed in file order. Names and values are
// trimmed; a value wrapped in a matching pair of double or single quotes loses them. Lines that are
// blank, start with ";" or "#", or hold no "=" are comments: they are never read as values but are
// kept, so a written file keeps them where they were. A section that appears twice is read as one:
// its keys in file order, the first line of a key winning. The file is UTF-8 (a byte-order mark is
// skipped), with CR LF, LF or CR line ends.
//
// Unlike QSettings' ini format, "[General]" is an ordinary section and "\" is an ordinary character.
class TIniFile {
public:
    // Reads the file when it exists; a missing or unreadable file reads as an empty ini.
    explicit TIniFile(const QString& fileName);
    virtual ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const QString& FileName() const { return m_fileName; }

    // Replaces the content with that of an ini text, as if the file held it.
    void SetText(const QString& text);
    // The content as UpdateFile writes it: every line kept, written values in place.
    QString Text() const;

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    // Section names, each once, in file order.
    QStringList ReadSections() const;
    // The keys of the section, each once, in file order; empty for a missing section.
    QStringList ReadSection(const QString& section) const;

    QString ReadString(const QString& section, const QString& ident, const QString& defaultValue) const;
    // A decimal or hexadecimal ("$", "0x") integer; the default for a missing or malformed value.
    int ReadInteger(const QString& section, const QString& ident, int defaultValue) const;
    // An integer value, non-zero meaning true; the default for a missing or malformed value.
    bool ReadBool(const QString& section, const QString& ident, bool defaultValue) const;

    // Changes the first line of the key, or adds it to the section (made at the end when missing).
    // The value reads back exactly as given (it is quoted when trimming or unquoting would change
    // it). Texts that would break the file's lines raise EArgumentException: a line break anywhere,
    // an empty or "="-holding key, a key starting "[", ";" or "#", a section name holding "]".
    // Only memory changes until UpdateFile.
    void WriteString(const QString& section, const QString& ident, const QString& value);
    // Writes the content to the file through a temporary, so a failed write leaves the old file whole
    // (EFCreateError when it cannot be created, EWriteError when it cannot be written).
    void UpdateFile() const;

private:
    struct Line {
        QString text; // the line as it stands in the file
        QString key;  // empty for a comment
        QString value;
    };
    struct Section {
        QString name;
        bool hasHeader = false; // false only for the lines before the first header
        std::vector<Line> lines;
    };

    const Line* find(const QString& section, const QString& ident) const;

    QString m_fileName;
    std::vector<Section> m_sections;
};
