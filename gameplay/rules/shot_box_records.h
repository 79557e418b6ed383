// The box-score credit of a made basket before the shot records exist: the
// points go onto the scoring team's box line for the current period (the
// score the margin reads). The per-player lines, attempts, live counters
// and context flags are the shot records' own. Main thread only.
#pragma once

struct GAME_ACTOR;
struct GAME_BALL;

void Rules_RecordFieldGoal(GAME_ACTOR* shooter, GAME_BALL* ball);
void Rules_RecordThreePointer(GAME_ACTOR* shooter);
void Rules_RecordFreeThrowMade(GAME_ACTOR* shooter);
void Rules_RecordFreeThrowMadeInPlay(GAME_ACTOR* shooter);
