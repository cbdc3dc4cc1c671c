// The PC speaker through the window system's audio device.
#pragma once

#include <SDL2/SDL_audio.h>

#include <optional>

#include "platform/window/square_wave.h"

namespace platform {

// Opened on the first tone, so that a program that never beeps never touches the audio
// device. When no device can be opened the speaker stays silent, says nothing and nothing
// fails.
class Speaker {
  public:
    Speaker() = default;
    ~Speaker() { close(); }
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Starts a square wave at `hertz` (0 silences it).
    void sound(int hertz);
    void close();

  private:
    bool open();
    void quietAudioLibrary();
    static void feed(void* speaker, Uint8* stream, int length);

    bool tried_ = false;
    SDL_AudioDeviceID device_ = 0;
    void* audioLibrary_ = nullptr;    // ALSA's library, held while its errors are kept quiet
    std::optional<SquareWave> wave_;  // fed from the audio device's thread, under its lock
};

}  // namespace platform
