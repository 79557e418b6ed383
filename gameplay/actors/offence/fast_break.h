// The fast break as the transition coordinator sees it: how many attackers
// are ahead of how many defenders back (the break code and kind), which
// runner fills which lane, the option timer that decides when the break is
// given up, the called post-up, the lead of the option, the start-of-
// possession behaviours and the pause players take after a dead ball.
//
// The slot entries and the option deadline are the coordinator's
// (transition.h). Distances are planar, to the basket the offence attacks.
// Draws come from the game generator in the order written beside each
// operation. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// Break code 0..7; writes the break kind and every attacker's order. No draws.
int32_t Actor_ClassifyFastBreak();
float Actor_GetLaneRunScore(const GAME_ACTOR* player);
// Lane kinds for the team's runners; the slot whose kind is the middle
// lane (0 none). No draws.
int32_t Actor_RefreshTransitionRoles(TEAM_GAME_RECORD* team, int32_t option, int32_t user_switch);
// 2 give up the break, 1 keep running. One draw for option 7 (and 4 and 5
// where they fall back on it) while armed; the post-up call's draws.
int32_t Actor_UpdateOptionTimer(TEAM_GAME_RECORD* team, int32_t option, float x);
void Actor_ResetOptionTimer();
// The player asked to post up, or null. One draw per weighed candidate and
// one for the acceptance when the ball handler was reserved.
GAME_ACTOR* Actor_CallPostUp(int32_t option);
int32_t Actor_IsOrderHolderOnBall(int32_t order);
// One draw unless near the basket, forced or in slot 1 or 5.
int32_t Actor_ShouldPostUp(const GAME_ACTOR* player, int32_t force);
// The local user's player on offence; null none.
GAME_ACTOR* Actor_GetLocalUserPlayer();
// The lead slot of the option; every slot state becomes plain first, the
// lead's becomes the lead. One draw below the aggressiveness unless the
// coaching choice is 3 or the game type has no option leads.
int32_t Actor_ChooseOptionLead(TEAM_GAME_RECORD* team, GAME_ACTOR* defender);
int32_t Actor_IsOptionLeadChosen();
// The pause after a dead ball: the next of 13 values in rotation.
void Actor_PauseAfterDeadBall(GAME_ACTOR* actor, int32_t give_pause);
int32_t Actor_GetPauseIndex();
// Game start: the rotation starts again at the first value.
void Actor_ResetPauseIndex();
// Clears the five per-slot words of the get-back runs.
void Actor_ClearGetBackRuns();
int32_t* Actor_GetGetBackRuns();  // five words, slots 1..5
// Behaviour pushes at the start of a possession (least form: see source).
void Actor_PushDelayedStartBehaviours(TEAM_GAME_RECORD* team, int32_t which);
