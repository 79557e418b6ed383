// The in-game rating getters: one entry point per rating index, each
// loading its index and continuing in Player_GetRating with the same
// per-game state, and the two constant tables through which the rule
// databases and the team AI reach them. The 68-slot table is in index
// order, but slot 21 (a rating without a source) is empty and slot 23
// holds the getter of index 22; the 12-slot table holds the getters of the
// two-bit levels 44..55 in order. Index 35's getter is the game type's
// (gameplay/gametype/normal/rating_sliders.h) and is the table's slot 35.
//
// Beside them: the cache refresh that walks the big table, the rating-3
// percentage and the three actor getters that weigh a rating by the
// actor's court slot, team control state or height. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYER_GAME_STATE;

using PLAYER_RATING_GETTER = int32_t (*)(PLAYER_GAME_STATE* state);

constexpr int32_t PLAYER_RATING_GETTER_SLOTS = 68;
constexpr int32_t PLAYER_LEVEL_GETTER_SLOTS = 12;
constexpr int32_t PLAYER_LEVEL_GETTER_FIRST = 44;

extern const PLAYER_RATING_GETTER Player_RatingGetterTable[PLAYER_RATING_GETTER_SLOTS];
extern const PLAYER_RATING_GETTER Player_LevelGetterTable[PLAYER_LEVEL_GETTER_SLOTS];

// The level getter at position 1..12 (index 43 + position); null outside.
PLAYER_RATING_GETTER Player_GetLevelGetter(int32_t position);

// Every index but 21, 23 and 35.
#define KZ_PLAYER_RATING_GETTER_LIST(X)                                                                       \
  X(00) X(01) X(02) X(03) X(04) X(05) X(06) X(07) X(08) X(09) X(10) X(11) X(12) X(13) X(14) X(15) X(16) X(17) \
  X(18) X(19) X(20) X(22) X(24) X(25) X(26) X(27) X(28) X(29) X(30) X(31) X(32) X(33) X(34) X(36) X(37)     \
  X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54)     \
  X(55) X(56) X(57) X(58) X(59) X(60) X(61) X(62) X(63) X(64) X(65) X(66) X(67)
#define KZ_PLAYER_RATING_GETTER_DECL(NN) int32_t Player_GetRating##NN(PLAYER_GAME_STATE* state);
KZ_PLAYER_RATING_GETTER_LIST(KZ_PLAYER_RATING_GETTER_DECL)
#undef KZ_PLAYER_RATING_GETTER_DECL

// Calls every non-empty slot of the 68-slot table in slot order, so every
// cleared entry but 21 and 23 is computed again (those two fill on their
// first read).
void Player_RefreshRatingCache(PLAYER_GAME_STATE* state);

// Rating 3 through the percentage curves of range band 0.
int32_t Player_GetRating3Percent(PLAYER_GAME_STATE* state);

// Rating 34 of the actor's player, weighed by the clock for court slot 1
// (points (14, 1), (18, 0.75), (22, 0.5), or 0.5 throughout while the
// team's control state is 4) and by 0.6 for other slots in control state 4.
float Player_GetActorRating34Weighted(const GAME_ACTOR* actor);
// Rating 35 of the actor's player a: 99 when he is taller than 205.73 cm
// and a > 0, else max(a x rating 7 x 0.0626959, a), at most 99.
float Player_GetActorRating35Scaled(const GAME_ACTOR* actor);
// Rating 30 of the actor's player, plus 25 in team control state 2.
float Player_GetActorRating30Bonus(const GAME_ACTOR* actor);
// The post-up tendency 1..99: the player's post rating (15) held to the
// range; no game-slider curve reshapes it yet.
int32_t Player_GetPostUpTendency(const GAME_ACTOR* actor);
