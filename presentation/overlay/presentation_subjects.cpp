#include "presentation/overlay/presentation_subjects.h"

#include <iterator>

#include "engine/hash/name_hash.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"

namespace presentation_subjects_local {
struct RANGE {
  int32_t first, last, kind;
};
// The subject numbering's kinds by id; ids in no range are player subjects.
constexpr RANGE kRanges[] = {
    {1103, 1196, 2}, {1197, 1208, 3}, {1209, 1213, 4}, {1214, 1239, 5}, {1241, 1244, 2},
    {1253, 1253, 5}, {1260, 1273, 2}, {1285, 1305, 2}, {1306, 1307, 3},
};
struct NAME_ROW {
  uint32_t hash;
  int32_t id;
};
// Ascending by hash, for the binary search.
constexpr NAME_ROW kNames[] = {
    {0x4898AF04u, 1106},  // TEAM_DEFENSE
    {0x6B4EE0F5u, 1315},
    {0x7DB10271u, 1},
    {0xD7149C1Au, 1214},  // MASCOT
};
static_assert("TEAM_DEFENSE"_kzhash == 0x4898AF04u && "MASCOT"_kzhash == 0xD7149C1Au, "subject names are name hashes");
}  // namespace presentation_subjects_local

int32_t Overlay_FindSubjectId(uint32_t name_hash) {
  const auto& names = presentation_subjects_local::kNames;
  int32_t lo = 0, hi = static_cast<int32_t>(std::size(names)) - 1;
  while (lo <= hi) {
    const int32_t mid = (lo + hi) / 2;
    if (names[mid].hash == name_hash) return names[mid].id;
    if (names[mid].hash < name_hash) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

int32_t Overlay_GetSubjectKind(int32_t id) {
  if (id < 1 || id > OVERLAY_SUBJECT_LAST) return 5;
  for (const auto& r : presentation_subjects_local::kRanges)
    if (id >= r.first && id <= r.last) return r.kind;
  return 0;
}
void* Overlay_GetSubjectObject(int32_t) { return nullptr; }
// The team subjects that the match's own state answers: the home and away
// copies and the leading and trailing team at the newest event (the home
// team leads a level game).
void* Overlay_GetSubjectValue(int32_t id) {
  switch (id) {
    case 1260: return Presentation_GetSideTeam(0);
    case 1261: return Presentation_GetSideTeam(1);
    case 1103:
    case 1140: return Presentation_GetLeadingTeamAt(Replay_GetNewestEvent());
    case 1104: return Presentation_GetTrailingTeamAt(Replay_GetNewestEvent());
    default: return nullptr;
  }
}
void* Overlay_GetSubjectRecord(int32_t) { return nullptr; }

void* Overlay_GetSubjectCoach(int32_t id) {
  if (id != 1274 && Overlay_GetSubjectKind(id) != 3) return nullptr;
  return Overlay_GetSubjectRecord(id);
}

void* Overlay_GetSubjectEntity(int32_t id) {
  if (id == 1306 || id == 1307) return Overlay_GetSubjectRecord(id);
  return Overlay_GetSubjectValue(id);
}

int32_t Overlay_GetPlayerTeamIndex(const PLAYERDATA* player) {
  const PLAYERDATA* roster = player ? RosterData_FindPlayerById(player->unique_id) : nullptr;
  const TEAMDATA* team = RosterData_GetPlayerTeam(roster);
  if (!team) return -1;
  int32_t place = 0;
  for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p), ++place)
    if (p == roster) return place;
  return -1;
}

TEAMDATA* Overlay_GetRosterTeam(const TEAMDATA* team) {
  return team ? RosterData_FindTeamById(team->team_id, nullptr) : nullptr;
}
