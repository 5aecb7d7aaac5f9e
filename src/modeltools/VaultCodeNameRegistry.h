#pragma once

#include "persistence/metadata/VaultNameIndex.h"

#include <QHash>
#include <QList>
#include <QString>

// The nodes registered with a module or a project, in the order they registered, found by name
// (ignoring case) in constant time: every class of a unit looks up its base class by name, so a
// scan of the list per lookup makes reading a unit grow with the square of its classes. Where two
// nodes share a name, the one registered first is found, as a scan of the list would find it. The
// index follows a node's name only when told through Renamed.
template <class T> class TVaultCodeNameRegistry {
public:
    const QList<T*>& Items() const { return m_items; }
    int Count() const { return int(m_items.size()); }
    bool Contains(const T* item) const { return m_entries.contains(item); }

    // Appends Item under its present name; answers false when it is registered already.
    bool Add(T* item) {
        if (m_entries.contains(item)) return false;
        const Entry entry{++m_registrations, item->Name()};
        m_entries.insert(item, entry);
        m_items.append(item);
        m_byName[Key{entry.name}].append({entry.order, item});
        return true;
    }
    // Answers false when Item is not registered.
    bool Remove(T* item) {
        const auto it = m_entries.find(item);
        if (it == m_entries.end()) return false;
        Unlist(item, it.value());
        m_entries.erase(it);
        // Lists are mostly emptied from their end (a tree frees its last child first).
        m_items.removeAt(m_items.lastIndexOf(item));
        return true;
    }
    // Files Item under the name it has now.
    void Renamed(T* item) {
        const auto it = m_entries.find(item);
        if (it == m_entries.end() || it->name == item->Name()) return;
        Unlist(item, it.value());
        it->name = item->Name();
        QList<Listed>& same = m_byName[Key{it->name}];
        // Kept in the order of registration, so that the first registered is found.
        qsizetype at = same.size();
        while (at > 0 && same.at(at - 1).order > it->order)
            --at;
        same.insert(at, {it->order, item});
    }
    T* Find(const QString& name) const {
        const auto it = m_byName.constFind(Key{name});
        return it == m_byName.cend() ? nullptr : it->constFirst().item;
    }

private:
    // A name that equals another ignoring case, as QString::compare with Qt::CaseInsensitive.
    struct Key {
        QString name;
        friend bool operator==(const Key& a, const Key& b) {
            return a.name.compare(b.name, Qt::CaseInsensitive) == 0;
        }
        friend size_t qHash(const Key& key, size_t seed) {
            return size_t(TVaultNameIndex::FoldedHash(key.name)) ^ seed;
        }
    };
    struct Entry {
        quint64 order = 0;
        QString name;
    };
    struct Listed {
        quint64 order = 0;
        T* item = nullptr;
    };

    void Unlist(T* item, const Entry& entry) {
        const auto it = m_byName.find(Key{entry.name});
        if (it == m_byName.end()) return;
        it->removeIf([item](const Listed& listed) { return listed.item == item; });
        if (it->isEmpty()) m_byName.erase(it);
    }

    QList<T*> m_items;
    QHash<const T*, Entry> m_entries;
    // The nodes of one name, in the order they registered.
    QHash<Key, QList<Listed>> m_byName;
    quint64 m_registrations = 0;
};
