#pragma once

#include <QDialog>

#include "session/session.h"
#include "windows/session_window.h"

class QComboBox;
class QLineEdit;

namespace vexlo {

// The write-sound dialog "writesnd": the sound under edit of CurrentInstrument
// under a new name into a chosen bank location of the instrument and of the
// working bank. Modal; each opening shows the sound under edit and the
// current location afresh.
class WriteSoundDialog : public QDialog, public SessionWindow {
  Q_OBJECT
 public:
  explicit WriteSoundDialog(Session& session, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Refresh();
  // The 128 locations of `bank`: "A001  name".
  void FillLocations(int bank);
  void Write();

  QLineEdit* sper_;
  QComboBox* combo2_;
  QComboBox* combo1_;
};

}  // namespace vexlo
