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
    void box(const QString& expression, double x, double top, double w, double h, const char* align,
             const char* vertAlign, const char* font, double size, const char* color = nullptr) {
        m_out << "  TextBox:\n"
              << "    Expression: " << quoted(expression) << "\n"
              << "    Left: " << qRound(x) << "\n    Top: " << qRound(top) << "\n"
              << "    Width: " << qRound(w) << "\n    Height: " << qRound(h) << "\n"
              << "    Align: " << align << "\n    VertAlign: " << vertAlign << "\n";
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

// The band with a section's title.
void band(QPainter& painter, double top, const QString& title) {
    painter.fillRect(QRectF(left, top, width, 16), QColor(32, 56, 100));
    label(painter, QRectF(left + 6, top, width - 12, 16), title, Qt::AlignLeft | Qt::AlignVCenter, 8.5, true,
          Qt::white);
}

// A box score: the band, the header row, the player rows and the totals; answers its bottom.
double boxScore(QPainter& painter, Layout& layout, const QMap<QString, QString>& labels, double top,
                const QString& side) {
    band(painter, top, labels["boxscore"]);
    // a point below the band's top, so that the name's baseline meets the title's
    layout.box(QStringLiteral("{%1.Description}").arg(side), left + 6 + 80, top + 1, width - 12 - 80, 16,
               "Left", "CenterNoWrap", "HelveticaBold", 8.5, "#FFFFFF");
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
    for (int row = 0; row <= playerRows; ++row) {
        const bool totals = row == playerRows;
        const QColor fill = totals ? QColor(220, 226, 236) : row % 2 ? QColor(243, 245, 249) : Qt::white;
        painter.fillRect(QRectF(left, y, width, rowHeight), fill);
        x = left;
        const QString player = QStringLiteral("%1.Players[%2]").arg(side).arg(row + 1);
        for (const Column& column : boxColumns) {
            QString expression = QString::fromLatin1(totals ? column.team : column.player);
            expression.replace(QLatin1String("{P."), u'{' + player + u'.')
                .replace(QLatin1String("{T."), u'{' + side + u'.');
            if (totals && QLatin1String(column.key) == QLatin1String("player"))
                label(painter, QRectF(x + 3, y, column.width - 6, rowHeight), labels["totals"],
                      Qt::AlignLeft | Qt::AlignVCenter, 7, true, QColor(32, 56, 100));
            else if (QLatin1String(column.key) == QLatin1String("player"))
                // centred on its ascent and descent, a line in a box a point lower has its baseline
                // where the figures beside it have theirs (y + 10)
                layout.box(expression, x + 3, y + 1, column.width - 6, rowHeight, "Left", "CenterNoWrap",
                           "Helvetica", 7.5);
            else if (!expression.isEmpty())
                layout.text(expression, x + column.width / 2, y + 10, "Center",
                            totals ? "HelveticaBold" : "Helvetica", 7.5);
            x += column.width;
        }
        y += rowHeight;
    }
    // the grid
    painter.setPen(QPen(QColor(170, 170, 170), 0.4));
    x = left;
    for (const Column& column : boxColumns) {
        painter.drawLine(QPointF(x, top + 18), QPointF(x, y));
        x += column.width;
    }
    painter.drawLine(QPointF(right, top + 18), QPointF(right, y));
    for (double line = top + 18; line <= y + 0.1; line += rowHeight)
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

    // title bar
    painter.fillRect(QRectF(left, 30, width, 30), QColor(32, 56, 100));
    label(painter, QRectF(left + 10, 30, width / 2, 30), labels["title"], Qt::AlignLeft | Qt::AlignVCenter,
          14, true, Qt::white);
    layout.box(QStringLiteral("{Competition}"), left + width / 2, 30, width / 2 - 10, 30, "Right",
               "CenterNoWrap", "HelveticaBold", 11, "#FFFFFF");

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
        frame(painter, QRectF(x, 68, detail.width, 28));
        label(painter, QRectF(x + 4, 69, detail.width - 8, 9), labels[detail.key].toUpper(),
              Qt::AlignLeft | Qt::AlignTop, 5.5);
        layout.box(QString::fromLatin1(detail.expression), x + 4, 78, detail.width - 8, 16, "Left",
                   "CenterNoWrap", "Helvetica", 9.5);
        x += detail.width;
    }

    // Teams and final score. Each name has its half of the room between the logos, on up to three lines,
    // above its coach; the score stands below both, so that no name however long runs into it. Both
    // names are set alike, in boxes of the same size and type.
    frame(painter, QRectF(left, 104, width, 80), QColor(248, 249, 252));
    const double nameWidth = pageWidth / 2 - 8 - (left + 76);
    for (const auto& [side, logoLeft, nameLeft] :
         {std::tuple{QStringLiteral("Team"), left + 8, left + 76},
          {QStringLiteral("Opponents"), right - 72, pageWidth / 2 + 8}}) {
        const char* align = side == u"Team" ? "Left" : "Right";
        frame(painter, QRectF(logoLeft, 112, 64, 64));
        layout.image(QStringLiteral("{%1.Logo}").arg(side), logoLeft + 2, 114, 60, 60);
        layout.box(QStringLiteral("{%1.Description}").arg(side), nameLeft, 108, nameWidth, 37, align,
                   "Center", "HelveticaBold", 13);
        layout.box(QStringLiteral("%1: {%2.Coach}").arg(labels["coach"], side), nameLeft, 146, nameWidth, 12,
                   align, "TopNoWrap", "Helvetica", 8);
    }
    label(painter, QRectF(pageWidth / 2 - 10, 158, 20, 24), QStringLiteral("–"), Qt::AlignCenter, 20, true,
          QColor(32, 56, 100));
    layout.text(QStringLiteral("{Team.Points}"), pageWidth / 2 - 14, 178, "Right", "HelveticaBold", 26);
    layout.text(QStringLiteral("{Opponents.Points}"), pageWidth / 2 + 14, 178, "Left", "HelveticaBold", 26);

    // score by quarter
    band(painter, 194, labels["quarters"]);
    // the names' column holds a club's whole name on a line ("Pallacanestro Sesto San Giovanni Rossoblu")
    // and a longer one on two; the figures' columns hold three digits and their headings
    const double teamWidth = 210;
    const double cellWidth = (width - teamWidth) / 7;
    const QStringList heads = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                               QStringLiteral("4"), labels["ot1"],       labels["ot2"],
                               labels["total"]};
    double y = 212;
    painter.fillRect(QRectF(left, y, width, rowHeight), QColor(220, 226, 236));
    label(painter, QRectF(left + 6, y, teamWidth, rowHeight), labels["team"],
          Qt::AlignLeft | Qt::AlignVCenter, 7, true, QColor(32, 56, 100));
    for (int i = 0; i < heads.size(); ++i)
        label(painter, QRectF(left + teamWidth + i * cellWidth, y, cellWidth, rowHeight), heads[i],
              Qt::AlignCenter, 7, true, QColor(32, 56, 100));
    for (const auto& [side, partial, row] :
         {std::tuple{QStringLiteral("Team"), QStringLiteral("Team_Partial_Points"), 1},
          {QStringLiteral("Opponents"), QStringLiteral("Opponents_Partial_Points"), 2}}) {
        const double rowTop = y + row * 18 - 4;
        layout.box(QStringLiteral("{%1.Description}").arg(side), left + 6, rowTop, teamWidth - 12, 18, "Left",
                   "Center", "HelveticaBold", 8.5);
        // four columns of regular quarters and two of extra time, each filled by a period of its own
        // kind: the extra time of a two-quarter game goes under "OT 1", not under "3"
        for (int column = 0; column < 6; ++column)
            layout.text(
                QStringLiteral("{%1[%2].%3}")
                    .arg(column < 4 ? QStringLiteral("RegularQuarters") : QStringLiteral("ExtraTimes"))
                    .arg(column < 4 ? column + 1 : column - 3)
                    .arg(partial),
                left + teamWidth + (column + 0.5) * cellWidth, rowTop + 12.5, "Center", "Helvetica", 9);
        layout.text(QStringLiteral("{%1.Points}").arg(side), left + teamWidth + 6.5 * cellWidth,
                    rowTop + 12.5, "Center", "HelveticaBold", 9);
    }
    painter.setPen(QPen(QColor(170, 170, 170), 0.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(left, y, width, rowHeight + 36));
    painter.drawLine(QPointF(left, y + rowHeight + 18), QPointF(right, y + rowHeight + 18));
    for (int i = 0; i <= heads.size() - 1; ++i)
        painter.drawLine(QPointF(left + teamWidth + i * cellWidth, y),
                         QPointF(left + teamWidth + i * cellWidth, y + rowHeight + 36));

    // box scores
    y = boxScore(painter, layout, labels, 272, QStringLiteral("Team"));
    y = boxScore(painter, layout, labels, y + 10, QStringLiteral("Opponents"));

    // footer: signature and the QR code of the result
    const double footer = y + 14;
    painter.setPen(QPen(QColor(120, 120, 120), 0.6));
    painter.drawLine(QPointF(left, footer + 50), QPointF(left + 200, footer + 50));
    label(painter, QRectF(left, footer + 52, 200, 10), labels["signature"], Qt::AlignLeft | Qt::AlignTop,
          6.5);
    label(painter, QRectF(right - 250, footer, 170, 70), labels["summary"], Qt::AlignRight | Qt::AlignVCenter,
          7);
    layout.qrCode(
        QStringLiteral("{Competition} {DateTimeStr}: {Team.Description} {Team.Points} - {Opponents.Points} "
                       "{Opponents.Description}"),
        right - 72, footer, 72);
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
