#include "gameplay/rules/flow/possession_change.h"

#include <limits>

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/possession_values.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace possession_change_local {
// The rules' own possession clocks are the default of their entry.
RULES_POSSESSION_SERVICES Defaults() {
  RULES_POSSESSION_SERVICES s{};
  s.Rules_StartTeamPossessionClocks = &Rules_StartTeamPossessionClocks;
  return s;
}
RULES_POSSESSION_SERVICES services = Defaults();
void (*trace)(const char* step) = nullptr;

// A drill that times its own possessions keeps the shot clock.
constexpr uint32_t kDrillKeepsShotClock = 0x4000000u;
constexpr float kBackcourtLengths[2] = {8.0f, 10.0f};
constexpr int32_t kOnlineStartEvent = 4;


struct CHANGE {
  TEAM_GAME_RECORD* o;
  TEAM_GAME_RECORD* d;
};
struct STEP {
  const char* name;
  void (*run)(const CHANGE& c);
};

const RULES_POSSESSION_SERVICES& S() { return services; }

constexpr STEP kSteps[] = {
    {"camera focus",
     [](const CHANGE& c) {
       if (S().Camera_SetFocusHint) S().Camera_SetFocusHint(Actor_GetAttackDirection(c.o));
     }},
    {"last ball event",
     [](const CHANGE&) {
       if (S().CourtEval_StampLastBallEvent) S().CourtEval_StampLastBallEvent();
     }},
    {"shot flags",
     [](const CHANGE&) {
       RULES_STATE* r = Rules_GetState();
       r->shot_attempt = 0;
       r->shot_attempt_second = 0;
     }},
    {"target lists",
     [](const CHANGE&) {
       if (GameType_GetCurrentStateId() != GAME_STATE_LIVE && S().CourtEval_ClearTargetListsOutsidePlay)
         S().CourtEval_ClearTargetListsOutsidePlay();
     }},
    {"offence animation flags",
     [](const CHANGE& c) {
       if (S().Anim_ResetTeamPossessionFlags) S().Anim_ResetTeamPossessionFlags(c.o);
     }},
    {"possession AI flags",
     [](const CHANGE& c) {
       if (S().Behavior_OnPossessionChange) S().Behavior_OnPossessionChange(c.o);
     }},
    {"team possession clocks",
     [](const CHANGE& c) {
       if (S().Rules_StartTeamPossessionClocks) S().Rules_StartTeamPossessionClocks(c.o, c.d);
     }},
    {"offence team AI state",
     [](const CHANGE& c) {
       if (S().Behavior_ResetTeamPossessionState) S().Behavior_ResetTeamPossessionState(c.o);
     }},
    {"change of possession event",
     [](const CHANGE& c) {
       if (S().Presentation_PostChangeOfPossessionEvent) S().Presentation_PostChangeOfPossessionEvent(c.o);
     }},
    {"possession duration event",
     [](const CHANGE& c) {
       if (S().Presentation_PostPossessionDurationEvent) S().Presentation_PostPossessionDurationEvent(c.d);
     }},
    {"clipboard panels",
     [](const CHANGE&) {
       if (S().Overlay_RefreshClipboardPanels) S().Overlay_RefreshClipboardPanels();
     }},
    {"offence side record",
     [](const CHANGE& c) {
       if (S().Actor_ResetTeamPossessionState) S().Actor_ResetTeamPossessionState(c.o);
     }},
    {"live control states",
     [](const CHANGE& c) {
       if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
       CourtEval_ClearControlState(c.o, 0);
       if (S().Actor_ResetTeamPossessionState) S().Actor_ResetTeamPossessionState(c.d);
       if (S().GameType_GetDefenceControlState)
         CourtEval_ChangeControlState(c.d, S().GameType_GetDefenceControlState(c.d), 0, 0);
     }},
    {"overlay possession change",
     [](const CHANGE&) {
       if (S().Overlay_OnPossessionChange) S().Overlay_OnPossessionChange();
     }},
    {"post-change values", [](const CHANGE&) { Actor_SetPostChangeValues(); }},
    {"possession swing",
     [](const CHANGE& c) {
       if (S().Actor_UpdatePossessionSwing) S().Actor_UpdatePossessionSwing(c.o);
     }},
    {"play phase", [](const CHANGE& c) { Rules_GetState()->play_phase = c.o == Player_GetTeamGameRecord(0) ? 2 : 3; }},
    {"drill hook",
     [](const CHANGE& c) {
       const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();  // only under the override switch
       if (hooks && hooks->possession_change) hooks->possession_change(c.o, c.d);
     }},
    {"tutorial drill",
     [](const CHANGE& c) {
       if (S().tutorial_possession_change) S().tutorial_possession_change(c.o, c.d);
     }},
    {"event count",
     [](const CHANGE&) {
       if (S().Script_CountGameEvent) S().Script_CountGameEvent(RULES_POSSESSION_CHANGE_EVENT_SLOT);
     }},
    {"career hook",
     [](const CHANGE& c) {
       if (S().GameMode_OnCareerPossessionChange) S().GameMode_OnCareerPossessionChange(c.o);
     }},
};

// The start-of-play entries: the teams as given, the change, the defence
// remembered, the pending words cleared, live play.
void StartPlay(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence) {
  RULES_STATE* r = Rules_GetState();
  r->offence = offence;
  r->defence = defence;
  Rules_ChangePossession();
  r->last_defending_team = r->defence;
  r->pending_condition = 0;
  r->pending_value = 0.0f;
  GameType_SetState(GAME_STATE_LIVE);
}
}  // namespace possession_change_local

namespace PCL = possession_change_local;

void Rules_SetPossessionServices(const RULES_POSSESSION_SERVICES* services) {
  PCL::services = services ? *services : PCL::Defaults();
}

const RULES_POSSESSION_SERVICES* Rules_GetPossessionServices() { return &PCL::services; }

void Rules_SetPossessionChangeTrace(void (*trace)(const char* step)) { PCL::trace = trace; }

float Rules_GetBackcourtCountLength() {
  const int32_t option = !GameMode_IsNetworkGame() && PCL::services.GameMode_GetBackcourtCountOption
                             ? PCL::services.GameMode_GetBackcourtCountOption()
                             : 0;
  return PCL::kBackcourtLengths[option == 1 ? 1 : 0];
}

GameTimer* Rules_GetPossessionClock() { return &Rules_GetState()->possession_clock; }
GameTimer* Rules_GetBackcourtClock() { return &Rules_GetState()->backcourt_clock; }

void Rules_ChangePossession() {
  RULES_STATE* r = Rules_GetState();
  TEAM_GAME_RECORD* previous = r->offence;
  TEAM_GAME_RECORD* offence = r->defence;
  r->offence = offence;
  // Records not yet linked to each other (no teams bound) simply swap.
  r->defence = offence && offence->opponent ? offence->opponent : previous;
  Actor_SyncTeamAssignments(r->offence);
  Actor_SyncTeamAssignments(r->defence);
  r->defence_touched_ball = 1;
  Rules_RestartPossessionClock();
  r->backcourt_clock.value = Rules_GetBackcourtCountLength();
  GameTimer_Release(&r->backcourt_clock);
  if (!CourtEval_IsDrillFlag2Set(PCL::kDrillKeepsShotClock)) {
    const float before = Rules_GetShotClock();
    Rules_ResetShotClockToLength();
    if (Rules_GetShotClock() != before) Actor_RaiseReplanRequest();
  }
  r->pass_flag = 0;
  Rules_PostPossessionChange(r->offence, r->defence);
}

void Rules_PostPossessionChange(TEAM_GAME_RECORD* offence, TEAM_GAME_RECORD* defence) {
  RULES_STATE* r = Rules_GetState();
  r->possession_change_time = GameTimer_GetRootSeconds();
  r->possession_change_set = 1;
  const PCL::CHANGE change{offence, defence};
  for (const PCL::STEP& step : PCL::kSteps) {
    if (PCL::trace) PCL::trace(step.name);
    step.run(change);
  }
}

float Rules_GetPossessionChangeTime() {
  const RULES_STATE* r = Rules_GetState();
  return r->possession_change_set ? r->possession_change_time : -std::numeric_limits<float>::infinity();
}

float Rules_GetSecondsSincePossessionChange() {
  const RULES_STATE* r = Rules_GetState();
  return r->possession_change_set ? GameTimer_GetRootSeconds() - r->possession_change_time
                                  : std::numeric_limits<float>::max();
}

void Rules_GivePossessionToThrowInTeam() {
  RULES_STATE* r = Rules_GetState();
  if (!r->inbound_team || r->inbound_team == r->offence) return;
  Rules_ChangePossession();
  if (TeamCoachRecord* coach = r->offence ? r->offence->control : nullptr) coach->restart_flag = 1;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Actor_RefreshControlMode(a);
}

void Rules_StartThreePointContestPlay() {
  if (PCL::services.Online_RecordGameEvent) PCL::services.Online_RecordGameEvent(PCL::kOnlineStartEvent);
  PCL::StartPlay(Player_GetTeamGameRecord(0), Player_GetTeamGameRecord(1));
  GameType_EnterThreePointState(THREE_POINT_STATE_CONTEST_START);
}

void Rules_StartDunkContestPlay() {
  PCL::StartPlay(Player_GetTeamGameRecord(0), Player_GetTeamGameRecord(1));
  GameType_EnterDunkState(DUNK_STATE_CONTEST_START);
}

void Rules_StartFirstTeamPlay() {
  if (PCL::services.Online_RecordGameEvent) PCL::services.Online_RecordGameEvent(PCL::kOnlineStartEvent);
  PCL::StartPlay(Player_GetTeamGameRecord(1), Player_GetTeamGameRecord(0));
}
