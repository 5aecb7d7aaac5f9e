/*
 * Parses query texts, builds a translation context over each parsed command and compares what the
 * context writes with the exact SQL expected. A context resolves classes, attributes and joins
 * while it is constructed, so bad names surface there, before anything is written. Tables and
 * criteria are then written through a writer on a memory buffer, and the bytes are read back as
 * text. For subqueries, child contexts are created under a root context, which the writer consults
 * when it meets the subquery. The last test works on the table path list alone, without a query.
 */
#include "persistence/query/VaultOQLTranslation.h"

#include "tst_VaultOQLModel.h"

#include <QBuffer>
#include <QTest>

#include <functional>

namespace {
// Runs the callback on a writer over a memory buffer and returns the text it produced. With a null
// context the writer is left without translation; the subquery tests pass the root context so that
// nested queries can be tied to it.
QString Written(const std::function<void(TVaultOQLWriter&)>& write,
                TVaultTranslationContext* context = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the buffer is read, so anything it hands
        // over no later than its destruction is part of the result.
        TVaultOQLWriter writer(&buffer, false);
        writer.SetTranslationContext(context);
        write(writer);
    }
    // The buffer holds two-byte characters, so its byte count is halved for the length. QString
    // copies the characters, so the result stays valid after the buffer is gone.
    return QString(reinterpret_cast<const QChar*>(buffer.data().constData()), buffer.data().size() / 2);
}

// "tables WHERE (criteria)", as a statement built from the context would carry them.
QString FromAndWhere(const TVaultTranslationContext& context) {
    // The order matters because WriteCriterias brings its own WHERE, which has to follow the last
    // join. When there are no criteria it adds nothing, and the text ends with the tables.
    return Written([&](TVaultOQLWriter& w) {
        context.WriteTables(w);
        context.WriteCriterias(w, true);
    });
}

// The tests catch the base Exception, so the class name is put in front of the message to make a
// change of exception type fail the comparison too.
QString ErrorText(const Exception& e) {
    return QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
}

// Shared start of the results whose root class is TGame: the table in the double quotes handed to
// the context, then the first alias.
const QString kGame = QStringLiteral("\"Game\" t1");
} // namespace

class TestVaultOQLTranslation : public QObject {
    Q_OBJECT
private slots:
    void init() { m_model = std::make_unique<TestModel>(); }
    void cleanup() { m_model.reset(); }

    // The enums travel as int and are cast back in the test, so the columns need no metatype for
    // them. Each row gives the whole expected text, so a change in spacing or in alias numbering
    // fails here.
    void tablesAndCriteria_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("stdFields");
        QTest::addColumn<int>("loadMode");
        QTest::addColumn<int>("idType");
        QTest::addColumn<QString>("sql");
        const auto row = [](const char* name, const char* command, bool stdFields, TVaultLoadMode mode,
                            TVaultDataType idType, const QString& sql) {
            QTest::newRow(name) << QString::fromUtf8(command) << stdFields << int(mode) << int(idType) << sql;
        };
        row("one class", "SELECT * FROM TGame", true, TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString,
            kGame + " WHERE (t1.\"Class\" = 'TGame')");
        // The class name is found regardless of case, but the criterion carries the registered
        // spelling, because it is compared with stored values.
        row("class typed in another case", "select * from tgame", true, TVaultLoadMode::lmKeysFirst,
            TVaultDataType::dtString, kGame + " WHERE (t1.\"Class\" = 'TGame')");
        // The class criterion was the sole one, so the WHERE disappears with it instead of staying
        // behind empty.
        row("ANY drops the class criterion", "SELECT * FROM ANY TGame", true, TVaultLoadMode::lmFullBurst,
            TVaultDataType::dtString, kGame);
        // Both references lead to table Team, but each path needs its own row, so it is joined
        // twice. Aliases follow the order in which paths are met: Team gets t2 and Opponents t3.
        // Opponents is joined with a plain JOIN, Team with an outer one that keeps games without a
        // team.
        row("two references to one class", "SELECT * FROM TGame WHERE Team.Coach = Opponents.Coach", true,
            TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString,
            kGame + " LEFT OUTER JOIN \"Team\" t2 ON (t1.\"TeamClass\" = t2.\"Class\" AND t1.\"TeamId\" = "
                    "t2.\"Id\")"
                    " JOIN \"Team\" t3 ON (t1.\"OpponentsClass\" = t3.\"Class\" AND t1.\"OpponentsId\" = "
                    "t3.\"Id\")"
                    " WHERE (t1.\"Class\" = 'TGame')");
        // Team.Coach, Team.Name and team.coach share the path Team, whatever the case, so they
        // lead to one join under t2.
        row("one reference twice",
            "SELECT * FROM TGame WHERE Team.Coach = 'x' OR Team.Name = 'y' ORDER BY team.coach", true,
            TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString,
            kGame + " LEFT OUTER JOIN \"Team\" t2 ON (t1.\"TeamClass\" = t2.\"Class\" AND t1.\"TeamId\" = "
                    "t2.\"Id\")"
                    " WHERE (t1.\"Class\" = 'TGame')");
        // The referenced Id is already in the game's own TeamId column, so reading it needs no
        // second table. The same goes for Class, a column of the root table.
        row("a reference's Id needs no join", "SELECT * FROM TGame WHERE Team.Id = :id AND Class = 'x'", true,
            TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString, kGame + " WHERE (t1.\"Class\" = 'TGame')");
        // Team is joined to t1 as t2, then Captain to t2 as t3. Number is a column of t3 and adds
        // no step of its own.
        row("three steps, a required one inside", "SELECT * FROM TGame WHERE Team.Captain.Number = 4", true,
            TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString,
            kGame +
                " LEFT OUTER JOIN \"Team\" t2 ON (t1.\"TeamClass\" = t2.\"Class\" AND t1.\"TeamId\" = "
                "t2.\"Id\")"
                " JOIN \"Player\" t3 ON (t2.\"CaptainClass\" = t3.\"Class\" AND t2.\"CaptainId\" = t3.\"Id\")"
                " WHERE (t1.\"Class\" = 'TGame')");
        // Selecting a reference adds a criterion that leaves out rows where it is empty. What
        // counts as empty depends on the id type: the empty text here, 0 for the number ids of the
        // next row.
        row("selected reference with text ids", "SELECT Team FROM TGame", true, TVaultLoadMode::lmKeysFirst,
            TVaultDataType::dtString, kGame + " WHERE (t1.\"Class\" = 'TGame' AND t1.\"TeamId\" <> '')");
        row("selected reference with number ids", "SELECT Team FROM TGame", true, TVaultLoadMode::lmKeysFirst,
            TVaultDataType::dtInteger, kGame + " WHERE (t1.\"Class\" = 'TGame' AND t1.\"TeamId\" <> 0)");
        // Keys first needs just the tables the query touches. Surname is kept in Person, so Person
        // becomes t1 and Player is left out, while the class criterion still limits the rows to
        // TPlayer.
        row("inherited attribute lives in the ancestor's table", "SELECT * FROM TPlayer WHERE Surname = 'x'",
            true, TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString,
            "\"Person\" t1 WHERE (t1.\"Class\" = 'TPlayer')");
        // A burst loads the attributes as well, so the class's own table is t1 and the ancestor's
        // table is joined on the class and Id both share.
        row("burst joins the stored ancestor", "SELECT * FROM TPlayer WHERE Surname = 'x'", true,
            TVaultLoadMode::lmPartialBurst, TVaultDataType::dtString,
            "\"Player\" t1 JOIN \"Person\" t2 ON (t1.\"Class\" = t2.\"Class\" AND t1.\"Id\" = t2.\"Id\")"
            " WHERE (t1.\"Class\" = 'TPlayer')");
        // Without standard fields there is no Class column, hence no class criterion, and the join
        // pairs the declared key columns: SponsorCode with Code and SponsorYear with Year.
        row("foreign keys without standard fields", "SELECT * FROM TGame WHERE Sponsor.Name = 'x'", false,
            TVaultLoadMode::lmKeysFirst, TVaultDataType::dtString,
            kGame + " LEFT OUTER JOIN \"Sponsor\" t2 ON (t1.\"SponsorCode\" = t2.\"Code\" AND "
                    "t1.\"SponsorYear\" = "
                    "t2.\"Year\")");
    }
    void tablesAndCriteria() {
        QFETCH(QString, command);
        QFETCH(bool, stdFields);
        QFETCH(int, loadMode);
        QFETCH(int, idType);
        QFETCH(QString, sql);
        // The context keeps a pointer to the command, so the command is declared first and
        // outlives it.
        TVaultOQLCommand parsed;
        parsed.SetText(command);
        TVaultTranslationContext context(&parsed, stdFields, u'\'', QStringLiteral("\"\""),
                                         TVaultDataType(idType), TVaultLoadMode(loadMode));
        QCOMPARE(FromAndWhere(context), sql);
    }

    // An ANY query falls back to loading keys first although a full burst was asked for; the
    // requested mode stays readable on its own.
    void anyKeepsKeysFirstAndHasNoCriteria() {
        TVaultOQLCommand parsed;
        parsed.SetText(QStringLiteral("SELECT * FROM ANY TGame"));
        TVaultTranslationContext context(&parsed, true, u'\'', QStringLiteral("[]"), TVaultDataType::dtString,
                                         TVaultLoadMode::lmFullBurst);
        QCOMPARE(context.ActualLoadMode(), TVaultLoadMode::lmKeysFirst);
        QCOMPARE(context.RequestedBurstLoadMode(), TVaultLoadMode::lmFullBurst);
        QCOMPARE(context.CriteriaCount(), 0);
        // Starts as true so that the false checked below can come from nowhere but the call.
        bool wrote = true;
        QCOMPARE(Written([&](TVaultOQLWriter& w) { wrote = context.WriteCriterias(w, true); }), QString());
        QVERIFY(!wrote);
        QCOMPARE(context.TableAlias(), QStringLiteral("t1"));
        // The path "id" comes back in its registered spelling, between the opening and closing
        // delimiter taken from the pair "[]".
        QCOMPARE(context.QualifyPath(QStringLiteral("id")), QStringLiteral("t1.[Id]"));
    }

    void errors_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("stdFields");
        QTest::addColumn<QString>("error");
        QTest::newRow("class outside the model")
            << "SELECT * FROM TNope" << true << "EVaultError: Class TNope not registered";
        // The message ends in a blank, and the comparison is exact, so the blank must stay.
        QTest::newRow("unknown attribute") << "SELECT * FROM TGame WHERE Nope = 1" << true
                                           << "EVaultError: Attribute 'Nope' not found for class TGame ";
        // The error names the class where the step failed: Team was resolved, and Nope was then
        // looked up in TTeam.
        QTest::newRow("unknown attribute further on")
            << "SELECT * FROM TGame WHERE Team.Nope = 1" << true
            << "EVaultError: Attribute 'Nope' not found for class TTeam ";
        QTest::newRow("embedded class") << "SELECT * FROM TGame WHERE Venue.Town = 'x'" << true
                                        << "EVaultError: Class TVenue not queryable";
        QTest::newRow("attribute without a table")
            << "SELECT * FROM TGame WHERE Notes = 'x'" << true
            << "EVaultError: Attribute TVaultAttributeMetadata('Notes') in class TGame not queryable";
        QTest::newRow("Id of a simple attribute")
            << "SELECT * FROM TGame WHERE Competition.Id = 1" << true
            << "EVaultError: Unable to query on attribute TGame.Competition";
        QTest::newRow("path past a simple attribute")
            << "SELECT * FROM TGame WHERE Competition.Length = 1" << true
            << "EVaultError: Unable to query on attribute TGame.Competition";
        QTest::newRow("selected simple attribute")
            << "SELECT Season FROM TGame" << true << "EVaultError: Unable to query on attribute TGame.Season";
        // Team is joined through the standard class and id columns, which are off here, so nothing
        // is left to join on. Sponsor works in that mode because it has key columns of its own.
        QTest::newRow("reference without join columns")
            << "SELECT * FROM TGame WHERE Team.Coach = 'x'" << false
            << "EVaultError: No join columns for attribute TVaultAttributeMetadata('Team') in class TGame";
    }
    void errors() {
        QFETCH(QString, command);
        QFETCH(bool, stdFields);
        QFETCH(QString, error);
        TVaultOQLCommand parsed;
        parsed.SetText(command);
        try {
            // Construction alone has to raise the error; nothing is written here.
            TVaultTranslationContext context(&parsed, stdFields, u'\'', QStringLiteral("\"\""),
                                             TVaultDataType::dtString, TVaultLoadMode::lmKeysFirst);
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(ErrorText(e), error);
        }
    }

    // A child's aliases start with its level and its position among its siblings, both counted
    // from one in the text but from zero in the accessors. The root reports -1 for both and has no
    // prefix. So the second child, with level 0 and index 1, writes l1s2t1.
    void aliasesOfNestedContexts() {
        TVaultOQLCommand parsed;
        parsed.SetText(
            QStringLiteral("SELECT * FROM TTeam WHERE EXISTS(SELECT * FROM TPlayer WHERE Number > 10 USING "
                           "Team) AND EXISTS(SELECT * FROM TPlayer WHERE Team.Captain.Number = 1 USING "
                           "Team)"));
        // Finds the n-th subquery, counted from zero, by walking the command depth first, a node
        // before its children. It returns null when there are fewer.
        const auto subquery = [&](int n) {
            const TVaultOQLObject* found = nullptr;
            int seen = 0;
            std::function<void(const TVaultOQLObject&)> walk = [&](const TVaultOQLObject& node) {
                for (int i = 0; i < node.ObjectCount() && !found; ++i) {
                    // The counter moves only when the cast succeeds, so other nodes are not
                    // counted.
                    if (auto* s = dynamic_cast<const TVaultOQLSubquery*>(node.Objects(i)); s && seen++ == n)
                        found = s;
                    walk(*node.Objects(i));
                }
            };
            walk(parsed);
            return const_cast<TVaultOQLSubquery*>(static_cast<const TVaultOQLSubquery*>(found));
        };
        TVaultTranslationContext root(&parsed, true, u'\'', QStringLiteral("\"\""), TVaultDataType::dtString,
                                      TVaultLoadMode::lmFullBurst);
        TVaultTranslationContext* first = root.CreateChildContext(subquery(0));
        TVaultTranslationContext* second = root.CreateChildContext(subquery(1));
        // Reuses the statement of the second child on purpose: two contexts now stand for one
        // subquery, which shows below which of them a lookup finds.
        TVaultTranslationContext* nested = first->CreateChildContext(subquery(1));
        QCOMPARE(root.ChildContextLevel(), -1);
        QCOMPARE(root.ChildContextIndex(), -1);
        QCOMPARE(second->ChildContextIndex(), 1);
        QCOMPARE(nested->ChildContextLevel(), 1);
        // The burst mode of the root is not passed down; a child reports keys first.
        QCOMPARE(second->RequestedBurstLoadMode(), TVaultLoadMode::lmKeysFirst);
        QCOMPARE(FromAndWhere(*second),
                 QStringLiteral(
                     "\"Player\" l1s2t1 LEFT OUTER JOIN \"Team\" l1s2t2 ON (l1s2t1.\"TeamClass\" = "
                     "l1s2t2.\"Class\" AND l1s2t1.\"TeamId\" = l1s2t2.\"Id\") JOIN \"Player\" l1s2t3 ON "
                     "(l1s2t2.\"CaptainClass\" = l1s2t3.\"Class\" AND l1s2t2.\"CaptainId\" = "
                     "l1s2t3.\"Id\") WHERE (l1s2t1.\"Class\" = 'TPlayer')"));
        QCOMPARE(nested->TablePathAliases(1), QStringLiteral("l2s1t2"));
        QCOMPARE(root.GetSubqueryContext(subquery(0)), first);
        // depth first: the first child's own children come before the second child
        QCOMPARE(root.GetSubqueryContext(subquery(1)), nested);
        // The second child still belongs to that statement, although a lookup from the root stops
        // at the nested context.
        QCOMPARE(second->Statement(), subquery(1));
        QCOMPARE(first->GetSubqueryContext(subquery(1)), nested);
        try {
            root.GetTablePathAlias(QStringLiteral("Nowhere"));
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Table path Nowhere not found"));
        }
    }

    void subqueryWrittenWithItsContext() {
        TVaultOQLCommand parsed;
        parsed.SetText(
            QStringLiteral("SELECT * FROM TTeam WHERE EXISTS(SELECT * FROM TPlayer WHERE Number > 10 "
                           "USING Team)"));
        // This chain reaches the function because EXISTS is the whole WHERE clause; further terms
        // would need another path.
        auto* function =
            static_cast<TVaultOQLSubqueryFunction*>(parsed.Clause()->Expression()->Term()->Factor());
        TVaultTranslationContext root(&parsed, true, u'\'', QStringLiteral("\"\""), TVaultDataType::dtString,
                                      TVaultLoadMode::lmKeysFirst);
        // without the subquery's own context the writer cannot tie it to the command
        try {
            Written([&](TVaultOQLWriter& w) { w.WriteObject(function); }, &root);
            QFAIL("no error");
        } catch (const EVaultOQLError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("SubContext object not found for subquery ('SELECT * FROM TPlayer "
                                    "WHERE Number > 10 USING Team')"));
        }
        // The returned pointer is not needed: the root keeps the child, and the writer finds it
        // there by its subquery.
        root.CreateChildContext(function->Subquery());
        // USING Team turns into a link to the outer row: its class is checked through the child's
        // alias l1s1t1, its Id against t1 of the root. The original condition is put in
        // parentheses so that an OR inside it could not escape the added AND.
        QCOMPARE(
            Written([&](TVaultOQLWriter& w) { w.WriteObject(function); }, &root),
            QStringLiteral("EXISTS(SELECT * FROM TPlayer WHERE (Number > 10) AND ((l1s1t1.\"TeamClass\" = "
                           "'TTeam') AND (Team = t1.\"Id\")))"));
        // the plain writer keeps the query language, which reads back
        QCOMPARE(function->Text(),
                 QStringLiteral("EXISTS(SELECT * FROM TPlayer WHERE Number > 10 USING Team)"));
    }

    void usingAttributeMustBeAReference() {
        TVaultOQLCommand parsed;
        parsed.SetText(
            QStringLiteral("SELECT * FROM TTeam WHERE EXISTS(SELECT * FROM ANY TPlayer USING Number)"));
        auto* function =
            static_cast<TVaultOQLSubqueryFunction*>(parsed.Clause()->Expression()->Term()->Factor());
        TVaultTranslationContext root(&parsed, true, u'\'', QStringLiteral("\"\""), TVaultDataType::dtString,
                                      TVaultLoadMode::lmKeysFirst);
        // Creating the child context accepts the attribute; the error comes only when the function
        // is written, so this call stays outside the try block.
        root.CreateChildContext(function->Subquery());
        try {
            Written([&](TVaultOQLWriter& w) { w.WriteObject(function); }, &root);
            QFAIL("no error");
        } catch (const EVaultOQLError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Attribute ('SELECT * FROM ANY TPlayer USING Number') is not a "
                                    "reference: USING attribute must be a reference."));
        }
    }

    void lowerCaseIdentifiersAndNoLockDirective() {
        TVaultOQLCommand parsed;
        parsed.SetText(QStringLiteral("SELECT * FROM TGame WHERE Opponents.Coach = 'x'"));
        TVaultTranslationContext context(&parsed, true, u'\'', QStringLiteral("\"\""),
                                         TVaultDataType::dtString, TVaultLoadMode::lmKeysFirst);
        // Both settings are made after construction, so they have to take effect when the text is
        // written.
        context.SetUseLowerCaseDelimitedIdents(true);
        context.SetTableWithNoLockDirective(QStringLiteral(" WITH (NOLOCK)"));
        // Identifiers are lowered but the literal 'TGame' is not, since it is data. The directive
        // follows each table's alias and comes before ON.
        QCOMPARE(FromAndWhere(context),
                 QStringLiteral(
                     "\"game\" t1 WITH (NOLOCK) JOIN \"team\" t2 WITH (NOLOCK) ON (t1.\"opponentsclass\" = "
                     "t2.\"class\" AND t1.\"opponentsid\" = t2.\"id\") WHERE (t1.\"class\" = 'TGame')"));
        // The attribute's column has a different name from the attribute, and that column name is
        // what gets written.
        QCOMPARE(context.QualifyPath(QStringLiteral("Season")), QStringLiteral("t1.\"season_name\""));
    }

    // Adding a known name returns its existing index instead of a second entry, so an index taken
    // earlier stays valid.
    void tablePathsKeepOneEntryPerName() {
        TVaultTablePathList list;
        QCOMPARE(list.Add(QStringLiteral("A")), 0);
        QCOMPARE(list.Add(QStringLiteral("A.B")), 1);
        QCOMPARE(list.Add(QStringLiteral("A")), 0);
        QCOMPARE(list.IndexOfName(QStringLiteral("a")), -1); // exact names
        list.AddJoinClause(QStringLiteral("A.B"), QStringLiteral("x = y"), true);
        list.AddJoinClause(QStringLiteral("A.B"), QStringLiteral("X = Y"), false);
        QCOMPARE(list.Paths(1)->Count(), 1);    // clauses compare without case
        QVERIFY(!list.Paths(1)->IsOuterJoin()); // each call sets the flag again
        // A path not yet in the list is added by the call itself, here at index 2.
        list.AddJoinClause(QStringLiteral("C"), QStringLiteral("z = w"), true);
        QCOMPARE(list.Count(), 3);
        QVERIFY(list.Paths(2)->IsOuterJoin());
    }

private:
    // Held by pointer so that init can build the model anew and cleanup can drop it around each
    // test and each data row.
    std::unique_ptr<TestModel> m_model;
};

QTEST_GUILESS_MAIN(TestVaultOQLTranslation)
#include "tst_VaultOQLTranslation.moc"
