// A match of two in-match teams whose player rows come from the roster
// writer's small league (12 rows per side, copied as the match session
// copies them), with the actor pools filled by the allocator chain in
// game-start order and both teams bound. Gameplay tests only (the header
// needs the gameplay area and the tools writers).
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/actors/offence/spacing_kinds.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/deflection_launch.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/flow/stoppage_resume.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/contests/drill_setup.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/coach/courtside_crowd.h"
#include "gameplay/gametype/hooks/game_type_actors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_frame.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/support/court_turn.h"
#include "tools/roster/roster_writer.h"
#include "tests/support/game_type_fixture.h"

namespace match_fixture {

constexpr int32_t kSideRows = 12;

// The counts the game start passes, one per allocator.
struct MATCH_COUNTS {
  int32_t home_court = 5, away_court = 5, home_bench = 7, away_bench = 7;
  int32_t coaches = 2, second_coaches = 2, referees = 3, cheerleaders = 6, mascots = 1, camera_operators = 20;
  int32_t mop_boys = 2, ball_boys = 1, kind11 = 0, kind12 = 0, kind13 = 0, spectators = 20;
};

struct TEAM_ROWS {
  std::vector<PLAYERDATA> rows[2];
};

// Rows 0..11 of the small league's player table play at home, 12..23 away.
inline TEAM_ROWS& Rows() {
  static TEAM_ROWS rows = [] {
    TEAM_ROWS t;
    ROSTER_WRITER_LEAGUE shape = RosterWriter_SmallLeague();
    shape.per_team = kSideRows;
    ROSTER_WRITER w(2 * ROSTER_WRITER_SMALL_SIZE, 16 * 1024);
    EXPECT_EQ(RosterWriter_WriteLeague(&w, ROSTER_WRITER_DEFAULT_SEED, shape), 1);
    if (w.Count(ROSTER_TABLE_PLAYERS) < 2 * kSideRows) {
      ADD_FAILURE() << "the small league has " << w.Count(ROSTER_TABLE_PLAYERS) << " players";
      return t;
    }
    for (int32_t side = 0; side < 2; ++side) {
      t.rows[side].resize(kSideRows);
      for (int32_t i = 0; i < kSideRows; ++i) RosterWriter_CopyMatchPlayer(&w, side * kSideRows + i, &t.rows[side][i]);
    }
    return t;
  }();
  return rows;
}

inline int32_t RowSide(const PLAYERDATA* p) {
  for (int32_t side = 0; side < 2; ++side) {
    const std::vector<PLAYERDATA>& r = Rows().rows[side];
    if (p >= r.data() && p < r.data() + r.size()) return side;
  }
  return -1;
}
inline PLAYERDATA* NextRow(const PLAYERDATA* p, int32_t side) {
  if (RowSide(p) != side) return nullptr;
  std::vector<PLAYERDATA>& r = Rows().rows[side];
  const size_t i = static_cast<size_t>(p - r.data()) + 1;
  return i < r.size() ? &r[i] : nullptr;
}

inline GAMEPLAY_MATCH_TEAMS Teams() {
  GAMEPLAY_MATCH_TEAMS t{};
  t.home_first = [] { return &Rows().rows[0][0]; };
  t.home_next = [](const PLAYERDATA* p) { return NextRow(p, 0); };
  t.away_first = [] { return &Rows().rows[1][0]; };
  t.away_next = [](const PLAYERDATA* p) { return NextRow(p, 1); };
  t.player_slot = [](const PLAYERDATA* p) {
    const int32_t side = RowSide(p);
    return side < 0 ? -1 : static_cast<int32_t>(p - Rows().rows[side].data());
  };
  return t;
}

// The allocator chain in game-start order; the next free id.
inline int32_t AllocateActors(const MATCH_COUNTS& c) {
  Actor_ClearActorList();
  int32_t id = 0;
  id = Player_AllocatePlayerActors(c.home_court + c.away_court, id);
  id = Player_AllocateBenchActors(c.home_bench + c.away_bench, id);
  id = Actor_AllocateCoaches(c.coaches, id);
  id = Actor_AllocateSecondCoaches(c.second_coaches, id);
  id = Actor_AllocateReferees(c.referees, id);
  id = Actor_AllocateCheerleaders(c.cheerleaders, id);
  id = Actor_AllocateMascots(c.mascots, id);
  id = Actor_AllocateCameraOperators(c.camera_operators, id);
  id = Actor_AllocateMopBoys(c.mop_boys, id);
  id = Actor_AllocateBallBoys(c.ball_boys, id);
  id = GameType_BuildSpectators(c.kind11, id);
  id = GameType_BuildAnnouncers(c.kind12, id);
  id = Actor_AllocateExtraActors(c.kind13, id);
  id = Actor_AllocateSpectators(c.spectators, id);
  return id;
}

// The match end's releases, in its order.
inline void ReleaseActors() {
  Actor_ReleaseSpectators();
  Actor_ReleaseKind13();
  GameType_ReleaseAnnouncers();
  GameType_ReleaseSpectators();
  Actor_ReleaseBallBoys();
  Actor_ReleaseMopBoys();
  Actor_ReleaseCameraOperators();
  Actor_ReleaseMascots();
  Actor_ReleaseCheerleaders();
  Actor_ReleaseReferees();
  Actor_ReleasePlayerActors();
  Actor_ReleaseBenchActors();
  Actor_ReleaseSecondCoaches();
  Actor_ReleaseCoaches();
}

// A started match: pools, control, teams bound, per-game states, rules,
// animation records and behaviour stacks. Users keep the test's set-ups.
class MATCH_TEST : public ::testing::Test {
 protected:
  // What the test gives back is taken when the fixture is made, not in
  // SetUp: a table of cases runs SetUp and TearDown again for each case.
  // The small league's rows live for the process; a test that edits a
  // player (his height, a rating) gives the next test back the row.
  MATCH_TEST()
      : saved_rows_(Rows()), saved_drill_(*CourtEval_GetDrillBlock()), saved_scale_level_(GameMode_GetScaleLevel()) {
    for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) saved_[u] = *GameMode_GetUserSetup(u);
  }
  void SetUp() override {
    GameMode_ResetUserSetups();
    game_type_fixture::Install();
    // Every test starts from a fresh timer tree: no last step or child timers
    // left over from an earlier one.
    GameTimer_ResetTree();
  }
  void TearDown() override {
    // The scale level picks tuning rows (contact calls, back-down lengths):
    // a test that sets it gives the next one back the level it found.
    GameMode_SetScaleLevel(0, 0, saved_scale_level_);
    // A named script left running names this test's script blob and clips;
    // the pool's records outlive the actors, and the next test's frames
    // would step it on.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Player_ClearScriptRecord(a);
    ReleaseActors();
    Actor_ClearActorList();
    GameType_ClearActorListHeads();
    Player_SetGameFlags(0, 0);
    Player_SetMatchTeams(nullptr);
    Actor_SetVenueServices(nullptr);
    // One free ball, as a process starts: a game start's ten balls would
    // otherwise follow the current one into the next test.
    Ball_AllocateBalls(1);
    // A catch hands out spacing kinds; the next test starts without them.
    Actor_ResetSpacingKinds();
    // The game start installs the shipped locomotion sets; a later test
    // without a match starts without them.
    MultiAnim_SetLocomotionSets(nullptr);
    // And the move table's states it hands down (team AI, ball).
    Anim_SetMoveStateEntries(nullptr);
    // It also fills the post-up and dribble entries' services.
    Player_SetPostServices(nullptr);
    Anim_SetDribbleServices(nullptr);
    // And the locomotion kinds' action-step services (the standing turn).
    Anim_SetActionStepServices(nullptr);
    Player_ClearPostStartedThisFrame();
    // A restart set-up asks for the stoppage reset; a test that plays no
    // frame after it must not hand the request to the next one.
    MultiAnim_ResetFrameState();
    // A played frame may leave the ball's flight recording running (naming a
    // ball of this match) and a restart callback armed.
    Ball_StopFlightRecording();
    Rules_ClearPendingHook();
    // A time-out called in the frames leaves its flag for the resume.
    Rules_ResetResumeWords();
    // Played frames leave the help pool naming a rotation candidate (and the
    // next refresh time); the actors it names are released above, and a trap
    // partner chosen in the next test would be that stale actor.
    CourtEval_ResetHelpValues();
    game_type_fixture::Remove();
    for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) *GameMode_GetUserSetup(u) = saved_[u];
    // A drill ends with its option block (flags, hooks, spots) and its
    // descriptor's values (the side flag) in place; a later test that turns
    // drill mode on or steps a drill would play under them. The block's
    // clock node stays where the timer tree links it.
    DRILL_OPTION_BLOCK* drill = CourtEval_GetDrillBlock();
    const GameTimer clock = drill->clock;
    *drill = saved_drill_;
    drill->clock = clock;
    CourtEval_ResetDrillValues();
    // In place: the teams' walks hand out the rows' addresses.
    for (int32_t side = 0; side < 2; ++side)
      if (saved_rows_.rows[side].size() == Rows().rows[side].size())
        std::copy(saved_rows_.rows[side].begin(), saved_rows_.rows[side].end(), Rows().rows[side].begin());
  }
  void Start(const MATCH_COUNTS& counts = MATCH_COUNTS{}) {
    const GAMEPLAY_MATCH_TEAMS teams = Teams();
    Player_SetMatchTeams(&teams);
    counts_ = counts;
    AllocateActors(counts);
    Actor_StartControl();
    Player_BindTeams(counts.home_court, counts.home_bench, counts.away_court, counts.away_bench);
    Rules_StartBoxScores();
    Rules_ResetState();
    Player_ResetGameState();
    Anim_InitGameplay();
    Behavior_StartGame();
    Ball_ResetCurrentBall();
    CourtEval_ResetTeamControls();
    Actor_ResetSpacingKinds();  // the game start's offence reset clears what a catch left
  }
  // Start, with ratings read through the per-game cache and the gameplay
  // timer stepped one frame; the test detaches the timer root at its end.
  void StartStepped() {
    Start();
    Player_SetGameFlags(0, 1);
    GameTimer_InitRoot();
    GameTimer_StepRoot(1.0f / 60.0f);
  }
  static TEAM_GAME_RECORD* Home() { return Player_GetTeamGameRecord(0); }
  static TEAM_GAME_RECORD* Away() { return Player_GetTeamGameRecord(1); }
  // The team's on-court actor of that court slot.
  static GAME_ACTOR* Slot(TEAM_GAME_RECORD* team, int32_t slot) {
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
      if (Actor_GetCourtSlot(a) == slot) return a;
    return nullptr;
  }
  // The foot-lock points go along, so a placement is a jump the foot lock
  // does not pull back; the pose follows at the next pose pass.
  static void Place(GAME_ACTOR* a, float x, float z) {
    const float dx = x - a->physics->position[0], dz = z - a->physics->position[2];
    a->physics->position[0] = x;
    a->physics->position[2] = z;
    if (ANIM_STATE* s = a->anim_state)
      for (float* foot : s->foot_lock_points) foot[0] += dx, foot[2] += dz;
  }
  // Every player in a row far back toward the home side's own basket, none
  // a user's, and the home slot-1 player alone `depth` toward the basket
  // he attacks, facing it, with the ball; answers him.
  static GAME_ACTOR* LineUpForHolder(float depth) {
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
      Place(a, -700.0f + 150.0f * static_cast<float>(i % 10), -d * 1200.0f);
      a->controller->user_slot = -1;
    }
    GAME_ACTOR* holder = Slot(Home(), 1);
    Place(holder, 0.0f, d * depth);
    Anim_TurnActorTo(holder, d > 0.0f ? 0 : 0x8000);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, holder);
    ball->state = 1;
    return holder;
  }
  // The actor and every joint of its pose, unrotated at scale 1, the
  // joints at the height (the feet are found from them).
  static void Stand(GAME_ACTOR* a, float x, float z, float height = 0.0f) {
    Place(a, x, z);
    a->scale = 1.0f;
    for (int32_t j = 0; a->pose && j < ACTOR_POSE_JOINTS; ++j) {
      for (int32_t r = 0; r < 3; ++r)
        for (int32_t c = 0; c < 4; ++c) a->pose[j].m[r][c] = r == c ? 1.0f : 0.0f;
      a->pose[j].m[3][0] = x;
      a->pose[j].m[3][1] = height;
      a->pose[j].m[3][2] = z;
    }
  }
  // Live play at 100 s with home on offence: its slot-1 player holds the
  // ball at (0, 300), its slot-2 player stands at (400, 900) and the away
  // side waits far off along z -1000 (the test resets the rules state).
  static void StageHomePass() {
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Place(Slot(Home(), 1), 0.0f, 300.0f);
    Place(Slot(Home(), 2), 400.0f, 900.0f);
    int32_t i = 0;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d), ++i)
      Place(d, -600.0f + 50.0f * static_cast<float>(i), -1000.0f);
    Ball_AttachToActor(Ball_GetCurrentBall(), Slot(Home(), 1));
  }
  MATCH_COUNTS counts_;

 private:
  USER_SETUP saved_[GAMEMODE_USER_SETUPS];
  TEAM_ROWS saved_rows_;
  DRILL_OPTION_BLOCK saved_drill_;
  int32_t saved_scale_level_;
};

// The in-match team copies a game-start match walks: bare rows of 12 players.
inline TEAMDATA& GameStartTeamRow(int32_t side) {
  static TEAMDATA rows[2] = {};
  return rows[side];
}
// The small league's rows with those team copies: what a game-start match
// plays with, also under the shell's services (whose walks read a match
// session's records, which a test has none of).
inline GAMEPLAY_MATCH_TEAMS GameStartTeams() {
  GAMEPLAY_MATCH_TEAMS teams = Teams();
  teams.home_team = [] { return &GameStartTeamRow(0); };
  teams.away_team = [] { return &GameStartTeamRow(1); };
  return teams;
}

// A match the test starts through the game start's own order
// (Player_StartGame): five a side, each in-match team row with 12 players.
// No clips are loaded: the locomotion states have no root motion, so a
// walking player creeps about 30 cm a second. A test whose players
// must walk loads the default clips (default_clips_fixture::LOADED_CLIPS).
class GAME_START_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    const GAMEPLAY_MATCH_TEAMS teams = GameStartTeams();
    Player_SetMatchTeams(&teams);
    TeamRow(0) = TeamRow(1) = TEAMDATA{};
    TeamRow(0).player_count = TeamRow(1).player_count = kSideRows;
    GameType_SetRuleWord(4, 5);  // five a side
  }
  void TearDown() override {
    *Player_GetGameOrderGlobals() = GAME_ORDER_GLOBALS{};
    MATCH_TEST::TearDown();
  }
  // The game start's order with the game's draws seeded, then live play at
  // 10 s with the home side on offence.
  void StartLiveGame(uint32_t seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_StartGame(1);
    GameTimer_SetRootSeconds(10.0f);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Rules_StartGameClock();  // live play: the game clock runs
  }
  static TEAMDATA& TeamRow(int32_t side) { return GameStartTeamRow(side); }
  // A seeded game start in live play: the home side attacks in its broken-
  // play phase, the ten players spread over its front court and its point
  // guard holding the ball. The offence.
  static TEAM_GAME_RECORD* StartLivePossession(uint32_t seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_StartGame(1);
    GameType_SetState(10);
    Rules_StartGameClock();  // live play: the game clock runs
    RULES_STATE* rules = Rules_GetState();
    rules->offence = Home();
    rules->defence = Away();
    TEAM_GAME_RECORD* o = rules->offence;
    o->control->phase = 6;
    const float d = static_cast<float>(Actor_GetAttackDirection(o));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      Place(a, -400.0f + 90.0f * static_cast<float>(i), d * (600.0f + 25.0f * static_cast<float>(i % 5)));
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(o, 1));
    return o;
  }
};

// The on-court opponent standing nearest to the holder (court slots 1 and
// up), or null.
inline GAME_ACTOR* NearestOnCourtOpponent(const GAME_ACTOR* holder) {
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p->team == holder->team || Actor_GetCourtSlot(p) < 1 || !p->physics) continue;
    const float dx = p->physics->position[0] - holder->physics->position[0];
    const float dz = p->physics->position[2] - holder->physics->position[2];
    if (!best || dx * dx + dz * dz < best_d) best = p, best_d = dx * dx + dz * dz;
  }
  return best;
}

// The side's box-score block, bound by Start.
inline BoxScoreBlock* TeamBox(int32_t side) { return Player_GetTeamGameRecord(side)->box_score; }
// Both sides' blocks cleared, and their players' (the teams' are the
// players' summed).
inline void ClearTeamBoxes() {
  for (int32_t side = 0; side < 2; ++side)
    if (BoxScoreBlock* box = TeamBox(side)) *box = BoxScoreBlock{};
  if (PLAYER_GAME_STATE* states = Player_GetGameStates())
    for (int32_t i = 0; i < PLAYER_GAME_STATES; ++i) states[i].rules_record.box_score = BoxScoreBlock{};
}
// The home side's lead in the teams' box scores (50 points and the margin).
inline void SetMargin(int32_t home_margin) {
  ClearTeamBoxes();
  Player_AddBoxPoints(TeamBox(0), 50 + (home_margin > 0 ? home_margin : 0), 0);
  Player_AddBoxPoints(TeamBox(1), 50 + (home_margin < 0 ? -home_margin : 0), 0);
}

// The period, its game clock and length, and a full 24-second shot clock,
// running as in live play.
inline void SetClock(int32_t period, float clock, float length = 720.0f) {
  RULES_STATE* r = Rules_GetState();
  r->period = period;
  r->game_clock.value = clock;
  r->period_length = length;
  r->shot_clock_length = 24.0f;
  r->shot_clock.value = 24.0f;
  Rules_StartGameClock();
}

// The time left read off a running shot clock (rule bit 0 of word 0 with a
// long game clock): Actor_GetClockTimeLeft answers the seconds given.
inline void SetTimeLeft(float seconds) {
  GameType_SetRuleWord(0, 1);
  RULES_STATE* r = Rules_GetState();
  r->game_clock.value = 600.0f;
  r->shot_clock_length = 24.0f;
  r->shot_clock.value = seconds;
}

}  // namespace match_fixture
