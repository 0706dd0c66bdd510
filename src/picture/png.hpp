#pragma once
// PNG files of palette pictures: 8-bit indexed colour, compressed with deflate's fixed codes.
// Needs no compression library.

#include <cstdint>
#include <string>
#include <string_view>

#include "picture/map_picture.hpp"

namespace picture {

// The PNG file of picture, as bytes.
std::string EncodePng(const Picture& picture);

// Writes the PNG file of picture to path as a scenario::OutputFile; path must not name the file
// source, the scenario drawn. Throws scenario::OutputError.
void WritePng(const Picture& picture, const std::string& path, const std::string& source);

// The checksums of the format, exposed for tests.
std::uint32_t Crc32(std::string_view bytes);
std::uint32_t Adler32(std::string_view bytes);

}  // namespace picture
