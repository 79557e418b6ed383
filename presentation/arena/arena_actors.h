// The venue's court-side models as the actor pools ask for them, where no
// model kind answers yet: there is no coach record (0.95), cheerleaders
// stand at 0.836 and the court-side boys at 0.855; no mascot is forced,
// the home mascot byte is 0 and no bench seat marker or court-side marker
// spot exists. The referees, ball boys and mascot answer from their
// models (presentation/arena/models/). Main thread only.
#pragma once
#include <cstdint>

float Arena_GetCoachScale(int32_t coach_record);  // records 0..3
float Arena_GetCheerleaderScale();
float Arena_GetCourtsideBoyScale();
int32_t Arena_MascotForced();
uint32_t Arena_GetHomeMascotByte();
int32_t Arena_GetBenchMarkerCount(int32_t side);
void Arena_GetBenchMarker(int32_t side, int32_t n, float out[3]);
// The court-side marker of an actor kind and index: 1 with (x, y, z, 1) and
// its facing; 0 and (0, 0, 0, 0) without one.
int32_t Arena_GetVenueMarker(int32_t kind, int32_t index, float out[4], int32_t* out_heading);
