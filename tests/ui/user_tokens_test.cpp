// The user match record at a match's end and the user tokens it feeds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/general_options.h"
#include "tests/ui/text_token_fixture.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/user_tokens.h"
#include "ui/text/vip_context.h"
#include "ui/text/vip_report.h"

namespace user_tokens_test {

constexpr uint32_t kRecord = 0x4CD4A94Fu;  // a value of the match record

// Each statistic returns its own index as its value, so a stored number tells which statistic was
// asked for.
float Cached(int32_t i) { return static_cast<float>(i); }

// The fixture binds a small text table of its own, so expected strings are short and independent
// of the game's texts. It then gives one user a profile and hangs two box scores on the team
// records, from which Play makes finished matches.
class USER_TOKENS : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    // The slot's time in the 24-hour clock's form.
    const std::u16string time_form = u"{0:" + text_token_fixture::TokenName(0x590175F1u) + u"}";
    // Despite its name, this keeps the clock format found at the start, which TearDown sets again.
    clock24 = GameMode_GetClockFormat();
    GameMode_SetRegionalOption3(1);
    ASSERT_TRUE(LocalizeWriter_Build({{USER_TEXT_VALUE, u"v{0}"},
                                      {0x4C121DF5u, u"+{0}"},
                                      {0x438BE747u, u"unranked"},
                                      {0x1BE0E0F9u, u"{0}%"},
                                      {0x1729F169u, u"won {0}"},
                                      {0x4CEE3B3Du, u"lost {0}"},
                                      {0x1C44C85Bu, time_form.c_str()},
                                      {0x295FE567u, u"{0}h{1}m"},
                                      {0x1F95228Fu, u"<"},
                                      {0x8D735A7Fu, u">"},
                                      {0x9508C5EFu, u"D16"},
                                      {0x1001u, u"first sentence"},
                                      {Rules_GetHashTableEntry(5), u"grade6"}},
                                     &table));
    // The table is copied into window pages that live as long as the binding, as the vector ends
    // with SetUp. It must fit into the single granule allocated here.
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    VelkoMenu_ResetUserSlotTables();
    ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1), 1);
    slot = VelkoMenu_GetUserSlot(0);
    ASSERT_NE(slot, nullptr);
    profile = GameText_GetSlotVipProfile(slot);
    ASSERT_NE(profile, nullptr);
    // The team records are shared and now point into this fixture, so TearDown must clear the
    // pointers before the boxes disappear.
    for (int32_t side = 0; side < 2; ++side) Player_GetTeamGameRecord(side)->box_score = &boxes[side];
    GAMETEXT_VIP_SERVICES vip{};
    vip.FrontEnd_GetVipCachedStat = &Cached;
    GameText_SetVipServices(&vip);
  }
  void TearDown() override {
    GameText_SetVipServices(nullptr);
    GameMode_SetRegionalOption3(clock24);
    for (int32_t side = 0; side < 2; ++side) Player_GetTeamGameRecord(side)->box_score = nullptr;
    VelkoMenu_ResetUserSlotTables();
    // The table is unbound before its pages are freed. In the other order the localizer would be
    // left with a pointer to freed memory.
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  // One more game in the profile, won or lost by the home user.
  void Play(int32_t home_score, int32_t away_score, int32_t locked = 0) {
    (home_score > away_score ? profile->book.wins : profile->book.losses) += 1;
    // The boxes start from zero for each game, so the points are those of this match alone. The
    // profile's tally has already grown by one at this point; any score that is not a home win
    // goes in as a loss.
    boxes[0] = BoxScoreBlock{};
    boxes[1] = BoxScoreBlock{};
    Player_AddBoxPoints(&boxes[0], home_score, 0);
    Player_AddBoxPoints(&boxes[1], away_score, 0);
    GameText_UpdateUserMatchRecord(1, slot, locked);
  }
  // Builds a format from the token names and expands it for the user. The result is cut to the
  // length written, with room for 64 units in the buffer.
  std::u16string Expand(std::initializer_list<uint32_t> names) {
    const std::u16string format = text_token_fixture::Rest(names);
    char16_t out[64] = {};
    KZSTRINGBUFFER pipe(out, 64);
    // The expander takes the address of a slot pointer and not the pointer itself, hence this
    // local copy.
    USER_SLOT* const cell = slot;
    GameText_ExpandUserToken(&pipe, &cell, format.c_str());
    return std::u16string(out, pipe.Length());
  }
  int32_t clock24 = 0;
  uint8_t* block = nullptr;
  USER_SLOT* slot = nullptr;
  TEAM_HISTORY_RECORD* profile = nullptr;
  BoxScoreBlock boxes[2] = {};
};

TEST_F(USER_TOKENS, StreaksDifferentialsAndTheUnrankedFirstGame) {
  // This points at the slot's own record, so it shows the new figures after each Play without
  // being fetched again.
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  // Set before the match because the update works out the share from the profile: 4 / 8 = 0.5,
  // checked below.
  profile->team_tallies.tallies[2] = 8.0f;  // statistic 4: 4 of 8
  profile->team_tallies.tallies[3] = 4.0f;
  Play(80, 92);
  EXPECT_EQ(m->streak, -1) << "0 then a loss";
  EXPECT_FALSE(m->ranked) << "one game";
  EXPECT_EQ(Expand({kRecord, 0x2571104Du}), u"unranked") << "the sentence token of an unranked record";
  EXPECT_EQ(Expand({kRecord, 0x221C2448u}), u"vgrade6") << "an unranked record's grade is the sixth";
  EXPECT_EQ(Expand({kRecord, 0xE972DCAFu}), u"lost 1");
  // 80 - 92 = -12. Only a positive differential goes through the text that adds a plus sign, as
  // the value 5 does further down.
  EXPECT_EQ(Expand({kRecord, 0xCC203AD0u}), u"v-12") << "a negative differential is written as the value";
  EXPECT_EQ(Expand({kRecord, 0xBE8D1943u, 0x9F49373Fu}).substr(0, 1), u"0") << "no tests: a share of 0";
  EXPECT_EQ(m->share, 0.5f) << "statistic 4 of the profile";
  EXPECT_EQ(m->stat_87, 0.0f) << "no attempts";
  EXPECT_EQ(m->sentences[0], VIP_TEXT_TOO_FEW_GAMES) << "one game: the single sentence in both categories";
  EXPECT_EQ(m->sentences[1], VIP_TEXT_NO_SENTENCE) << "past the report's count";
  // The second category's sentences start at index 3, so this is its first one.
  EXPECT_EQ(m->sentences[3], VIP_TEXT_TOO_FEW_GAMES);
  // The cache answers with the index asked for, so 91 and 73 show which statistics fill the first
  // and the eighth summary value.
  EXPECT_EQ(m->summary_values[0], 91.0f) << "the summary values come from the screen's cache";
  EXPECT_EQ(m->summary_values[7], 73.0f);
  EXPECT_EQ(GameText_GetVipUserSlot(), nullptr) << "the update clears the VIP context";

  // A losing run is set by hand to show that a win starts again at 1 and does not count up from -3
  // to -2.
  m->streak = -3;
  Play(100, 90);
  EXPECT_EQ(m->streak, 1) << "-3 then a win";
  EXPECT_TRUE(m->ranked);
  // The differential is a running sum: -12 from the first match and +10 from the second.
  EXPECT_EQ(m->point_differential, -2);
  EXPECT_NE(m->sentences[1], VIP_TEXT_NO_SENTENCE) << "two games: a report of more sentences";
  EXPECT_NE(m->sentences[4], VIP_TEXT_NO_SENTENCE);
  // The sentence is replaced by an id from the fixture's table, since the one picked by the report
  // has no text there.
  m->sentences[1] = 0x1001u;
  EXPECT_EQ(Expand({kRecord, 0x2571104Du, 0xCD40D1DAu}), u"first sentence") << "category-1 sentence 1";
  // Now that the record is ranked, the token grades this value; in the first game it gave the
  // fixed sixth grade.
  m->stat_87 = 0.175f;
  EXPECT_EQ(Expand({kRecord, 0x221C2448u}), u"vD16") << "0.175 grades at the 0.16 step";
  // Called directly and not through Play, so the profile's tally has not grown and the streak must
  // stay.
  GameText_UpdateUserMatchRecord(1, slot, 0);
  EXPECT_EQ(m->streak, 1) << "the same match again changes nothing";
  EXPECT_EQ(UserSlot_GetTallySum(slot), 2) << "the games are the slot's tallies";
  // The user scored 80 and 100 points, so the average over two games is 90.
  EXPECT_FLOAT_EQ(m->average_points, 90.0f);
  m->point_differential = 5;
  EXPECT_EQ(Expand({kRecord, 0xCC203AD0u}), u"+5");
  EXPECT_EQ(Expand({0x12345678u}), u"") << "an unlisted name writes nothing";
  EXPECT_EQ(Expand({}), u"");
}

TEST_F(USER_TOKENS, NameTimeAndGradesOfTheSlot) {
  EXPECT_EQ(Expand({0x68B693B2u}), u"<Ann>") << "offline the quoted default name";
  slot->time_word = 3725;
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the form leaves the seconds out.
  EXPECT_EQ(Expand({0xEB3AB9C2u}), u"1h2m");
  EXPECT_EQ(GameText_GetUserTestShare(slot, 0), 0.0f) << "a test total of 0";
  EXPECT_EQ(GameText_GetUserGradeE(nullptr), 0u);
  EXPECT_EQ(GameText_GetUserGradeE(slot), GameText_GradeVipStatE(0.07f)) << "unranked without a value takes 0.07";
  EXPECT_EQ(GameText_GradeVipStatD(-1.0f), 0x08F2ADD7u);
  EXPECT_EQ(GameText_GradeVipStatD(0.175f), 0x9508C5EFu);
  EXPECT_EQ(GameText_GradeVipStatE(0.3f), 0x9B5F2ECAu);
}

TEST_F(USER_TOKENS, ALockedUserAveragesHisPerformanceOnly) {
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(slot);
  Play(70, 60, 1);
  EXPECT_EQ(m->streak, 1);
  // The match was won by 10 points, so an unlocked user would have 10 here. The streak above is
  // counted in spite of the lock.
  EXPECT_EQ(m->point_differential, 0) << "a locked user keeps no team figures";
  EXPECT_EQ(m->sentences[0], 0u) << "nor a summary";
  EXPECT_EQ(m->performance_average, 0.0f) << "no controller has this user: a score of 0";
}

}  // namespace user_tokens_test
