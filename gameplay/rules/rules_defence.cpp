/*
 * Holds the steal settings and measures how a player stands to another actor or to his assignment.
 * Angles are 16-bit, a full turn being 65536, so differences have to wrap.
 */
#include "gameplay/rules/rules_defence.h"

#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"

namespace rules_defence_local {
float steal_rule[2] = {};
int32_t close_steal = 0;
}  // namespace rules_defence_local

float Rules_GetStealRule(const GAME_ACTOR* actor) {
  // The stored value takes effect only while bit 11 of rule word 2 is set; otherwise the result is
  // 0.
  if (!actor || !actor->team || !GameType_TestRuleBit(2, 11)) return 0.0f;
  return rules_defence_local::steal_rule[actor->team->side_index & 1];
}

void Rules_SetStealRule(int32_t side, float value) { rules_defence_local::steal_rule[side & 1] = value; }
int32_t Rules_IsCloseStealRule() { return rules_defence_local::close_steal; }
void Rules_SetCloseStealRule(int32_t on) { rules_defence_local::close_steal = on ? 1 : 0; }

void Rules_ResetStealRules() {
  rules_defence_local::steal_rule[0] = rules_defence_local::steal_rule[1] = 0.0f;
  rules_defence_local::close_steal = 0;
}

int32_t Rules_CanAct(const GAME_ACTOR* actor) { return actor ? 1 : 0; }

int32_t Rules_GetFacingDifference(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  float v[4];
  Player_GetVectorToActor(v, actor, other);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  // The 16-bit wrap picks the shorter way round: facing 4096 and heading 61440 differ by -57344,
  // which wraps to 8192, an eighth of a turn. The final result lies in 0..32768.
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(actor) - heading));
  return std::abs(d);
}

float Rules_GetDistanceToAssignment(const GAME_ACTOR* actor) {
  // No assignment also gives 0, the same value as standing on him.
  return actor && actor->assignment ? Player_GetDistanceTo(actor, actor->assignment) : 0.0f;
}

int32_t Rules_GetAngleToAssignment(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  // With no direction to measure, the actor's own facing is returned, as if the assignment were
  // straight ahead.
  if (!actor->assignment || !actor->physics || !actor->assignment->physics) return Anim_GetActorFacing(actor);
  const float* p = actor->physics->position;
  const float* q = actor->assignment->physics->position;
  // The mask brings negative angles into 0..65535, so -16384 becomes 49152.
  return static_cast<int32_t>(Util_Atan2Angle16(q[0] - p[0], q[2] - p[2])) & 0xFFFF;
}
