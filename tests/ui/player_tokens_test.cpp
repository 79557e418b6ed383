#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/player_tokens.h"

namespace player_tokens_test {

using namespace text_token_fixture;

// A small made-up player in the address window; each row sets the bits it
// shows.
struct PLAYER_FIXTURE {
  PLAYER_FIXTURE() {
    std::memset(&player, 0, sizeof player);
    player.first_name = family;
    player.last_name = given;
    player.height_cm = 182.9f;
    player.weight_lb = 220.7f;
    std::memset(&team, 0, sizeof team);
  }
  void Set(int32_t offset, int32_t low, int32_t high, uint32_t v) {
    uint32_t w;
    uint8_t* at = reinterpret_cast<uint8_t*>(&player) + offset;
    std::memcpy(&w, at, 4);
    const uint32_t mask = (high - low == 31 ? 0xFFFFFFFFu : ((1u << (high - low + 1)) - 1u)) << low;
    w = (w & ~mask) | ((v << low) & mask);
    std::memcpy(at, &w, 4);
  }
  TEAMDATA team;
  char16_t family[16] = u"Okafor";
  char16_t given[16] = u"Dana";
  PLAYERDATA player;
};

class PlayerTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    block_ = Window_AllocPages(KZWINDOW_GRANULE, 1);
    ASSERT_NE(block_, nullptr);
    fixture_ = new (block_) PLAYER_FIXTURE();
    saved_ = GameMode_Settings();
    texts_.Bind({{0x5FBC07DEu, 1}, {0x645B5AB9u, 1}, {0xD656DA98u, 2}, {0xB8473418u, 1}, {0x6B685835u, 1},
                 {0x2BEC5634u, 0}, {0x532CA07Cu, 0}, {0x4501B0A5u, 0}, {0x43C4A6DAu, 0}, {0xF6D81C46u, 0},
                 {0xBD4450BBu, 0}, {0x1D93F353u, 0}, {0xAFE8573Au, 0}, {0xA569A969u, 0},
                 {GameText_PlayerListText("VALUE3_", 1), 0}, {GameText_PlayerListText("LEVEL", 2), 0},
                 {GameText_PlayerListText("BAND", 17), 0}, {GameText_PlayerListText("NICKNAME", 52), 0},
                 {GameText_PlayerListText("SHOE", 3), 0}, {0xBCE91246u, 0}, {0x1A5293AEu, 3}, {0xA73524D0u, 0},
                 {0x9CC9AE0Au, 2}, {0xF2F07C5Bu, 1}, {0x89AFE3D1u, 1}, {0xBE819C56u, 2}, {0x55BF6553u, 0}, {0x069F2D23u, 1},
                 {0xC0BD5A53u, 1}, {0xD5147E88u, 0}, {0xD8EE00BAu, 0}},
                {{0xBAC05197u, u"#{0:NUMBER}"}});
  }
  void TearDown() override {
    texts_.Unbind();
    GameMode_Settings() = saved_;
    Window_FreePages(block_, KZWINDOW_GRANULE);
  }
  std::u16string Expand(const PLAYERDATA* player, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandPlayerToken(pipe, &player, &cursor);
    });
  }
  void* block_ = nullptr;
  PLAYER_FIXTURE* fixture_ = nullptr;
  GAME_SETTINGS saved_;
  RECORDING_TEXTS texts_;
};

TEST_F(PlayerTokens, StoredFieldsTheirLabelsAndHandedOnTokens) {
  GameMode_SetRegionalOption0(0);
  GameMode_SetRegionalOption1(0);
  const std::u16string list3_1 = Hex(GameText_PlayerListText("VALUE3_", 1));
  const std::u16string level2 = Hex(GameText_PlayerListText("LEVEL", 2));
  struct Field {
    int32_t offset, low, high;
    uint32_t v;
  };
  struct Case {
    Field field;
    std::initializer_list<uint32_t> names;
    std::u16string out;
  } cases[] = {
      {{168, 10, 11, 3}, {0x0E54FC3Cu}, u""},  // three texts, none for 3
      {{168, 10, 11, 1}, {0x0E54FC3Cu}, list3_1},
      {{168, 24, 25, 2}, {0x0100C6B7u, 0xDC62BADBu, 0x787C5212u}, Rec(0x645B5AB9u, {Hex(0xBD4450BBu)})},
      {{168, 24, 25, 2}, {0x0100C6B7u, 0xDC62BADBu, 0x1u}, level2},  // not a label form: the value
      {{168, 24, 25, 2}, {0x0100C6B7u}, level2},
      {{292, 5, 11, 25}, {0x4382EF8Cu, 0xF9F39258u}, Hex(0x43C4A6DAu)},
      {{292, 5, 11, 90}, {0x4382EF8Cu, 0xF9F39258u}, Hex(0xF6D81C46u)},
      {{292, 5, 11, 25}, {0x4382EF8Cu, 0x6668D8D2u}, Rec(0x5FBC07DEu, {u"25"})},
      {{292, 5, 11, 25}, {0x4382EF8Cu}, u""},  // a grade needs its form
      {{32, 13, 19, 100}, {0x1F555A40u, 0xE72D8F0Cu}, Hex(0x2BEC5634u) + Hex(0x532CA07Cu)},
      {{32, 13, 19, 7}, {0x1F555A40u}, Rec(0x5FBC07DEu, {u"7"})},
      {{52, 17, 23, 9}, {0x3AEDED3Cu, 0x8DD0303Cu}, Hex(0x4501B0A5u)},  // no team
      // Value 60 is in the band from 54 (five texts); id 7 picks text (60 + 7) mod 5.
      {{116, 0, 6, 60}, {0xB54AE6E5u}, Hex(GameText_PlayerListText("BAND", 17))},
      {{156, 0, 6, 52}, {0xC852CDAEu}, Hex(GameText_PlayerListText("NICKNAME", 52))},
      {{156, 0, 6, 0x7F}, {0xC852CDAEu}, u""},  // -1
      {{152, 20, 22, 3}, {0x2F77D5FDu}, Rec(0x5FBC07DEu, {Hex(GameText_PlayerListText("SHOE", 3))})},
      {{152, 20, 22, 4}, {0x2F77D5FDu}, u""},
      {{0, 0, 0, 0}, {0x05B52289u}, Rec(0x5FBC07DEu, {Rec(0xD656DA98u, {u"6", u"0"})})},
      {{0, 0, 0, 0}, {0xF73592C7u}, Rec(0x5FBC07DEu, {Rec(0xB8473418u, {u"220"})})},  // truncated
      {{52, 8, 10, 4}, {0x801F78B9u, 0x787C5212u}, Rec(0x6B685835u, {Hex(0xAFE8573Au)})},
      {{52, 8, 10, 0}, {0x68B693B2u, 0x777724AFu, 0xFEA352EDu}, u"Dana Okafor" + Hex(0xA569A969u)},
      {{0, 0, 0, 0}, {0xE5F3BFE3u}, u""},
      {{0, 0, 0, 0}, {0x1u}, u""},
  };
  for (const Case& c : cases) {
    PLAYER_FIXTURE& f = *fixture_;
    f.Set(c.field.offset, c.field.low, c.field.high, c.field.v);
    uint16_t id = 7;
    std::memcpy(reinterpret_cast<uint8_t*>(&f.player) + 282, &id, 2);
    EXPECT_EQ(Expand(&f.player, c.names), c.out) << static_cast<int>(&c - cases);
    f.Set(c.field.offset, c.field.low, c.field.high, 0);
  }
  EXPECT_EQ(Expand(nullptr, {0x620329DBu}), u"") << "a null cell writes nothing, even without a field";
  EXPECT_EQ(Expand(&fixture_->player, {0x620329DBu}), Hex(0x2BEC5634u));
}

TEST_F(PlayerTokens, DraftContractRankAndPositions) {
  PLAYER_FIXTURE& f = *fixture_;
  const PLAYERDATA* player = &f.player;
  EXPECT_EQ(Expand(player, {0x1B973568u}), Hex(0xBCE91246u)) << "undrafted";
  f.Set(316, 12, 15, 1);
  f.Set(228, 1, 6, 5);
  reinterpret_cast<uint8_t*>(&f.player)[193] = 10;
  EXPECT_EQ(Expand(player, {0x1B973568u}), Rec(0x1A5293AEu, {u"2010", u"1", u"5"})) << "no drafting team";
  EXPECT_EQ(Expand(player, {0x2FBCB415u}), Hex(0xA73524D0u)) << "without a team he is unsigned";
  f.player.team = &f.team;
  f.Set(116, 19, 21, 2);
  f.player.contract[0] = 1500000;
  f.player.contract[1] = 2000000;
  const float millions = 3.5f;
  const std::u16string real = Written([&](KZSTRINGBUFFER* p) { Util_WriteArgFloat(p, &millions, nullptr); });
  EXPECT_EQ(Expand(player, {0x916D06C0u}), Rec(0x9CC9AE0Au, {u"2", Rec(0xF2F07C5Bu, {real})}));
  // The second contract year's salary, and the contract's option forms.
  const float two = 2.0f;
  const std::u16string two_real = Written([&](KZSTRINGBUFFER* p) { Util_WriteArgFloat(p, &two, nullptr); });
  EXPECT_EQ(Expand(player, {0xBF48632Du, 0x83DCEFB7u}), Rec(0x069F2D23u, {Rec(0xF2F07C5Bu, {two_real})}));
  f.Set(184, 25, 26, 3);
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x6668D8D2u}), Rec(0xC0BD5A53u, {u"2"}));
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x51D13B0Du}), Hex(0xD5147E88u));
  f.Set(116, 13, 13, 1);
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x51D13B0Du}), Hex(0xD8EE00BAu));
  f.Set(184, 25, 26, 0);
  EXPECT_EQ(Expand(player, {0xCA9698C2u, 0x6668D8D2u}), u"") << "no option: no count";
  const uint16_t rank = 3;
  std::memcpy(reinterpret_cast<uint8_t*>(&f.player) + 268, &rank, 2);
  EXPECT_EQ(Expand(player, {0xBEEC0551u}), u"#<3>");
  f.Set(52, 8, 10, 1);
  f.Set(52, 11, 13, 5);
  EXPECT_EQ(Expand(player, {0xB30347FEu}), Rec(0x89AFE3D1u, {u""})) << "no secondary: one position";
}

}  // namespace player_tokens_test
