#pragma once

// What the program sets up once before its first window, in its order: the field classes, the game
// model's classes and folders, the picture formats and icon font, the about box, the exports and game
// views of the main window and the reports, the content editors of bound memos. The program's main and
// the tools that make its forms (the translation tool and its tests) share it.
namespace ProgramSetup {

// The C library's allocator keeps the large blocks the program frees (a document's text while it is
// saved or opened, a window's pictures while it is painted) for the next ones, instead of giving them
// back to the system at once and faulting fresh pages in for the next save or window. The first thing
// the program does; the benchmarks, which stand for the program, call it too. Nothing where the C
// library is not glibc.
void KeepFreedMemory();

void RegisterEverything();

} // namespace ProgramSetup
