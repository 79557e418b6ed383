// The director's action replay: a highlight reel that replays the replay
// store's whole recorded window as one clip, from 0 to its length, without
// loading clips; every showing replays the same window, so the director can
// cut each one with other cameras. The one static instance lives for the
// whole run; from its start until its stop the camera's director reel names
// it. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_reel.h"

// The action replay's overrides of the highlight reel.
struct ACTION_REPLAY : HIGHLIGHT_REEL {
  void PrepareClip(int32_t) override {}
  void PlayCurrentClip() override { StartClip(); }
  int32_t IsStoreIdle() override { return 1; }
  int32_t IsStoreReady() override { return 1; }
  void OnEnterReplay() override;
  void OnReelEnd() override;
  float GetClipStart() override { return 0.0f; }
  float GetClipEnd() override;
  void OnLastClip() override;
  int32_t Start() override;
  void Stop() override;
};

struct VIRTUAL_DIRECTOR_ACTION_REPLAY : ACTION_REPLAY {
  int32_t Start() override;
  void Stop() override;
};

// Where an operation of the reel's table comes from: the highlight reel's,
// the action replay's replacement, or this class's own.
enum REPLAY_SLOT_ORIGIN : int32_t { REPLAY_SLOT_REEL = 0, REPLAY_SLOT_ACTION = 1, REPLAY_SLOT_OWN = 2 };
struct REPLAY_REEL_SLOT {
  int32_t order;  // 1..34
  int32_t origin;
};
constexpr int32_t REPLAY_REEL_SLOTS = 34;
extern const REPLAY_REEL_SLOT VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[REPLAY_REEL_SLOTS];

VIRTUAL_DIRECTOR_ACTION_REPLAY* Replay_GetDirectorActionReplay();
// The action replay that is current (null: none).
ACTION_REPLAY* Replay_GetCurrentActionReplay();
// The action replay's start on the instance itself (the director's reel
// start queues its clips next): the stored window must hold 3 s, else the
// reel aborts at once.
void Replay_ResetReel(ACTION_REPLAY* reel);
