// A bound model's vertex data and indices on their way to the device:
// static streams shared between buffer sets, vertex elements the device
// cannot read rewritten into types it can (repacking a stream when the new
// type is larger), and the device buffer records of the streams and the
// index data. The device buffers are made and filled on the GPU thread by
// the kind-4 and kind-5 operations (render/resource/mesh_buffers.h).
#pragma once
#include <cstdint>

#include "render/model/model.h"
#include "render/scene/debug_views.h"

// Bit 6 of an element's kind-and-offset word: the values are normalised.
constexpr uint32_t GFX_ELEMENT_NORMALISED = 0x40;

// The first element of the model's layout with the usage hash and index.
GFX_VERTEX_ELEMENT* Gfx_FindVertexElement(const GFX_MODEL* model, uint32_t usage_hash, uint32_t usage_index);
// The component format: kind 5's own 16-bit code, else by declaration type.
uint32_t Gfx_GetElementFormat(const GFX_DATA_FORMAT* element);
// 1 when the device reads the declaration type (every type without a
// capability record).
int32_t Gfx_DeviceReadsDeclType(int32_t type);

// At the end of binding: shares static streams, converts each buffer set
// against the layout as stored, has the declaration made, prepares the
// index record.
void Gfx_PrepareModelBuffers(GFX_MODEL* model);
// Converts and repacks one buffer set's streams for the layout, then
// prepares them.
void Gfx_ConvertVertexLayout(GFX_MODEL_BUFFER_SET* set, GFX_VERTEX_LAYOUT* layout);
// Each vertex's 4 bytes R, G, B, A become the packed A8R8G8B8 word.
void Gfx_SwapColourBytes(uint8_t* data, uint32_t byte_size, uint32_t stride);
// Once a model: the blend-index bytes stored times 3 divided by 3.
void Gfx_DivideBlendIndices(GFX_MODEL* model);
// The streams of every set the model owns, then the index record.
void Gfx_ReleaseModelBuffers(GFX_MODEL* model);
