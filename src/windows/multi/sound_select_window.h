#pragma once

#include <array>

#include <QWidget>

#include "session/session.h"
#include "windows/session_window.h"

class QLabel;
class QListWidget;

namespace vexlo {

// "Sound Select": the sounds of bank A and bank B in two lists; clicking one
// gives it to the current instrument of the multi (bank, then sound number,
// through the edit path's multi route).
class SoundSelectWindow : public QWidget, public SessionWindow {
  Q_OBJECT

 public:
  explicit SoundSelectWindow(Session& session, QWidget* parent = nullptr);

  void Refresh() override;

  QListWidget* List(int bank) const { return lists_[bank]; }

  // WorkspaceObserver
  void SoundStored(const StoredSound& stored) override;
  void BanksInstalled() override;

 protected:

 private:
  void Fill();
  void ShowEntry(int bank, int sound);
  // Both selections cleared, the current instrument's sound selected; nothing is sent.
  void SelectInstrumentSound();
  void Chosen(int bank, int sound);

  Workspace& ws_;
  QLabel* instrument_ = nullptr;
  std::array<QListWidget*, kBankCount> lists_{};
};

}  // namespace vexlo
