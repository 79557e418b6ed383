// Operations of the team AI that animation-state rows name: the finish
// that follows the controller's requested move, the exit that drops the
// mascot's flag, and the facing a presentation turn asks for. Main thread
// only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct GAME_ACTOR;

// Switches to the move table's state for the controller's requested move
// and keeps that move as the new state's move.
void TeamAI_FinishToRequestedMove(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The mascot's flag cleared when set (through the one-shot seams); then
// the actor core's exit.
void TeamAI_ExitWithMascotReset(GAME_ACTOR* actor);
// Request flag bit 21 clear: the stand heading of the actor's kind, or
// 0xc000 without one. Set: the actor's facing turned toward the focus
// actor by at most +-8192, or the facing without a focus actor.
constexpr uint32_t TEAMAI_FACING_TOWARD_FOCUS = 1u << 21;
int32_t TeamAI_ChooseFacingToward(GAME_ACTOR* actor, uint32_t request_flags, const GAME_ACTOR* focus);
