#include "gameplay/drills/tutorial_manager.h"

#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/practice/practice_situations.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace tutorial_manager_local {

TUTORIAL_DRILL_SERVICES services = {};

float Now() { return GameTimer_GetRootSeconds(); }
bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (x == v) return true;
  return false;
}
// The ball's state; 8 while the local two-ball variant runs.
int32_t BallState() { return GameMode_IsLocalVariant2() ? RULES_BALL_OUT_OF_PLAY : Rules_GetBallState(); }
bool BallInAir() { return In(BallState(), {3, 4, 9}); }
bool IsShotCategory(int32_t c) { return In(c, {10, 22, 23, 38, 39}); }
int32_t MoveStage(const GAME_ACTOR* a) { return services.Anim_GetMoveStage ? services.Anim_GetMoveStage(a) : 0; }
bool IsPostHold(const GAME_ACTOR* a) { return services.Anim_IsPostHoldState && services.Anim_IsPostHoldState(a); }
uint32_t StanceFlags(const GAME_ACTOR* a) { return a && a->anim_state ? a->anim_state->flag_word1 : 0u; }
bool IsLocked(const GAME_ACTOR* a) { return a && a->anim_state && (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK); }

// The state tests of the requirement check, in their order; true at the
// first one the trainee fails.
bool FailsStateTests(const GAME_ACTOR* t, uint32_t mask) {
  const RULES_STATE* rules = Rules_GetState();
  const int32_t c = Anim_GetStateCategory(t);
  const bool holds = Rules_ActorHasBall(t) != 0;
  if ((mask & TUTORIAL_REQ_OFFENCE) && t->team != rules->offence) return true;
  if ((mask & TUTORIAL_REQ_DEFENCE) && t->team != rules->defence) return true;
  if ((mask & TUTORIAL_REQ_BALL_OR_SHOT) && !holds && !In(c, {10, 22, 23, 38, 39, 48, 80})) return true;
  if ((mask & TUTORIAL_REQ_NO_BALL) && holds) return true;
  if ((mask & TUTORIAL_REQ_NOT_CATEGORY_2) && c == 2) return true;
  if ((mask & TUTORIAL_REQ_NOT_POST) && (c == 36 || c == 37)) return true;
  if ((mask & TUTORIAL_REQ_POST_OR_FINISH) &&
      !(c == 36 || c == 37 || (IsShotCategory(c) && In(MoveStage(t), {4, 5})) || IsPostHold(t)))
    return true;
  if ((mask & TUTORIAL_REQ_PAIRED) && c != 75) return true;
  if ((mask & TUTORIAL_REQ_NO_REACTION) && In(c, {12, 21, 29, 30, 31, 32})) return true;
  if ((mask & TUTORIAL_REQ_BALL_IN_AIR) && !BallInAir()) return true;
  return false;
}

}  // namespace tutorial_manager_local

namespace TML = tutorial_manager_local;

void Tutorial_SetDrillServices(const TUTORIAL_DRILL_SERVICES* services) {
  TML::services = services ? *services : TUTORIAL_DRILL_SERVICES{};
}
const TUTORIAL_DRILL_SERVICES& Tutorial_GetDrillServices() { return TML::services; }

int32_t Tutorial_IsFlowOn() { return Rules_GetTutorialPhase() != 0 ? 1 : 0; }

TUTORIAL_MODE_BASE_DRILL_MANAGER::TUTORIAL_MODE_BASE_DRILL_MANAGER(const TutorialDrillDescriptor* d)
    : descriptor(d) {
  objectives = TutorialObjectiveRecord{};
}
TUTORIAL_MODE_BASE_DRILL_MANAGER::~TUTORIAL_MODE_BASE_DRILL_MANAGER() = default;

void TUTORIAL_MODE_BASE_DRILL_MANAGER::LeavePhase(int32_t, int32_t) {}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::CheckPhase(int32_t) {}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnAttemptEnded(int32_t) {}
int32_t TUTORIAL_MODE_BASE_DRILL_MANAGER::ShouldDelayPass(GAME_ACTOR*, GAME_ACTOR*) { return 0; }

bool TUTORIAL_MODE_BASE_DRILL_MANAGER::TraineeOnOffence() const {
  return trainee && trainee->team && trainee->team == Rules_GetState()->offence;
}

int32_t TUTORIAL_MODE_BASE_DRILL_MANAGER::AddModifier(int32_t id) {
  return GameType_AddDrillCue(&objectives, Tutorial_GetModifier(id));
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::SetMasks(int32_t s, uint32_t success, uint32_t fail, uint32_t advance,
                                                uint32_t requirement) {
  step = s;
  success_mask = success;
  fail_mask = fail;
  advance_mask = advance;
  requirement_mask = requirement;
}

// ---- The base notifications ----

void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnMadeBasket(GAME_ACTOR* shooter, GAME_BALL*) {
  if (!IsTrainee(shooter)) return;
  AddModifier(TUTORIAL_MOD_MADE_BASKET);
  Raise(TUTORIAL_BIT_MADE_BASKET);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnShotMissed(GAME_ACTOR* shooter, GAME_BALL*) {
  if (trainee && trainee->team && trainee->team == Rules_GetState()->defence) {
    AddModifier(TUTORIAL_MOD_DEFENSIVE_STOP);
    Raise(TUTORIAL_BIT_SHOT_MISSED);
  } else if (IsTrainee(shooter)) {
    Raise(TUTORIAL_BIT_SHOT_MISSED);
  }
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnShotReleased(GAME_ACTOR* shooter, GAME_BALL*, float, float contest) {
  if (!IsTrainee(shooter)) return;
  if (!objectives.Award(FindShotAward())) return;
  if (contest < 0.5f) AddModifier(TUTORIAL_MOD_OPEN_SHOT);
  Raise(TUTORIAL_BIT_SHOT_RELEASED);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnBallCaught(GAME_BALL*, GAME_ACTOR* catcher) {
  if (IsTrainee(catcher)) Raise(TUTORIAL_BIT_BALL_CAUGHT);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnControlMove(GAME_ACTOR* actor, int32_t key) {
  if (!IsTrainee(actor)) return;
  if (objectives.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, static_cast<uint32_t>(key))))
    Raise(TUTORIAL_BIT_CONTROL_MOVE);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnPass(GAME_ACTOR*, GAME_ACTOR*) { Raise(TUTORIAL_BIT_PASS); }
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnRebound(GAME_ACTOR* rebounder) {
  if (IsTrainee(rebounder)) Raise(TUTORIAL_BIT_REBOUND);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnShootingFoul(GAME_ACTOR* fouler, GAME_BALL*) {
  if (IsTrainee(fouler)) Raise(TUTORIAL_BIT_SHOOTING_FOUL);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnSteal(GAME_ACTOR* stealer) {
  if (!IsTrainee(stealer) || objectives.modifier_count >= TUTORIAL_OBJECTIVE_MODIFIERS) return;
  AddModifier(TUTORIAL_MOD_STEAL);
  Raise(TUTORIAL_BIT_STEAL);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnShotBlocked(GAME_BALL*, GAME_ACTOR* blocker) {
  if (!IsTrainee(blocker) || objectives.modifier_count >= TUTORIAL_OBJECTIVE_MODIFIERS) return;
  AddModifier(TUTORIAL_MOD_BLOCKED_SHOT);
  Raise(TUTORIAL_BIT_SHOT_BLOCKED);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnPossessionChange(GAME_ACTOR*, GAME_ACTOR*) {
  Raise(TUTORIAL_BIT_POSSESSION_CHANGE);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnBallGiven(GAME_ACTOR* receiver, GAME_BALL*) {
  if (IsTrainee(receiver)) Raise(TUTORIAL_BIT_BALL_GIVEN);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnDeflection(GAME_ACTOR* actor) {
  if (!IsTrainee(actor)) return;
  if (trainee->team && trainee->team == Rules_GetState()->defence) AddModifier(TUTORIAL_MOD_DEFLECTION);
  Raise(TUTORIAL_BIT_DEFLECTION);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnMoveStarted(GAME_ACTOR* actor) {
  if (!IsTrainee(actor)) return;
  const int32_t move = TML::services.Rules_GetCurrentMoveId ? TML::services.Rules_GetCurrentMoveId() : 0;
  if (objectives.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_MOVE, static_cast<uint32_t>(move))))
    Raise(TUTORIAL_BIT_MOVE_STARTED);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnContactMove(GAME_ACTOR*, GAME_ACTOR* actor, int32_t type) {
  if (!IsTrainee(actor)) return;
  Raise(TUTORIAL_BIT_CONTACT_MOVE);
  if (type == 1 || type == 3) AddModifier(TUTORIAL_MOD_CONTACT_MOVE);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnActionKey(GAME_ACTOR* actor, int32_t key, int32_t) {
  if (!IsTrainee(actor)) return;
  if (objectives.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_ACTION_KEY, static_cast<uint32_t>(key))))
    Raise(TUTORIAL_BIT_ACTION_KEY);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnFoul(GAME_ACTOR*) { Raise(TUTORIAL_BIT_FOUL); }
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnFoulOrTurnover(GAME_ACTOR* actor) {
  if (IsTrainee(actor) && attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) Fail();
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnActionAward(GAME_ACTOR*, GAME_ACTOR* actor) {
  if (!IsTrainee(actor)) return;
  if (objectives.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_PLAYER_ACTION, 23))) Raise(TUTORIAL_BIT_ACTION_AWARD);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnActionMask(GAME_ACTOR* actor, GAME_ACTOR*, uint32_t mask) {
  if (!IsTrainee(actor)) return;
  if (objectives.Award(Tutorial_FindAwardRow(TUTORIAL_AWARDS_MASKED_ACTION, mask))) Raise(TUTORIAL_BIT_MOVE_STARTED);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnActionSignal(GAME_ACTOR* actor) {
  if (IsTrainee(actor)) Raise(TUTORIAL_BIT_ACTION_SIGNAL);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnTeamAction(GAME_ACTOR* actor) {
  if (!actor || !trainee || actor->team != trainee->team) return;
  Raise(TUTORIAL_BIT_TEAM_ACTION);
  AddModifier(TUTORIAL_MOD_TEAM_ACTION);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnScreenSet(GAME_ACTOR* screener, GAME_ACTOR*) {
  if (!screener || !trainee || screener->team != trainee->team) return;
  Raise(TUTORIAL_BIT_SCREEN_SET);
  AddModifier(TUTORIAL_MOD_SCREEN_FIRST);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnScreenRolled(GAME_ACTOR* screener, GAME_ACTOR*) {
  if (!screener || !trainee || screener->team != trainee->team) return;
  Raise(TUTORIAL_BIT_SCREEN_ROLLED);
  AddModifier(TUTORIAL_MOD_SCREEN_SECOND);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnPlayerReaction(GAME_ACTOR* actor) {
  if (!IsTrainee(actor)) return;
  Raise(TUTORIAL_BIT_PLAYER_REACTION);
  AddModifier(TUTORIAL_MOD_TRAINEE_REACTION);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnCollision(GAME_ACTOR* actor) {
  Raise(TUTORIAL_BIT_COLLISION);
  if (actor && !IsTrainee(actor)) AddModifier(TUTORIAL_MOD_OTHER_COLLISION);
}
void TUTORIAL_MODE_BASE_DRILL_MANAGER::OnContactResult(GAME_ACTOR* actor, int32_t type) {
  if (!IsTrainee(actor)) return;
  Raise(TUTORIAL_BIT_CONTACT_RESULT);
  if (type == 4) AddModifier(TUTORIAL_MOD_CONTACT_MOVE);
}

// ---- The attempt ----

void TUTORIAL_MODE_BASE_DRILL_MANAGER::Reset() {
  trainee = nullptr;
  last_category = -1;
  attempt_state = TUTORIAL_ATTEMPT_IDLE;
  step = 0;
  phase = -1;
  attempt_start_time = attempt_end_time = 0.0f;
  GameType_ClearDrillCues(&objectives);
  SetMasks(0, 0, 0, 0, 0);
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::Stop() {
  if (attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) {
    OnAttemptEnded(0);
    attempt_state = TUTORIAL_ATTEMPT_IDLE;
  }
  Reset();
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::Start() {
  Reset();
  PrepareCourt();
  trainee = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->controller && a->controller->user_slot != -1) {
      trainee = a;
      break;
    }
  }
  last_category = -1;
  attempt_state = TUTORIAL_ATTEMPT_RUNNING;
  attempt_start_time = TML::Now();
  phase = 0;
  SetupPhase(0, -1);
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::AdvancePhase() {
  if (phase >= 0) LeavePhase(phase, phase + 1);
  const int32_t old = phase;
  phase = phase + 1;
  if (phase >= 0) SetupPhase(phase, old);
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::Succeed() {
  Rules_CountDrillAttempt(Rules_GetTutorialAttempts(), objectives.Score(), 1);
  if (attempt_state != TUTORIAL_ATTEMPT_RUNNING) return;
  OnAttemptEnded(TUTORIAL_ATTEMPT_SUCCEEDED);
  attempt_state = TUTORIAL_ATTEMPT_SUCCEEDED;
  attempt_end_time = TML::Now();
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::Raise(uint32_t bits) {
  if (attempt_state != TUTORIAL_ATTEMPT_RUNNING || !Tutorial_IsFlowOn()) return;
  if (bits & success_mask) {
    Succeed();
  } else if (bits & fail_mask) {
    Fail();
  } else if (bits & advance_mask) {
    AdvancePhase();
  }
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::Fail() {
  Rules_CountDrillAttempt(Rules_GetTutorialAttempts(), 0, 0);
  if (attempt_state == TUTORIAL_ATTEMPT_RUNNING) {
    OnAttemptEnded(TUTORIAL_ATTEMPT_FAILED);
    attempt_state = TUTORIAL_ATTEMPT_FAILED;
    attempt_end_time = TML::Now();
  }
  GameType_ClearDrillCues(&objectives);
}

const TutorialAwardRow* TUTORIAL_MODE_BASE_DRILL_MANAGER::FindShotAward() const {
  if (!trainee) return nullptr;
  const int32_t c = Anim_GetStateCategory(trainee);
  if (c == 39) {
    const int32_t move = trainee->anim_state ? trainee->anim_state->move_index : -1;
    return move < 0 ? nullptr : Tutorial_FindAwardRow(TUTORIAL_AWARDS_SPECIAL_SHOT, static_cast<uint32_t>(move));
  }
  if (c == 22 || c == 23) {
    const uint32_t flags = TML::services.Anim_GetShotFlagWord ? TML::services.Anim_GetShotFlagWord(trainee) : 0u;
    return flags ? Tutorial_FindAwardRow(TUTORIAL_AWARDS_SHOT_FLAG, flags) : nullptr;
  }
  return nullptr;
}

int32_t Rules_CheckDrillConditions(TutorialObjectiveRecord* cues, GAME_ACTOR* trainee, uint32_t mask) {
  GAME_ACTOR* t = trainee;
  if (!t || !cues) return TUTORIAL_REQUIREMENT_VIOLATED;
  if (TML::FailsStateTests(t, mask)) return TUTORIAL_REQUIREMENT_VIOLATED;
  if (cues->entry_count <= 0) return TUTORIAL_REQUIREMENT_NONE;
  if (TML::IsLocked(t)) return (mask & TUTORIAL_REQ_LOCK_FAILS) ? TUTORIAL_REQUIREMENT_VIOLATED : TUTORIAL_REQUIREMENT_KEPT;
  const uint32_t f = TML::StanceFlags(t);
  const bool stance = (f & 0x20u) != 0;
  const bool low = (f & 0x40u) == 0;
  if ((mask & TUTORIAL_REQ_STANCE) && !stance) return TUTORIAL_REQUIREMENT_VIOLATED;
  if ((mask & TUTORIAL_REQ_LOW_ONLY) && !(low && !stance)) return TUTORIAL_REQUIREMENT_VIOLATED;
  if ((mask & TUTORIAL_REQ_STANCE_OR_HIGH) && !(stance || low)) return TUTORIAL_REQUIREMENT_VIOLATED;
  if ((mask & TUTORIAL_REQ_NO_STANCE) && (stance || low)) return TUTORIAL_REQUIREMENT_VIOLATED;
  const RULES_PRACTICE_SERVICES& s = Rules_GetPracticeServices();
  if (Rules_ActorHasBall(t)) {
    if ((s.TeamAI_IsEntryClass && s.TeamAI_IsEntryClass(t, 0x59u)) ||
        (s.Rules_IsDrivingWithStick && s.Rules_IsDrivingWithStick(t)))
      return TUTORIAL_REQUIREMENT_KEPT;
  } else if ((mask & TUTORIAL_REQ_DRIVE) && !(s.Anim_IsAirborneAbove && s.Anim_IsAirborneAbove(t, -1.0f))) {
    return TUTORIAL_REQUIREMENT_VIOLATED;
  }
  if (TML::Now() - cues->LastEntryTime() > TUTORIAL_AWARD_LIFE) {
    if (mask & TUTORIAL_REQ_AWARDS_EXPIRE_FAIL) return TUTORIAL_REQUIREMENT_VIOLATED;
    if (!(mask & TUTORIAL_REQ_KEEP_AWARDS)) GameType_ClearDrillCues(cues);
  }
  return TUTORIAL_REQUIREMENT_KEPT;
}

void Rules_StepDrillManager(TUTORIAL_MODE_BASE_DRILL_MANAGER* drill) {
  if (!drill) return;
  TUTORIAL_MODE_BASE_DRILL_MANAGER& d = *drill;
  const float now = TML::Now();
  GAME_ACTOR* trainee = d.trainee;
  if (d.attempt_state == TUTORIAL_ATTEMPT_RUNNING) {
    if (!trainee || !trainee->controller || trainee->controller->user_slot == -1) {
      d.Fail();
      return;
    }
    const int32_t c = Anim_GetStateCategory(trainee);
    if (d.last_category == -1) {
      d.last_category = c;
    } else if (c != d.last_category) {
      d.last_category = c;
      d.objectives.Award(Tutorial_FindAwardRow(
          d.TraineeOnOffence() ? TUTORIAL_AWARDS_OFFENCE_CATEGORY : TUTORIAL_AWARDS_OTHER_CATEGORY,
          static_cast<uint32_t>(c)));
    }
    if (d.requirement_mask != 0 &&
        Rules_CheckDrillConditions(&d.objectives, trainee, d.requirement_mask) == TUTORIAL_REQUIREMENT_VIOLATED) {
      d.Fail();
      return;
    }
    if (now - d.attempt_start_time >= TUTORIAL_ATTEMPT_TIME && !TML::BallInAir()) {
      d.Fail();
      return;
    }
    // The restart test: the trainee outside the court with the ball.
    if (Rules_ActorHasBall(trainee) && Actor_IsOutsideCourt(trainee, 0.0f)) {
      d.Fail();
      return;
    }
    if (d.attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) d.CheckPhase(d.phase);
    return;
  }
  if (d.attempt_state != TUTORIAL_ATTEMPT_IDLE && now - d.attempt_end_time > TUTORIAL_RESTART_DELAY &&
      Rules_GetPracticeSequence()->hold == 0)
    d.Start();
}

void TUTORIAL_MODE_BASE_DRILL_MANAGER::SetUpCourt(bool ball_stance) {
  const TUTORIAL_DRILL_SERVICES& s = TML::services;
  if (s.Rules_PlaceTutorialFormations) s.Rules_PlaceTutorialFormations(descriptor);
  GAME_ACTOR* handler = Actor_GetBallHandler();
  if (!handler) return;
  if (handler->anim_state) {
    handler->anim_state->flag_word1 &= ~(0x20u | 0x40u | 0x80u | 0x100u | 0x200u | 0x80000000u);
    if (ball_stance) Anim_RaiseAttention(handler);
  }
  if (GAME_ACTOR* opponent = Player_FindNearestOpponent(handler, nullptr))
    if (s.TeamAI_GuardPlayer) s.TeamAI_GuardPlayer(opponent, handler);
}
