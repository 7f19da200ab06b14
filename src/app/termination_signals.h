#pragma once

#include <QObject>

class QSocketNotifier;

namespace vexlo {

// Turns SIGINT, SIGTERM, SIGHUP and SIGQUIT into a signal on the user-interface thread, so the
// program closes through its normal shutdown. The handler only writes one
// byte to a socket pair; the notifier reads it in the event loop.
class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  explicit TerminationSignals(QObject* parent = nullptr);
  ~TerminationSignals() override;

  // False when the handlers could not be installed.
  bool Installed() const { return notifier_ != nullptr; }

 signals:
  void Received();

 private:
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vexlo
