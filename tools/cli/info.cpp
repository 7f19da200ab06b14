/*
 * Prints a file's kind and size, then one line per record or slot it holds. Pattern and wave
 * template files are caught first by their own tests; anything else goes through ReadKnownFile,
 * and the kind it reports picks a lister. Banks are listed from the image the bank converters
 * give, libraries record by record, and wave and wavetable stores slot by slot with an empty mark.
 */
#include <cstdio>
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "cli_waves.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "multi/multi_record.h"
#include "pattern_info.h"
#include "waves/wave_files.h"

namespace vexlo::cli {
namespace {

// Zero-padded to three digits, so 7 prints as "007"; larger numbers keep all their digits.
std::string ThreeDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

std::string_view RecordAt(std::string_view records, int n) { return records.substr(n * kRecordSize, kRecordSize); }

void ListSoundBanks(std::string_view banks, std::ostream& out) {
  for (int b = 0; b < kBankCount; ++b) {
    for (int n = 0; n < kSoundsPerBank; ++n) {
      const Bytes sound(RecordAt(banks, b * kSoundsPerBank + n));
      // Bank 0 is labelled A and every later bank B; the number text is taken from NumberTexts by
      // position in the bank.
      out << (b == 0 ? 'A' : 'B') << NumberTexts()[n] << ' ' << PrintableName(SoundName(sound)) << '\n';
    }
  }
}

void ListMultiBank(std::string_view multis, std::ostream& out) {
  for (int n = 0; n < kMultiCount; ++n) {
    out << NumberTexts()[n] << ' ' << PrintableName(MultiName(Bytes(RecordAt(multis, n)))) << '\n';
  }
}

void ListLibrary(std::string_view records, FileKind kind, std::ostream& out) {
  // The division drops a trailing part shorter than kRecordSize, so only whole records are listed.
  const int count = static_cast<int>(records.size() / kRecordSize);
  for (int n = 0; n < count; ++n) {
    const Bytes record(RecordAt(records, n));
    const std::string name = kind == FileKind::kSoundLibrary ? SoundName(record) : MultiName(record);
    // Numbering starts at 1, so the first record prints as "001".
    out << ThreeDigits(n + 1) << ' ' << PrintableName(name) << '\n';
  }
}

// A store slot the program never filled holds blanks only.
std::string_view EmptyMark(std::string_view slot) {
  // A zero-length slot also counts as blank, since find_first_not_of finds nothing in it.
  return slot.find_first_not_of(' ') == std::string_view::npos ? " (empty)" : "";
}

std::string WaveLabel(int wave) {
  char text[16];
  // Waves below kFirstUserWave get R and the rest U, the number padded to four digits, e.g. 63
  // gives "R-0063".
  std::snprintf(text, sizeof text, "%c-%04d", wave < kFirstUserWave ? 'R' : 'U', wave);
  return text;
}

// first_slot counts in the wave cache's order: the ROM waves, then the user waves.
void ListWaves(std::string_view slots, int first_slot, std::ostream& out) {
  const int count = static_cast<int>(slots.size() / kWaveDumpLength);
  for (int k = 0; k < count; ++k) {
    const int slot = first_slot + k;
    // Cache slots past the ROM waves map onto user numbers: slot kRomWaveCount becomes
    // kFirstUserWave, the next slot kFirstUserWave + 1.
    const int wave = slot < kRomWaveCount ? slot : kFirstUserWave + slot - kRomWaveCount;
    out << WaveLabel(wave) << EmptyMark(slots.substr(k * kWaveDumpLength, kWaveDumpLength)) << '\n';
  }
}

void ListWavetables(std::string_view slots, int first_table, std::ostream& out) {
  const int count = static_cast<int>(slots.size() / kWavetableDumpLength);
  for (int k = 0; k < count; ++k) {
    const std::string_view slot = slots.substr(k * kWavetableDumpLength, kWavetableDumpLength);
    // first_table + k indexes WavetableNames, so a user store starts at kFirstUserWavetable and a
    // cache at 0.
    out << WavetableNames()[first_table + k] << EmptyMark(slot) << WavesUsed(slot) << '\n';
  }
}

void ListSingleWavetable(std::string_view message, std::ostream& out) {
  // Byte 6 of the message holds the table number; one past the named tables is printed as a plain
  // number.
  const int number = static_cast<unsigned char>(message[6]);
  if (number < kWavetableCount) {
    out << WavetableNames()[number] << WavesUsed(message) << '\n';
  } else {
    out << "Wavetable number " << number << WavesUsed(message) << '\n';
  }
}

}  // namespace

int Info(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  if (IsPatternTemplateFile(file)) return PatternTemplatesInfo(file, out, err);
  if (IsTemplateFile(file)) return TemplateInfo(file, out, err);
  const std::optional<KnownFile> known = ReadKnownFile(file, err);
  if (!known) return kExitError;
  const std::string_view contents = known->contents;
  out << KindText(*known) << " (" << contents.size() << " bytes)\n";
  switch (known->kind) {
    case FileKind::kSoundBanks:
    case FileKind::kSoundBanksDump:
      // The plain bank file and its dump both reach the same image, so they list alike.
      ListSoundBanks(*SoundBanksFromFile(contents), out);
      break;
    case FileKind::kMultiBank:
    case FileKind::kMultiBankDump:
      ListMultiBank(*MultiBankFromFile(contents), out);
      break;
    case FileKind::kSingleSound:
      out << PrintableName(SoundName(*RecordFromSingleFile(contents))) << '\n';
      break;
    case FileKind::kSingleMulti:
      out << PrintableName(MultiName(*RecordFromSingleFile(contents))) << '\n';
      break;
    case FileKind::kSingleWavetable:
      ListSingleWavetable(contents, out);
      break;
    case FileKind::kSoundLibrary:
    case FileKind::kMultiLibrary:
      ListLibrary(contents, known->kind, out);
      break;
    case FileKind::kUserWaves:
      ListWaves(contents, kRomWaveCount, out);
      break;
    case FileKind::kWaveCache:
      ListWaves(contents, 0, out);
      break;
    case FileKind::kUserWavetables:
      ListWavetables(contents, kFirstUserWavetable, out);
      break;
    case FileKind::kWavetableCache:
      ListWavetables(contents, 0, out);
      break;
    // An unknown kind gets only the kind line and still exits with kExitOk.
    case FileKind::kUnknown:
      break;
  }
  return kExitOk;
}

}  // namespace vexlo::cli
