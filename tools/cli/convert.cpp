#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "cli_waves.h"
#include "core/file_io.h"
#include "library/bank_files.h"

namespace vexlo::cli {
namespace {

// The device byte of a dump built from a bank file; readers do not examine it.
constexpr int kSyxDevice = 0;

// The bytes of the file in the form the extension asks for, its records as
// they are; nothing when the kind cannot be written in that form.
std::optional<Bytes> Converted(const KnownFile& in, const std::string& extension) {
  const Bytes& contents = in.contents;
  switch (in.kind) {
    case FileKind::kSingleSound:
      if (extension == ".zss" || extension == ".syx") return contents;
      break;
    case FileKind::kSingleMulti:
      if (extension == ".zsm" || extension == ".syx") return contents;
      break;
    case FileKind::kSingleWavetable:
      if (extension == ".zwt" || extension == ".syx") return contents;
      break;
    case FileKind::kSoundBanks:
      if (extension == ".zsb") return contents;
      if (extension == ".syx") return SoundBanksDumpFile(kSyxDevice, contents);
      break;
    case FileKind::kSoundBanksDump:
      if (extension == ".zsb") return SoundBanksFromFile(contents);
      if (extension == ".syx") return contents;
      break;
    case FileKind::kMultiBank:
      if (extension == ".zmb") return contents;
      if (extension == ".syx") return MultiBankDumpFile(kSyxDevice, contents);
      break;
    case FileKind::kMultiBankDump:
      if (extension == ".zmb") return MultiBankFromFile(contents);
      if (extension == ".syx") return contents;
      break;
    default:
      return ConvertedWaves(in, extension);
  }
  return std::nullopt;
}

}  // namespace

int Convert(const std::filesystem::path& in, const std::filesystem::path& out_file, std::ostream& err) {
  const std::string extension = LowerExtension(out_file);
  // A stream of wave or wavetable dumps has no length of its own.
  if (LowerExtension(in) == ".syx" && (extension == ".wvu" || extension == ".wtu")) {
    const std::optional<Bytes> contents = ReadWholeFile(in);
    if (!contents) return Fail(err, in, std::filesystem::exists(in) ? "cannot read the file" : "no such file");
    const std::optional<Bytes> image = UserFileFromSysex(*contents, extension);
    if (!image) return Fail(err, in, extension == ".wvu" ? "holds no user wave dump" : "holds no user wavetable dump");
    if (!WriteFileAtomically(out_file, *image)) return Fail(err, out_file, "cannot write the file");
    return kExitOk;
  }
  const std::optional<KnownFile> known = ReadKnownFile(in, err);
  if (!known) return kExitError;
  const std::optional<Bytes> converted = Converted(*known, extension);
  if (!converted) {
    const std::string target = extension.empty() ? "a file without extension" : extension;
    return Fail(err, out_file, "cannot convert " + KindInText(*known) + " to " + target);
  }
  if (!WriteFileAtomically(out_file, *converted)) return Fail(err, out_file, "cannot write the file");
  return kExitOk;
}

}  // namespace vexlo::cli
