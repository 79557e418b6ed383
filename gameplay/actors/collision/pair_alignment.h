// The pair alignment of a two-actor animation: where the animation wants
// its second actor (channel 1) against its first (channel 0), and how far
// the second actor stands from that place. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_MULTI_CLIP;
struct GAME_ACTOR;

// Eight floats, as a pair's contact keeps them.
struct ACTOR_PAIR_ALIGNMENT {
  float error[3];  // wanted place minus the second actor's (x, 0, z)
  float elapsed;   // seconds since the pair started; 0 before its first step
  float window;    // seconds the pair has to close an error
  float start;     // the clip time both channels started at
  float unused[2];
};
static_assert(sizeof(ACTOR_PAIR_ALIGNMENT) == 8 * sizeof(float), "eight floats");

// Where channel 1 stands at clip time `time` (and its heading) when channel
// 0 stands at base with the heading, both having played from `start`, the
// channels' offsets and motion scaled. 0 without two channels.
int32_t Actor_GetPairPlace(const ANIM_MULTI_CLIP* animation, const float base[4], int32_t heading, float scale,
                           float start, float time, float out[4], int32_t* out_heading);
// The step: the second actor's wanted place against the first actor at his
// clip time. The first step (elapsed 0) puts him there; later steps record
// the error. Then the elapsed time grows by the frame step and the window
// is set.
void Actor_StepPairAlignment(const ANIM_MULTI_CLIP* animation, GAME_ACTOR* first, GAME_ACTOR* second,
                             ACTOR_PAIR_ALIGNMENT* record);
// 1 while the record reports an error (x or z) its window still allows.
int32_t Actor_NeedsPairCorrection(const ACTOR_PAIR_ALIGNMENT* record);
constexpr float ACTOR_PAIR_ALIGN_WINDOW = 0.2f;
