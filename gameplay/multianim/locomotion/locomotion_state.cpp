/*
 * Drives an actor's locomotion from frame to frame. An update first looks for a reason to leave
 * the state and otherwise takes a step. The step evaluates the actor's situation into desired,
 * assisted and pending selections, then lets the active kind answer with a word of change bits.
 * That word is filtered by dwell time and by a requested move, and what is left of it starts the
 * pending selection. The overlay and the timers advance afterwards, even in a step whose
 * evaluation was cut short. Entering the state rebuilds the block from zero and runs a first step
 * at once.
 */
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"

#include <cmath>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/input/user_input.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/pose_eval.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_measure.h"
#include "gameplay/multianim/locomotion/locomotion_entries.h"
#include "gameplay/multianim/locomotion/locomotion_playback.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/rules/state/rules_state.h"

namespace locomotion_state_local {

// Stands for no limit: as an exit time no layer time reaches it, and as an idle timer no step
// brings it down.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Seconds the active selection must have run before evaluation copies it to settled. The first
// step gives its desired selection this much time from the start.
constexpr float kSettleTime = 0.4f;

LOCOMOTION_TRACE_FN trace = nullptr;
LOCOMOTION_SET_TABLE sets = {};

void Trace(const GAME_ACTOR* a, const char* stage) {
  if (trace) trace(a, stage);
}
float Dt() { return GameTimer_GetLastStep(); }
float Now() { return GameTimer_GetRootSeconds(); }
// Wraps an angle difference to the signed 16-bit turn, so differences across the zero heading stay
// short. A full turn is 65536: 0x9000 (36864) becomes -28672, the same heading reached the other
// way round.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t AbsShort(int32_t a) {
  const int32_t v = Short(a);
  return v < 0 ? -v : v;
}

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
int32_t GameState() { return GameType_GetCurrentStateId(); }
const ANIM_LAYER* BaseLayer(const GAME_ACTOR* a) {
  return a && a->anim_player ? a->anim_player->layer_a : nullptr;
}
const ANIM_LAYER* UpperLayer(const GAME_ACTOR* a) {
  const ANIM_PLAYER* p = a ? a->anim_player : nullptr;
  return p && p->layered ? p->layered->upper.first : nullptr;
}
const ANIM_CLIP* BaseClip(const GAME_ACTOR* a) {
  const ANIM_LAYER* l = BaseLayer(a);
  return l ? l->clip : nullptr;
}
int32_t IsHumanUnassisted(const GAME_ACTOR* a) { return a && Actor_IsUnassistedHuman(a->controller) ? 1 : 0; }
int32_t IsOnCourtPlayer(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER ? 1 : 0; }
// While no defending team is set nobody counts as a defender, so the extra defender kinds and the
// double-input test stay off.
int32_t OnCourtDefender(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return IsOnCourtPlayer(a) && r && r->defence && a->team == r->defence ? 1 : 0;
}
void MoveChanged(GAME_ACTOR* a, int32_t value) {
  ACTOR_CONTROLLER* c = a ? a->controller : nullptr;
  if (c && c->on_move_changed) c->on_move_changed(c, value);
}
float DwellFor(int32_t active_kind, int32_t kind) {
  // A kind out of range needs no dwell, so the callers' comparisons against the result pass at
  // once instead of reading outside the table.
  if (active_kind < 0 || active_kind >= LOCOMOTION_KINDS || kind < 0 || kind >= LOCOMOTION_KINDS) return 0.0f;
  return LOCOMOTION_DWELL[active_kind][kind];
}
// The class of a set by its mask's low word (1: 0x80000002 row, 2: 0x102,
// 3: 0x80000001 row); 0 a plain set.
int32_t SetClass(const LOCOMOTION_SET* set) {
  if (!set) return 0;
  // The order matters, because a word can match more than one test. 0x80000003 masked with
  // 0x80001002 gives 0x80000002 and is class 1, although it would also pass the class 3 test. Bit
  // 0x1000 rules out both of those classes.
  if ((set->mask_low & 0x80001002u) == 0x80000002u) return 1;
  if ((set->mask_low & 0x302u) == 0x102u) return 2;
  if ((set->mask_low & 0x80001001u) == 0x80000001u) return 3;
  return 0;
}
const LOCOMOTION_GROUP* const* GroupList(const LOCOMOTION_SET* set) { return set ? set->groups : nullptr; }

}  // namespace locomotion_state_local
namespace LSL = locomotion_state_local;

void MultiAnim_SetLocomotionTrace(LOCOMOTION_TRACE_FN trace) { LSL::trace = trace; }
void MultiAnim_SetLocomotionSets(const LOCOMOTION_SET_TABLE* table) {
  // The table struct is copied, so the caller's own struct may go away, but whatever it points to
  // must stay valid while the sets are in use. Null leaves an empty table.
  LSL::sets = table ? *table : LOCOMOTION_SET_TABLE{};
}
const LOCOMOTION_SET_TABLE* MultiAnim_GetLocomotionSets() { return &LSL::sets; }

int32_t MultiAnim_IsBlankEntry(const LOCOMOTION_ENTRY* e) {
  // Recognised by its two flag words and not by address, so any entry with exactly these words is
  // treated as blank.
  return e && e->flags_a == 4u && e->flags_b == 0x80000000u ? 1 : 0;
}

const ANIM_CLIP* MultiAnim_GetEntryClip(const GAME_ACTOR* actor, const LOCOMOTION_ENTRY* e) {
  if (!e) return nullptr;
  // A blank entry resolves to whatever the actor is already playing, the upper layer's clip before
  // the base clip, so its result changes with the playback.
  if (MultiAnim_IsBlankEntry(e)) {
    const ANIM_LAYER* up = LSL::UpperLayer(actor);
    return up && up->clip ? up->clip : LSL::BaseClip(actor);
  }
  // Bits 8-9 choose a variant counted from one: 2 takes variants[1], and 0 keeps the entry's own
  // clip.
  const uint32_t n = (e->flags_b >> 8) & 3u;
  if (n > 0 && e->variants) return e->variants[n - 1].clip;
  return e->clip;
}

uint32_t MultiAnim_CompareSelections(const LOCOMOTION_SELECTION* a, const LOCOMOTION_SELECTION* b) {
  // A missing selection gives 0, which callers read as no change.
  if (!a || !b) return 0;
  uint32_t c = 0;
  // Sets are compared by their group lists, so two rows that share a list count as the same set.
  if (LSL::GroupList(a->set) != LSL::GroupList(b->set)) c |= LOCOMOTION_CHANGE_SET;
  if (a->group != b->group) c |= LOCOMOTION_CHANGE_GROUP;
  if (a->entry != b->entry) c |= LOCOMOTION_CHANGE_ENTRY;
  if (a->kind != b->kind) c |= LOCOMOTION_CHANGE_KIND;
  return c;
}

float MultiAnim_GetSelectionExitTime(const GAME_ACTOR* actor, const LOCOMOTION_SELECTION* sel, int32_t early) {
  const LOCOMOTION_ENTRY* e = sel ? sel->entry : nullptr;
  if (!e) return LSL::kInfinity;
  // Both halves of the word count sixtieths of a second. With times 0x001E000C the exit is 30, or
  // 0.5 s, and the lead-in is 12, or 0.2 s. An early request with a zero lead-in falls through to
  // the exit, and a zero exit falls through to the clip's length.
  const uint32_t lead_in = e->times & 0xffffu, exit = e->times >> 16;
  if (early && lead_in) return static_cast<float>(lead_in) / 60.0f;
  if (exit) return static_cast<float>(exit) / 60.0f;
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  return clip ? clip->duration : LSL::kInfinity;
}

float MultiAnim_GetStepEndTime(GAME_ACTOR* actor, const LOCOMOTION_BLOCK* block, int32_t flag) {
  const LOCOMOTION_ENTRY* e = block ? block->active.entry : nullptr;
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, e);
  const ANIM_LAYER* up = LSL::UpperLayer(actor);
  // The entry's clip must be playing on the base or upper layer; otherwise its times say nothing
  // about the current playback and the step has no end.
  if (!clip || (clip != LSL::BaseClip(actor) && !(up && clip == up->clip))) return LSL::kInfinity;
  if (const uint32_t exit = e->times >> 16) return static_cast<float>(exit) / 60.0f;
  // The quarter second is taken off only when the clip's length decides. An exit time written in
  // the entry is used as it stands.
  return flag ? clip->duration - 0.25f : clip->duration;
}

int32_t MultiAnim_IsDoubleInputHeld(GAME_ACTOR* actor) {
  if (!LSL::Block(actor) || !LSL::OnCourtDefender(actor) || !actor->controller) return 0;
  const int32_t user = actor->controller->user_slot;
  if (user < 0) return 0;
  return Controller_IsActionHeld(user, 0) && Controller_IsActionHeld(user, 1) ? 1 : 0;
}

// ---- Admission.

int32_t MultiAnim_TestKindAdmission(GAME_ACTOR* actor, uint32_t flags, int32_t active_kind, int32_t kind) {
  // Answers 0 to refuse, 1 to admit outright and 2 to admit because the dwell has passed. The
  // per-kind tests below mostly narrow the 2 and let a 1 through; kind 9 restricts both. A nonzero
  // answer also proves that the block exists, which those tests rely on when they use it without a
  // null check.
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b || kind < 0 || kind >= LOCOMOTION_KINDS) return 0;
  if (flags & 0x60u) return 1;
  // Here a set bit in the class's mask refuses the kind, and the dwell is not consulted.
  if (flags & 1u) return LOCOMOTION_SET_CLASS_MASKS[LSL::SetClass(b->active.set)] & (1u << kind) ? 0 : 1;
  if ((b->active.flags & LOCOMOTION_SEL_BALL_CARRY) && b->active.set && (b->active.set->mask_low & 0x302u) == 0x102u)
    return 0;
  // time_in_kind is not the age of the kind: the step sets it back to zero while the desired
  // selection agrees with the active one. A dwell of 0.3 therefore asks for about 0.3 s of lasting
  // disagreement.
  return b->time_in_kind >= LSL::DwellFor(active_kind, kind) ? 2 : 0;
}

namespace locomotion_state_local {
// The animation player carries the ball: the actor holds one.
int32_t AnimCarries(const GAME_ACTOR* a) { return Anim_ActorHoldsBall(a); }
int32_t MovePending(const LOCOMOTION_BLOCK* b) { return b->pending_move & 0xffffu ? 1 : 0; }
}  // namespace locomotion_state_local

int32_t MultiAnim_MayEnterKind0(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  // Dwell alone never leads from kind 8 to kind 0; that way needs an outright admission.
  return v == 2 && active == 8 ? 0 : v;
}
int32_t MultiAnim_MayEnterKind1(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  if (v != 2 || active != 8) return v;
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  return !(b->active.flags & LOCOMOTION_SEL_BALL_CARRY) && b->measure[0].speed > 0.9f ? v : 0;
}
int32_t MultiAnim_MayEnterKind2(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  if (v != 2) return v;
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  // Restarting kind 2 from itself: a carrier needs a pending move, flag 4 then passes at once, and
  // without it the active selection must have run for more than a second.
  if (active == 2) {
    if (LSL::AnimCarries(actor) && !LSL::MovePending(b)) return 0;
    if (flags & 4u) return v;
    return b->active.time > 1.0f ? v : 0;
  }
  if (active == 8) {
    if (b->active.flags & LOCOMOTION_SEL_BALL_CARRY) return 0;
    return b->measure[0].speed > 0.9f ? v : 0;
  }
  return v;
}
int32_t MultiAnim_MayEnterKind3(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  return MultiAnim_TestKindAdmission(actor, flags, active, kind);
}
int32_t MultiAnim_MayEnterKind4(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  if (v != 2) return v;
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  const uint32_t a = b->active.entry ? b->active.entry->flags_a : 0;
  // With the ball, kind 1 gives way to kind 4 only when the caller's flags report a changed entry.
  if (active == 1 && LSL::AnimCarries(actor)) return flags & LOCOMOTION_CHANGE_ENTRY ? v : 0;
  if (active == 5 && (a & 0x4000u)) return 0;
  if (active == 8 && (a & 4u)) return 0;
  return v;
}
int32_t MultiAnim_MayEnterKind5(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  if (v != 2) return v;
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (active == 0) {
    // Guards against flicker back into kind 5. unsettled_time runs on from the last settled frame,
    // so its being within 0.05 s of the active time means kind 5 came directly before this kind 0.
    // In the first sixth of a second a return then needs a change of direction above 0x2000, which
    // is 45 degrees.
    if (LSL::IsHumanUnassisted(actor) && b->active.time < 1.0f / 6.0f && b->settled.kind == 5 &&
        b->unsettled_time <= b->active.time + 0.05f)
      return LSL::AbsShort(b->measure[0].direction - b->measure[2].direction) > 0x2000 ? v : 0;
    return v;
  }
  if ((active == 2 && !LSL::MovePending(b)) || active == 5) return LSL::AnimCarries(actor) ? 0 : v;
  return v;
}
int32_t MultiAnim_MayEnterKind6(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  return v == 2 && active == 5 ? 0 : v;
}
int32_t MultiAnim_MayEnterKind7(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  if (v != 2 || active != 2) return v;
  return Anim_ActorHoldsBall(actor) && !LSL::MovePending(LSL::Block(actor)) ? 0 : v;
}
int32_t MultiAnim_MayEnterKind8(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t) {
  return MultiAnim_TestKindAdmission(actor, flags, active, kind);
}
int32_t MultiAnim_MayEnterKind9(GAME_ACTOR* actor, uint32_t flags, int32_t active, int32_t kind, uint32_t mask) {
  const int32_t v = MultiAnim_TestKindAdmission(actor, flags, active, kind);
  if (!v) return 0;
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  const uint32_t a = b->active.entry ? b->active.entry->flags_a : 0;
  // Unlike the other tests, this one also narrows an outright admission: coming from kind 8 the
  // active entry must carry bit 4.
  if (v == 1) return active == 8 && !(a & 4u) ? 0 : v;
  // The speed mask matters only from kinds 1 and 5, where at least one of these three bits must be
  // present.
  if (active == 1 || active == 5) return mask & 0x380000u ? v : 0;
  if (active == 8) return (a & 4u) && b->measure[0].speed > 0.9f ? v : 0;
  return b->time_since_enter > 0.3f ? v : 0;
}

uint32_t Anim_GetAdmittedKinds(GAME_ACTOR* actor, uint32_t flags, uint32_t speed_mask,
                                    const LOCOMOTION_SELECTION* slot) {
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b || !slot) return 0;
  const int32_t active = b->active.kind, desired = slot->kind;
  if (active < 0 || active >= LOCOMOTION_KINDS || desired < 0 || desired > 2) return 0;
  // The desired kind is a candidate even when the table omits it, though it must still pass its
  // own test. With desired 0 and a table word of 0x12 the candidates are 0x13, kinds 0, 1 and 4.
  uint32_t candidates = ANIM_NEXT_KIND_TABLE[active][desired] | (1u << desired);
  // A defender's extra kinds are candidates too: each still passes its own
  // admission test (dwell, speed, ball), so none starts out of turn.
  if (LSL::OnCourtDefender(actor)) candidates |= MultiAnim_GetDefenderKindBits(actor);
  uint32_t admitted = 0;
  for (int32_t k = 0; k < LOCOMOTION_KINDS; ++k)
    if ((candidates & (1u << k)) && MULTIANIM_KIND_ADMIT_TABLE[k](actor, flags, active, k, speed_mask))
      admitted |= 1u << k;
  return admitted;
}

// ---- Timers and flags.

int32_t MultiAnim_KindChangeResetsTimer(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* slot) {
  // Tells the step whether to zero time_in_kind. While the active selection still fits, 1 keeps
  // the dwell from building up; 0 lets it run toward a change. The three angles compare the
  // current direction and facing with the measures in slots 2 and 3.
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b || !slot) return 0;
  const uint32_t c = MultiAnim_CompareSelections(&b->active, slot);
  const int32_t a = LSL::Short(b->measure[0].direction - b->measure[2].direction);
  const int32_t bb = LSL::Short(b->measure[0].facing - b->measure[2].facing);
  const int32_t cc = LSL::Short(b->measure[3].facing - b->measure[2].facing);
  const int32_t kind = b->active.kind;
  auto abs = [](int32_t v) { return v < 0 ? -v : v; };
  if (c == 0) {
    // 6372 is about 35 degrees. Even with an unchanged selection, a larger deviation lets the
    // dwell build, so a turn can restart the same kind.
    if (kind == 0 || kind == 1) return abs(bb) <= 6372 && abs(a) < 6373 ? 1 : 0;
    if (kind == 2) return abs(a) < 6373 ? 1 : 0;
    return 1;
  }
  // Any other pattern of change bits counts as a real change and lets the timer run.
  if (c != 8u && c != 0x10u && c != 0x18u) return 0;
  if (kind == 1 || kind == 2 || kind == 4) {
    if (kind == 4 && !(b->active.flags & LOCOMOTION_SEL_BALL_CARRY)) {
      // 21844 is just under 120 degrees. A reversal that sharp, in direction or in direction
      // relative to facing, lets the timer run for kind 4 without the ball.
      if (abs(a) > 21844) return 0;
      if (abs(cc) < 6372 && abs(LSL::Short(a - bb)) > 21844) return 0;
    }
    // desired_kind still holds the previous step's kind, because the step stores the new one after
    // this test. The timer is therefore zeroed on the first step that wants kind 0 and then left
    // to run.
    return slot->kind == 0 && b->desired_kind != 0 ? 1 : 0;
  }
  if (abs(a) >= 0x4000) return 0;
  if (slot->kind >= 0 && slot->kind < LOCOMOTION_KINDS && kind >= 0 && kind < LOCOMOTION_KINDS &&
      (LOCOMOTION_KIND_CHANGE_MASKS[kind] & (1u << slot->kind)))
    return 1;
  // The XOR keeps the special bit only where the two entries differ in it; a missing entry counts
  // as having it clear.
  const uint32_t ba = b->active.entry ? b->active.entry->flags_b : 0, bs = slot->entry ? slot->entry->flags_b : 0;
  return (ba ^ bs) & LOCOMOTION_ENTRY_SPECIAL ? 1 : 0;
}

void MultiAnim_StepIdleTimer(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return;
  const float dt = LSL::Dt();
  const uint32_t cls = b->assisted.group ? b->assisted.group->flags & 0x7000u : 0u;
  float& t = b->idle_variant_timer;
  // With a class set, a positive timer loses dt here and regains half of it on the next line, so
  // it falls at half speed; at zero or below it falls at full speed. A reload of 1.6 lasts 3.2 s
  // down to zero and 2 s more to the next reload.
  if (t <= 0.0f || cls) t -= dt;
  if (t >= -2.0f && t > 0.0f) t += 0.5f * dt;
  // Without a class the reload is infinite, which parks the timer.
  if (t < -2.0f) t = cls == 0x1000u ? 1.6f : cls == 0x2000u ? 3.0f : cls == 0x3000u ? 2.5f : LSL::kInfinity;
}

void MultiAnim_UpdateBallSideFlags(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return;
  if (LSL::AnimCarries(actor)) b->active.flags |= LOCOMOTION_SEL_BALL_CARRY;
  else b->active.flags &= ~LOCOMOTION_SEL_BALL_CARRY;
  // The offence's alternating bit needs the court-slot marking test, which
  // no module answers yet: it stays clear.
  b->active.flags &= ~0x100u;
}

void MultiAnim_ReleaseTurnLock(GAME_ACTOR* actor, LOCOMOTION_SELECTION* sel) {
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  // The lock must have all its bits set to be considered, so a selection with part of them is left
  // alone.
  if (!b || !sel || (sel->flags & LOCOMOTION_SEL_TURN_LOCK) != LOCOMOTION_SEL_TURN_LOCK) return;
  ANIM_STATE* s = actor->anim_state;
  if (Anim_TestTimedFlag(s) || (sel->flags & LOCOMOTION_SEL_BALL_CARRY)) return;
  const ACTOR_CONTROLLER* c = actor->controller;
  const float stick = c ? c->stick_magnitude : 0.0f;
  // An unassisted human may break out of start and stop entries, others out of start entries only.
  // Without a controller the stick reads 0, so the lock holds.
  const int32_t release = LSL::IsHumanUnassisted(actor) ? MultiAnim_IsStartOrStopEntry(sel->entry) && stick > 0.9f
                                                        : MultiAnim_IsStartEntry(sel->entry) && stick > 0.9f;
  if (!release) return;
  // The selection's bit and the state's move lock are dropped together, so neither still holds the
  // actor after the other has gone.
  sel->flags &= ~0x10u;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

uint64_t MultiAnim_GetPendingMoveMask(uint32_t move) {
  uint64_t m = 0;
  // Each set bit of the move adds the tags of its table row: move 0x5 joins rows 0 and 2. Column b
  // goes to the high word and column a to the low, matching flags_b and flags_a of an entry.
  for (int32_t i = 0; i < 16; ++i)
    if (move & (1u << i))
      m |= (static_cast<uint64_t>(LOCOMOTION_TAG_TABLES[1][i].b) << 32) | LOCOMOTION_TAG_TABLES[1][i].a;
  return m;
}

int32_t MultiAnim_IsPendingMoveServed(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* sel) {
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b || !sel || !sel->entry) return 0;
  const uint64_t m = MultiAnim_GetPendingMoveMask(b->pending_move & 0xffffu);
  const uint64_t e = (static_cast<uint64_t>(sel->entry->flags_b) << 32) | sel->entry->flags_a;
  // The entry must carry all the tags, not just some, and a move without tags is never served.
  return m && (e & m) == m ? 1 : 0;
}

namespace locomotion_state_local {
LOCOMOTION_OVERLAY_CLASS_TEST overlay_class_test = nullptr;
// The layer the overlay weight applies to: the layered upper layer.
void ApplyOverlayWeight(GAME_ACTOR* a, const LOCOMOTION_ENTRY* o, float w) {
  ANIM_PLAYER* p = a ? a->anim_player : nullptr;
  // The sign of the weight only marks the fade direction, so the magnitude is used. A 3-bit field
  // of the entry scales it: weight 0.5 with field 3 gives 0.5 * 3 / 7, about 0.21.
  if (p && p->layered && p->layered->upper.first && o)
    p->layered->upper_weight = std::fabs(w) * static_cast<float>((o->class_word >> 5) & 7u) / 7.0f;
}
int32_t Held(const GameTimer& t) { return t.timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR) ? 1 : 0; }
}  // namespace locomotion_state_local

void MultiAnim_SetOverlayClassTest(LOCOMOTION_OVERLAY_CLASS_TEST test) { LSL::overlay_class_test = test; }

const LOCOMOTION_ENTRY* MultiAnim_PickOverlayForSelection(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return nullptr;
  const int32_t cls = MultiAnim_ClassifySet(&b->active);
  // With no class test installed, class 1 takes the blank entry.
  if (cls == 1) return LSL::overlay_class_test && LSL::overlay_class_test(actor) ? nullptr : &LOCOMOTION_BLANK_ENTRY;
  if (cls == 3 && b->active.kind >= 0 && b->active.kind <= 3) return &LOCOMOTION_BLANK_ENTRY;
  return nullptr;
}

uint64_t MultiAnim_GetOverlayRequest(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_GROUP* g = b->active.group;
  const int32_t k = b->active.kind;
  uint32_t high = 0;
  // Bit 16 plus the kind marks the kinds that ask for an overlay: kind 3 tests 0x80000.
  if (g && k >= 0 && k < LOCOMOTION_KINDS && (g->flags & (0x10000u << k)) == (0x10000u << k)) high = 0x80000000u;
  if (LSL::IsOnCourtPlayer(actor) && (b->active.flags & 0x40000u)) high = 0x80000001u;
  // The on-court player's case above replaces the request, while this referee case adds to it;
  // which bit it adds depends on whether the game clock is held.
  const RULES_STATE* rules = Rules_GetState();
  if (actor->kind == ACTOR_KIND_REFEREE && LSL::GameState() == 8 && rules && MultiAnim_HasSpecialEntry(actor) &&
      !LSL::Held(rules->throw_in_clock))
    high |= LSL::Held(rules->game_clock) ? 0x80000002u : 0x80000001u;
  // The group's sixth list is a fallback request, made when nothing above asked. A result of 0
  // means no overlay is wanted.
  if (!high && g && g->lists[5]) high = 0x80000004u;
  return static_cast<uint64_t>(high) << 32;
}

void MultiAnim_UpdateLocomotionOverlay(GAME_ACTOR* actor, uint32_t r) {
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b || (r & 0x401u)) return;
  const LOCOMOTION_ENTRY* o = b->overlay;
  float w = b->overlay_weight;
  const LOCOMOTION_ENTRY* n = nullptr;
  // A blank overlay on a classed set is picked again by class and skips the request search, even
  // when the pick then returns nothing.
  if (o && MultiAnim_IsBlankEntry(o) && MultiAnim_ClassifySet(&b->active)) {
    n = MultiAnim_PickOverlayForSelection(actor);
  } else if (const uint64_t q = MultiAnim_GetOverlayRequest(actor)) {
    const LOCOMOTION_GROUP* g = b->active.group;
    n = g && g->lists[5] ? MultiAnim_SearchRestingEntry(actor, MultiAnim_GetEntryTurn(b->active.entry), g->lists[5], q, 0,
                                                        nullptr, 0)
                         : nullptr;
  }
  const float dt = LSL::Dt();
  if (n && n == o) {
    if (std::fabs(w) < 1.0f) {
      // The fade-in takes 0.3 s from zero. The sign is put back afterwards, so a weight of -0.4
      // grows in magnitude and stays negative.
      const float m = std::fmin(1.0f, std::fabs(w) + 3.333f * dt);
      w = w < 0.0f ? -m : m;
      b->overlay_weight = w;
      LSL::ApplyOverlayWeight(actor, o, w);
    }
    return;
  }
  if (n) {
    if (!MultiAnim_IsBlankEntry(n)) b->pending_move &= ~LOCOMOTION_MOVE_BLANK_OVERLAY;
    MultiAnim_StartOverlayEntry(n, actor);
    // The weight read at the top is written after the start, so a replacement overlay goes on from
    // it whatever the start did.
    b->overlay_weight = w;
    return;
  }
  if (!o) return;
  const float was = w;
  // Fading out runs the weight from negative up to zero: from 1 it becomes -1, then needs 0.3 s at
  // rate 3.333 or 0.6 s at 1.667.
  w = -std::fabs(w);
  float rate = LSL::AnimCarries(actor) || MultiAnim_IsOverlayEnding(actor) ? 3.333f : 1.667f;
  const ANIM_CLIP* clip = MultiAnim_GetEntryClip(actor, o);
  const ANIM_LAYER* up = LSL::UpperLayer(actor);
  // Times the fade to finish about 0.2 s before the overlay clip does. With 0.7 s remaining the
  // fade lasts 0.5 s, a rate of 2; the limits are 0.3 and 0.6 s. The test for a zero layer rate
  // also protects the division.
  if (clip && !(clip->word_b & 0x1u) && up && up->rate != 0.0f) {
    const float lead_in = static_cast<float>(o->times & 0xffffu) / 60.0f;
    const float remaining = (MultiAnim_GetEntryRemainingTime(o) - (up->time - lead_in)) / up->rate;
    rate = 1.0f / std::fmin(0.6f, std::fmax(0.3f, remaining - 0.2f));
  }
  w = std::fmin(0.0f, w + rate * dt);
  b->overlay_weight = w;
  LSL::ApplyOverlayWeight(actor, o, w);
  if (w < 0.0f) return;
  // A carrier's overlay stays one more step at weight zero before it is dropped: on the next step
  // the old weight is already 0 and the clearing below runs.
  if (LSL::AnimCarries(actor) && was != 0.0f) {
    b->overlay_weight = 0.0f;
    return;
  }
  // Cleared: weight back to 1; the second layer the overlay played on ends
  // with the next base entry.
  b->overlay = nullptr;
  b->overlay_weight = 1.0f;
  b->pending_move &= ~LOCOMOTION_MOVE_BLANK_OVERLAY;
}

// ---- Enter, update, step and evaluation.

void MultiAnim_OnEnterLocomotion(GAME_ACTOR* actor) { MultiAnim_StartLocomotion(actor, 1u); }

void MultiAnim_StartLocomotion(GAME_ACTOR* actor, uint32_t flags) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // The action state must already be current, since the block cleared below belongs to it; in any
  // other state the call does nothing.
  if (!s || s->desc != &ANIM_STATE_ACTION) return;
  LSL::Trace(actor, "enter");
  // The last exit's snapshot outlives the block clear. The animation
  // layer has no common playback reset to run yet.
  const LOCOMOTION_SNAPSHOT snapshot = *MultiAnim_LocomotionSnapshot(s);
  // Read before the first step, like the snapshot, because the reset branch below wipes both.
  const float exit_time = s->history_time;
  const int32_t exit_move = s->history_move;
  Player_StopNamedScript(actor);
  s->state_flags &= ~ANIM_STATE_OWN_FACING;
  s->own_facing = LSL::Facing(actor);
  LOCOMOTION_BLOCK* b = MultiAnim_LocomotionBlock(s);
  *b = LOCOMOTION_BLOCK{};
  // Fields whose neutral value is not zero are set by hand after the clear: the rates to 1, the
  // stamp to -1 and the idle timer to infinity.
  b->stored_rate = 1.0f;
  Rules_SetRandomHold(&b->active.flags, &b->idle_deadline, 1);
  b->idle_variant_timer = LSL::kInfinity;
  b->correction_stamp = -1.0f;
  b->glide[3] = 1.0f;
  // The clear left these at heading zero, so they are seeded with the actor's facing for later
  // angle differences to start from.
  b->measure[3].facing = b->measure[2].facing = LSL::Facing(actor);
  b->assisted_facing = LSL::Facing(actor);
  // The per-frame flag: the actor reacted this frame, so it stands.
  if (s->one_frame_flag) {
    if (actor->controller) actor->controller->stick_magnitude = 0.0f;
    Anim_SetSpeedKeepAngle(s, 0.0f);
  } else if (MultiAnim_IsDefensiveStart(actor)) {
    b->pending_move |= LOCOMOTION_MOVE_DEFENSIVE_START;
  }
  if (!(flags & MULTIANIM_RESET_HISTORY)) {
    // Exact equality is meant: it holds when the state was left and entered again at the same
    // clock reading. If the old entry's clip is still on the base layer, the kind is kept and the
    // move noted at the exit is requested again.
    if (exit_time > 0.0f && exit_time == LSL::Now()) {
      if (snapshot.active.entry && MultiAnim_GetEntryClip(actor, snapshot.active.entry) == LSL::BaseClip(actor)) {
        b->pending_move |= LOCOMOTION_MOVE_KEEP_KIND;
        if (actor->controller) actor->controller->requested_move = exit_move;
        LSL::MoveChanged(actor, exit_move);
      }
    } else if (exit_time > 0.0f && snapshot.pending_move == LOCOMOTION_MOVE_BLANK_OVERLAY) {
      b->pending_move |= LOCOMOTION_MOVE_BLANK_OVERLAY;
      b->overlay = &LOCOMOTION_BLANK_ENTRY;
      // Minus one is full weight already fading out, so the blank overlay resumes its fade and
      // does not start a new one.
      b->overlay_weight = -1.0f;
    }
  } else {
    *MultiAnim_LocomotionSnapshot(s) = LOCOMOTION_SNAPSHOT{};
    s->history_time = 0.0f;
    s->history_move = 0;
  }
  MultiAnim_PrepareFirstTargets(actor, flags);
  // Credits two seconds in advance, so dwell times up to that length do not hold back the first
  // step.
  b->time_in_kind = 2.0f;
  MultiAnim_StepLocomotion(actor, flags);
  // The first step has already evaluated, so the next evaluation is skipped once. The requested
  // move is cleared only after the step, which can still read one restored above.
  b->pending_move = (b->pending_move & ~LOCOMOTION_MOVE_KEEP_KIND) | LOCOMOTION_MOVE_SKIP_EVALUATION;
  if (actor->controller) actor->controller->requested_move = 0;
  LSL::MoveChanged(actor, 0);
}

int32_t MultiAnim_TakeRequestedMove(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return 0;
  ANIM_STATE* s = actor->anim_state;
  if (Anim_TestTimedFlag(s)) return 0;
  const LOCOMOTION_ENTRY* e = b->active.entry;
  // The active entry must be special and carry at least one of these low bits before a requested
  // move may take the actor out of the state.
  if (!e || !(e->flags_b & LOCOMOTION_ENTRY_SPECIAL) || !(e->flags_a & 0x130000u) || !actor->controller) return 0;
  const ANIM_STATE_DESC* to = Anim_GetMoveState(actor->controller->requested_move);
  if (!to || to == &ANIM_STATE_MOVE) return 0;
  Anim_SwitchState(actor, to);
  return 1;
}

int32_t MultiAnim_LeavesWithTheBall(const GAME_ACTOR* actor) {
  return Anim_ActorHoldsBall(actor) && LSL::IsOnCourtPlayer(actor) && LSL::GameState() != 8 && LSL::GameState() != 14
             ? 1
             : 0;
}

int32_t MultiAnim_OnUpdateLocomotion(GAME_ACTOR* actor) {
  if (!LSL::Block(actor)) return 0;
  // The ball is tested before the requested move, so a carrier leaves this way even with a request
  // waiting. After either switch the step is skipped, as the actor has left the state.
  if (MultiAnim_LeavesWithTheBall(actor)) {
    LSL::Trace(actor, "leave with the ball");
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 0;
  }
  if (MultiAnim_TakeRequestedMove(actor)) return 0;
  MultiAnim_StepLocomotion(actor, 0);
  return 0;
}

void MultiAnim_StepLocomotion(GAME_ACTOR* actor, uint32_t flags) {
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return;
  const LOCOMOTION_MATCHUP_SCOPE matchups(actor);
  ANIM_STATE* s = actor->anim_state;
  LSL::Trace(actor, "step");
  // These marks outlive the step that changed the kind and are dropped at the start of the next.
  if (b->active.flags & LOCOMOTION_SEL_KIND_CHANGED)
    b->active.flags &= ~(0x1000000u | 0x4000000u | 0x2000000u | 0x80000u | 0x40000u | 0x10000u);
  // When something else has taken over the base layer, the active kind is started again. The first
  // step is exempt, since its clip may not have begun.
  if (!(flags & 1u) && s->time_in_state > 0.0f && b->active.entry &&
      MultiAnim_GetEntryClip(actor, b->active.entry) != LSL::BaseClip(actor)) {
    LSL::Trace(actor, "replay");
    MultiAnim_CallKindStart(b->active.kind, actor, 0);
  }
  uint32_t r = 0;
  int32_t changed = 0;
  // An evaluation that answers 0 leaves the result word empty: no kind is dispatched, but the
  // overlay and the timers below still advance.
  if (MultiAnim_EvaluateLocomotion(actor) == 1) {
    if (flags & 1u) {
      b->desired.time = LSL::kSettleTime;
      b->pending = b->desired;
      b->assisted = b->pending;
    }
    r = MultiAnim_DispatchKindUpdate(actor, flags);
    // Without the ready bit, the change bits wait for the dwell of the pending kind; the other
    // bits of the word pass through.
    if (!(r & LOCOMOTION_RESULT_READY) && b->time_in_kind < LSL::DwellFor(b->active.kind, b->pending.kind))
      r &= ~LOCOMOTION_CHANGE_ALL;
    // A requested move (the word's low 16 bits) holds the kind; its state
    // flags above do not (an idle mark would keep a runner running).
    if ((b->pending_move & 0xffffu) || (b->active.flags & 0x1000u)) {
      const LOCOMOTION_ENTRY* p = b->pending.entry;
      // A pending entry must carry one of these bits to interrupt a requested move; a special
      // entry may also qualify by 0x40000000. Otherwise the ready and change bits are dropped and
      // the present kind goes on.
      const uint32_t served = p && (p->flags_b & LOCOMOTION_ENTRY_SPECIAL) ? 0x40fff000u : 0xfff000u;
      if (!p || !(p->flags_b & served)) r &= ~(LOCOMOTION_RESULT_READY | LOCOMOTION_CHANGE_ALL);
    }
    if (r) {
      changed = 1;
      LSL::Trace(actor, "change");
      // The order is strict: the pending kind starts only if the active one could be left, and the
      // second dispatch runs only if that start succeeded.
      if (MultiAnim_LeaveKind(actor, r) && MultiAnim_StartPendingKind(actor, r) && (r & LOCOMOTION_RESULT_REDISPATCH))
        MultiAnim_DispatchKindUpdate(actor, 0x800u);
    }
  }
  MultiAnim_UpdateLocomotionOverlay(actor, r);
  const float dt = LSL::Dt();
  b->active.time += dt;
  b->time_since_enter += dt;
  if (MultiAnim_KindChangeResetsTimer(actor, &b->desired)) b->time_in_kind = 0.0f;
  else b->time_in_kind += dt;
  // The overlay request reads this bit, so it may be cleared only after the overlay update above.
  b->active.flags &= ~0x40000u;
  if (changed) b->active.flags |= LOCOMOTION_SEL_KIND_CHANGED;
  // The requested move is kept until the active entry carries all its tags, so it survives steps
  // in which no fitting entry could start.
  if ((b->pending_move & 0xffffu) && MultiAnim_IsPendingMoveServed(actor, &b->active)) b->pending_move &= ~0xffffu;
  b->desired_kind = b->desired.kind;
  LSL::Trace(actor, "step end");
}

int32_t MultiAnim_EvaluateLocomotion(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LSL::Block(actor);
  if (!b) return 0;
  const LOCOMOTION_MATCHUP_SCOPE matchups(actor);
  LOCOMOTION_POSITIONS_HELD held(actor);
  ANIM_STATE* s = actor->anim_state;
  if (b->pending_move & LOCOMOTION_MOVE_SKIP_EVALUATION) {
    b->pending_move &= ~LOCOMOTION_MOVE_SKIP_EVALUATION;
    LSL::Trace(actor, "evaluation skipped");
    return 0;
  }
  LSL::Trace(actor, "evaluate");
  if (!(s->state_flags & ANIM_STATE_OWN_FACING)) s->own_facing = LSL::Facing(actor);
  MultiAnim_StepIdleTimer(actor);
  MultiAnim_UpdateGuardBit(actor, 0.0f);
  // The carry flag must be current before the turn lock is examined below, because a carrier keeps
  // his lock.
  MultiAnim_UpdateBallSideFlags(actor);
  MultiAnim_MeasureMove(actor, 0);
  MultiAnim_ReleaseTurnLock(actor, &b->active);
  LSL::Trace(actor, "measured");
  const ANIM_LAYER* base = LSL::BaseLayer(actor);
  if (s->time_in_state > 0.0f && base && base->time >= MultiAnim_GetSelectionExitTime(actor, &b->active, 0)) {
    LSL::Trace(actor, "exit point");
    // The position hold is ended by hand first, so the end handler runs outside it. The handler
    // takes the frame over, and no selections are filled.
    held.End();
    MultiAnim_OnLocomotionAnimEnd(actor, base->clip, 0x40u);
    return 0;
  }
  const float dt = LSL::Dt();
  // While the active selection stays past 0.4 s, settled follows it every frame. After a change
  // settled keeps the last lasting selection, and unsettled_time counts from there; the kind 5
  // admission depends on both.
  if (b->active.time >= LSL::kSettleTime) {
    b->settled = b->active;
    b->unsettled_time = 0.0f;
    const int32_t k = b->settled.kind;
    if (k == 0 || k == 3 || (k == 1 && b->settled.group && b->settled.group->speed_high < 0.9f))
      b->pending.flags |= LOCOMOTION_SEL_HOLD;
  } else {
    b->unsettled_time += dt;
  }
  const LOCOMOTION_SELECTION old_desired = b->desired;
  // Both fills read the same ball side: choosing the set writes no word it
  // reads (the active entry and its side flags).
  const uint64_t ball_side = MultiAnim_GetBallSideMask(actor, 0);
  MultiAnim_FillSelection(actor, nullptr, 0, &b->desired, &ball_side);
  // An unchanged choice keeps ageing; a changed one keeps the time its fill left.
  if (MultiAnim_CompareSelections(&old_desired, &b->desired) == 0) b->desired.time = old_desired.time + dt;
  b->pending = b->desired;
  LSL::Trace(actor, "desired");
  const LOCOMOTION_SELECTION old_assisted = b->assisted;
  if (LSL::IsHumanUnassisted(actor)) {
    b->assisted = b->desired;
  } else {
    // The assisted fill is handed the set already chosen for desired. An unassisted human gets a
    // plain copy instead.
    MultiAnim_FillSelection(actor, b->desired.set, 1, &b->assisted, &ball_side);
  }
  if (MultiAnim_CompareSelections(&old_assisted, &b->assisted) == 0) b->assisted.time = old_assisted.time + dt;
  b->spare = b->desired;
  if (LSL::IsHumanUnassisted(actor)) b->pending.flags &= ~(LOCOMOTION_SEL_CATCH_UP | LOCOMOTION_SEL_GLIDE);
  if (LSL::Now() >= b->idle_deadline + 5.0f) b->pending_move &= ~LOCOMOTION_MOVE_IDLE;
  const GAME_ACTOR* man = MultiAnim_GetMatchup(actor, 1);
  // Three outcomes: no man, or a man without the ball, clears the hold flag; a man who holds the
  // ball but fails the handler test sets it; otherwise it stays as the fill left it.
  if (!man || !Anim_ActorHoldsBall(man)) b->pending.flags &= ~LOCOMOTION_SEL_HOLD;
  else if (!MultiAnim_IsMatchupBallHandler(actor, 0)) b->pending.flags |= LOCOMOTION_SEL_HOLD;
  return 1;
}
