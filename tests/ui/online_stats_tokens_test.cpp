/*
 * Expands the tokens of an online user whose records are raw bytes, filled at fixed offsets by
 * SetUp. Values stored in the records are read directly, while computed statistics, levels and
 * level texts come from the service callbacks. Most of those statistics come from one shared
 * variable, which the test sets before each group of expansions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "gameplay/rules/stats/rules_queries.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/online_stats_tokens.h"

namespace online_stats_tokens_test {
namespace {

using namespace text_token_fixture;

float g_stat = 0.0f;
// Statistic 26 has a fixed value so that a text with two arguments can tell them apart. Levels use
// integer division: 345 / 100 gives 3, the one level that has a text here.
const GAMETEXT_ONLINE_STATS_SERVICES kStats = {
    [](const ONLINE_USER_STATS_RECORD*, int32_t n) { return n == 26 ? 4.0f : g_stat; },
    [](const ONLINE_POSITION_STATS*, int32_t) { return g_stat; }, [](int32_t points) { return points / 100; },
    [](int32_t level) { return level == 3 ? 0x1E7E1003u : 0u; }};

// Copies bytes because the offsets need not be aligned for a 64-bit value; one call below writes
// at offset 4.
void Put(uint8_t* bytes, int32_t at, int64_t v) { std::memcpy(bytes + at, &v, 8); }

class OnlineStatsTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    GameText_SetOnlineStatsServices(&kStats);
    user_ = std::make_unique<ONLINE_USER_STATS>();
    // Records not filled below stay zero, and a zero at offset 0 marks a record without data.
    std::memset(user_.get(), 0, sizeof *user_);
    // Three characters and the terminator, two bytes each, make 8.
    std::memcpy(user_->name, u"Ace", 8);
    user_->level_points = 345;
    Put(user_->user.bytes, 0, 1);
    Put(user_->user.bytes, 24, 9);
    Put(user_->user.bytes, 104, (int64_t{1} << 40) + 77);  // the low word is written
    // Each call writes 8 bytes, so the next one overwrites the upper half of this one. In the
    // reverse order, this call would wipe the position at offset 4.
    Put(user_->positions[4].bytes, 0, 1);
    Put(user_->positions[4].bytes, 4, 7);  // no such position
    Put(user_->positions[4].bytes, 96, 31);
    texts_.Bind({{0xC747BF58u, 1}, {0x808C2D08u, 1}, {0xE265EBF7u, 1}, {0x9A299611u, 1}, {0x52431FAFu, 0},
                 {0x5529CDFBu, 2}, {0x106CA7B9u, 0}, {0xC1DF67D4u, 0}, {0x1E7E1003u, 0}, {0x003CC49Bu, 0},
                 {Rules_GetRatingGradeText(75.0f), 0}});
  }
  void TearDown() override {
    GameText_SetOnlineStatsServices(nullptr);
    texts_.Unbind();
  }
  std::u16string User(std::initializer_list<uint32_t> names) {
    const ONLINE_USER_STATS* cell = user_.get();
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandOnlineUserToken(p, &cell, rest.c_str()); });
  }
  std::unique_ptr<ONLINE_USER_STATS> user_;
  RECORDING_TEXTS texts_;
};

TEST_F(OnlineStatsTokens, TheUserAndHisRecords) {
  // The user's record is reached with one name; the other group needs a second name to pick the
  // position, and kCentre picks record 4.
  constexpr uint32_t kUser = 0xC15663EFu, kTeamUp = 0x4183E555u, kCentre = 0x3DD7FFA7u;
  g_stat = 2.9f;
  struct CASE {
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {{0x68B693B2u}, Hex(0x106CA7B9u) + u"Ace" + Hex(0xC1DF67D4u)},
      {{0x761CC978u}, Rec(0xC747BF58u, {Hex(0x1E7E1003u)})},  // 345 points: level 3
      {{kUser, 0x944D3C8Du}, Rec(0xC747BF58u, {u"9"})},
      {{kUser, 0xBF486FBCu}, Rec(0xC747BF58u, {u"77"})},
      {{kUser, 0x0877E981u}, Rec(0xC747BF58u, {u"2"})},  // 2.9 truncated
      {{kUser, 0x6BCC5817u}, Rec(0x5529CDFBu, {u"9", u"4"})},
      {{kUser, 0xCC203AD0u}, Rec(0x9A299611u, {u"2.900000"})},
      {{kTeamUp, kCentre, 0xBF486FBCu}, Rec(0xC747BF58u, {u"31"})},  // the same name, another offset
      {{kTeamUp, kCentre, 0x801F78B9u}, Rec(0xC747BF58u, {Hex(0x003CC49Bu)})},  // position 7 reads as 5
      {{kTeamUp, 0x1u, 0xBF486FBCu}, u""},
      {{kTeamUp, 0x13DA9B98u, 0xBF486FBCu}, Hex(0x52431FAFu)},  // record 0 holds no data
      {{0x1u}, u""},
  };
  for (const CASE& c : cases) EXPECT_EQ(User(c.names), c.out);
  g_stat = -2.9f;
  // Truncation goes toward zero, so -2.9 gives -2, where rounding down would give -3.
  EXPECT_EQ(User({kUser, 0x0877E981u}), Rec(0xC747BF58u, {u"-2"}));
  // A negative decimal uses a different text from the positive one above.
  EXPECT_EQ(User({kUser, 0xCC203AD0u}), Rec(0xE265EBF7u, {u"-2.900000"}));
  g_stat = 0.0f;
  EXPECT_EQ(User({kTeamUp, kCentre, 0xAE0E6C84u}), Hex(0x52431FAFu)) << "no grade: the no-value text";
  g_stat = 75.0f;
  EXPECT_EQ(User({kTeamUp, kCentre, 0xAE0E6C84u}), Rec(0xC747BF58u, {Hex(Rules_GetRatingGradeText(75.0f))}));
  // Clears just the mark at the start. The 9 at offset 24 is still there, so the mark must be
  // checked before the value is written.
  Put(user_->user.bytes, 0, 0);
  EXPECT_EQ(User({kUser, 0x944D3C8Du}), Hex(0x52431FAFu)) << "an invalid record writes only the no-value text";
}

}  // namespace
}  // namespace online_stats_tokens_test
