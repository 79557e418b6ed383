// One recorded frame at a time for tests of the objects that record
// themselves: the live recorder of replay_recording.h, with no hold left,
// records while a frame is open, and the record a channel wrote into the
// frame last closed is found by its two-character id.
#pragma once
#include <cstdint>
#include <cstring>

#include "engine/memory/window.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/support/replay_recording.h"

namespace recorded_frame {

struct RECORD {
  const uint8_t* payload = nullptr;
  uint32_t length = 0;
};

class RECORDED_FRAMES {
 public:
  RECORDED_FRAMES() {
    Replay_ClearCaptureHolds();
    replay_recording::SetRecording(1);
  }
  ~RECORDED_FRAMES() { replay_recording::SetRecording(0); }
  RECORDED_FRAMES(const RECORDED_FRAMES&) = delete;
  RECORDED_FRAMES& operator=(const RECORDED_FRAMES&) = delete;

  int32_t Begin(float seconds = 1.0f / 60.0f) { return Replay_BeginRecordedFrame(++value_, seconds); }
  int32_t End() { return Replay_EndRecordedFrame(); }
  // The channel's record in the last closed frame; none when it wrote none.
  static RECORD Find(uint16_t id) {
    const REPLAY_STREAM* s = Replay_GetLiveStream();
    if (!s || !s->frame_tail) return {};
    const uint8_t* r = static_cast<const uint8_t*>(Window_FromOffset(s->frame_tail)) + sizeof(REPLAY_FRAME);
    for (;;) {
      uint32_t h;
      std::memcpy(&h, r, 4);
      const uint32_t kind = Replay_RecordKind(h);
      if (kind == REPLAY_RECORD_WRAP) {
        r = static_cast<const uint8_t*>(Window_FromOffset(s->ring_start));
        continue;
      }
      if (kind == REPLAY_RECORD_FRAME || kind == REPLAY_RECORD_END || Replay_RecordWords(h) == 0) return {};
      if (Replay_RecordChannelId(h) == id) return {r + 4, Replay_RecordWords(h) * 4 - 4};
      r += Replay_RecordWords(h) * 4;
    }
  }

 private:
  uint32_t value_ = 0;
};

}  // namespace recorded_frame
