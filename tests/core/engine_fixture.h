// A rename engine wired to an in-memory front end, with helpers to fill the
// list and read it back in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory_interface.h"
#include "core/rename_engine.h"
#include "tests/core/test_text.h"

namespace vexal_test {

inline const char kDirectory[] = "/photos/";

// A test puts rows and field texts into ui, runs an operation on engine, then reads the outcome
// back through the helpers. Googletest builds a new fixture for each test, so rows, messages and
// rename requests don't carry over from one test to the next.
class EngineFixture : public ::testing::Test {
  protected:
    // Inserting at the current item count appends, so rows keep the order in which they were
    // added. The converted strings are temporaries that last until the call returns.
    void AddRow(const std::string& name, const std::string& directory = kDirectory) {
        ui.InsertItem(ui.GetItemCount(), FromUtf8(directory).c_str(), FromUtf8(name).c_str());
    }
    void AddRows(std::initializer_list<std::string> names) {
        for (const std::string& name : names) AddRow(name);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int32_t i = 0; i < ui.List().Count(); ++i)
            names.push_back(ToUtf8(ui.List().Row(i).name));
        return names;
    }
    std::vector<std::string> Directories() const {
        std::vector<std::string> directories;
        for (int32_t i = 0; i < ui.List().Count(); ++i) {
            directories.push_back(ToUtf8(ui.List().Row(i).directory));
        }
        return directories;
    }
    // Each rename request as "old>new".
    std::vector<std::string> Renames() const {
        // Requests come out in the order ui holds them, without their directory, so "a>b" reads
        // the same for every directory.
        std::vector<std::string> renames;
        for (const RenameRequest& r : ui.RenameRequests()) {
            renames.push_back(ToUtf8(r.oldName) + ">" + ToUtf8(r.newName));
        }
        return renames;
    }
    // Each message as "caption|text".
    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const ShownMessage& m : ui.Messages()) {
            messages.push_back(ToUtf8(m.caption) + "|" + ToUtf8(m.text));
        }
        return messages;
    }
    void SetText(int32_t textId, const std::string& text) { ui.SetField(textId, FromUtf8(text)); }
    // Every rename of a file whose old name is in `failing` reports failure.
    void FailRenamesOf(std::vector<std::string> failing) {
        // The lambda holds its own copy of the list, because the parameter is gone by the time a
        // rename asks for its result. Names not listed succeed, and the directory plays no part in
        // the match.
        ui.SetRenameResult([failing](const RenameRequest& request) {
            for (const std::string& name : failing) {
                if (ToUtf8(request.oldName) == name) return false;
            }
            return true;
        });
    }
    std::string Before() const { return ToUtf8(ui.BeforePreview()); }
    std::string After() const { return ToUtf8(ui.AfterPreview()); }

    // Must stay declared before engine, which is given its address: members are built in this
    // order and destroyed in reverse, so ui outlives the engine.
    CMemoryInterface ui;
    CRenameEngine engine{&ui};
};

// Written in the "caption|text" form that Messages() returns, so a test can compare an element
// with it directly.
inline const char kTooLongMessage[] = "Error|ファイル名が長すぎます";
inline const char kTextErrorMessage[] = "Error|文字列エラー";

}  // namespace vexal_test
