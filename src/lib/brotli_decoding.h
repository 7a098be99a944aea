#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "result.h"

namespace nestwick {

// Decompresses one complete brotli stream. `expected_size` is only a capacity hint.
Result<std::vector<unsigned char>> brotli_decompress(std::span<const unsigned char> compressed,
                                                     std::size_t expected_size = 0);

}  // namespace nestwick
