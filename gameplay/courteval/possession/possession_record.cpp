#include "gameplay/courteval/possession/possession_record.h"

namespace possession_record_local {
COURTEVAL_POSSESSION_RECORD record = {};
}  // namespace possession_record_local

COURTEVAL_POSSESSION_RECORD* CourtEval_GetPossessionRecord() { return &possession_record_local::record; }

void CourtEval_ResetPossessionRecord() { possession_record_local::record = COURTEVAL_POSSESSION_RECORD{}; }
