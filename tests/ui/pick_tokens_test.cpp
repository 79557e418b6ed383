/*
 * Checks the texts written for a draft pick packed into one byte: its number, year and value
 * grade. Expand runs the pick expander on a list of name hashes, and the result is compared with
 * the text and arguments the recording texts note down. Season phase and index are global and
 * steer these texts, so the fixture saves them and puts them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/state/league_header.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/franchise_queries.h"
#include "ui/text/tokens/pick_tokens.h"

namespace pick_tokens_test {

using namespace text_token_fixture;

class PickTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    phase_ = GameMode_GetSeasonPhase();
    season_ = GameMode_GetSeasonIndex();
    texts_.Bind({{0x14EDC8ECu, 1}, {0xDB3A3BADu, 1}, {0x1C658A5Du, 0}, {0x09F5E186u, 1}, {0x1EE7EB55u, 0},
                 {0x34E2CC19u, 0}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameMode_SetSeasonPhase(phase_);
    GameMode_SetSeasonIndex(season_);
    GameText_SetFranchiseQueries(nullptr);
  }
  static std::u16string Expand(uint8_t pick, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandPickToken(pipe, &pick, &cursor);
    });
  }
  int32_t phase_ = 0, season_ = 0;
  RECORDING_TEXTS texts_;
};

TEST_F(PickTokens, NumbersYearsAndGrades) {
  // No draft order: both entry teams are none, so the same team.
  GameMode_SetSeasonPhase(5);
  GameMode_SetSeasonIndex(2);
  // Slots count from 0 and the written numbers from 1, so slot 3 comes out as 4.
  EXPECT_EQ(Expand(0x0D, {0x9CFCF964u}), Rec(0x14EDC8ECu, {u"4"}));  // round 1, slot 3
  EXPECT_EQ(Expand(0x0D, {0xAF58E22Fu}), Rec(0x14EDC8ECu, {u"4"}));
  EXPECT_EQ(Expand(0x0D, {0x894E81D6u}), Rec(0x09F5E186u, {u"4"})) << "the order is still open";
  struct Case {
    int32_t phase;
    uint8_t pick;
    const char16_t* year;
  } years[] = {{10, 0x0D, u"2015"}, {10, 0x8D, u"2016"}, {5, 0x0D, u"2014"}, {5, 0x8D, u"2015"}};
  // The pick's top bit (0x8D against 0x0D) moves the year on by one, and so does phase 10 against
  // phase 5: 2014 + 1 + 1 = 2016.
  for (const Case& c : years) {
    GameMode_SetSeasonPhase(c.phase);
    EXPECT_EQ(Expand(c.pick, {0x6CBA3BE1u}), Rec(0xDB3A3BADu, {c.year})) << c.phase << " " << int{c.pick};
  }
  // The loop's last row leaves the phase at 5, so the number is still written; at phase 10 the
  // same name gives a text without arguments.
  EXPECT_EQ(Expand(0x0D, {0xAF58E22Fu}), Rec(0x14EDC8ECu, {u"4"}));
  GameMode_SetSeasonPhase(10);
  EXPECT_EQ(Expand(0x0D, {0xAF58E22Fu}), Rec(0x1C658A5Du));
  EXPECT_EQ(Expand(0x0D, {0xF649029Cu}), Rec(0x1EE7EB55u)) << "no valuation: grade 0";
  static const GAMETEXT_FRANCHISE_QUERIES graded = {.Franchise_GetPickValueGrade = [](uint8_t) { return int32_t{9}; }};
  GameText_SetFranchiseQueries(&graded);
  EXPECT_EQ(Expand(0x0D, {0xF649029Cu}), Rec(0x34E2CC19u));
  EXPECT_EQ(Expand(0x0D, {0x1u}), u"");
}

}  // namespace pick_tokens_test
