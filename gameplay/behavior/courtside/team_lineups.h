// Both teams in their line-up for a presentation moment (the anthem): each
// side's group scene (the remembered choice, else a team scene) places its
// players on their roles and plays each one's part in the scene's
// participant states, standing roles in the standing state and the parts
// of the scene's group clip in the animated one. Players no role takes stay
// where they are. The court-side sequence (1 or 2) is the state the intro
// cheers start and the teaser's moments clear. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct SCENE_PARTICIPANT;

// The participant on his role: put on its point and heading, switched into
// the participant state of his role and playing its clip from the start. 0
// when the entry names no actor with an animation state.
int32_t Behavior_StartLineupParticipant(const SCENE_PARTICIPANT* entry, int32_t slot);
// Both sides, home first; the participants started.
int32_t Behavior_StartTeamLineups();

// 1 or 2 start that sequence; any other value clears it.
void Behavior_StartCourtsideSequence(int32_t sequence);
void Behavior_ClearCourtsideSequence();
// The running sequence, 0 when none.
int32_t Behavior_GetCourtsideSequence();
