#include "league/roster/tracked_store.h"

#include <cstring>

#include "league/roster/head_data.h"
#include "league/roster/roster_data.h"

namespace tracked_store_local {

int32_t player_stats_suspended = 0;
int32_t free_agents_suspended = 0;
int32_t arena_suspended = 0;
int32_t schedule_suspended = 0;

int32_t PlayerStatsSuspended() { return player_stats_suspended; }
int32_t FreeAgentsSuspended() { return free_agents_suspended; }
int32_t ArenaSuspended() { return arena_suspended; }
int32_t ScheduleSuspended() { return schedule_suspended; }

constexpr TRACKED_FAMILY kFamilies[TRACKED_FAMILY_COUNT] = {
    {"COACHSTATDATA", 20, 1, 0, {16, 0, 32, 0}, nullptr},
    {"PLAYERSTATDATA", 40, 0, 1, {36, 13, 1, 0}, PlayerStatsSuspended},
    {"HEADDATA", 104, 0, 0, {100, 0, 32, 0}, RosterData_IsHeadTrackingSuspended},
    {"RECORDDATA", 16, 1, 0, {12, 31, 1, 0}, nullptr},
    {"LEAGUEHISTORYDATA", 36, 1, 0, {32, 31, 1, 0}, nullptr},
    {"MATCHUPDATA", 12, 0, 0, {8, 16, 1, 0}, nullptr},
    {"HALLOFFAMEDATA", 40, 1, 0, {32, 28, 1, 0}, nullptr},
    {"FREEAGENTDATA", 4008, 0, 0, {4004, 0, 32, 0}, FreeAgentsSuspended},
    {"SCHEDULEDATA", 16, 1, 0, {8, 7, 1, 0}, ScheduleSuspended},
    {"STADIUMDATA", 52, 1, 0, {48, 30, 1, 0}, ArenaSuspended},
    {"PLAYBOOKDATA", 220, 1, 0, {216, 0, 32, 0}, nullptr},
    {"PLAYERRATINGDATA", 28, 0, 0, {24, 0, 1, 0}, nullptr},
    {"DIRTYSTRINGDATA", 8, 0, 0, {4, 0, 32, 0}, nullptr},
    {"TRADEHISTORYDATA", 148, 0, 0, {144, 14, 1, 0}, nullptr},
};

}  // namespace tracked_store_local

const TRACKED_FAMILY& RosterData_GetTrackedFamily(int32_t family) {
  return tracked_store_local::kFamilies[family >= 0 && family < TRACKED_FAMILY_COUNT ? family : 0];
}

void RosterData_TrackRecordChange(int32_t family, void* record) {
  const TRACKED_FAMILY& f = RosterData_GetTrackedFamily(family);
  if (f.suspended && f.suspended()) return;
  if (RosterData_ContainsAddress(record)) RosterData_MarkRosterChanged();
  RosterRecord_StoreField(record, f.mark, 1);
}

void RosterData_TrackedStore(int32_t family, void* record, RECORD_FIELD field, int32_t value, int32_t clamp) {
  if (!record) return;
  const TRACKED_FAMILY& f = RosterData_GetTrackedFamily(family);
  if (f.lock_guard && RosterData_ContainsAddress(record) && RosterData_IsWriteLocked()) return;
  if (f.clamp && clamp && field.width < 32) {
    const uint32_t max = (1u << field.width) - 1u;
    if (static_cast<uint32_t>(value) > max) value = static_cast<int32_t>(max);
  }
  RosterRecord_StoreField(record, field, value);
  RosterData_TrackRecordChange(family, record);
}

void RosterData_SetPlayerStatTrackingSuspended(int32_t flag) { tracked_store_local::player_stats_suspended = flag; }
int32_t RosterData_IsPlayerStatTrackingSuspended() { return tracked_store_local::player_stats_suspended; }
void RosterData_SetFreeAgentTrackingSuspended(int32_t flag) { tracked_store_local::free_agents_suspended = flag; }
int32_t RosterData_IsFreeAgentTrackingSuspended() { return tracked_store_local::free_agents_suspended; }
void RosterData_SetArenaTrackingSuspended(int32_t flag) { tracked_store_local::arena_suspended = flag; }
int32_t RosterData_IsArenaTrackingSuspended() { return tracked_store_local::arena_suspended; }
void RosterData_SetScheduleTrackingSuspended(int32_t flag) { tracked_store_local::schedule_suspended = flag; }
int32_t RosterData_IsScheduleTrackingSuspended() { return tracked_store_local::schedule_suspended; }

void RosterData_CopyRosterInfo(void* destination, const void* source, const ROSTER_INDEX_MAP* map) {
  if (!destination || !source || !map) return;
  std::memcpy(destination, source, 16);
}

void RosterData_SetFreeAgentBlockChanged(FREEAGENTDATA* block, int32_t value) {
  RosterData_TrackedStore(TRACKED_FREE_AGENTS, block, {4004, 0, 32, 0}, value);
}

namespace tracked_store_local {
ROSTERDATA_COPY_SERVICES copy_services = {};
}

void RosterData_SetCopyServices(const ROSTERDATA_COPY_SERVICES* services) {
  tracked_store_local::copy_services = services ? *services : ROSTERDATA_COPY_SERVICES{};
}

void* RosterData_TranslateThroughMap(const void* source, const ROSTER_INDEX_MAP* map, ROSTERDATA* destination) {
  const auto translate = tracked_store_local::copy_services.map_translate;
  return source && map && translate ? translate(source, map, destination) : nullptr;
}

ROSTERDATA_COPY_SERVICES RosterData_GetCopyServices() { return tracked_store_local::copy_services; }

int32_t RosterData_IndexThroughMap(const void* record, const ROSTER_INDEX_MAP* map, int32_t fallback) {
  const auto index_of = tracked_store_local::copy_services.map_index_of;
  return record && map && index_of ? index_of(record, map, fallback) : fallback;
}
