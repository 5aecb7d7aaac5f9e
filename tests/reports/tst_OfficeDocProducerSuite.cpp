/*
 * Builds one in-memory game record with a nested dataset of events, has a producer write a
 * template from it, then has three more producers fill that template, one for each output file.
 * initTestCase must come first, since it installs the suite bridge and posts the record the
 * producers read. The template stored in the first step is the input of the second, so a failure
 * there stops the test before any report is made. Results are judged from the stored files alone.
 */
#include "reports/office/OfficeDocProducer.h"

#include "core/NVMultiLanguage.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldClasses.h"
#include "reports/OdfContent.h"
#include "reports/OfficeFakeSuite.h"
#include "reports/office/OfficeUnoSuite.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The text producer against the installed office suite: a template written from a dataset, filled and
// stored in the three formats a report is saved in, each read back without the suite.
class tst_OfficeDocProducerSuite : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    TClientDataSet m_games;
    std::shared_ptr<TOfficeUnoSuite> m_bridge;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // The alias becomes the prefix of the names in the document: the column Home turns into the
    // user field Game.Home, the record's table is Game, and the nested dataset's table is
    // Game#Events.
    void Fill(TOfficeWriterDocProducer& producer) {
        producer.setObjectName(QStringLiteral("prodGame"));
        producer.SetMasterDataSet(&m_games);
        producer.SetMasterAliasName(QStringLiteral("Game"));
    }

private slots:
    void initTestCase() {
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        m_bridge = std::make_shared<TOfficeUnoSuite>();
        OfficeSuite::Install(m_bridge);
        m_games.setObjectName(QStringLiteral("cdsGames"));
        m_games.FieldDefs().Add(QStringLiteral("Home"), ftString, 20);
        m_games.FieldDefs().Add(QStringLiteral("Score"), ftInteger);
        // The child definitions are the columns of the nested dataset; like the outer ones they
        // have to be in place before CreateDataSet builds the fields.
        TFieldDef& events = m_games.FieldDefs().Add(QStringLiteral("Events"), ftDataSet);
        events.ChildDefs().Add(QStringLiteral("Kind"), ftString, 12);
        events.ChildDefs().Add(QStringLiteral("Points"), ftInteger);
        m_games.CreateDataSet();
        m_games.Append();
        m_games.FieldByName(QStringLiteral("Home"))->SetAsString(QStringLiteral("Hawks"));
        m_games.FieldByName(QStringLiteral("Score"))->SetAsInteger(81);
        m_games.Post();
        // The record just posted is the only one and still current, so the rows appended here
        // become its events.
        TDataSet* nested =
            qobject_cast<TDataSetField*>(m_games.FieldByName(QStringLiteral("Events")))->NestedDataSet();
        nested->Open();
        for (const auto& [kind, points] : {std::pair{"layup", 2}, std::pair{"corner three", 3}}) {
            nested->Append();
            nested->FieldByName(QStringLiteral("Kind"))->SetAsString(QLatin1String(kind));
            nested->FieldByName(QStringLiteral("Points"))->SetAsInteger(points);
            nested->Post();
        }
    }

    void cleanupTestCase() {
        OfficeFake::ReleaseInstalledSuite();
        m_bridge.reset();
    }

    void templateFilledAndStored() {
        const QString templatePath = Path(QStringLiteral("game report.ott"));
        {
            // The inner block ends this producer's life before the template is opened for reading.
            TOfficeWriterDocProducer producer;
            Fill(producer);
            producer.SetOutputFileName(templatePath);
            producer.AutoCreateTemplate(false);
        }
        const OdfContent::TOdfContent templ(templatePath);
        QVERIFY(templ.IsValid());
        // In a template the field holds its column's name as placeholder, Home; the filled
        // document below has Hawks in the same field.
        QCOMPARE(templ.UserField(QStringLiteral("Game.Home")),
                 std::optional<QString>(QStringLiteral("Home")));
        QVERIFY2(templ.TableNames().contains(QStringLiteral("Game#Events")),
                 qPrintable(templ.TableNames().join(", ")));

        // Only the output name changes from round to round, so the stored format has to follow
        // from its extension.
        for (const char* name : {"game.odt", "game.pdf", "game.docx"}) {
            TOfficeWriterDocProducer producer;
            Fill(producer);
            producer.SetTemplateFileName(templatePath);
            producer.SetDocTitle(QStringLiteral("Hawks at home"));
            producer.SetOutputFileName(Path(QLatin1String(name)));
            producer.AutoCreateDocument(false, dpmGenerate);
            QVERIFY2(QFileInfo::exists(Path(QLatin1String(name))), name);
        }

        const OdfContent::TOdfContent odt(Path(QStringLiteral("game.odt")));
        QVERIFY(odt.IsValid());
        QCOMPARE(odt.Title(), QStringLiteral("Hawks at home"));
        QCOMPARE(odt.UserField(QStringLiteral("Game.Home")), std::optional<QString>(QStringLiteral("Hawks")));
        // The heading row comes first, in the order of the field definitions, and Events gives no
        // column here because its rows go into a table of their own.
        QCOMPARE(odt.Table(QStringLiteral("Game")), (QList<QStringList>{{"Home", "Score"}, {"Hawks", "81"}}));
        QCOMPARE(odt.Table(QStringLiteral("Game#Events")),
                 (QList<QStringList>{{"Kind", "Points"}, {"layup", "2"}, {"corner three", "3"}}));

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {Path(QStringLiteral("game.pdf")), QStringLiteral("-")});
        // The result is false when the program could not be started as well as after 60 seconds,
        // so a machine without pdftotext fails here.
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const char* expected : {"Hawks", "81", "corner three"})
            QVERIFY2(pdfText.contains(QLatin1String(expected)), qPrintable(pdfText));

        // A .docx is a zip archive and this member is its body. The search runs over raw XML, so
        // "corner three" must stand there without markup between its words.
        const QString word =
            QString::fromUtf8(OdfContent::ReadMember(Path(QStringLiteral("game.docx")), "word/document.xml"));
        for (const char* expected : {"Hawks", "layup", "corner three"})
            QVERIFY2(word.contains(QLatin1String(expected)), expected);
    }
};

QTEST_GUILESS_MAIN(tst_OfficeDocProducerSuite)
#include "tst_OfficeDocProducerSuite.moc"
