// What the menus reach of the online franchise client: its connected flag,
// its event buffer and the queue of screen events it sends. No franchise
// service exists to connect to, so the client never connects and nothing is
// queued; the buffer and the queue keep their shapes for the client. Main
// thread only.
#pragma once
#include <cstdint>

class KZLOCALIZE_PARAMETER_HANDLER;

constexpr int32_t ONLINE_FRANCHISE_EVENT_BUFFER = 848;
constexpr int32_t ONLINE_FRANCHISE_QUEUE = 16;
constexpr int32_t ONLINE_FRANCHISE_SCREEN_EVENT = 42;

struct ONLINE_FRANCHISE_EVENT {
  int32_t kind;
  int32_t value;
};

int32_t Online_IsFranchiseConnected();
// Clears the 848-byte event buffer.
void Online_ClearFranchiseEvents();
// While connected, appends {42, the season phase}; a full queue of 16
// takes nothing.
void Online_QueueFranchiseScreenEvent();
// The frame check of the online franchise game: 1 when the connected, idle
// client asks the main process for a screen pulse this frame.
int32_t Online_FranchiseFrameCheck();
// The localisation handler the client queued for the texts, taken once
// (null when none waits).
KZLOCALIZE_PARAMETER_HANDLER* Online_TakeQueuedFranchiseHandler();
// The online draft waits on this user (the client sets it while connected).
int32_t Online_IsFranchiseDraftPending();
int32_t Online_GetFranchiseQueuedCount();
const ONLINE_FRANCHISE_EVENT* Online_GetFranchiseQueuedEvent(int32_t index);
const uint8_t* Online_GetFranchiseEventBuffer();
