// The contact callbacks that the ball's situation gives the on-court players,
// armed after the ball steps and again after the game flow's state step (which
// may release a free throw). While a shooter holds the ball,
// or his shot left his hands less than 0.4 s ago, his opponents carry the
// handler contact (a defender holding a shooter: the contact measure and
// its call). While a shot is up or coming down in live play, every other
// on-court player carries the running contact (rebounders meeting: the
// running box-out and the call on a runner from behind). A callback that a
// player's own state armed is never replaced; one of these two is taken
// back once its situation is over. Main thread only.
#pragma once

void Ball_ArmContactCallbacks();
