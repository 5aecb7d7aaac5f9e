#pragma once

// Shared by the tests of every message unit: a translator that answers from what it is asked,
// and the walk of a unit's catalogue against its data file (key, Italian, English; "\\", "\t",
// "\r" and "\n" written as escapes).

#include "core/NVMessageCatalogue.h"
#include "core/NVMultiLanguage.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>

#include <memory>
#include <optional>
#include <span>

// Answers "unit|key|original" for every request that needs a translation and records the requests.
class RecordingTranslator : public IMessageTranslator {
public:
    struct Request {
        QString unitName, messageId, originalMessage, defaultTranslation;
    };
    struct Log {
        QList<Request> requests;
        int emptied = 0;
        // when set, answers this text instead of the echo
        std::optional<QString> answer;
    };

    explicit RecordingTranslator(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    void TranslateMessage(const QString& unitName, const QString& messageId, const QString& originalMessage,
                          const QString& defaultTranslation, QString& result) override {
        m_log->requests.append({unitName, messageId, originalMessage, defaultTranslation});
        if (!NVMultiLanguage::NeedsTranslation()) return;
        result = m_log->answer ? *m_log->answer : unitName + u'|' + messageId + u'|' + originalMessage;
    }
    void EmptyCache() override { ++m_log->emptied; }

    // Installs a recording translator into the engine and answers its log.
    static std::shared_ptr<Log> Install() {
        auto log = std::make_shared<Log>();
        NVMultiLanguage::SetMessageTranslator(std::make_unique<RecordingTranslator>(log));
        return log;
    }

private:
    std::shared_ptr<Log> m_log;
};

// Puts the engine back to how it is when the program starts.
inline void ResetTranslationEngine() {
    NVMultiLanguage::SetMessageTranslator(nullptr);
    NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
}

Q_DECLARE_METATYPE(TMessageCatalogueEntry)

inline QString UnescapeCatalogueText(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const QChar c = text[++i];
        out += c == u't' ? QChar(u'\t') : c == u'r' ? QChar(u'\r') : c == u'n' ? QChar(u'\n') : c;
    }
    return out;
}

// Rows "key" << function << italian << english, one per line of the data file, which must list
// the same keys in the same order as the unit's catalogue.
inline void AddCatalogueRows(const QString& dataFile, std::span<const TMessageCatalogueEntry> catalogue) {
    QTest::addColumn<TMessageCatalogueEntry>("function");
    QTest::addColumn<QString>("italian");
    QTest::addColumn<QString>("english");
    QFile file(dataFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(dataFile));
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QCOMPARE(lines.size(), qsizetype(catalogue.size()));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(u'\t');
        QCOMPARE(columns.size(), 3);
        QCOMPARE(UnescapeCatalogueText(columns[0]), QString::fromLatin1(catalogue[i].key));
        QTest::newRow(catalogue[i].key)
            << catalogue[i] << UnescapeCatalogueText(columns[1]) << UnescapeCatalogueText(columns[2]);
    }
}

// One row: the Italian and the English text, and in a language without compiled texts the
// translation request names the unit, the key and the English text as the original.
inline void CheckCatalogueRow(const QString& unitName) {
    QFETCH(TMessageCatalogueEntry, function);
    QFETCH(QString, italian);
    QFETCH(QString, english);
    ResetTranslationEngine();
    NVMultiLanguage::SetCurrentLanguage(mlItalian);
    QCOMPARE(function.function(), italian);
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    QCOMPARE(function.function(), english);
    RecordingTranslator::Install();
    NVMultiLanguage::InitMultiLanguage(QStringLiteral("/repository"), mlGerman, false, mlEnglish);
    QCOMPARE(function.function(), unitName + u'|' + QString::fromLatin1(function.key) + u'|' + english);
    ResetTranslationEngine();
}
