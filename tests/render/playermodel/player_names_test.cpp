#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "league/records/player_data.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/player_services.h"

namespace player_names_test {

// Files that exist and shoe records, as the services answer them.
struct WORLD {
  std::set<std::u16string> files;
  struct SHOE {
    int32_t kind, art;
  };
  const SHOE* custom = nullptr;
  const SHOE* fallback = nullptr;
  const SHOE* keyed = nullptr;
  int32_t custom_number = -1, keyed_number = -1;
};
WORLD* g_world = nullptr;

struct Names : ::testing::Test {
  WORLD world;
  PLAYERDATA p{};
  char16_t out[PLAYER_PACKAGE_PATH_CHARACTERS];

  void SetUp() override {
    g_world = &world;
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.file_exists = [](const char16_t* path) -> int32_t { return g_world->files.count(path) ? 1 : 0; };
    s.find_custom_shoe_record = [](int32_t n) -> const void* {
      return n == g_world->custom_number ? g_world->custom : nullptr;
    };
    s.default_custom_shoe_record = []() -> const void* { return g_world->fallback; };
    s.find_shoe_record_by_key = [](int32_t n) -> const void* {
      return n == g_world->keyed_number ? g_world->keyed : nullptr;
    };
    s.shoe_record_kind = [](const void* r) { return static_cast<const WORLD::SHOE*>(r)->kind; };
    s.shoe_art_number = [](const void* r) { return static_cast<const WORLD::SHOE*>(r)->art; };
    PlayerModel_SetPlayerServices(&s);
  }
  void TearDown() override {
    PlayerModel_SetPlayerServices(nullptr);
    g_world = nullptr;
  }
  void Shoe(int32_t number, int32_t kind, uint32_t extra = 0) {
    p.word152 = static_cast<uint32_t>(number) | (static_cast<uint32_t>(kind) << 12) | extra;
  }
  std::u16string ShoeName() {
    EXPECT_TRUE(PlayerNames_BuildShoePackage(&p, out, PLAYER_PACKAGE_PATH_CHARACTERS));
    return out;
  }
};

TEST_F(Names, HeadPackagesOfRosterAndCreatedPlayers) {
  p.value58 = 7;
  ASSERT_TRUE(PlayerNames_BuildHeadPackage(&p, 1, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(std::u16string(out), u"png0007.iff");
  ASSERT_TRUE(PlayerNames_BuildHeadPackage(&p, 0, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(std::u16string(out), u"png0007");

  p.appearance[0] = 1u << 8;  // created, hair style 0
  ASSERT_TRUE(PlayerNames_BuildHeadPackage(&p, 1, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(std::u16string(out), u"pchead_no_hair.iff");
  p.appearance[0] |= 40u << 16;
  p.appearance[1] = 2u << 8;  // head band
  ASSERT_TRUE(PlayerNames_BuildHeadPackage(&p, 1, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(std::u16string(out), u"pchead_the_patch_hb.iff");
  ASSERT_TRUE(PlayerNames_BuildHeadPackage(&p, 0, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(std::u16string(out), u"pchead_the_patch_hb");

  // The six-bit field holds styles no table names: no head is named.
  p.appearance[0] = (1u << 8) | (41u << 16);
  EXPECT_FALSE(PlayerNames_BuildHeadPackage(&p, 1, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(out[0], 0);

  ASSERT_TRUE(PlayerNames_BuildStaffHeadPackage(123u << 19 | 0x7ffff, 1, out, PLAYER_PACKAGE_PATH_CHARACTERS));
  EXPECT_EQ(std::u16string(out), u"png0123.iff");
}

TEST_F(Names, ANameThatDoesNotFitIsRefusedWhole) {
  p.value58 = 7;
  char16_t small[12];
  EXPECT_FALSE(PlayerNames_BuildHeadPackage(&p, 1, small, 11));  // "png0007.iff" is 11
  EXPECT_EQ(small[0], 0);
  EXPECT_TRUE(PlayerNames_BuildHeadPackage(&p, 1, small, 12));
  char16_t cloth[12];
  EXPECT_FALSE(PlayerNames_BuildClothPackage(4, 0, 1, cloth, 12));
  EXPECT_EQ(cloth[0], 0);
}

TEST_F(Names, StockShoesTakeTheBaseOfTheirKind) {
  constexpr int32_t kBases[8] = {0, 100, 300, 500, 400, 200, 900, 900};
  for (int32_t kind = 0; kind < 8; ++kind) EXPECT_EQ(PlayerNames_ShoeKindBase(kind), kBases[kind]) << kind;
  Shoe(17, 2);
  EXPECT_EQ(ShoeName(), u"shoe_317_00.iff");
  Shoe(3, 0);
  EXPECT_EQ(ShoeName(), u"shoe_003_00.iff");
  Shoe(5, 5);
  EXPECT_EQ(ShoeName(), u"shoe_205_00.iff");
}

TEST_F(Names, APerPlayerShoeComesFirstUnlessBit30IsSet) {
  p.word28 = 42 | (1990u << 16);
  Shoe(17, 2);
  world.files.insert(u"pshoe0042.iff");
  EXPECT_EQ(ShoeName(), u"pshoe0042.iff");
  Shoe(17, 2, 1u << 30);
  EXPECT_EQ(ShoeName(), u"shoe_317_00.iff");
}

TEST_F(Names, TheCustomShoeChain) {
  const WORLD::SHOE home_away{1, 55}, plain{2, 66};
  Shoe(12, 6);
  // No records, no files: the stock shoe of kind 6.
  EXPECT_EQ(ShoeName(), u"shoe_912_00.iff");
  world.files.insert(u"shoes:shoe_0012.iff");
  EXPECT_EQ(ShoeName(), u"shoes:shoe_0012.iff");
  world.files.clear();

  // A record of kind 1 names the side's package with its art number; kind 2
  // the plain one. The default record stands in for an unmapped number.
  world.custom = &home_away;
  world.custom_number = 12;
  world.files = {u"nshoe_ingame_home_0055.iff", u"nshoe_ingame_away_0055.iff", u"nshoe_ingame_0066.iff"};
  EXPECT_EQ(ShoeName(), u"nshoe_ingame_home_0055.iff");
  for (uint32_t side : {1u, 2u}) {
    p.word116 = side << 10;
    EXPECT_EQ(ShoeName(), u"nshoe_ingame_away_0055.iff") << side;
  }
  p.word116 = 0;
  world.custom_number = -1;
  world.fallback = &plain;
  EXPECT_EQ(ShoeName(), u"nshoe_ingame_0066.iff");
  // A record whose package does not exist falls to the stock shoe.
  world.files.erase(u"nshoe_ingame_0066.iff");
  EXPECT_EQ(ShoeName(), u"shoe_912_00.iff");
}

TEST_F(Names, KindSevenShoesByKey) {
  const WORLD::SHOE home_away{1, 55}, plain{2, 66};
  Shoe(8, 7);
  EXPECT_EQ(ShoeName(), u"shoe_908_00.iff");
  world.keyed_number = 8;
  world.keyed = &home_away;  // kind 1: the shoe number, by side
  world.files = {u"nshoe_ingame_home_0008.iff", u"nshoe_ingame_away_0008.iff", u"nshoe_ingame_0066.iff"};
  EXPECT_EQ(ShoeName(), u"nshoe_ingame_home_0008.iff");
  p.word116 = 1u << 10;
  EXPECT_EQ(ShoeName(), u"nshoe_ingame_away_0008.iff");
  world.keyed = &plain;  // other kinds: the art number
  EXPECT_EQ(ShoeName(), u"nshoe_ingame_0066.iff");
}

TEST_F(Names, TheClothTableEveryRowAndLevel) {
  const char* rows[7][4] = {
      {"cloth_u_thin", "cloth_u_reg", "cloth_u_fat", "cloth_u_reg"},
      {"cloth_v_thin", "cloth_v_reg", "cloth_v_fat", "cloth_v_reg"},
      {"cloth_vtri_thin", "cloth_vtri_reg", "cloth_vtri_fat", "cloth_vtri_reg"},
      {"cloth_tri_thin", "cloth_tri_reg", "cloth_tri_fat", "cloth_tri_reg"},
      {"cloth_wishbone_thin", "cloth_wishbone_reg", "cloth_wishbone_fat", "cloth_wishbone_reg"},
      {"classic_u_reg", "classic_u_reg", "classic_u_fat", "classic_u_reg"},
      {"classic_v_reg", "classic_v_reg", "classic_v_fat", "classic_v_reg"},
  };
  for (int32_t neck = 0; neck < 7; ++neck)
    for (int32_t body = 0; body < 4; ++body) EXPECT_STREQ(PlayerNames_ClothTableEntry(neck, body), rows[neck][body]);
  EXPECT_EQ(PlayerNames_ClothTableEntry(7, 0), nullptr);
  EXPECT_EQ(PlayerNames_ClothTableEntry(0, 4), nullptr);
  EXPECT_FALSE(PlayerNames_BuildClothPackage(0, 5, 0, out, PLAYER_PACKAGE_PATH_CHARACTERS));

  const struct {
    int32_t level;
    const char16_t* name;
  } levels[] = {{0, u"cloth_v_fat.iff"}, {1, u"cloth_v_fat_static_hi.iff"}, {2, u"cloth_v_fat_static_lo.iff"}};
  for (const auto& l : levels) {
    ASSERT_TRUE(PlayerNames_BuildClothPackage(1, 2, l.level, out, PLAYER_PACKAGE_PATH_CHARACTERS));
    EXPECT_EQ(std::u16string(out), l.name);
  }
  // Without a uniform record the neck style is 1.
  EXPECT_EQ(PlayerNames_UniformNeckStyle(nullptr), 1);
  uint32_t uniform[17] = {0, 5u << 9};
  EXPECT_EQ(PlayerNames_UniformNeckStyle(uniform), 5);
}

TEST_F(Names, ContextNames) {
  ASSERT_TRUE(PlayerNames_BuildLoaderContext(u"plyr", reinterpret_cast<void*>(0x1a2b3c), out, 64));
  EXPECT_EQ(std::u16string(out), u"plyr1A2B3C");
  ASSERT_TRUE(PlayerNames_BuildTeamContext(reinterpret_cast<void*>(0xabc0), out, 64));
  EXPECT_EQ(std::u16string(out), u"teamABC0");
  ASSERT_TRUE(PlayerNames_BuildClothContext(u"AWAY", out, 64));
  EXPECT_EQ(std::u16string(out), u"CLOTHAWAY");
  ASSERT_TRUE(PlayerNames_BuildLogoContext(u"HOME", out, 64));
  EXPECT_EQ(std::u16string(out), u"HOMELOGO");
  ASSERT_TRUE(PlayerNames_BuildCacheSlotContext(3, out, 64));
  EXPECT_EQ(std::u16string(out), u"UniformCache_Slot3");
}

}  // namespace player_names_test
