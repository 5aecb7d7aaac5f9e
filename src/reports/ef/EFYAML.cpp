/*
 * Turns the text of a settings file into a tree of named, typed nodes. Files, bytes and strings
 * all become a stream of UTF-8, whose text is cut into lines and handed one by one to the parser.
 * The parser tells a note, a new node and a block's text apart and says how far the nesting moved;
 * the reader keeps a stack of open nodes to find the parent. The parser lives on between loads, so
 * each load first clears its state.
 */
#include "reports/ef/EFYAML.h"

#include "platform/SysUtils.h"
#include "reports/ef/EFLocalization.h"
#include "platform/SysConsts.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {
[[noreturn]] void RaiseSyntaxError(const char* format, const QString& line) {
    throw EEFError(Format(QString::fromLatin1(format), {line}));
}

int LeadingSpaces(const QString& line) {
    int count = 0;
    while (count < line.size() && line[count] == u' ')
        ++count;
    return count;
}

// A name or value written in double quotes, with each doubled quote inside read as one.
QString Unquoted(const QString& text) {
    QString inner = text.mid(1, text.size() - 2);
    inner.replace(QLatin1String("\"\""), QLatin1String("\""));
    return inner;
}

bool IsQuoted(const QString& text) {
    return text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"');
}
} // namespace

// ---------------------------------------------------------------- TEFYAMLParser

void TEFYAMLParser::Reset() {
    // A block announced by the last line is not forgotten here; that is EndBlock's part, so a new
    // text needs both calls.
    m_indents.clear();
    m_lastAnnotations.clear();
    m_prevIndent = 0;
    m_multiLineFirstLineIndent = -1;
    m_lastValueQuoted = false;
}

bool TEFYAMLParser::ParseLine(const QString& line, QString& name, QString& value) {
    name.clear();
    value.clear();
    m_lastValueType = TEFYAMLValueType::vtSingleLine;
    m_lastValueQuoted = false;

    // Inside a block, a line indented deeper than the one that announced it is text and returns
    // before the checks below, so it may hold tabs or start with # and needs no colon.
    if (m_nextValueType != TEFYAMLValueType::vtSingleLine) {
        const int width = LeadingSpaces(line);
        if (m_multiLineFirstLineIndent == -1) m_multiLineFirstLineIndent = width;
        if (width > m_prevIndent) {
            // the first block line's indentation is cut from every line, never more than a line has
            value = line.mid(qMin(width, m_multiLineFirstLineIndent));
            m_lastValueType = m_nextValueType;
            return true;
        }
        m_lastValueType = TEFYAMLValueType::vtSingleLine;
        m_multiLineFirstLineIndent = -1;
    }

    // Tested on the whole line and before comments are recognised, so a tab in a value or a
    // comment raises too.
    if (line.contains(u'\t'))
        RaiseSyntaxError(
            "YAML syntax error. Tab character (#9) not allowed. Use spaces only for indentation. "
            "Line: %s",
            line);
    const QString trimmed = Trim(line);
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) {
        m_lastAnnotations << trimmed;
        return false;
    }
    if (!line.contains(u':')) RaiseSyntaxError("YAML syntax error. Missing \":\" in line: %s", line);

    const int start = LeadingSpaces(line);
    qsizetype colon = -1;
    if (trimmed.startsWith(u'"')) {
        qsizetype quote = -1;
        // Looks for a closing quote right before a colon, so "a:b": 1 is split after the quote and
        // the name keeps its own colon. A quote that follows another quote is skipped, as the
        // second of a doubled pair.
        for (qsizetype p = start + 1; p + 1 < line.size(); ++p) {
            if (line[p] == u'"' && line[p + 1] == u':' && line[p - 1] != u'"') {
                quote = p;
                break;
            }
        }
        if (quote < 0) RaiseSyntaxError("YAML syntax error. Bad quoting in line: %s", line);
        colon = quote + 1;
    } else {
        colon = line.indexOf(u':');
    }
    const QString namePart = line.left(colon);
    const QString rest = line.mid(colon + 1);

    const int width = LeadingSpaces(namePart);
    // Widths stay in the list when the nesting goes back, so the whole text shares one set: after
    // lines at 0, 4 and 0, a line at 2 raises because 2 was never met. Appending only wider ones
    // keeps the list ascending.
    if (m_indents.isEmpty() || width > m_indents.last()) {
        if (m_indents.size() >= MaxNesting)
            RaiseSyntaxError("YAML syntax error. Too many levels of indentation in line: %s", line);
        m_indents.append(width);
    } else if (width < m_indents.last() && !m_indents.contains(width)) {
        RaiseSyntaxError("YAML syntax error. Indentation error in line: %s", line);
    }

    name = Trim(namePart);
    if (IsQuoted(name)) name = Unquoted(name);

    value = Trim(rest);
    // Compared before unquoting, so a quoted "|" is plain text. The block type takes effect from
    // the next line; this one still returns as a single line with an empty value.
    if (value == QLatin1String("|")) {
        m_nextValueType = TEFYAMLValueType::vtMultiLineWithNL;
        value.clear();
    } else if (value == QLatin1String(">")) {
        m_nextValueType = TEFYAMLValueType::vtMultiLineWithSpace;
        value.clear();
    } else {
        m_nextValueType = TEFYAMLValueType::vtSingleLine;
        if (IsQuoted(value)) {
            value = Unquoted(value);
            m_lastValueQuoted = true;
        }
    }

    // The change is counted in levels, not spaces: with widths 0, 2 and 4, going from 4 to 0 gives
    // 0 - 2 = -2. It must be worked out before m_prevIndent takes the new width.
    m_lastIndentIncrement = int(m_indents.indexOf(width)) - int(m_indents.indexOf(m_prevIndent));
    m_prevIndent = width;
    return true;
}

// ---------------------------------------------------------------- TEFYAMLReader

TEFYAMLReader::TEFYAMLReader() = default;

TEFYAMLReader::~TEFYAMLReader() = default;

TEFYAMLParser& TEFYAMLReader::Parser() {
    if (!m_parser) m_parser = std::make_unique<TEFYAMLParser>();
    return *m_parser;
}

const FormatSettings& TEFYAMLReader::ValueFormatSettings() {
    return TEFDataType::FixedFormatSettings();
}

void TEFYAMLReader::LoadTreeFromText(TEFTree& tree, const QString& text) {
    tree.ClearChildren();
    TEFYAMLParser& parser = Parser();
    parser.Reset();
    parser.EndBlock();
    // A tree that is itself a node takes a top-level line's name and value as its own; a plain
    // tree gets a child instead.
    auto* treeAsNode = dynamic_cast<TEFNode*>(&tree);
    std::vector<TEFNode*> stack;

    QString name, value;
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QString line = text.mid(pos, end - pos);
        // a line ends at CR, LF or CR LF
        pos = end;
        if (pos < size && text[pos] == u'\r') ++pos;
        if (pos < size && text[pos] == u'\n') ++pos;

        if (!parser.ParseLine(line, name, value)) continue;
        switch (parser.LastValueType()) {
        case TEFYAMLValueType::vtSingleLine: {
            // The last node is still on the stack, so a sibling pops 1, a child 0, and a change of
            // -2 pops 3, leaving the new node's parent on top or, at top level, nothing.
            for (int pops = -parser.LastIndentIncrement() + 1; pops > 0 && !stack.empty(); --pops)
                stack.pop_back();
            TEFNode* node = nullptr;
            if (stack.empty() && treeAsNode) {
                node = treeAsNode;
                node->Rename(name);
            } else {
                TEFTree* parent = stack.empty() ? &tree : static_cast<TEFTree*>(stack.back());
                node = parent->AddChild(name);
            }
            TEFDataType::SetNodeDataTypeAndValueFromYaml(value, *node, parser.LastValueQuoted(),
                                                         ValueFormatSettings());
            node->AssignAnnotations(parser.LastAnnotations());
            parser.ClearAnnotations();
            node->SetValueAttributes(parser.LastValueQuoted() ? QStringLiteral("\"") : QString());
            stack.push_back(node);
            break;
        }
        case TEFYAMLValueType::vtMultiLineWithNL: {
            if (stack.empty()) break;
            TEFNode* node = stack.back();
            const QString current = node->AsString();
            // The announcing line left the value empty, so the first block line starts it and
            // later ones follow after CR LF.
            node->SetAsString(current.isEmpty() ? value : current + QStringLiteral("\r\n") + value);
            node->SetValueAttributes(QStringLiteral("|"));
            break;
        }
        case TEFYAMLValueType::vtMultiLineWithSpace: {
            if (stack.empty()) break;
            TEFNode* node = stack.back();
            const QString current = node->AsString();
            // A line of spaces alone becomes a line break; other lines are joined by one space.
            if (Trim(value).isEmpty())
                node->SetAsString(current + QStringLiteral("\r\n"));
            else
                node->SetAsString(current.isEmpty() ? value : current + u' ' + value);
            node->SetValueAttributes(QStringLiteral(">"));
            break;
        }
        }
    }
}

void TEFYAMLReader::LoadTreeFromStream(TEFTree& tree, QIODevice& stream) {
    QString text = QString::fromUtf8(stream.readAll());
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    LoadTreeFromText(tree, text);
}

namespace {

// Any error of reading a file's tree becomes EEFError naming the file.
template <typename Read> void namingTheFile(const QString& fileName, Read read) {
    try {
        read();
    } catch (const Exception& e) {
        throw EEFError(Format(EFLocalization::_(QStringLiteral("Error %s while loading file %s.")),
                              {e.Message(), fileName}),
                       std::current_exception());
    }
}

} // namespace

void TEFYAMLReader::LoadTreeFromFile(TEFTree& tree, const QString& fileName) {
    namingTheFile(fileName, [&] {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, file.errorString()));
        LoadTreeFromStream(tree, file);
    });
}

void TEFYAMLReader::LoadTreeFromBytes(TEFTree& tree, const QByteArray& bytes, const QString& fileName) {
    namingTheFile(fileName, [&] {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        LoadTreeFromStream(tree, buffer);
    });
}

void TEFYAMLReader::LoadTreeFromString(TEFTree& tree, const QString& text) {
    // read as the UTF-8 bytes of the text, the way a file is read
    QByteArray bytes = text.toUtf8();
    // The buffer works on bytes itself, not on a copy, so bytes must outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadTreeFromStream(tree, buffer);
}

std::unique_ptr<TEFTree> TEFYAMLReader::LoadTree(const QString& fileName) {
    auto tree = std::make_unique<TEFTree>();
    LoadTree(*tree, fileName);
    return tree;
}

void TEFYAMLReader::LoadTree(TEFTree& tree, const QString& fileName) {
    // These checks run outside the wrapper that names the file, so an empty name or a missing file
    // raises EAssertionFailed, not EEFError.
    EFAssert(!fileName.isEmpty(), "file name");
    EFAssert(QFileInfo(fileName).isFile(), "existing file");
    TEFYAMLReader reader;
    reader.LoadTreeFromFile(tree, fileName);
}

std::unique_ptr<TEFTree> TEFYAMLReader::LoadTreeFromString(const QString& text) {
    auto tree = std::make_unique<TEFTree>();
    ReadTree(*tree, text);
    return tree;
}

// A static method cannot share both name and parameter types with the non-static
// LoadTreeFromString, so this one needs its own name.
void TEFYAMLReader::ReadTree(TEFTree& tree, const QString& text) {
    TEFYAMLReader reader;
    reader.LoadTreeFromString(tree, text);
}
