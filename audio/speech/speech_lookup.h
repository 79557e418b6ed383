// Speech lookups: objects that answer whether a recording of line L in
// variant V, take T exists, where it lies in its bank and which take plays
// next. Every speaking feature asks a lookup, never a file. The concrete
// lookups answer from a speech index (speech_index.h), a mapping table over
// a bank, or nothing; an aggregate asks a list of them, the child added
// last first. The game keeps 21 aggregates by slot; any other slot gives
// the dummy. Main thread only (the take union's scratch list is shared).
#pragma once
#include <cstdint>

#include "audio/streams/stream_sequence.h"

struct RANDOM_GENERATOR;

constexpr int32_t SPEECH_LOOKUP_SLOTS = 21;
constexpr int32_t SPEECH_TAKE_UNION_LIMIT = 1024;

// A speech bank record as the lookups read it: the stream source (bank file
// and format words) and the item table, item i spanning from its offset to
// the next one's. Stored as the stream bank head (32 wide characters of
// file, 3 format words, 4 format record words, item count) and
// item count + 1 rows of {offset, seconds}; the last row closes the table.
struct SPEECH_BANK {
  char16_t file[32];
  AUDIO_STREAM_SOURCE source;  // source.file points at file
  uint32_t item_count;
  const uint8_t* items;  // little-endian rows of 8 bytes
};

// 1 with the bank filled; 0 with a reason (Audio_GetSpeechBankError) when
// the record is short, unnamed, out of format, its table does not fit, its
// offsets fall back or a length is not a finite non-negative number.
int Audio_ReadSpeechBank(const uint8_t* bytes, uint32_t size, SPEECH_BANK* bank);
const char* Audio_GetSpeechBankError();
uint32_t Audio_GetSpeechBankItemOffset(const SPEECH_BANK* bank, uint32_t item);
float Audio_GetSpeechBankItemSeconds(const SPEECH_BANK* bank, uint32_t item);

// A streamed reference over one item: the bank's source, the item's byte
// range (both 0 out of range) and seconds; the entry index is the item.
void Audio_GetBankItemLine(const SPEECH_BANK* bank, SPEECH_LINE_REF* out, int32_t item);

// The takes of one (line, variant): a count and, when they are not simply
// 1..count, a sorted list of 16-bit takes (little-endian, possibly
// unaligned), plus the extra list of the index.
struct SPEECH_TAKE_RECORD {
  uint16_t count;
  const uint8_t* list;
  const uint8_t* extra;
  uint16_t extra_count;  // values in the extra list
  int32_t Take(int32_t i) const;  // the i-th take (0-based)
  int32_t Extra(int32_t i) const;  // the i-th extra value, 0 past the list
};

// The draws of the lookups by generator flag: 0 the engine's global
// generator, 1 the match's sounds' own, 2 the commentary's own; the low 32
// bits of one draw.
constexpr int32_t SPEECH_COMMENTARY_GENERATOR = 2;
uint32_t Audio_SpeechRandom(int32_t generator);
// The commentary's own generator, for what it chooses by chance without
// touching the game's draws. The engine's generator is seeded from the
// clock and drawn by sounds that follow the device, while how long a line
// speaks holds the flow and the director: so each match's start seeds this
// one from the game's generator (read, not drawn from), and a seeded game
// says the same lines in every run.
RANDOM_GENERATOR& Audio_GetCommentaryRandomGenerator();
void Audio_SeedCommentaryRandomFromGame();
// The match's sounds' own generator, for the draws the match's sounds take
// (variants, takes, pauses, crowd peaks, chatter, music). They come when a
// line ends or a loop restarts, moments that follow the device: drawn from
// the game's generator they would make a seeded game's play, and an online
// session's peers, depend on the machine's speed. The match's sounds' start
// seeds it from a copy of the game's generator.
RANDOM_GENERATOR& Audio_GetMatchSoundRandom();
void Audio_SeedMatchSoundRandomFromGame();
// Util_RandomIntInRange and Util_RandomChance, drawn from the match's
// sounds' generator.
int32_t Audio_MatchSoundIntInRange(int32_t a, int32_t b);
int32_t Audio_MatchSoundChance(float probability);

class SPEECH_LOOKUP {
 public:
  SPEECH_LOOKUP() = default;
  SPEECH_LOOKUP(const SPEECH_LOOKUP&) = delete;
  SPEECH_LOOKUP& operator=(const SPEECH_LOOKUP&) = delete;
  virtual ~SPEECH_LOOKUP() = default;
  virtual int32_t GetIndexedLine(uint32_t key, int32_t index, int32_t value_index, int32_t minimum,
                                 SPEECH_LINE_REF* out);
  virtual int32_t GetSubLine(int32_t line, int32_t sub_id, int32_t variant, int32_t take, SPEECH_LINE_REF* out);
  virtual int32_t FindEntry(int32_t line, int32_t variant, int32_t take, int32_t* entry);
  // Without an out reference an existence test.
  virtual int32_t GetLine(int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) = 0;
  // Take -1 without an out reference: does any take exist.
  virtual int32_t GetCategoryLine(int32_t category, int32_t line, int32_t variant, int32_t take,
                                  SPEECH_LINE_REF* out) = 0;
  virtual const AUDIO_STREAM_SOURCE* GetStreamName() = 0;
  virtual int32_t PickIndex(uint32_t key, int32_t* index, int32_t flag, int32_t unused_a, int32_t unused_b);
  virtual int32_t PickTake(int32_t line, int32_t variant, int32_t* take, int32_t flag, int32_t lowest,
                           int32_t highest);
  virtual int32_t PickCategoryTake(int32_t category, int32_t line, int32_t variant, int32_t* take, int32_t flag);
  virtual int32_t GetTakeList(int32_t line, int32_t sub_id, int32_t variant, SPEECH_TAKE_RECORD* out) = 0;
  virtual int32_t GetTakes(int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) = 0;
  virtual int32_t GetKeyValue(uint32_t key) = 0;
  virtual int32_t GetCount() = 0;
  virtual int32_t IsPlayed(int32_t entry) = 0;
  virtual void MarkPlayed(int32_t entry);
  virtual void ClearPlayed(int32_t entry);
  virtual void Bind(const void* data, const SPEECH_BANK* bank) = 0;
  virtual void Unbind();
  virtual void BeginGame() = 0;
  virtual void EndGame() = 0;

  SPEECH_LOOKUP* next = nullptr;  // link within an aggregate
};

class DUMMY_SPEECH_LOOKUP final : public SPEECH_LOOKUP {
 public:
  int32_t GetLine(int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override { return nullptr; }
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t) override { return 0; }
  int32_t GetCount() override { return 0; }
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void BeginGame() override {}
  void EndGame() override {}
};
DUMMY_SPEECH_LOOKUP* Audio_GetDummySpeechLookup();

// Rows {line u16, variant u16, category u8, take count u8, first item u16}
// after a 32-bit row count, sorted by line, then category, then variant.
constexpr uint32_t SPEECH_MAPPING_ROW_BYTES = 8;
// 1 when the table's rows fit, are sorted for the search and every take
// lies below the item count.
int Audio_CheckSpeechMappingTable(const uint8_t* bytes, uint32_t size, uint32_t item_count);

class SPEECH_MAPPING_TABLE final : public SPEECH_LOOKUP {
 public:
  int32_t GetLine(int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  int32_t GetCategoryLine(int32_t category, int32_t line, int32_t variant, int32_t take,
                          SPEECH_LINE_REF* out) override;
  const AUDIO_STREAM_SOURCE* GetStreamName() override;
  int32_t PickCategoryTake(int32_t category, int32_t line, int32_t variant, int32_t* take, int32_t flag) override;
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t) override { return 0; }
  int32_t GetCount() override { return int32_t(row_count); }
  int32_t IsPlayed(int32_t) override { return 0; }
  // data: a checked table (count then rows), or null to clear.
  void Bind(const void* data, const SPEECH_BANK* bank) override;
  void Unbind() override;
  void BeginGame() override {}
  void EndGame() override {}
  // The row index, or -1.
  int32_t FindRow(int32_t category, int32_t line, int32_t variant) const;

  const SPEECH_BANK* bank = nullptr;
  uint32_t row_count = 0;
  const uint8_t* rows = nullptr;
  uint32_t spare = 0;
};

// The lookup over a bound event-response table (event_response_table.h):
// a key's row lists bank items; an indexed line is one of them, a pick
// never repeats the row's last index (value 7, -1 when a game begins), and
// value 6 is the key's value.
struct EVENT_RESPONSE_TABLE_DATA;
struct EVENT_RESPONSE_ROW;

class EVENT_RESPONSE_TABLE final : public SPEECH_LOOKUP {
 public:
  // Row found, items, index inside them and, for a value index 0..7, that
  // value at least the minimum; the out reference gets the item's line and
  // the index becomes the row's last.
  int32_t GetIndexedLine(uint32_t key, int32_t index, int32_t value_index, int32_t minimum,
                         SPEECH_LINE_REF* out) override;
  int32_t GetLine(int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  int32_t GetCategoryLine(int32_t, int32_t, int32_t, int32_t, SPEECH_LINE_REF*) override { return 0; }
  const AUDIO_STREAM_SOURCE* GetStreamName() override;
  int32_t PickIndex(uint32_t key, int32_t* index, int32_t flag, int32_t unused_a, int32_t unused_b) override;
  int32_t GetTakeList(int32_t, int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetTakes(int32_t, int32_t, SPEECH_TAKE_RECORD*) override { return 0; }
  int32_t GetKeyValue(uint32_t key) override;
  int32_t GetCount() override;
  int32_t IsPlayed(int32_t) override { return 0; }
  // data: a table its handler checked and bound, or null to clear.
  void Bind(const void* data, const SPEECH_BANK* bank) override;
  void Unbind() override;
  void BeginGame() override;
  void EndGame() override;
  // The key's row (lower-bound search, then equality), or null.
  EVENT_RESPONSE_ROW* FindRow(uint32_t key) const;

  const SPEECH_BANK* bank = nullptr;
  EVENT_RESPONSE_TABLE_DATA* table = nullptr;
};

class SPEECH_AGGREGATE_LOOKUP final : public SPEECH_LOOKUP {
 public:
  ~SPEECH_AGGREGATE_LOOKUP() override { UnlinkAll(); }
  // Pushed in front (asked first); nothing when already a child.
  void AddChild(SPEECH_LOOKUP* child);
  int32_t GetIndexedLine(uint32_t key, int32_t index, int32_t value_index, int32_t minimum,
                         SPEECH_LINE_REF* out) override;
  int32_t GetSubLine(int32_t line, int32_t sub_id, int32_t variant, int32_t take, SPEECH_LINE_REF* out) override;
  int32_t GetLine(int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) override;
  int32_t GetCategoryLine(int32_t category, int32_t line, int32_t variant, int32_t take,
                          SPEECH_LINE_REF* out) override;
  const AUDIO_STREAM_SOURCE* GetStreamName() override;
  int32_t PickIndex(uint32_t key, int32_t* index, int32_t flag, int32_t a, int32_t b) override;
  int32_t PickTake(int32_t line, int32_t variant, int32_t* take, int32_t flag, int32_t lowest,
                   int32_t highest) override;
  int32_t PickCategoryTake(int32_t category, int32_t line, int32_t variant, int32_t* take, int32_t flag) override;
  int32_t GetTakeList(int32_t line, int32_t sub_id, int32_t variant, SPEECH_TAKE_RECORD* out) override;
  int32_t GetTakes(int32_t line, int32_t variant, SPEECH_TAKE_RECORD* out) override;
  int32_t GetKeyValue(uint32_t key) override;
  int32_t GetCount() override;
  int32_t IsPlayed(int32_t) override { return 0; }
  void Bind(const void*, const SPEECH_BANK*) override {}
  void Unbind() override { UnlinkAll(); }
  void BeginGame() override;
  void EndGame() override;
  void UnlinkAll();

  SPEECH_LOOKUP* children = nullptr;
};

// Lookup slots 0..20 (through the arena's table when the services give
// one, else the audio module's own 21 aggregates); any other slot gives
// the dummy lookup.
SPEECH_LOOKUP* Audio_GetSpeechLookup(int32_t slot);
SPEECH_AGGREGATE_LOOKUP* Audio_GetOwnSpeechLookup(int32_t slot);

// The speaker indices lines are filed under; -1 for a null record or none.
int32_t Audio_GetPlayerSpeechIndex(const void* player);
int32_t Audio_GetPlayerNameSpeechIndex(const void* player);
int32_t Audio_GetTeamSpeechIndex(const void* team);
int32_t Audio_GetTeamVariantSpeechIndex(const void* team);
int32_t Audio_GetCoachSpeechIndex(const void* coach);
// Whether a lookup holds the line for the subject with any take (players
// under p, then n for the name's index, then the career player's chosen
// nickname; teams under t, then s for the variant; coaches under c, then
// m); 0 for a null lookup or record or a negative team or coach index. The
// slot forms ask the lookup of a slot.
int32_t Audio_HasPlayerLineInLookup(SPEECH_LOOKUP* lookup, int32_t line, const void* player);
int32_t Audio_HasTeamLineInLookup(SPEECH_LOOKUP* lookup, int32_t line, const void* team);
int32_t Audio_HasCoachLineInLookup(SPEECH_LOOKUP* lookup, int32_t line, const void* coach);
int32_t Audio_HasPlayerLine(int32_t slot, int32_t line, const void* player);
int32_t Audio_HasTeamLine(int32_t slot, int32_t line, const void* team);
int32_t Audio_HasCoachLine(int32_t slot, int32_t line, const void* coach);
// A take of the line for a speaker (kind 1 player, 0 team; a category
// letter's code) not held by the recent-commentary history, odd takes only
// with the flag; -1 for none and while that history is not set up.
int32_t Audio_PickLineTake(int32_t speaker_kind, int32_t category, int32_t line, int32_t index, int32_t odd_only,
                           int32_t* requested);

// The spoken-name id of a name in a sorted table (case-insensitive,
// apostrophes and hyphens skipped), -1 when absent.
int32_t Audio_FindSpokenNameId(const char16_t* const* names, int32_t count, const char16_t* name);
// Through the services' spoken-name table and the player's name texts.
int32_t Audio_GetPlayerSpokenNameId(const void* player, int32_t nickname);

// The last two player speech ids and spoken-name ids of player lines.
void Audio_NotePlayerSpeechId(int32_t id);
void Audio_NotePlayerNameId(int32_t id);
int32_t Audio_GetLastPlayerSpeechId(int32_t previous);
int32_t Audio_GetLastPlayerNameId(int32_t previous);
void Audio_ClearLastSpeakers();
