// The pass launch, the catch point and the pass timing. A ball handler
// asked to pass (requested moves 1..16 in live play) is sent into the
// pass: the receiver is chosen, a pass animation pair is searched, the pass
// is graded, the catch point is fitted to the receiver's catch animation
// and the court, the flight speed and time are set, the pass animation's
// rate and the receiver's run are tuned so that ball and receiver arrive
// together, and the ball is told who receives it, where and when. The
// two-actor pass states of the multi-actor code call the catch-point and
// timing functions directly. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;
struct MULTIANIM_PASS_MATCH;
struct PASS_CATCH_ESTIMATE;
struct ANIM_STATE_DESC;

// The state the passer enters at the launch (id 0x15000000); its routines
// are the pass multi-animation's, which drives the passer's clip.
extern const ANIM_STATE_DESC ANIM_STATE_PASS_RELEASE;

// 1 when a pass was launched. Without a receiver (none named and no
// team-mate on court) or without a pass match it returns 0 and changes
// nothing.
int32_t TeamAI_LaunchPass(GAME_ACTOR* passer);
// The launch into an existing decision (the tests and the pass states read
// it back).
int32_t TeamAI_LaunchPassWith(GAME_ACTOR* passer, MOVE_DECISION* decision);
// The catch point of a planned pass from the receiver's catch estimate:
// his catch starts there, so it is his run point too, and the timing fit
// times his run from where he stands to it (the plan writes no other).
void TeamAI_SetCatchPoint(MOVE_DECISION* decision, const PASS_CATCH_ESTIMATE* estimate, GAME_ACTOR* receiver);
void TeamAI_FitPassCatchPoint(MOVE_DECISION* decision, const MULTIANIM_PASS_MATCH* match, GAME_ACTOR* receiver);
void TeamAI_GetPassRunPoint(const MOVE_DECISION* decision, const MULTIANIM_PASS_MATCH* match,
                            const GAME_ACTOR* receiver, float out[4]);
int32_t TeamAI_UseCatchTimeForRun(const MOVE_DECISION* decision, const MULTIANIM_PASS_MATCH* match,
                                  const GAME_ACTOR* receiver);
// Writes out only for a miss distance above 1.1920929e-7 without the
// descriptor's bit 0x10000000.
void TeamAI_ShiftCatchPointByMiss(const MOVE_DECISION* decision, const MULTIANIM_PASS_MATCH* match,
                                  const GAME_ACTOR* receiver, float out[4]);
// 1 when the scaling applied (0 without a target).
int32_t TeamAI_FitPassTiming(MOVE_DECISION* decision, const GAME_ACTOR* receiver, float flight_time,
                             float release_time, float catch_time, int32_t scaling);
// 0 when the receiver would be early even at his slowest run, else 1.
int32_t TeamAI_IsPassTimingFeasible(const MOVE_DECISION* decision, const GAME_ACTOR* receiver, float flight_time,
                                    float release_time, float catch_time);
