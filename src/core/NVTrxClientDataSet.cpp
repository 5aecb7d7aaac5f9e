/*
 * Loads and saves one translation file as a dataset, with a lock file beside it to keep other
 * sessions from changing it meanwhile. OpenCDS reads the file or creates an empty dataset, the
 * first edit, insert or delete passes through TakeLock, and saving or cancelling gives the lock
 * back through ReleaseLock; m_holdsLock remembers the state between them. SaveReformatXMLUTF8 puts
 * the counters of WriteStatistics into a comment at the head of the file, where ReadStatisticsText
 * finds them again without loading the rows.
 */
#include "core/NVTrxClientDataSet.h"

#include "core/NVStrUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TTrxClientDataSet::TTrxClientDataSet(QObject* parent) : TClientDataSet(parent) {}

TTrxClientDataSet::~TTrxClientDataSet() {
    // the base's close would save unsaved changes to the file: a translation file is written only on
    // purpose
    SetFileName(QString());
    try {
        Close();
    } catch (...) {
    }
    ReleaseLock();
}

QString TTrxClientDataSet::LockFileName() const {
    const QString name = NVStrUtils::ReplaceChar(u'\\', u'/', FileName());
    const QFileInfo info(name);
    const int slash = int(name.lastIndexOf(u'/'));
    const int dot = int(name.lastIndexOf(u'.'));
    // Without an extension, or when the last dot belongs to a folder, nothing is cut: "a.b/list"
    // gives "a.b/list.lck".
    if (info.suffix().isEmpty() || dot < slash) return name + QStringLiteral(".lck");
    return name.left(dot) + QStringLiteral(".lck");
}

void TTrxClientDataSet::OpenCDS() {
    if (FileName().isEmpty())
        throw EMultiLanguageException(QStringLiteral("Translator Error! FileName property not assigned."));
    SetFileName(NVStrUtils::ReplaceChar(u'\\', u'/', FileName()));
    SetIndexFieldNames(QString());
    try {
        if (QFileInfo::exists(FileName()))
            LoadFromFile(FileName());
        else
            CreateDataSet();
    } catch (...) {
        // a file without the columns of its class must not stay open half bound
        Close();
        throw;
    }
    // With the log off, edits do not add to ChangeCount, so a later SaveReformatXMLUTF8 needs
    // force to write them.
    if (!NVMultiLanguage::GetCollectMode()) SetLogChanges(false);
}

void TTrxClientDataSet::SaveReformatXMLUTF8(bool force) {
    try {
        if (!FileName().isEmpty() && (force || ChangeCount() > 0)) {
            MergeChangeLog();
            const QString folder = QFileInfo(FileName()).absolutePath();
            if (!QDir().mkpath(folder))
                throw EMultiLanguageException(
                    QStringLiteral("Translation Error! Cannot create directory %1").arg(folder));
            // Counted before the file is written, because the counters go into its leading
            // comment.
            const QStringList counters = WriteStatistics();
            QString comment;
            if (!counters.isEmpty())
                comment = QStringLiteral("stat:\r\n") + counters.join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\n:stat");
            SaveToFile(FileName(), dfXMLUTF8, DataPacket::TXmlLayout{true, comment});
        }
    } catch (...) {
        ReleaseLock();
        throw;
    }
    ReleaseLock();
}

void TTrxClientDataSet::ReloadData() {
    // Close drops unsaved changes and keeps FileName. The counters then come from the text of the
    // file, before its rows are loaded.
    Close();
    ParseStatistics(ReadStatisticsText(FileName()));
    OpenCDS();
}

void TTrxClientDataSet::CancelUpdates() {
    TClientDataSet::CancelUpdates();
    ReleaseLock();
}

QString TTrxClientDataSet::ReadStatisticsText(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines;
    // Line ends are cut off and put back as CR LF, so that a file with bare LF gives the same text
    // and StatisticsValue can split it.
    while (lines.size() < 21 && !file.atEnd())
        lines << QString::fromUtf8(file.readLine()).remove(u'\r').remove(u'\n');
    const QString head = lines.join(QStringLiteral("\r\n"));
    const qsizetype begin = head.indexOf(QStringLiteral("<!--stat:"));
    if (begin < 0) return {};
    const qsizetype from = begin + 9;
    const qsizetype end = head.indexOf(QStringLiteral(":stat-->"), from);
    if (end < 0) return {};
    return head.mid(from, end - from);
}

int TTrxClientDataSet::StatisticsValue(const QString& statistics, const QString& name) {
    // The "=" belongs to the prefix, so only a whole name matches: "#=12" asked for "#" gives 12.
    // The first such line counts, and a value that is no number gives 0.
    const QString prefix = name + u'=';
    for (const QString& line : statistics.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().toInt();
    }
    return 0;
}

void TTrxClientDataSet::InternalClose() {
    // The lock goes first, since its path is worked out from FileName. The name is then emptied to
    // leave the base no file to save to, and put back on both ways out for a later OpenCDS.
    ReleaseLock();
    const QString name = FileName();
    SetFileName(QString());
    try {
        TClientDataSet::InternalClose();
    } catch (...) {
        SetFileName(name);
        throw;
    }
    SetFileName(name);
}

void TTrxClientDataSet::DoBeforeEdit() {
    // Raises when the lock cannot be had, so the base step does not run and the change does not
    // begin.
    TakeLock();
    TClientDataSet::DoBeforeEdit();
}

void TTrxClientDataSet::DoBeforeInsert() {
    TakeLock();
    TClientDataSet::DoBeforeInsert();
}

void TTrxClientDataSet::DoBeforeDelete() {
    TakeLock();
    TClientDataSet::DoBeforeDelete();
}

void TTrxClientDataSet::TakeLock() {
    if (m_sessionUserName.isEmpty() || m_holdsLock || FileName().isEmpty()) return;
    const QString lockName = LockFileName();
    QDir().mkpath(QFileInfo(lockName).absolutePath());
    // created only when absent, in one step: two sessions can never both believe they hold it
    QFile lock(lockName);
    if (!lock.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // A lock file that exists belongs to another session, and its first line, with user and
        // date, goes into the message. If there is none, creating it failed for some other reason,
        // which the second exception reports.
        QFile held(lockName);
        if (held.exists()) {
            QString line;
            if (held.open(QIODevice::ReadOnly)) line = QString::fromUtf8(held.readLine()).trimmed();
            throw ETranslatorLockException(
                lockName,
                QStringLiteral("Lock error: file \"%1\" already in use by another session!").arg(FileName()) +
                    QStringLiteral("\r\n") + line);
        }
        throw EMultiLanguageException(QStringLiteral("Translation Error! Cannot create lock file %1: %2")
                                          .arg(lockName, lock.errorString()));
    }
    const QString line =
        QStringLiteral("User: %1; Date: %2")
            .arg(m_sessionUserName,
                 QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    lock.write(line.toUtf8());
    lock.close();
    m_holdsLock = true;
}

void TTrxClientDataSet::ReleaseLock() {
    // A lock that this dataset did not take is left alone, so the file of another session is not
    // removed here.
    if (!m_holdsLock) return;
    const QString lockName = LockFileName();
    if (QFile::exists(lockName)) QFile::remove(lockName);
    m_holdsLock = false;
}
