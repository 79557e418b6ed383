// The rules' answers about the run of the game that the intensity and
// late-game code ask (the scoring runs are live_counters.h's): the game's
// leading scorer (none while no points are credited to a
// player) and whether the inbound spot lies in the frontcourt. Main thread
// only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

// 1 and the scorer's team and value when a leading scorer exists; 0 (null,
// 0) otherwise.
int32_t Rules_GetLeadingScorer(const TEAM_GAME_RECORD** team, float* value);
// 0 under drill flag-2 0x1. Otherwise 1 when, in play type 4, in play type
// 3 with option 2, or with rule bit 17, the throw-in spot lies in the
// frontcourt of the inbounding team (the
// offence when none is named).
int32_t Rules_IsThrowInSpotInFrontcourt();
