#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "league/records/ratings/composite_ratings.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/multianim/tendencies/tendency_record.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/actors/core/game_actor.h"
#include "engine/input/actor_controller.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/team_history.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

namespace play_recorder_test {

using match_fixture::MATCH_TEST;

using match_fixture::SetTimeLeft;

const uint8_t* Action(const uint8_t* entry, int32_t k) { return entry + RULES_ACTIONS_AT + k * RULES_ACTION_BYTES; }
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

// The home side records into a fresh history and has the ball at depth
// 600 in live play with 20 s left.
class PLAY_RECORDER_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    StageHomePass();
    Rules_ResetTeamHistories();
    Rules_ClearPlayRecorder();
    history = std::make_unique<TEAM_HISTORY_RECORD>();
    std::memset(history.get(), 0, sizeof *history);
    *Rules_GetHistoryLink(Home()) = {history.get(), RULES_LINK_RECORDED};
    SetTimeLeft(20.0f);
    holder = Slot(Home(), 1);
    Place(holder, 0.0f, 600.0f);
  }
  void TearDown() override {
    Rules_ResetTeamHistories();
    Rules_ClearPlayRecorder();
    MATCH_TEST::TearDown();
  }
  uint8_t* Entry() { return Rules_GetCurrentPossessionEntry(history.get()); }
  std::unique_ptr<TEAM_HISTORY_RECORD> history;
  GAME_ACTOR* holder = nullptr;
};

TEST_F(PLAY_RECORDER_TEST, APossessionGoesToTheBankOfItsMarginClassWithTheMarginClamped) {
  struct {
    int32_t margin;
    int32_t bank;
    int32_t stored;
  } cases[] = {{-10, 0, -10}, {-9, 1, -9}, {10, 1, 10}, {11, 2, 11}, {40, 2, 31}, {-40, 0, -31}};
  for (const auto& c : cases) {
    match_fixture::SetMargin(c.margin);
    std::memset(history.get(), 0, sizeof *history);
    Rules_StartPossessionRecord(Home());
    const uint8_t* e = history->banks[c.bank].entries[0];
    const uint32_t w = Word(e);
    EXPECT_EQ(static_cast<int32_t>((w >> 9) & 3u), c.bank) << c.margin;
    EXPECT_EQ(static_cast<int8_t>(((w >> 3) & 0x3fu) << 2) >> 2, c.stored) << c.margin;
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(Word(e + 4 * k), 0x00ffffffu);
    EXPECT_EQ(Entry(), e);
  }
}

// The ball going out and the end of a quarter close the recorded
// possession: its bank moves on and the recorder forgets the team.
TEST_F(PLAY_RECORDER_TEST, AnOutOfBoundsWhistleAndAQuarterEndCloseThePossession) {
  for (int32_t closer = 0; closer < 2; ++closer) {
    match_fixture::SetMargin(0);
    std::memset(history.get(), 0, sizeof *history);
    Rules_ClearPlayRecorder();
    match_fixture::SetClock(1, 600.0f);
    Rules_StartPossessionRecord(Home());
    ASSERT_EQ(Rules_GetPlayRecorder()->team, Home());
    Rules_GetState()->game_clock.value = 597.0f;
    if (closer == 0) {
      GAME_BALL* ball = Ball_GetCurrentBall();
      ball->holder = nullptr;
      ball->last_toucher = holder;
      ball->state = 7;
      GameType_SetRuleBit(0, 1, 1);
      ASSERT_EQ(Rules_OnBallOutOfBounds(ball, 0, 0), 1);
    } else {
      Rules_EndQuarter(1, 0);
    }
    EXPECT_EQ(history->banks[1].write_index, 1u) << closer;
    EXPECT_EQ(Rules_GetPlayRecorder()->team, nullptr) << closer;
  }
}

TEST_F(PLAY_RECORDER_TEST, APassLaunchKeepsTheReceiversValuesForTheTallies) {
  GAME_ACTOR* receiver = Slot(Home(), 2);
  const float* v = Rules_GetPlayRecorder()->launch_values;
  Rules_NotePassLaunchValues(holder, receiver, 0.7f);
  EXPECT_FLOAT_EQ(v[3], 0.7f);
  EXPECT_EQ(v[1], Rules_IsPointBeyondArc(Actor_GetPositionOrOrigin(receiver), -152.4f) ? 1.0f : 0.0f);
  EXPECT_GT(v[0], 0.0f);
  EXPECT_GE(v[2], 0.0f);
  EXPECT_LE(v[2], 1.0f);
  // In set-offence mode, or with a receiver off the court, nothing is kept.
  Rules_GetTeamTendencies(Home())->mode = 2;
  Rules_NotePassLaunchValues(holder, receiver, 0.2f);
  EXPECT_FLOAT_EQ(v[3], 0.7f);
  Rules_GetTeamTendencies(Home())->mode = 0;
  Rules_NotePassLaunchValues(holder, nullptr, 0.2f);
  EXPECT_FLOAT_EQ(v[3], 0.7f);
}

TEST_F(PLAY_RECORDER_TEST, AFifthActionIsDroppedAndAFifthStarterOpensTheNextEntry) {
  Rules_StartPossessionRecord(Home());
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Rules_RecordPossessionAction(history.get(), holder, 0, 0, 0), k * 5 + 10);
  EXPECT_EQ(Rules_RecordPossessionAction(history.get(), holder, 2, 0, 2), 0);
  // A shot (kind 0) takes its place: its seconds byte marks it used.
  EXPECT_EQ(Action(Entry(), 3)[1], 20);
  // A starter needing room closes this one (it lasted a second) and opens
  // the next entry of the bank.
  Rules_GetPlayRecorder()->game_clock = Rules_GetState()->game_clock.value + 2.0f;
  Rules_EnsurePossessionRecord(holder);
  EXPECT_EQ(history->banks[1].write_index, 1u);
  EXPECT_EQ(Action(Entry(), 0)[1], 0);
}

TEST_F(PLAY_RECORDER_TEST, RingsAndListsWrapAtTheirEnds) {
  GameTimer_SetRootSeconds(100.0f);
  Rules_StartPossessionRecord(Home());
  history->pass_ring_index = 44;
  Rules_RecordPassAction(holder, Slot(Home(), 2));
  EXPECT_EQ(history->pass_ring_index, 0u);
  // The same pass is not recorded twice.
  Rules_RecordPassAction(holder, Slot(Home(), 2));
  EXPECT_EQ(history->pass_ring_index, 0u);
  history->screen_ring_index = 44;
  Rules_RecordScreenRingAction(holder);
  EXPECT_EQ(history->screen_ring_index, 0u);
  // A drive with time and no spot value: entry 74 is written, the index wraps.
  history->drive_spot_index = 74;
  RULES_DRIVE_BLOCK& d = Rules_GetPlayRecorder()->drive;
  d.head.actor = holder;
  d.time_a = 1.0f;
  d.count_e = 2;
  EXPECT_EQ(Rules_RecordDriveTendency(holder, 0, 1), 1);
  EXPECT_EQ(history->drive_spot_index, 0u);
  EXPECT_NE(history->drive_spots[74][4], 0);  // whole seconds left in word 1
  // A shot: list entry 129, then 0; it closes the possession and the bank,
  // which had lasted a second, moves from 79 to 0.
  history->shot_spot_index = 129;
  history->banks[1].write_index = 79;
  Rules_GetPlayRecorder()->game_clock = Rules_GetState()->game_clock.value + 5.0f;
  Rules_RecordShotAttempt(holder, 3, 0.5f, 0, 0);
  EXPECT_EQ(history->shot_spot_index, 0u);
  EXPECT_EQ(history->banks[1].write_index, 0u);
  EXPECT_EQ(history->shot_spots[129][2], 50);
  // The tally ring: a shot soon after a catch and a tally stamp.
  Rules_StartPossessionRecord(Home());
  history->tally_ring_index = 49;
  Rules_GetPlayRecorder()->catch_stamp = 100.0f;
  Rules_GetPlayRecorder()->action_stamps[0] = 100.0f;
  Rules_RecordShotAttempt(holder, 3, 0.5f, 0, 0);
  EXPECT_EQ(history->tally_ring_index, 0u);
}

TEST_F(PLAY_RECORDER_TEST, AShotWithoutATrackedActionIsRecordedTwiceAndClosesThePossession) {
  Rules_StartPossessionRecord(Home());
  Rules_GetPlayRecorder()->game_clock = Rules_GetState()->game_clock.value + 3.0f;
  const uint8_t* entry = Entry();
  Rules_RecordShotAttempt(holder, 4, 0.25f, 0, 0);
  EXPECT_EQ(history->shot_spot_index, 1u);
  EXPECT_EQ(history->shot_spots[0][7] & 0x60, 0);  // source 0
  EXPECT_EQ(history->shot_spots[0][6], 0);         // player code
  EXPECT_EQ(history->shot_spots[0][1], 20);        // depth 600 is 20 feet
  EXPECT_EQ(Action(entry, 0)[0], 0);
  EXPECT_EQ(Action(entry, 0)[1], 20);
  EXPECT_EQ(history->banks[1].write_index, 1u);
  EXPECT_EQ(Rules_GetPlayRecorder()->team, nullptr);
  // A shot short of the front line records nothing.
  Place(holder, 0.0f, 200.0f);
  Rules_RecordShotAttempt(holder, 4, 0.25f, 0, 0);
  EXPECT_EQ(history->shot_spot_index, 1u);
  // Count-only shots count without a record; near the largest int both halve.
  Place(holder, 0.0f, 600.0f);
  history->unrecorded_shots[0] = 2147483646u;
  history->unrecorded_shots[1] = 10u;
  Rules_RecordShotAttempt(holder, 4, 0.25f, 1, 0);
  EXPECT_EQ(history->unrecorded_shots[0], 1073741823u);
  EXPECT_EQ(history->unrecorded_shots[1], 5u);
}

// Byte 7 of a shot record carries the tendency code of the shooter's state.
TEST_F(PLAY_RECORDER_TEST, AShotRecordCarriesTheTendencyCodeOfTheShootersState) {
  static const ANIM_STATE_DESC kCategory1 = {0x01000077u}, kCategory10 = {0x0a000000u}, kCategory38 = {0x26000000u};
  struct {
    const ANIM_STATE_DESC* desc;
    int32_t move;
    int32_t kind;
    uint32_t buttons;
    uint32_t flags;
    int32_t code;
  } cases[] = {
      {&kCategory10, 0, 0, 0, 1u << 13, 7}, {&kCategory10, 0, 0, 0, 0, 8},
      {&kCategory1, 0, 0, 1u << 3, 0, 2},    {&kCategory38, 0, 4, 0, 0, 8},
      {&StateMoves17, 23, 4, 0, 0, 6},       {&StateMoves17, 23, 0, 0, 0, 10},
      {&StateMoves17, 29, 5, 0, 0, 16},      {&State17B, 27, 0, 0, 0, 7},
      {&MULTIANIM_STATE_SHOT, 25, 0, 0, 0, 0}, {&MULTIANIM_STATE_SHOT, 0, 2, 0, 0, 3},
      {&kCategory1, 0, 4, 0, 0, 6},           {&kCategory1, 0, 5, 0, 0, 5},
      {&kCategory1, 0, 2, 1u << 2, 0, 7},     {&kCategory1, 0, 2, 0, 0, 0},
  };
  ANIM_STATE* st = holder->anim_state;
  const ANIM_STATE_DESC* desc = st->desc;
  const int32_t move = st->move_index;
  const uint32_t flags = st->flag_word1, buttons = holder->controller->buttons;
  for (const auto& c : cases) {
    st->desc = c.desc;
    st->move_index = c.move;
    st->flag_word1 = c.flags;
    holder->controller->buttons = c.buttons;
    EXPECT_EQ(Rules_GetTendencyShotCode(holder, c.kind), c.code) << c.desc->id << " move " << c.move;
    const uint32_t at = history->shot_spot_index;
    Rules_RecordShotAttempt(holder, c.kind, 0.5f, 0, 0);
    ASSERT_EQ(history->shot_spot_index, at + 1);
    EXPECT_EQ(history->shot_spots[at][7] & 0x1f, c.code) << c.desc->id << " move " << c.move;
  }
  st->desc = desc;
  st->move_index = move;
  st->flag_word1 = flags;
  holder->controller->buttons = buttons;
  EXPECT_EQ(Rules_GetTendencyShotCode(nullptr, 4), 0);
}

TEST_F(PLAY_RECORDER_TEST, ShortOrOpenDrivesAreDroppedButFreeTheirBlock) {
  Rules_StartPossessionRecord(Home());
  struct {
    float time_a;
    int32_t count_e;
    float spot_value;
  } cases[] = {{0.5f, 1, 0.0f}, {0.0f, 0, 0.0f}, {2.0f, 3, 0.6f}, {2.0f, 3, 0.9f}};
  for (const auto& c : cases) {
    RULES_DRIVE_BLOCK& d = Rules_GetPlayRecorder()->drive;
    d.head.actor = holder;
    d.scratch[0] = 5u << 25;
    d.time_a = c.time_a;
    d.count_e = c.count_e;
    d.spot_value = c.spot_value;
    EXPECT_EQ(Rules_RecordDriveTendency(holder, 0, 1), 0);
    EXPECT_EQ(Rules_GetPlayRecorder()->drive.head.actor, nullptr);
    EXPECT_EQ(Rules_GetPlayRecorder()->drive.scratch[0], 0u);
    EXPECT_FLOAT_EQ(Rules_GetPlayRecorder()->drive.pre_stamp, -1.0f);
  }
  EXPECT_EQ(history->drive_spot_index, 0u);
  EXPECT_EQ(Action(Entry(), 0)[1], 0);
}

TEST_F(PLAY_RECORDER_TEST, ASecondPassWithinFourSecondsOnlyRefreshesThePendingOne) {
  Rules_StartPossessionRecord(Home());
  holder->controller->user_slot = 0;
  holder->controller->requested_move = 53;
  GameTimer_SetRootSeconds(100.0f);
  Rules_StartPassBlock(holder, Slot(Home(), 2));
  RULES_PASS_BLOCK& p = Rules_GetPlayRecorder()->pass;
  ASSERT_EQ(p.head.actor, holder);
  EXPECT_EQ((p.scratch[1] >> 14) & 63u, 20u);
  GameTimer_SetRootSeconds(103.0f);
  Rules_StartPassBlock(holder, Slot(Home(), 3));
  EXPECT_EQ(p.head.other, Slot(Home(), 3));
  EXPECT_FLOAT_EQ(p.head.last_time, 103.0f);
  EXPECT_EQ(history->pass_ring_index, 0u);
  // Another passer more than 4 s later commits the pending pass first.
  GAME_ACTOR* other = Slot(Home(), 2);
  other->controller->user_slot = 1;
  other->controller->requested_move = 53;
  GameTimer_SetRootSeconds(104.5f);
  Rules_StartPassBlock(other, holder);
  EXPECT_EQ(history->pass_ring_index, 1u);
  EXPECT_EQ(p.head.actor, other);
  holder->controller->user_slot = other->controller->user_slot = -1;
  // A computer player's pass never opens a block.
  Rules_ClearPlayRecorder();
  Rules_StartPassBlock(holder, other);
  EXPECT_EQ(Rules_GetPlayRecorder()->pass.head.actor, nullptr);
}

TEST_F(PLAY_RECORDER_TEST, CrossingIntoBucketOneMarksItOnce) {
  SetTimeLeft(16.01f);
  Rules_UpdatePlayRecorder();
  const uint8_t* e = Entry();
  ASSERT_EQ(Rules_GetPlayRecorder()->team, Home());
  EXPECT_EQ(Word(e) & 7u, 4u);
  SetTimeLeft(16.0f);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(Word(e) & 7u, 6u);
  for (int32_t w = 1; w <= 3; ++w) {
    EXPECT_EQ(e[4 * w + 1], 0);
    EXPECT_EQ(e[4 * w + 2], 0);
    EXPECT_EQ(e[4 * w + 0], 255);
  }
  // Staying in the bucket marks nothing more.
  uint8_t before[RULES_ENTRY_BYTES];
  std::memcpy(before, e, sizeof before);
  SetTimeLeft(15.0f);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(std::memcmp(before, e, 8), 0);
}

// The recorder's frame counts the first touch of the tracker's head once a
// possession, and a new possession counts again.
TEST_F(PLAY_RECORDER_TEST, TheFrameCountsTheTrackedHoldersFirstTouchOncePerPossession) {
  GameTimer_SetRootSeconds(30.0f);
  RULES_FIRST_TOUCH_TRACKER* t = Rules_GetFirstTouchTracker();
  *t = RULES_FIRST_TOUCH_TRACKER{holder, 0, 0x10000000u, 0, {29.0f, 0.0f}};
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(history->first_touch_counters[2], 1);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(history->first_touch_counters[2], 1);
  Rules_StartPossessionRecord(Home());
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(history->first_touch_counters[2], 2);
  // Another head: the holder's touches are not his.
  t->head = Slot(Home(), 2);
  t->counted = 0;
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(history->first_touch_counters[2], 2);
  Rules_ClearSmallRuleRecords();
}

TEST_F(PLAY_RECORDER_TEST, TheHandlerBlockFollowsTheHolderAndWaitsOutAShot) {
  Rules_UpdatePlayRecorder();
  RULES_HANDLER_BLOCK& b = Rules_GetPlayRecorder()->handler;
  ASSERT_EQ(b.head.actor, holder);
  EXPECT_EQ(b.scratch[5] >> 2, 20);  // seconds left in bits 10-15 of the word at byte 4
  // A shot in flight: the block waits though nobody holds the ball.
  GAME_BALL* ball = Ball_GetCurrentBall();
  Ball_SetHolder(ball, nullptr);
  ball->state = 3;
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(b.head.actor, holder);
  // The ball with a team-mate past the front line: the first stay goes
  // unrecorded (fresh, unmarked) and the new holder's block starts.
  GAME_ACTOR* mate = Slot(Home(), 2);
  Place(mate, 200.0f, 700.0f);
  Ball_SetHolder(ball, mate);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(b.head.actor, mate);
  EXPECT_EQ(Action(Entry(), 0)[1], 0);
  // A marked stay is recorded as kind 4 with its flag.
  b.marks[2] = 1;
  Ball_SetHolder(ball, holder);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(Action(Entry(), 0)[0], 4);
  uint16_t flags;
  std::memcpy(&flags, Action(Entry(), 0) + 6, 2);
  EXPECT_EQ(flags, 0x200);
  EXPECT_EQ(b.head.actor, holder);
}

// The two spot trackers: the player who takes the ball is counted by his
// rating class while he brings it up, and his spot goes into the handler
// ring once he is past the front area (the holder only inside the arc
// distance); the team-mate who gave it up goes into the off-ball ring.
TEST_F(PLAY_RECORDER_TEST, TheSpotTrackersRingTheHandlerAndThePasserPastTheFrontArea) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const RULES_PLAY_RECORDER* r = Rules_GetPlayRecorder();
  const int32_t rating_class =
      Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(holder)));
  // Bringing it up: counted each frame, nothing written.
  Place(holder, 100.0f, 200.0f);
  Ball_SetHolder(ball, holder);
  Rules_UpdatePlayRecorder();
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(r->tracked_handler, holder);
  EXPECT_EQ(history->handler_counters[rating_class], 2);
  EXPECT_EQ(history->handler_ring_index[0], 0u);
  // Past the front area but outside the arc distance: still tracked.
  Place(holder, 0.0f, 500.0f);  // 774 from the basket
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(r->tracked_handler, holder);
  EXPECT_EQ(history->handler_ring_index[0], 0u);
  EXPECT_EQ(history->handler_counters[rating_class], 2);
  // Inside it: the spot in court feet with the class, and tracking ends.
  Place(holder, 0.0f, 600.0f);
  holder->controller->requested_move = 3;
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(r->tracked_handler, nullptr);
  ASSERT_EQ(history->handler_ring_index[0], 1u);
  const uint8_t* e = history->handler_rings[0][0];
  int8_t feet[2];
  MultiAnim_GetCourtFeet(holder, feet);
  EXPECT_EQ(static_cast<int8_t>(e[0]), feet[0]);
  EXPECT_EQ(static_cast<int8_t>(e[1]), feet[1]);
  EXPECT_EQ(e[2], (rating_class + 1) | RULES_TRACK_PENDING_FLAG);
  holder->controller->requested_move = 0;
  // The pass to a team-mate: the new holder and the passer both tracked;
  // the passer, off the ball past the front area, is written at once.
  GAME_ACTOR* mate = Slot(Home(), 2);
  Place(mate, 250.0f, 100.0f);
  Ball_SetHolder(ball, mate);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(r->tracked_handler, mate);
  EXPECT_EQ(r->tracked_off_ball, nullptr);
  ASSERT_EQ(history->handler_ring_index[1], 1u);
  EXPECT_EQ(history->handler_rings[1][0][2] & 7, rating_class + 1);
  // The ring wraps from 19 to 0.
  history->handler_ring_index[1] = RULES_HANDLER_RING - 1;
  Ball_SetHolder(ball, holder);
  Place(holder, 0.0f, 100.0f);
  Place(mate, 300.0f, 900.0f);
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(history->handler_ring_index[1], 0u);
  // The counters halve together once one would pass 253.
  std::memset(history->handler_counters, 100, sizeof history->handler_counters);
  history->handler_counters[rating_class] = 253;
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(history->handler_counters[rating_class], 127);
  EXPECT_EQ(history->handler_counters[(rating_class + 1) % 3], 50);
}

TEST_F(PLAY_RECORDER_TEST, ATeamWithoutAValidHistoryRecordsNothing) {
  Rules_GetHistoryLink(Home())->kind = RULES_LINK_ASSIGNED;
  Rules_UpdatePlayRecorder();
  EXPECT_EQ(Rules_GetPlayRecorder()->team, nullptr);
  Rules_RecordShotAttempt(holder, 1, 0.5f, 0, 0);
  EXPECT_EQ(history->shot_spot_index, 0u);
  EXPECT_EQ(Word(history->banks[1].entries[0]), 0u);
}

TEST_F(PLAY_RECORDER_TEST, PressureCountersWrapAtTwoFiftyFiveAndTheMeanTakesTheTime) {
  // An away defender a band ahead of the holder along court heading 0.
  Place(Slot(Away(), 1), 0.0f, 700.0f);
  RULES_CHOICE_TABLE& t = history->move_choice[0];
  uint32_t mask = 0;
  ASSERT_EQ(Ball_GetPressureBits(holder, &mask), 1);
  t.cells[mask][3] = 254;
  Rules_TallyMovePressure(holder, 3, 0.0f);
  EXPECT_EQ(t.cells[mask][3], 0);
  EXPECT_EQ(t.count, 0u);
  Rules_TallyMovePressure(holder, 3, 2.0f);
  Rules_TallyMovePressure(holder, 3, 4.0f);
  EXPECT_EQ(t.cells[mask][3], 2);
  EXPECT_EQ(t.count, 2u);
  EXPECT_FLOAT_EQ(t.mean, 3.0f);
}

// The time handed to the pressure tally is the time since the previous
// drive stamp, not the stamp the move has just set.
TEST_F(PLAY_RECORDER_TEST, AHandlerMoveTalliesTheTimeSinceThePreviousStamp) {
  Place(Slot(Away(), 1), 0.0f, 700.0f);
  Rules_StartPossessionRecord(Home());
  GameTimer_SetRootSeconds(100.0f);
  Rules_GetPlayRecorder()->drive.drive_stamp = 98.5f;
  Rules_NoteHandlerMove(holder, 0);
  EXPECT_FLOAT_EQ(history->move_choice[0].mean, 1.5f);
  // In mid range the move opened a drive block stamped now.
  EXPECT_EQ(Rules_GetPlayRecorder()->drive.head.actor, holder);
  EXPECT_FLOAT_EQ(Rules_GetPlayRecorder()->drive.drive_stamp, 100.0f);
  // Out of mid range without a drive nothing more is tallied.
  Rules_RecordDriveTendency(holder, 1, 0);
  Place(holder, 0.0f, 200.0f);
  GameTimer_SetRootSeconds(110.0f);
  Rules_NoteHandlerMove(holder, 0);
  EXPECT_EQ(history->move_choice[0].count, 1u);
}

// Each handler move counts the team's move counter of its kind (kind 2
// none); a clean kind 7 counts the team's and the mover's finish 3, one
// with animation flag 0x20 or 0x40 nothing.
TEST_F(PLAY_RECORDER_TEST, HandlerMovesCountTheTeamsMoveAndFinishCounters) {
  TEAM_TENDENCY_RECORD record{};
  record.kind = TENDENCY_KIND_RECORD;
  MultiAnim_SetTendencyRecord(Home(), &record);
  MultiAnim_ResetTendencyBlocks();
  Rules_StartPossessionRecord(Home());
  const TENDENCY_WORKING_BLOCK& w = MultiAnim_GetTendencyBlocks(Home())->working;
  for (int32_t kind = 0; kind < 8; ++kind) Rules_NoteHandlerMove(holder, kind);
  const uint8_t moves[5] = {1, 2, 1, 1, 1};  // kinds 0, 5 and 6, 1, 4, 3
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(w.group5[i], moves[i]) << i;
  EXPECT_EQ(w.group4[3], 1);
  const uint8_t* mine = nullptr;
  for (const auto& row : w.player_group4)
    if (row[3]) mine = row;
  ASSERT_NE(mine, nullptr) << "the mover's own finish counter";
  // Not clean: the move still counts, the finish does not.
  holder->anim_state->flag_word1 |= 0x40u;
  Rules_NoteHandlerMove(holder, 7);
  Rules_NoteHandlerMove(holder, 4);
  EXPECT_EQ(w.group4[3], 1);
  EXPECT_EQ(w.group5[3], 2);
  // A team that does not record counts nothing.
  record.kind = 0;
  Rules_NoteHandlerMove(holder, 4);
  EXPECT_EQ(w.group5[3], 2);
  MultiAnim_SetTendencyRecord(Home(), nullptr);
}

TEST_F(PLAY_RECORDER_TEST, ASinglePassCandidateWeighsNothing) {
  RULES_TEAM_TENDENCIES t{};
  t.spot_pair_weights[0][0] = 1.0f;
  int32_t i = 0;
  for (GAME_ACTOR* m = Home()->first_player; m; m = Actor_GetNextTeammate(m), ++i)
    if (m != holder) Place(m, 0.0f, m == Slot(Home(), 2) ? 1000.0f : -3000.0f);
  RULES_PASS_TARGET out[6];
  ASSERT_EQ(Rules_WeighPassTargets(&t, holder, out), 1);
  EXPECT_EQ(out[0].player, Slot(Home(), 2));
  EXPECT_FLOAT_EQ(out[0].weight, 0.0f);
  // Two candidates: the nearer first, each weighs the other's share.
  Place(Slot(Home(), 3), 0.0f, 1300.0f);
  ASSERT_EQ(Rules_WeighPassTargets(&t, holder, out), 2);
  EXPECT_EQ(out[0].player, Slot(Home(), 2));
  EXPECT_FLOAT_EQ(out[0].weight, 700.0f / 1100.0f);
  EXPECT_FLOAT_EQ(out[1].weight, 400.0f / 1100.0f);
}

// The reset of a side's decision block also times the frame's pressure.
TEST_F(PLAY_RECORDER_TEST, TheTeamAiBlockResetsItsDecisionPartAndTimesThePressure) {
  RULES_TEAM_AI_BLOCK* home = Rules_GetTeamAiBlock(Home());
  RULES_TEAM_AI_BLOCK* away = Rules_GetTeamAiBlock(Away());
  ASSERT_NE(home, nullptr);
  ASSERT_NE(home, away);
  EXPECT_EQ(Rules_GetTeamAiBlock(nullptr), nullptr);
  std::memset(home, 0x33, sizeof *home);
  std::memset(away, 0x33, sizeof *away);
  *Rules_GetHistoryLink(Away()) = {history.get(), RULES_LINK_RECORDED};
  GAME_ACTOR* d = Slot(Away(), 1);
  CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = holder;
  Place(d, 0.0f, 800.0f);
  GameTimer_StepRoot(0.5f);
  Rules_ResetTeamAiBlock(Away());
  EXPECT_EQ(away->first_word, RULES_TEAM_AI_BLOCK_RESET_WORD);
  EXPECT_FLOAT_EQ(away->value, -1.0f);
  EXPECT_EQ(away->markers[0] | away->markers[1], 0);
  EXPECT_EQ(away->words[0] | away->words[(RULES_TEAM_AI_BLOCK_BYTES - 16) / 4 - 1], 0);
  EXPECT_EQ(home->first_word, 0x33333333);  // the other side's block is left
  const int32_t dc = Rules_GetDefenderClass(d);
  const int32_t ac = Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(holder)));
  EXPECT_FLOAT_EQ(Rules_GetTeamTendencies(Away())->pressure_time[1][dc][ac], GameTimer_GetLastStep());
  *home = RULES_TEAM_AI_BLOCK{};
  Rules_ResetTeamAiBlock(nullptr);  // no team: nothing
}

// The away side records as the defence: its defender on the holder.
TEST_F(PLAY_RECORDER_TEST, TheDefenceTalliesPressureOnTheHolderAndItsUsersGuardTime) {
  *Rules_GetHistoryLink(Away()) = {history.get(), RULES_LINK_RECORDED};
  GAME_ACTOR* d = Slot(Away(), 1);
  CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = holder;
  Place(d, 0.0f, 800.0f);
  ASSERT_EQ(Actor_GetOpponent(d), holder);
  GameTimer_StepRoot(0.5f);
  const float dt = GameTimer_GetLastStep();
  Rules_AccumulatePressureTime(Away());
  const int32_t dc = Rules_GetDefenderClass(d);
  const int32_t ac = Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(holder)));
  EXPECT_FLOAT_EQ(Rules_GetTeamTendencies(Away())->pressure_time[1][dc][ac], dt);
  Rules_RecordMatchupPressure(d);
  EXPECT_EQ(history->matchups[1][ac + 4 * dc].count, 1u);
  // 365.76 apart: no pressure time.
  Place(d, 0.0f, 600.0f + 365.76f);
  Rules_AccumulatePressureTime(Away());
  EXPECT_FLOAT_EQ(Rules_GetTeamTendencies(Away())->pressure_time[1][dc][ac], dt);
  // A user defender deep in the offence's half guards the holder once the
  // ball has been held 1.5 s: guard and on-ball time.
  d->controller->user_slot = 2;
  Place(d, 0.0f, 800.0f);
  Ball_SetHolder(Ball_GetCurrentBall(), holder);
  Rules_AccumulateUserGuardTime();
  EXPECT_EQ(history->guard_time, 0.0f);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 2.0f);
  Rules_AccumulateUserGuardTime();
  EXPECT_FLOAT_EQ(history->guard_time, dt);
  EXPECT_FLOAT_EQ(history->on_ball_time, dt);
  Rules_AccumulateUserMatchupTime();
  EXPECT_FLOAT_EQ(history->matchups[1][ac + 4 * dc].sum, dt);
  d->controller->user_slot = -1;
  CourtEval_GetTeamControl(Away())->assigned_opponents[Actor_GetCourtSlot(d)] = nullptr;
}

TEST_F(PLAY_RECORDER_TEST, TheTendencyAverageIsTheShotCodesShareOfShotsInUse) {
  EXPECT_EQ(Rules_GetTendencyAverage(history.get(), 3), 0.0f);
  const uint16_t used = 5u << 10;
  for (int32_t k = 0; k < 4; ++k) {
    std::memcpy(history->shot_spots[k] + 4, &used, 2);
    history->shot_spots[k][7] = static_cast<uint8_t>(k == 0 ? 3 : 3 + 32 * k);  // the source bits do not count
  }
  history->shot_spots[3][7] = 9;
  history->shot_spots[9][7] = 3;  // not in use
  EXPECT_EQ(Rules_CountRememberedActions(history.get(), 3), 3);
  EXPECT_FLOAT_EQ(Rules_GetTendencyAverage(history.get(), 3), 0.75f);
}

TEST_F(PLAY_RECORDER_TEST, ARememberedSpotIsDrawnFromTheSlotsRecordsOfItsFamily) {
  uint8_t out[12];
  EXPECT_EQ(Rules_PickRememberedSpot(history.get(), out, 0, 2), 0);
  const uint16_t used = 7u << 10;
  for (int32_t k : {3, 40, 129}) {
    std::memcpy(history->shot_spots[k] + 4, &used, 2);
    history->shot_spots[k][6] = 2;
    history->shot_spots[k][0] = static_cast<uint8_t>(k);
  }
  history->shot_spots[50][6] = 2;  // not in use
  int32_t seen[130] = {};
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    ASSERT_EQ(Rules_PickRememberedSpot(history.get(), out, 0, 2), 1);
    ++seen[out[0]];
  }
  // Each of the three in use is drawn, about a third of the time each.
  for (int32_t k : {3, 40, 129}) {
    EXPECT_GT(seen[k], 60) << k;
    EXPECT_LT(seen[k], 140) << k;
  }
  EXPECT_EQ(seen[50], 0);
  EXPECT_EQ(Rules_PickRememberedSpot(history.get(), out, 0, 3), 0);
  // A drive record of slot code 2 with seconds left.
  const uint32_t w[3] = {2u, 9u, 0x0a05u};
  std::memcpy(history->drive_spots[10], w, 12);
  ASSERT_EQ(Rules_PickRememberedSpot(history.get(), out, 1, 2), 1);
  EXPECT_EQ(std::memcmp(out, w, 12), 0);
  EXPECT_EQ(Rules_PickRememberedSpot(history.get(), out, 2, 2), 0);
  EXPECT_EQ(Rules_PickRememberedSpot(history.get(), out, 4, 2), 0);
}

TEST(PLAY_MEMORY, CourtRegions) {
  EXPECT_EQ(Rules_GetCourtRegion(std::array<float, 4>{100.0f, 0.0f, 1000.0f, 1.0f}.data()), 12);
  EXPECT_EQ(Rules_GetCourtRegion(std::array<float, 4>{167.64f, 0.0f, 1000.0f, 1.0f}.data()), 0);
  EXPECT_EQ(Rules_GetCourtRegion(std::array<float, 4>{-540.0f, 0.0f, 640.0f, 1.0f}.data()), 5);
  EXPECT_EQ(Rules_GetCourtRegion(std::array<float, 4>{0.0f, 0.0f, 100.0f, 1.0f}.data()), 12);
}

// A team's favourite-spot text: the region of its first spot weighing 0.1
// or more (the first spot when none does), or the many-spots text once
// four weigh that much. Spots are court feet of the attack half.
TEST(PLAY_MEMORY, TheFavouriteSpotTextNamesTheRegionOfTheHeaviestListedSpot) {
  Rules_ResetTeamHistories();
  const TEAM_GAME_RECORD* team = nullptr;  // the away side's record
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  EXPECT_EQ(Rules_GetFavouriteSpotText(team), 0u) << "no spots listed";
  struct SPOT {
    int8_t x, depth;
    float weight;
  };
  struct CASE {
    std::vector<SPOT> spots;
    uint32_t text;
  };
  const uint32_t many = Util_HashNameConst("COURT_REGION_MANY");
  const CASE cases[] = {
      {{{9, 36, 0.5f}}, Rules_GetCourtRegionText(0)},                       // (274, 1097) on region 0
      {{{-18, 21, 0.05f}, {0, 16, 0.1f}}, Rules_GetCourtRegionText(11)},    // the light first spot skipped
      {{{-18, 21, 0.05f}, {0, 16, 0.09f}}, Rules_GetCourtRegionText(5)},    // none heavy: the first
      {{{2, 33, 0.3f}, {9, 36, 0.3f}, {-9, 36, 0.3f}}, Rules_GetCourtRegionText(12)},  // in the paint
      {{{2, 33, 0.3f}, {9, 36, 0.3f}, {-9, 36, 0.3f}, {0, 16, 0.1f}}, many},
      {{{2, 33, 0.3f}, {9, 36, 0.3f}, {-9, 36, 0.3f}, {0, 16, 0.09f}}, Rules_GetCourtRegionText(12)},
  };
  for (const CASE& c : cases) {
    *t = RULES_TEAM_TENDENCIES{};
    t->spot_count = static_cast<int32_t>(c.spots.size());
    for (size_t i = 0; i < c.spots.size(); ++i) {
      t->spots[i].spot[0] = c.spots[i].x;
      t->spots[i].spot[1] = c.spots[i].depth;
      t->spots[i].probability = c.spots[i].weight;
    }
    EXPECT_EQ(Rules_GetFavouriteSpotText(team), c.text) << c.spots.size() << " " << int(c.spots[0].x);
  }
  EXPECT_EQ(Rules_GetCourtRegionText(0), Util_HashNameConst("COURT_REGION_00"));
  EXPECT_EQ(Rules_GetCourtRegionText(12), Util_HashNameConst("COURT_REGION_12"));
  EXPECT_EQ(Rules_GetCourtRegionText(13), 0u);
  EXPECT_NE(Rules_GetCourtRegionText(3), Rules_GetCourtRegionText(4));
  Rules_ResetTeamHistories();
}

// The recorders' court places, home attacking +z: past the front line
// beyond depth 304.8 whatever the actor's side; in mid range strictly
// between 365.76 and 944.88 from the basket the actor attacks.
TEST_F(PLAY_RECORDER_TEST, TheFrontLineAndTheMidRangeByDepthAndBasketDistance) {
  const float basket = 1274.445f;
  struct {
    float z;
    int32_t past, mid;
  } cases[] = {{304.0f, 0, 0}, {306.0f, 1, 0}, {basket - 944.0f, 1, 1}, {basket - 366.5f, 1, 1},
               {basket - 365.0f, 1, 0}, {-600.0f, 0, 0}};
  for (const auto& c : cases) {
    Place(holder, 0.0f, c.z);
    EXPECT_EQ(MultiAnim_IsPastFrontLine(holder), c.past) << c.z;
    EXPECT_EQ(MultiAnim_IsInMidRange(holder), c.mid) << c.z;
  }
  GAME_ACTOR* defender = Slot(Away(), 1);
  Place(defender, 0.0f, 400.0f);
  EXPECT_EQ(MultiAnim_IsPastFrontLine(defender), 1);
  EXPECT_EQ(MultiAnim_IsPastFrontLine(nullptr), 0);
  EXPECT_EQ(MultiAnim_IsInMidRange(nullptr), 0);
}

// A defender's pressure counts into his side's triples: every tally in the
// first word, a defender in the lane in the second, else one in a fixed
// court box (x mirrored) in the third.
TEST_F(PLAY_RECORDER_TEST, DefensivePressureCountsTheLaneOrElseTheCourtBoxes) {
  auto away = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(away.get(), 0, sizeof *away);
  *Rules_GetHistoryLink(Away()) = {away.get(), RULES_LINK_RECORDED};
  GAME_ACTOR* defender = Slot(Away(), 1);
  auto sums = [&] {
    std::array<uint32_t, 3> t{};
    for (const auto& row : away->defence_triples)
      for (int32_t k = 0; k < 3; ++k) t[k] += row[k];
    return t;
  };
  struct {
    float x, z;
    std::array<uint32_t, 3> added;
  } cases[] = {{0.0f, 1200.0f, {1, 1, 0}}, {-500.0f, 600.0f, {1, 0, 1}}, {500.0f, 600.0f, {1, 0, 0}},
               {-500.0f, -800.0f, {1, 0, 1}}};
  for (const auto& c : cases) {
    const auto before = sums();
    Place(defender, c.x, c.z);
    Rules_TallyDefensivePressure(defender);
    const auto after = sums();
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(after[k] - before[k], c.added[k]) << c.x << "," << c.z << " word " << k;
  }
  // The offence's players and a defender outside live play count nothing.
  const auto before = sums();
  Rules_TallyDefensivePressure(holder);
  GameType_SetState(8);
  Rules_TallyDefensivePressure(defender);
  EXPECT_EQ(sums(), before);
}

}  // namespace play_recorder_test
