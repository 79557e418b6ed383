#include "gameplay/players/ratings/rating_getters.h"

#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/normal/rating_sliders.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/player_data.h"

#define KZ_PLAYER_RATING_GETTER_DEF(NN) \
  int32_t Player_GetRating##NN(PLAYER_GAME_STATE* state) { return Player_GetRating(state, 1##NN - 100); }
KZ_PLAYER_RATING_GETTER_LIST(KZ_PLAYER_RATING_GETTER_DEF)
#undef KZ_PLAYER_RATING_GETTER_DEF

const PLAYER_RATING_GETTER Player_RatingGetterTable[PLAYER_RATING_GETTER_SLOTS] = {
    Player_GetRating00, Player_GetRating01, Player_GetRating02, Player_GetRating03, Player_GetRating04,
    Player_GetRating05, Player_GetRating06, Player_GetRating07, Player_GetRating08, Player_GetRating09,
    Player_GetRating10, Player_GetRating11, Player_GetRating12, Player_GetRating13, Player_GetRating14,
    Player_GetRating15, Player_GetRating16, Player_GetRating17, Player_GetRating18, Player_GetRating19,
    Player_GetRating20, nullptr,            Player_GetRating22, Player_GetRating22, Player_GetRating24,
    Player_GetRating25, Player_GetRating26, Player_GetRating27, Player_GetRating28, Player_GetRating29,
    Player_GetRating30, Player_GetRating31, Player_GetRating32, Player_GetRating33, Player_GetRating34,
    GameType_GetRating35, Player_GetRating36, Player_GetRating37, Player_GetRating38, Player_GetRating39,
    Player_GetRating40, Player_GetRating41, Player_GetRating42, Player_GetRating43, Player_GetRating44,
    Player_GetRating45, Player_GetRating46, Player_GetRating47, Player_GetRating48, Player_GetRating49,
    Player_GetRating50, Player_GetRating51, Player_GetRating52, Player_GetRating53, Player_GetRating54,
    Player_GetRating55, Player_GetRating56, Player_GetRating57, Player_GetRating58, Player_GetRating59,
    Player_GetRating60, Player_GetRating61, Player_GetRating62, Player_GetRating63, Player_GetRating64,
    Player_GetRating65, Player_GetRating66, Player_GetRating67,
};

const PLAYER_RATING_GETTER Player_LevelGetterTable[PLAYER_LEVEL_GETTER_SLOTS] = {
    Player_GetRating44, Player_GetRating45, Player_GetRating46, Player_GetRating47,
    Player_GetRating48, Player_GetRating49, Player_GetRating50, Player_GetRating51,
    Player_GetRating52, Player_GetRating53, Player_GetRating54, Player_GetRating55,
};

PLAYER_RATING_GETTER Player_GetLevelGetter(int32_t position) {
  if (position < 1 || position > PLAYER_LEVEL_GETTER_SLOTS) return nullptr;
  return Player_LevelGetterTable[position - 1];
}

void Player_RefreshRatingCache(PLAYER_GAME_STATE* state) {
  for (PLAYER_RATING_GETTER getter : Player_RatingGetterTable)
    if (getter) getter(state);
}

namespace rating_getters_local {

constexpr int32_t kHeldControlState = 4;
constexpr int32_t kBonusControlState = 2;
constexpr float kTallHeight = 205.73f;

// Clock time left -> weight of the slot-1 player's rating 34.
constexpr float kClockWeights[] = {14.0f, 1.0f, 18.0f, 0.75f, 22.0f, 0.5f};
constexpr float kHeldClockWeights[] = {14.0f, 0.5f, 18.0f, 0.5f, 22.0f, 0.5f};

PLAYER_GAME_STATE* State(const GAME_ACTOR* actor) { return actor ? Player_GetActorGameState(actor) : nullptr; }

// The second word of the team's control record; -1 without one.
int32_t ControlState(const GAME_ACTOR* actor) {
  const TEAM_GAME_RECORD* team = actor ? actor->team : nullptr;
  return team && team->control ? team->control->phase : -1;
}

}  // namespace rating_getters_local

namespace RGL = rating_getters_local;

int32_t Player_GetRating3Percent(PLAYER_GAME_STATE* state) {
  return TeamAI_GetBandPercent(0, Player_GetRating03(state));
}

float Player_GetActorRating34Weighted(const GAME_ACTOR* actor) {
  const float rating = static_cast<float>(Player_GetRating34(RGL::State(actor)));
  const bool held = RGL::ControlState(actor) == RGL::kHeldControlState;
  if (actor && Actor_GetCourtSlot(actor) == 1) {
    const float* points = held ? RGL::kHeldClockWeights : RGL::kClockWeights;
    return rating * Util_EvalPointTable(points, 3, Actor_GetClockTimeLeft());
  }
  return held ? rating * 0.6f : rating;
}

float Player_GetActorRating35Scaled(const GAME_ACTOR* actor) {
  PLAYER_GAME_STATE* state = RGL::State(actor);
  const float a = static_cast<float>(GameType_GetRating35(state));
  const PLAYERDATA* row = actor ? Actor_GetPlayerRow(actor) : nullptr;
  if (row && row->height_cm > RGL::kTallHeight && a > 0.0f) return 99.0f;
  float scaled = a * static_cast<float>(Player_GetRating07(state)) * 0.0626959f;
  if (scaled < a) scaled = a;
  return scaled > 99.0f ? 99.0f : scaled;
}

float Player_GetActorRating30Bonus(const GAME_ACTOR* actor) {
  const float rating = static_cast<float>(Player_GetRating30(RGL::State(actor)));
  return RGL::ControlState(actor) == RGL::kBonusControlState ? rating + 25.0f : rating;
}

int32_t Player_GetPostUpTendency(const GAME_ACTOR* actor) {
  const int32_t r = Player_GetRating(Player_GetActorGameState(actor), 15);
  return r < 1 ? 1 : (r > 99 ? 99 : r);
}
