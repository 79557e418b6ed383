#include "gameplay/gametype/street/horse_game.h"

#include <new>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/state/rules_catch.h"
#include "league/game_mode/settings/game_settings.h"

static_assert(sizeof(GAMETYPE_HORSE) <= GAMETYPE_STORAGE_SIZE && alignof(GAMETYPE_HORSE) <= alignof(std::max_align_t),
              "HORSE fits the storage block");

namespace horse_game_local {
HORSE_GAME_SERVICES services{};

int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
int32_t Attempts() { return services.attempts_per_shot ? services.attempts_per_shot() : HorseShot_GetAttemptsPerShot(); }
void Raise(int32_t event) {
  if (services.raise_event) services.raise_event(event);
}
int32_t IsUser(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }

GAME_ACTOR* FirstHomePlayer() {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  return home ? home->first_player : nullptr;
}

// Every ball out of play: released, far above the court, at rest.
void ParkBalls() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (b->holder) Ball_ReleaseFromHolder(b, 0);
    b->position[0] = 0.0f;
    b->position[1] = 10000.0f;
    b->position[2] = 0.0f;
    b->position[3] = 1.0f;
    b->state = 0;
  }
}
GAME_BALL* FreeBall() {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (!b->holder && b->state != 3) return b;
  return nullptr;
}
int32_t HoldsABall(const GAME_ACTOR* a) {
  for (const GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->holder == a) return 1;
  return 0;
}
void Release(GAME_BALL* ball) {
  if (ball && ball->holder) Ball_ReleaseFromHolder(ball, 7);
}
}  // namespace horse_game_local

namespace HGL = horse_game_local;

void GameType_SetHorseServices(const HORSE_GAME_SERVICES* services) {
  HGL::services = services ? *services : HORSE_GAME_SERVICES{};
}
const HORSE_GAME_SERVICES& GameType_GetHorseServices() { return HGL::services; }

GAMETYPE_HORSE::GAMETYPE_HORSE(const GameTypeRules& r)
    : GAMETYPE_BASE(r),
      classic_turns(0),
      computer_players(0),
      turn_start(0.0f),
      shot_spot{0.0f, 0.0f, 0.0f, 1.0f},
      shot_set(0),
      shot_set_at_turn_start(0),
      first_make(0),
      clean(1),
      made(0),
      banked(0),
      swish_required(0),
      bank_required(0),
      shot_kind(0),
      attempts_used(0),
      armed(0),
      shot_set_snapshot(0),
      failed_make(0),
      failed_bank(0),
      failed_swish(0),
      stuck_ball(nullptr),
      setter(-1),
      current_index(-1),
      previous_shooter(nullptr),
      shooters{},
      end_event_raised(0),
      winner_shown(0),
      user_won(0) {}

GAMETYPE_BASE* GameType_BuildHorse(const GameTypeRules& rules) {
  return new (GameType_GetObjectStorage(sizeof(GAMETYPE_HORSE))) GAMETYPE_HORSE(rules);
}

int32_t GAMETYPE_HORSE::GetWordLength() const { return HGL::Ask(HGL::services.word_option) == 1 ? 5 : 3; }
int32_t GAMETYPE_HORSE::IsIn(int32_t i) const {
  return i >= 0 && i < HORSE_MAX_SHOOTERS && shooters[i].player && shooters[i].letters < GetWordLength();
}
GAME_ACTOR* GAMETYPE_HORSE::GetShooter(int32_t i) const {
  return i >= 0 && i < HORSE_MAX_SHOOTERS ? shooters[i].player : nullptr;
}
GAME_ACTOR* GAMETYPE_HORSE::GetCurrentShooter() const { return GetShooter(current_index); }
int32_t GAMETYPE_HORSE::GetLetters(int32_t i) const {
  return i >= 0 && i < HORSE_MAX_SHOOTERS ? shooters[i].letters : 0;
}
int32_t GAMETYPE_HORSE::GetShooterCount() const {
  int32_t n = 0;
  for (const HORSE_SHOOTER& s : shooters) n += s.player != nullptr;
  return n;
}
int32_t GAMETYPE_HORSE::GetShootersIn() const {
  int32_t n = 0;
  for (int32_t i = 0; i < HORSE_MAX_SHOOTERS; ++i) n += IsIn(i);
  return n;
}
int32_t GAMETYPE_HORSE::GetWinnerIndex() const {
  for (int32_t i = 0; i < HORSE_MAX_SHOOTERS; ++i)
    if (IsIn(i)) return i;
  return -1;
}
int32_t GAMETYPE_HORSE::GetNextShooterIndex() const {
  int32_t i = current_index;
  for (int32_t step = 0; step < HORSE_ROTATION_STEPS; ++step) {
    i = (i + 1) % HORSE_MAX_SHOOTERS;
    if (IsIn(i)) return i;
  }
  return -1;
}

void GAMETYPE_HORSE::ArmShot(int32_t kind, const float spot[4], float value) {
  shot_kind = kind;
  if (spot) {
    shot_spot[0] = spot[0];
    shot_spot[2] = spot[2];
    shot_spot[3] = spot[3];
  }
  shot_spot[1] = value;
  armed = 1;
  if (HGL::services.shot_armed) HGL::services.shot_armed(kind);
}

int32_t GAMETYPE_HORSE::Reset() {
  GAMETYPE_BASE::Reset();
  HorseShot_Reset();
  classic_turns = !HGL::Ask(HGL::services.free_turns_option);
  stuck_ball = nullptr;
  shot_set = shot_set_at_turn_start = first_make = clean = made = banked = swish_required = bank_required = 0;
  previous_shooter = nullptr;
  armed = 0;
  setter = -1;
  turn_start = GameTimer_GetRootSeconds();
  current_index = -1;
  shot_set_snapshot = end_event_raised = winner_shown = 0;
  for (HORSE_SHOOTER& s : shooters) s = HORSE_SHOOTER{};
  computer_players = 0;
  int32_t n = 0;
  for (GAME_ACTOR* p = HGL::FirstHomePlayer(); p && n < HORSE_MAX_SHOOTERS; p = Actor_GetNextTeammate(p), ++n) {
    if (HGL::services.place_at_waiting_spot) HGL::services.place_at_waiting_spot(p, n);
    if (HGL::services.reset_ai) HGL::services.reset_ai(p);
    shooters[n] = HORSE_SHOOTER{p, 0};
    computer_players += !HGL::IsUser(p);
  }
  HGL::ParkBalls();
  GameMode_SetAwayVacantPlaces(static_cast<int32_t>(rules.words[4]));
  return 0;
}

void GAMETYPE_HORSE::ResetModeState() {
  GameMode_SetAwayVacantPlaces(0);
  HorseShot_ClearAimRecords();
}

int32_t GAMETYPE_HORSE::IsCountedShot(const GAME_BALL* ball, const GAME_ACTOR* shooter) const {
  return ball && shooter && shooter == GetCurrentShooter() && (ball->flags & HORSE_BALL_COUNTING);
}

int32_t GAMETYPE_HORSE::OnBallHitBackboard(GAME_BALL* ball) {
  if (ball && armed && ball->shooter && ball->shooter == GetCurrentShooter()) banked = 1;
  return 1;
}
int32_t GAMETYPE_HORSE::OnBallHitRim(GAME_BALL* ball) {
  if (ball && armed && ball->shooter && ball->shooter == GetCurrentShooter()) clean = 0;
  return 1;
}
int32_t GAMETYPE_HORSE::OnShotReleased(GAME_ACTOR* shooter, GAME_BALL* ball) {
  if (!ball) return 1;
  if (armed && shooter && shooter == GetCurrentShooter()) ball->flags |= HORSE_BALL_COUNTING;
  else ball->flags &= ~HORSE_BALL_COUNTING;
  return 1;
}

int32_t GameType_TakeReleasedShot(GAME_ACTOR* shooter, GAME_BALL* ball) {
  GAMETYPE_BASE* type = GameType_GetCurrent();
  if (!type) return 0;
  const int32_t taken = type->OnShotReleased(shooter, ball);
  // The armed shot stays armed through its flight, so the hook alone would
  // count a put-back or a shot after a lost aim by the same shooter.
  if (ball && type->GetKind() == GAMETYPE_HORSE_KIND && !HorseShot_IsInShotState(shooter))
    ball->flags &= ~HORSE_BALL_COUNTING;
  return taken;
}

// The shooter plays his reaction, every other shooter without a ball his.
void GAMETYPE_HORSE::ReactAll(GAME_ACTOR* shooter, int32_t own, int32_t others, int32_t chosen) {
  if (!HGL::services.play_reaction) return;
  HGL::services.play_reaction(shooter, own, chosen);
  for (const HORSE_SHOOTER& s : shooters)
    if (s.player && s.player != shooter && !HGL::HoldsABall(s.player)) HGL::services.play_reaction(s.player, others, chosen);
}

int32_t GAMETYPE_HORSE::OnBasketMade(GAME_BALL* ball, GAME_ACTOR* scorer) {
  if (!IsCountedShot(ball, scorer) || !armed) return 1;
  const int32_t a = HGL::Attempts();
  ++attempts_used;
  if (a > 1 && attempts_used >= a && !first_make) return OnShotMissed(ball, scorer);
  if (a != 1 && !first_make) {
    first_make = 1;  // the second make is still needed
    return 1;
  }
  made = 1;
  if ((bank_required && HGL::Ask(HGL::services.bank_option) && !banked) ||
      (swish_required && HGL::Ask(HGL::services.swish_option) && !clean))
    return OnShotMissed(ball, scorer);
  failed_make = failed_bank = failed_swish = 0;
  if (HGL::services.record_make) HGL::services.record_make(scorer);
  if (HGL::services.scorebug_row)
    HGL::services.scorebug_row(current_index, shooters[current_index].letters, 0, shooters[current_index].letters >= GetWordLength());
  const int32_t chosen = HGL::Ask(HGL::services.made_reaction);
  HGL::Release(ball);
  ReactAll(scorer, shot_set ? 0 : 6, shot_set ? 4 : 1, chosen);
  if (!classic_turns || current_index == setter) shot_set = 1;
  HGL::Raise(HORSE_EVENT_SHOT_MADE);
  first_make = 0;
  GameType_SetState(12);
  return 1;
}

int32_t GAMETYPE_HORSE::OnShotMissed(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (!shooter && ball) shooter = ball->shooter;
  if (!IsCountedShot(ball, shooter)) return 1;
  if (ball->position[2] <= HORSE_STUCK_BALL_Z && ball->position[1] >= HORSE_STUCK_BALL_Y) {
    stuck_ball = ball;  // handed back by the state update; no miss
    return 1;
  }
  if (!armed) return 1;
  ++attempts_used;
  first_make = 0;
  if (attempts_used < HGL::Attempts()) return 1;
  HGL::Raise(HORSE_EVENT_SHOT_MISSED);
  failed_bank = made && bank_required && HGL::Ask(HGL::services.bank_option) && !banked;
  failed_swish = made && swish_required && HGL::Ask(HGL::services.swish_option) && !clean;
  failed_make = failed_bank || failed_swish;
  if (HGL::services.shot_missed) HGL::services.shot_missed(!made, failed_bank, failed_swish);
  const int32_t chosen = HGL::Ask(HGL::services.missed_reaction);
  HGL::Release(ball);
  ReactAll(shooter, shot_set ? 3 : 1, shot_set ? 0 : 5, chosen);
  if (shot_set) {
    if (!classic_turns) shot_set = 0;
    HORSE_SHOOTER& s = shooters[current_index];
    ++s.letters;
    if (HGL::services.scorebug_row) HGL::services.scorebug_row(current_index, s.letters, 1, s.letters >= GetWordLength());
    HGL::Raise(HORSE_EVENT_LETTER_ADDED);
  }
  if (GetShootersIn() <= 1) {
    GameType_SetState(5);
    Rules_EndGame(0);
  } else {
    GameType_SetState(12);
  }
  return 1;
}

void GAMETYPE_HORSE::StartNextTurn() {
  if (GAME_ACTOR* p = GetCurrentShooter()) previous_shooter = p;
  const int32_t next = GetNextShooterIndex();
  if (next >= 0) current_index = next;
  shot_set_snapshot = shot_set;
  if (!shot_set || current_index == setter) {
    shot_set = 0;
    setter = current_index;
    swish_required = bank_required = 0;
    shot_set_snapshot = 0;
  }
  stuck_ball = nullptr;
  attempts_used = first_make = armed = made = banked = 0;
  clean = 1;
  shot_set_at_turn_start = shot_set_snapshot;
  HGL::ParkBalls();

  GAME_ACTOR* shooter = GetCurrentShooter();
  GAME_ACTOR* after = GetShooter(GetNextShooterIndex());
  int32_t others = 0;
  for (int32_t i = 0; i < HORSE_MAX_SHOOTERS; ++i) {
    GAME_ACTOR* p = shooters[i].player;
    if (!p) continue;
    if (p != shooter) {
      if (p != after && (others++ == 0 || Util_RandomChance(0.5f)))
        if (GAME_BALL* b = HGL::FreeBall()) Rules_GiveBallToActor(b, p);
      if (HGL::services.place_at_waiting_spot) HGL::services.place_at_waiting_spot(p, i);
    }
    if (HGL::services.reset_ai) HGL::services.reset_ai(p);
  }
  if (shooter) {
    if (HGL::services.start_shooting) HGL::services.start_shooting(shooter);
    HorseShot_ResetForShooter(shooter);
  }
  turn_start = GameTimer_GetRootSeconds();
  if (HGL::services.scorebug_shooter) HGL::services.scorebug_shooter(current_index);
}

void GAMETYPE_HORSE::OnStateChange(int32_t state, int32_t) {
  switch (state) {
    case 4:
      if (GAME_ACTOR* first = HGL::FirstHomePlayer())
        if (GAME_BALL* b = Ball_GetFirstBall()) Rules_GiveBallToActor(b, first);
      break;
    case 5: user_won = HGL::IsUser(GetShooter(GetWinnerIndex())); break;
    case 10: StartNextTurn(); break;
    default: break;
  }
}

void GAMETYPE_HORSE::UpdateState(int32_t state) {
  const float t = states[GAMETYPE_BASE::current].seconds;
  GAME_ACTOR* shooter = GetCurrentShooter();
  switch (state) {
    case 1:
      GameType_SetState(4);
      HGL::Raise(HORSE_EVENT_BEGIN_EVENT_INTRO);
      break;
    case 4:
      if (t > 1.0f && (!HGL::Ask(HGL::services.wait_for_input) || HGL::Ask(HGL::services.user_pressed))) {
        GameType_SetState(10);
        HGL::Raise(HORSE_EVENT_GAME_START);
      }
      break;
    case 5:
      if (t > 9.0f && user_won && !winner_shown) {
        if (HGL::services.show_winner) HGL::services.show_winner(GetWinnerIndex());
        winner_shown = 1;
      }
      if (t > 1.0f && !end_event_raised) {
        HGL::Raise(HORSE_EVENT_END_EVENT);
        end_event_raised = 1;
      }
      if (t > 8.0f && !finished_ && (!user_won || winner_shown)) {
        finished_ = 1;
        if (shooter) HorseShot_ResetForShooter(shooter);
        Rules_EndGame(0);
        if (HGL::services.finish) HGL::services.finish(user_won);
      }
      break;
    case 10:
      if (stuck_ball) {
        if (HGL::services.hand_back_stuck_ball) HGL::services.hand_back_stuck_ball(stuck_ball);
        stuck_ball = nullptr;
      }
      if (shooter) {
        const float turn = GameTimer_GetRootSeconds() - turn_start;
        if (HGL::IsUser(shooter) && !armed && turn > (shot_set ? 0.0f : 2.0f)) {
          HorseShot_SelectCalledShot(shooter);
          if ((shot_set || (HGL::services.shoot_pressed && HGL::services.shoot_pressed(shooter))) &&
              HGL::services.start_shooting)
            HGL::services.start_shooting(shooter);
        }
        if (!HGL::HoldsABall(shooter) && HGL::services.fetch_ball) HGL::services.fetch_ball(shooter);
      }
      break;
    case 12:
      if (t > (current_index >= 0 && shooters[current_index].letters >= GetWordLength() ? 9.0f : 5.0f)) GameType_SetState(10);
      break;
    case 18: GameType_SetState(10); break;
    default: break;
  }
  if (GAME_ACTOR* s = GetCurrentShooter())
    HorseShot_UpdateAim(s, GameTimer_GetLastStep());
}
