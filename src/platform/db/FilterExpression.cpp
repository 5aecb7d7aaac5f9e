/*
 * Parses a filter text into a flat list of nodes and tests rows against it. The constructor runs
 * the lexer and the recursive-descent parser, which know nothing of field types. Bind then gives
 * the fields their numbers, picks the kind each comparison is made in and converts the literals to
 * it, so that Matches has no text left to parse for a row. A filter with conditions has to be
 * bound before it can match a row; an empty one matches without that. Errors in the text or its
 * types are raised as EFilterExpressionError with a 1-based position.
 */
#include "platform/db/FilterExpression.h"

#include "platform/db/FieldDefs.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

EFilterExpressionError::EFilterExpressionError(const QString& message, int position)
    : EDatabaseError(QStringLiteral("%1 at position %2 of the filter").arg(message).arg(position)),
      m_position(position) {}

// The comparison a node makes: the lexer reads it and the nodes of the expression keep it.
enum class TFilterCmp : quint8 { Eq, Ne, Lt, Gt, Le, Ge };

namespace {

enum class TokenKind : quint8 {
    End,
    LParen,
    RParen,
    Op,
    Text,
    Number,
    Name,
    And,
    Or,
    Not,
    Is,
    Null,
    True,
    False
};

struct Token {
    TokenKind kind = TokenKind::End;
    int position = 0; // 1-based
    QString text;     // the name, the unquoted text or the number as written
    TFilterCmp op = TFilterCmp::Eq;
};

// Being noreturn, it can end a branch or a switch case that would otherwise have to return a value
// or break.
[[noreturn]] void Fail(const QString& message, int position) {
    throw EFilterExpressionError(message, position);
}

bool IsNameStart(QChar c) {
    return c.isLetter() || c == u'_';
}

bool IsNamePart(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Cuts the filter text into tokens on demand. It keeps a reference to the text, so the text must
// outlive the lexer.
class Lexer {
public:
    explicit Lexer(const QString& text) : m_text(text) {}

    Token Next() {
        const qsizetype n = m_text.size();
        while (m_at < n && m_text[m_at].isSpace())
            ++m_at;
        Token t;
        t.position = int(m_at) + 1;
        // The end is a token like the others and is returned again on further calls; its position
        // is one past the last character, which is where an error about a cut-off filter points.
        if (m_at >= n) return t;
        const QChar c = m_text[m_at];
        if (c == u'(' || c == u')') {
            t.kind = c == u'(' ? TokenKind::LParen : TokenKind::RParen;
            ++m_at;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            t.kind = TokenKind::Op;
            // At the last character d is a null QChar, which matches none of the second characters
            // tested below.
            const QChar d = m_at + 1 < n ? m_text[m_at + 1] : QChar();
            m_at += 1;
            if (c == u'=') {
                t.op = TFilterCmp::Eq;
            } else if (c == u'<' && d == u'>') {
                // The two-character operators are tried before the single ones. In "a<>5" the '<'
                // sees '>' next and both are consumed; in "a<5" it sees '5' and only the '<' is.
                t.op = TFilterCmp::Ne, ++m_at;
            } else if (d == u'=') {
                t.op = c == u'<' ? TFilterCmp::Le : TFilterCmp::Ge, ++m_at;
            } else {
                t.op = c == u'<' ? TFilterCmp::Lt : TFilterCmp::Gt;
            }
        } else if (c == u'\'') {
            t.kind = TokenKind::Text;
            t.text = quoted(u'\'', t.position, QStringLiteral("Unterminated text"));
        } else if (c == u'[') {
            // A bracketed name skips the keyword lookup, so [and] or [Unit Price] can name a
            // field. A ']' within the name is written twice.
            t.kind = TokenKind::Name;
            t.text = quoted(u']', t.position, QStringLiteral("Unterminated field name"));
            if (t.text.isEmpty()) Fail(QStringLiteral("Empty field name"), t.position);
        } else if (c.isDigit() || ((c == u'-' || c == u'.') && m_at + 1 < n &&
                                   (m_text[m_at + 1].isDigit() || m_text[m_at + 1] == u'.'))) {
            // The sign belongs to the number, as there is no arithmetic in a filter. A '-' or '.'
            // with neither a digit nor a point after it ends up as an unexpected character.
            t.kind = TokenKind::Number;
            t.text = number(t.position);
        } else if (IsNameStart(c)) {
            const qsizetype start = m_at;
            while (m_at < n && IsNamePart(m_text[m_at]))
                ++m_at;
            t.text = m_text.mid(start, m_at - start);
            t.kind = keyword(t.text);
        } else {
            Fail(QStringLiteral("Unexpected character '%1'").arg(c), t.position);
        }
        return t;
    }

private:
    // The text up to the closing character; a doubled closing character stands for itself.
    QString quoted(QChar close, int position, const QString& unterminated) {
        QString result;
        // Steps over the opening character, which the caller has already looked at.
        ++m_at;
        for (;;) {
            if (m_at >= m_text.size()) Fail(unterminated, position);
            const QChar c = m_text[m_at++];
            if (c != close) {
                result.append(c);
            } else if (m_at < m_text.size() && m_text[m_at] == close) {
                // For 'it''s' the first inner quote is followed by another, so one quote is kept
                // and both are consumed, giving it's. The last quote has no twin and ends the
                // text.
                result.append(c);
                ++m_at;
            } else {
                return result;
            }
        }
    }

    QString number(int position) {
        const qsizetype start = m_at;
        if (m_text[m_at] == u'-') ++m_at;
        int digits = 0, points = 0;
        // Points are counted rather than refused at once, so "1.2.3" is read as one token and
        // fails as a whole. isDigit also accepts digits of other scripts, which the range test
        // inside the loop turns away.
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == u'.')) {
            if (m_text[m_at] == u'.')
                ++points;
            else if (m_text[m_at] < u'0' || m_text[m_at] > u'9')
                Fail(QStringLiteral("Invalid number"), position);
            else
                ++digits;
            ++m_at;
        }
        // Accepts "5.", ".5" and "-.5", but not "-." or "..", which have no digit.
        if (digits == 0 || points > 1) Fail(QStringLiteral("Invalid number"), position);
        return m_text.mid(start, m_at - start);
    }

    static TokenKind keyword(const QString& word) {
        static const struct {
            const char16_t* text;
            TokenKind kind;
        } words[] = {{u"and", TokenKind::And},    {u"or", TokenKind::Or},     {u"not", TokenKind::Not},
                     {u"is", TokenKind::Is},      {u"null", TokenKind::Null}, {u"true", TokenKind::True},
                     {u"false", TokenKind::False}};
        // The longest keyword, "false", has five letters, so longer words are field names without
        // a search.
        if (word.size() <= 5)
            for (const auto& w : words)
                if (word.compare(QStringView(w.text), Qt::CaseInsensitive) == 0) return w.kind;
        return TokenKind::Name;
    }

    const QString& m_text;
    qsizetype m_at = 0;
};

} // namespace

// An operand of a comparison: a field (by number once bound) or a literal, converted at binding to
// the kind the comparison is made in.
struct TFilterOperand {
    enum Source : quint8 { Field, Text, Number, Boolean } source = Field;
    QString text; // field name, text, or number as written
    int position = 0;
    // The index into the field list given to Bind, and the number passed to the row's FieldValue;
    // -1 until bound.
    int field = -1;
    TDataKind kind = TDataKind::Unsupported; // the field's kind
    // The literal in the comparison's kind.
    QString s;
    // For an integer comparison the number itself; for a currency one the raw amount in
    // ten-thousandths, so 12.5 is held as 125000.
    qint64 i = 0;
    // Floats and also date-times, which compare as plain doubles.
    double d = 0;
    bool b = false;
};

// The kind both operands of a comparison are brought to.
enum class TCompareKind : quint8 { Text, Integer, Float, Currency, Boolean };

struct TFilterExpression::Node {
    enum Kind : quint8 { And, Or, Not, Compare, IsNull, IsNotNull } kind = Compare;
    // Indexes into the node list, -1 where there is no child. Being indexes, they stay right when
    // the list grows while parsing and when a whole filter is copied.
    int left = -1, right = -1;
    TFilterCmp op = TFilterCmp::Eq;
    TCompareKind compareKind = TCompareKind::Text;
    TFilterOperand a, b;
};

namespace {

// One method per level of precedence: orExpr calls andExpr, which calls notExpr, so "and" binds
// tighter than "or" and "not" tighter than both. Nodes go into the caller's list, and the methods
// pass each other their indexes.
class Parser {
public:
    Parser(const QString& text, std::vector<TFilterExpression::Node>& nodes) : m_lexer(text), m_nodes(nodes) {
        // Reads the first token, since the methods expect the current token to be loaded already
        // and leave the first one they don't use in m_token.
        advance();
    }

    int Parse() {
        // A blank text is a valid filter without a root, which Matches takes as accepting the row.
        if (m_token.kind == TokenKind::End) return -1;
        const int root = orExpr();
        // orExpr stops at the first token it cannot use. A ')' left here has no opening partner;
        // anything else but the end is a second condition with no "and" or "or" before it.
        if (m_token.kind == TokenKind::RParen) Fail(QStringLiteral("Unbalanced ')'"), m_token.position);
        if (m_token.kind != TokenKind::End)
            Fail(QStringLiteral("Operator 'and' or 'or' expected"), m_token.position);
        return root;
    }

private:
    using Node = TFilterExpression::Node;

    void advance() { m_token = m_lexer.Next(); }

    int add(Node node) {
        m_nodes.push_back(std::move(node));
        return int(m_nodes.size()) - 1;
    }

    int binary(Node::Kind kind, int left, int right) {
        Node n;
        n.kind = kind;
        n.left = left;
        n.right = right;
        return add(std::move(n));
    }

    int orExpr() {
        int left = andExpr();
        while (m_token.kind == TokenKind::Or) {
            advance();
            // The result becomes the left side of the next round, so "a=1 or b=2 or c=3" groups as
            // (a or b) or c.
            left = binary(Node::Or, left, andExpr());
        }
        return left;
    }

    int andExpr() {
        int left = notExpr();
        while (m_token.kind == TokenKind::And) {
            advance();
            left = binary(Node::And, left, notExpr());
        }
        return left;
    }

    int notExpr() {
        // Nesting is bounded so that a hostile text cannot exhaust the stack.
        if (++m_depth > 256) Fail(QStringLiteral("Expression nested too deeply"), m_token.position);
        int result;
        if (m_token.kind == TokenKind::Not) {
            advance();
            // Recursing into notExpr rather than orExpr limits "not" to the next condition: "not
            // a=1 and b=2" means (not a=1) and b=2. It also allows "not not a=1".
            result = binary(Node::Not, notExpr(), -1);
        } else if (m_token.kind == TokenKind::LParen) {
            const int open = m_token.position;
            advance();
            // Parentheses restart at the lowest precedence. They leave no node of their own,
            // because the grouping is already in the indexes.
            result = orExpr();
            if (m_token.kind != TokenKind::RParen)
                Fail(QStringLiteral("Missing ')' for the '(' at position %1").arg(open), m_token.position);
            advance();
        } else {
            result = comparison();
        }
        --m_depth;
        return result;
    }

    // Reads one side of a comparison without checking its type, which has to wait for Bind.
    // Keywords other than true and false are refused, so a field called Null has to be written in
    // brackets.
    TFilterOperand operand() {
        TFilterOperand o;
        o.position = m_token.position;
        o.text = m_token.text;
        switch (m_token.kind) {
        case TokenKind::Name:
            o.source = TFilterOperand::Field;
            break;
        case TokenKind::Text:
            o.source = TFilterOperand::Text;
            break;
        case TokenKind::Number:
            o.source = TFilterOperand::Number;
            break;
        case TokenKind::True:
        case TokenKind::False:
            o.source = TFilterOperand::Boolean;
            o.b = m_token.kind == TokenKind::True;
            break;
        case TokenKind::End:
            Fail(QStringLiteral("Unexpected end of the filter"), m_token.position);
        default:
            Fail(QStringLiteral("Field name or value expected"), m_token.position);
        }
        advance();
        return o;
    }

    // Reads "operand op operand" or a null test. A field alone is not a condition, so a boolean
    // one is written as "Active = true".
    int comparison() {
        Node n;
        n.a = operand();
        if (m_token.kind == TokenKind::Is) {
            advance();
            n.kind = Node::IsNull;
            if (m_token.kind == TokenKind::Not) {
                n.kind = Node::IsNotNull;
                advance();
            }
            if (m_token.kind != TokenKind::Null) Fail(QStringLiteral("'null' expected"), m_token.position);
            advance();
        } else if (m_token.kind == TokenKind::Op) {
            n.op = m_token.op;
            const int opPosition = m_token.position;
            advance();
            // "= null" and "<> null" become the same nodes as "is null" and "is not null". As
            // ordinary comparisons they could not work, because a null value makes a comparison
            // false.
            if (m_token.kind == TokenKind::Null) {
                if (n.op != TFilterCmp::Eq && n.op != TFilterCmp::Ne)
                    Fail(QStringLiteral("Null can only be tested for equality"), opPosition);
                n.kind = n.op == TFilterCmp::Eq ? Node::IsNull : Node::IsNotNull;
                advance();
            } else {
                n.kind = Node::Compare;
                n.b = operand();
            }
        } else if (m_token.kind == TokenKind::End) {
            Fail(QStringLiteral("Unexpected end of the filter"), m_token.position);
        } else {
            Fail(QStringLiteral("Comparison operator expected"), m_token.position);
        }
        // Checked here for both spellings of the null test, once the kind of the node is settled.
        if ((n.kind == Node::IsNull || n.kind == Node::IsNotNull) && n.a.source != TFilterOperand::Field)
            Fail(QStringLiteral("Only a field can be tested for null"), n.a.position);
        return add(std::move(n));
    }

    Lexer m_lexer;
    std::vector<Node>& m_nodes;
    Token m_token;
    int m_depth = 0;
};

bool IsNumeric(TDataKind k) {
    return k == TDataKind::Integer || k == TDataKind::Float || k == TDataKind::Currency;
}

bool IsTemporal(TDataKind k) {
    return k == TDataKind::Date || k == TDataKind::Time || k == TDataKind::DateTime;
}

// Strings and memos count as one kind, so the two can be compared with each other.
bool IsText(TDataKind k) {
    return k == TDataKind::String || k == TDataKind::Memo;
}

[[noreturn]] void Mismatch(const TFilterOperand& o) {
    Fail(QStringLiteral("Type mismatch in expression"), o.position);
}

// A date, a time or both, in the invariant forms the filter accepts.
bool ParseDateTimeText(const QString& text, TDateTime& value) {
    static const QRegularExpression form(QStringLiteral(
        R"(^(?:(\d{4})-(\d{1,2})-(\d{1,2}))?(?:(?:^|[ T])(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    // Both halves of the pattern are optional, so a blank text matches it too; at least a date or
    // a time has to be present.
    if (!m.hasMatch() || (m.capturedLength(1) == 0 && m.capturedLength(4) == 0)) return false;
    TDateTime date = 0, time = 0;
    if (m.capturedLength(1) &&
        !DateTime::TryEncodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), date))
        return false;
    if (m.capturedLength(4)) {
        // The digits after the point are a fraction of a second, so ".5" is padded to "500"
        // milliseconds and not read as 5. Without a fraction this gives "000".
        const QString ms = m.captured(7).leftJustified(3, u'0');
        if (!DateTime::TryEncodeTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                                     ms.toInt(), time))
            return false;
    }
    // In a TDateTime the fraction counts away from zero even for negative days: day -1 at 06:00 is
    // -1.25, not -0.75.
    value = date < 0 ? date - time : date + time;
    return true;
}

// The literal converted for a comparison with a field of that kind.
void ConvertLiteral(TFilterOperand& lit, TDataKind kind, TCompareKind compareKind) {
    bool ok = true;
    switch (compareKind) {
    case TCompareKind::Text:
        // Text compares with quoted text only, so Name = 5 is a type mismatch rather than a
        // comparison with '5'.
        if (lit.source != TFilterOperand::Text) Mismatch(lit);
        lit.s = lit.text;
        return;
    case TCompareKind::Boolean:
        // The number is matched as written, so 1 is taken and 1.0 is not. A true or false literal
        // got its value in the parser and passes through untouched.
        if (lit.source == TFilterOperand::Number) {
            if (lit.text != u"0" && lit.text != u"1") Mismatch(lit);
            lit.b = lit.text == u"1";
        } else if (lit.source == TFilterOperand::Text) {
            if (lit.text.compare(u"true", Qt::CaseInsensitive) == 0)
                lit.b = true;
            else if (lit.text.compare(u"false", Qt::CaseInsensitive) == 0)
                lit.b = false;
            else
                Mismatch(lit);
        }
        return;
    default:
        break;
    }
    if (lit.source == TFilterOperand::Boolean) Mismatch(lit);
    // Quoted text against a date or time field has to be one of the accepted date forms. An
    // unquoted number goes on to the conversion below and is compared with the field's TDateTime
    // value directly.
    if (IsTemporal(kind) && lit.source == TFilterOperand::Text) {
        if (!ParseDateTimeText(lit.text, lit.d))
            Fail(QStringLiteral("'%1' is not a valid date and time").arg(lit.text), lit.position);
        return;
    }
    // The text may also come from a quoted literal, so '5' is accepted for a numeric field, with
    // blanks around it allowed.
    const QString number = lit.text.trimmed();
    switch (compareKind) {
    case TCompareKind::Integer:
        lit.i = number.toLongLong(&ok);
        break;
    case TCompareKind::Currency: {
        const double d = number.toDouble(&ok);
        Currency amount;
        // An amount beyond the range of Currency is reported as an invalid number instead of being
        // stored.
        ok = ok && Currency::TryFromDouble(d, amount);
        lit.i = amount.Raw();
        break;
    }
    default:
        lit.d = number.toDouble(&ok);
        ok = ok && std::isfinite(lit.d);
        break;
    }
    if (!ok) Fail(QStringLiteral("'%1' is not a valid number").arg(lit.text), lit.position);
}

// The kind two field kinds compare in; false when they cannot be compared.
bool CommonKind(TDataKind a, TDataKind b, TCompareKind& kind) {
    if (IsText(a) && IsText(b)) {
        kind = TCompareKind::Text;
    } else if (a == TDataKind::Boolean && b == TDataKind::Boolean) {
        // The order of the branches matters from here on: two integers would also satisfy the
        // currency test below, and there the large ones would be clamped to the range of amounts.
        kind = TCompareKind::Boolean;
    } else if (a == TDataKind::Integer && b == TDataKind::Integer) {
        kind = TCompareKind::Integer;
    } else if ((a == TDataKind::Currency || a == TDataKind::Integer) &&
               (b == TDataKind::Currency || b == TDataKind::Integer)) {
        // Both sides are brought to ten-thousandths, which keeps the comparison exact: the integer
        // 3 and the amount 3.0000 both become 30000.
        kind = TCompareKind::Currency;
    } else if ((IsNumeric(a) && IsNumeric(b)) || (IsTemporal(a) && IsTemporal(b))) {
        // What remains is a numeric pair with a float in it, or two date or time kinds. A date
        // field is midnight here, so it equals a date-time field only when that has no time part.
        kind = TCompareKind::Float;
    } else {
        return false;
    }
    return true;
}

// The kind a field compares with a literal in.
TCompareKind KindForLiteral(const TFilterOperand& field, const TFilterOperand& lit) {
    switch (field.kind) {
    case TDataKind::String:
    case TDataKind::Memo:
        return TCompareKind::Text;
    case TDataKind::Boolean:
        return TCompareKind::Boolean;
    // Qty > 2.5 is compared as doubles, so 3 passes and 2 does not. A quoted '2.5' is not a number
    // token; it stays with Integer and ConvertLiteral refuses it.
    case TDataKind::Integer:
        // A fraction compares numerically, not cut to an integer.
        return lit.source == TFilterOperand::Number && lit.text.contains(u'.') ? TCompareKind::Float
                                                                               : TCompareKind::Integer;
    case TDataKind::Currency:
        return TCompareKind::Currency;
    case TDataKind::Float:
    case TDataKind::Date:
    case TDataKind::Time:
    case TDataKind::DateTime:
        return TCompareKind::Float;
    default:
        Mismatch(field);
    }
}

// Uses just '<', so equal values fall through both tests to 0. NaN would do so too and has to be
// sorted out by the caller.
int ThreeWay(auto a, auto b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Reads the three-way result c, negative, zero or positive, as the answer to the operator.
bool Holds(TFilterCmp op, int c) {
    switch (op) {
    case TFilterCmp::Eq:
        return c == 0;
    case TFilterCmp::Ne:
        return c != 0;
    case TFilterCmp::Lt:
        return c < 0;
    case TFilterCmp::Gt:
        return c > 0;
    case TFilterCmp::Le:
        return c <= 0;
    case TFilterCmp::Ge:
        return c >= 0;
    }
    return false;
}

} // namespace

TFilterExpression::TFilterExpression() = default;

TFilterExpression::TFilterExpression(const QString& text) : m_text(text) {
    // The parser gets the member and not the argument, and appends straight to m_nodes. A syntax
    // error throws out of the constructor, so no half-parsed filter comes to exist.
    m_root = Parser(m_text, m_nodes).Parse();
}

// The special members are defaulted here, after Node is defined, because the vector of nodes needs
// the complete type to copy or destroy them.
TFilterExpression::~TFilterExpression() = default;
TFilterExpression::TFilterExpression(const TFilterExpression&) = default;
TFilterExpression& TFilterExpression::operator=(const TFilterExpression&) = default;
TFilterExpression::TFilterExpression(TFilterExpression&&) noexcept = default;
TFilterExpression& TFilterExpression::operator=(TFilterExpression&&) noexcept = default;

// Works from the names in the text, so it can be called before Bind. A field used in several
// spellings is listed once, as first written.
QStringList TFilterExpression::FieldNames() const {
    QStringList names;
    auto note = [&names](const TFilterOperand& o) {
        if (o.source == TFilterOperand::Field && !names.contains(o.text, Qt::CaseInsensitive))
            names.append(o.text);
    };
    // Nodes are stored children first, so the order of first use is the order of the operands.
    for (const Node& n : m_nodes) {
        if (n.kind == Node::Compare || n.kind == Node::IsNull || n.kind == Node::IsNotNull) note(n.a);
        if (n.kind == Node::Compare) note(n.b);
    }
    return names;
}

void TFilterExpression::Bind(const QList<TFilterField>& fields, bool caseInsensitive) {
    // Bound into a copy, so a failure leaves this filter as it was.
    std::vector<Node> nodes = m_nodes;
    // Finds the field by name ignoring case, the first match winning. Its place in the list
    // becomes its number, so the rows tested later must number their fields in the same order.
    auto resolve = [&fields](TFilterOperand& o) {
        if (o.source != TFilterOperand::Field) return;
        for (qsizetype i = 0; i < fields.size(); ++i)
            if (fields[i].Name.compare(o.text, Qt::CaseInsensitive) == 0) {
                o.field = int(i);
                o.kind = DataValue::KindOf(fields[i].DataType);
                return;
            }
        Fail(QStringLiteral("Field '%1' not found").arg(o.text), o.position);
    };
    for (Node& n : nodes) {
        if (n.kind == Node::IsNull || n.kind == Node::IsNotNull) resolve(n.a);
        if (n.kind != Node::Compare) continue;
        resolve(n.a);
        resolve(n.b);
        const bool aField = n.a.source == TFilterOperand::Field, bField = n.b.source == TFilterOperand::Field;
        if (aField && bField) {
            if (!CommonKind(n.a.kind, n.b.kind, n.compareKind)) Mismatch(n.b);
        } else if (aField || bField) {
            // The literal may stand on either side. For "5 < Qty" the roles are swapped for the
            // conversion alone; the operands stay where they are, so the operator needs no turning
            // round.
            TFilterOperand& field = aField ? n.a : n.b;
            TFilterOperand& lit = aField ? n.b : n.a;
            // Fields of these kinds have no order or equality here, but they can still be tested
            // for null, which is handled above.
            if (field.kind == TDataKind::Bytes || field.kind == TDataKind::DataSet ||
                field.kind == TDataKind::Unsupported)
                Mismatch(field);
            n.compareKind = KindForLiteral(field, lit);
            ConvertLiteral(lit, field.kind, n.compareKind);
        } else {
            // Two literals: compared as what they are.
            if (n.a.source != n.b.source) Mismatch(n.b);
            n.compareKind = n.a.source == TFilterOperand::Text     ? TCompareKind::Text
                            : n.a.source == TFilterOperand::Number ? TCompareKind::Float
                                                                   : TCompareKind::Boolean;
            // With no field to give a kind, Unsupported keeps quoted text from being read as a
            // date, and numbers are compared as doubles.
            ConvertLiteral(n.a, TDataKind::Unsupported, n.compareKind);
            ConvertLiteral(n.b, TDataKind::Unsupported, n.compareKind);
        }
    }
    // Reached when all nodes have been resolved. The literals keep their text as written, so the
    // filter can be bound again to other fields and converted afresh.
    m_nodes = std::move(nodes);
    m_caseInsensitive = caseInsensitive;
    m_bound = true;
}

// The fields are numbered by their place in the definitions, so the rows have to use that
// numbering.
void TFilterExpression::Bind(const TFieldDefs& fields, bool caseInsensitive) {
    QList<TFilterField> list;
    list.reserve(fields.Count());
    for (int i = 0; i < fields.Count(); ++i)
        list.append({fields.Items(i).Name, fields.Items(i).DataType});
    Bind(list, caseInsensitive);
}

bool TFilterExpression::Matches(const IFilterRow& row) const {
    if (m_root < 0) return true;
    // A filter with conditions that has not been bound matches no row, as its fields have no
    // numbers yet.
    return m_bound && evaluate(m_root, row);
}

bool TFilterExpression::evaluate(int index, const IFilterRow& row) const {
    const Node& n = m_nodes[size_t(index)];
    switch (n.kind) {
    case Node::And:
        // Stops at the left side when that settles the result, so the fields on the right may not
        // be read at all.
        return evaluate(n.left, row) && evaluate(n.right, row);
    case Node::Or:
        return evaluate(n.left, row) || evaluate(n.right, row);
    case Node::Not:
        // Conditions are plainly true or false, with no third state for null. With Price null,
        // "Price > 5" is false and so "not (Price > 5)" is true.
        return !evaluate(n.left, row);
    case Node::IsNull:
        return row.FieldValue(n.a.field).isNull();
    case Node::IsNotNull:
        return !row.FieldValue(n.a.field).isNull();
    case Node::Compare: {
        bool comparable = true;
        const int c = compare(n, row, comparable);
        // A null on either side makes the comparison false whatever the operator, so Name <> 'x'
        // does not match a row whose Name is null.
        return comparable && Holds(n.op, c);
    }
    }
    return false;
}

namespace {

// A side of a comparison as the comparison's kind holds it; a field's text is used in place when the
// field holds a QString, else converted into `converted`.
bool LoadText(const TFilterOperand& o, const IFilterRow& row, const QString*& text, QString& converted) {
    if (o.source != TFilterOperand::Field) {
        text = &o.s;
        return true;
    }
    const QVariant& v = row.FieldValue(o.field);
    if (v.isNull()) return false;
    if (v.metaType() == QMetaType::fromType<QString>()) {
        // The pointer is used after this method has returned, so the value must stay in place in
        // the row until the comparison is done, including while the other side is loaded.
        text = static_cast<const QString*>(v.constData());
    } else {
        // The caller owns this string, which keeps the pointer good after the return.
        converted = v.toString();
        text = &converted;
    }
    return true;
}

// The value in the form a row usually holds it read in place; any other form converted.
qint64 Int64Of(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qint64*>(v.constData());
    default:
        return v.toLongLong();
    }
}

double DoubleOf(const QVariant& v) {
    return v.metaType().id() == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
}

bool BoolOf(const QVariant& v) {
    return v.metaType().id() == QMetaType::Bool ? *static_cast<const bool*>(v.constData()) : v.toBool();
}

// An integer as a currency amount; one beyond the amounts stands at the end of their range, which keeps
// its order against every amount.
qint64 WholeUnits(qint64 n) {
    // The largest whole number whose ten-thousandths fit 64 bits, 922337203685477. Multiplying a
    // larger one would overflow.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10000;
    if (n > limit) return std::numeric_limits<qint64>::max();
    if (n < -limit) return std::numeric_limits<qint64>::min();
    return n * 10000;
}

// Fills the one of i, d and b that belongs to the comparison's kind and returns false for a null
// field. A literal hands over all three, since Bind has set the one that will be read.
bool LoadNumber(const TFilterOperand& o, TCompareKind kind, const IFilterRow& row, qint64& i, double& d,
                bool& b) {
    if (o.source != TFilterOperand::Field) {
        i = o.i, d = o.d, b = o.b;
        return true;
    }
    const QVariant& v = row.FieldValue(o.field);
    if (v.isNull()) return false;
    switch (kind) {
    case TCompareKind::Integer:
        i = Int64Of(v);
        break;
    case TCompareKind::Currency:
        // An integer field against a currency amount counts whole units.
        i = o.kind == TDataKind::Integer ? WholeUnits(Int64Of(v)) : DataValue::AsCurrency(v).Raw();
        break;
    case TCompareKind::Float:
        // A currency value has to go through its own conversion to give the amount; other kinds
        // are read as a double.
        d = o.kind == TDataKind::Currency ? DataValue::AsCurrency(v).ToDouble() : DoubleOf(v);
        break;
    case TCompareKind::Boolean:
        b = BoolOf(v);
        break;
    case TCompareKind::Text:
        break;
    }
    return true;
}

} // namespace

// Returns a negative, zero or positive result for Holds, or clears comparable when the two sides
// have no order, in which case the returned 0 means nothing.
int TFilterExpression::compare(const Node& n, const IFilterRow& row, bool& comparable) const {
    if (n.compareKind == TCompareKind::Text) {
        const QString *a = nullptr, *b = nullptr;
        // Declared here so that converted texts live until the comparison below is done.
        QString ca, cb;
        if (!LoadText(n.a, row, a, ca) || !LoadText(n.b, row, b, cb)) {
            comparable = false;
            return 0;
        }
        // Testing for equality is enough for these two operators. The 1 says no more than
        // "different", so the ordering operators must not take this way.
        if (!m_caseInsensitive && (n.op == TFilterCmp::Eq || n.op == TFilterCmp::Ne)) return *a == *b ? 0 : 1;
        // Compares by character codes and not by the rules of a language, so in the case-sensitive
        // form 'Z' comes before 'a'.
        return QString::compare(*a, *b, m_caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    }
    qint64 ai = 0, bi = 0;
    double ad = 0, bd = 0;
    bool ab = false, bb = false;
    if (!LoadNumber(n.a, n.compareKind, row, ai, ad, ab) ||
        !LoadNumber(n.b, n.compareKind, row, bi, bd, bb)) {
        comparable = false;
        return 0;
    }
    switch (n.compareKind) {
    case TCompareKind::Integer:
    case TCompareKind::Currency:
        // Currency amounts are compared as raw integers, free of rounding.
        return ThreeWay(ai, bi);
    case TCompareKind::Float:
        // NaN is unordered: only "<>" holds.
        if (std::isnan(ad) || std::isnan(bd)) return n.op == TFilterCmp::Ne ? 1 : (comparable = false, 0);
        return ThreeWay(ad, bd);
    case TCompareKind::Boolean:
        // False orders before true.
        return ThreeWay(int(ab), int(bb));
    case TCompareKind::Text:
        break;
    }
    return 0;
}

// Writes a text as a literal the lexer reads back unchanged, for building filters from values:
// O'Brien becomes 'O''Brien'.
QString TFilterExpression::QuotedText(const QString& text) {
    QString doubled = text;
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}
