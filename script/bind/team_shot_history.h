// A club's shot history as the rules read it (109, from the club's row 7):
// rows 0-54 each run one of the history's club shot queries (41-98, in
// the rows' own order) for the value's club and give the shots counted
// once the walk reached its stop; no value when the history ran out first
// or for a null club; rows 55 and 56 walk the rebounds (the club's until
// the other side's first; the club's among the last six). V1 numbering.
// A player's shot history (139, from his row 12) the same way: rows 0-40
// the player queries 0-40 for him and his side's team, rows 41-42 his
// rebounds until a team-mate's and among his side's last six.
// Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr int32_t SCRIPT_TEAM_SHOT_QUERY_ROWS = 55;
// The query each row runs.
inline constexpr int32_t SCRIPT_TEAM_SHOT_QUERIES[SCRIPT_TEAM_SHOT_QUERY_ROWS] = {
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 55, 51, 52, 53, 54, 56, 57, 58, 59, 61, 60, 62, 63, 64, 65, 66, 67, 68,
    69, 70, 71, 74, 75, 72, 73, 76, 77, 78, 81, 82, 80, 83, 84, 85, 88, 89, 90, 91, 92, 93, 94, 96, 95, 98, 97};

// The court zone (0..13) of a point: the first of the gameplay's fourteen
// shot zones, tried in order, that holds it with x made positive and the
// height 0; 13 when none does.
int32_t ScriptBind_CourtZoneOfPoint(const float point[4]);

// The V1 rows of 109 and 139 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindTeamShotTypeRows(uint32_t v1_type, int32_t* count);
