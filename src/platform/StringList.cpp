/*
 * Keeps texts paired with object pointers in a vector, where m_sorted decides whether a new entry
 * goes to the end or to its place by name. Turning sorting on orders the entries already there,
 * and later additions find their place by binary search, which relies on that order. Reads, writes
 * and deletions by index go through item(), so a bad index ends in RaiseListIndexError. Removing
 * entries leaves their objects untouched.
 */
#include "platform/StringList.h"

#include "platform/Exceptions.h"

#include <algorithm>

namespace {

bool lessByName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

TStringList::~TStringList() = default;

TStringList::Item& TStringList::item(int index) {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return m_items[size_t(index)];
}

const TStringList::Item& TStringList::item(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return m_items[size_t(index)];
}

void TStringList::SetSorted(bool value) {
    if (value == m_sorted) return;
    m_sorted = value;
    // Turning sorting off keeps the present order. The stable sort leaves names that differ just
    // in case in the order they had.
    if (m_sorted)
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const Item& a, const Item& b) { return lessByName(a.text, b.text); });
}

int TStringList::AddObject(const QString& text, TObject* object) {
    if (!m_sorted) {
        m_items.push_back({text, object});
        return Count() - 1;
    }
    // upper_bound puts a new name behind its equals: "B" added to "a", "b", "c" gets index 2.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), text,
                                     [](const QString& t, const Item& i) { return lessByName(t, i.text); });
    const int index = int(at - m_items.begin());
    m_items.insert(at, {text, object});
    return index;
}

void TStringList::Insert(int index, const QString& text, TObject* object) {
    if (m_sorted) throw EListError(QStringLiteral("Operation not allowed on sorted list"));
    // Count() itself is a valid index here and appends.
    if (index < 0 || index > Count()) RaiseListIndexError(index);
    m_items.insert(m_items.begin() + index, {text, object});
}

void TStringList::Delete(int index) {
    // Called for its range check; erasing at a bad position would be undefined.
    item(index);
    m_items.erase(m_items.begin() + index);
}

void TStringList::Clear() {
    m_items.clear();
}

// Searches from the start even when sorted, so the first of several equal names is found.
int TStringList::IndexOf(const QString& text) const {
    for (int i = 0; i < Count(); ++i)
        if (QString::compare(m_items[size_t(i)].text, text, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TStringList::IndexOfObject(const TObject* object) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].object == object) return i;
    return -1;
}

QString TStringList::Text() const {
    QString result;
    for (const Item& i : m_items)
        result += i.text + QStringLiteral("\r\n");
    return result;
}

QStringList TStringList::ToStringList() const {
    QStringList result;
    for (const Item& i : m_items)
        result << i.text;
    return result;
}
