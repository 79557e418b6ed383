// Character contact shadows: capsules on the joints of every registered
// character are placed from its joint matrices each frame, culled by the
// floor area their shadow can reach, and drawn as soft pills stretched
// away from two fixed shadow lights into a half-size screen texture that
// model shaders read as "AmbientOcclusionSampler". A few round blobs (the
// ball) can be added per frame. Reference counted.
// No screen or match pass in the program starts or draws it: its callers
// are the player-model and arena passes.
//
// Main thread only (recording).
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/resource/resource_handler.h"

struct GFX_MODEL;
struct GFX_TEXTURE;
struct GFX_SCENE_NODE;
struct GFX_COMMAND_WRITER;

constexpr uint32_t AO_CAPSULE_RESOURCE_TYPE = 0x0fa31f4du;
constexpr int32_t AO_KIND_COUNT = 8;
constexpr int32_t AO_MAX_CASTERS = 128;
constexpr int32_t AO_MAX_BLOBS = 8;
constexpr uint32_t AO_WRITER_HASH = 0xf873b100u;

// The resource of each character kind, searched with the context, then
// without it, then "player" without a context.
struct AO_CAPSULE_KIND {
  uint32_t name_hash;
  uint32_t context_hash;
};
extern const AO_CAPSULE_KIND AO_CAPSULE_KINDS[AO_KIND_COUNT];

// Stored layout: words segment count s and sphere count c, s segments,
// then at the next 16-byte boundary c sphere records.
struct AO_SEGMENT {
  uint32_t first, second;
};
static_assert(sizeof(AO_SEGMENT) == 8, "a segment is two sphere indices");
struct AO_SPHERE_RECORD {
  float point_a[3];
  uint32_t unused12;
  uint32_t joint_a;  // name hash
  uint32_t unused20[3];
  float point_b[3];
  uint32_t unused44;
  uint32_t joint_b;
  uint32_t unused52[3];
  float radius;
  float t;
  uint32_t unused72[2];
};
static_assert(sizeof(AO_SPHERE_RECORD) == 80, "a stored sphere is 80 bytes");

// The capsule items of packages: their bytes are checked where they are
// read (a damaged kind gives no spheres), so the bind takes them as stored.
class AO_CAPSULE_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  AO_CAPSULE_RESOURCE_HANDLER() : KZRESOURCEHANDLER(AO_CAPSULE_RESOURCE_TYPE) {}
  int BindWithCallback(RESOURCE_ITEM*, KZPACKAGE_HEADER*, KZRESOURCECONTEXT*, KZRESOURCE_ADDRESS_TRANSLATOR,
                       void*) override {
    return 1;
  }
  int Unbind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};
void Gfx_RegisterAOCapsuleHandler();
AO_CAPSULE_RESOURCE_HANDLER* Gfx_GetAOCapsuleHandler();

// 1 when the bytes hold a whole capsule resource: both counts, the segments,
// the 16-byte boundary, every sphere record inside the size and every
// segment naming two spheres of the resource. The counts and the sphere
// table on success.
int Gfx_CheckAOCapsules(const uint8_t* data, uint32_t size, uint32_t* segments, uint32_t* spheres,
                        const AO_SPHERE_RECORD** sphere_table);

struct AO_SPHERE {
  float point_a[3];
  int32_t joint_a;
  float point_b[3];
  int32_t joint_b;
  float t;
  float radius;
  uint32_t unused[2];
};

struct AO_CAPSULE_SET {
  int32_t sphere_count;
  int32_t segment_count;
  AO_SPHERE* spheres;
  AO_SEGMENT* segments;
};

struct AO_CASTER {
  int32_t kind;
  const KZMATRIX* joint_matrices;
  uint32_t zero;
  int32_t active;
};

struct AO_LIGHT {
  float elevation, azimuth, spread;  // degrees
  float floor_projection[4];         // (x, -1, z, 0)
  float cos_spread, sin_spread, tan_spread, inv_cos_spread, inv_sin_spread;
  float index;
  float direction[3];
  float inv_cos_elevation;
  float unused[3];
};
static_assert(sizeof(AO_LIGHT) == 80, "20 floats");

struct AO_SHADING {
  float range, ramp_slope, ramp_offset, ramp_base, ramp_top;
};

void Gfx_InitCharacterAO(int32_t with_target);
void Gfx_ReleaseCharacterAO();
int32_t Gfx_GetCharacterAOReferences();
// The first registration of a kind builds its capsules against the model's joints.
void Gfx_RegisterAOCaster(int32_t kind, uint32_t key, const GFX_MODEL* model);
void Gfx_AllocAOBounds();
void Gfx_AddAOCaster(int32_t kind, const KZMATRIX* joint_matrices);
void Gfx_AddAOBlob(const float position[3], float radius);
void Gfx_ClearAOCasters();
int32_t Gfx_GetAOCasterCount();
const AO_CASTER* Gfx_GetAOCaster(int32_t index);
const AO_CAPSULE_SET* Gfx_GetAOCapsuleSet(int32_t kind);
GFX_TEXTURE* Gfx_GetAOTarget();
GFX_TEXTURE* Gfx_GetAOBlobTexture();
GFX_TEXTURE* Gfx_GetAORampTexture();
AO_LIGHT* Gfx_GetAOLight(int32_t index);
AO_SHADING* Gfx_GetAOShading();
// How many times the ramp was rebuilt.
uint32_t Gfx_GetAORampBuilds();

// Texels.
void Gfx_BuildAOBlobLevel(uint32_t level, uint8_t* out);
void Gfx_BuildAORamp(const AO_SHADING* shading, uint8_t* out);
void Gfx_UpdateAOLights();
void Gfx_DeriveAOLight(AO_LIGHT* light, int32_t index);
void Gfx_BlendAOLights(float factor);
void Gfx_RestoreAOLights();

// Placing and culling: each active caster's spheres go into out (centre,
// radius) one after another; a culled caster, or one that no longer fits
// the capacity, is marked inactive and its spheres overwritten. planes:
// four (x, y, z, d) negated side planes, or null for none. The number of
// spheres placed.
int32_t Gfx_PlaceAOCasters(AO_CASTER* casters, int32_t count, const float (*planes)[4], float (*out)[4],
                           int32_t capacity);
// The same over given capsule sets (by kind) and two shadow lights.
int32_t Gfx_PlaceAOCastersOf(const AO_CAPSULE_SET* sets, const AO_LIGHT* lights, AO_CASTER* casters, int32_t count,
                             const float (*planes)[4], float (*out)[4], int32_t capacity);

// The 13 floor points and their intensities of a capsule between two
// spheres under a light; the 24 strip vertices (8 bytes each) from them.
void Gfx_ShapeAOCapsule(const float a[4], const float b[4], const AO_LIGHT* light, float range,
                        float points[13][3], float intensity[13]);
void Gfx_WriteAOVertices(const float points[13][3], const float intensity[13], uint8_t out[24][8]);
extern const uint8_t AO_STRIP_POINTS[24];

// The AO node the capsule pass draws through (blob parameter 0x9e076413,
// ramp 0xf69c5a6d) and its vertex layout.
struct GFX_EFFECT_MATERIAL;
struct GFX_VERTEX_LAYOUT;
GFX_EFFECT_MATERIAL* Gfx_GetAONode();
const GFX_VERTEX_LAYOUT* Gfx_GetAOVertexLayout();
// The node's enabled material takes depth writes, blending (as source
// alpha over its inverse) and alpha testing from its "Default" material.
void Gfx_ConfigureAOMaterial(GFX_SCENE_NODE* node);
void Gfx_BindAOParameters(GFX_SCENE_NODE* node, int32_t alternate);
// The pass's conditions: the alternate lighting (the arena asks for it and
// stereoscopic output is off), the capsules skipped by the venue, and the
// number of shadow lights drawn (1 when the front-end setting reads 2).
int32_t Gfx_IsAOAlternateLightingWanted();
int32_t Gfx_IsAOCapsulePassSkipped();
int32_t Gfx_GetAOLightCount();
void Gfx_DrawCharacterAO();
// One shadow light into the writer: the ramp rebuilt when the shading
// changed, the light's constants, an identity palette, the AO node bound.
void Gfx_BeginAOLight(GFX_COMMAND_WRITER* writer, const AO_LIGHT* light);
// The light begun, every active caster's capsules, then each extra blob
// (whose spheres start at `placed` in the frame's array), then the wanted
// geometry forgotten.
void Gfx_DrawAOLight(GFX_COMMAND_WRITER* writer, const AO_LIGHT* light, int32_t placed);
