// The catalogue of a player's reactions and the chooser: standing records
// (played in place) and move records (walking away toward a point), each
// with its situation tags, grade mask, optional owning player, weight and
// playback values. The chooser builds the actor's situation
// (reaction_tags.h), keeps the candidates whose tags fit and whose
// animation can be played where he stands, and draws one by weight.
//
// The catalogue is constant data reached through one record, so that tests
// install their own rows; every row goes through the same load-time
// resolution (GameType_PrepareReactionCatalogue) and a row whose animation
// does not resolve is skipped, never played. The program's rows are a small
// set naming the default clip set (reaction_rows.cpp). Angles are 16-bit
// angle units, distances centimetres, times seconds. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/reactions/reaction_tags.h"

struct ANIM_CLIP;
struct GAME_ACTOR;

constexpr uint32_t REACTION_ANY_PLAYER = 0xF11C4437u;
constexpr uint32_t REACTION_SINGLE_RESOURCE_TYPE = 0x60900D71u;
constexpr uint32_t REACTION_MULTI_RESOURCE_TYPE = 0x39F61D57u;

// The standing record (its name HAPPENING_RECORD is the reaction slots'
// happening record, multianim/services/reaction_slots.h).
struct REACTION_RECORD {
  ANIM_REF a;  // normal variant
  ANIM_REF b;  // mirrored variant
  uint32_t resolution;  // 0..6
  uint32_t reserved[3];
  REACTION_TAGS tags;
  uint16_t special_mask;  // the actor's special mask must hold these bits; 0 anyone
  uint8_t grade_mask;     // bit g allows grade g
  int32_t expression;     // 0: from the tags
  float weight;           // below 1 also a pass probability
  float start;
  float duration;         // 0 or less: until the animation's end
  ANIM_REF* follow_up;    // null none
  int32_t facing_offset;
  uint32_t name_hash;     // REACTION_ANY_PLAYER: anyone
};

struct MOVE_REACTION_RECORD {
  ANIM_REF a;
  ANIM_REF b;
  uint32_t resolution;
  uint32_t reserved[3];
  REACTION_TAGS tags;
  uint16_t special_mask;
  uint8_t grade_mask;
  int32_t expression;
  float weight;
  float start;
  float end;  // below 0: the animation's length
  int32_t facing_offset;
  uint32_t name_hash;
  // Computed at load.
  int32_t root_angle;   // at the start time
  int32_t turn_offset;
  float length_sq;      // of the root displacement from start to end
  uint32_t reserved2[2];
};

struct REACTION_TABLE {
  REACTION_RECORD* records;  // null when empty
  int32_t count;
};
struct MOVE_REACTION_TABLE {
  MOVE_REACTION_RECORD* records;
  int32_t count;
};
// A move group's four tables.
enum { MOVE_TABLE_NEAR, MOVE_TABLE_FAR, MOVE_TABLE_NEAR_FALLBACK, MOVE_TABLE_FAR_FALLBACK };

struct REACTION_SPECIAL_PLAYER {
  uint32_t name_hash;
  uint16_t mask;
};

constexpr int32_t REACTION_SITUATION_SLOTS = 11;
constexpr int32_t REACTION_KIND_TABLES = 10;
constexpr int32_t REACTION_MOVE_GROUPS = 14;
constexpr int32_t REACTION_SPECIAL_PLAYERS = 9;

struct REACTION_CATALOGUE {
  REACTION_TABLE situations[REACTION_SITUATION_SLOTS][2];  // primary, fallback
  REACTION_TABLE kinds[REACTION_KIND_TABLES];
  MOVE_REACTION_TABLE groups[REACTION_MOVE_GROUPS][4];
  MOVE_REACTION_TABLE follow_up;
  MOVE_REACTION_TABLE personal;  // one record per player pool index
  REACTION_SPECIAL_PLAYER special[REACTION_SPECIAL_PLAYERS];
  int32_t special_count;
};
// The live catalogue; tests overwrite it and put the program's own back.
REACTION_CATALOGUE* GameType_GetReactionCatalogue();
void GameType_RestoreReactionCatalogue();

// The chooser's output.
struct REACTION_CHOICE {
  const ANIM_CLIP* animation;
  REACTION_TAGS tags;
  uint16_t special_mask;
  uint8_t grade_mask;
  int32_t expression;
  float start;
  float duration;  // -1 before a choice
  ANIM_REF* follow_up;
  int32_t facing_error;
  int32_t special;  // chosen in the player-specific pass
  int32_t situation;
  int32_t playback;
};
struct MOVE_REACTION_CHOICE {
  const ANIM_CLIP* animation;
  REACTION_TAGS tags;
  uint16_t special_mask;
  uint8_t grade_mask;
  int32_t expression;
  float start;
  int32_t target_facing;
  float end;  // -1 before a choice
  int32_t turn_offset;
  int32_t special;
  int32_t playback;
};

// At load: resolves every table, computes the move records' three values
// and sorts the special players; clears the shot-release mark.
void GameType_PrepareReactionCatalogue();
// Every resolved animation forgotten (its package is going away).
void GameType_ForgetReactionClips();
int32_t GameType_GetReactionSituation(GAME_ACTOR* actor);
int32_t GameType_GetReactionGrade(GAME_ACTOR* actor);
// The actor's special mask (0 unless an on-court player listed).
uint16_t GameType_GetSpecialMask(const GAME_ACTOR* actor);
int32_t GameType_SelectReaction(GAME_ACTOR* actor, const REACTION_TABLE& table, int32_t state, int32_t special_pass,
                                int32_t flag, REACTION_CHOICE* out);
int32_t GameType_SelectSituationReaction(REACTION_CHOICE* out, int32_t state, GAME_ACTOR* actor, int32_t slot);
int32_t GameType_SelectKindReaction(GAME_ACTOR* actor, int32_t kind, REACTION_CHOICE* out);
int32_t GameType_SelectMoveReaction(GAME_ACTOR* actor, const float target[4], const MOVE_REACTION_RECORD* records,
                                    int32_t count, int32_t special_pass, int32_t flag, MOVE_REACTION_CHOICE* out);
// The group 0..13.
void GameType_GetMoveReactionGroup(GAME_ACTOR* actor, int32_t* out_group);
const ANIM_CLIP* GameType_GetReactionAnimation(const REACTION_RECORD* record, int32_t variant);
const ANIM_CLIP* GameType_GetMoveReactionAnimation(const MOVE_REACTION_RECORD* record, int32_t variant);
const REACTION_RECORD* GameType_FindReactionByAnimation(const REACTION_RECORD* records, const ANIM_CLIP* animation,
                                                        int32_t count);
// 0 when the tags name a facing target that does not exist.
int32_t GameType_GetReactionFacingError(const REACTION_TAGS& tags, GAME_ACTOR* actor, const ANIM_CLIP* animation,
                                        float start, int32_t facing_offset, int32_t* out_error);
int32_t GameType_IsReactionPlayable(const REACTION_TAGS& tags, GAME_ACTOR* actor, const ANIM_CLIP* animation,
                                    uint32_t name_hash, int32_t special_pass, int32_t skip_stick_test, int32_t variant);
int32_t GameType_ReactionLeavesCourt(GAME_ACTOR* actor, const ANIM_CLIP* animation);
// While set, the actor's selections test playability as if he held no ball
// (the reaction entries' retry before they release it); null clears it.
void GameType_SetReactionHandsFree(const GAME_ACTOR* actor);
// The nearest referee within 182.88 cm; null none.
GAME_ACTOR* GameType_FindNearestReferee(const GAME_ACTOR* actor);
// The attacked basket's point for the actor's team.
void GameType_GetAttackedBasket(const GAME_ACTOR* actor, float out[4]);
// The current facing of the actor (the physics record's, else the heading).
int32_t GameType_GetActorFacing(const GAME_ACTOR* actor);
