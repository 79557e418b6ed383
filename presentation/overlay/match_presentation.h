// The three entry points that bracket a match's broadcast presentation and
// the presentation hub's flow share. Begin resets the script globals and
// starts the hub (the flow's start flags cleared, the root and every state
// reset); each frame advances the script timers and runs the hub's frame
// (the root ticked; a root still running when live play has begun is
// finished and reset); end finishes the root with exit code 0, so every
// active state's Exit runs, and resets it. The other per-match modules of
// the presentation are not built yet. Main thread only.
#pragma once
#include <cstdint>

void Overlay_BeginMatchPresentation();
void Overlay_UpdateMatchPresentation(float dt);
void Overlay_EndMatchPresentation();
// 1 between a completed begin and the end.
int32_t Overlay_IsMatchPresentationStarted();
// 1 for a match that the users' records leave out: with the override switch
// off, play types 4 and 5 and home teams of groups 1 and 21.
int32_t Presentation_IsUnrecordedMatch();

void Overlay_ResetPresentationComponents();
void Overlay_UpdatePresentationComponents(float dt);
void Overlay_ShutdownPresentationComponents();
// The flow's draw notification: FLOW_STATE::NotifyActive on the root.
void Overlay_NotifyPresentationFlow();
