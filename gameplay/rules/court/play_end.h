// The end of a side's running play and its done mark, kept in the side's
// coach record (gameplay/actors/team/team_coach_record.h). Main thread only.
#pragma once

struct GAME_ACTOR;

// In live play the actor's side leaves its running play (a set play, the
// free offence or a play that ends with the handler's move) for free play
// (phase 6, through the phase switch, stamped now); a set play or the free
// offence that ends so sets the follow-up flag. Nothing outside live play,
// without a team, or for a side with no play running (phases 0 to 2, and
// free play).
void Rules_EndTeamPlayState(GAME_ACTOR* actor);
// Sets the done mark of the actor's side when its play asks for it: free
// play (6) with the follow-up flag set, or a play that ends with the
// handler's move (5), which is ended first (Rules_EndTeamPlayState). Any
// other play state, or no team: nothing.
void Rules_MarkTeamPlayDone(GAME_ACTOR* actor);

// The idle of a team play: in live play only, a side whose play is not in
// phase 1 first ends its play (Rules_EndTeamPlayState); then, unless the
// actor already stands idle (Behavior_StandStillUntil on top), the idle is
// pushed under the pinned top to last 3 to 5 s (3 s plus twice a random
// fraction).
constexpr float RULES_PLAY_IDLE_TIME = 3.0f;
constexpr float RULES_PLAY_IDLE_SPREAD = 2.0f;
void Rules_StartTeamPlayIdle(GAME_ACTOR* actor);
