// The venue's court-side models as the actor pools ask for them, where no
// model kind answers yet: there is no coach record (0.95), cheerleaders
// stand at 0.836 and the court-side boys at 0.855; no mascot is forced,
// the home mascot byte is 0. The bench seats and court-side marker spots
// are the venue's locators (presentation/arena/venue/). The referees, ball
// boys and mascot answer from their models (presentation/arena/models/).
// Main thread only.
#pragma once
#include <cstdint>

float Arena_GetCoachScale(int32_t coach_record);  // records 0..3
float Arena_GetCheerleaderScale();
float Arena_GetCourtsideBoyScale();
int32_t Arena_MascotForced();
uint32_t Arena_GetHomeMascotByte();
