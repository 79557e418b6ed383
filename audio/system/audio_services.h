// What the audio code asks of the layers above it (and of its own later
// modules), handed down by the shell; tests set their own. An entry left
// null answers as a world without it: no match, no screen fade, no
// presentation flag, mode or teaser, no highlight package, scene level and
// duck levels 1, the normal ambience (1), every volume setting 1.0, no
// replay capture to link into, no debug display besides the voices', no
// reel menu and no popup.
#pragma once
#include <cstdint>

struct AUDIO_SERVICES {
  int32_t (*Main_GetActiveMatch)();
  int32_t (*Main_IsScreenFadeActive)();
  // Elapsed over time plus hold of the running fade, 0..1.
  float (*Main_GetScreenFadeProgress)();
  float (*Main_GetScreenFadeHold)();
  // The running fade's time plus hold.
  float (*Main_GetScreenFadeLength)();
  int32_t (*Overlay_HasPresentationFlags)();
  int32_t (*Overlay_IsPresentationMode6)();
  int32_t (*Presentation_IsTeaserActive)();
  int32_t (*Presentation_IsHighlightPackagePlaying)();
  float (*Career_GetSceneAudioLevel)();
  // Links a replay capture channel record into the active clip list.
  void (*Replay_LinkClip)(void* clip);
  // A data area of that size for the frame being captured on that
  // channel, or null while nothing captures.
  void* (*Replay_ReserveCaptureData)(void* clip, int32_t size);
  // Bits 0 and 1 of the instant-replay state: playing, with its audio.
  int32_t (*Replay_IsInstantReplayActive)();
  int32_t (*Replay_IsReplayAudioOn)();
  // 1 while the reel maker mutes replayed game sounds.
  int32_t (*Replay_IsReelMakerMuting)();
  // 1 normal, 2 silent, 3 reduced.
  int32_t (*GameType_GetAmbienceMode)();
  // The ten audio volume settings V0..V9 of the match settings.
  float (*GameMode_GetAudioVolume)(int32_t index);
  float (*Audio_GetMentorDuckLevel)();
  float (*Audio_GetDraftDuckLevel)();
  // The later audio modules' debug displays: the event-response music's
  // (it draws only while that object's display switch is set) and the
  // music-event panel (while it is shown).
  void (*Audio_DrawMusicDebug)();
  void (*Audio_DrawMusicEventPanel)();
  // 1 while the highlight-reel menu holds audio: pausing changes only the count.
  int32_t (*Replay_IsReelMenuOpen)();
  // Opens a popup with that text and kind that closes once poll answers 1.
  void (*VelkoMenu_OpenPopup)(uint32_t text_hash, int32_t kind, int (*poll)());
  // 0 while the game window is minimised or below 0.01, else the level's
  // square root at -6 dB, at most 1.
  float (*Main_MapAudioLevel)(float level);
  // 1 while the match frame update runs.
  int32_t (*Main_IsMatchUpdating)();
  // The online session's numbered sync points, for sequence streams tied
  // to a match; without them every point counts as reached (offline).
  void (*Online_SignalSyncPoint)(int32_t point);
  int32_t (*Online_IsSyncPointReached)(int32_t point);
  void (*Online_ConsumeSyncPoint)(int32_t point);
  // The music player's pause, and its resume where the music context or
  // the presentation's soundtrack asks for it (the pause count's edges).
  void (*Audio_PauseMusic)();
  void (*Audio_ResumeMusicForContext)();
};

// Null restores the empty world.
void Audio_SetServices(const AUDIO_SERVICES* services);
const AUDIO_SERVICES& Audio_GetServices();
