#include "gameplay/players/team_game_record.h"

#include "gameplay/actors/actor_venue.h"
#include "gameplay/actors/collision_body.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/players/game_state.h"
#include "gameplay/players/match_box_line.h"
#include "gameplay/players/match_teams.h"

namespace team_game_record_local {

TEAM_GAME_RECORD records[2] = {};
TEAM_POSSESSION_RECORD possession[2] = {};

void ResetRecord(int32_t side) {
  TEAM_GAME_RECORD& r = records[side];
  r = TEAM_GAME_RECORD{};
  r.opponent = &records[1 - side];
  r.control = &possession[side];
  Actor_ResetTeamSideRecord(r.control);
  r.side_index = side;
  r.bench_column = 1;
  r.bench_centre[3] = 1.0f;
  const ACTOR_VENUE_SERVICES& venue = Actor_GetVenueServices();
  int32_t n = venue.bench_marker_count(side);
  if (n > 14) n = 14;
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
  r.box_line = Player_GetTeamBoxLine(side);
}

void SetScale(GAME_ACTOR* actor, float scale) {
  actor->scale = actor->base_scale = scale;
  Actor_RefreshCollisionRadius(actor);
}

}  // namespace team_game_record_local

namespace TGR = team_game_record_local;

TEAM_GAME_RECORD* Player_GetTeamGameRecord(int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  TEAM_GAME_RECORD* record = &TGR::records[side];
  record->side_index = side;
  record->box_line = Player_GetTeamBoxLine(side);
  return record;
}

TEAM_POSSESSION_RECORD* Player_GetTeamPossessionRecord(int32_t side) {
  return side == 0 || side == 1 ? &TGR::possession[side] : nullptr;
}

GAME_ACTOR* Player_FindBySlot(const TEAM_GAME_RECORD* team, int32_t slot) {
  if (!team || slot < 1 || slot > 5) return nullptr;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}

void Player_BindTeams(int32_t home_court, int32_t home_bench, int32_t away_court, int32_t away_bench) {
  TGR::ResetRecord(0);
  TGR::ResetRecord(1);
  // The pools bound the counts; the lists end before any count runs past them.
  const int32_t court[2] = {home_court, away_court};
  const int32_t benched[2] = {home_bench, away_bench};
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  for (int32_t side = 0; side < 2; ++side) {
    PLAYER_ACTOR* last = nullptr;
    for (int32_t i = 0; i < court[side] && a; ++i, a = Actor_GetNextOfKind(a)) {
      PLAYER_ACTOR* p = Actor_AsPlayer(a);
      p->team = &TGR::records[side];
      p->side_index = i;
      p->court_slot = i + 1;
      if (last) last->next_teammate = p;
      else TGR::records[side].first_player = p;
      last = p;
    }
  }
  GAME_ACTOR* b = Actor_GetFirstBench();
  for (int32_t side = 0; side < 2; ++side) {
    BENCH_ACTOR* last = nullptr;
    for (int32_t i = 0; i < benched[side] && b; ++i, b = Actor_GetNextOfKind(b)) {
      BENCH_ACTOR* p = Actor_AsBench(b);
      p->team = &TGR::records[side];
      p->side_index = i;
      if (last) last->next_teammate = p;
      else TGR::records[side].first_bench = p;
      last = p;
    }
  }
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD& r = TGR::records[side];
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
  if (state) {
    state->actor = actor;
    for (int32_t k = 0; k < 3; ++k) p->model_parts[k] = state->model_parts[k];
    state->game_flags |= PLAYER_GAME_ON_COURT;
    // The court time runs while he is on the court.
    if (state->rules_record.court_timer_flags & 1u) state->rules_record.court_timer_held = 0;
  }
  p->model_bound = 1;
  TGR::SetScale(actor, Player_GetModelHeightScale(player));
}

void Player_BindBenchActor(GAME_ACTOR* actor, PLAYERDATA* player) {
  BENCH_ACTOR* b = Actor_AsBench(actor);
  if (!b) return;
  b->player = player;
  PLAYER_GAME_STATE* state = Player_GetGameState(player);
  if (state) {
    state->actor = actor;
    for (int32_t k = 0; k < 3; ++k) b->model_parts[k] = state->model_parts[k];
    state->game_flags &= ~PLAYER_GAME_ON_COURT;
    if (state->rules_record.court_timer_flags & 1u) state->rules_record.court_timer_held = 1;
  }
  b->model_bound = 1;
  TGR::SetScale(actor, Player_GetModelHeightScale(player));
  b->bench_flags |= 2u;
}
