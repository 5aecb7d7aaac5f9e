#pragma once

#include "platform/FormatSettings.h"
#include "reports/ef/EFTree.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// Reads settings trees from the small YAML subset written by hand for layouts: one
// "name: value" per line, nesting by indentation with spaces, "#" comment lines kept as the
// next node's annotations, double-quoted values, and "|" and ">" blocks over several lines.
// A node may have a value and children; the same name may repeat under one parent.

enum class TEFYAMLValueType { vtSingleLine, vtMultiLineWithNL, vtMultiLineWithSpace };

class TEFYAMLParser {
public:
    // Levels of nesting a file may use; a deeper line is a syntax error.
    static constexpr int MaxNesting = 64;

    void Reset();
    // False for a comment or blank line (kept as an annotation); raises EEFError on a syntax error.
    bool ParseLine(const QString& line, QString& name, QString& value);

    TEFYAMLValueType LastValueType() const { return m_lastValueType; }
    int LastIndentIncrement() const { return m_lastIndentIncrement; }
    const QStringList& LastAnnotations() const { return m_lastAnnotations; }
    void ClearAnnotations() { m_lastAnnotations.clear(); }
    bool LastValueQuoted() const { return m_lastValueQuoted; }
    // Forgets a block announced by the last line of an earlier text.
    void EndBlock() {
        m_nextValueType = TEFYAMLValueType::vtSingleLine;
        m_multiLineFirstLineIndent = -1;
    }

private:
    QStringList m_lastAnnotations;
    QList<int> m_indents; // widths met so far, ascending; the position is the level
    int m_prevIndent = 0;
    TEFYAMLValueType m_lastValueType = TEFYAMLValueType::vtSingleLine;
    int m_lastIndentIncrement = 0;
    TEFYAMLValueType m_nextValueType = TEFYAMLValueType::vtSingleLine;
    int m_multiLineFirstLineIndent = -1;
    bool m_lastValueQuoted = false;
};

class TEFYAMLReader {
public:
    TEFYAMLReader();
    ~TEFYAMLReader();
    TEFYAMLReader(const TEFYAMLReader&) = delete;
    TEFYAMLReader& operator=(const TEFYAMLReader&) = delete;

    TEFYAMLParser& Parser();

    // Replaces the tree's children (its annotations stay) by what the stream holds (UTF-8).
    void LoadTreeFromStream(TEFTree& tree, QIODevice& stream);
    // As LoadTreeFromStream; any error becomes EEFError "Error %s while loading file %s.".
    void LoadTreeFromFile(TEFTree& tree, const QString& fileName);
    // As LoadTreeFromFile, over the file's bytes read before.
    void LoadTreeFromBytes(TEFTree& tree, const QByteArray& bytes, const QString& fileName);
    void LoadTreeFromString(TEFTree& tree, const QString& text);

    static std::unique_ptr<TEFTree> LoadTree(const QString& fileName);
    static void LoadTree(TEFTree& tree, const QString& fileName);
    static std::unique_ptr<TEFTree> LoadTreeFromString(const QString& text);
    static void ReadTree(TEFTree& tree, const QString& text);

    // Values are typed with fixed settings ("." decimals, "yyyy-mm-dd" dates), so a layout
    // means the same on every machine.
    static const FormatSettings& ValueFormatSettings();

private:
    void LoadTreeFromText(TEFTree& tree, const QString& text);

    std::unique_ptr<TEFYAMLParser> m_parser;
};
