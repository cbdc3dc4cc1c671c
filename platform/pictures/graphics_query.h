// Asking the terminal about pictures, before any console takes it, and tmux's passthrough.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

// The longest the questions may hold up the start: a terminal over a network answers well
// within it, one that does not know a question says nothing.
constexpr std::chrono::milliseconds kQuestionBudget{250};

// `bytes` wrapped for tmux's passthrough: tmux hands them to the terminal outside as they are.
std::string tmuxPassthrough(std::string_view bytes);

// The questions of graphics_replies.h, DA1 last as the fence. Inside tmux they go to the
// terminal outside through the passthrough, and a DA1 of tmux's own follows, answered at once.
std::string graphicsQuestions(bool insideTmux);

// Whether the program runs inside tmux (its TMUX variable is set).
bool insideTmux();

// Asks the terminal on `inputFd` and `outputFd` and returns what it answered: everything read
// until the fences are answered (tmux's and the outside terminal's inside tmux) or the budget
// is spent. The terminal's modes are as before afterwards. Empty when it is no terminal.
std::string askTerminal(int inputFd, int outputFd, bool tmux,
                        std::chrono::milliseconds budget = kQuestionBudget);

}  // namespace platform
