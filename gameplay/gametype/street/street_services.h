// What the street games (half-court and legends games, the ladder battle
// and 21) ask of the rules, the ball, the presentation, the audio layer
// and the front end. The rules' own entries that exist are filled in by
// default (dead ball, end of game, the two scores), with the winners'
// end-of-game greetings and the intro pose groups (filled from the street
// intro table, ready once their clips are loaded, started, ended); every
// other entry is null until its subsystem installs it, and a null entry
// does nothing: an idle announcement queue, a clear wait-for-input flag, no
// button pressed, a pose group that is ready at once.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/reactions/intro_poses.h"

struct GAME_ACTOR;

// A multi-actor animation group: the intro poses' group.
using GAMETYPE_POSE_GROUP = INTRO_POSE_GROUP;

// The game events the street games raise; the presentation maps them.
enum STREET_GAME_EVENT : int32_t {
  STREET_EVENT_BEGIN_EVENT_INTRO = 1,
  STREET_EVENT_GAME_START,
  STREET_EVENT_END_EVENT,
  STREET_EVENT_BEGIN_USER_PLAYER_INTRO,
  STREET_EVENT_BEGIN_PLAYER_INTRO,
  STREET_EVENT_START_OF_LADDER_BATTLE_RUNG,
  STREET_EVENT_END_OF_LADDER_BATTLE_RUNG,
  STREET_EVENT_21_SHOT_FOR_BALL_MADE,
  STREET_EVENT_21_SHOT_FOR_BALL_MISSED,
  STREET_EVENT_MISSED_SHOT,
  STREET_EVENT_SHOT_MADE,
  STREET_EVENT_MISSED_FREE_THROW,
};

struct GAMETYPE_STREET_SERVICES {
  // Rules (possession, check ball, restarts, end and scores).
  void (*on_dead_ball)();
  void (*update_live_ball)();
  void (*give_opening_possession)();
  void (*give_check_ball)(GAME_ACTOR* player);
  void (*check_ball_cleared)();
  void (*update_shot_clock)();
  void (*settle_possession)();
  void (*place_players_for_restart)();
  void (*street_game_setup)();
  void (*end_game)();
  int32_t (*home_score)();
  int32_t (*away_score)();
  GAME_ACTOR* (*check_ball_receiver)();
  void (*start_play_transition)();
  void (*refresh_display_state)();
  void (*run_pending_transition)();
  void (*clear_pending_transition)();
  void (*rules_frame_step)();
  void (*rung_end_step)();
  void (*set_next_possession)(GAME_ACTOR* receiver, int32_t side);
  void (*begin_shot_for_ball)(GAME_ACTOR* player);
  void (*begin_free_throws)(GAME_ACTOR* shooter, int32_t count);
  void (*resume_play)();
  void (*place_actor)(GAME_ACTOR* actor, float x, float z);
  // The half-court reset's ball: released from a holder (unless keep),
  // on the floor at x -381, z 708.66 toward the offence's basket.
  void (*release_and_place_ball)(int32_t keep_holder);
  void (*reset_team_records)();
  // The resets' "celebration animations resolved again": the reaction
  // catalogue's celebration tables, first resolved at load.
  void (*resolve_celebrations)();
  void (*set_ai_flags)(uint32_t bits, int32_t on);  // every on-court player's AI flag word
  // The behaviour modules' work of the current state (the inbound restart
  // in 8, live play in 10), after the game type's own update.
  void (*step_state_behaviours)();
  // The rules' free-throw work of a frame in states 14 and 15 (the shooter
  // placed at the line with the ball, the shot by its count).
  void (*free_throw_step)();
  // Presentation, audio, input and the front end.
  void (*raise_event)(int32_t event);
  int32_t (*announcement_queue_idle)();
  int32_t (*wait_for_input)();
  int32_t (*any_user_pressed)();
  void (*open_post_match_menu)();
  void (*celebrate_winners)(int32_t side);
  void (*set_ladder_lost)();
  void (*set_match_state)(int32_t state);
  void (*ladder_complete)();
  void (*ladder_continue)();
  void (*scorebug_row)(int32_t row);
  int32_t (*ball_is_three)(const struct GAME_BALL* ball);  // the ball's three-point flag; null: 2 points
  void (*post_shot_made)(GAME_ACTOR* scorer);
  void (*show_winner)(GAME_ACTOR* winner);
  // The ladder's players: a side's slot takes the player (null: none; the
  // slot's presence flag is cleared and a previous opponent's model released).
  void (*assign_player)(int32_t side, int32_t slot, struct PLAYERDATA* player);
  void* (*choose_pose_set)(int32_t side);                 // from the side's first three players
  void (*take_pose_set)(int32_t side, void* set, int32_t actors);
  void (*set_player_flags)(uint32_t bits, int32_t on);    // every player's flag word
  void (*rung_presentation)(int32_t open, uint32_t hash, int32_t rung, int32_t home, int32_t away);
  void (*send_away_walking)(float x, float z, float speed);
  void (*loss_reaction)();
  // Pose groups (multi-actor animation groups): filled from a table,
  // ready, started, and ended when play starts (the intro's posers back
  // to their default control). A null group entry is ready at once.
  void (*fill_pose_group)(GAMETYPE_POSE_GROUP* group, int32_t table);
  int32_t (*pose_group_ready)(const GAMETYPE_POSE_GROUP* group);
  void (*start_pose_group)(GAMETYPE_POSE_GROUP* group, float time);
  void (*end_pose_group)(GAMETYPE_POSE_GROUP* group);
};

// The services the street games call; the defaults above until replaced.
GAMETYPE_STREET_SERVICES& GameType_GetStreetServices();
void GameType_ResetStreetServices();

// The calls through the table (null entries do nothing / answer the
// defaults in the header's comment).
namespace street {
void RaiseEvent(int32_t event);
int32_t QueueIdle();
int32_t WaitForInput();
int32_t AnyUserPressed();
int32_t HomeScore();
int32_t AwayScore();
void EndGame();
}  // namespace street
