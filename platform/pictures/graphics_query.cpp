/*
 * Puts a fixed run of questions to the terminal and gathers the raw bytes that come back.
 * askTerminal switches the input to unbuffered, silent reading, writes what graphicsQuestions
 * builds, then reads until enough DA1 answers have arrived or the budget is spent, and puts the
 * old modes back. It leaves the meaning of the bytes to parseGraphicsReplies, which it also calls
 * to count the fences.
 */
#include "platform/pictures/graphics_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/pictures/graphics_replies.h"

namespace platform {

namespace {

// clang-format off
constexpr std::string_view kKittyQuestion   = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kColourQuestion  = "\x1b[?1;1;0S";
constexpr std::string_view kCellQuestion    = "\x1b[16t";
constexpr std::string_view kAreaQuestion    = "\x1b[14t";
constexpr std::string_view kFeatureQuestion = "\x1b[c";
// clang-format on

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        // A signal before a byte was written is no failure, so the same bytes are tried again; a
        // short write goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string tmuxPassthrough(std::string_view bytes) {
    std::string out = "\x1bPtmux;";
    for (char c : bytes) {
        if (c == '\x1b') out += '\x1b';
        out += c;
    }
    out += "\x1b\\";
    return out;
}

std::string graphicsQuestions(bool tmux) {
    std::string questions;
    questions.append(kKittyQuestion)
        .append(kColourQuestion)
        .append(kCellQuestion)
        .append(kAreaQuestion)
        .append(kFeatureQuestion);
    if (!tmux) return questions;
    // This second DA1 stays unwrapped, so tmux answers it itself, even when the passthrough is
    // off.
    return tmuxPassthrough(questions).append(kFeatureQuestion);
}

bool insideTmux() {
    const char* tmux = std::getenv("TMUX");
    return tmux != nullptr && *tmux != '\0';
}

std::string askTerminal(int inputFd, int outputFd, bool tmux, std::chrono::milliseconds budget) {
    termios saved{};
    if (!isatty(inputFd) || !isatty(outputFd) || tcgetattr(inputFd, &saved) != 0) return {};
    termios quiet = saved;
    // The answers come as input: neither echoed nor held back for a line end.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 0;
    quiet.c_cc[VTIME] = 0;
    if (tcsetattr(inputFd, TCSANOW, &quiet) != 0) return {};

    std::string answers;
    // With the passthrough off one of the two fences stays unanswered, and the wait lasts the
    // whole budget.
    const int fences = tmux ? 2 : 1;
    const auto deadline = std::chrono::steady_clock::now() + budget;
    if (writeAll(outputFd, graphicsQuestions(tmux))) {
        // All the bytes so far are parsed again on each round, so an answer split between two
        // reads counts once its end is in.
        while (parseGraphicsReplies(answers).attributeReplies < fences) {
            // Rounded up, so that a last fraction of a millisecond is still waited for and not
            // taken as zero.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd ready{inputFd, POLLIN, 0};
            const int n = poll(&ready, 1, static_cast<int>(left.count()));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || (ready.revents & POLLIN) == 0) break;
            char buffer[512];
            const ssize_t got = read(inputFd, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (got <= 0) break;
            answers.append(buffer, static_cast<std::size_t>(got));
        }
    }
    tcsetattr(inputFd, TCSANOW, &saved);
    return answers;
}

}  // namespace platform
