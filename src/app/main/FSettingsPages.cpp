/*
 * Four stacked pages let the user edit preferences, and an edit reaches the registry object only
 * through the Apply method of its page. ShowPage fills a page and makes it current; from then on a
 * change in a control leads to UpdateActions, which compares the controls with the stored values
 * and enables or disables the bound commands. The three loaded flags keep a page that was never
 * filled from counting as changed. The country page takes a longer path: its Apply asks, closes
 * the window, stores the country, and the functions at the end then start the program again.
 */
#include "app/main/FSettingsPages.h"

#include "app/shell/QXUtils.h"
#include "controls/base/MessageDialogTypes.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/edits/NVXToggleSwitch.h"
#include "controls/buttons/StyledButton.h"
#include "core/NVGraphicUtils.h"
#include "core/NVLibMessages.h"
#include "model/QXConsts.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QSlider>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// These are pixel sizes: ApplyFont hands the slider's value to setPixelSize, so the two bounds
// also limit what the page can store.
constexpr int kMinFontSize = 12;
constexpr int kMaxFontSize = 16;

// One row describes one swatch: the object name of its label, the colour attribute it edits and
// its text. A row's index is shared with Swatches and m_swatchColors, so reordering the table
// reorders the page with no other change. A new row needs kSwatchCount raised as well; a count
// larger than the table would leave rows with null names.
struct TSwatchInfo {
    const char* Name;
    TColorAttribute Attribute;
    const char* Caption;
};

// In the order the page shows them.
constexpr TSwatchInfo kSwatches[TfrSettingsPages::kSwatchCount] = {
    {"OK_Color", caOK, "Field goal made"},
    {"KO_Color", caKO, "Field goal failed"},
    {"Perc_Color", caPerc, "% Field goal"},
    {"Positive_Color", caPositive, "Positive events"},
    {"Negative_Color", caNegative, "Negative Events"},
    {"Total_Color", caTotal, "Total points"},
    {"Position_Color", caPosition, "Position"},
    {"Score_Color", caScore, "Score"},
    {"Time_Color", caTime, "Time"},
    {"Foul_Color", caFoul, "Foul"},
    {"Neutral_Color", caNeutral, "Neutral"},
};

// The layout installs itself on the page when it is constructed, and a widget takes only one
// layout, so call this once per page.
QVBoxLayout* pageLayout(QWidget* page) {
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    return layout;
}

// The button gets only its name here; its command is attached later by BindActions.
TStyledButton* makeButton(QWidget* parent, const char* name) {
    auto* button = new TStyledButton(parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The page's buttons in a row at its foot, on the right.
void addButtonRow(QVBoxLayout* layout, std::initializer_list<TStyledButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (TStyledButton* button : buttons)
        row->addWidget(button);
    layout->addLayout(row);
}

// A row of the font list as tall as its name needs in its own font. A font's declared ascent and
// descent need not hold its glyphs: the seven-segment faces draw well above and below them, and a row
// sized by the declared height cuts them and runs into its neighbours. The line (with the faces that
// stand in for the letters a font lacks) is centred in its row, so the row grows by twice what the ink
// overshoots the line on either side.
class TFontNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Starts from the standard hint and only ever raises its height. The glyphs' real extent is
    // measured against the line that Qt lays out for the same text and font.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // LoadFontPage sets a font on each item, and it arrives here through FontRole; an item
        // without one is measured in the view's font.
        const QVariant own = index.data(Qt::FontRole);
        const QFont font = own.canConvert<QFont>() ? own.value<QFont>() : option.font;
        const QString text = index.data(Qt::DisplayRole).toString();
        QTextLayout layout(text, font);
        // No width is set, so endLayout finishes the line unbroken; its metrics are read only
        // after that.
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) return size;
        // The rectangle is relative to the baseline with y growing downwards, so ink above the
        // baseline has a negative top.
        const QRectF ink = QFontMetricsF(font).tightBoundingRect(text);
        // With an ascent of 12, a descent of 4 and ink from -15 to 5, the overshoot is 3 above and
        // 1 below, so 3 is taken. The line is 16 high, which gives 16 + 2 * 3 + 2 * 2 = 26. Ink
        // that stays inside the line gives 0, never a negative value that would shrink the row.
        const qreal overshoot = std::max({0.0, -ink.top() - line.ascent(), ink.bottom() - line.descent()});
        const int needed = int(std::ceil(line.height() + 2 * overshoot)) + 2 * kInkMargin;
        size.setHeight(qMax(size.height(), needed));
        return size;
    }

private:
    // Room kept free above and below the ink, so that neighbouring names never touch.
    static constexpr int kInkMargin = 2;
};

// Returns a reference to the one replacement shared by RestartProgram and SetRestartProgram. As a
// local static it is created empty on first use, whatever the order in which other static objects
// are set up.
FSettingsPages::TRestartProgram& restartProgram() {
    static FSettingsPages::TRestartProgram restart;
    return restart;
}

} // namespace

// The pages are built before any command is bound. Until BindActions runs, m_actions holds null
// pointers, which UpdateActions skips.
TfrSettingsPages::TfrSettingsPages(TQXRegistry& registry, TQXConfig& config, QWidget* parent)
    : TfrBase(parent), m_registry(registry), m_config(config) {
    setObjectName(QStringLiteral("frSettingsPages"));
    pcSettings = new QStackedWidget(this);
    pcSettings->setObjectName(QStringLiteral("pcSettings"));
    tsFont = makeFontPage();
    tsCountry = makeCountryPage();
    tsColors = makeColorsPage();
    tsShootingMap = makeShootingMapPage();
    for (QWidget* page : {tsFont, tsCountry, tsColors, tsShootingMap})
        pcSettings->addWidget(page);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcSettings);
    followBackground();
    FinishCreate();
}

TfrSettingsPages::~TfrSettingsPages() = default;

// Builds the controls but leaves the font list empty; LoadFontPage fills it when the page is first
// opened.
QWidget* TfrSettingsPages::makeFontPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsFont"));
    page->setWindowTitle(QStringLiteral("Font"));
    QVBoxLayout* layout = pageLayout(page);

    lblFontSize = new QLabel(page);
    lblFontSize->setObjectName(QStringLiteral("lblFontSize"));
    tbFontSize = new QSlider(Qt::Horizontal, page);
    tbFontSize->setObjectName(QStringLiteral("tbFontSize"));
    tbFontSize->setRange(kMinFontSize, kMaxFontSize);
    tbFontSize->setPageStep(1);
    tbFontSize->setTickPosition(QSlider::TicksBelow);
    tbFontSize->setTickInterval(1);
    // The value is set before valueChanged is connected, so no signal reaches UpdateActions while
    // the other pages are still unbuilt. The label therefore needs its own call to showFontSize.
    tbFontSize->setValue(kMinFontSize);
    showFontSize(kMinFontSize);
    connect(tbFontSize, &QSlider::valueChanged, this, NVXGuard::Slot([this](int size) {
                showFontSize(size);
                UpdateActions();
            }));

    lbFonts = new QListWidget(page);
    lbFonts->setObjectName(QStringLiteral("lbFonts"));
    // The rows differ in height, as TFontNameDelegate measures each one. With uniform sizes the
    // view would use one row's hint for the whole list.
    lbFonts->setUniformItemSizes(false);
    lbFonts->setItemDelegate(new TFontNameDelegate(lbFonts));
    connect(lbFonts, &QListWidget::currentRowChanged, this, NVXGuard::Slot([this] { UpdateActions(); }));

    btApplyFont = makeButton(page, "btApplyFont");
    layout->addWidget(lblFontSize);
    layout->addWidget(tbFontSize);
    layout->addWidget(lbFonts, 1);
    addButtonRow(layout, {btApplyFont});
    return page;
}

QWidget* TfrSettingsPages::makeCountryPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsCountry"));
    page->setWindowTitle(QStringLiteral("Language/Country"));
    QVBoxLayout* layout = pageLayout(page);
    cbCountry = new TNVCategoryButtons(page);
    cbCountry->setObjectName(QStringLiteral("cbCountry"));
    KeepCategoriesExpanded(cbCountry);
    btApplyCountry = makeButton(page, "btApplyCountry");
    layout->addWidget(cbCountry, 1);
    addButtonRow(layout, {btApplyCountry});
    return page;
}

// Creates the swatches in table order with captions only. Their colours come from
// LoadColorSwatches, and clicks on them reach eventFilter, because a QLabel has no clicked signal.
QWidget* TfrSettingsPages::makeColorsPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsColors"));
    page->setWindowTitle(QStringLiteral("Colors"));
    QVBoxLayout* layout = pageLayout(page);
    layout->setSpacing(4);
    for (int i = 0; i < kSwatchCount; ++i) {
        auto* swatch = new QLabel(QLatin1String(kSwatches[i].Caption), page);
        swatch->setObjectName(QLatin1String(kSwatches[i].Name));
        swatch->setMargin(5);
        swatch->setIndent(4);
        swatch->setFrameShape(QFrame::Box);
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->installEventFilter(this);
        Swatches[size_t(i)] = swatch;
        layout->addWidget(swatch);
    }
    layout->addStretch(1);
    btResetColors = makeButton(page, "btResetColors");
    btApplyColor = makeButton(page, "btApplyColor");
    addButtonRow(layout, {btResetColors, btApplyColor});
    return page;
}

// Every control here reports its changes to UpdateActions, including those made by
// LoadShootingMapPage; m_shootingMapLoaded keeps the first of these from enabling Apply.
QWidget* TfrSettingsPages::makeShootingMapPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tsShootingMap"));
    page->setWindowTitle(QStringLiteral("Shooting map"));
    QVBoxLayout* layout = pageLayout(page);
    const auto makeSwitch = [&](const char* name, const QString& on, const QString& off) {
        auto* toggle = new TNVXToggleSwitch(page);
        toggle->setObjectName(QLatin1String(name));
        toggle->SetStateCaptionOn(on);
        toggle->SetStateCaptionOff(off);
        connect(toggle, &QAbstractButton::toggled, this, NVXGuard::Slot([this] { UpdateActions(); }));
        layout->addWidget(toggle);
        return toggle;
    };
    tswColors = makeSwitch("tswColors", QStringLiteral("Different colors"), QStringLiteral("Same colors"));
    tswScreen = makeSwitch("tswScreen", QStringLiteral("Full screen"), QStringLiteral("Window"));
    rgSimbolSize = new TNVXRadioGroup(page);
    rgSimbolSize->setObjectName(QStringLiteral("rgSimbolSize"));
    rgSimbolSize->setTitle(QStringLiteral("Symbol size"));
    rgSimbolSize->SetItems({QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large")});
    connect(rgSimbolSize, &TNVXRadioGroup::itemIndexChanged, this,
            NVXGuard::Slot([this] { UpdateActions(); }));
    layout->addWidget(rgSimbolSize);
    layout->addStretch(1);
    btApplyShootingMap = makeButton(page, "btApplyShootingMap");
    addButtonRow(layout, {btApplyShootingMap});
    return page;
}

// Can be called repeatedly: the new set replaces the old one as a whole. A null action is stored
// as it is, and UpdateActions passes over it.
void TfrSettingsPages::BindActions(const TSettingsPagesActions& actions) {
    m_actions = actions;
    btApplyFont->SetAction(actions.ApplyFont);
    btApplyCountry->SetAction(actions.ApplyCountry);
    btApplyColor->SetAction(actions.ApplyColor);
    btResetColors->SetAction(actions.ResetColors);
    btApplyShootingMap->SetAction(actions.ApplyShootingMap);
    UpdateActions();
}

// Loads the values before switching, so the page does not appear with its earlier contents. A null
// pointer or a widget that is not one of the four pages changes nothing.
void TfrSettingsPages::ShowPage(QWidget* page) {
    if (page == tsFont)
        LoadFontPage();
    else if (page == tsCountry)
        LoadCountryPage();
    else if (page == tsColors)
        LoadColorSwatches();
    else if (page == tsShootingMap)
        LoadShootingMapPage();
    else
        return;
    pcSettings->setCurrentWidget(page);
    // Loading emits change signals while only some controls are set, so the commands are worked
    // out once more from the finished page.
    UpdateActions();
}

QWidget* TfrSettingsPages::CurrentPage() const {
    return pcSettings->currentWidget();
}

// Recomputes the commands from scratch instead of tracking edits, so moving a control back to its
// stored value disables Apply again. ResetColors is left out because it does not depend on a
// change on the page.
void TfrSettingsPages::UpdateActions() {
    const auto set = [](QAction* action, bool enabled) {
        if (action) action->setEnabled(enabled);
    };
    set(m_actions.ApplyFont, CanApplyFont());
    set(m_actions.ApplyCountry, CanApplyCountry());
    set(m_actions.ApplyColor, CanApplyColor());
    set(m_actions.ApplyShootingMap, CanApplyShootingMap());
}

// The control is also the connection's context, so the connection ends with it and no
// TfrSettingsPages object is needed.
void TfrSettingsPages::KeepCategoriesExpanded(TCategoryButtons* control) {
    connect(control, &TCategoryButtons::CategoryCollapsed, control, [](TButtonCategory* category) {
        if (category) category->SetCollapsed(false);
    });
}

// A left-button release on a swatch opens the colour choice and is consumed; other events go on to
// the base class. The event type is tested first, since the cast to QMouseEvent is valid only for
// mouse events.
bool TfrSettingsPages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        for (int i = 0; i < kSwatchCount; ++i)
            if (watched == Swatches[size_t(i)]) {
                NVXGuard::Run([&] { ChooseSwatchColor(kSwatches[i].Attribute); });
                return true;
            }
    return TfrBase::eventFilter(watched, event);
}

void TfrSettingsPages::changeEvent(QEvent* event) {
    TfrBase::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) followBackground();
}

// Derives the text colour from the palette's Window colour and sets it on this widget, from which
// the child widgets inherit it.
void TfrSettingsPages::followBackground() {
    QPalette palette = this->palette();
    const QColor back = palette.color(QPalette::Window);
    const TColor contrast = NVGraphicUtils::ContrastColor(RGB(back.red(), back.green(), back.blue()), true);
    const QColor text = NVGraphicUtils::ColorToQColor(contrast, palette);
    // setPalette raises another PaletteChange, which comes back here through changeEvent.
    // Returning when the colour already matches is what ends that loop.
    if (palette.color(QPalette::WindowText) == text) return;
    palette.setColor(QPalette::WindowText, text);
    setPalette(palette);
}

// --- font -------------------------------------------------------------------------------------

void TfrSettingsPages::showFontSize(int size) {
    lblFontSize->setText(Format(NVLibMessages::MsgFontSize(), {size}));
}

// Fills the list only while it is empty, then selects the stored family and size on each call,
// which discards a choice that was not applied.
void TfrSettingsPages::LoadFontPage() {
    const QString stored = m_registry.Font().family();
    if (lbFonts->count() == 0) {
        // each name in its own font, at the list's size, so the scout sees what he picks
        const QFont listFont = lbFonts->font();
        for (const QString& family : QFontDatabase::families()) {
            // Families the system marks as private are meant for its own use, not for users to
            // pick.
            if (QFontDatabase::isPrivateFamily(family)) continue;
            auto* item = new QListWidgetItem(family, lbFonts);
            // the list's font may be sized in pixels: take its size whichever way it is given
            QFont font = listFont;
            font.setFamilies({family});
            item->setFont(font);
        }
    }
    // MatchFixedString ignores case, as the comparison in CanApplyFont does. If the stored family
    // is not in the list, nothing is selected and ChosenFontName falls back to the stored name.
    const QList<QListWidgetItem*> found = lbFonts->findItems(stored, Qt::MatchFixedString);
    lbFonts->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    if (!found.isEmpty()) lbFonts->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
    // FontHeight holds the pixel size negated: a stored -14 puts the slider at 14. The slider
    // emits nothing when its value stays the same, so the label is refreshed directly.
    tbFontSize->setValue(-m_registry.FontHeight());
    showFontSize(tbFontSize->value());
    m_fontLoaded = true;
}

QString TfrSettingsPages::ChosenFontName() const {
    const QListWidgetItem* item = lbFonts->currentItem();
    return item ? item->text() : m_registry.Font().family();
}

// With "Arial" and -14 stored, the slider at 15 gives true, and back at 14 gives false, provided
// the family still matches apart from case.
bool TfrSettingsPages::CanApplyFont() const {
    if (!m_fontLoaded) return false;
    return ChosenFontName().compare(m_registry.Font().family(), Qt::CaseInsensitive) != 0 ||
           tbFontSize->value() != -m_registry.FontHeight();
}

// With no row selected the stored family is written again, so a change of size alone keeps the
// family.
void TfrSettingsPages::ApplyFont() {
    QFont font(ChosenFontName());
    font.setPixelSize(tbFontSize->value());
    m_registry.SetFont(font);
    m_registry.SaveFont();
    UpdateActions();
}

// --- language and country ---------------------------------------------------------------------

void TfrSettingsPages::LoadCountryPage() {
    if (cbCountry->Categories().Count() == 0) {
        // read once per run: the installation's countries do not change while the program runs
        int selected = 0;
        m_countries = m_config.GetCountrySelectionStringList(selected);
        m_countryId = selected;
        TButtonCategory* category = cbCountry->Categories().Add();
        // the page's title, translated with the frame
        category->SetCaption(tsCountry->windowTitle());
        for (int i = 0; i < m_countries.size(); ++i) {
            TButtonItem* item = category->Items().Add();
            item->SetCaption(m_countries[i].Value);
            item->SetHint(m_countries[i].Value);
            // The button captures its index, not the country. That holds because m_countries is
            // filled together with the buttons and not replaced afterwards.
            item->OnClick = NVXGuard::Slot([this, i] { SetCountryId(i); });
        }
        cbCountry->ContentChanged();
    }
    SetCountryId(m_countryId);
}

// The range check also covers a page that has not been loaded: m_countries is then empty, every
// index is refused, and the category at position 0 is not asked for before it exists.
void TfrSettingsPages::SetCountryId(int index) {
    if (index < 0 || index >= m_countries.size()) return;
    m_countryId = index;
    TButtonCategory* category = cbCountry->Categories().Items(0);
    TButtonItem* item = category->Items().Items(index);
    cbCountry->SetSelectedItem(item);
    cbCountry->ScrollIntoView(item);
    UpdateActions();
}

// False while the list is empty, and also when the selected country is the stored one, so choosing
// the current language again cannot trigger a restart.
bool TfrSettingsPages::CanApplyCountry() const {
    return m_countryId >= 0 && m_countryId < m_countries.size() &&
           m_countries[m_countryId].Id.compare(m_registry.Country(), Qt::CaseInsensitive) != 0;
}

// The order is check, confirm, close, store, and a refusal at any step returns false with the
// stored country untouched. closeWindow must leave this object alive until the call returns,
// because its members are used after the window has closed.
bool TfrSettingsPages::ApplyCountry(const std::function<bool()>& closeWindow) {
    if (!CanApplyCountry()) return false;
    const QString id = m_countries[m_countryId].Id;
    if (NVDialogs::MessageDlg(QXConsts::MsgConfirmChangeLanguage(), mtConfirmation, {mbOK, mbCancel}, 0) !=
        mrOk)
        return false;
    // Stored only once the window has closed: a scout who then keeps the program open (a game not
    // saved) keeps the language he works in, and the page still offers the change.
    if (!closeWindow()) return false;
    m_registry.SetCountry(id);
    UpdateActions();
    return true;
}

// --- colours ----------------------------------------------------------------------------------

TColorAttribute TfrSettingsPages::SwatchAttribute(int i) {
    return kSwatches[i].Attribute;
}

QLabel* TfrSettingsPages::Swatch(TColorAttribute attribute) const {
    for (int i = 0; i < kSwatchCount; ++i)
        if (kSwatches[i].Attribute == attribute) return Swatches[size_t(i)];
    return nullptr;
}

// Gives the colour shown on the page, which may not be stored yet, or clNone if no swatch has the
// attribute.
TColor TfrSettingsPages::SwatchColor(TColorAttribute attribute) const {
    for (int i = 0; i < kSwatchCount; ++i)
        if (kSwatches[i].Attribute == attribute) return m_swatchColors[size_t(i)];
    return clNone;
}

// Keeps the remembered colour and the label in step; CanApplyColor and ApplyColor read only the
// remembered one, so colours should change through here.
void TfrSettingsPages::showSwatchColor(int i, TColor color) {
    m_swatchColors[size_t(i)] = color;
    QXUtils::SetColorOnText(Swatches[size_t(i)], color);
}

// Overwrites colours chosen but not applied. It calls UpdateActions itself because ResetColors
// uses it without going through ShowPage.
void TfrSettingsPages::LoadColorSwatches() {
    for (int i = 0; i < kSwatchCount; ++i)
        showSwatchColor(i, m_registry.Color(kSwatches[i].Attribute));
    m_colorsLoaded = true;
    UpdateActions();
}

void TfrSettingsPages::ChooseSwatchColor(TColorAttribute attribute) {
    emit SwatchClicked();
    int i = 0;
    while (kSwatches[i].Attribute != attribute)
        ++i;
    TColorDialogRequest request;
    request.Parent = window();
    // The dialog opens on the colour the swatch shows now, so a second click continues from the
    // unsaved choice.
    request.Initial = NVGraphicUtils::ColorToQColor(m_swatchColors[size_t(i)], palette());
    const TColorDialogResult result = TNVXDialogService::Current().SelectColor(request);
    // A cancelled dialog leaves the swatch and the commands as they were.
    if (!result.Accepted || !result.Color.isValid()) return;
    // Only red, green and blue are carried over; a transparency chosen in the dialog is dropped.
    showSwatchColor(i, RGB(result.Color.red(), result.Color.green(), result.Color.blue()));
    UpdateActions();
}

bool TfrSettingsPages::CanApplyColor() const {
    if (!m_colorsLoaded) return false;
    for (int i = 0; i < kSwatchCount; ++i)
        if (m_swatchColors[size_t(i)] != m_registry.Color(kSwatches[i].Attribute)) return true;
    return false;
}

void TfrSettingsPages::ApplyColor() {
    for (int i = 0; i < kSwatchCount; ++i)
        m_registry.SetColor(kSwatches[i].Attribute, m_swatchColors[size_t(i)]);
    UpdateActions();
}

// Writes at once, without waiting for Apply, and then reloads the swatches from the registry so
// that the page shows what is stored.
bool TfrSettingsPages::ResetColors() {
    if (NVDialogs::MessageDlg(QXConsts::MsgConfirmResetColors(), mtConfirmation, {mbOK, mbCancel}, 0) != mrOk)
        return false;
    m_registry.ResetDefaultColors(true);
    LoadColorSwatches();
    return true;
}

// --- shot map ---------------------------------------------------------------------------------

void TfrSettingsPages::LoadShootingMapPage() {
    tswColors->setChecked(m_registry.MappaTiro_ColoriDiversi());
    tswScreen->setChecked(m_registry.MappaTiro_FullScreen());
    rgSimbolSize->SetItemIndex(m_registry.MappaTiro_SimbolSize());
    m_shootingMapLoaded = true;
}

bool TfrSettingsPages::CanApplyShootingMap() const {
    if (!m_shootingMapLoaded) return false;
    return tswColors->isChecked() != m_registry.MappaTiro_ColoriDiversi() ||
           tswScreen->isChecked() != m_registry.MappaTiro_FullScreen() ||
           rgSimbolSize->ItemIndex() != m_registry.MappaTiro_SimbolSize();
}

void TfrSettingsPages::ApplyShootingMap() {
    m_registry.SetMappaTiro_ColoriDiversi(tswColors->isChecked());
    m_registry.SetMappaTiro_FullScreen(tswScreen->isChecked());
    // A negative index means that no size is selected; the stored size is then kept.
    if (rgSimbolSize->ItemIndex() >= 0) m_registry.SetMappaTiro_SimbolSize(rgSimbolSize->ItemIndex());
    UpdateActions();
}

// --- restart ----------------------------------------------------------------------------------

namespace FSettingsPages {

// The restart depends on ApplyCountry returning true, so the new process starts after the country
// has been handed to the registry.
void ChangeLanguage(TfrSettingsPages& pages, QWidget& window) {
    if (pages.ApplyCountry([&window] { return window.close(); })) RestartProgram();
}

// An installed replacement runs instead of the real start, not in addition to it.
void RestartProgram() {
    if (restartProgram()) {
        restartProgram()();
        return;
    }
    // A detached process does not depend on this one and keeps running after it ends. Nothing here
    // quits the current program.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

// Passing the returned function back in restores the earlier behaviour, which lets a test undo its
// replacement.
TRestartProgram SetRestartProgram(TRestartProgram restart) {
    return std::exchange(restartProgram(), std::move(restart));
}

} // namespace FSettingsPages
