#include "gameplay/courteval/contests/dunk_contest_update.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/courtside/contest_dunks.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/courteval/contests/dunk_approach.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"

void CourtEval_UpdateDunkContest(float frame_time) {
  if (!GameType_IsDunkContest()) return;
  DunkContestFlow* f = GameType_GetDunkContestFlow();
  if (f->state < 0 || f->state >= DUNK_STATES) return;
  f->time_in_state += frame_time;
  if (f->state == DUNK_STATE_CHOOSE) CourtEval_ChooseDunk(f);
  const DunkStateTiming& t = DUNK_STATE_TIMING[f->state];
  if (f->time_in_state >= t.duration) {
    GameType_AdvanceDunkState();
  } else if (t.skippable && f->time_in_state > t.minimum && Player_PollSkipButton(nullptr, 0, 0)) {
    GameType_AdvanceDunkState();
  }
}

namespace dunk_contest_update_local {

// Two run-up dunks, straight at the rim and from 30 degrees off the axis;
// the clip starts 250 cm out and runs straight, so its facing (beta) is
// the half turn less the take-off angle: toward the rim from either side.
constexpr int32_t kDunks = 2;
constexpr int32_t kAngles[kDunks] = {0, 0x1555};
constexpr float kReach = 250.0f;
constexpr int32_t kFacing = 0x8000;
ANIM_CONTEST_DUNK_ENTRY defaults[kDunks] = {};
const ANIM_CONTEST_DUNK_ENTRY* custom = nullptr;
int32_t custom_count = 0;

}  // namespace dunk_contest_update_local

namespace DCU = dunk_contest_update_local;

void CourtEval_SetContestDunkList(const ANIM_CONTEST_DUNK_ENTRY* entries, int32_t count) {
  DCU::custom = entries;
  DCU::custom_count = entries && count > 0 ? count : 0;
}

const ANIM_CONTEST_DUNK_ENTRY* CourtEval_GetContestDunkList(int32_t* count) {
  if (DCU::custom) {
    if (count) *count = DCU::custom_count;
    return DCU::custom;
  }
  // The clip is looked up again each time: a match's load may replace it.
  const ANIM_CLIP* clip = Anim_FindClip(0, ANIM_CLIP_CONTEST_DUNK);
  if (count) *count = clip ? DCU::kDunks : 0;
  if (!clip) return nullptr;
  for (int32_t i = 0; i < DCU::kDunks; ++i) {
    ANIM_CONTEST_DUNK_ENTRY& e = DCU::defaults[i];
    e = ANIM_CONTEST_DUNK_ENTRY{};
    e.dunk = ANIM_DUNK_ROW{clip, clip, clip, clip, 1, DCU::kAngles[i], DCU::kFacing - DCU::kAngles[i], 0.0f, DCU::kReach, 0.0f};
    e.max_turn = 0;
    e.value = 1.0f;
  }
  return DCU::defaults;
}

void CourtEval_ChooseDunk(DunkContestFlow* flow) {
  if (!flow || flow->dunk) return;
  flow->variant = 0;
  for (GAME_ACTOR*& a : flow->dunk_actors) a = nullptr;
  GAME_ACTOR* dunker = flow->contestant;
  int32_t count = 0;
  const ANIM_CONTEST_DUNK_ENTRY* list = CourtEval_GetContestDunkList(&count);
  if (!dunker || !dunker->physics || !GameType_GetHeldBall(dunker)) return;
  if (!list || count <= 0) return;
  const ANIM_CONTEST_DUNK_ENTRY* entry =
      &list[static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % static_cast<uint32_t>(count)];
  ANIM_DUNK_PLAN_RESULT results[2] = {};
  float distance[2];
  const float* at = dunker->physics->position;
  for (int32_t m = 0; m < 2; ++m) {
    ANIM_FLIGHT_PLAN plan{};
    Anim_BuildDunkFlightPlanEx(&plan, dunker->scale, &entry->dunk, 0, m, ANIM_CONTEST_RIM_POINT, &results[m]);
    distance[m] = Util_Hypot(results[m].take_off[0] - at[0], results[m].take_off[2] - at[2]);
  }
  const int32_t mirror = distance[1] < distance[0] ? 1 : 0;
  const ANIM_DUNK_PLAN_RESULT& r = results[mirror];
  flow->dunk = entry;
  flow->variant = mirror;
  flow->dunk_actors[0] = dunker;
  CourtEval_StartDunkApproach(dunker, 1, r.take_off, r.apex, r.apex, nullptr, mirror, r.has_hang, nullptr);
}

int32_t CourtEval_GetBestRoundPoints(int32_t table) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES) return -1;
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
  GAME_ACTOR* a = current ? Actor_GetNextTeammate(current) : (away ? away->first_player : nullptr);
  for (; a; a = Actor_GetNextTeammate(a)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    for (const COURTEVAL_CONTEST_ENTRANT& e : record->entrants[table])
      if (p && e.player == p && !e.done) {
        record->current_entrant = a;
        return a;
      }
  }
  return nullptr;
}

int32_t CourtEval_SelectNextShooter() {
  constexpr int32_t kThreePointTable = 1;
  return CourtEval_SelectNextContestant(kThreePointTable, CourtEval_GetContestRecord()->current_entrant) ? 1 : 0;
}

int32_t CourtEval_EndContestRound(int32_t table) {
  if (table < 0 || table >= COURTEVAL_ENTRANT_TABLES) return 0;
  const int32_t best = CourtEval_GetBestRoundPoints(table);
  int32_t staying = 0;
  for (COURTEVAL_CONTEST_ENTRANT& e : CourtEval_GetContestRecord()->entrants[table]) {
    if (!e.player || e.done) continue;
    const int32_t points = CourtEval_GetEntrantScore(table, e.player);
    e.baseline += points;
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
  spot[2] = 762.0f + static_cast<float>(s - 1) * 152.4f;
  spot[3] = 1.0f;
  if (heading) *heading = -16384;
  return 2;
}
