#pragma once

#include <span>
#include <string_view>

namespace nestwick {

// The media type of a served file: by its extension for the known web types, otherwise
// by its first bytes (PNG and a few other binary formats), else application/octet-stream.
std::string_view media_type_for(std::string_view path, std::span<const unsigned char> content) noexcept;

}  // namespace nestwick
