// The template structure editor over the sample game's exposer: the tree loaded as it is opened, the
// paths the chosen fields and their nested datasets give, the list handed back only when confirmed,
// the question before an existing template is replaced, and how the form looks.
#include "reports/office/FStructureEditor.h"

#include "app/PanelFixture.h"
#include "common/ErrorRecorder.h"
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXCheckLst.h"
#include "controls/edits/NVXExtCtrls.h"
#include "core/NVLibMessages.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "databinding/forms/QXFormDataSets.h"
#include "platform/SysUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldClasses.h"
#include "reports/office/NVDocProducer.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QString kSample =
    QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame");
// The office report's master is named after its component: every path starts with it.
const QString kRoot = QStringLiteral("TQXGame");
const QString kQuarters = QStringLiteral("TQXGame.Quarters");

QStringList texts(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

QStringList checkedTexts(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) result << list->item(i)->text();
    return result;
}

QTreeWidgetItem* findNode(const QTreeWidget* tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// A folder whose entries cannot be removed while it lives: read-only for a user, immutable for the
// superuser (whom permissions do not stop), where the file system allows it.
class TLockedFolder {
public:
    explicit TLockedFolder(QString path) : m_path(std::move(path)) {
        if (geteuid() != 0) {
            m_locked = QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (m_fd < 0 || ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        m_locked = ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ~TLockedFolder() {
        if (m_fd >= 0) {
            int flags = 0;
            if (m_locked && ::ioctl(m_fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(m_fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(m_fd);
        } else {
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
    }
    TLockedFolder(const TLockedFolder&) = delete;
    TLockedFolder& operator=(const TLockedFolder&) = delete;

    bool Locked() const { return m_locked; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_locked = false;
};

void writeFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("template");
}

} // namespace

class tst_FStructureEditor : public PanelFixture::PanelTest {
    Q_OBJECT

    QTemporaryDir dir;
    TVaultPtr<TQXGame> game;
    std::unique_ptr<QObject> owner;
    TNVVaultExposer* exPartita = nullptr;
    std::unique_ptr<TfmStructEditor> form;

    QString templateFile() const { return dir.filePath(QStringLiteral("Report.ott")); }
    template <class T> T* child(const char* name) const {
        T* found = form->findChild<T*>(QLatin1String(name));
        if (!found) qWarning("no %s", name);
        return found;
    }
    QTreeWidget* tree() const { return child<QTreeWidget>("tv"); }
    TNVXCheckListBox* fields() const { return child<TNVXCheckListBox>("lbFields"); }
    QListWidget* chosen() const { return child<QListWidget>("lbUserFields"); }
    TAction* action(const char* name) const { return child<TAction>(name); }

    // The editor as the office report opens it: over the game's exposer itself.
    void show(const QStringList& userFields = {}) {
        form = std::make_unique<TfmStructEditor>();
        form->SetTemplateFileName(templateFile());
        form->SetUseSourceData(true);
        form->SetUserFields(userFields);
        form->AssignMasterDataSet(exPartita, nullptr);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->resize(900, 642);
    }
    // A click on the node's text, as the user picks it.
    void pick(QTreeWidgetItem* node) {
        QVERIFY(node);
        tree()->scrollToItem(node);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
        QCOMPARE(tree()->currentItem(), node);
    }
    // The space bar on a field, as the user ticks or unticks it.
    void toggle(const QString& field) {
        const QList<QListWidgetItem*> items = fields()->findItems(field, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        fields()->setCurrentItem(items.first());
        fields()->setFocus();
        QTest::keyClick(fields(), Qt::Key_Space);
    }
    // The editor over the game with the own side as a detail known as "Squadra".
    void showWithTeamDetail(TNVDocProducerDetailDataSets& details) {
        TNVVaultExposer* team = QXFormDataSets::CreateOfficeReportDataSets(owner.get()).exPartita;
        team->setObjectName(QStringLiteral("exTeam"));
        team->SetObjectClassName(QStringLiteral("TQXTeam"));
        team->SetSubject(game->Team());
        TNVDocProducerDetailDataSet* detail = details.Add();
        detail->SetDetailDataSet(team);
        detail->SetDetailAliasName(QStringLiteral("Squadra"));
        form = std::make_unique<TfmStructEditor>();
        form->SetTemplateFileName(templateFile());
        form->SetUseSourceData(true);
        form->AssignMasterDataSet(exPartita, &details);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    // A click on a field's check box.
    void tick(const QString& field) {
        const QList<QListWidgetItem*> items = fields()->findItems(field, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        const QRect rect = fields()->visualItemRect(items.first());
        QTest::mouseClick(fields()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + 8, rect.center().y()));
    }
    void click(const char* button) { QTest::mouseClick(child<QWidget>(button), Qt::LeftButton); }

private slots:
    void initTestCase() { QVERIFY(dir.isValid()); }
    void init() {
        game = ModelFixture::Make<TQXGame>();
        game->LoadFromFile(kSample);
        owner = std::make_unique<QObject>();
        exPartita = QXFormDataSets::CreateOfficeReportDataSets(owner.get()).exPartita;
        exPartita->SetSubject(game.get());
        QFile::remove(templateFile());
    }
    void cleanup() {
        form.reset();
        owner.reset();
        game.reset();
    }

    // Shown, the tree holds the master, loaded and chosen, with a placeholder under each nested
    // dataset; the middle list shows the master's own fields, never the flattened ones of its parts.
    void treeAndFieldsOfTheMaster() {
        show();
        QCOMPARE(tree()->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree()->topLevelItem(0);
        QCOMPARE(root->text(0), kRoot);
        QVERIFY(root->isExpanded());
        QCOMPARE(tree()->currentItem(), root);
        QTreeWidgetItem* quarters = findNode(tree(), kQuarters);
        QVERIFY(quarters);
        QCOMPARE(form->NodeKind(quarters), TfmStructEditor::nkNestedField);
        QCOMPARE(quarters->childCount(), 1);
        QCOMPARE(quarters->child(0)->text(0), QStringLiteral("dummy"));
        QVERIFY(findNode(tree(), QStringLiteral("TQXGame.Team.Players")));

        QStringList undotted;
        bool hasDotted = false;
        for (int i = 0; i < exPartita->FieldCount(); ++i) {
            const QString name = exPartita->Fields()[i]->FieldName();
            hasDotted = hasDotted || name.contains(u'.');
            if (!name.contains(u'.')) undotted << name;
        }
        QVERIFY(hasDotted);
        QVERIFY(exPartita->FindField(QStringLiteral("Team.Description")));
        QCOMPARE(texts(fields()), undotted);
        QVERIFY(checkedTexts(fields()).isEmpty());
    }

    // A field of a nested dataset brings the nested dataset's own path once; unticking a field takes
    // only that field away. A field of the master brings no path.
    void nestedFieldPaths() {
        show();
        toggle(QStringLiteral("Season"));
        QCOMPARE(form->UserFields(), QStringList{QStringLiteral("TQXGame.Season")});

        QTreeWidgetItem* quarters = findNode(tree(), kQuarters);
        quarters->setExpanded(true);
        pick(quarters);
        tick(QStringLiteral("Number"));
        toggle(QStringLiteral("Timer"));
        QCOMPARE(form->UserFields(), (QStringList{QStringLiteral("TQXGame.Season"), kQuarters,
                                                  QStringLiteral("TQXGame.Quarters.Number"),
                                                  QStringLiteral("TQXGame.Quarters.Timer")}));
        toggle(QStringLiteral("Number"));
        QCOMPARE(texts(chosen()), (QStringList{QStringLiteral("TQXGame.Season"), kQuarters,
                                               QStringLiteral("TQXGame.Quarters.Timer")}));

        // a nested dataset of a part is named by the whole field name
        QTreeWidgetItem* players = findNode(tree(), QStringLiteral("TQXGame.Team.Players"));
        players->setExpanded(true);
        pick(players);
        QCOMPARE(form->NodePath(players), QStringLiteral("TQXGame.Team.Players"));
        QCOMPARE(form->NodePath(tree()->topLevelItem(0)), QString());
    }

    // Ticking all ticks every field of the node in order; unticking all leaves the node's path.
    void checkAllAndUncheckAll() {
        show();
        QTreeWidgetItem* quarters = findNode(tree(), kQuarters);
        quarters->setExpanded(true);
        pick(quarters);
        const QStringList names = texts(fields());
        QVERIFY(names.size() > 3);
        click("toAll");
        QStringList expected{kQuarters};
        for (const QString& name : names)
            expected << kQuarters + u'.' + name;
        QCOMPARE(form->UserFields(), expected);
        QCOMPARE(checkedTexts(fields()), names);
        QCOMPARE(fields()->currentRow(), names.size() - 1);

        action("acUncheckAll")->trigger();
        QCOMPARE(form->UserFields(), QStringList{kQuarters});
        QVERIFY(checkedTexts(fields()).isEmpty());
    }

    // The placeholder is replaced the first time a node opens; opening it again neither builds its
    // children again nor picks it.
    void expandingTwiceLoadsOnce() {
        TNVDocProducerDetailDataSets details(nullptr);
        showWithTeamDetail(details);
        QTreeWidgetItem* root = tree()->topLevelItem(0);
        QTreeWidgetItem* team = findNode(tree(), QStringLiteral("Squadra"));
        team->setExpanded(true);
        QCOMPARE(tree()->currentItem(), team);
        QVERIFY(team->childCount() > 0);
        QList<QTreeWidgetItem*> children;
        for (int i = 0; i < team->childCount(); ++i) {
            QVERIFY(team->child(i)->text(0) != QStringLiteral("dummy"));
            children << team->child(i);
        }
        pick(root);
        team->setExpanded(false);
        team->setExpanded(true);
        QCOMPARE(tree()->currentItem(), root);
        QCOMPARE(team->childCount(), children.size());
        for (int i = 0; i < team->childCount(); ++i)
            QCOMPARE(team->child(i), children.at(i));
    }

    // Opened again with the list it gave, the editor shows those fields ticked, node by node (a nested
    // dataset's entry is also the tick of its field among the master's), and confirming gives the
    // list back as it was.
    void reopenedWithItsList() {
        QStringList list{QStringLiteral("TQXGame.Season"), kQuarters,
                         QStringLiteral("TQXGame.Quarters.Number")};
        QStringList masterTicks, quarterTicks;
        const TModalCloser closer([&](QDialog& dialog) {
            auto* editor = static_cast<TfmStructEditor*>(&dialog);
            auto* tv = editor->findChild<QTreeWidget*>(QStringLiteral("tv"));
            auto* lbFields = editor->findChild<QListWidget*>(QStringLiteral("lbFields"));
            masterTicks = checkedTexts(lbFields);
            tv->setCurrentItem(findNode(tv, kQuarters));
            quarterTicks = checkedTexts(lbFields);
            QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("btCreateTemplate")),
                              Qt::LeftButton);
        });
        QVERIFY(FStructureEditor::ShowStructEditor(exPartita, true, templateFile(), nullptr, list));
        QVERIFY(closer.Acted());
        QCOMPARE(masterTicks, (QStringList{QStringLiteral("Season"), QStringLiteral("Quarters")}));
        QCOMPARE(quarterTicks, QStringList{QStringLiteral("Number")});
        QCOMPARE(list, (QStringList{QStringLiteral("TQXGame.Season"), kQuarters,
                                    QStringLiteral("TQXGame.Quarters.Number")}));
    }

    // Confirmed, the caller gets the new list; cancelled (button, menu or Esc), the answer is false
    // and the caller's list stays as it was.
    void confirmedOrCancelled_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("create") << QStringLiteral("btCreateTemplate") << true;
        QTest::newRow("cancel button") << QStringLiteral("NVXBitBtn2") << false;
        QTest::newRow("tool button") << QStringLiteral("tbExit") << false;
        QTest::newRow("escape") << QStringLiteral("esc") << false;
    }
    void confirmedOrCancelled() {
        QFETCH(QString, how);
        QFETCH(bool, confirmed);
        QStringList list{QStringLiteral("TQXGame.Turn")};
        const TModalCloser closer([&](QDialog& dialog) {
            auto* lbFields = dialog.findChild<QListWidget*>(QStringLiteral("lbFields"));
            lbFields->setCurrentItem(lbFields->findItems(QStringLiteral("Place"), Qt::MatchExactly).value(0));
            lbFields->setFocus();
            QTest::keyClick(lbFields, Qt::Key_Space);
            if (how == QStringLiteral("esc"))
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.findChild<QWidget*>(how), Qt::LeftButton);
        });
        QCOMPARE(FStructureEditor::ShowStructEditor(exPartita, true, templateFile(), nullptr, list),
                 confirmed);
        QVERIFY(closer.Acted());
        QCOMPARE(list, confirmed
                           ? (QStringList{QStringLiteral("TQXGame.Turn"), QStringLiteral("TQXGame.Place")})
                           : QStringList{QStringLiteral("TQXGame.Turn")});
    }

    // Over an existing template "Crea modello" asks first: No keeps the file and the form; Yes deletes
    // the file and closes with OK.
    void createOverAnExistingTemplate_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(mrNo);
        QTest::newRow("yes") << int(mrYes);
    }
    void createOverAnExistingTemplate() {
        QFETCH(int, answer);
        writeFile(templateFile());
        show();
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, Format(NVLibMessages::MsgConfirmOverwrite(), {templateFile()}));
        click("btCreateTemplate");
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Messages().constFirst().DlgType, mtWarning);
        QCOMPARE(dialogs.Messages().constFirst().Buttons, (TMsgDlgButtons{mbYes, mbNo}));
        const bool yes = answer == mrYes;
        QCOMPARE(QFile::exists(templateFile()), !yes);
        QCOMPARE(form->isVisible(), !yes);
        QCOMPARE(form->result(), yes ? int(mrOk) : int(mrNone));
    }

    // Without a template there is nothing to ask: "Crea modello" closes with OK at once.
    void createWithoutATemplate() {
        show();
        click("ToolButton1");
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(mrOk));
    }

    // A template that cannot be deleted is reported by name, and the form stays open over it.
    void createWhenTheTemplateCannotGo_data() {
        QTest::addColumn<bool>("lockedFolder");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("a folder in its place") << false;
    }
    void createWhenTheTemplateCannotGo() {
        QFETCH(bool, lockedFolder);
        const QString folder = dir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/Report.ott");
        std::optional<TLockedFolder> lock;
        if (lockedFolder) {
            writeFile(path);
            lock.emplace(folder);
            if (!lock->Locked()) QSKIP("this file system cannot lock a folder against the superuser");
        } else {
            QVERIFY(QDir().mkpath(path));
            writeFile(path + QStringLiteral("/inside"));
        }
        show();
        form->SetTemplateFileName(path);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrYes, path);
        const TErrorRecorder errors;
        click("btCreateTemplate");
        lock.reset();
        QCOMPARE(errors.Messages(), QStringList{Format(NVLibMessages::MsgCannotDeleteFile(), {path})});
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(form->isVisible());
        QVERIFY(form->result() != mrOk);
        QVERIFY(QDir(folder).removeRecursively());
    }

    // "Aggiorna modello" needs the template: disabled without it, and once it exists it closes the
    // form with OK.
    void updateNeedsTheTemplate() {
        show();
        QVERIFY(!action("acUpdateTemplate")->isEnabled());
        QVERIFY(!child<QWidget>("btUpdateTemplate")->isEnabled());
        QVERIFY(action("acCreateTemplate")->isEnabled());
        writeFile(templateFile());
        form->ActionListUpdate();
        QVERIFY(action("acUpdateTemplate")->isEnabled());
        QVERIFY(child<QWidget>("btUpdateTemplate")->isEnabled());
        click("btUpdateTemplate");
        QVERIFY(!form->isVisible());
        QCOMPARE(form->result(), int(mrOk));
        QVERIFY(QFile::exists(templateFile()));
    }

    // A detail comes under the master by its alias, in the collection's order, and loads when opened; the
    // nested datasets below it are known under the detail's alias, as the producer looks them up.
    void detailDataSets() {
        TNVDocProducerDetailDataSets details(nullptr);
        details.Add()->SetDetailAliasName(QStringLiteral("Nothing"));
        showWithTeamDetail(details);
        QTreeWidgetItem* root = tree()->topLevelItem(0);
        // a detail without a dataset stays closed
        QTreeWidgetItem* empty = root->child(root->childCount() - 2);
        QCOMPARE(empty->text(0), QStringLiteral("Nothing"));
        empty->setExpanded(true);
        QVERIFY(!empty->isExpanded());
        QTreeWidgetItem* node = root->child(root->childCount() - 1);
        QCOMPARE(node->text(0), QStringLiteral("Squadra"));
        QCOMPARE(form->NodeKind(node), TfmStructEditor::nkDetail);
        QCOMPARE(node->child(0)->text(0), QStringLiteral("dummy"));

        node->setExpanded(true);
        QTreeWidgetItem* players = findNode(tree(), QStringLiteral("Squadra.Players"));
        QVERIFY(players);
        pick(node);
        toggle(QStringLiteral("Coach"));
        players->setExpanded(true);
        pick(players);
        toggle(QStringLiteral("Number"));
        QCOMPARE(form->UserFields(),
                 (QStringList{QStringLiteral("Squadra.Coach"), QStringLiteral("Squadra.Players"),
                              QStringLiteral("Squadra.Players.Number")}));
    }

    // A field that refers to another object stands for that object's class, under the field name less
    // its "Id"; the form's selector for it cannot reach objects without a store, and says so.
    void referenceFields() {
        TClientDataSet cds;
        cds.setObjectName(QStringLiteral("cdsGames"));
        cds.AddField<TStringField>(QStringLiteral("Name"))->SetSize(20);
        auto* side = cds.AddField<TStringField>(QStringLiteral("Side.Id"));
        side->SetSize(32);
        side->SetKeyFields(QStringLiteral("TQXTeam"));
        cds.CreateDataSet();

        const TErrorRecorder errors;
        form = std::make_unique<TfmStructEditor>();
        form->SetUseSourceData(true);
        form->AssignMasterDataSet(&cds, nullptr);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QTreeWidgetItem* node = findNode(tree(), QStringLiteral("cdsGames.Side"));
        QVERIFY(node);
        QCOMPARE(form->NodeKind(node), TfmStructEditor::nkSelector);
        auto* selector = qobject_cast<TNVVaultSelector*>(form->NodeDataSet(node));
        QVERIFY(selector);
        QCOMPARE(selector->ContentDescription(), QStringLiteral("Side.Id"));
        QCOMPARE(selector->CommandText().trimmed(), QStringLiteral("SELECT * FROM TQXTeam WHERE 1=0"));
        QCOMPARE(errors.Messages().size(), 1);
    }

    // Not taken as it is, an exposer is replaced by a selector of its class, which cannot reach
    // objects without a store either: the failure reaches the caller and its list stays as it was.
    void exposerReplacedBySelector() {
        QStringList list{QStringLiteral("TQXGame.Turn")};
        bool raised = false;
        try {
            FStructureEditor::ShowStructEditor(exPartita, false, templateFile(), nullptr, list);
        } catch (const Exception&) {
            raised = true;
        }
        QVERIFY(raised);
        QCOMPARE(list, QStringList{QStringLiteral("TQXGame.Turn")});
    }

    // The form as the user sees it: its caption, the panes' titles, the actions' texts and pictures,
    // the tree and field panes a third of the form wide, at its own size and fitted to a large screen.
    void looks() {
        show({QStringLiteral("TQXGame.Season")});
        QCOMPARE(form->windowTitle(),
                 QStringLiteral("Editor di selezione attributi per generazione automatica documenti"));
        QCOMPARE(child<TNVXTitle>("paLeftTitle")->Caption(), QStringLiteral("Struttura dati"));
        QCOMPARE(child<TNVXTitle>("paFieldsTitle")->Caption(), QStringLiteral("Lista Campi disponibili"));
        QCOMPARE(child<TNVXTitle>("paSelectedFieldTitle")->Caption(), QStringLiteral("Lista Campi stampa"));
        const struct {
            const char* name;
            const char* caption;
            const char* hint;
            const char* image;
        } actions[] = {
            {"acCheckAll", "Seleziona tutti", "Seleziona tutti i campi", "checkbox-marked-outline"},
            {"acUncheckAll", "Deseleziona tutti", "Deseleziona tutti i campi", "close-box-outline"},
            {"acWindowClose", "Annulla/Esci", "Annulla, esci dall'editor", "cancel"},
            {"acUpdateTemplate", "Aggiorna modello", "Aggiorna modello documento", "flash"},
            {"acCreateTemplate", "Crea modello", "Crea modello documento", "cog"},
        };
        for (const auto& a : actions) {
            TAction* act = action(a.name);
            QCOMPARE(act->text(), QLatin1String(a.caption));
            QCOMPARE(act->Hint(), QLatin1String(a.hint));
            QCOMPARE(act->Images()->ImageName(act->ImageIndex()), QLatin1String(a.image));
            QVERIFY(!act->icon().isNull());
        }
        QStringList menus;
        for (QAction* menu : child<QMenuBar>("mmMain")->actions())
            menus << menu->text();
        QCOMPARE(menus, (QStringList{QStringLiteral("Modello"), QStringLiteral("Campi Disponibili")}));

        QTreeWidgetItem* quarters = findNode(tree(), kQuarters);
        quarters->setExpanded(true);
        pick(quarters);
        toggle(QStringLiteral("Number"));
        toggle(QStringLiteral("TeamPoints"));
        for (const QSize size :
             {QSize(900, 642), FStructureEditor::FittedBounds({0, 0, 1920, 1080}, 1).size()}) {
            form->resize(size);
            QApplication::processEvents();
            const int pane = FStructureEditor::PaneWidth(size.width());
            QCOMPARE(child<QWidget>("paLeft")->width(), pane);
            QCOMPARE(child<QWidget>("paFields")->width(), pane);
            QVERIFY(child<QWidget>("paRight")->width() >= 200);
            for (const char* button : {"btCreateTemplate", "btUpdateTemplate", "NVXBitBtn2"})
                QCOMPARE(child<QWidget>(button)->size(), QSize(140, 35));
            form->grab().save(size.width() == 900 ? QStringLiteral("/tmp/structeditor.png")
                                                  : QStringLiteral("/tmp/structeditor-fitted.png"));
        }
    }

    // Fitted to a monitor, the form leaves 100 pixels at the right and 80 at the bottom, scaled.
    void fittedBounds_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QRect>("bounds");
        QTest::newRow("full hd") << QRect(0, 0, 1920, 1080) << 1.0 << QRect(0, 0, 1820, 1000);
        QTest::newRow("second monitor, 150%")
            << QRect(1920, 0, 2560, 1440) << 1.5 << QRect(1920, 0, 2410, 1320);
        // a half goes to the even neighbour: 112.5 is 112
        QTest::newRow("halves to even") << QRect(0, -200, 1366, 768) << 1.125 << QRect(0, -200, 1254, 678);
    }
    void fittedBounds() {
        QFETCH(QRect, monitor);
        QFETCH(double, scale);
        QFETCH(QRect, bounds);
        QCOMPARE(FStructureEditor::FittedBounds(monitor, scale), bounds);
    }
};

QTEST_MAIN(tst_FStructureEditor)
#include "tst_FStructureEditor.moc"
