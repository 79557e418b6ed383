/*
 * Runs small scripts through the players' script commands and checks what they leave in the script
 * record and the actor's state. A test loads source text as the command area, presets the record
 * and starts the script, which runs on until it ends or a command makes it wait; Run then gives it
 * further passes. The angle tests skip the running: they place operands behind a command, set the
 * cursor by hand and call the reader directly. Records hold pointers into the loaded area, so they
 * have to be reset around unloading it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/script_commands.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/player_data.h"
#include "tests/support/match_fixture.h"
#include "tests/support/script_fixture.h"

namespace script_commands_test {
namespace {

// Scripts are started by this index, so each source loaded below must carry the name debug_a_shot.
constexpr int32_t kShot = 12;  // "debug_a_shot"
constexpr int32_t kNever = 0;  // a condition slot that never holds
constexpr int32_t kIsSlot = 10;  // the player condition: court slot a (0 for an unbound player)

class ScriptCommands : public script_fixture::ScriptTest {
 protected:
  void Run(float slice = 1.0f / 60.0f) { Player_RunNamedScript(player, record, slice); }
};

TEST_F(ScriptCommands, AScriptsEndClearsItsScratchWordTheAssistBitAndTheHint) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  clear_status 0\n");
  // Each word gets bits that must go and, where it has several, one that must stay: bit 0 of the
  // assist flags and bit 2 of flag_word1. The single command does not wait, so the script is
  // already finished when the start returns.
  record->scratch = 5;
  player->controller->assist_flags = 0x4000u | 0x1u;
  player->anim_state->flag_word1 = (1u << 12) | (1u << 30) | (1u << 2);
  player->anim_state->behavior_hint = 3;
  ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
  ASSERT_NE(record->flags & SCRIPT_FLAG_FINISHED, 0u);
  EXPECT_EQ(record->scratch, 0);
  EXPECT_EQ(player->controller->assist_flags, 0x1u);
  EXPECT_EQ(player->anim_state->flag_word1, 1u << 2);
  EXPECT_EQ(player->anim_state->behavior_hint, 0);
}

TEST_F(ScriptCommands, TheFlagCommandsSetTheirWords) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  or_flags 0 0x00F0000F\n"
      "  set_low_flags 0 0x1234\n"
      "  clear_flags 0 0x00100001\n"
      "  set_low_flags2 0 0xABCD5678\n"
      "  clear_status 0\n"
      "  set_value 0 -7\n"
      "  set_wait 0 f:250\n");
  // The upper half is set beforehand to show that set_low_flags2 leaves it alone. The modes word
  // goes from 0x00F0000F to 0x00F01234 when its low half is replaced, then to 0x00E01234; bit 0 is
  // already clear in 0x1234. A clear_status of 0 takes bit 3 out of 0x18.
  record->flag_word2 = 0xFFFF0000u;
  record->status = 0x18u;
  ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
  EXPECT_EQ(record->modes, 0x00E01234u);  // or, low half replaced, two bits cleared
  EXPECT_EQ(record->flag_word2, 0xFFFF5678u);  // only the low half
  EXPECT_EQ(record->status, 0x10u);
  EXPECT_EQ(record->value, -7);
  EXPECT_EQ(record->budget, SCRIPT_WAIT_MAX);  // held to 100
}

TEST_F(ScriptCommands, TheWaitAndValueTakeTheirPresetsByFlag) {
  // Flag 1 picks preset time 1, flag 2 preset time 2, and neither picks the operand. The limits
  // apply to all of them, so a preset of 0 and an operand of -3 both end at the floor.
  struct {
    uint32_t flags;
    float preset1, preset2, operand, expected;
  } const cases[] = {
      {1u, 0.5f, 9.0f, 3.0f, 0.5f},        // preset time 1
      {2u, 0.5f, 0.0f, 3.0f, SCRIPT_WAIT_MIN},  // preset time 2 below the floor
      {0u, 0.5f, 9.0f, -3.0f, SCRIPT_WAIT_MIN},
      {0u, 0.5f, 9.0f, 3.0f, 3.0f},
  };
  for (const auto& c : cases) {
    std::string source = "script debug_a_shot\n  set_wait " + std::to_string(c.flags);
    // The operand is written only when no preset flag is set. In the first two rows the 3.0
    // therefore never reaches the script.
    if (!(c.flags & 3u)) source += " f:" + std::to_string(c.operand);
    script_fixture::LoadSource(source + "\n  set_value 1\n");
    record->preset_time1 = c.preset1;
    record->preset_time2 = c.preset2;
    record->preset_value = 41;
    ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
    EXPECT_FLOAT_EQ(record->budget, c.expected) << c.flags;
    EXPECT_EQ(record->value, 41);
  }
}

TEST_F(ScriptCommands, AFalseWaitingJumpStaysOnItsCommandUntilItHolds) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  wait_if 0 " + std::to_string(kNever) + " 0 0 0 skip=6\n"
      "  set_value 0 7\n"
      "  set_value 0 8\n");
  ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
  // The first round checks what the start itself left, the later ones what each Run left. The
  // cursor stays on the command, so the condition is asked again on every pass.
  for (int32_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(record->next, Area(0)) << frame;
    EXPECT_EQ(record->wait, 1);
    EXPECT_EQ(record->budget, 0.0f) << "the pass ends on the command";
    EXPECT_EQ(record->value, 0);
    Run();
  }
  // Skipping the waits passes it: byte 2 counts words from the command.
  record->status |= SCRIPT_STATUS_SKIP_WAITS;
  // wait_if takes six words, its command word and five operands, so a skip of 6 lands on the first
  // set_value. Both values are then set, and the 8 is the one that stays.
  Run();
  EXPECT_EQ(record->value, 8);
}

TEST_F(ScriptCommands, ATrueWaitingJumpSkipsFromTheCommand) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  wait_if 0 " + std::to_string(kIsSlot) + " 0 0 0 skip=9\n"
      "  set_value 0 7\n"
      "  set_value 0 8\n");
  // The condition holds only because this player's court slot equals the script's operand 0.
  ASSERT_EQ(Actor_GetCourtSlot(player), 0);
  ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
  // The six words of wait_if plus the three of the first set_value make 9, so the 7 is never set.
  EXPECT_EQ(record->value, 8) << "the skip of 9 words lands on the second value";
}

TEST_F(ScriptCommands, AConditionIndexOutsideTheTableEndsTheScript) {
  for (const char* op : {"wait_if", "call_condition"}) {
    script_fixture::LoadSource(std::string("script debug_a_shot\n  ") + op + " 0 16 0 0 0\n  set_value 0 7\n");
    // The record is shared by both rounds, so the value is cleared to show that the set_value
    // after the bad command did not run. The start still returns 1, and the failure shows only in
    // the record.
    record->value = 0;
    ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
    EXPECT_EQ(record->next, nullptr) << op;
    EXPECT_NE(record->flags & SCRIPT_FLAG_FINISHED, 0u) << op;
    EXPECT_EQ(record->value, 0) << op;
  }
}

TEST_F(ScriptCommands, ASkipPastTheCommandAreaEndsTheScript) {
  script_fixture::LoadSource("script debug_a_shot\n  wait_skip 0 skip=40\n  set_value 0 7\n");
  // Set before the start so that the wait is passed at once. The script has just five words, so a
  // skip of 40 leaves the area, and the cursor becomes null instead of pointing past the end.
  record->status = SCRIPT_STATUS_SKIP_WAITS;
  ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(record->value, 0);
}

TEST_F(ScriptCommands, WaitSkipWaitsWithItsStepTimeCleared) {
  script_fixture::LoadSource("script debug_a_shot\n  wait_skip 0 skip=2\n  set_value 0 7\n");
  ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
  // A half second is given on purpose: none of it may remain in step_time while the command waits.
  Run(0.5f);
  EXPECT_EQ(record->next, Area(0));
  EXPECT_EQ(record->budget, 0.0f);
  EXPECT_EQ(record->step_time, 0.0f);
  record->status = SCRIPT_STATUS_SKIP_WAITS;
  Run();
  EXPECT_EQ(record->value, 7);
}

TEST_F(ScriptCommands, TheLockCommandSetsTheStateLockBits) {
  // From 0xF: bits 0 and 1 cleared, then set by the flags; a key that is not
  // the record's leaves them.
  struct {
    uint32_t flags;
    uint32_t key, expected;
  } const cases[] = {{0u, 0, 0xEu}, {1u, 0, 0xEu}, {2u, 0, 0xDu}, {4u, 0, 0xFu}, {8u | 2u, 5, 0xDu}, {8u | 2u, 6, 0xFu}};
  for (const auto& c : cases) {
    std::string source = "script debug_a_shot\n  set_lock " + std::to_string(c.flags);
    if (c.flags & 8u) source += " " + std::to_string(c.key);
    script_fixture::LoadSource(source + "\n");
    record->key_word = 5;
    player->anim_state->state_flags = 0xFu;
    ASSERT_EQ(Player_StartNamedScript(player, kShot), 1);
    EXPECT_EQ(player->anim_state->state_flags, c.expected) << c.flags << " " << c.key;
  }
}

// The angle operand over its flags, read straight from a blob of operands.
class ScriptAngle : public match_fixture::MATCH_TEST {
 protected:
  GAME_ACTOR* actor = nullptr;
  NAMED_SCRIPT_RECORD* record = nullptr;
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    actor = Slot(Home(), 1);
    record = Player_GetScriptRecord(actor);
    Place(actor, 100.0f, 200.0f);
    actor->physics->facing = 0x1000;
    // The facing is set in the physics and through the animation as well, because the tests take
    // their expected facing from Anim_GetActorFacing.
    Anim_TurnActorTo(actor, 0x1000);
  }
  void TearDown() override {
    // The record points into the blob; the game start that would clear it
    // does not run here.
    Player_ClearScriptRecord(actor);
    script_fixture::UnloadBlob();
    // The record's cursor points into the unloaded area: the next test's
    // player pass must not find a script running.
    Player_InitScriptRecords();
    MATCH_TEST::TearDown();
  }
  // The operands as the words of a script's command area, the cursor at
  // the first.
  int32_t Read(uint32_t flags, std::initializer_list<uint32_t> operands) {
    // clear_velocity is never run here. It only carries the operands, and its own two words,
    // command and flags, are why the cursor starts at 2.
    std::string source = "script debug_a_shot\n  clear_velocity 0";
    for (uint32_t w : operands) source += " " + std::to_string(w);
    script_fixture::LoadSource(source + "\n");
    record->next = Player_GetScriptCommandArea() + 2;
    return Player_ScriptReadAngle(actor, record, flags);
  }
  // Gives the float's bit pattern as a word. A cast would convert the number instead, and the
  // reader would find a different value.
  static uint32_t F(float v) {
    uint32_t w;
    std::memcpy(&w, &v, 4);
    return w;
  }
};

TEST_F(ScriptAngle, TheValueComesFromTheStreamOrTheRegisters) {
  record->int_registers[0] = 90, record->int_registers[1] = -45, record->int_registers[2] = 180;
  record->float_registers[0] = 10.5f, record->float_registers[2] = -0.5f;
  // Degrees become units of 65536 to the turn, so 45 gives 8192. A half turn is returned as 32768
  // and not wrapped to -32768.
  struct {
    uint32_t flags;
    std::initializer_list<uint32_t> words;
    int32_t expected;
  } const cases[] = {
      {0u, {45u}, 8192},
      {0u, {static_cast<uint32_t>(-90)}, -16384},
      {SCRIPT_ANGLE_FLOAT, {F(1.0f)}, 182},  // 182.04 rounds to 182
      {SCRIPT_ANGLE_REGISTER_1, {}, 16384},
      {SCRIPT_ANGLE_REGISTER_2, {}, -8192},
      {SCRIPT_ANGLE_REGISTER_1 | SCRIPT_ANGLE_REGISTER_3, {}, 32768},  // the third wins
      {SCRIPT_ANGLE_REGISTER_1 | SCRIPT_ANGLE_FLOAT, {}, 1911},        // 10.5 degrees
      {SCRIPT_ANGLE_REGISTER_3 | SCRIPT_ANGLE_FLOAT, {}, -91},         // -91.02 half away from zero
  };
  for (const auto& c : cases) {
    const uint32_t* start = Player_GetScriptCommandArea();
    EXPECT_EQ(Read(c.flags, c.words), c.expected) << std::hex << c.flags;
    EXPECT_EQ(record->next, Player_GetScriptCommandArea() + 2 + c.words.size()) << "registers consume no word";
    (void)start;
  }
}

TEST_F(ScriptAngle, OneAlternateReplacesTheValueByItsTest) {
  // 0x1000: unless the state's hand bit 1 is set.
  actor->anim_state->flag_word1 &= ~2u;
  // The stream holds the value 45 and then its alternate 90: 16384 means that the alternate was
  // taken, 8192 that it was not.
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_UNLESS_HAND, {45u, 90u}), 16384);
  actor->anim_state->flag_word1 |= 2u;
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_UNLESS_HAND, {45u, 90u}), 8192);
  // 0x2000: a player whose handedness bit is clear.
  PLAYERDATA* row = Actor_GetPlayerRow(actor);
  ASSERT_NE(row, nullptr);
  // The player's row is changed in place, so its word is kept here and put back after the two
  // checks.
  const uint32_t saved = row->word52;
  row->word52 &= ~(1u << 31);
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_RIGHT_HANDED, {45u, 90u}), 16384);
  row->word52 |= 1u << 31;
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_RIGHT_HANDED, {45u, 90u}), 8192);
  row->word52 = saved;
  // 0x4000: the record's side word 1.
  record->side_word = 1;
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_SIDE, {45u, 90u}), 16384);
  record->side_word = 0;
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_SIDE, {45u, 90u}), 8192);
  // Only the first alternate flag counts, and it takes one word.
  EXPECT_EQ(Read(SCRIPT_ANGLE_ALT_SIDE | SCRIPT_ANGLE_ALT_UNLESS_HAND, {45u, 90u, 135u}), 8192);
  // The cursor moved from 2 to 4, so the alternate's word was consumed although its test failed,
  // and the 135 was left unread.
  EXPECT_EQ(record->next, Player_GetScriptCommandArea() + 4);
}

TEST_F(ScriptAngle, AnAbsoluteAngleAddsItsBaseFacingAndRequestsIt) {
  GAME_ACTOR* opponent = Slot(Away(), 1);
  // The other opponents are moved away so that the one placed next is both the assignment and the
  // nearest. He differs from the actor only in z, so the angle to him is 0.
  for (GAME_ACTOR* a = Away()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 3000.0f, 3000.0f);
  Place(opponent, 100.0f, 700.0f);  // straight up z from the actor
  actor->assignment = opponent;
  actor->controller->stick_angle = 0x2345;
  record->stored_facing = 0x0123;
  // The actor stands at 100, 200 and the basket is on x = 0, which gives the differences -100 and
  // the basket's z less 200. The attack direction picks the end.
  const int32_t basket = static_cast<int32_t>(
      Util_Atan2Angle16(-100.0f, static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z - 200.0f));
  struct {
    uint32_t base;
    int32_t expected;
  } const cases[] = {
      {0u, Anim_GetActorFacing(actor)},
      {SCRIPT_ANGLE_TO_BASKET, basket},
      {SCRIPT_ANGLE_TO_ASSIGNMENT, 0},
      {SCRIPT_ANGLE_TO_NEAREST_OPPONENT, 0},
      {SCRIPT_ANGLE_FACING, Anim_GetActorFacing(actor)},
      {SCRIPT_ANGLE_STORED, 0x0123},
      {SCRIPT_ANGLE_STICK, 0x2345},
      {SCRIPT_ANGLE_ZERO, 0},
      {SCRIPT_ANGLE_TO_BASKET | SCRIPT_ANGLE_ZERO, basket},  // the first flag in order
  };
  for (const auto& c : cases) {
    record->facing_target_set = 0;
    const int32_t got = Read(c.base | SCRIPT_ANGLE_ABSOLUTE, {90u});
    // The operand of 90 degrees adds 16384 to each base, so the stored 0x0123, which is 291, gives
    // 16675. The casts to 16 bits compare the angles modulo a whole turn.
    EXPECT_EQ(static_cast<int16_t>(got), static_cast<int16_t>(c.expected + 16384)) << std::hex << c.base;
    EXPECT_EQ(record->facing_target_set, 1);
    EXPECT_EQ(record->facing_target, static_cast<int16_t>(c.expected + 16384));
  }
  // The ball holder: unchanged facing without one.
  EXPECT_EQ(static_cast<int16_t>(Read(SCRIPT_ANGLE_TO_BALL_HOLDER | SCRIPT_ANGLE_ABSOLUTE, {0u})),
            static_cast<int16_t>(Anim_GetActorFacing(actor)));
  // Without 0x800 the angle is relative and nothing is requested.
  record->facing_target_set = 0;
  // The basket flag has no effect here: the result is the bare 90 degrees.
  EXPECT_EQ(Read(SCRIPT_ANGLE_TO_BASKET, {90u}), 16384);
  EXPECT_EQ(record->facing_target_set, 0);
}

TEST_F(ScriptAngle, AScriptsEndInCategory41StampsTheStacksReactionTimes) {
  // Static because the actors' states keep a pointer to it after the test body has ended.
  static const ANIM_STATE_DESC kCat41 = {0x41000000u};
  GameTimer_SetRootSeconds(30.0f);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  BEHAVIOR_STACK* stack = actor->behavior_stack;
  ASSERT_NE(stack, nullptr);
  // A value that no stamp at 30 seconds can give, so it shows that the first call, made before
  // desc is changed, wrote nothing.
  stack->event_time = stack->event_value = -100.0f;
  Player_OnScriptEnd(actor, nullptr);
  EXPECT_EQ(stack->event_time, -100.0f) << "another category";
  actor->anim_state->desc = &kCat41;
  int32_t word = 9;
  Player_OnScriptEnd(actor, &word);
  EXPECT_EQ(word, 0);
  EXPECT_FLOAT_EQ(stack->event_time, 30.0f);
  // The time of 30 plus 5 seconds on offence; the defender below gets 30 + 5 + 3 = 38.
  EXPECT_FLOAT_EQ(stack->event_value, 35.0f);
  GAME_ACTOR* defender = Slot(Away(), 1);
  defender->anim_state->desc = &kCat41;
  Player_OnScriptEnd(defender, nullptr);
  EXPECT_FLOAT_EQ(defender->behavior_stack->event_value, 38.0f) << "3 s more on the defence";
  // A null actor must be accepted without a crash; nothing is checked afterwards.
  Player_OnScriptEnd(nullptr, &word);
}

}  // namespace
}  // namespace script_commands_test
