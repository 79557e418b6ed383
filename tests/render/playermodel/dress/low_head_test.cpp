#include <gtest/gtest.h>

#include "render/playermodel/dress/dress_binders.h"
#include "render/playermodel/match_player.h"
#include "tests/render/playermodel/dress/dress_fixture.h"

namespace low_head_test {

// The heads a player's own context holds, without any shared or template
// context loaded: only his own answers count.
TEST(LowHead, CreatedAndRosterPlayersTakeTheirOwnHeadOrNone) {
  dress_fixture::DRESS_LOADER loader;
  // Scene records are only compared, never read.
  auto* created_head = reinterpret_cast<GFX_TEXTURE*>(uintptr_t{0x1000});
  auto* roster_head = reinterpret_cast<GFX_TEXTURE*>(uintptr_t{0x2000});
  loader.Add(PLAYERLOADER_LOOKUP_PLAYER, 0xafdcae86u, created_head);
  loader.Add(PLAYERLOADER_LOOKUP_PLAYER, 0x973ac583u, roster_head);
  struct ROW {
    uint32_t appearance;
    int32_t override_flag;
    bool with_loader;
    void* head;
  } rows[] = {
      {0x100u, 0, true, created_head},  // created: his context's low head
      {0x100u, 1, true, nullptr},       // created with the override: the template's (none loaded)
      {0u, 0, true, roster_head},       // roster: his own, no shared head to borrow from
      {0u, 0, false, nullptr},          // no packages of his own, no shared head
  };
  for (const ROW& row : rows) {
    MATCH_PLAYER player{};
    player.row.appearance[0] = row.appearance;
    player.created_head_override = row.override_flag;
    player.loader = row.with_loader ? &loader : nullptr;
    uint32_t flags = 99;
    EXPECT_EQ(static_cast<void*>(PlayerModel_GetLowHead(&player, &flags)), row.head) << row.appearance;
    EXPECT_EQ(flags, 0u);
  }
  uint32_t flags = 99;
  EXPECT_EQ(PlayerModel_GetLowHead(nullptr, &flags), nullptr);
  EXPECT_EQ(flags, 0u);
}

}  // namespace low_head_test
