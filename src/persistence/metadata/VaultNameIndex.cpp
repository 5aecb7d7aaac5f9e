#include "persistence/metadata/VaultNameIndex.h"

#include <QChar>

#include <array>

namespace {

// ASCII characters folded: letters to lower case.
constexpr auto asciiFolded = [] {
    std::array<quint8, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[size_t(c)] = quint8(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return table;
}();

} // namespace

// Names are nearly always ASCII: those characters take the short way.
quint32 TVaultNameIndex::FoldedHash(QStringView name) {
    const char16_t* units = name.utf16();
    const qsizetype n = name.size();
    quint32 hash = 2166136261u;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = units[i];
        if (c < 0x80)
            c = asciiFolded[c];
        else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(units[i + 1]))
            c = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(c), units[++i]));
        else
            c = QChar::toCaseFolded(c);
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

TVaultNameIndex::TVaultNameIndex(std::vector<QString> names)
    : m_names(std::move(names)), m_generation(s_generation.load(std::memory_order_relaxed)) {
    // At most half full, so that a probe stays short.
    size_t size = 2;
    while (size < 2 * m_names.size())
        size *= 2;
    m_slots.resize(size);
    m_mask = quint32(size - 1);
    for (int position = 0; position < Count(); ++position) {
        const quint32 hash = FoldedHash(m_names[size_t(position)]);
        Slot& slot = m_slots[probe(m_names[size_t(position)], hash)];
        // A name met before keeps its first position.
        if (slot.position < 0) slot = {hash, position};
    }
}

quint32 TVaultNameIndex::probe(QStringView name, quint32 hash) const {
    for (quint32 i = hash & m_mask;; i = (i + 1) & m_mask) {
        const Slot& slot = m_slots[i];
        if (slot.position < 0) return i;
        if (slot.hash != hash) continue;
        // Callers mostly spell a name as it was declared: the exact comparison settles most probes.
        const QString& candidate = m_names[size_t(slot.position)];
        if (QStringView(candidate) == name || QStringView(candidate).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
}

int TVaultNameIndex::IndexOf(QStringView name) const {
    return m_slots[probe(name, FoldedHash(name))].position;
}
