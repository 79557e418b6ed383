// The front end's screen transitions: arming makes the next front-end frame
// be captured as the picture a transition fades from; releasing drops the
// capture and its surface. Nothing is captured before the full-screen
// effects draw; the armed state is kept. Main thread only.
#pragma once
#include <cstdint>

void Gfx_ResetScreenTransition();
void Gfx_ReleaseScreenTransition();
int32_t Gfx_IsScreenTransitionArmed();
