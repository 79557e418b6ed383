#include "presentation/overlay/media/flic_reader.h"

void Overlay_InitFlic(OVERLAY_FLIC* reader) {
  if (!reader) return;
  *reader = OVERLAY_FLIC{};
  reader->first_frame = 1;
}

void Overlay_ResetFlic(OVERLAY_FLIC* reader) { Overlay_InitFlic(reader); }

// No frame decoder exists, so no data is taken: a caller sees an animation
// it cannot open rather than a blank one.
int32_t Overlay_OpenFlic(OVERLAY_FLIC* reader, const void* data, uint32_t size_word) {
  (void)data;
  (void)size_word;
  Overlay_InitFlic(reader);
  return 0;
}

// Nothing is ever open, so there is no frame to reach.
int32_t Overlay_PlayFlic(OVERLAY_FLIC* reader, uint8_t* buffer, float dt, int32_t pitch) {
  (void)reader;
  (void)buffer;
  (void)dt;
  (void)pitch;
  return 0;
}
