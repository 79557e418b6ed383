// The rules' per-frame hooks in the shell's match frame of a match started
// through the program's game start: once a frame, after the gameplay step,
// and a game type of kind 2 steps once a frame (the gameplay step's), not
// a second time from the hooks; the clear-the-ball indicator's update
// follows them every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_frame_hooks.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace match_hooks_frame_test {

std::vector<std::string> g_trail;
int32_t g_holding = 0;

struct KIND_TWO : GAMETYPE_BASE {
  int32_t GetKind() const override { return 2; }
  void Update() override { g_trail.emplace_back("game type"); }
};

class MATCH_HOOKS_FRAME : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_trail.clear();
    g_holding = 0;
    services = Match_EmptyWorld();
    services.is_dynamic_goals_holding = [] { return g_holding; };
    Match_SetServices(&services);
    Match_SetTrace([](const char* name) {
      const std::string n = name;
      if (n.rfind("Player_StepGameFrame", 0) == 0) g_trail.emplace_back("gameplay step");
      if (n == "Rules_UpdateClearBallIndicator") g_trail.emplace_back("clear-ball indicator");
    });
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    Main_StartMatch(1);  // the program's game start, Player_StartGame among its steps
    GameType_SetState(GAME_STATE_LIVE);
    GameType_SetCurrent(&type);
    Rules_SetMatchFrameObject(1, [] { g_trail.emplace_back("object 1"); });
    Rules_SetMatchFrameObject(4, [] { g_trail.emplace_back("object 4"); });
  }
  void TearDown() override {
    Rules_ClearMatchFrameObjects();
    GameType_SetCurrent(nullptr);
    Main_EndMatch();
    Match_SetTrace(nullptr);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    GAME_START_TEST::TearDown();
  }
  KIND_TWO type;
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

TEST_F(MATCH_HOOKS_FRAME, TheHooksRunOnceAFrameAndAKindTwoTypeStepsOnce) {
  const std::vector<std::string> frame = {"gameplay step", "game type", "object 1", "object 4",
                                          "clear-ball indicator"};
  for (int32_t f = 0; f < 3; ++f) {
    g_trail.clear();
    Main_UpdateMatch(process);
    EXPECT_EQ(g_trail, frame) << "frame " << f;
  }
  // A frame of time 0 (the goals overlay holds the game): the gameplay
  // step moves nothing and steps no game type; the hooks still run once.
  g_holding = 1;
  g_trail.clear();
  Main_UpdateMatch(process);
  EXPECT_EQ(g_trail, (std::vector<std::string>{"gameplay step", "object 1", "object 4", "clear-ball indicator"}));
}

}  // namespace match_hooks_frame_test
