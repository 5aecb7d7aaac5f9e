#include "databinding/actions/NVXMenus.h"

#include "controls/base/NVXGuard.h"

namespace {

// A long name keeps its first characters and its end, which tells two games of one folder apart.
constexpr int HeadLength = 3;
constexpr int TailLength = 107;
const QString Ellipsis = QStringLiteral("...");
// What a shortened name shows. A name no longer than that is shown whole: cut, it would grow or stay
// as long, and one of up to 109 characters would show its beginning twice.
const qsizetype ShortenedLength = HeadLength + Ellipsis.size() + TailLength;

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
    if (fileName.size() <= ShortenedLength) return fileName;
    return fileName.left(HeadLength) + Ellipsis + fileName.right(TailLength);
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
