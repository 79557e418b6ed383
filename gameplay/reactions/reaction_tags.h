// The situation tags of a player's reactions: 128 bits on every reaction
// record, and for one actor at one moment the pair (R, T) a record must
// satisfy: (record tags AND R) == T. A tag in R alone excludes every record
// that carries it, a tag in both requires it, a tag in neither is free.
// Also the actor's mood (0 none, 1 positive, 2 negative), the deciding-shot
// test and the mirrored variant's tags.
//
// What lies outside the reactions (the director-event
// history, the call actors and call code, the court evaluation's further
// recent-event entries, the reaction and end-of-game behaviours, the
// match's result weight and result tests, the crowd momentum, the
// historic-game settings) is asked through REACTION_WORLD_SERVICES, which
// the shell fills where a routine exists; a null entry is a world without
// it. The last whistle and the last change stamp
// are the rules' own (gameplay/rules/state/scoring_state.h). Deterministic: draws
// come from the game's generator. Main thread only.
#pragma once
#include <cstdint>
#include <initializer_list>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct REACTION_TAGS {
  uint32_t w[4];
};
inline void ReactionTags_Set(REACTION_TAGS* t, int32_t n) { t->w[n >> 5] |= 1u << (n & 31); }
inline void ReactionTags_Clear(REACTION_TAGS* t, int32_t n) { t->w[n >> 5] &= ~(1u << (n & 31)); }
inline int32_t ReactionTags_Has(const REACTION_TAGS& t, int32_t n) { return (t.w[n >> 5] >> (n & 31)) & 1u; }
// (tags AND r) == t.
int32_t ReactionTags_Fit(const REACTION_TAGS& tags, const REACTION_TAGS& r, const REACTION_TAGS& t);
REACTION_TAGS ReactionTags_Of(std::initializer_list<int32_t> tags);

// The game states the tags read.
constexpr int32_t REACTION_STATE_PREGAME = 3;
constexpr int32_t REACTION_STATE_GAME_END = 5;
constexpr int32_t REACTION_STATE_JUMP_BALL = 7;
constexpr int32_t REACTION_STATE_DEAD_BALL = 8;
constexpr int32_t REACTION_STATE_LIVE = 10;
constexpr int32_t REACTION_STATE_PLAY_REVIEW = 13;
constexpr int32_t REACTION_STATE_FREE_THROWS = 14;
constexpr int32_t REACTION_STATE_INJURY_OVER = 17;
constexpr int32_t REACTION_STATE_FOUL = 18;

// The newest shot outcome of the director events: its shooter, made flag,
// points, counted flag and age in seconds.
struct REACTION_SHOT_OUTCOME {
  GAME_ACTOR* shooter;
  int32_t made;
  int32_t points;
  int32_t counted;
  float age;
};

struct REACTION_WORLD_SERVICES {
  // Director events: the player of the newest shoot event; the assister
  // (the newest assist followed by the newest shot outcome of the current
  // shooter); the newest shot initiation's player and second word; the
  // newest shot outcome (1 when one exists).
  GAME_ACTOR* (*Replay_GetNewestShootPlayer)();
  GAME_ACTOR* (*Replay_GetAssister)();
  int32_t (*Replay_GetShotInitiated)(GAME_ACTOR** player, int32_t* second_word);
  int32_t (*Replay_GetNewestShotOutcome)(REACTION_SHOT_OUTCOME* out);
  // The call actors of the pending transition (read only in game state 18)
  // and the last call code 0..32 (-1 none).
  GAME_ACTOR* (*Rules_GetCalledPlayer)();
  GAME_ACTOR* (*Rules_GetAffectedPlayer)();
  int32_t (*Rules_GetLastCallCode)();
  // The court evaluation's recent-event entries past the whistle and the
  // player entry: entry 2 (the second time stamp) and entry 3 (a player);
  // 1 when set, with its actor and age.
  int32_t (*CourtEval_GetRecentEntry)(int32_t entry, GAME_ACTOR** actor, float* age);
  // The reaction behaviours A 0, B 1, C 2 on the actor's stack (B's
  // parameter word out), and the end-of-game behaviours 1 and 2.
  int32_t (*Behavior_HasReactionBehaviour)(const GAME_ACTOR* actor, int32_t which, int32_t* parameter);
  int32_t (*Behavior_HasEndOfGameBehaviour)(const GAME_ACTOR* actor, int32_t which);
  // The match's result weight (0..2) and the game mode's result tests 1, 2.
  int32_t (*Behavior_GetResultWeight)();
  int32_t (*GameMode_TestResult)(int32_t which);
  // The game setting that counts a side ahead while the clock runs, and the
  // one that keeps the dead-ball side tags from swapping.
  int32_t (*GameMode_IsClockLeadSetting)();
  int32_t (*GameMode_IsSideTagSetting)();
  int32_t (*Online_IsNetworkGame)();
  int32_t (*Rules_IsTieGame)();
  // The injury team record and its test; null none.
  TEAM_GAME_RECORD* (*Rules_GetInjuryTeam)();
  int32_t (*Rules_GetPlayerLevel)(const GAME_ACTOR* actor);
  // A kind-4 record younger than 2 s in the ring of recent play records
  // whose outcome word is not 2.
  int32_t (*Rules_HasRecentPlayRecord)();
  float (*Audio_GetCrowdMomentum)();  // -100..100
  int32_t (*GameMode_GetHistoricGameIndex)();
  int32_t (*GameMode_GetHistoricYear)();
  // The 16-bit counter of the per-game state the signature test reads.
  int32_t (*Player_GetSignatureCounter)(const GAME_ACTOR* actor);
};
void GameType_SetReactionWorldServices(const REACTION_WORLD_SERVICES* services);
const REACTION_WORLD_SERVICES& GameType_GetReactionWorldServices();
const REACTION_WORLD_SERVICES& GameType_GetReactionWorld();

// The signature player's name hash (0: none ships).
constexpr uint32_t REACTION_SIGNATURE_HASH = 0;
int32_t GameType_IsSignaturePlayer(const GAME_ACTOR* actor);

// The gameplay time of the actor's last reaction (0 none) and its stamp.
float GameType_GetReactionStamp(const GAME_ACTOR* actor);
void GameType_StampReaction(GAME_ACTOR* actor);
void GameType_ResetReactionStamps();
// The rules' shot-release mark (cleared at catalogue preparation).
void GameType_SetShotReleaseMark(int32_t on);

// The 23 steps. flag 1 (the move reactions' fallback tables) turns off the
// event tags and the end-of-game tags.
void GameType_BuildReactionSituation(REACTION_TAGS* t, GAME_ACTOR* actor, REACTION_TAGS* r, int32_t state,
                                     int32_t flag);
int32_t GameType_GetReactionMood(GAME_ACTOR* actor, int32_t state);
// 1 when the test holds; on_shooters_side out.
int32_t GameType_IsDecidingShot(const GAME_ACTOR* actor, int32_t* on_shooters_side);
REACTION_TAGS GameType_MirrorReactionTags(const REACTION_TAGS& tags);

// The call actors as the tags see them: absent outside game state 18.
GAME_ACTOR* GameType_GetCalledPlayer();
GAME_ACTOR* GameType_GetAffectedPlayer();
// The current shooter (the current ball's), the assister.
GAME_ACTOR* GameType_GetReactionShooter();
GAME_ACTOR* GameType_GetReactionAssister();
// The game state of the game type.
int32_t GameType_GetReactionGameState();
// A float in [0, 1) from the game's generator.
float GameType_ReactionDraw();
