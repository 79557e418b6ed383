// Playing a multi-actor animation on its participants at once: each plays
// its own part of the resource, the lead where it stands and the others
// placed relative to it by the parts' offsets and headings; what still
// separates a participant from its place is handed back as a root
// correction for the caller to spread over the animation. Also the play of
// one reaction row of the contact tables, alone or on a pair, with its
// speed from the players' ratings. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_MULTI_CLIP;
struct GAME_ACTOR;
struct MULTIANIM_REACTION_ROW;
struct MULTIANIM_PLAYBACK_START;

struct MULTI_ANIM_PLAY_REQUEST {
  const ANIM_MULTI_CLIP* resource;
  GAME_ACTOR* actors[4];  // lead first
  int32_t count;          // 2..4
  float start_time;
  float blend_times[4];
  float speed;
  float model_scale;  // applied to every participant when above 0
  int32_t heading;    // the animation frame's shared heading
  int32_t word;
  float corrections_x[4];  // out: participants 1..3
  float corrections_z[4];
};

void MultiAnim_PlayOnParticipants(MULTI_ANIM_PLAY_REQUEST* request);
// The start block of the animation layer's shared plays: the block's
// actors play their parts at the facing from the start time, each blending
// in over the block's blend-in time; every participant's offset onto its
// place (participant 0's is 0) and the actors taken come back. 1 when it
// played; 0, with nothing played, without the animation or with a listed
// actor missing. The parts play at full weight and each actor's own scale,
// as the pair playback does: the block's blend-out, weight and scale are
// not applied.
int32_t MultiAnim_StartPlayback(MULTIANIM_PLAYBACK_START* start);
// Plays the row on the actor (or its partner, behaviour bit 2) alone, or on
// the pair through MultiAnim_PlayOnParticipants. turn_side clamps the turn
// toward that side with behaviour bit 8; kind picks the reaction speed.
void MultiAnim_PlayReactionRow(MULTIANIM_REACTION_ROW* row, GAME_ACTOR* actor, GAME_ACTOR* partner,
                               int32_t turn_side, int32_t kind);
// clamp((v - 40) x 0.2 / 45 + 0.9, 0.9, 1.1), v from ratings 27 and the
// kind's second rating (kind 5: 1.0).
float MultiAnim_GetReactionSpeed(GAME_ACTOR* actor, int32_t kind);
