// Operations of the team AI that animation-state rows and the multi-actor
// code name (the paired state's finish and exit are teamai/states/paired_state.h's): the reset after a contact and the facing a presentation
// turn asks for; and the measure of a table of timed animations. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// Request flag bit 21 clear: the stand heading of the actor's kind, or
// 0xc000 without one. Set: the actor's facing turned toward the focus
// actor by at most +-8192, or the facing without a focus actor.
constexpr uint32_t TEAMAI_FACING_TOWARD_FOCUS = 1u << 21;
int32_t TeamAI_ChooseFacingToward(GAME_ACTOR* actor, uint32_t request_flags, const GAME_ACTOR* focus);
// After a contact: the physics record's blend channel reset while it is
// not idle, the state's contact flag cleared with its stamp at +infinity.
void TeamAI_ResetAfterContact(GAME_ACTOR* actor);
// The update of the ball save (anim/ball/ball_chase.h): once the clip is
// past the save's start time the actor slides by the save's offset, eased
// linearly until the catch time; then the pair follow runs (the multi-actor
// code's, handed down through the transitional states' table). Another
// state using this update has no save path: its path words are cleared.
// Returns 0 (the state stays).
int32_t TeamAI_UpdateBallSave(GAME_ACTOR* actor);

// A timed animation: its reference, the time of its event 157 and the
// planar root travel (x, z) to that time and to the animation's end.
struct TEAMAI_TIMED_ANIM {
  ANIM_REF animation;
  float event_time;
  float to_event[2];
  float to_end[2];
};
constexpr int32_t TEAMAI_TIMED_EVENT = 157;
// Resolves and measures each of n rows; a row without an animation, or
// an animation without the event, measures 0.
void TeamAI_MeasureAnimTable(int32_t n, TEAMAI_TIMED_ANIM* rows);
