#include "gameplay/teamai/sideline/leaders_meet.h"

#include <cstring>

#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/leaders_meet_exit.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/multianim/core/group_start.h"
#include "gameplay/players/clips/candidate_picks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/states/group_fitting.h"

namespace leaders_meet_local {

constexpr int32_t kStandMove = 150;
constexpr float kWalkSpeed = 0.5f;
constexpr float kSpotTolerance = 30.48f;
constexpr float kBothThere = 40.0f;
constexpr float kCourtReference = 243.84f;
constexpr int32_t kPairedCategory = 0x42;
constexpr int32_t kMeetClip = 14;

constexpr MULTI_ANIM_SLOT Participant(int32_t role) { return MULTI_ANIM_SLOT{role, 0, 1.0f, 1.0f}; }
// The greeting: both by name, weight 1, distance and heading weighed alike;
// the leaders walk to it, so no orientation or clear-path test.
const MULTI_ANIM_CANDIDATE kShippedRows[1] = {{
    {ANIM_REF{ANIM_GROUP_GREET, {}}, ANIM_REF{}},
    {Participant(MULTI_ANIM_ROLE_SEARCHER), Participant(MULTI_ANIM_ROLE_SECOND)},
    MULTI_ANIM_BY_NAME | GROUP_ROW_NO_ORIENTATION | GROUP_ROW_NO_CLEAR_PATH,
    1.0f,
    1.0f,
    1.0f,
    0.0f,
    0.0f,
    0,
}};

const MULTI_ANIM_CANDIDATE* g_rows = kShippedRows;
int32_t g_count = 1;
TEAMAI_LEADERS_PAIR g_pair{};

int32_t Index(const GAME_ACTOR* a) { return a == g_pair.leaders[0] ? 0 : a == g_pair.leaders[1] ? 1 : -1; }
int32_t AtPlace(int32_t i) {
  return Player_GetDistanceSqToPoint(g_pair.leaders[i], g_pair.places[i]) <= kBothThere * kBothThere;
}

}  // namespace leaders_meet_local

namespace LML = leaders_meet_local;

const BEHAVIOR_DESC BEHAVIOR_LEADERS_MEET = {TeamAI_UpdateLeadersMeet, Behavior_ExitLeadersMeet, 0,
                                             &BEHAVIOR_LEADERS_MEET};

void TeamAI_SetLeadersMeetRows(const MULTI_ANIM_CANDIDATE* rows, int32_t count) {
  LML::g_rows = rows ? rows : LML::kShippedRows;
  LML::g_count = rows ? count : 1;
}

const MULTI_ANIM_CANDIDATE* TeamAI_GetDefaultGreetingRow() { return LML::kShippedRows; }

GAME_ACTOR* TeamAI_GetLeader(int32_t trailing) {
  TEAM_GAME_RECORD* a = Player_GetTeamGameRecord(0);
  TEAM_GAME_RECORD* b = Player_GetTeamGameRecord(1);
  if (!a || !b) return nullptr;
  const int32_t first_leads = Rules_GetScoreMargin(a) >= 0;
  TEAM_GAME_RECORD* t = (first_leads != 0) == (trailing == 0) ? a : b;
  return t->first_player;
}

int32_t TeamAI_SearchLeadersPair(MULTI_ANIM_MATCH* out) {
  GAME_ACTOR* leading = TeamAI_GetLeader(0);
  GAME_ACTOR* trailing = TeamAI_GetLeader(1);
  if (!leading || !trailing || leading == trailing || !out) return 0;
  *out = MULTI_ANIM_MATCH{};
  const float cost = MultiAnim_PickWeightedWithRoles(leading, trailing, nullptr, nullptr, LML::g_rows, LML::g_count,
                                                     out, 2);
  return cost < MULTI_ANIM_NO_SCORE ? 1 : 0;
}

int32_t TeamAI_StartLeadersMeet() {
  MULTI_ANIM_MATCH fit{};
  if (!TeamAI_SearchLeadersPair(&fit)) return 0;
  MultiAnim_StartGroupAnimation(&fit);
  for (int32_t i = 0; i < fit.list.count; ++i) TeamAI_PlayRequestedClip(fit.list.actors[i], LML::kMeetClip, 0.0f, 1);
  LML::g_pair.state = 2;
  return 1;
}

int32_t TeamAI_UpdateLeadersMeet(GAME_ACTOR* actor, void* params) {
  using namespace leaders_meet_local;
  if (!actor || !params) return BEHAVIOR_POP;
  // No blocked-movement hold while walking to the meeting.
  if (actor->body) actor->body->flags &= ~COLLISION_BODY_HOLD_ACTIVE;
  if (Behavior_ApplyStanceCheck(actor, kStandMove)) return BEHAVIOR_STAY;
  if (Behavior_GetWord(params, 0)) return Anim_GetStateCategory(actor) == kPairedCategory ? BEHAVIOR_STAY : BEHAVIOR_POP;
  if (actor->anim_state && TeamAI_IsActorScripted(actor)) {
    actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(actor, Anim_GetMoveState(0));
  }
  GAME_ACTOR* leading = TeamAI_GetLeader(0);
  GAME_ACTOR* trailing = TeamAI_GetLeader(1);
  if (actor != leading && actor != trailing) return BEHAVIOR_POP;
  // A set-up for other leaders (the score turned) is searched again.
  if (g_pair.state && (g_pair.leaders[0] != leading || g_pair.leaders[1] != trailing)) g_pair = TEAMAI_LEADERS_PAIR{};
  if (g_pair.state == 2) {
    Behavior_SetWord(params, 0, 1);
    return BEHAVIOR_STAY;
  }
  if (g_pair.state == 1) {
    const int32_t i = Index(actor);
    Rules_SteerActorTo(actor, g_pair.places[i], kWalkSpeed, kSpotTolerance);
    if (AtPlace(0) && AtPlace(1) && TeamAI_StartLeadersMeet()) Behavior_SetWord(params, 0, 1);
    return BEHAVIOR_STAY;
  }
  MULTI_ANIM_MATCH fit{};
  if (!TeamAI_SearchLeadersPair(&fit)) return BEHAVIOR_STAY;
  g_pair.state = 1;
  g_pair.fit = fit;
  for (int32_t i = 0; i < 2; ++i) {
    // The role entries say which channel each leader takes.
    const int32_t entry = fit.list.actors[0] == (i ? trailing : leading) ? 0 : 1;
    g_pair.leaders[i] = i ? trailing : leading;
    TeamAI_GetGroupStartPlace(&fit, entry, g_pair.places[i], &g_pair.headings[i]);
  }
  for (int32_t k = 0; k < 4; ++k) g_pair.point[k] = 0.5f * (g_pair.places[0][k] + g_pair.places[1][k]);
  g_pair.point[1] = kCourtReference;
  g_pair.point[3] = 1.0f;
  if (actor != trailing && trailing->behavior_stack) Behavior_PushUnderPinned(trailing, &BEHAVIOR_LEADERS_MEET);
  return BEHAVIOR_STAY;
}

const TEAMAI_LEADERS_PAIR* TeamAI_GetLeadersPair() { return &LML::g_pair; }

void TeamAI_ResetLeadersMeet() { LML::g_pair = TEAMAI_LEADERS_PAIR{}; }
