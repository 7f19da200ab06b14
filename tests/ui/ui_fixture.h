#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include "midi/ports/virtual_cable.h"
#include "session/session.h"
#include "sim/simulated_device.h"
#include "support/losing_output.h"
#include "support/recording_sink.h"
#include "support/scripted_dialogs.h"

namespace vexlo::test {

// Forwards to the cable and keeps every message that reached the port.
class TapOutput : public MidiOutput {
 public:
  explicit TapOutput(MidiOutput& inner) : inner_(inner) {}
  std::vector<std::string> ListDevices() override { return inner_.ListDevices(); }
  bool Open(int index, std::string& error) override { return inner_.Open(index, error); }
  void Close() override { inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void SendSysex(const Bytes& m) override {
    Record(m);
    inner_.SendSysex(m);
  }
  void SendChannel(int s, int d1, int d2) override {
    inner_.SendChannel(s, d1, d2);
    Record(inner_.LastMessage());
  }
  const Bytes& LastMessage() const override { return inner_.LastMessage(); }

  std::vector<Bytes> Sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    sent_.clear();
  }

 private:
  void Record(const Bytes& m) {
    std::lock_guard lock(mutex_);
    sent_.push_back(m);
  }
  MidiOutput& inner_;
  mutable std::mutex mutex_;
  std::vector<Bytes> sent_;
};

// The program's services wired to the in-process simulated instrument, with
// the working data in a temporary folder. Windows under test take Context().
class UiFixture {
 public:
  UiFixture() {
    workspace.data_dir = std::filesystem::path(data_dir.path().toStdString());
    workspace.work_dir = workspace.data_dir;
    ports.Start(workspace.settings);
  }

  Session& Context() { return session; }
  SimInstrument& Sim() { return device.Instrument(); }
  // Lets queued input reach the handlers.
  static void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QTemporaryDir data_dir;
  VirtualCable cable{"Simulated MicroWave XT"};
  VirtualCable keyboard_cable{"Simulated MicroWave XT"};
  SimulatedDevice device{cable};
  // What the program sent is tapped before the connection loses any of it.
  LosingOutput connection{cable.ProgramOut()};
  TapOutput output{connection};
  RecordingSink messages;
  ScriptedDialogs dialogs;
  Session session{output, cable.ProgramIn(), keyboard_cable.ProgramIn(), messages, dialogs};
  // The session's parts by the names the tests use.
  Workspace& workspace = session.workspace;
  ObserverList& observers = session.observers;
  PortSet& ports = session.ports;
  IncomingHandler& incoming = session.incoming;
  EditPath& edit_path = session.edit_path;
  ControllerToSlider& slider = session.slider;
  KeyboardRouter& keyboard = session.keyboard;
  ConfigFile& config = session.config;
};

}  // namespace vexlo::test
