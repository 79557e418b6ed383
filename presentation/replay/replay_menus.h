// Which menus may show their legend overview while the instant replay runs:
// only the replay's own two. The instant replay sets its menus and its
// running word; it is not built yet, so it never runs and every menu is
// allowed. Main thread only.
#pragma once
#include <cstdint>

struct MENU_DEFINITION;

void Replay_SetInstantReplayMenus(const MENU_DEFINITION* first, const MENU_DEFINITION* second);
void Replay_SetInstantReplayRunning(int32_t on);
int32_t Replay_IsInstantReplayRunning();
// 1 unless the instant replay runs and the menu is not one of its two.
int32_t Replay_IsMenuAllowed(const MENU_DEFINITION* menu);
