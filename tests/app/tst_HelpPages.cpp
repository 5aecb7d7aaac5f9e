// The help pages the installation ships: every help context and keyword of the program finds its page
// in every language, the languages hold the same pages, and no link between pages leads nowhere.
#include "app/help/Helplens.h"
#include "model/QXHelpContexts.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// the repository's data folder, laid out as the installation has it
const QString kHelpRoot = QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/MarkDownHelp"));
const QStringList kLanguages{QStringLiteral("ENG"), QStringLiteral("ITA")};

// The help keywords the forms and frames carry.
const QStringList kFormKeywords{
    QStringLiteral("desktop"),
    QStringLiteral("files-and-folders"),
    QStringLiteral("player-on-court"),
    QStringLiteral("player-on-bench"),
    QStringLiteral("shooting-maps-player"),
    QStringLiteral("shooting-maps-team"),
    QStringLiteral("events-history"),
    QStringLiteral("edit-game-general-info"),
    QStringLiteral("edit-game-roster"),
    QStringLiteral("edit-game-scoring-rules"),
};

QString helpFile(const QString& language) {
    return kHelpRoot + u'/' + language + QStringLiteral("/Help.md");
}

// The contexts the table names a page for: those whose page is not their number.
QList<int> tableContexts() {
    QList<int> contexts;
    for (int context = 1; context < 100000; ++context) {
        QString topic = QString::number(context);
        QXHelpContexts::HelpPageForContext(context, topic);
        if (topic != QString::number(context)) contexts << context;
    }
    return contexts;
}

QString readPage(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The targets of the page's links, as the viewer reads them.
QStringList linkTargets(const QString& markdown) {
    QTextDocument document;
    document.setMarkdown(markdown);
    QStringList targets;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (const QString href = it.fragment().charFormat().anchorHref(); !href.isEmpty())
                targets << href;
    return targets;
}

QStringList pageNames(const QString& language) {
    return QDir(kHelpRoot + u'/' + language).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
}

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT

private slots:
    void init() { Helplens::SetContextHook(QXHelpContexts::HelpPageForContext); }

    void everyContextAndKeywordHasItsPage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("keyword");
        const QList<int> contexts = tableContexts();
        QVERIFY(contexts.contains(100) && contexts.contains(9500));
        for (const QString& language : kLanguages) {
            for (int context : contexts)
                QTest::addRow("%s context %d", qPrintable(language), context)
                    << language << context << QString();
            for (const QString& keyword : kFormKeywords)
                QTest::addRow("%s keyword %s", qPrintable(language), qPrintable(keyword))
                    << language << 0 << keyword;
        }
    }
    void everyContextAndKeywordHasItsPage() {
        QFETCH(QString, language);
        QFETCH(int, context);
        QFETCH(QString, keyword);
        const QString found = Helplens::FindTopicFile(helpFile(language), context, keyword);
        QVERIFY2(!found.isEmpty(), "no page");
        // the page is the topic itself, not a page found by some other candidate
        QString topic = keyword.isEmpty() ? QString::number(context) : keyword;
        if (keyword.isEmpty()) QXHelpContexts::HelpPageForContext(context, topic);
        QCOMPARE(QFileInfo(found).fileName(), topic + QStringLiteral(".md"));
        QVERIFY(readPage(found).startsWith(QStringLiteral("# ")));
    }

    void languagesHoldTheSamePages() {
        QVERIFY(pageNames(QStringLiteral("ENG")).size() > kFormKeywords.size());
        QCOMPARE(pageNames(QStringLiteral("ITA")), pageNames(QStringLiteral("ENG")));
    }

    // Every link leads to a page of the same language; the index reaches every page, every page the index.
    void linksLeadToPages_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("page");
        for (const QString& language : kLanguages)
            for (const QString& page : pageNames(language))
                QTest::addRow("%s %s", qPrintable(language), qPrintable(page)) << language << page;
    }
    void linksLeadToPages() {
        QFETCH(QString, language);
        QFETCH(QString, page);
        const QDir folder(kHelpRoot + u'/' + language);
        const QStringList targets = linkTargets(readPage(folder.filePath(page)));
        for (const QString& target : targets) {
            QVERIFY2(!target.contains(u':') && !target.contains(u'#') && !target.contains(u'/'),
                     qPrintable(target + QStringLiteral(" is no page of the folder")));
            QVERIFY2(QFileInfo(folder.filePath(target)).isFile(),
                     qPrintable(target + QStringLiteral(" is missing")));
        }
        if (page == u"Help.md") {
            const QSet<QString> linked(targets.begin(), targets.end());
            for (const QString& other : pageNames(language))
                if (other != page)
                    QVERIFY2(linked.contains(other), qPrintable(other + QStringLiteral(" not in the index")));
        } else {
            QVERIFY2(targets.contains(QStringLiteral("Help.md")), "no way back to the index");
        }
    }
};

QTEST_GUILESS_MAIN(TestHelpPages)
#include "tst_HelpPages.moc"
