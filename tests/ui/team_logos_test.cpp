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
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_queries.h"
#include "render/resource/texture.h"
#include "render/resource/texture_handler.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/ui/logo_writer.h"
#include "ui/menu/menu_process.h"
#include "ui/text/front_end/logo_slots.h"
#include "ui/text/game_text_front_end.h"

namespace team_logos_test {

uint32_t H(const std::u16string& s) { return Util_HashWideString(s.c_str(), KZHASH_NO_LIMIT); }

// Teams in the address window, named as given.
struct TEAMS {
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
  ~TEAMS() { Window_FreePages(memory, kBytes); }
  static constexpr uint64_t kBytes = 1 << 16;
  uint8_t* memory;
  std::vector<TEAMDATA*> teams;
};

TEST(TeamLogoNames, OutsideAMatchTheNameTextAndItsWatermarkAreHashedInABoundedBuffer) {
  const std::u16string long_name(200, u'x');
  TEAMS t({u"Harbor Owls", long_name});
  uint32_t context = 7, name = 0;
  GameText_GetTeamTextureName(t.teams[0], 0, &context, &name);
  EXPECT_EQ(name, H(u"Harbor Owls"));
  EXPECT_EQ(context, 7u) << "unchanged";
  GameText_GetTeamTextureName(t.teams[0], 1, &context, &name);
  EXPECT_EQ(name, H(u"Harbor Owls_wm"));
  GameText_GetTeamTextureName(t.teams[1], 1, &context, &name);
  EXPECT_EQ(name, H(std::u16string(GAMETEXT_LOGO_NAME_CAPACITY - 1, u'x'))) << "cut at the buffer, no room for _wm";
  GameText_GetTeamTextureName(nullptr, 1, &context, &name);
  EXPECT_EQ(name, GAMETEXT_DEFAULT_LOGO);
}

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
  EXPECT_EQ(name, 0xE48E9A13u);
  EXPECT_EQ(context, 0x877B48F3u);
  GameText_GetTeamTextureName(t.teams[1], 0, &context, &name);
  EXPECT_EQ(name, 0xE48E9A13u);
  EXPECT_EQ(context, 0x643F16EBu);
  GameText_GetTeamTextureName(t.teams[2], 0, &context, &name);
  EXPECT_EQ(name, 0u);
  EXPECT_EQ(context, 0u);
  EXPECT_EQ(GameText_FindTeamLogoTexture(t.teams[2]), nullptr) << "a name of 0 finds nothing";
  RosterRecord_SetMatchServices(nullptr);
}

TEST(TeamLogoNames, TheDefaultLeaguesThirtyTeamsGetLogosInEachPackage) {
  const std::vector<logo_writer::LOGO_TEAM> teams = logo_writer::LogoWriter_DefaultTeams();
  ASSERT_EQ(teams.size(), 30u);
  for (const auto& t : teams) EXPECT_FALSE(t.name.empty());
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

class TeamLogos : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Gfx_RegisterTextureResourceHandler();
    std::vector<uint8_t> bytes;
    ASSERT_EQ(logo_writer::LogoWriter_BuildPackage(16, {{u"Harbor Owls", 0xFF2040A0u, 0xFFE0E0E0u}}, &bytes), 1);
    files.Add("logos_small.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&context, GAMETEXT_LOGO_KIND_SMALL, "logos_small.iff", &heap, &work), 1);
    GameText_ResetSlots();
    process.frame_seconds = 0.1f;
  }
  void TearDown() override {
    GameText_ResetSlots();
    context.Unload();
    test_support::ResetResourceRegistry();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  MENU_PROCESS process = {};
};

TEST_F(TeamLogos, TheFindersLookInTheirPackage) {
  TEAMS t({u"Harbor Owls", u"Nobody"});
  GFX_TEXTURE* logo = GameText_FindTeamLogoTextureAlt(t.teams[0]);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width, 16u);
  EXPECT_NE(GameText_FindTeamWatermarkTextureAlt(t.teams[0]), nullptr);
  EXPECT_EQ(GameText_FindTeamLogoTexture(t.teams[0]), nullptr) << "the medium package is not loaded";
  EXPECT_EQ(GameText_FindTeamLogoTextureAlt(t.teams[1]), nullptr);
  EXPECT_NE(GameText_FindTeamLogoTextureAlt(nullptr), nullptr) << "the default logo";
  EXPECT_EQ(GameText_FindTeamWatermarkTextureAlt(nullptr), nullptr);
  EXPECT_EQ(GameText_FindLogoTextureByName(H(u"Harbor Owls")), logo);
}

TEST_F(TeamLogos, ASlotFadesInOnlyOnceItsTextureIsResidentAndTheSameNameKeepsItsFade) {
  GameText_SetSlotLogoName(3, H(u"Harbor Owls"), GAMETEXT_LOGO_KIND_SMALL);
  GameText_SetSlotLogoName(4, H(u"Not Loaded"), GAMETEXT_LOGO_KIND_SMALL);
  for (int i = 0; i < 3; ++i) GameText_UpdateSlotFades(&process);
  EXPECT_FLOAT_EQ(GameText_GetLogoSlot(3)->fade, 0.45f);
  EXPECT_EQ(GameText_GetLogoSlot(4)->fade, 0.0f) << "not resident";
  for (int i = 0; i < 10; ++i) GameText_UpdateSlotFades(&process);
  EXPECT_EQ(GameText_GetLogoSlot(3)->fade, 1.0f) << "clamped";
  GameText_SetSlotLogoName(3, H(u"Harbor Owls"), GAMETEXT_LOGO_KIND_SMALL);
  EXPECT_EQ(GameText_GetLogoSlot(3)->fade, 1.0f) << "the same name does not restart";
  GameText_SetSlotLogoName(3, GAMETEXT_DEFAULT_LOGO, GAMETEXT_LOGO_KIND_SMALL);
  EXPECT_EQ(GameText_GetLogoSlot(3)->fade, 0.0f) << "a new name does";
  EXPECT_NE(GameText_GetSlotTexture(3, 0), nullptr);
}

TEST_F(TeamLogos, SlotColoursResetToRedGreenBlueAndSlotThirtyFiveIsIgnored) {
  GameText_SetSlotColours(2, 1, 2, 3);
  EXPECT_EQ(GameText_GetLogoSlot(2)->colours[1], 2u);
  GameText_SetSlotColours(35, 1, 2, 3);
  GameText_SetSlotLogoName(35, 5, 5);
  EXPECT_EQ(GameText_GetLogoSlot(35), nullptr);
  EXPECT_EQ(GameText_GetLogoSlot(-1), nullptr);
  GameText_SetSlotTeamColours(2, nullptr);
  EXPECT_EQ(GameText_GetLogoSlot(2)->colours[0], 0xFFFF0000u);
  EXPECT_EQ(GameText_GetLogoSlot(2)->colours[2], 0xFF0000FFu);
  EXPECT_EQ(GameText_GetLogoSlot(2)->alpha_scale, 255.0f);
  GameText_InitSlots();
  EXPECT_EQ(GameText_GetLogoSlot(30)->references[0].name, GAMETEXT_DEFAULT_LOGO);
  EXPECT_EQ(GameText_GetLogoSlot(31)->references[0].context, GAMETEXT_LOGO_KIND_MEDIUM);
}

}  // namespace team_logos_test
