#include "presentation/arena/control/control_world.h"

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/multianim/contacts/move_dispatch.h"
#include "gameplay/multianim/post_up/post_defence.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/events/player_call.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/player_data.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"

namespace control_world_local {

const CONTROL_WORLD_SERVICES* installed = nullptr;

int32_t SideOf(GAME_ACTOR* p) { return p && p->team ? p->team->side_index : 0; }

// What the program's subsystems answer today; the entries left null have
// no function in their subsystem yet.
CONTROL_WORLD_SERVICES MakeProgramWorld() {
  CONTROL_WORLD_SERVICES s{};
  s.controller = [](GAME_ACTOR* p) { return Actor_GetController(p); };
  s.side = &SideOf;
  s.court_slot = [](GAME_ACTOR* p) { return Actor_GetCourtSlot(p); };
  s.slot_player = [](int32_t side, int32_t slot) -> GAME_ACTOR* {
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (p->team && p->team->side_index == side && Actor_GetCourtSlot(p) == slot) return p;
    return nullptr;
  };
  s.first_on_court = &Actor_GetFirstPlayer;
  s.next_on_court = [](GAME_ACTOR* p) { return Actor_GetNextOfKind(p); };
  s.blocking_flags = [](GAME_ACTOR* p) { return p ? p->flags & 3u : 0u; };
  // A player's mark, and the target actor of his move, are his
  // assignment's first target; his target's position is the assignment's
  // point.
  s.mark = [](GAME_ACTOR* p) { return p ? p->assignment : nullptr; };
  s.target = s.mark;
  s.Rules_GetHeadingToTarget = [](GAME_ACTOR* p) {
    float point[4];
    return Actor_GetAssignmentPoint(p, point) ? Rules_GetAngleToPoint(p, point) : 0;
  };
  s.MultiAnim_GetMarkHeading = [](GAME_ACTOR* p) {
    return p && p->assignment ? Player_GetAngleTo(p, p->assignment) : 0;
  };
  s.in_push_range = [](GAME_ACTOR* p) { return Ball_IsWithinPushRange(p); };
  // Word 47 of the player's row (its role in bits 0..4).
  s.role_word = [](GAME_ACTOR* p) {
    const PLAYERDATA* row = Actor_GetPlayerRow(p);
    return row ? row->word188 : 0u;
  };
  s.holds_ball = [](GAME_ACTOR* p) { return p && Rules_GetBallHolder() == p ? 1 : 0; };
  s.side_on_offence = [](int32_t side) {
    const RULES_STATE* r = Rules_GetState();
    return r && r->offence && r->offence->side_index == side ? 1 : 0;
  };
  s.game_state = &GameType_GetCurrentStateId;
  s.ball_state = [] {
    const GAME_BALL* b = Ball_GetCurrentBall();
    return b ? b->state : 0;
  };
  s.ball_state_age = [] {
    const GAME_BALL* b = Ball_GetCurrentBall();
    return b ? GameTimer_GetRootSeconds() - b->state_time : 0.0f;
  };
  s.game_type_kind = &GameType_GetCurrentKind;
  s.rule_bit = &GameType_TestRuleBit;
  s.rules_word = [](int32_t word) {
    const uint32_t* rules = GameType_GetRules();
    return rules && word >= 0 && word < 8 ? static_cast<int32_t>(rules[word]) : 0;
  };
  s.play_type = &GameMode_GetPlayType;
  s.play_type_option = &GameMode_GetPlayTypeOption;
  s.is_play_type4_variant1 = &Player_IsPlayType4Variant1;
  s.league_mode = &GameMode_GetLeagueMode;
  s.drill_option = &CourtEval_IsDrillMode;
  s.drill_flag = &CourtEval_IsDrillFlagSet;
  s.drill_running = &GameType_IsDrillRunning;
  s.clipboard_engaged = &Overlay_IsSideEngaged;
  s.can_use_clipboard = &Overlay_CanUseClipboard;
  s.shared_arena_word = &Arena_IsDofEnabled;
  s.anim_category = [](GAME_ACTOR* p) { return Anim_GetStateCategory(p); };
  s.anim_interruptible = [](GAME_ACTOR* p) { return MultiAnim_CanInterruptState(p); };
  s.MultiAnim_GetStickQuadrant = &MultiAnim_GetStickQuadrant;
  s.angle_to_own_basket = [](GAME_ACTOR* p) { return Rules_GetAngleToOwnBasket(p); };
  s.angle_to_basket = [](GAME_ACTOR* p) { return Rules_GetAngleToBasket(p); };
  s.offence_direction = &Rules_GetOffenceDirection;
  s.distance_to_attack_basket = [](GAME_ACTOR* p) { return Player_GetDistanceToAttackBasket(p); };
  s.velocity_heading = [](GAME_ACTOR* p) { return Ball_GetVelocityHeading(p); };
  // Moving: faster than the 3 ft/s under which gameplay's pass adjustment
  // takes a player as standing.
  s.is_moving = [](GAME_ACTOR* p) {
    const float* v = p && p->physics ? p->physics->velocity : nullptr;
    return v && v[0] * v[0] + v[2] * v[2] > 91.44f * 91.44f ? 1 : 0;
  };
  s.facing = [](GAME_ACTOR* p) { return p && p->physics ? p->physics->facing : 0; };
  s.heading_between = [](GAME_ACTOR* a, GAME_ACTOR* b) { return a && b ? Player_GetAngleTo(a, b) : 0; };
  s.is_network_game = &GameMode_IsNetworkGame;
  s.career_option = &GameMode_GetCareerOption;
  s.has_drill_role_actor = [](int32_t side) { return GameType_GetDrillActor(Player_GetTeamGameRecord(side)) ? 1 : 0; };
  s.contest_dunker = &GameType_GetDunker;
  // The game type's rule bit 16 of word 0 (the play types that lose it are
  // the reader's own test).
  s.rule16_test = [] { return GameType_TestRuleBit(0, 16); };
  // Any on-court player in category 8, or the gameplay busy stamp younger
  // than 1.5 s.
  s.contest_window = &MultiAnim_IsGameplayBusy;
  s.inbound_stage = [] {
    const RULES_STATE* r = Rules_GetState();
    return r ? r->inbound_phase : 0;
  };
  // The user set-up's words: 9 the stick option, 10 the flick option, 15
  // the post option; no set-up word holds a switch option, which reads off.
  s.user_option = [](int32_t row, int32_t which) {
    switch (which) {
      case CONTROL_OPTION_STICK: return GameMode_GetUserSlotValue9(row);
      case CONTROL_OPTION_FLICK: return GameMode_GetUserSlotValue10(row);
      case CONTROL_OPTION_POST: return GameMode_GetUserSlotValue15(row);
      default: return 0;
    }
  };
  // A user locked to a court position (set-up word 6) may not take the
  // team-mate selection.
  s.user_slot_locked = [](int32_t row) { return GameMode_GetUserRole(row) != 0 ? 1 : 0; };
  // The busy bits 0x20 and 0x40 live in the animation state's flag word A,
  // and so do the stance bits 0..2 and the hand bit 23 (0x800000).
  s.anim_state_flags = [](GAME_ACTOR* p) { return p && p->anim_state ? p->anim_state->flag_word1 : 0u; };
  s.anim_flag_word = s.anim_state_flags;
  // The stance of a player whose flag word defers to the query: category
  // 23 gives 1, 24 gives 0, any other the word's bit 0.
  s.MultiAnim_GetStance = [](GAME_ACTOR* p) {
    const int32_t c = Anim_GetStateCategory(p);
    if (c == 23) return 1;
    if (c == 24) return 0;
    return p && p->anim_state ? static_cast<int32_t>(p->anim_state->flag_word1 & 1u) : 0;
  };
  // A computer ball handler's own draw from his move lists of kinds 4 and 5.
  s.Behavior_ChooseStickMove = [](GAME_ACTOR* p, int32_t kind) { return Behavior_ChooseHandlerMove(kind, p); };
  // Facing up is the post's face-up hold; in the back-down state (0x24)
  // the facing side is the side the post player works on.
  s.is_facing_up = [](GAME_ACTOR* p) { return MultiAnim_IsInFaceUpHold(p); };
  s.MultiAnim_GetFacingSide = [](GAME_ACTOR* p) {
    return Anim_GetStateCategory(p) == 0x24 ? p->anim_state->backdown.contact_side : 0;
  };
  // Live play outside one-a-side games, the open-team-mate rule, play type
  // 4 variant 1 and a drill without flag 0x100, with the ball loose (states
  // 0, 2, 7, 8).
  s.Anim_IsBasketPlaySituation = [](GAME_ACTOR*) {
    if (GameType_GetCurrentStateId() != 10) return 0;
    const uint32_t* rules = GameType_GetRules();
    if ((rules && rules[4] == 1) || GameType_TestRuleBit(2, 10) || Player_IsPlayType4Variant1()) return 0;
    if (CourtEval_IsDrillMode() && !CourtEval_IsDrillFlagSet(0x100u)) return 0;
    const GAME_BALL* b = Ball_GetCurrentBall();
    const int32_t state = b ? b->state : 0;
    return state == 0 || state == 2 || state == 7 || state == 8 ? 1 : 0;
  };
  // The players' call records: the call on offer to the player (a
  // team-mate's), whether it names him, his own call and its pending word.
  // No set-up word holds a call option, which reads off.
  s.call_available = [](GAME_ACTOR* p) { return Player_GetCallCandidate(p) ? 1 : 0; };
  s.can_call = s.call_available;
  s.call_has_target = &Player_IsCallTargetReady;
  s.note_call_target = &Player_NoteCallTarget;
  s.Player_RequestCall = &Player_RequestCall;
  s.Player_ClearCall = &Player_ClearCall;
  s.drop_pending_call = &Player_DropPendingCall;
  s.is_calling = &Player_IsCalling;
  return s;
}

}  // namespace control_world_local

namespace CWL = control_world_local;

void Controller_SetWorldServices(const CONTROL_WORLD_SERVICES* services) { CWL::installed = services; }
const CONTROL_WORLD_SERVICES* Controller_GetWorldServices() { return CWL::installed; }
const CONTROL_WORLD_SERVICES& Controller_World() {
  static const CONTROL_WORLD_SERVICES kEmpty{};
  return CWL::installed ? *CWL::installed : kEmpty;
}
void Controller_InstallWorldServices() {
  static const CONTROL_WORLD_SERVICES world = CWL::MakeProgramWorld();
  CWL::installed = &world;
}
