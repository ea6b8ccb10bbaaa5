#pragma once

#include <cstdint>
#include <vector>

#include "Model.h"

namespace modelgen {

// Encodes a model as a binary glTF file: a JSON chunk and one binary chunk.
// The same model always gives the same bytes.
std::vector<std::uint8_t> writeGlb(const Model& model);

}  // namespace modelgen
