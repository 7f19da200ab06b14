#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "midi/ports/rtmidi_devices.h"
#include "midi/ports/rtmidi_input.h"
#include "midi/ports/rtmidi_output.h"
#include "sim/midi_flood.h"
#include "support/bytes_of.h"

namespace vexlo {
namespace {

// Whether jack_lsp finds a JACK server; empty when jack_lsp cannot run.
std::optional<bool> JackLspFindsServer() {
  setenv("JACK_NO_START_SERVER", "1", 1);
  const int status = std::system("jack_lsp >/dev/null 2>&1");
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) == 127) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

// Everything written to file descriptor 2 while alive: libjack and ALSA print
// with fprintf, RtMidi with std::cerr, all below any stream redirection.
class StderrCapture {
 public:
  StderrCapture() : file_(std::tmpfile()), saved_(dup(2)) {
    std::fflush(stderr);
    dup2(fileno(file_), 2);
  }
  ~StderrCapture() {
    Restore();
    std::fclose(file_);
  }
  std::string Text() {
    Restore();
    std::string text;
    std::rewind(file_);
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file_)) text.append(buffer, n);
    return text;
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::cerr.flush();
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

TEST(PortsRtMidi, NamesArePrefixedOnlyWhereTheyRepeatAcrossSystems) {
  using rtmidi::ListedPort;
  const std::vector<ListedPort> ports{
      {RtMidi::LINUX_ALSA, "Synth"}, {RtMidi::LINUX_ALSA, "Keys"}, {RtMidi::UNIX_JACK, "Synth"},
      {RtMidi::UNIX_JACK, "a2j:Out"}, {RtMidi::UNIX_JACK, "a2j:Out"}};
  const std::vector<std::string> expected{RtMidi::getApiDisplayName(RtMidi::LINUX_ALSA) + ": Synth", "Keys",
                                          RtMidi::getApiDisplayName(RtMidi::UNIX_JACK) + ": Synth", "a2j:Out",
                                          "a2j:Out #2"};
  EXPECT_EQ(rtmidi::ShownNames(ports), expected);
}

TEST(PortsRtMidi, VirtualPortsPreferJack) {
  const auto apis = rtmidi::VirtualApis("");
  ASSERT_FALSE(apis.empty());
  if (apis.size() == 2) {
    EXPECT_EQ(apis.front(), RtMidi::UNIX_JACK);
  }
  EXPECT_EQ(rtmidi::VirtualApis("alsa"), std::vector<RtMidi::Api>{RtMidi::LINUX_ALSA});
  EXPECT_TRUE(rtmidi::ListedApis("no such system").empty());
}

TEST(PortsRtMidi, OpeningWhatIsNotThereFailsWithAText) {
  RtMidiOutput out("vexlo-test-out");
  RtMidiInput in("vexlo-test-in");
  const int outputs = static_cast<int>(out.ListDevices().size());
  const int inputs = static_cast<int>(in.ListDevices().size());
  for (int index : {-1, outputs}) {
    std::string error;
    EXPECT_FALSE(out.Open(index, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(out.IsOpen());
  }
  for (int index : {-1, inputs}) {
    std::string error;
    EXPECT_FALSE(in.Open(index, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(in.IsOpen());
  }
  // Sending on a closed output goes nowhere, but is still the last message.
  out.SendChannel(0xC0, 3, 0);
  EXPECT_EQ(out.LastMessage(), (Bytes{"\xC0\x03", 2}));

  RtMidiOutput unknown("vexlo-test-out", "no such system");
  std::string error;
  EXPECT_TRUE(unknown.ListDevices().empty());
  EXPECT_FALSE(unknown.OpenVirtual("port", error));
  EXPECT_FALSE(error.empty());
}

TEST(PortsRtMidi, JackProbeAgreesWithJackLsp) {
  const std::optional<bool> server = JackLspFindsServer();
  if (!server) GTEST_SKIP() << "jack_lsp cannot run";
  EXPECT_EQ(rtmidi::ApiPresent(RtMidi::UNIX_JACK), *server);
}

// A machine without a JACK server or an ALSA sequencer is normal: the ports
// then list what there is and say nothing.
TEST(PortsRtMidi, MissingMidiSystemsPrintNothing) {
  if (JackLspFindsServer().value_or(false)) GTEST_SKIP() << "a JACK server runs";
  const bool alsa = rtmidi::ApiPresent(RtMidi::LINUX_ALSA);
  StderrCapture capture;
  std::vector<std::string> outputs;
  std::vector<std::string> inputs;
  std::string open_error;
  std::string virtual_error;
  bool opened_virtual = false;
  {
    RtMidiOutput out("vexlo-quiet");
    RtMidiInput in("vexlo-quiet");
    outputs = out.ListDevices();
    inputs = in.ListDevices();
    out.Open(static_cast<int>(outputs.size()), open_error);
    opened_virtual = in.OpenVirtual("in", virtual_error);
    RtMidiOutput jack_only("vexlo-quiet", "jack");
    EXPECT_TRUE(jack_only.ListDevices().empty());
  }
  EXPECT_EQ(capture.Text(), "");
  EXPECT_FALSE(open_error.empty());
  if (!alsa) {
    EXPECT_TRUE(outputs.empty());
    EXPECT_TRUE(inputs.empty());
    EXPECT_FALSE(opened_virtual);
    EXPECT_EQ(virtual_error, "no MIDI system: start a JACK server or load the ALSA sequencer");
  }
}

// Across a real MIDI system when one runs (JACK, or ALSA): a bank dump between
// channel messages arrives whole and in order. Skipped where none runs.
TEST(PortsRtMidi, BankDumpCrossesTheMidiSystemWhole) {
  // Declared before the input, whose thread fills them until it is gone.
  std::mutex mutex;
  std::condition_variable posted;
  std::vector<Bytes> received;

  const std::string client = "vexlo-ports-" + std::to_string(getpid());
  RtMidiInput in(client);
  in.SetNotifier([&] {
    std::lock_guard lock(mutex);
    for (Bytes& m : in.Drain()) received.push_back(std::move(m));
    posted.notify_one();
  });
  std::string error;
  if (!in.OpenVirtual("in", error)) GTEST_SKIP() << error;

  RtMidiOutput out("vexlo-ports-sender");
  const auto names = out.ListDevices();
  int entry = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find(client) != std::string::npos) entry = static_cast<int>(i);
  ASSERT_GE(entry, 0) << "own virtual port not listed";
  ASSERT_TRUE(out.Open(entry, error)) << error;

  Bytes dump(65545, '\0');
  dump.front() = static_cast<char>(0xF0);
  for (std::size_t i = 1; i + 1 < dump.size(); ++i) dump[i] = static_cast<char>(i % 128);
  dump.back() = static_cast<char>(0xF7);
  out.SendChannel(0xC0, 5, 0);
  out.SendSysex(dump);
  out.SendChannel(0x90, 60, 100);
  out.Close();  // lets everything go out first

  const std::vector<Bytes> expected{Bytes{"\xC0\x05", 2}, dump, Bytes{"\x90\x3C\x64", 3}};
  std::unique_lock lock(mutex);
  posted.wait_for(lock, std::chrono::seconds(10), [&] { return received.size() >= expected.size(); });
  ASSERT_EQ(received.size(), expected.size());
  EXPECT_EQ(received[0], expected[0]);
  EXPECT_TRUE(received[1] == dump) << "dump of " << received[1].size() << " bytes differs";
  EXPECT_EQ(received[2], expected[2]);
}

// A keyboard controller over JACK whose SysEx lacks its end: the notes after
// it pass at once, and real-time bytes pass in the middle of a SysEx without
// ending it. Skipped without a JACK server.
TEST(PortsRtMidi, OverJackNotesAfterAnUnendedSysExPassAtOnce) {
  if (!JackLspFindsServer().value_or(false)) GTEST_SKIP() << "no JACK server runs";
  using test::BytesOf;
  std::mutex mutex;
  std::condition_variable posted;
  std::vector<Bytes> received;

  const std::string client = "vexlo-keys-" + std::to_string(getpid());
  MidiFlood keys;
  std::string error;
  ASSERT_TRUE(keys.Open(client, "Keys", error)) << error;
  RtMidiInput in("vexlo-ports-in", "jack");
  in.SetNotifier([&] {
    std::lock_guard lock(mutex);
    for (Bytes& m : in.Drain()) received.push_back(std::move(m));
    posted.notify_one();
  });
  const auto names = in.ListDevices();
  int entry = -1;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i].find(client) != std::string::npos) entry = static_cast<int>(i);
  ASSERT_GE(entry, 0) << "the keyboard's port is not listed";
  ASSERT_TRUE(in.Open(entry, error)) << error;
  // What arrived once `count` messages have (or ten seconds passed).
  const auto arrived = [&](std::size_t count) {
    std::unique_lock lock(mutex);
    posted.wait_for(lock, std::chrono::seconds(10), [&] { return received.size() >= count; });
    return received;
  };

  const Bytes note_on = BytesOf({0x90, 60, 100});
  const Bytes note_off = BytesOf({0x80, 60, 0});
  keys.Send(BytesOf({0xF0, 0x43, 0x10, 0x4C}));
  keys.Send(note_on);
  EXPECT_EQ(arrived(1), std::vector<Bytes>{note_on});
  keys.Send(note_off);
  EXPECT_EQ(arrived(2), (std::vector<Bytes>{note_on, note_off}));

  const Bytes start = BytesOf({0xFA});
  keys.Send(BytesOf({0xF0, 0x3E, 0x0E}));
  keys.Send(start);
  EXPECT_EQ(arrived(3).back(), start) << "the real-time byte waited for the end of the SysEx";
  keys.Send(BytesOf({0x00, 0xF7}));
  EXPECT_EQ(arrived(4).back(), BytesOf({0xF0, 0x3E, 0x0E, 0x00, 0xF7}));
  EXPECT_EQ(in.TakeDrops().unfinished_sysex, 1u);
}

}  // namespace
}  // namespace vexlo
