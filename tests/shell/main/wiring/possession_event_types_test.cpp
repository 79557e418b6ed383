// The rules' view of how a possession stands and came about, through the
// shell's history services on hand-built histories: the closeness buckets
// by margin and clock, the record's crossover, moves and how well they
// worked, and the main swaps of a substitution batch.
#include "script/bind/possession_event_types.h"

#include <gtest/gtest.h>

#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "script/bind/play_event_types.h"
#include "tests/shell/main/wiring/history_fixture.h"

namespace possession_event_types_test {

using history_fixture::WORDS;

// These tests read possession facts from two sources. Closeness comes from the live period, clock
// and score, which the first test sets and then restores, while crossovers, moves and swaps are
// found by searching back or forward through posted events. Number and Read take a row of a script
// type, and Global runs a global function from a chosen record. The constants are the event kinds
// posted.
constexpr int32_t kSinglePlayerSubstitution = 18, kSubstitutionDone = 19, kPass = 22, kBackDownStart = 28,
                  kDropStep = 47, kCrossoverSingleMove = 70, kBackDownEnd = 83, kBlock = 8;

class PossessionTypes : public history_fixture::HISTORY_TEST {
 protected:
  // The home side leads by the margin (negative: trails).
  static void SetMargin(int32_t margin) {
    // Points are only ever added, to whichever side must gain. From home 2 ahead, a margin of -24
    // gives a change of -26, so the away side gets 26 points. Setting an old margin again
    // therefore brings back the lead but not the two totals.
    const int32_t change = margin - Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
    Player_AddBoxPoints(Player_GetTeamGameRecord(change >= 0 ? 0 : 1)->box_score, change >= 0 ? change : -change, 0);
  }
  // Returns the call's own result as a float, so 1 means a value was found and 0 that none was.
  // The output is cleared first, so a failed call cannot show the object of an earlier one.
  static float Global(uint32_t global, const void* node, SCRIPT_VALUE* out) {
    const SCRIPT_EVENT context = {0, 0, 0, node, 0.0f, 0};
    *out = {};
    return static_cast<float>(Script_CallGlobalFunction(&context, global, 0, out));
  }
};

TEST_F(PossessionTypes, ClosenessBucketsByMarginAndTheShotClocksLeft) {
  RULES_STATE* rules = Rules_GetState();
  const int32_t period = rules->period;
  const float clock = Rules_GetGameClock();
  const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
  const float length = Rules_GetShotClockLength();
  struct CASE {
    int32_t period;
    float clock;
    int32_t margin;
    // The same lead can change bucket with the clock: in period 4, 6 points is bucket 1 at 120 s
    // but bucket 4 at 5 s. The -24 row shows that a side trailing is graded like one leading.
    int32_t bucket;
  } cases[] = {
      {4, 120.0f, 5, 0}, {4, 120.0f, 6, 1}, {4, 120.0f, 16, 2}, {4, 120.0f, 17, 3}, {4, 120.0f, -24, 3},
      {2, 30.0f, 5, 0},  {2, 30.0f, 6, 1},  {1, 5.0f, 0, 0},     {3, 5.0f, 25, 6},   {4, 5.0f, 25, 6},
      // The last shot-clock length: 1, 2..3, 4..6, 7..19, 20..24.
      {4, 5.0f, 1, 0},   {4, 5.0f, 3, 1},   {4, 5.0f, 4, 4},     {4, 5.0f, 6, 4},    {4, 5.0f, 7, 5},
      {4, 5.0f, 19, 5},  {4, 5.0f, 20, 6},
  };
  for (const CASE& c : cases) {
    rules->period = c.period;
    // The table's clocks are written for a 24 s shot clock and scaled to the length in force. With
    // a 12 s length, 120 becomes 60 and 5 becomes 2.5, so each row stays on the same side of the
    // last shot-clock length.
    Rules_SetGameClock(c.clock * (length / 24.0f));
    SetMargin(c.margin);
    EXPECT_EQ(ScriptBind_GetClosenessBucket(), c.bucket) << c.period << " " << c.clock << " " << c.margin;
    // The row is read with a null node because the bucket depends on the rules state and not on an
    // event. It has to agree with the direct call.
    EXPECT_EQ(Number(SCRIPT_TYPE_POSSESSION_STATE, 4, nullptr), static_cast<float>(c.bucket));
  }
  SetMargin(margin);
  rules->period = period;
  Rules_SetGameClock(clock);
}

TEST_F(PossessionTypes, TheRecordsCrossoverIsFiveSecondsOldAtMostWithNoPassAfter) {
  SCRIPT_VALUE out;
  DIRECTOR_EVENT* crossover = Post(kCrossoverSingleMove, 1.0f);
  DIRECTOR_EVENT* record = Post(kBlock, 6.0f);
  // The age is measured back from the record passed as the node. Here it is exactly 5.0 s, which
  // still counts, so the limit is inclusive.
  ASSERT_EQ(Global(14, record, &out), 1.0f);
  EXPECT_EQ(Script_GetValueObject(&out), crossover);
  EXPECT_EQ(Global(14, Post(kBlock, 6.1f), &out), 0.0f) << "5.1 s old";
  // This crossover is only 2 s older than the block below, so age cannot be what rules it out. The
  // pass between them does.
  Post(kCrossoverSingleMove, 10.0f);
  Post(kPass, 11.0f);
  EXPECT_EQ(Global(14, Post(kBlock, 12.0f), &out), 0.0f) << "a pass after it";
}

TEST_F(PossessionTypes, MovesKeepTheKindOrderOnEqualStampsAndJudgeTheBackDown) {
  // All three moves share the stamp 2.0, so time alone cannot choose between them.
  Post(kDropStep, 2.0f);
  Post(kBackDownStart, 2.0f);
  DIRECTOR_EVENT* cross = Post(kCrossoverSingleMove, 2.0f);
  DIRECTOR_EVENT* later = Post(kBlock, 3.0f);
  SCRIPT_VALUE out;
  ASSERT_EQ(Read(SCRIPT_TYPE_MOVE, 0, later, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), cross) << "the crossover over the back-down";
  // A node that is no move: code -1, no facets.
  EXPECT_EQ(Number(SCRIPT_TYPE_MOVE, 4, later), -1.0f);
  for (uint32_t row : {1u, 2u, 3u}) EXPECT_EQ(Read(SCRIPT_TYPE_MOVE, row, later, &out), 0) << row;

  // A back-down from 10 ft to 2 ft is effectiveness 4; to 4 ft, 3.
  for (const auto& [end_distance, effect] : {std::pair{2, 4.0f}, {4, 3.0f}}) {
    // Both cases use the same stamps, so the history is started afresh to keep the first case's
    // end event from being matched with the second case's move.
    Restart();
    WORDS start, end;
    // The start carries 10 ft in word 1 and a 3 in word 2. That 3 differs from both end distances,
    // so the row checked last can only have taken its answer from the end event.
    start.w[1] = 10, start.w[2] = 3;
    end.w[2] = static_cast<uint32_t>(end_distance);
    DIRECTOR_EVENT* move = Post(kBackDownStart, 1.0f, &start);
    Post(kBackDownEnd, 2.0f, &end);
    // The node is the start event, and the effect needs the later end event as well: 8 ft gained
    // gives 4, and 6 ft gives 3.
    EXPECT_EQ(Number(SCRIPT_TYPE_MOVE, 7, move), effect) << end_distance;
    EXPECT_EQ(Number(SCRIPT_TYPE_MOVE, 4, move), 5.0f);
    EXPECT_EQ(Number(SCRIPT_TYPE_BACK_DOWN, 2, move), static_cast<float>(end_distance)) << "the end's distance";
  }
}

TEST_F(PossessionTypes, TheMainSwapIsTheNewerOfTwoEqualPriorities) {
  WORDS codes[3];
  // Declared outside the loop, as the word blocks are, so the parts handed to Post remain valid
  // while the batch is searched.
  uint32_t off[3][2] = {};
  const int32_t priorities[3] = {5, 5, 8};  // oldest first
  DIRECTOR_EVENT* swaps[3];
  Post(kSubstitutionDone, 1.0f);  // an earlier batch ends the search
  for (int32_t i = 0; i < 3; ++i) {
    codes[i].w[0] = Ref(Row(1, i));
    // Word 1 holds the priority, and a lower number ranks higher: the two fives take ranks 1 and
    // 2, ahead of the 8.
    codes[i].w[1] = static_cast<uint32_t>(priorities[i]);
    off[i][0] = Ref(Row(0, i));
    swaps[i] = Post(kSinglePlayerSubstitution, 2.0f + static_cast<float>(i), &codes[i], off[i]);
  }
  WORDS batch;
  batch.w[0] = 3;
  DIRECTOR_EVENT* done = Post(kSubstitutionDone, 6.0f, &batch);
  EXPECT_EQ(ScriptBind_FindMainSwap(done, 1), swaps[1]);
  EXPECT_EQ(ScriptBind_FindMainSwap(done, 2), swaps[0]);
  // The batch holds three swaps, yet rank 3 gives null, so callers must be ready for no result
  // even when the batch is that large.
  EXPECT_EQ(ScriptBind_FindMainSwap(done, 3), nullptr);
  SCRIPT_VALUE out;
  ASSERT_EQ(Read(SCRIPT_TYPE_SUBSTITUTION, 4, done, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), swaps[1]);
  EXPECT_EQ(Number(SCRIPT_TYPE_SUBSTITUTION, 0, done), 3.0f);
  EXPECT_EQ(Read(SCRIPT_TYPE_SUBSTITUTION, 0, nullptr, &out), 0) << "a null batch";
  // Global 22 hands the newest batch to a later record; the swap's players.
  ASSERT_EQ(Global(22, Post(kBlock, 7.0f), &out), 1.0f);
  // Two batches are in the history by now, stamped 1.0 and 6.0, and the later one is returned.
  EXPECT_EQ(Script_GetValueObject(&out), done);
  ASSERT_EQ(Read(SCRIPT_TYPE_PLAYER_SWAP, 0, swaps[1], &out), 1);
  EXPECT_EQ(out.type, 138u);
  EXPECT_NE(Script_GetValueObject(&out), nullptr);
}

}  // namespace possession_event_types_test
