// The franchise season engine's side of the league calendar before its
// season steps exist: the cancel flag that stops a calendar run, the
// per-team advance marks (a user-team mark per league slot and the marks of
// the team's franchise options 0 and 3), and the league event handlers,
// which report their event done and queue nothing. The handler table holds
// Franchise_OnLeagueEvent<n> at index n. Main thread.
#pragma once
#include <cstdint>

#include "league/game_mode/season/league_events.h"

void Franchise_SetCancelFlag(int32_t value);
int32_t Franchise_IsCancelRequested();

constexpr int32_t FRANCHISE_ADVANCE_SLOTS = 30;
// Sets the three marks of a league slot (outside 0..29: nothing).
void Franchise_SetAdvanceMarks(int32_t slot);
// Mark 0 the user-team mark, 1 and 2 those of franchise options 0 and 3.
int32_t Franchise_GetAdvanceMark(int32_t slot, int32_t mark);
void Franchise_ClearAdvanceMarks();

// The event types whose handlers the franchise engine owns.
#define FRANCHISE_LEAGUE_EVENT_NUMBERS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(13) \
  X(14) X(15) X(16) X(17) X(19) X(21) X(22) X(23) X(24) X(25) X(27) X(28) X(29) X(30) X(31) X(33) X(34) \
  X(35) X(36) X(37) X(49) X(50) X(58) X(59) X(60) X(61) X(62) X(63) X(93)

#define FRANCHISE_LEAGUE_EVENT(n) int32_t Franchise_OnLeagueEvent##n(LEAGUE_DATE date, int32_t parameter, void* context);
FRANCHISE_LEAGUE_EVENT_NUMBERS(FRANCHISE_LEAGUE_EVENT)
#undef FRANCHISE_LEAGUE_EVENT

extern const LEAGUE_EVENT_HANDLER FRANCHISE_LEAGUE_EVENT_HANDLERS[GAMEMODE_FRANCHISE_EVENT_HANDLERS];
