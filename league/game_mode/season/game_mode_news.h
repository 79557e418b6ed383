// What the record book tells the league about a fallen record: a broken
// record would become a news item (GameMode_PostRecordNews, league_news.h)
// and a career milestone would be kept with the career player's record.
// Neither report is passed on yet, so both calls do nothing. Main thread
// only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// The record of entry index in a record scope 0..5 fell to player (of
// team) on the date with value.
void GameMode_ReportRecordBroken(int32_t entry, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                 uint32_t date, float value);
// A career milestone code (25, 26, 27 and 15 come from the record book).
void GameMode_AddCareerMilestone(uint32_t date, int32_t code);
