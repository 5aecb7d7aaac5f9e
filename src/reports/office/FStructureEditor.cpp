/*
 * Lets the user choose the fields that go into a document template, in a modal form of three
 * panes: a tree of datasets, the checkable fields of the current node, and the list of chosen
 * names. ShowStructEditor hands over the options, the names chosen before and the source dataset,
 * then runs the form, and showing it builds the tree. Nodes are filled when first expanded,
 * through placeholder children, and moving to a node relists its fields. Ticks edit the list of
 * names, which outlives the tree that closing the form clears, so the caller can still read it.
 */
#include "reports/office/FStructureEditor.h"

#include "controls/base/WaitCursor.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXCheckLst.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXImageProvider.h"
#include "controls/icons/SVGPictoCollection.h"
#include "core/NVDB.h"
#include "core/NVLibMessages.h"
#include "databinding/actions/DNVXActionResources.h"
#include "databinding/fields/NVFields.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "persistence/library/NVVaultPersistence.h"
#include "platform/db/FieldClasses.h"
#include "reports/office/NVDocProducer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The text of the placeholder child that marks a node as not loaded yet. nodeExpanded compares
// against it, so the two uses must stay the same constant.
const QString kDummy = QStringLiteral("dummy");
const int kImageSide = 20;
const int kEditorButtonWidth = 140;
const int kEditorButtonHeight = 35;
const int kEditorBottomHeight = 43;
const int kSplitterMinSize = 200;
// How often the actions look again whether the template exists (it may appear or go meanwhile).
const int kUpdateInterval = 500;

// The form's images, by index: what the tree's nodes and the actions show.
enum TImage { imAlarm, imCancel, imCheck, imCheckAll, imClose, imUncheckAll, imCog, imFlash };

// The form's image list: pictures of the shared action collection, looked up by name whenever they
// are painted (so a style that recolours the collection shows at the next paint).
class TCollectionImageList : public INVXImageProvider {
public:
    // The names are looked up by TImage value, so their order must match that enumeration: index 3
    // is imCheckAll and takes the fourth name.
    TCollectionImageList(QStringList names, QObject* parent)
        : INVXImageProvider(parent), m_names(std::move(names)) {}

    QSize ImageSize() const override { return {kImageSide, kImageSide}; }
    int Count() const override { return int(m_names.size()); }
    // An index outside the list gives an empty name, as value() does not assert where at() would.
    QString ImageName(int index) const override { return m_names.value(index); }
    void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const override {
        // This check also covers the at() below, which must not be given an index outside the
        // list.
        if (!IsIndexAvailable(index)) return;
        const TSVGPictoCollection* collection = TDmActionResources::GetSingletonActionImageCollection();
        // The painter is the caller's, so its state is saved around the drawing; otherwise the
        // reduced opacity of a disabled image would carry over to what is painted next.
        painter.save();
        if (!enabled) painter.setOpacity(0.4);
        collection->Draw(painter, target, collection->GetIndexByName(m_names.at(index)), true);
        painter.restore();
    }

private:
    QStringList m_names;
};

// Whether the library's exposers reached from this dataset consult the data dictionary: the form's
// own selectors follow the dataset they were made from (the program has no dictionary).
bool UsesDictionary(TDataSet* dataSet) {
    // A cross-cast from the dataset to the support interface. A null dataset, or one that does not
    // implement the interface, counts as not using the dictionary.
    const auto* support = dynamic_cast<const TNVExposerSupport*>(dataSet);
    return support && support->GetDictionaryAttributes();
}

// The action belongs to owner and is deleted with it. The image list is only referred to.
TAction* MakeAction(QObject* owner, INVXImageProvider* images, const char* name, const QString& caption,
                    const QString& hint, TImage image) {
    auto* action = new TAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->SetHint(hint);
    action->SetImages(images);
    action->SetImageIndex(image);
    return action;
}

TNVXTitle* MakeTitle(QWidget* parent, const char* name, const QString& caption) {
    auto* title = new TNVXTitle(parent);
    title->setObjectName(QLatin1String(name));
    title->SetCaption(caption);
    // The height follows the font the title has now: a font 13 pixels high gives a title of 23.
    title->setFixedHeight(title->fontMetrics().height() + 10);
    return title;
}

// A pane: its title above its list.
TNVXPanel* MakePane(QWidget* parent, const char* name, TNVXTitle*& title, const char* titleName,
                    const QString& caption) {
    // The title is handed back through the reference parameter. The list is not made here:
    // buildLayout adds it to the pane's layout afterwards, which puts it under the title.
    auto* pane = new TNVXPanel(parent);
    pane->setObjectName(QLatin1String(name));
    title = MakeTitle(pane, titleName, caption);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    return pane;
}

} // namespace

// A node of the tree and what it stands for. A selector the form made for the node is the node's
// own; its children go first, as they may show that selector's nested datasets.
class TfmStructEditor::TStructNode : public QTreeWidgetItem {
public:
    TStructNode(TNodeKind kind, QObject* data) : Kind(kind), Data(data) {}
    // Members are destroyed before the base class destructor runs, and that is where Qt would
    // delete the children. Taking them out here deletes them while OwnSelector is still alive.
    ~TStructNode() override { qDeleteAll(takeChildren()); }
    TStructNode(const TStructNode&) = delete;
    TStructNode& operator=(const TStructNode&) = delete;

    TNodeKind Kind;
    // Becomes null by itself when the object is deleted elsewhere; NodeKind and NodeDataSet then
    // treat the node as one without data. For a nested field this is the field, not its dataset.
    QPointer<QObject> Data;
    // Set for nkSelector nodes alone. The other kinds refer to objects that belong to someone
    // else.
    std::unique_ptr<TNVVaultSelector> OwnSelector;
};

// The image names are listed in the order of TImage. The actions must exist before the layout,
// which puts them into the menu, the tool bar and the buttons.
TfmStructEditor::TfmStructEditor(QWidget* parent)
    : TNVXDialog(parent),
      m_images(new TCollectionImageList({QStringLiteral("alarm"), QStringLiteral("cancel"),
                                         QStringLiteral("check"), QStringLiteral("checkbox-marked-outline"),
                                         QStringLiteral("close"), QStringLiteral("close-box-outline"),
                                         QStringLiteral("cog"), QStringLiteral("flash")},
                                        this)) {
    setObjectName(QStringLiteral("fmStructEditor"));
    setWindowTitle(QStringLiteral("Editor di selezione attributi per generazione automatica documenti"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    m_images->setObjectName(QStringLiteral("VirtualImageList"));
    QFont font(QStringLiteral("Verdana"));
    // Verdana where it is installed; DejaVu Sans is drawn on the same lines
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    setFont(font);

    buildActions();
    buildLayout();
    resize(900, 642);

    auto* updater = new QTimer(this);
    updater->setObjectName(QStringLiteral("ActionListUpdater"));
    updater->setInterval(kUpdateInterval);
    connect(updater, &QTimer::timeout, this, NVXGuard::Slot([this] { ActionListUpdate(); }));
    updater->start();
    // Sets the actions' state at once, as the timer's first tick comes half a second later.
    ActionListUpdate();
}

TfmStructEditor::~TfmStructEditor() {
    // the nodes refer to the master the form may own
    clearTree();
}

void TfmStructEditor::buildActions() {
    // A plain object that serves as the common parent of the actions, so they go with the form.
    auto* list = new QObject(this);
    list->setObjectName(QStringLiteral("ActionList"));
    m_acCheckAll = MakeAction(list, m_images, "acCheckAll", QStringLiteral("Seleziona tutti"),
                              QStringLiteral("Seleziona tutti i campi"), imCheckAll);
    m_acUncheckAll = MakeAction(list, m_images, "acUncheckAll", QStringLiteral("Deseleziona tutti"),
                                QStringLiteral("Deseleziona tutti i campi"), imUncheckAll);
    m_acWindowClose = MakeAction(list, m_images, "acWindowClose", QStringLiteral("Annulla/Esci"),
                                 QStringLiteral("Annulla, esci dall'editor"), imCancel);
    m_acUpdateTemplate = MakeAction(list, m_images, "acUpdateTemplate", QStringLiteral("Aggiorna modello"),
                                    QStringLiteral("Aggiorna modello documento"), imFlash);
    m_acCreateTemplate = MakeAction(list, m_images, "acCreateTemplate", QStringLiteral("Crea modello"),
                                    QStringLiteral("Crea modello documento"), imCog);
    connect(m_acCheckAll, &QAction::triggered, this, NVXGuard::Slot([this] { CheckAll(); }));
    connect(m_acUncheckAll, &QAction::triggered, this, NVXGuard::Slot([this] { UncheckAll(); }));
    connect(m_acWindowClose, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrCancel); }));
    connect(m_acUpdateTemplate, &QAction::triggered, this, NVXGuard::Slot([this] { UpdateTemplate(); }));
    connect(m_acCreateTemplate, &QAction::triggered, this, NVXGuard::Slot([this] { CreateTemplate(); }));
}

void TfmStructEditor::buildLayout() {
    m_mmMain = new QMenuBar(this);
    m_mmMain->setObjectName(QStringLiteral("mmMain"));
    QMenu* model = m_mmMain->addMenu(QStringLiteral("Modello"));
    model->setObjectName(QStringLiteral("miModel"));
    model->addActions({m_acCreateTemplate, m_acUpdateTemplate});
    model->addSeparator();
    model->addAction(m_acWindowClose);
    QMenu* fields = m_mmMain->addMenu(QStringLiteral("Campi Disponibili"));
    fields->setObjectName(QStringLiteral("miFields"));
    fields->addActions({m_acCheckAll, m_acUncheckAll});

    m_toTree = new QToolBar(this);
    m_toTree->setObjectName(QStringLiteral("toTree"));
    m_toTree->setMovable(false);
    m_toTree->setIconSize(QSize(24, 24));
    // The tool bar from left to right; an entry without an action stands for a separator.
    const struct {
        const char* name;
        QAction* action;
    } buttons[] = {{"tbExit", m_acWindowClose},
                   {"ToolButton1", m_acCreateTemplate},
                   {"ToolButton2", m_acUpdateTemplate},
                   {"tbSep1", nullptr},
                   {"toAll", m_acCheckAll},
                   {"toNone", m_acUncheckAll}};
    for (const auto& entry : buttons) {
        if (!entry.action) {
            m_toTree->addSeparator()->setObjectName(QLatin1String(entry.name));
            continue;
        }
        auto* button = new QToolButton(m_toTree);
        button->setObjectName(QLatin1String(entry.name));
        // The button takes its text, icon and enabled state from the action, so ActionListUpdate
        // needs to change the action alone.
        button->setDefaultAction(entry.action);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        m_toTree->addWidget(button);
    }

    // Two nested splitters give three panes: the outer one holds the tree and the inner splitter,
    // the inner one holds the available and the chosen fields.
    m_spLeft = new TNVXSplitter(Qt::Horizontal, this);
    m_spLeft->setObjectName(QStringLiteral("spLeft"));
    m_spMiddle = new TNVXSplitter(Qt::Horizontal, m_spLeft);
    m_spMiddle->setObjectName(QStringLiteral("spMiddle"));
    for (TNVXSplitter* splitter : {m_spLeft, m_spMiddle}) {
        splitter->SetMinSize(kSplitterMinSize);
        splitter->SetAutoSnap(false);
    }

    m_paLeft = MakePane(m_spLeft, "paLeft", m_paLeftTitle, "paLeftTitle", QStringLiteral("Struttura dati"));
    m_tv = new QTreeWidget(m_paLeft);
    m_tv->setObjectName(QStringLiteral("tv"));
    m_tv->setHeaderHidden(true);
    m_tv->setColumnCount(1);
    m_tv->setIndentation(27);
    m_tv->setIconSize(QSize(kImageSide, kImageSide));
    m_tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tv->setMouseTracking(true);
    m_tv->setAttribute(Qt::WA_Hover);
    m_paLeft->layout()->addWidget(m_tv);
    m_paLeft->resize(248, m_paLeft->height());

    m_paFields = MakePane(m_spMiddle, "paFields", m_paFieldsTitle, "paFieldsTitle",
                          QStringLiteral("Lista Campi disponibili"));
    m_lbFields = new TNVXCheckListBox(m_paFields);
    m_lbFields->setObjectName(QStringLiteral("lbFields"));
    m_paFields->layout()->addWidget(m_lbFields);

    m_paRight = MakePane(m_spMiddle, "paRight", m_paSelectedFieldTitle, "paSelectedFieldTitle",
                         QStringLiteral("Lista Campi stampa"));
    m_lbUserFields = new TNVXListBox(m_paRight);
    m_lbUserFields->setObjectName(QStringLiteral("lbUserFields"));
    m_paRight->layout()->addWidget(m_lbUserFields);

    m_spLeft->addWidget(m_paLeft);
    m_spLeft->addWidget(m_spMiddle);
    m_spMiddle->addWidget(m_paFields);
    m_spMiddle->addWidget(m_paRight);
    // Index 1 is the right-hand part of each splitter, which takes the extra width when the form
    // grows.
    m_spLeft->setStretchFactor(1, 1);
    m_spMiddle->setStretchFactor(1, 1);

    m_paBottom = new TNVXPanel(this);
    m_paBottom->setObjectName(QStringLiteral("paBottom"));
    m_paBottom->setFixedHeight(kEditorBottomHeight);
    auto* buttonPanel = new QWidget(m_paBottom);
    buttonPanel->setObjectName(QStringLiteral("paButtons"));
    // The buttons carry no modal result of their own: the actions decide whether the form closes
    // (creating a template may be abandoned after its question).
    m_btCreateTemplate = new TNVXBitBtn(buttonPanel);
    m_btCreateTemplate->setObjectName(QStringLiteral("btCreateTemplate"));
    m_btCreateTemplate->SetAction(m_acCreateTemplate);
    m_btCreateTemplate->SetDefault(true);
    m_btUpdateTemplate = new TNVXBitBtn(buttonPanel);
    m_btUpdateTemplate->setObjectName(QStringLiteral("btUpdateTemplate"));
    m_btUpdateTemplate->SetAction(m_acUpdateTemplate);
    m_NVXBitBtn2 = new TNVXBitBtn(buttonPanel);
    m_NVXBitBtn2->setObjectName(QStringLiteral("NVXBitBtn2"));
    m_NVXBitBtn2->SetAction(m_acWindowClose);
    m_NVXBitBtn2->SetCancel(true);
    auto* row = new QHBoxLayout(buttonPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (TNVXBitBtn* button : {m_btCreateTemplate, m_btUpdateTemplate, m_NVXBitBtn2}) {
        button->setFixedSize(kEditorButtonWidth, kEditorButtonHeight);
        row->addWidget(button);
    }
    auto* bottom = new QHBoxLayout(m_paBottom);
    bottom->setContentsMargins(4, 4, 6, 4);
    bottom->addStretch(1);
    bottom->addWidget(buttonPanel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_mmMain);
    layout->addWidget(m_toTree);
    layout->addWidget(m_spLeft, 1);
    layout->addWidget(m_paBottom);

    connect(m_tv, &QTreeWidget::itemExpanded, this,
            NVXGuard::Slot([this](QTreeWidgetItem* item) { nodeExpanded(item); }));
    // The dataset is opened before the list is refreshed, because RefreshFieldList reads its
    // fields without opening it. A node without data, such as a placeholder, just leaves the list
    // empty.
    connect(m_tv, &QTreeWidget::currentItemChanged, this, NVXGuard::Slot([this] {
                if (TDataSet* dataSet = NodeDataSet(m_tv->currentItem()); dataSet && !dataSet->Active())
                    dataSet->Open();
                RefreshFieldList();
            }));
    // This signal also comes when code sets a check state, not just on the user's click. The
    // m_refreshing flag is what tells the two apart.
    connect(m_lbFields, &QListWidget::itemChanged, this,
            NVXGuard::Slot([this](QListWidgetItem* item) { fieldChanged(item); }));
}

// --- the master and the list ---------------------------------------------------------------------

void TfmStructEditor::AssignMasterDataSet(TDataSet* sourceDataSet,
                                          TNVDocProducerDetailDataSets* detailDataSets) {
    // The tree goes before the old master, since its nodes refer to it. An exposer is replaced by
    // a selector of the same class that the form owns, unless the source data itself is wanted;
    // any other dataset is used directly and stays the caller's. SetUseSourceData must therefore
    // be called earlier. The detail list is kept as a bare pointer and has to outlive its use by
    // BuildTree. The tree itself is built when the form is shown.
    clearTree();
    m_ownMaster.reset();
    m_master = nullptr;
    if (auto* exposer = qobject_cast<TVaultCustomExposer*>(sourceDataSet); exposer && !m_useSourceData) {
        m_ownMaster = std::make_unique<TNVVaultSelector>();
        m_ownMaster->setObjectName(QStringLiteral("MasterSelector"));
        m_ownMaster->SetGetDictionaryAttributes(UsesDictionary(exposer));
        PrepareDataSet(m_ownMaster.get(), exposer->ObjectClassName());
        m_master = m_ownMaster.get();
    } else {
        m_master = sourceDataSet;
    }
    m_details = detailDataSets;
}

QStringList TfmStructEditor::UserFields() const {
    QStringList fields;
    for (int i = 0; i < m_lbUserFields->count(); ++i)
        fields << m_lbUserFields->item(i)->text();
    return fields;
}

void TfmStructEditor::SetUserFields(const QStringList& fields) {
    // Replaces the whole list; the ticks in the middle pane are worked out from it at the next
    // RefreshFieldList.
    m_lbUserFields->clear();
    m_lbUserFields->addItems(fields);
}

// Sets up a dataset so that its fields can be listed, and opens it. The options are set before
// Open, so they are in force when it opens. A selector gets a query whose condition is false for
// each row, so it yields the structure of the class with no objects. A dataset that is not an
// exposer with the support interface is left untouched, and an exposer that is neither a selector
// nor a TNVVaultExposer gets the options but is not opened.
void TfmStructEditor::PrepareDataSet(TDataSet* dataSet, const QString& className) {
    auto* exposer = qobject_cast<TVaultCustomExposer*>(dataSet);
    auto* support = dynamic_cast<TNVExposerSupport*>(dataSet);
    if (!exposer || !support) return;
    exposer->SetFieldOptions(TVaultFieldOptions(foThorough) | foRecurseNesting);
    support->IncludeFieldOptions()->SetReferenceStopLevel(1);
    support->IncludeFieldOptions()->SetAllDetailFields(false);
    if (auto* selector = qobject_cast<TNVVaultSelector*>(dataSet))
        selector->SetCommandText(QStringLiteral("SELECT * FROM ") + className + QStringLiteral(" WHERE 1=0"));
    else if (!qobject_cast<TNVVaultExposer*>(dataSet))
        return;
    dataSet->Open();
}

// --- the tree ------------------------------------------------------------------------------------

TfmStructEditor::TStructNode* TfmStructEditor::addNode(QTreeWidgetItem* parent, const QString& text,
                                                       TNodeKind kind, QObject* data) {
    auto* node = new TStructNode(kind, data);
    node->setText(0, text);
    // The image that remains for the master and for placeholders, which none of the cases below
    // handles.
    int image = imCancel;
    if (kind == nkNestedField)
        image = imCheckAll;
    else if (kind == nkDetail)
        image = imClose;
    else if (kind == nkSelector)
        image = imCheck;
    node->setIcon(0, NVXImageProvider::Icon(m_images, image));
    if (parent)
        parent->addChild(node);
    else
        m_tv->addTopLevelItem(node);
    return node;
}

void TfmStructEditor::addDummy(TStructNode* node) {
    // With a child present the tree draws the expand mark, so the user can open a node whose
    // content has not been read yet. LoadNode removes the placeholder.
    addNode(node, kDummy, nkNone, nullptr);
}

void TfmStructEditor::clearTree() {
    // the fields listed belong to the datasets that go with the nodes
    m_lbFields->clear();
    m_tv->clear();
}

void TfmStructEditor::BuildTree() {
    // The details are added after LoadNode has filled the root, because LoadNode first deletes the
    // children the node has; the other way round they would be lost. Without a master the tree
    // stays empty, and without a detail list it holds the master's branch alone.
    clearTree();
    if (!m_master) return;
    TStructNode* root = addNode(nullptr, NVDB::GetDataSetEntityName(m_master), nkMaster, m_master);
    LoadNode(root);
    if (!m_details) return;
    for (const auto& detail : *m_details)
        addDummy(addNode(root, detail->DetailAliasName(), nkDetail, detail->DetailDataSet()));
}

TfmStructEditor::TNodeKind TfmStructEditor::NodeKind(const QTreeWidgetItem* node) const {
    // Answers nkNone for a null item, for a placeholder and for any node whose data is missing or
    // gone, whatever kind it was made with. A detail without a dataset therefore reads as nkNone
    // too.
    const auto* structNode = dynamic_cast<const TStructNode*>(node);
    return structNode && structNode->Data ? structNode->Kind : nkNone;
}

TDataSet* TfmStructEditor::NodeDataSet(const QTreeWidgetItem* node) const {
    const auto* structNode = dynamic_cast<const TStructNode*>(node);
    if (!structNode || !structNode->Data) return nullptr;
    // A nested field's node keeps the field, so its dataset is asked for at each call. The static
    // cast relies on LoadNode giving this kind to TDataSetField objects alone.
    if (structNode->Kind == nkNestedField)
        return static_cast<TDataSetField*>(structNode->Data.data())->NestedDataSet();
    return qobject_cast<TDataSet*>(structNode->Data.data());
}

// Replaces the children of a node with one node for each nested dataset field and each reference
// field of its dataset. Plain fields get no node: they appear in the middle pane. Each new child
// receives a placeholder, so just one level is read at a time, which also keeps classes that refer
// to each other from being followed without end.
void TfmStructEditor::LoadNode(QTreeWidgetItem* item) {
    auto* node = dynamic_cast<TStructNode*>(item);
    TDataSet* dataSet = NodeDataSet(node);
    if (!dataSet) return;
    const TWaitCursor wait;
    qDeleteAll(node->takeChildren());
    if (!dataSet->Active()) dataSet->Open();
    // A child's text starts with its parent's, so texts build up level by level: under "Game" a
    // nested field "Players" becomes "Game.Players", and "Shots" below that "Game.Players.Shots".
    // QualifiedFieldName depends on this.
    const QString prefix = node->text(0) + u'.';
    const bool dictionary = UsesDictionary(dataSet);
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* field = dataSet->Fields()[i];
        if (auto* nested = qobject_cast<TDataSetField*>(field)) {
            addDummy(addNode(node, prefix + field->FieldName(), nkNestedField, nested));
        } else if (NVFields::IsReferenceField(field)) {
            // the selector belongs to its node before it opens: a class that fails to open leaves
            // nothing behind
            auto selector = std::make_unique<TNVVaultSelector>();
            TNVVaultSelector* reference = selector.get();
            // The last three characters of a reference field's name are dropped for the node's
            // text, so a name of ten characters shows seven. chopped() requires the name to have
            // at least three.
            TStructNode* child = addNode(node, prefix + field->FieldName().chopped(3), nkSelector, reference);
            child->OwnSelector = std::move(selector);
            reference->setObjectName(field->FieldName().chopped(3));
            reference->SetContentDescription(field->FieldName());
            reference->SetGetDictionaryAttributes(dictionary);
            // The class to select from is resolved from the reference field's key fields. The
            // dictionary setting above comes first, as this call opens the selector.
            PrepareDataSet(reference, NVVaultPersistence::ResolveObjectClassName(field->KeyFields()));
            addDummy(child);
        }
    }
    // Expanding emits itemExpanded and so comes back to nodeExpanded, which finds no placeholder
    // as the first child and does not load again. Making the node current then refreshes the field
    // list through currentItemChanged, if it was not current already.
    node->setExpanded(true);
    m_tv->setCurrentItem(node);
}

void TfmStructEditor::nodeExpanded(QTreeWidgetItem* item) {
    // only a node with data opens (a detail without a dataset shows nothing below it)
    if (!NodeDataSet(item)) {
        // The item is already expanded when the signal arrives, so it is closed again.
        item->setExpanded(false);
        return;
    }
    // a node still holding its placeholder is loaded now; once loaded it is never built again
    if (item->childCount() > 0 && dynamic_cast<TStructNode*>(item->child(0)) &&
        NodeKind(item->child(0)) == nkNone && item->child(0)->text(0) == kDummy)
        LoadNode(item);
}

// Builds the dataset path by walking from the node up to its master or detail, putting each nested
// field's name in front. A nested "Players" under the master "Game" gives "Game.Players"; a nested
// "Rows" under the detail "Teams" gives "Teams.Rows", without the root's name. A selector adds no
// name and the walk goes on. The master or a detail itself gives an empty path, as no nested field
// was met.
QString TfmStructEditor::NodePath(const QTreeWidgetItem* node) const {
    QStringList names;
    for (const QTreeWidgetItem* n = node; n; n = n->parent()) {
        const TNodeKind kind = NodeKind(n);
        if (kind == nkNone) break;
        if (kind == nkNestedField) {
            names.prepend(
                static_cast<TDataSetField*>(static_cast<const TStructNode*>(n)->Data.data())->FieldName());
        } else if (kind == nkMaster || kind == nkDetail) {
            // a detail's nested datasets are known under the detail's alias, as the producer names them
            if (!names.isEmpty()) names.prepend(n->text(0));
            break;
        }
    }
    return names.join(u'.');
}

TfmStructEditor::TStructNode* TfmStructEditor::selectedNode() const {
    return dynamic_cast<TStructNode*>(m_tv->currentItem());
}

// --- the fields ----------------------------------------------------------------------------------

void TfmStructEditor::RefreshFieldList() {
    // Setting check states below emits itemChanged, which would otherwise count as clicks and edit
    // the chosen names. The guard lowers the flag on every way out, an exception included.
    m_refreshing = true;
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    m_lbFields->clear();
    if (TDataSet* dataSet = NodeDataSet(selectedNode())) {
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            TField* field = dataSet->Fields()[i];
            // Names containing a point are left out of the list.
            if (field->FieldName().contains(u'.')) continue;
            auto* item = new QListWidgetItem(field->FieldName(), m_lbFields);
            item->setData(Qt::UserRole, QVariant::fromValue<QObject*>(field));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Ticks are restored from the chosen names, so a node visited again shows what was picked
    // there earlier. Case is ignored, as it is when names are added and removed.
    const QStringList chosen = UserFields();
    for (int i = 0; i < m_lbFields->count(); ++i)
        if (chosen.contains(QualifiedFieldName(i), Qt::CaseInsensitive))
            m_lbFields->item(i)->setCheckState(Qt::Checked);
}

// The node's text already holds the path down to it, so the row "Name" under the node
// "Game.Players" gives "Game.Players.Name". Without a current node, or with an index outside the
// list, the answer is empty.
QString TfmStructEditor::QualifiedFieldName(int index) const {
    const QTreeWidgetItem* node = m_tv->currentItem();
    if (!node || index < 0 || index >= m_lbFields->count()) return {};
    return node->text(0) + u'.' + m_lbFields->item(index)->text();
}

// A field of a nested dataset brings the dataset's path with it, placed before the field: ticking
// "Name" under "Game.Players" adds "Game.Players" and then "Game.Players.Name". Under the root the
// path is empty and the field's name alone is added. Names already present are not repeated,
// whatever their case.
void TfmStructEditor::AddUserField(const QString& name) {
    const QString path = NodePath(m_tv->currentItem());
    if (!path.isEmpty() && !UserFields().contains(path, Qt::CaseInsensitive)) m_lbUserFields->addItem(path);
    if (!UserFields().contains(name, Qt::CaseInsensitive)) m_lbUserFields->addItem(name);
}

void TfmStructEditor::fieldChanged(QListWidgetItem* item) {
    if (!m_refreshing) fieldClicked(m_lbFields->row(item));
}

void TfmStructEditor::fieldClicked(int index) {
    if (index < 0 || index >= m_lbFields->count()) return;
    const QString name = QualifiedFieldName(index);
    if (m_lbFields->item(index)->checkState() == Qt::Checked) {
        AddUserField(name);
        return;
    }
    // Rows are visited from the last to the first, so removing one does not shift those still to
    // be checked. takeItem hands the item over, hence the delete. Only entries equal to the
    // field's name go; the dataset's path is not touched.
    for (int i = m_lbUserFields->count() - 1; i >= 0; --i)
        if (m_lbUserFields->item(i)->text().compare(name, Qt::CaseInsensitive) == 0)
            delete m_lbUserFields->takeItem(i);
}

void TfmStructEditor::setAllChecks(bool checked) {
    for (int i = 0; i < m_lbFields->count(); ++i) {
        // The flag mutes itemChanged while the state is set, and fieldClicked is then called
        // directly. Each row is thus handled exactly once, including one already in the wanted
        // state, for which Qt sends no signal.
        m_refreshing = true;
        m_lbFields->setCurrentRow(i);
        m_lbFields->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        m_refreshing = false;
        fieldClicked(i);
    }
}

void TfmStructEditor::CheckAll() {
    setAllChecks(true);
}

void TfmStructEditor::UncheckAll() {
    setAllChecks(false);
}

// --- the actions ---------------------------------------------------------------------------------

void TfmStructEditor::ActionListUpdate() {
    // Updating needs a template on disk, while creating is possible at any time.
    m_acUpdateTemplate->setEnabled(!m_templateFileName.isEmpty() && QFileInfo::exists(m_templateFileName));
    m_acCreateTemplate->setEnabled(true);
}

void TfmStructEditor::CreateTemplate() {
    // An existing template is deleted only after the user confirms; any answer other than yes
    // leaves the form open. Creating and updating both close with mrOk, so what distinguishes them
    // afterwards is the file: gone after this method, still there after UpdateTemplate.
    setResult(mrNone);
    if (QFileInfo::exists(m_templateFileName)) {
        const int answer =
            NVDialogs::MessageDlgFmt(NVLibMessages::MsgConfirmOverwrite(), {m_templateFileName}, mtWarning,
                                     TMsgDlgButtons{mbYes, mbNo}, 0);
        if (answer != mrYes) return;
        if (!QFile::remove(m_templateFileName))
            NVDialogs::RaiseErrorFmt(NVLibMessages::MsgCannotDeleteFile(), {m_templateFileName}, 0);
    }
    done(mrOk);
}

void TfmStructEditor::UpdateTemplate() {
    done(mrOk);
}

// --- the form ------------------------------------------------------------------------------------

void TfmStructEditor::FitToMonitor() {
    if (isMinimized()) showNormal();
    const QScreen* monitor = screen();
    if (!monitor) return;
    // The resolution is turned into a scale relative to 96 dots per inch: 96 gives 1.0 and 144
    // gives 1.5.
    setGeometry(FStructureEditor::FittedBounds(monitor->geometry(), monitor->logicalDotsPerInch() / 96.0));
}

void TfmStructEditor::applyPaneWidths() {
    // The outer splitter is set first, because that decides the width of the inner one, which the
    // second call reads. The right pane receives what is left after the pane and the handle, and
    // qMax keeps this from going negative while the form is very narrow.
    const int pane = FStructureEditor::PaneWidth(width());
    m_spLeft->setSizes({pane, qMax(0, m_spLeft->width() - pane - m_spLeft->handleWidth())});
    m_spMiddle->setSizes({pane, qMax(0, m_spMiddle->width() - pane - m_spMiddle->handleWidth())});
}

void TfmStructEditor::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    // A spontaneous event comes from the window system, for instance when a minimized window is
    // restored. Rebuilding the tree then would lose the nodes opened and the place of the user.
    if (event->spontaneous()) return;
    NVXGuard::Run([this] {
        FitToMonitor();
        BuildTree();
        ActionListUpdate();
    });
}

void TfmStructEditor::resizeEvent(QResizeEvent* event) {
    TNVXDialog::resizeEvent(event);
    NVXGuard::Run([this] {
        // the splitters take their own width from the layout first
        layout()->activate();
        applyPaneWidths();
    });
}

void TfmStructEditor::done(int result) {
    // Both ways of closing pass here. Clearing the tree releases the selectors its nodes own and
    // the field pointers in the middle pane, but leaves the chosen names, which ShowStructEditor
    // reads after exec returns.
    TNVXDialog::done(result);
    clearTree();
}

namespace FStructureEditor {

bool ShowStructEditor(TDataSet* sourceDataSet, bool useSourceData, const QString& templateFileName,
                      TNVDocProducerDetailDataSets* detailDataSets, QStringList& userFields) {
    // The setters run before AssignMasterDataSet, which reads the source data option. userFields
    // is both input and output: it gives the initial choice and is overwritten only when the form
    // closes with mrOk, so a cancelled form leaves it as it was.
    TfmStructEditor form;
    form.SetTemplateFileName(templateFileName);
    form.SetUseSourceData(useSourceData);
    form.SetUserFields(userFields);
    form.AssignMasterDataSet(sourceDataSet, detailDataSets);
    if (form.exec() != mrOk) return false;
    userFields = form.UserFields();
    return true;
}

QRect FittedBounds(const QRect& monitor, double scale) {
    // Leaves a margin on the right and at the bottom that grows with the scale: a monitor of 1920
    // by 1080 gives 1820 by 1000 at scale 1.0, and 1770 by 960 at 1.5. The top left corner stays
    // that of the monitor, which need not be at 0, 0 on a desktop with several screens.
    return {monitor.left(), monitor.top(), monitor.width() - int(std::nearbyint(100 * scale)),
            monitor.height() - int(std::nearbyint(80 * scale))};
}

int PaneWidth(int formWidth) {
    // The width of the left and the middle pane, by integer division: a form 900 wide gives 302,
    // one 1000 wide gives 335. The right pane takes the rest.
    return formWidth / 3 + 2;
}

} // namespace FStructureEditor
