// The video boards' and the court-side figures' made-up content: a clip
// scene for every named clip slot of the boards (a flat panel in the clip's
// own colour in front of the board view, with the club colour, logo and
// portrait materials the dressing binds), the figure scenes of the venue's
// figure rows (a box figure of thirteen joints whose head and body are the
// rows' texture-slot materials), the set scene whose placement items name
// the rows, the media and street textures of "gamedataextra.iff", and the
// boards' static texts and facts for the default localisation.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/localize/localize_writer.h"
#include "tools/model/model_writer.h"
#include "tools/players/player_content_writer.h"

// Where the panel of every clip lies in front of the board view, and its
// half size in the square boards' clips (the ribbons' are as wide, 30 high).
constexpr float BOARD_CLIP_DEPTH = 1100.0f;
constexpr float BOARD_CLIP_HALF_SIZE = 500.0f;
constexpr float BOARD_CLIP_LOOP_LENGTH = 24.0f;  // seconds, looping clips
constexpr float BOARD_CLIP_LENGTH = 6.0f;        // the others
constexpr int32_t BOARD_FIGURE_JOINTS = 13;

// The panel colour (0xFFrrggbb) of a clip scene.
uint32_t BoardContentWriter_ClipColour(uint32_t scene_hash);
// One scene a distinct clip name of the boards' clip tables.
std::vector<PLAYER_CONTENT_ITEM> BoardContentWriter_ClipScenes();
// The box figure, about `height` tall, standing at the origin.
model_writer::MODEL BoardContentWriter_FigureModel(float height);
// The scenes of every figure row of the venue's table (each once).
std::vector<PLAYER_CONTENT_ITEM> BoardContentWriter_FigureScenes();
// The set scene: the placements of the media, street and court-side rows.
PLAYER_CONTENT_ITEM BoardContentWriter_FigureSetScene();
// "mediaface01".."08", "mediasuit01"/"02", "mediaplain01".."05",
// "streetshadow", "st01".."st13" and the extra textures the rows name.
std::vector<PLAYER_CONTENT_ITEM> BoardContentWriter_FigureTextures();
// The boards' static texts and facts, made up, for the default
// localisation.
std::vector<LOCALIZE_WRITER_TEXT> BoardContentWriter_Texts();
// "gamedataextra.iff": the figure textures and scenes; a package of the set
// scene alone (the shipped stadium carries it among its scenes: see
// tools/arena/stadium_writer.h); "boardclips.iff": the clip scenes. 1 on
// success.
int BoardContentWriter_BuildExtraPackage(std::vector<uint8_t>* out);
int BoardContentWriter_BuildFigureSetPackage(std::vector<uint8_t>* out);
int BoardContentWriter_BuildClipPackage(std::vector<uint8_t>* out);
