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

struct HIGHLIGHT_REEL {
  int32_t clip_count;
  REPLAY_REEL_CALLBACK callback;  // the reel's update callback; null none
};

// The DVD menu's reel.
struct HIGHLIGHT_REEL_DVD_MENU : HIGHLIGHT_REEL {
  // Gathers the reel's clips for the menu process from the director reel.
  void Prepare(MENU_PROCESS* process, int32_t first, int32_t second);
};

HIGHLIGHT_REEL_DVD_MENU* Replay_GetDvdMenuReel();

constexpr int32_t REPLAY_REEL_MAX_CLIPS = 18;

// Starts a director replay reel (a running one is stopped first); the focus
// object, team and player may each be null. At most 18 clips.
void Replay_StartReel(const void* focus, const TEAMDATA* team, const PLAYERDATA* player, int32_t category,
                      int32_t start, int32_t max_clips, int32_t flags);
void Replay_SetReelCallback(HIGHLIGHT_REEL* reel, REPLAY_REEL_CALLBACK callback);
// Unless a reel is running, adds the reel's queued clips to the current reel.
void Replay_PlayQueuedClips(HIGHLIGHT_REEL* reel);
void Replay_UpdateReel();
// The player of the DVD menu's current slot; none before a game has been
// played.
PLAYERDATA* Replay_GetDvdMenuPlayer();
