// For the operations' tests: a maintenance program on a fake console in a scratch suite
// directory. Keys are typed as the editor asks for them, in the scenario key language; the
// screen's rows are noted whenever the program polls or waits, so a test can look at what
// stood there during long work; a script used up is answered with Esc, which leaves every
// screen, and counted.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/store/module_start.h"
#include "common/tui/messages/help_pager.h"
#include "common/tui/testing/fake_console.h"
#include "datamod/datamod.h"
#include "datamod/field_table.h"
#include "platform/headless/key_script.h"
#include "platform/testing/scratch_dir.h"

namespace datamod::testing {

struct ScreenNotes {
    std::vector<std::string> polled;      // the noted row at every poll
    std::vector<std::string> asked;       // the prompt line at every key asked for
    std::vector<std::string> askedNoted;  // and the noted row then
    int readsPastEnd = 0;
};

struct NotingBackend : tui::testing::FakeBackend {
    explicit NotingBackend(ScreenNotes& n, int row) : notes(n), notedRow(row) {}
    ScreenNotes& notes;
    int notedRow;

    static std::string rowOf(const platform::VideoMemory& video, int row) {
        return tui::testing::rowChars(video, row);
    }
    bool keyWaiting(const platform::VideoMemory& video) override {
        notes.polled.push_back(rowOf(video, notedRow));
        return false;
    }
    platform::Key readKey(const platform::VideoMemory& video) override {
        notes.asked.push_back(rowOf(video, 24));
        notes.askedNoted.push_back(rowOf(video, notedRow));
        if (keys.empty()) {
            if (++notes.readsPastEnd > 100) std::abort();  // lost its way: end, never hang
            return {false, 27};
        }
        return FakeBackend::readKey(video);
    }
};

class OperationTest : public ::testing::Test {
  protected:
    // `notedRow`: the row noted at every poll and every key asked for.
    void start(std::string_view keys, int notedRow = 11) {
        auto backend = std::make_unique<NotingBackend>(notes, notedRow);
        for (const platform::ScriptItem& item : platform::parseKeyScript(keys).items)
            if (item.snapName.empty()) backend->keys.push_back(item.key);
        console.backend = std::move(backend);
        initFieldTable(fields);
        store.parameters.colours = store::defaultScreenColours();
        d.editor.colours = store.parameters.colours;
    }

    std::string cells(int row, int col, int count) {
        return tui::testing::rowChars(console.video, row, col, count);
    }

    platform::testing::ScratchDir dir;
    ScreenNotes notes;
    platform::Console console;
    store::StoreState store;
    tui::MessageCatalogue catalogue;
    FieldTable fields;
    Datamod d{console, store, catalogue, {}, fields, {}, {}};
};

}  // namespace datamod::testing
