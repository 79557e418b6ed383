/*
 * Runs the offence from a won ball to its half-court phase, around one shared coordinator that
 * holds the lane kind, lock and pass order of each court slot. A rebound, a steal or the end of
 * the backcourt advance starts a run: roles are refreshed into the slots, then behaviours are
 * pushed onto the players from those slots. Actor_UpdateTransition carries the run on until it
 * goes idle, then starts the half-court phase and resets the coordinator. Phase changes go through
 * Actor_SetPossessionPhase, which can refuse one and reports whether it was written.
 */
#include "gameplay/actors/offence/transition.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/offence/fast_break.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/offence/transition_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/possession_hook.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

// Indexed by lane kind, so the rows must keep the order of the kinds. Points are seen along the
// attack, z growing toward the basket attacked. PushLane reads the three waypoints and PushTrailer
// only the spot, which is why the last two rows leave their waypoints empty.
const TRANSITION_LANE Actor_TransitionLanes[TRANSITION_LANE_KINDS] = {
    {{0.0f, 0.0f, 0.0f, 1.0f}, {{0.0f, -200.0f}, {0.0f, -200.0f}, {0.0f, -200.0f}}},
    {{-730.0f, 0.0f, 1272.0f, 1.0f}, {{-639.0f, 609.6f}, {-658.0f, 832.714f}, {-95.0f, 1249.0f}}},
    {{85.0f, 0.0f, 490.0f, 1.0f}, {{60.0f, 414.0f}, {60.0f, 833.0f}, {60.0f, 1249.0f}}},
    {{730.0f, 0.0f, 1272.0f, 1.0f}, {{639.0f, 609.6f}, {658.0f, 832.714f}, {95.0f, 1249.0f}}},
    {{-183.0f, 0.0f, -105.0f, 1.0f}, {}},
    {{91.0f, 0.0f, -488.0f, 1.0f}, {}},
};

namespace transition_local {

constexpr uint32_t kRuleWaitFrontcourt = 1u << 5;  // the rules state's flag word

constexpr float kNever = 3.4028235e38f;
constexpr float kOptionCheckAfterRebound = 2.0f;
constexpr float kButtonHold = 0.4f;
constexpr float kFreezeRadius2 = 371612.0f;  // 609.6 squared
// Both values are z along the attack: the outlet man comes back to -701.04, and his lock is
// dropped once the holder has reached -609.6, a little farther upcourt.
constexpr float kOutletClearZ = -609.6f;
constexpr float kOutletZ = -701.04f;
constexpr float kStallTime = 4.0f;
constexpr float kPendingClock = 13.9f;
constexpr float kStallClock = 15.0f;
constexpr float kStallDistance2 = 914.4f * 914.4f;
constexpr float kFarBaseline = 1432.56f;
constexpr float kHoldPerUnit = 0.0021872264f;
constexpr uint32_t kButtonsHeld = (1u << 0) | (1u << 2);
constexpr int32_t kCategoryNoEndTest = 0x1f;
constexpr int32_t kBallLoose = 7;

// Everything starts at zero except the option and the end test; a check time of 0 would count as
// due on the next update.
TransitionCoordinator MakeReset() {
  TransitionCoordinator c{};
  c.option = TRANSITION_NO_BREAK;
  c.next_option_check = kNever;
  return c;
}
TransitionCoordinator coordinator = MakeReset();
float hook_stamp = 0.0f;
GAME_ACTOR* spot_holders[TRANSITION_SPOT_HOLDERS] = {};
int32_t last_catch_index = 4;
ACTOR_TRANSITION_SERVICES services = {};

float Now() { return GameTimer_GetRootSeconds(); }

// Without the service the word counts as clear, so the stall restart in
// Actor_CheckHalfCourtTimeouts still works.
int32_t OptionWordClear(int32_t side) { return services.is_option_word_clear ? services.is_option_word_clear(side) : 1; }

GAME_ACTOR* Holder() {
  GAME_ACTOR* h = Ball_GetCurrentBall()->holder;
  return h && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}

// A world z times this grows toward the basket the team attacks. With a factor of -1, z 300
// becomes -300, which is the team's backcourt.
float Dir(const TEAM_GAME_RECORD* team) { return static_cast<float>(Actor_GetAttackDirection(team)); }

// Squared distance on the floor to the basket the team attacks. Without an actor or physics it is
// the largest float, so such a player is not picked as nearest and counts as far away in the limit
// tests.
float BasketDistance2(const GAME_ACTOR* a, const TEAM_GAME_RECORD* team) {
  if (!a || !a->physics) return kNever;
  const float dx = a->physics->position[0];
  const float dz = a->physics->position[2] - Dir(team) * ACTOR_BASKET_Z;
  return dx * dx + dz * dz;
}

// Slots count from 1, so entry 0 is not handed out. A court slot outside 1..5 gives null, which
// callers must test.
TransitionSlot* SlotOf(const GAME_ACTOR* a) {
  const int32_t s = Actor_GetCourtSlot(a);
  return s >= 1 && s <= 5 ? &coordinator.slots[s] : nullptr;
}

// The target is a world position, unlike lane paths and trailer targets, which stay along the
// attack: with a direction of -1 it lies at z 701.04. A player already coming back keeps his entry
// and its target.
void PushOutlet(GAME_ACTOR* p) {
  if (Behavior_FindEntry(p, &Behavior_ComeBackForOutlet)) return;
  BEHAVIOR_OUTLET_PARAMS* o =
      Behavior_GetParams<BEHAVIOR_OUTLET_PARAMS>(Behavior_PushUnderPinned(p, &Behavior_ComeBackForOutlet));
  if (!o) return;
  o->target_x = p->physics ? p->physics->position[0] : 0.0f;
  o->target_z = kOutletZ * Dir(p->team);
  o->word = 0;
  o->flag = 1;
  o->word2 = 0;
}

// relative: the waypoints as offsets from the player's position, seen
// along the attack (x mirrored too except for the outside lanes).
void PushLane(GAME_ACTOR* p, int32_t kind, bool relative) {
  // A lane entry already on the stack is reused, not doubled; its kind and waypoints are replaced
  // and its progress starts over.
  BEHAVIOR_ENTRY* e = Behavior_FindEntry(p, &Behavior_RunLane);
  if (!e) e = Behavior_PushUnderPinned(p, &Behavior_RunLane);
  BEHAVIOR_LANE_PARAMS* l = Behavior_GetParams<BEHAVIOR_LANE_PARAMS>(e);
  if (!l) return;
  l->kind = kind;
  float px = 0.0f, pz = 0.0f;
  // Example for an outside lane: a player at x -700 whose z along the attack is -900 turns the
  // waypoint (-639, 609.6) into the offset (61, 1509.6).
  if (relative && p->physics) {
    const float d = Dir(p->team);
    pz = p->physics->position[2] * d;
    px = p->physics->position[0] * (kind == TRANSITION_LANE_LEFT || kind == TRANSITION_LANE_RIGHT ? 1.0f : d);
  }
  for (int32_t i = 0; i < 3; ++i) {
    l->path[i].x = Actor_TransitionLanes[kind].path[i].x - px;
    l->path[i].z = Actor_TransitionLanes[kind].path[i].z - pz;
  }
  l->progress = 0;
}

void PushTrailer(GAME_ACTOR* p, int32_t kind) {
  BEHAVIOR_TRAILER_PARAMS* t =
      Behavior_GetParams<BEHAVIOR_TRAILER_PARAMS>(Behavior_PushUnderPinned(p, &Behavior_RunTrailer));
  if (!t) return;
  std::copy(Actor_TransitionLanes[kind].spot, Actor_TransitionLanes[kind].spot + 4, t->target);
  // Keeps a trailer from being sent backwards: with a spot at z -105, a player already at 300
  // along the attack gets 300, while one at -600 gets -105.
  if (p->physics) t->target[2] = std::max(t->target[2], p->physics->position[2] * Dir(p->team));
}

// Turns the player's slot into behaviour entries, so the roles must be refreshed before this runs.
// Clearing the old stack is left to the caller. An outlet lock adds the come-back entry after the
// lane's, but not once the user has taken over.
void GiveKind(GAME_ACTOR* p, bool relative) {
  const TransitionSlot* s = SlotOf(p);
  if (!s) return;
  if (s->lane_kind >= TRANSITION_LANE_TRAIL && s->lane_kind <= TRANSITION_LANE_RIGHT)
    PushLane(p, s->lane_kind, relative);
  else if (s->lane_kind == TRANSITION_LANE_FIRST_TRAILER || s->lane_kind == TRANSITION_LANE_SECOND_TRAILER)
    PushTrailer(p, s->lane_kind);
  if (s->lock == TRANSITION_SLOT_OUTLET && !coordinator.user_takeover) PushOutlet(p);
}

// The order matters: the reset wipes the slots, the refresh fills in the lane kinds and the
// assignment reads them.
void Start(TEAM_GAME_RECORD* team) {
  Actor_ResetTransitionCoordinator();
  coordinator.run_state = TRANSITION_RUNNING;
  Actor_RefreshTransitionRoles(team, coordinator.option, 1);
  Actor_AssignLanes(team);
}

void EnterEarlyOffence(TEAM_GAME_RECORD* team) {
  TeamCoachRecord* r = team ? team->control : nullptr;
  if (!r) return;
  Actor_SetPossessionPhase(r, 2);
  r->play_done = 0;
  r->phase_time = Now();
  if (Actor_CanRunTransition()) Start(team);
  // After the start: its reset would otherwise zero the deadline and the
  // break would be given up on its first frame.
  Actor_ResetOptionTimer();
}

TEAM_GAME_RECORD* TeamOfRecord(const TeamCoachRecord* record) {
  for (int32_t side = 0; side < 2; ++side)
    if (TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side); t && t->control == record) return t;
  return nullptr;
}

}  // namespace transition_local

namespace TRL = transition_local;

TransitionCoordinator* Actor_GetTransitionCoordinator() { return &TRL::coordinator; }

int32_t Actor_GetSideCoachingChoice(int32_t side) {
  return TRL::services.side_coaching_choice ? TRL::services.side_coaching_choice(side) : 0;
}

int32_t Actor_IsCoachOptionWordClear(int32_t side) { return TRL::OptionWordClear(side); }

void Actor_SetTransitionServices(const ACTOR_TRANSITION_SERVICES* services) {
  // The table is copied, so the caller's need not outlive the call. Null restores the defaults:
  // option word clear and coaching choice 0.
  TRL::services = services ? *services : ACTOR_TRANSITION_SERVICES{};
}
const ACTOR_TRANSITION_SERVICES& Actor_GetTransitionServices() { return TRL::services; }

// ------------------------------------------------- coordinator record

float Actor_GetTransitionAggressiveness(const TEAM_GAME_RECORD* team) {
  if (!team) return 0.0f;
  // A coaching byte of 60 gives 0.6.
  const float setting = static_cast<float>(Actor_GetCoachingByte(team->side_index, 3)) * 0.01f;
  if (Rules_GetCurrentPeriod() < 4) return setting;
  const ACTOR_LATE_PLAN_ENTRY* plan =
      team->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(team->control->late_game_plan_entry) : nullptr;
  // From the fourth period on the late-game plan can override the setting: codes 1 and 2 give 0,
  // code 5 gives 1, and other codes or no plan leave it alone.
  const int32_t code = plan ? plan->code : 0;
  if (code == 1 || code == 2) return 0.0f;
  if (code == 5) return 1.0f;
  return setting;
}

// ------------------------------------------------- possession phases

int32_t Actor_SetPossessionPhase(TeamCoachRecord* record, int32_t phase) {
  if (!record) return 0;
  const float now = TRL::Now();
  const bool drill_off = CourtEval_IsDrillFlagSet(DRILL_FLAG_HALF_COURT);
  const bool kept = GameType_IsStarted() && !GameType_TestRuleBit(2, 3);
  int32_t written = 0;
  // A refused change keeps the old phase but still restarts phase_time below, so waits measured
  // from it begin anew. The return value tells the two cases apart.
  if (!drill_off && !kept) {
    // The hook runs while the record still holds phase 2, and on each accepted write from that
    // phase, even one that sets 2 again.
    if (record->phase == 2) {
      TRL::hook_stamp = now;
      MultiAnim_OnPossessionPhase(GameMode_GetPlayType());
    }
    record->phase = phase;
    written = 1;
  }
  record->phase_time = now;
  return written;
}

float Actor_GetPhaseHookStamp() { return TRL::hook_stamp; }

// ------------------------------------------------- lanes

void Actor_ReassignLane(GAME_ACTOR* player) {
  if (!player) return;
  Behavior_ClearStack(player);
  TRL::GiveKind(player, false);
}

void Actor_AssignLanes(TEAM_GAME_RECORD* team) {
  if (!team) return;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    // A running lane behaviour is kept and given its new kind.
    if (!Behavior_FindEntry(p, &Behavior_RunLane)) Behavior_ClearStack(p);
    TRL::GiveKind(p, false);
  }
}

void Actor_RefreshLanes(TEAM_GAME_RECORD* team) {
  if (!team || GameMode_IsLocalVariant2()) return;
  GAME_ACTOR* holder = TRL::Holder();
  // Roles freeze once the holder is within 609.6 of the basket: at a distance of 500, 250000 is
  // below 371612 and the lanes stay as they are.
  if (!holder || TRL::BasketDistance2(holder, team) < TRL::kFreezeRadius2) return;
  TransitionCoordinator& c = TRL::coordinator;
  int32_t before[6];
  for (int32_t s = 1; s <= 5; ++s) before[s] = c.slots[s].lane_kind;
  // Locks must go before the roles are refreshed, and before GiveKind could push another come-back
  // entry for a ball that has already passed the outlet area.
  if (holder->physics && holder->physics->position[2] * TRL::Dir(team) >= TRL::kOutletClearZ)
    for (int32_t s = 1; s <= 5; ++s)
      if (c.slots[s].lock == TRANSITION_SLOT_OUTLET) c.slots[s].lock = TRANSITION_SLOT_NONE;
  Actor_RefreshTransitionRoles(team, c.option, 0);
  for (int32_t s = 1; s <= 5; ++s) {
    // Only players whose kind changed are restarted, since clearing the stack throws away the
    // progress of a lane. They get waypoints relative to where they stand now.
    if (c.slots[s].lane_kind == before[s]) continue;
    GAME_ACTOR* p = Player_FindBySlot(team, s);
    if (!p) continue;
    Behavior_ClearStack(p);
    TRL::GiveKind(p, true);
  }
}

// ------------------------------------------------- the runners' tests

int32_t Actor_HasActiveRole(const GAME_ACTOR* actor) {
  const TransitionSlot* s = TRL::SlotOf(actor);
  if (!s || actor->team != Rules_GetState()->offence) return 0;
  // Pass orders count from 0: with an ordered_count of 2, orders 0 and 1 qualify and 2 does not.
  return s->lane_kind >= TRANSITION_LANE_LEFT && s->lane_kind <= TRANSITION_LANE_RIGHT &&
                 s->pass_order < TRL::coordinator.ordered_count
             ? 1
             : 0;
}

int32_t Actor_MayRunFastBreak(const GAME_ACTOR* player) {
  const TransitionSlot* s = TRL::SlotOf(player);
  if (!s || player->team != Rules_GetState()->offence) return 0;
  return (player->flags & 3u) == 0 && s->lock == TRANSITION_SLOT_NONE ? 1 : 0;
}

// ------------------------------------------------- starts

void Actor_StartTransition(TEAM_GAME_RECORD* team) {
  if (Actor_CanRunTransition()) TRL::Start(team);
}

void Actor_StartTransitionAfterRebound(GAME_ACTOR* rebounder) {
  TEAM_GAME_RECORD* team = rebounder ? rebounder->team : nullptr;
  if (!team || !Actor_CanRunTransition()) return;
  TransitionCoordinator& c = TRL::coordinator;
  // A run already under way keeps its slots and locks. From idle, the outlet lock is set after the
  // reset, which would wipe it, and before the roles and lanes that depend on it.
  if (c.run_state == TRANSITION_IDLE) {
    if (team->control) team->control->flags |= TEAM_COACH_FLAG_TURNOVER_START;
    Actor_ResetTransitionCoordinator();
    c.slots[1].lock = TRANSITION_SLOT_OUTLET;
  }
  c.run_state = TRANSITION_RUNNING;
  Actor_RefreshTransitionRoles(team, c.option, 0);
  Actor_AssignLanes(team);
  // Pushed after Actor_AssignLanes, which clears the stack of a player without a lane entry. A
  // rebounder who is himself the locked outlet comes back for the ball instead.
  const TransitionSlot* own = TRL::SlotOf(rebounder);
  if ((!own || own->lock != TRANSITION_SLOT_OUTLET) && !Behavior_FindEntry(rebounder, &Behavior_RunRebounder))
    Behavior_PushUnderPinned(rebounder, &Behavior_RunRebounder);
  // Arms the single end test in Actor_UpdateTransition; the reset above had set it to never.
  c.next_option_check = TRL::Now() + TRL::kOptionCheckAfterRebound;
}

void Actor_OnDefensiveRebound(GAME_ACTOR* rebounder) {
  if (!rebounder || rebounder->kind != ACTOR_KIND_PLAYER || Actor_GetCourtSlot(rebounder) <= 0) return;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  // The shooting side's early offence is over; a coordinator still running
  // belongs to it, not to a break of the rebounder's side.
  TEAM_GAME_RECORD* other = rebounder->team ? rebounder->team->opponent : nullptr;
  if (other && other->control && other->control->phase == 2) Actor_SetPossessionPhase(other->control, 0);
  // Leaves the coordinator idle, so the call below takes its fresh start with the outlet lock. A
  // side already in phase 2 keeps its own run.
  if (rebounder->team && rebounder->team->control && rebounder->team->control->phase != 2)
    Actor_ResetTransitionCoordinator();
  Actor_StartTransitionAfterRebound(rebounder);
}

void Actor_StartTransitionAfterSteal(GAME_ACTOR* ball_handler) {
  TEAM_GAME_RECORD* team = ball_handler ? ball_handler->team : nullptr;
  if (!team || GameType_TestRuleBit(2, 5)) return;
  if (GameMode_GetPlayType() == 3) {
    // Play type 3 lets only options 1, 2 and 4 through; for the others nothing below happens, not
    // even the turnover flag.
    const int32_t o = GameMode_GetPlayTypeOption();
    if (o != 1 && o != 2 && o != 4) return;
  }
  // The flag, like the two calls at the end, does not depend on whether a transition can run.
  if (team->control) team->control->flags |= TEAM_COACH_FLAG_TURNOVER_START;
  if (Actor_CanRunTransition()) TRL::Start(team);
  Actor_ClearGetBackRuns();
  Actor_PushDelayedStartBehaviours(team->opponent, 1);
}

GAME_ACTOR** Actor_GetAdvanceSpotHolders() { return TRL::spot_holders; }
int32_t Actor_GetLastCatchIndex() { return TRL::last_catch_index; }

void Actor_OnAdvanceCatch(GAME_ACTOR* passer, GAME_ACTOR* catcher) {
  TEAM_GAME_RECORD* team = catcher ? catcher->team : nullptr;
  if (!team || !team->control || team->control->phase != 1) return;
  // The inbounder taking the ball to throw it in is no catch of the advance.
  if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL && catcher == Actor_GetInbounder()) return;
  int32_t index = 4;
  for (int32_t i = 0; i < 4; ++i)
    if (TRL::spot_holders[i] == catcher) {
      index = i;
      break;
    }
  // Stored for unlisted catchers too, as 4. Only spot 3 ends the advance and opens the early
  // offence; the other spots keep it going.
  TRL::last_catch_index = index;
  if (index == 3) {
    TRL::EnterEarlyOffence(team);
    return;
  }
  // Any other catch: the passer's advance behaviour keeps the catcher.
  if (!passer || passer->team != team) return;
  BEHAVIOR_ENTRY* top = Behavior_GetTop(passer);
  if (top && top->row == &Behavior_AdvanceBall) Behavior_GetParams<BEHAVIOR_ADVANCE_PARAMS>(top)->receiver = catcher;
}

void Actor_EndBackcourtAdvance(TEAM_GAME_RECORD* team) {
  if (!team || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
  // An inbound that waits for the frontcourt keeps the advance going until
  // its spot lies in the inbounding team's front half.
  const RULES_STATE* rules = Rules_GetState();
  // With an attack direction of 1, an inbound spot at z -1000 keeps the advance going; with -1 the
  // product is 1000 and the early offence starts. A spot at exactly 0 still waits.
  if (team == rules->offence && team == rules->inbound_team && (rules->flags & TRL::kRuleWaitFrontcourt) &&
      !(rules->inbound_spot[2] * TRL::Dir(team) > 0.0f))
    return;
  TRL::EnterEarlyOffence(team);
}

// ------------------------------------------------- the run

int32_t Actor_UpdateTransition(TEAM_GAME_RECORD* team) {
  // One step of the run, giving 1 while it lasts and 0 on the step that ends it. The tests below
  // only set run_state to idle; the change to half court is made once, at the end.
  TransitionCoordinator& c = TRL::coordinator;
  const float now = TRL::Now();
  const bool variant2 = GameMode_IsLocalVariant2() != 0;
  GAME_ACTOR* holder = TRL::Holder();

  if (!c.user_takeover && !variant2 && holder) {
    const uint32_t buttons = holder->controller ? holder->controller->buttons : 0;
    if (buttons & TRL::kButtonsHeld) {
      if (!c.button_held) {
        c.button_held = 1;
        c.button_hold_start = now;
      } else if (now - c.button_hold_start > TRL::kButtonHold) {
        // Set before the locked player is reassigned, because GiveKind then leaves out the outlet
        // entry and he simply runs his lane. A press begun at 10.0 does nothing at 10.3 and takes
        // over at 10.5; a release in between starts the count again. The takeover lasts until the
        // coordinator is reset.
        c.user_takeover = 1;
        if (const int32_t s = Actor_FindLockedSlot())
          if (GAME_ACTOR* p = Player_FindBySlot(team, s)) Actor_ReassignLane(p);
      }
    } else {
      c.button_held = 0;
    }
  }

  const float a = Actor_GetTransitionAggressiveness(team);

  const int32_t before = c.option;
  c.option = Actor_ClassifyFastBreak();
  // When the option drops to 0, the player nearest the attacked basket starts his lane afresh. A
  // reset coordinator holds option 7, so a first classification as 0 counts as a drop as well.
  if (c.option == 0 && before != 0 && team) {
    GAME_ACTOR* nearest = nullptr;
    float best = TRL::kNever;
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p))
      if (const float d2 = TRL::BasketDistance2(p, team); d2 < best) {
        best = d2;
        nearest = p;
      }
    if (nearest) Actor_ReassignLane(nearest);
  }

  // The test is made once for each time it is armed, whatever its answer. Without a holder, or in
  // the excluded animation category, it stays due and is made on a later update.
  if (now > c.next_option_check && holder && Anim_GetStateCategory(holder) != TRL::kCategoryNoEndTest && !variant2) {
    if (Actor_ShouldEndTransition(c.option, team, a) == 1) c.run_state = TRANSITION_IDLE;
    c.next_option_check = TRL::kNever;
  }

  if (c.run_state == TRANSITION_RUNNING) {
    // The option timer picks the next state. The hold's end time is set only on the step that
    // enters holding, since a holding run no longer comes through this branch.
    c.run_state = Actor_UpdateOptionTimer(team, c.option, a);
    if (c.run_state == TRANSITION_HOLDING)
      Actor_StartTransitionHold(team);
    else if (!c.option_armed)
      Actor_RefreshLanes(team);
  } else if (c.run_state == TRANSITION_HOLDING && now > c.hold_until) {
    c.run_state = TRANSITION_IDLE;
  }

  const GAME_BALL* ball = Ball_GetCurrentBall();
  // A loose ball in the team's own backcourt ends the run in any state: z 300 with an attack
  // direction of -1 gives -300.
  if (ball->state == TRL::kBallLoose && ball->position[2] * TRL::Dir(team) < 0.0f) c.run_state = TRANSITION_IDLE;
  if (c.run_state != TRANSITION_IDLE) return 1;
  // The reset comes last and also drops locks and the user's takeover, so the next run starts from
  // nothing.
  Actor_StartHalfCourtPhase(0, 0);
  Actor_ResetTransitionCoordinator();
  return 0;
}

// ------------------------------------------------- half court

int32_t Actor_StartHalfCourtPhase(uint32_t play, int32_t value) {
  // A play of 0 means no called play and skips these checks. They stand before the first write, so
  // a rejected play leaves the phase and the running play untouched.
  if (play) {
    const uint32_t kind = Actor_GetPlayWordKind(play);
    if (kind == ACTOR_PLAY_KIND_ROW) {
      const PLAY_RECORD* row = Actor_GetPlayWordRow(play);
      if (!row) return 0;
      const bool inbound = (row->flags & PLAY_FLAGS_VARIANT) != 0;
      // A row marked as a variant is accepted only in the dead-ball state, and an unmarked row
      // only outside it.
      if (inbound != (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL)) return 0;
    } else if (kind != ACTOR_PLAY_KIND_SCRIPT) {
      return 0;
    }
  }
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  TeamCoachRecord* r = offence ? offence->control : nullptr;
  if (r) {
    r->play = play;
    r->play_value = value;
    r->play_word9 = r->follow_up = 0;
    r->play_end = 0;
    // The called play is stored even if the phase is refused, but its step and done mark are
    // cleared only when phase 3 was really written.
    if (Actor_SetPossessionPhase(r, 3)) {
      r->play_step = 0;
      r->play_done = 0;
    }
  }
  // The running set play is cleared even if the offence has no record, and the result is still 1.
  SetPlayState* run = Ball_GetSetPlayState();
  run->kind = 0;
  run->play = 0;
  run->start_time = TRL::Now();
  return 1;
}

void Actor_CheckHalfCourtTimeouts(TeamCoachRecord* record) {
  if (!record) return;
  // With less than 13.9 seconds left the finished mark is dropped and the stall test below still
  // runs. With more time the phase restarts without a play as soon as the holder is available;
  // until then the mark stays for a later call.
  if (record->play_done) {
    if (Actor_GetClockTimeLeft() < TRL::kPendingClock) {
      record->play_done = 0;
    } else if (Actor_IsBallHolderAvailable()) {
      Actor_StartHalfCourtPhase(0, 0);
      return;
    }
  }
  const TEAM_GAME_RECORD* team = TRL::TeamOfRecord(record);
  GAME_ACTOR* holder = TRL::Holder();
  // A restart for a stalled offence: over 4 seconds in the phase, over 15 left on the clock and
  // the holder more than 914.4 from the basket. The restart sets the offence's phase_time to now,
  // so the wait begins again.
  if (TRL::Now() - record->phase_time > TRL::kStallTime && !GameMode_IsLocalVariant2() && holder &&
      (record->flags & 3u) && team && TRL::OptionWordClear(team->side_index) &&
      Actor_GetClockTimeLeft() > TRL::kStallClock &&
      TRL::BasketDistance2(holder, Rules_GetState()->offence) > TRL::kStallDistance2)
    Actor_StartHalfCourtPhase(0, 0);
}

void Actor_EndEarlyOffencePhases() {
  for (int32_t side = 1; side >= 0; --side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    TeamCoachRecord* r = team ? team->control : nullptr;
    if (!r) continue;
    // The turnover mark is cleared for both sides, whatever their phase; the rest concerns only a
    // side in phase 2.
    r->flags &= ~TEAM_COACH_FLAG_TURNOVER_START;
    if (r->phase != 2) continue;
    // If the change is refused, the set play, the coach value and the coordinator all stay, so the
    // early offence goes on whole.
    if (Actor_SetPossessionPhase(r, 0)) {
      if (team == Rules_GetState()->offence) Actor_ClearSetPlay(team);
      r->coach_value = 0.0f;
      // The break ends with its phase: the next rebound or steal starts a
      // new one.
      Actor_ResetTransitionCoordinator();
    }
  }
}
