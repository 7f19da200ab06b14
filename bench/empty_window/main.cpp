// The yardstick for the program's start-up: an empty Qt window started,
// shown, pictured with --screenshot FILE and closed the way the program is.
// With --with-text it shows one line of text, so it also pays for starting
// the font system, as any window with a word in it does.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Pictures the window once it is first exposed, as the program does: before
// that there is nothing painted to copy.
class PictureWhenExposed : public QObject {
 public:
  PictureWhenExposed(QWidget& window, QString file) : window_(window), file_(std::move(file)) {
    window.windowHandle()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        const bool saved = window_.screen()->grabWindow(window_.winId()).save(file_);
        QApplication::exit(saved ? 0 : 1);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget& window_;
  QString file_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  const qsizetype at = arguments.indexOf("--screenshot");
  const QString picture = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();
  QWidget window;
  window.resize(838, 601);
  if (arguments.contains("--with-text")) new QLabel("Version 1.0.0", &window);
  window.winId();
  if (picture.isEmpty()) {
    QTimer::singleShot(0, &app, [] { QApplication::exit(0); });
  } else {
    new PictureWhenExposed(window, picture);
  }
  window.show();
  return QApplication::exec();
}
