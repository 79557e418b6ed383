// The match's set of eight crowd loops: the arena crowd code hands its
// loops over, the set starts them together, updates them every frame,
// pauses and resumes them for the replays, captures a frame of eight
// levels on the "3C" replay channel, and lets the director's audio scripts
// drive single loops by index (fade in and out, level range and modes, a
// swell of the volume, a crowd one-shot that may wait). Also the start of
// a resident crowd loop's looping voice. Main thread only.
#pragma once
#include <cstdint>

#include "audio/system/replay_channels.h"

class CROWD_LOOP;
class AUDIO_SOUND;
struct MIX_BUS;
struct SOUND_HANDLE;
struct AUDIO_VOICE;

constexpr int32_t AUDIO_CROWD_LOOP_COUNT = 8;
constexpr uint16_t AUDIO_CROWD_LOOP_CAPTURE_TAG = 0x4333;  // "3C"
constexpr int32_t AUDIO_CROWD_LOOP_CAPTURE_BYTES = AUDIO_CROWD_LOOP_COUNT * 4;

// The pending one-shot: ten words, always cleared together.
struct AUDIO_CROWD_ONE_SHOT {
  int32_t index;
  int32_t momentum;
  int32_t pass_through;
  float low;
  float high;
  int32_t variant;
  float time_a;
  int32_t flag;
  float time_b;
  float delay;  // seconds left; 0 nothing pending
};
static_assert(sizeof(AUDIO_CROWD_ONE_SHOT) == 40, "ten words");

// ---- set control (the arena crowd code) ----
void Audio_StartCrowdLoops(CROWD_LOOP* const* loops);
void Audio_StopCrowdLoops();
void Audio_UpdateCrowdLoops(float dt);
CROWD_LOOP* Audio_GetCrowdLoop(int32_t index);
void Audio_PauseCrowdLoops();
void Audio_ResumeCrowdLoops();
// The replay code's second entry points: they only forward. The instant
// replay holds the loops when its play stops and resumes them when it
// starts.
void Audio_HoldSoundObjects();
void Audio_ResumeSoundObjects();
// The capture channel's playback: eight floats.
void Audio_ReplayCrowdLoopLevels(const float* values);
AUDIO_REPLAY_CHANNEL* Audio_GetCrowdLoopCaptureChannel();
const AUDIO_CROWD_ONE_SHOT& Audio_GetPendingCrowdOneShot();

// ---- script natives ----
void Audio_PlayCrowdLoop(uint32_t index, uint32_t fade_in_seconds);
void Audio_FadeOutCrowdLoop(uint32_t index, uint32_t fade_out_seconds);
void Audio_SetCrowdLoopRange(uint32_t index, uint8_t low_percent, uint8_t high_percent);
void Audio_SetCrowdLoopLevel(uint32_t index, uint8_t level_percent, uint32_t fade_ms);
void Audio_SetCrowdLoopExcitedLevel(uint32_t index, uint8_t level_percent, uint32_t fade_ms);
void Audio_SetCrowdLoopMappedLevel(uint32_t index, uint8_t low_percent, uint8_t high_percent, uint32_t fade_ms);
void Audio_SwellCrowdLoop(uint32_t index, uint8_t momentum, uint8_t ignored, int8_t low_percent, int8_t high_percent,
                          uint32_t attack_ms, int32_t sustain_ms, uint32_t release_ms, float momentum_low,
                          float momentum_high);
void Audio_QueueCrowdOneShot(uint32_t index, uint8_t momentum, uint8_t pass_through, uint8_t low_percent,
                             uint8_t high_percent, uint8_t variant, uint32_t time_a_ms, uint8_t flag,
                             uint32_t time_b_ms, uint32_t delay_ms);

// ---- resident loop voices ----
// 1 when a looping voice of the sound started silent into the handle.
int32_t Audio_StartLoopVoice(AUDIO_SOUND* sound, SOUND_HANDLE* handle, MIX_BUS* volume_chain, int32_t bus_index);
void Audio_OnLoopVoiceEnd(AUDIO_VOICE* voice, int32_t code, void* handle);
// No mix category has a send bus: -1 for every one.
int32_t Audio_GetSendBusIndex(int32_t category);
