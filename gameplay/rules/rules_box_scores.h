// The rules' two team statistics records as far as gameplay has them: each
// begins with its team's box-score block. The rest of the records (the
// team summaries, the tally, the possession timers, the event listeners)
// belongs to rules code that is not here yet.
//
// The game start binds them: Rules_StartBoxScores (run by Rules_ResetState,
// after Player_BindTeams has cleared the references) clears both blocks and
// links each team record to its own. Until then a team has no block and its
// counters read 0.
// Main thread only.
#pragma once

void Rules_StartBoxScores();
