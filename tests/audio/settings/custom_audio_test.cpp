// Custom arena audio: the defaults, team and player assignments with the
// all-teams key, freeing rows, the full player table's message box, the
// save block and what a damaged one loads as.
#include "audio/settings/custom_audio.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/system/audio_services.h"

namespace custom_audio_test {

struct TEAM {
  int32_t id;
};
const TEAM kTeams[] = {{3}, {17}, {0x7FF}};  // the last reads as -1: the id is a signed 11-bit field
std::vector<uint32_t> boxes;

class CustomAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    boxes.clear();
    AUDIO_SERVICES s = {};
    s.Team_GetId = [](const void* team) { return static_cast<const TEAM*>(team)->id; };
    s.GameMode_CountTeams = [](uint32_t list) { return list == 1 ? 2 : 0; };
    s.GameMode_GetTeamAt = [](uint32_t list, int32_t i) -> const void* { return list == 1 ? &kTeams[i] : nullptr; };
    s.RosterData_GetTable4Count = [] { return 12 + 30; };
    s.Main_ShowMessageBox = [](uint32_t text) { boxes.push_back(text); };
    services_ = s;
    Audio_SetServices(&services_);
    Audio_ResetCustomAudio();
  }
  void TearDown() override { Audio_SetServices(nullptr); }
  AUDIO_SERVICES services_;
};

TEST_F(CustomAudio, ResetGivesTheAllTeamsRowAndOneRowPerTeamAllEmpty) {
  ASSERT_EQ(Audio_CountCustomTeams(), 3);
  EXPECT_EQ(Audio_GetCustomTeamKey(0), AUDIO_CUSTOM_ALL_TEAMS);
  EXPECT_EQ(Audio_GetCustomTeamKey(1), 3);
  EXPECT_EQ(Audio_GetCustomTeamKey(2), 17);
  EXPECT_EQ(Audio_GetCustomTeamKey(3), -1);
  EXPECT_EQ(Audio_GetCustomTeamKey(-1), -1);
  EXPECT_EQ(Audio_CountCustomPlayers(), 0);
  for (int32_t n = 0; n < 3; ++n)
    for (int32_t g = 0; g < AUDIO_CUSTOM_GROUPS; ++g) EXPECT_EQ(Audio_GetCustomTeamCount(Audio_GetCustomTeamKey(n), g), 0);
  EXPECT_EQ(Audio_GetTeamAudioKey(&kTeams[2]), -1);
  EXPECT_EQ(Audio_GetTeamAudioKey(nullptr), -1);
  EXPECT_EQ(Audio_GetCustomTeamSlotCount(), 42);
}

TEST_F(CustomAudio, TheAllTeamsKeyAssignsEveryUsedRowAndPlaysFallBackToIt) {
  EXPECT_EQ(Audio_SetCustomTeamSound(AUDIO_CUSTOM_ALL_TEAMS, 2, 0xAAu), 1);
  EXPECT_EQ(Audio_GetCustomTeamSound(3, 2, 0), 0xAAu);
  EXPECT_EQ(Audio_GetCustomTeamSound(17, 2, 0), 0xAAu);
  EXPECT_EQ(Audio_SetCustomTeamSound(17, 2, 0xBBu), 1);
  EXPECT_EQ(Audio_GetCustomTeamSound(3, 2, 0), 0xAAu);
  EXPECT_EQ(Audio_GetCustomTeamSound(17, 2, 0), 0xBBu);
  // A value of 0 stores nothing, but a new key's row is claimed anyway.
  EXPECT_EQ(Audio_SetCustomTeamSound(40, 1, 0), 0);
  EXPECT_EQ(Audio_FindOrAddCustomTeam(40, 0), 3);
  EXPECT_EQ(Audio_FindOrAddCustomTeam(-1, 0), -1);
  EXPECT_EQ(Audio_SetCustomTeamSound(3, AUDIO_CUSTOM_GROUPS, 0xCCu), 0);
  EXPECT_EQ(Audio_ClearCustomTeamSound(AUDIO_CUSTOM_ALL_TEAMS, 2), 1);
  EXPECT_EQ(Audio_GetCustomTeamSound(17, 2, 0), 0u);
  EXPECT_EQ(Audio_ClearCustomTeamSound(99, 2), 0);
  // Reset leaves the group empty; play requests answer 0 and start nothing.
  Audio_SetCustomTeamSound(3, 5, 0xDDu);
  Audio_ResetCustomTeamSound(3, 5);
  EXPECT_EQ(Audio_GetCustomTeamCount(3, 5), 0);
  EXPECT_EQ(Audio_PlayCustomTeamSound(3, 5, -1), 0);
  EXPECT_EQ(Audio_IsCustomSoundPlaying(), 0);
  EXPECT_EQ(Audio_RampCustomAudio(nullptr, nullptr, 1.0f, 0.5f), 0);
  EXPECT_EQ(Audio_IsCustomAudioRamping(), 0);
}

TEST_F(CustomAudio, PlayerRowsAreFreedWithTheirLastAssignmentAndTheTableFills) {
  Audio_SetCustomPlayerSound(500, 0, 0x10u);
  Audio_SetCustomPlayerSound(500, 4, 0x11u);
  EXPECT_EQ(Audio_ClearCustomPlayerSound(500, 0), 1);
  EXPECT_EQ(Audio_CountCustomPlayers(), 1);  // one of several cleared: kept
  EXPECT_EQ(Audio_ClearCustomPlayerSound(500, 4), 1);
  EXPECT_EQ(Audio_CountCustomPlayers(), 0);  // the last: freed
  EXPECT_EQ(Audio_ClearCustomPlayerSound(500, 4), 0);

  // Used rows 0 and 5, rows 1-4 freed: the second used key is row 5's.
  for (int32_t k = 0; k < 6; ++k) Audio_SetCustomPlayerSound(1000 + k, 0, 0x20u + k);
  for (int32_t k = 1; k < 5; ++k) Audio_RemoveCustomPlayer(1000 + k);
  EXPECT_EQ(Audio_GetCustomPlayerKey(1), 1005);

  for (int32_t k = 0; Audio_CountCustomPlayers() < AUDIO_CUSTOM_PLAYER_ROWS; ++k)
    ASSERT_EQ(Audio_SetCustomPlayerSound(2000 + k, 1, 0x30u), 1);
  std::vector<uint8_t> before(AUDIO_CUSTOM_SAVE_SIZE), after(AUDIO_CUSTOM_SAVE_SIZE);
  Audio_SaveCustomAudio(before.data());
  EXPECT_EQ(Audio_SetCustomPlayerSound(9999, 1, 0x40u), 0);  // the 101st
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], AUDIO_CUSTOM_PLAYERS_FULL_TEXT);
  Audio_SaveCustomAudio(after.data());
  EXPECT_EQ(before, after);
}

TEST_F(CustomAudio, TheSaveBlockRoundTripsAndADamagedCountLoadsAsNone) {
  Audio_SetCustomTeamSound(17, 13, 0xFEEDu);
  Audio_SetCustomPlayerSound(77, 6, 0xC0DEu);
  std::vector<uint8_t> block(Audio_GetCustomAudioSaveSize());
  ASSERT_EQ(block.size(), 15196u);
  Audio_SaveCustomAudio(block.data());
  // Team rows first (row 2 is team 17), then the player rows, little-endian.
  const uint8_t* team17 = block.data() + 2 * AUDIO_CUSTOM_ROW_SIZE;
  EXPECT_EQ(team17[0], 17);
  EXPECT_EQ(team17[4 + 8 * 13], 1);
  EXPECT_EQ(team17[8 + 8 * 13] | team17[9 + 8 * 13] << 8, 0xFEED);
  const uint8_t* player0 = block.data() + AUDIO_CUSTOM_TEAM_ROWS * AUDIO_CUSTOM_ROW_SIZE;
  EXPECT_EQ(player0[0], 77);

  Audio_ResetCustomAudio();
  Audio_LoadCustomAudio(block.data());
  EXPECT_EQ(Audio_GetCustomTeamSound(17, 13, 0), 0xFEEDu);
  EXPECT_EQ(Audio_GetCustomPlayerSound(77, 6, 0), 0xC0DEu);
  std::vector<uint8_t> again(block.size());
  Audio_SaveCustomAudio(again.data());
  EXPECT_EQ(again, block);

  // A count of 2 or -1 from a save means no assignment; keys and values stay.
  block[2 * AUDIO_CUSTOM_ROW_SIZE + 4 + 8 * 13] = 2;
  std::memset(&block[AUDIO_CUSTOM_TEAM_ROWS * AUDIO_CUSTOM_ROW_SIZE + 4 + 8 * 6], 0xFF, 4);
  Audio_LoadCustomAudio(block.data());
  EXPECT_EQ(Audio_GetCustomTeamCount(17, 13), 0);
  EXPECT_EQ(Audio_GetCustomPlayerCount(77, 6), 0);
  EXPECT_EQ(Audio_GetCustomPlayerKey(0), 77);
  Audio_SaveCustomAudio(again.data());
  EXPECT_EQ(again[2 * AUDIO_CUSTOM_ROW_SIZE + 8 + 8 * 13], 0xED);
  Audio_LoadCustomAudio(nullptr);  // nothing
}

}  // namespace custom_audio_test
