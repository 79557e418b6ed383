#include "shell/main/run/arena_demo_services.h"

#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "presentation/arena/arena_demo.h"
#include "shell/match/match_screen.h"

void Main_InstallArenaDemoServices() {
  // The engine's input object (its pending events) and the demo's match
  // option word have no functions yet: their entries stay null, and the
  // demo ends on the user slots' buttons alone.
  ARENA_DEMO_SERVICES s;
  s.Controller_ResetAssignments = [] {
    for (int32_t user = 0; user < ARENA_DEMO_USER_SLOTS; ++user) {
      GameMode_SetUserSide(user, 0);
      GameMode_SetUserMenuSide(user, 0);
    }
  };
  s.Online_GetInputPressed = &Online_GetInputPressed;
  s.Online_ConsumeInput = &Online_ConsumeInput;
  s.Main_SetMatchMenuTarget = &Main_SetMatchMenuTarget;
  s.Main_GetActiveMatch = &Main_GetActiveMatch;
  s.Main_SetMatchState = &Main_SetMatchState;
  s.match_screen = &MATCH_SCREEN;
  Arena_SetDemoServices(&s);
  Arena_InitAttractDemo();
  Arena_AllocDemoSnapshot();
}
