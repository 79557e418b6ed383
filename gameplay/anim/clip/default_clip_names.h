// The name hashes of the default clip set, the clips that "kav_animations.iff"
// holds (written by kzanims, tools/anim/default_clips.h) and that the
// choosers' constant rows name. Every clip but the group ones at the end is a
// single-actor clip (0x60900d71) of the standard skeleton; the r variants are mirrored
// aliases of their l sources. The default animation of the standard-skeleton
// actors (PLAYER_OTHER_DEFAULT_ANIMATION, a standing loop) is the set's too.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "gameplay/gametype/core/clip_name_types.h"

constexpr uint32_t ANIM_CLIP_IDLE = "kz_idle"_kzhash;
// The idle row's clips of idle kinds 1, 2 and 8.
constexpr uint32_t ANIM_CLIP_IDLE_LOOK = "kz_idle_look"_kzhash;
constexpr uint32_t ANIM_CLIP_IDLE_STRETCH = "kz_idle_stretch"_kzhash;
constexpr uint32_t ANIM_CLIP_IDLE_SHIFT = "kz_idle_shift"_kzhash;
constexpr uint32_t ANIM_CLIP_WALK = "kz_walk"_kzhash;
constexpr uint32_t ANIM_CLIP_JOG = "kz_jog"_kzhash;
constexpr uint32_t ANIM_CLIP_RUN = "kz_run"_kzhash;
constexpr uint32_t ANIM_CLIP_SPRINT = "kz_sprint"_kzhash;
constexpr uint32_t ANIM_CLIP_RUN_STOP = "kz_run_stop"_kzhash;
constexpr uint32_t ANIM_CLIP_STEP_CLOSE = "kz_step_close"_kzhash;
constexpr uint32_t ANIM_CLIP_TURN_L90 = "kz_turn_l90"_kzhash;
constexpr uint32_t ANIM_CLIP_TURN_R90 = "kz_turn_r90"_kzhash;
constexpr uint32_t ANIM_CLIP_TURN_L180 = "kz_turn_l180"_kzhash;
constexpr uint32_t ANIM_CLIP_TURN_R180 = "kz_turn_r180"_kzhash;
constexpr uint32_t ANIM_CLIP_SHUFFLE_L = "kz_shuffle_l"_kzhash;
constexpr uint32_t ANIM_CLIP_SHUFFLE_R = "kz_shuffle_r"_kzhash;
constexpr uint32_t ANIM_CLIP_SHUFFLE_BACK = "kz_shuffle_back"_kzhash;
constexpr uint32_t ANIM_CLIP_SHUFFLE_PLANT = "kz_shuffle_plant"_kzhash;
constexpr uint32_t ANIM_CLIP_SHUFFLE_FORWARD = "kz_shuffle_forward"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_IDLE = "kz_dribble_idle"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_WALK = "kz_dribble_walk"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_RUN = "kz_dribble_run"_kzhash;
// The dribble moves, each played once from the dribble: the ball crossed
// over in front, taken round behind the back, a spin, a hesitation and a
// step back.
constexpr uint32_t ANIM_CLIP_DRIBBLE_CROSSOVER = "kz_dribble_crossover"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_BEHIND_BACK = "kz_dribble_behind_back"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_SPIN = "kz_dribble_spin"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_HESITATION = "kz_dribble_hesitation"_kzhash;
constexpr uint32_t ANIM_CLIP_DRIBBLE_STEP_BACK = "kz_dribble_step_back"_kzhash;
constexpr uint32_t ANIM_CLIP_CATCH = "kz_catch"_kzhash;
constexpr uint32_t ANIM_CLIP_PASS_CHEST = "kz_pass_chest"_kzhash;
constexpr uint32_t ANIM_CLIP_PASS_BOUNCE = "kz_pass_bounce"_kzhash;
constexpr uint32_t ANIM_CLIP_PASS_INBOUND = "kz_pass_inbound"_kzhash;
constexpr uint32_t ANIM_CLIP_SHOT_LAYUP = "kz_shot_layup"_kzhash;
constexpr uint32_t ANIM_CLIP_SHOT_DUNK = "kz_shot_dunk"_kzhash;
constexpr uint32_t ANIM_CLIP_SHOT_DUNK_DRIVE = "kz_shot_dunk_drive"_kzhash;
constexpr uint32_t ANIM_CLIP_CONTEST_DUNK = "kz_contest_dunk"_kzhash;
constexpr uint32_t ANIM_CLIP_ALLEYOOP_LAYUP = "kz_alleyoop_layup"_kzhash;
constexpr uint32_t ANIM_CLIP_ALLEYOOP_LAYUP_M = "kz_alleyoop_layup_m"_kzhash;
constexpr uint32_t ANIM_CLIP_SHOT_FREE_THROW = "kz_shot_free_throw"_kzhash;
constexpr uint32_t ANIM_CLIP_REBOUND_JUMP = "kz_rebound_jump"_kzhash;
constexpr uint32_t ANIM_CLIP_TIP = "kz_tip"_kzhash;
constexpr uint32_t ANIM_CLIP_JUMP_BALL_TIP = "kz_jump_ball_tip"_kzhash;
// The held-ball follow-ups, each played once with the ball in both hands
// (1.0 s, the pivots and jabs 0.8 s): the ball chinned at the chest, held
// high over the head, swung low to the hand-A side (_m: hand B), a pivot
// on foot B turning 90 degrees towards side A (_r: on foot A towards side
// B), and a jab step of foot A 30 cm ahead and back (_m: foot B).
constexpr uint32_t ANIM_CLIP_HOLD_CHIN = "kz_hold_chin"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_HIGH = "kz_hold_high"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_LOW = "kz_hold_low"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_LOW_M = "kz_hold_low_m"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_PIVOT_L = "kz_hold_pivot_l"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_PIVOT_R = "kz_hold_pivot_r"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_JAB = "kz_hold_jab"_kzhash;
constexpr uint32_t ANIM_CLIP_HOLD_JAB_M = "kz_hold_jab_m"_kzhash;
// The shoot-around's warm-up shots (the jump table's rows): a jump shot off
// hand A and its mirror off hand B, and a two-hand jump and its mirror;
// off the floor at event 40 (0.4 s), the ball let go at the top of the
// jump (event 20, 0.7 s), down at event 41 (1.0 s).
constexpr uint32_t ANIM_CLIP_WARMUP_SHOT = "kz_warmup_shot"_kzhash;
constexpr uint32_t ANIM_CLIP_WARMUP_SHOT_M = "kz_warmup_shot_m"_kzhash;
constexpr uint32_t ANIM_CLIP_WARMUP_TWO_HANDS = "kz_warmup_two_hands"_kzhash;
constexpr uint32_t ANIM_CLIP_WARMUP_TWO_HANDS_M = "kz_warmup_two_hands_m"_kzhash;
constexpr uint32_t ANIM_CLIP_BENCH_SIT = "kz_bench_sit"_kzhash;
constexpr uint32_t ANIM_CLIP_BENCH_STAND = "kz_bench_stand"_kzhash;
// A loose ball picked up off the floor: a step onto it and a deep stoop, the
// hands at the ball under the pelvis at event 21 (0.5 s), the gather window
// (events 40, 41) round it.
constexpr uint32_t ANIM_CLIP_GATHER = "kz_gather"_kzhash;
// The higher gathers, the contact (event 21) with the pelvis at the ball:
// a step and a bend to a ball at the hips (96 cm, 0.4 s); jumps to a ball
// in the air, the contact at the top of the flight (events 40, 41 round
// it): the chest gather (0.5 s up, the pelvis near 144 cm) and the high
// gather (0.8 s up, near 189 cm).
constexpr uint32_t ANIM_CLIP_GATHER_WAIST = "kz_gather_waist"_kzhash;
constexpr uint32_t ANIM_CLIP_GATHER_CHEST = "kz_gather_chest"_kzhash;
constexpr uint32_t ANIM_CLIP_GATHER_HIGH = "kz_gather_high"_kzhash;
// Staggers caught by two steps: the stumbles (70 cm ahead or to a side,
// 60 cm back at 150 degrees off the heading; 0.9 s) and the bump reactions
// (40 cm ahead or 60 degrees off it, 0.6 s; with the ball 30 cm ahead, the
// hands kept at the chest). l is side A (+x), r its mirror.
constexpr uint32_t ANIM_CLIP_STUMBLE_FWD = "kz_stumble_fwd"_kzhash;
constexpr uint32_t ANIM_CLIP_STUMBLE_L90 = "kz_stumble_l90"_kzhash;
constexpr uint32_t ANIM_CLIP_STUMBLE_R90 = "kz_stumble_r90"_kzhash;
constexpr uint32_t ANIM_CLIP_STUMBLE_L150 = "kz_stumble_l150"_kzhash;
constexpr uint32_t ANIM_CLIP_STUMBLE_R150 = "kz_stumble_r150"_kzhash;
constexpr uint32_t ANIM_CLIP_BUMP_OFF = "kz_bump_off"_kzhash;
constexpr uint32_t ANIM_CLIP_BUMP_OFF_L60 = "kz_bump_off_l60"_kzhash;
constexpr uint32_t ANIM_CLIP_BUMP_OFF_R60 = "kz_bump_off_r60"_kzhash;
constexpr uint32_t ANIM_CLIP_BUMP_BALL = "kz_bump_ball"_kzhash;
// A shot met by a defender's contact: the jump shot's rise with the ball
// let go at event 29 (0.76 s) as the body is knocked 15 cm back; and the
// contesting defender's jump into the shooter, both hands up at him.
constexpr uint32_t ANIM_CLIP_SHOT_CONTACT = "kz_shot_contact"_kzhash;
constexpr uint32_t ANIM_CLIP_CONTEST_CONTACT = "kz_contest_contact"_kzhash;
// The block jump: a defender's leap at a shot, 30 cm on by 0.55 s, off the
// floor at 0.28 s (a real take-off), hand A highest near 0.55 s, back down by
// 0.85 s; 1.1 s long. The mirrored one raises hand B.
constexpr uint32_t ANIM_CLIP_BLOCK_JUMP = "kz_block_jump"_kzhash;
constexpr uint32_t ANIM_CLIP_BLOCK_JUMP_M = "kz_block_jump_m"_kzhash;
// The block lunge: the leap at a shooter further off, 90 cm on by 0.65 s,
// off the floor at 0.3 s (a real take-off), hand A thrown up and out ahead,
// highest near 0.6 s, down by 0.95 s; 1.2 s long. The mirrored one reaches
// with hand B.
constexpr uint32_t ANIM_CLIP_BLOCK_LUNGE = "kz_block_lunge"_kzhash;
constexpr uint32_t ANIM_CLIP_BLOCK_LUNGE_M = "kz_block_lunge_m"_kzhash;
// The steal reach at a dribbler: a step in and hand B jabbing down and out
// 60 cm ahead at 0.3 s (its move end, event 14), back by 0.7 s. The
// mirrored one reaches with hand A.
constexpr uint32_t ANIM_CLIP_STEAL_REACH = "kz_steal_reach"_kzhash;
constexpr uint32_t ANIM_CLIP_STEAL_REACH_M = "kz_steal_reach_m"_kzhash;
// The interceptions of a pass: both hands out together, up at their height
// ANIM_INTERCEPT_NEAR ahead of the body by ANIM_INTERCEPT_UP_TIME, on to
// ANIM_INTERCEPT_FAR by ANIM_INTERCEPT_REACH_TIME, held to 0.45 s, back by
// 0.75 s; at waist height (about 130 cm up), chest height (160 cm) and
// high (205 cm, stretched up).
constexpr uint32_t ANIM_CLIP_INTERCEPT_LOW = "kz_intercept_low"_kzhash;
constexpr uint32_t ANIM_CLIP_INTERCEPT = "kz_intercept"_kzhash;
constexpr uint32_t ANIM_CLIP_INTERCEPT_HIGH = "kz_intercept_high"_kzhash;
constexpr float ANIM_INTERCEPT_UP_TIME = 0.15f;
constexpr float ANIM_INTERCEPT_REACH_TIME = 0.3f;
constexpr float ANIM_INTERCEPT_NEAR = 40.0f;  // cm ahead at the up time
constexpr float ANIM_INTERCEPT_FAR = 70.0f;   // cm ahead at the reach time

// The set's one group animation, a multi-actor clip (0x39f61d57) of two
// channels: two players step towards each other from 120 cm apart (20 cm
// each by 0.5 s), slap hands, their hands meeting (event 35) at 0.6 s, and
// step back 15 cm by 1.1 s; 1.2 s long.
constexpr uint32_t ANIM_GROUP_GREET = "kz_group_greet"_kzhash;
// The set's reach-in pair, two channels: the handler (0) shields the ball
// and gives 10 cm back, the defender (1) 90 cm ahead facing him steps in
// 15 cm and jabs at the ball (event 35 at 0.35 s, its contact event 105
// there too); 0.9 s long.
constexpr uint32_t ANIM_GROUP_REACH_IN = "kz_reach_in"_kzhash;
// The reach-in that wins the ball, two channels placed as the pair above:
// the handler (0) carries the ball out in front on his hand-A side and
// loses it; the defender (1) lunges 20 cm in and his hand B takes it
// (events 35 and 21 at 0.35 s; no contact event), pulls it to his chest
// and ends 10 cm in; 0.9 s long.
constexpr uint32_t ANIM_GROUP_REACH_IN_STEAL = "kz_reach_in_steal"_kzhash;
// Both reach-in pairs from the other approaches, the channels' clips as
// above: the defender 110 cm from the handler facing him, 60 degrees off
// the handler's heading towards his hand-A side (+x, _front_a) or hand-B
// side (_front_b), 120 degrees off (_back_a, _back_b) or straight behind.
constexpr uint32_t ANIM_GROUP_REACH_IN_FRONT_A = "kz_reach_in_front_a"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_FRONT_B = "kz_reach_in_front_b"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_BACK_A = "kz_reach_in_back_a"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_BACK_B = "kz_reach_in_back_b"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_BEHIND = "kz_reach_in_behind"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_STEAL_FRONT_A = "kz_reach_in_steal_front_a"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_STEAL_FRONT_B = "kz_reach_in_steal_front_b"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_STEAL_BACK_A = "kz_reach_in_steal_back_a"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_STEAL_BACK_B = "kz_reach_in_steal_back_b"_kzhash;
constexpr uint32_t ANIM_GROUP_REACH_IN_STEAL_BEHIND = "kz_reach_in_steal_behind"_kzhash;
// The set's box-out pair, two channels: the defender (0) sits down and
// backs 10 cm into the offence player (1), who stands 60 cm behind him
// facing the same way and gives 5 cm back; 0.8 s long. The defender's
// channel marks the contact (event 105) at 0.4 s.
constexpr uint32_t ANIM_GROUP_BOX_OUT = "kz_box_out"_kzhash;
// The box-out pair's running variants, two channels: the player in front
// (0) turns his back into the man (1) who arrives beside him, 55 cm to the
// side (x -55 cm for _l, +55 cm for _r) and 10 cm back, both facing the
// same way; the front player slides 15 cm across to seal him and gives
// 5 cm back, the other leans in; 0.8 s long. The front player's channel
// marks the contact (event 105) at 0.4 s, as in the push.
constexpr uint32_t ANIM_GROUP_BOX_OUT_RUN_L = "kz_box_out_run_l"_kzhash;
constexpr uint32_t ANIM_GROUP_BOX_OUT_RUN_R = "kz_box_out_run_r"_kzhash;
// The box-out pair's push: the man behind (1) drives the front player (0)
// 30 cm forward, both carried on together; 0.8 s long.
constexpr uint32_t ANIM_GROUP_BOX_OUT_PUSH = "kz_box_out_push"_kzhash;
// The set's bump, two channels: the leader (0) leans into the follower (1),
// who runs 50 cm to his side and 20 cm ahead, the same way; both travel
// 30 cm on in 0.8 s.
constexpr uint32_t ANIM_GROUP_BUMP = "kz_bump"_kzhash;
// The set's intro line-up, three channels: three players stand side by
// side, facing the same way, 1 at x -100 cm and 2 at x +100 cm of 0, for
// 2 s (played once).
constexpr uint32_t ANIM_GROUP_INTRO_TRIO = "kz_intro_trio"_kzhash;
// The back-down pair clips, two channels each, the defender (1) 70 cm
// behind the post player (0) facing his back. The post step: the post
// player backs 15 cm into the defender, who gives 15 cm (0.8 s). The
// shove: the post player drives his shoulder 10 cm back at 0.3 s, the
// defender is knocked 25 cm back (0.7 s).
constexpr uint32_t ANIM_GROUP_POST_STEP = "kz_post_step"_kzhash;
constexpr uint32_t ANIM_GROUP_POST_SHOVE = "kz_post_shove"_kzhash;
// The double team, three channels: the holder (0) chins the ball and
// gives 10 cm back; the defenders stand 60 cm to his sides (1 at x +60, 2
// at x -60) and 50 cm ahead, facing him, and close 10 cm; 1.0 s long. The
// escapes, the same three channels: the holder steps 80 cm out, straight
// ahead between the two (split), 90 degrees to his -x side (out_l) or +x
// side (out_r), or back over his shoulder (153 degrees, back), turning
// that way; the defenders turn after him where they stand; 0.8 s long.
constexpr uint32_t ANIM_GROUP_DOUBLE_TEAM = "kz_double_team"_kzhash;
constexpr uint32_t ANIM_GROUP_TRAP_SPLIT = "kz_trap_split"_kzhash;
constexpr uint32_t ANIM_GROUP_TRAP_OUT_L = "kz_trap_out_l"_kzhash;
constexpr uint32_t ANIM_GROUP_TRAP_OUT_R = "kz_trap_out_r"_kzhash;
constexpr uint32_t ANIM_GROUP_TRAP_BACK = "kz_trap_back"_kzhash;
// The body contacts, two channels each: the shooter (0) in the air with
// the ball meets the second player (1) 70 cm from him at 0.1 s (event 41
// in both), lets the shot go at 0.3 s (event 19), lands at 0.6 s (event
// 43) on foot A (event 23) and is carried 20 cm on. In the mid-air pairs
// the second player has jumped too, is pushed 25 cm away and lands at
// 0.5 s; in the air-to-ground pairs he stands, takes the shooter on his
// body and gives 20 cm, his landing mark (43) at 0.5 s as he gets his
// feet set. 0.8 s long. Seven placements of the second player each: ahead,
// 45 and 90 degrees to either side, facing the shooter, and 90 degrees to
// either side facing the shooter's way (side by side).
constexpr int32_t ANIM_GROUP_CONTACT_PLACES = 7;
constexpr uint32_t ANIM_GROUP_CONTACT_MIDAIR[ANIM_GROUP_CONTACT_PLACES] = {
    "kz_contact_midair"_kzhash,     "kz_contact_midair_l45"_kzhash, "kz_contact_midair_r45"_kzhash,
    "kz_contact_midair_l90"_kzhash, "kz_contact_midair_r90"_kzhash, "kz_contact_midair_beside_l"_kzhash,
    "kz_contact_midair_beside_r"_kzhash};
constexpr uint32_t ANIM_GROUP_CONTACT_AIR_GROUND[ANIM_GROUP_CONTACT_PLACES] = {
    "kz_contact_air_ground"_kzhash,     "kz_contact_air_ground_l45"_kzhash, "kz_contact_air_ground_r45"_kzhash,
    "kz_contact_air_ground_l90"_kzhash, "kz_contact_air_ground_r90"_kzhash, "kz_contact_air_ground_beside_l"_kzhash,
    "kz_contact_air_ground_beside_r"_kzhash};

// The players' reactions (gameplay/reactions/reaction_rows.cpp): a fist
// pump, the right hand punched up over the head and back (1.2 s), and a
// shrug, both hands turned out at the hips (1.0 s); both stand in place.
constexpr uint32_t ANIM_CLIP_REACT_FIST_PUMP = "kz_react_fist_pump"_kzhash;
constexpr uint32_t ANIM_CLIP_REACT_SHRUG = "kz_react_shrug"_kzhash;
