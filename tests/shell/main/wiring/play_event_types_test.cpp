// The rules' view of the events around a raised event, through the shell's
// history services on hand-built histories: fouls and their kinds, the late
// foul by score and clock, a free-throw trip in progress, ball saves by age,
// passes, fast breaks and court points in feet and zones.
#include "script/bind/play_event_types.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "script/bind/court_zones.h"
#include "tests/shell/main/wiring/history_fixture.h"

namespace play_event_types_test {

using history_fixture::WORDS;

// Each test posts events with chosen times into the history the fixture keeps, then reads them
// back through numbered rows of a script type, or through a global function that searches the
// history from a context. Ages come from the stamps and the event clock, so the order and times of
// the posts decide the answers. The late-foul and free-throw tests also change the live rules
// state, which lies outside the history, and put it back at their end. The constants are the event
// kinds posted.
constexpr int32_t kBlock = 8, kFoul = 11, kPass = 22, kFreeThrow1 = 23, kFreeThrowStart = 35, kBallSaveAttempt = 98,
                  kBallSaveOutcome = 99;

// The payload sits in members rather than in locals, so the pointers handed to Post stay valid
// after Foul returns. A second Foul call overwrites both parts, which is why the tests read each
// foul before they make the next.
class PlayEventTypes : public history_fixture::HISTORY_TEST {
 protected:
  DIRECTOR_EVENT* Foul(int32_t code, float at, const PLAYERDATA* fouler = nullptr) {
    // Word 5 of the first part carries the foul's code. The second part holds the fouler's
    // reference and is left out altogether when no fouler is given.
    foul_.w[5] = static_cast<uint32_t>(code);
    fouler_ = fouler ? Ref(fouler) : 0;
    return Post(kFoul, at, &foul_, fouler ? &fouler_ : nullptr);
  }
  WORDS foul_;
  uint32_t fouler_ = 0;
};

TEST_F(PlayEventTypes, FoulsReadTheirCodeAndWhatCameBefore) {
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL, 2, Foul(18, 1.0f)), 3.0f) << "code 18 without a block";
  Post(kBlock, 2.0f);
  // The block is stamped 2.0, so this foul comes 3.4 s after it and still counts as following a
  // block. The next one, at 3.6 s, does not, which puts the limit between the two.
  DIRECTOR_EVENT* soon = Foul(5, 5.4f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL, 2, soon), 1.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL, 2, Foul(5, 5.6f)), 0.0f) << "3.6 s after the block";
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL, 2, nullptr), -1.0f);
  // The plain and shooting codes; a foul without its part is plain code 0.
  struct CASE {
    // Row 0 answers for plain codes and row 1 for shooting codes. Each gives -1 for a code outside
    // its own group, so 14 reads -1 and 14, while 27 belongs to neither.
    int32_t code;
    float plain, shooting;
  } codes[] = {{16, 16, -1}, {13, 13, -1}, {14, -1, 14}, {20, -1, 20}, {27, -1, -1}};
  for (const CASE& c : codes) {
    DIRECTOR_EVENT* f = Foul(c.code, 6.0f);
    EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 0, f), c.plain) << c.code;
    EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 1, f), c.shooting) << c.code;
  }
  // Posted with no parts at all. It must read 0, which keeps it apart from the -1 of a null event.
  DIRECTOR_EVENT* bare = Post(kFoul, 6.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 0, bare), 0.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 0, nullptr), -1.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 1, nullptr), -1.0f);
  // Seconds since the foul on the event clock; another kind reads 0.
  Replay_SetEventClock(7.5f);
  EXPECT_FLOAT_EQ(Number(SCRIPT_TYPE_FOUL, 4, bare), 1.5f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL, 3, bare), 1.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL, 4, Post(kBlock, 7.5f)), 0.0f);
}

TEST_F(PlayEventTypes, ALateFoulCountsOnlyWhenTheFoulersSideIsNotFarBehind) {
  // Period, clock and score are shared rules state, so the opening values are kept here for the
  // end of the test. The box score assertion comes before the first change and can leave early
  // without anything to restore.
  RULES_STATE* rules = Rules_GetState();
  const int32_t period = rules->period;
  const float clock = Rules_GetGameClock();
  BoxScoreBlock* away = Player_GetTeamGameRecord(1)->box_score;
  ASSERT_NE(away, nullptr);
  const PLAYERDATA* home_player = Row(0, 0);
  struct CASE {
    int32_t period;
    float clock;
    int32_t behind;
    // Only the second row reads 0: period 4, 60 s left, fouler's side 10 behind. The three rows
    // after it each move one value away from that, to 14 behind, to a level score and to 121 s,
    // and read 1.
    float late;
  } cases[] = {{3, 30.0f, 20, 1}, {4, 60.0f, 10, 0}, {4, 60.0f, 14, 1}, {4, 60.0f, 0, 1}, {4, 121.0f, 10, 1}};
  for (const CASE& c : cases) {
    rules->period = c.period;
    Rules_SetGameClock(c.clock);
    // The home side's present lead is added to the wanted deficit. With home 3 ahead and a case of
    // 10 behind, the away side gets 13 points and the margin becomes -10.
    const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
    Player_AddBoxPoints(away, c.behind + margin, 0);
    EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 3, Foul(4, 1.0f, home_player)), c.late)
        << c.period << " " << c.clock << " " << c.behind;
    // Takes off exactly what was added, so the next case measures its margin from the opening
    // score again.
    Player_AddBoxPoints(away, -(c.behind + margin), 0);
  }
  EXPECT_EQ(Number(SCRIPT_TYPE_FOUL_TYPE, 3, Foul(4, 1.0f)), 0.0f) << "no fouling player named";
  rules->period = period;
  Rules_SetGameClock(clock);
}

TEST_F(PlayEventTypes, ATripWithTheFirstOfTwoMadeReadsTheSecondNext) {
  // The award is a reference into the live scoring state, while the copy beside it is by value.
  // The last line of the test writes that copy back.
  RULES_FREE_THROW_AWARD& award = Rules_GetScoringState()->award;
  const RULES_FREE_THROW_AWARD kept = award;
  // Two awarded and one left means one throw has been taken, so the next is number 2.
  award.awarded = 2;
  award.left = 1;
  DIRECTOR_EVENT* trip = Post(kFreeThrowStart, 1.0f);
  const uint32_t made[2] = {Ref(Row(0, 0)), 1};
  Post(kFreeThrow1, 2.0f, nullptr, made);
  EXPECT_EQ(Number(SCRIPT_TYPE_FREE_THROWS, 0, trip), 2.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FREE_THROWS, 1, trip), 1.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FREE_THROWS, 2, trip), 1.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FREE_THROWS, 3, trip), 2.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FREE_THROWS, 4, trip), 1.0f);
  EXPECT_EQ(Number(SCRIPT_TYPE_FREE_THROWS, 0, Post(kBlock, 3.0f)), -1.0f) << "another kind";
  // Global 6 finds the trip from a later record.
  const SCRIPT_EVENT context = {kBlock, 0, 0, Replay_GetNewestEvent(), 3.0f, 0};
  SCRIPT_VALUE out;
  // The block posted for the check above is now the newest record and serves as the context's
  // node. The search has to go back past it and past the made throw to reach the start of the
  // trip.
  ASSERT_EQ(Script_CallGlobalFunction(&context, 6, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), trip);
  EXPECT_EQ(out.type, SCRIPT_TYPE_FREE_THROWS);
  award = kept;
}

TEST_F(PlayEventTypes, ABallSaveIsTheFreshAttemptOrItsFreshOutcome) {
  const SCRIPT_EVENT context = {0, 0, 0, nullptr, 0.0f, 0};
  WORDS attempt_words, outcome_words;
  // A nonzero value is put in the attempt's outcome word on purpose: the 0 read from it later then
  // shows that the word was cleared, not merely never set.
  attempt_words.w[6] = 5;
  outcome_words.w[6] = 2;
  Post(kBallSaveOutcome, 6.0f, &outcome_words);
  DIRECTOR_EVENT* attempt = Post(kBallSaveAttempt, 8.0f, &attempt_words);
  Replay_SetEventClock(10.0f);
  SCRIPT_VALUE out;
  ASSERT_EQ(Script_CallGlobalFunction(&context, 36, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), attempt) << "the outcome is 4 s old";
  EXPECT_EQ(Number(SCRIPT_TYPE_BALL_SAVE, 2, attempt), 0.0f) << "its outcome word cleared";
  // Stamped at the current clock, this outcome has age 0 and wins over the attempt, though the
  // attempt is still only 2 s old.
  DIRECTOR_EVENT* outcome = Post(kBallSaveOutcome, 10.0f, &outcome_words);
  ASSERT_EQ(Script_CallGlobalFunction(&context, 36, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), outcome);
  Replay_SetEventClock(14.0f);
  // Both are now too old, at 4 s and 6 s. The call still returns 1, so a caller must test the
  // object for null and not rely on the return value.
  ASSERT_EQ(Script_CallGlobalFunction(&context, 36, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), nullptr);
}

TEST_F(PlayEventTypes, PassesFastBreaksAndCourtPoints) {
  // A give-and-go: the pass back to its passer within 2 s.
  WORDS first, back;
  first.w[8] = 11, first.w[9] = 22;
  back.w[8] = 22, back.w[9] = 11;
  first.Position(0, 0, 100, 0, 1);
  first.Position(4, 0, 100, 640.0f, 1);
  Post(kPass, 1.0f, &first);
  DIRECTOR_EVENT* pass = Post(kPass, 2.5f, &back);
  EXPECT_EQ(Number(SCRIPT_TYPE_PASS_DETAILS, 0, pass), 1.0f);
  // The older pass is looked up because only it was given positions, 640 cm apart. The feet are
  // cut to a whole number, where rounding would give 21.
  EXPECT_EQ(Number(SCRIPT_TYPE_PASS, 1, Replay_FindOlderEvent(pass, kPass)), 20.0f) << "640 cm is 20.997 ft";
  // No fast break in the history: a break is as old as can be.
  SCRIPT_VALUE none = {};
  // The value is null but still carries the fast-break type, which lets the row be read. FLT_MAX
  // then makes a check for a break younger than some number of seconds fail without a separate
  // null test.
  Script_SetPointerValueAlways(&none, nullptr, SCRIPT_TYPE_FAST_BREAK);
  SCRIPT_VALUE out;
  ASSERT_EQ(ReadValue(2, none, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), FLT_MAX);

  // A court point in feet, its zone, and the distances.
  const float p[4] = {-700.0f, 0.0f, 100.0f, 1.0f};
  SCRIPT_VALUE point = {};
  Script_SetOwnedVectorValue(&point, p, 1, SCRIPT_TYPE_DIRECTED_POINT);
  SCRIPT_VALUE court;
  ASSERT_EQ(ReadValue(0, point, &court), 1);
  ASSERT_EQ(court.type, SCRIPT_TYPE_COURT_POINT);
  SCRIPT_VALUE feet;
  ASSERT_EQ(ReadValue(0, court, &feet), 1);
  // -700 cm divided by 30.48 cm per foot. The extra field records the unit along with the vector.
  EXPECT_FLOAT_EQ(feet.value.vector[0], -22.96588f);
  EXPECT_EQ(feet.extra, SCRIPT_POINT_FEET);
  ASSERT_EQ(ReadValue(2, court, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), static_cast<float>(ScriptBind_ClassifyCourtPoint(p)));
  SCRIPT_VALUE cm;
  ASSERT_EQ(ReadValue(1, court, &cm), 1);
  ASSERT_EQ(ReadValue(3, cm, &out), 1);
  EXPECT_EQ(Script_GetValueNumber(&out), 1332.0f) << "1432.56 - 100 to the baseline";
  ASSERT_EQ(ReadValue(3, feet, &out), 1);
  // The same row answers in the unit of the point it is given: 47 ft less 3.28 ft is 43.72, cut to
  // 43.
  EXPECT_EQ(Script_GetValueNumber(&out), 43.0f);
  // The attack frame mirrors x and z by the direction.
  SCRIPT_VALUE turned;
  ASSERT_EQ(ReadValue(2, point, &turned), 1);
  EXPECT_EQ(turned.value.vector[0], 700.0f);
  EXPECT_EQ(turned.value.vector[2], 100.0f);
}

}  // namespace play_event_types_test
