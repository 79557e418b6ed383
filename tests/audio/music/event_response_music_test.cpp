// The arena music over a music lookup whose every known key plays one
// second of the stream world's bank: the event table and its cue groups,
// protected events, a request deferred behind its fade, the stop request,
// a two-channel transition started in one frame, the chant variant, the
// natives' pans, and the front end's reset and shutdown of the music and
// the crowd reactions.
#include "audio/music/event_response_music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "audio/crowd/crowd_reactions.h"
#include "audio/events/event_response.h"
#include "audio/mix/mix_buses.h"
#include "audio/music/music_player.h"
#include "audio/speech/speech_lookup.h"
#include "tests/audio/crowd/stream_world.h"

namespace event_response_music_test {

using stream_world::kBank;

// Sends requests to the one shared event music object, directly through Respond or through the
// script natives, and follows them in its public state: the last event, the response on each
// channel, the pending response, the stopping flags and the streams. A fake lookup turns a known
// event key into a range of the test bank, so a request leads to a real stream without real music
// data. Time passes only when a test runs the music update and then a stream frame. Since the
// music object outlives a test, each test that shuts it down starts it again before leaving.
std::string Narrow(const char16_t* text) {
  std::string out;
  // A null name yields an empty string, so a missing event fails its comparison instead of
  // crashing. The plain cast suits names made of ASCII characters.
  for (; text && *text; ++text) out.push_back(char(*text));
  return out;
}

// Keys of events 0..17 and the promo's 404 answer; the line of a key is a second of the bank.
class FAKE_LOOKUP final : public SPEECH_LOOKUP {
 public:
  // Searches backwards from key to event by hashing each candidate. Unknown keys give -1, because
  // 0 is itself a valid event.
  static int32_t EventOf(uint32_t key) {
    for (int32_t e = 0; e <= 17; ++e)
      if (Audio_GetMusicEventKey(e) == key) return e;
    return Audio_GetMusicEventKey(MUSIC_EVENT_SGP_MUSIC) == key ? MUSIC_EVENT_SGP_MUSIC : -1;
  }
  int32_t GetIndexedLine(uint32_t key, int32_t index, int32_t, int32_t, SPEECH_LINE_REF* out) override {
    const int32_t e = EventOf(key);
    // Each known key has a single line at index 0. Anything else returns 0 and leaves the caller's
    // record untouched.
    if (e < 0 || index != 0) return 0;
    const AUDIO_STREAM_RANGE r = stream_world::Range(e);
    *out = SPEECH_LINE_REF{};
    // The record was cleared just before, so fields not set here read as zero.
    out->kind = SPEECH_LINE_STREAMED;
    out->source = r.source;
    out->start = r.start;
    out->end = r.end;
    out->seconds = r.seconds;
    return 1;
  }
  // The pick is fixed at 0, the one index GetIndexedLine accepts, which keeps the tests free of
  // random choice.
  int32_t PickIndex(uint32_t key, int32_t* index, int32_t, int32_t, int32_t) override {
    if (EventOf(key) < 0) return 0;
    *index = 0;
    return 1;
  }
  int32_t GetKeyValue(uint32_t key) override { return EventOf(key); }
  // Lookups by line or category find nothing, so music can come only from the keyed path above.
  int32_t GetLine(int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return &kBank; }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetCount() override { return 18; }
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
};

TEST(MusicEvents, NamesKeysAndCueGroups) {
  EXPECT_EQ(Narrow(Audio_GetMusicEventName(0)), "E_MAC_CHT");
  EXPECT_EQ(Narrow(Audio_GetMusicEventName(13)), "E_MAC_Intro");
  EXPECT_EQ(Narrow(Audio_GetMusicEventName(830)), "E_MAC_GPVin_LateTimeEra_Jumpball");
  EXPECT_EQ(Narrow(Audio_GetMusicEventName(852)), "E_MAC_DLC1ExtraSlot");
  EXPECT_EQ(Audio_GetMusicEventName(853), nullptr);
  std::set<uint32_t> keys;
  for (int32_t e = 0; e < MUSIC_EVENT_COUNT; ++e) {
    // Searching backwards from position 0 can match only at the start, so this tests for the
    // prefix.
    ASSERT_EQ(Narrow(Audio_GetMusicEventName(e)).rfind("E_MAC_", 0), 0u) << e;
    // A set drops duplicates, so its size equals the event count only if no two names share a key.
    keys.insert(Audio_GetMusicEventKey(e));
  }
  EXPECT_EQ(keys.size(), size_t(MUSIC_EVENT_COUNT)) << "every event its own key";
  // The key is the hash of the name without its "E_MAC_" prefix.
  EXPECT_EQ(Audio_GetMusicEventKey(0), Util_HashWideString(u"CHT", KZHASH_NO_LIMIT));
  struct CASE {
    int32_t event, group;
  };
  // Events 13 and 4 belong to no group, which is reported as 0; real groups count from 1.
  for (const CASE c : {CASE{9, 1}, CASE{512, 1}, CASE{540, 1}, CASE{830, 1}, CASE{1, 2}, CASE{15, 2}, CASE{842, 2},
                       CASE{2, 3}, CASE{3, 4}, CASE{11, 5}, CASE{12, 6}, CASE{8, 7}, CASE{256, 7}, CASE{17, 8},
                       CASE{252, 11}, CASE{6, 12}, CASE{5, 13}, CASE{403, 13}, CASE{13, 0}, CASE{4, 0}})
    EXPECT_EQ(Audio_GetMusicCueGroup(c.event), c.group) << c.event;
  // Primary, range and list: the Part's sizes.
  const int32_t sizes[MUSIC_CUE_GROUPS + 1] = {0, 1 + 29 + 8, 1 + 2 + 5, 91, 85, 153, 106, 2, 1, 32, 33, 1, 1, 2};
  for (int32_t g = 1; g <= MUSIC_CUE_GROUPS; ++g) {
    // With no buffer the call only counts. The list is fetched into 200 places below, enough for
    // the largest group of 153.
    EXPECT_EQ(Audio_GetMusicCueGroupEvents(g, nullptr, 0), sizes[g]) << g;
    int32_t events[200];
    const int32_t n = Audio_GetMusicCueGroupEvents(g, events, 200);
    // Checks the opposite direction: each event a group lists must name that same group as its
    // own.
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(Audio_GetMusicCueGroup(events[i]), g) << g << " " << events[i];
  }
}

// Starts the shared music object over the fake lookup for each test and shuts it down afterwards,
// with helpers that advance time and look at a channel.
class EventMusic : public stream_world::StreamWorld {
 protected:
  void SetUp() override {
    StreamWorld::SetUp();
    Audio_InitMixBuses();
    Audio_InitMusicPlayer();
    // The services are plain callbacks without captures, so the chant number they return has to be
    // a static member.
    services.Team_GetChantNumber = [](const void*) { return chant; };
    // The address of chant only stands in for a team; the chant callback ignores its argument.
    services.Match_GetHomeTeam = []() -> const void* { return &chant; };
    Audio_SetServices(&services);
    Audio_GetOwnSpeechLookup(MUSIC_LOOKUP)->AddChild(&lookup);
    // Buses, player, services and lookup are all in place before the start, so the first request
    // can already resolve its event and its bus.
    music().Start(-1);
    ASSERT_EQ(music().started, 1);
  }
  void TearDown() override {
    // The music stops before its lookup is unlinked, and the unlinking comes before the fixture
    // that owns the lookup is destroyed.
    music().Shutdown();
    Audio_GetOwnSpeechLookup(MUSIC_LOOKUP)->UnlinkAll();
    Audio_ShutdownMusicPlayer();
    StreamWorld::TearDown();
  }
  static EVENTRESPONSE_MUSIC& music() { return Audio_GetEventMusic(); }
  void Frames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      // The music update runs before the frame, so a stream it starts or releases can be heard in
      // that same frame.
      music().Update(1.0f / 60.0f);
      Frame();
    }
  }
  bool Busy(int32_t c) { return SEQUENCE_STREAM::IsBusy(&music().streams[c]) != 0; }
  static inline int32_t chant = 3;
  FAKE_LOOKUP lookup;
};

TEST_F(EventMusic, TheIntroIsProtectedFromAnUnforcedRequestAndAForcedOnePlays) {
  // Setting the last event by hand is enough to raise the protection. No stream is busy here, so
  // the refusal depends on that field and not on a playing intro.
  music().last_event = MUSIC_EVENT_INTRO;
  music().Respond(MUSIC_EVENT_TIPOFF, 0);
  EXPECT_EQ(music().last_event, MUSIC_EVENT_INTRO);
  EXPECT_FALSE(Busy(0));
  // The second argument forces the request past the protection.
  music().Respond(MUSIC_EVENT_TIPOFF, 1);
  EXPECT_EQ(music().last_event, MUSIC_EVENT_TIPOFF);
  EXPECT_EQ(music().current_response[0], MUSIC_EVENT_TIPOFF);
  EXPECT_TRUE(Busy(0));
  EXPECT_EQ(music().stream_channels[0].chain, Audio_GetArenaMusicBBus()) << "without a volume: ArenaMusicB";
  EXPECT_EQ(Audio_ScriptIsMusicPlaying(), 1);
  // Out of range: ignored.
  Audio_ScriptPlayMusic(MUSIC_EVENT_NONE, 1, 0, 0, 0, 0, 1, 0);
  EXPECT_EQ(music().last_event, MUSIC_EVENT_TIPOFF);
}

TEST_F(EventMusic, ARequestWithAFadeWaitsForTheFadeThenPlays) {
  music().Respond(MUSIC_EVENT_TIPOFF, 0);
  Frames(5);
  ASSERT_TRUE(Busy(0));
  // The 1.5 s fade takes 90 frames. After 60 a straight ramp from full volume would be at one
  // third, under the 0.5 checked below; after 100 it is over and the waiting request has started.
  Audio_ScriptPlayMusic(MUSIC_EVENT_HOME_UP_COURT, 0, 1.5f, 0, 0.0f, 1, 0.7f, 0);
  Frames(60);  // one second in: still the tip-off, fading
  EXPECT_EQ(music().last_event, MUSIC_EVENT_TIPOFF);
  EXPECT_LT(music().streams[0].volume, 0.5f);
  Frames(40);
  EXPECT_EQ(music().last_event, MUSIC_EVENT_HOME_UP_COURT) << "played once the fade completed";
  EXPECT_TRUE(Busy(0));
  EXPECT_EQ(music().stream_channels[0].chain, Audio_GetCrowd1Bus()) << "with a volume: Crowd1";
  EXPECT_FLOAT_EQ(music().stream_channels[0].volume, 0.7f);
}

TEST_F(EventMusic, EventZeroStopsThePlayingMusicOverEightTenthsOfASecond) {
  music().Respond(MUSIC_EVENT_TIPOFF, 0);
  Frames(5);
  music().Respond(MUSIC_EVENT_CHT, 0);
  EXPECT_EQ(music().stopping[0], 1);
  // Here 0 is the stop request itself waiting for the fade; an empty slot would hold -1.
  EXPECT_EQ(music().pending_response, 0);
  // 0.8 s is 48 frames, so 42 frames fall before the end and the 54 reached below fall after it.
  Frames(42);  // 0.7 s
  EXPECT_TRUE(Busy(0));
  Frames(12);
  EXPECT_FALSE(Busy(0));
  EXPECT_EQ(music().current_response[0], -1);
  // With nothing playing it does nothing.
  music().Respond(MUSIC_EVENT_CHT, 0);
  EXPECT_EQ(music().stopping[0], 0);
}

TEST_F(EventMusic, ATransitionFromSilenceStartsBothChannelsInOneFrame) {
  Audio_ScriptTransitionMusic(MUSIC_EVENT_TIPOFF, MUSIC_EVENT_HOME_UP_COURT, 0, 1.0f, 0.8f, 0.5f, 1.0f, 0.6f);
  EXPECT_FLOAT_EQ(music().transition_levels[2], 0.75f) << "pan 0.5 of -1..1 stored as 0.75";
  EXPECT_EQ(music().transition_armed, 1) << "both silent: started at once";
  // -1 means not started yet. The loop ends once both channels have a frame number, or after 60
  // frames.
  int32_t frame_started[2] = {-1, -1};
  for (int32_t f = 0; f < 60 && (frame_started[0] < 0 || frame_started[1] < 0); ++f) {
    Frames(1);
    for (int32_t c = 0; c < 2; ++c)
      if (frame_started[c] < 0 && Busy(c) && !music().streams[c].held) frame_started[c] = f;
  }
  // Needed before the comparison, since two channels that never started would both hold -1 and
  // look equal.
  ASSERT_GE(frame_started[0], 0);
  EXPECT_EQ(frame_started[0], frame_started[1]);
  EXPECT_EQ(music().transition_playing, 1);
  EXPECT_FLOAT_EQ(music().stream_channels[0].volume, 0.8f);
  EXPECT_FLOAT_EQ(music().stream_channels[1].volume, 0.6f);
  // Both channels were given a volume, yet they use different buses: the second goes to
  // ArenaMusicB and the first to Crowd1.
  EXPECT_EQ(music().stream_channels[1].chain, Audio_GetArenaMusicBBus());
  EXPECT_EQ(music().stream_channels[0].chain, Audio_GetCrowd1Bus());
  // Both lines end: the transition is over and the music stopped.
  Frames(90);
  // 90 frames are 1.5 s, longer than the one-second lines, so both have run out by themselves.
  EXPECT_EQ(music().transition_playing, 0);
  EXPECT_FALSE(Busy(0));
  EXPECT_FALSE(Busy(1));
}

// The promo's music: event 404 is taken on the soundtrack's stream but
// held, silent, until the promo starts it; the intro's protection does not
// hold it back. The event level is set at once.
TEST_F(EventMusic, ThePromosEventIsHeldOnTheSecondaryStreamUntilThePromoMusicStarts) {
  // The soundtrack's stream, opened on the world's bank as its own bank
  // would open it (the player closes it at its shutdown).
  SEQUENCE_STREAM* soundtrack = Audio_GetMusicStreamPool()->head;
  ASSERT_NE(soundtrack, nullptr);
  ASSERT_TRUE(SEQUENCE_STREAM::Init(soundtrack, -1, &kBank.stream_format, 0, u"MusicPlayer"));
  // The user's soundtrack volume at 0: the arena's music is heard.
  services.GameMode_GetAudioVolume = [](int32_t index) { return index == 5 ? 0.0f : 1.0f; };
  // The services are registered again with the changed callback, and only then are the volume
  // settings applied, since applying them is what reads the new values.
  Audio_SetServices(&services);
  Audio_ApplyVolumeSettings();
  // Raises the intro's protection as in the first test, this time to show that the promo's event
  // passes it.
  music().last_event = MUSIC_EVENT_INTRO;
  Audio_StartMusicEvent(MUSIC_EVENT_SGP_MUSIC);
  ASSERT_NE(music().secondary, nullptr) << "the soundtrack's stream borrowed";
  EXPECT_EQ(music().last_event, MUSIC_EVENT_SGP_MUSIC);
  EXPECT_FALSE(Busy(0)) << "not on the channels";
  float held_peak = 0.0f;
  for (int32_t f = 0; f < 20; ++f) {
    // The steps of Frames are written out here because the mixed samples of each frame are needed
    // for the peak.
    music().Update(1.0f / 60.0f);
    for (float v : Frame()) held_peak = std::max(held_peak, std::fabs(v));
  }
  // The limit is a small amount above zero, so tiny residue in the mix does not count as sound.
  EXPECT_LT(held_peak, 1e-4f) << "silent while held";
  Audio_StartPromoMusic();
  float peak = 0.0f;
  for (int32_t f = 0; f < 20; ++f) {
    music().Update(1.0f / 60.0f);
    for (float v : Frame()) peak = std::max(peak, std::fabs(v));
  }
  EXPECT_GT(peak, 0.01f) << "heard once started";
  EXPECT_EQ(music().IsSecondaryPlaying(), 1);

  // No frame runs between setting and reading the level, so a gradual change would fail here.
  Audio_SetMusicEventLevel(0.5f);
  EXPECT_FLOAT_EQ(Audio_GetScriptMusicLevel(), 0.5f);
  Audio_SetMusicEventLevel(0.0f);
  EXPECT_FLOAT_EQ(Audio_GetScriptMusicLevel(), 0.0f);
  // Puts the level back to full so that the silence set above does not carry over.
  Audio_SetMusicEventLevel(1.0f);
}

TEST_F(EventMusic, TheTeamChantsVariantIsTheHomeChantByte) {
  chant = 3;
  EXPECT_EQ(music().GetEventVariant(MUSIC_EVENT_TEAM_CHANT), 3);
  // 0xFE is 254, which read as a signed byte is 254 - 256 = -2. An event without variants gives -1
  // instead.
  chant = 0xFE;
  EXPECT_EQ(music().GetEventVariant(MUSIC_EVENT_TEAM_CHANT), -2) << "a signed byte";
  EXPECT_EQ(music().GetEventVariant(MUSIC_EVENT_TIPOFF), -1);
}

TEST_F(EventMusic, WhileNotStartedNothingPlays) {
  music().Shutdown();
  // Even a forced request is refused, so the started check comes before the force flag.
  music().Respond(MUSIC_EVENT_TIPOFF, 1);
  EXPECT_FALSE(Busy(0));
  EXPECT_EQ(Audio_ScriptIsMusicPlaying(), 0);
  // Leaves the shared object started, as SetUp did.
  music().Start(-1);
}

// The crowd's part as the arena gives it: a response plays on the active
// channel.
class CROWD final : public CEventResponseCrowdBase {
 public:
  void Respond(int32_t response, int32_t) override {
    // Plays first and then records the response on the same channel, so the reset has something to
    // clear in both the stream and the state.
    PlayOnChannel(GetLookup(), response, nullptr, nullptr, active_channel);
    current_response[active_channel] = response;
  }
};

TEST_F(EventMusic, TheFrontEndsStepsResetThenShutDownTheMusicAndTheCrowdReactions) {
  CROWD crowd;
  crowd.Start();
  music().Respond(MUSIC_EVENT_TIPOFF, 0);
  crowd.Respond(7, 0);
  Frames(3);
  // Both objects are viewed through their common base, so the same checks run on each.
  CEventResponseBase* const responses[] = {&music(), &crowd};
  for (CEventResponseBase* r : responses) {
    // Plants values that differ from the cleared state. Channel 1 has nothing to stop, so its flag
    // should fall only through the reset.
    r->pending_response = 4;
    r->stopping[1] = 1;
  }
  ASSERT_EQ(music().last_event, MUSIC_EVENT_TIPOFF);
  // Without a busy crowd stream, the silence checked after the shutdown would prove nothing.
  ASSERT_TRUE(SEQUENCE_STREAM::IsBusy(&crowd.streams[crowd.active_channel]));

  Audio_ResetEventResponses();
  for (CEventResponseBase* r : responses) {
    // The trace names the object in a failure message, as the checks are shared by both.
    SCOPED_TRACE(r == &crowd ? "crowd" : "music");
    EXPECT_EQ(r->started, 1) << "a reset keeps the object started";
    EXPECT_EQ(r->current_response[0], -1);
    EXPECT_EQ(r->current_response[1], -1);
    EXPECT_EQ(r->pending_response, -1);
    EXPECT_EQ(r->last_event, -1);
    EXPECT_EQ(r->stopping[1], 0);
  }

  // Unlike the reset, this also ends the started state and leaves both channels of each object
  // silent.
  Audio_ShutdownEventResponses();
  for (CEventResponseBase* r : responses) {
    SCOPED_TRACE(r == &crowd ? "crowd" : "music");
    EXPECT_EQ(r->started, 0);
    EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&r->streams[0]));
    EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&r->streams[1]));
  }
  // Neither step touches an object that is not started.
  music().last_event = MUSIC_EVENT_TIPOFF;
  Audio_ResetEventResponses();
  // A reset would have put -1 here, so the planted event proves that the stopped object was
  // skipped.
  EXPECT_EQ(music().last_event, MUSIC_EVENT_TIPOFF);
  // The crowd object is local, so its channels are closed before it goes out of scope.
  crowd.ShutdownChannels();
  music().Start(-1);
}

}  // namespace event_response_music_test
