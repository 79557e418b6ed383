// Highlight reels as the front end starts them. A reel gathers its clips
// from the director-event history of the games played; before replays exist
// there is no history, so a started reel holds no clip, nothing is queued
// and no reel runs. What callers set on a reel is kept.
#pragma once
#include <cstdint>

struct MENU_PROCESS;
struct PLAYERDATA;
struct TEAMDATA;

using REPLAY_REEL_CALLBACK = void (*)(float value);

constexpr int32_t REPLAY_CLIP_PARTICIPANTS = 16;
// A clip of a reel: bits 0-1 of the flag word mark it valid (either set),
// its upper 16 bits hold its kind; each participant slot starts with the
// participant's id.
struct REPLAY_REEL_CLIP {
  uint32_t flags;
  struct {
    int32_t id;
    int32_t words[3];
  } participants[REPLAY_CLIP_PARTICIPANTS];
};

struct HIGHLIGHT_REEL {
  int32_t clip_count;
  REPLAY_REEL_CALLBACK callback;  // the reel's update callback; null none
  const REPLAY_REEL_CLIP* clips;  // clip_count of them
  int32_t current_clip;
  int32_t phase;                  // 0 idle .. 9 finished
  float clip_start, end_time;     // the current clip's start and end, seconds
  float current_time, speed;      // playback
  int32_t clips_pending;
  int32_t ended;
  // Its transitions (reel_transitions.h): the running one and the one
  // queued after it; the frame transition's draw into the reel's target.
  struct HIGHLIGHT_TRANSITION* transition = nullptr;
  struct HIGHLIGHT_TRANSITION* next_transition = nullptr;
  int32_t render_to_target = 0;
};

// The DVD menu's reel.
struct HIGHLIGHT_REEL_DVD_MENU : HIGHLIGHT_REEL {
  // Gathers the reel's clips for the menu process from the director reel.
  void Prepare(MENU_PROCESS* process, int32_t first, int32_t second);
};

HIGHLIGHT_REEL_DVD_MENU* Replay_GetDvdMenuReel();

constexpr int32_t REPLAY_REEL_MAX_CLIPS = 18;

void Replay_SetReelCallback(HIGHLIGHT_REEL* reel, REPLAY_REEL_CALLBACK callback);
// Unless a reel is running, adds the reel's queued clips to the current reel.
void Replay_PlayQueuedClips(HIGHLIGHT_REEL* reel);
void Replay_UpdateReel();
// The player of the DVD menu's current slot; none before a game has been
// played.
PLAYERDATA* Replay_GetDvdMenuPlayer();

// Queries of the replay system's current reel (director_action_replay.h's
// Replay_GetCurrentReel); they change nothing.
int32_t Replay_IsReelPlaying();
int32_t Replay_IsReelInPhase6();
// A current reel in phase 5, 6 or 7.
int32_t Replay_IsReelInPhase5To7();
// Without a reel false; on its last clip with none pending, or ended, true.
int32_t Replay_IsReelFinished();
// A reel that is not finished and whose replay store is idle.
int32_t Replay_CanReelContinue();
int32_t Replay_GetReelClipCount();
// -1 without a reel; else the current index limited to 0..count - 1.
int32_t Replay_GetCurrentClipIndex();
// Clip i of the current reel; null without one or for i past its clips.
const REPLAY_REEL_CLIP* Replay_GetReelClip(int32_t i);
int32_t Replay_IsClipValid(const REPLAY_REEL_CLIP* clip);
// The upper 16 bits of a valid clip's flags; 0 otherwise.
int32_t Replay_GetClipKind(const REPLAY_REEL_CLIP* clip);
// Slot k's id for a valid clip; 0 for kinds 23 and 24 and k past the slots.
int32_t Replay_GetClipParticipant(const REPLAY_REEL_CLIP* clip, int32_t k);
// 1 when a valid clip of a kind other than 23 and 24 has a slot whose id
// is the key; 0 otherwise (a null clip too).
int32_t Replay_ClipHasMarker(const REPLAY_REEL_CLIP* clip, int32_t key);

// The current reel's mark word (kept; nothing reads it yet).
void Replay_SetReelFlag(int32_t value);
int32_t Replay_GetReelFlag();
// The reel's next transition: a fade of the colour out and in over the
// seconds; kept on the reel.
struct HIGHLIGHT_REEL_FADE {
  uint32_t colour;
  float out_seconds, in_seconds;
  int32_t set;
};
void Replay_SetReelFade(const HIGHLIGHT_REEL* reel, uint32_t colour, float out_seconds, float in_seconds);
const HIGHLIGHT_REEL_FADE& Replay_GetReelFade();
// The reel's next transition: a wipe scene played with its parameter, or a
// player screen; kept on the reel (the last one set is the next).
struct HIGHLIGHT_WIPE_DESCRIPTOR {
  uint32_t scene_hash;
  uint32_t parameter_hash;
  float weight;
  float value;
};
struct HIGHLIGHT_REEL_NEXT {
  int32_t kind;  // 0 none, 1 wipe, 2 player screen
  HIGHLIGHT_WIPE_DESCRIPTOR wipe;
  int32_t screen_kind;
  const PLAYERDATA* screen_player;
};
void Replay_SetReelWipe(int32_t ignored, const HIGHLIGHT_WIPE_DESCRIPTOR* wipe, const HIGHLIGHT_REEL* reel);
void Replay_SetReelPlayerScreen(const HIGHLIGHT_REEL* reel, int32_t kind, const PLAYERDATA* player);
const HIGHLIGHT_REEL_NEXT& Replay_GetReelNextTransition();
void Replay_ClearReelTransitions();
