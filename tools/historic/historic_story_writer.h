// Writer of the historic story table file ("historic_stories.bin"): per
// matchup its story text ids, number, half-time image key and the featured
// player's file-name stem. The project's own default rows name no real
// player: stems "featured_player_NN" and text ids hashed from keys
// "HISTORIC_NN_FIRST", "HISTORIC_NN_LAST", ... The same bytes on every run.
#pragma once
#include <cstdint>
#include <vector>

#include "league/game_mode/season/historic_matchups.h"

void HistoricStoryWriter_FillDefaults(HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT]);
std::vector<uint8_t> HistoricStoryWriter_Build(const HISTORIC_STORY_ROW rows[HISTORIC_MATCHUP_COUNT]);
std::vector<uint8_t> HistoricStoryWriter_BuildDefault();
