#pragma once

#include "platform/FormatSettings.h"
#include "reports/ef/EFTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TEFMacroExpansionEngine;

// Replaces the macros it knows ("%NAME%" and most of them also "%Q%NAME%", the value in single
// quotes) in a text. Every expander first translates the "_(...)" parts of the text.
class TEFMacroExpander : public TObject {
public:
    TEFMacroExpander() = default;
    ~TEFMacroExpander() override = default;
    TEFMacroExpander(const TEFMacroExpander&) = delete;
    TEFMacroExpander& operator=(const TEFMacroExpander&) = delete;

    void Expand(QString& text);
    TEFMacroExpansionEngine* Owner() const { return m_owner; }

protected:
    virtual void InternalExpand(QString& text) = 0;
    // The owner's settings, or the program-wide ones without owner.
    FormatSettings GetFormatSettings() const;
    // Replaces "%Q%" Name "%" by the quoted value, then "%" Name "%" by the value.
    static void ReplaceMacro(QString& text, const QString& name, const QString& value);

private:
    TEFMacroExpansionEngine* m_owner = nullptr;
    friend class TEFMacroExpansionEngine;
};

// Runs its expanders over a text, pass after pass, until a pass changes nothing. The passes are
// bounded, so a value that holds its own macro stops growing: the text is then left as the last
// pass made it.
class TEFMacroExpansionEngine {
public:
    static constexpr int MaxPasses = 16;
    // Nested expansions (a file's text, a macro's parameters) deeper than this stay as written.
    static constexpr int MaxNesting = 8;
    // No pass starts on a longer text, and an environment value is not inserted beyond it.
    static constexpr qsizetype MaxLength = qsizetype(1) << 20;

    explicit TEFMacroExpansionEngine(TEFMacroExpansionEngine* previous = nullptr);
    ~TEFMacroExpansionEngine();
    TEFMacroExpansionEngine(const TEFMacroExpansionEngine&) = delete;
    TEFMacroExpansionEngine& operator=(const TEFMacroExpansionEngine&) = delete;

    void Expand(QString& text);
    QString Expanded(const QString& text) {
        QString result = text;
        Expand(result);
        return result;
    }

    // The engine owns and frees the expanders added to it.
    TEFMacroExpander* AddExpander(std::unique_ptr<TEFMacroExpander> expander);
    // Hands the expander back without freeing it; empty when it was not in the list.
    std::unique_ptr<TEFMacroExpander> RemoveExpander(TEFMacroExpander* expander);
    int IndexOfExpander(const TEFMacroExpander* expander) const;
    int ExpanderCount() const { return int(m_expanders.size()); }
    template <class T> void RemoveExpanders() {
        for (auto i = m_expanders.size(); i-- > 0;)
            if (dynamic_cast<T*>(m_expanders[i].get())) m_expanders.erase(m_expanders.begin() + qsizetype(i));
    }
    void ClearExpanders();

    // While a thread has disabled expansion (calls nest), Expand leaves its texts unchanged.
    static void DisableForCurrentThread();
    static void EnableForCurrentThread();

    using GetFormatSettingsFunc = std::function<FormatSettings()>;
    void SetOnGetFormatSettings(GetFormatSettingsFunc func) { m_onGetFormatSettings = std::move(func); }
    const GetFormatSettingsFunc& OnGetFormatSettings() const { return m_onGetFormatSettings; }
    FormatSettings GetFormatSettings() const;

    // The engine of the current context when a hook gives one, else the default engine with the
    // standard expanders.
    static TEFMacroExpansionEngine& Instance();
    using InstanceHook = std::function<TEFMacroExpansionEngine*()>;
    static void SetInstanceHook(InstanceHook hook);

private:
    std::vector<std::unique_ptr<TEFMacroExpander>> m_expanders;
    TEFMacroExpansionEngine* m_previous;
    GetFormatSettingsFunc m_onGetFormatSettings;
};

// %APP_PATH%, %APP_NAME%, %APP_FILENAME%, %APP_BASENAME%, %APP_VERSION%, %APP_VERSION_FULL%.
// %WIN_DIR% and %SYS_DIR% name the Windows folder and its system folder, which have no counterpart
// here: the files a setting reaches through them (fonts, system programs) lie in no one folder, and
// a stand-in would give a path that looks right and names nothing. They stay as written, as any
// macro the engine does not know, so the setting shows what it asked for.
class TEFPathMacroExpander : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
};

// %DATE%, %YESTERDAY%, %TOMORROW%, %TIME%, %DATETIME%, %PROCESS_ID%, %THREAD_ID%.
class TEFSysMacroExpander : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
};

// %NAME% of an environment variable with a non-empty value.
class TEFEnvironmentVariableMacroExpander : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
};

// %Cmd:NAME% of a "/NAME value" or "-NAME value" pair of the command line.
class TEFCmdLineParamMacroExpander : public TEFMacroExpander {
public:
    TEFCmdLineParamMacroExpander();
    // Takes the switches from the given arguments (the program name first) instead.
    explicit TEFCmdLineParamMacroExpander(const QStringList& arguments);

protected:
    void InternalExpand(QString& text) override;

private:
    std::vector<std::pair<QString, QString>> m_params;
};

// Parts of today's date and of the time now: %YYYYMMDD_DATE%, %HHMM_TIME%, %WEEKDAYNR%...
class TEFDateTimeStrMacroExpander : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
};

// %GUID% and %COMPACT_GUID%, one new value per pass.
class TEFGUIDMacroExpander : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
};

// %TAB% and %SPACE.
class TEFEntityMacroExpander : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
};

// Macros written "%NAME(item, item, ...)%"; items may be double-quoted to hold commas.
class TEFParameterizedMacroExpanderBase : public TEFMacroExpander {
protected:
    void InternalExpand(QString& text) override;
    virtual QStringList GetSupportedMacroNames() const = 0;
    // False leaves the occurrence as written.
    virtual bool ExpandParameterizedMacro(const QString& macroName, const QStringList& params,
                                          QString& result);
};

// %FILE(name, p0, p1...)%: the file's text, with "%%Pn%%" replaced by the item pn.
class TEFFileMacroExpander : public TEFParameterizedMacroExpanderBase {
public:
    // Inclusions per top-level expansion; further ones stay as written.
    static constexpr int MaxInclusions = 64;

    const QString& DefaultPath() const { return m_defaultPath; }
    void SetDefaultPath(const QString& path) { m_defaultPath = path; }

protected:
    QStringList GetSupportedMacroNames() const override;
    bool ExpandParameterizedMacro(const QString& macroName, const QStringList& params,
                                  QString& result) override;

private:
    QString m_defaultPath;
};

// %FILENAME_TO_URL(name)%: "file:///" and the name with "/" separators.
class TEFFileNameToUrlMacroExpander : public TEFParameterizedMacroExpanderBase {
protected:
    QStringList GetSupportedMacroNames() const override;
    bool ExpandParameterizedMacro(const QString& macroName, const QStringList& params,
                                  QString& result) override;
};
