// The venue's court-side models as the actor pools ask for them, where no
// model kind answers yet: the court-side boys stand at 0.855; no mascot is
// forced, and the home mascot byte is 0, as no field of the team record
// holds one, so a ready mascot gets no court actor (the coaches' and
// cheerleaders' scales are their models', presentation/arena/models/). The
// bench seats and court-side marker spots are the venue's locators
// (presentation/arena/venue/). The referees, ball boys and mascot answer
// from their models (presentation/arena/models/).
// Main thread only.
#pragma once
#include <cstdint>

float Arena_GetCourtsideBoyScale();
int32_t Arena_MascotForced();
uint32_t Arena_GetHomeMascotByte();
