#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "core/bank_history.h"
#include "core/bytes.h"
#include "core/reply_timer.h"
#include "core/sound_origin.h"
#include "core/workspace.h"
#include "core/workspace_observer.h"
#include "midi/midi_output.h"

namespace vexlo {

// The road from an edit or a grid click to the instrument. Every editor
// window goes through these; none sends sound data by itself. The sound under
// edit is apart from the working banks: listening to a sound never writes a
// slot, only the explicit stores do, and every change is a step of the one
// Undo history.
class EditPath {
 public:
  using Clock = std::chrono::steady_clock;
  // How long the instrument has to answer a selection before the status line says it did not.
  static constexpr int kAnswerMilliseconds = 2000;
  // Changes of one parameter closer together than this are one step: a drag, a held key.
  static constexpr auto kJoinedChanges = std::chrono::milliseconds(1000);

  EditPath(Workspace& workspace, MidiOutput& output, WorkspaceObserver& observer, ReplyTimer& answer_timer);

  // Stores v as parameter p of the current instrument's sound, shows it in the
  // status line and sends the parameter change; a step of the history.
  // Returns the status text.
  std::string SendParameter(int p, int v);

  // The same road for a multi value: stores v as value `index` of instrument
  // 0..7 (or of the common values, instrument kMultiCommonLocation) in
  // EditMulti, shows it in the status line, tells the observers and sends the
  // MultiParameterChange; a step of the history ("Inst 2 Volume 100 → 90").
  void SendMultiValue(int instrument, int index, int v);
  // All of SendMultiValue but the sending: a drag shows its values as it
  // goes and sends the last on release.
  void SetMultiValue(int instrument, int index, int v);

  // Listening: `record` becomes the sound under edit of the current
  // instrument, from `origin`, and is sent to the instrument's edit buffer.
  // No slot changes. A record that is not whole is refused (false).
  bool Listen(const Bytes& record, const SoundOrigin& origin);

  // An edit of the whole sound under edit (a macro, a pattern template):
  // `record` replaces it as one step named `what`, and is sent.
  bool EditWhole(const std::string& what, const Bytes& record);

  // Many parameter changes as one step named `what`: while the group lives,
  // SendParameter records no step of its own. BeginMultiGroup does the same
  // for the values of the multi under edit and SendMultiValue.
  class Group {
   public:
    explicit Group(int& open) : open_(&open) {}
    Group(Group&& other) noexcept : open_(other.open_) { other.open_ = nullptr; }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    Group& operator=(Group&&) = delete;
    ~Group() {
      if (open_ != nullptr) --*open_;
    }

   private:
    int* open_;  // the EditPath's count of open groups of the kind
  };
  Group BeginGroup(const std::string& what);
  Group BeginMultiGroup(const std::string& what);

  // The dump arrow: the sound under edit of the current instrument is stored
  // in the current location (a step "Store in A003") and sent.
  void StoreSoundUnderEdit();
  // The sound under edit of `instrument` stored in slot (bank, sound), a step;
  // it now comes from that slot. Nothing is sent.
  void StoreSound(int instrument, int bank, int sound);

  // Edit › Revert to Stored Sound: the sound under edit takes its origin's
  // record again (a step) and is sent. False when there is nothing to revert.
  bool Revert();

  // Compare: the instrument plays the origin's record while the screen keeps
  // the edited sound; again, or any edit, sends the edited sound back.
  // Returns whether the origin is now playing.
  bool ToggleCompare();
  bool Comparing() const { return comparing_; }

  // The sound under edit of the current instrument, whole, to the
  // instrument's edit buffer (in Multi mode, to the instrument's sound).
  void SendSoundUnderEdit();

  // Undo and Redo of the one history: bank steps change only the banks (the
  // caller shows them and saves the working banks); steps of a sound or the
  // multi under edit send what they restored and show it. Nothing when there
  // was no step.
  std::optional<BankHistory::Applied> Undo();
  std::optional<BankHistory::Applied> Redo();

  // A click on row `row` of bank grid `bank`: the slot's stored record is
  // shown at once and the instrument is asked for its own; ignored while
  // Refreshing is raised, when no row is selected (row < 0) and for a bank or
  // row that does not exist (it would become the current location).
  void SelectSound(int bank, int row);

  // The answer timer ran out: the status line says the instrument did not
  // answer, unless it has.
  void AnswerTimedOut();

  // The dump of InitSound to the edit buffer (device 00, checksum 02). Stored
  // into the current location unless the caller fills a whole bank.
  Bytes InitSoundDump(bool store_into_current_location);

  // For tests: the clock that tells joined parameter changes apart.
  void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

 private:
  void EndCompare();
  void SendSound(int instrument, const Bytes& record);
  std::optional<BankHistory::Applied> Send(std::optional<BankHistory::Applied> applied);

  Workspace& workspace_;
  MidiOutput& output_;
  WorkspaceObserver& observer_;
  ReplyTimer& answer_timer_;
  std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
  Clock::time_point last_change_{};
  int groups_ = 0;
  int multi_groups_ = 0;
  bool comparing_ = false;
};

// MultiParameterChange F0 3E 0E DeviceId 21 instrument index value F7; it
// stores nothing: callers write EditMulti first. Instrument kMultiCommonLocation
// (20 hex) addresses the multi's common values.
void SendMultiParameter(const Workspace& workspace, MidiOutput& output, int instrument, int index, int value);

// The MultiDump to the instrument's multi edit buffer. A record that is not
// whole is refused (nothing sent; returns false).
bool SendMultiToEditBuffer(const Workspace& workspace, MidiOutput& output, const Bytes& record);

}  // namespace vexlo
