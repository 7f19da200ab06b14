/*
 * Builds the text listings and sequencer exports of the working banks. Every sound or multi name
 * goes through Exported, which copies the name bytes at a fixed offset, or gives blanks for a slot
 * that is not whole. The listings and the Cakewalk file number each slot with NumberTexts, and the
 * Cubase script splits each bank into the groups of kGroups. Every text is built line by line,
 * with CR LF ends.
 */
#include "library/patch_names.h"

#include <algorithm>
#include <array>

#include "core/texts.h"
#include "multi/multi_record.h"

namespace vexlo {
namespace {

constexpr const char* kEol = "\r\n";

std::string Exported(const Bytes& record, std::size_t offset) {
  if (!IsWholeRecord(record)) return std::string(kNameLength, ' ');
  std::string name = record.substr(offset, kNameLength);
  // A name padded with NULs still gives kNameLength characters, with no NUL in the exported text.
  std::replace(name.begin(), name.end(), '\0', ' ');
  return name;
}

std::string SoundNameText(const Bytes& record) { return Exported(record, kNameOffset); }
std::string MultiNameText(const Bytes& record) { return Exported(record, kMultiNameOffset); }

// Any bank other than 0 is lettered B.
std::string BankLetter(int bank) { return bank == 0 ? "A" : "B"; }

// "000" .. "127": n with three digits.
std::string ThreeDigits(int n) {
  // Example: 45 gives "045" (45 / 100 = 0, 45 / 10 % 10 = 4, 45 % 10 = 5).
  return std::string{static_cast<char>('0' + n / 100), static_cast<char>('0' + n / 10 % 10),
                     static_cast<char>('0' + n % 10)};
}

struct Group {
  int first;  // 0-based
  int last;
};
// The groups cover slots 0..127 without gaps: four of 25 slots and a last one of 28.
constexpr std::array<Group, 5> kGroups = {{{0, 24}, {25, 49}, {50, 74}, {75, 99}, {100, 127}}};

// "[g2]        A001 - A025" for the first group, "[g2] A026 - A050" for the others.
std::string GroupLine(const Group& group, const std::string& letter) {
  const std::string gap = group.first == 0 ? std::string(8, ' ') : " ";
  return "[g2]" + gap + letter + NumberTexts()[group.first] + " - " + letter + NumberTexts()[group.last];
}

}  // namespace

Bytes BankListing(const SoundBanks& banks, int bank) {
  const std::string caption = bank == 0 ? "Bank A" : "Bank  B";
  Bytes text = caption + kEol + kEol;
  for (int n = 0; n < kSoundsPerBank; ++n) {
    text += BankLetter(bank) + NumberTexts()[n] + "  " + SoundNameText(banks[bank][n]) + kEol;
  }
  return text;
}

Bytes MultiListing(const MultiBank& multis) {
  Bytes text = std::string("Multi Bank") + kEol + kEol;
  for (int n = 0; n < kMultiCount; ++n) text += ThreeDigits(n) + "  " + MultiNameText(multis[n]) + kEol;
  return text;
}

Bytes CubaseScript(const SoundBanks& banks, const MultiBank& multis) {
  std::string text;
  // Each call appends one line and its CR LF, so the order of the calls is the order of the lines
  // in the file.
  const auto line = [&text](const std::string& l) { text += l + kEol; };
  line("[cubase parse file]");
  line("[parser version 0001]");
  line("");
  line("[creators first name]Kelbrook Vexlo");
  line(std::string("[creators last name]") + kCreatorName);
  line("[device manufacturer]Waldorf");
  line("[device name]MicroWave XT");
  line("[script name]MicroWave XT");
  line("[script version]version 1.00");
  line("");
  line("[define patchnames]");
  line("");
  line("[mode] Sounds");
  for (int bank = 0; bank < kBankCount; ++bank) {
    const std::string letter = BankLetter(bank);
    line("[g1] Sounds " + letter);
    for (const Group& group : kGroups) {
      line(GroupLine(group, letter));
      for (int n = group.first; n <= group.last; ++n) {
        // The tag carries the 0-based slot number and the bank index, then the lettered number and
        // the name; bank 1, slot 0 begins "[p3, 0, 0, 1] B".
        line("[p3, " + std::to_string(n) + ", 0, " + std::to_string(bank) + "] " + letter + NumberTexts()[n] + "  " +
             SoundNameText(banks[bank][n]));
      }
    }
  }
  line("[mode] Multies");
  line("[g1] Multies ");
  for (const Group& group : kGroups) {
    line(GroupLine(group, ""));
    for (int n = group.first; n <= group.last; ++n) {
      // Every multi line carries the same fixed 32, 96 pair in its tag and no bank letter.
      line("[p3, " + std::to_string(n) + ", 32, 96] " + NumberTexts()[n] + "  " + MultiNameText(multis[n]));
    }
  }
  line("[end]");
  return text;
}

Bytes CakewalkInstruments(const SoundBanks& banks, const MultiBank& multis) {
  std::string text;
  const auto line = [&text](const std::string& l) { text += l + kEol; };
  const std::string dashes = "; " + std::string(70, '-');
  line(dashes);
  line("");
  line("");
  line(".Patch Names");
  line("");
  for (int bank = 0; bank < kBankCount; ++bank) {
    const std::string letter = BankLetter(bank);
    line("[Waldorf MicroWave XT Sound Bank " + letter + "]");
    for (int n = 0; n < kSoundsPerBank; ++n) {
      line(std::to_string(n) + "=" + letter + NumberTexts()[n] + " " + SoundNameText(banks[bank][n]));
    }
    // Only bank A is followed by one blank line; after bank B come the three blank lines before
    // the multi section.
    if (bank == 0) line("");
  }
  line("");
  line("");
  line("");
  line("[Waldorf MicroWave XT Multi Bank]");
  for (int n = 0; n < kMultiCount; ++n) {
    line(std::to_string(n) + "=" + NumberTexts()[n] + " " + MultiNameText(multis[n]));
  }
  line("");
  line("");
  line(dashes);
  line("");
  line("");
  line(".Instrument Definitions");
  line("");
  line("[Waldorf MicroWave XT Sounds]");
  // These definitions use the same titles as the bracketed section headers written above.
  line("Patch[0]=Waldorf MicroWave XT Sound Bank A");
  line("Patch[1]=Waldorf MicroWave XT Sound Bank B");
  line("[Waldorf MicroWave XT Multies]");
  line("Patch[4192]=Waldorf MicroWave XT Multi Bank");
  line("");
  line("");
  return text;
}

}  // namespace vexlo
