// Presentation render requests: records clients link into one circular
// list whose sentinel is static, walked each frame; the graphics module's
// frame callback renders the request chosen for the frame. Requesting is
// not built yet, so the list stays empty and the callback finds nothing
// chosen. Main thread only.
#pragma once
#include <cstdint>

struct OVERLAY_RENDER_REQUEST {
  int32_t state;  // 0 none, 1 requested, 2 waiting to render, 3 rendered, 4 done
  OVERLAY_RENDER_REQUEST* next;
  OVERLAY_RENDER_REQUEST* previous;
};

struct OVERLAY_RENDER_LIST {
  OVERLAY_RENDER_REQUEST sentinel;
  int32_t ready;
  int32_t busy;
  OVERLAY_RENDER_REQUEST* chosen;
};
const OVERLAY_RENDER_LIST& Overlay_GetRenderList();
// The sentinel's links to itself and nothing chosen; not ready.
void Overlay_ResetRenderList();
void Overlay_SetRenderListReady();
// The frame callback: clears busy; with nothing chosen it renders nothing.
void Overlay_RenderRequestFrame(void* argument);
