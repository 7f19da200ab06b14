/*
 * Turns the program's "description|patterns|" filter strings into Qt name filters and shows one
 * modal QFileDialog per request, set up to open a file, save one or choose a folder. Ask runs the
 * request's filter through QtNameFilters and the dialog's result through the local file-name
 * encoding. A cancelled dialog or an empty selection gives no path; otherwise the first selected
 * path is returned.
 */
#include "app/qt_file_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QRegularExpression>

namespace vexlo {

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Parts are taken two at a time, so a description with no pattern after it is dropped. Example:
  // "Sysex (*.syx)|*.syx|" splits into three parts, the last one empty; i=0 takes parts 0 and 1,
  // and the loop stops at i=2 because 3 is not below 3.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // The description may carry its own "(*.ext)"; Qt reads the patterns from
    // the parentheses, so they must be the pair's patterns.
    QString description = parts[i];
    // Only a trailing parenthesised group is removed: "Sound Banks(*.zsb)" becomes "Sound Banks",
    // so the patterns added below are the only ones Qt reads.
    description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)\\s*$")));
    QString patterns = parts[i + 1].trimmed();
    if (patterns.isEmpty()) continue;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    // simplified() collapses the blanks left by "*.zsb; *.syx", so the split gives no empty
    // patterns.
    QStringList each = patterns.simplified().split(QLatin1Char(' '));
    // "*.*" is every file on Windows; here it would pass over names without a dot.
    for (QString& pattern : each) {
      if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
    }
    filters << description.trimmed() + QStringLiteral(" (") + each.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return filters;
}

std::optional<std::filesystem::path> QtFileDialogs::Ask(const FileDialogRequest& request) {
  // The dialog's parent is whichever window is active, so it may have none.
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                     QFile::decodeName(request.initial_directory.c_str()));
  dialog.setObjectName("FileDialog");
  dialog.setNameFilters(QtNameFilters(request.filter));
  dialog.setDefaultSuffix(QString::fromStdString(request.default_extension));
  switch (request.kind) {
    case FileDialogRequest::Kind::kOpen:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogRequest::Kind::kSave:
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      dialog.setFileMode(QFileDialog::AnyFile);
      // Asking before an existing file is overwritten is switched on explicitly.
      dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
      break;
    case FileDialogRequest::Kind::kFolder:
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      dialog.setFileMode(QFileDialog::Directory);
      dialog.setOption(QFileDialog::ShowDirsOnly);
      break;
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // The chosen name goes back through the local file-name encoding, the reverse of the decodeName
  // used for the initial directory.
  return std::filesystem::path(QFile::encodeName(chosen.front()).toStdString());
}

}  // namespace vexlo
