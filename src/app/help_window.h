#pragma once

#include <QWidget>

class QTextBrowser;

namespace vexlo {

// The help pages compiled into the program, in a browser window that keeps
// its place between showings.
class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kContents = 0;
  static constexpr int kGettingStarted = 1;
  static constexpr int kKeyboardAssignment = 3;

  explicit HelpWindow(QWidget* parent = nullptr);

  // Turns to the page of a topic; an unknown topic turns to the contents.
  void SetTopic(int topic);

 private:
  QTextBrowser* browser_;
};

}  // namespace vexlo
