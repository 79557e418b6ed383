// The social-network feat reporter of the online services. There is no
// online service here: no reporter is given and every report is dropped.
// Main thread.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// Null: no reporter.
void* Online_GetFeatReporter();
void Online_ReportFiftyPointGame(void* reporter, const PLAYERDATA* match_player, const TEAMDATA* team,
                                 int32_t points);
void Online_ReportTripleDouble(void* reporter, const PLAYERDATA* match_player, const TEAMDATA* team, int32_t points,
                               int32_t assists, int32_t rebounds, int32_t steals, int32_t blocks);
void Online_ReportThirtyFifteenGame(void* reporter, const PLAYERDATA* match_player, const TEAMDATA* team,
                                    int32_t points, int32_t rebounds);
