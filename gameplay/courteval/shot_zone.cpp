#include "gameplay/courteval/shot_zone.h"

int32_t CourtEval_GetShotZone(const float*) { return 0; }
