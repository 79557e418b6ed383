#include "presentation/overlay/overlay_frame.h"

void Overlay_UpdatePresentationTimers(float) {}
void Overlay_UpdatePresentationSubjects() {}

void Overlay_UpdateTimers(float) {}

