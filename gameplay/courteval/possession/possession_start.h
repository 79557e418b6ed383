// The start of a possession and the placement for an inbound. When a team
// gains the ball its possession starts: the focus player is picked, its
// offence phase reset, and the possession opens with a press-break call
// (a backcourt inbound of a five-a-side offence against a defence whose
// scheme flags have bit 0x20), the coach's or a set call, or the AI's
// set-play choice (leaning on the end-of-game rule: kind 33 when level or
// behind in the last 150 s of the fourth period or later); then the set-play
// runner starts and, with a placement pending, everybody is placed for the
// inbound and the presentation handed back to gameplay (camera source tag
// "evt_game"). The defence's reset and the defenders' resume after a change
// of holder are here too. The placement puts the inbounding side at its set-up spots,
// the defence at its scheme's spots, everybody facing the ball, and the
// inbounder 365.76 cm along the boundary from the spot holding the ball and
// facing into the court.
//
// The set-play calls, the team's default play kind, the users' play-call
// options, the focus pick, the play-state reset, the set-play runner, the
// game events, overlays and camera and the animation states of the
// placement belong to code not written here, asked through named entries
// (COURTEVAL_POSSESSION_SERVICES). Unset, each answers as its empty world:
// no call is valid, pending or chosen, no auto play or play of a kind is
// found, the default play kind is 0, a user's team calls no plays, nothing
// starts or is raised, hidden or reset, the placed actors keep their
// animation states, and a holder keeps his stack at the resume. A trace (null: off) hears the name of each step of the
// possession start. Draws come from the game generator: one for the AI
// play chance. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr float COURTEVAL_INBOUNDER_OFFSET = 365.76f;
constexpr int32_t COURTEVAL_LAST_SHOT_PLAY_KIND = 33;
constexpr uint32_t COURTEVAL_PRESS_BREAK_FLAG = 0x20u;
constexpr int32_t COURTEVAL_PLACEMENT_EVENT = 199;

struct COURTEVAL_POSSESSION_SERVICES {
  // The actor core's set-play calls.
  void (*Actor_PickPossessionFocus)(TEAM_GAME_RECORD* team);
  void (*Actor_ResetPlayState)(TEAM_GAME_RECORD* team);
  int32_t (*Actor_IsPlayCallPending)(TEAM_GAME_RECORD* team);
  uint32_t (*current_call)(TEAM_GAME_RECORD* team);
  int32_t (*is_call_valid)(uint32_t call);
  void (*Actor_StartSetPlayRestricted)();
  void (*start_set_play)(TEAM_GAME_RECORD* team);
  void (*Actor_UpdateSetPlayState)(TEAM_GAME_RECORD* team);
  // The ball and set-play code's choices (0 none).
  uint32_t (*Ball_ChooseSetCall)(TEAM_GAME_RECORD* team);
  uint32_t (*Ball_ChooseAutoPlay)(TEAM_GAME_RECORD* team);
  uint32_t (*Ball_FindPlayOfKind)(TEAM_GAME_RECORD* team, int32_t late_game);
  uint32_t (*Ball_GetPlayByKind)(uint32_t entry, int32_t kind);
  // The player models' default play kind of a team.
  int32_t (*PlayerModel_GetTeamPlayKind)(int32_t team_index);
  // The shell's play-call option of a team, and the career mode's side
  // rule (1: no AI play for the team).
  int32_t (*Main_TeamCallsPlays)(int32_t team_index);
  int32_t (*career_blocks_plays)(TEAM_GAME_RECORD* team);
  // The presentation's hand-back after the placement.
  void (*raise_game_event)(int32_t event);
  void (*hide_overlays)();
  void (*reset_camera)(const char* source, int32_t line);
  void (*Camera_SetBlendTime)(float seconds);
  void (*start_play_transition)();
  // The animation side of the placement: the inbounder's hold-ball and
  // inbound states.
  void (*enter_inbound_state)(GAME_ACTOR* inbounder);
  // The behaviour stack's chase-level clear and its scripted-row test,
  // which the defenders' resume asks of the holder.
  void (*Behavior_PopChase)(GAME_ACTOR* actor);
  int32_t (*has_scripted_entry)(GAME_ACTOR* actor);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetPossessionServices(const COURTEVAL_POSSESSION_SERVICES* services);
const COURTEVAL_POSSESSION_SERVICES* CourtEval_GetPossessionServices();
void CourtEval_SetPossessionTrace(void (*trace)(const char* step));

// quiet non-zero (a restart the game names): the follow-up word is not set.
void CourtEval_StartPossession(TEAM_GAME_RECORD* team, int32_t quiet);
void CourtEval_PlaceForInbound();
// The defence's reset, each frame of live play: its defence frame step,
// its offence phase back to 0, its word 22 cleared while nobody holds the
// ball, and every defender put back on his man.
void CourtEval_ResetDefenceForPossession();
// After the ball changed hands. Held by an on-court player: in live play a
// holder who may not take the ball drops to the chase level, one with a
// scripted row chooses his plan; the defenders (at most five, by their ball
// pressure, highest first) resume their defence, then the defence frame
// step runs. Loose (ball states 0, 2, 7): the offence's and then the
// defence's players try the chase; otherwise the defence's and then the
// offence's players resume their defence.
void CourtEval_ResumeDefenders();
// The inbounder's place: the spot moved 365.76 toward the half-court line
// along a sideline (|x| > 762), else toward the middle along the end line.
void CourtEval_GetInbounderPlace(const float spot[4], float out[4]);
// The AI's play chance over the game clock: 1.0, in the late game (period
// 4 on, margin below 10, clock below 420 s) at most {120, 420 | 1.0, 0.6}.
float CourtEval_GetAiPlayChance(int32_t period, int32_t margin, float clock);
