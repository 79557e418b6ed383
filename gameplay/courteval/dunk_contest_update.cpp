#include "gameplay/courteval/dunk_contest_update.h"

#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/courteval/contest_queries.h"

void CourtEval_UpdateDunkContest(float frame_time) {
  if (!GameType_IsDunkContest()) return;
  DunkContestFlow* f = GameType_GetDunkContestFlow();
  if (f->state < 0 || f->state >= DUNK_STATES) return;
  f->time_in_state += frame_time;
  if (f->state == DUNK_STATE_CHOOSE) CourtEval_ChooseDunk(f);
  const DunkStateTiming& t = DUNK_STATE_TIMING[f->state];
  if (f->time_in_state >= t.duration) {
    GameType_AdvanceDunkState();
  } else if (t.skippable && f->time_in_state > t.minimum && GameType_AnyUserPressedSkip()) {
    GameType_AdvanceDunkState();
  }
}

void CourtEval_ChooseDunk(DunkContestFlow* flow) {
  if (!flow) return;
  flow->dunk = nullptr;
  flow->variant = 0;
  for (GAME_ACTOR*& a : flow->dunk_actors) a = nullptr;
}

int32_t CourtEval_GetBestDunkPoints() {
  int32_t best = -1;
  const ContestEntry* entries = GameType_GetDunkEntries();
  for (int32_t i = 0; i < DUNK_CONTESTANTS; ++i) {
    const ContestEntry& e = entries[i];
    if (!e.player || e.done) continue;
    const int32_t points = CourtEval_GetEntrantScore(DUNK_ENTRANT_TABLE, e.player);
    if (points > best) best = points;
  }
  return best;
}
