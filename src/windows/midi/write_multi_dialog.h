#pragma once

#include <QDialog>

#include "session/session.h"
#include "windows/session_window.h"

class QComboBox;
class QLineEdit;

namespace vexlo {

// The write-multi dialog "writemlt": the multi under edit under a new name
// into a chosen location of the instrument's multi bank and of the working
// multi bank. Modal; each opening shows the current multi afresh.
class WriteMultiDialog : public QDialog, public SessionWindow {
  Q_OBJECT
 public:
  explicit WriteMultiDialog(Session& session, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();
  void Write();

  QLineEdit* name_;
  QComboBox* combo1_;
};

}  // namespace vexlo
