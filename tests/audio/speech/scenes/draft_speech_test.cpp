// The draft announcer over the scene package: phrases spread round-robin
// over four channels, the take selectors as data, the announcement's
// fallbacks from the full name to the position, phrases spoken one after
// another with the menu music ducked to silence and back, and the scene's
// soundtrack fade and audio scope running without any voice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/speech/scenes/draft_speech.h"
#include "audio/speech/speech_names.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/general_options.h"
#include "tests/audio/speech/scenes/scene_fixture.h"

namespace draft_speech_test {
namespace {

using scene_fixture::SceneTest;

// Drives the draft announcer frame by frame against a fake clock and a made-up draft, and checks
// which phrases it queues, when it speaks them and what it does to the menu music and soundtrack.
// The announcer asks its questions through the service table, whose stubs answer from the global g
// and log the calls they receive. Tests load a package, start the announcer, queue phrases, then
// call Step, which moves the clock, the announcer and the streams together. The speaking test
// compares the mixed samples with the tone each recording was given.
uint32_t g_ms = 1000;
// Time stands still between steps, so results do not depend on how fast the machine runs.
uint32_t FakeTicks() { return g_ms; }

// The answers the service stubs give and the log of the calls they get. It is global because the
// stubs are lambdas without captures and cannot reach the fixture. SetUp puts the defaults back
// before each test.
struct WORLD {
  int32_t round = 1, pick = 1, age = 21, position = 2, speech_id = 3;
  std::vector<std::string> log;
};
WORLD g;
// Only the addresses are used, as a player and a team that are not null; the stubs never look
// inside.
int g_player = 0, g_team = 0;

class DraftSpeech : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_ms = 1000;
    Util_SetTimerTickSource(&FakeTicks, 1);
    g = WORLD{};
    services = {};
    services.Career_GetDraftRound = [] { return g.round; };
    services.Career_GetDraftPick = [] { return g.pick; };
    services.Career_GetDraftPlayer = []() -> const void* { return &g_player; };
    services.Player_GetAge = [](const void*) { return g.age; };
    services.Player_GetPosition = [](const void*) { return g.position; };
    services.Player_GetSpeechId = [](const void*) { return g.speech_id; };
    services.Arena_GetTeamSpeechNumber = [](const void*) { return 4; };
    services.Career_QueueLipSync = [](uint32_t) { g.log.push_back("lips"); };
    services.ScriptBind_RaiseGameEvent = [](int32_t e) { g.log.push_back("event " + std::to_string(e)); };
    services.Arena_StartCrowdReactions = [] { g.log.push_back("reactions on"); };
    services.Arena_StopCrowdReactions = [] { g.log.push_back("reactions off"); };
    // The real function, not a stub: it lets the menu music bus follow the announcer's duck level.
    services.Audio_GetDraftDuckLevel = Audio_GetDraftDuckLevel;
    Audio_SetServices(&services);
    pool = Audio_GetMusicStreamPool();
    // The pool is emptied for the test, so a stream added later is the only one in it; TearDown
    // puts the old head back.
    saved_head = pool->head;
    pool->head = nullptr;
  }
  void TearDown() override {
    // Ending the scene resumes the soundtrack, so it must come before the stream is closed and
    // taken out of the pool.
    Audio_EndDraftSpeech();
    SEQUENCE_STREAM::Close(&music);
    pool->head = saved_head;
    GameMode_SetMusicLevel(1.0f);
    Util_SetTimerTickSource(nullptr, 0);
    SceneTest::TearDown();
  }
  // One frame of 16 ms. The clock moves first, then the announcer, then the streams it may have
  // started. The mix is interleaved stereo, and the left sample of each pair is kept in mono for
  // the tone checks.
  void Step() {
    g_ms += 16;
    Audio_UpdateDraftSpeech(0.016f);
    const std::vector<float> out = Frame(0.016f);
    for (size_t i = 0; i + 1 < out.size(); i += 2) mono.push_back(out[i]);
  }
  // Load gives lines[n] the tone ToneOf(n), so the index found here is also the number of the
  // recording's tone. It must be called after Load, which drops the lines that were not kept.
  size_t RecordingOf(int32_t set, int32_t line, int32_t variant) const {
    for (size_t n = 0; n < lines.size(); ++n)
      if (lines[n].set == set && lines[n].line == line && lines[n].variant == variant) return n;
    return 0;
  }
  std::vector<float> mono;
  // The (line, take) of every prepared phrase, channel by channel.
  std::vector<std::vector<std::pair<int32_t, int32_t>>> Channels() const {
    // One list per channel, empty ones included, so a comparison also checks where a phrase went.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> out(DRAFT_CHANNELS);
    const DRAFT_SPEECH_PLAYER* p = Audio_GetDraftSpeechPlayer();
    for (int32_t c = 0; c < DRAFT_CHANNELS; ++c)
      for (int32_t i = 0; i < p->prepared[c].count; ++i)
        out[c].push_back({p->prepared[c].segments[i].line_id, p->prepared[c].segments[i].take});
    return out;
  }
  AUDIO_SERVICES services{};
  STREAM_POOL* pool = nullptr;
  SEQUENCE_STREAM* saved_head = nullptr;
  SEQUENCE_STREAM music;
};

TEST(DraftTakes, TheSelectorsGiveTheirTakes) {
  // Ages 19 to 23 give age * 10 + 1, so 19 gives 191; the ages on either side, 18 and 24, fall
  // back to take 1.
  EXPECT_EQ(Audio_GetDraftAgeTake(19), 191);
  EXPECT_EQ(Audio_GetDraftAgeTake(23), 231);
  EXPECT_EQ(Audio_GetDraftAgeTake(24), 1);
  EXPECT_EQ(Audio_GetDraftAgeTake(18), 1);
  EXPECT_EQ(Audio_GetDraftPickTake(1, 5), 51);
  // The second round counts on from 30 picks: (30 + 5) * 10 + 1 = 351.
  EXPECT_EQ(Audio_GetDraftPickTake(2, 5), 351);
  EXPECT_EQ(Audio_GetDraftProspectTake(12), 121);
  // 12 becomes 121 by the same pattern, but 999 comes back unchanged.
  EXPECT_EQ(Audio_GetDraftProspectTake(999), 999);
  EXPECT_EQ(DRAFT_FIRST_NAME_LINE, SCENE_DRAFT_FIRST_NAME_LINE) << "the writer's lines are the announcer's";
  EXPECT_EQ(DRAFT_LAST_NAME_LINE, SCENE_DRAFT_LAST_NAME_LINE);
}

TEST_F(DraftSpeech, FivePhrasesGoToChannelsZeroOneTwoThreeZeroWithTheirSelectedTakes) {
  Load();
  Audio_StartDraftSpeech();
  ASSERT_NE(Audio_GetDraftSpeechPlayer(), nullptr);
  Audio_ResetDraftSpeech();
  g.age = 24;
  g.round = 2;
  g.pick = 5;
  ASSERT_EQ(Audio_QueueDraftLine(100, 0, -1), 1);
  ASSERT_EQ(Audio_QueueDraftLine(163, 0, -1), 1) << "age 24: take 1";
  ASSERT_EQ(Audio_QueueDraftLine(179, 0, -1), 1) << "round 2, pick 5: take 351";
  ASSERT_EQ(Audio_QueueDraftTeamLine(5030, &g_team, 0, -1), 1);
  // A null team is refused and uses up no channel: the next phrase still lands on channel 0, not
  // 1.
  EXPECT_EQ(Audio_QueueDraftTeamLine(5030, nullptr, 0, -1), 0);
  g.age = 21;
  ASSERT_EQ(Audio_QueueDraftLine(161, 0, -1), 1) << "age 21: take 211";
  using LT = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Channels(), (std::vector<LT>{{{100, 1}, {161, 211}}, {{163, 1}}, {{179, 351}}, {{4, 1}}}));
  EXPECT_EQ(Audio_GetDraftSpeechPlayer()->name_hashes[2][0],
            Audio_FormatSpeechLineName(SPEECH_NAME_GENERIC, 179, 0, 0, 351));
}

TEST_F(DraftSpeech, TheAnnouncementFallsBackFromTheFullNameToTheNamesToThePosition) {
  struct CASE {
    const char* what;
    std::function<bool(int32_t)> keep;
    std::vector<std::pair<int32_t, int32_t>> phrases;
  };
  const std::vector<CASE> cases = {
      {"full name", nullptr, {{3, 1}}},
      {"first and last name", [](int32_t s) { return s != SCENE_SET_DRAFT_PLAYERS; },
       {{DRAFT_FIRST_NAME_LINE, 3}, {DRAFT_LAST_NAME_LINE, 3}}},
      {"position with the age take",
       [](int32_t s) { return s != SCENE_SET_DRAFT_PLAYERS && s != SCENE_SET_DRAFT_NAMES; }, {{163, 211}}},
  };
  for (const CASE& c : cases) {
    // Load cuts lines down to the sets it kept, so each case starts again from the full list.
    lines = SceneSpeech_Lines();
    // The package of the case before is still loaded under the same hash and has to go first.
    if (context.IsLinked()) Util_UnloadContextByHash(scene_fixture::kContext);
    Load(c.keep);
    Audio_StartDraftSpeech();
    Audio_ResetDraftSpeech();
    ASSERT_EQ(Audio_AnnounceDraftPlayer(&g_player, 0, -1), 1) << c.what;
    std::vector<std::pair<int32_t, int32_t>> got;
    for (const auto& channel : Channels())
      for (const auto& phrase : channel) got.push_back(phrase);
    EXPECT_EQ(got, c.phrases) << c.what;
    g.position = 7;
    // Runs in the last case alone, where both name sets are gone: position 7 has no phrase to fall
    // back on, so nothing is queued and the result is 0.
    if (c.keep && !c.keep(SCENE_SET_DRAFT_NAMES)) EXPECT_EQ(Audio_AnnounceDraftPlayer(&g_player, 0, -1), 0) << c.what;
    g.position = 2;
    // The announcer lets go before the next pass unloads the package it speaks from.
    Audio_EndDraftSpeech();
  }
}

TEST_F(DraftSpeech, PhrasesSpeakInTurnWithTheMenuMusicDuckedAndTheirEventsRaised) {
  Load();
  Audio_StartDraftSpeech();
  Audio_ResetDraftSpeech();
  ASSERT_EQ(Audio_QueueDraftLine(100, 0, -1), 1);
  // The event belongs to the phrase queued last. In the log 500 follows the first "lips", the
  // middle phrase has no event, and 501 follows the third.
  Audio_SetDraftPhraseEvent(500);
  ASSERT_EQ(Audio_QueueDraftPlayerLine(5011, 3, 0, -1), 1);
  ASSERT_EQ(Audio_QueueDraftLine(101, 0, -1), 1);
  Audio_SetDraftPhraseEvent(501);
  // Raised after everything else, once the last phrase and its own event are done.
  Audio_SetDraftPendingEvent(600);
  Audio_StartDraftLines(nullptr, nullptr);
  std::vector<float> duck;
  // At least 10 frames run whatever the announcer reports, and the cap of 200 turns one that never
  // finishes into a failure, not a hang.
  for (int f = 0; f < 200 && (Audio_IsDraftSpeaking() || f < 10); ++f) {
    Step();
    Audio_UpdateMixBuses(1.0f / 60.0f);
    duck.push_back(Audio_GetBusLevel(Audio_GetMenuMusicBus(), 1.0f));
  }
  EXPECT_FALSE(Audio_IsDraftSpeaking());
  EXPECT_EQ(g.log, (std::vector<std::string>{"reactions on", "lips", "event 500", "lips", "lips", "event 501",
                                             "event 600"}));
  // Down to 0 within half a second of the first phrase, then back.
  ASSERT_GT(duck.size(), 40u);
  // Index 33 is the 34th step, 0.544 s in, just past the half second; index 10 is 0.176 s in,
  // still on the way down.
  EXPECT_NEAR(duck[33], 0.0f, 0.02f);
  EXPECT_GT(duck[10], 0.3f) << "a ramp, not a cut";
  // Another 0.64 s for the ramp back up.
  for (int f = 0; f < 40; ++f) Step();
  Audio_UpdateMixBuses(1.0f / 60.0f);
  EXPECT_NEAR(Audio_GetBusLevel(Audio_GetMenuMusicBus(), 1.0f), 1.0f, 1e-5);
  // In the mix, on their three channels, one after another: three
  // stretches of 0.2 s, none over another.
  const auto runs = scene_fixture::SoundingRuns(mono);
  // Phrases that overlapped or touched would merge into one stretch, so a count of three shows the
  // gaps between them.
  ASSERT_EQ(runs.size(), 3u);
  for (const auto& r : runs) EXPECT_NEAR(double(r.second - r.first) / 48000.0, 0.2, 0.03);
  for (size_t k = 0; k < 3; ++k) {
    const size_t recording = k == 0   ? RecordingOf(SCENE_SET_DRAFT_PHRASES, 100, 0)
                             : k == 1 ? RecordingOf(SCENE_SET_DRAFT_PLAYERS, 5011, 3)
                                      : RecordingOf(SCENE_SET_DRAFT_PHRASES, 101, 0);
    // Measures 0.1 s starting 10 ms into the stretch, well inside a recording of 0.2 s and clear
    // of its edges.
    EXPECT_GT(scene_fixture::ToneLevel(mono, runs[k].first + 480, 4800, scene_fixture::ToneOf(recording), 48000), 0.05)
        << "stretch " << k << " is phrase " << k;
  }
}

TEST_F(DraftSpeech, WithoutAnySetThePlayerGoesAtOnceAndTheSceneAudioStillRuns) {
  // Keeps just the sets numbered below the draft phrases, so the announcer finds none of its own.
  Load([](int32_t set) { return set < SCENE_SET_DRAFT_PHRASES; });
  static const AUDIO_STREAM_FORMAT mono = {1, SCENE_SPEECH_RATE, 0, 1};
  ASSERT_TRUE(SEQUENCE_STREAM::Init(&music, -1, &mono, 0, u"MusicPlayer"));
  SEQUENCE_STREAM::SetVolume(&music, 0.6f);
  STREAM_POOL::Add(pool, &music);
  GameMode_SetMusicLevel(0.9f);
  Audio_StartDraftSpeech();
  EXPECT_EQ(Audio_GetDraftSpeechPlayer(), nullptr);
  EXPECT_EQ(Audio_QueueDraftLine(100, 0, -1), 0);
  EXPECT_EQ(g.log, (std::vector<std::string>{"reactions on"}));
  // 70 steps are 1.12 s, long enough for the fade to finish and pause the stream.
  for (int f = 0; f < 70; ++f) Step();
  EXPECT_TRUE(SEQUENCE_STREAM::IsPaused(&music));
  EXPECT_FLOAT_EQ(GameMode_GetMusicLevel(), 0.0f);
  Audio_EndDraftSpeech();
  EXPECT_FALSE(SEQUENCE_STREAM::IsPaused(&music));
  // The music level is back at once, while the stream's volume needs the steps below to fade up to
  // 0.6.
  EXPECT_FLOAT_EQ(GameMode_GetMusicLevel(), 0.9f);
  for (int f = 0; f < 70; ++f) Step();
  EXPECT_NEAR(music.volume, 0.6f, 1e-5);
  EXPECT_EQ(g.log.back(), "reactions off");
}

// An end during the opening fade: the fade's end pauses the soundtrack and
// the end plays it again before fading it back.
TEST_F(DraftSpeech, AnEndDuringTheOpeningFadeLeavesTheSoundtrackPlaying) {
  Load();
  static const AUDIO_STREAM_FORMAT mono = {1, SCENE_SPEECH_RATE, 0, 1};
  ASSERT_TRUE(SEQUENCE_STREAM::Init(&music, -1, &mono, 0, u"MusicPlayer"));
  SEQUENCE_STREAM::SetVolume(&music, 0.6f);
  STREAM_POOL::Add(pool, &music);
  Audio_StartDraftSpeech();
  // 0.32 s, with the opening fade still under way.
  for (int f = 0; f < 20; ++f) Step();
  Audio_EndDraftSpeech();
  EXPECT_EQ(Audio_GetDraftSpeechPlayer(), nullptr);
  EXPECT_FALSE(SEQUENCE_STREAM::IsPaused(&music));
  for (int f = 0; f < 70; ++f) Step();
  EXPECT_NEAR(music.volume, 0.6f, 1e-5);
}

}  // namespace
}  // namespace draft_speech_test
