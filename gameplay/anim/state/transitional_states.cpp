#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/state/transitional_states.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/choice/choice_routines.h"
#include "gameplay/anim/courtside/courtside_states.h"
#include "gameplay/anim/courtside/reaction_anims.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/body/turn_towards_input.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/state_exits.h"
#include "league/game_mode/settings/game_settings.h"

namespace transitional_states_local {
constexpr uint32_t kLock = ANIM_STATE_MOVE_LOCK;
constexpr uint32_t kButton5 = 1u << 5;
constexpr int32_t kHorseKind = 2;
constexpr int32_t kCueCoast = 18;
constexpr int32_t kCueWalkOff = 10;
constexpr float kProbeAhead = 182.88f;
constexpr int32_t kTurnCheckLimit = 7282;  // 40 degrees
constexpr int32_t kStepOutTurnRate = 0x8000;

ANIM_TRANSITIONAL_SERVICES services = {};
ANIM_PATH shared_paths[2] = {};
const GAME_ACTOR* shared_first = nullptr;

int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

ANIM_STATE* State(GAME_ACTOR* a) { return a ? a->anim_state : nullptr; }
template <class T>
T* Words(GAME_ACTOR* a) {
  return Anim_StateParams<T>(a->anim_state);
}
int32_t Requested(const GAME_ACTOR* a) { return a->controller ? a->controller->requested_move : 0; }
float Stick(const GAME_ACTOR* a) { return a->controller ? a->controller->stick_magnitude : 0.0f; }
uint32_t Buttons(const GAME_ACTOR* a) { return a->controller ? a->controller->buttons : 0u; }
const ANIM_LAYER* LayerA(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a && a->anim_player->layer_a->clip ? a->anim_player->layer_a : nullptr;
}
uint32_t ClipFlags(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->clip_word : 0u; }

int32_t LeaveToMove(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~kLock;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  return 0;
}
int32_t StepOut(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~kLock;
  a->anim_state->move_index = -1;
  return Anim_StepActor(a);
}
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
bool ShotOrPassMove(int32_t m) { return InRange(m, 1, 17) || InRange(m, 20, 41); }

// The clip time of the first layer has passed the time while playing forward.
bool PassedForward(const ANIM_LAYER* l, float t) { return l && l->rate > 0.0f && l->time > t; }

void PostCue(GAME_ACTOR* a, int32_t kind, int32_t value) {
  if (services.Replay_StartActorCapture) services.Replay_StartActorCapture(value, a, kind);
}

// The replay capture code of each actor kind 0..15; 0: none.
constexpr int32_t kCaptureCodes[16] = {0, 1, 2, 0, 3, 0, 5, 4, 0, 0, 0, 0, 0, 0, 0, 0};
int32_t CaptureCode(int32_t kind) { return kind >= 0 && kind < 16 ? kCaptureCodes[kind] : 0; }

const ANIM_CLIP* Resolve(uint32_t hash) {
  ANIM_REF ref = {hash, {}};
  return Anim_GetRefAnimation(&ref);
}

// The coast clips by the flags of parameter word 1; r is the draw for the
// three slide pairs.
uint32_t CoastClipHash(uint32_t flags, uint32_t r) {
  static constexpr uint32_t kSlidePairs[3][2] = {
      {0x9e60ed6au, 0x646fd009u}, {0x9c265333u, 0x66296e50u}, {0x9de43904u, 0x67eb0467u}};
  const bool side = (flags & 0x100u) != 0;
  if (flags & 0x400u) return side ? 0xd10d1fc4u : 0x2b0222a7u;
  if (flags & 0x200u) return kSlidePairs[r % 3][side ? 0 : 1];
  return side ? 0x6818e73au : 0x9217da59u;
}

// The facing table of the move-facing state: one band, one entry over the
// whole circle, no clip until animation content (the default clip set)
// exists.
ANIM_REF no_clip = {ANIM_NO_ANIMATION_HASH, {}};
const ANIM_CHOICE kFacingEntry = {0, &no_clip, -32768, 32768, 0, {0, 0}, nullptr, nullptr, nullptr};
const ANIM_CHOICE_BAND kFacingRow[1] = {{0, 0.0f, 1.0f, &kFacingEntry, 1}};
const ANIM_CHOICE_TABLE kFacingTable = {kFacingRow, 1, 0, {Anim_ValueOne, Anim_ValueZero}, 1};

// The two clips a paired hold and a waiting partner follow are of the
// multi-actor animations' families; none is recognised here yet, so no
// clip matches.
bool PlaysHandOverClip(const GAME_ACTOR*) { return false; }
}  // namespace transitional_states_local
namespace TSL = transitional_states_local;

// Handlers named null have no routine yet: the blend-to-spot and
// timed-clip finishes and exits of the state-setting routines, the multi-actor
// lead-in update and exit. The hold, the optional and side paths, the present
// timer and the wait for a partner leave through the rules module's exits.
const ANIM_STATE_DESC ANIM_STATE_SINGLE_CLIP = {0x01000000u, nullptr, Anim_UpdateSingleClip, Anim_DefaultFinish, nullptr};
const ANIM_STATE_DESC ANIM_STATE_BLEND_TO_SPOT = {0x01000000u, nullptr, Anim_UpdateBlendToSpot, nullptr, nullptr};
const ANIM_STATE_DESC ANIM_STATE_CONTACT_SLIDE = {0x03000000u, nullptr, Anim_UpdateContactSlide, Anim_DefaultFinish,
                                                 Anim_ExitContactSlide};
const ANIM_STATE_DESC ANIM_STATE_CONTACT_SLIDE_B = {0x04000000u, nullptr, Anim_UpdateContactSlide, Anim_DefaultFinish,
                                                   Anim_ExitContactSlide};
const ANIM_STATE_DESC ANIM_STATE_RANDOM_CLIP = {0x01000000u, Anim_EnterRandomClip, Anim_UpdateRandomClip, nullptr, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_POSE_LOOP = {0x11000000u, Anim_EnterPoseLoop, Anim_UpdateCatchWaitPlain, Anim_FinishReplay, Anim_ExitReleaseHold};
const ANIM_STATE_DESC ANIM_STATE_TURN_AND_LEAVE = {0x01000000u, nullptr, Anim_UpdateTurnAndLeave, Anim_FinishTurnToSavedFacing,
                                                  Anim_ExitTurnAndLeave};
const ANIM_STATE_DESC ANIM_STATE_TURN_AND_LEAVE_B = {0x01000000u, nullptr, Anim_UpdateTurnAndLeave, Anim_FinishTurnToSavedFacing,
                                                    Anim_ExitTurnAndLeave};
const ANIM_STATE_DESC ANIM_STATE_CLIP_UNTIL_STICK = {0x01000000u, nullptr, Anim_UpdateClipUntilStick, Anim_DefaultFinish,
                                                    Anim_ExitReaction};
const ANIM_STATE_DESC ANIM_STATE_STEP_OUT = {0x43000000u, nullptr, Anim_UpdateStepOut, Anim_DefaultFinish, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_TURN_CHECK = {0x4c000000u, nullptr, Anim_UpdateTurnCheck, Anim_DefaultFinish, Anim_ExitRestartBlend};
const ANIM_STATE_DESC ANIM_STATE_COAST = {0x14000000u, Anim_EnterCoast, Anim_UpdateCoast, Anim_DefaultFinish, Anim_ExitCoastA};
const ANIM_STATE_DESC ANIM_STATE_COAST_LEAD_IN = {0x15000000u, nullptr, nullptr, Anim_FinishToCoast, nullptr};
const ANIM_STATE_DESC ANIM_STATE_DIVE_FOR_BALL = {0x14000000u, Anim_EnterPostCue18, Anim_UpdateDiveForBall, Anim_FinishToMultiState, Anim_ExitCoastC};
const ANIM_STATE_DESC ANIM_STATE_TIMED_CLIP = {0x01000000u, nullptr, Anim_UpdateTimedClip, nullptr, Anim_ExitTimedClip};
const ANIM_STATE_DESC ANIM_STATE_HOLD = {0x4d000000u, nullptr, Anim_UpdateHold, nullptr, Rules_OnExitStateCat77};
const ANIM_STATE_DESC ANIM_STATE_OPTIONAL_PATH = {0x00000000u, nullptr, Anim_UpdateOptionalPath, Anim_DefaultFinish,
                                                 Rules_OnExitStateCat0};
const ANIM_STATE_DESC ANIM_STATE_SIDE_PATH = {0x01000000u, nullptr, Anim_UpdateSidePath, Anim_DefaultFinish,
                                             Rules_OnExitStateCat1};
const ANIM_STATE_DESC ANIM_STATE_APPROACH_JUMP = {0x00000000u, Anim_EnterApproachJump, Anim_UpdateApproachJump,
                                                 Anim_FinishNotifyDunkContest, Anim_ExitApproachJump};
const ANIM_STATE_DESC ANIM_STATE_PRESENT_TIMER = {0x41000000u, nullptr, Anim_UpdatePresentTimer, Anim_DefaultFinish,
                                                 Rules_OnExitStateCat65};
const ANIM_STATE_DESC ANIM_STATE_TIMED_PATH = {0x1c000000u, nullptr, Anim_UpdateTimedPath, Anim_DefaultFinish, Anim_ExitHoldBallState};
const ANIM_STATE_DESC ANIM_STATE_MOVE_FACING = {0x01000001u, nullptr, Anim_UpdateMoveFacing, nullptr, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_WALK_OFF = {0x01000000u, Anim_EnterWalkOff, Anim_UpdateWalkOff, Anim_DefaultFinish, Anim_ExitWalkOff};
const ANIM_STATE_DESC ANIM_STATE_WAIT_FOR_PARTNER = {
    0x01000000u, nullptr, Anim_UpdateWaitForPartner,
    [](GAME_ACTOR* a, const ANIM_CLIP*) { Rules_OnFinishStateCat1(a); }, Rules_OnExitStateCat1B};

void Anim_SetTransitionalServices(const ANIM_TRANSITIONAL_SERVICES* services) {
  TSL::services = services ? *services : ANIM_TRANSITIONAL_SERVICES{};
}
ANIM_TRANSITIONAL_SERVICES Anim_GetTransitionalServices() { return TSL::services; }

void Anim_MoveAlongPath(GAME_ACTOR* actor, ANIM_PATH* path, int32_t ease) {
  if (!actor || !path) return;
  Anim_EaseOffset(actor, ease, path->elapsed, path->duration, path->dx, path->dz, &path->progress);
}

ANIM_PATH* Anim_GetSharedPath(int32_t first) { return &TSL::shared_paths[first ? 0 : 1]; }
void Anim_SetSharedPathFirstActor(const GAME_ACTOR* actor) { TSL::shared_first = actor; }

// ------------------------------------------------------------ updates

int32_t Anim_UpdateSingleClip(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  if (s->flag_word1 & (1u << 15)) {
    static constexpr uint32_t kReferenceClip = 0x63d0da5bu;
    bool leave = false;
    if ((actor->kind == ACTOR_KIND_BENCH || actor->kind == ACTOR_KIND_SECOND_COACH) &&
        GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      const ANIM_LAYER* l = TSL::LayerA(actor);
      leave = !l || l->clip != TSL::Resolve(kReferenceClip);
    }
    if (TSL::Words<ANIM_SINGLE_CLIP_WORDS>(actor)->stick_leaves && !(TSL::Buttons(actor) & TSL::kButton5) &&
        TSL::Stick(actor) > 0.25f)
      leave = true;
    if (!leave) return 0;
  }
  if ((actor->kind == ACTOR_KIND_CHEERLEADER || actor->kind == ACTOR_KIND_MASCOT) && !Anim_IsMoveLockOpen(actor)) return 0;
  if (actor->kind == ACTOR_KIND_PLAYER && GameType_GetCurrentStateId() == 7) return 0;
  return TSL::LeaveToMove(actor);
}

int32_t Anim_UpdateBlendToSpot(GAME_ACTOR* actor) {
  const ANIM_LAYER* l = actor ? TSL::LayerA(actor) : nullptr;
  if (!l || !actor->anim_state || !actor->physics) return 0;
  const ANIM_BLEND_TO_SPOT_WORDS* w = TSL::Words<ANIM_BLEND_TO_SPOT_WORDS>(actor);
  float solved[4] = {};
  int32_t solved_facing = 0;
  Anim_SolveRootStart(l->clip, w->target, l->time, l->clip->duration, w->target_facing, actor->scale, solved,
                      &solved_facing, 1);
  float x = w->blend_duration > 0.0f ? l->time / w->blend_duration : 1.0f;
  if (!(x < 1.0f)) x = 1.0f;
  if (x < 0.0f) x = 0.0f;
  float* p = actor->physics->position;
  p[0] += (solved[0] - p[0]) * x;
  p[2] += (solved[2] - p[2]) * x;
  const int32_t facing = Anim_GetActorFacing(actor);
  Anim_TurnActorTo(actor, facing + static_cast<int32_t>(TSL::Diff16(solved_facing, facing) * x));
  return 0;
}

int32_t Anim_UpdateSharedPath(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  ANIM_PATH* path = Anim_GetSharedPath(actor == TSL::shared_first);
  path->elapsed += GameTimer_GetLastStep();
  Anim_MoveAlongPath(actor, path, ANIM_EASE_LINEAR);
  return 0;
}

int32_t Anim_UpdateContactSlide(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  ANIM_CONTACT_SLIDE_WORDS* w = TSL::Words<ANIM_CONTACT_SLIDE_WORDS>(actor);
  const int32_t m = TSL::Requested(actor);
  if ((w->slide_kind == 25 && m == 112) || (w->slide_kind == 26 && (m == 110 || m == 112 || m == 115))) {
    ACTOR_CONTROLLER* c = actor->controller;
    if (c->on_move_changed) c->on_move_changed(c, m);
    c->requested_move = m;
    return TSL::StepOut(actor);
  }
  w->path.elapsed += GameTimer_GetLastStep();
  Anim_MoveAlongPath(actor, &w->path, ANIM_EASE_LINEAR);
  return 0;
}

int32_t Anim_UpdateTurnAndLeave(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  ANIM_TURN_AND_LEAVE_WORDS* w = TSL::Words<ANIM_TURN_AND_LEAVE_WORDS>(actor);
  w->path.elapsed += GameTimer_GetLastStep();
  Anim_MoveAlongPath(actor, &w->path, ANIM_EASE_LINEAR);
  bool end = false;
  const GAME_ACTOR* partner = w->partner;
  if (partner && partner->anim_state && partner->anim_state->desc != &ANIM_STATE_TURN_AND_LEAVE &&
      partner->anim_state->desc != &ANIM_STATE_TURN_AND_LEAVE_B && partner->anim_state->desc != &StateMoves164) {
    const ANIM_LAYER* l = TSL::LayerA(actor);
    end = !l || !Anim_FindEvent(l->clip, 52) || l->time > Anim_GetEventTime(l->clip, 52);
  }
  if (!end && TSL::Stick(actor) > 0.1f && Anim_IsMoveLockOpen(actor)) end = true;
  if (!end) return 0;
  s->move_index = 0;
  return TSL::LeaveToMove(actor);
}

int32_t Anim_UpdateClipUntilStick(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  const ANIM_CLIP_UNTIL_STICK_WORDS* w = TSL::Words<ANIM_CLIP_UNTIL_STICK_WORDS>(actor);
  const RULES_STATE* rules = Rules_GetState();
  const void* offence = rules ? rules->offence : nullptr;
  const bool button = (TSL::Buttons(actor) & TSL::kButton5) != 0;
  if (TSL::Requested(actor) || (w->keep_team == 0 && w->team != offence) || (TSL::Stick(actor) > 0.1f && !button)) {
    s->time_in_state = 0.0f;
    return TSL::LeaveToMove(actor);
  }
  // The heading record keeps no turn flag yet, so the turn is never held off.
  if (button && TSL::Stick(actor) > 0.1f)
    Anim_TurnTowardsInput(actor, static_cast<float>(TSL::kStepOutTurnRate));
  return 0;
}

int32_t Anim_UpdateTurnInPlace(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  int32_t m = TSL::Requested(actor);
  if (Anim_GetMoveState(m) == &ANIM_STATE_MOVE) m = 0;
  if (TSL::Words<ANIM_TURN_IN_PLACE_WORDS>(actor)->step_out_on_move) {
    if (m) return TSL::StepOut(actor);
    if ((TSL::ClipFlags(actor) & (1u << 5)) && TSL::Stick(actor) > 0.9f) {
      const int32_t facing = Anim_GetActorFacing(actor);
      const int32_t limit = static_cast<int32_t>(ANIM_TURN_IN_PLACE_RATE * GameTimer_GetLastStep());
      int32_t d = TSL::Diff16(actor->controller->stick_angle, facing);
      if (d > limit) d = limit;
      if (d < -limit) d = -limit;
      Anim_TurnActorTo(actor, facing + d);
    }
    return 0;
  }
  if (TSL::ClipFlags(actor) & (1u << 16)) return 0;
  if (Anim_ReadHoldMark(s)) return 0;
  if (m == 110 || m == 112 || m == 114) {
    s->state_flags &= ~TSL::kLock;
    return Anim_StepActor(actor);
  }
  return 0;
}

int32_t Anim_UpdateStepOut(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  ANIM_STEP_OUT_WORDS* w = TSL::Words<ANIM_STEP_OUT_WORDS>(actor);
  const ANIM_LAYER* l = TSL::LayerA(actor);
  if (TSL::PassedForward(l, w->path_start))
    Anim_EaseOffset(actor, ANIM_EASE_LINEAR, l->time - w->path_start, w->path_end - w->path_start, w->dx, w->dz,
                    &w->progress);
  if (TSL::ShotOrPassMove(TSL::Requested(actor))) return TSL::StepOut(actor);
  if (l && l->time > w->path_end && TSL::Stick(actor) > 0.5f && actor->physics) {
    float sine = 0.0f, cosine = 1.0f;
    Util_AngleSinCos(actor->controller->stick_angle, &sine, &cosine);
    const float* p = actor->physics->position;
    const float probe[4] = {p[0] + sine * TSL::kProbeAhead, p[1], p[2] + cosine * TSL::kProbeAhead, 1.0f};
    if (Player_IsInsideCourt(probe, 0.0f)) Anim_TurnTowardsInput(actor, static_cast<float>(TSL::kStepOutTurnRate));
  }
  return 0;
}

int32_t Anim_UpdateTurnCheck(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s || s->time_in_state <= 0.2f || TSL::Stick(actor) < 0.4f) return 0;
  const ANIM_LAYER* l = TSL::LayerA(actor);
  if (!l) return 0;
  float end = l->time + 0.1f;
  if (end > l->clip->duration) end = l->clip->duration;
  ANIM_ROOT_DELTA d = {};
  Anim_SampleRootDelta(l->clip, l->time, end, &d);
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz)) + actor->anim_player->heading;
  if (TSL::Abs(TSL::Diff16(heading, actor->controller->stick_angle)) <= TSL::kTurnCheckLimit) return 0;
  if (actor->kind == ACTOR_KIND_PLAYER) s->routine_words[0] = s->routine_words[1] = 0;
  Anim_SwitchToRequestedMove(actor);
  return 0;
}

int32_t Anim_UpdateCoast(GAME_ACTOR* actor) {
  if (!TSL::State(actor) || !actor->physics) return 0;
  ANIM_COAST_WORDS* w = TSL::Words<ANIM_COAST_WORDS>(actor);
  if (w->paused) return 0;
  const float now = GameTimer_GetRootSeconds();
  const float dt = now - w->start_time;
  w->start_time = now;
  float* v = actor->physics->slide_vector;
  const float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
  if (!(length > 0.0f)) return 0;
  const float k = ANIM_COAST_DECELERATION * dt / length;
  for (int32_t i = 0; i < 2; ++i) {
    const float next = v[i] - v[i] * k;
    // Slowing down never turns the slide around.
    v[i] = (next > 0.0f) == (v[i] > 0.0f) && next != 0.0f ? next : 0.0f;
  }
  return 0;
}

int32_t Anim_UpdateDiveForBall(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  ANIM_COAST_WORDS* w = TSL::Words<ANIM_COAST_WORDS>(actor);
  const bool held = s->hold_pointer && *static_cast<const int32_t*>(s->hold_pointer) != 0;
  const ANIM_LAYER* l = TSL::LayerA(actor);
  if (!held && l && l->time > w->start_time && !(l->weight < 0.0f))
    Anim_EaseOffset(actor, ANIM_EASE_LINEAR, l->time - w->start_time, w->catch_time - w->start_time, w->slide_x,
                    w->slide_z, &w->progress);
  if (TSL::services.MultiAnim_UpdatePairFollow) TSL::services.MultiAnim_UpdatePairFollow(actor);
  if (w->paused && TSL::InRange(TSL::Requested(actor), 1, 16) && TSL::services.TeamAI_StartPass)
    TSL::services.TeamAI_StartPass(actor);
  return 0;
}

int32_t Anim_UpdateTimedClip(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  ANIM_TIMED_CLIP_WORDS* w = TSL::Words<ANIM_TIMED_CLIP_WORDS>(actor);
  const int32_t m = TSL::Requested(actor);
  if (m == 18 || m == 19) w->shot_seen = 1;
  const ANIM_LAYER* l = TSL::LayerA(actor);
  if (TSL::PassedForward(l, w->path_start))
    Anim_EaseOffset(actor, ANIM_EASE_LINEAR, l->time - w->path_start, w->path_end - w->path_start, w->dx, w->dz,
                    &w->progress);
  if (TSL::InRange(m, 1, 16)) return TSL::StepOut(actor);
  if (l && l->time >= w->end_time) Anim_FinishState(s, actor, l->clip);
  return 0;
}

int32_t Anim_UpdateHold(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  ANIM_HOLD_WORDS* w = TSL::Words<ANIM_HOLD_WORDS>(actor);
  if ((w->dx != 0.0f || w->dz != 0.0f) && w->duration > w->elapsed) {
    w->elapsed += GameTimer_GetLastStep();
    Anim_EaseOffset(actor, ANIM_EASE_SMOOTHSTEP, w->elapsed, w->duration, w->dx, w->dz, &w->progress);
  }
  if (w->frozen || Anim_ReadHoldMark(s)) return 0;
  const int32_t ball = Rules_GetBallState();
  const bool settled = s->time_in_state > 1.3f && w->may_leave && !GameMode_IsLocalVariant2() && ball != 7 && ball != 4;
  if (!settled) {
    const int32_t m = TSL::Requested(actor);
    if (m == 114 && (s->flag_word2 & 1u) && w->may_leave) return TSL::StepOut(actor);
    if ((m == 110 || m == 112 || m == 115) && w->may_leave) {
      const ANIM_LAYER* l = TSL::LayerA(actor);
      if (!l || !Anim_FindEvent(l->clip, 40) || l->time < Anim_GetEventTime(l->clip, 40)) return TSL::StepOut(actor);
    }
    if (w->pair_actor && TSL::PlaysHandOverClip(w->pair_actor)) return 0;
  }
  return TSL::LeaveToMove(actor);
}

int32_t Anim_UpdateOptionalPath(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  ANIM_OPTIONAL_PATH_WORDS* w = TSL::Words<ANIM_OPTIONAL_PATH_WORDS>(actor);
  if (!w->active) return 0;
  w->path.elapsed += GameTimer_GetLastStep();
  Anim_MoveAlongPath(actor, &w->path, ANIM_EASE_LINEAR);
  return 0;
}

int32_t Anim_UpdateSidePath(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  ANIM_APPROACH_WORDS* w = TSL::Words<ANIM_APPROACH_WORDS>(actor);
  w->path.elapsed += GameTimer_GetLastStep();
  Anim_MoveAlongPath(actor, &w->path, ANIM_EASE_LINEAR);
  return 0;
}

int32_t Anim_UpdatePresentTimer(GAME_ACTOR* actor) {
  const ANIM_TRANSITIONAL_SERVICES& sv = TSL::services;
  if (!actor || (sv.Presentation_IsHolding && sv.Presentation_IsHolding())) return 0;
  if (!sv.Presentation_GetTrackedActor || sv.Presentation_GetTrackedActor() != actor) return 0;
  if (!sv.Presentation_GetPropSlotTime || !sv.Presentation_GetPropSlotLimit || !sv.Presentation_SetPropSlotTime) return 0;
  float t = sv.Presentation_GetPropSlotTime(1) + GameTimer_GetLastStep();
  const float limit = sv.Presentation_GetPropSlotLimit(1);
  if (t > limit) t = limit;
  sv.Presentation_SetPropSlotTime(1, t);
  return 0;
}

int32_t Anim_UpdateTimedPath(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  ANIM_TIMED_PATH_WORDS* w = TSL::Words<ANIM_TIMED_PATH_WORDS>(actor);
  w->path.elapsed += GameTimer_GetLastStep();
  Anim_MoveAlongPath(actor, &w->path, ANIM_EASE_LINEAR);
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !TSL::ShotOrPassMove(TSL::Requested(actor))) return 0;
  const ANIM_LAYER* l = TSL::LayerA(actor);
  if (l && Anim_FindEvent(l->clip, 105) && Anim_GetEventTime(l->clip, 105) - l->time > 0.25f) return TSL::StepOut(actor);
  return 0;
}

int32_t Anim_UpdateMoveFacing(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s || !actor->physics) return 0;
  if (TSL::Buttons(actor) & TSL::kButton5) {
    Anim_SelectBySpeedAndAngle(actor, &TSL::kFacingTable);
    return 0;
  }
  s->own_facing = s->facing_target = actor->physics->facing;
  const bool free = !Anim_ActorHoldsBall(actor) ||
                    (GameType_GetCurrentKind() != TSL::kHorseKind && !GameMode_IsLocalVariant2() &&
                     GameType_GetCurrentStateId() == GAME_STATE_LIVE);
  if (free) Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  return 0;
}

int32_t Anim_UpdateWalkOff(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s) return 0;
  if ((actor->kind == ACTOR_KIND_CHEERLEADER || actor->kind == ACTOR_KIND_MASCOT) && !Anim_IsMoveLockOpen(actor)) return 0;
  if (Anim_ReadHoldMark(s)) return 0;
  const bool pushed = TSL::Stick(actor) > 0.1f;
  if (TSL::Words<ANIM_WALK_OFF_WORDS>(actor)->turning_out) return pushed ? TSL::LeaveToMove(actor) : 0;
  if (TSL::Buttons(actor) & TSL::kButton5) return TSL::LeaveToMove(actor);
  if (pushed) Anim_TurnTowardsAtRate(actor, 36409);
  return 0;
}

int32_t Anim_UpdateWaitForPartner(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return 0;
  const GAME_ACTOR* partner = actor->body ? actor->body->linked_actor : nullptr;
  if (GameType_GetCurrentStateId() == GAME_STATE_LIVE && !GameMode_IsLocalVariant2() && Rules_GetBallState() != 8 &&
      partner && TSL::PlaysHandOverClip(partner))
    return 0;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  return 0;
}

// ------------------------------------------------------------ enters, finishes, exits

void Anim_EnterRandomClip(GAME_ACTOR*) {
  // Both tables are empty until the default clip set exists: nothing is drawn
  // or played.
}

void Anim_EnterPoseLoop(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->body) {
    actor->body->flags |= ANIM_HOLD_BODY_FLAG;
    actor->body->priority = ANIM_CATCH_BODY_PRIORITY;
  }
  const ANIM_CLIP* clip = TSL::services.GameType_GetPoseClip ? TSL::services.GameType_GetPoseClip(actor) : nullptr;
  const ANIM_LAYER* l = TSL::LayerA(actor);
  if (!clip || (l && l->clip == clip)) return;
  const int32_t attack_facing = Player_GetAttackDirection(actor) < 0 ? 0x8000 : 0;
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, 1.0f, TSL::Diff16(attack_facing, Anim_GetActorFacing(actor)), 1, 0,
                         nullptr);
}

void Anim_SetupApproachJump(GAME_ACTOR* actor, int32_t with_clip) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s || !actor->physics) return;
  if (!actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  ANIM_APPROACH_WORDS* w = TSL::Words<ANIM_APPROACH_WORDS>(actor);
  const ANIM_CLIP* clip = w->approach_clip;
  const float event40 = clip && Anim_FindEvent(clip, 40) ? Anim_GetEventTime(clip, 40) : 0.0f;
  float take_off = 0.0f, clip_start = 0.0f;
  const float* start = nullptr;
  if (with_clip) {
    take_off = (event40 - 1.0f / 30.0f) * 0.5f;
    start = w->start_a;
  } else {
    clip_start = w->clip_start;
    take_off = event40 - clip_start;
    start = w->start_b;
  }
  if (!(take_off >= 1.0f / 60.0f)) take_off = 1.0f / 60.0f;
  const float* p = actor->physics->position;
  w->path = {start[0] - p[0], start[2] - p[2], 0.0f, 0.0f, take_off};
  if (with_clip && clip)
    Anim_PlayOnActorSimple(actor, clip, clip_start, 1.0f / 3.0f, 1.0f, TSL::Diff16(w->facing, Anim_GetActorFacing(actor)),
                           1, 0, nullptr);
  s->state_flags |= TSL::kLock;
}

void Anim_EnterApproachJump(GAME_ACTOR* actor) { Anim_SetupApproachJump(actor, 1); }

void Anim_EnterCoast(GAME_ACTOR* actor) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s || !actor->physics) return;
  ANIM_COAST_WORDS* w = TSL::Words<ANIM_COAST_WORDS>(actor);
  const uint32_t flags = w->clip_flags;
  const uint32_t draw = (!(flags & 0x400u) && (flags & 0x200u)) ? static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) : 0u;
  const ANIM_CLIP* clip = TSL::Resolve(TSL::CoastClipHash(flags, draw));
  if (!clip) {
    // Without its clip nothing would ever finish the coast.
    TSL::LeaveToMove(actor);
    return;
  }
  const int32_t turn = TSL::services.Ball_GetPoseMatchTurn ? TSL::services.Ball_GetPoseMatchTurn(actor, clip, 0.0f) : 0;
  w->paused = 1;
  float rate = 1.0f;
  if (flags & 0x200u) {
    const float* v = actor->physics->velocity;
    const float v2 = v[0] * v[0] + v[2] * v[2];
    const float distance = v2 * 0.5f / ANIM_COAST_DECELERATION;
    const float stop_time = std::sqrt(v2) / ANIM_COAST_DECELERATION;
    w->start_time = GameTimer_GetRootSeconds();
    w->paused = 0;
    float sine = 0.0f, cosine = 1.0f;
    Util_AngleSinCos(w->slide_angle, &sine, &cosine);
    actor->physics->slide_vector[0] = sine * distance;
    actor->physics->slide_vector[1] = cosine * distance;
    // Event 6 falls at half the stopping time; a clip without it, or an
    // actor at rest, keeps the plain rate.
    if (Anim_FindEvent(clip, 6) && stop_time > 0.0f) rate = Anim_GetEventTime(clip, 6) / (0.5f * stop_time);
    if (!(rate > 0.0f)) rate = 1.0f;
  }
  s->state_flags |= TSL::kLock;
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f / 6.0f, rate, turn, 1, 0, nullptr);
  const int32_t base = TSL::services.TeamAI_GetCueBase ? TSL::services.TeamAI_GetCueBase(actor) : 0;
  const int32_t value = TSL::services.GameType_GetCueValue ? TSL::services.GameType_GetCueValue(TSL::kCueCoast) : 0;
  TSL::PostCue(actor, TSL::kCueCoast, base + value);
}

void Anim_FinishToCoast(GAME_ACTOR* actor, const ANIM_CLIP*) {
  ANIM_STATE* s = TSL::State(actor);
  if (!s || !actor->physics) return;
  const ANIM_COAST_LEAD_WORDS* w = TSL::Words<ANIM_COAST_LEAD_WORDS>(actor);
  const float* target = s->desc == &ANIM_STATE_COAST_LEAD_IN ? w->target : w->other_target;
  const float* p = actor->physics->position;
  const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(target[0] - p[0], target[2] - p[2]));
  const uint32_t side = TSL::Diff16(to, Anim_GetActorFacing(actor)) < 1 ? 0x100u : 0x80u;
  s->state_flags &= ~TSL::kLock;
  // The coast's enter reads its block, so the block is in place before the
  // switch runs it.
  Anim_LoadStateParams(s, nullptr);
  TSL::Words<ANIM_COAST_WORDS>(actor)->clip_flags = side;
  Anim_SwitchState(actor, &ANIM_STATE_COAST);
  if (const int32_t code = TSL::CaptureCode(actor->kind))
    if (TSL::services.Replay_AddCaptureRecord) TSL::services.Replay_AddCaptureRecord(18, actor, code);
}

void Anim_EnterWalkOff(GAME_ACTOR* actor) {
  if (!TSL::State(actor)) return;
  // The walk-off tables hold no rows until the default clip set exists.
  TSL::LeaveToMove(actor);
}

void Anim_ExitHoldBallState(GAME_ACTOR* actor) {
  if (!actor) return;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE && !GameMode_IsLocalVariant2() && ball &&
      ball->holder == actor) {
    Ball_ReleaseFromHolder(ball, 7);
    ball->flags &= ~((1u << 25) | (1u << 26));
    ball->last_holder = actor;
  }
  Anim_ReleaseActorHold(actor);
  if (actor->body) actor->body->flags &= ~ANIM_HOLD_BODY_FLAG;
  Actor_ExitAnimState(actor);
}
