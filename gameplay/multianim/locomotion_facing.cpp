/*
 * Answers the angle a player should face, and how far an off-ball defender shares his attention
 * with the ball. The facing functions write the side flags of the actor's locomotion block before
 * choosing an angle, and fall back to the actor's present facing when their source is missing. The
 * court test and the help weight only read state.
 */
#include "gameplay/multianim/locomotion_facing.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/action_block.h"
#include "gameplay/multianim/action_state_tables.h"
#include "gameplay/multianim/locomotion_matchup.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/rules_state.h"
#include "gameplay/teamai/team_ai_geometry.h"

namespace locomotion_facing_local {
LOCOMOTION_BLOCK* Block(GAME_ACTOR* a) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  // The state's descriptor is compared before its block is taken, so an actor in another state
  // yields null and his flags are left alone.
  return s && s->desc == &ANIM_STATE_ACTION ? MultiAnim_LocomotionBlock(s) : nullptr;
}
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
// Both turn sides marked, the remembered sides forgotten.
LOCOMOTION_BLOCK* MarkSides(GAME_ACTOR* a) {
  LOCOMOTION_BLOCK* b = Block(a);
  if (b) b->active.flags = (b->active.flags | 0xcu) & ~0x60u;
  return b;
}
int32_t OffenceDirection() {
  const RULES_STATE* rules = Rules_GetState();
  return rules && rules->offence ? Actor_GetAttackDirection(rules->offence) : 1;
}
}  // namespace locomotion_facing_local
namespace LFL = locomotion_facing_local;

int32_t MultiAnim_FaceMatchup(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  return m ? Player_GetAngleTo(actor, m) : LFL::Facing(actor);
}

int32_t MultiAnim_FaceStickOrMove(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LFL::MarkSides(actor);
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  // The stick comes first, but only with assist flag 0x20 and a push above 0.4; next comes the
  // measured direction of travel, if its speed is above 0.4. This keeps a weak stick or a near
  // standstill from turning the player.
  if (c && (c->assist_flags & 0x20u) && c->stick_magnitude > 0.4f) return c->stick_angle;
  if (b && b->measure[0].speed > 0.4f) return b->measure[0].direction;
  return LFL::Facing(actor);
}

int32_t MultiAnim_FaceDesired(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LFL::MarkSides(actor);
  return b ? b->measure[0].facing : LFL::Facing(actor);
}

int32_t MultiAnim_KeepFacing(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  return LFL::Facing(actor);
}

int32_t MultiAnim_FacesCourtFreely(const GAME_ACTOR* actor) {
  if (!actor || Anim_ActorHoldsBall(actor)) return 0;
  if (GameType_GetCurrentStateId() != 10) return 1;
  const float* p = actor->physics ? actor->physics->position : nullptr;
  if (!p) return 0;
  const int32_t outside = std::fabs(p[0]) > 762.0f || std::fabs(p[2]) > 1432.56f;
  // Multiplying by the direction's sign folds both halves into one test: z = -1500 with direction
  // -1 gives 1500 and passes, while x = 800, z = 100 with direction 1 is outside the court but
  // fails.
  return outside && p[2] * static_cast<float>(LFL::OffenceDirection()) > 243.84f ? 1 : 0;
}

// No five-slot defender list is kept, so the man's basket curve is the
// only one that applies.
float MultiAnim_GetHelpWeight(const GAME_ACTOR* a, const GAME_ACTOR* m, const GAME_ACTOR* ball) {
  if (!a || !m || !ball || !a->physics || !m->physics || !ball->physics) return 0.0f;
  static constexpr TUNING_CURVE3 kByBasket = {182.88f, 304.8f, 457.2f, 0.0f, 0.4f, 0.5f};
  const float c = TeamAI_EvalCurve3(&kByBasket, Player_GetDistanceToAttackBasket(m));
  const float* pa = a->physics->position;
  const float* pm = m->physics->position;
  const float* pb = ball->physics->position;
  float ux = pb[0] - pm[0], uz = pb[2] - pm[2];
  const float ul = std::sqrt(ux * ux + uz * uz);
  // When man and ball coincide the direction stays zero instead of dividing by zero; p is then 0
  // and s1 is 1.
  if (ul > 0.0f) ux /= ul, uz /= ul;
  const float ax = pa[0] - pm[0], az = pa[2] - pm[2];
  const float p = ax * ux + az * uz;
  // p is the defender's offset from his man along the line to the ball. Level with him or nearer
  // the ball keeps the full weight, 76.2 cm behind halves it, and 152.4 cm or more behind makes it
  // 0.
  const float s1 = std::clamp(p / 152.4f, -1.0f, 0.0f) + 1.0f;
  float vx = -pa[0], vz = static_cast<float>(LFL::OffenceDirection()) * ACTOR_BASKET_Z - pa[2];
  const float vl = std::sqrt(vx * vx + vz * vz);
  if (vl > 0.0f) vx /= vl, vz /= vl;
  // What is left of the offset after removing the ball-line part is projected on the defender's
  // own direction to the basket. A negative q lowers the weight: -60.96 cm halves it and -121.92
  // cm ends it. Both factors stay within 0..1, so they can only reduce the curve's value.
  const float q = vx * (ax - p * ux) + vz * (az - p * uz);
  const float s2 = std::clamp(q / 121.92f, -1.0f, 0.0f) + 1.0f;
  return c * s1 * s2;
}
