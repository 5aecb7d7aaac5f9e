/*
 * Holds one shared set of actions together with the icons they and the library's forms show.
 * Instance builds the module on first use: the constructor loads the icons, creates the actions
 * under a single list object and lets DataModuleCreate put the message texts on those made without
 * a caption. Instance then offers the image list to the library as its source of icons and has
 * FreeModule undo everything when the application ends. The two tables of icon names drive the
 * loading, and positions in the first also choose each action's icon name, so their order matters
 * as much as their content.
 */
#include "databinding/actions/DNVXActionResources.h"

#include "controls/base/NVXIconResources.h"
#include "controls/icons/NVXLibraryIcons.h"
#include "controls/icons/SVGPictoCollection.h"
#include "controls/icons/SVGPictoList.h"
#include "core/NVLibMessages.h"
#include "databinding/actions/NVXActnList.h"
#include "platform/Color.h"

#include <QCoreApplication>
#include <QKeySequence>

namespace {

// Null until Instance has built the module, and null again after FreeModule.
TDmActionResources* Module = nullptr;

// The provider goes first, so that no icon is asked of a module that is being deleted. Clearing
// the pointer afterwards means a later Instance would build a new module instead of returning a
// dangling one.
void FreeModule() {
    NVXLibraryIcons::SetProvider({});
    delete Module;
    Module = nullptr;
}

// An action of the module: its name, its category, the icon of the collection it shows and, unless the
// caller sets them from the messages, the caption and hint it keeps in every language.
template <class A>
A* MakeAction(QObject* list, const char* name, const char* category, int imageIndex,
              const QString& caption = {}, const QString& hint = {}, const QKeySequence& shortcut = {}) {
    // The list object becomes the parent and so the owner; nobody else has to delete the action.
    auto* action = new A(list);
    action->setObjectName(QLatin1String(name));
    action->setProperty("Category", QLatin1String(category));
    action->SetImageIndex(imageIndex);
    // The number counts from 0 in CollectionIconNames: 12 gives "arrow-left-thick" and 40 gives
    // "content-save". A number past the end gives an empty name rather than a failure.
    action->SetImageName(TDmActionResources::CollectionIconNames().value(imageIndex));
    // An empty caption or hint is skipped, leaving what the action's constructor set until
    // DataModuleCreate supplies the text.
    if (!caption.isEmpty()) action->setText(caption);
    if (!hint.isEmpty()) action->SetHint(hint);
    // Unlike the caption and hint, this is set even when empty, so an action made without a
    // shortcut argument ends up with none, whatever its constructor may have chosen.
    action->setShortcut(shortcut);
    return action;
}

constexpr const char* DataSetCategory = "NVDataSet";
constexpr const char* ClientCategory = "NVClientDataSet";
constexpr const char* GeneralCategory = "NVAction";

} // namespace

// The actions made below refer to these names by position, so a new name belongs at the end; one
// put in the middle would shift the icon name of every action with a higher number. The pieces of
// the literal are joined before the split: a missing blank at the end of a piece would fuse two
// names, and a doubled blank would add an empty one, and both move all later positions.
const QStringList& TDmActionResources::CollectionIconNames() {
    static const QStringList names =
        QStringLiteral(
            "alarm alpha alphabetical arrow-down-bold arrow-down-thick arrow-expand-all "
            "arrow-expand-horizontal arrow-left-bold arrow-left-bold-box arrow-left-bold-box-outline "
            "arrow-left-bold-circle arrow-left-drop-circle-outline arrow-left-thick arrow-right-bold "
            "arrow-right-bold-box-outline arrow-right-drop-circle-outline arrow-right-thick arrow-up-bold "
            "arrow-up-thick book broom calendar calendar-month cancel card-bulleted card-bulleted-settings "
            "card-bulleted-settings-outline case-sensitive-alt cellphone check checkbox-marked-outline close "
            "close-box-outline close-octagon cog cog-box content-copy content-cut content-duplicate "
            "content-paste content-save desktop-tower disc door email file file-check file-excel file-export "
            "file-find file-import file-multiple file-pdf file-remove file-replace file-table file-undo "
            "file-word flash folder-download folder-move folder-multiple folder-open folder-star "
            "folder-upload format-align-center format-align-left format-align-right format-annotation-minus "
            "format-annotation-plus format-bold format-italic format-list-bulleted-square format-underline "
            "grid hand-back-left-off help-box home image key-variant magnify magnify-minus-outline "
            "magnify-plus-outline move-resize-variant newspaper newspaper-variant note-text open-in-new "
            "plus-circle power power-cycle printer printer-eye printer-settings redo redo-variant refresh "
            "reload reply skip-next-circle-outline skip-previous-circle-outline sort-alphabetical-ascending "
            "sort-descending sort-numeric-ascending star star-circle table-large undo undo-variant web "
            "web-box wrench help-circle network-off-outline network-outline file-export file-import "
            "file-code file-delimited file-document")
            .split(u' ');
    return names;
}

// A table of its own, with an order unrelated to the collection's: position 12 is
// "folder-download" here but "arrow-left-thick" there. Some names, such as "sort-descending" and
// "desktop-tower", occur more than once; each occurrence holds a position, so dropping a repeat
// would renumber what follows.
const QStringList& TDmActionResources::ListIconNames() {
    static const QStringList names =
        QStringLiteral(
            "arrow-left-circle arrow-right-circle star star-circle newspaper content-cut content-copy "
            "content-paste undo redo window-close note-outline folder-download content-save file-find "
            "file-check help-circle-outline magnify magnify-plus-cursor printer view-grid "
            "card-bulleted-settings view-comfy card-text sort-alphabetical-variant sort-descending "
            "sort-numeric-variant sort-descending folder-upload desktop-tower desktop-tower folder-star "
            "view-comfy file-import file-export cellphone cell_phone file-remove file-restore "
            "case-sensitive-alt home content-duplicate content-duplicate folder-multiple folder-move "
            "folder-star folder-open alphabetical calendar-edit wrench alarm-note reload email-open "
            "open-in-new file-multiple alpha power-cycle key-variant cancel file-pdf disc-player power "
            "printer-alert format-font-size-increase format-font-size-decrease book-alphabet "
            "arrow-down-drop-circle arrow-up-drop-circle skip-previous-circle skip-next-circle cancel check "
            "door-open card-bulleted-settings card-text card-bulleted-settings-outline magnify-minus "
            "magnify-plus skip-previous-circle-outline arrow-left-drop-circle-outline "
            "arrow-right-drop-circle-outline skip-next-circle-outline file-question check-bold close "
            "arrow-up-bold arrow-down-bold check-bold note folder-download printer undo content-cut "
            "content-copy content-paste format-bold format-italic format-underline format-align-left "
            "format-align-center format-align-right format-list-bulleted-square printer-alert cog hand-right "
            "cog-box broom arrow-left-bold arrow-right-bold plus-box arrow-left-bold-box-outline "
            "arrow-right-bold-box-outline checkbox-marked-outline close-box-outline arrow-left-bold-circle "
            "table-large arrow-left-bold-box table-edit help-circle-outline power-cycle newspaper "
            "file-multiple file-remove key-variant undo-variant redo-variant close-octagon flash file-table "
            "move-resize-variant refresh reply printer-settings file-swap file-word file-pdf whole-page "
            "page-width dashboard web web-box file file-excel image")
            .split(u' ');
    return names;
}

// The three helpers are children of the module and are created before the body runs, since
// loadIcons fills two of them and the actions need the third as their parent.
TDmActionResources::TDmActionResources()
    : m_actionList(new QObject(this)), m_collection(new TSVGPictoCollection(this)),
      m_imagesSVG(new TSVGPictoList(this)) {
    setObjectName(QStringLiteral("DmActionResources"));
    m_actionList->setObjectName(QStringLiteral("ActionList"));
    m_collection->setObjectName(QStringLiteral("SVGImageCollection"));
    m_imagesSVG->setObjectName(QStringLiteral("ImagesSVG"));
    loadIcons();

    // The four record actions the original keys on bare digits get no shortcut: the digits record shots.
    QObject* list = m_actionList;
    // These actions and the three client ones after them get no caption or hint here;
    // DataModuleCreate sets both from the messages. One added here needs a line there too, or it
    // stays without a message text.
    m_dataSetSearch = MakeAction<TNVDataSetSearch>(list, "NVDataSetSearch", DataSetCategory, 80);
    m_dataSetFirst = MakeAction<TNVDataSetFirst>(list, "NVDataSetFirst", DataSetCategory, 12);
    m_dataSetPrior = MakeAction<TNVDataSetPrior>(list, "NVDataSetPrior", DataSetCategory, 7);
    m_dataSetNext = MakeAction<TNVDataSetNext>(list, "NVDataSetNext", DataSetCategory, 13);
    m_dataSetLast = MakeAction<TNVDataSetLast>(list, "NVDataSetLast", DataSetCategory, 16);
    m_dataSetInsert = MakeAction<TNVDataSetInsert>(list, "NVDataSetInsert", DataSetCategory, 86);
    m_dataSetDelete = MakeAction<TNVDataSetDelete>(list, "NVDataSetDelete", DataSetCategory, 53);
    m_dataSetEdit = MakeAction<TNVDataSetEdit>(list, "NVDataSetEdit", DataSetCategory, 46);
    m_dataSetPost = MakeAction<TNVDataSetPost>(list, "NVDataSetPost", DataSetCategory, 40);
    m_dataSetCancel = MakeAction<TNVDataSetCancel>(list, "NVDataSetCancel", DataSetCategory, 31);
    m_dataSetRefresh = MakeAction<TNVDataSetRefresh>(list, "NVDataSetRefresh", DataSetCategory, 38);
    m_applyUpdates =
        MakeAction<TNVClientDataSetApplyUpdates>(list, "NVClientDataSetApplyUpdates", ClientCategory, 94);
    m_cancelUpdates =
        MakeAction<TNVClientDataSetCancelUpdates>(list, "NVClientDataSetCancelUpdates", ClientCategory, 107);
    m_saveToFile =
        MakeAction<TNVClientDataSetSaveToFile>(list, "NVClientDataSetSaveToFile", ClientCategory, 40);
    // From here on the captions and hints are fixed English texts, and DataModuleCreate leaves
    // them alone.
    m_create = MakeAction<TNVCreate>(list, "NVCreate", GeneralCategory, 86, QStringLiteral("New"),
                                     QStringLiteral("New"), QKeySequence(Qt::CTRL | Qt::Key_F5));
    m_delete = MakeAction<TNVDelete>(list, "NVDelete", GeneralCategory, 53, QStringLiteral("Delete"),
                                     QStringLiteral("Delete"), QKeySequence(Qt::Key_F7));
    m_search = MakeAction<TNVSearch>(list, "NVSearch", GeneralCategory, 80, QStringLiteral("Search"),
                                     QStringLiteral("Search"), QKeySequence(Qt::Key_F3));
    m_store = MakeAction<TNVStore>(list, "NVStore", GeneralCategory, 40, QStringLiteral("Store"),
                                   QStringLiteral("Store"), QKeySequence(Qt::Key_F10));
    m_modalResultOK = MakeAction<TNVModalResultOK>(list, "NVModalResultOK", GeneralCategory, 104,
                                                   QStringLiteral("OK"), QStringLiteral("Confirm and close"));
    m_modalResultCancel =
        MakeAction<TNVModalResultCancel>(list, "NVModalResultCancel", GeneralCategory, 31,
                                         QStringLiteral("Cancel"), QStringLiteral("Cancel and exit"));
    // Has to come last: it writes through the action pointers assigned above.
    DataModuleCreate();
}

// Nothing to release by hand: deleting the module deletes its children, and the list object in
// turn deletes the actions.
TDmActionResources::~TDmActionResources() = default;

void TDmActionResources::loadIcons() {
    // Each icon is stored under its plain name, while the resource path serves only to find it.
    for (const QString& name : CollectionIconNames())
        m_collection->LoadFromResource(NVXIconResources::SvgResource(name), name);
    // the list names each icon after its file, which is the icon's name
    QStringList files;
    // Keeps the order and the repeats of ListIconNames, one file for each position.
    for (const QString& name : ListIconNames())
        files << NVXIconResources::SvgResource(name);
    // Stays alive to the end of the function, so the new size and the loading both fall within one
    // update.
    const TSVGListUpdate update(*m_imagesSVG);
    // The starting size, from which DpiChanged scales.
    m_imagesSVG->SetSize(24);
    m_imagesSVG->LoadFromFiles(files, false);
}

void TDmActionResources::DataModuleCreate() {
    // The cast is unchecked, so only actions derived from TAction may be passed.
    const auto texts = [](QAction* action, const QString& caption, const QString& hint) {
        action->setText(caption);
        static_cast<TAction*>(action)->SetHint(hint);
    };
    // The messages are read at the time of the call, so calling this again would replace the
    // captions and hints with the texts then current.
    texts(m_dataSetSearch, NVLibMessages::MsgStrSearch(), NVLibMessages::MsgStrSearchHint());
    texts(m_dataSetFirst, NVLibMessages::MsgNavigatorFirst(), NVLibMessages::MsgNavigatorFirstHint());
    texts(m_dataSetPrior, NVLibMessages::MsgNavigatorPrev(), NVLibMessages::MsgNavigatorPrevHint());
    texts(m_dataSetNext, NVLibMessages::MsgNavigatorSucc(), NVLibMessages::MsgNavigatorSuccHint());
    texts(m_dataSetLast, NVLibMessages::MsgNavigatorLast(), NVLibMessages::MsgNavigatorLastHint());
    texts(m_dataSetInsert, NVLibMessages::MsgNavigatorNew(), NVLibMessages::MsgNavigatorNewHint());
    texts(m_dataSetDelete, NVLibMessages::MsgNavigatorDelete(), NVLibMessages::MsgNavigatorDeleteHint());
    texts(m_dataSetEdit, NVLibMessages::MsgNavigatorEdit(), NVLibMessages::MsgNavigatorEditHint());
    texts(m_dataSetPost, NVLibMessages::MsgNavigatorPost(), NVLibMessages::MsgNavigatorPostHint());
    texts(m_dataSetCancel, NVLibMessages::MsgNavigatorCancel(), NVLibMessages::MsgNavigatorCancelHint());
    texts(m_dataSetRefresh, NVLibMessages::MsgNavigatorRefresh(), NVLibMessages::MsgNavigatorRefreshHint());
    texts(m_applyUpdates, NVLibMessages::MsgApplyUpdates(), NVLibMessages::MsgApplyUpdatesHint());
    texts(m_cancelUpdates, NVLibMessages::MsgCancelUpdates(), NVLibMessages::MsgCancelUpdatesHint());
    texts(m_saveToFile, NVLibMessages::MsgSaveToFile(), NVLibMessages::MsgSaveToFileHint());
}

// The first call builds the module, and later calls return the same one. Nothing the constructor
// runs may call this: Module is still null until the constructor returns, so such a call would
// start building another module, and so on without end.
TDmActionResources& TDmActionResources::Instance() {
    if (!Module) {
        Module = new TDmActionResources;
        // The library's own forms (the text editors among them) show the program's pictures from now on.
        NVXLibraryIcons::SetProvider([](const QString& name) {
            // Module is looked up at each request instead of being captured, so a request without
            // a module gets an empty icon and not a dangling pointer.
            const TSVGPictoList* list = Module ? Module->ImageList() : nullptr;
            return list ? NVXImageProvider::Icon(list, list->IndexOfName(name)) : QIcon();
        });
        // freed while the application still stands: its actions hold shortcuts of the application
        qAddPostRoutine(FreeModule);
    }
    return *Module;
}

// Like the image list's accessor below, this builds the whole module if need be. The pointer
// belongs to the module and must not be used after the application has ended.
TSVGPictoCollection* TDmActionResources::GetSingletonActionImageCollection() {
    return Instance().SVGImageCollection();
}

TSVGPictoList* TDmActionResources::GetSingletonActionImageList() {
    return Instance().ImageList();
}

// Scales the image list from its present size, not from the starting one: going from 96 to 144
// turns 24 into 36, and going back from 144 to 96 returns it to 24. Each call therefore has to
// take as its old value the one the previous call ended with; reporting the same change twice
// would scale twice.
void TDmActionResources::DpiChanged(int oldDpi, int newDpi) {
    // Also keeps a zero from becoming the divisor below.
    if (oldDpi <= 0 || newDpi <= 0) return;
    m_imagesSVG->SetSize(MulDiv(m_imagesSVG->Size(), newDpi, oldDpi));
}
