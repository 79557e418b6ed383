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
void Rules_EndPlay(GAME_ACTOR* actor);
// Sets the done mark of the actor's side; nothing without a team. The
// callers test the play state first: free play with the follow-up flag
// set, or a play that ends with the handler's move (5), which they end
// (Rules_EndPlay) before they mark it.
void Rules_MarkPlayDone(GAME_ACTOR* actor);
