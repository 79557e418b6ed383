// The guard context of a defender and the player he guards, the pick-up
// level in force, and the loose-spot test the spot computations share.
#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spot_steps.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"

namespace guard_context_local {

constexpr float kBasketZ = 1274.445f;
constexpr float kHalfLength = 1432.56f;
constexpr float kBallBonus = 457.2f;
constexpr float kPickedUpAllowance = 182.88f;  // 6 ft of hysteresis
constexpr float kAnchorDeep = 853.44f;
constexpr float kAnchorSideScale = 762.0f;
constexpr float kSlowTop = 365.76f;
constexpr float kFastTop = 548.64f;
constexpr float kRadians = 9.58738e-5f;
constexpr uint32_t kAssistStance = 1u << 20;
constexpr float kThrowInLine = -182.88f;
constexpr uint32_t kLooseGaitBits = 0x4du;
constexpr float kGaitLoosening = 0.3f;

bool DribbleGaitLoosens(const GAME_ACTOR* opponent) {
  const ANIM_STATE* s = opponent ? opponent->anim_state : nullptr;
  return s && s->desc == &DRIBBLE_STATE && (Anim_StateParams<DRIBBLE_SCRATCH>(s)->gait_bits & kLooseGaitBits);
}

// Pick-up ranges by level: the ball target, then opponents of court slots
// 1..5. Positive from the attacked basket, negative from the end line.
constexpr float kPickupRanges[4][6] = {
    {853.44f, 792.48f, 792.48f, 792.48f, 914.4f, 914.4f},
    {-1432.56f, -1280.16f, -1280.16f, -1005.84f, 914.4f, 914.4f},
    {-2148.84f, -1981.2f, -1981.2f, -1371.6f, -914.4f, -914.4f},
    {-2865.12f, -2560.32f, -2560.32f, -1981.2f, -1219.2f, -914.4f},
};

float Direction() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)); }
const float* Pos(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }

// Planar b - a into out (y, w 0); returns its length.
float Planar(const float* a, const float* b, float out[4]) {
  out[0] = b[0] - a[0];
  out[1] = 0.0f;
  out[2] = b[2] - a[2];
  out[3] = 0.0f;
  return Util_Hypot(out[0], out[2]);
}
void Normalise(float v[4], float length) {
  if (length > 0.0f) {
    v[0] /= length;
    v[2] /= length;
  }
}
float Dot(const float* a, const float* b) { return a[0] * b[0] + a[2] * b[2]; }

float BodyWidth(const GAME_ACTOR* a) { return a->body ? a->body->capped_radius : 0.0f; }
}  // namespace guard_context_local

namespace GCL = guard_context_local;

int32_t CourtEval_ChoosePickupLevel(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t level) {
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && level == 0 &&
      GCL::Direction() * Rules_GetState()->inbound_spot[2] > GCL::kThrowInLine)
    level = 1;
  if (defender && defender->anim_state) {
    const bool assist = defender->controller && (defender->controller->assist_flags & GCL::kAssistStance);
    if ((assist || defender->anim_state->stance_side != 1) && defender->anim_state->stance_depth != 2) level = 3;
  }
  if (CourtEval_IsFrozenReaction(opponent)) level = 3;
  return level;
}

void CourtEval_UpdatePickupRange(COURTEVAL_GUARD_CONTEXT* c, const GAME_ACTOR* ball_target) {
  if (!c || !c->opponent) return;
  const int32_t opponent_slot = Actor_GetCourtSlot(c->opponent);
  COURTEVAL_OPPONENT_SLOT* words = CourtEval_GetOpponentSlot(opponent_slot);
  const bool is_target = c->opponent == ball_target;
  c->pickupRange = GCL::kPickupRanges[std::clamp(c->pickupLevel, 0, 3)][is_target ? 0 : std::clamp(opponent_slot, 1, 5)];
  c->ballBonus = is_target ? GCL::kBallBonus : 0.0f;
  // The slot's hysteresis: a man picked up stays picked up for 6 ft more.
  const float allowance = c->ballBonus + (words && words->pickedUp == 1 ? GCL::kPickedUpAllowance : 0.0f);
  c->pickupMargin = c->pickupRange > 0.0f ? c->pickupRange + allowance - c->opponentToBasket
                                          : -c->pickupRange + allowance - c->opponentToEndLine;
  c->pickedUp = c->pickupMargin > 0.0f ? 1 : 0;
  if (words) words->pickedUp = c->pickedUp;
}

void CourtEval_BuildGuardContext(COURTEVAL_GUARD_CONTEXT* c, GAME_ACTOR* defender, GAME_ACTOR* opponent,
                                 int32_t level) {
  if (!c) return;
  // 1.
  *c = COURTEVAL_GUARD_CONTEXT{};
  if (!defender || !opponent) return;
  const COURTEVAL_DEFENDER_SLOT* slot = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(defender));
  GAME_ACTOR* ball_target = slot ? slot->ball_target : nullptr;
  c->defender = defender;
  c->opponent = opponent;
  c->pickupLevel = std::clamp(level, 0, 3);
  const float d = GCL::Direction();
  const float basket[4] = {0.0f, 0.0f, d * GCL::kBasketZ, 1.0f};
  const float* o = GCL::Pos(opponent);
  // 2.
  c->opponentToEndLine = GCL::kHalfLength - d * o[2];
  c->bodyWidth = GCL::BodyWidth(defender) + GCL::BodyWidth(opponent);
  float g[4];
  c->separation = GCL::Planar(GCL::Pos(defender), o, g);
  c->angleToBasket = Rules_GetAngleToBasket(opponent);
  // 3.
  c->opponentToBasket = GCL::Planar(o, basket, c->toBasket);
  GCL::Normalise(c->toBasket, c->opponentToBasket);
  // 4.
  CourtEval_UpdatePickupRange(c, ball_target);
  // 5. The anchor: the ball, else the defender's assignment.
  float anchor[4];
  if (ball_target) {
    std::copy(GCL::Pos(ball_target), GCL::Pos(ball_target) + 4, anchor);
    const COURTEVAL_OPPONENT_SLOT* target_words = CourtEval_GetOpponentSlot(Actor_GetCourtSlot(ball_target));
    c->anchorDeep = target_words ? target_words->deep : 0;
  } else {
    const GAME_ACTOR* assigned = defender->assignment ? defender->assignment : defender;
    std::copy(GCL::Pos(assigned), GCL::Pos(assigned) + 4, anchor);
    c->anchorDeep = d * anchor[2] > GCL::kAnchorDeep ? 1 : 0;
  }
  // 6.
  c->opponentToAnchor = GCL::Planar(o, anchor, c->toAnchor);
  GCL::Normalise(c->toAnchor, c->opponentToAnchor);
  c->angleToAnchor = static_cast<int32_t>(Util_Atan2Angle16(anchor[0] - o[0], anchor[2] - o[2]));
  float to_basket[4];
  c->anchorToBasket = GCL::Planar(anchor, basket, to_basket);
  // 7. His motion against his top speed.
  constexpr float kStill[4] = {};
  const float* v = opponent->physics ? opponent->physics->velocity : kStill;
  const float speed = Util_Hypot(v[0], v[2]);
  const float rating = opponent->kind == ACTOR_KIND_PLAYER
                           ? static_cast<float>(Player_GetRating(Player_GetActorGameState(opponent), 26))
                           : 25.0f;
  const float top = std::clamp(GCL::kSlowTop + (rating - 25.0f) * (GCL::kFastTop - GCL::kSlowTop) / 75.0f,
                               GCL::kSlowTop, GCL::kFastTop);
  c->speedRatio = std::clamp(speed / top, 0.0f, 1.0f);
  if (c->speedRatio <= 0.0f) {
    const float f = static_cast<float>(Anim_GetActorFacing(opponent)) * GCL::kRadians;
    c->opponentHeading[0] = std::sin(f);
    c->opponentHeading[2] = std::cos(f);
  } else {
    c->opponentHeading[0] = v[0] / speed;
    c->opponentHeading[2] = v[2] / speed;
  }
  // 8.
  c->leadAlongHeading = GCL::Dot(c->opponentHeading, g);
  c->headingAway = c->separation > 0.0f ? c->leadAlongHeading / c->separation : 0.0f;
  c->bodyWidthCopy = c->bodyWidth;
  c->headingToBasket = GCL::Dot(c->toBasket, c->opponentHeading);
  c->approach = c->opponentToBasket * c->headingToBasket;
  c->anchorSide = std::clamp(anchor[0] / GCL::kAnchorSideScale, -1.0f, 1.0f);
  // 9-12. The tightness of the pair; a help on the ball traps at half of
  // it, otherwise a dribbler whose gait bits carry 0x4d loosens it.
  c->tightness = CourtEval_GetGuardTightness(defender, opponent);
  const BEHAVIOR_ENTRY* top_entry = Behavior_GetTop(defender);
  if (top_entry && top_entry->row == &BEHAVIOR_HELP_ON_BALL) {
    c->trapping = 1;
    if (c->tightness < 1.0f) c->tightness *= 0.5f;
  } else if (GCL::DribbleGaitLoosens(opponent)) {
    c->tightness -= GCL::kGaitLoosening;
  }
  c->tightness = std::max(0.0f, c->tightness);
}

int32_t CourtEval_IsSpotLoose(const COURTEVAL_GUARD_SPOT* spot, const GAME_ACTOR* defender,
                              const GAME_ACTOR* opponent) {
  if (!opponent) return 1;
  if (!spot || !defender || !Rules_IsActorInBounds(defender, 60.96f)) return 0;
  const float* o = GCL::Pos(opponent);
  float unused[4];
  const float basket[4] = {0.0f, 0.0f, GCL::Direction() * GCL::kBasketZ, 1.0f};
  return GCL::Planar(o, spot->point, unused) >= 304.8f && GCL::Planar(o, basket, unused) < 1219.2f ? 1 : 0;
}
