// What the re-tease asks of the replay store, the reel and the audio
// streams (their own modules fill it; an empty entry answers as a store
// with no possession and no clip, a reel without bloom and no stream).
// Main thread only.
#pragma once
#include <cstdint>

struct REPLAY_CAPTURE;
struct PLAYERDATA;
class KZRESOURCECONTEXT;

// A moment of a possession record of the store.
struct RETEASE_MOMENT {
  uint32_t packed;  // bits 0-3 the moment kind, 4-11 the play type (signed)
  uint16_t importance;
  float start, end;
  const PLAYERDATA* player;
  const void* first_subject;
  const void* second_subject;
};

struct RETEASE_SERVICES {
  // The store's possession records and their moments; a possession is
  // usable when valid, shown, inside the period scope, at least 3 s long
  // and not queued yet.
  int32_t (*Replay_GetPossessionCount)() = nullptr;
  int32_t (*Replay_IsPossessionUsable)(int32_t possession, int32_t scope) = nullptr;
  int32_t (*Replay_GetMomentCount)(int32_t possession) = nullptr;
  const RETEASE_MOMENT* (*Replay_GetMoment)(int32_t possession, int32_t k) = nullptr;
  // The store's clips, the same usability, their tags and score parts.
  int32_t (*Replay_GetClipCount)() = nullptr;
  const REPLAY_CAPTURE* (*Replay_GetClip)(int32_t i) = nullptr;
  int32_t (*Replay_IsClipUsable)(const REPLAY_CAPTURE* clip, int32_t scope) = nullptr;
  int32_t (*Replay_ClipHasTag)(const REPLAY_CAPTURE* clip, int32_t tag) = nullptr;
  float (*Replay_GetClipBaseValue)(const REPLAY_CAPTURE* clip) = nullptr;
  float (*Replay_GetClipSegmentValues)(const REPLAY_CAPTURE* clip) = nullptr;  // their sum
  // The package queue: a possession with its moment (player, subjects and
  // team set on the item), or a clip as it is.
  void (*Replay_QueueMoment)(int32_t possession, const RETEASE_MOMENT* moment) = nullptr;
  void (*Replay_QueueHighlightClip)(const REPLAY_CAPTURE* clip) = nullptr;
  // A clip marker's time (the camera's replay marker time); 0 for none.
  float (*Replay_GetClipMarkerTime)(const REPLAY_CAPTURE* clip, int32_t marker) = nullptr;
  // The moment window's two ends of the queue item of a clip (kind 23).
  int32_t (*Presentation_GetMomentWindow)(const REPLAY_CAPTURE* clip, float* from, float* to) = nullptr;
  // The chosen teaser script's name (null: none).
  const char* (*Presentation_GetTeaserScriptName)() = nullptr;
  int32_t (*Online_IsOnlineGame)() = nullptr;
  // The current reel: its time, playback rate and seek, its three
  // callbacks (clip start with the clip's index, reel start, reel end).
  float (*Replay_GetReelTime)() = nullptr;
  void (*Replay_SetReelPlaybackRate)(float rate) = nullptr;
  void (*Replay_SeekReel)(float seconds) = nullptr;
  void (*Replay_SetReelCallbacks)(void (*clip_start)(int32_t clip), void (*reel_start)(),
                                  void (*reel_end)()) = nullptr;
  // The reel's bloom, its state word 21, the three words the reel end
  // clears.
  void (*Replay_StartReelBloom)(float seconds) = nullptr;
  void (*Replay_SetReelStateWord)(int32_t word, int32_t value) = nullptr;
  void (*Replay_ClearReelEndWords)() = nullptr;
  // The music stream from the shared music resource, at a volume; 0 none.
  uint32_t (*Audio_PlayStreamFromResource)(KZRESOURCECONTEXT* context, float volume) = nullptr;
  void (*Audio_StopStream)(uint32_t stream) = nullptr;
  void (*Audio_FadeOutMusic)(float seconds) = nullptr;
  void (*Audio_StartPendingSequence)() = nullptr;
  // The match-hold count (the channel records nothing above 0).
  int32_t (*Main_GetMatchHoldCount)() = nullptr;
  // The current scorebug's state flag; 0 without one.
  int32_t (*Overlay_GetScorebugFlag)() = nullptr;
  // Game event 308 (a music beat).
  void (*ScriptBind_RaiseGameEventEx)(int32_t event) = nullptr;
};
void Presentation_SetReteaseServices(const RETEASE_SERVICES* services);  // null: none
const RETEASE_SERVICES& Presentation_GetReteaseServices();
