// The court evaluation's per-frame step of the three-point contest's flow
// (contests/three_point_flow.h). Main thread only.
#pragma once

struct GAME_ACTOR;

// In a three-point contest: the frame time added to the time in state; in
// the shooting state a shooter counted at his rack but more than 152.4 off
// it is drawn a quarter of the way back; the flow advances once the
// state's duration is reached, or on a user's skip press when the state is
// skippable and its time exceeds the minimum. Balls that drop low go back
// into play first (CourtEval_ReturnLowContestBalls).
void CourtEval_UpdateThreePointContest(float frame_time);
// A ball event of the shooter: while the rhythm meter runs, his pending
// steer toward the rack (the stick the shot state's walk set) is cleared.
void CourtEval_UpdateShooter(GAME_ACTOR* shooter);
