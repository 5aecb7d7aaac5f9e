// A persistent object whose state cannot be kept while its store runs: copying the state fails only when
// memory runs out, so this program replaces the global allocation functions to fail one allocation on
// demand. It is a program of its own because the replacement holds for everything it runs.

#include "MemoryConnector.h"
#include "ObjectAccess.h"

#include "persistence/library/VaultStartup.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"

#include <QTest>

#include <cstdlib>
#include <new>

namespace {

// Set just before the call under test: the next allocation fails.
bool g_failNextAllocation = false;

void* allocate(std::size_t size) {
    if (g_failNextAllocation) {
        g_failNextAllocation = false;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

class TStateItem : public TVaultObject {
    COURTLOG_CLASSINFO(TStateItem)
public:
    void SetName(const QString& value) { FindAttribute(QStringLiteral("Name"))->SetAsString(value); }

protected:
    TStateItem() = default;
};

} // namespace

// Every form of the plain and array allocation functions, so that no block made by one family is given
// back to the other.
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

COURTLOG_DEFINE_CLASSINFO(TStateItem, TVaultObject, ([] { return new TStateItem; }))

class TestVaultObjectStateFailure : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        VaultStartup::VaultStartup();
        VaultMetadata::VaultRegisterClasses({&TStateItem::StaticClassInfo()});
        VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(),
                                  {"TStateItem", "", {{.name = "Name", .type = atString, .size = 20}}})
            ->SetPersistence(peStored);
    }

    // The store of a stored object keeps its state first; when that fails the store reports the object
    // as fatally failed, without the inner error, and the transaction it started is rolled back.
    void aStateThatCannotBeKeptFailsTheStore() {
        TMemoryConnector connector;
        auto item = make<TStateItem>(&connector);
        item->SetId(QStringLiteral("A"));
        item->SetName(QStringLiteral("first"));
        item->Store();
        item->SetName(QStringLiteral("second"));
        const QStringList stored = connector.Store()->log;
        try {
            g_failNextAllocation = true;
            item->Store();
            QFAIL("the store went through");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Fatal Error for object TStateItem('A'): \"std::bad_alloc\""));
            QVERIFY(!e.InnerException());
        }
        QVERIFY(!g_failNextAllocation);
        QCOMPARE(connector.Store()->log, stored);
        QCOMPARE(connector.rollbacks, 1);
        QVERIFY(!connector.InTransaction());
        QVERIFY(item->IsChanged());
        QCOMPARE(item->SaveStateLevel(), 0);
        // With memory to spare the same store goes through.
        item->Store();
        QCOMPARE(connector.Store()->log.size(), stored.size() + 1);
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectStateFailure)
#include "tst_VaultObjectStateFailure.moc"
