// The multi-actor code's calls into the ball and the rules, the one arena
// query, the team-AI calls it makes and the calls of the locomotion state
// into other modules, as named entries of one table, which the shell fills
// where a routine exists. Empty, an entry
// answers as a world without that module: no ball is held or moves (state
// 0, no position), no point lies in a lane, no layout placement is known,
// no ball-watch action is set, no reaction is noticed, no position row
// marks a player unavailable; a locomotion kind's update and start run
// their built handlers (kind 0's update is the animation share's), the
// catch-up search is the built one, the sprint factor is 1.0, no drill
// observer hears a locomotion move, no
// defender release is noted, no play slot is released, no control request
// is sent, no time has passed in live play and no actor is predicted to
// move; no deny animation exists: nobody may deny or front the post, no
// deny starts, both deny counters are 0, no deny record is active, the
// animation layer chooses no deny move and there is no deny to cancel.
// Nothing fills a scouting block or folds a game's tendencies, no
// own-spot cluster, play handle or move row is known, no matchup counter
// is credited, no passer or ball flag is known, the points are 2, 3 and 0
// and no game text is drawn; the set choice's tests answer as the entries
// below say. For the player contacts no reaction starts, no action energy
// is charged, no partner pushes, every chance roll fails, no foul is
// called or pending, no pair reaction has a contest value or fills a
// record, no point has a court zone, no attacker an off-ball move
// kind and nobody drifts, no bumped holder or landing is handled, a
// take-off meets no idle state, exemption or exclusion and runs no other
// module's step, no reach-in is
// blocked, the reach skill is 1 and both flight words are 0. No camera runs
// (kind 0, requests and cuts go nowhere), no presentation option is set,
// the overlay tests false and no floor scene exists; no path spline is
// sampled (the origin) and no player-model state is reset. Tests and the
// modules to come fill it. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/locomotion/action_block.h"
// The locomotion kinds' wanted turn and requested-move mask.
#include "gameplay/multianim/post_up/post_geometry.h"

struct GAME_ACTOR;
struct ANIM_MULTI_CLIP;
struct TEAM_GAME_RECORD;
struct TEAM_TENDENCY_RECORD;
struct SCOUTING_BLOCK;
struct PLAY_DATA;
struct TENDENCY_WORKING_BLOCK;
struct GAME_BALL;
struct MULTIANIM_SHOT_ENTRY;
struct MULTIANIM_SHOT_CHOICE;
struct MULTIANIM_SIGNATURE_PICK;
struct MULTIANIM_SHOT_RECORD;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct BALL_KINEMATIC_STATE;
struct MULTIANIM_FOLLOW_UP_REQUEST;
struct MULTIANIM_FOLLOW_UP_ROW;
struct BALL_KINEMATIC_STATE;
struct ANIM_CLIP;
struct MOVE_DECISION;
struct MULTIANIM_REACTION_RECORD;
struct ANIM_EVENT;
struct BEHAVIOR_DESC;
struct PASS_BLOCK;
struct PASS_CATCH_ESTIMATE;
struct MOVE_DECISION;

// The team situation record of the pass choice: kind (2..4 read), the
// active and hold words, its first and second players, the inbound phase
// and, per court slot 1..5, the player's entry word.
struct MULTIANIM_TEAM_SITUATION {
  int32_t kind;
  int32_t active;
  int32_t held;
  GAME_ACTOR* first;
  GAME_ACTOR* second;
  int32_t inbound_phase;
  int32_t entries[5];
};

struct MULTIANIM_SEAMS {
  // The current ball's holder (null none), its state (0..9) and position.
  GAME_ACTOR* (*Ball_GetHolder)();
  int32_t (*Ball_GetState)();
  int32_t (*Ball_GetPosition)(float out[4]);
  int32_t (*Rules_IsPointInLane)(const float point[4], float margin);
  // The layout placement of slot s's part at time t relative to slot 0's:
  // x, z offset and heading offset. 0: none.
  int32_t (*Rules_GetLayoutPlacement)(const ANIM_MULTI_CLIP* resource, int32_t slot, float t, float out_xz[2],
                                      int32_t* out_heading);
  // The team AI's ball-watch action for the actor (its target the ball, or
  // the attacked rim, at 289.56 cm).
  void (*TeamAI_SetBallWatchAction)(GAME_ACTOR* actor);
  // The team AI's notice that the actor played a reaction row.
  void (*TeamAI_NotifyReaction)(GAME_ACTOR* actor);
  // The position row of an injury type; the seventh word 0 marks the
  // player unavailable. Null: no row.
  const int32_t* (*Arena_GetPositionRow)(int32_t injury_type);
  // The locomotion kinds' update and start handlers, index = kind; the
  // update of kind 0 is the animation share's.
  uint32_t (*MultiAnim_UpdateLocomotionKind[LOCOMOTION_KINDS])(GAME_ACTOR* actor, uint32_t flags);
  uint32_t (*MultiAnim_StartLocomotionKind[LOCOMOTION_KINDS])(GAME_ACTOR* actor, uint32_t flags);
  void (*CourtEval_PostLocomotionEvent)(GAME_ACTOR* actor, int32_t row, int32_t orientation);
  void (*GameType_NoteDefenderRelease)(GAME_ACTOR* actor);
  void (*Behavior_ReleasePlayerSlot)(GAME_ACTOR* actor);
  // The target of the actor's running move (toward a target or to a spot)
  // and 1; 0 without one.
  int32_t (*Behavior_GetMoveTargetPoint)(const GAME_ACTOR* actor, float out[4]);
  void (*Rules_RequestActorControl)(int32_t user_slot, int32_t request, float value);
  float (*Rules_GetStateTenTime)();
  // The actor's position predicted t s ahead; 1 when written.
  int32_t (*Ball_PredictActorPosition)(const GAME_ACTOR* actor, float t, float out[4]);
  // The deny moves: post fronting allowed now, the defender may start a
  // deny animation against the opponent, its start with a deny move kind
  // and point, the defender's two deny counters, his deny record's active
  // word; the animation layer's deny move kind for the pair (0 none) and
  // the end of a running deny.
  int32_t (*MultiAnim_CanFrontPost)();
  int32_t (*MultiAnim_CanDeny)(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t flag);
  void (*MultiAnim_StartDeny)(GAME_ACTOR* defender, int32_t kind, const float point[4]);
  void (*MultiAnim_GetDenyCounts)(const GAME_ACTOR* defender, int32_t out[2]);
  int32_t (*MultiAnim_IsDenyActive)(const GAME_ACTOR* actor);
  int32_t (*Anim_ChooseDenyMove)(GAME_ACTOR* defender, GAME_ACTOR* opponent);
  void (*Anim_CancelDeny)(GAME_ACTOR* actor);
  // The locomotion kinds' call into the ball code: the player's sprint
  // factor (null: 1.0).
  float (*Player_GetSprintSpeedFactor)(GAME_ACTOR* actor, int32_t flag);
  // The rules' two scouting block fillers at game start. Null: nothing added.
  void (*Rules_FillScoutingTotals)(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block);
  void (*Rules_FillScoutingPlays)(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block);
  // The team's own-spot clusters: their count (0..15) and up to 16 centroid
  // {x, z} bytes in feet. Null: no cluster.
  int32_t (*Ball_GetOwnSpotClusters)(const TEAM_GAME_RECORD* team, int8_t out_centroids[16][2]);
  // The play of a recorded play handle. Null: none.
  const PLAY_DATA* (*GameType_ResolvePlayHandle)(uint32_t handle);
  // The team AI's fold steps at game end: a game's working counters into
  // the stored record and the per-player tables. Null: nothing folded.
  void (*TeamAI_FoldTendencySteps)(TEAM_GAME_RECORD* team, const TENDENCY_WORKING_BLOCK* working,
                                   TEAM_TENDENCY_RECORD* record);
  // The flag word of a move id's row. Null: 0.
  int32_t (*TeamAI_GetMoveRowFlags)(int32_t id);
  // The ball's matchup credit: counter c of the player's row and of his
  // matched opponent's mirrored row. Null: the ball's own credit.
  void (*Ball_AddMatchupCounter)(GAME_ACTOR* player, int32_t counter, int32_t value);
  // The current ball's last passer and flag word. Null: none, 0.
  GAME_ACTOR* (*Ball_GetLastPasser)();
  uint32_t (*Ball_GetFlagWord)();
  // The rules' point values (0 two, 1 three, 2 bonus) and flags (0 the
  // bonus point applies, 1 a missed shot counts as a block miss, 2 the
  // shot state lets a miss count). Null: 2, 3, 0 and flags clear.
  int32_t (*Rules_GetPointValue)(int32_t kind);
  int32_t (*Rules_GetMatchupFlag)(int32_t flag);
  // The possession's newest event 6: its counter id and payload kind.
  // Null or 0: none.
  int32_t (*Rules_GetNewestShotEvent)(int32_t* out_counter, int32_t* out_payload_kind);
  // The game-text object's line at (x, y) of a 640 x 448 layout. Null:
  // nothing drawn.
  void (*GameText_DrawLine)(float x, float y, const char* text);

  // Shots, free throws, the lane count and dead balls. The shot meter:
  // its owner (user slot, -1 the computer), its per-frame step, whether a
  // user works it, its timing (-1 early .. 1 late; 1 unless finished), its
  // fixed-release flag and its feedback. Null: no user, timing 1, no
  // fixed release, nothing shown.
  void (*ShotMeter_SetOwner)(int32_t owner);
  void (*ShotMeter_Update)(GAME_ACTOR* actor);
  int32_t (*ShotMeter_HasActiveUser)();
  float (*ShotMeter_GetTiming)();
  int32_t (*ShotMeter_IsFixedRelease)();
  void (*ShotMeter_ShowFeedback)(float accuracy);
  // The match's event-subject word. Null: 0.
  int32_t (*Main_GetMatchEventSubject)();
  // The rules' shot release (timing class, shooter, ball, attack direction,
  // accuracy, shot word, flags). Null: nothing released.
  void (*Rules_ReleaseShot)(int32_t timing_class, GAME_ACTOR* shooter, GAME_BALL* ball, int32_t direction,
                            float accuracy, int32_t shot_word, int32_t flags);
  // The shot-entry chooser: an entry of the shot table and the output
  // record it fills. Null: no entry.
  const MULTIANIM_SHOT_ENTRY* (*Ball_ChooseShotEntry)(GAME_ACTOR* actor, const uint32_t* choice,
                                                      MULTIANIM_SHOT_CHOICE* out);
  // The animation layer's partner shot state: the actor joins the shot group
  // led by the partner (start value, heading, displacement x and z, and the
  // two last words). Null: nothing switched.
  void (*Anim_StartPartnerShotState)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t one, float start_value,
                                     int32_t heading, float dx, float dz, int32_t zero, int32_t last);
  // The lane violation of a player; whether a player is in a shot state.
  // Null: the rules' lane violation of the player's side; never.
  void (*Rules_CallLaneViolation)(GAME_ACTOR* actor);
  int32_t (*Rules_IsInShotState)(const GAME_ACTOR* actor);
  // The rules option word of the game-speed block (set: 3.35 s lane count).
  // Null: 0.
  int32_t (*GameMode_GetLaneOption)();
  // A computer player's behaviour stack holds the marked entry. Null: no.
  int32_t (*Behavior_HasMarkedEntry)(const GAME_ACTOR* actor);
  // The dead ball's motion step (bit 1: it bounced), its bounce sound, the
  // end of a running shot, the dead-ball notices of the reaction slots, the
  // director, the rules and the team records. Null: the ball module's own
  // motion step in the net; the rest nothing heard, ended, withdrawn,
  // posted or noted.
  int32_t (*Ball_StepDeadMotion)(GAME_BALL* ball, float position[4]);
  void (*Ball_PlayBounceSound)(GAME_BALL* ball);
  void (*Rules_OnShotEnded)(GAME_BALL* ball);
  void (*CourtEval_ClearDeadBallReactions)();
  void (*Presentation_PostBallDeadEvent)(GAME_BALL* ball);
  void (*Rules_NoteDeadBall)(GAME_BALL* ball);
  void (*Behavior_ClearTeamDeadBallWords)();
  // The shot starts: the player's stick side value (0 or 1) and two shot
  // tendency values, a user's input entry held (0..1), the signature pick
  // of a category (1 found), the heading offset that aims a shot clip at
  // the basket, the shot record's set-up of kind 1, the shot's signature
  // and hand-off, the shot state's per-frame update and tail, the shot's
  // bind to its playback record, the shot context, a rebound group's
  // behaviour pushed on its member nearest the spot, the shot director
  // event and the game type's shot-released hook. Null: side 0, tendencies
  // 0, nothing held, the ball module's signature pick, heading offset,
  // kept signature and tail (ball/shots/shot_support.h: the chosen clip plays),
  // nothing else set up, bound, recorded, pushed or posted, the hook
  // answers 0.
  int32_t (*Player_GetStickSide)(const GAME_ACTOR* actor);
  void (*Player_GetShotTendencies)(const GAME_ACTOR* actor, float out[2]);
  float (*Input_GetUserEntry)(int32_t user_slot, int32_t entry);
  int32_t (*Ball_PickSignatureAnimation)(GAME_ACTOR* actor, int32_t category, MULTIANIM_SIGNATURE_PICK* out);
  int32_t (*Ball_GetShotHeadingOffset)(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick);
  void (*Ball_SetUpShotRecord)(GAME_ACTOR* actor, int32_t kind, int32_t record_kind);
  void (*Ball_SetShotSignature)(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick);
  // The rules' update of the shot state: a pass requested before the
  // release leaves the hands instead (null: 0, the shot runs on).
  int32_t (*Rules_UpdateHoldState27A)(GAME_ACTOR* actor);
  void (*Ball_FinishShotStateStart)(GAME_ACTOR* actor);
  void (*Ball_BindShot)(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter);
  void (*Ball_RecordShotContext)(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter);
  void (*Behavior_PushReboundJob)(int32_t group, int32_t behaviour, const float spot[4]);
  void (*Presentation_PostShotEvent)(GAME_ACTOR* shooter);
  int32_t (*GameType_OnShotReleased)(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter);
  // The scripted shot starts: the shot state's set-up, the shot animation
  // choice, the shot part of the named script, the release point with a
  // heading, the AI's shooting action, the jump flight (1: a flight), the
  // end of the phase-5 flags, a script shot after the loose-handle draw
  // and the game type's note of a script shot. Null: the ball module's
  // shot animation of the choice and the script shot after the
  // loose-handle draw (ball/shots/shot_support.h), nothing else set up or
  // started, no flight.
  void (*Ball_SetUpShotState)(GAME_ACTOR* actor);
  const ANIM_CLIP* (*Ball_PickShotAnimation)(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* choice);
  void (*Rules_StartShotScriptPart)(GAME_ACTOR* actor, const ANIM_CLIP* animation);
  void (*Ball_GetReleasePoint)(GAME_ACTOR* actor, int32_t heading);
  void (*TeamAI_EnterShootAction)(GAME_ACTOR* actor);
  int32_t (*Ball_SetUpJumpShotFlight)(GAME_ACTOR* actor, int32_t kind, int32_t choice);
  void (*Anim_EndFlag5Phase)(GAME_ACTOR* actor);
  int32_t (*Ball_IsScriptShotActive)(GAME_ACTOR* actor);
  void (*GameType_NoteScriptShot)(GAME_ACTOR* actor);
  // The end of a stoppage: every player settled, the stoppage may end, a
  // script global set and cleared, a controller slot's buttons pressed
  // this frame, the presentation phase word, the referees' event focus
  // and their reaction to event 4, the play transition. Null: not settled,
  // may not end, globals clear, nothing pressed, nothing set or started
  // (the referees' reaction null: their own, referee_signals.h).
  int32_t (*Rules_ArePlayersSettled)();
  int32_t (*Rules_MayEndStoppage)();
  int32_t (*Script_IsGlobalSet)(int32_t global);
  void (*Script_SetGlobalNumber)(int32_t global, int32_t value);
  uint32_t (*Online_GetInputPressed)(int32_t slot);
  void (*Presentation_SetPhaseWord)(int32_t value);
  void (*Behavior_ResetRefereeFocus)();
  void (*MultiAnim_RefereeEvent4Reaction)();
  void (*ScriptBind_StartPlayTransition)();
  // The timed release: the shot's release timing (default given), its
  // timing class and the class's signal. Null: the default, class 0,
  // nothing signalled.
  float (*Ball_GetShotTiming)(const MULTIANIM_SHOT_RECORD* shot, float default_timing);
  int32_t (*TeamAI_GetTimingClass)(const GAME_ACTOR* shooter, float timing);
  void (*TeamAI_SignalShotTiming)(GAME_ACTOR* actor, int32_t timing_class);
  // A deflection: the rules' touch note, the random pop-up, the loose ball's start and the statistics'
  // deflector. Null: nothing noted or started.
  void (*Rules_NoteBallTouch)(GAME_ACTOR* actor, GAME_BALL* ball);
  void (*Ball_PopUpRandomly)(GAME_BALL* ball);
  void (*Rules_StartLooseBall)(GAME_ACTOR* actor, GAME_BALL* ball, float value);
  void (*Stats_NoteDeflector)(GAME_ACTOR* actor);
  // The move chooser: 1 with a choice (28 words) and a target. Null: none.
  int32_t (*Ball_ChooseMoveTarget)(GAME_ACTOR* actor, int32_t move, int32_t argument, int32_t out_choice[28]);
  // The category-0x29 state a chosen move record plays. Null: none (the
  // move is requested, nothing switched).
  const ANIM_STATE_DESC* (*Anim_GetMoveRecordState)();
  // The flight recorder's advance of its shadow ball by dt, and the
  // recorded kinematic state and ball state at time t (1 written). Null:
  // the frame step's own (ball_frame.h).
  void (*Ball_AdvanceRecorder)(GAME_BALL* ball, float dt);
  int32_t (*Ball_GetRecordedState)(const GAME_BALL* ball, float t, BALL_KINEMATIC_STATE* out, int32_t* out_state);
  // The held-ball follow-up: the foot event's mark, the facing offset of
  // the holder's slot, the matcher (the best row index passing the mask,
  // -1 none), the single and two-actor starters, the court evaluation's
  // note of an action and an animation's participant vector n. Null:
  // nothing marked, offset 0, no row, nothing started or noted, no vector.
  void (*Ball_MarkFootEvent)(GAME_ACTOR* actor);
  int32_t (*Ball_GetSlotFacingOffset)(const GAME_ACTOR* actor);
  int32_t (*Ball_MatchFollowUpRow)(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                   const MULTIANIM_FOLLOW_UP_ROW* rows, int32_t count, uint32_t mask, uint32_t value);
  void (*Ball_StartFollowUpPair)(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                 const MULTIANIM_FOLLOW_UP_ROW* row);
  void (*Ball_StartFollowUpSingle)(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                   const MULTIANIM_FOLLOW_UP_ROW* row);
  void (*CourtEval_NoteActorAction)(GAME_ACTOR* actor);
  int32_t (*Anim_GetParticipantVector)(const ANIM_CLIP* animation, int32_t index, float out[4]);
  // The ball looks and script states: the current ball's position t s
  // ahead (1 written), a player's reach height, the rules' chase of a
  // loose ball, the ball module's script-state end. Null: the ball
  // module's own prediction, reach out of sight (no ball above it), no
  // chase, never done.
  int32_t (*Ball_PredictState)(float t, float out_position[4]);
  float (*Player_GetReachHeight)(const GAME_ACTOR* actor);
  void (*Rules_TryChaseLooseBall)(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode);
  int32_t (*Ball_IsScriptStateDone)(GAME_ACTOR* actor);
  // The gatherer's state update and finish (the ball code takes the ball
  // at contact). Null: the state stays; the ball code's finish, which takes
  // a still free ball (gather_catch.h).
  int32_t (*Ball_UpdateGatherer)(GAME_ACTOR* actor);
  void (*Ball_FinishGatherer)(GAME_ACTOR* actor, const ANIM_CLIP* ended);
  // The pass release's and the ball path's calls into the ball and the
  // rules. The launches, empty, are the ball module's own throws
  // (ball_throws.h); otherwise empty, nothing is caught or credited: no
  // catch happens, no
  // hand or bone transform is known (a key stays at the owner's root with
  // no turn) and the velocity heading is 0.
  void (*Ball_LaunchLob)(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t lob);
  void (*Ball_LaunchBounce)(BALL_KINEMATIC_STATE* state, const float target[4], float time);
  void (*Ball_CatchNow)(GAME_BALL* ball, GAME_ACTOR* receiver);
  void (*Ball_AttachToCatcher)(GAME_ACTOR* receiver, GAME_BALL* ball, int32_t flag);
  void (*Ball_SetShotClockGrace)(GAME_BALL* ball);
  // 1 with the ball's position and orientation in hand 1..3 of the clip at
  // the time (blend 0..1 between the plain and the blended hold), or of
  // the owner's current animation; the bone form for event 58.
  int32_t (*Ball_GetHandTransformBlend)(const ANIM_CLIP* clip, int32_t hand, float time, float blend, float out[4],
                                        float orientation[4]);
  int32_t (*Ball_GetHandTransform)(const GAME_ACTOR* owner, int32_t hand, float out[4], float orientation[4]);
  int32_t (*Ball_AttachToBone)(const ANIM_CLIP* clip, float time, float out[4], float orientation[4]);
  int32_t (*Ball_GetVelocityHeading)(const GAME_ACTOR* actor);
  int32_t (*Rules_IsCatchAllowed)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*Rules_OnPassCaught)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  // The pass plan's and the release's calls into the team AI and the
  // animation layer. Empty: nobody hears of the pass, the receiver catches
  // where he stands now (time 0), the estimate is the catch point, no catch
  // or lob reaction starts, the user's word 6 is 0, no drill hears a
  // give-and-go and nobody is credited as shooter or prepared to catch.
  void (*TeamAI_NotifyPassIntent)(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision,
                                  uint32_t mask_low, uint32_t mask_high);
  int32_t (*Anim_PredictCatch)(GAME_ACTOR* receiver, PASS_CATCH_ESTIMATE* out, const MOVE_DECISION* decision);
  void (*TeamAI_SetCatchPoint)(MOVE_DECISION* decision, const PASS_CATCH_ESTIMATE* estimate, GAME_ACTOR* receiver);
  void (*Anim_StartCatchReaction)(GAME_ACTOR* receiver, GAME_BALL* ball, const MOVE_DECISION* decision,
                                  const PASS_CATCH_ESTIMATE* estimate);
  void (*Anim_StartLobReceiver)(GAME_ACTOR* receiver, const MOVE_DECISION* decision, float release_time,
                                const float release_spot[4], float speed);
  int32_t (*GameMode_GetUserSlotValue6)(int32_t user_slot);
  void (*Drill_NotifyGiveAndGo)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*CourtEval_OnPassInFlight)(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, int32_t kind,
                                   const float target[4], int32_t catch_class, uint32_t flags);
  void (*Actor_PrepareCatch)(GAME_ACTOR* receiver, const float from[4], float time, int32_t lob, int32_t zero);
  void (*Ball_SetShooter)(int32_t kind, GAME_BALL* ball, GAME_ACTOR* passer);
  // The locomotion set choice's tests of the behaviour, animation, rules,
  // court and team-AI layers whose rows and rules those layers fix. Null:
  // nobody holds a row (R4-R7, R10 by number, R11, R11 in game state 8
  // with the rules' condition), no player guards a target, passes the
  // defence test (actor, flag) or the ball-side test, is out of play or
  // guards a moving handler, no dribble row has a bit of the mask, every
  // actor has reached his locomotion goal, the R5 heading is the facing,
  // the rules' phase word is 0 and their ball-player slot empty, there is
  // no scheme-20 player or screen target, the defence's play-state word is
  // 0, no guard turn, no user action entry is active and no locomotion
  // entry test passes.
  int32_t (*Behavior_HoldsR11InState8)(const GAME_ACTOR* actor);
  int32_t (*Behavior_HoldsR11)(const GAME_ACTOR* actor, int32_t any_actor);
  int32_t (*Behavior_HoldsRow)(const GAME_ACTOR* actor, int32_t row);
  int32_t (*Behavior_IsGuardingTarget)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsDefenceTest)(const GAME_ACTOR* actor, int32_t flag);
  int32_t (*Anim_IsBallSideTest)(const GAME_ACTOR* actor);
  int32_t (*Anim_IsDribbleRowOf)(const GAME_ACTOR* actor, uint32_t bits);
  int32_t (*Anim_HasReachedLocomotionGoal)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetR5Heading)(const GAME_ACTOR* actor);
  int32_t (*Anim_PassesLocomotionEntryTest)(const GAME_ACTOR* actor);
  int32_t (*Rules_IsOutOfPlay)(const GAME_ACTOR* actor);
  int32_t (*Rules_IsGuardingMovingHandler)(const GAME_ACTOR* actor, int32_t flag);
  int32_t (*Rules_GetPhaseWord)();
  GAME_ACTOR* (*Rules_GetBallPlayer)();
  int32_t (*Rules_GetGuardTurn)(const GAME_ACTOR* actor, const GAME_ACTOR* man);
  GAME_ACTOR* (*CourtEval_GetScheme20Player)();
  int32_t (*TeamAI_GetPlayStateWord)(const TEAM_GAME_RECORD* team);
  int32_t (*Presentation_IsSlotEntryActive)(int32_t user_slot, int32_t entry);
  // The float and the integer of a user slot's action entry; null: 0.
  float (*Presentation_GetSlotEntryFloat)(int32_t user_slot, int32_t entry);
  int32_t (*Presentation_GetSlotEntryInt)(int32_t user_slot, int32_t entry);
  // The presentation's own actor. Null: none.
  GAME_ACTOR* (*Presentation_GetOwnActor)();
  // The court evaluation's global screen target. Null: none.
  GAME_ACTOR* (*CourtEval_GetScreenTarget)();
  // The facing-mode choice's tests: the top behaviour row by number (R1-R3,
  // R8), the animation layer's facing tests (4 the mode-4 test, 1 the
  // assignment test, 3 the court test), the rules' reference point, the
  // actor core's focus actor and role actor n. Null: no row on top, no
  // test holds, no point, no focus or role actor.
  int32_t (*Behavior_IsTopRow)(const GAME_ACTOR* actor, int32_t row);
  int32_t (*Anim_PassesFacingTest)(const GAME_ACTOR* actor, int32_t test);
  int32_t (*Rules_GetReferencePoint)(float out[4]);
  GAME_ACTOR* (*Actor_GetFocusActor)();
  GAME_ACTOR* (*Actor_GetRoleActor)(int32_t role);
  // Player contacts (box-outs, reaches). The player AI's reaction start
  // of a reaction id and the action-energy charge of a kind; null: nothing.
  void (*Player_StartReaction)(GAME_ACTOR* actor, int32_t reaction);
  void (*Player_ChargeActionEnergy)(GAME_ACTOR* actor, int32_t kind);
  // The AI record's push value of a box-out partner; null: 0 (no push).
  float (*TeamAI_GetBoxOutPushValue)(const GAME_ACTOR* actor);
  // The referee-call draw of kind n for a player; null: the rules' draw.
  int32_t (*Rules_DrawRefereeCall)(GAME_ACTOR* actor, int32_t kind, float chance);
  // The rules' reach-in block word; null: 0.
  int32_t (*Rules_GetReachInBlock)();
  // The reacher's skill factor of a kind; null: 1.
  float (*Player_GetReachSkillFactor)(GAME_ACTOR* actor, int32_t kind);
  // The pass choice's calls. The team's situation record (false: none);
  // the team's set-play receiver; whether its formation takes area passes;
  // the receiver the rules designate in game state 8 unless the game-type
  // rule or the rules check exempts the pass (null: none); the game-setting
  // curve's addition to a rating (null: 0); the team AI's receiver roles
  // (post and inbound, -1..1), lob reach, cutting and backcourt-exemption
  // tests (null: 0, 0, 0 and exempt) and its ray test's fraction (null: 0).
  int32_t (*Rules_GetTeamSituation)(const TEAM_GAME_RECORD* team, MULTIANIM_TEAM_SITUATION* out);
  GAME_ACTOR* (*Rules_GetSetPlayReceiver)(const TEAM_GAME_RECORD* team);
  int32_t (*Rules_TakesAreaPasses)(const TEAM_GAME_RECORD* team);
  GAME_ACTOR* (*Rules_GetDesignatedReceiver)();
  int32_t (*GameMode_GetRatingCurve)(int32_t rating);
  float (*TeamAI_ScorePostRole)(const GAME_ACTOR* passer, const GAME_ACTOR* candidate);
  float (*TeamAI_ScoreInboundRole)(const GAME_ACTOR* passer, const GAME_ACTOR* candidate);
  int32_t (*TeamAI_CanLobReach)(const GAME_ACTOR* passer, const GAME_ACTOR* candidate);
  int32_t (*TeamAI_IsCutting)(const GAME_ACTOR* candidate);
  int32_t (*TeamAI_IsBackcourtExempt)(const GAME_ACTOR* passer);
  float (*TeamAI_RayFraction)(const GAME_ACTOR* passer, int32_t heading, float length);
  // The ball code's physics target of an actor (false: none, the actor is
  // at its target).
  int32_t (*Ball_GetActorPhysicsTarget)(const GAME_ACTOR* actor, float out[4]);
  // The ball code's hand-off receiver update after the hand fitting: the
  // ball handed over; its result is the state update's. Null: nothing
  // handed, the state kept (1).
  int32_t (*Ball_UpdateHandOffReceive)(GAME_ACTOR* actor);
  // The pass flow's calls. The camera's inbound permission and the behaviours'
  // inbound readiness (null: 1); whether a controller slot is free of an
  // online peer (null: 1, an offline game); the team AI's decision cached
  // this frame for the pair (null or 0: none) and its simple decision of a
  // pass with a non-player (null: the pair's positions); the rules'
  // special-receiver word and rule event test (null: none, 0); whether the
  // director's history holds an event id and the shot-possession test of
  // the cross-team pass (null: 0); the animation layer's send on a cut
  // (null: 0, no cut).
  int32_t (*Camera_MayInbound)();
  int32_t (*Behavior_IsInboundReady)(GAME_ACTOR* passer);
  int32_t (*Online_IsControllerSlotFree)(int32_t slot);
  int32_t (*TeamAI_GetCachedPassDecision)(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* out);
  void (*TeamAI_BuildSimplePassDecision)(MOVE_DECISION* out, GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags);
  GAME_ACTOR* (*Rules_GetSpecialReceiver)();
  int32_t (*Rules_TestRuleEvent)(int32_t a, int32_t b);
  int32_t (*Presentation_HasDirectorEvent)(int32_t id);
  int32_t (*Rules_CheckShotPossession)();
  int32_t (*Anim_SendOnCut)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
  // The group scenes' reads of the presentation: the lowest per-user value
  // over the active user slots (null: the largest integer, none active).
  int32_t (*Presentation_GetLowestUserValue)();
  // The double team's: the rules' update of the offence hold state
  // (requested moves, timers, the ball-dead outcome; its result the state
  // update's). Null: 0, the hold runs out its clip.
  int32_t (*Rules_UpdateHoldState31)(GAME_ACTOR* holder);
  // The rules' second defender for one offered to trap the holder (null:
  // none, he is offered alone).
  GAME_ACTOR* (*Rules_PairDoubleTeamDefender)(GAME_ACTOR* holder, GAME_ACTOR* defender);
  // The arena's pending ball-toss target of a standing scene participant:
  // the point and weight (null: no arena takes it).
  void (*Arena_SetTossTarget)(const float point[4], float weight);
  // The camera: the current kind (0 none), a kind request with its source
  // tag and line, and a cut.
  int32_t (*Camera_GetCurrentKind)();
  void (*Camera_RequestKind)(int32_t kind, int32_t priority, const char* source, int32_t line);
  void (*Camera_RequestCut)();
  // The presentation's option flag n and the overlay's mode test.
  int32_t (*Presentation_GetOptionFlag)(int32_t entry);
  int32_t (*Overlay_TestModeFlags)();
  // The floor overlay scene of the court modes (null none).
  void* (*Gfx_FindFloorScene)(uint32_t name_hash, uint32_t type_hash);
  // The set plays' spline through four packed path points at t: position
  // (x, 0, z, 1) and tangent (null: the ball code's Ball_EvalPathSpline); the
  // player models' per-game state reset (null: nothing to reset).
  void (*Ball_EvalPathSpline)(const uint32_t points[4], float out_position[4], float out_tangent[4], float t);
  void (*Player_ResetModelState)();
  // The player contacts' fouls: the offensive foul call and the defensive
  // contact-foul call (partner, actor), the contact-foul call of a kind (2
  // or 4) with (partner, actor), the partner test used with rule bit 24, the
  // contact step of an actor with the ball, and the pending foul record
  // (present, its resolve-and-clear) and the play-state word. Null: the
  // rules' whistles are called (the defensive foul is the ball-handler foul
  // on the partner, kind 4 the shooting flag of the contact foul), the test
  // fails, no step, no foul pending, play-state word 0.
  void (*Rules_CallOffensiveFoul)(GAME_ACTOR* partner, GAME_ACTOR* actor);
  void (*Rules_CallDefensiveFoul)(GAME_ACTOR* partner, GAME_ACTOR* actor);
  void (*Rules_CallContactFoul)(int32_t kind, GAME_ACTOR* partner, GAME_ACTOR* actor);
  int32_t (*Rules_PassesPartnerTest)(GAME_ACTOR* actor);
  void (*Rules_RunContactStep)(GAME_ACTOR* actor, GAME_BALL* ball, int32_t flag);
  int32_t (*Rules_HasPendingFoul)();
  void (*Rules_ResolvePendingFoul)();
  int32_t (*Rules_GetPlayStateWord)();
  // The off-ball offence moves: the court zone 0..31 of a point with a
  // margin, the attacker's move kind and the actor core's drift test.
  // Null: no zone (-1), no kind (-1), no drift.
  int32_t (*Rules_GetZoneOfPoint)(const float point[4], float margin);
  int32_t (*Player_GetOffBallMoveKind)(const GAME_ACTOR* actor);
  int32_t (*Actor_PassesDriftTest)(const GAME_ACTOR* actor);
  // The pair reaction's: the animation code's contest value of a pair at a
  // factor and the fill of an actor's reaction record. Null: value 0, no
  // record is filled.
  float (*Anim_GetContestValue)(GAME_ACTOR* actor, GAME_ACTOR* other, float factor);
  void (*Anim_FillReactionRecord)(GAME_ACTOR* actor, const MULTIANIM_REACTION_RECORD* record);
  // The collision and landing resets': the rules' hook for a bumped ball
  // holder and the animation code's landing handling. Null: nothing.
  void (*Rules_OnHolderBumped)(GAME_ACTOR* holder);
  void (*Anim_OnLanding)(GAME_ACTOR* actor, int32_t arg);
  // The take-off event's steps in other modules: whether the actor is in
  // the animation code's idle state and that state's handling of the event,
  // the court evaluation's jump reaction, the landing step, the category-19
  // and category-13 event steps, the per-game state exemption with its own
  // event step, and the game type's actor exclusion. Null: not idle, no
  // step runs, not exempt, not excluded.
  int32_t (*Anim_IsIdleState)(const GAME_ACTOR* actor);
  void (*Anim_RunIdleEvent)(GAME_ACTOR* actor, const ANIM_EVENT* event);
  void (*CourtEval_RunJumpReaction)(GAME_ACTOR* actor, int32_t flag);
  void (*Anim_RunLandingStep)(GAME_ACTOR* actor);
  void (*Anim_RunCategory19Event)(const ANIM_EVENT* event, GAME_ACTOR* actor);
  int32_t (*Player_IsStateExempt)(const GAME_ACTOR* actor);
  void (*Anim_RunStateEvent)(const ANIM_EVENT* event, GAME_ACTOR* actor);
  void (*Anim_RunCategory13Event)(GAME_ACTOR* actor);
  int32_t (*GameType_IsActorExcluded)(const GAME_ACTOR* actor);
  // The double team's and the jump mark's: the game type's per-period
  // limit test of a player and the director's shooter-jump event. Null: not
  // over the limit, no event.
  void (*Presentation_PostShooterJumpEvent)(GAME_ACTOR* actor);
  // The referees' reads of the behaviour layer and the rules: the stack
  // holds the special entry (null: no), and the actor of the rules' last
  // event (null: none).
  int32_t (*Behavior_HasSpecialEntry)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*Rules_GetEventActor)();
  // The floor overlay scene's parts (by index, each with its name hash):
  // a part hidden (material parameter 3 to 0, visible bit cleared), a
  // part's colour parameter set; the scene posed for the attack direction
  // (palettes cleared, channels at the scene time, parts turned, part
  // buffers released) and drawn with its texture parameter and a fan of
  // vertices. The court zone an actor stands in. Null: no parts, nothing
  // drawn, zone 0 (none).
  int32_t (*Gfx_GetScenePartCount)(void* scene);
  uint32_t (*Gfx_GetScenePartHash)(void* scene, int32_t part);
  void (*Gfx_HideScenePart)(void* scene, int32_t part);
  void (*Gfx_SetScenePartColour)(void* scene, int32_t part, uint32_t parameter_hash, uint32_t argb);
  void (*Gfx_PoseFloorScene)(void* scene, int32_t attack_direction);
  void (*Gfx_DrawFloorScene)(void* scene, void* context, uint32_t texture_parameter, const void* fan,
                             int32_t vertex_count);
  int32_t (*CourtEval_GetCourtZone)(const GAME_ACTOR* actor);
  // The phase word of the ball's match start sequence (0, 1, 2 done) and
  // the presentation's free-play test. Null: 0.
  int32_t (*Ball_GetMatchStartPhase)();
  int32_t (*Presentation_TestFreePlay)();
  // The game mode's override kind word with its two override flags (null:
  // kind 0, both clear).
  int32_t (*GameMode_GetOverrideKind)(int32_t out_flags[2]);
  // The referees' and court resets' calls into state other layers keep:
  // the locomotion block re-synchronised with the current animation, the
  // playback curve re-evaluated (the animation player's curve flag is the
  // owner's test), an actor's playback reset, the ball-holder, arena and
  // presentation state resets (in that order), a player's AI state reset,
  // and the game-flow word the script natives read. Null: nothing to
  // re-synchronise or reset, flow word 0.
  void (*Anim_ResyncLocomotion)(GAME_ACTOR* actor);
  void (*Anim_ReapplyPlaybackCurve)(GAME_ACTOR* actor);
  void (*Anim_ResetPlayback)(GAME_ACTOR* actor);
  void (*Actor_ResetBallHolderState)();
  void (*Arena_ResetCourtState)();
  void (*Presentation_ResetCourtState)();
  void (*Behavior_ResetAIState)(GAME_ACTOR* actor);
  int32_t (*Script_GetGameFlowWord)();
  // The inbound pass's calls into the rules: their inbound flag, their
  // acceptance of the chosen inbound, the receiver's own pass check and
  // the paired start of passer and receiver with the clean-up of a failed
  // one. Null: the flag is set, the inbound accepted, the receiver's check
  // passes and no pairing is needed (the start succeeds, nothing to clean).
  int32_t (*Rules_IsInboundFlagSet)();
  int32_t (*Rules_AcceptInbound)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  int32_t (*Rules_CheckReceiverPass)(GAME_ACTOR* receiver, GAME_ACTOR* passer);
  int32_t (*Rules_StartInboundPair)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  void (*Rules_CleanUpInboundPair)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  // The behaviours' lob-catch row, pushed under a lob's receiver's pinned
  // top. Null: none is known, the receiver's stack is left as it is.
  const BEHAVIOR_DESC* (*Behavior_GetLobCatchRow)();
  // The animation layer's pass-state test of a quick passer's state. Null:
  // every state passes.
  int32_t (*Anim_PassesPassStateTest)(const GAME_ACTOR* actor);
};
// Copied; null empties every entry.
void MultiAnim_SetSeams(const MULTIANIM_SEAMS* seams);
// The entries in use, for an installer that fills some and keeps the rest.
const MULTIANIM_SEAMS* MultiAnim_GetSeams();

GAME_ACTOR* MultiAnim_BallHolder();
int32_t MultiAnim_BallState();
// 1 and the position, or 0 and out untouched.
int32_t MultiAnim_BallPosition(float out[4]);
int32_t MultiAnim_IsPointInLane(const float point[4], float margin);
const int32_t* MultiAnim_GetPositionRow(int32_t injury_type);
void MultiAnim_SetBallWatchAction(GAME_ACTOR* actor);
void MultiAnim_NotifyReaction(GAME_ACTOR* actor);
void MultiAnim_FillScoutingTotals(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block);
void MultiAnim_FillScoutingPlays(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record, SCOUTING_BLOCK* block);
// The count, clamped to 0..15.
int32_t MultiAnim_GetOwnSpotClusters(const TEAM_GAME_RECORD* team, int8_t out_centroids[16][2]);
const PLAY_DATA* MultiAnim_ResolvePlayHandle(uint32_t handle);
void MultiAnim_FoldTendencySteps(TEAM_GAME_RECORD* team, const TENDENCY_WORKING_BLOCK* working,
                                 TEAM_TENDENCY_RECORD* record);
int32_t MultiAnim_GetMoveRowFlags(int32_t id);
void MultiAnim_AddMatchupCounter(GAME_ACTOR* player, int32_t counter, int32_t value);
GAME_ACTOR* MultiAnim_GetBallLastPasser();
uint32_t MultiAnim_GetBallFlagWord();
int32_t MultiAnim_GetPointValue(int32_t kind);
int32_t MultiAnim_GetMatchupFlag(int32_t flag);
int32_t MultiAnim_GetNewestShotEvent(int32_t* out_counter, int32_t* out_payload_kind);
void MultiAnim_DrawGameTextLine(float x, float y, const char* text);
int32_t MultiAnim_HoldsR11InState8(const GAME_ACTOR* actor);
// The set choice's tests (the table's entries above).
int32_t MultiAnim_HoldsR11(const GAME_ACTOR* actor, int32_t any_actor);
int32_t MultiAnim_HoldsBehaviorRow(const GAME_ACTOR* actor, int32_t row);
int32_t MultiAnim_IsGuardingTarget(const GAME_ACTOR* actor);
int32_t MultiAnim_PassesDefenceTest(const GAME_ACTOR* actor, int32_t flag);
int32_t MultiAnim_PassesBallSideTest(const GAME_ACTOR* actor);
int32_t MultiAnim_IsDribbleRowOf(const GAME_ACTOR* actor, uint32_t bits);
int32_t MultiAnim_HasReachedLocomotionGoal(const GAME_ACTOR* actor);
int32_t MultiAnim_GetR5Heading(const GAME_ACTOR* actor);
int32_t MultiAnim_PassesLocomotionEntryTest(const GAME_ACTOR* actor);
int32_t MultiAnim_IsOutOfPlay(const GAME_ACTOR* actor);
int32_t MultiAnim_IsGuardingMovingHandler(const GAME_ACTOR* actor, int32_t flag);
int32_t MultiAnim_GetRulesPhaseWord();
GAME_ACTOR* MultiAnim_GetRulesBallPlayer();
int32_t MultiAnim_GetGuardTurn(const GAME_ACTOR* actor, const GAME_ACTOR* man);
GAME_ACTOR* MultiAnim_GetScheme20Player();
int32_t MultiAnim_GetPlayStateWord(const TEAM_GAME_RECORD* team);
int32_t MultiAnim_IsSlotEntryActive(int32_t user_slot, int32_t entry);
float MultiAnim_GetSlotEntryFloat(int32_t user_slot, int32_t entry);
int32_t MultiAnim_GetSlotEntryInt(int32_t user_slot, int32_t entry);
GAME_ACTOR* MultiAnim_GetPresentationActor();
GAME_ACTOR* MultiAnim_GetScreenTarget();
int32_t MultiAnim_IsTopBehaviorRow(const GAME_ACTOR* actor, int32_t row);
int32_t MultiAnim_PassesFacingTest(const GAME_ACTOR* actor, int32_t test);
int32_t MultiAnim_GetReferencePoint(float out[4]);
GAME_ACTOR* MultiAnim_GetFocusActor();
GAME_ACTOR* MultiAnim_GetRoleActor(int32_t role);
void MultiAnim_StartPlayerReaction(GAME_ACTOR* actor, int32_t reaction);
void MultiAnim_ChargeActionEnergy(GAME_ACTOR* actor, int32_t kind);
float MultiAnim_GetBoxOutPushValue(const GAME_ACTOR* actor);
int32_t MultiAnim_DrawRefereeCall(GAME_ACTOR* actor, int32_t kind, float chance);
int32_t MultiAnim_GetReachInBlock();
float Player_GetReachSkillFactor(GAME_ACTOR* actor, int32_t kind);
int32_t MultiAnim_GetLowestUserValue();
int32_t MultiAnim_UpdateOffenceHold(GAME_ACTOR* holder);
GAME_ACTOR* MultiAnim_PairDoubleTeamDefender(GAME_ACTOR* holder, GAME_ACTOR* defender);
void MultiAnim_SetArenaTossTarget(const float point[4], float weight);
int32_t MultiAnim_GetLayoutPlacement(const ANIM_MULTI_CLIP* resource, int32_t slot, float t, float out_xz[2],
                                     int32_t* out_heading);

int32_t MultiAnim_GetCameraKind();
void MultiAnim_RequestCameraKind(int32_t kind, int32_t priority, const char* source, int32_t line);
void MultiAnim_RequestCameraCut();
int32_t MultiAnim_GetPresentationOption(int32_t entry);
int32_t MultiAnim_TestOverlayMode();
void* MultiAnim_FindFloorScene(uint32_t name_hash, uint32_t type_hash);
void MultiAnim_EvalPathSpline(const uint32_t points[4], float out_position[4], float out_tangent[4], float t);
void MultiAnim_ResetPlayerModelState();
void MultiAnim_CallOffensiveFoul(GAME_ACTOR* partner, GAME_ACTOR* actor);
void MultiAnim_CallDefensiveFoul(GAME_ACTOR* partner, GAME_ACTOR* actor);
void MultiAnim_CallContactFoul(int32_t kind, GAME_ACTOR* partner, GAME_ACTOR* actor);
int32_t Rules_PassesPartnerTest(GAME_ACTOR* actor);
void Rules_RunContactStep(GAME_ACTOR* actor, GAME_BALL* ball, int32_t flag);
int32_t Rules_HasPendingFoul();
void Rules_ResolvePendingFoul();
int32_t Rules_GetPlayStateWord();
int32_t Rules_GetZoneOfPoint(const float point[4], float margin);
int32_t MultiAnim_GetOffBallMoveKind(const GAME_ACTOR* actor);
int32_t MultiAnim_PassesDriftTest(const GAME_ACTOR* actor);
float Anim_GetContestValue(GAME_ACTOR* actor, GAME_ACTOR* other, float factor);
void Anim_FillReactionRecord(GAME_ACTOR* actor, const MULTIANIM_REACTION_RECORD* record);
void Rules_OnHolderBumped(GAME_ACTOR* holder);
void Anim_OnLanding(GAME_ACTOR* actor, int32_t arg);
int32_t MultiAnim_IsIdleState(const GAME_ACTOR* actor);
void Anim_RunIdleEvent(GAME_ACTOR* actor, const ANIM_EVENT* event);
void CourtEval_RunJumpReaction(GAME_ACTOR* actor, int32_t flag);
void Anim_RunLandingStep(GAME_ACTOR* actor);
void Anim_RunCategory19Event(const ANIM_EVENT* event, GAME_ACTOR* actor);
int32_t Player_IsStateExempt(const GAME_ACTOR* actor);
void Anim_RunStateEvent(const ANIM_EVENT* event, GAME_ACTOR* actor);
void Anim_RunCategory13Event(GAME_ACTOR* actor);
int32_t GameType_IsActorExcluded(const GAME_ACTOR* actor);
void Presentation_PostShooterJumpEvent(GAME_ACTOR* actor);
int32_t MultiAnim_HasSpecialEntry(const GAME_ACTOR* actor);
GAME_ACTOR* MultiAnim_GetRulesEventActor();
int32_t MultiAnim_GetScenePartCount(void* scene);
uint32_t MultiAnim_GetScenePartHash(void* scene, int32_t part);
void MultiAnim_HideScenePart(void* scene, int32_t part);
void MultiAnim_SetScenePartColour(void* scene, int32_t part, uint32_t parameter_hash, uint32_t argb);
void MultiAnim_PoseFloorScene(void* scene, int32_t attack_direction);
void MultiAnim_DrawFloorScene(void* scene, void* context, uint32_t texture_parameter, const void* fan,
                              int32_t vertex_count);
int32_t MultiAnim_GetCourtZone(const GAME_ACTOR* actor);
int32_t MultiAnim_GetMatchStartPhase();
int32_t MultiAnim_TestPresentationFreePlay();
int32_t MultiAnim_GetOverrideKind(int32_t out_flags[2]);
void MultiAnim_ResyncLocomotion(GAME_ACTOR* actor);
void MultiAnim_ReapplyPlaybackCurve(GAME_ACTOR* actor);
void MultiAnim_ResetPlayback(GAME_ACTOR* actor);
// The ball-holder, arena and presentation resets in their fixed order.
void MultiAnim_ResetCourtStates();
void MultiAnim_ResetAIState(GAME_ACTOR* actor);
int32_t MultiAnim_GetGameFlowWord();

// 1 once the locomotion state has something to play: every resting kind
// (0, 1 and 2) starts (an empty start entry takes the built handler) and a
// set table with a row or a default row is installed. Until then free
// movement stays with the animation layer's locomotion state.
int32_t MultiAnim_CanStartLocomotionKinds();
float MultiAnim_GetSprintSpeedFactor(GAME_ACTOR* actor, int32_t flag);
uint32_t MultiAnim_CallKindUpdate(int32_t kind, GAME_ACTOR* actor, uint32_t flags);
uint32_t MultiAnim_CallKindStart(int32_t kind, GAME_ACTOR* actor, uint32_t flags);
void MultiAnim_PostLocomotionEvent(GAME_ACTOR* actor, int32_t row, int32_t orientation);
void MultiAnim_NoteDefenderRelease(GAME_ACTOR* actor);
void MultiAnim_ReleasePlayerSlot(GAME_ACTOR* actor);
void MultiAnim_RequestActorControl(int32_t user_slot, int32_t request, float value);
float MultiAnim_GetStateTenTime();
// The predicted position, or out untouched (the actor stays where it is).
void MultiAnim_PredictActorPosition(const GAME_ACTOR* actor, float t, float out[4]);

int32_t MultiAnim_CanFrontPost();
int32_t MultiAnim_CanDeny(GAME_ACTOR* defender, GAME_ACTOR* opponent, int32_t flag);
void MultiAnim_StartDeny(GAME_ACTOR* defender, int32_t kind, const float point[4]);
// Both counters 0 without an entry.
void MultiAnim_GetDenyCounts(const GAME_ACTOR* defender, int32_t out[2]);
int32_t MultiAnim_IsDenyActive(const GAME_ACTOR* actor);
int32_t Anim_ChooseDenyMove(GAME_ACTOR* defender, GAME_ACTOR* opponent);
void Anim_CancelDeny(GAME_ACTOR* actor);

// Shots, free throws, the lane count and dead balls.
void MultiAnim_SetShotMeterOwner(int32_t owner);
void MultiAnim_UpdateShotMeter(GAME_ACTOR* actor);
int32_t MultiAnim_ShotMeterHasActiveUser();
float MultiAnim_GetShotMeterTiming();
int32_t MultiAnim_IsShotMeterFixedRelease();
void MultiAnim_ShowShotMeterFeedback(float accuracy);
int32_t MultiAnim_GetMatchEventSubject();
void MultiAnim_ReleaseShotThroughRules(int32_t timing_class, GAME_ACTOR* shooter, GAME_BALL* ball, int32_t direction,
                                       float accuracy, int32_t shot_word, int32_t flags);
const MULTIANIM_SHOT_ENTRY* MultiAnim_ChooseShotEntry(GAME_ACTOR* actor, const uint32_t* choice,
                                                      MULTIANIM_SHOT_CHOICE* out);
void MultiAnim_StartPartnerShotState(GAME_ACTOR* actor, GAME_ACTOR* partner, float start_value, int32_t heading,
                                     float dx, float dz);
void MultiAnim_CallLaneViolation(GAME_ACTOR* actor);
int32_t MultiAnim_IsInShotState(const GAME_ACTOR* actor);
int32_t MultiAnim_GetLaneOption();
int32_t MultiAnim_HasMarkedEntry(const GAME_ACTOR* actor);
int32_t MultiAnim_StepDeadMotion(GAME_BALL* ball, float position[4]);
void MultiAnim_PlayBounceSound(GAME_BALL* ball);
void MultiAnim_EndShot(GAME_BALL* ball);
void MultiAnim_ClearDeadBallReactions();
void MultiAnim_PostBallDeadEvent(GAME_BALL* ball);
void MultiAnim_NoteDeadBall(GAME_BALL* ball);
void MultiAnim_ClearTeamDeadBallWords();
int32_t MultiAnim_GetStickSide(const GAME_ACTOR* actor);
// Both 0 without an entry.
void MultiAnim_GetShotTendencies(const GAME_ACTOR* actor, float out[2]);
float MultiAnim_GetUserEntry(int32_t user_slot, int32_t entry);
int32_t MultiAnim_PickSignature(GAME_ACTOR* actor, int32_t category, MULTIANIM_SIGNATURE_PICK* out);
int32_t MultiAnim_GetShotHeadingOffset(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick);
void MultiAnim_SetUpShotRecord(GAME_ACTOR* actor, int32_t kind, int32_t record_kind);
void MultiAnim_SetShotSignature(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick);
int32_t MultiAnim_UpdateShotState(GAME_ACTOR* actor);
void MultiAnim_FinishShotStateStart(GAME_ACTOR* actor);
void MultiAnim_BindShot(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter);
void MultiAnim_RecordShotContext(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter);
void MultiAnim_PushReboundJob(int32_t group, int32_t behaviour, const float spot[4]);
void MultiAnim_PostShotEvent(GAME_ACTOR* shooter);
int32_t MultiAnim_CallShotReleasedHook(MULTIANIM_SHOT_RECORD* shot_record, GAME_ACTOR* shooter);
void MultiAnim_SetUpShotState(GAME_ACTOR* actor);
const ANIM_CLIP* MultiAnim_PickShotAnimation(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* choice);
void MultiAnim_StartShotScriptPart(GAME_ACTOR* actor, const ANIM_CLIP* animation);
void MultiAnim_SetReleasePoint(GAME_ACTOR* actor, int32_t heading);
void MultiAnim_EnterShootAction(GAME_ACTOR* actor);
int32_t MultiAnim_SetUpJumpShotFlight(GAME_ACTOR* actor, int32_t kind, int32_t choice);
void MultiAnim_EndFlag5Phase(GAME_ACTOR* actor);
int32_t MultiAnim_IsScriptShotActive(GAME_ACTOR* actor);
void MultiAnim_NoteScriptShot(GAME_ACTOR* actor);
int32_t MultiAnim_ArePlayersSettled();
int32_t MultiAnim_MayEndStoppage();
int32_t MultiAnim_IsScriptGlobalSet(int32_t global);
void MultiAnim_SetScriptGlobal(int32_t global, int32_t value);
uint32_t MultiAnim_GetInputPressed(int32_t slot);
void MultiAnim_SetPresentationPhase(int32_t value);
void MultiAnim_ResetRefereeFocus();
void MultiAnim_RunRefereeEvent4Reaction();
void MultiAnim_StartPlayTransition();
float MultiAnim_GetShotReleaseTiming(const MULTIANIM_SHOT_RECORD* shot, float default_timing);
int32_t MultiAnim_GetTimingClass(const GAME_ACTOR* shooter, float timing);
void MultiAnim_SignalShotTiming(GAME_ACTOR* actor, int32_t timing_class);
void MultiAnim_NoteBallTouch(GAME_ACTOR* actor, GAME_BALL* ball);
void MultiAnim_PopUpBall(GAME_BALL* ball);
void MultiAnim_StartLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, float value);
void MultiAnim_NoteDeflector(GAME_ACTOR* actor);
int32_t MultiAnim_ChooseMoveTarget(GAME_ACTOR* actor, int32_t move, int32_t argument, int32_t out_choice[28]);
const ANIM_STATE_DESC* MultiAnim_GetMoveRecordState();
void MultiAnim_AdvanceRecorder(GAME_BALL* ball, float dt);
int32_t MultiAnim_GetRecordedState(const GAME_BALL* ball, float t, BALL_KINEMATIC_STATE* out, int32_t* out_state);
// The pass release's and the ball path's entries (above); 0 when empty.
void MultiAnim_LaunchLob(BALL_KINEMATIC_STATE* state, const float target[4], float time, int32_t lob);
void MultiAnim_LaunchBounce(BALL_KINEMATIC_STATE* state, const float target[4], float time);
void MultiAnim_CatchNow(GAME_BALL* ball, GAME_ACTOR* receiver);
void MultiAnim_AttachToCatcher(GAME_ACTOR* receiver, GAME_BALL* ball, int32_t flag);
void MultiAnim_SetShotClockGrace(GAME_BALL* ball);
int32_t MultiAnim_GetHandTransformBlend(const ANIM_CLIP* clip, int32_t hand, float time, float blend, float out[4],
                                        float orientation[4]);
int32_t MultiAnim_GetHandTransform(const GAME_ACTOR* owner, int32_t hand, float out[4], float orientation[4]);
int32_t MultiAnim_AttachBallToBone(const ANIM_CLIP* clip, float time, float out[4], float orientation[4]);
int32_t MultiAnim_GetVelocityHeading(const GAME_ACTOR* actor);
int32_t MultiAnim_IsCatchAllowed(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void MultiAnim_OnPassCaught(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void MultiAnim_NotifyPassIntent(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision, uint64_t mask);
void MultiAnim_PredictCatch(GAME_ACTOR* receiver, PASS_CATCH_ESTIMATE* out, const MOVE_DECISION* decision);
void MultiAnim_SetCatchPoint(MOVE_DECISION* decision, const PASS_CATCH_ESTIMATE* estimate, GAME_ACTOR* receiver);
void MultiAnim_StartCatchReaction(GAME_ACTOR* receiver, GAME_BALL* ball, const MOVE_DECISION* decision,
                                  const PASS_CATCH_ESTIMATE* estimate);
void MultiAnim_StartLobReceiver(GAME_ACTOR* receiver, const MOVE_DECISION* decision, float release_time,
                                const float release_spot[4], float speed);
int32_t MultiAnim_GetUserSlotValue6(int32_t user_slot);
void MultiAnim_NotifyGiveAndGo(GAME_ACTOR* passer, GAME_ACTOR* receiver);
void MultiAnim_OnPassInFlight(GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, int32_t kind,
                              const float target[4], int32_t catch_class, uint32_t flags);
void MultiAnim_PrepareCatch(GAME_ACTOR* receiver, const float from[4], float time, int32_t lob);
void MultiAnim_SetPassShooter(int32_t kind, GAME_BALL* ball, GAME_ACTOR* passer);
// The pass choice's entries (see the table).
int32_t MultiAnim_GetTeamSituation(const TEAM_GAME_RECORD* team, MULTIANIM_TEAM_SITUATION* out);
GAME_ACTOR* MultiAnim_GetSetPlayReceiver(const TEAM_GAME_RECORD* team);
int32_t MultiAnim_TakesAreaPasses(const TEAM_GAME_RECORD* team);
GAME_ACTOR* MultiAnim_GetDesignatedReceiver();
// The modified rating: the rating plus the game-setting curve, 0..99.
int32_t MultiAnim_GetModifiedRating(int32_t rating);
float MultiAnim_ScorePostRole(const GAME_ACTOR* passer, const GAME_ACTOR* candidate);
float MultiAnim_ScoreInboundRole(const GAME_ACTOR* passer, const GAME_ACTOR* candidate);
int32_t MultiAnim_CanLobReach(const GAME_ACTOR* passer, const GAME_ACTOR* candidate);
int32_t MultiAnim_IsCutting(const GAME_ACTOR* candidate);
int32_t MultiAnim_IsBackcourtExempt(const GAME_ACTOR* passer);
float MultiAnim_RayFraction(const GAME_ACTOR* passer, int32_t heading, float length);
// The target, or the actor's position without one.
void MultiAnim_GetActorPhysicsTarget(const GAME_ACTOR* actor, float out[4]);
int32_t MultiAnim_UpdateHandoffBall(GAME_ACTOR* actor);
int32_t MultiAnim_CameraMayInbound();
int32_t MultiAnim_IsInboundReady(GAME_ACTOR* passer);
int32_t MultiAnim_IsControllerSlotFree(int32_t slot);
int32_t MultiAnim_GetCachedPassDecision(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* out);
// Null entry: out zeroed, the origin the passer's position with y 0 and the
// target the receiver's.
void MultiAnim_BuildSimplePassDecision(MOVE_DECISION* out, GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags);
GAME_ACTOR* MultiAnim_GetSpecialReceiver();
int32_t MultiAnim_TestRuleEvent(int32_t a, int32_t b);
int32_t MultiAnim_HasDirectorEvent(int32_t id);
int32_t MultiAnim_CheckShotPossession();
int32_t MultiAnim_SendOnCut(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);

// The back-down's calls into other modules (post_contact.h and the code it
// reaches); no routine fills one yet. Empty, an entry answers as a world
// without that module:
// no reaction slot takes a post, no drill forces a contact outcome (-1), no
// attention record is made, nobody hears of a contact reaction, no tutorial
// drill is active, no playback hand mode is reset,
// no contact slider (0), no controller input is copied, no contact level is
// noted, no assignment move is requested, no defender idle mask, nobody
// guards a moving handler, no nearby players are gathered, every post
// defence classifies as class 0, no post-defence state is entered and no
// back-down end reaches the director.
struct MULTIANIM_BACKDOWN_SEAMS {
  void (*Ball_PostToSlot12)(GAME_ACTOR* actor, const void* record, int32_t kind);
  // The running drill's forced outcome (0, 1, 3, 4), or -1 for none.
  int32_t (*Rules_GetDrillContactOutcome)();
  const void* (*CourtEval_PrepareAttention)(GAME_ACTOR* actor, int32_t kind);
  void (*CourtEval_NotifyContactReaction)(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t level);
  // The tutorial drill object: present, active and running; its contact
  // notification and its level note.
  int32_t (*GameType_IsTutorialDrillActive)();
  void (*GameType_NotifyDrillContact)(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t slot);
  void (*GameType_NoteDrillContactLevel)(int32_t level);
  void (*Anim_ResetActorPlayback)(GAME_ACTOR* actor, int32_t hand_mode);
  // The slider of index 0 or 1, -1..1.
  float (*GameMode_GetContactSlider)(int32_t index);
  void (*Actor_CopyControllerInput)(GAME_ACTOR* actor);
  void (*Player_NoteContactLevel)(GAME_ACTOR* actor, int32_t level);
  // 1 when the actor's assignment asks for a move, with its target actor,
  // point and kind.
  int32_t (*Player_IsAssignmentMoveRequested)(GAME_ACTOR* actor, GAME_ACTOR** target, float point[4], int32_t* kind);
  int32_t (*Rules_IsGuardingMovingHandler)(GAME_ACTOR* actor, int32_t flag);
  // Up to max team-mates of the player within the radius, positions t s ahead.
  int32_t (*Behavior_GatherNearbyPlayers)(GAME_ACTOR* player, float radius, float t, GAME_ACTOR** out, int32_t max);
  int32_t (*Behavior_ClassifyPostDefence)(GAME_ACTOR* post, GAME_ACTOR* defender, GAME_ACTOR* const* list,
                                          int32_t count);
  void (*TeamAI_EnterDefenceState)(GAME_ACTOR* defender, GAME_ACTOR* post);
  // DIRECTOR_EVENT_BACKDOWN_END for the post player leaving his state.
  void (*Presentation_PostBackdownEndEvent)(GAME_ACTOR* post);
};
// Copied; null empties every entry.
void MultiAnim_SetBackDownSeams(const MULTIANIM_BACKDOWN_SEAMS* seams);
const MULTIANIM_BACKDOWN_SEAMS& MultiAnim_GetBackDownSeams();
void MultiAnim_MarkFootEvent(GAME_ACTOR* actor);
int32_t MultiAnim_GetSlotFacingOffset(const GAME_ACTOR* actor);
int32_t MultiAnim_MatchFollowUpRow(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                   const MULTIANIM_FOLLOW_UP_ROW* rows, int32_t count, uint32_t mask, uint32_t value);
void MultiAnim_StartFollowUpPair(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                 const MULTIANIM_FOLLOW_UP_ROW* row);
void MultiAnim_StartFollowUpSingle(GAME_ACTOR* actor, MULTIANIM_FOLLOW_UP_REQUEST* request,
                                   const MULTIANIM_FOLLOW_UP_ROW* row);
void MultiAnim_NoteActorAction(GAME_ACTOR* actor);
int32_t MultiAnim_GetParticipantVector(const ANIM_CLIP* animation, int32_t index, float out[4]);
// The ball's position 0 when not predicted (then the ball's own).
int32_t MultiAnim_PredictBall(float t, float out_position[4]);
float MultiAnim_GetReachHeight(const GAME_ACTOR* actor);
void MultiAnim_TryChaseLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode);
int32_t MultiAnim_IsScriptStateDone(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateGatherer(GAME_ACTOR* actor);
void MultiAnim_FinishGatherer(GAME_ACTOR* actor, const ANIM_CLIP* ended);
// The inbound pass's rules entries (the table's last block).
int32_t MultiAnim_IsInboundFlagSet();
int32_t MultiAnim_AcceptInbound(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t MultiAnim_CheckReceiverPass(GAME_ACTOR* receiver, GAME_ACTOR* passer);
// The paired start; a failed one is cleaned up before 0 is returned.
int32_t MultiAnim_StartInboundPair(GAME_ACTOR* passer, GAME_ACTOR* receiver);
const BEHAVIOR_DESC* MultiAnim_GetLobCatchRow();
int32_t MultiAnim_PassesPassStateTest(const GAME_ACTOR* actor);
