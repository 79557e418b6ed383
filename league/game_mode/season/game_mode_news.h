// What the record book tells the league about a fallen record. A broken
// record becomes record news (GameMode_PostRecordNews, league_news.h): its
// category is the record-book kind (the record scope), its kind the label
// of the record's row, and its parts the record's team, the holder's team
// when it is another, the entry index, the scope, the holder and the value
// rounded to a whole number. A career milestone belongs to the career story,
// which keeps none yet, so that call does nothing. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// The record of entry index in a record scope 0..5 fell to player (of
// team) on the date with value; nothing for a scope or entry outside the
// record book.
void GameMode_ReportRecordBroken(int32_t entry, int32_t scope, const PLAYERDATA* player, const TEAMDATA* team,
                                 uint32_t date, float value);
// A career milestone code (25, 26, 27 and 15 come from the record book).
void GameMode_AddCareerMilestone(uint32_t date, int32_t code);
