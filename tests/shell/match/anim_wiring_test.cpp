// A default match through the program's services: the animation layer's
// decisions reach the rules, ball, team-AI, behaviour and game-type code,
// and keep doing so after the game start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/ball/ball_chase.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/courtside/courtside_states.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/anim/pairs/group_moments.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/players/order/behavior_stack_types.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "league/game_mode/settings/user_setup.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "shell/match/match_records.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/test_controller_ports.h"

namespace anim_wiring_test {

using default_match::DEFAULT_MATCH;

class ANIM_WIRING : public match_fixture::GAME_START_TEST {};

// The game start resets the multi-actor code, which puts its own step
// answers into the action step's table: the answers the program gave the
// table before must survive it, as must every other filled entry.
TEST_F(ANIM_WIRING, TheFilledEntriesAnswerInAStartedMatch) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  const ANIM_ACTION_STEP_SERVICES step = Anim_GetActionStepServices();
  const ANIM_AI_SERVICES ai = Anim_GetAiServices();
  const struct {
    const char* entry;
    bool filled;
  } rows[] = {
      {"step: holding state", step.MultiAnim_IsInHoldingState != nullptr},
      {"step: time to release", step.Anim_GetTimeToRelease != nullptr},
      {"step: block target", step.Anim_GetBlockTarget != nullptr},
      {"step: the multi-actor's own kind test", step.MultiAnim_AdmitKind != nullptr},
      {"ai: team in possession", ai.Rules_IsTeamInPossession != nullptr},
      {"ai: shooter", ai.Ball_SetShooter != nullptr},
      {"ai: ball prediction", ai.Ball_PredictState != nullptr},
      {"shooting: time to release", Anim_GetShootingServices()->Anim_GetTimeToRelease != nullptr},
      {"shot: time to release", Anim_GetShotServices().Anim_GetTimeToRelease != nullptr},
      {"shot: drill kind", Anim_GetShotServices().GameType_GetDrillKind != nullptr},
      {"contact calls: free ball taken", Anim_GetContactCallServices().Ball_TakeFreeBall != nullptr},
      {"caught: open spot for a mate", Anim_GetBallCaughtServices().Behavior_PushOpenSpotForMate != nullptr},
      {"situation: spot clear", Anim_GetSituationServices().Player_IsSpotClearOf != nullptr},
      {"pairs: attention", Anim_GetPairStarterServices().Anim_RaiseAttention != nullptr},
      {"moments: recent dead ball", Anim_GetGroupMomentServices().Behavior_IsRecentDeadBall != nullptr},
      {"responses: speed factor", Anim_GetContactResponseServices().Anim_GetSpeedFactor != nullptr},
      {"courtside: angle to basket", Anim_GetCourtsideServices().Rules_GetAngleToBasket != nullptr},
      {"transitional: cue value", Anim_GetTransitionalServices().GameType_GetCueValue != nullptr},
      {"handlers: tracked actor", Anim_GetHandlerServices().Presentation_EndTrackedActor != nullptr},
      {"queries: drill stage", Anim_GetActorQueryServices().GameType_GetDrillStage != nullptr},
      {"contact calls: shooting foul without a shot", Anim_GetContactCallServices().Presentation_PostShootingFoulWithoutShot != nullptr},
      {"contact calls: rumble", Anim_GetContactCallServices().Actor_Rumble != nullptr},
      {"defender reach: bump candidate", Anim_GetDefenderReachServices().Anim_FindBumpCandidate != nullptr},
      {"box-out: dribble continuation", Anim_GetBoxOutServices().Ball_ContinueDribble != nullptr},
      {"input: player slot", Anim_GetActionInputServices().Main_GetGamePlayerSlot != nullptr},
      {"input: player words", Anim_GetActionInputServices().Main_GetGamePlayerExtra != nullptr},
      {"input: step end time", Anim_GetActionInputServices().MultiAnim_GetStepEndTime != nullptr},
      {"input: both stance inputs held", Anim_GetActionInputServices().MultiAnim_IsDoubleInputHeld != nullptr},
      {"dribble: a yielding defender may be backed down on", Anim_GetDribbleServices().MultiAnim_CanEngage != nullptr},
      {"chase: ball prediction", Anim_GetBallChaseServices().predict_ball != nullptr},
      {"chase: time to catching height", Anim_GetBallChaseServices().time_to_height != nullptr},
      {"chase: spot clear", Anim_GetBallChaseServices().spot_clear_of != nullptr},
      {"chase: save notice", Anim_GetBallChaseServices().on_ball_save_attempt != nullptr},
      {"chase: dive notice", Anim_GetBallChaseServices().on_dive_for_ball != nullptr},
      {"chase: steer near the basket", Anim_GetBallChaseServices().push_steer_near_basket != nullptr},
      {"chase: run speed", Anim_GetBallChaseServices().animation_speed != nullptr},
      {"chase: save update", Anim_GetBallChaseServices().update_ball_save != nullptr},
  };
  for (const auto& row : rows) EXPECT_TRUE(row.filled) << row.entry;
}

// A player diving to save the ball slides by the save's offset while his
// clip runs from the save's start to its catch, frame by frame.
TEST_F(ANIM_WIRING, ASavingPlayerSlidesToHisCatchOverTheMatchFrames) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ASSERT_NE(a, nullptr);
  clip_fixture::WINDOW_CLIP clip(clip_fixture::Plain(61));
  ASSERT_EQ(MultiAnim_SwitchAnimState(a, &ANIM_STATE_BALL_SAVE, nullptr), 1);
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_PlayOnActorSimple(a, clip.Clip(), 0.0f, 0.0f, 1.0f, 0, 1, 0, nullptr);
  ANIM_REACH_WORDS* w = Anim_StateParams<ANIM_REACH_WORDS>(a->anim_state);
  w->start_again = 0.25f;
  w->catch_again = 0.75f;
  w->slide_x = 90.0f;
  w->slide_z = 0.0f;
  w->slide_progress = 0.0f;
  const float x0 = a->physics->position[0];
  float at_start = 0.0f;
  for (int32_t f = 0; f < 54 && a->anim_state->desc == &ANIM_STATE_BALL_SAVE; ++f) {
    DEFAULT_MATCH::Step();
    if (f == 10) at_start = a->physics->position[0] - x0;
  }
  ASSERT_EQ(a->anim_state->desc, &ANIM_STATE_BALL_SAVE);
  EXPECT_NEAR(at_start, 0.0f, 1.0f) << "no slide before the save's start";
  EXPECT_NEAR(a->physics->position[0] - x0, 90.0f, 3.0f) << "the whole offset by the catch";
}

// In live play the take-off's possession test is the rules' offence.
TEST_F(ANIM_WIRING, TheTakeOffsPossessionTestIsTheRulesOffenceThroughLivePlay) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const ANIM_AI_SERVICES ai = Anim_GetAiServices();
  ASSERT_NE(ai.Rules_IsTeamInPossession, nullptr);
  int32_t live = 0, changes = 0;
  const TEAM_GAME_RECORD* last = nullptr;
  for (int32_t f = 0; f < 3 * 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    const RULES_STATE* r = Rules_GetState();
    ++live;
    if (last && last != r->offence) ++changes;
    last = r->offence;
    EXPECT_EQ(ai.Rules_IsTeamInPossession(r->offence), 1);
    EXPECT_EQ(ai.Rules_IsTeamInPossession(r->defence), 0);
  }
  EXPECT_EQ(ai.Rules_IsTeamInPossession(nullptr), 0);
  EXPECT_GT(live, 600);
  EXPECT_GE(changes, 1);  // both sides held the ball
}

// A dribble row's marked turn is spread over what is left of its window; a
// closed or past window turns the rest at once.
TEST_F(ANIM_WIRING, ADribblersMarkedTurnIsSpreadOverItsWindow) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  DEFAULT_MATCH::Step();
  const ANIM_DRIBBLE_SERVICES& d = Anim_GetDribbleServices();
  ASSERT_NE(d.Ball_TurnActor, nullptr);
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  ASSERT_TRUE(p && p->physics);
  const struct {
    int32_t angle;
    float window;
    int32_t turned;
  } rows[] = {
      {6000, 0.5f, 200},     // 30 frames left: a thirtieth each frame
      {-6000, 0.5f, -200},
      {6000, 0.0f, 6000},    // the window has closed
      {6000, -0.1f, 6000},
      {0, 0.5f, 0},
  };
  for (const auto& row : rows) {
    const int32_t before = p->physics->facing;
    d.Ball_TurnActor(p, row.angle, row.window);
    const int32_t turned = static_cast<int16_t>(static_cast<uint16_t>(p->physics->facing - before));
    EXPECT_NEAR(turned, row.turned, 2) << row.angle << " over " << row.window;
  }
}

// A player told to face the restart turns to the rules' restart point,
// wherever it is set, not to his own facing.
TEST_F(ANIM_WIRING, FacingTheRestartFacesTheRulesRestartPoint) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  RULES_STATE* r = Rules_GetState();
  const float spots[][4] = {{0.0f, 0.0f, 0.0f, 1.0f}, {600.0f, 0.0f, -900.0f, 1.0f}, {-700.0f, 0.0f, 1200.0f, 1.0f}};
  int32_t checked = 0;
  for (const auto& spot : spots) {
    for (int32_t i = 0; i < 4; ++i) r->restart_point[i] = spot[i];
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (!p->physics) continue;
      const float* at = p->physics->position;
      const int32_t want = static_cast<int32_t>(Util_Atan2Angle16(spot[0] - at[0], spot[2] - at[2]));
      const int32_t got = Anim_FaceRestartPoint(p);
      EXPECT_LE(std::abs(static_cast<int16_t>(static_cast<uint16_t>(got - want))), 2);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 30);
}

// The partner-release pick's marked actor is the player's behaviour-stack
// matchup, whoever sets it.
TEST_F(ANIM_WIRING, TheMarkedActorIsTheBehaviourStacksMatchup) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  const auto marked = Anim_GetActionInputServices().Behavior_GetMarkedActor;
  ASSERT_NE(marked, nullptr);
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  GAME_ACTOR* b = Actor_GetNextOfKind(a);
  ASSERT_TRUE(a && b && a->behavior_stack);
  GAME_ACTOR* kept = a->behavior_stack->matchup_actor;
  a->behavior_stack->matchup_actor = b;
  EXPECT_EQ(marked(a), b);
  a->behavior_stack->matchup_actor = nullptr;
  EXPECT_EQ(marked(a), nullptr);
  a->behavior_stack->matchup_actor = kept;
}

// A defender told to pressure unless his man's help setting says otherwise
// reads that setting from the match's own player records: his man's slot in
// his side and that slot's words. The team's slot setting is not built; the
// test gives every slot the "unless" setting.
TEST_F(ANIM_WIRING, PressureDefenceReadsTheMarkedPlayersMatchWords) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  int32_t f = 0;
  for (; f < 60 * 60 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  const ANIM_ACTION_INPUT_SERVICES kept = Anim_GetActionInputServices();
  ASSERT_NE(kept.Main_GetGamePlayerSlot, nullptr);
  ANIM_ACTION_INPUT_SERVICES s = kept;
  s.Team_GetSlotDefenceSetting = [](const TEAM_GAME_RECORD*, int32_t) { return 2; };
  Anim_SetActionInputServices(&s);
  int32_t checked = 0, excused = 0;
  for (GAME_ACTOR* d = Actor_GetFirstPlayer(); d; d = Actor_GetNextOfKind(d)) {
    GAME_ACTOR* man = Actor_GetOpponent(d);
    if (!d->team || d->team != Rules_GetState()->defence || Actor_GetCourtSlot(d) <= 0 || !man || !man->team) continue;
    const int32_t slot = s.Main_GetGamePlayerSlot(man);
    ASSERT_GE(slot, 0);
    ASSERT_LT(slot, 12);
    int32_t* words = Main_GetGamePlayerExtra(man->team->side_index, slot);
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(s.Main_GetGamePlayerExtra(man->team->side_index, slot), words);
    const int32_t help = words[4];
    for (const int32_t setting : {0, 1, 2}) {
      words[4] = setting;
      EXPECT_EQ(Anim_IsPressureDefender(d), setting == 2 ? 0 : 1) << "help setting " << setting;
      excused += setting == 2;
    }
    words[4] = help;
    ++checked;
  }
  Anim_SetActionInputServices(&kept);
  EXPECT_EQ(checked, 5);
  EXPECT_EQ(excused, 5);
}

// Through live play the step correction's end time is where the running
// entry ends in the clip the player plays: its exit time or the clip's
// length (a quarter second less when asked early), never past the clip;
// an entry whose clip is not the one playing has no end.
TEST_F(ANIM_WIRING, TheStepEndIsWhereTheRunningEntryEndsInThePlayingClip) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const ANIM_ACTION_INPUT_SERVICES s = Anim_GetActionInputServices();
  ASSERT_NE(s.MultiAnim_GetStepEndTime, nullptr);
  int32_t by_length = 0, by_exit = 0, elsewhere = 0;
  for (int32_t f = 0; f < 60 * 60; ++f) {
    DEFAULT_MATCH::Step();
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      LOCOMOTION_BLOCK* b = MultiAnim_GetActionBlock(p);
      const ANIM_CLIP* playing = p->anim_player && p->anim_player->layer_a ? p->anim_player->layer_a->clip : nullptr;
      if (!b || !b->active.entry || !playing || b->active.entry->clip != playing ||
          (b->active.entry->flags_b & 0x300u))
        continue;
      const float end = s.MultiAnim_GetStepEndTime(p, b, 0);
      ASSERT_TRUE(std::isfinite(end));
      EXPECT_GT(end, 0.0f);
      EXPECT_LE(end, playing->duration);
      if (b->active.entry->times >> 16) {
        ++by_exit;
        EXPECT_FLOAT_EQ(s.MultiAnim_GetStepEndTime(p, b, 1), end);
      } else {
        ++by_length;
        EXPECT_FLOAT_EQ(end, playing->duration);
        EXPECT_FLOAT_EQ(s.MultiAnim_GetStepEndTime(p, b, 1), playing->duration - 0.25f);
      }
      // The same entry once its clip no longer plays.
      LOCOMOTION_ENTRY other = *b->active.entry;
      other.clip = nullptr;
      const LOCOMOTION_ENTRY* kept = b->active.entry;
      b->active.entry = &other;
      EXPECT_TRUE(std::isinf(s.MultiAnim_GetStepEndTime(p, b, 0)));
      b->active.entry = kept;
      ++elsewhere;
    }
  }
  EXPECT_GT(by_length + by_exit, 100) << "players run their entries";
  EXPECT_GT(elsewhere, 0);
  EXPECT_TRUE(std::isinf(s.MultiAnim_GetStepEndTime(nullptr, nullptr, 0)));
}

// In live play a defender whose user holds both stance inputs answers 1;
// the same user on the offence, a computer defender and a released pad
// answer 0.
// Only a user with a position lock (word 6 of his set-up) is seen pushing
// the stick; a user without one, pushing as hard, is not.
TEST_F(ANIM_WIRING, OnlyAPositionLockedUserIsSeenPushingTheStick) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  int32_t locked = 0, unlocked = 0;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (!p->controller || !p->anim_state) continue;
    const ACTOR_CONTROLLER kept = *p->controller;
    p->controller->user_slot = 0;
    p->controller->stick_magnitude = 0.9f;
    GameMode_SetUserRole(0, 0);
    unlocked += Anim_IsUserPushingStick(p);
    GameMode_SetUserRole(0, 3);
    locked += Anim_IsUserPushingStick(p);
    *p->controller = kept;
  }
  GameMode_SetUserRole(0, 0);
  EXPECT_GT(locked, 0);
  EXPECT_LT(unlocked, locked);
}

TEST_F(ANIM_WIRING, AUsersDefenderHoldingBothStanceInputsIsSeenHoldingThem) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  const ANIM_ACTION_INPUT_SERVICES s = Anim_GetActionInputServices();
  ASSERT_NE(s.MultiAnim_IsDoubleInputHeld, nullptr);
  GAME_ACTOR* defender = nullptr;
  GAME_ACTOR* attacker = nullptr;
  for (int32_t f = 0; f < 60 * 60 && !(defender && attacker); ++f) {
    DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    defender = attacker = nullptr;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      if (!MultiAnim_GetActionBlock(p) || !p->controller || Actor_GetCourtSlot(p) <= 0) continue;
      if (!defender && p->team == Rules_GetState()->defence) defender = p;
      if (!attacker && p->team == Rules_GetState()->offence) attacker = p;
    }
  }
  ASSERT_TRUE(defender && attacker) << "both teams move in the action state";
  const KZUSER_INPUT_SERVICES* kept_pad = Controller_GetUserInputServices();
  static const KZUSER_INPUT_SERVICES pad = test_controller_ports::User0HeldPad();
  Controller_SetUserInputServices(&pad);
  Controller_StartMatchInput();
  test_controller_ports::user0_held = 0xFFFFu;
  Controller_UpdateUserInput(0.1f);
  Controller_UpdateUserInput(0.1f);
  ASSERT_EQ(Controller_IsActionHeld(0, 0) && Controller_IsActionHeld(0, 1), 1);
  EXPECT_EQ(s.MultiAnim_IsDoubleInputHeld(defender), 0) << "a computer's defender";
  const int32_t kept_d = defender->controller->user_slot, kept_a = attacker->controller->user_slot;
  defender->controller->user_slot = 0;
  attacker->controller->user_slot = 0;
  EXPECT_EQ(s.MultiAnim_IsDoubleInputHeld(defender), 1);
  EXPECT_EQ(s.MultiAnim_IsDoubleInputHeld(attacker), 0) << "on the offence";
  test_controller_ports::user0_held = 0;
  Controller_UpdateUserInput(0.1f);
  EXPECT_EQ(s.MultiAnim_IsDoubleInputHeld(defender), 0) << "released";
  defender->controller->user_slot = kept_d;
  attacker->controller->user_slot = kept_a;
  Controller_StartMatchInput();
  Controller_SetUserInputServices(kept_pad);
}

// The shared plays of the pair and group starters, the action step and the
// courtside scenes put every listed actor into his part of the animation at
// the facing; the offset handed back is what still separates each from his
// place, so moving a participant moves his offset by as much, the lead's
// stays 0. A missing actor or animation plays nothing.
TEST_F(ANIM_WIRING, ASharedPlayPutsEachActorIntoHisPartAndHandsBackHisWayToHisPlace) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 30; ++f) DEFAULT_MATCH::Step();
  const ANIM_PAIR_STARTER_SERVICES pairs = Anim_GetPairStarterServices();
  ASSERT_NE(pairs.MultiAnim_StartPlayback, nullptr);
  for (const auto play : {Anim_GetActionStepServices().MultiAnim_StartPlayback,
                          Anim_GetGroupStarterServices().MultiAnim_StartPlayback,
                          Anim_GetCourtsideServices().MultiAnim_StartPlayback,
                          Anim_GetRunoffServices().MultiAnim_StartPlayback})
    EXPECT_EQ(play, pairs.MultiAnim_StartPlayback);
  ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(&Anim_GetBoxOutPairList(0)->clips[0]);
  ASSERT_NE(m, nullptr);
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  GAME_ACTOR* b = a ? Actor_GetNextOfKind(a) : nullptr;
  ASSERT_TRUE(a && b && a->physics && b->physics);
  const auto block = [&](GAME_ACTOR* second) {
    MULTIANIM_PLAYBACK_START s{};
    s.animation = m;
    s.actors[0] = a;
    s.actors[1] = second;
    s.count = 2;
    s.blend_in = s.blend_out = 0.2f;
    s.weight = 1.0f;
    s.scale = 1.0f;
    s.facing = 0x2000;
    s.offsets[0][0] = s.offsets[1][0] = 999.0f;
    return s;
  };
  MULTIANIM_PLAYBACK_START first = block(b);
  ASSERT_EQ(pairs.MultiAnim_StartPlayback(&first), 1);
  EXPECT_EQ(first.taken, 2);
  EXPECT_EQ(a->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(m, 0));
  EXPECT_EQ(b->anim_player->layer_a->clip, Anim_GetMultiClipActorClip(m, 1));
  EXPECT_FLOAT_EQ(first.offsets[0][0], 0.0f);
  EXPECT_FLOAT_EQ(first.offsets[0][1], 0.0f);
  b->physics->position[0] += 100.0f;
  b->physics->position[2] -= 50.0f;
  MULTIANIM_PLAYBACK_START moved = block(b);
  ASSERT_EQ(pairs.MultiAnim_StartPlayback(&moved), 1);
  EXPECT_NEAR(moved.offsets[1][0], first.offsets[1][0] - 100.0f, 0.01f);
  EXPECT_NEAR(moved.offsets[1][1], first.offsets[1][1] + 50.0f, 0.01f);
  MULTIANIM_PLAYBACK_START missing = block(nullptr);
  EXPECT_EQ(pairs.MultiAnim_StartPlayback(&missing), 0);
  EXPECT_EQ(missing.offsets[0][0], 999.0f) << "nothing written";
  MULTIANIM_PLAYBACK_START none = block(b);
  none.animation = nullptr;
  EXPECT_EQ(pairs.MultiAnim_StartPlayback(&none), 0);
  EXPECT_EQ(pairs.MultiAnim_StartPlayback(nullptr), 0);
}

// The pickers' approach side reads the ball code's approach angle: a
// shooter running away from the basket he attacks comes from behind (3).
TEST_F(ANIM_WIRING, TheShotApproachSideIsTheShootersRunAgainstTheBasket) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  GAME_ACTOR* a = Slot(Home(), 2);
  ASSERT_NE(a, nullptr);
  float basket[4];
  Actor_GetBasketPoint(basket, Actor_GetAttackDirection(a->team));
  const float dx = basket[0] - a->physics->position[0], dz = basket[2] - a->physics->position[2];
  const float n = std::sqrt(dx * dx + dz * dz);
  ASSERT_GT(n, 1.0f);
  struct CASE {
    float sign;
    bool behind;
  };
  for (const CASE& c : {CASE{1.0f, false}, CASE{-1.0f, true}}) {
    a->physics->velocity[0] = c.sign * 300.0f * dx / n;
    a->physics->velocity[2] = c.sign * 300.0f * dz / n;
    EXPECT_EQ(Anim_GetShotApproachSide(a) == 3, c.behind) << c.sign;
  }
}

// A team-mate steering to a pass spot runs there at full speed from the
// next step on: the steer becomes his locomotion's speed and direction at
// once, with the move spring's velocity dropped.
TEST_F(ANIM_WIRING, SteeringToAPassSpotSetsTheRunnersLocomotion) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60 * 60 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
  GAME_ACTOR* passer = Actor_GetFirstPlayer();
  ASSERT_NE(passer, nullptr);
  GAME_ACTOR* runner = Actor_GetNextTeammate(passer);
  ASSERT_NE(runner, nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), passer);
  Anim_SwitchState(passer, &StateMoves1);
  const float target[4] = {300.0f, 0.0f, 500.0f, 1.0f};
  std::memcpy(passer->anim_state->params + 8 * 4, target, sizeof target);
  ANIM_STATE* s = runner->anim_state;
  s->speed = 0.25f;
  s->move_spring.velocity = {5.0f, 0.0f, 5.0f, 0.0f};
  float spot[4];
  ASSERT_EQ(Anim_SteerToPassSpot(runner, spot, 0), 1);
  EXPECT_FLOAT_EQ(s->speed, 1.0f);
  EXPECT_EQ(s->move_angle, runner->controller->stick_angle);
  float sn = 0.0f, cs = 1.0f;
  Util_AngleSinCos(s->move_angle, &sn, &cs);
  EXPECT_NEAR(s->move_spring.position.x, sn, 1e-5f);
  EXPECT_NEAR(s->move_spring.position.z, cs, 1e-5f);
  EXPECT_EQ(s->move_spring.velocity.x, 0.0f);
  EXPECT_EQ(s->move_spring.velocity.z, 0.0f);
}

}  // namespace anim_wiring_test
