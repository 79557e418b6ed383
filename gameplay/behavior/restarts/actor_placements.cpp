#include "gameplay/behavior/restarts/actor_placements.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/restart_placement.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/courtside/arena_scene_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/restarts/restart_support.h"
#include "gameplay/behavior/restarts/staging_rows.h"
#include "gameplay/behavior/restarts/throw_in_rows.h"
#include "gameplay/courteval/possession/restart_seams.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/team_routines.h"
#include "league/game_mode/settings/game_settings.h"

namespace actor_placements_local {

namespace RS = restart_support;

int32_t placement_allowed = 1;
int32_t arena_scene_done = 0;
constexpr int32_t kStoppageState = 16;
constexpr int32_t kSceneSyncPoint = 16;

constexpr float kFaceOffNear = 426.72f;
constexpr float kFaceOffFar = 609.6f;
constexpr float kFaceOffNearType6 = 487.68f;
constexpr float kFaceOffFarType6 = 731.52f;
constexpr float kPoseNear = 30.48f;
constexpr float kPoseFar = 121.92f;
constexpr float kRowHalfWidth = 243.84f;
constexpr float kRowZ = 853.44f;
constexpr float kRowDepth = 579.12f;
constexpr float kSidelineX = 944.88f;
constexpr float kBaselineZ = 1432.56f;
constexpr float kSidelineStep = 152.4f;
constexpr int32_t kPlayType6 = 6;
constexpr int32_t kSidelineState = 15;

constexpr float kBasketZ = 1274.445f;
constexpr float kStandOriginRadius = 60.96f;
constexpr int32_t kPlayType7 = 7;
constexpr int32_t kRuleWord2 = 2;
constexpr int32_t kTeamIndexRuleBit = 10;

ACTOR_PLACEMENT_SEAMS seams{};

// A random spot on the court: x, then z.
void RandomCourtSpot(float out[4]) {
  const float x = (RS::Random() * 2.0f - 1.0f) * 762.0f;
  const float z = (RS::Random() * 2.0f - 1.0f) * kBaselineZ;
  RS::Point(out, x, z);
}

void WriteSpot(float out_point[4], int32_t* out_heading, const float spot[4], int32_t heading) {
  if (out_point)
    for (int32_t i = 0; i < 4; ++i) out_point[i] = spot[i];
  if (out_heading) *out_heading = heading;
}

int32_t HeadingToAttackedBasket(const GAME_ACTOR* actor) {
  float basket[4];
  RS::Point(basket, 0.0f, static_cast<float>(RS::Direction(actor->team)) * kBasketZ);
  return RS::HeadingTo(actor, basket);
}

}  // namespace actor_placements_local

namespace ACPL = actor_placements_local;

void Actor_SetPlacementAllowed(int32_t allowed) { ACPL::placement_allowed = allowed ? 1 : 0; }
void Actor_ResetPlacements() {
  ACPL::placement_allowed = 1;
  ACPL::arena_scene_done = 0;
}
int32_t Actor_IsPlacementAllowed() { return ACPL::placement_allowed; }

int32_t Actor_PlaceAt(GAME_ACTOR* actor, const float point[4], int32_t heading, int32_t restart) {
  if (!actor || !point || !ACPL::placement_allowed) return 0;
  if (actor->anim_state && (actor->anim_state->flag_word1 & ACTOR_PLACE_REFUSED_BIT)) return 0;
  ACPL::RS::SetStick(actor, 0.0f);
  Behavior_SaveControl(actor);
  Actor_PlaceOnSpot(actor, point[0], point[2], heading);
  if (restart) Ball_RestoreActorDefaultAnim(actor);
  Actor_ResetStateScratch(actor);
  Anim_RestartBlend(actor);
  return 1;
}

int32_t Actor_PushThrowInPlace(GAME_ACTOR* actor, const float point[4], int32_t heading) {
  if (!actor || !point || Behavior_FindEntry(actor, &BEHAVIOR_THROW_IN_PLACE)) return 0;
  if (actor->anim_state) actor->anim_state->flag_word1 = actor->anim_state->flag_word2 = 0;
  Behavior_PushThrowInPlaceAt(actor, point, heading);
  Actor_PlaceAt(actor, point, heading, 1);
  return 1;
}

void Actor_SetPlacementSeams(const ACTOR_PLACEMENT_SEAMS* seams) { ACPL::seams = seams ? *seams : ACTOR_PLACEMENT_SEAMS{}; }
const ACTOR_PLACEMENT_SEAMS& Actor_GetPlacementSeams() { return ACPL::seams; }

int32_t Actor_PlaceForRestart(GAME_ACTOR* actor, int32_t index) {
  if (!actor || !ACPL::seams.get_restart_spot) return 0;
  float spot[4];
  int32_t heading = 0;
  if (!ACPL::seams.get_restart_spot(index, spot, &heading)) return 0;
  const int32_t kind = ACPL::seams.get_restart_kind ? ACPL::seams.get_restart_kind(index) : 0;
  if (ACPL::seams.prepare_restart) ACPL::seams.prepare_restart(actor, kind);
  Actor_PlaceAt(actor, spot, heading, 1);
  return 1;
}

int32_t Actor_PlaceForRestartSpot(GAME_ACTOR* actor, int32_t flag, float out_point[4], int32_t* out_heading) {
  if (!actor) return 0;
  if (GameMode_GetPlayType() != ACPL::kPlayType7 || actor == Rules_GetState()->restart_actor) {
    const int32_t index = GameType_TestRuleBit(ACPL::kRuleWord2, ACPL::kTeamIndexRuleBit)
                              ? (actor->team ? actor->team->side_index : 0)
                              : Actor_GetCourtSlot(actor);
    if (!flag) return Actor_PlaceForRestart(actor, index);
    float spot[4];
    int32_t heading = 0;
    if (!ACPL::seams.get_restart_spot || !ACPL::seams.get_restart_spot(index, spot, &heading)) return 0;
    ACPL::WriteSpot(out_point, out_heading, spot, heading);
    return 1;
  }
  float spot[4];
  if (!ACPL::seams.get_mode_spot || !ACPL::seams.get_mode_spot(actor, spot)) return 0;
  const int32_t heading = ACPL::HeadingToAttackedBasket(actor);
  ACPL::WriteSpot(out_point, out_heading, spot, heading);
  if (!flag) Actor_PushThrowInPlace(actor, spot, heading);
  return 1;
}

int32_t Actor_PlaceAtEndLine(GAME_ACTOR* actor) {
  if (!actor) return 0;
  const BEHAVIOR_DESC* row = ACPL::seams.end_line_row;
  if (row && Behavior_FindEntry(actor, row)) return 0;
  if (actor->anim_state) actor->anim_state->flag_word1 = actor->anim_state->flag_word2 = 0;
  const float d = static_cast<float>(ACPL::RS::Direction(actor->team));
  float point[4];
  ACPL::RS::Point(point, 0.0f, d * ACPL::kBaselineZ);
  if (row) {
    if (BEHAVIOR_ENTRY* entry = Behavior_Push(actor, row)) {
      void* params = Behavior_EntryParams(entry);
      for (int32_t i = 0; i < 4; ++i) Behavior_SetWordFloat(params, i, point[i]);
      const float direction[4] = {0.0f, 0.0f, -d, 0.0f};
      for (int32_t i = 0; i < 4; ++i) Behavior_SetWordFloat(params, 4 + i, direction[i]);
      // No game record keeps a current value for the row yet.
      for (int32_t w = 8; w <= 10; ++w) Behavior_SetWord(params, w, 0);
    }
  }
  // Facing along -d: 0 faces +z, 0x8000 faces -z.
  Actor_PlaceAt(actor, point, d > 0.0f ? 0x8000 : 0, 1);
  return 1;
}

void Actor_StartStandIdle(GAME_ACTOR* actor, int32_t place) {
  if (!actor) return;
  if (place) {
    float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    int32_t heading = 0;
    const int32_t found = Player_GetKindStandPosition(actor, spot, &heading);
    if ((!found || spot[0] * spot[0] + spot[2] * spot[2] < ACPL::kStandOriginRadius * ACPL::kStandOriginRadius) &&
        actor->team)
      ACPL::RS::Point(spot, actor->team->bench_centre[0], actor->team->bench_centre[2]);
    Actor_PlaceAt(actor, spot, heading, 0);
  }
  Behavior_ClearStack(actor);
  const BEHAVIOR_DESC* row = ACPL::seams.stand_idle_row;
  BEHAVIOR_ENTRY* entry = row ? Behavior_Push(actor, row) : nullptr;
  if (!entry) return;
  void* params = Behavior_EntryParams(entry);
  Behavior_SetWordFloat(params, 0, 3.0f + 4.0f * ACPL::RS::Random());
  Behavior_SetWordFloat(params, 1, ACPL::RS::Now());
  Behavior_SetWordFloat(params, 2, 1.0f + 9.0f * ACPL::RS::Random());
  // No team record keeps the bench players' value yet: 1 for everyone.
  Behavior_SetWordFloat(params, 3, 1.0f);
  Behavior_SetWord(params, 4, 0);
}

void Actor_PlaceFaceOffPair(GAME_ACTOR* actor) {
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  GAME_ACTOR* a = actor ? actor : (offence ? offence->first_player : nullptr);
  if (!a || !a->team || !a->team->opponent) return;
  GAME_ACTOR* b = a->team->opponent->first_player;
  const bool type6 = GameMode_GetPlayType() == ACPL::kPlayType6;
  const float d = static_cast<float>(ACPL::RS::Direction(a->team));
  float pa[4], pb[4];
  ACPL::RS::Point(pa, 0.0f, d * (type6 ? ACPL::kFaceOffNearType6 : ACPL::kFaceOffNear));
  ACPL::RS::Point(pb, 0.0f, d * (type6 ? ACPL::kFaceOffFarType6 : ACPL::kFaceOffFar));
  Actor_PlaceAt(a, pa, 0x8000, 1);
  Behavior_PushWalkIntoPose(a, pa, 0x8000, ACPL::kPoseNear, ACPL::kPoseFar);
  if (b) {
    Actor_PlaceAt(b, pb, 0, 1);
    Behavior_PushWalkIntoPose(b, pb, 0, 0.0f, 0.0f);
  }
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == a || p == b) continue;
    float spot[4];
    ACPL::RandomCourtSpot(spot);
    Actor_PlaceAt(p, spot, ACPL::RS::Facing(p), 1);
  }
}

void Actor_PlaceTeamsInRows() {
  // No game mode keeps a spot list yet, so every player takes a row spot.
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (!team) continue;
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
      const float x = (ACPL::RS::Random() * 2.0f - 1.0f) * ACPL::kRowHalfWidth;
      const float z = ACPL::kRowZ + ACPL::kRowDepth * ACPL::RS::Random();
      float spot[4];
      ACPL::RS::Point(spot, x, z);
      Actor_PlaceAt(p, spot, 0, 1);
    }
  }
}

void Actor_PlaceKindActors() {
  for (int32_t kind = ACTOR_KIND_CHEERLEADER; kind <= ACTOR_KIND_GAME_TYPE_B; ++kind) {
    for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
      float spot[4];
      int32_t heading = 0;
      if (Player_GetKindStandPosition(a, spot, &heading)) Actor_PlaceAt(a, spot, heading, 0);
    }
  }
}

void Actor_PlaceSidelineRows() {
  GameType_SetState(ACPL::kSidelineState);
  const float d = static_cast<float>(ACPL::RS::Direction(Rules_GetState()->offence));
  int32_t index = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!(a->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR))) continue;
    float spot[4];
    ACPL::RS::Point(spot, ACPL::kSidelineX, d * ACPL::kBaselineZ + ACPL::kSidelineStep * static_cast<float>(index++));
    Actor_PlaceAt(a, spot, 0xC000, 0);
  }
}

void Actor_ResetAllControlStates(uint32_t bits) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->controller) continue;
    // No human delay is kept, so every actor's control state is reset.
    ACPL::RS::MarkAssist(a, bits);
  }
}

void Actor_ResetStateScratch(GAME_ACTOR* actor) {
  if (actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_LOCOMOTION) Anim_ResetStateScratch(actor);
}

void Actor_ResetAllStateScratch() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) Actor_ResetStateScratch(a);
}

int32_t Ball_HandToActorCallback(GAME_ACTOR* actor, GAME_BALL* ball) {
  if (!ball) return 0;
  if (GAME_ACTOR* holder = ball->holder) {
    Ball_ReleaseFromHolder(ball, 7);
    ball->previous_state = 7;
    ball->last_holder = holder;
    ball->receiver = nullptr;
    CourtEval_ResetControlState(holder);
  }
  if (actor) {
    if (actor->kind == ACTOR_KIND_PLAYER)
      Rules_GiveBallToActor(ball, actor);
    else if (actor->kind == ACTOR_KIND_REFEREE)
      Ball_AttachToActor(ball, actor);
  }
  if (!ball->holder) return 1;
  if (actor && actor->kind == ACTOR_KIND_PLAYER) ball->last_holder = actor;
  return 0;
}

BEHAVIOR_ENTRY* Actor_PushWalkToSideline(GAME_ACTOR* actor) {
  if (!actor || !actor->behavior_stack) return nullptr;
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (ball && ball->holder == actor) Ball_ReleaseFromHolder(ball, 8);
  return Behavior_PushWalkToSideline(actor);
}

void Actor_PlaceBench() {
  if (ACPL::RS::State() != ACPL::kStoppageState) return;
  GAME_ACTOR* designated = Rules_GetState()->restart_actor;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == designated) {
      Actor_PushWalkToSideline(p);
      continue;
    }
    Behavior_ClearStack(p);
    Behavior_PushStoppageRow(p, &BEHAVIOR_STOPPAGE_POSE, ACPL::RS::Now() + 0.5f + 3.0f * ACPL::RS::Random());
  }
}

void Actor_SendToStandPositions() { Actor_ResetToStandPositions(); }

void Scene_StartArenaActors() {
  Behavior_SignalSyncPoint(ACPL::kSceneSyncPoint);
  ACPL::arena_scene_done = 1;
}
int32_t Scene_IsArenaSceneDone() { return ACPL::arena_scene_done; }

GAME_ACTOR* Actor_FindByUserSlot(int32_t user_slot) {
  GAME_ACTOR* first_human = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->controller || a->controller->user_slot < 0) continue;
    if (a->controller->user_slot == user_slot) return a;
    if (!first_human) first_human = a;
  }
  return first_human;
}

namespace actor_placements_local {

SCENE_START_SEAMS scene_seams{};
constexpr int32_t kPairSlot = 5;
constexpr int32_t kPlayersPerSideWord = 4;
constexpr uint32_t kControllerBit0 = 1u;
static_assert(SCENE_ENTRY_MEMBERS == TEAMAI_ENTRY_GROUP_MEMBERS, "an entry request holds a whole group");

void PushPairRow(GAME_ACTOR* actor, int32_t lead) {
  if (!actor) return;
  Ball_RestoreActorDefaultAnim(actor);
  if (scene_seams.scene_step) scene_seams.scene_step(actor, lead);
  Behavior_ClearStack(actor);
  const BEHAVIOR_DESC* row = lead ? scene_seams.pair_lead_row : scene_seams.pair_watch_row;
  if (row) Behavior_Push(actor, row);
  if (actor->controller) actor->controller->assist_flags &= ~kControllerBit0;
}

GAME_ACTOR* SlotPlayer(int32_t side, int32_t slot) {
  const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    if (Actor_GetCourtSlot(p) == slot) return p;
  return nullptr;
}

// The group's request; 0 for a group without members or when an entering
// player is missing. The entering players are handed out in order across
// the groups.
int32_t BuildEntryRequest(const TEAMAI_ENTRY_GROUP& group, TEAM_GAME_RECORD* team, GAME_ACTOR*& previous,
                          SCENE_ENTRY_REQUEST* request) {
  *request = SCENE_ENTRY_REQUEST{};
  if (group.member_count <= 0) return 0;
  const int32_t n = group.member_count < SCENE_ENTRY_MEMBERS ? group.member_count : SCENE_ENTRY_MEMBERS;
  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* player = scene_seams.find_entering_player ? scene_seams.find_entering_player(team, previous) : nullptr;
    if (!player) return 0;
    previous = player;
    const TEAMAI_ENTRY_MEMBER& m = group.members[i];
    SCENE_ENTRY_REQUEST_MEMBER& r = request->members[request->member_count++];
    r.actor = player;
    r.values[0] = m.values[0];
    r.values[1] = m.values[1];
    r.index = m.index;
    r.scales[0] = r.scales[1] = 1.0f;
    if (m.kind == ACTOR_KIND_PLAYER && scene_seams.update_scene_nodes) scene_seams.update_scene_nodes(player);
  }
  return 1;
}

}  // namespace actor_placements_local

void Scene_SetStartSeams(const SCENE_START_SEAMS* seams) { ACPL::scene_seams = seams ? *seams : SCENE_START_SEAMS{}; }
const SCENE_START_SEAMS& Scene_GetStartSeams() { return ACPL::scene_seams; }

BEHAVIOR_ENTRY* Scene_PushSceneWalk(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* entry = actor ? Behavior_PushUnderPinned(actor, &BEHAVIOR_SCENE_WALK) : nullptr;
  if (!entry) return nullptr;
  Behavior_SetWordFloat(entry->params, SCENE_WALK_COUNTDOWN_WORD, SCENE_WALK_COUNTDOWN);
  Behavior_SetWord(entry->params, 11, 0);
  Behavior_SetWord(entry->params, 14, 0);
  return entry;
}

void Actor_PushPairLead(GAME_ACTOR* actor) { ACPL::PushPairRow(actor, 1); }
void Actor_PushPairWatch(GAME_ACTOR* actor) { ACPL::PushPairRow(actor, 0); }

int32_t Actor_StartPairScene() {
  if (!ACPL::scene_seams.pair_scene_ready || !ACPL::scene_seams.pair_scene_ready()) return 0;
  GAME_ACTOR* pair[2] = {};
  // The rule value is the players a side: five a side pairs the slot-5 players.
  if (GameType_GetRuleWord(ACPL::kPlayersPerSideWord) == static_cast<uint32_t>(ACPL::kPairSlot)) {
    pair[0] = ACPL::SlotPlayer(0, ACPL::kPairSlot);
    pair[1] = ACPL::SlotPlayer(1, ACPL::kPairSlot);
  } else if (ACPL::scene_seams.get_pair_actors) {
    ACPL::scene_seams.get_pair_actors(pair);
  }
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACPL::RS::SetAnimFlags(p, SCENE_PAIR_RESET_FLAG, 0);
    Behavior_ClearStack(p);
  }
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == pair[0] || p == pair[1])
      Actor_PushPairLead(p);
    else
      Actor_PushPairWatch(p);
  }
  return 1;
}

void Actor_StartIdleForAll() {
  if (ACPL::scene_seams.clear_idle_group) ACPL::scene_seams.clear_idle_group();
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (ACPL::scene_seams.enter_idle_group) ACPL::scene_seams.enter_idle_group(a, SCENE_IDLE_GROUP_SLOT);
    Scene_PushSceneWalk(a);
  }
}

int32_t Scene_StartEntryGroups() {
  const TEAMAI_MODE_RECORD* mode = TeamAI_GetModeRecord();
  if (!mode->entry_groups) return 0;
  int32_t started = 0;
  GAME_ACTOR* previous = nullptr;
  for (int32_t g = 0; g < mode->entry_group_count; ++g) {
    SCENE_ENTRY_REQUEST request;
    if (!ACPL::BuildEntryRequest(mode->entry_groups[g], mode->team, previous, &request)) continue;
    if (!ACPL::scene_seams.start_group_request || !ACPL::scene_seams.start_group_request(&request)) continue;
    ++started;
    if (!ACPL::scene_seams.scene_state) continue;
    for (int32_t i = 0; i < request.member_count; ++i)
      Anim_SwitchState(request.members[i].actor, ACPL::scene_seams.scene_state);
  }
  return started;
}
