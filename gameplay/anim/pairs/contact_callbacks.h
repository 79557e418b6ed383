// The contact callbacks that ball, set-play and team code install in a
// player's body (called as self, other, with the two push-apart vectors;
// 1 when the touch is handled), and the body-contact pair they start: a
// runner meeting an opponent (running box-out, charge call), a player
// leaning into an opponent who pushes toward him (body-contact pair), and a
// defender holding a shooter or ball handler (contact measure and call).
// Refused touches go to the default player-contact dispatch.
//
// The body-contact rows are one block of 37 rows in seven groups; their
// content comes with animation content (the default clip set), which does not
// ship yet, so every group searches empty until rows are installed (tests
// install their own). The row search and its matching data, the multi-actor
// pair states and the shared playback, the lane push pair, the rules' call
// roll and calls, the contact reactions, the team-AI and statistics notices
// and the match record's kind word belong to other modules and come
// through a services table; an empty entry answers as a world without it (no
// shapes overlap, no row, no pair, no call, slider term 0, contact factor 1).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"

struct ANIM_PAIR_START_BLOCK;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

struct BODY_CONTACT_ROW {
  ANIM_REF animation;  // a two-actor animation
  ANIM_REF mirrored;
  uint32_t flags;      // bit 0 kind 0, bit 2 kind 2, bit 3 the 0x4c contact state
  uint32_t match[5];   // read by the row search only
};
constexpr uint32_t BODY_CONTACT_ROW_KIND0 = 1u << 0;
constexpr uint32_t BODY_CONTACT_ROW_KIND2 = 1u << 2;
constexpr uint32_t BODY_CONTACT_ROW_CONTACT_STATE = 1u << 3;

constexpr int32_t BODY_CONTACT_ROW_COUNT = 37;
enum BODY_CONTACT_GROUP : int32_t {
  BODY_CONTACT_FREE = 0,      // 12 rows
  BODY_CONTACT_STANDING = 1,  // 5
  BODY_CONTACT_STICK = 2,     // 7
  BODY_CONTACT_DRIVE = 3,     // 4
  BODY_CONTACT_CHANCE = 4,    // 2
  BODY_CONTACT_NEAR = 5,      // 1
  BODY_CONTACT_STRIP = 6,     // 6
  BODY_CONTACT_GROUPS = 7,
};
extern BODY_CONTACT_ROW BODY_CONTACT_ROWS[BODY_CONTACT_ROW_COUNT];
// The running-contact call chance over the other side's slider term.
extern const TUNING_CURVE3 RUNNING_CONTACT_CALL_CURVE;
BODY_CONTACT_ROW* Anim_GetBodyContactGroup(int32_t group, int32_t* count);

// Both players' words of a started body contact. The pair lead walks the
// path of the placement (x, z) over the event-95 time.
struct BODY_CONTACT_WORDS {
  float placement[2];  // the second player's: what the playback returned
  float path_progress;
  float path_elapsed;  // s
  float event95_time;  // the second player's
  int32_t word5;
  GAME_ACTOR* partner;
  const BODY_CONTACT_ROW* row;  // flag bit 6 forbids breaking away
  int32_t ended;
  int32_t mirrored;
  int32_t strip_mark;
  int32_t chance_mark;
  int32_t turn_after;  // the turn-away state turns once more when its clip ends
  int32_t held_mark;
};
BODY_CONTACT_WORDS* Anim_BodyContactWords(ANIM_STATE* state);

struct CONTACT_CALLBACK_SERVICES {
  int32_t (*Actor_CollisionShapesOverlap)(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t mask_a, uint32_t mask_b);
  int32_t (*Ball_TryLanePushPair)(GAME_ACTOR* other, GAME_ACTOR* self);
  int32_t (*Rules_RollCall)(GAME_ACTOR* actor, int32_t kind, float probability);
  float (*Rules_GetSlider32Term)(GAME_ACTOR* actor);
  void (*Rules_CallRunningContact)(GAME_ACTOR* a, GAME_ACTOR* b);
  void (*Ball_StartContactReaction)(GAME_ACTOR* a, GAME_ACTOR* b, int32_t angle, int32_t w1, int32_t w2);
  int32_t (*Anim_ResolveHandlerContact)(GAME_ACTOR* self, GAME_ACTOR* holder, float p[4], float q[4]);
  void (*CourtEval_OnBodyContact)(GAME_ACTOR* a, GAME_ACTOR* b, int32_t kind, int32_t flag);
  void (*CourtEval_ResolveContact)(GAME_ACTOR* a, GAME_ACTOR* b, int32_t word);
  void (*Stats_CountBodyContact)(GAME_ACTOR* actor);
  // The kind word of the player's match record on the side.
  int32_t (*Main_GetMatchRecordKind)(GAME_ACTOR* player, int32_t side);
  // 1 when the actor has an assignment of kind 1.
  int32_t (*Actor_HasAssignmentKind1)(GAME_ACTOR* actor);
  float (*Rules_GetContactFactor)(GAME_ACTOR* actor);
  // The contact-row search over a group: the row's index in the group or
  // -1, with the mirror flag.
  int32_t (*Anim_SearchContactRows)(BODY_CONTACT_ROW* rows, int32_t count, uint32_t side_mask, int32_t side_bit,
                                    int32_t relative_heading, int32_t* out_mirror, const float offset[2]);
  void (*MultiAnim_StartPlayback)(ANIM_PAIR_START_BLOCK* block);
  // The pair states: ANIM_STATE_PAIR_LEAD and ANIM_STATE_PAIR_LEAD_TURN
  // unless a test replaces them; a missing contact state starts no pair.
  const ANIM_STATE_DESC* pair_lead_state;
  const ANIM_STATE_DESC* pair_lead_turn_state;
  const ANIM_STATE_DESC* contact_state;  // category 0x4c
};
void Anim_SetContactCallbackServices(const CONTACT_CALLBACK_SERVICES* services);  // null: all empty
const CONTACT_CALLBACK_SERVICES& Anim_GetContactCallbackServices();

int32_t Anim_OnRunningContact(GAME_ACTOR* self, GAME_ACTOR* other, float push_self[4], float push_other[4]);
int32_t Anim_OnBodyContact(GAME_ACTOR* self, GAME_ACTOR* other, float push_self[4], float push_other[4]);
int32_t Anim_OnHandlerContact(GAME_ACTOR* self, GAME_ACTOR* other, float p[4], float q[4]);

const BODY_CONTACT_ROW* Anim_StartBodyContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t h0, int32_t c, int32_t e,
                                              int32_t stick_flag);
const BODY_CONTACT_ROW* Anim_ChooseBodyContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t h0, int32_t c, int32_t e,
                                               int32_t* out_mirror, int32_t stick_flag, int32_t* out_strip,
                                               int32_t* out_chance, int32_t* out_held);
int32_t Anim_RollBodyContactChance(int32_t c, GAME_ACTOR* a, int32_t e);
int32_t Anim_MayStartBodyContact(GAME_ACTOR* player);
int32_t Anim_IsHolderDrivingAt(int32_t a, int32_t b, GAME_ACTOR* actor);
int32_t Anim_IsNearBallHolder(GAME_ACTOR* actor, uint32_t flags);
