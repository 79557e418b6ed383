// Shot zones: which of the court's shot zones a point or a player stands
// in, and the hot or cold bonus a player's tendency for that zone gives.
// The zone table is the game type's set-up; until one is installed the
// table is empty and every point reads zone 0 (none). Zone records are in
// the attacked basket's frame (basket at (0, 1274.445)); points of the
// other half are mirrored first. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Kind 0 sector: (angle a, angle b, least radius, unused), degrees from
// +x as seen from the basket (-90 toward the half-court line). Kind 1
// edge: (x0, z0, x1, z1), counted when the segment from the basket to the
// point crosses it.
struct COURTEVAL_SHOT_ZONE_ELEMENT {
  int32_t kind;
  float values[4];
};
constexpr int32_t COURTEVAL_SHOT_ZONE_ELEMENTS = 6;
struct COURTEVAL_SHOT_ZONE {
  COURTEVAL_SHOT_ZONE_ELEMENT elements[COURTEVAL_SHOT_ZONE_ELEMENTS];
  int32_t element_count;  // 0..6
  int32_t zone_id;        // 1 the basket area, 2..9 two-point, 10..14 three-point
};
static_assert(sizeof(COURTEVAL_SHOT_ZONE) == 128, "six elements, a count and an id");

constexpr int32_t COURTEVAL_SHOT_ZONES = 14;
struct COURTEVAL_SHOT_ZONE_TABLE {
  COURTEVAL_SHOT_ZONE zones[COURTEVAL_SHOT_ZONES];
  int32_t count;
};

// The table is copied (its count cut to 0..14); null empties it.
void CourtEval_SetShotZoneTable(const COURTEVAL_SHOT_ZONE_TABLE* table);

// Odd count of elements that hold the point; even for zone 1. A point on
// the basket counts for no element.
int32_t CourtEval_IsPointInShotZone(const COURTEVAL_SHOT_ZONE* zone, float x, float z);
// The first record holding the point, or -1. Not beyond the arc, a
// three-point record walks the point 7.62 cm toward the basket and scans
// again, at most 50 times.
int32_t CourtEval_FindShotZone(const COURTEVAL_SHOT_ZONE_TABLE* table, float x, float z, int32_t beyond);
// Zone id 1..14 of the installed table, 0 for none.
int32_t CourtEval_GetPointShotZone(const float point[4]);
int32_t CourtEval_GetActorShotZone(const GAME_ACTOR* actor);

// The player's tendency for a zone: 2 hot, 1 neutral, 0 cold. The roster's
// tendency words are the game type's to read; without that entry every
// player is neutral.
struct COURTEVAL_ZONE_SEAMS {
  int32_t (*GameType_GetZoneTendency)(const GAME_ACTOR* actor, int32_t zone_id);
};
// The table is copied; null restores the empty world.
void CourtEval_SetZoneSeams(const COURTEVAL_ZONE_SEAMS* seams);
const COURTEVAL_ZONE_SEAMS& CourtEval_GetZoneSeams();
// +0.05 / -0.05 in zones 1..9, +0.03 / -0.03 in zones 10..14 for a hot /
// cold player; 0 neutral or without a zone.
float CourtEval_GetZoneTendencyBonus(const GAME_ACTOR* actor);
