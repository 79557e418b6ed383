// CAREER_DATA: the career mode's one large data block around the career
// player: the histories of his last 20 games, season and career counters,
// his money and the signature items it unlocked, the career flags and the
// draft's team slots, rating caps, evaluation overrides, the match
// settings kept while the career runs, the teams' interest and the words
// the career scenes and screens keep. The block is saved whole inside the
// career save block, so its layout is a file format (little-endian, every
// offset checked below); it reads zero after clearing except where
// clearing sets a value.
//
// Operations that take an index or row of a fixed table check it: an index
// outside reads 0 (null for addresses) and writes nothing. Money may go
// negative: the store screens test a price first. A saved record is
// checked before anything is copied; a refused record leaves the current
// career as it was, and the create-player session handle never survives a
// load.
//
// What the block needs of the layers above (signature catalogs, contest
// feature tables, career scenes, script values, message boxes, the online
// profile and its field writers, statistics, the running match) comes
// through CAREER_DATA_SERVICES; a null entry answers as a world without
// it: empty catalogs, no feature available, nothing shown, no profile
// picture, every stat 0, no match. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct CONTRACT_OFFER;

constexpr int32_t CAREER_DATA_SIZE = 23672;
constexpr int32_t CAREER_HISTORY_GAMES = 20;
constexpr int32_t CAREER_CHANNELS = 79;
constexpr int32_t CAREER_BOX_SCORE_FIELDS = 15;
constexpr int32_t CAREER_SEASON_SUMS = 14;
constexpr int32_t CAREER_COUNT_ROWS = 21;
constexpr int32_t CAREER_COUNT_COLUMNS = 4;
constexpr int32_t CAREER_RATING_CAP_FIELDS = 151;
constexpr int32_t CAREER_OVERRIDES = 3;
constexpr int32_t CAREER_CATALOG0_ITEMS = 200;
constexpr int32_t CAREER_CATALOG17_ITEMS = 45;
constexpr int32_t CAREER_CATALOG18_ITEMS = 150;
constexpr int32_t CAREER_FLAG_COUNT = 71;
constexpr int32_t CAREER_FEATURES_FIRST = 37;   // flags 0..36
constexpr int32_t CAREER_FEATURES_SECOND = 15;  // flags 37..51
constexpr int32_t CAREER_SNAPSHOT_PAIRS = 12;
constexpr int32_t CAREER_PLAYER_TEXT_CHARS = 16;
constexpr int32_t CAREER_INTEREST_SLOTS = 30;
constexpr int32_t CAREER_TIP_COUNT = 7;

// CareerFlags entries with a fixed meaning.
constexpr int32_t CAREER_FLAG_CREATE_PLAYER = 52;
constexpr int32_t CAREER_FLAG_PICTURE_PENDING = 53;
constexpr int32_t CAREER_FLAG_PUBLISHED_RATING = 54;  // 54..57: rating, overall, outlook, team
constexpr int32_t CAREER_FLAG_FRONT_END = 58;
constexpr int32_t CAREER_FLAG_DRAFT_TEAMS = 59;  // 59..61
constexpr int32_t CAREER_FLAG_VISIT_TEAMS = 62;  // 62..64
constexpr int32_t CAREER_FLAG_DRAFTING_SLOT = 65;
constexpr int32_t CAREER_FLAG_PLAYER_SLOTS = 66;  // 66..70

// Box-score record fields: the quarter length, then the career player's
// game values of stats 174, 55, 108, 18, 15, 16, 19, 17, 4, 3, 1, 2, 7, 8.
struct CAREER_BOX_SCORE {
  int32_t QuarterMinutes;
  int32_t Values[CAREER_BOX_SCORE_FIELDS - 1];
};
static_assert(sizeof(CAREER_BOX_SCORE) == 60, "career box score");

struct CAREER_GRADE_ENTRY {
  float Grade;
  float SubScore1;
  float SubScore2;
};
static_assert(sizeof(CAREER_GRADE_ENTRY) == 12, "career grade entry");

struct CAREER_CHANNEL {
  int32_t Value;
  int32_t Count;
  int32_t Present;
};
static_assert(sizeof(CAREER_CHANNEL) == 12, "career channel");

// A coach goal of the next or running game (career_goals.h): Status 1 when
// it was met in the game; Direction 1 after clearing.
struct CAREER_GOAL_RECORD {
  int32_t Kind;       // 0..21
  float Target;
  float Value;        // the current value in the game
  int32_t Status;     // 0 open, 1 met, 2 failed
  int32_t Direction;  // 1 a goal to reach, 0 a limit (kinds 9 and 19 read it inverted)
};
static_assert(offsetof(CAREER_GOAL_RECORD, Kind) == 0 && offsetof(CAREER_GOAL_RECORD, Target) == 4 &&
                  offsetof(CAREER_GOAL_RECORD, Value) == 8 && offsetof(CAREER_GOAL_RECORD, Status) == 12 &&
                  offsetof(CAREER_GOAL_RECORD, Direction) == 16,
              "career goal record layout");
static_assert(sizeof(CAREER_GOAL_RECORD) == 20, "career goal record");

struct CAREER_OVERRIDE {
  int32_t Enabled;
  int32_t Value;
};
static_assert(sizeof(CAREER_OVERRIDE) == 8, "career override");

// Id -1 marks a free pair.
struct CAREER_SNAPSHOT_PAIR {
  int32_t PlayerId;
  int32_t Minutes;
};
static_assert(sizeof(CAREER_SNAPSHOT_PAIR) == 8, "career snapshot pair");

struct CAREER_SAVED_SETTINGS {
  int32_t Saved;
  int32_t QuarterMinutes;
  int32_t SecondSetting;
  int32_t ScaleLevel;
  int32_t FourthSetting;
  int32_t LocalOptionA;
};
static_assert(sizeof(CAREER_SAVED_SETTINGS) == 24, "career saved settings");

struct CAREER_DATA {
  CAREER_GRADE_ENTRY GradeHistory[CAREER_HISTORY_GAMES];                 // newest first
  CAREER_CHANNEL ChannelHistory[CAREER_HISTORY_GAMES][CAREER_CHANNELS];  // newest first
  CAREER_BOX_SCORE BoxScoreHistory[CAREER_HISTORY_GAMES];                // newest first
  int32_t SeasonQuarterMinutes;
  int32_t SeasonSums[CAREER_SEASON_SUMS];
  int32_t SeasonGames;
  int32_t GamePointsHistory[CAREER_HISTORY_GAMES];
  int32_t GameTeamHistory[CAREER_HISTORY_GAMES];  // -1 none
  int32_t RecordedGames;                          // 0..20
  float GradeSumBefore;
  float GradeSum;
  float FormSumBefore;
  float FormSum;
  float OverallAtLastGame;
  int32_t GoalChances;
  int32_t GoalsMet;
  int32_t GoalHistoryCount;  // 0..20
  int32_t GoalChanceHistory[CAREER_HISTORY_GAMES];
  int32_t GoalsMetHistory[CAREER_HISTORY_GAMES];
  int32_t FrontEndCount;
  int32_t GamesWon;
  int32_t CountTable[CAREER_COUNT_ROWS][CAREER_COUNT_COLUMNS];
  int32_t SelectionWord;  // the coach's trust level 7..13 (career_goals.h)
  CAREER_GOAL_RECORD GoalRecordA;
  CAREER_GOAL_RECORD GoalRecordB;
  int32_t TargetStage;  // 0..5
  int32_t DraftPosition;
  int32_t Reserved21216;
  int32_t ExpectedMinutes;
  int32_t CostsSettled;
  int32_t OwnTeamGamesPlayed;
  int32_t OwnTeamGames;
  int32_t GradedGames;
  int32_t ActionsLeft;
  int32_t CareerRating;
  int32_t MilestoneFlag;
  int32_t CreateWord;
  int32_t PresentationWord;
  int32_t CareerMoney;
  int32_t CareerMoneyTotal;
  uint8_t RatingCaps[CAREER_RATING_CAP_FIELDS];
  uint8_t RatingCapsPad;
  CAREER_OVERRIDE EvaluationOverrides[CAREER_OVERRIDES];  // overall, outlook, team
  int32_t PointsBought;
  float PointPriceBase;
  int32_t RulesWord;
  int32_t CatalogUnlocked0[CAREER_CATALOG0_ITEMS];
  int32_t CatalogUnlocked17[CAREER_CATALOG17_ITEMS];
  int32_t CatalogUnlocked18[CAREER_CATALOG18_ITEMS];
  int32_t CareerFlags[CAREER_FLAG_COUNT];
  int32_t PrebuiltFlag;
  // A handle, never a pointer: meaningless after a load, cleared there.
  int32_t CreateSession;
  int32_t InjuryCheckFlag;
  int32_t SittingOutInjured;
  int32_t SceneWord;
  int32_t LeagueWord;
  int32_t CreateWord2;
  int32_t SeasonAccumulator;
  CAREER_SNAPSHOT_PAIR TeamSnapshot[CAREER_SNAPSHOT_PAIRS];
  char16_t PlayerText[CAREER_PLAYER_TEXT_CHARS];
  int32_t SeasonStatA;
  int32_t CareerStatA;
  int32_t SeasonStatB;
  int32_t CareerStatB;
  int32_t SeasonDoubleFigureGames;
  int32_t HighGradeGames;
  int32_t LeagueGamesPlayed;
  CAREER_SAVED_SETTINGS SavedMatchSettings;
  int32_t RestoreSettings[3];
  int32_t DraftProjected;
  int32_t TeamInterest[CAREER_INTEREST_SLOTS];
  uint32_t TipsShown;
};
static_assert(offsetof(CAREER_DATA, GradeHistory) == 0, "career data layout");
static_assert(offsetof(CAREER_DATA, ChannelHistory) == 240, "career data layout");
static_assert(offsetof(CAREER_DATA, BoxScoreHistory) == 19200, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonQuarterMinutes) == 20400, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonSums) == 20404, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonGames) == 20460, "career data layout");
static_assert(offsetof(CAREER_DATA, GamePointsHistory) == 20464, "career data layout");
static_assert(offsetof(CAREER_DATA, GameTeamHistory) == 20544, "career data layout");
static_assert(offsetof(CAREER_DATA, RecordedGames) == 20624, "career data layout");
static_assert(offsetof(CAREER_DATA, GradeSumBefore) == 20628, "career data layout");
static_assert(offsetof(CAREER_DATA, GradeSum) == 20632, "career data layout");
static_assert(offsetof(CAREER_DATA, FormSumBefore) == 20636, "career data layout");
static_assert(offsetof(CAREER_DATA, FormSum) == 20640, "career data layout");
static_assert(offsetof(CAREER_DATA, OverallAtLastGame) == 20644, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalChances) == 20648, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalsMet) == 20652, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalHistoryCount) == 20656, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalChanceHistory) == 20660, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalsMetHistory) == 20740, "career data layout");
static_assert(offsetof(CAREER_DATA, FrontEndCount) == 20820, "career data layout");
static_assert(offsetof(CAREER_DATA, GamesWon) == 20824, "career data layout");
static_assert(offsetof(CAREER_DATA, CountTable) == 20828, "career data layout");
static_assert(offsetof(CAREER_DATA, SelectionWord) == 21164, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalRecordA) == 21168, "career data layout");
static_assert(offsetof(CAREER_DATA, GoalRecordB) == 21188, "career data layout");
static_assert(offsetof(CAREER_DATA, TargetStage) == 21208, "career data layout");
static_assert(offsetof(CAREER_DATA, DraftPosition) == 21212, "career data layout");
static_assert(offsetof(CAREER_DATA, Reserved21216) == 21216, "career data layout");
static_assert(offsetof(CAREER_DATA, ExpectedMinutes) == 21220, "career data layout");
static_assert(offsetof(CAREER_DATA, CostsSettled) == 21224, "career data layout");
static_assert(offsetof(CAREER_DATA, OwnTeamGamesPlayed) == 21228, "career data layout");
static_assert(offsetof(CAREER_DATA, OwnTeamGames) == 21232, "career data layout");
static_assert(offsetof(CAREER_DATA, GradedGames) == 21236, "career data layout");
static_assert(offsetof(CAREER_DATA, ActionsLeft) == 21240, "career data layout");
static_assert(offsetof(CAREER_DATA, CareerRating) == 21244, "career data layout");
static_assert(offsetof(CAREER_DATA, MilestoneFlag) == 21248, "career data layout");
static_assert(offsetof(CAREER_DATA, CreateWord) == 21252, "career data layout");
static_assert(offsetof(CAREER_DATA, PresentationWord) == 21256, "career data layout");
static_assert(offsetof(CAREER_DATA, CareerMoney) == 21260, "career data layout");
static_assert(offsetof(CAREER_DATA, CareerMoneyTotal) == 21264, "career data layout");
static_assert(offsetof(CAREER_DATA, RatingCaps) == 21268, "career data layout");
static_assert(offsetof(CAREER_DATA, EvaluationOverrides) == 21420, "career data layout");
static_assert(offsetof(CAREER_DATA, PointsBought) == 21444, "career data layout");
static_assert(offsetof(CAREER_DATA, PointPriceBase) == 21448, "career data layout");
static_assert(offsetof(CAREER_DATA, RulesWord) == 21452, "career data layout");
static_assert(offsetof(CAREER_DATA, CatalogUnlocked0) == 21456, "career data layout");
static_assert(offsetof(CAREER_DATA, CatalogUnlocked17) == 22256, "career data layout");
static_assert(offsetof(CAREER_DATA, CatalogUnlocked18) == 22436, "career data layout");
static_assert(offsetof(CAREER_DATA, CareerFlags) == 23036, "career data layout");
static_assert(offsetof(CAREER_DATA, PrebuiltFlag) == 23320, "career data layout");
static_assert(offsetof(CAREER_DATA, CreateSession) == 23324, "career data layout");
static_assert(offsetof(CAREER_DATA, InjuryCheckFlag) == 23328, "career data layout");
static_assert(offsetof(CAREER_DATA, SittingOutInjured) == 23332, "career data layout");
static_assert(offsetof(CAREER_DATA, SceneWord) == 23336, "career data layout");
static_assert(offsetof(CAREER_DATA, LeagueWord) == 23340, "career data layout");
static_assert(offsetof(CAREER_DATA, CreateWord2) == 23344, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonAccumulator) == 23348, "career data layout");
static_assert(offsetof(CAREER_DATA, TeamSnapshot) == 23352, "career data layout");
static_assert(offsetof(CAREER_DATA, PlayerText) == 23448, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonStatA) == 23480, "career data layout");
static_assert(offsetof(CAREER_DATA, CareerStatA) == 23484, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonStatB) == 23488, "career data layout");
static_assert(offsetof(CAREER_DATA, CareerStatB) == 23492, "career data layout");
static_assert(offsetof(CAREER_DATA, SeasonDoubleFigureGames) == 23496, "career data layout");
static_assert(offsetof(CAREER_DATA, HighGradeGames) == 23500, "career data layout");
static_assert(offsetof(CAREER_DATA, LeagueGamesPlayed) == 23504, "career data layout");
static_assert(offsetof(CAREER_DATA, SavedMatchSettings) == 23508, "career data layout");
static_assert(offsetof(CAREER_DATA, RestoreSettings) == 23532, "career data layout");
static_assert(offsetof(CAREER_DATA, DraftProjected) == 23544, "career data layout");
static_assert(offsetof(CAREER_DATA, TeamInterest) == 23548, "career data layout");
static_assert(offsetof(CAREER_DATA, TipsShown) == 23668, "career data layout");
static_assert(sizeof(CAREER_DATA) == CAREER_DATA_SIZE, "career data");

// A signature item of the store: its kind (0, 16, 17, 18) selects the
// catalog (0, 17, 17, 18), its id is looked up there.
struct CAREER_ITEM {
  int32_t kind;
  int32_t id;
  int32_t cost;
};

// The profile upload's field-list writers: one field, named by the name
// hash of its key, into the request's list.
struct CAREER_PROFILE_WRITERS {
  void (*write_text)(void* request, uint32_t name, const char16_t* text);
  void (*write_float)(void* request, uint32_t name, float value);
  void (*write_integer)(void* request, uint32_t name, int64_t value);
  void (*write_flag)(void* request, uint32_t name, int32_t value);
  void (*write_text_id)(void* request, uint32_t name, uint32_t text_id);
  void (*write_binary)(void* request, uint32_t name, const void* data, int32_t size);
};

struct CAREER_DATA_SERVICES {
  // Signature catalogs (17, 18, 0): item count, id and cost at a position.
  int32_t (*get_catalog_count)(int32_t catalog);
  int32_t (*get_catalog_item_id)(int32_t catalog, int32_t position);
  int32_t (*get_catalog_item_cost)(int32_t catalog, int32_t position);
  // Loads the signature packages once, rebuilds and commits their list.
  void (*load_signature_packages)();
  void (*rebuild_signature_list)();
  void (*commit_signature_list)();
  // Contest feature tables: availability word of entry i (0 available).
  int32_t (*get_feature_availability)(int32_t i);
  int32_t (*get_feature_availability2)(int32_t i);
  // Career scenes: the draft room record back to its template, the scene
  // tables cleared, one stage advance, endorsement flags, the timeline.
  void (*reset_draft_room_scene)();
  void (*clear_scene_tables)();
  void (*advance_stage)(void* screen);
  int32_t (*get_endorsement_flag)(int32_t j);
  int32_t (*get_timeline_count)();
  void (*get_timeline_entry)(int32_t j, int32_t* type, uint32_t* date);
  // Script bindings: the 204-byte career values cleared.
  void (*clear_script_career_values)();
  // Franchise and career rules: the tally, the milestone list (id, text
  // id, met flag).
  int32_t (*get_career_tally)();
  int32_t (*get_milestone_count)();
  void (*get_milestone)(int32_t n, int32_t* id, uint32_t* text_id, int32_t* met);
  // The match settings the career keeps that have no accessor of their
  // own here: n 0 the second and 1 the fourth saved setting, 2..4 the
  // three kept for the end of the career, 5 the one a new career clears
  // before the signature packages load.
  int32_t (*get_match_setting)(int32_t n);
  void (*set_match_setting)(int32_t n, int32_t value);
  // User interface: the screen's standard pop-up and a message box.
  void (*open_standard_popup)(void* screen);
  void (*show_message_box)(void* screen, uint32_t text_hash);
  // Online services: activity kind, presence picture, the main user's
  // controller, the profile picture (1 with its bytes when one is held).
  void (*set_activity_kind)(int32_t kind);
  void (*refresh_presence_picture)();
  int32_t (*main_user_has_controller)();
  int32_t (*get_profile_picture)(const void** data, int32_t* size);
  // Statistics engine: a player's value of a stat in a scope.
  float (*get_player_stat)(const PLAYERDATA* player, int32_t stat, int32_t scope);
  // The running match: each side's score, and the league's mode set-up.
  int32_t (*get_match_score)(int32_t side);
  void (*prepare_league_match_and_clear)(void* screen);
  CAREER_PROFILE_WRITERS profile;
};
// Copies the table; null restores the empty world.
void GameMode_SetCareerDataServices(const CAREER_DATA_SERVICES* services);
const CAREER_DATA_SERVICES& GameMode_GetCareerDataServices();

// ------------------------------------------------------------ block

CAREER_DATA* GameMode_GetCareerData();
void GameMode_ClearCareerData();
// A new career's data, around the career player and league slot 0's team.
void GameMode_InitCareerData(void* screen);
// The record in the career save block, byte for byte. Validation refuses
// history counts outside 0..20, a target stage outside 0..5, a trust level
// (SelectionWord) other than 0 or 7..13, a goal record with a kind outside
// 0..21, a status outside 0..2, a direction other than 0 or 1 or a target
// or value that is not a finite number, and expected minutes outside
// 0..127; reading
// validates first (0 and nothing changed when refused) and clears
// CreateSession.
void GameMode_WriteCareerDataRecord(uint8_t* buffer);
int32_t GameMode_ValidateCareerDataRecord(const uint8_t* buffer);
int32_t GameMode_ReadCareerDataRecord(const uint8_t* buffer);
void GameMode_SaveMatchSettings();
void GameMode_RestoreMatchSettings();
// Stores the default saved settings (not saved) for a career's start.
void GameMode_SetDefaultSavedMatchSettings();
// Puts back the three settings a new career kept (for leaving a career).
void GameMode_RestoreCareerStartSettings();

// ------------------------------------------------------------ money and items

int32_t GameMode_GetCareerMoney();
int32_t GameMode_GetCareerMoneyTotal();
void GameMode_SetCareerMoney(int32_t value);
void GameMode_SetCareerMoneyTotal(int32_t value);
void GameMode_AddCareerMoney(int32_t amount);
void GameMode_SpendCareerMoney(int32_t amount);
// Position in the item's catalog, 0 for an empty catalog or an unknown id.
int32_t GameMode_FindSignatureItem(const CAREER_ITEM* item);
int32_t GameMode_IsItemUnlocked(const CAREER_ITEM* item);
void GameMode_UnlockItem(const CAREER_ITEM* item);

// ------------------------------------------------------------ flags

int32_t GameMode_GetCareerFlag(int32_t i);
// Sets 1. Entry 5 asks for the presence picture and answers 0 for a
// pre-built career, else whether the main user has a controller; other
// entries answer 0.
int32_t GameMode_SetCareerFlag(int32_t i);
void GameMode_StoreCareerFlag(int32_t i, int32_t value);
int32_t GameMode_GetFeatureFlag(int32_t i);  // entry 37 + i
void GameMode_SetFeatureFlag(int32_t i);
CAREER_OVERRIDE* GameMode_GetEvaluationOverride(int32_t k);

// ------------------------------------------------------------ small operations

CAREER_GRADE_ENTRY* GameMode_GetGradeEntry(int32_t n);  // 1-based
CAREER_BOX_SCORE* GameMode_GetBoxScore(int32_t n);      // 1-based
int32_t GameMode_GetGamePoints(int32_t n);              // 1-based
int32_t GameMode_CountFrontEnd();
int32_t GameMode_CountTable(int32_t row, int32_t column);
int32_t GameMode_GetTableValue(int32_t row, int32_t column);
int32_t GameMode_GetTableRowSum(int32_t row);
void GameMode_CaptureTeamSnapshot();
void GameMode_ResetTeamSnapshot();
int32_t GameMode_LookupSnapshotLevel(int32_t id, int32_t* level);
void GameMode_SetDraftPosition(int32_t n);
// Stops at stage 5 whatever the target says.
void GameMode_RaiseStageToTarget(void* screen);
void GameMode_ResetSeasonGrades();
void GameMode_ResetSeasonStats();
void GameMode_ResetGoalCounts();
void GameMode_CountCareerWin(void* screen);
int32_t GameMode_GetTeamInterest(int32_t slot);
void GameMode_SetTeamInterest(int32_t slot, int32_t value);
// The offer's team loses 50 interest, not below 0.
void GameMode_LowerTeamInterest(const CONTRACT_OFFER* offer);
// Each tip 0..6 at most once per career; 1 when a box was shown.
int32_t GameMode_ShowCareerTip(void* screen, int32_t tip);
char16_t* GameMode_GetPlayerText();
// Fills the online player-profile request with the career player's profile.
void GameMode_WriteCareerProfile(void* request);

// ------------------------------------------------------------ plain fields

int32_t GameMode_GetSeasonQuarterMinutes();
void GameMode_SetSeasonQuarterMinutes(int32_t value);
int32_t GameMode_GetSeasonSum(int32_t i);
void GameMode_SetSeasonSum(int32_t i, int32_t value);
int32_t GameMode_GetSeasonGames();
void GameMode_SetSeasonGames(int32_t value);
void GameMode_SetGamePoints(int32_t n, int32_t value);  // 1-based
int32_t GameMode_GetGameTeam(int32_t n);                // 1-based
void GameMode_SetGameTeam(int32_t n, int32_t value);
int32_t GameMode_GetRecordedGames();
void GameMode_SetRecordedGames(int32_t value);
float GameMode_GetGradeSumBefore();
void GameMode_SetGradeSumBefore(float value);
float GameMode_GetGradeSum();
void GameMode_SetGradeSum(float value);
float GameMode_GetFormSumBefore();
void GameMode_SetFormSumBefore(float value);
float GameMode_GetFormSum();
void GameMode_SetFormSum(float value);
float GameMode_GetOverallAtLastGame();
void GameMode_SetOverallAtLastGame(float value);
int32_t GameMode_GetGoalChances();
void GameMode_SetGoalChances(int32_t value);
int32_t GameMode_GetGoalsMet();
void GameMode_SetGoalsMet(int32_t value);
int32_t GameMode_GetGoalHistoryCount();
void GameMode_SetGoalHistoryCount(int32_t value);
int32_t GameMode_GetGoalChanceHistory(int32_t n);  // 1-based
void GameMode_SetGoalChanceHistory(int32_t n, int32_t value);
int32_t GameMode_GetGoalsMetHistory(int32_t n);  // 1-based
void GameMode_SetGoalsMetHistory(int32_t n, int32_t value);
int32_t GameMode_GetFrontEndCount();
int32_t GameMode_GetGamesWon();
void GameMode_SetGamesWon(int32_t value);
int32_t GameMode_GetSelectionWord();
void GameMode_SetSelectionWord(int32_t value);
CAREER_GOAL_RECORD* GameMode_GetGoalRecordA();
CAREER_GOAL_RECORD* GameMode_GetGoalRecordB();
int32_t GameMode_GetTargetStage();
void GameMode_SetTargetStage(int32_t value);
int32_t GameMode_GetDraftPosition();
int32_t GameMode_GetCareerReservedWord();
int32_t GameMode_GetExpectedMinutes();
void GameMode_SetExpectedMinutes(int32_t value);
int32_t GameMode_GetCostsSettled();
void GameMode_SetCostsSettled(int32_t value);
int32_t GameMode_GetOwnTeamGamesPlayed();
void GameMode_SetOwnTeamGamesPlayed(int32_t value);
int32_t GameMode_GetOwnTeamGames();
void GameMode_SetOwnTeamGames(int32_t value);
int32_t GameMode_GetGradedGames();
void GameMode_SetGradedGames(int32_t value);
int32_t GameMode_GetActionsLeft();
void GameMode_SetActionsLeft(int32_t value);
int32_t GameMode_GetCareerRating();
void GameMode_SetCareerRating(int32_t value);
int32_t GameMode_GetMilestoneFlag();
void GameMode_SetMilestoneFlag();  // sets 1
int32_t GameMode_GetCreateWord();
void GameMode_SetCreateWord(int32_t value);
int32_t GameMode_GetPresentationWord();
void GameMode_SetPresentationWord(int32_t value);
// The cap a rating may reach is career_caps.h's GameMode_GetRatingCap.
void GameMode_SetRatingCap(int32_t field, int32_t value);
int32_t GameMode_GetPointsBought();
void GameMode_SetPointsBought(int32_t value);
float GameMode_GetPointPriceBase();
void GameMode_SetPointPriceBase(float value);
int32_t GameMode_GetRulesWord();
void GameMode_SetRulesWord(int32_t value);
int32_t GameMode_GetPrebuiltFlag();
void GameMode_SetPrebuiltFlag(int32_t value);
int32_t GameMode_GetCreateSession();
void GameMode_SetCreateSession(int32_t handle);
int32_t GameMode_GetInjuryCheckFlag();
void GameMode_SetInjuryCheckFlag(int32_t value);
int32_t GameMode_GetSittingOutInjured();
void GameMode_SetCareerPlayerSittingOut(int32_t value);
int32_t GameMode_GetSceneWord();
void GameMode_SetSceneWord(int32_t value);
int32_t GameMode_GetLeagueWord();
void GameMode_SetLeagueWord(int32_t value);
int32_t GameMode_GetCreateWord2();
void GameMode_SetCreateWord2(int32_t value);
int32_t GameMode_GetSeasonAccumulator();
void GameMode_SetSeasonAccumulator(int32_t value);
void GameMode_AddSeasonAccumulator(int32_t amount);
int32_t GameMode_GetSeasonStatA();
void GameMode_SetSeasonStatA(int32_t value);
int32_t GameMode_GetCareerStatA();
void GameMode_SetCareerStatA(int32_t value);
int32_t GameMode_GetSeasonStatB();
void GameMode_SetSeasonStatB(int32_t value);
int32_t GameMode_GetCareerStatB();
void GameMode_SetCareerStatB(int32_t value);
int32_t GameMode_GetSeasonDoubleFigureGames();
void GameMode_SetSeasonDoubleFigureGames(int32_t value);
int32_t GameMode_GetHighGradeGames();
void GameMode_SetHighGradeGames(int32_t value);
int32_t GameMode_GetLeagueGamesPlayed();
void GameMode_SetLeagueGamesPlayed(int32_t value);
int32_t GameMode_GetDraftProjected();
void GameMode_SetDraftProjected(int32_t value);
uint32_t GameMode_GetTipsShown();
