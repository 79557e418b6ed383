#include "presentation/overlay/overlay_init.h"

#include "engine/resource/resource_registry.h"
#include "presentation/overlay/subject_registers.h"

namespace overlay_init_local {
OVERLAY_RESOURCE_HANDLER overlay_handler;
}  // namespace overlay_init_local

void Overlay_InitPresentationSubjects() {}
void Overlay_InitSubjectList() {}
void Overlay_InitPresentationState() { Overlay_ClearSubjectRegisters(); }
void Overlay_InitOverlays() {}
void Overlay_InitPortraitCapture() {}
void Overlay_RegisterResourceHandler() { Util_RegisterResourceHandler(&overlay_init_local::overlay_handler); }
