// Notifiers: what each one hears (class, ownership, disabling), in which order its events and hooks run,
// and walks in which handlers remove or free notifiers, their own included.

#include "VaultTestModel.h"

#include "persistence/object/VaultObjectNotifiers.h"

#include <QTest>

namespace {
using N = TVaultObjectNotification;

// A notifier that logs its events and hooks under its name.
class TLogNotifier : public TVaultObjectNotifier {
public:
    TLogNotifier(QString name, QStringList& log, TVaultObjectNotifiers* owner, const ClassInfo* cls = nullptr,
                 bool includeOwned = true)
        : TVaultObjectNotifier(cls, includeOwned, owner), m_name(std::move(name)), m_log(log) {
        OnNotify = [this](TVaultObject*, N n) { m_log << m_name + QStringLiteral(":notify%1").arg(int(n)); };
        const auto event = [this](const char* what) {
            return [this, what](TVaultObject* o) {
                m_log << m_name + u':' + QLatin1String(what) + u' ' + o->Id();
            };
        };
        OnObjectChanged = event("changed");
        OnObjectCreated = event("created");
        OnObjectDisposed = event("disposed");
        OnObjectRefreshed = event("refreshed");
        OnObjectRetrieved = event("retrieved");
        OnObjectStored = event("stored");
    }

protected:
    void ObjectChanged(TVaultObject*) override { hook("Changed"); }
    void ObjectCreated(TVaultObject*) override { hook("Created"); }
    void ObjectDisposed(TVaultObject*) override { hook("Disposed"); }
    void ObjectRefreshed(TVaultObject*) override { hook("Refreshed"); }
    void ObjectRetrieved(TVaultObject*) override { hook("Retrieved"); }
    void ObjectStored(TVaultObject*) override { hook("Stored"); }

private:
    void hook(const char* what) { m_log << m_name + QStringLiteral(":hook") + QLatin1String(what); }
    QString m_name;
    QStringList& m_log;
};

// A notifier that hears one object alone by its own rule and acts in its hook, with no event set.
class TOneObjectNotifier : public TVaultObjectNotifier {
public:
    TOneObjectNotifier(QString id, QStringList& log, TVaultObjectNotifiers* owner)
        : TVaultObjectNotifier(nullptr, true, owner), m_id(std::move(id)), m_log(log) {}

protected:
    bool IncludeObject(TVaultObject* object) override { return object->Id() == m_id; }
    void ObjectChanged(TVaultObject* object) override { m_log << QStringLiteral("hook ") + object->Id(); }

private:
    QString m_id;
    QStringList& m_log;
};

// A list that turns away notifiers of one kind.
class TPickyNotifiers : public TVaultObjectNotifiers {
protected:
    bool AcceptItem(TVaultObjectNotifier* item) override { return !item->IncludeOwned(); }
};
} // namespace

class TestVaultObjectNotifiers : public TstModelTest {
    Q_OBJECT

private slots:
    void eachNotificationRunsItsEventThenItsHook_data() {
        QTest::addColumn<int>("notification");
        QTest::addColumn<QStringList>("log");
        const auto row = [](N n, const char* event, const char* hook) {
            QTest::newRow(event) << int(n)
                                 << QStringList{QStringLiteral("A:notify%1").arg(int(n)),
                                                QStringLiteral("A:%1 R").arg(QLatin1String(event)),
                                                QStringLiteral("A:hook%1").arg(QLatin1String(hook))};
        };
        row(N::onChanged, "changed", "Changed");
        row(N::onCreated, "created", "Created");
        row(N::onDisposed, "disposed", "Disposed");
        row(N::onRefreshed, "refreshed", "Refreshed");
        row(N::onRetrieved, "retrieved", "Retrieved");
        row(N::onStored, "stored", "Stored");
    }
    void eachNotificationRunsItsEventThenItsHook() {
        QFETCH(int, notification);
        QFETCH(QStringList, log);
        auto root = make<TTstRoot>(&connector);
        root->SetId(QStringLiteral("R"));
        TVaultObjectNotifiers list;
        QStringList heard;
        new TLogNotifier(QStringLiteral("A"), heard, &list);
        list.Notify(root.get(), N(notification));
        QCOMPARE(heard, log);
    }

    // Who hears about which object: the class filter takes descendants, owned objects only with IncludeOwned.
    void classAndOwnershipFilters_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<bool>("includeOwned");
        QTest::addColumn<QStringList>("heard");
        QTest::newRow("all, without owned") << "" << false << QStringList{"R", "L", "O"};
        QTest::newRow("all, with owned") << "" << true << QStringList{"R", "I", "L", "O"};
        QTest::newRow("items, without owned") << "TTstItem" << false << QStringList{"L"};
        QTest::newRow("items, with owned") << "TTstItem" << true << QStringList{"I", "L"};
        QTest::newRow("leaves only") << "TTstLeaf" << true << QStringList{"L"};
    }
    void classAndOwnershipFilters() {
        QFETCH(QString, className);
        QFETCH(bool, includeOwned);
        QFETCH(QStringList, heard);
        auto root = make<TTstRoot>(&connector);
        root->SetId(QStringLiteral("R"));
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->SetId(QStringLiteral("I"));
        root->AddObject(item);
        auto leaf = make<TTstLeaf>(&connector);
        leaf->SetId(QStringLiteral("L"));
        auto other = make<TTstOther>(&connector);
        other->SetId(QStringLiteral("O"));

        TVaultObjectNotifiers list;
        const ClassInfo* cls = className.isEmpty() ? nullptr : &ClassRegistry::Get(className);
        auto* notifier = new TVaultObjectNotifier(cls, includeOwned, &list);
        QStringList log;
        notifier->OnObjectStored = [&](TVaultObject* o) { log << o->Id(); };
        for (TVaultObject* o :
             {static_cast<TVaultObject*>(root.get()), item, static_cast<TVaultObject*>(leaf.get()),
              static_cast<TVaultObject*>(other.get())})
            list.Notify(o, N::onStored);
        QCOMPARE(log, heard);
    }

    // Plain notifiers and a subclass side by side: the subclass's own filter and hook still decide and
    // run when it sets no handler of its own, in list order with the others.
    void aSubclassFiltersAndHooksBesidePlainNotifiers() {
        auto first = make<TTstRoot>(&connector);
        first->SetId(QStringLiteral("A"));
        auto second = make<TTstRoot>(&connector);
        second->SetId(QStringLiteral("B"));
        TVaultObjectNotifiers list;
        QStringList log;
        const auto plain = [&](const QString& name) {
            auto* notifier = new TVaultObjectNotifier(nullptr, true, &list);
            notifier->OnObjectChanged = [&log, name](TVaultObject* o) { log << name + u' ' + o->Id(); };
        };
        plain(QStringLiteral("P"));
        new TOneObjectNotifier(QStringLiteral("B"), log, &list);
        plain(QStringLiteral("Q"));
        list.Notify(first.get(), N::onChanged);
        list.Notify(second.get(), N::onChanged);
        QCOMPARE(log, (QStringList{"P A", "Q A", "P B", "hook B", "Q B"}));
    }

    void disabledNotifiersAndListsHearNothing() {
        auto root = make<TTstRoot>(&connector);
        TVaultObjectNotifiers list;
        QStringList log;
        auto* a = new TLogNotifier(QStringLiteral("A"), log, &list);
        new TLogNotifier(QStringLiteral("B"), log, &list);
        a->Disable();
        a->Disable();
        a->Enable();
        list.Notify(root.get(), N::onStored);
        QCOMPARE(log.size(), 3); // B alone
        QVERIFY(log.first().startsWith(u'B'));
        a->Enable();
        a->Enable(); // never below zero: one Enable later would not be needed
        QVERIFY(!a->Disabled());
        log.clear();
        list.Disable();
        list.Notify(root.get(), N::onStored);
        QVERIFY(log.isEmpty());
        list.Enable();
        list.Notify(root.get(), N::onStored);
        QCOMPARE(log.size(), 6);
        // A list of one class passes nothing of another on.
        TVaultObjectNotifiers items(&TTstItem::StaticClassInfo());
        new TLogNotifier(QStringLiteral("C"), log, &items);
        log.clear();
        items.Notify(root.get(), N::onStored);
        QVERIFY(log.isEmpty());
    }

    // A handler of B acts on a notifier during a walk over A, B, C. Nothing runs on a removed or freed
    // notifier afterwards; the others of the walk still hear; the list is packed when the walk ends.
    void handlersRemoveNotifiersDuringAWalk_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("heard");
        QTest::addColumn<int>("countAfter");
        const QStringList all{"A:changed", "B:changed", "C:changed"};
        QTest::newRow("remove self") << "remove"
                                     << "B" << QStringList{"A:changed", "C:changed"} << 2;
        QTest::newRow("free self") << "delete"
                                   << "B" << QStringList{"A:changed", "C:changed"} << 2;
        // Extracted is not freed: its own notification goes on.
        QTest::newRow("extract self") << "extract"
                                      << "B" << all << 2;
        QTest::newRow("remove a later one") << "remove"
                                            << "C" << QStringList{"A:changed", "B:changed"} << 2;
        QTest::newRow("free a later one") << "delete"
                                          << "C" << QStringList{"A:changed", "B:changed"} << 2;
        QTest::newRow("extract a later one") << "extract"
                                             << "C" << QStringList{"A:changed", "B:changed"} << 2;
        QTest::newRow("free an earlier one") << "delete"
                                             << "A" << all << 2;
        QTest::newRow("add one") << "add"
                                 << "D" << all << 4;
    }
    void handlersRemoveNotifiersDuringAWalk() {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(QStringList, heard);
        QFETCH(int, countAfter);
        auto root = make<TTstRoot>(&connector);
        TVaultObjectNotifiers list;
        QStringList log;
        // B's OnNotify acts; its OnObjectChanged, which runs after it, must not run on a removed notifier.
        std::map<QString, TVaultObjectNotifier*> byName;
        std::unique_ptr<TVaultObjectNotifier> extracted;
        for (const QString name : {"A", "B", "C"}) {
            auto* n = new TVaultObjectNotifier(nullptr, true, &list);
            byName[name] = n;
            n->OnObjectChanged = [&log, name](TVaultObject*) { log << name + QStringLiteral(":changed"); };
        }
        TVaultObjectNotifier* b = byName["B"];
        b->OnNotify = [&](TVaultObject*, N) {
            // Freeing B frees this very closure: keep on the stack what is needed afterwards.
            TVaultObjectNotifiers& walked = list;
            const int countDuringWalk = action == u"add" ? 4 : 3;
            TVaultObjectNotifier* t = byName.count(target) ? byName[target] : nullptr;
            if (action == u"remove")
                QCOMPARE(list.Remove(t), target == u"B" ? 1 : 2);
            else if (action == u"delete")
                delete t;
            else if (action == u"extract") {
                list.Extract(t);
                extracted.reset(t);
            } else {
                auto* d = new TVaultObjectNotifier(nullptr, true, &list);
                d->OnObjectChanged = [&log](TVaultObject*) { log << QStringLiteral("D:changed"); };
            }
            QCOMPARE(walked.Count(), countDuringWalk); // positions stay while the walk runs
        };
        list.Notify(root.get(), N::onChanged);
        QCOMPARE(log, heard);
        QCOMPARE(list.Count(), countAfter);
        for (int i = 0; i < list.Count(); ++i)
            QVERIFY(list.Items(i));
        if (extracted) QCOMPARE(extracted->Owner(), nullptr);
    }

    // A handler that starts a second walk and frees its own notifier inside it: the outer walk goes on
    // with the others, and the emptied position is packed only when the outer walk ends.
    void nestedWalksPackOnlyAtTheOutermostEnd() {
        auto root = make<TTstRoot>(&connector);
        TVaultObjectNotifiers list;
        QStringList log;
        auto* a = new TVaultObjectNotifier(nullptr, true, &list);
        auto* b = new TVaultObjectNotifier(nullptr, true, &list);
        new TVaultObjectNotifier(nullptr, true, &list);
        a->OnObjectChanged = [&](TVaultObject*) {
            log << QStringLiteral("A");
            list.Notify(root.get(), N::onStored);
            log << QStringLiteral("count %1").arg(list.Count());
        };
        b->OnObjectStored = [&](TVaultObject*) {
            log << QStringLiteral("B stored");
            delete b;
        };
        b->OnObjectChanged = [&](TVaultObject*) { log << QStringLiteral("B changed"); };
        list.Items(2)->OnObjectChanged = [&](TVaultObject*) { log << QStringLiteral("C changed"); };
        list.Notify(root.get(), N::onChanged);
        QCOMPARE(log, (QStringList{"A", "B stored", "count 3", "C changed"}));
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.Items(0), a);
    }

    // A handler's error ends the walk and reaches the caller; the list is usable at once afterwards.
    void aFailingHandlerEndsTheWalk() {
        auto root = make<TTstRoot>(&connector);
        TVaultObjectNotifiers list;
        QStringList log;
        auto* a = new TVaultObjectNotifier(nullptr, true, &list);
        auto* b = new TVaultObjectNotifier(nullptr, true, &list);
        a->OnNotify = [](TVaultObject*, N) { throw EVaultError(QStringLiteral("listener broke")); };
        a->OnObjectChanged = [&](TVaultObject*) { log << QStringLiteral("A"); };
        b->OnObjectChanged = [&](TVaultObject*) { log << QStringLiteral("B"); };
        QCOMPARE(errorOf([&] { list.Notify(root.get(), N::onChanged); }),
                 QStringLiteral("EVaultError listener broke"));
        QVERIFY(log.isEmpty());
        // No walk is running any more: removing takes the notifier out at once.
        QCOMPARE(list.Remove(a), 0);
        QCOMPARE(list.Count(), 1);
        list.Notify(root.get(), N::onChanged);
        QCOMPARE(log, QStringList{"B"});
        delete b;
        QCOMPARE(list.Count(), 0);
    }

    void addRemoveAndExtractOutsideAWalk() {
        TVaultObjectNotifiers list;
        auto* a = new TVaultObjectNotifier(nullptr, false, &list);
        QCOMPARE(a->Owner(), &list);
        QCOMPARE(list.Add(a), 0); // already there: the same position
        QCOMPARE(list.Count(), 1);
        std::unique_ptr<TVaultObjectNotifier> outsider;
        {
            TVaultObjectNotifiers other;
            outsider.reset(new TVaultObjectNotifier(nullptr, false, &other));
            other.Extract(outsider.get());
            QCOMPARE(other.Count(), 0);
        }
        list.Extract(outsider.get()); // absent: nothing happens
        QCOMPARE(list.Remove(outsider.get()), -1);
        QCOMPARE(list.Count(), 1);
        QCOMPARE(list.Remove(a), 0);
        QCOMPARE(list.Count(), 0);

        TPickyNotifiers picky;
        QCOMPARE(picky.Add(outsider.get()), 0);
        picky.Extract(outsider.get());
        outsider->SetIncludeOwned(true);
        QCOMPARE(picky.Add(outsider.get()), -1);
        QCOMPARE(outsider->Owner(), nullptr);
        QCOMPARE(outsider->ObjectClass(), &TVaultObject::StaticClassInfo());
        // The list frees the notifiers it still holds (a leak would fail under the sanitizer).
        new TVaultObjectNotifier(nullptr, false, &picky);
    }

    // Every persistent object's notifications reach the global list.
    void objectsNotifyTheGlobalList() {
        QStringList log;
        auto* notifier = new TVaultObjectNotifier(&TTstRoot::StaticClassInfo(), false);
        QCOMPARE(notifier->Owner(), VaultObjectNotifiers::Global());
        notifier->OnNotify = [&](TVaultObject* o, N n) { log << o->ClassName() + QString::number(int(n)); };
        auto root = make<TTstRoot>(&connector);
        attr<TVaultAttribute>(root.get(), "Title")->SetAsString(QStringLiteral("new"));
        auto item = make<TTstItem>(&connector);
        QCOMPARE(log, (QStringList{"TTstRoot1", "TTstRoot0"}));
        const int count = VaultObjectNotifiers::Global()->Count();
        delete notifier;
        QCOMPARE(VaultObjectNotifiers::Global()->Count(), count - 1);
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectNotifiers)
#include "tst_VaultObjectNotifiers.moc"
