/*
 * Decides, call by call, whether an actor's current locomotion kind goes on or hands over to
 * another, with one update function for each kind from 1 to 9. A handler builds a FRAME from the
 * incoming flags, the active selection's speed mask and the admitted kinds, then offers
 * transitions in a fixed order, where an earlier success normally ends the call. The handlers and
 * the starters they call share the actor's block: pending is the candidate, active the selection
 * in play. When nothing starts, the handlers fall back on a resting entry and facing or playback
 * corrections, and may drop change requests. The last functions lend the same tests to the kind-0
 * step once they are installed as its services.
 */
#include "gameplay/multianim/locomotion/locomotion_kinds.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "gameplay/multianim/locomotion/locomotion_entries.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_playback.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

// Indexed by kind. Slot 0 is null because kind 0 runs through the action step, so a caller has to
// test the pointer before calling. The order must match the kind numbers.
const MULTIANIM_KIND_UPDATE_FN MULTIANIM_KIND_UPDATE_TABLE[LOCOMOTION_KINDS] = {
    nullptr,
    MultiAnim_UpdateLocomotionKind1,
    MultiAnim_UpdateLocomotionKind2,
    MultiAnim_UpdateLocomotionKind3,
    MultiAnim_UpdateLocomotionKind4,
    MultiAnim_UpdateLocomotionKind5,
    MultiAnim_UpdateLocomotionKind6,
    MultiAnim_UpdateLocomotionKind7,
    MultiAnim_UpdateLocomotionKind8,
    MultiAnim_UpdateLocomotionKind9,
};

namespace locomotion_kinds_local {

// The change-request bits that Clear drops; a handler that clears them keeps the actor in his
// present selection for this frame.
constexpr uint32_t kChange = LOCOMOTION_CHANGE_ALL;
constexpr uint32_t kReady = LOCOMOTION_RESULT_READY;
// Done strips this bit from the result, so a request that came in with the flags does not travel
// back out through it.
constexpr uint32_t kRedispatch = 0x800u;
// The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
// Handlers pass this mask or kAllServed to the resting pick to say which entries it may serve.
constexpr uint64_t kRestingServed = (static_cast<uint64_t>(0x40fff000u) << 32) | 0xf0000u;
constexpr uint64_t kAllServed = ~0ull;

// Wraps an angle difference into -32768..32767, the short way round, where 65536 is a full turn
// and 0x4000 is 90 degrees. For example 0x0100 - 0xff00 is -65024, whose low 16 bits give 512, a
// small positive turn across zero.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
// Taken after Short, the extreme -32768 becomes 32768, which still fits because the result is 32
// bits wide.
int32_t Abs(int32_t a) { return a < 0 ? -a : a; }
int32_t AbsShort(int32_t a) { return Abs(Short(a)); }
// A kind outside 0..31 gives an empty bit instead of an undefined shift, so a negative pending
// kind simply counts as not admitted.
uint32_t Bit(int32_t k) { return k >= 0 && k < 32 ? 1u << k : 0u; }
float Now() { return GameTimer_GetRootSeconds(); }

// One frame of a handler: the actor, its block, the result r, the admitted
// kinds A and the speed mask m.
struct FRAME {
  GAME_ACTOR* actor;
  LOCOMOTION_BLOCK* b;
  // Starts as the incoming flags, so a change requested by the caller survives to the result
  // unless a step clears it.
  uint32_t r;
  // One bit per kind. Handlers edit it during the frame to withhold a kind from later tries or to
  // open one.
  uint32_t A;
  // Derived from the active selection and the handler's start bits; most tries pass it as the
  // optional part of their request.
  uint64_t m;
  int32_t d(int32_t k) const { return b->measure[k].direction; }
  int32_t f(int32_t k) const { return b->measure[k].facing; }
  float s(int32_t k) const { return b->measure[k].speed; }
  int32_t Admits(int32_t k) const { return A & Bit(k) ? 1 : 0; }
  void Clear() { r &= ~kChange; }
  // Adds bits to the returned value only; r itself is left as it was.
  uint32_t Done(uint32_t bits) const { return (r | bits) & ~kRedispatch; }
  int32_t Carrier() const { return b->active.flags & LOCOMOTION_SEL_BALL_CARRY ? 1 : 0; }
  // Gives 0 without calling the starter when the kind is not admitted. Callers take 3 as started;
  // other non-zero results are told apart from 0 in a few places.
  int32_t Try(int32_t kind, int32_t angle, uint64_t required, uint64_t optional) {
    return Admits(kind) ? MultiAnim_TryStartTransition(actor, angle, required, optional, A, kind) : 0;
  }
  // Unlike Try, its callers take any non-zero result as started. The turn class replaces a fixed
  // request, so an angle that classifies to 0 is passed on as an empty class.
  int32_t Turn(int32_t kind, int32_t angle, uint64_t turn, uint64_t required, uint64_t optional) {
    return Admits(kind) ? MultiAnim_TryStartTurnTransition(actor, angle, turn, required, optional, kind) : 0;
  }
  // Narrows the angle on the way in and the answer on the way out, so callers may pass raw sums
  // and differences of angles.
  int32_t Wanted(int32_t angle, int32_t assisted, uint64_t mask = 0) const {
    return Short(MultiAnim_GetWantedTurn(actor, Short(angle), assisted, mask));
  }
  uint64_t Classify(int32_t angle, int32_t table) const { return MultiAnim_ClassifyTurn(actor, Short(angle), table); }
};

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
// The order matters: the admitted kinds are worked out from the speed mask, so m has to be filled
// before A. The slot names the selection the admission is judged against, assisted for kinds 1, 2
// and 8 and pending for the others that come through here.
FRAME Begin(GAME_ACTOR* actor, LOCOMOTION_BLOCK* b, uint32_t flags, uint64_t start_bits, const LOCOMOTION_SELECTION* slot) {
  FRAME fr = {actor, b, flags, 0, 0};
  fr.m = MultiAnim_GetSpeedMask(&b->active, start_bits);
  fr.A = Anim_GetAdmittedKinds(actor, flags, static_cast<uint32_t>(fr.m), slot);
  return fr;
}
int32_t Human(const GAME_ACTOR* a) { return a && Actor_IsUnassistedHuman(a->controller) ? 1 : 0; }
// A missing group counts as speed 0, so it fails the minimum-speed tests instead of being read
// through null.
float Upper(const LOCOMOTION_GROUP* g) { return g ? g->speed_high : 0.0f; }
uint32_t FlagsA(const LOCOMOTION_ENTRY* e) { return e ? e->flags_a : 0u; }
// The ball-hold phase of the animation player: the actor holds the ball.
int32_t HoldsBall(const GAME_ACTOR* a) { return Anim_ActorHoldsBall(a); }

// The kind 9 try on the classified angle: medium or large turns only, a
// ball carrier only with a stop phase. Returns the starter's result.
int32_t TryKind9(FRAME& fr, int32_t classify_angle, int32_t forced, uint64_t extra_optional) {
  // Admission is tested first, so a barred kind costs neither a classification nor a random draw.
  if (!fr.Admits(9)) return 0;
  const uint64_t c = fr.Classify(classify_angle, LOCOMOTION_TURN_A);
  if (!(c & (LOCOMOTION_REQ_TURN_MEDIUM | LOCOMOTION_REQ_TURN_LARGE))) return 0;
  // The draw is random, so two calls in the same state can ask for different stop phases; without
  // forced the force is 0.
  const int32_t force = forced ? MultiAnim_DrawStopPhaseForce(fr.actor) : 0;
  const uint64_t optional = MultiAnim_GetStopPhaseMask(fr.actor, force) | fr.m | extra_optional;
  if (!MultiAnim_AllowsStopPhase(&fr.b->active, optional)) return 0;
  // The angle that was classified only decides whether to try; the transition itself is asked for
  // the turn from the current facing to the direction of measure 2.
  return MultiAnim_TryStartTransition(fr.actor, Short(fr.d(2) - fr.f(2)), c | LOCOMOTION_REQ_START_MOVING, optional,
                                      fr.A, 9);
}
// The end of every member: the resting pick, then the pending kind must be
// admitted.
uint32_t End(FRAME& fr, uint64_t served) {
  // A resting pick returns at once with the entry change set, so the admission test below applies
  // only when nothing was picked.
  if (MultiAnim_PickRestingEntry(fr.actor, fr.r, served)) return fr.Done(LOCOMOTION_CHANGE_ENTRY);
  if (!fr.Admits(fr.b->pending.kind)) fr.Clear();
  return fr.Done(0);
}
// Playback of kinds 1 and 2: the base layer follows the selection's rate.
void FollowRate(FRAME& fr) {
  // With no clip on the upper layer, or with an overlay, the base layer takes the selection's
  // rate. With an upper clip and no overlay the rate is left alone, flag 0x20 is raised and
  // pending goes back to active, which cancels the candidate.
  ANIM_PLAYER* p = fr.actor->anim_player;
  if (!p || !p->layer_a) return;
  const ANIM_LAYER* upper = p->layered && p->layered->upper.first ? p->layered->upper.first : nullptr;
  if (!upper || !upper->clip) {
    p->layer_a->rate = MultiAnim_GetPlaybackRate(fr.actor, &fr.b->active, -1.0f, 1);
    return;
  }
  if (fr.b->overlay) {
    p->layer_a->rate = MultiAnim_GetPlaybackRate(fr.actor, &fr.b->active, -1.0f, 1);
    return;
  }
  fr.r |= 0x20u;
  fr.b->pending = fr.b->active;
}
// Turns the actor by d limited to the frame's share of rate.
void TurnLimited(GAME_ACTOR* actor, int32_t d, float rate) {
  // The rate is in angle units per second: 32768 is 180 degrees a second, so a step of 1/60 s
  // allows 546 units, about 3 degrees. The cast drops the fraction, so a very small step can give
  // a limit of 0 and no turn.
  const int32_t limit = static_cast<int32_t>(rate * GameTimer_GetLastStep());
  d = d < -limit ? -limit : (d > limit ? limit : d);
  if (d) Anim_TurnActorBy(actor, d);
}
// The plant's required side: the base contact-side bits.
uint64_t SideBits(GAME_ACTOR* a) { return MultiAnim_GetGuardSideMask(a, 1) & 0x7000000u; }
int32_t AimAngle(const LOCOMOTION_BLOCK* b) { return static_cast<int32_t>(Util_Atan2Angle16(b->aim[0], b->aim[1])); }
// Without an animation player the heading reads as 0 instead of failing.
int32_t RootHeading(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->heading : 0; }

}  // namespace locomotion_kinds_local
namespace LKL = locomotion_kinds_local;

// Refuses one case: a ball carrier whose request has no stop phase. Without an active selection
// the request is allowed.
int32_t MultiAnim_AllowsStopPhase(const LOCOMOTION_SELECTION* active, uint64_t request) {
  if (!active) return 1;
  return (active->flags & LOCOMOTION_SEL_BALL_CARRY) && !(request & LOCOMOTION_REQ_STOP_PHASES) ? 0 : 1;
}

// The chance falls in a line from 1 at the start of the selection to 0 at T. With T = 0.3 a
// selection 0.1 s old gives 0.67, with T = 0.4 it gives 0.75; past T the value is held at 0.
int32_t MultiAnim_DrawStopPhaseForce(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const float T = GameMode_GetPlayType() == 6 ? 0.4f : 0.3f;
  const float p = (T - b->active.time) / T;
  return Util_RandomChance(p > 0.0f ? p : 0.0f);
}

// The tests run in order of weight. A pending pressure set lets the actor leave even with the
// ball, unless the active set carries 0x800000; after that, holding the ball refuses. A request
// outside the class mask, or a hold mode, allows it.
int32_t MultiAnim_IsTurnLeaveAllowed(GAME_ACTOR* actor, uint64_t request, uint64_t class_mask) {
  const LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  if (MultiAnim_IsPressureSet(b->pending.set) && !(b->active.set && (b->active.set->mask_low & 0x800000u))) return 1;
  if (LKL::HoldsBall(actor)) return 0;
  if (!(request & class_mask) || MultiAnim_GetHoldMode(actor)) return 1;
  // Below 120 degrees between the directions of measures 0 and 2 the group comparison decides;
  // from there on leaving is allowed whatever the groups are.
  if (LKL::AbsShort(b->measure[0].direction - b->measure[2].direction) < 0x5556)
    return MultiAnim_IsFasterGroup(&b->active, &b->pending);
  return 1;
}

// ---- Kind 1: the main moving kind.

uint32_t MultiAnim_UpdateLocomotionKind1(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  // The guard lasts until the handler returns. Kind 6 ends its own guard early because it writes
  // the actor's position itself.
  const LOCOMOTION_POSITIONS_HELD held(actor);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, LOCOMOTION_REQ_START_MOVING, &b->assisted);
  const int32_t cut = MultiAnim_CheckCutOff(actor);
  if (LKL::Upper(b->active.group) >= 0.9f) b->active.flags &= ~0x400u;
  const int32_t human = LKL::Human(actor);
  // Reasons 0 and 1 count as a cut-off here. An unassisted human needs nothing more, while others
  // also need a pending group whose top speed is above 0.9.
  const int32_t p = (cut == 0 || cut == 1) && (human || LKL::Upper(b->pending.group) > 0.9f);
  uint32_t kind8 = 0;
  if (!fr.A) {
    fr.Clear();
  } else if (!human) {
    // Kind 8 is set aside for actors who are not unassisted humans, so the kind 9 and 5 tries
    // below do not see it in the admitted set. It comes back later if p holds.
    kind8 = fr.A & LKL::Bit(8);
    fr.A &= ~LKL::Bit(8);
  }
  // Kind 5, after a kind-9 try on a turn beyond 120 degrees.
  const int32_t e = MultiAnim_GetEntryTurn(b->active.entry);
  // The turn the active entry makes by itself is taken off, leaving what the animation will not
  // cover. With a direction 0x6000 from the facing and an entry turn of 0x2000, 0x4000 is left.
  const int32_t d = LKL::Short(fr.d(0) - e - fr.f(2));
  if (LKL::Abs(d) > 0x5555) {
    // Shadows the position guard of the same name, which stays in force. It becomes 1 when the
    // pending group's transition list has an entry with both 0x40 and 0x8, and that rules out the
    // early kind 9 try.
    int32_t held = 0;
    // The list ends at an entry whose two flag words are both 0; an entry with both words all ones
    // is passed over and does not count.
    for (const LOCOMOTION_ENTRY* x = b->pending.group ? b->pending.group->lists[1] : nullptr;
         x && (x->flags_a || x->flags_b); ++x)
      if ((x->flags_a & 0x48u) == 0x48u && !(x->flags_a == ~0u && x->flags_b == ~0u)) held = 1;
    if (!held) {
      // The try can leave another candidate in pending, so a result of 0 puts the old one back
      // before kind 5 is tried. Adding e to d restores the full turn from facing to direction for
      // the classification.
      const LOCOMOTION_SELECTION keep = b->pending;
      const int32_t t = LKL::TryKind9(fr, e + d, 1, 0);
      if (t == 3) return fr.Done(LKL::kReady);
      if (t == 0) b->pending = keep;
    }
  }
  int32_t found = 0;
  if (fr.Admits(5)) {
    // Asks for 0x20000 when the active selection's mask contains it, else for the moving start.
    const uint64_t req = MultiAnim_GetSpeedMask(&b->active, 0x20000u) & 0x20000u ? 0x20000u : LOCOMOTION_REQ_START_MOVING;
    found = fr.Try(5, fr.Wanted(d, 1), req, fr.m);
    if (found == 3) return fr.Done(LKL::kReady);
    // A second chance for turns beyond 90 degrees, made only when the first try gave 0. It insists
    // on 0x20000, which the first request may not have done.
    if (!found && LKL::Abs(d) > 0x4000) {
      found = fr.Try(5, fr.Wanted(d, 1), 0x20000u, fr.m);
      if (found == 3) return fr.Done(LKL::kReady);
    }
  }
  if (p) fr.A |= kind8;
  // Kind 8: planting and cutting off.
  if ((p || (human && b->settled.kind == 0 && b->active.time < 0.1f)) && fr.Admits(8)) {
    const int32_t angle = LKL::Short(MultiAnim_GetDefenderMoveAngle(actor, cut, 1) - fr.f(0));
    const int32_t t = MultiAnim_TryStartTransitionWithFallback(actor, angle, LKL::SideBits(actor), 0, fr.A, 8);
    if (t == 3) return fr.Done(LKL::kReady);
  }
  // Kind 3, then kind 6.
  if (fr.Turn(3, 0, fr.Classify(fr.f(0) - fr.f(2), LOCOMOTION_TURN_D), 0, 0)) return fr.Done(LKL::kReady);
  if (fr.Try(6, LKL::Short(fr.f(0) - fr.f(2)), LOCOMOTION_REQ_START_MOVING, fr.m) == 3) return fr.Done(LKL::kReady);
  // Kind 9; a ball carrier's start on a full-rate entry goes on.
  int32_t repicked = 0;
  if (LKL::TryKind9(fr, fr.d(0) - e - fr.f(2), 1, 0) == 3) {
    if (!(fr.Carrier() && !MultiAnim_IsStartOrServedEntry(b->pending.entry))) return fr.Done(LKL::kReady);
    fr.Clear();
  }
  // Kind 4.
  const uint64_t c4 = fr.Classify(fr.Wanted(fr.f(0) - fr.f(2), 1), flags & 1u ? LOCOMOTION_TURN_B : LOCOMOTION_TURN_C);
  if (fr.Turn(4, LKL::Short(fr.d(0) - fr.f(2)), c4, fr.m & 0x3e0000u, fr.m & 0xc20000u)) return fr.Done(LKL::kReady);
  // A ball carrier leaves a run only through a transition of the pending
  // group; where the group has none, he would run on for good, so his change
  // goes through as anyone's does.
  const int32_t waits = b->pending.group && b->pending.group->lists[1];
  if (fr.r & (LOCOMOTION_CHANGE_GROUP | LOCOMOTION_CHANGE_ENTRY)) {
    // A change has to wait until the kind has run for 1/30 s, so a request in the first moments
    // cannot flip the selection back and forth.
    if (b->time_in_kind < 1.0f / 30.0f || (LKL::HoldsBall(actor) && waits)) {
      fr.Clear();
    } else if (c4) {
      if (const LOCOMOTION_ENTRY* near = MultiAnim_PickEntryNearFacing(actor)) b->pending.entry = near;
    }
  }
  // Applies when the entry is the only thing changing: a special active entry is played on, while
  // a group or kind change still goes through.
  if ((fr.r & LKL::kChange) == LOCOMOTION_CHANGE_ENTRY && MultiAnim_IsSpecialEntry(b->active.entry)) fr.r &= ~LOCOMOTION_CHANGE_ENTRY;
  if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kAllServed)) {
    fr.r |= LOCOMOTION_CHANGE_ENTRY;
    repicked = 1;
  }
  const int32_t pk = b->pending.kind;
  // The dwell table gives the least time in kind 1 before each target kind. The range test on pk
  // comes first because it guards the table index.
  if ((pk >= 0 && pk < LOCOMOTION_KINDS && b->time_in_kind < LOCOMOTION_DWELL[1][pk]) || (fr.Carrier() && waits))
    fr.Clear();
  if (fr.r & (LOCOMOTION_CHANGE_GROUP | LOCOMOTION_CHANGE_ENTRY)) return fr.Done(0x208u);
  // Facing: toward the desired direction off the aim.
  const int32_t served = MultiAnim_IsServedEntry(b->active.entry);
  // The facing is corrected either when the correction time has come, on an unserved entry with
  // flag 1 clear and kind 1 admitted, or when the same entry plays on without a new pick.
  if ((LKL::Now() >= b->correction_stamp && !served && !(flags & 1u) && fr.Admits(1)) ||
      (!repicked && MultiAnim_IsActiveEntryPlaying(actor))) {
    const int32_t turn = LKL::Short(fr.d(0) - LKL::AimAngle(b) - LKL::RootHeading(actor));
    // Ball carriers and start or served entries turn at a fifth of the rate, 36 degrees a second
    // instead of 180.
    const float scale = fr.Carrier() || MultiAnim_IsStartOrServedEntry(b->active.entry) ? 0.2f : 1.0f;
    LKL::TurnLimited(actor, turn, 32768.0f * scale);
  }
  // This can set pending back to active, so it has to come before the admission test that reads
  // pending.
  LKL::FollowRate(fr);
  if (!fr.Admits(b->pending.kind)) fr.Clear();
  return fr.Done(0);
}

// ---- Kind 2: the defensive stance.

uint32_t MultiAnim_UpdateLocomotionKind2(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, LOCOMOTION_REQ_START_STANCE, &b->assisted);
  // In the stance kind 8 is open only to an unassisted human in the first 0.1 s after settling in
  // kind 0.
  if (!(LKL::Human(actor) && b->settled.kind == 0 && b->active.time < 0.1f)) fr.A &= ~LKL::Bit(8);
  if (!fr.A) fr.Clear();
  // The catch-up start.
  if ((b->active.flags & LOCOMOTION_SEL_CATCH_UP) && b->active.time > 0.0f) {
    // A stored mode outside the table falls back to mode 0, and a null table slot to the current
    // facing, so neither can fail the call.
    const int32_t mode = b->catch_up_mode >= 0 && b->catch_up_mode < MULTIANIM_FACING_MODES ? b->catch_up_mode : 0;
    const MULTIANIM_FACING_FN facing = MULTIANIM_FACING_MODE_TABLE[mode];
    const int32_t angle = LKL::Short(fr.d(2) - (facing ? facing(actor) : fr.f(2)));
    if (MultiAnim_TryCatchUpStart(actor, angle, LOCOMOTION_REQ_START_STANCE, fr.m, fr.r)) {
      // The catch-up flag is traded for the glide flag, which kind 6 reads to move the actor. The
      // facing mode and angle stored with the catch-up become the current ones.
      b->active.flags = (b->active.flags & ~LOCOMOTION_SEL_CATCH_UP) | LOCOMOTION_SEL_GLIDE;
      b->facing_mode = b->catch_up_mode;
      b->facing_angle = b->catch_up_angle;
      return fr.Done(LKL::kReady);
    }
  }
  if (fr.Admits(8) &&
      MultiAnim_TryStartTransitionWithFallback(actor, LKL::Short(fr.d(1) - fr.f(0)), LKL::SideBits(actor), 0, fr.A, 8) == 3)
    return fr.Done(LKL::kReady);
  const int32_t t9 = LKL::TryKind9(fr, fr.d(0) - fr.d(2), 0, 0);
  if (t9 == 3) return fr.Done(LKL::kReady);
  // When kind 9 gives 0, kind 6 is opened even if it was not admitted and kind 4 is closed. The
  // kind 4 try below can therefore run only after a kind 9 result other than 0 and 3.
  if (!t9) fr.A = (fr.A & ~LKL::Bit(4)) | LKL::Bit(6);
  const LOCOMOTION_ENTRY* ae = b->active.entry;
  const uint32_t phase = MultiAnim_GetStopPhaseByRating(actor, 0, 0);
  if (fr.Try(6, LKL::Short(fr.d(2) - fr.f(0)), LOCOMOTION_REQ_START_STANCE, phase | fr.m) == 3)
    return fr.Done(LKL::kReady);
  int32_t wanted = MultiAnim_GetEntryTurn(ae);
  // The entry's own turn is used while the measured turn is within 45 degrees of it. With an entry
  // turn of 0x2000, a measured 0x3000 keeps 0x2000, but 0x5000 differs by 0x3000 and replaces it.
  if (LKL::AbsShort(fr.f(2) - fr.f(0) - wanted) >= 0x2000) wanted = LKL::Short(fr.f(2) - fr.f(0));
  if (fr.Try(4, fr.Wanted(wanted, 0), LOCOMOTION_REQ_START_STANCE, phase | fr.m) == 3) return fr.Done(LKL::kReady);
  const uint64_t c = fr.Classify(fr.d(0) - fr.d(2), LOCOMOTION_TURN_E);
  // Restarts the stance itself when the groups differ and their speed classes share no bit,
  // provided the direction change is too small to classify.
  if (fr.Admits(5) && b->active.group != b->pending.group &&
      !(MultiAnim_GetSpeedClass(&b->active, 0) & MultiAnim_GetSpeedClass(&b->pending, 0)) && !c &&
      fr.Try(2, 0, fr.m, fr.m) == 3)
    return fr.Done(LKL::kReady);
  // Kind 7: a stance turn.
  const LOCOMOTION_SELECTION keep = b->pending;
  // A stance turn needs a pending move, a settled kind other than 0, 6 and 8, or more than 0.4 s
  // unsettled without the ball.
  if ((b->pending_move & 0xffffu) || (b->settled.kind != 0 && b->settled.kind != 6 && b->settled.kind != 8) ||
      (b->unsettled_time > 0.4f && !fr.Carrier())) {
    const uint32_t ph = c ? MultiAnim_GetStopPhaseByRating(actor, 0, 0) : 0u;
    const uint64_t req = fr.m & 0x3000u ? fr.m & 0xc20000u : fr.m & 0xfe0000u;
    if (fr.Turn(7, 0, c, req, ph | fr.m | 0x8000u)) return fr.Done(LKL::kReady);
    if (b->pending.kind == 2) {
      // Repeats the turn with the active selection as the candidate, in case the pending stance
      // has no fitting turn of its own.
      b->pending = b->active;
      if (fr.Turn(7, 0, c, req, ph | fr.m | 0x8000u)) return fr.Done(LKL::kReady);
    }
    // The tries above work on pending, so the saved candidate is put back before the group
    // comparison reads it.
    b->pending = keep;
    if (!MultiAnim_IsFasterGroup(&b->active, &b->pending)) b->pending = b->active;
    // The last resort is for wanted turns beyond about 105 degrees. Pending is restored once more
    // afterwards, because the steps below branch on its kind.
    if (LKL::Abs(wanted) > 0x4aab && fr.Try(7, wanted, 0x28000u, ph | fr.m) == 3) return fr.Done(LKL::kReady);
    b->pending = keep;
  }
  if (b->pending.kind == 2) {
    if ((fr.r & LKL::kChange) == LOCOMOTION_CHANGE_ENTRY && MultiAnim_IsSpecialEntry(ae)) fr.r &= ~LOCOMOTION_CHANGE_ENTRY;
    if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kAllServed)) return fr.Done(LOCOMOTION_CHANGE_ENTRY);
    // A ball carrier is not turned here. Others turn toward the desired facing, at a rate scaled
    // by the curve over the speed of measure 0.
    if (!fr.Carrier() && (LKL::Now() >= b->correction_stamp ||
                          (!(fr.r & LKL::kChange) && MultiAnim_IsActiveEntryPlaying(actor)))) {
      static const TUNING_CURVE3 kTurnRate = {0.3f, 0.5f, 0.9f, 1.5f, 1.0f, 0.75f};
      const float scale = MultiAnim_IsStartOrServedEntry(ae) ? 0.2f : 1.0f;
      LKL::TurnLimited(actor, LKL::Short(fr.f(0) - fr.f(2)), 32768.0f * TeamAI_EvalCurve3(&kTurnRate, fr.s(0)) * scale);
    }
  }
  LKL::FollowRate(fr);
  if (!fr.Admits(b->pending.kind)) fr.Clear();
  return fr.Done(0);
}

// ---- Kind 3.

uint32_t MultiAnim_UpdateLocomotionKind3(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  // Built by hand instead of through Begin, because flag 0x40 has to be settled first: the
  // admitted kinds are computed from r, not from the raw flags.
  LKL::FRAME fr = {actor, b, flags, 0, 0};
  const uint32_t a = LKL::FlagsA(b->active.entry);
  if (!fr.Carrier()) {
    int32_t d = LKL::Short(fr.f(2) - fr.f(1));
    // Entries with 0x80 turn the other way, so the sign is mirrored and one test serves both
    // sides. The remaining turn may overshoot by about 5 degrees (910 units) and must be under
    // 135: -500 passes, -2000 does not.
    if (a & 0x80u) d = -d;
    if (d > -910 && LKL::Abs(d) < 0x6000) fr.r |= 0x40u;
  }
  fr.m = MultiAnim_GetSpeedMask(&b->active, 0);
  fr.A = Anim_GetAdmittedKinds(actor, fr.r, static_cast<uint32_t>(fr.m), &b->pending);
  if (!fr.A) fr.Clear();
  if (fr.Admits(5)) {
    const int32_t wanted = b->pending.kind == 1 ? LKL::Short(fr.d(0) - fr.f(0)) : fr.Wanted(fr.d(0) - fr.f(2), 1);
    if (fr.Try(5, wanted, 0x20000u, fr.m) == 3) return fr.Done(LKL::kReady);
  }
  if (!(a & 0x20u)) {
    int32_t d = LKL::Short(fr.f(0) - fr.f(3));
    if (a & 0x80u) d = -d;
    // Corrects only while the turn still lacks something in the entry's own direction; once it has
    // passed the goal, the facing is left alone.
    if (d > 0) MultiAnim_CorrectFacing(actor, 1, 0x4000);
  }
  // Drops a change into kind 0, and also one into kind 1 while the actor holds the ball.
  if ((fr.r && b->pending.kind == 0) || (b->pending.kind == 1 && LKL::HoldsBall(actor))) fr.Clear();
  return LKL::End(fr, LKL::kRestingServed);
}

// ---- Kind 4: turning while moving.

uint32_t MultiAnim_UpdateLocomotionKind4(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, LOCOMOTION_REQ_START_MOVING, &b->pending);
  const int32_t a =
      LKL::Short((b->pending.kind == 1 ? fr.d(0) - MultiAnim_GetEntryTurn(b->pending.entry) : fr.f(0)) - fr.f(2));
  const int32_t t = fr.Wanted(a, 1);
  // For a carrier on a turning entry, a wanted turn between about -5 and 135 degrees raises 0x40.
  // The admitted kinds are then computed again, since they depend on r.
  if (fr.Carrier() && LKL::Abs(t) < 0x6000 &&
      (MultiAnim_GetEntryTurn(b->active.entry) || (LKL::FlagsA(b->active.entry) & 0xc0u)) && t > -910) {
    fr.r |= 0x40u;
    fr.A = Anim_GetAdmittedKinds(actor, fr.r, static_cast<uint32_t>(fr.m), &b->pending);
  }
  if (!fr.A) fr.Clear();
  const int32_t w = fr.Wanted(fr.d(0) - fr.f(2), 1, fr.m);
  if (fr.Try(5, w, LOCOMOTION_REQ_START_MOVING, fr.m) == 3) {
    // The leave test compares the active selection with pending as the try left it, so it has to
    // follow the try. A refusal clears the change and the handler goes on with the remaining
    // options.
    if (MultiAnim_IsTurnLeaveAllowed(actor, fr.m, fr.Classify(w, LOCOMOTION_TURN_B))) return fr.Done(0x200u);
    fr.Clear();
  }
  if (LKL::TryKind9(fr, fr.d(0) - fr.d(2), 0, 0) == 3) return fr.Done(LKL::kReady);
  if (!fr.Carrier()) {
    const int32_t x = LKL::Short(fr.d(0) - fr.d(3));
    // A new turn is looked for when the direction is at least 90 degrees from that of measure 3,
    // or when the caller passed 0x20 or 0x40.
    if (LKL::Abs(x) >= 0x4000 || (flags & 0x60u)) {
      const int32_t t2 = fr.Wanted(fr.f(0) - fr.f(2), 1, fr.m);
      const uint64_t c = fr.Classify(t2, LOCOMOTION_TURN_B);
      if (fr.Turn(4, LKL::Short(fr.d(0) - fr.f(2)), c, 0x80000u, LOCOMOTION_REQ_START_MOVING)) {
        const ANIM_LAYER* base = actor->anim_player ? actor->anim_player->layer_a : nullptr;
        int32_t left = 0;
        if (base && base->clip)
          left = LKL::AbsShort(Anim_SampleRootAngle(base->clip, MultiAnim_GetSelectionExitTime(actor, &b->active, 0)) -
                               Anim_SampleRootAngle(base->clip, base->time));
        const uint32_t dir = LKL::FlagsA(b->active.entry) & 0xc0u;
        // The running turn gives way if under 15 degrees of root turn are left before its exit,
        // and otherwise only for one of the other reasons. With an exit angle of 0x4000 and 0x3800
        // now, 0x800 is left, which is below 0xaab.
        if (left < 0xaab || (flags & 0x60u) || !(c & dir) || LKL::AbsShort(fr.f(3) - fr.f(0) + x) >= 0x4000 ||
            MultiAnim_IsFasterGroup(&b->active, &b->pending))
          return fr.Done(0x208u);
        fr.Clear();
      }
    }
  }
  if (b->pending.kind == 1) fr.Clear();
  if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kRestingServed)) return fr.Done(LOCOMOTION_CHANGE_ENTRY);
  // When kind 6 is open the change is dropped and no correction is made; otherwise the facing is
  // corrected unless the entry has 0x20.
  if (fr.Admits(6)) fr.Clear();
  else if (!(LKL::FlagsA(b->active.entry) & 0x20u)) MultiAnim_CorrectFacing(actor, 0, 0x8000);
  if (!fr.Admits(b->pending.kind)) fr.Clear();
  return fr.Done(0);
}

// ---- Kind 5: starting to move.

uint32_t MultiAnim_UpdateLocomotionKind5(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, 0x20000u, &b->pending);
  if (LKL::TryKind9(fr, fr.d(0) - fr.d(2), 1, 0) == 3) return fr.Done(LKL::kReady);
  // Beyond 45 degrees between facing and direction a classified turn is tried; within that, a kind
  // 4 start from the stance takes its place.
  if (LKL::AbsShort(fr.d(0) - fr.f(2)) > 0x2000) {
    const uint64_t c = fr.Classify(fr.Wanted(fr.f(0) - fr.f(2), 1), LOCOMOTION_TURN_C);
    if (fr.Turn(4, LKL::Short(fr.d(0) - fr.f(2)), c, LOCOMOTION_REQ_START_MOVING, fr.m & 0x3c0000u))
      return fr.Done(LKL::kReady);
  } else if (fr.Try(4, fr.Wanted(fr.f(2) - fr.f(0), 0), LOCOMOTION_REQ_START_STANCE, fr.m) == 3) {
    return fr.Done(LKL::kReady);
  }
  if (fr.Try(6, LKL::Short(fr.d(2) - fr.f(0)), fr.m & 0xc00000u, fr.m) == 3) return fr.Done(LKL::kReady);
  const int32_t s = LKL::FlagsA(b->active.entry) & 0x4000u ? 1 : 0;
  const int32_t big = LKL::AbsShort(fr.d(0) - fr.d(3)) > 0x6000;
  // The start may be replaced by another when the entry has 0x4000, when the direction is over 135
  // degrees from that of measure 3, or when the group comparison holds and 0x2000 is not set.
  if (s || big || (MultiAnim_IsFasterGroup(&b->active, &b->pending) && !(b->active.flags & 0x2000u))) {
    uint64_t optional = fr.m;
    // The constant is 64 bits wide on purpose: the complement of a 32-bit one would widen with
    // zeros and wipe the upper half of the mask.
    if (s) optional = (optional & ~0x20000ull) | LOCOMOTION_REQ_START_MOVING;
    if (fr.Try(5, fr.Wanted(fr.d(0) - fr.f(2), 1), big ? 0x20000u : LOCOMOTION_REQ_START_MOVING, optional) == 3)
      return fr.Done(LKL::kReady);
  }
  // From a start, only a change into kind 0 is let through to the resting pick.
  if (fr.r && b->pending.kind != 0) fr.Clear();
  if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kRestingServed)) return fr.Done(LOCOMOTION_CHANGE_ENTRY);
  MultiAnim_CorrectFacing(actor, 0, s ? 0x4000 : 0xaaab);
  if (!fr.Admits(b->pending.kind)) fr.Clear();
  return fr.Done(0);
}

// ---- Kind 6: stopping.

uint32_t MultiAnim_UpdateLocomotionKind6(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  LOCOMOTION_POSITIONS_HELD held(actor);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, 0x20000u, &b->pending);
  // An entry that turns by 0 counts as 0x80. The bit is compared with the new turn's class below,
  // so a kind 4 turn is tried only when it does not share this side.
  const uint32_t dir = MultiAnim_GetEntryTurn(b->active.entry) < 0 ? 0x40u : 0x80u;
  const uint32_t keep = fr.s(0) >= 0.9f ? LKL::kChange : 0u;
  // The complement binds before the or. At speed 0.9 and above, keep restores the change bits in
  // the mask, so a failed try clears nothing; below that speed it drops the change requests.
  auto failed = [&]() { fr.r &= ~LKL::kChange | keep; };
  if ((b->active.flags & LOCOMOTION_SEL_GLIDE) || !fr.A) {
    // A gliding actor has no admitted kinds, so the tries below all fail and the glide is not cut
    // short by a transition.
    if (b->active.flags & LOCOMOTION_SEL_GLIDE) fr.A = 0;
    fr.Clear();
  }
  const ANIM_LAYER* base = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const float length = base && base->clip ? base->clip->duration : 0.0f;
  // The share of the clip still to play, or 0 without a usable clip. A 0.6 s clip at 0.2 s gives
  // 0.67, which passes the two tests for the first half.
  const float remaining = length > 0.0f ? (length - base->time) / length : 0.0f;
  if (LKL::TryKind9(fr, fr.d(0) - fr.d(2), 0, 0) == 3) return fr.Done(LKL::kReady);
  failed();
  // A stance turn out of a stop is limited to the clip's first half, with the body within about 35
  // degrees of the root motion's facing.
  if (remaining > 0.5f && LKL::AbsShort(actor->physics->facing - Anim_GetRootMotionFacing(actor)) <= 0x18e4) {
    if (fr.Turn(7, 0, fr.Classify(fr.d(0) - fr.d(2), LOCOMOTION_TURN_E), 0x808000u, fr.m)) return fr.Done(LKL::kReady);
    failed();
  }
  if (fr.Try(5, fr.Wanted(fr.d(0) - fr.f(2), 1, fr.m), remaining > 0.5f ? LOCOMOTION_REQ_START_MOVING : 0x20000u,
             fr.m) == 3)
    return fr.Done(LKL::kReady);
  failed();
  const uint64_t c = fr.Classify(fr.Wanted(fr.f(0) - fr.f(2), 1), LOCOMOTION_TURN_C);
  if (keep && !(c & dir)) {
    if (fr.Turn(4, LKL::Short(fr.d(0) - fr.f(2)), c, fr.m & 0x3e0000u, fr.m & 0xc20000u)) return fr.Done(LKL::kReady);
    failed();
  }
  if (fr.r && b->pending.kind == 0) fr.Clear();
  if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kRestingServed)) return fr.Done(LOCOMOTION_CHANGE_ENTRY);
  held.End();  // the glide moves him
  if (b->active.flags & LOCOMOTION_SEL_GLIDE) {
    float* g = b->glide;
    // The first and third values are a ground velocity, the fourth the seconds left, so this is
    // the distance still to glide. Velocity 300 and 400 with 0.5 s left gives 250 cm and the glide
    // runs; with 0.7 s it gives 350 cm, and at 304.8 or more it is called off.
    const float reach = std::sqrt(g[0] * g[0] + g[2] * g[2]) * g[3];
    if (reach >= 304.8f) {
      b->active.flags &= ~(LOCOMOTION_SEL_CATCH_UP | LOCOMOTION_SEL_GLIDE);
    } else if (g[3] > 0.0f && actor->physics) {
      const float dt = GameTimer_GetLastStep();
      // The last step is trimmed to the time left, so the glide does not overshoot and the timer
      // ends at 0 instead of going negative.
      const float step = dt < g[3] ? dt : g[3];
      actor->physics->position[0] += g[0] * step;
      actor->physics->position[2] += g[2] * step;
      g[3] -= step;
    }
  } else {
    MultiAnim_CorrectFacing(actor, 0, 0x4000);
  }
  if (!fr.Admits(b->pending.kind)) fr.Clear();
  return fr.Done(0);
}

// ---- Kind 7.

uint32_t MultiAnim_UpdateLocomotionKind7(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, LOCOMOTION_REQ_START_STANCE, &b->pending);
  // Tested below so that a stance turn can follow another only once the actor has settled in kind
  // 7.
  const int32_t settled7 = b->settled.kind == 7;
  if (!fr.A) fr.Clear();
  const uint32_t lo = static_cast<uint32_t>(fr.m);
  // Unlike the other handlers, a success here only marks the result ready and the later steps
  // still run, so a later try can follow an earlier one in the same frame.
  if (fr.Admits(4) && MultiAnim_GetEntryTurn(b->active.entry) != 0 && LKL::AbsShort(fr.f(2) - fr.d(3)) < 0x1555 &&
      fr.Try(4, fr.Wanted(fr.f(2) - fr.f(0), 0), LOCOMOTION_REQ_START_STANCE, fr.m) == 3)
    fr.r |= LKL::kReady;
  if (fr.Try(6, LKL::Short(fr.d(2) - fr.f(0)), LOCOMOTION_REQ_START_STANCE, fr.m) == 3) fr.r |= LKL::kReady;
  if (fr.Admits(7) && settled7 && LKL::AbsShort(fr.f(2) - fr.d(3)) < 0x2000) {
    // A further turn needs a pending selection disjoint from the active one, or a direction over
    // 135 degrees from that of measure 3.
    if ((MultiAnim_SelectionsDisjoint(&b->active, &b->pending) || LKL::AbsShort(fr.d(0) - fr.d(3)) > 0x6000) &&
        fr.Turn(7, 0, fr.Classify(fr.d(0) - fr.d(2), LOCOMOTION_TURN_E), lo & 0xc20000u, lo | 0x8000u))
      fr.r |= LKL::kReady;
  }
  if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kRestingServed)) fr.r |= LOCOMOTION_CHANGE_ENTRY;
  MultiAnim_CorrectFacing(actor, 0, 0x5555);
  // The change bits are stripped whatever happened above, so the caller acts on the remaining
  // flags.
  return fr.r & ~(LKL::kChange | LKL::kRedispatch);
}

// ---- Kind 8: planting and cutting off.

uint32_t MultiAnim_UpdateLocomotionKind8(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  // True for a planting entry of kind 8 itself. It selects the start bits, the requests of the
  // kind 5 and kind 4 tries, and whether the facing may be corrected.
  const int32_t plant = b->active.kind == 8 && (LKL::FlagsA(b->active.entry) & 0x4u);
  LKL::FRAME fr = LKL::Begin(actor, b, flags, plant ? LOCOMOTION_REQ_START_MOVING : 0x20000u, &b->assisted);
  if (b->active.time < 0.2f && LKL::AbsShort(actor->physics->facing - Anim_GetRootMotionFacing(actor)) <= 0x18e4 &&
      fr.Turn(7, 0, fr.Classify(fr.d(0) - fr.d(2), LOCOMOTION_TURN_E), 0x808000u, 0x80000u))
    return fr.Done(LKL::kReady);
  const int32_t g = b->pending.kind == 1 ? fr.f(0) : fr.f(2);
  const int32_t e = MultiAnim_GetEntryTurn(b->active.entry);
  uint64_t required = 0x480000u;
  // Without a plant the moving bits of the speed mask are required if there are any. Otherwise an
  // entry turning less than 30 degrees asks for 0x440000 and a larger one for 0x20000.
  if (!plant) required = fr.m & 0x3e0000u ? fr.m & 0x3e0000u : (LKL::Abs(e) < 0x1555 ? 0x440000u : 0x20000u);
  if (fr.Try(5, fr.Wanted(fr.d(0) - g - e, 1), required, fr.m) == 3) return fr.Done(LKL::kReady);
  if (LKL::TryKind9(fr, fr.d(0) - fr.d(2), 1, 0x100000u) == 3) return fr.Done(LKL::kReady);
  const uint64_t c = fr.Classify(fr.Wanted(fr.f(0) - fr.f(2), 1), LOCOMOTION_TURN_B);
  if (fr.Turn(4, LKL::Short(fr.d(0) - fr.f(2)), c, plant ? 0x80000u : 0x40000u, LOCOMOTION_REQ_START_MOVING))
    return fr.Done(0x208u);
  // Kind 8 again: a cut-off (a human's reason 1 is his own input's).
  if (fr.Admits(8)) {
    const int32_t cut = MultiAnim_CheckCutOff(actor);
    if ((LKL::Human(actor) && cut == 1) || (!LKL::Human(actor) && (cut == 0 || cut == 1))) {
      const int32_t angle = LKL::Short(MultiAnim_GetDefenderMoveAngle(actor, cut, 1) - fr.f(0));
      if (MultiAnim_TryStartTransitionWithFallback(actor, angle, LKL::SideBits(actor), 0, fr.A, 8) == 3) return fr.Done(LKL::kReady);
    }
  }
  if (MultiAnim_PickRestingEntry(actor, fr.r, LKL::kRestingServed)) return fr.Done(LOCOMOTION_CHANGE_ENTRY);
  const ANIM_LAYER* base = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  // A plant is corrected only if its clip turns less than about 170 degrees in all; a near half
  // turn is left to the animation.
  if (plant && base && base->clip && LKL::Abs(Anim_SampleRootAngle(base->clip, base->clip->duration)) < 0x78e4)
    MultiAnim_CorrectFacing(actor, 0, 0x5555);
  // No off-ball role test is defined: it fails.
  if (!fr.A || (LKL::Upper(b->pending.group) < 0.625f && LKL::AbsShort(fr.d(0) - g - e) < 0x4000)) fr.Clear();
  return fr.Done(0);
}

// ---- Kind 9: the large turn while moving.

uint32_t MultiAnim_UpdateLocomotionKind9(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LKL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_POSITIONS_HELD held(actor);
  // An entry with stop-phase bits plays undisturbed: the handler returns 0 before building a
  // frame, so the incoming flags are dropped as well.
  if (LKL::FlagsA(b->active.entry) & LOCOMOTION_REQ_STOP_PHASES) return 0;
  LKL::FRAME fr = LKL::Begin(actor, b, flags, 0, &b->pending);
  if (LKL::FlagsA(b->active.entry) & 0x8000u) fr.A &= ~LKL::Bit(5);
  if (!fr.A) fr.Clear();
  // Both a direction more than 120 degrees from that of measure 3 and a speed above 0.9 are
  // needed; only then may the large turn be followed by another one.
  const int32_t big = LKL::AbsShort(fr.d(3) - fr.d(0)) > 0x5555 && fr.s(2) > 0.9f;
  const int32_t w = fr.Wanted(fr.d(0) - fr.f(2), 1);
  if (fr.Admits(5) && !fr.Carrier()) {
    // The moving start is offered first and only for a big reversal; the 0x20000 start follows in
    // either case. If both fail, the change requests are dropped.
    int32_t t = big ? fr.Try(5, w, LOCOMOTION_REQ_START_MOVING, fr.m) : 0;
    if (t == 3) return fr.Done(LKL::kReady);
    t = fr.Try(5, w, 0x20000u, fr.m);
    if (t == 3) return fr.Done(LKL::kReady);
    fr.Clear();
  }
  if (fr.r && b->pending.kind == 1) fr.Clear();
  if (big && LKL::TryKind9(fr, fr.d(0) - fr.d(2), 0, 0) == 3) return fr.Done(LKL::kReady);
  // Compares how far facing and direction each differ from measure 3. Differences of 0x5000 and
  // 0x0800 leave 0x4800, over 90 degrees, so body and travel have come apart and a kind 4 turn is
  // tried.
  if (LKL::AbsShort((fr.f(3) - fr.f(0)) - (fr.d(3) - fr.d(0))) >= 0x4000) {
    const uint64_t c = fr.Classify(fr.Wanted(fr.f(0) - fr.f(2), 1), LOCOMOTION_TURN_B);
    if (fr.Turn(4, LKL::Short(fr.d(0) - fr.f(2)), c, LOCOMOTION_REQ_START_MOVING, 0x80000u)) return fr.Done(0x208u);
  }
  // A carrier's change requests end here, though the resting pick in End can still give him a new
  // entry.
  if (fr.Carrier()) fr.Clear();
  return LKL::End(fr, LKL::kRestingServed);
}

// ---- The kind-0 step's services.

namespace locomotion_kinds_local {
int32_t AdmitKind(GAME_ACTOR* actor, uint32_t bits, uint32_t word1, uint32_t, int32_t kind) {
  const LOCOMOTION_BLOCK* b = Block(actor);
  // The range test protects the table index, since the kind comes from outside this code.
  if (!b || kind < 0 || kind >= LOCOMOTION_KINDS) return 0;
  return MULTIANIM_KIND_ADMIT_TABLE[kind](actor, bits, b->active.kind, kind, word1);
}
void BlockRequest(const LOCOMOTION_BLOCK* b, uint32_t bits, int32_t, uint32_t out[2]) {
  // The 64-bit mask is handed over as two words, low word first; without a block both are 0.
  const uint64_t m = b ? MultiAnim_GetSpeedMask(&b->active, bits) : 0;
  out[0] = static_cast<uint32_t>(m);
  out[1] = static_cast<uint32_t>(m >> 32);
}
// Condenses the class mask to a rank: 3 large, 2 medium, 1 any other class, 0 none. Large is
// tested first, so it wins if both bits are set. No actor is passed, so the rank depends on the
// angle alone.
int32_t TurnClass(int32_t turn) {
  const uint64_t c = MultiAnim_ClassifyTurn(nullptr, turn, LOCOMOTION_TURN_A);
  return c & LOCOMOTION_REQ_TURN_LARGE ? 3 : c & LOCOMOTION_REQ_TURN_MEDIUM ? 2 : c ? 1 : 0;
}
// The kind-0 step's start (kind 5) and turn (kind 4) from a stand.
int32_t TryKind(GAME_ACTOR* actor, int32_t kind, int32_t turn) {
  const LOCOMOTION_BLOCK* b = Block(actor);
  if (!b) return 0;
  const uint64_t m = MultiAnim_GetSpeedMask(&b->active, 0x20000u);
  // The admitted set holds kind 5 alone, so the starter cannot choose another kind from it.
  if (kind == 5) return MultiAnim_TryStartTransition(actor, turn, 0x20000u, m, Bit(5), 5);
  const uint64_t c = MultiAnim_ClassifyTurn(actor, turn, LOCOMOTION_TURN_C);
  // A turn that does not classify starts nothing. Any success is reported as 3, so both branches
  // use the same value for started.
  return c && MultiAnim_TryStartTurnTransition(actor, turn, c, 0x20000u, 0, kind) ? 3 : 0;
}
// No test narrows the stand's turn step: a resting player always turns
// toward his assisted facing, within the step's limit.
int32_t TurnStepApplies(GAME_ACTOR* actor) { return Block(actor) ? 1 : 0; }
}  // namespace locomotion_kinds_local

// Reads the current services, replaces five and sets the whole structure again, so services
// installed by others are kept. A later installer has to do the same or these are lost.
void MultiAnim_InstallKindZeroServices() {
  ANIM_ACTION_STEP_SERVICES s = Anim_GetActionStepServices();
  s.MultiAnim_AdmitKind = LKL::AdmitKind;
  s.MultiAnim_GetBlockRequest = LKL::BlockRequest;
  s.MultiAnim_ClassifyTurn = LKL::TurnClass;
  s.MultiAnim_TryKindTransition = LKL::TryKind;
  s.MultiAnim_TurnStepApplies = LKL::TurnStepApplies;
  Anim_SetActionStepServices(&s);
}
