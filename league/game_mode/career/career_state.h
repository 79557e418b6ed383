// The career state: who the career player is (his roster index), his
// career points and two counters, the career mode tests the rest of the
// program asks, the start and the end of a career, and the 61,696-byte
// career save block the career saves carry.
//
// Every lookup re-checks PlayerIndex against the roster's current player
// count, so a stale index (from a save or an older roster) yields no career
// player, never an out-of-range row. The career-point words never go below
// 0 through an add; the point operations take an index of which only 0 is
// defined, and any other index reads 0 and writes nothing.
//
// The save block is ten sections at fixed offsets. The state is this
// module's; CAREER_DATA is career_data.h's; the others belong to later
// league code or to layers above the league and are handed down as section
// entries (GameMode_SetCareerSaveSection). A section without an entry is
// kept here as plain bytes, so a block still saves back as it was loaded.
// Reading validates the whole block before anything is applied: a history
// count outside 0..20, a marquee count outside 0..50, a recent-moment count
// outside 0..5, a target stage outside 0..5, a coach trust lock mark other
// than 0 or 1, career data its own check refuses or a section that its owner
// refuses leaves the current career as it was and answers 0. The create
// session is a handle of this run and is cleared on load.
//
// What beginning, leaving and resetting a career call above the league
// comes through GAMEMODE_CAREER_STATE_SERVICES; a null entry answers as a
// world without it (no match, no drill, nothing to reset or release).
// Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

// ------------------------------------------------------------ the record

struct CAREER_STATE {
  int32_t player_index;  // roster player table index, -1 none
  int32_t games_played;
  int32_t action_count;
  int32_t career_points;        // never below 0
  int32_t career_points_total;  // never below 0
  int32_t preset_id;            // 16-bit create-player preset id, -1 none
  int32_t entries[3];           // the three career entries (0 = not set)
  int32_t ratings[4];           // career ratings A..D
  uint8_t reserved[484];
  int32_t coach_trust_lock;     // 0 or 1 (career_goals.h)
  int32_t coach_trust_pending;
};
static_assert(offsetof(CAREER_STATE, player_index) == 0 && offsetof(CAREER_STATE, games_played) == 4 &&
                  offsetof(CAREER_STATE, action_count) == 8 && offsetof(CAREER_STATE, career_points) == 12 &&
                  offsetof(CAREER_STATE, career_points_total) == 16 && offsetof(CAREER_STATE, preset_id) == 20 &&
                  offsetof(CAREER_STATE, entries) == 24 && offsetof(CAREER_STATE, ratings) == 36 &&
                  offsetof(CAREER_STATE, reserved) == 52 && offsetof(CAREER_STATE, coach_trust_lock) == 536 &&
                  offsetof(CAREER_STATE, coach_trust_pending) == 540,
              "career state layout");
static_assert(sizeof(CAREER_STATE) == 544, "career state");

constexpr int32_t GAMEMODE_NO_CAREER_PLAYER = -1;
// The unique id of the pre-built career player.
constexpr int32_t GAMEMODE_PREBUILT_PLAYER_ID = 1013;

// ------------------------------------------------------------ the save block

// Sections in block order.
enum GAMEMODE_CAREER_SECTION_ID : int32_t {
  CAREER_SECTION_STATE = 0,     // CAREER_STATE
  CAREER_SECTION_TOPICS = 1,    // career topic and news state
  CAREER_SECTION_MARQUEE = 2,   // marquee-game table
  CAREER_SECTION_SCRIPT = 3,    // script binding career values
  CAREER_SECTION_DATA = 4,      // CAREER_DATA
  CAREER_SECTION_SCENES = 5,    // career scene tables
  CAREER_SECTION_DRAFT_ROOM = 6,
  CAREER_SECTION_MOMENTS = 7,   // career moment state
  CAREER_SECTION_PROFILES = 8,  // career profile block
  CAREER_SECTION_ACCOMPLISHMENTS = 9,
  CAREER_SECTION_COUNT = 10,
};

constexpr int32_t CAREER_SECTION_SIZES[CAREER_SECTION_COUNT] = {544, 4024, 428, 204, 23672,
                                                                20004, 424, 96, 1564, 10736};
constexpr int32_t CAREER_SECTION_OFFSETS[CAREER_SECTION_COUNT] = {0, 544, 4568, 4996, 5200,
                                                                  28872, 48876, 49300, 49396, 50960};
constexpr int32_t GAMEMODE_CAREER_SAVE_SIZE = 61696;
static_assert(CAREER_SECTION_OFFSETS[CAREER_SECTION_ACCOMPLISHMENTS] +
                      CAREER_SECTION_SIZES[CAREER_SECTION_ACCOMPLISHMENTS] ==
                  GAMEMODE_CAREER_SAVE_SIZE,
              "career save block");

// Fields of other sections the block check reads (offsets in their section).
constexpr int32_t CAREER_MARQUEE_COUNT_OFFSET = 400;  // 0..50
constexpr int32_t CAREER_MARQUEE_MAX_ENTRIES = 50;
constexpr int32_t CAREER_MOMENT_RECENT_COUNT_OFFSET = 4;  // 0..5
constexpr int32_t CAREER_MOMENT_MAX_RECENT = 5;
constexpr int32_t CAREER_MAX_STAGE = 5;

// One section as its owner hands it over. get_size null: the fixed size;
// validate null: any bytes of the section are accepted.
struct GAMEMODE_CAREER_SECTION {
  int32_t (*get_size)();
  void (*write)(void* buffer);
  int32_t (*validate)(const void* buffer);
  void (*read)(const void* buffer);
};
// Installs the owner of a section 1..9 (null: kept here as bytes again;
// the state section and a section id outside 1..9 change nothing).
void GameMode_SetCareerSaveSection(int32_t section, const GAMEMODE_CAREER_SECTION* entry);

// The nine sections after the state rounded up to 4, plus the state, with
// the last section rounded up to 4: 61,696 with the sizes above.
int32_t GameMode_GetCareerSaveSize();
// Writes GameMode_GetCareerSaveSize () bytes.
void GameMode_WriteCareerSave(void* buffer);
// Reads a block of GameMode_GetCareerSaveSize () bytes; 0 (and nothing
// changed) when the block is refused.
int32_t GameMode_ReadCareerSave(const void* buffer);
// The check GameMode_ReadCareerSave makes first: 1 when the block may load.
int32_t GameMode_ValidateCareerSave(const void* buffer);

// ------------------------------------------------------------ services

struct GAMEMODE_CAREER_STATE_SERVICES {
  // Shell: a match runs / is being started; the in-match record (a
  // MATCH_PLAYER, which begins with its PLAYERDATA copy) of the player with
  // the same unique id, null when the match holds none.
  int32_t (*get_active_match)();
  int32_t (*is_starting_match)();
  PLAYERDATA* (*find_match_player_by_id)(const PLAYERDATA* player);
  // Court evaluation: the drill option word and the drill flag test.
  int32_t (*get_drill_option_word)();
  int32_t (*is_drill_flag_set)(uint32_t mask);
  // Audio: the soundtrack playlist's play state and one of its entries.
  void (*reset_playlist_state)();
  void (*reset_playlist_entry)(int32_t entry);
  // Career scenes: set-up, and the release of the question rules with the
  // 716-byte scene record.
  void (*set_up_scenes)();
  void (*clear_scene_record)();
  // Season engine: the league set-up and the mode exit for the screen.
  void (*start_league_mode)(void* screen);
  void (*exit_league_mode)(void* screen, int32_t keep, int32_t no_menu);
  // Online services.
  void (*set_presence_context)(int32_t value);
  void (*resend_activity_report)();
  // Script: the bindings' event record; the loaded rule databases.
  void (*clear_event_record)();
  void (*release_rule_databases)();
  // Front end and overlays.
  void (*release_loading_screen_set)(int32_t set);
  void (*reset_portrait_selection)();
  void (*clear_title_page_record)();
  void (*set_user_data_state)(int32_t state);
  // Career rules of later league code: the accomplishments' reset.
  void (*reset_accomplishments)();
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerStateServices(const GAMEMODE_CAREER_STATE_SERVICES* services);
const GAMEMODE_CAREER_STATE_SERVICES& GameMode_GetCareerStateServices();

// ------------------------------------------------------------ career player

CAREER_STATE* GameMode_GetCareerState();
// Null when PlayerIndex is -1 or not below the roster's player count.
PLAYERDATA* GameMode_GetCareerPlayer();
// The 16-bit unique id (zero-extended), -1 without a career player.
int32_t GameMode_GetCareerPlayerId();
// His team reference; null without a career player.
TEAMDATA* GameMode_GetCareerPlayerTeam();
// The career player, or while a match runs or starts the in-match record
// of the same unique id when the match holds one.
PLAYERDATA* GameMode_GetCareerPlayerInGame();
int32_t GameMode_GetCareerPlayerIndex();
void GameMode_SetCareerPlayerIndex(int32_t index);
// Set when a new portrait of the career player was taken; the career code
// hands it on and clears it.
void GameMode_SetPendingPortraitWord(int32_t value);
int32_t GameMode_GetPendingPortraitWord();
// The first roster row (in index order) that is the record, among the
// status-1 rows unless any_player; no match leaves PlayerIndex unchanged.
void GameMode_SetCareerPlayerByRecord(const PLAYERDATA* player, int32_t any_player);
// In career mode, the player has the career player's unique id.
int32_t GameMode_IsCareerPlayerTeam(const PLAYERDATA* player);
// Set by the franchise season for the career player, cleared with the
// career state.
int32_t GameMode_IsCareerSeasonFlagSet();
void GameMode_SetCareerSeasonFlag(int32_t value);

// The three career entries (0..2) and the career ratings A..D (0..3) the
// career's hint pacing reads. They live in the saved state and read 0 after
// a reset; an index outside reads 0 and writes nothing. A and B are 0..100
// and read 30 outside career stage 4.
int32_t GameMode_GetCareerEntry(int32_t index);
void GameMode_SetCareerEntry(int32_t index, int32_t value);
int32_t GameMode_GetCareerRatingOf(int32_t which);
void GameMode_SetCareerRatingOf(int32_t which, int32_t value);
// The countdown (in career ticks) a hint channel 0..11 starts from; 0
// outside. The studio's pacing: the early tips come sooner than the
// progress ones.
int32_t GameMode_GetHintChannelStartValue(int32_t channel);
constexpr int32_t CAREER_RATING_A = 0, CAREER_RATING_B = 1, CAREER_RATING_C = 2, CAREER_RATING_D = 3;

// ------------------------------------------------------------ mode tests

int32_t GameMode_IsCareerFlagSet();
int32_t GameMode_IsCareerOptionSet();
int32_t GameMode_IsCareerDrillFlag();
int32_t GameMode_IsCareerDrillMode2();
int32_t GameMode_IsCareerOptionInLeague();

// ------------------------------------------------------------ career points

int32_t GameMode_GetCareerPoints(int32_t index);
void GameMode_SetCareerPoints(int32_t index, int32_t value);
int32_t GameMode_GetCareerPointsTotalAt(int32_t index);
void GameMode_SetCareerPointsTotal(int32_t index, int32_t value);
int32_t GameMode_GetCareerPointsTotal();
// Adds delta to the points (at 0 when that goes negative; the result is
// then the old points, else delta) and to the total (0 when negative).
int32_t GameMode_AddCareerPoints(int32_t index, int32_t delta);
// From and to a record of two words {points, total}.
void GameMode_LoadCareerPoints(const int32_t* pair);
void GameMode_StoreCareerPoints(int32_t* pair);

// ------------------------------------------------------------ other fields

int32_t GameMode_GetGamesPlayed();
void GameMode_SetGamesPlayed(int32_t value);
int32_t GameMode_GetActionCount();
void GameMode_SetActionCount(int32_t value);
int32_t GameMode_GetPresetId();
void GameMode_SetPresetId(int32_t value);
// A front-end word beside the save (not saved).
int32_t GameMode_GetCareerScreenState();
void GameMode_SetCareerScreenState(int32_t value);

// ------------------------------------------------------------ start and end

// Front-end records, the template over CAREER_STATE, CAREER_DATA cleared.
void GameMode_ResetCareerState();
// Starts a career once the career player is set: league mode 3, stage 0.
void GameMode_BeginCareer(void* screen);
// Ends it: no career player, screen state 0.
void GameMode_LeaveCareer(void* screen);
