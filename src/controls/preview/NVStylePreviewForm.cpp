// The live preview form: real widgets under a visual style of the catalogue.
#include "controls/preview/NVStylePreview.h"

#include "controls/translation/NVMultiLanguageWidgets.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/style/StyleServices.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

// The pieces of the painted frame: no icon, no menu items.
TNVPreviewGeometry framePieces(const QSize& size, const QString& styleName) {
    // Scale 1 here must match the scale paintEvent passes to PaintWindowFrame. Caption buttons are
    // asked for in any style but the platform's own.
    return NVStylePreview::PreviewGeometry(size, 1.0, styleName != StyleCatalogue::SystemStyleName(), false,
                                           {0, 0, 0, 0});
}

// An edit at least as wide as its text: the preview's edits hold captions, shown whole.
void fitToText(QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    // initFrom fills only the general fields of the option, so the frame width is set by hand.
    // Without it the style would size the edit as if it had no frame.
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    const QMargins margins = edit->textMargins();
    // the edit keeps two pixels free at either side of its text
    const QSize text(edit->fontMetrics().horizontalAdvance(edit->text()) + 4 + margins.left() +
                         margins.right(),
                     edit->fontMetrics().height());
    // Only a minimum is set, so the grid can still stretch the edit. For example, a text 40 pixels
    // wide without margins asks for 44, and a style that adds a 2 pixel frame on each side makes
    // that 48.
    edit->setMinimumWidth(edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width());
}

} // namespace

TNVPreviewForm::TNVPreviewForm(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NVPreviewForm"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // These margins add to the widget's own contents margins, which updateFrame reserves for the
    // painted frame.
    layout->setContentsMargins(6, 6, 6, 6);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MainMenu"));
    m_menuBar->setNativeMenuBar(false); // a preview's menu stays in the preview
    const char* const menuTitles[] = {"File", "Edit", "View", "Help"};
    for (std::size_t i = 0; i < m_menus.size(); ++i) {
        m_menus[i] = m_menuBar->addMenu(QString::fromLatin1(menuTitles[i]));
        m_menus[i]->setObjectName(QStringLiteral("FMenu%1").arg(i + 1));
    }
    layout->setMenuBar(m_menuBar);

    // One set of controls under three tabs: the page shown holds them.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("TabControl"));
    for (int i = 1; i <= 3; ++i) {
        auto* page = new QWidget(m_tabs);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        m_tabs->addTab(page, QStringLiteral("Page%1").arg(i));
    }
    // All controls live on m_page, which starts in the first tab and moves to whichever tab is
    // chosen. The tab pages need a layout of their own because the handler below adds m_page to
    // it.
    m_page = new QWidget(m_tabs->widget(0));
    m_tabs->widget(0)->layout()->addWidget(m_page);
    // Connected only now because adding the first tab already emits currentChanged, when m_page
    // did not exist yet.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget* page = m_tabs->widget(index);
        // The index is -1, and the page null, when the tab control has no current tab.
        if (!page) return;
        // Adding m_page to this layout reparents it and takes it out of the layout of the tab it
        // leaves.
        page->layout()->addWidget(m_page);
        m_page->show(); // a moved widget is hidden until shown again
    });
    layout->addWidget(m_tabs);

    auto* grid = new QGridLayout(m_page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    const auto edit = [this, grid](const char* name, const char* text, int column) {
        auto* e = new TNVXEdit(m_page);
        e->setObjectName(QLatin1String(name));
        e->setText(QLatin1String(text));
        // setText leaves the cursor at the end; at 0 a text that does not fit shows its beginning.
        e->setCursorPosition(0);
        grid->addWidget(e, 0, column);
        return e;
    };
    m_normalEdit = edit("FNormalTextEdit", "Normal", 0);
    m_requiredEdit = edit("FRequiredTextEdit", "Required", 1);
    m_readOnlyEdit = edit("FReadOnlyTextEdit", "ReadOnly", 2);
    m_readOnlyEdit->setReadOnly(true);
    // whoever sets a text (the captions, a form's translation), the edit keeps room for it
    for (TNVXEdit* e : {m_normalEdit, m_requiredEdit, m_readOnlyEdit})
        connect(e, &QLineEdit::textChanged, this, [e] { fitToText(e); });

    m_buttonNormal = new TNVXButton(m_page);
    m_buttonNormal->setObjectName(QStringLiteral("FButtonNormal"));
    m_buttonNormal->setText(m_normalCaption);
    // The filter swaps the button's caption on mouse events; see eventFilter.
    m_buttonNormal->installEventFilter(this);
    grid->addWidget(m_buttonNormal, 1, 0);
    m_buttonDisabled = new TNVXButton(m_page);
    m_buttonDisabled->setObjectName(QStringLiteral("FButtonDisabled"));
    m_buttonDisabled->setText(QStringLiteral("Disabled"));
    m_buttonDisabled->setEnabled(false);
    grid->addWidget(m_buttonDisabled, 1, 1);
    m_checkBox = new TNVXCheckBox(m_page);
    m_checkBox->setObjectName(QStringLiteral("CheckBox"));
    m_checkBox->SetCaption(QStringLiteral("Check"));
    m_checkBox->setChecked(true);
    grid->addWidget(m_checkBox, 1, 2);
    // The empty third row takes the spare height, so the two rows of controls stay together at the
    // top.
    grid->setRowStretch(2, 1);

    // These three need the finished widgets. The edits got their first texts before textChanged
    // was connected, so fitEdits gives them their first minimum widths.
    applyEditColors();
    fitEdits();
    updateFrame();
}

void TNVPreviewForm::fitEdits() {
    for (TNVXEdit* e : {m_normalEdit, m_requiredEdit, m_readOnlyEdit}) {
        fitToText(e);
        e->setCursorPosition(0);
    }
}

// The order matters: the form takes the style first, since the colours, the edit widths and the
// frame margins set afterwards are all worked out from the style the form then has.
void TNVPreviewForm::SetCustomStyle(const QString& styleName) {
    const TStyleCatalogueEntry* entry = StyleCatalogue::Find(styleName);
    // The catalogue's own spelling is kept, not the caller's. An unknown name becomes empty, the
    // same as asking for no style.
    m_style = entry ? entry->Name : QString();
    TStyleServices::Instance().SetWidgetStyleName(this, m_style);
    // The library's buttons may have been given a default look of another family: these show the
    // style's own buttons.
    for (TNVXButton* button : {m_buttonNormal, m_buttonDisabled}) {
        button->SetStyleName(m_style);
        if (m_style.isEmpty()) button->Render().SetAsVCLComponent(true);
    }
    // The edit colours were resolved in the previous style, so they have to be set again.
    applyEditColors();
    // the style's frames decide the room an edit needs for its text
    fitEdits();
    updateFrame();
    update();
}

// An empty string changes nothing at all. Otherwise each line goes to its control by index, and
// indexes past the last line are skipped: three lines rename the first three menus only.
void TNVPreviewForm::SetCaptions(const QString& captions) {
    if (captions.isEmpty()) return;
    const QStringList lines = NVTrxWidgets::TranslationLines(captions);
    const auto line = [&lines](int index, const std::function<void(const QString&)>& apply) {
        if (index < lines.size()) apply(lines.at(index));
    };
    for (int i = 0; i < 4; ++i)
        line(i, [this, i](const QString& text) { m_menus[std::size_t(i)]->setTitle(text); });
    line(4, [this](const QString& text) { m_normalEdit->setText(text); });
    line(5, [this](const QString& text) {
        m_normalCaption = text;
        m_buttonNormal->setText(text);
    });
    // The hot and pressed captions are only stored here; eventFilter shows them at the next mouse
    // event that calls for them.
    line(6, [this](const QString& text) { m_hotCaption = text; });
    line(7, [this](const QString& text) { m_pressedCaption = text; });
    line(8, [this](const QString& text) { m_buttonDisabled->setText(text); });
    line(9, [this](const QString& text) { m_requiredEdit->setText(text); });
    line(10, [this](const QString& text) { m_readOnlyEdit->setText(text); });
    line(11, [this](const QString& text) { m_checkBox->SetCaption(text); });
    for (int i = 0; i < 3; ++i)
        line(12 + i, [this, i](const QString& text) { m_tabs->setTabText(i, text); });
    // The textChanged handlers have already widened the edits that changed, but setText left their
    // cursors at the end; this also puts them back to the start.
    fitEdits();
}

// The colours are kept as given, system colours unresolved, so that SetCustomStyle can apply them
// again in another style.
void TNVPreviewForm::SetEditColors(TColor requiredColor, TColor readonlyColor) {
    m_requiredColor = requiredColor;
    m_readonlyColor = readonlyColor;
    applyEditColors();
}

void TNVPreviewForm::applyEditColors() {
    // resolved now, in the style the form has now
    m_requiredEdit->SetColor(m_requiredColor == clDefault ? clWindow : m_requiredColor);
    m_readOnlyEdit->SetColor(m_readonlyColor == clDefault ? clWindow : m_readonlyColor);
}

// The style name comes from the style services and not from m_style, which is empty while the form
// follows the active style.
TNVPreviewGeometry TNVPreviewForm::FrameGeometry() const {
    return framePieces(size(), TStyleServices::Instance().StyleNameOf(this));
}

// Reserves room for the painted caption bar and frames through the contents margins, which keep
// the layout and its menu bar clear of them. It has to run again whenever the style or the parent
// changes.
void TNVPreviewForm::updateFrame() {
    // A top-level form gets its frame from the platform, so nothing is reserved; paintEvent makes
    // the same test.
    if (isWindow()) {
        setContentsMargins(0, 0, 0, 0);
        return;
    }
    // Only the thicknesses of the pieces are read, so a nominal size will do. This relies on them
    // not depending on the form's size, as nothing recalculates the margins on a resize.
    const TNVPreviewGeometry g = framePieces(QSize(100, 100), TStyleServices::Instance().StyleNameOf(this));
    setContentsMargins(g.LeftFrame.width(), g.Caption.height(), g.RightFrame.width(), g.BottomFrame.height());
}

// Ignoring the event also makes a close() call from code return false; deleting the form still
// works.
void TNVPreviewForm::closeEvent(QCloseEvent* event) {
    event->ignore();
}

// A new parent can turn the form from a window into a child or back, which decides whether it has
// a painted frame. The title is the text of the painted caption bar, so a change needs a repaint.
void TNVPreviewForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange) updateFrame();
    if (event->type() == QEvent::WindowTitleChange) update();
    QWidget::changeEvent(event);
}

// Entering shows the hot caption, pressing the pressed one, releasing the hot one again and
// leaving the normal one. The events are only watched and passed on, so the button still reacts to
// them itself.
bool TNVPreviewForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buttonNormal) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseButtonRelease:
            m_buttonNormal->setText(m_hotCaption);
            break;
        case QEvent::MouseButtonPress:
            m_buttonNormal->setText(m_pressedCaption);
            break;
        case QEvent::Leave:
            m_buttonNormal->setText(m_normalCaption);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TNVPreviewForm::paintEvent(QPaintEvent*) {
    if (isWindow()) return;
    QPainter painter(this);
    // The empty icon agrees with framePieces, which lays the caption bar out without one.
    NVStylePreview::PaintWindowFrame(painter, FrameGeometry(), TStyleServices::Instance().StyleNameOf(this),
                                     windowTitle(), QIcon(), 1.0);
}
