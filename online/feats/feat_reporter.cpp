/*
 * Stubs that let game code report feats unconditionally: the reporter is null and the report
 * functions ignore their arguments.
 */
#include "online/feats/feat_reporter.h"

void* Online_GetFeatReporter() { return nullptr; }
void Online_ReportFiftyPointGame(void*, const PLAYERDATA*, const TEAMDATA*, int32_t) {}
void Online_ReportTripleDouble(void*, const PLAYERDATA*, const TEAMDATA*, int32_t, int32_t, int32_t, int32_t,
                               int32_t) {}
void Online_ReportThirtyFifteenGame(void*, const PLAYERDATA*, const TEAMDATA*, int32_t, int32_t) {}
