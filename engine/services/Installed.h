#pragma once
// How a host installs one of the engine's six services (AudioEngine, PlatformServices,
// HttpClient, HostPort, SettingsStore, FontService) as the current one, which the game reaches as
// Service::current(). The host keeps the service alive, and an Installed beside it:
//
//   audio_ = std::make_unique<SdlAudioEngine>(files);
//   installedAudio_.install(*audio_);   // AudioEngine::current() is audio_ from now on
//   ...
//   installedAudio_.reset();            // before audio_ goes (the destructor does it too)
//
// Taking it out clears the current service only while it is still this one: another host or a
// test may have installed its own since, and that one stays. Not owned; main thread only.
namespace engine {

template <class Service>
class Installed {
 public:
  Installed() = default;
  explicit Installed(Service& service) { install(service); }
  ~Installed() { reset(); }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

  // Takes out the one installed before, if any, then makes service the current one.
  void install(Service& service) {
    reset();
    service_ = &service;
    Service::setCurrent(service_);
  }

  void reset() {
    if (service_ && Service::current() == service_) Service::setCurrent(nullptr);
    service_ = nullptr;
  }

 private:
  Service* service_ = nullptr;
};

}  // namespace engine
