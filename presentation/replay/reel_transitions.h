// Reel transitions: what covers the screen while a highlight reel changes
// clips, opens or closes. Seven static instances (a wipe, two fades, two
// blooms, a frame and a player screen); a reel references at most two, its
// current transition and its next, starts, steps, draws and ends them, and
// asks whether the screen is covered (the clip may change) and whether the
// transition is done. The screen fade, the renderer's glow, the sound cue
// and the player card belong to other areas and come through
// REEL_TRANSITION_SERVICES; empty entries answer as no fade running, glow
// off and no player screen. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/replay/overlay_clips.h"

struct HIGHLIGHT_REEL;
struct PLAYERDATA;

constexpr uint32_t REEL_FADE_COLOUR = 0xff000000u;
constexpr float REEL_FADE_SECONDS = 0.8f;
constexpr float REEL_FADE_HOLD = 0.4f;
constexpr uint32_t REEL_BLOOM_CUE = 1329347063u;

struct HIGHLIGHT_TRANSITION {
  virtual ~HIGHLIGHT_TRANSITION() = default;
  virtual void Reset() { active = 0; }
  virtual int32_t IsCovering() = 0;
  virtual int32_t IsActive() { return active; }
  virtual int32_t IsDone() = 0;
  virtual float GetMiddleTime() = 0;
  virtual float GetTotalTime() = 0;
  virtual void Update(float dt) = 0;
  virtual void Draw() = 0;
  virtual void Start() = 0;
  virtual void End() = 0;

  int32_t active = 0;
};

struct HIGHLIGHT_WIPE : HIGHLIGHT_TRANSITION {
  void Reset() override;
  int32_t IsCovering() override;
  int32_t IsDone() override;
  float GetMiddleTime() override;
  float GetTotalTime() override;
  void Update(float) override {}
  void Draw() override {}
  void Start() override;
  void End() override { active = 0; }

  OverlayClipHandle* animation = nullptr;
};

struct HIGHLIGHT_FADE : HIGHLIGHT_TRANSITION {
  void Reset() override;
  int32_t IsCovering() override;
  int32_t IsDone() override;
  float GetMiddleTime() override { return duration * 0.5f; }
  float GetTotalTime() override { return hold + duration; }
  void Update(float) override {}
  void Draw() override {}
  void Start() override;
  void End() override { active = 0; }

  uint32_t colour = REEL_FADE_COLOUR;
  float duration = REEL_FADE_SECONDS;
  float hold = REEL_FADE_HOLD;
};

struct HIGHLIGHT_BLOOM : HIGHLIGHT_TRANSITION {
  void Reset() override;
  int32_t IsCovering() override { return active && elapsed > GetMiddleTime() ? 1 : 0; }
  int32_t IsDone() override { return active && elapsed > GetTotalTime() ? 1 : 0; }
  float GetMiddleTime() override { return duration * 0.5f; }
  float GetTotalTime() override { return duration; }
  void Update(float dt) override;
  void Draw() override {}
  void Start() override;
  void End() override;

  float elapsed = 0.0f;
  float duration = REEL_FADE_SECONDS;
  int32_t saved_switch = 0;
  float saved_value1 = 0.0f;
  float saved_value2 = 0.0f;
  float saved_value3 = 0.0f;  // passed through unchanged
  // The saved glow came from the other bloom (queued while it ran): the
  // start keeps it, so the end restores the glow from before both.
  int32_t carried = 0;
};

struct HIGHLIGHT_FRAME : HIGHLIGHT_TRANSITION {
  HIGHLIGHT_FRAME() { Player_InitOverlayClip(&animation); }
  int32_t IsCovering() override;
  // Done the moment it covers: the reel then draws into its target.
  int32_t IsDone() override { return IsCovering(); }
  float GetMiddleTime() override;
  float GetTotalTime() override { return GetMiddleTime(); }
  void Update(float dt) override;
  void Draw() override {}
  void Start() override;
  void End() override {}

  OverlayClipHandle animation;
  void* binding = nullptr;  // the element's binding record
  HIGHLIGHT_REEL* reel = nullptr;  // the reel whose target it turns on
};

struct HIGHLIGHT_PLAYER_SCREEN : HIGHLIGHT_TRANSITION {
  void Reset() override;
  int32_t IsCovering() override;
  int32_t IsDone() override;
  float GetMiddleTime() override;
  float GetTotalTime() override;
  void Update(float dt) override;
  void Draw() override;
  void Start() override;
  void End() override;

  int32_t subject = 0;
  const PLAYERDATA* player = nullptr;
  int32_t screen = 0;
};

struct REEL_TRANSITION_SERVICES {
  // The screen fade (layer, mode, colour, seconds).
  void (*Main_StartScreenFade)(uint32_t layer, int32_t mode, uint32_t colour, float seconds) = nullptr;
  void (*Main_SetScreenFadeHold)(float seconds) = nullptr;
  void (*Main_ClearScreenHold)() = nullptr;
  int32_t (*Main_HasScreenFadeCovered)() = nullptr;
  int32_t (*Main_IsScreenFadeActive)() = nullptr;
  // The renderer's glow: its switch and three values.
  void (*Gfx_GetGlow)(int32_t* on, float values[3]) = nullptr;
  void (*Gfx_SetGlow)(int32_t on, const float values[3]) = nullptr;
  void (*Audio_PlayCue)(uint32_t hash) = nullptr;
  // The player card (subject or player).
  void (*Overlay_PreparePlayerScreen)(int32_t screen) = nullptr;
  void (*Overlay_ShowPlayerScreen)(int32_t screen, const PLAYERDATA* player, int32_t subject) = nullptr;
  int32_t (*Overlay_IsPlayerScreenCovering)() = nullptr;
  int32_t (*Overlay_IsPlayerScreenDone)() = nullptr;
  float (*Overlay_GetPlayerScreenMiddleTime)() = nullptr;
  float (*Overlay_GetPlayerScreenDisplayTime)() = nullptr;
  void (*Overlay_UpdatePlayerScreen)(float dt) = nullptr;
  void (*Overlay_MarkPlayerScreenDrawn)() = nullptr;
  void (*Overlay_ClosePlayerScreen)() = nullptr;
  // Creates and binds the element of a frame transition; its binding
  // record (in_match: the element belongs to a match frame).
  void* (*Overlay_CreateFrameElement)(uint32_t element, int32_t in_match) = nullptr;
};
void Replay_SetReelTransitionServices(const REEL_TRANSITION_SERVICES* services);
const REEL_TRANSITION_SERVICES& Replay_GetReelTransitionServices();

// The seven instances.
HIGHLIGHT_WIPE& Replay_GetWipe();
HIGHLIGHT_FADE& Replay_GetFade(int32_t which);  // 1 or 2
HIGHLIGHT_BLOOM& Replay_GetBloom(int32_t which);  // 1 or 2
HIGHLIGHT_FRAME& Replay_GetFrameTransition();
HIGHLIGHT_PLAYER_SCREEN& Replay_GetPlayerScreen();
// Every instance back to its defaults (fade 1 0xff000000, 0.8 s, 0.4 s, the
// wipe empty).
void Replay_ResetReelTransitions();

// Queueing: the transition becomes the reel's next when its current one is
// active, else its current.
void Replay_QueueWipe(HIGHLIGHT_REEL* reel, OverlayClipHandle* animation);
void Replay_QueueFade(HIGHLIGHT_REEL* reel, uint32_t colour, float duration, float hold);
void Replay_QueueFadeOut(HIGHLIGHT_REEL* reel, uint32_t colour, float duration);
void Replay_QueueBloom(HIGHLIGHT_REEL* reel, float duration);
void Replay_QueueFrame(HIGHLIGHT_REEL* reel, uint32_t element);
void Replay_QueuePlayerScreen(HIGHLIGHT_REEL* reel, int32_t screen, int32_t subject);
void Replay_QueuePlayerScreenFor(HIGHLIGHT_REEL* reel, int32_t screen, const PLAYERDATA* player);
