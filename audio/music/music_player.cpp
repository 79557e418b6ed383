/*
 * Plays soundtrack songs on one streamed channel, driven by a numeric context that picks the mix
 * bus and starts or stops the source. Starting a song is spread over updates: Audio_PlaySong marks
 * a node pending, Audio_UpdateMusicPlayer counts down and calls Audio_StartPendingSong, which
 * submits the sequence paused, and a later update resumes it once the stream is ready. The end
 * hook just notes that a next song is wanted, and an update acts on it. The code shares the static
 * `list`, `bank`, pool and stream, so Audio_InitMusicPlayer has to run before the playlist is
 * used.
 */
#include "audio/music/music_player.h"

#include <utility>

#include "audio/mix/mix_buses.h"
#include "audio/music/presentation_audio.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "audio/speech/speech_lookup.h"
#include "audio/streams/sequence_stream.h"
#include "audio/system/audio_services.h"
#include "audio/system/startup_objects.h"
#include "engine/math/random.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/soundtrack_playlist.h"

namespace music_player_local {

constexpr uint32_t kMusicBank = AUDIO_MUSIC_BANK_NAME;

// Made-up check keys; every row holds one song, item = row.
constexpr AUDIO_SONG_ROW kRows[AUDIO_MUSIC_SONG_ROWS] = {
    {0x222240eau, 0x23cc438du, kMusicBank, 0x5c1e77a3u, 1, 1, 0},
    {0x28b26d63u, 0x9050bea1u, kMusicBank, 0x5c1e77a3u, 1, 1, 1},
    {0x58d6b3ffu, 0xcf0c15b9u, kMusicBank, 0x5c1e77a3u, 1, 1, 2},
    {0x4e10e697u, 0xcb6c1277u, kMusicBank, 0x5c1e77a3u, 1, 1, 3},
    {0x278fa576u, 0xfae4a278u, kMusicBank, 0x5c1e77a3u, 1, 1, 4},
    {0x12f2e1e9u, 0xe5447561u, kMusicBank, 0x5c1e77a3u, 1, 1, 5},
    {0xfc5d48ebu, 0x0859b72du, kMusicBank, 0x5c1e77a3u, 1, 1, 6},
    {0xb92c1f30u, 0x7050ff4au, kMusicBank, 0x5c1e77a3u, 1, 1, 7},
    {0x77aff173u, 0x9445c295u, kMusicBank, 0x5c1e77a3u, 1, 1, 8},
    {0x63510099u, 0xa601d69cu, kMusicBank, 0x5c1e77a3u, 1, 1, 9},
    {0xff877bc5u, 0x7a87bf13u, kMusicBank, 0x5c1e77a3u, 1, 1, 10},
    {0x94c435b3u, 0xec1a2d01u, kMusicBank, 0x5c1e77a3u, 1, 1, 11},
    {0x1baa3b49u, 0x3e11ffc9u, kMusicBank, 0x5c1e77a3u, 1, 1, 12},
    {0x558e8c77u, 0x72ad2381u, kMusicBank, 0x5c1e77a3u, 1, 1, 13},
    {0x21babfdeu, 0x9486d120u, kMusicBank, 0x5c1e77a3u, 1, 1, 14},
    {0x534930feu, 0x063a124cu, kMusicBank, 0x5c1e77a3u, 1, 1, 15},
    {0x6d3b49b7u, 0x4fadef02u, kMusicBank, 0x5c1e77a3u, 1, 1, 16},
    {0xcb52343fu, 0x701e1532u, kMusicBank, 0x5c1e77a3u, 1, 1, 17},
    {0x75fc09c7u, 0xb554d374u, kMusicBank, 0x5c1e77a3u, 1, 1, 18},
    {0xef91b9c5u, 0xc2575cd9u, kMusicBank, 0x5c1e77a3u, 1, 1, 19},
    {0x88283595u, 0x7eae8bceu, kMusicBank, 0x5c1e77a3u, 1, 1, 20},
    {0xd1322071u, 0x17459484u, kMusicBank, 0x5c1e77a3u, 1, 1, 21},
    {0x6a0acde0u, 0xd8e1ca97u, kMusicBank, 0x5c1e77a3u, 1, 1, 22},
    {0x81f67646u, 0xf3740f62u, kMusicBank, 0x5c1e77a3u, 1, 1, 23},
    {0xd8dd1e51u, 0x4af6de4fu, kMusicBank, 0x5c1e77a3u, 1, 1, 24},
    {0xf3c7cb55u, 0x6f05dbf9u, kMusicBank, 0x5c1e77a3u, 1, 1, 25},
    {0x9aa3398au, 0xaea8bf92u, kMusicBank, 0x5c1e77a3u, 1, 1, 26},
    {0x33bff386u, 0x87234f48u, kMusicBank, 0x5c1e77a3u, 1, 1, 27},
};
// Paired with kRows through first_entry and entry_count: here entry i belongs to row i and repeats
// its key_a. A new song needs a line in both tables and a larger AUDIO_MUSIC_SONG_ROWS, which
// sizes them both.
constexpr AUDIO_SONG_ENTRY kEntries[AUDIO_MUSIC_SONG_ROWS] = {
    {0, 0x9f91ff8au, 0x222240eau, 0x5401b888u, 0, 213541},
    {1, 0x483b3768u, 0x28b26d63u, 0xe5f76e21u, 0, 216064},
    {2, 0x0a1f73a8u, 0x58d6b3ffu, 0x36dcc058u, 0, 259227},
    {3, 0x8926f140u, 0x4e10e697u, 0xb5001424u, 0, 260890},
    {4, 0x49d5199cu, 0x278fa576u, 0xf0501f1bu, 0, 248751},
    {5, 0x09c5a42au, 0x12f2e1e9u, 0x0263db39u, 0, 263179},
    {6, 0x64867560u, 0xfc5d48ebu, 0xf3419fa3u, 0, 222226},
    {7, 0xc67de5b1u, 0xb92c1f30u, 0x99648de9u, 0, 230457},
    {8, 0xdad729f8u, 0x77aff173u, 0x3809d222u, 0, 256055},
    {9, 0x5672fe38u, 0x63510099u, 0x73b2efddu, 0, 263373},
    {10, 0xe27a7df9u, 0xff877bc5u, 0x597c43f2u, 0, 269719},
    {11, 0x25b6251fu, 0x94c435b3u, 0x573c2181u, 0, 280002},
    {12, 0x2b6cf4f5u, 0x1baa3b49u, 0x069009b1u, 0, 227792},
    {13, 0xd309061cu, 0x558e8c77u, 0x5c14dc9au, 0, 269119},
    {14, 0xdeeb43d9u, 0x21babfdeu, 0xe4fd3cc2u, 0, 259896},
    {15, 0x209331f2u, 0x534930feu, 0xc6701777u, 0, 253967},
    {16, 0x12897f7du, 0x6d3b49b7u, 0x1137727bu, 0, 222117},
    {17, 0xdd101870u, 0xcb52343fu, 0xaaaf216bu, 0, 240033},
    {18, 0xf927ba8bu, 0x75fc09c7u, 0xc372a3b8u, 0, 283052},
    {19, 0xa4858310u, 0xef91b9c5u, 0x567ae58cu, 0, 279244},
    {20, 0x1f185583u, 0x88283595u, 0x1e576820u, 0, 245419},
    {21, 0xa458f632u, 0xd1322071u, 0xc4562877u, 0, 270033},
    {22, 0x7c92ad0du, 0x6a0acde0u, 0x282297b5u, 0, 269413},
    {23, 0x87a76425u, 0x81f67646u, 0x74f73c58u, 0, 211279},
    {24, 0x3c4382a6u, 0xd8dd1e51u, 0xb873b618u, 0, 223009},
    {25, 0x185ff13cu, 0xf3c7cb55u, 0x59caadc3u, 0, 238939},
    {26, 0x8cab2633u, 0x9aa3398au, 0xad78ee6au, 0, 278899},
    {27, 0x36062ab0u, 0x33bff386u, 0xe58c140bu, 0, 263516},
};
// With one source, index 0 is also what a reset list starts on, so selecting the soundtrack takes
// the same-source path in Audio_SelectMusicSource.
constexpr AUDIO_MUSIC_SOURCE kSources[] = {{AUDIO_MUSIC_SOUNDTRACK_SOURCE, 0, 0, 0}};
constexpr int32_t kSourceCount = int32_t(sizeof kSources / sizeof kSources[0]);

// The player's playlist and playback state. Both node lists are rings closed by markers stored
// inside this struct, so it must stay at one address: a copy would hold links into the original.
struct PLAYLIST {
  // Set by Audio_StartMusicPlayer even when no song could be prepared and cleared by
  // Audio_StopMusicPlayer, which steps to the next song only while it is set.
  int32_t requested;
  int32_t song_changed;
  AUDIO_PLAYLIST_NODE nodes[AUDIO_MUSIC_PLAYLIST_NODES];
  // The two markers close their rings, so an empty list is a marker linked to itself and linking
  // needs no null checks.
  AUDIO_PLAYLIST_NODE free_end;
  AUDIO_PLAYLIST_NODE active_end;
  // May be a node, &active_end (after a reset, or when the last node is removed) or null (after a
  // rebuild that read no rows); test it with IsReal before reading its song.
  AUDIO_PLAYLIST_NODE* current;
  // 0 plays in list order, 1 shuffles, other values repeat the current song.
  int32_t mode;
  int32_t count;
  int32_t source;
  // Updates left until Audio_StartPendingSong runs; 0 means no start is waiting.
  int32_t pending;
  AUDIO_PLAYLIST_NODE* pending_node;
  STREAM_CHANNEL channel;
  MIX_BUS* bus;
  int32_t advance;  // 0 nothing to do, 1 nothing left to play, 2 a next song is chosen
  int32_t state;
};

int32_t context = 0;
// The "MusicPlayer" stream and its sequence: built by the program's
// start-up list (or on first use).
SEQUENCE_STREAM& Stream() {
  static SEQUENCE_STREAM s;
  return s;
}
STREAM_POOL pool = {};
int32_t ready = 0;
PLAYLIST list = {};
AUDIOSTREAM_SEQUENCE& Sequence() {
  static AUDIOSTREAM_SEQUENCE s;
  return s;
}
// One shared copy that FindBank refills; Audio_StartPendingSong finds the bank again instead of
// relying on what Audio_PlaySong read earlier.
SPEECH_BANK bank = {};
uint32_t display_hold[4] = {};

AUDIO_PLAYLIST_NODE* End() { return &list.active_end; }
bool IsReal(const AUDIO_PLAYLIST_NODE* n) { return n && n != &list.active_end && n != &list.free_end; }

// Leaves n's own links pointing at its old neighbours, so the callers follow it with LinkTail to
// put the node on the other list.
void Unlink(AUDIO_PLAYLIST_NODE* n) {
  n->previous->next = n->next;
  n->next->previous = n->previous;
}
// Inserts just before the marker, which is the tail of the ring. In an empty ring end->previous is
// the marker itself, and n becomes both head and tail.
void LinkTail(AUDIO_PLAYLIST_NODE* end, AUDIO_PLAYLIST_NODE* n) {
  n->previous = end->previous;
  n->next = end;
  end->previous->next = n;
  end->previous = n;
}

// The stream bank of a song row, read into `bank`.
int FindBank(uint32_t name) {
  KZRESOURCECONTEXT* found = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, name, AUDIO_STREAMBANK_RESOURCE_TYPE, &found);
  if (!item || !found || !found->header) return 0;
  uint32_t size = 0;
  const uint8_t* bytes = Util_GetItemDataExtent(found->header, item, KZRESOURCE_DATA_KIND, &size);
  return bytes && Audio_ReadSpeechBank(bytes, size, &bank) ? 1 : 0;
}

uint32_t Random() { return uint32_t(Util_GetRandomGenerator().Next()); }

// The current node moved forward r times, wrapping from the tail to the
// head (through the end marker when the list is shorter).
void WalkForward(int32_t r) {
  // From B in A, B, C with r = 2, the first step reaches C, the second the marker and, as count is
  // above 0, at once A. Passing the marker costs no step. With r at 0 or below, or a null current,
  // nothing moves.
  for (int32_t i = 0; i < r && list.current; ++i) {
    list.current = list.current->next;
    if (list.current == End() && list.count > 0) list.current = list.current->next;
  }
}
// The shuffle step: clamped to 1..count - 1.
int32_t ShuffleStep() {
  // With count 4 the draw is 0..4: 0 and 1 give 1, 2 gives 2, 3 and 4 give 3, so the walk does not
  // end on the node it left. With count 1 the upper clamp gives 0, which replays the one song.
  int32_t r = int32_t(Random() % uint32_t(list.count + 1));
  if (r < 1) r = 1;
  if (r > list.count - 1) r = list.count - 1;
  return r;
}

// Unpacks the context number that Audio_FadeMusicThenSetContext carried in the data pointer; it is
// not an address and must not be read through.
void OnFadeDone(void* data, SEQUENCE_STREAM*) {
  Audio_SetMusicContext(int32_t(reinterpret_cast<intptr_t>(data)));
}

}  // namespace music_player_local

namespace MPL = music_player_local;

// ------------------------------------------------------------ context and life

void Audio_InitMusicPlayer() {
  // The soundtrack source's songs all live in the one music bank.
  if (MPL::FindBank(MPL::kMusicBank) && !MPL::Stream().open &&
      SEQUENCE_STREAM::Init(&MPL::Stream(), -1, &MPL::bank.source.stream_format, 0, u"MusicPlayer"))
    SEQUENCE_STREAM::SetVolume(&MPL::Stream(), 0.0f);
  // Both links are cleared before the Add, so a repeated init does not carry over links from the
  // previous round.
  MPL::pool.head = nullptr;
  MPL::Stream().pool_next = nullptr;
  STREAM_POOL::Add(&MPL::pool, &MPL::Stream());
  // The reset binds the channel to the pool and wipes the bus, so the bus can only be chosen after
  // it.
  Audio_ResetPlaylist();
  MPL::list.bus = Audio_GetMenuMusicABus();
  MPL::ready = 1;
}

void Audio_ShutdownMusicPlayer() {
  // Makes a second shutdown, or one without an init, do nothing.
  if (!MPL::ready) return;
  // The song is stopped and the channel gives up its stream before that stream is closed below.
  Audio_StopMusicPlayer(0);
  STREAM_POOL::Disown(&MPL::Stream());
  SEQUENCE_STREAM::Close(&MPL::Stream());
  MPL::pool.head = nullptr;
  MPL::context = 0;
  MPL::ready = 0;
}

// Does nothing for the context already set. Audio_ApplyMusicContext runs before the new value is
// stored, because it looks at the context being left.
void Audio_SetMusicContext(int32_t context) {
  if (context == MPL::context) return;
  GameMode_SetPlaylistRefreshA(1);
  GameMode_SetPlaylistRefreshB(1);
  Audio_ApplyMusicContext(context);
  MPL::context = context;
}

int32_t Audio_GetMusicContext() { return MPL::context; }

// Source 0 means silence: no row matches it, so Audio_SelectMusicSource stops the player. Cases
// that set a bus do so before selecting, so a song started here is already on the right one. Case
// 8 changes just the bus and leaves playback as it was.
void Audio_ApplyMusicContext(int32_t context) {
  const int32_t previous = MPL::context;
  switch (context) {
    case 0:
      // The skip moves the playlist on, and the stop that follows drops the start it made pending.
      // When music next starts, it begins from the new position.
      if (previous == 2 || previous == 3 || previous == 6 || previous == 7) Audio_NextSong();
      Audio_SelectMusicSource(0);
      break;
    case 1:
    case 2:
    case 10:
      Audio_SetMusicPlayerBus(Audio_GetMenuMusicBus());
      Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
      break;
    case 3:
      Audio_SetMusicPlayerBus(Audio_GetSoundtrackABus());
      Audio_SelectMusicSource(0);
      break;
    case 4:
      if (Audio_IsMusicPlayerBusy() && Audio_IsPlaylistSource()) Audio_NextSong();
      Audio_SelectMusicSource(0);
      break;
    case 5:
      Audio_SetMusicPlayerBus(Audio_GetSoundtrackBBus());
      Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
      break;
    case 6:
    case 7:
      Audio_SetMusicPlayerBus(Audio_GetSoundtrackCBus());
      Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
      break;
    case 8:
      Audio_SetMusicPlayerBus(Audio_GetMenuMusicBBus());
      break;
    case 9:
      Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
      break;
    case 11:
      Audio_SetMusicPlayerBus(Audio_GetArenaMusicABus());
      // Selecting the soundtrack while it plays changes nothing, so it is stopped first; the
      // current song then starts over on the new bus.
      Audio_SelectMusicSource(0);
      Audio_SelectMusicSource(AUDIO_MUSIC_SOUNDTRACK_SOURCE);
      break;
    default:
      // A context outside 0..11 changes nothing heard.
      break;
  }
  // The selections above may have started the player, so a global pause is applied to it once
  // more.
  if (Audio_IsPaused()) Audio_MusicPlayerPause();
}

void Audio_UpdateMusicPlayerFrame(float seconds) {
  GameMode_SetPlaylistRefreshA(1);
  GameMode_SetPlaylistRefreshB(1);
  Audio_UpdateMusicPlayer(seconds);
}

void Audio_FadeMusicThenSetContext(int32_t context, float seconds) {
  Audio_FadeStream(&MPL::Stream(), MPL::OnFadeDone, 0.0f, seconds, reinterpret_cast<void*>(intptr_t(context)));
}

void Audio_PauseMusic() { Audio_MusicPlayerPause(); }
void Audio_ResumeMusic() { Audio_MusicPlayerResume(); }

void Audio_ResumeMusicForContext() {
  const int32_t c = MPL::context;
  if (c == 2 || c == 5 || c == 6 || c == 7 || c == 8 || Audio_IsMatchSoundtrackOn()) Audio_MusicPlayerResume();
}

STREAM_POOL* Audio_GetMusicStreamPool() { return &MPL::pool; }
SEQUENCE_STREAM* Audio_GetMusicChannelStream() { return MPL::list.channel.stream; }

// ------------------------------------------------------------ player control

void Audio_SelectMusicSource(uint32_t hash) {
  int32_t index = -1;
  // A hash of 0 skips the loop and ends in the stop branch, like an unknown name.
  for (int32_t i = 0; i < MPL::kSourceCount && hash; ++i)
    if (MPL::kSources[i].name == hash) index = i;
  if (index < 0) {
    Audio_StopMusicPlayer(0);
    return;
  }
  if (index == MPL::list.source) {
    // A song that plays, waits to start or is paused is left alone, so repeated selects do not
    // restart it.
    if (!Audio_IsMusicPlayerBusy() && !Audio_IsMusicPlayerPaused()) Audio_StartMusicPlayer();
    return;
  }
  // A player paused while idle just takes the new source; its resume is what starts it.
  const bool paused_idle = MPL::list.state == AUDIO_MUSIC_PAUSED_IDLE;
  if (!paused_idle) Audio_StopMusicPlayer(1);
  MPL::list.source = index;
  if (!paused_idle) Audio_StartMusicPlayer();
}

// Takes a stream for the channel first; if Acquire answers non-zero, the request is noted and no
// song is prepared. A real current node then goes to Audio_PlaySong, and without one playback is
// reported as ended.
void Audio_StartMusicPlayer() {
  if (STREAM_CHANNEL::Acquire(&MPL::list.channel, 0) != 0) {
    MPL::list.requested = 1;
    return;
  }
  if (MPL::IsReal(MPL::list.current) && MPL::list.count > 0)
    Audio_PlaySong(MPL::list.current);
  else
    GameMode_SetPlaybackEnded(1);
  MPL::list.requested = 1;
}

// Prepares a node without making it heard: it stops what plays, fits the channel to the bank's
// format and leaves the rest to the pending countdown. It does nothing while the playback-ended
// flag is set.
void Audio_PlaySong(AUDIO_PLAYLIST_NODE* node) {
  if (!MPL::IsReal(node) || GameMode_IsPlaybackEnded()) return;
  if (Audio_IsPlaylistSource()) MPL::list.current = node;
  // The id was stored with the node. If it differs from the table's id for that row and column,
  // the player goes idle rather than play a different song.
  if (node->id != Audio_GetSongId(node->row, node->column)) {
    Audio_StopMusicEntry(node);
    return;
  }
  // From AUDIO_MUSIC_PAUSED_IDLE the resume calls Audio_StartMusicPlayer, which comes back here
  // for list.current. The state is idle by then, so the nesting ends there, and current was
  // already set to this node above.
  if (Audio_IsMusicPlayerPaused()) Audio_MusicPlayerResume();
  MPL::list.song_changed = 1;
  if (node->row >= AUDIO_MUSIC_SONG_ROWS || !MPL::FindBank(MPL::kRows[node->row].bank)) return;
  STREAM_CHANNEL::Reformat(&MPL::list.channel, &MPL::bank.source);
  if (MPL::list.state == AUDIO_MUSIC_PLAYING) {
    STREAM_CHANNEL::Stop(&MPL::list.channel);
  } else if (MPL::list.state == AUDIO_MUSIC_QUEUED) {
    // A queued stream is still held by the pause from Audio_StartPendingSong, which is undone
    // before the stop.
    STREAM_CHANNEL::Resume(&MPL::list.channel);
    STREAM_CHANNEL::Stop(&MPL::list.channel);
  }
  // The countdown goes from 2 to 1 in one update and to 0 in the next, where the song is
  // submitted.
  MPL::list.pending = 2;
  MPL::list.pending_node = node;
}

void Audio_UpdateMusicPlayer(float) {
  MPL::PLAYLIST& l = MPL::list;
  // Repeated on each update while busy, so the stream keeps following l.bus.
  if (Audio_IsMusicPlayerBusy() && l.bus && l.channel.stream) SEQUENCE_STREAM::SetMixBus(l.channel.stream, l.bus);
  // Ends the silent filling: the pause put on by Audio_StartPendingSong is lifted once the stream
  // reports ready.
  if (l.state == AUDIO_MUSIC_QUEUED && STREAM_CHANNEL::IsReady(&l.channel)) {
    if (STREAM_CHANNEL::IsPaused(&l.channel)) STREAM_CHANNEL::Resume(&l.channel);
    l.state = AUDIO_MUSIC_PLAYING;
  }
  if (l.advance == 1) {
    GameMode_SetPlaybackEnded(1);
    l.advance = 0;
  } else if (l.advance == 2) {
    l.advance = 0;
    Audio_StartMusicPlayer();
  }
  // Runs after the advance step, so a song chosen there uses up its first count in this same
  // update and is submitted in the next.
  if (l.pending > 0 && --l.pending == 0) Audio_StartPendingSong();
}

void Audio_StartPendingSong() {
  MPL::PLAYLIST& l = MPL::list;
  AUDIO_PLAYLIST_NODE* node = l.pending_node;
  if (!node || node->row < 0 || node->row >= AUDIO_MUSIC_SONG_ROWS || !MPL::FindBank(MPL::kRows[node->row].bank))
    return;
  l.state = AUDIO_MUSIC_PLAYING;
  const AUDIO_SONG_ENTRY* entry = Audio_GetSongEntry(node->row, node->column);
  // A missing entry becomes the largest 32-bit value, which is never below the item count, so it
  // leaves the same way as an item beyond the bank: on to the next choice.
  const uint32_t item = entry ? entry->item : 0xFFFFFFFFu;
  if (item >= MPL::bank.item_count) {
    Audio_AdvanceMusic();
    return;
  }
  SPEECH_LINE_REF line;
  Audio_GetBankItemLine(&MPL::bank, &line, int32_t(item));
  if (l.bus) STREAM_CHANNEL::SetMixBus(&l.channel, l.bus);
  // The one sequence is reused from song to song, so it is emptied before it gets its hook and its
  // line.
  MPL::Sequence().Reset();
  MPL::Sequence().SetEndHook(Audio_OnMusicSequenceEnd, 0);
  MPL::Sequence().AppendLine(line, 0);
  STREAM_CHANNEL::Play(&l.channel, &MPL::Sequence());
  // Paused right after Play so that the stream can get ready unheard; AUDIO_MUSIC_QUEUED marks
  // this until the update resumes it.
  STREAM_CHANNEL::Pause(&l.channel);
  l.state = AUDIO_MUSIC_QUEUED;
}

int32_t Audio_OnMusicSequenceEnd(int32_t interrupted, uint32_t) {
  if (!interrupted) Audio_AdvanceMusic();
  return 0;
}

// Picks the next node and records the outcome in `advance`. The start itself waits for the update,
// so the end hook does not stop and restart the channel from inside its own callback.
void Audio_AdvanceMusic() {
  MPL::PLAYLIST& l = MPL::list;
  if (!Audio_IsPlaylistSource()) return;
  switch (l.mode) {
    case 0:
      if (l.current) {
        l.current = l.current->next;
        // The marker after the tail leads to the head, so ordered play loops. In an empty list
        // both steps land on the marker.
        if (l.current == MPL::End()) l.current = l.current->next;
      }
      l.advance = l.count == 0 ? 1 : 2;
      break;
    case 1:
      if (!MPL::IsReal(l.current)) {
        l.advance = 1;
        break;
      }
      MPL::WalkForward(MPL::ShuffleStep());
      l.advance = l.current == MPL::End() ? 1 : 2;
      break;
    default:
      l.advance = MPL::IsReal(l.current) ? 2 : 1;
      break;
  }
}

namespace music_player_local {
// A user skip: forward (+1) or back (-1).
void Skip(bool forward) {
  if (!Audio_IsPlaylistSource() || !IsReal(list.current)) return;
  switch (list.mode) {
    case 0: {
      if (list.count == 0) return;
      AUDIO_PLAYLIST_NODE* n = forward ? list.current->next : list.current->previous;
      // Going back from the head meets the marker and goes on to the tail; going forward from the
      // tail reaches the head.
      if (n == End()) n = forward ? n->next : n->previous;
      Audio_PlaySong(n);
      break;
    }
    case 1:
      // Shuffle keeps no history, so going back draws a random forward walk just as going forward
      // does.
      WalkForward(ShuffleStep());
      if (list.current != End()) Audio_PlaySong(list.current);
      break;
    default:
      Audio_PlaySong(list.current);
      break;
  }
}
}  // namespace music_player_local

void Audio_NextSong() { MPL::Skip(true); }
void Audio_PreviousSong() { MPL::Skip(false); }

// A non-zero step first moves on, so the following start need not repeat the song cut off. That
// skip leaves a pending start behind, which Audio_StopMusicEntry cancels before the channel is
// released.
void Audio_StopMusicPlayer(int32_t step) {
  MPL::PLAYLIST& l = MPL::list;
  if (step && l.requested && !GameMode_IsLocalVariant2()) Audio_NextSong();
  if (MPL::IsReal(l.current)) Audio_StopMusicEntry(l.current);
  STREAM_CHANNEL::Release(&l.channel);
  l.requested = 0;
  // Drops a song end that was noted but not yet handled, which would otherwise start the player
  // again in the next update.
  l.advance = 0;
}

// The node only has to be non-null: what gets stopped is whatever the one channel holds, in the
// way its state requires.
void Audio_StopMusicEntry(AUDIO_PLAYLIST_NODE* node) {
  if (!node) return;
  MPL::PLAYLIST& l = MPL::list;
  if (l.state == AUDIO_MUSIC_QUEUED) {
    STREAM_CHANNEL::Resume(&l.channel);
    STREAM_CHANNEL::Stop(&l.channel);
  } else if (l.state == AUDIO_MUSIC_PAUSED) {
    // The pause goes with the song: a stream left paused would hold the
    // next song silent after its one resume.
    if (l.channel.stream && l.channel.stream->pause_count > 0) STREAM_CHANNEL::Resume(&l.channel);
    STREAM_CHANNEL::Stop(&l.channel);
  } else if (l.state == AUDIO_MUSIC_PLAYING) {
    STREAM_CHANNEL::Stop(&l.channel);
  }
  l.state = AUDIO_MUSIC_IDLE;
  l.pending = 0;
  l.pending_node = nullptr;
}

void Audio_MusicPlayerPause() {
  MPL::PLAYLIST& l = MPL::list;
  if (l.state == AUDIO_MUSIC_PLAYING) {
    STREAM_CHANNEL::Pause(&l.channel);
    l.state = AUDIO_MUSIC_PAUSED;
  } else if (l.state == AUDIO_MUSIC_QUEUED) {
    // The stream is already paused from being queued, so it is not paused a second time and a
    // single resume lets it play.
    l.state = AUDIO_MUSIC_PAUSED;
  } else {
    l.state = AUDIO_MUSIC_PAUSED_IDLE;
  }
}

void Audio_MusicPlayerResume() {
  MPL::PLAYLIST& l = MPL::list;
  if (l.state == AUDIO_MUSIC_PAUSED) {
    if (l.channel.stream && l.channel.stream->pause_count > 0) STREAM_CHANNEL::Resume(&l.channel);
    l.state = AUDIO_MUSIC_PLAYING;
  } else if (l.state == AUDIO_MUSIC_PAUSED_IDLE) {
    // Idle has to be set first: Audio_PlaySong resumes a paused player and would otherwise call
    // back into this branch.
    l.state = AUDIO_MUSIC_IDLE;
    Audio_StartMusicPlayer();
  }
}

// Kept in `list` as well as set on the channel, since songs started later take their bus from
// there.
void Audio_SetMusicPlayerBus(MIX_BUS* bus) {
  MPL::list.bus = bus;
  STREAM_CHANNEL::SetMixBus(&MPL::list.channel, bus);
}
MIX_BUS* Audio_GetMusicPlayerBus() { return MPL::list.bus; }

int32_t Audio_IsMusicPlayerBusy() {
  const int32_t s = MPL::list.state;
  // A pending song counts as busy; otherwise a select during the countdown would start the player
  // over.
  return s == AUDIO_MUSIC_QUEUED || s == AUDIO_MUSIC_PLAYING || MPL::list.pending > 0 ? 1 : 0;
}
int32_t Audio_IsMusicPlayerPaused() {
  const int32_t s = MPL::list.state;
  return s == AUDIO_MUSIC_PAUSED || s == AUDIO_MUSIC_PAUSED_IDLE ? 1 : 0;
}
int32_t Audio_IsPlaylistSource() {
  const int32_t s = MPL::list.source;
  return s >= 0 && s < MPL::kSourceCount && MPL::kSources[s].kind == 0 ? 1 : 0;
}
int32_t Audio_GetMusicPlayerState() { return MPL::list.state; }

// Empties the active list and refills it from the settings, keeping the playing song current if
// its row is still there. Without force, empty settings leave the present list as it is.
void Audio_RebuildPlaylist(int32_t force) {
  MPL::PLAYLIST& l = MPL::list;
  if (!force && GameMode_CountPlaylistRows() == 0) return;
  const bool busy = Audio_IsMusicPlayerBusy() != 0;
  int32_t remembered = -1;
  // The row is kept, not the node, because the nodes go through the free list and may come back
  // holding other songs.
  if (busy && MPL::IsReal(l.current)) remembered = l.current->row;
  while (l.active_end.next != &l.active_end) {
    AUDIO_PLAYLIST_NODE* n = l.active_end.next;
    MPL::Unlink(n);
    MPL::LinkTail(&l.free_end, n);
  }
  l.count = 0;
  l.current = nullptr;
  bool found = false;
  int32_t n = 0;
  for (int32_t row = 0, column = 0; n < GAMEMODE_PLAYLIST_ROWS; ++n) {
    uint32_t id = 0;
    if (!GameMode_GetPlaylistRow(n, &row, &column, &id)) break;
    // Rows whose stored id does not fit the song table are dropped, so the list can end up shorter
    // than the n rows read.
    if (id != Audio_GetSongId(row, column)) continue;
    AUDIO_PLAYLIST_NODE* added = Audio_AddPlaylistEntry(row, column, id);
    if (!added) continue;
    // The first match wins when a row is listed more than once.
    if (busy && !found && added->row == remembered) {
      l.current = added;
      found = true;
    }
  }
  // Nothing was playing, or the playing song is gone: the start node is drawn at random instead.
  if (!found && n > 0) {
    const int32_t r = int32_t(MPL::Random() % uint32_t(n));
    l.current = l.active_end.next;
    for (int32_t i = 0; i < r - 1; ++i) l.current = l.current->next;
  }
  // Read before the stop below, whose step to the next song depends on the mode.
  l.mode = GameMode_GetPlaylistMode();
  if (busy && !found) Audio_StopMusicPlayer(1);
}

void Audio_ExportPlaylist() {
  MPL::PLAYLIST& l = MPL::list;
  int32_t i = 0;
  for (AUDIO_PLAYLIST_NODE* n = l.active_end.next; n != &l.active_end && i < GAMEMODE_PLAYLIST_ROWS; n = n->next, ++i) {
    GameMode_SetPlaylistRow(i, n->row, n->column, n->id, 1);
    if (n == l.current) GameMode_SetPlaylistCurrent(i);
  }
  // Blanks the remaining rows so that a shorter playlist leaves nothing of a longer one: with 3
  // nodes, rows 0 to 2 are written and the rest zeroed.
  for (; i < GAMEMODE_PLAYLIST_ROWS; ++i) GameMode_SetPlaylistRow(i, 0, 0, 0, 0);
  GameMode_SetPlaylistMode(l.mode);
}

// ------------------------------------------------------------ playlist

void Audio_ResetPlaylist() {
  MPL::PLAYLIST& l = MPL::list;
  // A stream the channel still holds goes back to the pool first.
  if (l.channel.stream) STREAM_CHANNEL::Release(&l.channel);
  // Also puts source at 0 and state at idle. It leaves the markers null, so they are closed into
  // rings before a node is linked.
  l = {};
  l.free_end.next = l.free_end.previous = &l.free_end;
  l.active_end.next = l.active_end.previous = &l.active_end;
  for (AUDIO_PLAYLIST_NODE& n : l.nodes) MPL::LinkTail(&l.free_end, &n);
  l.current = &l.active_end;
  l.mode = 1;
  STREAM_CHANNEL::Init(&l.channel, &MPL::pool, 0, nullptr, nullptr);
  STREAM_CHANNEL::SetBus(&l.channel, -1);
}

// Moves a node from the free list to the active tail, or returns null when all 400 are in use. The
// id is not checked here; Audio_PlaySong refuses one that does not fit the table.
AUDIO_PLAYLIST_NODE* Audio_AddPlaylistEntry(int32_t row, int32_t column, uint32_t id) {
  MPL::PLAYLIST& l = MPL::list;
  AUDIO_PLAYLIST_NODE* n = l.free_end.next;
  if (n == &l.free_end) return nullptr;
  MPL::Unlink(n);
  n->row = row;
  n->column = column;
  n->id = id;
  MPL::LinkTail(&l.active_end, n);
  ++l.count;
  return n;
}

// The node must be on the active list, as the count drops without a check. Playback is not
// touched: removing the current node only moves `current` on.
void Audio_RemovePlaylistEntry(AUDIO_PLAYLIST_NODE* node) {
  MPL::PLAYLIST& l = MPL::list;
  if (!MPL::IsReal(node)) return;
  const bool current = node == l.current;
  AUDIO_PLAYLIST_NODE* next = node->next;
  // Unlinked before the wrap below is read: for an only node, the marker's next would otherwise
  // still be the node being removed.
  MPL::Unlink(node);
  // Past the tail: the head, or the marker when it was the only node.
  if (current) l.current = next == &l.active_end ? next->next : next;
  MPL::LinkTail(&l.free_end, node);
  --l.count;
}

// Swaps the songs and leaves the links, so held pointers, `current` included, keep their place in
// the list and now name the other song.
void Audio_SwapPlaylistEntries(AUDIO_PLAYLIST_NODE* a, AUDIO_PLAYLIST_NODE* b) {
  if (!a || !b) return;
  std::swap(a->row, b->row);
  std::swap(a->column, b->column);
  std::swap(a->id, b->id);
}

void Audio_SetCurrentPlaylistEntry(AUDIO_PLAYLIST_NODE* node) {
  if (Audio_IsPlaylistSource()) MPL::list.current = node;
}
AUDIO_PLAYLIST_NODE* Audio_GetCurrentPlaylistEntry() {
  return MPL::list.current == MPL::End() ? nullptr : MPL::list.current;
}
AUDIO_PLAYLIST_NODE* Audio_GetFirstPlaylistEntry() { return Audio_GetPlaylistEntryAt(0); }
AUDIO_PLAYLIST_NODE* Audio_GetPlaylistEntryAt(int32_t n) {
  if (n < 0) return nullptr;
  AUDIO_PLAYLIST_NODE* at = MPL::list.active_end.next;
  for (int32_t i = 0; i < n && at != MPL::End(); ++i) at = at->next;
  return at == MPL::End() ? nullptr : at;
}
int32_t Audio_GetPlaylistCount() { return MPL::list.count; }
// Answers 0 for the head but also for a node that is null or not in the list, unlike
// Audio_IndexOfSongRow, which answers -1 for a miss.
int32_t Audio_IndexOfPlaylistEntry(const AUDIO_PLAYLIST_NODE* node) {
  int32_t i = 0;
  for (const AUDIO_PLAYLIST_NODE* at = MPL::list.active_end.next; node && at != MPL::End(); at = at->next, ++i)
    if (at == node) return i;
  return 0;
}
int32_t Audio_IndexOfSongRow(int32_t row) {
  int32_t i = 0;
  for (const AUDIO_PLAYLIST_NODE* at = MPL::list.active_end.next; at != MPL::End(); at = at->next, ++i)
    if (at->row == row) return i;
  return -1;
}
void Audio_SetPlaylistMode(int32_t mode) { MPL::list.mode = mode; }
int32_t Audio_GetPlaylistMode() { return MPL::list.mode; }
// Reading clears the flag, so a second call answers 0 until Audio_PlaySong takes another song.
int32_t Audio_TakeSongChanged() {
  const int32_t changed = MPL::list.song_changed;
  MPL::list.song_changed = 0;
  return changed;
}

// ------------------------------------------------------------ song table

int32_t Audio_GetSongRowCount() { return AUDIO_MUSIC_SONG_ROWS; }
const AUDIO_SONG_ROW* Audio_GetSongRow(int32_t row) {
  return row >= 0 && row < AUDIO_MUSIC_SONG_ROWS ? &MPL::kRows[row] : nullptr;
}
const AUDIO_SONG_ENTRY* Audio_GetSongEntry(int32_t row, int32_t column) {
  const AUDIO_SONG_ROW* r = Audio_GetSongRow(row);
  if (!r || column < 0 || column >= r->entry_count) return nullptr;
  return &MPL::kEntries[r->first_entry + uint32_t(column)];
}
const AUDIO_MUSIC_SOURCE* Audio_GetMusicSource(int32_t index) {
  return index >= 0 && index < MPL::kSourceCount ? &MPL::kSources[index] : nullptr;
}
int32_t Audio_GetSongEntryCount(int32_t row) {
  const AUDIO_SONG_ROW* r = Audio_GetSongRow(row);
  return r ? r->entry_count : 0;
}
int32_t Audio_GetSongRowWord4(int32_t row) {
  const AUDIO_SONG_ROW* r = Audio_GetSongRow(row);
  return r ? r->word4 : 0;
}
uint32_t Audio_GetSongRowKeyB(int32_t row) {
  const AUDIO_SONG_ROW* r = Audio_GetSongRow(row);
  return r ? r->key_b : 0;
}
// The sum wraps at 32 bits: row 6 gives 0xfc5d48eb + 0x64867560 = 0x60e3be4b. A position outside
// the table gives 0.
uint32_t Audio_GetSongId(int32_t row, int32_t column) {
  const AUDIO_SONG_ROW* r = Audio_GetSongRow(row);
  const AUDIO_SONG_ENTRY* e = Audio_GetSongEntry(row, column);
  return r && e ? r->key_a + e->key_d : 0;
}
int32_t Audio_IsSongRowValid(int32_t row) { return row >= 0 && row < AUDIO_MUSIC_SONG_ROWS ? 1 : 0; }
int32_t Audio_GetSongRef(int32_t row, int32_t column, AUDIO_SONG_REF* out) {
  if (!out) return 0;
  if (!Audio_GetSongEntry(row, column)) {
    *out = {0, 0, 0};
    return 0;
  }
  *out = {row, column, Audio_GetSongId(row, column)};
  return 1;
}
// Compares with the bank item, not with a key field: 5 finds row 5, column 0. A miss writes row 0,
// column 0, which is also a real song, so the return value has to be tested.
int32_t Audio_FindSongByKey(uint32_t key, int32_t* row, int32_t* column) {
  for (int32_t r = 0; r < AUDIO_MUSIC_SONG_ROWS; ++r)
    for (int32_t c = 0; c < MPL::kRows[r].entry_count; ++c)
      if (Audio_GetSongEntry(r, c)->item == key) {
        if (row) *row = r;
        if (column) *column = c;
        return 1;
      }
  if (row) *row = 0;
  if (column) *column = 0;
  return 0;
}
namespace music_player_local {
// A reference counts only if its row and column exist and its id matches the table, which also
// lets callers use the row as an index into kRows.
const AUDIO_SONG_ENTRY* Valid(const AUDIO_SONG_REF* ref) {
  if (!ref) return nullptr;
  const AUDIO_SONG_ENTRY* e = Audio_GetSongEntry(ref->row, ref->column);
  return e && ref->id == Audio_GetSongId(ref->row, ref->column) ? e : nullptr;
}
}  // namespace music_player_local
uint32_t Audio_GetSongKeyA(const AUDIO_SONG_REF* reference) {
  return MPL::Valid(reference) ? MPL::kRows[reference->row].key_a : AUDIO_MUSIC_INVALID_KEY_A;
}
uint32_t Audio_GetSongKeyD(const AUDIO_SONG_REF* reference) {
  const AUDIO_SONG_ENTRY* e = MPL::Valid(reference);
  return e ? e->key_d : AUDIO_MUSIC_INVALID_KEY_D;
}

// ------------------------------------------------------------ display hold

void Audio_ClearMusicDisplayHold() { MPL::display_hold[0] = 0; }
void Audio_ResetMusicDisplayHold() {
  for (uint32_t& w : MPL::display_hold) w = 0;
}
int32_t Audio_IsMusicDisplayHeld() { return 0; }
void Audio_SetMusicDisplayHold(int32_t index, uint32_t value) {
  if (index >= 0 && index < 4) MPL::display_hold[index] = value;
}

// Touching the two function statics constructs them now instead of at their first use.
void Audio_BuildMusicContext() {
  (void)MPL::Stream();
  (void)MPL::Sequence();
}

// The player is shut down first, so the sequence is emptied only after the stream that played it
// is closed.
void Audio_TearDownMusicContext() {
  Audio_ShutdownMusicPlayer();
  MPL::Sequence().Reset();
}
