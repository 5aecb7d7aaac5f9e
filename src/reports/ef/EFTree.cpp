/*
 * Keeps a tree of named nodes, where a parent owns its children in order and each child points
 * back to it, and reads and writes values by paths such as "a/b". Path access goes through
 * FindNode, which holds the tree's lock during the search. Getters fall back to a default when the
 * node is missing, while setters create the nodes that the path lacks. Assign and Merge copy nodes
 * from another tree, and first copy a source that lies inside the target. Node pointers handed out
 * stay owned by the tree and end with the node.
 */
#include "reports/ef/EFTree.h"

#include "platform/SysUtils.h"
#include "platform/db/Field.h"
#include "reports/ef/EFLocalization.h"
#include "reports/ef/EFMacros.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
[[noreturn]] void RaiseNodeNotFound(const QString& nameOrPath) {
    throw EEFError(Format(EFLocalization::_(QStringLiteral("Node %s not found.")), {nameOrPath}));
}

// Uses the engine of the current context if a hook supplies one, so the same text may expand
// differently from one context to another.
QString Expanded(const QString& text) {
    return TEFMacroExpansionEngine::Instance().Expanded(text);
}

// Compares the values as text, so values of different types match when their texts do.
bool SameValueText(const QVariant& a, const QVariant& b) {
    return SameText(EFVariant::VarToStr(a), EFVariant::VarToStr(b));
}
} // namespace

// ---------------------------------------------------------------- TEFTree

TEFTree::TEFTree() = default;

TEFTree::~TEFTree() = default;

// The new node has no parent yet; AddChild sets it.
std::unique_ptr<TEFNode> TEFTree::CreateChild(const QString& name) const {
    return std::make_unique<TEFNode>(name);
}

void TEFTree::Lock() {
    m_lock.lock();
    // Owner and depth are written only after the mutex is held, so the two always describe the
    // present holder.
    m_lockOwner.store(std::this_thread::get_id());
    ++m_lockDepth;
}

void TEFTree::Unlock() {
    // A call from a thread that doesn't hold the lock is ignored. The owner is tested first, so
    // only the holder goes on to read the depth.
    if (m_lockOwner.load() != std::this_thread::get_id() || m_lockDepth == 0) return;
    // The owner is cleared before the mutex is released; afterwards this could wipe out the id of
    // the next holder.
    if (--m_lockDepth == 0) m_lockOwner.store(std::thread::id());
    m_lock.unlock();
}

void TEFTree::BeforeSave() {
    for (const auto& node : m_nodes)
        node->BeforeSave();
}

// The copy is a plain TEFTree whatever the class of the source.
std::unique_ptr<TEFTree> TEFTree::Clone(const TEFTree& source, const TEFNodeProc& proc) {
    auto tree = std::make_unique<TEFTree>();
    tree->Assign(source, proc);
    return tree;
}

TEFTree* TEFTree::Root() {
    return this;
}

void TEFTree::Clear() {
    ClearChildren();
}

// A tree contains itself and its descendants at any depth. Assign and Merge ask this to learn
// whether changing this tree would also change their source.
bool TEFTree::Contains(const TEFTree& other) const {
    if (&other == this) return true;
    const auto* node = dynamic_cast<const TEFNode*>(&other);
    return node && HasChild(node, true);
}

// Clears before it copies, so the source must not lie in this tree; Assign sees to that. Each
// child is filled with its own subtree before it is attached.
void TEFTree::AssignTreePart(const TEFTree& source, const TEFNodeProc& proc) {
    ClearChildren();
    m_annotations = source.m_annotations;
    for (const auto& child : source.m_nodes) {
        std::unique_ptr<TEFNode> copy = CreateChild(child->Name());
        copy->Assign(*child, proc);
        AddChild(std::move(copy));
    }
}

void TEFTree::Assign(const TEFTree& source, const TEFNodeProc& proc) {
    // Assigning a tree to itself would clear the very children to be copied.
    if (&source == this) return;
    // With the tree itself ruled out above, a contained source is a descendant and thus a TEFNode,
    // which makes the static_cast below valid.
    if (Contains(source)) {
        // the source would be freed by the clearing: copy it first
        const std::unique_ptr<TEFNode> copy = TEFNode::Clone(static_cast<const TEFNode&>(source));
        AssignTreePart(*copy, proc);
        return;
    }
    AssignTreePart(source, proc);
}

// A child whose name exists here is overwritten through Assign, not merged level by level; the
// others are cloned and appended. If the source holds a name twice, the second is assigned over
// the first.
void TEFTree::Merge(const TEFTree& source) {
    if (Contains(source)) {
        // The clone stands outside this tree, so the nested call goes straight to the loop, which
        // can then change children without touching its source.
        const std::unique_ptr<TEFTree> copy = TEFTree::Clone(source);
        Merge(*copy);
        return;
    }
    for (const auto& child : source.m_nodes) {
        // a name holding "/" is one child's name here, never a path
        if (TEFNode* existing = FindChild(child->Name()))
            existing->Assign(*child);
        else
            AddChild(TEFNode::Clone(*child));
    }
}

// Expects the caller to hold the lock. If only a exists, "a/b/c" with createMissingNodes adds b
// under a and c under b, and returns c. Without the flag the first missing part ends the search.
TEFNode* TEFTree::FindNodeUnlocked(const QString& path, bool createMissingNodes) {
    // Most paths are a single name: they need no list of parts.
    if (!path.contains(u'/')) return FindChild(path, createMissingNodes);
    const QStringList parts = path.split(u'/');
    TEFTree* current = this;
    TEFNode* found = nullptr;
    for (const QString& part : parts) {
        found = current->FindChild(part, createMissingNodes);
        if (!found) return nullptr;
        current = found;
    }
    return found;
}

// An empty path finds nothing, even with createMissingNodes. The lock covers the search only: a
// caller that needs the node to stay while other threads work on the tree holds Lock around both.
TEFNode* TEFTree::FindNode(const QString& path, bool createMissingNodes) {
    if (path.isEmpty()) return nullptr;
    Lock();
    // The guard releases the lock on an exception as well, such as one from creating a node.
    const auto unlock = qScopeGuard([this] { Unlock(); });
    return FindNodeUnlocked(path, createMissingNodes);
}

// The order of the paths is their priority: the first that exists wins, and none is created.
TEFNode* TEFTree::FindNode(const QStringList& paths) {
    for (const QString& path : paths)
        if (TEFNode* node = FindNode(path)) return node;
    return nullptr;
}

QString TEFTree::GetPath() const {
    return QString();
}

TEFNode* TEFTree::Children(int index) const {
    if (index < 0 || index >= ChildCount()) RaiseListIndexError(index);
    return m_nodes[size_t(index)].get();
}

// Takes ownership. The returned pointer stays valid when the list grows, since only the owning
// pointers move, not the nodes.
TEFNode* TEFTree::AddChild(std::unique_ptr<TEFNode> node) {
    EFAssert(node != nullptr, "node");
    node->m_parent = this;
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

// Adds a node even if the name is already taken; a search by name then still returns the earlier
// one.
TEFNode* TEFTree::AddChild(const QString& name) {
    EFAssert(!name.isEmpty(), "node name");
    return AddChild(CreateChild(name));
}

TEFNode* TEFTree::AddChild(const QString& name, const QVariant& value) {
    TEFNode* node = AddChild(name);
    node->SetValue(value);
    return node;
}

TEFNode* TEFTree::FindChild(const QString& name, bool createMissingNode, bool recursively) {
    TEFNode* found =
        FindChildByPredicate([&name](const TEFNode& n) { return SameText(n.m_name, name); }, recursively);
    // A recursive search may find the name at any depth, but a missing node is created as a direct
    // child.
    if (!found && createMissingNode) found = AddChild(name);
    return found;
}

TEFNode* TEFTree::FindChildByNameAndValue(const QString& name, const QVariant& value, bool recursively) {
    return FindChildByPredicate(
        [&](const TEFNode& n) { return SameText(n.m_name, name) && SameValueText(n.m_value, value); },
        recursively);
}

TEFNode* TEFTree::FindChildByValue(const QVariant& value, bool recursively) {
    return FindChildByPredicate([&](const TEFNode& n) { return SameValueText(n.m_value, value); },
                                recursively);
}

// Depth first: a child is tested before its descendants, and these before its next sibling. If a
// holds an x and a second x follows a, the recursive search returns the one inside a.
TEFNode* TEFTree::FindChildByPredicate(const TEFNodePredicate& predicate, bool recursively) {
    for (const auto& child : m_nodes) {
        if (predicate(*child)) return child.get();
        if (recursively)
            if (TEFNode* found = child->FindChildByPredicate(predicate, true)) return found;
    }
    return nullptr;
}

bool TEFTree::HasChild(const QString& name, bool recursively) {
    return FindChild(name, false, recursively) != nullptr;
}

// Looks for this very node by address; an equal name or value doesn't count.
bool TEFTree::HasChild(const TEFNode* child, bool recursively) const {
    if (!child) return false;
    for (const auto& node : m_nodes) {
        if (node.get() == child) return true;
        if (recursively && node->HasChild(child, true)) return true;
    }
    return false;
}

// An empty predicate accepts every child. The loop runs over the live list, so proc must not add
// or remove children of this tree; ToArray gives a separate list for that.
void TEFTree::EnumChildren(const TEFNodePredicate& predicate, const std::function<void(TEFNode&)>& proc) {
    for (const auto& child : m_nodes)
        if (!predicate || predicate(*child)) proc(*child);
}

// The name is taken literally: a "/" in it doesn't separate parts as it does in GetNode.
TEFNode* TEFTree::ChildByName(const QString& name) {
    TEFNode* node = FindChild(name);
    if (!node) RaiseNodeNotFound(name);
    return node;
}

TEFNode* TEFTree::GetNode(const QString& path, bool createMissingNodes) {
    TEFNode* node = FindNode(path, createMissingNodes);
    // With createMissingNodes, only an empty path leads here.
    if (!node) RaiseNodeNotFound(path);
    return node;
}

void TEFTree::DeleteNode(const QString& path) {
    if (TEFNode* node = FindNode(path)) node->Delete();
}

// Passes ownership to the caller, or returns null if the node isn't a direct child.
std::unique_ptr<TEFNode> TEFTree::ExtractChild(TEFNode* node) {
    auto it = std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto& p) { return p.get() == node; });
    if (it == m_nodes.end()) return nullptr;
    // The pointer is moved out before the erase, which would otherwise free the node.
    std::unique_ptr<TEFNode> result = std::move(*it);
    m_nodes.erase(it);
    result->m_parent = nullptr;
    return result;
}

void TEFTree::RemoveChild(TEFNode* node) {
    // The returned owner is dropped at once, which frees the node.
    ExtractChild(node);
}

void TEFTree::ClearChildren() {
    // detach first, so a child's destructor never sees a half-cleared parent
    std::vector<std::unique_ptr<TEFNode>> nodes;
    nodes.swap(m_nodes);
}

// The function returns a negative number when its first node belongs first. Equal nodes keep their
// order, so among children of one name the same one is still found first.
void TEFTree::Sort(const TEFNodeCompareFunc& compare) {
    EFAssert(bool(compare), "compare function");
    std::stable_sort(m_nodes.begin(), m_nodes.end(),
                     [&compare](const auto& a, const auto& b) { return compare(*a, *b) < 0; });
}

// ---- getters

QVariant TEFTree::GetValue(const QString& path, const QVariant& defaultValue) {
    const TEFNode* node = FindNode(path);
    // As in the getters below, the default stands in for a missing node only; a node that exists
    // answers with its own value, even an empty one.
    return node ? node->Value() : defaultValue;
}

QString TEFTree::GetString(const QString& path, const QString& defaultValue) {
    const TEFNode* node = FindNode(path);
    if (!node) return defaultValue;
    const QString text = node->AsString();
    // Text starting with "_(" is translated on reading, so the node keeps the original. The
    // default has already been returned above, untranslated.
    return text.startsWith(QLatin1String("_(")) ? EFLocalization::_(text) : text;
}

QString TEFTree::GetExpandedString(const QString& path, const QString& defaultValue) {
    // Macros are expanded in the default as well.
    return Expanded(GetString(path, defaultValue));
}

qint64 TEFTree::GetInteger(const QString& path, qint64 defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsInteger() : defaultValue;
}

double TEFTree::GetFloat(const QString& path, double defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsFloat() : defaultValue;
}

bool TEFTree::GetBoolean(const QString& path, bool defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsBoolean() : defaultValue;
}

QChar TEFTree::GetChar(const QString& path, QChar defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsChar() : defaultValue;
}

TDateTime TEFTree::GetDate(const QString& path, TDateTime defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsDate() : defaultValue;
}

TObject* TEFTree::GetObject(const QString& path, TObject* defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsObject() : defaultValue;
}

QStringList TEFTree::GetStringArray(const QString& path, const QStringList& defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsStringArray() : defaultValue;
}

EFStrUtils::TEFPairs TEFTree::GetPairs(const QString& path, const EFStrUtils::TEFPairs& defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->AsPairs() : defaultValue;
}

QString TEFTree::GetChildrenAsStrings(const QString& path, const QString& separator, const QString& connector,
                                      const QString& defaultValue) {
    const TEFNode* node = FindNode(path);
    // The default serves twice: for a missing node here, and passed on for the node's own use.
    return node ? node->GetChildStrings(separator, connector, defaultValue) : defaultValue;
}

QString TEFTree::GetChildrenAsExpandedStrings(const QString& path, const QString& separator,
                                              const QString& connector, const QString& defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->GetExpandedChildStrings(separator, connector, defaultValue) : defaultValue;
}

EFStrUtils::TEFPairs TEFTree::GetChildrenAsPairs(const QString& path, bool expandMacrosInValues,
                                                 const EFStrUtils::TEFPairs& defaultValue) {
    const TEFNode* node = FindNode(path);
    return node ? node->GetChildPairs(expandMacrosInValues) : defaultValue;
}

int TEFTree::GetChildrenAsStrings(const QString& path, QStringList& strings) {
    // Cleared before the lookup, so a missing path leaves an empty list and a count of 0, not the
    // caller's old lines.
    strings.clear();
    const TEFNode* node = FindNode(path);
    if (node) node->GetChildStrings(strings);
    return int(strings.size());
}

// ---- setters

void TEFTree::SetValue(const QString& path, const QVariant& value) {
    // Like the other setters, this creates each missing node on the path; an empty path raises the
    // not-found error.
    GetNode(path, true)->SetValue(value);
}

void TEFTree::SetString(const QString& path, const QString& value) {
    GetNode(path, true)->SetAsString(value);
}

void TEFTree::SetInteger(const QString& path, qint64 value) {
    GetNode(path, true)->SetAsInteger(value);
}

void TEFTree::SetFloat(const QString& path, double value) {
    GetNode(path, true)->SetAsFloat(value);
}

void TEFTree::SetBoolean(const QString& path, bool value) {
    GetNode(path, true)->SetAsBoolean(value);
}

void TEFTree::SetObject(const QString& path, TObject* value) {
    GetNode(path, true)->SetAsObject(value);
}

// Replaces all former children of the node. A line is split at its first "=", so "a=b=c" gives a
// the value "b=c", and a line without one gets an empty value. Repeated names become separate
// children, and an empty name fails the check in AddChild.
void TEFTree::SetChildrenAsStrings(const QString& path, const QStringList& strings) {
    TEFNode* node = GetNode(path, true);
    node->ClearChildren();
    for (const QString& line : strings) {
        const qsizetype eq = line.indexOf(u'=');
        const QString name = eq < 0 ? line : line.left(eq);
        const QString value = eq < 0 ? QString() : line.mid(eq + 1);
        node->AddChild(name)->SetAsString(value);
    }
}

// Updates the child named like the field or creates it, leaving other children alone. FindChild
// keeps a "/" in a field name as part of the name.
void TEFTree::AddFieldsAsChildren(const TFields& fields) {
    for (const auto& field : fields)
        FindChild(field->FieldName(), true)->AssignFieldValue(*field);
}

// ---- annotations

void TEFTree::AddAnnotation(const QString& annotation) {
    m_annotations << annotation;
}

void TEFTree::AssignAnnotations(const QStringList& annotations) {
    m_annotations = annotations;
}

QString TEFTree::GetAnnotation(int index) const {
    if (index < 0 || index >= m_annotations.size()) RaiseListIndexError(index);
    return m_annotations[index];
}

void TEFTree::SetAnnotation(int index, const QString& annotation) {
    // Only an existing entry can be replaced; AddAnnotation is the way to append.
    if (index < 0 || index >= m_annotations.size()) RaiseListIndexError(index);
    m_annotations[index] = annotation;
}

// The list is a snapshot in child order: it stays the same when children are later added or
// sorted, but its pointers don't keep the nodes alive.
std::vector<TEFNode*> TEFTree::ToArray() const {
    std::vector<TEFNode*> result;
    result.reserve(m_nodes.size());
    for (const auto& node : m_nodes)
        result.push_back(node.get());
    return result;
}

// ---------------------------------------------------------------- TEFPersistentTree

void TEFPersistentTree::Assign(const TEFTree& source, const TEFNodeProc& proc) {
    TEFTree::Assign(source, proc);
    // The name is taken over only from another persistent tree; after a plain source this tree
    // keeps its own.
    if (const auto* persistent = dynamic_cast<const TEFPersistentTree*>(&source))
        m_persistentName = persistent->m_persistentName;
}
