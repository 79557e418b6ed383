/*
 * Runs the scorebugs of the ladder, drill and training camp games, one static object for each.
 * Every update finds or shows the scene's element, stops if it is not live, and compares the shown
 * word with whether the bar is wanted now to send the in and out events. The two feed bars also
 * move entries from a ring into the on-screen slots while the scene is idle, one an update, so
 * that each line gets its own event. The drills' bar pulls its entries from the drill services,
 * while the camp's are posted to it.
 */
#include "presentation/overlay/scorebug/contest_scorebugs.h"

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/drills_hud.h"

namespace contest_scorebugs_local {

constexpr uint32_t kClearFlags = OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL;
constexpr int32_t kLadderPriority = 8, kCampPriority = 9;
constexpr float kDisplaySeconds = 5.0f;

constexpr int32_t kDrillsPriority = 8;
// The drill kinds that open with the intro panel.
constexpr int32_t kIntroKinds[] = {5, 15, 19};

SCOREBUG_DRILL_SERVICES drill_services;
SCOREBUG_LADDER_PICKUP ladder;
SCOREBUG_DRILLS drills;
SCOREBUG_TRAINING_CAMP camp;

// A null element or an empty service entry drops the event without a word to the caller.
void Send(OVERLAY_ELEMENT* e, uint32_t event) {
  if (e && Overlay_GetScorebugServices().Overlay_SendElementEvent)
    Overlay_GetScorebugServices().Overlay_SendElementEvent(e, event);
}
// Acts just on an element that exists now; the value is not kept for one created later.
void SetPriority(uint32_t scene, int32_t priority) {
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr)) {
    e->draw_priority = priority;
    e->placement_pending = 1;
  }
}
void SetLayout(uint32_t scene, int32_t value) {
  const SCOREBUG_SERVICES& s = Overlay_GetScorebugServices();
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), scene, nullptr);
  if (e && s.Overlay_SetSceneIntValue) s.Overlay_SetSceneIntValue(e, SCOREBUG_LAYOUT_VALUE, value);
}

}  // namespace contest_scorebugs_local

namespace CSL = contest_scorebugs_local;

// A null element and one lacking either scene pointer count as idle, so a caller waiting for idle
// is not held up by them.
int32_t Scorebug_IsSceneIdle(const OVERLAY_ELEMENT* element) {
  if (!element || !element->ui_scene || !element->scene) return 1;
  return Overlay_IsElementAnimating(element->scene) ? 0 : 1;
}

SCOREBUG_BASE* Overlay_GetLadderScorebug() { return &CSL::ladder; }
SCOREBUG_BASE* Overlay_GetDrillsScorebug() { return &CSL::drills; }
// The downcast relies on the drills kind being served by this class; a null answer stays null
// through it.
SCOREBUG_DRILLS* Overlay_GetDrills() {
  return static_cast<SCOREBUG_DRILLS*>(Overlay_GetScorebugOfKind(SCOREBUG_KIND_DRILLS));
}
// The table is copied, so the caller's need not outlive the call; null puts back the empty
// entries.
void Overlay_SetDrillScorebugServices(const SCOREBUG_DRILL_SERVICES* s) {
  CSL::drill_services = s ? *s : SCOREBUG_DRILL_SERVICES{};
}
const SCOREBUG_DRILL_SERVICES& Overlay_GetDrillScorebugServices() { return CSL::drill_services; }
SCOREBUG_BASE* Overlay_GetTrainingCampScorebug() { return &CSL::camp; }
SCOREBUG_TRAINING_CAMP* Overlay_GetTrainingCamp() {
  return static_cast<SCOREBUG_TRAINING_CAMP*>(Overlay_GetScorebugOfKind(SCOREBUG_KIND_TRAINING_CAMP));
}

void SCOREBUG_LADDER_PICKUP::Reset() {
  SCOREBUG_BASE::Reset();
  shown = 0;
}
void SCOREBUG_LADDER_PICKUP::Update(float) {
  OVERLAY_ELEMENT* e = Scorebug_FindOrShowElement(SCOREBUG_LADDER_SCENE, CSL::kClearFlags, 0.0f, CSL::kLadderPriority);
  Scorebug_ShowOrHide(this, e, &shown);
}
int32_t Overlay_LadderScorebugCallback(uint32_t sub_element, int32_t* visible) {
  if (!visible) return 0;
  // Exactly 2 in the rule word picks the two-a-side parts; any other value picks the single other
  // part.
  const int32_t two_a_side = GameType_GetRuleWord(4) == 2 ? 1 : 0;
  int32_t on = 0;
  switch (sub_element) {
    case 0x073b1570u:
    case 0xd6aeca32u: on = two_a_side; break;
    case 0x22002118u: on = !two_a_side; break;
    // An unknown sub-element leaves the caller's visible word untouched.
    default: return 0;
  }
  *visible = on ? -1 : 0;
  return 1;
}

void SCOREBUG_LADDER_PICKUP::SetLayoutValue(int32_t value) { CSL::SetLayout(SCOREBUG_LADDER_SCENE, value); }
void SCOREBUG_LADDER_PICKUP::SetPriority(int32_t value) { CSL::SetPriority(SCOREBUG_LADDER_SCENE, value); }

void SCOREBUG_TRAINING_CAMP::ClearSlots() {
  for (SCOREBUG_CAMP_ENTRY& s : slots) s = {};
  slot_count = 0;
}

void SCOREBUG_TRAINING_CAMP::Reset() {
  SCOREBUG_BASE::Reset();
  shown = 0;
  ring.Clear();
  ClearSlots();
  display_timer = CSL::kDisplaySeconds;
}

// Unlike Reset, this leaves the base class and the display timer as they are.
void SCOREBUG_TRAINING_CAMP::Stop() {
  shown = 0;
  ring.Clear();
  ClearSlots();
}

// The ring holds four entries and is drained one an update at most, so a fifth post before the
// first is popped gets -1 and is lost unless the caller posts it again.
int32_t SCOREBUG_TRAINING_CAMP::PostFeedEntry(int32_t kind, int32_t value, float number) {
  return ring.Push({kind, value, number}) ? 0 : -1;
}

// Clears the lines on screen and not the ring: entries still waiting there come up afterwards. The
// event is sent only if a line was up.
void SCOREBUG_TRAINING_CAMP::ClearFeed() {
  if (slot_count > 0)
    CSL::Send(Overlay_FindElement(Overlay_GetManager(), SCOREBUG_TRAINING_CAMP_SCENE, nullptr),
              SCOREBUG_EVENT_FEED_CLEARED);
  ClearSlots();
  display_timer = 0.0f;
}

// Shifts the later lines down one slot and blanks the last, keeping the used slots packed from 0
// as GetLine expects.
void SCOREBUG_TRAINING_CAMP::RemoveFirstLine() {
  if (slot_count <= 0) return;
  for (int32_t i = 1; i < SCOREBUG_FEED_SLOTS; ++i) slots[i - 1] = slots[i];
  slots[SCOREBUG_FEED_SLOTS - 1] = {};
  --slot_count;
}

const SCOREBUG_CAMP_ENTRY* SCOREBUG_TRAINING_CAMP::GetLine(int32_t index) const {
  return index >= 0 && index < slot_count ? &slots[index] : nullptr;
}

void SCOREBUG_TRAINING_CAMP::Update(float dt) {
  OVERLAY_ELEMENT* e =
      Scorebug_FindOrShowElement(SCOREBUG_TRAINING_CAMP_SCENE, CSL::kClearFlags, SCOREBUG_FOREVER, CSL::kCampPriority);
  // While the element is not live nothing is popped, so posted entries wait in the ring.
  if (!Scorebug_IsElementLive(e)) return;
  const int32_t wanted = IsVisible();
  if (!shown) {
    if (!wanted) return;
    CSL::Send(e, SCOREBUG_EVENT_IN);
    shown = 1;
    // Lines left from before are dropped as the bar comes in; the return puts off the first new
    // line to a later update.
    ClearFeed();
    return;
  }
  if (!wanted) {
    ClearSlots();
    CSL::Send(e, SCOREBUG_EVENT_OUT);
    shown = 0;
    return;
  }
  if (ring.read == -1) {
    // The lines on screen go together when the display time runs out.
    if (slot_count > 0 && display_timer > 0.0f) {
      display_timer -= dt;
      if (display_timer <= 0.0f) {
        ClearSlots();
        CSL::Send(e, SCOREBUG_EVENT_FEED_CLEARED);
      }
    }
  } else if (Scorebug_IsSceneIdle(e)) {
    // With two lines up the entry goes to slot 2 and the count becomes 3; with four up it
    // overwrites slot 3 and the count stays 4.
    const int32_t slot = slot_count < SCOREBUG_FEED_SLOTS ? slot_count++ : SCOREBUG_FEED_SLOTS - 1;
    ring.Pop(&slots[slot]);
    CSL::Send(e, SCOREBUG_EVENT_FEED_LINE_IN);
  }
}

void SCOREBUG_TRAINING_CAMP::SetLayoutValue(int32_t value) { CSL::SetLayout(SCOREBUG_TRAINING_CAMP_SCENE, value); }
void SCOREBUG_TRAINING_CAMP::SetPriority(int32_t value) { CSL::SetPriority(SCOREBUG_TRAINING_CAMP_SCENE, value); }

void SCOREBUG_DRILLS::Clear() {
  shown = intro_shown = 0;
  ring.Clear();
  for (SCOREBUG_DRILL_ENTRY& e : slots) e = {};
  slot_count = 0;
  display_timer = CSL::kDisplaySeconds;
}

void SCOREBUG_DRILLS::Reset() {
  SCOREBUG_BASE::Reset();
  Clear();
}
void SCOREBUG_DRILLS::Stop() { Clear(); }

// The bar needs visibility and a running drill that is not paused. If the display test is missing
// or answers 0 that is enough; if it passes, counter 0 or counter 1 must also be above 0.
int32_t SCOREBUG_DRILLS::Wanted() {
  const SCOREBUG_DRILL_SERVICES& d = CSL::drill_services;
  if (!IsVisible() || !GameType_IsDrillRunning()) return 0;
  if (d.Drill_IsPaused && d.Drill_IsPaused()) return 0;
  if (!d.Drill_TestDisplay || !d.Drill_TestDisplay()) return 1;
  return d.Drill_GetCounter && (d.Drill_GetCounter(0) > 0 || d.Drill_GetCounter(1) > 0) ? 1 : 0;
}

void SCOREBUG_DRILLS::RemoveFirstLine() {
  if (slot_count <= 0) return;
  for (int32_t i = 1; i < SCOREBUG_FEED_SLOTS; ++i) slots[i - 1] = slots[i];
  slots[SCOREBUG_FEED_SLOTS - 1] = {};
  --slot_count;
}

void SCOREBUG_DRILLS::Update(float dt) {
  OVERLAY_ELEMENT* e =
      Scorebug_FindOrShowElement(SCOREBUG_DRILLS_SCENE, CSL::kClearFlags, SCOREBUG_FOREVER, CSL::kDrillsPriority);
  // Returning here or below while the bar is out leaves new events with the manager, since they
  // are taken further down.
  if (!Scorebug_IsElementLive(e)) return;
  const int32_t wanted = Wanted();
  if (!shown) {
    if (wanted) {
      CSL::Send(e, SCOREBUG_EVENT_IN);
      shown = 1;
    }
    return;
  }
  const SCOREBUG_DRILL_SERVICES& d = CSL::drill_services;
  // (1) The manager's new events, the oldest dropped from a full ring.
  if (d.Drill_TakeEvents) {
    SCOREBUG_DRILL_ENTRY taken[SCOREBUG_DRILL_EVENTS] = {};
    const int32_t n = d.Drill_TakeEvents(taken, SCOREBUG_DRILL_EVENTS);
    for (int32_t i = 0; i < n && i < SCOREBUG_DRILL_EVENTS; ++i) {
      // Popping first makes room, so the push cannot fail: ten events taken into an empty ring of
      // eight lose the first two and keep the last eight in order.
      if (ring.write == -1) ring.Pop(nullptr);
      ring.Push(taken[i]);
    }
    // New events restart the full display time for the lines already up as well.
    if (n > 0) display_timer = CSL::kDisplaySeconds;
  }
  // Read once, before this update sends an intro or a line, and used for both; an intro and a line
  // can therefore start in the same update.
  const int32_t idle = Scorebug_IsSceneIdle(e);
  // (2) The intro of the drills that open with one.
  if (wanted && !intro_shown && idle) {
    const int32_t kind = GameType_GetDrillKind();
    for (int32_t k : CSL::kIntroKinds)
      if (k == kind) {
        // Set until the bar is no longer wanted, so the intro comes in once for each time the bar
        // is wanted.
        intro_shown = 1;
        CSL::Send(e, SCOREBUG_EVENT_DRILL_INTRO_IN);
      }
  }
  if (ring.read == -1) {
    // (3) The lines on screen go together when the display time runs out.
    if (slot_count > 0 && display_timer > 0.0f) {
      display_timer -= dt;
      if (display_timer <= 0.0f) {
        for (SCOREBUG_DRILL_ENTRY& s : slots) s = {};
        slot_count = 0;
        CSL::Send(e, SCOREBUG_EVENT_FEED_CLEARED);
      }
    }
  } else if (idle) {
    // (4) One line per idle moment, the fourth slot reused.
    const int32_t slot = slot_count < SCOREBUG_FEED_SLOTS ? slot_count++ : SCOREBUG_FEED_SLOTS - 1;
    // Popping before the event means the slot already holds the line when the scene is told to
    // bring it in.
    ring.Pop(&slots[slot]);
    CSL::Send(e, SCOREBUG_EVENT_FEED_LINE_IN);
    // The seventh word goes back to the manager when the line reaches the screen, not when the
    // event was taken.
    if (d.Drill_ReturnValue) d.Drill_ReturnValue(slots[slot].words[6]);
  }
  // (5) Out: the intro first, then the bar once the scene is idle.
  if (!wanted) {
    // The intro and the bar leave in separate updates. If the bar is wanted again in between,
    // shown is still 1 and no new in event is sent.
    if (intro_shown) {
      intro_shown = 0;
      CSL::Send(e, SCOREBUG_EVENT_DRILL_INTRO_OUT);
    } else if (Scorebug_IsSceneIdle(e)) {
      CSL::Send(e, SCOREBUG_EVENT_OUT);
      shown = 0;
    }
  }
}

int32_t Overlay_DrillsScorebugCallback(uint32_t sub_element, void** texture, int32_t* visible) {
  constexpr uint32_t kMedal = 0x3bfb7084u;
  // All three conditions are checked before anything is written, so a 0 answer leaves both outputs
  // as they were.
  if (sub_element != kMedal || !texture || !visible) return 0;
  *texture = Overlay_GetDrillMedalTexture();
  *visible = *texture ? -1 : 0;
  return 1;
}

void SCOREBUG_DRILLS::SetLayoutValue(int32_t value) { CSL::SetLayout(SCOREBUG_DRILLS_SCENE, value); }
void SCOREBUG_DRILLS::SetPriority(int32_t value) { CSL::SetPriority(SCOREBUG_DRILLS_SCENE, value); }
