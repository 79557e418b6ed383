// Stored snapshots from hostile save bytes: the input lies over the front
// of the snapshot buffer (the rest zero), with the stored footer written
// when the first byte asks, so both the footer and the size checks are
// reached. A refused buffer creates nothing; a taken one's texture lies
// within its own memory.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "presentation/replay/export/snapshots.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> buffer(REPLAY_SNAPSHOT_BUFFER_BYTES, 0);
  std::memcpy(buffer.data(), data, size < buffer.size() ? size : buffer.size());
  if (size && (data[0] & 1)) std::memcpy(buffer.data() + REPLAY_SNAPSHOT_FOOTER_AT, "\0\0\0\0\0\0\0\0TRUEVISION-XFILE.", 26);
  const int32_t refused = Replay_LoadSnapshot(buffer.data());
  GFX_TEXTURE* t = Replay_GetSnapshotTexture();
  if (!refused) {
    if (!t || uint32_t(t->width) * t->height / 2 > REPLAY_SNAPSHOT_DXT1_BYTES + 64) std::abort();
  }
  Replay_ReleaseSnapshotTexture();
  return 0;
}
