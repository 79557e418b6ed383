#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "audio/crowd/crowd_cues.h"
#include "frontend/coaching/coaching_settings.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/defence/get_back.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/state/anim_init.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/defence/defence_rows.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/modules/module_start.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/arena/arena_crowd.h"
#include "presentation/arena/crowd/attendance.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/court/street_shadows.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/generic_props.h"
#include "presentation/events/possession_events.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_records.h"
#include "shell/match/match_services.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "presentation/events/event_payload.h"
#include "gameplay/reactions/crowd_catch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/courteval/possession/court_events.h"
#include "presentation/teaser/teaser.h"
#include "presentation/teaser/teaser_exterior.h"
#include "presentation/teaser/teaser_transitions.h"
#include "render/effects/screen_look.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/transitional_states.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule_block.h"
#include "presentation/teaser/popup_gate.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/clip_points.h"
#include "presentation/teaser/teaser_anims.h"
#include "tests/support/clip_fixture.h"
#include "tests/league/roster_fixture.h"

namespace gameplay_services_test {

// The match session of the default league's teams 0 and 1, handed to
// gameplay as the shell does at start-up: the teams bind the session's own
// records in roster order.
class GameplayServices : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    // The session's preparation fills the side block with the coaches'
    // tendencies and the tests change some: the block is put back.
    std::memcpy(side_block, Main_GetSideBlock(), sizeof side_block);
    ASSERT_NE(StartCurrentGame(&schedule), nullptr);
    services = Match_EmptyWorld();
    Match_SetServices(&services);
    Main_PrepareMatchSession(0);
    Main_InstallGameplayServices();
  }
  void TearDown() override {
    // The session's content goes with it: the match cache's reference and
    // the roster write lock.
    Main_UnloadMatchContent();
    Player_AllocatePlayerActors(0, 0);
    Player_AllocateBenchActors(0, 0);
    Actor_ClearActorList();
    Player_SetMatchTeams(nullptr);
    Actor_SetVenueServices(nullptr);
    Actor_SetLineupServices(nullptr);
    Actor_SetIntensityServices(nullptr);
    Actor_SetPlayCallServices(nullptr);
    Ball_SetFrameSeams(nullptr);
    Ball_SetActionSeams(nullptr);
    CourtEval_SetCourtEventServices(nullptr);
    Rules_ResetState();
    Actor_ResetIntensity();
    Audio_ResetCrowdCues();
    Actor_SetGetBackServices(nullptr);
    Actor_SetFrameServices(nullptr);
    Actor_SetPromptServices(nullptr);
    FranchiseMenu_ResetCoachingSettings();
    Behavior_SetModuleServices(nullptr);
    Rules_SetEventServices(nullptr);
    Rules_SetPossessionServices(nullptr);
    Replay_SetHistoryServices(nullptr);
    Replay_ResetHistory();
    Crowd_SetCueValue(0);
    CourtEval_SetHelpServices(nullptr);
    CourtEval_SetTrapServices(nullptr);
    Match_SetServices(nullptr);
    GameMode_SetHomeTeam(nullptr);
    GameMode_SetAwayTeam(nullptr);
    RosterData_FreeSchedule(schedule);
    std::memcpy(Main_GetSideBlock(), side_block, sizeof side_block);
  }
  SCHEDULE* schedule = nullptr;
  uint8_t side_block[MATCH_SIDE_BLOCK_SIZE]{};
  MATCH_SERVICES services{};
};

// A shot's one contact call against a blocker draws the referee's call and
// is resolved as the shooting foul; the block choice knows the shot kind.
TEST_F(GameplayServices, TheShotsContactCallAndTheBlockChoiceAreWired) {
  const ANIM_SHOOTING_SERVICES* shooting = Anim_GetShootingServices();
  EXPECT_EQ(shooting->Rules_RollCall, &Rules_DrawRefereeCall);
  EXPECT_EQ(shooting->Ball_ResolveShotContact, &Ball_ResolveShotContact);
  EXPECT_NE(shooting->Ball_OnShooterWithoutBall, nullptr) << "the defaults kept";
  const BLOCK_CHOICE_SERVICES* block = Anim_GetBlockChoiceServices();
  ASSERT_NE(block, nullptr);
  EXPECT_NE(block->classify_shot_kind, nullptr);
  EXPECT_NE(block->get_event_offset, nullptr);
  Anim_SetShootingServices(nullptr);
  Anim_SetBlockChoiceServices(nullptr);
}

// The defence reads one pressure setting per side, the session's team
// setting pair 1: the trap machine and the help coordinator's tightness
// alike, and a change in the match reaches both.
TEST_F(GameplayServices, TheTightnessReadsTheSidesPressureSettingAsTheTrapsDo) {
  const COURTEVAL_HELP_SERVICES& help = CourtEval_GetHelpServices();
  const COURTEVAL_TRAP_SERVICES& trap = CourtEval_GetTrapServices();
  ASSERT_NE(help.GameMode_GetDefensivePressure, nullptr);
  ASSERT_NE(trap.GameMode_GetDefensivePressure, nullptr);
  Main_SetSideTendency1(0, 85);
  Main_SetSideTendency1(1, 15);
  EXPECT_FLOAT_EQ(help.GameMode_GetDefensivePressure(0), 85.0f);
  EXPECT_FLOAT_EQ(help.GameMode_GetDefensivePressure(1), 15.0f);
  EXPECT_FLOAT_EQ(trap.GameMode_GetDefensivePressure(1), 15.0f);
}

TEST_F(GameplayServices, TeamsBindTheSessionsRecordsInRosterOrder) {
  ASSERT_NE(Player_GetHomeFirstPlayer(), nullptr);
  EXPECT_EQ(Player_GetHomeFirstPlayer(), Main_GetHomeFirstPlayer());
  Actor_ClearActorList();
  Player_AllocateBenchActors(Player_AllocatePlayerActors(10, 0) == 10 ? 4 : 0, 10);
  Player_BindTeams(5, 2, 5, 2);
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    PLAYERDATA* row = side == 0 ? Main_GetHomeFirstPlayer() : Main_GetAwayFirstPlayer();
    int32_t slot = 0;
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a), ++slot) {
      EXPECT_EQ(Actor_GetPlayerRow(a), row) << side << " " << slot;
      EXPECT_EQ(Player_GetGamePlayerSlot(row), slot);
      row = side == 0 ? Main_GetHomeNextPlayer(row) : Main_GetAwayNextPlayer(row);
    }
    EXPECT_EQ(slot, 5);
    ASSERT_NE(team->first_bench, nullptr);
    EXPECT_EQ(Actor_GetPlayerRow(team->first_bench), row) << "the bench takes the following players";
  }
  PLAYERDATA stray{};
  EXPECT_EQ(Player_GetGamePlayerSlot(&stray), -1);
  EXPECT_FLOAT_EQ(Actor_GetVenueServices().referee_scale(1), 0.95f);
  EXPECT_FLOAT_EQ(Actor_GetVenueServices().coach_scale(0), 0.95f);
  EXPECT_EQ(Actor_GetVenueServices().ball_boy_ready(0), 0);
}

TEST_F(GameplayServices, CoachingSettingsAndSubstitutionEventsReachGameplay) {
  // The coaching bytes are the session's team settings, the head coaches'
  // tendencies: the break's aggressiveness (byte 3) is not 0 in a default
  // match, and a change in the match reaches the tendencies.
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_GT(Actor_GetCoachingByte(side, 3), 0) << side;
    EXPECT_EQ(Actor_GetCoachingByte(side, 3), Main_GetSideTendency(side, 3)) << side;
  }
  EXPECT_EQ(Actor_GetCoachingByte(0, MATCH_TENDENCIES), 0);  // past the 21 pairs
  // The tendency block names the row by position (tendency j at 2 j):
  // tendency 6, position 12, is its tenth pair; tendency 3 its second, the
  // aggressiveness the late-game update reads as byte 98 of the side's data.
  // The tendency block outlives the test (nothing refills it at a match
  // start): it is put back for the matches that follow.
  const ACTOR_TENDENCY_BLOCK kept = *Actor_GetTendencyBlock();
  Main_SetSideTendency6(1, 70);
  Main_SetSideTendency6(0, 140);  // clamped to 100
  Actor_FillTeamTendencies();
  const ACTOR_TENDENCY_BLOCK* tendencies = Actor_GetTendencyBlock();
  EXPECT_FLOAT_EQ(tendencies->sides[1].pairs[9].current, 0.7f);
  EXPECT_FLOAT_EQ(tendencies->sides[0].pairs[9].current, 1.0f);
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_FLOAT_EQ(tendencies->sides[side].pairs[1].current, Main_GetSideTendency(side, 3) * 0.01f) << side;
    EXPECT_FLOAT_EQ(tendencies->sides[side].pairs[5].current, Main_GetSideTendency(side, 13) * 0.01f) << side;
  }
  Actor_UpdateTeamTendencies();
  for (int32_t side = 0; side < 2; ++side) {
    EXPECT_GT(tendencies->sides[side].pairs[1].current, 0.0f) << side;
    EXPECT_FLOAT_EQ(tendencies->sides[side].pairs[1].current, Main_GetSideTendency(side, 3) * 0.01f) << side;
    EXPECT_FLOAT_EQ(tendencies->sides[side].pairs[5].current, Main_GetSideTendency(side, 13) * 0.01f) << side;
  }
  PLAYERDATA* in = Main_GetHomeFirstPlayer();
  PLAYERDATA* out = Main_GetAwayFirstPlayer();
  FranchiseMenu_SetPlannedPlayer(1, 2, in);
  EXPECT_EQ(FranchiseMenu_GetPlannedPlayer(1, 2), in);
  EXPECT_EQ(FranchiseMenu_GetPlannedPlayer(2, 2), nullptr);
  ACTOR_LINEUP_ENTRY old_five[5] = {{out, 0}, {nullptr, 1}, {nullptr, 2}, {nullptr, 3}, {nullptr, 4}};
  ACTOR_LINEUP_ENTRY new_five[5] = {{in, 0}, {nullptr, 1}, {nullptr, 2}, {nullptr, 3}, {nullptr, 4}};
  // The swap reaches the history: part A names the player going off,
  // part B the one coming on.
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  Actor_PostLineupChanges(old_five, new_five);
  const DIRECTOR_EVENT* swap = Replay_GetNewestEvent();
  ASSERT_TRUE(swap && swap->id == DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  uint32_t a = 0, b = 0;
  std::memcpy(&a, swap->part[0], 4);
  std::memcpy(&b, swap->part[1], 4);
  EXPECT_EQ(a, Presentation_WindowWord(out));
  EXPECT_EQ(b, Presentation_WindowWord(in));
  EXPECT_NE(b, 0u);
  *Actor_GetTendencyBlock() = kept;
}

TEST_F(GameplayServices, TheBehaviourModulesReachTheArenaAndThePresentationsProps) {
  // The module start's prop of slot 2, made and dropped by the modules. A
  // match started earlier in the process made it and nothing ends a match
  // by dropping it: the reset comes first.
  Behavior_ResetVariantClipTables();
  EXPECT_EQ(Presentation_IsGenericPropActive(BEHAVIOR_GENERIC_PROP_SLOT), 0);
  Behavior_ResolveModule3Tables();
  EXPECT_EQ(Presentation_IsGenericPropActive(BEHAVIOR_GENERIC_PROP_SLOT), 1);
  Behavior_ResetVariantClipTables();
  EXPECT_EQ(Presentation_IsGenericPropActive(BEHAVIOR_GENERIC_PROP_SLOT), 0);
  // A crowd cue's value reaches the arena's store; offline every sync point
  // counts as reached.
  Behavior_GetModuleServices().Crowd_SetCueValue(7);
  EXPECT_EQ(Crowd_GetCueValue(), 7);
  EXPECT_EQ(Behavior_IsSyncPointReached(16), 1);
  EXPECT_EQ(Behavior_IsOnlineGame(), 0);
  // The match's per-player settings are the match records' six words.
  EXPECT_EQ(Behavior_GetModuleServices().Main_GetGamePlayerExtra(1, 3), Main_GetGamePlayerExtra(1, 3));
  EXPECT_NE(Main_GetGamePlayerExtra(1, 3), nullptr);
  EXPECT_EQ(Behavior_GetModuleServices().Main_GetGamePlayerExtra(2, 0), nullptr);
}

TEST_F(GameplayServices, IntensityReachesTheCrowdCueStore) {
  // The world without a crowd, rule databases or replays yet (a match played
  // earlier in the process leaves its attendance behind until the next one).
  Arena_ResetAttendance();
  Audio_ResetCrowdCues();
  Actor_ResetIntensity();
  EXPECT_EQ(Actor_GetArenaValue(), 0);
  EXPECT_EQ(Actor_GetScriptFlag(), 0);
  EXPECT_EQ(Actor_GetReplayMinutesFactor(), 1.0f);
  // A tied game in the last seconds: the crowd rises to its loudest cue.
  RULES_STATE* r = Rules_GetState();
  r->period = 4;
  r->period_length = 720.0f;
  r->game_clock.value = 20.0f;
  for (int32_t i = 0; i < 10; ++i) Actor_UpdateGameIntensity(0.2f);
  EXPECT_EQ(Actor_GetCrowdCueBlock()->current_cue, 256);
  float time = 0.0f;
  EXPECT_EQ(Audio_GetCrowdCue(ACTOR_CROWD_CUE_SLOT, &time), 256);
  EXPECT_GE(time, ACTOR_CUE_CHANGE_GAP);
}

TEST_F(GameplayServices, TheDefencesPullUsesTheRenderingEnginesLength) {
  Actor_ClearActorList();
  Player_AllocatePlayerActors(2, 0);
  Anim_InitGameplay();
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  GAME_ACTOR* b = Actor_GetNextOfKind(a);
  ASSERT_NE(b, nullptr);
  b->physics->position[0] = 30.0f;
  b->physics->position[2] = 40.0f;
  BEHAVIOR_PULL_PARAMS pull{};
  pull.actor = a;
  pull.target = b;
  pull.strength = 10.0f;
  float v[4] = {};
  Actor_AddPullToTarget(&pull, v);
  EXPECT_FLOAT_EQ(v[0], 6.0f);
  EXPECT_FLOAT_EQ(v[2], 8.0f);
}

TEST_F(GameplayServices, SnapshotSlotsFollowTheSessionsSides) {
  // The session's twelve of each side are slots 0..11 (home) and 12..23
  // (away); players of the team walk beyond them have none.
  for (int32_t side = 0; side < 2; ++side) {
    int32_t in_match = 0;
    for (PLAYERDATA* p = side ? Main_GetAwayFirstPlayer() : Main_GetHomeFirstPlayer(); p;
         p = side ? Main_GetAwayNextPlayer(p) : Main_GetHomeNextPlayer(p)) {
      const int32_t own = Player_GetGamePlayerSlot(p);
      if (own < 0) {
        EXPECT_EQ(TeamAI_GetGameSlot(p), -1);
        continue;
      }
      const int32_t slot = own + 12 * side;
      EXPECT_EQ(TeamAI_GetGameSlot(p), slot);
      EXPECT_EQ(TeamAI_GetPlayerOfGameSlot(slot), p);
      ++in_match;
    }
    EXPECT_GT(in_match, 5) << side;
  }
}

TEST_F(GameplayServices, PlayArtNeedsAUserOnTheSide) {
  USER_SETUP saved = *GameMode_GetUserSetup(3);
  EXPECT_EQ(Main_IsPlayArtAllowed(0, 0), 0);
  EXPECT_EQ(Main_IsPlayArtAllowed(1, 0), 0);
  GameMode_SetUserSide(3, 2);  // away
  EXPECT_EQ(Main_IsPlayArtAllowed(0, 0), 0);
  EXPECT_EQ(Main_IsPlayArtAllowed(1, 0), 1);
  EXPECT_EQ(Main_IsPlayArtAllowed(2, 0), 0);
  *GameMode_GetUserSetup(3) = saved;
}

// The rules' director events reach the history, and the history's clock
// stops at the end of the rules' period.
TEST_F(GameplayServices, RulesEventsGoIntoTheHistory) {
  Rules_ResetState();
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  RULES_STATE* r = Rules_GetState();
  r->shot_clock.value = 9.0f;
  Rules_RaiseShotClockToResetLength();
  const DIRECTOR_EVENT* e = Replay_FindEvent(RULES_EVENT_SHOTCLOCK_RESET);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->part[1], nullptr);
  int32_t seconds = 0;
  std::memcpy(&seconds, e->part[1], sizeof seconds);
  EXPECT_EQ(seconds, 14);
  EXPECT_EQ(Replay_GetPossessionIndex(), 0);

  Replay_SetEventClock(r->period_length - 1.0f);
  Replay_AdvanceHistoryClocks(1, 5.0f);
  EXPECT_FLOAT_EQ(Replay_GetEventClock(), r->period_length);
}

// A clip's shot information, the restart's warp, a throw's start and a
// ball off the backboard reach the history through the tables the shell
// fills.
TEST_F(GameplayServices, ClipShotInformationWarpsAndThrowStartsAreStored) {
  Rules_ResetState();
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  const PLAYER_EVENT_SERVICES& events = Player_GetEventServices();
  ASSERT_NE(events.post_audio_shot_type, nullptr);
  ASSERT_NE(events.post_shot_fanciness, nullptr);
  events.post_audio_shot_type(nullptr, 7);
  const DIRECTOR_EVENT* type = Replay_GetNewestEvent();
  events.post_shot_fanciness(nullptr, 2);
  const DIRECTOR_EVENT* fancy = Replay_GetNewestEvent();
  ASSERT_NE(Player_GetDeadBallServices()->post_free_throw_warp_event, nullptr);
  Player_GetDeadBallServices()->post_free_throw_warp_event();
  const DIRECTOR_EVENT* warp = Replay_GetNewestEvent();
  ASSERT_NE(Anim_GetFreeThrowServices().notify_free_throw, nullptr);
  Anim_GetFreeThrowServices().notify_free_throw(nullptr);
  const DIRECTOR_EVENT* start = Replay_GetNewestEvent();
  const float point[4] = {10.0f, 300.0f, 1300.0f, 1.0f};
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  std::memcpy(ball->position, point, sizeof point);
  CourtEval_OnBackboardHit(ball, 0, 1.0f);
  const DIRECTOR_EVENT* board = Replay_GetNewestEvent();
  ASSERT_EQ(board->id, DIRECTOR_EVENT_BALL_HIT_BACKBOARD);
  float z = 0.0f;
  std::memcpy(&z, static_cast<const uint8_t*>(board->part[1].get()) + 8, 4);
  EXPECT_EQ(z, 1300.0f) << "where the ball struck";
  ASSERT_NE(type->part[1], nullptr);
  ASSERT_NE(fancy->part[1], nullptr);
  EXPECT_EQ(type->id, DIRECTOR_EVENT_AUDIO_SHOT_TYPE);
  EXPECT_EQ(Presentation_GetWord(type->part[1], 4), 7u);
  EXPECT_EQ(fancy->id, DIRECTOR_EVENT_AUDIO_SHOT_FANCINESS);
  EXPECT_EQ(Presentation_GetWord(fancy->part[1], 4), 2u);
  EXPECT_EQ(warp->id, DIRECTOR_EVENT_FREE_THROW_PLAYER_WARP);
  EXPECT_EQ(start->id, DIRECTOR_EVENT_FREE_THROW_INITIATED);
  EXPECT_NE(Rules_GetFlowServices().Presentation_PostInjuryFocusStartEvent, nullptr);
}

// A change of possession starts the shot clock over and leaves the reset
// in the history.
TEST_F(GameplayServices, APossessionChangeLeavesItsResetInTheHistory) {
  Rules_ResetState();
  Replay_ResetHistory();
  Presentation_OpenDirectorEvents();
  RULES_STATE* r = Rules_GetState();
  r->shot_clock.value = 3.0f;
  TEAM_GAME_RECORD* offence = r->offence;
  Rules_ChangePossession();
  EXPECT_EQ(r->defence, offence);
  const DIRECTOR_EVENT* e = Replay_FindEvent(RULES_EVENT_SHOTCLOCK_RESET);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->part[1], nullptr);
  int32_t seconds = 0;
  std::memcpy(&seconds, e->part[1], sizeof seconds);
  EXPECT_EQ(seconds, static_cast<int32_t>(r->shot_clock_length));
}

// A shot off the rim: the shot clock starts over, held until the ball is
// touched again.
TEST_F(GameplayServices, ARimHitResetsAndHoldsTheShotClock) {
  Rules_ResetState();
  RULES_STATE* r = Rules_GetState();
  r->shot_clock.value = 4.0f;
  CourtEval_OnRimHit(Ball_GetCurrentBall(), 0.0f, 0.0f);
  EXPECT_EQ(r->shot_clock.value, r->shot_clock_length);
  EXPECT_NE(r->shot_clock.timerFlags & GAMETIMER_HELD, 0u);
  Rules_ReleaseShotClock();
  EXPECT_EQ(r->shot_clock.timerFlags & GAMETIMER_HELD, 0u);
}


}  // namespace gameplay_services_test

namespace gameplay_services_test {
std::vector<uint32_t>& Heard() {
  static std::vector<uint32_t> heard;
  return heard;
}

// The referees' whistle, an animation event's sound and the dead ball's
// bounces reach the game type's sound services.
TEST_F(GameplayServices, TheWhistleEventSoundsAndBouncesReachTheSoundServices) {
  Heard().clear();
  GAMETYPE_SOUND_SERVICES saved = GameType_GetSoundServices();
  GameType_GetSoundServices().play = [](uint32_t hash, const GAME_ACTOR*, const GAME_BALL*, float, GAMETYPE_SOUND_END,
                                        void*) {
    Heard().push_back(hash);
    return 0;
  };
  ASSERT_NE(Rules_GetScoringServices()->GameType_PlayWhistle, nullptr);
  Rules_GetScoringServices()->GameType_PlayWhistle();
  Player_EventSound1566f99d(nullptr, nullptr, nullptr);
  GAME_BALL ball{};
  ball.floor_bounces = 5;
  MultiAnim_PlayBounceSound(&ball);
  GameType_GetSoundServices() = saved;
  ASSERT_EQ(Heard().size(), 3u);
  EXPECT_EQ(Heard()[0], 0x32aedae3u);
  EXPECT_EQ(Heard()[1], 0x1566f99du) << "an animation event's sound";
  EXPECT_NE(Heard()[2], 0u);
  MultiAnim_SetSeams(nullptr);
}

// A ball leaving play asks the crowd whether a spectator catches it.
TEST_F(GameplayServices, ABallLeavingPlayIsOfferedToTheCrowd) {
  static int32_t asked = 0;
  asked = 0;
  GameType_GetCrowdCatchServices().loaded = [] {
    ++asked;
    return 0;
  };
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  ball->holder = nullptr;
  Ball_GetFrameSeams()->Rules_OnBallOutOfBounds(ball, 0, 0);
  GameType_ResetCrowdCatchServices();
  EXPECT_EQ(asked, 1);
}

// Skipping a greeting pose puts its player back on the pose's court point.
TEST_F(GameplayServices, ASkippedGreetingPoseReturnsThePlayerToItsPoint) {
  const POSE_SERVICES& poses = GameType_GetPoseServices();
  ASSERT_NE(poses.Ball_PlaceActor, nullptr);
  Actor_ClearActorList();
  Player_AllocatePlayerActors(1, 0);
  Anim_InitGameplay();
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->physics, nullptr);
  const float height = a->physics->position[1];
  const float point[4] = {120.0f, 50.0f, -340.0f, 1.0f};
  poses.Ball_PlaceActor(a, point);
  EXPECT_FLOAT_EQ(a->physics->position[0], 120.0f);
  EXPECT_FLOAT_EQ(a->physics->position[2], -340.0f);
  EXPECT_FLOAT_EQ(a->physics->position[1], height) << "the floor point's height is not the actor's";
  poses.Ball_PlaceActor(a, nullptr);
  EXPECT_FLOAT_EQ(a->physics->position[0], 120.0f);
  GameType_SetPoseServices(nullptr);
}

// The teaser's choice reads the league's own state: the scheduled game's
// kind bits and tip-off hour (19:30 here), and the ring ceremony opens a
// kind-2 game of a team whose ring byte is 5 and whose stat 28 is 0. The
// bloom saves the full-screen look's tone, drives it to -5 at the cut and
// gives back what it saved.
TEST_F(GameplayServices, TheTeaserReadsTheScheduledGameAndTheBloomTheFullScreenLook) {
  SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(Presentation_GetTeaserExteriorServices().Schedule_GetGameHour(), 19);
  TEAMDATA* home = RosterData_GetTeam(0);
  TEAMDATA* away = RosterData_GetTeam(1);
  const uint8_t flags = game->flags, ring = home->bytes480[3];
  home->bytes480[3] = 5;
  struct CASE {
    uint8_t kind;
    bool ring;
  } cases[] = {{0, false}, {1, false}, {2, true}, {3, false}};
  for (const CASE& c : cases) {
    game->flags = static_cast<uint8_t>((flags & ~3) | c.kind);
    EXPECT_EQ(Presentation_GetTeaserServices().Schedule_GetCurrentGameKind(), c.kind);
    EXPECT_EQ(Presentation_ChooseTeaserMode(home, away) == TEASER_MODE_RING_CEREMONY, c.ring) << int(c.kind);
  }
  game->flags = flags;
  home->bytes480[3] = ring;
  // Outside a career the career's stage never refuses the teaser.
  EXPECT_EQ(Presentation_GetTeaserServices().GameMode_IsCareerStageOne(), 0);
  // The popup gate reads the user's own set-up word 14 and the game state.
  USER_SETUP* setup = GameMode_GetUserSetup(2);
  ASSERT_NE(setup, nullptr);
  const int32_t word14 = setup->word14;
  for (int32_t v : {0, 1}) {
    setup->word14 = v;
    EXPECT_EQ(Presentation_GetPopupGateServices().GameMode_GetUserSetupWord14(2), v);
  }
  setup->word14 = word14;
  EXPECT_EQ(Presentation_GetPopupGateServices().GameMode_GetUserSetupWord14(10), 0);
  EXPECT_EQ(Presentation_GetPopupGateServices().GameType_GetCurrentStateId(), GameType_GetCurrentStateId());

  Gfx_ResetLookState();
  Gfx_SetLookMode(3);
  Gfx_SetCurrentLookValue(LOOK_TONE_CONTRAST, 1.5f);
  Gfx_SetCurrentLookValue(LOOK_TONE_BRIGHTNESS, 0.7f);
  Gfx_SetCurrentLookValue(LOOK_TONE_AMOUNT, 0.25f);
  TEASER_TRANSITION* bloom = Presentation_GetTransitionByKind(2);
  ASSERT_NE(bloom, nullptr);
  bloom->Start(1.0f, 2.0f);
  // Each step ramps by the time before it: the eleventh stands at the cut.
  for (int32_t i = 0; i < 11; ++i) bloom->Advance(0.1f);
  EXPECT_EQ(Gfx_GetLookMode(), 1);
  EXPECT_NEAR(Gfx_GetCurrentLookValue(LOOK_TONE_CONTRAST), -5.0f, 1e-4f);
  EXPECT_FLOAT_EQ(Gfx_GetCurrentLookValue(LOOK_TONE_BRIGHTNESS), 0.7f);  // max(0.7, 0.4)
  EXPECT_FLOAT_EQ(Gfx_GetCurrentLookValue(LOOK_TONE_AMOUNT), 0.25f);
  bloom->Finish();
  EXPECT_EQ(Gfx_GetLookMode(), 3);
  EXPECT_FLOAT_EQ(Gfx_GetCurrentLookValue(LOOK_TONE_CONTRAST), 1.5f);
  EXPECT_FLOAT_EQ(Gfx_GetCurrentLookValue(LOOK_TONE_BRIGHTNESS), 0.7f);
  Gfx_ResetLookState();
}

// The drink prop of the player state lives in generic prop slot 1, and the
// animation states rewind and advance that slot's time.
TEST_F(GameplayServices, TheDrinkPropAndTheAnimationStatesReachPropSlotOne) {
  Player_ResetDrinkProp();
  Presentation_DestroyGenericProp(1);
  Player_OnDrinkPropLoaded(1);
  EXPECT_EQ(Presentation_IsGenericPropActive(1), 1);
  EXPECT_NE(Presentation_GetGenericProp(1), nullptr);
  Player_OnDrinkPropLoaded(1);  // the slot is active: the same prop stays
  EXPECT_EQ(Presentation_IsGenericPropActive(1), 1);
  const ANIM_TRANSITIONAL_SERVICES& t = Anim_GetTransitionalServices();
  const ANIM_GROUP_STARTER_SERVICES& g = Anim_GetGroupStarterServices();
  ASSERT_TRUE(t.Presentation_GetPropSlotTime && t.Presentation_GetPropSlotLimit && g.Presentation_GetPropSlotValue);
  // No model ships for the slot: its prop has no scene instance and every
  // time reads 0.
  EXPECT_EQ(t.Presentation_GetPropSlotTime(1), Presentation_GetGenericPropTime(1));
  EXPECT_EQ(t.Presentation_GetPropSlotLimit(1), Presentation_GetGenericPropEndTime(1));
  EXPECT_EQ(g.Presentation_GetPropSlotValue(1), Presentation_GetGenericPropStartTime(1));
  Player_ResetDrinkProp();
  EXPECT_EQ(Presentation_IsGenericPropActive(1), 0);
}

// The teaser's toss reads a joint's point in its clip's root frame; a joint
// the 21-joint player skeleton does not have gives no offset.
TEST_F(GameplayServices, TheTeaserTossReadsAJointsPointInItsClipsRootFrame) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31, PLAYER_CLIP_JOINTS);
  d.translation_mask = 1u << 14;
  for (auto& key : d.keys) key[14].translation = {12.0f, 40.0f, -6.0f, 1.0f};
  clip_fixture::WINDOW_CLIP clip(d);
  const auto offset = Presentation_GetTeaserAnimServices().Player_GetAnimBoneOffset;
  ASSERT_NE(offset, nullptr);
  KZVECTOR4 want{};
  ASSERT_EQ(Player_GetClipJointPoint(clip.Clip(), 14, 0.5f, &want), 1);
  float out[3] = {};
  EXPECT_EQ(offset(clip.Clip(), 14, 0.5f, out), 1);
  EXPECT_EQ(out[0], want.x);
  EXPECT_EQ(out[1], want.y);
  EXPECT_EQ(out[2], want.z);
  EXPECT_NE(out[1], 0.0f);
  float none[3] = {1.0f, 1.0f, 1.0f};
  EXPECT_EQ(offset(clip.Clip(), TEASER_TOSS_BONE, 0.5f, none), 0);
  EXPECT_EQ(none[0], 0.0f);
  EXPECT_EQ(none[1], 0.0f);
  EXPECT_EQ(none[2], 0.0f);
}
// The street shadows follow the venue word's kind (bits 22-24), not the
// bench props' kind below it: a street kind there lights the four
// directions, a street value in the props' bits alone leaves them idle.
TEST_F(GameplayServices, StreetShadowsReadTheVenueWordsKind) {
  STADIUMDATA* venue = RosterData_GetStadium(0);
  ASSERT_NE(venue, nullptr);
  const uint32_t word = venue->word48;
  GameMode_SetVenue(venue);
  struct CASE {
    uint32_t kind, props_kind;
    int32_t directions;
  };
  for (const CASE& c : {CASE{3, 0, 4}, CASE{4, 9, 4}, CASE{5, 1, 4}, CASE{0, 3, 1}, CASE{2, 4, 1}, CASE{6, 5, 1}}) {
    venue->word48 = (word & ~(0xFFu << 17)) | c.kind << 22 | c.props_kind << 17;
    Arena_StartStreetShadows();
    EXPECT_EQ(Arena_GetStreetShadows().direction_count, c.directions) << c.kind << " " << c.props_kind;
    EXPECT_EQ(Arena_GetStreetShadows().street, c.directions == 4) << c.kind;
    Arena_EndStreetShadows();
  }
  venue->word48 = word;
  GameMode_SetVenue(nullptr);
  Arena_SetCourtServices(nullptr);
}
}  // namespace gameplay_services_test
