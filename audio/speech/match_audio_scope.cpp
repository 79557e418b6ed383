/*
 * Saves the audio mode and levels when a match starts, adjusts mode, music and resident banks for
 * its play type, and undoes this at the end. The scope block carries the saved values and flags
 * from the start through the watch to the end. The play type is read again at each step, so it
 * must not change in between.
 */
#include "audio/speech/match_audio_scope.h"

#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/music/presentation_audio.h"
#include "audio/resident/resident_sounds.h"
#include "audio/sound/voice.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/sequence_stream.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/roster/history/arena_records.h"

namespace match_audio_scope_local {

constexpr int32_t kPlayTypeValues[10] = {0, 0, 0, 1, 1, 1, 2, 0, 0, 0};
// The nine volume levels' places in the settings, in the presets' order
// (the ninth is the one that mutes).
constexpr int32_t kLevelOffsets[AUDIO_MATCH_SCOPE_LEVELS] = {196, 200, 204, 208, 220, 224, 228, 232, 216};
constexpr int32_t kModeLowered = 4;
constexpr int32_t kModeCustom = 5;
constexpr int32_t kModeShowcase = 6;
// The mode the scope chooses for each play-type value.
constexpr int32_t kChosenModes[3] = {0, kModeLowered, kModeShowcase};

AUDIO_MATCH_SCOPE scope = {};

}  // namespace match_audio_scope_local

namespace MASL = match_audio_scope_local;

// Results stay within 0..2, so the watch can index the chosen modes without a check.
int32_t Audio_GetPlayTypeAudioValue(int32_t play_type) {
  return play_type >= 0 && play_type < 10 ? MASL::kPlayTypeValues[play_type] : 0;
}

const AUDIO_MATCH_SCOPE& Audio_GetMatchAudioScope() { return MASL::scope; }

void Audio_StartMatchAudio(int32_t) {
  AUDIO_MATCH_SCOPE& s = MASL::scope;
  Audio_ForceResume();
  Audio_ClearSequenceStreamPauses();
  Audio_SetCrowdFader(1.0f, 1.0f, 0.0f);

  const STADIUMDATA* venue = GameMode_GetVenue();
  Audio_SetResidentBankGroups(venue && RosterData_IsArenaKind345(venue) ? 8u : 4u);
  Audio_ClearResidentVariations();

  Audio_FindAnimationAudioSet();

  // Levels and mode are saved before any mode change below, so the end gets the user's values.
  for (int32_t i = 0; i < AUDIO_MATCH_SCOPE_LEVELS; ++i) s.levels[i] = GameMode_GetAudioLevel(MASL::kLevelOffsets[i]);
  s.mode = GameMode_GetAudioMode();
  const float ninth = s.levels[AUDIO_MATCH_SCOPE_LEVELS - 1];
  if (ninth > 0.0f) s.mute = 1;

  const int32_t value = Audio_GetPlayTypeAudioValue(GameMode_GetPlayType());
  if (value == 1 || s.mute) {
    s.mute = 1;
    // Play type 4 gives value 1: with the ninth level at 0 and mode 0, the mode becomes 4 and is
    // marked for restoring. The custom mode is left alone.
    if (value == 1 && ninth <= 0.0f && s.mode != MASL::kModeCustom) {
      GameMode_SetAudioMode(MASL::kModeLowered);
      s.restore = 1;
    }
    Audio_SelectMusicSource(0);
    Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
  }
  Audio_SetMatchSoundtrackOn(s.mute);
  if (value == 2 && s.mode != MASL::kModeCustom) {
    s.restore = 1;
    GameMode_SetAudioMode(MASL::kModeShowcase);
  }
  Audio_LoadPublicAddressBank();
  Audio_SetAnimationAudioState(AUDIO_ANIMATION_SWITCH);
  Audio_ClearCommentary();
}

void Audio_EndMatchAudio() {
  AUDIO_MATCH_SCOPE& s = MASL::scope;
  Audio_ClearCommentary();
  Audio_ClearAnimationAudio();
  Audio_SetMatchSoundtrackOn(0);
  const int32_t value = Audio_GetPlayTypeAudioValue(GameMode_GetPlayType());
  // Clearing the mute flag here matters because the start only sets it; left on, it would select
  // the soundtrack in the next match too.
  if (value == 1 || Audio_IsMusicPlayerBusy() || Audio_IsMusicPlayerPaused() || s.mute) {
    Audio_NextSong();
    Audio_SelectMusicSource(0);
    s.mute = 0;
  }
  if (s.restore) GameMode_SetAudioMode(s.mode);
  if (value == 2) {
    // The custom mode has its levels written back before the mode itself is set.
    if (s.mode == MASL::kModeCustom)
      for (int32_t i = 0; i < AUDIO_MATCH_SCOPE_LEVELS; ++i) GameMode_SetAudioLevel(MASL::kLevelOffsets[i], s.levels[i]);
    GameMode_SetAudioMode(s.mode);
  }
  Audio_SetResidentBankGroups(2u);
  if (Audio_IsPaused()) Audio_ForceResume();
}

void Audio_WatchMatchAudioMode() {
  AUDIO_MATCH_SCOPE& s = MASL::scope;
  const int32_t value = Audio_GetPlayTypeAudioValue(GameMode_GetPlayType());
  // For play type 4 the chosen mode is 4; if the current mode is 5, the flag drops and the restore
  // that depends on it is skipped.
  if (s.restore && GameMode_GetAudioMode() != MASL::kChosenModes[value]) s.restore = 0;
}
