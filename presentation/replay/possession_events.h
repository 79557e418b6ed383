// The director events of the current possession as gameplay reads them,
// before the event history is recorded: no possession holds an event.
// Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;

// A recorded event; its first word is the subject (a player row).
struct REPLAY_POSSESSION_EVENT {
  PLAYERDATA* player;
  int32_t event_id;
};

// The event of that id in the current possession, or null.
const REPLAY_POSSESSION_EVENT* Replay_FindEventInPossession(int32_t event_id);
