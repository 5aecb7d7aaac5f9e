/*
 * Turns one hint, one picture reference and one group number into the tool tip, status tip, icon
 * and checked state that QAction already has. The setters return early on an unchanged value and
 * otherwise store it, update what depends on it and emit changed(). Picture changes, whether from
 * a setter or from the list's own signal, end in updateIcon(). A check, whatever caused it,
 * reaches releaseGroup() through toggled.
 */
#include "controls/base/NVXActions.h"

#include "controls/base/NVXGuard.h"

namespace NVXActions {

QString GetShortHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.left(bar);
}

QString GetLongHint(const QString& hint) {
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? hint : hint.mid(bar + 1);
}

QString JoinHint(const QString& toolTip, const QString& statusTip) {
    return statusTip.isEmpty() || statusTip == toolTip ? toolTip : toolTip + QLatin1Char('|') + statusTip;
}

} // namespace NVXActions

TAction::TAction(QObject* parent) : QAction(parent) {
    // Unchecking a sibling emits toggled(false), which this slot ignores, so the release does not
    // cascade through the group.
    connect(this, &QAction::toggled, this, NVXGuard::Slot([this](bool checked) {
                if (checked) releaseGroup();
            }));
}

TAction::TAction(const QString& text, QObject* parent) : TAction(parent) {
    setText(text);
}

QString TAction::Hint() const {
    if (m_hint.isEmpty()) return m_hint;
    const QString shortHint = NVXActions::GetShortHint(m_hint);
    // an empty tool tip answers the caption: only a tool tip the hint gave can be seen to change
    const bool tipWritten = !shortHint.isEmpty() && toolTip() != shortHint;
    // With the hint "Open|Open a file" and the tool tip rewritten to "Apri", the answer is
    // "Apri|Open a file".
    if (!tipWritten && statusTip() == NVXActions::GetLongHint(m_hint)) return m_hint;
    return NVXActions::JoinHint(tipWritten ? toolTip() : shortHint, statusTip());
}

void TAction::SetHint(const QString& hint) {
    // Compared with the current answer rather than m_hint: once a tip has been rewritten, setting
    // the original hint again still restores both tips.
    if (hint == Hint()) return;
    m_hint = hint;
    setToolTip(NVXActions::GetShortHint(hint));
    setStatusTip(NVXActions::GetLongHint(hint));
    emit changed();
}

void TAction::SetImageIndex(int index) {
    if (index == m_imageIndex) return;
    m_imageIndex = index;
    if (m_images) m_imageName = m_images->ImageName(index);
    updateIcon();
    emit changed();
}

void TAction::SetImageName(const QString& name) {
    if (name == m_imageName) return;
    m_imageName = name;
    // A name the list lacks gives -1; without a list the index stays as it was until SetImages
    // resolves the name.
    if (m_images) m_imageIndex = m_images->IndexOfName(name);
    updateIcon();
    emit changed();
}

void TAction::SetImages(INVXImageProvider* images) {
    if (images == m_images) return;
    disconnect(m_imagesConnection);
    m_images = images;
    if (images)
        m_imagesConnection =
            connect(images, &INVXImageProvider::changed, this, NVXGuard::Slot([this] { imagesChanged(); }));
    imagesChanged();
}

void TAction::imagesChanged() {
    NVXImageProvider::SyncIndexAndName(m_images, m_imageIndex, m_imageName);
    updateIcon();
    emit changed();
}

void TAction::updateIcon() {
    if (m_images) {
        setIcon(NVXImageProvider::Icon(m_images, m_imageIndex));
        m_iconFromImages = true;
    } else if (m_iconFromImages) {
        // Only an icon that came from a list is cleared; one given through setIcon() survives
        // having no list.
        setIcon(QIcon());
        m_iconFromImages = false;
    }
}

void TAction::SetGroupIndex(int groupIndex) {
    if (groupIndex == m_groupIndex) return;
    m_groupIndex = groupIndex;
    // A checked action joining a group leaves it with one checked action, as a check would.
    if (isChecked()) releaseGroup();
    emit changed();
}

void TAction::SetHelpContext(int helpContext) {
    if (helpContext == m_helpContext) return;
    m_helpContext = helpContext;
    emit changed();
}

void TAction::releaseGroup() {
    // Siblings are found through the parent, so an action without one has no group to release.
    if (m_groupIndex == 0 || !parent()) return;
    for (QObject* child : parent()->children()) {
        auto* sibling = qobject_cast<TAction*>(child);
        if (sibling && sibling != this && sibling->m_groupIndex == m_groupIndex && sibling->isChecked())
            sibling->setChecked(false);
    }
}

namespace NVXActions {

TAction* MakeAction(QObject* owner, const char* name, const QString& caption, const QString& hint,
                    INVXImageProvider* images, const QString& imageName) {
    auto* action = new TAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->SetHint(hint);
    action->SetImages(images);
    action->SetImageName(imageName);
    return action;
}

} // namespace NVXActions
