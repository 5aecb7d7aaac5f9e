/*
 * Expands macros by running a list of expanders over a text until a pass changes nothing or a
 * limit is reached. An expander first has marked parts translated, then replaces its own macros;
 * parameterized ones expand their items through the current engine, so expansion can call itself.
 * Thread-local counters tie such nested calls together: the outermost call resets the budgets that
 * inner calls use up. The engine owns its expanders and lends them its format settings. The
 * current engine comes from a hook, or else is a default built on first use.
 */
#include "reports/ef/EFMacros.h"

#include "platform/SysUtils.h"
#include "reports/ef/EFLocalization.h"
#include "reports/ef/EFStrUtils.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// A count rather than a flag, so that disabled sections may lie inside one another; it acts on
// every engine this thread uses.
thread_local int t_disabledCount = 0;
// Engine expansions now running on this thread; at zero the next call is a top-level one.
thread_local int t_nesting = 0;
// Nested expansions (file texts, macro parameters) allowed within one top-level expansion.
constexpr int MaxNestedExpansions = 1024;
thread_local int t_nestedExpansions = 0;
// Passes of all the expansions nested in one top-level expansion, together.
constexpr int MaxTotalPasses = 128;
thread_local int t_totalPasses = 0;
// Files included within one top-level expansion, and how deep the inclusion is now.
thread_local int t_fileInclusions = 0;
// Goes down again when a file is done, while the count of inclusions only grows until the next
// top-level expansion.
thread_local int t_fileDepth = 0;

TEFMacroExpansionEngine::InstanceHook& Hook() {
    static TEFMacroExpansionEngine::InstanceHook hook;
    return hook;
}

// Expanders run in the order added, which decides between equal names: "%DATE%" is replaced before
// environment variables are looked up, but a variable named DD_DATE wins over the date macro of
// that name.
std::unique_ptr<TEFMacroExpansionEngine> CreateDefaultEngine() {
    auto engine = std::make_unique<TEFMacroExpansionEngine>();
    engine->AddExpander(std::make_unique<TEFPathMacroExpander>());
    engine->AddExpander(std::make_unique<TEFSysMacroExpander>());
    engine->AddExpander(std::make_unique<TEFEnvironmentVariableMacroExpander>());
    engine->AddExpander(std::make_unique<TEFCmdLineParamMacroExpander>());
    engine->AddExpander(std::make_unique<TEFDateTimeStrMacroExpander>());
    engine->AddExpander(std::make_unique<TEFGUIDMacroExpander>());
    engine->AddExpander(std::make_unique<TEFEntityMacroExpander>());
    engine->AddExpander(std::make_unique<TEFFileMacroExpander>());
    engine->AddExpander(std::make_unique<TEFFileNameToUrlMacroExpander>());
    return engine;
}

// The translatable parts "_(...)" of a text, except one at its very start (the tree's getters
// handle that one). A translation is not searched again.
void TranslateParts(QString& text) {
    qsizetype open = text.indexOf(QLatin1String("_("), 1);
    if (open < 0) return;
    QString result;
    qsizetype from = 0;
    bool changed = false;
    while (open >= 0) {
        const qsizetype close = text.indexOf(u')', open + 2);
        if (close < 0) break;
        // An empty "_()" stays in the text; from is not moved, so it is copied along with the next
        // piece.
        if (close == open + 2) {
            open = text.indexOf(QLatin1String("_("), open + 1);
            continue;
        }
        result += QStringView(text).mid(from, open - from);
        // In "a _(Hello) b", open is 2 and close is 9, so the 5 characters from index 4 are
        // translated. The part ends at the first closing parenthesis.
        result += EFLocalization::_(text.mid(open + 2, close - open - 2));
        changed = true;
        from = close + 1;
        open = text.indexOf(QLatin1String("_("), from);
    }
    if (!changed) return;
    result += QStringView(text).mid(from);
    text = result;
}
} // namespace

// ---------------------------------------------------------------- TEFMacroExpander

void TEFMacroExpander::Expand(QString& text) {
    // Runs again for each expander, so a marked part brought in by one expander's value is still
    // found by the next, unless it begins the text.
    TranslateParts(text);
    InternalExpand(text);
}

FormatSettings TEFMacroExpander::GetFormatSettings() const {
    return m_owner ? m_owner->GetFormatSettings() : FormatSettings::Current();
}

void TEFMacroExpander::ReplaceMacro(QString& text, const QString& name, const QString& value) {
    const QString plain = u'%' + name + u'%';
    if (!text.contains(plain)) return; // the quoted form holds the plain one
    // The quoted form goes first: replacing the plain one first would leave a stray "%Q" before
    // the value.
    EFStrUtils::ReplaceAll(text, QStringLiteral("%Q") + plain, QuotedStr(value));
    EFStrUtils::ReplaceAll(text, plain, value);
}

// ---------------------------------------------------------------- TEFMacroExpansionEngine

TEFMacroExpansionEngine::TEFMacroExpansionEngine(TEFMacroExpansionEngine* previous) : m_previous(previous) {}

TEFMacroExpansionEngine::~TEFMacroExpansionEngine() = default;

void TEFMacroExpansionEngine::Expand(QString& text) {
    if (t_disabledCount > 0 || t_nesting >= MaxNesting) return;
    if (t_nesting == 0) {
        t_nestedExpansions = 0;
        t_fileInclusions = 0;
        t_totalPasses = 0;
    } else if (++t_nestedExpansions > MaxNestedExpansions)
        return;
    // Counted only after the early returns above, so those have nothing to undo.
    ++t_nesting;
    try {
        for (int pass = 0; pass < MaxPasses && text.size() <= MaxLength && t_totalPasses < MaxTotalPasses;
             ++pass) {
            ++t_totalPasses;
            const QString before = text;
            // The previous engine sees the text first in each pass. Its call counts as nested and
            // draws on the same budgets.
            if (m_previous) m_previous->Expand(text);
            for (const auto& expander : m_expanders)
                expander->Expand(text);
            // A value may itself hold macros, hence the further passes; a text without any macro
            // or marked part costs just one.
            if (text == before) break;
        }
    } catch (...) {
        // Without this step a thrown error would leave the thread looking nested for good: the
        // budgets would no longer be reset, and after enough errors nothing would be expanded.
        --t_nesting;
        throw;
    }
    --t_nesting;
}

// Takes ownership and allows an expander only one engine at a time. The returned pointer serves as
// the key for RemoveExpander and ends with the expander.
TEFMacroExpander* TEFMacroExpansionEngine::AddExpander(std::unique_ptr<TEFMacroExpander> expander) {
    EFAssert(expander != nullptr, "expander");
    EFAssert(expander->m_owner == nullptr, "expander without engine");
    expander->m_owner = this;
    m_expanders.push_back(std::move(expander));
    return m_expanders.back().get();
}

std::unique_ptr<TEFMacroExpander> TEFMacroExpansionEngine::RemoveExpander(TEFMacroExpander* expander) {
    const int index = IndexOfExpander(expander);
    if (index < 0) return nullptr;
    std::unique_ptr<TEFMacroExpander> result = std::move(m_expanders[size_t(index)]);
    m_expanders.erase(m_expanders.begin() + index);
    // Clearing the owner lets the caller add the expander to an engine again; until then it uses
    // the current format settings.
    result->m_owner = nullptr;
    return result;
}

int TEFMacroExpansionEngine::IndexOfExpander(const TEFMacroExpander* expander) const {
    if (!expander) return -1;
    for (size_t i = 0; i < m_expanders.size(); ++i)
        if (m_expanders[i].get() == expander) return int(i);
    return -1;
}

void TEFMacroExpansionEngine::ClearExpanders() {
    m_expanders.clear();
}

void TEFMacroExpansionEngine::DisableForCurrentThread() {
    ++t_disabledCount;
}

void TEFMacroExpansionEngine::EnableForCurrentThread() {
    // A surplus call is ignored, so the count cannot go below zero and cancel a later disabling.
    if (t_disabledCount > 0) --t_disabledCount;
}

FormatSettings TEFMacroExpansionEngine::GetFormatSettings() const {
    return m_onGetFormatSettings ? m_onGetFormatSettings() : FormatSettings::Current();
}

TEFMacroExpansionEngine& TEFMacroExpansionEngine::Instance() {
    // The hook is asked on every call, and one that returns null falls back to the default engine.
    if (Hook())
        if (TEFMacroExpansionEngine* engine = Hook()()) return *engine;
    // The command-line pairs are read while this engine is built, so the application object must
    // exist before the first call that gets here, or "%Cmd:" macros find no values.
    static const std::unique_ptr<TEFMacroExpansionEngine> engine = CreateDefaultEngine();
    return *engine;
}

void TEFMacroExpansionEngine::SetInstanceHook(InstanceHook hook) {
    Hook() = std::move(hook);
}

// ---------------------------------------------------------------- parameterized macros

namespace {
// Comma-separated items; an item in double quotes may hold commas (its quotes are removed,
// doubled quotes inside become one).
QStringList SplitItems(const QString& text) {
    QStringList items;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
        } else if (c == u'"' && Trim(current).isEmpty()) {
            // A quote opens a quoted item only where nothing but blanks came before it; elsewhere
            // it is an ordinary character. So a, "b,c" gives the two items a and b,c.
            current.clear();
            quoted = true;
        } else if (c == u',') {
            items << Trim(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last item has no comma after it and is added here, so even an empty text gives one empty
    // item.
    items << (quoted ? current : Trim(current));
    return items;
}
} // namespace

void TEFParameterizedMacroExpanderBase::InternalExpand(QString& text) {
    for (const QString& name : GetSupportedMacroNames()) {
        const QString opening = u'%' + name + u'(';
        qsizetype start = text.indexOf(opening);
        if (start < 0) continue;
        QString expanded;
        qsizetype from = 0;
        bool changed = false;
        while (start >= 0) {
            const qsizetype paramsStart = start + opening.size();
            const qsizetype close = text.indexOf(QLatin1String(")%"), paramsStart);
            if (close < 0) break;
            // Splitting comes before the items are expanded, so a comma brought in by that
            // expansion does not make an extra item.
            QStringList items = SplitItems(text.mid(paramsStart, close - paramsStart));
            // Uses the current engine, which need not be the one that owns this expander.
            for (QString& item : items)
                TEFMacroExpansionEngine::Instance().Expand(item);
            QString result;
            if (ExpandParameterizedMacro(name, items, result)) {
                // the result is not scanned again in this pass
                expanded += QStringView(text).mid(from, start - from);
                expanded += result;
                from = close + 2;
                changed = true;
                start = text.indexOf(opening, from);
            } else {
                // A refused macro stays in the text. As from has not moved, it is copied with the
                // next replaced piece or with the tail.
                start = text.indexOf(opening, start + 1);
            }
        }
        if (!changed) continue;
        expanded += QStringView(text).mid(from);
        text = expanded;
    }
}

bool TEFParameterizedMacroExpanderBase::ExpandParameterizedMacro(const QString&, const QStringList&,
                                                                 QString& result) {
    // Unless overridden, the macro is replaced by nothing.
    result.clear();
    return true;
}

QStringList TEFFileMacroExpander::GetSupportedMacroNames() const {
    return {QStringLiteral("FILE")};
}

bool TEFFileMacroExpander::ExpandParameterizedMacro(const QString&, const QStringList& params,
                                                    QString& result) {
    result.clear();
    // True with an empty result removes the macro, as for a missing name or file; false keeps it
    // as written.
    if (params.isEmpty() || params[0].isEmpty()) return true;
    // a file that includes itself, or too many inclusions, stay as written
    if (t_fileDepth >= TEFMacroExpansionEngine::MaxNesting || t_fileInclusions >= MaxInclusions) return false;
    QString fileName = params[0];
    // A colon, two leading backslashes or a leading slash marks a full path. Other names are
    // joined to the default folder: "a.txt" under "/srv/data" becomes "/srv/data/a.txt".
    if (!fileName.contains(u':') && !fileName.startsWith(QLatin1String("\\\\")) &&
        !fileName.startsWith(u'/')) {
        QString base = m_defaultPath.isEmpty() ? QDir::currentPath() : m_defaultPath;
        if (!base.endsWith(u'/') && !base.endsWith(u'\\')) base += u'/';
        fileName = base + fileName;
    }
    if (!QFileInfo(fileName).isFile()) return true;
    ++t_fileInclusions;
    ++t_fileDepth;
    try {
        result = EFStrUtils::TextFileToString(fileName);
        // The file's own macros are expanded before the parameters go in; the parameters were
        // already expanded as items.
        TEFMacroExpansionEngine::Instance().Expand(result);
    } catch (...) {
        --t_fileDepth;
        throw;
    }
    --t_fileDepth;
    if (params.size() > 1) {
        // "%%P" n "%%": the item n + 1 of the macro, nothing for an index out of range
        QString replaced;
        // With the items a.txt, x and y, "%%P0%%" becomes x, "%%P1%%" becomes y and "%%P2%%"
        // disappears. Inserted values are not searched for further marks.
        qsizetype i = 0;
        while (i < result.size()) {
            const qsizetype at = result.indexOf(QLatin1String("%%P"), i);
            if (at < 0) break;
            qsizetype j = at + 3;
            // Limited to ASCII, since isDigit also accepts the digits of other scripts.
            while (j < result.size() && result[j].isDigit() && result[j].unicode() < 128)
                ++j;
            if (j == at + 3 || !QStringView(result).mid(j).startsWith(QLatin1String("%%"))) {
                // Not a complete mark: its first three characters are copied and the search goes
                // on behind them, which keeps the loop moving.
                replaced += QStringView(result).mid(i, at + 3 - i);
                i = at + 3;
                continue;
            }
            bool ok = false;
            const int n = QStringView(result).mid(at + 3, j - at - 3).toInt(&ok);
            replaced += QStringView(result).mid(i, at - i);
            if (ok && n >= 0 && n + 1 < params.size()) replaced += params[n + 1];
            i = j + 2;
        }
        replaced += QStringView(result).mid(i);
        result = replaced;
    }
    return true;
}

QStringList TEFFileNameToUrlMacroExpander::GetSupportedMacroNames() const {
    return {QStringLiteral("FILENAME_TO_URL")};
}

bool TEFFileNameToUrlMacroExpander::ExpandParameterizedMacro(const QString&, const QStringList& params,
                                                             QString& result) {
    result.clear();
    if (params.isEmpty()) return true;
    QString path = params[0];
    path.replace(u'\\', u'/');
    // an absolute path brings its own leading "/"
    while (path.startsWith(u'/'))
        path.remove(0, 1);
    result = QStringLiteral("file:///") + path;
    return true;
}
