// The replay capture's record table: 16 records, each one recent happening
// on an object (its kind and channel, a 16-bit value, three small signed
// parameters, when it began and ended). The script runtime reads an
// object's record through the queries; the match clears the table at its
// start and end and steps it every frame: records older than the replay
// window expire, and each record's start and end are stamped with the
// replay clock once it passes them. The capture that opens records is the
// replay stream's (not recorded yet), so in a match the table stays empty.
// Main thread.
#pragma once
#include <cstdint>

struct TEAMDATA;

constexpr int32_t REPLAY_CAPTURE_RECORDS = 16;
constexpr uint32_t REPLAY_CAPTURE_KIND_MASK = 0xFu;        // bits 0-3
constexpr uint32_t REPLAY_CAPTURE_CHANNEL_SHIFT = 4;       // bits 4-11
constexpr uint32_t REPLAY_CAPTURE_START_PASSED = 0x1000u;
constexpr uint32_t REPLAY_CAPTURE_END_PASSED = 0x2000u;
constexpr uint32_t REPLAY_CAPTURE_ACTIVE = 0x4000u;
// While the presentation blocks play, records expire after this long.
constexpr float REPLAY_CAPTURE_BLOCKED_WINDOW = 8.0f;

struct REPLAY_CAPTURE_RECORD {
  uint32_t flags;
  uint16_t value;
  // Parameter 1 in bits 1-4, 2 in bits 5-10, 3 in bits 11-16, each signed.
  uint32_t parameters;
  float start_time;
  float end_time;  // -1 while open
  const void* object;
  const TEAMDATA* team;  // the actor's team (players and bench players)
};

REPLAY_CAPTURE_RECORD* Replay_GetCaptureRecords();
// The object's active record with the latest start time (the first of
// equals), null when none.
const REPLAY_CAPTURE_RECORD* Replay_FindNewestCaptureRecord(const void* object);
int32_t Replay_GetCaptureRecordValue(const void* object);
int32_t Replay_GetCaptureRecordParam1(const void* object);
int32_t Replay_GetCaptureRecordParam2(const void* object);
int32_t Replay_GetCaptureRecordParam3(const void* object);
void Replay_ClearCaptureRecords();
// The two steps below, with the replay clock.
void Replay_UpdateCaptureRecords();
void Replay_ExpireCaptureRecords(float now);
// The replay window: the replay stream's length, at least 10 s. No replay
// stream is recorded yet, so it is the least, 10 s.
float Replay_GetReplayWindowLength();
