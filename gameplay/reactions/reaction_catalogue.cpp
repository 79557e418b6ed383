#include "gameplay/reactions/reaction_catalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/reactions/reaction_extra_states.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"

REACTION_CATALOGUE GameType_DefaultReactionCatalogue();

namespace reaction_catalogue_local {

REACTION_CATALOGUE catalogue = GameType_DefaultReactionCatalogue();
const GAME_ACTOR* hands_free = nullptr;

constexpr int32_t kFacingLimit = 10924;      // 60 degrees
constexpr int32_t kMoveFacingLimit = 5462;   // 30 degrees
constexpr float kMoveMinDistanceSq = 3716.1216f;  // 60.96 squared
constexpr float kRefereeReach = 182.88f;
constexpr float kBasketZ = 1274.445f;

int32_t Angle16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
int32_t AngleTo(const GAME_ACTOR* from, const float to[4]) {
  const float* p = Position(from);
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - p[0], to[2] - p[2]));
}
bool OnCourtOrBench(const GAME_ACTOR* a) {
  return a && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH);
}
int32_t PlayType() { return GameMode_GetPlayType(); }

void ResolveRef(ANIM_REF* ref) {
  if (!ref) return;
  ref->animation = nullptr;
  if (Anim_IsNamedHash(ref->name_hash)) Anim_ResolveNameHash(ref);
}
void ForgetRef(ANIM_REF* ref) {
  if (ref) ref->animation = nullptr;
}
template <class TABLE>
void ForgetTable(TABLE& t) {
  for (int32_t i = 0; i < t.count && t.records; ++i) {
    ForgetRef(&t.records[i].a);
    ForgetRef(&t.records[i].b);
  }
}
void ResolveStanding(REACTION_TABLE& t) {
  for (int32_t i = 0; i < t.count && t.records; ++i) {
    REACTION_RECORD& r = t.records[i];
    if (r.resolution <= 3) {
      ResolveRef(&r.a);
      ResolveRef(&r.b);
    }
    ResolveRef(r.follow_up);
  }
}
void PrepareMove(MOVE_REACTION_TABLE& t) {
  for (int32_t i = 0; i < t.count && t.records; ++i) {
    MOVE_REACTION_RECORD& r = t.records[i];
    if (r.resolution <= 3) {
      ResolveRef(&r.a);
      ResolveRef(&r.b);
    }
    const ANIM_CLIP* clip = GameType_GetMoveReactionAnimation(&r, 0);
    if (!clip) continue;
    const float end = r.end < 0.0f ? clip->duration : r.end;
    r.root_angle = Anim_SampleRootAngle(clip, r.start);
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, r.start, end, &d);
    r.length_sq = d.dx * d.dx + d.dz * d.dz;
    if (ReactionTags_Has(r.tags, 76)) r.turn_offset = Angle16(-Anim_SampleRootAngle(clip, end));
    else r.turn_offset = Angle16(r.root_angle - static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz)));
  }
}

// The end point of the animation's root motion over its whole length.
void EndPoint(GAME_ACTOR* actor, const ANIM_CLIP* clip, float out[4]) {
  const float* p = Position(actor);
  const float start[4] = {p[0], p[1], p[2], 1.0f};
  Anim_ApplyRootMotion(clip, start, 0.0f, clip->duration, GameType_GetActorFacing(actor), actor ? actor->scale : 1.0f,
                       out, nullptr, 0);
  if (actor && actor->scale == 0.0f) {
    out[0] = p[0];
    out[2] = p[2];
  }
}

bool HasBallHandEvent(const ANIM_CLIP* clip) {
  static constexpr int32_t kEvents[] = {75, 76, 77, 78, 79, 80, 85, 86};
  for (int32_t id : kEvents)
    if (Anim_FindEvent(clip, id)) return true;
  return false;
}
bool HasPostureEvent(const ANIM_CLIP* clip) {
  for (const ANIM_EVENT* e = Anim_FindEvent(clip, 97); e; e = Anim_FindNextEvent(97, e))
    if (e->payload.get() && e->payload.get()[0] == 7u) return true;
  return false;
}
bool AnimationInUse(const GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (a == actor || !OnCourtOrBench(a) || !a->anim_player || !a->anim_player->layer_a) continue;
    if (a->anim_player->layer_a->clip == clip) return true;
  }
  return false;
}

// The weighted reservoir step shared by both selections: 1 when the
// candidate replaces the choice.
bool Draw(float weight, float* total) {
  if (weight < 1.0f && GameType_ReactionDraw() >= weight) return false;
  *total += weight;
  return *total > 0.0f && GameType_ReactionDraw() < weight / *total;
}

}  // namespace reaction_catalogue_local
namespace RCL = reaction_catalogue_local;

REACTION_CATALOGUE* GameType_GetReactionCatalogue() { return &RCL::catalogue; }
void GameType_SetReactionHandsFree(const GAME_ACTOR* actor) { RCL::hands_free = actor; }
void GameType_RestoreReactionCatalogue() { RCL::catalogue = GameType_DefaultReactionCatalogue(); }

int32_t GameType_GetActorFacing(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (actor->physics) return actor->physics->facing;
  return actor->anim_player ? actor->anim_player->heading : 0;
}

void GameType_GetAttackedBasket(const GAME_ACTOR* actor, float out[4]) {
  const int32_t dir = actor && actor->team ? Player_GetAttackDirection(actor) : 1;
  out[0] = 0.0f;
  out[1] = 0.0f;
  out[2] = RCL::kBasketZ * static_cast<float>(dir);
  out[3] = 1.0f;
}

GAME_ACTOR* GameType_FindNearestReferee(const GAME_ACTOR* actor) {
  GAME_ACTOR* best = nullptr;
  float best_sq = RCL::kRefereeReach * RCL::kRefereeReach;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a; a = Actor_GetNextOfKind(a)) {
    const float d = Player_GetDistanceSqToPoint(actor, RCL::Position(a));
    if (d <= best_sq) {
      best_sq = d;
      best = a;
    }
  }
  return best;
}

void GameType_ForgetReactionClips() {
  REACTION_CATALOGUE& c = RCL::catalogue;
  for (auto& slot : c.situations)
    for (REACTION_TABLE& t : slot) {
      RCL::ForgetTable(t);
      for (int32_t i = 0; i < t.count && t.records; ++i) RCL::ForgetRef(t.records[i].follow_up);
    }
  for (REACTION_TABLE& t : c.kinds) RCL::ForgetTable(t);
  for (auto& group : c.groups)
    for (MOVE_REACTION_TABLE& t : group) RCL::ForgetTable(t);
  RCL::ForgetTable(c.follow_up);
  RCL::ForgetTable(c.personal);
  GameType_ForgetExtraReactionClips();
  GameType_ForgetPoseClips();
}

void GameType_PrepareReactionCatalogue() {
  GameType_SetShotReleaseMark(0);
  REACTION_CATALOGUE& c = RCL::catalogue;
  for (auto& slot : c.situations) {
    RCL::ResolveStanding(slot[0]);
    RCL::ResolveStanding(slot[1]);
  }
  for (REACTION_TABLE& t : c.kinds) RCL::ResolveStanding(t);
  const int32_t groups = RCL::PlayType() == 6 ? REACTION_MOVE_GROUPS : 11;
  for (int32_t g = 0; g < groups; ++g)
    for (MOVE_REACTION_TABLE& t : c.groups[g]) RCL::PrepareMove(t);
  RCL::PrepareMove(c.follow_up);
  RCL::PrepareMove(c.personal);
  GameType_ResolveCelebrationTables();
  const int32_t n = std::clamp(c.special_count, 0, REACTION_SPECIAL_PLAYERS);
  std::sort(c.special, c.special + n,
            [](const REACTION_SPECIAL_PLAYER& a, const REACTION_SPECIAL_PLAYER& b) { return a.name_hash < b.name_hash; });
}

uint16_t GameType_GetSpecialMask(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 0;
  const uint32_t hash = Player_GetNameHash(Actor_GetPlayerRow(actor));
  const REACTION_CATALOGUE& c = RCL::catalogue;
  for (int32_t i = 0; i < std::min(c.special_count, REACTION_SPECIAL_PLAYERS); ++i)
    if (c.special[i].name_hash == hash) return c.special[i].mask;
  return 0;
}

int32_t GameType_GetReactionSituation(GAME_ACTOR* actor) {
  const int32_t state = GameType_GetReactionGameState();
  const int32_t pt = RCL::PlayType();
  if (state == REACTION_STATE_FREE_THROWS) return 4;
  if (state == REACTION_STATE_PREGAME) return 9;
  if (state == REACTION_STATE_PLAY_REVIEW) return 10;
  const REACTION_WORLD_SERVICES& w = GameType_GetReactionWorld();
  if (Rules_GetGameClock() <= 0.0f && pt != 4 && pt != 5) {
    if (!Rules_IsGameOver()) return 5;
    if (w.Behavior_HasEndOfGameBehaviour && w.Behavior_HasEndOfGameBehaviour(actor, 1)) return 8;
    if (w.Behavior_HasEndOfGameBehaviour && w.Behavior_HasEndOfGameBehaviour(actor, 2)) return 7;
    return 6;
  }
  if (state == REACTION_STATE_FOUL && pt != 4 && pt != 5) {
    GAME_ACTOR* who = nullptr;
    float age = 0.0f;
    if (w.CourtEval_GetRecentEntry && w.CourtEval_GetRecentEntry(2, &who, &age) && age < 7.0f) return 3;
    return GameType_GetAffectedPlayer() ? 1 : 2;
  }
  return 0;
}

int32_t GameType_GetReactionGrade(GAME_ACTOR* actor) {
  float intensity = 0.0f;
  if (RCL::OnCourtOrBench(actor)) {
    PLAYER_GAME_STATE* gs = Player_GetActorGameState(actor);
    const float rating = gs ? static_cast<float>(Player_GetRating(gs, 63)) : 0.0f;
    static const TUNING_CURVE2 kCurve = {25.0f, 99.0f, 0.7f, 1.3f};
    const REACTION_WORLD_SERVICES& w = GameType_GetReactionWorld();
    const float momentum = w.Audio_GetCrowdMomentum ? w.Audio_GetCrowdMomentum() : 0.0f;
    intensity = std::clamp(TeamAI_EvalCurve2(&kCurve, rating) * (momentum + 100.0f) * 0.005f, 0.0f, 1.0f);
  }
  int32_t grade = intensity < 0.4f ? 0 : intensity < 0.57f ? 1 : intensity < 0.7f ? 2 : 3;
  if (GameType_TestRuleBit(2, 2) && grade > 2) grade = 2;
  return grade;
}

const ANIM_CLIP* GameType_GetReactionAnimation(const REACTION_RECORD* record, int32_t variant) {
  if (!record) return nullptr;
  const ANIM_REF& ref = variant ? record->b : record->a;
  const uint32_t kind = record->resolution;
  if (kind == 0) return ref.animation.get();
  if (kind <= 3) {
    const ANIM_MULTI_CLIP* m = reinterpret_cast<const ANIM_MULTI_CLIP*>(ref.animation.get());
    if (!m || kind > m->actor_count) return nullptr;
    return Anim_MultiClipEntries(m)[kind - 1].clip.get();
  }
  if (!Anim_IsNamedHash(ref.name_hash)) return nullptr;
  if (kind == 4) return Anim_FindSingleActorAnim(ref.name_hash, 0, 1);
  if (kind <= 6) {
    const ANIM_MULTI_CLIP* m = Anim_FindMultiActorAnim(ref.name_hash, 0, 1);
    const uint32_t number = kind - 4;
    if (!m || number > m->actor_count) return nullptr;
    return Anim_MultiClipEntries(m)[number - 1].clip.get();
  }
  return nullptr;
}

const ANIM_CLIP* GameType_GetMoveReactionAnimation(const MOVE_REACTION_RECORD* record, int32_t variant) {
  if (!record) return nullptr;
  REACTION_RECORD view{};
  view.a = record->a;
  view.b = record->b;
  view.resolution = record->resolution;
  return GameType_GetReactionAnimation(&view, variant);
}

const REACTION_RECORD* GameType_FindReactionByAnimation(const REACTION_RECORD* records, const ANIM_CLIP* animation,
                                                        int32_t count) {
  if (!records || !animation) return nullptr;
  for (int32_t i = 0; i < count; ++i)
    if (GameType_GetReactionAnimation(&records[i], 0) == animation ||
        GameType_GetReactionAnimation(&records[i], 1) == animation)
      return &records[i];
  return nullptr;
}

int32_t GameType_GetReactionFacingError(const REACTION_TAGS& tags, GAME_ACTOR* actor, const ANIM_CLIP* animation,
                                        float start, int32_t facing_offset, int32_t* out_error) {
  const int32_t facing = GameType_GetActorFacing(actor);
  int32_t target = facing;
  static constexpr int32_t kOrder[] = {1, 2, 3, 4, 0, 75, 7, 5, 6};
  for (int32_t tag : kOrder) {
    if (!ReactionTags_Has(tags, tag)) continue;
    GAME_ACTOR* person = nullptr;
    float basket[4];
    switch (tag) {
      case 1: person = GameType_FindNearestReferee(actor); break;
      case 2: person = GameType_GetCalledPlayer(); break;
      case 3: person = GameType_GetAffectedPlayer(); break;
      case 4: person = GameType_GetReactionShooter(); break;
      case 6: person = GameType_GetReactionAssister(); break;
      case 0: target = static_cast<int32_t>(Util_Atan2Angle16(-RCL::Position(actor)[0], 0.0f)); break;
      case 75:
        GameType_GetAttackedBasket(actor, basket);
        target = RCL::AngleTo(actor, basket);
        break;
      case 7:
        GameType_GetAttackedBasket(actor, basket);
        target = RCL::AngleTo(actor, basket) - facing_offset;
        break;
      case 5: target = 16384 - facing_offset; break;
      default: break;
    }
    if (tag == 1 || tag == 2 || tag == 3 || tag == 4 || tag == 6) {
      if (!person) return 0;
      target = RCL::AngleTo(actor, RCL::Position(person)) - facing_offset;
    }
    break;
  }
  int32_t error = target - facing;
  if (animation) error -= Anim_SampleRootAngle(animation, start);
  if (out_error) *out_error = RCL::Angle16(error);
  return 1;
}

int32_t GameType_IsReactionPlayable(const REACTION_TAGS& tags, GAME_ACTOR* actor, const ANIM_CLIP* animation,
                                    uint32_t name_hash, int32_t special_pass, int32_t skip_stick_test, int32_t variant) {
  if (!animation) return 0;
  const bool holds = actor != RCL::hands_free && Rules_FindBallInList(actor, nullptr) != 0;
  if (RCL::HasBallHandEvent(animation) != holds) return 0;
  // No animation-state posture word is kept yet: every actor stands (0).
  if (RCL::HasPostureEvent(animation)) return 0;
  if (special_pass) {
    if (name_hash == REACTION_ANY_PLAYER || !actor || actor->kind != ACTOR_KIND_PLAYER ||
        Player_GetNameHash(Actor_GetPlayerRow(actor)) != name_hash)
      return 0;
  } else if (name_hash != REACTION_ANY_PLAYER) {
    return 0;
  }
  if (!ReactionTags_Has(tags, 4) && RCL::AnimationInUse(actor, animation)) return 0;
  if (!skip_stick_test && actor && actor->controller) {
    const float deflection = actor->controller->stick_magnitude;
    const uint32_t flags = Anim_ClipFlagWord(animation);
    if ((flags & 0x70u) && deflection > 0.6f) return 0;
    if (Rules_GetState()->restart_pending && (flags & 0x380u) && deflection < 0.6f) return 0;
  }
  if (ReactionTags_Has(tags, 75)) {
    const int32_t handed = RosterRecord_GetHandedness(Actor_GetPlayerRow(actor)) != 0;
    if ((variant == 0) != handed) return 0;
  }
  if (ReactionTags_Has(tags, 47) || ReactionTags_Has(tags, 48)) {
    float end[4];
    RCL::EndPoint(actor, animation, end);
    if (!Rules_IsPointInBounds(end, -152.4f)) return 0;
  }
  return 1;
}

int32_t GameType_ReactionLeavesCourt(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  if (!actor || !animation || actor->kind == ACTOR_KIND_GAME_TYPE_A) return 0;
  float end[4];
  RCL::EndPoint(actor, animation, end);
  return std::min(762.0f - std::fabs(end[0]), 1432.56f - std::fabs(end[2])) < 0.0f ? 1 : 0;
}

int32_t GameType_SelectReaction(GAME_ACTOR* actor, const REACTION_TABLE& table, int32_t state, int32_t special_pass,
                                int32_t flag, REACTION_CHOICE* out) {
  *out = REACTION_CHOICE{};
  out->duration = -1.0f;
  out->playback = 1;
  if (!table.records || table.count <= 0) return 0;
  const uint16_t special = GameType_GetSpecialMask(actor);
  REACTION_TAGS r, t;
  GameType_BuildReactionSituation(&t, actor, &r, state, flag);
  const uint32_t g = 1u << GameType_GetReactionGrade(actor);
  float total = 0.0f;
  for (int32_t i = 0; i < table.count; ++i) {
    const REACTION_RECORD& rec = table.records[i];
    if (!(rec.grade_mask & g)) continue;
    for (int32_t variant = 0; variant < 2; ++variant) {
      const ANIM_CLIP* clip = GameType_GetReactionAnimation(&rec, variant);
      if (!clip) continue;
      const REACTION_TAGS tags = variant ? GameType_MirrorReactionTags(rec.tags) : rec.tags;
      if (!ReactionTags_Fit(tags, r, t)) continue;
      if ((rec.special_mask & special) != rec.special_mask) continue;
      int32_t error = 0;
      if (!GameType_GetReactionFacingError(tags, actor, clip, rec.start, variant ? -rec.facing_offset : rec.facing_offset,
                                           &error) ||
          std::abs(error) >= RCL::kFacingLimit)
        continue;
      if (!GameType_IsReactionPlayable(tags, actor, clip, rec.name_hash, special_pass, 1, variant)) continue;
      if (GameType_ReactionLeavesCourt(actor, clip)) continue;
      if (!RCL::Draw(rec.weight, &total)) continue;
      out->animation = clip;
      out->tags = tags;
      out->special_mask = rec.special_mask;
      out->grade_mask = rec.grade_mask;
      out->expression = rec.expression;
      out->start = rec.start;
      out->duration = rec.duration;
      out->follow_up = rec.follow_up;
      out->facing_error = error;
      out->special = special_pass ? 1 : 0;
    }
  }
  return out->animation ? 1 : 0;
}

namespace reaction_catalogue_local {
int32_t TwoPasses(GAME_ACTOR* actor, const REACTION_TABLE& table, int32_t state, REACTION_CHOICE* out) {
  if (GameType_ReactionDraw() < 0.3f && GameType_SelectReaction(actor, table, state, 1, 0, out)) return 1;
  return GameType_SelectReaction(actor, table, state, 0, 0, out);
}
}  // namespace reaction_catalogue_local

int32_t GameType_SelectSituationReaction(REACTION_CHOICE* out, int32_t state, GAME_ACTOR* actor, int32_t slot) {
  if (slot < 0 || slot >= REACTION_SITUATION_SLOTS) slot = 0;
  const auto& s = RCL::catalogue.situations[slot];
  int32_t chosen = RCL::TwoPasses(actor, s[0], state, out);
  if (!chosen && s[1].records) chosen = RCL::TwoPasses(actor, s[1], state, out);
  out->situation = slot;
  out->playback = 1;
  return chosen;
}

int32_t GameType_SelectKindReaction(GAME_ACTOR* actor, int32_t kind, REACTION_CHOICE* out) {
  const int32_t state = GameType_GetReactionGameState();
  if (kind >= 0 && kind < REACTION_KIND_TABLES && RCL::catalogue.kinds[kind].records)
    return RCL::TwoPasses(actor, RCL::catalogue.kinds[kind], state, out);
  return GameType_SelectSituationReaction(out, state, actor, GameType_GetReactionSituation(actor));
}

int32_t GameType_SelectMoveReaction(GAME_ACTOR* actor, const float target[4], const MOVE_REACTION_RECORD* records,
                                    int32_t count, int32_t special_pass, int32_t flag, MOVE_REACTION_CHOICE* out) {
  *out = MOVE_REACTION_CHOICE{};
  out->end = -1.0f;
  out->playback = 1;
  const float* p = RCL::Position(actor);
  const int32_t a = RCL::AngleTo(actor, target);
  const float d2 = Player_GetDistanceSqToPoint(actor, target);
  const ANIM_STATE* as = actor ? actor->anim_state : nullptr;
  const bool moving = actor && actor->anim_player && (actor->anim_player->clip_word & 0x380u);
  const int32_t F = as && moving ? as->move_angle : GameType_GetActorFacing(actor);
  const int32_t e = RCL::Angle16(F - a);
  REACTION_TAGS r, t;
  GameType_BuildReactionSituation(&t, actor, &r, GameType_GetReactionGameState(), flag);
  if (ReactionTags_Has(r, 40) && std::fabs(target[2] - p[2]) < 914.4f) {
    for (int32_t n = 35; n <= 45; ++n) ReactionTags_Set(&r, n);
    ReactionTags_Clear(&t, 40);
  }
  if (!records || count <= 0 || d2 <= RCL::kMoveMinDistanceSq) return 0;
  const uint16_t special = GameType_GetSpecialMask(actor);
  const uint32_t g = 1u << GameType_GetReactionGrade(actor);
  const int32_t turn_limit = RCL::PlayType() == 6 ? 16384 : 8192;
  const bool over = Rules_IsGameOver() != 0;
  float total = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const MOVE_REACTION_RECORD& rec = records[i];
    if (!(rec.grade_mask & g)) continue;
    for (int32_t variant = 0; variant < 2; ++variant) {
      if (over && rec.length_sq > d2) continue;
      const int32_t N = variant ? -rec.turn_offset : rec.turn_offset;
      if (std::abs(RCL::Angle16(e - N)) > turn_limit) continue;
      const REACTION_TAGS tags = variant ? GameType_MirrorReactionTags(rec.tags) : rec.tags;
      if (!ReactionTags_Fit(tags, r, t)) continue;
      if ((rec.special_mask & special) != rec.special_mask) continue;
      int32_t error = 0;
      const int32_t offset = N + (variant ? -rec.facing_offset : rec.facing_offset) + a;
      if (!GameType_GetReactionFacingError(tags, actor, nullptr, rec.start, offset, &error) ||
          std::abs(error) >= RCL::kMoveFacingLimit)
        continue;
      const ANIM_CLIP* clip = GameType_GetMoveReactionAnimation(&rec, variant);
      if (!clip ||
          !GameType_IsReactionPlayable(tags, actor, clip, rec.name_hash, special_pass, RCL::PlayType() == 6, variant))
        continue;
      if (!RCL::Draw(rec.weight, &total)) continue;
      out->animation = clip;
      out->tags = tags;
      out->special_mask = rec.special_mask;
      out->grade_mask = rec.grade_mask;
      out->expression = rec.expression;
      out->start = rec.start;
      out->target_facing = F;
      out->end = rec.end;
      out->turn_offset = N;
      out->special = special_pass ? 1 : 0;
    }
  }
  return out->animation ? 1 : 0;
}

void GameType_GetMoveReactionGroup(GAME_ACTOR* actor, int32_t* out_group) {
  const float stamp = GameType_GetReactionStamp(actor);
  const int32_t pt = RCL::PlayType();
  const int32_t state = GameType_GetReactionGameState();
  int32_t group = 0;
  if (stamp > 0.0f && Rules_Now() - stamp <= 10.0f) {
    group = 0;
  } else if (Rules_GetScoringState()->basket_scored && !(Ball_GetCurrentBall() && Ball_GetCurrentBall()->state == 3)) {
    static constexpr float kChance[4] = {0.85f, 0.9f, 0.95f, 1.0f};
    if (!GameType_IsSignaturePlayer(actor) && GameType_ReactionDraw() >= kChance[GameType_GetReactionGrade(actor)])
      group = 0;
    else if (pt == 6) group = GameType_TestRuleBit(2, 5) ? 11 : 13;
    else group = 1;
  } else if (GameType_HasRecentShotOutcome(actor, 0)) {
    group = pt == 6 && GameType_TestRuleBit(2, 5) ? 12 : 2;
  } else if (state == REACTION_STATE_INJURY_OVER) {
    group = 3;
  } else if (state == REACTION_STATE_FOUL) {
    group = 4;
  } else if (GameType_HasRecentInbound(actor)) {
    group = 5;
  } else if (Rules_GetGameClock() <= 0.0f && pt != 4 && pt != 5) {
    group = Rules_IsGameOver() ? 7 : 6;
  } else if (GameMode_IsLocalVariant2()) {
    group = 8;
  } else if (state == REACTION_STATE_PREGAME) {
    group = 9;
  } else {
    group = 0;
  }
  *out_group = group;
}
