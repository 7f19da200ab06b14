/*
 * Tests PortSet, which closes the instrument input, the keyboard input and the output and then
 * opens them from Settings, reports each failure through a MessageSink, and shows error events
 * directly or through a poster. Also tests ChooseDevices, which checks saved port indexes against
 * the device lists and corrects the settings, and the composite ports, which list a VirtualCable's
 * simulated instrument as entry 0 ahead of a real backend's devices. The fake ports have fixed
 * device lists, fail to open any index in `broken`, and write each open and close to one shared
 * PortLog, so the order across all ports can be checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/message_sink.h"
#include "core/settings.h"
#include "midi/ports/composite_ports.h"
#include "midi/ports/port_set.h"
#include "midi/ports/recording_output.h"
#include "midi/ports/virtual_cable.h"

namespace vexlo {
namespace {

struct RecordingSink : MessageSink {
  // Keeps every text shown, in order, so tests can compare exactly which messages appeared.
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

// Ports with a given device list; entries in `broken` fail to open. Every
// open and close is written to a shared log.
struct PortLog {
  // One entry per Open or Close call, in call order, shared by all fakes of a test.
  std::vector<std::string> events;
};

class FakeInput : public MidiInput {
 public:
  // Holds the log by reference, so the log must outlive the port; the fixture declares it first
  // for that reason.
  FakeInput(std::string name, std::vector<std::string> devices, PortLog& log)
      : name_(std::move(name)), devices_(std::move(devices)), log_(log) {}
  std::vector<std::string> ListDevices() override { return devices_; }
  // The attempt is logged even when it fails; it succeeds only for an index inside the list that
  // is not in `broken`, so a negative or too-large index also fails with the text "cannot".
  bool Open(int index, std::string& error) override {
    log_.events.push_back(name_ + " open " + std::to_string(index));
    open_ = index >= 0 && index < static_cast<int>(devices_.size()) && broken.count(index) == 0;
    if (!open_) error = "cannot";
    return open_;
  }
  void Close() override {
    log_.events.push_back(name_ + " close");
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool IsEnabled() const override { return enabled_; }
  // These fakes never deliver input, so draining always yields nothing.
  std::vector<Bytes> Drain() override { return {}; }
  // Makes the protected error report reachable, so a test can fire an error event as a device
  // would.
  void RaiseError(const std::string& text) { ReportError(text); }

  std::set<int> broken;

 private:
  std::string name_;
  std::vector<std::string> devices_;
  PortLog& log_;
  bool open_ = false;
  bool enabled_ = true;
};

// Built on RecordingOutput, so tests can read what was sent through Messages(); opening and
// closing behave as in FakeInput but log under "out".
class FakeOutput : public RecordingOutput {
 public:
  FakeOutput(std::vector<std::string> devices, PortLog& log) : devices_(std::move(devices)), log_(log) {}
  std::vector<std::string> ListDevices() override { return devices_; }
  bool Open(int index, std::string& error) override {
    log_.events.push_back("out open " + std::to_string(index));
    open_ = index >= 0 && index < static_cast<int>(devices_.size()) && broken.count(index) == 0;
    if (!open_) error = "cannot";
    return open_;
  }
  void Close() override {
    log_.events.push_back("out close");
    open_ = false;
  }
  bool IsOpen() const override { return open_; }
  void RaiseError(const std::string& text) { ReportError(text); }

  std::set<int> broken;

 private:
  std::vector<std::string> devices_;
  PortLog& log_;
  bool open_ = false;
};

class PortsPortSet : public ::testing::Test {
 protected:
  PortLog log;
  // Three output devices and two input devices; the keyboard sees the same two inputs as the
  // instrument input.
  FakeOutput out{{"Out A", "Out B", "Out C"}, log};
  FakeInput in{"in", {"In A", "In B"}, log};
  FakeInput keyboard{"kbd", {"In A", "In B"}, log};
  RecordingSink sink;
  // Built last, from references to the fakes and the sink declared above it.
  PortSet ports{out, in, keyboard, sink};
};

// Open first closes all three ports in the order in, keyboard, out, then opens them in the same
// order; the keyboard is opened because Activate is set and its port differs from the instrument
// input.
TEST_F(PortsPortSet, OpensInstrumentInputKeyboardAndOutputAfterClosingAll) {
  Settings settings;
  settings.midi_in_port = 1;
  settings.keyboard_in_port = 0;
  settings.keyboard_remap_active = 1;
  settings.midi_out_port = 2;
  ports.Open(settings);
  EXPECT_EQ(log.events, (std::vector<std::string>{"in close", "kbd close", "out close", "in open 1", "kbd open 0",
                                                  "out open 2"}));
  EXPECT_TRUE(in.IsOpen());
  EXPECT_TRUE(keyboard.IsOpen());
  EXPECT_TRUE(out.IsOpen());
  EXPECT_EQ(settings.keyboard_remap_active, 1);
  EXPECT_TRUE(sink.shown.empty());

  log.events.clear();
  ports.Close();
  EXPECT_EQ(log.events, (std::vector<std::string>{"in close", "kbd close", "out close"}));
}

// When the keyboard would share the instrument's input it is not opened, and Activate is cleared
// in the settings; the output here keeps its default index and opens entry 0.
TEST_F(PortsPortSet, KeyboardOnTheInstrumentInputIsNotOpenedAndActivateIsCleared) {
  Settings settings;
  settings.midi_in_port = 1;
  settings.keyboard_in_port = 1;
  settings.keyboard_remap_active = 1;
  ports.Open(settings);
  EXPECT_EQ(log.events, (std::vector<std::string>{"in close", "kbd close", "out close", "in open 1", "out open 0"}));
  EXPECT_EQ(settings.keyboard_remap_active, 0);

  // Without "Activate" the keyboard input stays closed as well.
  log.events.clear();
  settings.keyboard_in_port = 0;
  ports.Open(settings);
  EXPECT_FALSE(keyboard.IsOpen());
  EXPECT_EQ(settings.keyboard_remap_active, 0);
}

// A port that fails shows one message tagged with that port and does not stop the others from
// opening.
TEST_F(PortsPortSet, APortThatFailsIsReportedAndTheOthersGoOn) {
  Settings settings;
  settings.midi_in_port = 0;
  settings.keyboard_in_port = 1;
  settings.keyboard_remap_active = 1;
  settings.midi_out_port = 1;
  in.broken = {0};
  ports.Open(settings);
  EXPECT_EQ(sink.shown, std::vector<std::string>{"MIDI IN - MW Sysex\r\nInterface could not be set!"});
  EXPECT_FALSE(in.IsOpen());
  EXPECT_TRUE(keyboard.IsOpen());
  EXPECT_TRUE(out.IsOpen());

  sink.shown.clear();
  in.broken.clear();
  keyboard.broken = {1};
  out.broken = {1};
  // Both failures are reported, keyboard before output, following the open order; unlike the
  // shared-port case, a keyboard that fails to open keeps Activate set.
  ports.Open(settings);
  EXPECT_EQ(sink.shown, (std::vector<std::string>{"MIDI IN - Keyboard Contr.\r\nInterface could not be set!",
                                                  "MIDI OUT - MW Sysex\r\nInterface could not be set!"}));
  EXPECT_TRUE(in.IsOpen());
  EXPECT_EQ(settings.keyboard_remap_active, 1);
}

TEST_F(PortsPortSet, ErrorEventsShowTagAndTextThroughThePoster) {
  std::vector<std::function<void()>> posted;
  // Given a poster, PortSet hands each error to it as a task instead of showing it, so the text
  // reaches the sink only when the task is run.
  PortSet posting{out, in, keyboard, sink, [&posted](std::function<void()> task) { posted.push_back(task); }};
  out.RaiseError("device gone");
  keyboard.RaiseError("overrun");
  EXPECT_TRUE(sink.shown.empty());  // nothing shown off the user-interface thread
  for (auto& task : posted) task();
  // Each shown error is the port's tag, CR LF, then the device's text.
  EXPECT_EQ(sink.shown, (std::vector<std::string>{"MIDI OUT - MW Sysex\r\ndevice gone",
                                                  "MIDI IN - Keyboard Contr.\r\noverrun"}));
}

// A saved setup (ports and Activate), the device lists, then the expected list entries, the
// settings saved back, and the messages shown.
struct ChooseCase {
  const char* name;
  int in_port, keyboard_port, out_port, active;
  std::vector<std::string> inputs, outputs;
  int in_entry, keyboard_entry, out_entry;
  int saved_in, saved_out, saved_active;
  std::vector<std::string> messages;
};

TEST(PortsChooseDevices, SavedChoicesAgainstTheLists) {
  const std::vector<std::string> two_in{"In A", "In B"};
  const std::vector<std::string> three_out{"Out A", "Out B", "Out C"};
  // For example, a saved input 5 with two inputs falls back to entry 0 and saves 0 with a message
  // naming "In A", while a keyboard index of 2 gives entry -1 and clears Activate without a
  // message. With no devices every entry is -1 and the messages name an empty device.
  const ChooseCase cases[] = {
      {"all in their lists", 1, 0, 2, 1, two_in, three_out, 1, 0, 2, 1, 2, 1, {}},
      {"saved input 5 of two", 5, 0, 0, 1, two_in, three_out, 0, 0, 0, 0, 0, 1,
       {"MIDI IN - MW Sysex\r\nMidi IN Interface not set! Default to In A"}},
      {"keyboard beyond the list clears Activate quietly", 0, 2, 0, 1, two_in, three_out, 0, -1, 0, 0, 0, 0, {}},
      {"negative keyboard entry", 0, -1, 0, 1, two_in, three_out, 0, -1, 0, 0, 0, 0, {}},
      {"output beyond the list", 0, 0, 3, 0, two_in, three_out, 0, 0, 0, 0, 0, 0,
       {"MIDI OUT - MW Sysex\r\nMidi OUT Interface not set! Default to Out A"}},
      {"no devices at all", 0, 0, 0, 1, {}, {}, -1, -1, -1, 0, 0, 0,
       {"MIDI IN - MW Sysex\r\nMidi IN Interface not set! Default to ",
        "MIDI OUT - MW Sysex\r\nMidi OUT Interface not set! Default to "}},
  };
  for (const ChooseCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings settings;
    settings.midi_in_port = c.in_port;
    settings.keyboard_in_port = c.keyboard_port;
    settings.midi_out_port = c.out_port;
    settings.keyboard_remap_active = c.active;
    const DeviceChoice choice = ChooseDevices(c.inputs, c.outputs, settings);
    EXPECT_EQ(choice.input_entry, c.in_entry);
    EXPECT_EQ(choice.keyboard_entry, c.keyboard_entry);
    EXPECT_EQ(choice.output_entry, c.out_entry);
    EXPECT_EQ(choice.messages, c.messages);
    EXPECT_EQ(settings.midi_in_port, c.saved_in);
    EXPECT_EQ(settings.midi_out_port, c.saved_out);
    EXPECT_EQ(settings.keyboard_remap_active, c.saved_active);
    EXPECT_EQ(settings.keyboard_in_port, c.keyboard_port);  // kept for the next run
  }
}

// Start lists the devices, chooses entries and opens the ports, so the message for input 5 is
// shown once, index 0 is saved back, and the output is the last port opened.
TEST_F(PortsPortSet, StartWithSavedInputFiveShowsTheMessageOnceAndUsesEntryZero) {
  Settings settings;
  settings.midi_in_port = 5;
  const DeviceLists lists = ports.Start(settings);
  EXPECT_EQ(lists.inputs, (std::vector<std::string>{"In A", "In B"}));
  EXPECT_EQ(lists.outputs, (std::vector<std::string>{"Out A", "Out B", "Out C"}));
  EXPECT_EQ(sink.shown, std::vector<std::string>{"MIDI IN - MW Sysex\r\nMidi IN Interface not set! Default to In A"});
  EXPECT_EQ(settings.midi_in_port, 0);
  EXPECT_TRUE(in.IsOpen());
  EXPECT_EQ(log.events.back(), "out open 0");
}

// The simulated instrument as entry 0 of every list, the other devices after it.
TEST(PortsComposite, SimulatedInstrumentFirstThenTheDevices) {
  // What the program sends through ProgramOut comes out of DeviceIn, and what DeviceOut sends
  // arrives at ProgramIn, as the sends below show.
  VirtualCable cable("Simulated MicroWave XT");
  PortLog log;
  FakeOutput device_out{{"USB MIDI Out"}, log};
  FakeInput device_in{"in", {"USB MIDI In", "Keyboard"}, log};
  // Entries are numbered across the backends in list order, so the cable's single device is entry
  // 0 and each device backend's entries follow it.
  CompositeOutput out({&cable.ProgramOut(), &device_out});
  CompositeInput in({&cable.ProgramIn(), &device_in});
  EXPECT_EQ(out.ListDevices(), (std::vector<std::string>{"Simulated MicroWave XT", "USB MIDI Out"}));
  EXPECT_EQ(in.ListDevices(), (std::vector<std::string>{"Simulated MicroWave XT", "USB MIDI In", "Keyboard"}));

  std::string error;
  // The instrument side of the cable is opened before the program side.
  ASSERT_TRUE(cable.DeviceIn().Open(0, error));
  ASSERT_TRUE(cable.DeviceOut().Open(0, error));
  ASSERT_TRUE(out.Open(0, error));
  ASSERT_TRUE(in.Open(0, error));
  int notified = 0;
  // Called when a message arrives on the open input; the one channel message below gives exactly
  // one call.
  in.SetNotifier([&notified] { ++notified; });
  out.SendSysex(Bytes{"\xF0\x7E\x00\x06\x01\xF7", 6});
  EXPECT_EQ(cable.DeviceIn().Drain(), std::vector<Bytes>{(Bytes{"\xF0\x7E\x00\x06\x01\xF7", 6})});
  cable.DeviceOut().SendChannel(0x90, 60, 100);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(in.Drain(), std::vector<Bytes>{(Bytes{"\x90\x3C\x64", 3})});

  // Entry 2 is the second device of the second backend; the cable closes.
  ASSERT_TRUE(in.Open(2, error));
  // The backend index is the entry minus the entries of the backends before it: 2 − 1 gives device
  // 1.
  EXPECT_EQ(log.events.back(), "in open 1");
  EXPECT_FALSE(cable.ProgramIn().IsOpen());
  EXPECT_TRUE(in.IsOpen());
  ASSERT_TRUE(out.Open(1, error));
  out.SendChannel(0xB0, 7, 90);
  EXPECT_EQ(device_out.Messages(), std::vector<Bytes>{(Bytes{"\xB0\x07\x5A", 3})});
  // The composite output has only entries 0 and 1, so entry 2 fails and leaves no output open,
  // including the one opened before.
  EXPECT_FALSE(out.Open(2, error));
  EXPECT_FALSE(out.IsOpen());

  // Disabling reaches the backend that will be opened later, too.
  in.SetEnabled(false);
  // The cable's input was closed when entry 2 was opened; on reopening it receives the disabled
  // state, so the note is not kept.
  ASSERT_TRUE(in.Open(0, error));
  cable.DeviceOut().SendChannel(0x90, 61, 100);
  EXPECT_TRUE(in.Drain().empty());
}

}  // namespace
}  // namespace vexlo
