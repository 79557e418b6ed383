// The overlays' start-up calls before overlays exist: no presentation
// subject or portrait capture exists (the presentation state is the
// script-chosen stat alone, cleared here), and no overlay
// package is published yet, so each has nothing to clear or queue. The
// overlay directory's handler is registered under its type and binds
// nothing yet.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

void Overlay_InitPresentationSubjects();
void Overlay_InitSubjectList();
void Overlay_InitPresentationState();
void Overlay_InitOverlays();
void Overlay_InitPortraitCapture();

constexpr uint32_t OVERLAY_RESOURCE_TYPE = 0x7DE5F718u;
class OVERLAY_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  OVERLAY_RESOURCE_HANDLER() : KZRESOURCEHANDLER(OVERLAY_RESOURCE_TYPE) {}
};
void Overlay_RegisterResourceHandler();
