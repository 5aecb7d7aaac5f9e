#pragma once

#include "reports/ef/EFDataTypes.h"
#include "reports/ef/EFStrUtils.h"
#include "reports/ef/EFTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TEFNode;
class TEFComponentConfig;
class TField;
class TFields;

using TEFNodeProc = std::function<void(const TEFNode& source, TEFNode& target)>;
using TEFNodePredicate = std::function<bool(const TEFNode& node)>;
// Negative, zero or positive as the first node sorts before, with or after the second.
using TEFNodeCompareFunc = std::function<int(const TEFNode& a, const TEFNode& b)>;

// An ordered tree of named, typed values with comment lines attached. Names are matched
// without regard to case; paths join names with "/". The tree owns its nodes.
class TEFTree : public TObject {
public:
    TEFTree();
    ~TEFTree() override;
    TEFTree(const TEFTree&) = delete;
    TEFTree& operator=(const TEFTree&) = delete;

    // A new child for a name; descendants choose the node class by name.
    virtual std::unique_ptr<TEFNode> CreateChild(const QString& name) const;
    // The tree's own lock, held by path lookups so several threads may query one tree.
    // Unlock from a thread that does not hold the lock does nothing.
    void Lock();
    void Unlock();
    virtual void BeforeSave();
    static std::unique_ptr<TEFTree> Clone(const TEFTree& source, const TEFNodeProc& proc = {});
    virtual TEFTree* Root();
    virtual void Clear();
    // Replaces this tree's children and annotations by copies of the source's.
    virtual void Assign(const TEFTree& source, const TEFNodeProc& proc = {});
    // Each child of the source is assigned to the child of the same name here, or appended as a copy.
    void Merge(const TEFTree& source);
    // Empty path: nothing on a tree, the node itself on a node.
    virtual TEFNode* FindNode(const QString& path, bool createMissingNodes = false);
    // The node of the first path that finds one.
    TEFNode* FindNode(const QStringList& paths);
    virtual QString GetPath() const;

    int ChildCount() const { return int(m_nodes.size()); }
    TEFNode* Children(int index) const;
    int AnnotationCount() const { return int(m_annotations.size()); }
    QString Annotations(int index) const { return GetAnnotation(index); }
    const QStringList& AnnotationList() const { return m_annotations; }

    TEFNode* AddChild(std::unique_ptr<TEFNode> node);
    TEFNode* AddChild(const QString& name);
    TEFNode* AddChild(const QString& name, const QVariant& value);
    TEFNode* FindChild(const QString& name, bool createMissingNode = false, bool recursively = false);
    TEFNode* FindChildByNameAndValue(const QString& name, const QVariant& value, bool recursively = false);
    TEFNode* FindChildByValue(const QVariant& value, bool recursively = false);
    TEFNode* FindChildByPredicate(const TEFNodePredicate& predicate, bool recursively = false);
    bool HasChild(const QString& name, bool recursively = false);
    bool HasChild(const TEFNode* child, bool recursively = false) const;
    void EnumChildren(const TEFNodePredicate& predicate, const std::function<void(TEFNode&)>& proc);
    // The direct child; EEFError "Node %s not found." when missing.
    TEFNode* ChildByName(const QString& name);
    // FindNode, or EEFError "Node %s not found." with the path.
    TEFNode* GetNode(const QString& path, bool createMissingNodes = false);
    void DeleteNode(const QString& path);
    void RemoveChild(TEFNode* node);
    // Takes a child out of the tree and hands it over.
    std::unique_ptr<TEFNode> ExtractChild(TEFNode* node);
    void ClearChildren();
    void Sort(const TEFNodeCompareFunc& compare);

    // Getters: the node at the path, or the default when there is none.
    QVariant GetValue(const QString& path, const QVariant& defaultValue = QVariant());
    // A text written as "_(" text ")" comes back translated.
    QString GetString(const QString& path, const QString& defaultValue = QString());
    QString GetExpandedString(const QString& path, const QString& defaultValue = QString());
    qint64 GetInteger(const QString& path, qint64 defaultValue = 0);
    double GetFloat(const QString& path, double defaultValue = 0);
    bool GetBoolean(const QString& path, bool defaultValue = false);
    QChar GetChar(const QString& path, QChar defaultValue = QChar());
    TDateTime GetDate(const QString& path, TDateTime defaultValue = 0);
    TObject* GetObject(const QString& path, TObject* defaultValue = nullptr);
    QStringList GetStringArray(const QString& path, const QStringList& defaultValue = {});
    EFStrUtils::TEFPairs GetPairs(const QString& path, const EFStrUtils::TEFPairs& defaultValue = {});
    QString GetChildrenAsStrings(const QString& path, const QString& separator, const QString& connector,
                                 const QString& defaultValue = QString());
    QString GetChildrenAsExpandedStrings(const QString& path, const QString& separator,
                                         const QString& connector, const QString& defaultValue = QString());
    EFStrUtils::TEFPairs GetChildrenAsPairs(const QString& path, bool expandMacrosInValues,
                                            const EFStrUtils::TEFPairs& defaultValue = {});
    // One "name=value" line per child; answers the number of lines.
    int GetChildrenAsStrings(const QString& path, QStringList& strings);

    // Setters: the node at the path, created when missing.
    void SetValue(const QString& path, const QVariant& value);
    void SetString(const QString& path, const QString& value);
    void SetInteger(const QString& path, qint64 value);
    void SetFloat(const QString& path, double value);
    void SetBoolean(const QString& path, bool value);
    void SetObject(const QString& path, TObject* value);
    // Replaces the node's children by one string child per "name=value" line.
    void SetChildrenAsStrings(const QString& path, const QStringList& strings);
    // Each field's value goes to the child named after it, created when missing.
    void AddFieldsAsChildren(const TFields& fields);

    void AddAnnotation(const QString& annotation);
    void AssignAnnotations(const QStringList& annotations);
    QString GetAnnotation(int index) const;
    void SetAnnotation(int index, const QString& annotation);

    std::vector<TEFNode*> ToArray() const;
    std::vector<std::unique_ptr<TEFNode>>::const_iterator begin() const { return m_nodes.begin(); }
    std::vector<std::unique_ptr<TEFNode>>::const_iterator end() const { return m_nodes.end(); }

protected:
    // The source itself or a node under this tree: copying from it would read what is being cleared.
    bool Contains(const TEFTree& other) const;
    void AssignTreePart(const TEFTree& source, const TEFNodeProc& proc);

private:
    TEFNode* FindNodeUnlocked(const QString& path, bool createMissingNodes);

    std::vector<std::unique_ptr<TEFNode>> m_nodes;
    QStringList m_annotations;
    std::recursive_mutex m_lock;
    std::atomic<std::thread::id> m_lockOwner;
    int m_lockDepth = 0;

    friend class TEFNode;
};

// A node of a settings tree: a name, a value held as a variant with its data type, children.
class TEFNode : public TEFTree {
public:
    explicit TEFNode(const QString& name = QString(), const QVariant& value = QVariant());
    ~TEFNode() override;

    static std::unique_ptr<TEFNode> Clone(const TEFNode& source, const TEFNodeProc& proc = {});
    TEFTree* Root() override;
    void Clear() override;
    void Assign(const TEFTree& source, const TEFNodeProc& proc = {}) override;
    TEFNode* FindNode(const QString& path, bool createMissingNodes = false) override;
    using TEFTree::FindNode;
    QString GetPath() const override;

    virtual QString GetName() const { return m_name; }
    QString Name() const { return GetName(); }
    void Rename(const QString& newName) { m_name = newName; }
    TEFTree* Parent() const { return m_parent; }
    // Position among the parent's children; -1 without parent.
    int Index() const;
    // Removes the node from its parent, which frees it.
    void Delete();

    // The data type once set; otherwise the one the value suggests, kept from then on.
    virtual TEFDataType* GetDataType() const;
    TEFDataType* DataType() const { return GetDataType(); }
    void SetDataType(TEFDataType* dataType) { m_dataType = dataType; }
    void LockDataType() { ++m_dataTypeLockCount; }
    void UnlockDataType() {
        if (m_dataTypeLockCount > 0) --m_dataTypeLockCount;
    }
    bool IsDataTypeLocked() const { return m_dataTypeLockCount > 0 && m_dataType.load(); }
    // Holds the data type for a scope: values set meanwhile are converted to it.
    class DataTypeLock {
    public:
        explicit DataTypeLock(TEFNode& node) : m_node(node) { m_node.LockDataType(); }
        ~DataTypeLock() { m_node.UnlockDataType(); }
        DataTypeLock(const DataTypeLock&) = delete;
        DataTypeLock& operator=(const DataTypeLock&) = delete;

    private:
        TEFNode& m_node;
    };
    virtual bool GetEmptyAsNull() const;

    const QVariant& Value() const { return m_value; }
    virtual void SetValue(const QVariant& value);
    using TEFTree::SetValue;
    void AssignValue(const TEFNode* source);
    virtual void SetToNull(bool forceChangeNotification = false);
    bool IsNull() const { return EFVariant::IsNull(m_value); }
    bool EqualsNode(const TEFNode& node) const;
    bool EqualsValue(const QVariant& value) const;

    // How the value was written in its source: a double quote, "|", ">" or empty.
    const QString& ValueAttributes() const { return m_valueAttributes; }
    void SetValueAttributes(const QString& attributes) { m_valueAttributes = attributes; }
    bool IsMultiLineWithNLValue() const;
    bool IsMultiLineValue() const;

    void SetAsYamlValue(const QString& value, const FormatSettings& fs);
    void SetAsJSONValue(const QString& value, bool useJSDateFormat, const FormatSettings& fs);
    // Exchange the value with a dataset field or a query parameter through the data type. A node
    // with neither a data type nor a value takes the field's own kind (a date field gives a Date node).
    void AssignFieldValue(const TField& field);
    void AssignValueToField(TField& field) const;
    void AssignValueToParam(TParam& param) const;
    // Names the parameter after the node, then hands it the value.
    void AssignToParam(TParam& param) const;

    QString AsString() const;
    void SetAsString(const QString& value);
    QChar AsChar() const;
    void SetAsChar(QChar value);
    QStringList AsStringArray() const;
    void SetAsStringArray(const QStringList& value);
    EFStrUtils::TEFPair AsPair() const;
    EFStrUtils::TEFPair AsExpandedPair() const;
    EFStrUtils::TEFPairs AsPairs() const;
    void SetAsPairs(const EFStrUtils::TEFPairs& value);
    QString AsExpandedString() const;
    qint64 AsInteger() const;
    void SetAsInteger(qint64 value);
    TObject* AsObject() const;
    void SetAsObject(TObject* value);
    bool AsBoolean() const;
    void SetAsBoolean(bool value);
    TDateTime AsDate() const;
    void SetAsDate(TDateTime value);
    TDateTime AsTime() const;
    void SetAsTime(TDateTime value);
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value);
    Currency AsCurrency() const;
    void SetAsCurrency(Currency value);
    double AsFloat() const;
    void SetAsFloat(double value);
    double AsDecimal() const;
    void SetAsDecimal(double value);
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& value);

    // Children as text: name, connector and value of each, joined by the separator.
    QString GetChildStrings(const QString& separator, const QString& connector,
                            const QString& defaultValue = QString()) const;
    QString GetExpandedChildStrings(const QString& separator, const QString& connector,
                                    const QString& defaultValue = QString()) const;
    void GetChildStrings(QStringList& strings) const;
    void GetChildValues(QStringList& strings) const;
    void GetChildNames(QStringList& strings) const;
    QStringList GetChildNames() const;
    EFStrUtils::TEFPairs GetChildPairs(bool expandMacrosInValues) const;

protected:
    virtual void ValueChanging(const QVariant& oldValue, const QVariant& newValue, bool& accept);
    virtual void ValueChanged(const QVariant& oldValue, const QVariant& newValue);

private:
    static TEFDataType* DataTypeFor(const QVariant& value);
    // Chooses the data type named for a typed view (unless locked) and stores its conversion.
    template <class Convert> void SetTyped(const char* typeName, Convert convert);

    TEFTree* m_parent = nullptr;
    QVariant m_value;
    QString m_name;
    // A shared instance, not owned; set lazily by readers, which may run on several threads.
    mutable std::atomic<TEFDataType*> m_dataType = nullptr;
    QString m_valueAttributes;
    int m_dataTypeLockCount = 0;

    friend class TEFTree;
};

// A tree that knows where it is kept.
class TEFPersistentTree : public TEFTree {
public:
    const QString& PersistentName() const { return m_persistentName; }
    void SetPersistentName(const QString& name) { m_persistentName = name; }
    bool IsPersistent() const { return !m_persistentName.isEmpty(); }
    QString PersistentFileName() const { return GetPersistentFileName(); }
    void AfterLoad() { InternalAfterLoad(); }
    void Assign(const TEFTree& source, const TEFNodeProc& proc = {}) override;

protected:
    virtual QString GetPersistentFileName() const { return m_persistentName; }
    virtual void InternalAfterLoad() {}

private:
    QString m_persistentName;
};

namespace TEFTreeFactory {
// Reads a YAML file into an existing tree.
void ReloadFromFile(TEFTree& tree, const QString& fileName);
std::unique_ptr<TEFComponentConfig> LoadFromFile(const QString& fileName);
// The tree of a YAML file from its bytes, read before; errors name the file.
std::unique_ptr<TEFComponentConfig> LoadFromBytes(const QByteArray& bytes, const QString& fileName);
} // namespace TEFTreeFactory
