#include "gameplay/multianim/passes/pass_risk.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/passes/pass_risk_inputs.h"
#include "league/game_mode/settings/game_settings.h"

const float PASS_RISK_LANE_RATING[8] = {25.0f, 1.0f, 45.0f, 0.7f, 62.0f, 0.4f, 99.0f, 0.15f};
const float PASS_RISK_LANE_HEIGHT[8] = {-30.48f, 0.1f, -15.24f, 0.75f, 0.0f, 1.0f, 30.48f, 1.1f};
const float PASS_RISK_OPEN_LANE[4] = {25.0f, 0.3f, 60.0f, 0.0f};
const float PASS_RISK_LONG_PASS[6] = {35.0f, 1.0f, 62.0f, 0.2f, 90.0f, 0.0f};

namespace pass_risk_local {
constexpr uint32_t kHeldBallStateId = 0x11000004u;

float Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = a ? Player_GetActorGameState(a) : nullptr;
  return s ? static_cast<float>(Player_GetRating(s, index)) : 0.0f;
}

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

float BasketZ(const GAME_ACTOR* a) {
  return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)) * ACTOR_BASKET_Z;
}

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }

// The current ball's holder is an on-court player in the held-ball catch
// state with its target word set.
int32_t HolderHolds() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  const GAME_ACTOR* h = b ? b->holder : nullptr;
  if (!h || h->kind != ACTOR_KIND_PLAYER || !h->anim_state || !h->anim_state->desc) return 0;
  return h->anim_state->desc->id == kHeldBallStateId && h->anim_state->catch_word != 0 ? 1 : 0;
}
}  // namespace pass_risk_local

namespace PRL = pass_risk_local;

float MultiAnim_GetPassRiskSkill(const GAME_ACTOR* passer, const GAME_ACTOR* receiver) {
  const float r = 0.333f * (PRL::Rating(receiver, 40) + PRL::Rating(receiver, 24) + PRL::Rating(receiver, 39));
  return std::min(r, PRL::Rating(passer, 10));
}

int32_t MultiAnim_IsInPassRiskLane(const GAME_ACTOR* receiver, const float point[4]) {
  if (!receiver || !receiver->physics || !point) return 0;
  const float* p = receiver->physics->position;
  const float dx = -p[0], dz = PRL::BasketZ(receiver) - p[2];
  const float length = Util_Hypot(dx, dz);
  if (length <= 0.0f) return 0;
  const float ux = dx / length, uz = dz / length;
  const float rx = point[0] - p[0], rz = point[2] - p[2];
  const float along = rx * ux + rz * uz, side = std::fabs(rx * uz - rz * ux);
  return along >= 0.0f && along <= length && side <= PASS_RISK_LANE_HALF + PASS_RISK_LANE_SPREAD * along ? 1 : 0;
}

int32_t MultiAnim_RollPassRisk(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t backward, int32_t* second) {
  if (second) *second = 0;
  int32_t risk = TeamAI_IsReceiverAtBasket(receiver, 0) ? 0 : 1;
  const float s = MultiAnim_GetPassRiskSkill(passer, receiver);
  const float factor = TeamAI_GetSliderFactor(passer);
  const TEAM_GAME_RECORD* opponents = receiver && receiver->team ? receiver->team->opponent : nullptr;
  int32_t counted = 0;
  for (const GAME_ACTOR* o = opponents ? opponents->first_player : nullptr; o && o != opponents->first_bench;
       o = Actor_GetNextTeammate(o)) {
    if (!o->physics || o->physics->position[1] < PASS_RISK_AIRBORNE) continue;
    if (!MultiAnim_IsInPassRiskLane(receiver, o->physics->position)) continue;
    ++counted;
    const float chance = Util_EvalPointTable(PASS_RISK_LANE_RATING, 4, s) *
                         Util_EvalPointTable(PASS_RISK_LANE_HEIGHT, 4, Player_GetHeight(o) - Player_GetHeight(receiver));
    if (chance > PRL::Draw()) {
      risk = 1;
      break;
    }
  }
  if (!counted) {
    const float chance = factor > 0.0f ? std::clamp(Util_EvalPointTable(PASS_RISK_OPEN_LANE, 2, s) / factor, 0.0f, 1.0f) : 1.0f;
    if (chance > PRL::Draw()) risk = 1;
  }
  if (passer && passer->physics) {
    const float* p = passer->physics->position;
    if (Util_Hypot(p[0], p[2] - PRL::BasketZ(passer)) > PASS_RISK_LONG_DISTANCE) {
      const float chance =
          factor > 0.0f ? std::clamp(Util_EvalPointTable(PASS_RISK_LONG_PASS, 3, s) / factor, 0.0f, 1.0f) : 1.0f;
      if (chance > PRL::Draw()) risk = 1;
    }
  }
  if (backward && (PRL::Rating(receiver, 39) < 65.0f || PRL::Rating(receiver, 7) < 50.0f)) risk = 1;
  if (!risk) return 0;
  if (0.5f * factor > PRL::Draw() && second) *second = 1;
  return 1;
}

int32_t MultiAnim_IsPlayHeld(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  const int32_t category = PRL::Category(actor);
  if (category == 0x24) {
    const ANIM_BACKDOWN_CONTACT& c = actor->anim_state->backdown;
    if (c.lane_reference) return 0;
    return (c.contact_slot >= 16 && c.contact_slot <= 21) || c.contact_slot == 23 ? 0 : 1;
  }
  if (category == 0x11 || category == 0x1f) return PRL::HolderHolds();
  if (!GameMode_IsLocalVariant2()) {
    const GAME_BALL* b = Ball_GetCurrentBall();
    if (b && b->state == 5) return PRL::HolderHolds();
  }
  if (category == 0x1d) return MultiAnim_GetPassThrowBlock(actor)->flags & PASS_THROW_QUEUE_BIT ? 1 : 0;
  return 0;
}
