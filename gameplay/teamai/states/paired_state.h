// The paired multi-actor state (category 0x01) of two actors meeting during
// a stoppage: its row, its starter (a state request filled with the clip,
// rate, duration, start time, the actor's place and facing and the target
// point), its finish to the requested move, its exit that drops the
// mascot's flag, and the hold test. The enter is the one-shot family's
// (teamai/states/one_shot_state.h). Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// {id 0x01000000, TeamAI_EnterPairedState, no update, TeamAI_FinishToRequestedMove,
// TeamAI_ExitWithMascotReset}.
extern const ANIM_STATE_DESC PAIRED_MULTI_ANIM_STATE;

// The paired multi-actor state's scratch part, in order.
struct PAIRED_STATE_SCRATCH {
  float rate;
  const ANIM_CLIP* animation;
  float duration;  // at least 0.01 s
  float start;
  float start_point[4];
  int32_t start_facing;
  float target[4];
  int32_t word;
};
// The one-shot enter read from this layout (teamai/states/one_shot_state.cpp).
void TeamAI_EnterPairedState(GAME_ACTOR* actor);

// The request's durations are at least this.
constexpr float PAIRED_STATE_MIN_DURATION = 0.01f;

// 1 when the actor switched in (not while his state is locked or without a
// clip).
int32_t TeamAI_StartPairedState(GAME_ACTOR* actor, const ANIM_CLIP* animation, float rate, float duration,
                                float start, const float point[4], int32_t word);
// Finish of a category-1 state: the state the move table gives for the
// controller's requested move, which becomes the state's current move.
void TeamAI_FinishToRequestedMove(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// Its exit, TeamAI_ExitWithMascotReset, is in teamai/one_shot_state.h.
// 1 while the actor plays the paired state (its flag bit 0x8000 set).
int32_t TeamAI_IsInPairedHold(const GAME_ACTOR* actor);
