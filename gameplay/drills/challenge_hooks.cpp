/*
 * Runs challenge attempts through the drill hooks: installing puts these functions into the court
 * evaluation's hook slots, which report shots, steals and restarts. Callbacks score into the drill
 * record, while the per-frame update watches clock, stage and record and advances the stage when
 * the challenge ends. Both meet in the shared hook state: a scored event may set attempt_over, and
 * the update then asks for the play stop. The shot, steal and foul callbacks ask the input guard
 * before scoring, so events between attempts do not count. The end hook zeroes the state for the
 * next drill.
 */
#include "gameplay/drills/challenge_hooks.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_scoring.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/drills/rebound_challenges.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/control_handover.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

namespace challenge_hooks_local {

CHALLENGE_HOOK_SERVICES services = {};

ChallengeHookState& H() { return *GameType_GetChallengeHookState(); }
ChallengeRecord* Record() { return GameType_GetDrillRecord(); }
// Reads through the record pointer without a test, so a drill record must exist before a hook asks
// for the kind.
int32_t Kind() { return (*Record())[CHALLENGE_WORD_KIND]; }
int32_t Stage() { return GameType_GetChallengeStage(); }
bool HasAttemptClock(int32_t kind) { return GameType_GetChallengeAttemptClock(kind) > 0.0f; }
bool HasChallengeClock(int32_t kind) { return GameType_GetChallengeClock(kind) > 0.0f; }
// A kind where the lower result wins is measured by its time; its clock counts up and its result
// is the elapsed time.
bool IsTimeKind(int32_t kind) { return GameType_IsChallengeHigherBetter(kind) == 0; }
bool InStages(int32_t s, std::initializer_list<int32_t> set) {
  for (int32_t x : set)
    if (x == s) return true;
  return false;
}
bool PlayStopPending() { return services.Rules_IsPlayStopPending && services.Rules_IsPlayStopPending(); }
void RequestPlayStop(float seconds) {
  if (services.Rules_RequestPlayStop) services.Rules_RequestPlayStop(seconds);
}
bool ShotInFlight() {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->state == 3;
}
float Planar(const float a[4], const float b[4]) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return std::sqrt(dx * dx + dz * dz);
}
// Later loops walk actors of the whole match, so this drops those without a team or a court slot.
bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER && a->team && Actor_GetCourtSlot(a) >= 1; }
PLAYERDATA* Row(const GAME_ACTOR* a) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(a);
  return p ? p->player : nullptr;
}
// Two players of a team exchange court slots.
void SwapSlots(GAME_ACTOR* a, GAME_ACTOR* b) {
  PLAYER_ACTOR* pa = Actor_AsPlayer(a);
  PLAYER_ACTOR* pb = Actor_AsPlayer(b);
  // Only the slot numbers change hands; matchup entries and positions stay where they were. A
  // player swapped with himself, or an actor that is not a player, changes nothing.
  if (!pa || !pb || pa == pb) return;
  const int32_t slot = pa->court_slot;
  pa->court_slot = pb->court_slot;
  pb->court_slot = slot;
}
bool Active(const GAME_ACTOR* a) { return !(a->flags & CHALLENGE_ACTOR_INACTIVE); }

TEAM_GAME_RECORD* HomeTeam() { return Player_GetTeamGameRecord(0); }
TEAM_GAME_RECORD* AwayTeam() { return Player_GetTeamGameRecord(1); }

// The n-th (from 0) active player of the team, skipping one player.
GAME_ACTOR* NthActive(const TEAM_GAME_RECORD* team, int32_t n, const GAME_ACTOR* skipped) {
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    // A skipped player does not use up a count: with the second of three active players skipped, n
    // = 1 gives the third. A null skip leaves out nobody, and too large an n ends in null.
    if (a == skipped || !Active(a)) continue;
    if (n-- == 0) return a;
  }
  return nullptr;
}

float SizeDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const PLAYERDATA* ra = Row(a);
  const PLAYERDATA* rb = Row(b);
  // Without a player row there is nothing to compare, so the distance is made larger than any real
  // one; such a player is chosen only if nobody better is found.
  if (!ra || !rb) return 1e30f;
  const float h1 = ra->height_cm, h2 = rb->height_cm;
  const float w1 = ra->weight_lb, w2 = rb->weight_lb;
  const float mh = (h1 + h2) * 0.5f, mw = (w1 + w2) * 0.5f;
  // Differences are taken relative to the pair's mean, and weight counts a quarter. For 200 and
  // 190 cm, 220 and 200 lb: 10 / 195 = 0.051 plus 0.25 * 20 / 210 = 0.024, together 0.075.
  const float dh = mh > 0.0f ? std::fabs(h1 - h2) / mh : 0.0f;
  const float dw = mw > 0.0f ? std::fabs(w1 - w2) / mw : 0.0f;
  return dh + 0.25f * dw;
}

// The opponent closest in size to the trainee, other than the named one,
// moved into the wanted place of the team order (0 first, 1 second).
GAME_ACTOR* PairedDefender(GAME_ACTOR* trainee, TEAM_GAME_RECORD* team, const GAME_ACTOR* named, int32_t place) {
  if (!trainee || !team) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_value = 0.0f;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == named || !Active(a)) continue;
    const float v = SizeDistance(trainee, a);
    // The strict comparison keeps the earlier player in team order when two are equally close.
    if (!best || v < best_value) {
      best = a;
      best_value = v;
    }
  }
  if (!best) return nullptr;
  // Moving into the wanted place swaps court slots with the player there.
  if (GAME_ACTOR* there = NthActive(team, place, nullptr)) SwapSlots(there, best);
  return best;
}

// The ball's spot flags cleared; the bonus flags of a made basket.
uint32_t TakeSpotFlags(GAME_BALL* ball) {
  // A mid-range basket that touched neither rim nor board gives 0x1 | 0x2 = 0x3. The mid and short
  // flags are cleared so they cannot count for a later shot; the three flag is read but left set.
  uint32_t f = 0;
  if (!(ball->flags & (BALL_FLAG_RIM | BALL_FLAG_BOARD))) f |= 0x1;
  if (ball->flags & CHALLENGE_BALL_MID_RANGE) f |= 0x2;
  if (ball->flags & CHALLENGE_BALL_SHORT_RANGE) f |= 0x4;
  if (ball->flags & CHALLENGE_BALL_THREE) f |= 0x8;
  ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
  return f;
}

// After every scoring call: the attempt ends when the kind says so.
void Score(int32_t event, uint32_t flags) {
  GameType_ScoreChallengeEvent(Record(), event, flags);
  if (H().options & CHALLENGE_OPTION_EVENT_ENDS_ATTEMPT) H().attempt_over = 1;
}

// Used up as the frame driver tests it (stage 0 and the end test).
bool RecordUsedUp(const ChallengeRecord* r) {
  const int32_t kind = (*r)[CHALLENGE_WORD_KIND];
  if (kind == CHALLENGE_KIND_LINE_COURSE) return GameType_GetChallengeCourseLine(r) == 0 && GameType_GetChallengeSecondLap(r);
  if ((*r)[CHALLENGE_WORD_DONE]) return true;
  if (kind == CHALLENGE_KIND_KNOCKOUT && (*r)[17]) return true;  // its place is given
  const int32_t left = GameType_GetChallengeAttemptsLeft(r);
  // The third penalty ends it even with attempts left.
  if (kind == CHALLENGE_KIND_SIGN_OUT) return left <= 0 || GameType_GetChallengePenaltyCount(r) > 2;
  // For these two kinds running out of attempts is no end; the done word above, or the clock in
  // the frame update, has to end them.
  if (kind == CHALLENGE_KIND_PASSING || kind == CHALLENGE_KIND_SHOOTING) return false;
  return left <= 0;
}

void ReleaseToRest(GAME_ACTOR* a) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Another player's ball is left alone, so this may be called on anyone in any frame.
  if (ball && ball->holder == a) Ball_ReleaseFromHolder(ball, 8);
}

}  // namespace challenge_hooks_local

namespace CHL = challenge_hooks_local;

void GameType_SetChallengeHookServices(const CHALLENGE_HOOK_SERVICES* services) {
  CHL::services = services ? *services : CHALLENGE_HOOK_SERVICES{};
}
const CHALLENGE_HOOK_SERVICES& GameType_GetChallengeHookServices() { return CHL::services; }

int32_t GameType_StartDrillOption(int32_t option, const DrillOptionDescriptor* d) {
  if (!d) return 0;
  if (CourtEval_GetDrillDescriptor(option)) {
    // A start that fails returns before the installer runs, so no challenge hooks are put in place
    // for a drill that is not running.
    if (!CourtEval_StartDrill(option, 0)) return 0;
  } else {
    // An option past the block's table starts from the drill's own
    // descriptor: its size, side, kept counts and flag words.
    static DRILL_DESCRIPTOR own;
    // Static, because the drill is started from its address and may go on reading it after this
    // call returns. The next start of this sort overwrites it.
    own = DRILL_DESCRIPTOR{d->size_code, d->user_defends, {d->offence_count, d->defence_count, 0}, nullptr,
                           {nullptr, nullptr}, {d->side_counts[0], d->side_counts[1]}, d->flag_words[0],
                           d->flag_words[1], {0, 0}};
    if (!CourtEval_StartDrillFrom(&own, option, 0)) return 0;
  }
  if (d->installer) d->installer();
  return 1;
}

int32_t GameType_StartChallengeDrill(int32_t kind) {
  const DrillOptionDescriptor* d = GameType_GetChallengeDescriptor(kind);
  // Stricter than GameType_StartDrillOption, which starts an option without an installer: a
  // challenge has nothing to drive it without one.
  if (!d || !d->installer) return 0;
  return GameType_StartDrillOption(GameType_GetChallengeKindOption(kind), d);
}

void GameType_GiveBallToActor(GAME_ACTOR* actor) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !actor) return;
  // In the local variant, or when the ball is not in state 1, the holder does not count as
  // settled. Then even an actor who already has the ball goes through the release and the new
  // hand-out.
  GAME_ACTOR* holder = GameMode_IsLocalVariant2() || ball->state != 1 ? nullptr : ball->holder;
  if (holder == actor && ball->holder == actor) return;
  if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
  // The drill hands the ball out: the other side's receiver steals nothing.
  ball->flags |= ANIM_BALL_FLAG_STEAL_BLOCKED;
  Rules_GiveBallToActor(ball, actor);
}

GAME_ACTOR* GameType_GetNthTeamActor(const TEAM_GAME_RECORD* team, int32_t n, const GAME_ACTOR* excluded) {
  for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if ((a->flags & 0x2u) || a == excluded) continue;
    if (n-- == 0) return a;
  }
  return nullptr;
}

void GameType_PlaceSimilarTeammate(GAME_ACTOR* actor, int32_t n, const GAME_ACTOR* excluded) {
  TEAM_GAME_RECORD* team = actor ? actor->team : nullptr;
  const PLAYERDATA* own = actor ? Actor_GetPlayerRow(actor) : nullptr;
  if (!team || !own || !team->first_player_fn || !team->next_player_fn) return;
  const PLAYERDATA* skipped = excluded ? Actor_GetPlayerRow(excluded) : nullptr;
  const auto relative = [](float a, float b) { return a + b != 0.0f ? std::fabs(a - b) / ((a + b) * 0.5f) : 0.0f; };
  PLAYERDATA* best = nullptr;
  float best_distance = 0.0f;
  // Walks the team's player rows, not its actors on court, so the choice can fall on someone who
  // is not playing at the moment.
  for (PLAYERDATA* p = team->first_player_fn(); p; p = team->next_player_fn(p)) {
    if (p == own || p == skipped) continue;
    const float d = relative(own->height_cm, p->height_cm) + relative(own->weight_lb, p->weight_lb) * 0.25f;
    // Ties keep the earlier row, as the comparison is strict.
    if (!best || d < best_distance) best = p, best_distance = d;
  }
  GAME_ACTOR* target = GameType_GetNthTeamActor(team, n, excluded);
  if (!best || !target) return;
  // Stays null when the chosen row belongs to no actor of the team's list.
  GAME_ACTOR* current = nullptr;
  for (GAME_ACTOR* a = team->first_player; a && !current; a = Actor_GetNextTeammate(a))
    if (Actor_GetPlayerRow(a) == best) current = a;
  if (current == target) return;
  // A player who is already on court changes places with the target. Binding his row to the target
  // instead would leave the same player on court twice; that is kept for a row no actor carries.
  if (current) Player_SwapOnCourtPlayers(current, target);
  else Player_BindOnCourtActor(target, best);
}

// ---- Installing ----

void GameType_InstallChallengeHooks() {
  CourtEval_SetDrillClockValueHook(&GameType_GetChallengeClockValue);
  // The hook wants no result, so the wrapper drops the attempt's return value.
  CourtEval_SetDrillMatchupResetHook([] { GameType_StartChallengeAttempt(); });
  CourtEval_SetDrillBallDeadHook([](void* seconds) { return GameType_RequestChallengeHold(static_cast<float*>(seconds)); });
  CourtEval_SetDrillPeriodEndHook(&GameType_IsChallengeGameOver);
  CourtEval_SetDrillReleaseValuesHook(&GameType_OnChallengeShotReleased);
  CourtEval_SetDrillBallEventHook(&GameType_OnChallengeBallCaught);
  CourtEval_SetDrillThroughHoopHook(&GameType_OnChallengeMadeBasket);
  CourtEval_SetDrillShotEndedHook(&GameType_OnChallengeShotMissed);
  CourtEval_SetDrillStealHook(&GameType_OnChallengeSteal);
  CourtEval_SetDrillShotReleaseHook(&GameType_OnChallengeShotBlocked);
  CourtEval_SetDrillEndHook(&GameType_EndChallengeDrill);
  CourtEval_SetDrillPerFrameHook(&GameType_UpdateChallengeFrame);
  CourtEval_SetDrillPeriodHook(&GameType_OnChallengeRestart);
  // The record reset's slot is set and read nowhere.
  CourtEval_SetDrillUnusedHook(nullptr);
  CourtEval_SetDrillShooterHook(&GameType_OnChallengeShooterSet);
  CourtEval_SetDrillFocusPointHook(&GameType_GetChallengeFocusPoint);
}

void GameType_BeginChallengeInstall(uint32_t options, void (*timeout)()) {
  ChallengeHookState& h = CHL::H();
  // The state is cleared at the first install after a drill's end, which zeroes initialised again.
  // A later install within the same drill keeps clock and flags and replaces just the options and
  // the timeout routine.
  if (!h.initialised) {
    h = ChallengeHookState{};
    h.initialised = 1;
  }
  GameType_InstallChallengeHooks();
  h.options = options;
  h.timeout = timeout;
}

// ---- Guard and roles ----

int32_t GameType_IsChallengeInputBlocked() {
  const ChallengeHookState& h = CHL::H();
  const int32_t s = CHL::Stage();
  // In stage 6 the guard opens when the frame update has set clock_running, and closes again once
  // the attempt is over or a restart begins.
  if (s == 6) return !h.clock_running || h.attempt_over || h.restart_pending ? 1 : 0;
  if (CHL::InStages(s, {1, 7, 8, 9, 10, 11, 12, 13, 15})) return 1;
  if (h.attempt_over || h.restart_pending) return 1;
  const int32_t kind = CHL::Kind();
  // In stage 0 the two course kinds stay blocked until GameType_StartChallengeAttempt has run;
  // other kinds are open at once.
  if (s == 0 && (kind == CHALLENGE_KIND_LINE_COURSE || kind == CHALLENGE_KIND_DRIBBLE_COURSE) && !h.attempt_started)
    return 1;
  return 0;
}

// Resolves a role to whoever fills it now, so the answer follows slot changes and should not be
// kept across them. Role 0 is the trainee in all kinds. The roles that go through PairedDefender
// also move that opponent in the team order, so such a lookup has an effect on the court.
GAME_ACTOR* GameType_GetChallengeRoleActor(int32_t kind, int32_t role) {
  if (kind < 1 || kind >= CHALLENGE_KIND_COUNT) return nullptr;
  TEAM_GAME_RECORD* home = CHL::HomeTeam();
  GAME_ACTOR* trainee = Player_FindBySlot(home, GameType_GetChallengeTraineeSlot(kind));
  if (role == 0) return trainee;
  TEAM_GAME_RECORD* away = CHL::AwayTeam();
  auto opp = [&](int32_t n) { return CHL::NthActive(away, n, nullptr); };
  auto mate = [&](int32_t n) { return CHL::NthActive(home, n, trainee); };
  switch (kind) {
    case CHALLENGE_KIND_PASSING:
      if (role == 7) return opp(0);
      if (role == 9) return mate(0);
      break;
    case CHALLENGE_KIND_FREE_THROW:
      if (role == 10) return opp(0);
      break;
    case CHALLENGE_KIND_SHOOTING:
      if (role == 2) return mate(0);
      break;
    case CHALLENGE_KIND_ATTACK_BASKET:
      if (role == 8) return opp(1);
      // The second active opponent plays role 8 and is left out, so one player cannot be given
      // both roles.
      if (role == 7) return CHL::PairedDefender(trainee, away, opp(1), 0);
      break;
    case CHALLENGE_KIND_POST_OFFENSE:
      if (role == 1) return mate(0);
      if (role == 7) {
        GAME_ACTOR* passer = mate(0);
        // The opponent in the passer's court slot is left out of the size comparison, so the post
        // defender is picked from the others.
        GAME_ACTOR* named = passer ? Player_FindBySlot(away, Actor_GetCourtSlot(passer)) : nullptr;
        return CHL::PairedDefender(trainee, away, named, 0);
      }
      break;
    case CHALLENGE_KIND_GRAB_REBOUND:
      if (role == 2) return CHL::NthActive(home, 0, nullptr);
      if (role == 7) return CHL::PairedDefender(trainee, away, CHL::NthActive(home, 0, nullptr), 0);
      break;
    case CHALLENGE_KIND_STEAL:
      if (role == 2) return opp(0);
      if (role == 9) return opp(1);
      break;
    case CHALLENGE_KIND_CHALLENGE_SHOT:
    case CHALLENGE_KIND_AROUND_THE_WORLD:
      // Role 2 is the first active opponent and role 6 the fifth; with fewer active players the
      // lookup gives null.
      if (role >= 2 && role <= 6) return opp(role - 2);
      break;
    case CHALLENGE_KIND_DENY_POSITION:
      if (role == 2) return opp(0);
      break;
    case CHALLENGE_KIND_POST_DEFENSE:
      if (role == 1) return opp(0);
      // The first active opponent is role 1, the passer, so he is excluded and the chosen player
      // goes to the second place.
      if (role == 2) return CHL::PairedDefender(trainee, away, opp(0), 1);
      break;
    case CHALLENGE_KIND_DEFENSE:
      if (role >= 2 && role <= 4) return opp(role - 2);
      if (role == 5 || role == 7 || role == 9) return mate(0);
      break;
    case CHALLENGE_KIND_KNOCKOUT:
      if (role >= 2 && role <= 5) return mate(role - 2);
      break;
    case CHALLENGE_KIND_FASTBREAK:
    case CHALLENGE_KIND_SIGN_OUT:
    case CHALLENGE_KIND_FULL_COURT_PRESSURE:
      if (role >= 2 && role <= 5) return opp(role - 2);
      break;
    case CHALLENGE_KIND_SCREEN_AND_ROLL:
      if (role == 2) return mate(0);
      if (role == 7) return opp(0);
      if (role == 8) return opp(1);
      break;
    case CHALLENGE_KIND_TWO_MAN_REBOUND_POST:
      if (role >= 2 && role <= 4) return opp(role - 2);
      break;
    default: break;
  }
  return nullptr;
}

// ---- The clock ----

void GameType_StartChallengeClock(int32_t flags, float seconds) {
  ChallengeHookState& h = CHL::H();
  // The timer is linked just once per drill. Further calls change direction and value on the same
  // node, as attaching it again would link a node that is already in the list.
  if (!h.clock_started) {
    GameTimer_Init(&h.clock);
    GameTimer_Attach(&h.clock, nullptr);
    h.clock_started = 1;
  }
  // Flag 2 counts up, 4 counts down, and 4 wins when both are given; with neither the direction
  // stays as it was.
  if (flags & 2) h.clock.timerFlags |= GAMETIMER_COUNTS_UP;
  if (flags & 4) h.clock.timerFlags &= ~GAMETIMER_COUNTS_UP;
  h.clock.value = seconds;
}

void GameType_SetUpChallengeClock() {
  ChallengeHookState& h = CHL::H();
  const int32_t kind = CHL::Kind();
  const bool done = GameType_AreChallengeRecordsDone() != 0;
  // Three sorts of clock: a time kind counts up from 0 and is set once, an attempt clock is
  // refilled at each call, and a challenge clock is filled only while clock_running is 0, so a new
  // attempt does not give its time back. A started clock leaves here held.
  if (CHL::IsTimeKind(kind)) {
    if (!h.clock_started) GameType_StartChallengeClock(2, 0.0f);
  } else if (CHL::HasAttemptClock(kind) && !done) {
    GameType_StartChallengeClock(4, GameType_GetChallengeAttemptClock(kind));
  } else if (CHL::HasChallengeClock(kind) && !done && !h.clock_running) {
    GameType_StartChallengeClock(4, GameType_GetChallengeClock(kind));
  } else {
    if (h.clock_started) GameTimer_Hold(&h.clock);
    return;
  }
  GameTimer_Hold(&h.clock);
}

float GameType_GetChallengeClockValue() { return CHL::H().clock_started ? CHL::H().clock.value : 0.0f; }

// ---- Attempts ----

void GameType_ResetChallengeActors() {
  GAME_BALL* ball = Ball_GetCurrentBall();
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!CHL::OnCourt(a)) continue;
    // The ball is let go before the behaviours and flags that went with holding it are cleared.
    if (ball && ball->holder == a) Ball_ReleaseFromHolder(ball, 8);
    Behavior_ClearStack(a);
    if (a->anim_state) {
      // Whole words are cleared, including the drill-driven bit that KNOCKOUT sets, so behaviours
      // have to be handed out after this reset, not before.
      a->anim_state->flag_word1 = 0;
      a->anim_state->flag_word2 = 0;
    }
  }
}

void GameType_GiveControlToTrainee() {
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHL::Kind(), 0);
  if (!trainee || !trainee->controller) return;
  const int32_t user = GameType_GetChallengeParticipantUser(GameType_GetChallengeParticipant());
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (a == trainee || !a->controller || a->controller->user_slot < 0) continue;
    // When the participant has a user, only that user's player is taken; with a negative user the
    // first user-driven player found will do. The return below limits it to one hand-over.
    if (user >= 0 && a->controller->user_slot != user) continue;
    TeamAI_HandOverControl(trainee, a);
    return;
  }
}

int32_t GameType_StartChallengeAttempt() {
  ChallengeHookState& h = CHL::H();
  // Stacks are cleared first, then control moves to the trainee, then the clock is set, so the
  // attempt starts with nobody acting on old behaviours.
  GameType_ResetChallengeActors();
  GameType_GiveControlToTrainee();
  GameType_SetUpChallengeClock();
  if (!GameType_GetChallengeStageDone()) GameType_SignalChallengeStageDone(1);
  if (CHL::Stage() == 1) GameType_AdvanceChallengeStage();
  h.attempt_over = 0;
  (*CHL::Record())[CHALLENGE_WORD_ATTEMPT_FLAG] = 0;
  // The stage is asked again because the advance above may have changed it. Only stage 0 reports a
  // started attempt.
  h.attempt_started = CHL::Stage() == 0 ? 1 : 0;
  return h.attempt_started;
}

void GameType_CheckChallengeTimeout() {
  ChallengeHookState& h = CHL::H();
  // Kinds without an attempt clock leave here; the end of a challenge clock is tested in
  // GameType_UpdateChallengeFrame.
  if (!h.clock_started || !CHL::HasAttemptClock(CHL::Kind())) return;
  if (GameType_AreChallengeRecordsDone()) {
    GameType_SetUpChallengeClock();
    GameTimer_Hold(&h.clock);
    return;
  }
  // Holding the clock at 0 keeps this branch from running again in the next frame. While a shot is
  // in the air neither the timeout routine nor the stop is called.
  if (h.clock.value <= 0.0f && !(h.clock.timerFlags & GAMETIMER_HELD)) {
    h.clock.value = 0.0f;
    GameTimer_Hold(&h.clock);
    if (!CHL::ShotInFlight()) {
      if (h.timeout) h.timeout();
      // Asked after the timeout routine, which may have requested a stop of its own; a pending one
      // is not doubled.
      if (!CHL::PlayStopPending()) CHL::RequestPlayStop(0.75f);
    }
    return;
  }
  // A hold from outside is released again while the attempt plays.
  if ((h.clock.timerFlags & GAMETIMER_HELD) && h.clock.value > 0.0f && h.clock_running) {
    const int32_t s = CHL::Stage();
    const int32_t kind = CHL::Kind();
    // The clock may run in stages 0 and 6. SIGN_OUT also waits until its phase is not 0, and
    // TWO_MAN_REBOUND_POST until its phase is 2.
    bool release = s == 0 || s == 6;
    if (kind == CHALLENGE_KIND_SIGN_OUT) release = release && GameType_GetSignOutPhase() != 0;
    if (kind == CHALLENGE_KIND_TWO_MAN_REBOUND_POST) release = release && GameType_GetTwoManPhase() == 2;
    if (release) GameTimer_Release(&h.clock);
  }
}

void GameType_UpdateChallengeFrame(float) {
  ChallengeHookState& h = CHL::H();
  const CHALLENGE_HOOK_SERVICES& sv = CHL::services;
  // Taken before this frame can set clock_running, so the countdown sounds begin a frame after the
  // start.
  const bool was_running = h.clock_running != 0;
  if (!h.once) {
    h.once = 1;
    if (sv.Overlay_IsScorebugVisible && !sv.Overlay_IsScorebugVisible() && sv.Overlay_ShowScorebug)
      sv.Overlay_ShowScorebug();
  }
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!CHL::OnCourt(a) || !(a->flags & CHALLENGE_ACTOR_PARKED) || !a->physics) continue;
    // Parked players are put far off the court again in each frame, so a behaviour that moves them
    // cannot bring them back. The z side is opposite the offence direction.
    a->physics->position[0] = 14000.0f;
    a->physics->position[2] = -14000.0f * d;
    if (Anim_GetStateCategory(a) != 0x49) CHL::ReleaseToRest(a);
  }
  ChallengeRecord* record = CHL::Record();
  const int32_t kind = CHL::Kind();
  const int32_t stage = CHL::Stage();
  // Practice has no end: a used-up record is reset to the same kind and play restarts.
  if (stage == 0 && CHL::RecordUsedUp(record)) {
    const int32_t k = (*record)[CHALLENGE_WORD_KIND];
    GameType_ResetChallengeRecord(record, k);
    if (TEAM_GAME_RECORD* home = CHL::HomeTeam(); home && home->court_side) home->court_side->attack_direction = 1;
    if (sv.Rules_RestartPlay) sv.Rules_RestartPlay();
  }
  GameType_CheckChallengeTimeout();
  // The branches below test the stage as it was at the top of the frame, so an advance here does
  // not set off the next stage's branch in the same frame.
  if (stage == 10 && GameType_CanChallengeContinue()) {
    if (sv.Rules_ClearPlayStop) sv.Rules_ClearPlayStop();
    h.attempt_over = 0;
    (*record)[CHALLENGE_WORD_ATTEMPT_FLAG] = 0;
    GameType_ShowChallengeEnd();
    GameType_SignalChallengeStageDone(1);
    GameType_AdvanceChallengeStage();
  } else if (CHL::InStages(stage, {1, 7, 8, 9, 11, 12, 13, 14, 15})) {
    GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(kind, 0);
    if (trainee && Anim_GetStateCategory(trainee) != 0x49 && kind != CHALLENGE_KIND_DRIBBLE_COURSE &&
        kind != CHALLENGE_KIND_GRAB_REBOUND && kind != CHALLENGE_KIND_STEAL)
      CHL::ReleaseToRest(trainee);
  }
  if (stage == 7 && Rules_Now() >= h.results_time) {
    GameType_SignalChallengeStageDone(1);
    GameType_AdvanceChallengeStage();
  }
  if (h.attempt_over && !CHL::PlayStopPending()) CHL::RequestPlayStop(0.5f);
  // Both the stage at the start and the one now must be 6. A frame that has just entered or left
  // it does no scoring work.
  if (CHL::Stage() != 6 || stage != 6) return;

  const float clock = GameType_GetChallengeClockValue();
  const float limit = GameType_GetChallengeClock(kind);
  const bool challenge_clock = CHL::HasChallengeClock(kind);
  // A challenge clock counts down, so with a limit of 60 and 45 showing, 15 seconds have passed;
  // without one the clock value is taken as it stands.
  const float elapsed = challenge_clock ? limit - clock : clock;
  bool ends = CHL::RecordUsedUp(record) || (challenge_clock && elapsed >= limit) || GameType_GetChallengeQuit();
  // Held at exactly 0, so elapsed stays equal to the limit and the end is found again in later
  // frames if a shot delays it.
  if (challenge_clock && elapsed >= limit && h.clock_started) {
    GameTimer_Hold(&h.clock);
    h.clock.value = 0.0f;
  }
  // A shot in the air still counts, so even a quit waits until the ball has left that state.
  if (CHL::ShotInFlight()) ends = false;
  if (ends && !(*record)[CHALLENGE_WORD_DONE]) {
    if (h.clock_started) GameTimer_Hold(&h.clock);
    // Finished before the score is read, so the result takes the score as finishing left it. The
    // done test above keeps a result from being recorded twice. A quit finishes with 0, a normal
    // end with 1.
    GameType_FinishChallengeRecord(record, GameType_GetChallengeQuit() ? 0 : 1);
    const float result = CHL::IsTimeKind(kind) ? elapsed : static_cast<float>((*record)[CHALLENGE_WORD_SCORE]);
    GameType_RecordChallengeResult(GameType_GetDrillState(), kind, result, GameType_GetChallengeParticipant());
    h.clock_running = 0;
    GameType_SignalChallengeStageDone(1);
    GameType_AdvanceChallengeStage();
    // Stage 7 is left when this time is reached, 0.75 s from now.
    h.results_time = Rules_Now() + 0.75f;
    return;
  }
  if (!h.clock_running) {
    // Those two kinds begin with a held clock, as their own phases decide when time runs.
    if (h.clock_started && kind != CHALLENGE_KIND_SIGN_OUT && kind != CHALLENGE_KIND_TWO_MAN_REBOUND_POST)
      GameTimer_Release(&h.clock);
    h.clock_running = 1;
  }
  const bool counts = (CHL::HasAttemptClock(kind) && GameType_HasChallengeCountdown(kind)) || challenge_clock;
  if (was_running && counts) {
    // Rounded up, so 4.99 shows as 5: falling from 5.01 to 4.99 goes from 6 to 5 and ticks. The
    // step to 0 sounds the buzzer once, and a refilled clock makes no sound because the second
    // rises.
    const int32_t s = static_cast<int32_t>(std::ceil(GameType_GetChallengeClockValue()));
    if (s > 0 && s < h.last_shown_second && s <= 5) {
      if (sv.Audio_PlaySound) sv.Audio_PlaySound(CHALLENGE_SOUND_TICK);
    } else if (s == 0 && h.last_shown_second > 0) {
      if (sv.Audio_PlaySound) sv.Audio_PlaySound(CHALLENGE_SOUND_BUZZER);
    }
    h.last_shown_second = s;
  }
}

// ---- Shared callbacks ----

void GameType_ScoreChallengeAttemptEvent(int32_t event, uint32_t flags) { CHL::Score(event, flags); }
void GameType_RequestChallengePlayStop(float seconds) { CHL::RequestPlayStop(seconds); }

void GameType_OnChallengeMadeBasket(GAME_BALL* ball, GAME_ACTOR*) {
  if (GameType_IsChallengeInputBlocked() || !ball) return;
  const uint32_t flags = CHL::TakeSpotFlags(ball);
  ChallengeRecord* r = CHL::Record();
  // A basket in ATTACK_BASKET without the attempt flag, which the release sets for a shot that
  // earns a bonus key, is scored as event 3, the same as a miss.
  if (CHL::Kind() == CHALLENGE_KIND_ATTACK_BASKET && !(*r)[CHALLENGE_WORD_ATTEMPT_FLAG]) CHL::Score(3, 0);
  else CHL::Score(1, flags);
}

int32_t GameType_OnChallengeShotMissed(GAME_BALL* ball, GAME_ACTOR*) {
  if (GameType_IsChallengeInputBlocked() || !ball) return 0;
  // Cleared before the blocked test, so a blocked shot does not leave its range flags for the next
  // one. The block itself scores through GameType_OnChallengeShotBlocked, and scoring a miss too
  // would count it twice.
  ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
  if (ball->flags & CHALLENGE_BALL_BLOCKED) return 0;
  CHL::Score(3, 0);
  return 0;
}

void GameType_OnChallengeShotBlocked(GAME_BALL*, GAME_ACTOR*) {
  if (!GameType_IsChallengeInputBlocked()) CHL::Score(20, 0);
}
void GameType_OnChallengeSteal(GAME_ACTOR*, GAME_ACTOR*) {
  if (!GameType_IsChallengeInputBlocked()) CHL::Score(19, 0);
}
void GameType_OnChallengeFoul(GAME_ACTOR*, GAME_ACTOR*) {
  if (!GameType_IsChallengeInputBlocked()) CHL::Score(17, 0);
}

void GameType_OnChallengeBallCaught(GAME_BALL* ball, GAME_ACTOR* catcher) {
  if (GameType_IsChallengeInputBlocked() || !ball || !CHL::OnCourt(catcher)) return;
  // Only one ball is ever current in a challenge match.
  (void)ball;
}

void GameType_OnChallengeShotReleased(GAME_ACTOR* shooter, GAME_BALL*, float, float contest) {
  if (GameType_IsChallengeInputBlocked() || !shooter || !shooter->physics) return;
  ChallengeRecord* r = CHL::Record();
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  for (GAME_ACTOR* a = defence ? defence->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    // The first user-driven defender is graded and the loop stops; computer defenders earn
    // nothing.
    if (!a->controller || a->controller->user_slot < 0 || !a->physics) continue;
    int32_t grade = 4;
    // Within this distance the contest value decides: 0.45 gives grade 2, 0.1 gives 3, and a
    // negative value 4. From farther away the grade stays 4 whatever the value.
    if (CHL::Planar(a->physics->position, shooter->physics->position) < 213.36f) {
      grade = contest >= 0.6f ? 1 : contest >= 0.3f ? 2 : contest >= 0.0f ? 3 : 4;
    }
    GameType_AwardChallengeContest(r, grade);
    break;
  }
  const int32_t type = CHL::services.Replay_GetShotInitiatedType ? CHL::services.Replay_GetShotInitiatedType(shooter) : -1;
  // Without the service the type is -1, so no bonus is given and the attempt flag stays clear.
  if (type < 0) return;
  int32_t key = 0;
  if (type == 3) key = 7;
  else if (type == 4) key = 6;
  else {
    const float d = static_cast<float>(Rules_GetOffenceDirection());
    const float basket[4] = {0.0f, 0.0f, d * DRILL_BASKET_Z, 1.0f};
    // Other shot types earn key 6 by closeness to the basket at the offence's end; from farther
    // out the key stays 0 and nothing is awarded.
    if (CHL::Planar(shooter->physics->position, basket) < 304.8f) key = 6;
  }
  if (!key) return;
  (*r)[CHALLENGE_WORD_ATTEMPT_FLAG] = 1;
  GameType_AwardChallengeBonus(r, key, 0);
}

void GameType_OnChallengeShooterSet(GAME_BALL* ball, GAME_ACTOR* shooter) {
  if (!ball) return;
  ball->flags &= ~(CHALLENGE_BALL_MID_RANGE | CHALLENGE_BALL_SHORT_RANGE);
  if (!shooter) return;
  // A result of 0 takes the three flag away and ends the test here, before either range is looked
  // at.
  if (!Player_MeasureFeetOutOfBounds(shooter, 0.0f, nullptr, nullptr)) {
    ball->flags &= ~CHALLENGE_BALL_THREE;
    return;
  }
  // Mid range is tested first and wins if both would match. In neither range the three flag keeps
  // the value it came with.
  if (GameType_IsActorInMidRange(shooter)) {
    ball->flags |= CHALLENGE_BALL_MID_RANGE;
    ball->flags &= ~CHALLENGE_BALL_THREE;
  } else if (GameType_IsActorInShortRange(shooter)) {
    ball->flags |= CHALLENGE_BALL_SHORT_RANGE;
    ball->flags &= ~CHALLENGE_BALL_THREE;
  }
}

void GameType_OnChallengeRestart(int32_t phase) {
  ChallengeHookState& h = CHL::H();
  if (phase == 0) {
    // Blocks input until a later call with another phase clears it, so events during the restart
    // do not score.
    h.restart_pending = 1;
    if (CHL::Stage() == 0) {
      GameType_PutParticipantOnCourt(GameType_GetChallengeParticipant());
    } else if (CHL::Stage() == 1) {
      h.stage1_restart = 1;
      if (TEAM_GAME_RECORD* home = CHL::HomeTeam(); home && home->court_side) home->court_side->attack_direction = 1;
      // A restart during stage 1 begins the record anew, with the home side attacking in direction
      // 1.
      GameType_ResetChallengeRecord(CHL::Record(), CHL::Kind());
    }
    return;
  }
  h.restart_pending = 0;
  h.stage1_restart = 0;
}

int32_t GameType_GetChallengeFocusPoint(float out[4]) {
  // In these stages, and without a trainee, the caller's point is left untouched and 0 tells it
  // so.
  if (!out || CHL::InStages(CHL::Stage(), {0, 1, 6, 7})) return 0;
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHL::Kind(), 0);
  if (!trainee || !trainee->physics) return 0;
  std::memcpy(out, trainee->physics->position, 4 * sizeof(float));
  return 1;
}

int32_t GameType_RequestChallengeHold(float* seconds) {
  ChallengeHookState& h = CHL::H();
  const int32_t stage = CHL::Stage();
  if (stage == 1) {
    if (seconds) *seconds = 0.0f;
    return 1;
  }
  const int32_t mode = GameType_GetChallengeMode();
  const int32_t p = GameType_GetChallengeParticipant();
  // Later participants each get one hold of a second before their turn; the mark in hold_requested
  // stops a second request until the drill's end zeroes the state. Participant 0 gets none.
  if (stage == 0 && (mode == CHALLENGE_MODE_TURNS || mode == CHALLENGE_MODE_VERSUS) && p > 0 &&
      p < CHALLENGE_PARTICIPANTS && !h.hold_requested[p] && !GameType_AreChallengeRecordsDone()) {
    h.hold_requested[p] = 1;
    GameType_SignalChallengeStageDone(0);
    if (seconds) *seconds = 1.0f;
    return 1;
  }
  return 0;
}

int32_t GameType_IsChallengeGameOver() {
  if (CHL::Stage() == 7 || !GameType_AreChallengeRecordsDone()) return 0;
  // More than a query: a call that gets this far adds points and writes clock and period. In
  // SINGLE mode a grade of 1 or better gives the home team 1 point, a lower one gives the away
  // team 5.
  if (GameType_GetChallengeMode() == CHALLENGE_MODE_SINGLE && CHL::services.Rules_AddTeamPoints) {
    const int32_t kind = CHL::Kind();
    const float result = GameType_GetChallengeLastResult(GameType_GetDrillState());
    if (GameType_GetChallengeGrade(kind, result) >= 1) CHL::services.Rules_AddTeamPoints(CHL::HomeTeam(), 1);
    else CHL::services.Rules_AddTeamPoints(CHL::AwayTeam(), 5);
  }
  Rules_SetGameClock(0.0f);
  Rules_GetState()->period = 4;
  return 1;
}

void GameType_EndChallengeDrill() {
  ChallengeHookState& h = CHL::H();
  // The timer must leave the list while its links are still intact; zeroing the state first would
  // wipe a node the list still points to.
  if (h.clock_started && (h.clock.timerFlags & GAMETIMER_LIVE)) GameTimer_Detach(&h.clock);
  // Zeros, not a fill pattern: a set clock word would make a later clock
  // call hold or release a node that is no longer linked.
  h = ChallengeHookState{};
}

// ---- Participants and the end ----

void GameType_PutParticipantOnCourt(int32_t participant) {
  PLAYERDATA* own = GameType_GetChallengeParticipantPlayer(participant);
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHL::Kind(), 0);
  if (!own || !trainee || CHL::Row(trainee) == own) return;
  for (GAME_ACTOR* a = CHL::HomeTeam() ? CHL::HomeTeam()->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
    if (CHL::Row(a) != own) continue;
    // The trainee is found by court slot, so exchanging slots makes the participant's player the
    // trainee. If his row is on no home actor, nothing changes.
    CHL::SwapSlots(a, trainee);
    return;
  }
}

int32_t GameType_CanChallengeContinue() {
  const CHALLENGE_HOOK_SERVICES& s = CHL::services;
  if ((s.Audio_IsStreamBusy && s.Audio_IsStreamBusy()) || (s.Script_IsGameStateBusy && s.Script_IsGameStateBusy()))
    return 0;
  if (s.Replay_IsReelPlaying && s.Replay_IsReelPlaying()) return 0;
  // A running drill skips the period and rules-hold tests below, but not the busy and reel tests
  // above.
  if (GameType_IsDrillRunning()) return 1;
  if (Rules_GetState()->period != 1 && GameType_GetStateTime() < 15.0f) return 0;
  if (s.Script_IsRulesHoldActive && s.Script_IsRulesHoldActive()) return 0;
  return 1;
}

void GameType_ShowChallengeEnd() {
  GameType_ResetChallengeActors();
  const int32_t mode = GameType_GetChallengeMode();
  const int32_t shown = GameType_GetChallengeParticipant();
  // Has to come before the trainee is looked up below, or the celebration would go to the previous
  // player.
  GameType_PutParticipantOnCourt(shown);
  if (GAME_BALL* ball = Ball_GetCurrentBall()) {
    if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
    ball->flags |= BALL_FLAG_HIDDEN;
    ball->position[0] = -152.4f;  // ball 0 of the row
    ball->position[2] = -1432.56f;
  }
  GAME_ACTOR* trainee = GameType_GetChallengeRoleActor(CHL::Kind(), 0);
  if (!trainee) return;
  if (CHL::services.Presentation_FadeInFromBlack) CHL::services.Presentation_FadeInFromBlack(0.5f);
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  if (trainee->physics) {
    trainee->physics->position[0] = 0.0f;
    trainee->physics->position[2] = 853.44f * d;
  }
  // The trainee is unparked and the others are parked; the frame update then moves them off the
  // court, leaving him alone in view.
  trainee->flags &= ~(CHALLENGE_ACTOR_PARKED | CHALLENGE_ACTOR_INACTIVE);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (CHL::OnCourt(a) && a != trainee) a->flags |= CHALLENGE_ACTOR_PARKED;
  const int32_t kind = CHL::Kind();
  const ChallengeResultsBlock* results = GameType_GetDrillState();
  int32_t grade = 0;
  if (mode == CHALLENGE_MODE_SINGLE) {
    grade = GameType_GetChallengeGrade(kind, GameType_GetChallengeLastResult(results));
  } else if (mode == CHALLENGE_MODE_RECORDS) {
    const float value = GameType_GetChallengeLastResult(results);
    const bool higher = GameType_IsChallengeHigherBetter(kind) != 0;
    for (int32_t i = 0; i < 3; ++i) {
      const float best = results->best[kind][i];
      // Counts the bests reached in order and stops at the first one missed; a tie counts as
      // reached. With higher better, 20 against bests of 10, 15 and 25 gives grade 2.
      if (higher ? value < best : value > best) break;
      ++grade;
    }
  } else {
    grade = mode == CHALLENGE_MODE_TURNS ? 2 : 3;
  }
  if (trainee->controller) trainee->controller->assist_flags &= ~1u;
  GameType_PlayChallengeCelebration(trainee, grade);
  CHL::H().end_shown = 1;
}

// ---- Headings ----

int32_t GameType_GetHeadingTowards(const float from[4], const float to[4]) {
  return from && to ? player_geometry_inline::AngleTo(from, to) & 0xffff : 0;
}
int32_t GameType_GetHeadingAway(const float from[4], const float focus[4]) {
  // The angle is taken from the focus to the actor, which is the heading that turns his back on
  // the focus. A null point gives 0.
  return from && focus ? (player_geometry_inline::AngleTo(focus, from)) & 0xffff : 0;
}

// ---- Relays ----

void GameType_RelayMoveGrade(GAME_ACTOR* player, int32_t grade) {
  if (!GameType_IsDrillRunning() || GameType_IsChallengeInputBlocked() || !player || grade == 0) return;
  if (player->team != CHL::HomeTeam()) return;
  ChallengeRecord* r = GameType_GetActorChallengeRecord(GameType_GetDrillState(), player);
  if (!r) return;
  // Grades 1 and 5 award key 5, grade 3 key 1, and the others key 2; grade 0 has left above.
  const int32_t key = grade == 1 || grade == 5 ? 5 : grade == 3 ? 1 : 2;
  GameType_AwardChallengeBonus(r, key, 0);
}

void GameType_RelayInterception(GAME_ACTOR* player) {
  if (!GameType_IsDrillRunning() || GameType_IsChallengeInputBlocked()) return;
  // Scores straight into the player's own record, not through the shared helper, so the option
  // that ends an attempt after an event does not apply here.
  if (ChallengeRecord* r = GameType_GetActorChallengeRecord(GameType_GetDrillState(), player))
    GameType_ScoreChallengeEvent(r, 10, 0);
}

void GameType_RelayContactMove(GAME_ACTOR* player) {
  if (!GameType_IsDrillRunning() || GameType_IsChallengeInputBlocked()) return;
  ChallengeRecord* r = GameType_GetActorChallengeRecord(GameType_GetDrillState(), player);
  // A finished record takes no more points, so a move after the end cannot change a recorded
  // score.
  if (!r || (*r)[CHALLENGE_WORD_DONE]) return;
  const int32_t kind = (*r)[CHALLENGE_WORD_KIND];
  const int32_t points = kind == CHALLENGE_KIND_GRAB_REBOUND || kind == CHALLENGE_KIND_TWO_MAN_REBOUND_POST ? 10
                         : kind == CHALLENGE_KIND_AROUND_THE_WORLD                                         ? 25
                                                                                                           : 0;
  GameType_AwardChallengeContactPoints(r, points);
}
