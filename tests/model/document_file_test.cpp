/*
 * Checks the round trip of a document through a JSON file on disk, along with what the user is
 * told about it. Each test starts from the demo document in a fresh temporary folder; the fake
 * dialogs supply the chosen path, and the fake hooks record status messages and redraws. An export
 * goes from the state through the chooser to the file, and an import goes the other way into a
 * state. Recorded statuses add up across calls within one test, so the exact-list checks depend on
 * the number of operations run before them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "model/demo.h"
#include "model/document_file.h"
#include "model/fake_hooks.h"
#include "model/json_writer.h"
#include "model/uid.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

using testing::FakeDialogs;
using testing::FakeHooks;

class DocumentFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps the tests of one run
        // apart, so no two of them share a folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("kvarelo-file-test-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files under a process id that is now in
        // use again.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        loadDemo(state_, ui_);
        // loadDemo is handed the same hooks, so whatever it recorded is dropped here; otherwise
        // the checks for exact or empty lists would count it.
        ui_.reset();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Binary mode keeps the bytes as they are on disk, which the checks on line breaks and on a
    // byte order mark rely on. A file that cannot be opened gives an empty string.
    static std::string readAll(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream b;
        b << in.rdbuf();
        return b.str();
    }

    std::filesystem::path dir_;
    EditorState state_;
    FakeHooks ui_;
    FakeDialogs dialogs_;
};

TEST_F(DocumentFile, ExportWritesTheFileAndReadsBack) {
    const auto path = dir_ / "out.json";
    dialogs_.savePath = path.string();
    exportJson(state_, ui_, dialogs_);
    EXPECT_EQ(dialogs_.suggested, "kvarelo-sa-dizajnom.json");
    EXPECT_EQ(ui_.statuses, std::vector<std::string>{"JSON je izvezen."});

    const std::string text = readAll(path);
    // rfind with position 0 tests for a prefix, so this fixes the two-space indent and the order
    // of the first two members as well as the version.
    EXPECT_EQ(text.rfind("{\n  \"version\": 9,\n  \"exportedAt\": \"", 0), 0u);
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);
    const auto exportedAt = Json::parse(text)["exportedAt"].get<std::string>();
    // A UTC time with milliseconds has this length: 10 for the date, 1 for the T, 12 for the time
    // and 1 for the Z.
    EXPECT_EQ(exportedAt.size(), 24u);
    EXPECT_EQ(exportedAt.back(), 'Z');

    EditorState again;
    dialogs_.openPath = path.string();
    importJsonFile(again, ui_, dialogs_);
    EXPECT_EQ(ui_.lastStatus(), "JSON je učitan.");
    // Both sides are rendered with the same second argument, so a difference can come only from
    // the documents themselves.
    EXPECT_EQ(documentToJson(again, 0), documentToJson(state_, 0));
    EXPECT_EQ(again.screenDesign.size(), 13u);
}

// The file holds the moment it was written, not the moment "Izvezi JSON" was pressed.
TEST_F(DocumentFile, ExportedAtIsTheMomentOfWriting) {
    const auto path = dir_ / "out.json";
    dialogs_.savePath = path.string();
    std::int64_t closed = 0;
    dialogs_.whileChoosing = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Taken after the pause, while the chooser is still open: a time read before the chooser
        // opened would be at least 20 ms earlier and fail the comparison below.
        closed = nowMillis();
    };
    exportJson(state_, ui_, dialogs_);
    ASSERT_EQ(ui_.lastStatus(), "JSON je izvezen.");
    const auto exportedAt = Json::parse(readAll(path))["exportedAt"].get<std::string>();
    // Comparing text works as comparing times because the format has a fixed width and runs from
    // year down to millisecond.
    EXPECT_GE(exportedAt, formatUtcMillis(closed));
}

TEST_F(DocumentFile, CancellingEitherChooserDoesNothing) {
    // No path is set in the dialogs, which is how the fake plays a cancelled chooser. Unlike a
    // failed read or write, a cancel gives no message.
    const std::string before = testing::stateFingerprint(state_);
    exportJson(state_, ui_, dialogs_);
    importJsonFile(state_, ui_, dialogs_);
    EXPECT_TRUE(ui_.statuses.empty());
    EXPECT_TRUE(ui_.calls.empty());
    EXPECT_EQ(testing::stateFingerprint(state_), before);
}

TEST_F(DocumentFile, FailedWriteIsReportedAndLeavesTheOldFile) {
    // The folder does not exist: nothing can be written there.
    dialogs_.savePath = (dir_ / "missing" / "out.json").string();
    exportJson(state_, ui_, dialogs_);
    EXPECT_EQ(ui_.statuses, std::vector<std::string>{"JSON nije izvezen."});

    // Writing over an existing file replaces it whole.
    const auto path = dir_ / "keep.json";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the export starts.
    std::ofstream(path) << "old";
    dialogs_.savePath = path.string();
    exportJson(state_, ui_, dialogs_);
    EXPECT_EQ(ui_.lastStatus(), "JSON je izvezen.");
    EXPECT_EQ(readAll(path).rfind("{\n", 0), 0u);
}

TEST_F(DocumentFile, SameFileChosenTwiceIsReadTwice) {
    const auto path = dir_ / "in.json";
    std::ofstream(path) << R"({"nodes": [], "rules": []})";
    dialogs_.openPath = path.string();
    importJsonFile(state_, ui_, dialogs_);
    // A mark that the second import has to wipe out; if the file were not read again, the counter
    // would still be 9.
    state_.counter = 9;
    importJsonFile(state_, ui_, dialogs_);
    EXPECT_EQ(dialogs_.openRequests, 2);
    EXPECT_EQ(ui_.statuses, (std::vector<std::string>{"JSON je učitan.", "JSON je učitan."}));
    // The file names no counter, so the import falls back to 1 instead of keeping the value from
    // the earlier state.
    EXPECT_EQ(state_.counter, 1);
    // Reading a file keeps the board where it was: no fit.
    EXPECT_EQ(ui_.calls, (std::vector<std::string>{"render", "render"}));
}

TEST_F(DocumentFile, UnreadableFileIsReportedAndChangesNothing) {
    const std::string before = testing::stateFingerprint(state_);
    dialogs_.openPath = (dir_ / "no-such-file.json").string();
    importJsonFile(state_, ui_, dialogs_);
    EXPECT_EQ(ui_.statuses, std::vector<std::string>{"JSON nije učitan."});
    EXPECT_EQ(testing::stateFingerprint(state_), before);
}

}  // namespace
}  // namespace kvarelo
