#include "gameplay/drills/tutorial_lessons.h"

#include "engine/hash/name_hash.h"
#include <initializer_list>
#include <span>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/game_mode/settings/game_settings.h"

namespace tutorial_lessons_local {

#define H(text) Util_HashNameConst(text)

constexpr TutorialModifier kDrillModifiers[TUTORIAL_DRILL_MOD_COUNT] = {
    {H("TUTORIAL_MOD_CONTESTED_SHOT"), TUTORIAL_MODIFIER_ADD, 200.0f},
    {H("TUTORIAL_MOD_PASS_AWAY"), TUTORIAL_MODIFIER_ADD, 100.0f},
    {H("TUTORIAL_MOD_PASS_NEAR"), TUTORIAL_MODIFIER_ADD, -200.0f},
    {H("TUTORIAL_MOD_FACING_BASKET"), TUTORIAL_MODIFIER_ADD, 200.0f},
};

// Phase rows {step, success, fail, advance, requirement}.
constexpr TutorialPhaseRow kTripleThreat[] = {{0, 0, 0x40420, 0, 0x20045},
                                              {1, 0, 0x40420, 0x4, 0x21005},
                                              {1, 0x3, 0x40620, 0x4, 0x21005},
                                              {1, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kDribbleMove[] = {
    {0, 0, 0x40424, 0x10, 0x22015}, {1, 0, 0x40420, 0x4, 0x21215}, {1, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kShootingMove[] = {{0, 0, 0x40420, 0x4, 0x21205}, {1, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kFastBreak = {0, 0, 0x40420, 0, 0x24205};
constexpr TutorialPhaseRow kPostMove[] = {
    {0, 0, 0x40420, 0x2000, 0x21405}, {1, 0, 0x40420, 0x4, 0x21005}, {1, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kOffBallOffence[] = {{0, 0, 0x20504, 0x10000, 0x20009},
                                                {1, 0, 0x20504, 0x808, 0x20009},
                                                {2, 0, 0x40420, 0x4, 0x21005},
                                                {2, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kOffBallPost[] = {
    {0, 0, 0x20504, 0x8000, 0x809}, {1, 0, 0x20504, 0x808, 0x9}, {2, 0, 0x40420, 0x4, 0x1005}, {2, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kPassing[] = {{0, 0, 0x21504, 0x20, 0x20005},
                                         {0, 0, 0x21504, 0, 0x20001},
                                         {1, 0, 0x40520, 0x4, 0x20005},
                                         {1, 0x3, 0x200, 0, 0x30000}};
constexpr TutorialPhaseRow kOnBallDefence[] = {{0, 0x20700, 0x84, 0, 0x20002}, {0, 0x20700, 0x80, 0, 0x30002}};
constexpr TutorialPhaseRow kOffBallDefence[] = {
    {0, 0x20500, 0x85, 0x20, 0x20002}, {1, 0x20700, 0x81, 0, 0x20002}, {1, 0x20702, 0x81, 0, 0x30002}};

// A phase beyond the class's last row changes nothing.
void Apply(TUTORIAL_MODE_BASE_DRILL_MANAGER* d, std::span<const TutorialPhaseRow> rows, int32_t phase) {
  if (phase < 0 || static_cast<size_t>(phase) >= rows.size()) return;
  const TutorialPhaseRow& r = rows[static_cast<size_t>(phase)];
  d->SetMasks(r.step, r.success, r.fail, r.advance, r.requirement);
}

const TUTORIAL_DRILL_SERVICES& Sv() { return Tutorial_GetDrillServices(); }
void DefensivePlay() {
  if (Sv().Rules_SetTutorialDefensivePlay) Sv().Rules_SetTutorialDefensivePlay(1);
}
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
bool In(int32_t v, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (x == v) return true;
  return false;
}
int32_t BallState() { return GameMode_IsLocalVariant2() ? RULES_BALL_OUT_OF_PLAY : Rules_GetBallState(); }

// Tips: one each, three and two for the drills without a lesson index.
constexpr uint32_t kTip1 = H("TUTORIAL_TIP_1");
constexpr uint32_t kTip2 = H("TUTORIAL_TIP_2");
constexpr uint32_t kTip3 = H("TUTORIAL_TIP_3");
const uint32_t* const kOneTip[] = {&kTip1, nullptr};
const uint32_t* const kTwoTips[] = {&kTip1, &kTip2, nullptr};
const uint32_t* const kThreeTips[] = {&kTip1, &kTip2, &kTip3, nullptr};

const TutorialDrillDescriptor kShootingMoveLesson = {H("TUTORIAL_SHOOTING_MOVE"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kFastBreakLesson = {H("TUTORIAL_FAST_BREAK"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kTripleThreatLesson = {H("TUTORIAL_TRIPLE_THREAT"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kDribbleMoveLesson = {H("TUTORIAL_DRIBBLE_MOVE"), 5000, 15, kOneTip};
const TutorialDrillDescriptor kPostMoveLesson = {H("TUTORIAL_POST_MOVE"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kOnBallDefence2Lesson = {H("TUTORIAL_ONBALL_DEFENSE_2"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kOffBallOffenceLesson = {H("TUTORIAL_OFFBALL_OFFENSE"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kOnBallDefence1Lesson = {H("TUTORIAL_ONBALL_DEFENSE_1"), 2000, 15, kOneTip};
const TutorialDrillDescriptor kPassingLesson = {H("TUTORIAL_PASSING"), 4000, 15, kOneTip};
const TutorialDrillDescriptor kOffBallPostLesson = {H("TUTORIAL_OFFBALL_POST_OFFENSE"), 2000, 15, kThreeTips};
const TutorialDrillDescriptor kOffBallDefenceLesson = {H("TUTORIAL_OFFBALL_DEFENSE"), 2000, 15, kTwoTips};
#undef H

// The eleven drill objects, built before the main routine.
TUTORIALMODE_DRILL_SHOOTING_MOVE shooting_move(&kShootingMoveLesson);
TUTORIALMODE_DRILL_FAST_BREAK fast_break(&kFastBreakLesson);
TUTORIALMODE_DRILL_TRIPLE_THREAT triple_threat(&kTripleThreatLesson);
TUTORIALMODE_DRILL_DRIBBLE_MOVE dribble_move(&kDribbleMoveLesson);
TUTORIALMODE_DRILL_POST_MOVE post_move(&kPostMoveLesson);
TUTORIALMODE_DRILL_ONBALL_DEFENSE onball_defence_1(&kOnBallDefence1Lesson);
TUTORIALMODE_DRILL_ONBALL_DEFENSE onball_defence_2(&kOnBallDefence2Lesson);
TUTORIALMODE_DRILL_OFFBALL_OFFENSE offball_offence(&kOffBallOffenceLesson);
TUTORIALMODE_DRILL_OFFBALL_POST_OFFENSE offball_post(&kOffBallPostLesson);
TUTORIALMODE_DRILL_OFFBALL_DEFENSE offball_defence(&kOffBallDefenceLesson);
TUTORIALMODE_DRILL_PASSING passing(&kPassingLesson);

TUTORIAL_MODE_BASE_DRILL_MANAGER* const kLessons[TUTORIAL_LESSONS] = {
    &shooting_move, &fast_break, &triple_threat, &dribble_move, &post_move,
    &onball_defence_2, &offball_offence, &onball_defence_1, &passing};

}  // namespace tutorial_lessons_local

namespace TLL = tutorial_lessons_local;

const TutorialModifier* Tutorial_GetDrillModifier(int32_t id) {
  return id >= 0 && id < TUTORIAL_DRILL_MOD_COUNT ? &TLL::kDrillModifiers[id] : nullptr;
}

TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_DrillByLesson(int32_t lesson) {
  return lesson >= 0 && lesson < TUTORIAL_LESSONS ? TLL::kLessons[lesson] : nullptr;
}
TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_GetOffBallPostDrill() { return &TLL::offball_post; }
TUTORIAL_MODE_BASE_DRILL_MANAGER* GameType_GetOffBallDefenceDrill() { return &TLL::offball_defence; }

void GameType_ResetTutorialDrills() {
  for (TUTORIAL_MODE_BASE_DRILL_MANAGER* d : TLL::kLessons) d->Reset();
  TLL::offball_post.Reset();
  TLL::offball_defence.Reset();
  TLL::onball_defence_1.contest = TLL::onball_defence_2.contest = 0.0f;
  TLL::passing.passer = TLL::passing.receiver = nullptr;
}

// ---- Triple threat ----

void TUTORIALMODE_DRILL_TRIPLE_THREAT::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kTripleThreat, p); }
void TUTORIALMODE_DRILL_TRIPLE_THREAT::PrepareCourt() { SetUpCourt(false); }
void TUTORIALMODE_DRILL_TRIPLE_THREAT::CheckPhase(int32_t p) {
  if (p == 2 && !GameMode_IsLocalVariant2() && Rules_GetBallState() == 3) AdvancePhase();
}
void TUTORIALMODE_DRILL_TRIPLE_THREAT::OnControlMove(GAME_ACTOR* actor, int32_t key) {
  const TutorialAwardRow* row = Tutorial_FindAwardRow(TUTORIAL_AWARDS_CONTROL_MOVE, static_cast<uint32_t>(key));
  if (phase == 0) {
    if (!IsTrainee(actor) || key < 10 || key > 16) {
      Fail();
      return;
    }
    objectives.Award(row);
    AdvancePhase();
    return;
  }
  if (phase == 1) {
    if (IsTrainee(actor) && !objectives.Award(row)) Fail();
    return;
  }
  TUTORIAL_MODE_BASE_DRILL_MANAGER::OnControlMove(actor, key);
}

// ---- Dribble move ----

void TUTORIALMODE_DRILL_DRIBBLE_MOVE::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kDribbleMove, p); }
void TUTORIALMODE_DRILL_DRIBBLE_MOVE::PrepareCourt() { SetUpCourt(true); }

// ---- Shooting move ----

void TUTORIALMODE_DRILL_SHOOTING_MOVE::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kShootingMove, p); }
void TUTORIALMODE_DRILL_SHOOTING_MOVE::PrepareCourt() { SetUpCourt(true); }
void TUTORIALMODE_DRILL_SHOOTING_MOVE::OnShotReleased(GAME_ACTOR* shooter, GAME_BALL*, float, float contest) {
  const bool shooting_move = TLL::Sv().Anim_IsShootingMoveState && TLL::Sv().Anim_IsShootingMoveState(shooter);
  if (IsTrainee(shooter) && phase == 0 && objectives.Award(FindShotAward()) && shooting_move) {
    if (contest < 0.5f) AddModifier(TUTORIAL_MOD_OPEN_SHOT);
    AdvancePhase();
    return;
  }
  Fail();
}

// ---- Fast break ----

void TUTORIALMODE_DRILL_FAST_BREAK::SetupPhase(int32_t, int32_t) {
  SetMasks(TLL::kFastBreak.step, TLL::kFastBreak.success, TLL::kFastBreak.fail, TLL::kFastBreak.advance,
           TLL::kFastBreak.requirement);
}
void TUTORIALMODE_DRILL_FAST_BREAK::PrepareCourt() {
  SetUpCourt(true);
  if (TLL::Sv().Rules_RestartPossessionPhase) TLL::Sv().Rules_RestartPossessionPhase();
}
void TUTORIALMODE_DRILL_FAST_BREAK::OnShotReleased(GAME_ACTOR* shooter, GAME_BALL*, float, float contest) {
  const int32_t c = TLL::Category(shooter);
  if (IsTrainee(shooter) && TLL::In(c, {22, 23, 80})) {
    // The shot-award lookup gives no row for category 80: that finish
    // needs no award.
    if (c == 80 || objectives.Award(FindShotAward())) {
      if (contest < 0.5f) AddModifier(TUTORIAL_MOD_OPEN_SHOT);
      if (attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) Succeed();
      return;
    }
  }
  Fail();
}

// ---- Post move ----

void TUTORIALMODE_DRILL_POST_MOVE::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kPostMove, p); }
void TUTORIALMODE_DRILL_POST_MOVE::PrepareCourt() { SetUpCourt(false); }
void TUTORIALMODE_DRILL_POST_MOVE::OnShotReleased(GAME_ACTOR* shooter, GAME_BALL*, float, float) {
  if (!IsTrainee(shooter)) {
    Fail();
    return;
  }
  const TUTORIAL_DRILL_SERVICES& s = TLL::Sv();
  const bool hold = s.Anim_IsPostHoldState && s.Anim_IsPostHoldState(shooter);
  const int32_t stage = s.Anim_GetMoveStage ? s.Anim_GetMoveStage(shooter) : 0;
  const bool finishing = TLL::In(TLL::Category(shooter), {10, 22, 23, 38, 39}) && (stage == 4 || stage == 5);
  if (hold && !finishing) {
    Fail();
    return;
  }
  if (const TutorialAwardRow* row = FindShotAward()) objectives.Award(row);
  if (attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) Succeed();
}

// ---- Off-ball offence (with and without the post) ----

void TUTORIALMODE_DRILL_OFFBALL_OFFENSE::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kOffBallOffence, p); }
void TUTORIALMODE_DRILL_OFFBALL_OFFENSE::PrepareCourt() {
  SetUpCourt(false);
  TLL::DefensivePlay();
}
int32_t TUTORIALMODE_DRILL_OFFBALL_OFFENSE::ShouldDelayPass(GAME_ACTOR*, GAME_ACTOR* receiver) {
  return IsTrainee(receiver) && phase == 1 ? 1 : 0;
}
void TUTORIALMODE_DRILL_OFFBALL_OFFENSE::OnPass(GAME_ACTOR* passer, GAME_ACTOR*) {
  if (!IsTrainee(passer)) Fail();
}

void TUTORIALMODE_DRILL_OFFBALL_POST_OFFENSE::SetupPhase(int32_t p, int32_t) {
  TLL::Apply(this, TLL::kOffBallPost, p);
}
void TUTORIALMODE_DRILL_OFFBALL_POST_OFFENSE::PrepareCourt() { SetUpCourt(false); }
int32_t TUTORIALMODE_DRILL_OFFBALL_POST_OFFENSE::ShouldDelayPass(GAME_ACTOR*, GAME_ACTOR* receiver) {
  return IsTrainee(receiver) && phase == 1 ? 1 : 0;
}
void TUTORIALMODE_DRILL_OFFBALL_POST_OFFENSE::OnPass(GAME_ACTOR* passer, GAME_ACTOR*) {
  if (!IsTrainee(passer)) Fail();
}

// ---- On-ball defence ----

void TUTORIALMODE_DRILL_ONBALL_DEFENSE::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kOnBallDefence, p); }
void TUTORIALMODE_DRILL_ONBALL_DEFENSE::PrepareCourt() {
  SetUpCourt(false);
  TLL::DefensivePlay();
  contest = 0.0f;
}
void TUTORIALMODE_DRILL_ONBALL_DEFENSE::OnShotReleased(GAME_ACTOR*, GAME_BALL*, float, float value) {
  contest = value;
  if (value < 0.3f) {
    Fail();
    return;
  }
  GameType_AddDrillCue(&objectives, Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_CONTESTED_SHOT));
  AdvancePhase();
}
void TUTORIALMODE_DRILL_ONBALL_DEFENSE::Judge() {
  if (contest >= 0.3f) {
    if (attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) Succeed();
  } else {
    Fail();
  }
}
void TUTORIALMODE_DRILL_ONBALL_DEFENSE::OnMadeBasket(GAME_ACTOR*, GAME_BALL*) { Judge(); }
void TUTORIALMODE_DRILL_ONBALL_DEFENSE::OnShotMissed(GAME_ACTOR*, GAME_BALL*) {
  AddModifier(TUTORIAL_MOD_DEFENSIVE_STOP);
  Judge();
}

// ---- Off-ball defence ----

void TUTORIALMODE_DRILL_OFFBALL_DEFENSE::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kOffBallDefence, p); }
void TUTORIALMODE_DRILL_OFFBALL_DEFENSE::PrepareCourt() {
  SetUpCourt(false);
  TLL::DefensivePlay();
}
void TUTORIALMODE_DRILL_OFFBALL_DEFENSE::CheckPhase(int32_t p) {
  if (p == 0 && check && !TLL::In(TLL::Category(trainee), {75, 18})) Fail();
}
int32_t TUTORIALMODE_DRILL_OFFBALL_DEFENSE::ShouldDelayPass(GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (phase != 0 || !passer || !passer->anim_state) return 0;
  if (passer->anim_state->time_in_state < 3.0f) return 0;
  const bool fresh_deny = receiver && receiver->anim_state && TLL::Category(receiver) == 75 &&
                          receiver->anim_state->time_in_state < 3.0f;
  return fresh_deny ? 0 : 1;
}
void TUTORIALMODE_DRILL_OFFBALL_DEFENSE::OnShotReleased(GAME_ACTOR*, GAME_BALL*, float, float value) {
  if (phase == 0) {
    Fail();
    return;
  }
  if (!trainee) return;
  if (value >= 0.3f) {
    GameType_AddDrillCue(&objectives, Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_CONTESTED_SHOT));
    AdvancePhase();
  } else if (value > 0.0f) {
    AdvancePhase();
  } else {
    const uint32_t id = trainee->anim_state && trainee->anim_state->desc ? trainee->anim_state->desc->id : 0u;
    if ((id >> 24) == 0x0du) AdvancePhase();
    else Fail();
  }
}

// ---- Passing ----

void TUTORIALMODE_DRILL_PASSING::SetupPhase(int32_t p, int32_t) { TLL::Apply(this, TLL::kPassing, p); }
void TUTORIALMODE_DRILL_PASSING::PrepareCourt() {
  SetUpCourt(false);
  passer = receiver = nullptr;
}
void TUTORIALMODE_DRILL_PASSING::CheckPhase(int32_t p) {
  if ((p == 0 || p == 1) && TLL::In(TLL::BallState(), {0, 2, 7, 8})) Fail();
}
void TUTORIALMODE_DRILL_PASSING::OnPass(GAME_ACTOR* from, GAME_ACTOR* to) {
  if (!IsTrainee(from)) {
    Fail();
    return;
  }
  passer = from;
  receiver = to;
  if (phase == 0) {
    AdvancePhase();
  } else if (phase == 2) {
    LeavePhase(2, 1);
    phase = 1;
    SetupPhase(1, 2);
  }
}
void Rules_ScoreDrillPass(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* passer, GAME_ACTOR* receiver) {
  if (!drill || !passer || !receiver || !receiver->physics || !passer->physics) return;
  GAME_ACTOR* opponent = Rules_FindNearestOpponent(receiver, 0);
  if (!opponent || !opponent->physics) return;
  const float* at = receiver->physics->position;
  const int32_t a = player_geometry_inline::AngleTo(at, passer->physics->position);
  const int32_t d = player_geometry_inline::AngleTo(at, opponent->physics->position);
  const int32_t b = Rules_GetAngleToBasket(receiver);
  const int32_t gap = player_geometry_inline::AngleGap(a, d);
  TutorialObjectiveRecord& cues = drill->objectives;
  if (gap > 10922) GameType_AddDrillCue(&cues, Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_PASS_AWAY));
  if (gap <= 8192) GameType_AddDrillCue(&cues, Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_PASS_NEAR));
  if (player_geometry_inline::AngleGap(b, d) >= 10923)
    GameType_AddDrillCue(&cues, Tutorial_GetDrillModifier(TUTORIAL_DRILL_MOD_FACING_BASKET));
}
void Rules_OnDrillPassCaught(TUTORIALMODE_DRILL_PASSING* drill, GAME_ACTOR* to) {
  if (!drill) return;
  TUTORIALMODE_DRILL_PASSING& d = *drill;
  if (!d.receiver || to != d.receiver) {
    d.passer = d.receiver = nullptr;
    GameType_AgeDrillCues(&d.objectives);
    d.Fail();
    return;
  }
  if (d.phase == 1) {
    Rules_ScoreDrillPass(drill, d.passer, d.receiver);
    const int32_t c = TLL::Category(d.receiver);
    if (c == 10 || c == 11) {
      if (d.attempt_state == TUTORIAL_ATTEMPT_RUNNING && Tutorial_IsFlowOn()) d.Succeed();
    } else {
      d.AdvancePhase();
    }
  }
  d.trainee = to;
  d.passer = d.receiver = nullptr;
}
void TUTORIALMODE_DRILL_PASSING::OnBallGiven(GAME_ACTOR* to, GAME_BALL*) { Rules_OnDrillPassCaught(this, to); }
