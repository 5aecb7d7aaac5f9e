#include "model/QXHelpContexts.h"

#include <QTest>

class TestQXHelpContexts : public QObject {
    Q_OBJECT
private slots:
    void pageForContext_data() {
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("page");
        QTest::newRow("100") << 100 << "Help";
        QTest::newRow("1030") << 1030 << "desktop";
        QTest::newRow("1120") << 1120 << "player-on-court";
        QTest::newRow("1130") << 1130 << "player-on-bench";
        QTest::newRow("2000") << 2000 << "files-and-folders";
        QTest::newRow("7350") << 7350 << "edit-game-roster";
        QTest::newRow("9400") << 9400 << "events-history";
        QTest::newRow("9500 shares the page of 9400") << 9500 << "events-history";
        QTest::newRow("42 is not in the table") << 42 << "42";
        QTest::newRow("0 is not in the table") << 0 << "0";
        QTest::newRow("negative") << -100 << "-100";
        QTest::newRow("neighbour of a known context") << 1031 << "1031";
    }
    void pageForContext() {
        QFETCH(int, context);
        QFETCH(QString, page);
        // the caller presets the page to the context's number
        QString topic = QString::number(context);
        QXHelpContexts::HelpPageForContext(context, topic);
        QCOMPARE(topic, page);
    }

    void unknownContextKeepsAnyPreset() {
        QString topic = QStringLiteral("custom-page");
        QXHelpContexts::HelpPageForContext(0, topic);
        QCOMPARE(topic, QStringLiteral("custom-page"));
    }
};

QTEST_GUILESS_MAIN(TestQXHelpContexts)
#include "tst_QXHelpContexts.moc"
