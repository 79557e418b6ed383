// What the gameplay frame step asks of the arena: its capture of the
// current ball (no arena scene takes it). Whether both teams' coaching
// staff show is the sideline staff's (models/sideline_staff.h). Main
// thread only.
#pragma once
#include <cstdint>

void Arena_CaptureBallState();
