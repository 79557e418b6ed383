/*
 * Reports no record, so callers must handle null, and drops events.
 */
#include "online/match/synced_match.h"

ONLINE_SYNCED_MATCH_RECORD* Online_SyncedMatchRecord() { return nullptr; }

void Online_RecordGameEvent(int32_t) {}
