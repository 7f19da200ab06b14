// The yardstick for the program's start-up: an empty Qt window started,
// shown, pictured with --screenshot FILE and closed the way the program is.
// With --with-text it shows one line of text, so it also pays for starting
// the font system, as any window with a word in it does.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const qsizetype at = arguments.indexOf("--screenshot");
  const QString picture = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
  QWidget window;
  window.resize(838, 601);
  if (arguments.contains("--with-text")) new QLabel("Version 1.0.0", &window);
  window.show();
  QTimer::singleShot(0, &window, [&window, &picture] {
    const bool saved = picture.isEmpty() || window.screen()->grabWindow(window.winId()).save(picture);
    QApplication::exit(saved ? 0 : 1);
  });
  return QApplication::exec();
}
