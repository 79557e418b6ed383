#include "gameplay/players/events/post_up.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/back_down_exit.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/player_script.h"
#include "gameplay/players/court/state_predicates.h"
#include "league/game_mode/settings/game_settings.h"

namespace post_up_local {
int32_t UpdatePost(GAME_ACTOR* actor) {
  Player_UpdatePostState(actor);
  return 0;
}
}  // namespace post_up_local

// The defence state's update is the back-down's defender side.
const ANIM_STATE_DESC Player_PostState = {0x24000000u, nullptr, post_up_local::UpdatePost, Player_FinishPostState,
                                          Ball_ExitBackDownState};
const ANIM_STATE_DESC Player_PostDefenceState = {0x25000000u, nullptr, MultiAnim_UpdateBackDownDefence,
                                                 Player_FinishPostDefenceState, Ball_ExitBackDownState};
const ANIM_STATE_DESC Player_ChainedMoveState = {0x16000000u};

namespace post_up_local {

PLAYER_POST_SERVICES services{};
int32_t started_this_frame = 0;
int32_t step_count = 0;
int32_t module_words[7] = {};

constexpr uint32_t kBodyPostFlag = 1u << 5;
constexpr uint32_t kDrillOverrideBit = 1u << 9;

float Now() { return GameTimer_GetRootSeconds(); }

int32_t AngleGap(int32_t a, int32_t b) {
  const int32_t d = static_cast<int16_t>(static_cast<uint16_t>((a - b) & 0xffff));
  return d < 0 ? -d : d;
}

int32_t InPostState(const GAME_ACTOR* a) { return a->anim_state->desc == &Player_PostState ? 1 : 0; }

int32_t MoveKind(GAME_ACTOR* a) {
  if (services.Anim_GetMoveEntryKind) return services.Anim_GetMoveEntryKind(a);
  return a->anim_state->move_entry ? a->anim_state->move_entry[3] : -1;
}

void SetMoveLock(GAME_ACTOR* a, int32_t on) {
  if (on)
    a->anim_state->state_flags |= 1u;
  else
    a->anim_state->state_flags &= ~1u;
}

void RequestMove(ACTOR_CONTROLLER* c, int32_t move) {
  c->requested_move = move;
  if (c->on_move_changed) c->on_move_changed(c, move);
}

int32_t TurnOffset(const GAME_ACTOR* a, int32_t side) {
  const int32_t t = (a->anim_state->flag_word1 & 0x20u) ? PLAYER_POST_TURN_WIDE : PLAYER_POST_TURN_NARROW;
  return side ? t : -t;
}

void MarkBody(GAME_ACTOR* a, int32_t push) {
  if (!a->body) return;
  a->body->flags |= kBodyPostFlag;
  a->body->priority = push;
}

int32_t Usable(const GAME_ACTOR* a);
int32_t BeginPost(GAME_ACTOR* a, GAME_ACTOR* e, const MULTIANIM_POST_CHOICE* choice, int32_t side, int32_t turn,
                  int32_t turned, int32_t drive);

// Steps 2 to 13 of the start: the request bookkeeping is the caller's.
int32_t StartPost(GAME_ACTOR* a) {
  ANIM_STATE* s = a->anim_state;
  ACTOR_CONTROLLER* c = a->controller;
  int32_t drive = MoveKind(a) == PLAYER_DRIVE_MOVE_KIND ? 1 : 0;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || c->requested_move != PLAYER_POST_UP_MOVE) return 0;

  GAME_ACTOR* e = services.MultiAnim_FindPostDefender ? services.MultiAnim_FindPostDefender(a) : nullptr;
  if (e && e->anim_state && (e->anim_state->state_flags & 1u) && Anim_GetStateCategory(e) != 0x02 &&
      !(services.MultiAnim_CanEngage && services.MultiAnim_CanEngage(e)))
    e = nullptr;
  if (e && (s->flag_word1 & 0x20u) && c->stick_magnitude >= PLAYER_POST_STICK_MIN &&
      AngleGap(c->stick_angle, Player_GetAngleTo(a, e)) > PLAYER_POST_STICK_LIMIT)
    e = nullptr;

  if (started_this_frame) return 0;
  if (CourtEval_IsDrillFlag2Set(kDrillOverrideBit))
    return 0;
  if (!Anim_ActorHoldsBall(a)) return 0;

  const int32_t dir = Player_GetAttackDirection(a);
  const float dx = Player_GetX(a);
  const float dz = Player_GetZ(a) - static_cast<float>(dir) * ACTOR_BASKET_Z;
  const float d = std::sqrt(dx * dx + dz * dz);
  if (d < PLAYER_POST_DRIVE_RANGE) drive = 0;
  if (d < PLAYER_POST_MIN_DISTANCE) return 0;
  if (d > PLAYER_POST_DEFENDER_RANGE && !drive) e = nullptr;

  const int32_t side = InPostState(a) ? Anim_PostWords(s)->post_side : (Player_GetX(a) * static_cast<float>(dir) > 0.0f ? 1 : 0);
  const auto can_turn = [&] {
    return !drive && services.MultiAnim_CanTurnToBasket && services.MultiAnim_CanTurnToBasket(a);
  };
  int32_t turn = 0, turned = 0;
  if (!e && can_turn()) {
    turn = TurnOffset(a, side);
    turned = 1;
  }
  const MULTIANIM_POST_CHOICE* choice =
      services.MultiAnim_PickPostChoice ? services.MultiAnim_PickPostChoice(a, e, side, 0, drive, 0, turn) : nullptr;
  if (!choice) {
    if (!e || (InPostState(a) && Anim_PostWords(s)->post_phase != PLAYER_POST_CHAIN_PHASE)) return 0;
    turn = 0;
    turned = 0;
    if (can_turn()) {
      turn = TurnOffset(a, side);
      turned = 1;
    }
    e = nullptr;
    choice = services.MultiAnim_PickPostChoice(a, nullptr, side, 0, drive, 0, turn);
    if (!choice) return 0;
  }

  return BeginPost(a, e, choice, side, turn, turned, drive);
}

int32_t BeginPost(GAME_ACTOR* a, GAME_ACTOR* e, const MULTIANIM_POST_CHOICE* choice, int32_t side, int32_t turn,
                  int32_t turned, int32_t drive) {
  if (!Usable(a) || !choice) return 0;
  ANIM_STATE* s = a->anim_state;
  // The ball handler.
  SetMoveLock(a, 0);
  started_this_frame = 1;
  step_count = 0;
  Anim_ClearStrideFlags(a);
  Anim_SwitchState(a, &Player_PostState);
  SetMoveLock(a, 1);
  Player_StopNamedScript(a);
  std::memset(module_words, 0, sizeof module_words);
  *Anim_PostWords(s) = ANIM_POST_WORDS{};
  Anim_PostWords(s)->post_side = side;
  if (turned) Anim_PostWords(s)->post_flags |= ANIM_POST_TURN_FLAG;
  Anim_PostWords(s)->post_start_time = Now();
  Anim_PostWords(s)->post_from_drive = drive;
  MarkBody(a, PLAYER_POST_HANDLER_PUSH);
  Anim_SetFootLockMode(a, 1);

  if (choice->flags & (4u | 8u)) {
    int32_t first = (choice->flags & 4u) ? 1 : 0;
    if (side == 1) first ^= 1;
    if (first)
      Anim_SetFirstHand(s);
    else
      Anim_SetSecondHand(s);
  }
  if (!e && services.MultiAnim_SetHandFootLock) services.MultiAnim_SetHandFootLock(a);

  if (e && e->anim_state) {
    ANIM_STATE* es = e->anim_state;
    if (e->body) e->body->priority = PLAYER_POST_DEFENDER_PUSH;
    Anim_SetFootLockMode(e, 1);
    SetMoveLock(e, 0);
    Anim_ClearStrideFlags(e);
    Anim_SwitchState(e, &Player_PostDefenceState);
    SetMoveLock(e, 1);
    Player_StopNamedScript(e);
    *Anim_PostWords(es) = ANIM_POST_WORDS{};
    Anim_PostWords(es)->post_side = side;
    Anim_PostWords(es)->post_clock = Now() - 10.0f;
    MarkBody(e, PLAYER_POST_DEFENDER_PUSH);
    Anim_PostWords(s)->post_opponent = e;
    Anim_PostWords(es)->post_opponent = a;
  }

  if (services.MultiAnim_PlayPostChoice) services.MultiAnim_PlayPostChoice(a, e, choice, side, turn, 0.0f);
  const int32_t wide = (s->flag_word1 & 0x20u) ? 1 : 0;
  const int32_t kind = (choice->flags & 2u) ? (wide ? 4 : 1) : (wide ? 3 : 0);
  if (services.MultiAnim_AnnouncePost) services.MultiAnim_AnnouncePost(a, e, kind, 1);
  if (e && services.TeamAI_OnPostUp) services.TeamAI_OnPostUp(a, e);
  return 1;
}

// The contact recovery clip: both sub-keys, then without the first, then
// without the second.
const ANIM_CLIP* FindRecoveryClip() {
  constexpr uint32_t kGroup = 0xD78FAEF8u, kName = 0x30FA2B6Du;
  const uint32_t keys[3][2] = {{kGroup, kName}, {0, kName}, {kGroup, 0}};
  for (const auto& k : keys)
    if (void* d = Util_FindResource(ANIM_CLIP_DATA_KIND, k[0], k[1], ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0))
      return static_cast<const ANIM_CLIP*>(d);
  return nullptr;
}

int32_t Usable(const GAME_ACTOR* a) { return a && a->anim_state && a->controller ? 1 : 0; }

int32_t IsRerequestedMove(int32_t m) { return (m >= 1 && m <= 17) || (m >= 19 && m <= 41) ? 1 : 0; }

void ToDefaultState(GAME_ACTOR* a) { Anim_SwitchState(a, &Anim_StandState); }

void HandBack(GAME_ACTOR* a) {
  if (a->kind == ACTOR_KIND_PLAYER) a->anim_state->side_contact[0] = a->anim_state->side_contact[1] = 0;
  Anim_SwitchToRequestedMove(a);
}

}  // namespace post_up_local

namespace PUL = post_up_local;

int32_t Player_BeginPostUp(GAME_ACTOR* actor, GAME_ACTOR* defender, const MULTIANIM_POST_CHOICE* choice, int32_t side,
                           int32_t turn, int32_t turned, int32_t drive) {
  return PUL::BeginPost(actor, defender, choice, side, turn, turned, drive);
}

void Player_SetPostServices(const PLAYER_POST_SERVICES* s) { PUL::services = s ? *s : PLAYER_POST_SERVICES{}; }
const PLAYER_POST_SERVICES& Player_GetPostServices() { return PUL::services; }
void Player_ClearPostStartedThisFrame() { PUL::started_this_frame = 0; }
int32_t Player_GetPostStartedThisFrame() { return PUL::started_this_frame; }
void Player_MarkPostStarted() { PUL::started_this_frame = 1; }

int32_t Player_TryStartPostUp(int32_t mode, GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t cannot_take = (s->flag_word1 & 0x4u) ? 1 : 0;
  if (c->requested_move == PLAYER_POST_UP_MOVE) {
    if (mode == 1 || cannot_take) {
      s->pending_post_up = 1;
      return 0;
    }
  } else {
    if (mode != 0 || !s->pending_post_up || cannot_take) return 0;
    s->pending_post_up = 0;
    PUL::RequestMove(c, PLAYER_POST_UP_MOVE);
  }
  return PUL::StartPost(actor);
}

int32_t Player_UpdateHandlingState(GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (!Anim_ActorHoldsBall(actor)) {
    PUL::ToDefaultState(actor);
    return 1;
  }
  const int32_t k = PUL::MoveKind(actor);
  int32_t started = 0;
  if ((k >= 0 && k <= 4) || k == 6 || k == 7 || k == 25) {
    started = Player_TryStartPostUp(0, actor);
    if (!started && PUL::services.TeamAI_TryStartShotMove) started = PUL::services.TeamAI_TryStartShotMove(actor);
  } else if (k == 5 || (k >= 8 && k <= 10) || k == 23 || k == 24 || (k >= 11 && k <= 17)) {
    started = Player_TryStartPostUp(k >= 11 && k <= 17 ? 1 : 0, actor);
    if (!started && !s->pending_post_up && PUL::services.Anim_TryStartPassMove)
      started = PUL::services.Anim_TryStartPassMove(actor);
  } else if (k >= 18 && k <= 20) {
    started = Player_TryStartPostUp(1, actor);
  } else if (k == 21 || k == 22) {
    started = Player_TryStartPostUp(0, actor);
  }
  if (started) return 1;
  s->pending_post_up = 0;
  // The per-frame ball-handling steps are the dribble state's own, run by
  // its update after these checks.
  return 0;
}

int32_t Player_HandleLinkedMoveRequest(GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t m = c->requested_move;
  if (PUL::IsRerequestedMove(m)) {
    GAME_ACTOR* p = s->partner;
    s->partner = nullptr;
    if (p && p->anim_state) {
      const int32_t k = Anim_GetStateCategory(p);
      if (k == 2 || k == 4 || k == 7) {
        PUL::SetMoveLock(p, 0);
        PUL::ToDefaultState(p);
      }
    }
    PUL::RequestMove(c, m);
    PUL::SetMoveLock(actor, 0);
    // The state's move index (ANIM_STATE) is left as it is; the step enters
    // the new state in the same frame.
    Anim_StepActor(actor);
    return 1;
  }
  if (m == PLAYER_POST_UP_MOVE) {
    if (actor->anim_player && actor->anim_player->layer_a->clip && Anim_FindEvent(actor->anim_player->layer_a->clip, 25))
      return 0;
    if (PUL::services.Anim_ReleaseFromCategory247) PUL::services.Anim_ReleaseFromCategory247(actor);
    PUL::SetMoveLock(actor, 0);
    return PUL::StartPost(actor);
  }
  return 0;
}

void Player_UpdateLinkedState02(GAME_ACTOR* actor) {
  if (!Player_HandleLinkedMoveRequest(actor) && PUL::Usable(actor) && PUL::services.Anim_StepLinkedMove)
    PUL::services.Anim_StepLinkedMove(actor, 0.3f);
}

int32_t Player_FinishPostPhase(GAME_ACTOR* actor, GAME_ACTOR* opponent) {
  if (!PUL::Usable(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t phase = Anim_PostWords(s)->post_phase;
  const float stick = actor->controller->stick_magnitude;
  if (phase == 11 && stick < 0.7f) {
    if (PUL::services.MultiAnim_ChoosePostMove) PUL::services.MultiAnim_ChoosePostMove(actor, opponent);
    return 1;
  }
  if ((phase == 7 || phase == 8) && stick >= 0.7f && PUL::services.MultiAnim_CanLeavePost &&
      PUL::services.MultiAnim_CanLeavePost(actor)) {
    if (PUL::services.MultiAnim_EndPost) PUL::services.MultiAnim_EndPost(actor);
    if (PUL::services.MultiAnim_ReleasePostActor) PUL::services.MultiAnim_ReleasePostActor(actor);
    Anim_PostWords(s)->post_flags &= ~(1u << 6);
    Anim_PostWords(s)->post_phase = 10;
    Anim_PostWords(s)->post_phase_word = 0;
    // The idle activity's switch to id 16 and the telemetry call come with
    // the activity records of the team AI.
    return 1;
  }
  return PUL::services.Post_RunPhaseRule ? PUL::services.Post_RunPhaseRule(actor, opponent, phase) : 0;
}

void Player_FinishPostDefenceState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!PUL::Usable(actor)) return;
  if (!Player_FinishPostPhase(actor, Anim_PostWords(actor->anim_state)->post_opponent)) PUL::HandBack(actor);
}

int32_t Player_GetPostStepCount() { return PUL::step_count; }
void Player_SetPostStepCount(int32_t count) { PUL::step_count = count; }

void Player_UpdateLinkedState07(GAME_ACTOR* actor) {
  if (Player_HandleLinkedMoveRequest(actor) || !PUL::Usable(actor)) return;
  // The time in the state is the animation player's; the stick test alone
  // cannot run before it, so the linked move steps on.
  if (PUL::services.Anim_StepLinkedMove) PUL::services.Anim_StepLinkedMove(actor, 0.8f);
}

void Player_FinishContactState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!PUL::Usable(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  GAME_ACTOR* p = s->partner;
  if (!p || !p->anim_state || Anim_GetStateCategory(p) != 0x11) return;
  if (p->anim_state->catch_word == 0) {
    if (PUL::services.MultiAnim_ContactEnded && PUL::services.MultiAnim_ContactEnded(actor)) return;
    const ANIM_CLIP* clip = PUL::FindRecoveryClip();
    if (clip) Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, 1.0f, 0, 1, 1, nullptr);
    return;
  }
  if (Anim_ActorHoldsBall(p) && Anim_PostWords(p->anim_state)->post_flags && PUL::services.Anim_CanPostFromContact &&
      PUL::services.Anim_CanPostFromContact(actor)) {
    // The post from a contact is the post module's, with the partner's
    // stored sides; the rules are told of it.
    if (PUL::services.Rules_OnPostFromContact) PUL::services.Rules_OnPostFromContact(p, 0, 0);
    return;
  }
  PUL::HandBack(actor);
}

void Player_UpdateDriveState(GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t m = c->requested_move;
  if ((m >= 1 && m <= 17) || (m >= 20 && m <= 41)) {
    PUL::SetMoveLock(actor, 0);
    Anim_StepActor(actor);
    return;
  }
  if (m == PLAYER_POST_UP_MOVE && GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
    PUL::StartPost(actor);
    return;
  }
  if (c->stick_magnitude < 0.75f) {
    PUL::SetMoveLock(actor, 0);
    PUL::ToDefaultState(actor);
    return;
  }
  if (s->move_entry && s->speed > 0.01f && actor->anim_player && actor->anim_player->layer_a->clip) {
    const ANIM_CLIP* clip = actor->anim_player->layer_a->clip;
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    const int32_t a = static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz));
    if (PUL::services.Ball_SteerActorHeading)
      PUL::services.Ball_SteerActorHeading(actor, s->move_angle - actor->anim_player->heading - a, 32768.0f);
  }
}

void Player_UpdateState06(GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t m = c->requested_move;
  if (PUL::IsRerequestedMove(m)) {
    PUL::RequestMove(c, m);
    PUL::SetMoveLock(actor, 0);
    Anim_StepActor(actor);
    return;
  }
  if (m == PLAYER_POST_UP_MOVE) {
    PUL::SetMoveLock(actor, 0);
    PUL::StartPost(actor);
    return;
  }
  if (s->move_entry) {
    if (PUL::services.Anim_FinishPendingChoice && PUL::services.Anim_FinishPendingChoice(actor, s->move_entry, c->move_arg))
      s->move_entry = nullptr;
    return;
  }
  if (c->stick_magnitude > 0.75f && actor->anim_player && PUL::services.Ball_SteerActorHeading)
    PUL::services.Ball_SteerActorHeading(actor, c->stick_angle - actor->anim_player->heading, 16384.0f);
}

void Player_UpdateLinkedState05(GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t m = c->requested_move;
  if (PUL::IsRerequestedMove(m)) {
    GAME_ACTOR* p = actor->body ? actor->body->linked_actor : nullptr;
    if (p && p->anim_state && Anim_GetStateCategory(p) == 5) PUL::ToDefaultState(p);
    PUL::RequestMove(c, m);
    PUL::SetMoveLock(actor, 0);
    Anim_StepActor(actor);
    return;
  }
  if (m == PLAYER_POST_UP_MOVE) {
    if (PUL::services.Anim_ReturnToMove0IfCategory5) PUL::services.Anim_ReturnToMove0IfCategory5(actor);
    PUL::SetMoveLock(actor, 0);
    PUL::StartPost(actor);
    return;
  }
  if (PUL::services.Anim_LinkedMoveEnded && PUL::services.Anim_LinkedMoveEnded(actor)) {
    if (PUL::services.Anim_ReturnToMove0IfCategory5) PUL::services.Anim_ReturnToMove0IfCategory5(actor);
    PUL::ToDefaultState(actor);
  }
}

void Player_FinishPostState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!PUL::Usable(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  GAME_ACTOR* o = Anim_PostWords(s)->post_opponent;
  if (Anim_PostWords(s)->post_step < PUL::step_count) {
    const uint32_t flags = PUL::services.Post_GetStepFlags ? PUL::services.Post_GetStepFlags(Anim_PostWords(s)->post_step) : 0u;
    if ((flags & (1u << 6)) && PUL::services.Presentation_PostPumpFakeEndEvent)
      PUL::services.Presentation_PostPumpFakeEndEvent(actor);
    ++Anim_PostWords(s)->post_step;
    if (Anim_PostWords(s)->post_step < PUL::step_count) {
      if (PUL::services.MultiAnim_PlayPostStep) PUL::services.MultiAnim_PlayPostStep(actor, o, Anim_PostWords(s)->post_step, 0, 0);
      return;
    }
  }
  if (!Player_FinishPostPhase(actor, o)) PUL::HandBack(actor);
}

void Player_FinishState30(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!PUL::Usable(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  if (!Anim_ActorHoldsBall(actor)) {
    PUL::HandBack(actor);
    return;
  }
  PUL::SetMoveLock(actor, 0);
  const int32_t m = s->pending_move;
  const auto finish = [&] {
    Anim_DefaultFinish(actor, nullptr);
  };
  if (m == 17 || (m >= 20 && m <= 41)) {
    PUL::RequestMove(c, m);
    Anim_SwitchState(actor, &Player_ChainedMoveState);
  } else if (m == 19) {
    PUL::RequestMove(c, m);
    if (!(PUL::services.MultiAnim_TryChainMove && PUL::services.MultiAnim_TryChainMove(actor, 0)))
      Anim_SwitchState(actor, &Player_ChainedMoveState);
  } else if (m >= 1 && m <= 16) {
    finish();
    c->move_arg = s->pending_move_argument;
    PUL::RequestMove(c, m);
    Anim_StepActor(actor);
  } else if (m == PLAYER_POST_UP_MOVE) {
    if (!(PUL::services.Rules_TryPostFromState && PUL::services.Rules_TryPostFromState(actor, 0, 1))) finish();
  } else {
    finish();
  }
}

void Player_UpdatePostState(GAME_ACTOR* actor) {
  if (!PUL::Usable(actor)) return;
  ANIM_STATE* s = actor->anim_state;
  // The blend window of the post clip is the animation player's; no clip
  // records one before the default clip set exists, so the physics blend pair
  // stays as it is.
  const int32_t p = Anim_PostWords(s)->post_phase;
  const int32_t live = GameType_GetCurrentStateId() == GAME_STATE_LIVE && Anim_ActorHoldsBall(actor);
  const int32_t engaging = p == 0 || p == 1 || p == 4 || p == 7 || p == 10;
  if ((engaging || p == 2 || p == 3 || p == 5 || p == 6 || p == 8 || p == 11) && !live) {
    PUL::ToDefaultState(actor);
    return;
  }
  if (engaging && !Anim_PostWords(s)->post_opponent &&
      (Anim_PostWords(s)->chained_move == 0 || Anim_PostWords(s)->chained_move == PLAYER_POST_UP_MOVE)) {
    int32_t may = 1;
    if (p == 7 || p == 10) may = (s->flag_word1 & 0x80000020u) == 0x80000020u;
    if (p == 1 || p == 4)
      may = PUL::services.MultiAnim_CanTurnToBasket && PUL::services.MultiAnim_CanTurnToBasket(actor) &&
            PUL::services.MultiAnim_CanTurnInPost && PUL::services.MultiAnim_CanTurnInPost(actor);
    GAME_ACTOR* e = may && PUL::services.MultiAnim_FindPostDefender ? PUL::services.MultiAnim_FindPostDefender(actor)
                                                                     : nullptr;
    if (e && PUL::services.Rules_EngagePostDefender && PUL::services.Rules_EngagePostDefender(actor, e, 0)) return;
  }
  if (PUL::services.Post_UpdatePhase) PUL::services.Post_UpdatePhase(actor, Anim_PostWords(s)->post_opponent, p);
}
