/*
 * Expands box score, level, goal, field name and goal panel tokens into a string buffer and
 * compares the text with what the program's own text ids should give. The box score cases read a
 * fake stat store whose numbers encode side, line and stat, so an expected value shows exactly
 * which arguments the expander asked for. The goal panel case works on global state instead: it
 * sets user sides, channel scores, goal level and final state, expands tokens against them, then
 * puts them back. Service pointers and text bindings are process-wide, so they have to be
 * installed before an expansion and cleared afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/rules/stats/player_channels.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/season/player_objectives.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/field_descriptors.h"
#include "stats/names/stat_names.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/box_score_tokens.h"
#include "ui/text/tokens/objective_tokens.h"

namespace box_score_tokens_test {
namespace {

using namespace text_token_fixture;

// The name of a stat id as a token part.
std::u16string StatName(int32_t id) {
  for (const STAT_NAME_PAIR& p : Stats_NameTable)
    if (p.stat_id == id) return TokenName(p.name_hash);
  // ADD_FAILURE marks the test failed but lets it run on, which a helper that has to return a
  // string needs; the empty result then also spoils the caller's comparison.
  ADD_FAILURE() << "no name for stat " << id;
  return u"";
}

// Line stats read 100 x line + stat (+ 1000 away); a side's totals
// 5000 + stat (+ 1000 away). Line 2 of the home side is "Ann Lee".
const GAMETEXT_BOX_SCORE_SERVICES kStore = {
    [](int32_t side, int32_t line, int32_t stat) { return static_cast<float>(1000 * side + 100 * line + stat); },
    [](int32_t side, int32_t stat) { return static_cast<float>(5000 + 1000 * side + stat); },
    [](int32_t side, int32_t line) { return 0xB0C00000u + static_cast<uint32_t>(side * 8 + line); },
    [](int32_t side, int32_t line, KZSTRINGBUFFER* pipe) {
      if (side == 0 && line == 2) pipe->WriteWideText(u"Ann Lee");
    }};

class BoxScoreTokens : public ::testing::Test {
 protected:
  // In the Bind list the number beside an id matches the arguments its expected text records: 0
  // gives a bare Hex, 1 or 2 a Rec with that many strings. An id that a new case makes the
  // expander print needs an entry here.
  void SetUp() override {
    GameText_SetBoxScoreServices(&kStore);
    // The line-number text formats its argument as a short position; the
    // goal text its level as the level's text.
    texts_.Bind({{0xD1346B87u, 0}, {0x416605DDu, 1}, {0xC6A58C48u, 2}, {0xB0C00002u, 0}, {0xB0C0000Du, 0},
                 {0x1D93F353u, 0}, {0x680C35CEu, 0}, {0x6B685835u, 1}, {0xB06B2889u, 1}, {0x2891B40Du, 0},
                 {0x90F11867u, 1}, {0x0EAAA711u, 0}, {0x320D3BEAu, 0}, {0x2E3B5363u, 1}},
                {{0x52D36D29u, u"P[{0:" + TokenName(0x787C5212u) + u"}]"},
                 {0x329BDEC9u, u"G[{0:" + TokenName(0x6E46752Fu) + u"}]"}});
  }
  void TearDown() override {
    GameText_SetBoxScoreServices(nullptr);
    texts_.Unbind();
  }
  // The expander takes the address of a table cell that itself holds a pointer to the row, hence
  // the two levels. Row and cell are locals, which is enough because the expansion ends before
  // this returns.
  static std::u16string Row(int32_t side, int32_t line, const std::u16string& rest) {
    const SHEET_BOX_SCORE_ROW row{side, line};
    const SHEET_BOX_SCORE_ROW* cell = &row;
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandBoxScoreToken(p, &cell, rest.c_str()); });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(BoxScoreTokens, LinesWriteTheirNamePositionTextAndStatsAndTheTotalLineTheSidesTotals) {
  // A stat is chosen by name after a colon, so the cases append the stat's name and the closing
  // brace themselves instead of using Rest.
  const std::u16string stat = TokenName(0x162D1295u) + u":";
  struct CASE {
    int32_t side, line;
    std::u16string rest, out;
  } cases[] = {
      {0, 2, Rest({0x68B693B2u}), u"Ann Lee"},
      {0, 5, Rest({0x68B693B2u}), Hex(0xD1346B87u)},  // the total line's own text, not a name
      {1, 3, Rest({0x68B693B2u}), u""},               // the store names nobody there
      {0, 3, Rest({0x801F78B9u}), u"P[" + Hex(0x6B685835u) + u"(" + Hex(0x680C35CEu) + u")]"},
      {0, 2, Rest({0xAE0E6C84u}), Hex(0xB0C00002u)},
      {1, 5, Rest({0xAE0E6C84u}), Hex(0xB0C0000Du)},
      {0, 2, stat + StatName(55) + u"}", Rec(0x416605DDu, {u"255.000000"})},
      {1, 5, stat + StatName(55) + u"}", Rec(0x416605DDu, {u"6055.000000"})},  // line 5: the side's totals
      // Stat 109 writes the made and attempted counts, stats 3 and 4.
      {0, 1, stat + StatName(109) + u"}", Rec(0xC6A58C48u, {u"103.000000", u"104.000000"})},
      {0, 5, stat + StatName(109) + u"}", Rec(0xC6A58C48u, {u"5003.000000", u"5004.000000"})},
      {0, 2, stat + u"NOSUCHSTAT}", u""},
      {0, 2, Rest({0x1234u}), u""},
      {2, 0, Rest({0x68B693B2u}), u""},  // no side 2
      {0, 6, Rest({0xAE0E6C84u}), u""},  // no line 6
  };
  for (const CASE& c : cases) EXPECT_EQ(Row(c.side, c.line, c.rest), c.out) << c.side << " " << c.line;
}

// The two tokens differ without a store: a name writes nothing, but a stat still prints its text
// with a zero value.
TEST_F(BoxScoreTokens, WithoutAStoreTheStatsReadZeroAndNamesAreNotWritten) {
  GameText_SetBoxScoreServices(nullptr);
  EXPECT_EQ(Row(0, 2, Rest({0x68B693B2u})), u"");
  EXPECT_EQ(Row(0, 2, TokenName(0x162D1295u) + u":" + StatName(55) + u"}"), Rec(0x416605DDu, {u"0.000000"}));
}

TEST_F(BoxScoreTokens, LevelGoalAndFieldNameWriters) {
  // The three writers share one signature and take their value through a const void pointer, so a
  // single lambda can pass the address of an int32_t to each.
  auto write = [](void (*writer)(KZSTRINGBUFFER*, const void*, const char16_t*), int32_t v, uint32_t name) {
    const std::u16string rest = Rest({name});
    return Written([&](KZSTRINGBUFFER* p) { writer(p, &v, rest.c_str()); });
  };
  // Level 0 still prints the outer text with an empty argument. That differs from a level past the
  // list or an unknown name, where nothing at all is written.
  EXPECT_EQ(write(GameText_WriteLevelText, 0, 0x68B693B2u), Rec(0x90F11867u, {u""})) << "level 0 has no text";
  EXPECT_EQ(write(GameText_WriteLevelText, 1, 0x68B693B2u), Rec(0x90F11867u, {Hex(0x320D3BEAu)}));
  EXPECT_EQ(write(GameText_WriteLevelText, 2, 0xE0E7D2CEu), Rec(0x90F11867u, {Hex(0x0EAAA711u)}));
  EXPECT_EQ(write(GameText_WriteLevelText, 5, 0x68B693B2u), u"") << "the first list ends at 4";
  EXPECT_EQ(write(GameText_WriteLevelText, 1, 0x1234u), u"");
  EXPECT_EQ(write(GameText_WriteGoalLevel, 6, 0x6E46752Fu), Rec(0xB06B2889u, {Hex(0x2891B40Du)}));
  // The goal text takes the level back through the same writer.
  EXPECT_EQ(GameText_GetGoalText(), 0x329BDEC9u);
  // Here the level's text from the direct call above comes back wrapped in G[...], because the
  // bound goal text formats its argument 0 by the name 0x6E46752F.
  EXPECT_EQ(write(GameText_WriteGoalLevel, 6, 0x7C75E558u), u"G[" + Rec(0xB06B2889u, {Hex(0x2891B40Du)}) + u"]");
  EXPECT_EQ(write(GameText_WriteGoalLevel, 9, 0x6E46752Fu), u"");
  EXPECT_EQ(write(GameText_WriteFieldName, 151, 0x0D0244DCu), u"");
  EXPECT_NE(write(GameText_WriteFieldName, 0, 0x0D0244DCu), u"");
}

// The channel points that give a performance score (the map rises).
float PointsFor(float score) {
  // Bisection keeps the invariant that lo maps below the score and hi maps to at least the score,
  // provided the score is reachable between -200 and 200. Eighty halvings are more than a float
  // can resolve, so the ends finish next to each other.
  float lo = -200.0f, hi = 200.0f;
  for (int32_t i = 0; i < 80; ++i) {
    const float mid = 0.5f * (lo + hi);
    (Rules_MapChannelPointsToScore(mid) < score ? lo : hi) = mid;
  }
  // Returning hi rather than lo lands on or just above the score, so 70.0 does not slip under a
  // grade limit by a rounding step.
  return hi;
}

// The first user (user 2, the only one with a side) and his game grade
// against the goal level, his channel 40 count, the goal level's text and
// the panel's two objectives.
TEST(GoalPanel, TheGradeAgainstTheGoalLevelTheChannelCountAndTheObjectives) {
  // User setups are global, so copies are kept for the last loop of the test to write back.
  USER_SETUP saved[GAMEMODE_USER_SETUPS];
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) {
    saved[u] = *GameMode_GetUserSetup(u);
    GameMode_GetUserSetup(u)->side = u == 2 ? 2 : 0;
  }
  Rules_StartPlayerChannels();
  RECORDING_TEXTS texts;
  std::vector<LOCALIZE_WRITER_TEXT> grades;
  // The expected grade texts come from the rules' own lookup, not from fixed hashes. 73.0 is not
  // among the bound scores, which is why the loop below skips its grade text.
  for (float score : {59.9f, 70.0f, 97.0f}) grades.push_back({Rules_GetRatingGradeText(score), Hex(Rules_GetRatingGradeText(score))});
  texts.Bind({{0xA94849FBu, 0}, {0x4D1F7301u, 0}, {0xC6FA5EBBu, 0}, {0xBF169B9Cu, 1}, {0xB06B2889u, 1},
              {0x2891B40Du, 0}, {0x4F44E65Bu, 1}, {0x60673203u, 1}, {0x8B839E0Bu, 1}},
             grades);
  // The objectives in the window, where the record's 32-bit fields reach.
  auto* objectives = static_cast<PLAYER_OBJECTIVE*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(objectives, nullptr);
  objectives[0] = {3, 12.0f, 20.0f, 0, 0};
  objectives[1] = {11, 0.25f, 0.5f, 0, 1};
  GOAL_PANEL_RECORD panel{};
  panel.first_objective = &objectives[0];
  panel.second_objective = &objectives[1];
  const GOAL_PANEL_RECORD* cell = &panel;
  // The lambda captures panel and cell by reference, so a change to the panel or to global state
  // shows in the next expansion.
  auto token = [&](std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandGoalPanelToken(p, &cell, rest.c_str()); });
  };
  // With goal level 6 and final state 1, grade 5 gets the first verdict, while grades 6 and 13 get
  // the second: equalling the goal counts as reaching it. With final state 0 even grade 13 gets
  // the third verdict.
  LivingSeason_SetGoalLevel(6);
  struct CASE {
    float score;
    int32_t final_state;
    int32_t grade;
    uint32_t verdict;
  } cases[] = {{59.9f, 1, 1, 0xA94849FBu}, {70.0f, 1, 5, 0xA94849FBu}, {73.0f, 1, 6, 0x4D1F7301u},
               {97.0f, 1, 13, 0x4D1F7301u}, {97.0f, 0, 13, 0xC6FA5EBBu}};
  for (const CASE& c : cases) {
    Rules_GetPlayerChannelState()->running_score[2] = PointsFor(c.score);
    // Confirms that PointsFor really inverted the map before the grade and the verdict are judged
    // on it.
    EXPECT_NEAR(Rules_GetPlayerPerformanceScore(2), c.score, 1e-3f);
    EXPECT_EQ(Rules_GetRatingGrade(Rules_GetPlayerPerformanceScore(2)), c.grade) << c.score;
    GameMode_SetFinalStateFlag(c.final_state);
    EXPECT_EQ(token({0x1958343Au}), Hex(c.verdict)) << c.score << " final " << c.final_state;
    if (c.score != 73.0f) EXPECT_EQ(token({0x09A2AD83u}), Hex(Rules_GetRatingGradeText(c.score))) << c.score;
  }
  Rules_AddPlayerChannelPoints(2, 40, 0, 1.0f);
  Rules_AddPlayerChannelPoints(2, 40, 0, 1.0f);
  EXPECT_EQ(token({0x1CEA993Bu}), Rec(0xBF169B9Cu, {u"2"}));
  EXPECT_EQ(token({0x973C4D99u}), Rec(0xB06B2889u, {Hex(0x2891B40Du)}));
  EXPECT_EQ(token({0x33B27423u}), u"") << "no career matchup points without the career";
  // The service table is a local, so it is taken out again right after the one expansion that
  // needs it.
  const GAMETEXT_GOAL_SERVICES career = {[](const PLAYERDATA*) { return 14; }};
  GameText_SetGoalServices(&career);
  EXPECT_EQ(token({0x33B27423u}), Rec(0x4F44E65Bu, {u"14"}));
  GameText_SetGoalServices(nullptr);
  EXPECT_EQ(token({0x1D030508u, 0x99E9A3FCu}), Rec(0x60673203u, {u"20.000000"})) << "the first objective's target";
  EXPECT_EQ(token({0x5F23FB4Cu, 0xC41B9EBAu}), Rec(0x8B839E0Bu, {u"25.000000"}))
      << "the second's current value, a fraction as a percentage";
  EXPECT_EQ(token({0x12345u}), u"");
  panel.second_objective = nullptr;
  EXPECT_EQ(token({0x5F23FB4Cu, 0xC41B9EBAu}), u"");

  // The panel still points into these pages, so they are freed after the last expansion.
  Window_FreePages(objectives, KZWINDOW_GRANULE);
  GameMode_SetFinalStateFlag(0);
  LivingSeason_SetGoalLevel(0);
  Rules_StartPlayerChannels();
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) *GameMode_GetUserSetup(u) = saved[u];
}

}  // namespace
}  // namespace box_score_tokens_test
