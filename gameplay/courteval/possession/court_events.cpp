#include "gameplay/courteval/possession/court_events.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/handling/dribble_drive.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/courteval/presentation/ball_sounds.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"

namespace court_events_local {

constexpr float kFeetPerCm = 0.0328084f;
constexpr float kRunMargin = 3.0f;
constexpr float kRunShare = 0.4f;
constexpr float kRunReach = 8.0f;
constexpr int32_t kRimRequests[] = {5, 6};
constexpr int32_t kLooseBallRequests[] = {13, 10, 5, 6};
constexpr int32_t kCaptureRequestCode = 9;
constexpr int32_t kNoClockPhase = 7;
constexpr int32_t kScriptedState = 17;
constexpr int32_t kFoulMadeTally = 14;
constexpr int32_t kFoulDrawnTally = 15;

COURTEVAL_COURT_EVENT_SERVICES services{};
COURTEVAL_COURT_EVENT_RECORD record{};

struct EVENT {
  int32_t happened = 0;
  float time = 0.0f;
  GAME_ACTOR* actor = nullptr;
  float values[2] = {0.0f, 0.0f};
};
EVENT Event(int32_t id) {
  EVENT e;
  if (services.Replay_GetEvent) e.happened = services.Replay_GetEvent(id, &e.time, &e.actor, e.values);
  return e;
}

int32_t OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && Actor_GetCourtSlot(a) > 0; }

void Post(const int32_t* requests, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    if (services.MultiAnim_PostRequest) services.MultiAnim_PostRequest(requests[i]);
}

COURTEVAL_PLAY_RECORD* RunningPlay(const GAME_ACTOR* actor) {
  COURTEVAL_PLAY_RECORD* r = actor ? CourtEval_GetActorPlayRecord(actor) : nullptr;
  return r && r->mode == 1 ? r : nullptr;
}

}  // namespace court_events_local

namespace cel = court_events_local;

void CourtEval_SetCourtEventServices(const COURTEVAL_COURT_EVENT_SERVICES* services) {
  cel::services = services ? *services : COURTEVAL_COURT_EVENT_SERVICES{};
}
const COURTEVAL_COURT_EVENT_SERVICES* CourtEval_GetCourtEventServices() { return &cel::services; }

COURTEVAL_COURT_EVENT_RECORD* CourtEval_GetCourtEventRecord() { return &cel::record; }
void CourtEval_ResetCourtEvents() { cel::record = COURTEVAL_COURT_EVENT_RECORD{}; }

void CourtEval_OnBallSaveEvent(GAME_ACTOR* actor, int32_t kind) {
  const cel::EVENT save = cel::Event(COURTEVAL_REPLAY_BALL_SAVE);
  if (!save.happened || GameTimer_GetRootSeconds() - save.time > COURTEVAL_BALL_SAVE_WINDOW) return;
  const cel::EVENT end = cel::Event(COURTEVAL_REPLAY_BALL_SAVE_END);
  if (end.happened && end.time >= save.time && end.time - save.time <= COURTEVAL_BALL_SAVE_WINDOW) return;
  if (!cel::services.Presentation_PostBallSaveOutcome) return;
  int32_t outcome = 4;
  if (kind == 1)
    outcome = 1;
  else if (kind == 2)
    outcome = 2;
  else if (actor && save.actor && actor->team && actor->team == save.actor->team)
    outcome = 3;
  cel::services.Presentation_PostBallSaveOutcome(outcome, outcome == 2 ? Ball_GetCurrentBall() : nullptr, actor);
}

void CourtEval_CheckReplayRun(GAME_ACTOR* actor) {
  if (!actor || !actor->physics || cel::record.run_flag) return;
  const cel::EVENT run = cel::Event(COURTEVAL_REPLAY_RUN);
  if (!run.happened) return;
  const cel::EVENT end = cel::Event(COURTEVAL_REPLAY_RUN_END);
  if (end.happened && end.time >= run.time) return;
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const float dx = actor->physics->position[0] - basket[0], dz = actor->physics->position[2] - basket[2];
  const float c = std::sqrt(dx * dx + dz * dz) * cel::kFeetPerCm;
  const float lead = run.values[0] - c;
  if (!(c < cel::kRunReach) || !(lead > cel::kRunMargin) || !(lead > cel::kRunShare * run.values[1])) return;
  if (cel::services.ScriptBind_RaiseGameEvent) cel::services.ScriptBind_RaiseGameEvent(COURTEVAL_RUN_GAME_EVENT);
  cel::record.run_flag = 1;
}

void CourtEval_OnRimHit(GAME_BALL* ball, float value, float speed) {
  if (cel::services.Main_ClearMatchEventSubject) cel::services.Main_ClearMatchEventSubject();
  if (cel::services.GameType_OnRimHit) cel::services.GameType_OnRimHit(ball);
  if (GAME_ACTOR* a = cel::services.Rules_GetActionActor ? cel::services.Rules_GetActionActor() : nullptr)
    cel::record.rim_actor = a;
  const int32_t phase = cel::services.Rules_GetPhaseWord ? cel::services.Rules_GetPhaseWord() : 0;
  const int32_t drill_keeps_clock = CourtEval_IsDrillMode() && CourtEval_IsDrillFlag2Set(DRILL_FLAG2_NO_SHOT_CLOCK);
  if (phase != cel::kNoClockPhase && GameType_GetCurrentStateId() != cel::kScriptedState && !drill_keeps_clock &&
      cel::services.Rules_ResetAndHoldShotClock)
    cel::services.Rules_ResetAndHoldShotClock();
  cel::Post(cel::kRimRequests, 2);
  CourtEval_PlayBounceSound(ball);
  if (cel::services.Presentation_PostRimHitEvent) cel::services.Presentation_PostRimHitEvent(ball, value, speed);
  if (ball) ball->flags |= COURTEVAL_BALL_RIM_FLAG;
  if (cel::services.Rules_SetRimHit) cel::services.Rules_SetRimHit(1);
}

void CourtEval_PostLooseBallRequests() { cel::Post(cel::kLooseBallRequests, 4); }

void CourtEval_OnBallContact(GAME_ACTOR* actor, GAME_ACTOR* other, GAME_BALL* ball) {
  if (actor) Actor_StartRumble(actor, COURTEVAL_CONTACT_RUMBLE, -1.0f);
  if (other) Actor_StartRumble(other, COURTEVAL_CONTACT_RUMBLE, -1.0f);
  if (cel::services.Rules_OnBallContact) cel::services.Rules_OnBallContact(actor, other, ball);
  if (cel::services.MultiAnim_OnBallContact) cel::services.MultiAnim_OnBallContact(actor, other, ball);
  CourtEval_PlayThrottledSound(ball);
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (other && other == CourtEval_GetPassPairReceiver() && actor && defence && actor->team == defence)
    cel::record.deflector = actor;
  if (cel::services.Presentation_PostContactEvent) cel::services.Presentation_PostContactEvent(actor, other, ball);
}

void CourtEval_OnActionRequest(GAME_ACTOR* actor, int32_t code) {
  if (const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks(); hooks && hooks->animation_request)
    hooks->animation_request(actor, code);
  if (cel::services.Online_OnActionRequest) cel::services.Online_OnActionRequest(actor, code);
  if (cel::services.ScriptBind_HandleActionRequest) cel::services.ScriptBind_HandleActionRequest(actor, code);
  if (code == cel::kCaptureRequestCode && cel::OnCourt(actor) && cel::services.Replay_FindCaptureRecord)
    cel::services.Replay_FindCaptureRecord(1, 0, actor, 0);
}

void CourtEval_OnPlayerContact(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t value) {
  const int32_t kind = Ball_GetKindWord(Ball_GetCurrentBall());
  if (cel::OnCourt(actor) && actor == cel::record.deflector && kind != 0 && kind != 1)
    cel::record.deflector_contact = other;
  if (cel::services.Online_OnPlayerContact) cel::services.Online_OnPlayerContact(actor, other, value);
}

void CourtEval_CountUserAction(GAME_ACTOR* actor) {
  if (!actor) return;
  if (actor->controller && actor->controller->user_slot >= 0)
    if (COURTEVAL_PLAY_RECORD* play = cel::RunningPlay(actor)) ++play->user_actions;
  if (cel::services.Player_OnUserAction) cel::services.Player_OnUserAction(actor);
}

void CourtEval_OnFoulCall(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t kind, int32_t value) {
  if (cel::services.Rules_OnFoul) cel::services.Rules_OnFoul(actor, other, kind, value);
  const int32_t locked = cel::services.Rules_IsTallyLocked && cel::services.Rules_IsTallyLocked();
  if (actor && other && !locked && cel::services.Ball_AddPlayerTally) {
    cel::services.Ball_AddPlayerTally(actor, cel::kFoulMadeTally);
    cel::services.Ball_AddPlayerTally(other, cel::kFoulDrawnTally);
  }
  if (kind >= 0 && kind < COURTEVAL_FOUL_KINDS && cel::services.Rules_GetFoulClass) {
    const int32_t foul_class = cel::services.Rules_GetFoulClass(kind);
    if (foul_class >= 0 && foul_class < COURTEVAL_FOUL_CLASSES)
      if (COURTEVAL_PLAY_RECORD* play = cel::RunningPlay(actor)) ++play->foul_classes[foul_class];
  }
  if (cel::services.Stats_OnFoul) cel::services.Stats_OnFoul(actor, other, kind);
  if (actor && cel::services.Player_OnFoul) cel::services.Player_OnFoul(actor, kind);
}

void CourtEval_OnPumpFake(GAME_ACTOR* actor) {
  if (!actor) return;
  if (cel::services.Presentation_PostPumpFakeEvent) cel::services.Presentation_PostPumpFakeEvent(actor);
  if (cel::services.Actor_FakeFollowUp) cel::services.Actor_FakeFollowUp(actor);
  if (cel::services.Player_CountFake) cel::services.Player_CountFake(actor);
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(actor, &BEHAVIOR_HAND_OFF))
    ++reinterpret_cast<BEHAVIOR_HAND_OFF_PARAMS*>(e->params)->count;
  const RULES_STATE* r = Rules_GetState();
  cel::record.fake_actor = actor;
  // Measured over the whole regulation game: the periods still to come
  // before the fourth add their length.
  cel::record.fake_time = Rules_GetGameClock() + (r->period < 4 ? static_cast<float>(4 - r->period) * r->period_length : 0.0f);
}

void CourtEval_ReleaseShadowing(GAME_ACTOR* actor, int32_t keep) {
  const int32_t state = GameType_GetCurrentStateId();
  if ((state != 10 && state != 18) || !cel::OnCourt(actor) || Player_IsPlayType4Variant1() || keep) return;
  const TEAM_GAME_RECORD* other = actor->team ? actor->team->opponent : nullptr;
  for (GAME_ACTOR* o = other ? other->first_player : nullptr; o; o = Actor_GetNextTeammate(o))
    if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(o, &BEHAVIOR_SHADOW_PLAYER))
      if (cel::services.Behavior_ReleaseEntry) cel::services.Behavior_ReleaseEntry(o, e);
}

BEHAVIOR_ENTRY* CourtEval_FindShadowEntry(GAME_ACTOR* actor, GAME_ACTOR* other) {
  GAME_ACTOR* picked = cel::services.Behavior_PickShadow ? cel::services.Behavior_PickShadow(actor, other) : nullptr;
  if (!picked) return nullptr;
  if (BEHAVIOR_ENTRY* e = Behavior_FindEntry(picked, &BEHAVIOR_SHADOW_PLAYER)) return e;
  return cel::services.Behavior_PushShadow ? cel::services.Behavior_PushShadow(actor, other) : nullptr;
}
