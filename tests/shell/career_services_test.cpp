/*
 * Fills the career save sections with marker bytes, writes them into one block and checks that
 * each marker lands at its section's offset. It then clears the live state, loads the block and
 * writes a second one that must match the first. Main_InstallCareerServices has to run first. The
 * sections and services are process-wide, so the test ends by detaching and clearing them.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "league/game_mode/career_accomplishments.h"
#include "league/game_mode/career_postgame.h"
#include "league/game_mode/career_state.h"
#include "league/game_mode/career_topics.h"
#include "modes/career/career_scenes.h"
#include "script/bind/career_values.h"
#include "shell/main/career_services.h"

namespace career_services_test {

// The sections held above the league travel in the block at their offsets.
TEST(CareerServices, InstalledSectionsSaveAndLoadThroughTheBlock) {
  Main_InstallCareerServices();
  std::vector<uint8_t> tables(CAREER_SCENE_TABLES_SIZE, 0), room(CAREER_DRAFT_ROOM_SIZE, 0),
      values(SCRIPTBIND_CAREER_VALUES_SIZE, 0);
  tables[20003] = 0x31;
  room[5] = 0x32;
  values[203] = 0x33;
  Career_ReadSceneTables(tables.data());
  Career_ReadDraftRoomScene(room.data());
  ScriptBind_ReadCareerValues(values.data());
  GameMode_SetAccomplishmentCounter(3, 0x34);
  GameMode_ResetCareerTopicState();
  GameMode_GetCareerTopicState()->win_streak = 0x35;
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_SCENES] + 20003], 0x31);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_DRAFT_ROOM] + 5], 0x32);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_SCRIPT] + 203], 0x33);
  // Counter 3 starts 3 * 4 = 12 bytes into counters, and on a little-endian machine its low byte,
  // 0x34, comes first.
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_ACCOMPLISHMENTS] +
                  offsetof(ACCOMPLISHMENT_STATE, counters) + 12],
            0x34);
  EXPECT_EQ(block[CAREER_SECTION_OFFSETS[CAREER_SECTION_TOPICS] + offsetof(CAREER_TOPIC_STATE, win_streak)], 0x35);

  // With the live state cleared here, whatever the getters and the second write show later came
  // out of the block.
  Career_ClearSceneTables();
  Career_ResetDraftRoomScene();
  ScriptBind_ClearCareerValues();
  // The career start's reset is the accomplishments' own.
  GameMode_GetCareerStateServices().reset_accomplishments();
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(3), 0);
  GameMode_ResetCareerTopicState();
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(GameMode_GetAccomplishmentCounter(3), 0x34);
  EXPECT_EQ(GameMode_GetCareerTopicState()->win_streak, 0x35);
  std::vector<uint8_t> again(block.size());
  GameMode_WriteCareerSave(again.data());
  // Scene tables, draft room and script values are not queried after the load; comparing the whole
  // blocks is what shows that their bytes came back.
  EXPECT_EQ(again, block);

  GameMode_SetCareerStateServices(nullptr);
  GameMode_SetAccomplishmentServices(nullptr);
  GameMode_SetTopicServices(nullptr);
  GameMode_SetCareerPostGameServices(nullptr);
  GameMode_ResetAccomplishments();
  GameMode_ResetCareerTopicState();
  // The loop starts at 1, so section 0 stays as it is.
  for (int32_t s = 1; s < CAREER_SECTION_COUNT; ++s) GameMode_SetCareerSaveSection(s, nullptr);
  Career_ClearSceneTables();
  Career_ResetDraftRoomScene();
  ScriptBind_ClearCareerValues();
}

}  // namespace career_services_test
