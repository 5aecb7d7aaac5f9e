/*
 * Checks what loading a document does to an object that already has content. One test saves a
 * team, then loads the file into a second team with other values and a child object; the other
 * tries paths where nothing was saved. The model is set up once before the tests, and both share
 * the connector and the temporary folder.
 */
#include "NVVaultTestModel.h"

#include "platform/FormatSettings.h"

#include <QTemporaryDir>
#include <QTest>

class TestNVVaultObjectLoad : public QObject {
    Q_OBJECT
    ScopedFormatSettings m_settings{FormatSettings::Invariant()};
    // Declared after the settings, so it is built once the invariant formats are in force and
    // destroyed before they are put back.
    TNVTstConnector m_connector;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        setupNVTestModel();
        QVERIFY(m_dir.isValid());
    }

    // Opening a document into an object that already holds data: what the document leaves out is at its
    // default afterwards, not what the object held before.
    void loadingReplacesWhatTheObjectHeld() {
        const QString file = m_dir.filePath(QStringLiteral("lakers.bin"));
        {
            auto lakers = make<TNVTstTeam>(&m_connector);
            lakers->SetId(QStringLiteral("lal"));
            lakers->SetDescription(QStringLiteral("Lakers"));
            lakers->AttributeByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Los Angeles"));
            lakers->SaveToBinaryFile(file);
        }
        auto team = make<TNVTstTeam>(&m_connector);
        team->SetId(QStringLiteral("bos"));
        team->SetDescription(QStringLiteral("Celtics"));
        team->AttributeByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Boston"));
        // Founded and the child below are given only to the object that loads, so the document has
        // nothing for them and they must end at 0 and none.
        team->AttributeByName(QStringLiteral("Founded"))->SetAsInteger(1946);
        TNVTstPerson* bird = TVaultObject::Create<TNVTstPerson>(&m_connector);
        team->AddObject(bird);

        team->LoadFromBinaryFile(file);
        // The id was set as lal and reads back in capitals.
        QCOMPARE(team->Id(), QStringLiteral("LAL"));
        QCOMPARE(team->Description(), QStringLiteral("Lakers"));
        QCOMPARE(team->AttributeByName(QStringLiteral("City"))->AsString(), QStringLiteral("Los Angeles"));
        QCOMPARE(team->AttributeByName(QStringLiteral("Founded"))->AsInteger(), 0);
        QCOMPARE(team->ObjectCount(), 0);
    }

    // A document that cannot be opened changes nothing.
    void aMissingFileLeavesTheObjectAlone() {
        auto team = make<TNVTstTeam>(&m_connector);
        team->AttributeByName(QStringLiteral("City"))->SetAsString(QStringLiteral("Boston"));
        QVERIFY_THROWS_EXCEPTION(EFOpenError,
                                 team->LoadFromBinaryFile(m_dir.filePath(QStringLiteral("none"))));
        QVERIFY_THROWS_EXCEPTION(EFOpenError, team->LoadFromFile(m_dir.filePath(QStringLiteral("none.xml"))));
        QCOMPARE(team->AttributeByName(QStringLiteral("City"))->AsString(), QStringLiteral("Boston"));
    }
};

QTEST_GUILESS_MAIN(TestNVVaultObjectLoad)
#include "tst_NVVaultObjectLoad.moc"
