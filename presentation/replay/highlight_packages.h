// The entry list built for a package: the entries last built (which
// packages the game can fill, for whom and how good one would be are the
// subject cache's, highlight_queue.h).
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_reel.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t HIGHLIGHT_PACKAGE_COUNT = 86;  // numbers 0..85, 0 none
constexpr int32_t HIGHLIGHT_ENTRY_MAX = 18;

struct HIGHLIGHT_ENTRY {
  const REPLAY_CAPTURE* clip;
  const PLAYERDATA* player;
  const PLAYERDATA* second_player;
  const TEAMDATA* team;
  int32_t words[3];
  int32_t descriptor;   // signed fields at bits 0-3 and 4-11
  uint16_t value;
  int32_t descriptor2;  // bit 0; signed fields at bits 1-4, 5-10, 11-16
};
struct HIGHLIGHT_ENTRY_LIST {
  int32_t package;
  const TEAMDATA* team;
  const PLAYERDATA* player;
  const PLAYERDATA* second_player;
  int32_t words[3];
  int32_t count;
  HIGHLIGHT_ENTRY entries[HIGHLIGHT_ENTRY_MAX];
};

const HIGHLIGHT_ENTRY_LIST& Replay_GetEntryList();
int32_t Replay_GetEntryListPackage();
const TEAMDATA* Replay_GetEntryListTeam();
const PLAYERDATA* Replay_GetEntryListPlayer();
const PLAYERDATA* Replay_GetEntryListSecondPlayer();
int32_t Replay_GetEntryCount();
// Word w (0-2) of entry i; 0 outside the list.
int32_t Replay_GetEntryWord(int32_t i, int32_t w);
// Descriptor field f of entry i: 0 bits 0-3, 1 bits 4-11 (signed), 2 the
// 16-bit value, 3 the second word's bits 1-4 (signed), 4 its bit 0, 5 bits
// 5-10, 6 bits 11-16 (signed). Outside the list fields 0, 1 and 4 read 0,
// the others -1.
int32_t Replay_GetEntryField(int32_t i, int32_t f);
// The stored player, second player and team of entry i; null outside the
// list or when none is stored (a clip names its participants by id only).
const PLAYERDATA* Replay_GetEntryPlayer(int32_t i);
const PLAYERDATA* Replay_GetEntrySecondPlayer(int32_t i);
const TEAMDATA* Replay_GetEntryTeam(int32_t i);
