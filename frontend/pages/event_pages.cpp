#include "frontend/pages/event_pages.h"

namespace event_pages_local {
struct STATE {
  int32_t up = 0;
  int32_t picked = -1;
  FRONTEND_EVENT_PAGE_ENTRY table[FRONTEND_EVENT_PAGE_PLAYERS] = {};
};
STATE state;
}  // namespace event_pages_local

namespace EPL = event_pages_local;

void FrontEndPage_OpenEventPages(const FRONTEND_EVENT_PAGE_ENTRY* table) {
  EPL::state = {};
  if (!table) return;
  for (int32_t i = 0; i < FRONTEND_EVENT_PAGE_PLAYERS; ++i) EPL::state.table[i] = table[i];
  EPL::state.up = 1;
}

void FrontEndPage_CloseEventPages() { EPL::state = {}; }

const PLAYERDATA* FrontEndPage_GetEventPagePlayer(int32_t row, int32_t column) {
  if (!EPL::state.up || row < 0 || row > 1 || column < 0 || column > 2) return nullptr;
  return EPL::state.table[column + 2 * row].player;
}

int32_t FrontEndPage_IsEventPageActive() { return EPL::state.up && EPL::state.picked >= 0 ? 1 : 0; }

const PLAYERDATA* FrontEndPage_PickEventPagePlayer() {
  if (!EPL::state.up) return nullptr;
  for (int32_t i = 0; EPL::state.picked < 0 && i < FRONTEND_EVENT_PAGE_PLAYERS; ++i)
    if (EPL::state.table[i].player) EPL::state.picked = i;
  return EPL::state.picked >= 0 ? EPL::state.table[EPL::state.picked].player : nullptr;
}

int32_t FrontEndPage_GetEventPageLine(int32_t slot) {
  if (!FrontEndPage_IsEventPageActive() || slot < 0 || slot >= FRONTEND_EVENT_PAGE_LINE_SLOTS) return 0;
  return EPL::state.table[EPL::state.picked].line[slot];
}
