/*
 * Turns the play type into a fill level and an away share, and these into the fan numbers the
 * getters return. Compute picks the source and sets all three results; a later update rescales
 * them from the kept record, but only if compute took the league record path. Null services fall
 * back to defaults.
 */
#include "presentation/arena/crowd/attendance.h"

#include <cmath>
#include <cstring>

namespace attendance_local {
CROWD_ATTENDANCE_SERVICES services;
float record[4] = {};
float home_fans = 0.0f;
float away_fans = 0.0f;
float crowd_level = 0.0f;
int32_t from_record = 0;

enum CASE : int32_t { RECORD, FULL, EMPTY, CONTEST, TEAM_DATA };

// Scene-only mode wins over the play type, and a type outside 0 to 8 falls to the team data
// formula.
CASE CaseOf(int32_t play_type) {
  const auto& s = services;
  if (s.Arena_IsSceneOnlyMode && s.Arena_IsSceneOnlyMode()) return TEAM_DATA;
  switch (play_type) {
    case 0: case 7: return RECORD;
    case 1: return s.is_special_scheduled_game && s.is_special_scheduled_game() ? FULL : RECORD;
    case 2: case 8: return FULL;
    case 3: return EMPTY;
    case 4: case 5: case 6: return CONTEST;
    default: return TEAM_DATA;
  }
}
}  // namespace attendance_local
namespace ATL = attendance_local;

void Arena_SetCrowdAttendanceServices(const CROWD_ATTENDANCE_SERVICES* services) {
  ATL::services = services ? *services : CROWD_ATTENDANCE_SERVICES{};
}

void Arena_ResetAttendance() {
  std::memset(ATL::record, 0, sizeof ATL::record);
  ATL::home_fans = ATL::away_fans = ATL::crowd_level = 0.0f;
  ATL::from_record = 0;
}

void Arena_ComputeAttendance() {
  const auto& s = ATL::services;
  const float capacity = s.venue_capacity ? s.venue_capacity() : 0.0f;
  // c is the fill level, d the away share of it and e the head count both are scaled by.
  float c = 0.0f, d = 0.0f, e = capacity;
  const int32_t play_type = s.GameMode_GetPlayType ? s.GameMode_GetPlayType() : 0;
  const ATL::CASE kind = ATL::CaseOf(play_type);
  if (kind == ATL::RECORD) {
    std::memset(ATL::record, 0, sizeof ATL::record);
    if (s.Arena_ComputeCrowdLevel) s.Arena_ComputeCrowdLevel(ATL::record);
    c = ATL::record[0];
    d = ATL::record[3];
    ATL::from_record = 1;
  } else {
    if (capacity <= 0.0f || kind == ATL::EMPTY) {
      c = 0.0f;
      d = 0.0f;
    } else if (kind == ATL::FULL) {
      c = 1.0f;
      d = 0.15f;
    } else if (kind == ATL::CONTEST) {
      if (s.GameMode_GetLocalOptionC && s.GameMode_GetLocalOptionC()) {
        c = 0.0f;
        d = 0.0f;
      } else {
        c = 1.0f;
        d = 0.0f;
        // With a head count of 1 the result is one home fan and no away fans, whatever the
        // capacity.
        e = 1.0f;
      }
    } else {
      const float a = (s.team_byte_124 ? s.team_byte_124(1) : 0) / 100.0f;
      const float b = (s.team_byte_124 ? s.team_byte_124(0) : 0) / 100.0f;
      const float f = s.home_team_float_156 ? s.home_team_float_156() : 0.0f;
      // With team bytes 80 and 60 and a home float of 0.9 this is 1.2 * (0.3 * 0.9 * 0.4) * 0.5 +
      // 0.1, an away share of about 0.165.
      d = (a - b + 1.0f) * ((a - 0.5f) * f * 0.4f) * 0.5f + 0.1f;
      c = (s.Util_RandomFloatInRange ? s.Util_RandomFloatInRange(0.95f, 1.1f) : 1.0f) * f;
      c = std::fmin(std::fmax(c, 0.1f), 1.0f);
    }
    const int32_t division = s.home_division ? s.home_division() : 0;
    // The floor applies to each case but the record one: a fill of 0.1 rises to 0.75, or to 0.25
    // in divisions 6 and 7.
    const float minimum = division == 6 || division == 7 ? 0.25f : 0.75f;
    c = std::fmin(std::fmax(c, minimum), 1.0f);
  }
  // A capacity of 20000 with fill 0.9 and away share 0.15 gives 15300 home and 2700 away fans.
  ATL::home_fans = (1.0f - d) * c * e;
  ATL::away_fans = d * c * e;
  ATL::crowd_level = c;
}

void Arena_UpdateCrowdLevel() {
  const auto& s = ATL::services;
  if (!ATL::from_record || !s.Arena_GetCrowdLevelForPhase) return;
  // The record itself is not changed, so repeated updates do not build on each other.
  const float level = s.Arena_GetCrowdLevelForPhase(ATL::record);
  const float capacity = s.venue_capacity ? s.venue_capacity() : 0.0f;
  ATL::home_fans = level * (1.0f - ATL::record[3]) * capacity;
  ATL::away_fans = level * ATL::record[3] * capacity;
  ATL::crowd_level = level;
}

float Arena_GetCrowdLevel() { return ATL::crowd_level; }
void Arena_SetCrowdLevel(float level) { ATL::crowd_level = level; }
// The fraction is cut off, so the two counts can add up to one less than the total.
int32_t Arena_GetHomeFanCount() { return static_cast<int32_t>(ATL::home_fans); }
int32_t Arena_GetAwayFanCount() { return static_cast<int32_t>(ATL::away_fans); }
float Arena_GetHomeFans() { return ATL::home_fans; }
float Arena_GetAwayFans() { return ATL::away_fans; }
const float* Arena_GetAttendanceRecord() { return ATL::record; }
int32_t Arena_IsAttendanceFromRecord() { return ATL::from_record; }

const CROWD_ATTENDANCE_SERVICES& Arena_GetCrowdAttendanceServices() { return ATL::services; }
