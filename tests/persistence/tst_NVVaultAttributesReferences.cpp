/*
 * Exercises the single reference and the reference list of a test team: the required check, the
 * remembered old object, what Assign copies and the notice sent when an item moves. Each test
 * makes its own objects on the inherited m_connector, fetches attributes by name with attr,
 * changes them and compares the outcome. The objects made with make hold one reference for the
 * test, which is the base for the reference counts compared here.
 */
#include "NVVaultTestModel.h"

#include "platform/StringList.h"

#include <QTest>

class TestNVVaultAttributesReferences : public NVTstModelTest {
    Q_OBJECT

private slots:
    void aRequiredReferenceNeedsAnObject() {
        auto team = make<TNVTstTeam>(&m_connector);
        auto captain = attr<TNVVaultReference>(team.get(), "Captain");
        auto staff = attr<TNVVaultReferences>(team.get(), "Staff");
        QVERIFY(captain && staff);
        captain->SetRequired(true);
        staff->SetRequired(true);
        TStringList errors;
        // An empty label makes the message use the attribute's name, Captain, while the label
        // given for the list replaces its name Staff with "Staff members".
        captain->CheckValid(&errors, QString());
        staff->CheckValid(&errors, QStringLiteral("Staff members"));
        QCOMPARE(errors.ToStringList(),
                 QStringList({"Field \"Captain\" is required!", "Field \"Staff members\" is required!"}));
        // An error entry carries the object that owns the attribute, not the attribute itself.
        QCOMPARE(errors.Objects(0), team.get());

        auto person = make<TNVTstPerson>(&m_connector);
        captain->SetValue(person.get());
        staff->Add(person.get());
        // CheckValid appends to the list, so the two earlier errors must go before the count can
        // show that filled references pass.
        errors.Clear();
        captain->CheckValid(&errors, QString());
        staff->CheckValid(&errors, QString());
        QCOMPARE(errors.Count(), 0);
    }

    // The remembered object is held by one reference of its own until it is replaced or the attribute goes.
    void oldReferencedObjectHoldsItsObject() {
        auto first = make<TNVTstPerson>(&m_connector);
        auto second = make<TNVTstPerson>(&m_connector);
        {
            auto team = make<TNVTstTeam>(&m_connector);
            auto captain = attr<TNVVaultReference>(team.get(), "Captain");
            captain->SetOldReferencedObject(first.get());
            QCOMPARE(first->RefCount(), 2);
            // Setting the same object again must not add a second reference, so the count stays at
            // 2.
            captain->SetOldReferencedObject(first.get());
            QCOMPARE(first->RefCount(), 2);
            captain->SetOldReferencedObject(second.get());
            // Replacing the remembered object releases the first one, which falls back from 2 to
            // the test's own 1.
            QCOMPARE(first->RefCount(), 1);
            QCOMPARE(second->RefCount(), 2);
        }
        // The end of the block destroyed the team and its attribute, which gave up the reference
        // to second.
        QCOMPARE(second->RefCount(), 1);
    }

    void assignCopiesTheDisplayProperties() {
        auto source = make<TNVTstTeam>(&m_connector);
        auto target = make<TNVTstTeam>(&m_connector);
        auto from = attr<TNVVaultReference>(source.get(), "Captain");
        from->SetRequired(true);
        from->SetDisplaySize(12);
        from->SetPosition(4);
        from->SetVisible(false);
        from->SetReadOnly(true);
        auto to = attr<TNVVaultReference>(target.get(), "Captain");
        to->Assign(from);
        QVERIFY(to->Required());
        QCOMPARE(to->DisplaySize(), 12);
        QCOMPARE(to->Position(), 4);
        QVERIFY(!to->Visible());
        QVERIFY(to->ReadOnly());
    }

    // Details belong to one master: assigning a detail list leaves it empty, any other list gets the items.
    void detailsAreNeverSharedByAssignment() {
        auto source = make<TNVTstTeam>(&m_connector);
        auto rival = make<TNVTstTeam>(&m_connector);
        auto person = make<TNVTstPerson>(&m_connector);
        attr<TNVVaultReferences>(source.get(), "Staff")->Add(person.get());
        attr<TNVVaultReferences>(source.get(), "Rivals")->Add(rival.get());
        // The position shows that display properties are copied even where the items are not.
        attr<TNVVaultReferences>(source.get(), "Staff")->SetPosition(9);

        auto target = make<TNVTstTeam>(&m_connector);
        auto staff = attr<TNVVaultReferences>(target.get(), "Staff");
        auto rivals = attr<TNVVaultReferences>(target.get(), "Rivals");
        QVERIFY(staff->OwnsDetails());
        QVERIFY(!rivals->OwnsDetails());
        staff->Assign(attr<TNVVaultReferences>(source.get(), "Staff"));
        rivals->Assign(attr<TNVVaultReferences>(source.get(), "Rivals"));
        QCOMPARE(staff->Count(), 0);
        QCOMPARE(staff->Position(), 9);
        QCOMPARE(rivals->Count(), 1);
        QCOMPARE(rivals->Items(0), rival.get());
    }

    void movingADetailTellsTheMaster() {
        auto team = make<TNVTstTeam>(&m_connector);
        auto staff = attr<TNVVaultReferences>(team.get(), "Staff");
        auto a = make<TNVTstPerson>(&m_connector);
        auto b = make<TNVTstPerson>(&m_connector);
        staff->Add(a.get());
        staff->Add(b.get());
        staff->Move(0, 1);
        QCOMPARE(staff->Items(1), a.get());
        // The team logs a move as attribute name, old index and new index; with two items, moving
        // 0 to 1 puts a behind b.
        QCOMPARE(team->moves, QStringList({"Staff 0>1"}));
    }
};

QTEST_GUILESS_MAIN(TestNVVaultAttributesReferences)
#include "tst_NVVaultAttributesReferences.moc"
