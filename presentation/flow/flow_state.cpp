/*
 * Drives a tree of flow states joined by edges. Tick ages the active chain and looks for a reason
 * to leave, TakeTransition picks the next usable edge, and the edge's effect decides when HandOver
 * finishes the old state and enters its successor or child. An edge without an effect hands over
 * at once. The effects are static objects shared by their users, so each remembers only its latest
 * start. A state without a usable edge finishes and marks this in its parent, which can then move
 * on.
 */
#include "presentation/flow/flow_state.h"

#include <cstring>

#include "presentation/overlay/overlay_elements.h"
#include "script/bind/script_bind.h"
#include "script/runtime/rule_instances.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"

namespace flow_state_local {

// Constant-initialised: constructors of other files' static states push
// onto it before any dynamic initialiser of this file runs.
FLOW_STATE* all_states = nullptr;
// Null pointers stand for missing services, so each use tests its pointer first.
FLOW_SERVICES services = {};
FLOW_TRACE_HOOK trace = nullptr;

constexpr int32_t kHoldChannel = 10;
constexpr int32_t kHoldDirectorSlot = 29;
constexpr float kFadeFadeSeconds = 2.0f;
constexpr float kFadeHoldSeconds = 1.5f;
constexpr uint32_t kFadeLayer = 0;
constexpr int32_t kFadeModeOutIn = 2;
constexpr float kWipeSeconds = 2.0f;
constexpr float kLongWipeSeconds = 3.0f;
constexpr int32_t kWipeLayer = 2;
constexpr float kWipeLatest = 1.5f;
// A wipe element's flag word: bit 1 set and bit 2 cleared as it starts.
constexpr uint32_t kWipeStartSet = 0x2u;
constexpr uint32_t kWipeStartClear = 0x4u;
// Parameter kinds of an overlay element's bindings.
constexpr int32_t kParameterTeam = 2;
constexpr int32_t kParameterObject = 6;

// Leaves id, edges, timeout, skipTime and the list link alone. Fields added by a derived class are
// not reset either: its Enter has to do that.
void Clear(FLOW_STATE* s) {
  s->active = 0;
  s->childFinished = 0;
  s->next = nullptr;
  s->parent = nullptr;
  s->activeChild = nullptr;
  s->effect = nullptr;
  s->transitionIndex = 0;
  s->exitRequested = 0;
  s->countdownArmed = 0;
  s->elapsed = 0.0f;
  s->countdown = 0.0f;
}

// Pushed at the front and never taken off again, so a state must live as long as the list is
// walked.
void Link(FLOW_STATE* s) {
  s->nextInAll = all_states;
  all_states = s;
}

// A state reached again through its own `next` or child chain (a broken
// tree) stops the recursion there.
void ResetChain(FLOW_STATE* s, int32_t depth) {
  // The self tests below catch a state linked to itself; the depth limit catches longer loops.
  if (!s || depth > 64) return;
  // The linked states go first, because Clear drops the links that lead to them.
  if (s->next && s->next != s) ResetChain(s->next, depth + 1);
  if (s->activeChild && s->activeChild != s) ResetChain(s->activeChild, depth + 1);
  Clear(s);
}

OVERLAY_ELEMENT* FindShown(uint32_t hash) {
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hash, nullptr);
  // An element that exists but is not visible counts as not shown.
  return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? e : nullptr;
}

void BindPointer(OVERLAY_ELEMENT* e, uint32_t hash, int32_t kind, const void* pointer) {
  OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(&e->parameters, hash);
  if (!p) return;
  p->kind = kind;
  std::memset(p->words, 0, sizeof p->words);
  std::memcpy(p->words, &pointer, sizeof pointer);
}

}  // namespace flow_state_local

namespace FSL = flow_state_local;

// The table is copied, so the caller's need not stay alive; null takes all services away.
void Flow_SetServices(const FLOW_SERVICES* services) { FSL::services = services ? *services : FLOW_SERVICES{}; }
const FLOW_SERVICES& Flow_GetServices() { return FSL::services; }
void Flow_SetTraceHook(FLOW_TRACE_HOOK hook) { FSL::trace = hook; }

// ---- edges ----

FLOW_STATE_TRANSITION::FLOW_STATE_TRANSITION(FLOW_CONDITION condition_in, FLOW_STATE_TRANSITION_EXECUTION* effect_in,
                                             FLOW_STATE* target_in)
    : isChild(0), condition(condition_in), effect(effect_in), target(target_in), exitCodeFilter(0) {}
FLOW_STATE_TRANSITION::~FLOW_STATE_TRANSITION() = default;
int32_t FLOW_STATE_TRANSITION::IsChild() const { return isChild; }

int32_t FLOW_STATE_TRANSITION::IsValid(const FLOW_STATE_TRANSITION* edge, int32_t code) {
  if (!edge) return 0;
  // An edge without a condition is accepted before the target, timeout and filter tests below are
  // reached.
  if (!edge->condition) return 1;
  // A target that is active or still has an effect is in use and cannot be entered a second time.
  if (edge->target && (edge->target->active || edge->target->effect)) return 0;
  // A timeout must lead out of the state, so it does not open a child.
  if (edge->IsChild() && code == FLOW_EXIT_TIMEOUT) return 0;
  // Filter 0 lets each exit code through.
  if (edge->exitCodeFilter != 0 && edge->exitCodeFilter != code) return 0;
  return edge->condition();
}

// ---- effects ----

FLOW_STATE_TRANSITION_EXECUTION::FLOW_STATE_TRANSITION_EXECUTION() : from(nullptr), exitCode(0) {}
FLOW_STATE_TRANSITION_EXECUTION::~FLOW_STATE_TRANSITION_EXECUTION() = default;
void FLOW_STATE_TRANSITION_EXECUTION::Start(FLOW_STATE* from_in, int32_t code) {
  from = from_in;
  exitCode = code;
}
// Once only per start: an effect passed on to a parent is updated again
// there and must not finish its state a second time.
void FLOW_STATE_TRANSITION_EXECUTION::HandOver(FLOW_STATE_TRANSITION_EXECUTION* effect) {
  if (!effect || !effect->from) return;
  FLOW_STATE* from = effect->from;
  // Cleared before the hand-over, not after: the state entered there may start this same shared
  // effect, and its new from must not be wiped.
  effect->from = nullptr;
  FLOW_STATE::HandOver(from, effect->exitCode);
}

int32_t TRANSITION_CUT::Update(float) {
  // Hands over on its first update and is done with it.
  HandOver(this);
  return 1;
}

TRANSITION_FADE_TO_FROM_BLACK::TRANSITION_FADE_TO_FROM_BLACK(float fade_seconds, float hold_seconds)
    : fadeSeconds(fade_seconds), holdSeconds(hold_seconds), handedOver(0) {}

void TRANSITION_FADE_TO_FROM_BLACK::Start(FLOW_STATE* from_in, int32_t code) {
  FLOW_STATE_TRANSITION_EXECUTION::Start(from_in, code);
  const FLOW_SERVICES& s = FSL::services;
  // A fade already running is not restarted. This effect then follows that one and hands over at
  // its halfway point.
  if (!(s.Main_IsScreenFadeActive && s.Main_IsScreenFadeActive())) {
    if (s.Main_StartScreenFade) s.Main_StartScreenFade(FSL::kFadeLayer, FSL::kFadeModeOutIn, FLOW_FADE_COLOUR, fadeSeconds);
    if (s.Main_SetScreenFadeHold) s.Main_SetScreenFadeHold(holdSeconds);
  }
  handedOver = 0;
}

int32_t TRANSITION_FADE_TO_FROM_BLACK::Update(float) {
  const FLOW_SERVICES& s = FSL::services;
  const int32_t running = s.Main_IsScreenFadeActive ? s.Main_IsScreenFadeActive() : 0;
  // Counts as complete when no fade runs or its progress cannot be read, so the state is not left
  // waiting.
  const float progress = running && s.Main_GetScreenFadeProgress ? s.Main_GetScreenFadeProgress() : 1.0f;
  // Without a running fade the hand-over is due at once.
  if (!handedOver && (progress >= 0.5f || !running)) {
    // Set before HandOver, since a state entered there may start this effect again and needs the 0
    // from Start to stand. At progress 0.4 it waits, from 0.5 it hands over, and at 1.0 it is
    // finished.
    handedOver = 1;
    HandOver(this);
  }
  return progress >= 1.0f || !running ? 1 : 0;
}

TRANSITION_WIPE::TRANSITION_WIPE(uint32_t element_hash, float hand_over_time)
    : elementHash(element_hash), handOverTime(hand_over_time), handedOver(0), elapsed(0.0f) {}

void TRANSITION_WIPE::Start(FLOW_STATE* from_in, int32_t code) {
  FLOW_STATE_TRANSITION_EXECUTION::Start(from_in, code);
  handedOver = 0;
  elapsed = 0.0f;
  OVERLAY_MANAGER* m = Overlay_GetManager();
  OVERLAY_ELEMENT* e = FSL::FindShown(elementHash);
  // An element already on screen is used again and only rewound below.
  if (!e) e = Overlay_Show(m, elementHash, FSL::kWipeLayer);
  // No element is no dead end: Update finds none either and hands over at once.
  if (!e) return;
  // The registry's records keep no play direction: they play forwards.
  e->flags |= OVERLAY_FLAG_VISIBLE;
  for (MENU_SCENE_ITEM* item = VelkoMenu_FirstItem(e->layout); item; item = VelkoMenu_NextItem(e->layout, item))
    VelkoMenu_SetItemTime(item, 0.0f);
  e->flags = (e->flags | FSL::kWipeStartSet) & ~FSL::kWipeStartClear;
}

int32_t TRANSITION_WIPE::Update(float dt) {
  elapsed += dt;
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), elementHash, nullptr);
  // The time is worked out from the first layout item on the first update, or 2 seconds without
  // one. It replaces the marker, so later runs keep it.
  if (handOverTime == FLOW_WIPE_TIME_FROM_ELEMENT) {
    const MENU_SCENE_ITEM* item = e ? VelkoMenu_FirstItem(e->layout) : nullptr;
    handOverTime = item ? item->range_end : FSL::kWipeSeconds;
  }
  // Due when the element is gone, its time has passed the mark, or 1.5 times the mark has elapsed:
  // a mark of 2 seconds gives 3 at the latest, even if the element's time stands still.
  if (!handedOver && (!e || Overlay_GetElementTime(e) > handOverTime || elapsed > FSL::kWipeLatest * handOverTime)) {
    handedOver = 1;
    HandOver(this);
  }
  // Looked up again because HandOver ran other states' Exit and Enter, which may have removed the
  // element.
  e = Overlay_FindElement(Overlay_GetManager(), elementHash, nullptr);
  // The wipe normally ends here, when its element is gone or no longer visible.
  if (!e || !(e->flags & OVERLAY_FLAG_VISIBLE)) return 1;
  // A wipe whose scene never came in (its package missing or damaged)
  // draws nothing: past its latest hand-over there is nothing to wait for,
  // and the state holding the effect would never check its exits again.
  return handedOver && e->state != OVERLAY_STATE_READY && elapsed > FSL::kWipeLatest * handOverTime ? 1 : 0;
}

TRANSITION_SUBJECT_WIPE::TRANSITION_SUBJECT_WIPE()
    : TRANSITION_WIPE(FLOW_SUBJECT_WIPE_ELEMENT, FSL::kWipeSeconds),
      subjectObject(nullptr),
      subjectTeamA(nullptr),
      subjectTeamB(nullptr) {}

void TRANSITION_SUBJECT_WIPE::Start(FLOW_STATE* from_in, int32_t code) {
  TRANSITION_WIPE::Start(from_in, code);
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), elementHash, nullptr);
  if (!e) return;
  // The element may still carry the last run's bindings; they go first, or a subject that is null
  // now would keep showing the old one.
  Overlay_FreeParameters(&e->parameters);
  if (subjectObject) FSL::BindPointer(e, FLOW_SUBJECT_OBJECT_PARAMETER, FSL::kParameterObject, subjectObject);
  if (subjectTeamA) FSL::BindPointer(e, FLOW_SUBJECT_TEAM_A_PARAMETER, FSL::kParameterTeam, subjectTeamA);
  if (subjectTeamB) FSL::BindPointer(e, FLOW_SUBJECT_TEAM_B_PARAMETER, FSL::kParameterTeam, subjectTeamB);
}

// Has to come before the effect starts, since Start reads the subjects. It also drops the object,
// so only the teams are bound.
void TRANSITION_SUBJECT_WIPE::SetSubjects(TRANSITION_SUBJECT_WIPE* effect, const TEAMDATA* team_a,
                                          const TEAMDATA* team_b) {
  if (!effect) return;
  effect->subjectTeamA = team_a;
  effect->subjectTeamB = team_b;
  effect->subjectObject = nullptr;
}

// Each getter builds its effect on the first call and returns the same one from then on.
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetCutTransition() {
  static TRANSITION_CUT cut;
  return &cut;
}
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetFadeTransition() {
  static TRANSITION_FADE_TO_FROM_BLACK fade(FSL::kFadeFadeSeconds, FSL::kFadeHoldSeconds);
  return &fade;
}
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetWipeTransition() {
  static TRANSITION_WIPE wipe(FLOW_WIPE_ELEMENT, FSL::kWipeSeconds);
  return &wipe;
}
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetLongWipeTransition() {
  static TRANSITION_WIPE wipe(FLOW_LONG_WIPE_ELEMENT, FSL::kLongWipeSeconds);
  return &wipe;
}
FLOW_STATE_TRANSITION_EXECUTION* Presentation_GetSubjectWipeTransition() {
  static TRANSITION_SUBJECT_WIPE wipe;
  return &wipe;
}

// ---- states ----

FLOW_STATE::FLOW_STATE() : FLOW_STATE(0, nullptr, 0, 0.0f, 0.0f) {}

FLOW_STATE::FLOW_STATE(int32_t id_in, FLOW_STATE_TRANSITION* transitions_in, int32_t count, float timeout_in,
                       float skip_time)
    : transitions(transitions_in),
      transitionCount(transitions_in && count > 0 ? count : 0),
      id(id_in),
      timeout(timeout_in),
      skipTime(skip_time),
      nextInAll(nullptr) {
  FSL::Clear(this);
  FSL::Link(this);
}

FLOW_STATE::~FLOW_STATE() = default;
void FLOW_STATE::Notify() {}
int32_t FLOW_STATE::IsAvailable() { return 1; }
int32_t FLOW_STATE::LeaveOnSkip() {
  // The 1 returned here and below tells CheckExits to stop for this tick; a 0 would let it try the
  // next reason.
  TakeTransition(this, FLOW_EXIT_SKIP);
  return 1;
}
int32_t FLOW_STATE::LeaveOnRequest() {
  TakeTransition(this, FLOW_EXIT_REQUEST);
  return 1;
}
int32_t FLOW_STATE::LeaveOnTimeout() {
  TakeTransition(this, FLOW_EXIT_TIMEOUT);
  return 1;
}
int32_t FLOW_STATE::LeaveOnCountdown() {
  TakeTransition(this, FLOW_EXIT_COUNTDOWN);
  return 1;
}
int32_t FLOW_STATE::LeaveNow() {
  TakeTransition(this, FLOW_EXIT_DECIDED);
  return 1;
}

void FLOW_STATE::Reset(FLOW_STATE* state) { FSL::ResetChain(state, 0); }

void FLOW_STATE::ResetAll() {
  // Clears each state without calling Exit, so what an active state holds is not released here.
  for (FLOW_STATE* s = FSL::all_states; s; s = s->nextInAll) Reset(s);
}

FLOW_STATE* FLOW_STATE::FirstOfAll() { return FSL::all_states; }

void FLOW_STATE::EnterState(FLOW_STATE* state, FLOW_STATE* parent) {
  if (!state) return;
  state->active = 0;
  state->childFinished = 0;
  // Leftovers of an earlier stay are reset while the links to them still exist; Clear drops those
  // links next.
  if (state->next && state->next != state) Reset(state->next);
  if (state->activeChild && state->activeChild != state) Reset(state->activeChild);
  FSL::Clear(state);
  // Active and the links to the parent must be set before Enter, because Enter may leave at once,
  // and TakeTransition ignores an inactive state.
  state->active = 1;
  state->parent = parent;
  if (parent) {
    parent->activeChild = state;
    parent->childFinished = 0;
  }
  ScriptBind_RaiseGameEventEx(DIRECTOR_EVENT_FLOW_STATE_START);
  if (FSL::trace) FSL::trace(state, 1, -1);
  state->Enter();
}

void FLOW_STATE::Finish(FLOW_STATE* state, int32_t code) {
  if (!state) return;
  if (FLOW_STATE* child = state->activeChild) {
    // Children finish before their parent, with the same code. A child that was chosen but is
    // neither active nor under an effect is only unlinked, without an Exit.
    if (child != state && (child->active || child->effect)) Finish(child, code);
    state->activeChild = nullptr;
  }
  if (FLOW_STATE* parent = state->parent) {
    parent->activeChild = nullptr;
    // Tells the parent that a child has ended, which bars further child edges until a sequence's
    // Update or a new child clears it.
    parent->childFinished = 1;
  }
  // A state without a successor leaves its running effect to the parent, which takes no further
  // edge until that effect is done.
  if (state->effect) {
    if (state->next) state->next->effect = state->effect;
    else if (state->parent) state->parent->effect = state->effect;
  }
  // Cleared before Exit, so a LeaveNow from inside Exit does nothing. The next link stays, so Exit
  // can see whether a successor follows.
  state->active = 0;
  state->childFinished = 0;
  if (FSL::trace) FSL::trace(state, 0, code);
  state->Exit(code);
}

// An effect taken in this tick is first updated in the next: a cut enters
// the new state one frame after its edge was taken.
void FLOW_STATE::Tick(FLOW_STATE* state, float dt) {
  if (!state) return;
  // Remembered before anything runs, to tell an effect that was already running from one taken or
  // inherited during this tick.
  FLOW_STATE_TRANSITION_EXECUTION* const running = state->effect;
  if (state->active) {
    state->elapsed += dt;
    // Time stops for the countdown while something holds it, but elapsed goes on.
    if (state->countdownArmed && !IsHeld()) state->countdown -= dt;
    // A state with a child leaves the exit checks to that child, so its own timeout is not looked
    // at meanwhile. With an effect running it has its exit already.
    if (state->activeChild) Tick(state->activeChild, dt);
    else if (!state->effect) CheckExits(state);
    // Tested again, since the child's tick or the exit check may have finished this state.
    if (state->active) state->Update(dt);
  }
  if (state->effect && state->effect == running && state->effect->Update(dt)) state->effect = nullptr;
}

// Reasons are tried in a fixed order: request, skip, countdown, timeout. The first one that is
// handled ends the check.
int32_t FLOW_STATE::CheckExits(FLOW_STATE* state) {
  if (!state) return 0;
  if (!state->activeChild) {
    if (state->exitRequested) {
      // Used up before the call, so one request causes one attempt.
      state->exitRequested = 0;
      if (state->LeaveOnRequest()) return 1;
    }
    const FLOW_SERVICES& s = FSL::services;
    // The time is compared first, so the press is not polled before skipTime.
    if (state->elapsed >= state->skipTime && s.Player_PollSkipPress && s.Player_PollSkipPress(nullptr, 0, 0)) {
      if (state->LeaveOnSkip()) return 1;
    }
    // Waits for more than a second in the state and for nothing to hold it. With 1.5 seconds armed
    // and speech over the first 4, it comes due at about 5.5.
    if (state->countdownArmed && state->elapsed > 1.0f && state->countdown <= 0.0f && !IsHeld()) {
      state->countdownArmed = 0;
      if (state->LeaveOnCountdown()) return 1;
    }
  }
  // Reached at equality too, so a timeout of 0 leaves at the first check.
  if (state->elapsed >= state->timeout && state->LeaveOnTimeout()) return 1;
  return 0;
}

void FLOW_STATE::TakeTransition(FLOW_STATE* state, int32_t code) {
  if (!state || !state->active) return;
  const FLOW_STATE_TRANSITION* taken = nullptr;
  // The index is kept between calls and only grows, so an edge passed over is not tried again in
  // this stay. If edge 0 fails and edge 1 is taken, the next call starts at 2.
  while (state->transitionIndex >= 0 && state->transitionIndex < state->transitionCount) {
    const FLOW_STATE_TRANSITION* edge = &state->transitions[state->transitionIndex];
    const bool child_ok = !edge->IsChild() || (!state->activeChild && !state->childFinished);
    // An edge back to the same state is refused, and the target must answer exactly 1 to be
    // available.
    const bool target_ok = edge->target != state && (!edge->target || edge->target->IsAvailable() == 1);
    if (child_ok && target_ok && FLOW_STATE_TRANSITION::IsValid(edge, code)) {
      taken = edge;
      break;
    }
    ++state->transitionIndex;
  }
  if (!taken) {
    // Out of edges: this is how a sequence ends and how control returns to its parent.
    Finish(state, code);
    return;
  }
  // Moved on before the effect or the hand-over starts, so a call made from inside them does not
  // take the same edge again.
  ++state->transitionIndex;
  if (taken->target && taken->IsChild()) {
    // The parent stays active above its child and has no successor for now.
    state->activeChild = taken->target;
    state->next = nullptr;
  } else if (taken->target) {
    state->activeChild = nullptr;
    state->next = taken->target;
  } else {
    state->activeChild = nullptr;
    state->next = nullptr;
  }
  state->effect = taken->effect;
  if (state->effect) {
    // The state stays active until the effect hands over from its own Update.
    state->effect->Start(state, code);
    return;
  }
  HandOver(state, code);
}

void FLOW_STATE::HandOver(FLOW_STATE* state, int32_t code) {
  if (!state) return;
  // Going down to a child finishes nothing: the state stays active and becomes the child's parent.
  if (state->activeChild) {
    EnterState(state->activeChild, state);
    return;
  }
  // Both are read before Finish, whose Exit can run code that changes the links. The successor
  // then gets the same parent.
  FLOW_STATE* successor = state->next;
  FLOW_STATE* parent = state->parent;
  Finish(state, code);
  if (successor) EnterState(successor, parent);
}

void FLOW_STATE::RequestExit(FLOW_STATE* state) {
  if (!state) return;
  int32_t depth = 0;
  while (state->activeChild && state->activeChild != state && depth++ < 64) state = state->activeChild;
  // Set on the deepest child, since exits are checked there, and acted on at a later check, not
  // here.
  state->exitRequested = 1;
}

void FLOW_STATE::NotifyActive(FLOW_STATE* state) {
  if (!state || !state->active) return;
  // Children are told before their parent.
  if (state->activeChild && state->activeChild != state) NotifyActive(state->activeChild);
  state->Notify();
}

int32_t FLOW_STATE::IsHeld() {
  const FLOW_SERVICES& s = FSL::services;
  if (s.Audio_IsSequencePlaying && s.Audio_IsSequencePlaying()) return 1;
  if (Script_IsChannelBusy(FSL::kHoldChannel)) return 1;
  if (s.Camera_IsDirectorRequestActive && s.Camera_IsDirectorRequestActive(FSL::kHoldDirectorSlot)) return 1;
  return 0;
}

// By default a state waits for speech exactly while its countdown is armed.
int32_t FLOW_STATE::WaitsForSpeech() { return countdownArmed; }

int32_t FLOW_STATE::IsWaitingForSpeech(FLOW_STATE* root) {
  const FLOW_SERVICES& s = FSL::services;
  if (!root || !root->active) return 0;
  int32_t waits = 0, depth = 0;
  FLOW_STATE* leaf = root;
  for (FLOW_STATE* state = root; state && state->active && depth++ < 64; state = state->activeChild) {
    // One waiting state anywhere in the active chain is enough.
    waits |= state->WaitsForSpeech();
    leaf = state;
    if (state->activeChild == state) break;
  }
  if (!waits) return 0;
  // Only the deepest state's skipTime counts: a skip press after it means the wait is given up.
  const int32_t skipping =
      leaf->elapsed >= leaf->skipTime && s.Player_PollSkipPress && s.Player_PollSkipPress(nullptr, 0, 0);
  return skipping ? 0 : 1;
}

// While a sibling edge's effect runs the edge is taken but not handed over
// yet: walking on would finish the state under the effect, which then
// finishes it a second time.
void FLOW_STATE_SEQUENCE::Enter() { LeaveNow(); }
void FLOW_STATE_SEQUENCE::Update(float) {
  if (activeChild || effect) return;
  // Lifts the bar on child edges, so the next child can follow; children thus run one after
  // another until no edge is left and the sequence finishes.
  childFinished = 0;
  LeaveNow();
}

void FLOW_STATE_PARENT::Enter() { LeaveNow(); }
void FLOW_STATE_PARENT::Update(float) {
  // Unlike a sequence it keeps childFinished set, so once a child has ended only an edge out is
  // left, or the state finishes.
  if (!activeChild && !effect) LeaveNow();
}
