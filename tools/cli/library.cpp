/*
 * Runs the sound library subcommands against a database file. ParseLibrary takes options wherever
 * they stand and keeps every other argument as a word; RunLibrary checks the first word and the
 * operand count, opens the library at --db or the default data folder and hands each command to
 * its helper. Search and export build their query with QueryOf, and an SqliteError from any
 * command becomes one error line naming the database.
 */
#include <cstdio>
#include <ostream>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "core/parameter_table.h"
#include "core/sound_record.h"
#include "core/texts.h"
#include "library/db/library_import.h"
#include "library/db/sound_export.h"
#include "library/db/sound_library.h"

namespace fs = std::filesystem;

namespace vexlo::cli {
namespace {

// How many sounds similar lists when -n is not given.
constexpr int kDefaultSimilar = 10;
// The parameters listed for one similar sound; the rest are counted.
constexpr int kDifferencesShown = 8;
// A row limit far beyond any real library, so search and export get every match.
constexpr int kEveryRow = 1 << 30;

struct LibraryArguments {
  fs::path db;
  std::vector<std::string> words;  // the subcommand and its operands
  std::optional<std::string> category;
  bool favourite = false;
  bool json = false;
  // Set only by -n, and read only by similar.
  std::optional<int> count;
};

std::optional<LibraryArguments> ParseLibrary(std::span<const std::string> args, std::ostream& err) {
  LibraryArguments parsed;
  parsed.db = DefaultDataDir() / SoundLibrary::kFileName;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An option that needs a value but stands last is not taken as that option; it falls to the
    // unknown-option branch.
    const bool has_value = i + 1 < args.size();
    if (arg == "--db" && has_value) {
      parsed.db = args[++i];
    } else if (arg == "--category" && has_value) {
      parsed.category = args[++i];
    } else if (arg == "-n" && has_value) {
      parsed.count = ParseWhole<int>(args[++i]);
      // Zero, negative or non-numeric counts stop here, so similar is never asked for fewer than
      // one sound.
      if (!parsed.count || *parsed.count < 1) {
        Tell(err, "library: -n takes a number from 1");
        return std::nullopt;
      }
    } else if (arg == "--favourite") {
      parsed.favourite = true;
    } else if (arg == "--json") {
      parsed.json = true;
    } else if (arg.starts_with("-") && arg.size() > 1) {
      Tell(err, "library: unknown option " + arg);
      return std::nullopt;
    } else {
      parsed.words.push_back(arg);
    }
  }
  return parsed;
}

// A text inside a JSON string: the text is printable already, so only the
// quote and the backslash need escaping.
std::string JsonString(const std::string& text) {
  std::string json = "\"";
  for (const char c : text) {
    // Only the two characters that end or escape a JSON string get a backslash, so a"b becomes
    // "a\"b".
    if (c == '"' || c == '\\') json += '\\';
    json += c;
  }
  return json + '"';
}

// One row: id, name, category, rating, favourite ("*" or "-"), places seen; tab between.
void PrintRow(const LibraryRow& row, std::ostream& out) {
  // The category is made printable here; the name is printed as it comes.
  out << row.id << '\t' << row.name << '\t' << PrintableText(row.category) << '\t' << row.rating << '\t'
      << (row.favourite ? "*" : "-") << '\t' << row.origins;
}

void PrintRows(const std::vector<LibraryRow>& rows, bool json, std::ostream& out) {
  if (!json) {
    for (const LibraryRow& row : rows) {
      PrintRow(row, out);
      out << '\n';
    }
    return;
  }
  out << '[';
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const LibraryRow& row = rows[k];
    out << (k == 0 ? "\n" : ",\n") << "  {\"id\": " << row.id << ", \"name\": " << JsonString(row.name)
        << ", \"category\": " << JsonString(PrintableText(row.category)) << ", \"rating\": " << row.rating
        << ", \"favourite\": " << (row.favourite ? "true" : "false") << ", \"origins\": " << row.origins << '}';
  }
  // An empty result prints "[]" on one line; otherwise each object stands on its own line between
  // the brackets.
  out << (rows.empty() ? "]\n" : "\n]\n");
}

LibraryQuery QueryOf(const LibraryArguments& parsed, const std::string& text) {
  LibraryQuery query;
  query.text = text;
  query.category = parsed.category;
  query.favourites_only = parsed.favourite;
  // The query is unlimited; -n plays no part in search or export.
  query.limit = kEveryRow;
  return query;
}

int Import(SoundLibrary& library, std::span<const std::string> operands, std::ostream& out, std::ostream& err) {
  const std::vector<fs::path> paths(operands.begin(), operands.end());
  // One line per file as it is done, so a long import shows how far it got.
  const ImportReport report = ImportPaths(library, paths, [&](const ImportProgress& progress) {
    out << "[" << progress.files_done << "/" << progress.files_total << "] " << PrintableText(progress.file.string())
        << std::endl;
    // Returning true lets the import go on after every file.
    return true;
  });
  int status = kExitOk;
  for (const SkippedFile& skipped : report.skipped) {
    Fail(err, skipped.file, skipped.reason);
    // A path named on the command line that brought nothing is an error; a file in a folder is not.
    for (const fs::path& path : paths) status = path == skipped.file ? kExitError : status;
  }
  out << "Imported " << report.files.size() << (report.files.size() == 1 ? " file: " : " files: ")
      << report.total.sounds << " sounds (" << report.total.new_sounds << " new), " << report.total.multis
      << " multis (" << report.total.new_multis << " new)\n";
  return status;
}

int Export(SoundLibrary& library, const LibraryArguments& parsed, std::ostream& out, std::ostream& err) {
  // RunLibrary has ensured exactly two operands: words[1] is the search text, words[2] the output
  // file.
  const fs::path file = parsed.words[2];
  const std::vector<LibraryRow> rows = library.Search(QueryOf(parsed, parsed.words[1]));
  std::vector<std::int64_t> ids;
  for (const LibraryRow& row : rows) ids.push_back(row.id);
  const std::vector<Bytes> records = library.Records(ids);
  // Whether the chosen extension can hold this many records is decided by SoundExportRefusal; its
  // text becomes the error.
  if (const std::optional<std::string> refused = SoundExportRefusal(LowerExtension(file), records.size())) {
    return Fail(err, file, *refused);
  }
  if (!WriteFileAtomically(file, PrepareLibrarySave(RecordKind::kSound, records).contents)) {
    return Fail(err, file, "cannot write the file");
  }
  out << "Wrote " << records.size() << (records.size() == 1 ? " sound to " : " sounds to ")
      << PrintableText(file.string()) << '\n';
  return kExitOk;
}

int Duplicates(SoundLibrary& library, std::ostream& out) {
  const std::vector<std::vector<LibraryRow>> groups = library.Duplicates();
  // Finding no duplicate groups still ends with kExitOk.
  if (groups.empty()) out << "No two sounds share their parameters\n";
  for (const std::vector<LibraryRow>& group : groups) {
    out << "Same parameters, " << group.size() << " sounds:\n";
    for (const LibraryRow& row : group) {
      out << "  ";
      PrintRow(row, out);
      out << '\n';
    }
  }
  return kExitOk;
}

std::string Distance(double distance) {
  char text[32];
  // Two decimals, so 0.5 prints as "0.50".
  std::snprintf(text, sizeof text, "%.2f", distance);
  return text;
}

int Similar(SoundLibrary& library, const LibraryArguments& parsed, std::ostream& out, std::ostream& err) {
  const std::optional<Bytes> record = ReadSoundOperand(parsed.words[1], err);
  if (!record) return kExitError;
  const ParameterTable& table = SharedParameterTable();
  for (const SimilarSound& similar : library.Similar(*record, parsed.count.value_or(kDefaultSimilar))) {
    PrintRow(similar.row, out);
    out << "\tdistance " << Distance(similar.distance) << '\n';
    // With 11 differing parameters, 8 lines are printed followed by "and 3 more".
    const int shown = std::min(kDifferencesShown, static_cast<int>(similar.differing.size()));
    for (int k = 0; k < shown; ++k) {
      const int p = similar.differing[k];
      // Each parameter shows its value in the given sound, then in the similar one, both as text
      // from the table.
      out << "  " << table.ParameterName(p) << ": " << table.ValueText(p, static_cast<unsigned char>((*record)[p]))
          << " -> " << table.ValueText(p, static_cast<unsigned char>(similar.record[p])) << '\n';
    }
    if (similar.differing.size() > static_cast<std::size_t>(shown)) {
      out << "  and " << similar.differing.size() - shown << " more\n";
    }
  }
  return kExitOk;
}

int RunLibrary(const LibraryArguments& parsed, std::ostream& out, std::ostream& err) {
  const std::vector<std::string>& words = parsed.words;
  // No words leaves the command empty, which matches no command and prints the usage.
  const std::string command = words.empty() ? "" : words[0];
  const std::size_t operands = words.empty() ? 0 : words.size() - 1;
  // Import needs at least one path, search takes zero or one text, export two operands, similar
  // one, duplicates and categorize none.
  const bool known = (command == "import" && operands >= 1) || (command == "search" && operands <= 1) ||
                     (command == "export" && operands == 2) || (command == "duplicates" && operands == 0) ||
                     (command == "similar" && operands == 1) || (command == "categorize" && operands == 0);
  if (!known) {
    Tell(err, "library: import PATH... | search [TEXT] [--category C] [--favourite] [--json] | export QUERY OUT | "
              "duplicates | similar FILE|FILE:A001 [-n N] | categorize   (--db FILE)");
    return kExitError;
  }
  SoundLibrary library(parsed.db);
  // A notice from opening the library is reported but does not stop the command.
  if (!library.notice().empty()) Tell(err, library.notice());
  if (command == "import") return Import(library, std::span(words).subspan(1), out, err);
  if (command == "search") {
    PrintRows(library.Search(QueryOf(parsed, operands == 1 ? words[1] : "")), parsed.json, out);
    return kExitOk;
  }
  if (command == "export") return Export(library, parsed, out, err);
  if (command == "duplicates") return Duplicates(library, out);
  if (command == "similar") return Similar(library, parsed, out, err);
  // Every other command has returned by now, so only categorize is left.
  const int changed = library.Categorize();
  out << "Categorised " << changed << (changed == 1 ? " sound\n" : " sounds\n");
  return kExitOk;
}

}  // namespace

int Library(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const std::optional<LibraryArguments> parsed = ParseLibrary(args, err);
  if (!parsed) return kExitError;
  try {
    return RunLibrary(*parsed, out, err);
  } catch (const SqliteError& error) {
    return Fail(err, parsed->db, error.what());
  }
}

}  // namespace vexlo::cli
