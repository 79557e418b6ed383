// The director's action replay: a highlight reel with the action-replay
// behaviour that replays the last seconds of recorded play, cut by the
// director's replay cameras. One static instance lives for the whole run;
// while it has been started and not stopped the camera's director reel
// names it. Its 34 operations are the highlight reel's, with the action
// replay's replacements and its own start and stop.
//
// The highlight reel and the action replay are today's least: a reel keeps
// its phase and running flag, the replay system's current reel is one
// pointer, and the phases are not stepped. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/replay/highlight_reel.h"

// What the action replay asks of the replay system and the audio that it
// does not hold yet: the replay transition of a kind, the reel-start sound,
// a game event. Null: nothing.
struct REPLAY_ACTION_SERVICES {
  void (*Replay_StartReplayTransition)(int32_t kind);
  void (*Audio_PlayReelStartSound)();
  void (*ScriptBind_RaiseGameEvent)(int32_t event);
  int32_t (*Main_GetActiveMatch)();
};
void Replay_SetActionServices(const REPLAY_ACTION_SERVICES* services);
const REPLAY_ACTION_SERVICES& Replay_GetActionServices();

struct ACTION_REPLAY : HIGHLIGHT_REEL {
  int32_t running;
};

struct VIRTUAL_DIRECTOR_ACTION_REPLAY : ACTION_REPLAY {
  static void Start();
  static void Stop();
};

// Where an operation of the table comes from.
enum REPLAY_SLOT_ORIGIN : int32_t { REPLAY_SLOT_REEL = 0, REPLAY_SLOT_ACTION = 1, REPLAY_SLOT_OWN = 2 };
struct REPLAY_REEL_SLOT {
  int32_t order;  // 1..34
  int32_t origin;
  // The slot's operation on the reel; its answer where the operation gives
  // one (0 otherwise). Null: the highlight reel has no body for it yet.
  float (*run)(ACTION_REPLAY* reel);
};
constexpr int32_t REPLAY_REEL_SLOTS = 34;
extern const REPLAY_REEL_SLOT VIRTUAL_DIRECTOR_ACTION_REPLAY_SLOTS[REPLAY_REEL_SLOTS];

VIRTUAL_DIRECTOR_ACTION_REPLAY* Replay_GetDirectorActionReplay();
// The replay system's current reel (null: none).
ACTION_REPLAY* Replay_GetCurrentReel();
// The action replay's start: the highlight reel's reset makes the reel the
// current one; with less than 3.0 s of recorded history it finishes at
// once, else the replay transition of kind 2 and the reel-start sound start.
void Replay_ResetReel(ACTION_REPLAY* reel);
// The highlight reel's stop: phase and running flag cleared, no current reel.
void Replay_StopReel(ACTION_REPLAY* reel);
// The finish: game event 263 while a match is active, phase 9.
void Replay_FinishReel(ACTION_REPLAY* reel);
