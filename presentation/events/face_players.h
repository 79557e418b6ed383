// The actors' face-clip players: one facial expression controller for
// every actor the expression layer gives a record (the same 107), with the
// pose it turned out this frame. The layer starts its clips through
// Presentation_PlayFaceClip, which keeps the layer's end callback and actor
// per channel; the presentation frame updates every player that was reset
// for the game, and a player's pose is its head's face source.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/events/facial_controller.h"

struct GAME_ACTOR;

constexpr int32_t PRESENTATION_FACE_PLAYER_COUNT = 107;

struct PRESENTATION_FACE_PLAYER {
  struct END {
    void (*call)(GAME_ACTOR* actor);
    GAME_ACTOR* actor;
  } ends[3];  // per channel
  FACIAL_CONTROLLER controller;
  FACIAL_POSE pose;  // as the last update turned it out
  int32_t in_use;    // reset for the game
};

// The index-th player; null past the pool.
void* Presentation_GetFacePlayer(int32_t index);
void Presentation_ResetFacePlayer(void* player);
// The layer's clip start: the clip's row on its channel with the layer's
// callback (called with the actor when the clip stops at its end), the
// blend as the start time and the second value as the fade time.
void Presentation_PlayFaceClip(void* player, int32_t clip, void (*end)(GAME_ACTOR* actor), GAME_ACTOR* actor,
                               float blend, float second);
// 1 when the expression channel plays nothing.
int32_t Presentation_IsFaceClipDone(void* player);
// Every player in use, once a frame.
void Presentation_UpdateFacePlayers(float dt);
// Every player out of use (between games).
void Presentation_ReleaseFacePlayers();
const FACIAL_POSE* Presentation_GetFacePlayerPose(const void* player);
