// The in-game play panel: the moving diagram of the chosen play. It starts
// the diagram preview when a play is chosen, waits 0.5 s, steps it every
// frame, and 2 s after it finished starts it again (with the 0.5 s wait),
// so the diagram loops. It keeps the markers for drawing; no panel scene
// exists yet, so nothing draws. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/ball/plays/set_play_preview.h"

constexpr float OVERLAY_PLAY_PANEL_START_WAIT = 0.5f;
constexpr float OVERLAY_PLAY_PANEL_LOOP_WAIT = 2.0f;

struct OVERLAY_PLAY_PANEL {
  const PLAY_RECORD* play;  // null: the panel is hidden
  SetPlayPreview preview;
  float wait;  // seconds before the diagram steps (again)
  int32_t restart_pending;
};

// Shows the play's diagram from its start; null hides the panel.
void Overlay_ChoosePanelPlay(const PLAY_RECORD* play);
// One frame of the panel (dt the frame time).
void Overlay_PlayPanel(float dt);
const OVERLAY_PLAY_PANEL* Overlay_GetPlayPanel();
