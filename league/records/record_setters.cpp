#include "league/records/record_setters.h"

#include <cstring>

#include "league/records/ratings/rating_scheme.h"

namespace record_setters_local {

template <typename T>
void GuardedPlayerStore(PLAYERDATA* player, T* at, T value) {
  if (!RosterRecord_IsWritable(player)) return;
  *at = value;
  RosterRecord_MarkPlayerModified(player);
}

}  // namespace record_setters_local

void RosterRecord_SetPlayerHeight(PLAYERDATA* player, float cm) {
  record_setters_local::GuardedPlayerStore(player, &player->height_cm, cm);
}
void RosterRecord_SetPlayerWeight(PLAYERDATA* player, float pounds) {
  record_setters_local::GuardedPlayerStore(player, &player->weight_lb, pounds);
}
void RosterRecord_SetPlayerInjuryDays(PLAYERDATA* player, int32_t days) {
  record_setters_local::GuardedPlayerStore(player, &player->injury_days, static_cast<uint16_t>(days));
}
void RosterRecord_SetPlayerTeam(PLAYERDATA* player, TEAMDATA* team) {
  if (!RosterRecord_IsWritable(player)) return;
  player->team = team;
  RosterRecord_MarkPlayerModified(player);
}
void RosterRecord_SetPlayerStatSlot(PLAYERDATA* player, int32_t slot, int32_t value) {
  if (slot < 0 || slot >= 24) return;
  record_setters_local::GuardedPlayerStore(player, &player->stat_slots[slot], static_cast<int16_t>(value));
}
void RosterRecord_SetPlayerContract(PLAYERDATA* player, int32_t year, int32_t amount) {
  if (year < 0 || year >= 7) return;
  record_setters_local::GuardedPlayerStore(player, &player->contract[year], amount);
}

void RosterRecord_SetStaffTendency(COACHDATA* staff, int32_t n, int32_t value) {
  if (n < 0 || n >= 21 || !RosterRecord_IsStaffWritable(staff)) return;
  staff->tendencies[n] = static_cast<uint8_t>(value);
  RosterRecord_MarkStaffModified(staff);
}
int32_t RosterRecord_GetStaffTendency(const COACHDATA* staff, int32_t n) {
  return n >= 0 && n < 21 ? staff->tendencies[n] : 0;
}

void RosterRecord_IncrementStaffTendency(COACHDATA* staff, int32_t n) {
  if (n < 0 || n >= 21 || !RosterRecord_IsStaffWritable(staff)) return;
  if (staff->tendencies[n] >= 100) return;
  RosterRecord_SetStaffTendency(staff, n, staff->tendencies[n] + 1);
  RosterRecord_MarkStaffModified(staff);
}
void RosterRecord_DecrementStaffTendency(COACHDATA* staff, int32_t n) {
  if (n < 0 || n >= 21 || !RosterRecord_IsStaffWritable(staff)) return;
  if (staff->tendencies[n] == 0) return;
  RosterRecord_SetStaffTendency(staff, n, staff->tendencies[n] - 1);
  RosterRecord_MarkStaffModified(staff);
}

void RosterRecord_SetStaffStatSlot(COACHDATA* staff, int32_t slot, int32_t value) {
  if (slot < 0 || slot >= 40 || !RosterRecord_IsStaffWritable(staff)) return;
  staff->stat_slots[slot] = static_cast<int16_t>(value);
  RosterRecord_MarkStaffModified(staff);
}
void RosterRecord_SetStaffValue8(COACHDATA* staff, float value) {
  if (!RosterRecord_IsStaffWritable(staff)) return;
  staff->value8 = value;
  RosterRecord_MarkStaffModified(staff);
}

int32_t RosterRecord_IsEditorPreviewReady() {
  const ROSTERRECORD_SERVICES& s = RosterRecord_GetServices();
  if (!s.get_player_model_object || !s.get_player_model_object()) return 0;
  const int32_t menu_ready = s.is_menu_player_ready ? s.is_menu_player_ready() : 0;
  const int32_t slot_empty = s.is_player_model_slot_empty ? s.is_player_model_slot_empty() : 1;
  return menu_ready || !slot_empty ? 1 : 0;
}
