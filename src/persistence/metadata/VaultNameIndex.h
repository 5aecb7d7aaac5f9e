#pragma once

#include <QString>
#include <QStringView>

#include <atomic>
#include <memory>
#include <vector>

// The positions of a list of names, found by name without regard to case in constant time instead of
// by a scan: attributes are looked up by name many times for every recorded event and every element of
// a document. Names match as QString::compare with Qt::CaseInsensitive matches them (character by
// character, by simple case folding); where a name occurs twice, the first position is found.
// An index holds the names as they were when it was built. Renaming anything an index may hold calls
// NamesChanged(), which leaves every index built before out of date (IsCurrent() is false): its owner
// builds a new one.
class TVaultNameIndex {
public:
    explicit TVaultNameIndex(std::vector<QString> names);
    // An index of nameAt(0), ..., nameAt(count - 1).
    template <class NameAt> static std::shared_ptr<const TVaultNameIndex> Of(int count, NameAt nameAt) {
        std::vector<QString> names;
        names.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            names.push_back(nameAt(i));
        return std::make_shared<const TVaultNameIndex>(std::move(names));
    }

    // The position of the name; -1 when there is none.
    int IndexOf(QStringView name) const;
    int Count() const { return int(m_names.size()); }
    bool IsCurrent() const { return m_generation == s_generation.load(std::memory_order_relaxed); }
    // Whether the index still holds the names of a list of count items as they are now.
    bool Describes(int count) const { return IsCurrent() && Count() == count; }

    // The index an owner keeps for its list of count items, made again by build() when there is none yet
    // or it no longer describes the list (a name changed, an item came or went).
    template <class Build>
    static const std::shared_ptr<const TVaultNameIndex>& Fresh(std::shared_ptr<const TVaultNameIndex>& held,
                                                               int count, Build build) {
        if (!held || !held->Describes(count)) held = build();
        return held;
    }

    static void NamesChanged() { s_generation.fetch_add(1, std::memory_order_relaxed); }

    // A hash of the name's case-folded characters: names that match ignoring case hash alike.
    static quint32 FoldedHash(QStringView name);

private:
    struct Slot {
        quint32 hash = 0;
        int position = -1;
    };
    // Where the probe for that name ends: its slot, or the empty one after its run.
    quint32 probe(QStringView name, quint32 hash) const;

    std::vector<QString> m_names;
    std::vector<Slot> m_slots;
    quint32 m_mask = 0;
    quint64 m_generation = 0;
    // Counts the renamings.
    static inline std::atomic<quint64> s_generation{0};
};
