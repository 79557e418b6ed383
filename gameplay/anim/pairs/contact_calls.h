// Contacts between a shooter or ball handler and a defender become calls,
// adjusted shots or changes of possession; grabbed and blocked balls change
// hands and a tipped ball leaves.
//
// Calls are rolled through the rules' call roll with a kind and a
// probability: kind 3 for a reach on the handler, kind 4 for contact on a
// shooter. The probabilities come from the point tables and curves below
// (data, evaluated clamped at both ends). A shooter draws at most one
// kind-4 call of the contact pair, and only from a defender within 45
// degrees of his line to the attacked basket.
//
// The ball's, the rules', the team AI's, the court evaluation's and the
// contact responses' parts come through a services table; an empty entry
// answers as a world without that module (no overlap, no call, nothing
// resolved, slider terms 0, ratings unmapped). Draws come from the game
// generator in the order written. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_LAYER;
struct GAME_ACTOR;
struct GAME_BALL;

// ------------------------------------------------------------ tables

// (x, y) point tables of the handler-contact value.
extern const float CONTACT_R1[3][2];  // contest rating, mode 1
extern const float CONTACT_D1[4][2];  // basket distance, mode 1
extern const float CONTACT_B1[4][2];  // block-row rating, mode 1
extern const float CONTACT_R2[3][2];  // contest rating, other modes
extern const float CONTACT_D2[3][2];  // basket distance, other modes
extern const float CONTACT_A2[4][2];  // angle at the handler (16-bit units)
extern const float CONTACT_H1[3][2];  // height difference at the three knots
extern const float CONTACT_H2[5][2];
extern const float CONTACT_H3[4][2];
extern const float CONTACT_S2[4][2];  // the handler's shooting rating
extern const float CONTACT_M[5][2];   // slider term to modifier

// A value v moved by a modifier m in [-1, 1]: (1 + m) v below 0, else
// v + m (1 - v).
float Anim_ApplyContactModifier(float v, float m);

// ------------------------------------------------------------ services

// The catch placement of a shot met in the air.
struct CONTACT_PLACEMENT {
  float landing[4];
  const ANIM_CLIP* animation;  // B
  float time;
  float angle_degrees;
};
// The script words the adjusted shot hands its named script.
struct CONTACT_ADJUST_SCRIPT_WORDS {
  int32_t has_velocity;  // word 76 is written only then
  float velocity[4];     // word 76
  float root_height;     // word 54
  float placement_time;  // word 45
  float height_gap;      // word 86
  const ANIM_CLIP* animation;  // word 23
  float angle;           // word 46: minus the placement angle in degrees
};

struct ANIM_CONTACT_CALL_SERVICES {
  // Collision shapes of a and b overlap under the masks; empty: never.
  int32_t (*shapes_overlap)(GAME_ACTOR* a, uint32_t mask_a, GAME_ACTOR* b, uint32_t mask_b);
  // The action state's secondary record protects the actor; empty: 0.
  int32_t (*is_protected_action)(const GAME_ACTOR* actor);
  int32_t (*Ball_TryDriveContact)(GAME_ACTOR* shooter, GAME_ACTOR* other);
  int32_t (*Anim_RespondToPlayerCollision)(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direct_first);
  float (*Rules_GetSlider35Term)(const GAME_ACTOR* actor);  // empty: 0
  float (*Rules_GetSlider36Term)(const GAME_ACTOR* actor);  // empty: 0
  int32_t (*Ball_CallContactByKind)(GAME_ACTOR* shooter, GAME_ACTOR* other, int32_t kind, float strength,
                                    int32_t flag);
  int32_t (*Ball_IsScriptedShotMarked)(const GAME_ACTOR* actor);
  // The referee-call draw of the kind for the calling player; empty: no call.
  int32_t (*Rules_RollCall)(GAME_ACTOR* actor, int32_t kind, float probability);
  void (*Ball_ResolveShotContact)(GAME_ACTOR* defender, GAME_ACTOR* shooter, int32_t flag);
  // A rating mixed with the side's slider; empty: the rating.
  float (*Player_GetContestRating)(int32_t rating, const GAME_ACTOR* actor);

  // The shot met in the air.
  uint32_t (*heading_record_flags)(const GAME_ACTOR* actor);  // empty: 0
  float (*Player_GetJumpTimeToLand)(float vertical_speed, float height);
  float (*Player_GetScriptTimeToLand)(const GAME_ACTOR* actor);
  int32_t (*Anim_PickCatchPlacement)(int32_t mode, GAME_ACTOR* shooter, float air_time, CONTACT_PLACEMENT* out);
  void (*write_script_words)(GAME_ACTOR* actor, const CONTACT_ADJUST_SCRIPT_WORDS* words);
  void (*Player_OnChangeShot)(GAME_ACTOR* actor);
  void (*Player_OnShotStepChanged)(GAME_BALL* ball, GAME_ACTOR* actor);

  // The reach call.
  void (*Ball_CallReachFoul)(GAME_ACTOR* holder, GAME_ACTOR* defender);
  void (*Ball_ResolveReachNoCall)(GAME_ACTOR* holder, GAME_ACTOR* defender);

  // Blocks.
  void (*Presentation_PostShootingFoulWithoutShot)(GAME_ACTOR* defender, GAME_ACTOR* shooter);
  void (*Player_StopShot)(GAME_ACTOR* shooter);
  void (*CourtEval_LaunchBall)(GAME_BALL* ball, GAME_ACTOR* actor, float value, int32_t a, float b, int32_t c,
                               float d, int32_t e);
  void (*Ball_OnBlockResult)(GAME_ACTOR* defender, GAME_ACTOR* shooter);
  void (*Actor_Rumble)(GAME_ACTOR* actor, int32_t kind);
  void (*Rules_RecordBlock)(GAME_ACTOR* defender, GAME_ACTOR* shooter);
  // The holder is in one of the six contact states; empty: 0.
  int32_t (*in_contact_state)(const GAME_ACTOR* holder);

  // Grabs and tips.
  void (*Ball_TakeFreeBall)(GAME_BALL* ball, GAME_ACTOR* actor);
  // The hand reach of the grab (the reach template with rows 14 and 20 at
  // the distance) and its callback mask.
  void (*start_hand_reach)(GAME_ACTOR* actor, float distance, uint32_t mask);
  // Arms the ball-touch callback under the mask.
  void (*arm_ball_touch)(GAME_ACTOR* actor, uint32_t mask);
  // The bounds step's conditions beyond the rule bit: the arena is loaded
  // and the play-type-3 option allows it. Empty: 0.
  int32_t (*bounds_apply)();
  // The clip end position of a joint, predicted; empty: the joint now
  // moved by the root's remaining travel.
  int32_t (*joint_at_clip_end)(GAME_ACTOR* actor, int32_t joint, float out[4]);
  void (*Ball_SetShooter)(GAME_BALL* ball, GAME_ACTOR* actor);
  void (*CourtEval_ResetControl)(GAME_ACTOR* actor);
  void (*Rules_RecordShot)(GAME_BALL* ball, GAME_ACTOR* shooter, float value, int32_t kind);
};
// Copied; null empties every entry.
void Anim_SetContactCallServices(const ANIM_CONTACT_CALL_SERVICES* services);
ANIM_CONTACT_CALL_SERVICES Anim_GetContactCallServices();  // the table in use

// ------------------------------------------------------------ operations

// The shooter's contact callback (a body contact handler, installed at the
// shot start; the push vectors are not read): 1 when the contact is
// handled.
int32_t Anim_OnShooterContact(GAME_ACTOR* shooter, GAME_ACTOR* other, float shooter_push[4] = nullptr,
                              float other_push[4] = nullptr);
int32_t Anim_TryShooterContactCall(GAME_ACTOR* other, GAME_ACTOR* shooter);
int32_t Anim_TryContactShotAdjust(GAME_ACTOR* shooter);
void Anim_ResolveHandlerContact(GAME_ACTOR* defender, GAME_ACTOR* handler, const float p[4], const float q[4]);
void Anim_RollReachCall(GAME_ACTOR* defender);
void Anim_OnBlockAtRelease(GAME_ACTOR* defender);
void Anim_OnBlockContact(GAME_ACTOR* defender);
// The block's contact moment, once per block (the block marks): the first
// frame of the block-attempt state whose clip time reaches its row's
// contact time. When the current ball is then still held by an opponent
// in a shooting state and a hand of the blocker (joint 14 or 20) lies
// within ANIM_BLOCK_HAND_REACH of it, the shot is blocked at its release
// (Anim_OnBlockAtRelease); otherwise the moment passes and the block is
// left to its touches on the ball in flight. Outside live play (game
// states 10 and 18) nothing happens. 1 when the shot was blocked.
constexpr float ANIM_BLOCK_HAND_REACH = 41.148f;  // cm, the grab's reach of a hand point
int32_t Anim_OnBlockContactMoment(GAME_ACTOR* defender);
void Anim_OnGrabBall(GAME_ACTOR* actor);
void Anim_StartGrabReach(GAME_ACTOR* actor);
void Anim_StepLooseBallGrab(const ANIM_LAYER* layer, const ANIM_CLIP* animation, GAME_ACTOR* actor);
void Anim_ReleaseTipShot(GAME_ACTOR* actor);

// The hand point: joint 14, joint 20 or their midpoint by the clip's side
// event (23, 24, other); 0 without a pose.
int32_t Anim_GetGrabHandPoint(const GAME_ACTOR* actor, float out[4]);
