// A library exposer over an object with a reference attribute: the field holding the referenced object's
// Id points the reference at the object of the Id typed, and undoing the edit points it back at the
// object of the Id the field held before.

#include "persistence/LookupConnector.h"

#include "databinding/fields/NVFields.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "persistence/library/NVVaultPersistence.h"

#include <QTest>

namespace {

QString captainOf(const TNVTstTeam* team) {
    const auto* captain =
        dynamic_cast<const TNVVaultObject*>(GetPropValue(team, QStringLiteral("Captain")).value<TObject*>());
    return captain ? captain->Id() : QString();
}

} // namespace

class TestNVVaultExposerReferences : public QObject {
    Q_OBJECT

    ScopedFormatSettings m_settings{FormatSettings::Invariant()};
    std::unique_ptr<TLookupConnector> m_connector;
    TVaultPtr<TNVTstTeam> m_team;

    // An exposer on the team whose "Captain.Id" field names the persons' class.
    std::unique_ptr<TNVVaultExposer> teamExposer() {
        auto exposer = std::make_unique<TNVVaultExposer>();
        exposer->SetGetDictionaryAttributes(false);
        exposer->SetFieldOptions(TVaultFieldOptions(foThorough));
        exposer->SetSubject(m_team.get());
        TField* captainId = exposer->FieldByName(QStringLiteral("Captain.Id"));
        captainId->SetKeyFields(QStringLiteral("NVTstPerson"));
        return exposer;
    }

private slots:
    void initTestCase() {
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        setupLookupModel();
        // The person's Id as a published property, so that the team's exposer has a "Captain.Id" field.
        PropertyInfo id;
        id.name = QStringLiteral("Id");
        id.kind = PropertyKind::String;
        id.get = [](const TObject* o) { return QVariant(static_cast<const TVaultObject*>(o)->Id()); };
        id.set = [](TObject* o, const QVariant& v) { static_cast<TVaultObject*>(o)->SetId(v.toString()); };
        ClassRegistry::Editable(TNVTstPerson::StaticClassInfo()).AddProperty(id);
    }
    void init() {
        m_connector = std::make_unique<TLookupConnector>();
        m_connector->Store()->persons = {{QStringLiteral("P7"), QStringLiteral("Ann Ray")},
                                         {QStringLiteral("P8"), QStringLiteral("Bob Lee")}};
        m_team = make<TNVTstTeam>(m_connector.get());
        m_team->SetId(QStringLiteral("T1"));
        m_team->SetDescription(QStringLiteral("Lions"));
        NVVaultPersistence::AssignLookupObject(m_team.get(), QStringLiteral("P7"), QStringLiteral("Captain"),
                                               m_connector.get(), QStringLiteral("TNVTstPerson"));
    }
    void cleanup() {
        m_team.reset();
        m_connector.reset();
    }

    void typingAnIdPointsTheReference() {
        auto exposer = teamExposer();
        TField* captainId = exposer->FieldByName(QStringLiteral("Captain.Id"));
        QVERIFY(NVFields::IsReferenceField(captainId));
        exposer->Edit();
        captainId->SetAsString(QStringLiteral("p8"));
        QCOMPARE(captainOf(m_team.get()), QStringLiteral("P8"));
        QCOMPARE(captainId->AsString(), QStringLiteral("P8"));
        exposer->Post();
        QCOMPARE(captainOf(m_team.get()), QStringLiteral("P8"));
    }

    // The undo looks the object of the old Id up again; a reference emptied comes back too, and a field
    // that holds its old Id again needs no lookup.
    void cancelPointsTheReferenceBack_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::newRow("another Id") << QStringList{"P8"};
        QTest::newRow("emptied") << QStringList{""};
        QTest::newRow("changed and back") << QStringList{"P8", "P7"};
    }
    void cancelPointsTheReferenceBack() {
        QFETCH(QStringList, typed);
        auto exposer = teamExposer();
        TField* captainId = exposer->FieldByName(QStringLiteral("Captain.Id"));
        exposer->Edit();
        for (const QString& id : typed)
            captainId->SetAsString(id);
        QCOMPARE(captainOf(m_team.get()), typed.last());
        exposer->Cancel();
        QCOMPARE(captainOf(m_team.get()), QStringLiteral("P7"));
        QCOMPARE(captainId->AsString(), QStringLiteral("P7"));
        QVERIFY(!exposer->UndoInProgress());
    }
};

QTEST_GUILESS_MAIN(TestNVVaultExposerReferences)
#include "tst_NVVaultExposerReferences.moc"
