#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo {

// The program's files, recognised by their length alone, except where two
// kinds share a length.
enum class FileKind {
  kUnknown,
  kSoundBanks,       // 65536: bank A then bank B (also the working "mwsound.dat")
  kSoundBanksDump,   // 65545: both banks inside a SysEx dump
  kMultiBank,        // 32768 (also the working "mwmulti.dat")
  kMultiBankDump,    // 32777
  kSingleSound,      // 265: one SoundDump
  kSingleMulti,      // 265: one MultiDump
  kSingleWavetable,  // 265: one WavetableDump
  kSoundLibrary,     // ".zsl": N × 256, N = 0..256
  kMultiLibrary,     // ".zml": N × 256, N = 0..128
  kUserWaves,        // 34250: waves 1000..1249
  kUserWavetables,   // 8480: wavetables 96..127
  kWaveCache,        // 103572: "mwwaves.dat"
  kWavetableCache,   // 33920: "mwwavtab.dat"
};

// What the file of this name and length is. The extension (any case) counts
// in two places only:
// - ".zsl" and ".zml" are libraries when the length fits one; otherwise the
//   length alone decides, as for every other name.
// - 265 bytes: ".zss" is a single sound, ".zsm" a single multi, ".zwt" a single
//   wavetable; any other name (".syx" above all) goes by message_id, byte 5 of
//   the file: 10 sound, 11 multi, 13 wavetable; without a fitting id it is unknown.
// The extension of the name in lower case, with its dot (".zsb"); empty if none.
std::string LowerExtension(const std::filesystem::path& name);

FileKind RecognizeFile(const std::filesystem::path& name, std::uintmax_t length,
                       std::optional<int> message_id = std::nullopt);

// Byte 5 of a dump (its message id); nothing when the contents are too short.
std::optional<int> MessageId(std::string_view contents);

// Which dump the bytes hold, whatever the file's name: a single sound, multi
// or wavetable by the message id of 265 bytes, a dump of both sound banks or
// of the multi bank by the id and the location "all" (byte 6) of 65545 or
// 32777 bytes. kUnknown for anything else. The device byte is not looked at.
FileKind DumpKind(std::string_view contents);

}  // namespace vexlo
