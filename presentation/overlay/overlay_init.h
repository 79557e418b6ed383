// The overlays' start-up calls: no presentation subject exists yet (the
// presentation state is the script-chosen stat alone, cleared here); the overlays' own step queues the two overlay
// packages and readies the render requests.
#pragma once
#include <cstdint>

#include "presentation/overlay/overlay_packages.h"

void Overlay_InitPresentationSubjects();
void Overlay_InitSubjectList();
void Overlay_InitPresentationState();
void Overlay_InitOverlays();

