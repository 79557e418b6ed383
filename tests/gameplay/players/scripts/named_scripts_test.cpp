/*
 * Tests scripts that a player starts by table index from a loaded blob of commands: how rows are
 * resolved and how a script starts, is stepped and ends. A test loads source text or a blob laid
 * out by hand, starts a script and reads the player's record. The start itself runs commands until
 * one waits, the script ends or the limit of a pass is reached. After that, a step of the game
 * timer followed by Player_AdvancePlayerAnimations carries the script on. A null next in the
 * record means that no command is left to run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/players/court/state_predicates.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/script_fixture.h"

namespace named_scripts_test {
namespace {

// Indices into the table of named scripts. A row finds its script by the hash of its name, so the
// sources below must use the name that belongs to the index.
constexpr int32_t kShot = 12;    // "debug_a_shot"
constexpr int32_t kLayup = 11;   // "debug_a_layup"

class NamedScriptsTest : public script_fixture::ScriptTest {
 protected:
  // 31 keys make 30 intervals, at 30 a second.
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(31)};  // 1 s, not looping
  int32_t Start(int32_t index) {
    // The slot must be set before the start, since the first commands run within that call.
    record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
    return Player_StartNamedScriptWithTarget(player, clip.Clip(), 0, 0, 1, 0, index);
  }
};

TEST_F(NamedScriptsTest, EveryRowIsUnresolvedWithoutABlobAndStartsReturnZero) {
  for (int32_t i = 0; i < NAMED_SCRIPT_COUNT; ++i) {
    // Unresolved is -1 because 0 is a valid offset, that of the first command in the area.
    EXPECT_EQ(Player_GetNamedScriptRow(i)->script_offset, -1) << i;
    EXPECT_EQ(Player_StartNamedScript(player, i), 0) << i;
  }
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(Player_GetNamedScriptRow(44), nullptr);
  EXPECT_EQ(Player_GetNamedScriptRow(0)->name_hash, Util_HashString("emulateOneShot_1", KZHASH_NO_LIMIT));
}

TEST_F(NamedScriptsTest, AnUnresolvedIndexReturnsZeroAndTheRunningScriptContinues) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  play_to_time 0 f:0.5 f:0.5\n"
      "  end 1\n");
  ASSERT_EQ(Start(kShot), 1);
  const uint32_t* at = record->next;
  ASSERT_NE(at, nullptr);
  // All arguments differ from those of the running script, so a start that wrote to the record
  // before it checked the row would show in the clip or the rate below.
  EXPECT_EQ(Player_StartNamedScriptWithTarget(player, nullptr, 5, 5, 3, 9, kLayup), 0);
  EXPECT_EQ(record->next, at);
  EXPECT_EQ(record->own_clip, clip.Clip());
  EXPECT_EQ(record->rate, 1.0f);
  EXPECT_EQ(record->name_hash, Player_GetNamedScriptRow(kShot)->name_hash);
  EXPECT_NE(record->flags & SCRIPT_FLAG_TIMED_PLAY, 0u);
}

TEST_F(NamedScriptsTest, AFirstCommandThatWaitsRunsNothingMore) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  play_to_time 0 f:0.5 f:0.5\n"
      "  launch_up 0 f:10\n");
  ASSERT_EQ(Start(kShot), 1);
  EXPECT_EQ(record->wait, 1);
  EXPECT_EQ(record->velocity[1], 0.0f);
  // play_to_time takes four words, the command, its argument and two operands, so the next command
  // begins at byte 16.
  EXPECT_EQ(record->next, Area(16));  // at the launch
}

TEST_F(NamedScriptsTest, ASliceOfZeroStillRunsTheCommandsThatDoNotWait) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  launch_up 0 f:10\n"
      "  play_to_time 0 f:0.5 f:0.5\n");
  // No time has passed yet, so whatever the start runs, it runs without time to spend.
  ASSERT_EQ(GameTimer_GetLastStep(), 0.0f);
  ASSERT_EQ(Start(kShot), 1);
  EXPECT_EQ(record->velocity[1], 10.0f);
  EXPECT_NE(record->modes & SCRIPT_MODE_BALLISTIC, 0u);
  EXPECT_EQ(record->wait, 1);
}

TEST_F(NamedScriptsTest, AScriptThatLoopsByJumpsEndsTheFramesPassAfter51Commands) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "loop:\n"
      "  clear_velocity 0\n"
      "  jump 0 @loop\n");
  // The start call: commands 1..51 alternate clear, jump, ... clear, so the
  // cursor stands at the jump.
  ASSERT_EQ(Start(kShot), 1);
  // clear_velocity takes two words, which puts the jump at byte 8.
  EXPECT_EQ(record->next, Area(8));
  // A frame with time to spend: the pass ends as well.
  GameTimer_StepRoot(1.0f / 60.0f);
  Player_AdvancePlayerAnimations();
  EXPECT_EQ(record->next, Area(0));  // 51 more: jump, clear, ..., jump
  // The limit ends the pass and not the script, which goes on from its cursor in the next frame.
  EXPECT_EQ(record->flags & SCRIPT_FLAG_FINISHED, 0u);
}

TEST_F(NamedScriptsTest, TheEndOfAScriptStopsTheInterpreter) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  launch_up 0 f:10\n"
      "  end 1\n"
      "  clear_velocity 0\n");
  ASSERT_EQ(Start(kShot), 1);
  // A record that has started nothing has a null next too, so the finished flag is checked as
  // well.
  EXPECT_EQ(record->next, nullptr);
  EXPECT_NE(record->flags & SCRIPT_FLAG_FINISHED, 0u);
  EXPECT_EQ(record->velocity[1], 0.0f);  // the end clears the velocity
  EXPECT_EQ(record->rate, 1.0f);
}

TEST_F(NamedScriptsTest, TheStartResetsTheRecordForTheNewScript) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  play_to_time 0 f:0.5 f:0.5\n");
  // Filled with ones, so that each bit the start clears can be seen.
  record->modes = 0xffffffffu;
  record->flags = 0xffu;
  record->gravity = -1.0f;
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  ASSERT_EQ(Player_StartNamedScriptWithTarget(player, clip.Clip(), 2.0f, 3.0f, 500.0f, 7, kShot), 1);
  // Bits 18, 23 and 24 to 31 are still set after the start and its first command; the others are
  // clear.
  EXPECT_EQ(record->modes, 0xFF840000u);
  // The masks 0x27 and 0xD8 together cover all eight preset flags. Of the first group only the
  // timed play is set, which the play_to_time command has asked for; the second group keeps its
  // ones.
  EXPECT_EQ(record->flags & 0x27u, SCRIPT_FLAG_TIMED_PLAY);
  EXPECT_EQ(record->flags & 0xD8u, 0xD8u);
  EXPECT_EQ(record->gravity, SCRIPT_DEFAULT_GRAVITY);
  // The start was given 500, and the record holds the limit of 100.
  EXPECT_EQ(record->rate, 100.0f);
  EXPECT_EQ(record->start_value_a, 2.0f);
  EXPECT_EQ(record->start_value_b, 3.0f);
  EXPECT_EQ(record->start_mode, 7);
  EXPECT_EQ(record->variables, Player_GetScriptBlobCountWord());
  // Set by the start and cleared again by the first frame pass, as the next test shows.
  EXPECT_EQ(record->no_advance, 1);
}

TEST_F(NamedScriptsTest, TheFramePassStepsRunningScriptsOnly) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  play_to_time 0 f:0.5 f:0.5\n"
      "  end 1\n");
  ASSERT_EQ(Start(kShot), 1);
  GameTimer_StepRoot(0.25f);
  Player_AdvancePlayerAnimations();
  // The play goes to 0.5 within 0.5 s, so a step of 0.25 s moves the time by 0.25.
  EXPECT_NEAR(record->current_time, 0.25f, 1e-6f);
  EXPECT_EQ(record->no_advance, 0);
  EXPECT_EQ(record->start_with_frame_time, 0);
  GameTimer_StepRoot(0.25f);
  Player_AdvancePlayerAnimations();
  EXPECT_NEAR(record->current_time, 0.5f, 1e-6f);
  GameTimer_StepRoot(0.25f);
  Player_AdvancePlayerAnimations();
  EXPECT_EQ(record->next, nullptr);  // the end ran once the play was over
  EXPECT_EQ(Player_GetScriptRecord(other)->next, nullptr);
}

// A timed play carries the clip player with it: the layer's time follows the
// script's current time, and the pose the frame pass evaluates is the clip's
// at that time (here a root that turns a quarter turn over the second).
TEST_F(NamedScriptsTest, ATimedPlayCarriesTheClipPlayerAndItsPose) {
  clip_fixture::WINDOW_CLIP turning(clip_fixture::Turning(31, 0x4000));
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  play 4 f:0 f:0\n"
      "  play_to_time 0 f:0.5 f:1\n"
      "  end 1\n");
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  ASSERT_EQ(Player_StartNamedScriptWithTarget(player, turning.Clip(), 0, 0, 1, 0, kShot), 1);
  // The play command has already put the clip on the layer during the start call.
  ASSERT_EQ(player->anim_player->layer_a->clip, turning.Clip());
  player->physics->facing = 0;
  // The play covers 0.5 s of clip in 1 s, so a step of 0.25 s moves the clip by 0.125 s. At 0.25 s
  // the root has turned a quarter of 0x4000, which is 4096.
  for (const float expected : {0.125f, 0.25f}) {
    GameTimer_StepRoot(0.25f);
    Player_AdvancePlayerAnimations();
    EXPECT_NEAR(record->current_time, expected, 1e-5f);
    EXPECT_NEAR(player->anim_player->layer_a->time, expected, 1e-5f) << "the clip player keeps up";
    EXPECT_NEAR(Anim_GetRootMotionFacing(player), static_cast<int32_t>(expected * 0x4000), 2) << "and its pose";
  }
}

TEST_F(NamedScriptsTest, APlayerWithoutAScriptMovesByItsClipsRootMotion) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 4.0f * k;  // 120 cm in 1 s
  clip_fixture::WINDOW_CLIP walk(d);
  other->scale = 1.5f;
  Anim_PlayerStartClip(other->anim_player, walk.Clip(), 0.0f, 1.0f);
  // Taken before the step, so the check below measures the distance moved, wherever the fixture
  // placed the player.
  const float z = other->physics->position[2];
  GameTimer_StepRoot(0.25f);
  Player_AdvancePlayerAnimations();
  EXPECT_NEAR(other->anim_player->layer_a->time, 0.25f, 1e-6f);
  // A quarter of the 120 cm is 30 cm, and the player's scale of 1.5 makes that 45 cm.
  EXPECT_NEAR(other->physics->position[2] - z, 1.5f * 30.0f, 1e-3f);
  EXPECT_EQ(other->anim_player->advanced_this_frame, 1);
  EXPECT_EQ(player->anim_player->advanced_this_frame, 1);
}

TEST_F(NamedScriptsTest, TheResolverLeavesRowsWithEntriesOutsideTheCommandAreaUnresolved) {
  // count 3: "debug_a_shot" at 0, "debug_a_layup" at 16 (beyond the 16-byte
  // area), "emulateOneShot_1" at 2 (not a whole word).
  const uint32_t words[] = {3,
                            Player_GetNamedScriptRow(kShot)->name_hash, 0,
                            Player_GetNamedScriptRow(kLayup)->name_hash, 16,
                            Player_GetNamedScriptRow(0)->name_hash, 2,
                            12u << 24, 0, 9u << 24, 1};
  // The load accepts the blob, and the offsets are judged row by row when they are resolved. One
  // bad entry therefore does not cost the other rows their script.
  ASSERT_EQ(Player_LoadNamedScriptBlob(reinterpret_cast<const uint8_t*>(words), sizeof(words)), 1);
  Player_ResolveNamedScripts();
  EXPECT_EQ(Player_GetNamedScriptRow(kShot)->script_offset, 0);
  EXPECT_EQ(Player_GetNamedScriptRow(kLayup)->script_offset, -1);
  EXPECT_EQ(Player_GetNamedScriptRow(0)->script_offset, -1);
}

TEST_F(NamedScriptsTest, AJumpOutsideTheCommandAreaEndsTheScript) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  launch_up 0 f:10\n"
      "  jump 0 0x10000\n");
  // The start returns 1 although the script has ended by then: the result tells that the row was
  // resolved, not that the script is still running.
  ASSERT_EQ(Start(kShot), 1);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_NE(record->flags & SCRIPT_FLAG_FINISHED, 0u);
}

TEST_F(NamedScriptsTest, AnOperandPastTheCommandAreaEndsTheScript) {
  // The area holds two words, so the operand of launch_up would lie at byte 8, just past its end.
  const uint32_t words[] = {1, Player_GetNamedScriptRow(kShot)->name_hash, 0, 17u << 24, 0};  // launch_up, no operand
  ASSERT_EQ(Player_LoadNamedScriptBlob(reinterpret_cast<const uint8_t*>(words), sizeof(words)), 1);
  Player_ResolveNamedScripts();
  ASSERT_EQ(Start(kShot), 1);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(record->velocity[1], 0.0f);
}

TEST_F(NamedScriptsTest, ADamagedBlobIsRefusedAndTheLoadedOneStays) {
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  end 1\n");
  // Claims five entries, which need ten words after the count, but has only two.
  const uint32_t too_many[] = {5, 1, 0};
  // Six bytes are not a whole number of words, and the two bytes tried below do not even hold the
  // count.
  const uint8_t partial[6] = {};
  EXPECT_EQ(Player_LoadNamedScriptBlob(reinterpret_cast<const uint8_t*>(too_many), sizeof(too_many)), 0);
  EXPECT_EQ(Player_LoadNamedScriptBlob(partial, sizeof(partial)), 0);
  EXPECT_EQ(Player_LoadNamedScriptBlob(partial, 2), 0);
  EXPECT_EQ(Player_LoadNamedScriptBlob(nullptr, 8), 0);
  EXPECT_STRNE(Player_GetNamedScriptError(), "");
  EXPECT_EQ(*Player_GetScriptBlobCountWord(), 1u);
  EXPECT_EQ(Player_LoadNamedScriptFile(u"NO_SUCH_DEVICE:namedscripts.dat"), 0);
  EXPECT_EQ(*Player_GetScriptBlobCountWord(), 1u);
  // Resolving again shows that the entries of the loaded blob have survived too, not just its
  // count.
  Player_ResolveNamedScripts();
  EXPECT_EQ(Player_GetNamedScriptRow(kShot)->script_offset, 0);
}

TEST_F(NamedScriptsTest, ANonPlayerHasNoRecordAndStartsNothing) {
  EXPECT_EQ(Player_GetScriptRecord(nullptr), nullptr);
  // With the script loaded, the 0 below comes from the missing player and not from an unresolved
  // row.
  script_fixture::LoadSource(
      "script debug_a_shot\n"
      "  end 1\n");
  EXPECT_EQ(Player_StartNamedScript(nullptr, kShot), 0);
  // Two players have separate records, so a script on one does not touch the other's state.
  EXPECT_NE(Player_GetScriptRecord(other), record);
}

}  // namespace
}  // namespace named_scripts_test
