// The training camp's tutorial overlay: a fifteen-step machine that decides
// which of four panels are up, what the coach says, which drill (lesson
// 0..8) and item the training-camp driver runs next and how the users'
// buttons move through a lesson; gameplay reports results into it. The
// panels, the driver, the drill data and the input come through a services
// table. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "gameplay/drills/training_camp.h"

constexpr int32_t TUTORIAL_STEPS = 15;
constexpr int32_t TUTORIAL_DRILLS = 9;
constexpr int32_t TUTORIAL_PAGE_ITEMS = 9;
constexpr int32_t TUTORIAL_CONTROLLER_SLOTS = 10;
constexpr int32_t TUTORIAL_TEAM_ID = 513;

// The panels and the coach panel's items.
constexpr uint32_t TUTORIAL_INTRO_PANEL = 0x8F7AC3A4u;
constexpr uint32_t TUTORIAL_PROMPT_PANEL = 0x61EF95E7u;
constexpr uint32_t TUTORIAL_COACH_PANEL = 0x12FF3042u;
constexpr uint32_t TUTORIAL_TEXT_PANEL = 0x901235F6u;
// The text panel's second value beside "TEXT".
constexpr uint32_t TUTORIAL_TEXT_SECOND_VALUE = 0x56596664u;
constexpr uint32_t TUTORIAL_COACH_ITEM = 0xD7F522D3u;
constexpr uint32_t TUTORIAL_PRACTICE_MARKER = 0x6175D370u;
constexpr uint32_t TUTORIAL_BUBBLE_ITEM = 0x5A013A32u;
// Item events.
constexpr uint32_t TUTORIAL_EVENT_BUBBLE_CUE = 0xE66978D4u;
constexpr uint32_t TUTORIAL_EVENT_BUBBLE_SHOW = 0x70FE6AFEu;
constexpr uint32_t TUTORIAL_EVENT_PRACTICE_START = 0x59C73B53u;
constexpr uint32_t TUTORIAL_EVENT_COACH_PRACTICE = 0x1A940A2Du;
constexpr uint32_t TUTORIAL_EVENT_PRACTICE_END = 0xCF502979u;
constexpr uint32_t TUTORIAL_EVENT_COACH_RETURN = 0x8C031807u;
// Text-panel texts and the titles.
constexpr uint32_t TUTORIAL_TEXT_DEMONSTRATION = 1049;
constexpr uint32_t TUTORIAL_TEXT_RESULT_A = 1047;
constexpr uint32_t TUTORIAL_TEXT_RESULT_B = 1046;
constexpr uint32_t TUTORIAL_TEXT_FEEDBACK = 1048;
constexpr uint32_t TUTORIAL_TITLE_WELCOME = 0x04A437A0u;
constexpr uint32_t TUTORIAL_TITLE_FINISHED = 0xDED5A78Au;

// Buttons of a slot's pressed mask.
constexpr uint32_t TUTORIAL_BUTTON_CONFIRM = 0x1u;
constexpr uint32_t TUTORIAL_BUTTON_BACK = 0x2u;
constexpr uint32_t TUTORIAL_BUTTON_2 = 0x4u;
constexpr uint32_t TUTORIAL_BUTTON_LEFT = 0x1000400u;
constexpr uint32_t TUTORIAL_BUTTON_RIGHT = 0x2000800u;

struct TUTORIAL_STATE {
  int32_t step;
  int32_t previous_step;
  float time_in_step;
  int32_t active;
  int32_t bubble_shown;
  int32_t result_pending;
  int32_t demo_request;
  uint32_t coach_text;
  int32_t coach_text_has_subject;
  int32_t last_text_index;
  int32_t drill;
  int32_t item;
  void* menu_to_close;
  int32_t advance_request;
  int32_t coach_text_pending;
};

// A step's row: the time before the confirm button advances (-1: the
// button has no effect there) and the time after which it advances by
// itself (-1: never).
struct TUTORIAL_STEP_ROW {
  float confirm_after;
  float advance_after;
};
// Steps 1..15; null for any other.
const TUTORIAL_STEP_ROW* Overlay_GetTutorialStepRow(int32_t step);

// A coach text of an item's list: the camp drills' own record.
using TUTORIAL_COACH_LINE = TRAINING_CAMP_COACH_LINE;

// What the tutorial asks: the training-camp driver, the drill data, the
// panels, the training-camp scorebug, the users' input, the match frame and
// the random generator. Empty entries do nothing or answer 0.
struct TUTORIAL_SERVICES {
  // The driver.
  void (*Driver_SetUpItem)(int32_t drill, int32_t item) = nullptr;
  void (*Driver_ShowInstructions)(int32_t drill, int32_t item) = nullptr;
  void (*Driver_Demonstrate)(int32_t drill, int32_t item) = nullptr;
  void (*Driver_StartPractice)(int32_t drill, int32_t item) = nullptr;
  void (*Driver_ScoreItem)(int32_t drill, int32_t item) = nullptr;
  void (*Driver_EnterFreePlay)(int32_t drill) = nullptr;
  void (*Driver_Resume)() = nullptr;
  // The drill data: items, done flags, the item's coach lines, the drill
  // record's requirement and text, and the resetting of a drill's
  // progress.
  int32_t (*Drill_GetItemCount)(int32_t drill) = nullptr;
  int32_t (*Drill_IsItemDone)(int32_t drill, int32_t item) = nullptr;
  int32_t (*Drill_GetCoachLines)(int32_t drill, int32_t item, const TUTORIAL_COACH_LINE** lines) = nullptr;
  int32_t (*Drill_IsRequirementMet)(int32_t drill) = nullptr;
  uint32_t (*Drill_GetRecordText)(int32_t drill) = nullptr;
  uint32_t (*Drill_GetTitleText)(int32_t drill) = nullptr;
  uint32_t (*Drill_GetItemNameText)(int32_t drill, int32_t item) = nullptr;
  void (*Drill_ResetProgress)(int32_t drill) = nullptr;
  // The panels: present and live, busy, brought in or out, closed; item
  // events; the text panel with its text and priority; a menu closed.
  int32_t (*Panel_IsLive)(uint32_t panel) = nullptr;
  int32_t (*Panel_IsBusy)(uint32_t panel) = nullptr;
  void (*Panel_Show)(uint32_t panel, int32_t in) = nullptr;
  void (*Panel_SendItemEvent)(uint32_t item, uint32_t event) = nullptr;
  void (*Panel_ShowItem)(uint32_t item, int32_t in) = nullptr;
  void (*Panel_ShowText)(uint32_t first_text, uint32_t second_text, int32_t priority) = nullptr;
  void (*Panel_CloseText)() = nullptr;
  void (*Panel_CloseMenu)(void* menu) = nullptr;
  // The training-camp scorebug.
  void (*Scorebug_Show)(int32_t shown) = nullptr;
  void (*Scorebug_Update)() = nullptr;
  int32_t (*Scorebug_IsBusy)() = nullptr;
  int32_t (*Scorebug_IsHidden)() = nullptr;
  void (*Scorebug_ClearFeed)() = nullptr;
  // A slot's new presses and their consumption.
  uint32_t (*Input_GetPressed)(int32_t slot) = nullptr;
  void (*Input_Consume)(int32_t slot, uint32_t mask) = nullptr;
  int32_t (*Main_IsMatchUpdating)() = nullptr;
  // 1 in a training-camp game (the set-up's practice with the lessons).
  int32_t (*GameMode_IsTrainingCamp)() = nullptr;
  // A value of the shared random generator.
  uint32_t (*Util_NextRandom)() = nullptr;
};
void Overlay_SetTutorialServices(const TUTORIAL_SERVICES* services);
const TUTORIAL_SERVICES& Overlay_GetTutorialServices();

TUTORIAL_STATE* Overlay_GetTutorialState();
// The data panels' start: the tutorial starts in a training-camp game
// whose roster holds the training-camp team; any other game, even on a
// roster that ships the team, leaves it off.
void Overlay_StartTutorialIfTrainingCamp(int32_t roster_has_camp_team);
void Overlay_StartTutorial();
void Overlay_EndTutorial();
void Overlay_UpdateTutorial(float dt);
void Overlay_HandleTutorialInput();
void Overlay_AdvanceTutorialStep();
void Overlay_ChooseNextDrill();
uint32_t Overlay_ChooseCoachText(int32_t item);
void Overlay_SetTutorialCoachText();
void Overlay_ShowDrillBanner();

// Gameplay's reports: a request that acts only in steps 4 and 5, one that
// acts only in step 10, the practice result (step 11, second argument 0),
// a result that always advances, and the feedback text.
void Overlay_RequestTutorialSetUpAdvance();
void Overlay_RequestTutorialResultAdvance();
void Overlay_ReportTutorialPractice(int32_t result, int32_t second);
void Overlay_ReportTutorialResult(int32_t result);
void Overlay_ShowTutorialFeedback();
// A menu opened over the lesson: step 14 (the step it came from kept as
// the previous one), whose confirm button closes the menu.
void Overlay_SetTutorialMenuToClose(void* menu);

// The coach panel's text: the coach text, with the current item's name as
// its argument when the text takes one.
void Overlay_FormatCoachText(KZSTRINGBUFFER* pipe);

// Queries of the text parameters, the subject resolvers and the ball code.
int32_t Overlay_IsTutorialStepDrillChoice();
uint32_t Overlay_GetTutorialTitle();
// The side texts by the two menu buttons (1 start, 0 select) while the
// tutorial runs: start pauses the lesson, select goes back to the drill
// choice; 0 otherwise.
uint32_t Overlay_GetTutorialSideText(int32_t start);
uint32_t Overlay_GetTutorialDrillText();
int32_t Overlay_GetTutorialDrill();
int32_t Overlay_GetTutorialItem();
int32_t Overlay_IsTutorialBubbleShown();
int32_t Overlay_IsTutorialDrillComplete(int32_t drill);
int32_t Overlay_AreAllTutorialDrillsComplete();
// The current item clamped to the drill's items, -1 when the drill has
// none; the index within the visible page of nine.
int32_t Overlay_GetTutorialCurrentItem();
// Done and total items of a drill, and over all nine.
void Overlay_GetTutorialDrillPair(int32_t drill, int32_t* done, int32_t* total);
void Overlay_CountTutorialItems(int32_t* done, int32_t* total);
uint32_t Overlay_GetTutorialDrillTitle(int32_t drill);
uint32_t Overlay_GetTutorialItemName(int32_t item);
int32_t Overlay_IsTutorialItemDone(int32_t item);
int32_t Overlay_GetTutorialItemByIndex(int32_t index);

// The controller model's stick knob: its travel in the controller's plane
// for a deflection (centred up to 0.3, the full 8 units at 1.0) and the
// offset along the stick angle plus a quarter turn.
float Overlay_GetStickKnobTravel(float deflection);
void Overlay_GetStickKnobOffset(float deflection, int32_t angle16, float* x, float* y);
