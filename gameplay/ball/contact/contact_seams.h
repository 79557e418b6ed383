// What the defenders' contact actions, the rebound tips and the ball
// holder's post and hold states ask of other code (the program's wiring
// installs them): the whistles of the rules code, a few animation and
// multi-actor queries and the settings' steal adjustment. The referee-call draw and the shooting
// foul are the ball frame's entries (ball_frame.h). Null entries do
// nothing; a null test answers 0, a null value its neutral one (the
// handling modifier 0, the side adjustment 0). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct BALL_REACH_CHOICE;
struct BALL_REACH_QUERY;
struct GAME_ACTOR;
struct GAME_BALL;

// A defender found for a paired contact animation and the flags of its
// contact record (bit 0 the foul chance allowed, bit 1 no contact chance).
struct BALL_CONTACT_MATCH {
  GAME_ACTOR* defender;
  uint32_t flags;
};

// The collision reaction state's (categories 0x2d and 0x4c) named player
// and its foul flags.
struct BALL_COLLISION_REACTION {
  GAME_ACTOR* target;
  int32_t offensive;
  int32_t off_ball;
};

// A move-to-spot choice: the animation to play, the time it takes and its
// frame, the choice's flags (bit 0: a computer player must be within reach
// + 30.48 cm of the spot), its reach and its speed (cm/s at scale 1).
struct BALL_SPOT_CHOICE {
  const ANIM_CLIP* animation;
  float time;
  int32_t frame;
  uint32_t flags;
  float reach;
  float speed;
};

struct BALL_CONTACT_SEAMS {
  // The whistles.
  void (*Rules_CallChargeOnBallHandler)(GAME_ACTOR* player, GAME_ACTOR* other);
  void (*Rules_CallContactFoul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t flag);
  void (*Rules_CallCollisionFoul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
  void (*Rules_CallShootingSituationFoul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t extra);
  void (*Rules_CallBallHandlerFoul)(GAME_ACTOR* holder, GAME_ACTOR* fouler);
  void (*Rules_CallOffensiveFoul)(GAME_ACTOR* player, GAME_ACTOR* other);
  void (*Rules_CallOffBallFoul)(GAME_ACTOR* fouler, GAME_ACTOR* fouled);
  // The rules' court and state tests.
  int32_t (*Rules_IsActorInRestrictedArea)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*Rules_GetMarkedDefender)();
  int32_t (*Rules_IsFoulFromBehind)(GAME_ACTOR* actor, GAME_ACTOR* defender);
  // The rules' handlers of event 105 in categories 2..4 and of event 95 in
  // category 0x50.
  void (*Rules_OnContactEvent105)(GAME_ACTOR* actor);
  void (*Rules_OnContactEvent95)(GAME_ACTOR* actor);
  // The multi-actor contact test of two players' AI records for the kind
  // masks: 1 when they may bump.
  int32_t (*TeamAI_CanBump)(GAME_ACTOR* a, GAME_ACTOR* b, uint32_t mask_a, uint32_t mask_b);
  // 1 while the bumper plays a multi-actor move that may not be cut by a
  // bump (kind 6, flags 0x80000002 of the mask 0x80001002, started).
  int32_t (*MultiAnim_RefusesBump)(const GAME_ACTOR* bumper);
  // The multi-actor links of a post contact: the actor's link cleared, the
  // two linked to each other with the kind, the online match told.
  void (*MultiAnim_ClearLink)(GAME_ACTOR* actor);
  void (*MultiAnim_LinkPair)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t kind);
  void (*Online_TellLink)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t kind);
  // The collision reaction of categories 0x2d and 0x4c: 1 when a paired
  // reaction for the contact started (the multi-actor code).
  int32_t (*MultiAnim_StartContactReaction)(GAME_ACTOR* actor, GAME_ACTOR* target);
  // The presentation's event of a shooting foul without a shot and of a
  // ball handler banging into a defender.
  void (*Presentation_PostShootingFoulNoShotEvent)(GAME_ACTOR* fouler, GAME_ACTOR* shooter);
  void (*Presentation_PostBhbangedIntoDefEvent)(GAME_ACTOR* actor, GAME_ACTOR* defender, int32_t extra);
  // 1 in one of the three shot states with move kind 4 (the animation code).
  int32_t (*Anim_IsShotOfKind4)(const GAME_ACTOR* actor);
  // The team-slider adjusted rating of a player (the player code).
  int32_t (*Player_GetAdjustedRating)(const GAME_ACTOR* actor, int32_t index);
  // The strip chance of a defender against the holder (the set-play code).
  float (*Ball_GetStripChance)(GAME_ACTOR* defender, GAME_ACTOR* holder);
  // 1 in an online match.
  int32_t (*Online_IsMatch)();
  // The animation states' words not in the program: the collision
  // reaction's (1 when the actor is in one), the box-out pair's fouler
  // flag and the paired contact kind (6 or 7) of the contact-shot state.
  int32_t (*Anim_GetCollisionReaction)(const GAME_ACTOR* actor, BALL_COLLISION_REACTION* out);
  int32_t (*Anim_IsContactFouler)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetContactMoveKind)(const GAME_ACTOR* actor);
  // The holding states: the move table's note of a requested move; the
  // move-to-spot choice (1 with the choice filled) and the spot code of a
  // code index; the spot-touch contact armed.
  void (*Anim_NoteRequestedMove)(GAME_ACTOR* actor, int32_t move);
  int32_t (*Ball_ChooseMoveToSpot)(GAME_ACTOR* actor, const float spot[4], int32_t kind, BALL_SPOT_CHOICE* out);
  int32_t (*Anim_GetSpotCode)(int32_t index);
  void (*Anim_ArmSpotTouch)(GAME_ACTOR* actor);
  // The contact-shot pair: the multi-actor switch that holds pairs back,
  // the protected-ball test, the pair animation's search for the kind
  // (1 with its angle in degrees, its flags and mirror side), and the team
  // AI's first value of the team-mate evaluation.
  int32_t (*MultiAnim_IsContactPairSwitchSet)();
  int32_t (*Anim_IsBallProtected)(const GAME_ACTOR* actor);
  int32_t (*Ball_FindContactShotAnimation)(GAME_ACTOR* holder, GAME_ACTOR* defender, int32_t kind, float* out_angle,
                                           uint32_t* out_flags, int32_t* out_mirrored, int32_t* out_base);
  int32_t (*TeamAI_GetTeammateValue)(GAME_ACTOR* holder);
  // The reach choice: the holder's hand timing (s to the ball), the ball's
  // height class relative to the actor (0..4, by the angles 8192 and
  // 0x6000), the airborne test, the reach tuning's set-up and the reach
  // search (1 with out filled).
  float (*MultiAnim_GetHandTiming)(const GAME_ACTOR* holder);
  int32_t (*Anim_GetBallHeightClass)(const GAME_ACTOR* actor, const GAME_BALL* ball, int32_t low, int32_t high);
  int32_t (*Anim_IsAirborne)(const GAME_ACTOR* actor);
  void (*Ball_SetUpReachTuning)(GAME_ACTOR* actor, int32_t rating27);
  int32_t (*Anim_SearchReach)(BALL_REACH_CHOICE* out, GAME_ACTOR* actor, const BALL_REACH_QUERY* query);
  // The on-ball decision: the animation code's steal-reach test, the
  // multi-actor contact guard, the holder and shooter tests of the player
  // code, the contact pair with the holder (1 when it started) and the two
  // alternative actions (1 when one started).
  int32_t (*Anim_WantsStealReach)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsContactGuarded)(const GAME_ACTOR* actor);
  int32_t (*Player_PassesHolderTest)(const GAME_ACTOR* holder);
  int32_t (*Player_PassesShooterTest)(const GAME_ACTOR* shooter);
  int32_t (*Ball_TryContactPair)(GAME_ACTOR* defender, GAME_ACTOR* holder);
  int32_t (*Anim_TryAlternativeAction)(GAME_ACTOR* defender, int32_t which);
  // 1 when the team AI marks the holder's pass out of the post.
  int32_t (*TeamAI_MarksPassOut)(const GAME_ACTOR* holder);
  // The bump state (category 0x2c) the bumper enters; its enter reads the
  // parameter block Ball_StartBump writes (BALL_BUMP_PARAMS). Null: the
  // ball layer's own (BALL_BUMP_STATE, steal_enters.h).
  const ANIM_STATE_DESC* bump_state;
  // The presentation's contact grunts and the block cue and reaction.
  void (*CourtEval_PlayContactGrunt)(GAME_ACTOR* actor, GAME_ACTOR* other);
  void (*CourtEval_PlayContactGruntLight)(GAME_ACTOR* actor, GAME_ACTOR* other);
  void (*GameType_PlayBlockCue)(GAME_BALL* ball, GAME_ACTOR* opponent);
  void (*Behavior_StartBlockReaction)(GAME_ACTOR* opponent, int32_t flag);
  void (*Ball_SetShooter)(GAME_BALL* ball, GAME_ACTOR* actor);
  // The paired contact of a shot (the set-play code): a partner for a
  // contact of the kind, and the pair's start; the second contact's
  // reaction of the pair (the multi-actor code).
  int32_t (*Ball_FindContactPartner)(GAME_ACTOR* shooter, int32_t kind, BALL_CONTACT_MATCH* out);
  int32_t (*Ball_StartPairContact)(GAME_ACTOR* shooter, GAME_ACTOR* defender, int32_t kind, int32_t facing_offset);
  void (*MultiAnim_StartPairReaction)(GAME_ACTOR* shooter, GAME_ACTOR* defender, int32_t lead_frames, float blend);
  // 1 while the actor is in the block-attempt state.
  int32_t (*MultiAnim_IsInBlockState)(const GAME_ACTOR* actor);
  // The holder's handling modifier (the animation code), 1 when he is
  // bound to a group animation whose kind carries flag 0x41, the flag
  // byte of his per-actor state (bit 0x10: may be pressed near the basket)
  // and the settings' additive steal adjustment of a game-slider side.
  float (*Anim_GetHandlingModifier)(const GAME_ACTOR* holder);
  int32_t (*MultiAnim_IsInGuardedGroup)(const GAME_ACTOR* holder);
  uint32_t (*Anim_GetActorStateByte)(const GAME_ACTOR* holder);
  float (*GameMode_GetSideAdjustment)(int32_t side);
  // The post-up protect animation restarted (the multi-actor code): with
  // the ball in the hands, else for the protect row's value.
  void (*MultiAnim_PlayPostProtect)(GAME_ACTOR* holder, int32_t in_hands, int32_t row);
  // The holder's current protect row (0..23); -1 without one.
  int32_t (*MultiAnim_GetProtectRow)(const GAME_ACTOR* holder);
  // The stamina cost of an action (the player code).
  void (*Player_AddEnergyCost)(GAME_ACTOR* actor, float cost);
  // Vibration effect of a contact.
  void (*Actor_PlayVibration)(GAME_ACTOR* actor, int32_t effect);
  // The multi-actor code's general contact callback between two players.
  int32_t (*MultiAnim_OnPlayerContact)(GAME_ACTOR* actor, GAME_ACTOR* other);
};
void Ball_SetContactSeams(const BALL_CONTACT_SEAMS* seams);  // copied; null: all empty
const BALL_CONTACT_SEAMS& Ball_GetContactSeams();
