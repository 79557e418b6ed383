// What the scene graph needs of the expression interpreter: binding,
// unbinding and running a compiled program. The interpreter installs its
// entries; until then a definition's programs stay unbound and run none.
#pragma once
#include <cstdint>

struct GFX_EXPRESSION;

// (value, kind, context): kind 1 an operation, 0 a variable; binding maps
// hashes to entries or addresses, unbinding maps them back; 0 unknown.
typedef uintptr_t (*GFX_EXPRESSION_RESOLVER)(uintptr_t value, int32_t kind, void* context);
// An operation entry: (result, operand count, operand slots, variable).
typedef void (*GFX_EXPRESSION_OPERATION)(double* result, int32_t count, double* operands, double* variable);

struct GFX_SCENE_EXPRESSION_SERVICES {
  int (*bind)(GFX_EXPRESSION* program, GFX_EXPRESSION_RESOLVER resolver, void* context);
  int (*unbind)(GFX_EXPRESSION* program, GFX_EXPRESSION_RESOLVER resolver, void* context);
  double (*run)(GFX_EXPRESSION* program);
};
void Gfx_SetSceneExpressionServices(const GFX_SCENE_EXPRESSION_SERVICES* services);  // null: none
const GFX_SCENE_EXPRESSION_SERVICES* Gfx_GetSceneExpressionServices();

constexpr uint32_t GFX_TEXEL_WRITE_HASH = 0x2872073fu;
constexpr uint32_t GFX_TEXEL_READ_HASH = 0xd25831d7u;
// The scene's resolver for programs of a definition (context: the
// definition) and for unbinding them.
uintptr_t Gfx_SceneExpressionResolver(uintptr_t value, int32_t kind, void* context);
uintptr_t Gfx_SceneExpressionUnresolver(uintptr_t value, int32_t kind, void* context);
