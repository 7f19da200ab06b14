/*
 * Builds the joystick window's list of 100 controller names: the built-in names, overridden line
 * by line from the names file. LoadControllerNames reads the file if it is there, and writes the
 * built-in list as a new file when it is missing or empty. ControllerNamesText writes a list in
 * the line format that ControllerNamesFromText reads back. Any failure still leaves a usable list,
 * with the reason in `problem`.
 */
#include "play/controller_names.h"

#include <fstream>
#include <optional>
#include <system_error>

#include "core/file_io.h"

namespace vexlo {

namespace {

// Longer lines are cut: the list shows names, not paragraphs.
constexpr std::size_t kLongestName = 32;

struct NamedController {
  int number;
  const char* name;
};

constexpr NamedController kNamed[] = {
    {0, "0:Bank Change"},     {1, "1:Modulation Wh\""}, {2, "2:Breath Control\""}, {3, "3:Early DX7 Aft"},
    {4, "4:Foot Control"},    {5, "5:Portamento Tm"},   {6, "6:Data Slider"},      {7, "7:Main Volume"},
    {8, "8:BALANCE"},         {10, "10:Panpot"},        {11, "11:Expression"},     {32, "32: BankSelLSB"},
    {64, "64:Sustain Ped\""}, {65, "65:Portamento"},    {66, "66:Sustenuto P"},    {67, "67:Soft Pedal"},
    {69, "69:Hold 2"},        {92, "92:Tremolo Depth"}, {93, "93:Chorus Depth"},   {94, "94:Celeste Depth"},
    {95, "95:Phase Depth"},   {96, "96:Data Incr"},     {97, "97:Data Decr"},
};

std::string CleanName(std::string_view line) {
  std::string name;
  for (const char c : line) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes and DEL are dropped; bytes from 0x80 up are kept as Latin-1.
    if (byte < 0x20 || byte == 0x7F) continue;
    // The limit counts only kept characters, so dropped bytes do not shorten a name.
    if (name.size() == kLongestName) break;
    name.push_back(c);
  }
  return name;
}

// The head of the file; nothing when it cannot be read.
std::optional<Bytes> ReadHead(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Bytes head(kControllerNamesReadLimit, '\0');
  // A file shorter than the limit sets only the fail bit, which is expected; only bad() means the
  // read itself failed.
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  if (in.bad()) return std::nullopt;
  // The string is shrunk to the bytes actually read.
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

}  // namespace

std::vector<std::string> BuiltInControllerNames() {
  std::vector<std::string> names;
  names.reserve(kControllerNameCount);
  for (int n = 0; n < kControllerNameCount; ++n) names.push_back(std::to_string(n) + ": CC");
  // Every number in kNamed lies within 0..99, so this never indexes past the list.
  for (const NamedController& named : kNamed) names[named.number] = named.name;
  return names;
}

std::vector<std::string> ControllerNamesFromText(std::string_view text) {
  std::vector<std::string> names = BuiltInControllerNames();
  text = text.substr(0, kControllerNamesReadLimit);
  // Text with a NUL byte keeps the built-in names.
  if (text.find('\0') != std::string_view::npos) return names;
  std::size_t entry = 0;
  std::size_t start = 0;
  while (start < text.size() && entry < names.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string name = CleanName(text.substr(start, end - start));
    // An empty or all-control line still uses up its entry, so the lines after it keep their
    // numbering.
    if (!name.empty()) names[entry] = name;
    ++entry;
    // CR LF, a lone LF or a lone CR ends a line.
    start = end + 1;
    // "a\r\nb": end 1, start becomes 2, text[2] is '\n' so start becomes 3, and "b" is entry 1. A
    // final line ending leaves start at the size and adds no entry.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return names;
}

Bytes ControllerNamesText(const std::vector<std::string>& names) {
  Bytes text;
  // Every entry, the last one too, ends with CR LF.
  for (const std::string& name : names) text += name + "\r\n";
  return text;
}

ControllerNamesLoad LoadControllerNames(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kControllerNamesFile;
  ControllerNamesLoad load;
  std::error_code error;
  // The error_code overload does not throw; an error counts as a missing file.
  const bool exists = std::filesystem::exists(file, error);
  const auto length = FileLength(file);
  // Only a file whose length is known to be 0 is treated as missing; an unknown length falls into
  // the "cannot be read" branch.
  if (exists && !(length && *length == 0)) {
    // A user's file, even one that cannot be read now, is never written over.
    if (const auto head = ReadHead(file); head && length) {
      load.names = ControllerNamesFromText(*head);
    } else {
      load.names = BuiltInControllerNames();
      load.problem = std::string(kControllerNamesFile) + " cannot be read: the built-in controller names are used";
    }
    return load;
  }
  load.names = BuiltInControllerNames();
  // The built-in list is used whether or not the write succeeds.
  if (!WriteFileAtomically(file, ControllerNamesText(load.names))) {
    load.problem = std::string(kControllerNamesFile) + " cannot be written in " + folder.string();
  }
  return load;
}

}  // namespace vexlo
