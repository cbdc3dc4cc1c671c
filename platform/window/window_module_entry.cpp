// The entry point of the window module, found by name when a program loads it.
#include "platform/backends.h"

extern "C" platform::ConsoleBackend* suiteOpenWindowBackend(const platform::Options& options);

extern "C" platform::ConsoleBackend* suiteOpenWindowBackend(const platform::Options& options) {
    return platform::openWindowBackend(options).release();
}
