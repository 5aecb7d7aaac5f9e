/*
 * Keeps the process-wide language settings in one object and answers message texts from the
 * compiled texts or from the translator. For a language without a compiled text, the translator is
 * asked with the text of the original language, which is also the fallback. Changing the language
 * or the repository empties the translator's cache, because its files belong to the old pair.
 * InitMultiLanguage applies the settings and opens the property list; DoneMultiLanguage saves that
 * list and releases what was opened.
 */
#include "core/NVMultiLanguage.h"

#include "core/NVErrorReporter.h"
#include "core/NVMessageTranslator.h"
#include "core/NVSysMessages.h"
#include "core/NVTrxDataSets.h"

#include <QCoreApplication>

#include <array>

namespace {

// Indexed by the value of TAppLanguage, so order and length must follow the enum: mlGerman is 2
// and gives "DEU". The memories in Engine have one slot for each of these six languages too.
const std::array<QStringView, 6> kLanguageCodes = {u"ITA", u"ENG", u"DEU", u"ESP", u"FRA", u"PTG"};

struct Engine {
    TAppLanguage originalLanguage = mlEnglish;
    TAppLanguage currentLanguage = mlEnglish;
    TAppLanguage dataLanguage = mlEnglish;
    QString repositoryPath;
    bool collectMode = false;
    QString dataLanguages;
    QString descriptionLanguages;
    // Built while the static Engine is still being constructed, so the constructor of
    // TMessageTranslator must not call back into engine().
    std::unique_ptr<IMessageTranslator> translator = std::make_unique<TMessageTranslator>();
    std::unique_ptr<TCDSTrxPropList> propList;
    // one memory per kind and language, opened on first use
    std::array<std::array<std::unique_ptr<TCDSTrxRepository>, 6>, 3> memories;
    // Keeps repeated calls of InitMultiLanguage from adding the exit routine again.
    bool cleanupRegistered = false;
};

Engine& engine() {
    static Engine e;
    return e;
}

// The translation request for a language whose texts are not compiled in: starts from no text
// and falls back to the text of the original language.
QString translateFromOriginal(const QString& unitName, const QString& messageId,
                              const QString& originalText) {
    // Stays empty both when the translator finds nothing and when it leaves the result untouched,
    // so either case ends with the original text.
    QString result;
    if (!engine().repositoryPath.isEmpty())
        engine().translator->TranslateMessage(unitName, messageId, originalText, QString(), result);
    if (result.isEmpty()) result = originalText;
    return result;
}

} // namespace

namespace NVMultiLanguage {

QString AppLanguageCode(TAppLanguage language) {
    return kLanguageCodes.at(std::size_t(language)).toString();
}

TAppLanguage LanguageCodeToAppLanguage(const QString& code) {
    if (code.isEmpty()) return mlEnglish;
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i)
        if (kLanguageCodes[i] == code) return TAppLanguage(i);
    throw EMultiLanguageException(QStringLiteral("Translator Error! Language corresponding to ") + code +
                                  QStringLiteral(" not allowed."));
}

QString GetMessage(const QString& unitName, const QString& messageId, const QString& italianText,
                   const QString& englishText) {
    return GetMessageEx(unitName, messageId, italianText, englishText, mlEnglish);
}

QString GetMessage(QStringView unitName, const TMessageText& message) {
    return GetMessage(unitName.toString(), message.key.toString(), message.italian.toString(),
                      message.english.toString());
}

// With English as second and original language, Italian and English are answered from their own
// branches, and French goes through translateFromOriginal with the English text. With German as
// original and French as current language no branch applies and the answer is empty.
QString GetMessageEx(const QString& unitName, const QString& messageId, const QString& italianText,
                     const QString& secondText, TAppLanguage secondTextLanguage) {
    Engine& e = engine();
    QString result;
    if (e.currentLanguage == mlItalian) {
        result = italianText;
        // Outside collect mode a compiled text settles the request without touching a file.
        // Collect mode goes on to the translator, which may have to record the message.
        if ((!italianText.isEmpty() && !e.collectMode) || e.repositoryPath.isEmpty()) return result;
        // The result goes in already filled: when Italian is also the original language, the
        // translator leaves it alone and the compiled text stands.
        e.translator->TranslateMessage(unitName, messageId, secondText, italianText, result);
        if (result.isEmpty()) result = secondText;
    } else if (e.currentLanguage == secondTextLanguage) {
        result = secondText;
        if ((!secondText.isEmpty() && !e.collectMode) || e.repositoryPath.isEmpty()) return result;
        e.translator->TranslateMessage(unitName, messageId, italianText, secondText, result);
        if (result.isEmpty()) result = italianText;
    } else if (e.originalLanguage == secondTextLanguage) {
        result = translateFromOriginal(unitName, messageId, secondText);
    } else if (e.originalLanguage == mlItalian) {
        result = translateFromOriginal(unitName, messageId, italianText);
    }
    // An original language with no compiled text has nothing to start from.
    return result;
}

void InitMultiLanguage(const QString& repositoryPath, TAppLanguage currentLanguage, bool collectMode,
                       TAppLanguage originalLanguage) {
    Engine& e = engine();
    e.originalLanguage = originalLanguage;
    // Language and path are set before the new collect mode, because both may empty the cache, and
    // EmptyCache decides by the mode still in force whether the gathered rows are saved.
    SetCurrentLanguage(currentLanguage);
    SetRepositoryPath(repositoryPath);
    e.collectMode = collectMode;
    e.propList.reset();
    e.propList = std::make_unique<TCDSTrxPropList>();
    e.propList->SetFileName(e.repositoryPath + QStringLiteral("TrxDefine.xml"));
    try {
        e.propList->OpenCDS();
    } catch (...) {
        // a damaged list only means that forms keep their design texts
        NVErrorReporter::ReportCurrent();
    }
    // what collect mode gathers is saved when the application ends
    if (!e.cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(DoneMultiLanguage);
        e.cleanupRegistered = true;
    }
    // the platform words its errors (a date that is no date, a file it cannot write) in the language too
    NVSysMessages::InstallPlatformTexts();
}

TAppLanguage GetOriginalLanguage() {
    return engine().originalLanguage;
}

TAppLanguage GetCurrentLanguage() {
    return engine().currentLanguage;
}

void SetCurrentLanguage(TAppLanguage language) {
    Engine& e = engine();
    if (e.currentLanguage == language) return;
    e.currentLanguage = language;
    // the cached files speak the old language
    e.translator->EmptyCache();
}

bool IsItalianCurrent() {
    return engine().currentLanguage == mlItalian;
}

bool IsCurrentLanguage(TAppLanguage language) {
    return engine().currentLanguage == language;
}

QString GetRepositoryPath() {
    return engine().repositoryPath;
}

void SetRepositoryPath(const QString& path) {
    Engine& e = engine();
    // Settings written on other systems may use "\"; inside we keep "/".
    QString normalized = path;
    normalized.replace(u'\\', u'/');
    if (!normalized.isEmpty() && !normalized.endsWith(u'/')) normalized += u'/';
    // Compared after normalizing, so "C:\trx" and "C:/trx/" count as the same folder and the cache
    // is kept.
    if (normalized == e.repositoryPath) return;
    e.repositoryPath = normalized;
    e.translator->EmptyCache();
}

bool GetCollectMode() {
    return engine().collectMode;
}

bool NeedsTranslation() {
    const Engine& e = engine();
    return e.originalLanguage != e.currentLanguage && !e.repositoryPath.isEmpty();
}

TAppLanguage GetDataLanguage() {
    return engine().dataLanguage;
}

void SetDataLanguage(TAppLanguage language) {
    engine().dataLanguage = language;
}

QString GetDataLanguages() {
    return engine().dataLanguages;
}

void SetDataLanguages(const QString& codes) {
    engine().dataLanguages = codes;
}

QString GetDescriptionLanguages() {
    return engine().descriptionLanguages;
}

void SetDescriptionLanguages(const QString& codes) {
    engine().descriptionLanguages = codes;
}

bool IsMultiLanguageDataEnabled() {
    // Looks only for the separator: "ENG;DEU" answers true, "ENG" alone false.
    return engine().dataLanguages.contains(u';');
}

bool IsDataLanguageCode(const QString& code) {
    const Engine& e = engine();
    // an empty code is no part of any list
    if (!code.isEmpty() && e.dataLanguages.contains(code)) return true;
    return code == AppLanguageCode(e.dataLanguage);
}

bool IsDataLanguage(TAppLanguage language) {
    return IsDataLanguageCode(AppLanguageCode(language));
}

IMessageTranslator& MessageTranslator() {
    return *engine().translator;
}

void SetMessageTranslator(std::unique_ptr<IMessageTranslator> translator) {
    // The pointer is never left null, which lets the other functions use it unchecked. The
    // previous translator is destroyed here, so references obtained from MessageTranslator end
    // with it.
    engine().translator = translator ? std::move(translator) : std::make_unique<TMessageTranslator>();
}

TCDSTrxPropList* GetTrxPropList() {
    return engine().propList.get();
}

TCDSTrxRepository* GetTrxRepository(TReposType reposType, TAppLanguage language, const QString& path) {
    Engine& e = engine();
    if (language == e.originalLanguage) return nullptr;
    // The path is not part of the slot: once a memory is open, a call with another path gets the
    // same one until FreeTrxRepositories. A kind or language outside the table raises
    // std::out_of_range.
    std::unique_ptr<TCDSTrxRepository>& slot =
        e.memories.at(std::size_t(reposType)).at(std::size_t(language));
    if (!slot) {
        auto memory = std::make_unique<TCDSTrxRepository>();
        memory->SetFileName(reposType, language, path);
        memory->OpenCDS();
        // The slot is filled only after OpenCDS has succeeded, so a failed opening leaves it empty
        // and the next call tries again.
        slot = std::move(memory);
    }
    return slot.get();
}

void FreeTrxRepositories() {
    // Pointers handed out earlier by GetTrxRepository are dangling after this.
    for (auto& kind : engine().memories)
        for (auto& slot : kind)
            slot.reset();
}

QString StripNumberSuffix(const QString& name) {
    const qsizetype underscore = name.lastIndexOf(u'_');
    // Only the last underscore counts: "a_1_2" gives "a_1", while "fmMain_" and "fmMain_ab" come
    // back unchanged.
    if (underscore < 0 || underscore + 1 == name.size()) return name;
    bool isNumber = false;
    name.mid(underscore + 1).toInt(&isNumber);
    return isNumber ? name.left(underscore) : name;
}

void DoneMultiLanguage() {
    Engine& e = engine();
    if (e.propList) {
        // A failed save is reported and not passed on, so the memories and the message files below
        // are still closed.
        try {
            e.propList->SaveReformatXMLUTF8(false);
        } catch (...) {
            NVErrorReporter::ReportCurrent();
        }
        e.propList.reset();
    }
    FreeTrxRepositories();
    e.translator->EmptyCache();
    e.cleanupRegistered = false;
}

} // namespace NVMultiLanguage
