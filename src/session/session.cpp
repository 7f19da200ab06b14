#include "session/session.h"

#include "session/midi_bridge.h"

namespace vexlo {

Session::Session(MidiOutput& output, MidiInput& instrument_in, MidiInput& keyboard_in, MessageSink& messages,
                 FileDialogs& file_dialogs)
    : messages(messages),
      file_dialogs(file_dialogs),
      ports(output, instrument_in, keyboard_in, messages,
            [this](std::function<void()> task) { PostToThread(&receiver_, std::move(task)); }),
      bank_dumps(workspace, observers),
      wave_timer([this] { waves.ReplyTimedOut(); }),
      waves(workspace, output, wave_timer),
      incoming(workspace, observers, bank_dumps, waves),
      edit_path(workspace, output, observers),
      slider(workspace, observers),
      keyboard(workspace, observers, output, slider),
      key_player(workspace, observers, output) {
  ConnectInput(ports.Input(), &receiver_, [this](const std::vector<Bytes>& drained) { incoming.HandleSysex(drained); });
  ConnectInput(ports.Keyboard(), &receiver_,
               [this](const std::vector<Bytes>& drained) { keyboard.HandleMessages(drained); });
}

}  // namespace vexlo
