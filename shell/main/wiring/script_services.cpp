#include "shell/main/wiring/script_services.h"

#include "presentation/overlay/match_player.h"
#include "presentation/replay/director_events.h"
#include "script/bind/rule_cooldowns.h"
#include "script/bind/script_value.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/timed/timed_callbacks.h"

// The presentation block and the reel query are left null until their
// owners build them: never blocked, no reel playing.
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
      &ScriptBind_IsRuleOnLongCooldown,
      &ScriptBind_StartLongCooldown,
  };
  Script_SetGameServices(&services);
}
