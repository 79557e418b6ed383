#include "gameplay/multianim/passes/pass_directional.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_static_records.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"

namespace pass_directional_local {

constexpr float kFeetPerCm = 0.0328084f;
constexpr float kMaxFeet = 100.0f;
constexpr int32_t kStrictState = 10, kStrictRating = 70;
constexpr int32_t kPassRatingIndex = 10;
constexpr uint64_t kFirstHandBit = 1ull << 22, kSecondHandBit = 1ull << 23;
constexpr uint64_t kBlockTableA = 1u << 6;

// The steps of the table relaxation: value bits, then mask bits.
constexpr uint64_t kValueSteps[] = {0x10000, 0x200, 0x40000, 0x80000, 0x2000, 0x4000, 0x8000, 0x100000, 0x20};
constexpr uint64_t kMaskSteps[] = {0x80000000ull, 1ull << 32, 0x2000, 0x800000, 0x400000};

int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

int32_t PassRating(const GAME_ACTOR* a) {
  PLAYER_GAME_STATE* s = a ? Player_GetGameState(Actor_GetPlayerRow(a)) : nullptr;
  return s ? Player_GetRating(s, kPassRatingIndex) : 0;
}
uint32_t NameHash(const GAME_ACTOR* a) {
  const PLAYERDATA* p = a ? Actor_GetPlayerRow(a) : nullptr;
  return p ? Player_GetNameHash(p) : 0u;
}

struct STATE {
  const PASS_DIRECTIONAL_QUERY* q;
  PASS_CHOICE* choice;
  int32_t best_turn = INT_MAX;
  float best_release = std::numeric_limits<float>::infinity();
  uint32_t ties = 0;
  bool strict = false;
};

// One side of a record; 1 when it became the choice.
bool TrySide(STATE* s, const PASS_ANIM_RECORD* r, int32_t a, int32_t t, uint64_t flags, uint64_t values,
             int32_t mirrored) {
  if (!MultiAnim_DirectionalRecordMatches(r, a, flags, values)) return false;
  const int32_t d = MultiAnim_TurnDifference(r, t);
  if (d > s->best_turn) return false;
  if (d < s->best_turn) {
    s->best_turn = d;
    s->ties = 0;
    s->best_release = std::numeric_limits<float>::infinity();
  }
  // An earlier release always wins and holds the draw as its first entry,
  // so n equals are each kept 1/n of the time.
  if (s->best_release > r->release_time) {
    s->ties = 1;
  } else {
    if (s->strict) return false;
    ++s->ties;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % s->ties != 0) return false;
  }
  s->choice->record = const_cast<PASS_ANIM_RECORD*>(r);
  s->choice->mirrored = mirrored;
  s->best_release = r->release_time;
  return true;
}

PASS_DIRECTIONAL_QUERY With(const PASS_DIRECTIONAL_QUERY* q, uint64_t flags, uint64_t values) {
  PASS_DIRECTIONAL_QUERY r = *q;
  r.flags = flags;
  r.values = values;
  return r;
}

int32_t ChooseAll(const PASS_DIRECTIONAL_QUERY* q, PASS_CHOICE* choice) {
  if (MultiAnim_ChooseDirectional(q, choice)) return 1;
  PASS_SITUATION used{};
  if (MultiAnim_ChooseDirectionalRelaxLow(q, choice, &used)) return 1;
  return MultiAnim_ChooseDirectionalRelaxTables(q, choice, &used);
}

void TakeFirst(PASS_CHOICE* choice, const PASS_ANIM_RECORD* records) {
  *choice = PASS_CHOICE{};
  choice->record = const_cast<PASS_ANIM_RECORD*>(records);
}

PASS_DIRECTIONAL_QUERY Aimed(GAME_ACTOR* passer, const float from[4], const float target[4], int32_t turn) {
  PASS_DIRECTIONAL_QUERY q{};
  q.actor = passer;
  const float dx = target[0] - from[0], dz = target[2] - from[2];
  q.angle = Heading(dx, dz) - turn;
  q.distance = std::sqrt(dx * dx + dz * dz);
  q.rating = PassRating(passer);
  q.key = NameHash(passer);
  return q;
}

}  // namespace pass_directional_local

namespace PDL = pass_directional_local;

int32_t MultiAnim_DirectionalRecordMatches(const PASS_ANIM_RECORD* r, int32_t angle, uint64_t flags, uint64_t values) {
  if (!r || (flags & r->mask) != values) return 0;
  int32_t lower = r->angle_min, upper = r->angle_max;
  if (r->mask & PASS_MASK_RELATIVE_WINDOW) lower = r->direction - r->angle_min, upper = r->direction + r->angle_max;
  const int32_t lo = MultiAnim_PassDegreesToAngle(lower), hi = MultiAnim_PassDegreesToAngle(upper);
  if (lo == hi) return 1;
  return static_cast<uint32_t>(MultiAnim_PassDegreesToAngle(angle) - lo) % 65536u <= static_cast<uint32_t>(hi - lo) % 65536u
             ? 1
             : 0;
}

int32_t MultiAnim_TurnDifference(const PASS_ANIM_RECORD* r, int32_t t) {
  if (!r) return INT_MAX;
  const int32_t own = r->end_heading_switch;
  const int32_t d = std::abs(own - t);
  return own == 180 || own == -180 ? std::min(d, std::abs(own + t)) : d;
}

int32_t MultiAnim_ChooseDirectional(const PASS_DIRECTIONAL_QUERY* q, PASS_CHOICE* choice) {
  using namespace pass_directional_local;
  if (!choice) return 0;
  *choice = PASS_CHOICE{};
  if (!q || !q->records || q->count < 1) return 0;
  const int32_t a = static_cast<int32_t>(std::lround(static_cast<double>(q->angle) * 360.0 / 65536.0));
  const int32_t t = static_cast<int32_t>(static_cast<double>(q->turn) * 360.0 / 65536.0);
  const float feet = std::min(q->distance * kFeetPerCm, kMaxFeet);
  const uint64_t mflags = MultiAnim_MirrorPassWord(q->flags), mvalues = MultiAnim_MirrorPassWord(q->values);
  STATE s{q, choice};
  s.strict = GameType_GetCurrentStateId() == kStrictState && q->rating >= kStrictRating;
  const int32_t rating = GameMode_GetPlayType() == 6 ? 100 : q->rating;
  const float modified = q->actor && q->actor->kind == ACTOR_KIND_PLAYER
                             ? static_cast<float>(MultiAnim_GetModifiedRating(q->rating))
                             : static_cast<float>(q->rating);
  for (int32_t i = 0; i < q->count; ++i) {
    const PASS_ANIM_RECORD* r = &q->records[i];
    if ((r->mask & PASS_MASK_FLOAT_RATING) ? static_cast<float>(r->min_rating) > modified : r->min_rating > rating)
      continue;
    if (!(r->min_distance <= feet && feet <= r->max_distance)) continue;
    const uint32_t key = MultiAnim_PassRecordKey(r);
    if (key != PASS_ANY_PLAYER_KEY && key != q->key) continue;
    TrySide(&s, r, a, t, q->flags, q->values, 0);
    if (r->animation_2.animation.get()) TrySide(&s, r, -a, -t, mflags, mvalues, 1);
  }
  return choice->record ? 1 : 0;
}

int32_t MultiAnim_ChooseDirectionalRelaxLow(const PASS_DIRECTIONAL_QUERY* q, PASS_CHOICE* choice,
                                            PASS_SITUATION* used) {
  if (!q) return 0;
  uint64_t flags = q->flags;
  if ((flags & 0x18u) == 0x18u) {
    if (flags & 0x2u) {
      if (used) *used = {q->flags, q->values};
      if (choice) *choice = PASS_CHOICE{};
      return 0;
    }
    flags = (flags & ~0x1Full) | 0x1Eu;
  } else {
    flags = (flags & ~0x1Full) | 0x1Bu;
  }
  if (used) *used = {flags, q->values};
  const PASS_DIRECTIONAL_QUERY r = PDL::With(q, flags, q->values);
  return MultiAnim_ChooseDirectional(&r, choice);
}

int32_t MultiAnim_ChooseDirectionalRelaxTables(const PASS_DIRECTIONAL_QUERY* q, PASS_CHOICE* choice,
                                               PASS_SITUATION* used) {
  if (!q) return 0;
  uint64_t flags = q->flags, values = q->values;
  auto attempt = [&]() {
    if (used) *used = {flags, values};
    const PASS_DIRECTIONAL_QUERY r = PDL::With(q, flags, values);
    return MultiAnim_ChooseDirectional(&r, choice);
  };
  for (uint64_t step : PDL::kValueSteps) {
    if ((values & step) != step) continue;
    values &= ~step;
    flags &= ~step;
    if (attempt()) return 1;
  }
  for (uint64_t step : PDL::kMaskSteps) {
    if ((flags & step) != step) continue;
    values &= ~step;
    flags &= ~step;
    if (attempt()) return 1;
  }
  if (choice) *choice = PASS_CHOICE{};
  return 0;
}

int32_t MultiAnim_ChooseThrowAnimation(PASS_CHOICE* choice, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                                       const MOVE_DECISION* d, int32_t heading, const PASS_ANIM_RECORD* records,
                                       int32_t count) {
  using namespace pass_directional_local;
  if (!choice || !d) return 0;
  *choice = PASS_CHOICE{};
  if (!records || count < 1) return 0;
  PASS_DIRECTIONAL_QUERY q = Aimed(passer, d->predicted_point, d->target_point, heading);
  q.records = records;
  q.count = count;
  PASS_SITUATION words{};
  MultiAnim_BuildFallbackSituation(&words, receiver, passer, d);
  q.flags = words.situation;
  q.values = words.required;
  if (!ChooseAll(&q, choice)) TakeFirst(choice, records);
  const PASS_ANIM_RECORD* r = choice->record;
  const uint64_t low = r->mask & 0xFFFFFFFFull;
  if (r->end_heading_switch == 0 &&
      ((low & PASS_MASK_END_HEADING) || ((low & PASS_MASK_BIT6) && !(low & PASS_MASK_BIT20)))) {
    const int32_t own = choice->mirrored ? -r->end_heading : r->end_heading;
    choice->turn = Signed16(heading - own);
  }
  return 1;
}

int32_t MultiAnim_ChoosePassThrow(PASS_CHOICE* choice, GAME_ACTOR* passer, const float target[4],
                                  uint32_t block_flags, int32_t turn) {
  using namespace pass_directional_local;
  if (!choice) return 0;
  *choice = PASS_CHOICE{};
  if (!passer || !passer->physics || !target) return 0;
  PASS_DIRECTIONAL_QUERY q = Aimed(passer, passer->physics->position, target, turn);
  const PLAYERDATA* p = Actor_GetPlayerRow(passer);
  q.flags = p && RosterRecord_GetHandedness(p) != 0 ? kFirstHandBit : kSecondHandBit;
  const int32_t order[2] = {(block_flags & kBlockTableA) ? PASS_STATIC_THROW_A : PASS_STATIC_THROW_B,
                            PASS_STATIC_THROW_A};
  const int32_t tables = (block_flags & kBlockTableA) ? 1 : 2;
  for (int32_t i = 0; i < tables; ++i) {
    q.records = MultiAnim_GetStaticPassRecords(order[i], &q.count);
    if (MultiAnim_ChooseDirectional(&q, choice)) return 1;
  }
  TakeFirst(choice, MultiAnim_GetStaticPassRecords(order[0], nullptr));
  return 1;
}

int32_t MultiAnim_ChooseInboundThrow(PASS_CHOICE* choice, GAME_ACTOR* passer, const float target[4],
                                     const float throw_position[4], int32_t turn) {
  if (!choice) return 0;
  *choice = PASS_CHOICE{};
  if (!passer || !target || !throw_position) return 0;
  PASS_DIRECTIONAL_QUERY q = PDL::Aimed(passer, throw_position, target, turn);
  q.records = MultiAnim_GetStaticPassRecords(PASS_STATIC_INBOUND_THROW, &q.count);
  return MultiAnim_ChooseDirectional(&q, choice);
}
