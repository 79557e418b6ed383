/*
 * Runs the media, street and court-side figures of a venue for the length of a match, on top of
 * the figure set functions. A definition table is filled once from constant tables and reused by
 * later loads. Arena_StartMediaFigures loads the set, binds its textures and links a replay
 * channel; the update then advances the figures and writes their times to that channel. Replayed
 * samples come back through ApplySample into the one shared state, where the next draw uses them
 * in place of live times. The end call unlinks the channel and destroys the set.
 */
#include "presentation/arena/figures/media_figures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/math/angle.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/team/game_intensity.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/playermodel/material_states.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_node.h"

// One row per figure model: the scene first, then its parts from the nearest level of detail to
// the farthest. Unlisted parts are zero, which FillTable turns into empty levels. The row order
// has to match ARENA_VENUE_FIGURE_ROW_NAMES, because FillTable pairs the two by index. The fourth
// row's first part differs from its scene value, so one cannot stand in for the other.
const ARENA_FIGURE_MODEL_ROW ARENA_FIGURE_MODEL_TABLE[ARENA_FIGURE_MODELS] = {
    {0xC2259268u, {0xC2259268u, 0xAB1C72BBu, 0x32152301u, 0x45121397u}},
    {0x5B2CC3D2u, {0x5B2CC3D2u, 0x80312178u, 0x193870C2u, 0x6E3F4054u, 0x546F2E4Bu, 0x09ED4975u, 0x90E418CFu, 0xE7E32859u}},
    {0xE53E64BBu, {0xE53E64BBu, 0x2DE8BB99u, 0x5AEF8B0Fu, 0xC48B1EACu, 0xB38C2E3Au}},
    {0x7C373501u, {0x9FCCB9E0u, 0x06C5E85Au, 0x71C2D8CCu, 0xEFA64D6Fu, 0x98A17DF9u}},
    {0x0B300597u, {0x0B300597u, 0x1FDED91Bu, 0x68D9E98Du, 0xF6BD7C2Eu, 0x81BA4CB8u}},
    {0x95549034u, {0x95549034u, 0x509F4FDCu, 0x27987F4Au, 0xB9FCEAE9u, 0xCEFBDA7Fu}},
    {0xE253A0A2u, {0xE253A0A2u, 0x49847E9Du, 0x3E834E0Bu, 0xA0E7DBA8u, 0xD7E0EB3Eu}},
    {0x7B5AF118u, {0x7B5AF118u, 0x62A92D5Eu, 0x15AE1DC8u, 0x8BCA886Bu, 0xFCCDB8FDu}},
    {0x0C5DC18Eu, {0x0C5DC18Eu, 0x7BB21C1Fu, 0x0CB52C89u, 0x92D1B92Au, 0xE5D689BCu}},
    {0x9CE2DC1Fu, {0x9CE2DC1Fu, 0xFC2A00D0u, 0x8B2D3046u, 0x1549A5E5u, 0x624E9573u}},
    {0xEBE5EC89u, {0xEBE5EC89u, 0xE5313191u, 0x92360107u, 0x0C5294A4u, 0x7B55A432u}},
    {0x8B22656Cu, {0x8B22656Cu, 0x3531E0EFu, 0x4236D079u, 0xDC5245DAu, 0xAB55754Cu}},
    {0xFC2555FAu, {0xFC2555FAu, 0x2C2AD1AEu, 0x5B2DE138u, 0xC549749Bu, 0xB24E440Du}},
    {0x652C0440u, {0x652C0440u, 0x0707826Du, 0x7000B2FBu, 0xEE642758u, 0x996317CEu}},
    {0x122B34D6u, {0x122B34D6u, 0x1E1CB32Cu, 0x691B83BAu, 0xF77F1619u, 0x8078268Fu}},
};

// Textures by part: a row holds a level-of-detail part, its model, a material slot, a texture
// name, a lookup context and a number range. With a range the name is a printf format, so 1 to 8
// makes mediaface01 to mediaface08; a range of -1 means the name is used as written. The walk in
// Arena_TextureFigureSet stops at the first zero part, so the closing row has to stay last. Ranged
// rows take their random draws in table order, so reordering them changes which variants come out
// for a given generator state.
const ARENA_FIGURE_PART_ROW ARENA_FIGURE_PART_TABLE[ARENA_FIGURE_PART_ROWS + 1] = {
    {0xC2259268u, 0xC2259268u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0xC2259268u, 0xC2259268u, 0xB148D7A1u, "mediasuit%02d", 0x089D0E3Fu, 1, 2},
    {0xAB1C72BBu, 0xC2259268u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0xAB1C72BBu, 0xC2259268u, 0xB148D7A1u, "mediasuit%02d", 0x089D0E3Fu, 1, 2},
    {0x32152301u, 0xC2259268u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x32152301u, 0xC2259268u, 0xB148D7A1u, "mediasuit%02d", 0x089D0E3Fu, 1, 2},
    {0x45121397u, 0xC2259268u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x45121397u, 0xC2259268u, 0xB148D7A1u, "mediasuit%02d", 0x089D0E3Fu, 1, 2},
    {0x5B2CC3D2u, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x5B2CC3D2u, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0x80312178u, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x80312178u, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0x193870C2u, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x193870C2u, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0x6E3F4054u, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x6E3F4054u, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0x546F2E4Bu, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x546F2E4Bu, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0x09ED4975u, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x09ED4975u, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0x90E418CFu, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0x90E418CFu, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0xE7E32859u, 0x5B2CC3D2u, 0x5DFFB3D8u, "mediaface%02d", 0x089D0E3Fu, 1, 8},
    {0xE7E32859u, 0x5B2CC3D2u, 0x42A6271Au, "mediaplain%02d", 0x089D0E3Fu, 1, 5},
    {0xE53E64BBu, 0xE53E64BBu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x2DE8BB99u, 0xE53E64BBu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x5AEF8B0Fu, 0xE53E64BBu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xC48B1EACu, 0xE53E64BBu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xB38C2E3Au, 0xE53E64BBu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x9FCCB9E0u, 0x7C373501u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x06C5E85Au, 0x7C373501u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x71C2D8CCu, 0x7C373501u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xEFA64D6Fu, 0x7C373501u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x98A17DF9u, 0x7C373501u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x0B300597u, 0x0B300597u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x1FDED91Bu, 0x0B300597u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x68D9E98Du, 0x0B300597u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xF6BD7C2Eu, 0x0B300597u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x81BA4CB8u, 0x0B300597u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x95549034u, 0x95549034u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x509F4FDCu, 0x95549034u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x27987F4Au, 0x95549034u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xB9FCEAE9u, 0x95549034u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xCEFBDA7Fu, 0x95549034u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xE253A0A2u, 0xE253A0A2u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x49847E9Du, 0xE253A0A2u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x3E834E0Bu, 0xE253A0A2u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xA0E7DBA8u, 0xE253A0A2u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xD7E0EB3Eu, 0xE253A0A2u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x7B5AF118u, 0x7B5AF118u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x62A92D5Eu, 0x7B5AF118u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x15AE1DC8u, 0x7B5AF118u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x8BCA886Bu, 0x7B5AF118u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xFCCDB8FDu, 0x7B5AF118u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x0C5DC18Eu, 0x0C5DC18Eu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x7BB21C1Fu, 0x0C5DC18Eu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x0CB52C89u, 0x0C5DC18Eu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x92D1B92Au, 0x0C5DC18Eu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xE5D689BCu, 0x0C5DC18Eu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x9CE2DC1Fu, 0x9CE2DC1Fu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xFC2A00D0u, 0x9CE2DC1Fu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x8B2D3046u, 0x9CE2DC1Fu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x1549A5E5u, 0x9CE2DC1Fu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x624E9573u, 0x9CE2DC1Fu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xEBE5EC89u, 0xEBE5EC89u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xE5313191u, 0xEBE5EC89u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x92360107u, 0xEBE5EC89u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x0C5294A4u, 0xEBE5EC89u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x7B55A432u, 0xEBE5EC89u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x8B22656Cu, 0x8B22656Cu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x3531E0EFu, 0x8B22656Cu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x4236D079u, 0x8B22656Cu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xDC5245DAu, 0x8B22656Cu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xAB55754Cu, 0x8B22656Cu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xFC2555FAu, 0xFC2555FAu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x2C2AD1AEu, 0xFC2555FAu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x5B2DE138u, 0xFC2555FAu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xC549749Bu, 0xFC2555FAu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xB24E440Du, 0xFC2555FAu, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x652C0440u, 0x652C0440u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x0707826Du, 0x652C0440u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x7000B2FBu, 0x652C0440u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xEE642758u, 0x652C0440u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x996317CEu, 0x652C0440u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x122B34D6u, 0x122B34D6u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x1E1CB32Cu, 0x122B34D6u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x691B83BAu, 0x122B34D6u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xF77F1619u, 0x122B34D6u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0x8078268Fu, 0x122B34D6u, 0x31E246A0u, "streetshadow", 0x089D0E3Fu, -1, -1},
    {0xE53E64BBu, 0xE53E64BBu, 0xBE3917E2u, "st01", 0x089D0E3Fu, -1, -1},
    {0x2DE8BB99u, 0xE53E64BBu, 0xBE3917E2u, "st01", 0x089D0E3Fu, -1, -1},
    {0x5AEF8B0Fu, 0xE53E64BBu, 0xBE3917E2u, "st01", 0x089D0E3Fu, -1, -1},
    {0xC48B1EACu, 0xE53E64BBu, 0xBE3917E2u, "st01", 0x089D0E3Fu, -1, -1},
    {0xB38C2E3Au, 0xE53E64BBu, 0xBE3917E2u, "st01", 0x089D0E3Fu, -1, -1},
    {0x9FCCB9E0u, 0x7C373501u, 0xBE3917E2u, "st02", 0x089D0E3Fu, -1, -1},
    {0x06C5E85Au, 0x7C373501u, 0xBE3917E2u, "st02", 0x089D0E3Fu, -1, -1},
    {0x71C2D8CCu, 0x7C373501u, 0xBE3917E2u, "st02", 0x089D0E3Fu, -1, -1},
    {0xEFA64D6Fu, 0x7C373501u, 0xBE3917E2u, "st02", 0x089D0E3Fu, -1, -1},
    {0x98A17DF9u, 0x7C373501u, 0xBE3917E2u, "st02", 0x089D0E3Fu, -1, -1},
    {0x0B300597u, 0x0B300597u, 0xBE3917E2u, "st03", 0x089D0E3Fu, -1, -1},
    {0x1FDED91Bu, 0x0B300597u, 0xBE3917E2u, "st03", 0x089D0E3Fu, -1, -1},
    {0x68D9E98Du, 0x0B300597u, 0xBE3917E2u, "st03", 0x089D0E3Fu, -1, -1},
    {0xF6BD7C2Eu, 0x0B300597u, 0xBE3917E2u, "st03", 0x089D0E3Fu, -1, -1},
    {0x81BA4CB8u, 0x0B300597u, 0xBE3917E2u, "st03", 0x089D0E3Fu, -1, -1},
    {0x95549034u, 0x95549034u, 0xBE3917E2u, "st04", 0x089D0E3Fu, -1, -1},
    {0x509F4FDCu, 0x95549034u, 0xBE3917E2u, "st04", 0x089D0E3Fu, -1, -1},
    {0x27987F4Au, 0x95549034u, 0xBE3917E2u, "st04", 0x089D0E3Fu, -1, -1},
    {0xB9FCEAE9u, 0x95549034u, 0xBE3917E2u, "st04", 0x089D0E3Fu, -1, -1},
    {0xCEFBDA7Fu, 0x95549034u, 0xBE3917E2u, "st04", 0x089D0E3Fu, -1, -1},
    {0xE253A0A2u, 0xE253A0A2u, 0xBE3917E2u, "st05", 0x089D0E3Fu, -1, -1},
    {0x49847E9Du, 0xE253A0A2u, 0xBE3917E2u, "st05", 0x089D0E3Fu, -1, -1},
    {0x3E834E0Bu, 0xE253A0A2u, 0xBE3917E2u, "st05", 0x089D0E3Fu, -1, -1},
    {0xA0E7DBA8u, 0xE253A0A2u, 0xBE3917E2u, "st05", 0x089D0E3Fu, -1, -1},
    {0xD7E0EB3Eu, 0xE253A0A2u, 0xBE3917E2u, "st05", 0x089D0E3Fu, -1, -1},
    {0x7B5AF118u, 0x7B5AF118u, 0xBE3917E2u, "st06", 0x089D0E3Fu, -1, -1},
    {0x62A92D5Eu, 0x7B5AF118u, 0xBE3917E2u, "st06", 0x089D0E3Fu, -1, -1},
    {0x15AE1DC8u, 0x7B5AF118u, 0xBE3917E2u, "st06", 0x089D0E3Fu, -1, -1},
    {0x8BCA886Bu, 0x7B5AF118u, 0xBE3917E2u, "st06", 0x089D0E3Fu, -1, -1},
    {0xFCCDB8FDu, 0x7B5AF118u, 0xBE3917E2u, "st06", 0x089D0E3Fu, -1, -1},
    {0x0C5DC18Eu, 0x0C5DC18Eu, 0xBE3917E2u, "st07", 0x089D0E3Fu, -1, -1},
    {0x7BB21C1Fu, 0x0C5DC18Eu, 0xBE3917E2u, "st07", 0x089D0E3Fu, -1, -1},
    {0x0CB52C89u, 0x0C5DC18Eu, 0xBE3917E2u, "st07", 0x089D0E3Fu, -1, -1},
    {0x92D1B92Au, 0x0C5DC18Eu, 0xBE3917E2u, "st07", 0x089D0E3Fu, -1, -1},
    {0xE5D689BCu, 0x0C5DC18Eu, 0xBE3917E2u, "st07", 0x089D0E3Fu, -1, -1},
    {0x9CE2DC1Fu, 0x9CE2DC1Fu, 0xBE3917E2u, "st08", 0x089D0E3Fu, -1, -1},
    {0xFC2A00D0u, 0x9CE2DC1Fu, 0xBE3917E2u, "st08", 0x089D0E3Fu, -1, -1},
    {0x8B2D3046u, 0x9CE2DC1Fu, 0xBE3917E2u, "st08", 0x089D0E3Fu, -1, -1},
    {0x1549A5E5u, 0x9CE2DC1Fu, 0xBE3917E2u, "st08", 0x089D0E3Fu, -1, -1},
    {0x624E9573u, 0x9CE2DC1Fu, 0xBE3917E2u, "st08", 0x089D0E3Fu, -1, -1},
    {0xEBE5EC89u, 0xEBE5EC89u, 0xBE3917E2u, "st09", 0x089D0E3Fu, -1, -1},
    {0xE5313191u, 0xEBE5EC89u, 0xBE3917E2u, "st09", 0x089D0E3Fu, -1, -1},
    {0x92360107u, 0xEBE5EC89u, 0xBE3917E2u, "st09", 0x089D0E3Fu, -1, -1},
    {0x0C5294A4u, 0xEBE5EC89u, 0xBE3917E2u, "st09", 0x089D0E3Fu, -1, -1},
    {0x7B55A432u, 0xEBE5EC89u, 0xBE3917E2u, "st09", 0x089D0E3Fu, -1, -1},
    {0x8B22656Cu, 0x8B22656Cu, 0xBE3917E2u, "st10", 0x089D0E3Fu, -1, -1},
    {0x3531E0EFu, 0x8B22656Cu, 0xBE3917E2u, "st10", 0x089D0E3Fu, -1, -1},
    {0x4236D079u, 0x8B22656Cu, 0xBE3917E2u, "st10", 0x089D0E3Fu, -1, -1},
    {0xDC5245DAu, 0x8B22656Cu, 0xBE3917E2u, "st10", 0x089D0E3Fu, -1, -1},
    {0xAB55754Cu, 0x8B22656Cu, 0xBE3917E2u, "st10", 0x089D0E3Fu, -1, -1},
    {0xFC2555FAu, 0xFC2555FAu, 0xBE3917E2u, "st11", 0x089D0E3Fu, -1, -1},
    {0x2C2AD1AEu, 0xFC2555FAu, 0xBE3917E2u, "st11", 0x089D0E3Fu, -1, -1},
    {0x5B2DE138u, 0xFC2555FAu, 0xBE3917E2u, "st11", 0x089D0E3Fu, -1, -1},
    {0xC549749Bu, 0xFC2555FAu, 0xBE3917E2u, "st11", 0x089D0E3Fu, -1, -1},
    {0xB24E440Du, 0xFC2555FAu, 0xBE3917E2u, "st11", 0x089D0E3Fu, -1, -1},
    {0x652C0440u, 0x652C0440u, 0xBE3917E2u, "st12", 0x089D0E3Fu, -1, -1},
    {0x0707826Du, 0x652C0440u, 0xBE3917E2u, "st12", 0x089D0E3Fu, -1, -1},
    {0x7000B2FBu, 0x652C0440u, 0xBE3917E2u, "st12", 0x089D0E3Fu, -1, -1},
    {0xEE642758u, 0x652C0440u, 0xBE3917E2u, "st12", 0x089D0E3Fu, -1, -1},
    {0x996317CEu, 0x652C0440u, 0xBE3917E2u, "st12", 0x089D0E3Fu, -1, -1},
    {0x122B34D6u, 0x122B34D6u, 0xBE3917E2u, "st13", 0x089D0E3Fu, -1, -1},
    {0x1E1CB32Cu, 0x122B34D6u, 0xBE3917E2u, "st13", 0x089D0E3Fu, -1, -1},
    {0x691B83BAu, 0x122B34D6u, 0xBE3917E2u, "st13", 0x089D0E3Fu, -1, -1},
    {0xF77F1619u, 0x122B34D6u, 0xBE3917E2u, "st13", 0x089D0E3Fu, -1, -1},
    {0x8078268Fu, 0x122B34D6u, 0xBE3917E2u, "st13", 0x089D0E3Fu, -1, -1},
    {0, 0, 0, nullptr, 0, -1, -1},
};

// Further textures keyed by model and slot, so one row here serves all part rows with the same
// pair. The position in the inner list selects the entry of ARENA_FIGURE_EXTRA_PARAMETERS, and a
// zero leaves that parameter unbound. The slot of the streetshadow rows does not occur here, so
// those rows bind a base texture and nothing more.
const ARENA_FIGURE_EXTRA_ROW ARENA_FIGURE_EXTRA_TABLE[ARENA_FIGURE_EXTRA_ROWS] = {
    {0xC2259268u, 0x5DFFB3D8u, {0x3C92FF92u, 0xB2D28045u, 0x00000000u}},
    {0xC2259268u, 0xB148D7A1u, {0xE8490DA2u, 0xD2105226u, 0x00000000u}},
    {0x5B2CC3D2u, 0x5DFFB3D8u, {0x3C92FF92u, 0xB2D28045u, 0x00000000u}},
    {0x5B2CC3D2u, 0x42A6271Au, {0xE2DA3928u, 0x418AFFA8u, 0x00000000u}},
    {0xE53E64BBu, 0xBE3917E2u, {0xD16963D4u, 0xF1CDE6C5u, 0xFFE232FFu}},
    {0x7C373501u, 0xBE3917E2u, {0x5FE66437u, 0xC025FC58u, 0xED579D11u}},
    {0x0B300597u, 0xBE3917E2u, {0x934C64A9u, 0x6652F7ECu, 0x55EBFA74u}},
    {0x95549034u, 0xBE3917E2u, {0x99896DB0u, 0xA3F5C962u, 0xC83CC2CDu}},
    {0xE253A0A2u, 0xBE3917E2u, {0x55236D2Eu, 0x0582C2D6u, 0x7080A5A8u}},
    {0x7B5AF118u, 0xBE3917E2u, {0xDBAC6ACDu, 0x346AD84Bu, 0x62350A46u}},
    {0x0C5DC18Eu, 0xBE3917E2u, {0x17066A53u, 0x921DD3FFu, 0xDA896D23u}},
    {0x9CE2DC1Fu, 0xBE3917E2u, {0xCE2678FFu, 0x6455A316u, 0x82EA7D75u}},
    {0xEBE5EC89u, 0xBE3917E2u, {0x028C7861u, 0xC222A8A2u, 0x3A561A10u}},
    {0x8B22656Cu, 0xBE3917E2u, {0x0AB87709u, 0x9B10EDEFu, 0x7A3E7C2Au}},
    {0xFC2555FAu, 0xBE3917E2u, {0xC6127797u, 0x3D67E65Bu, 0xC2821B4Fu}},
    {0x652C0440u, 0xBE3917E2u, {0x489D7074u, 0x0C8FFCC6u, 0xD037B4A1u}},
    {0x122B34D6u, 0xBE3917E2u, {0x843770EAu, 0xAAF8F772u, 0x688BD3C4u}},
};
// Hashed by FillTable into the row ids that placement items are matched against. The first fifteen
// go with the rows of ARENA_FIGURE_MODEL_TABLE and the last two with the court-side groups, so an
// entry cannot be moved without moving its partner.
const char16_t* const ARENA_VENUE_FIGURE_ROW_NAMES[ARENA_VENUE_FIGURE_ROWS] = {
    u"media_suits",  u"media_plain",  u"street_01", u"street_02", u"street_03", u"street_04",
    u"street_05",    u"street_06",    u"street_07", u"street_08", u"street_09", u"street_10",
    u"street_11",    u"street_12",    u"street_13", u"courtside_group_a", u"courtside_group_b"};
const char16_t* const ARENA_COURTSIDE_FIGURE_SCENE = u"courtside_fan";
// Both court-side rows use these two parts, nearest first; part 0 also serves as the skinned part
// that poses them.
const char16_t* const ARENA_COURTSIDE_FIGURE_PARTS[2] = {u"courtside_fan_lod0", u"courtside_fan_lod1"};

namespace media_figures_local {

// Placement names are hashed with a limit of 256 and these with 64. The names here are far shorter
// than either, so both sides cover the whole name and the hashes can be compared.
uint32_t NameHash(const char16_t* name) { return Util_HashWideString(name, 64); }

// Each limit is twice the one before. A model with four parts is therefore not drawn from 9600 on,
// and one with five not from 19200 on, measured in the zoom-adjusted distance DrawSet computes.
constexpr float kLodDistances[8] = {1200.0f, 2400.0f, 4800.0f, 9600.0f, 19200.0f, 38400.0f, 76800.0f, 153600.0f};
// Falls inside the fourth model level, which covers 4800 up to 9600, so the farther stretch of
// that level and the levels beyond it show figures in their last pose.
constexpr float kPoseDistance = 6000.0f;
// Room for a texture name with its terminator, so 39 characters; it sizes both the char buffer and
// the wide one.
constexpr int32_t kNameChars = 40;

// The court-side groups' levels loop ever shorter pieces of their clips.
constexpr CURVE_PLAYER_STATE kCourtSideStates[3] = {{nullptr, 0, 2.0f}, {nullptr, 0, 1.0f}, {nullptr, 0, 0.5f}};

// Holds the models, the two court-side groups and one more row that stays zero to end the table.
// Resolved pointers are stored in these rows as well, so two live sets on this table would share
// them, and destroying one would clear them for the other.
ARENA_FIGURE_DEFINITION table[ARENA_FIGURE_MODELS + 3];

void FillTable() {
  // Clears the ending row too, and leaves clone_options, animation and curve_animation at zero:
  // the rows draw their scenes directly, are posed through a skinned part, and keep the states
  // given below.
  for (ARENA_FIGURE_DEFINITION& row : table) row = ARENA_FIGURE_DEFINITION{};
  for (int32_t i = 0; i < ARENA_FIGURE_MODELS; ++i) {
    const ARENA_FIGURE_MODEL_ROW& m = ARENA_FIGURE_MODEL_TABLE[i];
    ARENA_FIGURE_DEFINITION& row = table[i];
    row.id = NameHash(ARENA_VENUE_FIGURE_ROW_NAMES[i]);
    row.scene = m.model;
    // The nearest part is looked up as the skinned one, so these figures are posed by setting
    // their scene's time and not by sampling a clip.
    row.skinned_part = m.parts[0];
    // Group 0 matches none of the set's three groups, so the redistribution passes these figures
    // over and their level stays as it started.
    row.group = 0;
    row.pose_distance = kPoseDistance;
    // An absent part gets limit 0 and never resolves, so Arena_PickFigureLod passes over it.
    for (int32_t l = 0; l < ARENA_FIGURE_LODS; ++l) row.lods[l] = {m.parts[l], m.parts[l] ? kLodDistances[l] : 0.0f, nullptr};
  }
  // The two rows below differ in id and group alone. Each group's figures are counted and moved
  // between levels on their own, though both are given the same excitement.
  const int32_t groups[2] = {2, 3};
  for (int32_t g = 0; g < 2; ++g) {
    ARENA_FIGURE_DEFINITION& row = table[ARENA_FIGURE_MODELS + g];
    row.id = NameHash(ARENA_VENUE_FIGURE_ROW_NAMES[ARENA_FIGURE_MODELS + g]);
    row.scene = NameHash(ARENA_COURTSIDE_FIGURE_SCENE);
    row.skinned_part = NameHash(ARENA_COURTSIDE_FIGURE_PARTS[0]);
    row.group = groups[g];
    // Levels 0, 1 and 2 select these states by index. As curve_animation is zero nothing replaces
    // them, and the release leaves them in place for the next load.
    row.states = kCourtSideStates;
    row.state_count = 3;
    row.pose_distance = kPoseDistance;
    // The first part is drawn below 3000 and the second from there up to 20000; farther away a
    // court-side figure is not drawn.
    row.lods[0] = {NameHash(ARENA_COURTSIDE_FIGURE_PARTS[0]), 3000.0f, nullptr};
    row.lods[1] = {NameHash(ARENA_COURTSIDE_FIGURE_PARTS[1]), 20000.0f, nullptr};
  }
}

// The model pointer starts null, so update, draw and end return at once until a set is loaded.
ARENA_MEDIA_FIGURES_STATE state{};

GFX_TEXTURE* FindTexture(uint32_t context, const char* name) {
  char16_t wide[kNameChars];
  int32_t n = 0;
  // Widens the name byte by byte; going through unsigned char keeps values above 127 from being
  // sign-extended. A name over 39 characters would be cut here, which changes the text that is
  // hashed.
  for (; name[n] && n < kNameChars - 1; ++n) wide[n] = static_cast<unsigned char>(name[n]);
  wide[n] = 0;
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, context, Util_HashWideString(wide, kNameChars),
                                                     ARENA_FIGURE_TEXTURE_TYPE, 0, nullptr, 0));
}

// Adapts the replay channel's callback to Arena_SetMediaFiguresSample. The stream and the last
// argument are not used, as a sample replaces the earlier one whole.
void ApplySample(REPLAY_STREAM*, const void* payload, uint32_t length, float) {
  Arena_SetMediaFiguresSample(payload, length);
}

}  // namespace media_figures_local

namespace MFL = media_figures_local;

ARENA_FIGURE_DEFINITION* Arena_GetVenueFigureTable() {
  // The first row's id doubles as the mark that the table is filled. Refilling on each call would
  // wipe the resolved pointers a loaded set relies on.
  if (!MFL::table[0].id) MFL::FillTable();
  return MFL::table;
}

const ARENA_MEDIA_FIGURES_STATE& Arena_GetMediaFiguresState() { return MFL::state; }

// Writes the texture name a row asks for, cut to capacity. The result depends on the arguments
// alone: the caller supplies the random number, so the same draw gives the same name.
void Arena_FormFigureTextureName(const ARENA_FIGURE_PART_ROW& row, uint64_t draw, char* out, int32_t capacity) {
  if (!out || capacity <= 0) return;
  // Without a usable range the name goes through %s, so it is copied and not read as a format. A
  // null name gives an empty string.
  if (row.lowest < 0 || row.highest < row.lowest) {
    std::snprintf(out, static_cast<size_t>(capacity), "%s", row.name ? row.name : "");
    return;
  }
  // The range includes both ends. For 1 to 8 the span is 8, and a draw of 13 leaves 5, so the
  // number is 6 and the name mediaface06. For 1 to 2 the same draw leaves 1 and gives mediasuit02.
  const uint64_t span = static_cast<uint64_t>(row.highest - row.lowest) + 1u;
  // The cast to int matches the %02d in the table's ranged names; a name with a different
  // conversion would not fit this argument.
  std::snprintf(out, static_cast<size_t>(capacity), row.name, static_cast<int>(row.lowest + static_cast<int64_t>(draw % span)));
}

// Needs a loaded set: variants are drawn from the set's generator, and materials are found through
// its resolved table. Returns how many base textures were bound; extra ones are not counted.
int32_t Arena_TextureFigureSet(ARENA_FIGURE_SET* set) {
  if (!set) return 0;
  int32_t bound = 0;
  for (const ARENA_FIGURE_PART_ROW* row = ARENA_FIGURE_PART_TABLE; row->part; ++row) {
    char name[MFL::kNameChars];
    // Every row draws its own variant: two parts of one model may differ.
    const uint64_t draw = row->lowest >= 0 ? set->random.Next() : 0;
    // The number is drawn before the texture is looked up, so a missing texture does not shift the
    // variants of the rows after it.
    Arena_FormFigureTextureName(*row, draw, name, MFL::kNameChars);
    if (GFX_TEXTURE* t = MFL::FindTexture(row->context, name))
      bound += Arena_SetFigureTexture(set, row->part, row->slot, ARENA_FIGURE_BASE_PARAMETER, t);
    // Runs whether or not the base texture was found, so a part can have its extra textures
    // without the base one.
    for (const ARENA_FIGURE_EXTRA_ROW& extra : ARENA_FIGURE_EXTRA_TABLE) {
      if (extra.model != row->model || extra.slot != row->slot) continue;
      for (int32_t k = 0; k < 3; ++k)
        if (extra.textures[k])
          if (GFX_TEXTURE* t = Arena_FindTextureAnyPackage(extra.textures[k]))
            Arena_SetFigureTexture(set, row->part, row->slot, ARENA_FIGURE_EXTRA_PARAMETERS[k], t);
      // One extra row is used per model and slot; a second with the same pair would be ignored.
      break;
    }
  }
  return bound;
}

// For play types 4 and 5 the exponent below 1 lifts the middle of the range and keeps both ends:
// 0.5 becomes about 0.574. For a group of 20 that changes the level targets from 10, 10, 0 to 8,
// 10, 2. Other play types pass through unclamped, which Arena_FigureLevelTargets copes with, as it
// treats values above 1 like 1 and values below 0 like 0.
float Arena_ShapeFigureLevel(float level, int32_t play_type) {
  if (play_type != 4 && play_type != 5) return level;
  const float clamped = level < 0.0f ? 0.0f : level > 1.0f ? 1.0f : level;
  return Util_Pow(clamped, 0.8f);
}

int32_t Arena_StartMediaFigures() {
  ARENA_MEDIA_FIGURES_STATE& s = MFL::state;
  // linked is not reset with the other fields, since it still tells whether the channel of an
  // earlier start has to be unlinked further down.
  s.model = nullptr;
  s.level = 0.0f;
  s.pending = 0;
  s.pending_count = 0;
  // Play type 3 runs without these figures; with model null the per-frame calls then do nothing.
  if (GameMode_GetPlayType() == 3) return 0;
  // The figure models' materials take the player models' opaque states;
  // their textures come from the part table below.
  for (const ARENA_FIGURE_MODEL_ROW& row : ARENA_FIGURE_MODEL_TABLE)
    if (GFX_SCENE_INSTANCE* model = Arena_FindScene(row.model)) {
      // A model whose scene is not found is skipped here, and its row in the definition table
      // stays unresolved for the same reason.
      GFX_SCENE_NODE* materials = model->Nodes();
      for (int32_t i = 0; materials && i < model->node_count; ++i)
        PlayerModel_SetMaterialStates(&materials[i], PLAYERMODEL_STATES_OPAQUE, 1);
    }
  GFX_SCENE_INSTANCE* scene = Arena_FindScene(ARENA_FIGURE_SET_SCENE, ARENA_FIGURE_SET_CONTEXT);
  // A failed load has already released the table, so the return below leaves no resolved rows or
  // clones behind.
  s.model = scene ? Arena_LoadFigureSetFromScene(scene, Arena_GetVenueFigureTable()) : nullptr;
  if (!s.model) return 0;
  // Comes after the load, since it searches the scenes the load resolved and advances the new
  // set's generator.
  Arena_TextureFigureSet(s.model);
  if (s.linked) Replay_UnlinkChannel(&s.channel);  // a start without the last match's end
  // The struct is overwritten whole, which is why a channel still linked has to be taken out
  // first. The id and callback are then set before the channel is linked again.
  s.channel = REPLAY_CHANNEL{};
  s.channel.id = ARENA_FIGURE_CHANNEL_ID;
  s.channel.apply.state = &MFL::ApplySample;
  // Keeps the outcome, so that the end call unlinks only a channel that was linked. The start
  // counts as successful either way.
  s.linked = Replay_LinkChannel(&s.channel, 0);
  return 1;
}

void Arena_UpdateMediaFigures(float dt) {
  ARENA_MEDIA_FIGURES_STATE& s = MFL::state;
  if (!s.model) return;
  s.level = Arena_ShapeFigureLevel(Actor_GetIntensityLevel(ARENA_FIGURE_INTENSITY), GameMode_GetPlayType());
  Arena_UpdateFigureSet(s.model, dt, s.level);
  // The capture is taken after the step, so it holds the times a live draw of this frame uses.
  // Fifty figures take 100 bytes. If no space can be reserved, this frame's times go unrecorded.
  const int32_t size = Arena_GetFigureCaptureSize(s.model);
  if (size > 0)
    if (void* payload = Replay_ReserveState(&s.channel, static_cast<uint32_t>(size)))
      Arena_WriteFigureCapture(s.model, static_cast<uint8_t*>(payload));
}

void Arena_DrawMediaFigures(int32_t pass) {
  ARENA_MEDIA_FIGURES_STATE& s = MFL::state;
  if (pass == 0 || !s.model) return;
  if (!s.pending) {
    Arena_DrawFigureSetLive(s.model, pass);
    return;
  }
  // A replay sample serves the draws up to and including pass 1, which uses it up; after that,
  // draws go live again until another sample arrives. The figures' own times are not changed by
  // it, so live playback carries on from where the updates have brought it.
  Arena_DrawFigureSetFromReplay(s.model, s.sample, s.pending_count, pass);
  if (pass == 1) s.pending = 0;
}

void Arena_EndMediaFigures() {
  ARENA_MEDIA_FIGURES_STATE& s = MFL::state;
  if (!s.model) return;
  // The channel goes first, so it no longer leads to this state when the set is destroyed.
  // Clearing linked keeps the next start from unlinking a second time.
  if (s.linked) Replay_UnlinkChannel(&s.channel);
  s.linked = 0;
  Arena_DestroyFigureSet(s.model);
  // Also makes a second end call return at once.
  s.model = nullptr;
  s.pending = 0;
}

void Arena_SetMediaFiguresSample(const void* sample, uint32_t length) {
  ARENA_MEDIA_FIGURES_STATE& s = MFL::state;
  const int32_t figures = s.model ? s.model->figure_count : 0;
  // A sample is taken whole or not at all, and a refused one leaves an earlier pending sample as
  // it was. Fifty figures need at least 100 bytes; bytes beyond that are ignored.
  // ARENA_FIGURE_MAX_SAMPLE is the largest figure count accepted for the copy.
  if (!sample || figures <= 0 || figures > ARENA_FIGURE_MAX_SAMPLE || length < 2u * static_cast<uint32_t>(figures)) return;
  std::memcpy(s.sample, sample, 2u * static_cast<size_t>(figures));
  // Entry i belongs to figure i in the set's sorted order, the order Arena_WriteFigureCapture
  // writes in. That order follows from the placements and the table and not from random draws, so
  // loading the same scene with the same rows resolved gives it again.
  s.pending_count = figures;
  s.pending = 1;
}
