// The dead-ball flow: between the moment play stops and the moment it
// starts again, due substitutions are carried out, every player's
// behaviour stack is emptied (a pinned top entry is kept with its
// parameters), each player is sent to his restart spot, and the game state
// moves on to the inbound (8) or the free throws (14); and the return from
// the super-sim to live play.
//
// What the flow asks of the layers above gameplay (presentation events,
// replay highlights, the play transition, camera, arena ambience, team
// statistics, the super-sim's outcome, telemetry and the match records'
// player flags) comes through PLAYER_DEAD_BALL_SERVICES; a null entry
// answers as a world without it (no event, 0 for values, end state 0, the
// home side in possession). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;

struct PLAYER_DEAD_BALL_SERVICES {
  void (*post_free_throw_warp_event)();
  void (*close_highlight_entries)(int32_t flag);
  void (*start_play_transition)();
  void (*set_camera_focus_hint)(int32_t attack_direction);
  int32_t (*is_ambience_overridden)();
  void (*set_ambience_mode)(int32_t mode);
  float (*team_stat)(int32_t side, int32_t stat_id, int32_t scope, int32_t extra);
  int32_t (*super_sim_away_in_possession)();
  int32_t (*super_sim_end_state)();  // 0..5
  int32_t (*is_telemetry_recording)();
  void (*count_coach_dunk)();  // the telemetry record's coach-dunk byte
  // The flag word of the player's match record (bit 17: may play in play
  // type 8); null: no play-type-8 test.
  uint32_t (*match_player_flags)(const PLAYERDATA* player);
};
// The table is copied; null restores the empty world.
void Player_SetDeadBallServices(const PLAYER_DEAD_BALL_SERVICES* services);
const PLAYER_DEAD_BALL_SERVICES* Player_GetDeadBallServices();
// The play transition through the table.
void Player_StartPlayTransition();

// Per frame from the game-state frame: nothing in play types 4 and 5,
// without a bench or while the career scene hides it; the practice
// substitutions in play type 3 with option 1, 2 or 4; else the team AI's
// stoppage substitutions.
void Player_UpdateDeadBallFlow();

// The players' set-up for a restart (inbound or free throws). The
// transition flag starts the play transition (so does a warped restart).
// During a drill in a stage other than 0 and 6 nobody is sent anywhere.
void Rules_SetUpInbound(int32_t start_transition);

// The first player (player-list order) who fouled out, is hurt in the
// game (injury state other than 0 and 3) or, in play type 8, may not play:
// his side's pending substitutions are applied and carried out. Always
// ends with the restart set-up.
void Player_CheckForcedSubstitutions();

// The end action of the dead-ball sequences of fouls and stoppages.
void Rules_EndDeadBallForInbound();
// Its free throws (game state 14) for the rules' restart actor: the ball
// goes to his side, the substitution window opens, forced substitutions
// and the restart set-up run (every other player to the spot of his code:
// the lane and the places behind the line), then the free-throw start.
void Player_SetUpFreeThrows();
// 1 while a sequence runs whose end action is Rules_EndDeadBallForInbound.
int32_t Player_IsInboundEndPending();

// Live play again after the super-sim: state 0, the stacks reset, the
// pending substitutions carried out, the offence from the super-sim, a
// restart spot for it, game state 8, and the gameplay step's capture
// release pending.
void Player_ResumeAfterSuperSim();
