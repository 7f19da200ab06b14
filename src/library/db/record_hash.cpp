/*
 * Hashes with FNV-1a's 64-bit offset basis and prime; SoundParametersHash covers only the bytes
 * before kNameOffset, so sounds that differ only in name hash alike.
 */
#include "library/db/record_hash.h"

#include "core/sound_record.h"

namespace vexlo {

std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::uint64_t RecordHash(std::string_view record) { return Fnv1a64(record); }

std::uint64_t SoundParametersHash(std::string_view record) { return Fnv1a64(record.substr(0, kNameOffset)); }

}  // namespace vexlo
