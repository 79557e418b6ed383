#include "league/game_mode/settings/menu_request.h"

namespace menu_request_local {
int32_t word = 0;
int32_t pending = 0;
}  // namespace menu_request_local

int32_t GameMode_IsRequestAvailable(int32_t request) {
  namespace L = menu_request_local;
  if (request == 0) return 1;
  if (request == 1) return L::pending ? 0 : L::word;
  return 0;
}

void GameMode_ApplyMenuRequest(int32_t request, int32_t value) {
  if (request == 1 && !menu_request_local::pending) menu_request_local::word = value;
}

void GameMode_SetMenuRequestPending(int32_t pending) { menu_request_local::pending = pending ? 1 : 0; }

void GameMode_ResetMenuRequest() {
  menu_request_local::word = 0;
  menu_request_local::pending = 0;
}
