#pragma once

#include "app/config/QXConfig.h"

#include <QString>

#include <functional>

class QWidget;
class TQXGame;
class TQXTeam;

// The exports and game views the main window offers and the report subsystem provides. The window
// knows them only through this table: whoever makes one registers it at start-up, and a command
// whose producer is not registered is hidden rather than left to fail.
enum class TQXExportKind { HTML, Office, FO, Spreadsheet, PDF };

struct TQXExportRequest {
    QWidget* Parent = nullptr;
    TQXGame* Game = nullptr;
    // The game document: every output file is written beside it.
    QString NomeFile;
    // The template chosen, counted from 0 in the type's template list.
    int TemplateIndex = 0;
};
using TQXExportProc = std::function<void(const TQXExportRequest& request)>;

// The modal forms over the open game.
enum class TQXGameView { Chronology, Analysis };

struct TQXGameViewRequest {
    QWidget* Parent = nullptr;
    TQXGame* Game = nullptr;
    // The team the analysis is about; none for the chronology.
    TQXTeam* Team = nullptr;
    // The folder of the game document, where its pictures are.
    QString PartitaPath;
};
using TQXGameViewProc = std::function<void(const TQXGameViewRequest& request)>;

namespace QXExports {

// Registers the producer of an export or a view; an empty one takes it away.
void RegisterExport(TQXExportKind kind, TQXExportProc proc);
void RegisterGameView(TQXGameView view, TQXGameViewProc proc);
bool HasExport(TQXExportKind kind);
bool HasGameView(TQXGameView view);
// Runs the registered producer; nothing when there is none.
void RunExport(TQXExportKind kind, const TQXExportRequest& request);
void RunGameView(TQXGameView view, const TQXGameViewRequest& request);

// The template list an export chooses from, and the title (in the current language) and help
// context of its choice: the HTML page and the XSL-FO document have their own help pages, the other
// exports share one.
TTemplateType TemplateType(TQXExportKind kind);
QString ChoiceTitle(TQXExportKind kind);
int ChoiceHelpContext(TQXExportKind kind);

} // namespace QXExports
