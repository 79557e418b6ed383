// The ball's section of the gameplay snapshot: the current ball's holder,
// then its position, state, last holder, flags, shooter, index, flight
// words (velocity, receiver and catch kind, rebound gate, shot word, rebound
// kind and touch mark, catch point and times, catch-height time, landing
// point and time, state time), capture flag,
// drawing words (model position, rotation, spin, time offset, last valid
// position, recovery deadline), hand targets, previous state, spin word, the
// hand-over actor, the contest hold and the countdown. Fields travel as
// snapshot_fields.h carries them. A read checks the whole section first;
// then the holder takes the ball (Ball_SetHolder: the attachment follows)
// and the other fields are stored over it. Main thread only.
#pragma once
#include <cstdint>

struct TEAMAI_STREAM;

uint32_t Ball_GetSnapshotSectionSize();
int32_t Ball_SerializeSnapshotSection(TEAMAI_STREAM* stream);
