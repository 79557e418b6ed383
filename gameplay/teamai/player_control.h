// The team AI's per-player control update inside the gameplay step: every
// on-court actor that a user controls (its controller names a user, not -1)
// takes that user's move and movement stick. Main thread only.
#pragma once

void TeamAI_UpdatePlayerControl();
