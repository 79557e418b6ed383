#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "audio/crowd/crowd_loop.h"
#include "engine/math/random.h"
#include "presentation/arena/audio/crowd_sound.h"

namespace crowd_sound_test {
namespace {

// A loop that only keeps what the crowd code gives it.
class TestLoop final : public CROWD_LOOP {
 public:
  TestLoop() : CROWD_LOOP(nullptr) {}
  int32_t IsStreamed() const override { return 0; }
  void RequestPlay(float) override { playing = 1; }
  void Abort() override {}
  void Pause() override {}
  void Resume() override {}
  void SetVolume(float v) override { StoreApplied(CROWD_LOOP_VOLUME, v); }
  void SetPitch(float) override {}
  void SetFilterCutoff(float) override {}
};

// The game the crowd hears and the voices it starts, set per test.
struct WORLD {
  float excitement = 0.0f;
  float curved = 0.0f;
  float momentum = 0.0f;
  int32_t surge = 0;
  int32_t period = 1;
  float progress = 0.0f;
  float crowd_level = 1.0f;
  int32_t home = 0;
  int32_t state = 10;
  float time = 0.0f;
  int32_t in_match = 1;
  int32_t play_type = 0;
  // Voices are numbers; a bank listed here refuses to start.
  intptr_t next_voice = 1;
  std::map<intptr_t, int32_t> playing;  // voice -> bank
  std::vector<int32_t> refused_banks;
  std::map<intptr_t, float> volume;
  RANDOM_GENERATOR random;
};
WORLD world;

CROWD_VOICE PlayVoice(int32_t bank, int32_t, int32_t) {
  if (std::find(world.refused_banks.begin(), world.refused_banks.end(), bank) != world.refused_banks.end())
    return nullptr;
  const intptr_t v = world.next_voice++;
  world.playing[v] = bank;
  return reinterpret_cast<CROWD_VOICE>(v);
}

// A stopped voice ends at once, as the audio layer reports it.
void StopVoice(CROWD_VOICE v) {
  if (world.playing.erase(reinterpret_cast<intptr_t>(v))) Arena_OnCrowdOneShotEnded(v);
}

void EndVoice(intptr_t v) {
  if (world.playing.erase(v)) Arena_OnCrowdOneShotEnded(reinterpret_cast<CROWD_VOICE>(v));
}

ARENA_CROWD_SOUND_SERVICES Services() {
  ARENA_CROWD_SOUND_SERVICES s;
  s.excitement = [] { return world.excitement; };
  s.excitement_curved = [] { return world.curved; };
  s.momentum = [] { return world.momentum; };
  s.surge_window_open = [] { return world.surge; };
  s.period = [] { return world.period; };
  s.period_progress = [] { return world.progress; };
  s.crowd_level = [] { return world.crowd_level; };
  s.home_on_offence = [] { return world.home; };
  s.game_state = [] { return world.state; };
  s.gameplay_time = [] { return world.time; };
  s.in_match = [] { return world.in_match; };
  s.play_type = [] { return world.play_type; };
  s.create_loop = [](int32_t, const char16_t*, int32_t) -> CROWD_LOOP* { return new TestLoop; };
  s.prepare_bank = [](int32_t, int32_t, int32_t* c, int32_t* v) {
    *c = 0;
    *v = 0;
    return 1;
  };
  s.play_voice = &PlayVoice;
  s.stop_voice = &StopVoice;
  s.set_voice_level = [](CROWD_VOICE v, int32_t, float volume, int32_t, float) {
    world.volume[reinterpret_cast<intptr_t>(v)] = volume;
  };
  s.output_channels = [] { return 1; };
  s.random = [] { return uint32_t(world.random.Next()); };
  return s;
}

class CrowdSound : public ::testing::Test {
 protected:
  void SetUp() override {
    world = WORLD{};
    world.random.Seed(7);
    const ARENA_CROWD_SOUND_SERVICES s = Services();
    Arena_SetCrowdSoundServices(&s);
    Arena_StartCrowdAudio();
  }
  void TearDown() override {
    Arena_StopCrowdAudio();
    Arena_SetCrowdSoundServices(nullptr);
  }
  static int32_t ActiveCount() {
    int32_t n = 0;
    for (const CROWD_ONE_SHOT* r = Arena_GetCrowdSoundState().head; r; r = r->next) ++n;
    return n;
  }
};

TEST_F(CrowdSound, ACheersSizeFollowsItsStrengthAgainstThePeriodFactor) {
  struct CASE {
    int32_t period;
    float strength;
    int32_t kind;
  } cases[] = {{1, 0.5f, 1}, {4, 0.5f, 1}, {4, 0.7f, 2}, {1, 0.7f, 1}, {1, 0.9f, 2}, {4, 0.85f, 3}};
  for (const CASE& c : cases) {
    Arena_StopCrowdAudio();
    Arena_StartCrowdAudio();
    world.period = c.period;
    world.time = 12.0f;
    // A crowd level of 0 leaves the strength at 0.6 s: the size still
    // comes from s alone.
    Arena_OnCrowdReaction(1, c.strength);
    const CROWD_ONE_SHOT* head = Arena_GetCrowdSoundState().head;
    ASSERT_NE(head, nullptr) << c.period << " " << c.strength;
    EXPECT_EQ(head->kind, c.kind) << c.period << " " << c.strength;
    EXPECT_FLOAT_EQ(head->strength, std::min(1.0f, 0.4f + 0.6f * c.strength));
    EXPECT_EQ(Arena_GetCrowdSoundState().last_reaction_kind, 0);
    EXPECT_FLOAT_EQ(Arena_GetTimeSinceCrowdReaction(1), 0.0f);
  }
}

TEST_F(CrowdSound, AFreshStrongerCheerRefusesAWeakerOneAndAThirdOfAKindIsRefused) {
  // A cheer-family record of 0.7 younger than half a second.
  ASSERT_EQ(Arena_RequestCrowdOneShot(CROWD_CHEER_MEDIUM, 0.7f, 0, 0.0f), 1);
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_CHEER_SMALL, 0.5f, 0, 0.0f), 0);  // 0.56 > 0.5
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_CHEER_SMALL, 0.6f, 0, 0.0f), 1);
  EXPECT_EQ(ActiveCount(), 2);
  // Older records no longer refuse by strength, but two of a kind is the limit.
  Arena_UpdateCrowdAudio(1.0f);
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_AWWW, 0.1f, 0, 0.0f), 1);
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_AWWW, 0.1f, 0, 0.0f), 1);
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_AWWW, 1.0f, 0, 0.0f), 0);
  // A crowd below a tenth of the arena answers nothing in a match.
  world.crowd_level = 0.05f;
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_BOO, 1.0f, 0, 0.0f), 0);
  world.in_match = 0;
  EXPECT_EQ(Arena_RequestCrowdOneShot(CROWD_BOO, 1.0f, 0, 0.0f), 1);
}

TEST_F(CrowdSound, ReactionsOutsideOneToFiveTouchNoTimerAndPlayNothing) {
  Arena_UpdateCrowdAudio(2.0f);
  for (int32_t reaction : {0, 6, -1, 7}) Arena_OnCrowdReaction(reaction, 0.9f);
  for (int32_t i = 0; i < ARENA_CROWD_REACTION_TIMERS; ++i) EXPECT_FLOAT_EQ(Arena_GetTimeSinceCrowdReaction(i), 2.0f);
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_FLOAT_EQ(Arena_GetCrowdSoundState().last_strength, 0.0f);
  // A boo whose bank cannot be prepared takes no record.
  Arena_StopCrowdAudio();
  ARENA_CROWD_SOUND_SERVICES s = Services();
  s.prepare_bank = [](int32_t bank, int32_t, int32_t*, int32_t*) { return bank != 52 ? 1 : 0; };
  Arena_SetCrowdSoundServices(&s);
  Arena_StartCrowdAudio();
  Arena_OnCrowdReaction(4, 0.9f);
  EXPECT_EQ(ActiveCount(), 0);
  EXPECT_FLOAT_EQ(Arena_GetTimeSinceCrowdReaction(4), 0.0f);
}

TEST_F(CrowdSound, MomentumStepsAreStrictAndMoveAlongTheEscalationRows) {
  struct CASE {
    float momentum;
    int32_t kind, shifted;
  } cases[] = {{15.0f, 1, 1},  {15.5f, 1, 2},  {40.0f, 1, 2},  {41.0f, 1, 3},  {41.0f, 2, 3},
               {-15.0f, 3, 3}, {-16.0f, 3, 2}, {-41.0f, 3, 1}, {20.0f, 7, 6},  {-20.0f, 6, 7},
               {50.0f, 14, 15}, {50.0f, 5, 5},  {50.0f, 20, 20}};
  for (const CASE& c : cases) {
    world.momentum = c.momentum;
    EXPECT_EQ(c.kind + Arena_GetOneShotMomentumShift(c.kind), c.shifted) << c.momentum << " " << c.kind;
  }
}

TEST_F(CrowdSound, OutsideAMatchARangedOneShotDrawsItsStrengthAndRecordsNoTime) {
  world.in_match = 0;
  world.time = 30.0f;
  world.momentum = 100.0f;  // would give the maximum if it were read
  Arena_PlayCrowdOneShotRanged(CROWD_RAMPUP_SMALL, 1, 0.2f, 0.4f, 1, 0, 0.0f);
  const CROWD_ONE_SHOT* head = Arena_GetCrowdSoundState().head;
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->kind, CROWD_RAMPUP_SMALL);  // no shift outside a match
  EXPECT_GE(head->strength, 0.2f);
  EXPECT_LT(head->strength, 0.4f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdSoundState().last_reaction_time, 0.0f);
  // In a match the momentum gives both the strength and the shift.
  world.in_match = 1;
  Arena_PlayCrowdOneShotRanged(CROWD_RAMPUP_SMALL, 1, 0.2f, 0.4f, 1, 0, 0.0f);
  EXPECT_EQ(Arena_GetCrowdSoundState().tail->kind, CROWD_RAMPUP_LARGE);
  EXPECT_FLOAT_EQ(Arena_GetCrowdSoundState().tail->strength, 0.4f);
  EXPECT_FLOAT_EQ(Arena_GetCrowdSoundState().last_reaction_time, 30.0f);
  EXPECT_EQ(Arena_IsCheerRecent(), 0);
}

TEST_F(CrowdSound, TheLoopMixChoosesItsCaseAndSlewsEachLevel) {
  const ARENA_CROWD_SOUND_STATE& s = Arena_GetCrowdSoundState();
  // Excitement 0: only the idle murmur.
  for (int32_t f = 0; f < 60; ++f) Arena_UpdateCrowdAudio(1.0f / 60.0f);
  for (int32_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(s.levels[i], 0.0f) << i;
  EXPECT_NEAR(s.levels[7], 0.75f * 0.75f, 1e-6f);
  // The surge window with the home side on offence is the home case: no
  // thunder sticks.
  world.excitement = 0.9f;
  world.surge = 1;
  world.home = 1;
  Arena_UpdateCrowdAudio(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(s.levels[6], 0.0f);
  EXPECT_FLOAT_EQ(s.levels[5], 0.0f);  // no boo for the home side
  world.home = 0;
  Arena_UpdateCrowdAudio(1.0f / 60.0f);
  EXPECT_GT(s.levels[6], 0.0f);
  // Boo only in states 8, 10 and 14 against the away side.
  world.surge = 0;
  for (int32_t state : {8, 10, 14, 9, 3}) {
    world.state = state;
    for (int32_t f = 0; f < 40; ++f) Arena_UpdateCrowdAudio(1.0f / 60.0f);
    if (state == 8 || state == 10 || state == 14)
      EXPECT_GT(s.levels[5], 0.0f) << state;
    else
      EXPECT_LT(s.levels[5], 0.3f * 0.96f) << state;
  }
}

TEST_F(CrowdSound, ALevelRisesTwoHundredthsAFrameAndFallsFourPercent) {
  const ARENA_CROWD_SOUND_STATE& s = Arena_GetCrowdSoundState();
  for (int32_t f = 0; f < 49; ++f) Arena_SlewCrowdLoopLevel(2, 1.0f);
  EXPECT_NEAR(s.levels[2], 0.98f, 1e-5f);
  Arena_SlewCrowdLoopLevel(2, 1.0f);
  EXPECT_NEAR(s.levels[2], 1.0f, 1e-5f);  // the fiftieth frame (to float rounding)
  Arena_SlewCrowdLoopLevel(2, 0.0f);
  float expect = s.levels[2];
  for (int32_t f = 0; f < 20; ++f) {
    Arena_SlewCrowdLoopLevel(2, 0.0f);
    expect *= 0.96f;
    EXPECT_FLOAT_EQ(s.levels[2], expect);
  }
  EXPECT_GT(s.levels[2], 0.0f);
  // The level reaches the loop as its own, which plays it times its row's
  // scale (the cheer's 0.868).
  Arena_SlewCrowdLoopLevel(0, 0.02f);
  CROWD_LOOP* cheer = s.loops[0];
  EXPECT_FLOAT_EQ(cheer->level_a, 0.02f);
  cheer->Update(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(cheer->parameters[CROWD_LOOP_VOLUME].applied, 0.02f * 0.868f);
}

TEST_F(CrowdSound, FadingOthersEndsThemAndTheFreeThrowSurgeKeepsTheLimitOfTwo) {
  ASSERT_EQ(Arena_RequestCrowdOneShot(CROWD_CHEER_LONG, 0.5f, 0, 0.0f), 1);
  ASSERT_EQ(Arena_RequestCrowdOneShot(CROWD_AWWW, 0.5f, 1, 0.5f), 1);
  const CROWD_ONE_SHOT* first = Arena_GetCrowdSoundState().head;
  EXPECT_EQ(first->fading, 1);
  EXPECT_FLOAT_EQ(first->fade_duration, 1.0f);  // doubled: younger than 0.5 s
  for (int32_t f = 0; f < 70; ++f) Arena_UpdateCrowdAudio(1.0f / 60.0f);
  EXPECT_EQ(ActiveCount(), 1);
  EXPECT_EQ(Arena_GetCrowdSoundState().head->kind, CROWD_AWWW);
  world.excitement = 1.0f;
  Arena_PlayFreeThrowSurge();
  Arena_UpdateCrowdAudio(1.0f);
  Arena_PlayFreeThrowSurge();
  Arena_PlayFreeThrowSurge();
  int32_t surges = 0;
  for (const CROWD_ONE_SHOT* r = Arena_GetCrowdSoundState().head; r; r = r->next) surges += r->kind == CROWD_FTSURGE;
  EXPECT_EQ(surges, 2);
}

// The pool against a simple model: random requests and voice ends never
// give more than two of a kind, never lose or free a record twice, and the
// active list stays in request order.
TEST_F(CrowdSound, ThePoolAgreesWithAModelOverRandomRequestsAndVoiceEnds) {
  RANDOM_GENERATOR r;
  r.Seed(2027);
  struct MODEL_ENTRY {
    const CROWD_ONE_SHOT* record;
    int32_t kind;
  };
  std::vector<MODEL_ENTRY> model;
  world.refused_banks = {57};  // some sweeteners never start
  for (int32_t step = 0; step < 4000; ++step) {
    const uint32_t roll = uint32_t(r.Next());
    if (roll % 3 != 0) {
      const int32_t kind = 1 + int32_t((roll >> 4) % 20);
      const float s = float((roll >> 12) % 100) / 100.0f;
      const int32_t before = ActiveCount();
      const int32_t played = Arena_RequestCrowdOneShot(kind, s, 0, 0.0f);
      ASSERT_EQ(ActiveCount(), before + played);
      if (played) model.push_back({Arena_GetCrowdSoundState().tail, kind});
    } else if (!world.playing.empty()) {
      auto it = world.playing.begin();
      std::advance(it, (roll >> 4) % world.playing.size());
      EndVoice(it->first);
    }
    if (roll % 7 == 0) Arena_UpdateCrowdAudio(0.1f);
    // Drop model entries whose record the pool freed.
    std::vector<const CROWD_ONE_SHOT*> listed;
    std::map<int32_t, int32_t> per_kind;
    for (const CROWD_ONE_SHOT* p = Arena_GetCrowdSoundState().head; p; p = p->next) {
      ASSERT_TRUE(p->main_voice || p->sweetener_voice);
      ASSERT_LE(++per_kind[p->kind], 2) << step;
      ASSERT_EQ(std::count(listed.begin(), listed.end(), p), 0) << step;
      listed.push_back(p);
    }
    std::vector<MODEL_ENTRY> kept;
    for (const MODEL_ENTRY& m : model) {
      const bool voices = std::any_of(world.playing.begin(), world.playing.end(), [&](const auto& v) {
        return reinterpret_cast<CROWD_VOICE>(v.first) == m.record->main_voice ||
               reinterpret_cast<CROWD_VOICE>(v.first) == m.record->sweetener_voice;
      });
      if (voices) kept.push_back(m);
    }
    model = kept;
    ASSERT_EQ(listed.size(), model.size()) << step;
    for (size_t i = 0; i < listed.size(); ++i) {
      ASSERT_EQ(listed[i], model[i].record) << step;
      ASSERT_EQ(listed[i]->kind, model[i].kind) << step;
    }
    ASSERT_LE(listed.size(), size_t(ARENA_CROWD_ONE_SHOTS));
  }
  // The stop frees every record through its voices' ends.
  Arena_StopCrowdAudio();
  EXPECT_EQ(Arena_GetCrowdSoundState().head, nullptr);
  EXPECT_TRUE(world.playing.empty());
  for (int32_t i = 0; i < ARENA_CROWD_ONE_SHOTS; ++i) EXPECT_EQ(Arena_GetCrowdOneShotPool()[i].main_voice, nullptr);
}

TEST_F(CrowdSound, QueriesAnswerTheVenueKindsPackagesAndRecentReactions) {
  char name[40];
  ASSERT_EQ(Arena_GetCrowdIdleLoopPackage(name, sizeof name), 1);
  EXPECT_STREQ(name, "cwdresloop_idle_normal_01.iff");
  EXPECT_EQ(Arena_GetCrowdAudioVenueKind(), 1);
  world.play_type = 5;
  EXPECT_EQ(Arena_GetCrowdAudioVenueKind(), 2);
  ASSERT_EQ(Arena_GetCrowdIdleLoopPackage(name, sizeof name), 1);
  EXPECT_STREQ(name, "cwdresloop_idle_outside_01.iff");
  world.play_type = 3;
  EXPECT_EQ(Arena_GetCrowdAudioVenueKind(), 0);
  EXPECT_EQ(Arena_IsCrowdAudioOff(), 1);
  world.play_type = 0;
  world.time = 100.0f;
  Arena_PlayCrowdOneShotRanged(CROWD_BOO, 0, 0.5f, 0.5f, 0, 0, 0.0f);
  world.time = 103.9f;
  EXPECT_EQ(Arena_IsBooRecent(), 1);
  world.time = 104.0f;
  EXPECT_EQ(Arena_IsBooRecent(), 0);
  int32_t pair[2] = {-1, -1};
  EXPECT_EQ(Arena_PickCrowdIdleStreamPair(7, 0, 5, pair), 0);
  EXPECT_EQ(Arena_PickCrowdIdleStreamPair(8, 0, 5, pair), 1);
  EXPECT_EQ(pair[0], 2);  // 5 mod 2 = 1 over 0..3
  EXPECT_EQ(Arena_PickCrowdIdleStreamPair(8, 1, 1, pair), 1);
  EXPECT_EQ(pair[0], 6);  // 4..7: k = 1 mod 2
  EXPECT_EQ(pair[1], 7);
}

}  // namespace
}  // namespace crowd_sound_test
