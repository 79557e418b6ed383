// The game-type object: one at a time governs a match, a replay or a drill.
// It holds the match's eight rule words (GameTypeRules), a two-entry ring
// of game states {id, seconds in state, leave stamp} and the hooks through
// which a kind of game takes a happening over (a non-zero answer: the
// caller skips its own handling). Game types are built in the one static
// storage block (GameType_GetObjectStorage) and made current with
// GameType_SetCurrent; destroying one runs its destructor and frees
// nothing. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t GAMETYPE_RULE_WORDS = 8;
constexpr int32_t GAMETYPE_STATE_COUNT = 21;  // ids 0..20

// Game-state ids, shared by every game type; 6 has a slot and is never
// entered. NONE is only ever the previous state.
constexpr int32_t GAME_STATE_NONE = 0;
constexpr int32_t GAME_STATE_START = 1;
constexpr int32_t GAME_STATE_OPENING = 2;
constexpr int32_t GAME_STATE_PREGAME = 3;
constexpr int32_t GAME_STATE_INTRO = 4;
constexpr int32_t GAME_STATE_GAME_OVER = 5;
constexpr int32_t GAME_STATE_JUMP_BALL = 7;
constexpr int32_t GAME_STATE_DEAD_BALL = 8;
constexpr int32_t GAME_STATE_INBOUND = 9;
constexpr int32_t GAME_STATE_LIVE = 10;
constexpr int32_t GAME_STATE_PERIOD_ENDING = 11;
constexpr int32_t GAME_STATE_PERIOD_OVER = 12;
constexpr int32_t GAME_STATE_PLAY_REVIEW = 13;
constexpr int32_t GAME_STATE_FREE_THROWS = 14;
constexpr int32_t GAME_STATE_SET_SHOT = 15;
constexpr int32_t GAME_STATE_INJURY = 16;
constexpr int32_t GAME_STATE_INJURY_OVER = 17;
constexpr int32_t GAME_STATE_FOUL = 18;
constexpr int32_t GAME_STATE_EXITING = 19;
constexpr int32_t GAME_STATE_PLAYER_INTRO = 20;

struct GameTypeRules {
  uint32_t words[GAMETYPE_RULE_WORDS];
};
static_assert(sizeof(GameTypeRules) == 32, "the snapshot stores the rule block byte for byte");

struct GAMETYPE_STATE_ENTRY {
  int32_t id;
  float seconds;        // grows by the frame time while current
  int32_t leave_stamp;  // the timer tree's step count when left; 0 while current
};
static_assert(sizeof(GAMETYPE_STATE_ENTRY) == 12, "the snapshot stores the entry byte for byte");

// The snapshot stream: mode 0 writes the object to the cursor, 1 reads the
// cursor into the object, any other mode only counts; the cursor advances
// by n in every mode.
constexpr int32_t GAMETYPE_STREAM_WRITE = 0;
constexpr int32_t GAMETYPE_STREAM_READ = 1;
struct GAMETYPE_SNAPSHOT_STREAM {
  uint8_t* start;
  uint32_t cursor;
  int32_t mode;
  uint32_t size;
};
void GameType_StreamCopy(GAMETYPE_SNAPSHOT_STREAM* stream, void* object, uint32_t n);

class GAMETYPE_BASE {
 public:
  // The default rules (GameType_InitRules).
  GAMETYPE_BASE();
  explicit GAMETYPE_BASE(const GameTypeRules& rules);
  virtual ~GAMETYPE_BASE() = default;                                 // 0
  virtual int32_t GetKind() const = 0;                                // 1
  // The ring back to its construction values; 0.
  virtual int32_t Reset();                                            // 2
  virtual void ResetModeState() {}                                    // 3
  // Adds the frame time to the current entry, then UpdateState.
  virtual void Update();                                              // 4
  virtual int32_t IsStreetGame() { return 0; }                        // 5
  virtual int32_t OnBallHitBackboard(GAME_BALL*) { return 0; }        // 6
  virtual int32_t OnBallHitRim(GAME_BALL*) { return 0; }              // 7
  virtual int32_t OnBallCaught(GAME_BALL*, GAME_ACTOR*) { return 0; } // 8
  virtual int32_t OnShotReleased(GAME_ACTOR*, GAME_BALL*) { return 0; }   // 9
  virtual int32_t OnShotInitiated(GAME_BALL*, GAME_ACTOR*) { return 0; }  // 10
  virtual int32_t OnBasketMade(GAME_BALL*, GAME_ACTOR*) { return 0; }     // 11 (ball, scorer)
  virtual int32_t OnShotMissed(GAME_BALL*, GAME_ACTOR*) { return 0; }     // 12
  virtual int32_t OnLooseBall(GAME_BALL*) { return 0; }                   // 13
  virtual int32_t OnShootingFoul(GAME_ACTOR*, GAME_BALL*) { return 0; }   // 14
  // The rules, then the current and the previous entry.
  virtual void Serialize(GAMETYPE_SNAPSHOT_STREAM* stream);           // 15
  virtual void UpdateState(int32_t) {}                                // 16
  virtual void OnStateChange(int32_t, int32_t) {}                     // 17 (new id, current id)
  virtual int32_t CheckWinner() { return 0; }                         // 18
  // The goaltending whistle's hook (a basket scored by a call): the base
  // takes nothing over.
  virtual int32_t OnFieldGoalScored(GAME_ACTOR*, GAME_BALL*) { return 0; }

  GameTypeRules rules;
  GAMETYPE_STATE_ENTRY states[2];
  int32_t current;
  int32_t previous;
};

// Kind 5: the game type a replay plays under; the base in every other slot.
class GAMETYPE_REPLAY final : public GAMETYPE_BASE {
 public:
  using GAMETYPE_BASE::GAMETYPE_BASE;
  int32_t GetKind() const override { return 5; }
};

GAMETYPE_BASE* GameType_GetCurrent();
// Destroys the current game type (when it is another object), then makes
// the given one current (null: none). Installing the current one again
// does nothing. The started flag is left as it is.
void GameType_SetCurrent(GAMETYPE_BASE* type);
// Destroys the current game type, clears the pointer and the started flag.
void GameType_DestroyCurrent();
// The current game type's kind, 0 when there is none.
int32_t GameType_GetCurrentKind();

// The one block every game type is built in; size is ignored (the block
// fits the largest class).
constexpr size_t GAMETYPE_STORAGE_SIZE = 1024;
void* GameType_GetObjectStorage(size_t size);

// The started flag (set at match-screen entry, cleared with the game type).
int32_t GameType_IsStarted();
void GameType_SetStarted(int32_t started);
