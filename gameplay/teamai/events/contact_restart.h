// The restart after a holder's contact foul that the jump-ball rule does
// not take: the defence throws in from the sideline level with the current
// ball, the restart callback is due 3 s later and play waits for it (game
// state 18). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The sideline spot's |x| and the z band it keeps to.
constexpr float TEAMAI_CONTACT_RESTART_X = 867.0f;
constexpr float TEAMAI_CONTACT_RESTART_Z_LIMIT = 853.44f;
constexpr float TEAMAI_CONTACT_RESTART_DELAY = 3.0f;

// Nothing without a current ball or a defence.
void TeamAI_ScheduleContactRestart(GAME_ACTOR* holder);
