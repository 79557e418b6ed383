// The services the ball actions on animation events call that other code
// owns (the program's wiring installs them): the animation code's event
// actions and shot queries, the multi-actor code's contact ends and pass
// releases, the team AI's make chances, the rules' fouls and free-throw
// count, the game types' special shots, the match shell's free-throw
// meter, the presentation's events. The referee-call draw and the shooting
// foul are the ball frame's entries (ball_frame.h). A null entry does
// nothing and a null query answers as its comment says. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct ANIM_EVENT;
struct ANIM_CLIP;

struct BALL_ACTION_SEAMS {
  // Animation code: the event actions of other categories (events 19, 20,
  // 21, 41), the special category-0x01 shooting state (null: not in it),
  // the pass chain after a multi-actor pass (null: no chain).
  int32_t (*Anim_IsEvent19SpecialState)(const GAME_ACTOR* actor);
  void (*Anim_Event19SpecialState)(GAME_ACTOR* actor);
  void (*Anim_ReleaseCategory14Shot)(GAME_ACTOR* actor);
  int32_t (*Anim_WantsToChainAfterPass)(GAME_ACTOR* actor);
  void (*Anim_ReturnToLocomotionKeepingMove)(GAME_ACTOR* actor);
  void (*Anim_Event20PassFollowUp)(GAME_ACTOR* actor);
  void (*Anim_Event20Category37)(GAME_ACTOR* actor);
  void (*Anim_Event20Category50)(GAME_ACTOR* actor);
  void (*Anim_Event21Category22)(GAME_ACTOR* actor);
  void (*Anim_Event21Category14)(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
  void (*Anim_EndBallContact)(GAME_ACTOR* actor);
  void (*Anim_EndContactCategory14)(GAME_ACTOR* actor);
  void (*Anim_EndContactCategory0D)(GAME_ACTOR* actor);
  void (*Anim_Event104Category31)(GAME_ACTOR* actor);
  // Shot queries (null: quality 1, timing factor 1, the chance for a meter
  // value 0, no hand reach).
  void (*Anim_OnShotReleased)(GAME_ACTOR* actor);
  float (*Anim_GetShotReleaseQuality)(const GAME_ACTOR* actor);
  float (*Anim_GetShotTimingFactor)(const GAME_ACTOR* actor);
  float (*Anim_GetFreeThrowChance)(float meter_value);
  int32_t (*Anim_IsBallWithinHandReach)(const GAME_ACTOR* actor, const GAME_BALL* ball, int32_t joints, float margin);
  void (*Anim_UpdateActorPair)(GAME_ACTOR* actor);
  void (*Anim_PlayDunkPartnerReaction)(GAME_ACTOR* partner, int32_t made);
  // Multi-actor code.
  void (*MultiAnim_ReleasePassToPartner)(GAME_ACTOR* actor);
  void (*MultiAnim_Event20Category31)(GAME_ACTOR* actor);
  void (*MultiAnim_EndContactCleanUp)(GAME_ACTOR* actor);
  void (*MultiAnim_EndContact)(GAME_ACTOR* actor);
  void (*MultiAnim_StopDrift)(GAME_ACTOR* actor);
  void (*MultiAnim_EndContactTimer)(GAME_ACTOR* actor);
  void (*MultiAnim_EndContactCategory50)(GAME_ACTOR* actor);
  void (*MultiAnim_ClearHangRecord)(GAME_ACTOR* actor);
  void (*MultiAnim_OnFreeThrowReleased)(GAME_ACTOR* actor);
  // The arena-introduction partner of the actor and its catch point and
  // time (null: none).
  GAME_ACTOR* (*MultiAnim_FindIntroPartner)(GAME_ACTOR* actor, float catch_point[4], float* catch_time);
  // Team AI (null: a graded chance of the plain make chance by the grade's
  // factor, grade 0 for any timing, the chance by type or flags of the
  // built chance code, a dunk value of 0).
  float (*TeamAI_GradedShotChance)(GAME_ACTOR* actor, int32_t grade, int32_t metered, float timing);
  int32_t (*TeamAI_GradeReleaseTiming)(GAME_ACTOR* actor, float timing);
  float (*TeamAI_JumpShotChanceByType)(GAME_ACTOR* actor, int32_t type, float quality, float contest, float arc_scale,
                                       int32_t wide);
  float (*TeamAI_PostShotChanceByType)(GAME_ACTOR* actor, int32_t type, float quality, float contest, float arc_scale,
                                       int32_t wide);
  float (*TeamAI_ShotMakeChance)(GAME_ACTOR* actor, int32_t kind, float quality, float weight, float timing,
                                 float values[2]);
  float (*TeamAI_DunkValue)(GAME_ACTOR* actor, float timing, float weight);
  void (*TeamAI_Event21Category11)(GAME_ACTOR* actor);
  void (*TeamAI_Event21Category0A)(GAME_ACTOR* actor);
  void (*TeamAI_EndContactCategory13)(GAME_ACTOR* actor);
  void (*TeamAI_ScheduleContactRestart)(GAME_ACTOR* holder);
  // The team AI's notice that a player's catch state finished.
  void (*TeamAI_OnCatchFinished)(GAME_ACTOR* actor);
  // Ball code of other modules: the bank test (null: no bank), the release
  // timing of a metered shot, the dunk flights, the warm-up shot's and
  // category 0x09's contact ends.
  int32_t (*Ball_ShouldBank)(GAME_ACTOR* actor, GAME_BALL* ball, int32_t arc);
  float (*Ball_GetReleaseTiming)(GAME_ACTOR* actor, float fallback);
  void (*Ball_LaunchMadeDunk)(GAME_ACTOR* actor, GAME_BALL* ball, float side);
  void (*Ball_LaunchMissedDunk)(GAME_ACTOR* actor, GAME_BALL* ball, float side);
  void (*Ball_EndWarmUpShotContact)(GAME_ACTOR* actor);
  void (*Ball_EndContactCategory09)(GAME_ACTOR* actor);
  void (*Ball_OnJumpBallToss)(GAME_BALL* ball);
  // The catches of 15.220's set: null, the catch by an actor is the give
  // by kind; the catch at the hands does nothing.
  void (*Ball_CatchByActor)(GAME_ACTOR* actor, GAME_BALL* ball, uint32_t flags);
  void (*Ball_CatchAtHands)(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
  // The shot-attempt bookkeeping of the court evaluation, with its values
  // (null: the court evaluation's shot release, with the chance as the
  // release value and the two values as the arc values).
  void (*CourtEval_OnShotReleased)(GAME_BALL* ball, GAME_ACTOR* shooter, float chance, int32_t grade, float a,
                                   float b, float c, int32_t flag);
  void (*CourtEval_OnPassStarted)(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, const float start[4]);
  float (*CourtEval_AdjustContestChance)(GAME_ACTOR* actor, float chance);
  // Rules (null: the rules' own state where it has the word; no foul; no
  // free throws left; the shooter written into the ball).
  void (*Ball_SetShooter)(GAME_BALL* ball, GAME_ACTOR* actor);
  int32_t (*Rules_GetFreeThrowsLeft)();
  void (*Rules_ClearPendingFreeThrow)();
  int32_t (*Rules_GetBallSpot)(float out[4]);
  void (*Rules_NoteFoul)(GAME_ACTOR* holder, GAME_ACTOR* target);
  void (*Rules_SetUpJumpBall)(GAME_ACTOR* first, GAME_ACTOR* second);
  void (*Rules_OnBallDeflected)(GAME_BALL* ball, GAME_ACTOR* actor, int32_t flag);
  void (*Rules_CallPlayerOutOfBounds)(GAME_ACTOR* actor, int32_t flag);
  void (*Rules_SetBattedBallPlayer)(GAME_ACTOR* actor);
  void (*Rules_SetDropper)(GAME_ACTOR* actor);
  // The save of a ball leaving the court: the throw back in, the clip's
  // root displacement between two times (clip space, cm), the floor's
  // half-width and the actor's sideline margin (null: 0).
  void (*Anim_ThrowSavedBall)(GAME_BALL* ball, GAME_ACTOR* actor);
  // The presentation hears the save once the ball is thrown back.
  void (*Presentation_PostBallSavedFromOutOfBoundsEvent)(GAME_ACTOR* saver);
  void (*Anim_SampleRootDisplacement)(const ANIM_CLIP* clip, float from, float to, float out[4]);
  float (*Rules_GetFloorHalfWidth)();
  float (*Actor_GetSidelineMargin)(const GAME_ACTOR* actor);
  // Contacts: the bump start (null: the contact actions' own), the
  // loose-ball contact start (1 started), the team event post, the
  // holder's reaction to the loss, the hand contact test (1 counts; its
  // frame) and the tip impulse, the quarter substitution's entry, the
  // no-shot foul's presentation event.
  void (*Ball_StartBump)(GAME_ACTOR* bumper, GAME_ACTOR* other, int32_t heading, int32_t with_ball, int32_t refuse);
  int32_t (*Ball_StartLooseBallContact)(GAME_ACTOR* holder, int32_t x, GAME_ACTOR* other);
  void (*MultiAnim_PostTeamEvent)(struct TEAM_GAME_RECORD* team, int32_t code, int32_t* entry);
  void (*MultiAnim_ReactToBallLoss)(GAME_ACTOR* holder);
  int32_t (*Ball_ClassifyHandContact)(const void* contact, int32_t hand, float frame[4]);
  void (*Ball_ApplyTipImpulse)(GAME_BALL* ball, const void* contact, int32_t hand, const float frame[4], int32_t joint);
  void (*Rules_EnterQuarterSubstitution)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*Presentation_PostShootingFoulNoShotEvent)(GAME_ACTOR* fouler, GAME_ACTOR* shooter);
  // The first actor of the secondary actor list (null: none).
  GAME_ACTOR* (*Actor_GetFirstSecondaryActor)();
  // Game types, online and presentation.
  int32_t (*GameType_IsInHorseShotState)(const GAME_ACTOR* actor);
  void (*GameType_ReleaseHorseShot)(GAME_ACTOR* actor);
  void (*GameType_TossBallToStateTarget)(GAME_ACTOR* actor);
  void (*GameType_OnBallContactEnded)(GAME_ACTOR* actor);
  int32_t (*GameType_IsFreeThrowVoided)(const GAME_ACTOR* actor);  // kind 7's test
  void (*GameType_StartDunkPartnerReaction)(GAME_ACTOR* partner, GAME_ACTOR* actor);
  void (*Actor_Event20Category39)(GAME_ACTOR* actor);
  void (*Player_Event96Reaction)(GAME_ACTOR* actor, const ANIM_CLIP* clip, const ANIM_EVENT* event);
  int32_t (*Presentation_IsCategory55Moment)();
  int32_t (*Online_GetMatchModeWord)();  // 4 forces make chances of 1
  int32_t (*Online_IsFreeThrowSynced)();
  void (*Online_RecordGameEvent)(int32_t kind);
  void (*ScriptBind_RaiseGameEvent)(int32_t id);
  // The match shell's free-throw meter: its value (negative: none; 1.0
  // while a user's meter runs, else its timing error), its perfect flag and
  // used word (null: no meter, value -1).
  float (*Main_GetFreeThrowMeterValue)();
  int32_t (*Main_IsFreeThrowPerfect)();
  int32_t (*Main_GetFreeThrowMeterUsed)();
  void (*Main_SetFreeThrowMeterUsed)(int32_t used);
  // The recorded free-throw rate of the side for the rating bucket; 0
  // without attempts.
  int32_t (*MultiAnim_GetFreeThrowRate)(const GAME_ACTOR* shooter, int32_t rating, float* rate);
  // The game mode's release option (0 meters a user's jump shot).
  int32_t (*GameMode_GetReleaseOption)();
  // The introduction's hand contact: the on-court player of the rim-hang
  // record (null: none), an actor's blend factor from its heading record
  // (null: 1.0) and its height offset (null: 0 cm).
  GAME_ACTOR* (*MultiAnim_GetHangPlayer)();
  float (*Anim_GetHeadingBlendFactor)(const GAME_ACTOR* actor);
  float (*Anim_GetHeightOffset)(const GAME_ACTOR* actor);
};
// The table is copied; null restores the empty one.
void Ball_SetActionSeams(const BALL_ACTION_SEAMS* seams);
const BALL_ACTION_SEAMS* Ball_GetActionSeams();
