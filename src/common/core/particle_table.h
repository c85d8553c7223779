/// Reads the rows of "dat/particle.jsn". docs/assets.md lists their properties.
#pragma once

#include "common/core/json.h"
#include "platform/device/files.h"
#include "platform/display/particle_type.h"

namespace bw {

inline constexpr const char* kParticleTable = "dat/particle.jsn";

/// Throws `std::runtime_error`, naming the table, the type and the property.
ParticleType readParticleType(const std::string& name, const Json& json, const Files& files,
                              Textures& textures);

}  // namespace bw
