#include "league/game_mode/season/game_mode_news.h"

void GameMode_ReportRecordBroken(int32_t, int32_t, const PLAYERDATA*, const TEAMDATA*, uint32_t, float) {}
void GameMode_AddCareerMilestone(uint32_t, int32_t) {}
