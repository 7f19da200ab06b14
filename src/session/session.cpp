/*
 * Builds the Session: the member initialisers wire each service to the shared workspace, observer
 * list and recorded output, and the body then hooks up both MIDI inputs. Each input gets a tap
 * that records its raw bytes on the MIDI thread, and a ConnectInput bridge that drains its queue
 * on the receiver's thread into the SysEx handler or the keyboard router. Counts of dropped
 * messages become one status line.
 */
#include "session/session.h"

#include <string>

#include "midi/ports/sysex_joiner.h"
#include "session/midi_bridge.h"

namespace vexlo {

namespace {

// A status line, not a message window: a flood would bring one window after another.
std::string DropsText(const char* tag, const MidiInput::Drops& drops) {
  // Each nonzero count adds a clause ending in ';', and the last character then becomes '.'. One
  // overlong SysEx gives "tag: dropped 1 SysEx longer than N bytes."; with no drops at all it is
  // "tag.".
  std::string text = std::string(tag) + ":";
  if (drops.overlong_sysex != 0) {
    text += " dropped " + std::to_string(drops.overlong_sysex) + " SysEx longer than " +
            std::to_string(kLongestHeldSysex) + " bytes;";
  }
  if (drops.unfinished_sysex != 0) {
    text += " dropped " + std::to_string(drops.unfinished_sysex) + " SysEx cut off before their end;";
  }
  if (drops.overflowed != 0) {
    text += " dropped " + std::to_string(drops.overflowed) + " messages that came faster than they could be taken;";
  }
  // The text holds at least the tag and ':', so back() always exists.
  text.back() = '.';
  return text;
}

}  // namespace

// Members are built in their declaration order: receiver_ and capture before captured_output_, the
// timers before waves and edit_path that take them. The timer lambdas reach waves and edit_path
// only when fired, after construction.
Session::Session(MidiOutput& output, MidiInput& instrument_in, MidiInput& keyboard_in, MessageSink& messages,
                 FileDialogs& file_dialogs)
    : captured_output_(output, capture),
      messages(messages),
      file_dialogs(file_dialogs),
      ports(captured_output_, instrument_in, keyboard_in, messages,
            [this](std::function<void()> task) { PostToThread(&receiver_, std::move(task)); }),
      bank_dumps(workspace, observers),
      wave_timer([this] { waves.ReplyTimedOut(); }),
      answer_timer([this] { edit_path.AnswerTimedOut(); }),
      waves(workspace, captured_output_, wave_timer),
      incoming(workspace, observers, bank_dumps, waves),
      edit_path(workspace, captured_output_, observers, answer_timer),
      slider(workspace, observers),
      keyboard(workspace, observers, captured_output_, slider),
      key_player(workspace, observers, captured_output_),
      library(workspace.settings, observers,
              [this](std::function<void()> task) { PostToThread(&receiver_, std::move(task)); }) {
  // The library hears of data changes through the same list as the windows.
  observers.Add(&library);
  // On the MIDI threads: the capture only appends.
  instrument_in.SetTap([this](const Bytes& bytes) { capture.Record(MidiPortRole::kInstrumentIn, bytes); });
  keyboard_in.SetTap([this](const Bytes& bytes) { capture.Record(MidiPortRole::kKeyboardIn, bytes); });
  // Handlers run on receiver_'s thread, the one that built the session: instrument messages go to
  // the SysEx handler, keyboard messages to the keyboard router.
  ConnectInput(
      ports.Input(), &receiver_, [this](const std::vector<Bytes>& drained) { incoming.HandleSysex(drained); },
      [this](const MidiInput::Drops& drops) { observers.StatusText(DropsText(kInputTag, drops)); });
  ConnectInput(
      ports.Keyboard(), &receiver_, [this](const std::vector<Bytes>& drained) { keyboard.HandleMessages(drained); },
      [this](const MidiInput::Drops& drops) { observers.StatusText(DropsText(kKeyboardTag, drops)); });
}

}  // namespace vexlo
