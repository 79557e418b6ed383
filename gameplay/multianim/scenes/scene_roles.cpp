/*
 * Keeps the lists of actors a scene may use and hands a scene's roles out to them.
 * MultiAnim_BuildSideLists has to run first; it clears the used marks, which then last across
 * assignments until the next build. Assignment takes free actors, marks each one used, finishes
 * standing roles on the spot and leaves the animated ones to a closing step that places them
 * together on the scene's clip. The lists are shared static state, so a mark set through
 * MultiAnim_MarkActorUsed also changes who the next assignment can take.
 */
#include "gameplay/multianim/scenes/scene_roles.h"

#include <cmath>
#include <initializer_list>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/teams/league_queries.h"

namespace scene_roles_local {

SCENE_SIDE_LIST lists[2] = {};
SCENE_SIDE_LIST others = {};  // the other court actors (at most 8)

// Four single actors, three referees and one operator fill the list at most; a missing one is
// skipped, so the entries have no gaps.
void AddOther(GAME_ACTOR* a) {
  if (a && others.count < SCENE_OTHER_ACTORS) others.entries[others.count++] = {a, 0, 0};
}

// The four single actors (each side's coach and second coach), up to three
// referees, and the camera operator whose role word is 2.
void BuildOthers() {
  others = SCENE_SIDE_LIST{};
  for (int32_t kind : {ACTOR_KIND_COACH, ACTOR_KIND_SECOND_COACH})
    for (int32_t side = 0; side < 2; ++side) AddOther(Actor_GetSideHead(kind, side));
  int32_t referees = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a && referees < 3; a = Actor_GetNextOfKind(a), ++referees)
    AddOther(a);
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a))
    if (const STAFF_ACTOR* s = Actor_AsStaff(a); s && s->kind_word == 2) {
      AddOther(a);
      break;
    }
  MultiAnim_SortSideList(others.entries, others.count);
}

SCENE_SIDE_ENTRY* EntryOf(const GAME_ACTOR* actor) {
  const bool player = actor && (actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH);
  for (SCENE_SIDE_LIST* l : {&lists[0], &lists[1], &others}) {
    // Players and bench actors are searched in the two side lists only, everyone else in the third
    // list only.
    if ((l == &others) == player) continue;
    for (int32_t i = 0; i < l->count; ++i)
      if (l->entries[i].actor == actor) return &l->entries[i];
  }
  return nullptr;
}

bool Free(const SCENE_SIDE_ENTRY& e) { return e.actor && !e.used && !e.unavailable; }

void Fill(SCENE_PARTICIPANT& p, GAME_ACTOR* actor, const SCENE_ROLE* role) {
  p = SCENE_PARTICIPANT{};
  p.actor = actor;
  p.scale = 1.0f;
  p.words[0] = p.words[1] = 1;
  p.position[3] = 1.0f;
  if (!role) return;
  p.role_kind = role->kind;
  p.role_parameters[0] = role->parameters[0];
  p.role_parameters[1] = role->parameters[1];
  p.role_flags = role->flags;
  // Points into the scene record, so the record has to outlive the entry.
  p.anim_block = &role->anim;
  p.parameter = role->anim.parameter;
}

// A standing role stands at the anchor plus its offsets (or at its
// offsets when they are absolute).
void PlaceStanding(SCENE_PARTICIPANT& p, const SCENE_RECORD& scene, const SCENE_ROLE& role) {
  const bool absolute = (role.flags & SCENE_ROLE_ABSOLUTE) != 0;
  for (int32_t k = 0; k < 3; ++k) p.position[k] = role.offset[k] + (absolute ? 0.0f : scene.anchor[k]);
  p.position[3] = 1.0f;
  // The cast wraps the sum to 16 bits, where 65536 is a full turn: 30000 + 10000 becomes -25536,
  // the same direction.
  p.heading = static_cast<int16_t>(role.heading_offset + (absolute ? 0 : scene.anchor_heading));
}

}  // namespace scene_roles_local
namespace SRL = scene_roles_local;

int32_t MultiAnim_IsSceneActorUnavailable(const GAME_ACTOR* actor) {
  const int32_t* row = actor ? MultiAnim_GetPositionRow(GameMode_GetInjuryType(Actor_GetPlayerRow(actor))) : nullptr;
  return row && row[6] == 0 ? 1 : 0;
}

void MultiAnim_BuildSideLists() {
  for (int32_t side = 0; side < 2; ++side) {
    SCENE_SIDE_LIST& l = SRL::lists[side];
    l = SCENE_SIDE_LIST{};
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (!team) continue;
    // The first pass stops at the first bench actor, so a chain that runs on into the bench does
    // not list him twice.
    for (int32_t pass = 0; pass < 2; ++pass)
      for (GAME_ACTOR* a = pass == 0 ? team->first_player : team->first_bench;
           a && l.count < SCENE_SIDE_ACTORS && (pass == 1 || a != team->first_bench); a = Actor_GetNextTeammate(a))
        l.entries[l.count++] = {a, 0, MultiAnim_IsSceneActorUnavailable(a)};
    // The order set here decides whom MultiAnim_FirstFreeSideActor returns first.
    MultiAnim_SortSideList(l.entries, l.count);
  }
  SRL::BuildOthers();
}

const SCENE_SIDE_LIST* MultiAnim_GetOtherActorList() { return &SRL::others; }

SCENE_SIDE_LIST* MultiAnim_GetSideList(int32_t side) { return side == 0 || side == 1 ? &SRL::lists[side] : nullptr; }

GAME_ACTOR* MultiAnim_FirstFreeSideActor(int32_t side) {
  const SCENE_SIDE_LIST* l = MultiAnim_GetSideList(side);
  for (int32_t i = 0; l && i < l->count; ++i)
    if (SRL::Free(l->entries[i])) return l->entries[i].actor;
  return nullptr;
}

void MultiAnim_MarkActorUsed(const GAME_ACTOR* actor) {
  if (SCENE_SIDE_ENTRY* e = SRL::EntryOf(actor)) e->used = 1;
}

// Used actors are counted too, so the number does not fall as roles are handed out.
int32_t MultiAnim_CountAvailableSideActors(int32_t side) {
  const SCENE_SIDE_LIST* l = MultiAnim_GetSideList(side);
  int32_t n = 0;
  for (int32_t i = 0; l && i < l->count; ++i)
    if (l->entries[i].actor && !l->entries[i].unavailable) ++n;
  return n;
}

// animated receives indices into output->entries, not role numbers, and needs room for SCENE_ROLES
// of them; null is allowed. The result is the number of those indices.
int32_t MultiAnim_AssignSceneRoles(SCENE_OUTPUT* output, int32_t side, int32_t variant, const SCENE_RECORD* scene,
                                   int32_t extras, int32_t* animated) {
  SCENE_SIDE_LIST* l = MultiAnim_GetSideList(side);
  if (!output || !scene || !l) return 0;
  output->count = 0;
  int32_t local_animated[SCENE_ROLES];
  if (!animated) animated = local_animated;
  int32_t animated_count = 0;
  bool done[SCENE_ROLES] = {};
  auto take = [&](int32_t r, SCENE_SIDE_ENTRY& e, bool named) {
    const SCENE_ROLE& role = scene->roles[r];
    SCENE_PARTICIPANT& p = output->entries[output->count++];
    SRL::Fill(p, e.actor, &role);
    p.named_role = named ? 1 : 0;
    // A standing role needs only its own offsets and the anchor, so it is finished here; an
    // animated one waits for the others, as the shared scale depends on them all.
    if (role.kind == SCENE_ROLE_STANDING) {
      SRL::PlaceStanding(p, *scene, role);
      MultiAnim_SetEntryAnimation(&p, &role.anim, variant, side);
    } else if (animated_count < SCENE_ROLES) {
      animated[animated_count++] = output->count - 1;
    }
    done[r] = true;
    e.used = 1;
  };
  // 1. Roles that name a player take him.
  for (int32_t r = 0; r < SCENE_ROLES && output->count < SCENE_ROLES; ++r) {
    const SCENE_ROLE& role = scene->roles[r];
    // A named player who is used or unavailable leaves his role open, and the steps below give it
    // to someone else.
    if (role.kind == SCENE_ROLE_EMPTY || role.name_hash == SCENE_ANY_PLAYER || done[r]) continue;
    for (int32_t i = 0; i < l->count; ++i)
      if (SRL::Free(l->entries[i]) && Player_GetNameHash(Actor_GetPlayerRow(l->entries[i].actor)) == role.name_hash) {
        take(r, l->entries[i], true);
        break;
      }
  }
  // 2. Any-actor roles, 3. the fallback actor for what stays open, 4. the
  // rest in order.
  for (int32_t step = 2; step <= 4; ++step)
    for (int32_t r = 0; r < SCENE_ROLES && output->count < SCENE_ROLES; ++r) {
      const SCENE_ROLE& role = scene->roles[r];
      if (role.kind == SCENE_ROLE_EMPTY || done[r]) continue;
      // Every step takes the first free actor, so the steps only set who is served first: flagged
      // animated roles, other animated roles, then standing ones. With three free actors for two
      // animated and two standing roles, one standing role stays empty.
      if (step == 2 && (role.kind == SCENE_ROLE_STANDING || !(role.flags & SCENE_ROLE_ANY_ACTOR))) continue;
      if (step == 3 && role.kind == SCENE_ROLE_STANDING) continue;
      GAME_ACTOR* a = MultiAnim_FirstFreeSideActor(side);
      if (!a) break;
      take(r, *SRL::EntryOf(a), false);
    }
  if (extras)
    for (int32_t i = 0; i < l->count && output->count < SCENE_ROLES; ++i) {
      SCENE_SIDE_ENTRY& e = l->entries[i];
      // Only used is tested, so unavailable actors get a plain entry here although no role would
      // take them.
      if (!e.actor || e.used) continue;
      SCENE_PARTICIPANT& p = output->entries[output->count++];
      SRL::Fill(p, e.actor, nullptr);
      p.extra = 1;
      e.used = 1;
    }
  // 5. The animated roles take their places on the scene's clip.
  SCENE_PARTICIPANT* placed[SCENE_ROLES];
  for (int32_t i = 0; i < animated_count; ++i) placed[i] = &output->entries[animated[i]];
  MultiAnim_PlaceSceneParticipants(scene, placed, animated_count);
  return animated_count;
}

void MultiAnim_PlaceSceneParticipants(const SCENE_RECORD* scene, SCENE_PARTICIPANT* const* entries, int32_t count) {
  if (!scene || !entries || count <= 0) return;
  const ANIM_MULTI_CLIP* resource = nullptr;
  // Kind 2 already holds the resolved clip and kind 3 is looked up by name; any other kind leaves
  // the entries unplaced.
  if (scene->head.kind == 2)
    resource = reinterpret_cast<const ANIM_MULTI_CLIP*>(scene->head.ref.animation.get());
  else if (scene->head.kind == 3)
    resource = Anim_FindMultiActorAnim(scene->head.ref.name_hash, ANIM_PACKAGE_GROUP_HASH, 0);
  if (!resource) return;
  float s = 0.0f;
  for (int32_t i = 0; i < count; ++i) s += entries[i] && entries[i]->actor ? entries[i]->actor->scale : 1.0f;
  // One mean scale serves all, so the parts keep their proportions: actors of 1.0 and 1.1 both get
  // 1.05.
  s /= static_cast<float>(count);
  const float h = static_cast<float>(scene->anchor_heading) * (2.0f * 3.14159265358979f / 65536.0f);
  const float c = std::cos(h), n = std::sin(h);
  for (int32_t i = 0; i < count; ++i) {
    SCENE_PARTICIPANT* e = entries[i];
    if (!e) continue;
    MULTI_ANIM_PART part = {};
    if (!MultiAnim_GetPart(resource, e->role_kind, &part)) continue;
    e->animation = part.animation;
    // The part's offset is turned by the anchor heading. At 16384, a quarter turn, c is 0 and n is
    // 1, so a part at x 0, z 100 with scale 1 lands 100 along x from the anchor.
    e->position[0] = scene->anchor[0] + (c * part.x + n * part.z) * s;
    e->position[1] = scene->anchor[1];
    e->position[2] = scene->anchor[2] + (c * part.z - n * part.x) * s;
    e->position[3] = 1.0f;
    e->heading = static_cast<int16_t>(scene->anchor_heading + part.heading);
    e->scale = s;
    // Replaces the role's own parameter that Fill put in.
    e->parameter = scene->head.parameter;
    e->next_actor = entries[(e->role_kind + 1) % count] ? entries[(e->role_kind + 1) % count]->actor : nullptr;
  }
}
