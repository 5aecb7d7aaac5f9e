/*
 * Provides the base of a tree of source code nodes, in which an owner holds and frees its
 * children, and the links that refer to nodes by name. Reading and writing a node record where its
 * text starts and ends, and Move shifts those positions through the subtree when the text around
 * them changes. Changes to the tree are reported from the affected owner up to the root. A link
 * registers itself with its node, so a node being freed can detach it; the link then keeps the
 * name and can look for a node again.
 */
#include "modeltools/VaultCodeObject.h"

#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"
#include "modeltools/VaultCodeWriter.h"

#include <algorithm>

// --- TVaultCodeObject ---

TVaultCodeObject::TVaultCodeObject(TVaultCodeObject* owner, bool asChild) : m_owner(owner) {
    // A node made with asChild false knows its owner but is not in the owner's list, so the owner
    // does not free it. Changed runs while only the base part of the new node is constructed, so a
    // DoChanged handler must not rely on its derived part.
    if (owner && asChild) {
        owner->m_objects.emplace_back(this);
        m_isChild = true;
        owner->Changed();
    }
}

TVaultCodeObject::~TVaultCodeObject() {
    FreeObjects();
    // The loop runs over a copy, because InstanceFreed makes each link remove itself from m_links.
    for (TVaultCodeObjectLink* link : QList<TVaultCodeObjectLink*>(m_links))
        link->InstanceFreed();
    // An owner freeing its children has taken this one out of its list already: looking for it
    // there would make freeing a node with many children grow with their square.
    if (m_owner && m_isChild) {
        auto& siblings = m_owner->m_objects;
        const auto it =
            std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<TVaultCodeObject>& p) { return p.get() == this; });
        if (it != siblings.end()) {
            // This object is already being destroyed, so the pointer must let go of it; erasing
            // the entry otherwise would delete it a second time.
            static_cast<void>(it->release());
            siblings.erase(it);
            m_owner->Changed();
        }
    }
}

// Frees the children from last to first. Each leaves the list before its destructor runs, and the
// cleared flag keeps that destructor from searching for it. Changed is not called here.
void TVaultCodeObject::FreeObjects() {
    while (!m_objects.empty()) {
        std::unique_ptr<TVaultCodeObject> child = std::move(m_objects.back());
        m_objects.pop_back();
        child->m_isChild = false;
        child.reset();
    }
}

int TVaultCodeObject::IndexOfObject(const TVaultCodeObject* child) const {
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == child) return int(i);
    return -1;
}

void TVaultCodeObject::SetName(const QString& name) {
    m_name = name;
}

TVaultCodeModule* TVaultCodeObject::GetModule() const {
    return m_owner ? m_owner->Module() : nullptr;
}

// The project is the owner of the module; a module that stands alone, or a node outside any
// module, gives null.
TVaultCodeProject* TVaultCodeObject::Project() const {
    TVaultCodeModule* module = Module();
    return module ? dynamic_cast<TVaultCodeProject*>(module->Owner()) : nullptr;
}

void TVaultCodeObject::Changed() {
    // Up to the root, without recursion: a deep tree never deepens the stack.
    for (TVaultCodeObject* node = this; node; node = node->m_owner)
        node->DoChanged();
}

// DoClear comes first, while the children still exist.
void TVaultCodeObject::Clear() {
    DoClear();
    FreeObjects();
}

// Looks at direct children only and returns the first match, ignoring case, or null.
TVaultCodeObject* TVaultCodeObject::Find(const QString& name) const {
    for (const auto& child : m_objects)
        if (child->Name().compare(name, Qt::CaseInsensitive) == 0) return child.get();
    return nullptr;
}

// Takes over ownership of the node and appends it as the last child. Null, or a node that already
// has this owner, changes nothing.
void TVaultCodeObject::AdoptObject(TVaultCodeObject* child) {
    if (!child || child->m_owner == this) return;
    TVaultCodeObject* previous = child->m_owner;
    std::unique_ptr<TVaultCodeObject> held;
    if (previous) {
        auto& siblings = previous->m_objects;
        const auto it =
            std::find_if(siblings.begin(), siblings.end(),
                         [child](const std::unique_ptr<TVaultCodeObject>& p) { return p.get() == child; });
        if (it != siblings.end()) {
            // The pointer is moved out before the erase, which then destroys an empty entry and
            // not the node.
            held = std::move(*it);
            siblings.erase(it);
        }
    }
    // The node was in no child list, so ownership starts here: it must have been allocated with
    // new, and the caller must not delete it.
    if (!held) held.reset(child);
    child->m_owner = this;
    child->m_isChild = true;
    m_objects.push_back(std::move(held));
    // By now the node is in its new place, so OwnerChanged and both change reports see the
    // finished move.
    child->OwnerChanged();
    if (previous) previous->Changed();
    Changed();
}

// Copies the name and the positions only; children, owner and links stay as they are.
void TVaultCodeObject::Assign(const TVaultCodeObject& source) {
    SetName(source.Name());
    m_startPos = source.m_startPos;
    m_endPos = source.m_endPos;
}

void TVaultCodeObject::Fixup() {
    for (const auto& child : m_objects)
        child->Fixup();
}

void TVaultCodeObject::Organize() {
    for (const auto& child : m_objects)
        child->Organize();
}

void TVaultCodeObject::Reset() {
    for (const auto& child : m_objects)
        child->Reset();
}

void TVaultCodeObject::Sort() {
    SortObjects(VaultCodeNameLess);
}

void TVaultCodeObject::SortObjects(
    const std::function<bool(const TVaultCodeObject*, const TVaultCodeObject*)>& less) {
    // A stable sort keeps children that compare equal in their present order.
    std::stable_sort(m_objects.begin(), m_objects.end(),
                     [&less](const std::unique_ptr<TVaultCodeObject>& a,
                             const std::unique_ptr<TVaultCodeObject>& b) { return less(a.get(), b.get()); });
}

void TVaultCodeObject::MovePos(TVaultTextPos& pos, const TVaultTextPos& origin, const TVaultTextPos& delta,
                               bool moveOrigin) {
    if (pos.Line <= 0) return; // never placed in a text
    if (!(pos.Offset > origin.Offset || (pos.Offset == origin.Offset && moveOrigin))) return;
    // The lines are compared before Line is shifted; afterwards a position from the edited line
    // might no longer match.
    if (pos.Line == origin.Line) pos.Column += delta.Column;
    pos.Line += delta.Line;
    pos.Offset += delta.Offset;
}

void TVaultCodeObject::Move(const TVaultTextPos& origin, const TVaultTextPos& delta, bool moveOrigin) {
    // A locked node holds back its whole subtree, not just its own positions.
    if (IsLocked()) return;
    MovePos(m_startPos, origin, delta, moveOrigin);
    MovePos(m_endPos, origin, delta, moveOrigin);
    for (const auto& child : m_objects)
        child->Move(origin, delta, moveOrigin);
}

// Locks are counted and passed down to the children, so each Lock needs its own Unlock.
void TVaultCodeObject::Lock() {
    for (const auto& child : m_objects)
        child->Lock();
    ++m_lockCount;
}

void TVaultCodeObject::Unlock() {
    if (!IsLocked()) return;
    for (const auto& child : m_objects)
        child->Unlock();
    --m_lockCount;
}

void TVaultCodeObject::Read(TVaultCodeReader& reader) {
    m_startPos = reader.Position();
    InternalRead(reader);
    m_endPos = reader.Position();
}

void TVaultCodeObject::Write(TVaultCodeWriter& writer) {
    // An empty node gets a range of no length and writes no margin.
    if (IsEmpty()) {
        m_startPos = writer.Position();
        m_endPos = m_startPos;
        return;
    }
    // The margin comes before the start is recorded, so the node's range begins at its own text.
    writer.WriteMargin();
    m_startPos = writer.Position();
    InternalWrite(writer);
    m_endPos = writer.Position();
}

// This goes through Write, so the positions of the node afterwards refer to the temporary text.
QString TVaultCodeObject::AsString() {
    TVaultCodeWriter writer{QString()};
    Write(writer);
    return VaultCodeWriter::BufferText(*writer.Stream());
}

void TVaultCodeObject::SetAsString(const QString& text) {
    // The old content goes first, or the nodes read would join the existing children.
    Clear();
    TVaultCodeReader reader(text);
    Read(reader);
}

bool TVaultCodeObject::AtInstance(const TVaultCodeNodeClass& nodeClass, TVaultCodeReader& reader,
                                  QString* name) {
    // The destructor puts the reader back on every way out, an exception included, so a test
    // consumes no input.
    struct Restore {
        TVaultCodeReader& reader;
        TVaultTextPos position;
        ~Restore() { reader.SetPosition(position); }
    } restore{reader, reader.Position()};
    return nodeClass.InternalAtInstance(reader, name);
}

// Reads a token and does not go back; AtInstance restores the position when the test runs through
// it. An empty keyword never matches and reads nothing.
bool TVaultCodeObject::AtKeyword(TVaultCodeReader& reader, const QString& keyword) {
    return !keyword.isEmpty() && reader.ReadToken().compare(keyword, Qt::CaseInsensitive) == 0;
}

// The classes are tried in the order given and the first match wins, so a narrower form must come
// before a more general one that would also accept its text.
void TVaultCodeObject::ReadObjects(TVaultCodeReader& reader,
                                   std::initializer_list<TVaultCodeNodeClass> classes) {
    while (!reader.Finished()) {
        const TVaultTextPos start = reader.Position();
        reader.SkipBlanks();
        const TVaultCodeNodeClass* found = nullptr;
        for (const TVaultCodeNodeClass& nodeClass : classes)
            if (AtInstance(nodeClass, reader)) {
                found = &nodeClass;
                break;
            }
        if (!found) {
            // The blanks skipped before the failed tests are given back to whoever reads next.
            reader.SetPosition(start);
            return;
        }
        found->Create(this)->Read(reader);
        // A node that read nothing would be found again and again: the sequence ends there.
        if (reader.Position().Offset == start.Offset) return;
    }
}

bool VaultCodeNameLess(const TVaultCodeObject* a, const TVaultCodeObject* b) {
    return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
}

// Finds the neighbours a node has, or would have, in sorted order: for B among A and C, prior is A
// and next is C. The node takes part even if the filter rejects it or it is not a candidate. False
// means it has no neighbour.
bool VaultCodeFindNearest(const QList<TVaultCodeObject*>& candidates, TVaultCodeObject* node,
                          TVaultCodeObject*& prior, TVaultCodeObject*& next,
                          const std::function<bool(const TVaultCodeObject*)>& filter,
                          const std::function<bool(const TVaultCodeObject*, const TVaultCodeObject*)>& less) {
    prior = nullptr;
    next = nullptr;
    QList<TVaultCodeObject*> list;
    for (TVaultCodeObject* candidate : candidates)
        if (candidate == node || !filter || filter(candidate)) list.append(candidate);
    // Appended last and sorted stably, a node from outside comes after candidates that compare
    // equal to it.
    if (!list.contains(node)) list.append(node);
    std::stable_sort(list.begin(), list.end(), less ? less : VaultCodeNameLess);
    const qsizetype index = list.indexOf(node);
    if (index > 0) prior = list.at(index - 1);
    if (index + 1 < list.size()) next = list.at(index + 1);
    return prior || next;
}

// --- TVaultCodeObjectLink ---

TVaultCodeObjectLink::~TVaultCodeObjectLink() {
    if (m_instance) m_instance->m_links.removeOne(this);
}

// Keeps both sides of the link in step, but calls no hooks and leaves the name alone; that is left
// to the callers.
void TVaultCodeObjectLink::Attach(TVaultCodeObject* instance) {
    if (m_instance) m_instance->m_links.removeOne(this);
    m_instance = instance;
    if (m_instance) m_instance->m_links.append(this);
}

void TVaultCodeObjectLink::InstanceFreed() {
    // No detach hook: the instance is half gone, and whoever it concerns is told by its own
    // destructor.
    m_name = m_instance->Name();
    Attach(nullptr);
}

// Resolves on demand; while nothing is found, each call tries again.
TVaultCodeObject* TVaultCodeObjectLink::Instance() {
    if (!m_instance && !m_name.isEmpty()) Resolve();
    return m_instance;
}

void TVaultCodeObjectLink::SetInstance(TVaultCodeObject* instance) {
    if (instance == m_instance) return;
    ChangeInstance(instance);
}

QString TVaultCodeObjectLink::Name() const {
    return m_instance ? m_instance->Name() : m_name;
}

void TVaultCodeObjectLink::SetName(const QString& name) {
    // A name differing only in case keeps the instance. Detaching clears m_name, so the new name
    // has to be stored afterwards.
    if (name.compare(Name(), Qt::CaseInsensitive) != 0 && m_instance) ChangeInstance(nullptr);
    m_name = name;
}

void TVaultCodeObjectLink::Resolve() {
    if (m_name.isEmpty()) return;
    // A failed search changes nothing, so the name stays for a later attempt.
    if (TVaultCodeObject* found = FindInstance()) SetInstance(found);
}

// BeforeDetach runs while the old instance is still attached, AfterAttach once the new one and its
// name are in place.
void TVaultCodeObjectLink::ChangeInstance(TVaultCodeObject* instance) {
    if (m_instance) BeforeDetach();
    Attach(instance);
    if (m_instance) {
        m_name = m_instance->Name();
        AfterAttach();
    } else {
        // Detaching on purpose also forgets the name, or the next call to Instance could bring the
        // node back.
        m_name.clear();
    }
}
