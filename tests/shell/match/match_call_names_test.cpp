// The names the match calls through its services: each runs its own
// function or is listed with the subsystem it waits for, and a match played
// from its screen's entry to its exit calls no other. The FX tweakables'
// state follows the match's own start and end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "render/effects/fx_tweakables.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/match/match_services.h"
#include "tests/support/match_fixture.h"
#include "ui/menu/menu_process.h"

namespace match_call_names_test {
namespace {

int32_t g_play_type = 0;
int32_t g_option = 0;
std::vector<std::pair<std::string, int32_t>> g_heard;  // name, tweakables state as it is called

class MATCH_CALL_NAMES : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_play_type = g_option = 0;
    g_heard.clear();
    services = Match_EmptyWorld();
    services.play_type = [] { return g_play_type; };
    services.play_type_option = [] { return g_option; };
    Match_SetServices(&services);
    process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x1234, nullptr));
    process->frame_seconds = 1.0f / 60.0f;
    Match_ClearUnknownCalls();
  }
  void TearDown() override {
    Main_EndMatch();
    GameType_DestroyCurrent();
    Match_SetTrace(nullptr);
    Match_SetServices(nullptr);
    VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
    Gfx_ClearFxTweakables();
    Match_ClearUnknownCalls();
    GAME_START_TEST::TearDown();
  }
  static std::string Unknown() {
    std::string text;
    for (int32_t i = 0; i < Match_GetUnknownCallCount(); ++i)
      text += std::string("\n  called, neither bound nor listed: ") + Match_GetUnknownCall(i);
    return text;
  }
  static int32_t StateAt(const std::string& name) {
    for (const auto& [heard, state] : g_heard)
      if (heard == name) return state;
    ADD_FAILURE() << name << " was not called";
    return -1;
  }
  MATCH_SERVICES services{};
  MENU_PROCESS* process = nullptr;
};

// The screen's entry (prepare, start), frames with their draws, the two
// capture clips and the backdrop, a restart in place and the exit (end,
// clean-up), for the play types whose orders differ.
TEST_F(MATCH_CALL_NAMES, AMatchFromEntryToExitCallsOnlyBoundOrListedNames) {
  EXPECT_EQ(Main_CheckMatchCallLists(), 1) << Unknown();
  Match_ClearUnknownCalls();  // what the calls below note, alone
  struct CASE {
    int32_t play_type, option;
  };
  for (const CASE c : {CASE{0, 0}, CASE{3, 3}, CASE{4, 0}, CASE{6, 0}, CASE{8, 0}}) {
    g_play_type = c.play_type;
    g_option = c.option;
    Main_OnMatchScreenEnter(process);
    ASSERT_EQ(Main_GetActiveMatch(), 1) << c.play_type;
    for (int32_t f = 0; f < 20; ++f) {
      Main_OnMatchScreenUpdate(process);
      Main_OnMatchScreenDraw();
      Main_DrawCaptureClip(&Main_GetWorldClip());
      Main_DrawEffectClip(&Main_GetEffectClip());
      Main_UpdateMatchBackdrop(process);
    }
    Main_HoldMatch();
    Main_ReleaseMatchHold();
    Main_RestartMatchInPlace(0);
    Main_OnMatchScreenUpdate(process);
    Main_OnMatchScreenExit(process);
    Main_ChooseNextMenu(process);
  }
  EXPECT_EQ(Match_GetUnknownCallCount(), 0) << Unknown();
}

// A name is bound, listed by the name before its argument, or unknown; an
// unknown call is noted once under its text and still reaches the world's
// catch-all, and a list holding one fails its check.
TEST_F(MATCH_CALL_NAMES, NamesAreBoundListedOrUnknownAndUnknownOnesAreNoted) {
  int32_t subsystem = -1;
  EXPECT_EQ(Match_ClassifyCall("Gfx_ResetFxTweakables", &subsystem), MATCH_CALL_BOUND);
  EXPECT_EQ(subsystem, 0);
  EXPECT_EQ(Match_ClassifyCall("PlayerModel_DrawUniformCache(0)", &subsystem), MATCH_CALL_LISTED);
  EXPECT_EQ(subsystem, 20);
  EXPECT_STREQ(Match_GetSubsystemName(subsystem), "player models and appearance");
  EXPECT_EQ(Match_IsSubsystemBuilt(subsystem), 0);
  EXPECT_EQ(Match_ClassifyCall("PlayerModel_DrawUniformCacheX", &subsystem), MATCH_CALL_UNKNOWN);
  EXPECT_EQ(Match_ClassifyCall("PlayerModel_Draw", &subsystem), MATCH_CALL_UNKNOWN);
  EXPECT_EQ(Match_ClassifyCall(nullptr, &subsystem), MATCH_CALL_UNKNOWN);

  static std::vector<std::string> caught;
  caught.clear();
  services.call = [](const char* name) { caught.emplace_back(name); };
  Match_SetServices(&services);
  Match_Call("Shell_NoSuchCall");
  Match_CallWith("Shell_NoSuchCall", 3);
  EXPECT_EQ(caught, (std::vector<std::string>{"Shell_NoSuchCall", "Shell_NoSuchCall(3)"}));
  ASSERT_EQ(Match_GetUnknownCallCount(), 1);
  EXPECT_STREQ(Match_GetUnknownCall(0), "Shell_NoSuchCall");

  constexpr const char* names[] = {"Gfx_ArmFxTweakables", "Arena_DrawMascot", "Shell_OtherCall"};
  const MATCH_CALL_LIST list = Match_CallList(names);
  EXPECT_EQ(Match_CheckCallLists(&list, 1), 0);
  ASSERT_EQ(Match_GetUnknownCallCount(), 2);
  EXPECT_STREQ(Match_GetUnknownCall(1), "Shell_OtherCall");
  const MATCH_CALL_LIST known = {names, 2};
  EXPECT_EQ(Match_CheckCallLists(&known, 1), 1);
}

// The listed table: sorted, each name once, each with a subsystem of the
// layout, and none a name that runs its own function (such a row is stale).
TEST_F(MATCH_CALL_NAMES, TheListedTableIsSortedAndHoldsNoBoundName) {
  ASSERT_GT(Match_GetListedCallCount(), 0);
  for (int32_t i = 0; i < Match_GetListedCallCount(); ++i) {
    const char* name = Match_GetListedCallName(i);
    const int32_t subsystem = Match_GetListedCallSubsystem(i);
    EXPECT_STRNE(Match_GetSubsystemName(subsystem), "") << name;
    if (i > 0) {
      EXPECT_LT(std::strcmp(Match_GetListedCallName(i - 1), name), 0) << name;
    }
    int32_t found = 0;
    EXPECT_EQ(Match_ClassifyCall(name, &found), MATCH_CALL_LISTED) << name << " is bound: its row is stale";
    EXPECT_EQ(found, subsystem) << name;
  }
  EXPECT_EQ(Match_GetListedCallName(Match_GetListedCallCount()), nullptr);
}

// The start collects (reset, mode 1), enables and then stops the
// tweakables; the end enables them, arms them and clears them, emptying
// the list. What an item registered before the match sees.
TEST_F(MATCH_CALL_NAMES, TheFxTweakablesStateChangesThroughTheMatchsOwnStartAndEnd) {
  Match_SetTrace([](const char* name) { g_heard.emplace_back(name, Gfx_GetFxTweakablesState()); });
  GFX_FX_TWEAKABLES item{};  // alone in the list: its link stays null
  Gfx_ClearFxTweakables();
  Gfx_RegisterFxTweakables(&item);
  ASSERT_EQ(Gfx_GetFxTweakablesState(), GFX_FX_TWEAKABLES_OFF);

  Main_StartMatch(1);
  // Each traced name is heard before it runs: the state the calls before it left.
  EXPECT_EQ(StateAt("Gfx_ResetFxTweakables"), GFX_FX_TWEAKABLES_OFF);
  EXPECT_EQ(StateAt("Arena_BindPlayerTextureVariants"), GFX_FX_TWEAKABLES_COLLECTING);
  EXPECT_EQ(StateAt("Arena_BindCourtsideProps"), GFX_FX_TWEAKABLES_READY);
  EXPECT_EQ(Gfx_GetFxTweakablesState(), GFX_FX_TWEAKABLES_STOPPED) << "the start stops them last";
  EXPECT_EQ(Gfx_GetFxTweakablesList(), nullptr) << "the start's reset empties the list";
  Main_UpdateMatch(process);
  EXPECT_EQ(Gfx_GetFxTweakablesState(), GFX_FX_TWEAKABLES_STOPPED);

  Gfx_RegisterFxTweakables(&item);  // as a model made in the match would
  ASSERT_EQ(Gfx_GetFxTweakablesList(), &item);
  g_heard.clear();
  Main_EndMatch();
  EXPECT_EQ(StateAt("FranchiseMenu_ClearSideOptions"), GFX_FX_TWEAKABLES_READY);
  EXPECT_EQ(StateAt("Gfx_ClearFxTweakables"), GFX_FX_TWEAKABLES_COLLECTING);
  EXPECT_EQ(Gfx_GetFxTweakablesState(), GFX_FX_TWEAKABLES_OFF);
  EXPECT_EQ(Gfx_GetFxTweakablesList(), nullptr) << "the end's clear empties the list";
}

// A dunk-contest flag left raised (a dunk contest played before) is dropped
// by the end of a match of any play type.
TEST_F(MATCH_CALL_NAMES, EveryMatchEndDropsTheDunkContestFlag) {
  Main_StartMatch(1);
  GameType_SetDunkContestActive();
  Main_EndMatch();
  EXPECT_EQ(GameType_IsDunkContestActive(), 0);
}

}  // namespace
}  // namespace match_call_names_test
