#include "gameplay/gametype/street/street_games.h"

#include <cstdlib>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"

namespace street_games_local {
GAMETYPE_STREET_SERVICES& S() { return GameType_GetStreetServices(); }
float StateTime() { return GameType_GetStateTime(); }
int32_t InputGiven() { return !street::WaitForInput() || street::AnyUserPressed(); }
void Call(void (*f)()) {
  if (f) f();
}
void SetAiFlags(uint32_t bits, int32_t on) {
  if (S().set_ai_flags) S().set_ai_flags(bits, on);
}
void BallToStart() {
  if (S().release_and_place_ball) S().release_and_place_ball(0);
}
// The shared game-over state: the end event once the queue is idle, then
// the post-match menu after the wait.
void UpdateGameOver(int32_t* announced, int32_t* menu, float wait, int32_t need_input_when_busy) {
  if (!*announced && street::QueueIdle()) {
    street::RaiseEvent(STREET_EVENT_END_EVENT);
    *announced = 1;
    return;
  }
  if (*menu || StateTime() <= wait) return;
  if (need_input_when_busy) {
    if (!street::QueueIdle() && !street::AnyUserPressed()) return;
  } else if (!street::QueueIdle() || !InputGiven()) {
    return;
  }
  *menu = 1;
  Call(S().open_post_match_menu);
}
int32_t Score(int32_t* winner, int32_t target, int32_t win_by_two) {
  *winner = GameType_StreetWinner(street::HomeScore(), street::AwayScore(), target, win_by_two);
  if (*winner < 0) return 0;
  GameType_SetState(GAME_STATE_GAME_OVER);
  street::EndGame();
  return 1;
}
void Celebrate(int32_t side) {
  if (side >= 0 && S().celebrate_winners) S().celebrate_winners(side);
}
}  // namespace street_games_local

namespace SG = street_games_local;

int32_t GameType_StreetWinner(int32_t home, int32_t away, int32_t target, int32_t win_by_two) {
  if (win_by_two && std::abs(home - away) < 2) return -1;
  if (home >= target && home > away) return 0;
  if (away >= target && away > home) return 1;
  return -1;
}

GAME_ACTOR* GameType_GetSideFirstPlayer(int32_t side) {
  TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
  return team ? team->first_player : nullptr;
}

GAMETYPE_HALFCOURT::GAMETYPE_HALFCOURT(const GameTypeRules& r, int32_t target, int32_t by_two)
    : GAMETYPE_BASE(r), target_score(target), win_by_two(by_two) {}

int32_t GAMETYPE_HALFCOURT::Reset() {
  GAMETYPE_BASE::Reset();
  SG::Call(SG::S().resolve_celebrations);
  SG::Call(SG::S().reset_team_records);
  SG::BallToStart();
  winner = -1;
  menu_opened = 0;
  return 0;
}

void GAMETYPE_HALFCOURT::UpdateHalfCourt(int32_t state) {
  SG::Call(SG::S().check_ball_cleared);
  SG::Call(SG::S().update_shot_clock);
  switch (state) {
    case GAME_STATE_START:
      SG::Call(SG::S().street_game_setup);
      GameType_SetState(GAME_STATE_INTRO);
      street::RaiseEvent(STREET_EVENT_BEGIN_EVENT_INTRO);
      SG::SetAiFlags(4, 0);
      break;
    case GAME_STATE_INTRO:
      if (SG::StateTime() > 1.0f && SG::InputGiven()) {
        SG::Call(SG::S().give_opening_possession);
        GameType_SetState(GAME_STATE_DEAD_BALL);
        street::RaiseEvent(STREET_EVENT_GAME_START);
      }
      break;
    case GAME_STATE_GAME_OVER:
      SG::UpdateGameOver(&game_over_announced, &menu_opened, 4.0f, 0);
      break;
    case GAME_STATE_DEAD_BALL:
      SG::Call(SG::S().on_dead_ball);
      SG::SetAiFlags(4, 1);
      break;
    case GAME_STATE_FOUL:
      SG::Call(SG::S().run_pending_transition);
      break;
    default:
      break;
  }
  SG::Call(SG::S().step_state_behaviours);
  if (GameType_GetCurrentStateId() != GAME_STATE_GAME_OVER) CheckWinner();
}

void GAMETYPE_HALFCOURT::UpdateState(int32_t state) { UpdateHalfCourt(state); }

void GAMETYPE_HALFCOURT::OnStateChange(int32_t next, int32_t) {
  if (next == GAME_STATE_GAME_OVER) SG::Call(SG::S().clear_pending_transition);
  else if (next == GAME_STATE_DEAD_BALL) SG::Call(SG::S().settle_possession);
}

int32_t GAMETYPE_HALFCOURT::CheckWinner() { return SG::Score(&winner, target_score, win_by_two); }

GAMETYPE_HALFCOURT_LEGENDS::GAMETYPE_HALFCOURT_LEGENDS(const GameTypeRules& r, int32_t target, int32_t by_two)
    : GAMETYPE_HALFCOURT(r, target, by_two) {}

int32_t GAMETYPE_HALFCOURT_LEGENDS::Reset() {
  Actor_UpdateCourtEndPoints();
  GAMETYPE_HALFCOURT::Reset();
  ball_given = 1;
  intro_announced = 0;
  last_scorer = nullptr;
  intro_group = GAMETYPE_POSE_GROUP{};
  if (SG::S().fill_pose_group) SG::S().fill_pose_group(&intro_group, GAMETYPE_STREET_INTRO_TABLE);
  return 0;
}

int32_t GAMETYPE_HALFCOURT_LEGENDS::OnBasketMade(GAME_BALL*, GAME_ACTOR* scorer) {
  last_scorer = scorer;
  return 0;
}
int32_t GAMETYPE_HALFCOURT_LEGENDS::OnShootingFoul(GAME_ACTOR* shooter, GAME_BALL*) {
  last_scorer = shooter;
  return 0;
}

void GAMETYPE_HALFCOURT_LEGENDS::UpdateLegends(int32_t state) {
  GAMETYPE_STREET_SERVICES& s = SG::S();
  switch (state) {
    case GAME_STATE_START:
      if (!intro_announced) {
        street::RaiseEvent(STREET_EVENT_BEGIN_EVENT_INTRO);
        intro_announced = 1;
      }
      if (!s.pose_group_ready || s.pose_group_ready(&intro_group)) GameType_SetState(GAME_STATE_INTRO);
      return;
    case GAME_STATE_INTRO:
      if (SG::StateTime() > 1.0f && SG::InputGiven()) {
        if (s.end_pose_group) s.end_pose_group(&intro_group);
        if (s.give_check_ball) s.give_check_ball(GameType_GetSideFirstPlayer(1));
        GameType_SetState(GAME_STATE_DEAD_BALL);
        street::RaiseEvent(STREET_EVENT_GAME_START);
        ball_given = 1;
      }
      return;
    case GAME_STATE_DEAD_BALL: {
      const float t = SG::StateTime();
      if (!ball_given && !street::WaitForInput() && (t > 2.0f || (t > 0.5f && street::AnyUserPressed()))) {
        GAME_ACTOR* receiver = s.check_ball_receiver ? s.check_ball_receiver() : nullptr;
        if (!receiver && GameType_GetRuleWord(4) == 1 && last_scorer) receiver = last_scorer;
        if (!receiver) receiver = GameType_GetSideFirstPlayer(1);
        last_scorer = nullptr;
        if (s.give_check_ball) s.give_check_ball(receiver);
        SG::Call(s.start_play_transition);
        ball_given = 1;
        SG::Call(s.refresh_display_state);
      }
      break;
    }
    default:
      break;
  }
  UpdateHalfCourt(state);
}

void GAMETYPE_HALFCOURT_LEGENDS::UpdateState(int32_t state) { UpdateLegends(state); }

void GAMETYPE_HALFCOURT_LEGENDS::OnLegendsStateChange(int32_t next, int32_t current) {
  if (next == GAME_STATE_INTRO) {
    if (SG::S().start_pose_group) SG::S().start_pose_group(&intro_group, 0.0f);
    return;
  }
  if (next == GAME_STATE_GAME_OVER) {
    if (GameType_GetRuleWord(4) == 1 && last_scorer && last_scorer->team)
      SG::Celebrate(last_scorer->team == Player_GetTeamGameRecord(0) ? 0 : 1);
    else SG::Celebrate(winner);
  } else if (next == GAME_STATE_DEAD_BALL) {
    ball_given = 0;
  }
  GAMETYPE_HALFCOURT::OnStateChange(next, current);
}

void GAMETYPE_HALFCOURT_LEGENDS::OnStateChange(int32_t next, int32_t current) { OnLegendsStateChange(next, current); }

GAMETYPE_NORMAL_LEGENDS::GAMETYPE_NORMAL_LEGENDS(const GameTypeRules& r, int32_t target, int32_t by_two)
    : GAMETYPE_BASE(r), target_score(target), win_by_two(by_two) {}

int32_t GAMETYPE_NORMAL_LEGENDS::Reset() {
  GAMETYPE_BASE::Reset();
  SG::Call(SG::S().resolve_celebrations);
  winner = -1;
  menu_opened = 0;
  return 0;
}

int32_t GAMETYPE_NORMAL_LEGENDS::CheckScore() { return SG::Score(&winner, target_score, win_by_two); }

void GAMETYPE_NORMAL_LEGENDS::UpdateState(int32_t state) {
  GAMETYPE_STREET_SERVICES& s = SG::S();
  switch (state) {
    case GAME_STATE_START:
      SG::Call(s.reset_team_records);
      SG::Call(s.place_players_for_restart);
      GameType_SetState(GAME_STATE_INTRO);
      street::RaiseEvent(STREET_EVENT_BEGIN_EVENT_INTRO);
      break;
    case GAME_STATE_INTRO:
      if (SG::StateTime() > 1.0f && SG::InputGiven()) {
        SG::Call(s.give_opening_possession);
        GameType_SetState(GAME_STATE_DEAD_BALL);
        street::RaiseEvent(STREET_EVENT_GAME_START);
      }
      break;
    case GAME_STATE_GAME_OVER:
      SG::UpdateGameOver(&game_over_announced, &menu_opened, 1.0f, 1);
      break;
    case GAME_STATE_DEAD_BALL:
      SG::Call(s.on_dead_ball);
      break;
    case GAME_STATE_LIVE:
      SG::Call(s.update_live_ball);
      break;
    case GAME_STATE_FOUL:
      SG::Call(s.run_pending_transition);
      break;
    default:
      break;
  }
  SG::Call(s.step_state_behaviours);
  if (GameType_GetCurrentStateId() != GAME_STATE_GAME_OVER) CheckScore();
}

void GAMETYPE_NORMAL_LEGENDS::OnStateChange(int32_t next, int32_t) {
  if (next == GAME_STATE_GAME_OVER) SG::Celebrate(winner);
  else if (next == GAME_STATE_DEAD_BALL) SG::Call(SG::S().settle_possession);
}
