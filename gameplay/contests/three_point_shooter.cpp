// The three-point contest's players at work: the shooter at his racks, the
// home side's rebounders and rack runners, the meters' drawing and the
// rack block's shot timing.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/ball_reservations.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/rules/court/rules_court.h"

namespace three_point_shooter_local {

// Contestant control-hold bit of assist_flags: the helpers' updates renew it each frame and their
// exit clears it; Shoot clears it on the shooter as his shot goes out.
constexpr uint32_t kHoldControl = 0x80000u;
constexpr uint32_t kNotInPlay = COURTEVAL_BALL_ON_RACK_FLAG;
// Bit 31 of move_mask never stands for a ball, because Bit answers 0 from index 31 up. Code that
// empties or rebuilds a ball mask keeps this bit.
constexpr uint32_t kTopBit = 0x80000000u;
constexpr uint32_t kShotButton = 0x1u;
constexpr uint32_t kBurstButton = 0x4u;
constexpr uint32_t kTimingButton = 1u << 8;
constexpr uint32_t kRunButton = 0x20u;
constexpr uint32_t kGrabButtons = 0x100u | 0x200u;
constexpr int32_t kShootMove = 17;
constexpr int32_t kHoldMove = 2;
constexpr int32_t kShotEntry = 1;
constexpr int32_t kShotEntryB = 8;
constexpr float kShotEntryFull = 0.9f;
constexpr int32_t kBusyCategory = 0x22;
constexpr float kSteerTolerance = 60.96f;
constexpr float kWalkStick = 0.41f;
constexpr float kRunStick = 1.0f;
constexpr int32_t kReleaseEvent = 19;
constexpr float kReleasedResult = 0.8f;

constexpr float kReboundSpeed = 0.635f;
constexpr float kReboundTolerance = 30.48f;
constexpr float kInPlace = 36.576f;
// Together with kInPlace this makes a dead band: a rebounder settles within 36.576 of his spot and
// is sent back only beyond 304.8. At 100 he stays if settled and keeps walking if not.
constexpr float kOutOfPlace = 304.8f;
constexpr float kRunnerReach = 457.2f;
constexpr float kLaneOffset = 304.8f;
constexpr int32_t kReboundChaseMode = 5;
constexpr int32_t kReboundIdleCategories[] = {31, 34, 38, 47, 52};
// The same two categories as kRunnerBusyA (0x11) and kRunnerRackCategory (0x3b): a runner in
// either gets no pass, so keep the pairs in step.
constexpr int32_t kRunnerCatchCategories[] = {17, 59};
constexpr float kRunnerSpeed = 0.41f;
constexpr float kRunnerTolerance = 15.24f;
constexpr float kRunnerNudge = 0.05f;
constexpr int32_t kRunnerBusyA = 0x11;
constexpr int32_t kRunnerRackCategory = 0x3b;
constexpr float kBasket[4] = {0.0f, 0.0f, 1274.445f, 1.0f};

constexpr uint32_t kFrameColour = 0xff00ff00u;
constexpr uint32_t kBarColour = 0xffff0000u;
constexpr int32_t kBurstIcon = 2;  // button 0x4's icon
constexpr float kIconSize = 2.0f;

// The one rack block, shared by the rack scenes, the palettes and the shot timing. The renderer
// services get pointers into its palettes, so it has to stay at a fixed address.
ThreePointRackBlock block{};

// Entries of this table may be null, so each call through it here is preceded by a test.
const CONTEST_FLOW_SERVICES& S() { return GameType_GetContestFlowServices(); }
ThreePointFlow& Flow() { return *GameType_GetThreePointFlow(); }
float Now() { return GameTimer_GetRootSeconds(); }
float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
// Linear between the two ends: for 0.02 .. 0.08 a random value of 0.5 gives 0.05 s.
float Delay(const float range[2]) { return range[0] + (range[1] - range[0]) * Random(); }
bool Shooting() { return Flow().state == THREE_POINT_STATE_SHOOTING; }

bool IsHuman(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
uint32_t Pressed(const GAME_ACTOR* a) {
  if (!IsHuman(a) || !S().Online_GetInputPressed) return 0;
  return S().Online_GetInputPressed(a->controller->user_slot);
}
void Hold(GAME_ACTOR* a, int32_t on) {
  if (S().Anim_HoldActorState) S().Anim_HoldActorState(a, on);
}
// An actor without an animation state counts as category -1, which is in neither list, so the
// answer is false.
bool InCategory(const GAME_ACTOR* a, const int32_t* first, const int32_t* last) {
  const int32_t c = a && a->anim_state ? Anim_GetStateCategory(a) : -1;
  return std::find(first, last, c) != last;
}
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float Planar(const float* p, const float* q) { return Util_Hypot(p[0] - q[0], p[2] - q[2]); }
GAME_BALL* Held(const GAME_ACTOR* a) { return GameType_GetHeldBall(a); }
// Ball 7 gives 0x80. Null or an index outside 0..30 gives 0, so or-ing it in changes nothing and
// testing against it fails.
uint32_t Bit(const GAME_BALL* b) { return b && b->index >= 0 && b->index < 31 ? 1u << b->index : 0u; }
// The basket the contest shoots at: the offence's.
void Basket(float out[4]) {
  std::copy(kBasket, kBasket + 4, out);
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  // The basket lies at z 1274.445, or at -1274.445 when the home side attacks the negative end.
  // Without a home record the positive end stands.
  if (home && Actor_GetAttackDirection(home) < 0) out[2] = -out[2];
}
GAME_ACTOR* HomeSlot(int32_t slot) {
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  for (GAME_ACTOR* a = home ? home->first_player : nullptr; a; a = Actor_GetNextTeammate(a))
    if (Actor_GetCourtSlot(a) == slot) return a;
  return nullptr;
}

// ------------------------------------------------- the shooter

struct SHOOT_PARAMS {
  // Gate for both grabbing and shooting. Only WalkToRack sets it; going beyond 182.88 empty-handed
  // or shooting a ball clears it.
  int32_t at_rack;
  // One timer serves the grab delay and then the release delay, so each user must put it back to
  // -1 or the next delay would never be drawn.
  float timer;  // -1 none
  int32_t reserved;  // ball number, -1 none
};

// The burst meter between racks: armed on first use, a press of 0x4 adds
// to it, the blink runs.
void RunBurst(GAME_ACTOR* a) {
  if (!IsHuman(a)) return;
  // Arming comes first so that a press in the same frame counts on a meter that is already
  // anchored.
  GameType_ArmBurst(a, Now());
  if (Pressed(a) & kBurstButton) GameType_PressBurst();
  GameType_StepBurstBlink(Now(), GameTimer_GetLastStep());
}

// Steps 7's walk: 1 when the update ends here.
bool WalkToRack(GAME_ACTOR* a, SHOOT_PARAMS* p, const float rack[4], float d) {
  // The stick depends on the distance: up to 36.576 he has arrived, up to 91.44 he walks at 0.41,
  // up to 249.936 he keeps what the steering left, and beyond that the burst (human) or the eased
  // value (computer) replaces it.
  ACTOR_CONTROLLER* c = a->controller;
  // Takes back the run button that ShootUpdate sets at the start of every update, so it stays down
  // only when this walk is skipped.
  c->buttons &= ~kRunButton;
  GameType_ArmRhythm(Now());
  if (d <= THREE_POINT_SHOOT_TUNING.at_rack) {
    p->at_rack = 1;
    // An emptied burst keeps a full meter from carrying over into the run to the next rack.
    GameType_GetBurst()->burst = 0.0f;
    return false;
  }
  Rules_SteerActorTo(a, rack, Shooting() ? kRunStick : kWalkStick, kSteerTolerance);
  if (d <= THREE_POINT_SHOOT_TUNING.near) {
    c->stick_magnitude = kWalkStick;
  } else if (d > THREE_POINT_SHOOT_TUNING.approach) {
    // A computer's steered stick is raised by 0.41 and capped: 0.41 becomes 0.82, and 0.7 becomes
    // 1.
    const float eased = std::min(kRunStick, c->stick_magnitude + kWalkStick);
    // A human's far stick is the burst itself: two presses of 0.25 give 0.5, and no press leaves
    // him standing.
    c->stick_magnitude = IsHuman(a) ? GameType_GetBurst()->burst : eased;
    if (IsHuman(a) && GameType_GetBurst()->burst >= 1.0f) {
      if (!Shooting()) return true;
      // ShootUpdate clears this bit at its start, so it has to be set again in each update with a
      // full burst.
      c->buttons |= kShotButton;
    }
  }
  return false;
}

void Grab(GAME_ACTOR* a, SHOOT_PARAMS* p, GAME_BALL* cursor) {
  // ShootUpdate also gets here while the shooter is still walking, with the button pressed or the
  // delay over. This test is what stops a ball being taken from a distance.
  if (!p->at_rack) return;
  if (S().MultiAnim_TakeBall) S().MultiAnim_TakeBall(a, cursor, 0, 1.0f);
  // Cleared so that Shoot draws a release delay of its own instead of finding the expired grab
  // delay.
  p->timer = -1.0f;
  if (IsHuman(a)) GameType_SampleRhythm(Now());
  GameType_GetBurst()->armed = 0;
  // Auto-grab is good for one ball; the presses must be made again to earn the next.
  GameType_GetBurst()->auto_grab = 0;
}

// Runs in each update in which the shooter stands at the rack with the current ball, until his
// shot input or delay lets the shot go. Up to then it holds him still with move 2.
void Shoot(GAME_ACTOR* a, SHOOT_PARAMS* p, GAME_BALL* ball) {
  ACTOR_CONTROLLER* c = a->controller;
  c->stick_magnitude = 0.0f;
  c->requested_move = kHoldMove;
  const TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  // Puts the ball in every home player's mask, which is how the rebounders learn what to chase.
  // Or-ing it in makes the repeats while he waits harmless.
  for (GAME_ACTOR* h = home ? home->first_player : nullptr; h; h = Actor_GetNextTeammate(h)) h->move_mask |= Bit(ball);
  if (IsHuman(a)) {
    const int32_t slot = c->user_slot;
    const float entry = S().Presentation_GetSlotEntryFloatAt ? S().Presentation_GetSlotEntryFloatAt(slot, kShotEntry) : 0.0f;
    const int32_t active = S().Presentation_IsSlotEntryActive ? S().Presentation_IsSlotEntryActive(slot, kShotEntryB) : 0;
    // Either input is enough: entry 1 at 0.9 or more, or entry 8 active. A missing service reads
    // as 0 and so never shoots.
    if (entry >= kShotEntryFull || active) {
      MultiAnim_RequestMove(a, kShootMove, 0);
      c->assist_flags &= ~kHoldControl;
      // He must pass through WalkToRack again before another grab or shot.
      p->at_rack = 0;
    }
    return;
  }
  // Drawn once, on the first update with the ball. With 0.05 drawn at 10.00 the shot goes in the
  // first update at or after 10.05.
  if (p->timer < 0.0f) p->timer = Now() + Delay(THREE_POINT_SHOOT_TUNING.release_delay);
  if (Now() < p->timer) return;
  c->assist_flags &= ~kHoldControl;
  Behavior_WriteRequestedMove(c, kShootMove);
  p->timer = -1.0f;
  p->at_rack = 0;
}

// Outside the shooting state this only marks the rack, keeps the reservation and walks him there;
// grabbing and shooting need that state. The neutral controls come first, so an early return
// leaves no stale stick or shot button. Every path answers BEHAVIOR_STAY, so the update never ends
// the behaviour itself.
int32_t ShootUpdate(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<SHOOT_PARAMS*>(params);
  ACTOR_CONTROLLER* c = a->controller;
  if (!c || !a->physics) return BEHAVIOR_STAY;
  // 1.
  c->stick_magnitude = 0.0f;
  c->buttons = (c->buttons & ~kShotButton) | kRunButton;
  Hold(a, 1);
  // 2.
  GAME_BALL* cursor = Flow().ball_cursor;
  if (!cursor) {
    c->buttons &= ~kRunButton;
    // With no ball left to shoot, his mask lets go of every ball.
    a->move_mask &= kTopBit;
    return BEHAVIOR_STAY;
  }
  // 3.
  const int32_t r = std::clamp(GameType_GetRackIndex(cursor), 0, THREE_POINT_RACKS - 1);
  GameType_MarkRackInPlay(r);
  const float* rack = CourtEval_GetContestRecord()->rack_spots[r];
  const float d = Planar(Pos(a), rack);
  GAME_BALL* held = Held(a);
  // 4.
  if (d > THREE_POINT_SHOOT_TUNING.leave && !held) {
    if (Shooting()) RunBurst(a);
    p->at_rack = 0;
    Actor_ReleaseReservedBall(p->reserved);
    p->reserved = -1;
  } else if (p->reserved < 0) {
    p->reserved = Actor_ReserveNearestBall(rack, THREE_POINT_SHOOT_TUNING.near);
  }
  // 5.
  if (Anim_GetStateCategory(a) == kBusyCategory || MultiAnim_IsBusy(a)) return BEHAVIOR_STAY;
  // 6.
  if (Shooting()) a->move_mask = (a->move_mask & kTopBit) | Bit(cursor);
  // 7.
  if (!p->at_rack && WalkToRack(a, p, rack, d)) return BEHAVIOR_STAY;
  if (!Shooting()) return BEHAVIOR_STAY;
  // 8.
  GAME_BALL* current = Ball_GetCurrentBall();
  // Asks about the court's current ball, not merely about a ball in his hands: while that ball is
  // not his, he is still grabbing.
  if (!current || current->holder != a) {
    // Started for humans as well, and while still walking. A delay that ran out on the way lets an
    // automatic grab happen on the very update he arrives.
    if (p->timer < 0.0f) p->timer = Now() + Delay(THREE_POINT_SHOOT_TUNING.grab_delay);
    const bool automatic = !IsHuman(a) || THREE_POINT_SHOOT_TUNING.auto_grab || GameType_GetBurst()->auto_grab;
    const bool grab = automatic ? Now() >= p->timer : (Pressed(a) & kGrabButtons) != 0;
    if (grab) Grab(a, p, cursor);
    return BEHAVIOR_STAY;
  }
  // 9.
  if (p->at_rack) Shoot(a, p, current);
  return BEHAVIOR_STAY;
}

// Gives back what the updates hold: the reservation, the run button and the animation hold.
// Without it the ball would stay reserved after the behaviour is gone.
void ShootExit(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<SHOOT_PARAMS*>(params);
  Actor_ReleaseReservedBall(p->reserved);
  p->reserved = -1;
  if (a->controller) a->controller->buttons &= ~kRunButton;
  Hold(a, 0);
}

// ------------------------------------------------- the rebounders and runners

struct SPOT_PARAMS {
  float spot[4];
  // A latch: while set, the helper is not steered to his spot. Rebounders lose it through distance
  // or by holding a ball, runners through a busy or racking clip.
  int32_t in_place;
};

bool BallInTheAir() {
  for (const GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next)
    if (b->state == 5 || b->state == 6) return true;
  return false;
}

// Balls are tried in list order and the first chase accepted ends the search. Held balls are
// passed over even when their bit is set.
void ChaseMaskedBalls(GAME_ACTOR* a) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (!(a->move_mask & Bit(b)) || b->holder) continue;
    if (b->state == 0 || b->state == 2 || b->state == 4 || b->state == 7 || b->state == 8)
      if (Rules_TryChaseLooseBall(a, b, kReboundChaseMode)) return;
  }
}

// Toward the runner, kept off the shooter's line to the basket.
void RunTowardRunner(GAME_ACTOR* a, const GAME_ACTOR* runner) {
  float target[4] = {Pos(runner)[0], 0.0f, Pos(runner)[2], 1.0f};
  const GAME_ACTOR* shooter = Flow().shooter;
  if (shooter && shooter->physics) {
    float basket[4];
    Basket(basket);
    const float lx = basket[0] - Pos(shooter)[0], lz = basket[2] - Pos(shooter)[2];
    const float len = Util_Hypot(lx, lz);
    // With the shooter exactly under the basket there is no line and no normal, and the division
    // below would be by zero.
    if (len > 0.0f) {
      const float nx = -lz / len, nz = lx / len;
      // Signed distance of the target from the line through shooter and basket, measured along the
      // unit normal.
      const float off = (target[0] - Pos(shooter)[0]) * nx + (target[2] - Pos(shooter)[2]) * nz;
      if (std::fabs(off) < kLaneOffset) {
        // Moves the target sideways to 304.8 from the line on the side it is already on. Shooter
        // at the origin, basket at z 1000, target at x 100: the normal is (-1, 0), off -100, push
        // -204.8, and x becomes 304.8.
        const float push = (off < 0.0f ? -kLaneOffset : kLaneOffset) - off;
        target[0] += push * nx;
        target[2] += push * nz;
      }
    }
  }
  Rules_SteerActorTo(a, target, kReboundSpeed, kReboundTolerance);
}

// Empty-handed he chases and returns to his spot; with a ball he closes to 457.2 of the slot-4
// runner and passes. Each update decides afresh, so a pass that is not possible yet is simply
// tried again.
int32_t ReboundUpdate(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<SPOT_PARAMS*>(params);
  if (!a->controller || !a->physics) return BEHAVIOR_STAY;
  GameType_HoldContestantControl(a, kHoldControl);
  Hold(a, 1);
  if (MultiAnim_IsBusy(a) || InCategory(a, std::begin(kReboundIdleCategories), std::end(kReboundIdleCategories)))
    return BEHAVIOR_STAY;
  GAME_BALL* ball = Held(a);
  const float from_spot = Planar(Pos(a), p->spot);
  if (!ball) {
    ChaseMaskedBalls(a);
    if (from_spot > kOutOfPlace) p->in_place = 0;
    if (!p->in_place) {
      Rules_SteerActorTo(a, p->spot, kReboundSpeed, kReboundTolerance);
      if (from_spot <= kInPlace) p->in_place = 1;
    }
    return BEHAVIOR_STAY;
  }
  // Sends him back to his spot after the hand-over even if he ends within the 304.8 that would
  // otherwise count as in place.
  p->in_place = 0;
  GAME_ACTOR* runner = HomeSlot(4);
  // Without a slot-4 runner he keeps the ball and is not steered.
  if (!runner || !runner->physics) return BEHAVIOR_STAY;
  if (Planar(Pos(a), Pos(runner)) > kRunnerReach) {
    RunTowardRunner(a, runner);
    return BEHAVIOR_STAY;
  }
  // The runner must be empty-handed and not in a catching or racking clip, and no ball on the
  // court may be in state 5 or 6.
  if (!Held(runner) && !BallInTheAir() &&
      !InCategory(runner, std::begin(kRunnerCatchCategories), std::end(kRunnerCatchCategories)))
    Behavior_RequestPass(a, runner, 0);
  return BEHAVIOR_STAY;
}

// Serves both helper rows; it leaves the parameters alone, so it fits either behaviour.
void ReboundExit(GAME_ACTOR* a, void*) {
  if (a->controller) a->controller->assist_flags &= ~kHoldControl;
  Hold(a, 0);
}

int32_t RunnerUpdate(GAME_ACTOR* a, void* params) {
  auto* p = static_cast<SPOT_PARAMS*>(params);
  if (!a->controller || !a->physics) return BEHAVIOR_STAY;
  GameType_HoldContestantControl(a, kHoldControl);
  Hold(a, 1);
  const int32_t category = a->anim_state ? Anim_GetStateCategory(a) : -1;
  if (category == kRunnerBusyA || category == kRunnerRackCategory) {
    // After either clip he checks his distance again and walks back if it moved him off his spot.
    p->in_place = 0;
    if (category == kRunnerRackCategory) {
      // With no ball in hand the bit is 0 and the masks below stay as they are.
      const uint32_t bit = Bit(Held(a));
      const TEAM_GAME_RECORD* away = Player_GetTeamGameRecord(1);
      for (GAME_ACTOR* o = away ? away->first_player : nullptr; o; o = Actor_GetNextTeammate(o)) o->move_mask &= ~bit;
    }
    return BEHAVIOR_STAY;
  }
  if (GAME_BALL* ball = Held(a)) {
    float spot[4];
    CourtEval_GetMarkerPoint(spot);
    GameType_PlayRackBall(a, ball, spot);
  }
  // Comes after the racking request, so a runner standing on his spot still racks a ball he holds.
  if (p->in_place) return BEHAVIOR_STAY;
  if (Planar(Pos(a), p->spot) <= kRunnerTolerance) {
    p->in_place = 1;
    return BEHAVIOR_STAY;
  }
  // Steering may report arrival while he is still more than 15.24 away. Each such update then
  // closes 5 % of the gap (20 becomes 19) until the distance test above settles him.
  if (Rules_SteerActorTo(a, p->spot, kRunnerSpeed, kRunnerTolerance) == RULES_STEER_ARRIVED) {
    a->physics->position[0] += kRunnerNudge * (p->spot[0] - Pos(a)[0]);
    a->physics->position[2] += kRunnerNudge * (p->spot[2] - Pos(a)[2]);
  }
  return BEHAVIOR_STAY;
}

}  // namespace three_point_shooter_local

namespace TPS = three_point_shooter_local;

// Filled by position, so the values must follow the field order of ThreePointShootTuning; a field
// inserted there shifts every value after it.
const ThreePointShootTuning THREE_POINT_SHOOT_TUNING = {
    36.576f, 182.88f, 91.44f, 249.936f, 1.3f, 0, {0.02f, 0.08f}, {0.02f, 0.08f}, 0.2f, 0.25f, 0.2f,
    {300.0f, 340.0f, 100.0f, 200.0f}, 5.0f};

// The row's address is its identity: pushing it and looking it up in GameType_IsShooterAtRack must
// use this same object.
const BEHAVIOR_DESC GameType_ShooterShoot = {TPS::ShootUpdate, TPS::ShootExit, 0, &GameType_ShooterShoot};
// The home helpers are the contest's defence: the defence bit keeps the
// live-play defence reset from replacing their rows.
const BEHAVIOR_DESC GameType_Rebounder = {TPS::ReboundUpdate, TPS::ReboundExit, BEHAVIOR_ROW_DEFENCE,
                                          &GameType_Rebounder};
const BEHAVIOR_DESC GameType_RackRunner = {TPS::RunnerUpdate, TPS::ReboundExit, BEHAVIOR_ROW_DEFENCE,
                                           &GameType_RackRunner};

void GameType_PushShooterShoot(GAME_ACTOR* shooter) {
  if (auto* p = Behavior_GetParams<TPS::SHOOT_PARAMS>(Behavior_Push(shooter, &GameType_ShooterShoot))) {
    p->at_rack = 0;
    // Zero would not do for these two: a timer of 0 counts as already running, and a reservation
    // of 0 names ball 0.
    p->timer = -1.0f;
    p->reserved = -1;
  }
}

// Answers 0 for a null actor or one without the behaviour, and also from the moment a shot is let
// go until WalkToRack counts him as arrived again.
int32_t GameType_IsShooterAtRack(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = actor ? Behavior_FindEntry(actor, &GameType_ShooterShoot) : nullptr;
  const TPS::SHOOT_PARAMS* p = Behavior_GetParams<TPS::SHOOT_PARAMS>(e);
  return p && p->at_rack ? 1 : 0;
}

void GameType_PushContestHelper(GAME_ACTOR* actor, const BEHAVIOR_DESC* row) {
  if (!actor || !actor->physics) return;
  if (auto* p = Behavior_GetParams<TPS::SPOT_PARAMS>(Behavior_Push(actor, row))) {
    // His place at this moment becomes his spot, so he must be positioned before the push.
    std::copy(actor->physics->position, actor->physics->position + 4, p->spot);
    p->in_place = 1;
  }
  // A helper chases only the balls the shooter's shots hand him.
  actor->move_mask &= TPS::kTopBit;
}

// Rack 2 leaves balls 10 to 14 in play. A number that no ball's rack matches takes every ball out.
// The shooter's update repeats the call, so the flags follow the ball cursor.
void GameType_MarkRackInPlay(int32_t rack) {
  for (GAME_BALL* b = Ball_GetFirstBall(); b; b = b->next) {
    if (GameType_GetRackIndex(b) == rack) {
      b->flags &= ~TPS::kNotInPlay;
    } else {
      b->flags |= TPS::kNotInPlay;
    }
  }
}

void GameType_PlayRackBall(GAME_ACTOR* actor, GAME_BALL* ball, const float spot[4]) {
  if (TPS::S().MultiAnim_PlayRackBall) TPS::S().MultiAnim_PlayRackBall(actor, ball, spot);
}

void GameType_DrawShooterMeters() {
  if (!GameType_IsThreePointContest()) return;
  const ThreePointBurst& b = *GameType_GetBurst();
  if (b.armed && b.blink_on && TPS::S().CourtEval_DrawButtonIcon)
    TPS::S().CourtEval_DrawButtonIcon(b.anchor, TPS::kBurstIcon, TPS::kIconSize, 0, 0, 0);
  const ThreePointRhythm& r = *GameType_GetRhythm();
  if (!r.visible) return;
  // Stored as x0, x1, y0, y1 but drawn as x0, y0, x1, y1, hence the crossed indices below.
  const float* m = THREE_POINT_SHOOT_TUNING.meter;
  if (TPS::S().GameText_DrawFrame) TPS::S().GameText_DrawFrame(m[0], m[2], m[1], m[3], TPS::kFrameColour);
  // A value of 0 to 5 maps onto 100 to 200: 2.5 ends the bar at 150, and more than 5 stays at 200.
  // A value of 0 gives no height and no bar is drawn.
  const float top = std::clamp(m[2] + (m[3] - m[2]) / THREE_POINT_SHOOT_TUNING.meter_full * r.value, m[2], m[3]);
  if (TPS::S().GameText_FillRect && top > m[2]) TPS::S().GameText_FillRect(m[0], m[2], m[1], top, TPS::kBarColour);
}

const uint32_t THREE_POINT_RACK_COLOUR_PARTS[THREE_POINT_RACKS] = {
    "kz_contest_rack_colour_0"_kzhash, "kz_contest_rack_colour_1"_kzhash, "kz_contest_rack_colour_2"_kzhash,
    "kz_contest_rack_colour_3"_kzhash, "kz_contest_rack_colour_4"_kzhash};

namespace three_point_shooter_local {
THREE_POINT_RACK_SERVICES rack_services{};
void* Find(uint32_t name_hash) {
  return rack_services.Resource_Find ? rack_services.Resource_Find(name_hash) : nullptr;
}
ThreePointRackScene Fetch(uint32_t scene, uint32_t part, uint32_t model) {
  return {Find(scene), Find(part), Find(model)};
}
// Rounds to nearest: 0.5 gives 128. The clamp keeps the result within one byte, so the shifts in
// Fill cannot run into a neighbouring channel.
uint32_t Byte(float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
// A palette of one colour: every entry the colour as RGBA bytes.
void Fill(uint32_t* palette, const float colour[4]) {
  // Red is the lowest byte: (1, 0.5, 0, 1) packs to 0xff0080ff.
  const uint32_t packed = Byte(colour[0]) | Byte(colour[1]) << 8 | Byte(colour[2]) << 16 | Byte(colour[3]) << 24;
  std::fill(palette, palette + THREE_POINT_PALETTE_WORDS, packed);
}
bool PartColour(void* scene, uint32_t part, float out[4]) {
  const bool found =
      scene && rack_services.Gfx_GetScenePartColour && rack_services.Gfx_GetScenePartColour(scene, part, out);
  if (!found) std::fill(out, out + 4, 1.0f);
  // Forced for found colours too, so the packed alpha is 255 whatever the part holds.
  out[3] = 1.0f;
  return found;
}
}  // namespace three_point_shooter_local

void GameType_SetRackServices(const THREE_POINT_RACK_SERVICES* services) {
  // Install the services before GameType_LoadRackScenes: the scenes and colours are looked up only
  // there, and a later change does not fetch them again.
  TPS::rack_services = services ? *services : THREE_POINT_RACK_SERVICES{};
}
const THREE_POINT_RACK_SERVICES& GameType_GetRackServices() { return TPS::rack_services; }

void GameType_LoadRackScenes() {
  // Wipes the set-up mark and the shot timing too, so GameType_SetRackBlockReady has to come after
  // this call.
  TPS::block = ThreePointRackBlock{};
  ThreePointRackBlock& b = TPS::block;
  b.racks = TPS::Fetch(THREE_POINT_RACK_SCENE, THREE_POINT_RACK_PALETTE_PART, THREE_POINT_RACK_SECOND_MODEL);
  b.money = TPS::Fetch(THREE_POINT_MONEY_RACK_SCENE, THREE_POINT_MONEY_RACK_PALETTE_PART,
                       THREE_POINT_MONEY_RACK_SECOND_MODEL);
  for (int32_t r = 0; r < THREE_POINT_RACKS; ++r) {
    TPS::PartColour(b.racks.scene, THREE_POINT_RACK_COLOUR_PARTS[r], b.colours[r]);
    TPS::Fill(b.palettes[r], b.colours[r]);
  }
  float money[4];
  TPS::PartColour(b.money.scene, THREE_POINT_MONEY_RACK_PALETTE_PART, money);
  TPS::Fill(b.money_palette, money);
}

void GameType_ApplyRackPalettes() {
  ThreePointRackBlock& b = TPS::block;
  // The racks and the money rack are applied independently, so one can be missing without stopping
  // the other. The instance number is the rack number.
  if (!TPS::rack_services.Gfx_SetPartInstancePalette) return;
  if (b.racks.scene && b.racks.palette_part)
    for (int32_t r = 0; r < THREE_POINT_RACKS; ++r)
      TPS::rack_services.Gfx_SetPartInstancePalette(b.racks.scene, b.racks.palette_part, r, b.palettes[r]);
  if (b.money.scene && b.money.palette_part)
    TPS::rack_services.Gfx_SetPartInstancePalette(b.money.scene, b.money.palette_part, 0, b.money_palette);
}

void GameType_SubmitRackPalettes() {
  ThreePointRackBlock& b = TPS::block;
  // Unlike the apply step, a missing rack scene stops the money rack's palette as well.
  if (!b.racks.scene || !TPS::rack_services.Gfx_SubmitPartPalette) return;
  if (b.racks.palette_part)
    for (int32_t r = 0; r < THREE_POINT_RACKS; ++r)
      TPS::rack_services.Gfx_SubmitPartPalette(b.racks.palette_part, r, b.palettes[r]);
  if (b.money.scene && b.money.palette_part)
    TPS::rack_services.Gfx_SubmitPartPalette(b.money.palette_part, 0, b.money_palette);
}

// A caller that feeds the answer back in counts down to 1, submits, and then applies at 0 from
// there on. Before the set-up nothing is drawn from the block and stage 0 answers -1.
int32_t GameType_StepRackStage(int32_t stage) {
  if (!TPS::block.set_up) return stage - 1;
  if (stage == 0) {
    GameType_ApplyRackPalettes();
    return 0;
  }
  if (stage == 1) {
    GameType_SubmitRackPalettes();
    return 0;
  }
  return stage - 1;
}

void GameType_GetBallRackColour(float out[4], const GAME_BALL* ball) {
  const int32_t r = GameType_GetRackIndex(ball);
  if (r < 0 || r >= THREE_POINT_RACKS) {
    std::fill(out, out + 4, 1.0f);
    return;
  }
  // Read from the block, so GameType_LoadRackScenes must have filled it first.
  std::copy(TPS::block.colours[r], TPS::block.colours[r] + 4, out);
}

ThreePointRackBlock* GameType_GetRackBlock() { return &TPS::block; }
void GameType_SetRackBlockReady() { TPS::block.set_up = 1; }
void GameType_ReleaseRackScenes() {
  // The palettes are let go before the block is cleared, and only if it was set up. A second call
  // finds the mark gone and releases nothing twice.
  if (TPS::rack_services.Gfx_ReleasePalette && TPS::block.set_up) {
    for (const uint32_t* palette : TPS::block.palettes) TPS::rack_services.Gfx_ReleasePalette(palette);
    TPS::rack_services.Gfx_ReleasePalette(TPS::block.money_palette);
  }
  TPS::block = ThreePointRackBlock{};
  // The contest's court record ends with its match: the next contest sets
  // its racks up again.
  CourtEval_ClearContestRecords();
}

void GameType_StartShotTiming(GAME_ACTOR* actor) {
  if (!TPS::block.set_up || !TPS::IsHuman(actor)) return;
  ThreePointShotTiming& t = TPS::block.timing;
  t.result = FLT_MAX;
  t.start = TPS::Now();
  // Reads the clip the actor has started, so the call belongs after the clip's start; before it,
  // the times would be an earlier clip's or none.
  const ANIM_CLIP* clip = actor->anim_state ? actor->anim_state->started_clip : nullptr;
  float at = clip ? Anim_GetEventTime(clip, TPS::kReleaseEvent) : 0.0f;
  // A negative event time means the clip lacks the event. Start 12.0 with the event at 0.4 gives
  // target 12.4; without it a 1.1 s clip gives 13.1, and no clip at all gives the start itself.
  if (at < 0.0f) at = clip ? clip->duration : 0.0f;
  t.target_release = t.start + at;
  t.release = -1.0f;
  t.armed = 1;
  // Sampled once at the start; pressing or letting go later in the shot does not change it.
  t.button = actor->controller->buttons & TPS::kTimingButton ? 1 : 0;
}

void GameType_MarkShotRelease(GAME_ACTOR* actor) {
  ThreePointShotTiming& t = TPS::block.timing;
  // Without an actor the release time stays as it was, -1 after a fresh start, though the result
  // still changes.
  if (actor) t.release = TPS::Now();
  t.result = TPS::kReleasedResult;
}
