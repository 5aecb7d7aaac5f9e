// Writes the stamped-PDF templates of each country: the printable A4 game sheet (the base PDF, drawn
// here with QPdfWriter) and the YAML layout that stamps the game on it. Both come from the same
// geometry, so a box and what is stamped in it never drift apart.
//
//   courtlog_gamesheetgen <data/Templates folder>
//
// Run by hand after a change; its output is kept in data/Templates/<country>/PDF.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Page geometry in points from the top left corner.
constexpr double pageWidth = 595;
constexpr double left = 35;
constexpr double right = 560;
constexpr double width = right - left;
constexpr int playerRows = 12;
constexpr double rowHeight = 14;
// A player's row holds his names on two lines where they are too long for one: a surname and first
// names of thirty characters each, at six points and more, clear of the rules above and below.
constexpr double playerRowHeight = 16;
// The captions' type: the least a printed sheet is read at.
constexpr double captionSize = 6;
// The QR code of the result, beside the score by quarter.
constexpr double qrSize = 72;

struct Column {
    const char* key; // label key
    double width;
    // What the cell shows of a player ("P" stands for the player's path) and of the team ("T").
    const char* player;
    const char* team;
};

// The box score's columns; their widths add up to the page's usable width. Every statistic the
// valuation weighs has its column, so that a player's valuation can be checked by hand. A count's
// column holds the most a game counts ("9999"); the valuation's holds the largest a game reaches with
// its sign ("-15838416", every count at the most under the largest weight) in the totals' bold type.
const Column boxColumns[] = {
    {"no", 22, "{P.Number}", ""},
    {"player", 110, "{P.PlayerSurname} {P.PlayerName}", ""},
    {"min", 30, "{P.Played_Time}", "{T.Played_Time}"},
    {"pts", 26, "{P.Total_Points}", "{T.Points}"},
    {"fg2", 34, "{P.OK_T2}/{P.TOT_T2}", "{T.OK_T2}/{T.TOT_T2}"},
    {"fg3", 34, "{P.OK_T3}/{P.TOT_T3}", "{T.OK_T3}/{T.TOT_T3}"},
    {"ft", 34, "{P.OK_T1}/{P.TOT_T1}", "{T.OK_T1}/{T.TOT_T1}"},
    {"reb", 26, "{P.Total_Rebounds}", "{T.Total_Rebounds}"},
    {"ast", 21, "{P.OK_AST}", "{T.OK_AST}"},
    {"stl", 21, "{P.OK_ST}", "{T.OK_ST}"},
    {"to", 21, "{P.KO_TO}", "{T.KO_TO}"},
    {"blk", 23, "{P.OK_BS}", "{T.OK_BS}"},
    {"ba", 21, "{P.KO_BA}", "{T.KO_BA}"},
    {"pf", 21, "{P.KO_PF}", "{T.KO_PF}"},
    {"tf", 21, "{P.KO_TF}", "{T.KO_TF}"},
    {"fd", 21, "{P.OK_FA}", "{T.OK_FA}"},
    {"eval", 39, "{P.Score}", "{T.Score}"},
};

struct Country {
    const char* folder;
    const char* description;
    QMap<QString, QString> labels;
};

const QList<Country>& countries() {
    static const QMap<QString, QString> english = {
        {"title", "GAME SHEET"},
        {"season", "Season"},
        {"round", "Round"},
        {"date", "Date"},
        {"place", "Venue"},
        {"coach", "Coach"},
        {"quarters", "Score by quarter"},
        {"team", "Team"},
        {"ot1", "OT 1"},
        {"ot2", "OT 2"},
        {"total", "Total"},
        {"boxscore", "Box score"},
        {"no", "No."},
        {"player", "Player"},
        {"min", "Min"},
        {"pts", "Pts"},
        {"fg2", "2P"},
        {"fg3", "3P"},
        {"ft", "FT"},
        {"reb", "Reb"},
        {"ast", "Ast"},
        {"stl", "Stl"},
        {"to", "TO"},
        {"blk", "Blk"},
        {"ba", "BA"},
        {"pf", "PF"},
        {"tf", "TF"},
        {"fd", "FD"},
        {"eval", "Eval"},
        {"totals", "Team totals"},
        {"team_rebounds", "Team rebounds"},
        {"summary", "Scan for the result"},
        {"signature", "Scout's signature"},
    };
    QMap<QString, QString> american = english;
    american["quarters"] = "Score by period";
    american["place"] = "Arena";
    american["round"] = "Game";
    QMap<QString, QString> italian = {
        {"title", "REFERTO PARTITA"},
        {"season", "Stagione"},
        {"round", "Giornata"},
        {"date", "Data"},
        {"place", "Campo"},
        {"coach", "Allenatore"},
        {"quarters", "Punteggio per quarto"},
        {"team", "Squadra"},
        {"ot1", "TS 1"},
        {"ot2", "TS 2"},
        {"total", "Totale"},
        {"boxscore", "Statistiche"},
        {"no", "N."},
        {"player", "Giocatore"},
        {"min", "Min"},
        {"pts", "Pt"},
        {"fg2", "T2"},
        {"fg3", "T3"},
        {"ft", "TL"},
        {"reb", "Rim"},
        {"ast", "Ass"},
        {"stl", "PR"},
        {"to", "PP"},
        {"blk", "Stop"},
        {"ba", "SS"},
        {"pf", "F"},
        {"tf", "FT"},
        {"fd", "FS"},
        {"eval", "Val"},
        {"totals", "Totali squadra"},
        {"team_rebounds", "Rimbalzi di squadra"},
        {"summary", "Il risultato in un codice"},
        {"signature", "Firma del rilevatore"},
    };
    static const QList<Country> all = {
        {"EUR", "Game sheet (A4, PDF)", english},
        {"ITA", "Referto partita (A4, PDF)", italian},
        {"USA", "Game sheet (A4, PDF)", american},
    };
    return all;
}

// The layout's items, written as YAML.
class Layout {
public:
    void text(const QString& expression, double x, double top, const char* align, const char* font,
              double size, const char* color = nullptr) {
        m_out << "  Text:\n"
              << "    Expression: " << quoted(expression) << "\n"
              << "    Left: " << qRound(x) << "\n    Top: " << qRound(top) << "\n"
              << "    Align: " << align << "\n";
        fontNode(font, size, color);
    }
    // The boxes of a fit group are drawn at one size, the least their texts fit at: both sides' names
    // alike.
    void box(const QString& expression, double x, double top, double w, double h, const char* align,
             const char* vertAlign, const char* font, double size, const char* color = nullptr,
             const char* fitGroup = nullptr) {
        m_out << "  TextBox:\n"
              << "    Expression: " << quoted(expression) << "\n"
              << "    Left: " << qRound(x) << "\n    Top: " << qRound(top) << "\n"
              << "    Width: " << qRound(w) << "\n    Height: " << qRound(h) << "\n"
              << "    Align: " << align << "\n    VertAlign: " << vertAlign << "\n";
        if (fitGroup) m_out << "    FitGroup: " << fitGroup << "\n";
        fontNode(font, size, color);
    }
    void image(const QString& fileName, double x, double top, double w, double h) {
        m_out << "  Image:\n"
              << "    FileName: " << quoted(fileName) << "\n"
              << "    Left: " << qRound(x) << "\n    Top: " << qRound(top) << "\n"
              << "    Width: " << qRound(w) << "\n    Height: " << qRound(h) << "\n";
    }
    void qrCode(const QString& expression, double x, double top, double size) {
        m_out << "  QRCode:\n"
              << "    Expression: " << quoted(expression) << "\n"
              << "    Left: " << qRound(x) << "\n    Top: " << qRound(top) << "\n"
              << "    Size: " << qRound(size) << "\n";
    }
    QString items() {
        m_out.flush();
        return m_items;
    }

private:
    static QString quoted(const QString& text) { return u'"' + text + u'"'; }
    void fontNode(const char* font, double size, const char* color) {
        m_out << "    Font: " << font << "\n      Size: " << size << "\n";
        if (color) m_out << "      Color: \"" << color << "\"\n";
    }
    QString m_items;
    QTextStream m_out{&m_items};
};

void label(QPainter& painter, const QRectF& rect, const QString& text, int flags, double size,
           bool bold = false, const QColor& color = QColor(90, 90, 90)) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

void frame(QPainter& painter, const QRectF& rect, const QColor& fill = Qt::white) {
    painter.setPen(QPen(QColor(120, 120, 120), 0.6));
    painter.setBrush(fill);
    painter.drawRect(rect);
}

// The band with a section's title, as wide as the section.
void band(QPainter& painter, double top, const QString& title, double bandWidth = width) {
    painter.fillRect(QRectF(left, top, bandWidth, 16), QColor(32, 56, 100));
    label(painter, QRectF(left + 6, top, bandWidth - 12, 16), title, Qt::AlignLeft | Qt::AlignVCenter, 9,
          true, Qt::white);
}

// A box score: the band, the header row, the player rows and the totals; answers its bottom.
double boxScore(QPainter& painter, Layout& layout, const QMap<QString, QString>& labels, double top,
                const QString& side) {
    band(painter, top, labels["boxscore"]);
    // a point below the band's top and as high as the band, so that the name's baseline meets the
    // title's; a name too long for the line goes over two lines at six points, inside the band
    layout.box(QStringLiteral("{%1.Description}").arg(side), left + 6 + 80, top + 1, width - 12 - 80, 16,
               "Left", "CenterNoWrap", "HelveticaBold", 8.5, "#FFFFFF", "BoxScoreTeams");
    double y = top + 18;
    double x = left;
    painter.fillRect(QRectF(left, y, width, rowHeight), QColor(220, 226, 236));
    for (const Column& column : boxColumns) {
        const int align =
            QLatin1String(column.key) == QLatin1String("player") ? Qt::AlignLeft : Qt::AlignHCenter;
        label(painter, QRectF(x + 3, y, column.width - 6, rowHeight), labels[column.key],
              align | Qt::AlignVCenter, 7, true, QColor(32, 56, 100));
        x += column.width;
    }
    y += rowHeight;
    QList<double> rules = {top + 18, y};
    for (int row = 0; row <= playerRows; ++row) {
        const bool totals = row == playerRows;
        const double height = totals ? rowHeight : playerRowHeight;
        const QColor fill = totals ? QColor(220, 226, 236) : row % 2 ? QColor(243, 245, 249) : Qt::white;
        painter.fillRect(QRectF(left, y, width, height), fill);
        x = left;
        const QString player = QStringLiteral("%1.Players[%2]").arg(side).arg(row + 1);
        for (const Column& column : boxColumns) {
            QString expression = QString::fromLatin1(totals ? column.team : column.player);
            expression.replace(QLatin1String("{P."), u'{' + player + u'.')
                .replace(QLatin1String("{T."), u'{' + side + u'.');
            if (totals && QLatin1String(column.key) == QLatin1String("player"))
                label(painter, QRectF(x + 3, y, column.width - 6, height), labels["totals"],
                      Qt::AlignLeft | Qt::AlignVCenter, 7, true, QColor(32, 56, 100));
            else if (QLatin1String(column.key) == QLatin1String("player"))
                // A name on one line has its baseline about where the figures beside it have theirs
                // (y + 10); one too long for the line even at six points goes over two, a line height
                // apart, which the box holds from a point under the row's upper rule to its lower one,
                // accents and descenders too, in the stand-in font of names beyond the standard one's
                // letters as well.
                layout.box(expression, x + 3, y + 1, column.width - 6, height - 1, "Left", "CenterNoWrap",
                           "Helvetica", 7.5);
            else if (!expression.isEmpty())
                layout.text(expression, x + column.width / 2, y + 10, "Center",
                            totals ? "HelveticaBold" : "Helvetica", 7.5);
            x += column.width;
        }
        y += height;
        rules << y;
    }
    // the grid
    painter.setPen(QPen(QColor(170, 170, 170), 0.4));
    x = left;
    for (const Column& column : boxColumns) {
        painter.drawLine(QPointF(x, top + 18), QPointF(x, y));
        x += column.width;
    }
    painter.drawLine(QPointF(right, top + 18), QPointF(right, y));
    for (double line : rules)
        painter.drawLine(QPointF(left, line), QPointF(right, line));

    // The rebounds the side took as a team are in its total but in no player's row: a line of their own
    // under the totals, its figure in the rebounds' column, so that the column adds up.
    x = left;
    for (const Column& column : boxColumns) {
        if (QLatin1String(column.key) == QLatin1String("reb")) {
            label(painter, QRectF(left, y, x - left - 6, rowHeight), labels["team_rebounds"],
                  Qt::AlignRight | Qt::AlignVCenter, 7);
            painter.setPen(QPen(QColor(170, 170, 170), 0.4));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(x, y, column.width, rowHeight));
            layout.text(QStringLiteral("{%1.Tot_TeamRebs}").arg(side), x + column.width / 2, y + 10, "Center",
                        "Helvetica", 7.5);
            break;
        }
        x += column.width;
    }
    return y + rowHeight;
}

void writeCountry(const QString& templates, const Country& country) {
    const QMap<QString, QString>& labels = country.labels;
    const QString folder = templates + u'/' + QLatin1String(country.folder) + QStringLiteral("/PDF");
    QDir().mkpath(folder);

    QPdfWriter writer(folder + QStringLiteral("/GameSheet.pdf"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Courtlog"));
    writer.setTitle(labels["title"]);
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    Layout layout;

    // The page from the top down: the title bar, the game's details, the sides and the score, the score
    // by quarter beside the QR code of the result, both box scores and the scout's signature. A player's
    // row is tall enough for his names on two lines: what that takes is saved on the gaps between the
    // parts and by the QR code moving up beside the score by quarter, so that the signature still has
    // room above the page's foot.
    double y = 24;
    painter.fillRect(QRectF(left, y, width, 28), QColor(32, 56, 100));
    label(painter, QRectF(left + 10, y, width / 2, 28), labels["title"], Qt::AlignLeft | Qt::AlignVCenter, 14,
          true, Qt::white);
    layout.box(QStringLiteral("{Competition}"), left + width / 2, y, width / 2 - 10, 28, "Right",
               "CenterNoWrap", "HelveticaBold", 11, "#FFFFFF");
    y += 28 + 6;

    // game details
    struct Detail {
        const char* key;
        double width;
        const char* expression;
    };
    // The place gets the most room: a hall's whole name ("Palazzetto dello Sport di Sesto San Giovanni")
    // at the details' size; a date in any regional format needs less than a hundred points.
    const Detail details[] = {{"season", 95, "{Season}"},
                              {"round", 115, "{Turn}"},
                              {"date", 110, "{DateTimeStr}"},
                              {"place", 205, "{Place}"}};
    double x = left;
    for (const Detail& detail : details) {
        frame(painter, QRectF(x, y, detail.width, 28));
        label(painter, QRectF(x + 4, y + 1, detail.width - 8, 9), labels[detail.key].toUpper(),
              Qt::AlignLeft | Qt::AlignTop, captionSize);
        layout.box(QString::fromLatin1(detail.expression), x + 4, y + 10, detail.width - 8, 16, "Left",
                   "CenterNoWrap", "Helvetica", 9.5);
        x += detail.width;
    }
    y += 28 + 6;

    // Teams and final score. Each name has its half of the room between the logos, on up to three lines;
    // the score stands below both, so that no name however long runs into it, and the coaches below
    // the logos, each on a line as long as half the frame. Both names are set alike, in boxes of the
    // same size and type fitted together, and so are the coaches.
    const double header = y;
    constexpr double logo = 54;
    frame(painter, QRectF(left, header, width, 76), QColor(248, 249, 252));
    const double nameWidth = pageWidth / 2 - 8 - (left + 8 + logo + 8);
    const double coachWidth = pageWidth / 2 - 8 - (left + 8);
    for (const auto& [side, logoLeft, nameLeft, coachLeft] :
         {std::tuple{QStringLiteral("Team"), left + 8, left + 8 + logo + 8, left + 8},
          {QStringLiteral("Opponents"), right - 8 - logo, pageWidth / 2 + 8, pageWidth / 2 + 8}}) {
        const char* align = side == u"Team" ? "Left" : "Right";
        frame(painter, QRectF(logoLeft, header + 5, logo, logo));
        layout.image(QStringLiteral("{%1.Logo}").arg(side), logoLeft + 2, header + 7, logo - 4, logo - 4);
        layout.box(QStringLiteral("{%1.Description}").arg(side), nameLeft, header + 4, nameWidth, 34, align,
                   "Center", "HelveticaBold", 13, nullptr, "HeaderTeams");
        layout.box(QStringLiteral("%1: {%2.Coach}").arg(labels["coach"], side), coachLeft, header + 62,
                   coachWidth, 12, align, "CenterNoWrap", "Helvetica", 8, nullptr, "Coaches");
    }
    label(painter, QRectF(pageWidth / 2 - 10, header + 40, 20, 24), QStringLiteral("–"), Qt::AlignCenter, 20,
          true, QColor(32, 56, 100));
    layout.text(QStringLiteral("{Team.Points}"), pageWidth / 2 - 14, header + 60, "Right", "HelveticaBold",
                26);
    layout.text(QStringLiteral("{Opponents.Points}"), pageWidth / 2 + 14, header + 60, "Left",
                "HelveticaBold", 26);
    y += 76 + 8;

    // Score by quarter, and beside it the QR code of the result. The names' column holds a club's name
    // of a hundred characters on three lines, a line height apart, at six points and more; the figures'
    // columns hold three digits and their headings.
    const double quarterWidth = width - qrSize - 10;
    band(painter, y, labels["quarters"], quarterWidth);
    const double cellWidth = 32;
    const double teamWidth = quarterWidth - 7 * cellWidth;
    const double quarterRow = 26;
    const QStringList heads = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), labels["ot1"],       labels["ot2"],
                               labels["total"]};
    const double table = y + 18;
    painter.fillRect(QRectF(left, table, quarterWidth, rowHeight), QColor(220, 226, 236));
    label(painter, QRectF(left + 6, table, teamWidth, rowHeight), labels["team"],
          Qt::AlignLeft | Qt::AlignVCenter, 7, true, QColor(32, 56, 100));
    for (int i = 0; i < heads.size(); ++i)
        label(painter, QRectF(left + teamWidth + i * cellWidth, table, cellWidth, rowHeight), heads[i],
              Qt::AlignCenter, 7, true, QColor(32, 56, 100));
    for (const auto& [side, partial, row] :
         {std::tuple{QStringLiteral("Team"), QStringLiteral("Team_Partial_Points"), 0},
          {QStringLiteral("Opponents"), QStringLiteral("Opponents_Partial_Points"), 1}}) {
        const double rowTop = table + rowHeight + row * quarterRow;
        // two points under the row's upper rule and one over its lower, so that a name on three lines
        // keeps its accents and descenders off them
        layout.box(QStringLiteral("{%1.Description}").arg(side), left + 6, rowTop + 2, teamWidth - 12,
                   quarterRow - 3, "Left", "Center", "HelveticaBold", 8.5, nullptr, "QuarterTeams");
        // four columns of regular quarters and two of extra time, each filled by a period of its own
        // kind: the extra time of a two-quarter game goes under "OT 1", not under "3"
        for (int column = 0; column < 6; ++column)
            layout.text(
                QStringLiteral("{%1[%2].%3}")
                    .arg(column < 4 ? QStringLiteral("RegularQuarters") : QStringLiteral("ExtraTimes"))
                    .arg(column < 4 ? column + 1 : column - 3)
                    .arg(partial),
                left + teamWidth + (column + 0.5) * cellWidth, rowTop + 16, "Center", "Helvetica", 9);
        layout.text(QStringLiteral("{%1.Points}").arg(side), left + teamWidth + 6.5 * cellWidth, rowTop + 16,
                    "Center", "HelveticaBold", 9);
    }
    const double tableBottom = table + rowHeight + 2 * quarterRow;
    painter.setPen(QPen(QColor(170, 170, 170), 0.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, table, quarterWidth, tableBottom - table));
    painter.drawLine(QPointF(left, table + rowHeight + quarterRow),
                     QPointF(left + quarterWidth, table + rowHeight + quarterRow));
    for (int i = 0; i < heads.size(); ++i)
        painter.drawLine(QPointF(left + teamWidth + i * cellWidth, table),
                         QPointF(left + teamWidth + i * cellWidth, tableBottom));
    layout.qrCode(
        QStringLiteral("{Competition} {DateTimeStr}: {Team.Description} {Team.Points} - {Opponents.Points} "
                       "{Opponents.Description}"),
        right - qrSize, y, qrSize);
    label(painter, QRectF(right - 120, y + qrSize + 1, 120, 9), labels["summary"],
          Qt::AlignRight | Qt::AlignTop, captionSize);
    y = tableBottom + 8;

    // box scores
    y = boxScore(painter, layout, labels, y, QStringLiteral("Team"));
    y = boxScore(painter, layout, labels, y + 8, QStringLiteral("Opponents"));

    // the scout's signature
    painter.setPen(QPen(QColor(120, 120, 120), 0.6));
    painter.drawLine(QPointF(left, y + 30), QPointF(left + 200, y + 30));
    label(painter, QRectF(left, y + 32, 200, 10), labels["signature"], Qt::AlignLeft | Qt::AlignTop, 7);
    painter.end();

    QFile yaml(folder + QStringLiteral("/GameSheet.yaml"));
    if (!yaml.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&yaml);
    out << "# " << country.description << ": what is stamped on GameSheet.pdf. Written by tools/gamesheet;\n"
        << "# positions are points from the page's upper left corner, texts anchored at their baseline.\n"
        << "DefaultFont: Helvetica\n  Size: 9\n  Color: \"#1A1A1A\"\n"
        << "Information:\n"
        << "  Title: \"{Team.Description} - {Opponents.Description}\"\n"
        << "  Subject: \"" << labels["title"] << " {Competition} {Season}\"\n"
        << "  Keywords: \"basketball, {Competition}, {Team.Description}, {Opponents.Description}\"\n"
        << "  Creator: Courtlog\n"
        << "  CreationDate: \"%DATETIME%\"\n"
        << "Items:\n"
        << layout.items();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: courtlog_gamesheetgen <data/Templates folder>\n");
        return 2;
    }
    for (const Country& country : countries())
        writeCountry(QString::fromLocal8Bit(argv[1]), country);
    return 0;
}
