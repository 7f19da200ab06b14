/*
 * Builds a window of selectable rich text that gives the version, the data folder and the file
 * that holds each kind of saved state, with an OK button that closes it. The file names come from
 * the constants of the modules that use them, so the table follows any change to those names.
 */
#include "app/support_window.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/config_file.h"
#include "core/version.h"
#include "core/window_places.h"
#include "library/bank_files.h"
#include "sim/sim_memory.h"
#include "waves/wave_files.h"

namespace vexlo {

SupportWindow::SupportWindow(const std::filesystem::path& data_dir, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Support");
  setWindowTitle("Vexlo Support Information");

  // The folder is HTML-escaped because it is spliced into rich text, where a "<" or "&" in the
  // path would otherwise be read as markup.
  const QString folder = QFile::decodeName(data_dir.c_str()).toHtmlEscaped();
  auto* text = new QLabel(this);
  text->setObjectName("SupportText");
  text->setTextFormat(Qt::RichText);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The first arg call fills %1 to %8 with its eight values; the second, single-value call then
  // replaces the lowest marker still left, %9, with the wavetable file.
  text->setText(
      QStringLiteral("<h2>Vexlo</h2>"
                     "<p>Editor and librarian for the Waldorf MicroWave II / XT.<br>%1</p>"
                     "<p>Vexlo keeps its files in the folder<br><b>%2</b></p>"
                     "<table cellspacing=\"4\">"
                     "<tr><td><tt>%3</tt></td><td>the settings, written when Vexlo closes</td></tr>"
                     "<tr><td><tt>%4</tt></td><td>the working sound banks A and B</td></tr>"
                     "<tr><td><tt>%5</tt></td><td>the working multi bank</td></tr>"
                     "<tr><td><tt>%6</tt></td><td>the simulated instrument's memory</td></tr>"
                     "<tr><td><tt>%7</tt></td><td>where the windows were left</td></tr>"
                     "<tr><td><tt>%8</tt>, <tt>%9</tt></td><td>the waves and wavetables received last</td></tr>"
                     "</table>"
                     "<p>Start Vexlo with <tt>--data-dir</tt> to use another folder; "
                     "<tt>vexlo --help</tt> lists every option.<br>"
                     "Help / Help Contents (F1) explains the windows.</p>")
          .arg(QString::fromStdString(VersionText()), folder, ConfigFile::kFileName, kWorkingSoundFile,
               kWorkingMultiFile, kSimMemoryFile, kWindowPlacesFile, kWaveCacheFile)
          .arg(kWavetableCacheFile));

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("SupportOk");
  ok->setDefault(true);
  // OK is the default button and closes the window as its frame's close button would.
  connect(ok, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

}  // namespace vexlo
