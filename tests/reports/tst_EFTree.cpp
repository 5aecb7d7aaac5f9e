/*
 * Exercises the node tree: finding nodes by path, reading and writing typed values, copying,
 * merging, comparing, sorting and locking. Many cases start from the small tree that FillSample
 * builds, while those about a single value use a node that stands alone. TRecordingNode hooks into
 * the change calls of a node, so that tests can count changes, refuse them or make them fail
 * halfway.
 */
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "reports/ef/EFClasses.h"
#include "reports/ef/EFTree.h"

#include <QTest>

#include <thread>

namespace {
// Counts the notifications a node sends, and can refuse changes or fail on them.
class TRecordingNode : public TEFNode {
public:
    using TEFNode::TEFNode;
    int changes = 0;
    bool refuse = false;
    bool fail = false;

protected:
    // Runs before a value goes in. Throwing breaks off the whole operation, while setting accept
    // to false keeps the old value without an error; fail is looked at first, so it wins when both
    // flags are set.
    void ValueChanging(const QVariant&, const QVariant&, bool& accept) override {
        if (fail) throw EEFError(QStringLiteral("change refused loudly"));
        accept = !refuse;
    }
    void ValueChanged(const QVariant&, const QVariant&) override { ++changes; }
};

// Builds: Items(Text=a(Left=1), Text=b), Information(Author=x)
void FillSample(TEFTree& tree) {
    TEFNode* items = tree.AddChild("Items");
    TEFNode* first = items->AddChild("Text", QStringLiteral("a"));
    first->AddChild("Left", 1);
    // The attributes here and the annotation below hold no value of their own; they are set so
    // that the copy test can see them carried along.
    first->SetValueAttributes(QStringLiteral("\""));
    // AddChild makes a second node of the same name instead of reusing the first, unlike
    // SetString, which goes by path and creates the missing Information node on the way.
    items->AddChild("Text", QStringLiteral("b"));
    tree.SetString("Information/Author", "x");
    tree.AddAnnotation("# sample");
}
} // namespace

class TestEFTree : public QObject {
    Q_OBJECT
private slots:
    void pathLookups_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("found");
        QTest::newRow("top level") << "Items"
                                   << "Items";
        // Names are matched without regard to case, but the path given back has the spelling the
        // nodes were created with.
        QTest::newRow("other case") << "items"
                                    << "Items";
        QTest::newRow("grandchild") << "Information/Author"
                                    << "Information/Author";
        QTest::newRow("grandchild in other case") << "INFORMATION/author"
                                                  << "Information/Author";
        QTest::newRow("first of two equal names") << "Items/Text"
                                                  << "Items/Text";
        QTest::newRow("deeper") << "Items/Text/Left"
                                << "Items/Text/Left";
        QTest::newRow("empty path") << ""
                                    << "";
        QTest::newRow("missing") << "Items/Image"
                                 << "";
        // The separator asks for a child with an empty name, so the result is no node, not Items.
        QTest::newRow("trailing separator") << "Items/"
                                            << "";
    }
    void pathLookups() {
        QFETCH(QString, path);
        QFETCH(QString, found);
        TEFTree tree;
        FillSample(tree);
        TEFNode* node = tree.FindNode(path);
        // No node counts as an empty path here; for QString a null text equals an empty one.
        QCOMPARE(node ? node->GetPath() : QString(), found);
        // Both Text nodes have the same path, so only the value tells that the first one was
        // found.
        if (path == "Items/Text") QCOMPARE(node->AsString(), QStringLiteral("a"));
    }

    void emptyPathOnANodeIsTheNodeItself() {
        TEFTree tree;
        FillSample(tree);
        TEFNode* items = tree.FindNode("Items");
        QCOMPARE(items->FindNode(""), items);
        // The list holds alternatives, not the steps of a path: Image does not exist, so text is
        // found.
        QCOMPARE(items->FindNode(QStringList({"Image", "text"}))->AsString(), QStringLiteral("a"));
        QCOMPARE(items->Root(), &tree);
    }

    void getNodeRaisesOrCreates() {
        TEFTree tree;
        // Written out with try and catch because the message is compared too. It must name the
        // path that was asked for.
        try {
            tree.GetNode("A/B");
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Node A/B not found."));
        }
        try {
            tree.ChildByName("A");
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Node A not found."));
        }
        // With true the missing nodes are created along the path, here both A and B. Asking again
        // in another case must return the same node, which is why the tree still has one child
        // afterwards.
        TEFNode* created = tree.GetNode("A/B", true);
        QCOMPARE(created->GetPath(), QStringLiteral("A/B"));
        QCOMPARE(tree.GetNode("a/b"), created);
        QCOMPARE(tree.ChildCount(), 1);
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, tree.AddChild(QString()));
    }

    void gettersWithDefaults_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<qint64>("integer");
        QTest::newRow("text number") << QVariant(QStringLiteral("12")) << qint64(12);
        // The suffixes count in steps of 1024: 2 * 1024 * 1024 is 2097152, and 5 * 1024 is 5120.
        QTest::newRow("mebibytes") << QVariant(QStringLiteral("2MB")) << qint64(2097152);
        QTest::newRow("kibibytes") << QVariant(QStringLiteral("5KB")) << qint64(5120);
        QTest::newRow("integer") << QVariant(7) << qint64(7);
        // A half goes to the even neighbour, so 2.5 gives 2 and not 3.
        QTest::newRow("float rounds half to even") << QVariant(2.5) << qint64(2);
        // True reads as -1 when taken as an integer, so callers must not test for 1.
        QTest::newRow("boolean") << QVariant(true) << qint64(-1);
    }
    void gettersWithDefaults() {
        QFETCH(QVariant, stored);
        QFETCH(qint64, integer);
        TEFTree tree;
        tree.SetValue("Size", stored);
        // The default of 99 counts only for a node that is missing; a stored value is converted
        // and returned instead.
        QCOMPARE(tree.GetInteger("Size", 99), integer);
        QCOMPARE(tree.GetInteger("Missing", 99), qint64(99));
        QCOMPARE(tree.GetString("Missing", "d"), QStringLiteral("d"));
        QCOMPARE(tree.GetFloat("Missing", 1.5), 1.5);
        QCOMPARE(tree.GetBoolean("Missing", true), true);
        QCOMPARE(tree.GetValue("Missing", 3), QVariant(3));
    }

    void conversionErrorsReachTheCaller() {
        TEFTree tree;
        // The size suffixes are matched with exact case: 2MB is read above, while 2mb raises an
        // error and does not fall back to a default.
        tree.SetString("Size", "2mb");
        QVERIFY_THROWS_EXCEPTION(EConvertError, tree.GetInteger("Size"));
    }

    void translatedStrings_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("in translation parentheses") << "_(Hello)"
                                                    << "Hello";
        // The marker is removed only when it encloses the whole text; anything before or after it
        // leaves the stored text as it is.
        QTest::newRow("text after the parenthesis") << "_(Hello) world"
                                                    << "_(Hello) world";
        QTest::newRow("inside the text") << "say _(Hello)"
                                         << "say _(Hello)";
        QTest::newRow("plain") << "Hello"
                               << "Hello";
    }
    void translatedStrings() {
        QFETCH(QString, stored);
        QFETCH(QString, read);
        TEFTree tree;
        tree.SetString("Text", stored);
        QCOMPARE(tree.GetString("Text"), read);
    }

    void typedSettersChooseTheDataType_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("string") << 0 << "String";
        QTest::newRow("integer") << 1 << "Integer";
        QTest::newRow("float") << 2 << "Float";
        QTest::newRow("boolean") << 3 << "Boolean";
        QTest::newRow("date-time without time is a date") << 4 << "Date";
        QTest::newRow("date-time with time") << 5 << "DateTime";
        QTest::newRow("time only") << 6 << "Time";
        QTest::newRow("currency") << 7 << "Currency";
        QTest::newRow("bytes") << 8 << "Blob";
    }
    void typedSettersChooseTheDataType() {
        QFETCH(int, kind);
        QFETCH(QString, typeName);
        TEFNode node(QStringLiteral("n"));
        switch (kind) {
        case 0:
            node.SetAsString("x");
            break;
        case 1:
            node.SetAsInteger(5);
            break;
        case 2:
            node.SetAsFloat(1.25);
            break;
        case 3:
            node.SetAsBoolean(true);
            break;
        case 4:
            // A whole day has no time part, so the same setter chooses Date here and DateTime in
            // the next case, where 10:30 is added.
            node.SetAsDateTime(DateTime::EncodeDate(2024, 1, 15));
            break;
        case 5:
            node.SetAsDateTime(DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));
            break;
        case 6:
            node.SetAsTime(DateTime::EncodeTime(10, 30, 0, 0));
            break;
        case 7:
            node.SetAsCurrency(Currency::FromRaw(123400));
            break;
        case 8:
            node.SetAsBytes(QByteArray("ab"));
            break;
        }
        QCOMPARE(node.DataType()->GetTypeName(), typeName);
        QVERIFY(!node.IsNull());
    }

    void lockedDataTypeConvertsInsteadOfChanging() {
        TEFNode node(QStringLiteral("n"));
        node.SetAsInteger(5);
        node.LockDataType();
        // While the type is locked the text is converted to it, so "42" is stored as the integer
        // 42 and the node does not turn into a String.
        node.SetAsString("42");
        QCOMPARE(node.DataType()->GetTypeName(), QStringLiteral("Integer"));
        QCOMPARE(node.AsInteger(), qint64(42));
        node.UnlockDataType();
        node.UnlockDataType(); // more unlocks than locks do no harm
        node.SetAsString("x");
        QCOMPARE(node.DataType()->GetTypeName(), QStringLiteral("String"));
    }

    // Copying a node holds its data type while the value goes in; a failure there lets it go.
    void failedCopyLeavesTheDataTypeFree() {
        TEFNode source(QStringLiteral("n"));
        source.SetAsInteger(5);
        TRecordingNode target(QStringLiteral("t"));
        target.fail = true;
        // The override throws while the value goes in. The type has been taken over from the
        // source by then, so it stays Integer even though the copy failed, but the lock on it must
        // be gone.
        QVERIFY_THROWS_EXCEPTION(EEFError, target.Assign(source));
        QCOMPARE(target.DataType()->GetTypeName(), QStringLiteral("Integer"));
        QVERIFY(!target.IsDataTypeLocked());
    }

    void valueNotifications() {
        TRecordingNode node(QStringLiteral("n"));
        node.SetValue(1);
        QCOMPARE(node.changes, 1);
        // Setting an equal value of the same type is no change and sends no notification.
        node.SetValue(1);
        QCOMPARE(node.changes, 1);
        node.SetValue(QStringLiteral("1")); // same text, other type
        QCOMPARE(node.changes, 2);
        node.refuse = true;
        // The refused change keeps the text "1" and is not counted, so the next accepted change
        // brings the count from 2 to 3.
        node.SetValue(2);
        QCOMPARE(node.Value(), QVariant(QStringLiteral("1")));
        node.refuse = false;
        node.SetToNull();
        QCOMPARE(node.changes, 3);
        QVERIFY(node.IsNull());
        node.SetToNull();
        QCOMPARE(node.changes, 3);
        // A node that is already null stays silent on a plain SetToNull; the true argument makes
        // it notify all the same.
        node.SetToNull(true);
        QCOMPARE(node.changes, 4);
    }

    void duplicateNamesAndDeletion() {
        TEFTree tree;
        FillSample(tree);
        TEFNode* items = tree.FindNode("Items");
        QCOMPARE(items->FindChild("TEXT")->AsString(), QStringLiteral("a"));
        // The value is compared without regard to case as well: "B" finds the second Text, which
        // holds b.
        QCOMPARE(items->FindChildByNameAndValue("text", QStringLiteral("B"))->Index(), 1);
        // The last argument extends the search below the direct children. Left lies under
        // Items/Text, so the plain call on the next line does not find it.
        QCOMPARE(tree.FindChild("Left", false, true)->AsInteger(), qint64(1));
        QVERIFY(!tree.FindChild("Left"));
        QVERIFY(tree.HasChild(tree.FindNode("Items/Text/Left"), true));
        QVERIFY(!tree.HasChild(tree.FindNode("Items/Text/Left"), false));
        // Deleting takes the node out of its parent, and the second Text moves from index 1 to 0.
        // Pointers to the deleted node or to its child Left must not be used after this.
        items->Children(0)->Delete();
        QCOMPARE(items->ChildCount(), 1);
        QCOMPARE(items->Children(0)->AsString(), QStringLiteral("b"));
        QCOMPARE(items->Children(0)->Index(), 0);
        tree.DeleteNode("Information/Author");
        QVERIFY(!tree.FindNode("Information/Author"));
        // Deleting a path that does not exist is accepted silently, whereas an index beyond the
        // children raises an error.
        tree.DeleteNode("No/Such/Node");
        QVERIFY_THROWS_EXCEPTION(EListError, items->Children(5));
    }

    void assignCopiesEverything() {
        TEFTree source;
        FillSample(source);
        source.FindNode("Items/Text")->SetAsDate(DateTime::EncodeDate(2024, 2, 29));
        TEFComponentConfig copy;
        // This child is there to be lost: Assign replaces the old content, and does not merge into
        // it.
        copy.AddChild("Stale");
        int visited = 0;
        copy.Assign(source, [&visited](const TEFNode&, TEFNode&) { ++visited; });
        // The callback runs for each copied node below the root: Items, its two Text nodes, Left,
        // Information and Author make 6.
        QCOMPARE(visited, 6);
        QVERIFY(!copy.FindNode("Stale"));
        QCOMPARE(copy.AnnotationList(), QStringList({"# sample"}));
        TEFNode* text = copy.FindNode("Items/Text");
        QVERIFY(text != source.FindNode("Items/Text"));
        QCOMPARE(text->DataType()->GetTypeName(), QStringLiteral("Date"));
        QCOMPARE(text->AsDate(), DateTime::EncodeDate(2024, 2, 29));
        QCOMPARE(text->ValueAttributes(), QStringLiteral("\""));
        // The copied nodes are new ones, and their parent and root must point into the copy, or
        // they would lead back to the source.
        QCOMPARE(text->Parent(), copy.FindNode("Items"));
        QCOMPARE(text->Root(), &copy);
        QCOMPARE(copy.GetString("Information/Author"), QStringLiteral("x"));
        QVERIFY(text->EqualsNode(*source.FindNode("Items/Text")));
    }

    void assignFromOwnDescendantIsSafe() {
        TEFTree tree;
        FillSample(tree);
        TEFNode* items = tree.FindNode("Items");
        // The source is part of what Assign replaces, so its content has to survive the removal of
        // the old children. The name is copied along with the value and the child Left, which
        // turns Items into Text.
        items->Assign(*items->FindNode("Text"));
        QCOMPARE(items->Name(), QStringLiteral("Text"));
        QCOMPARE(items->AsString(), QStringLiteral("a"));
        QCOMPARE(items->GetInteger("Left"), qint64(1));
        // Assigning a tree to itself must not empty it: the renamed node and Information both
        // remain.
        tree.Assign(tree);
        QCOMPARE(tree.ChildCount(), 2);
    }

    void mergeAssignsOrAppends() {
        TEFTree target;
        target.SetString("Information/Author", "old");
        target.SetString("Keep", "k");
        TEFTree source;
        source.SetString("Information/Author", "new");
        // AddChild takes the name as it stands, while SetString would split it at the slash into a
        // and b.
        source.AddChild("a/b", QStringLiteral("slash"));
        source.SetString("Added", "n");
        // Merging sets the value of nodes that exist in both, appends those found just in the
        // source and leaves the others alone.
        target.Merge(source);
        QCOMPARE(target.GetString("Information/Author"), QStringLiteral("new"));
        QCOMPARE(target.GetString("Keep"), QStringLiteral("k"));
        QCOMPARE(target.GetString("Added"), QStringLiteral("n"));
        // a name holding the path separator is merged as that one child
        QCOMPARE(target.FindChild("a/b")->AsString(), QStringLiteral("slash"));
        QVERIFY(!target.FindChild("a"));
        target.Merge(target);
        // The four are Information, Keep, a/b and Added; merging the tree into itself adds no
        // duplicates.
        QCOMPARE(target.ChildCount(), 4);
    }

    void equality() {
        TEFNode a(QStringLiteral("N"), 1), b(QStringLiteral("N"), 1), c(QStringLiteral("n"), 1),
            d(QStringLiteral("N"));
        QVERIFY(a.EqualsNode(b));
        QVERIFY(!a.EqualsNode(c)); // names compare exactly here
        // A node without a value differs from one holding 1, and the last check shows that null
        // does not equal 0 either.
        QVERIFY(!a.EqualsNode(d));
        QVERIFY(d.EqualsValue(QVariant()));
        QVERIFY(!d.EqualsValue(0));
    }

    void childrenAsStrings() {
        TEFTree tree;
        // Each text is split at its first equals sign, so b gets the value x=y. Without a sign the
        // whole text is the name and the value is empty, which is why c is written back as "c:" or
        // "c=".
        tree.SetChildrenAsStrings("Vars", {"a=1", "b=x=y", "c"});
        QCOMPARE(tree.GetChildrenAsStrings("Vars", ";", ":"), QStringLiteral("a:1;b:x=y;c:"));
        QStringList lines;
        // This overload fills the list and returns the number of children.
        QCOMPARE(tree.GetChildrenAsStrings("Vars", lines), 3);
        QCOMPARE(lines, QStringList({"a=1", "b=x=y", "c="}));
        QCOMPARE(tree.GetChildrenAsStrings("None", ";", ":", "dflt"), QStringLiteral("dflt"));
        const EFStrUtils::TEFPairs pairs = tree.GetChildrenAsPairs("Vars", false);
        QCOMPARE(int(pairs.size()), 3);
        QCOMPARE(pairs[1].second, QStringLiteral("x=y"));
        // A single value can hold a list as well: it is split at the spaces, and an entry such as
        // b=1 can be read as a pair.
        tree.SetString("Words", "a b=1 c");
        QCOMPARE(tree.GetStringArray("Words"), QStringList({"a", "b=1", "c"}));
        QCOMPARE(tree.GetPairs("Words")[1], EFStrUtils::TEFPair("b", "1"));
    }

    void sortAndEnumerate() {
        TEFTree tree;
        for (const char* name : {"c", "a", "b"})
            tree.AddChild(name);
        // The comparison returns a negative, zero or positive number, as QString::compare does. An
        // empty function is rejected below.
        tree.Sort([](const TEFNode& x, const TEFNode& y) { return x.Name().compare(y.Name()); });
        QCOMPARE(tree.FindNode("a")->Index(), 0);
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, tree.Sort({}));
        QStringList seen;
        // The first function decides which children are visited, and the second receives those
        // that pass; b is filtered out.
        tree.EnumChildren([](const TEFNode& n) { return n.Name() != "b"; },
                          [&seen](TEFNode& n) { seen << n.Name(); });
        QCOMPARE(seen, QStringList({"a", "c"}));
    }

    void lockIsReentrantAndUnlockWithoutLockIsHarmless() {
        TEFTree tree;
        // An unlock without a lock must not upset the count, as the two locks that follow still
        // need two unlocks.
        tree.Unlock();
        tree.Lock();
        tree.Lock();
        QVERIFY(tree.FindNode("x", true));
        tree.Unlock();
        tree.Unlock();
        tree.Unlock();
        // another thread can take the lock now
        bool found = false;
        // If this thread still held the lock, the other one could wait forever and join would not
        // return. Joining first also makes found safe to read.
        std::thread other([&] { found = tree.FindNode("x") != nullptr; });
        other.join();
        QVERIFY(found);
    }

    void persistentName() {
        TEFComponentConfig a;
        a.SetPersistentName("layout.yaml");
        QVERIFY(a.IsPersistent());
        QCOMPARE(a.PersistentFileName(), QStringLiteral("layout.yaml"));
        TEFComponentConfig b;
        // Assign carries the persistent name over along with the nodes.
        b.Assign(a);
        QCOMPARE(b.PersistentName(), QStringLiteral("layout.yaml"));
    }
};

QTEST_GUILESS_MAIN(TestEFTree)
#include "tst_EFTree.moc"
