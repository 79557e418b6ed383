#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/multianim/services/multianim_game_order.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/reaction_requests.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/multianim/core/ball_grip.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/contacts/bumps.h"
#include "gameplay/multianim/services/chase_services.h"
#include "gameplay/multianim/contacts/contact_fouls.h"
#include "gameplay/multianim/tendencies/court_modes.h"
#include "gameplay/multianim/ball/lane_count.h"
#include "gameplay/multianim/locomotion/locomotion_kinds.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/multianim/core/multi_anim_partners.h"
#include "gameplay/multianim/contacts/move_dispatch.h"
#include "gameplay/multianim/core/multi_anim_reactions.h"
#include "gameplay/multianim/passes/pass_flow.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/multianim/tendencies/play_data_helpers.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/post_up/post_geometry.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/multianim/services/referee_signals.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/teamai/states/synced_multi.h"

namespace multianim_game_order_local {
GAME_ACTOR* pairing = nullptr;
float countdown = 0.0f;
}  // namespace multianim_game_order_local

namespace MGO = multianim_game_order_local;


void MultiAnim_ResetState() {
  MultiAnim_ResolveBallCounters();
  MultiAnim_ResetFrameState();
  MultiAnim_ResetContestTime();
  Actor_ResetReactionRequests();
  MultiAnim_InstallKindZeroServices();
  MultiAnim_ResetPassSelection();
  MultiAnim_ResetPassFlow();
  // The back-down's records start over and the post states reach its operations.
  MultiAnim_ResetBackDown();
  MultiAnim_SetLastTurnLevel(0);
  MultiAnim_InstallPostServices();
  MultiAnim_InitReactionSlots();
}

void MultiAnim_ResetGameState() {
  MultiAnim_ResetStatePartners();
  // The last bump exits are gameplay times of the game that kept them.
  MultiAnim_ResetBumpTimes();
  MultiAnim_ResetBoxOutPairs();
  MultiAnim_ResetPairContacts();
  // The mid-air decisions are kept by frame numbers of the game that drew
  // them: left over, one of them would stand for a draw of the next game.
  MultiAnim_ResetAirContacts();
  MultiAnim_ResetGameplayBusy();
  MultiAnim_ResolveSceneTables();
  MultiAnim_ResolveSceneRows();
  MultiAnim_ResolveDoubleTeamSets();
  MultiAnim_StartReferees();
  MultiAnim_StartGameState();
}

void MultiAnim_ResetForPeriod() {
  MultiAnim_ResetStatePartners();
  MultiAnim_ResetBoxOutPairs();
  MultiAnim_ResetPairContacts();
  MultiAnim_ClearDoubleTeamTrio();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (Anim_GetStateCategory(a) == SYNC_CATEGORY) TeamAI_AbortSyncedMultiAnim(a);
}

void MultiAnim_ClearPairingReference() { MGO::pairing = nullptr; }
void MultiAnim_SetPairingReference(GAME_ACTOR* actor) { MGO::pairing = actor; }
GAME_ACTOR* MultiAnim_GetPairingReference() { return MGO::pairing; }

namespace multianim_game_order_local {
int32_t pairing_mode = 0;
TEAM_GAME_RECORD* pairing_team = nullptr;
}  // namespace multianim_game_order_local

void MultiAnim_ResetPairingState(int32_t mode, TEAM_GAME_RECORD* team) {
  MGO::pairing = nullptr;
  MGO::pairing_mode = mode;
  MGO::pairing_team = team;
}
int32_t MultiAnim_GetPairingMode() { return MGO::pairing_mode; }
TEAM_GAME_RECORD* MultiAnim_GetPairingTeam() { return MGO::pairing_team; }

void MultiAnim_StartCourtMode1() { MultiAnim_StartCourtMode(1); }
void MultiAnim_StartPracticeOption2() { MultiAnim_StartCourtMode2(); }
void MultiAnim_StartPracticeOption4() {}
void MultiAnim_StartPractice(int32_t option) {
  if (option == 5) MultiAnim_StartCourtMode(5);
}

void MultiAnim_UpdateOffenceRequests() {
  MultiAnim_ResetReactionPool();
  MultiAnim_DispatchRequestedMoves();
}
namespace multianim_game_order_local {
MULTIANIM_PLAYER_STATES_TRACE trace = nullptr;
// The player-state pass in its order; the steps of the modules still to
// come are named and run nothing.
const MULTIANIM_PLAYER_STATES_STEP steps[] = {
    {"MultiAnim_SelectGripHolder", MultiAnim_SelectGripHolder},
    {"MultiAnim_PlaceGripHands", MultiAnim_PlaceGripHands},
    {"MultiAnim_CompleteDirectedCut", MultiAnim_CompleteDirectedCut},
    {"MultiAnim_UpdateDoubleTeams", MultiAnim_TryDoubleTeam},
    {"MultiAnim_StartBoxOuts", [] { MultiAnim_StartBoxOuts(); }},
    {"MultiAnim_UpdateLaneCount", MultiAnim_UpdateLaneCount},
    {"MultiAnim_StepAllReactionSlots", MultiAnim_StepAllReactionSlots},
};
}  // namespace multianim_game_order_local

const MULTIANIM_PLAYER_STATES_STEP* MultiAnim_GetPlayerStatesSteps(int32_t* count) {
  if (count) *count = static_cast<int32_t>(sizeof MGO::steps / sizeof MGO::steps[0]);
  return MGO::steps;
}
void MultiAnim_SetPlayerStatesTrace(MULTIANIM_PLAYER_STATES_TRACE trace) { MGO::trace = trace; }

void MultiAnim_UpdatePlayerStates() {
  for (const MULTIANIM_PLAYER_STATES_STEP& s : MGO::steps) {
    if (MGO::trace) MGO::trace(s.name);
    if (s.run) s.run();
  }
}
void MultiAnim_UpdatePairing() {}

void MultiAnim_StepCountdown(float dt) { MGO::countdown -= dt; }
void MultiAnim_SetCountdown(float seconds) { MGO::countdown = seconds; }
float MultiAnim_GetCountdown() { return MGO::countdown; }
