// The box-score recorders of a started match: shot records, made and
// missed field goals, free throws, rebounds, blocks, turnovers, plus-minus,
// the transition window and the team statistics snapshot; and in match
// frames the program's own path leaving its records.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/box_score_events.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace box_recorders_test {
namespace {

class BOX_RECORDERS : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    match_fixture::SetClock(2, 400.0f);
    shooter_ = Slot(Home(), 1);
    shooter_->controller->user_slot = 0;  // the user's counters follow him
    box_ = Rules_GetPlayerGameRecord(shooter_);
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    for (int32_t w = 0; w < GAMETYPE_RULE_WORDS; ++w) GameType_SetRuleWord(w, 0);
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    Rules_ResetState();
    MATCH_TEST::TearDown();
  }
  GAME_BALL* CountingShot(bool three = false) {
    GAME_BALL* ball = Ball_GetCurrentBall();
    ball->state = 3;
    ball->shooter = shooter_;
    ball->flags = 0x200u | (three ? 0x400u : 0u);
    return ball;
  }
  int32_t Row(int32_t row, int32_t counter) const { return box_->period_rows[row][counter]; }
  GAME_ACTOR* shooter_ = nullptr;
  BoxScoreBlock* box_ = nullptr;
};

// Entry 5 holds every overtime period; entry 0 the game. A made two's
// points are the configured value, its per-period points array 2; a three
// adds 3 to that array whatever the point values (2, 1, 1 here).
TEST_F(BOX_RECORDERS, MadeFieldGoalsWriteThePeriodsEntryAndTheGames) {
  const struct {
    int32_t period;
    bool three;
    uint32_t rule_word0;
    int32_t row, points, array;
  } cases[] = {{2, false, 0, 2, 2, 2}, {5, false, 0, 5, 2, 2}, {6, false, 0, 5, 2, 2}, {3, true, 1u << 25, 3, 2, 3}};
  for (const auto& c : cases) {
    GameType_SetRuleWord(0, c.rule_word0);
    Rules_ResetState();
    match_fixture::SetClock(c.period, 400.0f);
    GAME_BALL* ball = CountingShot(c.three);
    if (c.three) {
      Rules_RecordThreePointer(shooter_);
    } else {
      Rules_RecordFieldGoal(shooter_, ball);
    }
    const int32_t made = c.three ? BOX_THREE_MADE : BOX_TWO_MADE;
    for (int32_t r = 0; r < BOX_SCORE_ROWS; ++r)
      EXPECT_EQ(Row(r, made), r == 0 || r == c.row ? 1 : 0) << c.period << " row " << r;
    EXPECT_EQ(Row(c.row, made + 1), 1) << "the attempt too";
    EXPECT_EQ(Player_GetBoxPoints(box_, c.period), c.points) << c.period;
    EXPECT_EQ(Player_GetBoxPoints(box_, 0), c.points);
    EXPECT_EQ(Rules_GetPlayerTally(shooter_)->shot_kind_points[c.row], c.array) << c.period;
    EXPECT_EQ(Rules_GetPlayerGameStat(0, c.three ? RULES_COUNTER_THREES_MADE : RULES_COUNTER_TWOS_MADE), 1);
    EXPECT_EQ(Player_GetBoxPoints(Home()->box_score, 0), c.points) << "the team summary is rebuilt";
    EXPECT_EQ(Rules_GetTeamSummary(0)->score, c.points);
    EXPECT_EQ(Rules_SumTeamPeriodField(Home(), c.period), c.points);
  }
}

// The shot record notes the context; a free throw with no shot yet in the
// possession does not count one. A miss with no open record writes nothing.
TEST_F(BOX_RECORDERS, TheShotRecordAndTheMiss) {
  GAME_BALL* ball = CountingShot();
  EXPECT_EQ(Rules_RecordMissedShot(ball), 0) << "no open record";
  EXPECT_EQ(Row(0, BOX_TWO_ATTEMPTS), 0);
  Rules_GetState()->free_throw_in_flight = 1;
  Rules_OpenShotRecord(shooter_, ball, 0.8f);
  RULES_SHOT_BLOCK* b = Rules_GetShotBlock();
  EXPECT_EQ(b->owner, shooter_);
  EXPECT_EQ(b->shots_in_possession, 0) << "a free throw while none was counted";
  Rules_GetState()->free_throw_in_flight = 0;
  Place(shooter_, 0.0f, static_cast<float>(Actor_GetAttackDirection(Home())) * 1200.0f);
  EXPECT_EQ(Rules_IsShotFromLivePossession(), 0);
  b->live_play_word = 1;
  Rules_OpenShotRecord(shooter_, ball, 0.8f);
  b->live_play_word = 0;
  EXPECT_EQ(Rules_IsShotFromLivePossession(), 1) << "the flag is the copy the record took when it opened";
  EXPECT_EQ(b->shots_in_possession, 1);
  EXPECT_EQ(b->context[4], 1) << "contested at 0.7 or more";
  EXPECT_EQ(b->context[3], 0);
  EXPECT_FLOAT_EQ(b->clock_at_release, 24.0f) << "the shot clock, below the game clock";
  EXPECT_EQ(Rules_RecordMissedShot(ball), 1);
  EXPECT_EQ(Row(2, BOX_TWO_ATTEMPTS), 1);
  EXPECT_EQ(Row(2, BOX_TWO_MADE), 0);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_TWO_ATTEMPTS), 1);
  EXPECT_EQ(Rules_GetPlayerTally(shooter_)->streaks.missed[RULES_STREAK_FIELD_GOAL], 1);
  // A ball that does not count opens no record.
  ball->flags = 0;
  Rules_OpenShotRecord(shooter_, ball, 0.0f);
  EXPECT_EQ(b->owner, nullptr);
  // The next match's rules reset counts no shot of this one.
  ASSERT_GT(b->shots_in_possession, 0);
  Rules_ResetState();
  EXPECT_EQ(b->shots_in_possession, 0);
  EXPECT_EQ(b->possession_count, 0);
}

// The shot note's highlight bits by the set contexts: a made two and a miss
// note them (context 2 has none), a made three notes nothing.
std::vector<int32_t> g_note_bits;
TEST_F(BOX_RECORDERS, AMadeTwoAndAMissNoteTheContextsHighlightBitsAThreeNone) {
  const RULES_SCORING_SERVICES saved = *Rules_GetScoringServices();
  RULES_SCORING_SERVICES sv = saved;
  sv.Presentation_SetShotNoteBit = [](int32_t bit) { g_note_bits.push_back(bit); };
  Rules_SetScoringServices(&sv);
  enum { TWO, THREE, MISS };
  for (const int32_t kind : {TWO, THREE, MISS}) {
    SCOPED_TRACE(kind);
    g_note_bits.clear();
    GAME_BALL* ball = CountingShot(kind == THREE);
    Rules_OpenShotRecord(shooter_, ball, 0.8f);
    RULES_SHOT_BLOCK* b = Rules_GetShotBlock();
    for (int32_t f = 0; f < RULES_SHOT_CONTEXTS; ++f) b->context[f] = f == 4 ? 0 : 1;
    if (kind == TWO) Rules_RecordFieldGoal(shooter_, ball);
    if (kind == THREE) Rules_RecordThreePointer(shooter_);
    if (kind == MISS) Rules_RecordMissedShot(ball);
    const std::vector<int32_t> noted = {1, 2, 7, 3, 4, 9};  // contexts 0, 1, 3, 5, 6, 7
    EXPECT_EQ(g_note_bits, kind == THREE ? std::vector<int32_t>{} : noted);
  }
  Rules_SetScoringServices(&saved);
}

// Free throws of periods 5 and 6 both count in entry 5; the made free
// throws per period have no game entry.
TEST_F(BOX_RECORDERS, OvertimeFreeThrowsShareEntryFive) {
  for (int32_t period : {5, 6}) {
    Rules_GetState()->period = period;
    Rules_RecordFreeThrowMade(shooter_);
  }
  EXPECT_EQ(Row(5, BOX_FREE_THROWS_MADE), 2);
  EXPECT_EQ(Row(0, BOX_FREE_THROW_ATTEMPTS), 2);
  EXPECT_EQ(Player_GetBoxPoints(box_, 5), 2);
  EXPECT_EQ(box_->period_totals_b[5], 2);
  EXPECT_EQ(box_->period_totals_b[0], 0);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_FREE_THROW_STREAK), 2);
}

// An undo of a rebound that was never counted leaves the counter alone; a
// block is taken back once; box statistics in play type 3 (not option 1)
// are not kept.
TEST_F(BOX_RECORDERS, UndosTakeBackOnlyWhatWasCounted) {
  Rules_UndoOffensiveRebound(shooter_);
  EXPECT_EQ(box_->period_pairs[0][BOX_PAIR_OFFENSIVE_REBOUNDS], 0);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_OFFENSIVE_REBOUNDS), 0);
  Rules_RecordOffensiveRebound(shooter_);
  Rules_RecordDefensiveRebound(shooter_);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_REBOUNDS), 2);
  Rules_UndoOffensiveRebound(shooter_);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_OFFENSIVE_REBOUNDS), 0);

  GAME_ACTOR* blocked = Slot(Away(), 1);
  GAME_BALL* shot = Ball_GetCurrentBall();
  shot->holder = nullptr;
  shot->shooter = blocked;
  shot->release_time = 99.0f;
  Rules_NoteBlock(shooter_, blocked);
  GAME_ACTOR* by = nullptr;
  EXPECT_EQ(Rules_FindBlockOnShot(&by, nullptr), 1);
  EXPECT_EQ(by, shooter_);
  EXPECT_EQ(Rules_FindBlockOnShot(nullptr, nullptr), 0) << "taken out";
  EXPECT_EQ(box_->period_groups[2][BOX_GROUP_BLOCKS], 1);
  for (int32_t undo = 0; undo < 2; ++undo) {
    Rules_UndoBlock();
    EXPECT_EQ(box_->period_groups[2][BOX_GROUP_BLOCKS], 0) << undo;
    EXPECT_EQ(box_->period_groups[0][BOX_GROUP_BLOCKS], 0) << undo;
    EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_BLOCKS), 0) << undo;
  }

  GameMode_SetPlayType(3);
  GameMode_SetPlayTypeOption(2);
  Rules_RecordTurnover(shooter_);
  EXPECT_EQ(box_->period_groups[0][BOX_GROUP_TURNOVERS], 0) << "not kept";
  GameMode_SetPlayTypeOption(1);
  Rules_RecordTurnover(shooter_);
  EXPECT_EQ(box_->period_groups[0][BOX_GROUP_TURNOVERS], 1);
}

// A shooting foul takes back the block of the shot it is called on, noted
// or already recorded, and only that one: a block of the shooter's earlier
// shot stays in the box.
TEST_F(BOX_RECORDERS, AShootingFoulTakesBackOnlyTheBlockOfTheFouledShot) {
  GAME_ACTOR* blocker = Slot(Away(), 1);
  BoxScoreBlock* blocks = Rules_GetPlayerGameRecord(blocker);
  ASSERT_NE(blocks, nullptr);
  auto shoot = [&](float release) {
    GAME_BALL* ball = CountingShot();
    ball->holder = nullptr;
    ball->release_time = release;
    return ball;
  };
  auto foul = [&] {
    GameType_SetState(GAME_STATE_LIVE);
    ASSERT_EQ(Rules_CallShootingFoul(blocker, shooter_, 1), 1);
  };
  // An earlier shot blocked and ended; the foul comes on the next shot.
  shoot(90.0f);
  Rules_NoteBlock(blocker, shooter_);
  ASSERT_EQ(Rules_FindBlockOnShot(nullptr, nullptr), 1);
  shoot(95.0f);
  foul();
  EXPECT_EQ(blocks->period_groups[0][BOX_GROUP_BLOCKS], 1) << "an earlier shot's block stays";
  // Blocked and fouled on one shot before it ends: the shot's end records nothing.
  shoot(97.0f);
  Rules_NoteBlock(blocker, shooter_);
  foul();
  EXPECT_EQ(Rules_FindBlockOnShot(nullptr, nullptr), 0);
  EXPECT_EQ(blocks->period_groups[0][BOX_GROUP_BLOCKS], 1);
  // Recorded on the fouled shot: uncounted.
  shoot(99.0f);
  Rules_NoteBlock(blocker, shooter_);
  ASSERT_EQ(Rules_FindBlockOnShot(nullptr, nullptr), 1);
  EXPECT_EQ(blocks->period_groups[0][BOX_GROUP_BLOCKS], 2);
  foul();
  EXPECT_EQ(blocks->period_groups[0][BOX_GROUP_BLOCKS], 1);
  // A foul on a holder before his release has no shot to take a block from.
  shoot(101.0f);
  Rules_NoteBlock(blocker, shooter_);
  ASSERT_EQ(Rules_FindBlockOnShot(nullptr, nullptr), 1);
  Ball_GetCurrentBall()->holder = shooter_;
  foul();
  EXPECT_EQ(blocks->period_groups[0][BOX_GROUP_BLOCKS], 2);
}

// A shooter fouled in the act who misses takes no field-goal attempt: none
// in his box, his live counters or the box-score events, and a fouled three
// is no three-point attempt; his free throws are still to come. A fouled
// make (and-one) is an attempt and a make; a miss without a foul an attempt.
TEST_F(BOX_RECORDERS, AFouledShootersMissIsNoAttempt) {
  GAME_ACTOR* fouler = Slot(Away(), 1);
  const struct {
    bool made, fouled, three;
    int32_t attempts, makes;
  } cases[] = {{true, true, false, 1, 1},  {false, true, false, 0, 0}, {false, false, false, 1, 0},
               {false, true, true, 0, 0},  {false, false, true, 1, 0}, {true, true, true, 1, 1}};
  float release = 90.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "made " << c.made << " fouled " << c.fouled << " three " << c.three);
    Rules_GetScoringState()->award = RULES_FREE_THROW_AWARD{};
    GameType_SetState(GAME_STATE_LIVE);
    const int32_t attempts = c.three ? BOX_THREE_ATTEMPTS : BOX_TWO_ATTEMPTS;
    const int32_t made = c.three ? BOX_THREE_MADE : BOX_TWO_MADE;
    const int32_t other = c.three ? BOX_TWO_ATTEMPTS : BOX_THREE_ATTEMPTS;
    const int32_t counter = c.three ? RULES_COUNTER_THREE_ATTEMPTS : RULES_COUNTER_TWO_ATTEMPTS;
    const int32_t before[] = {Row(0, attempts), Row(0, made), Row(0, other),
                              Rules_GetPlayerGameStat(0, counter), Rules_GetBoxScoreEventCount(0, c.three ? 9 : 8)};
    GAME_BALL* ball = CountingShot(c.three);
    ball->holder = nullptr;
    ball->release_time = release += 2.0f;
    Rules_OpenShotRecord(shooter_, ball, 0.0f);
    if (c.fouled) ASSERT_EQ(Rules_CallShootingFoul(fouler, shooter_, 1), 1);
    if (c.made && c.three) Rules_RecordThreePointer(shooter_);
    if (c.made && !c.three) Rules_RecordFieldGoal(shooter_, ball);
    if (!c.made) Rules_OnShotEnded(ball, 1);
    EXPECT_EQ(Row(0, attempts) - before[0], c.attempts);
    EXPECT_EQ(Row(0, made) - before[1], c.makes);
    EXPECT_EQ(Row(0, other) - before[2], 0);
    EXPECT_EQ(Rules_GetPlayerGameStat(0, counter) - before[3], c.attempts);
    if (!c.made) {
      EXPECT_EQ(Rules_GetBoxScoreEventCount(0, c.three ? 9 : 8) - before[4], c.attempts) << "the missed-shot event";
      EXPECT_EQ(Rules_GetScoringState()->award.left, c.fouled ? (c.three ? 3 : 2) : 0) << "the trip stands";
    }
  }
}

// A turnover 1.5 s after the team gained the ball is quick; at 2.0 s not.
TEST_F(BOX_RECORDERS, AQuickTurnoverIsUnderTwoSeconds) {
  for (float after : {1.5f, 2.0f}) {
    Rules_StartTeamPossessionClocks(Home(), Away());
    GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + after);
    const int32_t before = Rules_GetTeamStats(0)->quick_turnovers;
    Rules_RecordTurnover(shooter_);
    EXPECT_EQ(Rules_GetTeamStats(0)->quick_turnovers - before, after < 2.0f ? 1 : 0) << after;
    EXPECT_EQ(Rules_GetPlayTally()->turnover_flag, 1);
  }
}

// A shot released 7 s after the change, with the ball held 2 s of it, keeps
// the fast-break mark; held 3 s, the window has closed.
TEST_F(BOX_RECORDERS, TheTransitionWindowClosesByHoldingTime) {
  for (float held : {2.0f, 3.0f}) {
    Rules_StartTeamPossessionClocks(Home(), Away());
    ASSERT_EQ(Rules_GetPlayTally()->window_active, 1);
    GAME_BALL* ball = Ball_GetCurrentBall();
    for (int32_t f = 0; f < 7 * 60; ++f) {
      ball->holder = f < held * 60.0f ? shooter_ : nullptr;
      Rules_UpdateTallies(1.0f / 60.0f);
    }
    ball->holder = nullptr;
    Rules_OpenShotRecord(shooter_, CountingShot(), 0.0f);
    EXPECT_EQ(Rules_GetPlayTally()->fast_break_mark, held < 2.5f ? 1 : 0) << held;
  }
}

// A basket's plus-minus lands on both teams' players in the same entry.
TEST_F(BOX_RECORDERS, PlusMinusIsWrittenForBothTeams) {
  Rules_RecordMadeBasket(nullptr, CountingShot(), shooter_);
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a))
    EXPECT_EQ(static_cast<int16_t>(Rules_GetPlayerGameRecord(a)->period_groups[2][BOX_GROUP_PLUS_MINUS]), 2);
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a))
    EXPECT_EQ(static_cast<int16_t>(Rules_GetPlayerGameRecord(a)->period_groups[2][BOX_GROUP_PLUS_MINUS]), -2);
  EXPECT_EQ(Rules_GetScoringRunValues(0)[0], 2);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_FIELD_GOAL_STREAK), 1);
}

// The team stats snapshot carries values, not references: written,
// scrambled and read back, the records are what they were byte for byte.
TEST_F(BOX_RECORDERS, TheTeamStatsSnapshotRoundTrips) {
  Rules_RecordFoul(shooter_, Slot(Away(), 2), 0, 0);
  Rules_RecordTeamRebound(Away());
  Rules_StartTeamPossessionClocks(Home(), Away());
  Rules_GetTeamStats(1)->tallies[3] = 4.5f;
  RULES_TEAM_STATS before[2] = {*Rules_GetTeamStats(0), *Rules_GetTeamStats(1)};
  RULES_TEAM_STATS_SNAPSHOT snap{};
  Rules_SnapshotTeamStats(&snap, 0);
  RULES_TEAM_STATS_SNAPSHOT again{};
  for (int32_t side = 0; side < 2; ++side) {
    RULES_TEAM_STATS* t = Rules_GetTeamStats(side);
    std::memset(t->team_fouls, 0x5a, sizeof t->team_fouls);
    t->quick_turnovers = 77;
    t->tallies[3] = -1.0f;
  }
  GameTimer_Hold(&Rules_GetTeamStats(0)->possession_timer);
  Rules_SnapshotTeamStats(&snap, 1);
  Rules_SnapshotTeamStats(&again, 0);
  EXPECT_EQ(std::memcmp(&snap, &again, sizeof snap), 0);
  for (int32_t side = 0; side < 2; ++side)
    EXPECT_EQ(std::memcmp(Rules_GetTeamStats(side), &before[side], sizeof before[side]), 0) << side;
  EXPECT_EQ(Rules_GetTeamStats(0)->team_fouls[2], 1);
  EXPECT_EQ(Rules_GetTeamStats(1)->team_rebounds[0], 1);
}

// ------------------------------------------------------------ match frames

// A rebound secured, a steal and a turnover through the program's handlers
// leave their box records and the user's counters.
TEST_F(BOX_RECORDERS, TheProgramsHandlersLeaveTheirRecords) {
  GAME_BALL* ball = CountingShot();
  Rules_OnReboundSecured(shooter_, ball);  // home is the offence: offensive
  EXPECT_EQ(box_->period_pairs[2][BOX_PAIR_OFFENSIVE_REBOUNDS], 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_OFFENSIVE_REBOUNDS), 1);
  Ball_OnSteal(shooter_);
  EXPECT_EQ(box_->period_groups[2][BOX_GROUP_STEALS], 1);
  EXPECT_EQ(Rules_GetPlayerGameStat(0, RULES_COUNTER_STEALS), 1);
  Ball_OnTurnover(shooter_, 1);
  EXPECT_EQ(box_->period_groups[2][BOX_GROUP_TURNOVERS], 1);
  EXPECT_EQ(Rules_GetTeamSummary(0)->totals.period_groups[0][BOX_GROUP_STEALS], 1) << "the summary follows";
}

// A clock set after running past 0 gives the overrun back: the saved
// clock's magnitude comes off every on-court player's minutes once.
TEST_F(BOX_RECORDERS, AClockSetAfterItsOverrunTakesTheOverrunFromTheMinutes) {
  GameTimer& minutes = Player_GetActorGameState(shooter_)->rules_record.court_timer;
  minutes.value = 30.0f;
  Rules_GetState()->game_clock.value = -0.25f;
  Rules_SetGameClock(720.0f);
  Rules_UpdateTallies(0.0f);
  EXPECT_FLOAT_EQ(minutes.value, 29.75f);
  Rules_UpdateTallies(0.0f);
  EXPECT_FLOAT_EQ(minutes.value, 29.75f) << "once";
  Rules_SetGameClock(600.0f);  // from a clock that did not run over
  Rules_UpdateTallies(0.0f);
  EXPECT_FLOAT_EQ(minutes.value, 29.75f);
}

// Every end of a period (quarter, half, game) starts the next one with a
// clean play tally: no turnover flag, rebound or foul left over.
TEST_F(BOX_RECORDERS, EveryPeriodEndClearsThePlayTally) {
  const struct {
    const char* end;
    void (*run)();
  } ends[] = {{"quarter", [] { Rules_EndQuarter(1, 0); }}, {"half", [] { Rules_EndHalf(); }}, {"game", [] { Rules_EndGame(0); }}};
  for (const auto& e : ends) {
    Rules_RecordTurnover(shooter_);
    Rules_RecordFoul(Slot(Away(), 2), shooter_, 0, 12);
    Rules_GetPlayTally()->rebounder = shooter_;
    Rules_GetTeamStats(0)->period_words[0] = 3;
    e.run();
    const RULES_PLAY_TALLY* t = Rules_GetPlayTally();
    EXPECT_EQ(t->turnover_flag, 0) << e.end;
    EXPECT_EQ(t->rebounder, nullptr) << e.end;
    EXPECT_EQ(t->fouler, nullptr) << e.end;
    EXPECT_EQ(Rules_GetTeamStats(0)->period_words[0], 0) << e.end;
  }
}

// The program's path: a first quarter run out by the frames ends through
// the game flow, and the second starts with the tally cleared.
class BOX_RECORDERS_PROGRAM : public match_fixture::GAME_START_TEST {};

TEST_F(BOX_RECORDERS_PROGRAM, AQuarterRunOutByTheFramesClearsThePlayTally) {
  StartLiveGame(5);
  match_fixture::SetClock(1, 0.1f);
  Rules_StartGameClock();
  Rules_RecordTurnover(Slot(Home(), 1));
  ASSERT_EQ(Rules_GetPlayTally()->turnover_flag, 1);
  for (int32_t f = 0; f < 600 && Rules_GetState()->period == 1; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(Rules_GetState()->period, 2);
  EXPECT_EQ(Rules_GetPlayTally()->turnover_flag, 0);
}

// The game type's foul limit: with six the sixth personal foul marks the
// fouler out and the forced substitution of the next dead ball puts a bench
// player in his place; with none nobody fouls out.
TEST_F(BOX_RECORDERS_PROGRAM, TheFoulLimitsFoulPutsThePlayerOutAndTheDeadBallTakesHimOff) {
  for (const uint32_t limit : {6u, 0u}) {
    StartLiveGame(5);
    GameType_SetRuleWord(1, limit);
    GAME_ACTOR* fouler = Slot(Home(), 2);
    const PLAYERDATA* row = Actor_GetPlayerRow(fouler);
    for (int32_t n = 1; n <= 7; ++n) {
      Rules_RecordFoul(fouler, Slot(Away(), 2), 0, 0);
      EXPECT_EQ(Player_GetActorGameState(fouler)->fouls, n) << "limit " << limit;
      EXPECT_EQ(Player_GetActorGameState(fouler)->fouled_out, limit && n >= 6 ? 1 : 0) << limit << ", " << n;
    }
    // The dead ball's order: the coach's choice, then the forced change.
    TeamAI_ChooseSubstitutionsInPlay(Home());
    Player_CheckForcedSubstitutions();
    EXPECT_EQ(Actor_GetPlayerRow(fouler) != row, limit != 0) << "limit " << limit;
    match_fixture::ReleaseActors();
  }
}

}  // namespace
}  // namespace box_recorders_test
