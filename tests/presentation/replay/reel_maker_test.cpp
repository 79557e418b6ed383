// The reel maker: the buffers at their limits, clips (the clip limit, the
// second clip's opening events, deleting, random edits against a model of
// the clip table), the played length, the "HCR" save and its refusals,
// playback through pauses, ends and clip joins, the sound voices, the tool
// grid and sliders, the texts, the camera choices, the fade and caption,
// and the export's frame count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_snapshot.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_texts.h"
#include "tests/support/reel_fixture.h"
#include "tools/localize/default_texts.h"
#include "ui/menu/reel/reel_timeline.h"

namespace reel_maker_test {

using reel_fixture::ConfirmAnswer;
using reel_fixture::Messages;
using reel_fixture::REEL_SESSION;

// Gives the tests direct access to the one reel-maker session. It returns a reference, so a write
// such as S().playhead = 1.0f changes the very state the tool and playback functions read. It also
// skips whatever those functions would have updated, which is why some tests call
// Replay_LayoutClipTimes afterwards.
ReelMakerSession& S() { return Replay_GetReelMaker(); }

// An event of a kind at a time through the container, first parameter a float.
int32_t Put(int32_t kind, float time, float a, float b = 0.0f) {
  // The container picks the event's position, so the returned index is what the caller must use. A
  // refusal, such as a second event of the same kind at the same time, comes back negative and is
  // passed on before the event table is touched.
  const int32_t i = VelkoMenu_ReelInsertKey(&S().timeline, kind, time);
  if (i < 0) return i;
  ReelEditEvent& e = S().save.events[i];
  // The kind word tells how a slot is read: 1 goes with the float member, 2 with the integer one.
  // It must change together with the value, as Build does when it turns a fade's first slot into a
  // duration.
  e.slot_a.kind = 1, e.slot_a.f = a;
  e.slot_b.kind = 1, e.slot_b.f = b;
  e.flags = 0;
  return i;
}
// The integer counterpart of Put: both slots are tagged 2. A caller that needs one float and one
// integer parameter starts here and rewrites the slot that differs.
int32_t PutInt(int32_t kind, float time, int32_t a, int32_t b = 0) {
  const int32_t i = VelkoMenu_ReelInsertKey(&S().timeline, kind, time);
  if (i < 0) return i;
  ReelEditEvent& e = S().save.events[i];
  e.slot_a.kind = 2, e.slot_a.i = a;
  e.slot_b.kind = 2, e.slot_b.i = b;
  e.flags = 0;
  return i;
}

// The sizes come in fixed steps and are not scaled from the back buffer: 1920x1080 still gives
// 1280x720, one row short of 720 drops to 640x360, and an empty back buffer gets the small size
// rather than zero.
TEST(ReelPreview, TheBackBufferOf1280x720GivesTheLargePreviewAndOneRowFewerTheSmallOne) {
  struct CASE {
    int32_t w, h, pw, ph;
  } cases[] = {{1280, 720, 1280, 720}, {1280, 719, 640, 360}, {1920, 1080, 1280, 720}, {0, 0, 640, 360}};
  for (const CASE& c : cases) {
    int32_t w = 0, h = 0;
    Replay_PickPreviewSize(c.w, c.h, &w, &h);
    EXPECT_EQ(w, c.pw) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.ph) << c.w << "x" << c.h;
  }
}

TEST_F(REEL_SESSION, TheReelBufferNeedsOneByteMoreThanTheSmallestAndIsNormalWithRoom) {
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  // At exactly this sum the allocation must fail as a whole: both pointers stay null, the state
  // returns to choosing and one message is shown. The heap has to report more than the smallest
  // reel buffer, the document front and 131072 bytes together.
  const uint32_t limit = REEL_BUFFER_SMALLEST + front + 131072;
  heap.reported = limit;
  EXPECT_EQ(Replay_AllocReelBuffers(), 0);
  EXPECT_EQ(S().reel_buffer, nullptr);
  EXPECT_EQ(S().candidate_front, nullptr);
  EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], 0x31F64BD5u);

  heap.reported = limit + 4;  // one more allocatable word (sizes are whole words)
  ASSERT_EQ(Replay_AllocReelBuffers(), 1);
  // The front and the 131072 bytes are taken off first and the rest goes to the reel buffer, so
  // four bytes above the limit appear as REEL_BUFFER_SMALLEST + 4. Free clip memory is that size
  // less the working area, because no clip has been added yet.
  EXPECT_EQ(S().buffer_size, static_cast<int32_t>(REEL_BUFFER_SMALLEST + 4));
  EXPECT_EQ(Replay_GetFreeClipMemory(), static_cast<int32_t>(REEL_BUFFER_SMALLEST + 4 - REEL_WORKING_AREA));
  EXPECT_EQ(S().clip_area_base, S().reel_buffer + REEL_WORKING_AREA);
  Replay_ReleaseReelMakerMemory();

  heap.reported = 0;
  ASSERT_EQ(Replay_AllocReelBuffers(), 1);
  EXPECT_EQ(S().buffer_size, static_cast<int32_t>(REEL_BUFFER_NORMAL));
  EXPECT_EQ(Replay_GetReelSaveSize(), REEL_SAVED_CLIP_AREA + front + sizeof(ReelMakerSaveBlock));
  // The save image ends exactly where the clip area begins: front, then save block, then clips.
  // The file is therefore one contiguous range of the reel buffer, and its first two parts lie
  // over the end of the working area.
  EXPECT_EQ(Replay_BuildReelSaveImage(1) + front + sizeof(ReelMakerSaveBlock), S().clip_area_base);
}

TEST_F(REEL_SESSION, TheSecondClipOpensOnTheBallCameraAndAnOverlayAndTheThirtiethIsRefused) {
  Open();
  ASSERT_GT(AddClip(30), 0);
  EXPECT_EQ(S().save.event_count, 0);  // the first clip starts with none
  ASSERT_GT(AddClip(30, 100), 0);
  ASSERT_EQ(S().save.event_count, 2);
  // Both opening events carry the second clip's start time, so the test does not rely on which
  // comes first. If event 0 is the camera, c is 0 and the overlay is 1 - 0 = 1; otherwise the two
  // swap.
  const int32_t c = S().save.events[0].type == REEL_KIND_CAMERA ? 0 : 1;
  const ReelEditEvent& cam = S().save.events[c];
  const ReelEditEvent& overlay = S().save.events[1 - c];
  EXPECT_EQ(cam.type, REEL_KIND_CAMERA);
  EXPECT_EQ(cam.time, S().save.clips[1].start);
  EXPECT_EQ(cam.slot_a.i, 0);
  EXPECT_EQ(cam.slot_b.i, -1);
  EXPECT_EQ(cam.int_value, -1);
  EXPECT_EQ(cam.value, 600.0f);
  EXPECT_TRUE(cam.flags & 1u);
  EXPECT_EQ(overlay.type, REEL_KIND_OVERLAY);
  EXPECT_TRUE(overlay.slot_a.i == 0 || overlay.slot_a.i == 1);
  // The excluded channel's records stay out of every clip.
  const REPLAY_STREAM* w = Replay_GetWorkingStream();
  // Measures the same span twice, with and without the list of excluded channels. The filtered
  // size must be strictly smaller, which also shows that the working stream really holds records
  // of an excluded channel.
  const float window = Replay_GetWindowLength(w);
  EXPECT_LT(Replay_MeasureSpan(w, REEL_CLIP_EXCLUDED_COUNT, 0.0f, window, REEL_CLIP_EXCLUDED_CHANNELS),
            Replay_MeasureSpan(w, 0, 0.0f, window, nullptr));

  while (S().clip_count < 28) ASSERT_GT(AddClip(6, 1000u * static_cast<uint32_t>(S().clip_count)), 0);
  // The loop above leaves 28 clips. Clearing the messages here makes the next two checks exact:
  // silence at 28, then a single message once the 29th clip is in and another is asked for.
  Messages().clear();
  Replay_StartAddClip(0);
  EXPECT_TRUE(Messages().empty());  // a 29th may be added
  ASSERT_GT(AddClip(6), 0);
  EXPECT_EQ(S().clip_count, 29);
  Replay_StartAddClip(0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], 0x7E9A723Du);
  Replay_AppendClip(64);  // refused: the table keeps its end entry
  EXPECT_EQ(S().clip_count, 29);
  // Slot 3 is not the user the session was opened for, so the refusal carries a different message
  // from the full table's, although the table is still full. The user check therefore decides
  // first.
  Replay_StartAddClip(3);  // another user
  EXPECT_EQ(Messages().back(), 0x7B9FF76Fu);
}

// A later clip's camera takes its side from the presentation's generator:
// the editor runs at the user's pace, so the game's draws stay untouched.
TEST_F(REEL_SESSION, ALaterClipsCameraSideFollowsThePresentationsGeneratorAndLeavesTheGamesAlone) {
  Open();
  ASSERT_GT(AddClip(30), 0);
  // Seeds the presentation generator, adds a clip and returns the side its camera received. The
  // game generator is copied by value beforehand and compared byte by byte afterwards, so even one
  // draw from it during the append would show.
  auto add = [&](uint32_t seed) {
    Overlay_GetPresentationRandom().Seed(seed);
    const RANDOM_GENERATOR game = Util_GetGameRandomGenerator();
    EXPECT_GT(AddClip(6, 1000u * static_cast<uint32_t>(S().clip_count)), 0);
    EXPECT_EQ(std::memcmp(&game, &Util_GetGameRandomGenerator(), sizeof game), 0) << "seed " << seed;
    // The opening camera takes the clip's start unchanged, so an exact float comparison finds it.
    // The side is bit 1 of the flags: flags of 3 give side 1, flags of 1 give side 0.
    const float start = S().save.clips[S().clip_count - 1].start;
    for (int32_t i = 0; i < S().save.event_count; ++i)
      if (S().save.events[i].type == REEL_KIND_CAMERA && S().save.events[i].time == start)
        return static_cast<int32_t>(S().save.events[i].flags >> 1 & 1u);
    // No camera at the clip's start gives -1, which would enter the set of sides and break the
    // comparison with {0, 1}, so a missing event cannot pass as a side.
    return -1;
  };
  std::set<int32_t> sides;
  // Seeds 1 to 12 each add a clip and seed 1 is used once more, so the test ends with 14 clips,
  // well below the limit. Raising the seed count must keep the total within 29, or add starts to
  // fail.
  const int32_t first = add(1);
  for (uint32_t seed = 2; seed <= 12; ++seed) sides.insert(add(seed));
  sides.insert(first);
  EXPECT_EQ(sides, (std::set<int32_t>{0, 1}));
  EXPECT_EQ(add(1), first) << "the same seed, the same side";
}

TEST_F(REEL_SESSION, DeletingClipZeroOfThreeLeavesTwoClipsFromZeroAndMovesTheirEvents) {
  Open();
  AddClip(60);
  AddClip(90, 100);
  AddClip(30, 200);
  // Deleting moves the later entries down, so both are copied first. The count is also taken
  // before the speed event goes in; an unchanged count at the end then means exactly that event
  // was removed with clip 0.
  const ReelClipEntry second = S().save.clips[1], third = S().save.clips[2];
  const int32_t count = S().save.event_count;
  Put(REEL_KIND_SPEED, 0.5f, 2.0f, 1.0f);  // inside clip 0: goes with it
  S().current_clip = 0;
  ASSERT_EQ(Replay_DeleteClip(), 1);
  EXPECT_EQ(S().clip_count, 2);
  EXPECT_EQ(S().current_clip, 0);
  EXPECT_EQ(S().save.clips[0].start, 0.0f);
  EXPECT_FLOAT_EQ(S().save.clips[1].start, second.length);
  EXPECT_EQ(S().save.clips[0].size, second.size);
  // The entry after the last clip has a zero stream reference, which ends the table. With three
  // clips cut to two, index 2 has to be cleared and not left with the old third clip.
  EXPECT_EQ(S().save.clips[2].stream.offset, 0u);
  // The remaining clips are moved down over the deleted one, so the write position is the base
  // plus the sizes of the two survivors. A gap here would make the next append land in the wrong
  // place.
  EXPECT_EQ(S().clip_write, S().clip_area_base + second.size + third.size);
  EXPECT_EQ(S().save.event_count, count);  // the speed event went, the rest moved back
  for (int32_t i = 0; i < S().save.event_count; ++i) EXPECT_NE(S().save.events[i].type, REEL_KIND_SPEED);
  EXPECT_FLOAT_EQ(S().save.events[0].time, 0.0f);  // clip 1's events now at 0
  // The moved clip plays: its first frame's state is frame 100.
  EXPECT_FLOAT_EQ(Replay_GetWindowLength(S().save.clips[0].stream.get()), second.length);
  // Two clips are left at this point. A declined confirmation keeps both, an accepted one deletes
  // the current clip, and the third call returns 0 although the answer is still yes, because a
  // reel keeps at least one clip.
  ConfirmAnswer() = 0;
  EXPECT_EQ(Replay_DeleteClip(), 0);
  ConfirmAnswer() = 1;
  ASSERT_EQ(Replay_DeleteClip(), 1);
  EXPECT_EQ(Replay_DeleteClip(), 0);  // the only clip stays
}

// Appends, deletes and trims at random against a model: clips contiguous
// from the base, starts laid out, events moved with their clips.
TEST_F(REEL_SESSION, RandomAppendsDeletesAndTrimsKeepTheClipTableContiguousAndEventsWithTheirClips) {
  Open();
  // The fixed seed makes each run perform the same sequence of operations, so the step number
  // printed by a failure is enough to reproduce it.
  std::mt19937 rng(5);
  // What the table should hold for one clip. Marks are kept in the clip's own time, so reordering
  // or deleting other clips needs no change here; check adds the running start to get reel time.
  struct MODEL {
    int32_t size;
    float length;
    std::vector<float> marks;  // own-time marks of pause events
  };
  std::vector<MODEL> model;
  // Walks the clips with a running address and a running start time. Each clip must begin exactly
  // where the one before ended, both in memory and on the timeline, and the final values must
  // match the write position and the reel length.
  auto check = [&](int step) {
    ASSERT_EQ(S().clip_count, static_cast<int32_t>(model.size())) << step;
    uint8_t* at = S().clip_area_base;
    float start = 0.0f;
    std::vector<float> expected;
    for (size_t k = 0; k < model.size(); ++k) {
      const ReelClipEntry& c = S().save.clips[k];
      ASSERT_EQ(reinterpret_cast<uint8_t*>(c.stream.get()), at) << step;
      ASSERT_EQ(c.size, model[k].size) << step;
      ASSERT_NEAR(c.start, start, 1e-4f) << step;
      ASSERT_NEAR(Replay_GetWindowLength(c.stream.get()), c.length, 1e-4f) << step;
      for (float m : model[k].marks) expected.push_back(start + m);
      at += c.size;
      start += c.length;
    }
    EXPECT_EQ(S().clip_write, at) << step;
    EXPECT_NEAR(S().reel_length, start, 1e-4f) << step;
    std::vector<float> pauses;
    for (int32_t i = 0; i < S().save.event_count; ++i)
      if (S().save.events[i].type == REEL_KIND_PAUSE) pauses.push_back(S().save.events[i].time);
    // The counts are asserted before the values are compared, since the loop below indexes both
    // vectors with the size of one of them.
    ASSERT_EQ(pauses.size(), expected.size()) << step;
    for (size_t i = 0; i < pauses.size(); ++i) EXPECT_NEAR(pauses[i], expected[i], 1e-3f) << step;
  };
  for (int step = 0; step < 60; ++step) {
    // Below two clips the step always appends, because deleting the last clip is refused. From two
    // clips on the choice is random; an append drawn when eight clips exist falls through to the
    // trim branch.
    const int op = model.size() < 2 ? 0 : static_cast<int>(rng() % 3);
    if (op == 0 && model.size() < 8) {
      const int32_t frames = 30 + static_cast<int32_t>(rng() % 60);
      const int32_t size = AddClip(frames, static_cast<uint32_t>(step) * 1000u);
      ASSERT_GT(size, 0);
      // The fixture's camera and overlay events are left alone; a pause
      // inside the new clip follows it.
      const ReelClipEntry& c = S().save.clips[S().clip_count - 1];
      const float mark = 0.25f + static_cast<float>(rng() % 10) * 0.05f;
      ASSERT_GE(Put(REEL_KIND_PAUSE, c.start + mark, 0.5f), 0);
      model.push_back({size, c.length, {mark}});
    } else if (op == 1) {
      const int32_t k = static_cast<int32_t>(rng() % model.size());
      S().current_clip = k;
      ASSERT_EQ(Replay_DeleteClip(), 1) << step;
      model.erase(model.begin() + k);
    } else {
      const int32_t k = static_cast<int32_t>(rng() % model.size());
      S().current_clip = k;
      const float length = S().save.clips[k].length;
      const float cut = 0.1f;  // trims before every mark: marks move back by it
      // A trim takes two calls on the current clip: beginning it, then giving the new in and out
      // points in clip time. Here the out point stays at the old length, so the material comes off
      // the front.
      ASSERT_EQ(Replay_BeginTrimClip(), 1) << step;
      ASSERT_EQ(Replay_TrimClip(cut, length), 1) << step;
      // Size and length are read back from the session because the model does not predict what a
      // cut yields. For trims the check therefore covers layout, addresses and event times, not
      // the number of bytes removed.
      model[k].size = S().save.clips[k].size;
      const float new_length = S().save.clips[k].length;
      for (float& m : model[k].marks) m -= cut;
      model[k].length = new_length;
    }
    check(step);
    // A fatal assertion inside the check lambda returns from the lambda alone, so the loop has to
    // ask for it here. Otherwise later steps would run on a table already known to be wrong.
    if (HasFatalFailure()) return;
  }
}

TEST_F(REEL_SESSION, ThePlayedLengthCountsSpeedsAndPauses) {
  S().clip_count = 1;
  // The length is written into the entry with no buffers and no stream behind it; the played
  // length needs just the clip times and the events. Replay_LayoutClipTimes must follow, as it
  // derives the starts and the reel length.
  S().save.clips[0].length = 10.0f;
  Replay_LayoutClipTimes();
  EXPECT_FLOAT_EQ(Replay_GetReelOutputDuration(), 10.0f);
  // Ten seconds at half speed play for 10 / 0.5 = 20 s. The pause added next counts its full 1.5
  // s, unaffected by the speed in force, giving 21.5 s.
  Put(REEL_KIND_SPEED, 0.0f, 0.5f, 1.0f);
  EXPECT_FLOAT_EQ(Replay_GetReelOutputDuration(), 20.0f);
  Put(REEL_KIND_PAUSE, 4.0f, 1.5f);
  EXPECT_FLOAT_EQ(Replay_GetReelOutputDuration(), 21.5f);
  Put(REEL_KIND_SPEED, 6.0f, 2.0f, 0.5f);  // 0..6 at half speed, 6..10 at double
  // The two speed spans play 6 / 0.5 = 12 s and 4 / 2 = 2 s, and the pause adds 1.5 s, 15.5 s in
  // all. The sum is written as the plain 10 s, plus 6 s gained, plus the pause, less 2 s saved.
  EXPECT_FLOAT_EQ(Replay_GetReelOutputDuration(), 10.0f + 6.0f + 1.5f - 2.0f);
  Put(REEL_KIND_PAUSE, 10.0f, 2.0f);  // at the end: never played
  EXPECT_FLOAT_EQ(Replay_GetReelOutputDuration(), 15.5f);
}

TEST_F(REEL_SESSION, AVideoOfThirtySecondsMayBeSharedAndThirtyPointZeroFiveMayNot) {
  S().clip_count = 1;
  struct CASE {
    float length;
    int32_t ok;
  } cases[] = {{30.0f, 1}, {30.05f, 0}, {12.0f, 1}};
  for (const CASE& c : cases) {
    // The limit includes its own value: 30.0 passes and 30.05 does not. There are no events, so
    // the played length equals the clip length, and the last case shows that a refusal does not
    // stick.
    S().save.clips[0].length = c.length;
    Replay_LayoutClipTimes();
    EXPECT_EQ(Replay_CanExportReelVideo(), c.ok) << c.length;
  }
}

// ---------------------------------------------------------------- saving

class REEL_SAVE : public REEL_SESSION {
 protected:
  // Builds the reel the save tests share: two clips, the second bringing its own camera and
  // overlay, plus a speed, a fade and a sound. The sound at 2.2 s falls in the second clip, so
  // both clips have events to restore.
  void Build() {
    Open();
    ASSERT_GT(AddClip(120), 0);
    ASSERT_GT(AddClip(90, 500), 0);
    Put(REEL_KIND_SPEED, 0.5f, 0.5f, 1.0f);
    // A fade mixes its parameter types: a float duration in the first slot and an integer colour
    // in the second. It is inserted as integers and its first slot is then retagged as a float,
    // leaving the colour word as it is.
    const int32_t fade = PutInt(REEL_KIND_FADE, 1.0f, 0, static_cast<int32_t>(0xFF000000u));
    S().save.events[fade].slot_a.kind = 1;
    S().save.events[fade].slot_a.f = 1.0f;
    PutInt(REEL_KIND_SOUND, 2.2f, 5);
  }
  // The file as the save-file manager writes it.
  std::vector<uint8_t> Save() {
    // The order matters: prepare, build the image, seal it, copy it out, then restore the session.
    // Sealing comes after the image is complete because the checksum covers its contents. A
    // refused preparation gives an empty vector, which callers catch by comparing sizes.
    std::vector<uint8_t> file;
    if (!Replay_PrepareReelSave()) return file;
    uint8_t* image = Replay_BuildReelSaveImage(0);
    const uint32_t size = Replay_GetReelSaveSize();
    Replay_SealReelSave(image, size);
    file.assign(image, image + size);
    // The file has been copied by now, so the reel buffer may be put back into editing use. The
    // page is set to the timeline first, the state in which the tests go on working.
    S().page = REEL_PAGE_TIMELINE;
    Replay_RestoreAfterSave();
    return file;
  }
  // Reads a file into the image position and restores from it.
  int32_t Load(const std::vector<uint8_t>& file) {
    // The file is copied to the place inside the reel buffer where a save image lies, and the
    // restore reads it from there. Nothing checks the length here, so a file must not be longer
    // than Replay_GetReelSaveSize.
    std::memcpy(Replay_BuildReelSaveImage(1), file.data(), file.size());
    return Replay_RestoreReelFromSave();
  }
  // Renews the checksum after deliberate damage. Without it each damaged file would already fail
  // on the checksum, and the deeper checks would never be reached.
  static void Reseal(std::vector<uint8_t>& f) { Replay_SealReelSave(f.data(), static_cast<uint32_t>(f.size())); }
};

// Memory a block used and freed before left full of a pattern: the reel
// buffer taken from it saves its clip area's unused part as zeros.
TEST_F(REEL_SAVE, TheClipAreasUnusedPartIsSavedAsZerosWhateverTheHeapHeldBefore) {
  // Takes the largest free block, fills it with a pattern and frees it, so that the reel buffer
  // allocated by Build comes from memory with known leftovers. This has to happen before Build
  // opens the session.
  const uint32_t free_bytes = heap.GetLargestAllocatable(4);
  void* before = heap.Alloc(free_bytes, 4, KZHEAP_PLACEMENT_HIGH, 1, __LINE__);
  ASSERT_NE(before, nullptr);
  std::memset(before, 0xCD, free_bytes);
  heap.Free(before, 1, __LINE__);
  Build();
  const std::vector<uint8_t> file = Save();
  ASSERT_EQ(file.size(), Replay_GetReelSaveSize());
  size_t used = file.size() - 4325464;
  for (int32_t i = 0; i < S().clip_count; ++i) used += static_cast<uint32_t>(S().save.clips[i].size);
  // A clip area filled to its end would leave the loop below nothing to look at, and a count of
  // zero would prove nothing, so an unused part is required first.
  ASSERT_LT(used, file.size());
  size_t stale = 0;
  // Counts the non-zero bytes and checks the total once, so a failure reports how much was left
  // over instead of printing a line for each byte.
  for (size_t i = used; i < file.size(); ++i) stale += file[i] != 0;
  EXPECT_EQ(stale, 0u) << "bytes of the unused clip area";
}

TEST_F(REEL_SAVE, ASavedReelLoadsBackAndASecondSaveIsTheSameFile) {
  Build();
  const std::vector<uint8_t> file = Save();
  ASSERT_EQ(file.size(), Replay_GetReelSaveSize());
  uint32_t crc = 0, version = 0;
  // The file starts with a checksum word and then a version word. The checksum covers everything
  // from byte 4 to the end, so the version is protected as well and the checksum word leaves
  // itself out.
  std::memcpy(&crc, file.data(), 4);
  std::memcpy(&version, file.data() + 4, 4);
  EXPECT_EQ(version, 1u);
  EXPECT_EQ(crc, Util_Crc32(file.data() + 4, static_cast<int64_t>(file.size()) - 4));
  // Saving again must give identical bytes. This shows that the first save put the session back as
  // it was, including references that are rewritten for the file and must be made usable again.
  EXPECT_EQ(Save(), file);

  const ReelMakerSaveBlock before = S().save;
  const int32_t count = S().clip_count;
  // A different session state, then the file back.
  std::memset(S().save.events, 0, sizeof S().save.events);
  S().save.event_count = 0;
  std::memset(S().save.clips, 0, sizeof S().save.clips);
  S().clip_count = 0;
  ASSERT_EQ(Load(file), 1);
  EXPECT_EQ(S().clip_count, count);
  // The entries are compared as raw memory, stream references included, so the clips must come
  // back at the same addresses as well as with the same sizes and times.
  EXPECT_EQ(std::memcmp(S().save.clips, before.clips, sizeof before.clips), 0);
  EXPECT_EQ(S().save.event_count, before.event_count);
  EXPECT_EQ(std::memcmp(S().save.events, before.events, sizeof before.events), 0);
  EXPECT_EQ(std::memcmp(S().save.first_title, before.first_title, sizeof before.first_title), 0);
  EXPECT_EQ(std::memcmp(S().save.second_title, before.second_title, sizeof before.second_title), 0);
  EXPECT_EQ(S().playhead, 0.0f);
  EXPECT_EQ(Save(), file);
}

TEST_F(REEL_SAVE, DamagedFilesAreRefusedWholeAndTheSessionKeepsItsReel) {
  Build();
  const std::vector<uint8_t> good = Save();
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  // The save block follows the document front directly, so its offset in the file is the front's
  // size. The two offsets below add the place of a field within the block, and the damage
  // functions patch the file's bytes at them.
  const size_t block = front;
  const size_t count_at = block + offsetof(ReelMakerSaveBlock, event_count);
  const size_t clips_at = block + offsetof(ReelMakerSaveBlock, clips);
  // One way to damage a file. The function receives the file and the offsets of the block, the
  // event count and the clip table; the lambdas capture nothing, so they convert to this plain
  // function pointer. The reseal flag tells whether the loop renews the checksum afterwards.
  struct CASE {
    const char* what;
    void (*damage)(std::vector<uint8_t>&, size_t, size_t, size_t);
    bool reseal;
  } cases[] = {
      {"crc", [](std::vector<uint8_t>& f, size_t, size_t, size_t) { f[100] ^= 1; }, false},
      {"version",
       [](std::vector<uint8_t>& f, size_t, size_t, size_t) {
         // The checksum is computed here over the changed version word and the case is not
         // resealed. The version is then the one thing wrong with the file, and the refusal can
         // come from nothing else.
         f[4] = 2;
         const uint32_t crc = Util_Crc32(f.data() + 4, static_cast<int64_t>(f.size()) - 4);
         std::memcpy(f.data(), &crc, 4);
       },
       false},
      {"event count 401",
       [](std::vector<uint8_t>& f, size_t, size_t c, size_t) {
         const int32_t n = 401;
         std::memcpy(&f[c], &n, 4);
       },
       true},
      {"kind 10",
       [](std::vector<uint8_t>& f, size_t b, size_t, size_t) {
         // Events stand at the start of the block, 80 bytes each, with the kind word at byte 40
         // and the first slot's value at byte 48. This patch changes the kind of event 0.
         const int32_t k = 10;
         std::memcpy(&f[b + 40], &k, 4);
       },
       true},
      {"speed 5",
       [](std::vector<uint8_t>& f, size_t b, size_t, size_t) {
         // Searches the first three events for the speed event instead of assuming its index. If
         // it were not among them the file would stay good, and the check expecting a refusal
         // would fail, so a changed layout cannot go unnoticed.
         for (size_t e = 0; e < 3; ++e) {
           int32_t kind;
           std::memcpy(&kind, &f[b + e * 80 + 40], 4);
           if (kind == REEL_KIND_SPEED) {
             const float v = 5.0f;
             std::memcpy(&f[b + e * 80 + 48], &v, 4);
           }
         }
       },
       true},
      {"clip past the area",
       [](std::vector<uint8_t>& f, size_t, size_t, size_t cl) {
         // Clip entries are 16 bytes with the size at byte 4, so this is the second clip's size.
         // It is set to the whole clip area; starting behind the first clip, it must run past the
         // end.
         const int32_t big = static_cast<int32_t>(REEL_SAVED_CLIP_AREA);
         std::memcpy(&f[cl + 16 + 4], &big, 4);
       },
       true},
      {"thirty clips",
       [](std::vector<uint8_t>& f, size_t, size_t, size_t cl) {
         // Fills thirty entries with a non-zero stream reference, so none of them ends the table.
         // Each size is a small 128 bytes, which keeps the total from being the reason for the
         // refusal.
         for (size_t k = 0; k < 30; ++k) {
           const uint32_t one = 1;
           const int32_t size = 128;
           std::memcpy(&f[cl + k * 16], &one, 4);
           std::memcpy(&f[cl + k * 16 + 4], &size, 4);
         }
       },
       true},
      {"clip stream",
       [](std::vector<uint8_t>& f, size_t b, size_t, size_t) {
         // The clip area begins right after the save block, so these bytes belong to the first
         // clip's stream. The checksum is renewed, which means the check has to look inside the
         // clips and not just at the table.
         const size_t area = b + sizeof(ReelMakerSaveBlock);
         const uint32_t far = 0x7FFFFFF0u;
         std::memcpy(&f[area + 8], &far, 4);  // a ring reference out of its block
       },
       true},
      {"front", [](std::vector<uint8_t>& f, size_t, size_t, size_t) { f[12] ^= 0x40; }, true},
  };
  const ReelMakerSaveBlock kept = S().save;
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    c.damage(bad, block, count_at, clips_at);
    if (c.reseal) Reseal(bad);
    // Each file is tried twice: by the check alone on a separate copy, and through a real load.
    // The memory comparison then shows that the refused load changed no byte of the session's save
    // block.
    EXPECT_EQ(Replay_CheckReelSave(bad.data(), static_cast<uint32_t>(bad.size()), REEL_SAVED_CLIP_AREA), 0)
        << c.what;
    EXPECT_EQ(Load(bad), 0) << c.what;
    EXPECT_EQ(std::memcmp(&S().save, &kept, sizeof kept), 0) << c.what;
  }
  EXPECT_EQ(Load(good), 1);
}

TEST_F(REEL_SAVE, AReducedReelBufferNeitherSavesNorLoads) {
  // The reported size is set before Build because opening the session allocates the buffers. It
  // leaves 65536 bytes above the smallest size, so the session opens but its buffer is below the
  // normal one.
  heap.reported = REEL_BUFFER_SMALLEST + Replay_GetReplayDocumentFrontSize() + 131072 + 65536;
  Build();
  ASSERT_LT(S().buffer_size, static_cast<int32_t>(REEL_BUFFER_NORMAL));
  Messages().clear();
  EXPECT_EQ(Replay_PrepareReelSave(), 0);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  EXPECT_EQ(Replay_RestoreReelFromSave(), 0);
  // Saving and loading each show one message, the same one a failed buffer allocation shows. The
  // list was cleared after Build, so nothing from opening the session is counted.
  EXPECT_EQ(Messages(), (std::vector<uint32_t>{0x31F64BD5u, 0x31F64BD5u}));
}

TEST_F(REEL_SAVE, ASubjectWordOutsideThePlayerRecordsReadsAsNoSubject) {
  // The block comes from Window_AllocPages so that a record's address can be stored as a 32-bit
  // offset in an event's integer field. It is static, so it is allocated once for the whole run.
  static uint8_t* players = static_cast<uint8_t*>(Window_AllocPages(65536, 1));
  Replay_SetReelPlayerBase(players, 10, 256);
  Build();
  const int32_t a = PutInt(REEL_KIND_OVERLAY, 3.0f, 1);
  S().save.events[a].int_value = static_cast<int32_t>(Window_ToOffset(players + 2 * 256));
  const int32_t b = PutInt(REEL_KIND_OVERLAY, 3.1f, 1);
  // The table has ten records, 0 to 9, so record 10 is the first address past it. Made relative
  // and absolute again, record 2 returns to the same word while this one becomes 0.
  S().save.events[b].int_value = static_cast<int32_t>(Window_ToOffset(players + 10 * 256));
  Replay_MakeSubjectsRelative();
  Replay_MakeSubjectsAbsolute();
  EXPECT_EQ(S().save.events[a].int_value, static_cast<int32_t>(Window_ToOffset(players + 2 * 256)));
  EXPECT_EQ(S().save.events[b].int_value, 0);
  Replay_SetReelPlayerBase(nullptr, 0, 0);
}

// An overlay's player chosen in the picker (two home players, three away)
// is a reference to his in-match record: saved and loaded, it is the same
// player again.
TEST_F(REEL_SAVE, AnOverlayPlayerChosenInThePickerIsBackAfterLoading) {
  static uint8_t* players = static_cast<uint8_t*>(Window_AllocPages(24 * 256, 1));
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  // Both teams have code 2, for which just styles 0 and 1 are offered, so the first picker row is
  // style 0.
  v.GameMode_GetTeamCodes = [](int32_t* h, int32_t* a) { *h = 2, *a = 2; };
  v.GameMode_GetMatchPlayerCount = [] { return 5; };
  // Home rows 0 and 1 map to records 0 and 1, away rows 2 to 4 to records 12 to 14. Row 3 gives 12
  // + 3 - 2 = 13, so a picker that stored the row instead of the record would be caught.
  v.Main_GetMatchPlayer = [](int32_t row) {
    return reinterpret_cast<const PLAYERDATA*>(players + (row < 2 ? row : 12 + row - 2) * 256);
  };
  Replay_SetReelMakerServices(&v);
  Replay_SetReelPlayerBase(players, 24, 256);
  Build();
  S().playhead = 0.7f;
  S().grid_row = 3, S().grid_column = 1;  // overlay
  Replay_UseTool();
  Replay_ApplyPickerChoice(0);
  ASSERT_EQ(Replay_GetPickerCount(), 5);
  EXPECT_EQ(Replay_GetPickerRowText(3), 0x1648B895u);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(Replay_GetWrittenPickerPlayer()), players + 13 * 256);
  Replay_ApplyPickerChoice(3);
  ASSERT_EQ(S().page, REEL_PAGE_TIMELINE);
  const int32_t away_second = static_cast<int32_t>(Window_ToOffset(players + 13 * 256));
  // The second clip brought an overlay event of its own, so the kind alone is not enough; the time
  // set on the playhead before the tool was used tells the chosen one apart.
  int32_t overlay = -1;
  for (int32_t i = 0; i < S().save.event_count; ++i)
    if (S().save.events[i].type == REEL_KIND_OVERLAY && S().save.events[i].time == 0.7f) overlay = i;
  ASSERT_GE(overlay, 0);
  EXPECT_EQ(S().save.events[overlay].int_value, away_second);
  const std::vector<uint8_t> file = Save();
  S().save.events[overlay].int_value = 0;
  ASSERT_EQ(Load(file), 1);
  EXPECT_EQ(S().save.events[overlay].int_value, away_second);

  // Played over, the event shows its style's element once, filled for the
  // chosen player, and hides it when the style's 2 s have run.
  static struct {
    OVERLAY_ELEMENT* element;
    int32_t style, fills;
    const PLAYERDATA* player;
  } filled{};
  filled = {};
  v.FrontEnd_FillOverlayStyle = [](OVERLAY_ELEMENT* e, int32_t style, const PLAYERDATA* p) {
    filled = {e, style, filled.fills + 1, p};
  };
  Replay_SetReelMakerServices(&v);
  Overlay_Init(Overlay_GetManager(), 0, 0);
  // Starts 0.2 s before the event at 0.7 s. The first step of 0.3 s crosses it and fills the
  // element; the second step stays within the style's 2 s and must not fill it again.
  Replay_SetPlayhead(0.5f);
  S().playing = 1;
  Replay_AdvancePlayhead(0.3f);
  Replay_AdvancePlayhead(0.1f);
  const uint32_t name = REEL_OVERLAY_STYLE_ELEMENTS[0];
  EXPECT_EQ(S().overlay_style, 0);
  ASSERT_NE(Overlay_FindShownElement(Overlay_GetManager(), name), nullptr);
  EXPECT_EQ(filled.element, Overlay_FindShownElement(Overlay_GetManager(), name));
  EXPECT_EQ(filled.fills, 1) << "filled when shown, not every frame";
  EXPECT_EQ(filled.style, 0);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(filled.player), players + 13 * 256) << "the chosen away player";
  // The second clip's own overlay event, made style 1 (1 s): it takes
  // over from the first, and is hidden once its second has run.
  int32_t second = -1;
  for (int32_t i = 0; i < S().save.event_count; ++i)
    if (S().save.events[i].type == REEL_KIND_OVERLAY && i != overlay) second = i;
  ASSERT_GE(second, 0);
  S().save.events[second].slot_a.i = 1;
  const float t2 = S().save.events[second].time;
  // Reaching the reel's end rewinds and stops, which would hide the element for another reason.
  // The test therefore makes sure the second style's full second and the 0.05 s margin fit before
  // the end.
  ASSERT_LT(t2 + 1.05f, S().reel_length);
  // Lands 0.05 s after the second overlay begins. The first one, started at 0.7 s, would run until
  // 2.7 s and is still showing, so its disappearance comes from being replaced and not from its
  // own duration.
  Replay_AdvancePlayhead(t2 + 0.05f - S().playhead);
  EXPECT_EQ(filled.fills, 2);
  EXPECT_EQ(filled.style, 1);
  EXPECT_EQ(Overlay_FindShownElement(Overlay_GetManager(), name), nullptr) << "the first style's element hidden";
  const uint32_t name1 = REEL_OVERLAY_STYLE_ELEMENTS[1];
  EXPECT_NE(Overlay_FindShownElement(Overlay_GetManager(), name1), nullptr);
  Replay_AdvancePlayhead(1.0f);
  EXPECT_EQ(S().overlay_style, -1);
  EXPECT_EQ(Overlay_FindShownElement(Overlay_GetManager(), name1), nullptr) << "hidden after its duration";
  Overlay_Shutdown(Overlay_GetManager());
  Replay_SetReelPlayerBase(nullptr, 0, 0);
}

// ---------------------------------------------------------------- playback

TEST_F(REEL_SESSION, APauseOf1Point3SecondsAtHalfSpeedHoldsFor1Point3SecondsOfFrameTime) {
  Open();
  AddClip(600);
  Put(REEL_KIND_SPEED, 0.0f, 0.5f, 1.0f);
  Put(REEL_KIND_PAUSE, 1.0f, 1.3f);
  Replay_StartReelPlayback();
  Replay_SetPlayhead(0.0f);
  S().playing = 1;
  const float dt = 1.0f / 60.0f;
  int held = 0;
  for (int f = 0; f < 60 * 6; ++f) {
    const float before = S().playhead;
    // The caller scales the step by the speed in force, so at half speed the playhead needs 120
    // frames to reach 1 s. The pause must not be scaled that way: 1.3 s is about 78 held frames,
    // not 156.
    Replay_AdvancePlayhead(dt * S().speed);
    // A held frame leaves the playhead exactly on the pause's time, so exact comparison works.
    // Requiring 1.0 keeps any standstill elsewhere from being counted.
    if (S().playhead == before && before == 1.0f) ++held;
  }
  EXPECT_NEAR(held * dt, 1.3f, 2.0f * dt);
}

TEST_F(REEL_SESSION, TheReelsEndRewindsAndStopsAndAStepJustPastAClipStaysInIt) {
  Open();
  AddClip(60);
  AddClip(60, 100);
  Replay_StartReelPlayback();
  S().playing = 1;
  const float first_end = S().save.clips[1].start;
  // Placed so that a step of 1/24 s ends 0.001 s into the next clip. A tenth of the step is about
  // 0.0042 s, so this overshoot is ignored; the later start gives about 0.032 s and does change
  // the clip.
  Replay_SetPlayhead(first_end - 1.0f / 24.0f + 0.001f);
  EXPECT_EQ(S().current_clip, 0);
  Replay_AdvancePlayhead(1.0f / 24.0f);  // 0.001 s into clip 1: below 0.1 x the step
  EXPECT_EQ(S().current_clip, 0);
  Replay_SetPlayhead(first_end - 0.01f);
  Replay_AdvancePlayhead(1.0f / 24.0f);  // 0.03 s into clip 1
  EXPECT_EQ(S().current_clip, 1);
  Replay_SetPlayhead(S().reel_length - 0.01f);
  // The end takes two steps. The first overshoots and is clamped to the reel's length, so the last
  // picture gets a frame; the next one rewinds to 0 and stops. Playing can then be toggled on
  // again.
  Replay_AdvancePlayhead(0.05f);
  EXPECT_FLOAT_EQ(S().playhead, S().reel_length);
  Replay_AdvancePlayhead(0.05f);
  EXPECT_EQ(S().playhead, 0.0f);
  EXPECT_EQ(S().playing, 0);
  Replay_TogglePlay();
  EXPECT_EQ(S().playing, 1);
}

TEST_F(REEL_SESSION, ScrubbingBackOverASpeedEventRestoresTheSpeedBeforeIt) {
  Open();
  AddClip(180);
  Replay_StartReelPlayback();
  S().playhead = 1.0f;
  S().speed = 1.0f;
  ASSERT_EQ(S().page, REEL_PAGE_TIMELINE);
  S().grid_row = 2, S().grid_column = 1;  // the speed tool
  Replay_UseTool();
  ASSERT_EQ(S().page, REEL_PAGE_SLIDER);
  // The new speed event stores the speed that held before it in its second slot. That stored value
  // lets a backward scrub undo the event without searching the earlier ones.
  EXPECT_EQ(S().save.events[S().selected_event].slot_b.f, 1.0f);  // the speed in effect
  S().slider_value = 0.4f;
  Replay_SliderAccept();
  EXPECT_FLOAT_EQ(S().speed, 0.4f);
  // Goes forward to 1.5 s, then back to 0.5 s across the event at 1 s. The crossing brings back
  // the stored 1.0 in place of 0.4.
  Replay_AdvancePlayhead(0.5f);
  Replay_AdvancePlayhead(-1.0f);
  EXPECT_FLOAT_EQ(S().speed, 1.0f);
}

TEST_F(REEL_SESSION, AFourthSoundStopsTheEarliestOfTheThreePlaying) {
  static std::vector<int32_t> stopped;
  static int32_t next_voice = 0;
  stopped.clear();
  next_voice = 0;
  REEL_MAKER_SERVICES s = Replay_GetReelMakerServices();
  s.Audio_StartSound = [](uint32_t, void (*)(int32_t)) { return ++next_voice; };
  s.Audio_StopVoice = [](int32_t v) { stopped.push_back(v); };
  Replay_SetReelMakerServices(&s);
  const uint32_t names[3] = {1, 2, 3};
  Replay_SetReelSoundNames(names, 3);
  EXPECT_EQ(Replay_GetReelSoundName(77), 3u);  // rows repeat the set
  Open();
  AddClip(300);
  // The sounds start at 0.5, 1.0, 1.5 and 2.0 s. The loop's 140 frames run to about 2.33 s, so all
  // four are crossed and the fourth has to take the voice of the first.
  for (int32_t k = 0; k < 4; ++k) PutInt(REEL_KIND_SOUND, 0.5f + 0.5f * static_cast<float>(k), k);
  Replay_StartReelPlayback();
  S().playing = 1;
  for (int f = 0; f < 140; ++f) Replay_AdvancePlayhead(1.0f / 60.0f);
  EXPECT_EQ(next_voice, 4);
  ASSERT_EQ(stopped, std::vector<int32_t>{1});
  EXPECT_FLOAT_EQ(S().voices[0].start, 2.0f);
  // Slot 0 now holds the fourth sound, so voice 2 is still in slot 1. Releasing it raises that
  // slot's start above 1e29, which sets it apart from any time a sound in the reel could have
  // started.
  Replay_ReleaseSoundVoice(2);
  EXPECT_GT(S().voices[1].start, 1e29f);
}

// ---------------------------------------------------------------- tools, texts, cameras, drawing

// Every text the editing screen names is shipped: the tools' names, the
// help lines, the pickers' titles and rows, the labels; the grid's eleven
// cells show the names of the tools they light, only on the timeline page
// without a selection running.
TEST_F(REEL_SESSION, TheScreensTextsAreShippedAndTheGridCellsShowTheirToolsNames) {
  std::set<uint32_t> shipped;
  for (const LOCALIZE_WRITER_TEXT& t : LocalizeWriter_DefaultTexts()) shipped.insert(t.id | 1u);
  // Bit 0 is set on both sides, so two ids that differ in that bit alone count as the same text.
  // Zero means no text and is refused first, as it would otherwise be looked up as 1.
  auto has = [&](uint32_t id) { return id && shipped.count(id | 1u); };
  struct TABLE {
    const char* name;
    int32_t rows;
  } tables[] = {{"TOOL", 11}, {"CAPTION", 12}, {"SOUND", REEL_SOUND_COUNT}, {"OVERLAY", 5}, {"FADE", 4},
                {"SIDE", 2}};
  for (const TABLE& t : tables)
    for (int32_t r = 0; r < t.rows; ++r) EXPECT_TRUE(has(Replay_GetReelMakerText(t.name, r))) << t.name << " " << r;
  for (int32_t h : {0, 5, 10, 13, 14, 15, 16, 21, 24, 27, 29}) EXPECT_TRUE(has(Replay_GetHelpText(h))) << "help " << h;
  for (uint32_t id : {0x7FB30933u, 0x7164D084u, 0x859C7C1Au, 0x94BADCB2u, 0x68D03844u, 0x0110FDFFu, 0xF2712679u,
                      0x6A1B501Au, 0xF810CC8Fu, 0xC0DF8C1Eu, 0x52D92FCBu, 0xF0D1E12Bu, 0x31F64BD5u, 0xD19B4999u})
    EXPECT_TRUE(has(id)) << std::hex << id;
  // One row past the end of either table gives 0 rather than the memory behind it. The checks on
  // cells 0 and 12 below test the same rule on both sides of cells 1 to 11.
  EXPECT_EQ(Replay_GetToolNameText(11), 0u);
  EXPECT_EQ(Replay_GetHelpText(REEL_HELP_TEXTS), 0u);

  S().page = REEL_PAGE_TIMELINE;
  for (int32_t tool = REEL_TOOL_PLAY; tool <= REEL_TOOL_SAVE; ++tool)
    EXPECT_EQ(Replay_UpdateGridItemTexts(Replay_UpdateGridItemHighlight(tool)), Replay_GetToolNameText(tool)) << tool;
  EXPECT_EQ(Replay_UpdateGridItemTexts(0), 0u);
  EXPECT_EQ(Replay_UpdateGridItemTexts(12), 0u);
  S().timeline.flags |= REEL_MARKING;
  EXPECT_EQ(Replay_UpdateGridItemTexts(1), 0u) << "a selection runs";
  S().timeline.flags &= ~REEL_MARKING;
  S().page = REEL_PAGE_PICKER;
  EXPECT_EQ(Replay_UpdateGridItemTexts(1), 0u) << "off the timeline page";
}

TEST_F(REEL_SESSION, TheGridWrapsAndTheCaptionSlidersBackDeletesItsCaption) {
  Open();
  AddClip(120);
  Replay_StartReelPlayback();
  S().page = REEL_PAGE_TIMELINE;
  Replay_GridUp();
  EXPECT_EQ(S().grid_row, 5);
  // Row 5 has two columns, so two steps to the right return to column 0 and the third ends on
  // column 1, the save tool.
  Replay_GridRight();
  Replay_GridRight();
  EXPECT_EQ(S().grid_column, 0);
  Replay_GridRight();
  EXPECT_EQ(Replay_GetGridTool(), REEL_TOOL_SAVE);
  EXPECT_EQ(S().help_index, REEL_TOOL_SAVE);
  S().grid_row = 4, S().grid_column = 0;  // caption
  Replay_UseTool();
  ASSERT_EQ(S().save.event_count, 1);
  // The page is set directly to skip the style picker. The caption event has existed since the
  // tool was used, so backing out of the slider must delete it as well as turn the page.
  S().page = REEL_PAGE_SLIDER;  // the style chosen
  Replay_SliderBack();
  EXPECT_EQ(S().save.event_count, 0);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  // The same kind twice at one time is refused by the container.
  EXPECT_GE(PutInt(REEL_KIND_CAPTION, 1.0f, 0), 0);
  EXPECT_LT(PutInt(REEL_KIND_CAPTION, 1.0f, 1), 0);
  EXPECT_GE(PutInt(REEL_KIND_CAPTION, 1.1f, 1), 0);
}

TEST(ReelTools, SlidersAndOverlayStylesFollowTheirTables) {
  EXPECT_FLOAT_EQ(Replay_GetSliderRange(REEL_TOOL_CAPTION, 1).minimum, 0.5f);
  EXPECT_FLOAT_EQ(Replay_GetSliderRange(REEL_TOOL_PAUSE, 0).maximum, 2.5f);
  EXPECT_FLOAT_EQ(Replay_GetSliderRange(REEL_TOOL_SOUND, 0).step, 0.0f);
  // Code 2 is unmarked, 0 and 24 marked.
  struct CASE {
    // A style that is not offered reads as -1 and the offered ones move up without gaps: a marked
    // away team alone gives 0, 1, 3. Style 4 appears just in the case where both teams are marked.
    int32_t home, away, offered[5];
  } cases[] = {{2, 2, {0, 1, -1, -1, -1}}, {0, 2, {0, 1, 2, -1, -1}}, {2, 24, {0, 1, 3, -1, -1}},
               {0, 24, {0, 1, 2, 3, 4}}};
  for (const CASE& c : cases)
    for (int32_t n = 0; n < 5; ++n)
      EXPECT_EQ(Replay_GetAvailableOverlayStyle(n, c.home, c.away), c.offered[n]) << c.home << "/" << c.away;
  EXPECT_EQ(REEL_CAPTION_COLOURS[6][0], REEL_CAPTION_COLOURS[1][0]);
  EXPECT_EQ(REEL_CAPTION_COLOURS[11][1], REEL_CAPTION_COLOURS[0][1]);
}

TEST(ReelTexts, TheShortfallIsShownInBytesKilobytesOrMegabytes) {
  struct CASE {
    // The limits are powers of two but the shown values are divided by powers of ten. 131072 gives
    // 131 after cutting off the fraction, one byte more switches to 0.131073, 1024 is shown as it
    // is, and 1025 gives 1.
    int32_t bytes;
    uint32_t text;
    int32_t is_float, whole;
    float real;
  } cases[] = {{131072, 0xC23B116Eu, 0, 131, 0.0f},
               {131073, 0x9B751872u, 1, 0, 0.131073f},
               {1024, 0x54EA3731u, 0, 1024, 0.0f},
               {1025, 0xC23B116Eu, 0, 1, 0.0f}};
  for (const CASE& c : cases) {
    const REEL_SHORTFALL_TEXT t = Replay_GetShortfallText(c.bytes);
    EXPECT_EQ(t.text, c.text) << c.bytes;
    EXPECT_EQ(t.is_float, c.is_float) << c.bytes;
    EXPECT_EQ(t.whole, c.whole) << c.bytes;
    EXPECT_FLOAT_EQ(t.real, c.real) << c.bytes;
  }
}

TEST(ReelCameras, TheExcludedChoicesAreNeverOffered) {
  REEL_MAKER_SERVICES s;
  s.Camera_IsBroadcastAvailable = [](int32_t) { return 1; };
  s.Camera_IsPresetAvailable = [](int32_t) { return 1; };
  Replay_SetReelMakerServices(&s);
  int32_t offered[REEL_CAMERA_CHOICES];
  // With every camera available, 79 choices less the eight excluded ones leave 71. Four of the
  // eight lie among the 28 broadcast cameras, which start at choice 3, and four among the presets
  // behind them.
  EXPECT_EQ(Replay_GetOfferedCameraChoices(offered, REEL_CAMERA_CHOICES), 79 - 8);
  for (int32_t n : {9, 10, 22, 23, 45, 46, 49, 50}) EXPECT_EQ(Replay_IsCameraChoiceAvailable(n), 0) << n;
  s.Camera_GetVenueFlags = [] { return 1u << 26; };  // no presets in such a venue
  Replay_SetReelMakerServices(&s);
  // With the presets gone, the three leading choices and 28 - 4 broadcast cameras remain, 27 in
  // all. A null list with no room just counts. Without any services the three leading choices are
  // all that is left.
  EXPECT_EQ(Replay_GetOfferedCameraChoices(nullptr, 0), 3 + 28 - 4);
  Replay_SetReelMakerServices(nullptr);
  EXPECT_EQ(Replay_GetOfferedCameraChoices(nullptr, 0), 3);
}

TEST(ReelDrawing, AFadeIsFullAtItsMiddleAndClearAtItsEndsAndAShortCaptionNeverPops) {
  EXPECT_EQ(Replay_GetFadeAlpha(1.0f, 0.5f), 255);
  EXPECT_EQ(Replay_GetFadeAlpha(1.0f, 1.0f), 0);
  EXPECT_EQ(Replay_GetFadeAlpha(1.0f, 0.0f), 0);
  // A quarter of the duration from the middle is half of the way to the end, so the opacity is 1 -
  // 0.25 = 0.75, and 0.75 x 255 is cut to 191.
  EXPECT_EQ(Replay_GetFadeAlpha(1.0f, 0.75f), 191);  // 1 - 0.5^2
  // A caption of 0.4 s keeps its full size of 1.62 for its whole life. The 1 s caption below
  // animates: 0.03 s after its start it has 0.3 of full size, 0.486, and 0.05 s before its end
  // half of it, 0.81.
  for (float remaining : {0.4f, 0.39f, 0.2f, 0.01f}) EXPECT_FLOAT_EQ(Replay_GetCaptionSize(0.4f, remaining, 0), 1.62f);
  EXPECT_NEAR(Replay_GetCaptionSize(1.0f, 0.97f, 0), 0.486f, 1e-4f);
  EXPECT_NEAR(Replay_GetCaptionSize(1.0f, 0.05f, 0), 0.81f, 1e-4f);
  EXPECT_FLOAT_EQ(Replay_GetCaptionSize(1.0f, 0.97f, 1), 1.62f);
  // After a jump (1.75) the kind name holds, fades out over 0.5 s, then the
  // tool name fades in over 0.5 s.
  struct HELP {
    // The countdown runs below zero. Down to 0.5 the kind name is opaque, at 0.25 it is half
    // faded, at 0 the text switches, and by -0.5 the tool name is fully in. Kind 1 marks the first
    // text, kind 0 the second.
    float t;
    int32_t kind, alpha;
  } help[] = {{1.75f, 1, 255}, {0.5f, 1, 255}, {0.25f, 1, 127}, {0.0f, 0, 0}, {-0.25f, 0, 127}, {-0.5f, 0, 255},
              {-1.0f, 0, 255}};
  for (const HELP& h : help) {
    int32_t kind = -1;
    EXPECT_NEAR(Replay_UpdateToolHelpText(255, h.t, &kind), h.alpha, 1) << h.t;
    EXPECT_EQ(kind, h.kind) << h.t;
  }
  EXPECT_EQ(Replay_UpdateGridItemHighlight(REEL_TOOL_SAVE), 11);
  EXPECT_EQ(Replay_UpdateGridItemHighlight(REEL_TOOL_ADD_CLIP), 2);
  EXPECT_FLOAT_EQ(Replay_GetPlayheadX(0.0f, 4.0f), -162.0f);
  EXPECT_FLOAT_EQ(Replay_GetPlayheadX(4.0f, 4.0f), 162.0f);
}

// Export frames: each advances the reel by the speed x 1/24 s, a pause
// holds for its frames of still picture.
TEST_F(REEL_SESSION, ExportFramesDoubleAtHalfSpeedAndASecondsPauseAddsTwentyFour) {
  Open();
  AddClip(121);  // 2 s of window
  const float length = S().reel_length;
  // Plays the reel from the start and counts export frames. The call that ends the loop returns 0
  // but belongs to the total, hence n + 1; the bound of 10000 keeps a reel that never ends from
  // hanging the test.
  auto frames = [&] {
    Replay_SetPlayhead(0.0f);
    S().playing = 1;
    int32_t n = 0;
    while (Replay_AdvanceExportFrame() && n < 10000) ++n;
    return n + 1;
  };
  const int32_t plain = frames();
  EXPECT_NEAR(plain, length * 24.0f, 1.0f);
  const int32_t pause = Put(REEL_KIND_PAUSE, 1.0f, 1.0f);
  EXPECT_NEAR(frames() - plain, 24, 1);
  // The pause is removed before the speed goes in, so the doubled count of about 96 comes from the
  // speed alone. The last check ties the count to the played length the editor reports.
  VelkoMenu_ReelDeleteKeyAt(&S().timeline, pause);
  Put(REEL_KIND_SPEED, 0.0f, 0.5f, 1.0f);
  EXPECT_NEAR(frames(), 2 * plain, 2);
  EXPECT_NEAR(frames(), Replay_GetReelOutputDuration() * 24.0f, 1.0f);
}

// The add-clip picker's test of a saved replay: two fronts of one game
// agree; the candidate's venue id, a player's id or top flag bits, a player
// fewer or another team tell another game; a damaged candidate is refused.
TEST_F(REEL_SESSION, TheSameGameTestComparesTheCandidatesVenuePlayersAndTeams) {
  reel.Open();
  struct RECORDS {
    TEAMDATA teams[2];
    PLAYERDATA players[6];
    STADIUMDATA venue;
  };
  auto* r = static_cast<RECORDS*>(heap.Alloc(sizeof(RECORDS), 4, 3, 1, __LINE__));
  ASSERT_NE(r, nullptr);
  std::memset(r, 0, sizeof *r);
  for (int32_t t = 0; t < 2; ++t) {
    r->teams[t].team_id = static_cast<uint16_t>(7 + t);
    r->teams[t].player_count = 3;
    for (int32_t p = 0; p < 3; ++p) r->teams[t].players[p] = &r->players[3 * t + p];
  }
  for (int32_t p = 0; p < 6; ++p) {
    r->players[p].unique_id = static_cast<uint16_t>(100 + p);
    // The top six bits differ for each player and the low bits are the same. The cases below flip
    // a bit in either part to show that just the upper part takes part in the comparison.
    r->players[p].word32 = (static_cast<uint32_t>(p + 1) << 26) | 5u;
  }
  r->venue.word48 = 0x40000123u;
  const RECORDS kept = *r;
  // Lays out a document front: header, settings rounded up to whole words, then the roster
  // snapshot. The order of the assignments matters, as the roster's place is computed from the
  // settings reference and size set before it.
  auto build = [&](uint8_t* front) {
    std::memset(front, 0, Replay_GetReplayDocumentFrontSize());
    auto* d = reinterpret_cast<REPLAY_DOCUMENT*>(front);
    d->settings_size = (GameMode_GetSettingsBlockSize() + 3u) & ~3u;
    d->settings = front + REPLAY_DOCUMENT_HEADER_SIZE;
    d->roster = d->settings.get() + d->settings_size;
    d->roster_size = RosterData_GetSnapshotSize(&r->teams[0], &r->teams[1], nullptr, nullptr, &r->venue);
    ASSERT_NE(RosterData_BuildSnapshot(&r->teams[0], &r->teams[1], nullptr, nullptr, &r->venue, d->roster.get()),
              nullptr);
  };
  ReelMakerSession& s = S();
  build(s.document_front);
  struct CASE {
    const char* what;
    void (*change)(RECORDS*);
    int32_t same;
  } cases[] = {
      {"the same game", [](RECORDS*) {}, 1},
      {"the venue's other bits", [](RECORDS* x) { x->venue.word48 ^= 0x10000000u; }, 1},
      {"the venue id", [](RECORDS* x) { x->venue.word48 ^= 1u; }, 0},
      {"a player's id", [](RECORDS* x) { ++x->players[4].unique_id; }, 0},
      {"a player's top flag bits", [](RECORDS* x) { x->players[1].word32 ^= 1u << 30; }, 0},
      {"a player's lower bits", [](RECORDS* x) { x->players[1].word32 ^= 1u << 3; }, 1},
      {"a player fewer", [](RECORDS* x) { x->teams[1].players[2] = nullptr; }, 0},
      {"another away team", [](RECORDS* x) { ++x->teams[1].team_id; }, 0},
  };
  // Each case changes the records, takes the candidate's snapshot and puts the records back, so
  // the cases do not add up. The session's own front was built once from the unchanged records and
  // is what every candidate is compared with.
  for (const CASE& c : cases) {
    c.change(r);
    build(s.candidate_front);
    *r = kept;
    // The candidate as a saved file holds it: its references relative, its
    // stream's pointing past the front.
    ASSERT_EQ(Replay_UnfixDocumentFront(s.candidate_front), 1) << c.what;
    reinterpret_cast<REPLAY_DOCUMENT*>(s.candidate_front)->stream.offset = 0x7FFFFFF0u;
    EXPECT_EQ(Replay_IsSameGame(), c.same) << c.what;
  }
  build(s.candidate_front);
  ASSERT_EQ(Replay_UnfixDocumentFront(s.candidate_front), 1);
  // The candidate here is built from unchanged records, so it would match if it were read. Its
  // roster size reaches far past the front, and the answer must be no without following it.
  reinterpret_cast<REPLAY_DOCUMENT*>(s.candidate_front)->roster_size = 0x7FFFFFF0u;
  EXPECT_EQ(Replay_IsSameGame(), 0) << "a roster past the front";
  heap.Free(r, 1, __LINE__);
}

}  // namespace reel_maker_test

namespace reel_maker_test {

// The pickers: a sound row is played as the selection moves onto it and
// chosen; an overlay takes its style, then its player; the camera picker
// opens the side picker for a two-sided camera and backing out of it and of
// the list restores the remembered choice.
TEST_F(REEL_SESSION, ThePickersChoicesConfigureTheirEventsAndBackingOutUndoesThem) {
  static std::vector<uint32_t> started;
  started.clear();
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  // Logs the name and returns 1 as the voice through the comma operator, since push_back itself
  // returns nothing.
  v.Audio_StartSound = [](uint32_t name, void (*)(int32_t)) { return started.push_back(name), 1; };
  v.GameMode_GetTeamCodes = [](int32_t* h, int32_t* a) { *h = 0, *a = 2; };
  v.GameMode_GetMatchPlayerCount = [] { return 24; };
  v.Camera_IsBroadcastAvailable = [](int32_t) { return 1; };
  v.Camera_IsBroadcastTwoSided = [](int32_t n) { return n == 0 ? 1 : 0; };
  Replay_SetReelMakerServices(&v);
  // Each row gets its own name, 100 plus its index, so the log shows which rows were heard: two
  // steps down give 101 and 102. Row 0 is not played when the picker opens.
  std::vector<uint32_t> names(78);
  for (uint32_t i = 0; i < 78; ++i) names[i] = 100 + i;
  Replay_SetReelSoundNames(names.data(), 78);
  Open();
  AddClip(120);
  Replay_StartReelPlayback();
  S().playhead = 0.5f;

  S().grid_row = 3, S().grid_column = 0;  // sound
  Replay_UseTool();
  ASSERT_EQ(S().page, REEL_PAGE_PICKER);
  EXPECT_EQ(Replay_GetPickerCount(), 78);
  Replay_PickerStepDown();
  Replay_PickerStepDown();
  EXPECT_EQ(started, (std::vector<uint32_t>{101, 102}));
  Replay_ApplyPickerChoice(S().picker_row);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  ASSERT_EQ(S().save.event_count, 1);
  EXPECT_EQ(S().save.events[0].slot_a.i, 2);

  S().playhead = 0.7f;
  S().grid_row = 3, S().grid_column = 1;  // overlay
  Replay_UseTool();
  EXPECT_EQ(Replay_GetPickerCount(), 3);  // styles 0, 1 and the home team's 2
  EXPECT_NE(Replay_GetPickerRowText(2), Replay_GetPickerRowText(1));
  Replay_ApplyPickerChoice(2);
  EXPECT_EQ(S().page, REEL_PAGE_PICKER);
  EXPECT_EQ(Replay_GetPickerCount(), 24);  // then its player
  EXPECT_EQ(Replay_GetPickerRowText(5), 0x1648B895u);
  Replay_ApplyPickerChoice(5);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  ASSERT_EQ(S().save.event_count, 2);
  EXPECT_EQ(S().save.events[1].slot_a.i, 2);

  S().playhead = 1.0f;
  S().grid_row = 2, S().grid_column = 0;  // camera
  Replay_UseTool();
  const int32_t offered = Replay_GetPickerCount();
  EXPECT_EQ(offered, 3 + 28 - 4);
  // Choices 0 to 2 come before the broadcast cameras, so row 3 is broadcast camera 0, the one the
  // service calls two-sided. No event is made until a side is chosen, which is why backing out
  // leaves the count at 2.
  Replay_ApplyPickerChoice(3);  // broadcast camera 0: two sides
  EXPECT_EQ(Replay_GetPickerCount(), 2);
  Replay_PickerBack();  // leaves the side picker only
  EXPECT_EQ(Replay_GetPickerCount(), offered);
  Replay_PickerBack();
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  EXPECT_EQ(S().camera_choice, 0);
  EXPECT_EQ(S().save.event_count, 2);
  S().grid_row = 2, S().grid_column = 0;
  Replay_UseTool();
  Replay_ApplyPickerChoice(4);  // broadcast camera 1: one side, an event at once
  ASSERT_EQ(S().save.event_count, 3);
  EXPECT_EQ(S().save.events[2].type, REEL_KIND_CAMERA);
  EXPECT_EQ(S().save.events[2].slot_a.i, 4);
}

}  // namespace reel_maker_test

namespace reel_maker_test {

// One frame of controller state: the pressed buttons, both triggers and the stick. The scripts use
// 4 as the accept button.
struct INPUT {
  uint32_t pressed;
  float right, left, x, y;
};
// The script, one entry per frame, taken from the front. It is global because the input service is
// a plain function pointer that cannot capture. A frame after the script has run out reads as
// nothing pressed and the stick centred.
std::vector<INPUT> g_input;

// The editing screen's frames under a scripted controller: accept on the
// pause tool opens its slider at 1.3, accept places the pause; the caption
// tool's style, two slider stages and the placement page move the caption
// with the stick outside its dead zone and within its limits.
TEST_F(REEL_SESSION, TheEditingScreensFramesFollowTheControllersButtonsTriggersAndStick) {
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  v.Ui_ReadReelInput = [](MENU_PROCESS*, uint32_t* p, float* r, float* l, float* x, float* y) {
    const INPUT in = g_input.empty() ? INPUT{} : g_input.front();
    if (!g_input.empty()) g_input.erase(g_input.begin());
    *p = in.pressed, *r = in.right, *l = in.left, *x = in.x, *y = in.y;
  };
  Replay_SetReelMakerServices(&v);
  Open();
  AddClip(240);
  Replay_StartReelPlayback();
  constexpr float dt = 1.0f / 60.0f;
  S().playhead = 1.0f;
  S().grid_row = 4, S().grid_column = 1;  // pause
  g_input = {{4u, 0, 0, 0, 0}};
  Replay_ReelMakerFrame(nullptr, dt);
  ASSERT_EQ(S().page, REEL_PAGE_SLIDER);
  EXPECT_FLOAT_EQ(S().slider_value, 1.3f);
  g_input = {{4u, 0, 0, 0, 0}};
  Replay_ReelMakerFrame(nullptr, dt);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  ASSERT_EQ(S().save.event_count, 1);
  EXPECT_FLOAT_EQ(S().save.events[0].slot_a.f, 1.3f);
  // The right trigger at full scrubs 2.5 x the frame; playing stops.
  S().playing = 1;
  g_input = {{0u, 1.0f, 0, 0, 0}};
  Replay_ReelMakerFrame(nullptr, dt);
  EXPECT_EQ(S().playing, 0);
  // One frame at full trigger moves 2.5 / 60, about 0.042 s. Playback was switched on just before,
  // so the check also shows that the normal step is not added on top of the scrub.
  EXPECT_NEAR(S().playhead, 1.0f + 2.5f * dt, 1e-5f);

  S().playhead = 2.0f;
  S().grid_row = 4, S().grid_column = 0;  // caption
  // The placement limits are worked out from these sizes, so the test sets them itself to make the
  // expected numbers exact.
  S().safe_half_width = 600.0f, S().safe_half_height = 320.0f;
  S().caption_node_width = 200.0f, S().caption_node_height = 100.0f;
  g_input = {{4u, 0, 0, 0, 0}, {4u, 0, 0, 0, 0}, {4u, 0, 0, 0, 0}, {4u, 0, 0, 0, 0}};
  for (int k = 0; k < 4; ++k) Replay_ReelMakerFrame(nullptr, dt);  // tool, style 0, duration, scale
  ASSERT_EQ(S().page, REEL_PAGE_PLACING);
  const int32_t caption = S().selected_event;
  EXPECT_FLOAT_EQ(S().save.events[caption].slot_a.f, 1.6f);
  EXPECT_FLOAT_EQ(S().save.events[caption].vector_a[2], 1.25f);
  float lx = 0.0f, ly = 0.0f;
  Replay_GetGraphicPlacementLimits(&lx, &ly);
  // The scaled half width is 0.55 x 200 x 1.25 = 137.5; with 50 of margin the caption's centre may
  // move 412.5 sideways. The height gives 320 - (118.75 + 50) = 151.25.
  EXPECT_FLOAT_EQ(lx, 600.0f - (0.55f * 200.0f * 1.25f + 50.0f));
  EXPECT_FLOAT_EQ(ly, 320.0f - (0.95f * 100.0f * 1.25f + 50.0f));
  g_input = {{0u, 0, 0, 0.3f, 0.0f}};  // inside the dead zone
  Replay_ReelMakerFrame(nullptr, dt);
  EXPECT_EQ(S().caption_x, 0.0f);
  g_input = {{0u, 0, 0, 0.5f, -0.5f}};
  Replay_ReelMakerFrame(nullptr, dt);
  // At half deflection the caption moves 130 x 0.5 units a second, about 1.08 in one frame. The
  // deflection is used as it stands and is not rescaled for the dead zone.
  EXPECT_NEAR(S().caption_x, 130.0f * dt * 0.5f, 1e-4f);
  EXPECT_NEAR(S().caption_y, -130.0f * dt * 0.5f, 1e-4f);
  // Ten seconds at full deflection would move the caption 1300 units, far past 412.5, so the final
  // position comes from the limit alone.
  g_input.assign(600, INPUT{0u, 0, 0, 1.0f, 0.0f});
  for (int k = 0; k < 600; ++k) Replay_ReelMakerFrame(nullptr, dt);
  EXPECT_FLOAT_EQ(S().caption_x, lx);
  g_input = {{4u, 0, 0, 0, 0}};
  Replay_ReelMakerFrame(nullptr, dt);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
  EXPECT_FLOAT_EQ(S().save.events[caption].vector_a[0], lx);
  EXPECT_FLOAT_EQ(S().save.events[caption].vector_a[3], 1.0f);
}

}  // namespace reel_maker_test

namespace reel_maker_test {

// Scrubbing back over a camera event brings back the one before it, and
// the default camera before the first; the subject point follows the
// subject, the ball, or the fixed target.
TEST_F(REEL_SESSION, ScrubbingBackOverCamerasRestoresTheEarlierOneAndTheSubjectPointFollowsItsChoice) {
  static std::vector<int32_t> requested;
  requested.clear();
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  v.Camera_RequestBroadcastCamera = [](int32_t n, const char*, int32_t line, int32_t) {
    // A request with another line value is logged as -100, so the later comparison with 5 - 3 = 2
    // covers the line argument as well as the camera number.
    requested.push_back(line == 2283 ? n : -100);
  };
  v.Ball_GetReplayBallState = [](float p[4], float vel[4]) {
    p[0] = 10.0f, p[1] = 20.0f, p[2] = 30.0f, vel[0] = 1.0f;
    return 1;
  };
  v.Player_GetReplayPlayerPosition = [](int32_t i, float p[4]) {
    // Each player stands at 100 times his index, so the position tells who was asked for. From
    // index 10 on the service reports no player, which the case with subject 12 relies on.
    p[0] = 100.0f * static_cast<float>(i);
    return i < 10 ? 1 : 0;
  };
  Replay_SetReelMakerServices(&v);
  Open();
  AddClip(240);
  Replay_StartReelPlayback();
  S().playhead = 1.0f;
  ASSERT_GE(Replay_AddCameraEvent(5, 1, 600.0f), 0);
  S().playhead = 2.0f;
  ASSERT_GE(Replay_AddCameraEvent(7, 1, 600.0f), 0);
  // The second slot holds the index of the camera event before this one. A backward scrub follows
  // that link: from 2.5 s to 1.9 s it returns to choice 5, and at 0.9 s, before the first event,
  // to the default camera.
  EXPECT_EQ(S().save.events[1].slot_b.i, 0);  // chained to the one before
  Replay_SetPlayhead(2.5f);
  EXPECT_EQ(S().camera_choice, 7);
  requested.clear();
  Replay_AdvancePlayhead(-0.6f);
  EXPECT_EQ(S().camera_choice, 5);
  EXPECT_EQ(requested.front(), 5 - 3);
  Replay_AdvancePlayhead(-1.0f);
  EXPECT_EQ(S().camera_choice, 0);
  EXPECT_TRUE(S().flags & REEL_FLAG_FOLLOW);
  EXPECT_EQ(S().lens, 600.0f);

  float at[4], vel[4];
  S().subject = -1;
  Replay_GetCameraSubject(at, vel);
  EXPECT_EQ(at[2], 30.0f);
  EXPECT_EQ(vel[0], 1.0f);
  S().subject = 3;
  Replay_GetCameraSubject(at, vel);
  EXPECT_EQ(at[0], 300.0f);
  S().subject = 12;  // beyond the players: the ball
  Replay_GetCameraSubject(at, vel);
  EXPECT_EQ(at[0], 10.0f);
  // With following switched off the fixed target is used, although a subject is still set. On the
  // saving page the point is zero, whatever the target and the flags say.
  S().flags &= ~REEL_FLAG_FOLLOW;
  S().camera_target[0] = -5.0f;
  Replay_GetCameraSubject(at, vel);
  EXPECT_EQ(at[0], -5.0f);
  S().page = REEL_PAGE_SAVING;
  Replay_GetCameraSubject(at, vel);
  EXPECT_EQ(at[0], 0.0f);
}

}  // namespace reel_maker_test

namespace reel_maker_test {

// Without a running exporter the progress dialog ends at once with the
// reel's share done, and a video export makes no media record.
TEST_F(REEL_SESSION, TheProgressStepShowsThePlayheadsShareAndEndsWithTheExporter) {
  // The exporter belongs to the whole process, not to the session, so one left by another test
  // would make the calls below behave as in a running export.
  if (Replay_GetExportManager()) GTEST_SKIP() << "an exporter of another test is still made";
  Open();
  AddClip(241);
  Replay_SetPlayhead(S().reel_length * 0.5f);
  int32_t percent = -1;
  EXPECT_EQ(Replay_ExportProgressBarCallback(&percent), 0);
  EXPECT_EQ(percent, 50);
  // The progress call returned 0, meaning finished, yet still filled in the percentage. Beginning
  // a video export returns 0 here as well, and the export page has to lead back to the timeline by
  // itself.
  EXPECT_EQ(Replay_BeginVideoExport(nullptr, 1, 2), 0);
  // The export page without an exporter goes back to the timeline.
  S().page = REEL_PAGE_EXPORTING;
  Replay_ExportStep(nullptr, 0);
  EXPECT_EQ(S().page, REEL_PAGE_TIMELINE);
}

}  // namespace reel_maker_test

namespace reel_maker_test {

std::vector<uint32_t> g_rows;
// Starts at -1, a value the dialog does not pass, so the later check for 0 proves that the choice
// list was really opened.
int32_t g_two_buttons = -1;

// The save and export dialog: another user is refused; with no one signed
// in there is no video row and one button; saving turns the page to 3.
TEST_F(REEL_SESSION, TheSaveAndExportDialogOffersItsRowsToTheOpeningUserAndSaves) {
  REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
  v.Ui_RunChoiceList = [](MENU_PROCESS*, uint32_t, const uint32_t* rows, const int32_t* results, int32_t n,
                          int32_t two) {
    // Copies what the dialog offered and answers with the first row's result. The rows stay empty
    // if the dialog is never opened, which is how the refusal of user 2 is told apart from a
    // cancelled list.
    g_rows.assign(rows, rows + n);
    g_two_buttons = two;
    return results[0];
  };
  Replay_SetReelMakerServices(&v);
  Open();
  AddClip(120);
  Replay_SaveExportMenu(nullptr, 2);
  EXPECT_EQ(Messages().back(), 0x7B9FF76Fu);
  EXPECT_TRUE(g_rows.empty());
  Replay_SaveExportMenu(nullptr, 0);
  EXPECT_EQ(g_rows, (std::vector<uint32_t>{0xA99C8E6Bu, 0x22CD726Eu, 0xC22EE4C1u, 0x98285C15u}));
  EXPECT_EQ(g_two_buttons, 0);
  EXPECT_EQ(S().page, REEL_PAGE_SAVING);
  // Leaves the saving page in the order the Save helper uses, page first and then the restore, so
  // the session is back in its editing state when the test ends.
  S().page = REEL_PAGE_TIMELINE;
  Replay_RestoreAfterSave();
}

}  // namespace reel_maker_test
