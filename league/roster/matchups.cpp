#include "league/roster/matchups.h"

#include "league/records/record_fields.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/tracked_store.h"

namespace matchups_local {

constexpr RECORD_FIELD kFirstTeam = {0, 0, 32, 0};
constexpr RECORD_FIELD kSecondTeam = {4, 0, 32, 0};
constexpr RECORD_FIELD kFirstWins = {8, 0, 8, 0};
constexpr RECORD_FIELD kSecondWins = {8, 8, 8, 0};
constexpr RECORD_FIELD kMark = {8, 16, 1, 0};

void Store(MATCHUPDATA* record, RECORD_FIELD field, int32_t value) {
  RosterData_TrackedStore(TRACKED_MATCHUPS, record, field, value);
}

uint32_t Offset(void* record) { return KZPTR32<TEAMDATA>(static_cast<TEAMDATA*>(record)).offset; }

}  // namespace matchups_local

namespace MUL = matchups_local;

MATCHUPDATA* RosterData_FindMatchup(const TEAMDATA* first_team, const TEAMDATA* second_team) {
  if (!first_team || !second_team) return nullptr;
  const KZPTR32<TEAMDATA> a(const_cast<TEAMDATA*>(first_team));
  const KZPTR32<TEAMDATA> b(const_cast<TEAMDATA*>(second_team));
  const int32_t rows = RosterData_GetTableCount(ROSTER_TABLE_MATCHUPS);
  for (int32_t i = 0; i < rows; ++i) {
    MATCHUPDATA* r = static_cast<MATCHUPDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_MATCHUPS, i));
    if (r->first_team == a && r->second_team == b) return r;
  }
  return nullptr;
}

int32_t RosterData_GetMatchupWins(const TEAMDATA* a, const TEAMDATA* b) {
  const MATCHUPDATA* ab = RosterData_FindMatchup(a, b);
  const MATCHUPDATA* ba = RosterData_FindMatchup(b, a);
  return (ab ? ab->first_wins : 0) + (ba ? ba->second_wins : 0);
}

int32_t RosterData_GetMatchupLosses(const TEAMDATA* a, const TEAMDATA* b) {
  const MATCHUPDATA* ab = RosterData_FindMatchup(a, b);
  const MATCHUPDATA* ba = RosterData_FindMatchup(b, a);
  return (ab ? ab->second_wins : 0) + (ba ? ba->first_wins : 0);
}

void RosterData_SetMatchupMark(MATCHUPDATA* record, int32_t bit) { MUL::Store(record, MUL::kMark, bit); }

int32_t RosterData_CopyMatchup(MATCHUPDATA* destination, const MATCHUPDATA* source, const ROSTER_INDEX_MAP* map,
                               ROSTERDATA* destination_blob) {
  if (!destination || !source || !map) return 0;
  void* first = RosterData_TranslateThroughMap(source->first_team.get(), map, destination_blob);
  void* second = RosterData_TranslateThroughMap(source->second_team.get(), map, destination_blob);
  MUL::Store(destination, MUL::kFirstTeam, static_cast<int32_t>(MUL::Offset(first)));
  MUL::Store(destination, MUL::kSecondTeam, static_cast<int32_t>(MUL::Offset(second)));
  MUL::Store(destination, MUL::kFirstWins, source->first_wins);
  MUL::Store(destination, MUL::kSecondWins, source->second_wins);
  RosterData_SetMatchupMark(destination, RosterRecord_ReadField(source, MUL::kMark));
  return 1;
}
