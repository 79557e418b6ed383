/*
 * Holds the dribble clips a ball handler can play and runs the frame step that moves between them.
 * The chooser picks a starting entry from stick and gait; from then on the actor's DRIBBLE_SCRATCH
 * carries the current entry. An update that keeps the ball turns stick, facing and basket angles
 * into request bits, looks for a transition row that answers them, and either plays the row's
 * target or steps the blend. The entry list, the style lists and the dribble-started flag are
 * shared by all actors, and entries are handed out as pointers into the installed list.
 */
#include "gameplay/anim/ball/dribble_entries.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/states/dribble_transitions.h"
#include "engine/math/angle.h"
#include "gameplay/rules/court/rules_court.h"
#include <cmath>
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "engine/input/actor_controller.h"

namespace dribble_entries_local {
// The default list: the default clip set's dribble idle (the standing
// kind that takes moves), walk and run (the kind facing a defender, which
// takes moves and tries a contact), one blend over the stick magnitude; the
// run answers every gait. Each answers the requested dribble moves with
// the set's move clips, played once at their kinds' ratings: the
// crossover (0x800), behind the back (0x40000), the spin (0x4000), the
// hesitation (0x80000) and the step back (0x20000).
extern const DRIBBLE_BLEND_TABLE kDefaultTable;
// Entries, blend table and rows point at one another in a ring, so the table and the rows are
// declared here and defined after the array whose addresses they hold.
extern const DRIBBLE_TRANSITION_ROW kMoveRows[];
constexpr int32_t kBaseEntries = 3, kMoveEntries = 5;
constexpr int32_t kIdleKind = 24, kMovingKind = 25;
// The order is fixed by index: 0..2 feed kDefaultItems, 3..7 are the targets of kMoveRows, and
// entry 0 is also the chooser's fallback. An entry inserted in the middle shifts all of these. The
// array is not const because Anim_ForgetDribbleClips clears the clip pointers in it.
DRIBBLE_ENTRY default_entries[kBaseEntries + kMoveEntries] = {
    {{}, {{ANIM_CLIP_DRIBBLE_IDLE, {}}, {ANIM_CLIP_DRIBBLE_IDLE, {}}}, kIdleKind, 0u, &kDefaultTable, kMoveRows,
     kMoveEntries},
    {{}, {{ANIM_CLIP_DRIBBLE_WALK, {}}, {ANIM_CLIP_DRIBBLE_WALK, {}}}, kMovingKind, 0u, &kDefaultTable, kMoveRows,
     kMoveEntries},
    {{}, {{ANIM_CLIP_DRIBBLE_RUN, {}}, {ANIM_CLIP_DRIBBLE_RUN, {}}}, kMovingKind, DRIBBLE_GAIT_ENTRY_BITS,
     &kDefaultTable, kMoveRows, kMoveEntries},
    {{}, {{ANIM_CLIP_DRIBBLE_CROSSOVER, {}}, {ANIM_CLIP_DRIBBLE_CROSSOVER, {}}}, 11, 0u, nullptr, nullptr, 0},
    {{}, {{ANIM_CLIP_DRIBBLE_BEHIND_BACK, {}}, {ANIM_CLIP_DRIBBLE_BEHIND_BACK, {}}}, 12, 0u, nullptr, nullptr, 0},
    {{}, {{ANIM_CLIP_DRIBBLE_SPIN, {}}, {ANIM_CLIP_DRIBBLE_SPIN, {}}}, 13, 0u, nullptr, nullptr, 0},
    {{}, {{ANIM_CLIP_DRIBBLE_HESITATION, {}}, {ANIM_CLIP_DRIBBLE_HESITATION, {}}}, 15, 0u, nullptr, nullptr, 0},
    {{}, {{ANIM_CLIP_DRIBBLE_STEP_BACK, {}}, {ANIM_CLIP_DRIBBLE_STEP_BACK, {}}}, 17, 0u, nullptr, nullptr, 0},
};
// Keys must rise: a stick magnitude of 0.75 lies between the walk at 0.5 and the run at 1.0. First
// and last items name different entries, so the blend is not cyclic.
const DRIBBLE_BLEND_ITEM kDefaultItems[3] = {
    {&default_entries[0], 0.0f, 0.0f}, {&default_entries[1], 0.0f, 0.5f}, {&default_entries[2], 0.0f, 1.0f}};
// Mode 2 reads the keys as stick magnitudes and, unlike mode 1, leaves the playback rate alone.
const DRIBBLE_BLEND_TABLE kDefaultTable = {2, 3, kDefaultItems};
// A tenth of a second's blend into each move, from its start, the facing kept.
constexpr uint32_t kMoveBlend = 6u << 17;
// Rows are tried from the top, so when two request bits are set the upper row wins: 0x4800 plays
// the crossover, not the spin. The value 6 in kMoveBlend sits at bit 17, where
// Anim_DribbleRowBlendFrames reads it back as 6 frames.
const DRIBBLE_TRANSITION_ROW kMoveRows[kMoveEntries] = {
    {kMoveBlend, 0u, &default_entries[3], {0, 0}, 0x800u},
    {kMoveBlend, 0u, &default_entries[4], {0, 0}, 0x40000u},
    {kMoveBlend, 0u, &default_entries[5], {0, 0}, 0x4000u},
    {kMoveBlend, 0u, &default_entries[6], {0, 0}, 0x80000u},
    {kMoveBlend, 0u, &default_entries[7], {0, 0}, 0x20000u},
};
const DRIBBLE_ENTRY* entries = default_entries;
int32_t entry_count = kBaseEntries + kMoveEntries;
const DRIBBLE_STYLE_LIST* style_lists = nullptr;
int32_t style_list_count = 0;
constexpr float kReleasedStick = 0.1f;

bool IsStandingKind(int32_t kind) { return kind == 3 || kind == 7 || kind == 24; }
}  // namespace dribble_entries_local

namespace DEL = dribble_entries_local;

// Pointer and count change together, so an index checked against the count fits the list in use. A
// scratch that already holds an entry is not touched: it goes on pointing into the former list,
// which has to stay alive until no actor plays from it.
void Anim_SetDribbleEntries(const DRIBBLE_ENTRY* entries, int32_t count) {
  const bool given = entries && count > 0;
  DEL::entries = given ? entries : DEL::default_entries;
  DEL::entry_count = given ? count : DEL::kBaseEntries + DEL::kMoveEntries;
}
// Clears the clip pointers of the default entries but leaves their names. An installed list is not
// reached from here, so its owner has to clear its own refs.
void Anim_ForgetDribbleClips() {
  for (DRIBBLE_ENTRY& e : DEL::default_entries) e.animations[0].animation = e.animations[1].animation = {};
}
int32_t Anim_GetDribbleEntryCount() { return DEL::entry_count; }
const DRIBBLE_ENTRY* Anim_GetDribbleEntry(int32_t index) {
  return index >= 0 && index < DEL::entry_count ? &DEL::entries[index] : nullptr;
}

// Null or a count below 1 leaves a count of 0, and the range check in Anim_FindDribbleStyle then
// refuses any package before the null pointer is indexed.
void Anim_SetDribbleStyleLists(const DRIBBLE_STYLE_LIST* lists, int32_t count) {
  DEL::style_lists = lists && count > 0 ? lists : nullptr;
  DEL::style_list_count = DEL::style_lists ? count : 0;
}
const DRIBBLE_STYLE_RECORD* Anim_FindDribbleStyle(int32_t package, uint32_t key) {
  if (package < 0 || package >= DEL::style_list_count) return nullptr;
  const DRIBBLE_STYLE_LIST& list = DEL::style_lists[package];
  // With duplicate keys the first record wins; a list whose records pointer is null is passed over
  // as empty.
  for (int32_t i = 0; list.records && i < list.count; ++i)
    if (list.records[i].key == key) return &list.records[i];
  return nullptr;
}

const ANIM_CLIP* Anim_GetDribbleClip(const DRIBBLE_ENTRY* entry, int32_t mirrored) {
  if (!entry) return nullptr;
  // The lookup takes a mutable ref, hence the cast; entries are therefore best not placed in
  // read-only memory. Any nonzero mirrored value selects slot 1.
  return Anim_GetRefAnimation(const_cast<ANIM_REF*>(&entry->animations[mirrored ? 1 : 0]));
}

const DRIBBLE_ENTRY* Anim_ChooseDribbleEntry(GAME_ACTOR* actor, uint32_t gait_bits, int32_t* out_mirrored) {
  if (out_mirrored) *out_mirrored = 0;
  if (DEL::entry_count == 0) return nullptr;
  // No actor or no controller counts as a released stick, so such callers get a standing entry.
  const bool standing = !actor || !actor->controller || actor->controller->stick_magnitude < DEL::kReleasedStick;
  const uint32_t gait = standing ? 0u : gait_bits & DRIBBLE_GAIT_ENTRY_BITS;
  // The fallback is set before the search and is not tested itself: it can be returned with a clip
  // that did not resolve or lacks the start flag.
  const DRIBBLE_ENTRY* found = &DEL::entries[0];
  for (int32_t i = 0; i < DEL::entry_count; ++i) {
    const DRIBBLE_ENTRY& e = DEL::entries[i];
    const ANIM_CLIP* clip = Anim_GetDribbleClip(&e, 0);
    if (!clip || !(clip->word_c & DRIBBLE_CLIP_STARTS_DRIBBLE)) continue;
    if (DEL::IsStandingKind(e.kind) != standing) continue;
    // A pushed stick needs a shared gait bit: 0x402 masks to 0x2, which the default run's 0xE
    // answers, while the default walk with no gait bits cannot match. A gait that masks to 0
    // matches nothing and ends in the fallback.
    if (!standing && !(e.gait_bits & gait)) continue;
    found = &e;
    break;
  }
  // Read from whichever entry was found, the fallback included.
  if (out_mirrored && (found->gait_bits & DRIBBLE_GAIT_MIRROR_SWAP)) *out_mirrored = 1;
  return found;
}

namespace dribble_entries_local {
int32_t dribble_started = 0;
constexpr uint32_t kDribbling = 1u << 5;
constexpr uint32_t kDribbleEnded = 1u << 6;
constexpr uint32_t kHandBits = (1u << 22) | (1u << 23);
}  // namespace dribble_entries_local

void Anim_NoteStartedAnimation(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  s->started_clip = clip;
  s->started_time = start;
}

void Anim_StartDribble(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // Once the ended flag is set, a second start does nothing until that flag has been cleared
  // elsewhere.
  if (!s || (s->flag_word1 & DEL::kDribbleEnded)) return;
  s->flag_word1 = (s->flag_word1 | DEL::kDribbling) & ~DEL::kHandBits;
  if (actor->kind == ACTOR_KIND_PLAYER) DEL::dribble_started = 1;
}
int32_t Anim_IsDribbleStarted() { return DEL::dribble_started; }
void Anim_ClearDribbleStarted() { DEL::dribble_started = 0; }

// Returns 1 when the actor has been taken out of this state and 0 otherwise, which includes an
// actor without a scratch. After a 1 the scratch may no longer belong to the dribble, so nothing
// below may run.
int32_t Anim_UpdateDribbleMoveState(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  DRIBBLE_SCRATCH* scratch = TeamAI_DribbleScratch(s);
  if (!scratch) return 0;
  if (!Anim_ActorHoldsBall(actor)) {
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return 1;
  }
  // A requested post-up (or the shot and pass checks) takes the handler
  // out of the dribble before it steps.
  if (Player_UpdateHandlingState(actor)) return 1;
  // Steps the gesture before the stick refresh, because the refresh tests gesture_word to decide
  // whether the controller's stick may overwrite the scratch.
  TeamAI_StepDribbleGesture(actor, scratch);
  Anim_RefreshDribbleStick(actor, scratch);
  const float dt = GameTimer_GetLastStep();
  const DRIBBLE_ENTRY* entry = scratch->entry;
  if (entry && entry->kind == 5) scratch->kind5_timer = std::fmax(scratch->kind5_timer - dt, 0.0f);
  DRIBBLE_TRANSITION_REQUEST r = Anim_BuildDribbleRequest(actor, scratch);
  const uint32_t bits = TeamAI_ChooseDribbleTransition(actor, &r, scratch);
  const DRIBBLE_TRANSITION_ROW* row = nullptr;
  // The !row test stops the loop at the first match. A matching row with a null target plays
  // nothing and falls through to the pending request and the blend step.
  for (int32_t i = 0; entry && entry->transitions && i < entry->transition_count && !row; ++i)
    if (entry->transitions[i].request_mask & bits) row = &entry->transitions[i];
  if (row && row->target) {
    // A requested dribble move that the row answers is taken: it does not
    // start again when the move hands the dribble back.
    if (ACTOR_CONTROLLER* c = actor->controller) {
      // The mapping works on a copy, so the angles in r that start the transition stay as the
      // chooser left them.
      DRIBBLE_TRANSITION_REQUEST mapped = r;
      if (TeamAI_MapDribbleMoveRequest(actor, &mapped, c->requested_move, entry->kind) &&
          (mapped.request_bits & row->request_mask)) {
        c->requested_move = 0;
        if (c->on_move_changed) c->on_move_changed(c, 0);
      }
    }
    TeamAI_PlayDribbleTransition(actor, static_cast<int32_t>(r.stick_to_facing), row, row->start_turn, scratch);
    // Read from the local entry pointer, taken before the transition was played; scratch->entry
    // may by now name the target.
    const int32_t left = entry->kind;
    const int32_t now = scratch->entry ? scratch->entry->kind : -1;
    // The flag becomes 0 just when kind 16 is left with the stick at or above the released limit;
    // any other transition sets it to 1.
    scratch->released = scratch->stick_magnitude >= DRIBBLE_RELEASED_STICK && left == 16 ? 0 : 1;
    // Going from kind 24 to kind 5 starts a one second timer. Reaching kind 5 from another kind
    // keeps the time left, and ending on any other kind clears it.
    scratch->kind5_timer = left == 24 && now == 5 ? 1.0f : now == 5 ? scratch->kind5_timer : 0.0f;
    return 0;
  }
  // The kind comes from a list that callers can install, so it is checked against the table size
  // before it is used as an index.
  if (entry && entry->kind >= 0 && entry->kind < DRIBBLE_KIND_COUNT &&
      (bits & DRIBBLE_CHOICE_TABLE[entry->kind].pending_mask)) {
    scratch->pending_request = bits;
    scratch->pending_argument = static_cast<int32_t>(r.argument_bits);
  }
  // The plain dribbles that started nothing try a contact with the defender ahead.
  const int32_t k = entry ? entry->kind : -1;
  // Without an entry k is -1 and no contact is tried. The default walk and run (25) try one, the
  // default idle (24) does not.
  if ((k >= 0 && k <= 4) || k == 6 || k == 7 || k == 25) TeamAI_TryDribbleContact(actor);
  TeamAI_StepDribbleBlend(scratch, actor, dt, r.stick_to_facing);
  return 0;
}

void MultiAnim_FinishDribble(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  (void)ended;
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  DRIBBLE_SCRATCH* scratch = TeamAI_DribbleScratch(s);
  // Entries with a blend table are driven by the blend step in the update, so the end of a clip
  // means nothing for them.
  if (!scratch || !scratch->entry || scratch->entry->blend_table) return;
  // A move played once hands the dribble back to free movement, whose
  // dispatcher takes the handler on as it does after any move.
  const ANIM_CLIP* clip = Anim_GetDribbleClip(scratch->entry, scratch->mirrored);
  if (clip && !(clip->word_b & ANIM_CLIP_LOOPS)) {
    Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    return;
  }
  // Reached by looping clips and also when no clip resolves; the same entry starts again with its
  // mirror flag kept.
  TeamAI_PlayDribbleEntry(Anim_GetActorFacing(actor), actor, scratch->entry, 0.0f, 0.0f, scratch, scratch->mirrored);
}

int32_t Anim_GetDribbleHandSide(const DRIBBLE_SCRATCH* scratch, float time) {
  const ANIM_CLIP* clip = scratch ? Anim_GetDribbleClip(scratch->entry, scratch->mirrored) : nullptr;
  int32_t side = 25;
  // Stops at the first event later than the given time, so it relies on the event list being in
  // time order.
  for (const ANIM_EVENT* e = clip ? Anim_GetEventList(clip) : nullptr; e && e->time <= time; e = Anim_NextEvent(e))
    if (e->id == 23 || e->id == 24) side = e->id;
  // Events are authored for the unmirrored clip: a last event of 24 in a mirrored entry gives 23.
  // 25 is left as it is, since it names no hand.
  if (side != 25 && scratch->mirrored) side = side == 23 ? 24 : 23;
  return side;
}

void Anim_RefreshDribbleStick(GAME_ACTOR* actor, DRIBBLE_SCRATCH* scratch) {
  if (!scratch) return;
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (c && scratch->gesture_word == 0) {
    scratch->stick_magnitude = c->stick_magnitude;
    scratch->stick_angle = c->stick_angle;
  }
  // Sets the flag but does not clear it, so a short release is remembered after the stick is
  // pushed again. The test also runs on a stick held by a gesture.
  if (scratch->stick_magnitude < DRIBBLE_RELEASED_STICK) scratch->released = 1;
}

// The request bits start at zero here and are filled by the functions the request is passed to.
// Without physics the facing is taken as 0 and the move heading equals it.
DRIBBLE_TRANSITION_REQUEST Anim_BuildDribbleRequest(GAME_ACTOR* actor, const DRIBBLE_SCRATCH* scratch) {
  DRIBBLE_TRANSITION_REQUEST r{};
  if (!actor || !scratch) return r;
  const int32_t facing = actor->physics ? actor->physics->facing : 0;
  const int32_t basket = Rules_GetAngleToBasket(actor);
  const int32_t velocity_heading =
      actor->physics ? static_cast<int32_t>(Util_Atan2Angle16(actor->physics->velocity[0], actor->physics->velocity[2]))
                     : facing;
  // The mask wraps the difference into 0..0xffff: stick 0x1000 against facing 0xF000 gives 0x2000,
  // not a negative number.
  r.stick_to_facing = (scratch->stick_angle - facing) & 0xffff;
  r.stick_to_basket = (scratch->stick_angle - basket) & 0xffff;
  r.move_to_basket = (velocity_heading - basket) & 0xffff;
  r.basket_to_facing = (basket - facing) & 0xffff;
  r.selection_bits = scratch->gait_bits;
  return r;
}
