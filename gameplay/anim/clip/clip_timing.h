// Timing questions the player and the locomotion step ask about clips: the
// root travel of a layer over a step (also across the loop point), the
// events a step sweeps, whether a step may skip to a clip's end, the rates
// that keep two cross-fading cycles in step, where the same foot phase
// lies in another clip and at what time a cycle is entered from the
// current sideways motion.
//
// Word B of a clip: bit 0 looping, bit 2 mirrored, bits 4-7 its cycle
// (phase) count, bits 8-15 a speed scale byte; word C bit 4 excludes it
// from phase sync. Event lists ascend in time, so the walks end at the
// first event past their range. Plain functions over bound clips; nothing
// is kept.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_root.h"

struct ANIM_CLIP;
struct ANIM_EVENT;
struct ANIM_LAYER;
struct ANIM_PLAYER;
struct GAME_ACTOR;

// A foot-phase mark of a clip.
struct ANIM_PHASE_PAIR {
  float time;
  int32_t id;
};
// "No phase fits".
constexpr float ANIM_NO_PHASE_TIME = -99.0f;
// Pairs one clip gives at most; a buffer holds two more (before and after).
constexpr int32_t ANIM_PHASE_PAIRS = 64;
constexpr int32_t ANIM_PHASE_BUFFER = ANIM_PHASE_PAIRS + 2;

// The root motion of the layer advanced by its rate x dt: x and z summed
// over every wrap of a looping clip, y the height at the end. 0 (the
// output untouched) when a non-looping clip would pass its end or the
// start is negative.
int32_t Anim_LayerRootDelta(ANIM_ROOT_DELTA* out, const ANIM_LAYER* layer, float dt);
// During a blend-in that mixes in the old layers' root motion: x and z of
// the displacement become a blend of themselves and the old layers' motion
// over dt, turned by the heading saved at the start.
void Anim_BlendRootDisplacement(const ANIM_PLAYER* player, ANIM_ROOT_DELTA* displacement, float dt);
// Events swept when the clip's time goes from `from` to `to` (backwards
// when to <= from), at most limit, into out; returns the end of the output.
// The wrap flag takes an event at 0 forwards from 0, and one at the
// duration backwards from it.
const ANIM_EVENT** Anim_CollectEventsInRange(int32_t limit, int32_t wrap, const ANIM_CLIP* clip, float from, float to,
                                             const ANIM_EVENT** out);
// 1 when no event strictly between the times has a kind whose flag bit 1 is
// clear.
int32_t Anim_NoSignificantEventBetween(const ANIM_CLIP* clip, float lower, float upper);
void Anim_SyncCycleRates(const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float rate_a, float rate_b, float weight_b,
                         int32_t sync, float* out_rate_a, float* out_rate_b);
float Anim_MapCyclePhase(const ANIM_CLIP* target, const ANIM_CLIP* source, float time);
// Fills buffer (ANIM_PHASE_BUFFER pairs) from slot 1; returns the end.
ANIM_PHASE_PAIR* Anim_CollectPhaseEvents(ANIM_PHASE_PAIR* buffer, const ANIM_CLIP* clip, int32_t mirrored,
                                         ANIM_PHASE_PAIR** out_first, ANIM_PHASE_PAIR** out_end);
void Anim_BracketPhasePairs(const ANIM_PHASE_PAIR* first, const ANIM_PHASE_PAIR* end, float time,
                            const ANIM_PHASE_PAIR** out_previous, const ANIM_PHASE_PAIR** out_next);
float Anim_PhaseTimeForEvent(const ANIM_PHASE_PAIR* first, const ANIM_PHASE_PAIR* end, int32_t id, float offset);
// The time on clip B in the foot phase of clip A at time, or -99.
float Anim_MatchFootPhaseTime(const ANIM_CLIP* clip_a, const ANIM_CLIP* clip_b, float time);
float Anim_CycleEntryTime(const GAME_ACTOR* actor, const ANIM_CLIP* current, const ANIM_CLIP* cycle, float time);
