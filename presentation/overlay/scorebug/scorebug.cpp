/*
 * Picks one scorebug object from the game type's rule word, resets it and passes the game's
 * update, visibility, hold, layout and priority calls on to it. The manager holds that choice, and
 * while it is inactive the forwarding calls do nothing and the queries that go through it return 0
 * or null. Starting must therefore come before any other call has an effect, and stopping clears
 * the manager again. The Scorebug_ helpers work on elements, shown flags and banner timers that
 * the caller owns and passes in. Engine calls that scorebugs need sit in one replaceable service
 * table.
 */
#include "presentation/overlay/scorebug/scorebug.h"

#include "audio/sound/positioned_sounds.h"
#include "camera/core/camera_module.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_hub.h"
#include "presentation/overlay/scorebug/contest_scorebugs.h"
#include "presentation/overlay/scorebug/era_scorebugs.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "render/effects/fullscreen_effects.h"
#include "script/bind/script_value.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace scorebug_local {

int32_t PackageLoaded() {
  return GameMode_IsSharedResourceReady(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), OVERLAY_PACKAGE_SCOREBUG);
}

// A hold placed on an ancestor timer counts the same as one on the clock itself. With no game
// clock timer the answer is 0, not held.
int32_t GameClockHeld() {
  const GameTimer* timer = Rules_GetGameClockTimer();
  return timer && (timer->timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR)) ? 1 : 0;
}

void PlayNamedSound(uint32_t name_hash) {
  Audio_PlaySound(name_hash, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr);
}

void GetScreenSize(float* width, float* height) {
  if (width) *width = static_cast<float>(Gfx_GetBackBufferWidth());
  if (height) *height = static_cast<float>(Gfx_GetBackBufferHeight());
}

// Into the value database of the scene instance's root node.
void SetSceneIntValue(OVERLAY_ELEMENT* element, uint32_t name_hash, int32_t value) {
  // Without a scene instance and its database the value is dropped, not kept for later.
  if (!element || !element->scene || !element->scene->database) return;
  const UI_VALUE v = UI_VALUE::Int(value);
  element->scene->database->Set(name_hash, &v);
}

SCOREBUG_SERVICES Defaults() {
  SCOREBUG_SERVICES s;
  s.GameMode_GetLocalOptionB = &GameMode_GetLocalOptionB;
  s.GameMode_IsOverrideEnabled = &GameMode_IsOverrideEnabled;
  s.CourtEval_IsDrillFlag2Set = &CourtEval_IsDrillFlag2Set;
  s.GameMode_GetPlayType = &GameMode_GetPlayType;
  s.GameMode_GetPlayTypeOption = &GameMode_GetPlayTypeOption;
  s.GameMode_GetLeagueMode = &GameMode_GetLeagueMode;
  s.Overlay_IsPresentationBlocked = &Overlay_IsPresentationBlocked;
  s.Rules_GetShotClock = &Rules_GetShotClock;
  s.Rules_GetGameClock = &Rules_GetGameClock;
  s.Rules_IsGameClockHeld = &GameClockHeld;
  // Wrapped in a lambda because the table hands the holder out as an untyped pointer, good for
  // identity and null tests.
  s.Rules_GetBallHolder = [] { return static_cast<const void*>(Rules_GetBallHolder()); };
  s.Overlay_SendElementEvent = &Overlay_SendElementEvent;
  s.VelkoMenu_FindUiResource = &VelkoMenu_FindUiResource;
  s.Overlay_IsScorebugPackageLoaded = &PackageLoaded;
  s.Audio_PlayNamedSound = &PlayNamedSound;
  s.Camera_IsGameplayCameraActive = &Camera_IsGameplayCameraActive;
  s.Gfx_GetScreenSize = &GetScreenSize;
  s.Overlay_SetSceneIntValue = &SetSceneIntValue;
  return s;
}
SCOREBUG_SERVICES services = Defaults();

// The kind table: the object each value of rule word 5 selects. Kinds
// without an object (0 and 5) leave the manager inactive.
struct KIND_ROW {
  int32_t kind;
  SCOREBUG_BASE* (*object)();
};
constexpr KIND_ROW KINDS[SCOREBUG_KINDS] = {
    {0, nullptr},
    {1, &Overlay_GetMainGameScorebug},
    {2, &Overlay_GetStreetScorebug},
    {3, &Overlay_GetStreetScorebug},
    {4, &Overlay_GetLadderScorebug},
    {5, nullptr},
    {6, &Overlay_GetDrillsScorebug},
    {7, &Overlay_GetHorseScorebug},
    {8, &Overlay_GetTrainingCampScorebug},
    {9, &Overlay_GetSixtiesScorebug},
    {10, &Overlay_GetSixtiesScorebug},
    {11, &Overlay_GetEightiesScorebug},
    {12, &Overlay_GetTwentyOneScorebug},
};
// Starting a scorebug indexes KINDS directly with the rule word, so row i must describe kind i. A
// row added out of order stops the build here instead of selecting the wrong object.
static_assert([] {
  for (int32_t i = 0; i < SCOREBUG_KINDS; ++i)
    if (KINDS[i].kind != i) return false;
  return true;
}());

// The kind is recorded even when it selects no object, so it can be nonzero while active is 0 and
// current is null.
struct MANAGER {
  int32_t active;
  int32_t kind;
  SCOREBUG_BASE* current;
};
MANAGER manager = {};

SCOREBUG_BASE* Current() { return manager.active ? manager.current : nullptr; }

}  // namespace scorebug_local

namespace SBL = scorebug_local;

// A count of 1 means a freshly reset scorebug starts hidden, until the count comes down to 0.
void SCOREBUG_BASE::Reset() {
  hide_count = 1;
  hold = 0;
}

// Both conditions must agree: a count of 0 with any nonzero hold is still hidden. A count below 0
// is treated like 0.
int32_t SCOREBUG_BASE::IsVisible() { return hide_count <= 0 && hold == 0 ? 1 : 0; }

OVERLAY_ELEMENT* Scorebug_FindOrShowElement(uint32_t name_hash, uint32_t clear_flags, float lifetime,
                                            int32_t priority) {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  // An element that already exists is returned untouched; the flags, lifetime and priority below
  // apply only to one created by this call.
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(m, name_hash, nullptr)) return e;
  OVERLAY_ELEMENT* e = Overlay_Show(m, name_hash, 1);
  if (!e) return nullptr;
  e->flags &= ~clear_flags;
  // A lifetime of 0 or less leaves the display time the new element already has.
  if (lifetime > 0.0f) e->display_time_left = lifetime;
  e->draw_priority = priority;
  e->placement_pending = 1;
  return e;
}

// Ready state alone is not enough: the element also needs a scene or a layout, unless it is
// flagged hidden, in which case neither is required.
int32_t Scorebug_IsElementLive(const OVERLAY_ELEMENT* element) {
  if (!element || element->state != OVERLAY_STATE_READY) return 0;
  return element->scene || element->layout || (element->flags & OVERLAY_FLAG_HIDDEN) ? 1 : 0;
}

void Scorebug_ShowOrHide(SCOREBUG_BASE* scorebug, OVERLAY_ELEMENT* element, int32_t* shown) {
  // While the element is not live, the shown flag stays as it is, so the change is still pending
  // and its event goes out on a later call once the element is live.
  if (!scorebug || !shown || !Scorebug_IsElementLive(element)) return;
  const int32_t visible = scorebug->IsVisible();
  if (!*shown && visible) {
    if (SBL::services.Overlay_SendElementEvent) SBL::services.Overlay_SendElementEvent(element, SCOREBUG_EVENT_IN);
    *shown = 1;
  } else if (*shown && !visible) {
    if (SBL::services.Overlay_SendElementEvent) SBL::services.Overlay_SendElementEvent(element, SCOREBUG_EVENT_OUT);
    *shown = 0;
  }
}

// Runs the two stages one after the other and returns the event due in this step, or 0. With first
// 1.0, second 2.0 and dt 0.5, the second call returns the show event and the sixth the hide event.
// Time left over when the first stage ends is not taken from the second. If only second is set, no
// show event comes from here, just the final hide.
uint32_t Scorebug_StepBanner(float* first, float* second, float dt) {
  if (*first > 0.0f) {
    *first -= dt;
    if (*first > 0.0f) return 0;
    *first = 0.0f;
    return *second > 0.0f ? SCOREBUG_EVENT_BANNER_SHOW : SCOREBUG_EVENT_BANNER_HIDE;
  }
  if (*second > 0.0f) {
    *second -= dt;
    if (*second > 0.0f) return 0;
    *second = 0.0f;
    return SCOREBUG_EVENT_BANNER_HIDE;
  }
  return 0;
}

// Ends a banner early in either stage. The hide event is returned only if a timer was still
// running, so repeated calls yield 0.
uint32_t Scorebug_EndBanner(float* first, float* second) {
  if (*first <= 0.0f && *second <= 0.0f) return 0;
  *first = *second = 0.0f;
  return SCOREBUG_EVENT_BANNER_HIDE;
}

// The table is copied, so the caller's need not outlive the call. Null restores the defaults.
void Overlay_SetScorebugServices(const SCOREBUG_SERVICES* s) { SBL::services = s ? *s : SBL::Defaults(); }
const SCOREBUG_SERVICES& Overlay_GetScorebugServices() { return SBL::services; }

void Overlay_StartScorebug() {
  SBL::manager = {};
  const uint32_t word = GameType_GetRuleWord(SCOREBUG_RULE_WORD);
  SBL::manager.kind = static_cast<int32_t>(word);
  // A kind outside the table selects nothing, as kinds 0 and 5 do.
  if (word >= static_cast<uint32_t>(SCOREBUG_KINDS) || !SBL::KINDS[word].object) return;
  SBL::manager.current = SBL::KINDS[word].object();
  // Reset runs before active is set, so forwarding calls made from inside it find no current
  // scorebug.
  SBL::manager.current->Reset();
  SBL::manager.active = 1;
}

// Can be called repeatedly: a running scorebug is left alone. A kind without an object stays
// inactive, so the rule word is read again on the next call while the option is on.
void Overlay_EnsureScorebugStarted() {
  if (SBL::manager.active) return;
  if (SBL::services.GameMode_GetLocalOptionB && SBL::services.GameMode_GetLocalOptionB()) Overlay_StartScorebug();
}

void Overlay_StopScorebug() {
  // The object must be stopped before the manager is cleared, since clearing loses the pointer to
  // it.
  if (SCOREBUG_BASE* s = SBL::Current()) s->Stop();
  SBL::manager = {};
}

void Overlay_UpdateScorebug(float dt) {
  if (SCOREBUG_BASE* s = SBL::Current()) s->Update(dt);
}
void Overlay_LateUpdateScorebug() {
  if (SCOREBUG_BASE* s = SBL::Current()) s->LateUpdate();
}
int32_t Overlay_IsScorebugVisible() {
  SCOREBUG_BASE* s = SBL::Current();
  return s ? s->IsVisible() : 0;
}
void Overlay_ShowScorebug() {
  if (SCOREBUG_BASE* s = SBL::Current()) s->Show();
}
void Overlay_HideScorebug() {
  if (SCOREBUG_BASE* s = SBL::Current()) s->Hide();
}
void Overlay_SetScorebugHold(uint32_t value) {
  if (SCOREBUG_BASE* s = SBL::Current()) s->SetHold(value);
}
// A result of 0 means either no hold or no running scorebug.
uint32_t Overlay_GetScorebugHold() {
  SCOREBUG_BASE* s = SBL::Current();
  return s ? s->GetHold() : 0;
}
void Overlay_SetScorebugLayoutValue(int32_t value) {
  if (SCOREBUG_BASE* s = SBL::Current()) s->SetLayoutValue(value);
}
void Overlay_SetScorebugPriority(int32_t priority) {
  // Only the low byte counts, read as signed: 0x109 becomes 9 and is accepted, while 0xFF becomes
  // -1 and is ignored.
  const int32_t p = static_cast<int8_t>(priority & 0xFF);
  if (p < 0 || p > 9) return;
  if (SCOREBUG_BASE* s = SBL::Current()) s->SetPriority(p);
}
SCOREBUG_BASE* Overlay_GetScorebug() { return SBL::Current(); }
SCOREBUG_BASE* Overlay_GetScorebugOfKind(int32_t kind) {
  // The active test matters because the kind is also kept for kinds without an object. Kinds that
  // share an object stay distinct: asking for 3 while 2 runs gives null.
  return SBL::manager.active && SBL::manager.kind == kind ? SBL::manager.current : nullptr;
}
int32_t Overlay_GetScorebugKind() { return SBL::manager.kind; }
int32_t Overlay_IsScorebugActive() { return SBL::manager.active; }

int32_t Overlay_ScriptGetScorebugKind(SCRIPT_VALUE* slot) {
  if (slot) Script_SetNumberValue(slot, SBL::manager.kind);
  return 1;
}

// Routes by the kind passed in, which need not be the running one; hence the null tests on the
// typed getters.
void Overlay_PassScorebugUiEvent(int32_t kind, uint32_t, uint32_t value, int32_t selection) {
  constexpr uint32_t kFirstLineTaken = 0x141ad814u;
  switch (kind) {
    case SCOREBUG_KIND_MAIN_GAME: Overlay_RouteScorebugUiEvent(value); break;
    case SCOREBUG_KIND_EIGHTIES:
      if (SCOREBUG_EIGHTIES* s = Overlay_GetEighties(); s && value == SCOREBUG_UI_PANELS_FINISHED)
        s->ClearFinishedChannels();
      break;
    case SCOREBUG_KIND_DRILLS:
      if (SCOREBUG_DRILLS* s = Overlay_GetDrills(); s && value == kFirstLineTaken) s->RemoveFirstLine();
      break;
    case SCOREBUG_KIND_TRAINING_CAMP:
      if (SCOREBUG_TRAINING_CAMP* s = Overlay_GetTrainingCamp(); s && value == kFirstLineTaken) s->RemoveFirstLine();
      break;
    case SCOREBUG_KIND_TWENTY_ONE:
      if (SCOREBUG_TWENTY_ONE* s = Overlay_GetTwentyOne(); s && value == SCOREBUG_UI_TWENTY_ONE_REFRESH)
        s->RefreshPlayer(selection >= 1 && selection <= 4 ? selection : 0);
      break;
    default: break;
  }
}

void Overlay_InitScorebugs() {
  // The kind starts over from the rules (HORSE's field, 21's players), its
  // show and hide nesting and its hold kept.
  if (SCOREBUG_BASE* s = SBL::Current()) {
    // Saved first because Reset sets the count back to 1 and the hold to 0, which would hide a
    // visible scorebug and lose the balance of outstanding show and hide calls.
    const int32_t hide_count = s->hide_count;
    const uint32_t hold = s->hold;
    s->Stop();
    s->Reset();
    s->hide_count = hide_count;
    s->hold = hold;
  }
}
// Unlike Overlay_StopScorebug, this leaves the manager active with its kind and object, so later
// calls still reach the stopped scorebug.
void Overlay_ShutdownScorebugs() {
  if (SCOREBUG_BASE* s = SBL::Current()) s->Stop();
}
