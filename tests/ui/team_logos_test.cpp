// Team logos: their names (the watermark's "_wm", the match's own names),
// the look-ups in a logo package as kzui writes it, and the logo slots'
// colours and fades.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/logo_writer.h"
#include "ui/menu/menu_process.h"
#include "league/game_mode/career/career_offers.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/layout/layout.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/front_end/slot_callbacks.h"
#include "ui/text/front_end/screen_parameters.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/record_parameters.h"
#include "ui/text/team_colours.h"

namespace team_logos_test {

// KZHASH_NO_LIMIT lets the whole text count, so an expected value covers the full name however
// long it is.
uint32_t H(const std::u16string& s) { return Util_HashWideString(s.c_str(), KZHASH_NO_LIMIT); }

// Teams in the address window, named as given.
struct TEAMS {
  // One block holds the TEAMDATA records first and their texts behind them, each name pointing
  // into the same block. A text is copied with its terminator and a two-byte gap follows: "Harbor
  // Owls" has 11 characters, so 24 bytes are copied and the next text starts 26 bytes on. Records
  // and texts together must fit in kBytes.
  explicit TEAMS(const std::vector<std::u16string>& names) {
    memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
    uint8_t* text = memory + names.size() * sizeof(TEAMDATA);
    for (size_t i = 0; i < names.size(); ++i) {
      auto* team = reinterpret_cast<TEAMDATA*>(memory + i * sizeof(TEAMDATA));
      std::memcpy(text, names[i].c_str(), (names[i].size() + 1) * 2);
      team->name = reinterpret_cast<char16_t*>(text);
      text += (names[i].size() + 1) * 2 + 2;
      teams.push_back(team);
    }
  }
  // Records and names go together here, so a team or player pointer handed to the front end's
  // parameter slots must be cleared before this object leaves scope.
  ~TEAMS() { Window_FreePages(memory, kBytes); }
  // 65536 bytes leave room behind the teams: some tests also place player and coach records in
  // this block, at offsets 4096, 8192 and 12288, and the teams with their texts have to end before
  // those.
  static constexpr uint64_t kBytes = 1 << 16;
  uint8_t* memory;
  std::vector<TEAMDATA*> teams;
};

TEST(TeamLogoNames, OutsideAMatchTheNameTextAndItsWatermarkAreHashedInABoundedBuffer) {
  // The name must be longer than GAMETEXT_LOGO_NAME_CAPACITY, or the cut checked below would not
  // happen.
  const std::u16string long_name(200, u'x');
  TEAMS t({u"Harbor Owls", long_name});
  // 7 is an arbitrary mark: outside a match the call writes only the name, so the caller's package
  // choice has to survive it.
  uint32_t context = 7, name = 0;
  GameText_GetTeamTextureName(t.teams[0], 0, &context, &name);
  EXPECT_EQ(name, H(u"Harbor Owls"));
  EXPECT_EQ(context, 7u) << "unchanged";
  GameText_GetTeamTextureName(t.teams[0], 1, &context, &name);
  EXPECT_EQ(name, H(u"Harbor Owls_wm"));
  GameText_GetTeamTextureName(t.teams[1], 1, &context, &name);
  EXPECT_EQ(name, H(std::u16string(GAMETEXT_LOGO_NAME_CAPACITY - 1, u'x'))) << "cut at the buffer, no room for _wm";
  // With no team the watermark flag makes no difference: the name is the default logo's own,
  // without a suffix.
  GameText_GetTeamTextureName(nullptr, 1, &context, &name);
  EXPECT_EQ(name, GAMETEXT_DEFAULT_LOGO);
}

// The match services are plain function pointers, so their lambdas cannot capture. The teams they
// return therefore sit in static storage, here and in the static local of the test.
TEAMDATA* home_copy = nullptr;
TEST(TeamLogoNames, InsideAMatchTheSidesUseTheMatchsNamesAndOtherTeamsNone) {
  TEAMS t({u"Home", u"Away", u"Other"});
  home_copy = t.teams[0];
  static TEAMDATA* away_copy;
  away_copy = t.teams[1];
  const RECORD_MATCH_SERVICES match = {[] { return 1; }, [] { return home_copy; }, [] { return away_copy; }};
  RosterRecord_SetMatchServices(&match);
  uint32_t context = 1, name = 1;
  GameText_GetTeamTextureName(t.teams[0], 1, &context, &name);
  // The home side asks for a watermark and the away side for a logo, yet both get this one name.
  // Inside a match the sides differ by context alone, and the team's own name is not hashed.
  EXPECT_EQ(name, 0xE48E9A13u);
  EXPECT_EQ(context, 0x877B48F3u);
  GameText_GetTeamTextureName(t.teams[1], 0, &context, &name);
  EXPECT_EQ(name, 0xE48E9A13u);
  EXPECT_EQ(context, 0x643F16EBu);
  GameText_GetTeamTextureName(t.teams[2], 0, &context, &name);
  // Both outputs still hold the away side's values before this call, so the zeros show that they
  // are written and not merely left alone.
  EXPECT_EQ(name, 0u);
  EXPECT_EQ(context, 0u);
  EXPECT_EQ(GameText_FindTeamLogoTexture(t.teams[2]), nullptr) << "a name of 0 finds nothing";
  // The services struct is a local of this test, and the other tests expect to run outside a
  // match, so it is taken out before returning.
  RosterRecord_SetMatchServices(nullptr);
}

TEST(TeamLogoNames, TheDefaultLeaguesThirtyTeamsGetLogosInEachPackage) {
  const std::vector<logo_writer::LOGO_TEAM> teams = logo_writer::LogoWriter_DefaultTeams();
  // An assertion that stops the test, because teams[0] is read below.
  ASSERT_EQ(teams.size(), 30u);
  for (const auto& t : teams) EXPECT_FALSE(t.name.empty());
  // Texels are stored row by row, so x, y is at y * 16 + x: the centre (8, 8) is index 136 and the
  // ring (1, 8) is index 129.
  const std::vector<uint32_t> disc = logo_writer::LogoWriter_Texels(16, teams[0], 0);
  EXPECT_EQ(disc[8 * 16 + 8], teams[0].primary) << "the centre";
  EXPECT_EQ(disc[8 * 16 + 1], teams[0].secondary) << "the ring";
  EXPECT_EQ(disc[0], 0u) << "the corner is clear";
  // The front end reads them streamed: one logo at a time into its slots.
  std::vector<uint8_t> bytes;
  ASSERT_EQ(logo_writer::LogoWriter_BuildPackage(16, teams, &bytes, u"logos_small.iff"), 1);
  uint32_t magic;
  std::memcpy(&magic, bytes.data(), 4);
  EXPECT_EQ(magic, KZPACKAGE_STREAMED_MAGIC);
}

// Loads a package with a single team's logos as the small kind and starts each test with reset
// slots. The medium and large kinds stay unloaded, and several tests rely on look-ups there
// finding nothing.
class TeamLogos : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    // The texture handler is registered after the registry reset, which would otherwise drop it,
    // and before the package load, whose textures need it.
    Gfx_RegisterTextureResourceHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(logo_writer::LogoWriter_BuildPackage(16, {{u"Harbor Owls", 0xFF2040A0u, 0xFFE0E0E0u}}, &bytes), 1);
    files.Add("logos_small.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, GAMETEXT_LOGO_KIND_SMALL, "logos_small.iff", &heap, &work), 1);
    GameText_ResetSlots();
    // A fixed frame time makes the fades exact: the slots are advanced by this much at each
    // update.
    process.frame_seconds = 0.1f;
  }
  void TearDown() override {
    // The slots are reset while the package is still loaded, so that none refers to a texture of
    // an unloaded package; the registry goes last.
    GameText_ResetSlots();
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  // Declared after the heap and the work buffer, so it is destroyed before them.
  KZSTATICCONTEXT context;
  MENU_PROCESS process = {};
};

TEST_F(TeamLogos, TheFindersLookInTheirPackage) {
  TEAMS t({u"Harbor Owls", u"Nobody"});
  // The Alt finders search the small package and the plain one the medium, which is why the same
  // team gives a texture here and null from GameText_FindTeamLogoTexture.
  GFX_TEXTURE* logo = GameText_FindTeamLogoTextureAlt(t.teams[0]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width, 16u);
  EXPECT_NE(GameText_FindTeamWatermarkTextureAlt(t.teams[0]), nullptr);
  EXPECT_EQ(GameText_FindTeamLogoTexture(t.teams[0]), nullptr) << "the medium package is not loaded";
  EXPECT_EQ(GameText_FindTeamLogoTextureAlt(t.teams[1]), nullptr);
  // The package was built from one team, yet the default logo is found in it: the writer adds it.
  // A null team falls back to that logo, but has no watermark.
  EXPECT_NE(GameText_FindTeamLogoTextureAlt(nullptr), nullptr) << "the default logo";
  EXPECT_EQ(GameText_FindTeamWatermarkTextureAlt(nullptr), nullptr);
  // The search by name takes no package kind and still reaches the small package's texture.
  EXPECT_EQ(GameText_FindLogoTextureByName(H(u"Harbor Owls")), logo);
}

TEST_F(TeamLogos, ASlotFadesInOnlyOnceItsTextureIsResidentAndTheSameNameKeepsItsFade) {
  GameText_SetSlotLogoName(3, H(u"Harbor Owls"), GAMETEXT_LOGO_KIND_SMALL);
  GameText_SetSlotLogoName(4, H(u"Not Loaded"), GAMETEXT_LOGO_KIND_SMALL);
  // Each update adds 0.15, that is 1.5 per second at 0.1 seconds a frame, so three give 0.45. Slot
  // 4 gets the same updates and stays at 0 because its name matches no loaded texture.
  for (int i = 0; i < 3; ++i) GameText_UpdateSlotFades(&process);
  EXPECT_FLOAT_EQ(GameText_GetLogoSlot(3)->fade, 0.45f);
  EXPECT_EQ(GameText_GetLogoSlot(4)->fade, 0.0f) << "not resident";
  // Ten more steps would reach 1.95, so only the clamp can give exactly 1.
  for (int i = 0; i < 10; ++i) GameText_UpdateSlotFades(&process);
  EXPECT_EQ(GameText_GetLogoSlot(3)->fade, 1.0f) << "clamped";
  GameText_SetSlotLogoName(3, H(u"Harbor Owls"), GAMETEXT_LOGO_KIND_SMALL);
  EXPECT_EQ(GameText_GetLogoSlot(3)->fade, 1.0f) << "the same name does not restart";
  GameText_SetSlotLogoName(3, GAMETEXT_DEFAULT_LOGO, GAMETEXT_LOGO_KIND_SMALL);
  EXPECT_EQ(GameText_GetLogoSlot(3)->fade, 0.0f) << "a new name does";
  // The default logo is already resident although the fade is 0: the restart comes from the change
  // of name, not from waiting for a texture.
  EXPECT_NE(GameText_GetSlotTexture(3, 0), nullptr);
}

TEST_F(TeamLogos, SlotColoursResetToRedGreenBlueAndSlotThirtyFiveIsIgnored) {
  GameText_SetSlotColours(2, 1, 2, 3);
  EXPECT_EQ(GameText_GetLogoSlot(2)->colours[1], 2u);
  // The setters drop an index outside the slots without a word, and GameText_GetLogoSlot answers
  // null for it, as it does for -1. Callers have to check that pointer before reading a slot.
  GameText_SetSlotColours(35, 1, 2, 3);
  GameText_SetSlotLogoName(35, 5, 5);
  EXPECT_EQ(GameText_GetLogoSlot(35), nullptr);
  EXPECT_EQ(GameText_GetLogoSlot(-1), nullptr);
  // A null team puts back the default colours, replacing the 1, 2, 3 set above, so the red and
  // blue read next cannot be left over from an earlier state.
  GameText_SetSlotTeamColours(2, nullptr);
  EXPECT_EQ(GameText_GetLogoSlot(2)->colours[0], 0xFFFF0000u);
  EXPECT_EQ(GameText_GetLogoSlot(2)->colours[2], 0xFF0000FFu);
  EXPECT_EQ(GameText_GetLogoSlot(2)->alpha_scale, 255.0f);
  GameText_InitSlots();
  EXPECT_EQ(GameText_GetLogoSlot(30)->references[0].name, GAMETEXT_DEFAULT_LOGO);
  EXPECT_EQ(GameText_GetLogoSlot(31)->references[0].context, GAMETEXT_LOGO_KIND_MEDIUM);
}


// A material request's value database: the words a test gives it.
class REQUEST final : public KZUIDATABASE {
 public:
  // Pairs are kept in the order given, and a repeated key would be answered by its first pair.
  REQUEST(std::initializer_list<std::pair<uint32_t, UI_VALUE>> values) : values_(values) {}
  // On a miss the output is left as it was and 0 is returned, which is how a case expresses a word
  // that the request does not carry.
  int32_t Lookup(uint32_t key, UI_VALUE* out) override {
    for (const auto& [k, v] : values_)
      if (k == key) {
        *out = v;
        return 1;
      }
    return 0;
  }
  // Writes and removals are refused with 0, so a request keeps its words for as long as it lives.
  int32_t SetValue(uint32_t, const UI_VALUE*) override { return 0; }
  int32_t Remove(uint32_t) override { return 0; }
  int32_t Count() override { return static_cast<int32_t>(values_.size()); }
  // The index is not checked here: it must be from 0 to Count() - 1, as for KeyAt.
  void ValueAt(UI_VALUE* out, int32_t i) override { *out = values_[static_cast<size_t>(i)].second; }
  uint32_t KeyAt(int32_t i) override { return values_[static_cast<size_t>(i)].first; }

 private:
  std::vector<std::pair<uint32_t, UI_VALUE>> values_;
};

// A UI scene's logo node: the main texture's slot (its binding at 64), the
// three team colours and the tint.
constexpr uint16_t kBinding = 64;
// The node's 176 bytes hold four colours of 16 bytes each, the team colours at 0, 16 and 32 and
// the tint at 48. They end at 64, where the texture binding starts; the sampler follows at 96.
// Moving one part means moving those behind it.
scene_writer::SCENE LogoScene() {
  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = 0x300u;
  d.data_size = 176;
  auto colour = [](uint32_t name, uint16_t offset) {
    scene_writer::PARAMETER p;
    p.name_hash = name;
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.value_offset = offset;
    p.format = 0x00c30204u;
    return p;
  };
  for (int32_t i = 0; i < 3; ++i)
    d.parameters.push_back(colour(GAMETEXT_TEAM_COLOUR_PARAMETERS[i], static_cast<uint16_t>(16 * i)));
  d.parameters.push_back(colour(GAMETEXT_TINT_PARAMETER, 48));
  scene_writer::SLOT slot;
  // The same hash is passed as the requested parameter in the tests, and it has to match for a
  // texture to land in this slot.
  slot.name_hash = 0xB6E7AE40u;
  slot.binding_offset = kBinding;
  slot.sampler_offset = 96;
  d.slots.push_back(slot);
  s.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x301u;
  n.definition = 0;
  // As long as the definition's data_size, and zeroed, so the texture binding starts out empty.
  n.data.assign(176, 0);
  s.nodes.push_back(n);
  return s;
}

// Read by the portrait services, whose lambdas cannot capture; a test sets it before the requests
// are made.
GFX_TEXTURE* g_portrait = nullptr;
int32_t g_has_portrait = 0;

// Material requests on a logo node: each kind's texture on the requested
// parameter with the node shown by it, the logo package chosen by the
// request, the browsed team for slot -1, and the visibility, in-place and
// tint words applied after any kind (or none).
TEST_F(TeamLogos, MaterialRequestsPutLogosAndPortraitsOnTheNodeAndTheirWordsAfter) {
  TEAMS t({u"Harbor Owls", u"Nobody"});
  GameText_SetTeamParameterData(0, t.teams[0]);
  GameText_SetTeamParameterData(1, t.teams[1]);
  // Only an address is needed for the player: the portrait services below ignore it, so nothing is
  // filled in at this offset.
  GameText_SetPlayerParameterData(0, reinterpret_cast<const PLAYERDATA*>(t.memory + 4096));
  GAMETEXT_SCREEN_SERVICES services{};
  // Only portrait kind 1 has a picture, so a request that asked for another kind would show up as
  // a missing texture.
  services.get_player_portrait = [](const PLAYERDATA*, int32_t kind) { return kind == 1 ? g_portrait : nullptr; };
  services.has_player_portrait = [](const PLAYERDATA*) { return g_has_portrait; };
  GameText_SetScreenServices(&services);
  GFX_TEXTURE* owls = GameText_FindTeamLogoTextureAlt(t.teams[0]);
  GFX_TEXTURE* owls_mark = GameText_FindTeamWatermarkTextureAlt(t.teams[0]);
  ASSERT_NE(owls, nullptr);
  ASSERT_NE(owls_mark, nullptr);
  // The watermark stands for the portrait because it differs from the team's logo, so a mix-up of
  // the two is seen.
  g_portrait = owls_mark;
  // Which team is browsed depends on the game mode's state, so the expected texture is worked out
  // by the same look-ups. It may be null, and the case then expects a hidden node.
  uint32_t browsed_context = GAMETEXT_LOGO_KIND_SMALL, browsed_name = 0;
  GameText_GetTeamTextureName(GameMode_GetBrowsedTeam(), 1, &browsed_context, &browsed_name);
  GFX_TEXTURE* browsed = GameText_FindLogoTextureByName(browsed_name);

  scene_fixture::BOUND_SCENE scene(LogoScene());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  // Reads the binding out of the node's data at each call, so it gives the texture bound at that
  // moment.
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + kBinding)->texture.get(); };
  auto kind = [](uint32_t k) { return std::pair{GAMETEXT_MATERIAL_KIND, UI_VALUE::Hash(k)}; };
  auto integer = [](uint32_t key, int32_t v) { return std::pair{key, UI_VALUE::Int(v)}; };
  const auto small = integer(GAMETEXT_MATERIAL_LOGO_PACKAGE, 0);
  // Neither 0 (hidden) nor all ones (shown), so an untouched node can be told from both.
  constexpr uint32_t kKept = 0x5u;  // pass mask before the request
  struct CASE {
    const char* what;
    REQUEST request;
    int32_t handled;
    GFX_TEXTURE* texture;
    uint32_t pass_mask;
  };
  // The return value and the effect are separate. A team logo request with a slot but no usable
  // package returns 1 and leaves the node alone, while a request with only visibility words
  // returns 0 and still changes the pass mask. A package that is in the table but not loaded hides
  // the node.
  const CASE cases[] = {
      {"a team slot's logo", {kind(GAMETEXT_MATERIAL_TEAM_LOGO), integer(GAMETEXT_MATERIAL_SLOT, 0), small}, 1, owls,
       ~0u},
      {"its watermark", {kind(GAMETEXT_MATERIAL_TEAM_WATERMARK), integer(GAMETEXT_MATERIAL_SLOT, 0), small}, 1,
       owls_mark, ~0u},
      {"a team without a logo hides the node",
       {kind(GAMETEXT_MATERIAL_TEAM_LOGO), integer(GAMETEXT_MATERIAL_SLOT, 1), small}, 1, nullptr, 0u},
      {"slot -1 is the browsed team",
       {kind(GAMETEXT_MATERIAL_TEAM_WATERMARK), integer(GAMETEXT_MATERIAL_SLOT, -1), small}, 1, browsed,
       browsed ? ~0u : 0u},
      {"no logo package: nothing changes", {kind(GAMETEXT_MATERIAL_TEAM_LOGO), integer(GAMETEXT_MATERIAL_SLOT, 0)}, 1,
       nullptr, kKept},
      {"a logo package outside the table changes nothing",
       {kind(GAMETEXT_MATERIAL_TEAM_LOGO), integer(GAMETEXT_MATERIAL_SLOT, 0), integer(GAMETEXT_MATERIAL_LOGO_PACKAGE, 3)},
       1, nullptr, kKept},
      {"a package not loaded", {kind(GAMETEXT_MATERIAL_TEAM_LOGO), integer(GAMETEXT_MATERIAL_SLOT, 0),
                                integer(GAMETEXT_MATERIAL_LOGO_PACKAGE, 1)}, 1, nullptr, 0u},
      {"a kind without a slot is not served", {kind(GAMETEXT_MATERIAL_TEAM_LOGO), small}, 0, nullptr, kKept},
      {"an unknown kind is not served", {kind(0x1234u), integer(GAMETEXT_MATERIAL_SLOT, 0), small}, 0, nullptr, kKept},
      {"a portrait", {kind(GAMETEXT_MATERIAL_PORTRAIT), integer(GAMETEXT_MATERIAL_SLOT, 0)}, 1, owls_mark, ~0u},
      {"without one of his own, the default portrait (not loaded)",
       {kind(GAMETEXT_MATERIAL_PORTRAIT_OR_DEFAULT), integer(GAMETEXT_MATERIAL_SLOT, 0)}, 1, nullptr, 0u},
      {"no kind: the second visibility word wins",
       {integer(GAMETEXT_MATERIAL_SHOW, 0), integer(GAMETEXT_MATERIAL_SHOW_LAST, 1)}, 0, nullptr, ~0u},
      {"no kind: hidden by the second",
       {integer(GAMETEXT_MATERIAL_SHOW, 1), integer(GAMETEXT_MATERIAL_SHOW_LAST, 0)}, 0, nullptr, 0u},
      {"a logo the visibility word hides",
       {kind(GAMETEXT_MATERIAL_TEAM_LOGO), integer(GAMETEXT_MATERIAL_SLOT, 0), small,
        integer(GAMETEXT_MATERIAL_SHOW, 0)}, 1, owls, 0u},
  };
  for (const CASE& c : cases) {
    // Each case starts from an empty binding and the marked pass mask, so nothing carries over
    // from the case before. With no portrait of his own, the player is sent to the default one.
    Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
    node->pass_mask = kKept;
    g_has_portrait = 0;
    EXPECT_EQ(GameText_ResolveMaterialRequest(node, 0xB6E7AE40u, const_cast<REQUEST*>(&c.request)), c.handled)
        << c.what;
    EXPECT_EQ(bound(), c.texture) << c.what;
    EXPECT_EQ(node->pass_mask, c.pass_mask) << c.what;
  }
  // With a portrait of his own the player's is shown.
  g_has_portrait = 1;
  // Same request as in the table, where it gave no texture; only g_has_portrait has changed.
  REQUEST own{kind(GAMETEXT_MATERIAL_PORTRAIT_OR_DEFAULT), integer(GAMETEXT_MATERIAL_SLOT, 0)};
  EXPECT_EQ(GameText_ResolveMaterialRequest(node, 0xB6E7AE40u, &own), 1);
  EXPECT_EQ(bound(), owls_mark);

  // The in-place word sets or clears flag bit 0; the tint word keeps the
  // tint's alpha under its colour and shows the node.
  GFX_PARAMETER_HANDLE tint;
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &tint));
  // The request's tint has a top byte of 0, so the 0x80 found in the result can only come from
  // this value: 0x80FFFFFF with 0x00123456 becomes 0x80123456.
  Gfx_WriteParameterColor(tint, 0x80FFFFFFu);
  node->pass_mask = 0;
  REQUEST words{integer(GAMETEXT_MATERIAL_IN_PLACE, 1), integer(GAMETEXT_MATERIAL_TINT, 0x00123456)};
  node->flags &= ~1u;
  EXPECT_EQ(GameText_ResolveMaterialRequest(node, 0xB6E7AE40u, &words), 0);
  EXPECT_EQ(node->flags & 1u, 1u);
  uint32_t colour = 0;
  Gfx_ReadSceneParameter(tint, &colour);
  EXPECT_EQ(colour, 0x80123456u);
  EXPECT_EQ(node->pass_mask, ~0u);
  // Because 0 counts as no tint, black cannot be asked for through this word; the in-place word,
  // by contrast, acts on its 0.
  REQUEST cleared{integer(GAMETEXT_MATERIAL_IN_PLACE, 0), integer(GAMETEXT_MATERIAL_TINT, 0)};
  GameText_ResolveMaterialRequest(node, 0xB6E7AE40u, &cleared);
  EXPECT_EQ(node->flags & 1u, 0u);
  Gfx_ReadSceneParameter(tint, &colour);
  EXPECT_EQ(colour, 0x80123456u) << "a tint of 0 changes nothing";

  // The listener answers through the UI runtime while registered.
  GameText_RegisterMaterialCallback();
  EXPECT_TRUE(GameText_IsMaterialCallbackRegistered());
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(VelkoMenu_GetUiSystem(), node, 0xB6E7AE40u, nullptr, nullptr), 0)
      << "a request without a database is not served";
  GameText_UnregisterMaterialCallback();
  EXPECT_FALSE(GameText_IsMaterialCallbackRegistered());

  // The node lets go of the package's texture before the fixture unloads it. The services and the
  // team and player records are locals here, so the front end must drop its pointers to them too.
  Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
  GameText_SetScreenServices(nullptr);
  GameText_ClearTeamParameters();
  GameText_ClearPlayerParameters();
}


// A slot on a node: its resident texture shows the node with the fade as
// the tint's alpha and the slot's colours; a slot whose texture is not
// resident hides it.
TEST_F(TeamLogos, ASlotOnANodeShowsItsTextureUnderItsFadeAndHidesWithoutOne) {
  scene_fixture::BOUND_SCENE scene(LogoScene());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  GameText_SetSlotLogoName(3, H(u"Harbor Owls"), GAMETEXT_LOGO_KIND_SMALL);
  GameText_SetSlotColours(3, 0xFF102030u, 0xFF405060u, 0xFF708090u);
  for (int i = 0; i < 4; ++i) GameText_UpdateSlotFades(&process);  // 0.6
  // Hidden to begin with, so the full mask below has to come from the call.
  node->pass_mask = 0;
  GameText_ApplySlotToNode(node, 3, 0);
  EXPECT_EQ(reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + kBinding)->texture.get(),
            GameText_GetSlotTexture(3, 0));
  EXPECT_NE(GameText_GetSlotTexture(3, 0), nullptr);
  EXPECT_EQ(node->pass_mask, 0xFFFFFFFFu);
  GFX_PARAMETER_HANDLE h;
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &h));
  uint32_t tint = 0;
  Gfx_ReadSceneParameter(h, &tint);
  // The fade becomes alpha by truncation, about 153 of 255 at 0.6. The expected value uses the
  // slot's own fade, so rounding in the added steps does not matter.
  EXPECT_EQ(tint >> 24, static_cast<uint32_t>(static_cast<int32_t>(255.0f * GameText_GetLogoSlot(3)->fade)));
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TEAM_COLOUR_PARAMETERS[1], &h));
  float colour[4];
  Gfx_ReadParameterFloatsHandle(h, colour, 4);
  // The slot's second colour, 0xFF405060, arrives as fractions: red 0x40 is 64 / 255, about 0.251,
  // and blue 0x60 is 96 / 255, about 0.376.
  EXPECT_FLOAT_EQ(colour[0], 0x40 / 255.0f);
  EXPECT_FLOAT_EQ(colour[2], 0x60 / 255.0f);
  GameText_SetSlotLogoName(4, H(u"Not Loaded"), GAMETEXT_LOGO_KIND_SMALL);
  GameText_ApplySlotToNode(node, 4, 0);
  EXPECT_EQ(node->pass_mask, 0u) << "no resident texture";
  Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
}


// The slot element callbacks on a logo node, each from its parameter record:
// the team slot's tints and package logos, the player slot's portrait,
// flag, logo slot and tint, a logo slot and a coach's portrait.
GFX_TEXTURE* g_coach_portrait = nullptr;
TEST_F(TeamLogos, SlotCallbacksPutTheirSlotsContentsOnTheNode) {
  TEAMS t({u"Harbor Owls", u"Nobody"});
  TEAMDATA* owls_team = t.teams[0];
  // Bytes in the order red, green, blue, as the records keep them: 0x20, 0x40, 0xA0 shows up as
  // 2040A0 in the expected tints.
  const uint8_t primary[3] = {0x20, 0x40, 0xA0}, secondary[3] = {0xE0, 0xD0, 0xC0};
  std::memcpy(owls_team->primary_colour, primary, 3);
  std::memcpy(owls_team->secondary_colour, secondary, 3);
  TEAMDATA* alternate = t.teams[1];
  std::memcpy(alternate->secondary_colour, secondary, 3);
  // This bit makes team slot kind 1 use the secondary colour; the case for it reads E0D0C0 from
  // the bytes copied above.
  alternate->word496 |= GAMETEXT_TEAM_ALTERNATE_COLOUR;
  auto* players = reinterpret_cast<PLAYERDATA*>(t.memory + 8192);
  players[0].team = owls_team;
  // Bit 11 is the flag that player kind 1 tests; it is cleared later to see the node hidden.
  players[0].word32 = 1u << 11;
  players[1].team = nullptr;
  GameText_SetTeamParameterData(0, owls_team);
  GameText_SetTeamParameterData(1, alternate);
  // Team slot 2 is filled for the player in player slot 2, who has no team: kind 5 falls back to
  // the team slot of the same number.
  GameText_SetTeamParameterData(2, owls_team);
  GameText_SetPlayerParameterData(0, &players[0]);
  GameText_SetPlayerParameterData(2, &players[1]);
  GameText_SetCoachParameterData(0, reinterpret_cast<const COACHDATA*>(t.memory + 12288));
  GFX_TEXTURE* owls = GameText_FindTeamLogoTextureAlt(owls_team);
  GFX_TEXTURE* owls_mark = GameText_FindTeamWatermarkTextureAlt(owls_team);
  ASSERT_NE(owls, nullptr);
  ASSERT_NE(owls_mark, nullptr);
  // The player's and the coach's portraits are different textures, so a callback that used the
  // wrong service would fail its case.
  g_portrait = owls_mark;
  g_coach_portrait = owls;
  GAMETEXT_SCREEN_SERVICES services{};
  services.get_player_portrait = [](const PLAYERDATA*, int32_t kind) { return kind == 1 ? g_portrait : nullptr; };
  services.get_coach_portrait = [](const COACHDATA*) { return g_coach_portrait; };
  GameText_SetScreenServices(&services);

  scene_fixture::BOUND_SCENE scene(LogoScene());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + kBinding)->texture.get(); };
  GFX_PARAMETER_HANDLE tint;
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &tint));
  // A top byte of 0x11 over black shows which parts a callback writes: team kind 0 keeps the alpha
  // and gives 0x112040A0, player kind 4 replaces it and gives 0xFF2040A0.
  constexpr uint32_t kUntouched = 0x11000000u;  // the tint before a call
  constexpr uint32_t kHidden = 0u, kShown = ~0u, kKept = 0x5u;
  using CALLBACK = void (*)(const MENU_ELEMENT_CONTEXT*);
  struct CASE {
    const char* what;
    CALLBACK callback;
    GAMETEXT_SLOT_PARAMETER parameter;
    uint32_t tint;
    GFX_TEXTURE* texture;
    uint32_t pass_mask;
  };
  // Each parameter is a slot number followed by a kind. Numbers never filled, such as team slot 5,
  // player slot 4 and coach slot 1, serve as the empty ones: an empty team slot turns grey, while
  // an empty player or coach slot hides the node.
  const CASE cases[] = {
      {"team slot kind 0: its colour under the tint's alpha", &GameText_TeamSlotCallback, {0, 0}, 0x112040A0u, nullptr,
       kShown},
      {"kind 1 of a team showing its secondary colour", &GameText_TeamSlotCallback, {1, 1}, 0x11E0D0C0u, nullptr,
       kShown},
      {"an empty team slot is grey", &GameText_TeamSlotCallback, {5, 0}, 0x115A5A5Au, nullptr, kShown},
      {"kind 3: the small package's logo", &GameText_TeamSlotCallback, {0, 3}, kUntouched, owls, kShown},
      {"kind 7: the small package's watermark", &GameText_TeamSlotCallback, {0, 7}, kUntouched, owls_mark, kShown},
      {"kind 2: the large package is not loaded", &GameText_TeamSlotCallback, {0, 2}, kUntouched, nullptr, kHidden},
      {"kind 8 does nothing", &GameText_TeamSlotCallback, {0, 8}, kUntouched, nullptr, kKept},
      {"an empty player slot hides the node", &GameText_PlayerSlotCallback, {4, 0}, kUntouched, nullptr, kHidden},
      {"player kind 0: his portrait", &GameText_PlayerSlotCallback, {0, 0}, kUntouched, owls_mark, kShown},
      {"player kind 1 shown by his record's flag", &GameText_PlayerSlotCallback, {0, 1}, kUntouched, nullptr, kShown},
      {"player kind 4: his team's colour, alpha included", &GameText_PlayerSlotCallback, {0, 4}, 0xFF2040A0u,
       nullptr, kShown},
      {"player kind 4 without a team: grey", &GameText_PlayerSlotCallback, {2, 4}, 0xFF5A5A5Au, nullptr, kShown},
      {"coach slot: his portrait", &GameText_CoachSlotCallback, {0, 0}, kUntouched, owls, kShown},
      {"an empty coach slot hides the node", &GameText_CoachSlotCallback, {1, 0}, kUntouched, nullptr, kHidden},
  };
  for (const CASE& c : cases) {
    Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
    Gfx_WriteParameterColor(tint, kUntouched);
    node->pass_mask = kKept;
    node->flags |= GFX_NODE_DRAWN_IN_PLACE;
    // The callback finds its slot and kind through the first pointer and its node through the
    // third, the only two set here.
    const MENU_ELEMENT_CONTEXT context{&c.parameter, nullptr, node, nullptr, nullptr, nullptr};
    c.callback(&context);
    uint32_t colour = 0;
    Gfx_ReadSceneParameter(tint, &colour);
    EXPECT_EQ(colour, c.tint) << c.what;
    EXPECT_EQ(bound(), c.texture) << c.what;
    EXPECT_EQ(node->pass_mask, c.pass_mask) << c.what;
  }
  // The flag of a player without it hides the node.
  players[0].word32 = 0;
  const GAMETEXT_SLOT_PARAMETER flag{0, 1};
  const MENU_ELEMENT_CONTEXT flag_context{&flag, nullptr, node, nullptr, nullptr, nullptr};
  GameText_PlayerSlotCallback(&flag_context);
  EXPECT_EQ(node->pass_mask, kHidden);

  // Player kinds 3 and 5 go through the logo slot of the player slot's
  // number: kind 3 his team's small logo; kind 5 the medium one, a player
  // without a team taking the team slot of his number.
  const GAMETEXT_SLOT_PARAMETER small_logo{0, 3};
  const MENU_ELEMENT_CONTEXT small_context{&small_logo, nullptr, node, nullptr, nullptr, nullptr};
  GameText_PlayerSlotCallback(&small_context);
  // The callback stores name and package in logo slot 0 before drawing from it, so a player slot
  // overwrites whatever the logo slot of its number held.
  EXPECT_EQ(GameText_GetLogoSlot(0)->references[0].name, H(u"Harbor Owls"));
  EXPECT_EQ(GameText_GetLogoSlot(0)->references[0].context, GAMETEXT_LOGO_KIND_SMALL);
  EXPECT_EQ(bound(), owls);
  EXPECT_EQ(node->pass_mask, kShown);
  // The table set this flag before each of its cases, and it must be clear once the logo has been
  // drawn through a logo slot.
  EXPECT_EQ(node->flags & GFX_NODE_DRAWN_IN_PLACE, 0u);
  const GAMETEXT_SLOT_PARAMETER fallback{2, 5};
  const MENU_ELEMENT_CONTEXT fallback_context{&fallback, nullptr, node, nullptr, nullptr, nullptr};
  GameText_PlayerSlotCallback(&fallback_context);
  // The reference is stored even though its package is missing; only the drawing fails, and that
  // hides the node.
  EXPECT_EQ(GameText_GetLogoSlot(2)->references[0].name, H(u"Harbor Owls")) << "team slot 2's team";
  EXPECT_EQ(GameText_GetLogoSlot(2)->references[0].context, GAMETEXT_LOGO_KIND_MEDIUM);
  EXPECT_EQ(node->pass_mask, kHidden) << "the medium package is not loaded";

  // A logo slot's reference, and a context without a node does nothing.
  const GAMETEXT_SLOT_PARAMETER slot{0, 0};
  const MENU_ELEMENT_CONTEXT slot_context{&slot, nullptr, node, nullptr, nullptr, nullptr};
  // Logo slot 0 still holds the small logo from player kind 3. Emptying the binding first proves
  // that the next callback puts it back.
  Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
  GameText_LogoSlotCallback(&slot_context);
  EXPECT_EQ(bound(), owls);
  const MENU_ELEMENT_CONTEXT no_node{&slot, nullptr, nullptr, nullptr, nullptr, nullptr};
  GameText_TeamSlotCallback(&no_node);
  GameText_PlayerSlotCallback(&no_node);

  // The order matters to the fixture: the texture is unbound before its package is unloaded, and
  // the pointers to local services, teams, players and coach are dropped before those go.
  Gfx_SetSceneTexture(node, 0xB6E7AE40u, nullptr);
  GameText_SetScreenServices(nullptr);
  GameText_ClearTeamParameters();
  GameText_ClearPlayerParameters();
  GameText_ClearCoachParameters();
}

}  // namespace team_logos_test
