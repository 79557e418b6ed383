/*
 * Chooses which play a team runs and which player it is built around. Players are scored or
 * weighted from their ratings, then either the best is taken or one is drawn at random, and the
 * result is packed into a play word with court slots. The clock and inbound calls branch on the
 * late-game plan code, while the general call relies on draws alone. Several calls also record the
 * chosen player as the team's designated player. The draws share the game generator, so their
 * number and order affect what later code receives.
 */
#include "gameplay/ball/plays/play_call_choice.h"

#include <algorithm>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/ball/plays/play_table.h"
#include "league/game_mode/career/career_state.h"
#include "league/records/ratings/overall_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/records/ratings/composite_ratings.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"

namespace play_call_choice_local {
constexpr int32_t kGoodRating = 60;
constexpr int32_t kTeamMax = 16;

constexpr float kTwoManChance = 0.3666f;
constexpr float kLeastSum = 0.001f;
constexpr int32_t kLateCategory = 10;
constexpr uint32_t kLastPlay = 67;          // kind 4, no player named
constexpr int32_t kClockPlayKind = 33;
constexpr float kIsoClock = 15.0f, kLateClock = 10.0f;  // s left
constexpr float kBaselineZ = 1432.56f;
// The throw-in plays of the shared book by number.
constexpr int32_t kInboundLob = 6, kInboundScreen = 9, kInboundShooter = 10, kInboundStack = 11, kInboundPost = 12;

int32_t Rating(PLAYER_GAME_STATE* g, int32_t index) { return Player_GetRating(g, index); }
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
float CompositeA(const GAME_ACTOR* a) {
  const PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
  return g && g->player ? RosterRecord_GetMaskedOverall(g->player) : 0.0f;
}
float CompositeB(const GAME_ACTOR* a) {
  const PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
  return g && g->player ? RosterRecord_GetMaskedOverallB(g->player) : 0.0f;
}
// A team without a coach record is left alone; the play word is still built.
void Feature(TEAM_GAME_RECORD* team, GAME_ACTOR* player) {
  if (team->control) team->control->designated = player;
}
// Three bits fit the word's slot field without spilling into the next one. No player gives 0.
uint32_t Slot(const GAME_ACTOR* a) { return a ? static_cast<uint32_t>(Actor_GetCourtSlot(a)) & 7u : 0u; }
}  // namespace play_call_choice_local

namespace PCCL = play_call_choice_local;

float Ball_ScorePlayerForPlay(const GAME_ACTOR* player, int32_t kind) {
  PLAYER_GAME_STATE* g = player ? Player_GetActorGameState(player) : nullptr;
  if (!g) return -1.0f;
  const int32_t r20 = PCCL::Rating(g, 20);
  switch (kind) {
    case 0:
      // This kind scores on a scale near 0 to 1, the other two in rating points, so a minimum must
      // suit its kind. Rating 65 at 80 and rating 20 at 75 give 0.8 + 0.1 = 0.9.
      return static_cast<float>(PCCL::Rating(g, 65)) * 0.01f +
             std::clamp(static_cast<float>(r20 - 50) * 0.004f, 0.0f, 0.2f);
    // The division is in whole numbers: rating 20 at 77 gives 270 / 50 = 5, the same bonus as 75.
    case 1: return static_cast<float>(PCCL::Rating(g, 15) + std::clamp((10 * r20 - 500) / 50, 0, 10));
    case 2: {
      const int32_t r3 = PCCL::Rating(g, 3);
      // The bonus starts above 70, not at it. With rating 20 at 99 it is the full 20, so rating 3
      // of 70 scores 70 but 71 scores 91.
      const float bonus = r3 > 70 ? std::clamp(static_cast<float>(r20 - 50) * 20.0f / 49.0f, 0.0f, 20.0f) : 0.0f;
      return static_cast<float>(r3) + bonus;
    }
    default: return -1.0f;
  }
}

GAME_ACTOR* Ball_RankPlayersForPlay(TEAM_GAME_RECORD* team, int32_t kind, float minimum, int32_t only_good) {
  if (!team || kind < 0 || kind > 2) return nullptr;
  GAME_ACTOR* players[PCCL::kTeamMax];
  float scores[PCCL::kTeamMax];
  int32_t n = 0;
  // The bound protects the fixed arrays; players beyond the sixteenth scored one are not
  // considered.
  for (GAME_ACTOR* a = team->first_player; a && n < PCCL::kTeamMax; a = Actor_GetNextTeammate(a)) {
    PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    if (!g) continue;
    if (kind == 1 && only_good && PCCL::Rating(g, 5) < PCCL::kGoodRating) continue;
    players[n] = a;
    scores[n++] = Ball_ScorePlayerForPlay(a, kind);
  }
  // A stable exchange sort, highest first.
  for (int32_t i = 1; i < n; ++i)
    for (int32_t j = i; j > 0 && scores[j] > scores[j - 1]; --j) {
      std::swap(scores[j], scores[j - 1]);
      std::swap(players[j], players[j - 1]);
    }
  // The count is tested first because scores[0] is unset when nobody was scored. A minimum of -1
  // also lets through the score given for missing ratings.
  return n > 0 && scores[0] >= minimum ? players[0] : nullptr;
}

// A single pass gives each player his share of the total without summing first. For weights 1, 1
// and 2 the last replaces the choice with chance 2/4, and the first two end with 1/4 each.
GAME_ACTOR* Ball_PickPlayerByWeight(TEAM_GAME_RECORD* team, int32_t kind, const GAME_ACTOR* excluded) {
  if (!team) return nullptr;
  GAME_ACTOR* choice = nullptr;
  float sum = 0.0f;
  for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == excluded) continue;
    PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
    if (!g) continue;
    const float w = kind == 0   ? PCCL::CompositeA(a)
                    : kind == 1 ? PCCL::CompositeB(a)
                                : static_cast<float>(PCCL::Rating(g, 65));
    // The floor keeps the division below defined while the weights so far add up to 0.
    sum = std::max(sum + w, PCCL::kLeastSum);
    if (PCCL::Draw() < w / sum) choice = a;
  }
  return choice;
}

uint32_t Ball_ChooseIsoPlay(int32_t kind, TEAM_GAME_RECORD* team) {
  (void)kind;  // the player's own play kinds decide
  if (!team) return 0;
  GAME_ACTOR* first = Ball_RankPlayersForPlay(team, 0, -1.0f, 0);
  GAME_ACTOR* good = Ball_RankPlayersForPlay(team, 1, static_cast<float>(BALL_PLAY_GOOD_PLAYER), 1);
  // The random bit is drawn only when a good player exists, so the generator advances differently
  // in the two cases.
  GAME_ACTOR* chosen = good && (Util_GetGameRandomGenerator().Next() & 1u) ? good : first;
  if (!chosen) return 0;
  PCCL::Feature(team, chosen);
  return Ball_CallPlayForPlayer(chosen);
}

uint32_t Ball_ChooseLatePlay(TEAM_GAME_RECORD* team, int32_t kind) {
  (void)kind;  // the team's own book
  GAME_ACTOR* best = Ball_RankPlayersForPlay(team, 2, -1.0f, 0);
  return best ? Ball_PickCategoryPlay(PCCL::kLateCategory, team, best, nullptr, 0) : 0;
}

uint32_t Ball_CallPlay(TEAM_GAME_RECORD* team) {
  if (!team || !team->first_player) return 0;
  if (PCCL::Draw() < PCCL::kTwoManChance) {
    GAME_ACTOR* primary = Ball_PickPlayerByWeight(team, 0, nullptr);
    // Excluding the primary keeps the two slots from naming the same player.
    GAME_ACTOR* secondary = Ball_PickPlayerByWeight(team, 1, primary);
    PCCL::Feature(team, primary);
    // Slots 2 and 4 give 3 | 2 << 20 | 4 << 23, which is 0x2200003.
    return BALL_PLAY_TWO_MAN | PCCL::Slot(primary) << 20 | PCCL::Slot(secondary) << 23;
  }
  GAME_ACTOR* featured = Ball_PickPlayerByWeight(team, 2, nullptr);
  PCCL::Feature(team, featured);
  const float a = PCCL::CompositeA(featured), b = PCCL::CompositeB(featured);
  // Composites of 60 and 20 give play 19 with chance 60 / 80 = 0.75.
  const uint32_t play = PCCL::Draw() < a / std::max(a + b, PCCL::kLeastSum) ? BALL_PLAY_FEATURED : BALL_PLAY_FEATURED_B;
  return play | PCCL::Slot(featured) << 20;
}

uint32_t Ball_CallPlayForClock(TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const auto* plan = team->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(team->control->late_game_plan_entry)
                                   : nullptr;
  // A missing coach record or plan entry counts as mode 0, which calls nothing.
  const int32_t mode = plan ? plan->code : 0;
  const float left = Actor_GetClockTimeLeft();
  const auto featured = [team]() -> uint32_t {
    GAME_ACTOR* best = Ball_RankPlayersForPlay(team, 0, -1.0f, 0);
    if (!best) return 0;
    PCCL::Feature(team, best);
    return BALL_PLAY_FEATURED | PCCL::Slot(best) << 20;
  };
  switch (mode) {
    case 2:
    // Exactly 15 s left already takes the direct call for the best player.
    case 3: return left > PCCL::kIsoClock ? Ball_ChooseIsoPlay(PCCL::kClockPlayKind, team) : featured();
    case 4: return left > PCCL::kLateClock ? Ball_ChooseLatePlay(team, PCCL::kClockPlayKind) : PCCL::kLastPlay;
    case 5: return featured();
    default: return 0;
  }
}

uint32_t Ball_CallInboundPlay(TEAM_GAME_RECORD* team) {
  if (!team) return 0;
  const RULES_STATE* rs = Rules_GetState();
  const float along = rs->inbound_spot[2] * static_cast<float>(Actor_GetAttackDirection(team));
  // The attack direction folds both ends of the court into one test, so only a spot behind the
  // attacked baseline gives kind 2.
  const int32_t inbound_kind = along > PCCL::kBaselineZ ? 2 : 1;
  const auto* plan = team->control ? static_cast<const ACTOR_LATE_PLAN_ENTRY*>(team->control->late_game_plan_entry)
                                   : nullptr;
  int32_t play = 0;
  GAME_ACTOR* featured = nullptr;
  switch (plan ? plan->code : 0) {
    case 0: {
      GAME_ACTOR* good = Ball_RankPlayersForPlay(team, 1, static_cast<float>(BALL_PLAY_GOOD_PLAYER), 1);
      struct CHOICE {
        int32_t play;
        float weight;
      } list[4];
      int32_t n = 0;
      // Without a good player the two plays built around him stay off the list, and the weights
      // add up to 0.6 instead of 1.
      if (good) {
        list[n++] = {PCCL::kInboundPost, 0.1f};
        list[n++] = {PCCL::kInboundLob, 0.3f};
      }
      list[n++] = {PCCL::kInboundShooter, 0.3f};
      list[n++] = {PCCL::kInboundScreen, 0.3f};
      float sum = 0.0f;
      for (int32_t i = 0; i < n; ++i) sum += list[i].weight;
      // Scaling by the sum lets one draw serve either list. With all four plays, a draw of 0.45
      // passes 0.1 and 0.4 and stops at 0.7, which is play 10.
      const float r = PCCL::Draw() * sum;
      float run = 0.0f;
      // The last play stands in if rounding keeps the running sum from exceeding r.
      play = list[n - 1].play;
      for (int32_t i = 0; i < n; ++i) {
        run += list[i].weight;
        if (run > r) {
          play = list[i].play;
          break;
        }
      }
      featured = play == PCCL::kInboundPost || play == PCCL::kInboundLob ? good
                 : play == PCCL::kInboundShooter                       ? Ball_RankPlayersForPlay(team, 2, -1.0f, 0)
                                                                       : Ball_RankPlayersForPlay(team, 0, -1.0f, 0);
      break;
    }
    case 1:
      play = PCCL::kInboundStack;
      featured = Ball_RankPlayersForPlay(team, 0, -1.0f, 0);
      break;
    case 2:
    case 3:
    case 5:
      play = PCCL::kInboundScreen;
      featured = Ball_RankPlayersForPlay(team, 0, -1.0f, 0);
      break;
    default: return 0;
  }
  const uint32_t word = Ball_PickSharedBookPlay(inbound_kind, play, 0);
  // A found play without a featured player is still returned, with no slot added.
  if (!word || !featured) return word;
  return Ball_SetPlayHandleSlot(word, 20, Actor_GetCourtSlot(featured));
}

namespace play_call_choice_local {
constexpr float kPositionFactors[5] = {0.75f, 0.9f, 1.0f, 1.1f, 1.25f};
constexpr float kSlotFactors[5] = {0.2f, 0.9f, 1.0f, 1.0f, 1.0f};
constexpr float kBoost[3] = {1.0f, 0.333f, 1.0f};
constexpr float kCareerFloor = 0.15f;

// The slot must be 1 to 5, as it indexes the factors; the caller filters for this.
float FeaturedWeight(const GAME_ACTOR* a, int32_t slot) {
  PLAYER_GAME_STATE* g = Player_GetActorGameState(a);
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  const float position = row ? kPositionFactors[RosterRecord_GetPrimaryPosition(row)] : kPositionFactors[2];
  const float attribute = g ? static_cast<float>(Player_GetRating(g, 65)) / 100.0f : 0.0f;
  // Cubing widens the gaps: at position 2 and slot 3, ratings of 80 and 60 weigh 0.512 and 0.216.
  // The cap holds the cube to 1.331 before the slot factor.
  const float w = std::min(1.1f, position * std::max(0.01f, attribute));
  return w * w * w * kSlotFactors[slot - 1];
}
}  // namespace play_call_choice_local

GAME_ACTOR* Ball_PickFeaturedPlayer(TEAM_GAME_RECORD* team, int32_t boost) {
  if (!team) return nullptr;
  struct CANDIDATE {
    GAME_ACTOR* actor;
    float weight;
  } list[5] = {};
  int32_t n = 0;
  for (GAME_ACTOR* a = team->first_player; a && n < 5; a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot >= 1 && slot <= 5) list[n++] = {a, PCCL::FeaturedWeight(a, slot)};
  }
  // Stable sorting keeps equal weights in team order, which decides who gets the three places.
  std::stable_sort(list, list + n, [](const CANDIDATE& x, const CANDIDATE& y) { return x.weight > y.weight; });
  const PLAYERDATA* career = GameMode_GetCareerPlayerInGame();
  const CANDIDATE* set_aside = nullptr;
  GAME_ACTOR* choice = nullptr;
  float sum = 0.0f;
  for (int32_t i = 0, taken = 0; i < n && taken < 3; ++i) {
    // A career player met before three others have been drawn is set aside without using up a
    // place. If he sorts second, the first, third and fourth are drawn.
    if (career && Actor_GetPlayerRow(list[i].actor) == career && !set_aside) {
      set_aside = &list[i];
      continue;
    }
    // The boost goes by place among those drawn, so it cuts the second one's weight to a third
    // whatever his rank in the list.
    const float w = list[i].weight * (boost ? PCCL::kBoost[taken] : 1.0f);
    sum += w;
    if (PCCL::Draw() < w / sum) choice = list[i].actor;
    ++taken;
  }
  if (set_aside) {
    const float w = set_aside->weight;
    // His own weight is not boosted, but the sum may be. A weight of 0.5 against 1.5 gives 0.25,
    // while 0.1 against 0.9 would give 0.1 and is raised to 0.15.
    const float chance = std::max(PCCL::kCareerFloor, w + sum > 0.0f ? w / (w + sum) : 1.0f);
    if (PCCL::Draw() < chance) choice = set_aside->actor;
  }
  return choice;
}
