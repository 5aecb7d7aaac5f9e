/*
 * Turns a parsed statement into the pieces of a SQL query: an aliased list of tables, the join
 * clauses between them and the fixed criteria. Building happens once, during construction: the
 * class is looked up, the attribute paths outside subqueries are gathered, their tables are
 * registered, and joins and criteria are then added on top. That order matters, because a
 * qualified column needs an alias and an alias exists only for a table path already in the list.
 * The alias comes from the position in that list, and position 0 is the table that class criteria
 * and same-object joins start from. Subqueries get child contexts, owned by their parent, whose
 * aliases carry level and sibling numbers. The write methods then only print what was collected.
 */
#include "persistence/query/VaultOQLTranslation.h"

#include "persistence/stream/VaultUtils.h"

#include <algorithm>

namespace {
// "Class" or "Id" (any case): the standard column of that name, as it is written.
QString StdColumn(const QString& part) {
    if (part.compare(u"Class", Qt::CaseInsensitive) == 0) return QStringLiteral("Class");
    if (part.compare(u"Id", Qt::CaseInsensitive) == 0) return QStringLiteral("Id");
    // A null string means an ordinary attribute name; IsStdColumn relies on this.
    return QString();
}

bool IsStdColumn(const QString& part) {
    return !StdColumn(part).isEmpty();
}

QString Equals(const QString& left, const QString& right) {
    return QStringLiteral("%1 = %2").arg(left, right);
}

[[noreturn]] void UnableToQuery(const QString& className, const QString& attributeName) {
    throw EVaultError(QStringLiteral("Unable to query on attribute %1.%2").arg(className, attributeName));
}

// Climbs from the given class, itself included, to the first one that has a table. Null comes back
// when no class in the chain is stored, or when null was passed in, so callers can hand over a
// Parent() result unchecked.
const VaultOQLClassMetadata* NearestStored(const VaultOQLClassMetadata* metadata) {
    while (metadata && !metadata->IsStored())
        metadata = metadata->Parent();
    return metadata;
}

// Every path node of a statement, depth first in child order, leaving subqueries to their
// own contexts.
void CollectPaths(const TVaultOQLObject& node, std::vector<const TVaultOQLPath*>& paths) {
    for (int i = 0; i < node.ObjectCount(); ++i) {
        const TVaultOQLObject* child = node.Objects(i);
        // Skipping the whole branch keeps a subquery's paths from adding tables and joins to the
        // outer statement.
        if (dynamic_cast<const TVaultOQLSubquery*>(child)) continue;
        if (const auto* path = dynamic_cast<const TVaultOQLPath*>(child)) paths.push_back(path);
        CollectPaths(*child, paths);
    }
}
} // namespace

// --- table paths ---

int TVaultTablePath::AddJoinClause(const QString& joinClause) {
    // A repeated clause is dropped here, so two paths through the same reference, such as
    // Team.Name and Team.City, join its table once.
    for (int i = 0; i < m_joinClauses.size(); ++i)
        if (m_joinClauses.at(i).compare(joinClause, Qt::CaseInsensitive) == 0) return i;
    m_joinClauses << joinClause;
    return int(m_joinClauses.size()) - 1;
}

// Names are compared with case, unlike join clauses and criteria. Returns -1 when the name is not
// in the list.
int TVaultTablePathList::IndexOfName(const QString& tablePathName) const {
    for (size_t i = 0; i < m_paths.size(); ++i)
        if (m_paths[i]->Name() == tablePathName) return int(i);
    return -1;
}

// Adding a known name returns its old index, so an alias derived from the index stays the same
// however often the path is met.
int TVaultTablePathList::Add(const QString& tablePathName) {
    const int index = IndexOfName(tablePathName);
    if (index >= 0) return index;
    m_paths.push_back(std::make_unique<TVaultTablePath>(tablePathName));
    return Count() - 1;
}

void TVaultTablePathList::AddJoinClause(const QString& tablePathName, const QString& joinClause,
                                        bool isOuterJoin) {
    TVaultTablePath* path = Paths(Add(tablePathName));
    path->AddJoinClause(joinClause);
    // The flag belongs to the table path and not to a single clause: the latest call decides it
    // for the whole join.
    path->SetIsOuterJoin(isOuterJoin);
}

void TVaultTablePathList::Clear() {
    m_paths.clear();
}

// --- context ---

TVaultTranslationContext::TVaultTranslationContext(TVaultOQLStatement* statement, bool useStdFields,
                                                   QChar quote, const QString& delimiters,
                                                   TVaultDataType idDataType,
                                                   TVaultLoadMode requestedLoadMode,
                                                   TVaultTranslationContext* parentContext)
    : TVaultTranslationContext(statement, useStdFields, quote, delimiters, idDataType, requestedLoadMode,
                               parentContext, false) {}

// The constructor that does the work. The public one delegates here with lowerCase off, while
// CreateChildContext passes on the parent's setting.
TVaultTranslationContext::TVaultTranslationContext(TVaultOQLStatement* statement, bool useStdFields,
                                                   QChar quote, const QString& delimiters,
                                                   TVaultDataType idDataType,
                                                   TVaultLoadMode requestedLoadMode,
                                                   TVaultTranslationContext* parentContext, bool lowerCase)
    : m_delimiters(delimiters), m_quote(quote), m_statement(statement), m_idDataType(idDataType),
      m_requestedLoadMode(requestedLoadMode), m_useLowerCaseDelimitedIdents(lowerCase),
      m_useStdFields(useStdFields) {
    // Registration comes before Initialize because the aliases built there contain the child's
    // level and index, which are read from the parent.
    if (parentContext) parentContext->AddChildContext(this);
    try {
        Initialize();
    } catch (...) {
        // a context that failed to build is no child of anyone
        if (parentContext) {
            auto& siblings = parentContext->m_childContexts;
            // The parent's unique_ptr must let go without deleting: the constructor is being left
            // by an exception, so the language already destroys the members and, for a heap
            // object, frees the memory. A reset here would destroy the object a second time.
            for (auto& sibling : siblings)
                if (sibling.get() == this) (void)sibling.release();
            // Removes the empty slot left by release(), since the other methods dereference each
            // entry without a null check.
            siblings.erase(std::remove(siblings.begin(), siblings.end(), nullptr), siblings.end());
            m_parentContext = nullptr;
        }
        throw;
    }
}

TVaultTranslationContext::~TVaultTranslationContext() = default;

// The parent owns the new context through the registration in the constructor, so the caller must
// not delete the returned pointer. Children load keys first, whatever mode the parent was asked
// for.
TVaultTranslationContext* TVaultTranslationContext::CreateChildContext(TVaultOQLStatement* statement) {
    return new TVaultTranslationContext(statement, m_useStdFields, m_quote, m_delimiters, m_idDataType,
                                        TVaultLoadMode::lmKeysFirst, this, m_useLowerCaseDelimitedIdents);
}

void TVaultTranslationContext::AddChildContext(TVaultTranslationContext* context) {
    // A second entry for the same pointer would give it two owners and delete it twice.
    if (!context || IndexOfChildContext(context) >= 0) return;
    context->m_parentContext = this;
    m_childContexts.emplace_back(context);
}

int TVaultTranslationContext::IndexOfChildContext(const TVaultTranslationContext* childContext) const {
    for (size_t i = 0; i < m_childContexts.size(); ++i)
        if (m_childContexts[i].get() == childContext) return int(i);
    return -1;
}

// Searches the descendants depth first and matches by the address of the statement node, so the
// very node from the parsed tree is needed. The context itself is not tested, and null means that
// no descendant translates this subquery.
const TVaultTranslationContext*
TVaultTranslationContext::GetSubqueryContext(const TVaultOQLSubquery* subquery) const {
    for (const auto& child : m_childContexts) {
        if (child->m_statement == subquery) return child.get();
        if (const TVaultTranslationContext* found = child->GetSubqueryContext(subquery)) return found;
    }
    return nullptr;
}

// Drops the results of Initialize but leaves child contexts, class and settings in place.
void TVaultTranslationContext::Clear() {
    m_criteriaList.clear();
    m_tablePathList.Clear();
}

int TVaultTranslationContext::ChildContextIndex() const {
    return m_parentContext ? m_parentContext->IndexOfChildContext(this) : -1;
}

// The root has level -1, its direct children 0, their children 1. TablePathAliases adds 1, so
// printed levels start at 1 for the first subqueries.
int TVaultTranslationContext::ChildContextLevel() const {
    return m_parentContext ? m_parentContext->ChildContextLevel() + 1 : -1;
}

QString TVaultTranslationContext::TableName() const {
    return m_objectClassMetadata ? m_objectClassMetadata->TableName() : QString();
}

// Index 0 gives t1 in the root context. In the second child of the root it gives l1s2t1, so a
// subquery's aliases differ from those of the outer statement that it may stand in.
QString TVaultTranslationContext::TablePathAliases(int index) const {
    if (!m_parentContext) return QStringLiteral("t%1").arg(index + 1);
    return QStringLiteral("l%1s%2t%3")
        .arg(ChildContextLevel() + 1)
        .arg(ChildContextIndex() + 1)
        .arg(index + 1);
}

QString TVaultTranslationContext::GetTablePathAlias(const QString& tablePath) const {
    const int index = m_tablePathList.IndexOfName(tablePath);
    if (index < 0) throw EVaultError(QStringLiteral("Table path %1 not found").arg(tablePath));
    return TablePathAliases(index);
}

// The table path must be in the list already, otherwise the alias lookup throws. Only the field
// name is delimited; the alias is written bare.
QString TVaultTranslationContext::Qualify(const QString& tablePath, const QString& fieldName) const {
    return GetTablePathAlias(tablePath) + u'.' +
           VaultUtils::VaultEmbrace(fieldName, m_delimiters, m_useLowerCaseDelimitedIdents);
}

QString TVaultTranslationContext::QualifyPath(const QString& pathText) const {
    const Resolved resolved = Resolve(pathText);
    return Qualify(resolved.tablePath, resolved.fieldName);
}

QString TVaultTranslationContext::QuoteString(const QString& str) const {
    return VaultUtils::VaultQuote(str, m_quote);
}

const VaultOQLAttributeMetadata*
TVaultTranslationContext::FindAttributeMetadata(const QString& pathText) const {
    if (!m_objectClassMetadata) VaultOQLErrors::ClassNotRegistered(m_objectClassName);
    return VaultOQLMetadata::FindAttributeMetadata(*m_objectClassMetadata, pathText);
}

void TVaultTranslationContext::SetUseLowerCaseDelimitedIdents(bool value) {
    if (value == m_useLowerCaseDelimitedIdents) return;
    m_useLowerCaseDelimitedIdents = value;
    // Initialize only adds, and clauses that differ only in case count as duplicates, so old
    // entries left in the lists could keep the new spelling out.
    Clear();
    Initialize();
}

// Walks the path from the statement's class and yields the table path and column of its last part.
// With a reference Team in table Game, "Team.Name" gives table path Game.Team.Team and field Name,
// while "Team.Id" stays in Game with field TeamId. Nothing is added to the table list here.
TVaultTranslationContext::Resolved TVaultTranslationContext::Resolve(const QString& pathText) const {
    Resolved result;
    if (IsStdColumn(pathText)) {
        // A bare Class or Id is taken from the table at position 0, so the list must not be empty
        // by then.
        result.tablePath = ClassTablePath()->Name();
        result.fieldName = StdColumn(pathText);
        return result;
    }
    const VaultOQLClassMetadata* current = m_objectClassMetadata;
    for (const QString& part : pathText.split(u'.')) {
        const VaultOQLAttributeMetadata* previous = result.attribute;
        if (IsStdColumn(part)) {
            // Inside a longer path, Class and Id are valid only directly after a reference: a path
            // that starts with Id and goes on, or one that asks for the Id of a simple attribute,
            // ends here.
            if (!previous || !previous->IsReference())
                UnableToQuery(previous ? previous->ClassMetadataName() : m_objectClassName,
                              previous ? previous->Name() : part);
            // The column sits beside the reference in the referring table, so tablePath stays as
            // it is and no further table is needed.
            result.fieldName += StdColumn(part);
            continue;
        }
        // a simple attribute reaches no table that a further name could be looked up in
        if (!current) UnableToQuery(previous->ClassMetadataName(), previous->Name());
        const VaultOQLAttributeMetadata* attribute = current->FindMember(part);
        if (!attribute) VaultOQLErrors::AttributeNotFound(part, current->Name());
        // The class itself may have no table. The nearest stored class is then asked which table
        // holds the attribute, and that table need not be its own.
        const VaultOQLClassMetadata* stored = NearestStored(current);
        if (!stored)
            throw EVaultError(QStringLiteral("Class %1 not queryable").arg(attribute->ClassMetadataName()));
        const QString table = stored->StorageMapName(part);
        if (table.isEmpty())
            throw EVaultError(QStringLiteral("Attribute %1('%2') in class %3 not queryable")
                                  .arg(attribute->MetadataClassName(), part, attribute->ClassMetadataName()));
        // The field name in the middle keeps two references to one class apart: HomeTeam and
        // GuestTeam give Game.HomeTeam.Team and Game.GuestTeam.Team, hence two aliases.
        result.tablePath = previous ? result.tablePath + u'.' + previous->FieldName() + u'.' + table : table;
        result.fieldName = attribute->FieldName();
        result.attribute = attribute;
        // Null after a simple attribute, which makes the check at the top of the loop reject a
        // further name.
        current = attribute->ObjectClassMetadata();
    }
    return result;
}

void TVaultTranslationContext::SetClassRef(TVaultOQLClassRef* classRef) {
    m_classRef = classRef;
    const QString name = classRef ? classRef->ObjectClassName() : QString();
    // The lookup is repeated only for another class name or when there is no metadata yet.
    // Afterwards the metadata pointer is set, and Initialize dereferences it without a check.
    if (name.compare(m_objectClassName, Qt::CaseInsensitive) != 0 || !m_objectClassMetadata) {
        m_objectClassMetadata = &VaultOQLMetadata::GetClassMetadata(name);
        // The class column holds the class's own name: a command typed in another case must
        // still find its rows.
        m_objectClassName = m_objectClassMetadata->Name();
    }
}

void TVaultTranslationContext::AddCriteria(const QString& criteria) {
    if (!m_criteriaList.contains(criteria, Qt::CaseInsensitive)) m_criteriaList << criteria;
}

// Both table paths must be in the list before the call, since each side is qualified with its
// alias. The clause is stored with toPath, the table whose ON part will print it.
void TVaultTranslationContext::AddJoin(const QString& fromPath, const QString& fromField,
                                       const QString& toPath, const QString& toField, bool isOuterJoin) {
    m_tablePathList.AddJoinClause(toPath, Equals(Qualify(fromPath, fromField), Qualify(toPath, toField)),
                                  isOuterJoin);
}

// Fills the table list first and the joins and criteria after it. It expects both lists to be
// empty, as they are in a new context or after Clear.
void TVaultTranslationContext::Initialize() {
    SetClassRef(m_statement ? m_statement->ClassRef() : nullptr);
    m_specifier = m_statement ? m_statement->Specifier() : nullptr;
    const bool any = m_classRef && m_classRef->Any();
    // Must be settled before the first IsBurst call below. A class reference with Any falls back
    // to keys first even when a burst was requested.
    m_actualLoadMode = any ? TVaultLoadMode::lmKeysFirst : m_requestedLoadMode;

    std::vector<const TVaultOQLPath*> paths;
    if (m_statement) CollectPaths(*m_statement, paths);

    const QString classTable = TableName();
    std::vector<const VaultOQLClassMetadata*> storedAncestors;
    // Unstored classes in between are passed over, so the list holds just the ancestors that have
    // a table, nearest first.
    for (const VaultOQLClassMetadata* c = NearestStored(m_objectClassMetadata->Parent()); c;
         c = NearestStored(c->Parent()))
        storedAncestors.push_back(c);

    // A burst puts the class's own table at position 0. Later Add calls with the same name change
    // nothing.
    if (IsBurst()) m_tablePathList.Add(classTable);
    QString mainTable = classTable;
    // Keys first can start from the table of the first attribute used and may need no other. If
    // Player inherits Name from Person and the query tests only Name, Person becomes t1 and
    // Player's table is not joined. In a burst Player is already t1, and Person becomes t2.
    if (!any) {
        for (const TVaultOQLPath* path : paths) {
            if (IsStdColumn(path->Text())) continue;
            mainTable = Resolve(path->SubPath(0)).tablePath;
            break;
        }
    }
    m_tablePathList.Add(mainTable);
    if (IsBurst())
        for (const VaultOQLClassMetadata* ancestor : storedAncestors)
            m_tablePathList.Add(ancestor->TableName());

    // Runs after the main tables are in place, because AddPathTables joins from position 0 and
    // must not change what stands there.
    for (const TVaultOQLPath* path : paths)
        AddPathTables(*path);

    const QString classTablePath = ClassTablePath()->Name();
    // Tables are shared along the inheritance chain, so the Class column is what limits the rows
    // to this class. With Any the restriction is left out.
    if (!any && m_useStdFields)
        AddCriteria(Equals(Qualify(classTablePath, QStringLiteral("Class")), QuoteString(m_objectClassName)));
    // Selecting a reference, as in Team, should yield only objects where it is set. The test is on
    // the Id column next to the reference, so it adds no join; a NULL there fails the comparison
    // as well.
    if (m_specifier && m_specifier->IsPath()) {
        const QString idColumn = QualifyPath(m_specifier->Operand()->Text() + QStringLiteral(".Id"));
        // Textual id types are compared with a pair of quote characters, the others with 0.
        if (m_idDataType == TVaultDataType::dtString || m_idDataType == TVaultDataType::dtMemo ||
            m_idDataType == TVaultDataType::dtBlob)
            AddCriteria(QStringLiteral("%1 <> %2%2").arg(idColumn, QString(m_quote)));
        else
            AddCriteria(QStringLiteral("%1 <> 0").arg(idColumn));
    }
    if (IsBurst())
        for (const VaultOQLClassMetadata* ancestor : storedAncestors) {
            const QString table = ancestor->TableName();
            // An ancestor mapped to the same table as the class is already at position 0 and would
            // otherwise be joined to itself.
            if (table == classTable) continue;
            AddJoin(classTablePath, QStringLiteral("Class"), table, QStringLiteral("Class"), false);
            AddJoin(classTablePath, QStringLiteral("Id"), table, QStringLiteral("Id"), false);
        }
}

// Registers the tables that one path passes through and links each to the one before it. For
// Team.Name in Game the steps are Game and Game.Team.Team, joined by t1.TeamClass = t2.Class and
// t1.TeamId = t2.Id.
void TVaultTranslationContext::AddPathTables(const TVaultOQLPath& path) {
    if (IsStdColumn(path.Text())) return;
    std::vector<Resolved> steps;
    for (int i = 0; i < path.AttributeCount(); ++i) {
        steps.push_back(Resolve(path.SubPath(i)));
        // All steps are registered before any join is made, as AddJoin needs the aliases of both
        // ends. Going from front to back also places each table after the one it is joined from.
        m_tablePathList.Add(steps.back().tablePath);
    }
    const QString classTablePath = ClassTablePath()->Name();
    // The first attribute can live in another table of the inheritance chain. Both rows then
    // describe the same object, so Class and Id must match and an inner join is enough.
    if (steps.front().tablePath != classTablePath) {
        AddJoin(classTablePath, QStringLiteral("Class"), steps.front().tablePath, QStringLiteral("Class"),
                false);
        AddJoin(classTablePath, QStringLiteral("Id"), steps.front().tablePath, QStringLiteral("Id"), false);
    }
    for (int i = 1; i < path.AttributeCount(); ++i) {
        // A trailing Class or Id was resolved to a column of the referring table, so there is no
        // new table to join.
        if (IsStdColumn(path.Attributes(i))) continue;
        const Resolved& from = steps[size_t(i - 1)];
        const Resolved& to = steps[size_t(i)];
        // The reference that leads to the next table decides the join, wherever it is declared.
        const VaultOQLAttributeMetadata* reference = from.attribute;
        // An optional reference may point to nothing, and an inner join would drop those rows.
        const bool outer = !reference->IsRequired();
        if (m_useStdFields) {
            AddJoin(from.tablePath, from.fieldName + QStringLiteral("Class"), to.tablePath,
                    QStringLiteral("Class"), outer);
            AddJoin(from.tablePath, from.fieldName + QStringLiteral("Id"), to.tablePath, QStringLiteral("Id"),
                    outer);
        } else if (reference->HasForeignKeyStorage()) {
            // Foreign key names are paired by position with the target's primary key members in
            // member order: with "A;B", A meets the first key and B the second. Reordering either
            // side changes the join.
            const QStringList foreignKeys = reference->ForeignKeyFields().split(u';');
            const VaultOQLClassMetadata* target = reference->ObjectClassMetadata();
            std::vector<const VaultOQLAttributeMetadata*> primaryKeys;
            for (int k = 0; target && k < target->MemberCount(); ++k)
                if (target->Member(k)->IsPrimaryKey()) primaryKeys.push_back(target->Member(k));
            // Having no primary key, which includes an unknown target class, or fewer foreign key
            // names than keys is an error. Surplus names are accepted and not used.
            if (primaryKeys.empty() || foreignKeys.size() < qsizetype(primaryKeys.size()))
                throw EVaultError(
                    QStringLiteral("Foreign key fields of attribute %1('%2') in class %3 do not match "
                                   "the primary key of class %4")
                        .arg(reference->MetadataClassName(), reference->Name(),
                             reference->ClassMetadataName(), reference->ObjectClassName()));
            for (size_t k = 0; k < primaryKeys.size(); ++k)
                AddJoin(from.tablePath, foreignKeys.at(qsizetype(k)), to.tablePath,
                        primaryKeys[k]->FieldName(), outer);
        } else {
            // without standard fields or foreign keys nothing tells how the tables meet
            throw EVaultError(
                QStringLiteral("No join columns for attribute %1('%2') in class %3")
                    .arg(reference->MetadataClassName(), reference->Name(), reference->ClassMetadataName()));
        }
    }
}

// Returns whether anything was written, so a caller can tell if its own conditions still need a
// WHERE or must be linked with AND. The parentheses keep the group together when more conditions
// follow.
bool TVaultTranslationContext::WriteCriterias(TVaultTextWriter& writer, bool includeWhere) const {
    if (m_criteriaList.isEmpty()) return false;
    if (includeWhere) writer.WriteString(QStringLiteral(" WHERE "));
    writer.WriteString(u'(' + m_criteriaList.join(QStringLiteral(" AND ")) + u')');
    return true;
}

// Prints the tables in list order. With delimiters left out, the example above reads: Game t1 LEFT
// OUTER JOIN Team t2 ON (t1.TeamClass = t2.Class AND t1.TeamId = t2.Id).
void TVaultTranslationContext::WriteTables(TVaultTextWriter& writer) const {
    for (int i = 0; i < TablePathCount(); ++i) {
        const TVaultTablePath* path = TablePaths(i);
        if (i > 0) {
            if (path->IsOuterJoin()) writer.WriteString(QStringLiteral(" LEFT OUTER"));
            writer.WriteString(QStringLiteral(" JOIN "));
        }
        // Only the last part names a real table: Game.Team.Team is printed as Team, and the alias
        // tells the paths apart.
        const QString table = path->Name().section(u'.', -1);
        writer.WriteString(QStringLiteral("%1 %2").arg(
            VaultUtils::VaultEmbrace(table, m_delimiters, m_useLowerCaseDelimitedIdents),
            TablePathAliases(i)));
        // Written directly after each alias, without a space of its own, so the directive has to
        // bring its leading space.
        writer.WriteString(m_tableWithNoLockDirective);
        if (i > 0 && path->Count() > 0) {
            QStringList clauses;
            for (int c = 0; c < path->Count(); ++c)
                clauses << path->JoinClauses(c);
            writer.WriteString(QStringLiteral(" ON (") + clauses.join(QStringLiteral(" AND ")) + u')');
        }
    }
}
