/*
 * Draws a wave or a wavetable from the program's files as an SVG or PNG picture, converts wave
 * stores between their file forms and SysEx, and lists template files. The wave command parses its
 * arguments, ReadSource finds one wave or one wavetable in a template, a lone wave dump or a
 * recognised file, and WavePicture or TablePicture lays it out as a Picture of lines and labels.
 * Svg writes that Picture as text, or Raster stamps its lines into pixels and Png packs them with
 * its own CRC-32, Adler-32 and stored deflate blocks. A wavetable's steps only name waves, so
 * drawing one needs a second file that holds those waves.
 */
#include "cli_waves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "cli.h"
#include "cli_file.h"
#include "core/file_io.h"
#include "core/texts.h"
#include "library/file_kind.h"
#include "midi/messages.h"
#include "waves/wave_codec.h"
#include "waves/wave_files.h"
#include "waves/wave_store.h"
#include "waves/wave_templates.h"

namespace vexlo::cli {
namespace {

// .zvt holds wave templates; .ztt, the other extension IsTemplateFile accepts, holds wavetable
// templates.
bool IsWaveTemplateFile(const std::filesystem::path& file) { return LowerExtension(file) == ".zvt"; }

// Fail for the readers that return an optional.
std::nullopt_t Failed(std::ostream& err, const std::filesystem::path& file, std::string_view reason) {
  // Returns nullopt_t, so a reader returning any optional can end with return Failed(...).
  Fail(err, file, reason);
  return std::nullopt;
}

// ---- what a picture holds: lines and labels on a canvas of its own size ----

struct Line {
  // Coordinates in canvas pixels with y growing downward; width is the stroke width, which Raster
  // halves into a square's radius.
  double x1, y1, x2, y2;
  std::uint32_t colour;
  double width;
};
struct Label {
  // Where the text starts on its baseline, as SVG's text x and y take it; Raster draws no labels.
  double x, y;
  std::string text;
};
struct Picture {
  // Canvas size in pixels; Svg and Raster both use it as is.
  int width = 0;
  int height = 0;
  std::vector<Line> lines;
  std::vector<Label> labels;
};

// Colours as 0xRRGGBB; Hex and Png use only the low 24 bits.
constexpr std::uint32_t kBackground = 0x102018;
constexpr std::uint32_t kTrace = 0x60FF80;
constexpr std::uint32_t kMiddle = 0x406050;
constexpr std::uint32_t kFrame = 0x305040;

// A wave inside the box (x, y, w, h): sample i at x + i * w / 64, value v at
// y + (255 - v) * h / 256; the last segment runs to the middle at the right edge.
void DrawWave(Picture& picture, const WaveSamples& wave, double x, double y, double w, double h, double width) {
  // In WavePicture's box (10, 20, 640, 270), sample 3 sits at x 40 and a value of 255 at y 20, the
  // top edge.
  const auto px = [&](double i) { return x + i * w / kSamplesPerWave; };
  const auto py = [&](double v) { return y + (255.0 - v) * h / 256.0; };
  // The middle line goes in first so the trace lies over it, since Svg and Raster both paint in
  // list order.
  picture.lines.push_back({x, py(127.5), x + w, py(127.5), kMiddle, 1});
  for (int i = 0; i < kSamplesPerWave; ++i) {
    // Sample i runs to sample i + 1, so the samples give as many segments as there are samples,
    // spanning the full width.
    const double next = i + 1 < kSamplesPerWave ? wave[i + 1] : 127.5;
    picture.lines.push_back({px(i), py(wave[i]), px(i + 1), py(next), kTrace, width});
  }
}

Picture WavePicture(const WaveSamples& wave, int number) {
  // 660 by 300 is the 640 by 270 box with 10 pixels at each side, 20 above for the label and 10
  // below.
  Picture picture{660, 300, {}, {}};
  DrawWave(picture, wave, 10, 20, 640, 270, 2);
  // This label is the last one pushed, which lets the wave command replace its text with a
  // template's title.
  picture.labels.push_back({10, 14, WaveLabel(number)});
  return picture;
}

// The 64 steps in 8 rows of 8, each its wave or an empty box.
Picture TablePicture(const TableSteps& steps, const WaveStores& waves, const std::string& title) {
  constexpr double kCellW = 100, kCellH = 70, kMargin = 10, kTop = 24;
  // With 8 cells of 100 by 70 this is 2 * 10 + 800 = 820 wide and 24 + 560 + 10 = 594 high.
  Picture picture{static_cast<int>(2 * kMargin + 8 * kCellW), static_cast<int>(kTop + 8 * kCellH + kMargin), {}, {}};
  picture.labels.push_back({kMargin, 16, title});
  for (int step = 0; step < kStepsPerTable; ++step) {
    // Step 0 is at the top left; step 9 is in the second row and second column, at x 110, y 94.
    const double x = kMargin + (step % 8) * kCellW;
    const double y = kTop + (step / 8) * kCellH;
    // Only the top and left edge of each cell are drawn, so the outer right and bottom sides of
    // the grid stay open.
    for (const Line& edge : {Line{x, y, x + kCellW, y, kFrame, 1}, Line{x, y, x, y + kCellH, kFrame, 1}}) {
      picture.lines.push_back(edge);
    }
    const int wave = steps[step];
    picture.labels.push_back(
        {x + 3, y + 11, std::to_string(step) + (wave == kEmptyStep ? "" : " " + WaveLabel(wave))});
    // A step is drawn only when it names a wave the store can hold and the waves file holds that
    // wave's dump; otherwise the cell keeps just its label. The wave's box is inset 4 at the sides
    // and bottom and 15 at the top, below the label.
    if (wave != kEmptyStep && IsStoredWave(wave) && HoldsDump(waves.Wave(wave), kWaveDumpLength)) {
      DrawWave(picture, ReadWaveSamples(waves.Wave(wave)), x + 4, y + 15, kCellW - 8, kCellH - 19, 1);
    }
  }
  return picture;
}

// ---- SVG and PNG ----

std::string Hex(std::uint32_t colour) {
  char text[8];
  // Eight chars hold '#', six hex digits and the terminator; the mask keeps the value to six
  // digits, so snprintf never truncates.
  std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
  return text;
}

// Label text as an XML parser takes it: printable UTF-8 (no character XML
// forbids), markup characters as entities.
std::string Escaped(const std::string& text) {
  std::string out;
  // Only PrintableText's output is escaped; with all five markup characters as entities, the text
  // fits both element content and quoted attributes.
  for (char c : PrintableText(text)) {
    if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '&') out += "&amp;";
    else if (c == '"') out += "&quot;";
    else if (c == '\'') out += "&apos;";
    else out += c;
  }
  return out;
}

Bytes Svg(const Picture& picture) {
  std::ostringstream svg;
  // Width, height and viewBox agree, so one user unit is one canvas pixel, as in Raster.
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width << "\" height=\"" << picture.height
      << "\" viewBox=\"0 0 " << picture.width << ' ' << picture.height << "\">\n";
  svg << "<rect width=\"100%\" height=\"100%\" fill=\"" << Hex(kBackground) << "\"/>\n";
  for (const Line& l : picture.lines) {
    // Doubles go out with the stream's default formatting of six significant digits.
    svg << "<line x1=\"" << l.x1 << "\" y1=\"" << l.y1 << "\" x2=\"" << l.x2 << "\" y2=\"" << l.y2 << "\" stroke=\""
        << Hex(l.colour) << "\" stroke-width=\"" << l.width << "\" stroke-linecap=\"round\"/>\n";
  }
  for (const Label& t : picture.labels) {
    svg << "<text x=\"" << t.x << "\" y=\"" << t.y << "\" font-family=\"monospace\" font-size=\"11\" fill=\"#C0E0C8\">"
        << Escaped(t.text) << "</text>\n";
  }
  svg << "</svg>\n";
  return svg.str();
}

std::uint32_t Crc32(const Bytes& data) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : data) {
    crc ^= c;
    // The CRC-32 that PNG uses, computed bit by bit without a table: 0u - (crc & 1u) is all ones
    // only when the low bit is set, so only then is the polynomial XORed in.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Big32(Bytes& out, std::uint32_t v) {
  // PNG stores its integers most significant byte first.
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  // A PNG chunk is the length of the data alone, then type and data, then the CRC over type and
  // data but not the length.
  Big32(png, static_cast<std::uint32_t>(data.size()));
  const Bytes body = type + data;
  png += body;
  Big32(png, Crc32(body));
}

// An RGB image as PNG, its pixel rows in stored (uncompressed) deflate blocks.
Bytes Png(const std::vector<std::uint32_t>& pixels, int width, int height) {
  Bytes raw;
  for (int y = 0; y < height; ++y) {
    // Each row starts with filter byte 0 (none), followed by three bytes per pixel in red, green,
    // blue order.
    raw += '\0';
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[y * width + x];
      raw += static_cast<char>(p >> 16);
      raw += static_cast<char>(p >> 8);
      raw += static_cast<char>(p);
    }
  }
  // A zlib stream: two header bytes, the deflate blocks, then the Adler-32 of the raw bytes.
  Bytes zlib("\x78\x01", 2);
  std::uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    // Adler-32 as zlib defines it: a is 1 plus the byte sum and b the sum of each a, both modulo
    // 65521.
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes; at == 0 makes the loop run once for empty data,
  // giving one empty final block. A 660 by 300 wave picture has 594300 raw bytes, so it needs 10
  // blocks, the last of 4485 bytes.
  for (std::size_t at = 0; at == 0 || at < raw.size(); at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    // Block header: the low bit marks the final block and the type bits are zero for stored; then
    // LEN, low byte first, and its ones' complement NLEN.
    zlib += static_cast<char>(at + n >= raw.size() ? 1 : 0);
    zlib += static_cast<char>(n & 0xFF);
    zlib += static_cast<char>(n >> 8);
    zlib += static_cast<char>(~n & 0xFF);
    zlib += static_cast<char>((~n >> 8) & 0xFF);
    zlib += raw.substr(at, n);
  }
  // The Adler-32 goes last, most significant byte first, with b in the high half.
  Big32(zlib, (b << 16) | a);
  Bytes header;
  Big32(header, static_cast<std::uint32_t>(width));
  Big32(header, static_cast<std::uint32_t>(height));
  // After width and height: bit depth 8, colour type 2 (RGB), then default compression, filter and
  // no interlace.
  header += Bytes("\x08\x02\x00\x00\x00", 5);
  // The eight-byte PNG signature, followed by the three chunks a minimal PNG needs.
  Bytes png("\x89PNG\r\n\x1a\n", 8);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", zlib);
  // IEND carries no data, only its zero length and its CRC.
  Chunk(png, "IEND", "");
  return png;
}

// Lines stamped as squares along their length; the labels are left to the SVG.
Bytes Raster(const Picture& picture) {
  // The canvas starts filled with kBackground; where lines cross, later lines overwrite earlier
  // ones.
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(picture.width) * picture.height, kBackground);
  for (const Line& l : picture.lines) {
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    // Two steps per pixel of the longer axis, plus one, keep stamps under half a pixel apart: a
    // 10-pixel segment gets 21 steps, which is 22 stamps with both ends.
    const int steps = static_cast<int>(std::max(std::abs(dx), std::abs(dy)) * 2) + 1;
    // Half the width rounded down: width 2 gives squares 3 pixels across, and width 1 gives r 0,
    // single pixels.
    const int r = static_cast<int>(l.width / 2);
    for (int s = 0; s <= steps; ++s) {
      const int cx = static_cast<int>(l.x1 + dx * s / steps), cy = static_cast<int>(l.y1 + dy * s / steps);
      for (int y = cy - r; y <= cy + r; ++y) {
        for (int x = cx - r; x <= cx + r; ++x) {
          // Pixels of a stamp that fall off the canvas are skipped one by one.
          if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) pixels[y * picture.width + x] = l.colour;
        }
      }
    }
  }
  return Png(pixels, picture.width, picture.height);
}

// ---- reading what to draw ----

std::optional<int> Number(const std::string& text) {
  // At most five digits, so the value fits a 32-bit int and stoi does not throw; signs and spaces
  // are refused.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return std::stoi(text);
}

// Each reader below sets exactly one of wave and table; wave_number is 0 when there is no number
// to show, and title is empty when none applies.
struct Source {
  std::optional<WaveSamples> wave;
  int wave_number = 0;
  std::optional<TableSteps> table;
  std::string title;
};

// The first wave of the store that holds a dump, from `first` on.
std::optional<int> FirstHeldWave(const WaveStores& stores, int first) {
  // Scans from `first` to the last user wave; the wave cache passes 0 so that every stored wave is
  // searched.
  for (int w = first; w < kFirstUserWave + kUserWaveCount; ++w) {
    if (IsStoredWave(w) && HoldsDump(stores.Wave(w), kWaveDumpLength)) return w;
  }
  return std::nullopt;
}

std::optional<Source> WaveFromStore(const WaveStores& stores, std::optional<int> n, int first,
                                    const std::filesystem::path& file, std::ostream& err) {
  // With no N the first held wave is shown; a given N is taken as is and checked below.
  const std::optional<int> wave = n ? n : FirstHeldWave(stores, first);
  if (!wave) return Failed(err, file, "holds no wave");
  // Numbers below `first` are refused, so a user waves file shows only waves from kFirstUserWave
  // on.
  if (!IsStoredWave(*wave) || *wave < first) return Failed(err, file, "has no wave " + std::to_string(*wave));
  if (!HoldsDump(stores.Wave(*wave), kWaveDumpLength)) {
    return Failed(err, file, "wave " + WaveLabel(*wave) + " holds no data");
  }
  return Source{ReadWaveSamples(stores.Wave(*wave)), *wave, std::nullopt, ""};
}

std::optional<Source> TableFromDump(const Bytes& dump, const std::string& title, const std::filesystem::path& file,
                                    std::ostream& err) {
  TableSteps steps{};
  // Both the dump's length and its decoded steps must be good before a table is returned.
  if (!HoldsDump(dump, kWavetableDumpLength) || !ReadTableSteps(dump, steps)) {
    return Failed(err, file, title + " holds no data");
  }
  return Source{std::nullopt, 0, steps, title};
}

std::optional<Source> ReadSource(const std::filesystem::path& file, std::optional<int> n, std::ostream& err) {
  // Template files are picked by extension alone, before the lone-dump test and ReadKnownFile.
  if (IsTemplateFile(file)) {
    const std::optional<Bytes> contents = ReadWholeFile(file);
    if (!contents) return Failed(err, file, "cannot read the file");
    const bool waves = IsWaveTemplateFile(file);
    TemplateList list(waves ? kWaveDumpLength : kWavetableDumpLength);
    list.TakeFile(*contents);
    // N counts templates from 1 and no N means the first; an N of 0 gives index -1 and is refused.
    const int index = n.value_or(1) - 1;
    if (index < 0 || index >= list.Count()) {
      return Failed(err, file, "has no template " + std::to_string(index + 1));
    }
    // A template's name is Latin-1, as a record's.
    const std::string title = StatusName(list.Name(index));
    // A wave template's dump has no wave number; its title replaces the label later.
    if (waves) return Source{ReadWaveSamples(list.Dump(index)), 0, std::nullopt, title};
    return TableFromDump(list.Dump(index), title, file, err);
  }
  const std::optional<Bytes> raw = ReadWholeFile(file);
  // A lone wave dump needs only the wave dump length and the wave dump id at byte 4. Its number is
  // bytes 5 and 6 taken as two 7-bit halves, so 1 and 3 give 131.
  if (raw && raw->size() == kWaveDumpLength && ByteAt(*raw, 4) == msg::kWaveDumpId) {
    return Source{ReadWaveSamples(*raw), ByteAt(*raw, 5) * 128 + ByteAt(*raw, 6), std::nullopt, ""};
  }
  const std::optional<KnownFile> known = ReadKnownFile(file, err);
  if (!known) return std::nullopt;
  WaveStores stores;
  switch (known->kind) {
    case FileKind::kUserWaves:
      stores.TakeUserWaves(known->contents);
      return WaveFromStore(stores, n, kFirstUserWave, file, err);
    case FileKind::kWaveCache:
      stores.TakeWaveCache(known->contents);
      return WaveFromStore(stores, n, 0, file, err);
    case FileKind::kSingleWavetable: {
      // A single wavetable's number is byte 6; a number outside WavetableNames leaves the title
      // empty.
      const int table = ByteAt(known->contents, 6);
      return TableFromDump(known->contents, table < kWavetableCount ? WavetableNames()[table] : "", file, err);
    }
    case FileKind::kUserWavetables:
    case FileKind::kWavetableCache: {
      const bool user = known->kind == FileKind::kUserWavetables;
      // No N picks the first user wavetable, or table 0 of a cache; N is the index that
      // WavetableNames uses.
      const int table = n.value_or(user ? kFirstUserWavetable : 0);
      if (table >= kWavetableCount || (user && table < kFirstUserWavetable)) {
        return Failed(err, file, "has no wavetable " + std::to_string(table));
      }
      // The store is filled only once the number has passed the check.
      user ? stores.TakeUserTables(known->contents) : stores.TakeTableCache(known->contents);
      return TableFromDump(stores.Table(table), WavetableNames()[table], file, err);
    }
    default:
      return Failed(err, file, KindInText(*known) + " holds no wave");
  }
}

}  // namespace

// Loads any of the four wave store kinds into one WaveStores, then writes it as the user file of
// the same family or as all its held dumps in one .syx; any other kind or extension gives nothing.
std::optional<Bytes> ConvertedWaves(const KnownFile& in, const std::string& extension) {
  WaveStores stores;
  bool tables = false;
  switch (in.kind) {
    case FileKind::kUserWaves: stores.TakeUserWaves(in.contents); break;
    case FileKind::kWaveCache: stores.TakeWaveCache(in.contents); break;
    case FileKind::kUserWavetables:
      stores.TakeUserTables(in.contents);
      tables = true;
      break;
    case FileKind::kWavetableCache:
      stores.TakeTableCache(in.contents);
      tables = true;
      break;
    default: return std::nullopt;
  }
  // Waves go only into .wvu and tables only into .wtu; the other family's extension gives nothing.
  if (extension == (tables ? ".wtu" : ".wvu")) return tables ? stores.UserTablesImage() : stores.UserWavesImage();
  if (extension != ".syx") return std::nullopt;
  Bytes held;
  if (tables) {
    // Every held dump in store order, addressed to device 0; a store that holds none gives an
    // empty .syx rather than nothing.
    for (int t = 0; t < kWavetableCount; ++t) {
      if (HoldsDump(stores.Table(t), kWavetableDumpLength)) held += TableDumpToSend(stores.Table(t), t, 0);
    }
  } else {
    // Waves follow cache slot order, each slot mapped to its wave number by WaveOfCacheSlot.
    for (int slot = 0; slot < kRomWaveCount + kUserWaveCount; ++slot) {
      const int w = WaveOfCacheSlot(slot);
      if (HoldsDump(stores.Wave(w), kWaveDumpLength)) held += WaveDumpToSend(stores.Wave(w), w, 0);
    }
  }
  return held;
}

// Splits the bytes after each F7 and keeps only whole dumps of user numbers for the family the
// extension names. Bytes after the last F7 are dropped, and a later dump of the same number
// replaces an earlier one.
std::optional<Bytes> UserFileFromSysex(const Bytes& messages, const std::string& extension) {
  const bool tables = extension == ".wtu";
  if (!tables && extension != ".wvu") return std::nullopt;
  WaveStores stores;
  bool found = false;
  // A message runs from `at` to the next F7 inclusive, so stray bytes before an F0 make it fail
  // the F0 or length test, and it is skipped.
  for (std::size_t at = 0; at < messages.size();) {
    const std::size_t end = messages.find('\xF7', at);
    if (end == std::string::npos) break;
    const Bytes m = messages.substr(at, end + 1 - at);
    at = end + 1;
    if (!tables && m.size() == kWaveDumpLength && ByteAt(m, 0) == 0xF0 && ByteAt(m, 4) == msg::kWaveDumpId) {
      // The wave number is read from bytes 5 and 6, as in ReadSource; the wavetable number below
      // comes from byte 6 alone.
      const int w = ByteAt(m, 5) * 128 + ByteAt(m, 6);
      if (w >= kFirstUserWave && IsStoredWave(w)) {
        stores.Wave(w) = m;
        found = true;
      }
    }
    if (tables && m.size() == kWavetableDumpLength && ByteAt(m, 0) == 0xF0 && ByteAt(m, 4) == msg::kWavetableDumpId) {
      const int t = ByteAt(m, 6);
      if (t >= kFirstUserWavetable && t < kWavetableCount) {
        stores.Table(t) = m;
        found = true;
      }
    }
  }
  // A file with no user dump in it gives nothing, rather than an empty store.
  if (!found) return std::nullopt;
  return tables ? stores.UserTablesImage() : stores.UserWavesImage();
}

// Only adjacent repeats collapse, then consecutive numbers join into ranges: steps 5, 5, 6, 7, 20
// give " uses " with labels 5..7, then 20, and 5, 6, 5 gives 5..6, then 5.
std::string WavesUsed(std::string_view dump) {
  TableSteps steps{};
  const Bytes slot(dump);
  // A bad dump gives an empty string, so TemplateInfo's line simply ends after the name.
  if (!HoldsDump(slot, kWavetableDumpLength) || !ReadTableSteps(slot, steps)) return "";
  std::vector<int> used;
  for (int w : steps) {
    if (w != kEmptyStep && (used.empty() || used.back() != w)) used.push_back(w);
  }
  std::string text;
  for (std::size_t i = 0; i < used.size();) {
    std::size_t j = i;
    while (j + 1 < used.size() && used[j + 1] == used[j] + 1) ++j;
    text += (text.empty() ? " uses " : ", ") + WaveLabel(used[i]);
    if (j > i) text += ".." + WaveLabel(used[j]);
    i = j + 1;
  }
  return text;
}

bool IsTemplateFile(const std::filesystem::path& file) {
  const std::string extension = LowerExtension(file);
  return extension == ".zvt" || extension == ".ztt";
}

// Reads the file directly rather than through ReadKnownFile, then prints a count line and one line
// per template.
int TemplateInfo(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  const std::optional<Bytes> contents = ReadWholeFile(file);
  // exists is asked only to choose between the two messages.
  if (!contents) return Fail(err, file, std::filesystem::exists(file) ? "cannot read the file" : "no such file");
  const bool waves = IsWaveTemplateFile(file);
  TemplateList list(waves ? kWaveDumpLength : kWavetableDumpLength);
  list.TakeFile(*contents);
  out << (waves ? "Wave templates: " : "Wavetable templates: ") << list.Count() << " (" << contents->size()
      << " bytes";
  // Bytes past the last whole record are reported, not refused.
  if (const std::size_t rest = contents->size() % list.RecordSize()) out << ", " << rest << " left over";
  out << ")\n";
  for (int i = 0; i < list.Count(); ++i) {
    out << TemplatePosition(i) << ' ' << PrintableName(list.Name(i)) << (waves ? "" : WavesUsed(list.Dump(i))) << '\n';
  }
  return kExitOk;
}

// Options may come in any order. A repeated --svg, --png or --waves, or one with no value after
// it, is not taken as an option and goes on to be FILE, N or a usage error. The first other word
// is FILE and the first number after it is N.
int WavePicture(std::span<const std::string> args, std::ostream& err) {
  std::optional<std::filesystem::path> file, out_file, waves_file;
  std::optional<int> n;
  bool png = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if ((a == "--svg" || a == "--png") && i + 1 < args.size() && !out_file) {
      png = a == "--png";
      out_file = args[++i];
    } else if (a == "--waves" && i + 1 < args.size() && !waves_file) {
      waves_file = args[++i];
    } else if (!file) {
      file = a;
    } else if (!n && Number(a)) {
      n = Number(a);
    } else {
      err << "usage: vexlo-cli wave FILE [N] --svg OUT | --png OUT [--waves FILE]\n";
      return kExitError;
    }
  }
  if (!file || !out_file) {
    err << "usage: vexlo-cli wave FILE [N] --svg OUT | --png OUT [--waves FILE]\n";
    return kExitError;
  }
  const std::optional<Source> source = ReadSource(*file, n, err);
  if (!source) return kExitError;
  Picture picture;
  // A single wave needs no second file; a template's title replaces the wave's label.
  if (source->wave) {
    picture = WavePicture(*source->wave, source->wave_number);
    if (!source->title.empty()) picture.labels.back().text = source->title;
  } else {
    WaveStores stores;
    if (!waves_file) {
      return Fail(err, *file, "a wavetable names its waves: add --waves with a wave cache (mwwaves.dat) or user waves (.wvu)");
    }
    const std::optional<KnownFile> known = ReadKnownFile(*waves_file, err);
    if (!known) return kExitError;
    // The waves file is tried as a wave cache first, then as user waves, so either may be given.
    if (!stores.TakeWaveCache(known->contents) && !stores.TakeUserWaves(known->contents)) {
      return Fail(err, *waves_file, KindInText(*known) + " holds no waves");
    }
    picture = TablePicture(*source->table, stores, source->title);
  }
  // Nothing is written until the whole image is built.
  if (!WriteFileAtomically(*out_file, png ? Raster(picture) : Svg(picture))) {
    return Fail(err, *out_file, "cannot write the file");
  }
  return kExitOk;
}

}  // namespace vexlo::cli
