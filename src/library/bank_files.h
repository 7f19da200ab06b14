#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/bytes.h"
#include "core/sound_record.h"
#include "core/workspace.h"

namespace vexlo {

constexpr std::size_t kSingleFileLength = 265;  // one dump message

inline constexpr const char* kWorkingSoundFile = "mwsound.dat";
inline constexpr const char* kWorkingMultiFile = "mwmulti.dat";

// A BankImage is 7 ignored characters followed by the 65536 bytes of both banks.
// A 65545-byte dump keeps its own header; anything else (the 65536-byte file,
// banks joined in memory) gets "dupekon" in front. Callers check the length.
Bytes BankImageFromFile(const Bytes& file_contents);
// Fills both banks from a BankImage (entry i of a bank is the 256 bytes at 256 × i).
// A short image leaves the slots it does not reach short or empty.
void InstallSoundBanks(std::string_view bank_image, SoundBanks& banks);
// Bank A then bank B joined; shorter than 65536 when a slot is not whole.
Bytes JoinSoundBanks(const SoundBanks& banks);
Bytes JoinMultiBank(const MultiBank& bank);
// Fills the multi bank from 32768 bytes (record n at 256 × n); short as above.
void InstallMultiBank(std::string_view image, MultiBank& bank);

// The 65536 bytes of both banks from a bank file (65536) or a bank dump
// (65545, header and trailer not examined); nothing for any other length.
std::optional<Bytes> SoundBanksFromFile(std::string_view contents);
// The 32768 bytes of the multi bank from 32768 or 32777 bytes, likewise.
std::optional<Bytes> MultiBankFromFile(std::string_view contents);

// A single sound file: the SoundDump to the bank location (bank 0 = A, 1 = B),
// with the record's bytes as stored. Nothing when the record is not whole.
std::optional<Bytes> SingleSoundFile(int device_id, int bank, int number, std::string_view record);
// A single multi file: the MultiDump to multi location number.
std::optional<Bytes> SingleMultiFile(int device_id, int number, std::string_view record);
// A bank dump file (65545 or 32777 bytes) of the joined records as stored.
Bytes SoundBanksDumpFile(int device_id, std::string_view banks);
Bytes MultiBankDumpFile(int device_id, std::string_view multis);
// The 256 record bytes of a single sound or multi file (exactly 265 bytes);
// nothing for any other length. Header and checksum are not examined.
std::optional<Bytes> RecordFromSingleFile(std::string_view contents);

// The working-bank files in the data folder, written whole or not at all.
// Anything but 65536 (32768) bytes is refused: a short file would be thrown
// away at the next start and every working sound (multi) with it.
bool WriteWorkingSoundBanks(const std::filesystem::path& data_dir, std::string_view banks);
bool WriteWorkingMultiBank(const std::filesystem::path& data_dir, std::string_view multis);

}  // namespace vexlo
