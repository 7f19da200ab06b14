#include "midi/keyboard_router.h"

#include <exception>
#include <string>

#include "core/edit_mode.h"
#include "core/texts.h"
#include "multi/multi_record.h"

namespace vexlo {

namespace {

// Program change and channel pressure carry one data byte, the others two.
std::size_t ChannelMessageLength(int status) {
  const int kind = status & 0xF0;
  return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
}

}  // namespace

KeyboardRouter::KeyboardRouter(Workspace& workspace, WorkspaceObserver& observer, MidiOutput& output,
                               ControllerToSlider& slider)
    : workspace_(workspace), observer_(observer), output_(output), slider_(slider) {}

void KeyboardRouter::HandleMessages(const std::vector<Bytes>& drained) {
  bool any_handled = false;
  for (const Bytes& message : drained) {
    // A failure in one message (a port or a window) must not stop the next.
    try {
      if (HandleMessage(message)) any_handled = true;
    } catch (const std::exception&) {
    }
  }
  if (!any_handled) return;
  // Zones are learnt from what the keys send, whatever their channel and
  // wherever it is passed on.
  if ((last_status_ & 0xF0) == 0x90) observer_.KeyboardZoneNote(last_data1_, last_data2_);
  observer_.KeyboardIndicator(last_data2_);
}

bool KeyboardRouter::HandleMessage(const Bytes& message) {
  if (message.empty()) return false;
  const int status = ByteAt(message, 0);
  // System messages have no channel to remap and are not the instrument's business.
  if (status < 0x80 || status >= 0xF0) return false;
  const std::size_t length = ChannelMessageLength(status);
  if (message.size() < length) return false;
  const int data1 = ByteAt(message, 1);
  const int data2 = length == 3 ? ByteAt(message, 2) : 0;
  if (data1 > 127 || data2 > 127) return false;

  const Settings& settings = workspace_.settings;
  int out_status = status;
  if (settings.controller_number > 0 && status == 0xB0 + settings.transmit_channel &&
      data1 == settings.controller_number) {
    slider_.Move(data2);
  } else {
    if (!options_.channel_thru) out_status = RemapStatus(status);
    if (options_.show_status) {
      observer_.KeyboardLevel(data2);
      observer_.StatusText("Ext. Kbd Playing Chn: " + std::to_string(out_status % 16 + 1) +
                           " Note: " + NoteNames()[data1]);
    }
    output_.SendChannel(out_status, data1, data2);
  }
  last_status_ = status;
  last_data1_ = data1;
  last_data2_ = data2;
  return true;
}

int KeyboardRouter::RemapStatus(int status) const {
  int remapped = status & 0xF0;
  if (InMultiMode(workspace_)) {
    const int channel = workspace_.edit_multi[MultiInstrumentByte(workspace_.current_instrument, kInstChannel)];
    // 2..17 are channels 1..16; anything larger would change the kind of message.
    if (channel > 1 && channel <= 17) remapped += channel - 2;
  }
  return remapped;
}

}  // namespace vexlo
