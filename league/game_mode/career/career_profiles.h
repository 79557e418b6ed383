// The career pages' profile block and the career player's position set.
//
// The profile block (1,564 bytes, section 8 of the career save block) keeps
// the profile shown now and up to 30 profile entries of players linked to
// the career player, each with two lists of up to five text hashes. It is
// saved and loaded whole; a block whose current index lies outside -1..29,
// whose entry names an id outside -1..65535 or whose list count lies
// outside 0..5 is refused whole and the block in memory kept.
//
// The profile pages' token expander writes, for a profile entry 0..29, the
// player's season values (as whole numbers, or the empty-value text when he
// has no games) or the entry's text lists. Season values come from the
// statistics engine through GAMEMODE_CAREER_PROFILE_SERVICES; without it
// no player has games.
//
// The position set: per position fifteen goal stats and three groups of
// five entries (four career flags and one accomplishment's completion),
// read from the coach goal table file (career_goals.h); a set is complete
// with more than nine entries done. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

class KZSTRINGBUFFER;
struct PLAYERDATA;
struct GAMEMODE_CAREER_SECTION;

constexpr int32_t CAREER_PROFILE_ENTRIES = 30;
constexpr int32_t CAREER_PROFILE_TEXTS = 5;
constexpr int32_t CAREER_PROFILE_NONE = -1;
constexpr uint32_t CAREER_PROFILE_EMPTY_VALUE_TEXT = 0x81004603u;

struct CAREER_PROFILE_ENTRY {
  int32_t player_id;  // the linked player's 16-bit unique id, -1 a free entry
  int32_t text_count;  // 0..5
  uint32_t texts[CAREER_PROFILE_TEXTS];
  int32_t second_count;  // 0..5
  uint32_t second_texts[CAREER_PROFILE_TEXTS];
};
static_assert(offsetof(CAREER_PROFILE_ENTRY, text_count) == 4 && offsetof(CAREER_PROFILE_ENTRY, texts) == 8 &&
                  offsetof(CAREER_PROFILE_ENTRY, second_count) == 28 &&
                  offsetof(CAREER_PROFILE_ENTRY, second_texts) == 32,
              "career profile entry layout");
static_assert(sizeof(CAREER_PROFILE_ENTRY) == 52, "career profile entry");

struct CAREER_PROFILE_BLOCK {
  int32_t current;  // -1 none, else 0..29
  CAREER_PROFILE_ENTRY entries[CAREER_PROFILE_ENTRIES];
};
static_assert(offsetof(CAREER_PROFILE_BLOCK, entries) == 4, "career profile block layout");
static_assert(sizeof(CAREER_PROFILE_BLOCK) == 1564, "career profile block");

struct GAMEMODE_CAREER_PROFILE_SERVICES {
  // Statistics engine: the player's value of a stat this season (0) or
  // over the whole schedule (1), and his games this season.
  float (*get_season_stat)(const PLAYERDATA* player, int32_t stat, int32_t over_schedule);
  int32_t (*get_season_games)(const PLAYERDATA* player);
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerProfileServices(const GAMEMODE_CAREER_PROFILE_SERVICES* services);
const GAMEMODE_CAREER_PROFILE_SERVICES& GameMode_GetCareerProfileServices();

// ------------------------------------------------------------ profile block

CAREER_PROFILE_BLOCK* GameMode_GetProfileBlock();
// No current profile, every entry free.
void GameMode_ClearProfiles();
int32_t GameMode_GetCurrentProfileIndex();
void GameMode_SetCurrentProfileIndex(int32_t index);  // -1..29, else nothing
// The entry's player: the career player when the entry is his, else the
// roster player of the entry's id; null for a free entry or an index
// outside 0..29.
PLAYERDATA* GameMode_GetProfilePlayer(int32_t index);
// The entry of the player id; null when none.
CAREER_PROFILE_ENTRY* GameMode_GetProfileRecord(int32_t id);
int32_t GameMode_GetProfileBlockSize();  // 1564
void GameMode_SaveProfiles(void* buffer);
int32_t GameMode_ValidateProfiles(const void* buffer);
// 0 (and the block kept) when refused.
int32_t GameMode_LoadProfiles(const void* buffer);
// The block as its career save section.
const GAMEMODE_CAREER_SECTION* GameMode_GetProfileSection();

// The token names the profile pages use.
inline constexpr char16_t CAREER_PROFILE_TOKEN_REBOUNDS[] = u"SEASONREBOUNDS";  // stats 13 + 14
inline constexpr char16_t CAREER_PROFILE_TOKEN_ASSISTS[] = u"SEASONASSISTS";    // stat 18
inline constexpr char16_t CAREER_PROFILE_TOKEN_BLOCKS[] = u"SEASONBLOCKS";      // stat 16, whole schedule
inline constexpr char16_t CAREER_PROFILE_TOKEN_STEALS[] = u"SEASONSTEALS";      // stat 15
inline constexpr char16_t CAREER_PROFILE_TOKEN_POINTS[] = u"SEASONPOINTS";      // stat 55
inline constexpr char16_t CAREER_PROFILE_TOKEN_NOTES[] = u"PROFILENOTES";
inline constexpr char16_t CAREER_PROFILE_TOKEN_NOTES2[] = u"PROFILENOTES2";
// Writes the expansion of the token (its name hash at token) for the
// profile entry into the pipe; 1 when the token is known and the index
// names an entry.
int32_t GameMode_ExpandProfileToken(KZSTRINGBUFFER* pipe, int32_t index, const char16_t* token);

// ------------------------------------------------------------ position set

// Stat n (0..14) of the career player's position's list; -1 outside or
// without a career player.
int32_t GameMode_GetPositionGoalStat(int32_t n);
// The entries done over the position's three groups of five.
int32_t GameMode_CountPositionSetDone();
int32_t GameMode_IsPositionSetComplete();
