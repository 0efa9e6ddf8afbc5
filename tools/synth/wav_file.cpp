/*
 * Builds the whole clip in memory, header first, then puts it on disk through a temporary that is
 * renamed into place.
 */
#include "synth/wav_file.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tl::synth {
namespace {

// Writes the lowest byte first whatever the machine's own order: 44100 in 4 bytes gives 44 AC 00
// 00 in hex.
void Put(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::string EncodeWav(const std::vector<std::int16_t>& samples, int rate) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
  // samples.
  Put(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  Put(out, 16, 4);  // size of the format block
  Put(out, 1, 2);   // PCM
  Put(out, 1, 2);   // mono
  Put(out, static_cast<std::uint32_t>(rate), 4);
  Put(out, static_cast<std::uint32_t>(rate) * 2, 4);  // bytes per second
  Put(out, 2, 2);                                     // bytes per sample frame
  Put(out, 16, 2);                                    // bits per sample
  out += "data";
  Put(out, dataBytes, 4);
  for (std::int16_t s : samples) Put(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

void WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int rate) {
  const std::string bytes = EncodeWav(samples, rate);
  std::filesystem::path temporary = file;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a failed open or a full disk before the rename; the end of the
    // block then closes the stream, so the file is not open when it is renamed.
    if (!out.flush()) throw std::runtime_error(temporary.string() + ": cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error(file.string() + ": cannot be written");
  }
}

}  // namespace tl::synth
