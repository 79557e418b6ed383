#include "gameplay/ball/reactions/situation_tallies.h"

#include <cmath>
#include <cstdlib>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/reactions/reaction_posts.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/records/ratings/composite_ratings.h"

namespace situation_tallies_local {
constexpr int32_t kSixtyDegrees = 10923;
constexpr int32_t kTwentyDegrees = 3641;

struct TEAM_TALLIES {
  float distance_mean[RULES_PLAYER_CODES];
  uint8_t distance_count[RULES_PLAYER_CODES];
  uint8_t percent_mean[RULES_PLAYER_CODES][2];
  uint8_t percent_count[RULES_PLAYER_CODES][2];
  BALL_BAND_CELL cells[3][3][3][4];  // shot clock, margin, holder rating, defender rating
};
TEAM_TALLIES tallies[2] = {};

TEAM_TALLIES* Of(const TEAM_GAME_RECORD* team) { return &tallies[team && team == Player_GetTeamGameRecord(0) ? 0 : 1]; }
int32_t Mode(const TEAM_GAME_RECORD* team) { return team ? Rules_GetTeamTendencies(team)->mode : 0; }

int32_t AbsAngle(int32_t a) {
  const int16_t d = static_cast<int16_t>(a);
  return std::abs(static_cast<int32_t>(d));
}
// Heading of the opponent from the actor measured from court heading 0,
// -0x8000..0x7fff.
int32_t SignedHeading(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  return static_cast<int16_t>(Player_GetAngleTo(actor, other));
}
int32_t DefenderBand(int32_t rating) { return rating >= 90 ? 0 : (rating >= 80 ? 1 : (rating >= 70 ? 2 : 3)); }
int32_t Composite(const GAME_ACTOR* a) { return RosterRecord_GetCompositeRating(Actor_GetPlayerRow(a)); }

// One more in the byte count; at 254 it halves with its companion first.
void CountMean(uint8_t& count, uint8_t* companion) {
  if (count >= 254) {
    count = static_cast<uint8_t>(count / 2);
    if (companion) *companion = static_cast<uint8_t>(*companion / 2);
  }
  ++count;
}
}  // namespace situation_tallies_local

namespace STL = situation_tallies_local;

GAME_ACTOR* Ball_FindNearestSpotMover(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!Player_IsScreenState(o)) continue;
    const float d = Player_GetDistanceSqTo(actor, o);
    if (!best || d < best_d) best = o, best_d = d;
  }
  return best && std::sqrt(best_d) <= 304.8f ? best : nullptr;
}

int32_t Ball_FindDefenderInFront(const GAME_ACTOR* actor, const GAME_ACTOR* opponent, int32_t* out_band,
                                 int32_t* out_sector) {
  if (!actor || !opponent || opponent == actor) return 0;
  const int32_t h = STL::SignedHeading(actor, opponent);
  if (std::abs(h) > STL::kSixtyDegrees) return 0;
  const int32_t band = static_cast<int32_t>(Player_GetDistanceTo(actor, opponent) / BALL_BAND_LENGTH);
  if (band > 2) return 0;
  if (out_band) *out_band = band;
  if (out_sector) *out_sector = h < -STL::kTwentyDegrees ? 0 : (h <= STL::kTwentyDegrees ? 1 : 2);
  return 1;
}

int32_t Ball_GetPressureBits(const GAME_ACTOR* actor, uint32_t* out_mask) {
  uint32_t mask = 0;
  if (actor && actor->team && actor->team->opponent)
    for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
      int32_t band = 0, sector = 0;
      if (Ball_FindDefenderInFront(actor, o, &band, &sector) && band <= 1) mask |= 1u << (band + 2 * sector);
    }
  if (out_mask) *out_mask = mask;
  return mask ? 1 : 0;
}

GAME_ACTOR* Ball_FindNearestInFrontOfBasket(const GAME_ACTOR* actor) {
  if (!actor || !actor->team || !actor->team->opponent) return nullptr;
  float basket[4];
  Player_GetTeamAttackBasket(basket, actor);
  const int32_t to_basket = player_geometry_inline::AngleTo(Actor_GetPositionOrOrigin(actor), basket);
  GAME_ACTOR* best = nullptr;
  float best_d = 0.0f;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (STL::AbsAngle(Player_GetAngleTo(actor, o) - to_basket) > STL::kSixtyDegrees) continue;
    const float d = Player_GetDistanceSqTo(actor, o);
    if (!best || d < best_d) best = o, best_d = d;
  }
  return best;
}

int32_t Ball_TestStickPass(const GAME_ACTOR* actor, const float point[4], int32_t angle) {
  if (!actor || !actor->controller || !point) return 0;
  if (actor->controller->stick_magnitude < 0.9f) return 0;
  const int32_t to_point = player_geometry_inline::AngleTo(Actor_GetPositionOrOrigin(actor), point);
  return STL::AbsAngle(actor->controller->stick_angle - to_point) <= angle ? 1 : 0;
}

void Ball_TallyDistanceMean(const GAME_ACTOR* actor) {
  if (!actor || STL::Mode(actor->team) != BALL_TALLY_MODE) return;
  // The rating just computed is what enters the mean.
  const float v = TeamAI_InterpolateRating(actor, 0, Player_GetDistanceToAttackBasket(actor));
  STL::TEAM_TALLIES* t = STL::Of(actor->team);
  const int32_t c = Rules_GetPlayerCode(actor);
  const float n = t->distance_count[c];
  t->distance_mean[c] = (n * t->distance_mean[c] + v) / (n + 1.0f);
  STL::CountMean(t->distance_count[c], nullptr);
}

float Ball_GetDistanceMean(const TEAM_GAME_RECORD* team, int32_t code) {
  return code >= 0 && code < RULES_PLAYER_CODES ? STL::Of(team)->distance_mean[code] : 0.0f;
}

void Ball_TallyPercentMean(const GAME_ACTOR* actor, float value, int32_t column) {
  if (!actor || column < 0 || column > 1 || STL::Mode(actor->team) != BALL_TALLY_MODE) return;
  long p = std::lround(value * 100.0f);
  p = p < 0 ? 0 : (p > 100 ? 100 : p);
  STL::TEAM_TALLIES* t = STL::Of(actor->team);
  const int32_t c = Rules_GetPlayerCode(actor);
  const int32_t n = t->percent_count[c][column];
  t->percent_mean[c][column] = static_cast<uint8_t>((n * t->percent_mean[c][column] + p) / (n + 1));
  STL::CountMean(t->percent_count[c][column], &t->percent_count[c][1 - column]);
}

int32_t Ball_GetPercentMean(const TEAM_GAME_RECORD* team, int32_t code, int32_t column) {
  if (code < 0 || code >= RULES_PLAYER_CODES || column < 0 || column > 1) return 0;
  return STL::Of(team)->percent_mean[code][column];
}

void Ball_UpdatePressureTallies(const GAME_ACTOR* actor) {
  if (!actor || (actor->anim_state && !Anim_IsStateNotBusy(actor->anim_state))) return;
  if (Actor_GetPositionOrOrigin(actor)[2] * static_cast<float>(Actor_GetAttackDirection(actor->team)) > 304.8f)
    Rules_GetPlayRecorder()->pressure_stamp = Rules_Now();
}

BALL_BAND_CELL* Ball_GetBandCell(const GAME_ACTOR* defender, const GAME_ACTOR* holder) {
  // A player without a roster row has no composite rating: no cell.
  if (!defender || !holder || !defender->team || !Actor_GetPlayerRow(defender) || !Actor_GetPlayerRow(holder))
    return nullptr;
  const int32_t clock = Rules_GetClockBucket(Actor_GetClockTimeLeft());
  const int32_t margin = Rules_GetMarginClass(Rules_GetScoreMargin(defender->team));
  const int32_t h = Rules_GetRatingClass(STL::Composite(holder));
  const int32_t d = STL::DefenderBand(STL::Composite(defender));
  return &STL::Of(defender->team)->cells[clock][margin][h][d];
}

void Ball_CountBandAttempt(const GAME_ACTOR* defender, const GAME_ACTOR* holder, int32_t succeeded) {
  BALL_BAND_CELL* c = Ball_GetBandCell(defender, holder);
  if (!c) return;
  STL::CountMean(c->attempts, &c->successes);
  if (succeeded && c->successes < c->attempts) ++c->successes;
}

int32_t Ball_FindTallyDefender(const TEAM_GAME_RECORD* team, GAME_ACTOR** out_defender, GAME_ACTOR** out_holder) {
  if (!team || STL::Mode(team) != BALL_SET_OFFENCE_MODE || Rules_GetGameState() != GAME_STATE_LIVE) return 0;
  GAME_ACTOR* holder = Rules_GetLiveHolder();
  if (!holder || holder->team == team) return 0;
  for (GAME_ACTOR* d = team->first_player; d; d = Actor_GetNextTeammate(d)) {
    if (d->assignment != holder || (d->controller && d->controller->user_slot != -1)) continue;
    if (Player_GetDistanceTo(d, holder) >= BALL_TALLY_REACH) continue;
    const BALL_BAND_CELL* c = Ball_GetBandCell(d, holder);
    if (!c) continue;
    const float ratio = c->attempts ? static_cast<float>(c->successes) / static_cast<float>(c->attempts) : 0.0f;
    if (ratio * c->weight < 1.0f) continue;
    if (out_defender) *out_defender = d;
    if (out_holder) *out_holder = holder;
    return 1;
  }
  return 0;
}

void Ball_ClearTallyDefenderWeight(const GAME_ACTOR* defender, const GAME_ACTOR* holder) {
  if (BALL_BAND_CELL* c = Ball_GetBandCell(defender, holder)) c->weight = 0.0f;
}

int32_t Ball_IsSetOffenceEntryOpen(const TEAM_GAME_RECORD* team, const PossessionSituation*) {
  if (!team || STL::Mode(team) != BALL_SET_OFFENCE_MODE || !Rules_GetLiveHolder()) return 0;
  const RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  for (int32_t k = 0; k < t->spot_count && k < RULES_TEAM_SPOTS; ++k)
    if (t->spots[k].probability > 0.0f) return 1;
  return 0;
}

int32_t Ball_PickSetOffenceSpot(TEAM_GAME_RECORD* team, PossessionSituation* record) {
  if (!team || !record) return 0;
  RULES_TEAM_TENDENCIES* t = Rules_GetTeamTendencies(team);
  int8_t feet[2];
  Rules_PickTeamSpot(team, feet);
  if (!feet[0] && !feet[1]) {
    t->no_spot_flag = 1;
    return 0;
  }
  float world[4], at[4];
  Rules_CourtFeetToWorld(feet, world);
  Ball_ClampSpot(world, at);
  const float dir = static_cast<float>(Actor_GetAttackDirection(team));
  const int8_t spot[2] = {static_cast<int8_t>(std::lround(at[0] * 0.0328084f)),
                          static_cast<int8_t>(std::lround(at[2] * dir * 0.0328084f))};
  *record = PossessionSituation{};
  return Rules_AppendSituationHolder(record, team, spot);
}

void Ball_ResetSituationTallies() {
  for (STL::TEAM_TALLIES& t : STL::tallies) t = {};
}
