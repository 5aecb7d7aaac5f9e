/*
 * Tests that string lists free the objects attached to their entries, both in the owning list and
 * through the helper that clears a plain one. Probe objects report their own destruction through a
 * counter that outlives the list.
 */
#include "core/NVClasses.h"

#include "platform/ClassRegistry.h"

#include <QTest>

namespace {

// Counts its destructions and checks that the list entry no longer points at it while it goes.
struct Probe : TObject {
    Probe(int* destroyed, TStringList* list) : m_destroyed(destroyed), m_list(list) {}
    ~Probe() override {
        // Counts before the check, because a failing QCOMPARE returns at once. A null list skips
        // the search, as for the probe that goes while its list is being destroyed.
        ++*m_destroyed;
        if (m_list) QCOMPARE(m_list->IndexOfObject(this), -1);
    }
    int* m_destroyed;
    TStringList* m_list;
};

} // namespace

class TestNVClasses : public QObject {
    Q_OBJECT
private slots:
    void objectListOwnsItsObjects() {
        int destroyed = 0;
        {
            TNVObjectStringList list;
            list.SetSorted(true);
            list.AddObject(QStringLiteral("TQXTeam"), new Probe(&destroyed, &list));
            list.AddObject(QStringLiteral("TQXGame"), new Probe(&destroyed, &list));
            list.Add(QStringLiteral("TQXPlayer"));
            QCOMPARE(list.ToStringList(), QStringList({"TQXGame", "TQXPlayer", "TQXTeam"}));
            // Sorting puts TQXTeam last, at index 2, and the lookup ignores case. Null comes back
            // both for a missing text and for an entry without an object.
            QCOMPARE(list.FindObject(QStringLiteral("tqxteam")), list.Objects(2));
            QVERIFY(list.FindObject(QStringLiteral("TQXShoot")) == nullptr);
            QVERIFY(list.FindObject(QStringLiteral("TQXPlayer")) == nullptr);
            list.Clear();
            QCOMPARE(destroyed, 2);
            QCOMPARE(list.Count(), 0);
            list.AddObject(QStringLiteral("again"), new Probe(&destroyed, nullptr));
        }
        QCOMPARE(destroyed, 3); // destroying the list frees what it still holds
    }

    void clearObjectStringListOnAPlainList() {
        NVClasses::ClearObjectStringList(nullptr);
        int destroyed = 0;
        TStringList list;
        list.AddObject(QStringLiteral("a"), new Probe(&destroyed, &list));
        list.Add(QStringLiteral("b"));
        NVClasses::ClearObjectStringList(&list);
        QCOMPARE(destroyed, 1);
        QCOMPARE(list.Count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestNVClasses)
#include "tst_NVClasses.moc"
