// The league's own handlers of dated league events: the daily roster step
// (type 12), the daily news step (20, league_news.cpp), the player news
// follow-up of an injury (26), the career paycheck (39) and the career
// services' months (40-42, career_money.cpp). The daily roster step
// (injuries.h) queues its next run for the following day and runs the
// daily step of every league team and of every player without a team; the
// player news follow-up reports its event done and queues nothing. Main
// thread.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

int32_t GameMode_RunDailyRosterStep(LEAGUE_DATE date, int32_t parameter, void* context);
int32_t GameMode_RunDailyNewsEvent(LEAGUE_DATE date, int32_t parameter, void* context);
int32_t GameMode_PostPlayerNewsById(LEAGUE_DATE date, int32_t parameter, void* context);
int32_t GameMode_OnCareerPaycheck(LEAGUE_DATE date, int32_t parameter, void* context);
// Service 0..2 is event type 40..42.
int32_t GameMode_OnCareerServiceMonth(int32_t service, LEAGUE_DATE date, int32_t parameter, void* context);
