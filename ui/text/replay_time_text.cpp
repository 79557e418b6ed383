/*
 * Writes a time in seconds as minutes, seconds and tenths, working in whole tenths throughout.
 */
#include "ui/text/replay_time_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/text/pipe.h"

void GameText_FormatTime(KZSTRINGBUFFER* pipe, float seconds) {
  if (!pipe) return;
  // NaN and infinity become 0 as well as negative times.
  const float s = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
  // Whole tenths first, so 59.96 s is 0:59.9 and never 0:60.0.
  const int64_t tenths = static_cast<int64_t>(std::floor(s * 10.0f + 1e-3f));
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
  pipe->WriteNarrowText(text);
}
