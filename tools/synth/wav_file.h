#pragma once
// The game's clips are plain PCM WAV files: mono, 16-bit, little-endian.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tl::synth {

/// The bytes of a mono 16-bit PCM WAV file with the canonical 44-byte header.
std::string EncodeWav(const std::vector<std::int16_t>& samples, int rate);

/// Writes the file whole through a temporary beside it, so a failed write never leaves half a clip;
/// throws std::runtime_error naming the file.
void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate);

}  // namespace tl::synth
