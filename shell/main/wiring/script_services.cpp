#include "shell/main/wiring/script_services.h"

#include "presentation/overlay/match_player.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_value.h"

void Main_InstallScriptServices() {
  static const SCRIPT_GAME_SERVICES services = {
      [](const void* player) -> const void* { return Overlay_FindMatchPlayer(static_cast<const PLAYERDATA*>(player)); },
      []() -> const void* { return Replay_GetNewestEvent(); },
      &Replay_GetEventClock,
      &Replay_GetElapsedTime,
  };
  Script_SetGameServices(&services);
}
