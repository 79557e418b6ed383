#include "gameplay/multianim/passes/pass_strategy.h"

#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/small_accessors.h"

namespace pass_strategy_local {

constexpr float kStartSpeedScale = 3.33333f;  // travel over 0.3 s to cm/s
constexpr float kMinSpeedRatio = 0.25f, kMaxSpeedRatio = 1.5f;
constexpr int32_t kStartDirectionSlack = 11833;  // 65 degrees
constexpr uint64_t kStartBits = 0x1Cull;         // mask bits 2..4
constexpr int32_t kKindCandidates[3] = {212, 75, 66};

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }

const PassAnimCandidate* Pass(const MULTI_ANIM_CANDIDATE* c) { return static_cast<const PassAnimCandidate*>(c); }

float PlanarSpeed(const GAME_ACTOR* a) {
  const ACTOR_PHYSICS* p = a ? a->physics : nullptr;
  return p ? std::sqrt(p->velocity[0] * p->velocity[0] + p->velocity[2] * p->velocity[2]) : 0.0f;
}

// The static candidate lists: the passer in slot 0 and the receiver in
// slot 1. The default clip set has no two-actor pass, so no candidate names
// an animation.
struct KIND_LIST {
  PassAnimCandidate rows[212];
  MULTI_ANIM_CANDIDATE* pointers[212];
};
KIND_LIST& List(int32_t kind) {
  static KIND_LIST lists[3];
  static bool built = false;
  if (!built) {
    built = true;
    for (int32_t k = 0; k < 3; ++k) {
      for (int32_t i = 0; i < kKindCandidates[k]; ++i) {
        PassAnimCandidate& c = lists[k].rows[i];
        c = PassAnimCandidate{};
        c.participants[0] = {1, 0, 1.0f, 1.0f};
        c.participants[1] = {2, 0, 1.0f, 1.0f};
        c.weight = 1.0f;
        c.distance_weight = 1.0f;
        c.angle_weight = 1.0f;
        lists[k].pointers[i] = &c;
      }
    }
  }
  return lists[kind];
}

}  // namespace pass_strategy_local

namespace PSTL = pass_strategy_local;

int32_t MultiAnim_PassRecordHasStartBits(const PASS_ANIM_RECORD* r) { return r && (r->mask & PSTL::kStartBits) ? 1 : 0; }

uint64_t MultiAnim_MirrorPassWord(uint64_t w) {
  // The pairs (22, 23), (24, 25), (26, 27), (29, 30), (31, 32), (33, 34)
  // swap their two bits.
  constexpr uint64_t kLow = (1ull << 22) | (1ull << 24) | (1ull << 26) | (1ull << 29) | (1ull << 31) | (1ull << 33);
  constexpr uint64_t kHigh = kLow << 1;
  return (w & ~(kLow | kHigh)) | ((w & kLow) << 1) | ((w & kHigh) >> 1);
}

// degrees * 65536 / 360 rounded half away from zero, in integers (the
// search converts every candidate's window): the same as rounding the
// exact quotient, which a remainder in 90ths never puts on a half.
int32_t MultiAnim_PassDegreesToAngle(int32_t degrees) {
  const int64_t n = static_cast<int64_t>(degrees) * 16384;
  const int64_t r = ((n < 0 ? -n : n) + 45) / 90;
  return static_cast<int32_t>(n < 0 ? -r : r);
}

void PASS_MULTI_ANIM_UTIL::ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const {
  MULTI_ANIM_UTIL::ResolveAnims(candidates, count);
  for (int32_t i = 0; candidates && i < count; ++i) {
    auto* c = static_cast<PassAnimCandidate*>(candidates[i]);
    if (!c) continue;
    const ANIM_MULTI_CLIP* resource = reinterpret_cast<const ANIM_MULTI_CLIP*>(c->animations[0].animation.get());
    for (int32_t k = 0; k < 2; ++k) {
      MULTI_ANIM_PART part{};
      ANIM_ROOT_DELTA d{};
      if (MultiAnim_GetPart(resource, k, &part) && part.animation)
        Anim_SampleRootDelta(part.animation, 0.0f, PASS_START_WINDOW, &d);
      c->start_direction[k] = PSTL::Heading(d.dx, d.dz);
      c->start_speed[k] = std::sqrt(d.dx * d.dx + d.dz * d.dz) * PSTL::kStartSpeedScale;
      c->moving[k] =
          MultiAnim_PassRecordHasStartBits(c->record) && c->start_speed[k] > PASS_MOVING_START_SPEED ? 1 : 0;
    }
  }
}

namespace pass_strategy_local {

// The request's side words, taken once for every candidate of a list.
struct SIDE_WORDS {
  uint64_t situation[2], required[2];
  int32_t angle[2];  // the pass angle as a 16-bit angle, negated mirrored
};

// Only the sides asked (bit 0 plain, bit 1 mirrored) are filled.
SIDE_WORDS SideWords(const PASS_REQUEST* r, int32_t asked) {
  SIDE_WORDS w{};
  if (asked & 1) w.situation[0] = r->situation, w.required[0] = r->required;
  if (asked & 1) w.angle[0] = MultiAnim_PassDegreesToAngle(r->angle);
  if (asked & 2) w.situation[1] = MultiAnim_MirrorPassWord(r->situation), w.required[1] = MultiAnim_MirrorPassWord(r->required);
  if (asked & 2) w.angle[1] = MultiAnim_PassDegreesToAngle(-r->angle);
  return w;
}

// The sides (bit 0 plain, bit 1 mirrored, of those asked) whose flag test
// holds: the record's side-free tests and window once, then each side.
int32_t PassingSides(const MULTI_ANIM_UTIL* u, const MULTI_ANIM_CANDIDATE* candidate, const PASS_REQUEST* r,
                     const SIDE_WORDS& w, int32_t asked) {
  const PASS_ANIM_RECORD* rec = Pass(candidate)->record;
  if (!rec) return 0;  // a candidate the table holds no record for never matches
  // Every test must hold: the cheap ones first, the angle window last.
  if (rec->min_rating > r->rating) return 0;
  if (!(rec->min_distance <= r->distance && r->distance <= rec->max_distance)) return 0;
  int32_t lower = rec->angle_min, upper = rec->angle_max;
  if (rec->mask & PASS_MASK_RELATIVE_WINDOW) lower = rec->direction - rec->angle_min, upper = rec->direction + rec->angle_max;
  const int32_t lo = MultiAnim_PassDegreesToAngle(lower), hi = MultiAnim_PassDegreesToAngle(upper);
  const uint32_t span = static_cast<uint32_t>(hi - lo) % 65536u;
  int32_t sides = 0;
  for (int32_t side = 0; side < 2; ++side) {
    if (!(asked & (1 << side))) continue;
    // The window refuses most candidates: it goes first.
    if (hi != lo && static_cast<uint32_t>(w.angle[side] - lo) % 65536u > span) continue;
    if ((w.situation[side] & rec->mask) != w.required[side]) continue;
    const uint32_t f = side ? u->MirrorFlags(candidate->flags_a) : candidate->flags_a;
    if ((f & r->mask) != r->value) continue;
    sides |= 1 << side;
  }
  return sides;
}

}  // namespace pass_strategy_local

int32_t PASS_MULTI_ANIM_UTIL::FlagsMatch(const MULTI_ANIM_CANDIDATE* candidate, const MULTI_ANIM_REQUEST* request,
                                         int32_t mirrored) const {
  if (!candidate || !request) return 0;
  const auto* r = static_cast<const PASS_REQUEST*>(request);
  const int32_t side = mirrored ? 2 : 1;
  const auto* pass = PSTL::Pass(candidate);
  if (r->search_serial && pass->search_serial == r->search_serial) return pass->search_sides & side ? 1 : 0;
  return PSTL::PassingSides(this, candidate, r, PSTL::SideWords(r, side), side) ? 1 : 0;
}

int32_t PASS_MULTI_ANIM_UTIL::ApplyDirectionConstraints(const MULTI_ANIM_REQUEST* request,
                                                        MULTI_ANIM_MATCH* m) const {
  if (!request || !m || !m->candidate) return 1;
  const PASS_ANIM_RECORD* rec = PSTL::Pass(m->candidate)->record;
  const MULTI_ANIM_TARGET& t0 = m->alignment.targets[0];
  float spot[2] = {t0.position[0], t0.position[2]};
  const GAME_ACTOR* passer = m->list.actors[0];
  if (rec && GetMovingFlag(m->candidate, 0) && passer && passer->physics) {
    const float x = (m->mirrored ? -rec->root_travel[0] : rec->root_travel[0]) * m->alignment.scale;
    const float z = rec->root_travel[1] * m->alignment.scale;
    float tx = 0.0f, tz = 0.0f;
    MultiAnim_TurnPlanar(x, z, passer->physics->facing, &tx, &tz);
    spot[0] += tx, spot[1] += tz;
  }
  const float* target = request->constraints[0].point;
  const int32_t direction = MultiAnim_PassDegreesToAngle(rec ? rec->direction : 0);
  const int32_t turn = PSTL::Heading(target[0] - spot[0], target[2] - spot[1]) -
                       (m->mirrored ? -direction : direction) - t0.heading;
  RotateAlignment(&m->list, turn, &m->alignment);
  return 1;
}

int32_t PASS_MULTI_ANIM_UTIL::Accept(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH* m) const {
  return AcceptStartMotion(m);
}

int32_t PASS_MULTI_ANIM_UTIL_BASE::AcceptStartMotion(const MULTI_ANIM_MATCH* m) const {
  if (!m || !m->candidate) return 0;
  for (int32_t i = 0; i < 2 && i < m->list.count; ++i) {
    if (!GetMovingFlag(m->candidate, i)) continue;
    const GAME_ACTOR* a = m->list.actors[i];
    const float speed = PSTL::PlanarSpeed(a);
    if (!(speed > 0.0f)) return 0;  // standing still: the ratio is infinite
    const float ratio = GetStartSpeed(m->candidate, i) * m->alignment.scale / speed;
    if (ratio < PSTL::kMinSpeedRatio || ratio > PSTL::kMaxSpeedRatio) return 0;
    const int32_t moving = PSTL::Heading(a->physics->velocity[0], a->physics->velocity[2]);
    const int32_t off =
        PSTL::Signed16(moving - m->alignment.targets[i].heading - GetStartDirection(m->candidate, i, m->mirrored));
    if (std::abs(off) > PSTL::kStartDirectionSlack) return 0;
  }
  return 1;
}

int32_t PASS_MULTI_ANIM_UTIL::GetMovingFlag(const MULTI_ANIM_CANDIDATE* c, int32_t i) const {
  return c && (i == 0 || i == 1) ? PSTL::Pass(c)->moving[i] : 0;
}
float PASS_MULTI_ANIM_UTIL::GetStartSpeed(const MULTI_ANIM_CANDIDATE* c, int32_t i) const {
  return c && (i == 0 || i == 1) ? PSTL::Pass(c)->start_speed[i] : 0.0f;
}
int32_t PASS_MULTI_ANIM_UTIL::GetStartDirection(const MULTI_ANIM_CANDIDATE* c, int32_t i, int32_t mirrored) const {
  if (!c || (i != 0 && i != 1)) return 0;
  const int32_t d = PSTL::Pass(c)->start_direction[i];
  return mirrored ? -d : d;
}

MULTI_ANIM_PARTICIPANT* MultiAnim_GetPassParticipant(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !s->desc || s->desc->id != 0x1F000004u) return nullptr;
  return static_cast<MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(s));
}

const PASS_MULTI_ANIM_UTIL* MultiAnim_GetPassUtil() {
  static const PASS_MULTI_ANIM_UTIL util{MultiAnim_GetPassParticipant};
  return &util;
}

int32_t MultiAnim_IsClaimFreeAndStanding(GAME_ACTOR* a) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  if (!s || !a->physics) return 0;
  if (GameTimer_GetRootSeconds() - s->busy_since > 10.0f) {
    s->busy_mark = 0;
    s->busy_since = INFINITY;
  }
  if (s->busy_mark) return 0;
  return a->physics->position[1] < 60.96f ? 0 : 1;
}

int32_t PASS_MULTI_ANIM_UTIL::CheckParticipant(const MULTI_ANIM_MATCH* m, const MULTI_ANIM_REQUEST* r,
                                               const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t slot) const {
  if (!list || slot < 0 || slot >= list->count || !list->actors[slot]) return 0;
  GAME_ACTOR* a = list->actors[slot];
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  if (a->team && a->team != offence && a->controller && a->controller->user_slot >= 0 &&
      !a->controller->assist_flags) {
    const TeamCoachRecord* c = offence ? offence->control : nullptr;
    if (!c || c->called_play == 0) return 0;
  }
  if (!MultiAnim_IsClaimFreeAndStanding(a)) return 0;
  return MULTI_ANIM_UTIL::CheckParticipant(m, r, list, slot);
}

int32_t MultiAnim_GetPassCandidateCount(int32_t kind) {
  return kind >= 0 && kind < 3 ? PSTL::kKindCandidates[kind] : 0;
}
MULTI_ANIM_CANDIDATE* const* MultiAnim_GetPassCandidates(int32_t kind) {
  return kind >= 0 && kind < 3 ? PSTL::List(kind).pointers : nullptr;
}

void MultiAnim_SetUpPassCandidates(PASS_ANIM_RECORD* records, MULTI_ANIM_CANDIDATE* const* candidates,
                                   int32_t count) {
  if (count < 1 || !candidates) return;
  for (int32_t i = 0; i < count; ++i)
    if (candidates[i]) static_cast<PassAnimCandidate*>(candidates[i])->record = records ? &records[i] : nullptr;
  MultiAnim_GetPassUtil()->ResolveAnims(candidates, count);
}

// ------------------------------------------------------------ situation

namespace pass_strategy_local {

constexpr uint32_t kStateFollowsClipHands = 1u << 2;
constexpr uint32_t kFirstHandState = 1u << 0, kSecondHandState = 1u << 1;
constexpr uint32_t kStateBit22 = 1u << 22, kStateBit23 = 1u << 23;
constexpr int32_t kCourtSideCategory = 0x24;
constexpr int32_t kPassRatingIndex = 10;
constexpr float kFeetPerCm = 0.0328084f;

uint64_t Bit(int32_t n) { return 1ull << n; }
uint32_t StateFlags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }

int32_t PassRating(const GAME_ACTOR* a) {
  PLAYER_GAME_STATE* s = a ? Player_GetGameState(Actor_GetPlayerRow(a)) : nullptr;
  return s ? Player_GetRating(s, kPassRatingIndex) : 0;
}

int32_t DegreesOf(int32_t angle16) {
  return static_cast<int32_t>(std::lround(static_cast<double>(Signed16(angle16)) * 360.0 / 65536.0));
}

}  // namespace pass_strategy_local

int32_t MultiAnim_GetCourtSide(const GAME_ACTOR* a) {
  if (!a || !a->physics) return 0;
  const float direction = static_cast<float>(a->team ? Actor_GetAttackDirection(a->team) : 1);
  return direction * a->physics->position[0] > 0.0f ? 1 : 0;
}

uint64_t MultiAnim_GetBallHandBits(const GAME_ACTOR* passer) {
  using namespace pass_strategy_local;
  const uint32_t f = StateFlags(passer);
  const uint64_t second = Bit(22), first = Bit(23);
  if (f & kStateFollowsClipHands) {
    const ANIM_LAYER* l = passer->anim_player ? passer->anim_player->layer_a : nullptr;
    const int32_t e = l && l->clip ? Anim_GetSideEventBefore(l->clip, 0, l->time) : 0;
    if (e == 23) return first;
    if (e == 24) return second;
    return (f & kSecondHandState) ? second : first;
  }
  if ((f & (kFirstHandState | kSecondHandState)) != (kFirstHandState | kSecondHandState))
    return (f & kSecondHandState) ? second : first;
  if (Anim_GetStateCategory(passer) == kCourtSideCategory) return MultiAnim_GetCourtSide(passer) ? second : first;
  return 0;
}

void MultiAnim_BuildPassSituation(PASS_SITUATION* out, const GAME_ACTOR* passer, const MOVE_DECISION* d) {
  using namespace pass_strategy_local;
  if (!out) return;
  *out = {};
  if (!d) return;
  uint64_t s = 0, r = 0;
  const int32_t type = d->situation_kind;
  if (type >= 2 && type <= 4) s |= Bit(0);
  if (type == 0 || type == 1) s |= Bit(2) | Bit(3) | Bit(4);
  s |= MultiAnim_GetBallHandBits(passer);
  const uint32_t f = StateFlags(passer);
  if ((f & kStateBit23) && !(f & kStateBit22)) s |= Bit(33);
  if (f & kStateBit22) s |= Bit(34);
  s |= Bit(20);
  if (d->flags & (1u << 5)) r |= Bit(20);
  if (!(d->flags & (1u << 18))) s |= Bit(8);
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(d);
  const int32_t side = o ? o->lead_side : 0;
  s |= side == 0 ? Bit(24) | Bit(25) : side == 1 ? Bit(25) : Bit(24);
  out->situation = s;
  out->required = r;
}

int32_t MultiAnim_FindPassAnimation(GAME_ACTOR* passer, MOVE_DECISION* d, PASS_CHOICE* out, int32_t heading) {
  using namespace pass_strategy_local;
  if (!passer || !d || !out || d->option_count < 2) return 0;
  const float dx = d->target_point[0] - d->predicted_point[0], dz = d->target_point[2] - d->predicted_point[2];
  PASS_REQUEST request{};
  request.actors[0] = passer;
  request.constraints[0].kind = 3;
  for (int32_t k = 0; k < 4; ++k) request.constraints[0].point[k] = d->target_point[k];
  request.angle = DegreesOf(Heading(dx, dz) - heading);
  request.distance = std::sqrt(dx * dx + dz * dz) * kFeetPerCm;
  request.rating = PassRating(passer);
  const float limit = d->situation_kind <= 1 ? 15.0f : 40.0f;

  static PASS_CHOICE work[MOVE_OPTIONS];
  static MULTI_ANIM_CANDIDATE* kept[kKindCandidates[0]];
  const PASS_MULTI_ANIM_UTIL* util = MultiAnim_GetPassUtil();
  float best = limit;
  int32_t winner = 0;
  for (int32_t i = 1; i < MOVE_OPTIONS; ++i) {
    const MOVE_OPTION& o = d->options[i];
    if (!o.actor) continue;
    d->option_index = i;
    if (d->flags & (1u << 4)) break;
    const int32_t kind = o.pass_kind;
    MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetPassCandidates(kind);
    if (!list) continue;
    PASS_SITUATION words;
    MultiAnim_BuildPassSituation(&words, passer, d);
    request.situation = words.situation;
    request.required = words.required;
    request.actors[1] = o.actor;
    PASS_CHOICE& c = work[i];
    c = PASS_CHOICE{};
    // Most candidates fail their record's tests on both sides: they are
    // dropped here, with the request's side words taken once, and the
    // search runs over the rest in their order.
    const SIDE_WORDS words_by_side = SideWords(&request, 3);
    static uint32_t serial = 0;
    if (++serial == 0) ++serial;
    request.search_serial = serial;
    int32_t passing = 0;
    for (int32_t k = 0; k < MultiAnim_GetPassCandidateCount(kind); ++k) {
      if (!list[k]) continue;
      const int32_t sides = PassingSides(util, list[k], &request, words_by_side, 3);
      if (!sides) continue;
      auto* pass = static_cast<PassAnimCandidate*>(list[k]);
      pass->search_serial = serial;
      pass->search_sides = sides;
      kept[passing++] = list[k];
    }
    const float score = MultiAnim_FindBestMatch(util, kept, passing, &request, &c.match);
    if (score < best) {
      best = score;
      winner = i;
      c.record = c.match.candidate ? Pass(c.match.candidate)->record : nullptr;
      c.mirrored = c.match.mirrored;
    }
  }
  d->option_index = winner;
  if (!winner) return 0;
  *out = work[winner];
  return 1;
}

// ------------------------------------------------------------ fallback situation

namespace pass_strategy_local {

constexpr float kCrowdNear = 243.84f, kCrowdClose = 182.88f;
constexpr int32_t kCrowdCone = 5460, kCrowdSide = 27306;
constexpr int32_t kReceiverCourtSideCategory = 0x4B;
constexpr float kLongKindTwo = 1524.0f;
constexpr int32_t kShoeRatingIndex = 14, kShoeRatingFloor = 60;

bool DecisionBit(const MOVE_DECISION* d, int32_t n) { return (d->flags & (1u << n)) != 0; }

float Planar(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}

}  // namespace pass_strategy_local

uint64_t MultiAnim_GetCrowdingBits(const GAME_ACTOR* passer, const GAME_ACTOR* receiver, int32_t heading) {
  using namespace pass_strategy_local;
  if (!passer || !passer->physics) return 0;
  uint64_t bits = 0;
  const float* p = passer->physics->position;
  for (const GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == passer || a == receiver || !a->physics || (a->flags & 3u)) continue;
    const float dx = a->physics->position[0] - p[0], dz = a->physics->position[2] - p[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    const int32_t off = Signed16(Heading(dx, dz) - heading);
    if (d <= kCrowdNear && std::abs(off) <= kCrowdCone) bits |= Bit(28);
    if (d <= kCrowdClose) {
      if (off >= -kCrowdSide && off <= -1) bits |= Bit(27);
      if (off >= 1 && off <= kCrowdSide) bits |= Bit(26);
    }
  }
  return bits;
}

uint64_t MultiAnim_GetReceiverHandBits(const GAME_ACTOR* receiver, const MOVE_DECISION* d, const GAME_ACTOR* passer) {
  using namespace pass_strategy_local;
  if (!d) return 0;
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(const_cast<MOVE_DECISION*>(d));
  if (o && o->lead_side != 0) return 0;
  const uint64_t b31 = Bit(31), b32 = Bit(32);
  if (receiver && Anim_GetStateCategory(receiver) == kReceiverCourtSideCategory) {
    // The box-out sub-state's side value: no sub-state side is kept, so
    // the value is 0 (neither 1 nor 2).
    const int32_t side_value = 0;
    if (MultiAnim_GetCourtSide(receiver)) return side_value == 2 ? b31 : b32;
    return side_value == 1 ? b32 : b31;
  }
  const int32_t kind = o ? o->pass_kind : 0;
  bool by_state = kind == 1 || kind == 3;
  if (kind == 2) {
    const PLAYERDATA* row = passer ? Actor_GetPlayerRow(passer) : nullptr;
    by_state = Planar(d->predicted_point, d->target_point) < kLongKindTwo && row &&
               RosterRecord_GetRating(row, kShoeRatingIndex) > kShoeRatingFloor;
  }
  if (by_state) {
    const uint32_t f = StateFlags(passer);
    if (f & kFirstHandState) return b32;
    if (f & kSecondHandState) return b31;
  }
  const PLAYERDATA* row = passer ? Actor_GetPlayerRow(passer) : nullptr;
  return row && RosterRecord_GetHandedness(row) ? b31 : b32;
}

void MultiAnim_BuildFallbackSituation(PASS_SITUATION* out, const GAME_ACTOR* receiver, const GAME_ACTOR* passer,
                                      const MOVE_DECISION* d) {
  using namespace pass_strategy_local;
  if (!out) return;
  *out = {};
  if (!d) return;
  constexpr uint64_t kTypeBits[5] = {0x1E, 0x1D, 0x1B, 0x17, 0x0F};
  uint64_t s = 0, r = 0;
  const int32_t type = d->situation_kind;
  if (type >= 0 && type <= 4) s |= kTypeBits[type];
  s |= MultiAnim_GetBallHandBits(passer);
  const uint32_t f = StateFlags(passer);
  if ((f & kStateBit23) && !(f & kStateBit22)) s |= Bit(33);
  if (f & kStateBit22) s |= Bit(34);
  s |= Bit(20);
  if (DecisionBit(d, 5)) r |= Bit(20);
  if (DecisionBit(d, 4) && receiver && passer && receiver->team != passer->team) s |= Bit(21), r |= Bit(21);
  if (!DecisionBit(d, 5)) {
    const float dx = d->target_point[0] - d->predicted_point[0], dz = d->target_point[2] - d->predicted_point[2];
    s |= MultiAnim_GetCrowdingBits(passer, receiver, Heading(dx, dz));
    if (!DecisionBit(d, 18)) s |= Bit(8);
    const TEAM_GAME_RECORD* offence = passer ? passer->team : nullptr;
    const float dir = static_cast<float>(offence ? Actor_GetAttackDirection(offence) : 1);
    if (d->predicted_point[2] * dir >= 0.0f && !DecisionBit(d, 4)) s |= Bit(17);
    if (!DecisionBit(d, 9)) {
      s |= Bit(5);
      if (PassRating(passer) >= 0 && DecisionBit(d, 2)) r |= Bit(5);
      s |= Bit(24) | Bit(25);
      const MOVE_OPTION* o = MoveDecision_GetCurrentOption(const_cast<MOVE_DECISION*>(d));
      const int32_t side = o ? o->lead_side : 0;
      if (side == 1) r |= Bit(24);
      if (side == 2) r |= Bit(25);
    }
    s |= MultiAnim_GetReceiverHandBits(receiver, d, passer);
    if (DecisionBit(d, 14)) s |= Bit(15), r |= Bit(15);
    s |= Bit(16) | Bit(18) | Bit(19);
    if (DecisionBit(d, 15)) r |= Bit(16);
    if (DecisionBit(d, 16)) r |= Bit(18);
    if (DecisionBit(d, 17)) r |= Bit(19);
    if (d->request_flags & (1u << 11)) s |= Bit(29), r |= Bit(29);
    else if (d->request_flags & (1u << 12)) s |= Bit(30), r |= Bit(30);
    if (DecisionBit(d, 11)) s |= Bit(9) | Bit(7), r |= Bit(9);
    s |= Bit(13);
    if (DecisionBit(d, 12)) r |= Bit(13);
    if (DecisionBit(d, 13)) s |= Bit(14), r |= Bit(14);
    if ((r & (Bit(15) | Bit(16))) && !(r & Bit(5))) s &= ~Bit(5);
  }
  out->situation = s;
  out->required = r;
}
