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
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/rules/court/back_down_dispatch.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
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

constexpr int32_t kDefenceCategory = 0x25;
constexpr uint32_t kUncutClip = 0x7000u;
constexpr float kIdleStick = 0.5f;
constexpr uint32_t kFirstRequest = 1u << 4;  // post_flags
constexpr uint32_t kHoldFlag = 1u << 6;      // post_flags
constexpr uint32_t kWindowBits = 0x80000020u;
constexpr uint32_t kRepostBit = 1u << 8;     // flag_word1
constexpr float kAloneStick = 0.5f;
constexpr int32_t kLastRequest = 127;

bool IsPass(int32_t r) { return r >= 1 && r <= 16; }
bool IsShot(int32_t r) { return r == 17 || (r >= 19 && r <= 41); }
float Stick(const GAME_ACTOR* a) { return a->controller ? a->controller->stick_magnitude : 0.0f; }
GAME_ACTOR* Partner(GAME_ACTOR* a) { return Anim_PostWords(a->anim_state)->post_opponent; }
int32_t SubState(const GAME_ACTOR* a) { return Anim_PostWords(const_cast<ANIM_STATE*>(a->anim_state))->post_phase; }
bool Usable(const GAME_ACTOR* a) { return a && a->anim_state && a->controller && InPost(a); }

// The request leaves the post for the move table's state of the move.
int32_t Shoot(GAME_ACTOR* a, int32_t r) {
  ACTOR_CONTROLLER* c = a->controller;
  c->requested_move = r;
  if (c->on_move_changed) c->on_move_changed(c, r);
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_StepActor(a);
  return 1;
}

// A pass out of the post, then a post move of the back-down with the partner.
int32_t PassOrMove(GAME_ACTOR* a, int32_t r, int32_t value) {
  if (IsPass(r)) return Rules_StartPostPass(a, r, value, 1);
  return Rules_DispatchPostMove(a, Partner(a), r);
}

// A second request within 0.1 s of the first counts as the pushed stick;
// the first only marks the time.
bool Repeated(GAME_ACTOR* a) {
  ANIM_POST_WORDS* w = Anim_PostWords(a->anim_state);
  const float now = GameTimer_GetRootSeconds();
  if ((w->post_flags & kFirstRequest) && now - w->post_request_time <= RULES_POST_REPEAT_TIME) {
    w->post_flags &= ~kFirstRequest;
    return true;
  }
  w->post_flags |= kFirstRequest;
  w->post_request_time = now;
  return false;
}

int32_t FaceUp(GAME_ACTOR* a) {
  MultiAnim_PlayFaceUp(a);
  MultiAnim_DeliverContactNotice(a);
  MultiAnim_BindContact(a, nullptr, 10, 0);
  return 1;
}

// The hold exit once the back-down is broken, else the face-up.
int32_t HoldOrFaceUp(GAME_ACTOR* a) {
  const PLAYER_POST_SERVICES& s = Services();
  if (s.MultiAnim_CanLeavePost && s.MultiAnim_CanLeavePost(a)) {
    Rules_LeavePostToHold(a);
    return 1;
  }
  return FaceUp(a);
}

}  // namespace post_up_start_local

namespace PUSL = post_up_start_local;

void Rules_OnAnimEvent39(const ANIM_EVENT*, const ANIM_CLIP* clip, GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const int32_t category = Anim_GetStateCategory(actor);
  if (category == PUSL::kPostCategory) {
    Rules_HandlePostInput(actor);
    return;
  }
  if (category == PUSL::kDefenceCategory && Rules_GetPostInputClass(actor) == 1) {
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
  if (value) Rules_HandlePostInput(holder);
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

void Rules_CheckPendingPostRequest(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  if (!Rules_ActorHasBall(actor) || !actor->controller) {
    Anim_SwitchState(actor, &Anim_StandState);
    return;
  }
  const int32_t r = s->pending_move, v = s->pending_move_argument;
  const auto replay = [&] {
    ACTOR_CONTROLLER* c = actor->controller;
    s->pending_move = s->pending_move_argument = 0;
    c->requested_move = r;
    if (c->on_move_changed) c->on_move_changed(c, r);
    c->move_arg = v;
  };
  if (PUSL::IsPass(r)) {
    Anim_SwitchState(actor, &Anim_StandState);
    replay();
    Anim_StepActor(actor);
  } else if (PUSL::IsShot(r)) {
    replay();
    Anim_StepActor(actor);
  } else if (r == PUSL::kPostRequest) {
    replay();
    Rules_StartPostUpOnRequest(actor, 0, 1);
  } else {
    Anim_SwitchState(actor, &Anim_StandState);
  }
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

const int8_t RULES_POST_INPUT_CLASSES[RULES_POST_SUB_STATES] = {
    0, 0, 0, 0, 1,  // engaged back-down; 4 the stick's turn
    0, 3, 1, 3, 3,  // 6, 8, 9 the shots near the basket; 7 the stick's exit
    2, 1, 3, 3, 3,  // 10 the hold; 11 the stick's exit; 12..14 shots
    4, 4, 0, 5, 5,  // 15, 16 sealed; 17 the chain; 18, 19 faced up
};

int32_t Rules_GetPostInputClass(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return -1;
  const int32_t p = PUSL::SubState(actor);
  return p >= 0 && p < RULES_POST_SUB_STATES ? RULES_POST_INPUT_CLASSES[p] : -1;
}

void Rules_LeavePostToHold(GAME_ACTOR* holder) {
  if (!holder || !holder->anim_state) return;
  ANIM_POST_WORDS* w = Anim_PostWords(holder->anim_state);
  w->post_phase = RULES_POST_HOLD_SUB_STATE;
  w->post_phase_word = 0;
  w->post_flags &= ~PUSL::kHoldFlag;
}

int32_t Rules_HandlePostInputA(GAME_ACTOR* holder, int32_t request, int32_t value) {
  if (!PUSL::Usable(holder) || request <= 0 || !MultiAnim_IsMoveAllowedInPost(holder->anim_state, request)) return 0;
  const int32_t phase_word = Anim_PostWords(holder->anim_state)->post_phase_word;
  if (((request == 66 || request == 68) && phase_word == 3) || ((request == 67 || request == 69) && phase_word == 4))
    return 0;
  if (PUSL::PassOrMove(holder, request, value)) return 1;
  if (PUSL::IsShot(request)) return PUSL::Shoot(holder, request);
  if (PUSL::Stick(holder) >= RULES_POST_EXIT_STICK) {
    Rules_LeavePostToHold(holder);
    return 1;
  }
  return 0;
}

int32_t Rules_HandlePostInputB(GAME_ACTOR* holder, int32_t request, int32_t value) {
  if (!PUSL::Usable(holder) || request <= 0) return 0;
  if (PUSL::PassOrMove(holder, request, value)) return 1;
  if (PUSL::Stick(holder) < RULES_POST_EXIT_STICK && !PUSL::Repeated(holder)) return 0;
  return PUSL::HoldOrFaceUp(holder);
}

int32_t Rules_HandlePostInputC(GAME_ACTOR* holder, int32_t request, int32_t) {
  if (!PUSL::Usable(holder) || request <= 0) return 0;
  if ((holder->anim_state->flag_word1 & PUSL::kWindowBits) == PUSL::kWindowBits)
    return Rules_DispatchPostMove(holder, PUSL::Partner(holder), request);
  return PUSL::IsShot(request) ? PUSL::Shoot(holder, request) : 0;
}

int32_t Rules_HandlePostInputD(GAME_ACTOR* holder, int32_t request, int32_t value) {
  if (!PUSL::Usable(holder) || request <= 0) return 0;
  if (Rules_HandlePostInputC(holder, request, value)) return 1;
  const int32_t p = PUSL::SubState(holder);
  if (p == RULES_POST_HOLD_SUB_STATE && request == PLAYER_POST_UP_MOVE &&
      Rules_StartPostUpOnRequest(holder, Anim_PostWords(holder->anim_state)->post_input, 1))
    return 1;
  if (!(holder->anim_state->flag_word1 & PUSL::kRepostBit)) return 0;
  if (PUSL::Stick(holder) >= RULES_POST_EXIT_STICK || (p == 4 && PUSL::Repeated(holder))) {
    Rules_LeavePostToHold(holder);
    return 1;
  }
  return Rules_DispatchPostMove(holder, PUSL::Partner(holder), request);
}

int32_t Rules_HandlePostInputE(GAME_ACTOR* holder, int32_t request, int32_t value) {
  if (!PUSL::Usable(holder) || request <= 0) return 0;
  ANIM_STATE* s = holder->anim_state;
  Anim_PostWords(s)->post_flags &= ~0x6u;
  const int32_t p = PUSL::SubState(holder);
  if (p == 15 && (s->flag_word1 & 0x40u) && !(s->flag_word1 & 0x20u)) s->flag_word1 = (s->flag_word1 & ~0x1a0u) | 0x240u;
  if (PUSL::PassOrMove(holder, request, value)) return 1;
  GAME_ACTOR* partner = PUSL::Partner(holder);
  if (!partner && PUSL::Stick(holder) > PUSL::kAloneStick) {
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(holder, &Anim_StandState);
    return 1;
  }
  MultiAnim_BindContact(holder, partner, p == 15 ? 18 : 17, 0);
  return 0;
}

int32_t Rules_HandlePostInputF(GAME_ACTOR* holder, int32_t request, int32_t value) {
  if (!PUSL::Usable(holder) || request <= 0) return 0;
  if (Rules_HandlePostInputC(holder, request, value)) return 1;
  if (PUSL::Stick(holder) >= RULES_POST_EXIT_STICK) {
    Rules_LeavePostToHold(holder);
    return 1;
  }
  return PUSL::FaceUp(holder);
}

void Rules_HandlePostInput(GAME_ACTOR* holder) {
  if (!PUSL::Usable(holder)) return;
  ANIM_POST_WORDS* w = Anim_PostWords(holder->anim_state);
  const int32_t request = w->post_values[0], value = w->post_values[1];
  // Words a start did not write hold the state block's fill: no request.
  if (request <= 0 || request > PUSL::kLastRequest) return;
  int32_t started = 0;
  switch (Rules_GetPostInputClass(holder)) {
    case 0:
      started = MultiAnim_IsMoveAllowedInPost(holder->anim_state, request) && PUSL::PassOrMove(holder, request, value);
      break;
    case 1:
      started = Rules_HandlePostInputB(holder, request, value);
      break;
    case 2:
      started = Rules_HandlePostInputC(holder, request, value) || PUSL::HoldOrFaceUp(holder);
      break;
    case 3:
      started = Rules_HandlePostInputA(holder, request, value);
      break;
    case 4:
      started = Rules_HandlePostInputE(holder, request, value) || (PUSL::IsShot(request) && PUSL::Shoot(holder, request));
      break;
    case 5:
      started = Rules_HandlePostInputF(holder, request, value);
      break;
    default:
      break;
  }
  // The handler may have left the post: the words are the state's then.
  if (started && PUSL::InPost(holder)) {
    ANIM_POST_WORDS* now = Anim_PostWords(holder->anim_state);
    now->post_values[0] = now->post_values[1] = 0;
  }
}
