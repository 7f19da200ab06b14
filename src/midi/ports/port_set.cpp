#include "midi/ports/port_set.h"

namespace vexlo {

namespace {

bool InList(int index, const std::vector<std::string>& list) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// An instrument port whose saved entry is not in its list falls back to entry 0.
int ChooseOrDefault(const std::vector<std::string>& list, int& saved, const char* tag, const char* text,
                    std::vector<std::string>& messages) {
  if (InList(saved, list)) return saved;
  messages.push_back(std::string(tag) + kLineBreak + text + (list.empty() ? std::string() : list.front()));
  saved = 0;
  return list.empty() ? -1 : 0;
}

}  // namespace

DeviceChoice ChooseDevices(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs,
                           Settings& settings) {
  DeviceChoice choice;
  choice.input_entry = ChooseOrDefault(inputs, settings.midi_in_port, kInputTag, kMidiInDefault, choice.messages);
  if (InList(settings.keyboard_in_port, inputs)) {
    choice.keyboard_entry = settings.keyboard_in_port;
  } else {
    settings.keyboard_remap_active = 0;
  }
  choice.output_entry = ChooseOrDefault(outputs, settings.midi_out_port, kOutputTag, kMidiOutDefault, choice.messages);
  return choice;
}

PortSet::PortSet(MidiOutput& output, MidiInput& input, MidiInput& keyboard, MessageSink& sink, UiPoster post)
    : output_(output), input_(input), keyboard_(keyboard), sink_(sink) {
  // The handlers hold the sink, the poster and the count, not this object.
  auto handler = [&sink, post](const char* tag, std::shared_ptr<std::atomic<unsigned>> count = {}) {
    return [&sink, post, tag, count](const std::string& text) {
      if (count) ++*count;
      std::function<void()> show = [&sink, message = std::string(tag) + kLineBreak + text] {
        sink.ShowMessage(message);
      };
      if (post) {
        post(std::move(show));
      } else {
        show();
      }
    };
  };
  output_.SetErrorHandler(handler(kOutputTag, output_errors_));
  input_.SetErrorHandler(handler(kInputTag));
  keyboard_.SetErrorHandler(handler(kKeyboardTag));
}

DeviceLists PortSet::ListDevices() {
  // A port that failed since it was opened (its MIDI system went away) is
  // closed first: that system's new port objects wait until no old one is left.
  if (!input_.IsOpen()) input_.Close();
  if (!keyboard_.IsOpen()) keyboard_.Close();
  if (!output_.IsOpen()) output_.Close();
  DeviceLists lists;
  lists.outputs = output_.ListDevices();
  lists.inputs = input_.ListDevices();
  keyboard_.ListDevices();
  return lists;
}

DeviceLists PortSet::Start(Settings& settings) {
  DeviceLists lists = ListDevices();
  lists.choice = ChooseDevices(lists.inputs, lists.outputs, settings);
  for (const std::string& message : lists.choice.messages) sink_.ShowMessage(message);
  Open(settings);
  return lists;
}

void PortSet::Open(Settings& settings) {
  Close();
  std::string error;
  if (!input_.Open(settings.midi_in_port, error)) Show(kInputTag, kInterfaceNotSet);
  if (settings.keyboard_remap_active != 0 && settings.keyboard_in_port != settings.midi_in_port) {
    if (!keyboard_.Open(settings.keyboard_in_port, error)) Show(kKeyboardTag, kInterfaceNotSet);
  } else {
    settings.keyboard_remap_active = 0;
  }
  // MidiOutPort is the entry of the output list as shown; whatever stands
  // first there (the simulated instrument, with the device catalog) is the
  // default output.
  if (!output_.Open(settings.midi_out_port, error)) Show(kOutputTag, kInterfaceNotSet);
}

void PortSet::Close() {
  input_.Close();
  keyboard_.Close();
  output_.Close();
}

void PortSet::Show(const char* tag, const std::string& text) {
  sink_.ShowMessage(std::string(tag) + kLineBreak + text);
}

}  // namespace vexlo
