// The actors of a team group scene: each side's list of players (on the
// court, then the bench, ordered by how close each one's model scale is to
// the side's mean) and the assignment of those actors to a scene's roles.
// A player is unavailable when the position row his injury type selects
// has a zero seventh word; he fills no role and is not counted. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/scenes/group_scenes.h"

constexpr int32_t SCENE_SIDE_ACTORS = 24;
constexpr int32_t SCENE_OTHER_ACTORS = 8;

struct SCENE_SIDE_LIST {
  SCENE_SIDE_ENTRY entries[SCENE_SIDE_ACTORS];
  int32_t count;
};

// One participant of the scene output.
struct SCENE_PARTICIPANT {
  GAME_ACTOR* actor;
  float position[4];
  int32_t reference_word;
  const ANIM_CLIP* animation;
  int32_t heading;
  float scale;
  int32_t parameter;
  int32_t role_kind;
  int32_t words[2];  // 1 when filled
  int32_t named_role;
  int32_t extra;
  int32_t role_parameters[2];
  uint32_t role_flags;  // the role's flag word (bits 1 and 2: the toss duties)
  const SCENE_ANIM_BLOCK* anim_block;
  GAME_ACTOR* next_actor;
};

struct SCENE_OUTPUT {
  SCENE_PARTICIPANT entries[SCENE_ROLES];
  int32_t count;
};

void MultiAnim_BuildSideLists();
SCENE_SIDE_LIST* MultiAnim_GetSideList(int32_t side);
// The other court actors: each side's coach and second coach, up to three
// referees and the camera operator whose role word is 2, sorted by scale.
const SCENE_SIDE_LIST* MultiAnim_GetOtherActorList();
int32_t MultiAnim_IsSceneActorUnavailable(const GAME_ACTOR* actor);
// The first unused, available actor of the side's list; null when none.
GAME_ACTOR* MultiAnim_FirstFreeSideActor(int32_t side);
void MultiAnim_MarkActorUsed(const GAME_ACTOR* actor);
// The side's available entries.
int32_t MultiAnim_CountAvailableSideActors(int32_t side);
// Fills the output from the scene's roles with the side's actors (named
// roles first, then any-actor roles, the fallback, the rest in order;
// with extras every unused actor as an extra entry). Standing roles are
// placed at once with their block's clip; the animated roles are then
// placed on the scene's clip, their indices returned in order through
// animated (at most 12, may be null) and their count.
int32_t MultiAnim_AssignSceneRoles(SCENE_OUTPUT* output, int32_t side, int32_t variant, const SCENE_RECORD* scene,
                                   int32_t extras, int32_t* animated);

// Places the listed entries on the scene's multi-actor animation: each one
// takes its participant's clip, offset and heading about the anchor,
// scaled by the entries' mean model scale, and names the next entry's
// actor as its successor (a ring). Without the animation nothing moves.
void MultiAnim_PlaceSceneParticipants(const SCENE_RECORD* scene, SCENE_PARTICIPANT* const* entries, int32_t count);
