#include <gtest/gtest.h>

#include "league/game_mode/career/career_data.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "modes/career/career_scenes.h"

namespace career_scenes_test {

class CareerScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    GameMode_ClearLeagueHeader();
    GameMode_ResetCareerState();
    GameMode_SetLeagueMode(3);
  }
  void TearDown() override {
    GameMode_SetCareerDataServices(nullptr);
    GameMode_ResetCareerState();
    Career_ClearSceneRecord();
    GameMode_ClearLeagueHeader();
  }
};

TEST_F(CareerScenes, StageAdvanceStopsAtFiveAndStartsTheLeagueSeasons) {
  GameMode_SetCareerStage(3);
  GameMode_SetGamesPlayed(6);
  GameMode_SetActionCount(2);
  GameMode_SetActionsLeft(0);
  Career_AdvanceStage(nullptr);
  EXPECT_EQ(GameMode_GetCareerStage(), 4);
  EXPECT_EQ(GameMode_GetGamesPlayed(), 0);
  EXPECT_EQ(GameMode_GetActionCount(), 0);
  EXPECT_EQ(GameMode_GetActionsLeft(), 3);
  Career_AdvanceStage(nullptr);
  Career_AdvanceStage(nullptr);
  EXPECT_EQ(GameMode_GetCareerStage(), 5);
}

// A target above the last stage must end the raise there, not loop.
TEST_F(CareerScenes, RaisingToATargetAboveFiveEndsAtFive) {
  CAREER_DATA_SERVICES s = {};
  s.advance_stage = Career_AdvanceStage;
  GameMode_SetCareerDataServices(&s);
  GameMode_SetCareerStage(1);
  GameMode_SetTargetStage(7);
  GameMode_RaiseStageToTarget(nullptr);
  EXPECT_EQ(GameMode_GetCareerStage(), 5);
}

TEST_F(CareerScenes, SetUpMarksTheSceneRecordUnlessPrebuilt) {
  GameMode_SetPrebuiltFlag(1);
  Career_SetUpScenes();
  EXPECT_EQ(Career_IsSceneRecordActive(), 0);
  GameMode_SetPrebuiltFlag(0);
  Career_SetUpScenes();
  EXPECT_EQ(Career_IsSceneRecordActive(), 1);
  Career_ClearSceneRecord();
  EXPECT_EQ(Career_IsSceneRecordActive(), 0);
}

TEST_F(CareerScenes, CareerLogKeepsAThousandEntriesAndRefusesABadCount) {
  Career_ClearSceneTables();
  for (int32_t i = 0; i < CAREER_LOG_CAPACITY + 1; ++i) Career_AppendEvent(7, 13, i, 5, 9);
  const CAREER_SCENE_TABLES* t = Career_GetSceneTables();
  ASSERT_EQ(t->log_count, CAREER_LOG_CAPACITY);
  EXPECT_EQ(t->log[CAREER_LOG_CAPACITY - 1].conference, CAREER_LOG_CAPACITY - 1) << "the 1001st is dropped";
  EXPECT_EQ(t->log[0].kind, 13);
  EXPECT_EQ(t->log[0].date, 9u);

  CAREER_SCENE_TABLES saved = *t;
  EXPECT_EQ(Career_ValidateSceneTables(&saved), 1);
  for (const int32_t bad : {-1, CAREER_LOG_CAPACITY + 1}) {
    saved.log_count = bad;
    EXPECT_EQ(Career_ValidateSceneTables(&saved), 0) << bad;
    Career_ReadSceneTables(&saved);
    EXPECT_EQ(Career_GetSceneTables()->log_count, CAREER_LOG_CAPACITY) << "refused tables are not applied";
  }
  Career_ClearSceneTables();
}

}  // namespace career_scenes_test
