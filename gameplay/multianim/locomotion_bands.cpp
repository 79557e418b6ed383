/*
 * Turns distances into band bits and scores masks by counting bits. Nothing is stored between
 * calls: the only memory is the current set's mask that the caller passes in, which shifts the
 * thresholds in favour of the band already held.
 */
#include "gameplay/multianim/locomotion_bands.h"

#include <bit>

#include "gameplay/actors/game_actor.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/court_queries.h"
#include "gameplay/multianim/action_block.h"
#include "gameplay/players/court/player_geometry.h"

uint32_t MultiAnim_GetBandBit(float measure, float t0, float t1, const uint32_t bits[3], uint32_t held) {
  const float h = LOCOMOTION_BAND_HYSTERESIS;
  // With thresholds 335.28 and 914.4, a held near band lasts to 381, a held middle band covers
  // 289.56 to 960.12, and a held far band starts at 868.68. A measure equal to a threshold falls
  // in the farther band.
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
  // The plain pair is ignored here, so both threshold functions agree once blended; w = 0.5 gives
  // 365.76 and 731.52.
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
  // The band test knows one near bit, so a held 0x2000000 is passed as 0x1000000 and also
  // stretches the near band to 350.52 cm.
  const uint32_t band = MultiAnim_GetBandBit(d, 304.8f, 701.04f, kBits, (held & 0xc000000u) | near);
  if (band != 0x1000000u) return band;
  const float split = held & 0x1000000u ? 213.36f : 182.88f;
  return d < split ? 0x1000000u : 0x2000000u;
}

float MultiAnim_GetRangeToBallSide(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  const GAME_ACTOR* handler = Actor_GetBallHandler();
  // An actor who is the handler himself is measured to the ball, not to himself.
  if (handler && handler != actor && handler->physics) return Player_GetDistanceTo(actor, handler);
  return Player_GetDistanceToBall(actor, Ball_GetCurrentBall());
}

int32_t MultiAnim_CountBits(uint64_t value) { return std::popcount(value); }

float MultiAnim_ScoreMask(uint64_t wanted, uint64_t entry) {
  const int32_t n = MultiAnim_CountBits(wanted);
  const float matched = n ? static_cast<float>(MultiAnim_CountBits(wanted & entry)) / static_cast<float>(n) : 0.0f;
  // For example, wanted 0x7 against entry 0xb matches two of three bits with one extra: 0.667 -
  // 0.01 = 0.657.
  return matched - 0.01f * static_cast<float>(MultiAnim_CountBits(entry & ~wanted));
}
