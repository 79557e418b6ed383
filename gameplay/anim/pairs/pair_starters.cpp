#include "gameplay/anim/pairs/pair_starters.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_tables.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/pair_binding.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/reaction_states.h"
#include "gameplay/reactions/tracker_events.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"

const ANIM_STATE_DESC ANIM_STATE_PAIR_CAT2 = {0x02000000u, Anim_EnterCountRepeat, nullptr, Anim_DefaultFinish,
                                              Anim_ExitPairCooldown};
const ANIM_STATE_DESC ANIM_STATE_PATH_CAT2 = {0x02000000u, nullptr, Anim_UpdatePathThenLeave, Anim_DefaultFinish,
                                              Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_PAIR_CAT4 = {0x04000000u, Anim_EnterCountRepeat, nullptr, Anim_DefaultFinish,
                                              Anim_ExitPairCooldown};
const ANIM_STATE_DESC ANIM_STATE_PATH_CAT4 = {0x04000000u, nullptr, Anim_UpdateFollowPath, Anim_DefaultFinish,
                                              Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_PAIR_CAT7 = {0x07000000u, nullptr, nullptr, Anim_DefaultFinish, Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_PATH_CAT7 = {0x07000000u, nullptr, Anim_UpdatePathThenSteer, Anim_DefaultFinish,
                                              Anim_ExitLongPairCooldown};
const ANIM_STATE_DESC ANIM_STATE_SCREEN_MOVER = {0x05000000u, nullptr, Anim_UpdateScreenMover, Anim_DefaultFinish,
                                                 Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_SCREEN_PARTNER = {0x05000000u, nullptr, nullptr, Anim_DefaultFinish,
                                                   Anim_ExitRelease};
const ANIM_STATE_DESC ANIM_STATE_GREETING_PAIR = {0x14000000u, Anim_EnterPostCue18, Anim_UpdateFollowPath,
                                                  Anim_DefaultFinish, Anim_ExitCapturedPath};

namespace pair_starters_local {
// The calls into modules of this layer that exist default to the real ones;
// tests replace them.
ANIM_PAIR_STARTER_SERVICES DefaultServices() {
  ANIM_PAIR_STARTER_SERVICES s{};
  s.Anim_CanReceiveBall = Anim_CanReceiveBall;
  return s;
}
ANIM_PAIR_STARTER_SERVICES services = DefaultServices();

struct ROLL_CACHE {
  const GAME_ACTOR* player;
  uint32_t bits[5];  // per court slot 1..5 of the other; 0 not rolled
};
ROLL_CACHE rolls = {};
uint32_t placement_word = 0;

constexpr float kBasketZ = 1274.445f;
constexpr float kLargest = 3.4028235e38f;
constexpr float kPairBlend = 0.28333f;

constexpr float kContactChance[][2] = {{-74, 1.0f}, {-37, 0.5f}, {0, 0}, {37, 0}, {74, 0}};
constexpr float kRollP1[][2] = {{0, 0.1f}, {25, 0.05f}, {75, 0}, {99, 0}};
constexpr float kRollP2[][2] = {{0, 0}, {25, 0}, {75, 0.05f}, {99, 0.1f}};
constexpr float kRollP3[][2] = {{0, 0.2f}, {25, 0.1f}, {75, 0}, {99, 0}};
constexpr float kRollA[4] = {0, 0.2f, 0.8f, 0.99f};
constexpr float kRollB[4] = {0, 0.25f, 0.99f, 0.99f};
constexpr int32_t kActorReactions[10] = {27, 31, 30, 37, 39, 62, 63, 92, 55, 56};
constexpr int32_t kOtherReactions[8] = {24, 28, 18, 19, 55, 56, 77, 78};

template <size_t N>
float Curve(const float (&t)[N][2], float x) {
  return Util_EvalPointTable(&t[0][0], static_cast<int32_t>(N), x);
}
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
float Now() { return GameTimer_GetRootSeconds(); }
uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
int32_t Direction(const GAME_ACTOR* a) { return Player_GetAttackDirection(a); }
int32_t HeadingToBasket(const GAME_ACTOR* a) {
  return Heading(-a->physics->position[0], static_cast<float>(Direction(a)) * kBasketZ - a->physics->position[2]);
}
float DistanceToBasket(const GAME_ACTOR* a) {
  return Util_Hypot(a->physics->position[0], static_cast<float>(Direction(a)) * kBasketZ - a->physics->position[2]);
}
int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
bool OnCourtPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
bool Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics; }
bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
bool QuietPlayType() {
  const int32_t t = GameMode_GetPlayType();
  return t >= 4 && t <= 6;
}
bool IsMatchActor(const GAME_ACTOR* actor) {
  for (const GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == actor) return true;
  return false;
}
float MeanScale(const GAME_ACTOR* a, const GAME_ACTOR* b) { return (a->scale + b->scale) * 0.5f; }
ANIM_PATH_WORDS* PathWords(GAME_ACTOR* a) { return Anim_StateParams<ANIM_PATH_WORDS>(a->anim_state); }

// The participant's placement onto its slot as the other's path; the
// blend-out as its duration.
void SetPartnerPath(GAME_ACTOR* other, const float placement[2], float duration, GAME_ACTOR* partner) {
  ANIM_PATH_WORDS* w = PathWords(other);
  w->path_dx = placement[0];
  w->path_dz = placement[1];
  w->path_progress = w->path_elapsed = 0.0f;
  w->path_duration = duration;
  w->partner = partner;
}
void ClearPathWords(GAME_ACTOR* a, GAME_ACTOR* partner) {
  ANIM_PATH_WORDS* w = PathWords(a);
  w->path_dx = w->path_dz = w->path_progress = w->path_elapsed = w->path_duration = 0.0f;
  w->partner = partner;
}

int32_t Play(MULTIANIM_PLAYBACK_START* start) {
  return services.MultiAnim_StartPlayback ? services.MultiAnim_StartPlayback(start) : 0;
}
MULTIANIM_PLAYBACK_START Block(const ANIM_MULTI_CLIP* animation, GAME_ACTOR* a, GAME_ACTOR* b, float start,
                               float blend_in, float blend_out, int32_t facing) {
  MULTIANIM_PLAYBACK_START s{};
  s.animation = animation;
  s.actors[0] = a;
  s.actors[1] = b;
  s.count = 2;
  s.start_time = start;
  s.blend_in = blend_in;
  s.blend_out = blend_out;
  s.weight = 1.0f;
  s.scale = MeanScale(a, b);
  s.facing = facing;
  return s;
}
float EventTime(const ANIM_MULTI_CLIP* animation, int32_t id) {
  const ANIM_CLIP* first = Anim_GetMultiClipActorClip(animation, 0);
  return first ? Anim_GetEventTime(first, id) : -1.0f;
}

void RandomReaction(GAME_ACTOR* a, const int32_t* ids, uint32_t count) {
  Anim_ReturnReactionToDefault(a);
  TeamAI_SetReaction(a, 0, ids[Draw() % count], nullptr, 0);
}

void QueueShotReaction(GAME_ACTOR* a) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  if (services.Actor_SetShotReactionRequest) services.Actor_SetShotReactionRequest(a, 0.5f, Now() + 0.3f, 7);
  GAME_ACTOR* h = services.CourtEval_FindShotHelper ? services.CourtEval_FindShotHelper(a, 7) : nullptr;
  if (h && services.Ball_QueueShotReaction) services.Ball_QueueShotReaction(h, a, 7);
}
void ClearPlayerWord(GAME_ACTOR* b) {
  if (OnCourtPlayer(b) && services.TeamAI_ClearPlayerWord) services.TeamAI_ClearPlayerWord(b);
}
}  // namespace pair_starters_local

namespace PST = pair_starters_local;

ANIM_GREETING_ROW ANIM_GREETING_ROWS[ANIM_GREETING_ROW_COUNT] = {
    {{0x38ebef91u, nullptr}, {0x2c781210u, nullptr}, 0.0f, 0.0f},
    {{0x809ad0c2u, nullptr}, {0x6f45910bu, nullptr}, 45.0f, 0.0f},
    {{0x4fd4e441u, nullptr}, {0x1c87473cu, nullptr}, 90.0f, 0.0f},
    {{0x584d6360u, nullptr}, {0xe3b9387eu, nullptr}, 135.0f, 0.0f},
    {{0x1843a243u, nullptr}, {0x971ba808u, nullptr}, 180.0f, 0.0f},
};

void Anim_SetPairStarterServices(const ANIM_PAIR_STARTER_SERVICES* services) {
  PST::services = services ? *services : PST::DefaultServices();
}
ANIM_PAIR_STARTER_SERVICES Anim_GetPairStarterServices() { return PST::services; }

void Anim_ResolveGreetingRows() {
  for (ANIM_GREETING_ROW& r : ANIM_GREETING_ROWS) {
    ANIM_TRAVEL_ROW t{r.a, r.b, r.reach};
    Anim_ResolveFiveRefPairs(&t, 1);
    r.a = t.a;
    r.b = t.b;
    r.reach = t.travel;
  }
}

ANIM_CONTACT_PAIR_WORDS* Anim_ContactPairWords(ANIM_STATE* state) {
  return Anim_StateParams<ANIM_CONTACT_PAIR_WORDS>(state);
}
ANIM_SCREEN_WORDS* Anim_ScreenWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_SCREEN_WORDS>(state); }

// ------------------------------------------------------------ conventions

void Anim_MarkPairHold(GAME_ACTOR* actor, int32_t priority) {
  if (!actor || !actor->body) return;
  actor->body->flags |= ANIM_HOLD_BODY_FLAG;
  actor->body->priority = priority;
}

void Anim_ResetStateInline(GAME_ACTOR* actor, const ANIM_STATE_DESC* state) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !state) return;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  if (s->desc && s->desc->exit) s->desc->exit(actor);
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->time_in_state = 0.0f;
  s->desc = state;
  s->move_index = -1;
  Anim_FillStateParams(s);
  if (state->enter) state->enter(actor);
}

void Anim_ReturnReactionToDefault(GAME_ACTOR* actor) {
  ActorAiRecord* ai = Actor_GetAiRecord(actor);
  if (ai && ai->reaction_time <= PST::Now()) ai->routine_record = &ACTOR_AI_DEFAULT_ROUTINE;
}

void Anim_SetPlantedFoot(GAME_ACTOR* actor, int32_t foot) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  s->planted_foot = foot;
  s->foot_slide[0] = s->foot_slide[1] = 0.0f;
}

void Anim_SetPlacementMarks(GAME_ACTOR* actor) {
  if (!PST::Ready(actor)) return;
  actor->physics->placed_flag = 1;
  Anim_SetPlantedFoot(actor, 0);
  if (!PST::OnCourtPlayer(actor)) return;
  actor->anim_state->placement_marks[0] = actor->anim_state->placement_marks[1] = 1;
  PST::placement_word |= 3u;
}

uint32_t Anim_GetPlacementWord() { return PST::placement_word; }
void Anim_ClearPlacementWord() { PST::placement_word = 0; }

int32_t Anim_GetHandednessMirror(const GAME_ACTOR* actor) {
  const PLAYERDATA* p = actor && actor->kind == ACTOR_KIND_PLAYER ? Actor_GetPlayerRow(actor) : nullptr;
  return p && RosterRecord_GetHandedness(p) == 1 ? 1 : 0;
}

// ------------------------------------------------------------ contact pair

int32_t Anim_StartContactPair(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t use_event) {
  if (!PST::Ready(actor) || !PST::Ready(other) || !PST::services.dribble_state) return 0;
  const int32_t a = PST::HeadingToBasket(actor);
  const int32_t m = Anim_GetHandednessMirror(actor);
  const ANIM_CONTACT_CANDIDATE* c = PST::services.Anim_FindContactCandidate
                                        ? PST::services.Anim_FindContactCandidate(actor, other, a, m, use_event)
                                        : Anim_FindContactCandidate(actor, other, a, m, use_event);
  if (!c) return 0;
  ANIM_MULTI_CLIP* animation = m ? c->mirrored : c->animation;
  if (!animation) return 0;

  ANIM_STATE* s = actor->anim_state;
  if (Anim_GetStateCategory(actor) == 3) {
    GAME_ACTOR* before = Anim_ContactPairWords(s)->other;
    if (before && PST::IsMatchActor(before) && before->anim_state) before->anim_state->pair_cooldown = PST::Now() + 0.5f;
  }
  Anim_ResetStateInline(actor, PST::services.dribble_state);
  PST::Lock(actor);
  Anim_ResetStateInline(other, &ANIM_STATE_CONTACT_SLIDE);
  PST::Lock(other);
  Anim_MarkPairHold(actor, ANIM_HOLD_PRIORITY_PAIR);
  Anim_MarkPairHold(other, ANIM_HOLD_PRIORITY_PAIR);
  PST::RandomReaction(actor, PST::kActorReactions, 10);
  PST::RandomReaction(other, PST::kOtherReactions, 8);

  const float start = use_event ? std::fmax(PST::EventTime(animation, 38), 0.0f) : 0.0f;
  MULTIANIM_PLAYBACK_START block = PST::Block(animation, actor, other, start, 0.3f, 0.3f, a);
  ANIM_CONTACT_SLIDE_WORDS* ow = Anim_StateParams<ANIM_CONTACT_SLIDE_WORDS>(other->anim_state);
  // Without both taken the slide gets no displacement rather than the
  // reset fill, which would throw the other across the court.
  if (PST::Play(&block) && block.taken >= 2)
    ow->path = ANIM_PATH{block.offsets[1][0], block.offsets[1][1], 0.0f, 0.0f, 0.3f};
  else
    ow->path = ANIM_PATH{0.0f, 0.0f, 0.0f, 0.0f, 0.3f};
  other->anim_state->pair_partner = actor;
  actor->anim_state->pair_partner = other;

  ANIM_CONTACT_PAIR_WORDS* w = Anim_ContactPairWords(s);
  *w = ANIM_CONTACT_PAIR_WORDS{};
  const ACTOR_CONTROLLER* ctl = actor->controller;
  w->stick_magnitude = ctl ? ctl->stick_magnitude : 0.0f;
  w->stick_angle = ctl ? ctl->stick_angle : 0;
  w->candidate = c;
  w->mirror = m;
  w->other = other;
  if ((animation->first_word & (1u << 24)) && PST::services.Anim_RaiseAttention)
    PST::services.Anim_RaiseAttention(actor);
  s->queued_move = 0;
  s->queued_move_argument = 0;
  w->kind_value = c->kind_value;
  ow->slide_kind = c->kind_value;

  w->contact_flag = 0;
  if (!PST::QuietPlayType())
    w->contact_flag = Util_RandomChance(PST::Curve(PST::kContactChance,
                                                   static_cast<float>(PST::Rating(actor, 8) - PST::Rating(other, 12))));
  return 1;
}

// ------------------------------------------------------------ receive rolls

void Anim_ResetReceiveRolls() { PST::rolls = PST::ROLL_CACHE{}; }

uint32_t Anim_GetReceiveRollBits(GAME_ACTOR* player, GAME_ACTOR* other) {
  if (PST::rolls.player != player) {
    PST::rolls = PST::ROLL_CACHE{};
    PST::rolls.player = player;
  }
  const int32_t slot = other ? Actor_GetCourtSlot(other) : 0;
  uint32_t* cell = slot >= 1 && slot <= 5 ? &PST::rolls.bits[slot - 1] : nullptr;
  if (cell && *cell) return *cell;

  const float r = static_cast<float>(PST::Rating(player, 8));
  const int32_t n = MultiAnim_GetRecentMoveCount(player);
  const int32_t k = n < 0 ? 0 : (n > 3 ? 3 : n);
  float c1 = std::fmin(PST::kRollA[k] + PST::Curve(PST::kRollP1, r), 1.0f);
  float c2 = PST::Curve(PST::kRollP2, r);
  float c3 = std::fmin(PST::Curve(PST::kRollP3, r) + PST::kRollB[k], 1.0f);
  if (PST::QuietPlayType()) c1 = c2 = c3 = 0.0f;
  uint32_t bits = 8;
  if (!Util_RandomChance(c1)) bits |= 1;
  if (!Util_RandomChance(c2)) bits |= 2;
  if (!Util_RandomChance(c3)) bits |= 4;
  if (cell) *cell = bits;
  return bits;
}

// ------------------------------------------------------------ placement pair

int32_t Anim_PickPairPlacementRow(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t heading, uint32_t excluded,
                                  int32_t mirrored) {
  if (!PST::Ready(actor) || !PST::Ready(other)) return -1;
  float sa, ca;
  Util_AngleSinCos(-heading, &sa, &ca);
  const float dx = other->physics->position[0] - actor->physics->position[0];
  const float dz = other->physics->position[2] - actor->physics->position[2];
  const float m = dx * ca + dz * sa;
  const float o = -dx * sa + dz * ca;
  const int32_t dir = PST::Direction(actor);
  const bool attack_half = static_cast<float>(dir) * actor->physics->position[2] > 0.0f;
  const int32_t v = attack_half ? PST::HeadingToBasket(actor) : (dir < 1 ? 0x8000 : 0);
  int32_t w = PST::Short(heading - v);
  int32_t f = PST::Short(v + (dir < 1 ? 0x8000 : 0));
  if (mirrored) {
    w = -w;
    f = -f;
  }
  const float d = PST::DistanceToBasket(actor);
  float g = 0.5f;
  if (PST::OnCourtPlayer(actor)) g = std::fmin(std::fmax((PST::Rating(actor, 8) - 40) * 0.04f, 0.0f), 1.0f);
  const int32_t other_facing = Anim_GetActorFacing(other);
  int32_t best = -1;
  float best_cost = PST::kLargest;
  const ANIM_TURN_TABLE& rows = Anim_GetModuleTables()->turn_rows;
  for (int32_t i = 0; rows.rows && i < rows.count; ++i) {
    const ANIM_TURN_ROW& r = rows.rows[i];
    if (r.flags & excluded) continue;
    if (d < r.min_distance || d > r.near_limit + (r.far_limit - r.near_limit) * g) continue;
    if (w < r.w_range[0] || w > r.w_range[1] || f < r.f_range[0] || f > r.f_range[1]) continue;
    const float rx = mirrored ? -r.offset_x : r.offset_x;
    const int32_t ra = mirrored ? -r.angle : r.angle;
    float cost = ((rx - m) * (rx - m) + (r.offset_z - o) * (r.offset_z - o)) / 3716.1216f;
    const int32_t turn = std::abs(PST::Short(other_facing - heading - ra));
    if (turn < 16385) {
      const float t = static_cast<float>(turn) / 16384.0f;
      cost += t * t;
    }
    if (cost < best_cost) {
      best_cost = cost;
      best = i;
    }
  }
  return best;
}

GAME_ACTOR* Anim_FindOpponentAhead(GAME_ACTOR* actor, int32_t toward_basket) {
  if (!PST::Ready(actor) || !actor->team || !actor->team->opponent) return nullptr;
  const int32_t ref = toward_basket ? PST::HeadingToBasket(actor)
                                    : PST::Heading(actor->physics->velocity[0], actor->physics->velocity[2]);
  GAME_ACTOR* best = nullptr;
  float best_cost = PST::kLargest;
  for (GAME_ACTOR* q = actor->team->opponent->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (!q->physics) continue;
    const float dist = Player_GetDistanceTo(actor, q);
    if (dist > 137.16f) continue;
    const float t = static_cast<float>(std::abs(PST::Short(Player_GetAngleTo(actor, q) - ref))) / 16384.0f;
    const float cost = (dist / 121.92f) * (dist / 121.92f) + t * t;
    if (cost < best_cost) {
      best_cost = cost;
      best = q;
    }
  }
  return best;
}

int32_t Anim_StartPlacementPair(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t excluded) {
  if (!PST::Ready(a) || !PST::Ready(b) || !a->controller) return 0;
  const int32_t d = PST::Heading(a->physics->velocity[0], a->physics->velocity[2]);
  if (std::abs(PST::Short(a->controller->stick_angle - d)) >= 27308) return 0;
  const int32_t m = Anim_GetHandednessMirror(a);
  const int32_t i = Anim_PickPairPlacementRow(a, b, d, excluded, m);
  if (i < 0) return 0;
  const ANIM_TURN_ROW& row = Anim_GetModuleTables()->turn_rows.rows[i];
  ANIM_MULTI_CLIP* animation = row.pair ? Anim_GetRefMultiAnimation(&row.pair[m ? 1 : 0]) : nullptr;
  if (!animation) return 0;

  const ANIM_STATE_DESC* sa = &ANIM_STATE_PAIR_CAT2;
  const ANIM_STATE_DESC* sb = &ANIM_STATE_PATH_CAT2;
  if (row.flags & ANIM_PLACEMENT_NEAR_FLAG) {
    sa = &ANIM_STATE_PAIR_CAT4;
    sb = &ANIM_STATE_PATH_CAT4;
  } else if (row.flags & ANIM_PLACEMENT_FAR_FLAG) {
    sa = &ANIM_STATE_PAIR_CAT7;
    sb = &ANIM_STATE_PATH_CAT7;
  }
  PST::Unlock(a);
  Anim_SwitchState(a, sa);
  PST::Unlock(b);
  Anim_SwitchState(b, sb);
  PST::Lock(a);
  PST::Lock(b);
  Anim_ClearRootMotionAdjust(a);
  Anim_ClearRootMotionAdjust(b);
  Anim_MarkPairHold(a, ANIM_HOLD_PRIORITY_PAIR);
  Anim_MarkPairHold(b, ANIM_HOLD_PRIORITY_PAIR);

  const int32_t angle = m ? -row.angle : row.angle;
  MULTIANIM_PLAYBACK_START block =
      PST::Block(animation, a, b, 0.0f, PST::kPairBlend, PST::kPairBlend, PST::Short(d - angle));
  const int32_t taken = PST::Play(&block);
  PST::ClearPathWords(a, b);
  const float contact = PST::EventTime(animation, 95);
  const float placement[2] = {taken ? block.offsets[1][0] : 0.0f, taken ? block.offsets[1][1] : 0.0f};
  PST::SetPartnerPath(b, placement, contact >= 0.0f ? contact : PST::kPairBlend, a);
  a->anim_state->pair_partner = b;
  b->anim_state->pair_partner = a;

  if (PST::services.Anim_FireEventsBefore) PST::services.Anim_FireEventsBefore(a);
  if (PST::services.TeamAI_RefreshReaction) PST::services.TeamAI_RefreshReaction(a, 1);
  PST::RandomReaction(b, PST::kOtherReactions, 8);
  PST::QueueShotReaction(a);
  return 1;
}

int32_t Anim_TryPlacementPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t flag) {
  if (!PST::Ready(a) || !PST::Ready(b)) return 0;
  if (!PST::services.Anim_CanReceiveBall || !PST::services.Anim_CanReceiveBall(b, 0, a)) return 0;
  const float z = a->physics->position[2] * static_cast<float>(a->team ? Actor_GetAttackDirection(a->team) : 1);
  const bool deep = z < -121.92f || z > 0.0f;
  const bool wide = z < -30.48f || z > 76.2f;
  uint32_t e = Anim_GetReceiveRollBits(a, b);
  if (Anim_GetStateCategory(a) == 7) e |= 2u;
  // The wide attempt allows no row (every row carries flag 1, 2 or 4), so
  // it never starts a pair; it is kept for the draw order it does not
  // change.
  const int32_t started = Anim_StartPlacementPair(a, b, e) || (deep && Anim_StartContactPair(a, b, flag)) ||
                          (wide && Anim_StartPlacementPair(a, b, ~8u));
  if (!started) return 0;
  PST::ClearPlayerWord(b);
  return 1;
}

int32_t Anim_TryPlacementPairAhead(GAME_ACTOR* a) {
  GAME_ACTOR* b = Anim_FindOpponentAhead(a, 0);
  return b && Anim_TryPlacementPair(a, b, 0) ? 1 : 0;
}

// ------------------------------------------------------------ screen

int32_t Anim_StartScreenContact(GAME_ACTOR* mover, GAME_ACTOR* other) {
  if (!PST::Ready(mover) || !PST::Ready(other) || !mover->controller || !other->controller) return 0;
  if (PST::Locked(mover) || PST::Locked(other)) return 0;
  ANIM_STATE* ms = mover->anim_state;
  if (!Anim_IsStateFlag20Set(ms)) return 0;
  if (!mover->anim_player || !(mover->anim_player->clip_word & 0x50u)) return 0;
  if (ms->prev_desc == &ANIM_STATE_SCREEN_MOVER && ms->time_in_state < 1.0f &&
      !(PST::services.MultiAnim_PassesSecondContact && PST::services.MultiAnim_PassesSecondContact(mover, other)))
    return 0;
  GAME_ACTOR* opp = Actor_GetOpponent(other);
  if (opp && opp != mover && Behavior_GetMatchupActor(other) != opp)
    return 0;
  if (std::abs(PST::Short(Anim_GetActorFacing(other) - Player_GetAngleTo(other, mover))) >= 10924) return 0;

  const ACTOR_CONTROLLER* mc = mover->controller;
  const ACTOR_CONTROLLER* oc = other->controller;
  auto stick = [](const ACTOR_CONTROLLER* c, float out[2]) {
    float s, k;
    Util_AngleSinCos(c->stick_angle, &s, &k);
    out[0] = c->stick_magnitude * s;
    out[1] = c->stick_magnitude * k;
  };
  float vm[2], vo[2];
  stick(mc, vm);
  stick(oc, vo);
  const float d[2] = {mover->physics->position[0] - other->physics->position[0],
                      mover->physics->position[2] - other->physics->position[2]};
  if (oc->stick_magnitude > 0.0f && !(vo[0] * d[0] + vo[1] * d[1] > 0.0f)) return 0;
  if (!((vo[0] - vm[0]) * d[0] + (vo[1] - vm[1]) * d[1] >= 0.2f)) return 0;

  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const int32_t a = PST::Heading(basket[0] - mover->physics->position[0], basket[2] - mover->physics->position[2]);
  const int32_t m = Anim_GetHandednessMirror(mover);
  auto search = [&](int32_t need_inside) {
    return PST::services.Anim_FindScreenCandidate ? PST::services.Anim_FindScreenCandidate(a, other, mover, m, need_inside)
                                                  : Anim_FindScreenCandidate(a, other, mover, m, need_inside);
  };
  const ANIM_SCREEN_ROW* row = search(0);
  if (!row) return 0;
  if (!row->stays_inside) {
    float s, c;
    Util_AngleSinCos(a, &s, &c);
    const float ex = m ? -row->root_end_x : row->root_end_x;
    const float end[4] = {mover->physics->position[0] + ex * c + row->root_end_z * s, 0.0f,
                          mover->physics->position[2] - ex * s + row->root_end_z * c, 1.0f};
    const bool rule = PST::services.Rules_GetCourtRuleFlag && PST::services.Rules_GetCourtRuleFlag();
    if (!Player_IsInsideCourt(end, -121.92f) ||
        (!rule && end[2] * static_cast<float>(PST::Direction(mover)) < 121.92f)) {
      if (const ANIM_SCREEN_ROW* inside = search(1)) row = inside;
    }
  }
  ANIM_MULTI_CLIP* animation = Anim_GetRefMultiAnimation(const_cast<ANIM_REF*>(&row->ref));
  if (animation && m) animation = animation->link.get();
  if (!animation) return 0;

  PST::Unlock(mover);
  Anim_SwitchState(mover, &ANIM_STATE_SCREEN_MOVER);
  PST::Unlock(other);
  Anim_SwitchState(other, &ANIM_STATE_SCREEN_PARTNER);
  PST::Lock(mover);
  PST::Lock(other);
  *Anim_ScreenWords(mover->anim_state) = ANIM_SCREEN_WORDS{};
  *Anim_ScreenWords(other->anim_state) = ANIM_SCREEN_WORDS{};
  Anim_MarkPairHold(mover, ANIM_HOLD_PRIORITY_PAIR);
  Anim_MarkPairHold(other, ANIM_HOLD_PRIORITY_PAIR);

  MULTIANIM_PLAYBACK_START block = PST::Block(animation, mover, other, 0.0f, 0.0f, 0.0f, a);
  const int32_t taken = PST::Play(&block);
  Anim_ScreenWords(mover->anim_state)->partner = other;
  const float placement[2] = {taken ? block.offsets[1][0] : 0.0f, taken ? block.offsets[1][1] : 0.0f};
  PST::SetPartnerPath(other, placement, 0.3f, mover);
  mover->anim_state->pair_partner = other;
  other->anim_state->pair_partner = mover;
  GameType_OnTrackersScreenContact(mover, other);
  return 1;
}

int32_t Anim_UpdateScreenMover(GAME_ACTOR* actor) {
  if (!PST::Ready(actor)) return 0;
  ANIM_SCREEN_WORDS* w = Anim_ScreenWords(actor->anim_state);
  const float dt = GameTimer_GetLastStep();
  w->elapsed += dt;
  Anim_AdvanceAlongPath(actor, 0, w->elapsed, w->duration, w->dx, w->dz, &w->progress);
  const ACTOR_CONTROLLER* c = actor->controller;
  const bool playing_free = !actor->anim_player || !(actor->anim_player->player_flags & 1u);
  if (!c || !playing_free || c->stick_magnitude < 0.9f || !w->partner || !w->partner->physics) return 0;
  if (std::abs(PST::Short(c->stick_angle - Player_GetAngleTo(actor, w->partner))) >= 21846)
    w->away_time += dt;
  else
    w->away_time = 0.0f;
  if (!w->may_leave || w->away_time < 0.083333336f) return 0;
  GAME_ACTOR* partner = w->partner;
  if (partner->anim_state && Anim_GetStateCategory(partner) == 5) {
    PST::Unlock(partner);
    Anim_SwitchState(partner, &ANIM_STATE_MOVE);
  }
  PST::Unlock(actor);
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  return 1;
}

// ------------------------------------------------------------ greeting

int32_t Anim_StartGreeting(GAME_ACTOR* mate) {
  const int32_t type = GameMode_GetPlayType();
  if (type >= 3 && type <= 6) return 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!PST::OnCourtPlayer(holder) || !PST::Ready(holder) || holder->anim_state->desc != &ANIM_STATE_GREETING)
    return 0;
  if (!PST::OnCourtPlayer(mate) || !PST::Ready(mate) || mate == holder) return 0;

  const int32_t d = PST::Short(Anim_GetActorFacing(holder) - Player_GetAngleTo(holder, mate));
  const ANIM_GREETING_ROW* best = nullptr;
  int32_t best_sign = 1;
  int32_t best_gap = 0x10000;
  for (const ANIM_GREETING_ROW& r : ANIM_GREETING_ROWS)
    for (int32_t sign : {1, -1}) {
      const int32_t gap = std::abs(PST::Short(sign * Util_DegreesToAngle16(r.angle) - d));
      if (gap < best_gap) {
        best_gap = gap;
        best = &r;
        best_sign = sign;
      }
    }
  const float scale = PST::MeanScale(holder, mate);
  if (!best || !(best->reach * scale > 0.0f)) return 0;
  const float ratio = Player_GetDistanceTo(holder, mate) / (best->reach * scale);
  if (ratio > 1.1f) return 0;
  ANIM_MULTI_CLIP* animation =
      Anim_GetRefMultiAnimation(const_cast<ANIM_REF*>(best_sign > 0 ? &best->a : &best->b));
  const ANIM_CLIP* first = Anim_GetMultiClipActorClip(animation, 0);
  if (!first) return 0;

  if (!MultiAnim_SwitchAnimState(mate, &ANIM_STATE_GREETING_PAIR, nullptr)) return 0;
  PST::Unlock(holder);
  MultiAnim_SwitchAnimState(holder, &ANIM_STATE_GREETING_PAIR, nullptr);
  PST::Lock(holder);
  PST::Lock(mate);

  const float start = std::fmax(0.0f, 0.3f - 0.3f * ratio);
  MULTIANIM_PLAYBACK_START block = PST::Block(animation, holder, mate, start, 0.2f, 0.2f,
                                              PST::Short(Anim_GetActorFacing(holder) - Anim_SampleRootAngle(first, 0.0f)));
  const int32_t taken = PST::Play(&block);
  const float none[2] = {0.0f, 0.0f};
  PST::SetPartnerPath(holder, none, 0.2f, mate);
  const float placement[2] = {taken ? block.offsets[1][0] : 0.0f, taken ? block.offsets[1][1] : 0.0f};
  PST::SetPartnerPath(mate, placement, 0.2f, holder);
  holder->anim_state->pair_partner = mate;
  mate->anim_state->pair_partner = holder;
  TeamAI_SetReactionState(holder, 18);
  TeamAI_SetReactionState(mate, 18);
  Anim_MarkPairHold(holder, ANIM_HOLD_PRIORITY_GREETING);
  Anim_MarkPairHold(mate, ANIM_HOLD_PRIORITY_GREETING);
  return 1;
}

// ------------------------------------------------------------ facing pair

int32_t Anim_StartFacingPair(GAME_ACTOR* actor, GAME_ACTOR* other) {
  if (!PST::Ready(actor) || !PST::Ready(other)) return 0;
  if (PST::services.Presentation_IsFrozen && PST::services.Presentation_IsFrozen()) return 0;
  ANIM_MULTI_CLIP* animation =
      PST::services.Anim_FindFacingPairCandidate ? PST::services.Anim_FindFacingPairCandidate(actor, other)
                                                 : Anim_FindFacingPairCandidate(actor, other);
  if (!animation) return 0;
  MULTIANIM_PLAYBACK_START block = PST::Block(animation, actor, other, 0.0f, 0.3f, 0.3f, Anim_GetActorFacing(actor));
  const int32_t taken = PST::Play(&block);

  alignas(16) uint8_t mine[ANIM_STATE_PARAMS_BYTES];
  alignas(16) uint8_t theirs[ANIM_STATE_PARAMS_BYTES];
  std::memset(mine, ANIM_STATE_PARAMS_FILL, sizeof(mine));
  std::memset(theirs, ANIM_STATE_PARAMS_FILL, sizeof(theirs));
  ANIM_OPTIONAL_PATH_WORDS wa, wb;
  std::memcpy(&wa, mine, sizeof(wa));
  std::memcpy(&wb, theirs, sizeof(wb));
  wa.words[1] = 0;
  wa.active = 0;
  wb.words[1] = 0;
  wb.path = ANIM_PATH{taken ? block.offsets[1][0] : 0.0f, taken ? block.offsets[1][1] : 0.0f, 0.0f, 0.0f, 2.0f};
  wb.active = 1;
  std::memcpy(mine, &wa, sizeof(wa));
  std::memcpy(theirs, &wb, sizeof(wb));
  PST::Unlock(actor);
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_OPTIONAL_PATH, mine);
  PST::Unlock(other);
  MultiAnim_SwitchAnimState(other, &ANIM_STATE_OPTIONAL_PATH, theirs);
  return 1;
}

// ------------------------------------------------------------ single-actor starters

void Anim_StartSideClip(int32_t heading, GAME_ACTOR* actor, const ANIM_CLIP* clip, float start_time, float speed,
                        float path_duration, const float displacement[2]) {
  if (!PST::Ready(actor) || !clip || !displacement) return;
  alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof(block));
  ANIM_APPROACH_WORDS w;
  std::memcpy(&w, block, sizeof(w));
  w.path = ANIM_PATH{displacement[0], displacement[1], 0.0f, 0.0f, path_duration};
  std::memcpy(block, &w, sizeof(w));
  PST::Unlock(actor);
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_SIDE_PATH, block);
  Anim_PlayOnActorSimple(actor, clip, start_time, 1.0f / 3.0f, speed, PST::Short(heading - Anim_GetActorFacing(actor)),
                         1, 0, nullptr);
}

void Anim_StartContestPair(GAME_ACTOR* first) {
  const ANIM_CONTEST_SETUP* k = PST::services.Contest_GetSetup ? PST::services.Contest_GetSetup() : nullptr;
  if (!k || !PST::Ready(first)) return;
  GAME_ACTOR* second = PST::Ready(k->second) ? k->second : nullptr;
  auto to_target = [](const GAME_ACTOR* x, const float* t, float out[2]) {
    out[0] = t[0] - x->physics->position[0];
    out[1] = t[2] - x->physics->position[2];
  };
  float d[2];
  if (second) {
    second->scale = first->scale;
    to_target(second, k->targets[1], d);
    Anim_StartSideClip(Anim_GetActorFacing(second) + k->heading_offsets[1], second, k->clips[1], k->start_time, 1.0f,
                       0.25f, d);
    Anim_TurnActorTo(second, k->facings[1]);
    Anim_ClearRootMotionAdjust(second);
    Anim_MarkPairHold(second, ANIM_HOLD_PRIORITY_PAIR);
  }
  alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memcpy(block, k->block, sizeof(block));
  ANIM_APPROACH_WORDS w;
  std::memcpy(&w, block, sizeof(w));
  w.facing = Anim_GetActorFacing(first) + k->facings[0];
  std::memcpy(block, &w, sizeof(w));
  const int32_t zero = 0;
  std::memcpy(block + 73 * 4, &zero, 4);

  PST::Unlock(first);
  to_target(first, k->targets[0], d);
  Anim_StartSideClip(Anim_GetActorFacing(first) + k->heading_offsets[0], first, k->clips[0], k->start_time, 1.0f,
                     0.25f, d);
  Anim_TurnActorTo(first, k->facings[0]);
  PST::Unlock(first);
  MultiAnim_SwitchAnimState(first, &ANIM_STATE_APPROACH_JUMP, block);
  Anim_ClearRootMotionAdjust(first);
  Anim_MarkPairHold(first, second ? ANIM_HOLD_PRIORITY_PAIR : ANIM_HOLD_PRIORITY_CONTEST);
  if (second && first->body && second->body) {
    GAME_ACTOR* const group[2] = {first, second};
    Actor_LinkActors(group, 2);
  }
}

int32_t Anim_HasLandingPair(GAME_ACTOR* actor, GAME_ACTOR* other, ANIM_LANDING_PAIR_RESULT* result) {
  if (!PST::Ready(actor) || actor->anim_state->desc != &ANIM_STATE_LANDING_LEAD_IN) return 0;
  const int32_t* words = Anim_StateParams<int32_t>(actor->anim_state);
  uint32_t mask = 0, value = 0;
  if (!Anim_GetLandingSituationBits(&mask, &value, words[0], words[1])) return 0;
  const void* best = nullptr;
  const float score = PST::services.Anim_FindWalkPair
                          ? PST::services.Anim_FindWalkPair(actor, other, mask, value, &best)
                          : PST::kLargest;
  if (result) *result = ANIM_LANDING_PAIR_RESULT{best, score};
  return score != PST::kLargest ? 1 : 0;
}

int32_t Anim_StartLandingCandidate(GAME_ACTOR* actor, int32_t landing_kind) {
  const int32_t state = GameType_GetCurrentStateId();
  if (!PST::Ready(actor) || state == GAME_STATE_DEAD_BALL || state == GAME_STATE_LIVE) return 0;
  const uint8_t* list = nullptr;
  int32_t count = 0;
  Anim_GetCandidateList(landing_kind, &list, &count);
  if (!list || count <= 0) return 0;
  const void* best = nullptr;
  const float score = PST::services.MultiAnim_SearchCandidates
                          ? PST::services.MultiAnim_SearchCandidates(actor, list, count, &best)
                          : PST::kLargest;
  if (score > 80.0f || !best || !PST::services.MultiAnim_StartGroupLanding) return 0;
  return PST::services.MultiAnim_StartGroupLanding(actor, best);
}

int32_t Anim_ForceUserIntoClip(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t entry_index) {
  if (!PST::Ready(actor) || !PST::Ready(other) || !actor->controller || !other->controller) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  if (c->user_slot == -1) return 0;
  if (other->controller->user_slot != -1 && other->controller->assist_flags == 0) return 0;
  if (PST::Locked(other)) {
    if (Anim_GetStateCategory(other) != 0x4C) return 0;
    PST::Unlock(other);
  }
  const ANIM_STATE_DESC* forced = PST::services.forced_clip_state;
  const int32_t s = c->user_slot;
  const float v = PST::services.Presentation_GetSlotEntryFloatAt
                      ? PST::services.Presentation_GetSlotEntryFloatAt(s, entry_index)
                      : 0.0f;
  if (v < 0.5f || !forced) return 0;
  const int32_t base = PST::services.Presentation_GetSlotBaseWord ? PST::services.Presentation_GetSlotBaseWord(s) : 0;
  const int32_t add =
      PST::services.Presentation_GetSlotEntryIntAt ? PST::services.Presentation_GetSlotEntryIntAt(s, entry_index) : 0;
  other->controller->stick_angle = (base + add) & 0xffff;
  other->controller->stick_magnitude = v;
  Anim_SwitchState(other, forced, 0);
  return other->anim_state->desc == forced ? 1 : 0;
}

void Anim_ResumeCoast(GAME_ACTOR* actor) {
  if (!PST::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  if (s->hold_mark_flag) Anim_ClearHoldMark(s);
  if (!actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  if (Anim_ActorHoldsBall(actor)) return;
  if (!(Anim_StateParams<ANIM_COAST_WORDS>(s)->clip_flags & (1u << 9))) return;
  PST::Unlock(actor);
  alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memcpy(block, s->params, sizeof(block));
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_COAST, block);
}

void Anim_ResumeCoastNow(GAME_ACTOR* actor) {
  if (!PST::Ready(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  Anim_StateParams<ANIM_COAST_WORDS>(s)->paused = 1;
  if (Anim_ActorHoldsBall(actor)) return;
  PST::Unlock(actor);
  alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memcpy(block, s->params, sizeof(block));
  MultiAnim_SwitchAnimState(actor, &ANIM_STATE_COAST, block);
}
