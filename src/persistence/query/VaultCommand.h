#pragma once

#include "persistence/metadata/VaultOQLErrors.h"
#include "persistence/metadata/VaultOQLMetadata.h"
#include "persistence/stream/VaultTextFiler.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

// Commands of the object query language: SELECT over classes and attribute paths. Reading a
// command builds a tree of nodes that keeps the tokens in the order written; writing a tree
// gives the text back in a normal form (single spaces, keywords in capitals). The language
// has no precedence of its own: operators form right-leaning chains in the order written.

enum TVaultOQLOperatorType : quint8 {
    otEQ,
    otGT,
    otLT,
    otNE,
    otEN,
    otEG,
    otGE,
    otLE,
    otEL,
    otLike,
    otIs,
    otIn,
    otNotIn,
    otAdd,
    otSub,
    otOr,
    otXor,
    otMul,
    otDiv,
    otFDiv,
    otMod,
    otAnd
};
constexpr int kVaultOQLOperatorTypeCount = otAnd + 1;

// A set of operator types: bit n for the value with ordinal n.
class TVaultOQLOperatorTypes {
public:
    constexpr TVaultOQLOperatorTypes() = default;
    constexpr TVaultOQLOperatorTypes(std::initializer_list<TVaultOQLOperatorType> types) {
        for (TVaultOQLOperatorType t : types)
            m_bits |= quint32(1) << t;
    }
    static constexpr TVaultOQLOperatorTypes Range(TVaultOQLOperatorType first, TVaultOQLOperatorType last) {
        TVaultOQLOperatorTypes result;
        for (int t = first; t <= last; ++t)
            result.m_bits |= quint32(1) << t;
        return result;
    }
    constexpr bool Contains(TVaultOQLOperatorType t) const { return (m_bits >> t) & 1u; }
    constexpr quint32 Bits() const { return m_bits; }

private:
    quint32 m_bits = 0;
};

enum TVaultOQLOrderDirection { odAsc, odDesc };

class TVaultOQLObject;
class TVaultOQLReader;
class TVaultOQLWriter;
class TVaultTranslationContext;

// A node class as the grammar uses it: whether a node of the class starts at the reader's
// position, and how to make one.
struct TVaultOQLClass {
    bool (*InternalAtInstance)(TVaultOQLReader& reader);
    std::unique_ptr<TVaultOQLObject> (*Create)(TVaultOQLObject* owner);
};

template <class T> constexpr TVaultOQLClass OQLClassOf() {
    return {&T::InternalAtInstance, [](TVaultOQLObject* owner) -> std::unique_ptr<TVaultOQLObject> {
                return std::make_unique<T>(owner);
            }};
}

class TVaultOQLReader : public TVaultTextReader {
public:
    using TVaultTextReader::TVaultTextReader;

    // Nodes nest as deep as the text does (each parenthesis and each chained operator adds
    // a few levels); beyond this depth a read ends with an error rather than exhausting the stack.
    static constexpr int kMaxNestingDepth = 2000;

    // Raises EVaultError "Command nested too deeply" past kMaxNestingDepth.
    void ReadObject(TVaultOQLObject* object);

    // Where the reader stands, with the start of its last token, so that a look-ahead can be
    // taken back whole.
    struct Mark {
        TVaultTextPos Position;
        TVaultTextPos TokenPos;
    };
    Mark Save() { return {Position(), m_tokenPos}; }
    void Restore(const Mark& mark) {
        SetPosition(mark.Position);
        m_tokenPos = mark.TokenPos;
    }
    // Reads a token and answers whether it is Keyword (ignoring case).
    bool ReadKeyword(const QString& keyword);
    // The next token is Keyword (ignoring case); nothing is consumed.
    bool NextIsKeyword(const QString& keyword);

protected:
    virtual void AfterReadObject(TVaultOQLObject* object);
    virtual void BeforeReadObject(TVaultOQLObject* object);
    virtual void InternalReadObject(TVaultOQLObject* object);

private:
    int m_depth = 0;
};

class TVaultOQLWriter : public TVaultTextWriter {
public:
    using TVaultTextWriter::TVaultTextWriter;

    void WriteObject(const TVaultOQLObject* object);
    void WriteKeyword(const QString& keyword);
    void WriteSpace(int count);

    // With a translation context, subqueries are written in their SQL form; without one, in
    // the query language itself, so that the text reads back.
    TVaultTranslationContext* TranslationContext() const { return m_context; }
    void SetTranslationContext(TVaultTranslationContext* context) { m_context = context; }

protected:
    virtual void AfterWriteKeyword(const QString& keyword);
    virtual void AfterWriteObject(const TVaultOQLObject* object);
    virtual void BeforeWriteKeyword(const QString& keyword);
    virtual void BeforeWriteObject(const TVaultOQLObject* object);
    virtual void InternalWriteKeyword(const QString& keyword);
    virtual void InternalWriteObject(const TVaultOQLObject* object);

private:
    TVaultTranslationContext* m_context = nullptr;
};

// The node. A node owns its children (in creation order); the typed child references of
// the descendants (Clause, Term, NextTerm...) point into that list. A node knows its owner
// from the start, and the owner holds it once it adopts it (as reading does); a child freed
// on its own leaves its owner's list.
class TVaultOQLObject {
public:
    explicit TVaultOQLObject(TVaultOQLObject* owner = nullptr);
    virtual ~TVaultOQLObject();
    TVaultOQLObject(const TVaultOQLObject&) = delete;
    TVaultOQLObject& operator=(const TVaultOQLObject&) = delete;

    TVaultOQLObject* Owner() const { return m_owner; }
    int ObjectCount() const { return int(m_objects.size()); }
    TVaultOQLObject* Objects(int index) const { return m_objects.at(size_t(index)).get(); }
    const TVaultOQLObject* Root() const;

    // The node written in the normal form; empty for a command without specifier.
    QString Text() const;
    // Clears the node and reads the text into it.
    void SetText(const QString& text);

    void Clear();
    void Read(TVaultOQLReader* reader);
    void Write(TVaultOQLWriter* writer) const;

    // Whether a node of the class starts at the reader's position; consumes nothing.
    static bool AtInstance(const TVaultOQLClass& nodeClass, TVaultOQLReader* reader);
    static bool InternalAtInstance(TVaultOQLReader&) { return false; }

    virtual void ReadObject(TVaultOQLReader& reader);
    virtual void WriteObject(TVaultOQLWriter& writer) const;

protected:
    virtual void InternalClear();

    void CheckIdentifier(const QString& token) const;
    void CheckToken(const QString& token, const QString& expected, bool ignoreCase) const;
    void CheckTokens(const QString& token, const QStringList& expected, bool ignoreCase) const;
    // Makes and reads a node of the first class at instance; null (nothing consumed) when none is.
    TVaultOQLObject* ReadFirstOf(TVaultOQLReader& reader, std::initializer_list<TVaultOQLClass> classes);
    template <class T>
    T* ReadFirstOf(TVaultOQLReader& reader, std::initializer_list<TVaultOQLClass> classes) {
        return static_cast<T*>(ReadFirstOf(reader, classes));
    }
    bool WriteChild(const TVaultOQLObject* child, TVaultOQLWriter& writer, bool leadingSpace) const;

private:
    // Frees the children, the last made first.
    void FreeObjects();

    TVaultOQLObject* m_owner = nullptr;
    std::vector<std::unique_ptr<TVaultOQLObject>> m_objects;
};

// --- operators ---

class TVaultOQLOperator : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    TVaultOQLOperatorType OperatorType() const { return m_operatorType; }
    void SetOperatorType(TVaultOQLOperatorType value) { m_operatorType = value; }
    // The values the operator's class allows.
    virtual TVaultOQLOperatorTypes AllowedTypes() const = 0;

    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

    static QString ReadForm(TVaultOQLOperatorType type);
    static QString WrittenForm(TVaultOQLOperatorType type);
    static bool OperatorAtInstance(TVaultOQLReader& reader, TVaultOQLOperatorTypes allowed);

protected:
    void InternalClear() override { m_operatorType = otEQ; }

private:
    TVaultOQLOperatorType m_operatorType = otEQ;
};

#define COURTLOG_OQL_OPERATOR(Name, Types)                                                                   \
    class Name : public TVaultOQLOperator {                                                                  \
    public:                                                                                                  \
        using TVaultOQLOperator::TVaultOQLOperator;                                                          \
        static constexpr TVaultOQLOperatorTypes OperatorTypes() { return Types; }                            \
        TVaultOQLOperatorTypes AllowedTypes() const override { return OperatorTypes(); }                     \
        static bool InternalAtInstance(TVaultOQLReader& reader) {                                            \
            return OperatorAtInstance(reader, OperatorTypes());                                              \
        }                                                                                                    \
    };

COURTLOG_OQL_OPERATOR(TVaultOQLRelOp, TVaultOQLOperatorTypes::Range(otEQ, otNotIn))
COURTLOG_OQL_OPERATOR(TVaultOQLAddOp, (TVaultOQLOperatorTypes{otAdd, otSub, otOr, otXor}))
COURTLOG_OQL_OPERATOR(TVaultOQLMulOp, (TVaultOQLOperatorTypes{otMul, otDiv, otFDiv, otMod, otAnd}))
COURTLOG_OQL_OPERATOR(TVaultOQLSignOp, (TVaultOQLOperatorTypes{otAdd, otSub}))
#undef COURTLOG_OQL_OPERATOR

// --- conditions and factors ---

class TVaultOQLExpression;
class TVaultOQLClause;
class TVaultOQLSubquery;
class TVaultOQLTerm;

class TVaultOQLParameters : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    TVaultOQLExpression* Expression() const { return m_expression; }
    TVaultOQLParameters* NextParameters() const { return m_nextParameters; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLExpression* m_expression = nullptr;
    TVaultOQLParameters* m_nextParameters = nullptr;
};

class TVaultOQLFactor : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
};

class TVaultOQLClauseFactor : public TVaultOQLFactor {
public:
    using TVaultOQLFactor::TVaultOQLFactor;
    TVaultOQLClause* Clause() const { return m_clause; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override { m_clause = nullptr; }

private:
    TVaultOQLClause* m_clause = nullptr;
};

class TVaultOQLNotFactor : public TVaultOQLFactor {
public:
    using TVaultOQLFactor::TVaultOQLFactor;
    TVaultOQLFactor* Factor() const { return m_factor; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override { m_factor = nullptr; }

private:
    TVaultOQLFactor* m_factor = nullptr;
};

class TVaultOQLOperand : public TVaultOQLFactor {
public:
    using TVaultOQLFactor::TVaultOQLFactor;
};

class TVaultOQLPath : public TVaultOQLOperand {
public:
    using TVaultOQLOperand::TVaultOQLOperand;
    int AttributeCount() const { return int(m_attributeList.size()); }
    QString Attributes(int index) const { return m_attributeList.at(index); }
    bool HasAttributes() const { return !m_attributeList.isEmpty(); }
    // The first Index + 1 names joined with ".".
    QString SubPath(int index) const;
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override { m_attributeList.clear(); }

private:
    QStringList m_attributeList;
};

class TVaultOQLConstant : public TVaultOQLOperand {
public:
    using TVaultOQLOperand::TVaultOQLOperand;
    const QString& Value() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }
    bool IsSelf() const;
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override { m_value.clear(); }

private:
    QString m_value;
};

class TVaultOQLBaseFunction : public TVaultOQLOperand {
public:
    using TVaultOQLOperand::TVaultOQLOperand;
    const QString& FunctionName() const { return m_functionName; }
    static bool InternalAtInstance(TVaultOQLReader& reader);

protected:
    void InternalClear() override { m_functionName.clear(); }
    QString m_functionName;
};

class TVaultOQLFunction : public TVaultOQLBaseFunction {
public:
    using TVaultOQLBaseFunction::TVaultOQLBaseFunction;
    TVaultOQLParameters* Parameters() const { return m_parameters; }
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLParameters* m_parameters = nullptr;
};

class TVaultOQLSubqueryFunction : public TVaultOQLBaseFunction {
public:
    using TVaultOQLBaseFunction::TVaultOQLBaseFunction;
    TVaultOQLSubquery* Subquery() const { return m_subquery; }
    static const QStringList& SubqueryFunctionNames();
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLSubquery* m_subquery = nullptr;
};

class TVaultOQLParam : public TVaultOQLOperand {
public:
    using TVaultOQLOperand::TVaultOQLOperand;
    const QString& ParamName() const { return m_paramName; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override { m_paramName.clear(); }

private:
    QString m_paramName;
};

class TVaultOQLCondition : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
};

class TVaultOQLTerm : public TVaultOQLCondition {
public:
    using TVaultOQLCondition::TVaultOQLCondition;
    TVaultOQLFactor* Factor() const { return m_factor; }
    TVaultOQLMulOp* MulOp() const { return m_mulOp; }
    TVaultOQLTerm* NextTerm() const { return m_nextTerm; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLFactor* m_factor = nullptr;
    TVaultOQLMulOp* m_mulOp = nullptr;
    TVaultOQLTerm* m_nextTerm = nullptr;
};

class TVaultOQLExpression : public TVaultOQLCondition {
public:
    using TVaultOQLCondition::TVaultOQLCondition;
    TVaultOQLAddOp* AddOp() const { return m_addOp; }
    TVaultOQLExpression* NextExpression() const { return m_nextExpression; }
    TVaultOQLSignOp* SignOp() const { return m_signOp; }
    TVaultOQLTerm* Term() const { return m_term; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLAddOp* m_addOp = nullptr;
    TVaultOQLExpression* m_nextExpression = nullptr;
    TVaultOQLSignOp* m_signOp = nullptr;
    TVaultOQLTerm* m_term = nullptr;
};

class TVaultOQLClause : public TVaultOQLCondition {
public:
    using TVaultOQLCondition::TVaultOQLCondition;
    TVaultOQLExpression* Expression() const { return m_expression; }
    TVaultOQLClause* NextClause() const { return m_nextClause; }
    TVaultOQLRelOp* RelOp() const { return m_relOp; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLExpression* m_expression = nullptr;
    TVaultOQLClause* m_nextClause = nullptr;
    TVaultOQLRelOp* m_relOp = nullptr;
};

// --- order, specifier, class reference ---

class TVaultOQLOrderSpec : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    TVaultOQLExpression* Expression() const { return m_expression; }
    TVaultOQLOrderDirection OrderDirection() const { return m_orderDirection; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLExpression* m_expression = nullptr;
    TVaultOQLOrderDirection m_orderDirection = odAsc;
};

class TVaultOQLOrder : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    TVaultOQLOrder* NextOrder() const { return m_nextOrder; }
    TVaultOQLOrderSpec* OrderSpec() const { return m_orderSpec; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLOrder* m_nextOrder = nullptr;
    TVaultOQLOrderSpec* m_orderSpec = nullptr;
};

class TVaultOQLSpecifier : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    TVaultOQLOperand* Operand() const { return m_operand; }
    bool IsPath() const;
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override { m_operand = nullptr; }

private:
    TVaultOQLOperand* m_operand = nullptr;
};

class TVaultOQLClassRef : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    bool Any() const { return m_any; }
    const QString& ObjectClassName() const { return m_objectClassName; }
    static bool InternalAtInstance(TVaultOQLReader& reader);
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    bool m_any = false;
    QString m_objectClassName;
};

// --- statements ---

// What a command and a subquery share: SELECT [DISTINCT] specifier FROM class [WHERE clause].
class TVaultOQLStatement : public TVaultOQLObject {
public:
    using TVaultOQLObject::TVaultOQLObject;
    TVaultOQLClassRef* ClassRef() const { return m_classRef; }
    TVaultOQLClause* Clause() const { return m_clause; }
    bool Distinct() const { return m_distinct; }
    TVaultOQLSpecifier* Specifier() const { return m_specifier; }
    bool Any() const;
    QString ObjectClassName() const;
    static bool InternalAtInstance(TVaultOQLReader& reader);

protected:
    void InternalClear() override;
    // SELECT, DISTINCT, the specifier, FROM and the class reference.
    void ReadHead(TVaultOQLReader& reader);
    void WriteHead(TVaultOQLWriter& writer) const;
    void ReadClause(TVaultOQLReader& reader) {
        m_clause = ReadFirstOf<TVaultOQLClause>(reader, {OQLClassOf<TVaultOQLClause>()});
    }

private:
    TVaultOQLClassRef* m_classRef = nullptr;
    TVaultOQLClause* m_clause = nullptr;
    bool m_distinct = false;
    TVaultOQLSpecifier* m_specifier = nullptr;
};

class TVaultOQLCommand : public TVaultOQLStatement {
public:
    using TVaultOQLStatement::TVaultOQLStatement;
    TVaultOQLOrder* Order() const { return m_order; }
    virtual QString ResultClassName() const { return ObjectClassName(); }
    // The model's metadata of the command's class; EVaultError "Class %s not registered".
    const VaultOQLClassMetadata& ObjectClassMetadata() const;
    // The attribute at the end of a dotted path from the command's class.
    const VaultOQLAttributeMetadata* FindAttributeMetadata(const QString& pathText) const;
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    TVaultOQLOrder* m_order = nullptr;
};

// The command the query component parses: its result class follows a selected path that
// ends in an attribute holding one object.
class TVaultQueryCommand : public TVaultOQLCommand {
public:
    using TVaultOQLCommand::TVaultOQLCommand;
    QString ResultClassName() const override;
};

class TVaultOQLSubquery : public TVaultOQLStatement {
public:
    using TVaultOQLStatement::TVaultOQLStatement;
    // A path or, as read, a constant.
    TVaultOQLOperand* UsingAttribute() const { return m_usingAttribute; }
    void ReadObject(TVaultOQLReader& reader) override;
    void WriteObject(TVaultOQLWriter& writer) const override;

protected:
    void InternalClear() override;

private:
    void WriteUsingCondition(TVaultOQLWriter& writer) const;

    TVaultOQLOperand* m_usingAttribute = nullptr;
};
