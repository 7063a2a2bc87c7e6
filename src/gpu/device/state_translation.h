#pragma once
#include <array>
#include <cstdint>

#include "gpu/device/types.h"
#include "gpu/pipeline/lighting.h"
#include "gpu/pipeline/limits.h"
#include "gpu/pipeline/pipeline_state.h"

// The device's door: the numeric render-state codes stop here, and the pipeline sees only the
// typed state made from them.
namespace gpu {

using RenderStates = std::array<uint32_t, kRenderStateCount>;
static_assert(D3DTSS_MINFILTER < kStageStates, "the device keeps every stage state it sets by its code");

// The render states a freshly made device starts with (auto depth buffer requested).
RenderStates defaultRenderStates();
// Translates the stored codes; unknown codes fall back to the creation defaults.
PixelState pixelStateFrom(const RenderStates& states, uint32_t magFilter);
Cull cullFrom(const RenderStates& states);
// Takes a light record whose type code has been checked.
LightState lightStateFrom(const Light& light);

}  // namespace gpu
