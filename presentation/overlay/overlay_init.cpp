#include "presentation/overlay/overlay_init.h"

#include "presentation/overlay/render_requests.h"
#include "presentation/overlay/script_stat.h"

void Overlay_InitPresentationSubjects() {}
void Overlay_InitSubjectList() {}
void Overlay_InitPresentationState() { Overlay_ResetScriptStat(); }
void Overlay_InitOverlays() {
  Overlay_LoadPackages();
  Overlay_InitRenderCallback();
}
void Overlay_InitPortraitCapture() {}
