#include "gameplay/gametype/street/twenty_one.h"

#include <new>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

static_assert(sizeof(GAMETYPE_21) <= GAMETYPE_STORAGE_SIZE && alignof(GAMETYPE_21) <= alignof(std::max_align_t),
              "21 fits the storage block");

namespace twenty_one_local {
GAMETYPE_STREET_SERVICES& S() { return GameType_GetStreetServices(); }
void Call(void (*f)()) {
  if (f) f();
}
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t SideOf(const GAME_ACTOR* a) { return a && a->team == Player_GetTeamGameRecord(1) ? 1 : 0; }
void NextPossession(GAME_ACTOR* receiver, int32_t side) {
  if (S().set_next_possession) S().set_next_possession(receiver, side);
}
int32_t Points(const GAME_BALL* ball) { return S().ball_is_three && S().ball_is_three(ball) ? 3 : 2; }
// Rules_ResumePlay: live play again (state 10) when the rules add nothing.
void ResumePlay() {
  if (S().resume_play) S().resume_play();
  else GameType_SetState(GAME_STATE_LIVE);
}
}  // namespace twenty_one_local

namespace TO = twenty_one_local;

int32_t GameType_Get21Key(const GAME_ACTOR* player) {
  const PLAYERDATA* row = player ? Actor_GetPlayerRow(player) : nullptr;
  return row ? static_cast<int32_t>(row->unique_id) : 0;
}

GAME_ACTOR* GameType_Find21Player(int32_t key) {
  if (key == 0) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (GameType_Get21Key(a) == key) return a;
  return nullptr;
}

GAMETYPE_21::GAMETYPE_21(const GameTypeRules& r, int32_t ft, int32_t bust)
    : GAMETYPE_BASE(r), bust_rule(bust), free_throws(ft) {}

int32_t GAMETYPE_21::FindRow(int32_t key) const {
  if (key == 0) return -1;
  for (int32_t i = 0; i < TWENTYONE_ROWS && table[i].key != 0; ++i)
    if (table[i].key == key) return i;
  return -1;
}

void GAMETYPE_21::Award(GAME_ACTOR* player, int32_t points) {
  const int32_t row = FindRow(GameType_Get21Key(player));
  if (row < 0) return;
  table[row].score += points;
  if (bust_rule && table[row].score > TWENTYONE_TARGET) {
    went_bust = 1;
    table[row].score = TWENTYONE_BUST_SCORE;
  }
  if (TO::S().scorebug_row) TO::S().scorebug_row(row);
}

int32_t GAMETYPE_21::FindWinner() const {
  int32_t best = -1;
  for (int32_t i = 0; i < TWENTYONE_ROWS; ++i)
    if (table[i].key != 0 && (best < 0 || table[i].score > table[best].score)) best = i;
  if (best < 0) return -1;
  const int32_t s = table[best].score;
  return s == TWENTYONE_TARGET || (s > TWENTYONE_TARGET && !bust_rule) ? best : -1;
}

int32_t GAMETYPE_21::GetScoreOfKey(int32_t key) const {
  const int32_t row = FindRow(key);
  return row < 0 ? 0 : table[row].score;
}
int32_t GAMETYPE_21::CountPlayers() const {
  int32_t n = 0;
  for (const TWENTYONE_ROW& row : table) n += row.key != 0;
  return n;
}
int32_t GAMETYPE_21::IsTwoFromBust(int32_t key) const {
  return bust_rule && FindRow(key) >= 0 && GetScoreOfKey(key) + 2 == TWENTYONE_TARGET;
}
int32_t GAMETYPE_21::IsTwoFromBustOnLastFreeThrow(int32_t key) const {
  return IsTwoFromBust(key) && remaining == 1;
}

void GAMETYPE_21::StartFreeThrowRun(GAME_ACTOR* player, int32_t count) {
  if (!player || count < 1) return;
  TO::Call(TO::S().clear_pending_transition);
  free_throw_shooter = player;
  remaining = count;
  GameType_SetState(GAME_STATE_FREE_THROWS);
  if (TO::S().begin_free_throws) TO::S().begin_free_throws(player, count);
}

void GAMETYPE_21::LineUp() {
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
    if (TO::S().place_actor) TO::S().place_actor(a, 2590.8f, 152.4f * static_cast<float>(i));
}

int32_t GAMETYPE_21::Reset() {
  GAMETYPE_BASE::Reset();
  GAMETYPE_STREET_SERVICES& s = TO::S();
  TO::Call(s.resolve_celebrations);
  TO::Call(s.reset_team_records);
  shot_for_ball_delay = -1.0f;
  ball_given = 1;
  end_event_raised = winner_shown = foul_pending = went_bust = last_free_throw_made = 0;
  free_throw_shooter = last_shot_for_ball = nullptr;
  remaining = 0;
  menu_opened = 0;
  int32_t players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const float x = 1524.0f * TO::Draw() - 762.0f;
    const float z = -1432.56f * TO::Draw();
    if (s.place_actor) s.place_actor(a, x, z);
    ++players;
  }
  GameMode_SetHomeVacantPlaces(players - 1);
  GameMode_SetAwayVacantPlaces(1);
  TO::Call(s.rules_frame_step);
  for (TWENTYONE_ROW& row : table) row = TWENTYONE_ROW{};
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && n < TWENTYONE_ROWS; a = Actor_GetNextOfKind(a))
    if (const int32_t key = GameType_Get21Key(a)) table[n++].key = key;
  if (s.release_and_place_ball) s.release_and_place_ball(0);
  if (s.set_player_flags) s.set_player_flags(0x4000000u, 1);
  intro_group = GAMETYPE_POSE_GROUP{};
  if (s.fill_pose_group) s.fill_pose_group(&intro_group, GAMETYPE_STREET_INTRO_TABLE);
  return 0;
}

void GAMETYPE_21::ResetModeState() {
  GameMode_SetHomeVacantPlaces(0);
  GameMode_SetAwayVacantPlaces(0);
}

int32_t GAMETYPE_21::OnShotInitiated(GAME_BALL*, GAME_ACTOR*) {
  if (remaining > 0) TO::ResumePlay();
  foul_pending = 0;
  return 1;
}

int32_t GAMETYPE_21::OnBasketMade(GAME_BALL* ball, GAME_ACTOR* scorer) {
  went_bust = 0;
  last_free_throw_made = 0;
  if (foul_pending) {
    foul_pending = 0;
    return 1;
  }
  const int32_t side = TO::SideOf(scorer);
  if (GameType_GetCurrentStateId() == GAME_STATE_SET_SHOT) {
    remaining = 0;
    TO::NextPossession(scorer, side);
    GameType_SetState(GAME_STATE_DEAD_BALL);
    street::RaiseEvent(STREET_EVENT_21_SHOT_FOR_BALL_MADE);
  } else if (remaining > 0) {
    last_free_throw_made = remaining <= 1;
    Award(scorer, 1);
    if (TO::S().post_shot_made) TO::S().post_shot_made(scorer);
    if (remaining <= 1) {
      remaining = 0;
      TO::NextPossession(scorer, side);
      GameType_SetState(GAME_STATE_DEAD_BALL);
    } else {
      StartFreeThrowRun(scorer, remaining - 1);
    }
  } else if (ball && (ball->flags & BALL_FLAG_COUNTING)) {
    Award(scorer, TO::Points(ball));
    if (TO::S().post_shot_made) TO::S().post_shot_made(scorer);
    if (free_throws <= 0) {
      TO::NextPossession(scorer, side);
      GameType_SetState(GAME_STATE_DEAD_BALL);
    } else {
      StartFreeThrowRun(scorer, free_throws);
    }
  } else {
    TO::NextPossession(GameType_GetSideFirstPlayer(1 - side), 1 - side);
    GameType_SetState(GAME_STATE_DEAD_BALL);
  }
  if (GetScoreOfKey(GameType_Get21Key(scorer)) > 20) {
    GameType_SetState(GAME_STATE_GAME_OVER);
    street::EndGame();
  }
  return 1;
}

int32_t GAMETYPE_21::OnShotMissed(GAME_BALL*, GAME_ACTOR*) {
  went_bust = 0;
  if (foul_pending) {
    foul_pending = 0;
    return 1;
  }
  const int32_t state = GameType_GetCurrentStateId();
  if (state == GAME_STATE_FREE_THROWS) {
    street::RaiseEvent(STREET_EVENT_MISSED_FREE_THROW);
    remaining = 0;
    TO::ResumePlay();
  } else if (state == GAME_STATE_SET_SHOT) {
    shot_for_ball_delay = 1.0f;
    street::RaiseEvent(STREET_EVENT_21_SHOT_FOR_BALL_MISSED);
  } else {
    street::RaiseEvent(STREET_EVENT_MISSED_SHOT);
  }
  return 1;
}

int32_t GAMETYPE_21::OnShootingFoul(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!shooter) return 1;
  Award(shooter, TO::Points(ball));
  StartFreeThrowRun(shooter, free_throws);
  foul_pending = 1;
  return 1;
}

void GAMETYPE_21::UpdateState(int32_t state) {
  GAMETYPE_STREET_SERVICES& s = TO::S();
  TO::Call(s.run_pending_transition);
  TO::Call(s.check_ball_cleared);
  const float t = GameType_GetStateTime();
  switch (state) {
    case GAME_STATE_START:
      if (!s.pose_group_ready || s.pose_group_ready(&intro_group)) {
        GameType_SetState(GAME_STATE_INTRO);
        street::RaiseEvent(STREET_EVENT_BEGIN_EVENT_INTRO);
      }
      break;
    case GAME_STATE_INTRO:
      if (t > 1.0f && !street::WaitForInput()) {
        street::RaiseEvent(STREET_EVENT_GAME_START);
        TO::Call(s.clear_pending_transition);
        last_shot_for_ball = GameType_GetSideFirstPlayer(0);
        if (s.end_pose_group) s.end_pose_group(&intro_group);
        if (s.begin_shot_for_ball) s.begin_shot_for_ball(last_shot_for_ball);
        // The rules' shot for the ball ends in state 15; without them it is set here.
        if (GameType_GetCurrentStateId() == GAME_STATE_INTRO) GameType_SetState(GAME_STATE_SET_SHOT);
        LineUp();
        TO::Call(s.start_play_transition);
        ball_given = 1;
      }
      break;
    case GAME_STATE_GAME_OVER: {
      if (t > 3.0f && !winner_shown) {
        const int32_t w = FindWinner();
        if (w >= 0 && s.show_winner) s.show_winner(GameType_Find21Player(table[w].key));
        winner_shown = 1;
      }
      if (t > 1.0f && !end_event_raised && street::QueueIdle()) {
        street::RaiseEvent(STREET_EVENT_END_EVENT);
        end_event_raised = 1;
      }
      if (t > 8.0f && !menu_opened && (street::QueueIdle() || street::AnyUserPressed())) {
        menu_opened = 1;
        TO::Call(s.open_post_match_menu);
      }
      break;
    }
    case GAME_STATE_DEAD_BALL:
      TO::Call(s.on_dead_ball);
      if (!ball_given && !street::WaitForInput() && (t > 2.0f || street::AnyUserPressed())) {
        if (s.give_check_ball) s.give_check_ball(s.check_ball_receiver ? s.check_ball_receiver() : nullptr);
        LineUp();
        TO::Call(s.start_play_transition);
        ball_given = 1;
        TO::Call(s.refresh_display_state);
      }
      break;
    case GAME_STATE_FREE_THROWS: {
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (ball && free_throw_shooter && ball->holder == free_throw_shooter) ball_given = 1;
      if (!ball_given && (t > 2.0f || street::AnyUserPressed())) {
        StartFreeThrowRun(free_throw_shooter, remaining);
        LineUp();
        TO::Call(s.start_play_transition);
        ball_given = 1;
      }
      break;
    }
    case GAME_STATE_SET_SHOT:
      if (shot_for_ball_delay > 0.0f) {
        shot_for_ball_delay -= GameTimer_GetLastStep();
        if (shot_for_ball_delay <= 0.0f) {
          shot_for_ball_delay = -1.0f;
          // The next player after the last shooter in table order; every
          // row is visited once, so an empty table stops the search.
          const int32_t from = FindRow(GameType_Get21Key(last_shot_for_ball));
          for (int32_t k = 1; k <= TWENTYONE_ROWS; ++k) {
            GAME_ACTOR* next = GameType_Find21Player(table[(from + k + TWENTYONE_ROWS) % TWENTYONE_ROWS].key);
            if (!next) continue;
            last_shot_for_ball = next;
            if (s.begin_shot_for_ball) s.begin_shot_for_ball(next);
            LineUp();
            TO::Call(s.start_play_transition);
            break;
          }
        }
      }
      break;
    default:
      break;
  }
  const int32_t now = GameType_GetCurrentStateId();
  if (now == GAME_STATE_FREE_THROWS || now == GAME_STATE_SET_SHOT) TO::Call(s.free_throw_step);
  TO::Call(s.step_state_behaviours);
}

void GAMETYPE_21::OnStateChange(int32_t next, int32_t) {
  GAMETYPE_STREET_SERVICES& s = TO::S();
  if (next == GAME_STATE_INTRO) {
    if (s.start_pose_group) s.start_pose_group(&intro_group, 0.0f);
  } else if (next == GAME_STATE_GAME_OVER) {
    const int32_t w = FindWinner();
    if (w >= 0 && s.celebrate_winners) s.celebrate_winners(TO::SideOf(GameType_Find21Player(table[w].key)));
  } else if (next == GAME_STATE_DEAD_BALL || next == GAME_STATE_FREE_THROWS) {
    ball_given = 0;
  } else if (next == GAME_STATE_SET_SHOT) {
    if (s.set_player_flags) s.set_player_flags(0x4000000u, 0);
  }
}
