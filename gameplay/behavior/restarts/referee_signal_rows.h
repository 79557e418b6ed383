// The referees' call behaviours and the point their calls look at: the
// signal (a signal number and an optional second part), the hold after a
// call and the point toward a spot, and the go-to-spot push of a referee's
// positioning. The signal, hold and point-out rows keep the referee until
// their animations' module takes them over (the shared stay update); the
// event focus is the point the last call was made at, with the flag the
// side referees read. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/behavior/stack/behavior_stack.h"

struct GAME_ACTOR;

extern const BEHAVIOR_DESC Behavior_RefereeSignal;    // w0 the signal, w1 the second part (-1 none)
extern const BEHAVIOR_DESC Behavior_RefereeHold;
extern const BEHAVIOR_DESC Behavior_RefereePointOut;

BEHAVIOR_ENTRY* Behavior_PushRefereeSignal(GAME_ACTOR* referee, int32_t signal, int32_t second);
BEHAVIOR_ENTRY* Behavior_PushRefereeHold(GAME_ACTOR* referee);
BEHAVIOR_ENTRY* Behavior_PushRefereePointOut(GAME_ACTOR* referee);

// The event focus: the point of the last call (the court centre when
// none) and the focus flag.
void Behavior_SetRefereeFocus(const float point[4], int32_t flag);
void Behavior_GetRefereeFocusPoint(float out[4]);
int32_t Behavior_GetRefereeFocusFlag();
void Behavior_ResetRefereeFocus();

// Unless the referee already runs his positioning: pushed with its three
// parameter words cleared. With the teleport flag he is put at once on the
// spot it computes, facing his watch heading, and its first step runs.
BEHAVIOR_ENTRY* Actor_PushRefereeGoToSpot(GAME_ACTOR* referee, int32_t teleport);
