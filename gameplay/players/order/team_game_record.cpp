#include "gameplay/players/order/team_game_record.h"

#include "engine/util/sort.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/model_parts.h"
#include "gameplay/players/court/small_queries.h"
#include "league/records/player_data.h"

namespace team_game_record_local {

// The coach records follow the two team records.
struct TEAM_RECORDS {
  TEAM_GAME_RECORD records[2];
  TeamCoachRecord coach[2];
};
TEAM_RECORDS teams = {};

void ResetRecord(int32_t side) {
  TEAM_GAME_RECORD& r = teams.records[side];
  r = TEAM_GAME_RECORD{};
  r.opponent = &teams.records[1 - side];
  r.control = &teams.coach[side];
  Actor_ResetTeamSideRecord(r.control);
  r.side_index = side;
  r.bench_column = 1;
  r.bench_centre[3] = 1.0f;
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  int32_t n = venue.bench_marker_count(side);
  if (n > PLAYER_BENCH_MARKERS) n = PLAYER_BENCH_MARKERS;
  if (n > 0) {
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (int32_t i = 0; i < n; ++i) {
      float p[3] = {0.0f, 0.0f, 0.0f};
      venue.bench_marker(side, i, p);
      for (int32_t k = 0; k < 3; ++k) sum[k] += p[k];
    }
    for (int32_t k = 0; k < 3; ++k) r.bench_centre[k] = sum[k] / static_cast<float>(n);
  }
  r.first_player_fn = side == 0 ? Player_GetHomeFirstPlayer : Player_GetAwayFirstPlayer;
  r.next_player_fn = side == 0 ? Player_GetHomeNextPlayer : Player_GetAwayNextPlayer;
}

void SetScale(GAME_ACTOR* actor, float scale) {
  actor->scale = actor->base_scale = scale;
  Actor_RefreshCollisionRadius(actor);
}

int32_t Clamp(int32_t v, int32_t hi) { return v < 0 ? 0 : (v > hi ? hi : v); }

// Guards 0, forwards 1, centres 2 (positions 0-1, 2, 3-4).
int CompareHeight(const void* earlier, const void* later) {
  return Player_ComparePlayersBySize(static_cast<const PLAYERDATA*>(earlier), static_cast<const PLAYERDATA*>(later));
}

}  // namespace team_game_record_local

namespace TGR = team_game_record_local;

TEAM_GAME_RECORD* Player_GetTeamGameRecord(int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  TEAM_GAME_RECORD* record = &TGR::teams.records[side];
  record->side_index = side;
  return record;
}

TeamCoachRecord* Player_GetTeamCoachRecord(int32_t side) {
  return side == 0 || side == 1 ? &TGR::teams.coach[side] : nullptr;
}

void Player_BindTeams(int32_t home_court, int32_t home_bench, int32_t away_court, int32_t away_bench) {
  TGR::ResetRecord(0);
  TGR::ResetRecord(1);
  // Counts from outside never run past the pools.
  home_court = TGR::Clamp(home_court, ACTOR_PLAYER_POOL);
  away_court = TGR::Clamp(away_court, ACTOR_PLAYER_POOL - home_court);
  home_bench = TGR::Clamp(home_bench, ACTOR_BENCH_POOL);
  away_bench = TGR::Clamp(away_bench, ACTOR_BENCH_POOL - home_bench);
  const int32_t court[2] = {home_court, away_court};
  const int32_t benched[2] = {home_bench, away_bench};
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  for (int32_t side = 0; side < 2; ++side) {
    PLAYER_ACTOR* last = nullptr;
    for (int32_t i = 0; i < court[side] && a; ++i, a = Actor_GetNextOfKind(a)) {
      PLAYER_ACTOR* p = Actor_AsPlayer(a);
      p->team = &TGR::teams.records[side];
      p->side_index = i;
      p->court_slot = i + 1;
      if (last)
        last->next_teammate = p;
      else
        TGR::teams.records[side].first_player = p;
      last = p;
    }
  }
  GAME_ACTOR* b = Actor_GetFirstBench();
  for (int32_t side = 0; side < 2; ++side) {
    BENCH_ACTOR* last = nullptr;
    for (int32_t i = 0; i < benched[side] && b; ++i, b = Actor_GetNextOfKind(b)) {
      BENCH_ACTOR* p = Actor_AsBench(b);
      p->team = &TGR::teams.records[side];
      p->side_index = i;
      if (last)
        last->next_teammate = p;
      else
        TGR::teams.records[side].first_bench = p;
      last = p;
    }
  }
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD& r = TGR::teams.records[side];
    PLAYERDATA* player = r.first_player_fn();
    GAME_ACTOR* actor = r.first_player;
    for (int32_t i = 0; i < court[side] && actor && player; ++i) {
      Actor_AsPlayer(actor)->player = player;
      TGR::SetScale(actor, Player_GetModelHeightScale(player));
      player = r.next_player_fn(player);
      actor = Actor_GetNextTeammate(actor);
    }
    actor = r.first_bench;
    for (int32_t i = 0; i < benched[side] && actor && player; ++i) {
      Actor_AsBench(actor)->player = player;
      TGR::SetScale(actor, Player_GetModelHeightScale(player));
      player = r.next_player_fn(player);
      actor = Actor_GetNextTeammate(actor);
    }
  }
}

void Player_BindOnCourtActor(GAME_ACTOR* actor, PLAYERDATA* player) {
  PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  if (!p) return;
  p->player = player;
  PLAYER_GAME_STATE* state = Player_GetGameState(player);
  for (int32_t k = 0; k < 3; ++k) p->model_parts[k] = state ? state->model_parts[k] : nullptr;
  p->model_bound = 1;
  TGR::SetScale(actor, Player_GetModelHeightScale(player));
  if (!state) return;
  state->actor = actor;
  state->game_flags |= PLAYER_GAME_ON_COURT;
  // The court time runs while he is on the court.
  GameTimer* timer = &state->rules_record.court_timer;
  if (timer->timerFlags & GAMETIMER_LIVE) GameTimer_Release(timer);
}

void Player_BindBenchActor(GAME_ACTOR* actor, PLAYERDATA* player) {
  BENCH_ACTOR* b = Actor_AsBench(actor);
  if (!b) return;
  b->player = player;
  PLAYER_GAME_STATE* state = Player_GetGameState(player);
  for (int32_t k = 0; k < 3; ++k) b->model_parts[k] = state ? state->model_parts[k] : nullptr;
  b->model_bound = 1;
  TGR::SetScale(actor, Player_GetModelHeightScale(player));
  if (state) {
    state->actor = actor;
    state->game_flags &= ~PLAYER_GAME_ON_COURT;
    GameTimer* timer = &state->rules_record.court_timer;
    if (timer->timerFlags & GAMETIMER_LIVE) GameTimer_Hold(timer);
  }
  b->bench_flags |= 2u;
}

void Player_SwapOnCourtPlayers(GAME_ACTOR* a, GAME_ACTOR* b) {
  PLAYERDATA* pa = Actor_GetPlayerRow(a);
  PLAYERDATA* pb = Actor_GetPlayerRow(b);
  Player_BindOnCourtActor(a, pb);
  Player_BindOnCourtActor(b, pa);
}

void Player_SortTeamByHeight(TEAM_GAME_RECORD* team) {
  if (!team) return;
  void* players[5];
  int32_t n = 0;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (n == 5) return;
    players[n++] = Actor_GetPlayerRow(a);
  }
  for (int32_t i = 0; i < n; ++i)
    if (!players[i]) return;
  Util_ShellSortPointers(players, n, &TGR::CompareHeight, 1);
  int32_t k = n;
  for (GAME_ACTOR* a = team->first_player; a && k > 0; a = Actor_GetNextTeammate(a))
    Player_BindOnCourtActor(a, static_cast<PLAYERDATA*>(players[--k]));
}

void Player_SetActorScale(GAME_ACTOR* actor, float scale) {
  if (actor) TGR::SetScale(actor, scale);
}

void Player_RestoreActorScale(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
}
