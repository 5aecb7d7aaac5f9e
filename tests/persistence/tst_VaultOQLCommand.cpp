/*
 * Checks how a Vault query command is read and written back. Most tests pass a text to SetText on
 * a TVaultQueryCommand, which builds a tree of nodes, and then compare either the text the tree
 * writes, the nodes reached through Clause and its neighbours, or the error as a string from
 * ParseError. Slots ending in _data fill the rows that the slot of the same name fetches. The last
 * test replaces fixed rows with prefixes and seeded random texts, read through a reader that
 * counts characters.
 */
#include "persistence/query/VaultCommand.h"

#include "platform/ClassRegistry.h"
#include "tst_VaultOQLModel.h"

#include <QRandomGenerator>
#include <QTest>

namespace {
// Fails a read that goes on for more characters than a linear bound allows.
class BoundedReader : public TVaultOQLReader {
public:
    // The limit counts calls of ReadChar, not characters of the text, so reading ahead and reading
    // at the end of the text use it up too.
    BoundedReader(const QString& text, qint64 limit) : TVaultOQLReader(text), m_limit(limit) {}
    QChar ReadChar() override {
        // Counting comes before the comparison, so exactly m_limit reads pass and the next one
        // throws. It throws std::runtime_error because anyInputEndsCleanly accepts an Exception as
        // an ordinary parse error and must tell a runaway read from it.
        if (++m_reads > m_limit) throw std::runtime_error("the reader does not come to an end");
        return TVaultOQLReader::ReadChar();
    }

private:
    // Never reset, so a reader serves for one text only.
    qint64 m_reads = 0;
    qint64 m_limit;
};

// Parses Text the way the query component does and answers the error text ("" for none).
QString ParseError(TVaultQueryCommand& command, const QString& text) {
    // Only Exception is turned into text. Any other exception leaves the function and fails the
    // test that called it.
    try {
        command.SetText(text);
    } catch (const Exception& e) {
        // The class name goes in front so that rows can tell an EVaultError from an
        // EVaultOQLError, even where the messages look alike.
        return QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
    }
    return QString();
}

// The parameter names of a command, each once, depth first, as the query collects them.
void CollectParams(const TVaultOQLObject& node, QStringList& names) {
    // The first spelling wins: after :p, a later :P adds nothing. The node is tested before its
    // children, which gives the order of the text.
    if (const auto* param = dynamic_cast<const TVaultOQLParam*>(&node))
        if (!names.contains(param->ParamName(), Qt::CaseInsensitive)) names << param->ParamName();
    for (int i = 0; i < node.ObjectCount(); ++i)
        CollectParams(*node.Objects(i), names);
}

// Seeds for anyInputEndsCleanly, which cuts them into prefixes and takes their tokens as
// vocabulary. A command added here widens both sets of inputs.
const char* const kCommands[] = {
    "select * from TGame",
    "select distinct Team.Coach from any tgame where Team.Coach = 'Smith' order by Season desc, Competition",
    "SELECT * FROM TGame WHERE Team = :team AND Season <> 'a''b'",
    "SELECT * FROM TGame WHERE EXISTS(SELECT * FROM TPlayer WHERE Number > 10 USING Team) OR x NOT IN [1, 2]",
    "SELECT self FROM TGame WHERE NOT (a = 1) AND f(a,b + 1, g()) LIKE \"x%\" ORDER BY a, -b DESC",
};
} // namespace

// Qt Test runs the private slots as tests and calls a slot with the suffix _data first to get its
// rows. A test with a _data slot runs once for each row.
class TestVaultOQLCommand : public QObject {
    Q_OBJECT
private slots:
    // The second column is the normalised form: keywords in upper case, single blanks between
    // tokens, ASC dropped, and names kept as they were typed.
    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        const auto row = [](const char* name, const char* text, const char* written) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(written);
        };
        row("plain", "select * from TGame", "SELECT * FROM TGame");
        row("lower case, ANY, two-part path, DESC",
            "select distinct Team.Coach from any tgame where Team . Coach='Smith' order by Season desc",
            "SELECT DISTINCT Team.Coach FROM ANY tgame WHERE Team.Coach = 'Smith' ORDER BY Season DESC");
        row("order list", "SELECT * FROM TGame ORDER BY a asc, b DESC,c",
            "SELECT * FROM TGame ORDER BY a, b DESC, c");
        // ORDER followed by BY ends the WHERE part at once, so the command has no criteria and the
        // word WHERE is not written back.
        row("WHERE straight into ORDER BY", "SELECT * FROM TGame WHERE ORDER BY a",
            "SELECT * FROM TGame ORDER BY a");
        // Here ORDER is followed by an equals sign and not by BY, so it has to be read as an
        // attribute name and keep its case.
        row("attribute named Order", "SELECT * FROM TGame WHERE Order = 1",
            "SELECT * FROM TGame WHERE Order = 1");
        row("not equal split", "SELECT * FROM TGame WHERE a < > 1", "SELECT * FROM TGame WHERE a <> 1");
        row("not equal joined", "SELECT * FROM TGame WHERE a<>1", "SELECT * FROM TGame WHERE a <> 1");
        // This operator is not folded into <>. It has a type of its own, otEN, which
        // operatorsReadAsTheirType checks.
        row("not equal reversed", "SELECT * FROM TGame WHERE a >< 1", "SELECT * FROM TGame WHERE a >< 1");
        row("greater or equal split", "SELECT * FROM TGame WHERE a > = 1",
            "SELECT * FROM TGame WHERE a >= 1");
        // The writer keeps =< apart from <= and => apart from >=, so each spelling comes back as
        // it was typed.
        row("other comparisons", "SELECT * FROM TGame WHERE a=<1 = b=>2 = c<=3 = d<4 = e>5",
            "SELECT * FROM TGame WHERE a =< 1 = b => 2 = c <= 3 = d < 4 = e > 5");
        // A bracket is written with a blank around each of its tokens, unlike the argument list of
        // a function, which is written as in g(a, b + 1).
        row("NOT IN written", "SELECT * FROM TGame WHERE x not in [1,2]",
            "SELECT * FROM TGame WHERE x NOT IN [ 1 , 2 ]");
        row("NOT_IN token", "SELECT * FROM TGame WHERE x NOT_IN [1]",
            "SELECT * FROM TGame WHERE x NOT IN [ 1 ]");
        row("IN, IS, LIKE", "SELECT * FROM TGame WHERE a in [x] or b is null and c like 'A%'",
            "SELECT * FROM TGame WHERE a IN [ x ] OR b IS null AND c LIKE 'A%'");
        // Inside a bracket the characters of >= and != must come out as one token; written as ">
        // =" or "! =" the expected text would not match.
        row("bracket joins comparison pairs", "SELECT * FROM TGame WHERE a = [x>=1 AND y != 2 AND z<w]",
            "SELECT * FROM TGame WHERE a = [ x >= 1 AND y != 2 AND z < w ]");
        row("chain without precedence", "SELECT * FROM TGame WHERE a = 1 AND b = 2",
            "SELECT * FROM TGame WHERE a = 1 AND b = 2");
        // The first operator of a pair is binary and gets blanks on both sides, while the sign
        // after it sticks to its operand, as in "x + -1".
        row("sign after additive operator", "SELECT * FROM TGame WHERE x + -1 = -y * 2",
            "SELECT * FROM TGame WHERE x + -1 = -y * 2");
        row("word operators", "SELECT * FROM TGame WHERE a mod 2 = 0 or b div 3 xor c / 2.5",
            "SELECT * FROM TGame WHERE a MOD 2 = 0 OR b DIV 3 XOR c / 2.5");
        row("functions", "SELECT * FROM TGame WHERE Upper( Name )=f() and g(a,b + 1 , h(.5))=1",
            "SELECT * FROM TGame WHERE Upper(Name) = f() AND g(a, b + 1, h(.5)) = 1");
        // Empty parentheses count as a factor, so "not ()" reads without an error.
        row("NOT factors", "SELECT * FROM TGame WHERE not not a and not (b = 1) and not ()",
            "SELECT * FROM TGame WHERE NOT NOT a AND NOT (b = 1) AND NOT ()");
        row("parameters", "SELECT * FROM TGame WHERE Team = : team",
            "SELECT * FROM TGame WHERE Team = :team");
        // Doubled quotes stay doubled in the output. If they were written singly, the second read
        // in roundTrip would end the string too early.
        row("quoted texts", "SELECT * FROM TGame WHERE a = 'it''s' or b = \"say \"\"hi\"\"\"",
            "SELECT * FROM TGame WHERE a = 'it''s' OR b = \"say \"\"hi\"\"\"");
        // The word exists comes back in lower case because it is written like a function name, not
        // like a keyword such as USING.
        row("subquery",
            "select * from TGame where exists ( select distinct * from any TPlayer where Number>10 using "
            "Team )",
            "SELECT * FROM TGame WHERE exists(SELECT DISTINCT * FROM ANY TPlayer WHERE Number > 10 USING "
            "Team)");
        row("subquery without clause", "SELECT * FROM TGame WHERE EXISTS(SELECT * FROM TPlayer USING Team)",
            "SELECT * FROM TGame WHERE EXISTS(SELECT * FROM TPlayer USING Team)");
        // A tab, a lone CR, a lone LF and a CR LF pair each separate tokens just as a blank does.
        row("line ends and tabs", "SELECT\t*\r\nFROM TGame\rWHERE\na = 1", "SELECT * FROM TGame WHERE a = 1");
        // An empty text is a valid, empty command and not a missing SELECT.
        row("empty text", "", "");
    }
    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(QString, written);
        TVaultQueryCommand command;
        command.SetText(text);
        QCOMPARE(command.Text(), written);
        // the written form is a fixed point: it reads back to the same tree
        TVaultQueryCommand again;
        again.SetText(written);
        QCOMPARE(again.Text(), written);
    }

    // There is no precedence between comparisons and AND. "a = 1 AND b = 2" reads as a, then =,
    // then a next clause whose expression is the term "1 AND b", then = and a last clause "2". AND
    // therefore sits in MulOp and binds tighter than the equals sign. Code that walks the tree to
    // find criteria has to allow for this shape.
    void chainsLeanRight() {
        TVaultQueryCommand command;
        command.SetText(QStringLiteral("SELECT * FROM X WHERE a = 1 AND b = 2"));
        const TVaultOQLClause* clause = command.Clause();
        QCOMPARE(clause->Expression()->Text(), QStringLiteral("a"));
        QCOMPARE(clause->RelOp()->OperatorType(), otEQ);
        const TVaultOQLClause* next = clause->NextClause();
        const TVaultOQLTerm* term = next->Expression()->Term();
        QCOMPARE(term->Factor()->Text(), QStringLiteral("1"));
        QCOMPARE(term->MulOp()->OperatorType(), otAnd);
        QCOMPARE(term->NextTerm()->Text(), QStringLiteral("b"));
        QCOMPARE(next->RelOp()->OperatorType(), otEQ);
        QCOMPARE(next->NextClause()->Text(), QStringLiteral("2"));
        // The chain ends with a null NextClause, which is how a walk along it knows where to stop.
        QVERIFY(!next->NextClause()->NextClause());
    }

    // The type is stored as an int, which QFETCH can fetch without the enum being declared as a
    // metatype.
    void operatorsReadAsTheirType_data() {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<int>("type");
        QTest::newRow("<>") << "a < > 1" << int(otNE);
        QTest::newRow("><") << "a >< 1" << int(otEN);
        QTest::newRow("NOT IN") << "a NOT IN b" << int(otNotIn);
        // One token with an underscore and two separate words must give the same type, in any case
        // of letters.
        QTest::newRow("NOT_IN") << "a not_in b" << int(otNotIn);
        QTest::newRow("LIKE") << "a Like b" << int(otLike);
    }
    void operatorsReadAsTheirType() {
        QFETCH(QString, criterion);
        QFETCH(int, type);
        TVaultQueryCommand command;
        command.SetText(QStringLiteral("SELECT * FROM X WHERE ") + criterion);
        QCOMPARE(int(command.Clause()->RelOp()->OperatorType()), type);
    }

    // In "x + -1" the plus is the AddOp of the first expression and the minus is the SignOp of the
    // next one. The term below that sign holds a bare 1, so the sign must be read from SignOp and
    // not from the term's text.
    void signAfterAdditiveOperator() {
        TVaultQueryCommand command;
        command.SetText(QStringLiteral("SELECT * FROM X WHERE x + -1"));
        const TVaultOQLExpression* expression = command.Clause()->Expression();
        QCOMPARE(expression->AddOp()->OperatorType(), otAdd);
        QCOMPARE(expression->NextExpression()->SignOp()->OperatorType(), otSub);
        QCOMPARE(expression->NextExpression()->Term()->Text(), QStringLiteral("1"));
    }

    // Expected texts start with the exception class: the "missing" messages come as
    // EVaultOQLError, the token messages as EVaultError. The comparison is exact, so rewording a
    // message in the parser means changing its row here.
    void errors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        const auto row = [](const char* name, const char* text, const char* error) {
            QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(error);
        };
        row("no FROM", "SELECT a b", "EVaultError: Unexpected token 'b'. Expected token 'FROM'");
        row("not a command", "DELETE FROM X",
            "EVaultError: Unexpected token 'DELETE'. Expected token 'SELECT'");
        // A comma cannot start a specifier, so the specifier is reported as missing. Compare the
        // last row, where the word FROM is taken for one.
        row("no specifier", "SELECT , FROM X", "EVaultOQLError: Specifier missing");
        row("no class", "SELECT * FROM", "EVaultOQLError: Class reference missing");
        row("no class but a number", "SELECT * FROM 12", "EVaultOQLError: Class reference missing");
        row("token after the class", "SELECT * FROM X Y", "EVaultError: Invalid token 'Y'");
        row("token after the clause", "SELECT * FROM X WHERE a = 1 )", "EVaultError: Invalid token ')'");
        // The error names the token found in the place of BY, not the word ORDER itself.
        row("ORDER without BY", "SELECT * FROM X ORDER Season", "EVaultError: Invalid token 'Season'");
        row("token after the order", "SELECT * FROM X ORDER BY a b", "EVaultError: Invalid token 'b'");
        row("doubled equals", "SELECT * FROM X WHERE a == 1", "EVaultError: Invalid token '='");
        row("path ending in a point", "SELECT * FROM X WHERE a. = 1", "EVaultError: Invalid token '='");
        // The token keeps its opening quote and the message adds a pair around it, which gives two
        // quotes in front of open and one behind.
        row("unclosed string", "SELECT * FROM X WHERE a = 'open", "EVaultError: Invalid token ''open'");
        // The last two quotes are read as one doubled quote inside the string, so the string is
        // still open when the text ends.
        row("unclosed string ending in doubled quote", "SELECT * FROM X WHERE a = 'x''",
            "EVaultError: Invalid token ''x'''");
        // An unclosed bracket is reported as a single token holding everything read since it
        // opened, joined with blanks.
        row("unclosed bracket", "SELECT * FROM X WHERE a IN [1, 2", "EVaultError: Invalid token '[ 1 , 2'");
        // The end of the text shows up in messages as an empty token.
        row("unclosed parenthesis", "SELECT * FROM X WHERE (a = 1",
            "EVaultError: Unexpected token ''. Expected token ')'");
        row("unclosed call", "SELECT * FROM X WHERE f(1",
            "EVaultError: Unexpected token ''. Expected token ')'");
        row("empty EXISTS", "SELECT * FROM X WHERE EXISTS()", "EVaultOQLError: Subquery missing");
        row("subquery without USING", "SELECT * FROM X WHERE EXISTS(SELECT * FROM Y)",
            "EVaultError: Unexpected token ')'. Expected token 'USING'");
        row("USING without attribute", "SELECT * FROM X WHERE EXISTS(SELECT * FROM Y USING)",
            "EVaultOQLError: USING attribute missing");
        row("token after USING attribute", "SELECT * FROM X WHERE EXISTS(SELECT * FROM Y USING a b)",
            "EVaultError: Invalid token 'b'");
        // FROM is read as the specifier here, so Y stands where FROM is expected and the message
        // complains about Y.
        row("subquery without specifier", "SELECT * FROM X WHERE EXISTS(SELECT FROM Y USING a)",
            "EVaultError: Unexpected token 'Y'. Expected token 'FROM'");
    }
    void errors() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        TVaultQueryCommand command;
        // The same command object is used again below, so a failed read must not leave it
        // unusable.
        QCOMPARE(ParseError(command, text), error);
        // the next text clears what the failed read left
        command.SetText(QStringLiteral("SELECT * FROM Z"));
        QCOMPARE(command.Text(), QStringLiteral("SELECT * FROM Z"));
    }

    // The getters must work on a command that was never given a text, when there is no class
    // reference or clause node to ask.
    void emptyCommandWritesNothing() {
        TVaultQueryCommand command;
        QCOMPARE(command.Text(), QString());
        QCOMPARE(command.ObjectClassName(), QString());
        QVERIFY(!command.Any());
    }

    // The parameters sit in a comparison, in function arguments, in a subquery and in the order
    // list, so a node type that did not offer its children through Objects would lose one. :P is
    // dropped as a repeat of :p.
    void parametersAreFoundAtAnyDepth() {
        TVaultQueryCommand command;
        command.SetText(QStringLiteral("SELECT * FROM X WHERE a = :p AND f(:q, :P) = 1 AND "
                                       "EXISTS(SELECT * FROM Y WHERE b = :r USING c) ORDER BY :s"));
        QStringList names;
        CollectParams(command, names);
        QCOMPARE(names, (QStringList{"p", "q", "r", "s"}));
    }

    // A path that ends in a reference answers the referenced class; one that ends in a simple
    // attribute answers the class after FROM. Failures share the result column as text, including
    // the blank that ends the attribute messages.
    void resultClassFollowsASelectedElement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("all") << "SELECT * FROM TGame"
                             << "TGame";
        QTest::newRow("reference") << "SELECT Team FROM TGame"
                                   << "TTeam";
        // The path is followed step by step and without regard to case: team leads from TGame to
        // TTeam, captain from there to TPlayer.
        QTest::newRow("reference of a reference") << "SELECT team.captain FROM TGame"
                                                  << "TPlayer";
        QTest::newRow("simple attribute") << "SELECT Competition FROM TGame"
                                          << "TGame";
        // Surname is declared by the parent TPerson, yet the answer stays the class named after
        // FROM.
        QTest::newRow("inherited attribute") << "SELECT Surname FROM TPlayer"
                                             << "TPlayer";
        QTest::newRow("missing attribute") << "SELECT Nope FROM TGame"
                                           << "EVaultError: Attribute 'Nope' not found for class TGame ";
        QTest::newRow("missing in the referenced class")
            << "SELECT Team.Nope FROM TGame"
            << "EVaultError: Attribute 'Nope' not found for class TTeam ";
        QTest::newRow("class outside the model") << "SELECT x FROM TNope"
                                                 << "EVaultError: Class TNope not registered";
    }
    void resultClassFollowsASelectedElement() {
        QFETCH(QString, text);
        QFETCH(QString, result);
        // The constructor installs the model globally and the destructor takes it out, so it has
        // to live until ResultClassName has been asked.
        TestModel model;
        TVaultQueryCommand command;
        command.SetText(text);
        QString answer;
        try {
            answer = command.ResultClassName();
        } catch (const Exception& e) {
            answer = QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
        }
        QCOMPARE(answer, result);
        // the plain command answers the class after FROM
        TVaultOQLCommand plain;
        plain.SetText(text);
        // This holds for the rows with unknown names too: the plain command does not look at the
        // selected element, so it must not throw where the query command does.
        QCOMPARE(plain.ResultClassName(), plain.ObjectClassName());
    }

    // A class name typed in another case takes the spelling of the registry, while a name the
    // registry does not know stays as typed.
    void registeredClassKeepsItsOwnCase() {
        ClassRegistry::Register(QStringLiteral("TOqlCasedClass"), &TObject::StaticClassInfo());
        TVaultQueryCommand command;
        command.SetText(QStringLiteral("select * from any toqlcasedclass"));
        // Unregistering before the name is asked for shows that it was settled while the text was
        // read. It also leaves the registry without the test's entry, even if a comparison below
        // fails.
        ClassRegistry::Unregister(QStringLiteral("TOqlCasedClass"));
        QCOMPARE(command.ObjectClassName(), QStringLiteral("TOqlCasedClass"));
        QVERIFY(command.Any());
        command.SetText(QStringLiteral("select * from tunknownclass"));
        QCOMPARE(command.ObjectClassName(), QStringLiteral("tunknownclass"));
    }

    void nodesOwnTheirChildren() {
        TVaultQueryCommand command;
        command.SetText(QStringLiteral("SELECT * FROM X WHERE a = 1"));
        QCOMPARE(command.ObjectCount(), 3); // specifier, class reference, clause
        TVaultOQLObject* clause = command.Objects(2);
        QCOMPARE(clause->Owner(), &command);
        QCOMPARE(clause->Objects(0)->Root(), &command);
        // A deleted child takes itself out of its owner's list and the later ones move up, so the
        // clause goes from index 2 to index 1. A loop that deletes children must count on this.
        delete command.Objects(1);
        QCOMPARE(command.ObjectCount(), 2);
        QCOMPARE(command.Objects(1), clause);
        // The clause pointer is not used after this call, as the command no longer holds any
        // nodes.
        command.Clear();
        QCOMPARE(command.ObjectCount(), 0);
        QCOMPARE(command.Text(), QString());
    }

    void nestingHasALimit() {
        TVaultQueryCommand command;
        // a long chain of criteria, as a composed filter may give, reads
        QString chain = QStringLiteral("SELECT * FROM X WHERE a = 0");
        // The single arg call fills both places, so i = 7 appends " AND a7 = 7". With the first
        // criterion this makes 300, each one clause deeper than the one before, so a nesting limit
        // set too low would refuse the chain.
        for (int i = 1; i < 300; ++i)
            chain += QStringLiteral(" AND a%1 = %1").arg(i);
        command.SetText(chain);
        QCOMPARE(command.Text(), chain);
        // a text nested beyond reason ends with an error, not with the stack
        const QString deep = QStringLiteral("SELECT * FROM X WHERE ") + QString(20000, u'(');
        // The depth error has to come before the parser reaches the end of the text, where it
        // would report a missing parenthesis instead.
        QCOMPARE(ParseError(command, deep), QStringLiteral("EVaultError: Command nested too deeply"));
    }

    // Every prefix of a good command, and random strings of its tokens, end in a command or a
    // clean error within a number of character reads linear in the text's length; whatever
    // reads, writes back to a text that reads to the same tree.
    void anyInputEndsCleanly() {
        QStringList inputs;
        QStringList vocabulary;
        for (const char* c : kCommands) {
            const QString text = QString::fromUtf8(c);
            // The bound is inclusive, so both the empty text and the whole command are among the
            // inputs. The first command has 19 characters and gives 20 of them.
            for (qsizetype n = 0; n <= text.size(); ++n)
                inputs << text.left(n);
            TVaultOQLReader reader(text);
            // An empty token marks the end. Repeated tokens are kept, so common words such as FROM
            // are drawn more often below.
            for (QString t = reader.ReadToken(); !t.isEmpty(); t = reader.ReadToken())
                vocabulary << t;
        }
        // Adds quotes and brackets that open without closing, and operators in single characters,
        // to reach the paths that end in an error.
        vocabulary << "'"
                   << "\""
                   << "["
                   << "]"
                   << "("
                   << ")"
                   << ","
                   << "."
                   << ":"
                   << "NOT"
                   << "IN"
                   << "ORDER"
                   << "BY"
                   << "USING"
                   << "ANY"
                   << "<"
                   << ">"
                   << "="
                   << "+"
                   << "-"
                   << "**)"
                   << "\r\n";
        // criteria made of pieces that often fit together, so that many of them read
        const QStringList pieces{"a",
                                 "b.c",
                                 "1",
                                 ".5",
                                 "'x'",
                                 "\"y\"",
                                 "=",
                                 "<",
                                 ">",
                                 "+",
                                 "-",
                                 "*",
                                 "/",
                                 "AND",
                                 "OR",
                                 "NOT",
                                 "IN",
                                 "LIKE",
                                 "IS NULL",
                                 "(",
                                 ")",
                                 "f(",
                                 ",",
                                 ":p",
                                 "[",
                                 "]",
                                 "DESC",
                                 "ORDER BY a",
                                 "EXISTS(SELECT * FROM Y USING r)"};
        // The seed is fixed so that a failing text comes up again when the same build is run
        // again.
        QRandomGenerator random(20261212);
        for (int i = 0; i < 1500; ++i) {
            QString text = QStringLiteral("SELECT ");
            // The upper bound is exclusive: 1 to 24 tokens. About one in three is joined to its
            // successor without a blank, which makes new tokens out of two.
            const int length = int(random.bounded(1, 25));
            for (int k = 0; k < length; ++k)
                text += vocabulary.at(random.bounded(int(vocabulary.size()))) +
                        (random.bounded(3) ? QStringLiteral(" ") : QString());
            inputs << text;
        }
        // The head of the command is always valid here, so the random part goes straight to the
        // parser of criteria instead of failing at FROM.
        for (int i = 0; i < 3000; ++i) {
            QString text = QStringLiteral("SELECT * FROM X WHERE ");
            const int length = int(random.bounded(1, 12));
            for (int k = 0; k < length; ++k)
                text += pieces.at(random.bounded(int(pieces.size()))) + u' ';
            inputs << text;
        }
        for (const QString& text : inputs) {
            TVaultQueryCommand command;
            // The bound grows linearly with the text; the added 10 leaves 2000 reads for an empty
            // one. A text of 20 characters may take 6000.
            BoundedReader reader(text, 200 * (text.size() + 10));
            QString written;
            try {
                // Read is called directly because SetText takes a text and gives no way to pass in
                // the counting reader.
                command.Read(&reader);
                written = command.Text();
            } catch (const Exception&) {
                continue; // a clean error
            } catch (const std::runtime_error&) {
                QFAIL(qPrintable(QStringLiteral("runaway read of: ") + text));
            }
            TVaultQueryCommand again;
            try {
                // What the writer produced must be readable, so an error is a failure here, while
                // for the raw input above it was an accepted outcome.
                again.SetText(written);
            } catch (const Exception& e) {
                QFAIL(qPrintable(
                    QStringLiteral("%1 wrote %2, which fails: %3").arg(text, written, e.Message())));
            }
            QCOMPARE(again.Text(), written);
        }
    }
};

// Runs the slots without a GUI application. The moc file is included after it because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVaultOQLCommand)
#include "tst_VaultOQLCommand.moc"
