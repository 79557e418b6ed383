#include "gameplay/gametype/street/horse_shot_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/gametype/core/clip_name_types.h"
#include "gameplay/gametype/street/horse_aim.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/core/signature_pick_types.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/rules/state/rules_catch.h"

namespace horse_shot_state_local {
HORSE_SHOT_STATE_SERVICES services{};
constexpr float kShotBlend = 1.0f / 3.0f;
constexpr float kOwnShotBlend = 1.0f / 6.0f;
constexpr int32_t kCarryCount = 300;
constexpr uint32_t kCarryFlag = 0x20u;
constexpr int32_t kJumpShotKind = 16;

void Call(void (*f)(GAME_ACTOR*), GAME_ACTOR* a) {
  if (f) f(a);
}
HORSE_SHOT_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<HORSE_SHOT_WORDS>(a->anim_state); }
GAME_BALL* HeldBall(const GAME_ACTOR* a) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == a) return b;
  return nullptr;
}
const float* Position(const GAME_ACTOR* a) { return Actor_GetPositionOrOrigin(a); }
int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(std::lround(std::atan2(to[0] - from[0], to[2] - from[2]) *
                                          (32768.0 / 3.14159265358979323846))) & 0xFFFF;
}
void Face(GAME_ACTOR* a, int32_t heading) {
  if (a->anim_player) Anim_SetHeading(a->anim_player, heading);
  if (a->anim_state) a->anim_state->facing_target = heading;
  if (a->physics) a->physics->facing = heading;
}
// The row's table entry, null outside 0..57.
HORSE_CALLED_SHOT* Row(int32_t row) {
  return row >= 0 && row < HORSE_CALLED_SHOT_COUNT ? HorseShot_GetCalledShot(row) : nullptr;
}
// 1 when the clip releases the ball a second time after its first release.
int32_t ReleasesTwice(const ANIM_CLIP* clip) {
  const ANIM_EVENT* first = clip ? Anim_FindEvent(clip, HORSE_SHOT_RELEASE_EVENT) : nullptr;
  return first && Anim_FindNextEvent(HORSE_SHOT_RELEASE_EVENT, first) ? 1 : 0;
}
// The clip's ball-hand event 23 holds the shot in that hand: the second
// ball goes to 24; otherwise to 23.
int32_t SecondHand(const ANIM_CLIP* clip) {
  return clip && Anim_FindEvent(clip, ANIM_BALL_HAND_A) ? ANIM_BALL_HAND_B : ANIM_BALL_HAND_A;
}
GAME_BALL* NearestFreeBall(const float at[4]) {
  GAME_BALL* best = nullptr;
  float best_d = 3.4e38f;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->holder || b->state == 3) continue;
    const float dx = b->position[0] - at[0], dz = b->position[2] - at[2];
    const float d = dx * dx + dz * dz;
    if (d < best_d) {
      best_d = d;
      best = b;
    }
  }
  return best;
}
// The release point: the ball at the clip's release, turned by the heading,
// placed at the actor and moved by the shot's movement.
void ReleasePoint(const GAME_ACTOR* a, const ANIM_CLIP* clip, const float movement[4], float out[4]) {
  if (!Ball_GetReleasePoint(a, clip, out, nullptr, 0.0f, 0.0f)) {
    const float* p = Position(a);
    std::copy(p, p + 4, out);
    out[1] = p[1] + 208.13f;
  }
  for (int32_t i = 0; i < 3; ++i) out[i] += movement[i];
  out[3] = 1.0f;
}
}  // namespace horse_shot_state_local

namespace HSSL = horse_shot_state_local;

const ANIM_STATE_DESC HORSE_SHOT_STATE = {0x01000000u, &HorseShot_OnEnterState, &HorseShot_UpdateState,
                                          &HorseShot_OnStateFinished, &HorseShot_OnExitState};

void HorseShot_SetStateServices(const HORSE_SHOT_STATE_SERVICES* s) {
  HSSL::services = s ? *s : HORSE_SHOT_STATE_SERVICES{};
}
const HORSE_SHOT_STATE_SERVICES& HorseShot_GetStateServices() { return HSSL::services; }

int32_t HorseShot_IsInShotState(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &HORSE_SHOT_STATE;
}

const ANIM_CLIP* HorseShot_GetShotAnimation(GAME_ACTOR* actor, int32_t row, int32_t flag) {
  if (HORSE_CALLED_SHOT* shot = row != 0 ? HSSL::Row(row) : nullptr)
    if (const ANIM_CLIP* clip = Anim_GetRefAnimation(flag ? &shot->alternative : &shot->shot)) return clip;
  MULTIANIM_SIGNATURE_PICK pick{};
  if (actor && Ball_PickSignatureAnimation(actor, HSSL::kJumpShotKind, &pick) && pick.animation)
    return pick.mirrored && pick.mirrored_animation ? pick.mirrored_animation : pick.animation;
  return Anim_FindClip(ANIM_PACKAGE_GROUP_HASH, ANIM_CLIP_SHOT_JUMP);
}

void HorseShot_BeginApproach(GAME_ACTOR* actor, int32_t row, const float target[4]) {
  if (!actor || !actor->anim_state) return;
  HORSE_SHOT_MODULE* m = HorseShot_GetModule();
  HORSE_CALLED_SHOT* shot = HorseShot_GetCalledShot(row);
  if (target) std::copy(target, target + 4, m->shot_target);
  m->shot_actor = actor;
  m->current_called_shot = shot;
  m->called_shot_index = row >= 0 && row < HORSE_CALLED_SHOT_COUNT ? row : 0;
  float height = 0.0f;
  if (m->spot_index != HORSE_NO_SPOT) height = m->stand_position[1] + shot->height_adjustment;
  float rim[4];
  HorseShot_GetRimPoint(rim);
  HSSL::Face(actor, HSSL::AngleTo(HSSL::Position(actor), rim));
  HORSE_SHOT_WORDS w{};
  w.animation = Anim_GetRefAnimation(&shot->approach);
  w.blend = HORSE_SHOT_APPROACH_BLEND;
  w.movement[3] = 0.0f;
  uint8_t block[ANIM_STATE_PARAMS_BYTES];
  std::memset(block, ANIM_STATE_PARAMS_FILL, sizeof block);
  std::memcpy(block, &w, sizeof w);
  Anim_SwitchState(actor, &HORSE_SHOT_STATE);
  Anim_LoadStateParams(actor->anim_state, block);
  if (w.animation) Anim_PlayOnActorSimple(actor, w.animation, 0.0f, w.blend, 1.0f, 0, 0, 0, nullptr);
  HorseShot_SetHeightOffset(actor, height);
}

void HorseShot_StartShot(GAME_ACTOR* actor, int32_t row, int32_t flag, const float target[4]) {
  if (!actor || !actor->anim_state) return;
  HORSE_SHOT_MODULE* m = HorseShot_GetModule();
  HORSE_CALLED_SHOT* shot = HorseShot_GetCalledShot(row);
  const int32_t q = row >= 0 && row < HORSE_CALLED_SHOT_COUNT ? row : 0;
  const ANIM_CLIP* clip = HorseShot_GetShotAnimation(actor, q, flag);
  const bool own = q == 0 || !(flag ? shot->alternative.animation.get() : shot->shot.animation.get());
  const float blend = own ? HSSL::kOwnShotBlend : HSSL::kShotBlend;
  if (target) std::copy(target, target + 4, m->shot_target);
  m->shot_actor = actor;
  m->current_called_shot = shot;
  m->called_shot_index = q;
  m->first_ball = nullptr;
  m->second_ball_hand = -1;
  m->two_releases = 0;
  m->at_spot = 0;
  static const float kNone[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  std::copy(kNone, kNone + 4, m->stand_position);
  const int32_t spot = m->spot_index;
  float adjustment = 0.0f;
  if (const HORSE_SPOT* s = spot != HORSE_NO_SPOT ? HorseShot_GetSpot(spot) : nullptr) {
    adjustment = HorseShot_SpotSizeAdjustment(spot, actor->scale);
    std::copy(s->stand, s->stand + 4, m->stand_position);
    m->stand_position[1] += adjustment + shot->height_adjustment;
    m->at_spot = 1;
  }
  GAME_BALL* held = HSSL::HeldBall(actor);
  if (held) held->flags &= ~HORSE_SHOT_BALL_BIT;
  m->two_releases = HSSL::ReleasesTwice(clip);
  if (shot->balls == 2 && held) {
    if (GAME_BALL* second = HSSL::NearestFreeBall(HSSL::Position(actor))) {
      // The rules give one ball a hand: the second is set in the other.
      Ball_SetHolder(second, actor);
      m->first_ball = held;
      second->flags &= ~HORSE_SHOT_BALL_BIT;
      held->flags |= HORSE_SHOT_BALL_BIT;
      m->second_ball_hand = HSSL::SecondHand(clip);
    }
  }
  const float* p = HSSL::Position(actor);
  float rim[4], aim[4];
  HorseShot_GetRimPoint(rim);
  if (m->at_spot) {
    std::copy(p, p + 4, aim);
  } else {
    std::copy(rim, rim + 4, aim);
    HorseShot_ConstrainToShot(aim, actor, q, rim, p);
  }
  if (HSSL::services.start_carry) HSSL::services.start_carry(actor, HSSL::kCarryFlag, HSSL::kCarryCount);
  float movement[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  if (q == HORSE_SHOT_MOVING_ROW) {
    movement[0] = aim[0] - p[0];
    movement[2] = aim[2] - p[2];
  }
  HorseShot_SetHeightOffset(actor, m->at_spot ? m->stand_position[1] : 0.0f);
  if (!HorseShot_IsInShotState(actor)) {
    Anim_SwitchState(actor, &HORSE_SHOT_STATE);
    Anim_FillStateParams(actor->anim_state);
  }
  HORSE_SHOT_WORDS* w = HSSL::Words(actor);
  w->animation = clip;
  w->blend = blend;
  w->phase = 1;
  std::copy(movement, movement + 4, w->movement);
  if (clip) Anim_PlayOnActorSimple(actor, clip, 0.0f, blend, 1.0f, 0, 0, 0, nullptr);
  float release[4], second_release[4];
  HSSL::ReleasePoint(actor, clip, movement, release);
  std::copy(release, release + 4, second_release);
  HorseShot_StartAim(actor, release, m->first_ball ? second_release : nullptr);
}

void HorseShot_OnEnterState(GAME_ACTOR* actor) {
  if (const HORSE_SHOT_SERVICES* s = HorseShot_GetServices(); s && s->clear_ai_flag) s->clear_ai_flag(actor);
  HSSL::Call(HSSL::services.set_control_bit, actor);
}

int32_t HorseShot_UpdateState(GAME_ACTOR* actor) {
  ANIM_STATE* st = actor->anim_state;
  HORSE_SHOT_WORDS* w = HSSL::Words(actor);
  const HORSE_SHOT_MODULE* m = HorseShot_GetModule();
  if (w->phase == 0 && st->time_in_state > HORSE_SHOT_START_DELAY) {
    HorseShot_StartShot(actor, m->called_shot_index, 0, m->shot_target);
    if (HSSL::HeldBall(actor)) HSSL::Call(HSSL::services.hand_to_shot, actor);
  } else if (actor != m->aimed_actor && w->phase == 2) {
    st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  return 0;
}

void HorseShot_OnStateFinished(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  const HORSE_SHOT_MODULE* m = HorseShot_GetModule();
  const HORSE_SPOT* spot = m->spot_index != HORSE_NO_SPOT ? HorseShot_GetSpot(m->spot_index) : nullptr;
  if (actor == m->aimed_actor && m->stand_position[1] > 0.0f && spot) {
    HORSE_SHOT_WORDS* w = HSSL::Words(actor);
    if (const ANIM_CLIP* stance = Anim_GetRefAnimation(const_cast<ANIM_REF*>(&spot->stance)))
      Anim_PlayOnActorSimple(actor, stance, 0.0f, HORSE_SHOT_STANCE_BLEND, 1.0f, 0, 0, 0, nullptr);
    w->phase = 2;
    HorseShot_SetHeightOffset(actor, m->stand_position[1]);
    return;
  }
  Anim_DefaultFinish(actor, ended);
}

void HorseShot_OnExitState(GAME_ACTOR* actor) {
  HSSL::Call(HSSL::services.end_carry, actor);
  HSSL::Call(HSSL::services.reset_control, actor);
  HSSL::Call(HSSL::services.restart_ai, actor);
  Actor_ExitAnimState(actor);
}
