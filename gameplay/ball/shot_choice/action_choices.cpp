#include "gameplay/ball/shot_choice/action_choices.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace action_choices_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kCmPerFoot = 30.48f;
BALL_ACTION_CHOICE_SEAMS seams = {};

int32_t Gap(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }
float Direction(const GAME_ACTOR* a) { return static_cast<float>(a->team ? Actor_GetAttackDirection(a->team) : 1); }
int32_t BasketHeading(const GAME_ACTOR* a) {
  const float* p = a->physics->position;
  return static_cast<int32_t>(Util_Atan2Angle16(-p[0], Direction(a) * kBasketZ - p[2]));
}
float Planar(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return Util_Hypot(b->physics->position[0] - a->physics->position[0], b->physics->position[2] - a->physics->position[2]);
}
int32_t HeadingTo(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  return static_cast<int32_t>(Util_Atan2Angle16(b->physics->position[0] - a->physics->position[0],
                                                b->physics->position[2] - a->physics->position[2]));
}
bool Opponent(const GAME_ACTOR* a, const GAME_ACTOR* o) { return o != a && o->physics && o->team && o->team != a->team; }
int32_t RandomBit() { return static_cast<int32_t>(Util_GetGameRandomGenerator().Next() & 1u); }
int32_t NearLineRating(int32_t move) {
  switch (move) {
    case 29:
    case 34: return 54;
    case 30: return 55;
    case 31:
    case 32: return 53;
    default: return -1;
  }
}
}  // namespace action_choices_local

namespace ACL = action_choices_local;

void Ball_SetActionChoiceSeams(const BALL_ACTION_CHOICE_SEAMS* seams) {
  ACL::seams = seams ? *seams : BALL_ACTION_CHOICE_SEAMS{};
}
const BALL_ACTION_CHOICE_SEAMS& Ball_GetActionChoiceSeams() { return ACL::seams; }

int32_t Ball_TestDefenderNearLine(GAME_ACTOR* actor, int32_t move) {
  if (!actor || !actor->physics) return 0;
  const int32_t line = ACL::BasketHeading(actor);
  GAME_ACTOR* found = nullptr;
  float nearest = 0.0f;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (!ACL::Opponent(actor, o)) continue;
    const float d = ACL::Planar(actor, o);
    if (d < BALL_NEAR_LINE_MIN || d > BALL_NEAR_LINE_MAX || ACL::Gap(ACL::HeadingTo(actor, o), line) > BALL_NEAR_LINE_CONE)
      continue;
    if (!found || d < nearest) found = o, nearest = d;
  }
  if (!found) return 0;
  const int32_t rating = ACL::NearLineRating(move);
  const int32_t difficulty = GameMode_GetDifficulty();
  const TUNING_CURVE3* curve = difficulty >= 0 && difficulty < 5 ? ACL::seams.near_line_chance[difficulty] : nullptr;
  float chance = 0.0f;
  if (rating >= 0 && curve) {
    PLAYER_GAME_STATE* s = Player_GetActorGameState(found);
    chance = TeamAI_EvalCurve3(curve, static_cast<float>(s ? Player_GetRating(s, rating) : 25));
  }
  return Ball_DrawChance(chance);
}

int32_t Ball_IsFacingAssignment(const GAME_ACTOR* actor) {
  if (!actor || !actor->assignment || GameMode_IsLocalVariant2()) return 0;
  if (Rules_GetDistanceToAssignment(actor) > BALL_FACING_ASSIGNMENT_RANGE) return 0;
  return ACL::Gap(Anim_GetActorFacing(actor), Rules_GetAngleToAssignment(actor)) < BALL_FACING_ASSIGNMENT_CONE ? 1 : 0;
}

int32_t Ball_ChooseFinishSide(GAME_ACTOR* actor, int32_t* out_choice) {
  int32_t choice = ACL::RandomBit() ? BALL_FINISH_LEFT : BALL_FINISH_RIGHT;
  if (out_choice) *out_choice = choice;
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  const float d = ACL::Direction(actor);
  const float to_basket = Util_Hypot(p[0], d * ACL::kBasketZ - p[2]);
  const float scale = actor->scale > 0.0f ? actor->scale : 1.0f;
  if (!ACL::seams.Ball_CanFinishFromDistance ||
      !ACL::seams.Ball_CanFinishFromDistance(actor, to_basket / ACL::kCmPerFoot / scale))
    return 0;
  GAME_ACTOR* nearest = nullptr;
  float best = 0.0f;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (!ACL::Opponent(actor, o)) continue;
    const float e = ACL::Planar(actor, o);
    if (!nearest || e < best) nearest = o, best = e;
  }
  if (!nearest) return 0;
  const int32_t off = (ACL::HeadingTo(actor, nearest) - ACL::BasketHeading(actor)) & 0xffff;
  switch (off / 8192) {
    case 0:
    case 7: choice = p[0] * d < 0.0f ? BALL_FINISH_LEFT : BALL_FINISH_RIGHT; break;
    case 1:
    case 2: choice = BALL_FINISH_LEFT; break;
    case 3:
    case 4: choice = ACL::RandomBit() ? BALL_FINISH_LEFT : BALL_FINISH_RIGHT; break;
    default: choice = BALL_FINISH_RIGHT; break;
  }
  if (out_choice) *out_choice = choice;
  return 1;
}
