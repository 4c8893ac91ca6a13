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

bool importData(EditorState& s, EditorHooks& ui, Json data) {
    auto doc = documentFromJson(std::move(data));
    if (!doc) return false;
    replaceDocument(s, std::move(*doc));
    ui.render();
    return true;
}

void importJsonText(EditorState& s, EditorHooks& ui, std::string_view bytes) {
    auto parsed = parseJsonText(bytes);
    if (!parsed || !importData(s, ui, std::move(*parsed))) {
        ui.showStatus(kBadFormatMessage);
        return;
    }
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
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ui.showStatus(kNotReadMessage);
        return;
    }
    importJsonText(s, ui, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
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
