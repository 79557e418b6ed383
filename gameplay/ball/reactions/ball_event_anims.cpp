#include "gameplay/ball/reactions/ball_event_anims.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/ball/core/ball_routines.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "engine/math/random.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace ball_event_anims_local {
constexpr float kBasketZ = 1274.445f;
// The module's references, resolved on each use: a package that unloads
// leaves no clip behind in them.
ANIM_REF toward[2] = {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}};
ANIM_REF fixed = {ANIM_NO_ANIMATION_HASH, {}};
ANIM_REF tap = {ANIM_NO_ANIMATION_HASH, {}};

BALL_REACH_SEAMS reach_seams = {};
BALL_REACTION_SEAMS reaction_seams = {};
std::vector<BALL_REACTION_ROW> reaction_rows[BALL_REACTION_CLASSES];
constexpr float kReactionBlend = 0.2f;
constexpr float kRootWindow = 1.0f / 3.0f;
constexpr uint32_t kArmHigh = 0x180000u, kArmLow = 0x6000u;
constexpr float kTapReach = 36.576f, kTapRise = 213.36f;

int32_t Usable(const GAME_ACTOR* a) { return a && a->anim_state && a->anim_player && a->physics; }
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void PlayPlain(GAME_ACTOR* a, const ANIM_CLIP* clip) {
  if (clip) Anim_PlayOnActorSimple(a, clip, 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
}
}  // namespace ball_event_anims_local
namespace BEA = ball_event_anims_local;

void Ball_ResolveAnimRefs(BALL_ANIM_REF_ENTRY* table, int32_t count) {
  if (!table) return;
  for (int32_t i = 0; i < count; ++i) {
    BALL_ANIM_REF_ENTRY& e = table[i];
    ANIM_REF cell = {e.name_hash, {}};
    e.resource = Anim_ResolveNameHash(&cell);
    e.distance = 0.0f;
    e.turn = e.end_turn = 0;
    if (!e.resource) continue;
    const ANIM_ROOT_SAMPLE end = Anim_SampleRoot(e.resource, e.resource->duration);
    e.distance = std::sqrt(end.x * end.x + end.z * end.z);
    e.turn = static_cast<int32_t>(Util_Atan2Angle16(end.x, end.z)) & 0xffff;
    e.end_turn = static_cast<int16_t>(static_cast<uint16_t>(end.heading - e.turn));
  }
}

void Ball_SetEventAnimNames(const BALL_EVENT_ANIM_NAMES* names) {
  const BALL_EVENT_ANIM_NAMES none = {{ANIM_NO_ANIMATION_HASH, ANIM_NO_ANIMATION_HASH}, ANIM_NO_ANIMATION_HASH,
                                      ANIM_NO_ANIMATION_HASH};
  const BALL_EVENT_ANIM_NAMES& n = names ? *names : none;
  BEA::toward[0] = {n.toward_basket[0], {}};
  BEA::toward[1] = {n.toward_basket[1], {}};
  BEA::fixed = {n.fixed, {}};
  BEA::tap = {n.tap, {}};
}

const ANIM_CLIP* Ball_PickAttributeAnimation(GAME_ACTOR* actor) {
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  const int32_t flagged = row && RosterRecord_GetHandedness(row) != 0;
  return Ball_ResolveRowClip(BEA::toward[flagged ? 0 : 1]);
}

void Ball_PlayRefTowardBasket(GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  if (!BEA::Usable(actor) || !clip) return;
  const float* p = actor->physics->position;
  const int32_t heading =
      static_cast<int32_t>(Util_Atan2Angle16(-p[0], Ball_GetOffenceSide() * BEA::kBasketZ - p[2]));
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.25f, 1.0f, heading - Anim_GetActorFacing(actor), 1, 0, nullptr);
}

void Ball_PlayTowardBasket(GAME_ACTOR* actor) {
  if (!BEA::Usable(actor)) return;
  BEA::Lock(actor);
  Ball_PlayRefTowardBasket(actor, Ball_PickAttributeAnimation(actor));
}

void Ball_PlayFixedBallAnimation(GAME_ACTOR* actor) {
  if (!BEA::Usable(actor)) return;
  BEA::Lock(actor);
  BEA::PlayPlain(actor, Ball_ResolveRowClip(BEA::fixed));
}

void Ball_PlayTapAnimation(GAME_ACTOR* actor) {
  if (!BEA::Usable(actor)) return;
  actor->anim_state->state_stamp = GameTimer_GetRootSeconds();
  BEA::PlayPlain(actor, Ball_ResolveRowClip(BEA::tap));
}

int32_t Ball_TapVelocity(const GAME_ACTOR* actor, const GAME_BALL* ball, float out_velocity[4]) {
  if (!ball || ball->state != 6 || !actor || !actor->anim_state || !out_velocity) return 0;
  float hand[4];
  if (!Anim_GetBallHandPoint(actor, hand)) return 0;
  hand[3] = 1.0f;
  float d2 = 0.0f;
  for (int32_t i = 0; i < 4; ++i) d2 += (hand[i] - ball->position[i]) * (hand[i] - ball->position[i]);
  if (!(d2 <= BEA::kTapReach * BEA::kTapReach)) return 0;
  float sine = 0.0f, cosine = 1.0f;
  Util_AngleSinCos(actor->anim_state->move_angle, &sine, &cosine);
  const float speed = actor->anim_state->speed;
  out_velocity[0] = speed * sine;
  out_velocity[1] = BEA::kTapRise;
  out_velocity[2] = speed * cosine;
  out_velocity[3] = 0.0f;
  return 1;
}

void Ball_SetReachSeams(const BALL_REACH_SEAMS* seams) { BEA::reach_seams = seams ? *seams : BALL_REACH_SEAMS{}; }
const BALL_REACH_SEAMS& Ball_GetReachSeams() { return BEA::reach_seams; }

uint32_t Ball_GetReachArmJoints(const GAME_ACTOR* reacher) {
  if (!reacher || !reacher->anim_state) return BEA::kArmHigh;
  const int32_t category = Anim_GetStateCategory(reacher);
  if (category == 0x29 || category == 0x2a) {
    const int32_t side = BEA::reach_seams.Anim_GetStateSideWord ? BEA::reach_seams.Anim_GetStateSideWord(reacher) : 0;
    return side ? BEA::kArmHigh : BEA::kArmLow;
  }
  const ANIM_CLIP* clip = reacher->anim_player && reacher->anim_player->layer_a ? reacher->anim_player->layer_a->clip
                                                                                : nullptr;
  const uint32_t w = Anim_ClipFlagWord(clip);
  return (w & 0xc0000u) == 0x40000u && (w & 0x40000000u) ? BEA::kArmLow : BEA::kArmHigh;
}

uint32_t Ball_GetHolderBodyJoints(const GAME_ACTOR* holder) {
  const uint32_t hands = holder && holder->anim_state ? holder->anim_state->flag_word1 & 3u : 0u;
  if (hands == 3u) return 0xfbe67u;
  return hands == 1u ? 0x1fbe67u : 0xffe67u;
}

int32_t Ball_ReachTouchesHolder(const GAME_ACTOR* holder, const GAME_ACTOR* reacher) {
  if (!holder || !reacher) return 0;
  if (BEA::reach_seams.Actor_IsContactRecordInUse && BEA::reach_seams.Actor_IsContactRecordInUse(reacher)) return 0;
  if (!BEA::reach_seams.Actor_BodySpheresTouch) return 0;
  return BEA::reach_seams.Actor_BodySpheresTouch(reacher, Ball_GetReachArmJoints(reacher), holder,
                                                 Ball_GetHolderBodyJoints(holder))
             ? 1
             : 0;
}

void Ball_SetReactionSeams(const BALL_REACTION_SEAMS* seams) {
  BEA::reaction_seams = seams ? *seams : BALL_REACTION_SEAMS{};
}
const BALL_REACTION_SEAMS& Ball_GetReactionSeams() { return BEA::reaction_seams; }

void Ball_SetReactionRows(int32_t reaction_class, const BALL_REACTION_ROW* rows, int32_t count) {
  if (reaction_class < 0 || reaction_class >= BALL_REACTION_CLASSES) return;
  BEA::reaction_rows[reaction_class] =
      rows && count > 0 ? std::vector<BALL_REACTION_ROW>(rows, rows + count) : std::vector<BALL_REACTION_ROW>{};
}

int32_t Ball_PlayReactionAnimation(GAME_ACTOR* actor, int32_t flag, const float ball_point[4]) {
  if (!BEA::Usable(actor) || !ball_point) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (s->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  const BALL_REACTION_SEAMS& sv = BEA::reaction_seams;
  const uint32_t heading_bits = (sv.Anim_GetHeadingFlags ? sv.Anim_GetHeadingFlags(actor) : 0u) & 0x380u;
  const int32_t facing = heading_bits ? Ball_GetVelocityHeading(actor) : Anim_GetActorFacing(actor);
  const float* p = actor->physics->position;
  const int32_t bearing = static_cast<int32_t>(Util_Atan2Angle16(ball_point[0] - p[0], ball_point[2] - p[2]));
  const uint32_t side = static_cast<int16_t>(static_cast<uint16_t>(facing - bearing)) <= 0 ? 2u : 1u;
  const int32_t cls = sv.Ball_GetReactionClass ? sv.Ball_GetReactionClass(actor, flag) : 0;
  if (cls < 0 || cls >= BALL_REACTION_CLASSES) return 0;
  const int32_t first = (s->flag_word1 & 1u) ? 1 : 0;
  const ANIM_CLIP* clip = nullptr;
  uint32_t k = 0;
  for (const BALL_REACTION_ROW& r : BEA::reaction_rows[cls]) {
    const uint32_t sides = first ? r.sides : (r.sides & ~3u) | ((r.sides & 1u) << 1) | ((r.sides >> 1) & 1u);
    if (sides & side) continue;
    const ANIM_CLIP* c = Ball_ResolveRowClip(first ? r.first : r.second);
    if (!c) continue;
    ++k;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % k == 0) clip = c;
  }
  if (!clip) return 0;
  Anim_SwitchState(actor, &BALL_STATE_FADE);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  BALL_REACTION_WORDS* w = Anim_StateParams<BALL_REACTION_WORDS>(s);
  *w = BALL_REACTION_WORDS{};
  w->start_weight = w->weight = 1.0f;
  if (heading_bits) {
    w->slide_clip = clip;
    w->slide_window = clip->duration < 1.0f ? clip->duration : 1.0f;
    w->slide_flag = 1;
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, 0.0f, BEA::kRootWindow, &d);
    const float root_speed = std::sqrt(d.dx * d.dx + d.dz * d.dz) / BEA::kRootWindow;
    const float* v = actor->physics->velocity;
    w->speed_factor = Ball_ReactionSpeedFactor(std::sqrt(v[0] * v[0] + v[2] * v[2]), root_speed);
  } else {
    w->speed_factor = 0.9f + 0.2f * Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  }
  Player_StopNamedScript(actor);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, BEA::kReactionBlend, w->speed_factor, 0, 1, 0, nullptr);
  if (cls != 0 && cls != 3 && sv.Replay_CaptureClip) sv.Replay_CaptureClip(actor, clip, 11, cls);
  if (flag) w->reaction_time = GameTimer_GetRootSeconds();
  return 1;
}

namespace ball_event_anims_local {
BALL_CATCH_SEAMS catch_seams = {};
constexpr float kAhead = 0.35f;
constexpr float kFastMove = 304.8f, kMovingCatch = 106.68f;
constexpr int32_t kWithinRun = 9102, kWithinHolder = 10923, kClamp = 2731;
std::vector<BALL_CATCH_ANIM_ROW> ShippedCatchRows() {
  const ANIM_REF catch_clip = {ANIM_CLIP_CATCH, {}};
  return {{1u, {0.0f, 0.0f, 0.0f, 1.0f}, 0, catch_clip},
          {2u, {0.0f, 0.0f, 0.0f, 1.0f}, 0, catch_clip},
          {0x20u, {0.0f, 0.0f, 0.0f, 1.0f}, 0, catch_clip}};
}
std::vector<BALL_CATCH_ANIM_ROW>& CatchRows() {
  static std::vector<BALL_CATCH_ANIM_ROW> rows = ShippedCatchRows();
  return rows;
}
int32_t S16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t Bearing(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xffff;
}
float Rad(int32_t a) { return static_cast<float>(a & 0xffff) * (6.283185307f / 65536.0f); }
int32_t ClampTurn(int32_t f, int32_t g, int32_t a) {
  int32_t v = S16(f - g + a);
  v = v < -kClamp ? -kClamp : v > kClamp ? kClamp : v;
  return (v - a + g) & 0xffff;
}
}  // namespace ball_event_anims_local

void Ball_SetCatchAnimRows(const BALL_CATCH_ANIM_ROW* rows, int32_t count) {
  const int32_t n = count < 0 ? 0 : count > BALL_CATCH_ANIM_ROWS ? BALL_CATCH_ANIM_ROWS : count;
  BEA::CatchRows() = rows ? std::vector<BALL_CATCH_ANIM_ROW>(rows, rows + n) : BEA::ShippedCatchRows();
}

void Ball_SetCatchSeams(const BALL_CATCH_SEAMS* seams) { BEA::catch_seams = seams ? *seams : BALL_CATCH_SEAMS{}; }
const BALL_CATCH_SEAMS& Ball_GetCatchSeams() { return BEA::catch_seams; }

const BALL_CATCH_ANIM_ROW* Ball_ChooseCatchAnimation(GAME_ACTOR* actor, int32_t* out_facing, int32_t* out_side,
                                                     float* out_distance_sq) {
  if (out_distance_sq) *out_distance_sq = FLT_MAX;
  if (!BEA::Usable(actor)) return nullptr;
  const BALL_CATCH_SEAMS& sv = BEA::catch_seams;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return nullptr;
  // The ball point P and the holder's root point T, 0.35 s ahead.
  float P[4], T[4];
  GAME_ACTOR* holder = ball->holder;
  const int32_t local2 = sv.GameMode_IsLocalVariant2 ? sv.GameMode_IsLocalVariant2() : 0;
  if (local2 || !holder || holder->kind != ACTOR_KIND_PLAYER || !holder->team || !holder->physics) holder = nullptr;
  if (holder) {
    if (!(sv.Player_GetBallPointAhead && sv.Player_GetBallPointAhead(holder, BEA::kAhead, P)))
      for (int32_t i = 0; i < 4; ++i) P[i] = ball->position[i];
    for (int32_t i = 0; i < 4; ++i) T[i] = holder->physics->position[i];
    const ANIM_LAYER* l = holder->anim_player ? holder->anim_player->layer_a : nullptr;
    if (l && l->clip) {
      const float to = std::fmin(l->clip->duration, l->time + BEA::kAhead * l->rate);
      ANIM_ROOT_DELTA d{};
      Anim_SampleRootDelta(l->clip, l->time, to, &d);
      const float h = BEA::Rad(holder->anim_player->heading), sc = holder->scale;
      T[0] += sc * (std::cos(h) * d.dx + std::sin(h) * d.dz);
      T[2] += sc * (std::cos(h) * d.dz - std::sin(h) * d.dx);
      T[1] = d.y;
    }
  } else {
    for (int32_t i = 0; i < 3; ++i) P[i] = T[i] = ball->position[i] + BEA::kAhead * ball->velocity[i];
    P[3] = T[3] = 1.0f;
  }
  // The class word and the facing the class takes.
  const float* pos = actor->physics->position;
  const float* v = actor->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  const int32_t moving = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2])) & 0xffff;
  const GAME_ACTOR* opponent = Actor_GetOpponent(actor);
  uint32_t word = opponent == holder ? 0x40u : 0u;
  uint32_t cls = 1u;
  int32_t facing = Anim_GetRootMotionFacing(actor) & 0xffff;
  int32_t allow_plain = 1, allow_mirrored = 1;
  const ANIM_LAYER* own = actor->anim_player->layer_a;
  if (own && own->weight > 0.5f && speed > BEA::kFastMove && std::abs(BEA::S16(moving - facing)) < BEA::kWithinRun) {
    cls = 2u;
    facing = moving;
  } else if (sv.Anim_HasMovingCatchSwitch && sv.Anim_HasMovingCatchSwitch(actor) && speed > BEA::kMovingCatch) {
    cls = 0x20u;
    facing = Anim_GetActorFacing(actor) & 0xffff;
    const int32_t e = BEA::S16(moving - facing);
    if (e > 0x2000 && e < 0x6000) allow_mirrored = 0;
    if (e > -0x6000 && e < -0x2000) allow_plain = 0;
  } else if (holder) {
    const int32_t g0 = BEA::Bearing(pos, holder->physics->position), g1 = BEA::Bearing(T, P);
    const int32_t dg = BEA::S16(g1 - g0);
    if (std::abs(dg) < BEA::kWithinHolder) {
      word |= 4u;
      (dg > 0 ? allow_mirrored : allow_plain) = 0;
    }
    if (holder->anim_state && (holder->anim_state->flag_word1 & (1u << 5))) word |= 0x18u;
  }
  word |= cls;
  const int32_t g = BEA::Bearing(pos, T);
  const int32_t turn_to_holder = holder && (word & 4u);
  const BALL_CATCH_ANIM_ROW* best = nullptr;
  int32_t best_side = 0;
  float best_d = FLT_MAX;
  for (const BALL_CATCH_ANIM_ROW& r : BEA::CatchRows()) {
    if ((r.flags & word) != cls || !Ball_ResolveRowClip(r.animation)) continue;
    for (int32_t plain = 1; plain >= 0; --plain) {
      if (!(plain ? allow_plain : allow_mirrored)) continue;
      const int32_t a = plain ? r.angle_offset : -r.angle_offset;
      const float hx = plain ? r.hand_offset[0] : -r.hand_offset[0], hz = r.hand_offset[2];
      const int32_t f = turn_to_holder ? BEA::ClampTurn(facing, g, a) : facing;
      const float c = std::cos(BEA::Rad(f)), sn = std::sin(BEA::Rad(f));
      const float q[4] = {c * hx + sn * hz + pos[0], r.hand_offset[1], c * hz - sn * hx + pos[2], r.hand_offset[3]};
      float d = 0.0f;
      for (int32_t i = 0; i < 4; ++i) d += (q[i] - P[i]) * (q[i] - P[i]);
      if (d < best_d) best_d = d, best = &r, best_side = plain;
    }
  }
  if (out_side) *out_side = best ? best_side : 0;
  if (out_distance_sq) *out_distance_sq = best_d;
  if (out_facing) {
    int32_t f = facing;
    if (best && turn_to_holder) f = BEA::ClampTurn(facing, g, best_side ? best->angle_offset : -best->angle_offset);
    *out_facing = f;
  }
  return best;
}
