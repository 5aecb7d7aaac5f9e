// Colour arithmetic of the style families and the link tags of dialog texts.
#include "controls/style/ButtonStylesAttributes.h"

#include "controls/style/StyleServices.h"
#include "core/NVGraphicUtils.h"
#include "platform/SysUtils.h"

#include <QColor>
#include <QFileInfo>

namespace ButtonStylesAttributes {

namespace {

// The colour goes through ColorToRGB once before it is split, so change receives plain channel
// values of 0 to 255. A percent of 0 to 100 in the callers keeps the results in that range too.
template <class F> TColor eachChannel(TColor color, F change) {
    const TColor value = NVGraphicUtils::ColorToRGB(color);
    return RGB(change(GetRValue(value)), change(GetGValue(value)), change(GetBValue(value)));
}

const QString OpeningTag = QStringLiteral("<A HREF=\"");
const QString ClosingTag = QStringLiteral("</A>");

} // namespace

TColor HtmlToColor(const QString& text) {
    // The length is tested before the first character is read, so an empty text is rejected
    // without being indexed. The loop stops at the first character that is no hex digit.
    bool digits = text.size() == 7 && text[0] == u'#';
    for (qsizetype i = 1; digits && i < text.size(); ++i)
        digits = HexDigitValue(text[i]) >= 0;
    if (!digits) throw EConvertError(Format(QStringLiteral("'%s' is not a valid HTML colour"), {text}));
    // Two digits from the given position: "#FF8000" gives 15 * 16 + 15 = 255, then 128, then 0.
    const auto channel = [&text](int at) {
        return HexDigitValue(text[at]) * 16 + HexDigitValue(text[at + 1]);
    };
    return RGB(channel(1), channel(3), channel(5));
}

TColor DarkerColor(TColor color, int percent) {
    // With 25 percent a channel of 200 loses 50 and becomes 150.
    return eachChannel(color, [percent](int c) { return c - MulDiv(c, percent, 100); });
}

TColor LighterColor(TColor color, int percent) {
    // Works on the distance to 255: with 40 percent a channel of 200 gains 22 of the missing 55
    // and becomes 222.
    return eachChannel(color, [percent](int c) { return c + MulDiv(255 - c, percent, 100); });
}

bool IsLightColor(TColor color) {
    const TColor value = NVGraphicUtils::ColorToRGB(color);
    // A grey of 128 sums to exactly 384 and is light, one of 127 gives 381 and is not. The
    // channels weigh the same, so pure green (255) is not light.
    return GetRValue(value) + GetGValue(value) + GetBValue(value) >= 384;
}

QColor ColorToGPColor(TColor color) {
    const TColor value = NVGraphicUtils::ColorToRGB(color);
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

QString GetControlActiveStyleName(const QWidget* control) {
    return TStyleServices::Instance().StyleNameOf(control);
}

bool ParseLink(const QString& text, QString& url, QString& label) {
    // Both outputs are set before any test, so every early return already leaves the answer for a
    // text that is no link.
    url = text;
    label.clear();
    if (!text.startsWith(OpeningTag, Qt::CaseInsensitive) || !text.endsWith(ClosingTag, Qt::CaseInsensitive))
        return false;
    // The URL ends at its own closing quote, so a ">" inside it is part of it and not the tag's end.
    const qsizetype urlEnd = text.indexOf(u'"', OpeningTag.size());
    if (urlEnd < 0) return false;
    const qsizetype tagEnd = text.indexOf(u'>', urlEnd);
    const qsizetype labelEnd = text.size() - ClosingTag.size();
    // A ">" found past labelEnd belongs to the closing tag, which means the opening tag itself was
    // not completed.
    if (tagEnd < 0 || tagEnd > labelEnd) return false;
    url = text.mid(OpeningTag.size(), urlEnd - OpeningTag.size());
    label = text.mid(tagEnd + 1, labelEnd - tagEnd - 1);
    return true;
}

QString LinkToText(const QString& text) {
    QString url;
    QString label;
    if (!ParseLink(text, url, label)) return text;
    if (url.compare(label, Qt::CaseInsensitive) == 0) return label;
    return Format(QStringLiteral("%s (%s)"), {label, url});
}

QString LinkCaption(const QString& text) {
    QString url;
    QString label;
    return ParseLink(text, url, label) ? label : text;
}

QString ConvertLinks(const QString& text, bool captionOnly, bool keepFileLinks) {
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(OpeningTag, from, Qt::CaseInsensitive);
        if (open < 0) break;
        // the closing tag that ends this link is the first one after its opening tag
        const qsizetype close = text.indexOf(ClosingTag, open + OpeningTag.size(), Qt::CaseInsensitive);
        // An opening tag without a closing one ends the loop, and the rest of the text is copied
        // as it stands.
        if (close < 0) break;
        result += text.mid(from, open - from);
        const qsizetype end = close + ClosingTag.size();
        const QString link = text.mid(open, end - open);
        QString url;
        QString label;
        // The result needs no test: for a malformed link url holds the link itself, and
        // LinkCaption and LinkToText hand it back unchanged.
        ParseLink(link, url, label);
        if (keepFileLinks && !url.isEmpty() && QFileInfo(url).isFile())
            result += link;
        else if (captionOnly)
            result += LinkCaption(link);
        else
            result += LinkToText(link);
        from = end;
    }
    return result + text.mid(from);
}

} // namespace ButtonStylesAttributes
