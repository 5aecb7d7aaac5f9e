#include "NVVaultTestModel.h"

#include "platform/FormatSettings.h"

#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A stand-in for the object stream: one "name=value" line per attribute that is not at its default,
// and a line per item of the default container, as a document leaves out what is at its default.
void writeRecord(QIODevice* stream, TVaultObject* object) {
    stream->write(("Id=" + object->Id() + "\n").toUtf8());
    for (int i = 0; i < object->AttributeCount(); ++i) {
        TVaultAttribute* a = object->Attributes(i);
        if (a->Metadata()->Category() == acSimple && !a->IsDefault())
            stream->write((a->Name() + "=" + a->AsString() + "\n").toUtf8());
    }
    for (int i = 0; i < object->ObjectCount(); ++i)
        stream->write(
            "Player=" + object->Objects(i)->AttributeByName(QStringLiteral("Name"))->AsString().toUtf8() +
            "\n");
}

void readRecord(QIODevice* stream, TVaultObject* object) {
    for (const QByteArray& line : stream->readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq < 0) continue;
        const QString name = QString::fromUtf8(line.left(eq));
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (name == QStringLiteral("Id")) {
            object->SetId(value);
        } else if (name == QStringLiteral("Player")) {
            TVaultObject* player = TVaultObject::Create<TNVTstPerson>(object->Connector());
            player->AttributeByName(QStringLiteral("Name"))->SetAsString(value);
            object->AddObject(player);
        } else {
            object->AttributeByName(name)->SetAsString(value);
        }
    }
}

} // namespace

class TestNVVaultObjectLoad : public QObject {
    Q_OBJECT
    ScopedFormatSettings m_settings{FormatSettings::Invariant()};
    TNVTstConnector m_connector;
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        setupNVTestModel();
        QVERIFY(m_dir.isValid());
        NVVaultObject::SetObjectRecordFilers(writeRecord, readRecord);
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
        team->AttributeByName(QStringLiteral("Founded"))->SetAsInteger(1946);
        TNVTstPerson* bird = TVaultObject::Create<TNVTstPerson>(&m_connector);
        team->AddObject(bird);

        team->LoadFromBinaryFile(file);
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
