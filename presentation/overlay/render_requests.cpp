#include "presentation/overlay/render_requests.h"

namespace render_requests_local {
OVERLAY_RENDER_LIST list{};
}  // namespace render_requests_local

namespace RRL = render_requests_local;

const OVERLAY_RENDER_LIST& Overlay_GetRenderList() { return RRL::list; }

void Overlay_ResetRenderList() {
  RRL::list = {};
  RRL::list.sentinel.next = &RRL::list.sentinel;
  RRL::list.sentinel.previous = &RRL::list.sentinel;
}

void Overlay_SetRenderListReady() { RRL::list.ready = 1; }

void Overlay_RenderRequestFrame(void*) {
  RRL::list.busy = 0;
}
