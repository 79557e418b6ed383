// The commentary player and its line requests over a real sequence stream:
// the immediate slot and the queue (front reserves, the 31st refused,
// expiry in order, reservations the frame closes), play types without
// commentary, generic lines heard on the "Commentary" stream at the
// CommentaryVoice level with a second line following, team and player
// lines with their fallbacks and the heard-take memory, holds and the
// silence timer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "audio/announcer/announcer_sequencer.h"
#include "audio/announcer/speech_lines.h"
#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handle.h"
#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/speech_index.h"
#include "audio/speech/speech_lookup.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/thread/async_thread.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/audio/speech/speech_fixture.h"
#include "tests/audio/voice/voice_fixture.h"
#include "tests/support/memory_file_device.h"

namespace commentary_test {
namespace {

using speech_fixture::BANK;
using speech_fixture::BOUND_INDEX;
using voice_fixture::VoiceTest;

// The bank file lives in this device's memory, filled by WriteBank.
class BANK_DEVICE : public test_support::MEMORY_FILE_DEVICE {};

constexpr uint32_t kRate = 24000;
// 12000 bytes are 6000 samples of 16 bits, which last 0.25 s at 24000 Hz.
constexpr uint32_t kItemBytes = 12000;  // 0.25 s
const AUDIO_STREAM_FORMAT kMono = {1, kRate, 0, 1};

// The made-up world the requests ask: subjects, teams and players by
// pointer, events raised, the game clock.
struct WORLD {
  // Maps a subject id to its object; an id that is absent is answered with null.
  std::map<int32_t, const void*> subjects;
  // In these tests kind 0 is a player and kind 2 a team; an absent id is answered with -1.
  std::map<int32_t, int32_t> kinds;
  std::map<const void*, int32_t> team_ids, speech_ids;
  std::map<const void*, const char16_t*> names;
  const void* home = nullptr;
  const void* away = nullptr;
  std::vector<std::pair<int32_t, int32_t>> events;
  int32_t state = 0;
  float game_seconds = 0;
  // Three words per remembered line. Saving the memory writes here and loading reads it back, so a
  // test can inspect the words or carry them over to a second load.
  uint32_t profile[COMMENTARY_MEMORY_ENTRIES * 3] = {};
};
// The service lambdas have no captures and reach the world through this pointer, which is valid
// from SetUp to TearDown.
WORLD* g_world = nullptr;
// The order matters: a name's index is the id its recording is filed under, so OKAFOR is 1. Player
// names are given in mixed case and still have to match.
const char16_t* const g_names[] = {u"BAKER", u"OKAFOR", u"VANCE"};

AUDIO_SERVICES WorldServices() {
  AUDIO_SERVICES s{};
  s.Overlay_GetSubjectObject = [](int32_t id) -> const void* {
    auto it = g_world->subjects.find(id);
    // Searching with find leaves the map unchanged for an unknown id, where the index operator
    // would insert an entry.
    return it == g_world->subjects.end() ? nullptr : it->second;
  };
  s.Overlay_GetSubjectKind = [](int32_t id) {
    auto it = g_world->kinds.find(id);
    return it == g_world->kinds.end() ? -1 : it->second;
  };
  s.Team_GetId = [](const void* t) { return g_world->team_ids.count(t) ? g_world->team_ids[t] : -1; };
  s.Player_GetSpeechId = [](const void* p) { return g_world->speech_ids.count(p) ? g_world->speech_ids[p] : -1; };
  s.Player_GetNameText = [](const void* p, int32_t) -> const char16_t* {
    return g_world->names.count(p) ? g_world->names[p] : nullptr;
  };
  s.Roster_GetSpokenNames = [](int32_t* count) -> const char16_t* const* {
    *count = 3;
    return g_names;
  };
  s.Match_GetHomeTeam = []() { return g_world->home; };
  s.Match_GetAwayTeam = []() { return g_world->away; };
  s.Director_RaiseEvent = [](int32_t e, int32_t evaluate) { g_world->events.push_back({e, evaluate}); };
  s.GameType_GetCurrentState = []() { return g_world->state; };
  // Just slot 0 is signed in, which is why the tests look at slots[0] of the commentary memory.
  s.User_IsSignedIn = [](int32_t slot) { return int32_t(slot == 0); };
  s.Profile_GetCommentaryMemory = [](int32_t) { return g_world->profile; };
  // This clock stands still unless a test moves it, so expiry times can be hit exactly.
  s.Main_GetGameSeconds = []() { return g_world->game_seconds; };
  return s;
}

// Runs the real player, streams and mixer over a bank held in memory. Tests ask for lines or
// pauses, step time with Frame and then look at the playing sequence, the queue or the rendered
// samples.
class Commentary : public VoiceTest {
 protected:
  void SetUp() override {
    Open(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    Audio_InitMixBuses();
    ASSERT_TRUE(File_GetFileSystem().RegisterDevice(&device));
    WriteBank();
    // Set before the services are installed, because their functions go through it.
    g_world = &world;
    services = WorldServices();
    Audio_SetServices(&services);
    // Fixed seeds make the variant and take picks repeat from run to run.
    Util_GetGameRandomGenerator().Seed(11);
    Audio_GetMatchSoundRandom().Seed(11);
    Util_SeedRandom(1);
    // The play type has to be in place before the commentary starts, since types 3 to 5 leave it
    // disabled.
    GameMode_SetPlayType(0);
    Audio_ClearLastSpeakers();
    Audio_StartCommentary(&kMono);
    ASSERT_TRUE(Audio_IsCommentaryEnabled());
  }
  void TearDown() override {
    // Saving writes into the world's profile, so it comes before the services and g_world are
    // taken away.
    Audio_SaveCommentaryMemory();
    Audio_StopCommentary();
    // The lookup slots are global while the tables attached to them belong to the fixture, so the
    // links are cut before those tables are destroyed.
    for (int32_t s = 0; s < SPEECH_LOOKUP_SLOTS; ++s) Audio_GetOwnSpeechLookup(s)->UnlinkAll();
    generic.Unbind();
    Audio_SetServices(nullptr);
    g_world = nullptr;
    GameMode_SetPlayType(0);
    Audio_ResetFades();
    File_GetFileSystem().UnregisterDevice(&device);
    VoiceTest::TearDown();
  }
  // Items of 0.25 s, each a tone of its own pitch at half scale.
  void WriteBank() {
    // Item n starts at byte n * 12000. The tests divide a segment's start by that size to learn
    // which recording was chosen.
    device.bytes.resize(size_t(kItems) * kItemBytes);
    for (uint32_t item = 0; item < kItems; ++item)
      for (uint32_t i = 0; i < kItemBytes / 2; ++i) {
        // Item 6, for example, is a tone of 200 + 20 * 6 = 320 Hz.
        const int16_t v = int16_t(std::lround(16383.0 * std::sin(2.0 * 3.14159265358979 * (200.0 + 20 * item) * i / kRate)));
        std::memcpy(device.bytes.data() + item * kItemBytes + i * 2, &v, 2);
      }
  }
  // Generic lines 7001 (variants 0..2, takes 1..2) and 7002 (variant 0).
  void BindGenericLines() {
    SPEECH_INDEX_DESCRIPTION d;
    d.entry_count = 8;
    SPEECH_INDEX_RECORD b;
    b.keys = {7001, 7002};
    b.mask = 0b111;
    b.bases = {0, 6};
    b.counts = {2, 2, 2, 1, 0, 0};
    d.b = {b};
    // The index bytes are kept by the fixture because the lookup bound to them below needs them
    // for the whole test.
    index = std::make_unique<BOUND_INDEX>(d);
    ASSERT_TRUE(index->ok) << Audio_GetSpeechIndexError();
    generic.Bind(index->data, &bank.bank);
    ASSERT_TRUE(generic.GetLine(7002, 0, 1, nullptr));
    Audio_GetOwnSpeechLookup(0)->AddChild(&generic);
  }
  std::vector<float> Frame(float dt = 1.0f / 60.0f) {
    // The player goes first, so that a sequence it commits or takes from the queue is already on
    // the stream when the stream is updated in the same frame.
    Audio_UpdateCommentaryPlayers(dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateFades(dt);
    Audio_UpdateStreams();
    Util_GetGlobalAsyncThread()->Update();
    // The line's read lands before the frame is mixed, as a device's frame
    // at speed would find it: a slow machine must not hear silence.
    if (COMMENTARY_PLAYER* p = P())
      for (int i = 0; i < 4000 && p->stream.audio.read_state.load() == AUDIO_READ_IN_FLIGHT; ++i)
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    // Updated a second time after the wait, so that data which has just arrived can be used in
    // this frame's mix. The wait itself gives up after about a second, 4000 times 250
    // microseconds.
    Audio_UpdateStreams();
    Service(dt);
    // Rendering the same span as dt keeps the sound in step with the update clock.
    return Render(uint32_t(std::lround(dt * PLATFORM_AUDIO_MIX_RATE)));
  }
  // Fetched anew at each use, because there is no player while the commentary is stopped or
  // disabled.
  COMMENTARY_PLAYER* P() { return Audio_GetCommentaryPlayer(); }
  // A committed slot holding one pause of `seconds`.
  void QueuePause(float seconds, int32_t front = 0) {
    // On an idle player with an empty queue the reservation is the immediate slot, so the pause
    // plays instead of being queued. Callers that want a queue entry start something first.
    COMMENTARY_PLAYER::Reserve(P(), front);
    Audio_AppendCommentaryPause(seconds);
    Audio_CommitCommentary();
  }
  // Meaningful for an entry that begins with a pause; index 0 is the one that plays next.
  float QueuedGap(int32_t i) { return P()->Queued(i)->sequence.segments[0].gap_seconds; }

  static constexpr uint32_t kItems = 40;
  BANK_DEVICE device;
  BANK bank{kItems, kItemBytes, 0.25f, kRate};
  std::unique_ptr<BOUND_INDEX> index;
  // Declared after the bank and before the lookup that uses it, so the lookup is destroyed before
  // both.
  SPEECH_STREAM_INDEX generic;
  WORLD world;
  AUDIO_SERVICES services{};
};

TEST_F(Commentary, ImmediateSlotQueueFrontReserveAndRefusal) {
  // Nothing plays yet, so this first reservation gets the immediate slot; the 2 s pause put in it
  // keeps the player busy for the rest of the test.
  COMMENTARY_PLAYER::Reserve(P(), 0);
  EXPECT_EQ(P()->pending, P()->Immediate()) << "idle and nothing queued";
  Audio_AppendCommentaryPause(2.0f);
  EXPECT_EQ(Audio_CommitCommentary(), 1);
  EXPECT_TRUE(Audio_IsCommentaryBusy());
  for (float s : {0.1f, 0.2f, 0.3f}) QueuePause(s);
  ASSERT_EQ(P()->queue_count, 3);
  // A front reservation goes ahead of the three that wait: 0.9, 0.1, 0.2, 0.3.
  QueuePause(0.9f, 1);
  ASSERT_EQ(P()->queue_count, 4);
  EXPECT_FLOAT_EQ(QueuedGap(0), 0.9f) << "the front reserve plays next";
  EXPECT_FLOAT_EQ(QueuedGap(1), 0.1f);
  EXPECT_FLOAT_EQ(QueuedGap(3), 0.3f);
  // The queued pauses add up to 0.9 + 0.1 + 0.2 + 0.3 = 1.5 s, on top of what is left of the
  // playing one.
  EXPECT_NEAR(Audio_GetCommentaryQueuedSeconds(), Audio_GetCommentaryRemaining() + 1.5f, 1e-4);

  while (P()->queue_count < COMMENTARY_QUEUE_LENGTH) QueuePause(1.0f);
  COMMENTARY_PLAYER::Reserve(P(), 0);
  EXPECT_FALSE(Audio_HasPendingCommentary()) << "a 31st sequence is not queued";
  EXPECT_EQ(P()->queue_count, COMMENTARY_QUEUE_LENGTH);

  // Expired entries leave; the others keep their order.
  P()->Queued(1)->time_to_live = 0.01f;
  P()->Queued(2)->time_to_live = 0.01f;
  // A frame of about 0.017 s outlasts the 0.01 s given to the 0.1 and 0.2 entries. The immediate
  // pause is still playing, so nothing leaves the queue by being played.
  Frame();
  ASSERT_EQ(P()->queue_count, COMMENTARY_QUEUE_LENGTH - 2);
  EXPECT_FLOAT_EQ(QueuedGap(0), 0.9f);
  EXPECT_FLOAT_EQ(QueuedGap(1), 0.3f);
  EXPECT_FLOAT_EQ(QueuedGap(2), 1.0f);

  // The reset empties the queue; what plays plays out.
  Audio_ResetCommentary();
  EXPECT_EQ(P()->queue_count, 0);
  EXPECT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream));
}

TEST_F(Commentary, TheFrameClosesAnOpenReservationAndPlaysTheQueueInTurn) {
  // The reservation is opened and filled but deliberately not committed; the next frame update has
  // to do that.
  Audio_RestartCommentary(0);
  Audio_AppendCommentaryPause(0.2f);
  ASSERT_TRUE(Audio_HasPendingCommentary());
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&P()->stream));
  Frame();
  EXPECT_FALSE(Audio_HasPendingCommentary());
  EXPECT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream)) << "played by the next frame update";
  QueuePause(0.3f);
  EXPECT_EQ(P()->queue_count, 1);
  int frames = 0;
  while (P()->queue_count > 0 && frames < 60) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(P()->queue_count, 0);
  // The second pause leaves the queue when the 0.2 s one ends, about 12 frames later, with three
  // frames of tolerance.
  EXPECT_NEAR(frames / 60.0f, 0.2f, 0.05f);
  EXPECT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream));
}

TEST_F(Commentary, PlayTypesThreeToFiveHaveNone) {
  // With the lines bound, a refused request below comes from the play type and not from a missing
  // recording.
  BindGenericLines();
  // SetUp has already started the commentary under play type 0, so it is stopped before the other
  // types are tried.
  Audio_StopCommentary();
  for (int32_t type : {3, 4, 5}) {
    GameMode_SetPlayType(type);
    Audio_StartCommentary(&kMono);
    EXPECT_FALSE(Audio_IsCommentaryEnabled()) << type;
    EXPECT_EQ(Audio_PlayGenericLine(7001, -1, -1, -1, -1), 0);
    Audio_RestartCommentary(0);
    EXPECT_FALSE(Audio_HasPendingCommentary());
    EXPECT_EQ(Audio_GetCommentaryPlayer(), nullptr);
    EXPECT_EQ(Audio_GetRecentSpeakerId(0, 0), -1);
  }
  GameMode_SetPlayType(1);
  Audio_StartCommentary(&kMono);
  EXPECT_TRUE(Audio_IsCommentaryEnabled());
}

TEST_F(Commentary, GenericLinesAreHeardAtTheCommentaryVoiceLevel) {
  BindGenericLines();
  EXPECT_EQ(P()->stream.chain, Audio_GetCommentaryVoiceBus());
  // As a rule native calls it: take and variant free, no director subject.
  ASSERT_EQ(Audio_PlayGenericLine(7002, -1, -1, -1, -1), 1);
  ASSERT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream));
  const AUDIOSTREAM_SEGMENT& first = P()->stream.sequence.segments[0];
  EXPECT_EQ(first.kind, AUDIOSTREAM_SEGMENT_STREAM);
  EXPECT_EQ(first.line_id, 7002);
  EXPECT_EQ(first.range.start, 6u * kItemBytes);
  // A second line asked meanwhile waits behind it.
  Audio_SetBusLevel(Audio_GetCommentaryVoiceBus(), 0.5f);
  ASSERT_EQ(Audio_PlayGenericLine(7001, 2, -1, 1, -1), 1);
  ASSERT_EQ(P()->queue_count, 1);
  // The bus was low just while the second line was being asked for; it is raised again so that the
  // first line plays at full level.
  Audio_SetBusLevel(Audio_GetCommentaryVoiceBus(), 1.0f);

  double peak[2] = {0, 0};
  float level[2] = {0, 0};
  int32_t line_at_end = -1, take_at_end = -1;
  for (int f = 0; f < 120 && (SEQUENCE_STREAM::IsBusy(&P()->stream) || P()->queue_count); ++f) {
    // While an entry waits, the first line is the one playing; an empty queue means the second has
    // begun.
    const int32_t playing = P()->queue_count ? 0 : 1;
    if (playing == 1) Audio_SetBusLevel(Audio_GetCommentaryVoiceBus(), 0.5f);
    if (playing == 0) EXPECT_FLOAT_EQ(P()->stream.effective, Audio_GetBusLevel(Audio_GetCommentaryVoiceBus(), 1.0f));
    for (float v : Frame()) peak[playing] = std::max(peak[playing], double(std::fabs(v)));
    // Read after the frame and just while the stream is busy, so the idle frame at the end does
    // not overwrite the level.
    if (SEQUENCE_STREAM::IsBusy(&P()->stream)) level[playing] = P()->stream.effective;
    if (SEQUENCE_STREAM::IsBusy(&P()->stream)) {
      line_at_end = P()->stream.sequence.segments[0].line_id;
      take_at_end = P()->stream.sequence.segments[0].take;
    }
  }
  EXPECT_EQ(line_at_end, 7001) << "the queued line followed";
  EXPECT_EQ(take_at_end, 2);
  EXPECT_FALSE(Audio_IsCommentaryBusy());
  EXPECT_GT(peak[0], 0.1);
  // The second line played with the bus turned down: its samples follow
  // the bus's level.
  EXPECT_LT(level[1], level[0]);
  // A level is not itself the gain, so both are mapped before they are compared. The two tones
  // have the same amplitude, which cancels out in the ratio of the peaks.
  EXPECT_NEAR(peak[1] / peak[0], Audio_MapLevel(level[1]) / Audio_MapLevel(level[0]), 0.05);
}

TEST_F(Commentary, GenericResolutionFallsBackAcrossVariantsAndTakes) {
  BindGenericLines();
  SPEECH_LOOKUP* l = Audio_GetSpeechLookup(0);
  // Both values go in as wishes and come back as the choice made; -1 leaves the choice to the
  // resolver.
  int32_t v = 2, t = 1;
  EXPECT_TRUE(Audio_ResolveGenericLine(l, 7002, &v, &t)) << "variant 2 missing: variant 0";
  EXPECT_EQ(v, 0);
  v = -1;
  t = -1;
  ASSERT_TRUE(Audio_ResolveGenericLine(l, 7001, &v, &t));
  EXPECT_EQ(v, 0) << "outside a match the intensity is 0";
  EXPECT_TRUE(t == 1 || t == 2);
  v = 1;
  t = 5;
  // Variant 1 has just two takes. A take asked for by number is not replaced by another, so this
  // fails.
  EXPECT_FALSE(Audio_ResolveGenericLine(l, 7001, &v, &t));
  EXPECT_FALSE(Audio_ResolveGenericLine(l, 7100, &v, &t));
  EXPECT_TRUE(Audio_HasCommentaryLine(0, 7001, -1, 2));
  EXPECT_FALSE(Audio_HasCommentaryLine(0, 7002, -1, 2));
}

TEST_F(Commentary, TheAnnouncersBanksAreLookupSlots) {
  BindGenericLines();
  EXPECT_FALSE(Audio_IsAnnouncerOn());
  // A second lookup over the same index bytes and bank, put in slot 4 to give the announcer
  // something to find.
  SPEECH_STREAM_INDEX players;
  players.Bind(index->data, &bank.bank);
  Audio_GetOwnSpeechLookup(4)->AddChild(&players);
  EXPECT_TRUE(Audio_IsAnnouncerOn());
  EXPECT_TRUE(Audio_HasAnnouncerLine(4, 7001, 2));
  EXPECT_FALSE(Audio_HasAnnouncerLine(4, 7002, 2));
  EXPECT_FALSE(Audio_HasAnnouncerLine(5, 7001, 0));
  EXPECT_FALSE(Audio_HasAnnouncerLine(21, 7001, 0));
  AUDIO_ANNOUNCER_SEQUENCE* q = Audio_BeginAnnouncerSequence();
  q->entries[0] = AUDIO_ANNOUNCER_ENTRY{1, {4, 7002}, 0, 0};
  q->count = 1;
  Audio_PlayAnnouncerSequence(q);
  ASSERT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream)) << "a line entry plays as a commentary line";
  EXPECT_EQ(P()->stream.sequence.segments[0].line_id, 7002);
  // The lookup is a local, so it has to leave the global slot before the test function returns.
  Audio_GetOwnSpeechLookup(4)->UnlinkAll();
  Audio_ResetAnnouncerSequence();
}

// Adds two teams, two players and the mapping tables from which their lines are chosen. Most tests
// ask for a line and use LastLineEntry to see which recording the fallback rules reached.
class CommentaryLines : public Commentary {
 protected:
  void SetUp() override {
    Commentary::SetUp();
    // Teams 5 (home) and 6; players with speech ids 40 and 41.
    world.subjects = {{1260, &home}, {1261, &away}, {300, &star}, {301, &rookie}};
    world.kinds = {{1260, 2}, {1261, 2}, {300, 0}, {301, 0}};
    world.team_ids = {{&home, 5}, {&away, 6}};
    world.speech_ids = {{&star, 40}, {&rookie, 41}};
    world.names = {{&star, u"Okafor"}, {&rookie, u"Vance"}};
    world.home = &home;
    world.away = &away;
    // A row holds the line, the id it is recorded for, the kind of id, the number of takes and the
    // first item. Row 710 for id 5 has three takes from item 2, so its take 2 is item 3. Ids 997
    // and 999 are the generic recordings for the home team and for either team.
    teams_bytes = SpeechWriter_MappingTable({
        {700, 997, 116, 1, 0}, {700, 999, 116, 1, 1},  // no recording for team 5
        {710, 5, 116, 3, 2},   {710, 999, 116, 1, 5},
        {720, 12, 115, 1, 6},  {720, 999, 115, 2, 7},  // venue lines
        {730, 33, 99, 1, 20},  {730, 9999, 99, 1, 21},  // colour lines
    });
    // The same line is recorded by speech id (kind 112) and by spoken-name index (kind 110), with
    // 9999 as the generic recording.
    players_bytes = SpeechWriter_MappingTable({
        {800, 40, 112, 1, 10}, {800, 1, 110, 1, 11},  // OKAFOR is spoken-name 1
        {800, 9999, 112, 1, 12},
    });
    teams.Bind(teams_bytes.data(), &bank.bank);
    players.Bind(players_bytes.data(), &bank.bank);
    // Team lines are looked up in slot 2 and player lines in slot 1.
    Audio_GetOwnSpeechLookup(2)->AddChild(&teams);
    Audio_GetOwnSpeechLookup(1)->AddChild(&players);
  }
  // Gives the bank item of the newest request: the last queue entry, or the playing sequence when
  // nothing waits. It looks at the last segment, where a start of 36000 bytes means item 3. After
  // a refused request it still shows the earlier one.
  int32_t LastLineEntry() {
    const AUDIOSTREAM_SEQUENCE& q = P()->queue_count ? P()->Queued(P()->queue_count - 1)->sequence
                                                     : P()->stream.sequence;
    return int32_t(q.segments[q.count - 1].range.start / kItemBytes);
  }
  // The first four matter just for their addresses. The values of analyst and guest are read by
  // the colour service in one test.
  int home = 0, away = 0, star = 0, rookie = 0, analyst = 1, guest = 2;
  // The tables are bound to these bytes, so the vectors are declared first and destroyed last.
  std::vector<uint8_t> teams_bytes, players_bytes;
  SPEECH_MAPPING_TABLE teams, players;
};

TEST_F(CommentaryLines, TeamLineWithoutItsRecordPlaysTheHomeOneUnremembered) {
  Audio_LoadCommentaryMemory();
  ASSERT_TRUE(Audio_GetCommentaryMemory().active);
  ASSERT_EQ(Audio_PlayTeamLine(700, 1260, COMMENTARY_TEAM_OPTIONS{100, 1, -1, 10, 1}), 1);
  EXPECT_EQ(LastLineEntry(), 0) << "the 997 recording";
  EXPECT_EQ(Audio_GetCommentaryMemory().slots[0].count, 0) << "a generic recording is not remembered";
  EXPECT_EQ(Audio_GetCommentarySubjectTeam(), nullptr);
  // The away team falls to 998, which is missing: 999.
  ASSERT_EQ(Audio_PlayTeamLine(700, 1261, COMMENTARY_TEAM_OPTIONS{100, 0, -1, 10, 0}), 1);
  EXPECT_EQ(LastLineEntry(), 1);
  EXPECT_EQ(Audio_PlayTeamLine(701, 1260, COMMENTARY_TEAM_OPTIONS{100, 0, -1, 10, 0}), 0);
}

TEST_F(CommentaryLines, VenueColourAndLoadingLinesFallBackToTheirGenericRecordings) {
  // Static, so that the lambda can read it without a capture and the test can change it halfway.
  static int32_t venue = 12;
  services.Venue_GetSpeechVariant = [](const void* team) { return team ? venue : -1; };
  // The colour id sits from bit 8 upwards: 33 << 8 leads to row 33 for the analyst. The guest's
  // word carries just bit 18 and leads to the 9999 row.
  services.Overlay_GetColourWord = [](const void* subject) -> uint32_t {
    return *static_cast<const int*>(subject) == 1 ? 33u << 8 : 1u << 18;
  };
  SPEECH_MAPPING_TABLE colours;
  colours.Bind(teams_bytes.data(), &bank.bank);
  Audio_GetOwnSpeechLookup(3)->AddChild(&colours);
  world.subjects[400] = &analyst;
  world.subjects[401] = &guest;
  ASSERT_EQ(Audio_PlayCommentaryLine(720, 1260, -1), 1);
  EXPECT_EQ(LastLineEntry(), 6) << "the home venue's recording";
  EXPECT_EQ(Audio_PlayCommentaryLine(720, 1500, -1), 0) << "an absent team subject";
  ASSERT_EQ(Audio_PlayCommentaryLine(720, -1, 2), 1);
  // Row 999 has two takes from item 7, so take 2 is item 8.
  EXPECT_EQ(LastLineEntry(), 8) << "no current venue: take 2 of 999";
  venue = 13;
  // Venue 13 has no row of its own, so take 1 of the generic row is used, item 7.
  ASSERT_EQ(Audio_PlayCommentaryLine(720, 1261, 1), 1);
  EXPECT_EQ(LastLineEntry(), 7);
  ASSERT_EQ(Audio_PlayColourLine(730, 400, -1), 1);
  EXPECT_EQ(LastLineEntry(), 20);
  ASSERT_EQ(Audio_PlayColourLine(730, 401, -1), 1);
  EXPECT_EQ(LastLineEntry(), 21) << "bit 18: no colour id";
  // Loading lines commit their reservation even when nothing is found.
  SPEECH_MAPPING_TABLE loading;
  loading.Bind(players_bytes.data(), &bank.bank);
  Audio_GetOwnSpeechLookup(8)->AddChild(&loading);
  const int32_t queued = P()->queue_count;
  ASSERT_EQ(Audio_PlayLoadingPlayerLine(800, 300, -1), 1);
  EXPECT_EQ(Audio_GetLastLoadingLine(), 10);
  // Speech id 41 has no row, and the loading request does not fall back to the 9999 row.
  EXPECT_EQ(Audio_PlayLoadingPlayerLine(800, 301, -1), 0);
  EXPECT_EQ(Audio_GetLastLoadingLine(), -1);
  EXPECT_FALSE(Audio_HasPendingCommentary());
  EXPECT_EQ(P()->queue_count, queued + 1) << "the empty reservation is not kept";
  // These two tables are locals of the test and are taken out of their slots before they go.
  Audio_GetOwnSpeechLookup(3)->UnlinkAll();
  Audio_GetOwnSpeechLookup(8)->UnlinkAll();
}

TEST_F(CommentaryLines, OwnTeamLinesAndEitherVariant) {
  ASSERT_EQ(Audio_PlayTeamOwnLine(1260, 705), 1) << "line 705 + team id 5";
  EXPECT_GE(LastLineEntry(), 2);
  EXPECT_LE(LastLineEntry(), 4);
  EXPECT_EQ(Audio_PlayTeamOwnLine(1261, 705), 0) << "team 6 has no line 711";
  world.team_ids[&away] = 140;
  EXPECT_EQ(Audio_PlayTeamOwnLine(1261, 705), 140) << "an id of 100 or more is answered";
  BindGenericLines();
  std::set<int32_t> variants;
  for (int i = 0; i < 30; ++i) {
    // Clearing puts the next request in the immediate slot, where its segment is read below.
    Audio_ClearCommentary();
    ASSERT_EQ(Audio_PlayEitherVariantLine(7001, 1), 1);
    variants.insert(int32_t(P()->stream.sequence.segments[0].range.start / kItemBytes));
  }
  EXPECT_EQ(variants, (std::set<int32_t>{0, 2})) << "take 1 of variant 0 or of variant 1";
  Audio_ClearCommentary();
  ASSERT_EQ(Audio_PlayEitherVariantLine(7002, 1), 1);
  EXPECT_EQ(P()->stream.sequence.segments[0].range.start / kItemBytes, 6u);
  EXPECT_EQ(Audio_PlayEitherVariantLine(7002, 2), 0);
}

TEST_F(CommentaryLines, SubjectStatLinesPlayByTheSubjectsKind) {
  BindGenericLines();
  SPEECH_STREAM_INDEX set4;
  set4.Bind(index->data, &bank.bank);
  Audio_GetOwnSpeechLookup(4)->AddChild(&set4);
  services.GameSituation_GetStatLine = [](int32_t subject, int32_t* line, int32_t* variant) {
    *line = subject == 300 || subject == 1260 ? 7001 : -1;
    *variant = 1;
  };
  // Starts from the other player, so that the switch to the subject's player can be seen.
  Audio_SetCommentaryPlayer(&rookie);
  ASSERT_EQ(Audio_PlaySubjectStatLine(300, 0), 1);
  EXPECT_EQ(Audio_GetCommentaryCurrentPlayer(), &star) << "a player subject becomes the current player";
  EXPECT_EQ(Audio_GetCommentaryPlayerValue(), 0.0f);
  EXPECT_EQ(P()->stream.sequence.segments[0].range.start / kItemBytes, 2u + (P()->stream.sequence.segments[0].take - 1))
      << "variant 1 of the rule-chosen set";
  // The service does offer a line for the team, but team stat lines are looked up in slot 5, which
  // is empty.
  EXPECT_EQ(Audio_PlaySubjectStatLine(1260, 0), 0) << "a team's set 5 holds nothing";
  EXPECT_EQ(Audio_PlaySubjectStatLine(301, 0), 0) << "no stat line";
  // The line-or-stat fallback plays the stat line, then the generic one.
  Audio_ClearCommentary();
  ASSERT_EQ(Audio_PlayLineOrStat(7002, 300, 1), 1);
  EXPECT_EQ(P()->queue_count, 1);
  Audio_GetOwnSpeechLookup(4)->UnlinkAll();
}

TEST_F(CommentaryLines, RememberedTakesAreAvoidedUntilTheyExpire) {
  Audio_LoadCommentaryMemory();
  // Take 2 is asked for by number and remembered for 10 minutes.
  ASSERT_EQ(Audio_PlayTeamLine(710, 1260, COMMENTARY_TEAM_OPTIONS{100, 1, 2, 10, 1}), 1);
  EXPECT_EQ(LastLineEntry(), 3) << "take 2 of team 5";
  EXPECT_EQ(Audio_GetCommentarySubjectSide(), 1);
  ASSERT_EQ(Audio_GetCommentaryMemory().slots[0].count, 1);
  for (int i = 0; i < 40; ++i) {
    int32_t take = -1;
    Audio_PickCommentaryTake(0, 116, 710, 5, 0, &take);
    // With take 2 remembered, a free pick has takes 1 and 3 left out of the three.
    EXPECT_TRUE(take == 1 || take == 3) << take;
    take = 2;
    EXPECT_EQ(Audio_PickCommentaryTake(0, 116, 710, 77, 0, &take), -1) << "any variant of the line";
  }
  // Saved into the profile and loaded back at the next match.
  Audio_SaveCommentaryMemory();
  EXPECT_EQ(world.profile[0] & 1, 1u);
  // The low half holds the line and the high half the minute of the game clock at which the entry
  // expires. Loaded again at minute 9 it still blocks the take, and at minute 10 it no longer
  // does.
  EXPECT_EQ(world.profile[1], 710u | 10u << 16);
  world.game_seconds = 9 * 60;
  Audio_LoadCommentaryMemory();
  int32_t take = 2;
  EXPECT_EQ(Audio_PickCommentaryTake(0, 116, 710, 5, 0, &take), -1);
  world.game_seconds = 10 * 60;
  Audio_UpdateCommentaryMemoryClock();
  take = 2;
  EXPECT_EQ(Audio_PickCommentaryTake(0, 116, 710, 5, 0, &take), 2) << "expired after its minutes";
  std::set<int32_t> odd;
  for (int i = 0; i < 30; ++i) {
    int32_t t = -1;
    // The fifth argument set to 1 limits the pick to odd takes, which leaves 1 and 3 of the three.
    odd.insert(Audio_PickCommentaryTake(0, 116, 710, 5, 1, &t));
  }
  EXPECT_EQ(odd, (std::set<int32_t>{1, 3}));
}

TEST_F(CommentaryLines, TheHundredTwentyEighthEntryReplacesTheOneClosestToExpiry) {
  Audio_LoadCommentaryMemory();
  // Fills the memory with lines that last 30 minutes, except entry 50, which lasts 2 and is
  // therefore the one to be replaced.
  for (int32_t i = 0; i < COMMENTARY_MEMORY_LIMIT; ++i)
    ASSERT_TRUE(Audio_RememberCommentaryLine(1, 1000 + i, 3, 1, i == 50 ? 2 : 30));
  COMMENTARY_MEMORY_SLOT& s = Audio_GetCommentaryMemory().slots[0];
  ASSERT_EQ(s.count, COMMENTARY_MEMORY_LIMIT);
  ASSERT_TRUE(Audio_RememberCommentaryLine(1, 4321, 16385, 16386, 20));
  EXPECT_EQ(s.count, COMMENTARY_MEMORY_LIMIT);
  EXPECT_EQ(s.entries[50][1], 4321u | 20u << 16);
  // 16385 and 16386 wrap to variant 1 and take 2. The variant starts at bit 3 and the take at bit
  // 17, so the word is 1 + 2 + 8 + 262144 = 262155.
  EXPECT_EQ(s.entries[50][0], 1u | 1u << 1 | 1u << 3 | 2u << 17) << "variant and take kept mod 16384";
}

TEST_F(CommentaryLines, AvoidRepeatSpeaksTheNameTheSecondTime) {
  COMMENTARY_PLAYER_OPTIONS o{};
  // Makes a request skip an id that was just used and try the next kind: speech id 40, then
  // spoken-name index 1, then the generic recording.
  o.avoid_repeat = 1;
  o.use_player_id = 1;
  o.use_name = 1;
  o.allow_generic = 1;
  o.fallback_line = -1;
  o.chance = 100;
  // For take and variant, -1 leaves the choice open.
  o.take = -1;
  o.variant = -1;
  o.minutes = -1;
  ASSERT_EQ(Audio_PlayPlayerLine(800, 300, o), 1);
  EXPECT_EQ(LastLineEntry(), 10) << "the speech-id recording";
  EXPECT_EQ(Audio_GetCommentaryCurrentPlayer(), &star);
  EXPECT_EQ(Audio_GetRecentSpeakerId(0, 0), 40);
  ASSERT_EQ(Audio_PlayPlayerLine(800, 300, o), 1);
  EXPECT_EQ(LastLineEntry(), 11) << "the spoken-name recording";
  // List 0 keeps speech ids and list 1 spoken-name indexes, newest first.
  EXPECT_EQ(Audio_GetRecentSpeakerId(1, 0), 1);
  ASSERT_EQ(Audio_PlayPlayerLine(800, 300, o), 1);
  EXPECT_EQ(LastLineEntry(), 12) << "both repeated: the generic recording";
  // A player without recordings and without the generic allowance falls back.
  o.allow_generic = 0;
  // Neither speech id 41 nor name index 2 has a row, the generic one is barred and the fallback
  // line is -1.
  EXPECT_EQ(Audio_PlayPlayerLine(800, 301, o), 0);
}

TEST_F(CommentaryLines, SubjectLinesSpeakByTheSubjectsKind) {
  ASSERT_EQ(Audio_PlaySubjectLine(300, 800, 0), 1);
  EXPECT_EQ(LastLineEntry(), 10) << "a player subject: its speech-id recording";
  ASSERT_EQ(Audio_PlaySubjectLine(1260, 700, 0), 1);
  EXPECT_EQ(LastLineEntry(), 0) << "a team subject: the home recording";
  EXPECT_EQ(Audio_PlaySubjectLine(77, 800, 0), 0) << "a subject of no kind";
  EXPECT_EQ(Audio_SetLineSubject(300), 300);
  EXPECT_EQ(Audio_SetLineSubject(1261), 1261);
  // The subject's id is echoed when it is a known player or team, and 0 is answered otherwise.
  EXPECT_EQ(Audio_SetLineSubject(77), 0);
}

TEST_F(CommentaryLines, SilenceInPlayRaisesBoringCommentaryEveryThreeAndAHalfSeconds) {
  world.state = 10;
  // 16 steps of 0.25 s make 4 s, enough for one 3.5 s interval. The 15 steps that follow bring the
  // total to 7.75 s, past the second at 7 s.
  for (int i = 0; i < 16; ++i) Audio_UpdateCommentaryTimers(0.25f);
  ASSERT_EQ(world.events.size(), 1u);
  EXPECT_EQ(world.events[0], std::make_pair(DIRECTOR_EVENT_BORING_COMMENTARY, 1));
  for (int i = 0; i < 15; ++i) Audio_UpdateCommentaryTimers(0.25f);
  EXPECT_EQ(world.events.size(), 2u);
  world.state = 3;
  // Ten seconds in another state would be time for two more events if silence were counted there.
  for (int i = 0; i < 40; ++i) Audio_UpdateCommentaryTimers(0.25f);
  EXPECT_EQ(world.events.size(), 2u) << "only in the play state";
}

TEST_F(CommentaryLines, AHoldNeverReleasedLetsGoAfterFifteenSeconds) {
  Audio_RestartCommentary(0);
  Audio_AppendCommentaryHold(7);
  Audio_AppendCommentaryPause(0.1f);
  Audio_CommitCommentary();
  float waited = 0;
  while (SEQUENCE_STREAM::IsBusy(&P()->stream) && waited < 20) {
    Frame(0.1f);
    Audio_UpdateCommentaryTimers(0.1f);
    waited += 0.1f;
  }
  // The hold gives up at 15 s and the pause behind it takes 0.1 s more; the limit of 20 s in the
  // loop keeps a stuck hold from running for ever.
  EXPECT_NEAR(waited, 15.1f, 0.35f);
  EXPECT_EQ(Audio_GetCommentaryState().hold_count, 0);
  // Held past 5 s, the sequence asked for a catch-up behind it.
  ASSERT_EQ(P()->queue_count, 1);
  // The catch-up entry has to be played before its event goes up, and playing it also clears the
  // catch_up flag.
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_EQ(P()->queue_count, 0);
  ASSERT_FALSE(world.events.empty());
  EXPECT_EQ(world.events.back().first, DIRECTOR_EVENT_CATCHUP);
  EXPECT_EQ(Audio_GetCommentaryState().catch_up, 0);
  // Released by its key, it passes at once.
  Audio_RestartCommentary(0);
  Audio_AppendCommentaryHold(8);
  Audio_AppendCommentaryPause(0.05f);
  EXPECT_EQ(Audio_CommitCommentary(), 1);
  EXPECT_EQ(Audio_GetCommentaryState().hold_count, 1);
  Frame(0.1f);
  // The pause behind the hold is shorter than the frame, so the stream is still busy because of
  // the hold alone.
  EXPECT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream));
  Audio_ReleaseCommentaryHold(8);
  for (int i = 0; i < 3; ++i) Frame(0.1f);
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&P()->stream));
}

TEST_F(CommentaryLines, SkipToHoldMovesWhatFollowsTheNextHoldToTheFront) {
  Audio_RestartCommentary(0);
  Audio_AppendCommentaryPause(5.0f);
  Audio_AppendCommentaryHold(1);
  Audio_AppendCommentaryPause(0.3f);
  Audio_AppendCommentaryHold(2);
  Audio_AppendCommentaryPause(0.4f);
  Audio_CommitCommentary();
  QueuePause(2.0f);
  // Starts the sequence, which is then inside its 5 s pause when the skip comes.
  Frame(0.1f);
  ASSERT_TRUE(SEQUENCE_STREAM::IsBusy(&P()->stream));
  Audio_SkipCommentaryToHold(2);
  // The playing sequence is cut after hold 1: the long pause and that hold are dropped, and the
  // three segments behind them become a new entry ahead of the waiting 2 s pause.
  ASSERT_EQ(P()->queue_count, 2);
  const AUDIOSTREAM_SEQUENCE& moved = P()->Queued(0)->sequence;
  ASSERT_EQ(moved.count, 3);
  EXPECT_FLOAT_EQ(moved.segments[0].gap_seconds, 0.3f);
  EXPECT_EQ(Audio_GetCommentaryHoldKey(&moved.segments[1]), 2);
  EXPECT_FLOAT_EQ(moved.segments[2].gap_seconds, 0.4f);
  EXPECT_FLOAT_EQ(QueuedGap(1), 2.0f);
  EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&P()->stream)) << "the playing sequence stopped";
  Frame(0.1f);
  // The moved part starts on the next frame, which leaves the 2 s pause alone in the queue.
  EXPECT_EQ(P()->queue_count, 1);
  EXPECT_FLOAT_EQ(P()->stream.sequence.segments[0].gap_seconds, 0.3f);
}

}  // namespace
}  // namespace commentary_test
