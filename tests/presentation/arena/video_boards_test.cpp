// The video boards over hand-built venue scenes: cues and fades, the
// board tables' limits, the targets and material bindings in normal and
// career set-ups, the "SQ" keyframe recorded and played back, the featured
// player, the fact texts and the clip dressing with both clubs; the name
// rows of the text table print the featured or newest event player's name
// over the default league.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "presentation/arena/boards/board_dressing.h"
#include "presentation/arena/boards/board_texts.h"
#include "presentation/arena/boards/video_boards.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_text.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/scene/scene_records.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/players/player_content_writer.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/bound_texts.h"
#include "tests/support/recorded_frame.h"
#include "tools/localize/default_texts.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/tokens/player_tokens.h"

namespace video_boards_test {

using scene_fixture::BOUND_SCENE;

// A float4 parameter of the name at the offset, with a packed-colour alias
// 48 bytes on (as the shared test definition's "Tint").
scene_writer::PARAMETER Float4(uint32_t name, uint16_t offset) {
  scene_writer::PARAMETER p;
  p.name_hash = name;
  p.type_hash = 0x0f14fd0cu;
  p.flags = scene_writer::Flags(0, 1);
  p.stride = 16;
  p.value_offset = offset;
  p.format = 0x00c30204u;
  return p;
}

// One material node per name; each has "ColorScale", the size parameter
// and "DiffuseTint".
scene_writer::SCENE MaterialScene(const std::vector<uint32_t>& materials) {
  // Each material adds one definition and one node in the same pass, so node i belongs to
  // materials[i]. The tests rely on this when they ask for a.Node(b) as board b's material.
  scene_writer::SCENE s;
  s.name = u"board test scene";
  for (uint32_t m : materials) {
    scene_writer::DEFINITION d;
    d.name_hash = m;
    // The three float4 values lie at 0, 16 and 32 and end at byte 48, inside the 64 bytes. A
    // further parameter must stay within this size and within the node data assigned below.
    d.data_size = 64;
    d.parameters = {Float4("ColorScale"_kzhash, 0), Float4(ARENA_BOARD_SIZE_PARAMETER, 16),
                    Float4("DiffuseTint"_kzhash, 32)};
    s.definitions.push_back(d);
    scene_writer::NODE n;
    n.name_hash = m;
    // The definition was pushed just above, so its index is the size less one: 0 for the first
    // material, 1 for the second.
    n.definition = static_cast<int32_t>(s.definitions.size()) - 1;
    // Zeroed and of the definition's data_size, so a nonzero value read later was put there after
    // the scene was built.
    n.data.assign(64, 0);
    s.nodes.push_back(n);
  }
  return s;
}

// Gives the four floats of a node's parameter, or an empty vector when the parameter is not found
// or cannot be read. Callers check for a size of 4 before they index the result.
std::vector<float> Read4(GFX_SCENE_NODE* node, uint32_t key) {
  GFX_PARAMETER_HANDLE h{};
  // Starts at -1, a value the tests expect of no parameter, so a float left unwritten by the read
  // would show.
  std::vector<float> v(4, -1.0f);
  if (!Gfx_FindSceneParameter(node, key, &h) || !Gfx_ReadParameterFloatsHandle(h, v.data(), 4)) return {};
  return v;
}

// Kept at namespace scope because the service lambda has no captures. At 0 the set-up gives four
// boards their targets, at 1 just boards 0 and 1; it has to be set before Start.
int32_t draft_word = 0;

// Puts the boards, the play type and the services back on both sides of a test, because all three
// are global and a cue or a career set-up would otherwise carry over into the next test.
class VideoBoards : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first so that boards left standing by an earlier test are gone before the play type
    // and services change.
    Arena_ReleaseVideoBoards();
    GameMode_SetPlayType(0);
    draft_word = 0;
    ARENA_BOARD_SERVICES sv;
    sv.Career_GetDraftRoomWord = [] { return draft_word; };
    Arena_SetBoardServices(&sv);
  }
  void TearDown() override {
    Arena_ReleaseVideoBoards();
    Arena_SetBoardServices(nullptr);
    GameMode_SetPlayType(0);
  }
  // Sets the boards up with scene A alone, or with no scene at all, which is enough for cues,
  // fades and facts. The assertion leaves just this helper when it fails; the calling test carries
  // on.
  static void Start(GFX_SCENE_INSTANCE* a = nullptr) {
    ARENA_BOARD_SCENES scenes{};
    scenes.a = a;
    Arena_SetUpVideoBoards(scenes);
    ASSERT_EQ(Arena_GetBoardState().ready, 1);
  }
  // Sixty steps make one second: 0.5 s to black and 0.5 s back, so a cue made just before has
  // switched its clip and is at full brightness again afterwards.
  static void Settle() {
    for (int i = 0; i < 60; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  }
};

// The fade is a signed clock in seconds. Above 0 it is the time left until black, below 0 the time
// since the switch, and brightness is its distance from 0 over 0.5, capped at 1: a fade of 0.25 or
// of -0.25 both read as 0.5.
TEST_F(VideoBoards, CuesFadeOutSwitchAtBlackAndFadeBackIn) {
  Start();
  Settle();  // the start's own fade-in ends at full brightness
  const VideoBoardState& s = Arena_GetBoardState();
  EXPECT_FLOAT_EQ(Arena_GetBoardBrightness(1), 1.0f);
  Arena_PlayBoardClip1(5);
  EXPECT_FLOAT_EQ(s.fade[1], 0.5f);
  EXPECT_EQ(Arena_GetBoardClip1(), 5);  // the requested clip while the fade is 0 or more
  EXPECT_EQ(s.current_clip[1], 0);
  // Fifteen steps take 0.25 s off the fade, 0.5 to 0.25, so the next cue arrives halfway to black.
  for (int i = 0; i < 15; ++i) Arena_UpdateVideoBoards(0, 1.0f / 60.0f);
  // Two cues within 0.5 s: the second changes only the requested clip.
  Arena_PlayBoardClip1(6);
  EXPECT_NEAR(s.fade[1], 0.25f, 1e-5f);
  EXPECT_NEAR(Arena_GetBoardBrightness(1), 0.5f, 1e-4f);
  // 0.25 - 0.2 leaves 0.05, still above 0, so the old clip stays on the board.
  Arena_UpdateVideoBoards(0, 0.2f);
  EXPECT_EQ(s.current_clip[1], 0);
  Arena_UpdateVideoBoards(0, 0.1f);  // the zero crossing: black, the clip switches
  EXPECT_EQ(s.current_clip[1], 6);
  EXPECT_EQ(Arena_GetBoardClip1(), 6);
  EXPECT_LT(s.fade[1], 0.0f);
  EXPECT_FLOAT_EQ(Arena_GetBoardBrightness(1), 0.0f);
  // The step before overshot zero by 0.05 s, yet brightness read 0. The overshoot is dropped: 0.25
  // s from black gives 0.5, where a carried 0.05 would give 0.6.
  Arena_UpdateVideoBoards(0, 0.25f);
  EXPECT_NEAR(Arena_GetBoardBrightness(1), 0.5f, 1e-4f);
  // A cue at full brightness after the switch restarts from min(|f|, 0.5).
  Arena_UpdateVideoBoards(0, 0.5f);
  // The fade stood near -0.75 here, so min(0.75, 0.5) starts the new fade-out at 0.5, from full
  // brightness without a jump.
  Arena_PlayBoardClip1(7);
  EXPECT_FLOAT_EQ(s.fade[1], 0.5f);
  Arena_UpdateVideoBoards(0, 0.3f);
  // 0.5 - 0.3 leaves 0.2 and the fade-out is still running, so this cue must not start it over at
  // 0.5.
  Arena_PlayBoardClip1(8);
  EXPECT_NEAR(s.fade[1], 0.2f, 1e-5f);
  // Paused, nothing moves.
  Arena_UpdateVideoBoards(1, 1.0f);
  // An unpaused step of 1.0 would have carried 0.2 through zero and switched the clip.
  EXPECT_NEAR(s.fade[1], 0.2f, 1e-5f);
  // The other boards were never cued.
  EXPECT_EQ(Arena_GetBoardClip0(), 0);
  EXPECT_EQ(Arena_GetBoardClip3(), 0);
}

TEST_F(VideoBoards, PlayTypeThreeAndClipsPastABoardsCountAreIgnored) {
  Start();
  Settle();
  const VideoBoardState& s = Arena_GetBoardState();
  // Written out by hand rather than taken from the table, so a changed table fails here. Clips
  // count from 0, which makes the last valid ones 25, 15, 25 and 7.
  const int32_t counts[ARENA_BOARDS] = {26, 16, 26, 8};
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    EXPECT_EQ(ARENA_BOARD_TABLE[b].clips, counts[b]);
    // The count itself is the first clip past the end and -1 the first before the start. A refused
    // cue must leave both the request and the fade alone; the fade is below 0 here because Settle
    // has run.
    Arena_PlayBoardClip(b, counts[b]);
    Arena_PlayBoardClip(b, -1);
    EXPECT_EQ(s.requested_clip[b], 0) << b;
    EXPECT_LT(s.fade[b], 0.0f) << b;
    // The last valid clip is taken, which shows that the limit is not one too low.
    Arena_PlayBoardClip(b, counts[b] - 1);
    EXPECT_EQ(s.requested_clip[b], counts[b] - 1) << b;
  }
  // The accepted cues left the fades at 0.5. They have to run below 0 again before the checks at
  // the end can tell that no new cue was taken.
  Settle();
  GameMode_SetPlayType(3);
  // Clip 3 is within the range of all four boards, the smallest count being 8, so the play type is
  // the one reason for refusing it.
  Arena_PlayBoardClip0(3);
  Arena_PlayBoardClip1(3);
  Arena_PlayBoardClip2(3);
  Arena_PlayBoardClip3(3);
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    EXPECT_EQ(s.requested_clip[b], counts[b] - 1);
    EXPECT_LT(s.fade[b], 0.0f);
  }
}

TEST_F(VideoBoards, TargetsAndMaterialsFollowTheSetUpAndCareerBoardsTwoAndThreeHaveNone) {
  std::vector<uint32_t> materials;
  // Taken in table order, so that node b of the scene carries board b's material.
  for (const ARENA_BOARD_ROW& row : ARENA_BOARD_TABLE) materials.push_back(row.material);
  BOUND_SCENE a(MaterialScene(materials));
  ASSERT_TRUE(a.bound);
  // The pixel blocks come from the main heap and go back at release (a
  // first start and release leave the records the engine makes once).
  Start(a.block.Scene());
  Arena_ReleaseVideoBoards();
  const uint32_t heap_before = Main_GetMainHeap()->GetAllocatedBytes();
  Start(a.block.Scene());
  // The floor is 2 * (131072 + 262144) = 786432 bytes at 4 bytes a pixel. It is a lower bound
  // because the heap may also count its own overhead.
  EXPECT_GE(Main_GetMainHeap()->GetAllocatedBytes() - heap_before, 2u * (1024 * 32 * 4 + 256 * 256 * 4));
  Arena_ReleaseVideoBoards();
  EXPECT_EQ(Main_GetMainHeap()->GetAllocatedBytes(), heap_before);
  // Compares whole bytes, so release has to put back each field of the state, pointers and clocks
  // included, and not just the targets.
  EXPECT_EQ(std::memcmp(&Arena_GetBoardState(), &Arena_GetInitialBoardState(), sizeof(VideoBoardState)), 0);
  Start(a.block.Scene());
  // The reference is used again after the release and the career start below; it names the one
  // global state, not a copy of it.
  const VideoBoardState& s = Arena_GetBoardState();
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    EXPECT_NE(s.target_memory[b], nullptr) << b;
    EXPECT_EQ(s.colour_targets[b]->width, ARENA_BOARD_TABLE[b].width);
    EXPECT_EQ(s.colour_targets[b]->height, ARENA_BOARD_TABLE[b].height);
    // One colour scale is bound per board, since the scene holds each board's material once.
    EXPECT_EQ(s.colour_scales[b].count, 1) << b;
    const std::vector<float> size = Read4(a.Node(b), ARENA_BOARD_SIZE_PARAMETER);
    ASSERT_EQ(size.size(), 4u);
    // The size parameter is the target's size in pixels times 0.1, so a width of 1024 gives 102.4.
    EXPECT_FLOAT_EQ(size[0], ARENA_BOARD_TABLE[b].width * 0.1f);
    EXPECT_FLOAT_EQ(size[1], ARENA_BOARD_TABLE[b].height * 0.1f);
  }
  EXPECT_EQ(Arena_GetBoardScreenTexture(), Arena_GetBoardState().colour_targets[1]);
  // The render writes each board's brightness into its colour scale.
  Arena_UpdateVideoBoards(0, 0.125f);  // the start's crossing: black
  // The first step stops at black, so this one alone counts: 0.125 / 0.5 = 0.25.
  Arena_UpdateVideoBoards(0, 0.125f);
  Arena_RenderVideoBoards(0, nullptr);
  const std::vector<float> scale = Read4(a.Node(2), "ColorScale"_kzhash);
  ASSERT_EQ(scale.size(), 4u);
  EXPECT_NEAR(scale[0], 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(scale[3], 1.0f);
  // Board 0 shows clip 13: its material in scene A is not drawn.
  Settle();
  Arena_PlayBoardClip0(ARENA_BOARD_HIDDEN_CLIP);
  // The hidden clip has to become the current one before the render; straight after the cue the
  // old clip would still be on the board.
  Settle();
  Arena_RenderVideoBoards(1, nullptr);
  EXPECT_EQ(a.Node(0)->pass_mask, 0u);
  Arena_PlayBoardClip0(4);
  Settle();
  Arena_RenderVideoBoards(1, nullptr);
  // The mask must come back in full once another clip shows, or the board would stay invisible for
  // the rest of the game.
  EXPECT_EQ(a.Node(0)->pass_mask, 0xFFFFFFFFu);
  Arena_ReleaseVideoBoards();

  // Set between the release and the new start, because the set-up decides by this word which
  // boards get targets and how large they are.
  draft_word = 1;
  Start(a.block.Scene());
  EXPECT_NE(s.target_memory[0], nullptr);
  EXPECT_NE(s.target_memory[1], nullptr);
  EXPECT_EQ(s.target_memory[2], nullptr);
  EXPECT_EQ(s.target_memory[3], nullptr);
  EXPECT_EQ(s.colour_targets[0]->height, 128);
  const std::vector<float> career = Read4(a.Node(0), ARENA_BOARD_SIZE_PARAMETER);
  ASSERT_EQ(career.size(), 4u);
  // The career factor is 0.2 instead of 0.1: 1024 gives 204.8 and 128 gives 25.6.
  EXPECT_FLOAT_EQ(career[0], 1024 * 0.2f);
  EXPECT_FLOAT_EQ(career[1], 128 * 0.2f);
}

TEST_F(VideoBoards, TheSqKeyframeRecordsAndPlaysBackAndShortOrUnknownRecordsAreIgnored) {
  Start();
  recorded_frame::RECORDED_FRAMES recorder;
  Settle();
  Arena_PlayBoardClip2(3);
  // 0.6 s is more than the 0.5 s fade-out, so board 2 has switched to clip 3 before the recording.
  // Board 3 is cued after this step and is caught in mid-fade.
  Arena_UpdateVideoBoards(0, 0.6f);
  Arena_PlayBoardClip3(5);
  ASSERT_EQ(recorder.Begin(), 1);
  // The update between Begin and End is the recorded one. It takes board 3 from 0.5 to 0.4, still
  // before its switch, which is why its recorded clip is 0 and not the requested 5.
  Arena_UpdateVideoBoards(0, 0.1f);
  ASSERT_EQ(recorder.End(), 1);
  const recorded_frame::RECORD r = recorded_frame::RECORDED_FRAMES::Find(ARENA_BOARD_CHANNEL_ID);
  // Clip, time and fade for four boards at 4 bytes each: 3 * 4 * 4 = 48.
  ASSERT_EQ(r.length, 48u);
  ARENA_BOARD_KEYFRAME k;
  // Copied out because the payload is plain bytes with no promise of alignment for the struct.
  std::memcpy(&k, r.payload, sizeof k);
  const VideoBoardState& s = Arena_GetBoardState();
  EXPECT_EQ(k.clip[2], 3);
  EXPECT_EQ(k.clip[3], 0);
  EXPECT_FLOAT_EQ(k.fade[3], 0.4f);
  for (int b = 0; b < ARENA_BOARDS; ++b) EXPECT_EQ(k.fade[b], s.fade[b]);

  // Moves the boards well away from the recorded state, so that the checks after playback cannot
  // pass on values that were there already.
  Settle();
  Arena_PlayBoardClip2(1);
  Settle();
  // Both ends are the same record, so the blend at 0.5 has to return the recorded values exactly.
  ASSERT_EQ(Arena_ApplyBoardSample(r.payload, 48, r.payload, 48, 0.5f), 1);
  for (int b = 0; b < ARENA_BOARDS; ++b) {
    EXPECT_EQ(s.current_clip[b], k.clip[b]);
    EXPECT_EQ(s.board_time[b], k.time[b]);
    EXPECT_EQ(s.fade[b], k.fade[b]);
  }
  // Two keyframes of one clip blend their fades.
  ARENA_BOARD_KEYFRAME later = k;
  // Board 3 was recorded at 0.4; halfway to 0.3 is 0.35.
  later.fade[3] = 0.3f;
  ASSERT_EQ(Arena_ApplyBoardSample(reinterpret_cast<const uint8_t*>(&k), 48,
                                   reinterpret_cast<const uint8_t*>(&later), 48, 0.5f),
            1);
  EXPECT_NEAR(s.fade[3], 0.35f, 1e-5f);
  // Short records, and a clip past a board's count, change nothing.
  EXPECT_EQ(Arena_ApplyBoardSample(r.payload, 47, r.payload, 48, 0.0f), 0);
  ARENA_BOARD_KEYFRAME bad = k;
  // Board 1 has 16 clips, so 16 is the first invalid one. The call still returns 1: the record is
  // accepted as a whole, but this board keeps its clip and its fade.
  bad.clip[1] = 16;
  // Differs from the fade the board holds, so taking the fade while refusing the clip would be
  // noticed.
  bad.fade[1] = 0.45f;
  ASSERT_EQ(Arena_ApplyBoardSample(reinterpret_cast<const uint8_t*>(&bad), 48,
                                   reinterpret_cast<const uint8_t*>(&bad), 48, 0.0f),
            1);
  EXPECT_EQ(s.current_clip[1], k.clip[1]);
  EXPECT_EQ(s.fade[1], k.fade[1]);
}

TEST_F(VideoBoards, TheFeaturedIdAlternatesEveryPeriodOutsideHistoricGamesAndFactsNeedPlayers) {
  Start();
  const VideoBoardState& s = Arena_GetBoardState();
  EXPECT_EQ(s.featured_id, -1);
  EXPECT_EQ(Arena_GetFeaturedPlayer(), nullptr);
  // The period lies between 1.4 s and 1.6 s: this step falls short of it, the next 0.2 s completes
  // it, and each later step of 1.6 s moves on by one player.
  Arena_UpdateVideoBoards(0, 1.4f);
  EXPECT_EQ(s.featured_id, -1);
  Arena_UpdateVideoBoards(0, 0.2f);
  EXPECT_EQ(s.featured_id, 1017);
  Arena_UpdateVideoBoards(0, 1.6f);
  EXPECT_EQ(s.featured_id, 2480);
  Arena_UpdateVideoBoards(0, 1.6f);
  EXPECT_EQ(s.featured_id, 1017);
  // Historic games whose player list is empty: the id stays, facts are empty.
  GameMode_SetPlayType(6);
  // Called directly, so that the result does not depend on how much of the period has run.
  Arena_NextFeaturedPlayer();
  EXPECT_EQ(s.featured_id, 1017);
  EXPECT_EQ(s.featured_index, -1);
  // An id of 0 stands for no text.
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Arena_GetBoardFactTextId(slot), 0u);
  // The fixed rows of the text data.
  EXPECT_EQ(Arena_GetBoardSeriesTextId(), 0xE5665886u);
  const ARENA_BOARD_TEXT_ROW* row = Arena_FindBoardTextRow(0x96AA8F6Du);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->provider, &Arena_SetBoardFactText);
  EXPECT_EQ(row->argument, 0);
  row = Arena_FindBoardTextRow(0x23D73F71u);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->argument, 2);
  EXPECT_EQ(Arena_FindBoardTextRow(0x12345678u), nullptr);
  // A 0 in a group is an empty place. Counting the others shows that no group holds more than 11
  // facts and that together they hold as many as there are fact rows.
  int32_t places = 0;
  for (const auto& group : s.fact_groups) {
    int32_t n = 0;
    for (uint32_t fact : group) n += fact ? 1 : 0;
    EXPECT_LE(n, 11);
    places += n;
  }
  EXPECT_EQ(places, ARENA_BOARD_FACT_ROWS);
  EXPECT_EQ(ARENA_BOARD_FACT_GROUP_IDS[1], 2474);
  EXPECT_EQ(s.fact_groups[0][0], 0u);
}

// A looping 30 s clip carrying the three fact elements (names made to hash
// to the trigger rows' elements): in a historic game slot 0 is re-picked
// only as the clip passes 10 s, slot 1 as it passes 20 s, slot 2 as it
// wraps; a pick never takes a value another slot holds. Elsewhere the
// triggers do nothing.
TEST_F(VideoBoards, FactSlotsArePickedAgainOnlyAsTheClipPassesTheirTimes) {
  // Eight characters and the closing 0 that the string assignment needs to find the end.
  static const char16_t kNames[3][9] = {{u'f', u'a', u'c', u't', u'0', u'_', 0xE9E2, 0x0C6C, 0},
                                        {u'f', u'a', u'c', u't', u'0', u'_', 0xE9E2, 0x0D6C, 0},
                                        {u'f', u'a', u'c', u't', u'0', u'_', 0xE9E2, 0x0E6C, 0}};
  scene_writer::SCENE clip;
  clip.name = u"fact clip";
  clip.end_time = 30.0f;
  for (const char16_t* name : kNames) {
    scene_writer::TEXT t;
    t.name = name;
    clip.texts.push_back(t);
  }
  BOUND_SCENE scene(clip);
  ASSERT_TRUE(scene.bound);
  // Without the flag the last step of this test would not wrap, and slot 2 would have nothing to
  // trigger it.
  scene->flags |= GFX_INSTANCE_LOOPING;
  // Guards the made-up names: if one stopped hashing to its element, the checks that nothing
  // changes would pass without testing anything.
  for (const ARENA_BOARD_FACT_TRIGGER& trigger : ARENA_BOARD_FACT_TRIGGERS)
    ASSERT_NE(Gfx_FindSceneText(scene.block.Scene(), trigger.element), nullptr) << std::hex << trigger.element;
  Start();
  const VideoBoardState& s = Arena_GetBoardState();
  // Returns a copy, so a snapshot taken after one step can be compared with the live slots after a
  // later one.
  const auto slots = [&s] { return std::vector<int32_t>(s.fact_slots, s.fact_slots + 3); };
  float t = 0.0f;
  // Outside historic games the clip runs past every mark and nothing changes.
  for (int i = 0; i < 4; ++i) Arena_AdvanceBoardClip(&t, scene.block.Scene(), 9.0f);
  EXPECT_LT(t, 10.0f);  // wrapped once
  EXPECT_EQ(slots(), (std::vector<int32_t>{0, 1, 2}));
  GameMode_SetPlayType(6);
  t = 0.0f;
  Arena_AdvanceBoardClip(&t, scene.block.Scene(), 9.9f);
  Arena_AdvanceBoardClip(&t, scene.block.Scene(), 0.1f);  // 10.0 reached, not passed
  EXPECT_EQ(slots(), (std::vector<int32_t>{0, 1, 2}));
  // From 10.0 to 10.5 the mark is passed. Slot 0 must leave its own value 0 and may not take 1 or
  // 2, which the other slots hold.
  Arena_AdvanceBoardClip(&t, scene.block.Scene(), 0.5f);
  const std::vector<int32_t> after10 = slots();
  EXPECT_NE(after10[0], 0);
  EXPECT_NE(after10[0], 1);
  EXPECT_NE(after10[0], 2);
  EXPECT_LT(after10[0], ARENA_BOARD_FACT_ROWS);
  EXPECT_EQ(after10[1], 1);
  EXPECT_EQ(after10[2], 2);
  Arena_AdvanceBoardClip(&t, scene.block.Scene(), 9.0f);  // 19.5
  EXPECT_EQ(slots(), after10);
  // 19.5 to 20.5 passes the second mark, and slot 1 alone is picked again.
  Arena_AdvanceBoardClip(&t, scene.block.Scene(), 1.0f);
  const std::vector<int32_t> after20 = slots();
  EXPECT_EQ(after20[0], after10[0]);
  EXPECT_NE(after20[1], 1);
  EXPECT_NE(after20[1], after20[0]);
  EXPECT_EQ(after20[2], 2);
  Arena_AdvanceBoardClip(&t, scene.block.Scene(), 9.0f);  // 29.5
  EXPECT_EQ(slots(), after20);
  // 29.5 + 1.0 = 30.5 wraps to 0.5 and the call returns 1. The marks at 10 and 20 are not passed
  // on the way, so slots 0 and 1 keep their picks.
  EXPECT_EQ(Arena_AdvanceBoardClip(&t, scene.block.Scene(), 1.0f), 1);  // wraps to 0.5
  EXPECT_NEAR(t, 0.5f, 1e-4f);
  const std::vector<int32_t> wrapped = slots();
  EXPECT_EQ(wrapped[0], after20[0]);
  EXPECT_EQ(wrapped[1], after20[1]);
  EXPECT_NE(wrapped[2], 2);
  EXPECT_NE(wrapped[2], wrapped[0]);
  EXPECT_NE(wrapped[2], wrapped[1]);
}

TEST_F(VideoBoards, DressingPutsEachClubsColoursOnItsSlotSideAndWithoutAClubMagenta) {
  uint32_t home_logos[10], home_first[10], home_second[10], away_logos[10], away_first[10], away_second[10];
  // The first argument picks the side, 1 for the home names and 0 for the away names; each call
  // fills ten logo, ten first-colour and ten second-colour hashes.
  Arena_FormClipMaterialNames(1, home_logos, home_first, home_second);
  Arena_FormClipMaterialNames(0, away_logos, away_first, away_second);
  EXPECT_EQ(home_logos[0], scene_fixture::H(u"logo_00"));
  EXPECT_EQ(home_logos[9], scene_fixture::H(u"logo_09"));
  EXPECT_EQ(away_logos[3], scene_fixture::H(u"logoaway_03"));
  EXPECT_EQ(home_first[8], scene_fixture::H(u"teamcolor01_08"));
  EXPECT_EQ(home_first[9], scene_fixture::H(u"teamcolor01"));  // index 9 is never formatted
  EXPECT_EQ(away_second[9], scene_fixture::H(u"teamawaycolor02"));
  // The away first-colour names outgrow the 16-character buffer: each is
  // cut to the plain name.
  EXPECT_EQ(away_first[0], scene_fixture::H(u"teamawaycolor01"));
  // "teamawaycolor01" has 15 characters and fills the buffer with its terminator, so "_08" is lost
  // and both indices give one hash. The home name "teamcolor01_08" has 14 and fits.
  EXPECT_EQ(away_first[8], away_first[9]);

  // Nodes 0 to 3 are home first, away first, home second and away second colour; the tint checks
  // below count on this order.
  BOUND_SCENE clip(MaterialScene({home_first[9], away_first[9], home_second[2], away_second[2]}));
  ASSERT_TRUE(clip.bound);
  // Static because the captureless service lambdas return their addresses.
  static TEAMDATA home{}, away{};
  home.primary_colour[0] = 200, home.secondary_colour[2] = 100;
  away.primary_colour[1] = 50, away.secondary_colour[0] = 255;
  // Starts from the current services, so the draft-room hook from SetUp stays in place beside the
  // two club getters.
  ARENA_BOARD_SERVICES sv = Arena_GetBoardServices();
  sv.Main_GetHomeGameTeam = [] { return &home; };
  sv.Main_GetAwayGameTeam = [] { return &away; };
  Arena_SetBoardServices(&sv);
  // Gives alpha, red, green, blue as 0 to 255, rounded because a colour such as 200 / 255 is not
  // exact in a float. An unreadable node gives an empty vector and so fails the comparison instead
  // of being indexed.
  auto tint = [&](int node) {
    const std::vector<float> v = Read4(clip.Node(node), "DiffuseTint"_kzhash);
    return v.size() == 4 ? std::vector<int>{static_cast<int>(std::lround(v[3] * 255)), static_cast<int>(std::lround(v[0] * 255)),
                                            static_cast<int>(std::lround(v[1] * 255)), static_cast<int>(std::lround(v[2] * 255))}
                         : std::vector<int>{};
  };
  Arena_DressClipSceneWithClubs(clip.block.Scene(), 0);
  EXPECT_EQ(tint(0), (std::vector<int>{255, 200, 0, 0}));
  EXPECT_EQ(tint(1), (std::vector<int>{255, 0, 50, 0}));
  EXPECT_EQ(tint(2), (std::vector<int>{255, 0, 0, 100}));
  EXPECT_EQ(tint(3), (std::vector<int>{255, 255, 0, 0}));
  Arena_DressClipSceneWithClubs(clip.block.Scene(), 1);  // the away club in the home slots
  EXPECT_EQ(tint(0), (std::vector<int>{255, 0, 50, 0}));
  EXPECT_EQ(tint(1), (std::vector<int>{255, 200, 0, 0}));
  // Without a club there are no colours to take, so the home nodes 0 and 2 get opaque magenta: red
  // and blue 255, green 0.
  Arena_DressClipScene(clip.block.Scene(), nullptr, ARENA_HOME_LOGO_CONTEXT, 1, nullptr);
  EXPECT_EQ(tint(0), (std::vector<int>{255, 255, 0, 255}));
  EXPECT_EQ(tint(2), (std::vector<int>{255, 255, 0, 255}));
}

// With swap the away club's logo, loaded from the away club's package,
// goes on the home logo materials and the home club's, from its own
// package, on the away ones; without swap each on its own side.
TEST_F(VideoBoards, EachClubsLogoComesFromItsOwnPackageOnWhicheverSideItIsDressed) {
  // The handlers are registered before the packages load, since the logo is a texture resource
  // inside them.
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  Gfx_RegisterTextureResourceHandler();
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(256 * 1024);
  KZSTATICCONTEXT contexts[2];
  const uint32_t context_hashes[2] = {ARENA_HOME_LOGO_CONTEXT, ARENA_AWAY_LOGO_CONTEXT};
  const char* names[2] = {"homelogo.iff", "awaylogo.iff"};
  for (int i = 0; i < 2; ++i) {
    std::vector<uint8_t> bytes;
    const std::vector<uint32_t> texels(16, i ? 0xFF0000FFu : 0xFFFF0000u);
    // Both packages name their texture alike, so the context a package is loaded under is what
    // tells the two logos apart.
    ASSERT_EQ(PlayerContentWriter_BuildPackage({PlayerContentWriter_PixelTextureItem(ARENA_LOGO_TEXTURE, 4, 4, texels)},
                                               &bytes),
              1);
    files.Add(names[i], bytes);
    ASSERT_EQ(package_test::LoadPackage(&contexts[i], context_hashes[i], names[i], &heap, &work), 1);
  }
  GFX_TEXTURE* home_logo = Arena_FindClubLogo(nullptr, ARENA_HOME_LOGO_CONTEXT);
  GFX_TEXTURE* away_logo = Arena_FindClubLogo(nullptr, ARENA_AWAY_LOGO_CONTEXT);
  ASSERT_NE(home_logo, nullptr);
  ASSERT_NE(away_logo, nullptr);
  // With one shared texture the swap checks below would pass whichever logo was bound.
  ASSERT_NE(home_logo, away_logo);
  {
    // The colour names are not needed here, so one array takes both of those outputs.
    uint32_t home_names[10], away_names[10], unused[10];
    Arena_FormClipMaterialNames(1, home_names, unused, unused);
    Arena_FormClipMaterialNames(0, away_names, unused, unused);
    scene_writer::SCENE clip;
    clip.name = u"logo clip";
    for (uint32_t m : {home_names[0], away_names[4]}) {
      scene_writer::DEFINITION d;
      d.name_hash = m;
      d.data_size = 112;
      scene_writer::SLOT slot;
      slot.name_hash = "BaseSampler"_kzhash;
      // The binding sits at byte 32 of the node data; the lambda that reads the bound texture back
      // uses the same offset, so the two must change together.
      slot.binding_offset = 32;
      slot.sampler_offset = 52;
      d.slots.push_back(slot);
      clip.definitions.push_back(d);
      scene_writer::NODE n;
      n.name_hash = m;
      n.definition = static_cast<int32_t>(clip.definitions.size()) - 1;
      n.data.assign(112, 0);
      clip.nodes.push_back(n);
    }
    BOUND_SCENE scene(clip);
    ASSERT_TRUE(scene.bound);
    const auto bound = [&scene](int node) {
      const auto* binding = reinterpret_cast<const GFX_TEXTURE_BINDING*>(scene.Node(node)->data.get() + 32);
      return binding->texture.get();
    };
    static TEAMDATA home{}, away{};
    ARENA_BOARD_SERVICES sv = Arena_GetBoardServices();
    sv.Main_GetHomeGameTeam = [] { return &home; };
    sv.Main_GetAwayGameTeam = [] { return &away; };
    Arena_SetBoardServices(&sv);
    Arena_DressClipSceneWithClubs(scene.block.Scene(), 0);
    EXPECT_EQ(bound(0), home_logo);
    EXPECT_EQ(bound(1), away_logo);
    // The clubs change sides, yet each logo must still be looked up in its own club's package.
    Arena_DressClipSceneWithClubs(scene.block.Scene(), 1);
    EXPECT_EQ(bound(0), away_logo);
    EXPECT_EQ(bound(1), home_logo);
  }
  // Unloaded in reverse order of loading, after the block above has ended, because the scene's
  // bindings point at textures that belong to these packages.
  for (int i = 1; i >= 0; --i) contexts[i].Unload();
}

const PLAYERDATA* event_player = nullptr;

// The strings a board text is printed with.
struct PRINTED final : GAMETEXT {
  std::u16string text;
  // The names are already expanded when the string gets here, so the arguments are not needed. It
  // appends, so a row that printed twice would show as doubled text.
  void PrintStringArgs(const char16_t* format, FORMAT_ARGUMENT_LIST**) override { text += format; }
};

class VideoBoardNames : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    // The base fixture and the default league come first, since the names printed later are those
    // of its players.
    ROSTER_TEST::SetUp();
    LoadDefault();
    defaults_ = std::make_unique<bound_texts::BOUND_TEXTS>(LocalizeWriter_DefaultTexts());
    // Two short formats, told apart by the angle brackets and by "scores", show which row printed
    // as well as whose name it used.
    formats_ = std::make_unique<bound_texts::BOUND_TEXTS>(std::vector<LOCALIZE_WRITER_TEXT>{
        {ARENA_BOARD_NAME_FORMAT, u"<{0:NAME:LAST}>"}, {ARENA_BOARD_EVENT_FORMAT, u"{0:NAME:LAST} scores"}});
    Arena_ReleaseVideoBoards();
    GameMode_SetPlayType(0);
    event_player = nullptr;
    ARENA_BOARD_SERVICES sv;
    sv.Director_GetNewestEventPlayer = [](int32_t) { return event_player; };
    Arena_SetBoardServices(&sv);
    Arena_SetUpVideoBoards(ARENA_BOARD_SCENES{});
    ASSERT_EQ(Arena_GetBoardState().ready, 1);
  }
  void TearDown() override {
    Arena_ReleaseVideoBoards();
    Arena_SetBoardServices(nullptr);
    GameMode_SetPlayType(0);
    GameType_SetStarted(0);
    // The test's own formats go before the default texts, the reverse of the order they were bound
    // in.
    formats_.reset();
    defaults_.reset();
  }
  // Expands the name with the token code the formats rely on, so the expected strings follow the
  // roster instead of being written out here.
  static std::u16string LastName(const PLAYERDATA* p) {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    // The expander is handed the text after "{0:", closing brace included.
    const char16_t* rest = u"NAME:LAST}";
    GameText_ExpandPlayerToken(&pipe, &p, &rest);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  std::unique_ptr<bound_texts::BOUND_TEXTS> defaults_, formats_;
};

TEST_F(VideoBoardNames, TheNameRowsPrintTheFeaturedOrNewestEventPlayersName) {
  const TEAMDATA* team = RosterData_GetTeam(2);
  ASSERT_NE(team, nullptr);
  ASSERT_GE(team->player_count, 2);
  const PLAYERDATA* featured = team->players[0].get();
  const PLAYERDATA* scorer = team->players[1].get();
  // The boards keep just an id, so it has to lead back to this very player.
  ASSERT_EQ(RosterData_FindPlayerById(featured->unique_id), featured);
  ASSERT_FALSE(LastName(featured).empty());
  // Equal last names would leave the cases unable to tell the featured player from the scorer.
  ASSERT_NE(LastName(featured), LastName(scorer));
  // Set directly instead of waiting for the timer to choose a player.
  Arena_GetBoardState().featured_id = featured->unique_id;
  GameType_SetStarted(1);
  struct CASE {
    uint32_t element;
    int32_t play_type;
    const PLAYERDATA* event;
    std::u16string reads;
  } cases[] = {
      {0x0D9E4993u, 0, nullptr, u"<" + LastName(featured) + u">"},
      {0x08C9F90Cu, 6, scorer, LastName(scorer) + u" scores"},
      {0x08C9F90Cu, 6, nullptr, LastName(featured) + u" scores"},  // no event: the featured player
      {0x08C9F90Cu, 0, scorer, u""},                               // outside historic games
  };
  for (const CASE& c : cases) {
    // Play type and event player are both set before the row prints, because the provider looks
    // them up at that moment.
    GameMode_SetPlayType(c.play_type);
    event_player = c.event;
    const ARENA_BOARD_TEXT_ROW* row = Arena_FindBoardTextRow(c.element);
    ASSERT_NE(row, nullptr);
    // A new one for each case, since the text accumulates.
    PRINTED text;
    row->provider(&text, row->argument);
    EXPECT_EQ(text.text, c.reads) << std::hex << c.element << " play type " << c.play_type;
  }
}

}  // namespace video_boards_test
