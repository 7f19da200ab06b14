/*
 * Passes every WorkspaceObserver notice to the registered observers, calling each one with the
 * same arguments in the order they were added. The list holds raw pointers and owns none of them.
 * Every override follows one pattern: it captures its arguments by reference and hands them to
 * Each. Each iterates over a snapshot of the list, so a change made during a notice takes effect
 * from the next notice on.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "core/workspace_observer.h"

namespace vexlo {

// Hands every notice on to each window that registered, in order of registration.
class ObserverList : public WorkspaceObserver {
 public:
  // Adding has no duplicate check, so an observer added twice is told every notice twice.
  void Add(WorkspaceObserver* observer) { observers_.push_back(observer); }
  void Remove(WorkspaceObserver* observer) {
    // The erase-remove idiom takes out every occurrence; a pointer that was never added is
    // ignored.
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
  }

  // The arguments go unchanged to every observer; nothing is filtered, and an observer's return
  // has no effect on the others.
  void SoundStored(const StoredSound& s) override { Each([&](auto* o) { o->SoundStored(s); }); }
  void SoundUnderEditChanged(const StoredSound& s) override { Each([&](auto* o) { o->SoundUnderEditChanged(s); }); }
  void BanksInstalled() override { Each([](auto* o) { o->BanksInstalled(); }); }
  void ParameterChanged(int p, int i) override { Each([&](auto* o) { o->ParameterChanged(p, i); }); }
  void MultiParameterChanged(int i, int n) override { Each([&](auto* o) { o->MultiParameterChanged(i, n); }); }
  void InstrumentSoundChosen(int i, const std::string& panel, const std::string& menu) override {
    Each([&](auto* o) { o->InstrumentSoundChosen(i, panel, menu); });
  }
  void MultiStored(const StoredMulti& m) override { Each([&](auto* o) { o->MultiStored(m); }); }
  void MultiBankInstalled() override { Each([](auto* o) { o->MultiBankInstalled(); }); }
  void MultiShown(const Bytes& r) override { Each([&](auto* o) { o->MultiShown(r); }); }
  void PhantomBankChanged(bool multis, int bank) override {
    Each([&](auto* o) { o->PhantomBankChanged(multis, bank); });
  }
  void LibraryChanged() override { Each([](auto* o) { o->LibraryChanged(); }); }
  void SnapshotAdded() override { Each([](auto* o) { o->SnapshotAdded(); }); }
  void GlobalDumpReceived(const Bytes& m) override { Each([&](auto* o) { o->GlobalDumpReceived(m); }); }
  void ModeChangeReceived(int mode) override { Each([&](auto* o) { o->ModeChangeReceived(mode); }); }
  void IdentityCaption(const std::string& t) override { Each([&](auto* o) { o->IdentityCaption(t); }); }
  void StatusText(const std::string& t) override { Each([&](auto* o) { o->StatusText(t); }); }
  void StatusTextB(const std::string& t) override { Each([&](auto* o) { o->StatusTextB(t); }); }
  void KeyboardLevel(int v) override { Each([&](auto* o) { o->KeyboardLevel(v); }); }
  void KeyboardZoneNote(int n, int v) override { Each([&](auto* o) { o->KeyboardZoneNote(n, v); }); }
  void KeyboardIndicator(int v) override { Each([&](auto* o) { o->KeyboardIndicator(v); }); }
  void OctaveBaseChanged(int base) override { Each([&](auto* o) { o->OctaveBaseChanged(base); }); }
  void RecordsSeen(const std::vector<SeenRecord>& seen) override { Each([&](auto* o) { o->RecordsSeen(seen); }); }
  void FileLoaded(const std::filesystem::path& file, const Bytes& contents) override {
    Each([&](auto* o) { o->FileLoaded(file, contents); });
  }
  void LibraryRecorded() override { Each([](auto* o) { o->LibraryRecorded(); }); }

 private:
  // F is any callable that takes a WorkspaceObserver pointer.
  template <typename F>
  void Each(F f) {
    // A window may register or leave while being told; work on a copy.
    const auto current = observers_;
    // Because the copy is taken first, an observer added during a notice first hears the next one,
    // and one removed during it still hears this one.
    for (auto* o : current) f(o);
  }
  // Registration order, possibly with duplicates.
  std::vector<WorkspaceObserver*> observers_;
};

}  // namespace vexlo
