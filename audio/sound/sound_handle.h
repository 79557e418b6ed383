// Sound handles: the caller-owned record through which a started voice is
// steered (volume through a mix-bus chain, sends, pitch, filter, pause,
// resume, stop, whether it still plays), and the handles' timed volume
// fades: a fade moves the volume linearly to a target and calls its done
// callback. New fades go to the front of one singly linked list; a handle
// is in it at most once. Main thread.
#pragma once
#include <cstdint>

struct AUDIO_VOICE;
struct MIX_BUS;
struct SOUND_HANDLE;

using SOUND_HANDLE_END_CALLBACK = void (*)(void* data, SOUND_HANDLE* handle);
using SOUND_FADE_DONE_CALLBACK = void (*)(void* data, SOUND_HANDLE* handle);

struct SOUND_HANDLE {
  AUDIO_VOICE* voice;
  SOUND_HANDLE_END_CALLBACK end_callback;
  void* end_data;
  MIX_BUS* volume_chain;
  float volume;
  float fade_target;
  float fade_remaining;  // seconds
  SOUND_FADE_DONE_CALLBACK fade_done;
  void* fade_data;
  SOUND_HANDLE* next_fade;
  int32_t playing;
  int32_t visited;
  int32_t looping;
};

constexpr float AUDIO_MIN_SEND_LEVEL = 0.001f;
constexpr float AUDIO_CENTS_TO_OCTAVES = 1.0f / 1200.0f;
constexpr float AUDIO_HANDLE_FILTER_RESONANCE = -20.0f;

// A linear level as the voice layer takes it: the window's volume scale,
// then 0 when not positive.
float Audio_MapLevel(float level);
float Audio_CentsToOctaves(float cents);

void Audio_SetHandleVolume(SOUND_HANDLE* handle, float volume);
// Bus -1 does nothing; raw sends the level as it is, else through the chain.
void Audio_SetHandleSend(SOUND_HANDLE* handle, int32_t bus, float level, int32_t raw);
void Audio_SetHandlePitch(SOUND_HANDLE* handle, float cents);
// Low-pass at that cutoff in hertz.
void Audio_SetHandleFilter(SOUND_HANDLE* handle, float cutoff);
void Audio_StopHandle(SOUND_HANDLE* handle);
int32_t Audio_IsHandlePlaying(const SOUND_HANDLE* handle);
void Audio_PauseHandle(SOUND_HANDLE* handle);
void Audio_ResumeHandle(SOUND_HANDLE* handle);

// Null when the fade was newly listed, the handle when it was already
// fading (the new target, time and callback replace the old ones).
SOUND_HANDLE* Audio_FadeHandle(SOUND_HANDLE* handle, SOUND_FADE_DONE_CALLBACK done, float target, float seconds,
                               void* data);
int32_t Audio_IsHandleFading(const SOUND_HANDLE* handle);
void Audio_ResetFades();
// Step 4 of the audio update.
void Audio_UpdateFades(float dt);
