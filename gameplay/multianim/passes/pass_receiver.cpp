#include "gameplay/multianim/passes/pass_receiver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

const PASS_EVALUATOR_LIST PASS_EVALUATOR_LISTS[PASS_CONTEXTS] = {
    {4,
     {{PASS_EVAL_DIRECTION, 0.45f},
      {PASS_EVAL_DISTANCE, 0.35f},
      {PASS_EVAL_POST_ROLE, 0.2f},
      {PASS_EVAL_DIRECTION_SAME_SIDE, 1.0f}}},
    {3, {{PASS_EVAL_DIRECTION, 0.5f}, {PASS_EVAL_DISTANCE, 0.4f}, {PASS_EVAL_RATING, 0.1f}}},
    {3, {{PASS_EVAL_DIRECTION, 0.5f}, {PASS_EVAL_DISTANCE, 0.4f}, {PASS_EVAL_RATING, 0.1f}}},
    {3, {{PASS_EVAL_DIRECTION, 0.45f}, {PASS_EVAL_DISTANCE, 0.35f}, {PASS_EVAL_POST_ROLE, 0.2f}}},
    {3, {{PASS_EVAL_DIRECTION, 0.35f}, {PASS_EVAL_DISTANCE, 0.35f}, {PASS_EVAL_INBOUND_ROLE, 0.3f}}},
};

const PASS_AREA PASS_AREA_TABLE[PASS_AREAS] = {
    {-0x1555, 0x1555, 0.0f, 1272.54f},         {-0x31C7, -0x1555, -670.56f, 1272.54f},
    {0x1555, 0x31C7, 670.56f, 1272.54f},       {-0x671C, -0x31C7, -511.797f, 760.743f},
    {0x31C7, 0x638E, 511.797f, 760.743f},      {-0x8000, 0x8000, 0.0f, 548.64f},
};

const int32_t PASS_SLOT_TABLE[5][4] = {{5, 2, 3, 4}, {1, 5, 3, 4}, {1, 2, 5, 4}, {1, 2, 3, 5}, {1, 2, 3, 4}};

namespace pass_receiver_local {

constexpr float kDirectionCurve[] = {0, 1, 20, 0.9f, 45, 0, 120, -1};
constexpr float kDistanceCurve[] = {0, 1, 152.4f, 1, 609.6f, 0.9f, 914.4f, 0.6f, 1219.2f, 0.5f, 1524, 0};
constexpr float kRatingCurve[] = {25, 0, 70, 0.5f, 85, 1};
constexpr float kStandDistance[] = {33445.1f, 1, 133780, 0, 237832, -1};
constexpr float kStandAngle[] = {30, 1, 90, 0};
constexpr float kMoveDistance[] = {0, 0, 14864.5f, 1, 182090, 1, 301006, 0, 371612, 0, 580644, -1};
constexpr float kMoveAngle[] = {30, 1, 60, 0, 120, -1};
constexpr float kLobRating[] = {75, 0, 90, 1};

constexpr float kBusySeconds = 10.0f;
constexpr float kFlickWindow = 0.1f, kStickFloor = 0.3f, kInboundFloor = 0.25f;
constexpr float kBasketZ = 1274.445f;
constexpr float kDegrees = 360.0f / 65536.0f;
constexpr int32_t kSelectionActor = 0x7B;
constexpr int32_t kInboundState = 8, kLiveState = 10;

FORCED_RECEIVER forced{};
// The last pass-stick push of each user slot: when and at which angle.
struct STICK_PUSH {
  float time = -1.0e30f;
  int32_t angle = 0;
};
STICK_PUSH pushes[10];

int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
float Now() { return GameTimer_GetRootSeconds(); }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Direction(const GAME_ACTOR* a) { return static_cast<float>(a->team ? Actor_GetAttackDirection(a->team) : 1); }
bool HasPhysics(const GAME_ACTOR* a) { return a && a->physics; }
bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
// The controller's special mode: the stick is read as an AI controller's.
bool SpecialMode(const GAME_ACTOR* a) { return a && a->controller && a->controller->mode != 0; }

float Curve(const float* table, int32_t values, float x) { return Util_EvalPointTable(table, values / 2, x); }

float Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = a ? Player_GetGameState(Actor_GetPlayerRow(a)) : nullptr;
  return s ? static_cast<float>(Player_GetRating(s, index)) : 0.0f;
}

// Team-mates of the passer on the court (the passer left out).
template <class F>
void ForEachMate(const GAME_ACTOR* passer, F f) {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != passer && a->team == passer->team && HasPhysics(a)) f(a);
}

// The claim on a receiver and his lock; the claim is only asked of a
// computer passer or a user's with assist flags.
bool Claimed(ANIM_STATE* s) {
  if (Now() - s->busy_since > kBusySeconds) {
    s->busy_mark = 0;
    s->busy_since = INFINITY;
  }
  return s->busy_mark != 0;
}
bool LockedAway(const ANIM_STATE* s) {
  return (s->state_flags & ANIM_STATE_MOVE_LOCK) && !MultiAnim_IsLockOverridable(s) && !(s->flag_word2 & 6u);
}

// The busy, lock and actor-flag tests of a receiver.
bool Available(GAME_ACTOR* passer, GAME_ACTOR* t) {
  if (!t || t == passer || (t->flags & 3u) || !HasPhysics(t)) return false;
  ANIM_STATE* s = t->anim_state;
  if (!s) return true;
  if ((!IsHuman(passer) || (passer->controller && passer->controller->assist_flags)) && Claimed(s)) return false;
  return !LockedAway(s);
}

// Valid, not a backcourt pass and inside the court.
bool Open(GAME_ACTOR* passer, GAME_ACTOR* t) { return MultiAnim_IsReceiverValid(passer, t, 0) != 0; }

void Projected(const GAME_ACTOR* a, float ahead, float out[2]) {
  const float* v = a->physics->velocity;
  out[0] = Pos(a)[0] + ahead * v[0];
  out[1] = Pos(a)[2] + ahead * v[2];
}

// The nearest available team-mate to a point, each taken 0.33 s ahead when
// it moves.
GAME_ACTOR* NearestTo(GAME_ACTOR* passer, float x, float z) {
  GAME_ACTOR* best = nullptr;
  float best_d = INFINITY;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (!MultiAnim_IsReceiverValid(passer, t, 1)) return;
    float p[2];
    Projected(t, 0.33f, p);
    const float dx = p[0] - x, dz = p[1] - z, d = dx * dx + dz * dz;
    if (d < best_d) best_d = d, best = t;
  });
  return best;
}

GAME_ACTOR* MateInSlot(const GAME_ACTOR* passer, int32_t slot) {
  GAME_ACTOR* found = nullptr;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (!found && Actor_GetCourtSlot(t) == slot) found = t;
  });
  return found;
}

int32_t TeamSize(const GAME_ACTOR* passer) {
  int32_t n = 1;
  ForEachMate(passer, [&](GAME_ACTOR*) { ++n; });
  return n;
}

void CatchPoint(GAME_ACTOR* passer, GAME_ACTOR* t, float out[4]) {
  MOVE_DECISION d{};
  CourtEval_BuildSituationFlags(&d, passer, t, 0);
  for (int32_t k = 0; k < 4; ++k) out[k] = d.target_point[k];
}

}  // namespace pass_receiver_local

namespace PRCL = pass_receiver_local;

// ------------------------------------------------------------ the record

FORCED_RECEIVER* MultiAnim_GetForcedReceiverRecord() { return &PRCL::forced; }
void MultiAnim_ResetPassSelection() {
  PRCL::forced = FORCED_RECEIVER{};
  PRCL::forced.fresh = 1;
  for (auto& p : PRCL::pushes) p = PRCL::STICK_PUSH{};
}
void MultiAnim_ClearPassSelection() {
  PRCL::forced = FORCED_RECEIVER{};
  for (auto& p : PRCL::pushes) p = PRCL::STICK_PUSH{};
}
int32_t MultiAnim_GetSelectionWord() { return PRCL::forced.selection[0]; }
void MultiAnim_SetSelectionWord(int32_t word) { PRCL::forced.selection[0] = word; }
int32_t MultiAnim_GetSelectionWord2() { return PRCL::forced.selection[1]; }

int32_t MultiAnim_GetForcedReceiver(GAME_ACTOR** passer, GAME_ACTOR** receiver) {
  const FORCED_RECEIVER& f = PRCL::forced;
  if (!f.passer || !f.receiver || !(PRCL::Now() < f.valid_until)) return 0;
  if (passer) *passer = f.passer;
  if (receiver) *receiver = f.receiver;
  return 1;
}
int32_t MultiAnim_IsLobSelected(const GAME_ACTOR*) { return 0; }

// ------------------------------------------------------------ input

void MultiAnim_GetPassInput(GAME_ACTOR* passer, float* magnitude, int32_t* angle) {
  using namespace pass_receiver_local;
  float m = 0.0f;
  int32_t a = 0;
  const ACTOR_CONTROLLER* c = passer ? passer->controller : nullptr;
  if (c) {
    m = c->stick_magnitude;
    a = c->stick_angle;
    if (c->user_slot >= 0 && c->user_slot < 10 && !SpecialMode(passer)) {
      STICK_PUSH& push = pushes[c->user_slot];
      if (c->requested_move == 15 || c->requested_move == 16) {
        m = 1.0f;
      } else if (m >= kStickFloor) {
        push.time = Now();
        push.angle = a;
      } else if (Now() - push.time < kFlickWindow) {
        m = 1.0f;  // a flick: the stick let go just now
        a = push.angle;
      }
    }
  }
  if (magnitude) *magnitude = m;
  if (angle) *angle = a;
}

int32_t MultiAnim_GetPassEntryBand(const MOVE_DECISION* d) {
  const MOVE_OPTION* o = d ? MoveDecision_GetCurrentOption(const_cast<MOVE_DECISION*>(d)) : nullptr;
  const float v = o ? o->openness : 0.0f;
  return v > 0.9f ? 1 : (v < 0.25f ? 2 : 0);
}

// ------------------------------------------------------------ validity

int32_t MultiAnim_IsReceiverValid(GAME_ACTOR* passer, GAME_ACTOR* t, int32_t relaxed) {
  if (!passer || !PRCL::Available(passer, t)) return 0;
  if (!relaxed && MultiAnim_IsBackcourtPass(passer, t)) return 0;
  return MultiAnim_IsInsideCourtForPass(passer, t);
}

int32_t MultiAnim_IsBusyForPass(GAME_ACTOR* receiver) {
  ANIM_STATE* s = receiver ? receiver->anim_state : nullptr;
  if (!receiver) return 1;
  return s && (PRCL::Claimed(s) || PRCL::LockedAway(s)) ? 1 : 0;
}

int32_t MultiAnim_IsBackcourtPass(GAME_ACTOR* passer, GAME_ACTOR* t) {
  if (!passer || !t || MultiAnim_IsBackcourtExempt(passer)) return 0;
  float p[4];
  PRCL::CatchPoint(passer, t, p);
  return p[2] * PRCL::Direction(passer) < 91.44f ? 1 : 0;
}

int32_t MultiAnim_IsInsideCourtForPass(const GAME_ACTOR* passer, const GAME_ACTOR* t) {
  using namespace pass_receiver_local;
  if (!passer || !HasPhysics(t)) return 0;
  if (GameMode_GetPlayType() == 3) {
    const int32_t o = GameMode_GetPlayTypeOption();
    if (o != 1 && o != 2 && o != 4) return 1;
  }
  const int32_t state = GameType_GetCurrentStateId();
  if (state != kLiveState && !(state == kInboundState && Rules_GetState()->inbound_phase == 3)) return 1;
  const float m = IsHuman(passer) ? 152.4f : 0.0f;
  const float x = std::fabs(Pos(t)[0]), z = std::fabs(Pos(t)[2]);
  return std::min(762.0f + m - x, 1432.56f + m - z) >= 0.0f ? 1 : 0;
}

int32_t MultiAnim_GetPassContext(const GAME_ACTOR* passer) {
  using namespace pass_receiver_local;
  if (!HasPhysics(passer)) return 0;
  MULTIANIM_TEAM_SITUATION s{};
  if (MultiAnim_GetTeamSituation(passer->team, &s) && s.active && !s.held) {
    if (s.kind == 4 && passer == s.first) return 4;
    if (s.kind == 3 && passer != s.second) return 4;
    if (s.kind == 2) return 2;
  }
  if (Direction(passer) * Pos(passer)[2] < 0.0f) return 1;
  const uint32_t f = passer->anim_state ? passer->anim_state->flag_word1 : 0u;
  if (f & 0x300u) {
    const float dz = Direction(passer) * kBasketZ - Pos(passer)[2];
    const int32_t to_basket = Heading(-Pos(passer)[0], dz);
    if (std::abs(Signed16(to_basket - passer->physics->facing)) <= 0x2AAB) return 3;
  }
  return 0;
}

int32_t MultiAnim_IsBackwardPass(const GAME_ACTOR* passer, const GAME_ACTOR* receiver) {
  using namespace pass_receiver_local;
  if (!HasPhysics(passer) || !HasPhysics(receiver)) return 0;
  const float bz = Direction(passer) * kBasketZ;
  float p[2], r[2];
  Projected(passer, 0.15f, p);
  Projected(receiver, 0.15f, r);
  const int32_t a = Signed16(Heading(r[0], r[1] - bz) - (bz > 0 ? 0x8000 : 0));
  if (std::abs(a) < 0x6000) return 0;
  const int32_t pa = Signed16(Heading(p[0], p[1] - bz) - (bz > 0 ? 0x8000 : 0));
  MULTIANIM_TEAM_SITUATION s{};
  if (MultiAnim_GetTeamSituation(passer->team, &s) && s.active) return 0;
  if (std::abs(pa) < 0x6000) return 0;
  const float dp = p[0] * p[0] + (p[1] - bz) * (p[1] - bz), dr = r[0] * r[0] + (r[1] - bz) * (r[1] - bz);
  return dp > dr - 8361.27f ? 0 : 1;
}

// ------------------------------------------------------------ evaluators

void MultiAnim_FindNearestTeammateByAngle(PASS_EVAL_CONTEXT* out, GAME_ACTOR* passer, int32_t wanted) {
  using namespace pass_receiver_local;
  if (!out || !HasPhysics(passer)) return;
  GAME_ACTOR* best = nullptr;
  int32_t best_off = 0x8000, best_dir = 0;
  auto dir_of = [&](const GAME_ACTOR* t) { return Heading(Pos(t)[0] - Pos(passer)[0], Pos(t)[2] - Pos(passer)[2]); };
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    const int32_t off = Signed16(dir_of(t) - wanted);
    if (std::abs(off) < std::abs(best_off)) best_off = off, best = t, best_dir = dir_of(t);
  });
  if (!best) return;
  // A quarter-turn sweep from the mate's direction toward the side of the
  // difference: another mate inside it keeps the context as it is.
  const int32_t sweep = best_off > 0 ? -0x4000 : 0x4000;
  bool crowded = false;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (t == best) return;
    const int32_t off = Signed16(dir_of(t) - best_dir);
    if (sweep > 0 ? (off >= 0 && off <= sweep) : (off <= 0 && off >= sweep)) crowded = true;
  });
  if (crowded) return;
  out->nearest_set = 1;
  out->nearest_direction = best_dir;
  out->nearest_difference = std::abs(best_off);
}

float MultiAnim_ScoreDirection(const PASS_EVAL_CONTEXT* c, const GAME_ACTOR* t) {
  using namespace pass_receiver_local;
  if (!c || !HasPhysics(c->passer) || !HasPhysics(t)) return 0.0f;
  float p[2];
  Projected(t, 0.15f, p);
  const int32_t h = Heading(p[0] - Pos(c->passer)[0], p[1] - Pos(c->passer)[2]);
  float d = static_cast<float>(std::abs(Signed16(h - c->angle))) * kDegrees;
  if (c->nearest_set)
    d -= static_cast<float>(c->nearest_difference) * kDegrees *
         MultiAnim_RayFraction(c->passer, c->nearest_direction, 30480.0f);
  return Curve(kDirectionCurve, 8, d);
}

float MultiAnim_ScoreDirectionSameSide(const PASS_EVAL_CONTEXT* c, const GAME_ACTOR* t) {
  using namespace pass_receiver_local;
  const float s = MultiAnim_ScoreDirection(c, t);
  if (!(s > 0.0f) || Anim_GetStateCategory(t) != 0x4B) return 0.0f;
  return Pos(c->passer)[0] * Pos(t)[0] >= 0.0f ? 0.045f * s : 0.0f;
}

float MultiAnim_ScoreDistance(const PASS_EVAL_CONTEXT* c, GAME_ACTOR* t) {
  using namespace pass_receiver_local;
  if (!c || !HasPhysics(c->passer) || !HasPhysics(t)) return 0.0f;
  float to[4] = {Pos(t)[0], 0.0f, Pos(t)[2], 0.0f};
  if (Direction(c->passer) * Pos(c->passer)[2] < 0.0f) CatchPoint(c->passer, t, to);
  const float dx = to[0] - Pos(c->passer)[0], dz = to[2] - Pos(c->passer)[2];
  return Curve(kDistanceCurve, 12, std::sqrt(dx * dx + dz * dz));
}

float MultiAnim_ScoreRating(const PASS_EVAL_CONTEXT*, const GAME_ACTOR* t) {
  return PRCL::Curve(PRCL::kRatingCurve, 6, PRCL::Rating(t, 8));
}

// ------------------------------------------------------------ choosers

GAME_ACTOR* MultiAnim_ChooseReceiverWeighted(int32_t, GAME_ACTOR* passer, float magnitude, int32_t angle) {
  using namespace pass_receiver_local;
  if (!HasPhysics(passer)) return nullptr;
  const int32_t context = MultiAnim_GetPassContext(passer);
  if (magnitude < (context == 4 ? kInboundFloor : kStickFloor))
    return context == 4 ? MultiAnim_ChooseReceiverInbound(passer) : MultiAnim_ChooseReceiverNearestProjected(passer);
  PASS_EVAL_CONTEXT c{passer, angle, 0, 0, 0};
  MultiAnim_FindNearestTeammateByAngle(&c, passer, angle);
  const PASS_EVALUATOR_LIST& list = PASS_EVALUATOR_LISTS[context];
  GAME_ACTOR* best = nullptr;
  float best_sum = -3.4028235e38f;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (!Open(passer, t)) return;
    float sum = 0.0f;
    for (int32_t i = 0; i < list.count; ++i) {
      float s = 0.0f;
      switch (list.entries[i].evaluator) {
        case PASS_EVAL_DIRECTION: s = MultiAnim_ScoreDirection(&c, t); break;
        case PASS_EVAL_DISTANCE: s = MultiAnim_ScoreDistance(&c, t); break;
        case PASS_EVAL_RATING: s = MultiAnim_ScoreRating(&c, t); break;
        case PASS_EVAL_POST_ROLE: s = MultiAnim_ScorePostRole(passer, t); break;
        case PASS_EVAL_INBOUND_ROLE: s = MultiAnim_ScoreInboundRole(passer, t); break;
        case PASS_EVAL_DIRECTION_SAME_SIDE: s = MultiAnim_ScoreDirectionSameSide(&c, t); break;
        default: break;
      }
      sum += list.entries[i].weight * std::clamp(s, -1.0f, 1.0f);
    }
    if (sum > best_sum) best_sum = sum, best = t;
  });
  return best;
}

GAME_ACTOR* MultiAnim_ChooseReceiverNearestProjected(GAME_ACTOR* passer) {
  return PRCL::HasPhysics(passer) ? PRCL::NearestTo(passer, PRCL::Pos(passer)[0], PRCL::Pos(passer)[2]) : nullptr;
}

GAME_ACTOR* MultiAnim_ChooseReceiverNearestBasket(GAME_ACTOR* passer) {
  return PRCL::HasPhysics(passer) ? PRCL::NearestTo(passer, 0.0f, PRCL::Direction(passer) * PRCL::kBasketZ) : nullptr;
}

GAME_ACTOR* MultiAnim_ChooseReceiverInbound(GAME_ACTOR* passer) {
  if (!passer) return nullptr;
  MULTIANIM_TEAM_SITUATION s{};
  GAME_ACTOR* named = nullptr;
  if (MultiAnim_GetTeamSituation(passer->team, &s)) {
    if (s.kind == 3 && s.inbound_phase) named = s.first;
    if (s.kind == 4)
      for (int32_t slot = 1; slot <= 5 && !named; ++slot)
        if (s.entries[slot - 1] == 3) named = PRCL::MateInSlot(passer, slot);
  }
  if (named && MultiAnim_IsReceiverValid(passer, named, 1)) return named;
  return MultiAnim_ChooseReceiverNearestProjected(passer);
}

GAME_ACTOR* MultiAnim_ChooseReceiverNearBasket(GAME_ACTOR* passer, float magnitude, int32_t angle) {
  using namespace pass_receiver_local;
  if (!HasPhysics(passer)) return nullptr;
  const float bz = Direction(passer) * kBasketZ;
  auto heading_to_basket = [&](float x, float z) { return Heading(-x, bz - z); };
  const bool stick = magnitude >= 0.2f &&
                     std::abs(Signed16(angle - heading_to_basket(Pos(passer)[0], Pos(passer)[2]))) <= 9102;
  GAME_ACTOR* best = nullptr;
  float best_total = 0.0f;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (!Open(passer, t) || !MultiAnim_CanLobReach(passer, t)) return;
    const int32_t dir = Heading(Pos(t)[0] - Pos(passer)[0], Pos(t)[2] - Pos(passer)[2]);
    if (stick && std::abs(Signed16(dir - angle)) > 9102) return;
    float dist_term, angle_term;
    float target[4];
    MultiAnim_GetActorPhysicsTarget(t, target);
    const float tx = target[0] - Pos(t)[0], tz = target[2] - Pos(t)[2];
    if (!MultiAnim_IsCutting(t) && tx * tx + tz * tz <= 243.84f * 243.84f) {
      const float x = Pos(t)[0], z = Pos(t)[2];
      dist_term = Curve(kStandDistance, 6, x * x + (z - bz) * (z - bz));
      const float off = std::abs(Signed16(t->physics->facing - heading_to_basket(x, z))) * kDegrees;
      angle_term = Curve(kStandAngle, 4, off);
    } else {
      float p[2];
      Projected(t, 0.2f, p);
      dist_term = Curve(kMoveDistance, 12, p[0] * p[0] + (p[1] - bz) * (p[1] - bz));
      const float* v = t->physics->velocity;
      const float off = std::abs(Signed16(Heading(v[0], v[2]) - heading_to_basket(p[0], p[1]))) * kDegrees;
      angle_term = Curve(kMoveAngle, 6, off);
    }
    float rating_term = 0.0f;
    if (dist_term >= 0.0f && angle_term >= 0.0f)
      rating_term = Curve(kLobRating, 4, (std::max(Rating(t, 7), Rating(t, 6)) + Rating(t, 39)) / 2.0f);
    const float total = 0.425f * dist_term + 0.425f * angle_term + 0.15f * rating_term;
    if (total > best_total) best_total = total, best = t;
  });
  return best ? best : MultiAnim_ChooseReceiverWeighted(7, passer, magnitude, angle);
}

GAME_ACTOR* MultiAnim_ChooseReceiverByArea(GAME_ACTOR* passer, int32_t angle, float out[4]) {
  using namespace pass_receiver_local;
  if (!HasPhysics(passer)) return nullptr;
  const float dir = Direction(passer);
  const int32_t attack = dir > 0.0f ? 0 : 0x8000;
  const int32_t rel = Signed16(angle - attack);
  const PASS_AREA* area = &PASS_AREA_TABLE[PASS_AREAS - 1];
  for (const PASS_AREA& a : PASS_AREA_TABLE)
    if (rel >= a.low && rel <= a.high) {
      area = &a;
      break;
    }
  const float px = area->x * dir, pz = area->z * dir;
  if (out) out[0] = px, out[1] = 0.0f, out[2] = pz, out[3] = 1.0f;
  GAME_ACTOR* best = nullptr;
  float best_d = INFINITY;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (!Open(passer, t)) return;
    float c[4];
    CatchPoint(passer, t, c);
    const float dx = c[0] - px, dz = c[2] - pz, d = dx * dx + dz * dz;
    if (d < best_d) best_d = d, best = t;
  });
  return best;
}

GAME_ACTOR* MultiAnim_ChooseReceiverBySlot(GAME_ACTOR* passer, int32_t index) {
  if (!passer || index < 0 || index > 3) return nullptr;
  const int32_t slot = Actor_GetCourtSlot(passer);
  if (slot < 1 || slot > 5) return nullptr;
  GAME_ACTOR* t = PRCL::MateInSlot(passer, PASS_SLOT_TABLE[slot - 1][index]);
  return t && MultiAnim_IsReceiverValid(passer, t, 1) ? t : nullptr;
}

GAME_ACTOR* MultiAnim_ChooseReceiverBest(GAME_ACTOR* passer) {
  using namespace pass_receiver_local;
  if (!HasPhysics(passer)) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_w = -INFINITY;
  ForEachMate(passer, [&](GAME_ACTOR* t) {
    if (!Open(passer, t)) return;
    const float dx = Pos(t)[0] - Pos(passer)[0], dz = Pos(t)[2] - Pos(passer)[2];
    const float a = static_cast<float>(std::abs(Signed16(Heading(dx, dz) - passer->physics->facing)));
    const float facing = a < 16384.0f ? std::clamp(1.0f - 0.5f * (a - 8192.0f) / 8192.0f, 0.5f, 1.0f)
                                      : std::clamp(0.5f - 0.5f * (a - 16384.0f) / 16384.0f, 0.0f, 0.5f);
    const float d = std::sqrt(dx * dx + dz * dz);
    const float distance = d < 914.4f ? std::clamp(1.0f - 0.5f * d / 914.4f, 0.5f, 1.0f)
                                      : std::clamp(0.5f - 0.49f * (d - 914.4f) / 1828.8f, 0.01f, 0.5f);
    const float w = (facing + distance) / 2.0f;
    if (w > best_w) best_w = w, best = t;
  });
  return best;
}

GAME_ACTOR* MultiAnim_ChooseReceiver(GAME_ACTOR* passer, int32_t kind, int32_t selection, float magnitude,
                                     int32_t angle, const void*) {
  using namespace pass_receiver_local;
  if (!passer || !passer->team) return nullptr;
  const int32_t state = GameType_GetCurrentStateId();
  if (state == kInboundState)
    if (GAME_ACTOR* r = MultiAnim_GetDesignatedReceiver()) return r;
  if (kind == 6) {
    GAME_ACTOR* r = MultiAnim_GetSetPlayReceiver(passer->team);
    return r && MultiAnim_IsReceiverValid(passer, r, 1) ? r : nullptr;
  }
  if (kind == 12) return MultiAnim_ChooseReceiverNearestBasket(passer);
  if (selection != PASS_NO_SELECTION) {
    // A user's icon carries the lob bit above its three index bits.
    if (((static_cast<uint32_t>(selection) >> 24) & 0xFFu) != kSelectionActor && IsHuman(passer))
      forced.lob = (selection >> 3) & 1;
    GAME_ACTOR* t = MultiAnim_GetSelectedMate(passer, selection);
    return t && MultiAnim_IsReceiverValid(passer, t, 1) ? t : nullptr;
  }
  GAME_ACTOR* fp = nullptr;
  GAME_ACTOR* fr = nullptr;
  if (MultiAnim_GetForcedReceiver(&fp, &fr) && fp == passer && MultiAnim_IsReceiverValid(passer, fr, 1)) return fr;
  if (state == kInboundState && IsHuman(passer) && !SpecialMode(passer) && kind != 15 && kind != 16 &&
      magnitude < kStickFloor)
    return MultiAnim_ChooseReceiverNearestProjected(passer);
  if (kind == 7) return MultiAnim_ChooseReceiverNearBasket(passer, magnitude, angle);
  if ((kind == 15 || kind == 16) && MultiAnim_TakesAreaPasses(passer->team))
    return MultiAnim_ChooseReceiverByArea(passer, angle, nullptr);
  return MultiAnim_ChooseReceiverWeighted(kind, passer, magnitude, angle);
}

GAME_ACTOR* MultiAnim_GetSelectedMate(const GAME_ACTOR* passer, int32_t selection) {
  using namespace pass_receiver_local;
  if (!passer || !passer->team || selection == PASS_NO_SELECTION) return nullptr;
  // A handle names its actor whole.
  if (((static_cast<uint32_t>(selection) >> 24) & 0xFFu) == kSelectionActor) {
    GAME_ACTOR* t = Actor_FromHandle(static_cast<uint32_t>(selection), nullptr);
    return t && t->kind == ACTOR_KIND_PLAYER ? t : nullptr;
  }
  if (IsHuman(passer)) selection &= 7;
  const int32_t slot = std::min(std::max(selection - 1, 0), TeamSize(passer) - 1) + 1;
  return MateInSlot(passer, slot);
}

GAME_ACTOR* MultiAnim_ChooseReceiverFromInput(GAME_ACTOR* passer, int32_t kind, int32_t selection,
                                              const void* request) {
  float m = 0.0f;
  int32_t a = 0;
  MultiAnim_GetPassInput(passer, &m, &a);
  return MultiAnim_ChooseReceiver(passer, kind, selection, m, a, request);
}
