#include "gameplay/multianim/locomotion/locomotion_bands.h"

#include <bit>
#include <cstdlib>
#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"

uint32_t MultiAnim_GetBandBit(float measure, float t0, float t1, const uint32_t bits[3], uint32_t held) {
  const float h = LOCOMOTION_BAND_HYSTERESIS;
  if (held & bits[0]) t0 += h;
  if (held & bits[1]) {
    t0 -= h;
    t1 += h;
  }
  if (held & bits[2]) t1 -= h;
  if (measure < t0) return bits[0];
  if (measure < t1) return bits[1];
  return bits[2];
}

namespace locomotion_bands_local {
void Blend(int32_t blended, float w, const float plain[2], float out[2]) {
  if (!blended) {
    out[0] = plain[0];
    out[1] = plain[1];
    return;
  }
  out[0] = (1.0f - w) * 274.32f + w * 457.2f;
  out[1] = (1.0f - w) * 701.04f + w * 762.0f;
}
}  // namespace locomotion_bands_local

void MultiAnim_GetAssignmentThresholds(int32_t blended, float w, float out[2]) {
  static constexpr float kPlain[2] = {335.28f, 914.4f};
  locomotion_bands_local::Blend(blended, w, kPlain, out);
}

void MultiAnim_GetBallThresholds(int32_t blended, float w, float out[2]) {
  static constexpr float kPlain[2] = {182.88f, 914.4f};
  locomotion_bands_local::Blend(blended, w, kPlain, out);
}

uint32_t MultiAnim_GetBasketBandBit(float d, const LOCOMOTION_SET* current) {
  const uint32_t held = current ? current->mask_low : 0u;
  // The nearest band's bit is either of its two halves.
  const uint32_t near = held & 0x3000000u ? 0x1000000u : 0u;
  static constexpr uint32_t kBits[3] = {0x1000000u, 0x4000000u, 0x8000000u};
  const uint32_t band = MultiAnim_GetBandBit(d, 304.8f, 701.04f, kBits, (held & 0xc000000u) | near);
  if (band != 0x1000000u) return band;
  const float split = held & 0x1000000u ? 213.36f : 182.88f;
  return d < split ? 0x1000000u : 0x2000000u;
}

float MultiAnim_GetRangeToBallSide(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  const GAME_ACTOR* handler = MultiAnim_GetHeldBallHandler(actor);
  if (handler && handler != actor && handler->physics) return Player_GetDistanceTo(actor, handler);
  return Player_GetDistanceToBall(actor, Ball_GetCurrentBall());
}

int32_t MultiAnim_CountBits(uint64_t value) { return std::popcount(value); }

float MultiAnim_ScoreMask(uint64_t wanted, uint64_t entry) {
  const int32_t n = MultiAnim_CountBits(wanted);
  const float matched = n ? static_cast<float>(MultiAnim_CountBits(wanted & entry)) / static_cast<float>(n) : 0.0f;
  return matched - 0.01f * static_cast<float>(MultiAnim_CountBits(entry & ~wanted));
}

namespace locomotion_bands_local {
constexpr float kNoAssignment = 30480.0f;
int32_t IsOnCourtPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER ? 1 : 0; }
const GAME_ACTOR* FirstAssigned(std::initializer_list<const GAME_ACTOR*> actors) {
  for (const GAME_ACTOR* a : actors)
    if (Actor_HasAssignment(a)) return a;
  return nullptr;
}
// Game state 8: some actor holds the row that keeps a self-assigned
// player's bands.
int32_t AnyHoldsR11() {
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (MultiAnim_HoldsR11InState8(a)) return 1;
  return 0;
}
}  // namespace locomotion_bands_local
namespace LBL = locomotion_bands_local;

float MultiAnim_GetHandlerApproachFactor(const GAME_ACTOR* h) {
  if (!h || !h->controller || !h->anim_state || h->anim_state->time_in_state != 0.0f) return 0.0f;
  float basket[4];
  Player_GetTeamAttackBasket(basket, h);
  const float* p = h->physics ? h->physics->position : basket;
  const int32_t away = static_cast<int32_t>(Util_Atan2Angle16(basket[0] - p[0], basket[2] - p[2])) + 0x8000;
  const int32_t off = std::abs(static_cast<int32_t>(static_cast<int16_t>(h->controller->stick_angle - away)));
  const float share = static_cast<float>(off) / 16384.0f;
  return h->controller->stick_magnitude * (share < 1.0f ? share : 1.0f);
}

uint64_t MultiAnim_GetDistanceBands(const GAME_ACTOR* a, uint64_t bits, const GAME_ACTOR* t, const GAME_ACTOR* r,
                                    int32_t ball_side, const LOCOMOTION_SET* current) {
  if (!a) return 0;
  const GAME_ACTOR* handler = MultiAnim_GetHeldBallHandler(a);
  const int32_t mode = Actor_GetAssignmentMode(LBL::FirstAssigned({t, r, handler, a}));
  const float basket = MultiAnim_GetDistanceToAttackBasket(a);
  const float ball = MultiAnim_GetRangeToBallSide(a);
  float w = 0.0f, measure;
  if (mode == 3 || mode == 4) {
    measure = basket;
  } else if (r == t) {
    measure = ball;
    w = MultiAnim_GetHandlerApproachFactor(handler);
  } else {
    float point[4];
    measure = t && Actor_GetAssignmentPoint(t, point) ? Player_GetDistanceToPoint(a, point) : LBL::kNoAssignment;
  }
  if (ball_side) measure = 0.0f;
  const int32_t blended =
      LBL::IsOnCourtPlayer(a) && (ball_side || ((bits & 0x2u) && (bits & 0xcu)) || mode == 3 || mode == 4);
  const uint32_t held = current ? current->mask_low : 0u;
  const RULES_STATE* rules = Rules_GetState();
  const int32_t gs = GameType_GetCurrentStateId();
  const int32_t far_target = t && (!LBL::IsOnCourtPlayer(t) || (rules && t->team == rules->defence));
  const int32_t self = t == a && gs != 10 && gs != 18 && (gs != 8 || LBL::AnyHoldsR11());
  static constexpr uint32_t kAssignment[3] = {0x10000u, 0x20000u, 0x40000u};
  static constexpr uint32_t kBall[3] = {0x100000u, 0x200000u, 0x400000u};
  float th[2];
  uint32_t out = MultiAnim_GetBasketBandBit(basket, current);
  if (far_target || self) {
    out |= kAssignment[2];
  } else {
    MultiAnim_GetAssignmentThresholds(blended, w, th);
    out |= MultiAnim_GetBandBit(measure, th[0], th[1], kAssignment, held);
  }
  if (self) {
    out |= kBall[2];
  } else {
    MultiAnim_GetBallThresholds(blended, w, th);
    out |= MultiAnim_GetBandBit(ball, th[0], th[1], kBall, held);
  }
  return out;
}

uint64_t MultiAnim_GetSizeClassBits(const GAME_ACTOR* actor) {
  const float h = Player_GetHeight(actor);
  const int32_t c = h < 193.04f ? 0 : h < 208.28f ? 1 : 2;
  static constexpr float kRatings[3][2] = {{60.0f, 75.0f}, {50.0f, 69.0f}, {50.0f, 69.0f}};
  const RULES_STATE* rules = Rules_GetState();
  const int32_t offensive = !(rules && actor && actor->team && actor->team == rules->defence);
  const float rating = MultiAnim_GetReachRating(actor, 0, offensive);
  const int32_t k = rating < kRatings[c][0] ? 0 : rating < kRatings[c][1] ? 1 : 2;
  return static_cast<uint64_t>((0x100u << c) | (0x800u << k)) << 32;
}
