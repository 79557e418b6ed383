// The rules' done mark of a side's running play (the play record of court
// evaluation, courteval/offence/play_record.h). Main thread only.
#pragma once

struct GAME_ACTOR;

// Sets the done mark of the actor's side; nothing without a team.
void Rules_MarkPlayDone(GAME_ACTOR* actor);
