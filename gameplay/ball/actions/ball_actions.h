// The ball actions that animation events mark: when playback crosses event
// 18, 19, 20, 21, 41, 57, 96, 103 or 104 of a clip, its handler looks at the
// category of the actor's state and the clip's flag word (word C, the word
// the animation player keeps as its first word) and tosses, hands off,
// passes, shoots, catches or grabs the ball, or ends a contact. The words
// the actions read of the actor's state are BALL_ACTION_WORDS, a view of
// the state's parameter block past the shot state's own words. Services
// that are not in the program come through ball_action_seams.h. Main
// thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct ANIM_EVENT;
struct ANIM_CLIP;

// Clip flag-word bits the handlers test.
constexpr uint32_t BALL_CLIP_PASS_RELEASE = 0x400u;      // event 18 pass, event 41 drift stop
constexpr uint32_t BALL_CLIP_JUMP_SHOT = 0x1000u;
constexpr uint32_t BALL_CLIP_SHOT_AT_EVENT = 0x2000u;
constexpr uint32_t BALL_CLIP_DUNK = 0x4000u;
constexpr uint32_t BALL_CLIP_JUMP_BALL_TOSS = 0x40000u;
constexpr uint32_t BALL_CLIP_CONTACT_CLEAN_UP = 0x400000u;
constexpr uint32_t BALL_CLIP_FREE_THROW = 0x8000000u;
constexpr uint32_t BALL_CLIP_AIRBORNE_RELEASES = 0x2000e000u;

// The AI hold masks.
constexpr uint32_t BALL_HOLD_ALL = 0xffffffffu;
constexpr uint32_t BALL_HOLD_NO_REACH = 0x7fffffffu;
constexpr uint32_t BALL_HOLD_HANDS = 0x186000u;

// The words of the actor's state the ball actions read and write; the
// code that starts those states fills them (zero: nothing forced, no
// partner, timing 0). The shot flag word and the contest flag are the
// shot chooser's words (ANIM_SHOT_WORDS: words 32 and 15), not these.
struct BALL_ACTION_WORDS {
  GAME_ACTOR* partner;       // the multi-actor partner (hand-off, dunk reaction)
  GAME_ACTOR* opponent;      // categories 0x1c and 0x38: the action's opponent
  GAME_BALL* noted_ball;     // the jump shot's, the intro partner's, the knocked-loose one
  GAME_BALL* script_ball;    // the script state's
  GAME_ACTOR* contact_target;
  float foul_probability;    // category 0x38
  float contact_timer_time;
  float release_quality;
  float quality_weight;
  float timing;              // the state's timing value
  float last_contest_time;
  float arc_scale;
  float graded[6];
  float dunk_margin;
  float contact_timing;
  float sideline_correction[5];  // offset, 0, 0, start, end
  uint32_t style_flags;      // bit 4: the alternative launch family
  uint32_t move_flags;       // category 0x0d's move record: 0x8000 a catching block, 0x4 narrow hands
  uint32_t catch_flags;      // bit 2: regain the noted ball
  uint32_t save_flags;       // category 0x13: 0x1000 narrow turn, 0x2000 left, 0x4000 right
  int16_t contest_count;
  int16_t kind_word;
  int16_t arc_word;          // the arc kind
  int16_t post_shot_type;    // 0: none
  int16_t shot_type;
  int16_t move_kind;
  int16_t contact_word;
  uint8_t contact_timer_on;
  uint8_t jump_shot_guard;
  uint8_t forced_grade;      // 1 forces grade 5
  uint8_t post_choice;       // set: the post chance, else the jump-shot chance
  uint8_t contested_release;
  uint8_t bank_noted;
  uint8_t reached;
  uint8_t first_reach;
  uint8_t out_of_bounds;     // category 0x13
};
BALL_ACTION_WORDS* Ball_GetActionWords(GAME_ACTOR* actor);

// The actor's ball: the first ball of its attachment list; null none.
GAME_BALL* Ball_GetActorBall(const GAME_ACTOR* actor);
// The flag word of the actor's current clip (its animation player's).
uint32_t Ball_GetActorClipFlags(const GAME_ACTOR* actor);
// The ball's velocity (cm/s) with its metre copy and momentum, and its
// position with the model copy, written into the kinematic state too.
void Ball_SetActionVelocity(GAME_BALL* ball, const float velocity[4]);
void Ball_PlaceActionBall(GAME_BALL* ball, const float position[4]);
// Kind 8 until 2/15 s from now, with the mask.
void Ball_SetAiHold(GAME_ACTOR* actor, uint32_t mask);
// The shot launch by role: launch flags (bit 0 bank; 0x2, 0x8, 0x10 and
// 0x80 the release families, free throw and second event), grade, shooter,
// ball, side (+1 or -1: the basket aimed at), make chance, arc kind.
void Ball_LaunchShotByRole(uint32_t flags, int32_t grade, GAME_ACTOR* shooter, GAME_BALL* ball, float side,
                           float chance, int32_t arc);
// While no dunk flight is given, a dunk flies as a shot whose outcome the
// draw already decided (made: the shot code's make flag, from over the rim;
// missed: from outside the hoop's column, thrown off the rim when the
// search finds no missing flight).
void Ball_LaunchDunkAsShot(GAME_ACTOR* actor, GAME_BALL* ball, float side, int32_t made);
// The side (+1 or -1) of the basket the actor's team attacks; of the
// offence's.
float Ball_GetAttackSide(const GAME_ACTOR* actor);
float Ball_GetOffenceSide();
// The court evaluation's notice of a released shot with its values.
void Ball_NoteShotReleased(GAME_BALL* ball, GAME_ACTOR* actor, float chance, int32_t grade, float a, float b, float c,
                           int32_t flag);
// The arc kind and grade the last launch by role was given.
void Ball_GetLastLaunchRole(uint32_t* flags, int32_t* grade, int32_t* arc, float* chance);

void Ball_OnAnimEvent18(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent19(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent20(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent21(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent41(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent57(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent96(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent103(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);
void Ball_OnAnimEvent104(const ANIM_EVENT* event, const ANIM_CLIP* clip, GAME_ACTOR* actor);

void Ball_TossJumpBall(GAME_ACTOR* actor);
void Ball_PassToIntroPartner(GAME_ACTOR* actor);
void Ball_ShootIntroBall(GAME_ACTOR* actor);
void Ball_GiveIntroBallOnCatch(GAME_ACTOR* actor);
void Ball_HandOffToPartner(GAME_ACTOR* actor);
void Ball_ReleaseCategory50Shot(GAME_ACTOR* actor);
void Ball_ReleaseLowChanceShot(GAME_ACTOR* actor);
void Ball_ReleaseJumpShot(GAME_ACTOR* actor);
void Ball_LaunchJumpShot(GAME_ACTOR* actor, const float value[6], int32_t grade);
void Ball_RegainNotedBall(GAME_ACTOR* actor);
void Ball_CheckContactFoul(GAME_ACTOR* holder, GAME_ACTOR* target);
