#include "gameplay/gametype/hooks/team_schemes.h"

#include <gtest/gtest.h>

#include "gameplay/courteval/defence/team_control.h"
#include "tests/support/match_fixture.h"

namespace team_schemes_test {

int32_t g_kind = 0, g_scheme = 0;

class TEAM_SCHEMES : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
  void TearDown() override {
    CourtEval_SetControlStateServices(nullptr);
    MATCH_TEST::TearDown();
  }
};

// After a change of possession in live play the new defence gets back in
// the transition state, unless its play state keeps a scheme of its own.
TEST_F(TEAM_SCHEMES, ANewDefenceEntersTheTransitionStateUnlessItsPlayStateKeepsAScheme) {
  EXPECT_EQ(GameType_GetDefenceControlState(Home()), CONTROL_STATE_DOUBLE_TEAM) << "no play state";
  static const CONTROL_STATE_SERVICES s = {nullptr,
                                           [](const TEAM_GAME_RECORD*, int32_t* coach, int32_t* kind, int32_t* scheme) {
                                             *coach = 0;
                                             *kind = g_kind;
                                             *scheme = g_scheme;
                                             return 1;
                                           },
                                           nullptr};
  CourtEval_SetControlStateServices(&s);
  struct CASE {
    int32_t kind, scheme, entered;
  } cases[] = {{0, 11, CONTROL_STATE_DOUBLE_TEAM}, {2, 14, CONTROL_STATE_DOUBLE_TEAM}, {3, 0, 13}, {3, 15, 15},
               {4, 0, 13},  {4, 11, 11}};
  for (const CASE& c : cases) {
    g_kind = c.kind;
    g_scheme = c.scheme;
    EXPECT_EQ(GameType_GetDefenceControlState(Home()), c.entered) << c.kind << " " << c.scheme;
  }
}

}  // namespace team_schemes_test
