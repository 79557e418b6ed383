// The game's time as the rules read it across the program's own game: from
// the game global through the time facet, at every period's end the time
// played in the game is the periods played times the period length, and
// the phase runs 0, 1, 2, 3 and then 4 or 5, never going back; registry
// B's side rows read each side's box score.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "script/bind/game_state_types.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace game_time_rows_game_test {

struct WATCH {
  int32_t reads = 0, failures = 0;
  int32_t was_over = 0;
  std::vector<int32_t> ends;      // periods played at each period end
  std::vector<int32_t> played;    // the whole-game row at that end
  std::vector<float> lengths;     // L at that end
  std::vector<int32_t> phases;    // each phase as it first appeared
  int32_t shot_clock_wrong = 0;

  static int32_t Member(const SCRIPT_VALUE& self, uint32_t field, uint8_t argument, SCRIPT_VALUE* out) {
    return Script_CallMemberField(nullptr, field, &self, argument, out);
  }

  void Frame() {
    SCRIPT_VALUE game{}, time{}, played_facet{}, whole{}, phase{}, clock{};
    if (!Script_CallGlobalFunction(nullptr, 8, 0, &game) || !Member(game, 15, 0, &time)) return;
    ++reads;
    if (!Member(time, 2, 0, &played_facet) || !Member(played_facet, 0, 0, &whole) || !Member(time, 5, 0, &phase)) {
      ++failures;
      return;
    }
    const int32_t p = static_cast<int32_t>(Script_GetValueNumber(&phase));
    if (phases.empty() || phases.back() != p) phases.push_back(p);
    // The shot clock row, when it has a value, never shows more than the
    // game clock.
    SCRIPT_VALUE clock_facet{};
    if (Member(time, 1, 0, &clock_facet) && Member(clock_facet, 3, 0, &clock) &&
        Script_GetValueNumber(&clock) > Rules_GetState()->game_clock.value)
      ++shot_clock_wrong;
    const int32_t over = Rules_GetGameFlow()->period_over;
    if (over && !was_over) {
      ends.push_back(Rules_GetState()->period - 1);
      played.push_back(static_cast<int32_t>(Script_GetValueNumber(&whole)));
      lengths.push_back(Rules_GetState()->period_length);
    }
    was_over = over;
    // Registry B's game type: each side's box-score row through the
    // ladder facet's side rows.
    SCRIPT_VALUE type{}, ladder{}, side{}, points{};
    if (Script_CallGlobalFunctionB(nullptr, 45, 0, &type) && Script_CallMemberFieldB(nullptr, 0, &type, 0, &ladder))
      for (int32_t k = 0; k < 2; ++k)
        if (Script_CallMemberFieldB(nullptr, 6 + k, &ladder, 0, &side) &&
            Script_CallMemberFieldB(nullptr, 2, &side, 0, &points))
          side_points[k] = static_cast<int32_t>(Script_GetValueNumber(&points));
  }
  int32_t side_points[2] = {-1, -1};
  static void OnFrame(int64_t, void* context) { static_cast<WATCH*>(context)->Frame(); }
};

class GAME_TIME_ROWS_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

TEST_F(GAME_TIME_ROWS_GAME, AtEachPeriodEndTimePlayedIsPeriodsTimesLengthAndThePhaseRunsInOrder) {
  WATCH watch;
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 7;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  ASSERT_EQ(KzMatch_PlayGame(options, &result), 1) << result.reason;
  ASSERT_EQ(result.ended, 1);

  EXPECT_GT(watch.reads, 0);
  EXPECT_EQ(watch.failures, 0);
  ASSERT_GE(watch.ends.size(), 4u) << "four periods at least";
  for (size_t i = 0; i < watch.ends.size(); ++i) {
    EXPECT_EQ(watch.ends[i], static_cast<int32_t>(i) + 1);
    EXPECT_EQ(watch.played[i], static_cast<int32_t>(static_cast<float>(watch.ends[i]) * watch.lengths[i])) << i;
  }
  // 0, 1, 2, 3 in order, then 4 and 5 (which may alternate with the score)
  // and, after a tie, the overtime phases; never back below 4.
  ASSERT_GE(watch.phases.size(), 5u);
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(watch.phases[static_cast<size_t>(k)], k);
  EXPECT_TRUE(watch.phases[4] == 4 || watch.phases[4] == 5);
  for (size_t i = 5; i < watch.phases.size(); ++i) {
    EXPECT_GE(watch.phases[i], 4) << i;
    if (watch.phases[i] > 5) {
      EXPECT_GE(watch.phases[i], watch.phases[i - 1]) << i;
    }
  }
  EXPECT_EQ(watch.shot_clock_wrong, 0);
  EXPECT_EQ(watch.side_points[0], result.teams[0].points);
  EXPECT_EQ(watch.side_points[1], result.teams[1].points);
}

}  // namespace game_time_rows_game_test
