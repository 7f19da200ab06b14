/*
 * Dispatches the vexlo-cli command line. MIDI command lines go to RunMidiCommand, help and version
 * are answered here, and each other command word is matched together with its operand count and
 * handed to its own function. The forms are tested in a fixed order, so the first one that fits
 * wins. Anything unmatched prints the usage line and returns the error status.
 */
#include <ostream>

#include "cli.h"
#include "cli_waves.h"
#include "core/version.h"
#include "midi_commands.h"
#include "ports.h"

namespace vexlo::cli {
namespace {

// A one-line summary printed on err by Usage whenever the arguments fit no command.
constexpr const char* kUsage =
    "usage: vexlo-cli info [FILE | --data-dir DIR] | params FILE [N] | convert IN OUT | "
    "export-names cubase|cakewalk SOUNDS MULTIS OUT | breed mix|morph|mutate|random [MOTHER FATHER] OUT [--seed N] "
    "[--chaos] [--keep FROM-TO] | wave FILE [N] --svg|--png OUT | library [--db FILE] COMMAND ... | "
    "[MIDI options] receive ... | "
    "[MIDI options] send FILE | ports [in|out] | --help | --version";

// Printed whole on out for --help, -h or help with nothing after it. It is a raw string literal
// with the delimiter "help", so quotes and line breaks need no escaping, and the text may contain
// a right parenthesis followed by a quote.
constexpr const char* kHelp = R"help(vexlo-cli - librarian for the files of Vexlo, the MicroWave II / XT editor

usage:
  vexlo-cli info FILE          what FILE is and the names it holds
  vexlo-cli info [--data-dir DIR]
                               the Phantom banks Vexlo keeps in its data folder
  vexlo-cli params FILE [N]    the 256 parameters of a sound
  vexlo-cli convert IN OUT     the same dump in the form OUT's extension names
  vexlo-cli wave FILE [N] --svg OUT | --png OUT [--waves FILE]
                               draws a wave, or the 64 steps of a wavetable
  vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive sounds|multis|global OUT
  vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive sound A001 OUT
  vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive multi 001 OUT
  vexlo-cli --midi-in NAME --midi-out NAME [--device N] receive waves|wavetables OUT
  vexlo-cli --midi-out NAME [--device N] send FILE [--delay MS] [--to LOCATION]
  vexlo-cli --midi-in NAME --midi-out NAME [--device N] send FILE --verify ...
                               then fetches every record back and compares it
  vexlo-cli ports [in|out]     the MIDI ports NAME can name
  vexlo-cli --midi-in NAME monitor [--raw]
                               every message that arrives, decoded, until
                               interrupted
  vexlo-cli export-names cubase|cakewalk SOUNDS MULTIS OUT
                               the Patch View's patch-name file
  vexlo-cli breed mix|morph|mutate MOTHER FATHER OUT [--seed N] [--chaos]
                  [--keep FROM-TO]
  vexlo-cli breed random OUT [--seed N] [--chaos]
                               64 kids as a sound library (.zsl)
  vexlo-cli library [--db FILE] import PATH...
  vexlo-cli library [--db FILE] search [TEXT] [--category C] [--favourite]
                                [--json]
  vexlo-cli library [--db FILE] export TEXT OUT [--category C] [--favourite]
  vexlo-cli library [--db FILE] duplicates
  vexlo-cli library [--db FILE] similar FILE|FILE:A001 [-n N]
  vexlo-cli library [--db FILE] categorize
                               the sound library: every sound seen, searchable
  vexlo-cli --help             this text
  vexlo-cli --version          the version of vexlo-cli

Files are recognised by their length; the extension counts only where
lengths meet:
  65536   sound banks A and B (.zsb, mwsound.dat)
  65545   sound bank dump (.zsb, .syx)
  32768   multi bank (.zmb, mwmulti.dat)
  32777   multi bank dump (.zmb, .syx)
  265     single sound (.zss), single multi (.zsm), single wavetable (.zwt);
          under any other name (.syx) byte 5, the message id, decides:
          hex 10 sound, 11 multi, 13 wavetable
  N x 256 sound library (.zsl, up to 256 sounds), multi library (.zml, up to
          128 multis)
  34250   user waves (.wvu)             8480   user wavetables (.wtu)
  103572  wave cache (mwwaves.dat)      33920  wavetable cache (mwwavtab.dat)
  .zpt    pattern templates, by the extension: N x 30 bytes, a shorter rest
          ignored
  N x 153 wave templates (.zvt)         N x 281 wavetable templates (.ztt)
          (by their extension; a shorter rest is ignored)

info
  The first line names the kind and the length, e.g.
  "Sound banks A and B (65536 bytes)". One line per item follows:
    sound banks    A001 name .. B128 name
    multi bank     001 name .. 128 name
    libraries      001 name .. in file order
    single files   the name (a wavetable: its number and name)
    waves          R-0000 .. R-0505, U-1000 .. U-1249
    wavetables     097 User 1 .. (number and name), then the waves its
                   steps use: " uses U-1000..U-1063, R-0005"
    templates      001 name .. (wavetable templates: the waves they use)
    .zpt           first "Pattern templates: N (L bytes)", then 001 name ..;
                   a template without arpeggiator values is marked
                   " (no pattern)"
  Names are printed as stored, 16 characters with their blanks, in UTF-8;
  control codes show as '?'. A wave or wavetable slot that holds no data is
  marked " (empty)".

info without FILE
  Lists the Phantom bank files kept in the "phantom" folder of Vexlo's data
  folder (DIR, else the folder of vexlo-cli when it is writable, as for a
  portable install, else $XDG_DATA_HOME/vexlo or ~/.local/share/vexlo): one
  line per bank with its file, the number of records and its name, or
  "damaged: not loaded".

params
  Prints " [p] Name = value" for p = 0..255, as the status line shows a
  parameter after an edit. FILE is a single sound, or N (counted from 0)
  picks the sound of sound banks (0..255: A001 is 0, B001 is 128), of a
  sound bank dump or of a sound library.

convert
  .zss <-> .syx (single sound), .zsm <-> .syx (single multi),
  .zwt <-> .syx (single wavetable): the same 265 bytes.
  .zsb -> .syx: the both-banks dump (65545 bytes); a sound bank dump -> .zsb:
  the 65536 bytes of the banks. .zmb <-> .syx likewise (32768 / 32777).
  Wave and wavetable caches -> .wvu / .wtu: their user part.
  .wvu, .wtu, wave and wavetable caches -> .syx: every slot that holds a
  dump, back to back. A .syx of wave or wavetable dumps -> .wvu / .wtu: the
  user waves / user wavetables it holds, the others blank.
  OUT is replaced whole or not touched at all.

wave
  Draws wave N of user waves (1000..1249) or of a wave cache (0..505,
  1000..1249; default the first that holds data), a single wave dump, or
  template N (from 1) of a .zvt; or the 64 steps of a single wavetable, of
  wavetable N of user wavetables (96..127) or of a wavetable cache, or of
  template N of a .ztt. A wavetable names waves: --waves gives the wave
  cache or user waves to draw them from. --svg writes SVG with labels,
  --png a picture without labels.

receive
  Asks the instrument (device number N, default 0) for a dump and writes it
  to OUT only when it arrives whole with a right checksum: both sound banks
  into a .zsb (or the dump as it came into a .syx), the multi bank into a
  .zmb (or .syx), the global settings into a .syx; one sound into a .zss,
  one multi into a .zsm (or either into a .syx). Waves and wavetables: user
  wave 1000 (wavetable 96) is asked for, then each next one as the answer
  arrives, with progress; OUT (.wvu or .wtu) is written only when every one
  arrived.

send
  Sound banks or a multi bank (file or dump) go record by record into the
  instrument's memory, MS milliseconds apart (default 250, the delay the
  instrument takes safely). A single sound or multi goes to the edit buffer,
  or with --to A001 / --to 001 into that location. User waves, user
  wavetables (.wvu, .wtu) and a single wavetable (.zwt): every slot that
  holds a dump, at the same pace.

  NAME is a port's whole name or a part of it that fits one port only (case
  ignored); JACK and ALSA ports are listed. Progress goes to standard error.
  No answer within a few seconds (more for a bank, whose bytes take their
  time on a MIDI cable), an answer of the wrong length or with a bad checksum,
  a port that is missing: one line on standard error, exit status 2, and no
  OUT file.
ports
  Lists the MIDI ports of JACK and ALSA by the names --midi-in and
  --midi-out take, "in" or "out", a tab and the name, one a line; "ports
  in" or "ports out" lists only the names of that side. A name found under
  both systems is prefixed with the system's name ("Jack: ", "ALSA: "),
  and one that still repeats gets " #2", " #3" ...

monitor
  Prints one line for each message that arrives on the port, as the MIDI
  monitor's Copy as Text gives it: the time in milliseconds since the start,
  the port and what the message means ("SoundDump A017 'Warm Pad 01' (265
  bytes, checksum ok)", "Note On ch 1 C3 vel 100"); --raw adds the bytes in
  hex before the meaning. Bytes that belong to no message show as
  "garbage". Ctrl+C (SIGINT) or SIGTERM ends it with status 0.

export-names
  SOUNDS holds sound banks A and B (65536 bytes or their dump), MULTIS the
  multi bank (32768 bytes or its dump). OUT gets the Cubase patch-name script
  or the Cakewalk instrument definition file, byte for byte as the Patch View
  writes it (CR LF line ends, names as stored, NUL as a blank).

breed
  MOTHER and FATHER are single sound files (.zss) or FILE:A001 .. FILE:B128,
  a sound of sound banks. mix takes each parameter from either parent, morph
  blends from the mother (kid 00) to the father (kid 63), mutate draws each
  value from the range between the parents, random draws every parameter
  within its range. Parameters named " reserved" keep the mother's value.
  --seed N     start the generator at N (default 1): the same seed breeds
               the same kids
  --chaos      one extra gene from either parent per kid
  --keep A-B   the mother's parameters A..B (0..255) in every kid, as the
               Genetics window's wizard copies them

library
  The sound library Vexlo keeps in library.sqlite in its data folder (FILE
  names another). Each distinct sound or multi is kept once, with every
  place it was seen.
  import      files of every kind above that hold sounds or multis, Phantom
              bank files (.vxp) and .syx files of several dumps; a folder with
              every such file below it. One line per file as it is done.
  search      the sounds whose name, tags or note hold every word of TEXT
              (case ignored), by name: id, name, category, rating (0-5),
              favourite (* or -) and the number of places it was seen,
              separated by tabs; --json prints a JSON array of the same.
  export      the sounds search finds into a sound library (.zsl, up to 256)
              or a bank file (.zsb, exactly 256)
  duplicates  groups of sounds with the same parameters under any name
  similar     the N (default 10) sounds nearest to the sound by parameter
              distance, each with the parameters that differ
  categorize  guesses the category from the name again, by the library's
              rules, for every sound whose category the user did not choose
  A damaged library.sqlite, or another program's, is set aside as
  library.sqlite.damaged and a new one begun; in a folder that cannot be
  written the library is read-only. Both are told on standard error.

Exit status: 0 on success; 2 with one line "vexlo-cli: FILE: reason" on
standard error when a file cannot be used, or with the usage line.
)help";

// Prints the usage line and returns kExitError, so every branch that rejects the arguments can end
// with return Usage(err).
int Usage(std::ostream& err) {
  err << kUsage << '\n';
  return kExitError;
}

}  // namespace

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // No arguments at all is a usage error.
  if (args.empty()) return Usage(err);
  // This is checked before args[0] is read as a command word, since a MIDI command line can begin
  // with options such as --midi-in NAME, as the usage shows.
  if (IsMidiCommandLine(args)) return RunMidiCommand(args, out, err);
  const std::string& command = args[0];
  // The count of words after the command: "params x.zsb 3" has two.
  const std::size_t operands = args.size() - 1;
  // Help is given only when nothing follows, so "help params" prints the usage line instead.
  if ((command == "--help" || command == "-h" || command == "help") && operands == 0) {
    out << kHelp;
    return kExitOk;
  }
  // --version with anything after it falls through to Usage.
  if (command == "--version" && operands == 0) {
    out << "vexlo-cli " << VersionNumber() << '\n';
    return kExitOk;
  }
  // ports receives every following word and does its own checks, so "ports in out" gets its usage
  // error from Ports rather than from here.
  if (command == "ports") return RunPorts(args.subspan(1), out, err);
  // With no operand, the folder comes from the search in DefaultDataDir.
  if (command == "info" && operands == 0) return PhantomInfo(DefaultDataDir(), out);
  // --data-dir DIR names the folder directly. The flag must come first, so "info DIR --data-dir"
  // fits no form.
  if (command == "info" && operands == 2 && args[1] == "--data-dir") return PhantomInfo(args[2], out);
  // One operand is taken as a file, so "info --data-dir" alone is read as a file named --data-dir.
  if (command == "info" && operands == 1) return Info(args[1], out, err);
  // Without N, Params uses the only sound or asks for N.
  if (command == "params" && operands == 1) return Params(args[1], std::nullopt, out, err);
  // N is passed as typed; Params parses it and checks it against the file's sound count.
  if (command == "params" && operands == 2) return Params(args[1], args[2], out, err);
  // convert only writes a file and error lines, so it gets no out stream.
  if (command == "convert" && operands == 2) return Convert(args[1], args[2], err);
  // wave takes the rest of the line and parses its own operands and options.
  if (command == "wave") return WavePicture(args.subspan(1), err);
  // export-names takes exactly four operands: the format, SOUNDS, MULTIS and OUT.
  if (command == "export-names" && operands == 4) return ExportNames(args[1], args[2], args[3], args[4], err);
  // breed likewise parses its own operands and options from the rest of the line.
  if (command == "breed") return Breed(args.subspan(1), err);
  // library also gets out, for the lines its subcommands print.
  if (command == "library") return Library(args.subspan(1), out, err);
  // Any other command word, or a known one with the wrong operand count, ends here.
  return Usage(err);
}

}  // namespace vexlo::cli
