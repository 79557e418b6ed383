#include "gameplay/actors/defence/trap_defence.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/defence/press_rows.h"
#include "gameplay/courteval/defence/scheme_hooks.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_partner.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const TRAP_ZONE kTrapZones[TRAP_ZONES] = {
    {0.0f, 304.8f, 822.96f, 1432.56f},       // low post
    {396.24f, 762.0f, 0.0f, 1432.56f},       // frontcourt sideline
    {0.0f, 762.0f, 0.0f, 365.76f},           // frontcourt at mid-court
    {396.24f, 762.0f, -365.76f, 0.0f},       // backcourt sideline at mid-court
    {396.24f, 762.0f, -1432.56f, -365.76f},  // deep backcourt sideline
};
const int32_t kTrapLastZone[5] = {1, 2, 3, 4, 4};

namespace trap_defence_local {

TrapState state{};

bool Inside(int32_t zone, float x, float z, float margin) {
  const TRAP_ZONE& r = kTrapZones[zone];
  return x > r.x0 - margin && x < r.x1 + margin && z > r.z0 - margin && z < r.z1 + margin;
}

// The first zone 0..last holding the point on either side (positive
// first); -1 none.
int32_t FindZone(int32_t last, float x, float z, int32_t* mirrored) {
  for (int32_t i = 0; i <= last; ++i) {
    if (Inside(i, x, z, 0.0f)) {
      *mirrored = 0;
      return i;
    }
    if (Inside(i, -x, z, 0.0f)) {
      *mirrored = 1;
      return i;
    }
  }
  return -1;
}

int32_t LastZone(const TEAM_GAME_RECORD* defence) {
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(defence);
  const CONTROL_STATE_DESC* row = control ? CourtEval_GetControlStateRow(control->current_scheme) : nullptr;
  const int32_t v = row ? row->value : 0;
  return kTrapLastZone[v < 0 ? 0 : (v > 4 ? 4 : v)];
}

bool StillTrapping(GAME_ACTOR* trapper) {
  if (!trapper) return false;
  const bool human = trapper->controller && trapper->controller->user_slot != -1;
  return human || Behavior_IsPressingOpponent(trapper, 0) != 0;
}

}  // namespace trap_defence_local

namespace TDL = trap_defence_local;

TrapState* Actor_GetTrapState() { return &TDL::state; }

void Actor_UpdateTrap(TEAM_GAME_RECORD* defence) {
  GAME_ACTOR* handler = GameMode_IsLocalVariant2() ? nullptr : Rules_GetBallHolder();
  if (!handler || !handler->physics) {
    CourtEval_EndTrap();
    return;
  }
  const float* at = handler->physics->position;
  const float point[4] = {at[0], 0.0f, at[2], at[3]};
  const float z = point[2] * static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  const int32_t last = TDL::LastZone(defence);
  TrapState& st = TDL::state;
  if (st.active) {
    const float x = st.mirrored ? -point[0] : point[0];
    const int32_t zone = st.zone >= 0 && st.zone < TRAP_ZONES ? st.zone : 0;
    if (TDL::Inside(zone, x, z, TRAP_RELEASE_MARGIN)) {
      if (!TDL::StillTrapping(st.first_trapper) || !TDL::StillTrapping(st.second_trapper)) CourtEval_EndTrap();
      return;
    }
    // Into another zone of the set: the same trappers follow him there.
    int32_t side = 0;
    const int32_t next = TDL::FindZone(last, point[0], z, &side);
    if (next < 0)
      CourtEval_EndTrap();
    else
      st.zone = next;
    return;
  }
  int32_t mirrored = 0;
  const int32_t zone = TDL::FindZone(last, point[0], z, &mirrored);
  if (zone >= 0) Actor_StartTrap(handler, defence, point, zone, mirrored);
}

void Actor_StartTrap(GAME_ACTOR* handler, TEAM_GAME_RECORD* defence, const float point[4], int32_t zone,
                     int32_t mirrored) {
  TrapState& st = TDL::state;
  if (!handler || !defence || !point || GameType_GetCurrentStateId() != GAME_STATE_LIVE || st.active) return;
  if (zone == 0) {
    const int32_t category = Anim_GetStateCategory(handler);
    if (category != 0x24 && category != 0x25) return;
  }
  GAME_ACTOR* first = Player_FindMatchedOpponent(handler);
  if (!first || first->team != defence) first = Player_FindNearestOnTeam(defence, nullptr, point);
  if (!first) return;
  GAME_ACTOR* second = Anim_FindTrapPartner(handler, first, 1);
  if (!second) second = Player_FindNearestOnTeam(defence, first, point);
  st.zone = zone;
  st.mirrored = mirrored;
  st.first_trapper = first;
  st.second_trapper = second;
  st.active = 1;
  if (second) Behavior_PushPressOpponent(second, handler, 0);
  Behavior_PushPressOpponent(first, handler, 0);
}
