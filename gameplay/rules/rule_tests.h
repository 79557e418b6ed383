// The rules' small decisions on a shot and a foul: whether a released shot
// counts (ball flag 0x200) and the team fouls a foul adds; whether a player
// is busy, and the period-end mark a team's period-end word arms. Main
// thread only.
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

struct TEAM_GAME_RECORD;

// 0 while a replay reel other than kind 7 plays and in game states 16 and
// 17; else 1 unless some on-court player is in a shot state, is an
// offensive player in steps 0..4 of a category-0x50 state, is in category
// 16, 56 or 57, or has controller assist flag 0x400 or 0x800.
int32_t Rules_IsCourtSettled();
// 1 when some on-court player is in a shot state. (The animation contact
// flag that also makes a player busy has no word yet.)
int32_t Rules_IsAnyPlayerBusy();
// 1 when the player is in a shot or ball-holding shot category (10, 0x16,
// 0x17, 0x26, 0x27, 0x30) or is an offensive player in steps 0..4 of a
// category-0x50 state; 0 for null.
int32_t Rules_IsInShotState(const GAME_ACTOR* player);
// Run for each team while the rules' earliest mark is not set: by the
// team's period-end word (1..6, 0 nothing) and the ball's state, the mark
// is lowered to the word's delay (1, 0.75, 0.5, 1.5 or 0.25 s); only in
// game states 2, 8 (with no play phase), 9, 10, 12 and 18, where state 18
// also clears the pending hook. Null: nothing.
void Rules_ArmPeriodEndMark(TEAM_GAME_RECORD* team);
// Bit 16 of rule word 0, but 0 in play types 4 and 5 and in play type 3
// with option 4.
int32_t Rules_IsRuleBit16Effective();
