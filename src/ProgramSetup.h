#pragma once

// What the program sets up once before its first window, in its order: the field classes, the game
// model's classes and folders, the picture formats and icon font, the about box, the exports and game
// views of the main window and the reports, the content editors of bound memos. The program's main and
// the tools that make its forms (the translation tool and its tests) share it.
namespace ProgramSetup {

void RegisterEverything();

} // namespace ProgramSetup
