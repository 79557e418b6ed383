// The steals team AI posts when a defender catches the ball of an on-court
// opponent: each steal once, so a second catch of the same ball by the same
// team posts nothing until somebody has caught it again (live play or a
// throw-in's catch, which starts the other team's possession). A
// posted steal is recorded (`Ball_OnSteal`) with the ball loss of the
// opponent who last held the ball (`Ball_OnTurnover`, kind 2), a drill's
// steal hook hears the stealer and that opponent, and the stealer's side
// starts its break (`Actor_StartTransitionAfterSteal`). Cleared with
// the team-AI state at game start.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

// 1 when it posted the steal, 0 when this ball's steal by the defender's
// team is already posted (or for a null defender or ball).
int32_t TeamAI_PostSteal(GAME_ACTOR* defender, GAME_BALL* ball);
// The presentation's steal event, posted for each steal after its records;
// null (the default) posts none.
void TeamAI_SetStealPoster(void (*post)(GAME_ACTOR* stealer));
int32_t TeamAI_GetStealCount();
GAME_ACTOR* TeamAI_GetLastStealer();
void TeamAI_ResetSteals();
// The offence's last touch: stamped at every catch the bookkeeping runs for.
void TeamAI_StampOffenceTouch();
float TeamAI_GetOffenceTouchTime();  // -infinity none
