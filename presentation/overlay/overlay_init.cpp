/*
 * Clears the subject registers, and for the overlays loads the packages before setting up the
 * render callback.
 */
#include "presentation/overlay/overlay_init.h"

#include "presentation/overlay/render_requests.h"
#include "presentation/overlay/subject_registers.h"

void Overlay_InitPresentationSubjects() {}
void Overlay_InitSubjectList() {}
void Overlay_InitPresentationState() { Overlay_ClearSubjectRegisters(); }
void Overlay_InitOverlays() {
  Overlay_LoadPackages();
  Overlay_InitRenderCallback();
}
