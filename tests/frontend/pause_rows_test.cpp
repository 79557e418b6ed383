// The pause list's rows as the game's state shows, hides or disables them,
// and the pause screen's period text.
#include "frontend/menus/pause_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace pause_rows_test {

// Collects the rows whose hidden bit is clear. A disabled row still counts as shown, so these
// lists say nothing about whether a row can be chosen.
std::vector<int32_t> Shown(const PAUSE_CONDITIONS& c) {
  std::vector<int32_t> rows;
  for (int32_t r = 0; r < PAUSE_PLAYING_ROWS; ++r)
    if (!(FrontEndPage_GetPauseRowState(r, c) & PAUSE_ROW_HIDDEN)) rows.push_back(r);
  return rows;
}

// The baseline that the cases change: fields start at zero, then a running match gets a replay
// clip and a side for the user, so rows 1 and 6 come out enabled.
PAUSE_CONDITIONS Exhibition() {
  PAUSE_CONDITIONS c{};
  c.in_match = 1;
  c.match_state = 5;
  c.game_type_state = 10;
  c.game_type_kind = 0;
  c.replay_clip_available = 1;
  c.stat_user_has_side = 1;
  return c;
}

// Each case lists the complete set of shown rows, so a row that wrongly appears fails just as one
// that goes missing does. The setter changes the baseline: rule_bit3 swaps row 17 for 16, and
// league_mode 3 swaps 6 and 17 for 8 and 18, with game_over then taking 18 away.
TEST(PauseRows, EachSituationShowsItsRows) {
  struct CASE {
    const char* name;
    void (*set)(PAUSE_CONDITIONS&);
    std::vector<int32_t> shown;
  } cases[] = {
      {"exhibition", [](PAUSE_CONDITIONS&) {}, {0, 1, 6, 9, 11, 17}},
      {"online game type", [](PAUSE_CONDITIONS& c) { c.rule_bit3 = 1; }, {0, 1, 6, 9, 11, 16}},
      {"play type 4", [](PAUSE_CONDITIONS& c) { c.play_type = 4; }, {0, 1, 9, 11, 13, 15, 21}},
      {"play type 4 in its first variant", [](PAUSE_CONDITIONS& c) { c.play_type = 4, c.play_variant = 1; },
       {0, 1, 13, 15, 21}},
      {"career", [](PAUSE_CONDITIONS& c) { c.league_mode = 3; }, {0, 1, 8, 9, 11, 18}},
      {"career after the game", [](PAUSE_CONDITIONS& c) { c.league_mode = 3, c.game_over = 1; }, {0, 1, 8, 9, 11}},
      {"play type 3 option 2", [](PAUSE_CONDITIONS& c) { c.play_type = 3, c.play_option = 2; }, {0, 1, 3, 4, 11, 20}},
      {"play type 3 option 6", [](PAUSE_CONDITIONS& c) { c.play_type = 3, c.play_option = 6; }, {0, 11, 20}},
      {"dunk variant", [](PAUSE_CONDITIONS& c) { c.dunk_variant = 1; }, {0, 1, 6, 9, 12, 14, 17}},
      {"dunk variant restarting", [](PAUSE_CONDITIONS& c) { c.dunk_variant = 1, c.match_state = 3; },
       {0, 6, 9, 12, 14, 17}},
      {"game type in state 7", [](PAUSE_CONDITIONS& c) { c.game_type_state = 7; }, {0, 6, 9, 11, 17}},
      {"local option D", [](PAUSE_CONDITIONS& c) { c.local_option_d = 1; }, {0, 1, 6, 9, 11, 20}},
      {"session word", [](PAUSE_CONDITIONS& c) { c.session_word = 1; }, {0, 17}},
      {"play type 6 with the reel maker", [](PAUSE_CONDITIONS& c) { c.play_type = 6, c.reel_maker_available = 1; },
       {0, 2, 6, 9, 11, 13, 17}},
      {"play type 6 in the legends' third mode", [](PAUSE_CONDITIONS& c) { c.play_type = 6, c.legends_mode = 2; },
       {0, 6, 11, 13, 17}},
  };
  for (const CASE& k : cases) {
    // A fresh baseline for each case keeps one setter's changes out of the next.
    PAUSE_CONDITIONS c = Exhibition();
    k.set(c);
    EXPECT_EQ(Shown(c), k.shown) << k.name;
  }
}

TEST(PauseRows, ShownRowsAreDisabledWhileTheirUseIsNotThere) {
  PAUSE_CONDITIONS c = Exhibition();
  EXPECT_EQ(FrontEndPage_GetPauseRowState(1, c), 0u);
  EXPECT_EQ(FrontEndPage_GetPauseRowState(6, c), 0u);
  c.replay_clip_available = 0;
  c.stat_user_has_side = 0;
  EXPECT_EQ(FrontEndPage_GetPauseRowState(1, c), PAUSE_ROW_DISABLED) << "no replay clip";
  EXPECT_EQ(FrontEndPage_GetPauseRowState(6, c), PAUSE_ROW_DISABLED) << "the page's user has no side";
  // Play type 6 with the reel maker brings row 2 into the list, and the current reel then disables
  // it.
  c.play_type = 6;
  c.reel_maker_available = 1;
  c.reel_current = 1;
  EXPECT_EQ(FrontEndPage_GetPauseRowState(2, c), PAUSE_ROW_DISABLED) << "a highlight reel plays";
  // Hidden replaces disabled here rather than joining it: reel_current is still 1, yet the state
  // is the hidden bit alone.
  c.game_type_kind = 3;
  c.game_type_state = 12;
  EXPECT_EQ(FrontEndPage_GetPauseRowState(2, c), PAUSE_ROW_HIDDEN);
}

// The same filter for the quit list, which has its own row numbers and state function.
std::vector<int32_t> ShownQuitRows(const PAUSE_CONDITIONS& c) {
  std::vector<int32_t> rows;
  for (int32_t r = 0; r < PAUSE_QUIT_ROWS; ++r)
    if (!(FrontEndPage_GetQuitRowState(r, c) & PAUSE_ROW_HIDDEN)) rows.push_back(r);
  return rows;
}

// c is changed step by step and carries its earlier settings along, while season and career start
// again from the baseline.
TEST(PauseRows, TheQuitListsRowsAndTheQuitConfirmationFollowTheMode) {
  PAUSE_CONDITIONS c = Exhibition();
  EXPECT_EQ(ShownQuitRows(c), (std::vector<int32_t>{0, 2, 3}));
  EXPECT_EQ(FrontEndPage_GetQuitConfirmText(c), 0x5266d48au) << "nobody set up";
  c.users_set_up = 1;
  EXPECT_EQ(FrontEndPage_GetQuitConfirmText(c), 0xd095302cu);
  // State 13 disables row 2 but does not hide it; game type state 5 below does, so {0, 2, 3}
  // becomes {0, 3}.
  c.rules_game_state = 13;
  EXPECT_EQ(FrontEndPage_GetQuitRowState(2, c), PAUSE_ROW_DISABLED) << "a game state that may not be left";
  c.game_type_state = 5;
  EXPECT_EQ(ShownQuitRows(c), (std::vector<int32_t>{0, 3})) << "before the game type's state 7";
  PAUSE_CONDITIONS season = Exhibition();
  season.league_mode = 1;
  season.play_type = 1;
  EXPECT_EQ(ShownQuitRows(season), (std::vector<int32_t>{0, 1, 2}));
  season.game_over = 1;
  EXPECT_EQ(ShownQuitRows(season), (std::vector<int32_t>{0})) << "finished: no finish now";
  // Row 2 is gone here although game_type_state is still 10, so league_mode 3 is enough to hide
  // it.
  PAUSE_CONDITIONS career = Exhibition();
  career.league_mode = 3;
  EXPECT_EQ(ShownQuitRows(career), (std::vector<int32_t>{0, 3}));
  EXPECT_EQ(FrontEndPage_GetQuitConfirmText(career), 0x3c4eda8du);
  career.career_stage = 1;
  EXPECT_EQ(FrontEndPage_GetQuitConfirmText(career), 0xa96a3de7u);
  // A text of 0 means no question is asked, and the drill flag wins over the career stage set just
  // before.
  career.drill_flag_100 = 1;
  EXPECT_EQ(FrontEndPage_GetQuitConfirmText(career), 0u) << "a drill is left without a box";
  // Restart asks by where it is chosen.
  EXPECT_EQ(FrontEndPage_GetRestartConfirmText(0, c), 0x47c1aa7cu);
  EXPECT_EQ(FrontEndPage_GetRestartConfirmText(1, c), 0x80592b01u);
  c.match_state = 3;
  EXPECT_EQ(FrontEndPage_GetRestartConfirmText(1, c), 0x4bdb7cb3u);
}

// The border depends on the state. In state 10 period 5 is already overtime; in state 12 it keeps
// the period text until over is set, while period 6 reads overtime with over still 0.
TEST(PauseRows, ThePeriodTextSwitchesToOvertimeFromPeriodFive) {
  struct CASE {
    int32_t period, state, over;
    uint32_t text;
  } cases[] = {
      {4, 10, 0, PAUSE_TEXT_PERIOD},   {5, 10, 0, PAUSE_TEXT_OVERTIME}, {5, 12, 0, PAUSE_TEXT_PERIOD},
      {5, 12, 1, PAUSE_TEXT_OVERTIME}, {6, 12, 0, PAUSE_TEXT_OVERTIME}, {1, 12, 0, PAUSE_TEXT_PERIOD},
  };
  for (const CASE& k : cases)
    EXPECT_EQ(FrontEndPage_GetPausePeriodText(k.period, k.state, k.over), k.text)
        << k.period << " " << k.state << " " << k.over;
}

}  // namespace pause_rows_test
