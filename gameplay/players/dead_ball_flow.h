// The dead-ball flow's per-frame step as the game-state frame runs it.
// Neither the stoppage substitutions nor the practice substitutions exist
// yet, so a frame of the flow changes nothing. Main thread only.
#pragma once

void Player_UpdateDeadBallFlow();
