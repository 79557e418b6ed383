// The ladder battle: the ladder record the front end builds and the
// install's checks of it, the rung score test, a ladder played rung by
// rung to its end, a lost rung, and the plain opening.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/ladder_battle.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/roster_lookup.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/street_fixture.h"

namespace ladder_battle_test {

constexpr float kFrame = 1.0f / 60.0f;

struct SEEN {
  std::vector<int32_t> events;
  int32_t home = 0, away = 0, lost = 0, final_started = 0, ended = 0, completed = 0, continued = 0;
};
SEEN& Seen() {
  static SEEN seen;
  return seen;
}

class LADDER_BATTLE_TEST : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_Init();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    Seen() = SEEN{};
    GAMETYPE_STREET_SERVICES& s = GameType_GetStreetServices();
    s.raise_event = [](int32_t e) { Seen().events.push_back(e); };
    s.home_score = [] { return Seen().home; };
    s.away_score = [] { return Seen().away; };
    s.set_ladder_lost = [] { ++Seen().lost; };
    s.end_game = [] { ++Seen().ended; };
    s.free_throw_step = nullptr;
    s.step_state_behaviours = nullptr;
    s.begin_free_throws = nullptr;
    s.start_pose_group = [](GAMETYPE_POSE_GROUP*, float time) { Seen().final_started += time == 100.0f; };
    s.fill_pose_group = nullptr;  // no intro poses: no clips are loaded
    s.ladder_complete = [] { ++Seen().completed; };
    s.ladder_continue = [] { ++Seen().continued; };
    s.on_dead_ball = nullptr;
    s.celebrate_winners = nullptr;
  }
  void TearDown() override {
    GameType_ResetStreetServices();
    GameType_DestroyCurrent();
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    RosterData_Init();
  }
  static PLAYERDATA* P(int32_t i) { return RosterData_GetPlayer(i); }
  static GAMETYPE_LADDER_RECORD Ladder(int32_t rungs, int32_t end_flag) {
    GAMETYPE_LADDER_RECORD r;
    GameType_InitLadderRecord(&r, P(0), P(1), nullptr);
    for (int32_t i = 0; i < rungs; ++i) EXPECT_EQ(GameType_AddLadderRung(&r, P(2 + 2 * i), P(3 + 2 * i), nullptr), 1);
    r.end_flag = end_flag;
    return r;
  }
  static GAMETYPE_LADDER_BATTLE* Start(const GAMETYPE_LADDER_RECORD& record, int32_t by_two = 0) {
    GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
    o.ladder_record = const_cast<GAMETYPE_LADDER_RECORD*>(&record);
    o.win_by_two = by_two;
    EXPECT_EQ(street_fixture::Start(0, o), 1) << GameType_GetLadderError();
    auto* type = static_cast<GAMETYPE_LADDER_BATTLE*>(GameType_GetCurrent());
    if (type) type->Reset();
    return type;
  }
  static void Frame() {
    GAMETYPE_BASE* type = GameType_GetCurrent();
    type->states[type->current].seconds += kFrame;
    type->UpdateState(GameType_GetCurrentStateId());
  }
  static void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frame();
  }
  // From state 1 through the rung intro to the check ball.
  static void PlayToCheckBall() {
    Seen().home = Seen().away = 0;
    Run(3.5f);
  }
};

// The add-rung refusals, and the install's refusal of a record it cannot
// play (the front end gets 0 and no game type is installed).
TEST_F(LADDER_BATTLE_TEST, TheRecordIsBuiltAndCheckedBeforeAnyGameType) {
  GAMETYPE_LADDER_RECORD two;
  GameType_InitLadderRecord(&two, P(0), P(1), nullptr);
  EXPECT_EQ(two.players_per_side, 2);
  EXPECT_EQ(GameType_AddLadderRung(&two, P(2), P(3), P(4)), 0) << "a third opponent in a two-player ladder";
  GAMETYPE_LADDER_RECORD three;
  GameType_InitLadderRecord(&three, P(0), P(1), P(2));
  EXPECT_EQ(three.players_per_side, 3);
  EXPECT_EQ(GameType_AddLadderRung(&three, P(3), P(4), nullptr), 0) << "no third opponent in a three-player ladder";
  for (int32_t i = 0; i < LADDER_MAX_RUNGS; ++i) EXPECT_EQ(GameType_AddLadderRung(&two, P(2), P(3), nullptr), 1);
  EXPECT_EQ(GameType_AddLadderRung(&two, P(2), P(3), nullptr), 0) << "four rungs present";
  EXPECT_EQ(two.rung_count, 4);

  // A window address that is no player row: a team row of the roster.
  PLAYERDATA* outside = reinterpret_cast<PLAYERDATA*>(RosterData_GetTeam(0));
  struct CASE {
    const char* what;
    void (*spoil)(GAMETYPE_LADDER_RECORD*, PLAYERDATA* outside);
  } cases[] = {
      {"rung count 5", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA*) { r->rung_count = 5; }},
      {"rung count -1", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA*) { r->rung_count = -1; }},
      {"four players a side", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA*) { r->players_per_side = 4; }},
      {"a user player outside the roster", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA* o) { r->user[1] = o; }},
      {"an opponent at a stray offset", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA*) { r->rungs[0][0].offset += 3; }},
      {"a missing opponent", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA*) { r->rungs[1][1].offset = 0; }},
      {"a third player in a two-player ladder", [](GAMETYPE_LADDER_RECORD* r, PLAYERDATA*) { r->user[2] = P(9); }},
  };
  for (const CASE& c : cases) {
    GAMETYPE_LADDER_RECORD r = Ladder(2, 0);
    c.spoil(&r, outside);
    GAMETYPE_STREET_OPTIONS o = street_fixture::Options();
    o.ladder_record = &r;
    EXPECT_EQ(street_fixture::Start(0, o), 0) << c.what;
    EXPECT_EQ(GameType_GetCurrent(), nullptr) << c.what;
    EXPECT_STRNE(GameType_GetLadderError(), "") << c.what;
  }
  EXPECT_EQ(street_fixture::Start(1, street_fixture::Options()), 0) << "no record";
}

// 11-9 wins a rung without win by two; with it 11-10 does not and 12-10
// does; 11-11 never wins; the away side reaching 11 ahead loses the rung.
TEST_F(LADDER_BATTLE_TEST, TheRungScoreTest) {
  struct CASE {
    int32_t home, away, by_two, state, won, lost;
  } cases[] = {
      {11, 9, 0, GAME_STATE_PERIOD_OVER, 1, 0}, {11, 10, 1, GAME_STATE_DEAD_BALL, 0, 0},
      {12, 10, 1, GAME_STATE_PERIOD_OVER, 1, 0}, {11, 11, 0, GAME_STATE_DEAD_BALL, 0, 0},
      {9, 11, 0, GAME_STATE_GAME_OVER, 0, 1},
  };
  for (const CASE& c : cases) {
    GAMETYPE_LADDER_RECORD r = Ladder(2, 0);
    GAMETYPE_LADDER_BATTLE* type = Start(r, c.by_two);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    Seen().lost = 0;
    Seen().home = c.home;
    Seen().away = c.away;
    type->CheckWinner();
    EXPECT_EQ(GameType_GetCurrentStateId(), c.state) << c.home << "-" << c.away << " by two " << c.by_two;
    EXPECT_EQ(type->won, c.won) << c.home << "-" << c.away;
    EXPECT_EQ(Seen().lost, c.lost) << c.home << "-" << c.away;
  }
}

// One rung with the end flag: 1 -> 3 -> 8, the rung won 11-6 -> 12 (its
// score recorded) -> 5 with the final celebration and the end of game.
TEST_F(LADDER_BATTLE_TEST, AOneRungLadderEndsWithTheFinalCelebration) {
  GAMETYPE_LADDER_RECORD r = Ladder(1, 1);
  GAMETYPE_LADDER_BATTLE* type = Start(r);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->users[1], P(1)) << "the references resolved at reset";
  Run(2.1f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_PREGAME);
  EXPECT_EQ(type->current_rung, 0);
  Run(1.1f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  Seen().home = 11;
  Seen().away = 6;
  Frame();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_PERIOD_OVER);
  EXPECT_EQ(type->rung_scores[0][0], 11);
  EXPECT_EQ(type->rung_scores[0][1], 6);
  Run(4.9f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_PERIOD_OVER) << "the break lasts 5 s";
  Run(0.2f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_GAME_OVER);
  EXPECT_EQ(Seen().final_started, 1);
  EXPECT_EQ(Seen().ended, 1);
  Run(1.1f);
  EXPECT_EQ(Seen().completed, 1) << "the ladder's completion recorded";
}

// Two rungs without the end flag: the first won leads to the second rung's
// intro; losing the second ends the event at once and records no score.
// A full ladder records all four rungs' scores.
TEST_F(LADDER_BATTLE_TEST, RungsFollowUntilOneIsLost) {
  GAMETYPE_LADDER_RECORD r = Ladder(2, 0);
  GAMETYPE_LADDER_BATTLE* type = Start(r);
  PlayToCheckBall();
  Seen().home = 11;
  Seen().away = 3;
  Frame();
  Run(5.2f);
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_PREGAME);
  EXPECT_EQ(type->current_rung, 1);
  Seen().home = Seen().away = 0;  // the rung intro resets the team records
  Run(1.1f);
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL);
  Seen().home = 5;
  Seen().away = 11;
  Frame();
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_GAME_OVER);
  EXPECT_EQ(type->won, 0);
  EXPECT_EQ(Seen().lost, 1);
  EXPECT_EQ(type->rung_scores[1][0], 0) << "a lost rung's score is not recorded";
  Run(2.0f);
  EXPECT_EQ(Seen().completed, 0);
  EXPECT_EQ(type->current_rung, 1);

  GAMETYPE_LADDER_RECORD full = Ladder(4, 0);
  type = Start(full);
  Run(2.1f);
  for (int32_t rung = 0; rung < 4; ++rung) {
    Seen().home = Seen().away = 0;
    Run(1.1f);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_DEAD_BALL) << rung;
    Seen().home = 11;
    Seen().away = rung;
    Frame();
    Run(5.2f);
  }
  for (int32_t rung = 0; rung < 4; ++rung) EXPECT_EQ(type->rung_scores[rung][1], rung);
  EXPECT_EQ(Seen().continued, 1) << "no end flag: the front end's continuation";
}

// The plain-opening flag opens like a legends half-court game: state 1
// goes to the intro (4), not to a rung.
TEST_F(LADDER_BATTLE_TEST, ThePlainOpeningPlaysTheLegendsOpening) {
  GAMETYPE_LADDER_RECORD r = Ladder(1, 0);
  r.plain_opening = 1;
  GAMETYPE_LADDER_BATTLE* type = Start(r);
  Frame();
  EXPECT_EQ(GameType_GetCurrentStateId(), GAME_STATE_INTRO);
  EXPECT_EQ(type->current_rung, -1);
  EXPECT_EQ(GameType_GetCurrentKind(), 3);
}

}  // namespace ladder_battle_test
