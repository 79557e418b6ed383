// What the player loaders and the uniform textures ask of the areas below
// render: the create-player editors' load batch and shoe records, the game
// mode's play type and detail level, the match loader's uniform package
// name, the uniform text writers and the texture compressor. The shell fills
// the table (PlayerModel_SetPlayerServices). Until then the world is empty:
// play type 0, detail level 0, no shoe records, no batch (a queued load is
// refused, so nothing is requested), no uniform name, no writers.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/loading/loading_thread.h"

class KZRESOURCECONTEXT;
struct GFX_TEXTURE;
struct PLAYERDATA;
struct GAMEMODE_GLYPH_METRIC;

struct PLAYERMODEL_SERVICES {
  // The player load batch: a queued load (name hash, path, context,
  // callback, user) answers 1, or 0 when the file does not exist (nothing
  // is queued); reset, submit, empty test.
  int32_t (*queue_static_load)(uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* context,
                               LOADING_THREAD_CALLBACK callback, uintptr_t user);
  void (*reset_batch)();
  void (*submit_batch)();
  int32_t (*is_batch_empty)();
  // Shoe records: null for none; a record's kind (1: separate home and away
  // packages) and its art number.
  const void* (*find_custom_shoe_record)(int32_t shoe_number);
  const void* (*default_custom_shoe_record)();
  const void* (*find_shoe_record_by_key)(int32_t number);
  int32_t (*shoe_record_kind)(const void* record);
  int32_t (*shoe_art_number)(const void* record);
  const char16_t* (*shoe_device_prefix)();  // "shoes:"
  // 1 when the file exists (KZFILE::GetFileInfo).
  int32_t (*file_exists)(const char16_t* path);
  // Game mode.
  int32_t (*play_type)();     // 6: historic-roster play
  int32_t (*detail_level)();  // 0, 1 or 2
  // The uniform record's package name ("%s.iff", "%s_lo.iff" at level 2)
  // into destination; 0 when it has none or it does not fit.
  int32_t (*format_uniform_package_name)(const void* uniform, char16_t* destination, int32_t capacity);
  // The uniform record's name, null without one.
  const char16_t* (*uniform_name)(const void* uniform);
  // The player's localized name, null for none.
  const char16_t* (*localized_name)(const PLAYERDATA* player);
  // The uniform writers: a name drawn from a name atlas by its glyph
  // metrics onto a texture (both null at detail level 2, whose form
  // writes atlas cells), and the level-2 digit atlas.
  void (*draw_uniform_name)(const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                            GFX_TEXTURE* texture, uint32_t colour, uint32_t style);
  void (*draw_number_atlas)(int32_t number, const void* glyph_set, GFX_TEXTURE* texture, int32_t keep_uncompressed);
  // A generated texture compressed in place.
  void (*compress_texture)(GFX_TEXTURE* texture);
  // Copies a width x height rectangle from (source x, source y) of the
  // source to (x, y) of the target for the first level_count levels,
  // clipped to both.
  void (*blit_texture)(GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source, int32_t source_x,
                       int32_t source_y, int32_t width, int32_t height, int32_t level_count);
};

// The empty world above.
PLAYERMODEL_SERVICES PlayerModel_EmptyServices();
// Copied; null restores the empty world.
void PlayerModel_SetPlayerServices(const PLAYERMODEL_SERVICES* services);
const PLAYERMODEL_SERVICES& PlayerModel_GetPlayerServices();
