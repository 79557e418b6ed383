// The rules' small decisions on a shot and a foul: whether a released shot
// counts (ball flag 0x200) and the team fouls a foul adds. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr uint32_t RULES_BALL_SHOT_COUNTS = 0x200u;

// By game state: in live play (10) and the injury stoppage (16) the shot
// counts while the game clock is above 0 (under drill flag-2 0x200000 the
// flag is left as it is); at the line (14) only the free-throw shooter's
// shot counts, and the free throw is marked in flight; in state 18 it
// counts when the pending hook holds a value; in every other state not.
void Rules_MarkShotCounts(const GAME_ACTOR* shooter, GAME_BALL* ball);
// With counts non-zero: one more team foul in the period for the player's
// team (with bit 10 of rule word 2 the team whose players list holds him),
// and one more late foul with under 120 s on the game clock.
void Rules_CountTeamFoul(const GAME_ACTOR* player, int32_t counts);
