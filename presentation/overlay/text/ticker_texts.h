// The around-the-league ticker's texts (keys "AROUND_THE_LEAGUE" and
// "ATL"): the token's next part picks the HUD's current game or one of the
// ticker's first four games, and the rest reads that game's live-score
// record on the day scoreboard: its status line, tip-off, clock, period,
// teams, scores by period and its stars. A game without a record reads as
// final once played, else as not started. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct SCHEDULE_GAME;

void Overlay_ExpandTicker(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandTickerGame(KZSTRINGBUFFER* pipe, const SCHEDULE_GAME* game, const char16_t** cursor);
