#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class TObject;

// A list of texts, each of which may carry an object. The list does not own the objects (descendants
// may). Names are compared ignoring case. A sorted list keeps its entries in name order and places
// new entries accordingly.
class TStringList {
public:
    TStringList() = default;
    virtual ~TStringList();
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    int Count() const { return int(m_items.size()); }
    QString Strings(int index) const { return item(index).text; }
    void SetStrings(int index, const QString& text) { item(index).text = text; }
    TObject* Objects(int index) const { return item(index).object; }
    void SetObjects(int index, TObject* object) { item(index).object = object; }

    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);

    // Answers the index of the new entry.
    int Add(const QString& text) { return AddObject(text, nullptr); }
    int AddObject(const QString& text, TObject* object);
    // Not allowed on a sorted list (EListError).
    void Insert(int index, const QString& text, TObject* object = nullptr);
    void Delete(int index);
    virtual void Clear();

    // -1 when absent.
    int IndexOf(const QString& text) const;
    int IndexOfObject(const TObject* object) const;
    // Every entry followed by CR LF.
    QString Text() const;
    QStringList ToStringList() const;

private:
    struct Item {
        QString text;
        TObject* object = nullptr;
    };
    Item& item(int index);
    const Item& item(int index) const;

    std::vector<Item> m_items;
    bool m_sorted = false;
};
