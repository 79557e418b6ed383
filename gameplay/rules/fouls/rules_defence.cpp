#include "gameplay/rules/fouls/rules_defence.h"

#include <algorithm>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_sliders.h"

namespace rules_defence_local {
int32_t close_steal = 0;

float RuleChance(const GAME_ACTOR* player, int32_t bit, float (*slider)(int32_t side)) {
  if (!player) return 0.5f;
  if (!GameType_TestRuleBit(0, bit)) return 0.0f;
  return std::clamp((slider(Player_GetSliderSide(player->team)) + 1.0f) * 0.5f, 0.0f, 1.0f);
}
}  // namespace rules_defence_local

float Rules_GetRuleChance10(const GAME_ACTOR* p) { return rules_defence_local::RuleChance(p, 10, &GameMode_GetSlider32); }
float Rules_GetRuleChance11(const GAME_ACTOR* p) { return rules_defence_local::RuleChance(p, 11, &GameMode_GetSlider33); }
float Rules_GetRuleChance12(const GAME_ACTOR* p) { return rules_defence_local::RuleChance(p, 12, &GameMode_GetSlider34); }
float Rules_GetRuleChance13(const GAME_ACTOR* p) { return rules_defence_local::RuleChance(p, 13, &GameMode_GetSlider35); }
float Rules_GetRuleChance14(const GAME_ACTOR* p) { return rules_defence_local::RuleChance(p, 14, &GameMode_GetSlider37); }
float Rules_GetRuleChance15(const GAME_ACTOR* p) { return rules_defence_local::RuleChance(p, 15, &GameMode_GetSlider36); }

float Rules_GetCallKindChance(const GAME_ACTOR* p, int32_t kind, float otherwise) {
  switch (kind) {
    case 1: return Rules_GetRuleChance11(p);
    case 2: return Rules_GetRuleChance12(p);
    case 3: return Rules_GetRuleChance13(p);
    case 4: return Rules_GetRuleChance15(p);
    case 5: return Rules_GetRuleChance14(p);
    case 6: return Rules_GetRuleChance10(p);
    default: return otherwise;
  }
}

int32_t Rules_IsCloseStealRule() { return rules_defence_local::close_steal; }
void Rules_SetCloseStealRule(int32_t on) { rules_defence_local::close_steal = on ? 1 : 0; }

void Rules_ResetStealRules() { rules_defence_local::close_steal = 0; }

int32_t Rules_CanAct(const GAME_ACTOR* actor) { return actor ? 1 : 0; }

int32_t Rules_GetFacingDifference(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  float v[4];
  Player_GetVectorToActor(v, actor, other);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - heading));
  return std::abs(d);
}

float Rules_GetDistanceToAssignment(const GAME_ACTOR* actor) {
  return actor && actor->assignment ? Player_GetDistanceTo(actor, actor->assignment) : 0.0f;
}

int32_t Rules_GetAngleToAssignment(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (!actor->assignment || !actor->physics || !actor->assignment->physics) return Anim_GetActorFacing(actor);
  const float* p = actor->physics->position;
  const float* q = actor->assignment->physics->position;
  return static_cast<int32_t>(Util_Atan2Angle16(q[0] - p[0], q[2] - p[2])) & 0xFFFF;
}
