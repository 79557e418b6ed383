// The exit of the leaders' meeting row (teamai/sideline/leaders_meet.h), the
// behaviours' own operation. The behaviour module that owns it is not
// written, so it is a named seam forwarding to an installed routine; without
// one leaving the row does nothing more than the pop. Main thread only.
#pragma once

struct GAME_ACTOR;

using BEHAVIOR_LEADERS_MEET_EXIT_FN = void (*)(GAME_ACTOR* actor, void* params);
void Behavior_SetLeadersMeetExit(BEHAVIOR_LEADERS_MEET_EXIT_FN fn);

void Behavior_ExitLeadersMeet(GAME_ACTOR* actor, void* params);
