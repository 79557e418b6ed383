// The league segments' materials: each material kind over a subject of the
// current overlay element (portrait, logo, name texture, colour), what is
// left untouched, the listener's life with the league data, and the match
// logo of the subject wipe's teams.
#include "presentation/hud/league_materials.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/resource/texture.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "tests/league/roster_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "ui/scene/ui_database.h"

namespace league_materials_test {

// A request's value database: the words a test gives it and what the
// listener writes back.
class VALUES final : public KZUIDATABASE {
 public:
  // Keeps the pairs in the order given and does not check for repeated keys; Lookup then answers
  // with the first match.
  VALUES(std::initializer_list<std::pair<uint32_t, UI_VALUE>> values) : values_(values) {}
  int32_t Lookup(uint32_t key, UI_VALUE* out) override {
    // A miss returns 0 and leaves *out as the caller had it, so the return value must be tested
    // before *out is used.
    for (const auto& [k, v] : values_)
      if (k == key) {
        *out = v;
        return 1;
      }
    return 0;
  }
  int32_t SetValue(uint32_t key, const UI_VALUE* value) override {
    // A known key is overwritten in place and only a new one is appended, so a write through here
    // never leaves two entries for one key.
    for (auto& [k, v] : values_)
      if (k == key) {
        v = *value;
        return 1;
      }
    values_.push_back({key, *value});
    return 1;
  }
  int32_t Remove(uint32_t) override { return 0; }
  int32_t Count() override { return static_cast<int32_t>(values_.size()); }
  // Neither index accessor checks its range: i must lie in 0 to Count() - 1.
  void ValueAt(UI_VALUE* out, int32_t i) override { *out = values_[static_cast<size_t>(i)].second; }
  uint32_t KeyAt(int32_t i) override { return values_[static_cast<size_t>(i)].first; }
  int32_t Missing() {
    // Starts at -1 and returns -1 when the read fails too, so a listener that wrote nothing can be
    // told from one that wrote 0 (found) or 1 (missing).
    int32_t v = -1;
    return KZUIDATABASE::GetInt(this, LEAGUE_MATERIAL_MISSING, &v) ? v : -1;
  }

 private:
  std::vector<std::pair<uint32_t, UI_VALUE>> values_;
};

// A material node: the texture slot 0xb6e7ae40 (binding at 16) and the
// colour parameter 0x9015351f at 48.
scene_writer::SCENE MaterialScene() {
  // Lays out 96 bytes of node data: the texture binding at 16, the sampler at 36 and one 16-byte
  // colour at 48 to 63. The tests read the binding straight from offset 16, so moving it here
  // means changing their bound() lambdas too.
  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = 0x500u;
  d.data_size = 96;
  scene_writer::SLOT slot;
  slot.name_hash = LEAGUE_MATERIAL_TEXTURE_PARAMETER;
  slot.binding_offset = 16;
  slot.sampler_offset = 36;
  d.slots.push_back(slot);
  scene_writer::PARAMETER colour;
  colour.name_hash = LEAGUE_MATERIAL_COLOUR_PARAMETER;
  colour.type_hash = 0x0f14fd0cu;
  colour.flags = scene_writer::Flags(0, 1);
  colour.stride = 16;
  colour.value_offset = 48;
  colour.format = 0x00c30204u;
  d.parameters.push_back(colour);
  s.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x501u;
  n.definition = 0;
  // Must be as long as the definition's data_size. The zero bytes mean that no texture or colour
  // is set to begin with.
  n.data.assign(96, 0);
  s.nodes.push_back(n);
  return s;
}

// The service lambdas in SetUp capture nothing, so they can reach only globals. They read them
// when called, which is why SetUp may fill these in after the services are installed.
GFX_TEXTURE* g_logo = nullptr;      // the large package's logo of any team asked for
GFX_TEXTURE* g_portrait = nullptr;  // the portrait packages' picture
GFX_TEXTURE* g_name = nullptr;      // the team name texture
// The one name hash FindLogoTexture answers with g_logo; for any other hash it returns null. A
// test picks which team has a logo by storing LogoName(team) here.
uint32_t g_logo_name = 0;

class LEAGUE_MATERIALS : public roster_fixture::ROSTER_TEST {
 protected:
  // The order matters: the roster and the current game come first, then the services, and only
  // then does the league data begin, since beginning it is what puts the services to use.
  void SetUp() override {
    ROSTER_TEST::SetUp();
    SCHEDULE* schedule = nullptr;
    ASSERT_NE(StartCurrentGame(&schedule), nullptr);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    LEAGUE_DATA_SERVICES s;
    // Calls the loaded callback before returning, so the load completes within the call and no
    // test has to wait for it.
    s.AcquireLogos = [](void (*loaded)()) {
      loaded();
      return 1;
    };
    s.FindLogoTexture = [](uint32_t name) { return name == g_logo_name ? g_logo : nullptr; };
    s.Overlay_FindPackagePortraitByNumber = [](const PLAYERDATA*) { return g_portrait; };
    s.GameText_FindTeamNameTexture = [](const TEAMDATA*) { return g_name; };
    Presentation_SetLeagueDataServices(&s);
    Presentation_BeginLeagueData();
    ASSERT_EQ(Presentation_IsLeagueDataStarted(), 1);
    // One block holds three GFX_TEXTUREs side by side, which Texture(i) indexes. They are all set
    // up alike, because the tests tell them apart by address alone.
    textures_ = std::make_unique<scene_fixture::WINDOW_BLOCK>(static_cast<uint32_t>(3 * sizeof(GFX_TEXTURE)));
    for (int32_t i = 0; i < 3; ++i)
      Gfx_InitTextureWithFormat(Texture(i), 2, 21, 16, 16, 1, 1, 1, nullptr, nullptr, 1, 0, 0);
    g_logo = Texture(0);
    g_portrait = Texture(1);
    g_name = Texture(2);
  }
  void TearDown() override {
    // Ends the league data while its services are still installed. The overlay manager and the
    // schedule outlive the fixture, so they are reset too, or the next test would start with this
    // one's elements.
    Presentation_EndLeagueData();
    Presentation_SetLeagueDataServices(nullptr);
    Overlay_SetCurrentElement(nullptr);
    Overlay_Init(Overlay_GetManager(), 0, 0);
    *Overlay_GetManager() = OVERLAY_MANAGER{};
    RosterData_ClearSchedule(nullptr);
  }
  GFX_TEXTURE* Texture(int32_t i) const { return reinterpret_cast<GFX_TEXTURE*>(textures_->bytes) + i; }
  // A record parameter of the element under the hash.
  static void Bind(OVERLAY_ELEMENT* e, uint32_t hash, int32_t kind, const void* pointer) {
    // A failed ASSERT here leaves only Bind, not the test that called it. The pointer goes into
    // the first bytes of words by memcpy, with the rest zeroed. The kinds used in this file are 1
    // for a player, 2 for a team and 3 for text.
    OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(&e->parameters, hash);
    ASSERT_NE(p, nullptr);
    p->kind = kind;
    std::memset(p->words, 0, sizeof p->words);
    std::memcpy(p->words, &pointer, sizeof pointer);
  }
  static uint32_t LogoName(const TEAMDATA* team) {
    // Seven characters and the terminator fill the array exactly. The three zeros are replaced by
    // the last three decimal digits of the id: 7 gives "logo007" and 123 gives "logo123".
    char16_t name[8] = u"logo000";
    name[4] = static_cast<char16_t>(u'0' + team->team_id / 100 % 10);
    name[5] = static_cast<char16_t>(u'0' + team->team_id / 10 % 10);
    name[6] = static_cast<char16_t>(u'0' + team->team_id % 10);
    return Util_HashWideString(name, KZHASH_NO_LIMIT);
  }
  std::unique_ptr<scene_fixture::WINDOW_BLOCK> textures_;
};

// Runs a table of requests against one node and one overlay element, then checks the colour kind
// separately because it writes a parameter and leaves the texture, mask and missing value out of
// it.
TEST_F(LEAGUE_MATERIALS, EachKindBindsItsSubjectsTextureAndShowsTheMaterialExactlyWhenOneWasFound) {
  scene_fixture::BOUND_SCENE scene(MaterialScene());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + 16)->texture.get(); };
  TEAMDATA* team = RosterData_GetTeam(4);
  TEAMDATA* grouped = RosterData_GetTeam(5);
  // The roster record is changed for the nameless group case, so its old word is kept and put back
  // near the end of the test.
  const uint32_t grouped_word = grouped->word496;
  grouped->word496 = 0x12000000u;  // a group that shows no name
  // Has to come from team 0, as the player's logo case expects the logo of RosterData_GetTeam(0).
  PLAYERDATA* player = RosterData_GetTeam(0)->players[1].get();  // of the home side
  OVERLAY_ELEMENT* current = Overlay_Show(Overlay_GetManager(), 0x777u, 0);
  ASSERT_NE(current, nullptr);
  constexpr uint32_t kTeam = 0x10u, kPlayer = 0x11u, kGrouped = 0x12u, kText = 0x13u;
  Bind(current, kTeam, 2, team);
  Bind(current, kPlayer, 1, player);
  Bind(current, kGrouped, 2, grouped);
  // Holds a valid team pointer under the text kind, so the refusal expected below can come only
  // from the kind and not from a null pointer.
  Bind(current, kText, 3, team);
  Overlay_SetCurrentElement(current);

  auto subject = [](uint32_t s) { return std::pair{LEAGUE_MATERIAL_SUBJECT, UI_VALUE::Hash(s)}; };
  auto kind = [](uint32_t k) { return std::pair{LEAGUE_MATERIAL_KIND, UI_VALUE::Hash(k)}; };
  // Differs from both masks the listener writes, 0 and ~0u, so an untouched mask is recognisable.
  constexpr uint32_t kKept = 0x5u;
  struct CASE {
    const char* what;
    std::vector<std::pair<uint32_t, UI_VALUE>> values;
    const TEAMDATA* logo_of;  // whose "logo%03d" the large package holds
    int32_t handled;
    int32_t texture;  // index of the texture bound, -1 none
    uint32_t pass_mask;
    int32_t missing;  // the value written back, -1 none
  };
  // Finding nothing still counts as handled: a portrait asked of a team returns 1, binds null,
  // sets the mask to 0 and writes missing as 1. A request that cannot be resolved, such as an
  // unknown kind, returns 0 and leaves mask, flag and values alone.
  const CASE cases[] = {
      {"a team's logo", {subject(kTeam), kind(LEAGUE_MATERIAL_LOGO)}, team, 1, 0, ~0u, 0},
      {"a team without a logo hides the material", {subject(kTeam), kind(LEAGUE_MATERIAL_LOGO)}, nullptr, 1, -1, 0u, 1},
      {"a player's team's logo", {subject(kPlayer), kind(LEAGUE_MATERIAL_LOGO)}, RosterData_GetTeam(0), 1, 0, ~0u, 0},
      {"a player's portrait", {subject(kPlayer), kind(LEAGUE_MATERIAL_PORTRAIT)}, nullptr, 1, 1, ~0u, 0},
      {"a team has no portrait", {subject(kTeam), kind(LEAGUE_MATERIAL_PORTRAIT)}, nullptr, 1, -1, 0u, 1},
      {"a team's name", {subject(kTeam), kind(LEAGUE_MATERIAL_NAME)}, nullptr, 1, 2, ~0u, 0},
      {"a team group without a name", {subject(kGrouped), kind(LEAGUE_MATERIAL_NAME)}, nullptr, 1, -1, 0u, 1},
      {"the overlays' logo context is not there", {subject(kTeam), kind(LEAGUE_MATERIAL_OVERLAY_LOGO)}, team, 1, -1,
       0u, 1},
      {"an unknown kind", {subject(kTeam), kind(0x1234u)}, team, 0, -1, kKept, -1},
      {"no kind", {subject(kTeam)}, team, 0, -1, kKept, -1},
      {"no subject", {kind(LEAGUE_MATERIAL_LOGO)}, team, 0, -1, kKept, -1},
      {"a subject the element does not hold", {subject(0x99u), kind(LEAGUE_MATERIAL_LOGO)}, team, 0, -1, kKept, -1},
      {"a text parameter is no record", {subject(kText), kind(LEAGUE_MATERIAL_LOGO)}, team, 0, -1, kKept, -1},
  };
  for (const CASE& c : cases) {
    // All cases share the node, so texture, mask and flag bit 0 are put back first. Without this a
    // refused case would still show the texture of the case before it.
    Gfx_SetSceneTexture(node, LEAGUE_MATERIAL_TEXTURE_PARAMETER, nullptr);
    node->pass_mask = kKept;
    node->flags |= 1u;
    g_logo_name = c.logo_of ? LogoName(c.logo_of) : 0;
    // A vector does not convert to an initializer_list, so the database starts empty and the
    // case's pairs are added one by one.
    VALUES values(std::initializer_list<std::pair<uint32_t, UI_VALUE>>{});
    for (const auto& [k, v] : c.values) values.Set(k, &v);
    EXPECT_EQ(Presentation_BindLeagueMaterial(node, 0, &values, 0x1u), c.handled) << c.what;
    EXPECT_EQ(bound(), c.texture < 0 ? nullptr : Texture(c.texture)) << c.what;
    EXPECT_EQ(node->pass_mask, c.pass_mask) << c.what;
    EXPECT_EQ(values.Missing(), c.missing) << c.what;
    // Bit 0 was set before the call and must be cleared exactly when the request was handled, even
    // if no texture was found.
    EXPECT_EQ(node->flags & 1u, c.handled ? 0u : 1u) << c.what;
  }

  // The colour kind: the team's colour, or grey without a team; nothing
  // else changes.
  GFX_PARAMETER_HANDLE colour;
  ASSERT_TRUE(Gfx_FindSceneParameter(node, LEAGUE_MATERIAL_COLOUR_PARAMETER, &colour));
  // Set again so that the check below does not depend on how the last case in the table left the
  // mask.
  node->pass_mask = kKept;
  VALUES team_colour{subject(kTeam), kind(LEAGUE_MATERIAL_COLOUR)};
  EXPECT_EQ(Presentation_BindLeagueMaterial(node, 0, &team_colour, 0x1u), 1);
  uint32_t written = 0;
  Gfx_ReadSceneParameter(colour, &written);
  EXPECT_EQ(written, RosterRecord_GetTeamColor(team));
  EXPECT_EQ(node->pass_mask, kKept);
  // Unlike the texture kinds, the colour kind writes no missing value.
  EXPECT_EQ(team_colour.Missing(), -1);
  grouped->word496 = grouped_word;
  // The same request was handled a few lines up, so the 0 that follows is due to the cleared
  // element alone.
  Overlay_SetCurrentElement(nullptr);
  EXPECT_EQ(Presentation_BindLeagueMaterial(node, 0, &team_colour, 0x1u), 0) << "no element is being drawn";
}

TEST_F(LEAGUE_MATERIALS, TheListenerLivesWithTheLeagueDataAndTheMatchLogoShowsTheWipesTeams) {
  EXPECT_EQ(Presentation_GetLeagueMaterialHandler()->IsLinked(), 1);
  // SetUp has already begun the league data, so the handler starts out linked. It is begun again
  // afterwards because the rest of the test and TearDown expect it running.
  Presentation_EndLeagueData();
  EXPECT_EQ(Presentation_GetLeagueMaterialHandler()->IsLinked(), 0);
  Presentation_BeginLeagueData();
  EXPECT_EQ(Presentation_GetLeagueMaterialHandler()->IsLinked(), 1);

  scene_fixture::BOUND_SCENE scene(MaterialScene());
  ASSERT_EQ(scene.bound, 1);
  GFX_SCENE_NODE* node = scene.Node(0);
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(node->data.get() + 16)->texture.get(); };
  // The wipe is shown but not made current by this test, and the call below is passed only the
  // node and a side: 1 for away, 0 for home.
  OVERLAY_ELEMENT* wipe = Overlay_Show(Overlay_GetManager(), LEAGUE_MATCH_LOGO_ELEMENT, 0);
  ASSERT_NE(wipe, nullptr);
  TEAMDATA* away = RosterData_GetTeam(7);
  TEAMDATA* home = RosterData_GetTeam(8);
  Bind(wipe, LEAGUE_MATCH_LOGO_AWAY, 2, away);
  Bind(wipe, LEAGUE_MATCH_LOGO_HOME, 2, home);
  g_logo_name = LogoName(away);
  // Starts hidden so that ~0u must come from the first call. The second call then starts with a
  // bound texture and a full mask, and has to clear both.
  node->pass_mask = 0;
  Presentation_BindMatchLogo(node, 1);
  EXPECT_EQ(bound(), g_logo);
  EXPECT_EQ(node->pass_mask, ~0u);
  Presentation_BindMatchLogo(node, 0);  // the home team has no logo here
  EXPECT_EQ(bound(), nullptr);
  EXPECT_EQ(node->pass_mask, 0u);
}

}  // namespace league_materials_test
