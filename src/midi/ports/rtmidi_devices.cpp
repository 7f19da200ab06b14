/*
 * Helpers that choose which RtMidi systems to list or open virtual ports on, probe whether each
 * system is running, and build the names shown for ports. JackHolder keeps a process-wide
 * registry, used under the JackLock, of objects that hold JACK port objects, so all of them can
 * release stopped ones together.
 */
#include "midi/ports/rtmidi_devices.h"

#include <algorithm>
#include <cstdarg>
#include <map>

// Some ALSA versions declare snd_lib_error_set_local outside error.h's
// extern "C" block; error.h includes nothing, so it is taken in first here.
extern "C" {
#include <alsa/error.h>
}
#include <alsa/asoundlib.h>

namespace vexlo::rtmidi {

namespace {

bool IsCompiled(RtMidi::Api api) {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  return std::find(compiled.begin(), compiled.end(), api) != compiled.end();
}

std::vector<RtMidi::Api> Named(const std::string& api_name) {
  const RtMidi::Api api = RtMidi::getCompiledApiByName(api_name);
  // An unknown name yields an empty list, not a fallback to every system.
  if (api == RtMidi::UNSPECIFIED) return {};
  return {api};
}

void IgnoreAlsaText(const char*, int, const char*, int, const char*, va_list) {}

// The probe client is opened and closed under the JackLock by JackClient's own constructor and
// destructor.
bool JackServerAnswers() { return JackClient("vexlo-probe", {}).get() != nullptr; }

bool AlsaSequencerOpens() {
  // Silenced for this call on this thread only; ALSA's later errors still show.
  const snd_local_error_handler_t previous = snd_lib_error_set_local(&IgnoreAlsaText);
  snd_seq_t* sequencer = nullptr;
  // Only whether the sequencer opens matters; it is closed again at once.
  const bool opened = snd_seq_open(&sequencer, "default", SND_SEQ_OPEN_DUPLEX, 0) == 0;
  if (opened) snd_seq_close(sequencer);
  snd_lib_error_set_local(previous);
  return opened;
}

}  // namespace

std::vector<RtMidi::Api> ListedApis(const std::string& api_name) {
  if (!api_name.empty()) return Named(api_name);
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  std::vector<RtMidi::Api> apis;
  for (RtMidi::Api api : compiled)
    if (api == RtMidi::LINUX_ALSA || api == RtMidi::UNIX_JACK) apis.push_back(api);
  return apis;
}

std::vector<RtMidi::Api> VirtualApis(const std::string& api_name) {
  if (!api_name.empty()) return Named(api_name);
  std::vector<RtMidi::Api> apis;
  // Virtual ports try JACK before ALSA, whatever RtMidi's order.
  for (RtMidi::Api api : {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA})
    if (IsCompiled(api)) apis.push_back(api);
  return apis;
}

bool ApiPresent(RtMidi::Api api) {
  switch (api) {
    case RtMidi::UNIX_JACK:
      return JackServerAnswers();
    case RtMidi::LINUX_ALSA:
      return AlsaSequencerOpens();
    default:
      // Other systems are not probed and count as present.
      return true;
  }
}

std::string NoMidiSystemText(const std::vector<RtMidi::Api>& apis) {
  const bool jack = std::find(apis.begin(), apis.end(), RtMidi::UNIX_JACK) != apis.end();
  const bool alsa = std::find(apis.begin(), apis.end(), RtMidi::LINUX_ALSA) != apis.end();
  if (jack && alsa) return "no MIDI system: start a JACK server or load the ALSA sequencer";
  if (jack) return "no MIDI system: start a JACK server";
  if (alsa) return "no MIDI system: load the ALSA sequencer";
  return "no MIDI system";
}

std::vector<std::string> ShownNames(const std::vector<ListedPort>& ports) {
  std::map<std::string, std::vector<RtMidi::Api>> apis_of;
  for (const ListedPort& port : ports) apis_of[port.name].push_back(port.api);

  std::vector<std::string> names;
  for (const ListedPort& port : ports) {
    const auto& apis = apis_of[port.name];
    // A name gets its system's prefix only when the same name also comes from another system.
    const bool across_systems = std::any_of(apis.begin(), apis.end(), [&](RtMidi::Api a) { return a != port.api; });
    names.push_back(across_systems ? RtMidi::getApiDisplayName(port.api) + ": " + port.name : port.name);
  }
  std::map<std::string, int> seen;
  for (std::string& name : names) {
    const int count = ++seen[name];
    // Repeats left after prefixing are numbered from the second on: e.g. two ALSA ports named X
    // become X and X #2.
    if (count > 1) name += " #" + std::to_string(count);
  }
  return names;
}

namespace {

// The holders of JACK port objects in this process, as libjack's own state
// is the process's. Used under the JackLock.
std::vector<JackHolder*>& JackHolders() {
  static std::vector<JackHolder*> holders;
  return holders;
}

}  // namespace

JackHolder::JackHolder() {
  JackLock lock;
  JackHolders().push_back(this);
}

JackHolder::~JackHolder() {
  JackLock lock;
  std::vector<JackHolder*>& holders = JackHolders();
  holders.erase(std::remove(holders.begin(), holders.end(), this), holders.end());
}

bool JackHolder::ReleaseStoppedEverywhere() {
  JackLock lock;
  bool released = true;
  // ReleaseStopped is called before &&, so every holder is asked even after one fails; the result
  // is true only if all released.
  for (JackHolder* holder : JackHolders()) released = holder->ReleaseStopped() && released;
  return released;
}

}  // namespace vexlo::rtmidi
