// The scheduled-game proposal vocabulary of the online franchise: (pipe,
// cell holding the proposal's address, rest of the token): its date in the
// user's time zone, a countdown, the proposing team and the zone. A
// proposal with side code 0 writes nothing at all. The countdown counts
// from the online service's present (0 without one). Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct GAME_PROPOSAL {
  int64_t time;    // milliseconds of the online service's clock
  uint32_t game;   // key of the proposed schedule game
  uint32_t flags;  // bits 0-1: side code (0 empty, 1 the team is side 0)
};

void GameText_ExpandProposalToken(KZSTRINGBUFFER* pipe, const GAME_PROPOSAL* const* cell, const char16_t** cursor);
