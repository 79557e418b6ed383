// The re-tease: the template items as the writer makes them and the loader
// keeps them (byte for byte, a damaged one refused while the others stay),
// the search over a fixture store (the suffix filter, a slot that finds
// nothing), the in and out points of a slot, the cues, and the replay
// scoreboard channel's entries; the search as package row 4's recipe.
#include "presentation/flow/retease.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "presentation/flow/flow_handlers.h"
#include "presentation/flow/retease_services.h"
#include "presentation/packages/package_table.h"
#include "presentation/replay/highlight_queue.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "presentation/replay/highlight_reel.h"
#include "tests/support/capture_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/presentation/presentation_writer.h"
#include "tools/teaser/teaser_writer.h"

namespace retease_test {

namespace pw = presentation_writer;
namespace tw = teaser_writer;

pw::TEMPLATE Template(const char16_t* music, std::vector<int32_t> kinds) {
  pw::TEMPLATE t;
  t.name = Util_HashWideString(music, KZHASH_NO_LIMIT);
  t.music = music;
  float at = 0.0f;
  for (int32_t k : kinds) {
    t.slots.push_back({at, at + 4.0f, k, {{2, 0, pw::FloatBits(at + 0.5f), 0.0f}}});
    at += 4.0f;
  }
  return t;
}

class RETEASE : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Presentation_RegisterReteaseHandler();
    Presentation_ClearRetease();
    Presentation_SetReteaseServices(nullptr);
  }
  void TearDown() override {
    Presentation_ClearRetease();
    Presentation_SetReteaseServices(nullptr);
    if (loaded_) context_.Unload();
    test_support::ResetResourceRegistry();
  }
  void Load(const std::vector<pw::TEMPLATE>& templates) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(pw::PresentationWriter_BuildReteasePackage(templates, &bytes), 1);
    files_.Add("retease.iff", bytes);
    // A refused item fails the load's result; the context keeps the rest.
    package_test::LoadPackage(&context_, RETEASE_CONTEXT_HASH, "retease.iff", &heap_, &work_);
    loaded_ = true;
    Presentation_LoadReteaseTemplatesFrom(&context_);
  }
  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context_;
  bool loaded_ = false;
};

TEST_F(RETEASE, TheDefaultTemplatesRoundTripByteForByteThroughTheWriterAndTheLoader) {
  const std::vector<pw::TEMPLATE> templates = pw::PresentationWriter_DefaultTemplates();
  Load(templates);
  const int32_t count = static_cast<int32_t>(templates.size());
  ASSERT_EQ(Presentation_GetReteaseTemplateCount(), count);
  for (int32_t i = 0; i < count; ++i) {
    // The package sorts its items by name: find each by its music.
    const std::vector<uint8_t> want = pw::PresentationWriter_BuildTemplate(templates[static_cast<size_t>(i)]);
    bool found = false;
    for (int32_t k = 0; k < count; ++k) {
      const RETEASE_TEMPLATE* t = Presentation_GetReteaseTemplate(k);
      if (std::memcmp(t, want.data(), want.size()) == 0) found = true;
    }
    EXPECT_TRUE(found) << i;
  }
  // Each default template plays over the music of a default teaser script,
  // so the re-tease after that teaser finds it by the name.
  const std::vector<tw::SCRIPT> scripts = tw::TeaserWriter_DefaultScripts();
  ASSERT_EQ(scripts.size(), templates.size());
  for (size_t i = 0; i < templates.size(); ++i) EXPECT_EQ(templates[i].music, scripts[i].music) << i;
  const RETEASE_TEMPLATE* t = Presentation_GetReteaseTemplate(0);
  EXPECT_EQ(t->slots[0].music_end, 4.0f);
  EXPECT_EQ(Presentation_GetChosenReteaseIndex(), -1);
  EXPECT_EQ(Presentation_IsReteaseReady(), 0);
}

TEST_F(RETEASE, ADamagedTemplateIsRefusedWithItsErrorAndTheOthersStay) {
  struct CASE {
    const char* what;
    int32_t error;
    void (*damage)(pw::TEMPLATE*);
  };
  const CASE cases[] = {
      {"a count above 32", 2, [](pw::TEMPLATE* t) { t->slot_count = 33; }},
      {"a negative count", 2, [](pw::TEMPLATE* t) { t->slot_count = -2; }},
      // Read as stored, 11 would run past the slot's ten events.
      {"an event count above 10", 3, [](pw::TEMPLATE* t) { t->slots[1].event_count = 11; }},
      {"a slot kind of 51", 4, [](pw::TEMPLATE* t) { t->slots[0].kind = 51; }},
      {"a slot kind of -1", 4, [](pw::TEMPLATE* t) { t->slots[0].kind = -1; }},
      {"a music name without its terminator", 5, [](pw::TEMPLATE* t) { t->terminate_music = false; }},
  };
  for (const CASE& c : cases) {
    pw::TEMPLATE bad = Template(u"teasermusic_bad", {0, 2});
    c.damage(&bad);
    const std::vector<uint8_t> bytes = pw::PresentationWriter_BuildTemplate(bad);
    EXPECT_EQ(Presentation_CheckReteaseTemplate(bytes.data(), static_cast<uint32_t>(bytes.size())), c.error)
        << c.what;
  }
  EXPECT_EQ(Presentation_CheckReteaseTemplate(nullptr, 0), 1);
  const std::vector<uint8_t> good = pw::PresentationWriter_BuildTemplate(Template(u"teasermusic_ok", {0}));
  EXPECT_EQ(Presentation_CheckReteaseTemplate(good.data(), RETEASE_MUSIC_OFFSET + 1), 1) << "short";
  EXPECT_EQ(Presentation_CheckReteaseTemplate(good.data(), static_cast<uint32_t>(good.size())), 0);

  // In a package: the damaged item is refused, the other two load.
  pw::TEMPLATE bad = Template(u"teasermusic_bad", {0, 2});
  bad.slots[1].event_count = 11;
  Load({Template(u"teasermusic_one", {0}), bad, Template(u"teasermusic_two", {2})});
  EXPECT_EQ(Presentation_GetReteaseTemplateCount(), 2);
  for (int32_t i = 0; i < 2; ++i)
    EXPECT_NE(Presentation_GetReteaseTemplate(i)->slots[0].event_count, 11) << i;
}

// A fixture store: possession p holds the moments given; every clip kind
// listed once with its score.
struct STORE {
  std::vector<std::vector<RETEASE_MOMENT>> possessions;
  std::vector<REPLAY_CAPTURE_PLAY> clips;
  std::vector<float> clip_scores;
  std::vector<const void*> queued;
  const char* teaser = nullptr;
};
STORE* store = nullptr;

RETEASE_SERVICES StoreServices() {
  RETEASE_SERVICES s;
  s.Replay_GetPossessionCount = [] { return static_cast<int32_t>(store->possessions.size()); };
  s.Replay_GetMomentCount = [](int32_t p) { return static_cast<int32_t>(store->possessions[p].size()); };
  s.Replay_GetMoment = [](int32_t p, int32_t k) -> const RETEASE_MOMENT* { return &store->possessions[p][k]; };
  s.Replay_GetClipCount = [] { return static_cast<int32_t>(store->clips.size()); };
  s.Replay_GetClip = [](int32_t i) -> const REPLAY_CAPTURE* { return &store->clips[i]; };
  s.Replay_GetClipBaseValue = [](const REPLAY_CAPTURE* c) {
    return store->clip_scores[static_cast<size_t>(static_cast<const REPLAY_CAPTURE_PLAY*>(c) - store->clips.data())];
  };
  s.Replay_QueueMoment = [](int32_t, const RETEASE_MOMENT* m) { store->queued.push_back(m); };
  s.Replay_QueueHighlightClip = [](const REPLAY_CAPTURE* c) { store->queued.push_back(c); };
  s.Presentation_GetTeaserScriptName = [] { return store->teaser; };
  return s;
}
RETEASE_MOMENT Moment(uint32_t kind, int32_t play_type, uint16_t importance, float length = 4.0f) {
  return RETEASE_MOMENT{kind | (static_cast<uint32_t>(play_type) & 0xFFu) << 4, importance, 10.0f, 10.0f + length,
                        nullptr, nullptr, nullptr};
}
REPLAY_CAPTURE_PLAY Clip(int32_t kind) { return capture_fixture::Play(kind, 0.0f, 0.0f, nullptr, nullptr); }

TEST_F(RETEASE, TheSearchTakesTheBestMomentsAndAnUnfilledSlotMakesTheTemplateUnusable) {
  STORE s;
  store = &s;
  // Kind 1 play type 2 (importance 9), kind 2 (7), a kind-3 moment of 2 s
  // (too short), kind 1 play type 5; clips of kind 1 (scores 1 and 4).
  s.possessions = {{Moment(1, 2, 9), Moment(2, 0, 7)}, {Moment(3, 0, 50, 2.0f), Moment(1, 5, 3)}};
  s.clips = {Clip(1), Clip(1), Clip(6)};
  s.clip_scores = {1.0f, 4.0f, 2.0f};
  const RETEASE_SERVICES services = StoreServices();
  Presentation_SetReteaseServices(&services);
  // Kind 9 asks for play type 3, which no moment has: the first template
  // is passed over and the queue emptied; the second is chosen.
  Load({Template(u"teasermusic_funk", {0, 9}), Template(u"teasermusic_jazz", {0, 8, 29})});
  ASSERT_EQ(Presentation_GetReteaseTemplateCount(), 2);
  const int32_t funk = Presentation_GetReteaseMusicName(Presentation_GetReteaseTemplate(0))[12] == u'f' ? 0 : 1;
  const RETEASE_REQUEST request{0};
  ASSERT_EQ(Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 1), 1);
  EXPECT_EQ(Presentation_GetChosenReteaseIndex(), 1 - funk);
  // Slot 0: the best of kinds 1..5 (the 2 s moment does not count); slot
  // 1: play type 2; slot 2: the best-scored clip of kind 1.
  ASSERT_GE(s.queued.size(), 3u);
  const std::vector<const void*> tail(s.queued.end() - 3, s.queued.end());
  EXPECT_EQ(tail, (std::vector<const void*>{&s.possessions[0][0], &s.possessions[0][0], &s.clips[1]}));
  for (const int32_t k : {3, 4, 5, 6}) EXPECT_EQ(Presentation_FillReteaseSlot(k, 0), k == 3 ? 1 : 0) << k;

  // With the teaser's music suffix only templates holding it are tried.
  Presentation_LoadReteaseTemplatesFrom(&context_);
  s.teaser = "intro_teasermusic_funk";
  EXPECT_EQ(Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 0), 0);
  Presentation_LoadReteaseTemplatesFrom(&context_);
  s.teaser = "intro_teasermusic_jazz";
  EXPECT_EQ(Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 0), 1);
  store = nullptr;
}

TEST_F(RETEASE, TheSlotsInAndOutPointsFollowItsMarkersRatesPausesAndSeeks) {
  // One slot from 10 s to 14 s of music: its in-point event at marker 0
  // (clip time 20) for music time 10.5, a half-speed interval from marker
  // 1 (clip time 21) to marker 2 (23), a pause of 0.5 s at marker 1 and a
  // seek of 2 s at marker 3 (25).
  pw::TEMPLATE t;
  t.name = 1;
  t.music = u"teasermusic_points";
  t.slots = {{10.0f, 14.0f, 0,
              {{2, 0, pw::FloatBits(10.5f), 0.0f},
               {4, 1, 1, 0.5f},
               {4, 0, 2, 0.0f},
               {3, 1, 0, 0.5f},
               {5, 3, 0, 2.0f},
               {6, 0, 0, 11.0f}}}};
  STORE s;
  store = &s;
  s.possessions = {{Moment(1, 0, 5)}};
  RETEASE_SERVICES services = StoreServices();
  services.Replay_GetClipMarkerTime = [](const REPLAY_CAPTURE*, int32_t m) { return 20.0f + 1.0f * m + (m >= 2) * 1.0f + (m >= 3) * 1.0f; };
  Presentation_SetReteaseServices(&services);
  Load({t});
  const RETEASE_REQUEST request{0};
  ASSERT_EQ(Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 0), 1);
  float in = 0.0f, out = 0.0f;
  REPLAY_CAPTURE_PLAY clip = Clip(1);
  // Music time 0 (the slot's e = -10): in = t2 - rate(t2) x (10.5 - 10 + 10)
  // before the speed table exists (rate 1): 20 - 10.5.
  ASSERT_EQ(Presentation_GetReteaseInPoint(&clip, 0, &in), 1);
  EXPECT_FLOAT_EQ(in, 20.0f - 10.5f);
  // The clip starts: the speed table and the cues (pause, slow, seek, beat).
  Presentation_OnReteaseClipStart(0);
  EXPECT_EQ(Presentation_GetReteaseCueCount(), 5);
  EXPECT_EQ(Presentation_GetReteaseRate(20.5f), 1.0f);
  EXPECT_EQ(Presentation_GetReteaseRate(22.0f), 0.5f);
  EXPECT_EQ(Presentation_GetReteaseRate(23.0f), 1.0f);
  // Out: t2 + rate(t2) x (14 - 10.5) - the pause at 21 (rate 0.5 x 0.5) +
  // the seek at 25.
  ASSERT_EQ(Presentation_GetReteaseOutPoint(&clip, 0, &out), 1);
  EXPECT_FLOAT_EQ(out, 20.0f + 3.5f - 0.25f + 2.0f);
  EXPECT_EQ(Presentation_GetReteaseInPoint(&clip, 1, &in), 0) << "no such slot";
  store = nullptr;
}

// Package row 4 over an attached store: availability leaves the queue byte
// for byte and the chosen template as they were; the build fills the queue
// with the chosen template's clips in slot order.
TEST_F(RETEASE, AsRowFoursRecipeAvailabilityLeavesTheQueueByteForByteAndTheBuildQueuesTheTemplatesClips) {
  // Play clips of kinds 1 (importance 2 and 5), 6 and 9.
  capture_fixture::ClearStore();
  capture_fixture::PLAY_SLOTS clips;
  const int32_t kinds[4] = {1, 1, 6, 9};
  const float importance[4] = {2.0f, 5.0f, 1.0f, 3.0f};
  for (int32_t i = 0; i < 4; ++i)
    clips.push_back(capture_fixture::Play(kinds[i], 10.0f * static_cast<float>(i + 1), importance[i], nullptr, nullptr));
  // One ambient capture with a kind-2 moment of 4 s.
  PLAYERDATA subject{};
  TEAMDATA team{};
  capture_fixture::ACTORS<1> actor;
  actor.Bind(&subject);
  REPLAY_CAPTURE_AMBIENT& possession = capture_fixture::AddAmbient({capture_fixture::Record(2, 0, 9, 10.0f, 14.0f, actor[0], &team)});
  // The search reads the store and fills the queue through the binding the
  // program installs.
  RETEASE_SERVICES services;
  Presentation_BindReteaseToHighlightStore(&services);
  Presentation_SetReteaseServices(&services);
  PACKAGE_RECIPE_SERVICES recipes;
  recipes.Presentation_ReteaseRecipe = &Presentation_ReteaseRecipe;
  Presentation_SetPackageRecipeServices(&recipes);
  // The first template asks for a clip of kind 2, which the store lacks;
  // the second for two of kind 1, one of kind 6 (slot kinds 29, 34) and the
  // best moment of kinds 1 to 5 (slot kind 0).
  Load({Template(u"teasermusic_a", {29, 30}), Template(u"teasermusic_b", {29, 34, 29, 0})});
  ASSERT_EQ(Presentation_GetReteaseTemplateCount(), 2);
  const int32_t second = Presentation_GetReteaseMusicName(Presentation_GetReteaseTemplate(0))[12] == u'b' ? 0 : 1;

  // Whatever a queue holds (here a tagged item with a moment) stays.
  ASSERT_EQ(Replay_QueueHighlightClipWithRoles(&clips[3], 5, 7, nullptr, nullptr, nullptr), 1);
  REPLAY_MOMENT moment{};
  moment.word = 0x21u;
  moment.rating = 40;
  Replay_SetQueuePresentation(0, &moment);
  REPLAY_QUEUE_COPY before, after;
  std::memset(static_cast<void*>(&before), 0xA5, sizeof before);
  std::memset(static_cast<void*>(&after), 0x5A, sizeof after);
  Replay_CopyPackageQueue(&before);
  EXPECT_EQ(Presentation_ReteaseRecipe(nullptr, nullptr, nullptr, 4, 0, 0), 1);
  EXPECT_EQ(Replay_IsMomentAvailable(nullptr, nullptr, nullptr, 4), 1);
  Replay_CopyPackageQueue(&after);
  EXPECT_EQ(std::memcmp(before.items, after.items, sizeof before.items), 0) << "availability changed the queue";
  EXPECT_EQ(after.count, 1);
  EXPECT_EQ(Presentation_GetChosenReteaseIndex(), -1) << "availability chose a template";

  // The build, as the re-tease plays it: the search without keeping the
  // queue chooses the template, then the reel's package fills the queue.
  const RETEASE_REQUEST request{0};
  ASSERT_EQ(Presentation_FindReteaseTemplate(&request, RETEASE_MAX_SLOTS, 0), 1);
  EXPECT_EQ(Presentation_GetChosenReteaseIndex(), second);
  EXPECT_EQ(Replay_GetQueueCount(), 0);
  Replay_PreparePackageReel(4, 0, 0, 1);
  EXPECT_EQ(Replay_GetHighlightMoment(), 4);
  ASSERT_EQ(Replay_GetQueueCount(), 4);
  EXPECT_EQ(Replay_GetQueueClip(0), &clips[1]) << "the best kind-1 clip";
  EXPECT_EQ(Replay_GetQueueClip(1), &clips[2]);
  EXPECT_EQ(Replay_GetQueueClip(2), &clips[0]) << "the best kind-1 clip not queued yet";
  // The moment's possession, with the moment, its subjects and its team.
  const REPLAY_QUEUE_ITEM* item = Replay_GetQueueItem(3);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->clip, &possession);
  EXPECT_EQ(item->moment.word, 2u);
  EXPECT_EQ(item->moment.rating, 9);
  EXPECT_EQ(item->player, &subject);
  EXPECT_EQ(item->second_subject, nullptr);
  EXPECT_EQ(item->team, &team);
  EXPECT_EQ(Presentation_GetChosenReteaseIndex(), second);

  // A store that cannot fill any template: unavailable, the queue kept.
  clips[2].SetCategory(7);
  Presentation_LoadReteaseTemplatesFrom(&context_);
  Replay_CopyPackageQueue(&before);
  EXPECT_EQ(Presentation_ReteaseRecipe(nullptr, nullptr, nullptr, 4, 0, 18), 0);
  Replay_CopyPackageQueue(&after);
  EXPECT_EQ(std::memcmp(before.items, after.items, sizeof before.items), 0);
  EXPECT_EQ(after.count, 4);

  Presentation_SetPackageRecipeServices(nullptr);
  capture_fixture::ClearStore();
}

TEST(RETEASE_SCOREBOARD, TheClocksClampTo1023And31AndPlaybackInterpolatesBetweenEntries) {
  struct CASE {
    REPLAY_SCOREBOARD board;
    uint32_t word0, word1;
  };
  const CASE cases[] = {
      {{101, 99, 719.2f, 23.01f, 2, 1}, 101u | 99u << 8 | 720u << 16 | 24u << 26, 2u | 8u},
      {{300, 255, 5000.0f, 40.0f, 9, 0}, 44u | 255u << 8 | 1023u << 16 | 31u << 26, 1u},
      {{0, 0, 0.0f, -1.0f, 4, 0}, 0u, 4u},
  };
  for (const CASE& c : cases) {
    uint8_t e[8];
    Presentation_EncodeScoreboard(c.board, e);
    uint32_t w0 = 0, w1 = 0;
    std::memcpy(&w0, e, 4);
    std::memcpy(&w1, e + 4, 4);
    EXPECT_EQ(w0, c.word0) << c.board.game_clock;
    EXPECT_EQ(w1, c.word1) << c.board.game_clock;
  }
  uint8_t a[8], b[8];
  Presentation_EncodeScoreboard({10, 12, 100.0f, 20.0f, 3, 1}, a);
  Presentation_EncodeScoreboard({13, 12, 90.0f, 24.0f, 4, 0}, b);
  Presentation_DecodeScoreboard(a, b, 0.25f);
  const REPLAY_SCOREBOARD& d = Presentation_GetReplayScoreboard();
  EXPECT_EQ(d.score_one, 10);
  EXPECT_EQ(d.period, 3);
  EXPECT_EQ(d.scorebug_flag, 1);
  EXPECT_FLOAT_EQ(d.game_clock, 97.5f);
  EXPECT_FLOAT_EQ(d.shot_clock, 21.0f);
  Presentation_DecodeScoreboard(a, b, 1.5f);
  EXPECT_FLOAT_EQ(Presentation_GetReplayScoreboard().game_clock, 90.0f) << "clamped to the two values";
}

TEST(RETEASE_SCOREBOARD, TheChannelIsLinkedAtTheResetAndUnlinkedAtTheShutdown) {
  Presentation_LinkScoreboardChannel();
  ASSERT_EQ(Replay_FindChannel(RETEASE_SCOREBOARD_CHANNEL), Presentation_GetScoreboardChannel());
  Presentation_LinkScoreboardChannel();
  EXPECT_EQ(Replay_UnlinkChannel(Presentation_GetScoreboardChannel()), 1) << "linked once";
  Presentation_LinkScoreboardChannel();
  // Nothing is recorded: a frame writes nothing and nothing breaks.
  Presentation_RecordScoreboard();
  Presentation_UnlinkScoreboardChannel();
  EXPECT_EQ(Replay_FindChannel(RETEASE_SCOREBOARD_CHANNEL), nullptr);
}

}  // namespace retease_test
