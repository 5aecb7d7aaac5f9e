#pragma once

#include "core/NVMultiLanguage.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TCDSTranslator;

// Answers the messages of the languages that are not compiled in from the unit files of the current
// language ("<repository>/<code>/Units/<unit>.xml"), keeping each file open once read. In collect mode
// it also records new keys, compiled translations and changed originals into those files, and saves
// them when the cache is emptied (a language change, the end of the engine).
//
// A unit file that exists but cannot be read is reported once, through the error reporter, and the
// unit answers its compiled texts until the cache is emptied.
class TMessageTranslator : public QObject, public IMessageTranslator {
    Q_OBJECT
public:
    explicit TMessageTranslator(QObject* parent = nullptr);
    ~TMessageTranslator() override;

    // Raises EMultiLanguageException "Translation Error! RepositoryPath not set!" when there is none.
    QString GetRepositoryPath() const;
    QString GetPathOfCurrentLanguage() const;
    QString GetFullFileName(const QString& idFile) const;

    // Leaves result untouched while no translation is needed (NeedsTranslation false); otherwise
    // answers the unit file's translation of the key, or an empty text when there is no file, no row,
    // an empty translation or an empty original.
    void TranslateMessage(const QString& idFile, const QString& idMessage, const QString& originalMessage,
                          const QString& defaultTranslation, QString& result) override;
    // Closes every cached file, last first; in collect mode each is saved first.
    void EmptyCache() override;

    // The unit files read so far, in the order they were opened; a unit whose file could not be read
    // is there without a dataset.
    struct TCacheEntry {
        QString unitName;
        std::unique_ptr<TCDSTranslator> dataSet;
    };
    const std::vector<TCacheEntry>& CacheList() const { return m_cache; }

private:
    TCDSTranslator* unitDataSet(const QString& idFile);

    std::vector<TCacheEntry> m_cache;
};
