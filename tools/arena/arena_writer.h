// The arena's made-up people, written for the game data package: the
// referee's three scenes (the main model, the alternate with its three head
// parts, the floor reflection), the ball boy's and mop boy's scenes with
// their reflections, each on the default skeleton of its rig (the
// referee's 118 bones, 23 for the boys) with the materials their dressing
// names, the textures they bind (flat colours), a few tweakables sets, and
// the club mascot's scene with its nine costume parts on a 24-bone
// skeleton (bone 23 carries the cloth), its trim scene and its cape (a
// cloth of 5 rows of 8 hung from the shoulders).
//
// Every figure is a box body about 180 cm tall (the boys 150 cm) standing
// at the origin, skinned wholly to bone 0: it stands where its rig's root
// output puts it.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"
#include "tools/players/player_content_writer.h"

namespace arena_writer {

constexpr float ARENA_WRITER_FIGURE_HEIGHT = 180.0f;
constexpr float ARENA_WRITER_BOY_HEIGHT = 150.0f;
// The flat colours of the referee's drawn materials (uniform, skin).
constexpr std::array<float, 4> ARENA_WRITER_UNIFORM_COLOUR{0.95f, 0.95f, 0.95f, 1.0f};
// The ball and mop boys' flat colour.
constexpr std::array<float, 4> ARENA_WRITER_COURT_BOY_COLOUR{0.2f, 0.3f, 0.7f, 1.0f};

// A box figure of `height` on `bones` bones (bone 0 the root, the rest
// children of it at the origin), its draw entries the nodes 0..nodes-1 in
// turn, one box each from the feet up.
model_writer::MODEL ArenaWriter_Figure(const char16_t* name, int32_t bones, float height, int32_t nodes);

// The referee, ball boy and mop boy items; 1 on success.
int ArenaWriter_RefereeItems(std::vector<PLAYER_CONTENT_ITEM>* items);
int ArenaWriter_CourtBoyItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The tweakables sets: the referee's uniform and the mop boys' sets.
int ArenaWriter_TweakablesItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The mascot scene (for a club package), its trim scene and its cape: a
// cloth scene and the cloth item of the same name, 0xfe164292.
int ArenaWriter_MascotItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The presenter's and the commissioner's head scenes (151 bones, the face
// rig's outputs) and the shared suit body (67 bones, its rig's), with the
// textures their dressing binds.
int ArenaWriter_AnnouncerItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The cheerleader model (the six alternative bodies, skin, uniform,
// shoes, pom-poms, face, hair and detail parts, one part the dressing
// hides) and its skeleton's scene, with every look's textures.
int ArenaWriter_CheerleaderItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The spectator template: its three bodies, plain, state and cloth
// materials and one the dressing hides, with their textures.
int ArenaWriter_SpectatorItems(std::vector<PLAYER_CONTENT_ITEM>* items);
// The finals package's three props (the trophy at rest, held, the stage).
int ArenaWriter_FinalsItems(std::vector<PLAYER_CONTENT_ITEM>* items);

}  // namespace arena_writer
