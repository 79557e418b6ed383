// Court evaluation's cut value of a cutter for a passer (it fills the pass-
// evaluation record for the pair as it goes). Court evaluation does not
// rate cuts yet: the record is left with no chosen entry and the value is 0
// until its code, or a test, installs the evaluator; null restores the
// world without it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/pass_evaluation.h"

using COURTEVAL_CUT_EVALUATOR = float (*)(COURTEVAL_PASS_EVALUATION* record, GAME_ACTOR* passer,
                                          GAME_ACTOR* cutter);
void CourtEval_SetCutEvaluator(COURTEVAL_CUT_EVALUATOR evaluator);

// A null record evaluates into a scratch one.
float CourtEval_GetCutValue(COURTEVAL_PASS_EVALUATION* record, GAME_ACTOR* passer, GAME_ACTOR* cutter,
                            int32_t flag);
