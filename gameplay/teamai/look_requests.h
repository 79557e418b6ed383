// Look requests other code makes of the gaze controller: look at an actor,
// at the ball holder or ahead, at one's matchup, the glance after a
// contact, the return to the team's gaze, and the glance test. Main thread
// only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The target itself (or none) leaves the linked actor empty.
void TeamAI_LookAtActor(GAME_ACTOR* actor, GAME_ACTOR* target);
void TeamAI_LookAtBallHolderOrAhead(GAME_ACTOR* actor, float duration);
void TeamAI_LookAtMatchup(GAME_ACTOR* actor, float duration);
// Both on-court players in live play: B looks at his assignment's head;
// A glances at B (always in a fast break, else half the time) when both
// stand 60.96 cm or more inside the offence's half and the flag allows.
void TeamAI_GlanceAfterContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t allow);
// 1 when the actor went back to his team's gaze.
int32_t TeamAI_ReturnToTeamGaze(GAME_ACTOR* actor);
int32_t TeamAI_IsGlancing(const GAME_ACTOR* actor);
