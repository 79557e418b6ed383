#include "gameplay/teamai/states/reach_in.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/dribble_entries.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/pair_binding.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/gaze/expression_hooks.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/game_mode_init.h"

const int32_t REACH_IN_TABLE_ROWS[REACH_IN_TABLE_COUNT] = {32, 12, 28, 6, 18, 22, 12, 18, 4,
                                                           10, 5,  18, 16, 18, 16, 16, 16};

TEAMAI_REACH_IN_CONTACT TeamAI_ReachInContact = {};
// The rows of all tables one after the other. The default clip set holds
// two reach-in pairs for each approach of the defender (ahead, 60 degrees
// off to either side, 120 degrees off to either side, behind): the first
// rows of every table that does not take the ball name the jabs that hand
// none over, those of every ball-winning table the pairs whose defender's
// hand takes it (its event 21 in his state is the steal from the holder).
// A table too short for them all keeps the approaches in pairs of sides,
// the one from behind last. Every other row names none until rows are
// installed.
REACH_IN_ROW REACH_IN_TABLES[REACH_IN_ROW_TOTAL] = {};

namespace reach_in_local {

TEAMAI_REACH_IN_SERVICES services = {};
constexpr int32_t kApproaches = 6;
constexpr uint32_t kJabs[kApproaches] = {ANIM_GROUP_REACH_IN,         ANIM_GROUP_REACH_IN_FRONT_A,
                                         ANIM_GROUP_REACH_IN_FRONT_B, ANIM_GROUP_REACH_IN_BACK_A,
                                         ANIM_GROUP_REACH_IN_BACK_B,  ANIM_GROUP_REACH_IN_BEHIND};
constexpr uint32_t kSteals[kApproaches] = {ANIM_GROUP_REACH_IN_STEAL,         ANIM_GROUP_REACH_IN_STEAL_FRONT_A,
                                           ANIM_GROUP_REACH_IN_STEAL_FRONT_B, ANIM_GROUP_REACH_IN_STEAL_BACK_A,
                                           ANIM_GROUP_REACH_IN_STEAL_BACK_B,  ANIM_GROUP_REACH_IN_STEAL_BEHIND};
REACH_IN_ROW DefaultRow(uint32_t name) { return {0, {name, {}}, 1.0f, 0.0f, 0.0f, 0.5f, 0.6f, 0, 0, 1.0f, 0}; }
// The approaches a table of `count` rows names (indices into the lists).
int32_t DefaultApproaches(int32_t count, int32_t out[kApproaches]) {
  int32_t n = 0;
  out[n++] = 0;
  for (int32_t side = 1; side + 1 < kApproaches - 1 && n + 2 <= count; side += 2) {
    out[n++] = side;
    out[n++] = side + 1;
  }
  if (n < count) out[n++] = kApproaches - 1;
  return n;
}

struct WORDS_ENTRY {
  const GAME_ACTOR* actor;
  TEAMAI_REACH_IN_WORDS words;
};
constexpr int32_t kWordEntries = 32;
WORDS_ENTRY words[kWordEntries] = {};

constexpr int32_t kAwayAngle = 10923;  // 60 degrees
constexpr float kAwayTime = 0.25f;
constexpr float kScaleFoul[5] = {0.5f, 1.0f, 1.2f, 1.5f, 2.0f};
constexpr float kCountFoul[6] = {0.25f, 1.0f, 2.0f, 3.0f, 5.0f, 0.0f};
constexpr float kReachedBonus[4] = {0.0f, 0.05f, 0.2f, 100.0f};
const TUNING_CURVE3 kNearBasket = {25.0f, 40.0f, 99.0f, 0.80f, 0.40f, 0.30f};
const TUNING_CURVE3 kPost = {25.0f, 40.0f, 99.0f, 0.30f, 0.04f, 0.0035f};
const TUNING_CURVE3 kFlagA = {25.0f, 40.0f, 99.0f, 0.60f, 0.20f, 0.03f};
const TUNING_CURVE3 kOther = {25.0f, 40.0f, 99.0f, 0.45f, 0.12f, 0.007f};
// Reach limits by level row (50, 100) and heading column (8192, 16384).
constexpr float kReach[2][2] = {{106.68f, 91.44f}, {91.44f, 76.2f}};

float Now() { return GameTimer_GetRootSeconds(); }
int32_t Rating(const GAME_ACTOR* a, int32_t i) {
  PLAYER_GAME_STATE* s = a && a->kind == ACTOR_KIND_PLAYER ? Player_GetActorGameState(a) : nullptr;
  return s ? Player_GetRating(s, i) : 25;
}
float Time(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->time : 0.0f;
}
int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }

// Clears the lock bit and returns the actor to the standing state.
void Stand(GAME_ACTOR* a) {
  if (!a || !a->anim_state) return;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
}

bool Requested(const GAME_ACTOR* a, int32_t lo, int32_t hi) {
  const int32_t m = a && a->controller ? a->controller->requested_move : 0;
  return m >= lo && m <= hi;
}

// The latched move carried out: the state is chosen again on the step.
void CarryOutLatched(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a->controller;
  Player_StopNamedScript(a);
  c->requested_move = TeamAI_ReachInContact.latched_move;
  if (c->on_move_changed) c->on_move_changed(c, TeamAI_ReachInContact.latched_move);
  a->anim_state->move_index = -1;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_StepActor(a);
}

// A shot or pass asked for (17, 20..41) once no ball-hand event lies ahead:
// the move table's state for it. true when the actor switched.
bool TryRequestedShot(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = a->controller;
  const int32_t m = c ? c->requested_move : 0;
  if (!(m == 17 || (m >= 20 && m <= 41)) || !TeamAI_NoHandEventAhead(a)) return false;
  if (c->on_move_changed) c->on_move_changed(c, m);
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  const ANIM_STATE_DESC* state = Anim_GetMoveState(m);
  return state && MultiAnim_SwitchAnimState(a, state, nullptr);
}

// The state's speed follows the handler's planar motion, in the
// locomotion layer's scale of a velocity to a stick speed.
constexpr float kVelocityToSpeed = 0.004f;
void KeepSpeed(GAME_ACTOR* a) {
  if (!a->physics) return;
  Anim_SetSpeedKeepAngle(a->anim_state,
                         kVelocityToSpeed * Util_Hypot(a->physics->velocity[0], a->physics->velocity[2]));
}

// The hand word's dribble and hand bits (5..9) and bit 31, dropped when the
// defender takes the ball.
constexpr uint32_t kTakenBallBits = 0x3e0u | 0x80000000u;

// The handler's stick turn after his release: none off the ball or with the
// stick at rest.
int32_t HandlerTurn(GAME_ACTOR* a) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder != a || !a->controller || !a->physics) return 0;
  const int32_t e = a->controller->stick_magnitude > 0.45f ? a->controller->stick_angle - a->physics->facing : 0;
  return Ball_TurnActorLimited(e, a);
}

constexpr int32_t kFacingLimit = 17294;  // 95 degrees
constexpr int32_t kLineLimit = 10923;    // 60 degrees
constexpr float kTieBand = 15.24f;
constexpr float kLead = 0.2f;
constexpr float kFresh = 0.2f;
constexpr float kCourtX = 762.0f;
constexpr float kCourtZ = 1432.56f;
constexpr int32_t kDefenderPriority = 2000;
constexpr uint32_t kDefenderContactFlag = 0x20u;

const ANIM_MULTI_ACTOR_ENTRY* Entry(const ANIM_MULTI_CLIP* m, int32_t channel) {
  if (!m || channel < 0 || static_cast<uint32_t>(channel) >= m->actor_count) return nullptr;
  return &Anim_MultiClipEntries(m)[channel];
}
const ANIM_MULTI_ACTOR_ENTRY* Entry(ANIM_REF* ref, int32_t channel) {
  return Entry(ref ? Anim_GetRefMultiAnimation(ref) : nullptr, channel);
}
float Duration(const ANIM_CLIP* c) { return c ? c->duration : 0.0f; }
int32_t HeadingTo(const float a[4], const float b[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(b[0] - a[0], b[2] - a[2]));
}
float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
const float* Pos(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}

// The table of each branch (repeat, main, fallback, wide) and situation
// (double, fast, committed, slow or close, attention, plain); -1 none.
constexpr int32_t kTableOf[REACH_BRANCHES][REACH_SITUATIONS] = {
    {14, 12, -1, -1, 13, -1},
    {15, 2, 8, 10, 7, 3},
    {16, 0, 9, 11, 5, 4},
    {4, 1, -1, 11, 6, 4},
};

// The main branch's tables win the ball.
bool TakesBall(int32_t table) {
  for (int32_t t : kTableOf[REACH_BRANCH_MAIN])
    if (t == table) return true;
  return false;
}

// Where channel 1 starts (and with which heading) when channel 0 starts at
// the base with the heading, the offsets scaled.
bool ChannelOneStart(const ANIM_MULTI_CLIP* m, const float base[4], int32_t heading, float scale, float out[4],
                     int32_t* h) {
  return Actor_GetPairPlace(m, base, heading, scale, 0.0f, 0.0f, out, h) != 0;
}

}  // namespace reach_in_local

namespace RIL = reach_in_local;

void TeamAI_GetChannelLeadPoint(int32_t channel, ANIM_REF* ref, int32_t heading, const float base[4], float out[4]) {
  for (int32_t i = 0; i < 4; ++i) out[i] = base[i];
  const ANIM_MULTI_ACTOR_ENTRY* e = RIL::Entry(ref, channel);
  const ANIM_CLIP* clip = e ? e->clip.get() : nullptr;
  if (!clip) return;
  Anim_ApplyRootMotion(clip, base, 0.0f, std::min(RIL::kLead, RIL::Duration(clip)), heading, 1.0f, out, nullptr, 1);
}

int32_t TeamAI_IsContactEndOnCourt(REACH_IN_ROW* row, const GAME_ACTOR* d, int32_t heading, const float p[4]) {
  if (!row) return 0;
  float end[4] = {p[0], 0.0f, p[2], 1.0f};
  const ANIM_MULTI_ACTOR_ENTRY* e = RIL::Entry(&row->animation, 1);
  const ANIM_CLIP* clip = e ? e->clip.get() : nullptr;
  if (clip) Anim_ApplyRootMotion(clip, p, 0.0f, RIL::Duration(clip), heading, d ? d->scale : 1.0f, end, nullptr, 1);
  return std::fabs(end[0]) < RIL::kCourtX && std::fabs(end[2]) < RIL::kCourtZ ? 1 : 0;
}

void TeamAI_PlayPairAnimation(const ANIM_MULTI_CLIP* m, GAME_ACTOR* a, GAME_ACTOR* b, int32_t heading, float start,
                              float rate, TEAMAI_REACH_IN_CONTACT* contact) {
  const ANIM_MULTI_ACTOR_ENTRY* e0 = RIL::Entry(m, 0);
  const ANIM_MULTI_ACTOR_ENTRY* e1 = RIL::Entry(m, 1);
  if (!a || !b || !e0 || !e1) return;
  // Each actor is turned at once, so the alignment reads the pair's
  // headings from the first frame.
  Anim_TurnActorTo(a, heading);
  Anim_PlayOnActorAuto(a, e0->clip.get(), start, rate, 0);
  TeamAI_ReactToBallContact(a);
  float p[4];
  int32_t h = 0;
  RIL::ChannelOneStart(m, RIL::Pos(a), heading, a->scale, p, &h);
  if (b->physics) Actor_MoveBy(b, p[0] - b->physics->position[0], p[2] - b->physics->position[2]);
  Anim_TurnActorTo(b, h);
  Anim_PlayOnActorAuto(b, e1->clip.get(), start, rate, 0);
  MultiAnim_BindPairAnimation(a, b, m);
  ACTOR_PAIR_ALIGNMENT first_step{};
  ACTOR_PAIR_ALIGNMENT* r = contact ? &contact->alignment : &first_step;
  *r = ACTOR_PAIR_ALIGNMENT{};
  r->start = start;
  Actor_StepPairAlignment(m, a, b, r);
}

void TeamAI_StartPairAnimation(GAME_ACTOR* first, GAME_ACTOR* second, ANIM_MULTI_CLIP* animation, int32_t turn,
                               float start, float rate) {
  if (!first) return;
  TeamAI_PlayPairAnimation(animation, first, second, RIL::Short16(RIL::Facing(first) + turn), start, rate, nullptr);
}

int32_t TeamAI_StartReachInAnimation(GAME_ACTOR* h, GAME_ACTOR* d, REACH_IN_ROW* table, int32_t rows, uint32_t mask,
                                     uint32_t value, uint32_t key, int32_t level, int32_t heading,
                                     const float position[4], uint32_t filter, int32_t tag) {
  if (!h || !d || !table || rows <= 0 || !position) return 0;
  REACH_IN_ROW* best = nullptr;
  float best_d = 0.0f;
  int32_t ties = 0;
  const int32_t to_defender = RIL::HeadingTo(position, RIL::Pos(d));
  for (int32_t i = 0; i < rows; ++i) {
    REACH_IN_ROW& r = table[i];
    if (r.key != key || (r.filter && r.filter != filter) || (r.situation & mask) != value || level < r.min_level)
      continue;
    if (!Anim_GetRefMultiAnimation(&r.animation)) continue;
    float p[4];
    int32_t hh = 0;
    if (!RIL::ChannelOneStart(Anim_GetRefMultiAnimation(&r.animation), position, heading, h->scale, p, &hh))
      continue;
    const float dist = RIL::Planar(p, RIL::Pos(d));
    const int32_t turn = std::abs(RIL::Short16(hh - RIL::Facing(d)));
    if (turn > RIL::kFacingLimit || dist > TeamAI_GetReachLimit(static_cast<float>(level), turn)) continue;
    if (std::abs(RIL::Short16(RIL::HeadingTo(position, p) - to_defender)) > RIL::kLineLimit) continue;
    float lead0[4], lead1[4];
    TeamAI_GetChannelLeadPoint(0, &r.animation, RIL::Facing(h), position, lead0);
    TeamAI_GetChannelLeadPoint(1, &r.animation, hh, p, lead1);
    if (std::abs(RIL::Short16(RIL::HeadingTo(lead0, lead1) - to_defender)) > RIL::kLineLimit) continue;
    if (!TeamAI_IsContactEndOnCourt(&r, d, hh, p)) continue;
    if (best && dist > best_d + RIL::kTieBand) continue;
    if (!best || dist < best_d - RIL::kTieBand) {
      best = &r, best_d = dist, ties = 1;
      continue;
    }
    ++ties;
    if (Util_RandomChance(1.0f / static_cast<float>(ties))) best = &r;
    best_d = std::min(best_d, dist);
  }
  if (!best) return 0;
  TEAMAI_REACH_IN_CONTACT& k = TeamAI_ReachInContact;
  const ANIM_MULTI_ACTOR_ENTRY* e0 = RIL::Entry(&best->animation, 0);
  const float length = RIL::Duration(e0 ? e0->clip.get() : nullptr);
  k.handler = h;
  k.defender = d;
  k.animation = &best->animation;
  k.turn = 0;
  k.handler_release = best->handler_release;
  k.defender_release = best->defender_release;
  k.start_time = std::clamp(best->start_time, 0.0f, length);
  k.end_time = best->end_time <= 0.0f ? length : std::clamp(best->end_time, 0.0f, length);
  k.rate = best->rate;
  k.situation = best->situation;
  k.tag = tag;
  k.foul_word = best->foul_word;
  k.fresh_until = RIL::Now() + RIL::kFresh;
  TeamAI_PlayPairAnimation(Anim_GetRefMultiAnimation(&best->animation), h, d, heading, k.start_time, k.rate, &k);
  for (GAME_ACTOR* a : {h, d})
    if (a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(h, &REACH_IN_HANDLER_STATE);
  Anim_SwitchState(d, &REACH_IN_DEFENDER_STATE);
  if (h->body) h->body->linked_actor = d;
  // The contact names each the other's partner: the defender's contact
  // moment judges his hand on the holder by it.
  if (ActorAiRecord* ai = Actor_GetAiRecord(h)) ai->contact_partner = d;
  if (ActorAiRecord* ai = Actor_GetAiRecord(d)) ai->contact_partner = h;
  if (d->body) {
    d->body->linked_actor = h;
    d->body->flags |= RIL::kDefenderContactFlag;
    d->body->priority = RIL::kDefenderPriority;
  }
  for (GAME_ACTOR* a : {h, d})
    if (a->anim_state) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  // The defender's reach-ins count in his decay record, which the player
  // pass keeps fresh while he plays the pair and lets lapse after it; the
  // steal attempt reads that counter for his repeat reach.
  if (d->anim_state) {
    auto& decay = d->anim_state->decay;
    ++decay.counter;
    decay.counter_stamp = decay.counter == 1 ? RIL::Now() : RIL::Now() + 3.0f;
  }
  return 1;
}

const ANIM_STATE_DESC REACH_IN_HANDLER_STATE = {0x36000000u, nullptr, TeamAI_UpdateReachIn,
                                                TeamAI_FinishReachInHandler, TeamAI_ExitReachInHandler};
const ANIM_STATE_DESC REACH_IN_DEFENDER_STATE = {0x37000000u, nullptr, TeamAI_UpdateReachIn, Anim_DefaultFinish,
                                                 TeamAI_ExitReachInDefender};

REACH_IN_ROW* TeamAI_GetReachInTable(int32_t n) {
  if (n < 0 || n >= REACH_IN_TABLE_COUNT) return nullptr;
  int32_t first = 0;
  for (int32_t i = 0; i < n; ++i) first += REACH_IN_TABLE_ROWS[i];
  return &REACH_IN_TABLES[first];
}

int32_t TeamAI_ResolveReachInTables() {
  for (int32_t n = 0; n < REACH_IN_TABLE_COUNT; ++n) {
    REACH_IN_ROW* table = TeamAI_GetReachInTable(n);
    const uint32_t* names = RIL::TakesBall(n) ? RIL::kSteals : RIL::kJabs;
    int32_t approaches[RIL::kApproaches];
    const int32_t count = RIL::DefaultApproaches(REACH_IN_TABLE_ROWS[n], approaches);
    for (int32_t i = 0; i < count; ++i) {
      const uint32_t name = names[approaches[i]];
      if (table[i].animation.name_hash == 0 || table[i].animation.name_hash == name) table[i] = RIL::DefaultRow(name);
    }
  }
  int32_t resolved = 0;
  for (REACH_IN_ROW& r : REACH_IN_TABLES) {
    if (r.animation.name_hash == 0 || r.animation.name_hash == REACH_IN_NO_ANIMATION) {
      r.animation.animation = nullptr;
      continue;
    }
    resolved += Anim_ResolveNameHash(&r.animation) ? 1 : 0;
  }
  return resolved;
}

int32_t TeamAI_GetReachInTableIndex(int32_t situation, int32_t branch) {
  if (situation < 0 || situation >= REACH_SITUATIONS || branch < 0 || branch >= REACH_BRANCHES) return -1;
  return RIL::kTableOf[branch][situation];
}

int32_t TeamAI_ChooseReach(GAME_ACTOR* h, const ANIM_REACH_TABLE* table, const ANIM_REACH_REQUEST* rq, GAME_ACTOR* d) {
  if (!h || !d || !table || !rq) return 0;
  const int32_t n = TeamAI_GetReachInTableIndex(table->situation, table->branch);
  REACH_IN_ROW* rows = TeamAI_GetReachInTable(n);
  if (!rows) return 0;
  TeamAI_ClearReachInContact();
  TEAMAI_REACH_IN_CONTACT& k = TeamAI_ReachInContact;
  k.steal_table = table->branch == REACH_BRANCH_MAIN ? 1 : 0;
  k.follow_up = k.steal_table;
  uint32_t second = 0;
  const uint32_t now = TeamAI_GetReachInSituation(h, d, &second);
  // A row qualifies when every situation bit it names holds.
  return TeamAI_StartReachInAnimation(h, d, rows, REACH_IN_TABLE_ROWS[n], ~now, 0u, rows[0].key, rq->rating8,
                                      rq->target_angle, rq->position, static_cast<uint32_t>(rq->hand), 0);
}

float TeamAI_GetReachChance(int32_t close, GAME_ACTOR* defender, int32_t buttons, GAME_ACTOR* handler) {
  return TeamAI_GetReachInStealChance(handler, defender, buttons, close);
}

void TeamAI_InstallReachServices() {
  ANIM_DEFENDER_REACH_SERVICES sv = Anim_GetDefenderReachServices();
  sv.TeamAI_GetReachChance = TeamAI_GetReachChance;
  sv.TeamAI_ChooseReach = TeamAI_ChooseReach;
  sv.TeamAI_StartPairAnimation = [](const CONTACT_PAIR_RECORD* pair) {
    if (pair)
      TeamAI_StartPairAnimation(pair->first, pair->second, const_cast<ANIM_MULTI_CLIP*>(pair->animation),
                                pair->choice.turn, 0.0f, 1.0f);
  };
  Anim_SetDefenderReachServices(&sv);
  ANIM_LANE_PAIR_SERVICES lane = Anim_GetLanePairServices();
  lane.TeamAI_StartPairAnimation = TeamAI_StartPairAnimation;
  Anim_SetLanePairServices(&lane);
}

TEAMAI_REACH_IN_CONTACT* TeamAI_GetReachInContact() { return &TeamAI_ReachInContact; }
void TeamAI_ClearReachInContact() { TeamAI_ReachInContact = TEAMAI_REACH_IN_CONTACT{}; }

void TeamAI_SetReachInServices(const TEAMAI_REACH_IN_SERVICES* services) {
  RIL::services = services ? *services : TEAMAI_REACH_IN_SERVICES{};
}
const TEAMAI_REACH_IN_SERVICES& TeamAI_GetReachInServices() { return RIL::services; }

TEAMAI_REACH_IN_WORDS* TeamAI_GetReachInWords(const GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  RIL::WORDS_ENTRY* free_entry = nullptr;
  for (RIL::WORDS_ENTRY& e : RIL::words) {
    if (e.actor == actor) return &e.words;
    if (!e.actor && !free_entry) free_entry = &e;
  }
  if (!free_entry) return nullptr;
  free_entry->actor = actor;
  free_entry->words = TEAMAI_REACH_IN_WORDS{};
  return &free_entry->words;
}
void TeamAI_ResetReachInWords() {
  for (RIL::WORDS_ENTRY& e : RIL::words) e = RIL::WORDS_ENTRY{};
}

float TeamAI_GetReachInStealChance(GAME_ACTOR* h, GAME_ACTOR* d, int32_t flag_a, int32_t flag_b) {
  if (!h || !d) return 0.0f;
  const float c = static_cast<float>(Ball_ApplyWeakHand(h, RIL::Rating(h, 9)));
  const int32_t l = (RIL::Rating(d, 14) + RIL::Rating(d, 25)) / 2;
  const TEAMAI_REACH_IN_WORDS* w = TeamAI_GetReachInWords(h);
  float m = 1.0f;
  if (w && w->protection_until > RIL::Now()) {
    if (GameMode_GetPlayType() == 6 && GameType_IsStarted() && GameType_GetRuleWord(4) < 3 && w->protection > 0.0f)
      return 1.0f;
    m = w->protection + 1.0f;
  }
  const TUNING_CURVE3* curve = flag_b                               ? &RIL::kNearBasket
                               : Anim_GetStateCategory(h) == 0x24 ? &RIL::kPost
                               : flag_a                           ? &RIL::kFlagA
                                                                  : &RIL::kOther;
  const float base = TeamAI_EvalCurve3(curve, c);
  const float shift = std::clamp(static_cast<float>(l - 25) * 0.45f / 70.0f - 0.37f, -0.37f, 0.08f);
  float value = (base + shift) * m;
  if (w && w->reached_until > RIL::Now()) value += RIL::kReachedBonus[std::clamp(w->reached, 0, 3)];
  value = std::clamp(value, 0.01f, 1.0f);
  const float slider = RIL::services.GameType_GetStealSlider ? RIL::services.GameType_GetStealSlider(d) : 0.0f;
  return std::clamp(value + slider, 0.0f, 1.0f);
}

float TeamAI_GetReachLimit(float level, int32_t heading_difference) {
  const float u = std::clamp((level - 50.0f) / 50.0f, 0.0f, 1.0f);
  const float v = std::clamp((static_cast<float>(std::abs(heading_difference)) - 8192.0f) / 8192.0f, 0.0f, 1.0f);
  const float top = RIL::kReach[0][0] + (RIL::kReach[0][1] - RIL::kReach[0][0]) * v;
  const float bottom = RIL::kReach[1][0] + (RIL::kReach[1][1] - RIL::kReach[1][0]) * v;
  return top + (bottom - top) * u;
}

float TeamAI_GetReachInFoulFactor(int32_t count) {
  const float w = TeamAI_ReachInContact.foul_word;
  if (w == 1.0f) return 1.0f;
  const int32_t level = std::clamp(GameMode_GetScaleLevel(), 0, 4);
  return std::clamp(RIL::kScaleFoul[level] * w * RIL::kCountFoul[std::clamp(count, 0, 5)], 0.0f, 1.0f);
}

uint32_t TeamAI_GetReachInSituation(GAME_ACTOR* b, GAME_ACTOR* d, uint32_t* second) {
  if (second) *second = 0;
  if (!b || !d) return 0;
  uint32_t bits = 0;
  const float dist = Player_GetDistanceToAttackBasket(b);
  if (dist < 914.4f) {
    bits |= 0x1u;
    if (dist < 304.8f) bits |= 0x4u;
  }
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* offence = rules ? rules->offence : nullptr;
  if (offence && offence->control && offence->control->phase == 2) bits |= 0x2u;  // fast break
  if (dist > 182.88f) bits |= 0x8u;
  const float speed = d->physics ? Util_Hypot(d->physics->velocity[0], d->physics->velocity[2]) : 0.0f;
  if (speed < 91.44f) bits |= 0x10u;
  if (GameType_GetRuleWord(2) & (1u << 5)) bits |= 0x20u;
  return bits;
}

int32_t TeamAI_NoHandEventAhead(const GAME_ACTOR* a) {
  const ANIM_CLIP* clip = a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
  if (!clip) return 1;
  bool h = a->anim_state && (a->anim_state->flag_word1 & 0x2u);
  if (clip->word_b & ANIM_CLIP_MIRRORED) h = !h;
  return Anim_FindIdAfterTime(clip, h ? 23 : 24, RIL::Time(a)) ? 0 : 1;
}

int32_t TeamAI_IsInReachIn(const GAME_ACTOR* a) {
  return a && a->anim_state && (a->anim_state->desc == &REACH_IN_HANDLER_STATE ||
                                a->anim_state->desc == &REACH_IN_DEFENDER_STATE)
             ? 1
             : 0;
}

int32_t TeamAI_IsStickAway(const GAME_ACTOR* a, float* away) {
  if (!a || !a->controller || !a->physics || !away) return 0;
  const int32_t motion = static_cast<int32_t>(Util_Atan2Angle16(a->physics->velocity[0], a->physics->velocity[2]));
  const int32_t d = std::abs(RIL::Short16(a->controller->stick_angle - motion));
  if (d < RIL::kAwayAngle) {
    *away = 0.0f;
    return 0;
  }
  *away += GameTimer_GetLastStep();
  return *away >= RIL::kAwayTime ? 1 : 0;
}

int32_t TeamAI_UpdateReachIn(GAME_ACTOR* a) {
  TEAMAI_REACH_IN_CONTACT& k = TeamAI_ReachInContact;
  if (!a || !a->anim_state) return 0;
  const float t = RIL::Time(a);
  if (a->anim_state->desc == &REACH_IN_HANDLER_STATE) {
    if (!k.steal_table && !k.foul_checked && GameType_GetCurrentStateId() == GAME_STATE_LIVE && k.defender &&
        RIL::Now() >= k.fresh_until) {
      if (RIL::services.Rules_CheckReachInFoul) RIL::services.Rules_CheckReachInFoul(k.defender);
      k.foul_checked = 1;
    }
    if (t >= k.end_time) {
      RIL::Stand(a);
      if (k.defender && k.defender->anim_state && k.defender->anim_state->desc == &REACH_IN_DEFENDER_STATE)
        RIL::Stand(k.defender);
      return 0;
    }
    if (RIL::Requested(a, 1, 16)) k.latched_move = a->controller->requested_move;
    const bool latched = k.latched_move >= 1 && k.latched_move <= 16;
    if (k.handler_release >= 0.0f && t >= k.handler_release) {
      k.turn = RIL::HandlerTurn(a);
      if (latched) {
        RIL::CarryOutLatched(a);
        return 0;
      }
      if (RIL::TryRequestedShot(a)) return 0;
      if (TeamAI_IsStickAway(a, &k.handler_away)) {
        RIL::Stand(a);
        return 0;
      }
    } else if (latched && k.handler_release < 0.0f) {
      // Before a release time still ahead the latched move waits for it;
      // without one it is carried out at once.
      RIL::CarryOutLatched(a);
      return 0;
    } else if (RIL::TryRequestedShot(a)) {
      return 0;
    }
    RIL::KeepSpeed(a);
    return 0;
  }
  if (a->anim_state->desc != &REACH_IN_DEFENDER_STATE) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball && !GameMode_IsLocalVariant2() && ball->holder && ball->holder->kind == ACTOR_KIND_PLAYER
                      ? ball->holder
                      : nullptr;
  if (!h || !TeamAI_IsInReachIn(h)) {
    RIL::Stand(a);
    return 0;
  }
  if (h == a) {
    // The defender took the ball: his hand word drops the dribble and hand
    // bits and marks the dribble anew.
    a->anim_state->flag_word1 &= ~RIL::kTakenBallBits;
    Anim_StartDribble(a);
    return 0;
  }
  if (h->anim_state->desc != &REACH_IN_HANDLER_STATE) return 0;
  if (k.defender_release < 0.0f || t <= k.defender_release) {
    if (k.turn && a->physics) Anim_TurnActorTo(a, a->physics->facing + k.turn);
    const ANIM_MULTI_CLIP* m = k.animation ? Anim_GetRefMultiAnimation(k.animation) : nullptr;
    Actor_StepPairAlignment(m, h, a, &k.alignment);
    if (Actor_NeedsPairCorrection(&k.alignment)) MultiAnim_CorrectPairPlacement(a, &k.alignment);
  }
  if (k.defender_release >= 0.0f && t >= k.defender_release && TeamAI_IsStickAway(a, &k.defender_away)) {
    RIL::Stand(a);
    RIL::Stand(h);
  }
  return 0;
}

void TeamAI_FinishReachInHandler(GAME_ACTOR* a, const ANIM_CLIP* ended) {
  TeamAI_DropBallOutsidePlay(a);
  TEAMAI_REACH_IN_CONTACT& k = TeamAI_ReachInContact;
  if (k.follow_up && GameType_GetCurrentStateId() != GAME_STATE_LIVE && k.handler &&
      k.handler->kind == ACTOR_KIND_PLAYER && TeamAI_IsInReachIn(k.handler) && k.defender &&
      TeamAI_IsInReachIn(k.defender) && RIL::services.Anim_StartFollowUpPair &&
      RIL::services.Anim_StartFollowUpPair(k.handler, k.defender))
    return;
  Anim_DefaultFinish(a, ended);
}

void TeamAI_DropBallOutsidePlay(GAME_ACTOR* a) {
  if (!a || GameType_GetCurrentStateId() == GAME_STATE_LIVE || GameMode_IsLocalVariant2()) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->holder != a) return;
  Ball_SetHolder(ball, nullptr);
  ball->state = 7;
  ball->last_holder = a;
}

void TeamAI_ExitReachInHandler(GAME_ACTOR* a) {
  TeamAI_DropBallOutsidePlay(a);
  TeamAI_ReachInContact.handler = TeamAI_ReachInContact.defender = nullptr;
  if (ActorAiRecord* ai = Actor_GetAiRecord(a)) ai->contact_partner = nullptr;
  if (a) a->scale = a->base_scale;
  if (a && a->body) {
    a->body->linked_actor = nullptr;
    a->body->flags &= ~RIL::kDefenderContactFlag;
    a->body->priority = 0;
  }
  if (a && a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

void TeamAI_ExitReachInDefender(GAME_ACTOR* a) {
  if (!TeamAI_ReachInContact.steal_table && RIL::services.GameType_RecordReachIn) RIL::services.GameType_RecordReachIn(a);
  TeamAI_ExitReachInHandler(a);
}
