/*
 * Builds the online status as one text in a caller's buffer and, while the installed switch says
 * so, draws it over the screen. The draw step fills a static buffer through the formatter, which
 * asks the control session for its state directly and gets the other sessions through a table of
 * source functions. Null entries in that table fall back to fixed text, so the formatter also
 * works before anything is installed. Text that does not fit is cut.
 */
#include "net/control/status_overlay.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "engine/core/system.h"
#include "engine/diag/debug_text.h"
#include "engine/text/format_braces.h"
#include "net/control/control_session.h"
#include "render/view/view.h"

namespace status_overlay_local {

TANGLER_OVERLAY_SOURCES sources = {};

struct OUT {
  char* buffer;
  uint32_t capacity;
  uint32_t length;
  // Appends at the end and keeps length below capacity. vsnprintf returns the length it wanted,
  // not what it wrote, so a cut text sets length to capacity - 1: with capacity 16 and length 10,
  // a text of 9 gives 19, length becomes 15, and later calls return at once.
  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (length + 1 >= capacity) return;
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer + length, capacity - length, format, args);
    va_end(args);
    if (n > 0) length = length + static_cast<uint32_t>(n) < capacity ? length + n : capacity - 1;
  }
};

const char* YesNo(int32_t v) { return v ? "YES" : "NO"; }

void AddSession(OUT* out, const char* heading, int32_t which) {
  TANGLER_OVERLAY_SESSION s{};
  s.state_name = "NONE";
  if (sources.get_session) sources.get_session(which, &s);
  if (!s.state_name) s.state_name = "NONE";
  // The heading is itself the format string and must hold exactly one %s, which takes the state
  // name.
  out->Add(heading, s.state_name);
  const uint32_t n = s.machine_count < TANGLER_OVERLAY_MACHINES ? s.machine_count : TANGLER_OVERLAY_MACHINES;
  for (uint32_t i = 0; i < n; ++i) {
    const auto& m = s.machines[i];
    out->Add("Machine %s (%016" PRIx64 ") %s %u DATA:%u,%u\n", m.name ? m.name : "", m.id, m.local ? "LOCAL" : "",
             m.counters[0], m.counters[1], m.counters[2]);
  }
  if (n) out->Add("\n");
  out->Add("Data:%.1f%% ", static_cast<double>(s.data) * 100.0);
  out->Add("Relay:%s ", YesNo(s.relay));
  out->Add("Host:%s ", YesNo(s.host));
  out->Add("Dirty:%s ", YesNo(s.dirty));
  out->Add("RPing:%f ", static_cast<double>(s.relay_ping));
  out->Add("PPing:%f ", static_cast<double>(s.peer_ping));
  out->Add("BW:%f\n", static_cast<double>(s.bandwidth));
  out->Add("SessionId:%016" PRIx64 " ", s.session_id);
  out->Add("RelaySessionId:%016" PRIx64 "%016" PRIx64 "\n", s.relay_session_id[0], s.relay_session_id[1]);
}

}  // namespace status_overlay_local

void Tangler_SetOverlaySources(const TANGLER_OVERLAY_SOURCES* sources) {
  // The table is copied, so the caller's struct may go away, but its functions must stay callable.
  status_overlay_local::sources = sources ? *sources : TANGLER_OVERLAY_SOURCES{};
}
const TANGLER_OVERLAY_SOURCES& Tangler_GetOverlaySources() { return status_overlay_local::sources; }

uint32_t Tangler_FormatStatusOverlay(char* buffer, uint32_t capacity) {
  namespace L = status_overlay_local;
  if (!buffer || !capacity) return 0;
  buffer[0] = 0;
  L::OUT out{buffer, capacity, 0};
  out.Add("Control Session State         : %s\n", Tangler_GetControlStateName(Tangler_GetControlSession().GetState()));
  const char* account = L::sources.get_account_state_name ? L::sources.get_account_state_name() : nullptr;
  for (int i = 0; i < 4; ++i) out.Add("Controller %d    State         : %s\n", i, account ? account : "OFFLINE");
  L::AddSession(&out, "\nGame Session: %s\n", 0);
  L::AddSession(&out, "\nParty Session: %s\n", 1);
  KZSYSTEM* system = Util_GetSystem();
  // This write bypasses Add, so it repeats the room check and the clamp; length then stays a valid
  // index for the terminator.
  if (out.length + 1 < capacity) {
    const FORMAT_DATE date{system ? system->clock : 0};
    const int32_t n = Util_FormatBracesNarrow(buffer + out.length, static_cast<int32_t>(capacity - out.length),
                                              u"{0:dddd, MMMM dd, yyyygg H:mm:ss}\n", date);
    if (n > 0) out.length += static_cast<uint32_t>(n) < capacity - out.length ? n : capacity - out.length - 1;
    buffer[out.length] = 0;
  }
  const KZSYSTEM_COUNTERS& c = Util_GetSystemCounters();
  out.Add("h:%d s:%d t:%d m:%d sem:%d e:%d\n", c.open_file_handles.load(), c.open_sockets.load(),
          c.live_threads.load(), c.mutexes.load(), c.semaphores.load(), c.live_events.load());
  return out.length;
}

void Tangler_DrawStatusOverlay() {
  namespace L = status_overlay_local;
  if (!L::sources.is_overlay_on || !L::sources.is_overlay_on()) return;
  static char text[TANGLER_OVERLAY_CHARS];
  Tangler_FormatStatusOverlay(text, sizeof text);
  GFX_VIEW* current = Gfx_GetCurrentView();
  GFX_VIEW saved;
  // The current view is kept so that it can be set again after the text is drawn; with none
  // current, null is set.
  if (current) saved = *current;
  GFX_VIEW screen;
  Gfx_InitScreenView(&screen, nullptr);
  Gfx_SetView(&screen);
  // The engine draws at scale 1 in a screen view; flags 7 are switch, second
  // colour and a box behind every line.
  Util_DrawDebugText(text, 0, 50.0f, 50.0f, 0.0f, 0xFFFF0000u, nullptr, nullptr, 7, 0xFF000000u);
  Gfx_SetView(current ? &saved : nullptr);
}
