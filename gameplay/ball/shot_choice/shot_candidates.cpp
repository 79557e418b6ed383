#include "gameplay/ball/shot_choice/shot_candidates.h"

#include <algorithm>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/ball/core/ball_routines.h"

namespace shot_candidates_local {
constexpr float kFeetToCm = 30.48f;
constexpr uint32_t kStanceBits = 0xfu;
constexpr uint32_t kModeOnly = 0x20000u, kModeAlso = 0x40000u;
int32_t Within(int32_t v, const int32_t w[2]) { return v >= w[0] && v <= w[1]; }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// The default clip set's jump shot as the fallback, open to every mask,
// height and value; released 0.5 s in (tuning).
std::vector<BALL_SHOT_CANDIDATE> Shipped(int32_t list) {
  if (list != BALL_SHOT_LIST_FALLBACK) return {};
  BALL_SHOT_CANDIDATE c{};
  c.category_mask = ~0u;
  c.height_max_ft = 20.0f;
  c.first_window[0] = c.second_window[0] = INT32_MIN;
  c.first_window[1] = c.second_window[1] = INT32_MAX;
  c.weight = 1.0f;
  c.release_window[0] = c.release_window[1] = 0.5f;
  c.release_heights[1] = 1.0f;
  c.animation = {ANIM_CLIP_SHOT_JUMP, {}};
  return {c};
}
void Link(std::vector<BALL_SHOT_CANDIDATE>& v) {
  for (size_t i = 0; i < v.size(); ++i) v[i].next = i + 1 < v.size() ? &v[i + 1] : nullptr;
}
std::vector<BALL_SHOT_CANDIDATE>* Lists() {
  static std::vector<BALL_SHOT_CANDIDATE> lists[BALL_SHOT_LISTS];
  static const bool shipped = [] {
    for (int32_t i = 0; i < BALL_SHOT_LISTS; ++i) {
      lists[i] = Shipped(i);
      Link(lists[i]);
    }
    return true;
  }();
  (void)shipped;
  return lists;
}
// One list tried: a hit fills the result with the resolved animation.
const BALL_SHOT_CANDIDATE* Try(const BALL_SHOT_ANIM_REQUEST* q, int32_t list, BALL_SHOT_ANIM_RESULT* out) {
  if (list < 0 || list >= BALL_SHOT_LISTS) return nullptr;
  const std::vector<BALL_SHOT_CANDIDATE>& v = Lists()[list];
  BALL_SHOT_ANIM_RESULT r{};
  const BALL_SHOT_CANDIDATE* c =
      Ball_PickShotCandidate(q, v.empty() ? nullptr : v.data(), static_cast<int32_t>(v.size()), &r);
  if (!c) return nullptr;
  r.animation = Ball_ResolveRowClip(c->animation);
  r.list_flag = out->list_flag;
  *out = r;
  return c;
}
// The category list of the first mask: bits 17, 3, 2, 5, 6 in that order.
int32_t CategoryList(uint32_t mask) {
  const struct {
    uint32_t bit;
    int32_t list;
  } order[] = {{1u << 17, 23}, {1u << 3, 27}, {1u << 2, 26}, {1u << 5, 24}, {1u << 6, 25}};
  for (const auto& o : order)
    if (mask & o.bit) return o.list;
  return -1;
}
}  // namespace shot_candidates_local
namespace SCL = shot_candidates_local;

int32_t Ball_ShotCandidateFits(const BALL_SHOT_ANIM_REQUEST* q, const BALL_SHOT_CANDIDATE* c, int32_t side) {
  if (!q || !c || side < 0 || side > 1) return 0;
  if (!(c->category_mask & q->mask[side])) return 0;
  if ((c->flags & q->required[side]) != (q->flag_word[side] & q->required[side])) return 0;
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
      out->release_time = std::clamp(c->release_window[0] + f * (c->release_window[1] - c->release_window[0]), lo, hi);
    }
  }
  return taken;
}

void Ball_SetShotCandidateList(int32_t list, const BALL_SHOT_CANDIDATE* rows, int32_t count) {
  if (list < 0 || list >= BALL_SHOT_LISTS) return;
  std::vector<BALL_SHOT_CANDIDATE>& v = SCL::Lists()[list];
  v = rows ? std::vector<BALL_SHOT_CANDIDATE>(rows, rows + (count > 0 ? count : 0)) : SCL::Shipped(list);
  SCL::Link(v);
}

const BALL_SHOT_CANDIDATE* Ball_ChooseShotAnimation(GAME_ACTOR*, const float*, BALL_SHOT_ANIM_REQUEST* q,
                                                    BALL_SHOT_ANIM_RESULT* out) {
  if (!q || !out) return nullptr;
  out->list_flag = 0;
  const BALL_SHOT_CANDIDATE* c = nullptr;
  if (q->mask[0] & 0x2007cu) {
    c = SCL::Try(q, SCL::CategoryList(q->mask[0]), out);
    if (!c && (q->mask[0] & 0x48u)) {
      q->mask[0] = 32u;
      c = SCL::Try(q, 24, out);
    }
  }
  if (!c) c = SCL::Try(q, q->shot_kind >= 0 && q->shot_kind < 23 ? q->shot_kind : -1, out);
  if (c) {
    out->list_flag = 1;
    return c;
  }
  if ((c = SCL::Try(q, BALL_SHOT_LIST_FALLBACK, out))) return c;
  q->flag_word[0] &= ~0x4000000u;
  q->flag_word[1] &= ~0x4000000u;
  const uint32_t m = q->mask[0];
  uint32_t fixed[2] = {0u, 0u};
  if (m & (1u << 7)) {
    const int32_t swap = Util_GetGameRandomGenerator().Next() & 1u ? 1 : 0;
    fixed[0] = swap ? 2u : 1u, fixed[1] = swap ? 1u : 2u;
  } else if (m & (1u << 8)) {
    fixed[0] = 1u, fixed[1] = 2u;
  } else if (m & (1u << 9)) {
    fixed[0] = 2u, fixed[1] = 1u;
  } else if (m & (1u << 11)) {
    fixed[0] = fixed[1] = 4u;
  } else if (m & (1u << 10)) {
    fixed[0] = fixed[1] = 0x20000u;
  }
  if (fixed[0]) {
    q->mask[0] = fixed[0], q->mask[1] = fixed[1];
    if ((c = SCL::Try(q, BALL_SHOT_LIST_FALLBACK, out))) return c;
  }
  if (q->mask[0] & 7u) {
    const uint32_t saved[2] = {q->mask[0], q->mask[1]};
    q->mask[0] = q->mask[1] = Util_GetGameRandomGenerator().Next() & 1u ? 2u : 1u;
    if ((c = SCL::Try(q, BALL_SHOT_LIST_FALLBACK, out))) return c;
    q->mask[0] = saved[0], q->mask[1] = saved[1];
  }
  return nullptr;
}

const BALL_SHOT_CANDIDATE* Ball_ChooseShotAnimationWithVariants(GAME_ACTOR* actor, BALL_SHOT_ANIM_REQUEST* q,
                                                                const float shot_point[4], BALL_SHOT_ANIM_RESULT* out) {
  if (!q || !out) return nullptr;
  for (int32_t bit = 0; bit < 2; ++bit) {
    if (!(q->variant & (1u << bit))) continue;
    BALL_SHOT_ANIM_REQUEST copy = *q;
    copy.flag_word[0] |= bit == 0 ? 0x800000u : 0x1000000u;
    copy.flag_word[1] |= bit == 0 ? 0x1000000u : 0x800000u;
    if (const BALL_SHOT_CANDIDATE* c = Ball_ChooseShotAnimation(actor, shot_point, &copy, out)) {
      *q = copy;
      return c;
    }
  }
  return Ball_ChooseShotAnimation(actor, shot_point, q, out);
}
