#include "presentation/replay/instant_replay.h"
#include "gameplay/coach/defence_schemes.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/models/sideline_staff.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/reactions/special_states.h"
#include "gameplay/reactions/greetings_poses.h"
#include "gameplay/ball/core/ball_queries.h"
#include "gameplay/reactions/crowd_catch.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/dunk_prompts.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/players/events/event_handlers.h"
#include "presentation/arena/arena_situation.h"
#include "presentation/events/action_events.h"
#include "presentation/events/face_players.h"
#include "presentation/flow/retease.h"
#include "presentation/flow/retease_services.h"
#include "ui/menu/ui_system.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/packages/package_table.h"
#include "shell/main/wiring/gameplay_services.h"

#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/teamai/shots/tip_search.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "gameplay/rules/court/play_call_setups.h"
#include "shell/main/wiring/street_services.h"
#include "shell/main/wiring/tracker_services.h"
#include "shell/main/wiring/wiring_fill.h"

#include <cstring>

#include "audio/crowd/crowd_cues.h"
#include "audio/crowd/crowd_momentum.h"
#include "audio/sound/positioned_sounds.h"
#include "audio/speech/commentary_player.h"
#include "camera/core/camera_module.h"
#include "camera/operators/camera_operators.h"
#include "camera/core/camera_requests.h"
#include "camera/core/camera_system.h"
#include "engine/loading/loading_thread.h"
#include "frontend/coaching/coaching_settings.h"
#include "gameplay/actors/core/actor_operations.h"
#include "gameplay/actors/core/actor_venue.h"
#include "gameplay/actors/team/court_substitutions.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/actors/defence/matchup_mix.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/actors/core/game_state_frame.h"
#include "gameplay/actors/defence/get_back.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/offence/play_call.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/ball/ball_caught.h"
#include "gameplay/anim/ball/catch_states.h"
#include "gameplay/anim/ball/block_choice.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/ball/core/event_tallies.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/ball/pass_choice.h"
#include "gameplay/anim/ball/shooting_state.h"
#include "gameplay/anim/body/ball_hands.h"
#include "gameplay/anim/body/jump_flight.h"
#include "gameplay/anim/body/skeleton_points.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/anim/courtside/reaction_anims.h"
#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/reactions/reaction_queue.h"
#include "gameplay/ball/shots/shot_support.h"
#include "gameplay/ball/shots/shot_flight_start.h"
#include "gameplay/rules/state/state_exits.h"
#include "gameplay/rules/court/offence_hold.h"
#include "gameplay/rules/court/trap_close.h"
#include "gameplay/rules/stats/shot_box_records.h"
#include "gameplay/rules/flow/game_flow_hooks.h"
#include "gameplay/rules/history/holder_picks.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/actions/ball_action_seams.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/actions/group_animation.h"
#include "gameplay/multianim/post_up/post_stance.h"
#include "gameplay/multianim/contacts/contact_fouls.h"
#include "gameplay/multianim/tendencies/matchup_stats.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/options/option_starters.h"
#include "gameplay/behavior/options/default_decisions.h"
#include "gameplay/behavior/options/option_seams.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "engine/input/actor_controller.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/behavior/modules/placement_routines.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/restarts/referee_signal_rows.h"
#include "gameplay/behavior/courtside/play_reaction.h"
#include "gameplay/anim/courtside/contest_dunks.h"
#include "gameplay/anim/courtside/seat_states.h"
#include "gameplay/coach/career_control.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_receiver.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "gameplay/anim/pairs/group_starters.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/pass_launch.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/multianim/passes/thrown_pass.h"
#include "gameplay/teamai/passes/thrown_pass_plans.h"
#include "gameplay/ball/handling/pass_start.h"
#include "gameplay/multianim/ball/rack_take.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/coach/courtside_crowd.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/courteval/presentation/celebrations.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/courteval/contests/contest_reactions.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/courteval/possession/court_events.h"
#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/drills/challenge_behaviors.h"
#include "gameplay/drills/closeout_challenges.h"
#include "gameplay/drills/tutorial_objectives.h"
#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/hooks/reaction_codes.h"
#include "gameplay/gametype/hooks/team_schemes.h"
#include "gameplay/multianim/core/group_start.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/services/referee_signals.h"
#include "gameplay/multianim/services/restart_seams.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/players/clips/appearance_feeds.h"
#include "gameplay/players/clips/pose_pass.h"
#include "gameplay/players/court/court_fitting.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/drills/sequence_hooks.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/model_parts.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/replay/overlay_clips.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/save_file_list.h"
#include "gameplay/players/stoppage/dead_ball_flow.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/rules/flow/game_periods.h"
#include "gameplay/rules/fouls/made_basket.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/ball/flow/practice_hooks.h"
#include "gameplay/ball/flow/practice_sequence.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/drills/practice_roles.h"
#include "gameplay/behavior/drills/stop_and_face.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/rules/practice/practice_services.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/ball/contact/steal_contacts.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/ball/contact/steal_enters.h"
#include "gameplay/ball/contact/intercept_choice.h"
#include "gameplay/anim/ball/reach_play.h"
#include "gameplay/multianim/ball/lane_count.h"
#include "gameplay/ball/contact/steal_chance.h"
#include "gameplay/ball/contact/tip_release.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/restart_rules.h"
#include "gameplay/rules/fouls/free_throw_awards.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/fouls/rules_defence.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/contact/defender_contact.h"
#include "gameplay/ball/handling/dribble_move_kinds.h"
#include "gameplay/ball/contact/steal_reach_choice.h"
#include "gameplay/ball/contact/rebound_tips.h"
#include "gameplay/anim/pairs/contact_calls.h"
#include "gameplay/anim/pairs/contact_callbacks.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/contact/ball_ai_routines.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/anim/pairs/collision_responses.h"
#include "gameplay/anim/pairs/defender_reach.h"
#include "gameplay/teamai/states/reach_in.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "gameplay/teamai/events/free_throw_setup.h"
#include "gameplay/multianim/passes/pass_plan.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/fouls/rules_areas.h"
#include "gameplay/rules/state/rules_ball.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/stats/live_counters.h"
#include "gameplay/rules/state/scoring_state.h"
#include "gameplay/teamai/core/practice_end.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/team_record_book.h"
#include "gameplay/rules/fouls/whistles.h"
#include "league/game_mode/career/career_moments.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/mode_local_values.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/game_mode/state/exit_request.h"
#include "league/game_mode/state/league_header.h"
#include "modes/franchise/player_snapshot.h"
#include "online/input/controller_slots.h"
#include "online/match/synced_match.h"
#include "online/session/online_frame.h"
#include "online/session/remote_sessions.h"
#include "presentation/arena/arena_actors.h"
#include "presentation/arena/venue/arena_locators.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/overlay/posed/showcase_draw.h"
#include "presentation/overlay/scene_parts.h"
#include "render/scene/scene_instance.h"
#include "presentation/arena/court/baskets.h"
#include "presentation/arena/court/stanchion_clocks.h"
#include "presentation/arena/arena_crowd.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "presentation/hud/crowd_mood.h"
#include "presentation/arena/arena_game_order.h"
#include "presentation/arena/crowd/closeup_crowd.h"
#include "presentation/arena/controller_slots.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_queries.h"
#include "presentation/hud/button_icons.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/scoring_runs.h"
#include "gameplay/courteval/possession/event_glue.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "presentation/events/event_triggers.h"
#include "presentation/flow/break_services.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/flow/flow_tree.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/match_presentation.h"
#include "gameplay/gametype/core/gameplay_hold.h"
#include "presentation/events/play_events.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/small_accessors.h"
#include "engine/memory/window.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/free_user_slots.h"
#include "presentation/flow/generic_props.h"
#include "presentation/flow/halftime_states.h"
#include "presentation/hud/league_data.h"
#include "league/game_mode/state/shared_cache.h"
#include "engine/resource/resource_registry.h"
#include "presentation/flow/pregame_states.h"
#include "presentation/events/substitution_events.h"
#include "presentation/flow/tracked_actor.h"
#include "presentation/overlay/career_off_court.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_frame.h"
#include "gameplay/ball/plays/play_state.h"
#include "presentation/overlay/floor/floor_indicators.h"
#include "presentation/overlay/sequence_screen.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/telemetry.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/arena/court/ball_queue.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_recorder.h"
#include "render/math/math_kernels.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/manager/replay_poses.h"
#include "render/playermodel/model_parts.h"
#include "render/playermodel/play_sets.h"
#include "script/bind/court_zones.h"
#include "script/bind/intro_topics.h"
#include "script/bind/layer_natives.h"
#include "script/bind/script_bind.h"
#include "shell/timed/screen_fade.h"
#include "script/bind/script_globals.h"
#include "shell/main/run/crowd_services.h"
#include "shell/main/run/main_run.h"
#include "shell/match/free_throw_meter.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_screens.h"
#include "shell/save/save_types.h"
#include "shell/timed/timed_callbacks.h"
#include "stats/trackers/stat_trackers.h"
#include "stats/value/stat_value.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/user_slots.h"
#include "ui/scene/ui_database.h"
#include "ui/text/team_history_text.h"
#include "ui/text/text_entry.h"
#include "gameplay/coach/capture_marks.h"
#include "gameplay/reactions/reaction_states.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/sideline/idle_activity.h"
#include "presentation/replay/capture_mark_ops.h"
#include "presentation/teaser/teaser.h"

namespace gameplay_services_local {
// The speech's time left as the presentation's states read it: none while
// the match's frame runs (see the flow's holds below).
float SpeechLeftSeenByFlow() { return Main_IsMatchUpdating() ? 0.0f : Audio_GetCommentarySpeakingLeft(); }

// A session record is named to gameplay by its row copy, its first member;
// rows that are not the session's own have no slot.
int32_t PlayerSlot(const PLAYERDATA* row) {
  MATCH_PLAYER* record = reinterpret_cast<MATCH_PLAYER*>(const_cast<PLAYERDATA*>(row));
  return Main_IsGamePlayerRecord(record) ? Main_GetGamePlayerSlot(record) : -1;
}

// The models keep their poses as 32-bit window pointers and read
// kModelPoseJoints matrices of one (the players' rigs take 23 pose
// channels) where an actor keeps ACTOR_POSE_JOINTS outside the window: each
// actor's two poses are handed over in window memory of the models' size,
// the joints past the actor's the identity.
constexpr int32_t kModelPoseJoints = 24;
constexpr int32_t kModelPoseSlots = ACTOR_PLAYER_POOL + ACTOR_BENCH_POOL;
struct MODEL_POSE {
  const GAME_ACTOR* actor;
  KZMATRIX joints[2][kModelPoseJoints];
};
MODEL_POSE* model_poses = nullptr;

// The slot of the actor's poses, or null (nothing drawn) once every slot is
// another actor's or the window has no room.
MODEL_POSE* ModelPoses(const GAME_ACTOR* actor) {
  if (!model_poses) {
    model_poses = static_cast<MODEL_POSE*>(Window_AllocPages(sizeof(MODEL_POSE) * kModelPoseSlots, 1));
    if (!model_poses) return nullptr;
    for (int32_t i = 0; i < kModelPoseSlots; ++i) model_poses[i].actor = nullptr;
  }
  MODEL_POSE* free_slot = nullptr;
  for (int32_t i = 0; i < kModelPoseSlots; ++i) {
    if (model_poses[i].actor == actor) return &model_poses[i];
    if (!free_slot && !model_poses[i].actor) free_slot = &model_poses[i];
  }
  if (free_slot) free_slot->actor = actor;
  return free_slot;
}

KZMATRIX* CopyPose(KZMATRIX* out, const ACTOR_MATRIX* pose) {
  if (!out || !pose) return nullptr;
  static_assert(sizeof(ACTOR_MATRIX) == sizeof(KZMATRIX), "a pose joint is one matrix");
  std::memcpy(out, pose, sizeof(ACTOR_MATRIX) * ACTOR_POSE_JOINTS);
  for (int32_t j = ACTOR_POSE_JOINTS; j < kModelPoseJoints; ++j) Util_MakeScaleMatrix(&out[j], 1.0f, 1.0f, 1.0f);
  return out;
}

// The actor's appearance request as the player's draw request: the same
// words in the same order. The cloth slots are the actor's first two model
// components; the gameplay's words carry no face source or expression
// record.
void UpdatePlayerModel(GAME_ACTOR* actor, const PLAYER_APPEARANCE_REQUEST* in) {
  if (!actor || !in) return;
  PLAYERDATA* row = Actor_GetPlayerRow(actor);
  MATCH_PLAYER* player = reinterpret_cast<MATCH_PLAYER*>(row);
  if (!row || !Main_IsGamePlayerRecord(player)) return;
  // A player a showcase shows this frame is drawn by it alone.
  if (Overlay_IsShowcaseDrawingRecord(player)) return;
  void* const* parts = nullptr;
  if (PLAYER_ACTOR* p = Actor_AsPlayer(actor)) parts = p->model_parts;
  else if (BENCH_ACTOR* b = Actor_AsBench(actor)) parts = b->model_parts;
  PLAYERMODEL_DRAWREQUEST r{};
  r.mode = in->mode >= 0 && in->mode <= 4 ? in->mode : 0;
  MODEL_POSE* poses = ModelPoses(actor);
  r.pose = poses ? CopyPose(poses->joints[0], in->pose2) : nullptr;
  r.world_matrices = poses ? CopyPose(poses->joints[1], in->pose) : nullptr;
  r.sweat_amount = in->zero;
  r.jersey_slot = parts ? parts[0] : nullptr;
  r.shorts_slot = parts ? parts[1] : nullptr;
  r.shared_slot = parts ? parts[2] : nullptr;
  r.request_word = static_cast<uint32_t>(in->appearance_words[2]);
  r.cloth_time_step = in->appearance_clock;
  r.refresh = in->appearance_restarted;
  r.expression_flag = in->mode_is_four;
  // The head's face source is the pose the actor's face player turned out.
  if (const EXPRESSION_RECORD* e = TeamAI_GetExpressionRecord(actor))
    r.face_source = reinterpret_cast<const float*>(Presentation_GetFacePlayerPose(e->face_player));
  static_assert(sizeof in->channels_a == sizeof r.hand_poses[0], "a hand pose is 32 bytes");
  std::memcpy(&r.hand_poses[0], in->channels_a, sizeof in->channels_a);
  std::memcpy(&r.hand_poses[1], in->channels_b, sizeof in->channels_b);
  r.dynamic_state = static_cast<uint32_t>(in->reduced_rate);
  r.sweat_active = in->ball_focus;
  r.sweat_mode = in->sweat_kind;
  r.sweat_spread = in->sweat_timer;
  std::memcpy(r.sweat_position, in->sweat_point, sizeof r.sweat_position);
  std::memcpy(r.sweat_velocity, in->sweat_direction, sizeof r.sweat_velocity);
  r.alternate_table = in->on_court;
  r.highlight = in->availability_is1;
  r.alternate_shoes = in->availability_is2;
  r.effect_group = in->flag_bit4;
  PlayerModel_SetDrawRequest(player, &r);
}

// The team-setting pairs the defence reads: the double-team setting and the
// defensive pressure (0..100 each; pair n at position 2 n + side).
constexpr int32_t kPressurePair = 1;
constexpr int32_t kDoubleTeamPair = 7;

float DefensivePressure(int32_t side) { return static_cast<float>(Main_GetSideTendency(side, kPressurePair)); }

float TeamStat(int32_t side, int32_t stat_id, int32_t scope, int32_t extra) {
  return Stats_GetTeamValue(side ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam(), stat_id, scope, extra);
}

PLAYERDATA* PossessionEventPlayer(int32_t event_id) {
  // An event's subject is the first reference of its part 1.
  const DIRECTOR_EVENT* e = Replay_FindEventInPossession(event_id);
  if (!e || !e->part[1]) return nullptr;
  PLAYERDATA* player = nullptr;
  std::memcpy(&player, e->part[1], sizeof player);
  return player;
}

OVERLAY_ELEMENT* Element(void* e) { return static_cast<OVERLAY_ELEMENT*>(e); }
MENU_LAYOUT* Container(void* c) { return static_cast<MENU_LAYOUT*>(c); }
MENU_SCENE_ITEM* Item(void* i) { return static_cast<MENU_SCENE_ITEM*>(i); }

OVERLAY_CLIP_SERVICES OverlayClips() {
  OVERLAY_CLIP_SERVICES clips{};
  clips.find_element = [](uint32_t name) -> void* { return Overlay_FindElement(Overlay_GetManager(), name, nullptr); };
  clips.show_element = [](uint32_t name, int32_t layer) -> void* { return Overlay_Show(Overlay_GetManager(), name, layer); };
  clips.element_is_scene = [](void* e) { return Element(e)->ui_scene; };
  clips.element_flags = [](void* e) { return Element(e)->flags; };
  clips.set_element_flags = [](void* e, uint32_t flags) { Element(e)->flags = flags; };
  clips.close_element = [](void* e) { Overlay_HideElement(Element(e)); };
  clips.set_element_held = [](void* e, int32_t held) { Overlay_SetElementDimmed(Element(e), held); };
  clips.queue_element_command = [](void* e, int32_t code, float value, uint32_t hash, uint32_t, uint32_t, uint32_t) {
    Overlay_QueueCommand(Element(e), code, value, hash, 0, nullptr, nullptr);
  };
  clips.apply_pending_settings = [](const void* list, void* e) {
    Overlay_CopyParameters(static_cast<const OVERLAY_PARAMETER*>(list), &Element(e)->parameters);
  };
  clips.free_setting_list = [](void** list) {
    OVERLAY_PARAMETER* head = static_cast<OVERLAY_PARAMETER*>(*list);
    Overlay_FreeParameters(&head);
    *list = nullptr;
  };
  clips.element_time = [](void* e) { return Overlay_GetElementTime(Element(e)); };
  clips.element_scene = [](void* e) -> void* { return Element(e)->scene; };
  clips.first_scene_node = [](void* scene) -> void* { return Overlay_FirstSceneNode(static_cast<UI_SCENE_NODE*>(scene)); };
  clips.scene_float = [](void* node, uint32_t hash, float* out) {
    return KZUIDATABASE::GetFloat(static_cast<UI_SCENE_NODE*>(node)->database, hash, out);
  };
  clips.element_menu = [](void* e) -> void* { return Element(e)->layout; };
  clips.menu_first_item = [](void* c) -> void* { return VelkoMenu_FirstItem(Container(c)); };
  clips.menu_next_item = [](void* c, void* i) -> void* { return VelkoMenu_NextItem(Container(c), Item(i)); };
  clips.item_end_time = [](void* i) { return Item(i)->range_end; };
  clips.item_time = [](void* i) { return Item(i)->time; };
  clips.set_item_time = [](void* i, float seconds) { VelkoMenu_SetItemTime(Item(i), seconds); };
  clips.is_match_updating = &Main_IsMatchUpdating;
  clips.play_sound = [](uint32_t name) { Audio_PlaySound(name, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr); };
  return clips;
}

// The event handlers' timers run on game time.
int32_t AddGameTimer(void (*callback)(uint32_t argument), float seconds, uint32_t argument) {
  return Main_AddTimedCallback(1, callback, seconds, argument);
}

// The index-th court-side box of the class mask in the collision world:
// its inner x edge (the side facing the court, whose sign is the sideline
// it stands on) and its two z ends, as the court-side zones read them.
int32_t CourtSideObstacle(int32_t index, uint32_t class_mask, RULES_SIDE_BOX* out) {
  const uint16_t mask = static_cast<uint16_t>(class_mask & 0x7Fu);
  if (index < 0 || !mask || !out) return 0;
  COLLISION_WORLD_ITERATOR it{};
  int32_t n = 0;
  for (int ok = Actor_FirstWorldItem(&it, mask); ok; ok = Actor_NextWorldItem(&it, mask)) {
    if (it.state != COLLISION_ITEM_SHAPE || !it.shape) continue;
    if (n++ < index) continue;
    const COLLISION_SHAPE* s = it.shape;
    out->side = s->solid_min.x > 0.0f ? s->solid_min.x : s->solid_max.x;
    out->ends[0] = s->solid_min.z;
    out->ends[1] = s->solid_max.z;
    return 1;
  }
  return 0;
}

// Up to capacity shot outcomes of the history, the oldest first.
int32_t ChartShots(RULES_CHART_SHOT* out, int32_t capacity) {
  constexpr uint8_t kFreeThrowCategory = 7;
  if (!out || capacity <= 0) return 0;
  int32_t n = 0;
  for (const DIRECTOR_EVENT* e = Replay_GetOldestEvent(); e && n < capacity; e = Replay_GetNewerEvent(e)) {
    if (Replay_GetEventId(e) != DIRECTOR_EVENT_SHOT_OUTCOME || !e->part[0]) continue;
    PRESENTATION_SHOT_OUTCOME o{};
    std::memcpy(&o, e->part[0], sizeof o);
    const PLAYERDATA* row = o.shooter ? static_cast<const PLAYERDATA*>(Window_FromOffset(o.shooter)) : nullptr;
    RULES_CHART_SHOT& s = out[n++];
    s.shooter = row ? Player_FindActorOfPlayer(row) : nullptr;
    s.made = o.made || o.and_one_foul ? 1 : 0;
    s.field_goal = o.category != kFreeThrowCategory && (o.points == 2 || o.points == 3) ? 1 : 0;
    s.x = o.spot[0];
    s.z = o.spot[2];
  }
  return n;
}

// The UI runtime's game-event listener the flow's list handler joins (one
// handler at a time: only the around-the-league list asks for it).
class FLOW_GAME_EVENT_LISTENER final : public KZUIGAMEEVENTHANDLER {
 public:
  int HandleEvent(uint32_t event, uintptr_t, uintptr_t, uintptr_t) override { return handler ? handler(event) : 0; }
  int32_t (*handler)(uint32_t event) = nullptr;
};
FLOW_GAME_EVENT_LISTENER flow_game_events;

}  // namespace gameplay_services_local

const OVERLAY_CLIP_SERVICES* Main_GetOverlayClipServices() {
  static const OVERLAY_CLIP_SERVICES clips = gameplay_services_local::OverlayClips();
  return &clips;
}

int32_t Main_IsPlayArtAllowed(int32_t side, int32_t) {
  if (side != 0 && side != 1) return 0;
  // No game type keeps an art setting yet; the setting it starts from
  // allows the art, so a user on the side is enough.
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user)
    if (GameMode_GetUserSide(user) == side + 1) return 1;
  return 0;
}

void Main_InstallRulesEventServices() {
  // The director-event history stops its game clock at the period's end.
  REPLAY_HISTORY_SERVICES history{};
  history.period = [] { return Rules_GetState()->period; };
  history.period_length = [] { return Rules_GetState()->period_length; };
  history.overtime_length = &Rules_GetOvertimeLength;
  history.play_type = &GameMode_GetPlayType;
  // Every stored node reaches the rules; the play kinds that count toward
  // a player's milestones (a made shot, block, rebounds, foul, steal) are
  // raised for their node, which first advances the milestone counters.
  history.raise_history_event = [](const void* node, int32_t immediate) {
    const int32_t id = Replay_GetEventId(static_cast<const DIRECTOR_EVENT*>(node));
    if (id != 3 && (id < 8 || id > 12)) return ScriptBind_RaiseHistoryEvent(node, immediate);
    if (immediate) return ScriptBind_RaiseEventForNode(id, node);
    ScriptBind_RaiseEventForNodeEx(id, node);
    return 0;
  };
  // The momentum reads a change of possession and a shot's outcome, with
  // the side on offence and the score as they stand at the store.
  history.feed_crowd_momentum = [](const DIRECTOR_EVENT* node) {
    if (node->id != AUDIO_MOMENTUM_EVENT_CHANGE_OF_POSSESSION && node->id != AUDIO_MOMENTUM_EVENT_SHOT_OUTCOME)
      return;
    const RULES_STATE* rules = Rules_GetState();
    AUDIO_MOMENTUM_EVENT e{};
    e.id = node->id;
    e.side = rules && rules->offence == Player_GetTeamGameRecord(0) ? 0 : 1;
    if (node->id == AUDIO_MOMENTUM_EVENT_CHANGE_OF_POSSESSION) {
      if (node->part[1]) e.change_kind = static_cast<const PRESENTATION_POSSESSION_CHANGE*>(node->part[1].get())->kind;
    } else if (node->part[0]) {
      const auto* o = static_cast<const PRESENTATION_SHOT_OUTCOME*>(node->part[0].get());
      e.made[0] = o->made;
      e.points = static_cast<int8_t>(o->points);
      e.shooter = Presentation_GetEventSubject(node);
    }
    e.home_score = Rules_GetSideScore(0);
    e.away_score = Rules_GetSideScore(1);
    Audio_OnMomentumEvent(&e);
  };
  history.reset_listeners = &Presentation_ResetDirectorEvents;
  Replay_SetHistoryServices(&history);

  // The rules' director events go into the history, which the game start's
  // reset opens with the first possession's record.
  RULES_EVENT_SERVICES rules_events{};
  rules_events.post_director_event = [](int32_t id, const void* part0, const void* part1) {
    if (id >= 0 && id <= DIRECTOR_EVENT_HISTORY_EVENTS_MAX)
      Presentation_PostDirectorEventParts(id, const_cast<void*>(part0), const_cast<void*>(part1));
  };
  Rules_SetEventServices(&rules_events);

  // Shot and attack starts call the defence's help (the court evaluation's
  // shot-start note is not built).
  RULES_NOTICE_SERVICES notices{};
  notices.Ball_QueueDefenceHelp = &Ball_QueueDefenceHelp;
  Rules_SetNoticeServices(&notices);

  // A change of possession starts the teams' possession clocks (the
  // table's default), posts its change and duration events into the
  // history, records the start of play for online games and, in live play,
  // sends the new defence into its transition state and tells the career
  // moments; the camera gets the new offence's direction. The history
  // hands the change's director event to the rules, and the events queued
  // during the play are evaluated before the possession moves on. The
  // change is counted as a possession event of the rules' natives.
  // Overlays are not written, so their entries stay null.
  RULES_POSSESSION_SERVICES possession = *Rules_GetPossessionServices();
  possession.Presentation_PostChangeOfPossessionEvent = [](TEAM_GAME_RECORD* team) {
    Presentation_PostChangeOfPossessionEvent(team == Player_GetTeamGameRecord(0) ? 0 : 1);
    ScriptBind_FlushEventQueue();
  };
  possession.Script_CountGameEvent = [](int32_t) { ScriptBind_CountPossessionEventA(); };
  possession.Presentation_PostPossessionDurationEvent = [](TEAM_GAME_RECORD* team) {
    Presentation_PostPossessionDurationEvent(team == Player_GetTeamGameRecord(0) ? 0 : 1);
  };
  possession.Online_RecordGameEvent = &Online_RecordGameEvent;
  possession.Camera_SetFocusHint = &Camera_SetFocusHint;
  possession.GameType_GetDefenceControlState = &GameType_GetDefenceControlState;
  // The career moments hear the new offence's side.
  possession.GameMode_OnCareerPossessionChange = [](TEAM_GAME_RECORD* team) {
    GameMode_OnCareerPossessionChange(team == Player_GetTeamGameRecord(0) ? 0 : 1);
  };
  // A running tutorial drill hears the change as its objective event.
  possession.tutorial_possession_change = [](TEAM_GAME_RECORD*, TEAM_GAME_RECORD*) {
    if (TUTORIAL_MODE_BASE_DRILL_MANAGER* drill = Rules_GetActiveDrill()) drill->OnPossessionChange(nullptr, nullptr);
  };
  Rules_SetPossessionServices(&possession);

  // The throw-in set-up: the sideline boxes of the collision world, the
  // user's holder for the clearing rule, the cleared event and the
  // check-ball restart's pressbook photo. No per-game drop height or
  // street-game overlay exists yet: those entries stay empty.
  RULES_THROW_IN_SERVICES throw_in{};
  throw_in.Actor_IterateCourtSideObstacles = &gameplay_services_local::CourtSideObstacle;
  throw_in.Player_IsClearingUser = [](const GAME_ACTOR* holder) {
    return Player_GetControllingUserSlot(holder) >= 0 ? 1 : 0;
  };
  throw_in.Presentation_PostBallClearedEvent = &Presentation_PostBallClearedEvent;
  throw_in.Presentation_PostPressbookPhotoEvent = &Presentation_PostPressbookPhotoEvent;
  Rules_SetThrowInServices(&throw_in);

  // The team histories: a user slot's record (its extension block, laid
  // out as the history record), the reset of its play memory, whether the
  // side keeps one, the slot's name.
  RULES_HISTORY_SERVICES team_history{};
  team_history.VelkoMenu_GetUserHistory = [](int32_t slot) {
    static_assert(sizeof(TEAM_HISTORY_RECORD) == sizeof(USER_SLOT_EXTENSION));
    return reinterpret_cast<TEAM_HISTORY_RECORD*>(VelkoMenu_GetUserSlotExtension(slot));
  };
  team_history.VelkoMenu_ResetPlayMemory = &Rules_ResetPlayMemory;
  team_history.GameText_IsTeamHistoryKept = &GameText_IsTeamHistoryKept;
  team_history.User_GetName = [](int32_t slot) -> const char16_t* {
    const USER_SLOT* s = VelkoMenu_GetUserSlot(slot);
    return s ? s->name : nullptr;
  };
  Rules_SetHistoryServices(&team_history);

  // A ball through the hoop scores, a defender's touch of a shot is a
  // block and the touches' foul draws are the referee-call draw.
  BALL_FRAME_SEAMS ball_rules = *Ball_GetFrameSeams();
  ball_rules.Rules_OnBallThroughHoop = &Rules_OnBallThroughHoop;
  ball_rules.Rules_RecordBlockTouch = &Rules_RecordBlockTouch;
  ball_rules.Rules_DrawRefereeCall = &Rules_DrawRefereeCall;
  // Whether players may touch the ball: the rules' contact gate.
  ball_rules.Rules_IsBallContactAllowed = &Rules_IsBallContactAllowed;
  Ball_SetFrameSeams(&ball_rules);
  // The ball actions read the free throws left of the pending award.
  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  actions.Rules_GetFreeThrowsLeft = [] { return Rules_GetScoringState()->award.left; };
  // A catch by an actor runs the whole catch bookkeeping, not the bare give.
  actions.Ball_CatchByActor = &Ball_CatchByActor;
  // A dunk's make value is the team AI's close-shot chance.
  actions.TeamAI_DunkValue = &TeamAI_DunkValue;
  // A shot's release quality is the animation layer's: the shot state's
  // quality against its contest defender.
  actions.Anim_GetShotReleaseQuality = &Anim_GetReleaseQuality;
  // A scripted dunk's partner plays his made or missed clip as the
  // dunk-partner move, then turns it toward the dunker.
  actions.Anim_PlayDunkPartnerReaction = [](GAME_ACTOR* partner, int32_t made) {
    if (partner && partner->physics)
      GameType_StartDunkPartnerMove(partner, GameType_GetDunkPartnerClip(made), 1.0f, partner->physics->position, 0,
                                    made);
  };
  actions.GameType_StartDunkPartnerReaction = &GameType_StartDunkPartnerReaction;
  Ball_SetActionSeams(&actions);
  // A fitted group animation starts through the ball code's group start.
  MultiAnim_SetGroupStartService([](const MULTI_ANIM_MATCH* fit) { return Ball_StartGroupAnimation(fit, nullptr); });

  Main_InstallRulesWhistleServices();

  // A rim hit resets the shot clock to its length and holds it; the next
  // touch or possession releases it (Rules_ReleaseShotClock).
  COURTEVAL_COURT_EVENT_SERVICES court_events{};
  court_events.Rules_ResetAndHoldShotClock = [] {
    Rules_ResetShotClockToLength();
    GameTimer_Hold(Rules_GetShotClockTimer());
  };
  // A player's touch of a ball another held (a slap, a knock, a steal):
  // the rules hear the touch and the lane counts start again; the director
  // hears the slap {the toucher, the player who lost it}.
  court_events.Rules_OnBallContact = [](GAME_ACTOR* toucher, GAME_ACTOR*, GAME_BALL* ball) {
    Rules_OnPlayerTouchesBall(toucher, ball);
    Rules_ResetLaneTimers();
  };
  court_events.Presentation_PostContactEvent = [](GAME_ACTOR* toucher, GAME_ACTOR* previous, GAME_BALL*) {
    Presentation_PostBallSlappedEvent(toucher, previous);
  };
  CourtEval_SetCourtEventServices(&court_events);

  // The tip-off puts the players on their jump-ball line-up spots round the
  // restart point. No court event, court reaction, possession-phase end or
  // catch cancel of the multi-actor layer exists yet: those stay empty.
  MULTIANIM_RESTART_SEAMS restart_seams{};
  restart_seams.place_for_tip_off = &Behavior_PlaceForTipOff;
  MultiAnim_SetRestartSeams(&restart_seams);
}

void Main_InstallRulesWhistleServices() {
  // The whistles the ball code calls: each arms its restart on the pending
  // hook, which the game flow runs every frame, so the stoppage (state 18)
  // ends in the throw-in or the free throws.
  BALL_FRAME_SEAMS frame = *Ball_GetFrameSeams();
  frame.Rules_OnBallOutOfBounds = [](GAME_BALL* ball, int32_t over_backboard, int32_t side) {
    GameType_PredictCrowdCatch(ball, nullptr);  // a spectator may catch it in the stands
    Rules_OnBallOutOfBounds(ball, over_backboard, side);
  };
  frame.Rules_OnBallUpThroughHoop = [](GAME_ACTOR* shooter, GAME_BALL* ball) { Rules_OnBallUpThroughHoop(shooter, ball); };
  frame.Rules_CallGoaltending = [](GAME_ACTOR* toucher, GAME_BALL* ball) { Rules_CallGoaltending(toucher, ball); };
  frame.Rules_OnPlayerTouchesBall = &Rules_OnPlayerTouchesBall;
  frame.CourtEval_OnBallTouchedByActor = &CourtEval_OnBallContact;
  frame.Rules_CallShootingFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* shooter, int32_t flag) {
    Rules_CallShootingFoul(fouler, shooter, flag);
  };
  Ball_SetFrameSeams(&frame);

  BALL_CONTACT_SEAMS contacts = Ball_GetContactSeams();
  contacts.Rules_CallChargeOnBallHandler = [](GAME_ACTOR* player, GAME_ACTOR* other) {
    Rules_CallChargeOnBallHandler(player, other);
  };
  contacts.Rules_CallContactFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t shooting) {
    Rules_CallContactFoul(fouler, fouled, shooting);
  };
  contacts.Rules_CallCollisionFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled) { Rules_CallCollisionFoul(fouler, fouled); };
  contacts.Rules_CallShootingSituationFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled, int32_t extra) {
    Rules_CallShootingSituationFoul(fouler, fouled, extra);
  };
  contacts.Rules_CallBallHandlerFoul = [](GAME_ACTOR* holder, GAME_ACTOR* fouler) { Rules_CallBallHandlerFoul(holder, fouler); };
  contacts.Rules_CallOffensiveFoul = [](GAME_ACTOR* player, GAME_ACTOR* other) { Rules_CallOffensiveFoul(player, other); };
  contacts.Rules_CallOffBallFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled) { Rules_CallOffBallFoul(fouler, fouled, 0); };
  contacts.Rules_IsActorInRestrictedArea = &Rules_IsActorInRestrictedArea;
  contacts.Rules_IsFoulFromBehind = [](GAME_ACTOR* actor, GAME_ACTOR* defender) {
    return Rules_IsFoulFromBehind(actor, defender);
  };
  // The contact moment of a player bound to his opponent in a contact
  // state of categories 2 to 4 is judged by the multi-actor contact-foul
  // roll: the holder's offensive foul or the defender's contact foul.
  contacts.Rules_OnContactEvent105 = &MultiAnim_PartnerContactFoul;
  // The contact moment of a body contact (category 0x50) is judged once per
  // pair by the partner's contact kind: a charge, a blocking foul or a
  // plain contact foul, at the chance the pair's start stored.
  contacts.Rules_OnContactEvent95 = &MultiAnim_PairContactOutcome;
  contacts.Rules_GetMarkedDefender = &Rules_GetMarkedDefender;
  // A defender's contact with the ball handler is judged by the strip chance.
  contacts.Ball_GetStripChance = &Ball_GetStripChance;
  // A shot's contact event calls a foul on a contesting defender who is in
  // the block attempt.
  contacts.MultiAnim_IsInBlockState = &Anim_IsInBlockState;
  // The reach choice sets the reacher's tuning up for its search, and the
  // search finds his reach clip.
  contacts.Ball_SetUpReachTuning = &Ball_SetUpReachTuning;
  contacts.Anim_SearchReach = &Anim_SearchReach;
  // The ball's shooter counts for the on-ball decision while he is still
  // in his shot: a shooter from an earlier possession is no reason to slap.
  contacts.Player_PassesShooterTest = [](const GAME_ACTOR* shooter) {
    return Ball_IsShootingCategory(Anim_GetStateCategory(shooter));
  };
  // A shooting foul called before the shot leaves the hands.
  contacts.Presentation_PostShootingFoulNoShotEvent = &Presentation_PostShootingFoulNoShotEvent;
  Ball_SetContactSeams(&contacts);
  BALL_ACTION_SEAMS no_shot = *Ball_GetActionSeams();
  no_shot.Presentation_PostShootingFoulNoShotEvent = &Presentation_PostShootingFoulNoShotEvent;
  Ball_SetActionSeams(&no_shot);
  // A slap that wins the ball off its holder.
  BALL_STEAL_SEAMS slaps = *Ball_GetStealSeams();
  slaps.Presentation_PostBallSlappedEvent = [](GAME_ACTOR* victim, GAME_ACTOR* slapper) {
    Presentation_PostBallSlappedEvent(slapper, victim);
  };
  // The slapper of the ball-loss player's ball is the steal's when his side
  // takes it.
  slaps.Rules_GetBallLossPlayer = &Rules_GetBallLossPlayer;
  slaps.Rules_SetStealer = &Rules_SetStealer;
  Ball_SetStealSeams(&slaps);
  // A touch that no contact callback took (the default answer) is resolved
  // by the behaviours: a held ball is knocked from its holder, so a reacher
  // whose other hand or arm meets the ball pokes it loose. The contact kind
  // is the touching part. Only a ball in live play is knocked loose: a
  // free throw's or an inbound's holder keeps it.
  TEAMAI_BALL_CONTACT_SEAMS touches = TeamAI_GetBallContactSeams();
  touches.Behavior_OnBallTouch = [](GAME_ACTOR* player, GAME_BALL* ball, float, int32_t,
                                    const TEAMAI_TOUCH_RECORD* touch) {
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) return;
    Ball_ResolveTouch(ball, player, touch ? touch->part : -1);
  };
  TeamAI_SetBallContactSeams(&touches);

  // A defender's steal reach at the holder takes the default set's reach
  // pair.
  BALL_STEAL_ENTER_SEAMS steal_enters = *Ball_GetStealEnterSeams();
  steal_enters.Ball_ChooseStealReach = &Ball_ChooseStealReach;
  Ball_SetStealEnterSeams(&steal_enters);
  // A reach's move end (its clip's event 14) arms its body contact.
  PLAYER_CATEGORY_SERVICES reach_end = *Player_GetCategoryServices();
  reach_end.Ball_OnMoveEndEvent = &Ball_OnMoveEndEvent;
  Player_SetCategoryServices(&reach_end);
  // A dribble move's body touch with a defender is judged as the on-ball
  // contact.
  BALL_DRIBBLE_MOVE_SEAMS dribble_moves{};
  // The contact is judged and the two still push apart.
  dribble_moves.Ball_OnDefenderContact = [](GAME_ACTOR* toucher, GAME_ACTOR* touched) {
    Ball_OnDefenderContact(toucher, touched);
    return 0;
  };
  Ball_SetDribbleMoveSeams(&dribble_moves);

  // The animation layer's contact calls: the referee-call draw of the
  // calling player and the slider terms of rule bits 13 and 15 (the rules'
  // chances 13 and 15); a reach call that fires is the ball-handler foul.
  // A shooter's contact call is the ball code's contact by kind, asked
  // when the two players' collision shapes overlap; a called contact is
  // the ball code's shot-contact resolution.
  ANIM_CONTACT_CALL_SERVICES calls = Anim_GetContactCallServices();
  calls.shapes_overlap = [](GAME_ACTOR* a, uint32_t mask_a, GAME_ACTOR* b, uint32_t mask_b) {
    return Actor_CollisionShapesOverlap(a, b, mask_a, mask_b);
  };
  calls.Anim_RespondToPlayerCollision = &Anim_RespondToPlayerCollision;
  calls.Rules_RollCall = &Rules_DrawRefereeCall;
  calls.Rules_GetSlider35Term = &Rules_GetRuleChance13;
  calls.Rules_GetSlider36Term = &Rules_GetRuleChance15;
  calls.Ball_CallReachFoul = [](GAME_ACTOR* holder, GAME_ACTOR* defender) { Rules_CallBallHandlerFoul(holder, defender); };
  calls.Ball_CallContactByKind = &Ball_CallContactByKind;
  // A shooter driving into an opponent is judged as a ball handler banging
  // into a defender.
  calls.Ball_TryDriveContact = &Ball_TryDriveContact;
  calls.Ball_ResolveShotContact = &Ball_ResolveShotContact;
  // A defender who has taken his stance in the drive path (the action
  // state's contact-stance row) is set: neither the drive contact nor the
  // shooter's contact call judges him.
  calls.is_protected_action = [](const GAME_ACTOR* a) {
    return MultiAnim_IsYieldingState(const_cast<GAME_ACTOR*>(a));
  };
  Anim_SetContactCallServices(&calls);
  // The contact callbacks the ball's situation arms: a call on a runner is
  // the referee's draw of the loose-ball kind (the rules' chance 10) and,
  // when it fires, the personal foul of the runner, the fouled player
  // knocked from the runner's side; a defender holding a shooter is judged
  // by the handler contact; a body-contact pair plays through the pair
  // playback.
  CONTACT_CALLBACK_SERVICES callbacks{};
  callbacks.Actor_CollisionShapesOverlap = &Actor_CollisionShapesOverlap;
  callbacks.Rules_RollCall = &Rules_DrawRefereeCall;
  // A body contact's record is the statistics' pair tracker: the actor and
  // the team-mate with the ball, stamped now.
  callbacks.Stats_CountBodyContact = &Stats_StartPairTracking;
  callbacks.Rules_GetSlider32Term = [](GAME_ACTOR* actor) { return Rules_GetRuleChance10(actor); };
  callbacks.Rules_CallRunningContact = [](GAME_ACTOR* runner, GAME_ACTOR* fouled) {
    Rules_CallPersonalFoul(runner, fouled);
  };
  callbacks.Ball_StartContactReaction = [](GAME_ACTOR* fouled, GAME_ACTOR* runner, int32_t angle, int32_t, int32_t) {
    Ball_PlayBumpReaction(fouled, runner, angle);
  };
  callbacks.Anim_ResolveHandlerContact = [](GAME_ACTOR* defender, GAME_ACTOR* holder, float p[4], float q[4]) {
    Anim_ResolveHandlerContact(defender, holder, p, q);
    return 0;
  };
  callbacks.Actor_HasAssignmentKind1 = [](GAME_ACTOR* actor) {
    return Actor_GetAssignmentMode(actor) == 1 ? 1 : 0;
  };
  callbacks.MultiAnim_StartPlayback = &MultiAnim_StartPairPlayback;
  // A push in the lane is the ball code's post-up pair, the pusher moving.
  callbacks.Ball_TryLanePushPair = &Ball_TryStartPostUpPair;
  Anim_SetContactCallbackServices(&callbacks);
  // The shooting state's one contact call against a blocker draws the
  // referee's call and resolves it the same way.
  ANIM_SHOOTING_SERVICES shooting = *Anim_GetShootingServices();
  shooting.Rules_RollCall = &Rules_DrawRefereeCall;
  shooting.Ball_ResolveShotContact = &Ball_ResolveShotContact;
  Anim_SetShootingServices(&shooting);
  // The block choice: the shooter's shot kind, the time to his clip's
  // timing event and the ball's own prediction.
  static const BLOCK_CHOICE_SERVICES block = [] {
    BLOCK_CHOICE_SERVICES b{};
    b.classify_shot_kind = [](GAME_ACTOR* shooter) { return Anim_ClassifyShotKind(shooter); };
    b.get_event_offset = [](GAME_ACTOR* shooter, float* out_time, int32_t* out_event) {
      const ANIM_LAYER* layer = shooter && shooter->anim_player ? shooter->anim_player->layer_a : nullptr;
      return Anim_GetEventOffset(layer, out_event, out_time);
    };
    b.find_timing_event = [](GAME_ACTOR* shooter, float* out_time) {
      const ANIM_LAYER* layer = shooter && shooter->anim_player ? shooter->anim_player->layer_a : nullptr;
      const ANIM_EVENT* e = layer ? Anim_FindTimingEvent(layer->clip) : nullptr;
      if (!e) return 0;
      *out_time = e->time;
      return 1;
    };
    b.predict_ball = [](const GAME_BALL* ball, float dt, float out[4]) { Ball_PredictState(ball, out, dt); };
    // A held shot's flight starts where it leaves the hands (the shooting
    // state's target), not at the ball in them.
    b.solve_flight = [](const float*, const float to[4], int32_t, float v[4]) {
      return Ball_SolveShotFlightFrom(to, v);
    };
    return b;
  }();
  Anim_SetBlockChoiceServices(&block);
  // The blocking hand's reach: its hand channel and rig limb, aimed at the
  // target (no solver answers a nearer point).
  static const BLOCK_CANDIDATE_SERVICES candidates = [] {
    BLOCK_CANDIDATE_SERVICES c{};
    c.write_reach = [](GAME_ACTOR* actor, int32_t hand, const float target[4], float weight, int32_t, float out[4]) {
      Anim_StepHandReach(actor, hand, target, weight);
      for (int32_t i = 0; i < 4; ++i) out[i] = target[i];
    };
    c.shot_target = &Ball_GetShotTarget;
    return c;
  }();
  Anim_SetBlockCandidateServices(&candidates);
  // A rebound jump's search (the team AI's) and catch set-up: the hands
  // that may take the ball; a tip's contact with an opponent is the rules'
  // personal foul.
  BALL_TIP_SEAMS tips = *Ball_GetTipSeams();
  tips.TeamAI_SearchTipAnimation = &TeamAI_SearchTipAnimation;
  tips.Ball_SetupCatch = &Ball_SetupCatch;
  tips.Presentation_PostReboundTipEvent = &Presentation_PostReboundTipEvent;
  // The tip at the rim: the hand's point one frame on, and the touch.
  tips.Anim_GetHandPrediction = &Ball_GetTipHandPrediction;
  tips.Ball_DoTip = &Ball_DoTip;
  // A tie-up needs the jumper near his planned catch in his clip.
  BALL_STEAL_ENTER_SEAMS enters = *Ball_GetStealEnterSeams();
  enters.Anim_GetTargetTime = &Ball_GetCatchTargetTime;
  Ball_SetStealEnterSeams(&enters);
  tips.Rules_CallPersonalFoul = [](GAME_ACTOR* fouler, GAME_ACTOR* fouled) { Rules_CallPersonalFoul(fouler, fouled); };
  // A tip off the floor: the animation code's test of a jump carried with
  // the root at the default speed threshold.
  tips.Anim_IsAirborneAbove = [](const GAME_ACTOR* actor) { return Anim_IsTurningWithRoot(actor, -1.0f); };
  Ball_SetTipSeams(&tips);
  CONTACT_RESPONSE_SERVICES responses{};
  responses.Actor_CollisionShapesOverlap = &Actor_CollisionShapesOverlap;
  Anim_SetContactResponseServices(&responses);
  // A reach-in that cannot win the ball is checked for the reach call.
  TEAMAI_REACH_IN_SERVICES reach{};
  reach.Rules_CheckReachInFoul = &Anim_RollReachCall;
  TeamAI_SetReachInServices(&reach);
  ANIM_DEFENDER_REACH_SERVICES defender_reach = Anim_GetDefenderReachServices();
  defender_reach.Rules_GetSlider35Term = &Rules_GetRuleChance13;
  Anim_SetDefenderReachServices(&defender_reach);

  // The ball actions' fouls, deflections, players out of bounds and the
  // held ball's jump ball (no spot: the circle nearest the offence's jumper).
  BALL_ACTION_SEAMS actions = *Ball_GetActionSeams();
  actions.Rules_NoteFoul = [](GAME_ACTOR* holder, GAME_ACTOR* target) { Rules_NoteFoul(holder, target); };
  actions.Rules_OnBallDeflected = &Rules_OnBallDeflected;
  actions.Rules_CallPlayerOutOfBounds = [](GAME_ACTOR* actor, int32_t flag) { Rules_CallPlayerOutOfBounds(actor, flag); };
  actions.Rules_SetUpJumpBall = [](GAME_ACTOR* first, GAME_ACTOR* second) {
    Rules_SetUpJumpBallAt(nullptr, first, second);
  };
  Ball_SetActionSeams(&actions);

  // What the whistles and the scoring tell others: the rule system's game
  // events, the referees' signal behaviour (no second part) and the
  // referees' reaction to a call, by its code.
  RULES_SCORING_SERVICES scoring = *Rules_GetScoringServices();
  scoring.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  // The old free-throw awards follow the historic matchup's season.
  scoring.GameMode_GetHistoricEraYear = &GameMode_GetHistoricEraYear;
  scoring.Behavior_StartRefereeSignal = [](GAME_ACTOR* referee, int32_t signal) {
    Behavior_PushRefereeSignal(referee, signal, -1);
  };
  scoring.MultiAnim_SignalReferees = &MultiAnim_SignalRefereeEvent;
  scoring.TeamAI_PrepareFreeThrows = &TeamAI_PrepareFreeThrows;
  // A defensive rebound starts the rebounder's side's break.
  scoring.Actor_OnDefensiveRebound = &Actor_OnDefensiveRebound;
  // The multi-actor matchup hooks: a made field goal, a shot ended without
  // a basket, and the rebounder the next miss credits (kind 2 defensive,
  // 3 offensive).
  scoring.MultiAnim_OnFieldGoalTallies = &MultiAnim_OnTwoPointerMade;
  scoring.MultiAnim_OnThreePointerTallies = &MultiAnim_OnThreePointerMade;
  scoring.MultiAnim_OnShotMissedTallies = [](GAME_BALL* ball) {
    GAME_ACTOR* shooter = ball ? ball->shooter : nullptr;
    MultiAnim_OnShotEnded(shooter);
    // A field goal missed by a shooter fouled in the act is no attempt in
    // the matchup figures either; its rebound still counts.
    if (!Rules_GetState()->free_throw_in_flight && Rules_IsFouledShooter(shooter)) MultiAnim_SetMatchupShooter(nullptr);
    MultiAnim_OnShotMissed();
  };
  scoring.MultiAnim_OnReboundTally = [](GAME_ACTOR* player, int32_t defensive) {
    MultiAnim_SetMatchupRebounder(player, defensive ? 2 : 3);
  };
  // The players' per-game event tallies, which an online game leaves as
  // they stand.
  scoring.Ball_AddEventTally = &Ball_AddEventTally;
  scoring.Ball_AreTalliesFrozen = &Online_IsGameInProgress;
  // The double-figure tests read the player's box line.
  scoring.Player_CountDoubleFigureStats = [](GAME_ACTOR* player, int32_t scope) {
    const PLAYER_GAME_STATE* state = Player_GetActorGameState(player);
    return Player_CountDoubleFigureStats(state ? state->player : nullptr, scope);
  };
  // A drill's end waits for a playable ball.
  scoring.Rules_IsBallPlayable = &Rules_IsBallPlayable;
  // The possession queries walk the director-event history; a free throw's
  // first payload part holds its shooter and its made word.
  scoring.Replay_GetNewestEvent = []() -> const DIRECTOR_EVENT* { return Replay_GetNewestEvent(); };
  scoring.Replay_GetOlderEvent = [](const DIRECTOR_EVENT* node) -> const DIRECTOR_EVENT* {
    return Replay_GetOlderEvent(node);
  };
  scoring.Replay_GetEventId = [](const DIRECTOR_EVENT* node) { return Replay_GetEventId(node); };
  scoring.Replay_GetEventGameTime = [](const DIRECTOR_EVENT* node) { return node ? node->game_time : 0.0f; };
  scoring.Replay_IsFreeThrowEventMade = [](const DIRECTOR_EVENT* node) {
    uint32_t words[2] = {};
    if (!node || !node->part[0]) return 0;
    std::memcpy(words, node->part[0], sizeof words);
    return words[1] != 0 ? 1 : 0;
  };
  scoring.Replay_GetEventClock = &Replay_GetEventClock;
  scoring.Replay_FindEventAfter = [](const DIRECTOR_EVENT* node, int32_t id) -> const DIRECTOR_EVENT* {
    return Replay_FindEventAfter(node, id);
  };
  scoring.Replay_FindOlderEventInPossession = [](const DIRECTOR_EVENT* node, int32_t id) -> const DIRECTOR_EVENT* {
    return Replay_FindOlderEventInPossession(node, id);
  };
  // The audio shot-type event's second part holds its player and then the
  // shot type.
  scoring.Replay_GetShotTypeOfEvent = [](const DIRECTOR_EVENT* node) {
    uint32_t words[2] = {};
    if (!node || !node->part[1]) return -1;
    std::memcpy(words, node->part[1], sizeof words);
    return static_cast<int32_t>(words[1]);
  };
  scoring.TeamAI_EndPlayPractice = &TeamAI_EndPlayPractice;
  Rules_SetScoringServices(&scoring);

  // The isolation of a five-a-side call spreads the others by the team
  // AI's formation around the isolated player's spot: the one player the
  // set-up has placed. A formation that leaves a slot open fills nothing.
  RULES_PLAY_CALL_SETUP_SERVICES setups{};
  setups.fill_slot_spots = [](TEAM_GAME_RECORD* team, int32_t spots[5]) -> int32_t {
    const CourtSpotLayout* layout = Rules_GetPlayCallLayout();
    GAME_ACTOR* isolated = nullptr;
    uint32_t others = 0;
    for (GAME_ACTOR* a = team ? team->first_player : nullptr; a; a = Actor_GetNextTeammate(a)) {
      const int32_t slot = Actor_GetCourtSlot(a);
      if (slot < 1 || slot > 5) continue;
      if (layout->occupied_slots & (1u << (slot - 1)))
        isolated = a;
      else
        others |= 1u << slot;
    }
    SPOT_LIST list{};
    if (!isolated || !TeamAI_BuildFormation(&list, isolated, layout->spots[Actor_GetCourtSlot(isolated) - 1]) ||
        (list.filled & others) != others)
      return 0;
    for (int32_t slot = 1; slot <= 5; ++slot) spots[slot - 1] = list.spots[slot];
    return 1;
  };
  Rules_SetPlayCallSetUpServices(&setups);

  // A catch tells the catcher's team record (the backcourt advance) and, in
  // live play, the defence who holds the ball now.
  ANIM_BALL_CAUGHT_SERVICES caught{};
  caught.Actor_UpdateDefenceOnCatch = &Actor_UpdateDefenceOnCatch;
  caught.Ball_UpdateTeamOnCatch = &Ball_UpdateTeamOnCatch;
  caught.Presentation_PostBallCaughtEvent = &Presentation_PostBallCaughtEvent;
  Anim_SetBallCaughtServices(&caught);
  TeamAI_SetStealPoster(&Presentation_PostStealEvent);
}

void Main_PlayActorSound(uint32_t name, const GAME_ACTOR* actor) {
  Audio_PlaySound(name, actor && actor->physics ? actor->physics->position : nullptr, nullptr, 1.0f, nullptr, nullptr,
                  nullptr, nullptr);
}

void Main_InstallGameplayServices() {
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_first = &Main_GetHomeFirstPlayer;
  teams.home_next = &Main_GetHomeNextPlayer;
  teams.away_first = &Main_GetAwayFirstPlayer;
  teams.away_next = &Main_GetAwayNextPlayer;
  teams.player_slot = &gameplay_services_local::PlayerSlot;
  teams.coach_record = [](int32_t n) -> const void* { return Main_GetStaffRecord(n); };
  teams.home_team = &Main_GetHomeGameTeam;
  teams.away_team = &Main_GetAwayGameTeam;
  teams.match_players = [](int32_t side, int32_t* count) {
    *count = Main_GetActiveCount(side);
    return Main_GetGamePlayer(side, 0);
  };
  Player_SetMatchTeams(&teams);

  SIGNATURE_LOADER_SERVICES signature{};
  signature.start_load = [](int32_t item) {
    GAME_LOADER* loader = GameLoader_Get();
    if (loader && item < loader->count && loader->GetItem(item)) loader->GetItem(item)->StartLoad();
  };
  signature.release = [](int32_t item) {
    GAME_LOADER* loader = GameLoader_Get();
    if (loader && item < loader->count && loader->GetItem(item)) loader->GetItem(item)->Release();
  };
  Anim_SetSignatureLoaderServices(&signature);

  ANIM_CLIP_SERVICES clips{};
  clips.online_game_in_progress = &Online_IsGameInProgress;
  clips.package_loading = []() -> int32_t { return Loading_GetService().IsIdle() ? 0 : 1; };
  Anim_SetClipServices(&clips);

  // A shot's contest measures the skeleton points the pose pass built: the
  // defenders' hands, elbows and head against the shooter's ball hand, and
  // nobody whose pelvis lies on the floor contests.
  TEAMAI_SHOT_SEAMS shot = *TeamAI_GetShotSeams();
  shot.Anim_GetBodyPoint = &Anim_GetBodyPoint;
  shot.Anim_GetBallHandPoint = &Anim_GetBallHandPoint;
  shot.Anim_GetBonePoint = &Anim_GetBonePoint;
  // The game sliders of the side: range bands 0..3 are sliders 20..23 and
  // the kind-2 shot slider is 25 (the menu's shooting page in its order).
  shot.GameMode_GetRangeSlider = [](int32_t side, int32_t band) {
    static float (*const kBands[4])(int32_t) = {&GameMode_GetSlider20, &GameMode_GetSlider21, &GameMode_GetSlider22,
                                               &GameMode_GetSlider23};
    return band >= 0 && band < 4 ? kBands[band](side) : 0.0f;
  };
  shot.GameMode_GetShotSlider = &GameMode_GetSlider25;
  // A team's control mode is the user bits of its coach record's first word.
  shot.TeamAI_GetControlMode = &TeamAI_GetControlMode;
  // The shooter's next action is his next decision with the ball: the
  // reaction timer a catch sets.
  shot.Anim_GetNextActionTime = [](const GAME_ACTOR* actor, float* time) {
    if (!actor->behavior_stack) return 0;
    *time = actor->behavior_stack->reaction_time;
    return 1;
  };
  TeamAI_SetShotSeams(&shot);

  // The director-event history keeps no searchable events, no replay-clip
  // list, cached online profile, per-side set-up word or telemetry recorder
  // exists yet, and no match setting holds a user slot: those entries stay
  // empty.
  SITUATION_GOAL_SERVICES goals{};
  goals.team_stat = &Stats_GetTeamValue;
  goals.player_stat = &Stats_GetPlayerValue;
  goals.online_game_in_progress = &Online_IsGameInProgress;
  goals.in_match = []() -> int32_t { return Main_GetActiveMatch() ? 1 : 0; };
  GameType_SetSituationGoalServices(&goals);

  // A skipped greeting pose puts its actor back on the given court point.
  POSE_SERVICES poses_on_skip = GameType_GetPoseServices();
  poses_on_skip.Ball_PlaceActor = [](GAME_ACTOR* actor, const float point[4]) {
    if (point) Ball_PlaceActorAt(actor, point[0], point[2]);
  };
  GameType_SetPoseServices(&poses_on_skip);

  const ANIM_HANDLER_SERVICES handlers = {&Replay_FindCaptureRecord, &Script_SetGlobalFloat, &Online_RecordGameEvent,
                                          &Presentation_EndTrackedActor};
  Anim_SetHandlerServices(&handlers);

  // The local variant's bench reaction is court evaluation's control
  // reaction and the last field goal's points are the scoring state's; the
  // reactions' other entries (the player AI's assignment target and the
  // team-state word) have no routine yet.
  ANIM_REACTION_SERVICES reactions{};
  reactions.Player_TakeBenchReaction = [](GAME_ACTOR* actor, int32_t) { return CourtEval_PlayControlReaction(actor); };
  reactions.Main_GetMatchValueOrDefault = &Main_GetMatchValueOrDefault;
  reactions.GameType_SetReactionStateByCode = &GameType_SetReactionStateByCode;
  reactions.Rules_GetLastFieldGoalValue = [] { return Rules_GetScoringState()->last_points; };
  Anim_SetReactionServices(&reactions);

  ACTOR_VENUE_SERVICES venue{};
  venue.referee_scale = &Arena_GetRefereeScale;
  // A coach without a model keeps the standing scale (the model query's 72
  // is a height, not a scale).
  venue.coach_scale = [](int32_t slot) { return Arena_HasCoachModel(slot) ? Arena_GetCoachHeight(slot) : 0.95f; };
  venue.cheerleader_scale = &Arena_GetCheerleaderScale;
  venue.mascot_scale = &Arena_GetMascotActorScale;
  venue.courtside_boy_scale = &Arena_GetCourtsideBoyScale;
  // The pools size and mark every operator alike: as the first operator.
  venue.camera_operator_scale = [] { return Camera_GetOperatorRadius(0); };
  venue.camera_operator_mode = [] { return Camera_GetOperatorKind(0); };
  venue.mascot_forced = &Arena_MascotForced;
  venue.mascot_ready = &Arena_IsMascotReady;
  venue.ball_boy_ready = &Arena_IsBallBoyReady;
  venue.home_mascot_byte = &Arena_GetHomeMascotByte;
  venue.bench_marker_count = &Arena_GetBenchMarkerCount;
  venue.bench_marker = &Arena_GetBenchMarker;
  venue.venue_marker = &Arena_GetVenueMarker;
  Actor_SetVenueServices(&venue);

  // The defending side's data flag word has no known owner:
  // that entry stays empty (clear).
  // The coaching bytes are the match's team settings: the head coaches'
  // tendencies the session copied into its side block (pair n at position
  // 2 n + side), which the coach's changes in the match update.
  ACTOR_LINEUP_SERVICES lineup{};
  lineup.coaching_byte = [](int32_t position) -> int32_t {
    return position >= 0 && position < 2 * MATCH_TENDENCIES ? Main_GetSideTendency(position & 1, position >> 1) : 0;
  };
  lineup.match_active = &Main_GetActiveMatch;
  lineup.planned_player = &FranchiseMenu_GetPlannedPlayer;
  lineup.post_substitution = [](PLAYERDATA* in, PLAYERDATA* out) { Presentation_PostSinglePlayerSubstitutionEvent(out, in); };
  Actor_SetLineupServices(&lineup);

  ACTOR_INTENSITY_SERVICES intensity{};
  intensity.crowd_value = &Arena_GetCrowdValue;
  // The match start's reset starts the crowd's sound; the intensity's
  // frame (the match frame's crowd row) ends with its update.
  intensity.reset_crowd_reactions = &Arena_StartCrowdAudio;
  intensity.play_away_reaction = &Arena_PlayAwayReaction;
  intensity.update_arena = &Arena_UpdateCrowdAudio;
  intensity.start_crowd_cue = &Audio_StartCrowdCue;
  intensity.query_script_value = &ScriptBind_QueryValue;
  intensity.raise_game_event = &ScriptBind_RaiseGameEventEx;
  intensity.player_stat = &Stats_GetPlayerValue;
  intensity.team_stat = &gameplay_services_local::TeamStat;
  intensity.possession_event_player = &gameplay_services_local::PossessionEventPlayer;
  intensity.post_lineup_change = &ScriptBind_PostLineupChangeEvent;
  Actor_SetIntensityServices(&intensity);

  ACTOR_GET_BACK_SERVICES get_back{};
  get_back.reciprocal_length = &Util_ReciprocalLength;
  Actor_SetGetBackServices(&get_back);

  ACTOR_FRAME_SERVICES frame{};
  frame.is_play_art_allowed = &Main_IsPlayArtAllowed;
  frame.play_art_style = &FranchiseMenu_GetPlayArtStyle;
  frame.is_controller_slot_in_use = &Online_IsLocalController;
  // The play art paints on the floor: a role's route is its second path
  // (the one whose end the spot alternative marks), a step's every path.
  frame.draw_marker = &Overlay_DrawFloorSpot;
  frame.draw_pass_line = &Overlay_DrawFloorPassLine;
  frame.draw_route = [](const PLAY_SLOT* slots, int32_t role, uint32_t colour) {
    if (slots && role >= 0 && role < PLAY_SLOTS) Overlay_DrawRoute(&slots[role], 1, colour);
  };
  frame.draw_step_marker = &Overlay_DrawStepRoutes;
  frame.start_counters = &Overlay_StartCounters;
  frame.show_pass_icon = &Presentation_DrawSlotButtonIcon;
  frame.user_colour = &Presentation_GetHudColour;
  frame.player_colour = &Presentation_GetPlayerHudColour;
  frame.player_tint = &Presentation_GetPlayerHudColourGrey;
  frame.crowd = &Arena_GetCrowd;
  frame.is_crowd_busy = &Arena_IsCrowdBusy;
  frame.tag_spectator_group = &Arena_SpawnCloseUpActors;
  Actor_SetFrameServices(&frame);

  // The HUD markers' gates and colours: the online controller table decides
  // which user slots are free (the gate's side test asks the same table).
  HUD_SERVICES hud = Presentation_DefaultHudServices();
  hud.Online_IsControllerSlotFree = &Online_IsLocalController;
  Presentation_SetHudServices(hud);
  // The ring's faint tint of a gated game asks whether an online game runs.
  HUD_COMPONENT_SERVICES markers = Presentation_DefaultHudComponentServices();
  markers.Online_IsGameInProgress = &Online_IsGameInProgress;
  markers.Main_GetMatchView = [] { return &Main_GetMatchView(); };
  // The online badge: the user slot's remote session entry is flagged.
  markers.Online_IsUserRemoteFlagged = [](int32_t user_slot) {
    const int32_t index = Online_GetRemoteIndex(user_slot);
    return index >= 0 && Online_IsRemoteFlagged(Online_GetRemoteInfo(index)) ? 1 : 0;
  };
  // A scene-posed marker stands at the offset at the scale, then draws.
  markers.Arena_DrawSceneInstance = [](GFX_SCENE_INSTANCE* scene, float scale, const KZVECTOR4* offset) {
    if (!scene) return;
    Overlay_PoseSceneScaled(scene, scene->time, scale, 0, offset);
    Arena_DrawSceneInstance(scene);
  };
  Presentation_SetHudComponentServices(markers);

  // A user's prompt is his controller slot's prompt.
  const ACTOR_PROMPT_SERVICES prompts = {&Overlay_IsSidePromptable, [](int32_t, int32_t user) { Overlay_ShowJoinPrompt(user); }};
  Actor_SetPromptServices(&prompts);

  ACTOR_PLAY_CALL_SERVICES play_call{};
  play_call.play_set_index = &Team_GetPlaySetIndex;
  Actor_SetPlayCallServices(&play_call);

  ACTOR_SUBSTITUTION_SERVICES substitutions{};
  substitutions.is_gameplay_camera_active = &Camera_IsGameplayCameraActive;
  Actor_SetSubstitutionServices(&substitutions);

  // The per-game player state: the player models and the online game test.
  PLAYER_MODEL_SERVICES models{};
  models.height_scale = &PlayerModel_GetHeightScale;
  models.part_size = &PlayerModel_GetPartSize;
  models.part_alignment = &PlayerModel_GetPartAlignment;
  // A row that is not an in-match record (no uniform or team of its own)
  // gets the slots of a player without a uniform record.
  models.create_part = [](int32_t part, void* place, const PLAYERDATA* p) {
    const auto* record = reinterpret_cast<const MATCH_PLAYER*>(p);
    return PlayerModel_CreatePart(part, place, p && Main_IsGamePlayerRecord(record) ? record : nullptr);
  };
  models.release_part = &PlayerModel_ReleasePart;
  Player_SetModelServices(&models);
  PLAYER_STATE_SERVICES player_state{};
  player_state.is_online_game_in_progress = &Online_IsGameInProgress;
  Player_SetStateServices(&player_state);

  // The game-mode tests: the online input rows and the arena's slot table.
  // No arena state restore or career scene exists yet: those stay empty.
  PLAYER_MODE_SERVICES mode{};
  mode.input_pressed = &Online_GetInputPressed;
  mode.consume_input = &Online_ConsumeInput;
  mode.slot_row_or = &Arena_GetSlotRowOr;
  mode.is_slot_in_use = &Online_IsLocalController;
  Player_SetModeServices(&mode);

  // The dead-ball flow: the team statistics and the rule layer's play
  // transition that covers a warp between plays.
  PLAYER_DEAD_BALL_SERVICES dead_ball{};
  dead_ball.team_stat = &gameplay_services_local::TeamStat;
  dead_ball.start_play_transition = &ScriptBind_StartPlayTransition;
  Player_SetDeadBallServices(&dead_ball);

  GAME_ORDER_SERVICES order{};
  order.has_dialog_object = [] { return VelkoMenu_HasDialogObject(Main_GetMainProcess()); };
  order.is_text_entry_open = &GameText_IsTextEntryOpen;
  order.clear_actor_marks = &ScriptBind_ClearActorMarks;
  order.teams_have_coaches = &Arena_HaveSidelineStaff;
  // The game start clears the history (dropping last game's listeners),
  // resets it and opens the first possession.
  order.reset_director_events = [] {
    Replay_ClearHistory();
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
  };
  order.update_overlay_timers = &Overlay_UpdateTimers;
  order.init_floor_indicators = &Overlay_InitFloorIndicators;
  order.advance_replay_time = &Replay_AdvanceHistoryClocks;
  order.capture_ball_state = &Arena_CaptureBallState;
  order.capture_light_values = &Arena_CaptureLightValues;
  order.set_free_user_slots = &Presentation_SetFreeUserSlots;
  order.release_capture = &Replay_ReleaseCapture;
  Player_SetGameOrderServices(&order);

  Main_InstallRulesEventServices();

  // The injury stoppage's skip: the online input rows and the arena's slot
  // table; the doctor's report posted with the status it gave.
  PLAYER_INJURY_SERVICES injury{};
  // The injury's caller hands no value over: the event's value is 0.
  injury.post_injury_event = [](GAME_ACTOR* actor) { Presentation_PostInjuryEvent(actor, 0); };
  injury.post_injury_animation_ended_event = &Presentation_PostInjuryAnimationEndedEvent;
  injury.post_doctor_report_event = [](PLAYERDATA* player) {
    const PLAYER_GAME_STATE* state = Player_GetGameState(player);
    if (state) Presentation_PostInjuryDoctorReportEvent(state->injury_state);
  };
  injury.input_pressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  injury.consume_input = [](int32_t slot, uint32_t mask) { Online_ConsumeInput(slot, 0, mask); };
  injury.mark_slot_row = [](int32_t slot) { Arena_GetSlotRowOr(-1, 0, slot); };
  Player_SetInjuryServices(&injury);

  // Overlay clip handles: the overlay registry, the match update, sounds.
  Player_SetOverlayClipServices(Main_GetOverlayClipServices());

  // The save-file table: the kinds' type bits, the save list as its scan.
  // No menu has a list widget yet, so no view is told of a count.
  SAVE_FILE_LIST_SERVICES save_files{};
  save_files.kind_mask = &Main_GetSaveTypeBits;
  save_files.scan = &Main_FillListModel;
  Player_SetSaveFileServices(&save_files);

  // Sampled poses are finished by the franchise snapshot draw.
  PLAYER_POSE_CHAIN_SERVICES chains{};
  chains.draw_player_snapshot = &Franchise_DrawPlayerSnapshot;
  Player_SetPoseChainServices(&chains);

  // The landing states post their enter cue as the common handlers do; the
  // group turn leaves through the rules' exit, and a found group starts as
  // the multi-actor code starts a match. The group search (multi-actor
  // animations), the pose-matching turn and the pair turn (ball) and the
  // lead-in's exit (team AI) are not in the program: no group landing is
  // found, and the states use their own turn and lead-in exit.
  LANDING_SERVICES landing{};
  landing.enter_post_cue = &Anim_PostActorCueOfKind;
  landing.exit_group_turn = &Rules_OnExitStateCat46B;
  landing.start_candidate = [](MULTI_ANIM_UTIL* util, MULTI_ANIM_MATCH* candidate, const ANIM_STATE_DESC* state) {
    return MultiAnim_StartMatch(util, candidate, state, nullptr);
  };
  Anim_SetLandingServices(&landing);

  // The free-throw chain: the online input rows, the multi-actor switch,
  // the match event subject, the online game events and the match's
  // free-throw meter (reset with the chain, its user, armed when the
  // shooter takes position, its shooting animation and its start when the
  // shot is asked for; the button variant runs it in button mode). The
  // shooter's style clips are court evaluation's animation set, which the
  // chain reads itself. The meter speed and the display refresh stay
  // empty: the meter keeps its reset window. The sequence step
  // (presentation), the holds and the behaviour and reaction marks are
  // not in the program. The shooter waits for the rules' trip hand-over.
  ANIM_FREE_THROW_SERVICES free_throw{};
  free_throw.reset_display = [] { Main_ResetFreeThrowMeter(); };
  free_throw.display_user = &Main_SetFreeThrowController;
  free_throw.refresh_window = &Main_ArmFreeThrowMeter;
  free_throw.meter_clip = [](const ANIM_CLIP* clip) { Main_SetFreeThrowAnimation(clip); };
  free_throw.sequence_request = [](int32_t, int32_t variant) { Main_StartFreeThrowMeter(variant); };
  free_throw.stick_axis = [](int32_t slot, int32_t axis) { return Online_GetInputAxis(slot, 0, axis); };
  free_throw.pressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  free_throw.switch_state = [](GAME_ACTOR* actor, const ANIM_STATE_DESC* state) {
    MultiAnim_SwitchAnimState(actor, state, nullptr);
  };
  // The free-throw start passes 1: a subject that is no match player.
  free_throw.match_event_subject = [](int32_t value) {
    Main_SetMatchEventSubject(reinterpret_cast<void*>(static_cast<intptr_t>(value)));
  };
  free_throw.record_game_event = &Online_RecordGameEvent;
  free_throw.rules_ready = &Rules_IsFreeThrowHandOverPending;
  Anim_SetFreeThrowServices(&free_throw);

  // The jump and dunk solvers' rim points: the arena's basket frames.
  ANIM_FLIGHT_SERVICES flights{};
  flights.Arena_GetBasketMatrix = &Arena_GetBasketMatrix;
  Anim_SetFlightServices(&flights);

  // The court fitting's event handlers: the arena's release and catch
  // reactions.
  FITTING_EVENT_SERVICES fitting{};
  fitting.arena_post_reaction = &Arena_PostReaction;
  Player_SetFittingEventServices(&fitting);

  // The pose pass and the appearance feeds: the camera's gameplay test and
  // the online input rows. Models, arena kinds and cameras take no poses
  // yet, no match-view test, director-event poster or overlay element
  // exists: those stay empty.
  PLAYER_POSE_SERVICES poses{};
  poses.is_gameplay_camera_active = &Camera_IsGameplayCameraActive;
  poses.input_pressed = &Online_GetInputPressed;
  poses.update_player_model = &gameplay_services_local::UpdatePlayerModel;
  Player_SetPoseServices(&poses);

  // The pass table's rows; module initialisation reads them from the data
  // set ("passtable.dat"; without it every pass plays the default row).
  ANIM_BALL_HAND_TABLES hands{};
  hands.pass_rows = Anim_GetPassTableRefs();
  hands.pass_count = PASS_TABLE_ROWS;
  hands.pass_records = Anim_GetPassBallPoints();
  Anim_SetBallHandTables(&hands);

  // Replay capture through the recorder's wrappers; playback poses each
  // replayed player's model from his record (the model scales it by his
  // height and blends into it over the slot's blend time), each replayed
  // ball is queued for the frame's draw in place of the game ball, and the
  // replay model slots are sized by the models' three cloth slots and
  // follow each shown player's jersey and shorts slots. No look-at record,
  // effect slot, court prop, arena kind posing from a record,
  // camera-operator posing or ball holding exists above gameplay yet, so
  // those entries stay empty.
  PLAYER_REPLAY_SERVICES replay{};
  replay.record = Replay_GetRecordServices();
  replay.pose_player = [](const PLAYERDATA* player, const ACTOR_POSE_RECORD*, const REPLAY_ACTOR_POSE* pose) {
    PlayerModel_SetReplayPose(player, pose->matrices, pose->joint_count, pose->blend_time);
  };
  replay.player_model_assets = &PlayerModel_GetReplayAssets;
  replay.apply_ball = &Arena_SetReplayBall;
  replay.model_asset_sizes = [](int32_t sizes[3], int32_t alignments[3]) -> int32_t {
    for (int32_t part = 0; part < 3; ++part) {
      sizes[part] = static_cast<int32_t>(PlayerModel_GetPartSize(part));
      alignments[part] = static_cast<int32_t>(PlayerModel_GetPartAlignment(part));
    }
    return 1;
  };
  Player_SetReplayServices(&replay);

  // The summary export: the team scores and the gameplay camera's setting.
  PLAYER_SITUATION_SERVICES situation{};
  situation.team_stat = &gameplay_services_local::TeamStat;
  situation.camera_setting = &Camera_GetGameplayCameraSetting;
  Player_SetSituationServices(&situation);

  // The animation-event handlers: game-time timers (owner 1, so an event's
  // delayed effect waits while the match is paused), the rule system's
  // game events and the game type's sounds at the actor. Presentation,
  // arena, crowd and career-scene entries belong to those subsystems and
  // stay empty.
  PLAYER_EVENT_SERVICES events{};
  events.add_timed_callback = &gameplay_services_local::AddGameTimer;
  events.play_sound = [](GAME_ACTOR* actor, uint32_t hash) {
    if (const auto play = GameType_GetSoundServices().play) play(hash, actor, nullptr, 1.0f, nullptr, nullptr);
  };
  events.raise_script_event_ex = &ScriptBind_RaiseGameEventEx;
  Player_SetEventServices(&events);

  // The practice drill flow: the rule system's game events, the first
  // user's slot and the drill call of leaving the lesson's drill state (the
  // running lesson drill's attempt ends). No rules-code drill set-up, drill
  // prompt or soundtrack exists yet: those entries stay empty.
  PLAYER_DRILL_SERVICES drill{};
  drill.ScriptBind_RaiseGameEvent = &ScriptBind_RaiseGameEventEx;
  drill.Rules_DrillCall = [](int32_t code) { Rules_FinishLessonDrill(code); };
  drill.VelkoMenu_GetFirstUserSlot = [] {
    const USER_SLOT* user = VelkoMenu_GetFirstUserSlot();
    return user ? VelkoMenu_GetUserSlotIndex(user) : -1;
  };
  Player_SetDrillServices(&drill);
  // The move decisions' table: the finish range and the fast-break
  // runner's role test and permission of the transition; the drills' table:
  // the finish range. Their other entries are not built.
  TEAMAI_MOVE_SEAMS move{};
  move.Anim_GetFinishRange = &Anim_GetFinishRange;
  move.Actor_PassesRoleTest = &Actor_HasActiveRole;
  move.Actor_MayRunFastBreak = &Actor_MayRunFastBreak;
  TeamAI_SetMoveSeams(&move);
  BEHAVIOR_DRILL_SERVICES drill_rows{};
  drill_rows.Anim_GetFinishRange = &Anim_GetFinishRange;
  Behavior_SetDrillServices(&drill_rows);

  // The behaviour modules: the rule system's game events, the online sync
  // points, the presentation's generic props, the overlay's telemetry, the
  // arena's crowd cues, the player model's height scale and the match's
  // per-player settings. No script
  // presentation value, special presentation mode, overlay row table or
  // presentation subject exists yet: those entries stay empty.
  BEHAVIOR_MODULE_SERVICES behaviour{};
  behaviour.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  behaviour.ScriptBind_RaiseGameEventEx = &ScriptBind_RaiseGameEventEx;
  behaviour.Online_IsGameInProgress = &Online_IsGameInProgress;
  behaviour.Online_IsSyncPointReached = &Online_IsSyncPointReached;
  behaviour.Online_ConsumeSyncPoint = &Online_ConsumeSyncPoint;
  behaviour.Online_SignalSyncPoint = &Online_SignalSyncPoint;
  // The callers create only into a free slot.
  behaviour.Presentation_CreateGenericProp = [](int32_t slot) {
    if (!Presentation_IsGenericPropActive(slot)) Presentation_CreateGenericProp(slot);
  };
  behaviour.Presentation_DestroyGenericProp = &Presentation_DestroyGenericProp;
  behaviour.Overlay_IsTelemetryRecording = &Overlay_IsTelemetryRecording;
  behaviour.Overlay_GetPlayCallTelemetryRecord = &Overlay_GetPlayCallTelemetryRecord;
  behaviour.Crowd_SetCueValue = &Crowd_SetCueValue;
  behaviour.Crowd_StartCue = &Crowd_StartCue;
  behaviour.PlayerModel_ScaleByHeight = &PlayerModel_ScaleByHeight;
  behaviour.Main_GetGamePlayerExtra = [](int32_t side, int32_t position) -> const int32_t* {
    return Main_GetGamePlayerExtra(side, position);
  };
  Behavior_SetModuleServices(&behaviour);
  // The player state's drink prop lives in prop slot 1; the animation
  // states rewind it to its start and advance it up to its end.
  PLAYER_SIDE_SERVICES side = Player_GetSideServices();
  side.create_prop_slot = [](int32_t slot) { Presentation_CreateGenericProp(slot); };
  side.remove_prop_slot = &Presentation_DestroyGenericProp;
  side.is_prop_slot_active = &Presentation_IsGenericPropActive;
  Player_SetSideServices(&side);
  ANIM_GROUP_STARTER_SERVICES group_props = Anim_GetGroupStarterServices();
  group_props.Presentation_GetPropSlotValue = &Presentation_GetGenericPropStartTime;
  group_props.Presentation_SetPropSlotTime = &Presentation_SetGenericPropTime;
  Anim_SetGroupStarterServices(&group_props);
  // The rules start a chosen ball-handler option through the behaviours'
  // passes, drive and live-play handler.
  Rules_SetOptionStarters(Behavior_GetOptionStarters());
  // Computer ball holders read the floor through the made-up player AI.
  Behavior_SetDecisions(Behavior_GetDefaultDecisions());
  Behavior_SetHolderDecisions(Behavior_GetDefaultHolderDecisions());
  // A set play's ball handler waiting in its pass step for his receivers
  // does not shoot from outside his finish range while the clock has time.
  // A holder who chooses no option tries the quick pass: the actor core's
  // pass to a spot-up shooter or a cutter. The option choice's other
  // entries have no code yet and stay empty.
  BEHAVIOR_OPTION_SEAMS option_seams{};
  option_seams.Behavior_IsRunningSetPlayHandler = &Behavior_IsPassOnTop;
  option_seams.Actor_TryQuickPass = &Actor_PassToSpotUpShooter;
  Behavior_SetOptionSeams(&option_seams);

  // The computer coach's match-up targets live in the match's player
  // records; its alternative choice reads the shot outcomes of the
  // director-event history. No team coach record, and no coach setting named
  // the alternative defence, exist yet: those entries stay empty (level 2,
  // no alternative scheme).
  COACH_SCHEME_SERVICES coach_schemes{};
  coach_schemes.Main_GetGamePlayerExtra = &Main_GetGamePlayerExtra;
  coach_schemes.Replay_GetShotOutcome = [](int32_t k, COACH_SHOT_OUTCOME* out) -> int32_t {
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME);
    for (; e && k > 0; --k) e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_SHOT_OUTCOME);
    if (!e || !e->part[0] || !out) return 0;
    PRESENTATION_SHOT_OUTCOME o{};
    std::memcpy(&o, e->part[0], sizeof o);
    const PLAYERDATA* row = o.shooter ? static_cast<const PLAYERDATA*>(Window_FromOffset(o.shooter)) : nullptr;
    const GAME_ACTOR* shooter = row ? Player_FindActorOfPlayer(row) : nullptr;
    *out = COACH_SHOT_OUTCOME{};
    out->age = Replay_GetEventClock() - e->game_time;
    out->side = shooter && shooter->team ? (shooter->team->side_index & 1) : -1;
    out->primary_position = row ? RosterRecord_GetPrimaryPosition(row) : 0;
    out->x = o.spot[0];
    out->y = o.spot[1];
    out->z = o.spot[2];
    out->direction = o.direction;
    out->made_a = o.made;
    out->made_b = o.and_one_foul;
    out->miss = o.missed_without_shooter;
    out->points = static_cast<int8_t>(o.points);
    return 1;
  };
  GameType_SetCoachSchemeServices(&coach_schemes);

  // The contests' flows: the league's contestant count, the match exit
  // request, replay capture, the sounds, the script's game events, the
  // users' pressed buttons, the rack take, the contest dunk's take-off
  // point, its run-up event, start, run-up start and the partner hold of the animation
  // code, the seated and off-feet tests, the overlay registry's hide-all and ready element, the
  // camera's return to the gameplay shot. No front-end
  // page assigns the contestants' users, no racking clip, control
  // slot or GUI rectangle exists and no other dunk animation entry yet:
  // those entries stay empty (every contestant is a computer's).
  CONTEST_FLOW_SERVICES contest_flow{};
  contest_flow.Camera_ResetToGameplay = &Camera_ResetToGameplay;
  contest_flow.Overlay_HideAll = [] { Overlay_HideAll(Overlay_GetManager(), 0); };
  // The ready element in layer 1, shown and hiding by itself, spared by a
  // hide-all; 0 when the registry has no record for it.
  contest_flow.Overlay_ShowReadyElement = [](uint32_t name_hash) {
    OVERLAY_MANAGER* m = Overlay_GetManager();
    OVERLAY_ELEMENT* e = Overlay_FindElement(m, name_hash, nullptr);
    if (!e || !(e->flags & OVERLAY_FLAG_VISIBLE)) e = Overlay_Show(m, name_hash, 1);
    if (!e) return 0;
    e->flags = (e->flags | OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE) & ~OVERLAY_FLAG_HIDE_ALL;
    return 1;
  };
  // Seated and off one's feet are the seat word's: seated (1, 2, 8), or
  // anything but standing (0, 7), when the walk to a rack asks to stand.
  contest_flow.Anim_IsSeated = [](const GAME_ACTOR* actor) {
    return actor && actor->anim_state ? Anim_IsSeatedState(actor->anim_state->seat_state) : 0;
  };
  contest_flow.Anim_IsOffFeet = [](const GAME_ACTOR* actor) {
    return actor && actor->anim_state && !Anim_IsStandingState(actor->anim_state->seat_state) ? 1 : 0;
  };
  // The chosen dunk's clip (the mirrored one for variant 1) carries event 1.
  contest_flow.Anim_DunkHasRunUpEvent = [](const void* dunk, int32_t variant) {
    const auto* entry = static_cast<const ANIM_CONTEST_DUNK_ENTRY*>(dunk);
    if (!entry) return 0;
    const ANIM_CLIP* clip = variant && entry->dunk.mirrored_clip ? entry->dunk.mirrored_clip : entry->dunk.clip;
    return clip && Anim_FindEvent(clip, 1) ? 1 : 0;
  };
  contest_flow.GameMode_GetContestantCount = &GameMode_GetContestantCount;
  contest_flow.GameMode_SetContestantCount = &GameMode_SetContestantCount;
  contest_flow.GameMode_PostMatchRequest = [](int32_t request) { GameMode_RequestMatchExit(request, 0); };
  contest_flow.Anim_StartDunk = [](GAME_ACTOR* dunker, const void* dunk, int32_t variant, GAME_ACTOR* partner,
                                   int32_t flag) {
    Anim_StartContestDunk(dunker, static_cast<const ANIM_CONTEST_DUNK_ENTRY*>(dunk), variant, partner, flag);
  };
  // The run-up dunk is the chosen dunk's own clip, which carries its run-up.
  contest_flow.Anim_StartRunUpDunk = [](GAME_ACTOR* dunker) {
    const DunkContestFlow* f = GameType_GetDunkContestFlow();
    Anim_StartContestDunk(dunker, static_cast<const ANIM_CONTEST_DUNK_ENTRY*>(f->dunk), f->variant, f->dunk_actors[1],
                          1);
  };
  contest_flow.Anim_GetDunkTakeoffPoint = [](GAME_ACTOR* const actors[3], const void* dunk, int32_t variant,
                                             float out[4]) {
    return Anim_GetDunkTakeoffPoint(actors[0], static_cast<const ANIM_CONTEST_DUNK_ENTRY*>(dunk), variant, out);
  };
  contest_flow.Anim_IsHeldByAnimation = [](const GAME_ACTOR* actor) { return MultiAnim_IsHeldByPartner(actor); };
  contest_flow.Replay_ReleaseCapture = &Replay_ReleaseCapture;
  contest_flow.MultiAnim_TakeBall = &MultiAnim_TakeBall;
  contest_flow.Audio_PlaySound = [](uint32_t name) { Audio_PlaySound(name, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr); };
  contest_flow.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  contest_flow.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  // A contestant's celebration is the court evaluation's, in the
  // celebration move state.
  contest_flow.CourtEval_StartCelebration = [](GAME_ACTOR* actor, int32_t kind) {
    CourtEval_StartCelebration(actor, kind);
  };
  contest_flow.Anim_IsCelebrating = &GameType_IsInCelebrationMove;
  GameType_SetContestFlowServices(&contest_flow);
  // The contests' court record: a contestant's points are his stat 55, the
  // contest balls are the match's ball list.
  COURTEVAL_CONTEST_SERVICES contest_court{};
  contest_court.StatScope = [](const PLAYERDATA* player, int32_t stat, int32_t scope) {
    return static_cast<int32_t>(Stats_GetPlayerValue(player, stat, scope, 0));
  };
  contest_court.GameType_GetContestBalls = &Ball_GetFirstBall;
  // A low ball meets the marker by the court's geometry (no arena model).
  contest_court.Actor_TestMarkerCollision = &CourtEval_IsBallOnMarker;
  // The contest's set-up fetches the rack scenes of its package.
  contest_court.GameType_SetUpContest = &GameType_LoadRackScenes;
  CourtEval_SetContestServices(&contest_court);
  // The dunk prompts read the users' buttons and run the slow motion; no
  // button icon or world ring is drawn yet.
  DC_PROMPT_SERVICES dunk_prompts{};
  dunk_prompts.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  dunk_prompts.Online_GetInputWord7 = [](int32_t slot) { return Online_GetInputWord7(slot, 0); };
  // The slow motion is the gameplay step's speed ramp: the ease-in is its
  // fall to the scale, the ease-out its recovery.
  dunk_prompts.Player_StartSlowMotion = [](float scale, float duration, float ease_in, float ease_out) {
    Player_StartSpeedRamp(scale, duration, ease_out, ease_in);
  };
  dunk_prompts.Player_StopSlowMotion = &Player_EndSpeedDip;
  GameType_SetPromptServices(&dunk_prompts);

  // The rules' game flow: the team scores, the replay capture's hold and a
  // player's live counters cleared one by one. No game-type behaviour
  // start, end callback or period-end rule exists yet: those entries stay
  // empty.
  RULES_GAME_FLOW_HOOKS game_flow{};
  game_flow.team_score = [](int32_t side) { return gameplay_services_local::TeamStat(side, 55, 0, 0); };
  game_flow.hold_replay_capture = &Replay_HoldCapture;
  game_flow.reset_live_counters = [](GAME_ACTOR* player) {
    for (int32_t counter = 0; counter < RULES_USER_COUNTERS; ++counter) Rules_ClearPlayerGameStat(player, counter);
  };
  Rules_SetGameFlowHooks(&game_flow);
  // The game's end hands over to the game type's end (the presentation's
  // reset and the end element); no other flow entry exists yet.
  RULES_FLOW_SERVICES flow{};
  flow.GameType_OnEndGame = &GameType_OnGameEnd;
  flow.Presentation_PostQuarterEndEvent = &Presentation_PostQuarterEndEvent;
  // The team AI's game-end sequence: every on-court player reacts to the
  // end, the winners' and losers' tags choosing the rows.
  flow.TeamAI_OnGameOver = [] {
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) GameType_PlayReaction(a, 0);
  };
  // A timeout called: its director event, and the main-game scorebug's
  // timeout panel.
  flow.Presentation_PostTimeoutEvent = [](TEAM_GAME_RECORD* team, int32_t left) {
    Presentation_PostTimeoutEvent(team, left);
    if (SCOREBUG_MAIN_GAME* scorebug = Overlay_GetMainGame()) scorebug->ShowTimeoutPanel(0);
  };
  flow.Presentation_PostFreeThrowStartEvent = &Presentation_PostFreeThrowStartEvent;
  // A held ball's jump ball ends gameplay's capture hold (reason 0).
  flow.Replay_ReleaseCapture = [] { Replay_ReleaseCapture(0); };
  flow.Script_SetGlobalNumber = &Script_SetGlobalFloat;
  flow.Script_GetGlobalNumber = &Script_GetGlobalFloat;
  // Historic matchups of a season before 2000 keep the long full timeout.
  flow.GameMode_IsClassicEraTimeout = &GameMode_IsHistoricYearUpTo1999;
  // The presentation flow: a period's end (kind 1) or the game's (kind 2)
  // starts its segment unless the override is on or a flow still runs;
  // game state 12 rests while the end-of-game segment runs; the opening
  // and the period restarts wait while a flow holds the start.
  // Outside a match presentation nothing would tick a flow: none starts
  // and none holds.
  flow.Presentation_StartPeriodEnd = [](int32_t kind) {
    if (!Overlay_IsMatchPresentationStarted()) return;
    if (GameMode_IsOverrideEnabled() || Presentation_IsFlowHoldingStart()) return;
    Overlay_StartPresentationFlow(kind == 2 ? 2 : 1);
  };
  flow.Presentation_HoldsPeriodEnd = [] {
    return Overlay_IsMatchPresentationStarted() ? Presentation_IsFlowStateActive(24) : 0;
  };
  flow.Presentation_HoldsStart = [] {
    if (!Overlay_IsMatchPresentationStarted()) return 0;
    return Presentation_IsFlowHoldingStart() || Presentation_IsTeaserHoldingStart() ? 1 : 0;
  };
  // The game type's pregame step starts the teaser (which hands over to the
  // flow) once its packages are in.
  flow.Presentation_StartTeaser = [] {
    if (Overlay_IsMatchPresentationStarted()) Presentation_StepPregameTeaser();
  };
  flow.Arena_StartFromSituation = &Arena_StartFromSituation;
  // The trip's hand-over ends once the lane is set.
  flow.Behavior_IsFreeThrowLaneSet = &Behavior_IsFreeThrowLaneSet;
  // A break's end hides every overlay; the director script has no reset
  // and the rule databases no step.
  flow.Overlay_HideAllOverlays = [] { Overlay_HideAll(Overlay_GetManager(), 1); };
  Rules_SetFlowServices(&flow);
  // What the flow asks of the shell and the input: the restart mark as the
  // match-start flag (a match started again shows no hype), the screen
  // fade, the players' skip button (any user slot's pressed word), and the
  // holds: the speech sequence is the commentary's (speaking by its lines'
  // lengths on the frames' clock, so that the device's pace changes no
  // frame of the game; stopped by clearing it), and the director's request
  // slots. A match's frames hold for the speech by pausing whole
  // (Main_UpdateMatch), so the states it ticks find no speech playing: what
  // they wait for is over when they run again, and a game plays the same
  // with its commentary or without.
  FLOW_SERVICES presentation_flow{};
  presentation_flow.Main_GetMatchStartFlag = &Main_IsRestartInPlace;
  presentation_flow.Player_PollSkipPress = &Player_PollSkipButton;
  presentation_flow.Audio_IsSequencePlaying = [] { return Main_IsMatchUpdating() ? 0 : Audio_IsCommentarySpeaking(); };
  presentation_flow.Audio_StopSequence = &Audio_ClearCommentary;
  presentation_flow.Camera_IsDirectorRequestActive = &Camera_IsDirectorRequestActive;
  presentation_flow.Main_StartScreenFade = [](uint32_t layer, int32_t mode, uint32_t colour, float seconds) {
    Main_StartScreenFade(layer, mode, colour, seconds, nullptr, 0);
  };
  presentation_flow.Main_SetScreenFadeHold = &Main_SetScreenFadeHold;
  presentation_flow.Main_IsScreenFadeActive = &Main_IsScreenFadeActive;
  presentation_flow.Main_GetScreenFadeProgress = &Main_GetScreenFadeProgress;
  Flow_SetServices(&presentation_flow);
  // The break's and the end's states: the shell's fade switch, controller
  // test and match records, and online play's sync points. The overlays' promo,
  // clipboard and player-of-the-game pages, the director's
  // requests, the ceremony audio and behaviours do not exist yet.
  FLOW_BREAK_SERVICES break_flow;
  break_flow.Main_EnableScreenFade = &Main_SetScreenFadeEnabled;
  break_flow.Main_IsNoControllerActive = &Main_IsNoControllerActive;
  // The in-match record of the player with the same unique id.
  break_flow.Main_FindNextGamePlayerOtherId = [](const void* player) -> const void* {
    return Main_FindGamePlayerWithId(static_cast<const PLAYERDATA*>(player));
  };
  break_flow.Online_IsSyncPointReached = &Online_IsSyncPointReached;
  break_flow.Online_ConsumeSyncPoint = &Online_ConsumeSyncPoint;
  // The historic game's era, as the pregame reads it.
  break_flow.GameMode_GetHistoricEraValue = [] { return GameMode_GetHistoricEra(GameMode_GetHistoricGameIndex()); };
  break_flow.Overlay_IsSubstitutionPanelOff = &Overlay_IsSubstitutionPanelOff;
  break_flow.Overlay_GetSparkTelemetryRecord = &Overlay_GetSparkTelemetryRecord;
  break_flow.Overlay_GetEndTelemetryRecord = &Overlay_GetEndTelemetryRecord;
  break_flow.Overlay_GetPlayerOfTheGame = &Overlay_GetPlayerOfTheGame;
  // Around a promo the break gives back and takes again the portrait and wipes.
  break_flow.Overlay_ReleaseBreakResources = &Overlay_ReleasePortraitAndWipes;
  break_flow.Overlay_ReloadBreakResources = &Overlay_LoadPortraitAndWipes;
  // The timeout break waits for the coach's clipboard panels.
  break_flow.Overlay_HasClipboardSelection = &Overlay_HasClipboardSelection;
  break_flow.Overlay_ClearClipboardSelections = &Overlay_ClearClipboardSelections;
  // The scorebug's hold, its visibility (the state flag) and its hide.
  break_flow.Overlay_SetScorebugHold = [](int32_t on) { Overlay_SetScorebugHold(static_cast<uint32_t>(on)); };
  break_flow.Overlay_GetScorebugFlag = &Overlay_IsScorebugVisible;
  break_flow.Overlay_HideScorebug = &Overlay_HideScorebug;
  // A package reel hides the scorebug and shows it again after.
  PACKAGE_SCOREBUG_SERVICES package_bug = Presentation_GetPackageScorebugServices();
  main_wiring::Fill(package_bug.Overlay_SetScorebugVisible, [](int32_t visible) {
    if (visible) Overlay_ShowScorebug();
    else Overlay_HideScorebug();
  });
  main_wiring::Fill(package_bug.Overlay_IsScorebugHeld, [] { return Overlay_GetScorebugHold() != 0 ? 1 : 0; });
  main_wiring::Fill(package_bug.Replay_IsInstantReplayActive, &Replay_IsInstantReplayActive);
  Presentation_SetPackageScorebugServices(&package_bug);
  Flow_SetBreakServices(&break_flow);

  // The pregame: the in-match teams, the speech sequence's time left (the
  // commentary's, queued lines included), the telemetry's recording test
  // and the match's featured player on his side's in-match team. No lineup
  // overlay, teaser, speech cue or telemetry record exists yet, and no Part
  // gives the tip-off's ball preparation or the jump-ball placement: those
  // entries stay empty.
  PREGAME_SERVICES pregame{};
  pregame.Main_GetHomeGameTeam = &Main_GetHomeGameTeam;
  pregame.Main_GetAwayGameTeam = &Main_GetAwayGameTeam;
  pregame.Audio_GetSequenceTimeLeft = &gameplay_services_local::SpeechLeftSeenByFlow;
  pregame.Overlay_IsTelemetryRecording = &Overlay_IsTelemetryRecording;
  pregame.Overlay_GetLineupTelemetryRecord = [] {
    return reinterpret_cast<PREGAME_LINEUP_TELEMETRY*>(Overlay_GetLineupTelemetryRecord());
  };
  pregame.Main_GetFeaturedPlayer = [](int32_t side) -> const PLAYERDATA* {
    const auto* featured = static_cast<const PLAYERDATA*>(ScriptBind_GetFeaturedPlayer());
    const TEAMDATA* team = side == 1 ? Main_GetAwayGameTeam() : Main_GetHomeGameTeam();
    if (!featured || !team) return nullptr;
    for (const PLAYERDATA* p = RosterRecord_GetFirstPlayer(team); p; p = RosterRecord_GetNextPlayer(team, p))
      if (p->unique_id == featured->unique_id) return p;
    return nullptr;
  };
  Presentation_SetPregameServices(&pregame);
  // Halftime's show reads the speech sequence's time left as the pregame
  // does, and its list joins the UI runtime's game-event listeners; its
  // element packages, parameters, telemetry, menus, pictures and the studio
  // reel do not exist yet.
  FLOW_SHOW_SERVICES show{};
  show.Audio_GetSequenceTimeLeft = &gameplay_services_local::SpeechLeftSeenByFlow;
  show.UI_AddGameEventHandler = [](int32_t (*handler)(uint32_t event)) {
    gameplay_services_local::flow_game_events.handler = handler;
    UI_SYSTEM::AddGameEventHandler(VelkoMenu_GetUiSystem(), &gameplay_services_local::flow_game_events);
  };
  show.UI_RemoveGameEventHandler = [](int32_t (*handler)(uint32_t event)) {
    if (gameplay_services_local::flow_game_events.handler != handler) return;
    gameplay_services_local::flow_game_events.Unlink();
    gameplay_services_local::flow_game_events.handler = nullptr;
  };
  show.Overlay_GetHalftimeTelemetryRecord = &Overlay_GetHalftimeTelemetryRecord;
  Flow_SetShowServices(&show);
  // The highlight packages' in and out points ask the re-tease first.
  PACKAGE_REEL_HOOKS reel = Presentation_GetPackageReelHooks();
  reel.Presentation_GetReteaseInPoint = &Presentation_GetReteaseInPoint;
  reel.Presentation_GetReteaseOutPoint = &Presentation_GetReteaseOutPoint;
  reel.Presentation_IsReteasePlaying = &Presentation_IsReteasePlaying;
  Presentation_SetPackageReelHooks(&reel);
  // The re-tease searches the highlight store and fills its package queue;
  // row 4's recipe is that template search.
  RETEASE_SERVICES retease = Presentation_GetReteaseServices();
  Presentation_BindReteaseToHighlightStore(&retease);
  // The teaser script's music name as the re-tease compares it: its UTF-16
  // units narrowed, one above 127 as '?'; null without a pushed script.
  retease.Presentation_GetTeaserScriptName = []() -> const char* {
    static char name[128];
    const char16_t* wide = Presentation_GetTeaserScriptName();
    if (!wide) return nullptr;
    size_t i = 0;
    for (; i + 1 < sizeof name && wide[i]; ++i) name[i] = wide[i] < 128 ? static_cast<char>(wide[i]) : '?';
    name[i] = 0;
    return name;
  };
  Presentation_SetReteaseServices(&retease);
  PACKAGE_RECIPE_SERVICES recipes = Presentation_GetPackageRecipeServices();
  recipes.Presentation_ReteaseRecipe = &Presentation_ReteaseRecipe;
  Presentation_SetPackageRecipeServices(&recipes);
  // The league segments' large logos: the streamed "logos_large.iff"
  // through the match cache under its key, read into two slots (a game's
  // two teams), each logo looked up in it by name. No rival
  // reference, win percentage, game category or user-slot award date exists
  // yet: those entries stay empty.
  LEAGUE_DATA_SERVICES league_data;
  league_data.AcquireLogos = [](void (*loaded)()) -> int32_t {
    static void (*on_loaded)() = nullptr;
    on_loaded = loaded;
    return GameMode_AcquireSharedResourceAsync(
               GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), LEAGUE_LOGOS_KEY, u"logos_large.iff", 2, nullptr,
               [](int32_t result, SHARED_RESOURCE_ENTRY*) {
                 if (result && on_loaded) on_loaded();
               },
               0, 0, 0) != nullptr
               ? 1
               : 0;
  };
  league_data.ReleaseLogos = [] {
    GameMode_ReleaseSharedResource(GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH), LEAGUE_LOGOS_KEY, nullptr);
  };
  league_data.FindLogoTexture = [](uint32_t name) {
    return static_cast<GFX_TEXTURE*>(
        Util_FindResource(0xbb05a9c1u, LEAGUE_LOGOS_KEY, name, LEAGUE_LOGO_TEXTURE_TYPE, 0, nullptr, 0));
  };
  Presentation_SetLeagueDataServices(&league_data);
  // The back-down count's start by the game's scale level.
  static constexpr float kBackDownLengths[RULES_BACK_DOWN_LEVELS] = {7.0f, 7.0f, 6.5f, 5.5f, 5.0f};
  Rules_GetGameFlow()->back_down_lengths = kBackDownLengths;
  Rules_GetGameFlow()->back_down_level_count = RULES_BACK_DOWN_LEVELS;
  // The game type's callbacks: online event 21, the users' pressed
  // buttons and the career mode (league mode 3) of the arena audio. No
  // overlay element, presentation reset or subject, replay point, coach
  // prompt setting or arena audio team test exists yet: those entries stay
  // empty.
  GAMETYPE_CALLBACK_SERVICES callbacks{};
  callbacks.Online_RecordGameEvent = &Online_RecordGameEvent;
  callbacks.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  callbacks.GameMode_IsCareerMode = [] { return GameMode_GetLeagueMode() == 3 ? 1 : 0; };
  GameType_SetCallbackServices(&callbacks);

  // The record books' match players of a side and the director-event
  // history's shot outcomes, oldest first (a field goal is a try worth two
  // or three outside the free-throw category). No dated clock exists yet:
  // that entry stays empty.
  RULES_RECORD_BOOK_SERVICES book{};
  book.shot_outcomes = &gameplay_services_local::ChartShots;
  book.match_player_count = &Main_GetActiveCount;
  book.match_player_row = [](int32_t side, int32_t slot) -> const PLAYERDATA* {
    const MATCH_PLAYER* p = Main_GetGamePlayer(side, slot);
    return p ? &p->row : nullptr;
  };
  book.match_player_extra = [](int32_t side, int32_t slot) -> const int32_t* { return Main_GetGamePlayerExtra(side, slot); };
  Rules_SetRecordBookServices(&book);

  // The gameplay snapshot: the match screen's state and side block (the
  // 136-byte settings tail). No game type's pre-snapshot work exists yet.
  COURTEVAL_SNAPSHOT_SERVICES snapshot{};
  snapshot.Main_GetMatchState = &Main_GetMatchState;
  snapshot.GameMode_MatchTeamSettings = [] {
    static_assert(sizeof(GAMEPLAY_SNAPSHOT_SETTINGS) == MATCH_SIDE_BLOCK_SIZE, "the side block is the tail");
    return reinterpret_cast<GAMEPLAY_SNAPSHOT_SETTINGS*>(Main_GetSideBlock());
  };
  CourtEval_SetSnapshotServices(&snapshot);

  // The trap machine: the side's double-team and defensive pressure
  // settings are team-setting pairs of the match (the head coach's
  // tendencies, 50 without one); the points are statistic 55 of the game.
  // The help-on-ball request of a rotation sends the helper at the ball
  // with the mark-opponent curve; a fronting defender rolls his deny
  // reaction; a post-up allows a double after a second. No coach-driven
  // play state or receiver look exists yet: those entries stay empty.
  COURTEVAL_TRAP_SERVICES trap{};
  trap.Rules_PostHelpOnBall = [](GAME_ACTOR* defender, GAME_ACTOR* target) {
    Behavior_PushMarkOpponentCurve(defender, target);
  };
  trap.GameMode_GetDoubleTeamSetting = [](int32_t side) {
    return static_cast<float>(Main_GetSideTendency(side, gameplay_services_local::kDoubleTeamPair)) * 0.01f;
  };
  trap.GameMode_GetDefensivePressure = &gameplay_services_local::DefensivePressure;
  trap.Rules_FindQuickClose = &Rules_FindQuickClose;
  // A screener's man hedges on the handler and joins his trap.
  trap.Rules_FindHedgeDefender = &Rules_FindHedgeDefender;
  trap.MultiAnim_PostAllowsDouble = &MultiAnim_PostAllowsDouble;
  trap.Actor_GetMatchupMix = &Actor_GetMatchupMix;
  trap.Stats_GetPoints = [](const TEAM_GAME_RECORD* team, const GAME_ACTOR* player) -> float {
    if (player) return Stats_GetPlayerValue(Actor_GetPlayerRow(player), 55, 0, 0);
    return team ? gameplay_services_local::TeamStat(team->side_index & 1, 55, 0, 0) : 0.0f;
  };
  trap.CourtEval_GetAutoTightness = &CourtEval_GetAutoTightness;
  trap.CourtEval_RollDenyReaction = &CourtEval_RollDenyReaction;
  CourtEval_SetTrapServices(&trap);

  // The help coordinator's tightness leans on the same pressure setting.
  // Its other asks (the per-game counter, the overlap measure, the hot-scorer
  // test, the game type's range switch) have no owner in the program yet.
  COURTEVAL_HELP_SERVICES help{};
  help.GameMode_GetDefensivePressure = &gameplay_services_local::DefensivePressure;
  CourtEval_SetHelpServices(&help);

  // A player's tendency in a shot zone is his hot-zone level.
  COURTEVAL_ZONE_SEAMS zones{};
  zones.GameType_GetZoneTendency = &GameType_GetHotZoneLevel;
  CourtEval_SetZoneSeams(&zones);

  // The court-side crowd seats at the arena's markers; the career control
  // switches the game camera and the overlay's off-court flag.
  GAMETYPE_CROWD_SERVICES crowd{};
  crowd.Arena_GetSeatMarkerCount = &Arena_GetSeatMarkerCount;
  crowd.Arena_GetSeatMarker = &Arena_GetSeatMarker;
  crowd.Behavior_PlayReaction = [](GAME_ACTOR* actor, int32_t kind, int32_t variant, float delay) {
    Behavior_PlayReaction(actor, kind, delay, variant);
  };
  // A spectator walks back to his seat at the locomotion's walking band,
  // slower inside the far radius, and arrives within the near one; a turn
  // to the seat heading is a light stick toward it.
  crowd.Behavior_WalkToPoint = [](GAME_ACTOR* actor, const float point[4], float near_radius, float far_radius) {
    if (!actor || !actor->physics || !point) return;
    const float dx = point[0] - actor->physics->position[0], dz = point[2] - actor->physics->position[2];
    const float speed = dx * dx + dz * dz > far_radius * far_radius ? 0.625f : 0.4f;
    Rules_SteerActorTo(actor, point, speed, near_radius, 0);
  };
  crowd.Actor_TurnControllerTo = [](GAME_ACTOR* actor, int32_t heading) {
    if (!actor || !actor->controller) return;
    actor->controller->stick_angle = heading & 0xFFFF;
    actor->controller->stick_magnitude = 0.1f;
  };
  GameType_SetCrowdServices(&crowd);
  // The coached practice: the mentor's director events, the fade in of a
  // situation's set-up, the player code's readiness tests, step hint and
  // state-change notice, the first user's play block, the lesson screen's
  // notices and step continuation, the ball's stack reset and the practice
  // behaviours (the role family, the stand-by, the mentor's phases, the
  // post-up, the drill wait and rebound, the crash-and-face, defensive
  // return and isolation set-up), the drive test, the cameras' warp cut and
  // the ball's option hooks 0, 1 and 3. No menu, player notice A-E, option
  // hook 2 or 4, arrival, catch follow-up, post position, start move or spot
  // wait exists yet: those entries stay empty.
  RULES_PRACTICE_SERVICES practice{};
  practice.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  practice.Presentation_PostPlayerWarpEvent = &Presentation_PostPlayerWarpEvent;
  practice.Main_FadeInFromColour = [](uint32_t layer, uint32_t colour, float seconds) {
    Main_FadeInFromColour(layer, colour, seconds, nullptr, 0);
  };
  practice.VelkoMenu_GetFirstUserSlot = []() -> int32_t* {
    USER_SLOT* user = VelkoMenu_GetFirstUserSlot();
    return user ? UserSlot_GetPlayBlock(user) : nullptr;
  };
  practice.Behavior_PushStandBy = [](GAME_ACTOR* a) { Behavior_PushStandBy(a); };
  practice.Behavior_PushRoleBehaviour = [](GAME_ACTOR* a, int32_t k, int32_t value) {
    Behavior_PushRoleBehaviour(a, k, value);
  };
  practice.Behavior_PushPracticeIdle = [](GAME_ACTOR* a, const float point[4]) { Behavior_PushPracticeIdle(a, point); };
  practice.Behavior_GetTopRoleMember = &Behavior_GetTopRoleMember;
  practice.Behavior_PushTalkingPhase = [](GAME_ACTOR* a) { Behavior_PushTalkingPhase(a); };
  practice.Behavior_PushResultsPhase = [](GAME_ACTOR* a) { Behavior_PushResultsPhase(a); };
  practice.Behavior_StopAndFace = [](GAME_ACTOR* a, int32_t value, int32_t flag, int32_t c) {
    Behavior_StopAndFace(a, value, flag, c);
  };
  practice.Rules_IsDrivingWithStick = &Rules_IsDrivingWithStick;
  practice.Behavior_PushDefenceReturn = [](GAME_ACTOR* a) { Behavior_PushDefenceReturn(a); };
  practice.Behavior_PushIsolationSetup = [](GAME_ACTOR* a, int32_t value) { Behavior_PushIsolationSetup(a, value); };
  // The post-up push without a spot: the post-up behaviours only.
  practice.Behavior_PushPostUp = [](GAME_ACTOR* a) { Behavior_PushPostUpSetAt(a, nullptr); };
  practice.Behavior_PushDrillWait = [](GAME_ACTOR* a) { Behavior_PushDrillWait(a); };
  practice.Behavior_PushReboundPosition = [](GAME_ACTOR* a) {
    Behavior_Launch(a, &BEHAVIOR_DRILL_REBOUND, BEHAVIOR_PRESENCE_NONE);
  };
  practice.Ball_PracticeResetStacks = &Ball_PracticeResetStacks;
  practice.Ball_PracticeFreeShoot = &Ball_PracticeFreeShoot;
  practice.Ball_PracticeClearCourt = &Ball_PracticeClearCourt;
  practice.Ball_PracticeDropBalls = &Ball_PracticeDropBalls;
  practice.Player_OnSequenceStep = &Player_OnSequenceStep;
  practice.Player_IsReadyForSequence = &Player_IsReadyForSequence;
  practice.Player_IsBusyForSequence = &Player_IsBusyForSequence;
  practice.Player_FillSequenceHint = &Player_FillSequenceHint;
  practice.Overlay_OnDrillAttempt = &Overlay_OnDrillAttempt;
  practice.Overlay_OnDrillResult = &Overlay_OnDrillResult;
  practice.Overlay_ShowDrillCue = &Overlay_ShowDrillCue;
  practice.Overlay_FinishSequenceStep = &Overlay_FinishSequenceStep;
  practice.Behavior_ClearStack = &Behavior_ClearStack;
  practice.Behavior_RestoreControl = &Behavior_RestoreControl;
  Rules_SetPracticeServices(&practice);
  // Reaction row 8 starts an offence player's crash-and-face, the
  // practice rows' stop-and-face.
  RULES_REACTION_SERVICES reaction = Rules_GetReactionServices();
  if (!reaction.Behavior_StopAndFace)
    reaction.Behavior_StopAndFace = [](GAME_ACTOR* a, int32_t value, int32_t flag, int32_t c) {
      Behavior_StopAndFace(a, value, flag, c);
    };
  Rules_SetReactionServices(&reaction);
  // A lesson drill's scored items and award pop-ups show on the lesson
  // screen's drill cue element.
  static const TUTORIAL_OBJECTIVE_SERVICES objectives = {
      [](uint32_t text, int32_t kind, float value) { Overlay_ShowDrillCue(OVERLAY_DRILL_CUE_ELEMENT, text, kind, value); },
      &Overlay_ClearDrillCues, nullptr};
  Tutorial_SetObjectiveServices(&objectives);
  // The practice sequence hands its overlay moments to the sequence screen.
  BALL_SEQUENCE_OVERLAY_SERVICES sequence{};
  sequence.Overlay_RestartSequence = &Overlay_RestartSequence;
  sequence.Overlay_IsSequencePaused = &Overlay_IsSequencePaused;
  sequence.Overlay_ContinueSequence = &Overlay_ContinueSequence;
  sequence.Overlay_ShowSequenceResult = &Overlay_ShowSequenceResult;
  sequence.Overlay_EndSequence = &Overlay_EndSequence;
  Ball_SetSequenceOverlayServices(&sequence);
  GAMETYPE_CAREER_SERVICES career{};
  career.Camera_UseCamera25 = &Camera_BeginPresetOverride;
  career.Camera_RestoreCamera = &Camera_EndPresetOverride;
  career.Overlay_SetCareerOffCourt = &Overlay_SetCareerOffCourt;
  GameType_SetCareerServices(&career);

  // The challenge kinds: the closeout pass-out reads the pressed word of
  // the trainee's slot; their computer players act through built rows.
  CLOSEOUT_CHALLENGE_SERVICES closeout = GameType_GetCloseoutChallengeServices();
  closeout.Online_GetInputPressed = [](int32_t slot) { return Online_GetInputPressed(slot, 0); };
  GameType_SetCloseoutChallengeServices(&closeout);
  GameType_InstallChallengeBehaviors();

  // Street games, sound cues and announcer lines (m).
  Main_InstallStreetServices();
  Main_InstallTrackerServices();

  // The players' reactions: a made basket's and a whistle's
  // positive and negative reactions are the standing reaction; reactions
  // are offered to replay capture, whose marks run on the director events'
  // elapsed-time clock.
  RULES_SCORING_SERVICES reacting = *Rules_GetScoringServices();
  reacting.Behavior_StartPositiveReaction = [](GAME_ACTOR* actor) { GameType_PlayReaction(actor, 0); };
  reacting.Behavior_StartNegativeReaction = [](GAME_ACTOR* actor) { GameType_PlayReaction(actor, 0); };
  // The play's director events go into the history.
  reacting.Presentation_PostShotMadeEvents = &Presentation_PostShotMadeEvents;
  reacting.Presentation_PostShotMissedEvents = &Presentation_PostShotMissedEvents;
  reacting.Presentation_PostReboundEvent = [](GAME_ACTOR* player, int32_t) { Presentation_PostReboundEvent(player); };
  reacting.Presentation_PostBlockEvent = [](GAME_ACTOR* blocker, GAME_ACTOR* shooter, const float*, int32_t value) {
    Presentation_PostBlockEvent(blocker, shooter, value);
  };
  reacting.Presentation_PostFoulEvent = &Presentation_PostFoulEvent;
  reacting.Presentation_PostTurnoverEvent = &Presentation_PostTurnoverEvent;
  reacting.Presentation_PostBallDeflectedEvent = &Presentation_PostBallDeflectedEvent;
  reacting.Presentation_PostFreeThrowStartEvent = &Presentation_PostSingleFreeThrowEvents;
  // The rules' end of a missed free throw is the presentation's missed throw.
  reacting.Presentation_PostFreeThrowEndEvent = &Presentation_PostFreeThrowMissedEvent;
  reacting.Presentation_PostFreeThrowMadeEvent = &Presentation_PostFreeThrowMadeEvent;
  reacting.Presentation_UpdateScoringRun = &Presentation_OnBasketForRuns;
  reacting.Presentation_ResetRunTracker = &Presentation_ResetRunTracker;
  Rules_SetScoringServices(&reacting);
  // The shot codes' seams the program fills: the shoot event at release
  // (the court evaluation's release of a counting shot, the multi-actor
  // shot start's) and the pass event.
  COURTEVAL_EVENT_SERVICES release_events{};
  release_events.post_shot_event = &Presentation_PostShootEvent;
  // A shot going up turns the players to the rebound.
  release_events.shot_start_bookkeeping = &Ball_StartShotFlight;
  release_events.post_pass_event = &Presentation_PostPassEvent;
  CourtEval_SetEventServices(&release_events);
  MULTIANIM_SEAMS shot_events{};
  shot_events.Presentation_PostShotEvent = &Presentation_PostShootEvent;
  shot_events.Ball_PlayBounceSound = &GameType_PlayBallBounce;  // the dead ball's bounces
  // A player's pass in flight: the court evaluation's pass event (the
  // defenders' reactions), then the director's pass event (its decision
  // word tells bounce and lob; the pass bits are not given).
  shot_events.CourtEval_OnPassInFlight = [](GAME_ACTOR* passer, GAME_ACTOR* receiver, GAME_BALL* ball, int32_t kind,
                                            const float target[4], int32_t catch_class, uint32_t flags) {
    CourtEval_OnPassInFlight(passer, receiver, ball, kind, target, catch_class, flags);
    Presentation_PostPassEvent(passer, receiver, kind, target, (flags & PASS_DECISION_BOUNCE) ? 1 : 0,
                               (flags & PASS_DECISION_LOB) ? 1 : 0, 0);
  };
  // A planned pass: the animation layer estimates the receiver's catch and
  // schedules it at the plan's catch time.
  shot_events.Anim_PredictCatch = &Anim_PredictCatch;
  shot_events.TeamAI_SetCatchPoint = &TeamAI_SetCatchPoint;
  shot_events.Anim_StartCatchReaction = &Anim_StartCatchReaction;
  // A defender cutting a pass: the ball code's lane check starts the
  // interception (move 111) with the move chooser's meeting on the pass's
  // flight; the slap-reach state (category 0x29) plays it, and its hands'
  // touch takes the pass or knocks it loose.
  shot_events.Ball_ChooseMoveTarget = &Ball_ChooseMoveTarget;
  shot_events.Anim_GetMoveRecordState = [] { return &BALL_SLAP_REACH_STATE; };
  {
    BALL_FRAME_SEAMS lane = *Ball_GetFrameSeams();
    lane.MultiAnim_StartMove6F = &MultiAnim_StartMove6F;
    Ball_SetFrameSeams(&lane);
    BALL_STEAL_ENTER_SEAMS reach_play = *Ball_GetStealEnterSeams();
    reach_play.Anim_PlayChoiceAction = &Anim_PlayChoiceAction;
    Ball_SetStealEnterSeams(&reach_play);
    BALL_STEAL_SEAMS caught = *Ball_GetStealSeams();
    caught.Anim_IsTargetCaught = &Anim_IsTargetCaught;
    Ball_SetStealSeams(&caught);
  }
  shot_events.Rules_UpdateHoldState31 = &Rules_UpdateHoldState31;
  shot_events.Rules_UpdateHoldState27A = &Rules_UpdateHoldState27A;
  shot_events.Rules_PairDoubleTeamDefender = &Rules_PairDoubleTeamDefender;
  MultiAnim_SetSeams(&shot_events);
  // The pass launch's receiver: the multi-actor choice for the move, its
  // argument and the passer's pass input.
  MULTIANIM_PASS_SEAMS pass_seams{};
  pass_seams.MultiAnim_ChoosePassReceiver = [](GAME_ACTOR* passer, int32_t move, int32_t argument, float magnitude,
                                               int32_t angle) {
    return MultiAnim_ChooseReceiver(passer, move, argument, magnitude, angle, nullptr);
  };
  MultiAnim_SetPassSeams(&pass_seams);
  // The pass choices' lane checks read the pass evaluation's lane value;
  // the fit check stays the built one.
  MULTIANIM_PASS_CHECKS pass_checks = MultiAnim_GetPassChecks();
  pass_checks.is_lane_blocked = &MultiAnim_TestPassLaneBlocked;
  pass_checks.is_lane_clear = &MultiAnim_TestPassLaneClear;
  MultiAnim_SetPassChecks(&pass_checks);
  // The ball code's thrown pass (the post-up pass of a plain pass move):
  // the receiver's plan and the set-up are the team AI's, the lane, the
  // pass table's animation and the release the multi-actor code's.
  BALL_PASS_SEAMS thrown = Ball_GetPassSeams();
  thrown.MultiAnim_GetPassLane = &MultiAnim_GetPassLane;
  thrown.MultiAnim_WantsFinishPass = &MultiAnim_WantsFinishPass;
  thrown.TeamAI_PlanReceiverCatch = &TeamAI_PlanReceiverCatch;
  thrown.TeamAI_PlanReceiverFinish = &TeamAI_PlanReceiverFinish;
  thrown.TeamAI_PlanFallbackCatch = &TeamAI_PlanFallbackCatch;
  thrown.TeamAI_PreparePass = &TeamAI_PreparePass;
  thrown.MultiAnim_ChoosePassAnimation = &MultiAnim_ChoosePassAnimation;
  thrown.MultiAnim_ComputePassRelease = &MultiAnim_ComputePassRelease;
  thrown.MultiAnim_ApplyPassRelease = &MultiAnim_ApplyPassRelease;
  Ball_SetPassSeams(&thrown);
  // The ball-holding states' pass moves in live play go to the launch.
  ANIM_SINGLE_CLIP_SERVICES single_clip{};
  single_clip.TeamAI_StartPass = [](GAME_ACTOR* actor) {
    return GameType_GetCurrentStateId() == GAME_STATE_LIVE ? TeamAI_LaunchPass(actor) : 0;
  };
  Anim_SetSingleClipServices(&single_clip);
  ANIM_TRANSITIONAL_SERVICES transitional{};
  transitional.TeamAI_StartPass = [](GAME_ACTOR* actor) {
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE) TeamAI_LaunchPass(actor);
  };
  transitional.Presentation_GetPropSlotTime = &Presentation_GetGenericPropTime;
  transitional.Presentation_GetPropSlotLimit = &Presentation_GetGenericPropEndTime;
  transitional.Presentation_SetPropSlotTime = &Presentation_SetGenericPropTime;
  Anim_SetTransitionalServices(&transitional);
  REACTION_STATE_SERVICES reaction_states{};
  reaction_states.Replay_OfferAnimationCapture = [](GAME_ACTOR* actor, int32_t mark_class, int32_t priority) {
    Replay_OfferAnimationCapture(actor, mark_class, priority);
  };
  reaction_states.Replay_WithdrawCapture = [](GAME_ACTOR* actor, int32_t mark_class) {
    Replay_CloseActionRecords(CaptureMark_KindOfActor(actor), mark_class, actor, nullptr);
  };
  reaction_states.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  // The expression controls are the expression layer's: a mood mode by id,
  // and its game-event moods (positive 44, 40 or 39; negative 43 or 38),
  // which leave a player in a contact state alone.
  reaction_states.Player_SetExpression = &TeamAI_SetExpressionMood;
  reaction_states.Player_PlayPositiveExpression = &TeamAI_ReactToGameEvent;
  reaction_states.Player_PlayNegativeExpression = &TeamAI_ReactToGameEventB;
  // Expressions A and B are the layer's two hold rows; the idle expression
  // is the layer's reaction delay (its neutral reaction draws the same
  // 0.1..0.4 s).
  reaction_states.Player_StartExpressionA = &TeamAI_StartExprRow0;
  reaction_states.Player_StartExpressionB = &TeamAI_StartExprRow1;
  reaction_states.Player_SetExpressionIdle = &TeamAI_SetExpressionDelay;
  reaction_states.TeamAI_GetCaptureBonus = [](GAME_ACTOR* actor) { return TeamAI_GetCaptureBonus(actor); };
  reaction_states.Camera_ShowsLivePlay = &Camera_IsGameplayVisible;
  GameType_SetReactionStateServices(&reaction_states);
  CAPTURE_MARK_SERVICES marks{};
  marks.Replay_GetElapsedTime = &Replay_GetElapsedTime;
  marks.Replay_AppendZeroEvent = &Replay_AppendZeroEvent;
  GameType_SetCaptureMarkServices(&marks);
  // The marks start empty with the game's history and age with its clock.
  GAME_ORDER_SERVICES marking = Player_GetGameOrderServices();
  marking.reset_director_events = [] {
    Replay_ClearHistory();
    Replay_ResetHistory();
    Presentation_OpenDirectorEvents();
    Replay_ClearCaptureMarks();
    Main_RegisterCrowdIntensityListener();
  };
  marking.advance_replay_time = [](int32_t clocks_running, float dt) {
    Replay_AdvanceHistoryClocks(clocks_running, dt);
    Presentation_UpdateDirectorEventTriggers(dt);
    Replay_TickCaptureMarks();
  };
  Player_SetGameOrderServices(&marking);

  Main_InstallHorseServices();
  Main_InstallContestRackServices();
  Main_InstallReactionWorldServices();
  Main_InstallMultiAnimAWiring();
  Main_InstallMultiAnimBWiring();
  Main_InstallMultiAnimSeamsWiring();
  Main_InstallBallActionsWiring();
  Main_InstallBallContactsWiring();
  Main_InstallPlaySeamsWiring();
  Main_InstallAnimWiring();
  Main_InstallAnimAnswers();
  Main_InstallCourtEvalWiring();
  Main_InstallRulesTeamAIWiring();
  Main_InstallRulesScoresWiring();
  Main_InstallPlayersBehaviourWiring();
  Main_InstallEventWiring();
  Main_InstallTeamAIGapsWiring();
  Main_InstallFaceWiring();
  Main_InstallTeaserWiring();
  Main_InstallGameTypeGapsWiring();
  Main_InstallCourtEvalGapsWiring();
  Main_InstallPlayersGapsWiring();
  Main_InstallDirectorPostersWiring();
  Main_InstallClipboardWiring();
  Main_InstallPanelWiring();
  Main_InstallPosedWiring();
  Main_InstallReplayWiring();
  Main_InstallExportWiring();
  Main_InstallCourtWiring();
  Main_InstallBoardWiring();
  Main_InstallOverlayMenusWiring();
}
