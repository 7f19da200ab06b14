/*
 * Writes a name list for a sequencer, a Cubase script or a Cakewalk instrument file, from one
 * sound-banks file and one multi-bank file. Each input is read, turned into its bank image
 * (refused with its kind named when it is not that kind), installed into a SoundBanks or
 * MultiBank, and both go to the chosen writer.
 */
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "library/patch_names.h"

namespace vexlo::cli {

int ExportNames(const std::string& format, const std::filesystem::path& sounds_file,
                const std::filesystem::path& multis_file, const std::filesystem::path& out_file, std::ostream& err) {
  // The format is checked first, so a misspelt format fails before any file is read.
  if (format != "cubase" && format != "cakewalk") {
    err << "vexlo-cli: export-names: the format is cubase or cakewalk\n";
    return kExitError;
  }
  const std::optional<KnownFile> sounds = ReadKnownFile(sounds_file, err);
  if (!sounds) return kExitError;
  const std::optional<Bytes> sound_image = SoundBanksFromFile(sounds->contents);
  if (!sound_image) return Fail(err, sounds_file, "not sound banks (" + KindInText(*sounds) + ")");
  const std::optional<KnownFile> multis = ReadKnownFile(multis_file, err);
  if (!multis) return kExitError;
  const std::optional<Bytes> multi_image = MultiBankFromFile(multis->contents);
  if (!multi_image) return Fail(err, multis_file, "not a multi bank (" + KindInText(*multis) + ")");

  SoundBanks banks;
  InstallSoundBanks(BankImageFromFile(*sound_image), banks);
  MultiBank multi_bank;
  InstallMultiBank(*multi_image, multi_bank);
  const Bytes text = format == "cubase" ? CubaseScript(banks, multi_bank) : CakewalkInstruments(banks, multi_bank);
  if (!WriteFileAtomically(out_file, text)) return Fail(err, out_file, "cannot write the file");
  return kExitOk;
}

}  // namespace vexlo::cli
