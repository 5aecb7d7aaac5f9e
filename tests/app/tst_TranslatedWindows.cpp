// Every window of the program read in each shipped language: every form and frame made over the
// sample game, as the program makes them, and every text they show compared with what the same place
// shows in English. A text that stays English is a fault, unless it is a word both languages write
// alike (the lists below) or the game's own data (names of teams and players, places).

#include "FormsWalk.h"
#include "ProgramSetup.h"

#include "PanelFixture.h"
#include "app/CourtlogStartup.h"
#include "common/ShippedUnits.h"
#include "controls/NVMultiLanguageWidgets.h"
#include "controls/StyleServices.h"
#include "core/NVFormTranslator.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QAbstractBarSeries>
#include <QAbstractItemView>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChartView>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <vector>

namespace {

QString sampleGame() {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/Setup/Samples/Herons - Foxes.qxgame");
}

// Words each language writes as English does, in basketball and on screen.
const QMap<QString, QStringList>& sameWords() {
    static const QMap<QString, QStringList> words = {
        {QStringLiteral("ITA"), {QStringLiteral("File"), QStringLiteral("Assist")}},
        {QStringLiteral("DEU"),
         {QStringLiteral("Normal"), QStringLiteral("Neutral"), QStringLiteral("Position"),
          QStringLiteral("Foul"), QStringLiteral("Fouls"), QStringLiteral("Blocks"), QStringLiteral("PF"),
          QStringLiteral("TF"), QStringLiteral("3P")}},
        {QStringLiteral("ESP"), {QStringLiteral("Normal"), QStringLiteral("Pts")}},
        {QStringLiteral("FRA"),
         {QStringLiteral("Normal"), QStringLiteral("Page"), QStringLiteral("Description"),
          QStringLiteral("Points"), QStringLiteral("Minutes"), QStringLiteral("Pts"), QStringLiteral("PTS")}},
        {QStringLiteral("PTG"), {QStringLiteral("Normal"), QStringLiteral("Pts"), QStringLiteral("Enter")}},
    };
    return words;
}

// Texts every language shows as English: the program's name and the names of the visual styles, the
// made/missed row captions of the panels.
QStringList everywhere() {
    QStringList texts = TStyleServices::Instance().StyleNames();
    texts << QStringLiteral("Courtlog") << QStringLiteral("OK") << QStringLiteral("KO");
    return texts;
}

// The words of the game's own data: what the scout typed (names, places, competition), which no
// translation touches. The texts the program derives and stores (descriptions of quarters, events and
// shots) are not data.
QSet<QString> gameWords(const QString& fileName) {
    QSet<QString> words;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return words;
    QXmlStreamReader xml(&file);
    QStringList path;
    static const QSet<QString> named = {QStringLiteral("TQXGame"), QStringLiteral("TQXTeam"),
                                        QStringLiteral("TQXPlayer")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            path << xml.name().toString();
        else if (xml.isEndElement())
            path.removeLast();
        else if (xml.isCharacters() && !xml.isWhitespace() && path.size() >= 2) {
            // an Id may be made of a derived text ("2° QUARTER - 09:11")
            const bool derived = path.last() == u"Id" ||
                                 (path.last() == u"Description" && !named.contains(path[path.size() - 2]));
            if (derived) continue;
            static const QRegularExpression word(QStringLiteral("\\w+"));
            for (auto it = word.globalMatch(xml.text().toString()); it.hasNext();)
                words.insert(it.next().captured().toLower());
        }
    }
    return words;
}

// The translated properties of the shipped list: class, property and kind.
struct TTrxRow {
    QByteArray QtClass;
    QString Property;
    int Kind;
};

std::vector<TTrxRow> trxRows(const QString& repository) {
    std::vector<TTrxRow> rows;
    TCDSTrxPropList list;
    list.SetFileName(repository + QStringLiteral("TrxDefine.xml"));
    list.OpenCDS();
    for (list.First(); !list.Eof(); list.Next()) {
        const QByteArray qtClass = NVTrxClasses::QtClassName(list.FieldClassName()->AsString());
        if (!qtClass.isEmpty())
            rows.push_back({qtClass, list.FieldPropName()->AsString(), list.FieldTrxKind()->AsInteger()});
    }
    return rows;
}

// Where an object is within its window: the names (or, for a nameless object, the class and place
// among its siblings) from the window down.
QString placeOf(const QObject* object, const QObject* window) {
    QStringList steps;
    for (const QObject* o = object; o && o != window; o = o->parent()) {
        QString step = o->objectName();
        if (step.isEmpty()) {
            step = QString::fromLatin1(o->metaObject()->className());
            if (o->parent()) step += u'#' + QString::number(o->parent()->children().indexOf(o));
        }
        steps.prepend(step);
    }
    return steps.join(u'/');
}

QString plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text the windows show, by window, place and property.
class TShownTexts : public FormsWalk::TVisitor {
public:
    explicit TShownTexts(const std::vector<TTrxRow>& rows) : m_rows(rows) {}
    QMap<QString, QString> Texts;

    void Visit(const QString& name, QWidget& window) override {
        add(name + QStringLiteral(": caption"), window.windowTitle());
        QList<QObject*> objects = window.findChildren<QObject*>();
        objects.prepend(&window);
        for (QObject* object : objects) {
            const QString place = name + QStringLiteral(": ") + placeOf(object, &window);
            for (const TTrxRow& row : m_rows) {
                if (!object->inherits(row.QtClass.constData())) continue;
                const NVTrxWidgets::TPropAdapter* adapter = NVTrxWidgets::FindAdapter(row.Kind, object);
                QString value;
                if (!adapter || !adapter->Read(object, row.Property, value)) continue;
                const QStringList lines = NVTrxWidgets::TranslationLines(value);
                for (int i = 0; i < lines.size(); ++i)
                    add(place + u' ' + row.Property + u'[' + QString::number(i) + u']', lines[i]);
            }
            if (auto* tabs = qobject_cast<QTabBar*>(object))
                for (int i = 0; i < tabs->count(); ++i)
                    add(place + QStringLiteral(" tab[") + QString::number(i) + u']', tabs->tabText(i));
            if (auto* view = qobject_cast<QAbstractItemView*>(object); view && view->model())
                for (int c = 0; c < view->model()->columnCount(); ++c)
                    add(place + QStringLiteral(" header[") + QString::number(c) + u']',
                        view->model()->headerData(c, Qt::Horizontal).toString());
            if (auto* chartView = qobject_cast<QChartView*>(object); chartView && chartView->chart()) {
                QChart* chart = chartView->chart();
                add(place + QStringLiteral(" chart"), chart->title());
                const QList<QAbstractAxis*> axes = chart->axes();
                for (int i = 0; i < axes.size(); ++i)
                    add(place + QStringLiteral(" axis[") + QString::number(i) + u']', axes[i]->titleText());
                for (int i = 0; i < axes.size(); ++i)
                    if (auto* categories = qobject_cast<QBarCategoryAxis*>(axes[i]))
                        add(place + QStringLiteral(" categories[") + QString::number(i) + u']',
                            categories->categories().join(u' '));
                const QList<QAbstractSeries*> series = chart->series();
                for (int i = 0; i < series.size(); ++i) {
                    const QString at = place + QStringLiteral(" series[") + QString::number(i) + u']';
                    add(at, series[i]->name());
                    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series[i]))
                        for (const QBarSet* set : bars->barSets())
                            add(at + u' ' + QString::number(bars->barSets().indexOf(set)), set->label());
                }
            }
        }
    }

private:
    void add(const QString& place, const QString& text) {
        // the game's file name, where a caption shows it, is the scout's
        const QString shown = plain(text).remove(sampleGame()).remove(u'&').simplified();
        if (!shown.isEmpty()) Texts.insert(place, shown);
    }
    const std::vector<TTrxRow>& m_rows;
};

} // namespace

class TestTranslatedWindows : public PanelFixture::PanelTest {
    Q_OBJECT
    const QString m_repository = ShippedUnits::Repository();
    std::vector<TTrxRow> m_rows;
    QMap<QString, QString> m_english;
    QSet<QString> m_gameWords;
    QStringList m_everywhere;

    QMap<QString, QString> shownIn(TAppLanguage language) {
        CourtlogStartup::InitTranslation(m_repository, language, false);
        TShownTexts shown(m_rows);
        FormsWalk::WalkEveryForm(sampleGame(), &shown);
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        return shown.Texts;
    }

    // A text left as English is one whose every word is English: not a word both write alike, not
    // the game's data, and with a letter in it.
    bool isLeftEnglish(const QString& text, const QStringList& same) const {
        if (m_everywhere.contains(text) || same.contains(text)) return false;
        static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
        bool anyWord = false;
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QString w = it.next().captured();
            if (m_gameWords.contains(w.toLower()) || same.contains(w) || m_everywhere.contains(w)) continue;
            anyWord = true;
        }
        return anyWord;
    }

private slots:
    void initTestCase() {
        // the name the program's windows show, as its main sets it
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
        ProgramSetup::RegisterEverything();
        m_rows = trxRows(m_repository);
        QVERIFY(!m_rows.empty());
        m_gameWords = gameWords(sampleGame());
        m_everywhere = everywhere();
        QVERIFY(m_gameWords.contains(QStringLiteral("herons")));
        m_english = shownIn(mlEnglish);
        QVERIFY(m_english.size() > 500);
    }
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void noWindowShowsEnglish_data() {
        QTest::addColumn<QString>("code");
        for (auto it = sameWords().cbegin(); it != sameWords().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void noWindowShowsEnglish() {
        QFETCH(QString, code);
        const QMap<QString, QString> shown = shownIn(NVMultiLanguage::LanguageCodeToAppLanguage(code));
        const QStringList same = sameWords().value(code);
        QStringList left;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            if (m_english.value(it.key()) == it.value() && isLeftEnglish(it.value(), same))
                left << it.key() + QStringLiteral(": \"") + it.value() + u'"';
        for (const QString& line : left)
            qWarning().noquote() << code << line;
        QVERIFY2(left.isEmpty(),
                 qPrintable(code + QStringLiteral(" shows %1 English texts (above)").arg(left.size())));
    }
};

QTEST_MAIN(TestTranslatedWindows)
#include "tst_TranslatedWindows.moc"
