// The control session's on-screen status: the control, account, game and
// party sessions' states, drawn by the graphics debug overlay each frame
// while the server's overlay switch is on.
#pragma once
#include <cstdint>

constexpr uint32_t TANGLER_OVERLAY_CHARS = 16384;
constexpr uint32_t TANGLER_OVERLAY_MACHINES = 10;

// One session's lines: its state name, machines and aggregates.
struct TANGLER_OVERLAY_SESSION {
  const char* state_name;
  uint32_t machine_count;
  struct {
    const char* name;
    uint64_t id;
    int32_t local;
    uint32_t counters[3];
  } machines[TANGLER_OVERLAY_MACHINES];
  float data;
  int32_t relay, host, dirty;
  float relay_ping, peer_ping, bandwidth;
  uint64_t session_id;
  uint64_t relay_session_id[2];
};

// What the overlay reads of the account service, which installs it: the
// overlay switch and the account state name, the game (0) and party (1)
// sessions. Null entries (before the install): switch off, "OFFLINE", no session ("NONE", no
// machines, zero aggregates).
struct TANGLER_OVERLAY_SOURCES {
  int (*is_overlay_on)();
  const char* (*get_account_state_name)();
  void (*get_session)(int32_t which, TANGLER_OVERLAY_SESSION* out);
};
void Tangler_SetOverlaySources(const TANGLER_OVERLAY_SOURCES* sources);
const TANGLER_OVERLAY_SOURCES& Tangler_GetOverlaySources();

// The whole text; returns its length.
uint32_t Tangler_FormatStatusOverlay(char* buffer, uint32_t capacity);
void Tangler_DrawStatusOverlay();
