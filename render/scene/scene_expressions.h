// The scene's end of its expression programs (render/scene/expression.h):
// a definition's programs bind with its definition, each external variable
// naming one of its descriptors (parameters and computed ones), and two
// operations of the scene's own read and write a texel of the current data
// block through such a descriptor. Only those two may take a descriptor as
// their variable: a program that hands one to any other operation is left
// unbound and runs nothing.
#pragma once
#include <cstdint>

#include "render/scene/expression.h"

struct GFX_SCENE_DEFINITION;

constexpr uint32_t GFX_TEXEL_WRITE_HASH = 0x2872073fu;
constexpr uint32_t GFX_TEXEL_READ_HASH = 0xd25831d7u;
// The scene's resolver for programs of a definition (context: the
// definition) and for unbinding them: operations as registry words.
uintptr_t Gfx_SceneExpressionResolver(uintptr_t value, int32_t kind, void* context);
uintptr_t Gfx_SceneExpressionUnresolver(uintptr_t value, int32_t kind, void* context);
// 1 when the registry word is one of the two texel operations.
int Gfx_IsTexelOperation(uint32_t word);
// Binds program i of the bound definition (size bytes, checked with the
// scene); 1 when it runs. Unbinding turns it back into its stored form.
int Gfx_BindSceneExpression(GFX_SCENE_DEFINITION* definition, GFX_EXPRESSION* program, uint32_t size);
void Gfx_UnbindSceneExpression(GFX_SCENE_DEFINITION* definition, GFX_EXPRESSION* program);
