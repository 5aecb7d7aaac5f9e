// The query base: its limit on the result count, the access error of an empty position, the parameters
// it finds in its command, and the answers over the fetched objects.

#include "VaultTestModel.h"

#include "persistence/query/VaultQuery.h"

#include <QTest>

namespace {
// A query over a fixed list; positions listed in unfetched count as not yet loaded.
class TListQuery : public TVaultQuery {
public:
    using TVaultQuery::TVaultQuery;
    // Raw pointers that the list doesn't own, so whatever a test puts here has to outlive the
    // calls on the query.
    std::vector<TObject*> objects;
    std::vector<int> unfetched;
    int count = -1; // the count the result reports; -1: the list's size

protected:
    // Because count overrides the size, a test can report 25 results while the list itself stays
    // empty.
    int InternalGetObjectCount() override { return count >= 0 ? count : int(objects.size()); }
    // A position past the end answers null instead of reading outside the vector, which matters
    // whenever count is larger than the list.
    TObject* InternalGetObjects(int index) override {
        return index < int(objects.size()) ? objects[size_t(index)] : nullptr;
    }
    // An empty unfetched list means that every position counts as loaded.
    bool ObjectFetched(int index) override {
        return std::find(unfetched.begin(), unfetched.end(), index) == unfetched.end();
    }
};
} // namespace

class TestVaultQuery : public TstModelTest {
    Q_OBJECT

private slots:
    void maxCountLimitsTheObjectCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<int>("objectCount");
        QTest::newRow("limited") << 25 << 10 << 10;
        // Zero switches the limit off rather than allowing no results, so all 25 remain.
        QTest::newRow("no limit") << 25 << 0 << 25;
        QTest::newRow("limit above the count") << 25 << 30 << 25;
        QTest::newRow("limit equal to the count") << 25 << 25 << 25;
    }
    void maxCountLimitsTheObjectCount() {
        QFETCH(int, count);
        QFETCH(int, maxCount);
        QFETCH(int, objectCount);
        TListQuery query(&connector);
        query.count = count;
        query.SetMaxCount(maxCount);
        QCOMPARE(query.ObjectCount(), objectCount);
    }

    void theBaseQueryHasNoObjects() {
        TVaultQuery query(&connector);
        query.SetCommand(QStringLiteral("SELECT * FROM TTstRoot"));
        QCOMPARE(query.Connector(), &connector);
        QCOMPARE(query.ObjectCount(), 0);
        QVERIFY(!query.HasChangedObject());
        query.ApplyChanges();
        // The class is taken from the name after FROM in the command; nothing has been opened or
        // fetched at this point.
        QCOMPARE(query.ObjectClass(), &TTstRoot::StaticClassInfo());
        // Asking for a position the query can't supply raises an error instead of returning null,
        // and the text names both the command's class and the position.
        QCOMPARE(errorOf([&] { query.Objects(0); }),
                 QStringLiteral("EVaultAccessError Error retrieving object TTstRoot('Query.Object[0]'): "
                                "\"Object is not available!\""));
        query.SetActive(true); // the base never opens
        QVERIFY(!query.Active());
    }

    void fetchParamsAddsEachNewParameterOnceInCommandOrder() {
        TVaultQuery query(&connector);
        query.SetCommand(QStringLiteral("SELECT * FROM TTstRoot WHERE (Title = :Team OR Count > :Min) "
                                        "AND Title <> :team AND Price < :Top"));
        TParams params;
        // Added before the fetch with a value of its own: it must stay at index 0 as the same
        // object, with type and value untouched, although the command names :Team first.
        TParam* min = params.Add(QStringLiteral("Min"));
        min->SetAsString(QStringLiteral("3"));
        // The command already set on the query wins over the text passed here, so no parameter
        // called Ignored turns up.
        query.FetchParams(QStringLiteral("SELECT * FROM Ignored WHERE X = :Ignored"), &params);
        // Four placeholders give three parameters: Min was there already, :Team and :Top are new,
        // and :team matches Team because names are compared without case. The first spelling is
        // the one kept.
        QCOMPARE(params.Count(), 3);
        QCOMPARE(params.Items(0), min);
        QCOMPARE(min->DataType(), ftString);
        QCOMPARE(min->AsString(), QStringLiteral("3"));
        QCOMPARE(params.Items(1)->Name(), QStringLiteral("Team"));
        QCOMPARE(params.Items(2)->Name(), QStringLiteral("Top"));
        for (int i : {1, 2}) {
            QCOMPARE(params.Items(i)->ParamType(), ptInput);
            QCOMPARE(params.Items(i)->DataType(), ftUnknown);
        }
        query.FetchParams(QString(), nullptr); // nothing to fill
        // Both calls sit inside the lambda, so the test accepts the error for the incomplete
        // command from either of them.
        QCOMPARE(errorOf([&] {
                     query.SetCommand(QStringLiteral("SELECT * FROM"));
                     query.FetchParams(QString(), &params);
                 }).isEmpty(),
                 false);
    }

    void answersConsiderOnlyFetchedObjects() {
        auto a = make<TTstRoot>(&connector);
        auto b = make<TTstRoot>(&connector);
        // Both objects start out as unchanged, so the edit of b's Title below is the only change
        // the query can find.
        a->Unchanged();
        b->Unchanged();
        attr<TVaultAttribute>(b.get(), "Title")->SetAsString(QStringLiteral("changed"));
        TListQuery query(&connector);
        query.objects = {a.get(), b.get()};
        // Position 1 is b, the changed object. While it counts as not loaded, the query must
        // report neither its change nor its presence.
        query.unfetched = {1};
        QVERIFY(!query.HasChangedObject());
        QVERIFY(query.HasObject(a.get()));
        QVERIFY(!query.HasObject(b.get()));
        query.unfetched.clear();
        QVERIFY(query.HasChangedObject());
        QVERIFY(query.HasObject(b.get()));
        std::vector<TVaultObject*> list;
        query.GetObjectList(list);
        QCOMPARE(list, (std::vector<TVaultObject*>{a.get(), b.get()}));

        // A plain TObject is no TVaultObject, so filling the typed list has to fail with a cast
        // error rather than skip the entry or pass on a wrong pointer.
        TObject stranger;
        query.objects.push_back(&stranger);
        list.clear();
        QCOMPARE(errorOf([&] { query.GetObjectList(list); }),
                 QStringLiteral("EInvalidCast Invalid class typecast"));
    }
};

QTEST_GUILESS_MAIN(TestVaultQuery)
#include "tst_VaultQuery.moc"
