// The PC's clock: the current local date and time.
#pragma once

namespace platform {

struct DateTime {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;
    int hour = 0;  // 0..23
    int minute = 0;
    int second = 0;
};

DateTime currentDateTime();

}  // namespace platform
