// The end of a break in game state 12: what it tells the script runtime
// and the overlays, in order, with and without a running drill.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/rules/flow/break_end.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "tests/support/match_fixture.h"

namespace break_end_test {

std::string calls;

class BREAK_END_MATCH : public match_fixture::MATCH_TEST {};

// In a started match, as the quarter return's exit runs it.
TEST_F(BREAK_END_MATCH, StateTwelveResetsHidesStepsOutsideDrillsAndRaisesTheEvent) {
  Start();
  const RULES_FLOW_SERVICES kept = Rules_GetFlowServices();
  RULES_FLOW_SERVICES flow{};
  flow.Script_ResetDirectorScript = [] { calls += "reset "; };
  flow.Overlay_HideAllOverlays = [] { calls += "hide "; };
  flow.Script_Step = [] { calls += "step "; };
  flow.Script_RaiseGameEvent = [](int32_t id) { calls += "event" + std::to_string(id); };
  Rules_SetFlowServices(&flow);
  struct CASE {
    int32_t state, drill;
    const char* calls;
  };
  for (const CASE& c : {CASE{GAME_STATE_PERIOD_OVER, 0, "reset hide step event170"},
                        CASE{GAME_STATE_PERIOD_OVER, 1, "reset hide event170"}, CASE{GAME_STATE_LIVE, 0, ""},
                        CASE{11, 0, ""}}) {
    calls.clear();
    GameType_SetState(c.state);
    GameType_SetDrillRunning(c.drill);
    Rules_OnState12();
    EXPECT_EQ(calls, c.calls) << c.state << " " << c.drill;
  }
  GameType_SetDrillRunning(0);
  Rules_SetFlowServices(&kept);
}

}  // namespace break_end_test
