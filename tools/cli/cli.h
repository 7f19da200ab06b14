#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>

// vexlo-cli: a command-line librarian for the program's files. Every command
// returns the exit status: 0 on success, kExitError after one line on err.
namespace vexlo::cli {

constexpr int kExitOk = 0;
constexpr int kExitError = 2;

// The command line without the program name.
int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err);

// What the file is (first line) and the names it holds (one line each).
int Info(const std::filesystem::path& file, std::ostream& out, std::ostream& err);
// The Phantom bank files the program keeps in its data folder: the folder,
// then per file the bank, the file, the number of records and the bank's name.
int PhantomInfo(const std::filesystem::path& data_dir, std::ostream& out);
// The program's data folder: the folder of this program when it is writable,
// else the per-user data folder.
std::filesystem::path DefaultDataDir();
// The 256 parameter lines of a sound, as the status line shows them after an edit.
int Params(const std::filesystem::path& file, const std::optional<std::string>& number, std::ostream& out,
           std::ostream& err);
// Writes the same dump in the form OUT's extension asks for; OUT is untouched on error.
int Convert(const std::filesystem::path& in, const std::filesystem::path& out_file, std::ostream& err);

// The patch-name file of the Patch View's exports ("cubase" or "cakewalk") from bank files.
int ExportNames(const std::string& format, const std::filesystem::path& sounds_file,
                const std::filesystem::path& multis_file, const std::filesystem::path& out_file, std::ostream& err);
// "mix|morph|mutate|random MOTHER FATHER OUT [--seed N] [--chaos] [--keep FROM-TO]": 64 kids as a sound library.
int Breed(std::span<const std::string> args, std::ostream& err);
// "[--db FILE] import|search|export|duplicates|similar|categorize ...": the sound library.
int Library(std::span<const std::string> args, std::ostream& out, std::ostream& err);
}  // namespace vexlo::cli
