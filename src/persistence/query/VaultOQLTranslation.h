#pragma once

#include "persistence/query/VaultCommand.h"
#include "persistence/object/VaultConnector.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Turning a parsed command or subquery into SQL over the tables of a relational store: the
// tables that the attribute paths reach, the joins between them, short aliases, and the fixed
// criteria that keep the rows to the command's class. Each stored class has a table with the
// columns Class and Id; a reference with standard fields is stored in the columns named after
// its field name followed by Class and Id, a foreign-key reference in its ForeignKeyFields.

// How a query loads its objects: keys first, or in a burst with part or all of their values.
enum class TVaultLoadMode { lmKeysFirst, lmPartialBurst, lmFullBurst };

// One table reached by a path. The name lists the tables along the way, each step through a
// reference named by that reference's field ("Game.Team.Team"), so that two references to the
// same class reach two tables; the last part is the table's own name.
class TVaultTablePath {
public:
    explicit TVaultTablePath(const QString& name) : m_name(name) {}
    const QString& Name() const { return m_name; }
    bool IsOuterJoin() const { return m_isOuterJoin; }
    void SetIsOuterJoin(bool value) { m_isOuterJoin = value; }
    int Count() const { return int(m_joinClauses.size()); }
    const QString& JoinClauses(int index) const { return m_joinClauses.at(index); }
    // The clause's index; the existing one when the clause is there already (ignoring case).
    int AddJoinClause(const QString& joinClause);

private:
    QStringList m_joinClauses;
    bool m_isOuterJoin = false;
    QString m_name;
};

class TVaultTablePathList {
public:
    int Count() const { return int(m_paths.size()); }
    TVaultTablePath* Paths(int index) const { return m_paths.at(size_t(index)).get(); }
    int IndexOfName(const QString& tablePathName) const;
    int Add(const QString& tablePathName);
    void AddJoinClause(const QString& tablePathName, const QString& joinClause, bool isOuterJoin);
    void Clear();

private:
    std::vector<std::unique_ptr<TVaultTablePath>> m_paths;
};

class TVaultTranslationContext {
public:
    // Initialises at once (tables, joins, criteria); errors end the construction. A context
    // made with a parent belongs to that parent.
    TVaultTranslationContext(TVaultOQLStatement* statement, bool useStdFields, QChar quote,
                             const QString& delimiters, TVaultDataType idDataType,
                             TVaultLoadMode requestedLoadMode,
                             TVaultTranslationContext* parentContext = nullptr);
    ~TVaultTranslationContext();
    TVaultTranslationContext(const TVaultTranslationContext&) = delete;
    TVaultTranslationContext& operator=(const TVaultTranslationContext&) = delete;

    TVaultTranslationContext* CreateChildContext(TVaultOQLStatement* statement);
    // Takes ownership of a heap-made context (a context already here is left alone).
    void AddChildContext(TVaultTranslationContext* context);
    int IndexOfChildContext(const TVaultTranslationContext* childContext) const;
    bool HasParentContext() const { return m_parentContext != nullptr; }
    const TVaultTranslationContext* GetSubqueryContext(const TVaultOQLSubquery* subquery) const;
    void Clear();

    const VaultOQLAttributeMetadata* FindAttributeMetadata(const QString& pathText) const;
    // A table path's alias; EVaultError "Table path %s not found" for a name not in the list.
    QString GetTablePathAlias(const QString& tablePath) const;
    QString Qualify(const QString& tablePath, const QString& fieldName) const;
    QString QualifyPath(const QString& pathText) const;
    QString QuoteString(const QString& str) const;
    bool WriteCriterias(TVaultTextWriter& writer, bool includeWhere) const;
    void WriteTables(TVaultTextWriter& writer) const;

    int ChildContextCount() const { return int(m_childContexts.size()); }
    TVaultTranslationContext* ChildContexts(int index) const {
        return m_childContexts.at(size_t(index)).get();
    }
    int ChildContextIndex() const;
    int ChildContextLevel() const;
    TVaultOQLClassRef* ClassRef() const { return m_classRef; }
    TVaultTablePath* ClassTablePath() const { return TablePaths(0); }
    int CriteriaCount() const { return int(m_criteriaList.size()); }
    const QString& Criterias(int index) const { return m_criteriaList.at(index); }
    const QString& Delimiters() const { return m_delimiters; }
    TVaultDataType IdDataType() const { return m_idDataType; }
    const QString& ObjectClassName() const { return m_objectClassName; }
    const VaultOQLClassMetadata* ObjectClassMetadata() const { return m_objectClassMetadata; }
    TVaultTranslationContext* ParentContext() const { return m_parentContext; }
    QChar Quote() const { return m_quote; }
    TVaultOQLSpecifier* Specifier() const { return m_specifier; }
    TVaultOQLStatement* Statement() const { return m_statement; }
    QString TableName() const;
    QString TableAlias() const { return GetTablePathAlias(TableName()); }
    int TablePathCount() const { return m_tablePathList.Count(); }
    TVaultTablePath* TablePaths(int index) const { return m_tablePathList.Paths(index); }
    QString TablePathAliases(int index) const;
    TVaultLoadMode RequestedBurstLoadMode() const { return m_requestedLoadMode; }
    TVaultLoadMode ActualLoadMode() const { return m_actualLoadMode; }
    const QString& TableWithNoLockDirective() const { return m_tableWithNoLockDirective; }
    void SetTableWithNoLockDirective(const QString& value) { m_tableWithNoLockDirective = value; }
    bool UseStdFields() const { return m_useStdFields; }
    bool UseLowerCaseDelimitedIdents() const { return m_useLowerCaseDelimitedIdents; }
    // Builds the tables, joins and criteria again, since they hold delimited identifiers.
    void SetUseLowerCaseDelimitedIdents(bool value);

private:
    struct Resolved {
        QString tablePath;
        QString fieldName;
        const VaultOQLAttributeMetadata* attribute = nullptr; // of the last part that is an attribute
    };
    TVaultTranslationContext(TVaultOQLStatement* statement, bool useStdFields, QChar quote,
                             const QString& delimiters, TVaultDataType idDataType,
                             TVaultLoadMode requestedLoadMode, TVaultTranslationContext* parentContext,
                             bool lowerCase);
    Resolved Resolve(const QString& pathText) const;
    void SetClassRef(TVaultOQLClassRef* classRef);
    void Initialize();
    void AddPathTables(const TVaultOQLPath& path);
    void AddJoin(const QString& fromPath, const QString& fromField, const QString& toPath,
                 const QString& toField, bool isOuterJoin);
    void AddCriteria(const QString& criteria);
    bool IsBurst() const {
        return m_actualLoadMode == TVaultLoadMode::lmPartialBurst ||
               m_actualLoadMode == TVaultLoadMode::lmFullBurst;
    }

    std::vector<std::unique_ptr<TVaultTranslationContext>> m_childContexts;
    TVaultOQLClassRef* m_classRef = nullptr;
    QStringList m_criteriaList;
    QString m_delimiters;
    QString m_objectClassName;
    const VaultOQLClassMetadata* m_objectClassMetadata = nullptr;
    QChar m_quote;
    TVaultOQLSpecifier* m_specifier = nullptr;
    TVaultOQLStatement* m_statement = nullptr;
    TVaultTablePathList m_tablePathList;
    TVaultTranslationContext* m_parentContext = nullptr;
    TVaultDataType m_idDataType = TVaultDataType::dtString;
    TVaultLoadMode m_requestedLoadMode = TVaultLoadMode::lmKeysFirst;
    TVaultLoadMode m_actualLoadMode = TVaultLoadMode::lmKeysFirst;
    QString m_tableWithNoLockDirective;
    bool m_useLowerCaseDelimitedIdents = false;
    bool m_useStdFields = false;
};
