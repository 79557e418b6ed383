// The one-shot animation state (category 0x01): an actor plays one clip
// with its gaze stood down and its state locked until the clip ends; its
// starter, its enter and exit, and the test for it.
//
// The mascot flag the exit drops belongs to the arena actors (not reached
// from gameplay): a named entry in a seam table; unset, no flag is set.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// {id 0x01000000, TeamAI_EnterOneShot, the default update, the default
// finish, TeamAI_ExitOneShot}.
extern const ANIM_STATE_DESC ONE_SHOT_STATE;

// The state request's scratch part, in order.
struct ONE_SHOT_SCRATCH {
  float rate;
  int32_t word;  // keeps the request's fill
  float start;
  const ANIM_CLIP* animation;
  int32_t extra;
};

struct ONE_SHOT_SEAMS {
  int32_t (*is_mascot_flag_set)();
  void (*set_mascot_flag)(int32_t value);
};
// Copied; null restores the empty world.
void TeamAI_SetOneShotSeams(const ONE_SHOT_SEAMS* seams);

// 1 when the actor switched into the state (not while its state is locked
// or without a clip).
int32_t TeamAI_StartOneShot(GAME_ACTOR* actor, const ANIM_CLIP* animation, float rate, int32_t word, float start);
void TeamAI_EnterOneShot(GAME_ACTOR* actor);
void TeamAI_ExitOneShot(GAME_ACTOR* actor);
int32_t TeamAI_IsScriptedOneShot(const GAME_ACTOR* actor);
void TeamAI_SetGazeStandDown(GAME_ACTOR* actor);
// Bit 0x8000 of the state's flag word, set while a one-shot plays.
constexpr uint32_t ONE_SHOT_FLAG = 0x8000u;
