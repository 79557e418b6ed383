/*
 * Runs the actor side of one game frame and holds the ball events and play-art drawing that go
 * with it. Actor_RunGameStateFrame passes a few gates, takes either the practice branch or the
 * regular flow, and ends with the hook the current game state has in a fixed table. The steal,
 * celebration, catch-jump and catch-point functions stand apart from that path and work on the
 * ball or the pending jump. Actor_ShowPlayArt walks the five slots of the running set play and
 * hands each to the role, pass and shot markers. Drawing and crowd work goes through one shared
 * services table whose entries may be null.
 */
#include "gameplay/actors/core/game_state_frame.h"

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/flow/ball_flow.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/behavior/stack/game_state_rows.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/pointer_assist.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/team_ai_pass.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"

namespace game_state_frame_local {

// Starts with every callback null. The helpers below then return 0 or draw nothing, so the frame
// also runs with no presentation attached.
ACTOR_FRAME_SERVICES services = {};
void (*trace)(const char* name) = nullptr;

// Reports a step's name just before the step runs, so a listener sees the order of calls; it has
// no effect on play.
void Trace(const char* name) {
  if (trace) trace(name);
}

// A state with this hook (0, 3 and 18) still reports a name and runs an empty function, while a
// state with a null entry reports nothing.
const ACTOR_FRAME_HOOK kEmpty = {"Actor_NoFrameOperation", &Actor_NoFrameOperation};
const ACTOR_FRAME_HOOK kState11 = {"Actor_ClearSideCounters", &Actor_ClearSideCounters};
const ACTOR_FRAME_HOOK kState14 = {"Actor_EndEarlyOffencePhases", &Actor_EndEarlyOffencePhases};
const ACTOR_FRAME_HOOK kState16 = {"Ball_UpdateGameState16", &Ball_UpdateGameState16};
const ACTOR_FRAME_HOOK kState17 = {"MultiAnim_StepGameState17", &MultiAnim_StepGameState17};

// The behaviour steps of states 7, 8 and 10 (the tip-off, the inbound
// restart, live play) run once a frame in the game type's state steps
// (gametype/normal/game_state_steps.h), after the frame's ball update that
// the defence and contact code are built around; a second run here would
// step them twice.
const ACTOR_FRAME_HOOK* const kHooks[ACTOR_FRAME_HOOK_STATES] = {
    &kEmpty,   nullptr,  nullptr,   &kEmpty,   nullptr,  nullptr,  nullptr,
    nullptr,   nullptr,  nullptr,   nullptr,   &kState11, nullptr, nullptr,
    &kState14, nullptr,  &kState16, &kState17, &kEmpty,  nullptr,  nullptr,
};

// Ten crowd clips of the arena package.
ANIM_REF celebration[ACTOR_CELEBRATION_ROWS][ACTOR_CELEBRATION_COLUMNS] = {
    {{"crowd_cheer_stand_a"_kzhash, {}}, {"crowd_cheer_stand_b"_kzhash, {}}},
    {{"crowd_cheer_clap_a"_kzhash, {}}, {"crowd_cheer_clap_b"_kzhash, {}}},
    {{"crowd_cheer_fist_a"_kzhash, {}}, {"crowd_cheer_fist_b"_kzhash, {}}},
    {{"crowd_cheer_wave_a"_kzhash, {}}, {"crowd_cheer_wave_b"_kzhash, {}}},
    {{"crowd_cheer_jump_a"_kzhash, {}}, {"crowd_cheer_jump_b"_kzhash, {}}},
};

// The celebration's draws are the engine's generator's: which spectators
// the crowd lends depends on its close-up members, so a game's own
// sequence must not follow them (a drawn game and a headless one play the
// same).
uint32_t RandomValue() { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); }
float RandomFloat() { return Util_RandomBitsToFloat(RandomValue()); }

float Now() { return GameTimer_GetRootSeconds(); }

// Gives -1 both for a null actor and for one without a controller, so callers can test for -1
// without checking either pointer first.
int32_t UserOf(const GAME_ACTOR* actor) {
  return actor && actor->controller ? actor->controller->user_slot : -1;
}

// Style 0 is also the answer when the service is missing, which sends the markers down their plain
// branch of spots and pass icons.
int32_t StyleOfSide(int32_t side) { return services.play_art_style ? services.play_art_style(side) : 0; }
int32_t StyleOfTeam(const GAME_ACTOR* actor) { return actor && actor->team ? StyleOfSide(actor->team->side_index) : 0; }

uint32_t UserColour(GAME_ACTOR* p, int32_t user, int32_t alpha) {
  return services.user_colour ? services.user_colour(p, user, alpha) : 0;
}
uint32_t PlayerTint(GAME_ACTOR* p, int32_t alpha) { return services.player_tint ? services.player_tint(p, alpha) : 0; }

void DrawMarker(const float point[4], uint32_t colour, float size) {
  if (services.draw_marker) services.draw_marker(point, colour, size);
}
void ShowPassIcon(GAME_ACTOR* receiver, GAME_ACTOR* passer, int32_t flags) {
  if (services.show_pass_icon) services.show_pass_icon(receiver, passer, flags);
}

// Does no range check: i must be 0..4, which the callers ensure by their loop bounds or an earlier
// test.
int32_t RoleOfSlot(const SetPlayState* run, int32_t i) { return run->block.slots[i].role_state; }

// The cast is there because Actor_AsSpectator takes a non-const actor; nothing is written. An
// actor of another kind gives a null tail and so 0.
int32_t IsSpectatorTagged(const GAME_ACTOR* a, uint32_t tag) {
  const SPECTATOR_ACTOR* s = Actor_AsSpectator(const_cast<GAME_ACTOR*>(a));
  return s && s->group_tag == tag ? 1 : 0;
}

// The practice modes take the branch unless the option leaves play to the
// regular flow.
int32_t IsPracticeBranch() {
  // Play type 3 alone is not enough: options 1, 2 and 4 return 0 and keep the regular flow, while
  // option 0 or 3, for example, returns 1.
  if (GameMode_GetPlayType() != 3) return 0;
  const int32_t option = GameMode_GetPlayTypeOption();
  return option != 1 && option != 2 && option != 4 ? 1 : 0;
}

// Replaces the whole regular flow for the frame. Both team pointers are read at entry, so the
// loops below keep to those records even if a call in between gives the rules state new ones.
void RunPracticeBranch() {
  RULES_STATE* rules = Rules_GetState();
  TEAM_GAME_RECORD* offence = rules->offence;
  TEAM_GAME_RECORD* defence = rules->defence;
  // State 14 waits: the teams are updated every frame, but the possession and its counters start
  // only in a frame where that update returns nonzero.
  if (GameType_GetCurrentStateId() == 14) {
    Trace("Behavior_UpdatePracticeTeams");
    if (Behavior_UpdatePracticeTeams()) {
      Trace("Ball_StartPracticePossession");
      Ball_StartPracticePossession(0);
      Trace("Overlay_StartCounters");
      if (services.start_counters) services.start_counters();
    }
  } else {
    // State 18 is turned into live play before the teams are updated, so the update and the loops
    // after it already run under the live state with the actor flags cleared.
    if (GameType_GetCurrentStateId() == 18) {
      Trace("GameType_SetState");
      GameType_SetState(GAME_STATE_LIVE);
      Trace("Behavior_ClearActorFlags");
      Behavior_ClearActorFlags();
    }
    Trace("Behavior_UpdatePracticeTeams");
    Behavior_UpdatePracticeTeams();
    // Only option 0 has the players' practice behaviours ensured each frame. Bit 0 of the stack
    // flags is set just for players without the skip flag and with a stack.
    if (GameMode_GetPlayTypeOption() == 0) {
      for (GAME_ACTOR* p = offence ? offence->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
        Trace("Behavior_EnsurePracticeOffence");
        Behavior_EnsurePracticeOffence(p);
        if (!(p->flags & ACTOR_FLAG_SKIP) && p->behavior_stack) p->behavior_stack->flags |= 1u;
      }
      for (GAME_ACTOR* p = defence ? defence->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
        // A defender with a user is left to that user. The offence loop above has no such test and
        // covers its user-controlled players too.
        if (UserOf(p) != -1) continue;
        Trace("Behavior_EnsurePracticeDefence");
        Behavior_EnsurePracticeDefence(p);
        if (!(p->flags & ACTOR_FLAG_SKIP) && p->behavior_stack) p->behavior_stack->flags |= 1u;
      }
    }
  }
  // Runs after either branch and for every defender, users and skipped players included, so the
  // stored match-up follows the guard target each frame.
  for (GAME_ACTOR* p = defence ? defence->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
    Trace("Behavior_GetGuardTarget");
    GAME_ACTOR* target = Behavior_GetGuardTarget(p);
    if (p->behavior_stack) p->behavior_stack->matchup_actor = target;
  }
}

}  // namespace game_state_frame_local

namespace GSF = game_state_frame_local;

// The table is copied, so the caller's struct need not outlive the call. Null puts back the empty
// table and thereby switches every callback off.
void Actor_SetFrameServices(const ACTOR_FRAME_SERVICES* services) {
  GSF::services = services ? *services : ACTOR_FRAME_SERVICES{};
}
const ACTOR_FRAME_SERVICES& Actor_GetFrameServices() { return GSF::services; }

// ------------------------------------------------- game-state frame

const ACTOR_FRAME_HOOK* Actor_GetFrameHook(int32_t state) {
  // Null means either a state outside the table or a state with no hook; the caller treats both
  // alike and ends its frame there.
  return state >= 0 && state < ACTOR_FRAME_HOOK_STATES ? GSF::kHooks[state] : nullptr;
}

void Actor_NoFrameOperation() {}

void Actor_SetGameStateFrameTrace(void (*trace)(const char* name)) { GSF::trace = trace; }

// The order matters: gates first, then a requested stoppage reset, the strategy, the dead-ball
// flow and last the state's hook. An early return skips everything after it, but the pointer
// assist has already stepped.
void Actor_RunGameStateFrame() {
  // The pointing-device assist steps in every frame, whatever the branch.
  GameType_StepPointerAssist();
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_HALF_COURT)) return;
  // The rule bit is asked for only once the game has started; before that the frame goes on
  // without it.
  if (GameType_IsStarted() && !GameType_TestRuleBit(2, 3)) return;
  if (GSF::IsPracticeBranch()) {
    GSF::RunPracticeBranch();
    return;
  }
  // State 17 is left out because its own hook is the multi-actor animation step, and a reset here
  // would come in ahead of that step. The pointer assist is refreshed after the reset, when the
  // actors have been dealt with.
  if (MultiAnim_IsStoppageResetRequested() && GameType_GetCurrentStateId() != 17) {
    GSF::Trace("MultiAnim_ResetActorsAfterStoppage");
    MultiAnim_ResetActorsAfterStoppage();
    GSF::Trace("GameType_RefreshPointerAssist");
    GameType_RefreshPointerAssist();
  }
  GSF::Trace("Rules_UpdateGameStrategy");
  Rules_UpdateGameStrategy();
  GSF::Trace("Player_UpdateDeadBallFlow");
  Player_UpdateDeadBallFlow();
  // The state id is read again here, after the calls above, so a state change made by one of them
  // picks the new state's hook in the same frame.
  const ACTOR_FRAME_HOOK* hook = Actor_GetFrameHook(GameType_GetCurrentStateId());
  if (!hook) return;
  GSF::Trace(hook->name);
  hook->run();
}

// ------------------------------------------------- ball hooks

void Actor_OnSteal(GAME_ACTOR* actor) {
  // Needs a current ball. The holder is kept in a local because releasing the ball frees it from
  // him, and he still has to get his rumble afterwards. In local variant 2 the holder counts as
  // null, so nobody is released and only the stealing actor rumbles.
  GAME_BALL* ball = Ball_GetCurrentBall();
  const int32_t variant2 = GameMode_IsLocalVariant2();
  GAME_ACTOR* holder = variant2 ? nullptr : ball->holder;
  // The old holder lets go first, which puts the ball in state 7 (loose), and only then does the
  // transfer to the new actor start.
  if (ball->state == 1 && !variant2 && holder) Ball_ReleaseFromHolder(ball, 7);
  Ball_StartStealTransfer(actor, ball);
  Actor_StartRumble(actor, ACTOR_STEAL_RUMBLE, -1.0f);
  if (holder) Actor_StartRumble(holder, ACTOR_STEAL_RUMBLE, -1.0f);
  Rules_OnPossessionGained(actor, ball);
  // Written last, so the stealing actor stands as last holder whatever the release and the
  // transfer stored there.
  ball->last_holder = actor;
}

void Actor_ResolveCelebrationTable() {
  for (auto& row : GSF::celebration)
    for (ANIM_REF& ref : row) Anim_ResolveNameHash(&ref);
}

// The pointer leads into the shared table, so a change made through it affects later celebrations.
// An index outside the table gives null.
ANIM_REF* Actor_GetCelebrationEntry(int32_t row, int32_t column) {
  if (row < 0 || row >= ACTOR_CELEBRATION_ROWS || column < 0 || column >= ACTOR_CELEBRATION_COLUMNS) return nullptr;
  return &GSF::celebration[row][column];
}

// One celebration at a time: while any spectator still carries the tag, a new one is refused. Only
// a shooter of side 0 sets it off, and no random value is drawn until all these tests have passed.
void Actor_StartSpectatorCelebration(GAME_BALL* ball) {
  if (!ball) return;
  if (Rules_FindSpectatorByTag(ACTOR_CELEBRATION_TAG)) return;
  if (!GSF::services.crowd || !GSF::services.crowd()) return;
  if (GSF::services.is_crowd_busy && GSF::services.is_crowd_busy()) return;
  const GAME_ACTOR* shooter = ball->shooter;
  if (!shooter || !shooter->team || shooter->team->side_index != 0) return;
  // The low two bits give 0..3, so 1 to 4 spectators are asked for; a draw ending in binary 10
  // asks for 3.
  const int32_t count = 1 + static_cast<int32_t>(GSF::RandomValue() & 3u);
  // Without physics for the shooter the search is centred on the court origin.
  float point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (shooter->physics)
    for (int32_t k = 0; k < 4; ++k) point[k] = shooter->physics->position[k];
  const int32_t tagged =
      GSF::services.tag_spectator_group
          ? GSF::services.tag_spectator_group(ACTOR_CELEBRATION_TAG, count, point, ACTOR_CELEBRATION_RADIUS,
                                              ACTOR_CELEBRATION_CHANCE)
          : 0;
  if (tagged <= 0) return;
  // The search gives only the first tagged spectator. The walk goes on down the whole kind list
  // from there, and untagged spectators in between are passed over.
  for (GAME_ACTOR* s = Rules_FindSpectatorByTag(ACTOR_CELEBRATION_TAG); s; s = Actor_GetNextOfKind(s)) {
    if (!GSF::IsSpectatorTagged(s, ACTOR_CELEBRATION_TAG)) continue;
    const uint32_t row = GSF::RandomValue() % ACTOR_CELEBRATION_ROWS;
    const uint32_t column = GSF::RandomValue() & 1u;
    ANIM_REF& ref = GSF::celebration[row][column];
    // The reference must be resolved before its animation is read below, as an entry may not have
    // been used until now.
    Anim_ResolveNameRef(&ref);
    // Start and rate come from separate draws, so spectators given the same clip do not move in
    // step. Draws of 0.5 and 0.5 give a start of 0.05 and a rate of 1.0.
    const float start = GSF::RandomFloat() * 0.1f;
    const float rate = 0.9f + GSF::RandomFloat() * 0.2f;
    Anim_PlayerStartClip(s->anim_player, ref.animation.get(), start, rate);
  }
}

void Actor_RunJumpIfDue() {
  const TEAMAI_CATCH_JUMP* jump = TeamAI_GetPendingCatchJump();
  // The step count must match exactly, so this has to be called on every step: a call before or
  // after the due step starts nothing.
  if (!jump->jumper || jump->due_frame != GameTimer_GetRoot()->stepCount) return;
  Anim_ClearStrideFlags(jump->jumper);
  const int32_t flag = jump->pass && (jump->pass->flags & TEAMAI_PASS_FLAG_JUMP) ? 1 : 0;
  TeamAI_StartCatchJump(jump->jumper, GSF::Now() + jump->delay, flag);
}

void Actor_PredictBallCatchPoint(GAME_BALL* ball) {
  if (!ball) return;
  const float now = GSF::Now();
  // Set for a dead ball or a counted shot while the rebound gate is 0. It rules out the recorded
  // landing point below and makes the result rebound kind 1.
  int32_t late = ball->rebound_gate == 0 && (ball->state == 9 || (ball->state == 3 && ball->shot_word)) ? 1 : 0;
  int32_t found = 0;
  float t = 0.0f;
  float lead = 0.0f;
  const MULTIANIM_BALL_PREDICTION* prediction = MultiAnim_GetBallPrediction();
  if (prediction->active && prediction->ball == ball) {
    // Heights are in centimetres here. With predicted events the higher mark is used and the lead
    // is the time left to the event; without them the lead is the time to the height itself.
    const float height = prediction->event_count > 0 ? 274.32f : 228.6f;
    found = MultiAnim_PredictTimeToHeight(&t, ball, height);
    if (prediction->no_catch) late = 1;
    lead = prediction->event_count > 0 ? prediction->event_time - prediction->elapsed : t;
  }
  if (!found) {
    // The fall to hoop height, in metres.
    float roots[2] = {0.0f, 0.0f};
    const float v = ball->velocity[1] * 0.01f;
    const float y = ball->position[1] * 0.01f;
    // Solves -4.63296 t² + v t + (y - 2.286) = 0; the greater root is the crossing on the way
    // down. A ball at 2.286 m rising at 4.63296 m/s gives roots 0 and 1, so t is 1 second. With no
    // real root, t is 0.
    const int32_t n = Util_SolveQuadratic(roots, -4.63296f, v, y - 2.286f);
    t = n >= 2 ? (roots[0] > roots[1] ? roots[0] : roots[1]) : (n == 1 ? roots[0] : 0.0f);
    lead = t;
  }
  // A ball already below the height and falling has only negative roots; the clamp keeps the
  // landing time from lying before now.
  if (t < 0.0f) t = 0.0f;
  ball->catch_height_time = (ball->flags & 0x800u) ? now : now + lead;
  Behavior_UpdateBallTimes(ball);
  // The recorded flight at time t supplies x and z, and the height is set to the floor. If no
  // recorded state is available, control falls through to the picked rebound spot.
  if (found && !late) {
    BALL_KINEMATIC_STATE state;
    float time = 0.0f;
    if (Ball_GetRecordedState(&state, &time, ball, t)) {
      ball->landing_point[0] = state.position[0];
      ball->landing_point[1] = 0.0f;
      ball->landing_point[2] = state.position[2];
      ball->landing_point[3] = 1.0f;
      ball->rebound_kind = 1;
      ball->landing_time = now + t;
      return;
    }
  }
  Ball_PickReboundSpot(0, ball);
  // Kind 1 can thus come from either path; here the landing time is ACTOR_NEVER, since the spot
  // was picked and not timed.
  ball->rebound_kind = late ? 1 : 2;
  ball->landing_time = ACTOR_NEVER;
}

// ------------------------------------------------- play art

void Actor_ShowPlayArt() {
  GAME_ACTOR* handler = Actor_GetBallHandler();
  const SetPlayState* run = Ball_GetSetPlayState();
  if (!handler || !run->play || run->art_hidden) return;
  const TEAM_GAME_RECORD* team = handler->team;
  const int32_t play_value = team && team->control ? team->control->play_value : 0;
  // A missing permission service counts as a refusal, unlike most services here, whose absence
  // merely drops one drawing.
  if (!team || !GSF::services.is_play_art_allowed || !GSF::services.is_play_art_allowed(team->side_index, play_value))
    return;
  const int32_t state = GameType_GetCurrentStateId();
  if (state != GAME_STATE_LIVE && state != GAME_STATE_DEAD_BALL) return;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const int32_t phase = offence && offence->control ? offence->control->phase : 0;
  const int32_t current = run->block.ball_slot;
  // The ball slot can lie outside 0..4, so it is checked before it indexes the players; the
  // current player is then null.
  GAME_ACTOR* current_player = current >= 0 && current < 5 ? run->players[current] : nullptr;
  for (int32_t i = 0; i < 5; ++i) {
    GAME_ACTOR* p = run->players[i];
    if (!p) continue;
    const int32_t user = GSF::UserOf(p);
    const int32_t active = user != -1 &&
                                   (p->controller->assist_flags == 0 || Behavior_IsArtForAssistedUsers()) &&
                                   GSF::services.is_controller_slot_in_use &&
                                   GSF::services.is_controller_slot_in_use(user)
                               ? 1
                               : 0;
    const int32_t holds = Anim_ActorHoldsBall(p);
    const int32_t role = GSF::RoleOfSlot(run, i);
    // The ball is in the hands of a player the play does not expect to have it. His user is
    // pointed to the player of the ball slot in place of his own role marker.
    if (holds && (phase == 3 || phase == 4) && i != current && role != 2 && role != 3) {
      if (user == -1) continue;
      // The user's side counts from 1 here and the style service from 0: side 1 becomes index 0.
      if (GSF::StyleOfSide(GameMode_GetUserSide(user) - 1) != 0) {
        if (current_player && current_player->physics) {
          const float* at = current_player->physics->position;
          const float floor[4] = {at[0], 0.0f, at[2], at[3]};
          GSF::DrawMarker(floor, active ? 0xFFFFFF00u : 0x80FFFF00u, 1.0f);
        }
      } else {
        GSF::ShowPassIcon(current_player, p, 0);
      }
      continue;
    }
    if (phase == 4) {
      // Bit 1 says the player holds the ball and bit 0 that his user is not active. A holder with
      // an active user gives 2, a player without ball or user gives 1.
      Actor_ShowRoleMarker(p, run, i, holds * 2 + (1 - active));
    } else if (phase == 3 && user != -1) {
      GSF::DrawMarker(run->block.slots[i].target, GSF::UserColour(p, user, active ? 128 : 255), 1.333f);
    }
  }
}

// The role argument is a slot index, 0..4; what the slot does in the play is its role state, read
// into kind below.
void Actor_ShowRoleMarker(GAME_ACTOR* player, const SetPlayState* run, int32_t role, int32_t flags) {
  if (!player || !run || role < 0 || role >= 5) return;
  const int32_t alpha = (flags & 1) ? 128 : 255;
  const int32_t user = GSF::UserOf(player);
  if (GameMode_GetUserRole(user) == 0 && !GameMode_IsLocalVariant2()) {
    // While a pass is on its way to a player without a user, the marker of the contest actor is
    // held back.
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const GAME_ACTOR* target = ball->receiver;
    if (ball->state == 5 && player == Rules_GetState()->contest_actor && target &&
        target->kind == ACTOR_KIND_PLAYER && GSF::UserOf(target) == -1)
      return;
  }
  const int32_t kind = GSF::RoleOfSlot(run, role);
  if ((flags & 2) && kind == 3) return;
  const float* target_point = run->block.slots[role].target;
  const int32_t style = GSF::StyleOfTeam(player);
  // Role state 0 gets at most the plain spot and ends there. With style 0 the other role states
  // also get the plain spot, but go on to the pass and route parts.
  if (kind == 0 || style == 0) {
    if (user != -1) GSF::DrawMarker(target_point, GSF::UserColour(player, user, alpha), 1.333f);
    if (kind == 0) return;
  } else {
    Actor_ShowShotMarker(flags, player, role, run);
  }
  // Role state 2 is the passing end: one pass marker goes to every other filled slot in role state
  // 3.
  if (kind == 2) {
    for (int32_t j = 0; j < 5; ++j)
      if (j != role && GSF::RoleOfSlot(run, j) == 3 && run->players[j])
        Actor_ShowPassMarker(flags, player, target_point, run->players[j], run->block.slots[j].target);
  }
  if (run->route_mode == 4 && user != -1) {
    const uint32_t colour = GSF::UserColour(player, user, alpha);
    if (style != 0) {
      if (GSF::services.draw_route) GSF::services.draw_route(run->block.slots, role, colour);
    } else {
      GSF::DrawMarker(run->block.slots[role].second_target, colour, 1.0f);
    }
  }
}

void Actor_ShowPassMarker(int32_t flags, GAME_ACTOR* passer, const float passer_point[4], GAME_ACTOR* receiver,
                          const float receiver_point[4]) {
  if (!passer || !receiver) return;
  const int32_t alpha = (flags & 1) ? 128 : 255;
  // The drawn line does not depend on a user, while the icon used for style 0 is shown only for a
  // passer who has one.
  if (GSF::StyleOfTeam(passer) != 0) {
    if (GSF::services.draw_pass_line)
      GSF::services.draw_pass_line(passer_point, receiver_point, GSF::PlayerTint(passer, alpha));
    return;
  }
  if (GSF::UserOf(passer) == -1) return;
  int32_t far = 0;
  if (receiver->physics) {
    const float dx = receiver->physics->position[0] - receiver_point[0];
    const float dz = receiver->physics->position[2] - receiver_point[2];
    // Compares squares to avoid a root: offsets of 150 and 120 cm give 36900, above 182.88² (about
    // 33445), so the receiver counts as far from his spot. Without physics he counts as near.
    far = dx * dx + dz * dz >= 182.88f * 182.88f ? 1 : 0;
  }
  GSF::ShowPassIcon(receiver, passer, far ? 2 : 0);
}

void Actor_ShowShotMarker(int32_t flags, GAME_ACTOR* player, int32_t role, const SetPlayState* run) {
  if (!run || role < 0 || role >= 5 || !GSF::services.draw_step_marker) return;
  const int32_t alpha = (flags & 1) ? 128 : 255;
  const int32_t kind = run->block.slots[role].step_kind;
  // Step kinds 4 and 5 take the marker's other variant (third argument 1) and a player colour
  // built on a fixed base; every other kind takes the player's tint.
  if (kind == 4 || kind == 5) {
    const uint32_t colour =
        GSF::services.player_colour ? GSF::services.player_colour(player, 0x80505050u, alpha) : 0;
    GSF::services.draw_step_marker(run->block.slots, role, 1, colour);
  } else {
    GSF::services.draw_step_marker(run->block.slots, role, 0, GSF::PlayerTint(player, alpha));
  }
}
