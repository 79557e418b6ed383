/*
 * Picks one shot animation from a linked list by weighted chance in a single pass, testing each
 * candidate on both sides, and works out the release time for the request's height. A candidate
 * that fits on both sides enters the draw twice.
 */
#include "gameplay/ball/shot_candidates.h"

#include <algorithm>

#include "engine/math/random.h"

namespace shot_candidates_local {
constexpr float kFeetToCm = 30.48f;
constexpr uint32_t kStanceBits = 0xfu;
constexpr uint32_t kModeOnly = 0x20000u, kModeAlso = 0x40000u;
int32_t Within(int32_t v, const int32_t w[2]) { return v >= w[0] && v <= w[1]; }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
}  // namespace shot_candidates_local
namespace SCL = shot_candidates_local;

int32_t Ball_ShotCandidateFits(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* c, int32_t side) {
  if (!q || !c || side < 0 || side > 1) return 0;
  if (!(c->category_mask & q->mask[side])) return 0;
  // Required bits have to agree both ways: a bit clear in the request's flag word must be clear in
  // the candidate too.
  if ((c->flags & q->required[side]) != (q->flag_word[side] & q->required[side])) return 0;
  // A candidate with no stance bits fits every stance.
  if ((c->flags & SCL::kStanceBits) && !(c->flags & SCL::kStanceBits & q->stance)) return 0;
  if (!q->mode ? (c->flags & SCL::kModeOnly) != 0 : !(c->flags & (SCL::kModeOnly | SCL::kModeAlso))) return 0;
  if (q->height_ft < c->height_min_ft || q->height_ft > c->height_max_ft) return 0;
  const int32_t a = side ? -q->a : q->a, b = side ? -q->b : q->b;
  return SCL::Within(a, c->first_window) && SCL::Within(b, c->second_window);
}

const BALL_SHOT_CANDIDATE* Ball_PickShotCandidate(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* list,
                                                  int32_t count, BALL_SHOT_ANIM_RESULT* out) {
  if (!q) return nullptr;
  const BALL_SHOT_CANDIDATE* taken = nullptr;
  float total = 0.0f;
  const BALL_SHOT_CANDIDATE* c = list;
  for (int32_t i = 0; i < count && c; ++i, c = c->next) {
    for (int32_t side = 0; side < 2; ++side) {
      if (!Ball_ShotCandidateFits(q, c, side) || !(c->weight > 0.0f)) continue;
      // The total includes this weight, so weights 1 and then 3 give the second a 3/4 chance to
      // replace the first, and the final odds follow the weights.
      total += c->weight;
      if (!(SCL::Random() < c->weight / total)) continue;
      taken = c;
      if (!out) continue;
      out->candidate = c;
      out->side = side;
      const float h = q->height_ft * SCL::kFeetToCm;
      const float span = c->release_heights[1] - c->release_heights[0];
      const float f = span != 0.0f ? (h - c->release_heights[0]) / span : 0.0f;
      const float lo = std::min(c->release_window[0], c->release_window[1]);
      const float hi = std::max(c->release_window[0], c->release_window[1]);
      // Heights 200..300 with window 0.4..0.6 give 0.5 at 250; at 400 the factor is 2 and 0.8 is
      // clamped to 0.6. The bounds are sorted because the window may run downwards.
      out->release_time = std::clamp(c->release_window[0] + f * (c->release_window[1] - c->release_window[0]), lo, hi);
    }
  }
  return taken;
}
