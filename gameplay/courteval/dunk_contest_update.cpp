/*
 * Steps the dunk contest through its timed states and keeps the score side of a round: the best
 * points, the next contestant and who stays in. The round functions share the contest record's
 * entrant table, where an entrant without a player or already done is passed over.
 */
#include "gameplay/courteval/dunk_contest_update.h"

#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/courteval/contest_queries.h"
#include "gameplay/players/order/team_game_record.h"

void CourtEval_UpdateDunkContest(float frame_time) {
  if (!GameType_IsDunkContest()) return;
  DunkContestFlow* f = GameType_GetDunkContestFlow();
  // The state indexes the timing table below, so a value outside it must leave here.
  if (f->state < 0 || f->state >= DUNK_STATES) return;
  f->time_in_state += frame_time;
  if (f->state == DUNK_STATE_CHOOSE) CourtEval_ChooseDunk(f);
  const DunkStateTiming& t = DUNK_STATE_TIMING[f->state];
  // Running out of time is tested first and the skip is its else branch, so one frame never
  // advances twice.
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

int32_t CourtEval_GetBestRoundPoints(int32_t table) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES) return -1;
  // Starting below zero lets a score of 0 count as the best; -1 comes back when no entrant is
  // still in.
  int32_t best = -1;
  for (const COURTEVAL_CONTEST_ENTRANT& e : CourtEval_GetContestRecord()->entrants[table]) {
    if (!e.player || e.done) continue;
    const int32_t points = CourtEval_GetEntrantScore(table, e.player);
    if (points > best) best = points;
  }
  return best;
}

int32_t CourtEval_GetBestDunkPoints() { return CourtEval_GetBestRoundPoints(DUNK_ENTRANT_TABLE); }

GAME_ACTOR* CourtEval_SelectNextContestant(int32_t table, GAME_ACTOR* current) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES) return nullptr;
  COURTEVAL_CONTEST_RECORD* record = CourtEval_GetContestRecord();
  const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
  // The search resumes after the current actor and does not wrap round; pass null to start from
  // the away team's first player.
  GAME_ACTOR* a = current ? Actor_GetNextTeammate(current) : (away ? away->first_player : nullptr);
  for (; a; a = Actor_GetNextTeammate(a)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    for (const COURTEVAL_CONTEST_ENTRANT& e : record->entrants[table])
      if (p && e.player == p && !e.done) {
        record->current_entrant = a;
        return a;
      }
  }
  // Finding nobody leaves the record's current entrant as it was.
  return nullptr;
}

int32_t CourtEval_EndContestRound(int32_t table) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES) return 0;
  // Taken before the loop, which changes the baselines and done marks while it runs.
  const int32_t best = CourtEval_GetBestRoundPoints(table);
  int32_t staying = 0;
  for (COURTEVAL_CONTEST_ENTRANT& e : CourtEval_GetContestRecord()->entrants[table]) {
    if (!e.player || e.done) continue;
    const int32_t points = CourtEval_GetEntrantScore(table, e.player);
    e.baseline += points;
    // Ties all stay in: with 45, 50 and 50 points the first is marked done and the result is 2.
    if (points == best) {
      ++staying;
    } else {
      e.done = 1;
    }
  }
  return staying;
}

int32_t CourtEval_GetContestantWaitSpot(const GAME_ACTOR* actor, float spot[4], int32_t* heading) {
  if (!actor) return 0;
  const int32_t s = Actor_GetCourtSlot(actor);
  spot[0] = 1066.8f;
  spot[1] = 0.0f;
  // Slots wait in a row 152.4 apart: slot 1 at 762.0, slot 5 at 762.0 + 4 * 152.4 = 1371.6.
  spot[2] = 762.0f + static_cast<float>(s - 1) * 152.4f;
  spot[3] = 1.0f;
  if (heading) *heading = -16384;
  return 2;
}
