#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "core/bytes.h"
#include "core/sound_record.h"
#include "core/workspace.h"

namespace vexlo {

constexpr std::size_t kSoundBanksLength = 65536;     // bank A then bank B
constexpr std::size_t kSoundBanksDumpLength = 65545; // the same inside a SysEx dump
constexpr std::size_t kMultiBankLength = 32768;
constexpr std::size_t kMultiBankDumpLength = 32777;
constexpr std::size_t kSingleFileLength = 265;       // one dump message
constexpr std::size_t kDumpHeaderLength = 7;

inline constexpr const char* kWorkingSoundFile = "mwsound.dat";
inline constexpr const char* kWorkingMultiFile = "mwmulti.dat";

// A BankImage is 7 ignored characters followed by the 65536 bytes of both banks.
// A 65536-byte image gets "dupekon" in front; a 65545-byte dump keeps its header.
Bytes BankImageFromFile(const Bytes& file_contents);
// Fills both banks from a BankImage (entry i of a bank is the 256 bytes at 256 × i).
void InstallSoundBanks(std::string_view bank_image, SoundBanks& banks);
// Bank A then bank B joined; shorter than 65536 when a slot is not whole.
Bytes JoinSoundBanks(const SoundBanks& banks);
Bytes JoinMultiBank(const MultiBank& bank);
// Fills the multi bank from 32768 bytes (record n at 256 × n).
void InstallMultiBank(std::string_view image, MultiBank& bank);

// The working-bank files in the data folder, written whole or not at all.
bool WriteWorkingSoundBanks(const std::filesystem::path& data_dir, std::string_view banks);
bool WriteWorkingMultiBank(const std::filesystem::path& data_dir, std::string_view multis);

}  // namespace vexlo
