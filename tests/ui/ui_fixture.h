#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include "app/app_context.h"
#include "app/midi_bridge.h"
#include "library/working_banks.h"
#include "midi/edit_path.h"
#include "midi/incoming_handler.h"
#include "midi/observer_list.h"
#include "midi/ports/port_set.h"
#include "midi/ports/virtual_cable.h"
#include "sim/simulated_device.h"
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

class NullWaves : public WaveDumpSink {
 public:
  void OnWaveDump(const Bytes&) override {}
  void OnWavetableDump(const Bytes&) override {}
};

// The program's services wired to the in-process simulated instrument, with
// the working data in a temporary folder. Windows under test take Context().
class UiFixture {
 public:
  UiFixture() {
    workspace.data_dir = std::filesystem::path(data_dir.path().toStdString());
    workspace.work_dir = workspace.data_dir;
    ports.Start(workspace.settings);
    ConnectInput(cable.ProgramIn(), &receiver, [this](const std::vector<Bytes>& m) { incoming.HandleSysex(m); });
  }

  AppContext& Context() { return context; }
  SimInstrument& Sim() { return device.Instrument(); }
  // Lets queued input reach the handlers.
  static void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  QTemporaryDir data_dir;
  Workspace workspace;
  VirtualCable cable{"Simulated MicroWave XT"};
  VirtualCable keyboard_cable{"Simulated MicroWave XT"};
  SimulatedDevice device{cable};
  TapOutput output{cable.ProgramOut()};
  RecordingSink messages;
  ScriptedDialogs dialogs;
  NullWaves waves;
  ObserverList observers;
  PortSet ports{output, cable.ProgramIn(), keyboard_cable.ProgramIn(), messages};
  WorkingBankDumps bank_dumps{workspace, observers};
  IncomingHandler incoming{workspace, observers, bank_dumps, waves};
  EditPath edit_path{workspace, output, observers};
  ControllerToSlider slider{workspace, observers};
  KeyboardRouter keyboard{workspace, observers, output, slider};
  ConfigFile config;
  QObject receiver;
  AppContext context{workspace, ports, edit_path, incoming, observers, messages, dialogs, keyboard, config};
};

}  // namespace vexlo::test
