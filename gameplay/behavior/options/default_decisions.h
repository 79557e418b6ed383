// The small made-up player AI the program installs for computer ball
// holders (Behavior_SetDecisions): the holder's class is 2 (shoot) with 4 s
// or less on the shot clock and 0 (read the floor) before; a holder is
// ready while he holds the ball outside a busy row and within reach inside
// his rated shot range; the pass decision throws to the team-mate whose pass
// scores best at or above the asked openness within the asked band of
// distance (no band when both are 0). A user's holder has class 5 (none).
// Deterministic: team-mates are read in list order, the first best kept.
// Main thread only.
//
// Of the ball handler's decisions (Behavior_SetHolderDecisions) it makes
// the pass-now test (a holder locked in his animation state may not start
// a pass, except in free movement and in a catch that may already act),
// the receiver exclusion (once the ball is over the half line a team-mate
// still in the backcourt may not be passed to: the pass would be a
// backcourt violation; the pass decision above skips him too), the drive
// lane test (a computer holder beyond his finish range with nobody in his
// lane drives: on a break, flag 1, with his whole way to the basket clear;
// otherwise within 883.92 of it, unpressed and his way clear for 365.76)
// and the half-court read: a holder with an open lane drives; one who has
// held the ball 1.5 s and has no open shot passes to the team-mate in his
// range with a clearly better shot and an open pass. The others choose
// nothing, as without the table.
#pragma once

#include "gameplay/behavior/options/behavior_decisions.h"
#include "gameplay/behavior/options/holder_decisions.h"

constexpr float BEHAVIOR_DEFAULT_SHOOT_CLOCK = 4.0f;

const BEHAVIOR_DECISIONS* Behavior_GetDefaultDecisions();
const BEHAVIOR_HOLDER_DECISIONS* Behavior_GetDefaultHolderDecisions();
