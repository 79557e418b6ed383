// The multi-actor side of a back-down's start: the post-up entry of the
// ball-handling states (and the dribble's back-down start, through its own
// services) finds the defender blocking the ball handler's lane
// (MultiAnim_FindBlockingDefender), picks the pair row of the ball-transfer
// choice and, once both players are in the post states, plays that row on
// the pair and binds the entry's contact slot: 1 when the row's flag bit 1
// is set, else 0, plus 3 in a dribbler's state (flag word A bit 5). The
// entry animation's end rebinds slots 0 and 3 to 1 and 4. The start also
// writes the engaged-opponent link of both contact records (the same link
// the post words keep). Only one post-up runs at a time, so the played row
// is kept as one module-wide pair record. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MULTIANIM_TRANSFER_ROW;

// Places the actor (and the defender) for the row's animation: the row's
// side-s heading turned toward the attacked basket plus offset, played from
// start_time as a pair record (two-actor rows bind the defender).
void MultiAnim_ApplyPostMove(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t side, int32_t offset, float start_time,
                             const MULTIANIM_TRANSFER_ROW* row);
// A lone post-up's foot lock by the ball hand its start chose: mode 2 for
// the first hand, 3 for the second; unchanged without a hand bit.
void MultiAnim_SetHandFootLock(GAME_ACTOR* actor);
// Fills both entries' services (defender, choice, pair start, foot lock).
void MultiAnim_InstallPostEntry();
