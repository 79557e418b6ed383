// The dynamic-goals screen: in career games, at a stoppage the career
// engine may offer the user's player a short-term goal; the screen
// "DynamicGoals" then opens (an introduction once, then the goal list)
// and keeps the rating indicator and the substitution panel out of its
// way while attached. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "ui/menu/element_handler.h"

struct KZUIELEMENT;

constexpr uint32_t DYNAMIC_GOALS_SCREEN = 0x528E802Cu;
constexpr uint32_t DYNAMIC_GOALS_ELEMENT = 0x418C4480u;
constexpr uint32_t DYNAMIC_GOALS_ADVANCE = 0x049B34B5u;
constexpr uint32_t DYNAMIC_GOALS_LIST_ANIMATION = 0x219DF1F6u;
// The screen's UI event to the game and its "HIDE" value (replay the
// step's animation).
constexpr uint32_t DYNAMIC_GOALS_UI_EVENT = 0x41B24087u;
constexpr uint32_t DYNAMIC_GOALS_REPLAY = 0x920C269Fu;
// The scene's next press, and the screen's UI package.
constexpr uint32_t DYNAMIC_GOALS_NEXT = Util_HashNameConst("GOALS_NEXT");
constexpr const char16_t* DYNAMIC_GOALS_PACKAGE = u"DynamicGoals.iff";
constexpr float DYNAMIC_GOALS_OFFER_SPACING = 5.0f;
constexpr int32_t DYNAMIC_GOALS_EVENT_ID = 104;

// The screen's handler, registered while the module is armed: attach
// marks the screen's root and keeps the rating indicator and the
// substitution panel out of the way, detach brings them back; the match
// is drawn behind the screen.
class DYNAMIC_GOALS_ELEMENT_HANDLER final : public ELEMENT_HANDLER {
 public:
  void Attach(KZUIELEMENT* root) override;
  void Detach(KZUIELEMENT* root) override;
  int32_t Handles(uint32_t screen) const override { return screen == DYNAMIC_GOALS_SCREEN ? 1 : 0; }
  int32_t DrawBehind() override;
};
DYNAMIC_GOALS_ELEMENT_HANDLER* Overlay_GetDynamicGoalsHandler();

// The screen as a menu of its name: entering binds the screen's UI scene
// (the tree of its name) with the screen's registered handler attached to
// it, or on a later update once the package the push asked for has
// loaded (a missing or failed package: attached with no scene); leaving
// detaches the handler, takes the scene off the display and gives the
// package back; the draw before the menu's own asks the handler to draw
// behind it, back pops. The goals screen's confirm presses next in its
// scene. The events but the confirm serve any menu named after a
// handler's screen (the super-sim's too).
struct MENU_DEFINITION;
struct MENU_EVENT;
const MENU_DEFINITION* Overlay_GetDynamicGoalsMenu();
const MENU_EVENT* Overlay_GetHandlerScreenEvents();

// What the screen asks of the rest of the program; null entries answer
// no game, no goal, nothing pressed.
struct DYNAMIC_GOALS_SERVICES {
  int32_t (*GameMode_HasScheduledGame)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  // The rules' clock state word, the game clock and the period's end value.
  int32_t (*Rules_GetClockState)() = nullptr;
  float (*Rules_GetGameClock)() = nullptr;
  float (*Rules_GetPeriodEndClock)() = nullptr;
  int32_t (*Replay_HasPossessionEvent)(int32_t id) = nullptr;
  // The free-throw shooter is the career player, the shooter words agree
  // and the shooter's check passes.
  int32_t (*Rules_IsCareerShooterAtLine)() = nullptr;
  // The career engine's goal for a trigger kind and period: its stat id
  // (0: none offered).
  int32_t (*Career_OfferDynamicGoal)(int32_t kind, int32_t period) = nullptr;
  int32_t (*Rules_GetCurrentPeriod)() = nullptr;
  void (*Camera_ResetDirector)() = nullptr;
  void (*VelkoMenu_PushGoalsScreen)() = nullptr;
  // The screen's UI package: asked for before the push (1 when asked),
  // still loading, given back when the screen goes.
  int32_t (*GameMode_AcquireScreenPackage)(uint32_t screen, const char16_t* path) = nullptr;
  int32_t (*GameMode_IsScreenPackageLoading)(uint32_t screen) = nullptr;
  void (*GameMode_ReleaseScreenPackage)(uint32_t screen) = nullptr;
  // The first user's record: present, and its introduction flag.
  int32_t (*Career_HasUserRecord)() = nullptr;
  int32_t (*Career_GetGoalsIntroSeen)() = nullptr;
  void (*Career_SetGoalsIntroSeen)() = nullptr;
  void (*Main_OnMatchScreenDraw)() = nullptr;
};
DYNAMIC_GOALS_SERVICES& Overlay_GetDynamicGoalsServices();

void Overlay_StartDynamicGoals();
void Overlay_EndDynamicGoals();
void Overlay_UpdateDynamicGoals(float dt);
int32_t Overlay_IsDynamicGoalsScreenUp();
void Overlay_AdvanceDynamicGoals();
void Overlay_ReplayDynamicGoalsAnimation();
int32_t Overlay_GetDynamicGoalsStep();
int32_t Overlay_GetDynamicGoalsTriggerKind();
int32_t Overlay_IsDynamicGoalsArmed();
