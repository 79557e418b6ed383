// The one-shot animation state (category 0x01): an actor plays one clip
// with its gaze stood down and its state locked until the clip ends; its
// starter, its enter and exit, and the test for it. The paired multi-actor
// state enters the same way from its own scratch layout. Also the game
// type's two overlay steps and an empty step.
//
// The mascot flag the exit drops belongs to the arena actors and the
// overlay elements to the overlay system (neither reached from gameplay):
// named entries in seam tables; unset, no flag is set and no element
// exists. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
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
  int32_t (*Mascot_IsFlagSet)();
  void (*Mascot_SetFlag)(int32_t value);
};
// Copied; null restores the empty world.
void TeamAI_SetOneShotSeams(const ONE_SHOT_SEAMS* seams);
const ONE_SHOT_SEAMS& TeamAI_GetOneShotSeams();

// 1 when the actor switched into the state (not while its state is locked,
// without a clip or with a looping one, which would never end the state).
int32_t TeamAI_StartOneShot(GAME_ACTOR* actor, const ANIM_CLIP* animation, float rate, int32_t word, float start);
void TeamAI_EnterOneShot(GAME_ACTOR* actor);
void TeamAI_ExitOneShot(GAME_ACTOR* actor);
// Drops the mascot's flag when the mascot leaves with it set, then the
// actor core's exit (the paired state's exit; the one-shot exit ends with it).
void TeamAI_ExitWithMascotReset(GAME_ACTOR* actor);
int32_t TeamAI_IsScriptedOneShot(const GAME_ACTOR* actor);
void TeamAI_SetGazeStandDown(GAME_ACTOR* actor);
// Bit 0x8000 of the state's flag word, set while a one-shot plays.
constexpr uint32_t ONE_SHOT_FLAG = 0x8000u;


// The idle row (category 0x01): idle kinds 1, 2 and 8 (the state's
// idle_kind) play their clip, from a random point at a random rate while
// the randomised-idle switch is on, else once from its start turned to the
// actor's kind stand facing (0xc000 without one); a clip the actor still
// plays resumes at its time and rate (a 1/3-s blend); every other kind resets
// the state scratch and stands. The clips are the default set's
// kz_idle_look, kz_idle_stretch and kz_idle_shift, looked up on first use.
extern const ANIM_STATE_DESC TEAMAI_IDLE_ROW;
struct TEAMAI_IDLE_CLIP {
  int32_t kind;
  ANIM_REF animation;
};
constexpr int32_t TEAMAI_IDLE_CLIP_COUNT = 3;
extern TEAMAI_IDLE_CLIP TEAMAI_IDLE_CLIPS[TEAMAI_IDLE_CLIP_COUNT];
// Forgets the clips looked up (an unloaded package takes them away).
void TeamAI_ForgetIdleClips();
void TeamAI_EnterIdleRow(GAME_ACTOR* actor);

struct TEAMAI_OVERLAY_ELEMENT {
  uint32_t flags;
  int32_t settings[2];
  float setting;
};
struct TEAMAI_OVERLAY_SEAMS {
  TEAMAI_OVERLAY_ELEMENT* (*Overlay_FindElement)(uint32_t name_hash);
  int32_t (*Overlay_SendCommand)(TEAMAI_OVERLAY_ELEMENT* element, int32_t command, int32_t argument);
  TEAMAI_OVERLAY_ELEMENT* (*Overlay_Show)(uint32_t name_hash, int32_t flag);
};
// Copied; null restores the empty world.
void TeamAI_SetOverlaySeams(const TEAMAI_OVERLAY_SEAMS* seams);
const TEAMAI_OVERLAY_SEAMS& TeamAI_GetOverlaySeams();
// The game type's overlay (0xafbd7f49): command 3 then 5; the second's
// answer, or 0 without the element.
int32_t TeamAI_RefreshGameTypeOverlay();
// Shows the aim overlay (0xfc4b22d5) set up; null when not shown.
TEAMAI_OVERLAY_ELEMENT* TeamAI_ShowAimOverlay();
void TeamAI_EmptyStep(void* object);
