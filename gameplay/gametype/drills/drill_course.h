// What the behaviour decisions ask of the current drill: its record's point
// (a drill of kind 11 has one), its role actors, the zone course whose
// zones each belong to one side, and the decision callback that the local
// override lets a drill install over the transition pick-ups.
//
// No drill sets any of them yet: the drill record has no point, no role has
// an actor, there is no zone course (no zone is found) and no callback is
// installed. Drill code and tests set them; each setter with null (or 0)
// restores the empty state. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// 1 and the point when the current drill record is of kind 11 and has one.
int32_t GameType_GetDrillPoint(float out[4]);
void GameType_SetDrillPoint(const float point[4]);  // null: none

// The actor that plays the role (kind, role index) in the running
// challenge (the drill module answers it); null when none.
GAME_ACTOR* GameType_GetDrillRoleActor(int32_t kind, int32_t role);

// A zone of the course: a closed polygon of up to 8 court points, its owner
// side (+1 or -1) and kind (kind 3 zones lie beyond the arc: they hold a
// point only with the beyond-the-arc flag).
constexpr int32_t GAMETYPE_ZONE_POINTS = 8;
struct GAMETYPE_ZONE {
  int32_t owner;
  int32_t kind;
  int32_t count;
  float points[GAMETYPE_ZONE_POINTS][2];  // x, z
};
struct GAMETYPE_ZONE_COURSE {
  const GAMETYPE_ZONE* zones;
  int32_t count;
};
const GAMETYPE_ZONE_COURSE* GameType_GetZoneCourse();  // null without one
void GameType_SetZoneCourse(const GAMETYPE_ZONE_COURSE* course);
int32_t GameType_GetZoneCount(const GAMETYPE_ZONE_COURSE* course);
const GAMETYPE_ZONE* GameType_GetZone(const GAMETYPE_ZONE_COURSE* course, int32_t index);
// The first zone that holds the point by the crossing count of its
// polygon; -1 when none does (and for a course without zones).
int32_t GameType_FindZoneAt(const GAMETYPE_ZONE_COURSE* course, float x, float z, int32_t beyond_arc);

// With the local override on, the installed callback may change a
// transition pick-up decision; without one the decision stands.
using GAMETYPE_DECISION_CALLBACK = int32_t (*)(GAME_ACTOR* attacker, int32_t decision);
void GameType_SetDecisionCallback(GAMETYPE_DECISION_CALLBACK callback);
int32_t GameType_DecisionCallback(GAME_ACTOR* attacker, int32_t decision);
