/*
 * Finds interface messages in one translation file per unit and keeps the opened files for later
 * requests. A request derives the file name from the repository path and current language, takes
 * or opens the dataset, then searches it for the message; in collect mode a missing row is
 * appended. Paths, language and mode are read from NVMultiLanguage, but cache entries are keyed by
 * unit name alone, so the cache must be emptied whenever the language or the repository changes.
 */
#include "core/NVMessageTranslator.h"

#include "core/NVErrorReporter.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFileInfo>

TMessageTranslator::TMessageTranslator(QObject* parent) : QObject(parent) {}

TMessageTranslator::~TMessageTranslator() {
    EmptyCache();
}

QString TMessageTranslator::GetRepositoryPath() const {
    QString path = NVMultiLanguage::GetRepositoryPath();
    if (path.isEmpty())
        throw EMultiLanguageException(QStringLiteral("Translation Error! RepositoryPath not set!"));
    return path;
}

QString TMessageTranslator::GetPathOfCurrentLanguage() const {
    return GetRepositoryPath() + NVMultiLanguage::AppLanguageCode(NVMultiLanguage::GetCurrentLanguage());
}

QString TMessageTranslator::GetFullFileName(const QString& idFile) const {
    return GetPathOfCurrentLanguage() + QStringLiteral("/Units/") + idFile + QStringLiteral(".xml");
}

TCDSTranslator* TMessageTranslator::unitDataSet(const QString& idFile) {
    // An entry whose dataset is null is a hit as well, so a file that failed to open is not tried
    // again until the cache is emptied.
    for (const TCacheEntry& entry : m_cache)
        if (entry.unitName.compare(idFile, Qt::CaseInsensitive) == 0) return entry.dataSet.get();
    const QString fileName = GetFullFileName(idFile);
    const bool collect = NVMultiLanguage::GetCollectMode();
    // Collect mode goes on without an existing file because it may be about to create one; only
    // the folder has to be there.
    if (collect) {
        const QString folder = QFileInfo(fileName).absolutePath();
        if (!QDir().mkpath(folder))
            throw EMultiLanguageException(
                QStringLiteral("Translation Error! Cannot create directory %1").arg(folder));
    } else if (!QFileInfo::exists(fileName)) {
        // no entry: the file may still appear, and is looked for again at the next message
        return nullptr;
    }
    std::unique_ptr<TCDSTranslator> dataSet(
        TCDSTranslator::CreateCDSTranslator(nullptr, NVMultiLanguage::GetCurrentLanguage(), fileName));
    try {
        dataSet->OpenCDS();
    } catch (...) {
        // A damaged file must not silence the program's messages: the unit answers its compiled
        // texts, and the failure is told once, not at every message.
        dataSet.reset();
        NVErrorReporter::ReportCurrent();
    }
    m_cache.push_back({idFile, std::move(dataSet)});
    // The pointer stays valid while the vector grows, since the entry owns the dataset through a
    // unique_ptr; EmptyCache ends its life.
    return m_cache.back().dataSet.get();
}

void TMessageTranslator::TranslateMessage(const QString& idFile, const QString& idMessage,
                                          const QString& originalMessage, const QString& defaultTranslation,
                                          QString& result) {
    if (!NVMultiLanguage::NeedsTranslation()) return;
    result.clear();
    TCDSTranslator* dataSet = unitDataSet(idFile);
    if (!dataSet || originalMessage.isEmpty()) return;
    QString translation;
    if (dataSet->FindMessage(idMessage, originalMessage, defaultTranslation, translation)) {
        result = translation;
        return;
    }
    if (!NVMultiLanguage::GetCollectMode()) return;
    dataSet->Append();
    // If a field or Post throws, the half-filled row is cancelled before the exception goes on, so
    // the cached dataset is not left in the middle of an append.
    try {
        dataSet->TypeField->SetAsString(QStringLiteral("M"));
        dataSet->CompNameField->SetAsString(QStringLiteral("Message"));
        dataSet->PropNameField->SetAsString(idMessage);
        dataSet->OrigValueField->SetAsString(originalMessage);
        dataSet->TrxField->SetAsString(defaultTranslation);
        dataSet->StatusField->SetAsString(defaultTranslation.isEmpty() ? QStringLiteral("!")
                                                                       : QStringLiteral("@"));
        dataSet->DeletedField->SetAsBoolean(false);
        dataSet->Post();
    } catch (...) {
        dataSet->Cancel();
        throw;
    }
}

void TMessageTranslator::EmptyCache() {
    const bool collect = NVMultiLanguage::GetCollectMode();
    while (!m_cache.empty()) {
        // The entry leaves the list before it is saved, so the loop advances even when saving
        // throws; the dataset is released at the end of each round.
        std::unique_ptr<TCDSTranslator> dataSet = std::move(m_cache.back().dataSet);
        m_cache.pop_back();
        if (!dataSet || !collect) continue;
        // what collect mode gathered reaches the disk; a file that cannot be written is told, and the
        // other files are still saved
        try {
            dataSet->SaveReformatXMLUTF8(false);
        } catch (...) {
            NVErrorReporter::ReportCurrent();
        }
    }
}
