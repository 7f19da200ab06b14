/*
 * Turns the program's arguments into either a text to print with an exit status, or the options of
 * a run. A QCommandLineParser is filled with the program's options, then the answers are tried in
 * a fixed order: help, version, the window list, a parse error, and only then the run's options.
 * An unknown window id in --open also ends with status 2.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>

#include "core/version.h"
#include "core/window_id.h"

namespace vexlo {

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "Without MIDI hardware it talks to its simulated instrument, \"Simulated MicroWave XT\".");
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption data_dir("data-dir",
                                    "Keep the settings and the working banks in <dir> (made when missing).", "dir");
  const QCommandLineOption midi_in("midi-in", "Receive from the instrument on the MIDI input <name> for this run.",
                                   "name");
  const QCommandLineOption midi_out("midi-out", "Send to the instrument on the MIDI output <name> for this run.",
                                    "name");
  const QCommandLineOption keyboard_in(
      "keyboard-in", "Pass on what the keyboard controller on the MIDI input <name> plays, for this run.", "name");
  const QCommandLineOption screenshot(
      "screenshot", "Save a picture of the main window as <file> (PNG, or the format its suffix names) once it is shown, then close.", "file");
  const QCommandLineOption list_windows("list-windows", "Print the id and the caption of every window, then exit.");
  const QCommandLineOption open("open", "Open the windows <ids> (comma-separated) once the main window is shown.",
                                "ids");
  const QCommandLineOption screenshot_all(
      "screenshot-all", "Save a PNG picture of every shown window as <dir>/<id>.png, then close.", "dir");
  parser.addOptions({data_dir, midi_in, midi_out, keyboard_in, screenshot, list_windows, open, screenshot_all});
  parser.addPositionalArgument(
      "files", "Open these files as if dropped on the main window; into the Vexlo already running with the same data folder, if one is.",
      "[file...]");

  CommandLine result;
  // parse() rather than process(), so a wrong option comes back as errorText to report here
  // instead of ending the process inside the parser.
  const bool parsed = parser.parse(arguments);
  // Help and version are checked before the parse result, so they are answered even when Qt-only
  // options such as "-platform offscreen" made the parse fail.
  if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
    result.exit_now = true;
    // The parser names the program only with an application object; give the usage line ourselves,
    // after the line that names the program, as the other programs' help and the manual page begin.
    QString text = parser.helpText();
    // Only the parser's first line, up to the first newline, is replaced by the name line and the
    // usage line; the description and the option list after it stay as the parser wrote them.
    text.replace(0, text.indexOf(QLatin1Char('\n')),
                 QStringLiteral("vexlo - editor and librarian for the Waldorf MicroWave II / XT\n"
                                "Usage: vexlo [options] [file...]"));
    result.output = text.toStdString();
    return result;
  }
  if (parser.isSet(version)) {
    result.exit_now = true;
    result.output = "vexlo " + VersionNumber() + "\n";
    return result;
  }
  // Unlike help and version, the window list needs a successful parse. Each window gives one line,
  // "name<TAB>caption".
  if (parsed && parser.isSet(list_windows)) {
    result.exit_now = true;
    for (const WindowNames& names : AllWindows()) {
      result.output += std::string(names.name) + "\t" + std::string(names.caption) + "\n";
    }
    return result;
  }
  // A nonzero status sends the output to standard error, so the parser's message and the hint go
  // there.
  if (!parsed) {
    result.exit_now = true;
    result.exit_status = 2;
    result.output = "vexlo: " + parser.errorText().toStdString() + "\nTry 'vexlo --help'.\n";
    return result;
  }
  // Absolute, so that a running Vexlo started elsewhere finds them.
  for (const QString& file : parser.positionalArguments()) {
    // encodeName gives the path in the local file-name encoding. The path is made absolute against
    // the current folder, so "a.mid" started in /tmp becomes /tmp/a.mid.
    result.options.open_files.emplace_back(QFile::encodeName(QFileInfo(file).absoluteFilePath()).toStdString());
  }
  // Unset options give empty values, which AppOptions reads as "use the default folder" or "keep
  // the configured port".
  result.options.data_dir = QFile::encodeName(parser.value(data_dir)).toStdString();
  result.options.midi_in = parser.value(midi_in).toStdString();
  result.options.midi_out = parser.value(midi_out).toStdString();
  result.options.keyboard_in = parser.value(keyboard_in).toStdString();
  result.options.screenshot = parser.value(screenshot);
  result.options.screenshot_dir = parser.value(screenshot_all);
  // SkipEmptyParts makes "a,,b," yield only a and b, and an unset --open yields no ids. The first
  // unknown id stops the loop and sets exit_now.
  for (const QString& name : parser.value(open).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const std::optional<WindowId> id = ParseWindowName(name.toStdString());
    if (!id) {
      result.exit_now = true;
      result.exit_status = 2;
      result.output = "vexlo: no window has the id '" + name.toStdString() + "'\nTry 'vexlo --list-windows'.\n";
      return result;
    }
    result.options.open_windows.push_back(*id);
  }
  return result;
}

}  // namespace vexlo
