// The stoppage service: one dead-ball stoppage at a time, registered with
// its start and end handlers, a four-word parameter block and the
// gameplay time it is due; a request while one is pending is ignored. The
// step starts a due stoppage (its start handler) and the end call runs its
// end handler and frees the service. The game-situation record's stoppage
// flag sits beside it (1 while a shot's stoppage waits; a new request
// makes it 2). Main thread only.
#pragma once
#include <cstdint>

using PLAYER_STOPPAGE_HANDLER = void (*)(int32_t* params);

struct PLAYER_STOPPAGE {
  PLAYER_STOPPAGE_HANDLER start;
  PLAYER_STOPPAGE_HANDLER end;
  int32_t params[4];
  float due;
  int32_t pending;  // 1 registered, 2 started
};

void Player_ResetStoppageService();
// 1 when registered; 0 while another is pending.
int32_t Player_RegisterStoppage(PLAYER_STOPPAGE_HANDLER start, PLAYER_STOPPAGE_HANDLER end, const int32_t params[4],
                                float due);
const PLAYER_STOPPAGE* Player_GetStoppage();
// Starts a registered stoppage once the time has reached its due time.
void Player_StepStoppageService(float now);
// Ends a started stoppage: its end handler, then the service is free.
void Player_EndStoppage();
int32_t Player_GetSituationStoppageFlag();
void Player_SetSituationStoppageFlag(int32_t flag);
