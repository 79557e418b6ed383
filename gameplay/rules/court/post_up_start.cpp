#include "gameplay/rules/court/post_up_start.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/actions/pass_start.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/post_up.h"
#include "league/game_mode/settings/game_settings.h"

namespace post_up_start_local {

constexpr int32_t kPostCategory = 0x24;
constexpr uint32_t kOverridePostBit = 1u << 9;
constexpr uint32_t kWideHolder = 0x20u;  // flag_word1
constexpr int32_t kPostRequest = 53;

const PLAYER_POST_SERVICES& Services() { return Player_GetPostServices(); }

bool InPost(const GAME_ACTOR* a) { return Anim_GetStateCategory(a) == kPostCategory; }

int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xffff));
  return d < 0 ? -d : d;
}

bool OverrideRefuses() {
  const BALL_FRAME_SEAMS* f = Ball_GetFrameSeams();
  return GameMode_IsOverrideEnabled() && f->GameMode_GetOverrideFlags &&
         (f->GameMode_GetOverrideFlags() & kOverridePostBit);
}

// The planar distance from the basket the holder attacks.
float BasketDistance(const GAME_ACTOR* a) {
  const float dx = Player_GetX(a);
  const float dz = Player_GetZ(a) - static_cast<float>(Player_GetAttackDirection(a)) * 1274.445f;
  return std::sqrt(dx * dx + dz * dz);
}

// The post side of a start: the shoulder by the holder's side of the
// basket line (the multi-actor code's side of an input, which takes the
// same rule while no input kind changes it).
int32_t SideOf(const GAME_ACTOR* a) {
  return Player_GetX(a) * static_cast<float>(Player_GetAttackDirection(a)) > 0.0f ? 1 : 0;
}

int32_t SpinAngle(const GAME_ACTOR* a, int32_t side) {
  const int32_t t = (a->anim_state->flag_word1 & kWideHolder) ? PLAYER_POST_TURN_WIDE : PLAYER_POST_TURN_NARROW;
  return side ? t : -t;
}

bool NeedsSpin(GAME_ACTOR* a) { return Services().MultiAnim_CanTurnToBasket && Services().MultiAnim_CanTurnToBasket(a); }

// The post defender of a request: none when he is locked outside category
// 2 and not guarding; with the stick test, none when a wide holder pushes
// the stick 70 degrees or more away from him.
GAME_ACTOR* RequestDefender(GAME_ACTOR* holder, bool stick_test) {
  GAME_ACTOR* e = Services().MultiAnim_FindPostDefender ? Services().MultiAnim_FindPostDefender(holder) : nullptr;
  if (!e || !e->anim_state) return nullptr;
  if ((e->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) && Anim_GetStateCategory(e) != 2 &&
      !(Services().MultiAnim_CanEngage && Services().MultiAnim_CanEngage(e)))
    return nullptr;
  const ACTOR_CONTROLLER* c = holder->controller;
  if (stick_test && c && (holder->anim_state->flag_word1 & kWideHolder) && c->stick_magnitude >= RULES_POST_STICK_MIN &&
      AngleGap(c->stick_angle, Player_GetAngleTo(holder, e)) >= RULES_POST_STICK_LIMIT)
    return nullptr;
  return e;
}

int32_t Choose(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t side, int32_t a, int32_t kind, int32_t c,
               int32_t angle, const MULTIANIM_POST_CHOICE** out) {
  *out = Services().MultiAnim_PickPostChoice ? Services().MultiAnim_PickPostChoice(holder, defender, side, a, kind, c, angle)
                                             : nullptr;
  return *out ? 1 : 0;
}

RULES_POST_INPUT_SEAMS input_seams{};
constexpr int32_t kDefenceCategory = 0x25;
constexpr uint32_t kUncutClip = 0x7000u;
constexpr float kIdleStick = 0.5f;

void HandleInput(GAME_ACTOR* holder) {
  if (input_seams.Rules_HandlePostInput) input_seams.Rules_HandlePostInput(holder);
}

}  // namespace post_up_start_local

namespace PUSL = post_up_start_local;

void Rules_SetPostInputSeams(const RULES_POST_INPUT_SEAMS* s) {
  PUSL::input_seams = s ? *s : RULES_POST_INPUT_SEAMS{};
}
const RULES_POST_INPUT_SEAMS& Rules_GetPostInputSeams() { return PUSL::input_seams; }

void Rules_OnAnimEvent39(const ANIM_EVENT*, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == PUSL::kPostCategory) {
    PUSL::HandleInput(actor);
    return;
  }
  if (category == PUSL::kDefenceCategory && PUSL::input_seams.Rules_GetPostInputClass &&
      PUSL::input_seams.Rules_GetPostInputClass(actor) == 1) {
    actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return;
  }
  if (Anim_ClipFlagWord(clip) & PUSL::kUncutClip) return;
  ACTOR_CONTROLLER* c = actor->controller;
  if (c && c->stick_magnitude <= PUSL::kIdleStick && c->requested_move == 0) {
    const ANIM_STATE* s = actor->anim_state;
    if (!s->pending_move) return;
    c->requested_move = s->pending_move;
    if (c->on_move_changed) c->on_move_changed(c, s->pending_move);
    c->move_arg = s->pending_move_argument;
  }
  Anim_OnAnimationEnd(actor, clip);
}

int32_t Rules_StartPostUp(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t a, int32_t flag, int32_t kind, int32_t c,
                          int32_t value, int32_t value2, int32_t input) {
  if (!holder || !holder->anim_state || !holder->controller) return 0;
  if ((Player_GetPostStartedThisFrame() && flag) || PUSL::OverrideRefuses()) return 0;
  if (!Anim_ActorHoldsBall(holder)) return 0;
  const float d = PUSL::BasketDistance(holder);
  const bool near = d < RULES_POST_NEAR;
  if (d > RULES_POST_DRIVE_RANGE && kind == 1) {
    kind = 0;  // never near out there
  } else if (kind != 2 && near) {
    return 0;
  }
  if (a == 0 && defender && d > RULES_POST_SOLO_RANGE && flag && kind != 1) defender = nullptr;
  ANIM_STATE* s = holder->anim_state;
  const int32_t side = PUSL::InPost(holder) ? Anim_PostWords(s)->post_side : PUSL::SideOf(holder);
  int32_t angle = 0, spin = 0;
  if (!defender && kind != 1 && PUSL::NeedsSpin(holder)) {
    angle = PUSL::SpinAngle(holder, side);
    spin = 1;
  }
  const MULTIANIM_POST_CHOICE* choice = nullptr;
  if (!PUSL::Choose(holder, defender, side, a, kind, c, angle, &choice)) {
    if (!defender || (PUSL::InPost(holder) && Anim_PostWords(s)->post_phase != PLAYER_POST_CHAIN_PHASE)) return 0;
    defender = nullptr;
    angle = spin = 0;
    if (kind != 1 && PUSL::NeedsSpin(holder)) {
      angle = PUSL::SpinAngle(holder, side);
      spin = 1;
    }
    if (!PUSL::Choose(holder, nullptr, side, a, kind, c, angle, &choice)) return 0;
  }
  if (!Player_BeginPostUp(holder, defender, choice, side, angle, spin, kind == 1 ? 1 : 0)) return 0;
  ANIM_POST_WORDS* w = Anim_PostWords(s);
  w->post_kind = kind;
  w->post_values[0] = value;
  w->post_values[1] = value2;
  w->post_input = input;
  if (value) PUSL::HandleInput(holder);
  return 1;
}

int32_t Rules_StartPostUpOnRequest(GAME_ACTOR* holder, int32_t input, int32_t forced) {
  if (!holder || !holder->controller || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  if (holder->controller->requested_move != PUSL::kPostRequest && !forced) return 0;
  GAME_ACTOR* e = PUSL::RequestDefender(holder, true);
  return Rules_StartPostUp(holder, e, e ? 0 : 1, 1, 0, 0, 0, 0, input);
}

int32_t Rules_StartPostUpAfterCatch(GAME_ACTOR* holder, int32_t input) {
  if (!holder || !holder->controller || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  GAME_ACTOR* e = PUSL::RequestDefender(holder, false);
  return Rules_StartPostUp(holder, e, e ? 0 : 1, 1, 0, 0, 0, 0, input);
}

int32_t Rules_StartSoloPostUp(int32_t input) {
  if (GameMode_IsLocalVariant2() || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !holder->anim_state || PUSL::InPost(holder) ||
      (holder->anim_state->state_flags & ANIM_STATE_MOVE_LOCK))
    return 0;
  return Rules_StartPostUp(holder, nullptr, 1, 1, 0, 0, 0, 0, input);
}

int32_t Rules_StartPostPass(GAME_ACTOR* holder, int32_t kind, int32_t value, int32_t flag) {
  if (!holder || !holder->anim_state || !holder->controller || kind < 1 || kind > 16) return 0;
  ANIM_STATE* s = holder->anim_state;
  if ((s->flag_word1 & 0x4u) && !(s->flag_word1 & 0x100u)) return 0;
  ACTOR_CONTROLLER* c = holder->controller;
  c->requested_move = kind;
  if (c->on_move_changed) c->on_move_changed(c, kind);
  c->move_arg = value;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  uint32_t flags = 0;
  const BALL_CONTACT_SEAMS& cs = Ball_GetContactSeams();
  if (flag && cs.TeamAI_MarksPassOut && cs.TeamAI_MarksPassOut(holder)) flags = s->partner ? 0x4400u : 0x400u;
  Ball_StartPassByMove(holder, &StateMoves1, flags);
  return 1;
}

void Rules_InstallPostUpStart() {
  PLAYER_POST_SERVICES s = Player_GetPostServices();
  s.Rules_TryPostFromState = [](GAME_ACTOR* actor, int32_t input, int32_t forced) {
    return Rules_StartPostUpOnRequest(actor, input, forced);
  };
  s.Rules_EngagePostDefender = [](GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t flag) {
    return Rules_StartPostUp(actor, defender, 0, flag, 0, 0, 0, 0, 0);
  };
  Player_SetPostServices(&s);
}
