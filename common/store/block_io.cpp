#include "common/store/block_io.h"

#include "platform/file_services.h"

namespace store {
namespace {

bool seekToBlock(int handle, long n, std::size_t size) {
    if (handle < 0 || n < 1) return false;
    long offset = (n - 1) * static_cast<long>(size);
    return platform::seekFile(handle, offset) == offset;
}

}  // namespace

long readBlock(int handle, long n, Bytes buffer) {
    if (!seekToBlock(handle, n, buffer.size())) return 0;
    long got = platform::readFile(handle, buffer);
    return got < 0 ? 0 : got;
}

long writeBlock(int handle, long n, ConstBytes buffer) {
    if (!seekToBlock(handle, n, buffer.size())) return 0;
    long put = platform::writeFile(handle, buffer);
    return put < 0 ? 0 : put;
}

}  // namespace store
