#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/actors/core/ball_reservations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/actors/core/actor_queries.h"
#include <cmath>

#include <algorithm>
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "gameplay/courteval/contests/three_point_update.h"
#include "gameplay/players/order/game_order.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "tests/support/match_fixture.h"

namespace three_point_flow_test {

struct WORLD {
  int32_t contestants = 2;
  std::map<const PLAYERDATA*, int32_t> points;
  std::vector<int32_t> states;
  uint32_t pressed = 0;
  std::vector<const GAME_BALL*> at_marker;
};
WORLD& World() {
  static WORLD w;
  return w;
}

class THREE_POINT : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    World() = WORLD{};
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(1);
    CONTEST_FLOW_SERVICES s{};
    s.GameMode_GetContestantCount = [] { return World().contestants; };
    s.GameMode_SetContestantCount = [](int32_t n) { World().contestants = n; };
    s.Online_GetInputPressed = [](int32_t slot) { return slot == 0 ? World().pressed : 0u; };
    // The skip button is read through the players' poll of every slot.
    PLAYER_MODE_SERVICES mode{};
    mode.input_pressed = [](int32_t slot, int32_t) { return slot == 0 ? World().pressed : 0u; };
    Player_SetModeServices(&mode);
    GameType_SetContestFlowServices(&s);
    COURTEVAL_CONTEST_SERVICES c{};
    c.StatScope = [](const PLAYERDATA* p, int32_t, int32_t) {
      const auto it = World().points.find(p);
      return it == World().points.end() ? 0 : it->second;
    };
    c.GameType_GetContestBalls = &Ball_GetFirstBall;
    c.Actor_TestMarkerCollision = [](const GAME_BALL* b) {
      const auto& m = World().at_marker;
      return std::find(m.begin(), m.end(), b) != m.end() ? 1 : 0;
    };
    CourtEval_SetContestServices(&c);
    GameType_SetThreePointStateTrace([](int32_t state) { World().states.push_back(state); });
  }
  void TearDown() override {
    GameType_SetContestFlowServices(nullptr);
    Player_SetModeServices(nullptr);
    GameType_SetThreePointStateTrace(nullptr);
    CourtEval_SetContestServices(nullptr);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    GameMode_SetAwayVacantPlaces(0);
    // Outside a contest the reset only clears the flow, the meters and the
    // burst a test left armed.
    GameType_ResetThreePointContest();
    GAME_START_TEST::TearDown();
  }
  // The contest past its start (the skip button after 1 s).
  void StartContest() {
    Util_GetGameRandomGenerator().Seed(5);
    Player_StartGame(1);
    World().states.clear();
    GameType_EnterThreePointState(THREE_POINT_STATE_CONTEST_START);
    CourtEval_UpdateThreePointContest(1.5f);
    World().pressed = 0x4;
    CourtEval_UpdateThreePointContest(0.0f);
    World().pressed = 0;
  }
  static void Run(float seconds, float dt = 0.05f) {
    for (float t = 0.0f; t < seconds; t += dt) CourtEval_UpdateThreePointContest(dt);
  }
  static PLAYERDATA* Contestant(int32_t i) { return GameType_GetThreePointEntries()[i].player; }
};

TEST_F(THREE_POINT, TheTimingRowsAndTheBallValues) {
  const ThreePointStateTiming rows[THREE_POINT_STATES] = {
      {0, 0, 0}, {FLT_MAX, 1, 1}, {0, 0, 0}, {0, 0, 0}, {4, 0, 1},       {3, 0, 0},
      {60, 0, 1}, {6, 1, 4},      {0, 0, 0}, {0, 0, 0}, {FLT_MAX, 1, 1}, {0, 0, 0}};
  for (int32_t s = 0; s < THREE_POINT_STATES; ++s) {
    EXPECT_EQ(THREE_POINT_STATE_TIMING[s].duration, rows[s].duration) << s;
    EXPECT_EQ(THREE_POINT_STATE_TIMING[s].skippable, rows[s].skippable) << s;
    EXPECT_EQ(THREE_POINT_STATE_TIMING[s].minimum, rows[s].minimum) << s;
  }
  // Twenty-five makes: 20 ordinary balls and 5 money balls worth 2.
  GAME_BALL balls[25] = {};
  int32_t total = 0, money = 0;
  for (int32_t i = 0; i < 25; ++i) {
    balls[i].index = i;
    total += GameType_GetBallPoints(&balls[i]);
    money += GameType_IsMoneyBall(&balls[i]);
  }
  EXPECT_EQ(total, 30);
  EXPECT_EQ(money, 5);
  EXPECT_EQ(GameType_GetRackIndex(&balls[13]), 2);
  EXPECT_EQ(GameType_GetRackSlot(&balls[13]), 3);
  EXPECT_EQ(GameType_GetBallPoints(nullptr), 0);
  EXPECT_EQ(GameType_GetRackSlot(nullptr), -1);
}

TEST_F(THREE_POINT, TheShootersReactionByHisPointsAndTheBestSoFar) {
  struct CASE {
    int32_t points, best, kind;
  } cases[] = {{15, -1, 0}, {16, -1, 2}, {30, -1, 2}, {10, 12, 1}, {12, 12, 2}, {20, 12, 2}, {0, 0, 2}};
  for (const CASE& c : cases)
    EXPECT_EQ(GameType_ChooseShooterReaction(c.points, c.best), c.kind) << c.points << " " << c.best;
}

// Each frame of the contest a ball at most 91.44 cm high that meets the
// marker model goes back into play (flag 0x1000, out of its holder); a
// higher one, or one that misses it, stays as it is.
TEST_F(THREE_POINT, LowBallsAtTheMarkerGoBackIntoPlay) {
  StartContest();
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  GAME_BALL* low = Ball_GetFirstBall()->next;
  GAME_BALL* high = low->next;
  GAME_BALL* away = high->next;
  ASSERT_NE(away, nullptr);
  Ball_AttachToActor(low, Slot(Home(), 4));
  low->position[1] = 91.44f;
  high->position[1] = 91.5f;
  away->position[1] = 10.0f;
  for (GAME_BALL* b : {low, high, away}) b->flags &= ~COURTEVAL_BALL_MARKER_FLAG;
  World().at_marker = {low, high};
  CourtEval_UpdateThreePointContest(0.0f);
  EXPECT_NE(low->flags & COURTEVAL_BALL_MARKER_FLAG, 0u);
  EXPECT_EQ(low->holder, nullptr);
  EXPECT_EQ(high->flags & COURTEVAL_BALL_MARKER_FLAG, 0u);
  EXPECT_EQ(away->flags & COURTEVAL_BALL_MARKER_FLAG, 0u);
}

// The start waits for the skip button; a turn ends after 60 s, or as soon
// as the last ball's shot has ended.
TEST_F(THREE_POINT, ATurnEndsAtTheLastBallOrAfterSixtySeconds) {
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  GameType_EnterThreePointState(THREE_POINT_STATE_CONTEST_START);
  CourtEval_UpdateThreePointContest(5.0f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_CONTEST_START) << "waits for the button";
  World().pressed = 0x4;
  CourtEval_UpdateThreePointContest(0.0f);
  World().pressed = 0;
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING) << "the computer is ready at once";
  Run(59.0f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  Run(1.1f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_REACTION);
  // The next shooter's turn: his last ball ends it at once.
  Run(6.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  while (GameType_GetThreePointFlow()->ball_cursor) GameType_OnThreePointBallEvent(shooter, nullptr, 1);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING) << "a release alone does not end it";
  GameType_OnThreePointBallEvent(shooter, nullptr, 3);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_REACTION);
}

// Two shooters level at the top and one below: the two shoot again, the
// third is out.
TEST_F(THREE_POINT, TwoEqualLeadersShootAgain) {
  World().contestants = 3;
  StartContest();
  World().points[Contestant(0)] = 14;
  World().points[Contestant(1)] = 14;
  World().points[Contestant(2)] = 9;
  Run(3 * (4.0f + 60.0f + 6.0f) + 5.0f, 0.1f);
  EXPECT_EQ(GameType_GetThreePointEntries()[2].done, 1);
  EXPECT_EQ(GameType_GetThreePointEntries()[0].done + GameType_GetThreePointEntries()[1].done, 0);
  EXPECT_EQ(GameType_GetThreePointEntries()[0].baseline, 14);
  EXPECT_EQ(World().contestants, 2);
  EXPECT_EQ(GameType_GetActiveShooter(1), Contestant(1));
  EXPECT_EQ(GameType_GetActiveShooter(2), nullptr);
  bool tie_break = false;
  for (size_t i = 1; i < World().states.size(); ++i)
    tie_break |= World().states[i - 1] == THREE_POINT_STATE_ROUND_END && World().states[i] == THREE_POINT_STATE_ROUND_START;
  EXPECT_TRUE(tie_break);
}

// A contest without a contestant, or whose every entry is out, leaves at
// its round start instead of handing the ball to nobody.
TEST_F(THREE_POINT, NoContestantLeftLeavesTheContest) {
  World().contestants = 0;
  StartContest();
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_LEAVE);
  EXPECT_EQ(GameType_GetThreePointShooter(), nullptr);
  World().contestants = 2;
  StartContest();
  ASSERT_NE(GameType_GetThreePointShooter(), nullptr);
  for (int32_t i = 0; i < 4; ++i) GameType_GetThreePointEntries()[i].done = 1;
  World().states.clear();
  GameType_EnterThreePointState(THREE_POINT_STATE_ROUND_START);
  EXPECT_EQ(World().states, (std::vector<int32_t>{THREE_POINT_STATE_ROUND_START, THREE_POINT_STATE_LEAVE}));
}

// The next shooter is the first team-mate after the record's current
// entrant whose entry is in the three-point table and not out; with none
// left the search answers 0 and the current entrant stays.
TEST_F(THREE_POINT, TheNextShooterSkipsTheEntrantsWhoAreOut) {
  World().contestants = 3;
  StartContest();
  GAME_ACTOR* first = GameType_GetThreePointShooter();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(Actor_GetPlayerRow(first), Contestant(0));
  COURTEVAL_CONTEST_RECORD* record = CourtEval_GetContestRecord();
  record->current_entrant = first;
  ASSERT_EQ(CourtEval_SelectNextShooter(), 1);
  EXPECT_EQ(Actor_GetPlayerRow(record->current_entrant), Contestant(1));
  record->current_entrant = first;
  GameType_GetThreePointEntries()[1].done = 1;
  ASSERT_EQ(CourtEval_SelectNextShooter(), 1);
  GAME_ACTOR* third = record->current_entrant;
  EXPECT_EQ(Actor_GetPlayerRow(third), Contestant(2));
  EXPECT_EQ(CourtEval_SelectNextShooter(), 0) << "nobody after the last";
  EXPECT_EQ(record->current_entrant, third);
  record->current_entrant = nullptr;
  ASSERT_EQ(CourtEval_SelectNextShooter(), 1) << "without an entrant from the away side's first player";
  EXPECT_EQ(record->current_entrant, first);
}

// In a match (play type 4, variant 1) the start of play starts the contest
// and the game's frames run it.
TEST_F(THREE_POINT, TheMatchsStartOfPlayStartsTheContest) {
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  ASSERT_NE(Contestant(1), nullptr);
  GameType_SetState(1);
  for (int32_t f = 0; f < 90; ++f) Player_StepGameFrame(1.0f / 30.0f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_CONTEST_START);
  World().pressed = 0x4;
  Player_StepGameFrame(1.0f / 30.0f);
  World().pressed = 0;
  for (int32_t f = 0; f < 150; ++f) Player_StepGameFrame(1.0f / 30.0f);
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  EXPECT_EQ(Actor_GetPlayerRow(GameType_GetThreePointShooter()), Contestant(0));
  EXPECT_EQ(std::vector<int32_t>(World().states.begin(), World().states.begin() + 6),
            (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
  // The waiting away players stay parked through the frames' parking sync:
  // out of turn, no pass finds them.
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 4);
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(1)->first_player; a; a = Actor_GetNextTeammate(a))
    EXPECT_EQ(a->flags & ACTOR_FLAG_SKIP, a == GameType_GetThreePointShooter() ? 0u : ACTOR_FLAG_SKIP)
        << Actor_GetCourtSlot(a);
}

// The rhythm meter: the first grab after arming only stores its time; from
// the fourth interval on each grab scores 0.75 - 5 |x - m| (m the ring's
// mean with x in it), limited to -0.5 .. 0.75, the value never below 0.
TEST_F(THREE_POINT, TheRhythmMeterScoresEvenGrabs) {
  GameType_ResetRhythm();
  GameType_ArmRhythm(0.0f);
  EXPECT_TRUE(GameType_GetRhythm()->visible);
  struct CASE {
    float time, score, value;
  } cases[] = {
      {10.0f, 0.0f, 0.0f},    // the first grab only stores its time
      {11.0f, 0.0f, 0.0f},    {12.0f, 0.0f, 0.0f},  {13.0f, 0.0f, 0.0f},  // three earlier samples gathered
      {14.0f, 0.75f, 0.75f},  // x = m = 1
      {15.3f, -0.25f, 0.5f},  // ring {1, 1.3, 1}: m = 1.1, 0.75 - 5 x 0.2
      {16.4f, 0.58333f, 1.08333f},  // ring {1, 1.3, 1.1}: m = 1.1333, 0.75 - 5 x 0.0333
      {19.4f, -0.5f, 0.58333f},     // ring {3, 1.3, 1.1}: far off, limited to -0.5
      {23.4f, -0.5f, 0.08333f},     {27.4f, -0.5f, 0.0f},  // never below 0
  };
  for (const CASE& c : cases) {
    GameType_SampleRhythm(c.time);
    EXPECT_NEAR(GameType_GetRhythm()->last_score, c.score, 1e-3f) << c.time;
    EXPECT_NEAR(GameType_GetRhythm()->value, c.value, 1e-3f) << c.time;
  }
  GameType_ArmRhythm(30.0f);
  GameType_SampleRhythm(40.0f);
  EXPECT_EQ(GameType_GetRhythm()->last_score, 0.0f) << "a new rack: the first grab only stores";
  EXPECT_EQ(GameType_GetRhythm()->samples, 9);
}

// The burst meter: 0.25 a press up to 1, auto-grab at the twelfth press;
// the blink is on for 0.2 s, then due 0.2 s later.
TEST_F(THREE_POINT, TheBurstMeterAndItsBlink) {
  StartContest();
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  ASSERT_NE(shooter, nullptr);
  GameType_ArmBurst(shooter, 5.0f);
  const ThreePointBurst* b = GameType_GetBurst();
  EXPECT_NEAR(b->anchor[1], shooter->physics->position[1] + 121.92f, 1e-3f);
  for (int32_t i = 1; i <= 12; ++i) {
    GameType_PressBurst();
    EXPECT_NEAR(b->burst, std::min(1.0f, 0.25f * static_cast<float>(i)), 1e-6f) << i;
    EXPECT_EQ(b->auto_grab, i == 12 ? 1 : 0) << i;
  }
  GameType_ArmBurst(shooter, 9.0f);
  EXPECT_EQ(b->count, 12) << "armed once";
  GameType_StepBurstBlink(4.9f, 0.1f);
  EXPECT_EQ(b->blink_on, 0) << "before its due time";
  GameType_StepBurstBlink(5.0f, 0.1f);
  EXPECT_EQ(b->blink_on, 1);
  GameType_StepBurstBlink(5.1f, 0.15f);
  EXPECT_EQ(b->blink_on, 0);
  EXPECT_NEAR(b->blink_due, 5.3f, 1e-5f);
}

// The turn starts with the walk to the cursor ball's rack (state 3); the
// placement (state 4, entered within the same call) replaces it and clears
// the rhythm meter.
struct WALK_SEEN {
  int32_t on_top = 0;
  float stick = 0.0f;
};
WALK_SEEN g_walk;
TEST_F(THREE_POINT, TheShooterWalksToTheRackUntilPlaced) {
  StartContest();
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  ASSERT_NE(shooter, nullptr);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  const float* rack = CourtEval_GetContestRecord()->rack_spots[0];
  shooter->physics->position[0] = rack[0] + 500.0f;
  shooter->physics->position[2] = rack[2];
  GameType_GetRhythm()->value = 3.0f;
  g_walk = WALK_SEEN{};
  GameType_SetThreePointStateTrace([](int32_t state) {
    GAME_ACTOR* a = GameType_GetThreePointShooter();
    if (state != THREE_POINT_STATE_PLACED || !a) return;
    g_walk.on_top = Behavior_IsTopRow(a, &GameType_ShooterWalkToRack);
    Behavior_RunStack(a);
    g_walk.stick = a->controller ? a->controller->stick_magnitude : 0.0f;
  });
  GameType_EnterThreePointState(THREE_POINT_STATE_NEXT_SHOOTER);
  GameType_SetThreePointStateTrace(nullptr);
  EXPECT_EQ(g_walk.on_top, 1);
  EXPECT_GT(g_walk.stick, 0.0f) << "walking to the rack";
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  EXPECT_EQ(Behavior_FindEntry(shooter, &GameType_ShooterWalkToRack), nullptr);
  EXPECT_EQ(GameType_GetRhythm()->value, 0.0f);
}


// In a match the game's frames place the shooter with his shooting
// behaviour and the home side's three rebounders and two rack runners with
// theirs; those chase only the balls a shot hands them, so live play's
// loose-ball pass leaves the racked balls and the rows alone.
std::vector<int32_t> g_taken_in_match;
TEST_F(THREE_POINT, TheMatchsShooterTakesAndShootsTheMoneyBallBesideHisHelpers) {
  Util_GetGameRandomGenerator().Seed(5);
  Player_StartGame(1);
  GameType_SetState(1);
  for (int32_t f = 0; f < 40; ++f) Player_StepGameFrame(1.0f / 30.0f);
  World().pressed = 0x4;
  Player_StepGameFrame(1.0f / 30.0f);
  World().pressed = 0;
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_PLACED);
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  ASSERT_NE(shooter, nullptr);
  EXPECT_TRUE(Behavior_IsTopRow(shooter, &GameType_ShooterShoot));
  int32_t rebounders = 0, runners = 0;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot < 1 || slot > 5) continue;
    rebounders += Behavior_IsTopRow(a, &GameType_Rebounder);
    runners += Behavior_IsTopRow(a, &GameType_RackRunner);
    EXPECT_EQ(a->move_mask & 0x7FFFFFFFu, 0u) << slot;
  }
  EXPECT_EQ(rebounders, 3);
  EXPECT_EQ(runners, 2);
  // Standing at the first rack when the shooting starts, he takes its
  // money ball and shoots it in the game's frames; the helpers keep their
  // rows.
  CONTEST_FLOW_SERVICES s = GameType_GetContestFlowServices();
  s.MultiAnim_TakeBall = [](GAME_ACTOR* a, GAME_BALL* b, int32_t, float) {
    g_taken_in_match.push_back(b->index);
    Ball_AttachToActor(b, a);
    Ball_SetCurrentBall(b);
  };
  GameType_SetContestFlowServices(&s);
  g_taken_in_match.clear();
  const float* rack = CourtEval_GetContestRecord()->rack_spots[0];
  bool shot = false;
  for (int32_t f = 0; f < 30 * 6 && !shot; ++f) {
    shooter->physics->position[0] = rack[0];
    shooter->physics->position[2] = rack[2];
    Player_StepGameFrame(1.0f / 30.0f);
    shot = GameType_GetThreePointState() == THREE_POINT_STATE_SHOOTING && shooter->controller->requested_move == 17;
  }
  EXPECT_EQ(g_taken_in_match, std::vector<int32_t>{0});
  EXPECT_TRUE(shot);
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot >= 1 && slot <= 5)
      EXPECT_TRUE(Behavior_IsTopRow(a, slot <= 3 ? &GameType_Rebounder : &GameType_RackRunner)) << slot;
  }
}

// The computer shooter at his rack in the shooting state: the rack ball
// nearest is kept for him, only the rack's balls are in play, he takes the
// cursor ball after 0.02 to 0.08 s (weight 1) and shoots it after another
// short delay; the home side's masks then hold its bit. Away from the rack
// he walks back to it and takes nothing.
struct TAKEN {
  std::vector<int32_t> balls;
  float weight = 0.0f;
};
TAKEN g_taken;
TEST_F(THREE_POINT, TheComputerShooterTakesTheCursorBallAndShootsIt) {
  CONTEST_FLOW_SERVICES s = GameType_GetContestFlowServices();
  s.MultiAnim_TakeBall = [](GAME_ACTOR* a, GAME_BALL* b, int32_t, float weight) {
    g_taken.balls.push_back(b->index);
    g_taken.weight = weight;
    Ball_AttachToActor(b, a);
    Ball_SetCurrentBall(b);
  };
  GameType_SetContestFlowServices(&s);
  g_taken = TAKEN{};
  StartContest();
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  Behavior_ClearStack(shooter);
  GameType_PushShooterShoot(shooter);
  const float* rack = CourtEval_GetContestRecord()->rack_spots[0];
  // Rack 0's balls beside its spot, as on an arena whose rack model stands
  // there (with no arena the models sit farther in than the reach).
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (GameType_GetRackIndex(b) == 0) {
      b->position[0] = rack[0] + 30.0f + 5.0f * static_cast<float>(b->index);
      b->position[2] = rack[2];
    }
  auto step = [&](int32_t frames) {
    for (int32_t f = 0; f < frames; ++f) {
      GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.0f / 30.0f);
      Behavior_RunStack(shooter);
    }
  };
  // Far off: walking, nothing taken or reserved.
  shooter->physics->position[0] = rack[0] + 600.0f;
  shooter->physics->position[2] = rack[2];
  step(5);
  EXPECT_TRUE(g_taken.balls.empty());
  EXPECT_GT(shooter->controller->stick_magnitude, 0.0f);
  // At the rack.
  shooter->physics->position[0] = rack[0] + 10.0f;
  shooter->physics->position[2] = rack[2];
  step(1);
  int32_t reserved = -1;
  for (int32_t i = 0; i < 25; ++i)
    if (Actor_IsBallReserved(i)) reserved = i;
  EXPECT_GE(reserved, 0);
  EXPECT_LT(reserved, 5) << "a ball of the rack he stands at";
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    EXPECT_EQ((b->flags & 0x20000u) != 0, GameType_GetRackIndex(b) != 0) << b->index;
  EXPECT_EQ(shooter->move_mask & 0x7FFFFFFFu, 1u) << "the cursor ball's bit";
  // Pushed 400 off the rack while counted at it, the contest's step draws
  // him a quarter of the way back; 100 off is left alone.
  ASSERT_EQ(GameType_IsShooterAtRack(shooter), 1);
  shooter->physics->position[0] = rack[0] + 400.0f;
  CourtEval_UpdateThreePointContest(0.0f);
  EXPECT_NEAR(shooter->physics->position[0], rack[0] + 300.0f, 1e-3f);
  shooter->physics->position[0] = rack[0] + 100.0f;
  CourtEval_UpdateThreePointContest(0.0f);
  EXPECT_NEAR(shooter->physics->position[0], rack[0] + 100.0f, 1e-3f);
  shooter->physics->position[0] = rack[0] + 10.0f;
  step(3);
  ASSERT_EQ(g_taken.balls, std::vector<int32_t>{0}) << "the money ball first";
  EXPECT_EQ(g_taken.weight, 1.0f);
  bool shot = false;
  for (int32_t f = 0; f < 4 && !shot; ++f) {
    step(1);
    shot = shooter->controller->requested_move == 17;
  }
  EXPECT_TRUE(shot) << "he shoots it";
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a; a = Actor_GetNextTeammate(a))
    EXPECT_NE(a->move_mask & 1u, 0u) << "the rebounders may chase it";
  Behavior_ClearStack(shooter);
  for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(Actor_IsBallReserved(i), 0) << "the exit lets it go";
}


// The meters in the GUI view: the rhythm's frame always while visible, its
// bar from the bottom (100) up by 20 a point, held to the frame's top; the
// burst's button icon at its anchor only while armed and blinking.
struct DRAWN {
  std::vector<std::vector<float>> frames, bars;
  int32_t icons = 0;
  float icon_size = 0.0f;
};
DRAWN g_drawn;
TEST_F(THREE_POINT, TheMetersDraw) {
  CONTEST_FLOW_SERVICES s = GameType_GetContestFlowServices();
  s.GameText_DrawFrame = [](float x0, float y0, float x1, float y1, uint32_t) {
    g_drawn.frames.push_back({x0, y0, x1, y1});
  };
  s.GameText_FillRect = [](float x0, float y0, float x1, float y1, uint32_t) { g_drawn.bars.push_back({x0, y0, x1, y1}); };
  s.CourtEval_DrawButtonIcon = [](const float*, int32_t, float size, int32_t, int32_t, int32_t) {
    ++g_drawn.icons;
    g_drawn.icon_size = size;
  };
  GameType_SetContestFlowServices(&s);
  struct CASE {
    float value;
    float top;  // 0: no bar
  } cases[] = {{0.0f, 0.0f}, {2.5f, 150.0f}, {5.0f, 200.0f}, {9.0f, 200.0f}};
  for (const CASE& c : cases) {
    g_drawn = DRAWN{};
    GameType_ResetRhythm();
    GameType_ArmRhythm(0.0f);
    GameType_GetRhythm()->value = c.value;
    GameType_DrawShooterMeters();
    ASSERT_EQ(g_drawn.frames.size(), 1u);
    EXPECT_EQ(g_drawn.frames[0], (std::vector<float>{300.0f, 100.0f, 340.0f, 200.0f}));
    if (c.top == 0.0f) {
      EXPECT_TRUE(g_drawn.bars.empty()) << c.value;
    } else {
      ASSERT_EQ(g_drawn.bars.size(), 1u) << c.value;
      EXPECT_EQ(g_drawn.bars[0], (std::vector<float>{300.0f, 100.0f, 340.0f, c.top})) << c.value;
    }
  }
  g_drawn = DRAWN{};
  GameType_ResetRhythm();
  GameType_DrawShooterMeters();
  EXPECT_TRUE(g_drawn.frames.empty()) << "hidden";
  GameType_ArmBurst(nullptr, 0.0f);
  GameType_StepBurstBlink(0.0f, 0.05f);
  GameType_DrawShooterMeters();
  EXPECT_EQ(g_drawn.icons, 1);
  EXPECT_EQ(g_drawn.icon_size, 2.0f);
  GameType_StepBurstBlink(0.0f, 0.2f);
  GameType_DrawShooterMeters();
  EXPECT_EQ(g_drawn.icons, 1) << "the blink is off";
  GameMode_SetPlayVariant(2);
  GameType_ArmRhythm(0.0f);
  GameType_DrawShooterMeters();
  EXPECT_TRUE(g_drawn.frames.empty()) << "only in the three-point contest";
}

// The shot timing: only a human shooter's shot while the rack block is set
// up; the target release at the shot clip's event 19, else its end; the
// release stamps the time and the result 0.8; the match end clears it.
TEST_F(THREE_POINT, TheShotTimingOfAHumansShot) {
  Player_StartGame(1);
  GAME_ACTOR* a = Player_GetTeamGameRecord(1)->first_player;
  ASSERT_NE(a, nullptr);
  a->controller->user_slot = 0;
  GameType_ReleaseRackScenes();
  GameType_StartShotTiming(a);
  EXPECT_EQ(GameType_GetRackBlock()->timing.armed, 0) << "the block is not set up";
  GameType_SetRackBlockReady();
  GameTimer_SetRootSeconds(10.0f);
  a->controller->buttons = 1u << 8;
  GameType_StartShotTiming(a);
  const ThreePointShotTiming& t = GameType_GetRackBlock()->timing;
  EXPECT_EQ(t.armed, 1);
  EXPECT_EQ(t.result, FLT_MAX);
  EXPECT_EQ(t.start, 10.0f);
  EXPECT_EQ(t.release, -1.0f);
  EXPECT_EQ(t.button, 1);
  GameTimer_SetRootSeconds(10.5f);
  GameType_MarkShotRelease(a);
  EXPECT_EQ(t.release, 10.5f);
  EXPECT_EQ(t.result, 0.8f);
  GameType_ReleaseRackScenes();
  EXPECT_EQ(GameType_GetRackBlock()->set_up, 0);
  a->controller->user_slot = -1;
  GameType_SetRackBlockReady();
  GameType_StartShotTiming(a);
  EXPECT_EQ(GameType_GetRackBlock()->timing.armed, 0) << "a computer shooter is not timed";
  GameType_ReleaseRackScenes();
  GameTimer_SetRootSeconds(0.0f);
}

// A rebounder without a ball goes after a free ball of his mask (only
// those); with one far from the slot-4 runner he runs toward him, near him
// he passes it.
TEST_F(THREE_POINT, TheRebounderChasesHisBallsAndFeedsTheRunner) {
  StartContest();
  GAME_ACTOR* reb = nullptr;
  GAME_ACTOR* runner = nullptr;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (Actor_GetCourtSlot(a) == 2) reb = a;
    if (Actor_GetCourtSlot(a) == 4) runner = a;
  }
  ASSERT_TRUE(reb && runner);
  ASSERT_TRUE(Behavior_IsTopRow(reb, &GameType_Rebounder));
  GAME_BALL* ball = Ball_GetFirstBall();
  Behavior_RunStack(reb);
  EXPECT_TRUE(Behavior_IsTopRow(reb, &GameType_Rebounder)) << "not his ball";
  reb->move_mask |= 1u << ball->index;
  Behavior_RunStack(reb);
  EXPECT_NE(Behavior_FindEntry(reb, &BEHAVIOR_CHASE_LOOSE_BALL), nullptr) << "his ball";
  Behavior_ClearStack(reb);
  GameType_PushContestHelper(reb, &GameType_Rebounder);
  Ball_AttachToActor(ball, reb);
  runner->physics->position[0] = reb->physics->position[0] + 800.0f;
  runner->physics->position[2] = reb->physics->position[2];
  Behavior_RunStack(reb);
  EXPECT_GT(reb->controller->stick_magnitude, 0.0f) << "toward the runner";
  runner->physics->position[0] = reb->physics->position[0] + 300.0f;
  Behavior_RunStack(reb);
  EXPECT_NE(reb->controller->requested_move, 0) << "the pass";
}


// A human shooter between racks in the shooting state runs on his burst
// (each 0x4 press a quarter, the stick its value); at the rack he takes the
// ball only on 0x100 or 0x200, which disarms the burst; he asks for the
// shot (move 17) once his shot entry reads 0.9.
TEST_F(THREE_POINT, AHumanShooterRunsOnHisBurstAndTakesOnHisButton) {
  static float g_entry = 0.0f;
  static int32_t g_takes = 0;
  CONTEST_FLOW_SERVICES s = GameType_GetContestFlowServices();
  s.MultiAnim_TakeBall = [](GAME_ACTOR* a, GAME_BALL* b, int32_t, float) {
    ++g_takes;
    Ball_AttachToActor(b, a);
    Ball_SetCurrentBall(b);
  };
  s.Presentation_GetSlotEntryFloatAt = [](int32_t slot, int32_t entry) {
    return slot == 0 && entry == 1 ? g_entry : 0.0f;
  };
  GameType_SetContestFlowServices(&s);
  g_entry = 0.0f;
  g_takes = 0;
  StartContest();
  Run(4.1f);
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_SHOOTING);
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  shooter->controller->user_slot = 0;
  Behavior_ClearStack(shooter);
  GameType_PushShooterShoot(shooter);
  const float* rack = CourtEval_GetContestRecord()->rack_spots[0];
  auto step = [&](uint32_t pressed) {
    World().pressed = pressed;
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.0f / 30.0f);
    Behavior_RunStack(shooter);
    World().pressed = 0;
  };
  shooter->physics->position[0] = rack[0] + 600.0f;
  shooter->physics->position[2] = rack[2];
  step(0x4);
  step(0x4);
  EXPECT_EQ(GameType_GetBurst()->armed, 1);
  EXPECT_FLOAT_EQ(GameType_GetBurst()->burst, 0.5f);
  EXPECT_FLOAT_EQ(shooter->controller->stick_magnitude, 0.5f) << "the burst drives him";
  shooter->physics->position[0] = rack[0] + 10.0f;
  for (int32_t f = 0; f < 5; ++f) step(0);
  EXPECT_EQ(g_takes, 0) << "a human takes only on his button";
  step(0x100);
  EXPECT_EQ(g_takes, 1);
  EXPECT_EQ(GameType_GetBurst()->armed, 0);
  shooter->controller->assist_flags |= 0x80000u;
  step(0);
  EXPECT_NE(shooter->controller->assist_flags & 0x80000u, 0u) << "no shot input yet";
  g_entry = 0.95f;
  step(0);
  EXPECT_EQ(shooter->controller->assist_flags & 0x80000u, 0u) << "the shot asked for (move 17)";
  shooter->controller->user_slot = -1;
}


// A shot taken in the contest is a three worth its ball's points: 2 for a
// rack's money ball, 1 for the others.
TEST_F(THREE_POINT, AShotIsWorthItsBallsPoints) {
  StartContest();
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->index > 6) continue;
    b->flags &= ~0x400u;
    GameType_OnThreePointBallEvent(shooter, b, 2);
    EXPECT_NE(b->flags & 0x400u, 0u);
    EXPECT_EQ(Rules_GetThreePointValue(), b->index % 5 == 0 ? 2 : 1) << b->index;
  }
}

// Another ball event of the shooter makes the cursor ball current and,
// while the rhythm meter runs, clears his steer toward the rack; another
// actor's changes neither.
TEST_F(THREE_POINT, TheShootersBallEventClearsHisSteerWhileTheRhythmRuns) {
  StartContest();
  GAME_ACTOR* shooter = GameType_GetThreePointShooter();
  ASSERT_NE(shooter, nullptr);
  GAME_ACTOR* other = Actor_GetNextTeammate(shooter);
  for (const int32_t visible : {0, 1}) {
    GameType_GetRhythm()->visible = visible;
    shooter->controller->stick_magnitude = 0.7f;
    GameType_OnThreePointBallEvent(other, nullptr, 5);
    EXPECT_EQ(shooter->controller->stick_magnitude, 0.7f);
    GameType_OnThreePointBallEvent(shooter, nullptr, 5);
    EXPECT_EQ(shooter->controller->stick_magnitude, visible ? 0.0f : 0.7f) << visible;
    EXPECT_EQ(Ball_GetCurrentBall(), GameType_GetThreePointFlow()->ball_cursor);
  }
  GameType_GetRhythm()->visible = 0;
}

// The rack scenes: the set-up takes each rack's colour from its part (a
// missing part is white) and packs it into the rack's palette; stage 0
// puts the palettes on the part instances, stage 1 hands them to the
// renderer, only while the block is set up and, for the hand-over, the
// rack scene exists; a ball shows its rack's colour; the match end lets
// the six palettes go.
struct RACK_WORLD {
  int32_t scenes = 1;
  std::vector<std::pair<int32_t, uint32_t>> set, submitted;
  int32_t released = 0;
};
RACK_WORLD g_rack;
int g_rack_resource[8];
TEST_F(THREE_POINT, TheRackScenesColourAndHandOnTheirPalettes) {
  THREE_POINT_RACK_SERVICES r{};
  r.Resource_Find = [](uint32_t hash) -> void* {
    if (!g_rack.scenes) return nullptr;
    if (hash == THREE_POINT_RACK_SCENE) return &g_rack_resource[0];
    if (hash == THREE_POINT_RACK_PALETTE_PART) return &g_rack_resource[1];
    if (hash == THREE_POINT_MONEY_RACK_SCENE) return &g_rack_resource[2];
    if (hash == THREE_POINT_MONEY_RACK_PALETTE_PART) return &g_rack_resource[3];
    return nullptr;
  };
  r.Gfx_GetScenePartColour = [](void* scene, uint32_t part, float out[4]) -> int32_t {
    if (scene != &g_rack_resource[0] || part == THREE_POINT_RACK_COLOUR_PARTS[4]) return 0;
    out[0] = 1.0f;
    out[1] = part == THREE_POINT_RACK_COLOUR_PARTS[1] ? 0.5f : 0.0f;
    out[2] = 0.0f;
    out[3] = 0.25f;  // the colour's w is always 1
    return 1;
  };
  r.Gfx_SetPartInstancePalette = [](void*, void* part, int32_t n, const uint32_t* p) {
    g_rack.set.push_back({part == &g_rack_resource[3] ? 10 + n : n, p[15]});
  };
  r.Gfx_SubmitPartPalette = [](void*, int32_t n, const uint32_t* p) { g_rack.submitted.push_back({n, p[0]}); };
  r.Gfx_ReleasePalette = [](const uint32_t*) { ++g_rack.released; };
  GameType_SetRackServices(&r);
  g_rack = RACK_WORLD{};
  GameType_LoadRackScenes();
  EXPECT_EQ(GameType_StepRackStage(0), -1) << "not set up yet";
  EXPECT_TRUE(g_rack.set.empty());
  GameType_SetRackBlockReady();
  GAME_BALL balls[2] = {};
  balls[0].index = 5;   // rack 1
  balls[1].index = 24;  // rack 4
  const GAME_BALL* asked[3] = {&balls[0], &balls[1], nullptr};
  const float expected[3][4] = {{1.0f, 0.5f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  for (int32_t i = 0; i < 3; ++i) {
    float c[4];
    GameType_GetBallRackColour(c, asked[i]);
    for (int32_t k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(c[k], expected[i][k]) << i << " " << k;
  }
  EXPECT_EQ(GameType_StepRackStage(0), 0);
  const std::vector<std::pair<int32_t, uint32_t>> applied = {
      {0, 0xFF0000FFu}, {1, 0xFF0080FFu}, {2, 0xFF0000FFu}, {3, 0xFF0000FFu}, {4, 0xFFFFFFFFu}, {10, 0xFFFFFFFFu}};
  EXPECT_EQ(g_rack.set, applied);
  EXPECT_EQ(GameType_StepRackStage(1), 0);
  EXPECT_EQ(g_rack.submitted.size(), 6u);
  EXPECT_EQ(GameType_StepRackStage(5), 4);
  GameType_ReleaseRackScenes();
  EXPECT_EQ(g_rack.released, 6);
  EXPECT_EQ(GameType_GetRackBlock()->set_up, 0);
  // Without the scenes nothing is handed on.
  g_rack = RACK_WORLD{};
  g_rack.scenes = 0;
  GameType_LoadRackScenes();
  GameType_SetRackBlockReady();
  EXPECT_EQ(GameType_StepRackStage(0), 0);
  EXPECT_EQ(GameType_StepRackStage(1), 0);
  EXPECT_TRUE(g_rack.set.empty());
  EXPECT_TRUE(g_rack.submitted.empty());
  GameType_ReleaseRackScenes();
  GameType_SetRackServices(nullptr);
}

// Each contest match sets its racks up again: the match end lets the
// court record go, so the next contest's start places the racks and
// readies the block.
TEST_F(THREE_POINT, EveryContestMatchSetsItsRacksUp) {
  for (int32_t match = 0; match < 2; ++match) {
    Player_StartGame(1);
    EXPECT_EQ(GameType_GetRackBlock()->set_up, 1) << match;
    EXPECT_EQ(CourtEval_GetContestRecord()->initialised, 1) << match;
    EXPECT_NE(CourtEval_GetContestRecord()->rack_spots[2][2], 0.0f) << match;
    GameType_ReleaseRackScenes();
    EXPECT_EQ(GameType_GetRackBlock()->set_up, 0);
    EXPECT_EQ(CourtEval_GetContestRecord()->initialised, 0);
  }
}

}  // namespace three_point_flow_test
