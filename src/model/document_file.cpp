#include "model/document_file.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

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

void replaceDocument(EditorState& s, LoadedDocument&& doc) {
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

void importJsonFile(EditorState& s, EditorHooks& ui, Dialogs& dialogs) {
    auto path = dialogs.chooseJsonToOpen();
    if (!path || path->empty()) return;
    QFile file(QString::fromStdString(*path));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
        ui.showStatus(kNotReadMessage);
        return;
    }
    // Read straight into a buffer with room for the parser's padding, so the text is not copied
    // once more before parsing.
    std::string bytes;
    const auto size = static_cast<size_t>(file.size());
    bytes.reserve(size + kJsonReadPadding);
    bytes.resize(size);
    const qint64 got = size ? file.read(bytes.data(), static_cast<qint64>(size)) : 0;
    if (got < 0 || file.error() != QFileDevice::NoError) {
        ui.showStatus(kNotReadMessage);
        return;
    }
    bytes.resize(static_cast<size_t>(got));
    importReadResult(s, ui, readPaddedDocumentText(bytes));
}

bool writeFileAtomically(const std::string& path, std::string_view text) {
    QSaveFile file(QString::fromStdString(path));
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
    const std::string text = documentToJson(s, nowMillis());
    auto path = dialogs.chooseSaveLocation(kSuggestedFileName);
    if (!path || path->empty()) return;
    ui.showStatus(writeFileAtomically(*path, text) ? kWrittenMessage : kNotWrittenMessage);
}

}  // namespace kvarelo
