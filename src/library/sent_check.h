#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "core/bytes.h"

namespace vexlo {

// Proof that dumps arrived: the instrument is asked for the record each sent
// sound, multi, wave or wavetable dump carried, and what it holds is compared
// with what was sent. A loaded connection can lose a record without a word.

// The request that brings back the record `dump` carried.
Bytes RequestFor(const Bytes& dump);

// "A017", "multi 005", "wave U-1000", "the sound edit buffer": the record a dump carries.
std::string DumpLabel(const Bytes& dump);

// Whether `message` is the instrument's dump of the record `dump` carried
// (same kind and place; its length and contents are not looked at).
bool AnswersDump(const Bytes& dump, const Bytes& message);

// How long an answer of `length` bytes may take: a few seconds for the
// instrument to begin, and twice the time the bytes need on a MIDI cable.
std::chrono::milliseconds AnswerTimeout(std::size_t length);

// The check of a list of sent dumps, one record after the other: the caller
// sends Request(), hands the answer to Take() (or Fail() when none comes),
// and goes on until Done().
class SentCheck {
 public:
  SentCheck() = default;
  explicit SentCheck(std::vector<Bytes> sent) : sent_(std::move(sent)) {}

  bool Done() const { return next_ >= sent_.size() || !error_.empty(); }
  // The dump whose record is asked for now; only before Done().
  const Bytes& Current() const { return sent_[next_]; }
  Bytes Request() const { return RequestFor(Current()); }

  // The instrument's dump of Current(), checked and compared; a wrong length
  // or a bad checksum ends the check as Fail() does.
  void Take(const Bytes& held);
  // The check ends here: `why` ("no answer with B126 within 3 seconds").
  void Fail(std::string why) { error_ = std::move(why); }

  std::size_t Count() const { return sent_.size(); }
  std::size_t Checked() const { return next_; }
  std::size_t Same() const { return next_ - differing_.size(); }
  // The sent dumps whose record the instrument holds otherwise, in order.
  const std::vector<Bytes>& Differing() const { return differing_; }
  // What is not proven to have arrived: the differing dumps, then those the
  // check did not reach before it ended.
  std::vector<Bytes> Unproven() const;
  const std::string& Error() const { return error_; }

  // "256 of 256 records verified"; "2 of 256 records differ on the
  // instrument: B126, B127"; "verified 125 of 256 records, then no answer
  // with B126 within 3 seconds". Once Done().
  std::string Summary() const;
  // The same as a status line says it: "Verified 125 of 256 records, then ...".
  std::string Sentence() const;
  // "Verifying B126 (254 of 256)"; only before Done().
  std::string ProgressText() const;
  // Whether every record came back as it was sent.
  bool AllSame() const { return Done() && error_.empty() && differing_.empty(); }

 private:
  std::vector<Bytes> sent_;
  std::size_t next_ = 0;
  std::vector<Bytes> differing_;
  std::string error_;
};

}  // namespace vexlo
