#include "common/store/block_io.h"

#include "platform/file_services.h"

namespace store {
namespace {

// Where block n starts, or −1 for a bad handle or block number.
long offsetOf(int handle, long n, std::size_t size) {
    if (handle < 0 || n < 1) return -1;
    return (n - 1) * static_cast<long>(size);
}

}  // namespace

long readBlock(int handle, long n, Bytes buffer) {
    const long offset = offsetOf(handle, n, buffer.size());
    if (offset < 0) return 0;
    long got = platform::readFileAt(handle, offset, buffer);
    return got < 0 ? 0 : got;
}

long writeBlock(int handle, long n, ConstBytes buffer) {
    const long offset = offsetOf(handle, n, buffer.size());
    if (offset < 0) return 0;
    long put = platform::writeFileAt(handle, offset, buffer);
    return put < 0 ? 0 : put;
}

}  // namespace store
