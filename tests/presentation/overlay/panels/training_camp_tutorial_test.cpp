// The training camp's tutorial: its step machine over a camp of the
// test's own (nine drills of a few items, done flags the driver's scoring
// sets), the driver calls a lesson makes through steps 1 to 15 against a
// recorded trace, the confirm times, the drill choice, the coach's lines
// and the controller model's knob travel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "presentation/overlay/panels/training_camp_tutorial.h"

namespace training_camp_tutorial_test {

struct CAMP {
  int32_t items[TUTORIAL_DRILLS] = {2, 2, 2, 2, 2, 2, 2, 1, 1};
  int32_t done[TUTORIAL_DRILLS][4] = {};
  int32_t requirement_met[TUTORIAL_DRILLS] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  uint32_t pressed[TUTORIAL_CONTROLLER_SLOTS] = {};
  uint32_t consumed[TUTORIAL_CONTROLLER_SLOTS] = {};
  uint32_t random = 0;
  int32_t camp_game = 1;
  std::vector<std::string> trace;  // driver calls and step changes
  std::vector<std::string> panels;
  TUTORIAL_COACH_LINE lines[3] = {{101, 0}, {102, 1}, {103, 0}};
};
CAMP camp;

void Log(const std::string& s) { camp.trace.push_back(s); }
std::string N(int32_t a, int32_t b) { return std::to_string(a) + " " + std::to_string(b); }

TUTORIAL_SERVICES Services() {
  TUTORIAL_SERVICES s;
  s.Driver_SetUpItem = [](int32_t d, int32_t i) { Log("set up " + N(d, i)); };
  s.Driver_ShowInstructions = [](int32_t d, int32_t i) { Log("instructions " + N(d, i)); };
  s.Driver_Demonstrate = [](int32_t d, int32_t i) { Log("demonstrate " + N(d, i)); };
  s.Driver_StartPractice = [](int32_t d, int32_t i) { Log("practise " + N(d, i)); };
  // Scoring marks the item done, as the camp's data does.
  s.Driver_ScoreItem = [](int32_t d, int32_t i) {
    Log("score " + N(d, i));
    camp.done[d][i] = 1;
  };
  s.Driver_EnterFreePlay = [](int32_t d) { Log("free play " + std::to_string(d)); };
  s.Driver_Resume = [] { Log("resume"); };
  s.Drill_GetItemCount = [](int32_t d) { return camp.items[d]; };
  s.Drill_IsItemDone = [](int32_t d, int32_t i) { return camp.done[d][i]; };
  s.Drill_GetCoachLines = [](int32_t, int32_t, const TUTORIAL_COACH_LINE** lines) {
    *lines = camp.lines;
    return 3;
  };
  s.Drill_IsRequirementMet = [](int32_t d) { return camp.requirement_met[d]; };
  s.Drill_GetTitleText = [](int32_t d) { return 900u + static_cast<uint32_t>(d); };
  s.Panel_IsLive = [](uint32_t) { return 1; };
  s.Panel_Show = [](uint32_t panel, int32_t in) {
    camp.panels.push_back((panel == TUTORIAL_INTRO_PANEL    ? std::string("intro")
                           : panel == TUTORIAL_PROMPT_PANEL ? std::string("prompt")
                                                            : std::string("coach")) +
                          (in ? " in" : " out"));
  };
  s.Panel_ShowText = [](uint32_t a, uint32_t b, int32_t p) {
    camp.panels.push_back("text " + std::to_string(a) + "/" + std::to_string(b) + " at " + std::to_string(p));
  };
  s.Panel_CloseText = [] { camp.panels.push_back("text closed"); };
  s.Panel_CloseMenu = [](void*) { camp.panels.push_back("menu closed"); };
  s.Scorebug_IsHidden = [] { return 1; };
  s.Input_GetPressed = [](int32_t slot) { return camp.pressed[slot]; };
  s.Input_Consume = [](int32_t slot, uint32_t mask) { camp.consumed[slot] |= mask; };
  s.Util_NextRandom = [] { return camp.random; };
  s.GameMode_IsTrainingCamp = [] { return camp.camp_game; };
  return s;
}

struct Tutorial : ::testing::Test {
  void SetUp() override {
    camp = CAMP{};
    const TUTORIAL_SERVICES s = Services();
    Overlay_SetTutorialServices(&s);
  }
  void TearDown() override {
    Overlay_EndTutorial();
    Overlay_SetTutorialServices(nullptr);
  }
  static TUTORIAL_STATE& T() { return *Overlay_GetTutorialState(); }
  // Frames of dt with nothing pressed, for the seconds given.
  static void Wait(float seconds, float dt = 0.05f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
  static void Frame(float dt = 0.05f) {
    const int32_t before = T().step;
    Overlay_UpdateTutorial(dt);
    if (T().step != before) Log("step " + std::to_string(T().step));
  }
  // A press of slot 3 on the next frame.
  static void Press(uint32_t mask) {
    camp.pressed[3] = mask;
    Frame();
    camp.pressed[3] = 0;
  }
  static void CompleteDrills(int32_t below) {
    for (int32_t d = 0; d < below; ++d)
      for (int32_t i = 0; i < camp.items[d]; ++i) camp.done[d][i] = 1;
  }
};

TEST_F(Tutorial, ALessonFromTheIntroThroughTheLastDrillToTheCampsEndAgainstItsTrace) {
  CompleteDrills(7);  // drills 7 and 8 left, one item each
  Overlay_StartTutorialIfTrainingCamp(0);
  EXPECT_EQ(T().active, 0) << "no camp team, no tutorial";
  camp.camp_game = 0;
  Overlay_StartTutorialIfTrainingCamp(1);
  EXPECT_EQ(T().active, 0) << "another game on a roster with the camp's team";
  camp.camp_game = 1;
  Overlay_StartTutorialIfTrainingCamp(1);
  ASSERT_EQ(T().step, 1);
  Frame();  // the panels are live
  Wait(2.0f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 2 -> 3: drill 7 chosen
  Wait(2.0f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 3 -> 4
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 4 -> 6
  Wait(4.05f);                     // 6 -> 7 by itself
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 7 -> 8
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 8 -> 11
  Press(TUTORIAL_BUTTON_2);        // the demonstration again: 8
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 8 -> 11
  Overlay_ReportTutorialPractice(0, 0);
  Frame();          // 11 -> 9: no result
  Wait(4.05f);      // 9 -> 11 by itself
  Overlay_ReportTutorialResult(1);
  Frame();          // 11 -> 10: scored
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 10 -> 5: the drill is complete
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 5 -> 12
  int menu = 0;
  Overlay_SetTutorialMenuToClose(&menu);  // 12 -> 14
  Log("step " + std::to_string(T().step));
  Frame();
  Press(TUTORIAL_BUTTON_CONFIRM);  // closes the menu, stays
  Press(TUTORIAL_BUTTON_BACK);     // 14 -> 12
  Overlay_ReportTutorialResult(1);
  Frame();  // 12 -> 10
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 10 past the end of drill 7 -> 13
  Wait(3.05f);                     // 13 -> 3 on drill 8
  Wait(2.0f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 3 -> 4
  Overlay_RequestTutorialSetUpAdvance();
  Frame();  // 4 -> 6 on gameplay's request
  Wait(4.05f);
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 7 -> 8
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 8 -> 11
  Overlay_ReportTutorialResult(1);
  Frame();  // 11 -> 10
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 10 -> 5
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 5 -> 12
  Overlay_ReportTutorialResult(1);
  Frame();  // 12 -> 10
  Wait(0.8f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 10 past the end of drill 8 -> 15
  Wait(2.0f);
  Press(TUTORIAL_BUTTON_CONFIRM);  // 15 -> 3
  const std::vector<std::string> expected = {
      "step 2", "step 3", "set up 7 0", "step 4", "step 6", "instructions 7 0", "step 7", "demonstrate 7 0",
      "step 8", "practise 7 0", "step 11", "demonstrate 7 0", "step 8", "practise 7 0", "step 11", "step 9",
      "practise 7 0", "step 11", "score 7 0", "step 10", "set up 7 0", "step 5", "free play 7", "step 12",
      "step 14", "step 12", "resume", "score 7 0", "step 10", "step 13", "step 3", "set up 8 0", "step 4",
      "step 6", "instructions 8 0", "step 7", "demonstrate 8 0", "step 8", "practise 8 0", "step 11",
      "score 8 0", "step 10", "set up 8 0", "step 5", "free play 8", "step 12", "resume", "score 8 0",
      "step 10", "step 15", "step 3"};
  EXPECT_EQ(camp.trace, expected);
  EXPECT_EQ(T().drill, 8);
  EXPECT_EQ(Overlay_GetTutorialTitle(), 0u);
  // The panels: the intro in at the start and for the camp's end.
  ASSERT_GE(camp.panels.size(), 4u);
  EXPECT_EQ(camp.panels[0], "intro in");
  EXPECT_EQ(camp.panels[3], "intro in");
  EXPECT_NE(std::find(camp.panels.begin(), camp.panels.end(), "menu closed"), camp.panels.end());
  EXPECT_NE(std::find(camp.panels.begin(), camp.panels.end(), "text 1049/1049 at 9"), camp.panels.end());
  EXPECT_NE(std::find(camp.panels.begin(), camp.panels.end(), "text 1047/1046 at 5"), camp.panels.end());
  EXPECT_NE(std::find(camp.panels.begin(), camp.panels.end(), "text 907/907 at 5"), camp.panels.end())
      << "drill 7's banner in free play";
  EXPECT_EQ(camp.consumed[3] & (TUTORIAL_BUTTON_CONFIRM | TUTORIAL_BUTTON_BACK | TUTORIAL_BUTTON_2),
            TUTORIAL_BUTTON_CONFIRM | TUTORIAL_BUTTON_BACK | TUTORIAL_BUTTON_2);
}

TEST_F(Tutorial, ConfirmWaitsForItsStepsTimeAndTheDrillChoiceMovesOnlyOnceAllAreComplete) {
  Overlay_StartTutorial();
  T().step = 4;
  Wait(0.5f);
  Press(TUTORIAL_BUTTON_CONFIRM);
  EXPECT_EQ(T().step, 4) << "0.5 s into step 4";
  Wait(0.25f);
  Press(TUTORIAL_BUTTON_CONFIRM);
  EXPECT_EQ(T().step, 6) << "at 0.8 s";

  // Left and right in step 3 keep the drill until every drill is complete.
  T().step = 3;
  T().drill = 4;
  Press(TUTORIAL_BUTTON_LEFT);
  Press(TUTORIAL_BUTTON_RIGHT);
  EXPECT_EQ(T().drill, 4);
  CompleteDrills(TUTORIAL_DRILLS);
  Press(0x400u);  // the left mask's second bit
  EXPECT_EQ(T().drill, 3);
  T().drill = 0;
  Press(TUTORIAL_BUTTON_LEFT);
  EXPECT_EQ(T().drill, 8) << "wraps";
  Press(TUTORIAL_BUTTON_RIGHT);
  EXPECT_EQ(T().drill, 0);
  // Shoulder presses are spent as their consumed forms.
  Press(0x40000u | 0x80000u | 0x2000u);
  EXPECT_EQ(camp.consumed[3] & 0xC0000u, 0u);
  EXPECT_EQ(camp.consumed[3] & 0x2C00u, 0x2C00u);
  // Inside the match update nothing moves.
  TUTORIAL_SERVICES s = Services();
  s.Main_IsMatchUpdating = [] { return 1; };
  Overlay_SetTutorialServices(&s);
  T().step = 6;
  T().time_in_step = 10.0f;
  Frame();
  EXPECT_EQ(T().step, 6);
}

TEST_F(Tutorial, TheNextDrillAndTheCoachsLines) {
  Overlay_StartTutorial();
  // The first drill with items left, at its done count.
  camp.done[0][0] = camp.done[0][1] = 1;
  camp.done[1][0] = 1;
  Overlay_ChooseNextDrill();
  EXPECT_EQ(N(T().drill, T().item), "1 1");
  // A drill whose items are done but whose record is not met: one past.
  camp.done[1][1] = 1;
  camp.requirement_met[1] = 0;
  Overlay_ChooseNextDrill();
  EXPECT_EQ(N(T().drill, T().item), "1 3");
  // All complete: drill 0.
  camp.requirement_met[1] = 1;
  CompleteDrills(TUTORIAL_DRILLS);
  Overlay_ChooseNextDrill();
  EXPECT_EQ(N(T().drill, T().item), "0 0");

  // The item's lines: the ones without the retry flag in turn, a retry one
  // while a result is pending.
  T().step = 9;
  T().drill = 2;
  camp.done[2][0] = camp.done[2][1] = 0;
  EXPECT_EQ(Overlay_ChooseCoachText(0), 101u);
  EXPECT_EQ(Overlay_ChooseCoachText(0), 103u);
  EXPECT_EQ(Overlay_ChooseCoachText(0), 101u);
  T().result_pending = 1;
  EXPECT_EQ(Overlay_ChooseCoachText(0), 102u);
  T().result_pending = 0;
  // Step 4's fixed line differs from step 14's; step 5 the record's.
  T().step = 4;
  const uint32_t first = Overlay_ChooseCoachText(0);
  T().step = 14;
  EXPECT_NE(Overlay_ChooseCoachText(0), first);
  EXPECT_NE(first, 0u);
  // Step 9 with the drill complete: one of three by the random value.
  T().step = 9;
  camp.done[2][0] = camp.done[2][1] = 1;
  camp.random = 0;
  const uint32_t a = Overlay_ChooseCoachText(0);
  camp.random = 1;
  EXPECT_NE(Overlay_ChooseCoachText(0), a);
  camp.random = 3;
  EXPECT_EQ(Overlay_ChooseCoachText(0), a);
  // The bubble cue drops a pending line while no bubble is shown.
  T().coach_text_pending = 1;
  T().bubble_shown = 0;
  T().step = 4;
  T().time_in_step = 1.0f;
  Overlay_AdvanceTutorialStep();
  EXPECT_EQ(T().coach_text_pending, 0);
}

TEST_F(Tutorial, TheControllerKnobsStayCentredToAThirdAndTravelEightUnitsAtFull) {
  struct CASE {
    float deflection, travel;
  } cases[] = {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.65f, 4.0f}, {1.0f, 8.0f}, {1.5f, 8.0f}};
  for (const CASE& c : cases) EXPECT_NEAR(Overlay_GetStickKnobTravel(c.deflection), c.travel, 1e-4f) << c.deflection;
  // Along the stick angle plus a quarter turn: angle 0 moves along y.
  float x = 0.0f, y = 0.0f;
  Overlay_GetStickKnobOffset(1.0f, 0, &x, &y);
  EXPECT_NEAR(x, 0.0f, 1e-3f);
  EXPECT_NEAR(y, 8.0f, 1e-3f);
  Overlay_GetStickKnobOffset(1.0f, 16384, &x, &y);
  EXPECT_NEAR(x, -8.0f, 1e-3f);
  EXPECT_NEAR(y, 0.0f, 1e-3f);
}

}  // namespace training_camp_tutorial_test
