#include "gameplay/gametype/drills/drill_course.h"

#include <algorithm>

#include "gameplay/gametype/drills/drill_state.h"

namespace drill_course_local {
constexpr int32_t kPointKind = 11;
constexpr int32_t kArcKind = 3;
bool has_point = false;
float drill_point[4] = {};
const GAMETYPE_ZONE_COURSE* course = nullptr;
GAMETYPE_DECISION_CALLBACK callback = nullptr;

bool Contains(const GAMETYPE_ZONE& zone, float x, float z) {
  const int32_t n = std::clamp(zone.count, 0, GAMETYPE_ZONE_POINTS);
  bool inside = false;
  for (int32_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = zone.points[i][0], zi = zone.points[i][1];
    const float xj = zone.points[j][0], zj = zone.points[j][1];
    if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi) inside = !inside;
  }
  return inside;
}
}  // namespace drill_course_local

namespace DCL = drill_course_local;

int32_t GameType_GetDrillPoint(float out[4]) {
  if (!out || !DCL::has_point || GameType_GetDrillKind() != DCL::kPointKind) return 0;
  std::copy(DCL::drill_point, DCL::drill_point + 4, out);
  return 1;
}

void GameType_SetDrillPoint(const float point[4]) {
  DCL::has_point = point != nullptr;
  if (point) std::copy(point, point + 4, DCL::drill_point);
}


const GAMETYPE_ZONE_COURSE* GameType_GetZoneCourse() { return DCL::course; }
void GameType_SetZoneCourse(const GAMETYPE_ZONE_COURSE* course) { DCL::course = course; }

int32_t GameType_GetZoneCount(const GAMETYPE_ZONE_COURSE* course) {
  return course && course->zones && course->count > 0 ? course->count : 0;
}

const GAMETYPE_ZONE* GameType_GetZone(const GAMETYPE_ZONE_COURSE* course, int32_t index) {
  return index >= 0 && index < GameType_GetZoneCount(course) ? &course->zones[index] : nullptr;
}

int32_t GameType_FindZoneAt(const GAMETYPE_ZONE_COURSE* course, float x, float z, int32_t beyond_arc) {
  const int32_t n = GameType_GetZoneCount(course);
  for (int32_t i = 0; i < n; ++i) {
    const GAMETYPE_ZONE& zone = course->zones[i];
    if (zone.kind == DCL::kArcKind && !beyond_arc) continue;
    if (DCL::Contains(zone, x, z)) return i;
  }
  return -1;
}

void GameType_SetDecisionCallback(GAMETYPE_DECISION_CALLBACK callback) { DCL::callback = callback; }

int32_t GameType_DecisionCallback(GAME_ACTOR* attacker, int32_t decision) {
  return DCL::callback ? DCL::callback(attacker, decision) : decision;
}
