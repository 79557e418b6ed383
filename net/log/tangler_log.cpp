#include "net/log/tangler_log.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>

#include "engine/diag/assert.h"

namespace tangler_log_local {
std::atomic<uint32_t> lines{0};
}  // namespace tangler_log_local

void Tangler_LogLine(const char* tag, const TANGLER_LOG_VALUE* values, int32_t count) {
  char line[1024];
  size_t used = 0;
  auto put = [&](const char* format, auto value) {
    if (used >= sizeof(line)) return;
    int n = std::snprintf(line + used, sizeof(line) - used, format, value);
    if (n > 0) used += static_cast<size_t>(n);
  };
  put("%s:", tag ? tag : "(null)");
  for (int32_t i = 0; values && i < count; ++i) {
    if (values[i].kind == TANGLER_LOG_VALUE::INTEGER) {
      put(" %" PRId64, values[i].integer);
    } else {
      put(" %s", values[i].text ? values[i].text : "(null)");
    }
  }
  // A cut line still ends with its newline.
  if (used > sizeof(line) - 2) used = sizeof(line) - 2;
  line[used] = '\n';
  line[used + 1] = 0;
  Util_DebugPrintA(0, line);
  tangler_log_local::lines.fetch_add(1, std::memory_order_relaxed);
}

uint32_t Tangler_GetLogLineCount() { return tangler_log_local::lines.load(std::memory_order_relaxed); }

int32_t Tangler_IsOnlineLoggingOn() { return 0; }

void Tangler_ReportEvent(uint32_t, uint32_t, uint32_t, uint32_t) {
  if (!Tangler_IsOnlineLoggingOn()) return;
}
