/*
 * Runs five actions of the shared module against expected captions and hints, with the language
 * switched before anything asks for the module. Three rows expect translated texts and two expect
 * English ones, so both groups are covered in one run.
 */
#include "core/NVMultiLanguage.h"
#include "databinding/actions/DNVXActionResources.h"
#include "databinding/actions/NVXActnList.h"

#include <QTest>

// The shared module made while Italian is the language (a program of its own: the module is made once
// per process): the record actions speak Italian, the general ones keep their own texts.
class tst_DNVXActionResourcesItalian : public QObject {
    Q_OBJECT
private slots:
    // Has to come before the first Instance() call, since the module reads its captions when it is
    // made.
    void initTestCase() { NVMultiLanguage::SetCurrentLanguage(mlItalian); }

    void textsInItalian_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::newRow("post") << "NVDataSetPost"
                              << "Conferma"
                              << "Conferma le modifiche effettuate";
        QTest::newRow("search") << "NVDataSetSearch"
                                << "Cerca"
                                << "Cerca nella tabella";
        QTest::newRow("cancel updates") << "NVClientDataSetCancelUpdates"
                                        << "Ripristina"
                                        << "Ripristina le modifiche";
        // This row and the next expect the same texts as in the English run.
        QTest::newRow("general OK") << "NVModalResultOK"
                                    << "OK"
                                    << "Confirm and close";
        QTest::newRow("general store") << "NVStore"
                                       << "Store"
                                       << "Store";
    }

    // The first row's Instance() call makes the module; later rows reuse it.
    void textsInItalian() {
        QFETCH(QString, name);
        const TAction* action = TDmActionResources::Instance().ActionList()->findChild<TAction*>(
            name, Qt::FindDirectChildrenOnly);
        // Stops the row before a missing action is dereferenced.
        QVERIFY(action);
        QTEST(action->text(), "caption");
        QTEST(action->property("Hint").toString(), "hint");
    }
};

QTEST_MAIN(tst_DNVXActionResourcesItalian)
#include "tst_DNVXActionResourcesItalian.moc"
