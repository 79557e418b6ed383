// Each team's defence scheme: its control record (default and assigned
// opponents by court slot, help defenders, the called, current and previous
// scheme) and the 23-row scheme table whose rows carry the hooks the
// machine calls and the flag bits the defence code tests. The change step
// runs the old row's exit and the new row's enter and posts the team
// banner; clear, restore, pick and choose decide which scheme a team plays;
// the game start runs every row's set-up and tear-down once. Main thread
// only.
#pragma once
#include <cstdint>

struct COURTEVAL_GUARD_SPOT;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct TEAMDATA;

constexpr int32_t COURTEVAL_MATCHUP_SLOTS = 6;  // by court slot 1..5; index 0 unused

// The help coordinator's record of a court slot's defender.
struct COURTEVAL_HELP_RECORD {
  GAME_ACTOR* target;
  int32_t kind;    // 0 none, 1 primary candidate on the ball, 2 secondary, 3 other
  int32_t region;  // 0..9
  int32_t word;
  float spot[4];
};

struct TEAM_CONTROL_RECORD {
  COURTEVAL_HELP_RECORD help[5];  // by court slot 1..5
  GAME_ACTOR* default_opponents[COURTEVAL_MATCHUP_SLOTS];
  GAME_ACTOR* assigned_opponents[COURTEVAL_MATCHUP_SLOTS];
  GAME_ACTOR* primary_help;
  GAME_ACTOR* secondary_help;
  GAME_ACTOR* pressure_target;
  // Seconds since the slot's assignment last changed.
  float assignment_times[COURTEVAL_MATCHUP_SLOTS];
  float primary_help_time;
  float secondary_help_time;
  float scheme_entry_time;  // gameplay time the current scheme was entered or cleared
  int32_t called_scheme;    // the coach's last call (0 none)
  int32_t current_scheme;
  int32_t previous_scheme;  // the last restorable scheme left (0 none)
  int32_t slot_words[COURTEVAL_MATCHUP_SLOTS];  // cleared with the assignments
  int32_t help_active;
  int32_t pressure_call_active;
  // The actor core's words: the switch it has pending, the team's player
  // nearest the ball holder and the keep flag of its crash roles.
  int32_t pending_switch[2];
  GAME_ACTOR* claimer;
  int32_t keep_flag;
  // By court slot 1..5: the actor of a special assignment (a trap or a
  // switch; null for plain man-to-man) with its kind, and the slot's
  // pressure value.
  GAME_ACTOR* special_assignments[COURTEVAL_MATCHUP_SLOTS];
  int32_t special_kinds[COURTEVAL_MATCHUP_SLOTS];
  float slot_pressure[COURTEVAL_MATCHUP_SLOTS];
  TEAM_GAME_RECORD* team;  // linked at game start
  // The defence frame step's front-court crossings of the opponent's
  // holder: the plain one and the one made with button 0x4 down.
  int32_t crossing_flags[2];
  int32_t crossing_counts[2];
};

// The record of the team's side; null for a null team.
TEAM_CONTROL_RECORD* CourtEval_GetTeamControl(const TEAM_GAME_RECORD* team);
// Zeroes both records and the process-wide values.
void CourtEval_ResetTeamControls();
// The team of a record: its link, else the team record of its side; null
// for a null record.
TEAM_GAME_RECORD* CourtEval_GetControlTeam(const TEAM_CONTROL_RECORD* control);

// ------------------------------------------------- schemes

enum CONTROL_STATE : int32_t {
  CONTROL_STATE_NONE = 0,
  CONTROL_STATE_MAN = 1,
  CONTROL_STATE_ZONE_1 = 2,
  CONTROL_STATE_ZONE_2 = 3,
  CONTROL_STATE_ZONE_3 = 4,
  CONTROL_STATE_ZONE_4 = 5,
  CONTROL_STATE_ZONE_5 = 6,
  CONTROL_STATE_ZONE_6 = 7,
  CONTROL_STATE_ZONE_7 = 8,
  CONTROL_STATE_ZONE_8 = 9,
  CONTROL_STATE_ZONE_9 = 10,
  CONTROL_STATE_MAN_PRESSURE_1 = 11,
  CONTROL_STATE_MAN_PRESSURE_2 = 12,
  CONTROL_STATE_MAN_PRESSURE_3 = 13,
  CONTROL_STATE_TRAP_1 = 14,
  CONTROL_STATE_TRAP_2 = 15,
  CONTROL_STATE_TRAP_3 = 16,
  CONTROL_STATE_DOUBLE_TEAM = 20,
  CONTROL_STATE_STAND = 21,
  CONTROL_STATE_CHASE_BALL = 22,
};
constexpr int32_t CONTROL_STATE_COUNT = 23;

enum CONTROL_STATE_FLAG : uint32_t {
  CONTROL_STATE_FLAG_FIVE_A_SIDE = 0x001,  // fewer a side: the change resolves to man-to-man
  CONTROL_STATE_FLAG_ANNOUNCE = 0x002,     // entering posts the team banner
  CONTROL_STATE_FLAG_ZONE = 0x004,
  CONTROL_STATE_FLAG_TRAP = 0x008,
  CONTROL_STATE_FLAG_FULL_COURT = 0x010,  // the side's press end time is kept
  CONTROL_STATE_FLAG_DOUBLE_TEAM = 0x040,
  CONTROL_STATE_FLAG_SOFT_DENY = 0x080,
  CONTROL_STATE_FLAG_RESTORABLE = 0x100,  // leaving it remembers it as the previous scheme
  CONTROL_STATE_FLAG_HELP = 0x400,        // help is coordinated (without zone and double team)
};

// One constant scheme row. Absent hooks do nothing; an absent spot hook
// gives the default spot.
struct CONTROL_STATE_DESC {
  uint32_t id_hash;
  uint32_t text_id;  // the team banner's text
  void (*enter)(TEAM_GAME_RECORD* team, int32_t value);
  void (*update)(TEAM_GAME_RECORD* team);
  void (*exit)(TEAM_GAME_RECORD* team, int32_t next);
  int32_t (*spot)(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
  void (*pass)(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4]);
  int32_t value;  // the pressure and trap families' level 1..3, else 0
  uint32_t flags;
};

// The table's rows by scheme index; null outside 0..22.
const CONTROL_STATE_DESC* CourtEval_GetControlStateRow(int32_t scheme);

// The default spot of a scheme without a spot hook: the defender's own
// position with y = 0, x clamped to ±670.56 and z to ±1341.12, flags 0, no
// tag; 1, or 0 (spot untouched) without a defender.
int32_t Actor_GetStandSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The spot of the defender's team's current scheme: its spot hook, else
// the default spot.
int32_t CourtEval_GetSchemeSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);

// The flag word and value of the last scheme entered by either team.
uint32_t CourtEval_CurrentFlags();
int32_t CourtEval_CurrentValue();
// Writes both as the scheme change does; bits no row of the table carries
// (0x20, which the possession start tests) come only this way.
void CourtEval_SetCurrentFlags(uint32_t flags, int32_t value);
// The gameplay time side 0 or 1 last left a full-court scheme; the
// greatest float while it plays one. The rules set both at a restart.
float CourtEval_PressEndTime(int32_t side);
void CourtEval_SetPressEndTime(int32_t side, float time);

// The banner post of the in-game overlays, installed from above; without
// it no banner shows.
struct CONTROL_STATE_SERVICES {
  void (*Overlay_PostTeamBanner)(const TEAMDATA* team, uint32_t text_id, int32_t option);
  // The coach's call record of the team's play state: bit 0 of *coach marks
  // a coach-driven team, *kind 3 and 4 are trap calls; 1 when a call is
  // current.
  int32_t (*Actor_TeamPlayState)(const TEAM_GAME_RECORD* team, int32_t* coach, int32_t* kind, int32_t* scheme);
  // 1 when the side's team-setting override word is 0.
  int32_t (*Main_HasNoSideOverride)(int32_t side);
};
// The table is copied; null restores the world without them.
void CourtEval_SetControlStateServices(const CONTROL_STATE_SERVICES* services);
const CONTROL_STATE_SERVICES& CourtEval_GetControlStateServices();

// Hears every enter, exit and update hook the machine calls, with the
// scheme's index; null stops it.
enum CONTROL_STATE_HOOK : int32_t {
  CONTROL_STATE_HOOK_ENTER = 0,
  CONTROL_STATE_HOOK_EXIT = 1,
  CONTROL_STATE_HOOK_UPDATE = 2,
};
void CourtEval_SetControlStateTrace(void (*trace)(int32_t scheme, int32_t hook));

// The scheme a request lands in: man-to-man in a drill that keeps no
// schemes of its own and in games of other than five a side for the
// five-a-side rows, chase-the-ball where every player guards the ball.
int32_t CourtEval_ResolveControlState(int32_t requested);
// Update hook of the full-court traps: the ball past the press line in the
// offence's front court restores the half-court scheme.
void Actor_EndFullCourtPress(TEAM_GAME_RECORD* team);
// Leaves the current scheme and enters the requested one as the game type
// allows it (a drill, a chase-the-ball game, fewer than five a side); bit 0
// of flags suppresses the banner, banner_option passes to it. Returns the
// scheme entered; 0 for a null team or a request outside 0..22.
int32_t CourtEval_ChangeControlState(TEAM_GAME_RECORD* team, int32_t requested, int32_t banner_option, uint32_t flags);
// Leaves the current scheme without entering another; next goes to its
// exit hook.
void CourtEval_ClearControlState(TEAM_GAME_RECORD* team, int32_t next);
// Back to the remembered scheme after a double team the coach did not
// call, else to the chosen one; returns the scheme entered.
int32_t CourtEval_RestoreControlState(TEAM_GAME_RECORD* team);
// The team's defence request from its play state: bit 0 of *coach a
// coach-driven team, *kind 3 and 4 trap calls, *scheme the requested one;
// all 0 and 0 returned without a current call.
int32_t CourtEval_GetDefenceRequest(const TEAM_GAME_RECORD* team, int32_t* coach, int32_t* kind, int32_t* scheme);
// 1 while the side's team-setting override word is 0 (or nobody answers).
int32_t CourtEval_HasNoSideOverride(const TEAM_GAME_RECORD* team);
// Chooses and enters the scheme of a team that starts to defend.
void CourtEval_PickControlState(TEAM_GAME_RECORD* team);
// The scheme the team should play; changes nothing.
int32_t CourtEval_ChooseControlState(TEAM_GAME_RECORD* team);
// A pressure call on the target (null: the team's first player's spot).
void CourtEval_StartPressureCall(TEAM_GAME_RECORD* team, GAME_ACTOR* target);
// Game start: both records zeroed and linked, default matchups, every
// row's enter and exit once in index order, matchups reset.
void CourtEval_StartControlStates();
// The defending team runs the update hook of the scheme (the defence frame
// step passes the one current when the step began: a switch made during
// the step waits for the next frame's update).
void CourtEval_UpdateControlState(TEAM_GAME_RECORD* team, int32_t scheme);
// The pass hook of the passer's opponents' scheme.
void CourtEval_NotifyPass(GAME_ACTOR* passer, GAME_ACTOR* receiver, const float target[4]);

int32_t CourtEval_GetControlState(const TEAM_GAME_RECORD* team);
uint32_t CourtEval_GetControlStateText(int32_t scheme);
int32_t CourtEval_IsFullCourtState(int32_t scheme);
int32_t CourtEval_IsZoneState(int32_t scheme);
int32_t CourtEval_IsRestorableState(int32_t scheme);
// The chase target while the defence plays the double team; null else.
GAME_ACTOR* CourtEval_GetDoubleTeamTarget();

// ------------------------------------------------- the chase-the-ball rows

void CourtEval_EnterChaseBall(TEAM_GAME_RECORD* team, int32_t value);
void CourtEval_UpdateChaseBall(TEAM_GAME_RECORD* team);
// Every defender but the target guards the target; slot s's chase offset
// becomes (s - 1) * 213.36.
void CourtEval_AimAllAtTarget(TEAM_GAME_RECORD* team);
// Spot hook of the chase-the-ball row: the spot against the chase target,
// or the defender's own position while there is none.
int32_t CourtEval_GetChaseSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The man-to-man spot against the target moved toward the attacked basket by
// the defender's slot offset (never past it) and clamped to the court; with
// the pick-up bit set, the first other player nearer to the spot (the offset
// counted twice against him) takes the pick-up: the bit is cleared and he is
// returned, else none.
GAME_ACTOR* CourtEval_GetChaseTargetSpot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR* target);
GAME_ACTOR* CourtEval_GetChaseTarget();
float CourtEval_GetChaseOffset(int32_t court_slot);

// After a behaviour changes what the actor does: outside game state 2 his
// collision radii are refreshed, the rules' shot-attempt flag and his
// move-bit group cleared, every player's hand-over words reset, and an
// on-court player with a team and a mode other than 6 gets his mode back:
// on the offence 5 at free throws with other than one left, 3 when every
// player guards the ball, else 1; on the defence the default mode.
void CourtEval_ResetControlState(GAME_ACTOR* actor);

// ------------------------------------------------- matchups

// The default opponent of the defender's slot; null outside slots 1..5.
GAME_ACTOR* CourtEval_GetDefaultOpponent(const GAME_ACTOR* defender);
// Sets the defender's assigned opponent; returns his slot when it changed
// (the slot's assignment time zeroed), else 0.
int32_t CourtEval_AssignOpponent(GAME_ACTOR* defender, GAME_ACTOR* opponent);
// The defender takes the attacker: the attacker's previous defender lets go
// (his entry and its timer cleared); on a change the defender's help switch
// time is stamped and his entry's timer restarts at 0; his slot is marked
// taken (covered). Nothing for a defender outside slots 1..5 or without a
// team.
void CourtEval_TakeAssignment(GAME_ACTOR* attacker, GAME_ACTOR* defender);
// The post-up switch: with swap set the attacker's previous defender takes
// the defender's former man, else as CourtEval_TakeAssignment.
void Actor_TakeMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker, int32_t swap);
// The gap of defender A to opponent B: both moved ahead by their
// velocities for min(look_ahead, 1) s, p their distance and dA, dB their
// distances to the attacked basket: p + (dA - dB) x (1 + weight). 0 for a
// missing actor.
float CourtEval_GetGuardGap(const GAME_ACTOR* defender, const GAME_ACTOR* opponent, float look_ahead, float weight);
// The opposing player whose entry in its team's table is the actor; null none.
GAME_ACTOR* Player_FindMatchedOpponent(const GAME_ACTOR* actor);
// 0..2: how well the two players' positions match (court-slot, primary and
// secondary positions, the best of nine pairs).
int32_t CourtEval_GetPositionMatchFit(const GAME_ACTOR* defender, const GAME_ACTOR* opponent);
