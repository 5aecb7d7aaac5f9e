#include "model/QXHelpContexts.h"

#include <QStringView>

namespace {

struct HelpPage {
    int context;
    QStringView page;
};

constexpr HelpPage kHelpPages[] = {
    {100, u"Help"},
    // the template choice of the office, spreadsheet and PDF exports, of the HTML pages and of XSL-FO
    {130, u"exports"},
    {1240, u"exports"},
    {1250, u"exports"},
    // the question before the game's figures are cleared
    {1085, u"desktop"},
    {1030, u"desktop"},
    {1120, u"player-on-court"},
    {1130, u"player-on-bench"},
    // the scoreboard's questions: clock corrections, end of game, extra time, game status
    {1210, u"desktop"},
    {1360, u"desktop"},
    {1365, u"desktop"},
    {1370, u"desktop"},
    // the on-court panel's confirmations: expulsion and injury
    {1320, u"player-on-court"},
    {1330, u"player-on-court"},
    {2000, u"files-and-folders"},
    {7350, u"edit-game-roster"},
    {9400, u"events-history"},
    {9500, u"events-history"},
};

} // namespace

namespace QXHelpContexts {

void HelpPageForContext(int context, QString& topic) {
    for (const HelpPage& entry : kHelpPages) {
        if (entry.context == context) {
            topic = entry.page.toString();
            return;
        }
    }
}

} // namespace QXHelpContexts
