#pragma once

#include "core/NVMultiLanguage.h"
#include "platform/db/ClientDataSet.h"

#include <QString>
#include <QStringList>

// A translation file is locked by another session: LockFileName names the lock file.
class ETranslatorLockException : public EMultiLanguageException {
public:
    ETranslatorLockException(const QString& lockFileName, const QString& message)
        : EMultiLanguageException(message), m_lockFileName(lockFileName) {}
    const char* ClassName() const override { return "ETranslatorLockException"; }
    [[noreturn]] void Raise() const override { throw *this; }
    const QString& LockFileName() const { return m_lockFileName; }

private:
    QString m_lockFileName;
};

// The dataset of one translation file: the UTF-8 XML packet written a tag a line with CR LF, after the
// declaration a "<!--stat:" comment of the counters the class writes, and an advisory lock file
// (".lck" beside it) taken before the first change when SessionUserName is set.
//
// Closing never writes the file: only SaveReformatXMLUTF8 does, so that a form closed with unsaved
// changes leaves its translations as they were.
class TTrxClientDataSet : public TClientDataSet {
    Q_OBJECT
public:
    explicit TTrxClientDataSet(QObject* parent = nullptr);
    ~TTrxClientDataSet() override;

    // Empty: locks are never taken.
    const QString& SessionUserName() const { return m_sessionUserName; }
    void SetSessionUserName(const QString& value) { m_sessionUserName = value; }
    bool HoldsLock() const { return m_holdsLock; }
    // The file name with its extension replaced by ".lck".
    QString LockFileName() const;

    // Opens the file, or an empty dataset from FieldDefs when there is none; outside collect mode the
    // change log is off afterwards.
    virtual void OpenCDS();
    // Writes the file when Force or there are logged changes, then releases the lock in every case.
    virtual void SaveReformatXMLUTF8(bool force);
    // Closes, reads the counters of the file and opens it again.
    virtual void ReloadData();
    // The platform's cancel, then the lock is released.
    void CancelUpdates();

    // The text between "<!--stat:" and ":stat-->" within the first 21 lines of a file ("" without).
    static QString ReadStatisticsText(const QString& fileName);
    // The value of the counter line "name=value" of a statistics text; missing or empty counts 0.
    static int StatisticsValue(const QString& statistics, const QString& name);

protected:
    virtual void ParseStatistics(const QString& statistics) { Q_UNUSED(statistics); }
    // Recounts and answers the counter lines ("name=value") of the comment; none writes no comment.
    virtual QStringList WriteStatistics() { return {}; }

    void InternalClose() override;
    void DoBeforeEdit() override;
    void DoBeforeInsert() override;
    void DoBeforeDelete() override;

    void TakeLock();
    void ReleaseLock();

private:
    QString m_sessionUserName;
    bool m_holdsLock = false;
};
