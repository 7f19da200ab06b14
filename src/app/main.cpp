#include <cstdio>
#include <optional>

#include <QApplication>
#include <QStringList>

#include "app/application.h"
#include "app/command_line.h"
#include "app/single_instance.h"
#include "app/termination_signals.h"
#include "core/file_io.h"
#include "core/version.h"

int main(int argc, char** argv) {
  vexlo::IgnoreFileSizeSignal();
  QCoreApplication::setApplicationName("vexlo");
  QCoreApplication::setApplicationVersion(QString::fromStdString(vexlo::VersionNumber()));

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  if (const vexlo::CommandLine early = vexlo::ParseCommandLine(arguments); early.exit_now && early.exit_status == 0) {
    std::fputs(early.output.c_str(), stdout);
    return 0;
  }

  QApplication app(argc, argv);
  // Qt has taken its own options ("-platform", "-style") out of the arguments.
  vexlo::CommandLine command_line = vexlo::ParseCommandLine(QCoreApplication::arguments());
  if (command_line.exit_now) {
    std::fputs(command_line.output.c_str(), command_line.exit_status == 0 ? stdout : stderr);
    return command_line.exit_status;
  }
  // A Vexlo that runs on the same data folder takes the files; a picture run stands alone.
  std::optional<vexlo::SingleInstance> single_instance;
  if (command_line.options.screenshot.isEmpty() && command_line.options.screenshot_dir.isEmpty()) {
    single_instance.emplace(vexlo::DataDirOf(command_line.options));
    if (single_instance->HandOver(command_line.options.open_files)) return 0;
    if (!single_instance->Listen() && single_instance->HandOver(command_line.options.open_files)) return 0;
  }
  // The shutdown decides when the program ends, not the last window closing.
  QApplication::setQuitOnLastWindowClosed(false);

  vexlo::TerminationSignals termination;
  vexlo::Application application(std::move(command_line.options));
  QObject::connect(&termination, &vexlo::TerminationSignals::Received, &application,
                   [&application] { application.RequestQuit(vexlo::QuitReason::kSignal); });
  QObject::connect(
      &application, &vexlo::Application::Finished, &app,
      [&application] { QCoreApplication::exit(application.ExitCode()); }, Qt::QueuedConnection);
  if (single_instance) {
    QObject::connect(&*single_instance, &vexlo::SingleInstance::FilesReceived, &application,
                     [&application](const std::vector<std::filesystem::path>& files) { application.OpenFiles(files); });
  }
  application.Start();
  // A signal that came while a start-up message waited has shut the program
  // down already: its end came before there was an event loop to end.
  if (application.ShutDown()) return application.ExitCode();
  return QApplication::exec();
}
