// Files that are not regular files, and files that cannot hold a document, through "Uvezi JSON"
// and "Izvezi JSON": refused at once, nothing waits for them and nothing of them is changed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "model/demo.h"
#include "model/document_file.h"
#include "model/fake_hooks.h"
#include "model/state_fingerprint.h"

namespace kvarelo {
namespace {

namespace fs = std::filesystem;
using testing::FakeDialogs;
using testing::FakeHooks;
using testing::stateFingerprint;

// These are the exact status texts the fake hooks are expected to record. kNotRead and kNotWritten
// stand for a path that was refused, kBadFormat for a regular file that was opened but whose
// content is no document, so the tests can tell the two refusals apart.
constexpr const char* kNotRead = "JSON nije učitan.";
constexpr const char* kNotWritten = "JSON nije izvezen.";
constexpr const char* kBadFormat = "JSON nije u ispravnom formatu.";

// Gives each test a scratch directory of its own, a state already holding the demo document, and
// fakes for the hooks and dialogs. The helpers make one kind of directory entry each and return
// its path.
class NonRegularFiles : public ::testing::Test {
protected:
    // A device node and a link to it, where this process may make one.
    void addDeviceCases(std::vector<std::pair<std::string, fs::path>>& cases) {
        if (const auto dev = device("device.json")) {
            cases.push_back({"device", *dev});
            // The link case depends on the node made just above, so both cases are added together
            // or left out together.
            cases.push_back({"link to a device", link("to-device.json", *dev)});
        } else {
            std::cout << "[ SKIPPED  ] device cases: this process may not make a device node\n";
        }
    }

    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of each
        // other's directories.
        dir_ = fs::temp_directory_path() /
               ("kvarelo-nonregular-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover directory from an earlier run with the same process id would make mkfifo and
        // bind fail and would spoil the entry count in the export test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // With the demo loaded, an import that wrongly replaced or emptied the state changes its
        // fingerprint. The reset that follows drops whatever the loading itself reported.
        loadDemo(state_, ui_);
        ui_.reset();
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path fifo(const char* name) {
        const fs::path p = dir_ / name;
        // ASSERT_EQ needs a function returning void, so a failure is recorded with EXPECT_EQ and
        // the path is returned all the same.
        EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
        return p;
    }
    // A character device like /dev/full, or none where this process may not make one.
    std::optional<fs::path> device(const char* name) {
        const fs::path p = dir_ / name;
        // Making a device node usually needs a privilege. A failure gives nullopt instead of a
        // test failure, and addDeviceCases then prints that the cases were skipped.
        if (::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) != 0) return std::nullopt;
        return p;
    }
    fs::path socketFile(const char* name) {
        const fs::path p = dir_ / name;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address is zero-filled and one byte is held back from the copy, so the path in it
        // always ends with a NUL.
        std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // It is bind that creates the entry in the directory. The entry outlives the close of the
        // descriptor, so what the tests meet is a socket file with nobody listening.
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
        return p;
    }
    // The target need not exist when the link is made, which gives the dangling link and lets a
    // link to a folder come before the folder.
    fs::path link(const char* name, const fs::path& to) {
        const fs::path p = dir_ / name;
        fs::create_symlink(to, p);
        return p;
    }

    // Reads the file as "Uvezi JSON" does. A FIFO that the read opened and waits on is fed
    // after two seconds, so that a read that would hang fails instead.
    bool importWithoutHanging(const fs::path& path) {
        std::atomic<bool> done = false;
        std::atomic<bool> hung = false;
        // The import runs on the test's own thread and could block for good, so a second thread
        // has to be the one that frees it.
        std::thread watchdog([&] {
            // At most 200 waits of 10 ms make the two seconds. Once done is set the loop ends
            // within one wait, so a prompt import costs about 10 ms.
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            // With O_NONBLOCK, opening a FIFO for writing fails with ENXIO unless something has it
            // open for reading. Success on a FIFO therefore means that the import did open it, and
            // a failure means there is no reader to free.
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) return;
            hung = true;
            // A complete small document followed by the close gives the blocked reader both data
            // and an end of file, so the import returns and the test can report the hang.
            const char text[] = R"({"nodes": [], "rules": []})";
            (void)!::write(fd, text, sizeof text - 1);
            ::close(fd);
        });
        dialogs_.openPath = path.string();
        importJsonFile(state_, ui_, dialogs_);
        // Must come before the join, or the watchdog would sit out its full two seconds each time.
        done = true;
        watchdog.join();
        return !hung;
    }

    fs::path dir_;
    EditorState state_;
    FakeHooks ui_;
    FakeDialogs dialogs_;
};

// Sums up a path as text that can be compared before and after an export. lstat looks at a link
// itself and not at its target, and an absent path gives "missing", so an entry that appears,
// vanishes or changes kind shows up as a difference.
std::string describe(const fs::path& p) {
    struct stat info {};
    if (::lstat(p.c_str(), &info) != 0) return "missing";
    std::string out = "mode=" + std::to_string(info.st_mode) + " rdev=" +
                      std::to_string(info.st_rdev) + " size=" + std::to_string(info.st_size);
    if (S_ISLNK(info.st_mode)) out += " to=" + fs::read_symlink(p).string();
    return out;
}

TEST_F(NonRegularFiles, OnlyRegularFilesAreRead) {
    const fs::path regular = dir_ / "regular.json";
    std::ofstream(regular) << R"({"nodes": [], "rules": []})";
    std::vector<std::pair<std::string, fs::path>> refused = {
        {"FIFO", fifo("fifo.json")},
        {"folder", dir_},
        {"socket", socketFile("socket.json")},
        {"link to a FIFO", link("to-fifo.json", dir_ / "fifo.json")},
        {"link to nothing", link("dangling.json", dir_ / "nothing.json")},
    };
    // /dev/zero never reaches an end of file, so reading it to the end would not stop. The
    // watchdog is no help there, which is why the refusal has to come before the content is read.
    if (fs::exists("/dev/zero")) refused.push_back({"link to /dev/zero", link("zero.json", "/dev/zero")});
    addDeviceCases(refused);
    for (const auto& [what, path] : refused) {
        const std::string before = stateFingerprint(state_);
        ui_.reset();
        EXPECT_TRUE(importWithoutHanging(path)) << what << ": the read waited on the file";
        // Comparing the whole list checks that the message was given exactly once and that no
        // other status came with it.
        EXPECT_EQ(ui_.statuses, std::vector<std::string>{kNotRead}) << what;
        EXPECT_TRUE(ui_.calls.empty()) << what;
        EXPECT_EQ(stateFingerprint(state_), before) << what;
    }

    // A regular file is read, also through a link.
    ui_.reset();
    EXPECT_TRUE(importWithoutHanging(link("to-regular.json", regular)));
    EXPECT_EQ(ui_.statuses, std::vector<std::string>{"JSON je učitan."});
    // The file lists no nodes, so an empty list proves that the demo document was really replaced.
    EXPECT_TRUE(state_.nodes.empty());
}

TEST_F(NonRegularFiles, ExportLeavesAnythingButARegularFileAlone) {
    // Each case here is exactly one entry of dir_, unlike the import test, where the folder is
    // dir_ itself. The entry count at the end relies on that.
    std::vector<std::pair<std::string, fs::path>> refused = {
        {"FIFO", fifo("fifo.json")},
        {"folder", dir_ / "folder.json"},
        {"socket", socketFile("socket.json")},
        {"link to a FIFO", link("to-fifo.json", dir_ / "fifo.json")},
        {"link to nothing", link("dangling.json", dir_ / "nothing.json")},
        {"link to a folder", link("to-folder.json", dir_ / "folder.json")},
    };
    // The folder's path and the link to it are already in the list; it only has to exist before
    // the loop starts.
    fs::create_directory(dir_ / "folder.json");
    addDeviceCases(refused);
    for (const auto& [what, path] : refused) {
        const std::string target = describe(path);
        // The FIFO and the device are described in each round, because an export through a link
        // could leave the link alone and still replace what it leads to.
        const std::string pointedTo = describe(fs::path(path).parent_path() / "fifo.json") +
                                      describe(dir_ / "device.json");
        const std::string before = stateFingerprint(state_);
        ui_.reset();
        dialogs_.savePath = path.string();
        exportJson(state_, ui_, dialogs_);
        EXPECT_EQ(ui_.statuses, std::vector<std::string>{kNotWritten}) << what;
        EXPECT_EQ(describe(path), target) << what;
        EXPECT_EQ(describe(fs::path(path).parent_path() / "fifo.json") +
                      describe(dir_ / "device.json"),
                  pointedTo)
            << what;
        EXPECT_EQ(stateFingerprint(state_), before) << what;
    }
    // Nothing was left beside them either.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++entries;
    // Six cases, or eight with the device pair, must give as many entries. A file created through
    // the dangling link would raise the count too.
    EXPECT_EQ(entries, refused.size()) << "a temporary file stayed behind";
}

TEST_F(NonRegularFiles, ExportThroughALinkReplacesTheFileItLeadsToKeepingItsPermissions) {
    const fs::path file = dir_ / "real.json";
    std::ofstream(file) << "old";
    // With the common umask of 022 a new file would get 0644, so 0640 at the end shows that the
    // old permissions were carried over.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const fs::path first = link("first.json", file);
    const fs::path second = link("second.json", first);  // a link to a link
    for (const fs::path& through : {first, second}) {
        ui_.reset();
        // Puts the old content back before each round, so the second link cannot pass on what the
        // first one wrote. Truncating keeps the mode.
        std::ofstream(file) << "old";
        dialogs_.savePath = through.string();
        exportJson(state_, ui_, dialogs_);
        EXPECT_EQ(ui_.statuses, std::vector<std::string>{"JSON je izvezen."}) << through;
        EXPECT_TRUE(fs::is_symlink(through)) << through;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // a prefix.
        EXPECT_EQ(text.str().rfind("{\n  \"version\": 9,", 0), 0u) << through;
        struct stat info {};
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // The mask 07777 takes off the file type bits and leaves the permissions with the setuid,
        // setgid and sticky bits.
        EXPECT_EQ(info.st_mode & 07777, 0640u) << through;
    }
    EXPECT_EQ(fs::read_symlink(first), file);
    EXPECT_EQ(fs::read_symlink(second), first);
}

// Bytes read so far by this process, as the kernel counts them.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    // The kernel writes one "name: value" pair a line. rchar counts the bytes handed out by read
    // calls, also those served from the page cache.
    while (io >> name >> value)
        if (name == "rchar:") return value;
    // Stands for "no count available", for instance where /proc is not mounted; the caller then
    // leaves out its check of the amount.
    return -1;
}

TEST_F(NonRegularFiles, AFileThatCannotBeADocumentIsRefusedAtItsFirstByte) {
    constexpr long long kLarge = 256ll << 20;
    // Past one optional byte-order mark and any blanks, each file goes on with something other
    // than an opening brace, such as "[", "x" or the first byte of a second mark.
    const struct {
        const char* what;
        std::string start;  // then the file is filled up to kLarge with NUL bytes
    } cases[] = {
        {"NUL bytes", ""},
        {"an array", "[1, 2"},
        {"a byte-order mark and blanks before a letter", "\xEF\xBB\xBF \t\r\n x"},
        {"a second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF{"},
    };
    for (const auto& c : cases) {
        const fs::path path = dir_ / "large.json";
        {
            std::ofstream(path, std::ios::binary) << c.start;
        }
        fs::resize_file(path, kLarge);  // sparse: quick to make, costly to read whole
        const std::string before = stateFingerprint(state_);
        ui_.reset();
        const long long readBefore = bytesRead();
        EXPECT_TRUE(importWithoutHanging(path));
        const long long read = bytesRead() - readBefore;
        // The bad format message is expected here and not kNotRead, since the file is a regular
        // one and is turned down for its content.
        EXPECT_EQ(ui_.statuses, std::vector<std::string>{kBadFormat}) << c.what;
        EXPECT_EQ(stateFingerprint(state_), before) << c.what;
        if (readBefore >= 0) {
            // The limit is 1 MiB out of 256 MiB. It leaves room for buffered reads and for the
            // reading of /proc/self/io, yet a read of the whole file goes far beyond it.
            EXPECT_LT(read, 1 << 20) << c.what;
        }
        fs::remove(path);
    }

    // Blanks and a byte-order mark before a document are fine, however many.
    const fs::path path = dir_ / "blanks.json";
    // The brace comes after 3 + 200000 + 1 = 200004 bytes, so looking for it in a small first
    // block would not be enough.
    std::ofstream(path, std::ios::binary)
        << "\xEF\xBB\xBF" << std::string(200000, ' ') << "\n" << R"({"nodes": [], "rules": []})";
    ui_.reset();
    EXPECT_TRUE(importWithoutHanging(path));
    EXPECT_EQ(ui_.statuses, std::vector<std::string>{"JSON je učitan."});
    EXPECT_TRUE(state_.nodes.empty());
    // Only blanks: no document.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "  \n ";
    ui_.reset();
    EXPECT_TRUE(importWithoutHanging(path));
    EXPECT_EQ(ui_.statuses, std::vector<std::string>{kBadFormat});
}

}  // namespace
}  // namespace kvarelo
