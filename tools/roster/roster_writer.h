// Writer of roster blobs in their stored form (every pointer
// self-relative): tables laid out one after another behind the header,
// texts in a text pool at the blob's end, references written as the
// distance to their target plus one. It emits the blob itself, its saved
// form (byte count, then the blob) and the "roster.iff" package (one item
// of type 0xc61649b2 whose data of kind 0xbb05a9c1, zlib-compressed, is
// the blob). The default league comes from RosterWriter_WriteDefaultLeague.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "league/roster/roster_data.h"

constexpr uint32_t ROSTER_WRITER_POOL_BYTES = 512 * 1024;

class ROSTER_WRITER {
 public:
  // A blob of size bytes whose last pool_bytes are the text pool (a saved
  // roster may be shorter than the roster buffer); the header holds every
  // table's layout signature, placed or not.
  explicit ROSTER_WRITER(uint32_t size = ROSTERDATA_SIZE, uint32_t pool_bytes = ROSTER_WRITER_POOL_BYTES);

  // Places count records of the table's size; the offset of record 0 (0
  // and a failure when the tables no longer fit in front of the pool).
  uint32_t AddTable(int32_t table, int32_t count);
  // Offset of record index of a placed table.
  uint32_t Row(int32_t table, int32_t index) const;
  int32_t Count(int32_t table) const;

  // Zero-terminated UTF-16 text in the pool; its offset. Storage reserves
  // room for characters plus the terminator, cleared.
  uint32_t AddText(const std::u16string& text);
  uint32_t AddTextStorage(uint32_t characters, const std::u16string& initial = u"");
  // Stores the self-relative form of target at field (0 for target 0).
  void SetReference(uint32_t field, uint32_t target);

  uint8_t* At(uint32_t offset) { return blob_.data() + offset; }
  template <typename T>
  T* Record(int32_t table, int32_t index) {
    return reinterpret_cast<T*>(At(Row(table, index)));
  }
  void Store32(uint32_t offset, uint32_t value);

  // Writes the pool pointers and the fourth single pointer (null); 1 when
  // everything fitted.
  int Finish();
  const std::vector<uint8_t>& Blob() const { return blob_; }
  uint32_t PoolFreeBytes() const { return pool_end_ - pool_next_; }
  int Failed() const { return failed_; }

 private:
  std::vector<uint8_t> blob_;
  uint32_t next_table_;
  uint32_t pool_start_;
  uint32_t pool_next_;
  uint32_t pool_end_;
  int failed_ = 0;
};

// The saved form: uint32 byte count, then the blob.
std::vector<uint8_t> RosterWriter_SavedForm(const std::vector<uint8_t>& blob);
// The "roster.iff" bytes; empty on failure.
std::vector<uint8_t> RosterWriter_BuildPackage(const std::vector<uint8_t>& blob);
constexpr uint32_t ROSTER_WRITER_ITEM_NAME_HASH = 0x5D4C1A9Bu;

// The package names every made-up arena gives (its texts +16, +20, +24):
// the stadium ("%s.iff", "%s_lo.iff"), the advertising boards and the LED
// boards' clip scenes.
constexpr const char* ROSTER_WRITER_STADIUM_PACKAGE = "s729";
constexpr const char* ROSTER_WRITER_ADBOARD_PACKAGE = "dadboard729";
constexpr const char* ROSTER_WRITER_LED_PACKAGE = "boardclips";

// The default league from a seed: 30 teams of 15 players (group 0, ids
// 0..29, six divisions of five) with staff, arenas and uniforms; free
// agents; ten empty custom-team slots; the featured game's two teams
// (ids 513 and 514); created-player and custom-team player slots; free
// staff; colleges; sorted name tables; rating
// thresholds; cleared record-book rows (each with its scope and stat row,
// marked as defaults); cleared history, hall-of-fame, trade and stat rows;
// a season of source games; a non-zero checksum block and the pristine
// flag; generation templates (table 3: a low and a high tier row per
// archetype, row archetype + 31 x tier; table 5: one attribute template
// per archetype). 1 on success.
constexpr uint64_t ROSTER_WRITER_DEFAULT_SEED = 0x4B5A32303131ull;
int RosterWriter_WriteDefaultLeague(ROSTER_WRITER* writer, uint64_t seed);

// The shape of a league (the default one, or a small one for fixtures and
// fuzz seeds). teams is even and at least 2; per_team at least 5.
struct ROSTER_WRITER_LEAGUE {
  int32_t teams = 30;
  int32_t custom_teams = 10;
  int32_t per_team = 15;
  int32_t free_agents = 60;
  int32_t created_slots = 20;
  int32_t staff_per_team = 4;
  int32_t free_staff = 20;
  int32_t colleges = 100;
  int32_t college_groups = 25;
  int32_t rounds = 82;
  int32_t first_names = 160;
  int32_t last_names = 240;
  int32_t staff_stats = 400;
  int32_t player_stats = 2000;
  int32_t team_stats = 250;
  int32_t history = 500;
  int32_t trades = 100;
  int32_t hall_of_fame = 100;
  int32_t matchups = 0;  // cleared head-to-head rows (none in the default league)
  int32_t archetypes = 31;  // generation templates per archetype 0..30 (0: none)
  // Each league team gets a play book (its id the team's id) holding the
  // keys of the default set plays (tools/play/play_data_writer.h).
  int32_t play_books = 1;
  // The two teams of the featured game and the practice lessons (ids 513
  // and 514), after every other team: full rosters outside the league,
  // of a group no team choice admits, drawn from a generator of their own
  // so the rest of the league stays as it was.
  int32_t featured_teams = 2;
};
int RosterWriter_WriteLeague(ROSTER_WRITER* writer, uint64_t seed, const ROSTER_WRITER_LEAGUE& league);
// Caches every player's overall (RosterRecord_UpdateCachedOverall) and
// gives each main-table row its index (+312), with the player marks
// suppressed; the league writers end with it.
void RosterWriter_CacheOveralls(ROSTER_WRITER* writer);
// A league of two teams in a 64 KiB blob.
constexpr uint32_t ROSTER_WRITER_SMALL_SIZE = 64 * 1024;
ROSTER_WRITER_LEAGUE RosterWriter_SmallLeague();
// Player row index copied out as a match session copies it: the copy keeps
// no reference into the blob it left behind.
void RosterWriter_CopyMatchPlayer(ROSTER_WRITER* writer, int32_t index, PLAYERDATA* out);
