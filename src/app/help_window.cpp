/*
 * A separate top-level window shows the help pages built into the program's resources in a text
 * browser. A Contents button returns to the index, and a Back button is enabled only while the
 * browser has history to go back to. SetTopic maps a topic number to its page. The constructor
 * registers the resources before any page is loaded.
 */
#include "app/help_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

// The pages live in a static library, whose resources are registered only on request.
static void RegisterHelpPages() { Q_INIT_RESOURCE(resources); }

namespace vexlo {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  RegisterHelpPages();
  setObjectName("Help");
  setWindowTitle("Vexlo Help");
  resize(620, 560);

  browser_ = new QTextBrowser(this);
  browser_->setObjectName("HelpText");
  browser_->setOpenLinks(true);
  // Lets relative links inside the pages resolve within the :/help resource folder.
  browser_->setSearchPaths({QStringLiteral(":/help")});

  auto* contents = new QPushButton("&Contents", this);
  contents->setObjectName("HelpContents");
  connect(contents, &QPushButton::clicked, this, [this] { SetTopic(kContents); });
  auto* back = new QPushButton("&Back", this);
  back->setObjectName("HelpBack");
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  // The browser reports whether it has history, and a new browser has none, so Back starts
  // disabled.
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  back->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
  SetTopic(kContents);
}

void HelpWindow::SetTopic(int topic) {
  // Any topic other than the two named ones, kContents included, falls back to the contents page.
  const char* page = "qrc:/help/contents.html";
  if (topic == kKeyboardAssignment) page = "qrc:/help/keyboard.html";
  if (topic == kGettingStarted) page = "qrc:/help/getting-started.html";
  browser_->setSource(QUrl(QString::fromLatin1(page)));
}

}  // namespace vexlo
