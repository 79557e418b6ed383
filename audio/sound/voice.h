// Sounds and their voices as the shell plays them: a sound is found by its
// context and name, a voice (a chain of source voices) is started for it,
// held, mixed, given an end callback, played, turned up or down and stopped.
// A stopped or finished voice calls its end callback with (status, its
// argument).
//
// Sound resources come with the audio subsystem: until then no sound is
// found, so no voice starts and every context is idle. A voice's settings
// are kept on the voice. Main thread only.
#pragma once
#include <cstdint>

struct AUDIO_SOUND;

using AUDIO_SOUND_VOICE_END_CALLBACK = void (*)(int32_t status, void* argument);

struct AUDIO_SOUND_VOICE {
  const AUDIO_SOUND* sound;
  int32_t held;
  int32_t playing;
  float mix_level_a;
  float mix_level_b;
  float volume;
  float play_time;
  AUDIO_SOUND_VOICE_END_CALLBACK end_callback;
  void* end_argument;
};

AUDIO_SOUND* Audio_FindSound(uint32_t context_hash, uint32_t sound_hash, int32_t a, int32_t b, int32_t c);
// volume 0..100; null without a sound or a free voice.
AUDIO_SOUND_VOICE* Audio_StartSoundVoice(AUDIO_SOUND* sound, int32_t volume, int32_t bus, int32_t flags);
void Audio_SetVoiceHeld(AUDIO_SOUND_VOICE* voice);
void Audio_ClearVoiceHeld(AUDIO_SOUND_VOICE* voice);
void Audio_SetVoiceMixLevelA(AUDIO_SOUND_VOICE* voice, float value);
void Audio_SetVoiceMixLevelB(AUDIO_SOUND_VOICE* voice, float value);
void Audio_SetVoiceEndCallback(AUDIO_SOUND_VOICE* voice, AUDIO_SOUND_VOICE_END_CALLBACK callback, void* argument);
void Audio_PlayVoice(AUDIO_SOUND_VOICE* voice);
// Starts the sound of that name once (position null: unpositioned; volume
// 0..100) with an optional end callback; null when no such sound is found.
AUDIO_SOUND_VOICE* Audio_PlaySound(uint32_t sound_hash, const float* position, int32_t volume,
                             AUDIO_SOUND_VOICE_END_CALLBACK end_callback, void* end_argument);
void Audio_SetSoundVoiceVolume(AUDIO_SOUND_VOICE* voice, float level);
// Stops it; its end callback runs with status 1.
void Audio_StopVoice(AUDIO_SOUND_VOICE* voice);
// 1 when no sound of the context (of any context for 0) still plays.
int Audio_IsContextIdle(uint32_t context_hash, int32_t any);
