// The user match record at a match's end and the user tokens it feeds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/user_tokens.h"

namespace user_tokens_test {

constexpr uint32_t kRecord = 0x4CD4A94Fu;  // a value of the match record

// The profile's game counter and the match's score.
int32_t games = 0, home_points = 0, away_points = 0;

class USER_TOKENS : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{USER_TEXT_VALUE, u"v{0}"},
                                      {0x4C121DF5u, u"+{0}"},
                                      {0x438BE747u, u"unranked"},
                                      {0x1BE0E0F9u, u"{0}%"},
                                      {0x1729F169u, u"won {0}"},
                                      {0x4CEE3B3Du, u"lost {0}"}},
                                     &table));
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    static const GAMETEXT_USER_RECORD_SERVICES services = {
        [](const USER_SLOT*, int32_t* a, int32_t* b) {
          *a = games;
          *b = 0;
          return 1;
        },
        [](int32_t home) { return home ? home_points : away_points; }, nullptr, nullptr};
    GameText_SetUserRecordServices(&services);
    games = 0;
  }
  void TearDown() override {
    GameText_SetUserRecordServices(nullptr);
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  // One more game played, won or lost by the home user.
  void Play(int32_t home_score, int32_t away_score) {
    ++games;
    home_points = home_score;
    away_points = away_score;
    GameText_UpdateUserMatchRecord(1, &slot, 0, 0);
  }
  std::u16string Expand(uint32_t name, uint32_t next = 0, uint32_t third = 0) {
    char16_t out[64] = {};
    KZSTRINGBUFFER pipe(out, 64);
    GameText_ExpandUserTokenName(&pipe, &slot, name, next, third);
    return std::u16string(out, pipe.Length());
  }
  uint8_t* block = nullptr;
  USER_SLOT slot{};
};

TEST_F(USER_TOKENS, StreaksDifferentialsAndTheUnrankedFirstGame) {
  USER_MATCH_RECORD* m = GameText_GetUserMatchRecord(&slot);
  Play(80, 92);
  EXPECT_EQ(m->streak, -1) << "0 then a loss";
  EXPECT_FALSE(m->ranked) << "one game";
  EXPECT_EQ(Expand(kRecord, 0x2571104Du), u"unranked") << "the sentence token of an unranked record";
  EXPECT_EQ(Expand(kRecord, 0xE972DCAFu), u"lost 1");
  EXPECT_EQ(Expand(kRecord, 0xBE8D1943u, 0x9F49373Fu).substr(0, 1), u"0") << "no tests: a share of 0";
  m->streak = -3;
  Play(100, 90);
  EXPECT_EQ(m->streak, 1) << "-3 then a win";
  EXPECT_TRUE(m->ranked);
  EXPECT_EQ(m->point_differential, -2);
  GameText_UpdateUserMatchRecord(1, &slot, 0, 0);
  EXPECT_EQ(m->streak, 1) << "the same match again changes nothing";
  EXPECT_EQ(UserSlot_GetTallySum(&slot), 2) << "the games are the slot's tallies";
  EXPECT_FLOAT_EQ(m->average_points, 90.0f);
  m->point_differential = -12;
  EXPECT_EQ(Expand(kRecord, 0xCC203AD0u), u"v-12") << "a negative differential is written as the value";
  m->point_differential = 5;
  EXPECT_EQ(Expand(kRecord, 0xCC203AD0u), u"+5");
  EXPECT_EQ(Expand(0x12345678u), u"") << "an unlisted name writes nothing";
}

}  // namespace user_tokens_test
