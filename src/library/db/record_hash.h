#pragma once

#include <cstdint>
#include <string_view>

namespace vexlo {

// FNV-1a, 64 bits, over the bytes as they are. Chosen because it is defined
// byte for byte (the same number on every machine and in every release, so
// the numbers a database keeps stay valid), needs no library, and hashes a
// 256-byte record in a few hundred nanoseconds. Two distinct records meet in
// one number with odds near 1 in 10^9 among 200,000 records; the library
// still compares the bytes, so a meeting costs a lookup, never a sound.
std::uint64_t Fnv1a64(std::string_view bytes);

// What tells records apart: all 256 bytes.
std::uint64_t RecordHash(std::string_view record);
// What tells sounds' parameters apart: bytes 0..239, the name left out.
std::uint64_t SoundParametersHash(std::string_view record);

}  // namespace vexlo
