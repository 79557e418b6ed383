#include "gameplay/multianim/passes/pass_flow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/guard_stance.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/passes/pass_directional.h"
#include "gameplay/multianim/passes/pass_family.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/passes/pass_static_records.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/midair_collision.h"
#include "league/game_mode/settings/game_settings.h"

namespace pass_flow_local {

constexpr int32_t kInboundState = 8, kLiveState = 10, kDesignatedState = 14;
constexpr int32_t kSlots = 10;
constexpr float kBasketZ = 1274.445f;
constexpr float kBaselineDepth = 1200.0f;
constexpr float kHandOffReach2 = 157006.13f;   // 396.24 cm squared
constexpr float kHandOffBasket2 = 92903.03f;   // 304.8 cm squared
constexpr float kHandOffClock = 3.0f;
constexpr float kHandOffTargetSlack = 91.44f;
constexpr int32_t kHandOffTurn = 0x5555;
constexpr float kHandOffScore = 30.0f;
constexpr float kCrossTeamReach = 548.64f, kCloseReach = 91.44f;
constexpr float kCutWait = 0.3f, kCutHold = 0.5f;
constexpr float kCutSlowSpeed = 210.0f;
constexpr int32_t kCutTurn = 0x3555;
constexpr float kLaneZ = 1190.56f;

MULTIANIM_PASS_PLAN_OPS plan{};
PASS_DIRECTED_CUT cut{};
PASS_USER_COUNTERS counters[kSlots];

// The direct-pass flight speeds by list kind (cm -> cm/s) and the cap.
constexpr float kSpeedKind0[] = {0, 338.328f, 213.36f, 1005.84f, 1219.2f, 1402.08f, 2999.232f, 1584.96f};
constexpr float kSpeedKind1[] = {0, 304.8f, 213.36f, 609.6f, 457.2f, 944.88f, 914.4f, 1371.6f};
constexpr float kSpeedKind2[] = {0, 368.808f, 213.36f, 908.304f, 1219.2f, 1371.6f, 2999.232f, 1584.96f};
constexpr float kSpeedKind34[] = {0, 320.04f, 1219.2f, 1097.28f, 2999.232f, 1402.08f};
constexpr float kSpeedCap[] = {0, 396.24f, 213.36f, 944.88f, 1219.2f, 1310.64f, 2999.232f, 1524.0f};

int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
float Now() { return GameTimer_GetRootSeconds(); }
int32_t State() { return GameType_GetCurrentStateId(); }
bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
float Direction(const GAME_ACTOR* a) { return static_cast<float>(a && a->team ? Actor_GetAttackDirection(a->team) : 1); }

bool HoldsBall(const GAME_ACTOR* a) {
  for (const ACTOR_ATTACHMENT* t = a ? a->attachments : nullptr; t; t = t->next)
    if (t->kind == 1) return true;
  return false;
}

float Planar2(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return dx * dx + dz * dz;
}
float Distance3(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
float Basket2(const float p[4], float dir) {
  const float dz = p[2] - dir * kBasketZ;
  return p[0] * p[0] + dz * dz;
}

float Radius(const GAME_ACTOR* a) { return a && a->body ? a->body->radius : 0.0f; }

// Free movement with the lock cleared.
void ToFreeMovement(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(a, &ANIM_STATE_MOVE, nullptr);
}

void SetMove(GAME_ACTOR* a, int32_t move) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (!c) return;
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
}

void SetOptionWords(MOVE_DECISION* d, int32_t kind, int32_t side, int32_t word3) {
  if (kind >= 0) Player_SetDecisionListKinds(d, kind);
  Player_SetDecisionSides(d, side);
  Player_SetDecisionWord3(d, word3);
}

int32_t SelectedKind(const MOVE_DECISION* d) {
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(const_cast<MOVE_DECISION*>(d));
  return o ? o->pass_kind : 0;
}

bool StateMirrored(const GAME_ACTOR* p) {
  const uint32_t f = p && p->anim_state ? p->anim_state->flag_word1 : 0u;
  return (f & 3u) != 3u && (f & 1u);
}

void Launch(GAME_ACTOR* p, GAME_ACTOR* r, const float from[4], const float to[4], float time, int32_t kind,
            int32_t lob, int32_t a, float factor) {
  if (plan.CourtEval_LaunchPass) plan.CourtEval_LaunchPass(p, r, from, to, time, kind, lob, a, factor);
}

void Hold(GAME_ACTOR* a, float time) {
  if (COLLISION_BODY* b = a ? a->body : nullptr) {
    b->flags |= 0x20u;
    b->next_check_time = time;
  }
}

}  // namespace pass_flow_local

namespace PFWL = pass_flow_local;

void MultiAnim_SetPassPlanOps(const MULTIANIM_PASS_PLAN_OPS* ops) { PFWL::plan = ops ? *ops : MULTIANIM_PASS_PLAN_OPS{}; }
const MULTIANIM_PASS_PLAN_OPS& MultiAnim_GetPassPlanOps() { return PFWL::plan; }
PASS_DIRECTED_CUT* MultiAnim_GetDirectedCut() { return &PFWL::cut; }
const PASS_USER_COUNTERS* MultiAnim_GetPassCounters(int32_t slot) {
  return slot >= 0 && slot < PFWL::kSlots ? &PFWL::counters[slot] : nullptr;
}
void MultiAnim_ResetPassFlow() {
  PFWL::cut = PASS_DIRECTED_CUT{};
  for (auto& c : PFWL::counters) c = PASS_USER_COUNTERS{};
}

float MultiAnim_GetDirectPassSpeed(int32_t kind, float distance, int32_t capped) {
  using namespace pass_flow_local;
  float v;
  switch (kind) {
    case 0: v = Util_EvalPointTable(kSpeedKind0, 4, distance); break;
    case 1: v = Util_EvalPointTable(kSpeedKind1, 4, distance); break;
    case 2: v = Util_EvalPointTable(kSpeedKind2, 4, distance); break;
    default: v = Util_EvalPointTable(kSpeedKind34, 3, distance); break;
  }
  if (capped && (kind == 0 || kind == 2 || kind == 3)) v = std::fmin(v, Util_EvalPointTable(kSpeedCap, 4, distance));
  return v;
}

// ------------------------------------------------------------ gates

int32_t MultiAnim_CanPass(GAME_ACTOR* p, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (!HoldsBall(p) || !r || r == p) return 0;
  if (State() != kInboundState) return 1;
  if (!MultiAnim_CameraMayInbound()) return 0;
  if (IsHuman(p) && !p->controller->assist_flags && !MultiAnim_IsInboundReady(p)) return 0;
  return 1;
}

int32_t MultiAnim_IsBaselineInbound(GAME_ACTOR* p, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (State() != kInboundState || !p || !p->physics) return 0;
  const bool pressed = (p->controller && (p->controller->buttons & 2u)) ||
                       (r && r->controller && (r->controller->buttons & 2u));
  if (!pressed) return 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const float dir = static_cast<float>(offence ? Actor_GetAttackDirection(offence) : 1);
  const float z = p->physics->position[2];
  return z * dir < 0.0f && std::fabs(z) >= kBaselineDepth ? 1 : 0;
}

int32_t MultiAnim_GetPassHeading(const GAME_ACTOR* p, const MOVE_DECISION* d) {
  if (!p) return 0;
  if (d && d->situation_kind >= 2 && d->situation_kind <= 4 && p->anim_state && p->anim_state->speed > 0.0f)
    return p->anim_state->move_angle;
  return Anim_GetRootMotionFacing(p);
}

// ------------------------------------------------------------ record lists

namespace pass_flow_local {
// The pair of a row the decision selects: the second with decision bit 4
// and without bit 23, else the first.
const PASS_ANIM_RECORD* Pair(const PASS_LIST_ROW* row, const MOVE_DECISION* d, int32_t* count) {
  if (count) *count = 0;
  if (!row) return nullptr;
  const bool second = (d->flags & (1u << 4)) && !(d->flags & (1u << 23));
  if (count) *count = second ? row->count_2 : row->count;
  return second ? row->list_2 : row->list;
}
}  // namespace pass_flow_local

const PASS_ANIM_RECORD* MultiAnim_GetFallbackList(const MOVE_DECISION* d, int32_t* count) {
  return PFWL::Pair(d ? MultiAnim_GetPassFallbackRow(PFWL::SelectedKind(d)) : nullptr, d, count);
}

const PASS_ANIM_RECORD* MultiAnim_GetAuxiliaryList(const MOVE_DECISION* d, int32_t* count) {
  return PFWL::Pair(d ? MultiAnim_GetPassAuxiliaryRow(PFWL::SelectedKind(d)) : nullptr, d, count);
}

int32_t MultiAnim_TryPassOrFallback(PASS_CHOICE* c, GAME_ACTOR* p, GAME_ACTOR* r, MOVE_DECISION* d, int32_t heading,
                                    int32_t) {
  if (!c || !d) return 0;
  if (MultiAnim_FindPassAnimation(p, d, c, heading)) return 1;
  int32_t n = 0;
  const PASS_ANIM_RECORD* list = MultiAnim_GetFallbackList(d, &n);
  if (!list || n < 1) return 0;
  return MultiAnim_ChooseThrowAnimation(c, p, r, d, heading, list, n);
}

int32_t MultiAnim_TryCrossTeamPass(PASS_CHOICE* c, GAME_ACTOR* p, GAME_ACTOR* r, const MOVE_DECISION* d) {
  using namespace pass_flow_local;
  if (!c || !p || !r || !d) return 0;
  if (!GameType_TestRuleBit(2, 5) && !MultiAnim_TestRuleEvent(0, 5)) return 0;
  if (p->team == r->team || GameMode_GetPlayType() != 6) return 0;
  if (MultiAnim_HasDirectorEvent(22) && (!MultiAnim_CheckShotPossession() || Util_RandomChance(0.5f))) return 0;
  *c = PASS_CHOICE{};
  if (!(Distance3(d->predicted_point, d->target_point) < Radius(p) + Radius(r) + kCrossTeamReach)) return 0;
  PASS_ANIM_RECORD* records = MultiAnim_GetStaticPassRecords(PASS_STATIC_PLAY_TYPE_6, nullptr);
  const int32_t i =
      d->situation_kind <= 1 ? 1 + static_cast<int32_t>(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % 7u)
                             : 0;
  c->record = &records[i];
  c->mirrored = StateMirrored(p) ? 1 : 0;
  return 1;
}

int32_t MultiAnim_TryClosePass(PASS_CHOICE* c, GAME_ACTOR* p, GAME_ACTOR* r, const MOVE_DECISION* d) {
  using namespace pass_flow_local;
  if (!c || !p || !r || !d) return 0;
  if (!(Distance3(d->predicted_point, d->target_point) < Radius(p) + Radius(r) + kCloseReach)) return 0;
  *c = PASS_CHOICE{};
  c->record = &MultiAnim_GetStaticPassRecords(PASS_STATIC_CLOSE, nullptr)[d->situation_kind <= 1 ? 0 : 1];
  c->mirrored = StateMirrored(p) ? 1 : 0;
  return 1;
}

// ------------------------------------------------------------ hand-off

int32_t MultiAnim_FindHandOff(MULTI_ANIM_MATCH* m, GAME_ACTOR* p, GAME_ACTOR* r, const MOVE_DECISION* d) {
  if (!m || !p || !r || !d) return 0;
  HANDOFF_REQUEST q{};
  q.actors[0] = p;
  q.actors[1] = r;
  const uint64_t hand = MultiAnim_GetBallHandBits(p);
  const uint64_t type = d->situation_kind <= 1 ? 0x1Cull : 0x1ull;
  q.s1 = (hand & 0xFFFFFFFFull) | type | (hand & ~0xFFFFFFFFull);
  q.s2 = 0;
  q.situation = d->run_time == 0.0f ? 12u : 2u;  // the repeat word: 12 for a first try
  int32_t n = 0;
  MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetHandOffCandidates(&n);
  const float score = MultiAnim_FindBestMatch(MultiAnim_GetHandOffUtil(), list, n, &q, m);
  return score < PFWL::kHandOffScore ? 1 : 0;
}

int32_t MultiAnim_IsGiverOnPositiveSide(const MULTI_ANIM_MATCH* m) {
  if (!m || m->list.count < 2) return 0;
  const MULTI_ANIM_TARGET& a = m->alignment.targets[0];
  const MULTI_ANIM_TARGET& b = m->alignment.targets[1];
  const int32_t h = PFWL::Heading(a.position[0] - b.position[0], a.position[2] - b.position[2]);
  return PFWL::Signed16(h - b.heading) > 0 ? 1 : 0;
}

int32_t MultiAnim_TryHandOff(GAME_ACTOR* p, GAME_ACTOR* r, MOVE_DECISION* d, int32_t move) {
  using namespace pass_flow_local;
  if (!p || !r || !d || !p->physics || !r->physics || !p->anim_state || !r->anim_state) return 0;
  const float dir = Direction(p);
  if (move == 11 && p->physics->position[2] * dir > 0.0f) return 0;
  if (Planar2(d->predicted_point, d->target_point) > kHandOffReach2) return 0;
  if (Basket2(d->predicted_point, dir) < kHandOffBasket2 || Basket2(d->target_point, dir) < kHandOffBasket2) return 0;
  if (State() == kInboundState) return 0;
  if (d->flags & ((1u << 5) | (1u << 19) | (1u << 20))) return 0;
  if (d->flags2 & 0xCu) return 0;
  if (Rules_GetGameClock() < kHandOffClock || Rules_GetShotClock() < kHandOffClock) return 0;
  float target[4];
  MultiAnim_GetActorPhysicsTarget(r, target);
  const float tx = target[0] - r->physics->position[0], tz = target[2] - r->physics->position[2];
  if (tx * tx + tz * tz > kHandOffTargetSlack * kHandOffTargetSlack) {
    const int32_t to_giver = Heading(p->physics->position[0] - r->physics->position[0],
                                     p->physics->position[2] - r->physics->position[2]);
    if (std::abs(Signed16(Heading(tx, tz) - to_giver)) > kHandOffTurn) return 0;
  }
  static MULTI_ANIM_MATCH m;
  m = MULTI_ANIM_MATCH{};
  if (!MultiAnim_FindHandOff(&m, p, r, d)) return 0;
  if (!MultiAnim_StartMatch(MultiAnim_GetHandOffUtil(), &m, &HANDOFF_GIVER_STATE, nullptr)) return 0;
  // The receiver plays his part in his own state; the giver keeps the
  // match's state.
  const float speed = MultiAnim_GetHandOffUtil()->GetStartSpeed(m.candidate, 1);
  const int32_t side = MultiAnim_IsGiverOnPositiveSide(&m);
  for (GAME_ACTOR* a : {p, r}) {
    ANIM_STATE* s = a->anim_state;
    s->desc = a == p ? &HANDOFF_GIVER_STATE : &HANDOFF_RECEIVER_STATE;
    s->time_in_state = 0.0f;
    s->move_index = -1;
  }
  for (GAME_ACTOR* a : {p, r})
    if (HANDOFF_STATE_WORDS* w = MultiAnim_GetHandoffWords(a)) *w = HANDOFF_STATE_WORDS{};
  if (HANDOFF_STATE_WORDS* w = MultiAnim_GetHandoffWords(r)) {
    w->start_speed = speed;
    w->giver_positive_side = side;
  }
  r->anim_state->pending_move = 0;
  Hold(p, 750.0f);
  Hold(r, 750.0f);
  Launch(p, r, p->physics->position, r->physics->position, 0.0f, 0, 0, 0, 1.0f);
  return 1;
}

// ------------------------------------------------------------ directed cut

int32_t MultiAnim_TryDirectedCut(GAME_ACTOR* p, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (!p || !p->controller || p->controller->requested_move != 11) {
    cut.started = 0;
    return 0;
  }
  if (cut.started) {  // never twice in a row
    cut.started = 0;
    return 0;
  }
  if (!r || !r->physics || p->controller->user_slot < 0) return 0;
  const float* v = r->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  const ANIM_STATE* rs = r->anim_state;
  const ANIM_CLIP* clip = r->anim_player && r->anim_player->layer_a ? r->anim_player->layer_a->clip : nullptr;
  const bool flag48 = rs && (rs->flag_word2 & (1u << 16));
  bool qualifies = rs && rs->desc == &GUARD_STANCE_STATE && !flag48;
  if (!qualifies) qualifies = Anim_GetStateCategory(r) == 0x4c && clip && Anim_FindEvent(clip, 52) && !flag48;
  if (!qualifies) qualifies = speed <= kCutSlowSpeed;
  if (!qualifies) {
    const int32_t stick = Presentation_GetSlotBaseWord(p->controller->user_slot) + p->controller->stick_angle;
    qualifies = std::abs(Signed16(Heading(v[0], v[2]) - stick)) >= kCutTurn;
  }
  if (!qualifies || !MultiAnim_SendOnCut(p, r, 0)) return 0;
  ToFreeMovement(p);
  cut = {p, r, Now(), 1, p->controller->stick_angle, p->controller->stick_magnitude, cut.started};
  return 1;
}

void MultiAnim_CompleteDirectedCut() {
  using namespace pass_flow_local;
  if (cut.set != 1) return;
  if (!HoldsBall(cut.passer)) {
    cut.set = 0;
    return;
  }
  const float elapsed = Now() - cut.time;
  if (elapsed < kCutWait) return;
  GAME_ACTOR* r = cut.receiver;
  if (elapsed < kCutHold && r && r->anim_state) {
    const ANIM_CLIP* clip = r->anim_player && r->anim_player->layer_a ? r->anim_player->layer_a->clip : nullptr;
    const bool waiting = r->anim_state->desc == &GUARD_STANCE_STATE && clip && Anim_FindEvent(clip, 52) &&
                         !(r->anim_state->flag_word2 & (1u << 16));
    if (waiting) return;
  }
  cut.set = 0;
  cut.started = 1;
  ACTOR_CONTROLLER* c = cut.passer->controller;
  if (!c) return;
  SetMove(cut.passer, 11);
  c->move_arg = Actor_GetCourtSlot(r);
  c->stick_angle = cut.stick_angle;
  c->stick_magnitude = cut.stick_magnitude;
}

// ------------------------------------------------------------ special passes

void MultiAnim_StartBaselineInbound(GAME_ACTOR* p, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (!p || !p->physics || !plan.inbound_pass_state) return;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const float dir = static_cast<float>(offence ? Actor_GetAttackDirection(offence) : 1);
  const int32_t heading = Heading(-p->physics->position[0], dir * 1274.44f - p->physics->position[2]);
  if (!MultiAnim_SwitchAnimState(p, plan.inbound_pass_state, nullptr)) return;
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  PASS_CHOICE c{};
  c.record = MultiAnim_GetStaticPassRecords(PASS_STATIC_BASELINE_INBOUND, nullptr);
  if (plan.MultiAnim_PlayPassAnimation) plan.MultiAnim_PlayPassAnimation(p, &c, 1.0f, heading - p->physics->facing);
  p->anim_state->flag_word1 |= 1u << 17;
  const float release = Now() + c.record->release_time;
  // The plan the release event finds: receiver, kind 1, pending.
  PASS_BLOCK* b = MultiAnim_GetPassBlock(p);
  *b = PASS_BLOCK{};
  std::memcpy(b->release_spot, p->physics->position, sizeof b->release_spot);
  if (plan.MultiAnim_GetReleaseSpot) plan.MultiAnim_GetReleaseSpot(p, &c, heading, b->release_spot);
  b->receiver = r;
  b->list_kind = 1;
  b->pending = 1;
  b->release_game_time = release;
  b->catch_game_time = release + 5.0f;
  // The ball does not fly from this launch (its release runs the inbound's
  // own flight): the launch time is the fixed 1, not the block's catch time.
  Launch(p, r, p->physics->position, p->physics->position, 1.0f, 1, 0, 0, -10.0f);
  for (ACTOR_ATTACHMENT* t = p->attachments; t; t = t->next)
    if (t->kind == 1 && t->object) static_cast<GAME_BALL*>(t->object)->flags |= 1u << 22;
  if (r && r->anim_state) r->anim_state->flag_word2 |= 1u << 5;
}

void MultiAnim_StartDirectPass(GAME_ACTOR* p, MOVE_DECISION* d, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (!p || !d || !p->anim_state || !p->physics) return;
  if (r && r->team != p->team) {
    ToFreeMovement(p);
    return;
  }
  if (plan.pass_throw_state) {
    p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    MultiAnim_SwitchAnimState(p, plan.pass_throw_state, nullptr);
  }
  p->anim_state->flag_word1 |= 1u << 17;
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (p->anim_state->flag_word1 & (1u << 5)) {
    p->anim_state->flag_word1 = (p->anim_state->flag_word1 & ~((1u << 5) | (1u << 7) | (1u << 8))) | (1u << 6);
  }
  if (SelectedKind(d) == 3)
    Player_SetDecisionListKinds(d, 2);
  const int32_t kind = SelectedKind(d);
  const int32_t h = MultiAnim_GetPassHeading(p, d);
  PASS_CHOICE c{};
  const PASS_LIST_ROW* row = MultiAnim_GetPassDirectRow(kind);
  if (!row || !MultiAnim_ChooseThrowAnimation(&c, p, r, d, h, row->list, row->count)) {
    const PASS_LIST_ROW* first = MultiAnim_GetPassDirectRow(0);
    c = PASS_CHOICE{};
    c.record = first ? first->list : nullptr;
  }
  // The throw flies to the decision's target: its heading and spot as a
  // planned pass's with that point for the catch.
  const int32_t facing0 = Anim_GetActorFacing(p);
  const int32_t release_heading = c.record ? MultiAnim_GetReleaseHeading(p, r, d, &c, h, d->target_point) : h;
  float spot[4];
  MultiAnim_GetReleaseSpot(p, spot, &c, release_heading);
  if (c.record && plan.MultiAnim_PlayPassAnimation)
    plan.MultiAnim_PlayPassAnimation(p, &c, d->pass_rate, release_heading - facing0);
  PASS_THROW_BLOCK* b = MultiAnim_GetPassThrowBlock(p);
  *b = PASS_THROW_BLOCK{};
  std::memcpy(b->release_spot, spot, sizeof spot);
  std::memcpy(b->target, d->target_point, sizeof b->target);
  b->receiver = r;
  b->list_kind = kind;
  const ANIM_CLIP* clip = MultiAnim_GetPassAnimation(&c);
  b->window_start = c.record ? c.record->release_time : 0.0f;
  b->window_end = (clip ? clip->duration : 0.0f) - 1.0f / 6.0f;
  if (b->window_end > b->window_start && c.turn != 0) {
    const float turn = static_cast<float>(Signed16(c.turn - release_heading + facing0));
    b->turn_rate = std::clamp(turn / (b->window_end - b->window_start), -32768.0f, 32768.0f);
  }
  b->flags = d->flags;
  const float speed = MultiAnim_GetDirectPassSpeed(kind, std::sqrt(Planar2(d->predicted_point, d->target_point)), 0);
  float dist = 0.0f;
  for (int32_t k = 0; k < 4; ++k) dist += (d->target_point[k] - spot[k]) * (d->target_point[k] - spot[k]);
  const float catch_time = (speed > 0.0f ? std::sqrt(dist) / speed : 0.0f) + b->window_start + Now();
  Launch(p, r, b->release_spot, b->target, catch_time, kind, 0, 1, -10.0f);
  p->anim_state->pending_move = 0;
  SetMove(p, 0);
}

int32_t MultiAnim_ChooseAuxiliaryRecord(PASS_CHOICE* c, GAME_ACTOR* p, const MOVE_DECISION* d, int32_t heading) {
  if (!c || !d) return 0;
  int32_t n = 0;
  const PASS_ANIM_RECORD* list = MultiAnim_GetAuxiliaryList(d, &n);
  if (list && n > 0 && p && p->physics) {
    PASS_DIRECTIONAL_QUERY q{};
    q.actor = p;
    q.records = list;
    q.count = n;
    const float dx = d->target_point[0] - p->physics->position[0], dz = d->target_point[2] - p->physics->position[2];
    q.angle = PFWL::Heading(dx, dz) - heading;
    q.distance = std::sqrt(dx * dx + dz * dz);
    q.rating = 0;
    q.flags = q.values = (d->flags2 & (1u << 4)) ? (1u << 11) : 0u;
    if (MultiAnim_ChooseDirectional(&q, c)) return 1;
  }
  const PASS_LIST_ROW* first = MultiAnim_GetPassAuxiliaryRow(0);
  *c = PASS_CHOICE{};
  c->record = first ? first->list : nullptr;
  return c->record ? 1 : 0;
}

void MultiAnim_StartAuxiliaryPass(GAME_ACTOR* p, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (!p || !p->physics) return;
  static MOVE_DECISION d;
  d = MOVE_DECISION{};
  MultiAnim_BuildSimplePassDecision(&d, p, r, 0);
  d.predicted_point[1] = 0.0f;
  PASS_CHOICE c{};
  if (!MultiAnim_ChooseAuxiliaryRecord(&c, p, &d, p->physics->facing)) return;
  if (plan.MultiAnim_StartPassPlan) plan.MultiAnim_StartPassPlan(p, r, &d, &c, p->physics->facing);
}

int32_t MultiAnim_StartListPass(GAME_ACTOR* p, GAME_ACTOR* r, int32_t heading, const PASS_ANIM_RECORD* records,
                                int32_t count, MOVE_DECISION* d) {
  using namespace pass_flow_local;
  if (!MultiAnim_CanPass(p, r) || !d || !plan.MultiAnim_StartPassPlan || !plan.normal_pass_state) return 0;
  PASS_CHOICE c{};
  if (!MultiAnim_ChooseThrowAnimation(&c, p, r, d, heading, records, count)) return 0;
  if (!MultiAnim_SwitchAnimState(p, plan.normal_pass_state, nullptr)) return 0;
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Player_StopNamedScript(p);
  plan.MultiAnim_StartPassPlan(p, r, d, &c, heading);
  return 1;
}

int32_t MultiAnim_StartEventPass(GAME_ACTOR* p, const int32_t data[2]) {
  using namespace pass_flow_local;
  if (!p || p->kind != ACTOR_KIND_PLAYER || !p->physics || !data) return 0;
  GAME_ACTOR* r = MultiAnim_ChooseReceiver(p, data[0], data[1], 0.0f, 0, nullptr);
  if (!r) return 0;
  const uint32_t flags = p->physics->vertical_speed > 0.0f ? 0x1041u : 0x841u;
  static MOVE_DECISION d;
  d = MOVE_DECISION{};
  CourtEval_BuildSituationFlags(&d, p, r, flags);
  int32_t n = 0;
  const PASS_ANIM_RECORD* list = MultiAnim_GetStaticPassRecords(PASS_STATIC_EVENT, &n);
  const int32_t heading = p->anim_state ? p->anim_state->move_angle : p->physics->facing;
  if (!MultiAnim_StartListPass(p, r, heading, list, n, &d)) return 0;
  Hold(p, 550.0f);
  return 1;
}

// ------------------------------------------------------------ the flow

void MultiAnim_RefusePass(GAME_ACTOR* p, GAME_ACTOR* r) {
  using namespace pass_flow_local;
  if (!p || !p->anim_state) return;
  ToFreeMovement(p);
  if (r != p) MultiAnim_MarkPassRefused(r);
}

void MultiAnim_MarkPassRefused(GAME_ACTOR* r) {
  if (!r || !r->anim_state) return;
  r->anim_state->pass_refused = 1;
  r->anim_state->pass_refused_time = pass_flow_local::Now();
}

void MultiAnim_StartPass(GAME_ACTOR* p, GAME_ACTOR* r, uint32_t flags) {
  using namespace pass_flow_local;
  if (!p || !p->anim_state) return;
  // 1. The human pass counters.
  if (IsHuman(p) && State() == kLiveState && p->controller->user_slot < kSlots &&
      MultiAnim_IsControllerSlotFree(p->controller->user_slot)) {
    PASS_USER_COUNTERS& n = counters[p->controller->user_slot];
    ++n.passes;
    if (p->controller->move_arg) ++n.passes_with_argument;
  }
  // 2. No pass: free movement.
  if (!MultiAnim_CanPass(p, r)) {
    MultiAnim_RefusePass(p, nullptr);
    return;
  }
  // 3. A pass with a non-player.
  if (p->kind != ACTOR_KIND_PLAYER || r->kind != ACTOR_KIND_PLAYER || r == MultiAnim_GetSpecialReceiver()) {
    MultiAnim_StartAuxiliaryPass(p, r);
    return;
  }
  // 4.
  const int32_t m = p->controller ? p->controller->requested_move : 0;
  if (MultiAnim_IsBaselineInbound(p, r)) {
    MultiAnim_StartBaselineInbound(p, r);
    return;
  }
  // 5. The decision.
  static MOVE_DECISION d;
  d = MOVE_DECISION{};
  if (IsHuman(p) || !MultiAnim_GetCachedPassDecision(p, r, &d)) {
    d = MOVE_DECISION{};
    CourtEval_BuildSituationFlags(&d, p, r, flags);
  }
  d.request_flags = flags;
  // 6.
  if (m == 9) {
    MultiAnim_StartDirectPass(p, &d, r);
    return;
  }
  // 7, 8.
  if (State() == kDesignatedState && r == MultiAnim_GetDesignatedReceiver()) d.flags |= 1u << 4;
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&d);
  if (MultiAnim_IsPointInLane(p->physics->position, 0.0f) && !MultiAnim_IsPointInLane(r->physics->position, 0.0f) &&
      o && o->openness < 0.5f && p->physics->position[2] * Direction(p) < kLaneZ)
    d.flags |= 1u << 12;
  // 9.
  if (MultiAnim_TryHandOff(p, r, &d, m)) return;
  // 10.
  const int32_t h = MultiAnim_GetPassHeading(p, &d);
  static PASS_CHOICE c;
  c = PASS_CHOICE{};
  if (MultiAnim_TryCrossTeamPass(&c, p, r, &d)) {
    SetOptionWords(&d, (c.record && (c.record->mask & (1ull << 40))) ? 1 : 0, 0, 0);
  } else if (MultiAnim_TryPassOrFallback(&c, p, r, &d, h, 0)) {
  } else if (MultiAnim_TryClosePass(&c, p, r, &d)) {
    SetOptionWords(&d, 0, 0, 0);
  } else if (SelectedKind(&d) != 2) {
    if (GameType_TestRuleBit(2, 5) && (d.flags & (1u << 4))) {
      SetOptionWords(&d, 0, 0, 0);
      d.flags |= 1u << 23;
    } else {
      SetOptionWords(&d, 2, 0, 3);
    }
    MultiAnim_TryPassOrFallback(&c, p, r, &d, h, 1);
  }
  // 11. A pass never starts without a record: the passer stays in free
  // movement and no pass to this receiver fits.
  if (MultiAnim_TryDirectedCut(p, r)) return;
  if (!c.record || !PFWL::plan.MultiAnim_StartPassPlan) {
    MultiAnim_RefusePass(p, r);
    return;
  }
  PFWL::plan.MultiAnim_StartPassPlan(p, r, &d, &c, h);
}
