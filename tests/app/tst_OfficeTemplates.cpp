// The office templates every country ships: listed in the [Office] section of its template list, and
// holding what the game's office report fills (user fields, the box score tables and their attribute
// names, the named cells and ranges). Read from the packages themselves, without the office suite.

#include "app/config/QXConfig.h"
#include "core/NVMultiLanguage.h"
#include "model/MScoringRules.h"
#include "model/QXConsts.h"
#include "model/QXSchema.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace {

const QString kTemplates =
    QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates")) + u'/';

// The document part of an OpenDocument package; empty when the package or the part cannot be read.
QByteArray contentOf(const QString& package, const char* entry = "content.xml") {
    int error = 0;
    const std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(QFile::encodeName(package).constData(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) return {};
    zip_stat_t stat;
    if (zip_stat(archive.get(), entry, 0, &stat) != 0) return {};
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive.get(), entry, 0),
                                                                  &zip_fclose);
    if (!file) return {};
    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    if (zip_fread(file.get(), data.data(), stat.size) != zip_int64_t(stat.size)) return {};
    return data;
}

QSet<QString> namesOf(std::initializer_list<const VaultModelTable::Attribute*> lists,
                      std::initializer_list<qsizetype> sizes) {
    QSet<QString> names;
    auto size = sizes.begin();
    for (const VaultModelTable::Attribute* list : lists) {
        for (qsizetype i = 0; i < *size; ++i)
            names.insert(QString::fromLatin1(list[i].name));
        ++size;
    }
    return names;
}

// What the report can look up by name on a player and on the game.
QSet<QString> playerAttributes() {
    return namesOf({QXSchema::VaultObject::Rows, QXSchema::Player::Rows},
                   {std::size(QXSchema::VaultObject::Rows), std::size(QXSchema::Player::Rows)});
}
QSet<QString> gameAttributes() {
    return namesOf({QXSchema::VaultObject::Rows, QXSchema::Game::Rows},
                   {std::size(QXSchema::VaultObject::Rows), std::size(QXSchema::Game::Rows)});
}
// A side followed by one of its team's attributes: the side's own figures ("Team.Total_Rebounds").
bool isSideFigure(const QString& name) {
    static const QSet<QString> team =
        namesOf({QXSchema::VaultObject::Rows, QXSchema::Team::Rows},
                {std::size(QXSchema::VaultObject::Rows), std::size(QXSchema::Team::Rows)});
    for (const QString& side : {QStringLiteral("Team."), QStringLiteral("Opponents.")})
        if (name.startsWith(side)) return team.contains(name.mid(side.size()));
    return false;
}

// The single values the report writes under a name, in the spreadsheet's cells and in the text's user
// fields alike.
QStringList cellNames() {
    QStringList names;
    for (const char* name :
         {"Season", "Competition", "Turn", "Place", "Date_Time", "Regular_quarter_count",
          "Regular_Quarter_Duration", "Durata_tempo_supplementare", "Bonus_fouls", "Num_Players_Available",
          "Num_Players", "Fouls_for_expulsion", "Status", "Tempo", "Timer"})
        names << QStringLiteral("Partita.") + QLatin1String(name);
    for (const QString& side : {QStringLiteral("Team"), QStringLiteral("Opponents")}) {
        for (const char* name : {"Description", "Description_Top", "Points", "Coach"})
            names << side + u'.' + QLatin1String(name);
        for (int period = 1; period <= 4; ++period)
            names << side + u'.' + QString::number(period) + u'Q'
                  << side + u'.' + QString::number(period) + QStringLiteral("ts");
    }
    names << QStringLiteral("Team.Team_manager");
    for (const char* name : {"OK_T1", "OK_T2", "OK_T3", "KO_T1", "KO_T2", "KO_T3", "RO", "RD", "PR", "A", "F",
                             "FT", "PP", "OK_BS", "KO_BA", "OK_FA"})
        names << QStringLiteral("Scoring.") + QLatin1String(name);
    return names;
}

struct TTextTemplate {
    QStringList UserFields;                   // declared
    QSet<QString> FieldsShown;                // placed in the text
    QMap<QString, QList<QStringList>> Tables; // rows of cell texts
};

TTextTemplate readText(const QByteArray& content) {
    TTextTemplate result;
    QXmlStreamReader xml(content);
    QString table;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.qualifiedName();
            if (name == u"text:user-field-decl")
                result.UserFields << xml.attributes().value(QLatin1String("text:name")).toString();
            else if (name == u"text:user-field-get")
                result.FieldsShown.insert(xml.attributes().value(QLatin1String("text:name")).toString());
            else if (name == u"table:table")
                table = xml.attributes().value(QLatin1String("table:name")).toString();
            else if (name == u"table:table-row")
                result.Tables[table].append(QStringList());
            else if (name == u"table:table-cell") {
                QStringList& row = result.Tables[table].last();
                // the cell's text, noting the user fields placed in it on the way
                row << QString();
                int depth = 1;
                while (depth > 0 && !xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement()) {
                        ++depth;
                        if (xml.qualifiedName() == u"text:user-field-get")
                            result.FieldsShown.insert(
                                xml.attributes().value(QLatin1String("text:name")).toString());
                    } else if (xml.isEndElement()) {
                        --depth;
                    } else if (xml.isCharacters()) {
                        row.last() += xml.text();
                    }
                }
            }
        }
    }
    return result;
}

struct TSpreadsheetTemplate {
    QMap<QString, QString> Names;             // name -> cell range address
    QMap<std::pair<int, int>, QString> Notes; // (row, column) from 1 and 0 -> comment
    QList<double> Widths;                     // the first sheet's columns, from 0, in points
};

// A length as the document writes it ("0.748in", "1.9cm") in points; 0 for a unit it does not know.
double points(const QStringView length) {
    const struct {
        const char* unit;
        double points;
    } units[] = {{"in", 72}, {"cm", 72 / 2.54}, {"mm", 72 / 25.4}, {"pt", 1}};
    for (const auto& [unit, factor] : units)
        if (length.endsWith(QLatin1String(unit))) return length.chopped(2).toDouble() * factor;
    return 0;
}

TSpreadsheetTemplate readSpreadsheet(const QByteArray& content) {
    TSpreadsheetTemplate result;
    QXmlStreamReader xml(content);
    int row = 0, column = 0, sheets = 0;
    QMap<QString, double> columnStyles;
    QString style;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        const auto name = xml.qualifiedName();
        const auto repeated = [&](QLatin1String attribute) {
            const auto value = xml.attributes().value(attribute);
            return value.isEmpty() ? 1 : value.toInt();
        };
        if (name == u"style:style") {
            style = xml.attributes().value(QLatin1String("style:name")).toString();
        } else if (name == u"style:table-column-properties") {
            columnStyles.insert(style, points(xml.attributes().value(QLatin1String("style:column-width"))));
        } else if (sheets == 1 && name == u"table:table-column") {
            const double width =
                columnStyles.value(xml.attributes().value(QLatin1String("table:style-name")).toString());
            for (int i = repeated(QLatin1String("table:number-columns-repeated")); i > 0; --i)
                result.Widths << width;
        } else if (name == u"table:named-range") {
            result.Names.insert(xml.attributes().value(QLatin1String("table:name")).toString(),
                                xml.attributes().value(QLatin1String("table:cell-range-address")).toString());
        } else if (name == u"table:table") {
            ++sheets;
        } else if (sheets == 1 && name == u"table:table-row") {
            row += 1;
            column = 0;
            // a repeated row holds no comment; the rows it stands for count
            row += repeated(QLatin1String("table:number-rows-repeated")) - 1;
        } else if (sheets == 1 && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
            const int width = repeated(QLatin1String("table:number-columns-repeated"));
            int depth = 1;
            while (depth > 0 && !xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.qualifiedName() == u"office:annotation") {
                    QString note;
                    int inner = 1;
                    while (inner > 0 && !xml.atEnd()) {
                        xml.readNext();
                        if (xml.isStartElement()) {
                            if (xml.qualifiedName() == u"dc:date" || xml.qualifiedName() == u"dc:creator") {
                                xml.skipCurrentElement();
                                continue;
                            }
                            ++inner;
                        } else if (xml.isEndElement()) {
                            --inner;
                        } else if (xml.isCharacters()) {
                            note += xml.text();
                        }
                    }
                    result.Notes.insert({row, column}, note);
                } else if (xml.isStartElement()) {
                    ++depth;
                } else if (xml.isEndElement()) {
                    --depth;
                }
            }
            column += width;
        }
    }
    return result;
}

// "$Boxscore.$A$16:.$W$18" -> first row 16, last row 18, first column 0, last column 22.
struct TRange {
    int FirstRow = 0, LastRow = 0, FirstColumn = 0, LastColumn = 0;
};
TRange rangeOf(const QString& address) {
    const auto cell = [](QString text, int& row, int& column) {
        text = text.section(u'.', -1).remove(u'$');
        column = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i].isLetter(); ++i)
            column = column * 26 + (text[i].unicode() - 'A' + 1);
        column -= 1;
        row = text.mid(i).toInt();
    };
    TRange range;
    cell(address.section(u':', 0, 0), range.FirstRow, range.FirstColumn);
    cell(address.section(u':', 1), range.LastRow, range.LastColumn);
    if (!address.contains(u':')) {
        range.LastRow = range.FirstRow;
        range.LastColumn = range.FirstColumn;
    }
    return range;
}

} // namespace

class TestOfficeTemplates : public QObject {
    Q_OBJECT

    static void countries() {
        QTest::addColumn<QString>("country");
        for (const char* country : {"EUR", "ITA", "USA"})
            QTest::newRow(country) << country;
    }

private slots:
    void listed_data() { countries(); }
    // Both reports are offered, filled by the report itself, from files that are there, for games recorded
    // either way.
    void listed() {
        QFETCH(QString, country);
        const auto list = TQXTemplateList::Open(kTemplates + country + u'/');
        QString descriptions;
        list->GetSelectionList(ttOffice, descriptions);
        QCOMPARE(descriptions.split(QStringLiteral("\r\n")).size(), 2);
        const QStringList expected = {QStringLiteral("GameReport.ott"), QStringLiteral("GameReport.ots")};
        for (int id = 1; id <= 2; ++id) {
            for (const bool doubleTeam : {false, true}) {
                TTemplateOptions options;
                QString style, file;
                list->GetTemplateFileOptions(ttOffice, id, options, style, file, doubleTeam);
                QVERIFY(options.Contains(tsCustomProducer));
                QCOMPARE(QFileInfo(file).fileName(), expected.at(id - 1));
                QVERIFY2(QFileInfo::exists(file), qPrintable(file));
            }
        }
        QVERIFY(QFileInfo::exists(kTemplates + country + QStringLiteral("/Office/DefaultTemplate.ott")));
    }

    void textReport_data() { countries(); }
    // Every user field is one the report fills, and every one declared is shown; the box scores are two
    // rows (the attribute names, the model of a player's row) and every column names a player attribute;
    // under each, a row of the side's totals, its team rebounds among them and below.
    void textReport() {
        QFETCH(QString, country);
        const QByteArray content = contentOf(kTemplates + country + QStringLiteral("/Office/GameReport.ott"));
        QVERIFY(!content.isEmpty());
        const TTextTemplate text = readText(content);

        const QSet<QString> game = gameAttributes();
        const QStringList cells = cellNames();
        QVERIFY(!text.UserFields.isEmpty());
        for (const QString& field : text.UserFields) {
            QVERIFY2(game.contains(field) || cells.contains(field) || isSideFigure(field), qPrintable(field));
            QVERIFY2(text.FieldsShown.contains(field), qPrintable(field));
        }
        for (const char* needed :
             {"Team.Description", "Team.Points", "Opponents.Points", "Team.1Q", "Opponents.4ts",
              "Team.Total_Rebounds", "Opponents.Total_Rebounds", "Team.Tot_TeamRebs",
              "Opponents.Tot_TeamRebs", "Team.CAvg_T1", "Opponents.Played_Time"})
            QVERIFY2(text.UserFields.contains(QLatin1String(needed)), needed);

        const QSet<QString> player = playerAttributes();
        for (const QString& table :
             {QStringLiteral("TeamDetailRows"), QStringLiteral("OpponentsDetailRows")}) {
            QVERIFY2(text.Tables.contains(table), qPrintable(table));
            const QList<QStringList>& rows = text.Tables.value(table);
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows.at(1).size(), rows.at(0).size());
            for (const QString& title : rows.at(0))
                QVERIFY2(player.contains(title), qPrintable(table + QStringLiteral(": ") + title));
            QVERIFY(rows.at(0).contains(QStringLiteral("Played_Time")));
            for (const QString& cell : rows.at(1))
                QVERIFY2(cell.isEmpty(), qPrintable(cell));
        }
        // both sides show the same columns
        QCOMPARE(text.Tables.value(QStringLiteral("OpponentsDetailRows")).first(),
                 text.Tables.value(QStringLiteral("TeamDetailRows")).first());
        for (const QString& table : {QStringLiteral("TeamTotals"), QStringLiteral("OpponentsTotals")}) {
            // a row under the columns of the box score, its first two cells one under the label
            QCOMPARE(text.Tables.value(table).size(), 1);
            QCOMPARE(text.Tables.value(table).first().size(),
                     text.Tables.value(QStringLiteral("TeamDetailRows")).first().size() - 1);
        }
    }

    void textReportPrintsWhole_data() { countries(); }
    // The text report's pages: the document ends with its last paragraph, not an empty one, which takes
    // a page of its own when the last table fills the page; no table splits over two pages, nor any of
    // its rows (the rows the report adds for the players take the row's style); a box score's column
    // titles and its players stay on the page of what follows them.
    void textReportPrintsWhole() {
        QFETCH(QString, country);
        const QByteArray content = contentOf(kTemplates + country + QStringLiteral("/Office/GameReport.ott"));
        QVERIFY(!content.isEmpty());
        QMap<QString, QXmlStreamAttributes> properties; // a table's or a row's style: its properties
        QStringList faults;
        QString style;
        QString table;
        QString lastParagraph;
        bool lastIsParagraph = false;
        int depth = 0;
        QXmlStreamReader xml(content);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement()) {
                --depth;
                continue;
            }
            if (!xml.isStartElement()) continue;
            ++depth;
            const auto name = xml.qualifiedName();
            const auto attributes = xml.attributes();
            if (name == u"style:style") {
                style = attributes.value(QLatin1String("style:name")).toString();
            } else if (name == u"style:table-properties" || name == u"style:table-row-properties") {
                properties.insert(style, attributes);
            } else if (name == u"office:text") {
                depth = 0; // the body's own elements are at depth 1 from here
            } else if (name == u"table:table" && depth == 1) {
                lastIsParagraph = false;
                table = attributes.value(QLatin1String("table:name")).toString();
                const auto& look = properties[attributes.value(QLatin1String("table:style-name")).toString()];
                if (look.value(QLatin1String("style:may-break-between-rows")) != u"false")
                    faults << table + QStringLiteral(" may split");
                if ((table.endsWith(QStringLiteral("Heading")) ||
                     table.endsWith(QStringLiteral("DetailRows"))) &&
                    look.value(QLatin1String("fo:keep-with-next")) != u"always")
                    faults << table + QStringLiteral(" apart from what follows");
            } else if (name == u"table:table-row") {
                const QString row = attributes.value(QLatin1String("table:style-name")).toString();
                const QString fault = QStringLiteral("a row of %1 may split").arg(table);
                if (properties[row].value(QLatin1String("fo:keep-together")) != u"always" &&
                    !faults.contains(fault))
                    faults << fault;
            } else if ((name == u"text:p" || name == u"text:h") && depth == 1) {
                lastIsParagraph = true;
                lastParagraph = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        }
        if (!lastIsParagraph || lastParagraph.trimmed().isEmpty())
            faults << QStringLiteral("ends with an empty paragraph or a table");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void spreadsheetReport_data() { countries(); }
    // Every value the report writes has its single named cell; the box score ranges are a title row whose
    // every cell's comment names a player attribute, the model row and the totals row.
    void spreadsheetReport() {
        QFETCH(QString, country);
        const QByteArray content = contentOf(kTemplates + country + QStringLiteral("/Office/GameReport.ots"));
        QVERIFY(!content.isEmpty());
        const TSpreadsheetTemplate sheet = readSpreadsheet(content);

        QSet<QString> used;
        // the side's team rebounds, added to its totals
        const QStringList names = cellNames() << QStringLiteral("Team.Tot_TeamRebs")
                                              << QStringLiteral("Opponents.Tot_TeamRebs");
        for (const QString& name : names) {
            QVERIFY2(sheet.Names.contains(name), qPrintable(name));
            const TRange at = rangeOf(sheet.Names.value(name));
            QVERIFY2(at.FirstRow == at.LastRow && at.FirstColumn == at.LastColumn, qPrintable(name));
            const QString cell = QStringLiteral("%1,%2").arg(at.FirstRow).arg(at.FirstColumn);
            QVERIFY2(!used.contains(cell), qPrintable(name + QStringLiteral(" shares its cell")));
            used.insert(cell);
        }

        const QSet<QString> player = playerAttributes();
        QList<QStringList> titles;
        for (const QString& range :
             {QStringLiteral("TeamDetailRows"), QStringLiteral("OpponentsDetailRows")}) {
            QVERIFY2(sheet.Names.contains(range), qPrintable(range));
            const TRange at = rangeOf(sheet.Names.value(range));
            QCOMPARE(at.LastRow - at.FirstRow + 1, 3);
            QStringList columns;
            for (int column = at.FirstColumn; column <= at.LastColumn; ++column) {
                const QString note = sheet.Notes.value({at.FirstRow, column}).trimmed();
                QVERIFY2(player.contains(note),
                         qPrintable(QStringLiteral("%1 column %2: \"%3\"").arg(range).arg(column).arg(note)));
                columns << note;
            }
            // the named cells lie outside the rows the report grows
            for (const QString& name : names) {
                const TRange cell = rangeOf(sheet.Names.value(name));
                QVERIFY2(cell.FirstRow < at.FirstRow || cell.FirstRow > at.LastRow, qPrintable(name));
            }
            QVERIFY(columns.contains(QStringLiteral("Played_Time")));
            titles << columns;
        }
        QCOMPARE(titles.at(1), titles.at(0));
        // no comment elsewhere would be taken for a title
        QCOMPARE(sheet.Notes.size(), titles.at(0).size() * 2);

        // A number wider than its column shows as "###": the valuation's holds a player's largest within
        // the scoring rules in the sheet's bold 9-point type, with the cells' 0.8 mm indent and a
        // millimetre at either side for the suite's own margins.
        QFont bold(QStringLiteral("Liberation Sans"));
        bold.setBold(true);
        // ten pixels a point: the advance in points, whatever the screen's resolution
        bold.setPixelSize(90);
        QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Liberation Sans"));
        const double figure =
            QFontMetricsF(bold).horizontalAdvance(QString::number(-MScoring::MaxScore)) / 10;
        const int column = rangeOf(sheet.Names.value(QStringLiteral("TeamDetailRows"))).FirstColumn +
                           int(titles.at(0).indexOf(QStringLiteral("Score")));
        const double room = sheet.Widths.value(column) - 2.8 * 72 / 25.4;
        QVERIFY2(figure <= room, qPrintable(QStringLiteral("%1 pt in %2 pt").arg(figure).arg(room)));

        // played minutes read as in the other reports, "6:29" and "200:00": minutes past the hour without
        // a leading zero
        const QByteArray styles =
            contentOf(kTemplates + country + QStringLiteral("/Office/GameReport.ots"), "styles.xml");
        QVERIFY(styles.contains("<number:minutes/><number:text>:</number:text><number:seconds"));
        QVERIFY(!styles.contains("truncate-on-overflow=\"false\"><number:minutes number:style=\"long\"/>"));
    }

    // The Italian reports' weights call the events as the program does: a foul drawn is "subìto"
    // (suffered), which without its accent reads "at once".
    void theItalianWeightsNameTheEventsAsTheProgram_data() {
        QTest::addColumn<QString>("package");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("text report") << "ITA/Office/GameReport.ott" << QByteArray("content.xml");
        QTest::newRow("spreadsheet") << "ITA/Spreadsheet/Tabellino.xlsx"
                                     << QByteArray("xl/worksheets/sheet4.xml");
    }
    void theItalianWeightsNameTheEventsAsTheProgram() {
        QFETCH(QString, package);
        QFETCH(QByteArray, entry);
        const QString content = QString::fromUtf8(contentOf(kTemplates + package, entry.constData()));
        QVERIFY(!content.isEmpty());
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        const QStringList events = {QXConsts::MsgOkFaDesc(), QXConsts::MsgKoBaDesc()};
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        for (const QString& event : events) {
            QVERIFY2(content.contains(event), qPrintable(event));
            QString unaccented = event;
            unaccented.replace(QChar(0x00EC), u'i');
            QVERIFY2(!content.contains(unaccented), qPrintable(unaccented));
        }
    }
};

QTEST_MAIN(TestOfficeTemplates)
#include "tst_OfficeTemplates.moc"
