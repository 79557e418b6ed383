#include "shell/main/wiring/script_services.h"

#include "presentation/overlay/match_player.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_value.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/timed/timed_callbacks.h"

// The presentation block, the reel query and the long cooldowns are left
// null until their owners build them: never blocked, no reel playing, never
// cooling down.
void Main_InstallScriptServices() {
  static const SCRIPT_GAME_SERVICES services = {
      [](const void* player) -> const void* { return Overlay_FindMatchPlayer(static_cast<const PLAYERDATA*>(player)); },
      []() -> const void* { return Replay_GetNewestEvent(); },
      &Replay_GetEventClock,
      &Replay_GetElapsedTime,
      &Main_GetActiveMatch,
      &Main_IsMatchUpdating,
      &Main_AddTimedCallback,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
  };
  Script_SetGameServices(&services);
}
