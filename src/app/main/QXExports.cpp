/*
 * Keeps two process-wide tables of callbacks, one slot per export kind and one per game view, and
 * runs the callback in a slot on request. Registering fills or empties a slot, the Has functions
 * test it, and the Run functions call it or do nothing. An enumerator's numeric value is its slot
 * index, so the enums and the array sizes must change together.
 */
#include "app/main/QXExports.h"

#include "model/QXConsts.h"

#include <array>

namespace QXExports {

namespace {

// The function-local static is built on first use, so even a producer registering during static
// initialisation finds the table ready. at() throws std::out_of_range for a kind past the last
// slot.
std::array<TQXExportProc, 5>& exports() {
    static std::array<TQXExportProc, 5> procs;
    return procs;
}

std::array<TQXGameViewProc, 2>& views() {
    static std::array<TQXGameViewProc, 2> procs;
    return procs;
}

} // namespace

void RegisterExport(TQXExportKind kind, TQXExportProc proc) {
    exports().at(size_t(kind)) = std::move(proc);
}

void RegisterGameView(TQXGameView view, TQXGameViewProc proc) {
    views().at(size_t(view)) = std::move(proc);
}

bool HasExport(TQXExportKind kind) {
    return bool(exports().at(size_t(kind)));
}

bool HasGameView(TQXGameView view) {
    return bool(views().at(size_t(view)));
}

void RunExport(TQXExportKind kind, const TQXExportRequest& request) {
    // a copy: the producer may register again while it runs
    if (const TQXExportProc proc = exports().at(size_t(kind))) proc(request);
}

void RunGameView(TQXGameView view, const TQXGameViewRequest& request) {
    if (const TQXGameViewProc proc = views().at(size_t(view))) proc(request);
}

TTemplateType TemplateType(TQXExportKind kind) {
    switch (kind) {
    case TQXExportKind::HTML:
        return ttHTML;
    case TQXExportKind::Office:
        return ttOffice;
    case TQXExportKind::FO:
        return ttFO;
    case TQXExportKind::Spreadsheet:
        return ttSpreadsheet;
    case TQXExportKind::PDF:
        return ttPDF;
    }
    // Only a value outside the enumerators gets here; it falls back to the HTML list.
    return ttHTML;
}

QString ChoiceTitle(TQXExportKind kind) {
    switch (kind) {
    case TQXExportKind::HTML:
        return QXConsts::MsgTitoloOpzioniHtml();
    case TQXExportKind::Office:
        return QXConsts::MsgTitoloOpzioniDocOpenoffice();
    case TQXExportKind::FO:
        return QXConsts::MsgTitoloOpzioniFo();
    case TQXExportKind::Spreadsheet:
        return QXConsts::MsgTitoloOpzioniDocExcel();
    case TQXExportKind::PDF:
        return QXConsts::MsgTitoloOpzioniPdf();
    }
    return {};
}

int ChoiceHelpContext(TQXExportKind kind) {
    switch (kind) {
    case TQXExportKind::HTML:
        return 1250;
    case TQXExportKind::FO:
        return 1240;
    case TQXExportKind::Office:
    case TQXExportKind::Spreadsheet:
    case TQXExportKind::PDF:
        break;
    }
    return 130;
}

} // namespace QXExports
