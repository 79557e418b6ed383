/*
 * Walks a free-throw shooter through a chain of animation states: wait at the line, optional
 * routine, idle, then the meter, whose finish hands him to the shot, an actor idle or his
 * requested move. A set state is a second way in and leads straight to the shot. The states share
 * one sequence record, holding the user slot, release request, countdown, difficulty and rating;
 * the idle enter fills the last two, so it has to run before the meter reads them. State enters
 * mostly raise the move lock, and code that leaves a state drops it before switching. Optional
 * services supply input, clips and display, with a fallback where one is null.
 */
#include "gameplay/anim/ball/free_throw_states.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/courteval/contests/animation_sets.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "gameplay/multianim/ball/free_throw_update.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"

// Seconds, indexed by difficulty: 0 gives 15 and 4 gives 5. The index must already be clamped, as
// the idle enter does from the scale level.
const float ANIM_FREE_THROW_COUNTDOWN[ANIM_FREE_THROW_DIFFICULTIES] = {15.0f, 15.0f, 10.0f, 10.0f, 5.0f};

namespace free_throw_states_local {
constexpr uint32_t kLock = ANIM_STATE_MOVE_LOCK;
constexpr uint32_t kHeldFlag = 1u << 1;  // second state flag word
constexpr uint32_t kButton5 = 1u << 5;
constexpr uint32_t kAssist3 = 1u << 3;
constexpr uint32_t kFreeThrowMark = 1u << 5;  // the controller flag word after the control state
constexpr uint32_t kInputBit2 = 1u << 2;
constexpr uint32_t kComputerFlags = 0x20000u | 0x200000u;
constexpr int32_t kSlots = 10;
constexpr int32_t kFreeThrowRating = 5;
constexpr int32_t kOtherActorRating = 70;
constexpr int32_t kHoldPriority = 900;
constexpr int32_t kLeftHanded = 1;
constexpr int32_t kMoveRequest = 123;

// Each table holds pairs of input and result in rising input order. Meter speed is looked up by
// rating and then multiplied by the factor looked up by difficulty.
constexpr float kMeterSpeed[][2] = {{50, 0.006f}, {60, 0.009f}, {70, 0.012f}, {80, 0.015f}, {90, 0.018f}};
constexpr float kDifficultyFactor[][2] = {{0, 2.4f}, {1, 2.0f}, {2, 1.6f}, {3, 1.6f}, {4, 1.6f}};
// The first column is the absolute timing error and the second is a loss, which the rating factor
// below scales. That factor shrinks from 4 at rating 50 to 1 at rating 90, so the same error costs
// a strong shooter less.
constexpr float kMissFactor[][2] = {{0.025f, 0.11f}, {0.05f, 0.14f}, {0.075f, 0.17f}, {0.1125f, 0.2f},
                                    {0.15f, 0.23f},  {0.2f, 0.26f},  {0.25f, 0.99f}};
constexpr float kRatingFactor[][2] = {{50, 4}, {60, 3.5f}, {70, 3}, {80, 2}, {90, 1}};
template <size_t N>
float Eval(const float (&t)[N][2], float x) {
  return Util_EvalPointTable(&t[0][0], static_cast<int32_t>(N), x);
}

// Starts with null entries, so callers test an entry before calling through it. The idle
// threshold, a plain number in the same table, starts at 0.
ANIM_FREE_THROW_SERVICES services = {};
ANIM_FREE_THROW_SEQUENCE sequence = {0, 0, 0, -1, 1, 0, 0, 0, 0.0f, {}};

ANIM_STATE* State(GAME_ACTOR* a) { return a ? a->anim_state : nullptr; }
ACTOR_CONTROLLER* Controller(GAME_ACTOR* a) { return a ? a->controller : nullptr; }
// Both lock helpers dereference the animation state without a test, so callers need an actor that
// has one.
void ClearLock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~kLock; }
void SetLock(GAME_ACTOR* a) { a->anim_state->state_flags |= kLock; }
int32_t GameState() { return GameType_GetCurrentStateId(); }
int32_t PlayType3Option3() { return GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3; }

// Rounding to two places drops tiny stick drift: 0.004 becomes 0, while 0.237 becomes 0.24.
float Hundredths(float v) { return std::round(v * 100.0f) / 100.0f; }  // halves away from zero

int32_t IsComputer(const ACTOR_CONTROLLER* c) {
  // The null test comes first, so a caller that gets 0 back may read the controller's user slot
  // without testing it again. A controller with a user slot still counts as computer-run when
  // either flag bit is set.
  return !c || c->user_slot < 0 || (c->assist_flags & kComputerFlags) != 0;
}
int32_t LeftHanded(GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p && RosterRecord_GetHandedness(p) == kLeftHanded;
}
// Angles are 16-bit turns, 65536 to the full circle, so 0x8000 is a half turn: the shooter faces 0
// when the offence attacks in the positive direction and the opposite way otherwise.
int32_t AttackFacing() {
  const RULES_STATE* rs = Rules_GetState();
  return Actor_GetAttackDirection(rs ? rs->offence : nullptr) > 0 ? 0 : 0x8000;
}
// The turn is relative to the present facing and isn't wrapped here: facing 0x7000 with an attack
// facing of 0x8000 gives 0x1000, or 22.5 degrees.
int32_t TurnToAttack(GAME_ACTOR* a) { return AttackFacing() - Anim_GetActorFacing(a); }

// The player's style clip: the services' answer when they give one, else
// the court evaluation's animation-set cache (routine, set, meter with its
// value, shot; it names no wait clip).
const ANIM_CLIP* CachedStyleClip(GAME_ACTOR* a, int32_t which, float* value) {
  // Only the meter case writes the value, so the caller must set it beforehand. The wait clip
  // falls to the default and gives null.
  const PLAYERDATA* player = Actor_GetPlayerRow(a);
  switch (which) {
    case FREE_THROW_CLIP_ROUTINE: return CourtEval_GetAnimationSetEntry0(player);
    case FREE_THROW_CLIP_SET: return CourtEval_GetAnimationSetEntry1(player);
    case FREE_THROW_CLIP_METER:
      *value = CourtEval_GetAnimationSetValue(player);
      return CourtEval_GetAnimationSetEntry2(player);
    case FREE_THROW_CLIP_SHOT: return CourtEval_GetAnimationSetEntry3(player);
    default: return nullptr;
  }
}
const ANIM_CLIP* StyleClip(GAME_ACTOR* a, int32_t which, float* value = nullptr) {
  // The local value gives the callee somewhere to write even when the caller passes no pointer,
  // and a clip without a value reports 0.
  float v = 0.0f;
  const ANIM_CLIP* clip = services.style_clip ? services.style_clip(a, which, &v) : CachedStyleClip(a, which, &v);
  if (value) *value = v;
  return clip;
}
// The fixed clip of game state 15, by handedness.
const ANIM_CLIP* FixedClip(GAME_ACTOR* a) {
  ANIM_FREE_THROW_CLIPS* clips = Anim_GetModuleTables()->free_throw_clips;
  if (!clips) return nullptr;
  // Entry 0 is the left-handed clip and entry 1 the other. The clip is resolved on first use and
  // read again through the same reference, so the result is still null if resolving found nothing.
  ANIM_REF& ref = clips->fallback[LeftHanded(a) ? 0 : 1];
  if (!ref.animation) Anim_ResolveFreeThrowClips();
  return ref.animation.get();
}

void SwitchTo(GAME_ACTOR* a, const ANIM_STATE_DESC* d) {
  if (services.switch_state)
    services.switch_state(a, d);
  else
    Anim_SwitchState(a, d);
}
// The old state's exit, then the new record with a filled block and its
// enter, without the switch's other work.
void SwitchInline(GAME_ACTOR* a, const ANIM_STATE_DESC* d) {
  // The order matters: the old exit runs while its record is still current, the old record and its
  // time are then saved, and the parameter block is filled before the new enter writes its words
  // there. The enter comes last because it may switch again, as the routine's enter does when it
  // has no clip.
  ANIM_STATE* s = a->anim_state;
  if (s->desc && s->desc->exit) s->desc->exit(a);
  s->prev_desc = s->desc;
  s->prev_time_in_state = s->time_in_state;
  s->time_in_state = 0.0f;
  s->desc = d;
  s->move_index = -1;
  Anim_FillStateParams(s);
  if (d->enter) d->enter(a);
}

void Reaction(GAME_ACTOR* a, int32_t n) {
  if (services.reaction_state) services.reaction_state(a, n);
}
void TellUser(int32_t slot) {
  if (services.display_user) services.display_user(slot);
}
void Refresh() {
  if (services.refresh_display) services.refresh_display();
}
void Step(GAME_ACTOR* a) {
  if (services.sequence_step) services.sequence_step(a);
}
// A negative slot, which stands for a computer shooter, reads as no buttons, as does a missing
// service.
uint32_t Pressed(int32_t slot) { return services.pressed && slot >= 0 ? services.pressed(slot) : 0u; }
// Merges the buttons of all ten slots, so that any user can skip a computer shooter's routine.
uint32_t AnyPressed() {
  uint32_t m = 0;
  for (int32_t i = 0; i < kSlots; ++i) m |= Pressed(i);
  return m;
}
// Without the service nothing holds the sequence back, so the answer is 1.
int32_t HoldsClear() { return services.holds_clear ? services.holds_clear() : 1; }
void MarkTimedMove(GAME_ACTOR* a) {
  Behavior_SetTimedMove123Mark(a);
}

// Bit 5 of every on-court player's controller flag word.
void MarkOnCourt(int32_t on) {
  // Players without a controller are passed over. The mark goes on while a computer shooter is in
  // the routine or idle state, and comes off on a skip or when the meter starts.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (p->controller) {
      if (on)
        p->controller->move_locks |= kFreeThrowMark;
      else
        p->controller->move_locks &= ~kFreeThrowMark;
    }
}

// A view of the state's parameter block. The unnamed runs of words only keep the named fields at
// their places, which the assertion below checks, so a field can't be resized without adjusting
// its neighbours.
struct WORDS {
  // The position the shooter is held to; x, y and z all zero means none has been recorded yet.
  float spot[4];  // words 0..3
  int32_t words4[14];
  int32_t meter_pose[4];  // words 18..21
  float meter_pose_end;   // word 22: clip time the meter pose lasts to
  int32_t words23[13];
  float meter_value;  // word 36
  float meter_start;  // word 37
};
static_assert(offsetof(WORDS, meter_pose) == 18 * 4 && offsetof(WORDS, meter_pose_end) == 22 * 4 &&
                  offsetof(WORDS, meter_value) == 36 * 4,
              "word places");
WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<WORDS>(a->anim_state); }

void ClearMeterPose(GAME_ACTOR* a) {
  WORDS* w = Words(a);
  if (!w) return;  // an actor outside every state has no words to clear
  std::memset(w->meter_pose, 0, sizeof w->meter_pose);
  // With an end of 0 the idle update goes on clearing the pose as soon as the clip time is above
  // 0.
  w->meter_pose_end = 0.0f;
}

void Play(GAME_ACTOR* a, const ANIM_CLIP* clip, float blend) {
  // The turn is worked out at the moment of playing, so the clip starts from the actor's present
  // facing and ends toward the attacked basket.
  Anim_PlayOnActorSimple(a, clip, 0.0f, blend, 1.0f, TurnToAttack(a), 1, 1, nullptr);
}

// A placed actor keeps the foot its placement set; otherwise the planted
// foot follows the shooting hand.
void ReplantFoot(GAME_ACTOR* a) {
  // An actor with no foot lock keeps none. Otherwise the mode becomes 3 for a left-handed player
  // and 2 for the rest.
  if (!a->physics || a->physics->teleport || !a->anim_state->foot_lock_mode) return;
  Anim_SetFootLockMode(a, 2 + LeftHanded(a));
}

// The AI record's hold flag and priority.
void Hold(GAME_ACTOR* a, int32_t priority) {
  if (COLLISION_BODY* b = a->body) {
    b->flags |= ANIM_HOLD_BODY_FLAG;
    b->priority = priority;
  }
}

// Stick rule and slot upkeep shared by the start and idle updates.
void UpkeepSlot(GAME_ACTOR* a) {
  ACTOR_CONTROLLER* c = Controller(a);
  // Acts when a user takes over while no slot is stored, or when a refresh was asked for, so the
  // display isn't told every frame. A change from a user to the computer is picked up only through
  // the refresh flag.
  if ((!IsComputer(c) && sequence.user_slot < 0) || sequence.slot_refresh) {
    sequence.user_slot = IsComputer(c) ? -1 : c->user_slot;
    TellUser(sequence.user_slot);
    sequence.slot_refresh = 0;
  }
}
}  // namespace free_throw_states_local
namespace FTL = free_throw_states_local;

const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_WAIT = {0x19000000u, Anim_EnterFreeThrowWait, Anim_UpdateFreeThrowWait,
                                                    Anim_FinishFreeThrowHold, Actor_ExitAnimState};
// The routine shares the wait's id: low id bits would make the actor step
// play the selected choice over its routine clip every frame.
const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_START = {0x19000000u, Anim_EnterFreeThrowStart, Anim_UpdateFreeThrowStart,
                                                     Anim_FinishToNextRoutineState, Actor_ExitAnimState};
// Idle and wait share a finish that replays the ended clip, so both loop until their update leaves
// them.
const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_IDLE = {0x1A000000u, Anim_EnterFreeThrowIdle, Anim_UpdateFreeThrowIdle,
                                                    Anim_FinishFreeThrowHold, Actor_ExitAnimState};
const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_METER = {0x1B000000u, Anim_EnterFreeThrowMeter,
                                                     MultiAnim_UpdateFreeThrowState, Anim_FinishFreeThrowMeter,
                                                     Anim_ExitFreeThrowMeter};
const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_SET = {0x18000000u, Anim_EnterFreeThrowSet, Anim_UpdateFreeThrowSet,
                                                   Anim_FinishState18, Anim_ExitUnhold};
// The shot's update belongs to the player AI, which has none yet.
const ANIM_STATE_DESC ANIM_STATE_FREE_THROW_SHOT = {0x01000002u, Anim_EnterFreeThrowShot, nullptr, nullptr,
                                                    Anim_ExitUnhold};

void Anim_SetFreeThrowServices(const ANIM_FREE_THROW_SERVICES* services) {
  // The table is copied, so the caller's own may go away afterwards; null restores the empty table
  // and with it the fallbacks.
  FTL::services = services ? *services : ANIM_FREE_THROW_SERVICES{};
}
const ANIM_FREE_THROW_SERVICES& Anim_GetFreeThrowServices() { return FTL::services; }

ANIM_FREE_THROW_SEQUENCE* Anim_GetFreeThrowSequence() { return &FTL::sequence; }

void Anim_ResetFreeThrowSequence() {
  // The style clips cached for the last shooter may name clips of a package
  // since unloaded.
  CourtEval_ResetAnimationSetCache();
  FTL::sequence = ANIM_FREE_THROW_SEQUENCE{};
  // Slot -1 with the refresh flag set makes the next routine or idle update store the slot afresh,
  // unless an enter does so first.
  FTL::sequence.user_slot = -1;
  FTL::sequence.slot_refresh = 1;
  FTL::sequence.countdown = 0.0f;
  if (FTL::services.reset_display) FTL::services.reset_display();
  Anim_ResolveFreeThrowClips();
}

float Anim_GetFreeThrowMissChance(float timing_error) {
  const float e = std::fabs(timing_error);
  // Errors beyond 0.25 give 0 without a lookup.
  if (e > 0.25f) return 0.0f;
  // The result falls as the error grows and rises with the rating. An error of 0.05 at rating 70
  // gives 1 - 0.14 * 3 = 0.58, and at rating 90 it gives 0.86. At 0.25 and rating 50 the product
  // is 3.96, so the negative result is clamped to 0.
  const float v = 1.0f - FTL::Eval(FTL::kMissFactor, e) *
                             FTL::Eval(FTL::kRatingFactor, static_cast<float>(FTL::sequence.shooter_rating));
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float Anim_GetFreeThrowMeterSpeed(int32_t rating, int32_t difficulty) {
  // Rating 70 at difficulty 1 gives 0.012 * 2.0 = 0.024. A better shooter gets a faster meter, and
  // so does a lower difficulty number.
  return FTL::Eval(FTL::kMeterSpeed, static_cast<float>(rating)) *
         FTL::Eval(FTL::kDifficultyFactor, static_cast<float>(difficulty));
}

float Anim_GetSequenceStickMagnitude(int32_t slot) {
  // No user or no stick service reads as a stick at rest.
  if (slot < 0 || !FTL::services.stick_axis) return 0.0f;
  // Each axis is rounded before the length is taken, so 0.3 and 0.4 give 0.5.
  const float x = FTL::Hundredths(FTL::services.stick_axis(slot, 3));
  const float y = FTL::Hundredths(FTL::services.stick_axis(slot, 2));
  return std::sqrt(x * x + y * y);
}

void Anim_SetSequenceUser(ACTOR_CONTROLLER* controller) {
  // Slot -1 is stored for a computer shooter. Clearing the refresh flag afterwards keeps the next
  // update from telling the display the same slot again.
  FTL::sequence.user_slot = FTL::IsComputer(controller) ? -1 : controller->user_slot;
  FTL::TellUser(FTL::sequence.user_slot);
  FTL::sequence.slot_refresh = 0;
}

// ------------------------------------------------------------ the chain

int32_t Anim_IsInFreeThrowSequence(const GAME_ACTOR* actor) {
  // Records are compared by address because the wait and the routine carry the same id. An actor
  // without a state answers 0.
  const ANIM_STATE_DESC* d = actor && actor->anim_state ? actor->anim_state->desc : nullptr;
  return d == &ANIM_STATE_FREE_THROW_WAIT || d == &ANIM_STATE_FREE_THROW_START || d == &ANIM_STATE_FREE_THROW_IDLE ||
                 d == &ANIM_STATE_FREE_THROW_METER || d == &ANIM_STATE_FREE_THROW_SET || d == &ANIM_STATE_FREE_THROW_SHOT
             ? 1
             : 0;
}

void Anim_StartFreeThrowWait(GAME_ACTOR* actor) {
  ANIM_STATE* s = FTL::State(actor);
  if (!s) return;
  const int32_t drill = GameType_GetDrillKind();
  // While a drill is running, only kinds 0 and 6 may start a free throw.
  if (GameType_IsDrillRunning() && drill != 0 && drill != 6) return;
  // An actor already in the wait, routine, idle or meter state is left alone, so a repeated call
  // can't restart him. The set and shot states aren't listed, so the wait may follow either.
  if (s->desc == &ANIM_STATE_FREE_THROW_START || s->desc == &ANIM_STATE_FREE_THROW_IDLE ||
      s->desc == &ANIM_STATE_FREE_THROW_METER || s->desc == &ANIM_STATE_FREE_THROW_WAIT)
    return;
  FTL::ClearLock(actor);
  Anim_SetUpFreeThrow();  // a new free throw releases once
  FTL::SwitchTo(actor, &ANIM_STATE_FREE_THROW_WAIT);
}

void Anim_StartFreeThrowSet(GAME_ACTOR* actor) {
  ANIM_STATE* s = FTL::State(actor);
  if (!s || s->desc == &ANIM_STATE_FREE_THROW_SET) return;
  FTL::ClearLock(actor);
  // This play option goes straight to the shot. The lock is raised after the switch because the
  // shot's enter doesn't raise it.
  if (FTL::PlayType3Option3()) {
    Anim_SwitchState(actor, &ANIM_STATE_FREE_THROW_SHOT);
    FTL::SetLock(actor);
    return;
  }
  FTL::SwitchInline(actor, &ANIM_STATE_FREE_THROW_SET);
}

void Anim_EnterFreeThrowWait(GAME_ACTOR* actor) {
  const ANIM_CLIP* clip = FTL::GameState() == 15 ? FTL::FixedClip(actor) : FTL::StyleClip(actor, FREE_THROW_CLIP_WAIT);
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.25f, 1.0f, 0, 0, 1, nullptr);
  FTL::SetLock(actor);
  // A zero spot tells the finish to record where he stands the first time the clip ends.
  std::memset(FTL::Words(actor)->spot, 0, sizeof(FTL::Words(actor)->spot));
  actor->anim_state->flag_word2 |= FTL::kHeldFlag;
  FTL::Reaction(actor, 9);
}

int32_t Anim_UpdateFreeThrowWait(GAME_ACTOR* actor) {
  // As coded, a nonzero answer from rules_ready keeps him waiting; game state 17 or a missing
  // service lets him go on. The holds and the gameplay hold below must be clear as well.
  const int32_t ready = FTL::GameState() == 17 || !FTL::services.rules_ready || !FTL::services.rules_ready();
  if (!ready || !FTL::HoldsClear() || GameType_IsGameplayHeld()) {
    // The stoppage's reset clears every player's lock, and it may come once
    // the shooter waits at the line: he keeps his, or the next requested
    // move would take him off it.
    FTL::SetLock(actor);
    return 0;
  }
  FTL::ClearLock(actor);
  // The routine plays unless the service declines it. Game state 15 uses the fixed clip and goes
  // directly to idle.
  const int32_t routine = (!FTL::services.routine_wanted || FTL::services.routine_wanted()) && FTL::GameState() != 15;
  FTL::SwitchTo(actor, routine ? &ANIM_STATE_FREE_THROW_START : &ANIM_STATE_FREE_THROW_IDLE);
  return 0;
}

void Anim_FinishFreeThrowHold(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  FTL::WORDS* w = FTL::Words(actor);
  const float* p = actor->physics ? actor->physics->position : nullptr;
  // The first clip end takes the other branch and records the position. Later ends move him back
  // toward it, so drift in the clip doesn't add up from loop to loop.
  if (w->spot[0] != 0.0f || w->spot[1] != 0.0f || w->spot[2] != 0.0f) {
    if (p) {
      const auto limit = [](float v) {
        return v > ANIM_FREE_THROW_MAX_PULL ? ANIM_FREE_THROW_MAX_PULL
                                            : (v < -ANIM_FREE_THROW_MAX_PULL ? -ANIM_FREE_THROW_MAX_PULL : v);
      };
      // Only x and z are corrected, each within the pull limit. With a spot at x 100 and the actor
      // at 103 the move is -3, or the limit if that is smaller; the rest is left for the next clip
      // end.
      Actor_MoveBy(actor, limit(w->spot[0] - p[0]), limit(w->spot[2] - p[2]));
    }
  } else if (p) {
    for (int32_t i = 0; i < 4; ++i) w->spot[i] = p[i];
  }
  // The ended clip starts over with no blend, turned again toward the attacked basket.
  Anim_PlayOnActorSimple(actor, ended, 0.0f, 0.0f, 1.0f, FTL::TurnToAttack(actor), 1, 1, nullptr);
}

void Anim_EnterFreeThrowStart(GAME_ACTOR* actor) {
  ANIM_FREE_THROW_SEQUENCE& q = FTL::sequence;
  if (const ANIM_CLIP* clip = FTL::StyleClip(actor, FREE_THROW_CLIP_ROUTINE)) {
    FTL::Play(actor, clip, 0.25f);
    FTL::ReplantFoot(actor);
    FTL::SetLock(actor);
  } else if (!(actor->anim_state->state_flags & FTL::kLock)) {
    FTL::SwitchInline(actor, &ANIM_STATE_FREE_THROW_IDLE);
    return;
  }
  actor->anim_state->flag_word2 |= FTL::kHeldFlag;
  // The stick must first be seen at rest, so one already pushed on entry can't skip the routine at
  // once.
  q.stick_release_allowed = 0;
  q.slot_refresh = 0;
  q.active = 1;
  FTL::Refresh();
  // Uses the difficulty the sequence already holds, 0 after a reset, which gives 15 seconds. The
  // idle enter sets the difficulty and loads the countdown again.
  q.countdown = ANIM_FREE_THROW_COUNTDOWN[q.difficulty];
  Anim_SetSequenceUser(actor->controller);
  if (FTL::services.refresh_window) FTL::services.refresh_window();
  if (FTL::IsComputer(actor->controller)) FTL::MarkOnCourt(1);
  FTL::Reaction(actor, 9);
}

int32_t Anim_UpdateFreeThrowStart(GAME_ACTOR* actor) {
  ANIM_FREE_THROW_SEQUENCE& q = FTL::sequence;
  FTL::UpkeepSlot(actor);
  if (FTL::IsComputer(actor->controller)) {
    if (FTL::AnyPressed() & ANIM_FREE_THROW_SKIP_INPUTS) {
      FTL::ClearLock(actor);
      FTL::SwitchInline(actor, &ANIM_STATE_FREE_THROW_IDLE);
      FTL::MarkTimedMove(actor);
      // Must follow the switch: the idle enter puts the mark back on for a computer shooter, and
      // this takes it off again.
      FTL::MarkOnCourt(0);
      return 0;
    }
  } else {
    const float m = Anim_GetSequenceStickMagnitude(q.user_slot);
    if (m <= ANIM_FREE_THROW_RELEASED) q.stick_release_allowed = 1;
    // A user skips with a push after rest or with a skip button on his own slot; other users'
    // buttons don't count here.
    if (q.active && ((q.stick_release_allowed && m >= ANIM_FREE_THROW_PUSHED) ||
                     (q.user_slot >= 0 && (FTL::Pressed(q.user_slot) & ANIM_FREE_THROW_SKIP_INPUTS)))) {
      FTL::ClearLock(actor);
      FTL::MarkTimedMove(actor);
      FTL::SwitchTo(actor, &ANIM_STATE_FREE_THROW_IDLE);
      return 0;
    }
  }
  // This button only drops the lock, which lets a requested move take him; the sequence step is
  // left out for that frame.
  if (actor->controller && (actor->controller->buttons & FTL::kButton5))
    FTL::ClearLock(actor);
  else
    FTL::Step(actor);
  return 0;
}

void Anim_EnterFreeThrowIdle(GAME_ACTOR* actor) {
  ANIM_FREE_THROW_SEQUENCE& q = FTL::sequence;
  // The idle update may enter this state again, so everything left from the last attempt is
  // cleared: a pending release, its variant and the stick's rest flag.
  q.stick_release_allowed = 0;
  q.release_request = 0;
  q.release_variant = 0;
  Anim_SetSequenceUser(actor->controller);
  const ANIM_CLIP* clip =
      FTL::GameState() == 15 ? FTL::FixedClip(actor) : FTL::StyleClip(actor, FREE_THROW_CLIP_ROUTINE);
  FTL::Play(actor, clip, 0.0f);
  FTL::ReplantFoot(actor);
  FTL::SetLock(actor);
  actor->anim_state->flag_word2 |= FTL::kHeldFlag;
  int32_t level = GameMode_GetScaleLevel();
  // Clamped to 0..4 because it indexes the countdown table.
  q.difficulty = level < 0 ? 0 : (level >= ANIM_FREE_THROW_DIFFICULTIES ? ANIM_FREE_THROW_DIFFICULTIES - 1 : level);
  if (actor->kind == ACTOR_KIND_PLAYER) {
    PLAYER_GAME_STATE* ps = Player_GetActorGameState(actor);
    const float r = static_cast<float>(ps ? Player_GetRating(ps, FTL::kFreeThrowRating) : 0);
    const float setting = FTL::services.free_throw_setting ? FTL::services.free_throw_setting() : 0.5f;
    // The setting shifts the rating by up to 20 either way: with a rating of 75, a setting of 0
    // gives 95, 0.5 gives 75 and 1 gives 55. A setting outside 0..1 is held to the same limits,
    // and the fraction is then cut off. A player without a game state starts from rating 0.
    const float v = std::fmin(std::fmax(r + 20.0f - 40.0f * setting, r - 20.0f), r + 20.0f);
    q.shooter_rating = static_cast<int32_t>(v);
  } else {
    q.shooter_rating = FTL::kOtherActorRating;
  }
  if (FTL::services.match_event_subject) FTL::services.match_event_subject(1);
  if (actor->controller) actor->controller->assist_flags &= ~FTL::kAssist3;
  std::memset(FTL::Words(actor)->spot, 0, sizeof(FTL::Words(actor)->spot));
  q.countdown = ANIM_FREE_THROW_COUNTDOWN[q.difficulty];
  if (FTL::services.record_game_event) FTL::services.record_game_event(8);
  if (FTL::IsComputer(actor->controller)) FTL::MarkOnCourt(1);
  FTL::ClearMeterPose(actor);
  FTL::Reaction(actor, 9);
}

int32_t Anim_UpdateFreeThrowIdle(GAME_ACTOR* actor) {
  const int32_t game_state = FTL::GameState();
  // In other game states the idle clip just loops; input, countdown and release all stand still.
  if (game_state != 14 && game_state != 15) return 0;
  ANIM_FREE_THROW_SEQUENCE& q = FTL::sequence;
  ACTOR_CONTROLLER* c = actor->controller;
  if (c) c->assist_flags &= ~FTL::kAssist3;
  if (c && (c->buttons & FTL::kButton5)) {
    FTL::ClearLock(actor);
    return 0;
  }
  FTL::WORDS* w = FTL::Words(actor);
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  // Once the clip has run past the pose's end the pose is dropped; until then, or without a layer
  // to read the time from, the service refreshes it.
  if (layer && layer->time > w->meter_pose_end)
    FTL::ClearMeterPose(actor);
  else if (FTL::services.refresh_meter_pose)
    FTL::services.refresh_meter_pose(actor, w->meter_pose);
  FTL::UpkeepSlot(actor);
  const int32_t slot = q.user_slot;
  // Input taken elsewhere stops the user's stick, button and countdown, unless the presentation is
  // blocked, which gives them back to him.
  const int32_t taken = FTL::services.input_taken && FTL::services.input_taken(slot) &&
                        !(FTL::services.presentation_blocked && FTL::services.presentation_blocked());
  if (slot >= 0 && !taken) {
    const float y = FTL::services.stick_axis ? FTL::Hundredths(FTL::services.stick_axis(slot, 3)) : 0.0f;
    const float m = Anim_GetSequenceStickMagnitude(slot);
    if (m <= ANIM_FREE_THROW_RELEASED) q.stick_release_allowed = 1;
    // A release needs a full push after rest and also a negative value on axis 3, so a sideways or
    // opposite push does nothing.
    if (q.stick_release_allowed && m >= ANIM_FREE_THROW_PUSHED && y < 0.0f) q.release_request = 1;
    if (FTL::services.entry_pressed && FTL::services.entry_pressed(slot, 8)) {
      q.release_request = 1;
      q.release_variant = 1;
    }
    // The countdown runs only outside play type 3, and only while a user's input is being read.
    if (GameMode_GetPlayType() != 3) {
      q.countdown -= GameTimer_GetLastStep();
      // The test for a pending request makes the expiry report once, even if the holds keep the
      // release waiting for several more frames.
      if (q.countdown <= 0.0f && !q.release_request) {
        q.release_request = 1;
        if (FTL::services.sequence_request) FTL::services.sequence_request(1, 0);
      }
    }
    FTL::Refresh();
  }
  const int32_t holds_clear = FTL::HoldsClear();
  // A computer shooter releases when move 123 is requested, but not before he has stood in this
  // state longer than the threshold.
  if (holds_clear && FTL::IsComputer(c) && actor->anim_state->time_in_state > FTL::services.idle_threshold &&
      c && c->requested_move == FTL::kMoveRequest)
    q.release_request = 1;
  FTL::Step(actor);
  // The request stays set until the holds are clear, so a push made during a hold takes effect on
  // the first clear frame.
  if (holds_clear && q.release_request) {
    if (FTL::services.sequence_request) FTL::services.sequence_request(q.release_request, q.release_variant);
    FTL::ClearLock(actor);
    if (FTL::services.notify_free_throw) FTL::services.notify_free_throw(actor);
    FTL::SwitchTo(actor, &ANIM_STATE_FREE_THROW_METER);
    return 0;
  }
  // For a computer shooter, any user's press of this input restarts the idle state, unless the
  // behaviour has taken it over. The on-court mark is cleared last because the enter sets it
  // again.
  if (FTL::IsComputer(c) && !(FTL::services.behaviour_takes_idle && FTL::services.behaviour_takes_idle(actor)) &&
      (FTL::AnyPressed() & FTL::kInputBit2)) {
    FTL::ClearLock(actor);
    FTL::MarkTimedMove(actor);
    FTL::SwitchTo(actor, &ANIM_STATE_FREE_THROW_IDLE);
    FTL::MarkOnCourt(0);
  }
  return 0;
}

void Anim_EnterFreeThrowMeter(GAME_ACTOR* actor) {
  ANIM_FREE_THROW_SEQUENCE& q = FTL::sequence;
  float value = 0.0f;
  const ANIM_CLIP* clip = FTL::StyleClip(actor, FREE_THROW_CLIP_METER, &value);
  FTL::Words(actor)->meter_value = value;
  FTL::Refresh();
  if (FTL::services.meter_clip) FTL::services.meter_clip(clip);
  // Relies on the rating and difficulty the idle enter stored.
  if (FTL::services.meter_speed) FTL::services.meter_speed(Anim_GetFreeThrowMeterSpeed(q.shooter_rating, q.difficulty));
  FTL::Play(actor, clip, 0.2f);
  FTL::ReplantFoot(actor);
  FTL::SetLock(actor);
  actor->anim_state->flag_word2 |= FTL::kHeldFlag;
  // Buttons and stick are emptied so that the input that released the idle state isn't carried
  // into the meter. The assist bit raised here is the one the idle state keeps clear.
  if (ACTOR_CONTROLLER* c = actor->controller) {
    c->assist_flags |= FTL::kAssist3;
    c->buttons = 0;
    c->stick_magnitude = 0.0f;
  }
  FTL::Words(actor)->meter_start = GameTimer_GetRootSeconds();
  FTL::MarkOnCourt(0);
  FTL::ClearMeterPose(actor);
  FTL::Reaction(actor, 10);
}

void Anim_FinishFreeThrowMeter(GAME_ACTOR* actor, const ANIM_CLIP*) {
  // The hand-over service is asked only in game state 14.
  if (FTL::GameState() == 14 && FTL::services.scripted_hand_over && FTL::services.scripted_hand_over(actor)) {
    FTL::ClearLock(actor);
    // The play option skips the actor idle and goes to the shot. Otherwise the shot is the
    // fallback for when no idle starts.
    if (!FTL::PlayType3Option3() && GameType_StartActorIdle(actor, 0)) return;
    Anim_SwitchState(actor, &ANIM_STATE_FREE_THROW_SHOT);
    FTL::SetLock(actor);
    return;
  }
  if (actor->kind == ACTOR_KIND_PLAYER) actor->anim_state->side_pose[0] = actor->anim_state->side_pose[1] = 0;
  Anim_SwitchToRequestedMove(actor);
}

void Anim_EnterFreeThrowSet(GAME_ACTOR* actor) {
  FTL::sequence.active = 1;
  // Without a set clip the lock isn't raised, so a requested move may still take him; the held
  // flag and body hold are applied either way.
  if (const ANIM_CLIP* clip = FTL::StyleClip(actor, FREE_THROW_CLIP_SET)) {
    FTL::Play(actor, clip, 0.25f);
    FTL::SetLock(actor);
  }
  actor->anim_state->flag_word2 |= FTL::kHeldFlag;
  FTL::Reaction(actor, 8);
  FTL::Hold(actor, FTL::kHoldPriority);
}

int32_t Anim_UpdateFreeThrowSet(GAME_ACTOR* actor) {
  // Game state 8 ends the set: the lock drops, and the stick and buttons aren't read.
  if (FTL::GameState() == 8) {
    FTL::ClearLock(actor);
    return 0;
  }
  const ANIM_FREE_THROW_SEQUENCE& q = FTL::sequence;
  if (!q.active) return 0;
  // The stick's rest flag is read as an earlier state left it, since this update doesn't raise it.
  // A skip button works without it.
  if ((q.stick_release_allowed && Anim_GetSequenceStickMagnitude(q.user_slot) >= ANIM_FREE_THROW_PUSHED) ||
      (q.user_slot >= 0 && (FTL::Pressed(q.user_slot) & ANIM_FREE_THROW_SKIP_INPUTS))) {
    Anim_SwitchState(actor, &ANIM_STATE_FREE_THROW_SHOT);
    FTL::SetLock(actor);
  }
  return 0;
}

void Anim_EnterFreeThrowShot(GAME_ACTOR* actor) {
  // No blend is used, so the shot clip shows at once. The lock isn't raised here; the code that
  // switches to this state does that afterwards.
  Anim_PlayOnActorSimple(actor, FTL::StyleClip(actor, FREE_THROW_CLIP_SHOT), 0.0f, 0.0f, 1.0f, FTL::TurnToAttack(actor),
                         1, 1, nullptr);
  FTL::Reaction(actor, 8);
  FTL::Hold(actor, FTL::kHoldPriority);
}
