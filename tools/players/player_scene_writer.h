// The player models' scenes of the default data set, made up: bodies and
// heads in the scene form the model writer makes, each on a skeleton of as
// many joints as the rig program that poses it writes (its bind the
// program's rest output), with a box along each limb held rigidly by one
// joint as its geometry (a player about two metres tall), with as many morph targets (the part's
// value array) as that program fills, and with the scene nodes the models
// address by name (face, eye, jersey, skin, shorts and shoe nodes, the
// heading parameter and the eight group parameters where the models write
// them).
//
// The global scenes (the four floor bodies, the gameplay body, the two bench
// and the two reflection bodies, the shared low-detail head) go into
// "gamedata.iff"; each roster head package carries the floor head (151
// joints and the main rig's constant block), the bench head and the
// low-detail head.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"
#include "tools/players/player_content_writer.h"

constexpr uint32_t PLAYER_SCENE_FLOOR_HEAD = 0x47f01028u;
constexpr uint32_t PLAYER_SCENE_BENCH_HEAD = 0x5321a79eu;
constexpr uint32_t PLAYER_SCENE_LOW_HEAD = 0x973ac583u;
constexpr uint32_t PLAYER_SCENE_GLOBAL_HEAD = 0x80fe912cu;
constexpr uint32_t PLAYER_SCENE_GAMEPLAY_BODY = 0x0e6f9565u;
constexpr uint32_t PLAYER_SCENE_BENCH_BODY = 0x80b3d4d1u;
constexpr uint32_t PLAYER_SCENE_BENCH_NOCLOTH_BODY = 0x49eed7b9u;
constexpr uint32_t PLAYER_SCENE_REFLECTION_BODY = 0xd71d03deu;
constexpr uint32_t PLAYER_SCENE_REFLECTION_LOW_BODY = 0xcb718469u;
// Node names the models address.
constexpr uint32_t PLAYER_SCENE_FACE_NODE = 0x793a1c89u;
constexpr uint32_t PLAYER_SCENE_EYE_NODE = 0xc1f2b04cu;
constexpr uint32_t PLAYER_SCENE_HEADING_PARAMETER = 0x0b1200a2u;
constexpr uint32_t PLAYER_SCENE_SHOE_NODE = 0xaf3ba66eu;

// Joints of the floor head and of a floor body.
constexpr uint32_t PLAYER_SCENE_HEAD_JOINTS = 151;
constexpr uint32_t PLAYER_SCENE_BODY_JOINTS = 122;

// The scene items of roster head `head` (1-4): floor, bench and low-detail
// heads, each tinted by the head. Empty for another head.
std::vector<PLAYER_CONTENT_ITEM> PlayerSceneWriter_HeadScenes(int32_t head);
// The models the floor body of kind 0-3 and the floor head scenes carry.
model_writer::MODEL PlayerSceneWriter_FloorBodyModel(int32_t kind);
model_writer::MODEL PlayerSceneWriter_FloorHeadModel();
// The global scenes above, in the order listed.
std::vector<PLAYER_CONTENT_ITEM> PlayerSceneWriter_GlobalScenes();
