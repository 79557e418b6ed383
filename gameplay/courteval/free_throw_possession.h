// Court evaluation's start of a free-throw possession. No free-throw play
// records exist yet, so it sets nothing up. Main thread only.
#pragma once

void CourtEval_StartFreeThrowPossession();
