// The synchronised record of the current network match: the options both
// machines agree on. A record exists only while a network match is set up
// or played; no operation here sets one up yet, so there is none.
// Main thread only.
#pragma once
#include <cstdint>

// Twelve little-endian words; the settings use the fields at bytes 0, 4,
// 8, 20, 24, 28, 32, 36, 40 and 44.
struct ONLINE_SYNCED_MATCH_RECORD {
  int32_t words[12];
};
static_assert(sizeof(ONLINE_SYNCED_MATCH_RECORD) == 48, "synced match record");

// Null when no network match record exists.
ONLINE_SYNCED_MATCH_RECORD* Online_SyncedMatchRecord();

// Records a game event for the network match's peer; without a network
// match there is nothing to record it in.
void Online_RecordGameEvent(int32_t event);
