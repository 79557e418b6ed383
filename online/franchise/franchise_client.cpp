/*
 * Holds the franchise client's state in one static record and gives the menus narrow access to it.
 * The record starts zeroed, so it reads as disconnected with an empty queue, and the actions that
 * depend on a connection do nothing.
 */
#include "online/franchise/franchise_client.h"

#include <cstring>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"

namespace franchise_client_local {

struct CLIENT {
  int32_t connected;
  int32_t busy;           // a request is under way: no frame check
  int32_t pulse_due;      // the client's frame check asks for a pulse
  int32_t draft_pending;
  KZLOCALIZE_PARAMETER_HANDLER* queued_handler;
  uint8_t events[ONLINE_FRANCHISE_EVENT_BUFFER];
  ONLINE_FRANCHISE_EVENT queue[ONLINE_FRANCHISE_QUEUE];
  int32_t queued;
};
CLIENT client;

}  // namespace franchise_client_local

namespace FCL = franchise_client_local;

int32_t Online_IsFranchiseConnected() { return FCL::client.connected; }

void Online_ClearFranchiseEvents() { std::memset(FCL::client.events, 0, sizeof FCL::client.events); }

void Online_QueueFranchiseScreenEvent() {
  FCL::CLIENT& c = FCL::client;
  // The count is also the next free index, so at 16 another write would pass the array's end.
  if (!c.connected || c.queued >= ONLINE_FRANCHISE_QUEUE) return;
  c.queue[c.queued++] = {ONLINE_FRANCHISE_SCREEN_EVENT, GameMode_GetSeasonPhase()};
}

int32_t Online_FranchiseFrameCheck() {
  FCL::CLIENT& c = FCL::client;
  // The pulse flag is cleared after these tests pass, so a pulse that falls due while the client
  // is busy waits for a later frame.
  if (!c.connected || c.busy || !GameMode_IsOnlineFranchiseGame() || !c.pulse_due) return 0;
  c.pulse_due = 0;
  return 1;
}

KZLOCALIZE_PARAMETER_HANDLER* Online_TakeQueuedFranchiseHandler() {
  KZLOCALIZE_PARAMETER_HANDLER* h = FCL::client.queued_handler;
  // Cleared on taking, so a second call gets null.
  FCL::client.queued_handler = nullptr;
  return h;
}

int32_t Online_IsFranchiseDraftPending() { return FCL::client.connected && FCL::client.draft_pending ? 1 : 0; }

int32_t Online_GetFranchiseQueuedCount() { return FCL::client.queued; }

const ONLINE_FRANCHISE_EVENT* Online_GetFranchiseQueuedEvent(int32_t index) {
  // The pointer leads into the live queue, not to a copy.
  return index >= 0 && index < FCL::client.queued ? &FCL::client.queue[index] : nullptr;
}

const uint8_t* Online_GetFranchiseEventBuffer() { return FCL::client.events; }
