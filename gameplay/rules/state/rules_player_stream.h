// The rules code's per-player record in the synchronisation and save
// streams of the per-game states. The counters before the court-time timer
// travel as they lie in memory (the record's own little-endian layout);
// the timer is the rules code's running clock and stays where it is.
// Mode 0 writes, mode 1 reads, other modes only advance. Main thread only.
#pragma once
#include <cstdint>

struct TEAMAI_STREAM;
struct PLAYER_RULES_RECORD;

// The bytes one record takes in a stream.
uint32_t Rules_GetPlayerRecordStreamSize();
// 1; 0 when fewer bytes than the size are left (nothing moves) or for a
// null stream or record.
int32_t Rules_SerializePlayerRecord(TEAMAI_STREAM* stream, PLAYER_RULES_RECORD* record);
