// What the game start and the per-frame gameplay step ask of court-position
// evaluation before those modules exist. The module reset clears the
// per-game records that court evaluation already keeps (both teams' control
// records, the help entries, the play-clock starts, the defender slots and
// the situation records, the shot meter, the snapshot's frozen word, the ball sounds'
// throttles, the court events' record, the point marks). No one-on-one spacing exists
// yet, and no drill names a ball count: spacing does nothing. The drill clock's game start and frame step are the drill
// block's (drill_block.h). Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

// Game start.
void CourtEval_ResetModuleState();
// 1 and the count when the running drill option names its own number of
// balls; 0 (out untouched) when none does.
int32_t DrillOption_GetBallCount(int32_t* out_count);

// Per frame.
void CourtEval_UpdateOneOnOneSpacing(float dt);
// The offence's tendency block advances while the team plays from its
// history (ball/plays/team_tendency_block.h).
void CourtEval_UpdateTendencyRecord(TEAM_GAME_RECORD* team);
