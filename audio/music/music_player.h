// The soundtrack and menu music player: the music context (0..11) that
// picks a mix bus and whether the soundtrack plays, the user's playlist of
// up to 400 songs from a fixed table of 28 played in order, shuffled or
// repeating one song on one streamed channel, and the one "MusicPlayer"
// stream in the pool that the arena music borrows. The settings keep the
// playlist the player rebuilds from and writes back to. One static state,
// nothing allocated after start-up. Main thread.
#pragma once
#include <cstdint>

struct MIX_BUS;
struct SEQUENCE_STREAM;
struct STREAM_POOL;

constexpr uint32_t AUDIO_MUSIC_BANK_NAME = 0x0a0746eau;
constexpr uint32_t AUDIO_MUSIC_SOUNDTRACK_SOURCE = 0xbbf14d01u;
constexpr int32_t AUDIO_MUSIC_SONG_ROWS = 28;
constexpr int32_t AUDIO_MUSIC_PLAYLIST_NODES = 400;
constexpr uint32_t AUDIO_MUSIC_INVALID_KEY_A = 0xa8db2aceu;
constexpr uint32_t AUDIO_MUSIC_INVALID_KEY_D = 0x52662dbeu;

enum AUDIO_MUSIC_STATE : int32_t {
  AUDIO_MUSIC_IDLE = 0,
  AUDIO_MUSIC_QUEUED = 1,  // a sequence is submitted, held paused until the stream is ready
  AUDIO_MUSIC_PLAYING = 3,
  AUDIO_MUSIC_PAUSED = 5,
  AUDIO_MUSIC_PAUSED_IDLE = 7,  // paused while nothing played: resuming starts the player
};

// One song of a row: the bank item, the second half of the check id, a
// copy of key A, key E, 0 and a word the player does not read.
struct AUDIO_SONG_ENTRY {
  uint32_t item;
  uint32_t key_d;
  uint32_t key_a;
  uint32_t key_e;
  uint32_t zero;
  uint32_t word5;
};
static_assert(sizeof(AUDIO_SONG_ENTRY) == 24);

// A row of the song table; its entries are `entry_count` entries of the
// entry table from `first_entry` (an index where the stored form has a
// pointer, so that the row keeps its 28 bytes).
struct AUDIO_SONG_ROW {
  uint32_t key_a;
  uint32_t key_b;
  uint32_t bank;
  uint32_t key_c;
  int32_t word4;
  int32_t entry_count;
  uint32_t first_entry;
};
static_assert(sizeof(AUDIO_SONG_ROW) == 28);

struct AUDIO_MUSIC_SOURCE {
  uint32_t name;
  uint32_t play_mode;
  uint32_t kind;  // 0 playlist
  uint32_t bank;
};
static_assert(sizeof(AUDIO_MUSIC_SOURCE) == 16);

struct AUDIO_SONG_REF {
  int32_t row;
  int32_t column;
  uint32_t id;
};

struct AUDIO_PLAYLIST_NODE {
  int32_t row;
  int32_t column;
  uint32_t id;
  AUDIO_PLAYLIST_NODE* previous;
  AUDIO_PLAYLIST_NODE* next;
};

// Context and life.
void Audio_InitMusicPlayer();
// Stops the song, gives the stream back and closes it (the exit's teardown).
void Audio_ShutdownMusicPlayer();
void Audio_SetMusicContext(int32_t context);
int32_t Audio_GetMusicContext();
void Audio_ApplyMusicContext(int32_t context);
void Audio_UpdateMusicPlayerFrame(float seconds);
void Audio_FadeMusicThenSetContext(int32_t context, float seconds);
void Audio_PauseMusic();
void Audio_ResumeMusic();
void Audio_ResumeMusicForContext();
STREAM_POOL* Audio_GetMusicStreamPool();
SEQUENCE_STREAM* Audio_GetMusicChannelStream();

// Player control.
void Audio_SelectMusicSource(uint32_t hash);
void Audio_StartMusicPlayer();
void Audio_StopMusicPlayer(int32_t step);
void Audio_UpdateMusicPlayer(float seconds);
void Audio_NextSong();
void Audio_PreviousSong();
void Audio_PlaySong(AUDIO_PLAYLIST_NODE* node);
void Audio_StopMusicEntry(AUDIO_PLAYLIST_NODE* node);
void Audio_StartPendingSong();
// A finished song (0) advances; a stopped one (1) does not.
int32_t Audio_OnMusicSequenceEnd(int32_t interrupted, uint32_t argument);
void Audio_AdvanceMusic();
void Audio_MusicPlayerPause();
void Audio_MusicPlayerResume();
void Audio_SetMusicPlayerBus(MIX_BUS* bus);
MIX_BUS* Audio_GetMusicPlayerBus();
int32_t Audio_IsMusicPlayerBusy();
int32_t Audio_IsMusicPlayerPaused();
int32_t Audio_IsPlaylistSource();
int32_t Audio_GetMusicPlayerState();
void Audio_RebuildPlaylist(int32_t force);
void Audio_ExportPlaylist();

// Playlist editing and queries.
void Audio_ResetPlaylist();
AUDIO_PLAYLIST_NODE* Audio_AddPlaylistEntry(int32_t row, int32_t column, uint32_t id);
void Audio_RemovePlaylistEntry(AUDIO_PLAYLIST_NODE* node);
void Audio_SwapPlaylistEntries(AUDIO_PLAYLIST_NODE* a, AUDIO_PLAYLIST_NODE* b);
void Audio_SetCurrentPlaylistEntry(AUDIO_PLAYLIST_NODE* node);
AUDIO_PLAYLIST_NODE* Audio_GetCurrentPlaylistEntry();
AUDIO_PLAYLIST_NODE* Audio_GetFirstPlaylistEntry();
AUDIO_PLAYLIST_NODE* Audio_GetPlaylistEntryAt(int32_t n);
int32_t Audio_GetPlaylistCount();
int32_t Audio_IndexOfPlaylistEntry(const AUDIO_PLAYLIST_NODE* node);
int32_t Audio_IndexOfSongRow(int32_t row);
void Audio_SetPlaylistMode(int32_t mode);
int32_t Audio_GetPlaylistMode();
int32_t Audio_TakeSongChanged();

// Song table queries; a row of 28 or more answers 0.
int32_t Audio_GetSongRowCount();
int32_t Audio_GetSongEntryCount(int32_t row);
int32_t Audio_GetSongRowWord4(int32_t row);
uint32_t Audio_GetSongRowKeyB(int32_t row);
uint32_t Audio_GetSongId(int32_t row, int32_t column);
int32_t Audio_IsSongRowValid(int32_t row);
int32_t Audio_GetSongRef(int32_t row, int32_t column, AUDIO_SONG_REF* out);
int32_t Audio_FindSongByKey(uint32_t key, int32_t* row, int32_t* column);
uint32_t Audio_GetSongKeyA(const AUDIO_SONG_REF* reference);
uint32_t Audio_GetSongKeyD(const AUDIO_SONG_REF* reference);
const AUDIO_SONG_ROW* Audio_GetSongRow(int32_t row);
const AUDIO_SONG_ENTRY* Audio_GetSongEntry(int32_t row, int32_t column);
const AUDIO_MUSIC_SOURCE* Audio_GetMusicSource(int32_t index);

// The front end's display-hold block: four words nothing sets, so the
// query answers false and the others change nothing visible.
void Audio_ClearMusicDisplayHold();
void Audio_ResetMusicDisplayHold();
int32_t Audio_IsMusicDisplayHeld();
void Audio_SetMusicDisplayHold(int32_t index, uint32_t value);
