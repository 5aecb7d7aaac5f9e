#include "HelpLensBrowser.h"

#include <QFileInfo>
#include <QTextBlock>

namespace {

// The extensions help pages may have; each is read as Markdown.
bool isMarkdownPage(const QString& fileName) {
    static const QStringList extensions{
        QStringLiteral("md"),       QStringLiteral("mkd"),   QStringLiteral("mdwn"),
        QStringLiteral("mdown"),    QStringLiteral("mdtxt"), QStringLiteral("mdtext"),
        QStringLiteral("markdown"), QStringLiteral("txt"),   QStringLiteral("text")};
    return extensions.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

} // namespace

HelpLensBrowser::HelpLensBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenExternalLinks(true);
    document()->setDocumentMargin(24);
    QFont pageFont = font();
    pageFont.setPointSizeF(pageFont.pointSizeF() * 1.15);
    setFont(pageFont);
}

QString HelpLensBrowser::pageTitle() const {
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0 && !block.text().trimmed().isEmpty())
            return block.text().trimmed();
    return QFileInfo(source().toLocalFile()).fileName();
}

void HelpLensBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    if (name.isLocalFile() && !QFileInfo(name.toLocalFile()).isFile()) {
        // a link to a page that is not there says so instead of leaving the area blank
        QTextBrowser::doSetSource(name, QTextDocument::MarkdownResource);
        setMarkdown(tr("# Page not found\n\nThe help page `%1` does not exist.\n").arg(name.toLocalFile()));
        emit pageShown();
        return;
    }
    if (name.isLocalFile() && isMarkdownPage(name.toLocalFile())) type = QTextDocument::MarkdownResource;
    QTextBrowser::doSetSource(name, type);
    emit pageShown();
}
