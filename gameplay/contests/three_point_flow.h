// The three-point contest (play type 4, variant 1): up to four contestants
// shoot in turn from five racks of five balls around the arc, each ball 1
// point and the first of every rack (the money ball) 2; a turn lasts at
// most 60 s. Rounds, elimination and the winner follow the dunk contest's
// rules. A numbered-state machine of twelve states driven by a constant
// timing table; the per-frame step that runs it is the court evaluation's
// (courteval/contests/three_point_update.h).
//
// The contestants are table 1 of the contest record's entrant tables
// (courteval/contests/contest_queries.h). Ball i of the list belongs to rack i / 5,
// slot i mod 5.
//
// Built: the flow with its timing, rounds, turn order and control
// hand-over, the racks, the ball events and queries, the shooters' wait,
// walk to the rack, shooting, stand-by and reaction, the burst and rhythm
// meters with their drawing, the home side's rebounders and rack runners,
// the shot timing of the rack block and the rack scenes with their colours
// and palettes (through THREE_POINT_RACK_SERVICES). Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "gameplay/contests/dunk_contest_flow.h"

struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t THREE_POINT_STATES = 12;
constexpr int32_t THREE_POINT_ENTRANT_TABLE = 1;
constexpr int32_t THREE_POINT_RACKS = 5;
constexpr int32_t THREE_POINT_RACK_BALLS = 5;
constexpr int32_t THREE_POINT_POSITIVE_FROM = 16;

enum THREE_POINT_STATE : int32_t {
  THREE_POINT_STATE_IDLE = 0,
  THREE_POINT_STATE_CONTEST_START = 1,
  THREE_POINT_STATE_ROUND_START = 2,
  THREE_POINT_STATE_NEXT_SHOOTER = 3,
  THREE_POINT_STATE_PLACED = 4,
  THREE_POINT_STATE_READY = 5,
  THREE_POINT_STATE_SHOOTING = 6,
  THREE_POINT_STATE_REACTION = 7,
  THREE_POINT_STATE_STEP_ASIDE = 8,
  THREE_POINT_STATE_ROUND_END = 9,
  THREE_POINT_STATE_WINNER = 10,
  THREE_POINT_STATE_LEAVE = 11,
};

using ThreePointStateTiming = DunkStateTiming;
extern const ThreePointStateTiming THREE_POINT_STATE_TIMING[THREE_POINT_STATES];

struct ThreePointFlow {
  int32_t state;
  float time_in_state;
  GAME_ACTOR* shooter;
  GAME_BALL* ball_cursor;  // the next ball to shoot
  int32_t best_so_far;     // the best round points of this round's earlier shooters; -1 none
};

int32_t GameType_IsThreePointContest();
ThreePointFlow* GameType_GetThreePointFlow();
ContestEntry* GameType_GetThreePointEntries();
// Hears every state the flow enters; null stops it.
void GameType_SetThreePointStateTrace(void (*trace)(int32_t state));

// Match start: the flow cleared to state 0; in a three-point contest slot
// i (below the contestant count) takes the away side's court-slot i + 1
// player and his contest user (one outside 0..9 is none).
void GameType_ResetThreePointContest();
// As the dunk contest's: in the three-point contest the action, the state
// event and one step without time; elsewhere the state is only kept.
void GameType_EnterThreePointState(int32_t state, int32_t argument = 0);
void GameType_AdvanceThreePointState();
// Every ball on its rack spot at rest, turned at random, no holder; only
// rack 0's balls in play (flag 0x20000 clear).
void GameType_RackBalls();
// The round's set-up: the racks, the home side's rebounders (slots 1..3)
// and rack runners (4 and 5), the shooters waiting.
void GameType_StartThreePointRound();
void GameType_EndThreePointRound();
// Ball events: 1 released, 2 shot taken, 3 shot ended, any other a ball the
// shooter takes.
void GameType_OnThreePointBallEvent(GAME_ACTOR* actor, GAME_BALL* ball, int32_t event);
// The reaction kind after a turn: the round's first shooter 0 below 16
// points and 2 from 16; a later one 1 below the best so far, else 2.
int32_t GameType_ChooseShooterReaction(int32_t points, int32_t best_so_far);

int32_t GameType_IsMoneyBall(const GAME_BALL* ball);
int32_t GameType_GetRackSlot(const GAME_BALL* ball);   // -1 for none
int32_t GameType_GetRackIndex(const GAME_BALL* ball);  // -1 for none
int32_t GameType_GetBallPoints(const GAME_BALL* ball);  // 2 money ball, 1 other, 0 none
int32_t GameType_GetThreePointState();
float GameType_GetThreePointTime();
GAME_ACTOR* GameType_GetThreePointShooter();
float GameType_GetThreePointStateTimeLeft();
// The player of the n-th entry still in; null past the end.
PLAYERDATA* GameType_GetActiveShooter(int32_t n);

extern const BEHAVIOR_DESC GameType_ShooterWait;
extern const BEHAVIOR_DESC GameType_ShooterStandBy;
// Holds the animation state while the shooter walks to the rack of the
// ball cursor (speed 0.5, tolerance 60.96); a shooter off his feet asks his
// controller for move 150 instead. Pops on arrival.
extern const BEHAVIOR_DESC GameType_ShooterWalkToRack;

// The rhythm meter of a human shooter: a ring of three grab intervals. The
// first grab after reaching a rack only stores its time; a later grab
// stores its interval x, and from the fourth interval on scores
// 0.75 - 5 |x - m| (m the ring's mean, limited to -0.5 .. 0.75) into the
// running value, which never goes below 0.
struct ThreePointRhythm {
  float ring[3];
  int32_t index;
  int32_t samples;
  float last_time;
  float last_score;
  float value;
  int32_t first_sample;  // the next grab only stores its time
  int32_t visible;
};
ThreePointRhythm* GameType_GetRhythm();
void GameType_ResetRhythm();
// The shooter is on his way to a rack: the next grab starts a new interval.
void GameType_ArmRhythm(float now);
void GameType_SampleRhythm(float now);

// The burst meter of a human shooter running between racks: each press of
// button 0x4 adds 1 to the count and 0.25 to the burst (at most 1); the
// twelfth turns auto-grab on. The blink is on for 0.2 s from each due time
// and due again 0.2 s later.
struct ThreePointBurst {
  int32_t armed;
  int32_t count;
  float burst;
  int32_t auto_grab;
  float blink_due;
  float blink_time;
  int32_t blink_on;
  float anchor[4];  // the shooter's position raised 121.92
};
ThreePointBurst* GameType_GetBurst();
// Armed on first use at the shooter's position.
void GameType_ArmBurst(const GAME_ACTOR* shooter, float now);
void GameType_PressBurst();
void GameType_StepBurstBlink(float now, float frame_time);

// The shooter's tuning (distances in cm, times in s).
struct ThreePointShootTuning {
  float at_rack;        // 36.576: at the rack
  float leave;          // 182.88: off the rack, the burst meter runs
  float near;           // 91.44: a rack ball within it may be reserved
  float approach;       // 249.936: the approach band's outer edge
  float approach_rate;  // 1.3
  int32_t auto_grab;    // 0
  float grab_delay[2];     // 0.02 .. 0.08
  float release_delay[2];  // 0.02 .. 0.08
  float blink_period;      // 0.2
  float burst_step;        // 0.25
  float blink_length;      // 0.2
  float meter[4];          // x0 300, x1 340, y0 100, y1 200
  float meter_full;        // 5
};
extern const ThreePointShootTuning THREE_POINT_SHOOT_TUNING;

// The shooter at his racks: walks to the rack of the ball cursor (the
// burst meter running for a human between racks), reserves the rack ball
// nearest it, takes the cursor ball off the rack (a human on button 0x100
// or 0x200, a computer after 0.02 to 0.08 s), and shoots it with move 17
// (a human on his shot input, a computer after another short delay). Only rack r's balls are in play while he shoots from it.
extern const BEHAVIOR_DESC GameType_ShooterShoot;
// Home slots 1 to 3: chase the balls of their AI mask, return to their
// spots, and hand a ball to the slot-4 rack runner.
extern const BEHAVIOR_DESC GameType_Rebounder;
// Home slots 4 and 5: rack the balls they hold toward the rack spot and
// stand on their own spots facing the basket.
extern const BEHAVIOR_DESC GameType_RackRunner;
// 1 while the actor's shooting behaviour counts him at his rack.
int32_t GameType_IsShooterAtRack(GAME_ACTOR* actor);
// The shooter's behaviour pushed fresh (not at a rack, no timer, nothing
// reserved); a helper's pushed with his place as his spot.
void GameType_PushShooterShoot(GAME_ACTOR* shooter);
void GameType_PushContestHelper(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
// Rack r's balls in play (flag 0x20000 clear), every other rack's out.
void GameType_MarkRackInPlay(int32_t rack);
// The racking clip of a held ball toward the rack spot.
void GameType_PlayRackBall(GAME_ACTOR* actor, GAME_BALL* ball, const float spot[4]);

// The burst meter's button icon (while armed and blinking) at its anchor,
// and the rhythm meter's frame and bar (while visible) in the GUI view.
void GameType_DrawShooterMeters();

// The rack block's shot timing that the court evaluation grades a human's
// release by.
struct ThreePointShotTiming {
  float result;  // FLT_MAX at a shot's start, 0.8 once released
  float start;
  float target_release;  // the start + the time of event 19 (else the clip's length)
  float release;         // -1 until released
  int32_t armed;
  int32_t button;  // the shooter's user held button bit 8 at the start
};
constexpr int32_t THREE_POINT_PALETTE_WORDS = 16;
// The rack scenes of the shipped content: the rack and the money-ball rack,
// each a scene, its palette part and a second model, and the parts that
// give the five racks' colours.
constexpr uint32_t THREE_POINT_RACK_SCENE = "kz_contest_rack"_kzhash;
constexpr uint32_t THREE_POINT_RACK_PALETTE_PART = "kz_contest_rack_palette"_kzhash;
constexpr uint32_t THREE_POINT_RACK_SECOND_MODEL = "kz_contest_rack_stand"_kzhash;
constexpr uint32_t THREE_POINT_MONEY_RACK_SCENE = "kz_contest_money_rack"_kzhash;
constexpr uint32_t THREE_POINT_MONEY_RACK_PALETTE_PART = "kz_contest_money_rack_palette"_kzhash;
constexpr uint32_t THREE_POINT_MONEY_RACK_SECOND_MODEL = "kz_contest_money_rack_stand"_kzhash;
extern const uint32_t THREE_POINT_RACK_COLOUR_PARTS[THREE_POINT_RACKS];
struct ThreePointRackScene {
  void* scene;
  void* palette_part;
  void* second_model;
};
struct ThreePointRackBlock {
  int32_t set_up;
  ThreePointShotTiming timing;
  ThreePointRackScene racks;
  ThreePointRackScene money;
  float colours[THREE_POINT_RACKS][4];  // w = 1
  uint32_t palettes[THREE_POINT_RACKS][THREE_POINT_PALETTE_WORDS];
  uint32_t money_palette[THREE_POINT_PALETTE_WORDS];
};
ThreePointRackBlock* GameType_GetRackBlock();
// The court evaluation's contest set-up marks the block set up; the match
// end releases the palettes and clears it.
void GameType_SetRackBlockReady();
void GameType_ReleaseRackScenes();

// What the rack scenes ask of the resources and the renderer; a null entry
// finds nothing and hands nothing on (the scenes stay disabled).
struct THREE_POINT_RACK_SERVICES {
  // A resource of the contest by name hash; null when none.
  void* (*Resource_Find)(uint32_t name_hash);
  // The colour of a scene's part (1 when the part exists).
  int32_t (*Gfx_GetScenePartColour)(void* scene, uint32_t part_hash, float out[4]);
  // A palette copied into the part instance n of a scene's palette part,
  // a part's palette handed to the renderer, and a palette let go.
  void (*Gfx_SetPartInstancePalette)(void* scene, void* part, int32_t instance, const uint32_t* palette);
  void (*Gfx_SubmitPartPalette)(void* part, int32_t instance, const uint32_t* palette);
  void (*Gfx_ReleasePalette)(const uint32_t* palette);
};
void GameType_SetRackServices(const THREE_POINT_RACK_SERVICES* services);  // copied; null: none
const THREE_POINT_RACK_SERVICES& GameType_GetRackServices();
// At the contest's set-up: both rack scenes fetched and each rack's colour
// taken from its part (none: white); each rack's palette is its colour and
// the money rack's the money scene's part colour, packed.
void GameType_LoadRackScenes();
// Each rack's palette into the rack scene's part instance, the money
// rack's into its scene's.
void GameType_ApplyRackPalettes();
// Nothing while the rack scene is missing (disabled); else every part's
// palette to the renderer.
void GameType_SubmitRackPalettes();
// While the block is set up: stage 0 applies, stage 1 submits (both answer
// 0); any other stage n answers n - 1.
int32_t GameType_StepRackStage(int32_t stage);
// The colour of the ball's rack (index / 5); white for none.
void GameType_GetBallRackColour(float out[4], const GAME_BALL* ball);
// A human shooter's shot clip starts (while the block is set up).
void GameType_StartShotTiming(GAME_ACTOR* actor);
// The release: now when an actor is given; the result becomes 0.8.
void GameType_MarkShotRelease(GAME_ACTOR* actor);
