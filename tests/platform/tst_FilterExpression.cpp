/*
 * Runs filter texts against four fixed rows held in memory and checks which row ids come through.
 * A filter passes three stages: the constructor reads the text, Bind ties its names and literals
 * to a field list, and Matches judges one row. The tests follow the same split, so syntax faults
 * are expected from the constructor, and unknown fields or mismatched kinds from Bind. Rows hold
 * their values by position, in the order of the field list used for binding, so the two must
 * change together.
 */
#include "platform/DateTime.h"
#include "platform/db/FieldDefs.h"
#include "platform/db/FilterExpression.h"

#include <QTest>

#include <vector>

namespace {

// Four chronology-like rows; row 4 holds Nulls where the others hold values.
const QList<TFilterField> Fields = {
    {QStringLiteral("Id"), ftInteger},        {QStringLiteral("IdGameTime"), ftString},
    {QStringLiteral("Category"), ftInteger},  {QStringLiteral("Name"), ftWideString},
    {QStringLiteral("Amount"), ftCurrency},   {QStringLiteral("Played"), ftDate},
    {QStringLiteral("Weight"), ftFloat},      {QStringLiteral("Active"), ftBoolean},
    {QStringLiteral("Field Name"), ftString}, {QStringLiteral("Clock"), ftTime},
};

// FieldValue returns a reference into the vector, so the row must outlive its use, and at() throws
// std::out_of_range where a row is shorter than the field list. The empty default argument lets a
// test fill the values later.
struct Row : IFilterRow {
    Row(std::initializer_list<QVariant> v = {}) : values(v) {}
    std::vector<QVariant> values;
    const QVariant& FieldValue(int field) const override { return values.at(size_t(field)); }
};

std::vector<Row> Rows() {
    const QVariant null = DB::NullValue();
    // Currency is built from its raw count of ten-thousandths: 125000 is 12.5, 125001 is 12.5001
    // and -5 is -0.0005, which lets the currency cases below test the last decimal place.
    auto cur = [](qint64 raw) { return QVariant::fromValue(Currency::FromRaw(raw)); };
    return {
        {{1, "1T", 1, "Rossi", cur(125000), DateTime::EncodeDate(2026, 3, 1), 80.5, true, "x", 0.5}},
        {{2, "1T", 2, "it's", cur(-5), DateTime::EncodeDate(2026, 3, 2), 75.25, false, "y",
          DateTime::EncodeTime(12, 30, 0, 0)}},
        {{3, "2T", 0, "rossi", cur(125001), DateTime::EncodeDate(1899, 12, 29), 91.0, true, "x", 0.75}},
        {{4, "2T", null, "", null, null, null, null, QVariant(), null}},
    };
}

// Gives the ids of the accepted rows as one comma-separated string, in row order, so a single
// comparison shows both missing and surplus rows. Bind must come before Matches, because an
// unbound filter accepts no row.
QString Matching(const QString& text, bool caseInsensitive = false) {
    TFilterExpression filter(text);
    filter.Bind(Fields, caseInsensitive);
    QStringList ids;
    for (const Row& row : Rows())
        if (filter.Matches(row)) ids << row.values[0].toString();
    return ids.join(u',');
}

} // namespace

class tst_FilterExpression : public QObject {
    Q_OBJECT
private slots:
    void matches_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const QString& text, const char* expected, bool ci = false) {
            QTest::newRow(name) << text << ci << QString::fromLatin1(expected);
        };
        row("blank accepts all", QStringLiteral("  "), "1,2,3,4");
        row("chronology, token right after quote", QStringLiteral("IdGameTime = '1T'and (Category = 1)"),
            "1");
        row("chronology, no parentheses", QStringLiteral("IdGameTime = '2T'and Category = 0"), "3");
        row("chronology, important events",
            QStringLiteral("IdGameTime = '1T'and ((Category = 1) or (Category = 2))"), "1,2");
        // Row 1 has Category 1, so the right side fails and only row 4 is left. Were "or" to bind
        // tighter, Category = 2 would apply to both ids and nothing would match.
        row("and binds before or", QStringLiteral("Id = 4 or Id = 1 and Category = 2"), "4");
        row("not", QStringLiteral("not (IdGameTime = '1T')"), "3,4");
        // Reads as (Id > 1 and not (Id >= 3)) or Id = 4. The "not" covers the whole comparison
        // after it, so row 2 passes on the left and row 4 on the right.
        row("keywords any case", QStringLiteral("Id > 1 AND nOt Id >= 3 Or Id=4"), "2,4");
        row("doubled quote", QStringLiteral("Name = 'it''s'"), "2");
        row("empty text is not null", QStringLiteral("Name = ''"), "4");
        row("case-sensitive by default", QStringLiteral("Name = 'rossi'"), "3");
        row("case-insensitive option", QStringLiteral("Name = 'rossi'"), "1,3", true);
        row("text order by code unit", QStringLiteral("Name < 'a'"), "1,4");
        row("translation range",
            QStringLiteral("(Name >= 'r') and (Name <= 'r") + QString(79, u'z') + QStringLiteral("')"), "3");
        row("comparison with null is false", QStringLiteral("Category <> 1"), "2,3");
        // A comparison with null gives plain false, not a third state, so "not" turns it into true
        // and row 4 joins rows 2 and 3.
        row("not of a null comparison holds", QStringLiteral("not (Category = 1)"), "2,3,4");
        row("is null", QStringLiteral("Category is null"), "4");
        row("is not null", QStringLiteral("Amount IS NOT NULL"), "1,2,3");
        row("= null", QStringLiteral("Played = null"), "4");
        row("unassigned is null", QStringLiteral("[Field Name] is null"), "4");
        row("bracketed name", QStringLiteral("[Field Name] = 'x'"), "1,3");
        // The integer must be compared with the fraction itself: cutting 0.5 down to 0 would lose
        // row 3, whose Category is 0.
        row("integer vs fraction", QStringLiteral("Category < 0.5"), "3");
        row("negative number", QStringLiteral("Amount < -0.0001"), "2");
        row("currency exact", QStringLiteral("Amount > 12.5"), "3");
        row("currency equal", QStringLiteral("Amount = 12.5"), "1");
        row("float", QStringLiteral("Weight >= 80.5"), "1,3");
        row("date text", QStringLiteral("Played >= '2026-03-02'"), "2");
        row("date before 1899", QStringLiteral("Played < '1899-12-30 00:00'"), "3");
        // Blanks inside the quotes are ignored. Clock values are fractions of a day, so 0.5 is
        // 12:00 and fails, while 0.75 is 18:00 and passes.
        row("time text", QStringLiteral("Clock >= ' 12:30 '"), "2,3");
        row("time with milliseconds", QStringLiteral("Clock < '12:00:00.001' and Clock > '11:59:59.9'"), "1");
        row("boolean keyword", QStringLiteral("Active = true"), "1,3");
        row("boolean text", QStringLiteral("Active = 'False'"), "2");
        row("field with field", QStringLiteral("Category < Id"), "3");
        row("literal first", QStringLiteral("1 = Category"), "1");
    }
    void matches() {
        QFETCH(QString, text);
        QFETCH(bool, caseInsensitive);
        QFETCH(QString, expected);
        QCOMPARE(Matching(text, caseInsensitive), expected);
    }

    // A bad text is refused when it is read, at the character where the fault is.
    void syntaxErrors_data() {
        // Positions count from 1, and a fault at the end of the text is reported one past its last
        // character: "Id = " is five characters long, so the missing operand is at 6.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::newRow("unterminated text") << QStringLiteral("Name = 'abc") << 8;
        QTest::newRow("missing operand") << QStringLiteral("Id = ") << 6;
        QTest::newRow("missing operator") << QStringLiteral("Id 1") << 4;
        QTest::newRow("missing )") << QStringLiteral("(Id = 1") << 8;
        QTest::newRow("extra )") << QStringLiteral("Id = 1)") << 7;
        QTest::newRow("two conditions without and") << QStringLiteral("Id = 1 Id = 2") << 8;
        QTest::newRow("dangling and") << QStringLiteral("Id = 1 and") << 11;
        QTest::newRow("bad character") << QStringLiteral("Id = 1 & Id = 2") << 8;
        QTest::newRow("bad number") << QStringLiteral("Id = 1.2.3") << 6;
        QTest::newRow("keyword as operand") << QStringLiteral("Id = and") << 6;
        // The position is that of the operator, not of null, since null can be tested with = but
        // has no order.
        QTest::newRow("null ordering") << QStringLiteral("Id < null") << 4;
        QTest::newRow("is without null") << QStringLiteral("Id is 1") << 7;
        QTest::newRow("unterminated name") << QStringLiteral("[Id = 1") << 1;
        // The fault is at the 257th parenthesis, so nesting stops at 256 levels however long the
        // text is.
        QTest::newRow("deep nesting") << QString(300, u'(') << 257;
    }
    void syntaxErrors() {
        QFETCH(QString, text);
        QFETCH(int, position);
        try {
            TFilterExpression filter(text);
            QFAIL("no error");
        } catch (const EFilterExpressionError& e) {
            QCOMPARE(e.Position(), position);
            QVERIFY2(e.Message().endsWith(QStringLiteral("at position %1 of the filter").arg(position)),
                     qPrintable(e.Message()));
        }
    }

    // Names and literals that do not fit the fields are refused at binding, the filter kept as it was.
    void bindErrors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown field")
            << QStringLiteral("Id = 1 and Nope = 2") << 12 << "Field 'Nope' not found";
        QTest::newRow("text vs integer")
            << QStringLiteral("Category = 'a'") << 12 << "'a' is not a valid number";
        QTest::newRow("number vs text") << QStringLiteral("Name = 1") << 8 << "Type mismatch in expression";
        QTest::newRow("bad date") << QStringLiteral("Played = '2026-02-30'") << 10
                                  << "'2026-02-30' is not a valid date and time";
        QTest::newRow("boolean vs number")
            << QStringLiteral("Active = 2") << 10 << "Type mismatch in expression";
        QTest::newRow("field kinds") << QStringLiteral("Name = Id") << 8 << "Type mismatch in expression";
    }
    void bindErrors() {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, message);
        TFilterExpression filter(text);
        try {
            filter.Bind(Fields);
            QFAIL("no error");
        } catch (const EFilterExpressionError& e) {
            QCOMPARE(e.Position(), position);
            QVERIFY2(e.Message().startsWith(message), qPrintable(e.Message()));
        }
        QVERIFY(!filter.IsBound());
        // A failed Bind leaves the filter unbound, and Matches then answers false rather than
        // raising. The temporary rows live until the end of the full expression, so the reference
        // from front() stays valid during the call.
        QVERIFY(!filter.Matches(Rows().front()));
    }

    void bindsOverFieldDefsAndNamesItsFields() {
        TFieldDefs defs;
        defs.Add(QStringLiteral("Status"), ftString, 1);
        defs.Add(QStringLiteral("Count"), ftInteger);
        TFilterExpression filter(QStringLiteral("status='!' or STATUS='?' or Count > 2"));
        // Field names ignore case, so status and STATUS are one entry, listed once in the spelling
        // that came first.
        QCOMPARE(filter.FieldNames(), QStringList({"status", "Count"}));
        filter.Bind(defs);
        Row row;
        row.values = {QStringLiteral("?"), 0};
        QVERIFY(filter.Matches(row));
        row.values = {QStringLiteral("*"), 3};
        QVERIFY(filter.Matches(row));
        row.values = {QStringLiteral("*"), 2};
        QVERIFY(!filter.Matches(row));
    }

    // A user's text quoted into a condition is compared as typed, quotes and all.
    void quotedTextRoundTrips() {
        // The text holds four quotes, the last at its very end. Each must be doubled inside the
        // literal, or the literal would end early at the first one.
        const QString typed = QStringLiteral("it's 'x''");
        TFilterExpression filter(QStringLiteral("Name = ") + TFilterExpression::QuotedText(typed));
        filter.Bind(Fields);
        Row row = Rows().front();
        row.values[3] = typed;
        QVERIFY(filter.Matches(row));
    }
};

QTEST_GUILESS_MAIN(tst_FilterExpression)
#include "tst_FilterExpression.moc"
