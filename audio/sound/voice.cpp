#include "audio/sound/voice.h"

// No sound resource can be read before the audio's sound banks exist.
AUDIO_SOUND* Audio_FindSound(uint32_t, uint32_t, int32_t, int32_t, int32_t) { return nullptr; }

// Without sounds there is nothing to start a voice for.
AUDIO_SOUND_VOICE* Audio_StartSoundVoice(AUDIO_SOUND*, int32_t, int32_t, int32_t) { return nullptr; }

void Audio_SetVoiceHeld(AUDIO_SOUND_VOICE* voice) {
  if (voice) voice->held = 1;
}
void Audio_ClearVoiceHeld(AUDIO_SOUND_VOICE* voice) {
  if (voice) voice->held = 0;
}
void Audio_SetVoiceMixLevelA(AUDIO_SOUND_VOICE* voice, float value) {
  if (voice) voice->mix_level_a = value;
}
void Audio_SetVoiceMixLevelB(AUDIO_SOUND_VOICE* voice, float value) {
  if (voice) voice->mix_level_b = value;
}
void Audio_SetVoiceEndCallback(AUDIO_SOUND_VOICE* voice, AUDIO_SOUND_VOICE_END_CALLBACK callback, void* argument) {
  if (!voice) return;
  voice->end_callback = callback;
  voice->end_argument = argument;
}
void Audio_PlayVoice(AUDIO_SOUND_VOICE* voice) {
  if (!voice) return;
  voice->playing = 1;
  voice->play_time = 0.0f;
}
void Audio_SetSoundVoiceVolume(AUDIO_SOUND_VOICE* voice, float level) {
  if (voice) voice->volume = level;
}
void Audio_StopVoice(AUDIO_SOUND_VOICE* voice) {
  if (!voice || !voice->playing) return;
  voice->playing = 0;
  if (voice->end_callback) voice->end_callback(1, voice->end_argument);
}

int Audio_IsContextIdle(uint32_t, int32_t) { return 1; }

AUDIO_SOUND_VOICE* Audio_PlaySound(uint32_t sound_hash, const float*, int32_t volume, AUDIO_SOUND_VOICE_END_CALLBACK end_callback,
                             void* end_argument) {
  AUDIO_SOUND_VOICE* voice = Audio_StartSoundVoice(Audio_FindSound(0, sound_hash, 0, 0, 0), volume, 0, 0);
  if (!voice) return nullptr;
  if (end_callback) Audio_SetVoiceEndCallback(voice, end_callback, end_argument);
  Audio_PlayVoice(voice);
  return voice;
}
