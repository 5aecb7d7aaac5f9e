#pragma once

#include "core/NVTrxClientDataSet.h"
#include "platform/db/FieldClasses.h"

#include <set>

class TField;
class TCDSTrxRepository;

// Status of a translation row, with its character in the "Status" field ("!?*@0").
enum TAppTrxStatus { tsDaTradurre, tsDaVerificare, tsTradotto, tsAutoTradotto, tsDaIgnorare };
using TTrxStatusSet = std::set<TAppTrxStatus>;

// Status of a translation-memory row ("!?*@").
enum TReposTrxStatus { rsDaTradurre, rsDaVerificare, rsTradotto, rsAutoTradotto };

// The kinds of translation memory, one file each: "Forms", "Units", "General".
enum TReposType : int { rtForms, rtUnits, rtGeneral };

// A memo whose shown text fits a grid cell: CR LF as " | ", at most 250 characters then "...".
class TTrxMemoField : public TMemoField {
    Q_OBJECT
public:
    explicit TTrxMemoField(TFieldType type = ftMemo, QObject* parent = nullptr) : TMemoField(type, parent) {}

protected:
    QString GetText(bool displayText) const override;
};

// The translation rows of one form level or one message unit in one language.
class TCDSTranslator : public TTrxClientDataSet {
    Q_OBJECT
public:
    explicit TCDSTranslator(QObject* parent = nullptr);
    static TCDSTranslator* CreateCDSTranslator(QObject* parent, TAppLanguage translateLang,
                                               const QString& fileName);

    TAppLanguage TranslateLang() const { return m_translateLang; }
    void SetTranslateLang(TAppLanguage value) { m_translateLang = value; }
    // The translator of the ancestor form level (not owned).
    TCDSTranslator* InheritedTranslator = nullptr;

    void OpenCDS() override;
    void SaveReformatXMLUTF8(bool force) override;

    TAppTrxStatus RecordStatus() const;
    void SetRecordStatus(TAppTrxStatus status);
    // Sets the status, storing first the new original text and translation that are given.
    void SetRecordStatus(TAppTrxStatus status, const std::optional<QString>& original,
                         const std::optional<QString>& translation);
    const TTrxStatusSet& ActiveFilter() const { return m_activeFilter; }
    void SetActiveFilter(const TTrxStatusSet& value);

    int TotMessages() const { return m_totMessages; }
    int MsgTranslated() const { return m_msgTranslated; }
    int MsgAutoTranslated() const { return m_msgAutoTranslated; }
    int MsgToVerify() const { return m_msgToVerify; }
    int MsgToIgnore() const { return m_msgToIgnore; }
    int TotMsgTranslated() const { return m_msgTranslated + m_msgAutoTranslated + m_msgToIgnore; }
    int TotMsgUntranslated() const { return m_totMessages - TotMsgTranslated() - m_msgToVerify; }
    double PercTranslated() const;
    // Recounts the rows.
    void ReadStatistics();
    void IgnoreAllUntranslated(bool saveData);
    void UntranslateAllIgnored(bool saveData);

    // The row of a component's property (index "PK"): true when it exists, with its translation less
    // trailing blanks and control characters.
    bool FindTranslation(const QString& componentName, const QString& propertyName, QString& translation);
    // The row of a message ("Message", the key) of a unit file. In collect mode a found row is kept in
    // step with the program: undeleted, an empty or automatic translation refreshed from the compiled
    // one (then answered), a changed original taken with status "?".
    bool FindMessage(const QString& messageId, const QString& originalMessage,
                     const QString& defaultTranslation, QString& translation);

    // Fills the untranslated, to-verify and automatic rows from a translation memory: a line the memory
    // knows takes its translation, and the row becomes "@". Nothing without a memory.
    void LoadStringsFromRepository(TCDSTrxRepository* repository);
    void GetStringsFromRepository(TReposType reposType);
    // Stores the translated rows (all but the ignored ones with all) line by line into a memory; with
    // noCapitalsNames a one-word line without a lower-case letter is taken for a name and skipped.
    void SaveStringsIntoRepository(TCDSTrxRepository* repository, bool all, bool noCapitalsNames,
                                   bool saveData);
    void PutStringsIntoRepository(TReposType reposType, bool all, bool noCapitalsNames, bool saveData);

    // Property access of components; the form library fills them in.
    virtual bool GetPropValue(QObject* component, const QString& propName, QString& value);
    virtual void SetPropValue(QObject* component, const QString& propName, const QString& value);

    TField* TrxField = nullptr;
    TField* OrigValueField = nullptr;
    TField* TypeField = nullptr;
    TField* StatusField = nullptr;
    TField* CompNameField = nullptr;
    TField* PropNameField = nullptr;
    TField* DeletedField = nullptr;
    TField* ClassNameField = nullptr;
    TField* OrigStrField = nullptr;
    TField* TrxStrField = nullptr;

protected:
    void ParseStatistics(const QString& statistics) override;
    QStringList WriteStatistics() override;
    std::unique_ptr<TField> CreateFieldOfType(TFieldType type) override;
    void DoAfterOpen() override;
    void DoBeforePost() override;
    void InternalClose() override;

private:
    void replaceStatus(TAppTrxStatus from, TAppTrxStatus to, bool saveData);

    TAppLanguage m_translateLang = mlEnglish;
    TTrxStatusSet m_activeFilter;
    int m_totMessages = 0, m_msgTranslated = 0, m_msgAutoTranslated = 0, m_msgToVerify = 0, m_msgToIgnore = 0;
};

// "TrxDefine.xml": which published property of which component class is translated, and how.
class TCDSTrxPropList : public TTrxClientDataSet {
    Q_OBJECT
public:
    explicit TCDSTrxPropList(QObject* parent = nullptr);
    void OpenCDS() override;
    TField* FieldTrxKind() const { return m_trxKind; }
    TField* FieldClassName() const { return m_className; }
    TField* FieldPropName() const { return m_propName; }

protected:
    void DoAfterOpen() override;
    void InternalClose() override;

private:
    TField* m_className = nullptr;
    TField* m_propName = nullptr;
    TField* m_trxKind = nullptr;
};

// What a translation memory shows: the chosen statuses (either), and originals from FromValue up to
// every text that begins with ToValue, compared ignoring case.
struct TDictFilterSpec {
    bool ShowUntranslated = false;
    bool ShowAutoTranslated = false;
    QString FromValue;
    QString ToValue;
    bool IsEmpty() const {
        return !ShowUntranslated && !ShowAutoTranslated && FromValue.isEmpty() && ToValue.isEmpty();
    }
};

// One translation memory: single lines of originals with their translation, one kind, one language.
class TCDSTrxRepository : public TTrxClientDataSet {
    Q_OBJECT
public:
    // The longest original or translation a memory line holds; longer lines are never stored.
    static constexpr int MaxLineLength = 250;

    explicit TCDSTrxRepository(QObject* parent = nullptr);
    void OpenCDS() override;
    // <path><language code>/Repository/<kind>TrxRepository.xml
    void SetFileName(TReposType reposType, TAppLanguage language, const QString& path);
    using TTrxClientDataSet::SetFileName;

    TReposType ReposType() const { return m_reposType; }
    TAppLanguage Language() const { return m_language; }
    // A different language closes the dataset.
    void SetLanguage(TAppLanguage language);

    // The translation of a line (found ignoring case) when it is translated ("*" or "@").
    bool GetTranslatedValue(const QString& value, QString& translatedValue,
                            TReposTrxStatus& translatedStatus);
    // Stores one line with its translation (empty: none yet) and the status of that translation; a
    // person's translation ("*") replaces an automatic one, an automatic one ("@") never replaces a
    // person's. Answers false for an empty line or a line or translation too long to hold.
    bool StoreLine(const QString& line, const QString& translation, TReposTrxStatus status);

    TReposTrxStatus RecordStatus() const;
    void SetRecordStatus(TReposTrxStatus status, const std::optional<QString>& translation = std::nullopt);

    const TDictFilterSpec& FilterSpec() const { return m_memoryFilter; }
    void SetFilterSpec(const TDictFilterSpec& filter);
    void ResetFilterSpec();

    int TotMessages() const { return m_totMessages; }
    int MsgTranslated() const { return m_msgTranslated; }
    int MsgAutoTranslated() const { return m_msgAutoTranslated; }
    double PercTranslated() const;
    int MsgUntranslated() const { return m_totMessages - m_msgTranslated; }
    void ReadStatistics();

protected:
    void ParseStatistics(const QString& statistics) override;
    QStringList WriteStatistics() override;
    void DoAfterOpen() override;
    void DoBeforePost() override;
    void InternalClose() override;

private:
    bool passesMemoryFilter();

    TReposType m_reposType = rtGeneral;
    TAppLanguage m_language = mlEnglish;
    QString m_path;
    TDictFilterSpec m_memoryFilter;
    TField* m_original = nullptr;
    TField* m_translation = nullptr;
    TField* m_count = nullptr;
    TField* m_status = nullptr;
    int m_totMessages = 0, m_msgTranslated = 0, m_msgAutoTranslated = 0;
};
