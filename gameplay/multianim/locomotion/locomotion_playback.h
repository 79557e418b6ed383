// How a chosen locomotion entry plays on the actor's animation player: its
// start time, playback rate and turn, whether the playing clip must start
// anew, the base-layer play that keeps or drops the overlay, the overlay's
// own start and rate, and the playing, remaining-time and overlay-ending
// tests the kind handlers ask. Entry times are 1/60 s, rate scales
// hundredths. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

// The sprint curve: speed rating -> factor (25 0.925, 75 0.975, 99 1.01).
extern const float LOCOMOTION_SPRINT_CURVE[6];

// A negative speed takes measurement 1's speed fraction; with the stored
// flag a rate scale at or below 0 takes the block's stored rate.
float MultiAnim_GetPlaybackRate(GAME_ACTOR* actor, const LOCOMOTION_SELECTION* selection, float speed,
                                int32_t stored_rate);
int32_t MultiAnim_ShouldRestartEntry(GAME_ACTOR* actor, const LOCOMOTION_ENTRY* entry, uint32_t change,
                                     int32_t keep);
// Plays the clip on the base layer (with the held overlay on the upper one
// while its weight is above 0.3, else the overlay is dropped).
void MultiAnim_PlayEntry(GAME_ACTOR* actor, const ANIM_CLIP* clip, float start, float blend, float rate, int32_t turn,
                         int32_t layer_word, int32_t extra);
int32_t MultiAnim_StartOverlayEntry(const LOCOMOTION_ENTRY* overlay, GAME_ACTOR* actor);
float MultiAnim_GetEntryLeadIn(const LOCOMOTION_ENTRY* entry, GAME_ACTOR* actor);
int32_t MultiAnim_GetLeadInTurn(const LOCOMOTION_ENTRY* entry, GAME_ACTOR* actor, int32_t flag);
int32_t MultiAnim_IsActiveEntryPlaying(GAME_ACTOR* actor);
float MultiAnim_GetEntryRemainingTime(const LOCOMOTION_ENTRY* entry);
int32_t MultiAnim_IsOverlayEnding(GAME_ACTOR* actor);
// The overlay's upper-layer rate with the new base clip (null none)
// starting at start.
float MultiAnim_GetOverlayRate(GAME_ACTOR* actor, const LOCOMOTION_ENTRY* overlay, const ANIM_CLIP* base, float start);
