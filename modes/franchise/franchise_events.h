// The franchise season engine's side of the league calendar before its
// season steps exist: the cancel flag that stops a calendar run, the
// per-team advance marks (a user-team mark per league slot and the marks of
// the team's franchise options 0 and 3), and the league event handlers,
// which report their event done and queue nothing. The handler table holds
// Franchise_OnLeagueEvent<n> at index n. Main thread.
#pragma once
#include <cstdint>

#include "league/game_mode/league_events.h"

void Franchise_SetCancelFlag(int32_t value);
int32_t Franchise_IsCancelRequested();

constexpr int32_t FRANCHISE_ADVANCE_SLOTS = 30;
// Sets the three marks of a league slot (outside 0..29: nothing).
void Franchise_SetAdvanceMarks(int32_t slot);
// Mark 0 the user-team mark, 1 and 2 those of franchise options 0 and 3.
int32_t Franchise_GetAdvanceMark(int32_t slot, int32_t mark);
void Franchise_ClearAdvanceMarks();

#define FRANCHISE_LEAGUE_EVENT(n) int32_t Franchise_OnLeagueEvent##n(LEAGUE_DATE date, int32_t parameter, void* context);
FRANCHISE_LEAGUE_EVENT(1) FRANCHISE_LEAGUE_EVENT(2) FRANCHISE_LEAGUE_EVENT(3) FRANCHISE_LEAGUE_EVENT(4)
FRANCHISE_LEAGUE_EVENT(5) FRANCHISE_LEAGUE_EVENT(6) FRANCHISE_LEAGUE_EVENT(7) FRANCHISE_LEAGUE_EVENT(8)
FRANCHISE_LEAGUE_EVENT(9) FRANCHISE_LEAGUE_EVENT(10) FRANCHISE_LEAGUE_EVENT(11) FRANCHISE_LEAGUE_EVENT(13)
FRANCHISE_LEAGUE_EVENT(14) FRANCHISE_LEAGUE_EVENT(15) FRANCHISE_LEAGUE_EVENT(16) FRANCHISE_LEAGUE_EVENT(17)
FRANCHISE_LEAGUE_EVENT(19) FRANCHISE_LEAGUE_EVENT(21) FRANCHISE_LEAGUE_EVENT(22) FRANCHISE_LEAGUE_EVENT(23)
FRANCHISE_LEAGUE_EVENT(24) FRANCHISE_LEAGUE_EVENT(25) FRANCHISE_LEAGUE_EVENT(27) FRANCHISE_LEAGUE_EVENT(28)
FRANCHISE_LEAGUE_EVENT(29) FRANCHISE_LEAGUE_EVENT(30) FRANCHISE_LEAGUE_EVENT(31) FRANCHISE_LEAGUE_EVENT(33)
FRANCHISE_LEAGUE_EVENT(34) FRANCHISE_LEAGUE_EVENT(35) FRANCHISE_LEAGUE_EVENT(36) FRANCHISE_LEAGUE_EVENT(37)
FRANCHISE_LEAGUE_EVENT(49) FRANCHISE_LEAGUE_EVENT(50) FRANCHISE_LEAGUE_EVENT(58) FRANCHISE_LEAGUE_EVENT(59)
FRANCHISE_LEAGUE_EVENT(60) FRANCHISE_LEAGUE_EVENT(61) FRANCHISE_LEAGUE_EVENT(62) FRANCHISE_LEAGUE_EVENT(63)
FRANCHISE_LEAGUE_EVENT(93)
#undef FRANCHISE_LEAGUE_EVENT

extern const LEAGUE_EVENT_HANDLER FRANCHISE_LEAGUE_EVENT_HANDLERS[GAMEMODE_FRANCHISE_EVENT_HANDLERS];
