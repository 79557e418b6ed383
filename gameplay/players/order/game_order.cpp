/*
 * Runs the start of a game and each gameplay frame as two constant tables of named steps. One
 * runner walks a table in order, skips steps whose condition is false and passes one state record
 * along, so early steps feed later ones: the actor counts feed the allocators, and the clamped,
 * scaled frame time feeds the updates. Counts start from a play type's row and are then adjusted,
 * overridden and limited. Some outer layers are reached through a table of optional function
 * pointers, and values that must outlast a run sit in static records.
 */
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/players/order/game_order.h"

#include <initializer_list>

#include "engine/memory/main_heap.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/actors/offence/crash_roles.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/actors/core/stick_gestures.h"
#include "gameplay/anim/state/actor_pass.h"
#include "gameplay/anim/state/anim_game_order.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/player_pass.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/event_tallies.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "gameplay/ball/flow/practice_hooks.h"
#include "gameplay/ball/flow/game_start_placement.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/ball/contact/slot_requests.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/ball/flow/scene_sync.h"
#include "gameplay/ball/shots/shot_flight_start.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/courteval/game_state/courteval_game_order.h"
#include "gameplay/coach/census.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/courteval/presentation/shot_meter.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/coach/career_control.h"
#include "gameplay/coach/courtside_crowd.h"
#include "gameplay/gametype/hooks/game_type_actors.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/core/gametype_game_order.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/tendencies/court_modes.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/services/press_breaker.h"
#include "gameplay/multianim/passes/pass_table.h"
#include "gameplay/players/events/player_call.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "gameplay/players/court/court_areas.h"
#include "gameplay/players/court/court_zones.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/stoppage/energy.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/players/events/event_hooks.h"
#include "gameplay/players/order/game_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/drills/move_drill_tracker.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/player_script.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/order/user_game_summary.h"
#include "gameplay/rules/state/actor_services.h"
#include "gameplay/rules/state/rules_game_order.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/human_control.h"
#include "gameplay/teamai/core/team_ai_frame.h"
#include "gameplay/teamai/core/teamai_game_order.h"
#include "league/game_mode/career/career_postgame.h"
#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/ball/reactions/ball_side_queries.h"
#include "gameplay/ball/reactions/situation_tallies.h"
#include "gameplay/rules/history/situation_steps.h"

// ------------------------------------------------- the count table

namespace game_order_local {
// Marks an on-court column whose number is the players per side. It must stay negative, because
// CopyCountRow finds it by a test below zero, while AdjustCounts compares with the constant
// itself.
constexpr int32_t S = GAME_COUNT_PER_SIDE;
// Home on court, home bench, away on court, away bench, coaches, second
// coaches, referees, balls, cheerleaders, mascots, camera operators, mop
// boys, loose objects, ball boys, kinds 11, 12 and 13, spectators.
constexpr GAME_ACTOR_COUNTS kFullArena = {{S, 7, S, 7, 2, 2, 3, 10, 6, 1, 20, 2, 2, 1, 0, 3, 0, 20}};
// Fixes five a side, so the players-per-side setting does not reach this row unless the game
// type's adjustment writes the marker back.
constexpr GAME_ACTOR_COUNTS kPractice = {{5, 0, 5, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}};
constexpr GAME_ACTOR_COUNTS kCourtOnly = {{S, 0, S, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}};
// The court-only row plus twelve actors of kind 11, the count that the GameType_BuildSpectators
// step hands on.
constexpr GAME_ACTOR_COUNTS kKind11Court = {{S, 0, S, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 12, 0, 0, 20}};
// Differs from the full arena in two columns: one ball instead of ten, and no actors of kind 12
// instead of three.
constexpr GAME_ACTOR_COUNTS kOneBallArena = {{S, 7, S, 7, 2, 2, 3, 1, 6, 1, 20, 2, 2, 1, 0, 0, 0, 20}};
}  // namespace game_order_local

// Indexed by play type, so the order of the rows carries meaning: moving one changes which actors
// a play type gets. Row 0 also serves a type that is out of range.
const GAME_ACTOR_COUNTS GAME_ACTOR_COUNT_TABLE[GAME_PLAY_TYPES] = {
    game_order_local::kFullArena,     // 0
    game_order_local::kFullArena,     // 1
    game_order_local::kFullArena,     // 2
    game_order_local::kPractice,      // 3
    game_order_local::kCourtOnly,     // 4
    game_order_local::kCourtOnly,     // 5
    game_order_local::kKind11Court,   // 6
    game_order_local::kOneBallArena,  // 7
    game_order_local::kFullArena,     // 8
};

namespace game_order_local {

// Held as a copy, so the caller's record may go away after it is set, but the functions it points
// to must stay callable. The steps test each pointer before the call and do without an unset one.
GAME_ORDER_SERVICES g_services{};
// Outlives single frames and games. The game start sets most of its fields again, while the game
// counter goes on from one start to the next.
GAME_ORDER_GLOBALS g_globals{};
// The counts of the latest game start. Player_BuildActorCounts fills the caller's record instead
// and leaves this one as it is.
GAME_ACTOR_COUNTS g_counts{};
void (*g_trace)(const char*) = nullptr;

// The game-speed curve: setting 0, 0.5, 1 plays at 0.6, 1.0, 1.2.
constexpr TUNING_CURVE3 kSpeedCurve = {0.0f, 0.5f, 1.0f, 0.6f, 1.0f, 1.2f};

constexpr uint32_t kAnimationData = 0xBB05A9C1u;

int32_t Clamp(int32_t v, int32_t low, int32_t high) { return v < low ? low : (v > high ? high : v); }
int32_t Smaller(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t AtLeastZero(int32_t v) { return v < 0 ? 0 : v; }

int32_t PlayType() {
  // The fold keeps the table lookup in bounds: a type of -1 reads row 0. The ball and bench rules
  // further down compare the unfolded type, so a type out of range does not match their cases for
  // types 3 and 4.
  const int32_t t = GameMode_GetPlayType();
  return t >= 0 && t < GAME_PLAY_TYPES ? t : 0;
}

// Step 5: the play type's row, the players per side for the two on-court
// columns, then the game type's adjustment.
void CopyCountRow(GAME_ACTOR_COUNTS* c) {
  *c = GAME_ACTOR_COUNT_TABLE[PlayType()];
  const int32_t per_side = GameMode_GetPlayersPerSide(GameType_GetRules());
  // The markers must be replaced before AdjustCounts, which passes both on-court counts to the
  // game type as plain numbers. With five per side a full-arena row starts as 5, 7, 5, 7, while
  // the practice row already holds its fives and passes through unchanged.
  if (c->count[GAME_COUNT_HOME_COURT] < 0) c->count[GAME_COUNT_HOME_COURT] = per_side;
  if (c->count[GAME_COUNT_AWAY_COURT] < 0) c->count[GAME_COUNT_AWAY_COURT] = per_side;
}
// The kind of game's adjustment; an on-court column it sets back to -1
// takes the players per side again.
void AdjustCounts(GAME_ACTOR_COUNTS* c) {
  // The game type gets the whole array to change, together with the two on-court counts as they
  // stood before the call.
  GameType_AdjustCensus(c->count, c->count[GAME_COUNT_HOME_COURT], c->count[GAME_COUNT_AWAY_COURT]);
  const int32_t per_side = GameMode_GetPlayersPerSide(GameType_GetRules());
  // A marker takes the players per side and any other negative count becomes 0. With three per
  // side, -1 turns into 3, -2 into 0, and a 4 stays 4.
  for (int32_t column : {GAME_COUNT_HOME_COURT, GAME_COUNT_AWAY_COURT})
    c->count[column] = AtLeastZero(c->count[column] == GAME_COUNT_PER_SIDE ? per_side : c->count[column]);
}

// Step 6: each later override wins.
void OverrideBallCount(GAME_ACTOR_COUNTS* c) {
  // A reference into the row, so when no case below applies the row's own count stands. Play type
  // 3 with option 0 in a game of kind 2 is set to 5 on the way and ends at 10.
  int32_t& balls = c->count[GAME_COUNT_BALLS];
  const int32_t type = GameMode_GetPlayType();
  int32_t drill_balls = 0;
  // The drill's number counts only when overrides are enabled and the query reports success;
  // otherwise drill_balls is not used and the row's count stays.
  if (GameMode_IsOverrideEnabled() && DrillOption_GetBallCount(&drill_balls)) balls = drill_balls;
  if (GameMode_IsLocalVariant2()) balls = 31;
  if (type == 4 && GameMode_GetPlayVariant() == 1) balls = 25;
  if (type == 3 && GameMode_GetPlayTypeOption() == 0) balls = 5;
  if (GameType_GetCurrentKind() == 2) balls = 10;
}

// A null team counts as an empty roster, which leaves that side without a bench.
int32_t TeamPlayerCount(const TEAMDATA* team) { return team ? team->player_count : 0; }

// Step 7, then every column cut to what its pool holds: the team rows are
// outside input, so a row claiming more players than exist stops here.
void LimitBenches(GAME_ACTOR_COUNTS* c) {
  int32_t* n = c->count;
  // The practice row starts with no home bench, so this cap matters only when the game type's
  // adjustment has raised the column above seven.
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 3 && n[GAME_COUNT_HOME_BENCH] > 7)
    n[GAME_COUNT_HOME_BENCH] = 7;
  // The on-court counts first, so that the benches are measured against the
  // players that can be on the floor.
  n[GAME_COUNT_HOME_COURT] = Clamp(n[GAME_COUNT_HOME_COURT], 0, ACTOR_PLAYER_POOL);
  // Both sides draw on one player pool and home is served first. If the pool held 10 and each side
  // asked for 6, home would keep 6 and away would get 4. As home is already cut to the pool, the
  // upper limit here cannot fall below 0.
  n[GAME_COUNT_AWAY_COURT] = Clamp(n[GAME_COUNT_AWAY_COURT], 0, ACTOR_PLAYER_POOL - n[GAME_COUNT_HOME_COURT]);
  const int32_t home_players = TeamPlayerCount(Player_GetHomeGameTeam());
  const int32_t away_players = TeamPlayerCount(Player_GetAwayGameTeam());
  // A bench holds at most the roster minus the players on the floor. With 7 asked for, 9 on the
  // roster and 5 on court it becomes 4; with 3 on the roster the difference is -2 and the bench
  // becomes 0.
  n[GAME_COUNT_HOME_BENCH] = AtLeastZero(Smaller(n[GAME_COUNT_HOME_BENCH], home_players - n[GAME_COUNT_HOME_COURT]));
  n[GAME_COUNT_AWAY_BENCH] = AtLeastZero(Smaller(n[GAME_COUNT_AWAY_BENCH], away_players - n[GAME_COUNT_AWAY_COURT]));
  // The benches share one pool as the courts do, home first. This comes after the roster cut, so
  // home does not hold places that it has no players for and that away could use.
  n[GAME_COUNT_HOME_BENCH] = Clamp(n[GAME_COUNT_HOME_BENCH], 0, ACTOR_BENCH_POOL);
  n[GAME_COUNT_AWAY_BENCH] = Clamp(n[GAME_COUNT_AWAY_BENCH], 0, ACTOR_BENCH_POOL - n[GAME_COUNT_HOME_BENCH]);
  // Pairs each remaining column that has a pool of its own with the size of that pool. A new
  // column of this sort needs a row here, or its count goes on to the allocator unlimited.
  constexpr struct {
    int32_t column, pool;
  } kPools[] = {
      {GAME_COUNT_COACHES, ACTOR_COACH_POOL},
      {GAME_COUNT_SECOND_COACHES, ACTOR_SECOND_COACH_POOL},
      {GAME_COUNT_REFEREES, ACTOR_REFEREE_POOL},
      {GAME_COUNT_CHEERLEADERS, ACTOR_CHEERLEADER_POOL},
      {GAME_COUNT_MASCOTS, ACTOR_MASCOT_POOL},
      {GAME_COUNT_CAMERA_OPERATORS, ACTOR_CAMERA_OPERATOR_POOL},
      {GAME_COUNT_MOP_BOYS, ACTOR_MOP_BOY_POOL},
      {GAME_COUNT_BALL_BOYS, ACTOR_BALL_BOY_POOL},
      {GAME_COUNT_SPECTATORS, ACTOR_SPECTATOR_POOL},
  };
  for (const auto& p : kPools) n[p.column] = Clamp(n[p.column], 0, p.pool);
  // The balls, the loose objects and the game types' and the rules' kinds
  // are cut by their own allocators.
  for (int32_t column : {GAME_COUNT_BALLS, GAME_COUNT_LOOSE_OBJECTS, GAME_COUNT_KIND11, GAME_COUNT_KIND12,
                         GAME_COUNT_KIND13})
    if (n[column] < 0) n[column] = 0;
}

// Step 28: the lowest user slot without a side and the next one above it.
void FindFreeUserSlots(int32_t* first, int32_t* second) {
  *first = *second = 0;
  // A slot counts as free when its side is 0. Both results start at 0, so 0 can mean slot 0 or
  // none found: slots 0 and 2 free give 0 and 2, slot 1 alone gives 1 and 0, and no free slot
  // gives 0 and 0.
  int32_t slot = 0;
  while (slot < GAME_USER_SLOTS && GameMode_GetUserSide(slot) != 0) ++slot;
  if (slot == GAME_USER_SLOTS) return;
  *first = slot;
  // Goes on one above the first hit, so the same slot is not reported twice.
  for (++slot; slot < GAME_USER_SLOTS; ++slot)
    if (GameMode_GetUserSide(slot) == 0) {
      *second = slot;
      return;
    }
}

// ------------------------------------------------- the game start

using START = GAME_START;
using START_STEP = GAME_ORDER_STEP<START>;

// The condition of the steps that build the actor lists. A start with allocate at 0 skips them and
// works on the actors already in the lists, while the resets without a condition still run. It
// also gates the side limits and the intensity reset.
int32_t Allocating(const START& s) { return s.allocate != 0; }
int32_t InPractice(int32_t option) { return GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == option; }
// Covers the practice options that have no step of their own: 0 to 4 and 6 have one, so this is
// true for 5, for negative options and for those above 6. Exactly one of the practice entries
// therefore runs in play type 3. An option that gets its own entry must be taken out here, or both
// would run.
int32_t InOtherPractice() {
  if (GameMode_GetPlayType() != 3) return 0;
  const int32_t o = GameMode_GetPlayTypeOption();
  return o < 0 || o == 5 || o > 6;
}

// The id handed from allocator to allocator: each takes it as its start and returns the value that
// the next one starts from. The order of the allocation steps therefore decides which ids the
// actors get, and a new allocator in the middle shifts those after it.
int32_t& Next(START& s) { return s.next_id; }
int32_t Count(const START& s, int32_t column) { return s.counts.count[column]; }

void ForEachPlayer(void (*f)(GAME_ACTOR*)) {
  // The next actor is looked up after f has returned, so f must leave the current actor in its
  // list. The parameter is a plain function pointer, which a lambda fits only when it captures
  // nothing.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) f(a);
}

// An entry is a name, a condition and the work; a null condition means it runs at every start. The
// lambdas capture nothing, so they turn into plain function pointers and the table can be
// constant; whatever a step needs comes from the START record or from static state. Many entries
// rely on what an earlier one has reset or built, so a new one belongs after everything it reads.
constexpr START_STEP START_STEPS[] = {
    // 1
    {"game flags", nullptr,
     [](START&) {
       // The first step passes 1 and 0 and the last one 0 and 1, so the flags hold the values for
       // a start in progress during all the steps between.
       Player_SetGameFlags(1, 0);
       g_globals.tip_off_flag = 0;
       // A release request left from the last game would otherwise be carried out at the end of
       // the new game's first complete frame.
       g_globals.capture_release_pending = 0;
       // A freeze left standing would set the time of the new game's frames to 0, and the steps
       // that need time would not run.
       g_globals.gameplay_frozen = 0;
     }},
    // 2
    {"Anim_BuildSignaturePackages", nullptr, [](START&) { Anim_BuildSignaturePackages(Main_GetMainHeap()); }},
    {"Anim_RepairPlayerSignatureStyles", nullptr, [](START&) { Anim_RepairPlayerSignatureStyles(); }},
    // 3
    {"Util_FindResource", nullptr,
     [](START&) {
       MultiAnim_SetPassTable(
           Util_FindResource(kAnimationData, PASS_TABLE_CONTEXT_HASH, 0, PASS_TABLE_RESOURCE_TYPE, 0, nullptr, 0));
     }},
    // 4
    {"CourtEval_ResetModuleState", nullptr, [](START&) { CourtEval_ResetModuleState(); }},
    {"ScriptBind_ClearActorMarks", nullptr,
     [](START&) {
       // Skipped quietly when the service is not set, as are the other calls through g_services in
       // both tables.
       if (g_services.clear_actor_marks) g_services.clear_actor_marks();
     }},
    {"GameTimer_ResetTree", nullptr, [](START&) { GameTimer_ResetTree(); }},
    // The game-state ring and its time stamps start over before any module
    // reads them (the team AI's expression modes do at step 20): the last
    // game's state would give the next game other modes and other draws.
    // After the timer reset, whose time the stamps take.
    {"GameType_ResetStates", nullptr, [](START&) { GameType_ResetStates(); }},
    // 5
    {"actor count row", nullptr, [](START& s) { CopyCountRow(&s.counts); }},
    {"GameType_AdjustCensus", nullptr, [](START& s) { AdjustCounts(&s.counts); }},
    // 6
    {"ball count overrides", nullptr, [](START& s) { OverrideBallCount(&s.counts); }},
    // 7
    {"bench limits", nullptr,
     [](START& s) {
       LimitBenches(&s.counts);
       // Kept after the last cut, so Player_GetGameActorCounts answers with the final numbers.
       // This step has no condition, so the copy is renewed even when no actors are allocated.
       g_counts = s.counts;
     }},
    // 8
    {"Actor_ClearActorList", &Allocating,
     [](START& s) {
       Actor_ClearActorList();
       GameType_ClearActorListHeads();
       // The ids begin again with the emptied list: the on-court players' allocator comes next and
       // is handed id 0.
       s.next_id = 0;
     }},
    {"Player_AllocatePlayerActors", &Allocating,
     [](START& s) {
       // Both sides are asked for in one call, so five and five give a request for ten. Home and
       // away are told apart only later, at Player_BindTeams.
       Next(s) = Player_AllocatePlayerActors(Count(s, GAME_COUNT_HOME_COURT) + Count(s, GAME_COUNT_AWAY_COURT), Next(s));
     }},
    {"Player_AllocateBenchActors", &Allocating,
     [](START& s) {
       Next(s) = Player_AllocateBenchActors(Count(s, GAME_COUNT_HOME_BENCH) + Count(s, GAME_COUNT_AWAY_BENCH), Next(s));
     }},
    {"Arena_HaveSidelineStaff", &Allocating,
     [](START& s) { s.has_coaches = g_services.teams_have_coaches ? g_services.teams_have_coaches() : 0; }},
    {"Actor_AllocateCoaches", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateCoaches(s.has_coaches ? Count(s, GAME_COUNT_COACHES) : 0, Next(s)); }},
    {"Actor_AllocateSecondCoaches", &Allocating,
     [](START& s) {
       // The coach flag comes from the staff step above and must be known by now. When that
       // service is unset or answers 0, both coach allocators are asked for none, although the
       // kept counts still show the columns' numbers.
       Next(s) = Actor_AllocateSecondCoaches(s.has_coaches ? Count(s, GAME_COUNT_SECOND_COACHES) : 0, Next(s));
     }},
    {"Actor_AllocateReferees", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateReferees(Count(s, GAME_COUNT_REFEREES), Next(s)); }},
    {"Actor_AllocateCheerleaders", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateCheerleaders(Count(s, GAME_COUNT_CHEERLEADERS), Next(s)); }},
    {"Actor_AllocateMascots", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateMascots(Count(s, GAME_COUNT_MASCOTS), Next(s)); }},
    {"Actor_AllocateCameraOperators", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateCameraOperators(Count(s, GAME_COUNT_CAMERA_OPERATORS), Next(s)); }},
    {"Actor_AllocateMopBoys", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateMopBoys(Count(s, GAME_COUNT_MOP_BOYS), Next(s)); }},
    {"Actor_AllocateBallBoys", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateBallBoys(Count(s, GAME_COUNT_BALL_BOYS), Next(s)); }},
    {"GameType_BuildSpectators", &Allocating,
     [](START& s) { Next(s) = GameType_BuildSpectators(Count(s, GAME_COUNT_KIND11), Next(s)); }},
    {"GameType_BuildAnnouncers", &Allocating,
     [](START& s) { Next(s) = GameType_BuildAnnouncers(Count(s, GAME_COUNT_KIND12), Next(s)); }},
    {"Actor_AllocateExtraActors", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateExtraActors(Count(s, GAME_COUNT_KIND13), Next(s)); }},
    {"Actor_AllocateSpectators", &Allocating,
     [](START& s) { Next(s) = Actor_AllocateSpectators(Count(s, GAME_COUNT_SPECTATORS), Next(s)); }},
    {"Player_BindTeams", &Allocating,
     [](START& s) {
       // Gets the four counts separately, where the allocators had only the sums of home and away.
       // It therefore has to follow both allocators and must use the same counts as they did.
       Player_BindTeams(Count(s, GAME_COUNT_HOME_COURT), Count(s, GAME_COUNT_HOME_BENCH),
                        Count(s, GAME_COUNT_AWAY_COURT), Count(s, GAME_COUNT_AWAY_BENCH));
     }},
    // 9
    {"Ball_AllocateBalls", nullptr, [](START& s) { Ball_AllocateBalls(Count(s, GAME_COUNT_BALLS)); }},
    {"Player_AllocateLooseObjects", nullptr,
     [](START& s) { Player_AllocateLooseObjects(Count(s, GAME_COUNT_LOOSE_OBJECTS)); }},
    {"Player_AllocateSingleObject", nullptr, [](START&) { Player_AllocateSingleObject(1); }},
    {"Actor_ResetExtraBlocks", nullptr, [](START&) { Actor_ResetExtraBlocks(); }},
    // 10. The game start's sound reset (Audio_ResetGameplaySounds) is the
    // opening of the match's audio scope, which the match start runs once
    // these steps are done (after the music context is set): no step here.
    {"GameType_InitSideLimits", &Allocating, [](START&) { GameType_InitSideLimits(); }},
    // 11
    {"CourtEval_SetCourtExtents", nullptr, [](START&) { CourtEval_SetCourtExtents(); }},
    {"Player_InitCourtAreas", nullptr, [](START&) { Player_InitCourtAreas(); }},
    {"Player_InitCourtZones", nullptr, [](START&) { Player_InitCourtZones(); }},
    {"Rules_ResetState", nullptr,
     [](START&) {
       Rules_ResetState();
       Rules_ResetGameFlow();  // the last game's opening team, winner and flow words go
     }},
    {"Rules_SetupTeamSideRecords", nullptr, [](START&) { Rules_SetupTeamSideRecords(); }},
    {"multi-actor pairing reference", nullptr, [](START&) { MultiAnim_ClearPairingReference(); }},
    {"Actor_StartCollisionWorld", nullptr, [](START&) { Actor_StartCollisionWorld(); }},
    {"Actor_StartControl", nullptr, [](START&) { Actor_StartControl(); }},
    // 12
    {"per-actor playback records", nullptr, [](START&) { Player_ClearPlaybackRecords(); }},
    {"Player_InitOtherAnimPlayers", nullptr, [](START& s) { s.anim_player_index = Player_InitOtherAnimPlayers(0); }},
    {"Player_InitMopBoyAnimPlayers", nullptr, [](START& s) { s.anim_player_index = Player_InitMopBoyAnimPlayers(s.anim_player_index); }},
    {"Player_InitSpectatorAnimPlayers", nullptr, [](START& s) { s.anim_player_index = Player_InitSpectatorAnimPlayers(s.anim_player_index); }},
    // 13
    {"Player_InitScriptRecords", nullptr, [](START&) { Player_InitScriptRecords(); }},
    // 14
    // The ball module's object reset: the ball physics, the scene wait,
    // the players' event tallies and the running set play.
    {"Ball_ResetObjectState", nullptr,
     [](START&) {
       // Five resets share this entry, so the trace shows one name for them and they count as one
       // step in the table's length.
       Ball_ResetPhysics();
       Ball_ResetSceneSync();
       Ball_ResetShotFlightStart();
       Ball_ResetEventTallies();
       Ball_ResetSetPlayState();
     }},
    {"Anim_InitGameplay", nullptr, [](START&) { Anim_InitGameplay(); }},
    // 15: the attach clears the body pools first.
    {"Actor_AttachCollisionBodies", nullptr, [](START&) { Actor_AttachCollisionBodies(0); }},
    {"contact-pass frame counter", nullptr, [](START&) { Actor_SetContactFrame(0); }},
    // 16
    {"Actor_UpdateCourtEndPoints", nullptr, [](START&) { Actor_UpdateCourtEndPoints(); }},
    {"Behavior_StartGame", nullptr, [](START&) { Behavior_StartGame(); }},
    {"MultiAnim_ResetState", nullptr, [](START&) { MultiAnim_ResetState(); }},
    // The restart's reset by option, so no side stays parked from the last
    // game; before the multi-actor game reset, whose start of court mode 4
    // the block's reset would undo.
    {"MultiAnim_ResetForCourtMode", nullptr, [](START&) {
       // InPractice is false outside play type 3, so ordinary games take the last branch together
       // with the other practice options.
       if (InPractice(1)) MultiAnim_ResetForCourtModeA();
       else if (InPractice(2)) MultiAnim_ResetForCourtModeC();
       else MultiAnim_ResetForCourtModeB();
     }},
    {"MultiAnim_ResetGameState", nullptr, [](START&) { MultiAnim_ResetGameState(); }},
    // 17
    {"Player_ResetGameState", nullptr, [](START&) { Player_ResetGameState(); }},
    {"GameType_BuildShotZoneMap", nullptr, [](START&) { GameType_BuildShotZoneMap(); }},
    // 18
    {"Rules_InitPeriodFlags", nullptr, [](START&) { Rules_InitPeriodFlags(); }},
    {"Rules_ResetPlayerChannels", nullptr, [](START&) { Rules_ResetPlayerChannels(); }},
    {"Actor_ResetOffenceModule", nullptr, [](START&) { Actor_ResetOffenceModule(); }},
    {"DirectorEventHistory", nullptr,
     [](START&) {
       if (g_services.reset_director_events) g_services.reset_director_events();
     }},
    {"Overlay_InitFloorIndicators", nullptr,
     [](START&) {
       if (g_services.init_floor_indicators) g_services.init_floor_indicators();
     }},
    // 19
    {"Actor_ResetIntensity", &Allocating, [](START&) { Actor_ResetIntensity(); }},
    // 20
    {"Player_InitReplayModelSlots", nullptr, [](START&) {
       Player_InitReplayModelSlots();
       // The capture of the last game (its timer, flags and cut request)
       // does not carry over.
       Player_ResetReplayCapture();
     }},
    {"TeamAI_ResetTimers", nullptr, [](START&) { TeamAI_ResetTimers(); }},
    {"TeamAI_ResetState", nullptr, [](START&) { TeamAI_ResetState(); }},
    {"Player_ResetInjuryRecord", nullptr, [](START&) { Player_ResetInjuryRecord(); }},
    {"Behavior_ResolveResources", nullptr, [](START&) { Behavior_ResolveResources(); }},
    {"Ball_PlaceActorsAtGameStart", nullptr, [](START&) { Ball_PlaceActorsAtGameStart(); }},
    {"GameType_HideSpotlessAnnouncers", nullptr, [](START&) { GameType_HideSpotlessAnnouncers(); }},
    // The court-side spectators take their seats once everyone is placed.
    {"GameType_SeatAndStartSpectators", nullptr, [](START&) { GameType_SeatAndStartSpectators(); }},
    {"Player_ResetEventHookState", nullptr, [](START&) { Player_ResetEventHookState(); }},
    // 21
    {"bench-animation start flag", nullptr, [](START&) { player_seam::ClearBenchAnimationFlag(); }},
    {"TeamAI_StartBenchAnimations", nullptr, [](START&) { TeamAI_StartBenchAnimations(Actor_GetFirstBench()); }},
    {"Anim_StartSecondCoachAnimations", nullptr, [](START&) { Anim_StartSecondCoachAnimations(); }},
    {"coach-animation flag", nullptr, [](START&) { player_seam::ClearCoachAnimationFlag(); }},
    {"Anim_StartCoachAnimations", nullptr, [](START&) { Anim_StartCoachAnimations(); }},
    // 22
    {"Anim_StartCheerleaders", nullptr, [](START&) { Anim_StartCheerleaders(); }},
    {"Anim_StartMascots", nullptr, [](START&) { Anim_StartMascots(); }},
    {"Anim_ResolveCameraOperatorAnimations", nullptr, [](START&) { Anim_ResolveCameraOperatorAnimations(); }},
    {"Anim_StartMopBoyIdle", nullptr, [](START&) { Anim_StartMopBoyIdle(); }},
    {"Anim_StartSpectatorIdle", nullptr, [](START&) { Anim_StartSpectatorIdle(); }},
    {"Anim_StartIdleActorsAtRandomPhase", nullptr, [](START&) { Anim_StartIdleActorsAtRandomPhase(); }},
    // The team histories are linked once the players are bound and placed.
    {"Rules_ResetPlayerRecords", nullptr,
     [](START&) {
       Rules_ResetPlayerRecords();
       Rules_SetUpTeamTendencies();
     }},
    // 23: per player, the pose and then the script.
    {"Behavior_SetInitialPose, Player_StopNamedScript", nullptr,
     [](START&) {
       // Each player gets both calls before the next player's turn, so the second call finds its
       // own actor posed but not yet those later in the list.
       ForEachPlayer([](GAME_ACTOR* a) {
         Behavior_SetInitialPose(a);
         Player_StopNamedScript(a);
       });
     }},
    // 24
    {"Ball_PostAnimationPass", nullptr, [](START&) { Ball_PostAnimationPass(); }},
    {"Ball_EvaluateActorPoses", nullptr, [](START&) { Ball_EvaluateActorPoses(); }},
    {"Ball_StepObjectListA", nullptr, [](START&) { Ball_UpdatePropListA(0.0f); }},
    {"Ball_StepObjectListB", nullptr, [](START&) { Ball_UpdatePropListB(0.0f); }},
    {"Ball_StepObjectListC", nullptr, [](START&) { Ball_UpdatePropListC(0.0f); }},
    // 25
    {"game type reset", nullptr, [](START&) { GameType_ResetCurrent(); }},
    {"GameType_ApplyLocalOption", nullptr, [](START&) { GameType_ApplyLocalOption(); }},
    // 26
    {"MoveDrillTracker", nullptr, [](START&) { Player_ClearMoveDrillTracker(); }},
    // 27
    {"Ball_SetUpPracticeBalls", [](const START&) { return InPractice(0); },
     [](START&) { Ball_SetUpPracticeBalls(); }},
    {"MultiAnim_StartCourtMode1", [](const START&) { return InPractice(1); },
     [](START&) { MultiAnim_StartCourtMode1(); }},
    {"MultiAnim_StartPracticeOption2", [](const START&) { return InPractice(2); },
     [](START&) { MultiAnim_StartPracticeOption2(); }},
    {"Anim_StartPracticeOption3", [](const START&) { return InPractice(3); },
     [](START&) { Anim_StartPracticeOption3(); }},
    {"MultiAnim_StartPracticeOption4", [](const START&) { return InPractice(4); },
     [](START&) { MultiAnim_StartPracticeOption4(); }},
    {"Player_StartPracticeOption6", [](const START&) { return InPractice(6); },
     [](START&) { Player_StartPracticeOption6(Player_GetDrillSession()); }},
    {"MultiAnim_StartPractice", [](const START&) { return InOtherPractice(); },
     [](START&) { MultiAnim_StartPractice(GameMode_GetPlayTypeOption()); }},
    // 28
    {"free user slots", nullptr,
     [](START&) { FindFreeUserSlots(&g_globals.free_user_slot1, &g_globals.free_user_slot2); }},
    // 29
    {"GameType_StartContestMatch", nullptr, [](START&) { GameType_StartContestMatch(); }},
    {"CourtEval_InitDrillClock", nullptr, [](START&) { CourtEval_InitDrillClock(); }},
    // 30
    {"press-break state", nullptr, [](START&) { MultiAnim_ResetPressBreakCamera(); }},
    // 31
    {"Rules_ResetTuning", nullptr, [](START&) { Rules_ResetTuning(); }},
    {"Behavior_ResetTeamState", nullptr, [](START&) { Behavior_ResetTeamState(); }},
    {"TeamAI_ResetZoneTable", nullptr, [](START&) { TeamAI_ResetZoneTable(); }},
    // 32
    {"game counter, raw times", nullptr,
     [](START&) {
       // Counted up and not cleared by any entry here, so two starts in a row see different
       // numbers. The two raw times do begin at 0, and Player_GetLastFrameTime answers 0 until the
       // first frame has run.
       ++g_globals.game_counter;
       g_globals.elapsed_raw_time = 0.0f;
       g_globals.last_raw_frame_time = 0.0f;
     }},
    // 33
    {"Ball_StartPlayType7", nullptr, [](START&) { Ball_StartPlayType7(); }},
    // 34
    {"DrinkPropState", nullptr, [](START&) { Player_ResetDrinkPropState(); }},
    {"ball hold record", nullptr,
     [](START&) {
       // These entries have no condition, so a restart that keeps its actors also begins with
       // empty ball records, and the move states are installed again at each start.
       Ball_ResetHoldRecord();
       Ball_ResetSlotRequests();
       Ball_ResetContactMarks();
       Ball_ResetSituationTallies();
       Ball_ResetReactionPosts();
       Ball_ResetInterceptChases();
       Ball_ResetHandToggle();
       Ball_InstallMoveStates();  // the ball module's states of moves 94, 99, 114 and 121
     }},
    // 35
    {"Player_ResetOffBallCalls", nullptr, [](START&) {
       Player_ResetOffBallCalls();
       Player_ResetCalls();  // the players' own calls go with the off-ball ones
     }},
    {"rules four-word record", nullptr, [](START&) { Rules_ResetFourWordRecord(); }},
    // 36
    {"Player_InitUserGameSummary", nullptr, [](START&) { Player_InitUserGameSummary(); }},
    // 37
    {"game started", nullptr, [](START&) { Player_SetGameFlags(0, 1); }},
};
// Stops the build when an entry is added or removed without changing the constant.
// Player_StartGame passes that constant as the table's length, so a wrong value would drop the
// last steps or read past the end.
static_assert(sizeof START_STEPS / sizeof START_STEPS[0] == GAME_START_STEP_COUNT, "the game start's steps");

// ------------------------------------------------- the frame step

using FRAME = GAME_FRAME;
using FRAME_STEP = GAME_ORDER_STEP<FRAME>;

// The gate of the simulation steps. It is asked anew before each of them, so it sees what the
// clamp, the freeze and the speed factor have made of the time. At 0 those steps stand still while
// the entries without a condition go on.
int32_t Moving(const FRAME& f) { return f.dt > 0.0f; }

// Neither hold bit (1, 2) of the rules' clock flags is set.

constexpr FRAME_STEP FRAME_STEPS[] = {
    // 1
    {"raw frame time", nullptr,
     [](FRAME& f) {
       // Taken before the clamp, the freeze and the speed factor, so this sums the time as it was
       // passed in. It keeps growing while gameplay is frozen and in frames that a dialog ends
       // early.
       g_globals.elapsed_raw_time += f.dt;
       g_globals.last_raw_frame_time = f.dt;
     }},
    // 2
    {"VelkoMenu_HasDialogObject", nullptr,
     [](FRAME& f) {
       // Setting ended makes the runner stop right after this step. Nothing is simulated, and the
       // every-frame group and the pending capture release also wait for a later frame; only the
       // raw times have moved on.
       if (g_services.has_dialog_object && g_services.has_dialog_object()) f.ended = 1;
     }},
    {"GameText_IsTextEntryOpen", nullptr,
     [](FRAME& f) {
       // Ends the frame in the same way, and is asked only when no dialog has ended it already.
       if (g_services.is_text_entry_open && g_services.is_text_entry_open()) f.ended = 1;
     }},
    // 3, 4
    {"frame clamp", nullptr,
     [](FRAME& f) {
       // One long frame is cut down instead of being simulated in a single large step, and the
       // time above the clamp is dropped. The speed factor comes later, so at speed 1.2 the step
       // can still reach 1.2 times the clamp.
       if (f.dt > GAME_FRAME_CLAMP) f.dt = GAME_FRAME_CLAMP;
     }},
    {"gameplay freeze", nullptr,
     [](FRAME& f) {
       // Zero time is used here instead of ending the frame, because the sound, drill, snapshot
       // and capture-release entries further down still have to run.
       if (g_globals.gameplay_frozen) f.dt = 0.0f;
     }},
    // 5
    {"Player_SyncParkedActors", nullptr, [](FRAME&) { Player_SyncParkedActors(); }},
    // 6.1
    {"GameMode_GetGameSpeed", &Moving, [](FRAME& f) { f.speed = GameMode_GetGameSpeed(); }},
    {"TeamAI_EvalCurve3", &Moving, [](FRAME& f) { f.speed = TeamAI_EvalCurve3(&kSpeedCurve, f.speed); }},
    {"Player_ApplySpeedRamp", &Moving, [](FRAME& f) {
       // Gets the frame time before the speed is multiplied in, since the next entry does that;
       // without an active ramp the curve's speed stands. For speed setting 0 the curve gives 0.6,
       // so a frame of 0.020 becomes 0.012 of game time, which all later entries then see.
       if (Player_GetSpeedRamp()->active) f.speed = Player_ApplySpeedRamp(f.dt, f.speed);
     }},
    {"game speed", &Moving, [](FRAME& f) { f.dt *= f.speed; }},
    // 6.2, 6.3
    {"GameTimer_StepRoot", &Moving, [](FRAME& f) { GameTimer_StepRoot(f.dt); }},
    {"Player_AdvanceAppearanceClocks", &Moving, [](FRAME& f) { Player_AdvanceAppearanceClocks(f.dt); }},
    {"Player_UpdateFlyingSweat", &Moving, [](FRAME& f) { Player_UpdateFlyingSweat(f.dt); }},
    {"Player_CaptureFrame", &Moving, [](FRAME& f) { Player_CaptureFrame(f.dt); }},
    // 6.4 - 6.7
    {"MultiAnim_SavePreviousPhysicsStates", &Moving, [](FRAME&) { MultiAnim_SnapshotActorPhysics(); }},
    {"Player_ClearPlayerAnimScratch", &Moving, [](FRAME&) { Player_ClearPlayerAnimScratch(); }},
    {"Player_UpdateBenchColumns", &Moving, [](FRAME&) { Player_UpdateBenchColumns(); }},
    {"Player_StepRatingCacheRefresh", &Moving, [](FRAME&) { Player_StepRatingCacheRefresh(); }},
    // 6.8: the dead-ball input clean-up always gives 0, so the human-control
    // pass runs in every frame after it.
    {"GameType_StepContests", &Moving, [](FRAME& f) { GameType_StepContests(f.dt); }},
    {"GameType_StepControlExtras", &Moving, [](FRAME&) { GameType_StepControlExtras(); }},
    {"TeamAI_UpdateHumanControl", &Moving, [](FRAME&) { TeamAI_UpdateHumanControl(); }},
    // 6.9
    {"Actor_UpdateStickGestures", &Moving, [](FRAME&) { Actor_UpdateStickGestures(); }},
    {"Actor_ClearNonPlayerInput", &Moving, [](FRAME&) { Actor_ClearNonPlayerInput(); }},
    {"TeamAI_ProcessSwitchRequests", &Moving, [](FRAME&) { TeamAI_ProcessSwitchRequests(); }},
    {"MultiAnim_UpdateOffenceRequests", &Moving, [](FRAME&) { MultiAnim_UpdateOffenceRequests(); }},
    {"Actor_UpdateRumble", &Moving, [](FRAME&) { Actor_UpdateRumble(); }},
    // 6.10
    {"Player_UpdateMoveDrill", &Moving, [](FRAME&) { Player_UpdateMoveDrill(); }},
    // 6.11
    {"Actor_RunGameStateFrame", &Moving, [](FRAME&) { Actor_RunGameStateFrame(); }},
    {"TeamAI_StepSituationPass", &Moving, [](FRAME&) { TeamAI_StepSituationPass(); }},
    {"Overlay_UpdateTimers", &Moving,
     [](FRAME& f) {
       // Gets the scaled time, so these timers slow down with the game speed and stand still in a
       // freeze.
       if (g_services.update_overlay_timers) g_services.update_overlay_timers(f.dt);
     }},
    {"MultiAnim_UpdatePlayerStates", &Moving, [](FRAME&) { MultiAnim_UpdatePlayerStates(); }},
    // 6.12
    {"Actor_UpdateAllControl", &Moving, [](FRAME&) { Actor_UpdateAllControl(-1); }},
    // 6.13
    {"Anim_LatchButtons", &Moving, [](FRAME&) { Anim_LatchButtons(); }},
    {"Actor_CancelComputerMovesInOneOnOne", &Moving, [](FRAME&) { Actor_CancelComputerMovesInOneOnOne(); }},
    {"GameType_UpdateDrillProps", &Moving, [](FRAME&) { GameType_UpdateDrillProps(); }},
    // 6.14 - 6.16
    {"Anim_StepPlayers", &Moving, [](FRAME&) { Anim_StepPlayers(); }},
    {"Anim_StepAllActors", &Moving, [](FRAME&) { Anim_StepAllActors(); }},
    {"Ball_ApplyActorTeleports", &Moving, [](FRAME&) { Ball_ApplyActorTeleports(); }},
    // 6.17
    {"Player_AdvancePlayerAnimations", &Moving, [](FRAME&) { Player_AdvancePlayerAnimations(); }},
    {"Behavior_AdvanceBenchAnimations", &Moving, [](FRAME&) { Behavior_AdvanceBenchAnimations(); }},
    {"Player_AdvanceOtherActorAnimations", &Moving,
     [](FRAME&) { Player_AdvanceOtherActorAnimations(); }},
    // 6.18
    {"Ball_StepPlayerPoses", &Moving, [](FRAME& f) { Ball_StepPlayerPoses(f.dt); }},
    {"Actor_StepPlayerContacts", &Moving, [](FRAME& f) { Actor_StepPlayerContacts(f.dt); }},
    {"Ball_UpdateAll", &Moving, [](FRAME& f) { Ball_UpdateAll(f.dt); }},
    // 6.19 - 6.23
    {"Player_SettleOutOfPlayBalls", &Moving, [](FRAME&) { Player_SettleOutOfPlayBalls(); }},
    {"Player_CaptureBalls", &Moving, [](FRAME&) { Player_CaptureBalls(); }},
    {"Rules_StepFatigue", &Moving, [](FRAME& f) { Rules_StepFatigue(f.dt); }},
    {"Player_StepEnergy", &Moving, [](FRAME&) { Player_StepEnergy(); }},
    {"Ball_RecordActorVelocities", &Moving, [](FRAME&) { Ball_RecordActorVelocities(); }},
    {"GameType_Update", &Moving, [](FRAME&) { GameType_Update(); }},
    // 6.24
    {"Rules_UpdateTimers", &Moving, [](FRAME& f) { Rules_UpdateTimers(f.dt); }},
    {"TeamAI_StepGaze", &Moving, [](FRAME&) { TeamAI_StepGaze(); }},
    {"TeamAI_StepActorPresentation", &Moving,
     [](FRAME& f) { TeamAI_StepActorPresentation(f.dt, g_globals.last_raw_frame_time); }},
    // 6.25 - 6.27
    {"Player_ClearStateScratch", &Moving, [](FRAME&) { Player_ClearStateScratch(); }},
    {"Player_UpdateHandlerCandidate", &Moving, [](FRAME& f) { Player_UpdateHandlerCandidate(f.dt); }},
    {"Player_UpdateInjuryStoppage", &Moving, [](FRAME&) { Player_UpdateInjuryStoppage(); }},
    {"CourtEval_UpdateOneOnOneSpacing", &Moving, [](FRAME& f) { CourtEval_UpdateOneOnOneSpacing(f.dt); }},
    {"CourtEval_UpdateTendencyRecord", &Moving, [](FRAME&) { CourtEval_UpdateTendencyRecord(Rules_GetState()->offence); }},
    // 6.28
    {"Replay_AdvanceHistoryClocks", &Moving,
     [](FRAME& f) {
       // Comes after Rules_UpdateTimers in the table, so the clocks' running state is the one this
       // frame has arrived at, not that of the frame before.
       if (g_services.advance_replay_time) g_services.advance_replay_time(Rules_AreClocksRunning(), f.dt);
     }},
    // 6.29: outside the dunk contest, when the current ball asks for it.
    {"Arena_CaptureBallState",
     [](const FRAME& f) -> int32_t {
       // An entry has room for one condition, so the time test that other entries name directly is
       // repeated here. The order of the tests means the ball is asked only when time moves and
       // the variant allows it.
       return Moving(f) && !GameMode_IsLocalVariant2() && Ball_IsCaptureFlagSet(Ball_GetCurrentBall());
     },
     [](FRAME&) {
       if (g_services.capture_ball_state) g_services.capture_ball_state();
     }},
    // The stanchion lights' clip takes one record a gameplay step.
    {"Arena_CaptureLightValues", &Moving,
     [](FRAME&) {
       // The gate on moving time means a frozen frame adds no record, so the records follow game
       // steps and not drawn frames.
       if (g_services.capture_light_values) g_services.capture_light_values();
     }},
    // 6.30 - 6.32
    {"GameType_UpdateDrills", &Moving, [](FRAME& f) { GameType_UpdateDrills(f.dt); }},
    {"Presentation_SetFreeUserSlots", &Moving,
     [](FRAME&) {
       // The slots come from the search at the game start and are handed over again in each moving
       // frame; no frame entry repeats the search.
       if (g_services.set_free_user_slots)
         g_services.set_free_user_slots(g_globals.free_user_slot1, g_globals.free_user_slot2);
     }},
    {"Player_UpdateOffBallCalls", &Moving, [](FRAME&) { Player_UpdateOffBallCalls(); }},
    // 7: every frame, also at dt 0.
    {"CourtEval_StepFootSounds", nullptr, [](FRAME& f) { CourtEval_StepFootSounds(f.dt); }},
    {"CourtEval_StepDrill", nullptr, [](FRAME& f) { CourtEval_StepDrill(f.dt); }},
    {"MultiAnim_UpdatePairing", nullptr, [](FRAME&) { MultiAnim_UpdatePairing(); }},
    {"Rules_RunPracticeHook", nullptr, [](FRAME&) { Rules_RunPracticeHook(0); }},
    {"MultiAnim_UpdatePressBreakCamera", nullptr, [](FRAME&) { MultiAnim_UpdatePressBreakCamera(); }},
    {"Rules_UpdateClockEvents", nullptr, [](FRAME& f) { Rules_UpdateClockEvents(f.dt); }},
    {"Behavior_UpdateFlowFlags", nullptr, [](FRAME& f) { Behavior_UpdateFlowFlags(f.dt); }},
    {"multi-actor countdown", nullptr, [](FRAME& f) { MultiAnim_StepCountdown(f.dt); }},
    // The channels' possession time steps at the watch's place.
    {"Rules_UpdateOffBallControl", nullptr,
     [](FRAME& f) {
       Rules_UpdateOffBallControl();
       // Follows the control update inside the same entry, so the two cannot be separated by
       // another step and the trace shows one name for both.
       Rules_StepPossessionTime(f.dt);
     }},
    {"GameMode_EvaluateGameGoals", nullptr, [](FRAME&) { GameMode_EvaluateGameGoals(nullptr); }},
    {"Player_UpdateDrinkPropRequest", nullptr, [](FRAME&) { Player_UpdateDrinkPropRequest(); }},
    // Last of the every-frame steps, so the held snapshot is the frame's
    // finished state.
    {"CourtEval_KeepSnapshot", nullptr, [](FRAME&) { CourtEval_KeepSnapshot(); }},
    // 8: also in a frozen frame.
    {"Replay_ReleaseCapture", [](const FRAME&) -> int32_t { return g_globals.capture_release_pending != 0; },
     [](FRAME&) {
       // Cleared before the call, so a request raised during the release is kept for the next
       // frame instead of being wiped. Without the service the request is simply dropped.
       g_globals.capture_release_pending = 0;
       if (g_services.release_capture) g_services.release_capture(GAME_CAPTURE_HOLD);
     }},
};
static_assert(sizeof FRAME_STEPS / sizeof FRAME_STEPS[0] == GAME_FRAME_STEP_COUNT, "the frame's steps");

// Runs both tables over whichever state record the caller owns. The state is passed by reference,
// and that is how a step's changes reach the conditions and the work of the steps after it.
template <class STATE>
void RunSteps(const GAME_ORDER_STEP<STATE>* steps, int32_t count, STATE& state) {
  for (int32_t i = 0; i < count; ++i) {
    const GAME_ORDER_STEP<STATE>& step = steps[i];
    // Asked just before its step and not for the whole table in advance, so an earlier step can
    // still switch this one off, as the freeze does by setting the time to 0.
    if (step.when && !step.when(state)) continue;
    // The name goes out before the step runs and skipped steps are not reported, so during a step
    // the last name traced is its own.
    if (g_trace) g_trace(step.name);
    step.run(state);
    // Lets one runner serve both tables: a state type without an ended member compiles without
    // this test. The test follows the step, so the step that ends the run is itself completed.
    if constexpr (requires { state.ended; }) {
      if (state.ended) return;
    }
  }
}

}  // namespace game_order_local

// Null puts an empty table back. The steps use the table as it stands when they run, so it has to
// be set before the game start for the coaches, whose number depends on a service, to be
// allocated.
void Player_SetGameOrderServices(const GAME_ORDER_SERVICES* services) {
  game_order_local::g_services = services ? *services : GAME_ORDER_SERVICES{};
}
const GAME_ORDER_SERVICES& Player_GetGameOrderServices() { return game_order_local::g_services; }
// Points at the live record and not at a copy, so a write takes effect at the next step that reads
// the field.
GAME_ORDER_GLOBALS* Player_GetGameOrderGlobals() { return &game_order_local::g_globals; }
// Any nonzero value counts as on. The freeze is read early in a frame, so a call made from a later
// step of that frame takes hold in the next one. A game start switches it off.
void Player_SetGameplayFrozen(int32_t value) { game_order_local::g_globals.gameplay_frozen = value ? 1 : 0; }
int32_t Player_IsGameplayFrozen() { return game_order_local::g_globals.gameplay_frozen; }
// The latest frame's time as passed in, before clamp and speed; it is also renewed while gameplay
// is frozen.
float Player_GetLastFrameTime() { return game_order_local::g_globals.last_raw_frame_time; }

// Goes through the same four stages as the game start, in the same order, but allocates nothing
// and leaves the kept counts alone. The order matters: markers are filled in before the game type
// sees the counts, and the limits come last so that they also cut what the adjustment has raised.
// A stage added to the start must be added here too, or the two answers part.
void Player_BuildActorCounts(GAME_ACTOR_COUNTS* out) {
  if (!out) return;
  game_order_local::CopyCountRow(out);
  game_order_local::AdjustCounts(out);
  game_order_local::OverrideBallCount(out);
  game_order_local::LimitBenches(out);
}
// All zero before the first game start. The reference stays valid, but its contents change at the
// next start.
const GAME_ACTOR_COUNTS& Player_GetGameActorCounts() { return game_order_local::g_counts; }

// Gives the names in running order without running anything; the table has no end mark, so a
// reader must stop at GAME_START_STEP_COUNT.
const GAME_ORDER_STEP<GAME_START>* Player_GetGameStartSteps() { return game_order_local::START_STEPS; }
const GAME_ORDER_STEP<GAME_FRAME>* Player_GetGameFrameSteps() { return game_order_local::FRAME_STEPS; }
// One hook serves both tables, and null turns it off.
void Player_SetGameOrderTrace(void (*trace)(const char* name)) { game_order_local::g_trace = trace; }

// The state lives for this one run and starts cleared, so the next id, the counts and the coach
// flag do not carry over from an earlier start. What has to last is copied to the static records
// by the steps themselves.
void Player_StartGame(int32_t allocate) {
  GAME_START state{};
  state.allocate = allocate;
  game_order_local::RunSteps(game_order_local::START_STEPS, GAME_START_STEP_COUNT, state);
}

// Each frame begins with a fresh state, so an ended mark lasts for one frame only. The entries
// that set the speed and the one that multiplies by it share the same gate, so the time is not
// scaled by a speed that was not set. A dt of 0 still runs the entries without a condition.
void Player_StepGameFrame(float dt) {
  GAME_FRAME state{};
  state.dt = dt;
  game_order_local::RunSteps(game_order_local::FRAME_STEPS, GAME_FRAME_STEP_COUNT, state);
}
