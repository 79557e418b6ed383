// The historic matchups: fifteen fixed games of the past, each built round
// one featured player. A user picks one, plays it (play type 8) with the
// teams of that season and completes its challenge by winning with the
// featured player's side; each done challenge unlocks two items, and all
// fifteen post a feat to the online service. While such a game runs the
// rules, presentation and court code ask its era and year tests.
//
// The matchup rows and the reward unlocks are constant tables here. The
// story text ids and the featured players' names come with the text and
// roster data: a table file ("historic_stories.bin", written by the writer
// in tools/) that GameMode_LoadHistoricStories reads and checks; until one
// is read, every story field and file name is 0 or empty.
//
// The user profile's challenge bits, the slot song, the matchup textures,
// the usage record and the feat come in GAMEMODE_HISTORIC_SERVICES (null:
// no profile, nothing queued or posted). Table access takes indexes 0..14;
// an index outside answers 0 or null. Main thread only.
#pragma once
#include <cstdint>

class KZRESOURCECONTEXT;
struct MENU_PROCESS;

constexpr int32_t HISTORIC_MATCHUP_COUNT = 15;
constexpr int32_t HISTORIC_MATCHUP_COLUMNS = 18;
constexpr int32_t HISTORIC_PLAY_TYPE = 8;
constexpr int32_t HISTORIC_USAGE_KIND = 16;
constexpr int32_t HISTORIC_ERA_OTHER = 12;
constexpr int32_t HISTORIC_FILE_CHARS = 96;

// One row: home and away team ids, featured player id, list length 5, the
// two fives, season year, three challenge flags.
struct HISTORIC_MATCHUP {
  int32_t columns[HISTORIC_MATCHUP_COLUMNS];
};
static_assert(sizeof(HISTORIC_MATCHUP) == 72, "18 words");

// Text ids but field 2 (a number 1..44).
struct PLAYER_STORY {
  uint32_t first_name, last_name;
  uint32_t number;
  uint32_t text1, text2, text3;
  uint32_t goal_text, done_text, event_text;
};
static_assert(sizeof(PLAYER_STORY) == 36, "nine words");

// The table file: "HSTR", version 1, then per matchup its PLAYER_STORY,
// half-time image key and the featured player's name stem (lower case with
// underscores, 64 bytes, zero padded, [a-z0-9_] only). Little-endian.
constexpr uint32_t HISTORIC_STORY_MAGIC = 0x52545348;  // "HSTR"
constexpr uint32_t HISTORIC_STORY_VERSION = 1;
constexpr uint32_t HISTORIC_STORY_STEM_BYTES = 64;
struct HISTORIC_STORY_ROW {
  PLAYER_STORY story;
  uint32_t halftime_image;
  char stem[HISTORIC_STORY_STEM_BYTES];
};
static_assert(sizeof(HISTORIC_STORY_ROW) == 104, "story row");
constexpr uint32_t HISTORIC_STORY_FILE_BYTES = 8 + HISTORIC_MATCHUP_COUNT * sizeof(HISTORIC_STORY_ROW);

struct GAMEMODE_HISTORIC_SERVICES {
  void* (*get_controller_profile)(int32_t controller);  // the user-slot record or null
  int32_t (*test_profile_bit)(void* profile, int32_t bit);
  void (*set_profile_bit)(void* profile, int32_t bit, int32_t value);
  int32_t (*count_challenge_bits)(void* profile);
  void (*queue_profile_song)(void* profile);  // the slot's soundtrack song
  void (*load_matchup_textures)(int32_t index);
  void (*collect_usage_stats)(int32_t kind);
  void (*post_challenge_feat)();
  // The final score of side 0 (home) or 1 (away); 0 when it has none.
  int32_t (*get_final_score)(int32_t side);
};
// Copies the table; null restores the empty world.
void GameMode_SetHistoricServices(const GAMEMODE_HISTORIC_SERVICES* services);
const GAMEMODE_HISTORIC_SERVICES& GameMode_GetHistoricServices();

// 1 when the bytes are a whole, valid table file; it replaces the stories.
// 0 leaves the stories as they were.
int32_t GameMode_LoadHistoricStories(const uint8_t* bytes, uint32_t size);
void GameMode_ClearHistoricStories();

// ------------------------------------------------------------ table access

const HISTORIC_MATCHUP* GameMode_GetHistoricMatchup(int32_t index);
int32_t GameMode_GetHistoricGameIndex();
// 0 when the index is outside 0..14 (the chosen index is kept).
int32_t GameMode_SetHistoricGameIndex(int32_t index);
// 1 from a matchup's set-up or start until its result is checked.
int32_t GameMode_IsHistoricStarted();
void GameMode_SetHistoricStarted(int32_t started);
int32_t GameMode_GetMatchupHomeTeamId(int32_t index);
int32_t GameMode_GetMatchupAwayTeamId(int32_t index);
int32_t GameMode_GetMatchupFeaturedPlayerId(int32_t index);
int32_t GameMode_GetMatchupYear(int32_t index);
int32_t GameMode_GetHistoricFeaturedPlayerId();

uint32_t GameMode_GetStoryFirstName(int32_t index);
uint32_t GameMode_GetStoryLastName(int32_t index);
uint32_t GameMode_GetStoryNumber(int32_t index);
uint32_t GameMode_GetStoryText1(int32_t index);
uint32_t GameMode_GetStoryText2(int32_t index);
uint32_t GameMode_GetStoryText3(int32_t index);
uint32_t GameMode_GetStoryGoalText(int32_t index);
uint32_t GameMode_GetStoryDoneText(int32_t index);
uint32_t GameMode_GetStoryEventText(int32_t index);

// "greatest_players_" + stem + "_textures.iff" / "_movie.mov"; empty while
// no stories are read.
const char16_t* GameMode_GetHistoricTextureFile(int32_t index);
const char16_t* GameMode_GetHistoricMovieFile(int32_t index);
uint32_t GameMode_GetHistoricHalftimeImage(int32_t index);

int32_t GameMode_GetHistoricController();
void GameMode_SetHistoricController(int32_t controller);
int32_t GameMode_IsSettingsRestorePending();
void GameMode_SetSettingsRestorePending(int32_t value);
// The chosen index is 5, 7 or 10.
int32_t GameMode_IsSpecialHistoricMatchup();

// ------------------------------------------------------------ challenges

int32_t GameMode_IsChallengeDone(void* profile, int32_t index);
int32_t GameMode_AreAllChallengesDone(void* profile);
// The two unlock flags of a matchup.
int32_t GameMode_GetChallengeRewardUnlock(int32_t index, int32_t which);
int32_t GameMode_AreChallengeRewardsUnlocked(int32_t index);
void GameMode_UnlockChallengeRewards(int32_t index);
// 1 when it set the rewards of some done challenge.
int32_t GameMode_GrantDoneChallengeRewards(void* profile);

// ------------------------------------------------------------ era and year

// 0..11 by decade and part of it (0-2, 3-6, 7-9) from the 1960s to the
// 1990s; 12 for anything else.
int32_t GameMode_GetHistoricEra(int32_t index);
// The season year of the chosen matchup while the play type is 8, else 0.
int32_t GameMode_GetHistoricEraYear();
// Each false unless the play type is 8.
int32_t GameMode_IsHistoricYearFrom1979();
int32_t GameMode_IsHistoricYearUpTo1965();
int32_t GameMode_IsHistoricYearUpTo1972();
int32_t GameMode_IsHistoricYearUpTo1980();
int32_t GameMode_IsHistoricYearUpTo1983();
int32_t GameMode_IsHistoricYearUpTo1991();
int32_t GameMode_IsHistoricYearUpTo1993();
int32_t GameMode_IsHistoricYearUpTo1998();
int32_t GameMode_IsHistoricYearUpTo1999();
int32_t GameMode_IsHistoricYearUpTo2002();

// ------------------------------------------------------------ set-up and result

// 0 for an index above 14 (nothing changes); otherwise 1 once chosen and
// started, whether or not both teams were found (then the teams are set,
// their first uniforms chosen, the textures loaded and the usage recorded).
int32_t GameMode_SetUpHistoricMatchup(int32_t index);
// After a historic game: a win by the featured player's side marks its
// challenge in the challenger's profile.
void GameMode_CheckHistoricGameResult(MENU_PROCESS* process, void* game);
