// Shared set-up of the fuzz targets: the game's messages silenced, a
// scratch folder of the process's own, and fuzz input written to a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Sends std::cout and std::cerr nowhere: a reader reports every bad input,
// and printing would cost more than reading. Sanitizer reports still appear.
void SilenceGameOutput();

// An empty folder for this process, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();

// Makes the scratch folder the working folder, so content paths such as
// ./Assets/Textures/ land inside it.
void WorkInScratchFolder();

// Replaces `path` with exactly the fuzz input.
void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// The fuzz input as text.
inline std::string AsText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
