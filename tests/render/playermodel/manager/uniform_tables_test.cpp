// The garment model names the uniform tables look up, and the use count
// that clears them.
#include <gtest/gtest.h>

#include <string>

#include "render/playermodel/manager/uniform_tables.h"

namespace uniform_tables_test {

std::u16string Jersey(int32_t cut, int32_t kind, int32_t table) {
  char16_t out[256];
  return PlayerModel_FormatJerseyModelName(cut, kind, table, out, 256) ? std::u16string(out) : std::u16string();
}
std::u16string Shorts(int32_t style, int32_t kind, int32_t table) {
  char16_t out[256];
  return PlayerModel_FormatShortsModelName(style, kind, table, out, 256) ? std::u16string(out) : std::u16string();
}

TEST(UniformTables, NamesByCutStyleKindAndTable) {
  struct CASE {
    int32_t jersey, row, kind, table;
    const char16_t* name;
  };
  const CASE cases[] = {
      {1, 1, 2, 0, u"jersey_v_fat"},
      {1, 1, 2, 1, u"jersey_v_fat_hi_static"},
      {1, 1, 2, 2, u"jersey_v_fat_lo_static"},
      {1, 1, 2, 3, u"jersey_v_fat"},
      {1, 0, 0, 0, u"jersey_u_thin"},  // the plain cuts keep "thin"
      {1, 4, 3, 2, u"jersey_wishbone_reg_lo_static"},
      // A classic cut takes kind 1 for kind 0, and its high-detail static
      // entry for kind 0 has no suffixes.
      {1, 5, 0, 0, u"jersey_classic_u_reg"},
      {1, 6, 0, 1, u"jersey_classic_v_reg"},
      {1, 6, 1, 1, u"jersey_classic_v_reg_hi_static"},
      {1, 5, 0, 2, u"jersey_classic_u_reg_lo_static"},
      // Shorts: kinds 0 and 3 are both "reg"; the high-detail static entry
      // is the plain name.
      {0, 2, 0, 0, u"shortsclassicreg"},
      {0, 2, 0, 2, u"shortsclassicreg_lo_static"},
      {0, 0, 3, 0, u"shortsreg"},
      {0, 1, 2, 1, u"shortsfat"},
      {0, 1, 2, 2, u"shortsfat_lo_static"},
  };
  for (const CASE& c : cases) {
    const std::u16string got = c.jersey ? Jersey(c.row, c.kind, c.table) : Shorts(c.row, c.kind, c.table);
    EXPECT_EQ(got, std::u16string(c.name)) << c.jersey << " " << c.row << " " << c.kind << " " << c.table;
  }
  EXPECT_EQ(Shorts(0, 0, 0), Shorts(0, 3, 0));
  EXPECT_EQ(PlayerModel_ShortsContext(0), 0x656b60a2u);
  EXPECT_EQ(PlayerModel_ShortsContext(1), 0xdb5bbbc6u);
  EXPECT_EQ(PlayerModel_ShortsContext(2), 0x656b60a2u);
}

TEST(UniformTables, OutOfRangeRowsAndShortBuffersNameNothing) {
  char16_t small[8];
  EXPECT_EQ(PlayerModel_FormatJerseyModelName(1, 2, 1, small, 8), 0) << "jersey_v_fat_hi_static does not fit";
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(Jersey(7, 0, 0), u"");
  EXPECT_EQ(Jersey(0, 4, 0), u"");
  EXPECT_EQ(Shorts(3, 0, 0), u"");
  EXPECT_EQ(Shorts(0, -1, 0), u"");
  EXPECT_EQ(Shorts(0, 0, 4), u"");
}

TEST(UniformTables, TheReleaseThatBringsTheCountToZeroClearsTheTables) {
  UNIFORM_MODEL_TABLES& t = PlayerModel_GetUniformModelTables();
  const UNIFORM_MODEL_TABLES kept = t;
  t = UNIFORM_MODEL_TABLES{};
  PlayerModel_ReleaseUniformModelTables();  // count 0: nothing
  EXPECT_EQ(t.use_count, 0);
  int marker = 0;
  t.use_count = 2;
  t.jerseys[0][1][2] = &marker;
  t.shorts[3][2][0] = &marker;
  PlayerModel_ReleaseUniformModelTables();
  EXPECT_EQ(t.use_count, 1);
  EXPECT_EQ(t.jerseys[0][1][2], &marker) << "a user remains";
  PlayerModel_ReleaseUniformModelTables();
  EXPECT_EQ(t.use_count, 0);
  EXPECT_EQ(t.jerseys[0][1][2], nullptr);
  EXPECT_EQ(t.shorts[3][2][0], nullptr);
  t = kept;
}

}  // namespace uniform_tables_test
