// The accessory items: the worn tests of every class from crafted field
// words, the colour source codes at detail levels 0 and 2, and binding on a
// body part of dress nodes (what stays hidden, the sock float and normal
// map by level).
#include <gtest/gtest.h>

#include <cmath>

#include "league/records/small_records.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/dress/player_items.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_services.h"
#include "tests/render/playermodel/dress/dress_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/players/player_content_writer.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/records/teams/team_data.h"
#include "render/playermodel/dress/dress_lookup.h"
#include "render/resource/texture_handler.h"

namespace player_items_test {

namespace {

using dress_fixture::DRESS_SCENE;

int32_t g_level = 0;

struct LEVEL {
  explicit LEVEL(int32_t level) {
    g_level = level;
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = [] { return g_level; };
    PlayerModel_SetPlayerServices(&s);
  }
  ~LEVEL() { PlayerModel_SetPlayerServices(nullptr); }
};

// Field words W160, W164, W168 of a case and the uniform style (0: none).
struct WORN {
  uint32_t type;
  uint32_t w160, w164, w168;
  uint32_t style;
  int32_t worn;
};

constexpr uint32_t Sock(uint32_t a) { return a << 12; }

const WORN kWorn[] = {
    // Shirts: style s in W160 26-27, sleeves p/q in W164 10-12/13-15.
    {0, 1u << 26, 0, 0, 0, 1},
    {0, 1u << 26, 4u << 10, 0, 0, 0},
    {0, 1u << 26, 0, 0, 5, 0},
    {0, 1u << 26, 0, 0, 6, 0},
    {1, 2u << 26, 0, 0, 0, 1},
    {1, 2u << 26, 1u << 10, 0, 0, 0},
    {2, 3u << 26, 7u << 4, 0, 0, 1},
    {2, 3u << 26, 0, 0, 0, 0},
    {3, 3u << 26, 0, 0, 0, 1},
    {3, 3u << 26, 7u << 16, 0, 0, 0},
    {4, 3u << 26, 1u << 13, 0, 0, 0},
    // Shorts liner: blocked by sleeve-block values 2-4 only.
    {5, 0, 1u << 9, 0, 0, 1},
    {5, 0, 1u << 9, 3u << 4, 0, 0},
    {5, 0, 1u << 9, 2u << 7, 0, 0},
    {5, 0, 1u << 9, 5u << 4, 0, 1},
    {5, 0, 1u << 9, 6u << 4, 0, 1},
    {5, 0, 1u << 9, 7u << 7, 0, 1},
    // Legs: k, c, i; high socks and blocking values stop them.
    {6, 0, 1u << 26, 0, 0, 1},
    {6, 0, 1u << 26, Sock(7), 0, 0},
    {6, 0, 1u << 26, 2u << 4, 0, 0},
    {6, 0, 1u << 26, 5u << 4, 0, 0},
    {7, 0, 2u << 26, 1u << 10, 0, 0},
    {8, 0, 3u << 26, 1u << 10, 0, 1},
    {8, 0, 3u << 26, 2u << 10, 0, 0},
    {9, 0, 4u << 26, 0, 0, 1},
    {10, 0, 5u << 26, 5u << 4, 0, 0},
    {11, 0, 0, 1, 0, 1},
    {15, 0, 0, 5 | 1u << 7, 0, 1},
    // Knees: j; 17-19 are stopped by high socks, 16 and 20 are not.
    {16, 0, 0, 1u << 4, 0, 1},
    {17, 0, 0, 2u << 4 | Sock(8), 0, 0},
    {17, 0, 0, 2u << 4, 0, 1},
    {20, 0, 0, 5u << 4 | Sock(7), 0, 1},
    {21, 0, 0, 1u << 7, 0, 1},
    // Ankles.
    {26, 0, 0, 1u << 10, 0, 1},
    {27, 0, 0, 2u << 10 | Sock(7), 0, 0},
    {28, 0, 0, 1u << 16, 0, 1},
    // Socks: style a with Lx/Rx and Lb/Rb.
    {30, 0, 0, Sock(1), 0, 1},
    {30, 0, 1u << 26, Sock(1), 0, 0},
    {30, 0, 0, Sock(1) | 1u << 10, 0, 0},
    {30, 0, 0xfu << 26, Sock(1), 0, 1},
    {31, 0, 3u << 26, Sock(4), 0, 1},
    {33, 0, 3u << 26, Sock(4), 0, 0},
    {33, 0, 0, Sock(4), 0, 1},
    {32, 0, 4u << 26, Sock(6), 0, 1},
    {35, 0, 4u << 26, Sock(6), 0, 0},
    {35, 0, 0, Sock(6), 0, 1},
    {34, 0, 0, Sock(5), 0, 1},
    {36, 0, 0, Sock(7), 0, 1},
    {44, 0, 0, Sock(7), 0, 1},
    {37, 0, 0, Sock(8), 0, 1},
    {45, 0, 0, Sock(8), 0, 1},
    {38, 0, 0, Sock(1), 0, 1},
    {38, 0, 0, Sock(1) | 2, 0, 0},
    {40, 0, 0, Sock(6) | 5, 0, 1},
    {43, 0, 0, Sock(6) | 5, 0, 0},
    // Left arm: d in W164 10-12, elbow e in W160 28-31, w = left wrist 7.
    {46, 0, 1u << 10, 0, 0, 1},
    {46, 1u << 28, 1u << 10, 0, 0, 0},
    {46, 0, 1u << 10 | 7u << 4, 0, 0, 0},
    {49, 0, 4u << 10, 0, 0, 1},
    {49, 0, 4u << 10, 0, 5, 0},
    {49, 5u << 28, 4u << 10, 0, 0, 0},
    {50, 0, 5u << 10, 0, 0, 1},
    {50, 0, 5u << 10 | 7u << 4, 0, 0, 0},
    {51, 0, 6u << 10, 0, 0, 1},
    {52, 0, 5u << 13, 0, 0, 1},
    {52, 0, 5u << 13, 0, 6, 0},
    {52, 0, 5u << 10, 0, 0, 1},
    // Right arm: b in W164 13-15, c in 0-3, w = right wrist 7.
    {53, 0, 1u << 13, 0, 0, 1},
    {53, 0, 1u << 13 | 1, 0, 0, 0},
    {56, 0, 4u << 13, 0, 0, 1},
    {56, 0, 4u << 13 | 5, 0, 0, 0},
    {57, 0, 5u << 13 | 7u << 16, 0, 0, 0},
    {57, 0, 5u << 13, 0, 0, 1},
    {58, 0, 6u << 13, 0, 0, 1},
    // Elbows: a with the wrist item b.
    {59, 1u << 28, 0, 0, 0, 1},
    {61, 3u << 28, 1u << 4, 0, 0, 0},
    {61, 3u << 28, 2u << 4, 0, 0, 1},
    {62, 4u << 28, 3u << 4, 0, 0, 0},
    {62, 4u << 28, 2u << 4, 0, 0, 1},
    {65, 7u << 28, 0, 0, 0, 1},
    {68, 0, 3 | 1u << 16, 0, 0, 0},
    {68, 0, 3, 0, 0, 1},
    // Wrists: 76 takes 4 and 5, 77 takes 5.
    {73, 0, 1u << 4, 0, 0, 1},
    {76, 0, 5u << 4, 0, 0, 1},
    {77, 0, 5u << 4, 0, 0, 1},
    {76, 0, 6u << 4, 0, 0, 0},
    {80, 0, 8u << 4, 0, 0, 1},
    {81, 0, 1u << 16, 0, 0, 1},
    // Fingers: 91 and 92 both take 5.
    {89, 0, 1u << 20, 0, 0, 1},
    {91, 0, 5u << 20, 0, 0, 1},
    {92, 0, 5u << 20, 0, 0, 1},
    {92, 0, 3u << 20, 0, 0, 0},
    {96, 0, 4u << 23, 0, 0, 1},
};

}  // namespace

TEST(PlayerItems, TheListIsInTypeOrderAndEveryClassAnswersItsWornTest) {
  const PLAYERITEMS_MATERIAL* const* list = PlayerItems_GetList();
  for (int32_t i = 0; i < PLAYERITEMS_COUNT; ++i) ASSERT_EQ(list[i]->type, static_cast<uint32_t>(i));
  EXPECT_EQ(list[51]->second_texture, 0x0b05d064u);
  EXPECT_EQ(list[37]->sock, 1u);
  EXPECT_EQ(list[38]->sock, 0u);
  for (const WORN& c : kWorn) {
    UNIFORMDATA uniform{};
    uniform.word4 = c.style << 9;
    MATCH_PLAYER p{};
    p.row.appearance[1] = c.w160;
    p.row.appearance[2] = c.w164;
    p.row.appearance[3] = c.w168;
    p.uniform = c.style ? &uniform : nullptr;
    EXPECT_EQ(list[c.type]->IsWorn(&p), c.worn) << "type " << c.type << " w160 " << std::hex << c.w160 << " w164 "
                                                 << c.w164 << " w168 " << c.w168;
  }
  // Nothing set: no accessory at all.
  MATCH_PLAYER bare{};
  for (int32_t i = 0; i < PLAYERITEMS_COUNT; ++i) EXPECT_EQ(list[i]->IsWorn(&bare), 0) << i;
}

TEST(PlayerItems, ColourCodesByLevelAndTheSourcesOfTheirClasses) {
  UNIFORMDATA uniform{};
  uniform.colours[0] = 0x80ff0000u;  // accessory colour 1 (selector 0)
  uniform.colours[1] = 0xff336699u;  // accessory colour 2 (selector 1)
  uniform.word52 = 1u << 24;
  MATCH_PLAYER p{};
  p.uniform = &uniform;
  const float* srgb = PlayerModel_GetSrgbTable();
  struct CASE {
    int32_t code, level;
    float rgba[4];
  };
  const CASE cases[] = {
      {0, 0, {1, 1, 1, 1}},
      {1, 2, {0.01f, 0.01f, 0.01f, 1}},
      {2, 0, {srgb[255], srgb[0], srgb[0], 1}},
      {3, 0, {srgb[0x33], srgb[0x66], srgb[0x99], 1}},
      {2, 2, {1, 0, 0, 128.0f / 255.0f}},
      {3, 2, {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}},
  };
  for (const CASE& c : cases) {
    float out[4];
    PlayerItems_ColorFromCode(out, c.code, &p, c.level);
    for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out[i], c.rgba[i]) << c.code << " " << c.level << " " << i;
  }
  float none[4];
  p.uniform = nullptr;
  PlayerItems_ColorFromCode(none, 3, &p, 0);
  EXPECT_FLOAT_EQ(none[0], 0.26f);
  PlayerItems_ColorFromCode(none, 2, &p, 2);
  EXPECT_FLOAT_EQ(none[2], 0.39f);

  // Sources: the shirt's code from W168 18-19, type 9's fixed pair, the
  // left arm's undershirt rule, type 77's own word.
  const PLAYERITEMS_MATERIAL* const* list = PlayerItems_GetList();
  p.row.appearance[3] = 3u << 18 | 2u << 28;
  p.row.appearance[4] = 1u;
  p.row.appearance[2] = 5u << 13;
  int32_t codes[2];
  list[0]->GetColorSources(&p, codes);
  EXPECT_EQ(codes[0], 3);
  EXPECT_EQ(codes[1], 1);
  list[9]->GetColorSources(&p, codes);
  EXPECT_EQ(codes[0] * 10 + codes[1], 23);
  list[52]->GetColorSources(&p, codes);
  EXPECT_EQ(codes[0], 2) << "the undershirt takes the right arm's code";
  list[77]->GetColorSources(&p, codes);
  EXPECT_EQ(codes[0], 1);
  list[30]->GetColorSources(&p, codes);
  EXPECT_EQ(codes[0], 1) << "no uniform record: near black";
}

TEST(PlayerItems, BindingShowsOnlyWornItemsAndTheLevelDecidesTheSockFloatAndNormalMap) {
  // A part without accessory materials keeps its nodes as they are.
  {
    DRESS_SCENE plain({0x12345678u});
    plain.ShowAll();
    MATCH_PLAYER p{};
    p.row.appearance[3] = Sock(1);
    PlayerItems_BindMaterials(plain.instance(), &p, 0);
    EXPECT_EQ(plain.Node(0x12345678u)->pass_mask, 0xffffffffu);
  }
  // Sock 30 (left, flagged) and a knee brace material shown by hide-all.
  for (int32_t level : {0, 2}) {
    LEVEL l(level);
    DRESS_SCENE body({0x13693efdu, 0x14aa6f17u, 0xd5ccf6c8u});
    body.ShowAll();
    dress_fixture::Write(body.Node(0x13693efdu), 0x14a8acd1u, {7.0f});
    MATCH_PLAYER p{};
    p.row.appearance[3] = Sock(1) | 1u << 16;  // right ankle code blocks sock 38
    PlayerItems_BindMaterials(body.instance(), &p, 0);
    EXPECT_EQ(body.Node(0x13693efdu)->pass_mask, 0xffffffffu) << level;
    EXPECT_EQ(body.Node(0x14aa6f17u)->pass_mask, 0u) << "not worn: hidden";
    EXPECT_EQ(body.Node(0xd5ccf6c8u)->pass_mask, 0u) << "the right sock is crossed";
    EXPECT_FLOAT_EQ(dress_fixture::Read(body.Node(0x13693efdu), 0x14a8acd1u, 1)[0], level == 2 ? 7.0f : 1.0f);
    // The third colour of a plain item is near black.
    EXPECT_FLOAT_EQ(dress_fixture::Read(body.Node(0x13693efdu), 0xa37598cdu, 4)[0], 0.005f);
    PlayerItems_HideAll(body.instance(), 1);
    EXPECT_EQ(body.Node(0x14aa6f17u)->pass_mask, 0xffffffffu);
  }
}

// The socks' second texture follows the player's team: a team of division
// 6 or 7 (bits 23-26 of its word at byte 756) binds 0x853d76ed in place of
// 0x0dae36bf, for that binding only.
TEST(PlayerItems, ASocksSecondTextureIsItsTeamsDivisionsForThatBindingOnly) {
  test_support::ResetResourceRegistry();
  Gfx_RegisterTextureResourceHandler();
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(512 * 1024);
  std::vector<uint8_t> bytes;
  ASSERT_EQ(PlayerContentWriter_BuildPackage({PlayerContentWriter_TextureItem(0x0dae36bfu, 4, 0xFF101010u),
                                              PlayerContentWriter_TextureItem(0x853d76edu, 4, 0xFF202020u)},
                                             &bytes),
            1);
  files.Add("global_socks.iff", bytes);
  KZSTATICCONTEXT global;
  ASSERT_EQ(package_test::LoadPackage(&global, PLAYERDRESS_GLOBAL_CONTEXT, "global_socks.iff", &heap, &work), 1);
  GFX_TEXTURE* plain = PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0x0dae36bfu);
  GFX_TEXTURE* division = PlayerDress_GlobalTexture(PLAYERDRESS_GLOBAL_CONTEXT, 0x853d76edu);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(division, nullptr);
  {
    LEVEL l(0);
    DRESS_SCENE body({0x13693efdu});
    TEAMDATA teams[4]{};
    const struct {
      uint32_t division;
      GFX_TEXTURE* second;
    } cases[] = {{6, division}, {0, plain}, {7, division}, {5, plain}};
    for (size_t i = 0; i < 4; ++i) {
      teams[i].word756 = cases[i].division << 23 | 1u << 22;
      MATCH_PLAYER p{};
      p.row.appearance[3] = Sock(1);
      p.team = &teams[i];
      body.ShowAll();
      PlayerItems_BindMaterials(body.instance(), &p, 0);
      ASSERT_EQ(body.Node(0x13693efdu)->pass_mask, 0xffffffffu) << "worn";
      EXPECT_EQ(dress_fixture::SlotTexture(body.Node(0x13693efdu), 0x9ab4ba40u), cases[i].second)
          << "division " << cases[i].division;
    }
    // No team: the item's own.
    MATCH_PLAYER p{};
    p.row.appearance[3] = Sock(1);
    PlayerItems_BindMaterials(body.instance(), &p, 0);
    EXPECT_EQ(dress_fixture::SlotTexture(body.Node(0x13693efdu), 0x9ab4ba40u), plain);
  }
  Util_UnloadContextByHash(PLAYERDRESS_GLOBAL_CONTEXT);
}

}  // namespace player_items_test
