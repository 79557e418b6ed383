// An online league listing's texts: its name within its bytes, id, open
// slots and their teams, its settings read big-endian, nothing for a
// setting past its list.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "league/game_mode/state/league_header.h"
#include "tests/league/roster_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/online_league_text.h"

namespace online_league_text_test {
namespace {

using namespace text_token_fixture;

uint32_t BigEndian(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24); }

class OnlineLeagueText : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartModeOneLeague({40, 4, 4, 0, 0});
    texts_.Bind({{0xA15AB643u, 1}, {0x700668D0u, 1}, {0x27DD8520u, 1}, {0x6BE9ED22u, 1}, {0xD3F48641u, 0},
                 {0x9B9E15CEu, 0}, {0x27D7B6FEu, 0}, {0xF16926A6u, 0}, {0x6E7BE8C2u, 0}});
    std::memset(&listing_, 0, sizeof listing_);
    std::memcpy(listing_.name, "Night", 6);
    listing_.id = 41;
    listing_.taken = ~((1u << 3) | (1u << 7));  // slots 3 and 7 open
    const uint32_t settings[5] = {3, 3, 5, 12, 1};
    for (int32_t i = 0; i < 5; ++i) listing_.settings[i] = BigEndian(settings[i]);
  }
  // The league of mode 1 is dropped: a later test's player is outside a
  // franchise again.
  void TearDown() override {
    texts_.Unbind();
    GameMode_SetLeagueMode(0);
    RosterData_ClearSchedule(nullptr);
  }
  std::u16string Token(std::initializer_list<uint32_t> names) const {
    const ONLINE_LEAGUE_LISTING* cell = &listing_;
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandOnlineLeagueToken(p, &cell, rest.c_str()); });
  }
  ONLINE_LEAGUE_LISTING listing_;
  RECORDING_TEXTS texts_;
};

TEST_F(OnlineLeagueText, TheListingsNameSlotsAndSettings) {
  const struct {
    uint32_t name;
    std::u16string out;
  } cases[] = {
      {0x68B693B2u, u"Night" + Rec(0xA15AB643u, {u"41"})},
      {0x63585ADBu, Rec(0x700668D0u, {u"2"})},
      {0xB0F472D0u, Rec(0x700668D0u, {Hex(0x27D7B6FEu)})},  // A = 3
      {0x6A479516u, Rec(0x700668D0u, {Hex(0xF16926A6u)})},  // B = 3
      {0x001C9C2Fu, u""},                                    // C = 5: past its five texts
      {0x522DBD3Cu, Rec(0x700668D0u, {Hex(0x6E7BE8C2u)})},  // D = 12
      {0xA3C4B1AEu, Hex(0xD3F48641u)},
      {0x1234u, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Token({c.name}), c.out) << std::hex << c.name;
  const std::u16string teams = Token({0x76FC2D3Eu});
  EXPECT_EQ(teams.substr(0, 9), Hex(0x27DD8520u) + u"(") << "slot 3's team first";
  EXPECT_NE(teams.find(Hex(0x6BE9ED22u)), std::u16string::npos) << "then slot 7's";
  // A name that fills its 32 bytes is read to their end, no further.
  std::memset(listing_.name, 'A', sizeof listing_.name);
  EXPECT_EQ(Token({0x68B693B2u}), std::u16string(32, u'A') + Rec(0xA15AB643u, {u"41"}));
  listing_.settings[4] = BigEndian(0);
  EXPECT_EQ(Token({0xA3C4B1AEu}), Hex(0x9B9E15CEu));
}

}  // namespace
}  // namespace online_league_text_test
