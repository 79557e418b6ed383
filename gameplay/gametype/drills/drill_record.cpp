#include "gameplay/gametype/drills/drill_record.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace drill_record_local {

constexpr GAMETYPE_DRILL_RECORD kDefault = {GAMETYPE_NO_DRILL_STEP, 0, nullptr, -1, 0, nullptr, 0, 0, 0, nullptr, 0.0f, {}, 0, nullptr};
const GAMETYPE_DRILL_RECORD* current = nullptr;

}  // namespace drill_record_local

namespace DRL = drill_record_local;

const GAMETYPE_DRILL_RECORD* GameType_GetDrillStepRecord() { return DRL::current ? DRL::current : &DRL::kDefault; }

void GameType_SetDrillStepRecord(const GAMETYPE_DRILL_RECORD* record) { DRL::current = record; }

const GAMETYPE_DRILL_STEP* GameType_GetDrillStep(const GAMETYPE_DRILL_RECORD* record) {
  if (!record || !record->steps || record->step < 0 || record->step >= record->step_count) return nullptr;
  return &record->steps[record->step];
}

int32_t GameType_GetDrillSpot(const GAMETYPE_DRILL_RECORD* record, float out[4]) {
  if (!record || !record->spots || !out || record->spot < 0 || record->spot >= record->spot_count) return 0;
  for (int32_t k = 0; k < 4; ++k) out[k] = record->spots[record->spot][k];
  return 1;
}

uint32_t GameType_GetAllowedBalls(const GAMETYPE_DRILL_RECORD* record, const GAME_ACTOR* actor) {
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (!record || !actor || !actor->team || slot < 1 || slot > GAMETYPE_DRILL_SLOTS) return 0;
  const int32_t side = actor->team->side_index;
  if (side < 0 || side > 1) return 0;
  return record->allowed_balls[side][slot - 1];
}

int32_t GameType_GetDrillTableSpot(const GAMETYPE_DRILL_RECORD* record, const GAME_ACTOR* actor, float out[4]) {
  const int32_t index = Actor_GetCourtSlot(actor) - 1;
  if (!record || !record->table_spots || !out || index < 0 || index >= record->table_spot_count) return 0;
  for (int32_t k = 0; k < 4; ++k) out[k] = record->table_spots[index][k];
  return 1;
}
