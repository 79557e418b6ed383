#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/input/controller_config.h"
#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_settings_local.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "tests/league/roster_fixture.h"

namespace settings_sections_test {

namespace GSF = game_settings_family;

// The foreign sections as their owners would keep them, and a world of
// user records, controller ports and input the tests set up.
std::vector<uint8_t> audio(15196), edit(19208);
struct USER {
  int32_t profile;
  std::u16string name;
  int32_t slot;
};
std::vector<USER> users;
int32_t port_of_slot[10];
int32_t held[10];
int32_t config[2];

void* First() { return users.empty() ? nullptr : &users[0]; }
void* Next(void* record) {
  USER* u = static_cast<USER*>(record) + 1;
  return u < users.data() + users.size() ? u : nullptr;
}
const USER* AsUser(const void* record) { return static_cast<const USER*>(record); }
constexpr GAMEMODE_SECTION_SERVICES kServices = {
    [] { return uint32_t{15196}; },
    [](void* out) { std::memcpy(out, audio.data(), audio.size()); },
    [](const void* in) { std::memcpy(audio.data(), in, audio.size()); },
    [] { return uint32_t{19208}; },
    [](void* out) { std::memcpy(out, edit.data(), edit.size()); },
    [](const void* in) { std::memcpy(edit.data(), in, edit.size()); },
    [](int32_t key) { return key == 12 ? config[0] : key == 13 ? config[1] : 0; },
    First,
    Next,
    [](const void* r) { return AsUser(r)->slot; },
    [](const void* r) { return r ? AsUser(r)->profile : 0; },
    [](const void* r) -> const char16_t* { return r ? AsUser(r)->name.c_str() : u"Player"; },
    [](int32_t slot) { return slot >= 0 && slot < 10 ? port_of_slot[slot] : -1; },
    [](int32_t slot) { return slot >= 0 && slot < 10 ? held[slot] : 0; },
};

class SettingsSections : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    saved_ = GameMode_Settings();
    GameMode_ResetUserSetups();
    users.clear();
    for (int32_t i = 0; i < 10; ++i) port_of_slot[i] = -1, held[i] = 0;
    config[0] = 2;
    config[1] = 1;
    for (size_t i = 0; i < audio.size(); ++i) audio[i] = static_cast<uint8_t>(i * 7);
    for (size_t i = 0; i < edit.size(); ++i) edit[i] = static_cast<uint8_t>(i * 13);
    GameMode_SetSectionServices(&kServices);
    GameMode_SetHomeTeam(RosterData_GetTeam(3));
    GameMode_SetAwayTeam(RosterData_GetTeam(4));
    GameMode_SetVenue(RosterData_GetStadium(2));
  }
  void TearDown() override {
    GameMode_SetSectionServices(nullptr);
    GameMode_SetNetworkGame(0);
    GameMode_Settings() = saved_;
    GameMode_ResetUserSetups();
  }
  static std::vector<uint8_t> Section() {
    std::vector<uint8_t> s(GameMode_GetSettingsBlockSize());
    GameMode_WriteSettingsBlock(s.data());
    return s;
  }
  static uint8_t* Setup(std::vector<uint8_t>& s) { return s.data() + GAMEMODE_SECTION_PLAY_SETUP; }
  GAME_SETTINGS saved_;
};

uint32_t Word(const uint8_t* p, int32_t at) {
  uint32_t v;
  std::memcpy(&v, p + at, 4);
  return v;
}
void Put(uint8_t* p, int32_t at, uint32_t v) { std::memcpy(p + at, &v, 4); }

TEST_F(SettingsSections, SizesAndPlacesFollowTheOwnersSections) {
  EXPECT_EQ(Controller_GetProfileSectionSize(), 7712u);
  EXPECT_EQ(GameMode_GetSnapshotSize(), 46144u);
  EXPECT_EQ(GameMode_GetSettingsBlockSize(), 46568u);
  std::vector<uint8_t> snapshot(GameMode_GetSnapshotSize());
  GameMode_WriteSettingsSnapshot(snapshot.data());
  EXPECT_EQ(0, std::memcmp(snapshot.data() + 4028, audio.data(), audio.size()));
  EXPECT_EQ(0, std::memcmp(snapshot.data() + 26936, edit.data(), edit.size()));
  const std::vector<uint8_t> section = Section();
  EXPECT_EQ(0, std::memcmp(section.data() + 4452, audio.data(), audio.size()));
  EXPECT_EQ(0, std::memcmp(section.data() + 19648, edit.data(), edit.size()));
  std::vector<uint8_t> controller(7712);
  Controller_WriteProfileSection(controller.data());
  EXPECT_EQ(0, std::memcmp(section.data() + 38856, controller.data(), controller.size()));
  EXPECT_EQ(0, std::memcmp(snapshot.data() + 19224, controller.data(), controller.size()));
  // Without the owners the foreign sections take no room.
  GameMode_SetSectionServices(nullptr);
  EXPECT_EQ(GameMode_GetSettingsBlockSize(), 4452u + 7712u);
}

// Every byte of the four blocks comes back but the two detail words, which
// are the configuration's; the foreign sections are handed back whole.
TEST_F(SettingsSections, LeagueSectionRoundTripRestoresTheFourBlocks) {
  GAME_SETTINGS& g = GameMode_Settings();
  for (int32_t i = 0; i < GAMEMODE_GENERAL_BLOCK_SIZE; ++i) g.general[i] = static_cast<uint8_t>(i * 31 + 5);
  for (int32_t i = 0; i < GAMEMODE_FRANCHISE_BLOCK_SIZE; ++i) g.franchise[i] = static_cast<uint8_t>(i * 17 + 1);
  for (int32_t i = 0; i < GAMEMODE_FRONT_END_BLOCK_SIZE; ++i) g.front_end[i] = static_cast<uint8_t>(i * 11 + 3);
  for (int32_t i = 0; i < GAMEMODE_MATCH_BLOCK_SIZE; ++i) g.match[i] = static_cast<uint8_t>(i * 29 + 7);
  // The words the program itself owns: pointer words, the preset, the
  // uniforms of the two teams.
  GSF::WriteWord(g.general, 20, 0);
  GSF::WriteWord(g.franchise, 56, 0);
  GSF::WriteWord(g.front_end, 24, 0);
  GSF::WriteWord(g.match, 40, 2);
  GSF::WriteWord(g.match, 44, 1);
  GSF::WriteWord(g.match, 48, 0);
  GAME_SETTINGS before = g;
  std::vector<uint8_t> section = Section();

  std::memset(g.general, 0x5A, sizeof g.general);
  std::memset(g.franchise, 0x5A, sizeof g.franchise);
  std::memset(g.front_end, 0x5A, sizeof g.front_end);
  std::memset(g.match, 0x5A, sizeof g.match);
  GSF::WriteWord(g.general, 20, 0);
  GSF::WriteWord(g.franchise, 56, 0);
  GSF::WriteWord(g.front_end, 24, 0);
  GSF::WriteWord(g.match, 424, 0);
  std::fill(audio.begin(), audio.end(), 0);
  std::fill(edit.begin(), edit.end(), 0);
  ASSERT_EQ(GameMode_ReadSettingsBlock(section.data()), 1);

  EXPECT_EQ(0, std::memcmp(g.match, before.match, sizeof g.match));
  EXPECT_EQ(0, std::memcmp(g.franchise, before.franchise, sizeof g.franchise));
  EXPECT_EQ(0, std::memcmp(g.front_end, before.front_end, sizeof g.front_end));
  EXPECT_EQ(GSF::ReadWord(g.general, 284), 2);
  EXPECT_EQ(GSF::ReadWord(g.general, 280), 1);
  GSF::WriteWord(g.general, 284, GSF::ReadWord(before.general, 284));
  GSF::WriteWord(g.general, 280, GSF::ReadWord(before.general, 280));
  EXPECT_EQ(0, std::memcmp(g.general, before.general, sizeof g.general));
  EXPECT_EQ(0, std::memcmp(section.data() + 4452, audio.data(), audio.size()));
  EXPECT_EQ(0, std::memcmp(section.data() + 19648, edit.data(), edit.size()));
  EXPECT_EQ(GameMode_GetHomeTeam(), RosterData_GetTeam(3));
  EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_GetTeam(4));
  EXPECT_EQ(GameMode_GetVenue(), RosterData_GetStadium(2));
}

// The pointer words of the general, franchise and front-end blocks are
// never taken from a file, nor are the detail words without a
// configuration.
TEST_F(SettingsSections, PointerWordsAndDetailWordsKeepTheirLiveValues) {
  GAME_SETTINGS& g = GameMode_Settings();
  std::vector<uint8_t> section = Section();
  Put(section.data(), 440 + 20, 0xDEAD0001u);
  Put(section.data(), GAMEMODE_SECTION_FRANCHISE + 56, 0xDEAD0002u);
  Put(section.data(), GAMEMODE_SECTION_FRONT_END + 24, 0xDEAD0003u);
  Put(section.data(), 440 + 284, 9);
  GameMode_SetSectionServices(nullptr);
  GSF::WriteWord(g.general, 284, 1);
  std::vector<uint8_t> short_section(GameMode_GetSettingsBlockSize());
  std::memcpy(short_section.data(), section.data(), GAMEMODE_SECTION_FOREIGN);
  GameMode_ReadSettingsBlock(short_section.data());
  EXPECT_EQ(GSF::ReadWord(g.general, 20), 0);
  EXPECT_EQ(GSF::ReadWord(g.franchise, 56), 0);
  EXPECT_EQ(GSF::ReadWord(g.front_end, 24), 0);
  EXPECT_EQ(GameMode_GetOnlineFranchise(), nullptr);
  EXPECT_EQ(GameMode_GetPlayerDetailLevel(), 1);
}

TEST_F(SettingsSections, UnlockFlag57IsNeverClearedByAReadOutsideANetworkGame) {
  GAME_SETTINGS& g = GameMode_Settings();
  GSF::WriteWord(g.match, 424, 0);
  std::vector<uint8_t> section = Section();
  std::vector<uint8_t> snapshot(GameMode_GetSnapshotSize());
  GameMode_WriteSettingsSnapshot(snapshot.data());
  GSF::WriteWord(g.match, 424, 1);
  GameMode_ReadSettingsBlock(section.data());
  EXPECT_EQ(GameMode_GetUnlockFlag(57), 1);
  GameMode_ReadSettingsSnapshot(snapshot.data());
  EXPECT_EQ(GameMode_GetUnlockFlag(57), 1);
  // In a network game the file's flag stands.
  GameMode_SetNetworkGame(1);
  GameMode_ReadSettingsBlock(section.data());
  GameMode_SetNetworkGame(0);
  EXPECT_EQ(GSF::ReadWord(g.match, 424), 0);
}

TEST_F(SettingsSections, UserEntriesPackTheirWordsAndReadFourBitWordsSigned) {
  struct CASE {
    float assist;
    int32_t role;
    uint32_t packed_assist;
    float read_assist;
    int32_t read_role;
  };
  const CASE cases[] = {
      {1.0f, 9, 255, 1.0f, -7},
      {0.5f, 7, 127, 127.0f / 255.0f, 7},
      {0.0f, -8, 0, 0.0f, -8},
      {2.0f, -1, 255, 1.0f, -1},
  };
  for (const CASE& c : cases) {
    USER_SETUP* u = GameMode_GetUserSetup(4);
    *u = USER_SETUP{};
    u->side = 2;
    u->menu_side = 1;
    u->scheme = 3;
    u->word3 = 5;
    u->role = c.role;
    u->word10 = 1;
    u->assist = c.assist;
    u->word13 = 1;
    u->vibration = 1;
    uint8_t record[GAMEMODE_PLAY_SETUP_RECORD_SIZE] = {};
    GameMode_PackUserSetup(4, 6, record);
    const uint8_t* entry = record + 8 + 24 * 6;
    EXPECT_EQ(Word(entry, 4) & 255u, c.packed_assist);
    EXPECT_EQ(Word(entry, 0) >> 6 & 15u, static_cast<uint32_t>(c.role) & 15u);
    EXPECT_EQ(Word(entry, 0) >> 25, 0u);
    EXPECT_EQ(Word(entry, 4) >> 14, 0u);
    GameMode_UnpackUserSetup(7, 6, record);
    const USER_SETUP* r = GameMode_GetUserSetup(7);
    EXPECT_EQ(r->role, c.read_role);
    EXPECT_EQ(r->assist, c.read_assist);
    EXPECT_EQ(r->side, 2);
    EXPECT_EQ(r->menu_side, 1);
    EXPECT_EQ(r->scheme, 3);
    EXPECT_EQ(r->word3, 1);
    EXPECT_EQ(r->word10, 1);
    EXPECT_EQ(r->word13, 1);
    EXPECT_EQ(r->word12, 0);
    EXPECT_EQ(r->vibration, 1);
  }
  // A section written again after a read packs the same assist byte.
  for (uint32_t n = 0; n < 256; ++n) {
    uint8_t record[GAMEMODE_PLAY_SETUP_RECORD_SIZE] = {};
    Put(record, 8 + 4, n);
    GameMode_UnpackUserSetup(2, 0, record);
    GameMode_PackUserSetup(2, 1, record);
    ASSERT_EQ(Word(record, 8 + 24 + 4), n);
  }
}

// What a file holds that names nothing here reads as the default.
TEST_F(SettingsSections, OutOfRangeValuesReadAsTheirDefaults) {
  TEAMDATA* kept = RosterData_GetTeam(7);
  TEAMDATA* away = GameMode_GetAwayTeam();
  std::vector<uint8_t> section = Section();
  Put(section.data(), 40, 7);         // slider preset
  Put(section.data(), 440 + 192, 9);  // audio preset
  std::memset(section.data() + 440 + 3520, 'x', 20);
  const uint32_t setup = Word(Setup(section), 0);
  const uint32_t unknown_venue = 1000;
  const uint32_t unknown_team = 200;
  Put(Setup(section), 0, (setup & 0x1FE00000u) | unknown_venue | unknown_team << 13);
  Put(Setup(section), 4, 250u | 1u << 8);
  GameMode_SetHomeTeam(kept);
  const int32_t kept_default = GameMode_GetHomeUniform();
  GameMode_SetHomeUniform(kept_default + 1);
  STADIUMDATA* venue = RosterData_GetStadium(5);
  GameMode_SetVenue(venue);
  GameMode_ReadSettingsBlock(section.data());
  EXPECT_EQ(GameMode_GetSliderPreset(), 0);
  EXPECT_EQ(GameMode_GetAudioMode(), 0);
  EXPECT_EQ(std::strlen(GameMode_GetLoginName()), 16u);
  EXPECT_EQ(GameMode_GetHomeTeam(), kept);
  EXPECT_EQ(GameMode_GetHomeUniform(), kept_default);
  EXPECT_EQ(GameMode_GetAwayTeam(), away);
  EXPECT_EQ(GameMode_GetAwayUniform(), 1);
  EXPECT_EQ(GameMode_GetVenue(), venue);
}

// Entries find their users by profile id or name; an entry saved without a
// user goes only to a port with input.
TEST_F(SettingsSections, UnpackGivesEntriesToSignedInUsersThenToPortsWithInput) {
  users = {{42, u"Ann", 0}};
  port_of_slot[0] = 3;
  held[3] = 1;
  USER_SETUP* u0 = GameMode_GetUserSetup(0);
  u0->side = 1;
  u0->role = 2;
  USER_SETUP* u1 = GameMode_GetUserSetup(1);
  u1->side = 2;
  u1->role = 5;
  u1->record = &users[0];
  u1->second_record = &users[0];
  std::vector<uint8_t> section = Section();
  const uint8_t* entry1 = Setup(section) + 8 + 24;
  EXPECT_EQ(Word(entry1, 12), 42u);
  EXPECT_EQ(Word(entry1, 20), Util_HashWideString(u"Ann", KZHASH_NO_LIMIT));
  EXPECT_EQ(Word(Setup(section) + 8, 12), 0u);

  GameMode_ResetUserSetups();
  GameMode_UnpackPlaySetup(Setup(section));
  const USER_SETUP* port3 = GameMode_GetUserSetup(3);
  EXPECT_EQ(port3->side, 2);
  EXPECT_EQ(port3->role, 5);
  EXPECT_EQ(port3->record, &users[0]);
  EXPECT_EQ(port3->second_record, &users[0]);
  // Entries keep their options in their own set-ups, unassigned.
  EXPECT_EQ(GameMode_GetUserSetup(0)->role, 2);
  EXPECT_EQ(GameMode_GetUserSetup(0)->side, 0);
  EXPECT_EQ(GameMode_GetUserSetup(1)->side, 0);
  EXPECT_EQ(GameMode_GetUserSetup(1)->record, nullptr);

  // A signed-in user whose entry is gone takes, with input, the first
  // unclaimed entry that has a side, here the one saved without a user.
  users[0].profile = 43;
  users[0].name = u"Bob";
  GameMode_ResetUserSetups();
  GameMode_UnpackPlaySetup(Setup(section));
  EXPECT_EQ(port3->side, 1);
  EXPECT_EQ(port3->role, 2);
  EXPECT_EQ(port3->record, &users[0]);
  EXPECT_EQ(port3->second_record, nullptr);
  // Without input nothing is assigned.
  held[3] = 0;
  GameMode_ResetUserSetups();
  GameMode_UnpackPlaySetup(Setup(section));
  EXPECT_EQ(port3->side, 0);
  EXPECT_EQ(port3->record, nullptr);
}

TEST_F(SettingsSections, TheSnapshotSetsByte96AndReadsTheCreatePlayerSectionLast) {
  GAME_SETTINGS& g = GameMode_Settings();
  GSF::WriteWord(g.general, 96, 0);
  std::vector<uint8_t> snapshot(GameMode_GetSnapshotSize());
  GameMode_WriteSettingsSnapshot(snapshot.data());
  std::fill(edit.begin(), edit.end(), 0);
  std::fill(audio.begin(), audio.end(), 0);
  ASSERT_EQ(GameMode_ReadSettingsSnapshot(snapshot.data()), 1);
  EXPECT_EQ(GSF::ReadWord(g.general, 96), 1);
  EXPECT_EQ(0, std::memcmp(snapshot.data() + 4028, audio.data(), audio.size()));
  EXPECT_EQ(0, std::memcmp(snapshot.data() + 26936, edit.data(), edit.size()));
  EXPECT_EQ(GameMode_ReadSettingsSnapshot(nullptr), 0);
}

}  // namespace settings_sections_test
