#include "databinding/actions/NVXMenus.h"

#include "controls/base/NVXGuard.h"

namespace {

// A shown name is never longer than this.
constexpr int MaxCaptionLength = 100;
constexpr int HeadLength = 3;
const QString Ellipsis = QStringLiteral("...");

} // namespace

TNVXPopupMenu::TNVXPopupMenu(QWidget* parent) : QMenu(parent) {}

void TNVXPopupMenu::SetHistoryfiles(const QStringList& value) {
    m_historyfiles = value;
    rebuild();
}

void TNVXPopupMenu::SetMaxHistoryfiles(int value) {
    m_maxHistoryfiles = value;
    rebuild();
}

QString TNVXPopupMenu::HistoryCaption(const QString& fileName) {
    // The end is what tells two games of one folder apart; the tail fills what the head and the
    // ellipsis leave, so no character is shown twice and the caption never grows past the limit.
    if (fileName.size() <= MaxCaptionLength) return fileName;
    return fileName.left(HeadLength) + Ellipsis +
           fileName.right(MaxCaptionLength - HeadLength - Ellipsis.size());
}

void TNVXPopupMenu::rebuild() {
    // the entries are the menu's own: clearing deletes them
    clear();
    const qsizetype count = qMin<qsizetype>(qMax(m_maxHistoryfiles, 0), m_historyfiles.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QString& name = m_historyfiles.at(i);
        auto* item = new TNVXMenuItem(this);
        // "&" in a file name is a character of the name, not a mnemonic
        item->setText(QString(HistoryCaption(name)).replace(u'&', QStringLiteral("&&")));
        item->setData(int(i));
        item->setToolTip(name);
        item->setStatusTip(name);
        connect(item, &QAction::triggered, this, NVXGuard::Slot([this, item] { historyClick(item); }));
        addAction(item);
        if (OnMenuItemCreate) OnMenuItemCreate(this, item);
    }
}

void TNVXPopupMenu::historyClick(QAction* item) {
    if (OnHistoryItemClick) OnHistoryItemClick(item, m_historyfiles.value(item->data().toInt()));
}
