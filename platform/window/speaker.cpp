#include "platform/window/speaker.h"

#include <SDL2/SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstring>
#include <span>

namespace platform {

namespace {

constexpr int kSampleRate = 44100;
// A quarter of full scale: loud enough to hear, without the harshness of a full square.
constexpr std::int16_t kAmplitude = 8000;

void ignoreAudioLibraryError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

// ALSA's library writes each failure to find a sound card on standard error, which is the
// terminal the program was started from; a beep without a device is to be silent. The
// library is the one the window system's audio loads, so the error handler set here is its.
void Speaker::quietAudioLibrary() {
    audioLibrary_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (audioLibrary_ == nullptr) return;
    void* symbol = dlsym(audioLibrary_, "snd_lib_error_set_handler");
    if (symbol == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    int (*setHandler)(Handler) = nullptr;
    std::memcpy(&setHandler, &symbol, sizeof setHandler);
    setHandler(&ignoreAudioLibraryError);
}

bool Speaker::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
    quietAudioLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // About 12 ms a buffer: short enough for a 4-tick beep to start and stop on time.
    want.samples = 512;
    want.callback = &Speaker::feed;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    wave_.emplace(have.freq, kAmplitude);
    return true;
}

void Speaker::sound(int hertz) {
    if (hertz <= 0 && device_ == 0) return;
    if (!open()) return;
    SDL_LockAudioDevice(device_);
    wave_->setFrequency(hertz);
    SDL_UnlockAudioDevice(device_);
    SDL_PauseAudioDevice(device_, hertz > 0 ? 0 : 1);
}

void Speaker::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        wave_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (audioLibrary_ != nullptr) dlclose(audioLibrary_);
    audioLibrary_ = nullptr;
}

void Speaker::feed(void* speaker, Uint8* stream, int length) {
    auto* self = static_cast<Speaker*>(speaker);
    std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                    static_cast<std::size_t>(length) / sizeof(std::int16_t));
    self->wave_->fill(samples);
}

}  // namespace platform
