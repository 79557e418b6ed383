// The scheduled-game proposal vocabulary of the online franchise: (pipe,
// cell holding the proposal's address, rest of the token): its date in the
// user's time zone, a countdown, the proposing team and the zone. A
// proposal with side code 0 writes nothing at all. The time conversions
// come from the online franchise texts through the calls below (unset: the
// forms that need them write nothing). Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct GAME_PROPOSAL {
  int64_t time;    // milliseconds of the online service's clock
  uint32_t game;   // key of the proposed schedule game
  uint32_t flags;  // bits 0-1: side code (0 empty, 1 the team is side 0)
};

// A zone as the time-zone writer takes it.
struct GAMETEXT_ZONE {
  int32_t hours, minutes, negative;
};
// The parts of a time difference.
struct GAMETEXT_TIME_SPLIT {
  int32_t months, days, hours, minutes;
};

struct GAMETEXT_PROPOSAL_CALLS {
  int64_t (*to_local_time)(int64_t time);
  GAMETEXT_ZONE (*local_zone)();
  GAMETEXT_TIME_SPLIT (*split_time_difference)(int64_t difference, int32_t flag);
  void (*write_time_zone)(KZSTRINGBUFFER* pipe, const GAMETEXT_ZONE* zone, const char16_t** cursor);
  int64_t (*server_time)();
};
// Null removes them.
void GameText_SetProposalCalls(const GAMETEXT_PROPOSAL_CALLS* calls);
const GAMETEXT_PROPOSAL_CALLS* GameText_GetProposalCalls();

void GameText_ExpandProposalToken(KZSTRINGBUFFER* pipe, const GAME_PROPOSAL* const* cell, const char16_t** cursor);
