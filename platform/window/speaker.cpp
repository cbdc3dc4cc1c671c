#include "platform/window/speaker.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <span>

namespace platform {

namespace {

constexpr int kSampleRate = 44100;
// A quarter of full scale: loud enough to hear, without the harshness of a full square.
constexpr std::int16_t kAmplitude = 8000;

}  // namespace

bool Speaker::open() {
    if (tried_) return device_ != 0;
    tried_ = true;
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
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    wave_.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::feed(void* speaker, Uint8* stream, int length) {
    auto* self = static_cast<Speaker*>(speaker);
    std::span<std::int16_t> samples(reinterpret_cast<std::int16_t*>(stream),
                                    static_cast<std::size_t>(length) / sizeof(std::int16_t));
    self->wave_->fill(samples);
}

}  // namespace platform
