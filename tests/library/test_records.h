#pragma once

#include <string>

#include "core/sound_record.h"
#include "multi/multi_record.h"

namespace vexlo {

// A sound that differs from every other test sound: its name and byte 1 carry n.
inline Bytes TestSound(int n) {
  Bytes sound = InitSound();
  std::string name = "Sound " + std::to_string(n);
  name.resize(kNameLength, ' ');
  sound.replace(kNameOffset, kNameLength, name);
  sound[1] = static_cast<char>(16 + n % 97);
  return sound;
}

inline Bytes TestMulti(int n) {
  Bytes multi = InitMultiRecord();
  std::string name = "Multi " + std::to_string(n);
  name.resize(kMultiNameLength, ' ');
  multi.replace(kMultiNameOffset, kMultiNameLength, name);
  multi[0] = static_cast<char>(n % 128);
  return multi;
}

// Records first .. first + count - 1 back to back.
inline Bytes TestSounds(int count, int first = 0) {
  Bytes sounds;
  for (int n = first; n < first + count; ++n) sounds += TestSound(n);
  return sounds;
}

inline Bytes TestMultis(int count, int first = 0) {
  Bytes multis;
  for (int n = first; n < first + count; ++n) multis += TestMulti(n);
  return multis;
}

}  // namespace vexlo
