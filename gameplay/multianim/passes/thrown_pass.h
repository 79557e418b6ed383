// The multi-actor share of a thrown pass (the ball code's throw,
// Ball_ThrowPassTo in gameplay/ball/handling/pass_start.h): the passing lane, whether
// the pass leads the receiver into a finishing move, the pass animation the
// pass table chooses for the throw and its release. The ball leaves the
// passer's hands at his clip's release event, through the pass release
// (planned_release.h) of the pass state he throws from. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/teamai/passes/thrown_pass_types.h"

struct BALL_PASS_ANIMATION;
struct BALL_PASS_SETUP;
struct GAME_ACTOR;

// 1 when no defender stands in the lane from the passer to the receiver,
// 0 when one does (or either is missing).
int32_t MultiAnim_GetPassLane(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// 1 when the pass leads a receiver at or cutting to the basket into his
// finishing move; the lob flag is set when the lane is blocked (the pass
// goes over it), else cleared. 0 (lob cleared) otherwise.
int32_t MultiAnim_WantsFinishPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t lane, int32_t* out_lob);
// The pass table's row for a throw from the passer's position to the catch
// plan's point: the set-up's pass kind (0..2), a lob for a lobbed set-up,
// the passer's facing reference. The choice gets the row's clip (mirrored
// when chosen so), its duration and flags, the ball's point at the release
// and the turn that brings the row's throw onto the receiver plus the row's
// end turn. 0 when the chosen row has no clip loaded (nothing to throw).
int32_t MultiAnim_ChoosePassAnimation(GAME_ACTOR* passer, GAME_ACTOR* receiver, const BALL_PASS_SETUP* setup,
                                      int32_t facing, BALL_PASS_ANIMATION* out);
// The release of the chosen animation into the passer's pass record: the
// release point where he stands, the ball's offset from him there (the
// choice's ball point at his scale, mirrored with the choice) and the
// release moment, now + the clip's length at the rate.
void MultiAnim_ComputePassRelease(GAME_ACTOR* passer, const BALL_PASS_ANIMATION* choice, float rate);
// The throw: the pass plan of the passer's state from his pass record
// (receiver, catch point and moment, kind and flags, the release spot at
// the choice's ball point) waits for the release event, and the chosen
// clip plays at the rate, turned by the choice's turn.
void MultiAnim_ApplyPassRelease(GAME_ACTOR* passer, const BALL_PASS_ANIMATION* choice, float rate);
