// Presentation audio: step 2 of the audio update and the bank names around
// it. In a match the players' vocal sounds come from the animation audio
// set, one of its eight members loaded at a time and the next one loaded
// after every vocal, so that consecutive vocals come from different banks;
// the home team's public-address bank is a member of the public-address
// set; the soundtrack follows its volume setting while a match runs; the
// crowd's resident effects have fixed names and package files. Main thread.
#pragma once
#include <cstdint>

#include "engine/resource/static_context.h"

class KZCONTEXTSET;

constexpr uint32_t AUDIO_ANIMATION_AUDIO_SET = 0x58a9f915u;
constexpr uint32_t AUDIO_PUBLIC_ADDRESS_SET = 0x53b6ec38u;
constexpr int32_t AUDIO_ANIMATION_AUDIO_VARIANTS = 8;
constexpr int32_t AUDIO_CROWD_EFFECT_NAMES = 30;
constexpr int32_t AUDIO_CROWD_EFFECTS = 24;  // names 0..23; 24..29 are the vocals' bases
constexpr int32_t AUDIO_VOCALS = 6;
constexpr int32_t AUDIO_BANK_NAME_CHARACTERS = 256;
// The soundtrack volume setting (V5) among the settings' levels.
constexpr int32_t AUDIO_SOUNDTRACK_LEVEL_OFFSET = 216;

enum AUDIO_ANIMATION_AUDIO_STATE : int32_t {
  AUDIO_ANIMATION_READY = 0,   // a vocal may start
  AUDIO_ANIMATION_SWITCH = 1,  // the next member is wanted
  AUDIO_ANIMATION_LOADING = 2,
};

struct AUDIO_ANIMATION_AUDIO {
  KZCONTEXTSET* set;  // found at the match start, or null
  int32_t enabled;
  int32_t state;
  int32_t variant;  // 0..7, the member last asked for
  KZSTATICCONTEXT* context;  // the member's context
};
const AUDIO_ANIMATION_AUDIO& Audio_GetAnimationAudio();
// The match audio scope's steps: the set found (and, with it, a starting
// variant of the match generator), the state set, and the end's clear.
void Audio_FindAnimationAudioSet();
void Audio_SetAnimationAudioState(int32_t state);
void Audio_ClearAnimationAudio();

// Step 2 of Audio_Update.
void Audio_UpdatePresentation(float dt);

// 0 when disabled, 1 when no switch is wanted, else the loading thread's
// answer for the member "animaudio%03d" of the variant.
int32_t Audio_LoadAnimationAudio(int32_t variant);
void Audio_OnAnimationAudioLoaded();
void Audio_OnActorVocalEnd();
// vocalIndex 0..5 picks names 24..29; the sound follows the actor (a
// GAME_ACTOR). The two forms are one operation.
void Audio_PlayActorVocal(const void* actor, int32_t vocal_index);
void Audio_StartActorVocal(int32_t vocal_index, const void* actor);
// The vocal's name for a player's two-bit voice value ("%s_p01" for 0 and
// 1, "%s_p00" for 2 and 3), into a buffer of 256 characters.
void Audio_FormatVocalName(int32_t vocal_index, int32_t voice, char16_t* out);

// The home team's member "pa_audio_%02d", "pa_audio_999" when the set has
// none such; nothing without the set or a home team.
void Audio_LoadPublicAddressBank();
uint32_t Audio_GetPublicAddressMember();  // the key last asked for, 0 none
KZSTATICCONTEXT* Audio_GetPublicAddressContext();

// Index 0..29, null outside.
const char16_t* Audio_GetCrowdEffectName(int32_t index);
// Kind 0 "Nonexistent File"; kinds 1..3 the inside, dunk-contest and draft
// packages of the effect (its name less "cwd-"), in the shared scratch text
// (valid until the next scratch format); null for another kind or index.
const char16_t* Audio_GetCrowdEffectFileName(int32_t index, int32_t kind);

// 1 while the soundtrack is the music source of the running match.
int32_t Audio_IsMatchSoundtrackOn();
void Audio_SetMatchSoundtrackOn(int32_t on);
