// Frame animations on hostile bytes, opened and played as the signature
// slots play them: the first frame, then steps of time through every frame.
// Each decode stays inside the data and the picture buffer (the sanitizers
// see a byte past either), and a failed decode stops the play.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "presentation/overlay/media/flic_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (4u << 20)) return 0;
  // The reader reads in place: an exact copy lets the sanitizers see a read past the end.
  std::vector<uint8_t> bytes(data, data + size);
  OVERLAY_FLIC reader;
  Overlay_InitFlic(&reader);
  if (!Overlay_OpenFlic(&reader, bytes.data(), uint32_t(bytes.size()))) return 0;
  const int32_t width = Overlay_GetFlicWidth(&reader), height = Overlay_GetFlicHeight(&reader);
  // Pictures larger than this only cost the fuzzer time.
  if (int64_t(width) * height > 512 * 512) return 0;
  const int32_t pitch = width + int32_t(size % 3);
  std::vector<uint8_t> buffer(size_t(pitch) * size_t(height));
  uint8_t* picture = buffer.empty() ? nullptr : buffer.data();
  float dt = 0.0f;
  for (int step = 0; step < 400; ++step) {
    const int32_t more = Overlay_PlayFlic(&reader, picture, dt, pitch);
    if (more != 0 && more != 1) std::abort();
    if (!more) break;
    dt = 0.02f * float(1 + step % 7);
  }
  return 0;
}
