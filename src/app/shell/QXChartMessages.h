/*
 * Keeps the chart texts in a single X-macro list, each entry holding an identifier, a key, the
 * Italian text and the English text. The list is passed on twice, here to declare the catalogue
 * and in the source file to define it, so an entry added or changed needs editing in one place
 * only. For example, MsgTeamScore has the key "TEAM_SCORE" and the texts "Valutazione" and
 * "Score". Every entry but the last ends in a backslash that continues the macro; a new last entry
 * needs one added to the line before it.
 */
#pragma once

#include "core/NVMessageCatalogue.h"

// The texts of the charts: the titles of their axes and series, and a chart's print preview (its
// caption and the commands of its tool bar).
// clang-format off
#define QX_CHART_MESSAGES_CATALOGUE(X) \
    X(MsgGameFlowTitle, "GAME_FLOW_TITLE", u"Andamento della partita", u"Game Flow") \
    X(MsgGameFlowTime, "GAME_FLOW_TIME", u"Tempo di gioco", u"Time") \
    X(MsgGameFlowPoints, "GAME_FLOW_POINTS", u"Punti", u"Points") \
    X(MsgTeamPlayers, "TEAM_PLAYERS", u"Giocatori", u"Players") \
    X(MsgTeamScore, "TEAM_SCORE", u"Valutazione", u"Score") \
    X(MsgMadeShots, "MADE_SHOTS", u"Tiri segnati", u"Made shots") \
    X(MsgTeamMinutesPlayed, "TEAM_MINUTES_PLAYED", u"Minuti giocati", u"Minutes played") \
    X(MsgPlayerShotKind, "PLAYER_SHOT_KIND", u"Tipo di tiro", u"Type of shot") \
    X(MsgPlayerShotCount, "PLAYER_SHOT_COUNT", u"Numero di tiri", u"Number of shots") \
    X(MsgMissedShots, "MISSED_SHOTS", u"Tiri sbagliati", u"Missed shots") \
    X(MsgPreviewCaption, "PREVIEW_CAPTION", u"Anteprima di stampa grafico", u"Chart print preview") \
    X(MsgPreviewPrint, "PREVIEW_PRINT", u"Stampa", u"Print") \
    X(MsgPreviewPageSetup, "PREVIEW_PAGE_SETUP", u"Imposta pagina", u"Page setup") \
    X(MsgPreviewPortrait, "PREVIEW_PORTRAIT", u"Verticale", u"Portrait") \
    X(MsgPreviewLandscape, "PREVIEW_LANDSCAPE", u"Orizzontale", u"Landscape") \
    X(MsgPreviewFitWidth, "PREVIEW_FIT_WIDTH", u"Adatta alla larghezza", u"Fit width") \
    X(MsgPreviewFitPage, "PREVIEW_FIT_PAGE", u"Adatta alla pagina", u"Fit page") \
    X(MsgPreviewZoomIn, "PREVIEW_ZOOM_IN", u"Ingrandisci", u"Zoom in") \
    X(MsgPreviewZoomOut, "PREVIEW_ZOOM_OUT", u"Riduci", u"Zoom out") \
    X(MsgPreviewFirstPage, "PREVIEW_FIRST_PAGE", u"Prima pagina", u"First page") \
    X(MsgPreviewPreviousPage, "PREVIEW_PREVIOUS_PAGE", u"Pagina precedente", u"Previous page") \
    X(MsgPreviewNextPage, "PREVIEW_NEXT_PAGE", u"Pagina successiva", u"Next page") \
    X(MsgPreviewLastPage, "PREVIEW_LAST_PAGE", u"Ultima pagina", u"Last page") \
    X(MsgPreviewSinglePage, "PREVIEW_SINGLE_PAGE", u"Mostra una pagina", u"Show single page") \
    X(MsgPreviewFacingPages, "PREVIEW_FACING_PAGES", u"Mostra pagine affiancate", u"Show facing pages") \
    X(MsgPreviewOverview, "PREVIEW_OVERVIEW", u"Mostra tutte le pagine", u"Show overview of all pages")
// clang-format on

namespace QXChartMessages {
// Expanded inside the namespace because the source file passes QXChartMessages as the catalogue's
// name and QXAppMessageUnits reads MessageCatalogue from here.
NV_DECLARE_MESSAGE_CATALOGUE(QX_CHART_MESSAGES_CATALOGUE);
} // namespace QXChartMessages
