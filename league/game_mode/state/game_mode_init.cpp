#include "league/game_mode/state/game_mode_init.h"

#include "league/game_mode/career/career_accomplishments.h"
#include "league/game_mode/career/career_draft_projection.h"
#include "league/game_mode/career/career_goals.h"
#include "league/game_mode/career/career_tables.h"
#include "league/game_mode/career/career_topics.h"
#include "league/game_mode/season/game_day.h"
#include "league/game_mode/state/league_header.h"

namespace game_mode_init_local {
int32_t scale_level = 0;
}  // namespace game_mode_init_local

void GameMode_InitDataManager() { GameMode_ClearLeagueHeader(); }
// The table files of the data set; a missing or damaged one leaves the
// tables as nothing was given.
void GameMode_InitLeagueManager() {
  GameMode_LoadCareerTables();
  GameMode_LoadAccomplishmentTable();
  GameMode_LoadDraftProjection();
  GameMode_LoadTopicTable();
  GameMode_LoadCoachGoalTables();
  GameMode_LoadSpecialVenueFile(GAMEMODE_SPECIAL_VENUE_FILE);
}
// The synced view is the online services' match record, handed down in the
// settings services: nothing of the league's to prepare.
void GameMode_InitSettingsSync() {}
void GameMode_SetScaleLevel(int32_t, int32_t, int32_t level) { game_mode_init_local::scale_level = level; }
int32_t GameMode_GetScaleLevel() { return game_mode_init_local::scale_level; }
