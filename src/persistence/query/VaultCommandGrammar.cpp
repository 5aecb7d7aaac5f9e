// The grammar of the query language: for each node, when it starts, how it reads and how it
// writes.

#include "persistence/query/VaultCommand.h"

#include "persistence/query/VaultOQLTranslation.h"
#include "persistence/stream/VaultUtils.h"
#include "platform/ClassRegistry.h"

namespace {
// The comparison ignores case, so keywords and the words for constants match however they are
// typed.
bool Same(const QString& a, const char16_t* b) {
    return QStringView(a).compare(QStringView(b), Qt::CaseInsensitive) == 0;
}

// The token after the next one is "(": a function call.
bool FollowedByParenthesis(TVaultOQLReader& reader) {
    // The caller must have read the name already. The token read here is not put back, so this
    // belongs in InternalAtInstance tests, whose look-ahead AtInstance takes back.
    return reader.ReadToken() == u"(";
}

// A quoted literal ends with its own quote that is not doubled.
bool IsClosedLiteral(const QString& literal) {
    // The literal must not be empty, since its first character is taken as the quote. In 'it''s'
    // the pair at 3 and 4 is skipped and the quote at 6 is the last character, so it is closed. A
    // lone quote, or three in a row, gives false.
    const QChar quote = literal.at(0);
    for (qsizetype i = 1; i < literal.size(); ++i) {
        if (literal.at(i) != quote) continue;
        if (i + 1 < literal.size() && literal.at(i + 1) == quote) {
            ++i;
            continue;
        }
        // The first quote that is not doubled decides: anything after it means the token is not
        // one whole literal.
        return i == literal.size() - 1;
    }
    return false;
}

// Inside a bracketed constant these pairs are written without a space between them.
bool JoinsWithoutSpace(const QString& previous, const QString& token) {
    // This is a substring test on the two tokens run together, so two neighbouring characters of
    // the string count as a pair: "<" and ">" join to "<>", while "a" and "<" do not.
    return QStringLiteral("><>>=<=!==").contains(previous + token);
}
} // namespace

// --- parameters ---

bool TVaultOQLParameters::InternalAtInstance(TVaultOQLReader& reader) {
    return TVaultOQLExpression::InternalAtInstance(reader);
}

// A list is a right-linked chain: "f(a, b)" gives a node for a whose NextParameters is the node
// for b. Each further parameter therefore sits one level deeper in the tree.
void TVaultOQLParameters::ReadObject(TVaultOQLReader& reader) {
    m_expression = ReadFirstOf<TVaultOQLExpression>(reader, {OQLClassOf<TVaultOQLExpression>()});
    if (!m_expression) return;
    // A token other than the comma, normally the ")" of the call, goes back because
    // TVaultOQLFunction checks for it.
    if (reader.ReadToken() == u",")
        m_nextParameters = ReadFirstOf<TVaultOQLParameters>(reader, {OQLClassOf<TVaultOQLParameters>()});
    else
        reader.UnreadToken();
}

void TVaultOQLParameters::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_expression, writer, false);
    if (m_nextParameters) {
        writer.WriteString(QStringLiteral(", "));
        WriteChild(m_nextParameters, writer, false);
    }
}

// Only the typed references are dropped here; the nodes themselves belong to the child list of
// TVaultOQLObject. The same holds for the other InternalClear methods that reset pointers.
void TVaultOQLParameters::InternalClear() {
    m_expression = nullptr;
    m_nextParameters = nullptr;
}

// --- factors ---

bool TVaultOQLClauseFactor::InternalAtInstance(TVaultOQLReader& reader) {
    return reader.ReadToken() == u"(";
}

// The parentheses become a node of their own. As operators have no precedence here, this node is
// what keeps a written grouping in the tree and in the text.
void TVaultOQLClauseFactor::ReadObject(TVaultOQLReader& reader) {
    CheckToken(reader.ReadToken(), QStringLiteral("("), true);
    m_clause = ReadFirstOf<TVaultOQLClause>(reader, {OQLClassOf<TVaultOQLClause>()});
    CheckToken(reader.ReadToken(), QStringLiteral(")"), true);
}

void TVaultOQLClauseFactor::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteChar(u'(');
    WriteChild(m_clause, writer, false);
    writer.WriteChar(u')');
}

bool TVaultOQLNotFactor::InternalAtInstance(TVaultOQLReader& reader) {
    return reader.ReadKeyword(QStringLiteral("NOT"));
}

void TVaultOQLNotFactor::ReadObject(TVaultOQLReader& reader) {
    const QString token = reader.ReadToken();
    if (!Same(token, u"NOT")) VaultOQLErrors::InvalidToken(token);
    // The first class that matches wins. Constant stands before path because words such as NULL
    // and TRUE also have the shape of an identifier. Listing the NOT factor itself lets "NOT NOT
    // x" nest.
    m_factor = ReadFirstOf<TVaultOQLFactor>(
        reader, {OQLClassOf<TVaultOQLNotFactor>(), OQLClassOf<TVaultOQLConstant>(),
                 OQLClassOf<TVaultOQLPath>(), OQLClassOf<TVaultOQLClauseFactor>()});
}

void TVaultOQLNotFactor::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteKeyword(QStringLiteral("NOT"));
    // No space is written between the two, here or after the other keywords: the gap after a
    // keyword is left to WriteKeyword.
    WriteChild(m_factor, writer, false);
}

// --- operands ---

QString TVaultOQLPath::SubPath(int index) const {
    // For the path Owner.Address.City, index 1 gives "Owner.Address". An index past the end gives
    // the whole path.
    return m_attributeList.mid(0, index + 1).join(u'.');
}

// ORDER without BY after it still counts as a name, so an attribute may be called that. The test
// may read two tokens and leaves it to AtInstance to restore the position.
bool TVaultOQLPath::InternalAtInstance(TVaultOQLReader& reader) {
    const QString token = reader.ReadToken();
    if (!VaultUtils::VaultIsValidIdent(token)) return false;
    // ORDER BY ends a clause: "WHERE ORDER BY x" has no clause.
    return !(Same(token, u"ORDER") && reader.ReadKeyword(QStringLiteral("BY")));
}

// Names and dots alternate: "Owner.Name = 1" reads Owner, the dot and Name, then meets "=" and
// puts it back for the operator test of the enclosing term. After a dot the loop expects another
// name, so a path cannot end in one.
void TVaultOQLPath::ReadObject(TVaultOQLReader& reader) {
    for (;;) {
        const QString name = reader.ReadToken();
        CheckIdentifier(name);
        m_attributeList << name;
        // At the end of the text there is no further token to try, and so none to put back.
        if (reader.Eof()) return;
        if (reader.ReadToken() != u".") {
            reader.UnreadToken();
            return;
        }
    }
}

void TVaultOQLPath::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteString(m_attributeList.join(u'.'));
}

// SELF and "*" are two spellings of the same thing, the object itself, and both are stored as
// typed.
bool TVaultOQLConstant::IsSelf() const {
    return Same(m_value, u"SELF") || m_value == u"*";
}

// "*" is also the sign for multiplication; the position decides. Where a factor or specifier is
// expected it is this constant, and after a factor TVaultOQLTerm tries the operator instead.
bool TVaultOQLConstant::InternalAtInstance(TVaultOQLReader& reader) {
    const QString token = reader.ReadToken();
    // The empty token at the end of the text must be ruled out before its first character is
    // looked at.
    if (token.isEmpty()) return false;
    for (const char16_t* word : {u"SELF", u"*", u"NIL", u"NULL", u"TRUE", u"FALSE"})
        if (Same(token, word)) return true;
    return TVaultTextReader::IsNumber(token) || TVaultTextReader::IsQuote(token.at(0)) || token.at(0) == u'[';
}

// The value keeps the text of the token, quotes included, so that WriteObject can give it back
// unchanged. A bracketed constant is gathered from several tokens up to the first "]"; brackets
// inside it are not counted.
void TVaultOQLConstant::ReadObject(TVaultOQLReader& reader) {
    const QString token = reader.ReadToken();
    if (token != u"[") {
        // an unclosed literal would run to the end of the text and swallow the rest
        if (!token.isEmpty() && TVaultTextReader::IsQuote(token.at(0)) && !IsClosedLiteral(token))
            VaultOQLErrors::InvalidToken(token);
        m_value = token;
        return;
    }
    m_value = token;
    QString previous = token;
    while (previous != u"]") {
        const QString next = reader.ReadToken();
        // the end of the text before the "]": the constant never closes
        if (next.isEmpty()) VaultOQLErrors::InvalidToken(m_value);
        // Original spacing is lost with the tokens and rebuilt here: the tokens "[", "a", "<",
        // ">", "b", "]" become "[ a <> b ]".
        if (!JoinsWithoutSpace(previous, next)) m_value += u' ';
        m_value += next;
        previous = next;
    }
}

void TVaultOQLConstant::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteString(m_value);
}

// The order of the two tests matters: the first consumes the name, so that the second sees the
// token after it.
bool TVaultOQLBaseFunction::InternalAtInstance(TVaultOQLReader& reader) {
    return VaultUtils::VaultIsValidIdent(reader.ReadToken()) && FollowedByParenthesis(reader);
}

void TVaultOQLFunction::ReadObject(TVaultOQLReader& reader) {
    const QString name = reader.ReadToken();
    CheckIdentifier(name);
    m_functionName = name;
    CheckToken(reader.ReadToken(), QStringLiteral("("), true);
    // A call without arguments is allowed: at ")" no expression starts, so Parameters stays null
    // and the check below takes the ")".
    m_parameters = ReadFirstOf<TVaultOQLParameters>(reader, {OQLClassOf<TVaultOQLParameters>()});
    CheckToken(reader.ReadToken(), QStringLiteral(")"), true);
}

void TVaultOQLFunction::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteString(m_functionName);
    writer.WriteChar(u'(');
    WriteChild(m_parameters, writer, false);
    writer.WriteChar(u')');
}

void TVaultOQLFunction::InternalClear() {
    // The function name lives in the base class, so the base must clear it; the same goes for
    // TVaultOQLSubqueryFunction.
    TVaultOQLBaseFunction::InternalClear();
    m_parameters = nullptr;
}

// ReadObject checks the name against this list, but InternalAtInstance tests for EXISTS by itself.
// A new name has to be added in both places.
const QStringList& TVaultOQLSubqueryFunction::SubqueryFunctionNames() {
    static const QStringList names{QStringLiteral("EXISTS")};
    return names;
}

bool TVaultOQLSubqueryFunction::InternalAtInstance(TVaultOQLReader& reader) {
    return reader.ReadKeyword(QStringLiteral("EXISTS")) && FollowedByParenthesis(reader);
}

void TVaultOQLSubqueryFunction::ReadObject(TVaultOQLReader& reader) {
    const QString name = reader.ReadToken();
    CheckTokens(name, SubqueryFunctionNames(), true);
    // The name is kept as typed and written with WriteString, so "exists" is not turned into
    // capitals as keywords are.
    m_functionName = name;
    CheckToken(reader.ReadToken(), QStringLiteral("("), true);
    m_subquery = ReadFirstOf<TVaultOQLSubquery>(reader, {OQLClassOf<TVaultOQLSubquery>()});
    // Unlike the parameters of a plain function, the subquery is required: "EXISTS()" is an error.
    if (!m_subquery) VaultOQLErrors::Missing(QStringLiteral("Subquery"));
    // TVaultOQLSubquery looks at this ")" but puts it back, so it is consumed here.
    CheckToken(reader.ReadToken(), QStringLiteral(")"), true);
}

void TVaultOQLSubqueryFunction::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteString(m_functionName);
    writer.WriteChar(u'(');
    WriteChild(m_subquery, writer, false);
    writer.WriteChar(u')');
}

void TVaultOQLSubqueryFunction::InternalClear() {
    TVaultOQLBaseFunction::InternalClear();
    m_subquery = nullptr;
}

bool TVaultOQLParam::InternalAtInstance(TVaultOQLReader& reader) {
    // This looks at a character and not at a token, as ReadObject also takes the colon by itself,
    // apart from the name.
    return reader.NextChar() == u':';
}

void TVaultOQLParam::ReadObject(TVaultOQLReader& reader) {
    // Blanks must go first, or ReadChar would take a blank in place of the colon. The name is
    // stored without the colon, and WriteObject puts it back: ":id" is held as "id".
    reader.SkipSpace();
    reader.ReadChar(); // the ':'
    m_paramName = reader.ReadToken();
}

void TVaultOQLParam::WriteObject(TVaultOQLWriter& writer) const {
    writer.WriteChar(u':');
    writer.WriteString(m_paramName);
}

// --- conditions ---

bool TVaultOQLTerm::InternalAtInstance(TVaultOQLReader& reader) {
    // For a yes or no the order does not matter, but the classes must be the same seven that
    // ReadObject tries. A new kind of factor belongs in both lists.
    for (const TVaultOQLClass& c :
         {OQLClassOf<TVaultOQLSubqueryFunction>(), OQLClassOf<TVaultOQLFunction>(),
          OQLClassOf<TVaultOQLConstant>(), OQLClassOf<TVaultOQLPath>(), OQLClassOf<TVaultOQLParam>(),
          OQLClassOf<TVaultOQLClauseFactor>(), OQLClassOf<TVaultOQLNotFactor>()})
        if (AtInstance(c, &reader)) return true;
    return false;
}

void TVaultOQLTerm::ReadObject(TVaultOQLReader& reader) {
    // Here the order decides. "NOT (" and "EXISTS(" both look like a function call, so those two
    // come before the function. The function comes before the path, which would take the name and
    // leave the "(" behind. Constant precedes path because NULL or TRUE could pass as a name.
    m_factor = ReadFirstOf<TVaultOQLFactor>(
        reader,
        {OQLClassOf<TVaultOQLNotFactor>(), OQLClassOf<TVaultOQLSubqueryFunction>(),
         OQLClassOf<TVaultOQLFunction>(), OQLClassOf<TVaultOQLConstant>(), OQLClassOf<TVaultOQLPath>(),
         OQLClassOf<TVaultOQLParam>(), OQLClassOf<TVaultOQLClauseFactor>()});
    if (!m_factor) return;
    // "a * b / c" becomes a, "*" and a next term that holds b, "/" and c. AND is in this operator
    // group too, so it binds its neighbours as "*" does.
    m_mulOp = ReadFirstOf<TVaultOQLMulOp>(reader, {OQLClassOf<TVaultOQLMulOp>()});
    if (m_mulOp) m_nextTerm = ReadFirstOf<TVaultOQLTerm>(reader, {OQLClassOf<TVaultOQLTerm>()});
}

namespace {
// "left op right", the way terms, expressions and clauses chain.
void WriteChain(TVaultOQLWriter& writer, const TVaultOQLObject* op, const TVaultOQLObject* next) {
    // No operator means the end of the chain. The readers look for a next node only after they
    // have found an operator, so nothing is lost by returning here.
    if (!op) return;
    writer.WriteSpace(1);
    op->Write(&writer);
    writer.WriteSpace(1);
    if (next) next->Write(&writer);
}
} // namespace

void TVaultOQLTerm::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_factor, writer, false);
    WriteChain(writer, m_mulOp, m_nextTerm);
}

void TVaultOQLTerm::InternalClear() {
    m_factor = nullptr;
    m_mulOp = nullptr;
    m_nextTerm = nullptr;
}

bool TVaultOQLExpression::InternalAtInstance(TVaultOQLReader& reader) {
    if (AtInstance(OQLClassOf<TVaultOQLSignOp>(), &reader) ||
        AtInstance(OQLClassOf<TVaultOQLTerm>(), &reader))
        return true;
    return reader.ReadToken() == u"(";
}

// "+" and "-" serve as sign and as operator, told apart by position. In "a - -b" the first "-"
// follows a term and is the AddOp; the second opens the next expression and is its SignOp. OR and
// XOR chain here beside them.
void TVaultOQLExpression::ReadObject(TVaultOQLReader& reader) {
    m_signOp = ReadFirstOf<TVaultOQLSignOp>(reader, {OQLClassOf<TVaultOQLSignOp>()});
    m_term = ReadFirstOf<TVaultOQLTerm>(reader, {OQLClassOf<TVaultOQLTerm>()});
    if (!m_term) return;
    m_addOp = ReadFirstOf<TVaultOQLAddOp>(reader, {OQLClassOf<TVaultOQLAddOp>()});
    if (m_addOp)
        m_nextExpression = ReadFirstOf<TVaultOQLExpression>(reader, {OQLClassOf<TVaultOQLExpression>()});
}

void TVaultOQLExpression::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_signOp, writer, false);
    WriteChild(m_term, writer, false);
    WriteChain(writer, m_addOp, m_nextExpression);
}

void TVaultOQLExpression::InternalClear() {
    m_addOp = nullptr;
    m_nextExpression = nullptr;
    m_signOp = nullptr;
    m_term = nullptr;
}

bool TVaultOQLClause::InternalAtInstance(TVaultOQLReader& reader) {
    return TVaultOQLExpression::InternalAtInstance(reader);
}

// The tree follows the written order and not the logical meaning. "a = 1 AND b = 2" reads as a,
// "=", then a clause whose expression is the term chain "1 AND b", then "=" and a clause for 2.
// Written out, it is the same text again; code that interprets the tree must not take a clause for
// one comparison.
void TVaultOQLClause::ReadObject(TVaultOQLReader& reader) {
    m_expression = ReadFirstOf<TVaultOQLExpression>(reader, {OQLClassOf<TVaultOQLExpression>()});
    if (!m_expression) return;
    m_relOp = ReadFirstOf<TVaultOQLRelOp>(reader, {OQLClassOf<TVaultOQLRelOp>()});
    if (m_relOp) m_nextClause = ReadFirstOf<TVaultOQLClause>(reader, {OQLClassOf<TVaultOQLClause>()});
}

void TVaultOQLClause::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_expression, writer, false);
    WriteChain(writer, m_relOp, m_nextClause);
}

void TVaultOQLClause::InternalClear() {
    m_expression = nullptr;
    m_nextClause = nullptr;
    m_relOp = nullptr;
}

// --- order, specifier, class reference ---

bool TVaultOQLOrderSpec::InternalAtInstance(TVaultOQLReader& reader) {
    return TVaultOQLExpression::InternalAtInstance(reader);
}

// The sort list is the last part of a command, so after the expression just a comma, a direction
// or the end of the text may follow. For "a, b DESC" the first node stops at the comma with the
// ascending default, and the second takes DESC.
void TVaultOQLOrderSpec::ReadObject(TVaultOQLReader& reader) {
    m_expression = ReadFirstOf<TVaultOQLExpression>(reader, {OQLClassOf<TVaultOQLExpression>()});
    const QString token = reader.ReadToken();
    if (token == u",") {
        m_orderDirection = odAsc;
        // The comma goes back because TVaultOQLOrder looks for it to decide whether another entry
        // follows.
        reader.UnreadToken();
    } else if (Same(token, u"ASC")) {
        m_orderDirection = odAsc;
    } else if (Same(token, u"DESC")) {
        m_orderDirection = odDesc;
    } else if (!token.isEmpty()) {
        VaultOQLErrors::InvalidToken(token);
    }
}

void TVaultOQLOrderSpec::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_expression, writer, false);
    // Ascending is the default and is left out, so "a ASC, b DESC" is written as "a, b DESC".
    if (m_orderDirection == odDesc) writer.WriteString(QStringLiteral(" DESC"));
}

void TVaultOQLOrderSpec::InternalClear() {
    m_expression = nullptr;
    // The direction is a plain value that no child list clears, so a node that is read again must
    // be reset to the default here.
    m_orderDirection = odAsc;
}

bool TVaultOQLOrder::InternalAtInstance(TVaultOQLReader& reader) {
    return TVaultOQLOrderSpec::InternalAtInstance(reader);
}

// Entries link to the right as parameters do: each node holds one OrderSpec and the rest of the
// list.
void TVaultOQLOrder::ReadObject(TVaultOQLReader& reader) {
    m_orderSpec = ReadFirstOf<TVaultOQLOrderSpec>(reader, {OQLClassOf<TVaultOQLOrderSpec>()});
    if (reader.ReadToken() == u",")
        m_nextOrder = ReadFirstOf<TVaultOQLOrder>(reader, {OQLClassOf<TVaultOQLOrder>()});
    else
        reader.UnreadToken();
}

void TVaultOQLOrder::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_orderSpec, writer, false);
    if (m_nextOrder) {
        writer.WriteString(QStringLiteral(", "));
        WriteChild(m_nextOrder, writer, false);
    }
}

void TVaultOQLOrder::InternalClear() {
    m_nextOrder = nullptr;
    m_orderSpec = nullptr;
}

bool TVaultOQLSpecifier::IsPath() const {
    // The cast of a null operand gives null, so a specifier that has not been read is not a path.
    return dynamic_cast<const TVaultOQLPath*>(m_operand) != nullptr;
}

bool TVaultOQLSpecifier::InternalAtInstance(TVaultOQLReader& reader) {
    return AtInstance(OQLClassOf<TVaultOQLConstant>(), &reader) ||
           AtInstance(OQLClassOf<TVaultOQLPath>(), &reader);
}

void TVaultOQLSpecifier::ReadObject(TVaultOQLReader& reader) {
    // Constant is tried first so that SELF becomes a constant and not a path of one name. IsPath,
    // and through it ResultClassName, depends on that.
    m_operand =
        ReadFirstOf<TVaultOQLOperand>(reader, {OQLClassOf<TVaultOQLConstant>(), OQLClassOf<TVaultOQLPath>()});
}

void TVaultOQLSpecifier::WriteObject(TVaultOQLWriter& writer) const {
    WriteChild(m_operand, writer, false);
}

bool TVaultOQLClassRef::InternalAtInstance(TVaultOQLReader& reader) {
    return VaultUtils::VaultIsValidIdent(reader.ReadToken());
}

void TVaultOQLClassRef::ReadObject(TVaultOQLReader& reader) {
    QString name = reader.ReadToken();
    // ANY is a modifier in front of the name: "FROM ANY Task" sets the flag and takes Task as the
    // class.
    if (Same(name, u"ANY")) {
        m_any = true;
        name = reader.ReadToken();
    }
    // A registered class gives its name in the registry's own spelling. An unknown name is kept as
    // typed and raises no error here; it surfaces when ObjectClassMetadata is asked for.
    const ClassInfo* registered = name.isEmpty() ? nullptr : ClassRegistry::Find(name);
    m_objectClassName = registered ? registered->Name() : name;
}

void TVaultOQLClassRef::WriteObject(TVaultOQLWriter& writer) const {
    if (m_any) writer.WriteKeyword(QStringLiteral("ANY"));
    writer.WriteString(m_objectClassName);
}

void TVaultOQLClassRef::InternalClear() {
    m_any = false;
    m_objectClassName.clear();
}

// --- statements ---

bool TVaultOQLStatement::Any() const {
    // There is no class reference before a read or after a clear; the answer is then false, and
    // ObjectClassName is empty.
    return m_classRef && m_classRef->Any();
}

QString TVaultOQLStatement::ObjectClassName() const {
    return m_classRef ? m_classRef->ObjectClassName() : QString();
}

bool TVaultOQLStatement::InternalAtInstance(TVaultOQLReader& reader) {
    // TVaultOQLSubquery inherits this test, so what follows "EXISTS(" must begin with SELECT.
    return reader.ReadKeyword(QStringLiteral("SELECT"));
}

void TVaultOQLStatement::InternalClear() {
    m_classRef = nullptr;
    m_clause = nullptr;
    m_distinct = false;
    m_specifier = nullptr;
}

// Stops right after the class reference. What may follow differs between a command and a subquery,
// so each reads its own tail.
void TVaultOQLStatement::ReadHead(TVaultOQLReader& reader) {
    CheckToken(reader.ReadToken(), QStringLiteral("SELECT"), true);
    // ReadKeyword consumes the token whether it matches or not, so a token that is not DISTINCT
    // must go back to be read as the specifier.
    if (reader.ReadKeyword(QStringLiteral("DISTINCT")))
        m_distinct = true;
    else
        reader.UnreadToken();
    m_specifier = ReadFirstOf<TVaultOQLSpecifier>(reader, {OQLClassOf<TVaultOQLSpecifier>()});
    if (!m_specifier) VaultOQLErrors::Missing(QStringLiteral("Specifier"));
    CheckToken(reader.ReadToken(), QStringLiteral("FROM"), true);
    m_classRef = ReadFirstOf<TVaultOQLClassRef>(reader, {OQLClassOf<TVaultOQLClassRef>()});
    if (!m_classRef) VaultOQLErrors::Missing(QStringLiteral("Class reference"));
}

void TVaultOQLStatement::WriteHead(TVaultOQLWriter& writer) const {
    writer.WriteKeyword(QStringLiteral("SELECT"));
    if (m_distinct) writer.WriteKeyword(QStringLiteral("DISTINCT"));
    WriteChild(m_specifier, writer, false);
    // The specifier is no keyword and leaves no gap behind it, so the space before FROM is written
    // explicitly.
    writer.WriteSpace(1);
    writer.WriteKeyword(QStringLiteral("FROM"));
    WriteChild(m_classRef, writer, false);
}

// The variable token always holds the next unhandled token. Each optional part that is present
// replaces it with the one after that part, so WHERE and ORDER BY may each be missing but cannot
// change places.
void TVaultOQLCommand::ReadObject(TVaultOQLReader& reader) {
    ReadHead(reader);
    QString token = reader.ReadToken();
    if (Same(token, u"WHERE")) {
        // The clause may stay null, as in "WHERE ORDER BY x". WriteObject then leaves out WHERE
        // altogether.
        ReadClause(reader);
        token = reader.ReadToken();
    }
    if (Same(token, u"ORDER")) {
        const QString by = reader.ReadToken();
        if (!Same(by, u"BY")) VaultOQLErrors::InvalidToken(by);
        m_order = ReadFirstOf<TVaultOQLOrder>(reader, {OQLClassOf<TVaultOQLOrder>()});
        token = reader.ReadToken();
    }
    // A command must fill the whole text; a leftover token is an error.
    if (!token.isEmpty()) VaultOQLErrors::InvalidToken(token);
}

void TVaultOQLCommand::WriteObject(TVaultOQLWriter& writer) const {
    if (!Specifier()) return;
    WriteHead(writer);
    if (Clause()) {
        writer.WriteSpace(1);
        writer.WriteKeyword(QStringLiteral("WHERE"));
        WriteChild(Clause(), writer, false);
    }
    if (m_order) {
        writer.WriteSpace(1);
        writer.WriteKeyword(QStringLiteral("ORDER"));
        writer.WriteKeyword(QStringLiteral("BY"));
        WriteChild(m_order, writer, false);
    }
}

void TVaultOQLCommand::InternalClear() {
    TVaultOQLStatement::InternalClear();
    m_order = nullptr;
}

const VaultOQLClassMetadata& TVaultOQLCommand::ObjectClassMetadata() const {
    return VaultOQLMetadata::GetClassMetadata(ObjectClassName());
}

const VaultOQLAttributeMetadata* TVaultOQLCommand::FindAttributeMetadata(const QString& pathText) const {
    return VaultOQLMetadata::FindAttributeMetadata(ObjectClassMetadata(), pathText);
}

// For "SELECT Owner FROM Task" the result class is that of Owner if it holds one object. A
// constant such as SELF, a path without metadata or another kind of attribute gives the command's
// own class.
QString TVaultQueryCommand::ResultClassName() const {
    if (Specifier() && Specifier()->IsPath()) {
        const VaultOQLAttributeMetadata* attribute = FindAttributeMetadata(Specifier()->Operand()->Text());
        if (attribute && attribute->IsElement()) return attribute->ObjectClassName();
    }
    return ObjectClassName();
}

// WHERE is optional but USING is required, as it names the attribute that ties the subquery to the
// enclosing query.
void TVaultOQLSubquery::ReadObject(TVaultOQLReader& reader) {
    ReadHead(reader);
    if (reader.ReadKeyword(QStringLiteral("WHERE")))
        ReadClause(reader);
    else
        reader.UnreadToken();
    CheckToken(reader.ReadToken(), QStringLiteral("USING"), true);
    // Path comes before constant here, the reverse of the specifier, so a word that passes as an
    // identifier is taken as an attribute name.
    m_usingAttribute =
        ReadFirstOf<TVaultOQLOperand>(reader, {OQLClassOf<TVaultOQLPath>(), OQLClassOf<TVaultOQLConstant>()});
    if (!m_usingAttribute) VaultOQLErrors::Missing(QStringLiteral("USING attribute"));
    const QString token = reader.ReadToken();
    if (token != u")") VaultOQLErrors::InvalidToken(token);
    // The ")" is checked but left for TVaultOQLSubqueryFunction, which consumes it. A subquery can
    // therefore stand only in front of a closing parenthesis.
    reader.UnreadToken();
}

void TVaultOQLSubquery::WriteObject(TVaultOQLWriter& writer) const {
    if (!Specifier()) return;
    WriteHead(writer);
    // In the query language USING is written as a word of its own; under translation it turns into
    // a condition instead.
    if (!writer.TranslationContext()) {
        if (Clause()) {
            writer.WriteSpace(1);
            writer.WriteKeyword(QStringLiteral("WHERE"));
            WriteChild(Clause(), writer, false);
        }
        if (m_usingAttribute) {
            writer.WriteSpace(1);
            writer.WriteKeyword(QStringLiteral("USING"));
            WriteChild(m_usingAttribute, writer, false);
        }
        return;
    }
    if (Clause()) {
        writer.WriteSpace(1);
        writer.WriteKeyword(QStringLiteral("WHERE"));
        // The parentheses keep the clause whole: without them, in "a OR b" followed by AND, the
        // USING condition would bind to b alone.
        writer.WriteChar(u'(');
        WriteChild(Clause(), writer, false);
        writer.WriteChar(u')');
    }
    if (m_usingAttribute) WriteUsingCondition(writer);
}

// Writes the condition that joins the subquery to its parent, in the form ((class column = parent
// class) AND (reference = parent Id)). The context must already know this subquery and its parent;
// each missing piece raises an error of its own.
void TVaultOQLSubquery::WriteUsingCondition(TVaultOQLWriter& writer) const {
    writer.WriteSpace(1);
    // WHERE is written just for ANY without a clause. In the other cases AND continues a
    // condition, so with neither ANY nor a clause it counts on one already written with the head.
    writer.WriteKeyword(Clause() || !Any() ? QStringLiteral("AND") : QStringLiteral("WHERE"));
    // This is the path in the query language, as the metadata lookup needs it; further down the
    // same node goes through the translating writer to give its SQL form.
    const QString usingText = m_usingAttribute->Text();
    const TVaultTranslationContext* context = writer.TranslationContext();
    const TVaultTranslationContext* child = context->GetSubqueryContext(this);
    if (!child)
        throw EVaultOQLError(QStringLiteral("SubContext object not found for subquery ('%1')").arg(Text()));
    const VaultOQLAttributeMetadata* attribute = child->FindAttributeMetadata(usingText);
    if (!attribute)
        throw EVaultOQLError(QStringLiteral("Cannot get metadata for USING attribute ('%1')").arg(usingText));
    // Only a reference has both a class and an Id to compare with the parent.
    if (!attribute->IsReference())
        throw EVaultOQLError(
            QStringLiteral("Attribute ('%1') is not a reference: USING attribute must be a reference.")
                .arg(Text()));
    const TVaultTranslationContext* parent = child->ParentContext();
    if (!parent)
        throw EVaultOQLError(
            QStringLiteral("Parent context object not found for subquery ('%1')").arg(Text()));
    writer.WriteString(QStringLiteral("(("));
    // The class of a reference is in a column named after its field with "Class" added: the field
    // Owner gives OwnerClass. Comparing it as well keeps an equal Id of another class from
    // matching.
    writer.WriteString(child->Qualify(child->TableName(), attribute->FieldName() + QStringLiteral("Class")));
    writer.WriteString(QStringLiteral(" = "));
    writer.WriteString(VaultUtils::VaultQuote(parent->ObjectClassName(), parent->Quote()));
    writer.WriteString(QStringLiteral(") AND ("));
    WriteChild(m_usingAttribute, writer, false);
    writer.WriteString(QStringLiteral(" = "));
    writer.WriteString(parent->QualifyPath(QStringLiteral("Id")));
    writer.WriteString(QStringLiteral("))"));
}

void TVaultOQLSubquery::InternalClear() {
    TVaultOQLStatement::InternalClear();
    m_usingAttribute = nullptr;
}
