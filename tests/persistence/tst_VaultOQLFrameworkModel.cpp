// The query language over the framework's own model: classes shaped like the program's (embedded,
// as its model declares them), and a pair of stored classes added for the time of one test.

#include "GameModelRows.h"

#include "persistence/query/VaultCommand.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/query/VaultOQLTranslation.h"

#include <QBuffer>
#include <QTest>

#include <functional>

namespace {
// Runs any function and turns an Exception into "class: message", so that one comparison can serve
// for results and for expected errors.
QString Answer(const std::function<QString()>& f) {
    try {
        return f();
    } catch (const Exception& e) {
        return QString::fromLatin1(e.ClassName()) + QStringLiteral(": ") + e.Message();
    }
}
} // namespace

class TestVaultOQLFrameworkModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. The rows have to be loaded first, since the
    // tests below look up their classes in the model.
    void initTestCase() { GameModelRows::Load(); }

    // A path that ends in a single part answers the class of that part. Simple attributes and
    // containers of parts leave the answer at the class after FROM.
    void resultClassOfTheProgramsModel_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("result");
        QTest::newRow("part") << "SELECT Opponents FROM TQXGame"
                              << "TQXTeam";
        QTest::newRow("attribute of a part") << "SELECT Opponents.Lable FROM TQXGame"
                                             << "TQXGame";
        // Both names are typed in lower case, and the answer still has the spelling of the model.
        QTest::newRow("part, any case") << "SELECT shootingmap FROM tqxplayer"
                                        << "TQXShootingMap";
        QTest::newRow("parts container") << "SELECT Team.Players FROM TQXGame"
                                         << "TQXGame";
        QTest::newRow("inherited attribute") << "SELECT Description FROM TQXGame"
                                             << "TQXGame";
        // The message names TQXTeam, the class in which the search failed, and not the class after
        // FROM.
        QTest::newRow("missing attribute") << "SELECT Opponents.Nope FROM TQXGame"
                                           << "EVaultError: Attribute 'Nope' not found for class TQXTeam ";
    }
    void resultClassOfTheProgramsModel() {
        QFETCH(QString, command);
        QFETCH(QString, result);
        TVaultQueryCommand parsed;
        parsed.SetText(command);
        QCOMPARE(Answer([&] { return parsed.ResultClassName(); }), result);
    }

    // Such a command parses without complaint. The refusal comes from the constructor of the
    // translation context, which is why only that runs inside Answer.
    void embeddedClassesAreNotQueryable() {
        TVaultOQLCommand parsed;
        parsed.SetText(QStringLiteral("SELECT * FROM TQXGame WHERE Competition = 'x'"));
        QCOMPARE(Answer([&] {
                     TVaultTranslationContext context(&parsed, true, u'\'', QStringLiteral("\"\""),
                                                      TVaultDataType::dtString, TVaultLoadMode::lmKeysFirst);
                     // Reached only if the constructor does not throw; the empty answer then makes
                     // the comparison fail.
                     return QString();
                 }),
                 QStringLiteral("EVaultError: Class TQXGame not queryable"));
    }

    void storedClassesTranslate() {
        TVaultClassMetadatas* classes = VaultMetadata::GlobalModel()->ClassMetadatas();
        TVaultClassMetadata* club =
            VaultModelTable::AddClass(classes, {"TOqlClub", "", {{.name = "Coach", .type = atString}}});
        // Being stored is what sets these two classes apart from the embedded ones, which the
        // translation refuses.
        club->SetPersistence(peStored);
        // The attributes are chosen for their effect on the SQL: the required Home gives an inner
        // join, the optional Away a left outer join, and the storage name of Venue replaces its
        // attribute name.
        TVaultClassMetadata* match = VaultModelTable::AddClass(
            classes,
            {"TOqlMatch",
             "",
             {{.name = "Home", .type = atReference, .objectClassName = "TOqlClub", .isRequired = true},
              {.name = "Away", .type = atReference, .objectClassName = "TOqlClub"},
              {.name = "Venue", .type = atString, .storageName = "VENUE"}}});
        match->SetPersistence(peStored);

        // Working inside Answer keeps an exception from skipping the removal of the two classes
        // below. The command and the context are also gone by the time their metadata is removed.
        const QString sql = Answer([&] {
            TVaultOQLCommand parsed;
            parsed.SetText(
                QStringLiteral("SELECT Home FROM toqlmatch WHERE Home.Coach = Away.Coach ORDER BY Venue"));
            // The single quote encloses string values in the SQL and the pair of double quotes
            // encloses names, as the expected text shows.
            TVaultTranslationContext context(&parsed, true, u'\'', QStringLiteral("\"\""),
                                             TVaultDataType::dtString, TVaultLoadMode::lmKeysFirst);
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            TVaultTextWriter writer(&buffer, false);
            context.WriteTables(writer);
            context.WriteCriterias(writer, true);
            writer.WriteString(u' ' + context.QualifyPath(QStringLiteral("Venue")));
            // The writer puts out two bytes for each character, so the bytes are read as QChar and
            // the size is halved.
            return QString(reinterpret_cast<const QChar*>(buffer.data().constData()),
                           buffer.data().size() / 2);
        });
        // The classes leave the global model before the comparison, because a failing QCOMPARE
        // returns at once and would leave them there for later tests. The match goes first, as it
        // refers to the club.
        classes->Remove(match);
        classes->Remove(club);
        // Away occurs only in the criteria of the command, so the join to t3 comes from there,
        // although the comparison of the two coaches is not itself part of this output.
        QCOMPARE(sql, QStringLiteral(
                          "\"OqlMatch\" t1 JOIN \"OqlClub\" t2 ON (t1.\"HomeClass\" = t2.\"Class\" AND "
                          "t1.\"HomeId\" = t2.\"Id\") LEFT OUTER JOIN \"OqlClub\" t3 ON (t1.\"AwayClass\" = "
                          "t3.\"Class\" AND t1.\"AwayId\" = t3.\"Id\") WHERE (t1.\"Class\" = 'TOqlMatch' AND "
                          "t1.\"HomeId\" <> '') t1.\"VENUE\""));
    }
};

QTEST_GUILESS_MAIN(TestVaultOQLFrameworkModel)
#include "tst_VaultOQLFrameworkModel.moc"
