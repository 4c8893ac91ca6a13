#include "model/document_file.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "model/dispose_later.h"
#include "model/json_writer.h"
#include "model/screen_design.h"
#include "model/uid.h"

namespace kvarelo {
namespace {

// Larger files are not read at all; no document of this program comes near it.
constexpr qint64 kMaxFileBytes = qint64(1) << 30;

constexpr const char* kReadMessage = "JSON je učitan.";
constexpr const char* kBadFormatMessage = "JSON nije u ispravnom formatu.";
constexpr const char* kNotReadMessage = "JSON nije učitan.";
constexpr const char* kWrittenMessage = "JSON je izvezen.";
constexpr const char* kNotWrittenMessage = "JSON nije izvezen.";

}  // namespace

void letGoOfDocument(EditorState& s) {
    if (QObject* app = QCoreApplication::instance()) {
        disposeLater(app, s.nodes);
        disposeLater(app, s.rules);
        disposeLater(app, s.decisionRules);
        disposeLater(app, s.screenDesign);
    }
    s.nodes.clear();
    s.rules.clear();
    s.decisionRules.clear();
    s.screenDesign.clear();
    s.designsInLine.reset();
}

void replaceDocument(EditorState& s, LoadedDocument&& doc) {
    letGoOfDocument(s);
    s.nodes = std::move(doc.nodes);
    s.rules = std::move(doc.rules);
    s.decisionRules = std::move(doc.decisionRules);
    s.screenDesign = std::move(doc.screenDesign);

    s.selectedNodeId.clear();
    s.selectedRuleId.clear();
    s.selectedDesignNodeId.clear();
    s.designDraft.reset();
    s.designDirty = false;
    s.counter = std::max<long long>(1, static_cast<long long>(s.nodes.size()) + 1);
    s.run = RunState{};
    s.decisionDraft = DecisionDraft{{blankCondition()}};
    ensureScreenDesign(s);
}

void importData(EditorState& s, EditorHooks& ui, LoadedDocument&& doc) {
    replaceDocument(s, std::move(doc));
    ui.render();
}

void importJsonText(EditorState& s, EditorHooks& ui, std::string_view bytes) {
    importReadResult(s, ui, readDocumentText(bytes));
}

void importReadResult(EditorState& s, EditorHooks& ui, ReadResult&& read) {
    if (!read.document) {
        // Text that is not JSON and JSON that is not a document are told apart nowhere: the
        // author gets the same message and the document stays as it was.
        ui.showStatus(kBadFormatMessage);
        return;
    }
    importData(s, ui, std::move(*read.document));
    ui.showStatus(kReadMessage);
}

namespace {

enum class FileRead { Read, NotRead, NotADocument };

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to `size` bytes; the count read, or -1 on an error.
ssize_t readUpTo(int fd, char* into, size_t size) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a chosen file into `bytes`, with room for the parser's padding after it. Only a regular
// file is read: a FIFO, a device, a socket or a folder is refused before anything could wait
// for it (the file is looked at before it is opened, and opened without waiting in case it was
// swapped meanwhile). A file whose first byte after a byte-order mark and blanks cannot begin a
// document is refused without reading the rest; the mark and the blanks are left out.
FileRead readDocumentFile(const std::string& path, std::string& bytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return FileRead::NotRead;
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return FileRead::NotRead;
    if (info.st_size > kMaxFileBytes) return FileRead::NotRead;
    const auto size = static_cast<size_t>(info.st_size);

    // The beginning, a piece at a time, up to the first byte that is not a blank.
    char piece[64 * 1024];
    size_t offset = 0;  // of the piece in the file
    size_t start = 0;   // of the first byte that counts, within the piece
    ssize_t got = 0;
    for (;;) {
        got = readUpTo(fd.get(), piece, sizeof piece);
        if (got < 0) return FileRead::NotRead;
        if (got == 0) return FileRead::NotADocument;  // empty, or only blanks
        start = 0;
        if (offset == 0 && got >= 3 && std::memcmp(piece, "\xEF\xBB\xBF", 3) == 0) start = 3;
        while (start < static_cast<size_t>(got) && isBlank(piece[start])) ++start;
        if (start < static_cast<size_t>(got)) break;
        offset += static_cast<size_t>(got);
    }
    // A document is an object.
    if (piece[start] != '{') return FileRead::NotADocument;

    const size_t begin = offset + start;
    const size_t expected = size > begin ? size - begin : static_cast<size_t>(got) - start;
    bytes.reserve(std::max(expected, static_cast<size_t>(got) - start) + kJsonReadPadding);
    bytes.assign(piece + start, static_cast<size_t>(got) - start);
    if (bytes.size() < expected) {
        const size_t had = bytes.size();
        bytes.resize(expected);
        const ssize_t rest = readUpTo(fd.get(), bytes.data() + had, expected - had);
        if (rest < 0) return FileRead::NotRead;
        bytes.resize(had + static_cast<size_t>(rest));
    }
    return FileRead::Read;
}

// Above this size the memory a read used is handed back to the system when it ends, so that a
// large file does not keep the process large for the rest of the session.
constexpr size_t kLargeRead = size_t(16) << 20;

// Where the document may be written: a new file, a regular file, or through a link (or links)
// the regular file it leads to, which is then replaced in place of the link. None for anything
// else (a FIFO, a device, a socket, a folder, a link to one of them or to nothing), which must
// be left alone.
std::optional<std::string> writableTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::optional<std::string>(path) : std::nullopt;
    if (S_ISREG(info.st_mode)) return path;
    if (!S_ISLNK(info.st_mode)) return std::nullopt;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                         &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

}  // namespace

void importJsonFile(EditorState& s, EditorHooks& ui, Dialogs& dialogs) {
    auto path = dialogs.chooseJsonToOpen();
    if (!path || path->empty()) return;
    size_t readSize = 0;
    {
        std::string bytes;
        switch (readDocumentFile(*path, bytes)) {
            case FileRead::NotRead: ui.showStatus(kNotReadMessage); return;
            case FileRead::NotADocument: ui.showStatus(kBadFormatMessage); return;
            case FileRead::Read: break;
        }
        readSize = bytes.size();
        importReadResult(s, ui, readPaddedDocumentText(bytes));
    }
    if (readSize > kLargeRead) ::malloc_trim(0);
}

bool writeFileAtomically(const std::string& path, std::string_view text) {
    const std::optional<std::string> target = writableTarget(path);
    if (!target) return false;
    // QSaveFile writes a temporary file beside the target and renames it over the target, with
    // the target's permissions.
    QSaveFile file(QString::fromStdString(*target));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(text.data(), static_cast<qint64>(text.size())) !=
        static_cast<qint64>(text.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void exportJson(EditorState& s, EditorHooks& ui, Dialogs& dialogs) {
    ensureScreenDesign(s);
    auto path = dialogs.chooseSaveLocation(kSuggestedFileName);
    if (!path || path->empty()) return;
    // The moment of writing, not of pressing the button: the dialog may stay open for long.
    const std::string text = documentToJson(s, nowMillis());
    ui.showStatus(writeFileAtomically(*path, text) ? kWrittenMessage : kNotWrittenMessage);
}

}  // namespace kvarelo
