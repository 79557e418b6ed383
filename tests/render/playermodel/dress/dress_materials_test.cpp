// Dressing a model's parts: the colour conversion and colour binders, the
// node-mask, coverage, accessory and hair tables row by row, the jersey
// texture name, and BindMaterials over dress scenes (the complexion's skin
// texture and offset, the shorts node of the style, a shown garment's
// segments, nodes that are not the player's).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "league/records/small_records.h"
#include "league/records/teams/team_data.h"
#include "render/model/model.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/playermodel/dress/dress_colors.h"
#include "render/playermodel/dress/dress_low_detail.h"
#include "render/playermodel/dress/dress_materials.h"
#include "render/playermodel/match_player.h"
#include "render/playermodel/player_model_variants.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/scene_instances.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "tests/render/playermodel/dress/dress_fixture.h"

namespace dress_materials_test {

namespace {

using dress_fixture::DRESS_SCENE;
using dress_fixture::Read;

// Kept at namespace scope so the captureless detail_level lambda can read it. A test changes it
// between calls, and the next query returns the new level.
int32_t g_level = 0;

// Installs a services record built from the empty one, with only detail_level replaced, and
// removes it after each test. The level returns to 0 first, so a test that leaves it at 2 does not
// affect the next.
struct DressTest : ::testing::Test {
  void SetUp() override {
    g_level = 0;
    PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
    s.detail_level = [] { return g_level; };
    PlayerModel_SetPlayerServices(&s);
  }
  void TearDown() override { PlayerModel_SetPlayerServices(nullptr); }
};

// The sRGB decoding curve, worked in double. 10/255 = 0.0392 lies under the 0.04045 threshold and
// gives about 0.00304 by the division; 128/255 = 0.502 takes the power branch and gives about
// 0.216.
double Srgb(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// The order matters: entry i is the segment that bit i of a coverage mask turns off, so moving an
// entry changes the meaning of the masks in the tests below.
constexpr uint32_t kSegments[10] = {0x879b0e62u, 0x7874d79fu, 0x7e533fbfu, 0x9bc30253u, 0x7a95e1c4u,
                                    0x413ec657u, 0x1a31e15eu, 0x28265e54u, 0x1cfc2fcfu, 0xe2beff98u};

}  // namespace

TEST_F(DressTest, ColoursConvertByLevelAndTheSingleColourBindsOnlyWhatItsLevelAllows) {
  const float* table = PlayerModel_GetSrgbTable();
  // 0 and 10 fall on the linear part of the curve, 128 and 255 on the power part. The comparison
  // is exact, so each sampled entry must be the double result rounded once to float.
  for (int32_t i : {0, 10, 128, 255}) EXPECT_EQ(table[i], static_cast<float>(Srgb(i / 255.0))) << i;
  float v[4];
  PlayerModel_UnpackColor(v, 0x80ff0000u);
  // The colour is packed with alpha in the top byte and red below it. Alpha stays linear: 0x80 is
  // 128/255 = 0.50196, where the sRGB curve would give about 0.216.
  EXPECT_FLOAT_EQ(v[0], 1.0f);
  EXPECT_NEAR(v[3], 0.50196f, 1e-5f);

  DRESS_SCENE s({1});
  GFX_SCENE_NODE* n = s.Node(1);
  g_level = 2;
  EXPECT_EQ(PlayerModel_SetColorParameter(n, 0x61a6f1eau, 0x80ff0000u), 1);
  const std::vector<float> red = Read(n, 0x61a6f1eau, 4);
  EXPECT_FLOAT_EQ(red[0], 1.0f);
  EXPECT_FLOAT_EQ(red[1], 0.0f);
  EXPECT_NEAR(red[3], 0.50196f, 1e-5f);
  // A name the node's material does not have is reported by a 0 return.
  EXPECT_EQ(PlayerModel_SetColorParameter(n, 0x12345678u, 0), 0) << "no such parameter";

  // Without a uniform: opaque black at every level; the level-2 colour only
  // at level 2.
  for (int32_t level : {0, 2}) {
    g_level = level;
    // 5 lies outside the 0 to 1 range of these colours, so a parameter still reading 5 was not
    // written.
    dress_fixture::Write(n, 0xa79767edu, {5, 5, 5, 5});
    dress_fixture::Write(n, 0xf97e64ebu, {5, 5, 5, 5});
    PlayerModel_BindSingleUniformColor(n, nullptr);
    EXPECT_EQ(Read(n, 0xf97e64ebu, 4), (std::vector<float>{0, 0, 0, 1})) << level;
    EXPECT_EQ(Read(n, 0x61a6f1eau, 4), (std::vector<float>{0, 0, 0, 1})) << level;
    // 0xa79767ed is the parameter held back by level: it keeps the 5 at level 0 and becomes 0 at
    // level 2.
    EXPECT_EQ(Read(n, 0xa79767edu, 4)[0], level == 2 ? 0.0f : 5.0f) << level;
  }
  // Shoe colours: none without a uniform record, none for kinds 6 and 7.
  UNIFORMDATA uniform{};
  // One zeroed player serves all three kinds; the loop changes just its uniform pointer and the
  // kind, which starts at bit 12 of row.word152.
  MATCH_PLAYER p{};
  for (uint32_t kind : {0u, 6u, 7u}) {
    // Restored on each pass, because kind 0 overwrites the parameter once a uniform is present.
    dress_fixture::Write(n, 0x61a6f1eau, {5, 5, 5, 5});
    p.uniform = nullptr;
    p.row.word152 = kind << 12;
    PlayerModel_BindShoeColors(n, &p);
    EXPECT_EQ(Read(n, 0x61a6f1eau, 1)[0], 5.0f);
    p.uniform = &uniform;
    PlayerModel_BindShoeColors(n, &p);
    // Kind 0 must have replaced the 5, while kinds 6 and 7 must still show it even with a uniform
    // record.
    EXPECT_EQ(Read(n, 0x61a6f1eau, 1)[0] == 5.0f, kind != 0) << kind;
  }
}

TEST_F(DressTest, NodeMasksRowByRowAndTheFirstRowSkipped) {
  struct ROW {
    uint32_t name, mask;
  };
  // Expected pass masks by node name: 5 is bits 0 and 2, 9 is bits 0 and 3, 10 is bits 1 and 3,
  // and ~0u is all passes.
  const ROW rows[] = {{0x520eae71u, 5},    {0x821aa246u, 5},    {0x98b6bc25u, 5},    {0xed4e34d5u, ~0u},
                      {0x1382df98u, ~0u},  {0x2c4c220cu, ~0u},  {0x95f22d9fu, ~0u},  {0x793a1c89u, ~0u},
                      {0x206ce0a7u, 9},    {0xaf3ba66eu, ~0u},  {0xc6121fc2u, 10},   {0xede2999du, 2},
                      {0x82a18cfau, 2},    {0x56758fd6u, 4},    {0x95822e19u, 4},    {0x8c0ccc3du, 4},
                      {0xe2c10c41u, 4},    {0x7a71423du, 8}};
  // This name has no row in the table, so it shows the default mask.
  std::vector<uint32_t> names{0x11111111u};
  for (const ROW& r : rows) names.push_back(r.name);
  for (int32_t skip : {0, 1}) {
    // A new scene for each value of skip keeps the masks of the first pass out of the second.
    DRESS_SCENE s(names);
    // Starting from ~0u, a mask of 1 can only come from the call.
    s.ShowAll();
    PlayerModel_ApplyNodeMasks(s.instance(), 1, skip);
    EXPECT_EQ(s.Node(0x11111111u)->pass_mask, 1u) << "no row: the default";
    for (const ROW& r : rows)
      EXPECT_EQ(s.Node(r.name)->pass_mask, skip && r.name == 0x520eae71u ? 1u : r.mask) << std::hex << r.name;
  }
}

TEST_F(DressTest, EveryShownCoveringNodeTurnsItsSegmentsOffAndAHiddenOneNone) {
  // Each row pairs a covering node with the segments it turns off, bit i standing for
  // kSegments[i]. For example 0xe0 is segments 5 to 7, 0x3e0 is 5 to 9, and 0x318 is 3, 4, 8 and
  // 9.
  const uint32_t rows[15][2] = {
      {0x392137b8u, 0x20}, {0x0eaf7929u, 0x1},  {0x140e9220u, 0x20},  {0xbd1f151au, 0x1},  {0x2f21f117u, 0xe0},
      {0xca08cff5u, 0x7},  {0xfce74e14u, 0x40}, {0xaa922fffu, 0x2},   {0x366ea942u, 0x100}, {0xcf504900u, 0x8},
      {0x84f8cf82u, 0x3e0}, {0xd28dae69u, 0x1f}, {0xcd662a18u, 0x100}, {0xfae86489u, 0x8},  {0x7a71423du, 0x318}};
  for (const auto& row : rows)
    for (int32_t shown : {1, 0}) {
      std::vector<uint32_t> names(std::begin(kSegments), std::end(kSegments));
      names.push_back(row[0]);
      DRESS_SCENE s(names);
      // Segments start hidden, so the test also proves that the call turns uncovered segments on
      // and does not merely leave them alone.
      for (uint32_t seg : kSegments) s.Node(seg)->pass_mask = 0;
      s.Node(row[0])->pass_mask = shown ? ~0u : 0u;
      PlayerModel_HideCoveredSegments(s.instance());
      // With 0x2f21f117 shown, bits 5, 6 and 7 must be off and the other seven on; with it hidden,
      // all ten must be on.
      for (int32_t bit = 0; bit < 10; ++bit)
        EXPECT_EQ(s.Node(kSegments[bit])->pass_mask != 0, !(shown && (row[1] >> bit & 1u)))
            << std::hex << row[0] << " bit " << bit << " shown " << shown;
    }
}

TEST_F(DressTest, AccessoriesByCodeAndHeadIdComplexionsAndTheJerseyName) {
  MATCH_PLAYER created{};
  // Bit 8 of appearance[0] marks a created player, whose accessory comes from a code instead of
  // the head id.
  created.row.appearance[0] = 0x100;
  // An accessory code with the expected answers for items 7, 17 and 27. The order is not
  // monotonic: code 2 means item 27 and code 3 means item 17.
  struct CODE {
    uint32_t code;
    int32_t k7, k17, k27;
  };
  for (const CODE& c : {CODE{0, 0, 0, 0}, CODE{1, 1, 0, 0}, CODE{2, 0, 0, 1}, CODE{3, 0, 1, 0}}) {
    created.row.appearance[1] = c.code << 8;
    EXPECT_EQ(PlayerModel_HasAccessory(&created, 7), c.k7) << c.code;
    EXPECT_EQ(PlayerModel_HasAccessory(&created, 17), c.k17) << c.code;
    EXPECT_EQ(PlayerModel_HasAccessory(&created, 27), c.k27) << c.code;
  }
  // A roster head id with the expected answers for the three items and the headband. Head 358 has
  // two items at once, and head 1 is the case with none.
  struct HEAD {
    uint16_t id;
    int32_t k7, k17, k27, band;
  };
  const HEAD heads[] = {{358, 1, 0, 1, 0}, {138, 1, 0, 0, 0},  {1564, 1, 0, 0, 0}, {1179, 0, 1, 0, 0},
                        {1521, 0, 1, 0, 0}, {787, 0, 0, 1, 0}, {1667, 0, 0, 1, 0}, {776, 0, 0, 0, 1},
                        {1735, 0, 0, 0, 1}, {1750, 0, 0, 0, 1}, {1, 0, 0, 0, 0}};
  for (const HEAD& h : heads) {
    // Zeroed, so the created bit is clear and value58 decides.
    MATCH_PLAYER roster{};
    roster.row.value58 = h.id;
    roster.row.appearance[1] = 1u << 8;  // an accessory code is not read for roster players
    EXPECT_EQ(PlayerModel_HasAccessory(&roster, 7), h.k7) << h.id;
    EXPECT_EQ(PlayerModel_HasAccessory(&roster, 17), h.k17) << h.id;
    EXPECT_EQ(PlayerModel_HasAccessory(&roster, 27), h.k27) << h.id;
    EXPECT_EQ(PlayerModel_HasHeadband(&roster), h.band) << h.id;
  }
  TEAMDATA team{};
  EXPECT_EQ(PlayerModel_JerseyTextureName(nullptr), 0x0dae36bfu);
  struct NAME {
    uint32_t word;
    uint32_t name;
  };
  // The word's four bits from bit 23 act as one number: 6 and 7 select 0x853d76ed, while 5, 8 (1u
  // << 26) and 15 select the default. The 15 case shows that bit 26 counts, since its lower three
  // bits alone would read as 7.
  for (const NAME& n : {NAME{1u << 26, 0x0dae36bfu}, NAME{5u << 23, 0x0dae36bfu}, NAME{6u << 23, 0x853d76edu},
                        NAME{7u << 23, 0x853d76edu}, NAME{0xfu << 23, 0x0dae36bfu}}) {
    team.word756 = n.word;
    EXPECT_EQ(PlayerModel_JerseyTextureName(&team), n.name) << std::hex << n.word;
  }
  // Indexed by complexion. Kinds 5 to 7 share the offset of kind 0, and kind 4 has none.
  const float offsets[8] = {-6.5f, -5.1f, -3.7f, 0.35f, 0.0f, -6.5f, -6.5f, -6.5f};
  for (int32_t kind = 0; kind < 8; ++kind) EXPECT_EQ(PlayerModel_ComplexionOffset(kind), offsets[kind]) << kind;
  PLAYERMODEL_FLOOR floor;
  PLAYERMODEL_BENCH bench;
  // The same two arguments give the first for a floor model and the second for a bench model.
  EXPECT_EQ(PlayerModel_QualityIndex(&floor, 1, 4), 1);
  EXPECT_EQ(PlayerModel_QualityIndex(&bench, 1, 4), 4);
}

TEST_F(DressTest, HairRowsWithAndWithoutABandAndWithNoFirstMaterial) {
  // A hair style and band code with the materials expected on and off. A zero hidden only skips
  // that check, but a zero shown demands that no node in the scene changes.
  struct CASE {
    uint32_t style, band;
    uint32_t shown;  // 0: no hair material shown
    uint32_t hidden;
  };
  const CASE cases[] = {
      {0, 0, 0x2e455118u, 0xb2d650e5u},  {0, 1, 0xb2d650e5u, 0x2e455118u},
      {7, 2, 0x95231c45u, 0xa888f9aeu},  {6, 1, 0x702e73a3u, 0},
      {40, 0, 0x19f3d32du, 0},           {41, 1, 0, 0},
      {63, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    std::vector<uint32_t> names{0x1feb664fu};
    // The scene is built from the style's own pair. The pair may be null, and its first entry may
    // be 0 for a style without a first material; neither may add a node named 0.
    if (const uint32_t* pair = PlayerModel_HairPair(static_cast<int32_t>(c.style))) {
      if (pair[0]) names.push_back(pair[0]);
      names.push_back(pair[1]);
    }
    DRESS_SCENE s(names);
    // 7 is neither 0 nor ~0u, so hidden, shown and untouched nodes can be told apart.
    for (int32_t i = 0; i < s.instance()->node_count; ++i) s.instance()->Nodes()[i].pass_mask = 7;
    MATCH_PLAYER p{};
    // The created bit plus the style from bit 16: style 7 gives 0x00070100. The band code goes
    // into the same field of appearance[1] that holds the accessory code.
    p.row.appearance[0] = 0x100u | c.style << 16;
    p.row.appearance[1] = c.band << 8;
    PlayerModel_BindHead(s.instance(), &p);
    if (c.shown) EXPECT_EQ(s.Node(c.shown)->pass_mask, ~0u) << c.style;
    if (c.hidden) EXPECT_EQ(s.Node(c.hidden)->pass_mask, 0u) << c.style;
    EXPECT_EQ(s.Node(0x1feb664fu)->pass_mask, 7u) << "a roster head's material is not a created player's";
    if (!c.shown)
      for (int32_t i = 0; i < s.instance()->node_count; ++i) EXPECT_EQ(s.instance()->Nodes()[i].pass_mask, 7u);
  }
  // A roster player shows 0x1feb664f.
  DRESS_SCENE roster({0x1feb664fu});
  // A zeroed record has no created bit, which selects the roster branch.
  MATCH_PLAYER p{};
  PlayerModel_BindHead(roster.instance(), &p);
  EXPECT_EQ(roster.Node(0x1feb664fu)->pass_mask, ~0u);
}

TEST_F(DressTest, BindingThePartsDressesTheComplexionTheShortsStyleAndCutsSkinUnderAGarment) {
  // Declared before the loader and the scenes so that it is destroyed after them: the loader keeps
  // plain pointers to these textures, and the scenes' nodes have them bound.
  dress_fixture::TEXTURES textures;
  dress_fixture::DRESS_LOADER loader;
  GFX_TEXTURE* pale = textures.Make();
  GFX_TEXTURE* skin = textures.Make();
  GFX_TEXTURE* jersey = textures.Make();
  loader.Add(PLAYERLOADER_LOOKUP_PLAYER, 0xd43ce53bu, pale);
  loader.Add(PLAYERLOADER_LOOKUP_PLAYER, 0x46a48ca9u, skin);
  // The name PlayerModel_JerseyTextureName returns by default.
  loader.Add(PLAYERLOADER_LOOKUP_PLAYER, 0x0dae36bfu, jersey);
  std::vector<uint32_t> body_names{0x03f81af3u, 0xbd5d7bc8u, 0xf9968b6fu, 0x2f21f117u, 0x206ce0a7u, 0xdeadbeefu};
  // Three shorts nodes to choose between, a sleeve, a node with a mask row and an unknown name,
  // followed by the ten segments the sleeve can cover.
  body_names.insert(body_names.end(), std::begin(kSegments), std::end(kSegments));
  for (uint32_t complexion : {4u, 1u}) {
    DRESS_SCENE head({0x520eae71u, 0x793a1c89u, 0xdeadbeefu}), body(body_names);
    head.ShowAll();
    body.ShowAll();
    PLAYERMODEL_FLOOR floor;
    // BindMaterials reaches the scenes through these slots: 3 holds the head scene and 2 the body
    // scene.
    floor.parts[3].instance = head.instance();
    floor.parts[2].instance = body.instance();
    UNIFORMDATA uniform{};
    uniform.word52 = 0x40000000u;  // shorts style 1
    MATCH_PLAYER p{};
    p.loader = &loader;
    p.uniform = &uniform;
    p.row.appearance[1] = 1u << 8;   // sleeve bits on
    p.row.appearance[2] = 1u << 10;  // left arm sleeve 1: item 46 on 0x2f21f117
    // The complexion starts at bit 22 of appearance[4], so 4 is stored as 0x01000000 and 1 as
    // 0x00400000.
    p.row.appearance[4] = complexion << 22;
    floor.BindMaterials(&p, 1);
    GFX_SCENE_NODE* arm_skin = head.Node(0x520eae71u);
    // Complexion 4 binds its own texture to this slot and complexion 1 the jersey's; the slot
    // checked next gets the same skin texture for both.
    EXPECT_EQ(dress_fixture::SlotTexture(arm_skin, 0x9ab4ba40u), complexion == 4 ? pale : jersey);
    EXPECT_EQ(dress_fixture::SlotTexture(arm_skin, 0x65347cf4u), skin);
    // The same values as entries 4 and 1 of the complexion offsets.
    EXPECT_FLOAT_EQ(Read(arm_skin, 0xbba84f49u, 1)[0], complexion == 4 ? 0.0f : -5.1f);
    EXPECT_EQ(arm_skin->pass_mask, 5u) << "shown by the sleeve bits, then its mask row";
    // A name outside the player's nodes ends up hidden, although ShowAll had turned it on.
    EXPECT_EQ(head.Node(0xdeadbeefu)->pass_mask, 0u);
    EXPECT_EQ(head.Node(0x793a1c89u)->pass_mask, ~0u);
    // Exactly one shorts node: the style's.
    EXPECT_EQ(body.Node(0x03f81af3u)->pass_mask, 1u);
    EXPECT_EQ(body.Node(0xbd5d7bc8u)->pass_mask, 0u);
    EXPECT_EQ(body.Node(0xf9968b6fu)->pass_mask, 0u);
    EXPECT_EQ(body.Node(0xdeadbeefu)->pass_mask, 0u);
    // The worn sleeve 0x2f21f117 covers segments 5, 6 and 7.
    EXPECT_NE(body.Node(0x2f21f117u)->pass_mask, 0u);
    // The sleeve's coverage row is 0xe0, so bits 5 to 7 are off and the rest stay on.
    for (int32_t bit = 0; bit < 10; ++bit)
      EXPECT_EQ(body.Node(kSegments[bit])->pass_mask != 0, bit < 5 || bit > 7) << bit;
    // The DRESS_SCENE objects own these instances. floor is destroyed before them, so it must let
    // go of the pointers first.
    floor.parts[3].instance = floor.parts[2].instance = nullptr;
  }
}

}  // namespace dress_materials_test

namespace dress_materials_test {

TEST_F(DressTest, LowDetailVisibilityHidesWhatIsNotListedAndFollowsTheFlags) {
  // Low-detail reflection: the variant range 5000-5999 swaps the uniform
  // nodes for the variant nodes; shoes always shown; others hidden.
  for (uint32_t value : {4999u, 5000u, 5999u, 6000u}) {
    // Two uniform nodes, a pair of shorts, a shoe, a variant node and a name on no list.
    DRESS_SCENE s({0x545ad06cu, 0x6140d372u, 0xbd5d7bc8u, 0x92753e24u, 0xc6121fc2u, 0x12121212u});
    s.ShowAll();
    MATCH_PLAYER p{};
    p.row.word28 = value;
    PlayerModel_ApplyVisibilityRules(s.instance(), &p, PLAYERMODEL_REFLECTION_LO_CLASS, 2);
    // Both ends belong to the range; the four values test each end and its outer neighbour.
    const bool f = value >= 5000 && value <= 5999;
    EXPECT_EQ(s.Node(0x545ad06cu)->pass_mask != 0, !f) << value;
    EXPECT_EQ(s.Node(0xbd5d7bc8u)->pass_mask != 0, !f) << value;
    EXPECT_EQ(s.Node(0xc6121fc2u)->pass_mask != 0, f) << value;
    EXPECT_NE(s.Node(0x92753e24u)->pass_mask, 0u);
    EXPECT_EQ(s.Node(0x12121212u)->pass_mask, 0u);
  }
  // Bench without cloth: the accessory by code, the shorts of the style,
  // the no-cloth nodes by the staff flag.
  for (int32_t staff : {0, 1}) {
    DRESS_SCENE s({0x17f5f399u, 0x98b50639u, 0x03f81af3u, 0xbd5d7bc8u, 0x95f22d9fu, 0x793a1c89u, 0x12121212u});
    s.ShowAll();
    UNIFORMDATA uniform{};
    uniform.word52 = 0x40000000u;
    MATCH_PLAYER p{};
    p.row.appearance[0] = 0x100;
    // Accessory code 2 is item 27, for which 0x17f5f399 stays and 0x98b50639 goes.
    p.row.appearance[1] = 2u << 8;
    p.uniform = &uniform;
    p.staff = staff;
    PlayerModel_ApplyVisibilityRules(s.instance(), &p, PLAYERMODEL_BENCH_NOCLOTH_CLASS, 2);
    EXPECT_NE(s.Node(0x17f5f399u)->pass_mask, 0u);
    EXPECT_EQ(s.Node(0x98b50639u)->pass_mask, 0u);
    // Style 1 picks 0x03f81af3, but only for a non-staff player; staff get 0x95f22d9f in its
    // place, and the other shorts node is off for both.
    EXPECT_EQ(s.Node(0x03f81af3u)->pass_mask != 0, staff == 0);
    EXPECT_EQ(s.Node(0xbd5d7bc8u)->pass_mask, 0u);
    EXPECT_EQ(s.Node(0x95f22d9fu)->pass_mask != 0, staff == 1);
    EXPECT_EQ(s.Node(0x793a1c89u)->pass_mask, ~0u) << "unchanged";
    EXPECT_EQ(s.Node(0x12121212u)->pass_mask, 0u);
  }
}

TEST_F(DressTest, TheMaterialResolverAnswersOnlyTheReplaceRequestAndNoNameHasARow) {
  PLAYERMODEL_RESOLVER_RECORD record{0, 1, 0, 0, 0, nullptr};
  // Any request other than a replacement gets 0, even for a name that the replace request also
  // asks about.
  for (uint32_t kind : {0u, GFX_NODE_TYPE, 0x8d685713u})
    EXPECT_EQ(PlayerModel_ResolveMaterial(kind, 0x109120cbu, 0, &record), 0u) << std::hex << kind;
  for (int32_t part : {0, 1, 2, 3, 4})
    for (int32_t tone : {0, 5, 6, 7}) {
      // The one record is changed in place, giving twenty combinations of part and tone; each must
      // return 0.
      record.part_kind = part;
      record.skin_tone = tone;
      EXPECT_EQ(PlayerModel_ResolveMaterial(GFX_REPLACE_NODE_TYPE, 0x109120cbu, 0, &record), 0u)
          << "authored material kept: " << part << " " << tone;
    }
  // A null record is accepted as well and gives the same answer.
  EXPECT_EQ(PlayerModel_ResolveMaterial(GFX_REPLACE_NODE_TYPE, 1, 0, nullptr), 0u);
}

}  // namespace dress_materials_test

namespace dress_materials_test {

TEST_F(DressTest, PruningSwitchesOffTheEntriesOfHiddenNodesInAClonedModelOnly) {
  for (uint32_t flags : {GFX_MODEL_CLONE, 0u}) {
    DRESS_SCENE s({0x0a0a0a0au, 0x0b0b0b0bu});
    s.Node(0x0a0a0a0au)->pass_mask = ~0u;
    s.Node(0x0b0b0b0bu)->pass_mask = 0;
    // One window block holds the part, the model and the draw entries at separate offsets. It has
    // to lie in the window because the instance stores its parts as a window offset.
    scene_fixture::WINDOW_BLOCK block(4096);
    auto* part = reinterpret_cast<GFX_SCENE_PART*>(block.bytes);
    auto* model = reinterpret_cast<GFX_MODEL*>(block.bytes + 256);
    auto* draws = reinterpret_cast<GFX_MODEL_DRAW*>(block.bytes + 1024);
    for (uint32_t e = 0; e < 8; ++e) {
      // Entries 0 to 3 refer to the visible node and 4 to 7 to the hidden one.
      draws[e].node = static_cast<uint16_t>(e < 4 ? 0 : 1);
      // A different bit for each entry, so a mask copied from a neighbour would be noticed.
      draws[e].mask = 1u << e;
    }
    draws[7].node = 9;  // outside the node table: left alone
    model->flags = flags;
    model->draw_count = 8;
    model->draws = draws;
    part->model = model;
    GFX_SCENE_INSTANCE* instance = s.instance();
    // The instance's own parts are put back at the end of the pass, since the block is destroyed
    // before the scene and the instance would otherwise point into it.
    const int32_t kept_count = instance->part_count;
    const auto kept_parts = instance->parts;
    instance->part_count = 1;
    instance->parts = Window_ToOffset(part);
    PlayerModel_PruneHiddenNodes(instance);
    // Shown later, the node's entries stay off.
    s.Node(0x0b0b0b0bu)->pass_mask = ~0u;
    // In a clone, entries 4 to 6 become 0 and entry 7 keeps 0x80 because its node index is out of
    // range. Without the clone flag all eight keep their bits.
    for (uint32_t e = 0; e < 8; ++e)
      EXPECT_EQ(draws[e].mask, flags && e >= 4 && e < 7 ? 0u : 1u << e) << e << " flags " << flags;
    instance->part_count = kept_count;
    instance->parts = kept_parts;
  }
}

}  // namespace dress_materials_test
