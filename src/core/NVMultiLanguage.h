#pragma once

#include "platform/Exceptions.h"

#include <QString>
#include <QStringView>

#include <memory>

// The user-interface languages. The order matters: the code table is indexed by it.
enum TAppLanguage { mlItalian, mlEnglish, mlGerman, mlSpanish, mlFrench, mlPortuguese };

COURTLOG_DECLARE_EXCEPTION(EMultiLanguageException, Exception)

// The part of the translation engine that reads the translation files of the message units
// (TMessageTranslator); tests put a recording one in its place.
class IMessageTranslator {
public:
    virtual ~IMessageTranslator() = default;
    // Leaves result untouched while no translation is needed (NeedsTranslation false);
    // otherwise answers the unit file's translation of the key in the current language, or an
    // empty text when there is no file, no row, an empty translation or an empty original.
    virtual void TranslateMessage(const QString& unitName, const QString& messageId,
                                  const QString& originalMessage, const QString& defaultTranslation,
                                  QString& result) = 0;
    // Closes every cached translation file: the language or the repository changed.
    virtual void EmptyCache() = 0;
};

class TCDSTrxPropList;
class TCDSTrxRepository;
enum TReposType : int;

// One message of a message unit with the two texts compiled into the program.
struct TMessageText {
    QStringView key;
    QStringView italian;
    QStringView english;
};

// Settings of the translation engine (one set per process) and the message lookup.
namespace NVMultiLanguage {

// The three-letter code of a language ("ITA", "ENG", "DEU", "ESP", "FRA", "PTG"), which is also
// the name of the language's folder in the translation repository.
QString AppLanguageCode(TAppLanguage language);
// "" gives mlEnglish; a code outside the table (compared case-sensitively) raises
// EMultiLanguageException.
TAppLanguage LanguageCodeToAppLanguage(const QString& code);

// The text of a message in the current language; the second text is the English one.
QString GetMessage(const QString& unitName, const QString& messageId, const QString& italianText,
                   const QString& englishText);
// The same for a message of a compiled catalogue.
QString GetMessage(QStringView unitName, const TMessageText& message);
QString GetMessageEx(const QString& unitName, const QString& messageId, const QString& italianText,
                     const QString& secondText, TAppLanguage secondTextLanguage);

// Called once at start-up before any form exists; may be called again.
void InitMultiLanguage(const QString& repositoryPath, TAppLanguage currentLanguage, bool collectMode,
                       TAppLanguage originalLanguage);

TAppLanguage GetOriginalLanguage();
TAppLanguage GetCurrentLanguage();
void SetCurrentLanguage(TAppLanguage language);
bool IsItalianCurrent();
bool IsCurrentLanguage(TAppLanguage language);

// The folder of the translation files: "" (no file is ever read or written) or a path that ends
// with "/". Paths are kept with "/" inside; a "\" in the given text is taken as a separator.
QString GetRepositoryPath();
void SetRepositoryPath(const QString& path);
bool GetCollectMode();

// True when the interface speaks another language than the compiled forms and the translation
// files can be reached.
bool NeedsTranslation();

// Languages of the multi-language text attributes.
TAppLanguage GetDataLanguage();
void SetDataLanguage(TAppLanguage language);
// Codes separated by ";" of further languages whose attribute values are kept.
QString GetDataLanguages();
void SetDataLanguages(const QString& codes);
// Codes of the languages that have a description field of their own.
QString GetDescriptionLanguages();
void SetDescriptionLanguages(const QString& codes);
bool IsMultiLanguageDataEnabled();
bool IsDataLanguageCode(const QString& code);
bool IsDataLanguage(TAppLanguage language);

// The engine's message translator, a TMessageTranslator unless another one is installed; installing
// null puts a TMessageTranslator back.
IMessageTranslator& MessageTranslator();
void SetMessageTranslator(std::unique_ptr<IMessageTranslator> translator);

// "TrxDefine.xml" of the repository, read by InitMultiLanguage; null before.
TCDSTrxPropList* GetTrxPropList();

// The translation memory of a kind in a language, opened on first use from the given repository
// folder and kept until FreeTrxRepositories; null for the original language, which needs none.
TCDSTrxRepository* GetTrxRepository(TReposType reposType, TAppLanguage language, const QString& path);
void FreeTrxRepositories();

// A form's name without a final "_" and number ("fmMain_2" gives "fmMain"): every instance of a form
// shares the translation files of the first.
QString StripNumberSuffix(const QString& name);

// The end of the engine: what collect mode gathered is saved, the files and memories are closed.
// Runs by itself when the application object goes; may run again.
void DoneMultiLanguage();

} // namespace NVMultiLanguage
