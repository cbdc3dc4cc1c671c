/*
 * Feeds the chart scripted keys until they run out, keeps the screen shown then, and answers Esc
 * afterwards.
 */
#include "tools/ctrv/chart/chart_driver.h"

#include "platform/key_codes.h"

namespace ctrv {

platform::Key ChartDriver::readKey(const platform::VideoMemory& video) {
    if (!picture_) {
        if (std::optional<platform::Key> key = next_()) return *key;
        picture_ = video;
    }
    return platform::ordinaryKey(platform::keys::kEsc);
}

}  // namespace ctrv
