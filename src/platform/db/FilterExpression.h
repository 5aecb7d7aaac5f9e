#pragma once

#include "platform/Exceptions.h"
#include "platform/db/DataValue.h"
#include "platform/db/FieldType.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class TFieldDefs;

// A filter text that could not be read or does not fit the fields it names. Position is the
// 1-based character of the text where the fault was found; the message ends with it.
class EFilterExpressionError : public EDatabaseError {
public:
    EFilterExpressionError(const QString& message, int position);
    int Position() const { return m_position; }
    const char* ClassName() const override { return "EDatabaseError"; }
    [[noreturn]] void Raise() const override { throw *this; }

private:
    int m_position;
};

// A field a filter may name: its name and data type; its number is its place in the list given to Bind.
struct TFilterField {
    QString Name;
    TFieldType DataType = ftUnknown;
};

// The row a filter tests, asked for its values by the field numbers the filter was bound to. The value
// answered stays valid until the row is asked again (a record buffer holds it), so testing a row copies
// nothing.
class IFilterRow {
public:
    virtual ~IFilterRow() = default;
    virtual const QVariant& FieldValue(int field) const = 0;
};

// A dataset's filter text, read once and tested against many rows.
//
// The text: conditions joined by "and" / "or", negated by "not", grouped by parentheses ("and" binds
// before "or"; keywords in any case). A condition compares two operands with =, <>, <, >, <= or >=,
// or tests one with "is null" / "is not null" ("= null" and "<> null" mean the same). An operand is a
// field name (letters, digits and "_", or any text in [brackets]), a quoted text ('it''s' holds one
// quote), a number (123, -4, 2.75) or true / false. Tokens need no blank between them, so
// "IdGameTime = '1T'and (Category = 1)" reads as it looks.
//
// Comparing: texts compare by their UTF-16 code units, case-sensitive unless the filter is bound
// case-insensitive (then by Unicode case folding); integers, floats and currency amounts
// numerically (a currency amount exactly); dates, times and date-times as date-time values, a
// text operand being read as "yyyy-mm-dd", "yyyy-mm-dd hh:nn[:ss[.zzz]]" or "hh:nn[:ss[.zzz]]";
// Booleans with true / false, 0 / 1 or the texts 'True' / 'False'. A comparison with a Null value is
// false, so "not (X = 1)" holds for a row whose X is Null.
//
// Reading the text (construction) raises EFilterExpressionError on a syntax fault; Bind raises it on
// a field that does not exist or an operand that cannot be compared with the field's type. Testing a
// row never raises.
class TFilterExpression {
public:
    // The empty filter: every row passes.
    TFilterExpression();
    explicit TFilterExpression(const QString& text);
    ~TFilterExpression();
    TFilterExpression(const TFilterExpression&);
    TFilterExpression& operator=(const TFilterExpression&);
    TFilterExpression(TFilterExpression&&) noexcept;
    TFilterExpression& operator=(TFilterExpression&&) noexcept;

    const QString& Text() const { return m_text; }
    // A blank text: no condition at all.
    bool IsEmpty() const { return m_root < 0; }
    // The field names the text uses, each once, in order of first use.
    QStringList FieldNames() const;

    // Resolves the names (ignoring case) to the fields' numbers and converts the literals to the
    // fields' types, so testing a row looks nothing up by name.
    void Bind(const QList<TFilterField>& fields, bool caseInsensitive = false);
    // The same over field definitions, numbered as they are.
    void Bind(const TFieldDefs& fields, bool caseInsensitive = false);
    bool IsBound() const { return m_bound; }

    // Whether the row passes; an empty filter passes every row. Only after Bind (an unbound filter
    // with conditions passes nothing).
    bool Matches(const IFilterRow& row) const;

    // A text as a quoted operand, its quotes doubled: builders of filter texts put a user's text in a
    // condition through it so that the text can never end the quote early.
    static QString QuotedText(const QString& text);

    struct Node;

private:
    bool evaluate(int node, const IFilterRow& row) const;
    int compare(const Node& node, const IFilterRow& row, bool& comparable) const;

    QString m_text;
    std::vector<Node> m_nodes;
    int m_root = -1;
    bool m_bound = false;
    bool m_caseInsensitive = false;
};
