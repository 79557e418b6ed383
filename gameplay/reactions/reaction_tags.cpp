#include "gameplay/reactions/reaction_tags.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace reaction_tags_local {

REACTION_WORLD_SERVICES world{};
int32_t shot_release_mark = 0;

// The last reaction stamps, by actor id (ids are unique over a match).
constexpr int32_t kStampSlots = 256;
float stamps[kStampSlots];

constexpr float kWhistleWindow = 2.0f;
constexpr float kMoodWindow = 10.0f;
// The call-tag table by call code 0..32 (-1 none).
int32_t CallTag(int32_t code) {
  switch (code) {
    case 7: return 39;
    case 8: return 40;
    case 10: return 24;
    case 11: return 23;
    case 12: return 35;
    case 13: return 45;
    case 14: return 37;
    case 15: return 36;
    case 16: return 38;
    case 17: return 42;
    case 18: return 40;
    case 19: return 41;
    case 20: return 43;
    case 21: return 44;
    default: return -1;
  }
}
int32_t WhistleTag(int32_t kind) {
  switch (kind) {
    case 1: return 23;
    case 2: return 24;
    case 5: return 25;
    case 6: return 26;
    case 7: return 27;
    case 8:
    case 15: return 28;
    case 12: return 29;
    default: return -1;
  }
}

struct PAIR {
  REACTION_TAGS* r;
  REACTION_TAGS* t;
  void Exclude(int32_t n) { ReactionTags_Set(r, n); }
  void Require(int32_t n) {
    ReactionTags_Set(r, n);
    ReactionTags_Set(t, n);
  }
  void Remove(int32_t n) {
    ReactionTags_Clear(r, n);
    ReactionTags_Clear(t, n);
  }
  void ExcludeRange(int32_t a, int32_t b) {
    for (int32_t n = a; n <= b; ++n) Exclude(n);
  }
};

bool OnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER; }
bool SameTeam(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a && b && a->team && a->team == b->team; }
bool TeamMate(const GAME_ACTOR* other, const GAME_ACTOR* actor) {
  return other && other != actor && SameTeam(other, actor);
}
bool ShotInFlight() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->state == 3;
}
bool BasketJustMade() { return Rules_GetScoringState()->basket_scored != 0; }
int32_t PlayType() { return GameMode_GetPlayType(); }
bool ClockExpired() { return Rules_GetGameClock() <= 0.0f && PlayType() != 4 && PlayType() != 5; }
int32_t Margin(const GAME_ACTOR* a) { return a && a->team ? Rules_GetScoreMargin(a->team) : 0; }
int32_t Rating63(const GAME_ACTOR* a) {
  if (!a || (a->kind != ACTOR_KIND_PLAYER && a->kind != ACTOR_KIND_BENCH)) return 0;
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(a);
  return gs ? Player_GetRating(gs, 63) : 0;
}
int32_t StampSlot(const GAME_ACTOR* a) { return a ? (a->id & (kStampSlots - 1)) : 0; }
// Seconds since the rules' last whistle of a kind; large when none.
bool RecentWhistle(int32_t* kind) {
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  if (s->whistle_kind <= 0 || Rules_Now() - s->whistle_time >= kWhistleWindow) return false;
  *kind = s->whistle_kind;
  return true;
}

}  // namespace reaction_tags_local
namespace RTL = reaction_tags_local;

int32_t ReactionTags_Fit(const REACTION_TAGS& tags, const REACTION_TAGS& r, const REACTION_TAGS& t) {
  for (int32_t i = 0; i < 4; ++i)
    if ((tags.w[i] & r.w[i]) != t.w[i]) return 0;
  return 1;
}
REACTION_TAGS ReactionTags_Of(std::initializer_list<int32_t> tags) {
  REACTION_TAGS t{};
  for (int32_t n : tags) ReactionTags_Set(&t, n);
  return t;
}

void GameType_SetReactionWorldServices(const REACTION_WORLD_SERVICES* services) {
  RTL::world = services ? *services : REACTION_WORLD_SERVICES{};
}
const REACTION_WORLD_SERVICES& GameType_GetReactionWorldServices() { return RTL::world; }
const REACTION_WORLD_SERVICES& GameType_GetReactionWorld() { return RTL::world; }

float GameType_ReactionDraw() {
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
}

int32_t GameType_GetReactionGameState() { return GameType_GetCurrentStateId(); }

float GameType_GetReactionStamp(const GAME_ACTOR* actor) { return actor ? RTL::stamps[RTL::StampSlot(actor)] : 0.0f; }
void GameType_StampReaction(GAME_ACTOR* actor) {
  if (actor) RTL::stamps[RTL::StampSlot(actor)] = std::max(Rules_Now(), 1e-6f);
}
void GameType_ResetReactionStamps() { std::fill(std::begin(RTL::stamps), std::end(RTL::stamps), 0.0f); }
void GameType_SetShotReleaseMark(int32_t on) { RTL::shot_release_mark = on ? 1 : 0; }

int32_t GameType_IsSignaturePlayer(const GAME_ACTOR* actor) {
  if (!RTL::OnCourt(actor) || REACTION_SIGNATURE_HASH == 0) return 0;
  return Player_GetNameHash(Actor_GetPlayerRow(actor)) == REACTION_SIGNATURE_HASH ? 1 : 0;
}

GAME_ACTOR* GameType_GetCalledPlayer() {
  if (GameType_GetReactionGameState() != REACTION_STATE_FOUL) return nullptr;
  // Without the rules' transition record the whistled player is the one the call goes against.
  return RTL::world.Rules_GetCalledPlayer ? RTL::world.Rules_GetCalledPlayer() : Rules_GetScoringState()->whistle_pair[0];
}
GAME_ACTOR* GameType_GetAffectedPlayer() {
  if (GameType_GetReactionGameState() != REACTION_STATE_FOUL || !RTL::world.Rules_GetAffectedPlayer) return nullptr;
  return RTL::world.Rules_GetAffectedPlayer();
}
GAME_ACTOR* GameType_GetReactionShooter() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b ? b->shooter : nullptr;
}
GAME_ACTOR* GameType_GetReactionAssister() {
  return RTL::world.Replay_GetAssister ? RTL::world.Replay_GetAssister() : nullptr;
}

REACTION_TAGS GameType_MirrorReactionTags(const REACTION_TAGS& tags) {
  REACTION_TAGS m = tags;
  const auto swap = [&](int32_t a, int32_t b) {
    ReactionTags_Clear(&m, a);
    ReactionTags_Clear(&m, b);
    if (ReactionTags_Has(tags, a)) ReactionTags_Set(&m, b);
    if (ReactionTags_Has(tags, b)) ReactionTags_Set(&m, a);
  };
  swap(70, 71);
  swap(72, 73);
  return m;
}

int32_t GameType_IsDecidingShot(const GAME_ACTOR* actor, int32_t* on_shooters_side) {
  if (on_shooters_side) *on_shooters_side = 0;
  if (!RTL::ClockExpired() || !RTL::world.Replay_GetNewestShotOutcome) return 0;
  REACTION_SHOT_OUTCOME e{};
  if (!RTL::world.Replay_GetNewestShotOutcome(&e) || e.age >= 2.0f || !e.shooter) return 0;
  const bool side = actor == e.shooter || RTL::SameTeam(actor, e.shooter);
  if (on_shooters_side) *on_shooters_side = side ? 1 : 0;
  if (!Rules_IsGameOver()) return 1;
  const int32_t m = RTL::Margin(actor);
  return e.counted && e.points >= std::abs(m) && m > 0 ? 1 : 0;
}

int32_t GameType_GetReactionMood(GAME_ACTOR* actor, int32_t state) {
  const REACTION_WORLD_SERVICES& w = RTL::world;
  GAME_ACTOR* called = nullptr;
  GAME_ACTOR* affected = nullptr;
  if (state == REACTION_STATE_FOUL) {
    called = GameType_GetCalledPlayer();
    affected = GameType_GetAffectedPlayer();
  }
  const int32_t m = RTL::Margin(actor);
  const float b = static_cast<float>(RTL::Rating63(actor));
  const int32_t pt = RTL::PlayType();
  float x;
  if (Rules_GetState()->period < 4 || pt == 4 || pt == 5) {
    x = std::clamp(0.1f + b * 0.01f, 0.1f, 0.25f);
  } else {
    x = m >= -14 ? std::clamp(0.2f + b * 0.04f, 0.2f, 0.8f) : 0.0f;
  }
  TEAM_GAME_RECORD* injury = state == REACTION_STATE_INJURY_OVER && w.Rules_GetInjuryTeam ? w.Rules_GetInjuryTeam() : nullptr;
  if (injury) x = 1.0f;
  if (GameType_ReactionDraw() >= x) return 0;
  if (w.Rules_GetLastCallCode && w.Rules_GetLastCallCode() == 18) return 0;
  if (actor && actor->team) {
    if (injury) {
      if (actor->team == injury) return 2;
      if (actor->team == injury->opponent) return 1;
    } else {
      if (called && actor->team == called->team) return 2;
      if (affected && actor->team == affected->team) return 1;
    }
  }
  int32_t kind = 0;
  const bool whistle3 = RTL::RecentWhistle(&kind) && kind == 3;
  const bool defence = actor && actor->team == Rules_GetState()->defence;
  if (!RTL::BasketJustMade() || defence || whistle3) {
    if (w.Rules_IsTieGame && w.Rules_IsTieGame()) return 0;
    return m > 0 ? 1 : m < 0 ? 2 : 0;
  }
  return 2;
}

void GameType_BuildReactionSituation(REACTION_TAGS* t, GAME_ACTOR* actor, REACTION_TAGS* r, int32_t state,
                                     int32_t flag) {
  *r = REACTION_TAGS{};
  *t = REACTION_TAGS{};
  RTL::PAIR p{r, t};
  const REACTION_WORLD_SERVICES& w = RTL::world;
  const bool on_court = RTL::OnCourt(actor);
  const int32_t pt = RTL::PlayType();
  const bool contest = GameMode_IsLocalVariant2() != 0;
  RULES_STATE* rs = Rules_GetState();
  GAME_ACTOR* shooter = GameType_GetReactionShooter();
  GAME_ACTOR* called = GameType_GetCalledPlayer();
  GAME_ACTOR* affected = GameType_GetAffectedPlayer();
  GAME_ACTOR* assister = GameType_GetReactionAssister();
  const bool in_flight = RTL::ShotInFlight();
  const bool made = RTL::BasketJustMade();

  // 1. Event tags, and the offence in a foul.
  const bool events = flag == 0 && !(state == REACTION_STATE_JUMP_BALL && on_court) && state != 11 &&
                      state != REACTION_STATE_GAME_END;
  TEAM_GAME_RECORD* offence = rs->offence;
  TEAM_GAME_RECORD* next = Rules_GetScoringState()->next_throw_in_team;
  if (state == REACTION_STATE_FOUL && !rs->restart_pending && next) offence = next;
  const bool on_offence = actor && actor->team && actor->team == offence;
  // 2. Side.
  bool swap = pt == 6 && state == REACTION_STATE_DEAD_BALL && !(w.Online_IsNetworkGame && w.Online_IsNetworkGame()) &&
              !(w.GameMode_IsSideTagSetting && w.GameMode_IsSideTagSetting());
  if (actor && actor->team) p.Exclude(on_offence != swap ? 61 : 60);
  // 3. Team.
  const TEAM_GAME_RECORD* first_team = Player_GetTeamGameRecord(0);
  if (actor && actor->team) p.Exclude(actor->team == first_team ? 63 : 62);
  // 4. The shoot event's player.
  GAME_ACTOR* shoot_player = w.Replay_GetNewestShootPlayer ? w.Replay_GetNewestShootPlayer() : nullptr;
  if (!(actor && shoot_player == actor && shooter == actor)) p.Exclude(93);
  // 5. Mood.
  const float stamp = GameType_GetReactionStamp(actor);
  const bool recent = stamp > 0.0f && Rules_Now() - stamp <= RTL::kMoodWindow;
  if (!on_court || pt == 6 || state == REACTION_STATE_LIVE || recent) {
    p.Exclude(10);
    p.Exclude(11);
  } else {
    const int32_t mood = GameType_GetReactionMood(actor, state);
    if (mood != 1) p.Exclude(10);
    if (mood != 2) p.Exclude(11);
  }
  // 6, 7. The persons of the moment.
  if (!(actor && called == actor)) p.Exclude(12);
  if (!(actor && affected == actor)) p.Exclude(13);
  if (!(actor && shooter == actor)) p.Exclude(14);
  if (!(actor && assister == actor)) p.Exclude(91);
  if (!RTL::TeamMate(called, actor)) p.Exclude(15);
  if (!RTL::TeamMate(affected, actor)) p.Exclude(16);
  if (!RTL::TeamMate(shooter, actor)) p.Exclude(17);
  if (!assister) p.Exclude(92);
  p.Exclude(81);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!contest) {
    // 8.
    if (made || (ball && (ball->state == 9 || ball->state == 3))) p.Exclude(19);
    else p.Exclude(18);
    const uint32_t bf = ball ? ball->flags : 0u;
    const bool bit9 = (bf >> 9) & 1u, bit10 = (bf >> 10) & 1u;
    if ((bit9 && !bit10) || (!bit9 && Rules_GetScoringState()->last_points != 3)) p.Exclude(20);
    // 9.
    GAME_ACTOR* initiated = nullptr;
    int32_t word = 0;
    if (!(w.Replay_GetShotInitiated && w.Replay_GetShotInitiated(&initiated, &word) && initiated == shooter &&
          initiated && word == 3))
      p.Exclude(90);
    // 10. The signature test (no signature player ships).
    if (pt == 8 && w.GameMode_GetHistoricGameIndex && w.GameMode_GetHistoricGameIndex() == 4 && made && !in_flight &&
        Rules_GetScoringState()->last_points == 3 && GameType_IsSignaturePlayer(shooter) &&
        w.Player_GetSignatureCounter) {
      const int32_t c = w.Player_GetSignatureCounter(shooter);
      if (c >= 6 && c <= 8) p.Require(81);
    }
  }
  // 11.
  if (in_flight && GameType_ReactionDraw() >= 0.2f) {
    p.Exclude(18);
    p.Exclude(19);
  }
  // 12, 13.
  if (!(on_court && w.Rules_GetPlayerLevel && w.Rules_GetPlayerLevel(actor) == 4)) p.Exclude(21);
  if (!(on_court && Player_GetRatingModifierValue(actor) <= 0.65f)) p.Exclude(22);
  // 14. Event tags.
  if (events) {
    int32_t kind = 0;
    if (RTL::RecentWhistle(&kind) && RTL::WhistleTag(kind) >= 0) {
      p.Require(RTL::WhistleTag(kind));
    } else {
      const int32_t tag = RTL::CallTag(w.Rules_GetLastCallCode ? w.Rules_GetLastCallCode() : -1);
      if (tag >= 0) p.Require(tag);
      else p.ExcludeRange(35, 45);
    }
  } else {
    p.ExcludeRange(35, 45);
  }
  // 15.
  {
    GAME_ACTOR* who = nullptr;
    float age = 0.0f;
    if (w.CourtEval_GetRecentEntry && w.CourtEval_GetRecentEntry(3, &who, &age) && age < 7.0f && who == actor)
      p.Require(84);
    else p.Exclude(84);
  }
  // 16. The signature-shot tag.
  if (flag == 0 && RTL::shot_release_mark && actor && actor == shooter && made) {
    if (!in_flight) p.Require(46);
    else p.Exclude(46);
  } else if (!(!in_flight && w.Rules_HasRecentPlayRecord && w.Rules_HasRecentPlayRecord())) {
    p.Exclude(46);
  }
  // 17.
  p.Exclude(80);
  // 18. End of the game.
  const bool over = Rules_IsGameOver() != 0;
  int32_t shooters_side = 0;
  const int32_t deciding = GameType_IsDecidingShot(actor, &shooters_side);
  if (over && actor && actor->team && flag == 0) {
    p.Remove(85);
    p.Remove(86);
    const bool ahead = w.GameMode_IsClockLeadSetting && w.GameMode_IsClockLeadSetting() ? Rules_GetGameClock() > 0.0f
                                                                                        : RTL::Margin(actor) > 0;
    p.Exclude(ahead ? 48 : 47);
    const int32_t weight = w.Behavior_GetResultWeight ? w.Behavior_GetResultWeight() : 0;
    const auto result = [&](int32_t which) { return w.GameMode_TestResult && w.GameMode_TestResult(which); };
    if (weight == 2 || result(1)) {
      p.Exclude(49);
      p.Require(51);
      p.Require(GameType_GetStateTime() < 5.0f ? 85 : 86);
    } else if (weight == 1 || result(2)) {
      p.Exclude(49);
      p.Require(50);
    } else {
      p.ExcludeRange(49, 51);
      if (deciding && (shooters_side != 0) == ahead) p.Require(49);
    }
    if (GameType_IsSignaturePlayer(actor) && pt == 8 && w.GameMode_GetHistoricGameIndex &&
        w.GameMode_GetHistoricGameIndex() == 13)
      p.Require(80);
  } else {
    p.ExcludeRange(47, 51);
    if (deciding && shooters_side) p.Require(49);
  }
  // 19. Actor kinds.
  const int32_t kind = actor ? actor->kind : 0;
  if (kind != ACTOR_KIND_PLAYER && kind != ACTOR_KIND_BENCH) p.Exclude(64);
  if (kind != ACTOR_KIND_BENCH) p.Exclude(65);
  if (kind == ACTOR_KIND_GAME_TYPE_B) p.Require(66);
  else p.Exclude(66);
  if (kind == ACTOR_KIND_GAME_TYPE_A) p.Require(67);
  else p.Exclude(67);
  // 20. Moving with the body turned away.
  {
    const ANIM_STATE* as = actor ? actor->anim_state : nullptr;
    const ANIM_PLAYER* ap = actor ? actor->anim_player : nullptr;
    bool turned = false;
    if (as && ap && as->desc && (as->desc->id >> 24) == 1 && (as->state_flags & ANIM_STATE_OWN_FACING) &&
        (as->flag_word1 & 0x3E0u)) {
      const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(ap->heading - as->move_angle));
      turned = std::abs(gap) >= 10923;
    }
    if (turned) p.Require(69);
    else p.Exclude(69);
  }
  // 21. Free-throw tags.
  if (state == REACTION_STATE_FREE_THROWS && on_court && events && w.Behavior_HasReactionBehaviour) {
    int32_t parameter = 0;
    if (w.Behavior_HasReactionBehaviour(actor, 1, &parameter)) {
      const uint32_t sides = actor->anim_state ? (actor->anim_state->flag_word >> 10) & 3u : 0u;
      if (sides) {
        const float x = actor->physics ? actor->physics->position[0] : 0.0f;
        const int32_t dir = Player_GetAttackDirection(actor);
        p.Require((x >= 0.0f) == (dir >= 0) ? 73 : 72);
      } else {
        p.Require(parameter ? 71 : 70);
      }
    } else if (w.Behavior_HasReactionBehaviour(actor, 2, nullptr)) {
      p.Require(74);
    } else if (w.Behavior_HasReactionBehaviour(actor, 0, nullptr) ||
               (actor->anim_state && actor->anim_state->desc && (actor->anim_state->desc->id >> 24) == 27)) {
      p.Require(75);
    }
  }
  // 22. A corner of the team's own end.
  {
    bool corner = false;
    if (on_court && actor->physics && actor->team && actor->team->first_player && actor->team->first_player->physics) {
      const float x = actor->physics->position[0], z = actor->physics->position[2];
      const float* ref = actor->team->first_player->physics->position;
      corner = std::fabs(z) >= 716.28f && std::fabs(x) >= 381.0f && std::fabs(x) <= 762.0f && std::fabs(z) <= 1432.56f &&
               (z >= 0.0f) == (ref[2] >= 0.0f) && (x >= 0.0f) == (ref[0] >= 0.0f);
    }
    if (!corner) p.Exclude(94);
  }
  // 23.
  if (pt == 8 && w.GameMode_GetHistoricYear && w.GameMode_GetHistoricYear() < 1980) p.Exclude(95);
}
