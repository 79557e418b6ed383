#include "presentation/arena/audio/lip_sync.h"

#include <cstdio>

namespace lip_sync_local {
char last[32] = "";
}

int32_t Arena_FormatLipSyncName(char* out, size_t size, int32_t bank, int32_t line) {
  if (!out || size == 0) return 0;
  const int n = std::snprintf(out, size, "%05dlx-%05d", bank, line);
  return n >= 0 && static_cast<size_t>(n) < size;
}

void Arena_StartLipSync(void*, int32_t bank, int32_t line) {
  Arena_FormatLipSyncName(lip_sync_local::last, sizeof lip_sync_local::last, bank, line);
}

const char* Arena_GetLastLipSyncName() { return lip_sync_local::last; }
