/*
 * Takes a receiver from a planned pass to the end of his catch. Anim_ScheduleCatch switches him
 * into the wait and fills the catch words; the wait's update steers him until the switch time,
 * then SwitchToCatching changes the state and Anim_PlayCatch starts the clip, its rate fitted to
 * the time left. The catching update then gives up, hands on a captured move or lets him run.
 * These steps share the catch words in his state's parameter block, with times on the root clock.
 * Anim_UpdatePassLead meanwhile moves the passer along the path that Anim_PlayCatch wrote into the
 * passer's own block.
 */
#include "gameplay/anim/ball/catch_states.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/anim/ball/catch_estimate_types.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"

// The wait does not leave through Anim_ExitCatching: with that exit here, the switch into the
// catch would turn the arriving pass loose.
const ANIM_STATE_DESC ANIM_STATE_CATCH_WAIT = {0x11000001u, Anim_EnterState11, Anim_UpdateCatchWait,
                                               Anim_FinishCatchWait, Anim_ExitReleaseHold};
const ANIM_STATE_DESC ANIM_STATE_CATCHING = {0x11000000u, Anim_EnterState11, Anim_UpdateCatching, Anim_FinishCatching,
                                             Anim_ExitCatching};
// Its finish and exit are the per-game player code's and the multi-actor code's.
const ANIM_STATE_DESC ANIM_STATE_PASS_LEAD = {0x12000004u, nullptr, Anim_UpdatePassLead, nullptr, nullptr};

namespace catch_states_local {
// A copy, so the table given to Anim_SetCatchServices need not outlive the call. Entries start
// null, so one is tested before it is called.
ANIM_CATCH_SERVICES services{};

constexpr uint32_t kButtonBit5 = 0x20u;
constexpr uint32_t kBodyHoldBit = 1u << 5;
constexpr uint32_t kBodyReleasedBit = 1u << 3;
constexpr int32_t kPassBallState = 5;
constexpr int32_t kLooseBallState = 7;
constexpr int32_t kPassLeadMove = 110;

float Now() { return GameTimer_GetRootSeconds(); }
// Wraps an angle difference to the shorter way round: 0xC000 becomes -0x4000.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
// The unsigned turn between two headings, 0 to 0x8000, correct across the wrap: 0x1000 and 0xF000
// are 0x2000 apart.
int32_t Gap(int32_t a, int32_t b) {
  const int32_t d = Short(a - b);
  return d < 0 ? -d : d;
}
int32_t Facing(const GAME_ACTOR* a) { return a->physics ? a->physics->facing : 0; }
// Pointer words hold what the pass code wrote or the reset fill: only
// records of the match count.
GAME_ACTOR* MatchActor(GAME_ACTOR* candidate, const GAME_ACTOR* self) {
  // The candidate is compared by address and not read until the list has confirmed it. A result
  // has a state, but its physics may still be null.
  if (!candidate || candidate == self) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a == candidate) return a->anim_state ? a : nullptr;
  return nullptr;
}
GAME_BALL* MatchBall(GAME_BALL* candidate) {
  if (!candidate) return nullptr;
  if (candidate == Ball_GetCurrentBall()) return candidate;
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b == candidate) return b;
  return nullptr;
}
// The switch into the catching state, shared by the wait and the pose loop.
int32_t SwitchToCatching(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor->anim_state;
  // The switch comes first; Anim_PlayCatch then reads the catch words the wait left, so they have
  // to survive the change of state.
  Anim_SwitchState(actor, &ANIM_STATE_CATCHING);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  s->state_flags &= ~ANIM_STATE_OWN_FACING;
  Anim_PlayCatch(actor);
  return 0;
}
}  // namespace catch_states_local
namespace CSL = catch_states_local;

void Anim_SetCatchServices(const ANIM_CATCH_SERVICES* services) {
  CSL::services = services ? *services : ANIM_CATCH_SERVICES{};
}
const ANIM_CATCH_SERVICES& Anim_GetCatchServices() { return CSL::services; }

// Views the block as catch words whatever state he is in. Outside a catch state the values mean
// something else, so pointers go through MatchActor, Anim_CatchBall or Anim_CatchClip before use.
ANIM_CATCH_WORDS* Anim_CatchWords(GAME_ACTOR* actor) {
  return actor && actor->anim_state ? Anim_StateParams<ANIM_CATCH_WORDS>(actor->anim_state) : nullptr;
}

GAME_BALL* Anim_CatchBall(GAME_ACTOR* actor) {
  const ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  return w ? CSL::MatchBall(w->ball) : nullptr;
}

const ANIM_CLIP* Anim_CatchClip(GAME_ACTOR* actor) {
  const ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  if (!w || !w->clip) return nullptr;
  return Window_Contains(w->clip, sizeof(ANIM_CLIP)) ? w->clip : nullptr;
}

void Anim_StepCatchWait(GAME_ACTOR* actor) {
  using namespace CSL;
  if (!actor || !actor->anim_state || !actor->controller || !actor->physics) return;
  ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  ACTOR_CONTROLLER* c = actor->controller;
  // In the last 0.01 s before the switch the stick is let go; its angle stays as the frame before
  // left it.
  if (Now() > w->switch_time - ANIM_CATCH_STICK_CUT) {
    c->stick_magnitude = 0.0f;
  } else {
    const float dx = w->catch_x - actor->physics->position[0];
    const float dz = w->catch_z - actor->physics->position[2];
    // The heading is compared with the planned one, not with his facing. If he overruns the point,
    // h flips by about 0x8000, past the quarter-turn limit of 0x4000, and he keeps the planned
    // heading instead of turning back.
    int32_t h = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
    // Behind him, or already there: the heading the catch is planned with.
    if (Gap(h, w->catch_heading) > 0x4000 || dx * dx + dz * dz < ANIM_CATCH_POINT_RADIUS_SQUARED) h = w->catch_heading;
    c->stick_angle = h & 0xffff;
    c->buttons &= ~kButtonBit5;
    // Anim_ScheduleCatch leaves this at 0, so a catch it plans gives the stick a direction but no
    // push.
    c->stick_magnitude = w->wait_stick;
  }
  Anim_SetLocomotion(actor->anim_state, c->stick_angle, c->stick_magnitude);
}

int32_t Anim_UpdateCatchWait(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  if (CSL::Now() < w->switch_time) {
    Anim_StepCatchWait(actor);
    if (w->capture_flag) Anim_CaptureCatchMove(actor);
    return 0;
  }
  return CSL::SwitchToCatching(actor);
}

// The waiting animation ended before the switch time. Locomotion is set again before the next
// choice is played.
void Anim_FinishCatchWait(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  (void)animation;
  Anim_StepCatchWait(actor);
  Anim_PlaySelectedChoice(actor);
}

// Waits for the same switch time but neither steers the controller nor captures a move.
int32_t Anim_UpdateCatchWaitPlain(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  if (CSL::Now() < Anim_CatchWords(actor)->switch_time) return 0;
  return CSL::SwitchToCatching(actor);
}

uint32_t Anim_PlayCatch(GAME_ACTOR* actor) {
  using namespace CSL;
  if (!actor || !actor->anim_state || !actor->physics) return ANIM_CATCH_MASK_ALL;
  ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  const float duration = w->record.duration;
  // Zero or negative once the catch is due, hence the test before the division. With a duration of
  // 1.0 s and 0.9 s left the rate is 1.11; with 0.5 s left, the 2.0 needed is cut to 1.2 and the
  // clip plays for 0.83 s.
  const float remaining = w->catch_time - Now();
  // A catch already due plays as fast as a catch may.
  const float rate = remaining > 0.0f ? std::fmin(std::fmax(duration / remaining, ANIM_CATCH_RATE_MIN), ANIM_CATCH_RATE_MAX)
                                      : ANIM_CATCH_RATE_MAX;
  const float played = duration / rate;
  // The blend does not outlast the played length: a catch played in 0.12 s blends for 0.12 s, not
  // 0.2 s.
  const float blend = std::fmin(played, ANIM_CATCH_BLEND_MAX);
  GAME_ACTOR* partner = MatchActor(w->partner, actor);
  const ANIM_CLIP* clip = Anim_CatchClip(actor);
  if (clip && partner) {
    // A partner who is not in category 0x12 takes no part: the receiver plays the clip alone,
    // turned to the catch heading.
    if (Anim_GetStateCategory(partner) != 0x12) {
      Anim_PlayOnActorSimple(actor, clip, 0.0f, blend, rate, Short(w->catch_heading - Anim_GetActorFacing(actor)), 1, 0,
                             nullptr);
    } else {
      if (services.MultiAnim_StartPlayback)
        services.MultiAnim_StartPlayback(actor, partner, clip, 2, std::fmin(played, ANIM_CATCH_PAIR_BLEND_MAX), rate,
                                         actor->scale, w->catch_heading);
      // This writes into the other actor's block, which holds path words only because of the
      // category test above. Anim_UpdatePassLead uses them to bring him to the catch point in the
      // time the clip plays; elapsed and progress have to start at 0 together.
      ANIM_PATH_WORDS* pw = Anim_StateParams<ANIM_PATH_WORDS>(partner->anim_state);
      pw->path_dx = w->catch_x - (partner->physics ? partner->physics->position[0] : 0.0f);
      pw->path_dz = w->catch_z - (partner->physics ? partner->physics->position[2] : 0.0f);
      pw->path_duration = played;
      pw->path_progress = 0.0f;
      pw->path_elapsed = 0.0f;
    }
  } else if (clip) {
    // Without a partner the clip is turned only to his physics facing; the catch heading goes to
    // the root warp below.
    Anim_PlayOnActorSimple(actor, clip, 0.0f, blend, rate, Short(Facing(actor) - Anim_GetActorFacing(actor)), 1, 0,
                           nullptr);
  }
  if (clip) {
    const float target[4] = {w->catch_x + w->root_dx, actor->physics->position[1], w->catch_z + w->root_dz, 1.0f};
    // The root reaches the catch point when the ball does, not at the
    // clip's end: the rate cap leaves a late catch's clip running past it.
    const float end = remaining > 0.0f ? std::fmin(clip->duration, remaining * rate) : clip->duration;
    // The end is in clip time, not seconds left: with 0.5 s left at rate 1.2 the warp ends 0.6 s
    // into the clip, and the rest plays after it. The target keeps his own height.
    Anim_StartRootWarp(&actor->physics->root_modifier.warp, clip, 0.0f, end, rate, actor->scale,
                       actor->physics->position, Facing(actor), target, w->catch_heading, 0);
  }
  // The contact set-up from here on is done even when there was no clip to play. The early return
  // at the top gives the full mask but sets up nothing.
  const uint32_t mask = (w->record.flags & ANIM_CATCH_RECORD_KEEPS_MASK) ? ANIM_CATCH_MASK_OPEN : ANIM_CATCH_MASK_ALL;
  if (actor->body) actor->body->handler = services.Ball_OnCatchContact;
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->contact_mask = mask;
  return mask;
}

int32_t Anim_UpdateCatching(GAME_ACTOR* actor) {
  using namespace CSL;
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  const float now = Now();
  // He gives up only on a catch that set wait_flag, and only while he has no ball.
  if (w->wait_flag && !Anim_ActorHoldsBall(actor)) {
    if (s->contact_flag && now - s->contact_flag_stamp > 10.0f) {
      s->contact_flag = 0;
      // The largest float keeps the age test above from passing until a new stamp is written.
      s->contact_flag_stamp = 3.4028235e38f;
    }
    const GAME_BALL* ball = MatchBall(w->ball);
    const bool in_flight = ball && ball->state == kPassBallState;
    // A pass still in flight keeps him waiting however late it is; otherwise the catch ends 0.1 s
    // after its time.
    if (!s->contact_flag && now >= w->catch_time + ANIM_CATCH_WAIT_GRACE && !in_flight) {
      s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      // The move is dropped and he is stepped in this same frame. The return keeps the code below
      // from reading the block as catch words in case the step changes his state.
      s->move_index = -1;
      return Anim_StepActor(actor);
    }
  }
  if (actor->kind == ACTOR_KIND_PLAYER && actor->physics) {
    // Below 250 cm/s the last own_facing stays, as a velocity near zero gives no usable direction.
    const float* v = actor->physics->velocity;
    if (v[0] * v[0] + v[2] * v[2] >= ANIM_CATCH_FACING_SPEED * ANIM_CATCH_FACING_SPEED)
      s->own_facing = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2])) & 0xffff;
  }
  // A captured move is held, and held_flag then shuts off the stick exit below until the words are
  // filled anew. A non-zero answer of the follow-up ends the update here.
  if (const int32_t captured = Anim_CaptureCatchMove(actor)) {
    w->held_flag = 1;
    w->held_move = captured;
    if (actor->kind == ACTOR_KIND_PLAYER && services.TeamAI_CatchFollowUp) {
      const int32_t facing =
          (w->record.flags & ANIM_CATCH_RECORD_PHYSICS_HEADING) ? Facing(actor) : Anim_GetActorFacing(actor);
      if (services.TeamAI_CatchFollowUp(actor, s->pending_move, s->pending_move_argument, w->record.value, facing))
        return 0;
    }
  }
  if (!w->held_flag && actor->controller) {
    // A dribble that continues comes before the stick exit. The exact float comparison works
    // because the wait copied wait_stick into the controller: if it held 0.8, a stick still at 0.8
    // is the wait's own and 0.9 is the player's.
    const ACTOR_CONTROLLER* c = actor->controller;
    // A stick pushed past the threshold and away from what the wait held
    // it at is the player's own: he runs on with the ball.
    if (Anim_IsCatchReady(actor) && !Anim_TryContinueDribble(actor) && c->stick_magnitude > ANIM_CATCH_STICK_LEAVE &&
        c->stick_magnitude != w->wait_stick) {
      // The leave flags are up only during the switch. Afterwards the earlier word returns with
      // both bits down, even if they were up before, and other changes the switch made to it are
      // dropped.
      const uint32_t saved = s->work_flags;
      s->work_flags |= ANIM_CATCH_LEAVE_FLAGS;
      s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchState(actor, &ANIM_STATE_MOVE);
      s->work_flags = saved & ~ANIM_CATCH_LEAVE_FLAGS;
    }
  }
  return 0;
}

void Anim_ExitCatching(GAME_ACTOR* actor) {
  using namespace CSL;
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  ANIM_CATCH_WORDS* w = Anim_CatchWords(actor);
  // Left with the pass still in flight, he will not catch it, so the ball becomes loose. A ball in
  // another state, such as one already caught, is not touched.
  if (GAME_BALL* ball = MatchBall(w->ball); ball && ball->state == kPassBallState) Ball_ReleaseFromHolder(ball, kLooseBallState);
  if (actor->kind == ACTOR_KIND_PLAYER && services.TeamAI_OnCatchStateLeft) services.TeamAI_OnCatchStateLeft(actor);
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  Anim_ReleaseActorHold(actor);
  if (s->contact_flag) {
    s->contact_flag = 0;
    s->contact_flag_stamp = 3.4028235e38f;
  }
  if (s->pre_update_hook) s->pre_update_hook(actor);
  if (actor->body) {
    actor->body->flags &= ~kBodyHoldBit;
    actor->body->flags |= kBodyReleasedBit;
    actor->body->priority = 0;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->contact_words[0] = ai->contact_words[1] = 0;
  Actor_ExitAnimState(actor);
}

void Anim_ExitCatchingSecond(GAME_ACTOR* actor) { Anim_ExitCatching(actor); }

int32_t Anim_UpdatePassLead(GAME_ACTOR* actor) {
  using namespace CSL;
  if (!actor || !actor->anim_state) return 0;
  ANIM_STATE* s = actor->anim_state;
  ANIM_PATH_WORDS* w = Anim_StateParams<ANIM_PATH_WORDS>(s);
  w->path_elapsed += GameTimer_GetLastStep();
  // The progress word goes in by address and carries over from frame to frame, so the path
  // continues where the last frame left it.
  Anim_AdvanceAlongPath(actor, 0, w->path_elapsed, w->path_duration, w->path_dx, w->path_dz, &w->path_progress);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (actor->controller && actor->controller->requested_move == kPassLeadMove && !GameMode_IsLocalVariant2() && ball &&
      ball->state == kPassBallState && services.Ball_TryTakeOverPass && services.Ball_TryTakeOverPass(actor))
    return 0;
  // The lead lasts while the partner is in the two-actor catch. Once he has left it, or the word
  // names no actor of the match, the passer returns to free movement.
  GAME_ACTOR* partner = MatchActor(w->partner, actor);
  if (partner && partner->anim_state->desc == &ANIM_STATE_CATCHING_SECOND) {
    if (Anim_GetStateCategory(partner) == 0x11 && Anim_CatchWords(partner)->follow_word == 0 &&
        services.MultiAnim_FollowPassReceiver)
      services.MultiAnim_FollowPassReceiver(actor);
    return 0;
  }
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
  return 0;
}

namespace catch_states_local {
constexpr int32_t kHandEvent = 21;
const ANIM_CLIP* DefaultCatchClip() {
  ANIM_REF ref = {ANIM_CLIP_CATCH, {}};
  return Anim_GetRefAnimation(&ref);
}
// When the catch clip's hands meet the ball. Without a hand event the catch
// lead before the clip's end, where the catch step looks for it: a clip
// that ended on the catch would leave the state a frame before the ball
// arrives.
float HandMoment(const ANIM_CLIP* clip) {
  // A 1.0 s clip without the event gives 0.8 s; a clip shorter than the 0.2 s lead, or no clip,
  // gives 0.
  const float length = clip ? clip->duration : 0.0f;
  return clip && Anim_FindEvent(clip, kHandEvent) ? Anim_GetEventTime(clip, kHandEvent)
                                                  : std::fmax(length - ANIM_CATCH_LEAD, 0.0f);
}
}  // namespace catch_states_local

int32_t Anim_PredictCatch(GAME_ACTOR* receiver, PASS_CATCH_ESTIMATE* out, const MOVE_DECISION* decision) {
  (void)decision;
  if (!out || !receiver || receiver->kind != ACTOR_KIND_PLAYER || !receiver->physics) return 0;
  // Copies four floats, so the position must have four; the last is then set to 1 to make it a
  // point.
  std::memcpy(out->point, receiver->physics->position, sizeof out->point);
  out->point[3] = 1.0f;
  out->time = CSL::HandMoment(CSL::DefaultCatchClip());
  return 1;
}

void Anim_StartCatchReaction(GAME_ACTOR* receiver, GAME_BALL* ball, const MOVE_DECISION* decision,
                             const PASS_CATCH_ESTIMATE* estimate) {
  if (!receiver) return;
  // The decision wins over the estimate for both point and time; with neither, nothing is
  // scheduled.
  const float* point = decision ? decision->catch_point : estimate ? estimate->point : nullptr;
  const float ahead = decision ? decision->time_to_catch : estimate ? estimate->time : 0.0f;
  if (!point) return;
  // A negative time counts as now. The switch time is then already reached, and the wait's first
  // update goes straight on to the catch.
  Anim_ScheduleCatch(receiver, ball, GameTimer_GetRootSeconds() + std::fmax(ahead, 0.0f), point);
}

void Anim_ScheduleCatch(GAME_ACTOR* receiver, GAME_BALL* ball, float catch_time, const float point[4]) {
  if (!receiver || receiver->kind != ACTOR_KIND_PLAYER || !receiver->anim_state || !receiver->physics || !point) return;
  // A receiver already catching this ball keeps his catch: a new switch
  // would run the catching state's exit, which turns the pass loose.
  if (receiver->anim_state->desc == &ANIM_STATE_CATCHING && ball && Anim_CatchBall(receiver) == ball) {
    // Only the time and the point are renewed. The clip, its rate and the running root warp stay
    // as they started, but the later time also moves the give-up limit in Anim_UpdateCatching.
    ANIM_CATCH_WORDS* w = Anim_CatchWords(receiver);
    w->catch_time = catch_time;
    w->catch_x = point[0];
    w->catch_z = point[2];
    w->catch_offset[1] = point[1] - receiver->physics->position[1];
    return;
  }
  receiver->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(receiver, &ANIM_STATE_CATCH_WAIT);
  // The words are filled only after the switch. If he was catching another ball, Anim_ExitCatching
  // still reads the old words during it; with the new ball already there it would turn the new
  // pass loose.
  ANIM_CATCH_WORDS* w = Anim_CatchWords(receiver);
  *w = ANIM_CATCH_WORDS{};  // a previous state's words are no catch's
  const ANIM_CLIP* clip = CSL::DefaultCatchClip();
  const float length = clip ? clip->duration : 0.0f;
  const float event = CSL::HandMoment(clip);
  w->clip = clip;
  w->ball = ball;
  w->catch_time = catch_time;
  w->catch_x = point[0];
  w->catch_z = point[2];
  const float dx = point[0] - receiver->physics->position[0], dz = point[2] - receiver->physics->position[2];
  // Too near the point there is no useful direction, so he keeps his facing: 10 cm off on both
  // axes gives 200, under 232.26; 12 cm on both gives 288 and a new heading.
  w->catch_heading = dx * dx + dz * dz < ANIM_CATCH_POINT_RADIUS_SQUARED
                         ? receiver->physics->facing
                         : static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) & 0xffff;
  // A catch at 12.0 with a hand moment of 0.8 s switches at 11.2. With less time left than that,
  // the switch is due at once and Anim_PlayCatch makes up time through the rate.
  w->switch_time = catch_time - event;
  // The hands meet the ball at the planned point's height above his root.
  w->catch_offset[0] = 0.0f;
  w->catch_offset[1] = point[1] - receiver->physics->position[1];
  w->catch_offset[2] = 0.0f;
  w->wait_stick = 0.0f;
  // The whole clip length, not the time to the hand moment; 0 without a clip.
  w->record.duration = length;
  w->record_set = 1;
  // Turns on the give-up test in Anim_UpdateCatching; without it a missed pass would hold him
  // until the clip's finish.
  w->wait_flag = 1;
}

void Anim_FinishCatching(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  if (!actor || !actor->anim_state) return;
  // The ball code's finish replaces the default entirely, so it also has to see to the move lock
  // and the next state.
  if (CSL::services.Ball_FinishPostIdle) {
    CSL::services.Ball_FinishPostIdle(actor, animation);
    return;
  }
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
}
