/*
 * Offers career goals during a match and manages the menu screen that presents them. Each update
 * looks for a suitable break in play, asks the career callback for a goal, and on success clears
 * the overlay and pushes the screen. The menu events then bind the screen's scene, retry while its
 * package loads, and release both on exit. The element handler records when the screen is up, and
 * the step functions lead from an optional introduction to the goal list. Nothing is offered until
 * the start call has armed the module for a career match.
 */
#include "presentation/overlay/panels/dynamic_goals.h"

#include <cmath>

#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/career/dynamic_goal_offers.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_screen_scene.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

namespace dynamic_goals_local {

constexpr int32_t kCareerLeagueMode = 3;
constexpr int32_t kDeadBallState = 8;
constexpr int32_t kFreeThrowState = 14;
constexpr uint32_t kShow = 0x923C763Fu;
constexpr uint32_t kRootBits = 0x3u;

struct STATE {
  int32_t armed;
  int32_t attached;
  int32_t intro_shown;
  int32_t trigger_kind;
  // 0 before the first advance, 1 on the introduction, 2 on the goal list.
  int32_t step;
  float last_offer_clock;
  // Tells whether last_offer_clock is valid; without it the cleared value 0 could pass for an
  // offer made at clock 0.
  int32_t offered;
  KZUIELEMENT* root;  // the attached screen's
};
STATE state;
DYNAMIC_GOALS_SERVICES services;
DYNAMIC_GOALS_ELEMENT_HANDLER handler;

const DYNAMIC_GOALS_SERVICES& S() { return services; }
bool Ask(int32_t (*f)()) { return f && f(); }
float Clock() { return S().Rules_GetGameClock ? S().Rules_GetGameClock() : 0.0f; }

// The trigger kind of the game state, -1 for no offer.
int32_t TriggerKind() {
  const int32_t game_state = GameType_GetCurrentStateId();
  if (game_state == kDeadBallState) {
    if (!S().Rules_GetClockState || S().Rules_GetClockState() != 3) return -1;
    // An exact comparison: the clock must stand precisely at the period's end value.
    if (S().Rules_GetPeriodEndClock && Clock() == S().Rules_GetPeriodEndClock()) return 3;
    const bool happened = S().Replay_HasPossessionEvent && S().Replay_HasPossessionEvent(DYNAMIC_GOALS_EVENT_ID);
    return happened ? 0 : 1;
  }
  if (game_state == kFreeThrowState) return Ask(S().Rules_IsCareerShooterAtLine) ? 2 : -1;
  return -1;
}

// Changes only the panel's visible flag, so the panel stays open behind the goals screen and
// Detach can bring it back.
void SetSubstitutionPanelVisible(int32_t visible) {
  if (!Overlay_IsSubstitutionPanelUp()) return;
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SUBSTITUTION_PANEL_ELEMENT, nullptr)) {
    if (visible) e->flags |= OVERLAY_FLAG_VISIBLE;
    else e->flags &= ~OVERLAY_FLAG_VISIBLE;
  }
}

}  // namespace dynamic_goals_local

namespace DGL = dynamic_goals_local;

DYNAMIC_GOALS_SERVICES& Overlay_GetDynamicGoalsServices() { return DGL::services; }

DYNAMIC_GOALS_ELEMENT_HANDLER* Overlay_GetDynamicGoalsHandler() { return &DGL::handler; }

void DYNAMIC_GOALS_ELEMENT_HANDLER::Attach(KZUIELEMENT* root) {
  if (root) root->flags = static_cast<uint16_t>(root->flags | DGL::kRootBits);
  // Set before the indicator update below, so that the indicator already finds the screen up.
  DGL::state.attached = 1;
  DGL::state.root = root;
  // The indicator's gate hides it while the screen is up.
  Overlay_UpdateRatingIndicator(0.0f);
  DGL::SetSubstitutionPanelVisible(0);
}

void DYNAMIC_GOALS_ELEMENT_HANDLER::Detach(KZUIELEMENT*) {
  DGL::state.attached = 0;
  DGL::state.root = nullptr;
  // The next time the screen opens it starts from step 0; intro_shown is kept, so the introduction
  // is not repeated for that reason.
  DGL::state.step = 0;
  DGL::SetSubstitutionPanelVisible(1);
}

namespace dynamic_goals_local {
// The handler screens shown now, a record each (kept apart from the
// module's state: a bound scene outlives a new match's clear), and
// whether the goals screen holds its package.
constexpr int32_t kScreens = 4;
// A record with screen 0 is free.
MENU_SCREEN_SCENE scenes[kScreens];
int32_t package_held;

const MENU_DEFINITION* Top(MENU_PROCESS* process) { return VelkoMenu_GetCurrentMenu(process); }
MENU_SCREEN_SCENE* Scene(uint32_t screen) {
  for (MENU_SCREEN_SCENE& s : scenes)
    if (screen && s.screen == screen) return &s;
  return nullptr;
}
int32_t PackageLoading(uint32_t screen) {
  return screen == DYNAMIC_GOALS_SCREEN && package_held && S().GameMode_IsScreenPackageLoading
             ? S().GameMode_IsScreenPackageLoading(screen)
             : 0;
}
// Accepts null and does nothing for a bound scene, so the update event can call it on every pass
// until the bind succeeds.
void Bind(MENU_SCREEN_SCENE* s) {
  if (s && !s->bound) VelkoMenu_BindScreenScene(s, s->screen, PackageLoading(s->screen));
}
void Unbind(uint32_t screen) {
  if (MENU_SCREEN_SCENE* s = Scene(screen)) {
    VelkoMenu_UnbindScreenScene(s);
    *s = MENU_SCREEN_SCENE{};
  }
  // Outside the scene test, because the package can be held before any scene was recorded; without
  // this it would stay held.
  if (screen == DYNAMIC_GOALS_SCREEN && package_held) {
    package_held = 0;
    if (S().GameMode_ReleaseScreenPackage) S().GameMode_ReleaseScreenPackage(screen);
  }
}

void EnterScreen(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = Top(process);
  // A repeated enter event keeps the existing record instead of taking a second one. When all four
  // records are in use, the screen gets no scene.
  if (!menu || Scene(menu->name_hash)) return;
  for (MENU_SCREEN_SCENE& s : scenes)
    if (!s.screen) {
      s.screen = menu->name_hash;
      return Bind(&s);
    }
}
// A scene whose package was still loading on entry.
void UpdateScreen(MENU_PROCESS* process) {
  if (const MENU_DEFINITION* menu = Top(process)) Bind(Scene(menu->name_hash));
}
// Takes the screen from the current menu, so it relies on the leaving menu still being on top when
// the exit event arrives.
void LeaveScreen(MENU_PROCESS* process) {
  if (const MENU_DEFINITION* menu = Top(process)) Unbind(menu->name_hash);
}
void DrawScreenBehind(MENU_PROCESS* process) {
  const MENU_DEFINITION* menu = Top(process);
  // Looks the handler up by the menu's name, so one event table serves different screens; a menu
  // without a registered handler draws nothing here.
  if (ELEMENT_HANDLER* h = menu ? UI_FindElementHandler(menu->name_hash) : nullptr) h->DrawBehind();
}
void PressNext() { VelkoMenu_PostScreenSceneEvent(Scene(DYNAMIC_GOALS_SCREEN), DYNAMIC_GOALS_NEXT); }

constexpr MENU_EVENT kMenuEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&EnterScreen>},
                                      {MENU_EVENT_UPDATE, MENU_CALLS<&UpdateScreen>},
                                      {MENU_EVENT_EXIT, MENU_CALLS<&LeaveScreen>},
                                      {MENU_EVENT_PRE_DRAW, MENU_CALLS<&DrawScreenBehind>},
                                      {0, nullptr}};
constexpr MENU_EVENT kGoalsEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&EnterScreen>},
                                       {MENU_EVENT_UPDATE, MENU_CALLS<&UpdateScreen>},
                                       {MENU_EVENT_EXIT, MENU_CALLS<&LeaveScreen>},
                                       {MENU_EVENT_PRE_DRAW, MENU_CALLS<&DrawScreenBehind>},
                                       {MENU_EVENT_CONFIRM, MENU_CALLS<&PressNext>},
                                       {0, nullptr}};
constexpr MENU_DEFINITION kMenu = {.name_hash = DYNAMIC_GOALS_SCREEN,
                                   .events = kGoalsEvents,
                                   .hook = &VelkoMenu_StandardScreenHook,
                                   .flags = MENU_FLAG_BACK_POPS | MENU_FLAG_CONFIRM};
}  // namespace dynamic_goals_local

const MENU_EVENT* Overlay_GetHandlerScreenEvents() { return DGL::kMenuEvents; }
const MENU_DEFINITION* Overlay_GetDynamicGoalsMenu() { return &DGL::kMenu; }

int32_t DYNAMIC_GOALS_ELEMENT_HANDLER::DrawBehind() {
  if (DGL::S().Main_OnMatchScreenDraw) DGL::S().Main_OnMatchScreenDraw();
  return 1;
}

void Overlay_StartDynamicGoals() {
  // Cleared before the career test, so in other modes the module stays unarmed and its update
  // returns at once.
  DGL::state = DGL::STATE{};
  if (GameMode_GetLeagueMode() != DGL::kCareerLeagueMode || !DGL::Ask(DGL::S().GameMode_HasScheduledGame)) return;
  // Lies outside the 0 to 3 that TriggerKind returns, so it marks that no goal has been offered
  // yet.
  DGL::state.trigger_kind = 4;
  // A new match: the career engine's offers start again.
  GameMode_ResetDynamicGoalOffers();
  UI_RegisterElementHandler(&DGL::handler);
  DGL::state.armed = 1;
}

void Overlay_EndDynamicGoals() {
  // The scene goes before its package can.
  DGL::Unbind(DYNAMIC_GOALS_SCREEN);
  // Unregisters only what an armed start registered.
  if (DGL::state.armed) UI_UnregisterElementHandler(&DGL::handler);
  DGL::state = DGL::STATE{};
}

void Overlay_UpdateDynamicGoals(float) {
  DGL::STATE& s = DGL::state;
  if (!s.armed || DGL::Ask(DGL::S().Replay_IsReelPlaying)) return;
  const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), DYNAMIC_GOALS_ELEMENT, nullptr);
  // A goals element that is already showing blocks a further offer; a hidden one does not.
  if (e && !(e->flags & OVERLAY_FLAG_HIDDEN)) return;
  const int32_t kind = DGL::TriggerKind();
  if (kind < 0) return;
  const float clock = DGL::Clock();
  // The distance counts in both directions, since the clock can also jump upwards when a period
  // begins. A difference of exactly the spacing still blocks.
  if (s.offered && std::fabs(s.last_offer_clock - clock) <= DYNAMIC_GOALS_OFFER_SPACING) return;
  // Noted before the career callback answers, so a refusal also starts the waiting time and the
  // callback is not asked again on every update.
  s.offered = 1;
  s.last_offer_clock = clock;
  const int32_t period = DGL::S().Rules_GetCurrentPeriod ? DGL::S().Rules_GetCurrentPeriod() : 0;
  const int32_t stat = DGL::S().Career_OfferDynamicGoal ? DGL::S().Career_OfferDynamicGoal(kind, period) : 0;
  if (!stat) return;
  s.trigger_kind = kind;
  Overlay_HideAll(Overlay_GetManager(), 1);
  if (DGL::S().Camera_ResetDirector) DGL::S().Camera_ResetDirector();
  Overlay_SetRatingStatOverride(stat);
  // The package is acquired before the push, so that the enter event can already see whether it is
  // loading. One still held is not acquired twice.
  if (!DGL::package_held && DGL::S().GameMode_AcquireScreenPackage)
    DGL::package_held = DGL::S().GameMode_AcquireScreenPackage(DYNAMIC_GOALS_SCREEN, DYNAMIC_GOALS_PACKAGE);
  if (DGL::S().VelkoMenu_PushGoalsScreen) DGL::S().VelkoMenu_PushGoalsScreen();
}

void Overlay_AdvanceDynamicGoals() {
  DGL::STATE& s = DGL::state;
  if (s.step == 0) {
    const bool record = DGL::Ask(DGL::S().Career_HasUserRecord);
    // With a user record, the career's own flag decides whether the introduction is due; without
    // one, intro_shown limits it to once per match.
    const bool due = record ? !DGL::Ask(DGL::S().Career_GetGoalsIntroSeen) : !s.intro_shown;
    if (due) {
      s.step = 1;
      s.intro_shown = 1;
    } else {
      s.step = 2;
    }
  } else if (s.step == 1) {
    // Marked as seen only on moving past the introduction. If the screen closes during step 1, a
    // user with a record gets the introduction again next time.
    if (DGL::Ask(DGL::S().Career_HasUserRecord) && DGL::S().Career_SetGoalsIntroSeen) DGL::S().Career_SetGoalsIntroSeen();
    s.step = 2;
  }
}

void Overlay_ReplayDynamicGoalsAnimation() {
  KZUIELEMENT* root = DGL::state.root;
  // There is nothing to replay before the first advance or without an attached root.
  if (!root || DGL::state.step == 0) return;
  const uint32_t animation = DGL::state.step == 1 ? DGL::kShow : DYNAMIC_GOALS_LIST_ANIMATION;
  VelkoMenu_SendEventToSubtree(VelkoMenu_GetUiSystem(), root, 0, animation);
}

int32_t Overlay_IsDynamicGoalsScreenUp() { return DGL::state.attached; }
int32_t Overlay_GetDynamicGoalsStep() { return DGL::state.step; }
int32_t Overlay_GetDynamicGoalsTriggerKind() { return DGL::state.trigger_kind; }
int32_t Overlay_IsDynamicGoalsArmed() { return DGL::state.armed; }
