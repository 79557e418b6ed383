// The end of the game's states in the program's tree: the quick kinds'
// short ending and the others' celebration and player of the game, the
// celebration's countdown and skip, the trophy ceremony's cap, the exit's
// wait for a running fade, and the highlight reel's stay.
#include <gtest/gtest.h>

#include "league/schedule/schedule.h"

#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/flow/break_services.h"
#include "presentation/flow/end_game_states.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/overlay/overlay_elements.h"

namespace flow_tree_local {
extern ::END_OF_GAME_EXIT_STATE END_OF_GAME_EXIT_STATE;
extern ::END_OF_GAME_CELEBRATE_STATE END_OF_GAME_CELEBRATE_STATE;
extern ::END_OF_GAME_TROPHY_STATE END_OF_GAME_TROPHY_STATE;
extern ::END_OF_GAME_HIGHLIGHT_STATE END_OF_GAME_HIGHLIGHT_STATE;
}  // namespace flow_tree_local

namespace end_game_states_test {

namespace FTL = flow_tree_local;

struct LINE {
  int32_t entered, id, code;
  float at;
  int32_t exit_asked;  // the match's end was asked by then
};
std::vector<LINE>* lines = nullptr;
float now = 0.0f;

void Note(const FLOW_STATE* state, int32_t entered, int32_t code) {
  lines->push_back({entered, state->id, code, now, GameMode_IsMatchExitRequested()});
}

struct WORLD {
  float speech_until = 0.0f;
  float skip_from = 1e9f;
  float fade_until = 0.0f;
  int32_t panel_off = 0;
  int32_t ceremony_ends = 0;
};
WORLD* world = nullptr;

class END_OF_GAME : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_period_ = Rules_GetState()->period;
    had_schedule_ = RosterData_HasSchedule();
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    Overlay_ResetPresentationComponents();
    Overlay_Init(Overlay_GetManager(), 0, 0);
    GameType_SetCurrent(&type_);
    GameMode_ClearMatchExitRequest();
    lines = &lines_;
    world = &world_;
    now = 0.0f;
    Flow_SetTraceHook(&Note);
    FLOW_SERVICES flow{};
    flow.Audio_IsSequencePlaying = [] { return now < world->speech_until ? 1 : 0; };
    flow.Player_PollSkipPress = [](int32_t*, int32_t, int32_t) { return now >= world->skip_from ? 1 : 0; };
    flow.Main_IsScreenFadeActive = [] { return now < world->fade_until ? 1 : 0; };
    Flow_SetServices(&flow);
    FLOW_BREAK_SERVICES s;
    s.Overlay_IsSubstitutionPanelOff = [] { return world->panel_off; };
    s.Behavior_EndCeremony = [] { ++world->ceremony_ends; };
    Flow_SetBreakServices(&s);
  }
  void TearDown() override {
    Flow_SetTraceHook(nullptr);
    Flow_SetServices(nullptr);
    Flow_SetBreakServices(nullptr);
    lines = nullptr;
    world = nullptr;
    // The overlay start arms the upcoming-schedule card's screen handler.
    Overlay_Shutdown(Overlay_GetManager());
    Overlay_ShutdownPresentationComponents();
    GameType_SetCurrent(nullptr);
    GameMode_ClearMatchExitRequest();
    Rules_SetGameOver(0);
    Rules_GetState()->period = kept_period_;
    GameMode_SetPlayType(0);
    GameMode_SetLeagueMode(0);
    GameMode_SetCareerStage(0);
    // Entering a career installs the league schedule and nothing here
    // unloads the career: later tests expect none.
    if (!had_schedule_ && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
    GameMode_SetLocalOptionD(0);
  }
  // Ticks a state (or the root, when it runs) until it ends.
  void Run(FLOW_STATE* s, float seconds, float dt = 0.05f) {
    for (; now < seconds && s->active; now += dt) FLOW_STATE::Tick(s, dt);
  }
  static void Enter(FLOW_STATE* s) {
    FLOW_STATE::Reset(s);
    FLOW_STATE::EnterState(s, nullptr);
  }
  const LINE* Left(int32_t id) const {
    for (const LINE& l : lines_)
      if (!l.entered && l.id == id) return &l;
    return nullptr;
  }
  std::vector<int32_t> Entered() const {
    std::vector<int32_t> ids;
    for (const LINE& l : lines_)
      if (l.entered) ids.push_back(l.id);
    return ids;
  }
  std::vector<LINE> lines_;
  WORLD world_;
  GAMETYPE_REPLAY type_;
  int32_t kept_period_ = 0;
  int32_t had_schedule_ = 0;
};

// Play types 3 to 6 hand over to the simple ending and the exit, at most
// 4 s and then 1 s, and only the exit asks for the match's end; any other
// kind celebrates (its 1.5 s countdown) and shows the player of the game,
// and the sequence's end asks for it. The user does not press.
TEST_F(END_OF_GAME, QuickKindsEndWithinFourSecondsAndTheExitTheOthersCelebrate) {
  const struct {
    int32_t play_type;
    std::vector<int32_t> entered;
  } cases[] = {
      {3, {0, 24, 28, 32}}, {4, {0, 24, 28, 32}}, {5, {0, 24, 28, 32}},
      {6, {0, 24, 28, 32}}, {1, {0, 24, 26, 30}}, {0, {0, 24, 26, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.play_type);
    lines_.clear();
    now = 0.0f;
    GameMode_ClearMatchExitRequest();
    GameMode_SetPlayType(c.play_type);
    Rules_GetState()->period = 5;
    Rules_SetGameOver(1);
    Overlay_StartPresentationFlow(2);
    Overlay_ClearPresentationFlowStarts();
    Run(Presentation_GetFlowRoot(), 300.0f);
    EXPECT_EQ(Entered(), c.entered);
    EXPECT_EQ(GameMode_GetMatchExitKind(), GAMEMODE_EXIT_END);
    if (c.entered[2] == 28) {
      const LINE* simple = Left(28);
      const LINE* exit = Left(32);
      ASSERT_TRUE(simple && exit);
      EXPECT_EQ(simple->code, FLOW_EXIT_TIMEOUT);
      EXPECT_NEAR(simple->at, 4.0f, 0.1f);
      EXPECT_EQ(simple->exit_asked, 0) << "the simple ending runs before the end is asked";
      EXPECT_EQ(exit->code, FLOW_EXIT_DECIDED);
      EXPECT_LE(exit->at, 5.0f);
    } else {
      const LINE* celebrate = Left(26);
      ASSERT_TRUE(celebrate);
      EXPECT_EQ(celebrate->code, FLOW_EXIT_COUNTDOWN);
      EXPECT_NEAR(celebrate->at, 1.5f, 0.1f);
      EXPECT_EQ(Left(30)->exit_asked, 0);
      EXPECT_EQ(Left(24)->code, FLOW_EXIT_DECIDED);
    }
  }
}

// The 1.5 s countdown does not run while speech plays; a skip ends the
// celebration once 3 s have passed; with the substitution panel's rule on
// it has no countdown and its timeout is 8 s.
TEST_F(END_OF_GAME, TheCelebrationsCountdownWaitsForSpeechAndASkipComesAfterThreeSeconds) {
  const struct {
    float speech_until, skip_from;
    int32_t panel_off;
    int32_t code;
    float at;
  } cases[] = {
      {0.0f, 1e9f, 0, FLOW_EXIT_COUNTDOWN, 1.5f},
      {2.0f, 1e9f, 0, FLOW_EXIT_COUNTDOWN, 3.5f},
      {1e9f, 1e9f, 0, FLOW_EXIT_TIMEOUT, 60.0f},
      {0.0f, 0.0f, 1, FLOW_EXIT_SKIP, 3.0f},
      {1e9f, 0.5f, 0, FLOW_EXIT_SKIP, 3.0f},
      {0.0f, 1e9f, 1, FLOW_EXIT_TIMEOUT, 8.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    lines_.clear();
    now = 0.0f;
    world_.speech_until = c.speech_until;
    world_.skip_from = c.skip_from;
    world_.panel_off = c.panel_off;
    Enter(&FTL::END_OF_GAME_CELEBRATE_STATE);
    Run(&FTL::END_OF_GAME_CELEBRATE_STATE, 100.0f);
    const LINE* left = Left(26);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->code, c.code);
    EXPECT_NEAR(left->at, c.at, 0.1f);
  }
}

// The finals props never load here, so the ceremony stays in its first
// step; after 105 s it ends the ceremony and leaves, before its 120 s
// timeout.
TEST_F(END_OF_GAME, TheTrophyCeremonyEndsAfter105Seconds) {
  END_OF_GAME_TROPHY_STATE& trophy = FTL::END_OF_GAME_TROPHY_STATE;
  Enter(&trophy);
  EXPECT_EQ(trophy.step, 1);
  Run(&trophy, 104.0f, 0.25f);
  EXPECT_TRUE(trophy.active);
  EXPECT_EQ(trophy.step, 1);
  EXPECT_EQ(world_.ceremony_ends, 0);
  Run(&trophy, 200.0f, 0.25f);
  ASSERT_TRUE(Left(29));
  EXPECT_EQ(Left(29)->code, FLOW_EXIT_DECIDED);
  EXPECT_NEAR(Left(29)->at, 105.25f, 0.3f);
  EXPECT_EQ(trophy.step, 5);
  EXPECT_EQ(world_.ceremony_ends, 1);
}

// With local option D set the exit waits for a running fade and only then
// asks for the match's end; without it, it asks at once.
TEST_F(END_OF_GAME, TheExitWaitsForARunningFadeWithTheLocalOption) {
  const struct {
    int32_t option;
    float fade_until;
    float asked_at;
  } cases[] = {{0, 0.6f, 0.0f}, {1, 0.6f, 0.6f}, {1, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    lines_.clear();
    now = 0.0f;
    GameMode_ClearMatchExitRequest();
    GameMode_SetLocalOptionD(c.option);
    world_.fade_until = c.fade_until;
    Enter(&FTL::END_OF_GAME_EXIT_STATE);
    float asked = -1.0f;
    for (; now < 2.0f && FTL::END_OF_GAME_EXIT_STATE.active; now += 0.05f) {
      FLOW_STATE::Tick(&FTL::END_OF_GAME_EXIT_STATE, 0.05f);
      if (asked < 0.0f && GameMode_IsMatchExitRequested()) asked = now;
    }
    EXPECT_NEAR(asked, c.asked_at, 0.06f);
    EXPECT_EQ(Left(32)->code, FLOW_EXIT_DECIDED);
  }
}

// Its table timeout of 0 would end it at its first exit check: the reel
// ends the stay. Without clips queued it leaves in its entry by its own
// decision.
TEST_F(END_OF_GAME, TheHighlightReelHasNoTimeout) {
  GameMode_SetLeagueMode(3);
  GameMode_SetCareerStage(4);
  EXPECT_EQ(FTL::END_OF_GAME_HIGHLIGHT_STATE.IsAvailable(), 1);
  Enter(&FTL::END_OF_GAME_HIGHLIGHT_STATE);
  EXPECT_FALSE(FTL::END_OF_GAME_HIGHLIGHT_STATE.active);
  EXPECT_EQ(FTL::END_OF_GAME_HIGHLIGHT_STATE.timeout, FLOW_NEVER);
  ASSERT_TRUE(Left(31));
  EXPECT_EQ(Left(31)->code, FLOW_EXIT_DECIDED);
  GameMode_SetCareerStage(3);
  EXPECT_EQ(FTL::END_OF_GAME_HIGHLIGHT_STATE.IsAvailable(), 0);
}

}  // namespace end_game_states_test
