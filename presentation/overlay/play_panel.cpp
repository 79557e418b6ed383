/*
 * Runs one shared panel: choosing a play refills it, and the per-frame call either counts down the
 * wait or steps the preview. The one wait serves as start delay and loop pause, and
 * restart_pending tells them apart.
 */
#include "presentation/overlay/play_panel.h"

namespace play_panel_local {
OVERLAY_PLAY_PANEL panel = {};
}  // namespace play_panel_local

namespace PPL = play_panel_local;

void Overlay_ChoosePanelPlay(const PLAY_RECORD* play) {
  PPL::panel = OVERLAY_PLAY_PANEL{};
  PPL::panel.play = play;
  if (!play) return;
  Ball_StartSetPlayPreview(&PPL::panel.preview, play);
  PPL::panel.wait = OVERLAY_PLAY_PANEL_START_WAIT;
}

void Overlay_PlayPanel(float dt) {
  OVERLAY_PLAY_PANEL& p = PPL::panel;
  if (!p.play) return;
  if (p.wait > 0.0f) {
    p.wait -= dt;
    if (p.wait > 0.0f) return;
    p.wait = 0.0f;
    if (p.restart_pending) {
      p.restart_pending = 0;
      Ball_StartSetPlayPreview(&p.preview, p.play);
      p.wait = OVERLAY_PLAY_PANEL_START_WAIT;
    }
    // The frame that ends a wait doesn't step the diagram, and its leftover time is dropped.
    return;
  }
  Ball_UpdateSetPlay(&p.preview, dt);
  if (p.preview.finished) {
    p.wait = OVERLAY_PLAY_PANEL_LOOP_WAIT;
    p.restart_pending = 1;
  }
}

const OVERLAY_PLAY_PANEL* Overlay_GetPlayPanel() { return &PPL::panel; }
