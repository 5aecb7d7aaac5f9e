#include "model/MScoring.h"

#include "model/QXEventi.h"

void TQXPlayer::CheckFoulsExpulsion() {
    TQXGame* game = GetPartita();
    if (!game) return;
    TQXQuarter* quarter = game->GetCurrentQuarter();
    // Nothing can be recorded without a quarter, and nothing changes without its record.
    if (!quarter) return;
    if (GetTotalFouls() >= game->Fouls_for_expulsion()) {
        QXEventi::CreaEventoPlayerCambiaStatus(this, sgFuoriFouls, quarter);
        game->SetTimer_active(false);
    } else if (StatusEnum() == sgFuoriFouls) {
        // A foul taken back below the limit: the player may play again.
        QXEventi::CreaEventoPlayerCambiaStatus(this, sgInBench, quarter);
        game->SetTimer_active(false);
    }
}
