/*
 * Feeds generated and damaged texts to the YAML reader and the macro engine, and checks that they
 * end in a result or in an Exception. The YAML cases go through ReadYaml, which also visits the
 * nodes it read; the macro case expands its text in place and then checks the length. The random
 * cases use fixed seeds, so a failing run repeats with the same texts.
 */
#include "common/TestFiles.h"
#include "reports/ef/EFMacros.h"
#include "reports/ef/EFYAML.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

// Random and truncated inputs must give an answer or one of our exceptions: never a crash,
// a hang or a foreign exception.
class TestEFFuzz : public QObject {
    Q_OBJECT
private:
    // Joins 0 to maxPieces - 1 pieces, since bounded excludes its upper limit: 60 gives at most
    // 59. The list must hold at least one piece for the index to be valid.
    static QString RandomText(QRandomGenerator& random, const QStringList& pieces, int maxPieces) {
        QString text;
        const int count = int(random.bounded(maxPieces));
        for (int i = 0; i < count; ++i)
            text += pieces[int(random.bounded(int(pieces.size())))];
        return text;
    }

    // The results are dropped on purpose: what counts is that nothing but an Exception is thrown,
    // as any other type leaves this function uncaught.
    static void ReadYaml(const QString& text) {
        try {
            const auto tree = TEFYAMLReader::LoadTreeFromString(text);
            // walk what was read the way a caller does
            for (const auto& node : *tree) {
                node->GetPath();
                node->AsString();
                node->GetChildStrings(";", "=");
            }
        } catch (const Exception&) {
        }
    }

private slots:
    void randomYaml() {
        QRandomGenerator random(20240115);
        const QStringList pieces = {
            " ",          "  ",        "    ", ":",  ": ", "\"",           "\"\"", "#",     "|", ">",
            "\n",         "\r",        "\r\n", "\t", "a",  "Items",        "12",   "1.5",   "-", "true",
            "2024-01-15", " 10:30:00", "_(",   ")",  "%",  "\xEF\xBB\xBF", "\n  ", "\n    "};
        for (int i = 0; i < 3000; ++i)
            ReadYaml(RandomText(random, pieces, 60));
    }

    void truncatedLayout() {
        QFile file(QStringLiteral(COURTLOG_TEST_DATA "/layout.yaml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The bounds take in both the empty text and the whole file. A cut by bytes can split a
        // multi-byte character, for which fromUtf8 puts in a replacement character instead of
        // failing.
        for (qsizetype length = 0; length <= bytes.size(); ++length)
            ReadYaml(QString::fromUtf8(bytes.left(length)));
        // and every line dropped in turn
        const QList<QByteArray> lines = bytes.split('\n');
        for (qsizetype drop = 0; drop < lines.size(); ++drop) {
            // A fresh copy in each round keeps lines whole, so one line is missing at a time: a,
            // b, c without index 1 is read as a, c.
            QList<QByteArray> kept = lines;
            kept.removeAt(drop);
            ReadYaml(QString::fromUtf8(kept.join('\n')));
        }
    }

    void randomMacroTexts() {
        QTemporaryDir dir;
        const QString file = dir.filePath("inc.txt");
        // The file includes itself and names EF_FUZZ_A, which names itself and EF_FUZZ_B, which
        // includes the file again. These cycles have no end of their own, so the engine's limits
        // must stop them.
        WriteFile(file, QStringLiteral("<%FILE(%1, %%P0%%)%%EF_FUZZ_A%>").arg(file).toUtf8());
        qputenv("EF_FUZZ_A", "%EF_FUZZ_B%%EF_FUZZ_A%");
        qputenv("EF_FUZZ_B", QStringLiteral("%FILE(%1)%_(x)").arg(file).toUtf8());
        const QStringList pieces = {"%",
                                    "%%",
                                    "%Q",
                                    "%Q%",
                                    "DATE",
                                    "TIME%",
                                    "TAB",
                                    "SPACE",
                                    "GUID%",
                                    "FILE(",
                                    QStringLiteral("%FILE(%1").arg(file),
                                    ")%",
                                    ")",
                                    ",",
                                    "\"",
                                    "_(",
                                    "x",
                                    "Cmd:",
                                    "EF_FUZZ_A",
                                    "EF_FUZZ_B",
                                    "%P0",
                                    "FILENAME_TO_URL(",
                                    "APP_VERSION",
                                    " "};
        QRandomGenerator random(7);
        for (int i = 0; i < 1500; ++i) {
            QString text = RandomText(random, pieces, 24);
            try {
                TEFMacroExpansionEngine::Instance().Expand(text);
            } catch (const Exception&) {
            }
            // This is reached after an exception too, because Expand works on text itself and may
            // have lengthened it before throwing.
            QVERIFY(text.size() <= 2 * TEFMacroExpansionEngine::MaxLength);
        }
        qunsetenv("EF_FUZZ_A");
        qunsetenv("EF_FUZZ_B");
    }
};

QTEST_GUILESS_MAIN(TestEFFuzz)
#include "tst_EFFuzz.moc"
