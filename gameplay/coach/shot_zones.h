// The 14 shot zones about the attacked basket, built at every game start
// and cleared by the per-game reset: each an outline of up to six segments
// (lines and arcs about the basket at (0, 1274.44)), handed to the court
// evaluation's point-in-zone test (gameplay/courteval/offence/shot_zone.h). Beside
// them a player's hot-zone level for a zone and the pulse a ball handler
// standing in one of his hot zones feels in his controller. Main thread
// only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/offence/shot_zone.h"

struct GAME_ACTOR;

constexpr int32_t SHOT_ZONE_SEGMENT_ARC = 0;   // (a0, a1 degrees, radius, 0)
constexpr int32_t SHOT_ZONE_SEGMENT_LINE = 1;  // (x0, z0, x1, z1)
constexpr int32_t SHOT_ZONE_HOT_LEVEL = 2;

struct ShotZoneMap {
  COURTEVAL_SHOT_ZONE zones[COURTEVAL_SHOT_ZONES];
  int32_t count;
  int32_t built;
};

// Clears the map, marks it built and adds zones 1..14 in order; the court
// evaluation then answers from it.
void GameType_BuildShotZoneMap();
// The map and the court evaluation's zones emptied.
void GameType_ClearShotZoneMap();
const ShotZoneMap* GameType_GetShotZoneMap();

// The actor's player's level for zone 1..14 (0 cold, 1 average, 2 hot, 3);
// 1 for a zone outside 1..14 or an actor without a player row.
int32_t GameType_GetHotZoneLevel(const GAME_ACTOR* actor, int32_t zone);

// Per gameplay frame: 1 when the first ball holder of the actor list stands
// in one of his hot zones (live play, not in play types 4 and 5 or game
// kind 2), pulsing his controller's motor A (0x3800 for 0.1 s) when the
// current row's interval (0.12 s, then 0.28 s, in turn) has passed since
// the last pulse; else 0.
int32_t GameType_PulseHotZone();
void GameType_ResetHotZonePulse();
