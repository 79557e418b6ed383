#include "online/franchise/franchise_client.h"

#include <cstring>

#include "league/game_mode/state/league_header.h"

namespace franchise_client_local {

struct CLIENT {
  int32_t connected;
  int32_t draft_pending;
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
  if (!c.connected || c.queued >= ONLINE_FRANCHISE_QUEUE) return;
  c.queue[c.queued++] = {ONLINE_FRANCHISE_SCREEN_EVENT, GameMode_GetSeasonPhase()};
}

int32_t Online_IsFranchiseDraftPending() { return FCL::client.connected && FCL::client.draft_pending ? 1 : 0; }

int32_t Online_GetFranchiseQueuedCount() { return FCL::client.queued; }

const ONLINE_FRANCHISE_EVENT* Online_GetFranchiseQueuedEvent(int32_t index) {
  return index >= 0 && index < FCL::client.queued ? &FCL::client.queue[index] : nullptr;
}

const uint8_t* Online_GetFranchiseEventBuffer() { return FCL::client.events; }
