#include "gameplay/teamai/offence/slot_states.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace slot_states_local {
OFFENCE_SLOT_RECORD slots[2][5] = {};
TEAMAI_HELP_RECORD help = {};
GAME_ACTOR* slot_tables[2][6] = {};

int32_t Side(const GAME_ACTOR* actor) {
  const int32_t side = actor && actor->team ? actor->team->side_index : -1;
  return side == 0 || side == 1 ? side : -1;
}
}  // namespace slot_states_local

namespace SSL = slot_states_local;

float TeamAI_LastOffenceActionTime[2] = {};

OFFENCE_SLOT_RECORD* TeamAI_GetSlotRecordAt(int32_t side, int32_t slot) {
  return (side == 0 || side == 1) && slot >= 1 && slot <= 5 ? &SSL::slots[side][slot - 1] : nullptr;
}

OFFENCE_SLOT_RECORD* TeamAI_GetSlotRecord(const GAME_ACTOR* actor) {
  return TeamAI_GetSlotRecordAt(SSL::Side(actor), Actor_GetCourtSlot(actor));
}

float TeamAI_GetLastOffenceActionTime(int32_t side) {
  return side == 0 || side == 1 ? TeamAI_LastOffenceActionTime[side] : 0.0f;
}
void TeamAI_SetLastOffenceActionTime(int32_t side, float time) {
  if (side == 0 || side == 1) TeamAI_LastOffenceActionTime[side] = time;
}

void TeamAI_EndSlotAction(GAME_ACTOR* actor) {
  OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(actor);
  if (!r || actor->team != Rules_GetState()->offence || r->state == 0) return;
  const float now = GameTimer_GetRootSeconds();
  r->previous_state = r->state;
  r->leave_time = now;
  r->state = 0;
  const int32_t side = SSL::Side(actor);
  for (const OFFENCE_SLOT_RECORD& s : SSL::slots[side])
    if (s.state != 0) return;
  TeamAI_LastOffenceActionTime[side] = now;
}

TEAMAI_HELP_RECORD* TeamAI_GetHelpRecord() { return &SSL::help; }
GAME_ACTOR** TeamAI_GetSlotTable(int32_t side) { return side == 0 || side == 1 ? SSL::slot_tables[side] : nullptr; }
int32_t TeamAI_GetRecordKind(int32_t side) {
  const TeamCoachRecord* r = Player_GetTeamCoachRecord(side);
  return r ? r->phase : 0;
}
void TeamAI_SetRecordKind(int32_t side, int32_t kind) {
  if (TeamCoachRecord* r = Player_GetTeamCoachRecord(side)) r->phase = kind;
}

void TeamAI_ResetSlotStates() {
  for (auto& side : SSL::slots)
    for (OFFENCE_SLOT_RECORD& r : side) r = OFFENCE_SLOT_RECORD{};
  TeamAI_LastOffenceActionTime[0] = TeamAI_LastOffenceActionTime[1] = 0.0f;
  SSL::help = TEAMAI_HELP_RECORD{};
  for (auto& table : SSL::slot_tables)
    for (GAME_ACTOR*& a : table) a = nullptr;
}
