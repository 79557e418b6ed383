// What the team AI of the game types answers the defence-scheme machine.
// No game type's team AI rates teams or chooses a press yet: every team
// prefers man-to-man, no pressure scheme is chosen and no special play
// names an actor. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The scheme the team's AI defaults to (man-to-man while it prefers it).
int32_t GameType_ChooseDefaultScheme(const TEAM_GAME_RECORD* team);
// A pressure scheme 11..13, the trap call's or the called scheme; 0 none.
int32_t GameType_ChoosePressure(const TEAM_GAME_RECORD* team);
// The actor the game's special-play record names in the throw-in state.
GAME_ACTOR* GameType_GetSpecialPlayActor();
