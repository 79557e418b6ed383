/*
 * Starts the clip of an obstacle search's row on the player it was made for. All lookups come
 * before the switch, so a missing clip leaves the player's state alone.
 */
#include "gameplay/ball/actions/obstacle_clip.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/clips/obstacle_fit.h"

int32_t Ball_StartObstacleClip(const PLAYER_OBSTACLE_SEARCH* search, const ANIM_STATE_DESC* state) {
  if (!search || !search->row || !search->player || !search->player->anim_state) return 0;
  PLAYER_OBSTACLE_ROW* row = search->row;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(search->mirrored ? &row->mirrored : &row->plain);
  if (!clip) return 0;
  GAME_ACTOR* actor = search->player;
  if (!MultiAnim_SwitchAnimState(actor, state ? state : &ANIM_STATE_MOVE, nullptr)) return 0;
  // Set after the switch has succeeded; a refused switch returns above without adding a lock or
  // playing the clip.
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_PlayOnActorSimple(actor, clip, 0.0f, row->blend, 1.0f, 0, 1, 0, nullptr);
  return 1;
}
