#include "controls/bars/CategoryButtons.h"

#include "controls/style/ButtonStylesAttributes.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXGuard.h"
#include "controls/style/StyleServices.h"
#include "core/NVGraphicUtils.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QToolTip>

#include <algorithm>

namespace {

// Room around the items inside a category and between two of them.
constexpr int Inset = 2;
constexpr int Gap = 2;
// Space below a category's last item.
constexpr int CategoryGap = 4;
// The side of the arrow (or plus and minus) of a caption bar.
constexpr int ExpanderSide = 8;

} // namespace

QString TCategoryButtons::PlainCaption(const QString& caption) {
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

// ---------------------------------------------------------------------------------------------------
// Items

TButtonItem::TButtonItem(TButtonCollection& collection) : m_collection(collection) {}

TButtonItem::~TButtonItem() {
    disconnect(m_actionConnection);
}

TButtonCategory& TButtonItem::Category() const {
    return m_collection.Category();
}

TCategoryButtons* TButtonItem::CategoryButtons() const {
    return &m_collection.Category().CategoryButtons();
}

int TButtonItem::Index() const {
    return m_collection.IndexOf(this);
}

void TButtonItem::SetCaption(const QString& value) {
    if (value == m_caption) return;
    m_caption = value;
    InvalidateOwner();
}

void TButtonItem::SetHint(const QString& value) {
    m_hint = value;
}

void TButtonItem::SetImageIndex(int value) {
    if (value == m_imageIndex) return;
    m_imageIndex = value;
    InvalidateOwner();
}

void TButtonItem::SetAction(QAction* action) {
    if (action == m_action) return;
    disconnect(m_actionConnection);
    m_action = action;
    if (action) {
        m_actionConnection =
            connect(action, &QAction::changed, this, NVXGuard::Slot([this] { actionChanged(); }));
        actionChanged();
    }
    InvalidateOwner();
}

void TButtonItem::actionChanged() {
    if (!m_action) return;
    m_caption = m_action->text();
    const auto* action = qobject_cast<TAction*>(m_action);
    m_hint = action ? action->Hint() : m_action->toolTip();
    if (action) m_imageIndex = action->ImageIndex();
    InvalidateOwner();
}

void TButtonItem::Assign(const TButtonItem& source) {
    m_caption = source.m_caption;
    m_hint = source.m_hint;
    m_imageIndex = source.m_imageIndex;
    m_data = source.m_data;
    OnClick = source.OnClick;
    SetAction(source.m_action);
    InvalidateOwner();
}

void TButtonItem::Click() {
    if (!IsEnabled()) return;
    if (m_action)
        m_action->trigger();
    else if (OnClick)
        OnClick(this);
}

void TButtonItem::InvalidateOwner() const {
    CategoryButtons()->viewport()->update();
}

int TButtonCollection::IndexOf(const TButtonItem* item) const {
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [item](const auto& p) { return p.get() == item; });
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

TButtonItem* TButtonCollection::Add() {
    TCategoryButtons& owner = m_category.CategoryButtons();
    m_items.push_back(owner.CreateButtonItem(*this));
    owner.ContentChanged();
    return m_items.back().get();
}

void TButtonCollection::Delete(int index) {
    m_items.erase(m_items.begin() + index);
    m_category.CategoryButtons().ContentChanged();
}

void TButtonCollection::Clear() {
    m_items.clear();
    m_category.CategoryButtons().ContentChanged();
}

// ---------------------------------------------------------------------------------------------------
// Categories

TButtonCategory::TButtonCategory(TButtonCategories& categories) : m_categories(categories) {}

TCategoryButtons& TButtonCategory::CategoryButtons() const {
    return m_categories.CategoryButtons();
}

int TButtonCategory::Index() const {
    return m_categories.IndexOf(this);
}

void TButtonCategory::SetCaption(const QString& value) {
    if (value == m_caption) return;
    m_caption = value;
    CategoryButtons().viewport()->update();
}

void TButtonCategory::SetCollapsed(bool value) {
    if (value == m_collapsed) return;
    m_collapsed = value;
    TCategoryButtons& owner = CategoryButtons();
    owner.ContentChanged();
    // the state is complete before the signal: a handler may expand the category again at once
    if (value)
        emit owner.CategoryCollapsed(this);
    else
        emit owner.CategoryExpanded(this);
}

void TButtonCategory::SetColor(TColor value) {
    m_color = value;
    CategoryButtons().viewport()->update();
}

void TButtonCategory::SetGradientColor(TColor value) {
    m_gradientColor = value;
    CategoryButtons().viewport()->update();
}

void TButtonCategory::SetTextColor(TColor value) {
    m_textColor = value;
    CategoryButtons().viewport()->update();
}

int TButtonCategories::IndexOf(const TButtonCategory* category) const {
    const auto it = std::find_if(m_categories.begin(), m_categories.end(),
                                 [category](const auto& p) { return p.get() == category; });
    return it == m_categories.end() ? -1 : int(it - m_categories.begin());
}

TButtonCategory* TButtonCategories::Add() {
    m_categories.push_back(m_owner->CreateCategory(*this));
    m_owner->ContentChanged();
    return m_categories.back().get();
}

void TButtonCategories::Delete(int index) {
    m_categories.erase(m_categories.begin() + index);
    m_owner->ContentChanged();
}

void TButtonCategories::Clear() {
    m_categories.clear();
    m_owner->ContentChanged();
}

// ---------------------------------------------------------------------------------------------------
// The control

TCategoryButtons::TCategoryButtons(QWidget* parent)
    : TCategoryButtons(parent, std::make_unique<TButtonCategories>()) {}

TCategoryButtons::TCategoryButtons(QWidget* parent, std::unique_ptr<TButtonCategories> categories)
    : QAbstractScrollArea(parent), m_categories(std::move(categories)) {
    m_categories->m_owner = this;
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setMouseTracking(true);
}

TCategoryButtons::~TCategoryButtons() {
    // the items go before the widget parts they repaint
    m_categories.reset();
}

std::unique_ptr<TButtonCategory> TCategoryButtons::CreateCategory(TButtonCategories& categories) {
    return std::make_unique<TButtonCategory>(categories);
}

std::unique_ptr<TButtonItem> TCategoryButtons::CreateButtonItem(TButtonCollection& collection) {
    return std::make_unique<TButtonItem>(collection);
}

void TCategoryButtons::Assign(const TCategoryButtons& source) {
    if (&source == this) return;
    m_buttonFlow = source.m_buttonFlow;
    m_buttonHeight = source.m_buttonHeight;
    m_minButtonHeight = source.m_minButtonHeight;
    m_buttonWidth = source.m_buttonWidth;
    m_buttonOptions = source.m_buttonOptions;
    m_hotButtonColor = source.m_hotButtonColor;
    m_regularButtonColor = source.m_regularButtonColor;
    m_selectedButtonColor = source.m_selectedButtonColor;
    m_gradientDirection = source.m_gradientDirection;
    SetImages(source.m_images);
    m_categories->Clear();
    for (int c = 0; c < source.Categories().Count(); ++c) {
        const TButtonCategory* from = source.Categories().Items(c);
        TButtonCategory* to = m_categories->Add();
        to->m_caption = from->m_caption;
        to->m_collapsed = from->m_collapsed;
        to->m_color = from->m_color;
        to->m_gradientColor = from->m_gradientColor;
        to->m_textColor = from->m_textColor;
        for (int i = 0; i < from->Items().Count(); ++i)
            to->Items().Add()->Assign(*from->Items().Items(i));
    }
    ContentChanged();
}

void TCategoryButtons::ContentChanged() {
    m_layoutValid = false;
    updateScrollBars();
    viewport()->update();
}

void TCategoryButtons::SetButtonHeight(int value) {
    if (value == m_buttonHeight || value < 1) return;
    m_buttonHeight = value;
    ContentChanged();
}

void TCategoryButtons::SetMinButtonHeight(int value) {
    if (value == m_minButtonHeight || value < 0) return;
    m_minButtonHeight = value;
    ContentChanged();
}

void TCategoryButtons::SetButtonWidth(int value) {
    if (value == m_buttonWidth || value < 1) return;
    m_buttonWidth = value;
    ContentChanged();
}

void TCategoryButtons::SetButtonOptions(TCatButtonOptions value) {
    if (value == m_buttonOptions) return;
    m_buttonOptions = value;
    ContentChanged();
}

void TCategoryButtons::SetImages(INVXImageProvider* images) {
    if (images == m_images) return;
    disconnect(m_imagesConnection);
    m_images = images;
    if (images)
        m_imagesConnection =
            connect(images, &INVXImageProvider::changed, viewport(), [this] { viewport()->update(); });
    viewport()->update();
}

void TCategoryButtons::SetHotButtonColor(TColor value) {
    m_hotButtonColor = value;
    viewport()->update();
}

void TCategoryButtons::SetRegularButtonColor(TColor value) {
    m_regularButtonColor = value;
    viewport()->update();
}

void TCategoryButtons::SetSelectedButtonColor(TColor value) {
    m_selectedButtonColor = value;
    viewport()->update();
}

void TCategoryButtons::SetBackgroundGradientDirection(TGradientDirection value) {
    m_gradientDirection = value;
    viewport()->update();
}

void TCategoryButtons::SetSelectedItem(TButtonItem* item) {
    if (item == m_selectedItem) return;
    m_selectedItem = item;
    viewport()->update();
    emit SelectedItemChanged(item);
}

void TCategoryButtons::SetFocusedItem(TButtonItem* item) {
    if (item == m_focusedItem) return;
    m_focusedItem = item;
    if (item) ScrollIntoView(item);
    viewport()->update();
}

// ---------------------------------------------------------------------------------------------------
// Layout and hit testing

int TCategoryButtons::captionHeight() const {
    return fontMetrics().height() + 8;
}

bool TCategoryButtons::IsCompact() const {
    return width() < 2 * m_buttonHeight;
}

void TCategoryButtons::layoutRows() const {
    const QSize size = viewport()->size();
    if (m_layoutValid && size == m_layoutSize) return;
    int height = m_buttonHeight;
    const TPlacedRows placed = placeRows(height);
    if (placed.Bottom > size.height() && placed.ItemRows > 0 && m_minButtonHeight > 0 &&
        m_minButtonHeight < m_buttonHeight) {
        // every row of items gives up the same height: the least that lets all of them fit, as far as
        // the shortest items allow; what still does not fit scrolls
        const int excess = placed.Bottom - size.height();
        height =
            std::max(m_minButtonHeight, m_buttonHeight - (excess + placed.ItemRows - 1) / placed.ItemRows);
        placeRows(height);
    }
    m_shownButtonHeight = height;
    m_layoutSize = size;
    m_layoutValid = true;
}

TCategoryButtons::TPlacedRows TCategoryButtons::placeRows(int buttonHeight) const {
    const int width = viewport()->width();
    m_rows.clear();
    const int inner = std::max(1, width - 2 * Inset);
    const bool fullSize = m_buttonOptions.Contains(boFullSize) || IsCompact();
    const int columns = fullSize ? 1 : std::max(1, inner / m_buttonWidth);
    const int itemWidth = fullSize ? inner : m_buttonWidth;
    int y = 0;
    TPlacedRows placed;
    for (int c = 0; c < m_categories->Count(); ++c) {
        TButtonCategory* category = m_categories->Items(c);
        m_rows.push_back({category, nullptr, QRect(0, y, width, captionHeight())});
        placed.Bottom = y + captionHeight();
        y += captionHeight() + Gap;
        if (!category->Collapsed()) {
            const TButtonCollection& items = category->Items();
            for (int i = 0; i < items.Count(); ++i) {
                const int column = i % columns;
                const int row = i / columns;
                m_rows.push_back({category, items.Items(i),
                                  QRect(Inset + column * itemWidth, y + row * (buttonHeight + Gap), itemWidth,
                                        buttonHeight)});
                placed.Bottom = y + row * (buttonHeight + Gap) + buttonHeight;
            }
            const int rows = (items.Count() + columns - 1) / columns;
            placed.ItemRows += rows;
            y += rows * (buttonHeight + Gap);
        }
        y += CategoryGap;
    }
    return placed;
}

int TCategoryButtons::ShownButtonHeight() const {
    layoutRows();
    return m_shownButtonHeight;
}

bool TCategoryButtons::wholeInSight(const QRect& contentRect) const {
    return viewport()->rect().contains(contentRect.translated(0, -verticalScrollBar()->value()));
}

int TCategoryButtons::ContentHeight() const {
    layoutRows();
    int bottom = 0;
    for (const TLayoutRow& row : m_rows)
        bottom = std::max(bottom, row.rect.bottom() + 1);
    return bottom;
}

const TCategoryButtons::TLayoutRow* TCategoryButtons::rowOf(const TButtonItem* item) const {
    layoutRows();
    for (const TLayoutRow& row : m_rows)
        if (row.item == item) return &row;
    return nullptr;
}

TButtonItem* TCategoryButtons::GetButtonAt(const QPoint& pos) const {
    layoutRows();
    const QPoint content = pos + QPoint(0, verticalScrollBar()->value());
    for (const TLayoutRow& row : m_rows)
        if (row.item && row.rect.contains(content)) return wholeInSight(row.rect) ? row.item : nullptr;
    return nullptr;
}

TButtonCategory* TCategoryButtons::GetCategoryAt(const QPoint& pos) const {
    layoutRows();
    const QPoint content = pos + QPoint(0, verticalScrollBar()->value());
    for (const TLayoutRow& row : m_rows)
        if (!row.item && row.rect.contains(content)) return wholeInSight(row.rect) ? row.category : nullptr;
    return nullptr;
}

QRect TCategoryButtons::GetButtonRect(const TButtonItem* item) const {
    const TLayoutRow* row = item ? rowOf(item) : nullptr;
    return row ? row->rect.translated(0, -verticalScrollBar()->value()) : QRect();
}

QRect TCategoryButtons::GetCategoryRect(const TButtonCategory* category) const {
    layoutRows();
    for (const TLayoutRow& row : m_rows)
        if (!row.item && row.category == category)
            return row.rect.translated(0, -verticalScrollBar()->value());
    return {};
}

void TCategoryButtons::updateScrollBars() {
    QScrollBar* bar = verticalScrollBar();
    // The bar shows whenever there is more than the control shows, in the compact side menu too: its
    // pictures get narrower, but the items below the edge are seen to be there.
    const int page = viewport()->height();
    bar->setRange(0, std::max(0, ContentHeight() - page));
    bar->setPageStep(page);
    bar->setSingleStep(ShownButtonHeight() + Gap);
}

void TCategoryButtons::ScrollIntoView(const TButtonItem* item) {
    const TLayoutRow* row = rowOf(item);
    if (!row) return;
    QScrollBar* bar = verticalScrollBar();
    const int top = row->rect.top();
    const int bottom = row->rect.bottom() + 1;
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + viewport()->height())
        bar->setValue(bottom - viewport()->height());
}

TButtonDrawState TCategoryButtons::ItemDrawState(const TButtonItem* item) const {
    TButtonDrawState state;
    if (item == m_selectedItem) state.Include(bdsSelected);
    if (item == m_hotButton) state.Include(bdsHot);
    if (item == m_focusedItem && hasFocus()) state.Include(bdsFocused);
    if (item == m_downButton && item == m_hotButton) state.Include(bdsDown);
    return state;
}

std::vector<TButtonItem*> TCategoryButtons::walkableItems() const {
    std::vector<TButtonItem*> items;
    layoutRows();
    for (const TLayoutRow& row : m_rows)
        if (row.item && row.item->IsEnabled()) items.push_back(row.item);
    return items;
}

void TCategoryButtons::moveFocus(int step) {
    const std::vector<TButtonItem*> items = walkableItems();
    if (items.empty()) return;
    const auto it = std::find(items.begin(), items.end(), m_focusedItem.data());
    int index = 0;
    if (step == INT_MIN)
        index = 0;
    else if (step == INT_MAX)
        index = int(items.size()) - 1;
    else if (it == items.end())
        index = step > 0 ? 0 : int(items.size()) - 1;
    else
        index = std::clamp(int(it - items.begin()) + step, 0, int(items.size()) - 1);
    SetFocusedItem(items[size_t(index)]);
}

// ---------------------------------------------------------------------------------------------------
// Painting

void TCategoryButtons::PlainItemLayout(const QRect& face, QRect& imageRect, QRect& textRect) const {
    const QSize imageSize = m_images ? m_images->ImageSize() : QSize(0, 0);
    if (IsCompact()) {
        imageRect = QRect(QPoint(face.center().x() + 1 - imageSize.width() / 2,
                                 face.center().y() + 1 - imageSize.height() / 2),
                          imageSize);
        textRect = QRect();
        return;
    }
    imageRect = QRect(QPoint(face.left() + 4, face.center().y() + 1 - imageSize.height() / 2), imageSize);
    const int textLeft = imageSize.isEmpty() ? face.left() + 4 : imageRect.right() + 1 + 6;
    textRect = QRect(QPoint(textLeft, face.top()), face.bottomRight());
}

QColor TCategoryButtons::PaintColor(TColor color) const {
    return NVGraphicUtils::ColorToQColor(color, m_paintPalette);
}

void TCategoryButtons::DrawCategoryButton(TButtonItem* item, QPainter& painter, const QRect& rect,
                                          TButtonDrawState state) {
    const bool enabled = isEnabled() && item->IsEnabled();
    TColor fill = m_regularButtonColor;
    if (enabled && (state.Contains(bdsSelected) || state.Contains(bdsDown)))
        fill = m_selectedButtonColor;
    else if (enabled && state.Contains(bdsHot))
        fill = m_hotButtonColor;
    if (fill != clNone) painter.fillRect(rect, PaintColor(fill));
    painter.setFont(font());
    if (state.Contains(bdsFocused)) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    QRect imageRect;
    QRect textRect;
    PlainItemLayout(rect, imageRect, textRect);
    int textOffset = 0;
    if (OnDrawIcon)
        OnDrawIcon(item, painter, imageRect, state, textOffset);
    else if (m_images && m_images->IsIndexAvailable(item->ImageIndex()))
        m_images->Draw(painter, imageRect, item->ImageIndex(), enabled);
    if (m_buttonOptions.Contains(boShowCaptions) && !textRect.isEmpty()) {
        painter.setPen(
            palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect.adjusted(textOffset, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fontMetrics().elidedText(PlainCaption(item->Caption()), Qt::ElideRight,
                                                  textRect.width() - textOffset));
    }
}

void TCategoryButtons::DrawCategory(TButtonCategory* category, QPainter& painter, const QRect& rect) {
    if (category->Color() != clNone) {
        const QColor from = PaintColor(category->Color());
        if (m_buttonOptions.Contains(boGradientFill) && category->GradientColor() != clNone) {
            const QPointF end =
                m_gradientDirection == gdVertical ? QPointF(rect.bottomLeft()) : QPointF(rect.topRight());
            QLinearGradient gradient(rect.topLeft(), end);
            gradient.setColorAt(0, from);
            gradient.setColorAt(1, PaintColor(category->GradientColor()));
            painter.fillRect(rect, gradient);
        } else {
            painter.fillRect(rect, from);
        }
    }
    const QColor text = category->TextColor() == clDefault ? palette().color(QPalette::WindowText)
                                                           : PaintColor(category->TextColor());
    const QColor line = palette().color(QPalette::Mid);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(line);
    painter.drawLine(rect.left() + Inset, rect.bottom(), rect.right() - Inset, rect.bottom());

    // the expander: an arrow pointing down while expanded, right while collapsed; or plus and minus
    const bool compact = IsCompact();
    const int side = ExpanderSide;
    const QPoint centre(compact ? rect.center().x() + 1 : rect.left() + 6 + side / 2, rect.center().y());
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (m_buttonOptions.Contains(boUsePlusMinus)) {
        painter.setPen(QPen(text, 1.5));
        painter.drawLine(centre + QPoint(-side / 2, 0), centre + QPoint(side / 2, 0));
        if (category->Collapsed())
            painter.drawLine(centre + QPoint(0, -side / 2), centre + QPoint(0, side / 2));
    } else {
        QPainterPath arrow;
        const double h = side / 2.0;
        if (category->Collapsed()) {
            arrow.moveTo(centre.x() - h / 2, centre.y() - h);
            arrow.lineTo(centre.x() + h / 2, centre.y());
            arrow.lineTo(centre.x() - h / 2, centre.y() + h);
        } else {
            arrow.moveTo(centre.x() - h, centre.y() - h / 2);
            arrow.lineTo(centre.x(), centre.y() + h / 2);
            arrow.lineTo(centre.x() + h, centre.y() - h / 2);
        }
        painter.setPen(QPen(text, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arrow);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (compact) return;

    QFont font = this->font();
    font.setBold(m_buttonOptions.Contains(boBoldCaptions));
    painter.setFont(font);
    painter.setPen(text);
    const QRect textRect = rect.adjusted(6 + side + 6, 0, -Inset, 0);
    painter.drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetrics(font).elidedText(PlainCaption(category->Caption()), Qt::ElideRight, textRect.width()));
    if (!m_buttonOptions.Contains(boCaptionOnlyBorder)) {
        // the whole category framed, items included
        QRect frame = rect;
        const int offset = verticalScrollBar()->value();
        for (const TLayoutRow& row : m_rows)
            if (row.category == category) frame |= row.rect.translated(0, -offset);
        painter.setPen(line);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
    }
}

void TCategoryButtons::paintEvent(QPaintEvent* event) {
    NVXGuard::Run([this, event] {
        layoutRows();
        const TStyleServices& services = TStyleServices::Instance();
        m_paintStyle = ButtonStylesAttributes::GetControlActiveStyleName(this);
        m_paintPalette = services.StylePalette(m_paintStyle);
        QPainter painter(viewport());
        const int offset = verticalScrollBar()->value();
        // The control's own drawing sets every part of the painter it uses, and saving a painter's
        // state is not cheap; a handler may change anything, so with handlers each row is fenced.
        const bool hooked = OnDrawButton || OnBeforeDrawButton || OnAfterDrawButton || OnDrawIcon;
        for (const TLayoutRow& row : m_rows) {
            const QRect rect = row.rect.translated(0, -offset);
            // a button cut by the edge would pass for one that ends there: the bar tells it is beyond
            if (!rect.intersects(event->rect()) || !wholeInSight(row.rect)) continue;
            struct TFence {
                QPainter& painter;
                bool on;
                TFence(QPainter& p, bool fenced) : painter(p), on(fenced) {
                    if (on) painter.save();
                }
                ~TFence() {
                    if (on) painter.restore();
                }
                TFence(const TFence&) = delete;
                TFence& operator=(const TFence&) = delete;
            } fence{painter, hooked};
            if (!row.item) {
                DrawCategory(row.category, painter, rect);
                continue;
            }
            const TButtonDrawState state = ItemDrawState(row.item);
            if (OnDrawButton) {
                OnDrawButton(row.item, painter, rect, state);
                continue;
            }
            DrawCategoryButton(row.item, painter, rect, state);
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// Events

void TCategoryButtons::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    NVXGuard::Run([this] {
        m_layoutValid = false;
        updateScrollBars();
    });
}

void TCategoryButtons::scrollContentsBy(int, int) {
    viewport()->update();
}

void TCategoryButtons::UpdateHot(const QPoint& pos) {
    TButtonItem* item = GetButtonAt(pos);
    if (item && !item->IsEnabled()) item = nullptr;
    if (item == m_hotButton) return;
    m_hotButton = item;
    viewport()->update();
}

void TCategoryButtons::mousePressEvent(QMouseEvent* event) {
    NVXGuard::Run([this, event] {
        if (event->button() != Qt::LeftButton) return;
        const QPoint pos = event->position().toPoint();
        if (TButtonCategory* category = GetCategoryAt(pos)) {
            category->SetCollapsed(!category->Collapsed());
            return;
        }
        TButtonItem* item = GetButtonAt(pos);
        if (!item || !item->IsEnabled()) return;
        m_downButton = item;
        m_hotButton = item;
        m_focusedItem = item;
        viewport()->update();
    });
}

void TCategoryButtons::mouseMoveEvent(QMouseEvent* event) {
    NVXGuard::Run([this, event] { UpdateHot(event->position().toPoint()); });
}

void TCategoryButtons::mouseReleaseEvent(QMouseEvent* event) {
    NVXGuard::Run([this, event] {
        if (event->button() != Qt::LeftButton || !m_downButton) return;
        QPointer<TButtonItem> item = m_downButton;
        m_downButton = nullptr;
        viewport()->update();
        // released elsewhere, or disabled meanwhile: no click
        if (GetButtonAt(event->position().toPoint()) != item || !item->IsEnabled()) return;
        SetSelectedItem(item);
        item->Click();
        // the action may have removed the item, or the whole control
        if (item) emit ButtonClicked(item);
    });
}

void TCategoryButtons::keyPressEvent(QKeyEvent* event) {
    const bool handled = NVXGuard::RunOr(true, [this, event] {
        switch (event->key()) {
        case Qt::Key_Up:
            moveFocus(-1);
            return true;
        case Qt::Key_Down:
            moveFocus(1);
            return true;
        case Qt::Key_Home:
            moveFocus(INT_MIN);
            return true;
        case Qt::Key_End:
            moveFocus(INT_MAX);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: {
            QPointer<TButtonItem> item = m_focusedItem;
            if (!item || !item->IsEnabled()) return true;
            SetSelectedItem(item);
            item->Click();
            if (item) emit ButtonClicked(item);
            return true;
        }
        default:
            return false;
        }
    });
    if (!handled) QAbstractScrollArea::keyPressEvent(event);
}

void TCategoryButtons::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TCategoryButtons::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TCategoryButtons::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) ContentChanged();
}

bool TCategoryButtons::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave) {
        m_hotButton = nullptr;
        viewport()->update();
    } else if (event->type() == QEvent::ToolTip) {
        return NVXGuard::RunOr(true, [this, event] {
            const auto* help = static_cast<QHelpEvent*>(event);
            const TButtonItem* item = GetButtonAt(help->pos());
            QString tip;
            if (item) tip = NVXActions::GetShortHint(item->Hint());
            // with the pictures only, the caption is what tells the items apart
            if (item && tip.isEmpty() && IsCompact()) tip = PlainCaption(item->Caption());
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, viewport(), GetButtonRect(item));
            return true;
        });
    }
    return QAbstractScrollArea::viewportEvent(event);
}
