/*
 * Checks the team AI's hooks by putting logging lambdas in place of the services they call and
 * comparing the log with the expected calls, in order. The fixture installs a default table that
 * logs into g_calls; a test that needs other services installs its own table over it, and TearDown
 * passes null to drop whichever is in place. The lambdas capture nothing, so whatever they record
 * or return lives in static storage, and a test has to clear or set that before each call it
 * judges.
 */
#include "gameplay/teamai/core/team_ai_hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "gameplay/players/drills/move_drill_tracker.h"
#include "tests/support/match_fixture.h"

namespace team_ai_hooks_test {

using match_fixture::MATCH_TEST;

// One integer names both the service and its argument: a bare value is an out-of-bounds side, 100
// up a recorded move code, 200 up a replay channel, 300 up a posted move. So 208 is a capture on
// channel 8 and 309 the event for move 9. A new service needs an offset that can't run into these.
std::vector<int32_t> g_calls;

class TEAM_AI_HOOKS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    TeamAI_ResetHookState();
    g_calls.clear();
    // Value-initialised, so a seam not assigned below stays null; the contact test relies on that
    // for its first call.
    TEAMAI_HOOK_SEAMS s{};
    s.Rules_HandleOutOfBounds = [](GAME_BALL*, int32_t side) { g_calls.push_back(side); };
    s.Rules_RecordMove = [](GAME_ACTOR*, int32_t code) { g_calls.push_back(100 + code); };
    s.Replay_Capture = [](GAME_ACTOR*, int32_t channel) { g_calls.push_back(200 + channel); };
    s.Presentation_PostCrossoverSingleMoveEvent = [](GAME_ACTOR*, int32_t move, int32_t) {
      g_calls.push_back(300 + move);
    };
    TeamAI_SetHookSeams(&s);
  }
  void TearDown() override {
    TeamAI_SetHookSeams(nullptr);
    TeamAI_ResetHookState();
    // The dribble test points the tracker at one of the match's actors, so it is cleared before
    // the match itself is torn down.
    Player_ClearMoveDrillTracker();
    MATCH_TEST::TearDown();
  }
};

// A call needs the live state, ball state 1, a z past the end band and either an x beyond 762 or
// the flag. The rows place the band's edge between 1315 and 1320, and the side reported follows
// the sign of z: 1400 gives 1, -1320 gives -1. The rows that expect no call each fail one of these
// conditions.
TEST_F(TEAM_AI_HOOKS_TEST, AFreeBallGoesOutPastTheEndLineBandWhenHeld) {
  struct CASE {
    const char* what;
    float x, z;
    int32_t state, flag, state_id;
    int32_t side;  // 0: no call
  };
  const CASE cases[] = {
      {"on the side line, past the band, held", 762.0f, 1400.0f, 1, 0, GAME_STATE_LIVE, 0},
      {"just past the side line", 762.5f, 1400.0f, 1, 0, GAME_STATE_LIVE, 1},
      {"inside with the flag, far end", 0.0f, -1320.0f, 1, 1, GAME_STATE_LIVE, -1},
      {"inside with the flag, within the band", 0.0f, 1315.0f, 1, 1, GAME_STATE_LIVE, 0},
      {"outside but loose", 800.0f, 1400.0f, 7, 0, GAME_STATE_LIVE, 0},
      {"outside but not in live play", 800.0f, 1400.0f, 1, 0, 16, 0},
  };
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (const CASE& c : cases) {
    g_calls.clear();
    GameType_SetState(c.state_id);
    ball->position[0] = c.x;
    ball->position[2] = c.z;
    ball->state = c.state;
    TeamAI_CheckFreeBallBounds(ball, c.flag);
    // Comparing the whole vector also catches a second call for the same ball.
    if (c.side) EXPECT_EQ(g_calls, std::vector<int32_t>{c.side}) << c.what;
    else EXPECT_TRUE(g_calls.empty()) << c.what;
  }
}

TEST_F(TEAM_AI_HOOKS_TEST, ADribbleMoveIsRecordedCountedAndTracked) {
  GAME_ACTOR* handler = Slot(Home(), 1);
  // The move counts are kept per user slot and move, so this 2 is the first argument of the count
  // lookups below.
  handler->controller->user_slot = 2;
  MoveDrillTracker* tracker = Player_GetMoveDrillTracker();
  tracker->actor = handler;
  tracker->mode = 2;
  TeamAI_OnDribbleMove(handler, 9);
  EXPECT_EQ(g_calls, (std::vector<int32_t>{208, 309, 209, 210})) << "move 9 records no code and captures channel 8";
  EXPECT_EQ(tracker->last_action_kind, 9);
  g_calls.clear();
  TeamAI_OnDribbleMove(handler, 5);
  // Move 5 records code 3, where move 9 recorded none and captured channel 8 instead. The captures
  // on channels 9 and 10 close the list for both moves.
  EXPECT_EQ(g_calls, (std::vector<int32_t>{103, 305, 209, 210}));
  TeamAI_OnDribbleMove(handler, 5);
  EXPECT_EQ(TeamAI_GetUserMoveCount(2, 5), 2);
  EXPECT_EQ(TeamAI_GetUserMoveCount(2, 9), 1);
  // Outside live play nothing is counted; a bench actor is not heard at all.
  GameType_SetState(16);
  TeamAI_OnDribbleMove(handler, 5);
  EXPECT_EQ(TeamAI_GetUserMoveCount(2, 5), 2);
  // The call above may have logged something, so the log is emptied to make the check after the
  // bench actor's move speak for that move alone.
  g_calls.clear();
  TeamAI_OnDribbleMove(Actor_GetFirstBench(), 5);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(TEAM_AI_HOOKS_TEST, APlainContactReactionPassesThePairWithoutFlags) {
  static std::vector<const GAME_ACTOR*> seen;
  // Starts at a value the hook must not pass, so the 0 checked at the end can only have come from
  // the call.
  static uint32_t seen_flags = 0xFFu;
  seen.clear();
  TEAMAI_HOOK_SEAMS s{};
  EXPECT_EQ(TeamAI_ReactToContactPlain(Slot(Home(), 1), Slot(Away(), 1)), 0) << "no reaction installed";
  s.Anim_ReactToContact = [](GAME_ACTOR* touched, GAME_ACTOR* toucher, uint32_t flags) {
    seen = {touched, toucher};
    seen_flags = flags;
  };
  TeamAI_SetHookSeams(&s);
  EXPECT_EQ(TeamAI_ReactToContactPlain(Slot(Home(), 1), Slot(Away(), 1)), 0);
  EXPECT_EQ(seen, (std::vector<const GAME_ACTOR*>{Slot(Home(), 1), Slot(Away(), 1)}));
  EXPECT_EQ(seen_flags, 0u);
}

// The situation action first; the play action only when it started
// nothing; neither without the fourth argument or outside live play.
TEST_F(TEAM_AI_HOOKS_TEST, ALivePlayActionTriesTheSituationThenThePlayAction) {
  static int32_t situation = 0, play = 0;
  static std::vector<int32_t> asked;
  TEAMAI_HOOK_SEAMS s{};
  // Each fake logs its own number and then its six arguments, so the log shows the order of the
  // tries as well as what each was given.
  s.TeamAI_TrySituationAction = [](GAME_ACTOR*, const int32_t args[6]) {
    asked.push_back(1);
    asked.insert(asked.end(), args, args + 6);
    return situation;
  };
  s.Anim_TryPlayAction = [](GAME_ACTOR*, const int32_t args[6]) {
    asked.push_back(2);
    asked.insert(asked.end(), args, args + 6);
    return play;
  };
  TeamAI_SetHookSeams(&s);
  struct CASE {
    const char* what;
    // The hook's fourth argument. Where it isn't 0 it must equal the 4 in args, because the fakes
    // log it back.
    int32_t d, state_id, situation, play;
    int32_t result;
    std::vector<int32_t> asked;  // the tries in order, each with its arguments
  };
  const std::vector<int32_t> args = {1, 2, 3, 4, 5, 6};
  auto with = [&](int32_t which) {
    std::vector<int32_t> v = {which};
    v.insert(v.end(), args.begin(), args.end());
    return v;
  };
  std::vector<int32_t> both = with(1);
  const std::vector<int32_t> second = with(2);
  // Both tries in sequence: 1, 1 to 6, then 2, 1 to 6, fourteen entries in all.
  both.insert(both.end(), second.begin(), second.end());
  // In the first two rows both fakes would return 1, so a result of 0 with an empty log shows that
  // neither was asked.
  const CASE cases[] = {
      {"d is 0", 0, GAME_STATE_LIVE, 1, 1, 0, {}},
      {"not live play", 4, 8, 1, 1, 0, {}},
      {"the situation action starts one", 4, GAME_STATE_LIVE, 1, 1, 1, with(1)},
      {"the play action starts one", 4, GAME_STATE_LIVE, 0, 1, 1, both},
      {"neither", 4, GAME_STATE_LIVE, 0, 0, 0, both},
  };
  for (const CASE& k : cases) {
    asked.clear();
    situation = k.situation;
    play = k.play;
    GameType_SetState(k.state_id);
    EXPECT_EQ(TeamAI_TryLivePlayAction(Slot(Home(), 1), 1, 2, 3, k.d, 5, 6), k.result) << k.what;
    EXPECT_EQ(asked, k.asked) << k.what;
  }
  GameType_SetState(GAME_STATE_LIVE);
}

// Without the flag nothing is logged at all: the values aren't set either, even on an active
// element. With it the values are set whether or not the element is visible, and the show call
// follows only for a hidden one.
TEST_F(TEAM_AI_HOOKS_TEST, TheShotOverlaySetsItsValuesAndShowsOnlyWithTheFlag) {
  static int32_t active = 0, visible = 0;
  static std::vector<float> log;
  TEAMAI_HOOK_SEAMS s{};
  // Any other element reads as inactive, so asking about the wrong one would leave the log empty
  // and fail the last two rows.
  s.Overlay_IsElementActive = [](int32_t kind) { return kind == TEAMAI_SHOT_OVERLAY_ELEMENT ? active : 0; };
  s.Overlay_SetElementValues = [](int32_t, float a, float b, float c) { log.insert(log.end(), {a, b, c}); };
  s.Overlay_IsElementVisible = [](int32_t) { return visible; };
  // Logged as a negative so it can't be taken for one of the values, which are all positive here.
  s.Overlay_ShowActiveElement = [](int32_t kind) { log.push_back(-static_cast<float>(kind)); };
  TeamAI_SetHookSeams(&s);
  struct CASE {
    const char* what;
    int32_t active, visible, flag;
    std::vector<float> log;  // the values set, then -7 when shown
  };
  const CASE cases[] = {
      {"element not active", 0, 0, 1, {}},
      {"without the flag", 1, 0, 0, {}},
      {"flag, already visible", 1, 1, 1, {0.25f, 0.5f, 2.0f}},
      {"flag, hidden", 1, 0, 1, {0.25f, 0.5f, 2.0f, -7.0f}},
  };
  for (const CASE& k : cases) {
    log.clear();
    active = k.active;
    visible = k.visible;
    // The flag sits between the values in this call but isn't handed on: the element receives
    // 0.25, 0.5 and 2. These are exact in binary, so the log can be compared with plain equality.
    TeamAI_UpdateShotOverlay(0.25f, 0.5f, k.flag, 2.0f);
    EXPECT_EQ(log, k.log) << k.what;
  }
}

}  // namespace team_ai_hooks_test
