// The soundtrack player: the song table and its references, the playlist
// list, the music contexts, the two-update pending start, the song that
// ends and the next that follows, pause and resume against the state
// table, and the settings-side playlist read and written back.
#include "audio/music/music_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "audio/mix/mix_buses.h"
#include "audio/sound/sound_handlers.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/sequence_stream.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/settings/soundtrack_playlist.h"
#include "tests/audio/crowd/stream_world.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/music_package_writer.h"
#include "audio/system/response_resources.h"
#include "tools/audio/sound_set_writer.h"
#include "tools/audio/speech_index_writer.h"

namespace music_player_test {

constexpr uint32_t kContext = 0x3A51u;
// One simulated frame at 60 per second. Every wait in the tests counts these, so 600 frames stand
// for 10 s and the 0.2 s songs last 12.
constexpr float kDt = 1.0f / 60.0f;

// The music bank over the test bank file: 28 songs of 0.2 s each.
std::vector<uint8_t> MusicPackage() {
  std::vector<SPEECH_BANK_ITEM_ROW> items;
  // Bytes in one song: 0.2 s at two bytes per sample is kRate * 2 / 5. At a rate of 48000 that
  // would be 19200, and item 3 would start at 57600.
  const uint32_t song = uint32_t(stream_world::kRate * 2 / 5);
  for (uint32_t i = 0; i < 28; ++i) items.push_back({i * song, 0.2f});
  const uint32_t words[3] = {1, stream_world::kRate, 0}, record[4] = {1, stream_world::kRate, 0, 1};
  PACKAGE_DESCRIPTION p;
  p.blocks.resize(1);
  p.blocks[0].allocator_kind = p.blocks[0].data_kind = 0xBB05A9C1u;
  // The length given last, 28 * song, is exactly where item 27 ends, so the items tile the bank
  // without gaps or overlap.
  p.blocks[0].data = SpeechWriter_Bank(u"BANK:crowd.bnk", words, record, items, 28 * song);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = AUDIO_MUSIC_BANK_NAME;
  item.type_hash = 0x61DF2234u;
  item.offsets = {0};
  p.items.push_back(item);
  std::vector<uint8_t> bytes;
  // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so cannot
  // be used in a function that returns the bytes.
  EXPECT_TRUE(PackageWriter_Build(p, &bytes));
  return bytes;
}

// Fixture that starts the player over a loaded music bank and an empty playlist. The tests change
// playlist and context, then drive time themselves through Run and its two waiting variants;
// without those calls no frame is mixed and no player update happens.
class MusicPlayer : public stream_world::StreamWorld {
 protected:
  void SetUp() override {
    StreamWorld::SetUp();
    Audio_InitMixBuses();
    // A fixed seed makes draws from the engine's generator repeat from run to run.
    Util_SeedRandom(1);
    GameMode_ResetPlaylist();
    Audio_GetResourceHandlerInstance()->Init();
    files.Add("music.iff", MusicPackage());
    // If this fails, SetUp returns before the player is started, but gtest still calls TearDown,
    // which is why the unload there first asks whether the context is linked.
    ASSERT_EQ(Util_LoadContext(&context, kContext, package_test::Path("music.iff").c_str(), 0, &heap.list, nullptr,
                               work.data(), uint32_t(work.size()), 0, package_test::kTag, __LINE__),
              1);
    Audio_InitMusicPlayer();
  }
  // Takes things down in reverse: the player stops before the context that holds its bank is
  // unloaded. The resource handler instance is not part of the fixture and outlives the test, so
  // its four handlers are unlinked here and the next SetUp can call Init on it again.
  void TearDown() override {
    Audio_ShutdownMusicPlayer();
    if (context.IsLinked()) Util_UnloadContextByHash(kContext);
    KZAUDIO_RESOURCEHANDLER_INSTANCE* i = Audio_GetResourceHandlerInstance();
    i->sound.Unlink();
    i->stream_bank.Unlink();
    i->permanent.Unlink();
    i->temporary.Unlink();
    GameMode_ResetPlaylist();
    StreamWorld::TearDown();
  }
  // Frames of the streams, each followed by the player's update; the
  // energy of what was mixed.
  double Run(int frames) {
    double e = 0;
    for (int i = 0; i < frames; ++i) {
      for (float v : Frame(kDt)) e += double(v) * v;
      Audio_UpdateMusicPlayerFrame(kDt);
    }
    return e;
  }
  // Frames until a queued song plays: its stream's first read completes on
  // the request thread, which takes longer under load (at most 10 s).
  double RunUntilPlaying() {
    double e = 0;
    for (int i = 0; i < 600 && Audio_GetMusicPlayerState() != AUDIO_MUSIC_PLAYING; ++i) e += Run(1);
    return e + Run(1);
  }
  // The energy of frames until it passes the level (or 10 s of frames):
  // a restarted song is heard once its stream's read completes.
  double HeardAbove(double level) {
    double e = 0;
    for (int i = 0; i < 600 && e <= level; ++i) e += Run(1);
    return e;
  }
  // Takes the id from the song table, so the entry's reference is valid.
  // AStaleReferenceIsStoppedNotPlayed bypasses this helper to store a wrong id. The result is null
  // once all nodes are used.
  AUDIO_PLAYLIST_NODE* Add(int32_t row) { return Audio_AddPlaylistEntry(row, 0, Audio_GetSongId(row, 0)); }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  // Written out as a constructor call because a member initializer cannot use parentheses, and
  // braces would be read as a list of elements instead of a size. The buffer is 65536 bytes.
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT context;
};

// Needs no fixture: the table is read without loading a package or starting the player.
TEST(SongTable, IdsReferencesAndKeys) {
  EXPECT_EQ(Audio_GetSongRowCount(), 28);
  for (int32_t r = 0; r < 28; ++r) {
    const AUDIO_SONG_ROW* row = Audio_GetSongRow(r);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->bank, AUDIO_MUSIC_BANK_NAME);
    EXPECT_EQ(Audio_GetSongEntryCount(r), 1);
    EXPECT_EQ(Audio_GetSongRowWord4(r), 1);
    EXPECT_EQ(Audio_GetSongEntry(r, 0)->item, uint32_t(r)) << "item index = row";
    // A song's id is the sum of its row's key and its entry's key. References and playlist entries
    // store this sum, and comparing it with the table is how a stale one is recognised.
    EXPECT_EQ(Audio_GetSongId(r, 0), row->key_a + Audio_GetSongEntry(r, 0)->key_d);
    int32_t fr = -1, fc = -1;
    EXPECT_EQ(Audio_FindSongByKey(uint32_t(r), &fr, &fc), 1);
    EXPECT_EQ(fr, r);
    EXPECT_EQ(fc, 0);
  }
  // Rows run from 0 to 27, so 28 is the first one out of range. The getters answer it with 0
  // instead of reading past the table.
  EXPECT_EQ(Audio_GetSongId(28, 0), 0u);
  EXPECT_EQ(Audio_GetSongRowKeyB(28), 0u);
  EXPECT_EQ(Audio_IsSongRowValid(28), 0);
  // Starting from 9 shows that a failed search writes zeros to both outputs. Callers must
  // therefore test the return value, since row 0, column 0 is also a real song.
  int32_t fr = 9, fc = 9;
  EXPECT_EQ(Audio_FindSongByKey(99, &fr, &fc), 0);
  EXPECT_EQ(fr, 0);
  EXPECT_EQ(fc, 0);

  // The sevens play the same part: a refused request has to clear the reference, not leave the old
  // contents in it.
  AUDIO_SONG_REF ref{7, 7, 7};
  EXPECT_EQ(Audio_GetSongRef(3, 1, &ref), 0) << "column past the row's entries";
  EXPECT_EQ(ref.row + ref.column + int64_t(ref.id), 0);
  EXPECT_EQ(Audio_GetSongRef(3, 0, nullptr), 0);
  ASSERT_EQ(Audio_GetSongRef(3, 0, &ref), 1);
  EXPECT_EQ(Audio_GetSongKeyA(&ref), Audio_GetSongRow(3)->key_a);
  EXPECT_EQ(Audio_GetSongKeyD(&ref), Audio_GetSongEntry(3, 0)->key_d);
  ref.id += 1;  // a reference kept from an older table
  // Row 3, column 0 still exists, so it is the id alone that no longer agrees. Both getters then
  // return their invalid marker and not the key of whatever song sits there now.
  EXPECT_EQ(Audio_GetSongKeyA(&ref), AUDIO_MUSIC_INVALID_KEY_A);
  EXPECT_EQ(Audio_GetSongKeyD(&ref), AUDIO_MUSIC_INVALID_KEY_D);
  EXPECT_EQ(Audio_GetMusicSource(0)->name, AUDIO_MUSIC_SOUNDTRACK_SOURCE);
}

TEST_F(MusicPlayer, PlaylistListEditing) {
  EXPECT_EQ(Audio_GetPlaylistMode(), 1) << "shuffle after a reset";
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), nullptr);
  AUDIO_PLAYLIST_NODE* only = Add(4);
  Audio_SetCurrentPlaylistEntry(only);
  // Removing the current entry moves the current position on. With no other node to move to, it
  // becomes null.
  Audio_RemovePlaylistEntry(only);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), nullptr) << "the only node: the end marker";
  EXPECT_EQ(Audio_GetPlaylistCount(), 0);

  AUDIO_PLAYLIST_NODE* a = Add(1);
  AUDIO_PLAYLIST_NODE* b = Add(2);
  AUDIO_PLAYLIST_NODE* c = Add(3);
  EXPECT_EQ(Audio_GetFirstPlaylistEntry(), a);
  EXPECT_EQ(Audio_GetPlaylistEntryAt(2), c);
  EXPECT_EQ(Audio_GetPlaylistEntryAt(3), nullptr);
  EXPECT_EQ(Audio_IndexOfPlaylistEntry(b), 1);
  // A null entry gives 0, the same answer as for the head, so this index alone cannot tell the two
  // apart. A song row that is not in the list gives -1.
  EXPECT_EQ(Audio_IndexOfPlaylistEntry(nullptr), 0);
  EXPECT_EQ(Audio_IndexOfSongRow(3), 2);
  EXPECT_EQ(Audio_IndexOfSongRow(9), -1);
  // The swap exchanges what the nodes hold, not their places: the list now reads 3, 2, 1 by row,
  // while a is still first and c still last. Pointers kept by a caller keep their position but
  // refer to another song.
  Audio_SwapPlaylistEntries(a, c);
  EXPECT_EQ(a->row, 3);
  EXPECT_EQ(c->row, 1);
  EXPECT_EQ(Audio_GetPlaylistEntryAt(2), c) << "the links stay";
  Audio_SetCurrentPlaylistEntry(b);
  // Two removals of the current entry: b has a successor, so c becomes current; c is the tail, so
  // the position wraps to the head, a.
  Audio_RemovePlaylistEntry(b);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), c) << "its successor";
  Audio_RemovePlaylistEntry(c);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), a) << "the head after the last";
  EXPECT_EQ(Audio_GetPlaylistCount(), 1);

  // One node, a, is still in the list, so the count starts at 1 and adds 399 more to reach 400.
  // Rows repeat through i % 28, which also shows that the same song may be listed more than once.
  for (int32_t i = 1; i < AUDIO_MUSIC_PLAYLIST_NODES; ++i) ASSERT_NE(Add(i % 28), nullptr);
  EXPECT_EQ(Add(0), nullptr) << "all 400 nodes in use";
  EXPECT_EQ(Audio_GetPlaylistCount(), AUDIO_MUSIC_PLAYLIST_NODES);
}

TEST_F(MusicPlayer, ContextsPickTheirBus) {
  // The order of the rows counts. Contexts 0, 4 and 9 come straight after 11, so they must leave
  // the bus that 11 chose in place.
  const struct {
    int32_t context;
    MIX_BUS* bus;  // null: unchanged
  } rows[] = {{1, Audio_GetMenuMusicBus()},    {3, Audio_GetSoundtrackABus()}, {5, Audio_GetSoundtrackBBus()},
              {6, Audio_GetSoundtrackCBus()},  {8, Audio_GetMenuMusicBBus()},  {11, Audio_GetArenaMusicABus()},
              {0, nullptr},                    {4, nullptr},                   {9, nullptr},
              {2, Audio_GetMenuMusicBus()},    {7, Audio_GetSoundtrackCBus()}, {10, Audio_GetMenuMusicBus()}};
  EXPECT_EQ(Audio_GetMusicPlayerBus(), Audio_GetMenuMusicABus()) << "the bus after start-up";
  for (const auto& r : rows) {
    // Read before the switch, since a row with a null bus is compared with whatever the previous
    // row left behind.
    MIX_BUS* before = Audio_GetMusicPlayerBus();
    Audio_SetMusicContext(r.context);
    EXPECT_EQ(Audio_GetMusicContext(), r.context);
    EXPECT_EQ(Audio_GetMusicPlayerBus(), r.bus ? r.bus : before) << "context " << r.context;
  }
  // The loop above ended in context 10 and its switches may have raised the flags, so both are
  // cleared first. Setting 10 again must leave them at 0; a real change, to 3, must raise both,
  // hence the sum of 2.
  GameMode_SetPlaylistRefreshA(0);
  GameMode_SetPlaylistRefreshB(0);
  Audio_SetMusicContext(10);
  EXPECT_EQ(GameMode_IsPlaylistRefreshA() + GameMode_IsPlaylistRefreshB(), 0) << "the same context: nothing";
  Audio_SetMusicContext(3);
  EXPECT_EQ(GameMode_IsPlaylistRefreshA() + GameMode_IsPlaylistRefreshB(), 2);
}

TEST_F(MusicPlayer, TheIdleStreamIsSilent) {
  ASSERT_EQ(Audio_GetMusicStreamPool()->head->open, 1);
  // Compared with exactly 0.0: an open stream without a song must add nothing at all to the mix,
  // not even a very small value.
  EXPECT_EQ(Run(30), 0.0) << "nothing plays before a song";
}

TEST_F(MusicPlayer, AnEmptyPlaylistEndsPlaybackUntilTheFrontEndClearsIt) {
  Audio_SetMusicContext(1);
  // Starting with nothing in the list marks the playback as ended. Adding a song afterwards does
  // not clear the mark, so PlaySong is refused until someone outside the player resets it.
  EXPECT_EQ(GameMode_IsPlaybackEnded(), 1);
  AUDIO_PLAYLIST_NODE* n = Add(0);
  Audio_PlaySong(n);
  EXPECT_EQ(Audio_IsMusicPlayerBusy(), 0) << "blocked by the ended bit";
  GameMode_SetPlaybackEnded(0);
  Audio_PlaySong(n);
  EXPECT_EQ(Audio_IsMusicPlayerBusy(), 1);
}

TEST_F(MusicPlayer, ContextOnePlaysTheFirstSongHeardAndTheNextFollows) {
  // Mode 0 plays in list order. The shuffle that is set after a reset would leave the next song to
  // chance.
  Audio_SetPlaylistMode(0);
  AUDIO_PLAYLIST_NODE* first = Add(0);
  AUDIO_PLAYLIST_NODE* second = Add(1);
  Audio_SetCurrentPlaylistEntry(first);
  Audio_SetMusicContext(1);
  EXPECT_EQ(Audio_TakeSongChanged(), 1);
  // Taking the flag also clears it, so a change is reported to one caller once.
  EXPECT_EQ(Audio_TakeSongChanged(), 0);
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_IDLE);
  ASSERT_NE(Audio_GetMusicChannelStream(), nullptr) << "the channel holds the pool's stream";
  // The player is updated directly here, without Run, to count updates one by one. While the song
  // waits the state remains Idle, so Idle does not mean that nothing is about to play;
  // Audio_IsMusicPlayerBusy tells the difference.
  Audio_UpdateMusicPlayerFrame(kDt);
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_IDLE) << "the song waits two updates";
  Audio_UpdateMusicPlayerFrame(kDt);
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_QUEUED);
  const double heard = RunUntilPlaying();
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING);
  EXPECT_GT(heard, 0.01);
  EXPECT_EQ(Audio_GetMusicChannelStream()->chain, Audio_GetMenuMusicBus());
  // The songs end as their streams play them out (reads under load take
  // longer: at most 10 s).
  for (int i = 0; i < 600 && Audio_GetCurrentPlaylistEntry() != second; ++i) Run(1);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), second) << "the 0.2 s song ended: in order, the next";
  // The player's own move to the next song raises the flag again, just as the first start did.
  EXPECT_EQ(Audio_TakeSongChanged(), 1);
  for (int i = 0; i < 600 && Audio_GetCurrentPlaylistEntry() != first; ++i) Run(1);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), first) << "past the tail: the head";
}

TEST_F(MusicPlayer, ContextFourSkipsBeforeStopping) {
  Audio_SetPlaylistMode(0);
  AUDIO_PLAYLIST_NODE* first = Add(0);
  AUDIO_PLAYLIST_NODE* second = Add(1);
  Audio_SetCurrentPlaylistEntry(first);
  Audio_SetMusicContext(1);
  // Two updates use up the start delay and two more let the queued song go on, so the context
  // change meets a song under way.
  Run(4);
  ASSERT_EQ(Audio_IsMusicPlayerBusy(), 1);
  // Context 4 first steps to the next entry and then stops, so a later start begins with the
  // second song and does not repeat the interrupted one.
  Audio_SetMusicContext(4);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), second);
  EXPECT_EQ(Audio_IsMusicPlayerBusy(), 0);
  EXPECT_EQ(Audio_GetMusicChannelStream(), nullptr) << "the stream went back to the pool";
  EXPECT_NEAR(Run(6), 0.0, 1e-9);
}

TEST_F(MusicPlayer, AOneSongShuffleReplaysTheSong) {
  AUDIO_PLAYLIST_NODE* only = Add(5);
  Audio_SetPlaylistMode(1);
  Audio_SetCurrentPlaylistEntry(only);
  Audio_SetMusicContext(1);
  // Half a second is longer than the start delay plus the 0.2 s song, so the song can run out by
  // itself here. The shuffle then has to pick the same entry again, as it does for the explicit
  // Audio_NextSong below.
  Run(30);
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), only);
  Audio_NextSong();
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry(), only);
  EXPECT_EQ(Audio_IsMusicPlayerBusy(), 1);
  EXPECT_GT(HeardAbove(0.01), 0.01);
}

TEST_F(MusicPlayer, PausingWhileIdleThenResumingStarts) {
  Audio_SetCurrentPlaylistEntry(Add(2));
  // Pausing with no song under way gives a state of its own, Paused Idle. It remembers the pause,
  // so that selecting a context does not start the music.
  Audio_MusicPlayerPause();
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PAUSED_IDLE);
  Audio_SetMusicContext(2);  // selects the soundtrack: paused, nothing starts
  EXPECT_EQ(Audio_IsMusicPlayerBusy(), 0);
  Audio_ResumeMusicForContext();  // context 2 resumes
  EXPECT_EQ(Audio_IsMusicPlayerBusy(), 1);
  RunUntilPlaying();
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING);
  Audio_PauseMusic();
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PAUSED);
  EXPECT_NEAR(Run(6), 0.0, 1e-9);
  // Changing the context neither restarts nor resumes a paused song. Audio_ResumeMusicForContext
  // depends on the context and declines in 1, while Audio_ResumeMusic below resumes in that same
  // context.
  Audio_SetMusicContext(1);
  Audio_ResumeMusicForContext();  // context 1 does not
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PAUSED);
  Audio_ResumeMusic();
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING);
  EXPECT_GT(HeardAbove(0.01), 0.01);
}

// A song stopped while paused leaves its stream unpaused: the next start
// is heard.
TEST_F(MusicPlayer, StoppingWhilePausedLetsTheNextStartBeHeard) {
  Audio_SetCurrentPlaylistEntry(Add(3));
  Audio_SetMusicContext(1);
  RunUntilPlaying();
  ASSERT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING);
  // Kept now because the stop gives the stream back to the pool, after which the channel no longer
  // returns it.
  SEQUENCE_STREAM* stream = Audio_GetMusicChannelStream();
  Audio_MusicPlayerPause();
  Audio_SetMusicContext(0);
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_IDLE);
  // The stop must undo the pause as well. A stream that went back with its count above 0 would
  // stay silent for the next song that uses it.
  EXPECT_EQ(stream->pause_count, 0);
  Audio_SetMusicContext(1);
  RunUntilPlaying();
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING);
  EXPECT_GT(HeardAbove(0.01), 0.01);
}

// Random calls, each checked against the state table.
TEST_F(MusicPlayer, StatesFollowTheirTable) {
  Audio_SetPlaylistMode(0);
  for (int32_t r = 0; r < 4; ++r) Add(r);
  Audio_SetCurrentPlaylistEntry(Audio_GetFirstPlaylistEntry());
  Audio_SetMusicContext(1);
  // A fixed seed, and % 6 on the raw numbers, give the same sequence of calls on every run and
  // platform. The moment a stream's read completes can still vary, so the checks compare
  // neighbouring states and not a recorded list.
  std::mt19937 draw(179);
  // Indexed directly by the state value, so states must remain below 8.
  int32_t seen[8] = {};
  for (int step = 0; step < 600; ++step) {
    const int32_t before = Audio_GetMusicPlayerState();
    // Busy without being Queued or Playing means that a song is waiting for its start, the case in
    // which an update may move to Queued.
    const int32_t pending_before = Audio_IsMusicPlayerBusy() && before != AUDIO_MUSIC_QUEUED &&
                                   before != AUDIO_MUSIC_PLAYING;
    const uint32_t call = draw() % 6;
    switch (call) {
      case 0:
        Audio_MusicPlayerPause();
        break;
      case 1:
        Audio_MusicPlayerResume();
        break;
      case 2:
        Audio_StopMusicEntry(Audio_GetCurrentPlaylistEntry());
        break;
      // Draws 3, 4 and 5 all land here. Half of the calls are frames, so songs have time to start
      // and end between pauses and stops.
      default:
        Run(1);
        break;
    }
    const int32_t after = Audio_GetMusicPlayerState();
    ++seen[after];
    switch (call) {
      case 0:
        // Only Playing and Queued lead to Paused. In every other state, an already paused song
        // included, a pause is expected to give Paused Idle.
        EXPECT_EQ(after, before == AUDIO_MUSIC_PLAYING || before == AUDIO_MUSIC_QUEUED ? AUDIO_MUSIC_PAUSED
                                                                                         : AUDIO_MUSIC_PAUSED_IDLE);
        break;
      case 1:
        // A resumed song goes to Playing even if the pause caught it while it was still Queued.
        if (before == AUDIO_MUSIC_PAUSED)
          EXPECT_EQ(after, AUDIO_MUSIC_PLAYING);
        else if (before == AUDIO_MUSIC_PAUSED_IDLE)
          EXPECT_EQ(after, AUDIO_MUSIC_IDLE) << "then the start queues the song";
        else
          EXPECT_EQ(after, before);
        break;
      case 2:
        // A stop leads to Idle from every state, the paused ones included.
        EXPECT_EQ(after, AUDIO_MUSIC_IDLE);
        break;
      // A frame may also change nothing, for instance while a read is outstanding. The last
      // accepted pair, Playing back to Queued, covers a song that ends with the next one queued in
      // the same update.
      default:
        // An update moves Queued to Playing, or a pending song to Queued.
        if (after != before)
          EXPECT_TRUE((before == AUDIO_MUSIC_QUEUED && after == AUDIO_MUSIC_PLAYING) ||
                      (pending_before && after == AUDIO_MUSIC_QUEUED) ||
                      (before == AUDIO_MUSIC_PLAYING && after == AUDIO_MUSIC_QUEUED))
              << before << " -> " << after;
        break;
    }
  }
  // Guards the checks above against passing for nothing: a run in which no song ever played would
  // satisfy them too.
  for (int32_t s : {0, 1, 3, 5, 7}) EXPECT_GT(seen[s], 0) << "state " << s << " reached";
}

TEST_F(MusicPlayer, ExportAndRebuildRoundTripTheSettingsRows) {
  for (int32_t r : {6, 2, 9}) Add(r);
  Audio_SetPlaylistMode(2);
  Audio_SetCurrentPlaylistEntry(Audio_GetPlaylistEntryAt(1));
  // Left enabled, this row would make the count 4. The export has to clear the rows past the end
  // of the list as well as write the first three.
  GameMode_SetPlaylistRow(7, 1, 1, 1, 1);  // beyond the list: cleared
  Audio_ExportPlaylist();
  EXPECT_EQ(GameMode_CountPlaylistRows(), 3);
  EXPECT_EQ(GameMode_GetPlaylistCurrent(), 1);
  EXPECT_EQ(GameMode_GetPlaylistMode(), 2);
  // One past the settings object as the end pointer copies all of its bytes, so the second export
  // can be compared whole and not field by field.
  const std::vector<uint8_t> exported(reinterpret_cast<const uint8_t*>(GameMode_GetPlaylist()),
                                      reinterpret_cast<const uint8_t*>(GameMode_GetPlaylist() + 1));
  Audio_ResetPlaylist();
  Audio_RebuildPlaylist(0);
  ASSERT_EQ(Audio_GetPlaylistCount(), 3);
  EXPECT_EQ(Audio_GetPlaylistMode(), 2);
  EXPECT_EQ(Audio_GetPlaylistEntryAt(0)->row, 6);
  EXPECT_EQ(Audio_GetPlaylistEntryAt(2)->row, 9);
  Audio_ExportPlaylist();
  const std::vector<uint8_t> again(reinterpret_cast<const uint8_t*>(GameMode_GetPlaylist()),
                                   reinterpret_cast<const uint8_t*>(GameMode_GetPlaylist() + 1));
  EXPECT_EQ(GameMode_CountPlaylistRows(), 3);
  // The first four bytes are left out of the comparison; everything after them must match byte for
  // byte.
  EXPECT_EQ(std::vector<uint8_t>(again.begin() + 4, again.end()), std::vector<uint8_t>(exported.begin() + 4, exported.end()));

  // A stored row whose id does not match the table is skipped.
  GameMode_SetPlaylistRow(1, 2, 0, Audio_GetSongId(2, 0) ^ 1u, 1);
  Audio_RebuildPlaylist(0);
  ASSERT_EQ(Audio_GetPlaylistCount(), 2);
  EXPECT_EQ(Audio_GetPlaylistEntryAt(1)->row, 9);
  // Without force, a settings list with nothing enabled changes nothing.
  GameMode_ResetPlaylist();
  Audio_RebuildPlaylist(0);
  EXPECT_EQ(Audio_GetPlaylistCount(), 2);
  // With force the empty settings list is applied, and the player's list is emptied too.
  Audio_RebuildPlaylist(1);
  EXPECT_EQ(Audio_GetPlaylistCount(), 0);
}

TEST_F(MusicPlayer, ARebuildKeepsThePlayingRow) {
  Audio_SetPlaylistMode(0);
  for (int32_t r : {3, 8, 12}) Add(r);
  Audio_SetCurrentPlaylistEntry(Audio_GetPlaylistEntryAt(1));
  Audio_SetMusicContext(1);
  RunUntilPlaying();
  ASSERT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING);
  // No frame runs from here until the rebuild has been checked, so the 0.2 s song cannot end
  // meanwhile and move the current entry on.
  SEQUENCE_STREAM* stream = Audio_GetMusicChannelStream();
  Audio_ExportPlaylist();
  GameMode_SetPlaylistRow(3, 20, 0, Audio_GetSongId(20, 0), 1);
  Audio_RebuildPlaylist(0);
  EXPECT_EQ(Audio_GetPlaylistCount(), 4);
  ASSERT_NE(Audio_GetCurrentPlaylistEntry(), nullptr);
  // Checked by row and not by node pointer, because a rebuild fills the list again from the
  // settings.
  EXPECT_EQ(Audio_GetCurrentPlaylistEntry()->row, 8);
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_PLAYING) << "not interrupted";
  EXPECT_EQ(Audio_GetMusicChannelStream(), stream);
  EXPECT_GT(HeardAbove(0.001), 0.001);
}

TEST_F(MusicPlayer, AStaleReferenceIsStoppedNotPlayed) {
  // The entry is accepted with an id one too high; the mismatch only counts when the song is due
  // to start. Six frames cover the two-update delay, after which the player must be Idle with no
  // song change reported.
  AUDIO_PLAYLIST_NODE* n = Audio_AddPlaylistEntry(4, 0, Audio_GetSongId(4, 0) + 1);
  Audio_SetCurrentPlaylistEntry(n);
  Audio_SetMusicContext(1);
  Run(6);
  EXPECT_EQ(Audio_GetMusicPlayerState(), AUDIO_MUSIC_IDLE);
  EXPECT_EQ(Audio_TakeSongChanged(), 0);
}

TEST_F(MusicPlayer, AFadeThenSetsTheContext) {
  Audio_SetCurrentPlaylistEntry(Add(1));
  Audio_SetMusicContext(1);
  // The fade lasts 0.1 s, 6 frames, and the old context holds until it is over. Running 12 leaves
  // room for rounding in the summed frame times.
  Audio_FadeMusicThenSetContext(3, 0.1f);
  EXPECT_EQ(Audio_GetMusicContext(), 1);
  Run(12);
  EXPECT_EQ(Audio_GetMusicContext(), 3);
  EXPECT_EQ(Audio_GetMusicPlayerBus(), Audio_GetSoundtrackABus());
}

// The shipped bank: 28 pieces over "music.bnk", item i spanning piece i;
// the arena music's bank over the pieces after them and its checked table.
TEST(MusicPackage, TheBankNamesTheFileAndEveryPiece) {
  const PACKAGE_DESCRIPTION p = MusicPackageWriter_DefaultPackage();
  ASSERT_EQ(p.items.size(), 3u);
  // Finds an item by its name hash and points into block 0, so the result is valid only while p
  // lives. The size reaches from the item to the end of the block, not to the end of the item, so
  // it is an upper limit for the readers. An unknown name gives null and leaves the size as it
  // was.
  auto data = [&](uint32_t name, uint32_t* size) -> const uint8_t* {
    for (const PACKAGE_WRITER_ITEM& i : p.items)
      if (i.name_hash == name) {
        *size = uint32_t(p.blocks[0].data.size() - i.offsets[0]);
        return p.blocks[0].data.data() + i.offsets[0];
      }
    return nullptr;
  };
  uint32_t size = 0;
  const uint8_t* songs = data(AUDIO_MUSIC_BANK_NAME, &size);
  ASSERT_NE(songs, nullptr);
  SPEECH_BANK bank;
  ASSERT_EQ(Audio_ReadSpeechBank(songs, size, &bank), 1) << Audio_GetSpeechBankError();
  EXPECT_EQ(std::u16string(bank.file), u"music.bnk");
  ASSERT_EQ(bank.item_count, uint32_t(AUDIO_MUSIC_SONG_ROWS));
  // Holds one offset more than there are pieces: piece i spans offsets[i] to offsets[i + 1], and
  // the last offset is the file's length.
  std::vector<uint32_t> offsets;
  const std::vector<uint8_t> file = MusicPackageWriter_BankFile(&offsets);
  EXPECT_EQ(offsets.back(), file.size());
  for (uint32_t i = 0; i < bank.item_count; ++i) {
    SPEECH_LINE_REF line;
    Audio_GetBankItemLine(&bank, &line, int32_t(i));
    EXPECT_EQ(line.start, offsets[i]);
    EXPECT_EQ(line.end, offsets[i + 1]);
    EXPECT_NEAR(line.seconds, MUSIC_PACKAGE_PIECE_SECONDS, 1e-3);
  }
  EXPECT_NE(std::vector<uint8_t>(file.begin() + offsets[0], file.begin() + offsets[1]),
            std::vector<uint8_t>(file.begin() + offsets[1], file.begin() + offsets[2]))
      << "pieces differ";
  SPEECH_BANK arena;
  const uint8_t* arena_bytes = data(SoundSetWriter_NameHash(MUSIC_PACKAGE_ARENA_BANK), &size);
  ASSERT_NE(arena_bytes, nullptr);
  ASSERT_EQ(Audio_ReadSpeechBank(arena_bytes, size, &arena), 1) << Audio_GetSpeechBankError();
  ASSERT_EQ(arena.item_count, uint32_t(MUSIC_PACKAGE_ARENA_PIECES));
  SPEECH_LINE_REF line;
  Audio_GetBankItemLine(&arena, &line, 0);
  // The arena pieces start where the last song ends, so both banks share one file without
  // overlapping.
  EXPECT_EQ(line.start, offsets[AUDIO_MUSIC_SONG_ROWS]);
  EXPECT_EQ(offsets.back(), file.size());
  const uint8_t* table = data(SoundSetWriter_NameHash(MUSIC_PACKAGE_ARENA_TABLE), &size);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(Audio_CheckEventResponseTable(table, size), 1);
}

}  // namespace music_player_test
