// Every window of the program read in each shipped language: every form and frame made over the
// sample game, as the program makes them, and every text they show (the tooltip the pointer finds on
// each widget and on each item of a button list included) compared with what the same place shows in
// English. A text that stays English is a fault, unless it is a word both languages write
// alike (SameWords.h) or data: the game's (names of teams and players, places) and the machine's fonts.

#include "FormsWalk.h"
#include "CaptionRoom.h"
#include "ProgramSetup.h"

#include "PanelFixture.h"
#include "SameWords.h"
#include "app/help/Helplens.h"
#include "app/main/CourtlogStartup.h"
#include "app/shell/FBase.h"
#include "common/OffscreenScreen.h"
#include "controls/bars/CategoryButtons.h"
#include "common/ShippedUnits.h"
#include "controls/translation/NVMultiLanguageWidgets.h"
#include "core/NVFormTranslator.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "model/QXHelpContexts.h"
#include "platform/db/Field.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QValueAxis>
#include <QXmlStreamReader>

#include <vector>

namespace {

QString sampleGame() {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/Setup/Samples/Herons - Foxes.qxgame");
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
            static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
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
    return CaptionRoom::PlainText(text);
}

// Every text the windows show, by window, place and property.
class TShownTexts : public FormsWalk::TVisitor {
public:
    explicit TShownTexts(const std::vector<TTrxRow>& rows) : m_rows(rows) {}
    QMap<QString, QString> Texts;
    // captions narrower than their texts (a caption that fits its text to its room is not one)
    QStringList Cut;

    void Visit(const QString& name, QWidget& window) override {
        add(name + QStringLiteral(": caption"), window.windowTitle());
        QList<QObject*> objects = window.findChildren<QObject*>();
        objects.prepend(&window);
        // a window whose layout needs more than the screen shows captions beyond the screen's edge
        if (const QScreen* screen = window.screen()) {
            const QSize room = screen->availableGeometry().size();
            const QSize frame = window.frameGeometry().size() - window.size();
            const QSize size = window.minimumSizeHint() + frame;
            if (size.width() > room.width() || size.height() > room.height())
                Cut << name + QStringLiteral(": the window, %1 x %2, is larger than the screen")
                                  .arg(size.width())
                                  .arg(size.height());
        }
        // the events history's list shows its columns side by side, titles translated
        if (auto* events = window.findChild<QAbstractScrollArea*>(QStringLiteral("dgEvents"));
            events && events->horizontalScrollBar()->maximum() > 0)
            Cut << name + QStringLiteral(": the events' columns are wider than their list");
        for (QObject* object : objects) {
            const QString place = name + QStringLiteral(": ") + placeOf(object, &window);
            if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isVisibleTo(&window))
                for (const CaptionRoom::TCaption& caption : CaptionRoom::MeasuredInSight(*widget, window))
                    if (!caption.Whole())
                        Cut << place + (caption.Part.isEmpty() ? QString() : u' ' + caption.Part) +
                                   QStringLiteral(": \"%1\" in %2 x %3 pixels of %4 x %5")
                                       .arg(caption.Text)
                                       .arg(caption.Room)
                                       .arg(caption.RoomHeight)
                                       .arg(caption.Needed)
                                       .arg(caption.NeededHeight);
            for (const TTrxRow& row : m_rows) {
                if (!object->inherits(row.QtClass.constData())) continue;
                const NVTrxWidgets::TPropAdapter* adapter = NVTrxWidgets::FindAdapter(row.Kind, object);
                QString value;
                if (!adapter || !adapter->Read(object, row.Property, value)) continue;
                const QStringList lines = NVTrxWidgets::TranslationLines(value);
                for (int i = 0; i < lines.size(); ++i)
                    if (!isHiddenItem(object, i))
                        add(place + u' ' + row.Property + u'[' + QString::number(i) + u']', lines[i]);
            }
            if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->isVisibleTo(&window))
                hovered(place, *widget);
            // the tool tip and status tip of every widget and command, whatever the translation covers
            if (qobject_cast<QWidget*>(object) || qobject_cast<QAction*>(object))
                for (const char* tip : {"toolTip", "statusTip"})
                    addLines(place + u' ' + QLatin1String(tip), object->property(tip).toString());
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
                if (chartView->isVisibleTo(&window)) cutLabels(place, *chartView);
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
    // The tooltips the pointer finds: on the widget, and on each item of a button list (the main
    // window's menu, which shows its items' hints; with the pictures only, the hint is all a scout
    // reads of an item).
    void hovered(const QString& place, QWidget& widget) {
        if (auto* list = qobject_cast<TCategoryButtons*>(&widget)) {
            TButtonCategories& categories = list->Categories();
            for (int c = 0; c < categories.Count(); ++c)
                for (int i = 0; i < categories.Items(c)->Items().Count(); ++i) {
                    const QRect item = list->GetButtonRect(categories.Items(c)->Items().Items(i));
                    if (!item.isEmpty())
                        add(place + QStringLiteral(" item[%1,%2] hovered").arg(c).arg(i),
                            PanelFixture::HoveredTip(*list->viewport(), item.center()));
                }
            return;
        }
        if (!widget.rect().isEmpty())
            add(place + QStringLiteral(" hovered"), PanelFixture::HoveredTip(widget, widget.rect().center()));
    }
    void addLines(const QString& place, const QString& text) {
        const QStringList lines = NVTrxWidgets::TranslationLines(text);
        for (int i = 0; i < lines.size(); ++i)
            add(place + u'[' + QString::number(i) + u']', lines[i]);
    }
    // The labels of a chart's sections (the quarters under a time axis) drawn whole: Qt Charts cuts a
    // label short ("1° Te...") where its room is less, and hides one that would cover another.
    void cutLabels(const QString& place, QChartView& view) {
        QSet<QString> drawn;
        for (const QGraphicsItem* item : view.scene()->items())
            if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item);
                text && text->isVisible())
                drawn << text->toPlainText().remove(QChar(0x200B));
        const QList<QAbstractAxis*> axes = view.chart()->axes();
        for (int i = 0; i < axes.size(); ++i)
            if (auto* sections = qobject_cast<QCategoryAxis*>(axes[i]))
                for (QString label : sections->categoriesLabels())
                    if (!label.remove(QChar(0x200B)).isEmpty() && !drawn.contains(label))
                        Cut << place + QStringLiteral(" axis[%1]: \"%2\" not drawn whole").arg(i).arg(label);
    }
    // a list's choice it never offers (a jersey colour list hides the system's colours)
    static bool isHiddenItem(const QObject* object, int index) {
        const auto* box = qobject_cast<const QComboBox*>(object);
        const auto* list = box ? qobject_cast<const QListView*>(box->view()) : nullptr;
        return list && list->isRowHidden(index);
    }
    void add(const QString& place, const QString& text) {
        // the game's file name, where a caption shows it, is the scout's
        const QString shown = plain(text).remove(sampleGame()).remove(u'&').simplified();
        if (!shown.isEmpty()) Texts.insert(place, shown);
    }
    const std::vector<TTrxRow>& m_rows;
};

// The widgets a window shows a text on (a caption, a button, a group's title) that have no name: the
// translator finds a text by the names from its form down, so such a text can never be translated.
// A nameless part of a named control is reached through it: a bound control's caption label, a radio
// group's buttons (their texts are among the lists the control's own properties give).
class TNamelessTexts : public FormsWalk::TVisitor {
public:
    explicit TNamelessTexts(const std::vector<TTrxRow>& rows) : m_rows(rows) {}
    QStringList Found;

    void Visit(const QString& name, QWidget& window) override {
        const QList<QWidget*> widgets = window.findChildren<QWidget*>();
        static const QStringList everywhere = SameWords::Everywhere();
        for (QWidget* widget : widgets) {
            if (!widget->objectName().isEmpty() || !widget->isVisibleTo(&window)) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            else if (auto* box = qobject_cast<QGroupBox*>(widget))
                text = box->title();
            static const QRegularExpression letters(QStringLiteral("[^\\W\\d_]{2,}"));
            if (!letters.match(plain(text)).hasMatch() || everywhere.contains(text) ||
                reachedByOwner(widget, text))
                continue;
            Found << name + QStringLiteral(": ") + placeOf(widget, &window) + QStringLiteral(" \"") + text +
                         u'"';
        }
    }

private:
    bool reachedByOwner(const QWidget* widget, const QString& text) const {
        QWidget* parent = widget->parentWidget();
        if (!parent) return false;
        QList<QObject*> owners = parent->children();
        owners.prepend(parent);
        for (QObject* owner : owners) {
            if (owner == widget || owner->objectName().isEmpty()) continue;
            for (const TTrxRow& row : m_rows) {
                if (row.Kind == NVTrxWidgets::tkText || !owner->inherits(row.QtClass.constData())) continue;
                const NVTrxWidgets::TPropAdapter* adapter = NVTrxWidgets::FindAdapter(row.Kind, owner);
                QString value;
                if (adapter && adapter->Read(owner, row.Property, value) &&
                    NVTrxWidgets::TranslationLines(value).contains(text))
                    return true;
            }
        }
        return false;
    }
    const std::vector<TTrxRow>& m_rows;
};

// The menus that show one caption for two of their commands, each with the caption shown twice.
class TCommandsNamedAlike : public FormsWalk::TVisitor {
public:
    QStringList Found;

    void Visit(const QString& name, QWidget& window) override {
        for (const QMenu* menu : window.findChildren<QMenu*>()) {
            QStringList captions;
            for (const QAction* item : menu->actions()) {
                const QString caption = item->text().remove(u'&');
                if (item->isSeparator() || caption.isEmpty()) continue;
                if (captions.contains(caption))
                    Found << name + QStringLiteral(": ") + placeOf(menu, &window) + QStringLiteral(" \"") +
                                 caption + u'"';
                captions << caption;
            }
        }
    }
};

// The page F1 and the Help buttons open on every form and frame a window shows: its keyword, else its
// context; each one's place.
class THelpTopics : public FormsWalk::TVisitor {
public:
    struct TTopic {
        QString Place;
        QString Keyword;
        int Context = 0;
    };
    QList<TTopic> Topics;
    // the windows that open no page at all
    QStringList WithoutHelp;

    void Visit(const QString& name, QWidget& window) override {
        QList<QWidget*> widgets = window.findChildren<QWidget*>();
        widgets.prepend(&window);
        bool any = false;
        for (QWidget* widget : widgets) {
            const auto* form = dynamic_cast<const TBaseFormState*>(widget);
            if (!form || (form->HelpKeyword().isEmpty() && form->HelpContext() == 0)) continue;
            Topics.append({name + QStringLiteral(": ") + placeOf(widget, &window), form->HelpKeyword(),
                           form->HelpContext()});
            any = true;
        }
        // the splash and the progress window have no Help button; a choice asks its caller's help
        static const QStringList helpless = {QStringLiteral("fmSplash"), QStringLiteral("fmProgressForm"),
                                             QStringLiteral("fmSelectOption"),
                                             QStringLiteral("StyleSelectorForm")};
        if (!any && !helpless.contains(name)) WithoutHelp << name;
    }
};

} // namespace

class TestTranslatedWindows : public PanelFixture::PanelTest {
    Q_OBJECT
    const QString m_repository = ShippedUnits::Repository();
    std::vector<TTrxRow> m_rows;
    QMap<QString, QString> m_english;
    QSet<QString> m_dataWords;
    // what each language's walk found cut, by language code: a language is walked once
    QMap<QString, QStringList> m_cut;

    QMap<QString, QString> shownIn(const QString& code) {
        CourtlogStartup::InitTranslation(m_repository, NVMultiLanguage::LanguageCodeToAppLanguage(code),
                                         false);
        TShownTexts shown(m_rows);
        FormsWalk::WalkEveryForm(sampleGame(), &shown);
        CourtlogStartup::InitTranslation(QString(), mlEnglish, false);
        m_cut.insert(code, shown.Cut);
        return shown.Texts;
    }

private slots:
    void initTestCase() {
        // the name the program's windows show, as its main sets it
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
        ProgramSetup::RegisterEverything();
        m_rows = trxRows(m_repository);
        QVERIFY(!m_rows.empty());
        m_dataWords = gameWords(sampleGame());
        // the font page lists the machine's fonts by their names
        static const QRegularExpression word(QStringLiteral("[^\\W\\d_]+"));
        for (const QString& family : QFontDatabase::families())
            for (auto it = word.globalMatch(family); it.hasNext();)
                m_dataWords.insert(it.next().captured().toLower());
        QVERIFY(m_dataWords.contains(QStringLiteral("herons")));
        m_english = shownIn(QStringLiteral("ENG"));
        QVERIFY(m_english.size() > 500);
    }
    void cleanup() { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); }

    // Every text a window shows stands on a named widget, so the translation can reach it.
    void everyShownTextHasAName() {
        TNamelessTexts nameless(m_rows);
        FormsWalk::WalkEveryForm(sampleGame(), &nameless);
        for (const QString& line : nameless.Found)
            qWarning().noquote() << line;
        QVERIFY2(
            nameless.Found.isEmpty(),
            qPrintable(
                QStringLiteral("%1 texts on widgets without a name (above)").arg(nameless.Found.size())));
    }

    // Every window opens its own help page, in both languages the help is written in.
    void everyWindowOpensItsHelpPage() {
        THelpTopics help;
        FormsWalk::WalkEveryForm(sampleGame(), &help);
        QVERIFY2(help.WithoutHelp.isEmpty(), qPrintable(help.WithoutHelp.join(u' ')));
        QVERIFY(help.Topics.size() > 10);
        Helplens::SetContextHook(QXHelpContexts::HelpPageForContext);
        for (const QString& language : {QStringLiteral("ENG"), QStringLiteral("ITA")}) {
            const QString index = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/MarkDownHelp/") + language +
                                  QStringLiteral("/Help.md");
            for (const THelpTopics::TTopic& topic : help.Topics)
                QVERIFY2(!Helplens::FindTopicFile(index, topic.Context, topic.Keyword).isEmpty(),
                         qPrintable(language + u' ' + topic.Place + u' ' + topic.Keyword));
        }
    }

    void noWindowShowsEnglish_data() {
        QTest::addColumn<QString>("code");
        for (auto it = SameWords::ByLanguage().cbegin(); it != SameWords::ByLanguage().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    void noWindowShowsEnglish() {
        QFETCH(QString, code);
        const QMap<QString, QString> shown = shownIn(code);
        QStringList left;
        for (auto it = shown.cbegin(); it != shown.cend(); ++it)
            if (m_english.value(it.key()) == it.value() &&
                SameWords::IsLeftEnglish(it.value(), code, m_dataWords))
                left << it.key() + QStringLiteral(": \"") + it.value() + u'"';
        for (const QString& line : left)
            qWarning().noquote() << code << line;
        QVERIFY2(left.isEmpty(),
                 qPrintable(code + QStringLiteral(" shows %1 English texts (above)").arg(left.size())));
    }

    void everyCaptionWhole_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("ENG") << QStringLiteral("ENG");
        for (auto it = SameWords::ByLanguage().cbegin(); it != SameWords::ByLanguage().cend(); ++it)
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
    // Every caption of every window shows whole, in every language, on the screen the test has.
    void everyCaptionWhole() {
        QFETCH(QString, code);
        if (!m_cut.contains(code)) shownIn(code);
        const QStringList cut = m_cut.value(code);
        const QSize screen = QGuiApplication::primaryScreen()->size();
        const QString where =
            QStringLiteral("%1 at %2x%3").arg(code).arg(screen.width()).arg(screen.height());
        for (const QString& line : cut)
            qWarning().noquote() << where << line;
        QVERIFY2(cut.isEmpty(),
                 qPrintable(where + QStringLiteral(" cuts %1 captions (above)").arg(cut.size())));
    }

    // No menu names two of its commands alike in a translation (the English captions are the program's
    // own): the set-up dialog's File menu saves the page's document and the whole game.
    void noMenuNamesTwoCommandsAlike_data() { noWindowShowsEnglish_data(); }
    void noMenuNamesTwoCommandsAlike() {
        QFETCH(QString, code);
        CourtlogStartup::InitTranslation(m_repository, NVMultiLanguage::LanguageCodeToAppLanguage(code),
                                         false);
        TCommandsNamedAlike alike;
        FormsWalk::WalkEveryForm(sampleGame(), &alike);
        CourtlogStartup::InitTranslation(QString(), mlEnglish, false);
        for (const QString& line : alike.Found)
            qWarning().noquote() << code << line;
        QVERIFY2(
            alike.Found.isEmpty(),
            qPrintable(code + QStringLiteral(" names %1 commands alike (above)").arg(alike.Found.size())));
    }

    // The dialogs Qt draws itself (opening and saving files, choosing a picture) speak the language too.
    void qtsOwnDialogsInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("open");
        QTest::newRow("ITA") << "ITA"
                             << "Annulla"
                             << "Apri";
        QTest::newRow("DEU") << "DEU"
                             << "Abbrechen" << QString::fromUtf8("\u00D6ffnen");
        QTest::newRow("ESP") << "ESP"
                             << "Cancelar"
                             << "Abrir";
        QTest::newRow("FRA") << "FRA"
                             << "Annuler"
                             << "Ouvrir";
        QTest::newRow("PTG") << "PTG"
                             << "Cancelar"
                             << "Abrir";
        QTest::newRow("ENG") << "ENG"
                             << "Cancel"
                             << "Open";
    }
    void qtsOwnDialogsInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        QFETCH(QString, open);
        CourtlogStartup::InitTranslation(m_repository, NVMultiLanguage::LanguageCodeToAppLanguage(code),
                                         false);
        QFileDialog dialog(nullptr, QStringLiteral("Open"), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(u'&'), cancel);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text().remove(u'&'), open);
    }
};

int main(int argc, char* argv[]) {
    // The windows are looked at on a screen of the size COURTLOG_TEST_SCREEN gives ("1366x768"),
    // else on the smallest the program runs on.
    const QStringList size = qEnvironmentVariable("COURTLOG_TEST_SCREEN").split(u'x');
    const bool given = size.size() == 2 && size[0].toInt() > 0 && size[1].toInt() > 0;
    const TOffscreenScreen screen(given ? size[0].toInt() : 1024, given ? size[1].toInt() : 768);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestTranslatedWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_TranslatedWindows.moc"
