/*
 * Builds the frameless start-up window: a fixed palette, then a large bold title, a purpose line
 * and the version text stacked in one column. ShowCentred sizes the window to that content before
 * centring it. The timer runs only between StartTimer and StopTimer, and each of its ticks is
 * passed on as Ticked.
 */
#include "app/splash_window.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "core/version.h"

namespace vexlo {

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName("Splash");
  setWindowTitle("Vexlo");
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QColor(0x1f, 0x2a, 0x38));
  colours.setColor(QPalette::WindowText, QColor(0xe8, 0xee, 0xf4));
  setPalette(colours);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 28, 40, 28);
  layout->setSpacing(6);

  auto* name = new QLabel("Vexlo", this);
  name->setObjectName("Title");
  QFont big = name->font();
  // The title is three times the default font's point size.
  big.setPointSizeF(big.pointSizeF() * 3);
  big.setBold(true);
  name->setFont(big);
  name->setAlignment(Qt::AlignCenter);

  auto* purpose = new QLabel("Editor and librarian for the Waldorf MicroWave II / XT", this);
  purpose->setAlignment(Qt::AlignCenter);

  auto* version = new QLabel(QString::fromStdString(VersionText()), this);
  version->setObjectName("Version");
  version->setAlignment(Qt::AlignCenter);

  layout->addWidget(name);
  layout->addWidget(purpose);
  layout->addSpacing(12);
  layout->addWidget(version);

  timer_.setInterval(kTickMilliseconds);
  // The constructor never starts the timer; listeners see only Ticked.
  connect(&timer_, &QTimer::timeout, this, &SplashWindow::Ticked);
}

void SplashWindow::ShowCentred() {
  // Sizing first makes rect() the laid-out size, so that size is what gets centred.
  adjustSize();
  // With no primary screen the window shows wherever the system puts it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect place = rect();
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
  }
  show();
}

}  // namespace vexlo
