#pragma once

#include <QString>

class QWidget;

// Makes every form and frame of the program once, as the program makes them, over a game: the main
// window with the game open (its player panels, bench lines, scoreboard and settings pages), the set-up
// dialog on each of its pages, the shot map (a player's, and a team's with its summary), the events
// history, the game analysis on each of its pages, the player's situation, the style chooser, the
// splash and the progress window. Each form translates itself, or in collect mode records its texts, as
// it is made; visit (when given) sees each form once it is built and shown, before it goes.
//
// The game is opened from its file; the program's settings must be in place (an application object,
// its organisation and name). Raises what the forms raise.
namespace FormsWalk {

class TVisitor {
public:
    virtual ~TVisitor() = default;
    // A form or frame's window, shown; name: what the walk calls it ("fmMain", "fmInput page 1"...).
    virtual void Visit(const QString& name, QWidget& window) = 0;
};

void WalkEveryForm(const QString& gameFile, TVisitor* visit = nullptr);

// Collect mode over every form for one language: the files of "<repository>/<code>/Forms" brought up to
// date with the forms' texts are written into formsFolder (emptied first); the repository is only read.
// It works on a copy of the repository that holds no message translations, so that the texts a form
// takes from the messages are their English originals, as its design texts are. False when a file
// cannot be copied.
bool CollectFormTexts(const QString& repository, const QString& code, const QString& gameFile,
                      const QString& formsFolder);

} // namespace FormsWalk
