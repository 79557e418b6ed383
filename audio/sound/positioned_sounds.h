// Sounds by name and the listener. Audio_PlaySound finds the macro of a
// name hash and starts it at a position; with a position callback the
// instance is kept in one of 48 tracked records and follows its object
// every frame. The listener's position and heading come from two installed
// callbacks and reach the voice layer's 3-D positioning each frame.
#pragma once
#include <cstdint>

struct MACRO_INSTANCE;

constexpr int32_t AUDIO_TRACKED_SOUND_COUNT = 48;

// (user data, out position, out velocity): four floats each, centimetres.
using AUDIO_POSITION_CALLBACK = void (*)(const void* user_data, float* position, float* velocity);
using AUDIO_SOUND_END_CALLBACK = void (*)(void* data);

struct AUDIO_TRACKED_SOUND {
  MACRO_INSTANCE* instance;  // null: free
  AUDIO_POSITION_CALLBACK position_callback;
  const void* callback_data;
  AUDIO_SOUND_END_CALLBACK end_callback;
  void* end_data;
};

MACRO_INSTANCE* Audio_PlaySound(uint32_t name_hash, const float* position, const float* velocity, float intensity,
                                AUDIO_POSITION_CALLBACK position_callback, const void* callback_data,
                                AUDIO_SOUND_END_CALLBACK end_callback, void* end_data);
// Ready-made position callbacks. The user data is a GAME_ACTOR (the
// position and velocity of its physics state) or the GAME_BALL (of its
// kinematic state); without that state the outputs are left as they were.
void Audio_GetActorSoundPosition(const void* actor, float* position, float* velocity);
void Audio_GetBallSoundPosition(const void* ball, float* position, float* velocity);
// Step 8 of the audio update.
void Audio_UpdatePositionedSounds(float dt);
void Audio_ResetTrackedSounds();
void Audio_OnTrackedSoundEnd(void* record);
const AUDIO_TRACKED_SOUND* Audio_GetTrackedSounds();

// The listener: callbacks installed at start-up; without them the listener
// stands at the origin facing half a turn round.
void Audio_SetListenerCallbacks(void (*position)(float* out), uint16_t (*heading)());
void Audio_GetListenerPosition(float* out);
uint16_t Audio_GetListenerHeading();
// (sin a, 0, cos a, 0) of the heading, 65536 units a turn.
void Audio_GetListenerFront(float* out);

