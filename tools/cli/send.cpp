/*
 * Sends one recognized file to the instrument as MIDI dumps. TransferOf picks the messages by file
 * kind and may add a progress line for each. It refuses a --to target where the kind has fixed
 * locations or the target does not parse. Send then paces the messages out and prints progress for
 * each message that has a line. It fails if the output closes early and, when asked, reads the
 * records back to compare them with what was sent.
 */
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "cli_wave_transfer.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "core/workspace.h"
#include "library/bank_files.h"
#include "midi/messages.h"
#include "midi_commands.h"
#include "midi_locations.h"
#include "multi/multi_record.h"
#include "verify.h"

namespace vexlo::cli {

namespace {

// The messages that carry the file, with a line for each in the progress.
struct Transfer {
  // One dump per record, in the order they go out.
  std::vector<Bytes> messages;
  // Progress lines matched to messages by index; this is empty for a single sound or multi, so
  // those sends print no progress.
  std::vector<std::string> texts;
};

// Builds one sound dump per record, bank by bank, where the record for bank b, sound n starts at
// (b * kSoundsPerBank + n) * kRecordSize, so bank 1, sound 0 comes right after the last sound of
// bank 0.
Transfer SoundBanks(int device, const Bytes& banks) {
  Transfer transfer;
  for (int bank = 0; bank < kBankCount; ++bank) {
    for (int n = 0; n < kSoundsPerBank; ++n) {
      const Bytes record = banks.substr((bank * kSoundsPerBank + n) * kRecordSize, kRecordSize);
      transfer.messages.push_back(msg::SoundDump(device, bank, n, record));
      transfer.texts.push_back(BankRowText(bank, n) + " " + PrintableName(SoundName(record)));
    }
  }
  return transfer;
}

Transfer MultiBank(int device, const Bytes& multis) {
  Transfer transfer;
  for (int n = 0; n < kMultiCount; ++n) {
    const Bytes record = multis.substr(n * kRecordSize, kRecordSize);
    // Each multi goes back to its own number n in the multi location.
    transfer.messages.push_back(msg::MultiDump(device, msg::kMultiLocation, n, record));
    transfer.texts.push_back(NumberTexts()[n] + " " + PrintableName(MultiName(record)));
  }
  return transfer;
}

// The messages for the file, or nothing and one line in `error`.
std::optional<Transfer> TransferOf(int device, const KnownFile& file, const std::optional<std::string>& to,
                                   std::string& error) {
  // Banks, raw or dumped, go to the locations their records came from, so a --to target is refused
  // before any message is built.
  const bool bank = file.kind == FileKind::kSoundBanks || file.kind == FileKind::kSoundBanksDump ||
                    file.kind == FileKind::kMultiBank || file.kind == FileKind::kMultiBankDump;
  if (bank && to) {
    error = "--to goes with a single sound or multi; a bank goes to its own locations";
    return std::nullopt;
  }
  switch (file.kind) {
    case FileKind::kSoundBanks:
    case FileKind::kSoundBanksDump:
      return SoundBanks(device, *SoundBanksFromFile(file.contents));
    case FileKind::kMultiBank:
    case FileKind::kMultiBankDump:
      return MultiBank(device, *MultiBankFromFile(file.contents));
    case FileKind::kSingleSound: {
      const Bytes record = *RecordFromSingleFile(file.contents);
      // With no --to the sound goes to the edit buffer at number 0 rather than to a stored
      // location.
      if (!to) return Transfer{{msg::SoundDump(device, msg::kEditBuffer, 0, record)}, {}};
      const std::optional<SoundLocation> at = ParseSoundLocation(*to);
      if (!at) {
        error = "a sound goes to A001..A128 or B001..B128, not \"" + *to + "\"";
        return std::nullopt;
      }
      return Transfer{{msg::SoundDump(device, at->bank, at->number, record)}, {}};
    }
    case FileKind::kSingleMulti: {
      const Bytes record = *RecordFromSingleFile(file.contents);
      if (!to) return Transfer{{msg::MultiDump(device, msg::kEditBuffer, 0, record)}, {}};
      // A target that does not parse ends the send with the text the user gave quoted back.
      const std::optional<int> number = ParseMultiLocation(*to);
      if (!number) {
        error = "a multi goes to 001..128, not \"" + *to + "\"";
        return std::nullopt;
      }
      return Transfer{{msg::MultiDump(device, msg::kMultiLocation, *number, record)}, {}};
    }
    case FileKind::kUserWaves:
    case FileKind::kUserWavetables:
    case FileKind::kSingleWavetable: {
      if (to) {
        error = "--to goes with a single sound or multi; waves and wavetables go to their own numbers";
        return std::nullopt;
      }
      std::optional<WaveDumps> dumps = WaveDumpsOf(file, device);
      // A file that yields no wave dumps is an error rather than an empty transfer.
      if (!dumps) {
        error = "holds no wave or wavetable to send";
        return std::nullopt;
      }
      return Transfer{std::move(dumps->messages), std::move(dumps->texts)};
    }
    default:
      error = "cannot send " + KindInText(file) +
              " (sound banks, a multi bank, a single sound or multi, user waves or wavetables, a wavetable)";
      return std::nullopt;
  }
}

}  // namespace

int Send(MidiOutput& output, int device, const SendOptions& options, std::ostream& err, const Wait& wait) {
  const std::optional<KnownFile> file = ReadKnownFile(options.file, err);
  if (!file) return kExitError;
  std::string error;
  const std::optional<Transfer> transfer = TransferOf(device, *file, options.to, error);
  if (!transfer) return Fail(err, options.file, error);
  // Counted before sending so that a short send can be told apart from a complete one.
  const std::size_t count = transfer->messages.size();
  const std::size_t sent = SendPaced(output, transfer->messages, options.delay,
                                     [&](std::size_t i) {
                                       if (i < transfer->texts.size()) {
                                         err << "vexlo-cli: sent " << transfer->texts[i] << " (" << i + 1 << "/"
                                             << count << ")\n";
                                       }
                                     },
                                     wait);
  // SendPaced returns how many messages went out; fewer than were built means the output closed,
  // and the send fails here without verifying.
  if (sent < count) {
    return Fail(err, options.file,
                "the MIDI output closed after " + std::to_string(sent) + " of " + std::to_string(count) + " messages");
  }
  if (options.verify_with == nullptr) return kExitOk;
  // Verification runs only after every message is out; its summary is printed either way and
  // becomes the failure text when any record differs.
  const SentCheck check = VerifySent(output, *options.verify_with, transfer->messages);
  if (!check.AllSame()) return Fail(err, options.file, check.Summary());
  Tell(err, check.Summary());
  return kExitOk;
}

}  // namespace vexlo::cli
