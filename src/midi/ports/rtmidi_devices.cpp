#include "midi/ports/rtmidi_devices.h"

#include <algorithm>
#include <map>

namespace vexlo::rtmidi {

namespace {

bool IsCompiled(RtMidi::Api api) {
  std::vector<RtMidi::Api> compiled;
  RtMidi::getCompiledApi(compiled);
  return std::find(compiled.begin(), compiled.end(), api) != compiled.end();
}

std::vector<RtMidi::Api> Named(const std::string& api_name) {
  const RtMidi::Api api = RtMidi::getCompiledApiByName(api_name);
  if (api == RtMidi::UNSPECIFIED) return {};
  return {api};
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
  for (RtMidi::Api api : {RtMidi::UNIX_JACK, RtMidi::LINUX_ALSA})
    if (IsCompiled(api)) apis.push_back(api);
  return apis;
}

bool JackServerRuns(const std::string& client_name) {
  try {
    RtMidiIn probe(RtMidi::UNIX_JACK, client_name);
    bool warned = false;
    probe.setErrorCallback([](RtMidiError::Type, const std::string&, void* flag) { *static_cast<bool*>(flag) = true; },
                           &warned);
    // Without a server RtMidi warns here, as it tries to connect again.
    probe.getPortCount();
    return !warned;
  } catch (const RtMidiError&) {
    return false;
  }
}

std::vector<std::string> ShownNames(const std::vector<ListedPort>& ports) {
  std::map<std::string, std::vector<RtMidi::Api>> apis_of;
  for (const ListedPort& port : ports) apis_of[port.name].push_back(port.api);

  std::vector<std::string> names;
  for (const ListedPort& port : ports) {
    const auto& apis = apis_of[port.name];
    const bool across_systems = std::any_of(apis.begin(), apis.end(), [&](RtMidi::Api a) { return a != port.api; });
    names.push_back(across_systems ? RtMidi::getApiDisplayName(port.api) + ": " + port.name : port.name);
  }
  std::map<std::string, int> seen;
  for (std::string& name : names) {
    const int count = ++seen[name];
    if (count > 1) name += " #" + std::to_string(count);
  }
  return names;
}

}  // namespace vexlo::rtmidi
