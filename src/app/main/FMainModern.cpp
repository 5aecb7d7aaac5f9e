/*
 * Builds the live-scoring main window and keeps its parts in place as games, fonts and sizes
 * change. The constructor makes a top bar, a menu pane, a settings pane and, between the panes,
 * the workspace paClient. BuildWorkspace then fills that workspace with player, bench and
 * scoreboard frames that the game's own objects point back to. LayoutWorkspace turns the client
 * and scoreboard sizes into wanted widths and heights, and alignClient clamps them and sets the
 * geometry. The workspace widgets report to eventFilter, which starts a new layout, moves a
 * dragged splitter and clears the active panel. Frames can only be sized after a layout, since
 * their size depends on the bottom row.
 */
#include "app/main/FMainModern.h"

#include "app/shell/CourtlogLib.h"
#include "app/live/FPlayer.h"
#include "app/shell/FProgress.h"
#include "app/live/FRiserva.h"
#include "app/main/FSettingsPages.h"
#include "app/live/FTabellone.h"
#include "app/main/QXExports.h"
#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXSplitView.h"
#include "controls/style/StyleServices.h"
#include "controls/base/NVXTranslators.h"
#include "controls/edits/NVXElidedLabel.h"
#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "core/NVWin32.h"
#include "databinding/actions/NVXMenus.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int TopBarHeight = 38;
constexpr int CaptionBarHeight = 24;
// Besides placing the splitter, this height is passed to courtFrameSize, so changing it also
// changes the on-court panels.
constexpr int SplitterHeight = 10;
constexpr int SplitterVertWidth = 4;
constexpr int DesignBottomHeight = 220;
constexpr int DesignBenchWidth = 380;
constexpr int DesignSplitterMinSize = 200;
constexpr int DesignSplitterVertMinSize = 100;
// Used while no scoreboard exists; with one, its size hint decides.
constexpr int DefaultTabelloneWidth = 350;
constexpr int DefaultTabelloneHeight = 220;
constexpr int MenuOpenedWidth = 200;
constexpr int SettingsOpenedWidth = 300;
// The width of a closed pane and also the strip kept free at either side of the workspace. The
// window's first width and the Resize handling of eventFilter both count it twice.
constexpr int PaneCompactWidth = 45;
// The side menu's items where the window is too low for all of them at their full height (a screen
// 768 pixels high): a 16-pixel picture still stands in them with room around it.
constexpr int MenuMinButtonHeight = 24;

QWidget* makePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    return panel;
}

// A column's title bar: a side's name with what the column holds. A long name in a narrow column ends
// in "…" and is read whole in the tooltip.
QLabel* makeCaptionBar(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* bar = new TNVXElidedLabel(parent);
    bar->setText(text);
    bar->setObjectName(QLatin1String(name));
    bar->setFixedHeight(CaptionBarHeight);
    bar->setAlignment(Qt::AlignCenter);
    return bar;
}

// A scroll box whose content is stacked by the frames themselves: no horizontal bar, a content widget
// that shows what lies behind it (the court picture).
QScrollArea* makeScrollBox(QWidget* parent, const char* name) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameShape(QFrame::NoFrame);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's size but is not shrunk below its own minimum size, so
    // that minimum is what creates a scroll range. ResetScrollRanges depends on this.
    box->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(QLatin1String(name) + QStringLiteral("Content"));
    // Takes ownership of the content widget, which was made without a parent.
    box->setWidget(content);
    // the scroll area fills its content's background, which would hide the court picture
    content->setAutoFillBackground(false);
    // The viewport still paints the plain background, which shows in a column that has no picture.
    box->viewport()->setAutoFillBackground(true);
    return box;
}

// A column: its caption bar on top and its scroll box under it.
void stackColumn(QWidget* column, QLabel* caption, QScrollArea* box) {
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(caption);
    // The stretch gives the box all the height the caption leaves. In a one-team game placeBoard
    // appends the scoreboard to this same layout, where it gets no stretch and sits under the box.
    layout->addWidget(box, 1);
}

// A missing team gives an empty string, so the captions can be built without testing for one.
QString upperDescription(const TQXTeam* team) {
    return team ? team->Description().toUpper() : QString();
}

} // namespace

namespace FMainModern {

// Pure arithmetic with no widgets, so it can be followed by hand. For a client 1441 wide and a 350
// x 220 scoreboard, two teams get columns of 720, a bottom row of 222, a splitter minimum of 110
// and benches of (1441 - 350) / 2 - 2 = 543. One team gets a right column of 350 and a left one of
// 1441 - 350 - 4 = 1087. In a two-team layout without a scoreboard the bottom row's figures are
// not computed, and LayoutWorkspace does not read them then.
TWorkspaceLayout ComputeWorkspaceLayout(const TWorkspaceInput& input) {
    TWorkspaceLayout layout;
    if (input.DoubleTeam) {
        layout.LeftWidth = input.ClientWidth / 2;
        layout.RightWidth = input.ClientWidth / 2;
        layout.BottomVisible = true;
        if (input.HasScoreboard) {
            const int h = input.TabelloneHeight;
            // Half the scoreboard's height, rounded up: 110 for 220 and 111 for 221.
            layout.SplitterMinSize = h - h / 2;
            layout.BottomHeight = h + 2;
            layout.BenchWidth = (input.ClientWidth - input.TabelloneWidth) / 2 - 2;
        }
    } else {
        layout.LeftWidth = input.ClientWidth;
        layout.BottomVisible = false;
        layout.SplitterVertVisible = true;
        // Narrower than the scoreboard by half its height: 350 - 110 = 240 for a 350 x 220 one.
        layout.SplitterVertMinSize = input.TabelloneWidth - input.TabelloneHeight / 2;
        // the scoreboard sets the right column's width; without one it keeps a third of the client
        layout.RightWidth = input.HasScoreboard ? input.TabelloneWidth : input.ClientWidth / 3;
        layout.LeftWidth = input.ClientWidth - layout.RightWidth - SplitterVertWidth;
    }
    return layout;
}

} // namespace FMainModern

// --- creation --------------------------------------------------------------------------------------------

TfmMain::TfmMain(QWidget* parent)
    : TfmBase(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("fmMain"));
    SetHelpKeyword(QStringLiteral("desktop"));
    setMinimumSize(900, 600);
    // The two strips of the closed panes come on top, so the workspace itself starts 1441 wide.
    resize(1441 + 2 * PaneCompactWidth, 771);
    // the live screen's font is the scout's, not the parent's
    setFont(QXConfig::GetRegistry().Font());

    // The tool buttons and menu items made by createStructure are bound to these actions, so the
    // actions have to exist first. The settings pages need the finished structure, because they go
    // into pnlSettings.
    CreateActions();
    createStructure();
    CreateSettingsPages();

    // loading: the captions follow the form's font, the screen's fonts follow the form's
    ApplyFontToScreen();
    UpdateFonts();
    svSettings->Close();
    pnlSettings->hide();

    StartAutoSave();
    FinishCreate();
    // the caption names the program, its version and the document: never a text to translate
    UpdateMainCaption();
    // Measures the captions in the menu's current font, so it belongs after the font calls above.
    FitMenuPane();
}

TfmMain::~TfmMain() {
    // the frames show the game's objects, so they go first; the workspace's events stop here
    m_destroying = true;
    // Left to Qt, this subtree would be deleted by the base class's destructor, when the members
    // declared in this class are already gone. Deleting it here still sends events to the filter,
    // which is why m_destroying is set first.
    delete paClient;
    paClient = nullptr;
}

void TfmMain::createStructure() {
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    createTopBar();
    main->addWidget(panlTop);

    // The body has no layout of its own. eventFilter sizes paClient whenever the body is resized,
    // and the two panes are siblings of paClient instead of sharing a layout with it.
    auto* body = makePanel(this, "paBody");
    main->addWidget(body, 1);
    body->installEventFilter(this);

    // Made before the panes for two reasons: they find the body through paClient's parent, and Qt
    // stacks later siblings above earlier ones. An open pane therefore lies over the workspace
    // instead of pushing it aside.
    paClient = makePanel(body, "paClient");
    createWorkspace();
    createMenuPane();
    createSettingsPane();

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, NVXGuard::Slot([this] { TimerTimer(); }));
    MenuTimer = new QTimer(this);
    MenuTimer->setObjectName(QStringLiteral("MenuTimer"));
    MenuTimer->setInterval(1000);
    connect(MenuTimer, &QTimer::timeout, this, NVXGuard::Slot([this] { MenuTimerTimer(); }));
    SettingsTimer = new QTimer(this);
    SettingsTimer->setObjectName(QStringLiteral("SettingsTimer"));
    SettingsTimer->setInterval(1000);
    connect(SettingsTimer, &QTimer::timeout, this, NVXGuard::Slot([this] { SettingsTimerTimer(); }));
    // Only this timer runs from the start. MenuTimer and SettingsTimer are started when the mouse
    // moves over the workspace's panels or court pictures.
    Timer->start();

    pmRecent = new TNVXPopupMenu(this);
    pmRecent->setObjectName(QStringLiteral("pmRecent"));
}

void TfmMain::createTopBar() {
    panlTop = makePanel(this, "panlTop");
    panlTop->setFixedHeight(TopBarHeight);
    auto* layout = new QHBoxLayout(panlTop);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const auto toolButton = [](QToolBar* bar, const char* name, TAction* action) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setAutoRaise(true);
        button->setIconSize(QSize(24, 24));
        // With no action the button is still added, but it stays without an icon or a command.
        if (action) button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->addWidget(button);
        return button;
    };

    MenuToolbar = new QToolBar(panlTop);
    MenuToolbar->setObjectName(QStringLiteral("MenuToolbar"));
    tbMenu = toolButton(MenuToolbar, "tbMenu", acMenu);
    layout->addWidget(MenuToolbar);

    // the title and the recovery copy's notice share the bar: when both are long, each gives way
    // (the document's path in its middle, the notice at its end) rather than run into the other
    lblTitle = new TNVXElidedLabel(panlTop, Qt::ElideMiddle);
    lblTitle->setText(QStringLiteral("COURTLOG"));
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblTitle, 1);

    lblAutoSave = new TNVXElidedLabel(panlTop);
    lblAutoSave->setObjectName(QStringLiteral("lblAutoSave"));
    // A layout gives no room to a hidden widget, so the title has the whole middle of the bar
    // until the notice is shown. After that both share it with equal stretch.
    lblAutoSave->hide();
    layout->addWidget(lblAutoSave, 1);

    ConfigToolBar = new QToolBar(panlTop);
    ConfigToolBar->setObjectName(QStringLiteral("ConfigToolBar"));
    tbAppereance = toolButton(ConfigToolBar, "tbAppereance", acAppereanceNew);
    tbFullScreen = toolButton(ConfigToolBar, "tbFullScreen", acTuttoSchermo);
    tbSettings = toolButton(ConfigToolBar, "tbSettings", acSettings);
    layout->addWidget(ConfigToolBar);
}

void TfmMain::createMenuPane() {
    QWidget* body = paClient->parentWidget();
    SVMenu = new TNVXSplitView(body);
    SVMenu->setObjectName(QStringLiteral("SVMenu"));
    SVMenu->SetPlacement(TNVXSplitView::svpLeft);
    SVMenu->SetOpenedWidth(MenuOpenedWidth);
    SVMenu->SetCompactWidth(PaneCompactWidth);
    auto* layout = new QVBoxLayout(SVMenu);
    layout->setContentsMargins(0, 0, 0, 0);
    catMenuItems = new TNVCategoryButtons(SVMenu);
    catMenuItems->setObjectName(QStringLiteral("catMenuItems"));
    catMenuItems->SetImages(FontPictoList);
    catMenuItems->SetHotButtonColor(TColor(0xBEBEBE));
    catMenuItems->SetMinButtonHeight(MenuMinButtonHeight);
    layout->addWidget(catMenuItems);

    TButtonCategories& categories = catMenuItems->Categories();
    // Adds one category with its actions in the given order and returns it, so that the caller can
    // go on adding items, as the File category does below.
    const auto category = [&](const QString& caption, std::initializer_list<TAction*> actions) {
        TButtonCategory* cat = categories.Add();
        cat->SetCaption(caption);
        for (TAction* action : actions) {
            TButtonItem* item = cat->Items().Add();
            item->SetAction(action);
        }
        return cat;
    };
    TButtonCategory* file =
        category(QStringLiteral("File"), {acNuovaPartita, acApriPartita, acSalva, acSalvaCome});
    // This item has no action: its click is handled by RecentItemClick, and FormCreate sets its
    // final caption and hint. It is added between Save As and Close because items appear in the
    // order they are added.
    RecentItem = file->Items().Add();
    RecentItem->SetCaption(QStringLiteral("Recent games..."));
    if (FontPictoList)
        RecentItem->SetImageIndex(FontPictoList->GetIndexByName(QStringLiteral("text-box-multiple")));
    RecentItem->OnClick = [this](TButtonItem* item) { RecentItemClick(item); };
    file->Items().Add()->SetAction(acChiudi);
    category(QStringLiteral("Game"), {acEditPartita, acReset, acCronologia, acAnalisi});
    category(QStringLiteral("View"), {actnInversioneCampo, actnRiepilogoMappe});
    category(QStringLiteral("Report"), {acPublish, acSpreadsheet, acPDFStamp, acOffice, acPdf});
    category(QStringLiteral("Help"), {acHelp, acInfo, acUscita});
    SVMenu->Close();
}

void TfmMain::createSettingsPane() {
    QWidget* body = paClient->parentWidget();
    svSettings = new TNVXSplitView(body);
    svSettings->setObjectName(QStringLiteral("svSettings"));
    svSettings->SetPlacement(TNVXSplitView::svpRight);
    svSettings->SetOpenedWidth(SettingsOpenedWidth);
    svSettings->SetCompactWidth(PaneCompactWidth);
    QPalette palette = svSettings->palette();
    palette.setColor(QPalette::Window, QColor(228, 228, 228));
    svSettings->setPalette(palette);
    auto* layout = new QVBoxLayout(svSettings);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    catMenuSettings = new TNVCategoryButtons(svSettings);
    catMenuSettings->setObjectName(QStringLiteral("catMenuSettings"));
    catMenuSettings->SetImages(FontPictoListSettings);
    TButtonCategory* settings = catMenuSettings->Categories().Add();
    settings->SetCaption(QStringLiteral("SETTINGS"));
    for (TAction* action : {acFont, acLanguage, acColors, acShootingMap})
        settings->Items().Add()->SetAction(action);
    layout->addWidget(catMenuSettings);

    pnlSettings = makePanel(svSettings, "pnlSettings");
    auto* pageLayout = new QVBoxLayout(pnlSettings);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    catPanelSettings = new TNVCategoryButtons(pnlSettings);
    catPanelSettings->setObjectName(QStringLiteral("catPanelSettings"));
    catPanelSettings->SetImages(FontPictoListSettings);
    TButtonCategory* back = catPanelSettings->Categories().Add();
    back->Items().Add()->SetAction(acBack);
    // Fixed to the height of its single item, so that the rest of the panel is left to the
    // settings page below it.
    catPanelSettings->setFixedHeight(catPanelSettings->ContentHeight() + 2);
    pageLayout->addWidget(catPanelSettings);
    // a category of either list never stays collapsed
    for (TNVCategoryButtons* list : {catMenuSettings, catPanelSettings})
        TfrSettingsPages::KeepCategoriesExpanded(list);
    // the pages themselves come with CreateSettingsPages, below the back bar
    layout->addWidget(pnlSettings, 1);
}

void TfmMain::createWorkspace() {
    paClient->installEventFilter(this);

    // Builds one court column and hands its caption, box and picture back through the three
    // reference parameters, which are the form's own members. The left and right columns differ
    // only in their names.
    const auto column = [this](const char* name, const char* caption, const char* box, const char* picture,
                               QLabel*& captionBar, QScrollArea*& scrollBox, QLabel*& background) {
        QWidget* col = makePanel(paClient, name);
        captionBar = makeCaptionBar(col, caption);
        scrollBox = makeScrollBox(col, box);
        // The picture is a child of the viewport, beside the scrolled content, so it stays still
        // while the panels scroll over it. It is lowered beneath the content, and PlaceCaptions
        // gives it its size, to which the pixmap is stretched.
        background = new QLabel(scrollBox->viewport());
        background->setObjectName(QLatin1String(picture));
        background->setScaledContents(true);
        background->setAlignment(Qt::AlignCenter);
        background->lower();
        // The mouse can enter the court over the picture, the viewport or the content, so all
        // three are watched. The viewport's Resize event is also what makes the frames inside
        // follow the box's width.
        background->installEventFilter(this);
        scrollBox->viewport()->installEventFilter(this);
        scrollBox->widget()->installEventFilter(this);
        stackColumn(col, captionBar, scrollBox);
        col->installEventFilter(this);
        return col;
    };
    paLeft = column("paLeft", "stGiocInCampoLeft", "paCampoLeft", "imBackgroundLeft", stGiocInCampoLeft,
                    paCampoLeft, imBackgroundLeft);
    paRight = column("paRight", "stGiocInCampoRight", "paCampoRight", "imBackgroundRight", stGiocInCampoRight,
                     paCampoRight, imBackgroundRight);

    Splitter = makePanel(paClient, "Splitter");
    Splitter->setCursor(Qt::SplitVCursor);
    Splitter->installEventFilter(this);
    SplitterVert = makePanel(paClient, "SplitterVert");
    SplitterVert->setCursor(Qt::SplitHCursor);
    SplitterVert->installEventFilter(this);
    SplitterVert->hide();

    paBottom = makePanel(paClient, "paBottom");
    paBottom->installEventFilter(this);
    const auto bench = [this](const char* name, const char* caption, const char* box, QLabel*& captionBar,
                              QScrollArea*& scrollBox) {
        QWidget* panel = makePanel(paBottom, name);
        // BuildWorkspace replaces this text with the team's name in a two-team game.
        captionBar = makeCaptionBar(panel, caption, QStringLiteral("Substitutes"));
        scrollBox = makeScrollBox(panel, box);
        scrollBox->viewport()->installEventFilter(this);
        scrollBox->widget()->installEventFilter(this);
        stackColumn(panel, captionBar, scrollBox);
        return panel;
    };
    paBenchLeft = bench("paBenchLeft", "stBenchLeft", "sbBenchLeft", stBenchLeft, sbBenchLeft);
    paTabellone = makePanel(paBottom, "paTabellone");
    // placeBoard adds the scoreboard through its place's layout, so paTabellone needs one.
    // paRight, the other place, already has the layout made by stackColumn.
    auto* boardPlace = new QVBoxLayout(paTabellone);
    boardPlace->setContentsMargins(0, 0, 0, 0);
    paTabellone->installEventFilter(this);
    paBenchRight = bench("paBenchRight", "stBenchRight", "sbBenchRight", stBenchRight, sbBenchRight);
    // alignBottom reads the wanted bench width from the left bench itself. Until a scoreboard
    // exists nothing else sets that width, so it has to start with a usable value.
    paBenchLeft->resize(DesignBenchWidth, DesignBottomHeight);
    paBenchRight->resize(DesignBenchWidth, DesignBottomHeight);
    // The limits are kept on the splitters as properties. LayoutWorkspace replaces them, and
    // alignClient and the mouse handling read them back.
    Splitter->setProperty("MinSize", DesignSplitterMinSize);
    SplitterVert->setProperty("MinSize", DesignSplitterVertMinSize);
    m_bottomHeight = DesignBottomHeight;
}

void TfmMain::FormCreate() {
    // the scoreboard's digits: a missing font stops the start
    FTabellone::RegisterLedFont();
    // every recent game shows the ball
    pmRecent->OnMenuItemCreate = [this](TNVXPopupMenu*, QAction* item) {
        if (FontPictoList)
            item->setIcon(NVXImageProvider::Icon(
                FontPictoList, FontPictoList->GetIndexByName(QStringLiteral("basketball"))));
    };
    FFirstTime = true;
    catMenuItems->ContentChanged();
    ApplyStyle();

    setDefaultKeys();

    // the whole monitor less a margin for its scale, then maximized
    if (const QScreen* monitor = screen()) {
        // The margin grows with the scale: at a ratio of 1 a screen of 1920 x 1080 gives a window
        // of 1820 x 980, at a ratio of 2 the same logical size gives 1720 x 880. The result is not
        // allowed below the form's minimum size.
        const int margin = int(std::nearbyint(monitor->devicePixelRatio() * 100));
        setGeometry(0, 0, qMax(minimumWidth(), monitor->geometry().width() - margin),
                    qMax(minimumHeight(), monitor->geometry().height() - margin));
    }
    // The flag is added to the present state, so the geometry set above remains the one the window
    // returns to when it is no longer maximized.
    setWindowState(windowState() | Qt::WindowMaximized);

    RecentItem->SetCaption(QXConsts::MsgStrRecentGames());
    RecentItem->SetHint(QXConsts::MsgHintRecentGames());

    const QStringList gameFilters =
        NVXTranslators::FileFilterToNameFilters(QXConsts::MsgDialogFilter()).split(QStringLiteral(";;"));
    // The two filter lists are joined with the same bar that separates the entries inside them,
    // and only then converted and split into Qt's name filters. The open dialog thus also offers
    // the second list, while the two save dialogs get the game filters alone.
    const QStringList openFilters =
        NVXTranslators::FileFilterToNameFilters(QXConsts::MsgDialogFilter() + u'|' +
                                                QXConsts::MsgSquadraDialogFilter())
            .split(QStringLiteral(";;"));
    for (TFileDialogRequest* request : {&sd, &sdSaveAs, &odOpen}) {
        request->Parent = this;
        request->NameFilters = request == &odOpen ? openFilters : gameFilters;
        request->DefaultExt = QStringLiteral("qxgame");
    }
    RefreshRecentGames();
}

QString TfmMain::workingFolder() const {
    // Asked each time a dialog opens, not once at the start: the folder follows the games opened and
    // made since, and at the very first start the program's folder only appears when the first pass
    // unpacks the samples into it.
    QString folder = QXConfig::GetRegistry().DefaultWorkingPath();
    // Only an empty setting leads to the Courtlog folder. A configured folder that no longer
    // exists goes straight to the user's documents folder on the next line.
    if (folder.isEmpty()) NVWin32::ExpandPathMacros(0, QStringLiteral("{UserDocs}\\Courtlog\\"), folder);
    if (!QDir(folder).exists()) folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

void TfmMain::FormShow() {
    ResetWorkspace();
    // the stamped-PDF export is registered only when its engine answered the start-up probe
    FPDFStampAvailable = QXExports::HasExport(TQXExportKind::PDF);
}

// --- style and fonts -----------------------------------------------------------------------------------

void TfmMain::ApplyStyle() {
    // The style comes first and the frames last, so that they refresh with both the new style and
    // the recoloured icons in place.
    TStyleServices::Instance().SetActiveStyle(QXConfig::GetRegistry().StyleName());
    if (FontPictoList) QXUtils::ApplyIconColors(*FontPictoList);
    if (FontPictoListSettings) QXUtils::ApplyIconColors(*FontPictoListSettings);
    UpdateFramesGUI();
}

void TfmMain::UpdateFramesGUI() {
    // Frames are found by walking all of the form's descendants, not from a list kept by hand.
    // Hidden frames are reached too, so a player on the bench has an up-to-date court panel when
    // it is next shown.
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* player = qobject_cast<TfmPlayer*>(child))
            player->UpdateGUI();
        else if (auto* bench = qobject_cast<TfmRiserva*>(child))
            bench->UpdateGUI();
        else if (auto* board = qobject_cast<TfmTabellone*>(child))
            board->UpdateGUI();
    }
}

void TfmMain::UpdateFonts() {
    UpdateFramesGUI();
    QFont title = font();
    title.setBold(true);
    // The title uses a bold copy of the form's font, which itself is not changed.
    lblTitle->setFont(title);
    for (QLabel* bar : {stGiocInCampoLeft, stGiocInCampoRight, stBenchLeft, stBenchRight}) {
        // The font is set before StyleTitleText, which works on the bar after it has its new font.
        bar->setFont(font());
        CourtlogLib::StyleTitleText(bar);
    }
    // the scoreboard's size follows its font
    if (scoreboard()) LayoutWorkspace();
}

void TfmMain::ApplyFontToScreen() {
    // Reaches widgets that have no font of their own. Tooltips keep a separate font in Qt, hence
    // the second call.
    QApplication::setFont(font());
    QToolTip::setFont(font());
}

// --- properties ----------------------------------------------------------------------------------------

QString TfmMain::NomeFile() const {
    return QXConfig::GetConfig().NomeFile();
}

// The path is held by the configuration and not by the form. LoadCourtBackground reads it back to
// find the folder a team's picture is looked for in.
void TfmMain::SetNomeFile(const QString& value) {
    QXConfig::GetConfig().SetNomeFile(value);
    UpdateMainCaption();
}

// The two titles differ: the window's own carries the version, and the one in the top bar carries
// the document's path, with the dash left out when no document is open.
void TfmMain::UpdateMainCaption() {
    const QString title = QGuiApplication::applicationDisplayName();
    const CourtlogLib::TAppVersion& version = CourtlogLib::AppVersion();
    setWindowTitle(title +
                   Format(QStringLiteral(" %d.%d.%d"), {version.Major, version.Minor, version.Release}));
    const QString document = NomeFile();
    lblTitle->setText(document.isEmpty() ? title : title + QStringLiteral(" - ") + document);
}

void TfmMain::FitMenuPane() {
    const QFontMetrics metrics(catMenuItems->font());
    int widest = 0;
    TButtonCategories& categories = catMenuItems->Categories();
    for (int c = 0; c < categories.Count(); ++c) {
        TButtonCollection& items = categories.Items(c)->Items();
        for (int i = 0; i < items.Count(); ++i)
            widest = qMax(widest, metrics.horizontalAdvance(items.Items(i)->Caption()));
    }
    // the item's picture (a square of the button's height), its margins and the pane's scroll bar
    const int chrome = catMenuItems->ButtonHeight() + 2 * 12 +
                       catMenuItems->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, catMenuItems);
    // The pane only grows beyond its usual 200. With a button height of 32 and a scroll bar of 16
    // the extra is 32 + 24 + 16 = 72, so a widest caption of 150 opens the pane to 222 while one
    // of 100 leaves it at 200.
    SVMenu->SetOpenedWidth(qMax(MenuOpenedWidth, widest + chrome));
}

// Asks for the size the scoreboard would like, not the one it has. The present width is itself a
// result of the layout and would feed back into the next one.
int TfmMain::TabelloneWidth() const {
    const TfmTabellone* board = scoreboard();
    return board ? board->sizeHint().width() : DefaultTabelloneWidth;
}

int TfmMain::TabelloneHeight() const {
    const TfmTabellone* board = scoreboard();
    return board ? board->sizeHint().height() : DefaultTabelloneHeight;
}

// --- the active panel ---------------------------------------------------------------------------------

void TfmMain::SetActivePlayer(TfmPlayer* value) {
    // The three SetActive methods keep at most one panel active among players, benches and
    // scoreboard. Each switches off its own old panel, clears the other two kinds by passing null,
    // and only then activates the new one. The mutual calls cannot loop, because a null value
    // returns before it reaches the others.
    if (value == FActivePlayer) return;
    if (FActivePlayer) FActivePlayer->Deactivate();
    FActivePlayer = nullptr;
    if (!value) return;
    SetActiveRiserva(nullptr);
    SetActiveTabellone(nullptr);
    FActivePlayer = value;
    value->Activate();
}

void TfmMain::SetActiveRiserva(TfmRiserva* value) {
    // Entering the same bench again changes nothing, so its Activate is not repeated.
    if (value == FActiveRiserva) return;
    if (FActiveRiserva) FActiveRiserva->Deactivate();
    FActiveRiserva = nullptr;
    if (!value) return;
    SetActivePlayer(nullptr);
    SetActiveTabellone(nullptr);
    FActiveRiserva = value;
    value->Activate();
}

void TfmMain::SetActiveTabellone(TfmTabellone* value) {
    // Same order as in SetActivePlayer; BuildWorkspace also calls this with null before it deletes
    // the old scoreboard.
    if (value == FActiveTabellone) return;
    if (FActiveTabellone) FActiveTabellone->Deactivate();
    FActiveTabellone = nullptr;
    if (!value) return;
    SetActivePlayer(nullptr);
    SetActiveRiserva(nullptr);
    FActiveTabellone = value;
    value->Activate();
}

void TfmMain::TryToCloseMenu() {
    // Closes nothing by itself. Starting a QTimer that is already running begins its second anew,
    // so repeated mouse moves over the panels put the timeout off.
    MenuTimer->start();
    SettingsTimer->start();
}

void TfmMain::connectPlayerFrame(TfmPlayer* frame) {
    connect(frame, &TfmPlayer::Hovered, this, NVXGuard::Slot([this](TfmPlayer* panel) {
                SetActivePlayer(panel);
                TryToCloseMenu();
            }));
    connect(frame, &TfmPlayer::MenuCloseRequested, this, NVXGuard::Slot([this] { TryToCloseMenu(); }));
}

void TfmMain::connectBenchFrame(TfmRiserva* frame) {
    // The captured frame is also the sender, and Qt drops the connection when the sender is
    // destroyed, so the lambda cannot run with a deleted frame.
    connect(frame, &TfmRiserva::Entered, this, NVXGuard::Slot([this, frame] {
                SetActiveRiserva(frame);
                TryToCloseMenu();
            }));
}

void TfmMain::connectScoreboard(TfmTabellone* frame) {
    connect(frame, &TfmTabellone::Entered, this, NVXGuard::Slot([this, frame] {
                SetActiveTabellone(frame);
                TryToCloseMenu();
            }));
}

// --- the workspace ------------------------------------------------------------------------------------

void TfmMain::ResetWorkspace() {
    // without a game no frame stays: each showed an object of the game that is gone
    if (!Partita) freeFrames();
    // With no team the default picture for that side is loaded, and the layout below treats a
    // missing game as a two-team one. An empty workspace therefore shows two courts.
    LoadCourtBackground(imBackgroundLeft, nullptr);
    LoadCourtBackground(imBackgroundRight, nullptr);
    LayoutWorkspace();
}

void TfmMain::freeFrames() {
    // Called when the game is already gone, so the frames are found through the widgets that hold
    // them. They are gathered first and deleted together at the end, after the searches are done.
    QList<QWidget*> frames;
    for (const QScrollArea* box : {paCampoLeft, paCampoRight, sbBenchLeft, sbBenchRight})
        frames << box->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The scoreboard may stand in either place, depending on the kind of game. Only scoreboards
    // are taken here, because paRight's other children are the column's caption and scroll box,
    // which must stay.
    for (QWidget* place : {paTabellone, paRight})
        for (TfmTabellone* board : place->findChildren<TfmTabellone*>(Qt::FindDirectChildrenOnly))
            frames << board;
    qDeleteAll(frames);
}

void TfmMain::ResetScrollRanges() {
    for (QScrollArea* box : {paCampoLeft, paCampoRight, sbBenchLeft, sbBenchRight}) {
        // The minimum has to go first: a resize is held to the minimum size, so the range of the
        // previous game would otherwise survive.
        box->widget()->setMinimumSize(0, 0);
        box->widget()->resize(0, 0);
        box->horizontalScrollBar()->setValue(0);
        box->verticalScrollBar()->setValue(0);
    }
}

void TfmMain::RefreshScoreboard() {
    TfmTabellone* board = scoreboard();
    // A scoreboard is only found through a game, so past this test Partita can be used without a
    // check of its own.
    if (!board) return;
    board->UpdateGUI();
    Partita->RefreshTabellone();
    board->update();
}

// Needs a game to be set already, as Partita is used without a test. The order is: teams and
// captions, a new scoreboard, the layout, then the player frames, whose size is taken from that
// layout. In a one-team game the right team is ignored.
void TfmMain::BuildWorkspace(TQXTeam* left, TQXTeam* right) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Hidden while the frames are made, so that they do not appear and move one by one.
    const QList<QWidget*> containers{paCampoLeft, paCampoRight, sbBenchLeft, sbBenchRight};
    for (QWidget* container : containers)
        container->hide();
    // Runs on each way out, also when creating a frame throws, so the boxes come back and the wait
    // cursor is not left on. The list is declared before the guard and so still exists when the
    // guard runs.
    const auto restore = qScopeGuard([&] {
        for (QWidget* container : containers)
            container->show();
        QApplication::restoreOverrideCursor();
    });

    // The caption methods read the two team members and take no parameters, so these have to be
    // set before they are called.
    FSquadraLeft = left;
    ResetScrollRanges();
    if (Partita->DoubleTeam()) {
        FSquadraRight = right;
        UpdateDoubleTeamCaptions();
    } else {
        FSquadraRight = nullptr;
        UpdateSingleTeamCaptions();
    }

    // Deactivates the old scoreboard while it still exists; the next line deletes it.
    SetActiveTabellone(nullptr);
    delete dynamic_cast<TfmTabellone*>(Partita->FrameTabellone());
    // The form is only its first parent; placeBoard moves it to the bottom row or the right
    // column. It must be registered with the game before LayoutWorkspace, which finds it through
    // scoreboard().
    auto* board = new TfmTabellone(this, Partita.get());
    Partita->SetFrameTabellone(board);
    connectScoreboard(board);

    LayoutWorkspace();
    RefreshScoreboard();
    // Paints at once instead of waiting for the event loop, so the scoreboard is complete on
    // screen while the player frames are still being made.
    board->repaint();

    // CreateTeamFrames deletes the old frames, so the active ones are let go first.
    SetActivePlayer(nullptr);
    SetActiveRiserva(nullptr);
    if (Partita->DoubleTeam()) {
        CreateTeamFrames(left, paCampoLeft, sbBenchLeft);
        CreateTeamFrames(right, paCampoRight, sbBenchRight);
    } else {
        // With one team the right column serves as the bench, and the bottom row with its two
        // bench boxes is hidden.
        CreateTeamFrames(left, paCampoLeft, paCampoRight);
    }
    // The new panels already match this status, so RefreshPanelsOnStatusChange acts only on a
    // later change.
    m_panelsStatus = Partita->Status();
    if (QWidget* focused = focusWidget()) focused->clearFocus();
}

void TfmMain::RefreshPanelsOnStatusChange() {
    // Cheap to call often: it returns unless the status differs from the one last applied. Players
    // without a court panel are skipped, because the cast below then gives null.
    if (!Partita || Partita->Status() == m_panelsStatus) return;
    m_panelsStatus = Partita->Status();
    // the clock's next tick refreshes only the players on court, and not at once: the scout would
    // click into panels that still refuse. Only the input state is refreshed: a whole refresh would
    // close the situation dialog a panel may be lent to.
    for (TQXTeam* team : {Partita->Team(), Partita->Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i)
            if (auto* panel = dynamic_cast<TfmPlayer*>(team->Players(i)->FrameInCampo()))
                panel->SetReadOnly(!team->Players(i)->CanRecordEvents());
}

// Each player gets both a court panel and a bench row, of which one is shown at a time according
// to IsInCampo. A substitution can then swap their visibility without building frames.
void TfmMain::CreateTeamFrames(TQXTeam* team, QScrollArea* courtBox, QScrollArea* benchBox) {
    const int count = team->PlayersCount();
    FProgress::TProgressScope progress(NVLibMessages::MsgOperationInProgress(), count, false, 1);
    QWidget* court = courtBox->widget();
    QWidget* bench = benchBox->widget();
    // One size for the whole team, taken from the window and the bottom row's present height. This
    // is why BuildWorkspace lays the workspace out before it comes here.
    const QSize frameSize = courtFrameSize(courtBox);
    for (int i = 0; i < count; ++i) {
        TQXPlayer* player = team->Players(i);
        FProgress::StepProgress(1, Format(QXConsts::MsgGenerazioneMappaGiocatore(), {player->Description()}));

        // The player's frame from an earlier build is removed before its successor is registered;
        // deleting null does nothing, so the first build needs no special case.
        delete dynamic_cast<TfmPlayer*>(player->FrameInCampo());
        auto* onCourt = new TfmPlayer(court, player, true);
        // Names follow the team's label and the player's index from zero: the third player of a
        // team labelled A gets fmPlayerA2.
        onCourt->setObjectName(QStringLiteral("fmPlayer") + team->Lable() + QString::number(i));
        onCourt->resize(frameSize);
        player->SetFrameInCampo(onCourt);
        connectPlayerFrame(onCourt);
        onCourt->SetVisible(player->IsInCampo());
        onCourt->UpdateGUI();

        delete dynamic_cast<TfmRiserva*>(player->FrameInBench());
        auto* onBench = new TfmRiserva(bench, player);
        onBench->setObjectName(QStringLiteral("fmRiserva") + team->Lable() + QString::number(i));
        onBench->resize(benchBox->viewport()->width(), onBench->height());
        player->SetFrameInBench(onBench);
        connectBenchFrame(onBench);
        onBench->SetVisible(!player->IsInCampo());
        onBench->UpdateGUI();

        // Comes after both frames are registered with the player, since they are reached through
        // it.
        player->RefreshFrames(rmUpdatePhoto | rmUpdateMap);
    }
    // The ranges are set once, when all frames are in place, not for each player.
    FPlayer::UpdatePlayerScrollRange(courtBox);
    FRiserva::UpdateBenchScrollRange(benchBox);
}

// Decides the wanted sizes and leaves the placing to alignClient. It sets the right column's width
// on each call, and the bottom row's height when a two-team game has a scoreboard, so a splitter
// the user has moved returns to the computed place, for example when the window is resized.
void TfmMain::LayoutWorkspace() {
    using namespace FMainModern;
    SplitterVert->hide();
    // No game counts as two teams, so the empty window shows both courts and the bottom row.
    const bool doubleTeam = !Partita || Partita->DoubleTeam();
    TfmTabellone* board = scoreboard();
    TWorkspaceInput input;
    input.ClientWidth = paClient->width();
    input.ClientHeight = paClient->height();
    input.DoubleTeam = doubleTeam;
    input.HasScoreboard = board != nullptr;
    input.TabelloneWidth = TabelloneWidth();
    input.TabelloneHeight = TabelloneHeight();
    // Remembered before the scoreboard is placed. Placing it can post a LayoutRequest, and
    // eventFilter lays out again only if the size hint differs from this one, which keeps the two
    // from calling each other endlessly.
    m_boardSize = board ? board->sizeHint() : QSize();
    const TWorkspaceLayout layout = ComputeWorkspaceLayout(input);

    if (doubleTeam) {
        // Only the width matters here: alignClient reads it back as the left column's wanted width
        // and sets the height itself. The bench widths below are passed on to alignBottom in the
        // same way.
        paLeft->resize(layout.LeftWidth, paLeft->height());
        m_rightWidth = layout.RightWidth;
        if (board) {
            Splitter->setProperty("MinSize", layout.SplitterMinSize);
            m_bottomHeight = layout.BottomHeight;
            paBenchLeft->resize(layout.BenchWidth, paBenchLeft->height());
            paBenchRight->resize(layout.BenchWidth, paBenchRight->height());
            placeBoard(board, paTabellone);
        }
    } else {
        SplitterVert->setProperty("MinSize", layout.SplitterVertMinSize);
        SplitterVert->show();
        if (board) {
            placeBoard(board, paRight);
            m_rightWidth = layout.RightWidth;
        } else {
            m_rightWidth = layout.RightWidth;
        }
    }
    // Visibility is settled before alignClient, which leaves room only for the parts that are
    // shown.
    paBottom->setVisible(layout.BottomVisible);
    Splitter->setVisible(layout.BottomVisible);
    alignClient();
    PlaceCaptions();
}

// paClient's children docked as the workspace has them: the bottom row (with the splitter above it)
// across the whole width, the right column (with its splitter in a one-team game) at the right, the left
// column at the left, taking the rest in a one-team game.
void TfmMain::alignClient() {
    const int w = paClient->width();
    const int h = paClient->height();
    int bottom = h;
    // isVisibleTo tells whether the row would show once paClient does, so the layout is also right
    // while the window itself is still hidden.
    if (paBottom->isVisibleTo(paClient)) {
        // With a height of 700 and a minimum of 110 the row may take from 110 to 700 - 110 - 10 =
        // 580. A wanted 222 is kept, while 650 is cut to 580 and leaves 110 above the splitter. In
        // a very low window the qMin and qMax keep the lower bound from passing the upper one,
        // which qBound requires.
        const int minSize = Splitter->property("MinSize").toInt();
        const int bottomHeight =
            qBound(qMin(minSize, h), m_bottomHeight, qMax(minSize, h - minSize - SplitterHeight));
        paBottom->setGeometry(0, h - bottomHeight, w, bottomHeight);
        Splitter->setGeometry(0, h - bottomHeight - SplitterHeight, w, SplitterHeight);
        bottom = Splitter->y();
        // Called directly because the bench widths may have changed while the row's size has not,
        // and then no Resize event would come.
        alignBottom();
    }
    const bool doubleTeam = !Partita || Partita->DoubleTeam();
    const int rightWidth = qMin(m_rightWidth, w);
    paRight->setGeometry(w - rightWidth, 0, rightWidth, bottom);
    int leftEnd = paRight->x();
    if (SplitterVert->isVisibleTo(paClient)) {
        SplitterVert->setGeometry(leftEnd - SplitterVertWidth, 0, SplitterVertWidth, bottom);
        leftEnd = SplitterVert->x();
    }
    // For a width of 1441 two teams get 720 each, and the odd pixel stays free between the
    // columns. One team gets what the right column and its splitter leave: 1441 - 350 - 4 = 1087.
    const int leftWidth = doubleTeam ? qMin(paLeft->width(), leftEnd) : leftEnd;
    paLeft->setGeometry(0, 0, leftWidth, bottom);
}

void TfmMain::placeBoard(TfmTabellone* board, QWidget* place) {
    if (board->parentWidget() != place) board->setParent(place);
    // LayoutWorkspace runs many times for the same scoreboard, so it is added only when the layout
    // does not hold it yet.
    if (place->layout()->indexOf(board) < 0) place->layout()->addWidget(board);
    // Qt hides a widget when it is given a new parent, so it has to be shown again.
    board->show();
}

TfmTabellone* TfmMain::scoreboard() const {
    // The game holds the pointer to its scoreboard and the form keeps none. The result is null
    // without a game as well as for a game that has no scoreboard yet.
    return Partita ? dynamic_cast<TfmTabellone*>(Partita->FrameTabellone()) : nullptr;
}

// The frames of a scroll box are as wide as its viewport, as the boxes of the court columns and benches
// stack them; the box's range follows.
void TfmMain::fitFramesToBox(QScrollArea* box) {
    const int width = box->viewport()->width();
    const QSize panelSize = courtFrameSize(box);
    // The kind of frame decides, not the box, because the right column holds court panels in a
    // two-team game and bench rows in a one-team game. An empty box takes the bench branch.
    bool court = false;
    for (QWidget* frame : box->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<TfmPlayer*>(frame)) {
            court = true;
            if (frame->size() != panelSize) frame->resize(panelSize);
        } else if (frame->width() != width) {
            frame->resize(width, frame->height());
        }
    }
    // a box holds either kind of frame: the other kind's range would undo this one's
    if (court)
        FPlayer::UpdatePlayerScrollRange(box);
    else
        FRiserva::UpdateBenchScrollRange(box);
}

// Five on-court panels fill a court column: the window's client height less the title bar, the column's
// caption and, with two teams, the bottom row and its splitter.
QSize TfmMain::courtFrameSize(const QScrollArea* courtBox) const {
    FPlayer::TCourtColumn column;
    // The window's full height is used and the other parts are passed separately, so the result
    // does not depend on whether the column itself has already been resized.
    column.ClientHeight = height();
    column.TitleHeight = panlTop->height();
    column.CaptionStripHeight = CaptionBarHeight;
    column.CaptionStripWidth = courtBox->viewport()->width();
    column.DoubleTeam = Partita && Partita->DoubleTeam();
    column.BottomPanelHeight = paBottom->height();
    column.SplitterHeight = SplitterHeight;
    return FPlayer::CourtFrameSize(column);
}

void TfmMain::alignBottom() {
    const int w = paBottom->width();
    const int h = paBottom->height();
    // Both benches take the left one's width. In a row 1441 wide, benches of 543 leave 355 for the
    // scoreboard. The limit of half the row keeps the benches from overlapping when the window is
    // narrow, where the scoreboard's place may shrink to nothing.
    const int benchWidth = qMin(paBenchLeft->width(), w / 2);
    paBenchLeft->setGeometry(0, 0, benchWidth, h);
    paBenchRight->setGeometry(w - benchWidth, 0, benchWidth, h);
    paTabellone->setGeometry(benchWidth, 0, qMax(0, w - 2 * benchWidth), h);
}

void TfmMain::PlaceCaptions() {
    const auto place = [](QWidget* column, QLabel* caption, QLabel* picture) {
        // The picture lies in the viewport, which begins under the caption, so it starts at zero
        // and is shorter than the column by the caption's height.
        picture->setGeometry(0, 0, column->width(), column->height() - caption->height());
    };
    place(paLeft, stGiocInCampoLeft, imBackgroundLeft);
    // In a one-team game the right column is a bench whose picture has been cleared, so there is
    // nothing to place.
    if (!Partita || Partita->DoubleTeam()) place(paRight, stGiocInCampoRight, imBackgroundRight);
}

// --- captions and pictures ---------------------------------------------------------------------------

void TfmMain::UpdateDoubleTeamCaptions() {
    LoadCourtBackground(imBackgroundLeft, FSquadraLeft);
    LoadCourtBackground(imBackgroundRight, FSquadraRight);
    stGiocInCampoLeft->setText(Format(QXConsts::MsgGiocatoriInCampo(), {upperDescription(FSquadraLeft)}));
    stGiocInCampoRight->setText(Format(QXConsts::MsgGiocatoriInCampo(), {upperDescription(FSquadraRight)}));
    stBenchLeft->setText(Format(QXConsts::MsgGiocatoriInPanchina(), {upperDescription(FSquadraLeft)}));
    stBenchRight->setText(Format(QXConsts::MsgGiocatoriInPanchina(), {upperDescription(FSquadraRight)}));
}

void TfmMain::UpdateSingleTeamCaptions() {
    // The picture is named here because a single team does not use the one for the left side. The
    // right column is the same team's bench and gets no picture.
    LoadCourtBackground(imBackgroundLeft, FSquadraLeft, QStringLiteral("court.bmp"));
    imBackgroundRight->clear();
    if (Partita && FSquadraLeft) {
        stGiocInCampoLeft->setText(Format(QXConsts::MsgGiocatoriInCampo(), {upperDescription(FSquadraLeft)}));
        stGiocInCampoRight->setText(
            Format(QXConsts::MsgGiocatoriInPanchina(), {upperDescription(FSquadraLeft)}));
    } else {
        stGiocInCampoLeft->setText(Format(QXConsts::MsgGiocatoriInCampo(), {QString()}));
        stGiocInCampoRight->setText(Format(QXConsts::MsgGiocatoriInPanchina(), {QString()}));
        m_rightWidth = paClient->width() / 3;
    }
}

void TfmMain::LoadCourtBackground(QLabel* picture, TQXTeam* team, const QString& name) {
    // Without a name the file is called after the label, as in imBackgroundLeft.bmp.
    const QString defaultName = name.isEmpty() ? picture->objectName() + QStringLiteral(".bmp") : name;
    QString candidate;
    // the team's own picture stands beside the game; a name from the document that leads elsewhere
    // on the disk is not read
    if (team && !team->Background().isEmpty())
        candidate = NVStrUtils::PathInsideFolder(QFileInfo(NomeFile()).absolutePath(), team->Background());
    if (candidate.isEmpty() || !QFileInfo::exists(candidate))
        candidate = QXConfig::GetConfig().DesktopImagesPathDelim() + defaultName;
    // A file that is missing or cannot be read leaves the pixmap null, and the label is then
    // cleared so that the previous game's picture does not stay. A team picture that exists but
    // cannot be read also ends here, without a second try at the default one.
    QPixmap pixmap;
    if (QFileInfo::exists(candidate)) pixmap.load(candidate);
    if (pixmap.isNull())
        picture->clear();
    else
        picture->setPixmap(pixmap);
}

// --- events ----------------------------------------------------------------------------------------------

void TfmMain::keyPressEvent(QKeyEvent* event) {
    // Escape is accepted and goes no further, so neither the base class nor a parent acts on it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TfmBase::keyPressEvent(event);
}

// Where the mouse shows no panel: a court column's picture (seen through its box's content) or a bench box.
bool TfmMain::isNeutralGround(const QObject* watched) const {
    // The left box is always a court and is covered by this call. The right box is also in the
    // list below, because in a one-team game it is a bench and isCourtPicture refuses it.
    if (isCourtPicture(watched)) return true;
    for (const QScrollArea* box : {paCampoRight, sbBenchLeft, sbBenchRight})
        if (watched == box->viewport() || watched == box->widget()) return true;
    return false;
}

bool TfmMain::isCourtPicture(const QObject* watched) const {
    if (watched == imBackgroundLeft || watched == paCampoLeft->widget() || watched == paCampoLeft->viewport())
        return true;
    // the right column shows a court only in a two-team game
    const bool rightCourt = !Partita || Partita->DoubleTeam();
    return rightCourt && (watched == imBackgroundRight || watched == paCampoRight->widget() ||
                          watched == paCampoRight->viewport());
}

QScrollArea* TfmMain::boxOfViewport(const QObject* watched) const {
    for (QScrollArea* box : {paCampoLeft, paCampoRight, sbBenchLeft, sbBenchRight})
        if (watched == box->viewport()) return box;
    return nullptr;
}

bool TfmMain::eventFilter(QObject* watched, QEvent* event) {
    // While the form is being destroyed the members used below may point to deleted widgets, so
    // the event goes straight to the base class.
    if (m_destroying) return TfmBase::eventFilter(watched, event);
    // The guarded part only reacts to events. A return inside it leaves the lambda and not the
    // filter, so the base class still gets the event.
    NVXGuard::Run([&] {
        const QEvent::Type type = event->type();
        if (type == QEvent::LayoutRequest && (watched == paTabellone || watched == paRight)) {
            // the scoreboard asks for another size (a new font, longer lists): the workspace follows
            if (TfmTabellone* board = scoreboard(); board && board->sizeHint() != m_boardSize)
                LayoutWorkspace();
        } else if (type == QEvent::Resize) {
            // The order follows the chain of sizes: the body sets paClient's geometry, for example
            // 1531 - 90 = 1441 wide, whose own Resize event runs the layout, which in turn resizes
            // the columns, the bottom row and the viewports.
            if (watched == paClient)
                LayoutWorkspace();
            else if (paClient && watched == paClient->parentWidget())
                paClient->setGeometry(PaneCompactWidth, 0,
                                      qMax(0, static_cast<QWidget*>(watched)->width() - 2 * PaneCompactWidth),
                                      static_cast<QWidget*>(watched)->height());
            else if (watched == paLeft)
                PlaceCaptions();
            else if (watched == paBottom)
                alignBottom();
            else if (watched == paRight && Partita && !Partita->DoubleTeam())
                paRight->update();
            else if (auto* box = boxOfViewport(watched))
                fitFramesToBox(box);
        } else if (type == QEvent::Enter && isNeutralGround(watched)) {
            // The mouse has left the panels for bare ground, so none of the three kinds stays
            // active.
            SetActivePlayer(nullptr);
            SetActiveRiserva(nullptr);
            SetActiveTabellone(nullptr);
            if (isCourtPicture(watched) && Partita) {
                // Unlike TryToCloseMenu, this starts a timer only for a pane that is open.
                if (SVMenu->Opened()) MenuTimer->start();
                if (svSettings->Opened()) SettingsTimer->start();
            }
        } else if ((watched == Splitter || watched == SplitterVert) && type == QEvent::MouseButtonPress) {
            // Kept in the splitter's own coordinates, so the same point stays under the mouse
            // while the splitter moves.
            m_grip = static_cast<QMouseEvent*>(event)->position().toPoint();
        } else if ((watched == Splitter || watched == SplitterVert) && type == QEvent::MouseMove) {
            // the splitter follows the dragging mouse, keeping the point it was taken by under it; the
            // release leaves it where the last move put it
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) return;
            auto* splitter = static_cast<QWidget*>(watched);
            // The new corner is where the splitter must go for the grip to be under the mouse.
            // With a client height of 700 and the splitter at 468, a drag of 20 down gives 488 and
            // a bottom row of 700 - 488 - 10 = 202.
            const QPoint topLeft = splitter->mapTo(paClient, mouse->position().toPoint() - m_grip);
            const int minSize = splitter->property("MinSize").toInt();
            // The bottom row is held only to its minimum here, since alignClient applies the upper
            // limit. The right column gets both limits at once: 1441 wide with a minimum of 240
            // allows 240 to 1201.
            if (splitter == Splitter)
                m_bottomHeight = qMax(minSize, paClient->height() - topLeft.y() - SplitterHeight);
            else
                m_rightWidth = qBound(minSize, paClient->width() - topLeft.x() - SplitterVertWidth,
                                      qMax(minSize, paClient->width() - minSize));
            // Not LayoutWorkspace, which would compute the sizes again and undo the drag.
            alignClient();
            PlaceCaptions();
        }
    });
    return TfmBase::eventFilter(watched, event);
}
