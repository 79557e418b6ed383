#include "presentation/replay/replay_menus.h"

namespace replay_menus_local {
const MENU_DEFINITION* menus[2] = {};
int32_t running = 0;
}  // namespace replay_menus_local

namespace RML = replay_menus_local;

void Replay_SetInstantReplayMenus(const MENU_DEFINITION* first, const MENU_DEFINITION* second) {
  RML::menus[0] = first;
  RML::menus[1] = second;
}
void Replay_SetInstantReplayRunning(int32_t on) { RML::running = on ? 1 : 0; }
int32_t Replay_IsInstantReplayRunning() { return RML::running; }

int32_t Replay_IsMenuAllowed(const MENU_DEFINITION* menu) {
  if (!RML::running) return 1;
  return menu && (menu == RML::menus[0] || menu == RML::menus[1]) ? 1 : 0;
}
