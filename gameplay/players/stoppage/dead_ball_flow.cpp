/*
 * Takes the game from a dead ball, or from a simulated stretch, to its next restart.
 * Rules_EndDeadBallForInbound runs as the end callback of the dead-ball sequence and chooses the
 * game state; its free-throw path goes on through the forced substitutions into
 * Rules_SetUpInbound, which clears the players' stacks and sends them to their spots.
 * Player_ResumeAfterSuperSim instead rebuilds line-ups, possession and throw-in spot itself. The
 * routines share the rules state, the restart words and the stoppage block, so state and
 * possession must be set before the players are placed.
 */
#include "gameplay/players/stoppage/dead_ball_flow.h"

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/team/court_substitutions.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/flow/super_sim_restart.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/courteval/possession/free_throw_possession.h"
#include "gameplay/courteval/offence/offence_roles.h"
#include "gameplay/courteval/game_state/side_check.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/dead_ball_sequence.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/substitutions.h"
#include "league/game_mode/settings/free_throw_setting.h"
#include "league/game_mode/settings/game_settings.h"

namespace dead_ball_flow_local {

PLAYER_DEAD_BALL_SERVICES g_services{};

constexpr uint32_t kStackTransient = 1u << 0;
constexpr uint32_t kFlagWord1Cleared = 0x76008;  // bits 3, 13, 14, 17, 18
constexpr uint32_t kMayPlayType8 = 1u << 17;
constexpr float kBasketZ = 1274.445f;

bool IsPracticeOption(int32_t option) { return option == 1 || option == 2 || option == 4; }

// The stack emptied; a top entry pinned on entry is kept with its block.
void ResetStack(GAME_ACTOR* actor, uint32_t pinned) {
  BEHAVIOR_STACK* s = actor->behavior_stack;
  if (!s) return;
  // Puts back the bit the caller saved, before the clear reads it, because Rules_SetUpInbound has
  // already dropped it from the flags.
  s->flags = (s->flags & ~BEHAVIOR_STACK_PINNED) | pinned;
  Behavior_ClearStack(actor);
}

bool NeedsReplacing(const GAME_ACTOR* actor) {
  const PLAYER_GAME_STATE* st = Player_GetActorGameState(actor);
  if (!st) return false;
  if (st->fouled_out) return true;
  // Injury states 0 and 3 leave the player on court; a state of 1 or 2, for example, calls for a
  // replacement.
  if (st->injury_state != 0 && st->injury_state != 3) return true;
  // Play type 8 also asks for a permission bit on the player. Without the service, or without a
  // player record, this test is skipped and he stays.
  if (GameMode_GetPlayType() == 8 && g_services.match_player_flags && st->player &&
      (g_services.match_player_flags(st->player) & kMayPlayType8) == 0)
    return true;
  return false;
}

}  // namespace dead_ball_flow_local

namespace DBF = dead_ball_flow_local;

void Player_SetDeadBallServices(const PLAYER_DEAD_BALL_SERVICES* services) {
  // The table is copied, so the caller's need not outlive the call. Null empties it, which is why
  // callers here test a service before using it.
  DBF::g_services = services ? *services : PLAYER_DEAD_BALL_SERVICES{};
}
const PLAYER_DEAD_BALL_SERVICES* Player_GetDeadBallServices() { return &DBF::g_services; }

void Player_StartPlayTransition() {
  if (DBF::g_services.start_play_transition) DBF::g_services.start_play_transition();
}

void Player_UpdateDeadBallFlow() {
  if (!Player_IsBenchShown()) return;
  if (GameMode_GetPlayType() == 3 && DBF::IsPracticeOption(GameMode_GetPlayTypeOption())) {
    // Option 4 starts its half-court possession only once the practice update returns non-zero;
    // the other practice options just run the update. Either way normal substitutions are skipped
    // for the frame.
    if (Behavior_UpdatePracticeTeams() && GameMode_GetPlayTypeOption() == 4) Ball_StartPracticeHalfCourtPossession();
    return;
  }
  TeamAI_UpdateSubstitutions();
}

void Rules_SetUpInbound(int32_t start_transition) {
  RULES_STATE* rs = Rules_GetState();
  RULES_RESTART_WORDS* words = Rules_GetRestartWords();
  INBOUND_STOPPAGE_BLOCK* block = Actor_GetStoppageBlock();
  // The side check runs once per stoppage for both teams. The flag is cleared again after a
  // substitution below, because the line-ups it judged have changed.
  if (!block->side_check_done) {
    CourtEval_RunSideCheck(Player_GetTeamGameRecord(0));
    CourtEval_RunSideCheck(Player_GetTeamGameRecord(1));
    block->side_check_done = 1;
  }
  const int32_t warp = Behavior_IsWarpToRestart();
  // With a warp, pending substitutions happen at once, but only in states 8, 11 to 14, 17 and 18.
  // State 14 from Player_SetUpFreeThrows qualifies; in state 10 the pending mark is dropped
  // instead.
  if (warp && rs->restart_pending) {
    const int32_t state = GameType_GetCurrentStateId();
    if (state == 8 || (state >= 11 && state <= 14) || state == 17 || state == 18) {
      TeamAI_SubstituteBothTeamsNow(1);
      block->side_check_done = 0;
    } else {
      rs->restart_pending = 0;
    }
  }
  if (DBF::g_services.post_free_throw_warp_event) DBF::g_services.post_free_throw_warp_event();
  if (DBF::g_services.close_highlight_entries) DBF::g_services.close_highlight_entries(0);
  Behavior_ClearActorFlags();
  // Every actor comes back to play from this restart in a staggered way.
  MultiAnim_RequestStoppageReset();

  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    // Buttons and stick are emptied so that input held from the last play does not carry into the
    // restart.
    if (!a->controller) continue;
    a->controller->assist_flags |= 8;
    a->controller->buttons = 0;
    a->controller->stick_magnitude = 0.0f;
  }
  // A warp starts the transition even when the caller passes 0, as the free-throw path does.
  if (start_transition || warp) Player_StartPlayTransition();
  for (GAME_ACTOR*& pair : block->pairs) pair = nullptr;

  if (GameType_IsDrillRunning()) {
    const int32_t stage = GameType_GetDrillStage();
    // A drill in any stage but 0 and 6 stops here: stacks stay as they are, and neither players
    // nor bench are moved.
    if (stage != 0 && stage != 6) return;
  }

  const float d = rs->offence && rs->offence->court_side ? static_cast<float>(rs->offence->court_side->attack_direction) : 1.0f;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    uint32_t pinned = 0;
    if (BEHAVIOR_STACK* s = a->behavior_stack) {
      // The pinned bit is saved before the next line clears it; ResetStack needs it to keep a
      // pinned top entry.
      pinned = s->flags & BEHAVIOR_STACK_PINNED;
      s->flags &= ~(DBF::kStackTransient | BEHAVIOR_STACK_PINNED);
      s->matchup_actor = nullptr;
    }
    if (a->anim_state) a->anim_state->flag_word &= ~DBF::kFlagWord1Cleared;
    DBF::ResetStack(a, pinned);
    float spot[4];
    if (rs->restart_kind == 7 && a != rs->restart_actor && Behavior_GetCentreLineSpot(a, spot)) {
      // Faces the basket the offence attacks: the vector runs from the spot to (0, d x 1274.445),
      // so d = -1 turns the player to the other end. The mask below wraps negative angles, -16384
      // becoming 49152.
      const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(0.0f - spot[0], d * DBF::kBasketZ - spot[2]));
      Behavior_PushGoToPoint(a, spot, heading & 0xFFFF);
    } else {
      const int32_t code = GameType_TestRuleBit(2, 10) ? Actor_GetSlotCode(a) : Actor_GetOrderCode(a);
      Behavior_SendToRestartSpot(a, code);
    }
  }

  if (warp) {
    // The bench goes first because its result is handed to the sideline warp.
    const int32_t value = Behavior_WarpBenchToSeats();
    words->warp_pending = 0;
    Behavior_SetSidelineWarped(1);
    Behavior_WarpSidelineActors(value);
  }
}

void Player_CheckForcedSubstitutions() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!DBF::NeedsReplacing(a) || !a->team) continue;
    INBOUND_STOPPAGE_BLOCK* block = Actor_GetStoppageBlock();
    if (!block->side_check_done) CourtEval_RunSideCheck(a->team);
    TeamAI_SubstituteTeamNow(a->team->control, 1);
    // One player in need is enough, since the call above substitutes for his whole team.
    break;
  }
  // Runs whether or not anyone was replaced, so this routine also places the players.
  Rules_SetUpInbound(0);
}

void Rules_EndDeadBallForInbound() {
  DEAD_BALL_SEQUENCE* seq = Rules_GetDeadBallSequence();
  RULES_STATE* rs = Rules_GetState();
  // Clearing this first makes Player_IsInboundEndPending return 0 from here on.
  seq->is_over = nullptr;
  seq->hold_word = 0;
  const int32_t play_type = GameMode_GetPlayType();

  if (GameType_TestRuleBit(2, 17)) {
    // Without a restart actor there is no spot to check the ball from, so the game state stays
    // unchanged.
    if (!rs->restart_actor) return;
    rs->restart_count_left = 0;
    Rules_SetCheckBallSpot(rs->restart_actor, rs->restart_actor->team);
    GameType_SetState(8);
    return;
  }
  if (play_type == 3 && !DBF::IsPracticeOption(GameMode_GetPlayTypeOption())) {
    GameType_SetState(10);
    return;
  }
  if (play_type == 4 || play_type == 5) {
    TEAM_GAME_RECORD* team = rs->offence;
    rs->restart_pending = 1;
    // With one restart left the throw-in goes to the defence, unless rule bit 5 and the setting
    // both let the shooting side keep the ball. A count of 2 leaves it with the offence.
    if (rs->restart_count_left == 1 && (!GameType_TestRuleBit(2, 5) || !GameMode_KeepsBallAfterFreeThrow()))
      team = rs->defence;
    Rules_SetThrowInByKind(team, 1, 0);
    GameType_SetState(8);
    return;
  }

  Player_SetUpFreeThrows();
}

void Player_SetUpFreeThrows() {
  RULES_STATE* rs = Rules_GetState();
  // Set before the players are placed, because Rules_SetUpInbound tests the state when it decides
  // on substitutions.
  GameType_SetState(14);
  // The shooter's team must be the offence, since the placement takes its attack direction from
  // there.
  if (rs->restart_actor && rs->restart_actor->team != rs->offence) Rules_ChangePossession();
  rs->restart_pending = rs->restart_kind != 7 && Rules_AllowsFreeThrowSubstitution() ? 1 : 0;
  const GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  // With no active referee the players are warped to their places. The request must precede the
  // next call, which reads it.
  if (!referee || (referee->flags & ACTOR_FLAG_SKIP)) Behavior_SetWarpToRestart(1);
  Player_CheckForcedSubstitutions();
  CourtEval_OnFreeThrowStart();
}

int32_t Player_IsInboundEndPending() {
  const DEAD_BALL_SEQUENCE* seq = Rules_GetDeadBallSequence();
  // A sequence with another end callback gives 0 even while it is pending.
  return seq->is_over && seq->on_end == &Rules_EndDeadBallForInbound ? 1 : 0;
}

void Player_ResumeAfterSuperSim() {
  RULES_STATE* rs = Rules_GetState();
  RULES_RESTART_WORDS* words = Rules_GetRestartWords();
  GameType_SetState(0);
  if (GAME_BALL* ball = Ball_GetCurrentBall()) ball->flags &= ~(1u << 9);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH) continue;
    // An actor without a stack passes 0 and is left alone by ResetStack, but still gets his
    // default animation.
    DBF::ResetStack(a, a->behavior_stack ? a->behavior_stack->flags & BEHAVIOR_STACK_PINNED : 0);
    Ball_RestoreActorDefaultAnim(a);
  }
  Ball_SetSuperSimLineup(0);
  Ball_SetSuperSimLineup(1);
  // Substitutions follow the simulated line-ups, so they work on the players those calls put on
  // court.
  TeamAI_SubstituteTeamNow(Player_GetTeamCoachRecord(0), 0);
  TeamAI_SubstituteTeamNow(Player_GetTeamCoachRecord(1), 0);
  Actor_GetOffenceCounters()[0] = 0;
  rs->restart_pending = 0;

  // Without the service the home team gets the ball.
  const bool away = DBF::g_services.super_sim_away_in_possession && DBF::g_services.super_sim_away_in_possession();
  TEAM_GAME_RECORD* offence = Player_GetTeamGameRecord(away ? 1 : 0);
  TEAM_GAME_RECORD* defence = offence ? offence->opponent : nullptr;
  rs->offence = offence;
  rs->defence = defence;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->controller) a->controller->assist_flags = 0;

  // Every end state takes the same steps.
  const int32_t end_state = DBF::g_services.super_sim_end_state ? DBF::g_services.super_sim_end_state() : 0;
  rs->restart_count_left = 0;
  float spot[4];
  Rules_PickSuperSimRestartSpot(end_state, offence, spot);
  Rules_SetThrowInSpot(offence, spot);
  GameType_SetState(8);

  Actor_SetInboundMarkWord(1);
  Behavior_SetWarpToRestart(0);
  const int32_t play_type = GameMode_GetPlayType();
  // Late-game plans are looked up afresh for the new possession, the defence getting a plan and
  // the offence a rule; play types 4 and 5 and an enabled override skip this.
  if (play_type != 4 && play_type != 5 && !GameMode_IsOverrideEnabled() && offence && defence) {
    if (defence->control) defence->control->late_game_record = Actor_FindLateGamePlan(defence);
    if (offence->control) offence->control->late_game_plan_entry = Actor_FindLateGameRule(offence, 0);
  }
  if (offence) {
    Actor_PickWeightedPlayer(offence);
    CourtEval_SetUpOffenceRoles(offence);
    if (offence->control) offence->control->play_word9 = 0;
  }
  if (DBF::g_services.set_camera_focus_hint)
    DBF::g_services.set_camera_focus_hint(offence && offence->court_side ? offence->court_side->attack_direction : 1);

  const float now = GameTimer_GetRootSeconds();
  // An event 0.03 s old is kept and one 0.06 s old is dropped; the time is restarted in both
  // cases.
  if (!(now - words->recent_event_time < 0.05f && words->recent_event)) words->recent_event = nullptr;
  words->recent_event_time = now;

  if (words->score_marker[0] != -1) {
    const float home = DBF::g_services.team_stat ? DBF::g_services.team_stat(0, 55, 0, 0) : 0.0f;
    const float away_value = DBF::g_services.team_stat ? DBF::g_services.team_stat(1, 55, 0, 0) : 0.0f;
    // A first word of -1 means no marker. Otherwise both stats must still match: stored 40 and 38
    // against 42 and 38 resets every word to -1.
    if (static_cast<int32_t>(home) != words->score_marker[1] || static_cast<int32_t>(away_value) != words->score_marker[2])
      for (int32_t& w : words->score_marker) w = -1;
  }
  Rules_ResetSituationWords();
  if (DBF::g_services.is_ambience_overridden && DBF::g_services.is_ambience_overridden() &&
      DBF::g_services.set_ambience_mode)
    DBF::g_services.set_ambience_mode(0);
  // The next frame releases replay capture hold 7.
  Player_GetGameOrderGlobals()->capture_release_pending = 1;
}
