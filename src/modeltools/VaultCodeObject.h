#pragma once

#include "persistence/stream/VaultTextFiler.h"

#include <QList>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <vector>

class TVaultCodeReader;
class TVaultCodeObject;
class TVaultCodeModule;
class TVaultCodeProject;
class TVaultCodeObjectLink;
class TVaultCodeWriter;

// A node class as the grammar sees it: whether a node of the class starts at the reader's
// position (possibly telling the name it saw), and how to make one under an owner.
struct TVaultCodeNodeClass {
    bool (*InternalAtInstance)(TVaultCodeReader& reader, QString* name);
    TVaultCodeObject* (*Create)(TVaultCodeObject* owner);
};

template <class T> TVaultCodeNodeClass CodeNodeClassOf() {
    return {&T::InternalAtInstance,
            [](TVaultCodeObject* owner) -> TVaultCodeObject* { return new T(owner); }};
}

// A node of a source module: a name, an owner, owned children and the start and end of its
// text. A node made with an owner is that owner's child (the owner frees it); freeing a node
// takes it out of its owner's children and of every list it registered with.
class TVaultCodeObject {
public:
    // AsChild false makes a node that knows its owner (and so its module) without being one of
    // its children: the owner holds it in a field of its own.
    explicit TVaultCodeObject(TVaultCodeObject* owner, bool asChild = true);
    virtual ~TVaultCodeObject();
    TVaultCodeObject(const TVaultCodeObject&) = delete;
    TVaultCodeObject& operator=(const TVaultCodeObject&) = delete;

    QString Name() const { return GetName(); }
    virtual void SetName(const QString& name);
    TVaultCodeObject* Owner() const { return m_owner; }
    TVaultCodeObject* Objects(int index) const { return m_objects.at(size_t(index)).get(); }
    int ObjectCount() const { return int(m_objects.size()); }
    int IndexOfObject(const TVaultCodeObject* child) const;

    const TVaultTextPos& StartPos() const { return m_startPos; }
    void SetStartPos(const TVaultTextPos& pos) { m_startPos = pos; }
    const TVaultTextPos& EndPos() const { return m_endPos; }
    void SetEndPos(const TVaultTextPos& pos) { m_endPos = pos; }
    bool IsEmpty() const { return GetIsEmpty(); }
    // Whether reading or writing gave the node a place in a text. Positions count lines from 1,
    // so a node at the very first character (offset 0) is filed too.
    bool IsFiled() const { return m_startPos.Line > 0; }

    TVaultCodeModule* Module() const { return GetModule(); }
    TVaultCodeProject* Project() const;

    void Changed();
    void Clear();
    TVaultCodeObject* Find(const QString& name) const;
    // The first and the last child whose class is exactly T.
    template <class T> T* FindFirst() const {
        for (const auto& child : m_objects)
            if (const TVaultCodeObject& node = *child; typeid(node) == typeid(T))
                return static_cast<T*>(child.get());
        return nullptr;
    }
    template <class T> T* FindLast() const {
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
            if (const TVaultCodeObject& node = **it; typeid(node) == typeid(T))
                return static_cast<T*>(it->get());
        return nullptr;
    }
    // Moves Child (with its children) from its owner to the end of this node's children.
    void AdoptObject(TVaultCodeObject* child);

    virtual void Assign(const TVaultCodeObject& source);
    // Called before an operation that deletes declarations removes the node.
    virtual void Delete() {}
    virtual void Fixup();
    virtual void Organize();
    virtual void Reset();
    virtual void Sort();
    // Shifts the positions behind an edit at Origin by Delta. A position moves when it lies after
    // Origin (or on it, with MoveOrigin): its offset and line by Delta's, its column by Delta's
    // only when it stands on Origin's line, since an edit moves the rest of its own line
    // sideways and never the columns of the lines below it.
    virtual void Move(const TVaultTextPos& origin, const TVaultTextPos& delta, bool moveOrigin);

    void Lock();
    void Unlock();
    bool IsLocked() const { return m_lockCount > 0; }

    // StartPos, the class's own reading, EndPos.
    void Read(TVaultCodeReader& reader);
    // StartPos, the class's own writing, EndPos; an empty node only takes the writer's position.
    void Write(TVaultCodeWriter& writer);
    // The node written by a new writer at margin 0.
    QString AsString();
    // Clears the node, then reads it from Text (its positions are then those in Text).
    void SetAsString(const QString& text);
    // Whether a node of the class starts at the reader's position; the position is kept whatever
    // the test reads. Name receives the name the test saw, when it tells one.
    static bool AtInstance(const TVaultCodeNodeClass& nodeClass, TVaultCodeReader& reader,
                           QString* name = nullptr);
    static bool InternalAtInstance(TVaultCodeReader&, QString*) { return false; }
    static QString Identifier() { return {}; }
    // Reads a token and answers whether it is Keyword (ignoring case).
    static bool AtKeyword(TVaultCodeReader& reader, const QString& keyword);

protected:
    virtual bool GetIsEmpty() const { return false; }
    virtual TVaultCodeModule* GetModule() const;
    virtual QString GetName() const { return m_name; }
    virtual void DoChanged() {}
    virtual void DoClear() {}
    virtual void InternalRead(TVaultCodeReader&) {}
    virtual void InternalWrite(TVaultCodeWriter&) {}
    // The owner changed through AdoptObject: registrations that depend on the module follow.
    virtual void OwnerChanged() {}

    // Reads nodes of the first matching class, one after the other, until none matches.
    void ReadObjects(TVaultCodeReader& reader, std::initializer_list<TVaultCodeNodeClass> classes);
    // Frees the children, the last one first.
    void FreeObjects();
    void SortObjects(const std::function<bool(const TVaultCodeObject*, const TVaultCodeObject*)>& less);

    QString m_name;

private:
    friend class TVaultCodeObjectLink;
    static void MovePos(TVaultTextPos& pos, const TVaultTextPos& origin, const TVaultTextPos& delta,
                        bool moveOrigin);

    TVaultCodeObject* m_owner = nullptr;
    std::vector<std::unique_ptr<TVaultCodeObject>> m_objects;
    TVaultTextPos m_startPos;
    TVaultTextPos m_endPos;
    int m_lockCount = 0;
    // Whether the node is in its owner's children.
    bool m_isChild = false;
    // The links attached to this node: they let go of it when it is freed, so none dangles.
    QList<TVaultCodeObjectLink*> m_links;
};

// Sorting by name, ignoring case.
bool VaultCodeNameLess(const TVaultCodeObject* a, const TVaultCodeObject* b);

// The neighbours of Node among Candidates (Node joins them when it is not one): sorted by Less
// (by name, ignoring case, when none), the one before it and the one after it. Answers whether
// either exists.
bool VaultCodeFindNearest(
    const QList<TVaultCodeObject*>& candidates, TVaultCodeObject* node, TVaultCodeObject*& prior,
    TVaultCodeObject*& next, const std::function<bool(const TVaultCodeObject*)>& filter = {},
    const std::function<bool(const TVaultCodeObject*, const TVaultCodeObject*)>& less = {});

template <class T> QList<TVaultCodeObject*> VaultCodeObjects(const QList<T*>& list) {
    QList<TVaultCodeObject*> result;
    result.reserve(list.size());
    for (T* item : list)
        result.append(item);
    return result;
}

// A name that a node holds and that resolves lazily to another node of the module or project.
class TVaultCodeObjectLink {
public:
    explicit TVaultCodeObjectLink(TVaultCodeObject* owner) : m_owner(owner) {}
    virtual ~TVaultCodeObjectLink();
    TVaultCodeObjectLink(const TVaultCodeObjectLink&) = delete;
    TVaultCodeObjectLink& operator=(const TVaultCodeObjectLink&) = delete;

    // Resolves on first use when a name is set.
    TVaultCodeObject* Instance();
    void SetInstance(TVaultCodeObject* instance);
    // The attached instance's name, else the stored one.
    QString Name() const;
    // A name that differs (ignoring case) detaches the instance first.
    void SetName(const QString& name);
    TVaultCodeObject* Owner() const { return m_owner; }
    TVaultCodeModule* Module() const { return m_owner ? m_owner->Module() : nullptr; }
    void Resolve();
    bool IsAttached() const { return m_instance != nullptr; }

protected:
    virtual void ChangeInstance(TVaultCodeObject* instance);
    virtual void AfterAttach() {}
    virtual void BeforeDetach() {}
    virtual TVaultCodeObject* FindInstance() { return nullptr; }
    // Attaches or lets go of Instance without the hooks.
    void Attach(TVaultCodeObject* instance);

private:
    friend class TVaultCodeObject;
    // The instance is being freed: keep its name and resolve again on the next use.
    void InstanceFreed();

    TVaultCodeObject* m_owner = nullptr;
    QString m_name;
    TVaultCodeObject* m_instance = nullptr;
};
