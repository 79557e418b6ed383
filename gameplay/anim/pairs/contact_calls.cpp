#include "gameplay/anim/pairs/contact_calls.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/anim/body/jump_flight.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/handling/weak_hand.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

const float CONTACT_R1[3][2] = {{50, 0.05f}, {75, 0.1f}, {99, 0.2f}};
const float CONTACT_D1[4][2] = {{152.4f, 1.0f}, {243.84f, 0.85f}, {396.24f, 0.4f}, {609.6f, 0.05f}};
const float CONTACT_B1[4][2] = {{35, 0.4f}, {50, 0.35f}, {75, 0.15f}, {99, 0.05f}};
const float CONTACT_R2[3][2] = {{0, 0.2f}, {50, 0.3f}, {99, 0.4f}};
const float CONTACT_D2[3][2] = {{152.4f, 1.0f}, {243.84f, 0.6f}, {426.72f, 0.05f}};
const float CONTACT_A2[4][2] = {{8192, 0.0f}, {10923, 0.05f}, {16384, 0.1f}, {24576, 0.15f}};
const float CONTACT_H1[3][2] = {{-45.72f, 0.55f}, {-22.86f, 0.45f}, {0, 0.35f}};
const float CONTACT_H2[5][2] = {{-45.72f, 0.45f}, {-22.86f, 0.35f}, {0, 0.25f}, {22.86f, 0.05f}, {45.72f, 0.0f}};
const float CONTACT_H3[4][2] = {{-45.72f, 0.35f}, {-22.86f, 0.25f}, {0, 0.05f}, {30.48f, 0.0f}};
const float CONTACT_S2[4][2] = {{35, 0.75f}, {50, 0.8f}, {75, 0.85f}, {99, 1.0f}};
const float CONTACT_M[5][2] = {{0.05f, -1.0f}, {0.5f, 0.0f}, {0.75f, 0.25f}, {0.9f, 0.5f}, {1.0f, 0.8f}};

namespace contact_calls {

constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kTouchMask = 0x104000u;
constexpr uint32_t kAiTouchFlag = 1u << 3;
constexpr uint32_t kBallGrabFlag = 1u << 26;
constexpr uint32_t kBallReleaseFlags = (1u << 25) | (1u << 26);

// The calls into modules of this layer that exist default to the real ones;
// tests replace them.
ANIM_CONTACT_CALL_SERVICES DefaultServices() {
  ANIM_CONTACT_CALL_SERVICES s{};
  s.Anim_RespondToPlayerCollision = Anim_RespondToPlayerCollision;
  return s;
}
ANIM_CONTACT_CALL_SERVICES services = DefaultServices();

// The reach call's curves and the shooter call's.
constexpr TUNING_CURVE3 kReachHandler = {55, 88, 99, 0.8f, 1.0f, 1.5f};
constexpr TUNING_CURVE3 kReachDefender = {55, 75, 99, 0.2f, 1.0f, 2.0f};
constexpr TUNING_CURVE3 kShooterCall = {0, 0.5f, 1, 0, 0.15f, 0.5f};

template <int32_t N>
float Table(const float (&t)[N][2], float x) {
  return Util_EvalPointTable(&t[0][0], N, x);
}
int32_t Short16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t HeadingTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
float Planar(const float a[4], const float b[4]) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Rating(const GAME_ACTOR* a, int32_t index) { return Player_GetRating(Player_GetActorGameState(a), index); }
void AttackedBasket(const GAME_ACTOR* a, float out[4]) {
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
  out[3] = 1.0f;
}
int32_t ShootingCategory(const GAME_ACTOR* a) { return MultiAnim_TestActorStateCategory(Anim_GetStateCategory(a)); }
int32_t Flag(GAME_ACTOR* a) { return a && a->anim_state ? Anim_GetContactFlag(a->anim_state) : 0; }
int32_t Overlap(GAME_ACTOR* a, uint32_t ma, GAME_ACTOR* b, uint32_t mb) {
  return services.shapes_overlap && services.shapes_overlap(a, ma, b, mb) ? 1 : 0;
}
int32_t Protected(const GAME_ACTOR* a) {
  if (Anim_GetStateCategory(a) == 0x35) return 1;
  return services.is_protected_action && services.is_protected_action(a) ? 1 : 0;
}
float Slider36(const GAME_ACTOR* a) { return services.Rules_GetSlider36Term ? services.Rules_GetSlider36Term(a) : 0.0f; }
float ContestRating(int32_t rating, const GAME_ACTOR* a) {
  return services.Player_GetContestRating ? services.Player_GetContestRating(rating, a) : static_cast<float>(rating);
}
int32_t RollCall(GAME_ACTOR* actor, int32_t kind, float p) {
  return services.Rules_RollCall && services.Rules_RollCall(actor, kind, p) ? 1 : 0;
}
int32_t ScriptedShot(const GAME_ACTOR* a) {
  return services.Ball_IsScriptedShotMarked && services.Ball_IsScriptedShotMarked(a) ? 1 : 0;
}
int32_t TeamIsDefence(const GAME_ACTOR* a) {
  const RULES_STATE* rs = Rules_GetState();
  return rs && a && a->team && rs->defence == a->team ? 1 : 0;
}
int32_t LocalVariant() { return GameMode_IsLocalVariant2(); }

// The ball out of its holder as a shot in flight.
void ReleaseAsShot(GAME_BALL* ball) {
  ball->flags &= ~kBallReleaseFlags;
  Ball_ReleaseFromHolder(ball, 3);
}

void ResolveBlock(GAME_ACTOR* defender, GAME_ACTOR* shooter) {
  if (services.Ball_ResolveShotContact) services.Ball_ResolveShotContact(defender, shooter, 1);
  if (services.Presentation_PostShootingFoulWithoutShot)
    services.Presentation_PostShootingFoulWithoutShot(defender, shooter);
}

float JointDistance(const float* hand, const GAME_BALL* ball) {
  const float dx = hand[0] - ball->position[0], dy = hand[1] - ball->position[1], dz = hand[2] - ball->position[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace contact_calls

namespace CCL = contact_calls;

void Anim_SetContactCallServices(const ANIM_CONTACT_CALL_SERVICES* services) {
  CCL::services = services ? *services : CCL::DefaultServices();
}
ANIM_CONTACT_CALL_SERVICES Anim_GetContactCallServices() { return CCL::services; }

float Anim_ApplyContactModifier(float v, float m) { return m < 0.0f ? (1.0f + m) * v : v + m * (1.0f - v); }

int32_t Anim_GetGrabHandPoint(const GAME_ACTOR* actor, float out[4]) {
  if (!actor || !actor->pose) return 0;
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  const float* a = actor->pose[14].m[3];
  const float* b = actor->pose[20].m[3];
  const int32_t side = clip && Anim_FindEvent(clip, 23) ? 23 : clip && Anim_FindEvent(clip, 24) ? 24 : 0;
  for (int32_t i = 0; i < 3; ++i) out[i] = side == 23 ? a[i] : side == 24 ? b[i] : 0.5f * (a[i] + b[i]);
  out[3] = 1.0f;
  return 1;
}

// ------------------------------------------------------------ shooter contacts

int32_t Anim_OnShooterContact(GAME_ACTOR* shooter, GAME_ACTOR* other, float*, float*) {
  if (!shooter || !other || !shooter->anim_state) return 0;
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  const int32_t guarded = CCL::Protected(other);
  const int32_t flag = CCL::Flag(shooter);
  if (flag && CCL::Overlap(shooter, 0x7ffffeefu, other, 0x7ffffeefu)) ++shooter->anim_state->contact_count;
  if ((flag || CCL::Flag(other)) && Anim_TryBodyContactBetween(shooter, other)) return 1;
  if (flag && shooter->team != other->team && Anim_TryContactShotAdjust(shooter)) return 1;
  if (!guarded && sv.Ball_TryDriveContact && sv.Ball_TryDriveContact(shooter, other)) return 1;
  if (Anim_TryShooterContactCall(other, shooter)) return 1;
  if (!guarded && sv.Anim_RespondToPlayerCollision) sv.Anim_RespondToPlayerCollision(shooter, other, 1);
  return 0;
}

int32_t Anim_TryShooterContactCall(GAME_ACTOR* other, GAME_ACTOR* shooter) {
  if (!other || !shooter || !shooter->anim_state || !shooter->physics || !other->physics) return 0;
  ANIM_STATE* s = shooter->anim_state;
  if (s->contact_call_mark || CCL::Protected(other)) return 0;
  if (!CCL::Flag(shooter) || !CCL::Flag(other)) return 0;
  float basket[4];
  CCL::AttackedBasket(shooter, basket);
  const float* sp = shooter->physics->position;
  const int32_t cone = std::abs(CCL::Short16(CCL::HeadingTo(sp, basket) - CCL::HeadingTo(sp, other->physics->position)));
  if (cone > 8192 || !CCL::Overlap(other, 0x1ffe00u, shooter, 0xffffffffu)) return 0;
  s->contact_call_mark = 1;
  if (!Util_RandomChance(TeamAI_EvalCurve3(&CCL::kShooterCall, CCL::Slider36(other)))) return 0;
  if (CCL::services.Ball_CallContactByKind)
    CCL::services.Ball_CallContactByKind(shooter, other, 4, CCL::ScriptedShot(shooter) ? 0.25f : 1.0f, 1);
  return 1;
}

int32_t Anim_TryContactShotAdjust(GAME_ACTOR* shooter) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!shooter || !shooter->anim_state || !shooter->physics) return 0;
  ANIM_STATE* st = shooter->anim_state;
  if (!Anim_GetContactFlag(st)) return 0;
  const int32_t cat = Anim_GetStateCategory(shooter);
  if (!CCL::ShootingCategory(shooter)) return 0;
  ANIM_SHOT_WORDS* w = Anim_ShotWords(st);
  if (cat != 48 && w->defender) return 0;  // word 12
  if (sv.heading_record_flags && (sv.heading_record_flags(shooter) & (1u << 14))) return 0;
  if (!Rules_ActorHasBall(shooter) || w->value) return 0;  // word 56: the adjusted mark
  if (cat == 0x17 && (static_cast<uint32_t>(w->words_24_31[7]) & ((1u << 17) | (1u << 18)))) return 0;

  float anchor[4];
  std::memcpy(anchor, st->params, sizeof anchor);  // words 0 to 3
  float basket[4];
  CCL::AttackedBasket(shooter, basket);
  const float to_basket = CCL::Planar(anchor, basket);
  if (to_basket < 91.44f || (MultiAnim_GetBodyClass(shooter) == 2 && to_basket < 213.36f)) return 0;
  const float progress = st->shot_progress[1] != 0.0f ? st->shot_progress[0] / st->shot_progress[1] : 0.0f;
  if (progress < 0.1f || progress > 0.4f) return 0;

  // Remaining air time.
  const int32_t jump_clip = shooter->anim_player && (shooter->anim_player->clip_word & (1u << 13));
  CONTACT_ADJUST_SCRIPT_WORDS words{};
  float air = 0.0f;
  if (jump_clip) {
    const ACTOR_PHYSICS* ph = shooter->physics;
    air = sv.Player_GetJumpTimeToLand ? sv.Player_GetJumpTimeToLand(ph->vertical_speed * 0.02788714f, ph->height_offset)
                                      : 0.0f;
    words.has_velocity = 1;
    for (int32_t i = 0; i < 4; ++i) words.velocity[i] = ph->velocity[i] * 0.02788714f;
  } else {
    air = sv.Player_GetScriptTimeToLand ? sv.Player_GetScriptTimeToLand(shooter) : 0.0f;
  }

  // Defenders near the line to the basket.
  const float* sp = shooter->physics->position;
  const int32_t line = CCL::HeadingTo(sp, basket);
  int32_t near = 0, flagged = 0;
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == shooter || !o->physics || o->team == shooter->team) continue;
    if (CCL::Planar(sp, o->physics->position) > 152.4f) continue;
    if (std::abs(CCL::Short16(CCL::HeadingTo(sp, o->physics->position) - line)) >= 10923) continue;
    ++near;
    if (o->anim_state && Anim_GetContactFlag(o->anim_state)) flagged = 1;
  }
  if (!near) return 0;
  const int32_t mode = near >= 2 || flagged ? 2 : 1;
  CONTACT_PLACEMENT place{};
  if (!sv.Anim_PickCatchPlacement || !sv.Anim_PickCatchPlacement(mode, shooter, air, &place)) return 0;

  const ANIM_EVENT* e41 = place.animation ? Anim_FindEvent(place.animation, 41) : nullptr;
  words.root_height = e41 ? Anim_SampleRootHeight(place.animation, e41->time) * shooter->scale : 0.0f;
  words.placement_time = place.time;
  words.height_gap = Player_GetHeight(shooter) - words.root_height;
  words.animation = place.animation;
  words.angle = -place.angle_degrees;
  if (sv.write_script_words) sv.write_script_words(shooter, &words);
  Player_StartNamedScript(shooter, 30);

  const float r = static_cast<float>(CCL::Rating(shooter, 6)) / 99.0f;
  const float j = mode == 2 ? std::clamp(0.4f + (r - 0.4f) * 0.7f, 0.4f, 0.75f)
                            : std::clamp(0.6f + (r - 0.4f) * 0.6f, 0.6f, 0.9f);
  w->second_factor *= j;
  st->time_in_state = 0.0f;
  w->value = 1;
  std::memcpy(w->words_8_11, place.landing, sizeof w->words_8_11);
  if (sv.Player_OnChangeShot) sv.Player_OnChangeShot(shooter);
  if (sv.Player_OnShotStepChanged) sv.Player_OnShotStepChanged(Ball_GetCurrentBall(), shooter);
  return 1;
}

// ------------------------------------------------------------ handler contacts

void Anim_ResolveHandlerContact(GAME_ACTOR* d, GAME_ACTOR* h, const float p[4], const float q[4]) {
  if (!d || !h || !d->anim_state || !h->anim_state || !d->physics || !h->physics) return;
  if (GameType_GetCurrentStateId() != 10 || !d->team || d->team == h->team || !CCL::TeamIsDefence(d)) return;
  if (!CCL::Flag(d) || !CCL::ShootingCategory(h) || !CCL::Flag(h)) return;
  if (Anim_GetStateCategory(h) == 0x30 || (h->anim_state->flag_word1 & (1u << 17))) return;
  if (!Rules_ActorHasBall(h) || d->anim_state->decay_counted) return;

  ANIM_STATE* ds = d->anim_state;
  ds->contact_measure += (p ? std::hypot(p[0], p[1], p[2]) : 0.0f) + (q ? std::hypot(q[0], q[1], q[2]) : 0.0f);
  ds->contact_measure_flag = 1;
  if (!CCL::Overlap(d, d->body ? d->body->kind_mask : 0u, h, 0x1ffe00u)) return;
  ds->decay_counted = 1;

  const float g = CCL::ContestRating(CCL::Rating(d, 13), d);
  const float l = static_cast<float>(CCL::Rating(d, 13));
  float basket[4];
  CCL::AttackedBasket(h, basket);
  const float* hp = h->physics->position;
  const float o = CCL::Planar(hp, basket);
  const float a = static_cast<float>(
      std::abs(CCL::Short16(CCL::HeadingTo(hp, basket) - CCL::HeadingTo(hp, d->physics->position))));
  const float s = CCL::Slider36(d);
  int32_t blocked = 0;
  if (Anim_GetStateCategory(d) == 0x0d) {
    const BLOCK_CANDIDATE_ROW* row = Anim_BlockWords(ds)->record.row;
    blocked = row && (row->flags & 0x2000u) ? 1 : 0;
  }

  float v = 0.0f;
  if (ds->contest_mode == 1) {
    v = CCL::Table(CONTACT_R1, g) * CCL::Table(CONTACT_D1, o);
    if (blocked) v = Anim_ApplyContactModifier(v, CCL::Table(CONTACT_B1, l));
    v = Anim_ApplyContactModifier(v, CCL::Table(CONTACT_M, s));
    v = std::min(v, 0.9f);
  } else {
    const int32_t mode = ds->contest_mode;
    const int32_t jr = mode == 2 || mode == 4 ? CCL::Rating(h, 6) : mode == 3 ? CCL::Rating(h, 7) : 0;
    v = CCL::Table(CONTACT_R2, g) * CCL::Table(CONTACT_D2, o);
    if (blocked) {
      v = Anim_ApplyContactModifier(v, CCL::Table(CONTACT_A2, a));
      const float dh = Player_GetHeight(d) - Player_GetHeight(h);
      const TUNING_CURVE3 x = {35, 75, 99, CCL::Table(CONTACT_H1, dh), CCL::Table(CONTACT_H2, dh),
                               CCL::Table(CONTACT_H3, dh)};
      v = Anim_ApplyContactModifier(v, TeamAI_EvalCurve3(&x, l));
    }
    v = std::min(v, 0.9f);
    const int32_t hc = Anim_GetStateCategory(h);
    if (hc == 10 || hc == 11) v *= 0.75f;
    v *= CCL::Table(CONTACT_S2, static_cast<float>(jr));
    if (CCL::ScriptedShot(h)) v *= 0.2f;
    v = Anim_ApplyContactModifier(v, CCL::Table(CONTACT_M, s));
  }
  ds->contest_value = v;
  if (CCL::RollCall(d, 4, v) && CCL::services.Ball_ResolveShotContact) CCL::services.Ball_ResolveShotContact(d, h, 0);
}

void Anim_RollReachCall(GAME_ACTOR* d) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!d || CCL::LocalVariant()) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  if (!h || h->kind != ACTOR_KIND_PLAYER) return;
  const float a = (sv.Rules_GetSlider35Term ? sv.Rules_GetSlider35Term(d) : 0.0f) * 0.5f;
  const int32_t r = Ball_ApplyWeakHand(h, CCL::Rating(h, 9));
  const float v = TeamAI_EvalCurve3(&CCL::kReachHandler, static_cast<float>(r)) * a *
                  TeamAI_EvalCurve3(&CCL::kReachDefender, CCL::ContestRating(CCL::Rating(d, 14), d));
  if (CCL::RollCall(d, 3, v)) {
    if (sv.Ball_CallReachFoul) sv.Ball_CallReachFoul(h, d);
  } else if (sv.Ball_ResolveReachNoCall) {
    sv.Ball_ResolveReachNoCall(h, d);
  }
}

// ------------------------------------------------------------ blocks

void Anim_OnBlockAtRelease(GAME_ACTOR* defender) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!defender || !defender->anim_state || CCL::LocalVariant()) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || ball->state != 1 || !ball->holder) return;
  ANIM_STATE* s = defender->anim_state;
  if (s->block_call_marks[0] || s->block_call_marks[1]) return;
  s->block_call_marks[0] = s->block_call_marks[1] = 1;
  GAME_ACTOR* shooter = ball->holder;
  if (CCL::RollCall(defender, 4, s->block_contest_probability)) CCL::ResolveBlock(defender, shooter);
  if (sv.Player_StopShot) sv.Player_StopShot(shooter);
  CCL::ReleaseAsShot(ball);
  // The shot in flight aims at the blocked player's basket: left to the
  // last shot's, it would be over at once when that was the other side's.
  ball->basket_shooter = shooter;
  // The launch is the blocked player's release (his shot, at the block's
  // 0.4): the blocker only sends the ball.
  if (sv.CourtEval_LaunchBall) sv.CourtEval_LaunchBall(ball, shooter, 0.4f, 0, 1.0f, 0, 1.0f, 0);
  if (sv.Ball_OnBlockResult) sv.Ball_OnBlockResult(defender, shooter);
  if (sv.Actor_Rumble) {
    sv.Actor_Rumble(defender, 10);
    sv.Actor_Rumble(shooter, 10);
  }
  if (sv.Rules_RecordBlock) sv.Rules_RecordBlock(defender, shooter);
  ball->shooter = shooter;
  ball->last_toucher = defender;
}

void Anim_OnBlockContact(GAME_ACTOR* defender) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!defender || !defender->anim_state || CCL::LocalVariant()) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || holder != defender->assignment || !sv.in_contact_state || !sv.in_contact_state(holder)) return;
  if (CCL::RollCall(defender, 4, defender->anim_state->block_contest_probability)) CCL::ResolveBlock(defender, holder);
  if (ball->holder != holder) return;
  CCL::ReleaseAsShot(ball);
  if (sv.Actor_Rumble) {
    sv.Actor_Rumble(defender, 10);
    sv.Actor_Rumble(holder, 10);
  }
  ball->shooter = holder;
  if (sv.CourtEval_LaunchBall) sv.CourtEval_LaunchBall(ball, holder, 0.4f, 0, 1.0f, 0, 1.0f, 0);
}

int32_t Anim_OnBlockContactMoment(GAME_ACTOR* defender) {
  if (!Anim_IsInBlockState(defender) || !defender->anim_player || !defender->anim_player->layer_a) return 0;
  ANIM_STATE* s = defender->anim_state;
  const BLOCK_CANDIDATE_ROW* row = Anim_BlockWords(s)->selection.row;
  if (!row || s->block_call_marks[0] || s->block_call_marks[1]) return 0;
  if (defender->anim_player->layer_a->time < row->contact_time) return 0;
  // The moment is the block's one chance at the ball in the hands; a
  // shot already away is met, if at all, by the block's touch in flight.
  const int32_t state = GameType_GetCurrentStateId();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball && ball->state == 1 ? ball->holder : nullptr;
  int32_t at_ball = 0;
  if ((state == 10 || state == 18) && holder && holder->kind == ACTOR_KIND_PLAYER && holder->team &&
      holder->team != defender->team && CCL::ShootingCategory(holder) && defender->pose) {
    for (const int32_t joint : {14, 20})
      at_ball |= CCL::JointDistance(defender->pose[joint].m[3], ball) <= ANIM_BLOCK_HAND_REACH ? 1 : 0;
  }
  if (!at_ball) {
    s->block_call_marks[0] = s->block_call_marks[1] = 1;
    return 0;
  }
  Anim_OnBlockAtRelease(defender);
  return ball->holder ? 0 : 1;
}

// ------------------------------------------------------------ grabs

void Anim_StartGrabReach(GAME_ACTOR* actor) {
  if (!actor) return;
  if (CCL::services.start_hand_reach) CCL::services.start_hand_reach(actor, 41.148f, CCL::kTouchMask);
  if (actor->body) actor->body->flags |= CCL::kAiTouchFlag;
}

void Anim_OnGrabBall(GAME_ACTOR* actor) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!actor || !actor->anim_state || !actor->physics) return;
  ANIM_STATE* s = actor->anim_state;
  GAME_BALL* ball = s->grab_ball;
  if (!ball) return;
  const int32_t flagged = (ball->flags & CCL::kBallGrabFlag) ? 1 : 0;
  if ((ball->state == 1 && !flagged) || (actor->flags & ACTOR_FLAG_SKIP)) return;

  // A rebounder clearly nearer the ball takes precedence.
  const float mine = CCL::Planar(actor->physics->position, ball->position);
  for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o == actor || !o->physics || (o->flags & ACTOR_FLAG_SKIP)) continue;
    const int32_t cat = Anim_GetStateCategory(o);
    if (cat != 19 && cat != 20 && cat != 21 && cat != 34) continue;
    if (mine - CCL::Planar(o->physics->position, ball->position) > 30.48f) return;
  }

  auto release = [](GAME_BALL* b) {
    b->flags &= ~CCL::kBallReleaseFlags;
    Ball_ReleaseFromHolder(b, b->holder ? b->state : 7);
  };
  if (s->grab_taken) {
    if (!ball->holder) {
      if (sv.Ball_TakeFreeBall) sv.Ball_TakeFreeBall(ball, actor);
    } else if (flagged) {
      release(ball);
      if (sv.Ball_TakeFreeBall) sv.Ball_TakeFreeBall(ball, actor);
    }
    return;
  }
  if (ball->holder && !flagged) return;
  float hand[4];
  if (!Anim_GetGrabHandPoint(actor, hand) || CCL::JointDistance(hand, ball) > 41.148f) {
    Anim_StartGrabReach(actor);
    return;
  }
  if (flagged) release(ball);
  if (sv.Ball_TakeFreeBall) sv.Ball_TakeFreeBall(ball, actor);
  s->grab_taken = 1;
}

void Anim_StepLooseBallGrab(const ANIM_LAYER* layer, const ANIM_CLIP* animation, GAME_ACTOR* actor) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!actor || !actor->anim_state || !actor->physics) return;
  GAME_BALL* ball = actor->anim_state->grab_ball;
  if (!ball || ball->state == 1) return;
  if (!ball->holder) {
    float hand[4];
    if (Anim_GetGrabHandPoint(actor, hand) && CCL::JointDistance(hand, ball) <= 30.48f) {
      if (sv.Ball_TakeFreeBall) sv.Ball_TakeFreeBall(ball, actor);
    } else {
      if (actor->body) actor->body->flags |= CCL::kAiTouchFlag;
      if (sv.arm_ball_touch) sv.arm_ball_touch(actor, CCL::kTouchMask);
      return;
    }
  }

  // Keep the clip's end inside the court.
  if (!GameType_TestRuleBit(2, 1) || !sv.bounds_apply || !sv.bounds_apply() || !animation || !layer) return;
  ACTOR_PHYSICS* ph = actor->physics;
  const int32_t heading = actor->anim_player ? actor->anim_player->heading : 0;
  float points[3][4];
  Anim_PredictRootOffset(animation, ph->position, actor->scale, layer->time, animation->duration, heading, points[0]);
  static constexpr int32_t kJoints[2] = {8, 4};
  for (int32_t k = 0; k < 2; ++k) {
    float* out = points[k + 1];
    if (sv.joint_at_clip_end && sv.joint_at_clip_end(actor, kJoints[k], out)) continue;
    const float* now = actor->pose ? actor->pose[kJoints[k]].m[3] : ph->position;
    for (int32_t i = 0; i < 3; ++i) out[i] = now[i] + points[0][i] - ph->position[i];
    out[3] = 1.0f;
  }
  float over[2] = {0.0f, 0.0f};  // the largest overrun per axis
  static constexpr float kLimit[2] = {685.8f, 1356.3601f};
  for (const float* p : points)
    for (int32_t axis = 0; axis < 2; ++axis) {
      const float value = p[axis * 2];
      const float excess = std::fabs(value) - kLimit[axis];
      if (excess > 0.0f && excess > std::fabs(over[axis])) over[axis] = value < 0.0f ? -excess : excess;
    }
  if (over[0] == 0.0f && over[1] == 0.0f) return;
  auto scale = [&](int32_t axis) {
    if (over[axis] == 0.0f) return 1.0f;
    const float travel = points[0][axis * 2] - ph->position[axis * 2];
    if (travel == 0.0f) return 1.0f;  // no root travel to shorten
    return std::clamp(std::fabs(1.0f - over[axis] / travel), 0.5f, 1.0f);
  };
  ph->root_modifier.x_scale = scale(0);
  ph->root_modifier.z_scale = scale(1);
  ph->root_modifier.x_velocity = 0.0f;
  ph->root_modifier.z_velocity = 0.0f;
}

// ------------------------------------------------------------ tips

void Anim_ReleaseTipShot(GAME_ACTOR* actor) {
  const ANIM_CONTACT_CALL_SERVICES& sv = CCL::services;
  if (!actor || !actor->physics) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return;
  float basket[4];
  CCL::AttackedBasket(actor, basket);
  float value = 0.0f;
  int32_t kind = 8;
  if (CCL::Planar(actor->physics->position, basket) <= 914.4f) {
    TEAMAI_CONTEST_RESULT contest;
    value = TeamAI_ComputeShotChance(&contest, actor, 0.1f, 1.0f, 0, 1.0f, 3, 0);
    kind = (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) & 1u) ? 9 : 8;
  }
  if (sv.Ball_SetShooter) sv.Ball_SetShooter(ball, actor);
  GAME_ACTOR* holder = ball->holder;
  ball->flags &= ~CCL::kBallReleaseFlags;
  Ball_ReleaseFromHolder(ball, 3);
  if (holder && holder->kind == ACTOR_KIND_PLAYER && sv.CourtEval_ResetControl) sv.CourtEval_ResetControl(holder);
  if (sv.Rules_RecordShot) sv.Rules_RecordShot(ball, actor, value, kind);
  if (sv.CourtEval_LaunchBall) sv.CourtEval_LaunchBall(ball, actor, value, 0, 1.0f, 0, 1.0f, 0);

  const float speed = std::sqrt(ball->velocity[0] * ball->velocity[0] + ball->velocity[1] * ball->velocity[1] +
                                ball->velocity[2] * ball->velocity[2]);
  if (speed > 1219.2f)
    for (int32_t i = 0; i < 3; ++i) ball->velocity[i] *= 1219.2f / speed;

  if (ActorAiRecord* ai = actor->ai_record) {
    ai->reaction_mode = 8;
    ai->reaction_time = GameTimer_GetRootSeconds() + 0.13333334f;
    ai->reaction_flags = 0xffffffffu;
  }
}
