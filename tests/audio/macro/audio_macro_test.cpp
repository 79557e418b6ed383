/*
 * Follows sound macros from the bytes of their bank to what the mixer puts out. The bank tests
 * build banks in memory, then check, bind, search and unbind them. The play tests load a package
 * of sounds, start macro instances and step them with Audio_UpdateMacros, which is where voices
 * begin, before they service and render. A later fixture loads the complete set the tools write
 * and lets the load itself bind the macros. Macros, voices and handlers are global, so the
 * fixtures reset them before use and unlink the handlers afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/macro/audio_macro.h"
#include "audio/mix/mix_buses.h"
#include "audio/system/audio_modules.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/ball_physics_types.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/macro_bank_writer.h"
#include "tools/audio/music_package_writer.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/audio/ui_sound_writer.h"

namespace audio_macro_test {
using namespace voice_fixture;

// Gives a macro with one layer, the rest left at the writer's defaults. The sound is named without
// its variation number: "hit" stands for hit_01 and hit_02.
MACRO_WRITER_MACRO Macro(uint32_t hash, const char* sound) {
  MACRO_WRITER_MACRO m;
  m.name_hash = hash;
  m.layers.resize(1);
  m.layers[0].sound = sound;
  return m;
}

TEST(MacroBanks, FiveHundredMacrosBindAreFoundAndUnbindToTheirBytes) {
  Audio_ResetMacros();
  std::vector<MACRO_WRITER_MACRO> macros;
  // The names rise from 3 in steps of 7919, the last being 499 x 7919 + 3 = 3951584, so they are
  // distinct and in the ascending order that the bank check demands.
  for (uint32_t i = 0; i < 500; ++i) macros.push_back(Macro(i * 7919u + 3u, i % 2 ? "odd" : "even"));
  std::vector<uint8_t> bank = MacroBankWriter_Build(macros);
  // Binding changes the bank in its own memory, so a copy is kept to compare against once it is
  // unbound.
  const std::vector<uint8_t> stored = bank;
  ASSERT_EQ(Audio_CheckMacroBank(bank.data(), uint32_t(bank.size())), 1);
  Audio_BindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(bank.data()));
  // A newer bank with one of the same names is searched first.
  std::vector<uint8_t> newer = MacroBankWriter_Build({Macro(3u, "newer")});
  Audio_BindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(newer.data()));
  // Starts at 1 because name 3, the one for i = 0, is in both banks and is looked up separately
  // below.
  for (uint32_t i = 1; i < 500; ++i) {
    const AUDIO_MACRO* m = Audio_FindMacro(i * 7919u + 3u);
    ASSERT_NE(m, nullptr) << i;
    EXPECT_EQ(m->name_hash, i * 7919u + 3u);
    EXPECT_EQ(m->layers.get()[0].variation.get()->current, 1);
  }
  EXPECT_EQ(Audio_FindMacro(3u)->layers.get()[0].variation.get()->base_hash, SoundSetWriter_NameHash("newer"));
  // 4 falls between the first two names, 3 and 7922. The search must not settle for a neighbour.
  EXPECT_EQ(Audio_FindMacro(4u), nullptr);
  Audio_UnbindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(newer.data()));
  // With the newer bank gone, the older macro of the same name is found again. It was hidden, not
  // replaced.
  EXPECT_EQ(Audio_FindMacro(3u)->layers.get()[0].variation.get()->base_hash, SoundSetWriter_NameHash("even"));
  Audio_UnbindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(bank.data()));
  EXPECT_EQ(bank, stored);
  EXPECT_EQ(Audio_FindMacro(10u), nullptr);
}

TEST(MacroBanks, DamagedBanksAreRefused) {
  const std::vector<uint8_t> good = MacroBankWriter_Build({Macro(5, "a"), Macro(9, "b")});
  struct CASE {
    const char* what;
    size_t at;
    uint32_t value;
  };
  // Each case overwrites one 32-bit word. Offset 12 holds the first macro's name, 5: writing 10
  // puts it after the second macro's 9, and writing 9 makes the two equal.
  const CASE cases[] = {
      {"negative count", 0, 0xFFFFFFFFu}, {"more macros than room", 0, 40}, {"entries out of order", 12, 10},
      {"duplicate names", 12, 9},         {"layer count past the end", 16, 9}, {"layer array outside", 20, 0x4000},
      {"null layer array", 20, 0},        {"variation record outside", 36, 0x10000},
  };
  ASSERT_EQ(Audio_CheckMacroBank(good.data(), uint32_t(good.size())), 1);
  // The first macro's name starts at byte 12, so 11 bytes cannot hold even what comes before it.
  EXPECT_EQ(Audio_CheckMacroBank(good.data(), 11), 0);
  for (const CASE& c : cases) {
    // A fresh copy for each case, so that a refusal can come only from that case's damage.
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + c.at, &c.value, 4);
    EXPECT_EQ(Audio_CheckMacroBank(b.data(), uint32_t(b.size())), 0) << c.what;
  }
}

// Sounds "hit_01" and "hit_02" in a loaded package, and a bank of macros
// over them, mixed through the pull mixer.
class MacroPlay : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL);
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
    Audio_ResetMacros();
    Audio_ResetTrackedSounds();
    // The resource handlers are linked before the package loads, and TearDown unlinks the same
    // four.
    Audio_GetResourceHandlerInstance()->Init();
    std::vector<SOUND_SET_SOUND> sounds;
    for (const char* n : {"hit_01", "hit_02", "wide_01"}) {
      SOUND_SET_SOUND s;
      s.name = n;
      s.seconds = 0.2f;
      s.pitch = 600.0f;
      // Only the sound beginning with w has two channels. The split macro needs a left and a right
      // to share between its voices.
      s.channels = n[0] == 'w' ? 2 : 1;
      sounds.push_back(s);
    }
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(SoundSetWriter_Package(sounds), &file));
    files.Add("hits.iff", file);
    ASSERT_EQ(Util_LoadContext(&context, 0x417u, package_test::Path("hits.iff").c_str(), 0, &heap.list, nullptr,
                               work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
              1);
    MACRO_WRITER_MACRO flat = Macro(kFlat, "hit");
    MACRO_WRITER_MACRO spatial = Macro(kSpatial, "hit");
    spatial.layers[0].three_d = 1;
    MACRO_WRITER_MACRO split = Macro(kSplit, "wide");
    split.layers[0].split_stereo = 1;
    split.layers[0].speakers[1] = 0.3f;  // not a pan: matrix rows
    bank = MacroBankWriter_Build({flat, spatial, split});
    ASSERT_EQ(Audio_CheckMacroBank(bank.data(), uint32_t(bank.size())), 1);
    Audio_BindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(bank.data()));
  }
  // The order matters: running instances point at macros in the bank, so they stop before it is
  // unbound, and the sounds are unloaded only after that. The base class closes the audio last.
  void TearDown() override {
    Audio_StopMacros();
    Audio_UnbindMacroBank(reinterpret_cast<AUDIO_MACRO_BANK*>(bank.data()));
    Util_UnloadContextByHash(0x417u);
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    VoiceTest::TearDown();
  }
  static constexpr uint32_t kFlat = 0x100, kSpatial = 0x200, kSplit = 0x300;
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
  // Bound in place, so the vector must not be resized or reassigned between SetUp and TearDown.
  std::vector<uint8_t> bank;
};

// Counts calls of the end callback. It is shared by the tests, so a test that reads it sets it to
// 0 first.
int ended = 0;
void Ended(void*) { ++ended; }

// The ready-made callbacks read the actor's physics state and the ball's
// kinematic state; with no state (or no object) the outputs stay as given.
TEST(PositionCallbacks, ActorAndBallGiveTheirStatesAndNothingWithoutThem) {
  ACTOR_PHYSICS physics{};
  const float where[4] = {120.0f, 0.0f, -340.0f, 1.0f}, moving[4] = {50.0f, 0.0f, 25.0f, 0.0f};
  std::copy(where, where + 4, physics.position);
  std::copy(moving, moving + 4, physics.velocity);
  GAME_ACTOR actor{};
  BALL_KINEMATIC_STATE kinematic{};
  const float ball_at[4] = {0.0f, 305.0f, 150.0f, 1.0f}, ball_speed[4] = {0.0f, -980.0f, 10.0f, 0.0f};
  std::copy(ball_at, ball_at + 4, kinematic.position);
  std::copy(ball_speed, ball_speed + 4, kinematic.velocity);
  GAME_BALL ball{};
  struct CASE {
    const char* what;
    AUDIO_POSITION_CALLBACK callback;
    const void* object;
    const float* position;  // null: the outputs stay as given
    const float* velocity;
  };
  const CASE cases[] = {
      {"actor without physics", &Audio_GetActorSoundPosition, &actor, nullptr, nullptr},
      {"no actor", &Audio_GetActorSoundPosition, nullptr, nullptr, nullptr},
      {"ball without its state", &Audio_GetBallSoundPosition, &ball, nullptr, nullptr},
      {"no ball", &Audio_GetBallSoundPosition, nullptr, nullptr, nullptr},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    // Position and velocity start from different values, -1 and -2, so a callback that wrote to
    // either, or mixed them up, would show.
    float p[4] = {-1, -1, -1, -1}, v[4] = {-2, -2, -2, -2};
    c.callback(c.object, p, v);
    EXPECT_EQ(std::vector<float>(p, p + 4), std::vector<float>(4, -1.0f));
    EXPECT_EQ(std::vector<float>(v, v + 4), std::vector<float>(4, -2.0f));
  }
  // The states are attached only now, because the cases above need the same actor and ball without
  // them.
  actor.physics = &physics;
  ball.kinematic = &kinematic;
  float p[4], v[4];
  Audio_GetActorSoundPosition(&actor, p, v);
  EXPECT_EQ(std::vector<float>(p, p + 4), std::vector<float>(where, where + 4));
  EXPECT_EQ(std::vector<float>(v, v + 4), std::vector<float>(moving, moving + 4));
  Audio_GetBallSoundPosition(&ball, p, v);
  EXPECT_EQ(std::vector<float>(p, p + 4), std::vector<float>(ball_at, ball_at + 4));
  EXPECT_EQ(std::vector<float>(v, v + 4), std::vector<float>(ball_speed, ball_speed + 4));
}

TEST_F(MacroPlay, ZeroDelaysStartOnTheFirstUpdateAndEndAfterTheVoices) {
  ended = 0;
  MACRO_INSTANCE* in = Audio_PlaySound(kFlat, nullptr, nullptr, 0.0f, nullptr, nullptr, &Ended, nullptr);
  ASSERT_NE(in, nullptr);
  // An unknown name gives no instance. It also never calls its end callback, or the count below
  // would be 2 and not 1.
  EXPECT_EQ(Audio_PlaySound(0xDEAD, nullptr, nullptr, 0.0f, nullptr, nullptr, &Ended, nullptr), nullptr);
  // Audio_PlaySound only sets up the instance. Even with no delay, its voice starts in this
  // update.
  Audio_UpdateMacros(0, 0.016f);
  ASSERT_NE(in->layers[0].voice_a, nullptr);
  EXPECT_EQ(in->layers[0].voice_a->positioning, AUDIO_POSITION_PAN);
  // Thirty turns of 0.02 s make 0.6 s, ample for a 0.2 s sound. Rendering lets the voice run out,
  // and the macro update that follows can then see it finished and call Ended.
  for (int i = 0; i < 30 && ended == 0; ++i) {
    Service(0.02f);
    Render(882);
    Audio_UpdateMacros(0, 0.02f);
  }
  EXPECT_EQ(ended, 1);
  // The instance can still be read through the old pointer after it ends, but its macro is
  // cleared, so code that keeps such a pointer must not take it for a playing sound.
  EXPECT_EQ(in->macro, nullptr);
}

// The package holds hit_01 and hit_02 and no third, so four plays in a row give 1, 2, 1, 2. The
// turn belongs to the macro and carries over from one instance to the next.
TEST_F(MacroPlay, VariationsTurnOverThoseThatExist) {
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    MACRO_INSTANCE* in = Audio_PlaySound(kFlat, nullptr, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(in, nullptr);
    Audio_UpdateMacros(0, 0.0f);
    seen.push_back(in->variations[0]);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(MacroPlay, ThreeDOnlyWhenPositionedAndAwayFromTheListener) {
  const float near_pos[4] = {150, 0, 0, 1}, far_pos[4] = {500, 0, 0, 1}, still[4] = {0, 0, 0, 0};
  MACRO_INSTANCE* near_in = Audio_StartMacro(Audio_FindMacro(kSpatial), near_pos, still, 0.0f, nullptr, nullptr);
  MACRO_INSTANCE* bare = Audio_StartMacro(Audio_FindMacro(kSpatial), far_pos, nullptr, 0.0f, nullptr, nullptr);
  // The velocity is null here too, yet this instance counts as positioned. Audio_StartMacro with a
  // null velocity, as for bare, does not.
  MACRO_INSTANCE* far_in = Audio_PlaySound(kSpatial, far_pos, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr);
  Audio_UpdateMacros(0, 0.0f);
  EXPECT_TRUE(near_in->near_listener);
  EXPECT_FALSE(bare->positioned);  // a position without velocity is never 3-D
  // Two different reasons lead to the same pan: near_in is positioned but only 150 from the
  // listener, while bare is 500 away but not positioned.
  EXPECT_EQ(near_in->layers[0].voice_a->positioning, AUDIO_POSITION_PAN);
  EXPECT_EQ(bare->layers[0].voice_a->positioning, AUDIO_POSITION_PAN);
  ASSERT_TRUE(far_in->positioned && !far_in->near_listener);
  EXPECT_EQ(far_in->layers[0].voice_a->positioning, AUDIO_POSITION_3D);
  EXPECT_EQ(far_in->layers[0].voice_a->min_distance, 500.0f);
}

// One update starts voice_a and marks the second as pending, and the next one starts voice_b. Code
// that looks at both voices must allow for voice_b being null in between.
TEST_F(MacroPlay, SplitStereoStartsItsRightVoiceOneUpdateLater) {
  MACRO_INSTANCE* in = Audio_PlaySound(kSplit, nullptr, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr);
  Audio_UpdateMacros(0, 0.0f);
  ASSERT_NE(in->layers[0].voice_a, nullptr);
  EXPECT_EQ(in->layers[0].voice_b, nullptr);
  EXPECT_TRUE(in->layers[0].second_pending);
  // The macro's 0.3 for one speaker, set in SetUp, cannot be expressed as a pan, so the voice uses
  // a matrix instead.
  EXPECT_EQ(in->layers[0].voice_a->positioning, AUDIO_POSITION_MATRIX);
  Audio_UpdateMacros(0, 0.01f);
  ASSERT_NE(in->layers[0].voice_b, nullptr);
  EXPECT_FALSE(in->layers[0].second_pending);
  EXPECT_EQ(in->variations[0], 1);
}

TEST_F(MacroPlay, TheMatchHoldSkipsTheAudioUpdatesCall) {
  MACRO_INSTANCE* in = Audio_PlaySound(kFlat, nullptr, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr);
  Audio_UpdateMacros(0, 0.0f);
  Audio_UpdateMacros(1, 0.0f);   // the match's call, paused: 0 s
  Audio_UpdateMacros(0, 0.02f);  // the audio update's own call is skipped
  EXPECT_EQ(in->elapsed, 0.0f);
  // The hold covers a single call. This one counts again, so elapsed goes from 0 to 0.02 and not
  // to 0.04.
  Audio_UpdateMacros(0, 0.02f);
  EXPECT_FLOAT_EQ(in->elapsed, 0.02f);
}

}  // namespace audio_macro_test

namespace audio_macro_test {

// The made-up set as kzsounds writes it, bound whole, played by the names
// the program uses and read back from the mixer.
class DefaultSoundSet : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL);
    Audio_ResetSlotLists();
    Audio_FillFreeLists();
    Audio_ResetMacros();
    Audio_ResetTrackedSounds();
    Audio_InitMixBuses();
    Audio_GetResourceHandlerInstance()->Init();
    // This list is handed to Util_LoadContext, so the macro bank inside the package is bound
    // during the load. That is why this fixture has no call to Audio_BindMacroBank.
    macro_handler.LinkFront(&handlers);
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(Package(), &file));
    files.Add("audio.iff", file);
    // The result is kept, not asserted here. Each test that relies on the load asserts it first.
    loaded = Util_LoadContext(&context, 0xA1D10u, package_test::Path("audio.iff").c_str(), 0, &heap.list, &handlers,
                              work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__);
  }
  void TearDown() override {
    Audio_StopMacros();
    // SetUp can stop at a failed assertion before the load, and then there is no context to
    // unload.
    if (context.IsLinked()) Util_UnloadContextByHash(0xA1D10u);
    // The macro handler stays in the list until the package whose macros it took has been
    // unloaded.
    macro_handler.Unlink();
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    VoiceTest::TearDown();
  }
  // Left and right RMS of the next frames.
  std::pair<double, double> Mix(uint32_t frames) {
    Service(0.0f);
    const std::vector<float> out = Render(frames);
    double l = 0, r = 0;
    // Samples alternate left and right, so each step of two is one frame, and the bound keeps
    // out[i + 1] inside the vector.
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
      l += double(out[i]) * out[i];
      r += double(out[i + 1]) * out[i + 1];
    }
    // Each side has one sample per frame, so the sum is divided by frames and not by the vector's
    // size. A steady 0.5 on one side gives 0.5.
    return {std::sqrt(l / frames), std::sqrt(r / frames)};
  }
  // SetUp calls this to get what it loads, so a derived fixture changes the package without
  // repeating the rest of the setup.
  virtual PACKAGE_DESCRIPTION Package() { return SoundSetWriter_DefaultPackage(); }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZRESOURCEHANDLER_SENTINEL handlers;
  AUDIOMACRORESOURCE_HANDLER macro_handler;
  KZSTATICCONTEXT context;
  // Stays -1 when SetUp stops before the load, so a test that expects 1 fails in that case as
  // well.
  int loaded = -1;
};

// The menus' UI sounds as kzsounds adds them to the shared package, here
// to a package of nothing else.
class UiSounds : public DefaultSoundSet {
 protected:
  PACKAGE_DESCRIPTION Package() override {
    PACKAGE_DESCRIPTION p;
    // The writer refuses a package without blocks, so an otherwise empty one gets a single plain
    // block to extend.
    p.blocks.resize(1);
    added = UiSoundWriter_AddToPackage(&p);
    return p;
  }
  int added = -1;
};

TEST_F(UiSounds, EveryUiSoundPlaysByItsName) {
  ASSERT_EQ(added, 1);
  ASSERT_EQ(loaded, 1);
  for (const UI_SOUND_ROW& row : UiSoundWriter_Rows()) {
    Audio_StopMacros();
    // Renders 4410 frames after the stop, so that what is left of the previous sound is not
    // measured as part of the next.
    Mix(4410);
    ASSERT_NE(Audio_PlaySound(row.macro_hash, nullptr, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr), nullptr)
        << row.sound;
    Audio_UpdateMacros(0, 0.0f);
    const auto [l, r] = Mix(1024);
    EXPECT_GT(l, 0.01) << row.sound;
    // The UI sounds are played without a position, so both sides must be equally loud.
    EXPECT_NEAR(l, r, 1e-3) << row.sound;
  }
}

// Added to the music: the music's items keep their bytes where they were.
TEST(UiSoundWriter, TheMusicItemsKeepTheirPlaces) {
  const PACKAGE_DESCRIPTION music = MusicPackageWriter_DefaultPackage();
  PACKAGE_DESCRIPTION shared = music;
  ASSERT_EQ(UiSoundWriter_AddToPackage(&shared), 1);
  ASSERT_EQ(shared.blocks.size(), 2u);
  EXPECT_EQ(shared.items.size(), music.items.size() + UiSoundWriter_Rows().size() + 1);
  EXPECT_TRUE(std::is_sorted(shared.items.begin(), shared.items.end(),
                             [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) {
                               return a.name_hash < b.name_hash;
                             }));
  ASSERT_GE(shared.blocks[0].data.size(), music.blocks[0].data.size());
  // The first block may grow, but only at its end. The music's bytes stay in front, which is what
  // keeps the music's offsets valid.
  EXPECT_TRUE(std::equal(music.blocks[0].data.begin(), music.blocks[0].data.end(), shared.blocks[0].data.begin()));
  for (const PACKAGE_WRITER_ITEM& m : music.items) {
    // Items are sorted by name hash, so the new ones can fall between the old and shift their
    // indices. The lookup therefore goes by hash.
    auto it = std::find_if(shared.items.begin(), shared.items.end(),
                           [&](const PACKAGE_WRITER_ITEM& s) { return s.name_hash == m.name_hash; });
    ASSERT_NE(it, shared.items.end());
    // An item has one offset per block. The music keeps its offset in the first block, and
    // 0xFFFFFFFF says it has nothing in the added second one.
    EXPECT_EQ(it->offsets, (std::vector<uint32_t>{m.offsets[0], 0xFFFFFFFFu}));
  }
}

TEST(UiSoundWriter, RefusesAPackageItCannotExtend) {
  PACKAGE_DESCRIPTION twice = MusicPackageWriter_DefaultPackage();
  ASSERT_EQ(UiSoundWriter_AddToPackage(&twice), 1);
  const size_t items = twice.items.size();
  EXPECT_EQ(UiSoundWriter_AddToPackage(&twice), 0) << "a sample block is there already";
  // A refusal must leave the package as it was, with no items half added.
  EXPECT_EQ(twice.items.size(), items);
  PACKAGE_DESCRIPTION other;
  other.blocks.resize(1);
  // Setting a data kind makes the difference: the plain block in the UiSounds fixture is accepted,
  // while this one is refused.
  other.blocks[0].data_kind = 0x76CBC6E7u;
  EXPECT_EQ(UiSoundWriter_AddToPackage(&other), 0);
  PACKAGE_DESCRIPTION empty;
  EXPECT_EQ(UiSoundWriter_AddToPackage(&empty), 0);
}

TEST_F(DefaultSoundSet, BindsWholeAndItsNamedSoundsReachTheMix) {
  ASSERT_EQ(loaded, 1);
  // Finding these macros shows that the load bound the bank, since the test itself binds nothing.
  for (uint32_t name : {0x3bd31aabu, 0x8368deabu, 0x6a8bee9cu}) EXPECT_NE(Audio_FindMacro(name), nullptr);
  for (const char* resident : {"crowd-cheer-loop_01", "ref-whistle_01", "horn-period_01", "kavwipe_01",
                               "cwd-freethrow-rear_01", "score-ticker_01"})
    EXPECT_NE(Util_FindResourceItem(0, SoundSetWriter_NameHash(resident), AUDIO_SOUND_RESOURCE_TYPE, nullptr),
              nullptr)
        << resident;
  ASSERT_NE(Audio_PlaySound(0x8368deabu, nullptr, nullptr, 0.0f, nullptr, nullptr, nullptr, nullptr), nullptr);
  Audio_UpdateMacros(0, 0.0f);
  const auto [l, r] = Mix(2205);
  EXPECT_GT(l, 0.01);
  EXPECT_NEAR(l, r, 1e-3);
}

TEST_F(DefaultSoundSet, ADunkChoiceFiveMetresRightIsLouderOnTheRight) {
  ASSERT_EQ(loaded, 1);
  // The default listener faces half a turn round, (0, 0, -1), up +y: its right is +x.
  float front[4];
  Audio_GetListenerFront(front);
  // The test depends on this direction. If the listener faced +z, the same point at +x would lie
  // on its left and the comparison below would turn round.
  ASSERT_NEAR(front[2], -1.0f, 1e-4f);
  Audio_UpdatePositionedSounds(0.0f);
  const float right[4] = {500, 0, 0, 1}, still[4] = {0, 0, 0, 0};
  MACRO_INSTANCE* in = Audio_PlaySound(0x6a8bee9cu, right, still, 0.0f, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(in, nullptr);
  Audio_UpdateMacros(0, 0.0f);
  ASSERT_NE(in->layers[0].voice_a, nullptr);
  EXPECT_EQ(in->layers[0].voice_a->positioning, AUDIO_POSITION_3D);
  const auto [l, r] = Mix(2205);
  // Twice the RMS is about 6 dB, a gap that a sound left in the centre could not show.
  EXPECT_GT(r, 2.0 * l);
}

}  // namespace audio_macro_test
