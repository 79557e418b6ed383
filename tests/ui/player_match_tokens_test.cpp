// The player tokens that read the running match: a match of the small
// league is started and its players' texts written as the match has them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/match_fixture.h"
#include "ui/menu/user_slots.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/tokens/player_tokens.h"

namespace player_match_tokens_test {

using namespace text_token_fixture;

class PlayerMatchTokens : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    texts_.Bind({{0x6B685835u, 1}, {0x1D93F353u, 0}, {0x55BF6553u, 0}, {0x2020A3CEu, 0}, {0x680C35CEu, 0},
                 {0xAFE8573Au, 0}, {0x2966CABFu, 0}, {0xCD651FC2u, 0}, {0xBC1478D2u, 1}, {0xB8C1F298u, 1}});
  }
  void TearDown() override {
    texts_.Unbind();
    MATCH_TEST::TearDown();
  }
  static std::u16string Expand(const PLAYERDATA* player, std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest.c_str();
      GameText_ExpandPlayerToken(pipe, &player, &cursor);
    });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(PlayerMatchTokens, PositionNowAndTheControllingUser) {
  Start();
  // On-court slots 1..5 play positions 0..4, whatever his stored position.
  static constexpr uint32_t kShort[5] = {0x1D93F353u, 0x55BF6553u, 0x2020A3CEu, 0x680C35CEu, 0xAFE8573Au};
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* actor = Slot(Home(), slot);
    ASSERT_NE(actor, nullptr) << slot;
    const PLAYERDATA* player = Actor_GetPlayerRow(actor);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Expand(player, {0x5DBC532Au, 0x787C5212u}), Rec(0x6B685835u, {Hex(kShort[slot - 1])})) << slot;
  }
  GAME_ACTOR* actor = Slot(Home(), 2);
  const PLAYERDATA* player = Actor_GetPlayerRow(actor);
  ASSERT_NE(actor->controller, nullptr);
  actor->controller->user_slot = -1;
  EXPECT_EQ(Expand(player, {0x03AF4555u}), Hex(0x2966CABFu)) << "the computer plays him";
  actor->controller->user_slot = 0;
  EXPECT_EQ(Expand(player, {0x03AF4555u}), u"") << "a user without a local record writes nothing";
  // Controller 0's user is the spare slot 8, which the reset leaves active.
  static const VELKOMENU_USER_SLOT_SERVICES users = [] {
    VELKOMENU_USER_SLOT_SERVICES s{};
    s.Online_GetControllerUser = [](int32_t) { return int32_t{8}; };
    s.Online_IsControllerSlotFree = [](int32_t) { return int32_t{1}; };
    return s;
  }();
  VelkoMenu_SetUserSlotServices(&users);
  VelkoMenu_ResetUserSlotTables();
  EXPECT_EQ(Expand(player, {0x03AF4555u}), Hex(0xCD651FC2u)) << "user 0 plays him";
  VelkoMenu_SetUserSlotServices(nullptr);
  VelkoMenu_ResetUserSlotTables();
  actor->controller->user_slot = -1;

  // Points since the court evaluation's marks; the on-court form needs him
  // on the court.
  static const GAMETEXT_PLAYER_QUERIES points = {
      .CourtEval_GetPointsSinceMarkA = [](const PLAYERDATA*) { return int32_t{6}; },
      .CourtEval_GetPointsSinceMarkB = [](const PLAYERDATA*) { return int32_t{3}; }};
  GameText_SetPlayerQueries(&points);
  EXPECT_EQ(Expand(player, {0x0BFB0C2Eu, 0xE6730BB3u, 0x1u}), Rec(0xBC1478D2u, {u"6"}));
  EXPECT_EQ(Expand(player, {0x0BFB0C2Eu, 0x7D87246Du}), Rec(0xB8C1F298u, {u"3"}));
  GameText_SetPlayerQueries(nullptr);
}

}  // namespace player_match_tokens_test
