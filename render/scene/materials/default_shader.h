// The built-in default shaders: seven static nodes, each over a built-in
// definition made once inside the address window at start-up (their
// records are targets of 32-bit links), the fallback node whose shaders a
// part without its own takes, and the nodes of the debug lines and the
// shared-vertex overlay. A caller describes a material (texture, colours,
// blending, alpha test, filtering, addressing); the selection picks the
// record that fits and writes the description into its node.
//
// Main thread.
#pragma once
#include <cstdint>

#include "render/scene/scene_node.h"

struct GFX_TEXTURE;
struct GFX_VERTEX_LAYOUT;

// The caller's material description (in ordinary memory: a native
// texture pointer).
struct GFX_MATERIAL_DESC {
  uint32_t reserved0;
  GFX_TEXTURE* texture;
  uint32_t flags;  // bit 0 all passes; 1-4 colour mask; 5 state 3; 6 untextured; 16-19 max mip; 20-23 state 0; 24-31 alpha ref
  uint32_t mip_bias;  // sampler state 8, passed through
  uint32_t colour0;
  uint32_t colour1;
  uint32_t alpha_function;  // 8 (always) turns alpha testing off
  uint32_t blend_operation;
  uint32_t source_blend;
  uint32_t destination_blend;
  uint32_t state8;
  uint32_t state9;
  uint32_t min_filter;
  uint32_t mag_filter;
  uint32_t mip_filter;
  uint32_t address_u;
  uint32_t address_v;
};

constexpr uint32_t GFX_DESC_ALL_PASSES = 0x1;
constexpr uint32_t GFX_DESC_UNTEXTURED = 0x40;

// Names of the built-in nodes, of their material and part and of the
// parameters the description writes.
constexpr uint32_t GFX_DEFAULT_2D = 0x2fa9d0afu;
constexpr uint32_t GFX_DEFAULT_CUBE = 0xd06b4763u;
constexpr uint32_t GFX_DEFAULT_VOLUME = 0x86e4e8e2u;
constexpr uint32_t GFX_DEFAULT_SPECIAL = 0xd9186668u;
constexpr uint32_t GFX_DEFAULT_LIT = 0xff04e242u;
constexpr uint32_t GFX_DEFAULT_VERTEX_COLOUR = 0x92e4c2ebu;
constexpr uint32_t GFX_DEFAULT_GLYPH = 0x9324f490u;
constexpr uint32_t GFX_DEFAULT_FALLBACK = 0x95d1c1b2u;
constexpr uint32_t GFX_DEFAULT_SLOT = 0x4ddb34eeu;
constexpr uint32_t GFX_DEFAULT_MATERIAL = 0x55ca1ae2u;
constexpr uint32_t GFX_DEFAULT_PART = 0x6e427b1au;
constexpr uint32_t GFX_DEFAULT_COLOUR0 = 0x611cefedu;
constexpr uint32_t GFX_DEFAULT_COLOUR1 = 0x23cefe1fu;
constexpr uint32_t GFX_OVERLAY_VIEW_SCALE = 0xcda6e307u;

// The part-state handles, in this order: render states 8, 3, 9, 65, 4, 11,
// 10, 13, 67, 6, 7.
constexpr uint32_t GFX_DEFAULT_STATE_COUNT = 11;
extern const uint32_t GFX_DEFAULT_SHADER_STATES[GFX_DEFAULT_STATE_COUNT];

struct GFX_DEFAULT_SHADER {
  GFX_SCENE_NODE* node;
  GFX_PARAMETER_HANDLE slot;
  GFX_PARAMETER_HANDLE part;
  GFX_PARAMETER_HANDLE colour0;
  GFX_PARAMETER_HANDLE colour1;
  GFX_PARAMETER_HANDLE states[GFX_DEFAULT_STATE_COUNT];
};

void Gfx_InitDefaultShader(GFX_DEFAULT_SHADER* record, GFX_SCENE_NODE* node);
GFX_SCENE_NODE* Gfx_SelectDefaultShader(const GFX_MATERIAL_DESC* description, int32_t variant);
GFX_SCENE_NODE* Gfx_ApplyDefaultShader(GFX_DEFAULT_SHADER* record, const GFX_MATERIAL_DESC* description);

// The records and nodes (null before the start-up made them).
GFX_DEFAULT_SHADER* Gfx_GetDefaultShader(uint32_t node_name);
GFX_SCENE_NODE* Gfx_GetFallbackNode();
GFX_SCENE_NODE* Gfx_GetDebugLineNode();
GFX_SCENE_NODE* Gfx_GetSharedVertexNode();
// The two built-in layouts: plain (position, colour, texture coordinate;
// 24 bytes) and with normals (position, normal, texture coordinate; 32).
GFX_VERTEX_LAYOUT* Gfx_GetPlainVertexLayout();
GFX_VERTEX_LAYOUT* Gfx_GetNormalVertexLayout();
// A vertex of the plain layout, and the four corners of a screen box in
// quad order (texture coordinates 0..1 across it).
struct GFX_PLAIN_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};
inline void Gfx_WritePlainBox(GFX_PLAIN_VERTEX* v, float x0, float y0, float x1, float y1, uint32_t colour) {
  v[0] = GFX_PLAIN_VERTEX{x0, y0, 0, colour, 0, 0};
  v[1] = GFX_PLAIN_VERTEX{x1, y0, 0, colour, 1, 0};
  v[2] = GFX_PLAIN_VERTEX{x1, y1, 0, colour, 1, 1};
  v[3] = GFX_PLAIN_VERTEX{x0, y1, 0, colour, 0, 1};
}
// Makes the built-in definitions, nodes and records in the window; 1 when
// they exist (made now or before).
int Gfx_MakeDefaultShaders();
// A static material instance of the built-ins' shape over the plain layout
// with its own names: material (the technique), texture slot and colour 0
// (pixel register 0, four floats), drawn with the named shader sources;
// null before the built-ins exist or when the window is full.
GFX_SCENE_NODE* Gfx_MakeStaticMaterialNode(uint32_t node_name, uint32_t material_name, uint32_t slot_name,
                                           uint32_t colour_name, const char* vertex, const char* pixel);
