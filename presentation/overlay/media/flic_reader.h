// The frame-animation reader's record and its operations, at their least:
// the reader clears and opens nothing (every open is refused), so no
// animated picture is decoded and nothing that plays one is shown. The
// record keeps the fields the whole reader keeps.
//
// Main thread.
#pragma once
#include <cstdint>

struct OVERLAY_FLIC {
  const uint8_t* header;  // the animation's file header; null when nothing is open
  uint32_t size_word;
  float frame_time;  // seconds
  const uint8_t* frame;
  const uint8_t* decode_frame;
  float total;
  float accumulated;
  int32_t frame_index;
  int32_t first_frame;  // 1 until the first frame is decoded
};

// Every field cleared, the first-frame flag set.
void Overlay_InitFlic(OVERLAY_FLIC* reader);
void Overlay_ResetFlic(OVERLAY_FLIC* reader);
// 1 when the data was taken; the reader is cleared otherwise.
int32_t Overlay_OpenFlic(OVERLAY_FLIC* reader, const void* data, uint32_t size_word);
// 0 once the last frame is reached (or nothing is open), else 1.
int32_t Overlay_PlayFlic(OVERLAY_FLIC* reader, uint8_t* buffer, float dt, int32_t pitch);
