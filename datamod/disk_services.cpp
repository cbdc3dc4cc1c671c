/*
 * Binds the disk operations to the real file system calls.
 */
#include "datamod/disk_services.h"

#include "common/tui/system_services.h"
#include "platform/file_services.h"

namespace datamod {

DiskServices machineDisk() {
    // Filled by position: rename and replace share a signature, so a swap would still compile.
    return {tui::diskFreeBytes, tui::renameFile, tui::deleteFile, platform::replaceFile};
}

}  // namespace datamod
