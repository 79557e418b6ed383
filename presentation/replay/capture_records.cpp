/*
 * Keeps a fixed table of replay records looked up by object pointer. The per-frame update first
 * expires old records and then stamps the start and end of the rest, so an expired record is not
 * stamped. The value and parameter queries answer from the first active record in table order,
 * which need not be the one Replay_FindNewestCaptureRecord returns.
 */
#include "presentation/replay/capture_records.h"

#include <cstring>

#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/replay/director_events.h"

namespace capture_records_local {

REPLAY_CAPTURE_RECORD records[REPLAY_CAPTURE_RECORDS];

const REPLAY_CAPTURE_RECORD* Find(const void* object) {
  if (!object) return nullptr;
  for (const REPLAY_CAPTURE_RECORD& r : records)
    if ((r.flags & REPLAY_CAPTURE_ACTIVE) && r.object == object) return &r;
  return nullptr;
}

// The signed field of `width` bits at `shift`.
int32_t Field(uint32_t word, uint32_t shift, uint32_t width) {
  const uint32_t v = (word >> shift) & ((1u << width) - 1u);
  // Flipping the sign bit and subtracting it extends the sign: for 4 bits, 15 becomes 7 - 8 = -1
  // and 7 becomes 15 - 8 = 7. The width must be 1 to 31.
  const uint32_t sign = 1u << (width - 1);
  return static_cast<int32_t>(v ^ sign) - static_cast<int32_t>(sign);
}

int32_t Param(const void* object, uint32_t shift, uint32_t width) {
  const REPLAY_CAPTURE_RECORD* r = Find(object);
  return r ? Field(r->parameters, shift, width) : 0;
}

}  // namespace capture_records_local

namespace CRL = capture_records_local;

REPLAY_CAPTURE_RECORD* Replay_GetCaptureRecords() { return CRL::records; }

const REPLAY_CAPTURE_RECORD* Replay_FindNewestCaptureRecord(const void* object) {
  if (!object) return nullptr;
  const REPLAY_CAPTURE_RECORD* newest = nullptr;
  for (const REPLAY_CAPTURE_RECORD& r : CRL::records)
    if ((r.flags & REPLAY_CAPTURE_ACTIVE) && r.object == object && (!newest || r.start_time > newest->start_time))
      newest = &r;
  return newest;
}

int32_t Replay_GetCaptureRecordValue(const void* object) {
  const REPLAY_CAPTURE_RECORD* r = CRL::Find(object);
  return r ? r->value : 0;
}
// Four bits give -8 to 7, the six bits of the other two -32 to 31; 0 also stands for no active
// record.
int32_t Replay_GetCaptureRecordParam1(const void* object) { return CRL::Param(object, 1, 4); }
int32_t Replay_GetCaptureRecordParam2(const void* object) { return CRL::Param(object, 5, 6); }
int32_t Replay_GetCaptureRecordParam3(const void* object) { return CRL::Param(object, 11, 6); }

void Replay_ClearCaptureRecords() { std::memset(CRL::records, 0, sizeof CRL::records); }

float Replay_GetReplayWindowLength() { return 10.0f; }

void Replay_ExpireCaptureRecords(float now) {
  // The expiry test adds a second to this window: at time 30 with a window of 10, records started
  // at 19 or earlier go.
  const float window = Overlay_IsPresentationBlocked() ? REPLAY_CAPTURE_BLOCKED_WINDOW : Replay_GetReplayWindowLength();
  for (REPLAY_CAPTURE_RECORD& r : CRL::records)
    if ((r.flags & REPLAY_CAPTURE_ACTIVE) && r.start_time <= now - window - 1.0f) r.flags &= ~REPLAY_CAPTURE_ACTIVE;
}

void Replay_UpdateCaptureRecords() {
  const float now = Replay_GetElapsedTime();
  Replay_ExpireCaptureRecords(now);
  for (REPLAY_CAPTURE_RECORD& r : CRL::records) {
    if (!(r.flags & REPLAY_CAPTURE_ACTIVE)) continue;
    if (!(r.flags & REPLAY_CAPTURE_START_PASSED) && now >= r.start_time) {
      // The stamp also restarts the record's age, as expiry counts from start_time.
      r.start_time = now;
      r.flags |= REPLAY_CAPTURE_START_PASSED;
    }
    // An open record (end -1) is stamped at once.
    if (!(r.flags & REPLAY_CAPTURE_END_PASSED) && now >= r.end_time) {
      r.end_time = now;
      r.flags |= REPLAY_CAPTURE_END_PASSED;
    }
  }
}
