#include "gameplay/teamai/passes/move_seams.h"

namespace move_seams_local {
TEAMAI_MOVE_SEAMS g_seams{};
}

void TeamAI_SetMoveSeams(const TEAMAI_MOVE_SEAMS* seams) { move_seams_local::g_seams = seams ? *seams : TEAMAI_MOVE_SEAMS{}; }
const TEAMAI_MOVE_SEAMS& TeamAI_GetMoveSeams() { return move_seams_local::g_seams; }
