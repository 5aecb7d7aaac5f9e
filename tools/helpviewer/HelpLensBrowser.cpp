#include "HelpLensBrowser.h"

#include "core/NVStrUtils.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

namespace {

// The extensions help pages may have; each is read as Markdown.
bool isMarkdownPage(const QString& fileName) {
    static const QStringList extensions{
        QStringLiteral("md"),       QStringLiteral("mkd"),   QStringLiteral("mdwn"),
        QStringLiteral("mdown"),    QStringLiteral("mdtxt"), QStringLiteral("mdtext"),
        QStringLiteral("markdown"), QStringLiteral("txt"),   QStringLiteral("text")};
    return extensions.contains(QFileInfo(fileName).suffix(), Qt::CaseInsensitive);
}

// Markdown pages arrive with their blocks packed tight; a little air above headings and between
// paragraphs makes a long page easier to read.
void spaceOut(QTextDocument* document) {
    QTextCursor cursor(document);
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.textList() != nullptr) continue;
        QTextBlockFormat format;
        const bool heading = block.blockFormat().headingLevel() > 0;
        format.setTopMargin(heading && block != document->begin() ? 14 : 0);
        format.setBottomMargin(heading ? 6 : 8);
        cursor.setPosition(block.position());
        if (cursor.currentTable() != nullptr) continue;
        cursor.mergeBlockFormat(format);
    }
    // tables: single thin rules and room around the text of each cell
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (table == nullptr) continue;
        QTextTableFormat format = table->format();
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorder(1);
        format.setBorderBrush(QColor(0xb0, 0xb0, 0xb0));
        format.setCellSpacing(0);
        format.setCellPadding(5);
        format.setBottomMargin(8);
        table->setFormat(format);
    }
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

bool HelpLensBrowser::leavesHome(const QUrl& url) const {
    return url.isLocalFile() && !m_home.isEmpty() &&
           NVStrUtils::PathInsideFolder(m_home, url.toLocalFile()).isEmpty();
}

QVariant HelpLensBrowser::loadResource(int type, const QUrl& name) {
    // a relative name is resolved against the page first, and only then can be judged
    const QUrl resolved = source().resolved(name);
    if (leavesHome(resolved)) return {};
    return QTextBrowser::loadResource(type, name);
}

void HelpLensBrowser::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
    if (name.isLocalFile() && (!QFileInfo(name.toLocalFile()).isFile() || leavesHome(name))) {
        // a link to a page that is not there says so instead of leaving the area blank
        QTextBrowser::doSetSource(name, QTextDocument::MarkdownResource);
        QString missing = m_texts.PageMissing;
        missing.replace(QStringLiteral("%s"), u'`' + name.toLocalFile() + u'`');
        setMarkdown(QStringLiteral("# ") + m_texts.PageNotFound + QStringLiteral("\n\n") + missing + u'\n');
        emit pageShown();
        return;
    }
    if (name.isLocalFile() && isMarkdownPage(name.toLocalFile())) type = QTextDocument::MarkdownResource;
    QTextBrowser::doSetSource(name, type);
    if (type == QTextDocument::MarkdownResource) spaceOut(document());
    emit pageShown();
}

HelpLensTexts HelpLensTexts::FromArguments(const QStringList& arguments, QStringList* rest) {
    HelpLensTexts texts;
    const std::pair<const char*, QString*> options[] = {{"--navigation", &texts.Navigation},
                                                        {"--back", &texts.Back},
                                                        {"--forward", &texts.Forward},
                                                        {"--not-found", &texts.PageNotFound},
                                                        {"--missing", &texts.PageMissing}};
    for (int i = 0; i < arguments.size(); ++i) {
        bool option = false;
        for (const auto& [name, text] : options)
            if (arguments[i] == QLatin1String(name) && i + 1 < arguments.size()) {
                *text = arguments[++i];
                option = true;
                break;
            }
        if (!option && rest) rest->append(arguments[i]);
    }
    return texts;
}
