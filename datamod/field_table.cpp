// The field table made into descriptors.
#include "datamod/field_table.h"

#include <cstddef>

namespace datamod {

// Sets every descriptor from the constant row of the same index, so the order of the two tables
// must agree.
void initFieldTable(FieldTable& fields) {
    for (std::size_t i = 0; i < kFieldTable.size(); ++i) {
        const FieldRow& row = kFieldTable[i];
        tui::FieldDesc& f = fields[i];
        f.result.release();
        f.current.release();
        f.row = row.row;
        f.column = row.column;
        // The links stay indexes into the whole table, not into a run: field 8 is second in its
        // run, yet its down link is 9.
        f.up = row.up;
        f.right = row.right;
        f.down = row.down;
        f.left = row.left;
        f.required = 0;
        f.size = row.size;
        f.type = row.type;
        f.help = row.help;
        f.templateText.clear();
        f.picture = {};
        f.allowed = row.allowed;
        f.maximum = {};
        f.minimum = row.minimum;
        f.prompt = row.prompt;
        f.value = 0;
    }
}

std::span<tui::FieldDesc> fieldRun(FieldTable& fields, FieldRun run) {
    // The span views the caller's table, which must outlive it. The run must lie inside the table,
    // as subspan does no checking; {7, 3} covers fields 7 to 9.
    return std::span<tui::FieldDesc>(fields).subspan(static_cast<std::size_t>(run.first),
                                                     static_cast<std::size_t>(run.count));
}

}  // namespace datamod
