// The public address over a real sequence stream and the platform mixer:
// a line queued by its native is heard; names fall back to the jersey
// line; mode-1 chants pick among a number's variants; side variants.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_system.h"
#include "engine/math/random.h"
#include "engine/memory/main_heap.h"
#include "engine/thread/async_thread.h"
#include "presentation/arena/audio/public_address.h"
#include "tests/audio/voice/voice_fixture.h"

namespace public_address_test {
namespace {

constexpr uint32_t kRate = 24000;
const AUDIO_STREAM_FORMAT kMono = {1, kRate, 0, 1};
const AUDIO_BUFFER_OWNER kOwner = {0.25f, kMono};
int16_t g_tone[kRate / 4];

// Lines held as (line, variant, number); each is a resident 0.25 s tone.
class LineTable final : public SPEECH_LOOKUP {
 public:
  std::set<std::tuple<int32_t, int32_t, int32_t>> held;
  int32_t GetLine(int32_t line, int32_t variant, int32_t number, SPEECH_LINE_REF* out) override {
    if (!held.count({line, variant, number})) return 0;
    if (out) {
      *out = {};
      out->kind = SPEECH_LINE_RESIDENT;
      out->owner = &kOwner;
      out->data = g_tone;
      out->size = sizeof g_tone;
    }
    return 1;
  }
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  // The numbers held of a (line, variant), ascending, as a 16-bit list.
  int32_t GetTakes(int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) override {
    list.clear();
    for (const auto& h : held)
      if (std::get<0>(h) == line && std::get<1>(h) == variant) {
        list.push_back(uint8_t(std::get<2>(h)));
        list.push_back(uint8_t(std::get<2>(h) >> 8));
      }
    if (list.empty()) return 0;
    *out = SPEECH_TAKE_RECORD{};
    out->count = uint16_t(list.size() / 2);
    out->list = list.data();
    return 1;
  }
  int32_t GetKeyValue(uint32_t) override { return 0; }
  int32_t GetCount() override { return int32_t(held.size()); }
  std::vector<uint8_t> list;
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
};

struct PLAYER {
  int32_t first = -1, last = -1, jersey = 0, pa_number = 0;
};
struct WORLD {
  PLAYER player;
  int32_t event_home = 1;
  RANDOM_GENERATOR random;
};
WORLD world;

class PublicAddress : public voice_fixture::VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    for (size_t i = 0; i < std::size(g_tone); ++i) g_tone[i] = int16_t(8000.0 * std::sin(0.1 * double(i)));
    world = WORLD{};
    world.random.Seed(5);
    ARENA_PA_SERVICES s;
    s.subject_category = [](int32_t subject) { return subject == 300 ? 0 : subject == 40 ? 2 : -1; };
    s.subject_player = [](int32_t subject) -> const void* { return subject == 300 ? &world.player : nullptr; };
    s.subject_team_pa_id = [](int32_t) { return 77; };
    s.player_pa_name = [](const void* p, int32_t first) {
      return first ? static_cast<const PLAYER*>(p)->first : static_cast<const PLAYER*>(p)->last;
    };
    s.player_jersey = [](const void* p) { return static_cast<const PLAYER*>(p)->jersey; };
    s.player_pa_number = [](const void* p) { return static_cast<const PLAYER*>(p)->pa_number; };
    s.event_side_is_home = [] { return world.event_home; };
    s.random = [] { return uint32_t(world.random.Next()); };
    Arena_SetPAServices(&s);
    Audio_GetOwnSpeechLookup(ARENA_PA_LOOKUP)->AddChild(&pa);
    Audio_GetOwnSpeechLookup(ARENA_PA_NAMES_LOOKUP)->AddChild(&names);
    Arena_StartPAChannel(&kMono);
    Arena_StartPAChantChannel(&kMono);
    Arena_ClearPALog();
  }
  void TearDown() override {
    Arena_StopPAChannels();
    Audio_GetOwnSpeechLookup(ARENA_PA_LOOKUP)->UnlinkAll();
    Audio_GetOwnSpeechLookup(ARENA_PA_NAMES_LOOKUP)->UnlinkAll();
    Arena_SetPAServices(nullptr);
    VoiceTest::TearDown();
  }
  // One frame of the PA and the mixer; the peak of what was rendered.
  float Frame(float dt = 1.0f / 60.0f) {
    Arena_UpdatePAQueue(dt);
    Arena_UpdatePAChantQueue(dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    Service(dt);
    float peak = 0.0f;
    for (float v : Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)))) peak = std::max(peak, std::fabs(v));
    return peak;
  }
  const ARENA_PA_REQUEST& Last() const {
    const ARENA_PA_LOG& log = Arena_GetPALog();
    return log.requests[(log.count - 1) % 64];
  }
  LineTable pa, names;
};

TEST_F(PublicAddress, ALineQueuedByItsNativeIsHeardOnThePaBus) {
  ASSERT_EQ(Arena_IsPAActive(), 1);
  float quiet = 0.0f;
  for (int32_t f = 0; f < 10; ++f) quiet = std::max(quiet, Frame());
  EXPECT_EQ(quiet, 0.0f);
  pa.held.insert({5001, 0, 3});
  ASSERT_EQ(Arena_ScriptPlayPALine(5001, 1), 1);
  ASSERT_EQ(Arena_GetPALog().count, 1);
  EXPECT_EQ(Last().line, 5001);
  EXPECT_EQ(Last().number, 3);
  float heard = 0.0f;
  for (int32_t f = 0; f < 30; ++f) heard = std::max(heard, Frame());
  EXPECT_GT(heard, 0.01f);
  // A line the lookup does not hold asks nothing.
  EXPECT_EQ(Arena_ScriptPlayPALine(5002, 1), 0);
  EXPECT_EQ(Arena_GetPALog().count, 1);
}

// What the breaks and the ceremonies ask of the PA: a line is pending while
// it is heard; stopped, it falls silent at once and nothing is pending, and
// the channel still speaks the next line.
TEST_F(PublicAddress, StoppedSpeechFallsSilentAndTheNextLineIsHeard) {
  EXPECT_EQ(Arena_IsPaSpeechPending(), 0);
  pa.held.insert({5001, 0, 3});
  ASSERT_EQ(Arena_ScriptPlayPALine(5001, 1), 1);
  float heard = 0.0f;
  for (int32_t f = 0; f < 10; ++f) heard = std::max(heard, Frame());
  ASSERT_GT(heard, 0.01f);
  EXPECT_EQ(Arena_IsPaSpeechPending(), 1);
  Arena_StopPaSpeech();
  Frame();
  float after = 0.0f;
  for (int32_t f = 0; f < 10; ++f) after = std::max(after, Frame());
  EXPECT_EQ(after, 0.0f);
  EXPECT_EQ(Arena_IsPaSpeechPending(), 0);
  EXPECT_EQ(Arena_IsPAActive(), 1);
  ASSERT_EQ(Arena_ScriptPlayPALine(5001, 1), 1);
  heard = 0.0f;
  for (int32_t f = 0; f < 10; ++f) heard = std::max(heard, Frame());
  EXPECT_GT(heard, 0.01f);
}

TEST_F(PublicAddress, APlayerWithoutAPaNameIsCalledByTheJerseyNumberLine) {
  world.player.jersey = 123;  // 123 mod 100 = 23
  ASSERT_EQ(Arena_ScriptCallLastName(300, 2), 1);
  EXPECT_EQ(Last().lookup, ARENA_PA_NAMES_LOOKUP);
  EXPECT_EQ(Last().line, 9023);
  EXPECT_EQ(Last().variant, 14);
  // With both names recorded, a full name calls first then last.
  world.player.first = 610;
  world.player.last = 611;
  names.held = {{610, 12, 0}, {611, 12, 0}};
  ASSERT_EQ(Arena_ScriptCallFullName(300, 1), 1);
  const ARENA_PA_LOG& log = Arena_GetPALog();
  EXPECT_EQ(log.requests[(log.count - 2) % 64].line, 610);
  EXPECT_EQ(Last().line, 611);
  // A team subject is called by its team id.
  ASSERT_EQ(Arena_ScriptCallFirstName(40, 0), 1);
  EXPECT_EQ(Last().line, 77);
}

// The scorer's callout: the match player with the id is called by his last
// name (here the jersey line, heard on the PA); an id no match player has,
// or a blocked presentation, asks nothing.
TEST_F(PublicAddress, TheScorersCalloutNamesTheMatchPlayerWithTheId) {
  static int32_t blocked = 0;
  blocked = 0;
  ARENA_PA_SERVICES s = Arena_GetPAServices();
  s.player_by_id = [](uint16_t id) -> const void* { return id == 4242 ? &world.player : nullptr; };
  s.presentation_blocked = [] { return blocked; };
  Arena_SetPAServices(&s);
  world.player.jersey = 7;
  names.held = {{9007, 14, 0}};
  Audio_PlayPlayerCallout(4242);
  ASSERT_EQ(Arena_GetPALog().count, 1);
  EXPECT_EQ(Last().lookup, ARENA_PA_NAMES_LOOKUP);
  EXPECT_EQ(Last().line, 9007);
  EXPECT_EQ(Last().number, 0);
  EXPECT_EQ(Last().variant, 14);
  float heard = 0.0f;
  for (int32_t f = 0; f < 30; ++f) heard = std::max(heard, Frame());
  EXPECT_GT(heard, 0.01f);
  Audio_PlayPlayerCallout(4243);
  blocked = 1;
  Audio_PlayPlayerCallout(4242);
  EXPECT_EQ(Arena_GetPALog().count, 1);
}

TEST_F(PublicAddress, AModeOneChantPicksAmongTheNumbersVariants) {
  world.player.pa_number = 17;
  for (int32_t n : {17, 10017, 30017}) pa.held.insert({6100, 0, n});
  std::set<int32_t> picked;
  for (int32_t i = 0; i < 40; ++i) {
    ASSERT_EQ(Arena_ScriptPlayPAChant(6100, 300, 0.8f, 0.0f, 0.0f, 0, 1), 1);
    EXPECT_EQ(Last().channel, 1);
    picked.insert(Last().number);
  }
  EXPECT_EQ(picked, (std::set<int32_t>{17, 10017, 30017}));
  // Mode 0 places the chant: sends by its depth, balance and side.
  ASSERT_EQ(Arena_ScriptPlayPAChant(6100, 300, 2.0f, 1.0f, -0.5f, 0, 0), 1);
  const ARENA_PA_CHANT_PLACEMENT& p = Arena_GetPAChantPlacement();
  EXPECT_FLOAT_EQ(p.volume, 1.0f);
  EXPECT_FLOAT_EQ(p.sends[1], 0.25f);
  EXPECT_FLOAT_EQ(p.sends[2], 0.75f);
  EXPECT_FLOAT_EQ(p.side, 1.0f);
  // A missing line in mode 1 falls back to 999.
  pa.held.insert({6101, 0, 999});
  ASSERT_EQ(Arena_ScriptPlayPAChant(6101, 300, 1.0f, 0.0f, 0.0f, 0, 1), 1);
  EXPECT_EQ(Last().number, 999);
  EXPECT_EQ(Arena_ScriptPlayPAChant(6101, 300, 1.0f, 0.0f, 0.0f, 0, 0), 0);
}

TEST_F(PublicAddress, SideVariantsSpecialIdsAndTheFallbackQuery) {
  struct CASE {
    int32_t line, event_home, variant;
  } cases[] = {{3013, 1, 1}, {3013, 0, 0}, {3018, 1, 0}, {3018, 0, 1}, {3061, 0, 1}, {3100, 1, 0}};
  for (const CASE& c : cases) {
    world.event_home = c.event_home;
    EXPECT_EQ(Arena_GetLineTeamVariant(c.line), c.variant) << c.line;
  }
  EXPECT_EQ(Arena_IsPASpecialLine(37000), 1);
  EXPECT_EQ(Arena_IsPASpecialLine(44597), 1);
  EXPECT_EQ(Arena_IsPASpecialLine(44227), 0);
  EXPECT_EQ(ARENA_PA_SPECIAL_LINE_IDS[ARENA_PA_SPECIAL_LINES - 1], 44597);
  // Without a composing function a special id is not found.
  pa.held.insert({37000, 0, 1});
  EXPECT_EQ(Arena_ScriptPlayPALine(37000, 1), 0);
  // The fallback query: the other variant, then the first variant's 999.
  pa.held.insert({7000, 1, 4});
  int32_t variant = 0, number = 4;
  ASSERT_EQ(Arena_QueryPALineWithFallback(Audio_GetSpeechLookup(ARENA_PA_LOOKUP), 7000, &variant, &number), 1);
  EXPECT_EQ(variant, 1);
  pa.held.insert({7001, 0, 999});
  variant = 1;
  number = 2;
  ASSERT_EQ(Arena_QueryPALineWithFallback(Audio_GetSpeechLookup(ARENA_PA_LOOKUP), 7001, &variant, &number), 1);
  EXPECT_EQ(variant, 0);
  EXPECT_EQ(number, 999);
  EXPECT_EQ(Arena_GetPlayerPAName(0x00ABCD00u), 0xBCD);
}

TEST_F(PublicAddress, HistoricRosterAndOtherNonLeagueGamesKeepThePaChannelClosed) {
  static int32_t play_type = 0;
  ARENA_PA_SERVICES s;
  s.play_type = [] { return play_type; };
  Arena_SetPAServices(&s);
  for (int32_t p : {3, 4, 5, 6}) {
    play_type = p;
    Arena_StopPAChannels();
    Arena_StartPAChannel(&kMono);
    EXPECT_EQ(Arena_IsPAActive(), 0) << p;
    EXPECT_EQ(Arena_ScriptPlayPALine(5001, 1), 0) << p;
  }
  play_type = 0;
  Arena_StartPAChannel(&kMono);
  EXPECT_EQ(Arena_IsPAActive(), 1);
}

TEST_F(PublicAddress, AnotherCourtPlayerIsPickedUniformlyAndNeverTheShooter) {
  static PLAYER court[6];
  ARENA_PA_SERVICES s;
  s.court_player = [](const void*, int32_t slot) -> const void* { return slot == 4 ? nullptr : &court[slot]; };
  s.random = [] { return uint32_t(world.random.Next()); };
  Arena_SetPAServices(&s);
  int32_t counts[6] = {};
  for (int32_t i = 0; i < 3000; ++i) {
    const void* p = Arena_PickOtherCourtPlayer(&court, &court[2]);
    ASSERT_NE(p, nullptr);
    ++counts[static_cast<const PLAYER*>(p) - court];
  }
  EXPECT_EQ(counts[2], 0);  // the given player
  EXPECT_EQ(counts[4], 0);  // an empty slot
  for (int32_t slot : {1, 3, 5}) EXPECT_NEAR(counts[slot], 1000, 120) << slot;
}

}  // namespace
}  // namespace public_address_test
