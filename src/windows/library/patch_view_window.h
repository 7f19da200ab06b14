#pragma once

#include <memory>

#include <QMainWindow>

#include "library/patch_name_export.h"
#include "session/session.h"
#include "windows/session_window.h"

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace vexlo {

// Lists the names of the working banks as text, prints them, and exports
// them as a Cubase patch-name script or a Cakewalk instrument definition file.
class PatchViewWindow : public QMainWindow, public SessionWindow {
  Q_OBJECT

 public:
  explicit PatchViewWindow(Session& session, QWidget* parent = nullptr);
  // Out of line: the printer is complete only there.
  ~PatchViewWindow() override;

  void Refresh() override;

  QPlainTextEdit* Text() const { return text_; }
  // Text1's text on `printer`, in Text1's font name, size and boldness.
  void PrintOn(QPrinter& printer) const;

 protected:

 private:
  // The stored export paths as the buttons' tool tips.
  void ShowPaths();
  void ListBank(int bank);
  void ListMultis();
  // The menu command (`ask` true) or the button (stored path, else the command).
  void Export(PatchNameFormat format, bool ask);
  void ShowText(const Bytes& latin1);
  void ChooseFont();
  void PrintSetup();
  void Print();

  QPlainTextEdit* text_ = nullptr;
  QPushButton* cubase_ = nullptr;
  QPushButton* cakewalk_ = nullptr;
  std::unique_ptr<QPrinter> printer_;
  bool shown_ = false;
};

}  // namespace vexlo
